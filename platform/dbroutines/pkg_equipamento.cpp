// KORVA_FRO.PKG_EQUIPAMENTO: the state in which a vehicle plate is registered, from the fleet's equipment
// rows (plates compared without "-", "." and blanks, any case); null for a plate not registered.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgEquipamento(db::RoutineRegistry& r) {
    r.add(function("KORVA_FRO.PKG_EQUIPAMENTO.UF_PLACA", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       return c.connection().scalar(
                           "SELECT MIN(UF_PLACA) FROM KORVA_FRO.EQUIPAMENTO "
                           " WHERE UPPER(REPLACE(REPLACE(REPLACE(PLACA, '-', ''), '.', ''), ' ', '')) = "
                           "       UPPER(REPLACE(REPLACE(REPLACE(:PLACA, '-', ''), '.', ''), ' ', ''))",
                           {{"PLACA", c.text(0)}});
                   },
                   {"P_PLACA"}));
}

}  // namespace dbroutines
