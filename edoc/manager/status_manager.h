#pragma once
// The manager's service-status reply, read one way by every reader. The reply holds, in this order,
// "AMBIENTE=", "MODOATUAL=", "SCAN=", "NORMAL=" and "[Estatística]"; after "SCAN=" and "NORMAL=" come the
// three-digit status code, the reply delimiter and the status text ("SCAN=107|Servico em operacao").
#include <QString>

namespace edoc::manager {

struct StatusManager {
    QString ambiente;
    QString modo;          // current mode as the manager names it ("Normal", "FSDA", "EPEC", ...)
    QString codigoScan;    // "107"
    QString situacaoScan;  // "Servico em operacao"
    QString codigoSefaz;
    QString situacaoSefaz;
};

// Reads a status reply. CR LF pairs count as blanks; in each value "|" and ";" become blanks and the value
// is trimmed. A part that is missing reads as empty.
StatusManager lerStatusManager(const QString& retorno, const QString& delimitador);

// `certificadoVencidoNoRetorno`: the 43 characters from "CERTIFICADO VENCIDO EM" (any case) when the reply
// reports an expired certificate, else empty.
QString certificadoVencido(const QString& retorno);

}  // namespace edoc::manager
