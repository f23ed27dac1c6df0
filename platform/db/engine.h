#pragma once
// What db::Connection asks of the engine below it. The connection is the front every caller sees: it
// keeps the transaction model (explicit, embedded and held commits, writes on their own), the binding
// rules, NLS, the mapper and the block runner. The engine runs the mapped text: it prepares, binds the
// values the front converted and steps into a ResultSet or a dataset's RowStore, opens and ends its
// transactions and savepoints, counts the rows a statement changed, turns its own errors into this
// system's (kBusyText, kDiskFullText, a file or server that cannot be opened), takes a sequence's next
// number and opens the second session the log rows are written on. Two engines: SQLite (one file per
// workstation, the default) and PostgreSQL (a plant's server).
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/row_store.h"
#include "platform/db/sql_mapper.h"

struct sqlite3;

namespace db {

class Connection;
class Params;
class StatementCache;
struct ResultSet;

// The Oracle error number a message carries ("ORA-20001: ..." from a trigger or routine), 0 when none.
int oracleErrorCode(const QString& text);

class Engine {
public:
    virtual ~Engine() = default;

    // True for a database server (PostgreSQL), false for the embedded file.
    virtual bool isServer() const = 0;
    // The SQLite handle of the embedded engine; null on a server.
    virtual sqlite3* sqliteHandle() const { return nullptr; }
    // The database file, or the server's "host:port/database".
    virtual QString path() const = 0;
    // The log file beside the database; empty where the log tables live in the same database.
    virtual QString logPath() const = 0;

    // The session's set-up after connecting (`fresh`) or on adopting a session opened elsewhere.
    virtual void setUpSession(bool fresh) = 0;
    // The system's SQL functions where the engine calls back into the process (SQLite); nothing on a
    // server, whose functions are its own.
    virtual void registerFunctions() = 0;
    // The mapped text as this engine runs it (the mapper's text is SQLite's until its server dialect).
    virtual MappedSql adapt(MappedSql mapped, const QString& oracleSql) const = 0;
    // Makes ready what the statement reads through database links.
    virtual void attachLinks(const MappedSql& mapped) = 0;

    // Prepares `mapped`, binds `params` by the front's binding rules and steps it; a query's columns and
    // rows go into `out` when given.
    virtual void run(const MappedSql& mapped, const Params* params, ResultSet* out) = 0;
    // As run, into the compact rows a dataset keeps.
    virtual void runInto(const MappedSql& mapped, const Params* params, RowStore& out) = 0;
    // The engine's own text as it stands, no mapping, no parameters.
    virtual void executeNative(const QString& sql) = 0;
    // The rows the last statement inserted, updated or deleted.
    virtual int changes() const = 0;

    // The engine's transaction (a shared read's included).
    virtual bool transactionOpen() const = 0;
    // A transaction opened for writing: another session's save of the same rows waits for it.
    virtual void beginWrite() = 0;
    // Inside a transaction still deferred: take the write lock now.
    virtual void claimWrite() = 0;
    // LOCK TABLE ... IN EXCLUSIVE MODE (`oracleSql`): the tables' lock, held to the transaction's end (one
    // begins when none is open); another session's lock or write past the busy timeout raises kBusyText.
    virtual void lockTables(const QString& oracleSql) = 0;
    // COMMIT; when it fails the transaction is rolled back before the error goes on.
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // A savepoint (`name` an identifier); outside a transaction it opens one, which its release commits.
    virtual void savepoint(const QString& name) = 0;
    virtual void releaseSavepoint(const QString& name) = 0;
    virtual void rollbackToSavepoint(const QString& name) = 0;
    // A read transaction for a shared read; false when the engine reads on its own instead.
    virtual bool beginRead() = 0;
    // Ends the shared read's transaction (see Connection::SharedRead); `report` raises a failed commit.
    virtual void endRead(bool report) = 0;

    // Session values kept for the session (every module adopting it sees the same).
    virtual QVariant sessionValue(const QString& name) const = 0;
    virtual void setSessionValue(const QString& name, const QVariant& value) = 0;
    virtual QVector<QPair<QString, QVariant>> sessionValues() const = 0;
    // The next number of sequence `name` ("SEQ" or "SEQ@LINK"), kept as its CURRVAL for the session.
    virtual QVariant nextSequenceValue(const QString& name) = 0;
    // The columns of a table as (name, declared type), for the mapper.
    virtual QVector<QPair<QString, QString>> columnsOf(const QString& schema, const QString& table) const = 0;
    // True when the link reaches a configured database.
    virtual bool linkConfigured(const QString& link) const = 0;
    // The second session of the same database that commits every statement at once: the log rows
    // written there survive the module's rollback and never wait for its open save.
    virtual std::shared_ptr<Connection> openSibling() const = 0;
    // The prepared statements kept for reuse (the embedded engine's); null where the server keeps them.
    virtual const StatementCache* statements() const { return nullptr; }
};

}  // namespace db
