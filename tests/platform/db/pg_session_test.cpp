// The PostgreSQL session: values go in typed and come back as the system keeps them, a row held by
// another workstation ends in kBusyText with nothing written, and the server's address never carries
// its password.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/dates.h"
#include "platform/db/pg_session.h"
#include "tests/support/pg_cluster.h"

namespace {

TEST(PgSession, EachTypeComesBackAsTheSystemKeepsIt) {
    KORVA_PG_CLUSTER(cluster);
    auto s = db::PgSession::connect(cluster->newDatabase());
    const QDateTime instant(QDate(2027, 3, 1), QTime(14, 35, 59));
    const QByteArray bytes("\x00\x01\xff\x00z", 5);
    const struct {
        const char* column;      // the column's type on the server
        QVariant in;             // what the statement binds
        QVariant out;            // what the row gives back
        const char* serverText;  // what the server keeps, as text
    } cases[] = {
        // An amount is its decimal on the server: 0.1 + 0.2 is 0.3 there, not 0.30000000000000004.
        {"NUMERIC(15,2)", 0.1 + 0.2, 0.3, "0.30"},
        {"NUMERIC", 2.675, 2.675, "2.675"},
        // A whole amount comes back whole; a bigint beyond a double's exact range stays exact.
        {"NUMERIC(15,2)", 100.0, qint64(100), "100.00"},
        {"BIGINT", qint64(9007199254740993), qint64(9007199254740993), "9007199254740993"},
        {"NUMERIC", -0.005, -0.005, "-0.005"},
        {"VARCHAR(20)", QString("Açougue São João"), QString("Açougue São João"), "Açougue São João"},
        // Oracle keeps no empty strings: '' is NULL both ways.
        {"VARCHAR(20)", QString(""), QVariant(), nullptr},
        {"TEXT", QVariant(), QVariant(), nullptr},
        // A date holds its time to the second and comes back as the system's Julian number.
        {"oracle.date", instant, db::toJulian(instant), "2027-03-01 14:35:59"},
        {"oracle.date", QDate(2026, 12, 27), db::toJulian(QDate(2026, 12, 27)), "2026-12-27 00:00:00"},
        {"BYTEA", bytes, bytes, "\\x0001ff007a"},
        {"BOOLEAN", true, qint64(1), "true"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " #" + std::to_string(n));
        const QString table = QString("valores_%1").arg(n++);
        s->execute(QString("CREATE TABLE %1 (valor %2)").arg(table, c.column));
        EXPECT_EQ(s->execute(QString("INSERT INTO %1 (valor) VALUES ($1)").arg(table), {c.in}), 1);
        const db::ResultSet r = s->select(QString("SELECT valor, valor::text AS \"Texto\" FROM %1").arg(table));
        ASSERT_EQ(r.rows.size(), 1);
        // Unquoted names upper case, as Oracle gives them; a quoted alias as written.
        EXPECT_EQ(r.columns[0].name, "VALOR");
        EXPECT_EQ(r.columns[1].name, "Texto");
        const QVariant got = r.rows[0][0];
        if (c.out.typeId() == QMetaType::Double) {
            ASSERT_EQ(got.typeId(), QMetaType::Double) << got.typeName();
            EXPECT_DOUBLE_EQ(got.toDouble(), c.out.toDouble());
        } else {
            EXPECT_EQ(got, c.out) << got.typeName();
        }
        if (c.serverText)
            EXPECT_EQ(r.rows[0][1].toString().toStdString(), c.serverText);
        else
            EXPECT_TRUE(r.rows[0][1].isNull());
    }
}

TEST(PgSession, ARowHeldByAnotherSessionEndsInBusyTextWithNothingWritten) {
    KORVA_PG_CLUSTER(cluster);
    const QString uri = cluster->newDatabase();
    db::PgSession::Options quick;
    quick.busyTimeoutMs = 200;
    auto a = db::PgSession::connect(uri, quick);
    auto b = db::PgSession::connect(uri, quick);
    a->execute("CREATE TABLE titulo (id INTEGER PRIMARY KEY, valor NUMERIC(15,2))");
    a->execute("CREATE TABLE baixa (id INTEGER)");
    a->execute("INSERT INTO titulo VALUES (1, 10), (2, 20)");

    a->begin();
    a->execute("UPDATE titulo SET valor = 11 WHERE id = 1");
    b->begin();
    // Another row never waits.
    EXPECT_EQ(b->execute("UPDATE titulo SET valor = 21 WHERE id = 2"), 1);
    b->execute("INSERT INTO baixa VALUES (1)");
    try {
        b->execute("UPDATE titulo SET valor = 12 WHERE id = 1");
        FAIL() << "the held row was written";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.text(), db::kBusyText);
    }
    // The statement undid only itself: the transaction goes on, and the caller rolls it back whole. A
    // script that fails halfway is one statement too.
    EXPECT_TRUE(b->inTransaction());
    EXPECT_THROW(b->executeScript("INSERT INTO baixa VALUES (2); SELECT 1 / 0"), db::DatabaseError);
    EXPECT_EQ(b->select("SELECT count(*) FROM baixa").rows[0][0], QVariant(qint64(1)));
    b->rollback();
    a->commit();

    const db::ResultSet r = a->select("SELECT id, valor FROM titulo ORDER BY id");
    EXPECT_EQ(r.rows[0][1], QVariant(qint64(11)));
    EXPECT_EQ(r.rows[1][1], QVariant(qint64(20)));
    EXPECT_EQ(a->select("SELECT count(*) FROM baixa").rows[0][0], QVariant(qint64(0)));
}

// The password only ever comes from libpq's password file or environment; an address that carries one is
// refused without being repeated, and a server that does not answer or refuses the login is named.
TEST(PgSession, AddressesItRefusesAndServersItCannotUse) {
    KORVA_PG_CLUSTER(cluster);
    const QString uri = cluster->newDatabase();
    const QString database = uri.section('/', -1);
    const QString where = QString("127.0.0.1:%1").arg(cluster->port());
    const QString secret = "segredo-Xq7";
    const struct {
        QString uri;
        QString text;
    } cases[] = {
        {QString("postgresql://korva:%1@%2/%3").arg(secret, where, database), db::kPgPasswordInUriText},
        {QString("postgresql://korva@%1/%2?password=%3").arg(where, database, secret), db::kPgPasswordInUriText},
        {QString("postgres://korva:%1@%2/%3?sslmode=disable").arg(secret, where, database), db::kPgPasswordInUriText},
        {QString("host=127.0.0.1 user=korva password=%1").arg(secret), db::kPgBadUriText},
        {QString("postgresql://korva@%1/%2?password=%3&bogus=1").arg(where, database, secret), db::kPgBadUriText},
        // Nothing listens on port 1.
        {QString("postgresql://korva@127.0.0.1:1/%1").arg(database), db::pgUnreachableText("127.0.0.1:1/" + database)},
        // sslmode as libpq reads it: this server has no certificate, so a session that requires one fails.
        {QString("postgresql://korva@%1/%2?sslmode=require").arg(where, database),
         db::pgUnreachableText(where + "/" + database)},
        // A user the password file does not know.
        {QString("postgresql://estranho@%1/%2").arg(where, database), db::pgLoginRefusedText(where + "/" + database, "estranho")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            db::PgSession::connect(c.uri);
            ADD_FAILURE() << "connected";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.text(), c.text);
            EXPECT_FALSE(QString(e.what()).contains(secret));
        }
    }
    // The same server through the password file, with sslmode honoured the other way.
    auto s = db::PgSession::connect(uri + "?sslmode=disable");
    EXPECT_EQ(s->select("SELECT current_user").rows[0][0].toString(), "korva");
}

}  // namespace
