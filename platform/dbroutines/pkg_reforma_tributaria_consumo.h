#pragma once
// KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO seen from C++: the item calculation of the consumption-tax
// reform returns one row, which SQL cannot read in FROM here; callers take it through this entry.
#include <QVariant>
#include <QVector>

#include "platform/db/connection.h"

namespace dbroutines {

// Qualified name under which the calculation is registered.
inline constexpr const char* kCalculaImpostosReformaTrib =
    "KORVA_FIS.PKG_REFORMA_TRIBUTARIA_CONSUMO.CALCULA_IMPOSTOS_REFORMA_TRIB";

// Runs the calculation with its arguments in the function's order: either the 31 of the short form
// (ending with the validations switch and the document model) or the 42 of the long form (the same, then
// the eleven current rates). One row of 31 columns, or a DatabaseError when a requested validation fails.
db::ResultSet calculaImpostosReformaTrib(db::Connection& conn, const QVector<QVariant>& args);

}  // namespace dbroutines
