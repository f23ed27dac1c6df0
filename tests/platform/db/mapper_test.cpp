// Oracle text in, rows out: the SQL the windows hold runs unchanged on the embedded engine.
#include <gtest/gtest.h>

#include "platform/db/routine_registry.h"
#include "platform/db/sql_mapper.h"
#include "tests/support/temp_database.h"

namespace {

// Runs Oracle statements on an embedded database and compares the first cell, the stored row or
// the error number with Oracle's. SetUp gives a test its own database with one scratch table of
// two rows and a sequence, so changes made by one test do not reach the next. Tables of Case go
// through first(), which reduces a result to one QVariant, and the type held in the expectation
// picks the comparison. The nesting limit is checked on db::SqlMapper directly, and the parameter
// parser needs no database. Routines go into a registry reached through instance(), outside the
// fixture's database.
struct Case {
    const char* oracle;
    // The type matters as well as the value: a double selects the floating-point comparison in the
    // loops below, while integers and text go through QVariant equality.
    QVariant expected;  // first column of the first row; invalid = no row
};

// Later expectations rest on the two rows: key 100 has an amount with a third decimal, a time of
// day and a null OBS; key 101 has a whole amount, the last day of January at midnight and 'x'.
class MapperCases : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        auto& c = db_->host();
        c.execute("DROP TABLE IF EXISTS KORVA_PEC.ACERTO");  // a scratch table of its own here
        // The scale of VALOR is under test too: 2.675 written to NUMBER(15,2) has to be kept as
        // 2.68.
        c.execute("CREATE TABLE KORVA_PEC.ACERTO (SEQUENCIAL NUMBER PRIMARY KEY, VALOR NUMBER(15,2), DATA DATE, "
                  "OBS VARCHAR2(100))");
        // The two inserts below take 100 and 101, so the first NEXTVAL a test asks for gives 102.
        c.execute("CREATE SEQUENCE KORVA_PEC.SEQ_ACERTO START WITH 100 INCREMENT BY 1");
        // The names are in lower case here and in mixed case in the next insert; both must reach
        // the table and sequence created in upper case.
        c.execute("INSERT INTO korva_pec.acerto (sequencial, valor, data, obs) VALUES "
                  "(korva_pec.seq_acerto.nextval, 2.675, TO_DATE('15/03/2026 10:30', 'DD/MM/YYYY HH24:MI'), NULL)");
        // The last day of January makes the month rules visible: one month later is clipped to 28
        // February, while 30 days later is 2 March.
        c.execute("INSERT INTO KORVA_PEC.Acerto (sequencial, valor, data, obs) VALUES "
                  "(KORVA_PEC.SEQ_ACERTO.NEXTVAL, 10, TO_DATE('31/01/2026', 'DD/MM/YYYY'), 'x')");
    }
    // Returns an invalid QVariant for an empty result, since rows[0] needs at least one row.
    // Database errors are not caught here; they pass to the caller as exceptions.
    QVariant first(const QString& sql) {
        db::ResultSet rs = db_->host().select(sql);
        if (rs.rows.isEmpty()) return QVariant();
        return rs.rows[0][0];
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(MapperCases, OracleTextRunsWithOraclesResults) {
    // The cases share one database and run in order: CURRVAL expects 102 because the NEXTVAL case
    // just before it drew that number. The SYSDATE case needs a clock more than one day past the
    // date of row 101; that row then comes first because its key is the highest. DECODE reads two
    // rows, and its ORDER BY makes the null OBS of row 100 the one compared.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM DUAL", qint64(1)},
        {"select 1 from korva.dual", qint64(1)},
        {"SELECT MIN(SEQUENCIAL) FROM KORVA_PEC.ACERTO", qint64(100)},
        {"SELECT max(a.sequencial) FROM korva_pec.acerto a", qint64(101)},
        {"SELECT ROUND(VALOR, 2) FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100", 2.68},
        {"SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100",
         QString("15/03/2026 10:30")},
        {"SELECT TO_CHAR(TRUNC(DATA), 'DD/MM/YYYY HH24:MI') FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100",
         QString("15/03/2026 00:00")},
        {"SELECT TO_CHAR(DATA + 30, 'DD/MM/YYYY') FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101",
         QString("02/03/2026")},
        {"SELECT TO_CHAR(ADD_MONTHS(DATA, 1), 'DD/MM/YYYY') FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101",
         QString("28/02/2026")},
        {"SELECT NVL(OBS, 'vazio') FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100", QString("vazio")},
        {"SELECT 'a' || OBS || 'b' FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100", QString("ab")},
        {"SELECT DECODE(OBS, NULL, 'nulo', 'x', 'xis', 'outro') FROM KORVA_PEC.ACERTO ORDER BY SEQUENCIAL",
         QString("nulo")},
        {"SELECT KORVA.SO_NUMERO('12.345.678/0001-95') FROM DUAL", QString("12345678000195")},
        {"SELECT KORVA.FORMATA_CPF('12345678909') FROM DUAL", QString("123.456.789-09")},
        {"SELECT KORVA.FORMATA_CPF(1234567890) FROM DUAL", QString("012.345.678-90")},  // a number lost its zero
        {"SELECT KORVA.FORMATA_CPF('123.456.789-09') FROM DUAL", QString("123.456.789-09")},
        {"SELECT KORVA.FORMATA_CPF('12345678000195') FROM DUAL", QString("12345678000195")},
        {"SELECT korva.pkg_korva.get_empresa FROM dual", qint64(1)},
        {"SELECT KORVA.PKG_KORVA.GET_EMPRESA() FROM DUAL", qint64(1)},
        {"select korva_nfe.descricao_situacao('A') from dual", QString("Autorizada")},
        {"SELECT USER FROM DUAL", QString("FATURISTA")},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE OBS LIKE 'X'", qint64(0)},  // LIKE is case-sensitive
        {"SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE DATA < SYSDATE - 1 ORDER BY SEQUENCIAL DESC", qint64(101)},
        {"SELECT KORVA_PEC.SEQ_ACERTO.NEXTVAL FROM DUAL", qint64(102)},
        {"SELECT KORVA_PEC.SEQ_ACERTO.CURRVAL FROM DUAL", qint64(102)},
        {"SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO MINUS SELECT 101 FROM DUAL", qint64(100)},
        {"select nvl(korva.pkg_korva.get_NO_DELETE,0) from dual", qint64(0)},
    };
    for (const Case& c : cases) {
        // Adds the statement to any failure reported in this pass, since the assertions below show
        // only values.
        SCOPED_TRACE(c.oracle);
        QVariant got;
        try {
            got = first(c.oracle);
        } catch (const std::exception& e) {
            // A statement that throws is recorded and skipped, so the remaining cases still run;
            // got holds no result to compare at this point.
            ADD_FAILURE() << e.what();
            continue;
        }
        // Only the ROUND case of this table expects a double. The comparison allows a few units in
        // the last place and converts the result first, so it does not check the column's type.
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(got, c.expected) << got.toString().toStdString();
    }
}

TEST_F(MapperCases, DeleteWithoutFromAndUnquotedNamesComeBackUpperCase) {
    // The statement has no FROM and binds an integer by name. It removes key 101, which leaves the
    // single row asserted below.
    db_->host().execute("delete korva_pec.acerto where sequencial = :s", {{"s", 101}});
    db::ResultSet rs = db_->host().select("select sequencial, valor \"Valor Total\" from korva_pec.acerto");
    ASSERT_EQ(rs.rows.size(), 1);
    // An unquoted name comes back in upper case although the query wrote it in lower case; the
    // quoted alias keeps its capitals and its blank.
    EXPECT_EQ(rs.columns[0].name, "SEQUENCIAL");
    EXPECT_EQ(rs.columns[1].name, "Valor Total");
    // A NUMBER column is reported as Float even though the key holds whole numbers.
    EXPECT_EQ(rs.columns[0].type, db::FieldType::Float);
}

TEST_F(MapperCases, MissingSequenceAndUnknownRoutineRaiseOracleErrors) {
    try {
        first("SELECT KORVA.SEQ_NAO_EXISTE.NEXTVAL FROM DUAL");
        // FAIL() returns from the test body, so the routine check below runs only after the
        // sequence check has thrown.
        FAIL();
    } catch (const db::DatabaseError& e) {
        // code() is the bare number, without prefix or leading zero: ORA-02289, sequence does not
        // exist.
        EXPECT_EQ(e.code(), 2289);
    }
    try {
        db_->host().execute("BEGIN KORVA.PKG_NADA.FAZ; END;");
        FAIL();
    } catch (const db::DatabaseError& e) {
        // ORA-06550 is the error Oracle gives for a block that does not compile, which is how a
        // call to an unknown routine ends.
        EXPECT_EQ(e.code(), 6550);
    }
}

// The mapper takes nesting up to its limit and refuses deeper text with the limit named, however deep the
// text goes (a runaway or hostile text must not take the process down); the engine runs what it takes.
TEST_F(MapperCases, NestingPastTheLimitIsRefusedByName) {
    // Wraps inner in depth copies of open and close: "(", "1", ")" and 2 give SELECT ((1)) FROM
    // DUAL.
    auto nested = [](const QString& open, const QString& inner, const QString& close, int depth) {
        return "SELECT " + open.repeated(depth) + inner + close.repeated(depth) + " FROM DUAL";
    };
    EXPECT_EQ(first(nested("NVL(", "1", ", 0)", 10)).toLongLong(), 1);
    // The mapper works on text alone, so the limit can be tested without asking the engine to
    // parse such statements.
    const db::SqlMapper mapper;
    // 200 is the deepest nesting accepted, and the list below starts at 201. Parentheses and CASE
    // are each taken to the limit, as both count as levels.
    EXPECT_NO_THROW(mapper.map(nested("(", "1", ")", 200)));
    EXPECT_NO_THROW(mapper.map(nested("CASE WHEN 1 = 1 THEN ", "1", " END", 200)));
    // The first entry is one level past the limit; the others are far deeper, so a mapper that
    // recursed before checking the depth could exhaust the stack.
    const QString refused[] = {
        nested("(", "1", ")", 201),
        nested("(", "1", ")", 10000),
        nested("NVL(", "1", ", 0)", 100000),
        nested("CASE WHEN 1 = 1 THEN ", "1", " END", 10000),
        // A stray END closes no parenthesis, so it cannot hide the depth.
        nested("(END ", "1", ")", 10000),
        nested("NVL(END, ", "1", ")", 50000),
    };
    for (const QString& sql : refused) {
        try {
            mapper.map(sql);
            // Reports the length instead of the text: the NVL entry alone has 7 + 800000 + 1 + 10
            // = 800018 characters.
            ADD_FAILURE() << "accepted " << sql.size() << " characters";
        } catch (const db::DatabaseError& e) {
            // The message has to name the limit, so a change of the limit must be made here as
            // well as in the depths 200 and 201 above.
            EXPECT_TRUE(e.text().contains("deeper than 200 levels")) << e.text().toStdString();
        }
    }
    // The refusal must also reach a caller of the connection as a DatabaseError; only the type is
    // checked here.
    EXPECT_THROW(first(nested("(", "1", ")", 10000)), db::DatabaseError);
    // A long run of signs nests nothing: mapped without exhausting the stack, and the engine runs it.
    EXPECT_NO_THROW(mapper.map("SELECT " + QString("- ").repeated(200000) + "1 FROM DUAL"));
    // Four minus signs cancel out, so the value stays 3. The blank after each sign matters,
    // because two adjacent ones would start a comment.
    EXPECT_EQ(first("SELECT " + QString("- ").repeated(4) + "3 FROM DUAL").toLongLong(), 3);
}

TEST(ParameterParser, SkipsCommentsAndLiteralsAndReadsDoubleColonAsColon) {
    // The colons inside the quoted texts, the block comment and the line comment give no names.
    // The line comment ends at the newline, so :A after it counts.
    const QStringList names = db::parseParameterNames(
        "SELECT ':nao', x /* :comentario */ FROM t -- :linha\n WHERE a = :A AND b = :b_1 AND c = :a "
        "AND d = :SEQUENCIAL_NOTA_ENTRADA# AND '10::30' = e AND f = :1");
    // Names come in order of first appearance and keep their first spelling: :a adds nothing after
    // :A. A trailing # belongs to the name, and a name may be a plain number.
    EXPECT_EQ(names, (QStringList{"A", "b_1", "SEQUENCIAL_NOTA_ENTRADA#", "1"}));
}

}  // namespace

namespace {

TEST_F(MapperCases, RownumLimitsAndTableFunctionsInFrom) {
    // The table has two rows, both with VALOR above 0, so only the ROWNUM condition can reduce
    // these results to one. It stands alone here, last in the next query and first inside a
    // subquery in the third.
    EXPECT_EQ(db_->host().select("SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE ROWNUM = 1").rows.size(), 1);
    EXPECT_EQ(db_->host().select("SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE VALOR > 0 AND ROWNUM <= 1").rows.size(),
              1);
    EXPECT_EQ(db_->host()
                  .select("SELECT * FROM (SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE ROWNUM < 2 AND VALOR > 0) X")
                  .rows.size(),
              1);

    db::Routine r;
    r.name = "KORVA_TESTE.PKG_T.LINHAS";
    r.kind = db::Routine::Kind::TableFunction;
    r.maxArgs = 2;
    // Gives rows 1 to the first argument, with DOBRO as the row number times the second: (3, 2)
    // yields (1, 2), (2, 4), (3, 6). A first argument below 1 yields the columns with no rows.
    r.tableFn = [](db::RoutineCall& call) {
        db::ResultSet rs;
        rs.columns = {{"N", "NUMBER", db::FieldType::Float}, {"DOBRO", "NUMBER", db::FieldType::Float}};
        for (int i = 1; i <= call.number(0); ++i) rs.rows.push_back({i, i * call.number(1)});
        return rs;
    };
    // The routine has to be in the registry before the selects below name it in FROM.
    db::RoutineRegistry::instance().add(r);
    db::Params p;
    p.add("QTD", 3);
    // N > 1 leaves the rows with 4 and 6, hence 10. The routine's name is in lower case here and
    // in upper case in the registry.
    db::ResultSet rs = db_->host().select(
        "SELECT SUM(T.DOBRO) FROM TABLE(korva_teste.pkg_t.linhas(:QTD, 2)) T WHERE T.N > 1", &p);
    EXPECT_EQ(rs.rows[0][0].toDouble(), 10.0);
    // The same call without TABLE() and with a bind inside an expression: 3 + 1 gives four rows.
    rs = db_->host().select("SELECT COUNT(*) FROM KORVA_TESTE.PKG_T.LINHAS(:QTD + 1, 1)", &p);
    EXPECT_EQ(rs.rows[0][0].toInt(), 4);
}

}  // namespace

namespace {

// Amounts, dates and empty text as Oracle has them: each category a few cases that the engine's own
// arithmetic, comparisons and conversions get wrong.
TEST_F(MapperCases, NumbersDatesAndEmptyTextBehaveAsOracles) {
    auto& c = db_->host();
    // These rows take keys 102 to 104 and leave DATA null, so the date comparisons below do not
    // match them; OBS = 'soma' selects them for the sums.
    for (const char* v : {"0.10", "0.20", "0.30"})
        c.execute(QString("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, VALOR, OBS) VALUES "
                          "(KORVA_PEC.SEQ_ACERTO.NEXTVAL, %1, 'soma')")
                      .arg(v));
    // Many expectations differ from plain binary arithmetic. Two pairs add up to 0.3, namely 0.1 +
    // 0.2 and 0.2 + 0.1. The UNION has three values because 0.3 * 3 must equal 0.9; in binary it
    // is 0.8999999999999999 and would make a fourth. 767.51 * 1.5 is the tie 1151.265, which
    // rounds to 1151.27.
    const Case cases[] = {
        // division of integer-valued literals and columns never truncates
        {"SELECT 7 / 2 FROM DUAL", 3.5},
        {"SELECT 6 / 3 FROM DUAL", qint64(2)},
        {"SELECT VALOR / 4 FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101", 2.5},
        {"SELECT ROUND(455 / 15, 2) FROM DUAL", 30.33},
        {"SELECT TO_CHAR(455 / 15 * 15) FROM DUAL", QString("455")},
        // sums, differences and comparisons of amounts are decimal
        {"SELECT CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' ELSE 'diferente' END FROM DUAL", QString("igual")},
        {"SELECT 1.1 * 3 FROM DUAL", 3.3},
        {"SELECT TO_CHAR(1 - 0.9) FROM DUAL", QString(",1")},
        {"SELECT SUM(VALOR) FROM KORVA_PEC.ACERTO WHERE OBS = 'soma' AND VALOR < 0.3", 0.3},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE OBS = 'soma' HAVING SUM(VALOR) = 0.6", qint64(3)},
        {"SELECT AVG(VALOR) FROM KORVA_PEC.ACERTO WHERE OBS = 'soma'", 0.2},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO A, KORVA_PEC.ACERTO B WHERE A.OBS = 'soma' AND B.OBS = 'soma' "
         "AND A.VALOR + B.VALOR = 0.3",
         qint64(2)},
        {"SELECT COUNT(*) FROM (SELECT VALOR * 3 V FROM KORVA_PEC.ACERTO WHERE OBS = 'soma' "
         "UNION SELECT 0.9 FROM DUAL)",
         qint64(3)},
        {"SELECT MAX(S) FROM (SELECT SUM(VALOR) OVER (ORDER BY SEQUENCIAL) S FROM KORVA_PEC.ACERTO "
         "WHERE OBS = 'soma')",
         0.6},
        // a NUMBER(15,2) column keeps its value rounded to two decimals, half away from zero
        {"SELECT VALOR FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100", 2.68},
        {"SELECT CAST(2.675 AS NUMBER(38,2)) FROM DUAL", 2.68},
        {"SELECT CAST('1,5' AS NUMBER) * 2 FROM DUAL", qint64(3)},
        // ROUND and TRUNC see a computed decimal tie as a tie
        {"SELECT ROUND(767.51 * 1.5, 2) FROM DUAL", 1151.27},
        {"SELECT TRUNC(0.29 * 100) FROM DUAL", 29.0},
        {"SELECT ROUND(-2.5) FROM DUAL", -3.0},
        // dates turn into text through the session's format; text compared with a date is a date
        {"SELECT TO_CHAR(DATA) FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101", QString("31/01/2026")},
        {"SELECT 'Data: ' || DATA FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101", QString("Data: 31/01/2026")},
        {"SELECT TO_CHAR(A.DATA + 1) FROM KORVA_PEC.ACERTO A WHERE A.SEQUENCIAL = 101", QString("01/02/2026")},
        {"SELECT TO_CHAR(TRUNC(DATA)) || '!' FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 100",
         QString("15/03/2026!")},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DATA = '31/01/2026'", qint64(1)},
        {"SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE DATA > '01/02/2026'", qint64(100)},
        {"SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE DATA BETWEEN '01/01/2026' AND '28/02/2026'", qint64(101)},
        {"SELECT DATA - TO_DATE('30/01/2026 12:00', 'DD/MM/YYYY HH24:MI') FROM KORVA_PEC.ACERTO "
         "WHERE SEQUENCIAL = 101",
         0.5},
        // '' is NULL in literals and function results; a blank stays text
        {"SELECT CASE WHEN '' IS NULL THEN 1 ELSE 0 END FROM DUAL", qint64(1)},
        {"SELECT COUNT(*) FROM DUAL WHERE '' = ''", qint64(0)},
        {"SELECT NVL('', 'x') FROM DUAL", QString("x")},
        {"SELECT NVL(SUBSTR('abc', 5), 'vazio') || NVL(REPLACE('a', 'a'), '-') || NVL(TRIM('  '), '+') FROM DUAL",
         QString("vazio-+")},
        {"SELECT NVL(LENGTH(''), -1) FROM DUAL", qint64(-1)},
        {"SELECT LENGTH(' ') FROM DUAL", qint64(1)},
        // implicit conversions read the session's decimal comma
        {"SELECT '1,5' + 1 FROM DUAL", 2.5},
        {"SELECT TO_NUMBER('1.234,56') FROM DUAL", 1234.56},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE VALOR = '2,68'", qint64(1)},
        // ANSI date and timestamp literals
        {"SELECT TO_CHAR(DATE '2024-01-31') FROM DUAL", QString("31/01/2024")},
        {"SELECT TO_CHAR(DATE '2024-01-31' + 1) FROM DUAL", QString("01/02/2024")},
        {"SELECT TO_CHAR(TIMESTAMP '2024-01-31 10:30:00', 'DD/MM/YYYY HH24:MI') FROM DUAL",
         QString("31/01/2024 10:30")},
        {"SELECT SEQUENCIAL FROM KORVA_PEC.ACERTO WHERE DATA >= DATE '2026-03-01'", qint64(100)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.oracle);
        QVariant got;
        try {
            got = first(k.oracle);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        if (k.expected.typeId() == QMetaType::Double) {
            EXPECT_EQ(got.typeId(), QMetaType::Double);
            // Exact equality, unlike the first table: a tolerance of a few last places would
            // accept 0.30000000000000004 for 0.3.
            EXPECT_EQ(got.toDouble(), k.expected.toDouble()) << got.toString().toStdString();
        } else {
            EXPECT_EQ(got, k.expected) << got.toString().toStdString();
        }
    }

    struct Failure {
        const char* oracle;
        int code;
    };
    // '1,2,3' fails because it has two decimal commas. Division by zero must raise an error, where
    // SQLite by itself gives NULL, and month 13 shows that the text was read as a date.
    const Failure failures[] = {
        {"SELECT 'abc' + 1 FROM DUAL", 1722},
        {"SELECT TO_NUMBER('1,2,3') FROM DUAL", 1722},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE VALOR = 'x'", 1722},
        {"SELECT 1 / 0 FROM DUAL", 1476},
        {"SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DATA = '31/13/2026'", 1843},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.oracle);
        try {
            first(f.oracle);
            // Reached only when the statement ran without an error; the loop then goes on to the
            // next case.
            ADD_FAILURE() << "no error";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.code(), f.code) << e.text().toStdString();
        }
    }
}

// Bound values take the same conversions as literals, and what is written is what a NUMBER(p,s),
// NUMBER or text column keeps.
TEST_F(MapperCases, BoundAndWrittenValuesAsOracleKeepsThem) {
    auto& c = db_->host();
    const QDate march5(2024, 3, 5);
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would store
    // 1.00 instead of 1.01.
    c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR = :V, OBS = :D WHERE SEQUENCIAL = 101",
              {{"V", 1.005}, {"D", march5}});
    db::ResultSet rs = c.select("SELECT VALOR, OBS FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101");
    EXPECT_EQ(rs.rows[0][0].toDouble(), 1.01) << "a decimal tie rounds away from zero when stored";
    EXPECT_EQ(rs.rows[0][1].toString(), "05/03/2024") << "a date written into text takes the session's format";

    EXPECT_EQ(c.scalar("SELECT TO_CHAR(:D) || ' / ' || :D FROM DUAL", {{"D", march5}}).toString(),
              "05/03/2024 / 05/03/2024");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DATA = :T", {{"T", "31/01/2026"}}).toInt(), 1);
    // Compared as text, '31/01/2026' sorts after '01/02/2026' and the count would be 0; 1 shows
    // that both sides were compared as dates.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DATA < :T", {{"T", "01/02/2026"}}).toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE DATA > :T", {{"T", "01/02/2026"}}).toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE VALOR = :V", {{"V", "1,01"}}).toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE VALOR = :V", {{"V", 0.505 * 2}}).toInt(), 1);

    // Builds on the 1.01 stored above: times 1.5 it is 1.515, a tie that is stored as 1.52. The
    // column in SET is qualified by the table's alias.
    c.execute("UPDATE KORVA_PEC.ACERTO A SET A.VALOR = A.VALOR * 1.5 WHERE A.SEQUENCIAL = 101");
    EXPECT_EQ(c.scalar("SELECT VALOR FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 101").toDouble(), 1.52)
        << "1.515 stored with two decimals";

    // '' from a literal, a bind and an update result is NULL; a blank stays text
    c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, VALOR, OBS) VALUES (900, '3,456', '')");
    c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, OBS) VALUES (901, :O)", {{"O", QString("")}});
    c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, OBS) VALUES (902, ' ')");
    // Row 902 holds one blank, so the text from position 2 on is empty and has to be stored as
    // NULL.
    c.execute("UPDATE KORVA_PEC.ACERTO SET OBS = SUBSTR(OBS, 2) WHERE SEQUENCIAL = 902");
    // Counts keys 900, 901 and 902. It has to run before the inserts below, which leave OBS null
    // under higher keys.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL >= 900 AND OBS IS NULL").toInt(), 3);
    EXPECT_EQ(c.scalar("SELECT VALOR FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 900").toDouble(), 3.46)
        << "text written to a number column is read with the decimal comma and rounded to the scale";
    // The date is bound in year-first order, not in the session's format, and 2,345 is a tie at
    // two decimals.
    c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, VALOR, DATA) VALUES (904, :V, :D)",
              {{"V", "2,345"}, {"D", "2024-03-05"}});
    rs = c.select("SELECT VALOR, TO_CHAR(DATA) FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL = 904");
    EXPECT_EQ(rs.rows[0][0].toDouble(), 2.35);
    EXPECT_EQ(rs.rows[0][1].toString(), "05/03/2024") << "bound text in a date column becomes the date";

    // an INSERT ... SELECT stores through the same rules; a key column keeps exact integers
    c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, VALOR, DATA) SELECT :K, 10 / 3, '01/02/2026' FROM DUAL",
              {{"K", qint64(9007199254740991)}});
    // 10 / 3 is stored as 3.33, which is why an exact comparison finds the row. The key is 2^53 -
    // 1, which a double still holds exactly.
    rs = c.select("SELECT SEQUENCIAL, VALOR, TO_CHAR(DATA) FROM KORVA_PEC.ACERTO WHERE VALOR = 3.33");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toLongLong(), 9007199254740991LL);
    EXPECT_EQ(rs.rows[0][2].toString(), "01/02/2026");

    try {
        // SQLite's own column typing would keep 'dez' as text, so the error has to come from the
        // conversion before the value is stored.
        c.execute("INSERT INTO KORVA_PEC.ACERTO (SEQUENCIAL, VALOR) VALUES (903, 'dez')");
        ADD_FAILURE() << "bad text stored as a number";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.code(), 1722);
    }
}

}  // namespace

namespace {

// A routine gets an amount as the decimal the SQL has: from a select list, and from a block's bind.
TEST_F(MapperCases, RoutinesReceiveTheDecimalTheSqlComputed) {
    // Static because the lambda captures nothing and stays in the registry after the test returns;
    // a captured local would be gone by then.
    static QVector<QVariant> received;
    // The static list keeps its values if the test runs again in the same process.
    received.clear();
    db::Routine fn;
    fn.name = "KORVA_TESTE.PKG_VALOR.ECO";
    fn.kind = db::Routine::Kind::Function;
    fn.minArgs = fn.maxArgs = 1;
    fn.fn = [](db::RoutineCall& call) {
        received << call.arg(0);
        // With 0.3 the binary product is 0.8999999999999999, and the select below still expects
        // 0.9.
        return QVariant(call.number(0) * 3);  // a binary product, handed back as its decimal
    };
    // The copy shares the lambda, so both routines append to received.
    db::Routine proc = fn;
    proc.name = "KORVA_TESTE.PKG_VALOR.GUARDA";
    proc.kind = db::Routine::Kind::Procedure;
    db::RoutineRegistry::instance().add(fn);
    db::RoutineRegistry::instance().add(proc);
    auto& c = db_->host();
    // SetUp opened the connection before ECO was added, so its functions are registered again for
    // the select to find it.
    c.registerFunctions();

    EXPECT_EQ(c.scalar("SELECT KORVA_TESTE.PKG_VALOR.ECO(0.1 + 0.2) FROM DUAL").toDouble(), 0.9);
    // This sum is made in C++ and is bound as 0.30000000000000004; the routine must still see 0.3.
    c.execute("BEGIN KORVA_TESTE.PKG_VALOR.GUARDA(:V); END;", {{"V", 0.1 + 0.2}});
    // Fatal, because the next lines index both entries: first the select's argument, then the
    // block's.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].toDouble(), 0.3);
    EXPECT_EQ(received[1].toDouble(), 0.3);
}

}  // namespace
