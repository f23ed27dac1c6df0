/*
 * Accepts a text when its first word is SELECT or WITH and no semicolon is left after trailing
 * ones are cut, quoted ones included.
 */
#include "platform/db/statement_kind.h"

#include <QRegularExpression>

namespace db {

bool isSingleSelect(QString sql) {
    sql = sql.trimmed();
    while (sql.endsWith(';')) sql.chop(1);
    const QString inicio = sql.section(QRegularExpression("\\s"), 0, 0).toUpper();
    return (inicio == "SELECT" || inicio == "WITH") && !sql.contains(';');
}

}  // namespace db
