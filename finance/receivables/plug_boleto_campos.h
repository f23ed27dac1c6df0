#pragma once
// What the slip service's JSON carries and where each member comes from: the slip map (one member per
// entry, in order, each fed by a column of the titles dataset and typed), the print-request map, the
// message lines cut from the bank's remark, and the slip parameter query of the receivables windows.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/net/json.h"

namespace db {
class Query;
}

namespace finance::receivables {

enum class TipoCampoJson { String, Numeric, Integer, Boolean, Date, DateTime, Money };

struct CampoJson {
    const char* coluna;  // source column of the dataset ("" when the member always goes out with its default)
    const char* membro;  // member name in the JSON, exactly as the service spells it
    TipoCampoJson tipo;
};

// The slip's members in the order they are written.
const std::vector<CampoJson>& mapaBoleto();

// One slip object from the dataset's current row: every mapped member (a missing column gives the
// member's default), without the message lines.
net::Json montarJsonBoleto(db::Query& titulos);
// The print request of the dataset's current row: "TipoImpressao" from its print layout, then "Boletos".
net::Json montarJsonImpressao(db::Query& titulos, const QStringList& ids);

// Up to eight message lines of the remark: each the text up to and including the next full stop,
// trimmed, cut at 70 characters and written in plain letters; text after the last full stop is dropped.
QStringList linhasMensagemBoleto(const QString& observacao);

// A date as the database hands it back: a date, or its day number; invalid when null.
QDate dataGuardada(const QVariant& valor);

// The bank's remark of a slip (OBSERVACAO_BOLETO): the account's own when it uses one, else the bank's;
// parameters BANCO and SEQUENCIAL_CONTA_CORRENTE.
QString SqlObservacaoBoleto();
// The remark of the current row of `titulos`: `observacao` (SqlObservacaoBoleto or a query with its column
// and parameters) reopened with that row's CODIGO_BANCO and SEQ_CONTA_CORRENTE_DEFAULT at each call.
std::function<QString()> observacaoDoTitulo(db::Query& titulos, db::Query& observacao);

// The column CONTA_HOMOLOGADA of the title aliased `titulo` (KORVA_FIN.TITULO_RECEBER): the homologation
// flag of its charging species at its account (the correspondent one when set), which sends it to the
// production service when 1.
QString SqlContaHomologada(const QString& titulo);

// The slip data of the receivable in :TITULO_RECEBER with the columns the service needs (the homologation
// flag of its species and account, the certificate of its collection parameters, the protest code of its
// portfolio). `exigeParametros`: a title without collection parameters of the service's kind gives no row
// (the receivables windows); otherwise their columns come out empty (the consoles' runs).
// `codigoBancoTresDigitos` pads the bank code; `membrosMulta` adds the fine and species members the slip
// window sends. `soCobranca` keeps to titles whose charging species is of the collection type ('CO'); without
// it a title of any species goes (its agreement or its account's remittance kind decides the way).
QString SqlParametrosPlugBoleto(bool exigeParametros, bool codigoBancoTresDigitos = true, bool membrosMulta = true,
                                bool soCobranca = true);

}  // namespace finance::receivables
