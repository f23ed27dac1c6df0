#pragma once
// The prepared statements of one connection, kept by their SQLite text and reused: a routine called once per
// row of a browser runs the same few statements thousands of times, and preparing each again costs more
// than running it. A statement is handed out reset, with no bindings, to one user at a time; a text already
// running (a routine calling itself through the engine) gets a statement of its own for that use. The
// statements are dropped when the schema changes (any connection's DDL) and the least recently used go
// beyond a bound, so that texts built at run time (criteria with literals) do not pile up.
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <list>

#include "platform/db/row_store.h"
#include "platform/db/sql_typing.h"
#include "platform/db/vector_state.h"

namespace db {

// A prepared statement's result columns as the connection reads them before its first row (names, declared
// and field types), kept with the statement: they change only when the statement is prepared again. What
// they were worked out from is kept beside them to tell when they no longer hold.
struct StatementColumns {
    bool known = false;
    int reprepares = 0;         // the engine's count of automatic re-preparations when they were read
    QStringList quotedNames;    // of the mapped text they were read for
    QVector<SqlType> resultTypes;
    QVector<Column> columns;
    QVector<int> untyped;       // the columns without a type until a row gives one
    QVector<Column> typed;      // the columns as the last run's rows typed them
};

class StatementCache {
public:
    explicit StatementCache(sqlite3* handle, int capacity = 256);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    class Lease {
    public:
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        sqlite3_stmt* get() const { return stmt_; }
        // The columns kept with a statement of the cache; null for a one-off statement.
        StatementColumns* columns() const { return columns_; }

    private:
        friend class StatementCache;
        Lease(StatementCache* owner, sqlite3_stmt* stmt, bool cached, StatementColumns* columns = nullptr)
            : owner_(owner), stmt_(stmt), cached_(cached), columns_(columns) {}
        StatementCache* owner_;
        sqlite3_stmt* stmt_;
        bool cached_;  // false: a one-off statement, finalized when the lease ends
        StatementColumns* columns_;
    };

    // The statement for `sql`, prepared now only when no idle one is kept. Returns the engine's result
    // code through `rc` and no statement on failure.
    Lease acquire(const QByteArray& sql, int* rc);
    // Finalizes every idle statement; those in use are finalized when returned.
    void clear();

    int size() const { return int(entries_.size()); }
    // How many times a text was prepared (not taken from the cache) since the connection opened.
    qint64 prepareCount() const { return prepares_; }

private:
    struct Entry {
        QByteArray sql;
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
        bool indexed = true;  // still found by its text (false: forgotten while running, finalized on return)
        StatementColumns columns;
    };
    void release(sqlite3_stmt* stmt, bool cached);
    void checkGeneration();
    void evict();

    sqlite3* handle_;
    int seenGeneration_;
    int capacity_;
    qint64 prepares_ = 0;
    std::list<Entry> entries_;  // most recently used first
    QHash<CleanKey<QByteArray>, std::list<Entry>::iterator> index_;
    QHash<sqlite3_stmt*, std::list<Entry>::iterator> byStatement_;
};

}  // namespace db
