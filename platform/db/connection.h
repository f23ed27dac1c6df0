#pragma once
// One database session as the system sees it, over either engine (engine.h): the embedded SQLite file or
// a PostgreSQL server. The host opens one and hands its handle to a module, which adopts it; a connection
// of its own (for logs that must survive the module's rollback) is opened to the same database.
#include <sqlite3.h>

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/params.h"
#include "platform/db/row_store.h"
#include "platform/db/sql_mapper.h"

namespace db {

class Engine;
class PgSession;
class StatementCache;

// The full result of a query: columns and rows of storage values.
struct ResultSet {
    QVector<Column> columns;
    QVector<QVector<QVariant>> rows;
    int columnIndex(const QString& name) const;  // case-insensitive, -1 when missing
};

FieldType fieldTypeFromDecl(const QString& declType);

// What the user reads when another workstation's save held the database past the busy timeout.
inline const QString kBusyText = QStringLiteral("Outro usuário está gravando no banco de dados; tente novamente.");
// How long a save waits for another workstation's before it gets kBusyText (milliseconds), on either engine.
inline constexpr int kBusyTimeoutMs = 10000;
// What the user reads when the disk holding the database is full: the save is rolled back whole.
inline const QString kDiskFullText = QStringLiteral("Não há espaço em disco para gravar; nada foi gravado.");
// What the user reads when the database file `file` (the database, its log file or a link's file) cannot be
// opened or read, by the engine's code (`code`): the file's name and what to do about it.
QString openFailureText(const QString& file, int code);

// What the host hands a module (DBSync): its session on either engine, opaque to the module's code, which
// adopts it (Connection::adopt). The embedded engine's handle, or the server's session with the values
// every module adopting it shares (the current company, user, ...). It lives as long as the host's
// connection.
struct SessionHandle {
    static constexpr quint64 kTag = 0x4b4f52564153455aull;
    quint64 tag = kTag;
    sqlite3* sqlite = nullptr;
    PgSession* server = nullptr;
    QString uri;                      // the server's URI (no password in it): the log rows' second session
    QHash<QString, QVariant> values;  // the server session's values (the embedded engine keeps its own)
    // The settings last sent to the server session (korva.usuario, ...), as every adopter's engine sent
    // them: a rollback through any of them takes them back for all.
    QHash<QString, QString> settings;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens (creating when asked) the database file and its log file beside it ("x.db" -> "x-log.db"), or
    // connects to a server by its libpq URI ("postgresql://USER@HOST:PORT/DATABASE", the password from
    // libpq's password file or environment, never in the URI); `create` means nothing for a server.
    static std::shared_ptr<Connection> open(const QString& path, bool create = false);
    // Works on a server session opened elsewhere; the connection owns it from now on.
    static std::shared_ptr<Connection> adopt(std::unique_ptr<PgSession> session);
    // Works on the session a host handed over (either engine). Never closes it. Null or a pointer that is
    // no session handle raises.
    static std::shared_ptr<Connection> adopt(const SessionHandle* handle);
    // Works on a handle opened elsewhere (the host's). Never closes it.
    static std::shared_ptr<Connection> adopt(sqlite3* handle);
    // The connection behind a handle, while one exists in this module (routines called by the engine).
    static Connection* fromHandle(sqlite3* handle);

    // The embedded engine's handle; null on a server.
    sqlite3* handle() const;
    bool ownsHandle() const;
    // True when the session is a database server's (PostgreSQL).
    bool onServer() const;
    // What this connection hands a module that is to work on the same session.
    SessionHandle* session() const;
    Engine& engine() const { return *engine_; }
    QString path() const;
    QString logPath() const;

    // Oracle-flavoured SQL. `params` supplies values by name; output parameters of blocks are written back.
    void execute(const QString& sql, Params* params = nullptr);
    void execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values);
    ResultSet select(const QString& sql, const Params* params = nullptr);
    ResultSet select(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values);
    // As select, into the compact rows a dataset keeps (no variant is built per value).
    void selectInto(const QString& sql, const Params* params, RowStore& out);
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {});
    int changes() const;

    // A value as a statement binds it (see toStorage): an amount as its decimal, the implicit conversion
    // Oracle makes where the statement compares the parameter with a number or a date or writes it into
    // text (the session's decimal character and date format), and a value written to a NUMBER(p,s) or
    // DATE column as the column keeps it.
    QVariant bindingValue(const QVariant& value, FieldType declared, ParamRule rule = {}) const;

    // The engine's own text, no mapping (session set-up, schema loading, savepoints).
    void executeNative(const QString& sql);
    // The engine's text with its parameters ("?N" on SQLite) bound by the names in `native.paramNames`.
    void runNative(const MappedSql& native, const Params* params, ResultSet* out);
    // The next number of a sequence ("SEQ" or "SEQ@LINK"), kept as its CURRVAL for the session.
    QVariant nextSequenceValue(const QString& name);

    // Engine transaction. Outside one, every statement commits at once. A transaction is opened for
    // writing: a second workstation's save waits for this one (up to the busy timeout) instead of failing
    // at its first write after a read; a wait past the timeout raises kBusyText. Reads never wait.
    bool inTransaction() const;
    void begin();
    void commit();
    void rollback();
    // A block that commits inside an open transaction: the work so far is committed and a new transaction
    // opens at once, so the caller's later commit or rollback covers only what follows. While commits are
    // held (HeldCommits) it leaves the open transaction as it is.
    void embeddedCommit();
    // A save that must be whole holds the commits of the blocks and routines it runs: meanwhile they end
    // nothing, and the save's own commit stores all of its work or its rollback none of it.
    class HeldCommits {
    public:
        explicit HeldCommits(Connection& c) : c_(c) { ++c_.heldCommits_; }
        ~HeldCommits() { --c_.heldCommits_; }
        HeldCommits(const HeldCommits&) = delete;
        HeldCommits& operator=(const HeldCommits&) = delete;

    private:
        Connection& c_;
    };
    bool commitsHeld() const { return heldCommits_ > 0; }
    // Many reads seen as one (a document built from its queries): while one is held outside a
    // transaction, the statements share one engine read transaction instead of taking and dropping the
    // file's read lock each. It never writes: before a statement that writes, a block or a transaction
    // begins, the read ends and the rest runs as it would without it (each write committing at once). It
    // holds no write lock, ends when the object goes (errors included), and is nothing inside a
    // transaction or another read. inTransaction() does not count it.
    class SharedRead {
    public:
        explicit SharedRead(Connection& c);
        ~SharedRead();
        SharedRead(const SharedRead&) = delete;
        SharedRead& operator=(const SharedRead&) = delete;

    private:
        Connection& c_;
        bool mine_ = false;
    };
    // While a shared read lasts the database does not change under it: a routine that only reads may keep
    // its result for the same arguments (the same values of the same types) until the read ends or a
    // statement that writes runs. Outside a shared read nothing is kept and keptResult finds nothing.
    const QVariant* keptResult(const char* routine, const QVector<QVariant>& args) const;
    void keepResult(const char* routine, const QVector<QVariant>& args, const QVariant& result);
    // A write on its own outside a transaction (a query that takes a sequence's number, a block, an
    // apply): opened for writing, committed when `work` returns, rolled back when it raises.
    void implicitWrite(const std::function<void()>& work);
    // Inside a transaction still deferred (a savepoint opened outside one): take the write lock now,
    // before the first read, so that the busy timeout applies.
    void claimWrite();

    // Session state kept by the engine for this handle (current company, user, replication mode, ...), so
    // every module adopting the handle sees the same values.
    QVariant sessionValue(const QString& name) const;
    void setSessionValue(const QString& name, const QVariant& value);
    QString user() const;  // the session's database user (upper case)

    const NlsSettings& nls() const { return *nls_; }
    NlsSettings& nls() { return *nls_; }
    const SqlMapper& mapper() const { return *mapper_; }
    // The statements this connection prepared and keeps for reuse (statement_cache.h).
    // (The embedded engine's; a server's session keeps none here and an empty cache stands in.)
    const StatementCache& statements() const;

    // (Re)installs this connection's SQL functions on the handle: after a module that adopted the handle
    // is unloaded, its owner installs its own again.
    void registerFunctions();

    // The file behind a database link: the setting "dblink/<LINK>" (for MASTER also "database/master").
    // Empty when none is configured.
    static QString linkFile(const QString& link);
    // True when the link is attached to a configured file (false: not attached, or standing in empty).
    bool linkConfigured(const QString& link) const;

    // A second connection to the same files that commits every statement at once. Its writes to log tables
    // do not wait for this connection's open write transaction. Session values are copied.
    std::shared_ptr<Connection> openSibling() const;

private:
    friend class SqliteEngine;
    friend class PgEngine;
    Connection(sqlite3* handle, bool owns);
    Connection(std::unique_ptr<PgSession> owned, SessionHandle* borrowed);
    void setUpSession(bool fresh);
    // The columns of a table as (name, declared type), for the mapper.
    QVector<QPair<QString, QString>> columnsOf(const QString& schema, const QString& table) const;
    void runStatement(const MappedSql& mapped, const Params* params, ResultSet* out);
    void fillTableCalls(const MappedSql& mapped, const Params* params);
    // A procedure block selects nothing: it runs (on a copy of the parameters) and true is returned.
    bool runIfBlock(const MappedSql& mapped, const QString& sql, const Params* params);
    // The mapper's text for `sql`, as the engine runs it. A dataset runs the same text object again and
    // again (its lines joined once): the last few mapped texts are kept by identity, so a text already
    // mapped is not hashed and compared in full with the mapper's copy on every run.
    MappedSql mapped(const QString& sql) const;
    void endSharedRead(bool report);
    // A write the engine could not finish (a full disk) took the open transaction back: no transaction,
    // no shared read, nothing kept.
    void forgetTransaction();

    std::unique_ptr<Engine> engine_;
    mutable std::unique_ptr<SessionHandle> handed_;  // the embedded engine's handle as handed to modules
    bool explicit_ = false;  // begin() was called and no commit or rollback yet
    int heldCommits_ = 0;    // HeldCommits in force
    bool sharedRead_ = false;  // the engine's open transaction is a SharedRead's
    struct KeptResult {
        const char* routine;
        QVector<QVariant> args;
        QVariant result;
    };
    std::vector<KeptResult> kept_;  // routine results kept for the shared read in force
    std::unique_ptr<NlsSettings> nls_;
    std::unique_ptr<SqlMapper> mapper_;
    struct RecentMapping {
        QString text;  // holds the text's data: no other text can take its place while it is kept
        MappedSql mapped;
    };
    // The texts mapped last, found again by their data alone: enough for the statements one document's
    // writer runs in turn for every document (some twenty), which a shorter ring would push out before
    // they came round again.
    mutable RecentMapping recent_[32];
    mutable int recentNext_ = 0;
    mutable int recentGeneration_ = -1;  // the schema generation the kept mappings were made for
};

using ConnectionPtr = std::shared_ptr<Connection>;

// One run of a statement on this thread: SYSDATE reads the clock once for it, the first time the run asks,
// and every row of the run sees that instant (a statement evaluates SYSDATE once, however many rows it
// reads). Runs nest: the statements a routine runs while it is called by another statement are runs of
// their own. The connection opens one for every statement it steps; outside any run SYSDATE reads the
// clock on each call.
class StatementRun {
public:
    StatementRun();
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;
    // True inside a run.
    static bool active();
    // SYSDATE as the innermost run sees it (Julian), or the clock's reading outside any run.
    static double now();
};

Params makeParams(std::initializer_list<std::pair<QString, QVariant>> values);

// Binds a storage value (see toStorage) to a statement's parameter `idx` (1-based).
void bindValue(sqlite3_stmt* stmt, int idx, const QVariant& v);

}  // namespace db
