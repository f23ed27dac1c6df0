#pragma once
// The embedded engine: an SQLite handle with this system's session set-up (pragmas, the attached log file,
// session-private tables, Oracle functions, sequences in SYS_SEQUENCES, the routine registry as SQL
// functions), a cache of its prepared statements and the rows read straight from the engine's values.
#include <sqlite3.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/engine.h"

namespace db {

class SqliteEngine final : public Engine {
public:
    SqliteEngine(Connection& front, sqlite3* handle, bool owns);
    ~SqliteEngine() override;

    // Opens (creating when asked) the database file and its log file beside it ("x.db" -> "x-log.db").
    static std::shared_ptr<Connection> open(const QString& path, bool create);
    // The log file beside a database file.
    static QString logPathFor(const QString& path);
    // The definitions of the tables private to each session (Oracle's global temporary tables), as this
    // engine makes them on every connection; the server engine makes its own from them.
    static QStringList sessionTableDdl();

    bool isServer() const override { return false; }
    sqlite3* sqliteHandle() const override { return handle_; }
    bool ownsHandle() const { return owns_; }
    QString path() const override;
    QString logPath() const override;

    void setUpSession(bool fresh) override;
    void registerFunctions() override;
    MappedSql adapt(MappedSql mapped, const QString&) const override { return mapped; }
    void attachLinks(const MappedSql& mapped) override;

    void run(const MappedSql& mapped, const Params* params, ResultSet* out) override;
    void runInto(const MappedSql& mapped, const Params* params, RowStore& out) override;
    void executeNative(const QString& sql) override;
    int changes() const override { return sqlite3_changes(handle_); }

    bool transactionOpen() const override { return sqlite3_get_autocommit(handle_) == 0; }
    void beginWrite() override;
    void claimWrite() override;
    // The file's write lock stands for every table's.
    void lockTables(const QString&) override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override { executeNative("SAVEPOINT " + name); }
    void releaseSavepoint(const QString& name) override { executeNative("RELEASE " + name); }
    void rollbackToSavepoint(const QString& name) override { executeNative("ROLLBACK TO " + name); }
    bool beginRead() override;
    void endRead(bool report) override;

    QVariant sessionValue(const QString& name) const override;
    void setSessionValue(const QString& name, const QVariant& value) override;
    QVector<QPair<QString, QVariant>> sessionValues() const override;
    QVariant nextSequenceValue(const QString& name) override;
    QVector<QPair<QString, QString>> columnsOf(const QString& schema, const QString& table) const override;
    bool linkConfigured(const QString& link) const override;
    std::shared_ptr<Connection> openSibling() const override;
    const StatementCache* statements() const override { return statements_.get(); }

private:
    sqlite3_stmt* prepare(const QString& sqliteSql) const;
    void bindAll(sqlite3_stmt* stmt, const MappedSql& mapped, const Params* params) const;
    // Prepares, binds and steps; `columns` (when given) receives the result's columns and `row` is called
    // for each row. Columns without a declared type take the type of their first non-null value. A `row`
    // that reads every column's value writes each one's engine type (SQLITE_INTEGER...) into `rowTypes`
    // as it goes: the types are then taken from there, instead of being asked of the engine again.
    void runStatement(const MappedSql& mapped, const Params* params, QVector<Column>* columns,
                      const std::function<void(sqlite3_stmt*)>& row, const std::vector<quint8>* rowTypes = nullptr);
    [[noreturn]] void raise(int rc, const QString& context = {}) const;
    [[noreturn]] void raiseNative(int rc, const char* message) const;
    [[noreturn]] void raiseDiskFull() const;
    // The engine's own statements (a transaction's start and end, the write claim): run from the kept
    // statements rather than parsed again for every read and save. `runOwn` hands back the engine's code;
    // `executeOwn` ends a shared read first and raises as executeNative does.
    int runOwn(const QByteArray& sql);
    void executeOwn(const QByteArray& sql);

    Connection& front_;
    sqlite3* handle_ = nullptr;
    bool owns_ = false;
    bool sibling_ = false;   // a second connection (openSibling): its writes claim the log file's lock
    bool utf8Text_ = false;  // the file keeps its texts as UTF-8: a text's bytes are read as they are
    std::unique_ptr<StatementCache> statements_;
};

}  // namespace db
