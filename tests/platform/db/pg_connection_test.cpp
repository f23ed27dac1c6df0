// db::Connection over the server engine, on the schema generated for PostgreSQL: the statements the
// windows run that need nothing of the server's dialect go through the connection, a dataset and its
// update object as they do on the embedded file; a rolled-back save leaves nothing, a row another
// workstation holds ends in the busy text, and the log connection's rows survive the module's rollback.
#include <gtest/gtest.h>

#include <QDate>

#include "db/pg_schema.h"
#include "platform/db/dates.h"
#include "platform/db/database.h"
#include "platform/db/pg_session.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/pg_cluster.h"

namespace {

QString schemaDatabase(korva::test::PgCluster& cluster) {
    cluster.makeTemplate("korva_schema", [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        korva::dbfiles::createPostgresSchema(*s);
    });
    return cluster.newDatabase("korva_schema");
}

qint64 count(db::Connection& c, const QString& where) {
    return c.scalar("SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE " + where).toLongLong();
}

TEST(PgConnection, StatementsDatasetsAndUpdateObjectsRunOnTheServer) {
    KORVA_PG_CLUSTER(cluster);
    db::Database database;
    database.setParamsText("SERVER NAME=" + schemaDatabase(*cluster));
    database.open();
    db::Connection& c = database.connection();
    EXPECT_TRUE(c.onServer());
    EXPECT_EQ(c.handle(), nullptr);

    c.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIMBOLO) VALUES (:CODIGO, :DESCRICAO, :SIMBOLO)",
              {{"CODIGO", 1}, {"DESCRICAO", QString("Dólar")}, {"SIMBOLO", QString("US$")}});
    EXPECT_EQ(c.changes(), 1);
    // A date goes in as a date, an amount as its decimal (0.1 + 0.2 is 0.3 on the server).
    c.execute("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (:CODIGO, :DATA, :VALOR)",
              {{"CODIGO", 1}, {"DATA", QDate(2027, 3, 1)}, {"VALOR", 0.1 + 0.2}});
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_FIN.COTACAO_INDICE WHERE VALOR = 0.3 AND DATA = :DIA",
                       {{"DIA", QDate(2027, 3, 1)}})
                  .toLongLong(),
              1);
    // A name used twice is one parameter.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :C OR CODIGO_INDICE = :C + 1",
                       {{"C", 1}})
                  .toLongLong(),
              1);
    // The server's sequences, each number once.
    const qint64 first = c.nextSequenceValue("KORVA.SQ_NOTIFICACAO").toLongLong();
    EXPECT_EQ(c.nextSequenceValue("KORVA.SQ_NOTIFICACAO").toLongLong(), first + 1);
    EXPECT_EQ(c.sessionValue("CURRVAL:KORVA.SQ_NOTIFICACAO").toLongLong(), first + 1);

    db::Query list(&database);
    list.setSql("SELECT I.CODIGO_INDICE, I.DESCRICAO, C.DATA, C.VALOR FROM KORVA_FIN.INDICE I "
                "JOIN KORVA_FIN.COTACAO_INDICE C ON C.CODIGO_INDICE = I.CODIGO_INDICE ORDER BY C.DATA");
    list.open();
    ASSERT_EQ(list.recordCount(), 1);
    // Each field of the kind the embedded engine gives the same column.
    const struct {
        const char* field;
        db::FieldType type;
    } kinds[] = {{"CODIGO_INDICE", db::FieldType::Integer},
                 {"DESCRICAO", db::FieldType::String},
                 {"DATA", db::FieldType::DateTime},
                 {"VALOR", db::FieldType::Float}};
    for (const auto& k : kinds) EXPECT_EQ(list.fieldByName(k.field).dataType(), k.type) << k.field;
    EXPECT_EQ(list.fieldByName("CODIGO_INDICE").asInteger(), 1);
    EXPECT_EQ(list.fieldByName("DESCRICAO").asString(), "Dólar");
    EXPECT_EQ(list.fieldByName("DATA").asDateTime(), QDateTime(QDate(2027, 3, 1), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(list.fieldByName("VALOR").asFloat(), 0.3);

    db::UpdateSql upd(&database);
    upd.modifySQL.setText("UPDATE KORVA_FIN.INDICE SET DESCRICAO = :DESCRICAO, SIMBOLO = :SIMBOLO\n"
                          "WHERE CODIGO_INDICE = :OLD_CODIGO_INDICE");
    upd.insertSQL.setText("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (:CODIGO_INDICE, :DESCRICAO)");
    upd.deleteSQL.setText("DELETE FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :OLD_CODIGO_INDICE");
    db::Query edited(&database);
    edited.setSql("SELECT * FROM KORVA_FIN.INDICE ORDER BY CODIGO_INDICE");
    edited.cachedUpdates = true;
    edited.updateObject = &upd;
    edited.open();
    edited.edit();
    edited.fieldByName("DESCRICAO").setAsString("Dólar americano");
    edited.fieldByName("SIMBOLO").clear();  // '' and NULL are one on either engine
    edited.post();
    edited.append();
    edited.fieldByName("CODIGO_INDICE").setAsInteger(2);
    edited.fieldByName("DESCRICAO").setAsString("Euro");
    edited.post();
    EXPECT_EQ(count(c, "CODIGO_INDICE = 2"), 0) << "nothing written before apply";
    EXPECT_TRUE(edited.applyUpdates());
    edited.commitUpdates();
    EXPECT_FALSE(c.inTransaction()) << "the apply's own transaction ended with it";
    EXPECT_EQ(count(c, "CODIGO_INDICE = 1 AND DESCRICAO = 'Dólar americano' AND SIMBOLO IS NULL"), 1);
    EXPECT_EQ(count(c, "CODIGO_INDICE = 2 AND DESCRICAO = 'Euro'"), 1);

    // A statement the server refuses names its fault and leaves the session usable.
    EXPECT_THROW(c.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE) VALUES (:C)", {{"C", 2}}), db::DatabaseError);
    EXPECT_EQ(count(c, "1 = 1"), 2);
}

TEST(PgConnection, ARolledBackSaveLeavesNothingAHeldRowOrTableEndsInBusyTextAndTheLogKeepsItsRows) {
    KORVA_PG_CLUSTER(cluster);
    const QString uri = schemaDatabase(*cluster);
    auto a = db::Connection::open(uri);
    auto b = db::Connection::open(uri);
    auto log = a->openSibling();
    a->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')");
    a->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Euro')");

    a->begin();
    a->execute("UPDATE KORVA_FIN.INDICE SET DESCRICAO = 'Libra' WHERE CODIGO_INDICE = 2");
    a->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'Iene')");
    // The log's row is its own transaction's: the module's rollback leaves it.
    log->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (9, 'Registro')");
    EXPECT_TRUE(a->inTransaction());
    EXPECT_FALSE(log->inTransaction());
    a->rollback();
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(*b, "CODIGO_INDICE = 2 AND DESCRICAO = 'Euro'"), 1);
    EXPECT_EQ(count(*b, "CODIGO_INDICE = 3"), 0);
    EXPECT_EQ(count(*b, "CODIGO_INDICE = 9"), 1);

    // The busy timeout made short for the test: the server's own setting, as the session keeps it.
    b->executeNative("SET lock_timeout = 200");
    a->begin();
    a->execute("UPDATE KORVA_FIN.INDICE SET DESCRICAO = 'Libra' WHERE CODIGO_INDICE = 2");
    b->begin();
    // Another workstation's save of other rows does not wait.
    b->execute("UPDATE KORVA_FIN.INDICE SET DESCRICAO = 'Real brasileiro' WHERE CODIGO_INDICE = 1");
    try {
        b->execute("UPDATE KORVA_FIN.INDICE SET DESCRICAO = 'Franco' WHERE CODIGO_INDICE = 2");
        ADD_FAILURE() << "the held row was written";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.text(), db::kBusyText);
    }
    EXPECT_TRUE(b->inTransaction()) << "the busy statement undid itself alone";
    b->commit();
    a->commit();

    // A table locked for a save: another session's write to it waits, then gets the busy text.
    a->begin();
    a->execute("LOCK TABLE KORVA_FIN.INDICE IN EXCLUSIVE MODE");
    try {
        b->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (4, 'Rublo')");
        ADD_FAILURE() << "the locked table was written";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.text(), db::kBusyText);
    }
    a->rollback();
    b->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (4, 'Rublo')");
    EXPECT_EQ(count(*a, "CODIGO_INDICE = 4"), 1);
    EXPECT_EQ(count(*b, "CODIGO_INDICE = 2 AND DESCRICAO = 'Libra'"), 1);
    EXPECT_EQ(count(*b, "CODIGO_INDICE = 1 AND DESCRICAO = 'Real brasileiro'"), 1);
}

// What the host hands a module: the module's connection works on the host's own server session (its
// transaction, its values), and a pointer that is no session is refused.
TEST(PgConnection, AModuleAdoptingTheHostsSessionWorksInItsTransactionAndSharesItsValues) {
    KORVA_PG_CLUSTER(cluster);
    auto host = db::Connection::open(schemaDatabase(*cluster));
    host->setSessionValue("EMPRESA", 3);
    db::Database module;
    module.setSession(host->session());
    db::Connection& m = module.connection();
    EXPECT_TRUE(m.onServer());
    EXPECT_EQ(m.sessionValue("EMPRESA").toLongLong(), 3);
    m.setSessionValue("USER", QString("MARIA"));
    EXPECT_EQ(host->user(), "MARIA");

    host->begin();
    m.setSessionValue("USER", QString("JOANA"));
    m.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (5, 'Peso')");
    EXPECT_TRUE(m.inTransaction()) << "the module's statement is inside the host's save";
    // The log rows' second session opens from the adopted session too, and keeps its rows.
    m.openSibling()->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (6, 'Registro')");
    host->rollback();
    // The host's rollback took back what the module's statement told the server: told again.
    EXPECT_EQ(m.scalar("SELECT USER FROM DUAL").toString(), "JOANA");
    EXPECT_EQ(count(m, "CODIGO_INDICE = 5"), 0);
    EXPECT_EQ(count(m, "CODIGO_INDICE = 6"), 1);
    module.close();
    EXPECT_EQ(count(*host, "1 = 1"), 1) << "the module's close leaves the host's session open";

    const quint64 notASession[8] = {7};
    EXPECT_THROW(db::Connection::adopt(reinterpret_cast<const db::SessionHandle*>(notASession)), db::DatabaseError);
}

// The windows' Oracle text through the connection on the server: each statement is mapped by the server's
// dialect (NVL and DECODE, a sequence's NEXTVAL, SYSDATE on the project's clock, ROWNUM, '' as NULL, the
// session's own tables, USER and the decimal comma from the session), in a statement and in a dataset.
TEST(PgConnection, TheWindowsOracleTextRunsThroughTheServersDialect) {
    KORVA_PG_CLUSTER(cluster);
    const QString uri = schemaDatabase(*cluster);
    db::Database database;
    database.setParamsText("SERVER NAME=" + uri);
    database.open();
    db::Connection& c = database.connection();
    db::setNow(QDateTime(QDate(2027, 3, 1), QTime(10, 30)));
    struct Restore {
        ~Restore() { db::setNow(QDateTime()); }
    } restore;
    c.setSessionValue("USER", QString("fulano"));

    // '' is NULL as Oracle keeps it: the symbol of index 2 is stored as none.
    c.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIMBOLO) VALUES (1, 'Dólar', 'US$')");
    c.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIMBOLO) VALUES (:C, :D, '')",
              {{"C", 2}, {"D", QString("Real")}});
    c.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (3, 'Euro')");
    const qint64 seq = c.scalar("SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL FROM DUAL").toLongLong();

    const struct {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE SIMBOLO IS NULL", 2},
        {"SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE DESCRICAO <> ''", 0},
        {"SELECT NVL(SIMBOLO, 'R$') FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 2", "R$"},
        {"SELECT NVL(SIMBOLO, DESCRICAO) FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 3", "Euro"},
        {"SELECT DECODE(CODIGO_INDICE, 1, 'um', 2, 'dois', 'outro') FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 3", "outro"},
        {"SELECT KORVA.SQ_NOTIFICACAO.NEXTVAL - 1 FROM DUAL", seq},
        {"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI') FROM DUAL", "01/03/2027 10:30"},
        {"SELECT TRUNC(SYSDATE) - TO_DATE('01/01/2027', 'DD/MM/YYYY') FROM KORVA.DUAL", 59},
        {"SELECT COUNT(*) FROM (SELECT CODIGO_INDICE FROM KORVA_FIN.INDICE WHERE ROWNUM <= 2)", 2},
        {"SELECT USER FROM DUAL", "FULANO"},
        {"SELECT 'taxa ' || 2.5 || NULL FROM DUAL", "taxa 2,5"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sql);
        const QVariant got = c.scalar(k.sql);
        if (k.expected.typeId() == QMetaType::Int || k.expected.typeId() == QMetaType::LongLong)
            EXPECT_EQ(got.toLongLong(), k.expected.toLongLong()) << got.toString().toStdString();
        else
            EXPECT_EQ(got.toString(), k.expected.toString());
    }

    // The session's own table: this session's rows, which another session does not see.
    c.execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :N)", {{"CHAVE", 7}, {"N", 2}});
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE IN "
                       "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7)")
                  .toLongLong(),
              1);
    auto other = db::Connection::open(uri);
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").toLongLong(), 0);

    // A rolled-back save takes back what the server was told inside it: the user and the clock hold after it.
    c.begin();
    c.setSessionValue("USER", QString("beltrano"));
    EXPECT_EQ(c.scalar("SELECT USER FROM DUAL").toString(), "BELTRANO");
    c.rollback();
    db::setNow(QDateTime(QDate(2026, 12, 27), QTime(8, 0)));
    EXPECT_EQ(c.scalar("SELECT USER FROM DUAL").toString(), "BELTRANO");
    EXPECT_EQ(c.scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").toString(), "27/12/2026");

    // A dataset over the dialect, its parameters typed by their use.
    db::Query list(&database);
    list.setSql("SELECT CODIGO_INDICE, NVL(SIMBOLO, :PADRAO) SIMBOLO, DECODE(SIMBOLO, NULL, 'N', 'S') TEM "
                "FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE >= :DESDE ORDER BY CODIGO_INDICE");
    list.paramByName("PADRAO").setValue(QString("--"));
    list.paramByName("DESDE").setValue(2);
    list.open();
    ASSERT_EQ(list.recordCount(), 2);
    EXPECT_EQ(list.fieldByName("SIMBOLO").asString(), "--");
    EXPECT_EQ(list.fieldByName("TEM").asString(), "N");
}

}  // namespace
