// scripts/db-server: a local cluster for a demo or a small plant, started and stopped once however often it
// is asked, reached by its libpq URI with the password of its own password file, which nothing else shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "korva_paths.h"
#include "platform/db/pg_session.h"
#include "tests/support/pg_cluster.h"

namespace {

// The result of one script call. The output holds standard output and standard error together, so
// one search of it covers both.
struct Outcome {
    int code;
    QString output;
};

// Ties one cluster folder and one port to the object's lifetime, so that each call of run
// addresses the same cluster.
class DbServer {
public:
    DbServer() {
        // Under /tmp: the server's user must reach the folder when the tests run as root.
        dir_ = QDir("/tmp").filePath(QString("korva-db-server-%1").arg(::getpid()));
        // Process ids come round again, so a folder left by a killed run could otherwise pass for
        // this run's cluster.
        QDir(dir_).removeRecursively();
        port_ = korva::test::freeLoopbackPort();
    }
    ~DbServer() {
        // Runs also when a failed ASSERT leaves the test early. The stop precedes the removal, so
        // the server is not left running on deleted files.
        run("stop");
        QDir(dir_).removeRecursively();
    }
    Outcome run(const QString& command) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVA_DB_DIR", dir_);
        env.insert("KORVA_DB_PORT", QString::number(port_));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(KORVA_SOURCE_DIR "/scripts/db-server", {command});
        p.waitForFinished(180000);
        return {p.exitCode(), QString::fromLocal8Bit(p.readAll())};
    }
    QString dir() const { return dir_; }
    int port() const { return port_; }

private:
    QString dir_;
    int port_ = 0;
};

TEST(DbServer, StartsAndStopsOnceAndKeepsItsPasswordInItsFileAlone) {
    if (const QString why = korva::test::PgCluster::absentReason(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    DbServer server;
    const Outcome none = server.run("status");
    // Code 3 is the script's answer for a cluster that is not running, expected here before the
    // first start and again after the stop.
    EXPECT_EQ(none.code, 3) << none.output.toStdString();

    const Outcome first = server.run("start");
    ASSERT_EQ(first.code, 0) << first.output.toStdString();
    const QString uri = QString("postgresql://korva@127.0.0.1:%1/korva").arg(server.port());
    EXPECT_TRUE(first.output.contains(uri)) << first.output.toStdString();
    const Outcome again = server.run("start");
    EXPECT_EQ(again.code, 0) << again.output.toStdString();
    // A second start must find the cluster in place; the word "creating" in its output would mean
    // it was made again.
    EXPECT_FALSE(again.output.contains("creating")) << again.output.toStdString();
    const Outcome status = server.run("status");
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(status.output.contains(QString("127.0.0.1:%1").arg(server.port()))) << status.output.toStdString();
    EXPECT_TRUE(status.output.contains(server.dir() + "/socket")) << status.output.toStdString();

    // The modules' password lives in the password file (mode 600) alone.
    const QString pgpass = server.dir() + "/pgpass";
    // The mask keeps only the group and other bits: mode 600 leaves nothing, while 640 would leave
    // ReadGroup and fail.
    EXPECT_EQ(QFile::permissions(pgpass) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    QFile f(pgpass);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    // A password file line reads host:port:database:user:password. Taking everything from the
    // fifth field on keeps a password with a colon whole: "h:1:d:u:ab:c" gives "ab:c".
    const QString password = line.section(':', 4);
    // Has to hold before the searches below, since every text contains an empty string.
    ASSERT_GE(password.size(), 20) << "no password in the password file";
    for (const Outcome& r : {first, again, status}) EXPECT_FALSE(r.output.contains(password));
    QDirIterator files(server.dir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path == pgpass || !(path.endsWith(".log") || path.contains("/log/"))) continue;
        QFile log(path);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_FALSE(QString::fromUtf8(log.readAll()).contains(password)) << path.toStdString();
    }

    // The URI and the password file reach the modules' database, where orafce is installed.
    const QByteArray before = qgetenv("PGPASSFILE");
    // The URI carries no password, so libpq looks it up in this file while connecting; the
    // variable must be set first.
    qputenv("PGPASSFILE", QFile::encodeName(pgpass));
    try {
        auto s = db::PgSession::connect(uri);
        EXPECT_EQ(s->select("SELECT current_user, current_database()").rows[0],
                  (QVector<QVariant>{QString("korva"), QString("korva")}));
        EXPECT_EQ(s->select("SELECT count(*) FROM pg_extension WHERE extname = 'orafce'").rows[0][0], QVariant(qint64(1)));
    } catch (const db::DatabaseError& e) {
        // A database error is recorded without ending the test, so the variable is still put back
        // and the stop is still checked.
        ADD_FAILURE() << e.text().toStdString();
    }
    qputenv("PGPASSFILE", before);

    const Outcome stop = server.run("stop");
    EXPECT_EQ(stop.code, 0) << stop.output.toStdString();
    const Outcome stopAgain = server.run("stop");
    EXPECT_EQ(stopAgain.code, 0) << stopAgain.output.toStdString();
    EXPECT_EQ(server.run("status").code, 3);
}

}  // namespace
