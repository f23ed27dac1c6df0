#pragma once
// The credit account of a stand-alone outgoing note's item, as both item editors resolve it: for the note's
// company, its branches and associated companies, by the kind of note (coupon, sale, CT-e, other), only for
// stand-alone notes whose order category is accounted and is not a CT-e annulment.
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Query;
}

namespace contas_credito_avulsa {

// Accounts by the material's group and family per order category (the accounting parameter
// "p$categoria_grupofamilia" set); also admits operation 'B' and leaves out the return notes of cattle
// settlements.
QString sqlContabilizaSaidaGrupo();
// Accounts by the order category's commitment.
QString sqlContabilizaSaidasAvulsa();

// The two queries of an item editor, named as the editors know them.
std::shared_ptr<db::Query> novaConsultaGrupo();
std::shared_ptr<db::Query> novaConsultaAvulsa();

// Binds the parameters the query's cases use and opens it: its first row is the item's credit account, with
// CODIGO_CONTA_CONTABIL, DESCRICAO, CONTA, POSSUI_CENTRO_CUSTO and POSSUI_OBJETO_CUSTO.
void abre(db::Query& q, const QVariant& empresa, const QVariant& notaSaida, const QString& produto,
          const QVariant& material, double contaDebitoCteSubstituto);

}  // namespace contas_credito_avulsa
