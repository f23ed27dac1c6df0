// The settlement's note routines over settlement 9801: its own note 9801 (number 555, 1,000.00) and a second
// linked note 9802 (500.00), Funrural 15.01 at 1.5 %.
#include <gtest/gtest.h>

#include <memory>

#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "tests/support/temp_database.h"

namespace {

class RotinasNotasAcerto : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec("UPDATE KORVA_PEC.PARAMETROS SET TIPO_IMPOSTO_FUNRURAL = NULL WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) "
             "VALUES (9801, 9801, 'JOSE', 'F', '123.456.789-09')");
        exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (9801, 9801)");
        for (const auto& [n, v] : {std::pair{9801, 1000}, std::pair{9802, 500}})
            exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, SERIE, "
                 "DATA_EMISSAO, VALOR_TOTAL, CODIGO_FORNECEDOR) VALUES (:N, 1, :NU, 'NFE', '1', :D, :V, 9801)",
                 {{"N", n}, {"NU", n - 9246}, {"D", db::toJulian(QDate(2026, 12, 10))}, {"V", v}});
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, VALOR_FUNRURAL, ALIQUOTA_FUNRURAL) "
             "VALUES (9801, 1, 9801, 15.01, 1.5)");
        exec("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = 9801");
        for (const auto& [l, v] : {std::pair{9801, 1000}, std::pair{9802, 500}})
            exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA, VALOR) "
                 "VALUES (:L, 9801, :L, 'J', :V)",
                 {{"L", l}, {"V", v}});
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }
    void gera(const QVariant& link) {
        exec("BEGIN KORVA_PEC.PKG_ACERTO.GERA_ACERTO_NOTA_FISCAL(:A, :L); END;", {{"A", 9801}, {"L", link}});
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(RotinasNotasAcerto, TheNotesNfeRecordIsWrittenAtPostingAndFollowsTheNoteWhileInTyping) {
    gera(9802);
    const QVariant id = scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9802");
    ASSERT_FALSE(id.isNull());
    const db::ResultSet rs = db_->host().select(
        "SELECT SITUACAO, NUMERO_DOCUMENTO, VALOR_TOTAL, CNPJ_CPF_DEST, SEQUENCIAL_NOTA, TIPO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
        "WHERE ID_NOTA_FISCAL = :I",
        {{"I", id}});
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), "D");
    EXPECT_EQ(rs.rows[0][1].toInt(), 556);
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 500);
    EXPECT_EQ(rs.rows[0][3].toString(), "12345678909");
    EXPECT_EQ(rs.rows[0][4].toInt(), 9802);
    EXPECT_EQ(rs.rows[0][5].toInt(), 0);
    // Posted again: the same record, refreshed; once sent it is left alone.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 600 WHERE SEQUENCIAL_NOTA_ENTRADA = 9802");
    gera(9802);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = 9802").toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", id}}).toDouble(), 600);
    exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :I", {{"I", id}});
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 700 WHERE SEQUENCIAL_NOTA_ENTRADA = 9802");
    gera(9802);
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", id}}).toDouble(), 600);
    // Without a link the settlement's own note is meant.
    gera(QVariant());
    EXPECT_FALSE(scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9801").isNull());
}

TEST_F(RotinasNotasAcerto, FunruralSpreadOverTheNotesAddsUpToTheSettlements) {
    for (int vez = 0; vez < 2; ++vez)  // run twice: each note keeps one Funrural row
        exec("BEGIN KORVA_PEC.PKG_ACERTO.RATEIO_FUNRURAL_TRIBUTACAO(:A); END;", {{"A", 9801}});
    const db::ResultSet rs = db_->host().select(
        "SELECT SEQUENCIAL_NOTA_ENTRADA, VALOR_CREDITADO, BASE_CALCULO, ALIQUOTA FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
        "WHERE TIPO_IMPOSTO = 7 AND SEQUENCIAL_NOTA_ENTRADA IN (9801, 9802) ORDER BY 1");
    ASSERT_EQ(rs.rows.size(), 2);
    // 15.01 × 1,000 / 1,500 = 10.0067 → 10.01; the last note takes the remaining 5.00.
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 10.01);
    EXPECT_DOUBLE_EQ(rs.rows[1][1].toDouble(), 5.00);
    EXPECT_DOUBLE_EQ(rs.rows[0][2].toDouble(), 1000);
    EXPECT_DOUBLE_EQ(rs.rows[1][3].toDouble(), 1.5);
}

}  // namespace
