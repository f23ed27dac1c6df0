#pragma once
// The update object of a cached-update query: modify, insert and delete statements with ":NAME" (the new
// value) and ":OLD_NAME" (the value as read). A missing or comment-only statement (or "SELECT 1 FROM DUAL")
// writes nothing, so a query can serve as an in-memory table.
#include <QString>
#include <QStringList>

#include "platform/db/query.h"

namespace db {

class UpdateSql {
public:
    explicit UpdateSql(Database* db = nullptr) : db_(db) {}

    QString objectName;
    SqlLines modifySQL, insertSQL, deleteSQL;
    void setDatabase(Database* db) { db_ = db; }
    Database* database() const;

    // Writes one cached row of `q` with the statement of that kind.
    void apply(Query& q, const Record& row, UpdateKind kind);
    static bool writesNothing(const QString& sql);

private:
    Database* db_;
};

}  // namespace db
