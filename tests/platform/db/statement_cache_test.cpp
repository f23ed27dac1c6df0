// Statements kept for reuse per connection: a routine run once per row prepares its statement once, a kept
// statement carries no value or lock into its next use, a statement running when its text is asked for
// again (a routine calling itself through the engine) is left alone, and a schema change drops them all.
#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/db/routine_registry.h"
#include "platform/db/statement_cache.h"
#include "tests/support/temp_database.h"

namespace {

class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(false);
        c().execute("CREATE TABLE KORVA.CACHE_T (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
        for (int i = 1; i <= 50; ++i)
            c().execute("INSERT INTO KORVA.CACHE_T VALUES (:I, :N)", {{"I", i}, {"N", QString("nome %1").arg(i)}});
    }
    db::Connection& c() { return db_->database().connection(); }
    qint64 prepares() { return c().statements().prepareCount(); }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(StatementCacheTest, ARoutineRunPerRowPreparesItsStatementOnce) {
    db::Routine fn;
    fn.name = "KORVA_TESTE.NOME_CACHE";
    fn.kind = db::Routine::Kind::Function;
    fn.minArgs = fn.maxArgs = 1;
    fn.fn = [](db::RoutineCall& call) {
        return call.connection().scalar("SELECT NOME FROM KORVA.CACHE_T WHERE ID = :ID", {{"ID", call.arg(0)}});
    };
    db::RoutineRegistry::instance().add(fn);
    c().registerFunctions();
    const QString sql = "SELECT ID, KORVA_TESTE.NOME_CACHE(ID) NOME FROM KORVA.CACHE_T ORDER BY ID";
    c().select(sql);  // the first run prepares the outer statement and the routine's
    const qint64 before = prepares();
    const db::ResultSet rs = c().select(sql);
    EXPECT_EQ(prepares(), before) << "neither the outer statement nor the routine's 50 calls prepared again";
    ASSERT_EQ(rs.rows.size(), 50);
    for (const auto& row : rs.rows) EXPECT_EQ(row[1].toString(), QString("nome %1").arg(row[0].toInt()));
}

TEST_F(StatementCacheTest, AKeptStatementStartsCleanAfterAnErrorAndKeepsNoReadOpen) {
    const QString insert = "INSERT INTO KORVA.CACHE_T (ID, NOME) VALUES (:I, :N)";
    EXPECT_THROW(c().execute(insert, {{"I", 1}, {"N", "repetido"}}), db::DatabaseError);
    c().execute(insert, {{"I", 51}, {"N", "novo"}});
    EXPECT_EQ(c().scalar("SELECT NOME FROM KORVA.CACHE_T WHERE ID = 51").toString(), "novo")
        << "the failed run left the statement usable";
    // A scalar reads one row of many and leaves: the statement must not keep the read open, or the other
    // connection's write below would wait on it.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.CACHE_T WHERE ID > :I", {{"I", 0}}).toInt(), 51);
    EXPECT_FALSE(c().scalar("SELECT ID FROM KORVA.CACHE_T ORDER BY ID").isNull());
    auto other = db::Connection::open(db_->path());
    other->execute("UPDATE KORVA.CACHE_T SET NOME = 'de fora' WHERE ID = 2");
    EXPECT_EQ(c().scalar("SELECT NOME FROM KORVA.CACHE_T WHERE ID = :I", {{"I", 2}}).toString(), "de fora");
}

TEST_F(StatementCacheTest, ARoutineCallingItselfThroughTheSameTextGetsStatementsOfItsOwn) {
    db::Routine fn;
    fn.name = "KORVA_TESTE.SOMA_ATE";
    fn.kind = db::Routine::Kind::Function;
    fn.minArgs = fn.maxArgs = 1;
    fn.fn = [](db::RoutineCall& call) -> QVariant {
        const qint64 n = qint64(call.number(0));
        if (n <= 0) return qint64(0);
        return n + call.connection().scalar("SELECT KORVA_TESTE.SOMA_ATE(:N) FROM DUAL", {{"N", n - 1}}).toLongLong();
    };
    db::RoutineRegistry::instance().add(fn);
    c().registerFunctions();
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(c().scalar("SELECT KORVA_TESTE.SOMA_ATE(:N) FROM DUAL", {{"N", 10}}).toLongLong(), 55) << round;
}

TEST_F(StatementCacheTest, ASchemaChangeDropsTheKeptStatements) {
    const QString sql = "SELECT * FROM KORVA.CACHE_T WHERE ID = :I";
    EXPECT_EQ(c().select(sql, {{"I", 1}}).columns.size(), 2);
    const qint64 before = prepares();
    c().execute("ALTER TABLE KORVA.CACHE_T ADD DATA_CADASTRO DATE");
    const db::ResultSet rs = c().select(sql, {{"I", 1}});
    EXPECT_EQ(rs.columns.size(), 3);
    EXPECT_EQ(rs.columns[2].type, db::FieldType::DateTime) << "the new column is typed from the new schema";
    EXPECT_GT(prepares(), before) << "prepared again for the new schema";
}

// The same text object run again after the table it writes was made again with another scale: the value
// is kept as the new column keeps it, not as the mapping made for the old one would.
TEST_F(StatementCacheTest, TheSameTextRunAfterASchemaChangeIsMappedForTheNewSchema) {
    c().execute("CREATE TABLE KORVA.ESCALA_T (ID NUMBER(10), VALOR NUMBER(10,2))");
    const QString insert = "INSERT INTO KORVA.ESCALA_T (ID, VALOR) VALUES (:I, :V)";
    c().execute(insert, {{"I", 1}, {"V", 1.2345}});
    c().execute("DROP TABLE KORVA.ESCALA_T");
    c().execute("CREATE TABLE KORVA.ESCALA_T (ID NUMBER(10), VALOR NUMBER(10,3))");
    c().execute(insert, {{"I", 2}, {"V", 1.2345}});
    c().execute(insert, {{"I", 3}, {"V", 2.5}});
    const db::ResultSet rs = c().select("SELECT ID, VALOR FROM KORVA.ESCALA_T ORDER BY ID");
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 1.235) << "three places, as the new column keeps them";
    EXPECT_DOUBLE_EQ(rs.rows[1][1].toDouble(), 2.5);
}

// A kept statement keeps the columns it reads; a change made outside this process is found by the engine,
// which prepares the statement again on its next run, and from then on the columns are read again.
TEST_F(StatementCacheTest, ColumnsKeptWithAStatementFollowAChangeMadeOutsideTheProcess) {
    const QString sql = "SELECT * FROM KORVA.CACHE_T WHERE ID = :I";
    EXPECT_EQ(c().select(sql, {{"I", 1}}).columns.size(), 2);
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open(db_->path().toUtf8().constData(), &outside), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outside, "ALTER TABLE \"KORVA.CACHE_T\" ADD COLUMN APELIDO VARCHAR2(10)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(outside);
    c().select(sql, {{"I", 1}});  // the run that meets the change prepares the statement again
    const db::ResultSet rs = c().select(sql, {{"I", 1}});
    ASSERT_EQ(rs.columns.size(), 3);
    EXPECT_EQ(rs.columns[2].name, "APELIDO");
    EXPECT_EQ(rs.columns[2].type, db::FieldType::String);
    EXPECT_EQ(rs.rows.value(0).size(), 3);
}

}  // namespace
