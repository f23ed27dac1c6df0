#pragma once
// The database side of sending a CT-e: the state check, the checks of a CT-e's text before it is sent,
// its emission form, the situation setters and the result line of a reply.
#include <QColor>
#include <QString>
#include <functional>

#include "edoc/manager/gerador_cte.h"
#include "framework/korva_documentos.h"

namespace edoc::manager {

// Runs one statement with bound values; a failure raises `prefixo` followed by the database's message.
void executa(const QString& prefixo, const QString& sql, const QList<std::pair<QString, QVariant>>& valores);
// As executa, for a block that switches the session's replication mode on around its statements: a
// failure inside switches it off again before the error goes on.
void executaComReplicacao(const QString& prefixo, const QString& sql,
                          const QList<std::pair<QString, QVariant>>& valores);

}  // namespace edoc::manager

namespace edoc::manager::cte {

// `ufValida`: empty, one of the 27 states, or "FN".
bool ufValida(const QString& uf);

// `validarCTeEnvio`: the checks of the CT-e's vehicles and ICMS fields; each failure is logged in red (the
// first one after an empty red line) and makes the result false; a CT-e without vehicle is only noted.
bool validarCTeEnvio(const QString& doc, int idCte, const std::function<void(const QString&, CorLog)>& log);

// The outgoing notes the given CT-e carry (their documents' keys) that are not authorised yet, as
// "CTe <number> - NFe <number>" in CT-e and note order.
QStringList notasNaoAutorizadasCTe(const QList<double>& ids);

// `setarFormaEmissaoCTe`: the form (1 Normal, 5 FS-DA, 7 SVC-RS, 8 SVC-SP) on the CT-e; in FS-DA the
// contingency date and reason, otherwise both cleared.
void setarFormaEmissaoCTe(TCTe& cte, int codigo, const QString& descricao, const QString& motivo);

void setarSituacaoCTeProcessamento(int idCte);
void setarSituacaoCTeAutorizado(const TRetornoManager& r);
void setarSituacaoCTeDigitacao(int idCte);
// Denied: 'G' and the database cancellation of kind 'G'.
void setarSituacaoCTeDenegado(int idCte);

// A CT-e or manifest the manager may still resolve: in processing, unknown to it, registered, sent or rejected.
bool situacaoParaResolver(const QString& situacao);
// The consultation before a resolve; a document the manager does not hold leaves the situation empty, so
// the resolve tells it apart. Other failures pass on.
void consultaAntesDeResolver(const std::function<void()>& consulta, TRetornoManager& r);

// `exibirRetornoCTe`: the result line and its colour.
std::pair<QString, QColor> linhaRetornoCTe(const TRetornoManager& r, const QString& numero);

}  // namespace edoc::manager::cte
