// KORVA_FRO.PKG_EQUIPAMENTO: the state in which a vehicle plate is registered, from the fleet's equipment
// rows (plates compared without "-", "." and blanks, any case); null for a plate not registered.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgEquipamento(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FRO.PKG_EQUIPAMENTO.UF_PLACA", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       return c.connection().scalar(
                           "SELECT MIN(UF_PLACA) FROM KORVA_FRO.EQUIPAMENTO "
                           " WHERE UPPER(REPLACE(REPLACE(REPLACE(PLACA, '-', ''), '.', ''), ' ', '')) = "
                           "       UPPER(REPLACE(REPLACE(REPLACE(:PLACA, '-', ''), '.', ''), ' ', ''))",
                           {{"PLACA", c.text(0)}});
                   },
                   {"P_PLACA"})));
    // The description of a vehicle (KORVA_FRO.EQUIPAMENTO by its id) from its description row; null when the
    // vehicle or its description is missing.
    r.add(onlyReads(function("KORVA_FRO.DESCRICAO_EQUIPAMENTO", 1, 1,
                   [](RoutineCall& c) -> QVariant {
                       if (c.arg(0).isNull()) return {};
                       return c.connection().scalar(
                           "SELECT D.DESCRICAO FROM KORVA_FRO.EQUIPAMENTO E\n"
                           "  JOIN KORVA_FRO.DESCRICAO_EQUIPAMENTO D ON D.ID_DESCRICAO_EQUIPAMENTO = E.ID_DESCRICAO_EQUIPAMENTO\n"
                           " WHERE E.ID_EQUIPAMENTO = :CODIGO",
                           {{"CODIGO", c.arg(0)}});
                   },
                   {"P_CODIGO_EQUIPAMENTO"})));
}

}  // namespace dbroutines
