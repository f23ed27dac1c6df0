// KORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: whether a product (kind "P") or a material (any other kind) is
// a fuel taxed monophasically: 1 when its ANP code has a row of monophasic fuel taxation, else 0.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgProdutoOrigemCombustivel(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA", 2, 2,
                   [](RoutineCall& c) {
                       const bool produto = c.text(1).trimmed().toUpper() == "P";
                       const QString sql = produto
                           ? "SELECT CODIGO_PRODUTO_ANP FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :ID"
                           : "SELECT CODIGO_PRODUTO_ANP FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :ID";
                       const QString anp = c.connection().scalar(sql, {{"ID", c.arg(0)}}).toString().trimmed();
                       if (anp.isEmpty()) return QVariant(0);
                       const int n = c.connection()
                                         .scalar("SELECT COUNT(*) FROM KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC "
                                                 "WHERE CODIGO_PRODUTO_ANP = :ANP",
                                                 {{"ANP", anp}})
                                         .toInt();
                       return QVariant(n > 0 ? 1 : 0);
                   },
                   {"P_SEQUENCIAL_PRODUTO", "P_TIPO"})));
}

}  // namespace dbroutines
