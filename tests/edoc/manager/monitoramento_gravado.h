#pragma once
// A trip-monitoring and traceability peer that records what a console asks of it, for both consoles'
// tests: `codigo` is the trip XML's result code, and a non-empty `falhaSafeTrace` makes the traceability
// send fail with that text.
#include <QStringList>
#include <stdexcept>

#include "logistics/integrations/monitoramento_viagem.h"

namespace manager_test {

struct MonitoramentoGravado : ServicoMonitoramentoViagem {
    QStringList chamadas;
    int codigo = 1;
    QString falhaSafeTrace;
    int enviarIntegracaoViagem(int romaneio, int empresa, QString& mensagem) override {
        chamadas << QString("xml %1 %2").arg(romaneio).arg(empresa);
        mensagem = codigo > 0 ? "Protocolo 77" : "Placa sem rastreador";
        return codigo;
    }
    int cancelarIntegracaoViagem(const QString& protocolo, int romaneio, const QString&, int, QString& mensagem) override {
        chamadas << QString("cancela %1 %2").arg(protocolo).arg(romaneio);
        mensagem = "ok";
        return 1;
    }
    void enviarSafeTrace(int romaneio, int empresa) override {
        chamadas << QString("safetrace %1 %2").arg(romaneio).arg(empresa);
        if (!falhaSafeTrace.isEmpty()) throw std::runtime_error(falhaSafeTrace.toStdString());
    }
};

}  // namespace manager_test
