// Oracle text in, rows out: the SQL the windows hold runs unchanged on the embedded engine.
#include <gtest/gtest.h>

#include "platform/db/routine_registry.h"
#include "platform/db/sql_mapper.h"
#include "tests/support/temp_database.h"

namespace {

struct Case {
    const char* oracle;
    QVariant expected;  // first column of the first row; invalid = no row
};

class MapperCases : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        auto& c = db_->host();
        // A table of the test's own shape in place of the schema's settlements.
        c.execute("DROP TABLE IF EXISTS KORVA_PEC.ACERTO");
        c.execute("CREATE TABLE KORVA_PEC.ACERTO (SEQUENCIAL NUMBER PRIMARY KEY, VALOR NUMBER(15,2), DATA DATE, "
                  "OBS VARCHAR2(100))");
        c.execute("CREATE SEQUENCE KORVA_PEC.SEQ_ACERTO START WITH 100 INCREMENT BY 1");
        c.execute("INSERT INTO korva_pec.acerto (sequencial, valor, data, obs) VALUES "
                  "(korva_pec.seq_acerto.nextval, 2.675, TO_DATE('15/03/2026 10:30', 'DD/MM/YYYY HH24:MI'), NULL)");
        c.execute("INSERT INTO KORVA_PEC.Acerto (sequencial, valor, data, obs) VALUES "
                  "(KORVA_PEC.SEQ_ACERTO.NEXTVAL, 10, TO_DATE('31/01/2026', 'DD/MM/YYYY'), 'x')");
    }
    QVariant first(const QString& sql) {
        db::ResultSet rs = db_->host().select(sql);
        if (rs.rows.isEmpty()) return QVariant();
        return rs.rows[0][0];
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(MapperCases, OracleTextRunsWithOraclesResults) {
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
        SCOPED_TRACE(c.oracle);
        QVariant got;
        try {
            got = first(c.oracle);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble());
        else
            EXPECT_EQ(got, c.expected) << got.toString().toStdString();
    }
}

TEST_F(MapperCases, DeleteWithoutFromAndUnquotedNamesComeBackUpperCase) {
    db_->host().execute("delete korva_pec.acerto where sequencial = :s", {{"s", 101}});
    db::ResultSet rs = db_->host().select("select sequencial, valor \"Valor Total\" from korva_pec.acerto");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.columns[0].name, "SEQUENCIAL");
    EXPECT_EQ(rs.columns[1].name, "Valor Total");
    EXPECT_EQ(rs.columns[0].type, db::FieldType::Float);
}

TEST_F(MapperCases, MissingSequenceAndUnknownRoutineRaiseOracleErrors) {
    try {
        first("SELECT KORVA.SEQ_NAO_EXISTE.NEXTVAL FROM DUAL");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.code(), 2289);
    }
    try {
        db_->host().execute("BEGIN KORVA.PKG_NADA.FAZ; END;");
        FAIL();
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.code(), 6550);
    }
}

TEST(ParameterParser, SkipsCommentsAndLiteralsAndReadsDoubleColonAsColon) {
    const QStringList names = db::parseParameterNames(
        "SELECT ':nao', x /* :comentario */ FROM t -- :linha\n WHERE a = :A AND b = :b_1 AND c = :a "
        "AND d = :SEQUENCIAL_NOTA_ENTRADA# AND '10::30' = e AND f = :1");
    EXPECT_EQ(names, (QStringList{"A", "b_1", "SEQUENCIAL_NOTA_ENTRADA#", "1"}));
}

}  // namespace

namespace {

TEST_F(MapperCases, RownumLimitsAndTableFunctionsInFrom) {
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
    r.tableFn = [](db::RoutineCall& call) {
        db::ResultSet rs;
        rs.columns = {{"N", "NUMBER", db::FieldType::Float}, {"DOBRO", "NUMBER", db::FieldType::Float}};
        for (int i = 1; i <= call.number(0); ++i) rs.rows.push_back({i, i * call.number(1)});
        return rs;
    };
    db::RoutineRegistry::instance().add(r);
    db::Params p;
    p.add("QTD", 3);
    db::ResultSet rs = db_->host().select(
        "SELECT SUM(T.DOBRO) FROM TABLE(korva_teste.pkg_t.linhas(:QTD, 2)) T WHERE T.N > 1", &p);
    EXPECT_EQ(rs.rows[0][0].toDouble(), 10.0);
    rs = db_->host().select("SELECT COUNT(*) FROM KORVA_TESTE.PKG_T.LINHAS(:QTD + 1, 1)", &p);
    EXPECT_EQ(rs.rows[0][0].toInt(), 4);
}

}  // namespace
