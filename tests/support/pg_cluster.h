#pragma once
// A throw-away PostgreSQL cluster for one test program: made on first use in a temporary folder on a free
// port of 127.0.0.1, and stopped and deleted when the program ends, however it ends (a watcher process
// holds the other end of a pipe and cleans up once the program is gone, a crash or a kill included).
// Invoked as root, the server runs as the unprivileged `postgres` user (initdb refuses root).
//
// Every connection authenticates with scram-sha-256; the passwords are random and live in the cluster's
// libpq password file, which PGPASSFILE names for the program once the cluster runs.
#include <QString>
#include <functional>
#include <memory>

namespace korva::test {

// A port of 127.0.0.1 that nothing listens on now (the kernel's choice).
int freeLoopbackPort();

class PgCluster {
public:
    // The program's cluster, started on first call; null when the PostgreSQL binaries are absent, with
    // `why` saying so (the caller skips). Any other failure to start raises std::runtime_error.
    static PgCluster* shared(QString* why = nullptr);
    // Why no cluster can be made here (the PostgreSQL binaries are absent), or empty; starts nothing.
    static QString absentReason();

    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

    int port() const { return port_; }
    QString folder() const;
    // The role the tests connect as (owner of every database made here) and its libpq URI for a database.
    static QString role() { return QStringLiteral("korva"); }
    QString uri(const QString& database) const;

    // A template database made once per program: `fill` runs once, on its first call, with the
    // template's URI (for the role above); later calls return at once. Raises what `fill` raised and
    // leaves no template behind then.
    void makeTemplate(const QString& name, const std::function<void(const QString& uri)>& fill);
    // A new database copied from a template (or empty with an empty name); returns its URI.
    QString newDatabase(const QString& templateName = QString());

    // Runs SQL as the cluster's superuser on a database; raises std::runtime_error with the server's text.
    void admin(const QString& database, const QString& sql) const;

private:
    PgCluster() = default;
    void start();

    struct State;
    std::unique_ptr<State> s_;
    int port_ = 0;
};

}  // namespace korva::test

// Skips the test, with the reason, when the PostgreSQL binaries are absent; else binds `var` to the cluster.
#define KORVA_PG_CLUSTER(var)                                                 \
    QString var##Why;                                                         \
    ::korva::test::PgCluster* var = ::korva::test::PgCluster::shared(&var##Why); \
    if (!var) GTEST_SKIP() << var##Why.toStdString()
