// The plants' certificate layouts printed from the certificate window on load 500: a golden page text per
// layout and case, and the breaks, fills, observation pieces, totals and stamps each form must hold.
#include "tests/printing/certificates/certificado_fixture.h"

#include <functional>

#include "framework/korva.h"
#include "platform/db/settings.h"

using namespace certificado_test;

namespace {

// Fixture for the layout tests. It fixes the billing setting and the cities of two customers, so
// that golden texts and destination lines rest on known rows. The helpers it inherits do the work:
// one prepares items, observation or memo, then `imprime` prints a named layout for the given
// orders and hands back the printer to be read.
class Layouts : public Certificados {
  protected:
    // The base set-up runs first and these updates go over what it leaves. A test that needs
    // another value writes it again in its own body, before it prints.
    void SetUp() override {
        Certificados::SetUp();
        executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL");
        // The two cities differ on purpose, so orders 701 and 702 have different destinations by
        // default. The Selvor Norte test puts both customers in Dourados to get the opposite case.
        executa("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'Dourados' WHERE CODIGO_CLIENTE = 200");
        executa("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'Corumbá' WHERE CODIGO_CLIENTE = 8401");
    }
};

// One golden case: the expected text's file, the routine that prints it, the orders to tick and an
// optional preparation. The file name also becomes the test's name, so it has to be unique in the
// table.
struct CasoDourado {
    const char* arquivo;
    const char* layout;
    QList<int> pedidos;
    // Runs on the fixture before the print. The table's lambdas are not members, so they can call
    // only the fixture's public helpers. A `nullptr` in the table makes an empty function, which
    // the test must not call.
    std::function<void(Layouts&)> prepara;
};

// GoogleTest finds this overload through the type's namespace and shows the file name for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const CasoDourado& c, std::ostream* os) { *os << c.arquivo; }

class LayoutsDourados : public Layouts, public ::testing::WithParamInterface<CasoDourado> {};

// Prepares, prints and compares, in that order: rows added after the print would not be on the
// page.
TEST_P(LayoutsDourados, MatchTheirGoldenText) {
    const CasoDourado& c = GetParam();
    if (c.prepara) c.prepara(*this);
    const report::TextPrinter& p = imprime(c.layout, c.pedidos);
    // A layout can stop at a message and leave a short page. Checking the messages first shows
    // that text as the cause, ahead of the golden mismatch.
    EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
    confereTexto(c.arquivo, p);
}

// The number given to `itens` is added to the product the order already has: nine more on 701 make
// the ten rows of the first case, and twelve more on 702 make the thirteen of the second. A new
// row here is enough to get a new test, provided its golden file exists.
const CasoDourado kCasos[] = {
    {"kestril_comestivel_10.txt", "ex_impressao_certificado_sanitario_kestril", {701},
     [](Layouts& t) {
         // Order 701 brings an observation of its own. The empty one removes it, so the case shows
         // the item rows without that text.
         t.observacao(701, {});
         t.itens(9, 701);
     }},
    {"kestril_nao_comestivel_13.txt", "ex_impressao_certificado_sanitario_kestril", {702},
     [](Layouts& t) { t.itens(12, 702); }},
    {"selvor_12_memo.txt", "ex_impressao_certificado_sanitario_selvor", {701},
     [](Layouts& t) {
         t.itens(12, 701);
         t.memo("Carga lacrada na plataforma 3.");
     }},
    {"selvornorte_duas_notas.txt", "ex_impressao_certificado_sanitario_selvornorte", {701, 702},
     [](Layouts& t) { t.itens(13, 702); }},
    {"dravik_duas_notas.txt", "ex_impressao_certificado_sanitario_dravik", {701, 702}, nullptr},
    {"tamaru_11.txt", "ex_impressao_certificado_sanitario_tamaru", {701},
     [](Layouts& t) {
         t.observacao(701, {});
         t.itens(10, 701);
     }},
    {"tamaru_para_300.txt", "ex_impressao_certificado_sanitario_tamaru_para", {701},
     [](Layouts& t) {
         t.observacao(701, {});
         t.memo(QString(300, 'm'));
     }},
    {"irsolva_11.txt", "ex_impressao_certificado_sanitario_irsolva", {701},
     [](Layouts& t) {
         t.observacao(701, {});
         t.itens(10, 701);
     }},
    {"orvane.txt", "ex_impressao_certificado_sanitario_orvane", {701, 702}, nullptr},
    {"orvane_ambrosa.txt", "ex_impressao_certificado_sanitario_orvane_ambrosa", {702}, nullptr},
    {"orvane_trelvik.txt", "ex_impressao_certificado_sanitario_orvane_trelvik", {701}, nullptr},
    {"orvane_velcaro.txt", "ex_ImpressaoCertificadoSanitarioOrvaneVelcaro", {702}, nullptr},
    {"jendara_200.txt", "ex_impressao_certificado_sanitario_jendara", {701},
     [](Layouts& t) {
         t.itens(2, 701);
         t.observacao(701, QString(200, 'o'));
     }},
    {"lurvento_nao_comestivel.txt", "ex_impressao_certificado_sanitario_lurvento", {702},
     [](Layouts& t) { t.itens(1, 702); }},
    {"wistrel.txt", "ex_impressao_certificado_sanitario_wistrel", {701, 702}, nullptr},
    {"zarembo_11.txt", "ex_impressao_certificado_sanitario_zarembo", {701}, [](Layouts& t) { t.itens(10, 701); }},
    {"mervatos.txt", "ex_impressao_certificado_sanitario_mervatos", {701, 702}, nullptr},
    {"plenvia.txt", "ex_impressao_certificado_sanitario_plen_via", {701, 702}, nullptr},
};

// The window comes with the plant's configured form chosen: pressing "Imprime" without touching the list of
// layouts prints on it.
TEST_F(Layouts, TheWindowPrintsOnTheConfiguredLayout) {
    // The two forms have different page lengths, so the length left on the printer tells which of
    // them was really used.
    const struct {
        const char* nome;
        int linhas;
    } casos[] = {{"ex_impressao_certificado_sanitario_zarembo", 44}, {"ex_impressao_certificado_sanitario_orvane", 57}};
    for (const auto& c : casos) {
        // The setting is written before the window is created, because the window has to open with
        // the configured form already chosen. Changing it afterwards would not test that.
        executa("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = :N", {{"N", c.nome}});
        j = std::make_unique<TF_CertificadoInspecao>();
        j->show();
        // The list shows the user's name for the layout, not the routine name kept in the
        // configuration, hence the conversion.
        EXPECT_EQ(j->cbLayout->text(), nomeLayoutUsuario(c.nome));
        seleciona({701});
        korva::test::press(j->B_Imprime);
        EXPECT_EQ(j->RDprint1->TamanhoQteLinhas, c.linhas) << c.nome;
        EXPECT_GT(j->RDprint1->pageCount(), 0) << c.nome;
    }
}

// A new search starts with no order ticked: the ticks of the rows searched before print nothing.
TEST_F(Layouts, ANewSearchClearsTheTickedOrders) {
    // The order is ticked between two searches for the same load, so the same row comes back in
    // the second search. Only its tick must be gone.
    korva::test::type(j->edRomaneio, "500");
    korva::test::press(j->B_Pesquisa);
    korva::test::type(j->edNumeroDocumento, "77");
    korva::test::clickRow(j->DBGrid2, korva::test::rowShowing(j->DBGrid2, "701"));
    korva::test::press(j->B_Pesquisa);
    // The answer is queued before the button is pressed, since the message appears during the
    // press. The text list must then hold this one message and nothing else.
    prompts->answer(ui::mrOk, "Selecione o(s) pedido(s) para imprimir!");
    korva::test::press(j->B_Imprime);
    EXPECT_EQ(prompts->texts(), QStringList{"Selecione o(s) pedido(s) para imprimir!"});
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_EQ(j->RDprint1->pageCount(), 0);
}

// Two prints on one window. Ten edible rows fit one sheet and end on row 24. With thirteen
// inedible rows, the twelve added products fill rows 12 to 23, and the tallow, which comes after
// them, opens the second sheet on row 12 with asterisks from 13 to 23.
TEST_F(Layouts, KestrilFormsBreakAndFillBySheet) {
    observacao(701, {});
    itens(9, 701);
    const report::TextPrinter& comestivel = imprime("ex_impressao_certificado_sanitario_kestril");
    EXPECT_EQ(comestivel.pageCount(), 1);
    EXPECT_FALSE(contem(comestivel, 1, "CONTINUA..."));
    EXPECT_FALSE(contem(comestivel, 1, "*****"));
    EXPECT_EQ(linhasCom(comestivel, 1, "PRODUTO 09"), QList<int>{24});
    // The first piece of the date line is skipped. What remains is the day, the month's name and a
    // year of two digits, unlike Zarembo's line, which has four.
    EXPECT_EQ(linha(comestivel, 1, 35).mid(1), (QStringList{"16", "Março", "26"}));

    itens(12, 702);
    // The choice must come before the print, since the stamp takes its letter from it: the lot
    // reads G77 here, while the Orvane test prints the same order as a certificate and gets C77.
    korva::test::choose(j->MovrenRadioGroup1, "Guia de Trânsito");
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_kestril", {702});
    EXPECT_EQ(p.pageCount(), 2);
    EXPECT_EQ(coluna(p, 1, 25, "CONTINUA..."), 124);  // whole: the form's page reaches column 135
    EXPECT_EQ(linhasCom(p, 1, "PRODUTO 12"), QList<int>{23});
    EXPECT_EQ(linhasCom(p, 2, "SEBO BOVINO INDUSTRIAL"), QList<int>{12});
    EXPECT_EQ(linhasCom(p, 2, QString(120, '*')), (QList<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    // The sheet totals restart: the second sheet holds the tallow alone (three decimals).
    EXPECT_EQ(linha(p, 2, 25).value(2), "      1.800,000");
    EXPECT_EQ(linha(p, 2, 25).value(3), "    4,000");
    EXPECT_EQ(j->Total_Formulario_Peso, 1800);
    EXPECT_EQ(lote(90003), "G77");  // printed as a guide
}

TEST_F(Layouts, KestrilObservationLinesArePaddedWithAsterisks) {
    observacao(701, {});
    memo(QString(135, 'a'));  // "OBS: " and 135 characters: 132 + 8
    // Starts from a width that is not the form's, so the 135 read after the print can only have
    // been set during it.
    j->RDprint1->TamanhoQteColunas = 136;
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_kestril");
    EXPECT_EQ(p.TamanhoQteColunas, 135);  // the form's page, set by the caller
    EXPECT_TRUE(p.warnings().isEmpty()) << qPrintable(p.warnings().join("|"));
    EXPECT_EQ(linha(p, 1, 16), QStringList{"OBS: " + QString(127, 'a')});
    // The first line holds the 5 characters of the label and 127 letters, 132 in all. The 8
    // letters left over are followed by 124 asterisks to reach the same 132.
    EXPECT_EQ(linha(p, 1, 17), QStringList{QString(8, 'a') + QString(124, '*')});
    EXPECT_EQ(linhasCom(p, 1, QString(132, '*')), (QList<int>{18, 19, 20, 21, 22, 23, 24}));
}

// Eleven rows, one more than the first sheet takes, printed under both calculation settings. The
// last item falls alone on row 12 of the second sheet, where the closing mark stands, and the
// asterisks follow on row 13.
TEST_F(Layouts, ZaremboMarksTheLastItemAndContinuesOnItsOwnPage) {
    itens(10, 701);
    // The date line is the note's issue date (03/11/2025), not today's.
    struct Caso {
        const char* calculo;
        int base, linhaData, colunaAno;
    };
    // With METODO_C the product block moves ten columns to the left (CAIXAS from 137 to 127) and
    // the date line goes up one row, but the year moves right, from 135 to 150. That is why the
    // year's column is given whole and not added to the base.
    for (const Caso& c : {Caso{nullptr, 0, 34, 135}, Caso{"METODO_C", -10, 33, 150}}) {
        SCOPED_TRACE(c.calculo ? c.calculo : "-");
        // The null pointer becomes a null value, so the column is really set to NULL and not to an
        // empty text.
        executa("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = :C",
                {{"C", c.calculo ? QVariant(QString(c.calculo)) : QVariant()}});
        // The window's printer as it stands (136 columns): the layout's page is the caller's to set.
        const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_zarembo");
        EXPECT_TRUE(p.warnings().isEmpty()) << qPrintable(p.warnings().join("|"));
        ASSERT_EQ(p.pageCount(), 2);
        EXPECT_EQ(coluna(p, 1, 13, "CAIXAS"), c.base + 137);
        EXPECT_EQ(coluna(p, 1, 21, "CONTINUA..."), c.base + 140);
        EXPECT_EQ(coluna(p, 2, 12, "FINALIZADO   "), c.base + 140);
        EXPECT_EQ(linha(p, 2, 13), QStringList{QString(89, '*')});
        // Under METODO_C the block names the issuing plant by its trade name.
        EXPECT_EQ(coluna(p, 1, 26, "Frigovale"), c.base ? 27 : 0);
        for (int pagina : {1, 2}) {
            EXPECT_EQ(coluna(p, pagina, c.linhaData, "2025"), c.colunaAno);
            EXPECT_EQ(linha(p, pagina, c.linhaData).mid(1), (QStringList{"03", "Novembro", "2025"}));
        }
    }
    // Order 701's lot carries the certificate's letter and number. The reading "-0" is that of a
    // lot no print has stamped.
    EXPECT_EQ(lote(90001), "C77");
    EXPECT_EQ(lote(90002), "-0");
}

TEST_F(Layouts, ProductCheckStopsThePrintBeforeAnyStampOrLine) {
    for (const char* nome : {"ex_impressao_certificado_sanitario_kestril", "ex_impressao_certificado_sanitario_mervatos",
                             "ex_impressao_certificado_sanitario_plen_via", "ex_impressao_certificado_sanitario_orvane",
                             "ex_impressao_certificado_sanitario_jendara", "ex_impressao_certificado_sanitario_lurvento"}) {
        // The checks are inside a shared helper, so without the trace a failure would not say
        // which layout it came from.
        SCOPED_TRACE(nome);
        confereSemProdutos(nome);
    }
}

// The same eleven rows are printed on two forms: Mervatos breaks after ten and closes the second
// sheet with the last item's own totals, while Plen Via still holds them all on one page.
TEST_F(Layouts, CompactSheetsCloseWithTheirOwnTotals) {
    observacao(701, {});
    itens(10, 701);
    const report::TextPrinter& m = imprime("ex_impressao_certificado_sanitario_mervatos");
    EXPECT_EQ(coluna(m, 1, 25, "CONTINUA..."), 125);
    EXPECT_EQ(linha(m, 2, 24).value(3), "   10,000");  // item 10 alone, three decimals
    const report::TextPrinter& pl = imprime("ex_impressao_certificado_sanitario_plen_via");
    EXPECT_EQ(pl.pageCount(), 1);
    EXPECT_EQ(coluna(pl, 1, 24, "611"), 25);
    EXPECT_EQ(coluna(pl, 1, 25, "CONTINUA..."), 0);
}

// With the split ticked, the edits replace the data even when they are empty. The boarding point
// therefore prints nothing, rather than falling back to the company's city, and the sender shows
// the typed text.
TEST_F(Layouts, TransferSplitEditsPrintAsTheyStandAndZeroValuesPrintNothing) {
    korva::test::tick(j->CheckBox2);
    korva::test::type(j->edtRemetente, "REMETENTE DA TRANSFERENCIA");
    korva::test::type(j->edVias, "0");
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_mervatos");
    EXPECT_FALSE(contem(p, 1, "Campo Grande - MS"));  // boarding point: its empty edit
    EXPECT_FALSE(contem(p, 1, "Frigorífico Vale do Boi Ltda"));
    EXPECT_EQ(coluna(p, 1, 26, "REMETENTE DA TRANSFERENCIA"), 93);
    EXPECT_TRUE(linha(p, 1, 31).isEmpty());  // copies at 0
    // The row holds the seal's number alone. The Selvor form differs here: it prints the time even
    // at zero.
    EXPECT_EQ(linha(p, 1, 30).join(QString()).trimmed(), "778899");  // no seal time at zero
}

// Each item takes two rows, its own and its dates line, so a sheet holds the beef and ten added
// products. Product n has its dates on row 16 + 2n: the first on 18, the tenth on 36. The eleventh
// goes to the next sheet.
TEST_F(Layouts, WistrelDatesLinesTakeTheirOwnRowsOfTheSheet) {
    itens(11, 701);
    // The added products went out of one entry lot each, all of one day; the demo's beef of two lots, its
    // own and one bought from another plant two days earlier.
    for (int i = 1; i <= 11; ++i)
        for (const QString& sql :
             {QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, UNIDADE, "
                      "QUANTIDADE) VALUES (%1, 701, %2, 'KG', 1)"),
              QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                      "PESO) VALUES (%1, %1, %2, 1)"),
              QString("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, ID_ITEM_PEDIDO_LOTE, "
                      "CODIGO_SIF, DATA_PRODUCAO, DATA_VALIDADE) VALUES (%1, %2, 1, %1, '1234', "
                      "TO_DATE('01/03/2026', 'DD/MM/YYYY'), TO_DATE('01/06/2026', 'DD/MM/YYYY'))")})
            executa(sql.arg(80100 + i).arg(70100 + i));
    korva::test::tick(j->CheckBox1);
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_wistrel");
    ASSERT_EQ(p.pageCount(), 2);
    // A product with lots of different days prints each date as a range from the earliest to the
    // latest. With a single day, as in the added products, one date stands alone.
    EXPECT_EQ(linhasCom(p, 1, "PRODUÇÃO: 12/03/2026 A 14/03/2026 VALIDADE: 11/05/2026 A 13/05/2026***"), QList<int>{16});
    EXPECT_EQ(linhasCom(p, 1, "PRODUÇÃO: 01/03/2026 VALIDADE: 01/06/2026***"),
              (QList<int>{18, 20, 22, 24, 26, 28, 30, 32, 34, 36}));
    EXPECT_EQ(coluna(p, 1, 36, "CONTINUA..."), 135);  // on the last item's dates line, column 140 less 5
    EXPECT_EQ(linhasCom(p, 2, "PRODUTO 11"), QList<int>{15});
    EXPECT_EQ(linha(p, 1, 38).value(2), "      1.090,000");  // the sheet's weight: beef and items 1 to 10
}

TEST_F(Layouts, SelvorNorteClosesEachNoteWithItsOwnRows) {
    // Both customers in one city: the consignees differ, but "DIVERSOS" needs the destinations to differ too.
    executa("UPDATE KORVA_FIN.CLIENTE SET CIDADE = 'Dourados' WHERE CODIGO_CLIENTE = 8401");
    itens(13, 702);
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_selvornorte", {701, 702});
    // Every ticked order once, whatever row of the order grid is current.
    EXPECT_EQ(valor("SELECT WM_CONCAT(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").toString(), "701,702");
    // Note 611 takes one page. Note 612 has fourteen rows, the thirteen added and its own, and
    // takes two. Page 2 is thus marked as continued, and page 3 must still name the second note's
    // consignee.
    ASSERT_EQ(p.pageCount(), 3);
    EXPECT_EQ(linha(p, 1, 24).value(0), "611");
    EXPECT_EQ(linha(p, 1, 27), QStringList{"Supermercado Pantanal Ltda"});
    EXPECT_EQ(linha(p, 1, 29).value(1), "Dourados - MS");
    EXPECT_EQ(linha(p, 2, 24).value(0), "612");
    EXPECT_EQ(coluna(p, 2, 22, "CONTINUA..."), 124);
    EXPECT_EQ(linha(p, 3, 27), QStringList{"Agropecuária Boa Vista Ltda"});
    EXPECT_EQ(linha(p, 3, 29).value(1), "Dourados - MS");
    EXPECT_EQ(linha(p, 3, 28), QStringList{"Frigorífico Vale do Boi Ltda"});
}

TEST_F(Layouts, SelvorFixedSenderCityGivesTheFixedFirm) {
    // The override holds the company's legal name, not a city. It has to match for the fixed firm
    // of the next setting to be printed.
    korva::overrideSetting("certificados/cidadeRemetente", "Frigorífico Vale do Boi Ltda");
    korva::overrideSetting("certificados/razaoSocialEmbarcador", "FIRMA FIXA LTDA");
    // Row 26 takes its name from this company, so the row must be there before the print.
    executa("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Matriz Três S/A')");
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_selvor");
    // The overrides are emptied as soon as the page exists, so that they do not reach the prints
    // of other tests.
    korva::overrideSetting("certificados/cidadeRemetente", {});
    korva::overrideSetting("certificados/razaoSocialEmbarcador", {});
    EXPECT_EQ(linha(p, 1, 26), QStringList{"Matriz Três S/A"});
    EXPECT_EQ(linha(p, 1, 28), QStringList{"FIRMA FIXA LTDA"});
    EXPECT_EQ(linha(p, 1, 30).value(0), "00:00:00");  // the seal time always, zero too
}

// The first part prints two notes and looks for each observation on its own page only. The second
// gives one note a text too long for the sheet, which must go on to the next page.
TEST_F(Layouts, DravikObservationIsEachNotesOwnAndGoesOnInsteadOfOverprinting) {
    observacao(702, "SEBO NAO COMESTIVEL");
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_dravik", {701, 702});
    ASSERT_EQ(p.pageCount(), 2);
    EXPECT_TRUE(contem(p, 1, "MANTER ENTRE 0 E 4 GRAUS"));
    EXPECT_TRUE(contem(p, 2, "SEBO NAO COMESTIVEL"));
    EXPECT_FALSE(contem(p, 2, "MANTER ENTRE"));
    EXPECT_EQ(linhasCom(p, 1, QString(126, 'X')), (QList<int>{14, 15, 16, 17, 18, 19, 20, 21, 22}));

    itens(1, 701);
    observacao(701, QString(1500, 'o'));  // thirteen lines with its asterisks: more than the ten rows left
    const report::TextPrinter& q = imprime("ex_impressao_certificado_sanitario_dravik", {701});
    for (const auto& c : q.calls()) {
        // Column 9 is where the lines of the product block begin. They may go down to row 22 at
        // most, because row 23 holds the continuation mark.
        if (c.col == 9) {
            EXPECT_LE(c.row, 22) << c.page << " " << qPrintable(c.text);
        }
    }
    EXPECT_EQ(coluna(q, 1, 23, "CONTINUA..."), 124);
    EXPECT_TRUE(contem(q, 2, QString(26, 'o') + "X"));
}

// Two forms are covered: on Jendara the last order's 300 characters take the three rows at the
// foot of the block, and on Orvane a text of 1000 characters runs over to a second page.
TEST_F(Layouts, UnrolledObservationRecountedFromTheLastRowAndCutAtEightRows) {
    observacao(701, {});
    observacao(702, QString(300, 'z'));
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_jendara", {701, 702});
    ASSERT_LE(p.pageCount(), 2);
    EXPECT_EQ(linhasCom(p, p.pageCount(), "zzzz"), (QList<int>{31, 32, 33}));

    observacao(701, QString(1000, 'k'));
    const report::TextPrinter& longa = imprime("ex_impressao_certificado_sanitario_orvane", {701});
    // Letters are counted instead of rows, so a piece lost at the page break and a piece printed
    // twice both change the total.
    int impressos = 0;
    for (const auto& c : longa.calls())
        if (c.text.startsWith('k') || c.text.contains(" k")) impressos += int(c.text.count('k'));
    EXPECT_EQ(impressos, 1000);  // eight rows on the page, the rest on the next one
    EXPECT_EQ(longa.pageCount(), 2);
}

// Order 701 carries an observation and 702 none: the last row's text is empty, and the row the first one
// reserved at the foot of the block stays blank instead of being crossed out.
TEST_F(Layouts, UnrolledObservationRowsStayThoseTheFirstRowReserved) {
    const report::TextPrinter& p = imprime("ex_impressao_certificado_sanitario_orvane", {701, 702});
    ASSERT_EQ(p.pageCount(), 1);
    // The comparison is with all the rows of the page that hold the crossing, so a list ending at
    // 32 also proves that the reserved row below it was not crossed out.
    QList<int> riscadas;
    for (int r = 18; r <= 32; ++r) riscadas << r;
    EXPECT_EQ(linhasCom(p, 1, QString(120, 'x')), riscadas);
    EXPECT_FALSE(contem(p, 1, "MANTER"));
}

TEST_F(Layouts, UnrolledObservationJoinsTheMemoAndTheOrdersText) {
    // Two blanks and a line end close the memo. Trimmed, only the joining blank is left before the
    // order's text. Kept, they give four blanks: the two typed, the line end turned into one, and
    // the joining one.
    memo("Manter resfriado.  \n");
    observacao(701, "SEBO");
    struct Caso {
        const char* layout;
        QString linha;
    };
    // The Orvane forms trim the memo first; Jendara and Lurvento keep its blanks and line end (as a blank).
    for (const Caso& c : {Caso{"ex_impressao_certificado_sanitario_orvane", "Manter resfriado. SEBO"},
                          {"ex_impressao_certificado_sanitario_orvane_ambrosa", "Manter resfriado. SEBO"},
                          {"ex_impressao_certificado_sanitario_orvane_trelvik", "Manter resfriado. SEBO"},
                          {"ex_ImpressaoCertificadoSanitarioOrvaneVelcaro", "Manter resfriado. SEBO"},
                          {"ex_impressao_certificado_sanitario_jendara", "Manter resfriado.    SEBO"},
                          {"ex_impressao_certificado_sanitario_lurvento", "Manter resfriado.    SEBO"}}) {
        SCOPED_TRACE(c.layout);
        QStringList linhas;
        for (const auto& k : imprime(c.layout, {701}).calls())
            if (k.text.startsWith("Manter")) linhas << k.text;
        // The whole list is compared, so the joined text must come out once and on a single line.
        EXPECT_EQ(linhas, QStringList{c.linha});
    }
}

// The same tallow order tells the forms apart by its row: 19 on Orvane's inedible form and 16 on
// Velcaro's. The Trelvik form is then checked for its missing seal time and for the consignee's
// name cut at 36 characters.
TEST_F(Layouts, OrvaneFormsByKindAndPlant) {
    const report::TextPrinter& o = imprime("ex_impressao_certificado_sanitario_orvane", {702});
    EXPECT_EQ(linhasCom(o, 1, "SEBO BOVINO INDUSTRIAL"), QList<int>{19});  // inedible form
    EXPECT_EQ(lote(90003), "C77");
    const report::TextPrinter& v = imprime("ex_ImpressaoCertificadoSanitarioOrvaneVelcaro", {702});
    EXPECT_EQ(linhasCom(v, 1, "SEBO BOVINO INDUSTRIAL"), QList<int>{16});  // always the edible form
    // A name of 40 equal letters makes the cut visible: a run of 36 must be found and a run of 37
    // must not.
    executa("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = :R WHERE CODIGO_CLIENTE = 200", {{"R", QString(40, 'c')}});
    const report::TextPrinter& t = imprime("ex_impressao_certificado_sanitario_orvane_trelvik", {701});
    EXPECT_EQ(linha(t, 1, 48).value(0), "XXXXXX");  // no seal time
    EXPECT_TRUE(contem(t, 1, QString(36, 'c')));
    EXPECT_FALSE(contem(t, 1, QString(37, 'c')));
}

TEST_F(Layouts, TamaruParaBreaksAfterFourteenWithTotalsOnEveryPage) {
    // Fifteen rows with the beef, one over the fourteen of a page. The expected weights follow
    // from added item n weighing n times 10.5: items 1 to 13 give 955.5, the beef 512.5, together
    // 1468, and item 14 gives 147.
    itens(14, 701);
    const report::TextPrinter& para = imprime("ex_impressao_certificado_sanitario_tamaru_para");
    EXPECT_EQ(coluna(para, 1, 28, "CONTINUA..."), 122);
    EXPECT_EQ(coluna(para, 1, 30, "      1.468,000"), 66);  // totals on every page: beef and items 1 to 13
    EXPECT_EQ(coluna(para, 2, 30, "        147,000"), 66);  // item 14 alone
    // The pitch is read from the window's second printer, which the other layout tests here do not
    // look at.
    EXPECT_EQ(j->RDprint2->FonteTamanhoPadrao, report::Cpp::S17cpp);
}

TEST_F(Layouts, IrsolvaSetsItsPageAndBreaksAfterTen) {
    itens(10, 701);
    const report::TextPrinter& irsolva = imprime("ex_impressao_certificado_sanitario_irsolva");
    EXPECT_EQ(coluna(irsolva, 1, 22, "CONTINUA..."), 4);
    // Unlike the forms whose page the caller sets, this layout sets its own width on the printer.
    EXPECT_EQ(irsolva.TamanhoQteColunas, 94);
    EXPECT_EQ(linhasCom(irsolva, 2, QString(90, '*')), QList<int>{13});
}

// The date is looked for in a fixed order: the typed one, then the company's billing date in
// situation A, then today. Each step adds the next stronger source and prints again.
TEST_F(Layouts, IrsolvaDatesByTheCompanysOpenBillingDateElseToday) {
    const report::TextPrinter& hoje = imprime("ex_impressao_certificado_sanitario_irsolva");
    EXPECT_EQ(linha(hoje, 1, 34).mid(1), (QStringList{"16", "Março", "26"}));  // no billing date: today
    // This date is in situation F and must be passed over. The one in situation A, inserted next,
    // is what the certificate takes.
    executa("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
            "VALUES (1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'F')");
    executa("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (CODIGO_EMPRESA, DATA_FATURAMENTO, SITUACAO) "
            "VALUES (1, TO_DATE('14/03/2026', 'DD/MM/YYYY'), 'A')");
    const report::TextPrinter& aberta = imprime("ex_impressao_certificado_sanitario_irsolva");
    EXPECT_EQ(linha(aberta, 1, 34).mid(1), (QStringList{"14", "Março", "26"}));
    korva::test::type(j->edit_data_emissao, "01/02/2026");
    const report::TextPrinter& digitada = imprime("ex_impressao_certificado_sanitario_irsolva");
    EXPECT_EQ(linha(digitada, 1, 34).mid(1), (QStringList{"01", "Fevereiro", "26"}));
    // The billing date that cannot be read gives today's date; the certificate still prints.
    korva::test::type(j->edit_data_emissao, "");
    // The typed date is cleared first, or it would win and the billing date would not matter. The
    // table is dropped last because the earlier steps need it.
    executa("DROP TABLE KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
    const report::TextPrinter& falha = imprime("ex_impressao_certificado_sanitario_irsolva");
    EXPECT_EQ(linha(falha, 1, 34).mid(1), (QStringList{"16", "Março", "26"}));
}

// The window without a load prints what was typed into it: three items on rows 11 to 13, a line of
// asterisks on 14 and the crossing from 15 to 22. The total is 100.5 + 201 + 301.5 = 603.
TEST_F(Layouts, StandAloneDravikPrintsTheTypedItems) {
    TF_CertificadoInspecaoAvulsa a;
    a.show();
    esvaziaItens(a);  // the demo's own typed item
    for (const auto& [peso, volume] : {std::pair{"100,5", "1"}, {"201", "2"}, {"301,5", "3"}}) incluiItem(a, peso, volume);
    korva::test::type(a.Edit2, "MERCADO CENTRAL");
    const report::TextPrinter& p = imprimeAvulsa(a, "ex_impressao_certificado_sanitario_avulso_dravik");
    EXPECT_EQ(linhasCom(p, 1, "CONTRAFILE BOVINO RESFRIADO"), (QList<int>{11, 12, 13}));
    EXPECT_EQ(linha(p, 1, 14), QStringList{QString(73, '*')});
    EXPECT_EQ(linhasCom(p, 1, QString(126, 'X')), (QList<int>{15, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(coluna(p, 1, 24, "        603,000"), 76);
    EXPECT_EQ(linha(p, 1, 27), QStringList{"MERCADO CENTRAL"});
    confereTexto("avulso_dravik.txt", p);
    // A certificate-window layout is no layout of this window.
    a.cbLayout->clear();
    // The item's text is the user's name and its data the routine name. The index is set after the
    // list is refilled, since clearing it leaves no choice.
    a.cbLayout->addItem(nomeLayoutUsuario("ex_impressao_certificado_sanitario_zarembo"),
                        "ex_impressao_certificado_sanitario_zarembo");
    a.cbLayout->setItemIndex(0);
    prompts->answer(ui::mrOk, "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
    korva::test::press(a.B_Imprime);
    // No answer left over means that the message was really shown.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Certificados, LayoutsDourados, ::testing::ValuesIn(kCasos),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the part from the first dot on is dropped: "orvane.txt"
                             // gives "orvane".
                             QString nome = QString::fromLatin1(info.param.arquivo).section('.', 0, 0);
                             return nome.toStdString();
                         });

}  // namespace
