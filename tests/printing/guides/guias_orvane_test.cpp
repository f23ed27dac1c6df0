// The Orvane firm's three guide forms: golden pages per form and kind, the observation at the foot of the
// first and the last sheet, and the closing footer's year cell.
#include "tests/printing/guides/guia_fixture.h"

using namespace guia_test;

namespace {

class GuiasOrvane : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
        observacao(702, "");
    }
};
class GuiasOrvaneDouradas : public GuiasOrvane, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasOrvaneDouradas, MatchTheirGoldenText) {
    confereCaso(GetParam());
}

const CasoGuia kOrvane[] = {
    // Inedible, three items: cross-out rows 20 to 33.
    {"orvane_nao_comestivel_3.txt", "ex_impressao_guia_transito_orvane", {702}, [](Guias& t) { t.itens(2, 702); }},
    // Edible (N 18), an observation of 121 characters (b 2): 16 items fill the first sheet with it.
    {"orvane_comestivel_16_obs.txt", "ex_impressao_guia_transito_orvane", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(16);
         t.memo(QString(121, 'o'));
     }},
    // ... and a 17th item: the observation again at the foot of sheet 2, below its cross-out rows.
    {"orvane_comestivel_17_obs.txt", "ex_impressao_guia_transito_orvane", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(17);
         t.memo(QString(121, 'o'));
     }},
    {"orvane_ambrosa.txt", "ex_impressao_guia_transito_orvane_ambrosa", {701, 702},
     [](Guias& t) { t.observacao(702, "Manter refrigerado."); }},
    {"orvane_velcaro.txt", "ex_ImpressaoGuiaTransitoOrvaneVelcaro", {702}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasOrvaneDouradas, ::testing::ValuesIn(kOrvane), nomeCaso);

TEST_F(GuiasOrvane, ObservationRowsAtTheFootOfTheFirstAndTheLastSheet) {
    soItensAdicionados();
    itens(17);
    memo(QString(121, 'o'));
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_orvane");
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, 1, "o"), (QList<int>{33, 34}));
    EXPECT_EQ(linha(p, 1, 34), QStringList{"o"});
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 17"), QList<int>{17});
    EXPECT_EQ(linhasCom(p, 2, QString(120, 'x')), (QList<int>{18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}));
    EXPECT_EQ(linhasCom(p, 2, "o"), (QList<int>{33, 34}));
    EXPECT_EQ(linha(p, 2, 36).value(2), "        178,500");  // the footer of sheet 2: item 17 alone
}

TEST_F(GuiasOrvane, ClosingYearCellOfTheEdibleFormFollowsTheCompanyDataFlag) {
    for (const auto& [pedido, flag, coluna] : {std::tuple{701, 1, 148}, {701, 0, 150}, {702, 1, 150}}) {
        SCOPED_TRACE(pedido * 10 + flag);
        parametrosEmpresa(flag, 0);
        const report::TextPrinter& p = imprime("ex_impressao_guia_transito_orvane", {pedido});
        EXPECT_EQ(Guias::coluna(p, 1, pedido == 701 ? 51 : 50, "2026"), coluna);
    }
}

TEST_F(GuiasOrvane, ALastRowObservationLongerThanTheBandStillEnds) {
    observacao(702, QString(1000, 'o'));
    const report::TextPrinter& p = imprime("ex_ImpressaoGuiaTransitoOrvaneVelcaro", {701, 702});
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, 1, "o"), (QList<int>{26, 27, 28, 29, 30, 31, 32, 33}));
    EXPECT_EQ(linhasCom(p, 2, "o"), QList<int>{26});
    EXPECT_EQ(linha(p, 2, 26).value(0).size(), 1000 - 8 * 120);
}

}  // namespace
