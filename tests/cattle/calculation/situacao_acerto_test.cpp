// The situation flow's settlement 9701 of order 9701, bought on live weight: lot 9701 worth 300.00009 per
// arroba on 3,000 kg live (60,000.018, truncated to 60,000.01), whose same heads also carry their carcass row
// of 1,650 kg at 545.45 per arroba (59,999.50), and lot 9702 of 1,200 kg at 4,200.00 per arroba on live
// weight (336,000.00).
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/situacao_acerto.h"
#include "tests/support/temp_database.h"

namespace {

class SituacaoAcerto : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'A' WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KORVA_PEC.PARAMETROS SET FUNRURAL_PESSOA_FISICA = 1.5, UTILIZA_ALIQUOTA_DESCONTO = 0 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (9701, 9701, 'JOSE', 'F')");
        exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (9701, 9701)");
        exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, FUNRURAL_LIVRE, PESO_MORTO) VALUES (9701, 1, 0, 0)");
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, CODIGO_ENTIDADE) VALUES (9701, 9701, 1, 9701)");
        for (int l : {9701, 9702})
            exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SITUACAO_LOTE) VALUES (:L, 9701, 'R')", {{"L", l}});
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_ACERTO, "
             "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (1, 9701, 10, 6, 3000, 300.00009, 'V')");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_ACERTO, "
             "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (3, 9701, 10, 6, 1650, 545.45, 'M')");
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, QUANTIDADE_ACERTO, "
             "PESO_LIQUIDO, VALOR_UNITARIO, TIPO_PESO) VALUES (2, 9702, 5, 5, 1200, 4200, 'V')");
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    double campo(const QString& coluna) {
        return db_->host().scalar("SELECT NVL(" + coluna + ", 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = 9701").toDouble();
    }
    calculo::ContextoSituacao ctx() {
        calculo::ContextoSituacao c;
        c.idAcerto = 9701;
        c.codigoEmpresa = 1;
        c.despesas = 100;
        return c;
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

// Lot 9701 has 6 of its 10 heads settled: this settlement takes their share, 60,000.018 × 6 / 10 =
// 36,000.0108, truncated to 36,000.01.
TEST_F(SituacaoAcerto, ValuesFollowTheLotsHeld) {
    db::Connection& c = db_->host();
    EXPECT_DOUBLE_EQ(calculo::valorBrutoLoteSituacao(c, 9701, 9701), 36000.01);
    calculo::ResultadoSituacao r = calculo::adicionaLoteSituacao(c, ctx(), 9701);
    EXPECT_EQ(r.integral, 0);  // 6 of 10 heads settled
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 36000.01);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 35900.01);
    calculo::adicionaLoteSituacao(c, ctx(), 9702);  // 4,200 × 1,200 / 15 = 336,000.00
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 372000.01);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 371900.01);
    EXPECT_DOUBLE_EQ(campo("ALIQUOTA_FUNRURAL") + campo("VALOR_FUNRURAL") + campo("ICMS_ORIGEM"), 0);
    // Removing the first lot leaves exactly the value of the one that remains.
    calculo::removeLoteSituacao(c, ctx(), 9701);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), 336000);
    EXPECT_DOUBLE_EQ(campo("VALOR_LIQUIDO"), 335900);
    EXPECT_EQ(c.scalar("SELECT INTEGRAL FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9701").toInt(), 1);
    // A legal person's gross value is the net one.
    exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 9701");
    calculo::adicionaLoteSituacao(c, ctx(), 9701);
    EXPECT_DOUBLE_EQ(campo("VALOR_BRUTO"), campo("VALOR_LIQUIDO"));
}

// Only the rows of the order's weight kind value a lot: carcass unless the order buys on live weight (none
// set is carcass). The add truncates each lot's value; the value the settlement goes back to when its
// advances are deleted rounds the sum.
TEST_F(SituacaoAcerto, TheOrdersWeightKindValuesTheLot) {
    db::Connection& c = db_->host();
    const struct {
        const char* pesoMorto;
        double lote, lotes;
    } casos[] = {
        {"0", 60000.01, 60000.02},  // live: 60,000.018
        {"1", 59999.50, 59999.50},  // carcass: 1,650 × 545.45 / 15
        {"NULL", 59999.50, 59999.50},
    };
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = QUANTIDADE WHERE ID_LOTE_ABATE = 9701");  // whole
    calculo::adicionaLoteSituacao(c, ctx(), 9701);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.pesoMorto);
        exec(QStringLiteral("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = %1 WHERE ID_ORDEM_COMPRA_GADO = 9701")
                 .arg(QString::fromLatin1(k.pesoMorto)));
        EXPECT_DOUBLE_EQ(calculo::valorBrutoLoteSituacao(c, 9701, 9701), k.lote);
        EXPECT_DOUBLE_EQ(calculo::valorBrutoLotesSituacao(c, 9701), k.lotes);
    }
}

// The lot split between two settlements is paid once: the first takes its 6 settled heads (36,000.01), the
// second the 4 others (60,000.018 × 4 / 10 = 24,000.0072, 24,000.00), whichever is recalculated later.
TEST_F(SituacaoAcerto, ALotSplitBetweenTwoSettlementsIsPaidOnce) {
    db::Connection& c = db_->host();
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, CODIGO_ENTIDADE) VALUES (9702, 9701, 1, 9701)");
    calculo::ContextoSituacao primeiro = ctx(), segundo = ctx();
    primeiro.despesas = segundo.despesas = 0;
    segundo.idAcerto = 9702;
    calculo::adicionaLoteSituacao(c, primeiro, 9701);
    calculo::adicionaLoteSituacao(c, segundo, 9701);
    calculo::adicionaLoteSituacao(c, primeiro, 9702);  // the first recalculated after the second took its part
    const auto liquido = [&](int acerto) {
        return c.scalar("SELECT VALOR_LIQUIDO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", acerto}}).toDouble();
    };
    EXPECT_DOUBLE_EQ(liquido(9701), 372000.01);
    EXPECT_DOUBLE_EQ(liquido(9702), 24000.00);
    EXPECT_DOUBLE_EQ(calculo::valorBrutoLotesSituacao(c, 9702), 24000.01);  // rounded, as when advances go
}

TEST_F(SituacaoAcerto, RateAndAdvances) {
    db::Connection& c = db_->host();
    EXPECT_DOUBLE_EQ(calculo::aliquotaSituacao(c, 1, 9701, false), 1.5);  // the configured rate, every time
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_ALIQUOTA_DESCONTO = 1 WHERE CODIGO_EMPRESA = 1");
    EXPECT_DOUBLE_EQ(calculo::aliquotaSituacao(c, 1, 9701, false), 2.3);
    EXPECT_DOUBLE_EQ(calculo::aliquotaSituacao(c, 1, 9701, true), 0);
    exec("INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, ID_ACERTO, VALOR) VALUES (1, 9701, 10)");
    try {
        calculo::adicionaLoteSituacao(c, ctx(), 9701);
        FAIL() << "advances deducted stop the add";
    } catch (const calculo::Recusa& r) {
        EXPECT_EQ(r.texto(), QStringLiteral("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto."));
    }
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 9701").toInt(), 0);
}

}  // namespace
