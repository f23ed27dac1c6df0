#pragma once
// What a stored statement text is, before it is run from data (stored model queries).
#include <QString>

namespace db {

// One SELECT (or WITH) statement: nothing that writes, and no second statement after a ";".
bool isSingleSelect(QString sql);

}  // namespace db
