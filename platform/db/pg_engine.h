#pragma once
// The server engine: a PostgreSQL session (pg_session.h) behind db::Connection. The statements the mapper
// makes are run with their parameters as the server's ($1, $2, ... typed as the front bound them: a date
// as a timestamp, an amount as its decimal), rows come back as the system's storage values, and a
// savepoint opened outside a transaction opens one, as on the embedded engine. Session values live with
// the session; sequences are the server's; the log tables are a schema of the same database, written
// on a second session of their own.
#include <QHash>
#include <memory>

#include "platform/db/engine.h"
#include "platform/db/sql_dialect_pg.h"

namespace db {

class PgSession;
struct SessionHandle;

class PgEngine final : public Engine {
public:
    // Over a session of its own (`owned`) or one a host handed over (`borrowed`, never closed here).
    PgEngine(Connection& front, std::unique_ptr<PgSession> owned, SessionHandle* borrowed);
    ~PgEngine() override;

    // The URI the session was opened with: a second session (openSibling) connects by it.
    void setUri(const QString& uri);
    PgSession& session() const { return *session_; }
    SessionHandle& handle() const { return *handle_; }

    bool isServer() const override { return true; }
    QString path() const override;
    QString logPath() const override { return QString(); }

    // Makes the session's own tables (once the schema's types are there) and sends the session's settings.
    void setUpSession(bool fresh) override;
    void registerFunctions() override {}
    MappedSql adapt(MappedSql mapped, const QString& oracleSql) const override;
    void attachLinks(const MappedSql&) override {}

    void run(const MappedSql& mapped, const Params* params, ResultSet* out) override;
    void runInto(const MappedSql& mapped, const Params* params, RowStore& out) override;
    void executeNative(const QString& sql) override;
    int changes() const override { return changes_; }

    bool transactionOpen() const override;
    void beginWrite() override;
    // Rows are locked as they are written: nothing to claim ahead.
    void claimWrite() override {}
    // The statement as it stands (the server's LOCK TABLE is Oracle's).
    void lockTables(const QString& oracleSql) override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    // Each read sees the committed rows of its moment; no read transaction is held for a shared read.
    bool beginRead() override { return false; }
    void endRead(bool) override {}

    QVariant sessionValue(const QString& name) const override;
    void setSessionValue(const QString& name, const QVariant& value) override;
    QVector<QPair<QString, QVariant>> sessionValues() const override;
    QVariant nextSequenceValue(const QString& name) override;
    QVector<QPair<QString, QString>> columnsOf(const QString& schema, const QString& table) const override;
    bool linkConfigured(const QString&) const override { return false; }
    std::shared_ptr<Connection> openSibling() const override;

    // The session tables a new session makes, from the embedded engine's definitions of them.
    static PgSessionTables sessionTables();

private:
    // Sends the session's settings the server's functions read (korva.agora, korva.usuario, korva.user_id,
    // korva.nls_decimal) when they differ from what the session holds.
    void applySettings();
    QVector<QVariant> values(const MappedSql& mapped, const Params* params) const;
    // Runs `work` on the session, the server's errors as this system's: a full disk takes the open
    // transaction back whole and raises kDiskFullText, an error a trigger raised keeps its ORA- number.
    template <class F>
    auto guarded(F&& work) -> decltype(work());

    Connection& front_;
    std::unique_ptr<PgSession> owned_;
    std::unique_ptr<SessionHandle> ownHandle_;
    SessionHandle* handle_ = nullptr;  // the session and the values every adopter shares
    PgSession* session_ = nullptr;
    int changes_ = 0;
    QString savepointTransaction_;
    // The windows' statements as the server's, with the session tables and the columns' server types.
    std::unique_ptr<PgSqlDialect> dialect_;
    mutable int dialectGeneration_ = -1;
    bool sessionTablesMade_ = false;
  // the savepoint whose SAVEPOINT opened the transaction it is in
};

}  // namespace db
