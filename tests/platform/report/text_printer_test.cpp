#include "platform/report/text_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "platform/ui/prompter.h"

using namespace report;

namespace {

TEST(TextPrinter, PlacesTextsByRowAndColumnAndKeepsTheCallList) {
    TextPrinter p;
    p.TamanhoQteLinhas = 5;
    p.TamanhoQteColunas = 20;
    p.Abrir();
    p.Imp(1, 1, "GUIA");
    p.ImpF(2, 3, "BOLD", Style::negrito | Style::expandido);
    p.ImpD(3, 20, "1.234,50");  // ends at column 20
    p.Imp(3, 1, "XXXX");
    p.Imp(3, 3, "O");  // overprint: both kept
    p.Novapagina();
    p.Imp(5, 18, "FIM");
    p.Fechar();

    ASSERT_EQ(p.calls().size(), 6u);
    const TextCall& d = p.calls()[2];
    EXPECT_EQ(d.col, 13);
    EXPECT_EQ(d.text, "1.234,50");
    EXPECT_EQ(p.calls()[1].styles, Style::negrito | Style::expandido);
    EXPECT_EQ(p.calls().back().page, 2);
    EXPECT_TRUE(p.warnings().isEmpty()) << p.warnings().join('\n').toStdString();

    EXPECT_EQ(p.plainText("\n"),
              "GUIA\n"
              "  BOLD\n"
              "XXOX        1.234,50\n"
              "\n"
              "\n"
              "\n\n\n\n"
              "                 FIM\n");

    // Character grid: 10 cpi columns, 6 lpi rows, fixed pitch.
    Document doc = p.toDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_DOUBLE_EQ(doc.page(0).widthMm, 20 * 2.54);
    EXPECT_DOUBLE_EQ(doc.page(0).heightMm, 5 * 25.4 / 6);
    const Item& bold = *doc.page(0).textItems("BOLD").at(0);
    EXPECT_DOUBLE_EQ(bold.rect.left(), 2 * 2.54);
    EXPECT_DOUBLE_EQ(bold.rect.top(), 25.4 / 6);
    EXPECT_DOUBLE_EQ(bold.rect.width(), 4 * 5.08);
    EXPECT_TRUE(bold.font.bold);
    EXPECT_EQ(bold.font.family, "Courier New");
}

TEST(TextPrinter, RowConventionsAndRefusedTexts) {
    struct Case {
        int rowBase;
        int row;
        int expectedLine;  // 0-based line in the plain text
    };
    for (const Case& c : {Case{1, 1, 0}, Case{0, 0, 0}, Case{0, 2, 2}, Case{1, 2, 1}}) {
        TextPrinter p;
        p.rowBase = c.rowBase;
        p.TamanhoQteLinhas = 3;
        p.TamanhoQteColunas = 10;
        p.Abrir();
        p.Imp(c.row, 2, "A");
        p.Fechar();
        const QStringList lines = p.plainText("\n").split('\n');
        EXPECT_EQ(lines.value(c.expectedLine), " A") << c.rowBase << "/" << c.row;
        EXPECT_EQ(lines.size(), 4);  // 3 lines and the final line end
    }

    TextPrinter p;
    p.TamanhoQteLinhas = 4;
    p.TamanhoQteColunas = 10;
    p.Abrir();
    EXPECT_NO_THROW(p.Imp(1, 11, "LONGE"));  // starts beyond the width: refused, recorded
    p.Imp(2, -1, "ABCDE");                   // before column 1: clipped
    p.Imp(3, 8, "12345");                    // runs past the last column: cut
    p.Imp(6, 1, "ALEM");                     // a row past the page grows the page
    p.Imp(0, 1, "ZERO");                     // rows count from 1 here
    p.Fechar();
    ASSERT_EQ(p.warnings().size(), 4) << p.warnings().join('\n').toStdString();
    EXPECT_TRUE(p.warnings()[0].contains("LONGE"));
    EXPECT_TRUE(p.warnings()[0].contains("coluna 11"));
    EXPECT_EQ(p.calls().size(), 3u);
    EXPECT_EQ(p.plainText("\n"), "\nCDE\n       123\n\n\nALEM\n");

    // Fechar after the job ended, and printing before opening.
    EXPECT_NO_THROW(p.Fechar());
    EXPECT_THROW(p.Imp(1, 1, "X"), std::runtime_error);
}

TEST(TextPrinter, GerarTxtWritesPaddedPagesAndPitchChangesWidths) {
    QTemporaryDir dir;
    TextPrinter p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 40;
    p.Abrir();
    p.Imp(1, 1, "Ação");
    p.ImpF(2, 1, "COMPRIMIDO", Style::comp17);
    p.Novapagina();
    p.Imp(2, 2, "P2");
    p.Fechar();
    const QString path = dir.filePath("guia.txt");
    p.gerarTXT(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xe7\xe3o\r\nCOMPRIMIDO\r\n\r\n\r\n P2\r\n\r\n"));

    const Document doc = p.toDocument();  // the item below points into it
    const Item& comp = *doc.page(0).textItems("COMPRIMIDO").at(0);
    EXPECT_NEAR(comp.rect.width(), 10 * 25.4 / 17.14, 1e-9);
    EXPECT_THROW(p.gerarTXT(dir.filePath("nao/existe/guia.txt")), std::runtime_error);
}

}  // namespace

namespace {

// The print dialog of a text job: the chosen printer and copies for a printer job; cancelled, the job is
// dropped and closing it sends nothing (a PDF job would otherwise be written).
TEST(TextPrinter, SetupTakesThePrinterOrDropsTheJob) {
    auto prompter = std::make_unique<ui::ScriptedPrompter>();
    ui::ScriptedPrompter& prompts = *prompter;
    ui::ScopedPrompter scope(std::move(prompter));
    TextPrinter p;
    p.output.device = Device::Printer;
    p.output.printer.printerName = "Matricial";
    p.Abrir();
    p.Imp(1, 1, "LINHA");
    ui::PrinterChoice escolha;
    escolha.printer = "Laser";
    escolha.copies = 2;
    prompts.answerPrinter(escolha);
    EXPECT_TRUE(p.Setup());
    EXPECT_EQ(prompts.prompts().last().printer.printer, "Matricial");
    EXPECT_EQ(p.output.printer.printerName, "Laser");
    EXPECT_EQ(p.output.printer.copies, 2);

    QTemporaryDir pasta;
    TextPrinter q;
    q.output = {Device::PdfFile, pasta.filePath("lista.pdf"), {}};
    q.Abrir();
    q.Imp(1, 1, "LINHA");
    prompts.answerPrinter({}, false);
    EXPECT_FALSE(q.Setup());
    EXPECT_FALSE(q.isOpen());
    q.Fechar();
    EXPECT_FALSE(QFile::exists(pasta.filePath("lista.pdf")));
    EXPECT_EQ(q.plainText("\n"), QString("LINHA\n") + QString(65, '\n'));
}

}  // namespace

namespace {

// A row of condensed texts keeps its side-by-side columns in the text: column 41 of a 10-pitch page is
// character 69 of the 17-pitch row; a row mixing pitches stays in the page's columns.
TEST(TextPrinter, CondensedRowsAreWrittenInTheirOwnCharacterGrid) {
    TextPrinter p;
    p.Abrir();
    p.ImpF(1, 1, QString(46, 'a'), Style::comp17);
    p.ImpF(1, 41, "B", Style::comp17);
    p.ImpF(2, 1, "x", Style::comp17);
    p.Imp(2, 5, "y");
    const QStringList linhas = p.plainText("\n").split('\n');
    EXPECT_EQ(linhas[0], QString(46, 'a') + QString(23, ' ') + "B");
    EXPECT_EQ(linhas[1], "x   y");
}

}  // namespace
