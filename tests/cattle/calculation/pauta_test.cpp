// A settlement against the price list: lot 9501 of order 9501 from a property in GO with 10 heads of
// species 9501 (3,000 kg at 300.00 per arroba) and 5 of species 9502 (1,200 kg at 280.00); price list in GO
// 5,000.00 and 4,000.00 per head; producer notes at 12 % ICMS; Funrural 1.5 %; company in MS.
#include <gtest/gtest.h>

#include <memory>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/pauta_acerto.h"
#include "tests/cattle/calculation/pauta_fixture.h"
#include "tests/support/temp_database.h"

namespace {

class Pauta : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        pauta_test::insereLotePauta([this](const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v) { exec(sql, v); });
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (9501, 9501)");
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) { db_->host().execute(sql, v); }
    calculo::EntradaPauta entrada() {
        calculo::EntradaPauta e;
        e.lotes = {9501};
        e.idOrdem = 9501;
        e.uf = QStringLiteral("GO");
        e.ufEmpresa = QStringLiteral("MS");
        e.aliquotaFunrural = 1.5;
        e.valorRomaneio = calculo::valorRomaneio(db_->host(), e.lotes, 0);
        return e;
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(Pauta, PriceListValuesAndTheGap) {
    const calculo::EntradaPauta e = entrada();
    EXPECT_DOUBLE_EQ(e.valorRomaneio, 82400);
    const calculo::ResultadoPauta r = calculo::calculaPauta(db_->host(), e);
    ASSERT_EQ(r.linhas.size(), 2);
    // Net unit values 4,400.00 and 3,520.00; ICMS of origin 6,000 + 2,400; each total less (t + I) × 1.5 %.
    EXPECT_DOUBLE_EQ(r.valorIcms, 8400);
    EXPECT_DOUBLE_EQ(r.linhas[0].valorTotal, 43214);
    EXPECT_DOUBLE_EQ(r.linhas[0].valorApurado, 4321.4);
    EXPECT_DOUBLE_EQ(r.linhas[1].valorTotal, 17210);
    EXPECT_DOUBLE_EQ(r.linhas[1].valorApurado, 3442);
    EXPECT_DOUBLE_EQ(r.valorFunrural, 1050);
    EXPECT_DOUBLE_EQ(r.subtotal, 68824);
    EXPECT_DOUBLE_EQ(r.totalLiquido, 68824);
    EXPECT_DOUBLE_EQ(r.totalRomaneio, 81350);
    EXPECT_DOUBLE_EQ(r.diferenca, 12526);
}

TEST_F(Pauta, EmbeddingHalfOfTheGap) {
    const calculo::ResultadoEmbutido r = calculo::calculaEmbutido(db_->host(), entrada(), 50, 12526);
    EXPECT_DOUBLE_EQ(r.totalCabecas, 15);
    EXPECT_DOUBLE_EQ(r.aEmbutir, 6263);
    EXPECT_DOUBLE_EQ(r.embutirPorCabeca, 417.53);
    EXPECT_DOUBLE_EQ(r.linhas[0].valorUnitarioEmbutido, 4732.66);
    EXPECT_DOUBLE_EQ(r.linhas[1].valorUnitarioEmbutido, 3853.26);
    EXPECT_DOUBLE_EQ(r.valorProdutosNF, 67863);
    EXPECT_DOUBLE_EQ(r.valorFunrural, 1143.94);
    EXPECT_DOUBLE_EQ(r.subtotal, 74992.9);
    EXPECT_DOUBLE_EQ(r.np, 6263.16);
}

TEST_F(Pauta, RefusalsOfTheCalculation) {
    db::Connection& c = db_->host();
    const auto recusa = [&](double embutir, const calculo::EntradaPauta& e) {
        try {
            calculo::calculaEmbutido(c, e, embutir, 100);
        } catch (const calculo::Recusa& r) {
            return r.texto();
        }
        return QString();
    };
    EXPECT_EQ(recusa(0, entrada()), QStringLiteral("Digite o Percentual!"));
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 0");
    calculo::EntradaPauta e = entrada();
    e.situacao = 0;
    EXPECT_EQ(recusa(50, e), QStringLiteral("Não há cabeças acertadas nos lotes para distribuir o valor a embutir!"));
}

TEST_F(Pauta, SurchargeOfTheDay) {
    db::Connection& c = db_->host();
    const QDate hoje(2030, 5, 10);  // a day without the demo's surcharge
    EXPECT_FALSE(calculo::existeAcrescimo(c, hoje));
    calculo::gravaAcrescimoPauta(c, 9501, hoje, 100);
    const double outroDia = calculo::gravaAcrescimoPauta(c, 9502, hoje.addDays(1), 999);
    EXPECT_TRUE(calculo::existeAcrescimo(c, hoje));
    calculo::EntradaPauta e = entrada();
    e.dataAcrescimo = hoje;
    const calculo::ResultadoPauta r = calculo::calculaPauta(c, e);
    // 4,500.00 net per head of species 9501: 45,000 - (45,000 + 8,400) × 1.5 %; the ICMS of origin unchanged.
    EXPECT_DOUBLE_EQ(r.linhas[0].valorTotal, 44199);
    EXPECT_DOUBLE_EQ(r.linhas[1].valorTotal, 17210);
    EXPECT_DOUBLE_EQ(r.valorIcms, 8400);
    calculo::excluiAcrescimoPauta(c, outroDia);
    EXPECT_FALSE(calculo::existeAcrescimo(c, hoje.addDays(1)));
}

}  // namespace
