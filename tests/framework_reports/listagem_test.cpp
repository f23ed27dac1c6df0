// List reports built from grids, the base reports' logo and empty data, and the preview's navigation.
#include <QScrollBar>
#include <QTemporaryDir>

#include "framework/entry_grid2.h"
#include "framework/entry_grid5.h"
#include "framework/listagem.h"
#include "framework/listagem5.h"
#include "framework/preview.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "tests/framework_reports/reports_fixture.h"
#include "tests/support/user_hands.h"

namespace {

using korva::test::ReportsTest;

class Listagem : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        q.setDatabase(&db->database());
        q.setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
        q.open();
        ds.setDataSet(&q);
        razaoSocial = c().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
        cidade = c().scalar("SELECT CIDADE FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    }
    // Captions, in order, of the column labels of a built report, with their alignment.
    static QStringList titulos(RelatorioPadrao& r, report::Band& cabecalho) {
        Q_UNUSED(r);
        QStringList t;
        for (const auto& e : cabecalho.elements())
            t << e->text + (e->align == report::Align::Right ? ">" : "<");
        return t;
    }
    template <class Grid>
    void colunas(Grid& g, int largura) {
        g.setDataSource(&ds);
        g.addColumn("CODIGO_EMPRESA", "Código", largura);
        g.addColumn("RAZAO_SOCIAL", "Razão Social", largura);
        g.addColumn("CIDADE", "Cidade", largura);
        g.setColumnVisible(g.addColumn("UF", "UF", largura), false);
    }
    db::Query q;
    db::DataSource ds;
    QString razaoSocial, cidade;
};

TEST_F(Listagem, ColumnsFromEachKindOfGrid) {
    ui::DBGrid grid(nullptr, "DBGrid1");
    colunas(grid, 80);
    grid.column(0).alignment = Qt::AlignRight;
    ui::GridView view(nullptr, "cxGrid1DBTableView1");
    colunas(view, 80);

    TF_Listagem antigo;
    antigo.CriaRelatorio(grid);
    TF_Listagem5 novo, tabela, bandas;
    novo.CriaRelatorio(grid);
    tabela.CriaRelatorio(view);
    bandas.CriaRelatorioBandas(view);

    // The old list keeps the grid's alignment and its visible columns; the newer one lists hidden columns
    // too and right-justifies numbers only for data grids, texts as well for table views.
    EXPECT_EQ(titulos(antigo, *antigo.ColumnHeaderBand1), QStringList({"Código>", "Razão Social<", "Cidade<"}));
    EXPECT_EQ(titulos(novo, *novo.ColumnHeaderBand1),
              QStringList({"Código>", "Razão Social<", "Cidade<", "UF<"}));
    EXPECT_EQ(titulos(tabela, *tabela.ColumnHeaderBand1),
              QStringList({"Código>", "Razão Social>", "Cidade>", "UF>"}));
    EXPECT_EQ(titulos(bandas, *bandas.ColumnHeaderBand1), QStringList({"Código>", "Razão Social>", "Cidade>"}));

    // A column without an alignment of its own lists its field as the grid shows it: numbers to the right,
    // under a title on the left; so do the columns a grid makes for itself.
    ui::DBGrid semAlinhamento(nullptr, "DBGrid2"), propria(nullptr, "DBGrid3");
    colunas(semAlinhamento, 80);
    propria.setDataSource(&ds);
    for (ui::DBGrid* g : {&semAlinhamento, &propria}) {
        TF_Listagem r;
        r.CriaRelatorio(*g);
        const auto& d = r.DetailBand1->elements();
        ASSERT_GE(d.size(), 2u) << g->objectName().toStdString();
        EXPECT_EQ(d[0]->align, report::Align::Right) << g->objectName().toStdString();
        EXPECT_EQ(d[1]->align, report::Align::Left) << g->objectName().toStdString();
        EXPECT_EQ(r.ColumnHeaderBand1->elements()[0]->align, report::Align::Left) << g->objectName().toStdString();
    }

    // Columns side by side at the grid's widths, and the data under their titles.
    const auto& labels = antigo.ColumnHeaderBand1->elements();
    const auto& dados = antigo.DetailBand1->elements();
    ASSERT_EQ(dados.size(), 3u);
    EXPECT_NEAR(labels[1]->left, PixelsParaMm(80), 1e-9);
    EXPECT_NEAR(dados[2]->left, labels[2]->left, 1e-9);
    EXPECT_EQ(dados[1]->field, "RAZAO_SOCIAL");
    EXPECT_EQ(antigo.Report.page.orientation, report::Orientation::Portrait);

    antigo.QRLabel1->text = "Listagem Empresas";
    const report::Document doc = antigo.Gera();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.findText(razaoSocial).size(), 1u);
    EXPECT_EQ(doc.findText("Listagem Empresas").size(), 1u);
    EXPECT_EQ(doc.findText("Emissão:").size(), 1u);
    // A company without a logo: the picture stays empty, and is read once.
    EXPECT_EQ(antigo.QRImage1Tag, 1);
    EXPECT_TRUE(antigo.QRImage1->image.isNull());
}

// Columns wider together than the landscape sheet are narrowed alike to fit it: none is left out, and each
// title and value stays inside its own column.
TEST_F(Listagem, WideGridsTurnThePageAndNarrowWhatStillDoesNotFit) {
    ui::DBGrid grid(nullptr, "DBGrid1");
    colunas(grid, 300);  // 79 mm each: three fit a landscape sheet, not a portrait one, nor four
    grid.setColumnVisible(3, true);
    TF_Listagem5 r;
    const double emissao = r.QRLabel5->left, titulo = r.QRLabel1->left;
    r.CriaRelatorio(grid);
    EXPECT_EQ(r.Report.page.orientation, report::Orientation::Landscape);
    ASSERT_EQ(r.ColumnHeaderBand1->elements().size(), 4u);
    ASSERT_EQ(r.DetailBand1->elements().size(), 4u);
    const auto& t = r.ColumnHeaderBand1->elements();
    for (size_t i = 0; i + 1 < t.size(); ++i) EXPECT_LT(t[i]->left + t[i]->width, t[i + 1]->left) << i;
    EXPECT_LE(t.back()->left + t.back()->width, r.larguraBanda());
    EXPECT_NEAR(r.QRLabel5->left - emissao, PixelsParaMm(328), 1e-9);
    for (report::Element* e : {r.QRSysData1, r.QRLabel6, r.QRSysData2}) EXPECT_GT(e->left, 200) << e->name().toStdString();
    EXPECT_EQ(r.QRLabel1->left, titulo);
    const report::Document doc = r.Gera();
    EXPECT_EQ(doc.page(0).widthMm, 297);
    EXPECT_EQ(doc.findText(cidade).size(), 1u);
}

TEST_F(Listagem, EmptyDataAndGridsWithoutData) {
    q.close();
    q.setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE 1 = 0");
    q.open();
    ui::DBGrid grid(nullptr, "DBGrid1");
    grid.setDataSource(&ds);
    TF_Listagem antigo;
    antigo.CriaRelatorio(grid);
    TF_Listagem5 novo;
    novo.CriaRelatorio(grid);
    EXPECT_EQ(antigo.ColumnHeaderBand1->elements().size(), 2u);  // the grid's own columns, one per field
    EXPECT_EQ(antigo.Gera().pageCount(), 0);                     // the old base prints nothing
    EXPECT_EQ(novo.Gera().pageCount(), 1);                       // the newer one still prints its page

    ui::DBGrid semDados(nullptr, "DBGrid2");
    TF_Listagem5 vazio;
    vazio.CriaRelatorio(semDados);
    EXPECT_TRUE(vazio.ColumnHeaderBand1->elements().empty());
    EXPECT_EQ(vazio.dataSet(), nullptr);
}

// A table view's list shows its values as the grid does: the fields' display formats, a ticked box for a
// check-box column instead of its stored value, and the grid's footer total under its column.
TEST_F(Listagem, TableViewValuesReadAsTheGridShowsThem) {
    q.close();
    q.setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_EMPRESA * 1000.5 VALOR,\n"
             " CASE WHEN CODIGO_EMPRESA = 1 THEN 1 ELSE 0 END MARCA FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    q.afterOpen = [](db::Query& d) { d.fieldByName("VALOR").setDisplayFormat(",0.00"); };
    q.open();
    ui::GridView view(nullptr, "cxGrid1DBTableView1");
    view.setDataSource(&ds);
    view.addColumn("MARCA", "Marca", 40);
    view.setCheckColumn(0, "1", "0");
    view.addColumn("RAZAO_SOCIAL", "Razão Social", 200);
    const int valor = view.addColumn("VALOR", "Valor", 100);
    view.addFooterSummary(valor, ui::SummaryKind::Sum, ",0.00");
    TF_Listagem5 r;
    r.CriaRelatorio(view);
    EXPECT_EQ(r.DetailBand1->elements()[0]->kind(), report::Element::Kind::CheckBox);
    const report::Document doc = r.Gera();
    ASSERT_GE(doc.pageCount(), 1);
    const QStringList textos = doc.page(0).texts();
    EXPECT_TRUE(textos.contains("1.000,50")) << textos.join("|").toStdString();
    EXPECT_FALSE(textos.contains("1000,5"));
    EXPECT_FALSE(textos.contains("0")) << textos.join("|").toStdString();  // no stored flag printed
    EXPECT_TRUE(textos.contains(view.footerText(valor))) << view.footerText(valor).toStdString();
    EXPECT_FALSE(view.footerText(valor).isEmpty());
}

// Five pages, each with its number.
report::Document cincoPaginas() {
    report::Document d;
    for (int i = 1; i <= 5; ++i)
        d.addPage(210, 297).add(report::Item::makeText({20, 20, 100, 10}, QStringLiteral("Página %1").arg(i)));
    return d;
}

TEST_F(ReportsTest, PreviewNavigationGoToAndZoom) {
    int geracoes = 0;
    const report::Document doc = cincoPaginas();
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        ReportViewer& v = *p.ppViewer1;
        EXPECT_TRUE(p.executed());
        EXPECT_EQ(v.absolutePageNo(), 1);
        EXPECT_EQ(p.MovrenComboBox1->text(), "Largura da Página");
        EXPECT_EQ(p.L_Status->text(), "Página 1 de 5");

        korva::test::press(p.SpeedButton6);
        EXPECT_EQ(v.absolutePageNo(), 5);
        EXPECT_EQ(p.NumEdit1->value(), 5);
        korva::test::press(p.SpeedButton4);
        EXPECT_EQ(v.absolutePageNo(), 4);
        korva::test::press(p.SpeedButton3);
        korva::test::press(p.SpeedButton5);
        EXPECT_EQ(v.absolutePageNo(), 2);

        // Go to a page by number; one beyond the report stops at its last page.
        for (auto [digitada, pagina] : {std::pair{"3", 3}, {"7", 5}}) {
            korva::test::type(p.NumEdit1, digitada, korva::test::Leave::Stay);
            korva::test::pressKey(p.NumEdit1, "Enter");
            EXPECT_EQ(v.absolutePageNo(), pagina) << digitada;
        }

        // Zoom by the list; a page taller than the window scrolls.
        p.MovrenComboBox1->setText("50%");
        EXPECT_EQ(v.zoomSetting(), ReportViewer::ZoomSetting::Percentage);
        EXPECT_EQ(v.zoomPercentage(), 50);
        p.MovrenComboBox1->setText("Página Inteira");
        EXPECT_EQ(v.zoomSetting(), ReportViewer::ZoomSetting::WholePage);
        p.MovrenComboBox1->setText("150%");
        QScrollBar* barra = v.verticalScrollBar();
        EXPECT_GT(barra->maximum(), 0);

        struct Tecla {
            int pagina;
            int posicao;  // -1: the top, 1: the bottom
            const char* tecla;
            int paginaDepois;
            int posicaoDepois;
        } teclas[] = {
            {3, 1, "PgDn", 4, -1},  // from the bottom of page 3 to the top of 4
            {4, -1, "PgUp", 3, 1},  // from the top of page 4 to the bottom of 3
            {2, -1, "Ctrl+End", 5, 0},
            {2, -1, "Ctrl+Shift+End", 2, 1},
            {4, 1, "Ctrl+Home", 1, 0},
            {4, 1, "Home", 4, -1},
        };
        for (const Tecla& t : teclas) {
            v.gotoPage(t.pagina);
            barra->setValue(t.posicao < 0 ? 0 : barra->maximum());
            korva::test::pressKey(p.NumEdit1, t.tecla);
            EXPECT_EQ(v.absolutePageNo(), t.paginaDepois) << t.tecla;
            if (t.posicaoDepois) {
                EXPECT_EQ(barra->value(), t.posicaoDepois < 0 ? 0 : barra->maximum()) << t.tecla;
            }
        }
        // Page Down inside a page only scrolls.
        barra->setValue(0);
        korva::test::pressKey(p.NumEdit1, "PgDn");
        EXPECT_EQ(barra->value(), std::min(barra->maximum(), 10 * barra->singleStep()));
        return int(ui::mrCancel);
    });
    auto* preview = new TF_Preview();
    preview->Execute([&] {
        ++geracoes;
        return doc;
    });
    delete preview;
    EXPECT_EQ(geracoes, 1);  // navigation and zoom never generate again
}

// The preview's print takes what the print dialog chose: "Print to File" writes the PDF named, with the
// copies and only the pages of the range asked for.
TEST_F(ReportsTest, ThePreviewPrintsWhatThePrintDialogChose) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("saida.pdf");
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        ui::PrinterChoice escolha;
        escolha.outputFile = pdf;
        escolha.fromPage = 2;
        escolha.toPage = 3;
        prompts->answerPrinter(escolha);
        korva::test::press(static_cast<TF_Preview&>(f).B_Imprime);
        return int(ui::mrCancel);
    });
    TF_Preview preview;
    preview.Execute(cincoPaginas());
    const QString texto = pdfText(pdf);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(texto.contains(QStringLiteral("Página %1").arg(i)), i == 2 || i == 3) << i << texto.toStdString();
}

TEST_F(ReportsTest, APreviewWhoseReportFailsStaysOpen) {
    QStringList erros;
    ui::setExceptionHandler([&](QObject*, const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    bool aberta = false;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        aberta = true;
        EXPECT_EQ(static_cast<TF_Preview&>(f).ppViewer1->pageCount(), 0);
        return int(ui::mrCancel);
    });
    TF_Preview preview;
    preview.Execute([]() -> report::Document { throw std::runtime_error("relatório com defeito"); });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(erros, QStringList({"relatório com defeito"}));
}

TEST_F(Listagem, AListReportIsPreviewedThroughTheModuleWideWindow) {
    ui::GridView view(nullptr, "cxGrid1DBTableView1");
    colunas(view, 80);
    TF_Listagem5 r;
    r.CriaRelatorio(view);
    r.QRLabel1->text = "Listagem Empresas";
    QStringList textos;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form&) {
        textos = F_Preview->ppViewer1->document()->page(0).texts();
        return int(ui::mrCancel);
    });
    r.Preview();
    EXPECT_EQ(F_Preview, nullptr);
    EXPECT_TRUE(textos.contains("Listagem Empresas"));
    EXPECT_TRUE(textos.contains(cidade));
}

// Browse windows of both generations, listing their grid.
class Janela5 : public TF_EntryGrid5 {
public:
    Janela5() : TF_EntryGrid5(nullptr, "F_Empresas5") {
        MainTable->setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE FROM KORVA_FIS.EMPRESA");
        cxGridTV = new ui::GridView(this, "cxGrid1DBTableView1");
        cxGridTV->setDataSource(DS_MainTable);
        setCaption("Empresas");
        finishCreate();
    }
};

class Janela2 : public TF_EntryGrid2 {
public:
    Janela2(db::Query* q, db::DataSource* ds) : TF_EntryGrid2(nullptr, "F_Empresas2") {
        MainTable = q;
        Grid = new ui::DBGrid(this, "DBGrid1");
        Grid->setDataSource(ds);
        B_Print->setEnabled(true);  // the older base leaves its print to the derived window, as each enables it
        setCaption("Empresas");
        finishCreate();
    }
};

TEST_F(Listagem, TheBrowseWindowsPrintButtonListsTheirGrid) {
    InstalaImpressaoListagem();
    QStringList titulos;
    bool paisagem = false;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form&) {
        const report::Document& d = *F_Preview->ppViewer1->document();
        titulos << d.page(0).textItemsContaining("Empresas").at(0)->text;
        paisagem = d.page(0).widthMm > d.page(0).heightMm;
        EXPECT_EQ(d.findText(cidade).size(), 1u);
        return int(ui::mrCancel);
    });
    Janela5 nova;
    nova.MainTable->open();
    nova.show();
    korva::test::press(nova, "B_Print");
    Janela2 antiga(&q, &ds);
    antiga.show();
    korva::test::press(antiga, "B_Print");
    EXPECT_EQ(titulos, QStringList({"Listagem Empresas", "Listagem Empresas"}));
    EXPECT_FALSE(paisagem);
}

}  // namespace
