#pragma once
#include <QHash>
#include <QStringList>
// The update object of a cached-update query: modify, insert and delete statements with ":NAME" (the new
// value) and ":OLD_NAME" (the value as read). A missing or comment-only statement (or "SELECT 1 FROM DUAL")
// writes nothing, so a query can serve as an in-memory table.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/query.h"

namespace db {

class UpdateSql {
  public:
    explicit UpdateSql(Database* db = nullptr);
    ~UpdateSql();
    UpdateSql(const UpdateSql&) = delete;
    UpdateSql& operator=(const UpdateSql&) = delete;

    QString objectName;
    SqlLines modifySQL, insertSQL, deleteSQL;
    void setDatabase(Database* db) { db_ = db; }
    Database* database() const;

    // Writes one cached row of `q` with the statement of that kind. A modify or delete that finds no row
    // raises "Update failed".
    void apply(Query& q, const Record& row, UpdateKind kind);
    static bool writesNothing(const QString& sql);

    // Between these (applyUpdates), each statement is prepared once and its parameters matched to the
    // query's fields once; the statements may not change in between.
    void beginBatch();
    void endBatch();

  private:
    struct Prepared;
    Prepared& prepared(Query& q, UpdateKind kind);
    Database* db_;
    int batch_ = 0;
    std::unique_ptr<Prepared> prepared_[3];
};

// The insert, modify and delete statements of one table keyed by `key` (modify and delete find the row by
// its old key): every column is written from the parameter of its name, or from the expression given for
// it ("NVL(:X, 0)"). The caller owns the object.
UpdateSql* keyedUpdate(const QString& table, const QString& key, const QStringList& columns,
                       const QHash<QString, QString>& expressions = {});

}  // namespace db
