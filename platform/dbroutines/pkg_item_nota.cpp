// KORVA_NFE.PKG_ITEM_NOTA: the number (nItem) a product's item has in a note's text, as the note's items are
// numbered there (by item number, then id); null when the note has no item of that material or product code.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgItemNota(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_NFE.PKG_ITEM_NOTA.NITEMNFE", 2, 2,
                   [](RoutineCall& c) {
                       if (c.arg(0).isNull() || c.text(1).trimmed().isEmpty()) return QVariant();
                       return c.connection().scalar(
                           "SELECT MIN(X.NITEM) FROM (SELECT I.CODIGO_PRODUTO,\n"
                           "       ROW_NUMBER() OVER (ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA) NITEM\n"
                           "  FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :NOTA) X\n"
                           " WHERE TRIM(X.CODIGO_PRODUTO) = :CODIGO",
                           {{"NOTA", c.arg(0)}, {"CODIGO", c.text(1).trimmed()}});
                   },
                   {"P_ID_NOTA_FISCAL", "P_CODIGO"})));
}

}  // namespace dbroutines
