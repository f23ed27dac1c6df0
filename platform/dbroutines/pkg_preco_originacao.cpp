// KORVA_PEC.PKG_PRECO_ORIGINACAO:
// - CARREGAR_PRECOS_NEGOCIACAO(order): the order's negotiation per species from its origination price table:
//   every species of the table gets its row (table price and negotiated price = the table's base); rows
//   already there keep their negotiated price and take the table's current base.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgPrecoOriginacao(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        conn.execute("UPDATE KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_TABELA = (SELECT I.VALOR_BASE FROM "
                     "KORVA_PEC.PRECO_ORIGINACAO_ITEM I WHERE I.ID_PRECO_ORIGINACAO_ITEM = "
                     "KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC.ID_PRECO_ORIGINACAO_ITEM) WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", c.arg(0)}});
        conn.execute("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, "
                     "ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, VALOR_NEGOCIADO) SELECT KORVA_PEC.SQ_PRECO_ORIGINACAO_ITEM_OC.NEXTVAL, "
                     "O.ID_ORDEM_COMPRA_GADO, I.ID_PRECO_ORIGINACAO_ITEM, I.VALOR_BASE, I.VALOR_BASE FROM KORVA_PEC.ORDEM_COMPRA_GADO O, "
                     "KORVA_PEC.PRECO_ORIGINACAO_ITEM I WHERE O.ID_ORDEM_COMPRA_GADO = :O AND I.ID_PRECO_ORIGINACAO = "
                     "O.ID_PRECO_ORIGINACAO AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC X WHERE "
                     "X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND X.ID_PRECO_ORIGINACAO_ITEM = I.ID_PRECO_ORIGINACAO_ITEM)",
                     {{"O", c.arg(0)}});
    }));
}

}  // namespace dbroutines
