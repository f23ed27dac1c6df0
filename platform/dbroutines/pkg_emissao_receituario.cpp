// KORVA_AGR.PKG_EMISSAO_RECEITUARIO: IMPRIME_RECEITUARIO(agronomist, note) issues the agronomic
// prescriptions of an outgoing note: one per item whose order item names a crop, under the next
// prescription number and the agronomist's open responsibility record. A note whose prescriptions were
// issued gets no second set. The caller's transaction holds the work.
//
// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(order item): the volumes text of an order item's batches, "N
// CX" for the count of its batches (empty without batches).
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void imprime_receituario(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant agronomo = c.arg(0);
    const QVariant nota = c.arg(1);
    const QVariant art = conn.scalar(
        "SELECT MAX(NUMERO_ART) FROM KORVA_AGR.AGRONOMO_ART WHERE ID_AGRONOMO = :A AND NVL(ENCERRADO, 0) = 0",
        {{"A", agronomo}});
    if (art.isNull())
        throw db::DatabaseError(20001, "ORA-20001: Agrônomo sem ART aberta para emitir receituários!");
    const db::ResultSet itens = conn.select(
        "SELECT I.ID_ITEM_SAIDA_PRODUTO, IP.ID_CULTURA FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.ITEM_PEDIDO IP "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
        "AND IP.ID_CULTURA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM KORVA_AGR.EMISSAO_RECEITUARIO E "
        "WHERE E.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) ORDER BY I.ID_ITEM_SAIDA_PRODUTO",
        {{"N", nota}});
    for (const auto& item : itens.rows) {
        conn.execute("INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, NUMERO_RECEITA, ID_AGRONOMO, "
                     "NUMERO_ART, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO, ID_CULTURA, DATA_EMISSAO) SELECT "
                     "KORVA_AGR.SQ_EMISSAO_RECEITUARIO.NEXTVAL, NVL(MAX(NUMERO_RECEITA), 0) + 1, :A, :ART, :N, :I, :C, "
                     "TRUNC(SYSDATE) FROM KORVA_AGR.EMISSAO_RECEITUARIO",
                     {{"A", agronomo}, {"ART", art}, {"N", nota}, {"I", item[0]}, {"C", item[1]}});
    }
}

}  // namespace

void registerPkgEmissaoReceituario(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO", {"ID_AGRONOMO", "SEQUENCIAL_NOTA_SAIDA"},
                    imprime_receituario));
    r.add(onlyReads(function("KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", 1, 1, [](RoutineCall& c) -> QVariant {
        const QVariant n = c.connection().scalar(
            "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :I", {{"I", c.arg(0)}});
        return n.toInt() > 0 ? QVariant(n.toString() + " CX") : QVariant(QString());
    })));
}

}  // namespace dbroutines
