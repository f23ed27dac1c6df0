// KORVA_MAT.PKG_ITEM_NOTA_SERVICO: item rules of outgoing notes.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgItemNotaServico(db::RoutineRegistry& r) {
    // IPI joins the ICMS base when the buyer is no ICMS taxpayer (the goods are for its own use): 1 then,
    // for an existing product and customer; 0 otherwise. The order category does not change the rule.
    r.add(onlyReads(function("KORVA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS", 3, 3,
                   [](RoutineCall& c) {
                       db::Connection& conn = c.connection();
                       if (conn.scalar("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P",
                                       {{"P", c.arg(2)}})
                               .toInt() == 0)
                           return QVariant(0);
                       const QVariant contribuinte = conn.scalar(
                           "SELECT NVL(CONTRIBUINTE_ICMS, 'S') FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                           {{"C", c.arg(1)}});
                       return QVariant(contribuinte.toString() == "N" ? 1 : 0);
                   },
                   {"P_CATEGORIA", "P_CLIENTE", "P_SEQUENCIAL_PRODUTO"})));
}

}  // namespace dbroutines
