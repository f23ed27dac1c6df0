// The compact transit guides (Caldrun, its Nordelia plant, Velcaro, Zarembo) printed from the certificate
// window on load 500: golden page texts per case, the closing block each form chooses, Velcaro's sheet
// breaks and its memo, and the lots stamped with the guide's letter.
#include "tests/printing/guides/guia_fixture.h"

#include "framework/rotinas.h"
#include "platform/db/query.h"

using namespace guia_test;

namespace {

class GuiasCompactas : public Guias {};
class GuiasCompactasDouradas : public Guias, public ::testing::WithParamInterface<CasoGuia> {};

TEST_P(GuiasCompactasDouradas, MatchTheirGoldenText) {
    confereCaso(GetParam());
}

const CasoGuia kCompactas[] = {
    // 12 items fill rows 11 to 22: no separator, one sheet.
    {"caldrun_nordelia_12.txt", "ex_impressao_guia_transito_caldrun_nordelia", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(12);
     }},
    // ... and a memo line goes on a second sheet with subtotals of 0.
    {"caldrun_nordelia_12_memo.txt", "ex_impressao_guia_transito_caldrun_nordelia", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(12);
         t.memo("Carga lacrada na plataforma 3.");
     }},
    // 13 items: the 13th opens sheet 2, with the separator under it.
    {"caldrun_nordelia_13.txt", "ex_impressao_guia_transito_caldrun_nordelia", {701},
     [](Guias& t) {
         t.soItensAdicionados();
         t.itens(13);
     }},
    {"caldrun.txt", "ex_ImpressaoGuiaTransitoCaldrun", {701, 702},
     [](Guias& t) { t.memo("Primeira linha.\nSegunda linha.\nTerceira linha."); }},
    {"caldrun_dados_empresa.txt", "ex_ImpressaoGuiaTransitoCaldrun", {701}, [](Guias& t) { t.parametrosEmpresa(1, 0); }},
    {"zarembo_10.txt", "ex_impressao_guia_transito_zarembo", {701}, [](Guias& t) { t.itens(9); }},
    {"velcaro.txt", "ex_impressao_guia_transito_velcaro", {701},
     [](Guias& t) {
         t.memo("X");
         t.observacao(701, "ABC");
     }},
};

INSTANTIATE_TEST_SUITE_P(Guias, GuiasCompactasDouradas, ::testing::ValuesIn(kCompactas), nomeCaso);

TEST_F(GuiasCompactas, CaldrunAndZaremboChooseTheirBlockByTheCompanysParameters) {
    struct Caso {
        const char* layout;
        int imprimeDados, somaFrete;
        bool blocoC;
    };
    for (const Caso c : {Caso{"ex_ImpressaoGuiaTransitoCaldrun", 1, 0, true}, {"ex_ImpressaoGuiaTransitoCaldrun", 1, 1, false},
                         {"ex_ImpressaoGuiaTransitoCaldrun", 0, 0, false}, {"ex_impressao_guia_transito_zarembo", 1, 0, true},
                         {"ex_impressao_guia_transito_zarembo", 0, 1, false}}) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.imprimeDados) + std::to_string(c.somaFrete));
        parametrosEmpresa(c.imprimeDados, c.somaFrete);
        const report::TextPrinter& p = imprime(c.layout);
        // Block C names the plant that issued the notes (its trade name) at row 26, column 31, and again
        // before its S.I.F. on row 28 when the plant has no establishment of origin; blocks A and B never
        // print there.
        EXPECT_EQ(coluna(p, 1, 26, "Frigovale"), c.blocoC ? 31 : 0);
        EXPECT_FALSE(contem(p, 1, "ZAREMBO"));
    }
}

TEST_F(GuiasCompactas, NordeliaBlockPrintsTypedBlanksDiversosAndNothingForZeroValues) {
    executa("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 8401 WHERE SEQUENCIAL_PEDIDO = 702");
    j->edit_consignatario->setText("   ");
    j->edVias->setValue(0);
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_caldrun_nordelia", {701, 702});
    EXPECT_EQ(linha(p, 1, 27).value(1), "   ");  // the typed blanks, not DIVERSOS
    EXPECT_TRUE(linha(p, 1, 31).isEmpty());      // no copies at 0
    EXPECT_EQ(coluna(p, 1, 30, ":"), 0);         // no seal time at zero
    j->edit_consignatario->setText("");
    const report::TextPrinter& d = imprime("ex_impressao_guia_transito_caldrun_nordelia", {701, 702});
    if (j->ImprimeDiversos) {
        EXPECT_EQ(coluna(d, 1, 27, "DIVERSOS"), 85);
        EXPECT_EQ(coluna(d, 1, 29, "DIVERSOS"), 79);
    } else {
        ADD_FAILURE() << "the two orders were meant to go to different consignees and destinations";
    }
}

TEST_F(GuiasCompactas, AMemoLineOnANewSheetGetsTheLabelAgain) {
    soItensAdicionados();
    itens(10);  // rows 11 to 20, the separator on 21
    memo("Primeira linha.\nSegunda linha.");
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_caldrun_nordelia");
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_EQ(linha(p, 1, 22), (QStringList{"OBS : ", "      Primeira linha."}));
    EXPECT_EQ(linha(p, 2, 11), (QStringList{"OBS : ", "      Segunda linha."}));
}

TEST_F(GuiasCompactas, VelcaroBreaksItsSheetAboveItsClosingBlock) {
    soItensAdicionados();
    itens(20);
    memo("Carga lacrada.");
    const report::TextPrinter& p = imprime("ex_impressao_guia_transito_velcaro");
    ASSERT_EQ(p.pageCount(), 2);
    int itensImpressos = 0;
    for (const auto& c : p.calls())
        if (c.text.startsWith("PRODUTO ")) {
            ++itensImpressos;
            EXPECT_LT(c.row, 27) << qPrintable(c.text);
        }
    EXPECT_EQ(itensImpressos, 20);
    EXPECT_EQ(linhasCom(p, 1, "PRODUTO "), (QList<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO "), (QList<int>{15, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(linhasCom(p, 2, "      Carga"), QList<int>{24});
    // Block D closes both sheets, each with its whole date line: the year's two digits at column 143.
    EXPECT_TRUE(p.warnings().isEmpty()) << qPrintable(p.warnings().join("|"));
    for (int pagina : {1, 2}) {
        EXPECT_EQ(linhasCom(p, pagina, "611"), QList<int>{27});
        EXPECT_EQ(linha(p, pagina, 40).mid(1), (QStringList{"16", "Março", "26"}));
        EXPECT_EQ(coluna(p, pagina, 40, "26"), 143);
    }
}

TEST_F(GuiasCompactas, VelcaroMemoKeepsItsOwnWordsAfterAPrintAndAfterAFailure) {
    memo("Primeira\nSegunda");
    observacao(701, "ABC");
    imprime("ex_impressao_guia_transito_velcaro");
    EXPECT_EQ(j->Memo1->text(), "Primeira Segunda");
    // The lots' table gone: the stamping fails after the memo took the order's observation.
    executa("DROP TABLE KORVA_PCP.LOTE_ENTRADA");
    memo("X");
    EXPECT_ANY_THROW(executaLayout("ex_impressao_guia_transito_velcaro", *j, false));
    EXPECT_EQ(j->Memo1->text(), "X");
    EXPECT_FALSE(j->RDprint1->isOpen());
}

TEST_F(GuiasCompactas, StartConsigneeAndMergedObservationAsEachFormTakesThem) {
    // Under METODO_C the start consignee becomes the window's first consignee: Caldrun takes the report's,
    // Zarembo the typed text as it stands, Velcaro the typed text trimmed.
    executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
    j->edit_consignatario->setText("  FULANO  ");
    struct Caso {
        const char* layout;
        const char* consignatario;
    };
    for (const Caso c : {Caso{"ex_ImpressaoGuiaTransitoCaldrun", "Supermercado Pantanal Ltda"},
                         {"ex_impressao_guia_transito_zarembo", "  FULANO  "},
                         {"ex_impressao_guia_transito_velcaro", "FULANO"}}) {
        SCOPED_TRACE(c.layout);
        imprime(c.layout);
        EXPECT_EQ(j->Consignatario_Ini, c.consignatario);
    }
    // Velcaro and Tamaru join the trimmed memo, one blank and the order's observation as it is stored.
    j->edit_consignatario->clear();
    observacao(701, "  ABC");
    memo(" X ");
    EXPECT_EQ(linha(imprime("ex_impressao_guia_transito_velcaro"), 1, 17).value(1), "      X   ABC");
    memo(" X ");
    // Tamaru justifies the line to 72 characters.
    EXPECT_EQ(linha(imprime("ex_impressao_guia_transito_tamaru"), 1, 17).value(1), " " + JustificaTexto("X   ABC", 72));
}

TEST_F(GuiasCompactas, LotsAreStampedWithTheGuideLetterBeforeTheFirstLine) {
    imprime("ex_ImpressaoGuiaTransitoCaldrun");
    EXPECT_EQ(lote(90001), "G77");
    EXPECT_EQ(lote(90002), "-0");
    j->MovrenRadioGroup1->setItemIndex(1);
    imprime("ex_impressao_guia_transito_zarembo");
    EXPECT_EQ(lote(90001), "C77");
}

}  // namespace
