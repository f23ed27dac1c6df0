// KORVA_FIN.PKG_REMESSA: FORMATA_CODIGO_CEDENTE writes a payee code joined to its digit as the slips print
// it: the code, a hyphen and the digit (the code alone when it is one character or less). Blanks are
// dropped. No bank-specific rule is relied on by the slips.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgRemessa(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE", 2, 2,
                   [](RoutineCall& c) -> QVariant {
                       if (c.isNull(1)) return {};
                       const QString codigo = c.text(1).remove(QLatin1Char(' '));
                       if (codigo.size() <= 1) return codigo;
                       return codigo.left(codigo.size() - 1) + QLatin1Char('-') + codigo.right(1);
                   },
                   {"P_CODIGO_BANCO", "P_CODIGO_CEDENTE"})));
}

}  // namespace dbroutines
