#include "tests/support/pg_cluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace korva::test {

namespace {

const char* const kAdmin = "korva_admin";

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(("pg_cluster: " + what).toStdString()); }

QString randomPassword() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    for (int i = 0; i < 32; ++i) out += QChar(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
    return out;
}

QString quoteShell(const QString& s) { return "'" + QString(s).replace("'", "'\\''") + "'"; }

}  // namespace

struct PgCluster::State {
    QString bin;
    QString dir;
    QStringList runAs;  // the prefix that runs a command as the server's user (empty when not root)
    uid_t uid = 0;
    gid_t gid = 0;
    QString adminPassword, rolePassword;
    int watcherPipe = -1;
    pid_t watcher = -1;
    QSet<QString> templates;
    int made = 0;
    std::mutex lock;

    // Runs a command of the server's binaries as the server's user; raises with its output on failure.
    void run(const QString& program, const QStringList& args) const {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QStringList argv = runAs;
        argv << bin + "/" + program << args;
        p.start(argv.first(), argv.mid(1));
        if (!p.waitForStarted(30000) || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            fail(QString("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAll())));
    }
    // A file of the server's user, mode 600.
    void writeOwn(const QString& path, const QByteArray& text) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
            fail("cannot write " + path);
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        if (!runAs.isEmpty() && ::chown(QFile::encodeName(path).constData(), uid, gid) != 0) fail("cannot chown " + path);
    }
};

namespace {
QString binFolder() { return qEnvironmentVariable("KORVA_PG_BIN", "/usr/lib/postgresql/15/bin"); }
}  // namespace

QString PgCluster::absentReason() {
    const QString bin = binFolder();
    if (QFileInfo(bin + "/initdb").isExecutable() && QFileInfo(bin + "/pg_ctl").isExecutable()) return {};
    return QString("PostgreSQL's server programs are not installed (%1; scripts/setup installs them): "
                   "the test needs a PostgreSQL server")
        .arg(bin);
}

int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail("no socket for a free port");
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0;
    ::close(fd);
    if (!ok) fail("no free port on 127.0.0.1");
    return ntohs(a.sin_port);
}

PgCluster* PgCluster::shared(QString* why) {
    static std::unique_ptr<PgCluster> cluster;
    static QString absent;
    static std::once_flag once;
    std::call_once(once, [] {
        absent = absentReason();
        if (!absent.isEmpty()) return;
        std::unique_ptr<PgCluster> c(new PgCluster);
        c->s_ = std::make_unique<State>();
        c->s_->bin = binFolder();
        c->start();
        cluster = std::move(c);
    });
    if (!cluster && why) *why = absent;
    return cluster.get();
}

QString PgCluster::folder() const { return s_->dir; }

QString PgCluster::uri(const QString& database) const {
    return QString("postgresql://%1@127.0.0.1:%2/%3").arg(role()).arg(port_).arg(database);
}

void PgCluster::start() {
    State& s = *s_;
    if (::geteuid() == 0) {
        // initdb refuses root, and the server must not run as root.
        const passwd* pw = ::getpwnam("postgres");
        if (!pw) fail("running as root, and no unprivileged user `postgres` to run the server");
        s.uid = pw->pw_uid;
        s.gid = pw->pw_gid;
        s.runAs = {"runuser", "-u", "postgres", "--"};
    }
    // Under /tmp: the server's user must reach it (a root's TMPDIR may be closed to it).
    QByteArray tmpl = QFile::encodeName(QDir::tempPath() + "/korva-pg-XXXXXX");
    if (!QFileInfo(QDir::tempPath()).permissions().testFlag(QFile::ExeOther) && !s.runAs.isEmpty())
        tmpl = "/tmp/korva-pg-XXXXXX";
    if (!::mkdtemp(tmpl.data())) fail("cannot make a temporary folder");
    s.dir = QFile::decodeName(tmpl);
    if (!s.runAs.isEmpty() && ::chown(tmpl.constData(), s.uid, s.gid) != 0) fail("cannot chown " + s.dir);

    // The watcher: waits for the end of the pipe, which closes when this program ends in any way, then
    // stops the server (if it runs) and deletes the folder. It is a session of its own, so that a signal
    // sent to this program's group does not take it along.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) fail("no pipe for the watcher");
    const QString runAs = s.runAs.isEmpty() ? QString() : s.runAs.join(' ') + " ";
    const QString script = QString("read _; if [ -f %1/data/postmaster.pid ]; then %2%3/pg_ctl -D %1/data -m immediate -w stop "
                                   ">/dev/null 2>&1; fi; rm -rf %1")
                               .arg(quoteShell(s.dir), runAs, quoteShell(s.bin));
    const QByteArray scriptBytes = script.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid < 0) fail("cannot start the watcher");
    if (pid == 0) {
        ::setsid();
        ::dup2(fds[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl("/bin/sh", "sh", "-c", scriptBytes.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[0]);
    s.watcherPipe = fds[1];
    s.watcher = pid;

    s.adminPassword = randomPassword();
    s.rolePassword = randomPassword();
    const QString pwfile = s.dir + "/initdb.pw";
    s.writeOwn(pwfile, s.adminPassword.toLatin1() + "\n");
    s.run("initdb", {"-D", s.dir + "/data", "-U", kAdmin, "--pwfile=" + pwfile, "--auth=scram-sha-256", "-E", "UTF8",
                     "--locale=C.UTF-8", "-N"});
    QFile::remove(pwfile);

    // A port can be taken between the choice and the start: a few tries.
    QString lastError;
    for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
        const int port = freeLoopbackPort();
        try {
            s.run("pg_ctl", {"-D", s.dir + "/data", "-l", s.dir + "/server.log", "-w", "-t", "60", "-o",
                             QString("-c port=%1 -c listen_addresses=127.0.0.1 -c unix_socket_directories=%2 "
                                     "-c fsync=off -c synchronous_commit=off -c full_page_writes=off")
                                 .arg(port)
                                 .arg(quoteShell(s.dir)),
                             "start"});
            port_ = port;
        } catch (const std::exception& e) {
            lastError = QString::fromLocal8Bit(e.what());
        }
    }
    if (port_ == 0) fail("the server did not start: " + lastError);

    // The password file the program's sessions read (libpq's own rule: mode 600).
    const QString pgpass = s.dir + "/pgpass";
    QFile f(pgpass);
    const QByteArray lines = QString("*:%1:*:%2:%3\n*:%1:*:%4:%5\n")
                                 .arg(port_)
                                 .arg(kAdmin, s.adminPassword, role(), s.rolePassword)
                                 .toLatin1();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(lines) != lines.size()) fail("cannot write " + pgpass);
    f.close();
    QFile::setPermissions(pgpass, QFile::ReadOwner | QFile::WriteOwner);
    ::setenv("PGPASSFILE", QFile::encodeName(pgpass).constData(), 1);

    admin("postgres", QString("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role(), s.rolePassword));
}

PgCluster::~PgCluster() {
    if (!s_ || s_->watcherPipe < 0) return;
    ::close(s_->watcherPipe);
    int status = 0;
    ::waitpid(s_->watcher, &status, 0);
}

void PgCluster::admin(const QString& database, const QString& sql) const {
    const QByteArray conninfo = QString("host=%1 port=%2 user=%3 dbname=%4 connect_timeout=30")
                                    .arg(s_->dir)
                                    .arg(port_)
                                    .arg(kAdmin, database)
                                    .toUtf8();
    PGconn* conn = PQconnectdb(conninfo.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString err = QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        fail("cannot connect as the superuser: " + err);
    }
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType st = PQresultStatus(r);
    const QString err = QString::fromUtf8(PQresultErrorMessage(r));
    PQclear(r);
    PQfinish(conn);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) fail(err);
}

void PgCluster::makeTemplate(const QString& name, const std::function<void(const QString& uri)>& fill) {
    std::lock_guard<std::mutex> guard(s_->lock);
    if (s_->templates.contains(name)) return;
    admin("postgres", QString("CREATE DATABASE %1 OWNER %2").arg(name, role()));
    try {
        // orafce is not a trusted extension: the superuser installs it in the databases the role uses.
        admin(name, "CREATE EXTENSION orafce");
        fill(uri(name));
        admin("postgres", QString("ALTER DATABASE %1 IS_TEMPLATE true").arg(name));
    } catch (...) {
        try {
            admin("postgres", QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        } catch (...) {
        }
        throw;
    }
    s_->templates.insert(name);
}

QString PgCluster::newDatabase(const QString& templateName) {
    std::lock_guard<std::mutex> guard(s_->lock);
    const QString name = QString("korva_t%1").arg(++s_->made);
    if (templateName.isEmpty()) {
        admin("postgres", QString("CREATE DATABASE %1 OWNER %2").arg(name, role()));
        admin(name, "CREATE EXTENSION orafce");
    } else {
        admin("postgres", QString("CREATE DATABASE %1 OWNER %2 TEMPLATE %3").arg(name, role(), templateName));
    }
    return uri(name);
}

}  // namespace korva::test
