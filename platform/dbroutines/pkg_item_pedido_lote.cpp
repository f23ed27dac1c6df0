// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE: what the shipped boxes of an order item keep up to date. Both routines
// also run through a database link ("...@MASTER"), on the linked database's tables.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgItemPedidoLote(db::RoutineRegistry& r) {
    // ATUALIZA_CONSIST_ITEM_RECEPCAO(box row): the box's receipt-consistency row on the order it now
    // belongs to, when that order's category keeps such rows (GERA_CONSISTENCIA_ENTRADA = 1). The least
    // that keeps the transfer's reliance true: one row per order and box number, added when missing.
    db::Routine consist = procedure("KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO",
                                    {"P_ID_ITEM_PEDIDO_LOTE"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        const db::ResultSet rs = conn.select(
            QString("SELECT I.SEQUENCIAL_PEDIDO, L.NUMERO_CAIXA, NVL(C.GERA_CONSISTENCIA_ENTRADA, 0)\n"
                    "  FROM %1 L JOIN %2 I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                    "  JOIN %3 P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
                    "  LEFT JOIN %4 C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                    " WHERE L.ID_ITEM_PEDIDO_LOTE = :ID")
                .arg(c.table("KORVA_VEN.ITEM_PEDIDO_LOTE"), c.table("KORVA_VEN.ITEM_PEDIDO"),
                     c.table("KORVA_VEN.PEDIDO"), c.table("KORVA_VEN.CATEGORIA_PEDIDO")),
            {{"ID", c.arg(0)}});
        if (rs.rows.isEmpty() || rs.rows[0].value(2).toInt() != 1) return;
        const QVariant pedido = rs.rows[0].value(0), caixa = rs.rows[0].value(1);
        const QString tabela = c.table("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
        if (conn.scalar(QString("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_PEDIDO = :P AND NUMERO_CAIXA = :C").arg(tabela),
                        {{"P", pedido}, {"C", caixa}})
                .toInt() > 0)
            return;
        const QString sequencia = "KORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL" +
                                  (c.link().isEmpty() ? QString() : "@" + c.link());
        conn.execute(QString("INSERT INTO %1 (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA)\n"
                             "VALUES (%2, :P, :C)").arg(tabela, sequencia),
                     {{"P", pedido}, {"C", caixa}});
    });
    consist.throughLink = true;
    r.add(onlyReads(consist));

    // ATUALIZA_ITEM_PEDIDO(order item): the item's shipped quantity from its boxes (a box without a
    // quantity counts as one).
    db::Routine item = procedure("KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", {"P_SEQUENCIAL_ITEM_PEDIDO"},
                                 [](RoutineCall& c) {
        const QString lotes = c.table("KORVA_VEN.ITEM_PEDIDO_LOTE");
        c.connection().execute(
            QString("UPDATE %1 SET\n"
                    "  QUANTIDADE_EXPEDIDA = (SELECT NVL(SUM(NVL(L.QUANTIDADE, 1)), 0) FROM %2 L\n"
                    "                          WHERE L.SEQUENCIAL_ITEM_PEDIDO = :I)\n"
                    " WHERE SEQUENCIAL_ITEM_PEDIDO = :I")
                .arg(c.table("KORVA_VEN.ITEM_PEDIDO"), lotes),
            {{"I", c.arg(0)}});
    });
    item.throughLink = true;
    r.add(onlyReads(item));
}

}  // namespace dbroutines
