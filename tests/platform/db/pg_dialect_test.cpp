// The windows' SQL as the server reads it: each rewrite of the dialect (text in, text out), and on a
// private cluster the results Oracle gives where the server alone would give others (NVL and DECODE over
// mixed types, '' as NULL, || with NULL, ROWNUM, upper-case names).
#include <gtest/gtest.h>

#include "db/pg_schema.h"
#include "platform/db/error.h"
#include "platform/db/pg_session.h"
#include "platform/db/sql_dialect_pg.h"
#include "tests/support/pg_cluster.h"

namespace {

// A table of each kind of column for the mapper's parameter rules.
QVector<QPair<QString, QString>> columns(const QString&, const QString& table) {
    if (table.toUpper() != "KORVA.T") return {};
    return {{"N", "NUMBER(15,2)"}, {"V", "VARCHAR2(10)"}, {"D", "DATE"}};
}

TEST(PgDialect, EachRewriteGivesTheServersText) {
    db::PgSqlDialect dialect;
    dialect.setColumnLoader(columns);
    dialect.setSessionTables({"KORVA.CLAUSULA_IN"});
    const struct {
        const char* oracle;
        const char* server;
    } cases[] = {
        // Oracle's functions orafce lacks or types too strictly.
        {"SELECT NVL(V, 0), NVL2(N, 1, 0) FROM KORVA.T",
         "SELECT COALESCE(V, 0), CASE WHEN (N) IS NOT NULL THEN 1 ELSE 0 END FROM KORVA.T"},
        {"SELECT DECODE(N, 1, 'um', NULL, 'nada', 'outro') FROM KORVA.T",
         "SELECT CASE WHEN (N) IS NOT DISTINCT FROM (1) THEN 'um' WHEN (N) IS NOT DISTINCT FROM (NULL) THEN 'nada' "
         "ELSE 'outro' END FROM KORVA.T"},
        {"SELECT KORVA_FIN.SQ_TITULO.NEXTVAL, SYSDATE, USER, UID FROM KORVA.DUAL",
         "SELECT nextval('KORVA_FIN.SQ_TITULO'), korva.sysdate(), korva.usuario(), korva.uid() FROM oracle.dual"},
        {"SELECT N FROM KORVA.T WHERE D >= TRUNC(SYSDATE) MINUS SELECT 1 FROM DUAL",
         "SELECT N FROM KORVA.T WHERE D >= CAST(date_trunc('day', korva.sysdate()) AS oracle.date) EXCEPT SELECT 1 "
         "FROM oracle.dual"},
        {"SELECT CAST(V AS NUMBER(15,2)), CAST(N AS VARCHAR2(10)), CAST(V AS DATE) FROM KORVA.T",
         "SELECT CAST(V AS NUMERIC(15,2)), CAST(N AS varchar(10)), CAST(V AS oracle.date) FROM KORVA.T"},
        // Every subquery in FROM named, in a list too; a scalar subquery of the select list keeps its name.
        {"SELECT COUNT(*), (SELECT 1 FROM DUAL) FROM (SELECT N FROM KORVA.T), (SELECT 2 X FROM DUAL) Q",
         "SELECT COUNT(*), (SELECT 1 FROM oracle.dual) FROM (SELECT N FROM KORVA.T) korva_q1, (SELECT 2 X FROM "
         "oracle.dual) Q"},
        // ROWNUM on its query's level.
        {"SELECT * FROM (SELECT N FROM KORVA.T ORDER BY N) WHERE ROWNUM = 1",
         "SELECT * FROM (SELECT N FROM KORVA.T ORDER BY N) korva_q1 LIMIT 1"},
        {"SELECT N FROM KORVA.T WHERE V = 'a' AND ROWNUM < 3", "SELECT N FROM KORVA.T WHERE V = 'a' LIMIT 2"},
        // '' is NULL, but not as REPLACE's third argument; || keeps Oracle's NULL-as-empty.
        {"UPDATE KORVA.T SET V = '' WHERE REPLACE(V, '.', '') = '1'",
         "UPDATE KORVA.T SET V = NULL WHERE REPLACE(V, '.', '') = '1'"},
        // ... inside a FROM-subquery too, whose alias comes after its own ")".
        {"SELECT * FROM (SELECT V || 'x' C FROM KORVA.T WHERE V = '')",
         "SELECT * FROM (SELECT NULLIF(concat(korva.texto(V), korva.texto('x')), '') C FROM KORVA.T WHERE V = NULL) "
         "korva_q1"},
        {"SELECT V || '-' || TO_CHAR(N) FROM KORVA.T",
         "SELECT NULLIF(concat(korva.texto(V), korva.texto('-'), korva.texto(TO_CHAR(N))), '') FROM KORVA.T"},
        // Parameters numbered by first use, each cast to what the statement does with it.
        {"UPDATE KORVA.T SET N = :VALOR, D = :DIA, V = :NOME WHERE N = :VALOR OR V = :outro",
         "UPDATE KORVA.T SET N = CAST($1 AS numeric), D = CAST($2 AS oracle.date), V = CAST($3 AS text) WHERE N = "
         "CAST($1 AS numeric) OR V = $4"},
        {"DELETE KORVA.T WHERE D < :DIA", "DELETE FROM KORVA.T WHERE D < CAST($1 AS oracle.date)"},
        // A parameter typed by its place: TRUNC's only argument is a day, TRUNC(x, n) a number.
        // ... wherever else it stands in the statement.
        {"SELECT 1 FROM DUAL WHERE (:DIA IS NULL OR TRUNC(:DIA) > SYSDATE) AND TRUNC(:VALOR, 2) IS NULL",
         "SELECT 1 FROM oracle.dual WHERE (CAST($1 AS oracle.date) IS NULL OR korva.trunc(CAST($1 AS oracle.date)) > "
         "korva.sysdate()) AND TRUNC(CAST($2 AS numeric), 2) IS NULL"},
        {"UPDATE KORVA.T SET N = :A * :B / 100, V = ROUND(:C, :D) WHERE :E IS NOT NULL",
         "UPDATE KORVA.T SET N = CAST($1 AS numeric) * CAST($2 AS numeric) / 100.0, V = ROUND(CAST($3 AS numeric), "
         "CAST($4 AS numeric)) WHERE CAST($5 AS text) IS NOT NULL"},
        // Text functions read their first argument as text.
        {"SELECT LPAD(N, 5, '0'), TRIM(LEADING '0' FROM V) FROM KORVA.T",
         "SELECT LPAD(korva.texto(N), 5, '0'), TRIM(LEADING '0' FROM V) FROM KORVA.T"},
        // Division is of numbers, not of the server's integers.
        {"SELECT COUNT(*) / 2, N / COUNT(*), N / (N + 1), N / T.N FROM KORVA.T T GROUP BY N",
         "SELECT COUNT(*) / 2.0, N / CAST(COUNT(*) AS numeric), N / CAST((N + 1) AS numeric), N / CAST(T.N AS numeric) "
         "FROM KORVA.T T GROUP BY N"},
        // The rows without a date first, as the embedded engine orders them by NVL(date, -1).
        {"SELECT N FROM KORVA.T ORDER BY COALESCE(D, -1), NVL(N, -1) DESC, NVL(V, 'x')",
         "SELECT N FROM KORVA.T ORDER BY D NULLS FIRST, N DESC NULLS LAST, COALESCE(V, 'x')"},
        {"SELECT TO_CHAR(:DIA, 'DD/MM/YYYY'), TO_CHAR(:VALOR, 'FM9990D00'), X'0A1B' FROM DUAL",
         "SELECT TO_CHAR(CAST($1 AS oracle.date), 'DD/MM/YYYY'), TO_CHAR(CAST($2 AS numeric), 'FM9990D00'), "
         "decode('0A1B', 'hex') FROM oracle.dual"},
        // Assigned columns named without their table; ROWID is the row's place.
        {"UPDATE KORVA.T SET T.N = 1, T.V = (SELECT MAX(X.V) FROM KORVA.T X) WHERE T.N = 2",
         "UPDATE KORVA.T SET N = 1, V = (SELECT MAX(X.V) FROM KORVA.T X) WHERE T.N = 2"},
        {"SELECT N FROM KORVA.T ORDER BY ROWID", "SELECT N FROM KORVA.T ORDER BY ctid"},
        // The session's own tables are the session's temporary tables.
        {"SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0",
         "SELECT CARACTER FROM pg_temp.korva_clausula_in WHERE CHAVE = 0"},
        // Quoted aliases keep their case; an alias named like a function stays a name.
        {"SELECT N AS \"Valor\", D AS SYSDATE FROM KORVA.T", "SELECT N AS \"Valor\", D AS SYSDATE FROM KORVA.T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(dialect.map(c.oracle).sql.simplified().toStdString(), std::string(c.server));
    }
    // The parameters in the server's order, with their rules.
    const db::MappedSql m = dialect.map("UPDATE KORVA.T SET N = :VALOR, D = :DIA WHERE V = :NOME");
    EXPECT_EQ(m.paramNames, QStringList({"VALOR", "DIA", "NOME"}));
    ASSERT_EQ(m.paramRules.size(), 3);
    EXPECT_EQ(m.paramRules[0].use, db::ParamUse::StoreNumber);
    EXPECT_EQ(m.paramRules[0].scale, 2);
    EXPECT_EQ(m.paramRules[1].use, db::ParamUse::StoreDate);
    // The session tables made for the server from the embedded engine's definitions.
    const db::PgSessionTables session = db::pgSessionTables(
        {"CREATE TEMP TABLE IF NOT EXISTS KORVA_SESSION_STATE (NAME TEXT PRIMARY KEY, VALUE)",
         "CREATE TEMP TABLE IF NOT EXISTS \"KORVA.CLAUSULA_IN\" (CHAVE INTEGER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(40))",
         // As the engine's catalog keeps it.
         "CREATE INDEX CLAUSULA_IN_CHAVE ON \"KORVA.CLAUSULA_IN\" (CHAVE)",
         "CREATE TEMP TABLE IF NOT EXISTS WORK_RECEBIMENTO (VALOR NUMBER(12,2))"});
    EXPECT_EQ(session.names, QSet<QString>({"KORVA.CLAUSULA_IN"}));
    EXPECT_EQ(session.ddl.join('\n').toStdString(),
              "CREATE TEMP TABLE IF NOT EXISTS KORVA_CLAUSULA_IN (CHAVE INTEGER, NUMERO NUMERIC, DATA oracle.date, "
              "CARACTER varchar(40))\n"
              "CREATE TEMP TABLE IF NOT EXISTS WORK_RECEBIMENTO (VALOR NUMERIC(12,2))\n"
              "CREATE INDEX IF NOT EXISTS CLAUSULA_IN_CHAVE ON KORVA_CLAUSULA_IN (CHAVE)");
    // Blocks stay with the block runner, in Oracle's text.
    const QString block = "BEGIN KORVA_FIN.PKG_TITULO.BAIXA(:ID); END;";
    EXPECT_EQ(dialect.map(block).kind, db::MappedSql::Kind::Block);
    EXPECT_EQ(dialect.map(block).sql, block);
}

QString schemaDatabase(korva::test::PgCluster& cluster) {
    cluster.makeTemplate("korva_schema", [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        korva::dbfiles::createPostgresSchema(*s);
    });
    return cluster.newDatabase("korva_schema");
}

TEST(PgDialect, TheServerGivesOraclesResults) {
    KORVA_PG_CLUSTER(cluster);
    auto s = db::PgSession::connect(schemaDatabase(*cluster));
    s->execute("CREATE TABLE KORVA.T (N NUMERIC(15,2), V varchar(10), D oracle.date)");
    s->execute("INSERT INTO KORVA.T VALUES (1, 'a', NULL), (2, NULL, '2027-03-01'), (NULL, 'c', NULL)");
    db::PgSqlDialect dialect;
    dialect.setColumnLoader(db::pgColumnLoader(*s));
    auto one = [&](const QString& oracle, const QVector<QVariant>& params = {}) {
        const db::MappedSql m = dialect.map(oracle);
        const db::ResultSet r = s->select(m.sql, params);
        EXPECT_EQ(r.rows.size(), 1) << oracle.toStdString();
        return r.rows.value(0).value(0);
    };
    const struct {
        const char* oracle;
        QVariant expected;
    } cases[] = {
        // NVL and DECODE over a varchar column and a text, a number and a NULL.
        {"SELECT NVL(V, 'nenhum') FROM KORVA.T WHERE N = 2", "nenhum"},
        {"SELECT NVL(MAX(N), 0) + 1 FROM KORVA.T WHERE V = 'x'", qint64(1)},
        {"SELECT DECODE(V, NULL, 'sem', 'a', 'com a', 'outro') FROM KORVA.T WHERE N = 2", "sem"},
        {"SELECT DECODE(N, 1, V, 'nada') FROM KORVA.T WHERE N = 1", "a"},
        // '' is NULL; REPLACE with '' removes; || skips a NULL, and NULLs alone stay NULL.
        {"SELECT COUNT(*) FROM KORVA.T WHERE V = ''", qint64(0)},
        {"SELECT CASE WHEN '' IS NULL THEN 'nulo' END FROM DUAL", "nulo"},
        {"SELECT REPLACE('1.234.567', '.', '') FROM DUAL", "1234567"},
        // A number joins as Oracle writes it: no trailing zeros, no zero before the decimal character.
        {"SELECT 'x' || V || '-' || N || ';' || N / 4 FROM KORVA.T WHERE N = 2", "x-2;,5"},
        {"SELECT COUNT(*) FROM KORVA.T WHERE V || NULL IS NULL", qint64(1)},
        {"SELECT COUNT(*) FROM KORVA.T WHERE NULL || V || NULL = 'a'", qint64(1)},
        // A number read as text is Oracle's text of it.
        {"SELECT LPAD(N, 5, '0') || '|' || SUBSTR(N / 4, 1, 2) || '|' || LENGTH(N) FROM KORVA.T WHERE N = 2", "00002|,5|1"},
        // 5 / 2 is 2,5; text compares by its characters' codes, as Oracle's binary order.
        {"SELECT 5 / 2 FROM DUAL", 2.5},
        {"SELECT COUNT(*) / 2 FROM KORVA.T", 1.5},
        {"SELECT CASE WHEN 'a' > 'B' AND 'Z' < 'a' THEN 'binária' END FROM DUAL", "binária"},
        // ROWNUM limits the query it stands in.
        {"SELECT N FROM (SELECT N FROM KORVA.T ORDER BY NVL(D, -1) DESC, N) WHERE ROWNUM = 1", qint64(2)},
        {"SELECT COUNT(*) FROM (SELECT N FROM KORVA.T WHERE ROWNUM <= 2)", qint64(2)},
        // Dates count in days: one minus another is a number of days, a date plus a number a date.
        {"SELECT COUNT(*) FROM KORVA.T WHERE D - TRUNC(SYSDATE) > -100000", qint64(1)},
        {"SELECT D - TO_DATE('25/02/2027', 'DD/MM/YYYY') FROM KORVA.T WHERE N = 2", qint64(4)},
        {"SELECT TRUNC(D + 1.5) - TRUNC(D) FROM KORVA.T WHERE N = 2", qint64(1)},
        {"SELECT GREATEST(TRUNC(D) - TRUNC(D - 3), 0) FROM KORVA.T WHERE N = 2", qint64(3)},
        {"SELECT TO_CHAR(ADD_MONTHS(D, 1), 'DD/MM/YYYY') FROM KORVA.T WHERE N = 2", "01/04/2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oracle);
        try {
            EXPECT_EQ(one(c.oracle), c.expected);
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << e.text().toStdString() << "\n" << dialect.map(c.oracle).sql.toStdString();
        }
    }
    // A number and a date bound as text are read as the statement uses them; names come back upper case.
    const db::MappedSql m = dialect.map("SELECT N total, V AS \"Nome\" FROM KORVA.T WHERE N = :N AND :D IS NOT NULL");
    const db::ResultSet r = s->select(m.sql, {QString("2"), QString("2027-03-01")});
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.columns[0].name, "TOTAL");
    EXPECT_EQ(r.columns[1].name, "Nome");
}

}  // namespace
