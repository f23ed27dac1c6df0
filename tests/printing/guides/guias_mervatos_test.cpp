// The Mervatos (standard and edible forms, by the window's edible flag) and Plenvia guides: golden pages per
// case, sheets continued with their own subtotals, the page geometry the caller sets, the observation lines
// padded to the form's width and the closing block's untrimmed tests.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/korva.h"
#include "platform/ui/data_controls.h"

using namespace guia_test;

namespace {

constexpr const char* kMervatos = "ex_impressao_guia_transito_mervatos";
constexpr const char* kPlenvia = "ex_impressao_guia_transito_plen_via";

class GuiasMervatos : public Guias {
  protected:
    void SetUp() override {
        Guias::SetUp();
        observacao(701, "");
        observacao(702, "");
    }
    // Only `n` added lines on the order (701: edible products, 702: inedible ones).
    void so(int n, int pedido) {
        executa("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO > 70100");
        executa("DELETE FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO > 70100");
        soItensAdicionados();
        itens(n, pedido);
    }
};
class GuiasMervatosDouradas : public GuiasMervatos, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasMervatosDouradas, MatchTheirGoldenText) { confereCaso(GetParam()); }

const auto kSo = [](int n, int pedido) {
    return [n, pedido](Guias& t) {
        t.soItensAdicionados();
        t.itens(n, pedido);
    };
};

const CasoGuia kMervatosCasos[] = {
    {"mervatos_9.txt", kMervatos, {702}, kSo(9, 702)},
    {"mervatos_10.txt", kMervatos, {702}, kSo(10, 702)},
    {"mervatos_comestivel_12_obs.txt", kMervatos, {701},
     [](Guias& t) {
         kSo(12, 701)(t);
         t.memo("Manter refrigerado.");
     }},
    {"plenvia_13.txt", kPlenvia, {701}, kSo(13, 701)},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasMervatosDouradas, ::testing::ValuesIn(kMervatosCasos), nomeCaso);

TEST_F(GuiasMervatos, TheEdibleFlagChoosesTheMervatosFormAndItsPage) {
    struct Caso {
        const char* layout;
        int pedido;
        int linhas, colunas;
        report::Lpp lpp;
        int primeiraItem, linhaTotais, linhaData;
    } casos[] = {
        {kMervatos, 702, 44, 136, report::Lpp::Seis, 15, 25, 35},
        {kMervatos, 701, 63, 140, report::Lpp::Oito, 16, 29, 49},
        {kPlenvia, 702, 44, 137, report::Lpp::Seis, 12, 24, 33},
        {kPlenvia, 701, 44, 137, report::Lpp::Seis, 12, 24, 33},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.pedido));
        so(2, c.pedido);
        const report::TextPrinter& p = imprime(c.layout, {c.pedido});
        EXPECT_EQ(p.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(p.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(p.TamanhoQteLPP, c.lpp);
        EXPECT_EQ(p.FonteTamanhoPadrao, report::Cpp::S17cpp);
        EXPECT_EQ(linhasCom(p, 1, "PRODUTO 01").value(0), c.primeiraItem);
        EXPECT_TRUE(linha(p, 1, c.linhaTotais).contains(peso(31.5))) << qPrintable(linha(p, 1, c.linhaTotais).join("|"));
        EXPECT_TRUE(linha(p, 1, c.linhaData).contains("Março"));
        EXPECT_EQ(p.pageCount(), 1);
    }
}

TEST_F(GuiasMervatos, EveryTextIsComp17ButTheCityAndDateLine) {
    struct Caso {
        const char* layout;
        int pedido, linhaData;
    } casos[] = {{kMervatos, 702, 35}, {kMervatos, 701, 49}, {kPlenvia, 701, 33}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.pedido));
        so(13, c.pedido);  // the first sheet closed with "CONTINUA...", the second crossed out
        memo("Manter refrigerado.");
        for (const auto& k : imprime(c.layout, {c.pedido}).calls())
            EXPECT_EQ(k.styles, report::Styles(k.row == c.linhaData ? report::Style::normal : report::Style::comp17))
                << k.page << " " << k.row << " " << qPrintable(k.text);
    }
}

TEST_F(GuiasMervatos, FullSheetsCarryTheirOwnTotalsAndContinue) {
    struct Caso {
        const char* layout;
        int pedido, itens;
        bool observacao;
        int continua, colunaContinua;  // row of "CONTINUA..." on sheet 1 (0: one sheet)
        QString totais1, totais2;      // quantity totals on each sheet (three decimals)
    } casos[] = {
        // N items, no observation: one sheet, no asterisk line.
        {kMervatos, 702, 9, false, 0, 125, "   45,000", ""},
        // N items and an observation: the observation line opens sheet 2, whose block shows zero totals.
        {kMervatos, 702, 9, true, 26, 125, "   45,000", "    0,000"},
        // N + 1 items: sheet 2 shows the last item's totals only.
        {kMervatos, 701, 13, false, 30, 125, "   78,000", "   13,000"},
        {kPlenvia, 701, 13, false, 24, 125, "   78,000", "   13,000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.itens));
        so(c.itens, c.pedido);
        memo(c.observacao ? "Manter refrigerado." : "");
        const report::TextPrinter& p = imprime(c.layout, {c.pedido});
        ASSERT_EQ(p.pageCount(), c.continua ? 2 : 1);
        EXPECT_FALSE(contem(p, 1, QString(120, '*')));
        bool achou = false;
        for (const auto& k : p.calls()) achou |= k.page == 1 && k.text == c.totais1;
        EXPECT_TRUE(achou);
        if (!c.continua) continue;
        EXPECT_EQ(coluna(p, 1, c.continua, "CONTINUA..."), c.colunaContinua);
        EXPECT_FALSE(contem(p, 2, "CONTINUA..."));
        achou = false;
        for (const auto& k : p.calls()) achou |= k.page == 2 && k.text == c.totais2;
        EXPECT_TRUE(achou);
        if (!c.observacao) {
            EXPECT_DOUBLE_EQ(j->Total_Formulario_Qtde, c.itens);
            EXPECT_DOUBLE_EQ(j->Total_Formulario_Peso, c.itens * 10.5);
        }
    }
}

TEST_F(GuiasMervatos, ObservationLinesArePaddedAndTheRestCrossedOut) {
    so(1, 702);
    j->edObsGeral->setText(QString(95, 'g'));  // "OBS: " and 95 + 200 characters: 300 in all
    memo(QString(200, 'm'));
    const report::TextPrinter& p = imprime(kMervatos, {702});
    EXPECT_EQ(linha(p, 1, 16), QStringList{"OBS: " + QString(95, 'G') + QString(28, 'm')});
    EXPECT_EQ(linha(p, 1, 17), QStringList{QString(128, 'm')});
    EXPECT_EQ(linha(p, 1, 18), QStringList{QString(44, 'm') + QString(84, '*')});
    EXPECT_EQ(linhasCom(p, 1, QString(128, '*')), (QList<int>{19, 20, 21, 22, 23}));
    EXPECT_EQ(coluna(p, 1, 23, "*"), 8);
}

TEST_F(GuiasMervatos, AnEmptyReportPrintsTheFillAndOneBlockWithZeroTotals) {
    so(0, 701);
    const report::TextPrinter& p = imprime(kPlenvia, {701});
    ASSERT_EQ(p.pageCount(), 1);
    // 125 asterisks from column 13 end on the form's last column, 137.
    EXPECT_TRUE(p.warnings().isEmpty()) << qPrintable(p.warnings().join("|"));
    EXPECT_EQ(linhasCom(p, 1, QString(125, '*')), (QList<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(coluna(p, 1, 24, "          0,000"), 75);
    EXPECT_EQ(lote(90001), "-0");  // nothing stamped
    so(1, 701);
    imprime(kPlenvia, {701});
    EXPECT_EQ(lote(90001), "G77");
}

TEST_F(GuiasMervatos, TheBlocksTestsDoNotTrimAndPlenviaCutsTheConsignee) {
    so(2, 701);
    j->edit_consignatario->setText("   ");
    const report::TextPrinter& m = imprime(kMervatos, {701});
    EXPECT_EQ(linha(m, 1, 33).value(1), "   ");  // printed as typed at column 103
    EXPECT_EQ(coluna(m, 1, 33, "   "), 103);
    EXPECT_EQ(j->Consignatario_Certificado,
              valor("SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C JOIN KORVA_MAT.NOTA_SAIDA N ON N.CODIGO_CLIENTE = "
                    "C.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_SAIDA = 7111")
                  .toString());
    j->edit_consignatario->setText(QString(50, 'C'));
    j->CheckBox2->setChecked(true);
    // A page wide enough for the whole consignee shows the layout's own cut.
    LayoutImpressao largo = *buscaLayout(kPlenvia);
    largo.geometria.colunas = 200;
    registraLayouts({largo});
    j->edtMarca->clear();
    j->edtPontoEmbarque->setText("PORTO");
    const report::TextPrinter& p = imprime(kPlenvia, {701});
    EXPECT_EQ(coluna(p, 1, 26, QString(34, 'C')), 104);
    EXPECT_EQ(linhasCom(p, 1, QString(35, 'C')), QList<int>{});
    for (const auto& c : p.calls()) EXPECT_FALSE(c.row == 26 && c.col == 34);  // the empty mark edit wins
    EXPECT_EQ(coluna(p, 1, 25, "PORTO"), 36);
}

}  // namespace
