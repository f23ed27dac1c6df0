// KORVA_PEC.PKG_ACERTO: the early-slaughter incentive map number of a settlement, trimmed; null when the
// settlement was not entered on a map.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgAcerto(db::RoutineRegistry& r) {
    r.add(function(
        "KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection().scalar(
                "SELECT TRIM(NUMERO_MAPA) FROM KORVA_PEC.ACERTO_INCENTIVO_PRECOCE WHERE ID_ACERTO = :ID",
                {{"ID", c.arg(0)}});
        },
        {"P_ID_ACERTO"}));
}

}  // namespace dbroutines
