#pragma once
// A session on a PostgreSQL server (libpq): the server engine's counterpart of an SQLite handle. It runs
// PostgreSQL text as given (no mapping) with typed parameters ($1, $2, ...) and hands rows back as this
// system's storage values: column names upper case as Oracle gives them, NUMERIC as the decimal the
// system keeps (an integer when whole, else the nearest double of the decimal), dates as Julian numbers
// (see dates.h), texts as QString (an empty text is NULL, as in Oracle), bytea as QByteArray.
//
// Its statements behave as Oracle's inside a transaction: a failed statement undoes only itself (a
// savepoint around each), the transaction stays usable. A row another session holds is waited for up to
// the busy timeout (`lock_timeout`) and then raises kBusyText, nothing of the statement written.
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/connection.h"

struct pg_conn;

namespace db {

class PgSession {
public:
    struct Options {
        int busyTimeoutMs = kBusyTimeoutMs;
    };

    // Connects by a libpq URI, postgresql://USER@HOST:PORT/DATABASE[?sslmode=...]: the password comes
    // only from libpq's password file (PGPASSFILE, ~/.pgpass) or its environment (PGPASSWORD); a URI
    // that carries one is refused, and no message repeats the URI. sslmode and the other URI options are
    // libpq's. Raises DatabaseError in Portuguese naming the server when it cannot be reached or refuses
    // the login.
    static std::unique_ptr<PgSession> connect(const QString& uri, const Options& options);
    static std::unique_ptr<PgSession> connect(const QString& uri) { return connect(uri, Options()); }
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // "host:port/database" of the session, as messages name it.
    QString server() const { return server_; }

    // One statement with its parameters ($1 ... in order): a null QVariant is NULL, a whole number
    // bigint, a double numeric (its decimal), a bool boolean, a QDate or QDateTime a timestamp to the
    // second, a QByteArray bytea, anything else text. execute returns the rows it changed.
    ResultSet select(const QString& sql, const QVector<QVariant>& params = {});
    qint64 execute(const QString& sql, const QVector<QVariant>& params = {});
    // Several statements without parameters, as one statement (schema loading).
    void executeScript(const QString& sql);
    // One statement as given, outside the statement's own savepoint: transaction control and the
    // caller's savepoints (a savepoint made inside the statement's would go when that one is released).
    void executeControl(const QString& sql) { plain(sql); }

    // The SQLSTATE of the last error the server raised ("23502", ...), empty before any.
    QString errorState() const { return errorState_; }

    bool inTransaction() const;
    void begin();
    void commit();
    void rollback();

private:
    PgSession() = default;
    struct Result;
    Result run(const QString& sql, const QVector<QVariant>& params);
    void plain(const QString& sql);  // as given, outside the statement's savepoint
    [[noreturn]] void raise(const QString& sql, void* result) const;

    pg_conn* conn_ = nullptr;
    QString server_;
    mutable QString errorState_;
};

// The Portuguese texts the session raises (tests read them).
QString pgUnreachableText(const QString& server);
QString pgLoginRefusedText(const QString& server, const QString& user);
extern const QString kPgPasswordInUriText;
extern const QString kPgBadUriText;

}  // namespace db
