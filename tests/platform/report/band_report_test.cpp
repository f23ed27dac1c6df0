/*
 * Checks report layout from rows to pages: an in-memory pipeline supplies the rows, BandReport
 * turns bands and their elements into a Document, and the tests look up its items by text, name
 * and position in millimetres. A report only points at its pipeline, so the pipeline has to live
 * through the run. Bands are stacked downwards from the top margin, which lets expected positions
 * be added up from band heights. Hooks run during the layout and may change bands, elements or the
 * rows of a sub-report.
 */
#include "platform/report/band_report.h"

#include <gtest/gtest.h>

#include "platform/report/format.h"
#include "platform/report/text_metrics.h"

using namespace report;

namespace {

// value is a QVariant because its type matters as well as the format: with an empty format,
// numbers, dates, texts and null each have their own default form.
struct FormatCase {
    QString format;
    QVariant value;
    QString expected;
};

TEST(ReportFormat, DisplayFormatsUseBrazilianSeparators) {
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    // A format has up to three sections split by semicolons: positive, negative, zero. A comma in
    // it asks for grouping, while the output groups with a point and uses a comma for decimals.
    // Halves round up on the decimal digits, so 2.675 gives 2,68 although the double lies just
    // below it, and -0.001 loses its sign once it rounds to zero. 999.9995 carries into a new
    // group. mm means minutes after hh and the month in a date; nn is minutes. A date and time at
    // midnight prints the date alone.
    const std::vector<FormatCase> cases = {
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 1234567.891, "1.234.567,89"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;(#,0.00)", -2.5, "(2,50)"},
        {",0.00;-R$ ,0.00", -1234.5, "-R$ 1.234,50"},
        {",0.00;-R$ ,0.00", 1234.5, "1.234,50"},
        {"Total:,0", 1234.5, "Total:1.235"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"},
        {"#.##", 0.5, ",5"},
        {"0.0#", 3.0, "3,0"},
        {"#,##0.00;-#,##0.00;Zero", 0.0, "Zero"},
        {",0.000", 999.9995, "1.000,000"},
        {"", 1.5, "1,5"},
        {"", 42, "42"},
        {",0", 1234, "1.234"},
        {"dd/mm/yyyy", QDate(2024, 3, 5), "05/03/2024"},
        {"dd/mm/yyyy hh:nn", when, "05/03/2024 14:07"},
        {"hh:mm", when, "14:07"},
        {"d 'de' mmmm 'de' yyyy", when, "5 de março de 2024"},
        {"", when, "05/03/2024 14:07:09"},
        {"", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"},
        {"", QVariant(), ""},
        {"", QString("texto"), "texto"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(displayText(c.value, c.format), c.expected) << "format " << c.format.toStdString();
}

// Rows of three categories for grouping.
QList<QVariantMap> salesRows(int perGroup) {
    // Rows of a category stand together, because a group ends where its field changes from one row
    // to the next. Item 1-3, for example, has the value 10 x 2 + 3 x 0.5 = 21.5.
    QList<QVariantMap> rows;
    const QStringList cats = {"Bovinos", "Suínos", "Aves"};
    for (int g = 0; g < cats.size(); ++g)
        for (int i = 0; i < perGroup; ++i)
            rows << QVariantMap{{"CATEGORIA", cats[g]},
                                {"ITEM", QString("Item %1-%2").arg(g).arg(i)},
                                {"VALOR", 10.0 * (g + 1) + i * 0.5}};
    return rows;
}

struct GroupedReport {
    // Declared before rep, so it is destroyed after it. rep keeps a pointer to it, so a copied
    // GroupedReport would still read the rows of the original.
    MemoryPipeline pipeline;
    BandReport rep;
    explicit GroupedReport(int perGroup) : pipeline(salesRows(perGroup), {"CATEGORIA", "ITEM", "VALOR"}) {
        rep.pipeline = &pipeline;
        rep.setPrintDateTime(QDateTime(QDate(2024, 1, 31), QTime(8, 30)));
        Band& header = rep.pageHeader();
        header.height = 10;
        header.addLabel("Titulo", 0, 0, 100, 8, "Vendas por categoria");
        // Without a %1 the text goes in front of the value; with one, as in the page footer, the
        // value takes its place.
        header.addSysData("Emissao", 120, 0, 60, 5, SysVar::DateTime, "Emissão: ");
        Group& g = rep.addGroup("Categoria", "CATEGORIA");
        g.header.height = 6;
        g.header.addDBText("NomeCategoria", 0, 0, 80, 5, "CATEGORIA");
        g.footer.height = 6;
        Element& groupSum = g.footer.addSum("TotalGrupo", 100, 0, 50, 5, "VALOR", "Total:,0.00");
        // Names the group, not its field. Without it the sum would run on through the following
        // groups like the total in the summary.
        groupSum.resetGroup = "Categoria";
        // A group's end shows only in the next row, yet the footer has to print the category of
        // the last one.
        g.footer.addDBText("CategoriaRodape", 0, 0, 80, 5, "CATEGORIA");
        Band& detail = rep.detail();
        detail.height = 5;
        detail.addDBText("Item", 5, 0, 60, 5, "ITEM");
        detail.addDBText("Valor", 100, 0, 40, 5, "VALOR", "#,0.00;-#,0.00").align = Align::Right;
        rep.summary().height = 6;
        rep.summary().addSum("TotalGeral", 100, 0, 50, 5, "VALOR", ",0.00");
        Band& footer = rep.pageFooter();
        footer.height = 8;
        // %2 is the page total, known only when the last page has been laid out.
        footer.addSysData("Pagina", 150, 2, 40, 5, SysVar::PageNofM, "Página %1 de %2");
    }
};

TEST(BandReport, GroupsSumsPageBreaksAndPageNumbers) {
    GroupedReport r(40);  // 120 rows of 5 mm: more than two A4 pages
    Document doc = r.rep.run();
    // The bands need 120 x 5 for the rows, 3 x 12 for the groups and 6 for the summary, 642 mm. A
    // page offers at most 297 - 10 - 8 = 279 mm, less its margins, so two are not enough.
    ASSERT_EQ(doc.pageCount(), 3);

    const Margins m;
    // Page header, then the first group header, then the first detail row.
    const auto first = doc.findText("Item 0-0");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].pageIndex, 0);
    EXPECT_DOUBLE_EQ(first[0].item->rect.top(), m.top + 10 + 6);
    EXPECT_DOUBLE_EQ(first[0].item->rect.left(), m.left + 5);
    EXPECT_EQ(doc.page(0).textItems("Emissão: 31/01/2024 08:30:00").size(), 1u);

    // Group footers show their own group's sum and the last row's category; the summary the total.
    double totals[3] = {0, 0, 0};
    // Repeats the formula of salesRows. The sums are 790, 1190 and 1590, the total 3570; halves
    // are exact in a double, so the formatted texts can be compared.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 40; ++i) totals[g] += 10.0 * (g + 1) + i * 0.5;
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(doc.findText(formatFloat("Total:,0.00", totals[g])).size(), 1u) << g;
    EXPECT_EQ(doc.findText(formatFloat(",0.00", totals[0] + totals[1] + totals[2])).size(), 1u);
    EXPECT_EQ(doc.findText("Total:1.590,00").size(), 1u);  // 40 x 30 + 0.5 x (0+...+39)

    // Every page numbered "N of M"; no band runs into the footer.
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(doc.page(p).textItems(QString("Página %1 de 3").arg(p + 1)).size(), 1u);
        const double limit = 297 - m.bottom - 8;
        for (const Item& item : doc.page(p).items)
            if (item.name == "Item") {
                EXPECT_LE(item.rect.bottom(), limit + 1e-6);
            }
    }
    // A page continued by the detail starts right under the page header.
    const auto page2 = doc.page(1).textItemsContaining("Item ");
    ASSERT_FALSE(page2.empty());
    EXPECT_DOUBLE_EQ(page2.front()->rect.top(), m.top + 10);
    // Group footer on the page where the group ends, with the group's own category.
    const auto footers = doc.findText("Suínos");
    ASSERT_EQ(footers.size(), 2u);  // header and footer
}

TEST(BandReport, GroupOnNewPageAndPageLimit) {
    GroupedReport r(5);
    r.rep.group("Categoria").newPage = true;
    Document doc = r.rep.run();
    // One page for each group: the first group must not push out an empty page ahead of itself.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(doc.page(p).textItems(QString("Item %1-0").arg(p)).size(), 1u);
    EXPECT_EQ(doc.page(2).textItems("Página 3 de 3").size(), 1u);

    // The total in the footer has to count the pages kept, so the second reads 2 de 2. The same
    // report runs again, which needs the pipeline to start over at its first row.
    r.rep.pageLimit = 2;
    doc = r.rep.run();
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.page(1).textItems("Página 2 de 2").size(), 1u);
    EXPECT_TRUE(doc.findText("Item 2-0").empty());
}

// Both levels on new pages: a change of the outer group starts one page, where the inner group's header
// follows the outer one; a change of the inner group alone starts a page too.
TEST(BandReport, NestedGroupsOnNewPageBreakOncePerRow) {
    // The second row changes only TIPO. The third changes LOCAL as well, so both groups ask for a
    // new page there and must get a single one.
    QList<QVariantMap> rows{{{"LOCAL", 1}, {"TIPO", "Caixa"}, {"ITEM", "a"}},
                            {{"LOCAL", 1}, {"TIPO", "Saco"}, {"ITEM", "b"}},
                            {{"LOCAL", 2}, {"TIPO", "Caixa"}, {"ITEM", "c"}}};
    MemoryPipeline pipeline(rows, {"LOCAL", "TIPO", "ITEM"});
    BandReport rep;
    rep.pipeline = &pipeline;
    for (const char* campo : {"LOCAL", "TIPO"}) {
        Group& g = rep.addGroup(campo, campo);
        g.newPage = true;
        g.header.height = 6;
        g.header.addDBText(QString("Cab") + campo, 0, 0, 80, 5, campo);
    }
    rep.detail().height = 5;
    rep.detail().addDBText("Item", 5, 0, 60, 5, "ITEM");
    const Document doc = rep.run();
    ASSERT_EQ(doc.pageCount(), 3);
    // Outer header, inner header and row of each page. nullptr skips the check where LOCAL goes on
    // from the page before.
    const char* const paginas[3][3] = {{"1", "Caixa", "a"}, {nullptr, "Saco", "b"}, {"2", "Caixa", "c"}};
    for (int p = 0; p < 3; ++p) {
        if (paginas[p][0]) {
            EXPECT_EQ(doc.page(p).textItems(paginas[p][0]).size(), 1u) << p;
        }
        EXPECT_EQ(doc.page(p).textItems(paginas[p][1]).size(), 1u) << p;
        EXPECT_EQ(doc.page(p).textItems(paginas[p][2]).size(), 1u) << p;
    }
}

TEST(BandReport, StretchingMemoGrowsBandAndMovesToNextPage) {
    // 1600 characters, which wrap to many lines at 100 mm, while the 45 short rows before it
    // already take 225 of the page's 297 mm.
    const QString longText = QString("carne bovina resfriada embalada a vácuo ").repeated(40);
    QList<QVariantMap> rows;
    for (int i = 0; i < 45; ++i) rows << QVariantMap{{"N", i}, {"OBS", QString("curta %1").arg(i)}};
    rows << QVariantMap{{"N", 45}, {"OBS", longText}} << QVariantMap{{"N", 46}, {"OBS", "depois"}};
    MemoryPipeline pipeline(rows, {"N", "OBS"});
    BandReport rep;
    rep.pipeline = &pipeline;
    rep.detail().height = 5;
    rep.detail().addDBText("Numero", 0, 0, 15, 5, "N");
    rep.detail().addDBMemo("Obs", 20, 0, 100, 5, "OBS");
    Document doc = rep.run();
    ASSERT_EQ(doc.pageCount(), 2);

    const auto memo = doc.findTextContaining("carne bovina");
    ASSERT_EQ(memo.size(), 1u);
    EXPECT_EQ(memo[0].pageIndex, 1);  // did not fit under 45 rows: moved whole to page 2
    const Item& m = *memo[0].item;
    EXPECT_DOUBLE_EQ(m.rect.top(), Margins::kDefault);
    // Wrapped with the default font and the element's own width, the same input the report has, so
    // the lines must agree.
    const QStringList lines = wrapText(longText, FontSpec{}, 100);
    EXPECT_GT(lines.size(), 5);
    EXPECT_EQ(m.text, lines.join('\n'));
    EXPECT_NEAR(m.rect.height(), lines.size() * lineHeightMm(FontSpec{}), 1e-9);
    // The next row follows the grown band.
    const auto after = doc.findText("depois");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].item->rect.top(), m.rect.bottom(), 1e-9);
}

TEST(BandReport, MemoTallerThanAPageContinuesOnNextPages) {
    QStringList words;
    // Each word is unique, so one that is lost, repeated or out of place at a page break shows up
    // in the comparison below.
    for (int i = 0; i < 900; ++i) words << QString("p%1").arg(i);
    MemoryPipeline pipeline({QVariantMap{{"OBS", words.join(' ')}}}, {"OBS"});
    BandReport rep;
    rep.pipeline = &pipeline;
    rep.detail().height = 5;
    rep.detail().addLabel("Rotulo", 0, 0, 20, 5, "Obs.:");
    rep.detail().addDBMemo("Obs", 25, 0, 30, 5, "OBS");
    rep.pageFooter().height = 5;
    rep.pageFooter().addSysData("Pagina", 0, 0, 30, 5, SysVar::PageNumber);
    Document doc = rep.run();
    ASSERT_GE(doc.pageCount(), 2);
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Item& item : doc.page(p).items)
            if (item.name == "Obs") {
                // Line breaks replace the spaces at which the text was wrapped, so joining the
                // lines with spaces gives back the words.
                all << item.text.split('\n');
                EXPECT_LE(item.rect.bottom(), 297 - Margins::kDefault - 5 + 1e-6);
            }
    EXPECT_EQ(all.join(' ').split(' '), words);  // every word printed once, in order
    // The label belongs to the start of the band and is not repeated on pages that continue the
    // memo.
    EXPECT_EQ(doc.findText("Obs.:").size(), 1u);
    EXPECT_EQ(doc.page(doc.pageCount() - 1).textItems(QString::number(doc.pageCount())).size(), 1u);
}

TEST(BandReport, HandlersChangeBandsAndElementsWhileRunning) {
    QList<QVariantMap> rows;
    for (int i = 1; i <= 6; ++i) rows << QVariantMap{{"N", i}, {"NOME", QString("Linha %1").arg(i)}};
    MemoryPipeline pipeline(rows, {"N", "NOME"});
    BandReport rep;
    rep.pipeline = &pipeline;
    int reportHooks = 0, afterPrints = 0;
    // Called once per run, before the title is laid out, so the new text is the one printed.
    rep.beforePrint = [&](BandReport& r) {
        ++reportHooks;
        r.title().element("Titulo").text = "Relação";
    };
    rep.title().height = 10;
    rep.title().addLabel("Titulo", 0, 0, 100, 8, "Título do Relatório");
    Band& detail = rep.detail();
    detail.height = 5;
    detail.addDBText("Nome", 0, 0, 50, 5, "NOME");
    detail.addLabel("Marca", 60, 0, 20, 5, "par");
    // Called before each row is placed, with that row already current in rep.value. Each setting
    // is assigned for every row, not just for the special one, so nothing set for row 3 or 4
    // carries over to the next.
    detail.beforePrint = [&](Band& band) {
        const int n = rep.value("N").toInt();
        band.visible = n != 3;          // row 3 not printed
        band.height = n == 4 ? 12 : 5;  // row 4 taller
        band.element("Marca").visible = n % 2 == 0;
        band.element("Marca").top = n == 6 ? 2 : 0;
    };
    detail.afterPrint = [&](Band&) { ++afterPrints; };
    rep.summary().height = 5;
    rep.summary().addSysData("Qtde", 0, 0, 40, 5, SysVar::DetailCount, "Registros: %1");

    Document doc = rep.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(reportHooks, 1);
    // Six rows less the hidden one: a band that is not printed gets no afterPrint.
    EXPECT_EQ(afterPrints, 5);
    EXPECT_EQ(doc.findText("Relação").size(), 1u);
    EXPECT_TRUE(doc.findText("Linha 3").empty());
    EXPECT_EQ(doc.findText("par").size(), 3u);
    const double top = Margins::kDefault + 10;
    auto topOf = [&](const QString& text) { return doc.findText(text).at(0).item->rect.top(); };
    EXPECT_DOUBLE_EQ(topOf("Linha 1"), top);
    // Rows 1 and 2 take 10 mm and row 3 none. Row 4 is 12 mm high, so row 5 starts at 22 and row 6
    // at 27.
    EXPECT_DOUBLE_EQ(topOf("Linha 4"), top + 10);
    EXPECT_DOUBLE_EQ(topOf("Linha 5"), top + 22);
    // The last label belongs to row 6, where the handler moved it down 2 mm inside its band.
    EXPECT_DOUBLE_EQ(doc.page(0).textItems("par").back()->rect.top(), top + 27 + 2);
    // The count goes by rows read, so the hidden row 3 is included.
    EXPECT_EQ(doc.findText("Registros: 6").size(), 1u);
}

TEST(BandReport, SubReportsChildBandsAndEmptyReports) {
    MemoryPipeline notes({QVariantMap{{"NOTA", 1}}, QVariantMap{{"NOTA", 2}}}, {"NOTA"});
    MemoryPipeline items;
    const QList<QVariantMap> all = {QVariantMap{{"NOTA", 1}, {"PRODUTO", "Picanha"}, {"QTD", 2.0}},
                                    QVariantMap{{"NOTA", 1}, {"PRODUTO", "Alcatra"}, {"QTD", 3.0}},
                                    QVariantMap{{"NOTA", 2}, {"PRODUTO", "Cupim"}, {"QTD", 4.5}}};
    BandReport rep;
    rep.pipeline = &notes;
    rep.detail().height = 6;
    rep.detail().addDBText("Nota", 0, 0, 30, 5, "NOTA", "'Nota '0");
    BandReport& sub = rep.detail().addSubReport("Itens");
    sub.pipeline = &items;
    // Has to run before each printing of the sub-report, while rep stands on the note whose items
    // are wanted.
    sub.beforePrint = [&](BandReport&) {  // the per-row query of the items
        QList<QVariantMap> rows;
        for (const QVariantMap& r : all)
            if (r["NOTA"] == rep.value("NOTA")) rows << r;
        items.setRows(rows, {"NOTA", "PRODUTO", "QTD"});
    };
    sub.detail().height = 5;
    sub.detail().addDBText("Produto", 10, 0, 40, 5, "PRODUTO");
    sub.summary().height = 5;
    // Starts over with each run of the sub-report: 2 + 3 gives 5,0 and the second note 4,5, not
    // 9,5.
    sub.summary().addSum("TotalItens", 10, 0, 40, 5, "QTD", "Qtd:,0.0");
    // Printed right after the detail and before its sub-report, which is why Picanha starts at 6 +
    // 2.
    Band& child = rep.addChildBand(rep.detail(), "Separador", 2);
    child.addLine("Linha", 0, 1, 100);

    Document doc = rep.run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).texts(),
              (QStringList{"Nota 1", "Picanha", "Alcatra", "Qtd:5,0", "Nota 2", "Cupim", "Qtd:4,5"}));
    const double top = Margins::kDefault;
    EXPECT_DOUBLE_EQ(doc.findText("Picanha")[0].item->rect.top(), top + 6 + 2);  // after detail and child
    // The first note's items take two rows and a summary of 5 mm each, 15 in all.
    EXPECT_DOUBLE_EQ(doc.findText("Nota 2")[0].item->rect.top(), top + 6 + 2 + 15);

    sub.visible = false;
    sub.beforePrint = nullptr;
    EXPECT_EQ(rep.run().page(0).texts(), (QStringList{"Nota 1", "Nota 2"}));

    MemoryPipeline none({}, {"NOTA"});
    rep.pipeline = &none;
    // With no rows to print, this flag decides between no page and one page.
    rep.printIfEmpty = false;
    EXPECT_EQ(rep.run().pageCount(), 0);
    rep.printIfEmpty = true;
    EXPECT_EQ(rep.run().pageCount(), 1);
}

}  // namespace
