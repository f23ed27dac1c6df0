// Report parameter windows: the click guard, the preview, and each export read back from its file.
#include <QFileInfo>
#include <QRegularExpression>

#include "framework/preview.h"
#include "framework/print_form5.h"
#include "framework/relatorio_exportar.h"
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"
#include "platform/ui/language.h"
#include "tests/framework_reports/reports_fixture.h"
#include "tests/support/user_hands.h"

namespace {

using korva::test::ReportsTest;

// A parameter window of a report, as the modules derive them.
class JanelaRelatorio : public TF_Print_Form5 {
public:
    JanelaRelatorio() {
        B_Imprime->onClick = [this](QObject*) {
            // Counted on entry, before a throw or a declined printer dialog can end the run, so
            // the number tells how many clicks got past the guard. The nested press further down
            // happens only at count 1; if the guard let it in, the count would become 2 and the
            // nesting would stop there.
            ++impressoes;
            if (falha) throw std::runtime_error("impressora fora de linha");
            if (pedeImpressora && !ui::choosePrinter(PrintDialog1)) return;
            // The message loop of a running report lets a second click through.
            if (impressoes == 1) korva::test::press(B_Imprime);
        };
        finishCreate();
    }
    int impressoes = 0;
    bool falha = false;
    bool pedeImpressora = false;
};

TEST_F(ReportsTest, AReportButtonRunsOnceAtATime) {
    QStringList erros;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    JanelaRelatorio janela;
    janela.show();
    korva::test::press(janela.B_Imprime);
    // Two presses reached the button, one of them nested in the handler, yet the handler ran once.
    EXPECT_EQ(janela.impressoes, 1);
    EXPECT_FALSE(janela.botaoClicado());
    janela.falha = true;
    korva::test::press(janela.B_Imprime);  // fails, and the guard is released for the next click
    EXPECT_EQ(erros, QStringList({"impressora fora de linha"}));
    EXPECT_FALSE(janela.botaoClicado());
    janela.falha = false;
    korva::test::press(janela.B_Imprime);
    // The run that failed is counted too: one from the first click, one from the click that threw,
    // one from this click, which makes 3.
    EXPECT_EQ(janela.impressoes, 3);
    EXPECT_FALSE(janela.B_Exportar->isVisibleTo(&janela));
    EXPECT_EQ(janela.caption(), "Relatorio");

    // The handler asks for the printer through the window's own dialog, which keeps the choice.
    janela.pedeImpressora = true;
    ui::PrinterChoice escolha;
    escolha.printer = "Expedicao";
    escolha.copies = 2;
    // The answer has to be queued before the press, because the handler asks for the printer while
    // the press is still running.
    prompts->answerPrinter(escolha);
    korva::test::press(janela.B_Imprime);
    EXPECT_EQ(janela.PrintDialog1.printer, "Expedicao");
    EXPECT_EQ(janela.PrintDialog1.copies, 2);
}

TEST_F(ReportsTest, TheNewerParameterWindowFollowsTheUsersLanguage) {
    auto& idioma = ui::LanguageDispatcher::instance();
    // The dispatcher is one instance shared by the whole process, so the language is put back by a
    // destructor, which also runs if an exception leaves the test. Being declared before the
    // window, it is destroyed after it.
    struct Restaura {
        ~Restaura() { ui::LanguageDispatcher::instance().setLanguage(ui::LanguageDispatcher::Portuguese); }
    } restaura;
    // Set before the window is built, so the first two checks cover the texts a new window takes.
    // The later switch to Portuguese covers a window that already exists.
    idioma.setLanguage(ui::LanguageDispatcher::English);
    TF_Print_Form5 janela;
    EXPECT_EQ(janela.B_Imprime->caption(), "&Print");
    EXPECT_EQ(janela.B_Sair->toolTip(), "Close the window");
    idioma.setLanguage(ui::LanguageDispatcher::Portuguese);
    EXPECT_EQ(janela.B_Imprime->caption(), "&Imprime");
    EXPECT_EQ(janela.B_Visualiza->toolTip(), "Exibir o relatório em vídeo");
}

// Three rows with awkward values and a parameter window, shared by the export tests. Each test
// reads its file back instead of trusting that the export reported success.
class Exportacao : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        c().execute("CREATE TABLE TESTE_EXPORTA (NOME VARCHAR2(40), VALOR NUMBER(12,2), VALOR_TOTAL NUMBER(12,2), "
                    "QTD NUMBER(5), DATA DATE, CODIGO VARCHAR2(20))");
        // The values are picked for the exports: a name holding the separator of the semicolon
        // text, and codes that read as a number (12,50), as a date (01/02/2024) and as neither
        // (A-12). The last row has no date.
        c().execute("INSERT INTO TESTE_EXPORTA VALUES ('A;B', 12.5, 30, 3, TO_DATE('01/02/2024', 'DD/MM/YYYY'), '12,50')");
        c().execute("INSERT INTO TESTE_EXPORTA VALUES ('Carlos', 7, 8, 1, TO_DATE('05/03/2024', 'DD/MM/YYYY'), '01/02/2024')");
        c().execute("INSERT INTO TESTE_EXPORTA VALUES ('Dora', 1, 2, 2, NULL, 'A-12')");
        q.setDatabase(&db->database());
        q.setSql("SELECT NOME, VALOR, VALOR_TOTAL, QTD, DATA, CODIGO FROM TESTE_EXPORTA ORDER BY NOME");
        q.open();
        // QTD, DATA and CODIGO get no label here, so tests that choose columns by label name QTD
        // by its field name.
        q.fieldByName("NOME").setDisplayLabel("Nome");
        q.fieldByName("VALOR").setDisplayLabel("Valor");
        q.fieldByName("VALOR_TOTAL").setDisplayLabel("Valor Total");
    }
    db::Query q;
    TF_Print_Form5 janela;
};

TEST_F(Exportacao, SemicolonTextOfTheChosenFields) {
    const QString csv = file("saida.csv");
    // FALTA is no column of the query; the export is expected to leave it out, title and values
    // alike, and go on with the next entry.
    const QString campos = R"([{"campo":"NOME","descricao":"Nome"},{"campo":"FALTA","descricao":"X"},
                               {"campo":"QTD","descricao":"Qtd"}])";
    janela.exportar_csv_filtro_fields(q, csv, campos);
    // The file starts with the UTF-8 byte order mark, and every line ends with a separator as well
    // as CR LF. A semicolon inside a value is dropped, as no quoting is used: 'A;B' with quantity
    // 3 becomes "AB;3;".
    EXPECT_EQ(readFile(csv), QByteArray("\xEF\xBB\xBFNome;Qtd;\r\nAB;3;\r\nCarlos;1;\r\nDora;2;\r\n"));
    // From the current row on.
    q.first();
    // Two steps from the first row lead to the third, Dora, so neither A;B nor Carlos may appear
    // in the next file.
    q.next();
    q.next();
    janela.exportar_csv_filtro_fields(q, csv, R"([{"campo":"NOME","descricao":"Nome"}])");
    EXPECT_EQ(readFile(csv), QByteArray("\xEF\xBB\xBFNome;\r\nDora;\r\n"));

    // Three ways to be wrong: an object where a list is expected, an entry without its
    // "descricao", and text that is not JSON.
    for (const QString& ruim : {QStringLiteral("{\"campo\":\"NOME\"}"), QStringLiteral("[{\"campo\":\"NOME\"}]"),
                                QStringLiteral("não é json")}) {
        try {
            janela.exportar_csv_filtro_fields(q, file("ruim.csv"), ruim);
            // Reached only when the export did not throw, which would otherwise let the bad list
            // pass unnoticed.
            ADD_FAILURE() << ruim.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Erro ao Gerar Arquivo!\r")) << e.what();
        }
    }
    // The field list is refused before the output file is created, so no empty file is left
    // behind.
    EXPECT_FALSE(QFileInfo::exists(file("ruim.csv")));
}

TEST_F(Exportacao, SpreadsheetOfEveryFieldOrOfTheListedOnes) {
    const QString xlsx = file("saida.xlsx");
    prompts->answer(ui::mrNo, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    janela.exportar_excel2(q, xlsx);
    EXPECT_EQ(prompts->prompts().last().caption, ".:: Processo Concluído ::.");
    EXPECT_TRUE(strings(xlsx).contains("Valor Total"));
    EXPECT_TRUE(strings(xlsx).contains("A;B"));
    EXPECT_TRUE(sheet(xlsx).contains("<v>12.5</v>"));  // a number, not a text
    EXPECT_TRUE(opened.isEmpty());

    // Only ",Valor," of the list: the field labelled Valor, not Valor Total. Yes opens it.
    prompts->answer(ui::mrYes, "Deseja visualizar a planilha?");
    // The commas on both sides are part of the match: ",Valor," is found in the list, while
    // ",Valor Total," is not.
    janela.exportar_excel_filtro_fields(q, ",Valor,QTD,", xlsx);
    EXPECT_TRUE(strings(xlsx).contains(">Valor<"));
    EXPECT_FALSE(strings(xlsx).contains("Valor Total"));
    EXPECT_FALSE(strings(xlsx).contains("Nome"));
    EXPECT_EQ(opened, QStringList({"open:" + xlsx}));

    // No program takes the file: the warning, and the file stays.
    openerAnswer = false;
    // Answers are queued in the order the questions come: first yes to viewing, then the warning
    // that nothing could open the file.
    prompts->answer(ui::mrYes, "Deseja visualizar a planilha?");
    prompts->answer(ui::mrOk, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.");
    janela.exportar_excel2(q, xlsx);
    EXPECT_TRUE(QFileInfo::exists(xlsx));

    // A file that cannot be written.
    prompts->answer(ui::mrOk, "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa");
    // The folder does not exist, so writing fails; the user gets a message and no exception
    // reaches the caller.
    janela.exportar_excel2(q, file("nao/existe/saida.xlsx"));
}

TEST_F(Exportacao, SpreadsheetThroughTheOldAutomationPath) {
    const QString xlsx = file("auto.xlsx");
    prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
    // The last argument limits the columns: 2 writes the first two, Nome and Valor, and leaves out
    // Valor Total. The calls with 0 write them all.
    janela.exportar_excel(q, xlsx, 2);
    EXPECT_TRUE(strings(xlsx).contains("Nome"));
    EXPECT_TRUE(strings(xlsx).contains(">Valor<"));
    EXPECT_FALSE(strings(xlsx).contains("Valor Total"));

    // Texts that read as numbers or dates go as such; the rest as text.
    prompts->answer(ui::mrNo, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    // The export above left this file in place, so the next one must ask before overwriting.
    // Comparing the bytes shows that a no leaves it untouched.
    const QByteArray antes = readFile(xlsx);
    janela.exportar_excel(q, xlsx, 0);
    EXPECT_EQ(readFile(xlsx), antes);
    prompts->answer(ui::mrYes, "Deseja sobrescrever");
    prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
    janela.exportar_excel(q, xlsx, 0);
    EXPECT_TRUE(sheet(xlsx).contains("<v>12.5</v>"));
    EXPECT_TRUE(strings(xlsx).contains("A-12"));
    // Cells written as numbers or dates are not among the sheet's texts, so the absence of these
    // two codes shows they were converted, while A-12 stayed a text.
    EXPECT_FALSE(strings(xlsx).contains("01/02/2024"));
    EXPECT_FALSE(strings(xlsx).contains("12,50"));

    // An empty query: an empty sheet, no header either.
    q.close();
    q.setSql("SELECT NOME FROM TESTE_EXPORTA WHERE 1 = 0");
    q.open();
    prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
    janela.exportar_excel(q, file("vazia.xlsx"), 0);
    EXPECT_FALSE(strings(file("vazia.xlsx")).contains("NOME"));


    // Column widths, read back from the sheet: a title or a value longer than the column widens it (three
    // characters of room for a title, ten for a value); short ones keep the default of 8.43.
    c().execute("CREATE TABLE TESTE_LARGURA (A VARCHAR2(40), B VARCHAR2(40), C VARCHAR2(40), D VARCHAR2(40))");
    // One column for each case: A has a short value under a 20-character title, B a 30-character
    // value under a short title, C is short in both, and D has a 30-character title and no value.
    c().execute("INSERT INTO TESTE_LARGURA VALUES ('curto', 'Um valor com trinta caracteres', 'x', NULL)");
    db::Query larguras(&db->database());
    larguras.setSql("SELECT A, B, C, D FROM TESTE_LARGURA");
    larguras.open();
    larguras.fieldByName("A").setDisplayLabel(QString::fromUtf8("Vinte caracteres ..."));
    larguras.fieldByName("B").setDisplayLabel("Nome");
    larguras.fieldByName("C").setDisplayLabel("Nome");
    larguras.fieldByName("D").setDisplayLabel(QString("T").repeated(30));
    prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
    janela.exportar_excel(larguras, file("larguras.xlsx"), 0);
    QMap<int, double> lidas;
    // Takes the column number from "min" and its width. A single entry spanning several columns
    // would count once, and the check for 4 entries would then fail.
    static const QRegularExpression col(R"re(<col min="(\d+)" max="\d+" width="([0-9.]+)")re");
    for (auto it = col.globalMatch(sheet(file("larguras.xlsx"))); it.hasNext();) {
        const auto m = it.next();
        lidas[m.captured(1).toInt()] = m.captured(2).toDouble();
    }
    // The file holds each width plus the spreadsheet's cell padding (under one character).
    const double esperadas[] = {23, 40, 8.43, 33};
    ASSERT_EQ(lidas.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(lidas.value(i + 1), esperadas[i]) << i;
        EXPECT_LT(lidas.value(i + 1), esperadas[i] + 1) << i;
    }
}

// A report over the query: the names in a detail band.
struct RelatorioNomes {
    RelatorioNomes(db::Query& q) : pipeline(&q) {
        r.pipeline = &pipeline;
        r.pageHeader().height = 10;
        r.pageHeader().addLabel("Titulo", 0, 0, 100, 8, "Relação de Nomes");
        r.detail().height = 6;
        r.detail().addDBText("Nome", 0, 0, 80, 5, "NOME");
    }
    // Declared before the report that points to it, so it is built first and destroyed last. The
    // query is only referred to and must outlive both.
    report::QueryPipeline pipeline;
    report::BandReport r;
};

TEST_F(Exportacao, ReportToPdfAndTheExportDialog) {
    RelatorioNomes rel(q);
    const QString pdf = file("nomes.pdf");
    prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
    janela.exportar_pdf(rel.r, pdf);
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains("Relação de Nomes"));
    // Checks the row order; Carlos has to be present as well for this to mean anything, since a
    // missing name gives -1.
    EXPECT_LT(texto.indexOf("Carlos"), texto.indexOf("Dora"));

    // The dialog: an empty path is refused; PDF always gets ".pdf"; Excel writes the path as typed.
    ui::ModalDriver driver;
    driver.on("F_RelatorioExportar", [&](ui::Form& f) {
        auto& d = static_cast<TF_RelatorioExportar&>(f);
        EXPECT_EQ(d.cxComboFormaExportar->text(), "Excel");
        EXPECT_FALSE(d.b_imprime->isVisibleTo(&d));
        prompts->answer(ui::mrOk, "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!");
        korva::test::press(d.B_Localiza);
        korva::test::type(d.caminho, file("rel.xlsx"));
        // The path already typed is kept, so PDF appends its ending and writes rel.xlsx.pdf. Going
        // back to Excel then writes rel.xlsx itself, and the two files do not collide.
        korva::test::choose(d.cxComboFormaExportar, "PDF");
        prompts->answer(ui::mrOk, "Relatório exportado com sucesso");
        korva::test::press(d.B_Localiza);
        korva::test::choose(d.cxComboFormaExportar, "Excel");
        prompts->answer(ui::mrNo, "Deseja visualizar a planilha?");
        korva::test::press(d.B_Localiza);
        return int(ui::mrCancel);
    });
    janela.exportar_relatorio(&q, &rel.r, 0);
    // Both module-wide window pointers must be null again once the dialog has closed.
    EXPECT_EQ(F_RelatorioExportar, nullptr);
    EXPECT_EQ(F_Print_Form5, nullptr);
    EXPECT_TRUE(pdfText(file("rel.xlsx.pdf")).contains("Dora"));
    EXPECT_TRUE(strings(file("rel.xlsx")).contains("Carlos"));

    // The preview of a parameter window.
    QStringList textos;
    ui::ModalDriver previa;
    previa.on("F_Preview", [&](ui::Form&) {
        // The texts are copied out while the preview is still open, as its document is reached
        // through the window's pointer.
        textos = F_Preview->ppViewer1->document()->page(0).texts();
        return int(ui::mrCancel);
    });
    janela.Preview(&janela, rel.r);
    EXPECT_TRUE(textos.contains("Carlos"));
}

}  // namespace
