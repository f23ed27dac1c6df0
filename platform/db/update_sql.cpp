#include "platform/db/update_sql.h"

#include <QRegularExpression>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/sql_lexer.h"

namespace db {

Database* UpdateSql::database() const { return db_ ? db_ : defaultDatabase(); }

bool UpdateSql::writesNothing(const QString& sql) {
    QString solid;
    for (const SqlToken& t : lexSql(sql))
        if (!t.isBlank()) solid += t.text + " ";
    solid = solid.trimmed();
    if (solid.endsWith(';')) solid.chop(1);
    static const QRegularExpression dual("^SELECT\\s+1\\s+FROM\\s+(KORVA\\s*\\.\\s*)?DUAL$",
                                         QRegularExpression::CaseInsensitiveOption);
    return solid.trimmed().isEmpty() || dual.match(solid.trimmed()).hasMatch();
}

void UpdateSql::apply(Query& q, const Record& row, UpdateKind kind) {
    const SqlLines& lines = kind == UpdateKind::Modify ? modifySQL : kind == UpdateKind::Insert ? insertSQL : deleteSQL;
    const QString text = lines.text();
    if (writesNothing(text)) return;
    Database* db = database();
    if (!db) throw DatabaseError(0, "Update object has no database");

    Params params;
    for (const QString& name : parseParameterNames(text)) {
        QVariant value;
        const QString up = name.toUpper();
        auto fieldValue = [&](const QString& fieldName, bool old) -> std::optional<QVariant> {
            Field* f = q.findField(fieldName);
            if (!f) return std::nullopt;
            const QVector<QVariant>& src = old ? (row.original.isEmpty() ? row.values : row.original) : row.values;
            return toStorage(src.value(f->index()), f->dataType());
        };
        if (auto v = fieldValue(name, false)) {
            value = *v;
        } else if (up.startsWith("OLD_")) {
            if (auto o = fieldValue(name.mid(4), true)) value = *o;
        }
        params.add(name, value);
    }
    Connection& c = db->connection();
    const MappedSql mapped = c.mapper().map(text);
    c.execute(text, &params);
    if (mapped.kind == MappedSql::Kind::Statement && kind != UpdateKind::Insert && c.changes() == 0)
        throw DatabaseError(0, "Update failed");
}

}  // namespace db
