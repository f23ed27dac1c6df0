// The continued compact guides (Wistrel, Kestril): golden page texts per case, the observation text padded
// inside the item area, the validity lines, and the sheet checks that a two-row item cannot jump.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/korva.h"
#include "platform/db/query.h"

using namespace guia_test;

namespace {

class GuiasContinuadas : public Guias {};
class GuiasContinuadasDouradas : public GuiasContinuadas, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasContinuadasDouradas, MatchTheirGoldenText) {
    confereCaso(GetParam());
}

const CasoGuia kContinuadas[] = {
    {"kestril_10.txt", "ex_ImpressaoGuiaTransitoKesTril", {701},
     [](Guias& t) {
         t.observacao(701, {});
         t.soItensAdicionados();
         t.itens(10);
     }},
    {"kestril_11.txt", "ex_ImpressaoGuiaTransitoKesTril", {701},
     [](Guias& t) {
         t.observacao(701, {});
         t.soItensAdicionados();
         t.itens(11);
     }},
    {"kestril_obs_200.txt", "ex_ImpressaoGuiaTransitoKesTril", {701},
     [](Guias& t) {
         t.observacao(701, {});
         t.soItensAdicionados();
         t.itens(3);
         t.janela().edObsGeral->setText(QString(100, 'g'));
         t.memo(QString(100, 'm'));
     }},
    {"wistrel_21.txt", "ex_impressao_guia_transito_wistrel", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(21);
     }},
    {"wistrel_22_validade.txt", "ex_impressao_guia_transito_wistrel", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(22);
         t.janela().CheckBox1->setChecked(true);
         t.validade("FAB 01/03 VAL 01/06");
         t.memo("Manter refrigerado.");
     }},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasContinuadasDouradas, ::testing::ValuesIn(kContinuadas), nomeCaso);

// The document chosen brings its configured layout: the plant's guide for a transit guide, its certificate
// for a certificate.
TEST_F(GuiasContinuadas, TheDocumentChosenBringsItsConfiguredLayout) {
    executa("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = 'ex_ImpressaoGuiaTransitoKesTril'");
    korva::test::choose(janela().MovrenRadioGroup1, QString::fromUtf8("Certificado Sanitário"));
    EXPECT_EQ(janela().cbLayout->text(), QString::fromUtf8("Certificado Sanitário - Zarembo"));
    korva::test::choose(janela().MovrenRadioGroup1, QString::fromUtf8("Guia de Trânsito"));
    EXPECT_EQ(janela().cbLayout->text(), QString::fromUtf8("Guia de Trânsito - Kes Tril"));
}

TEST_F(GuiasContinuadas, KestrilContinuesWithItsOwnSubtotalsAndCrossesOutTheRest) {
    observacao(701, {});
    soItensAdicionados();
    itens(11);
    const report::TextPrinter& p = imprime("ex_ImpressaoGuiaTransitoKesTril");
    ASSERT_EQ(p.pageCount(), 2);
    // The form's page holds "CONTINUA..." and the 132-character lines from column 5 whole.
    EXPECT_TRUE(p.warnings().isEmpty()) << qPrintable(p.warnings().join("|"));
    EXPECT_EQ(coluna(p, 1, 26, "CONTINUA..."), 125);
    EXPECT_EQ(linha(p, 1, 26).value(3), "   55,000");  // items 1 to 10, three decimals
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO "), QList<int>{15});
    EXPECT_EQ(linhasCom(p, 2, QString(132, '*')), (QList<int>{16, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(linha(p, 2, 26).value(3), "   11,000");
    EXPECT_FALSE(contem(p, 2, "CONTINUA"));
    EXPECT_EQ(lote(90001), "G77");
}

TEST_F(GuiasContinuadas, ObservationLinesArePaddedToTheFormsWidth) {
    observacao(701, {});
    soItensAdicionados();
    itens(3);
    janela().edObsGeral->setText(QString(100, 'g'));  // the edit keeps capitals
    memo(QString(100, 'm'));
    const report::TextPrinter& k = imprime("ex_ImpressaoGuiaTransitoKesTril");
    // "OBS: " and 200 characters: 132, then 73 and 59 asterisks.
    EXPECT_EQ(linha(k, 1, 18), QStringList{"OBS: " + QString(100, 'G') + QString(27, 'm')});
    EXPECT_EQ(linha(k, 1, 19), QStringList{QString(73, 'm') + QString(59, '*')});
    EXPECT_EQ(linhasCom(k, 1, QString(132, '*')), (QList<int>{20, 21, 22, 23, 24}));
    // A text of exactly the width carries no asterisk.
    janela().edObsGeral->clear();
    memo(QString(145, 'w'));
    const report::TextPrinter& w = imprime("ex_impressao_guia_transito_wistrel");
    EXPECT_EQ(linha(w, 1, 18), QStringList{"OBS: " + QString(145, 'w')});
}

TEST_F(GuiasContinuadas, WistrelValidityLinesOnlyWhenAskedAndNeverJumpTheSheetCheck) {
    soItensAdicionados();
    itens(12);
    validade("FAB 01/03 VAL 01/06");
    const report::TextPrinter& sem = imprime("ex_impressao_guia_transito_wistrel");
    EXPECT_TRUE(linhasCom(sem, 1, "FAB").isEmpty());
    EXPECT_EQ(sem.pageCount(), 1);
    j->CheckBox1->setChecked(true);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_wistrel");
    // Items on rows 15, 17, ..., 35 and item 11's validity line on 36: the next item would start on 37, past
    // the item area, so the sheet is closed there instead of running on into the closing block.
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, 1, "FAB 01/03 VAL 01/06" + QString(131, '*')),
              (QList<int>{16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36}));
    EXPECT_EQ(coluna(p, 1, 37, "CONTINUA..."), 135);
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 12"), QList<int>{15});
    EXPECT_EQ(linhasCom(p, 2, "FAB 01/03"), QList<int>{16});
    // A blank validity text gives no line.
    validade("   ");
    const report::TextPrinter& branco = imprime("ex_impressao_guia_transito_wistrel");
    EXPECT_EQ(linhasCom(branco, 1, "PRODUTO 12"), QList<int>{26});
}

TEST_F(GuiasContinuadas, OnlyAnAskedForValidityLineReadsTheValidityColumn) {
    // A report without the production and validity column: Kestril never prints validity lines and Wistrel
    // only with CheckBox1 ticked, so neither needs it otherwise.
    SubstituiNaSQL(*j->Q_RelatorioCertificado, TF_CertificadoInspecao::sqlProducaoValidade() + " PRODUCAO_VALIDADE_PRODUTO",
                   "'' OUTRA_COLUNA");
    for (const char* layout : {"ex_ImpressaoGuiaTransitoKesTril", "ex_impressao_guia_transito_wistrel"}) {
        SCOPED_TRACE(layout);
        const report::TextPrinter& p = imprime(layout);
        EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
        EXPECT_TRUE(contem(p, 1, "611"));
    }
    j->CheckBox1->setChecked(true);
    EXPECT_ANY_THROW(executaLayout("ex_impressao_guia_transito_wistrel", *j, false));
}

}  // namespace
