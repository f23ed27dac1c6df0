// Contract price, settlement release and hedge of the demo's contract order, and the live-weight
// negotiation of a lot.
#include <gtest/gtest.h>

#include "cattle/orders/contrato_ordem.h"
#include "platform/db/dates.h"
#include "tests/support/temp_database.h"

namespace {

using namespace lotes;

class Contrato : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // Order 2's closed lot: 1999.5 kg of half carcasses, 133.3 arrobas.
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA_ENCERRAMENTO, "
             "USUARIO_ENCERRAMENTO) VALUES (30, 2, 1, 1, TRUNC(SYSDATE) - 4, 'FATURISTA')");
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES (3001, 30, 1000, 999.5)");
    }
    db::Connection& conn() { return db_->host(); }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { conn().execute(sql, v); }
    QVariant scalar(const QString& sql) { return conn().scalar(sql); }
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Contrato, IndicatorWindowHoldsTheWorkingDays) {
    // The next Monday whose three weeks before hold no holiday of the plant's calendar.
    QDate segunda = db::serverToday();
    while (segunda.dayOfWeek() != 1) segunda = segunda.addDays(1);
    while (conn().scalar("SELECT COUNT(*) FROM KORVA_FIN.FERIADO WHERE DATA BETWEEN :A AND :B",
                         {{"A", db::toJulian(segunda.addDays(-21))}, {"B", db::toJulian(segunda)}}).toInt() > 0)
        segunda = segunda.addDays(7);
    JanelaIndicadores j = janelaIndicadores(conn(), 1, segunda, 10);
    EXPECT_TRUE(j.valida);
    EXPECT_EQ(j.fim, segunda.addDays(-1));
    EXPECT_EQ(j.inicio, segunda.addDays(-14));
    // A holiday inside moves the start one working day further back.
    exec("INSERT INTO KORVA_FIN.FERIADO (CODIGO_EMPRESA, DATA) VALUES (1, :D)", {{"D", db::toJulian(segunda.addDays(-3))}});
    j = janelaIndicadores(conn(), 1, segunda, 10);
    EXPECT_EQ(j.inicio, segunda.addDays(-17));
    EXPECT_EQ(diasUteis(conn(), 1, j.inicio, j.fim), 10);
}

TEST_F(Contrato, ContractPriceWithoutPartialAndFullHedge) {
    EXPECT_NEAR(pesoAbateArroba(conn(), 2), 133.3, 1e-9);
    const auto guardado = [&] {
        return scalar("SELECT NVL(VALOR_BASE_MACHO, -1) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 2").toDouble();
    };
    const double antes = guardado();
    PrecoContratoOrdem r;
    ASSERT_TRUE(calculaPrecosContratos(conn(), 2, &r));
    EXPECT_GT(r.mediaIndicadores, 309);
    EXPECT_DOUBLE_EQ(r.pesoAplicadoContrato, 0);
    EXPECT_NEAR(r.valorBaseMacho, r.mediaIndicadores, 1e-9);
    // Worked out only: the order keeps what it stores until its window saves it.
    EXPECT_DOUBLE_EQ(guardado(), antes);

    // 120 arrobas already hedged: the demo's negotiation (660 @) takes the 13.3 still open.
    exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE, VALOR_ARROBA_LIBERADO, "
         "PESO_ARROBA_POR_CONTRATO, QUANTIDADE_CONTRATOS) VALUES (2, 1, 330, 120, 1)");
    exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO, "
         "ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (900, 2, 2, 120)");
    calculaPrecosContratos(conn(), 2, &r);
    EXPECT_NEAR(r.valorBaseMacho, (r.mediaIndicadores * 13.3 + 330 * 120) / 133.3, 1e-6);
    EXPECT_EQ(aplicaHedge(conn(), 2, 1), "");
    EXPECT_NEAR(scalar("SELECT PESO_UTILIZADO FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC WHERE ID_CONTRATO_HEDGE_NEGOCIADO = 1")
                    .toDouble(),
                13.3, 1e-9);
    calculaPrecosContratos(conn(), 2, &r);
    EXPECT_NEAR(r.valorBaseMacho, (330 * 120 + 320 * 13.3) / 133.3, 1e-6);  // fully hedged
    // Nothing left: refused, no link of no weight.
    EXPECT_NE(aplicaHedge(conn(), 2, 1), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC").toInt(), 2);
    // A hedge only once the slaughter is closed.
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 30");
    EXPECT_EQ(aplicaHedge(conn(), 2, 1), "Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!");
}

// The contract in force is an approved one that lists the order's property, whatever property its own column names.
TEST_F(Contrato, TheContractInForceIsApprovedAndListsTheOrdersProperty) {
    EXPECT_DOUBLE_EQ(contratoVigente(conn(), 2), 1);
    exec("INSERT INTO KORVA_PEC.CONTRATO_MP (ID_CONTRATO_MP, CODIGO_EMPRESA, ID_PROPRIEDADE_RURAL, DATA_VIGENCIA_INICIAL, "
         "DATA_VIGENCIA_FINAL, SITUACAO_APROVACAO) VALUES (7, 1, 202, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 30, 'A')");
    exec("INSERT INTO KORVA_PEC.CONTRATO_MP_PROPRIEDADES (ID_CONTRATO_MP, ID_PROPRIEDADE_RURAL) VALUES (7, 203)");
    EXPECT_DOUBLE_EQ(contratoVigente(conn(), 2), 1);  // contract 7 names farm 202 but does not list it
    EXPECT_DOUBLE_EQ(contratoVigente(conn(), 3), 7);  // order 3's farm 203 through the list
    exec("UPDATE KORVA_PEC.CONTRATO_MP SET SITUACAO_APROVACAO = 'P' WHERE ID_CONTRATO_MP IN (1, 7)");
    EXPECT_DOUBLE_EQ(contratoVigente(conn(), 2), 0);
    EXPECT_DOUBLE_EQ(contratoVigente(conn(), 3), 0);
}

TEST_F(Contrato, SettlementReleaseFreezesTheIndicators) {
    ASSERT_EQ(liberarAcerto(conn(), 2), "");
    EXPECT_EQ(scalar("SELECT LIBERADO_PARA_ACERTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 1);
    const int congelados = scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = 2").toInt();
    EXPECT_GE(congelados, 10);
    exec("INSERT INTO KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO, "
         "ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (901, 1, 2, 10)");
    EXPECT_EQ(excluiHedge(conn(), 2, 901), "Atenção! Acerto liberado!");
    desfazerLiberacaoAcerto(conn(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = 2").toInt(), 0);
    EXPECT_EQ(excluiHedge(conn(), 2, 901), "");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC").toInt(), 0);

    // The package's refusal leaves nothing frozen.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (901, 2, 1, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (901, 30)");
    EXPECT_THROW(liberarAcerto(conn(), 2), std::exception);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO_INDICADOR").toInt(), 0);

    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = 203 WHERE ID_ORDEM_COMPRA_GADO = 2");
    EXPECT_TRUE(liberarAcerto(conn(), 2).startsWith("Atenção! Não foi localizado contrato vigente em "));
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL = 202 WHERE ID_ORDEM_COMPRA_GADO = 2");
    exec("DELETE FROM KORVA_PEC.INDICE_PRECO_MP_MOVIMENTO");
    EXPECT_EQ(liberarAcerto(conn(), 2), "Atenção! Indicadores não Localizado!");
}

}  // namespace
