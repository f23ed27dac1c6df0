// db::Connection over the server engine, on the schema generated for PostgreSQL: the statements the
// windows run that need nothing of the server's dialect go through the connection, a dataset and its
// update object as they do on the embedded file; a rolled-back save leaves nothing, a row another
// workstation holds ends in the busy text, and the log connection's rows survive the module's rollback.
#include <gtest/gtest.h>

#include <QDate>

#include "db/pg_schema.h"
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
    m.execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (5, 'Peso')");
    EXPECT_TRUE(m.inTransaction()) << "the module's statement is inside the host's save";
    // The log rows' second session opens from the adopted session too, and keeps its rows.
    m.openSibling()->execute("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (6, 'Registro')");
    host->rollback();
    EXPECT_EQ(count(m, "CODIGO_INDICE = 5"), 0);
    EXPECT_EQ(count(m, "CODIGO_INDICE = 6"), 1);
    module.close();
    EXPECT_EQ(count(*host, "1 = 1"), 1) << "the module's close leaves the host's session open";

    const quint64 notASession[8] = {7};
    EXPECT_THROW(db::Connection::adopt(reinterpret_cast<const db::SessionHandle*>(notASession)), db::DatabaseError);
}

}  // namespace
