/*
 * Sends small tables and documents through the report outputs and checks what comes out: CSV,
 * XLSX, PDF, a page drawn as an image, and printing to a file. The files go to a temporary
 * directory and are read back by other means than the code that wrote them, such as minizip and
 * pdftotext. One sample table feeds the export tests, with values picked to be awkward for at
 * least one format. The last test makes its own JPEG with libjpeg, decodes it, and follows it
 * through a band report.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
#include <unzip.h>
}

#include "platform/report/band_report.h"
#include "platform/report/exports.h"
#include "platform/report/jpeg.h"
#include "platform/report/render.h"

using namespace report;

namespace {

// A file that cannot be opened gives an empty array, so a missing output shows up as a failed
// comparison.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One member of a zip archive, read with minizip.
QByteArray zipMember(const QString& zipPath, const char* member) {
    // Any step that fails leads to an empty result, which the caller has to check for.
    unzFile zip = unzOpen(zipPath.toLocal8Bit().constData());
    if (!zip) return {};
    QByteArray data;
    // Locating the member makes it the archive's current file, which is the one opened next, so
    // the order of the two calls matters.
    if (unzLocateFile(zip, member, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buf[4096];
        // Zero marks the end of the member and a negative value an error; both end the loop.
        int n;
        while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0) data.append(buf, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The values cover a semicolon and a line break inside text, decimals on both sides of zero, a
// leap day and a null.
Table sampleTable() {
    Table t;
    t.labels = {"Código", "Nome", "Valor", "Data"};
    t.rows << QVariantList{1, "Frigorífico; Sul", 1234.5, QDate(2024, 2, 29)}
           << QVariantList{2, "Linha\r\nquebrada", -0.25, QVariant()};
    return t;
}

TEST(ReportExports, CsvWithSemicolonsBomAndCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("saida.csv");
    exportCsv(sampleTable(), path);
    // Every field is followed by a semicolon, the last one too, so the null date leaves two in a
    // row. Inside a value the semicolon is dropped and the line break becomes one space. The byte
    // order mark is a literal of its own because the C of "Código" is a hexadecimal digit and
    // would be taken into the \xBF escape.
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF") + QString("Código;Nome;Valor;Data;\r\n"
                                                                   "1;Frigorífico Sul;1234,5;29/02/2024;\r\n"
                                                                   "2;Linha quebrada;-0,25;;\r\n")
                                                               .toUtf8());
    // A file that cannot be written raises and leaves nothing behind.
    EXPECT_THROW(exportCsv(sampleTable(), dir.filePath("nao/existe.csv")), std::runtime_error);
}

TEST(ReportExports, XlsxHasTheSheetHeaderAndTypedCells) {
    QTemporaryDir dir;
    const QString path = dir.filePath("saida.xlsx");
    exportXlsx(sampleTable(), path);
    const QByteArray workbook = zipMember(path, "xl/workbook.xml");
    ASSERT_FALSE(workbook.isEmpty());
    EXPECT_TRUE(workbook.contains(QString("name=\"Relatório\"").toUtf8()));
    const QByteArray sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    const QByteArray strings = zipMember(path, "xl/sharedStrings.xml");
    for (const char* label : {"Código", "Nome", "Valor", "Data", "Frigorífico; Sul"})
        EXPECT_TRUE(strings.contains(QByteArray(label))) << label;
    // Row 1 holds the labels, so C2 is the value of the first data row. It must be stored as a
    // number with a decimal point; the style attribute may be present or not.
    EXPECT_TRUE(sheet.contains("<c r=\"C2\" s=\"0\"><v>1234.5</v></c>") ||
                sheet.contains("<c r=\"C2\"><v>1234.5</v></c>"))
        << sheet.toStdString();
    // Spreadsheet dates count days: 1 January 2024 is 45292, and 59 days later is 45351.
    EXPECT_TRUE(sheet.contains("<v>45351</v>")) << "29/02/2024 as a spreadsheet date";
    EXPECT_FALSE(sheet.contains("r=\"D3\""));  // a null value leaves the cell empty
    EXPECT_THROW(exportXlsx(sampleTable(), dir.filePath("nao/existe.xlsx")), std::runtime_error);
}

TEST(ReportOutput, PdfOfAReportHasItsText) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir dir;
    Table t = sampleTable();
    // With the two sample rows this makes 82, enough to run on to a second page; the last name is
    // "Cliente 79".
    for (int i = 0; i < 80; ++i)
        t.rows << QVariantList{i + 3, QString("Cliente %1").arg(i), i * 1.5, QDate(2024, 1, 1)};
    const QString path = dir.filePath("relatorio.pdf");
    exportPdf(t, path, "Relação de Clientes");
    QProcess proc;
    proc.start(pdftotext, {"-layout", path, "-"});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0);
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Relação de Clientes"));
    EXPECT_TRUE(text.contains("Frigorífico; Sul"));
    EXPECT_TRUE(text.contains("1.234,50") || text.contains("1234,5"));
    EXPECT_TRUE(text.contains("Cliente 79"));
    EXPECT_TRUE(text.contains("Página 1 de 2"));
    EXPECT_TRUE(text.contains("Página 2 de 2"));
    // pdftotext ends each page with a form feed, so their count is the page count.
    EXPECT_EQ(text.count('\f'), 2);  // two pages

    // The printer path can print to a file too; an unknown printer is refused.
    const QString printed = dir.filePath("impresso.pdf");
    // The first option, the printer's name, is left empty, and the last one gives the file to
    // print to.
    printDocument(tableDocument(t), PrintOptions{{}, 1, "teste", printed});
    EXPECT_TRUE(readFile(printed).startsWith("%PDF"));
    EXPECT_THROW(printDocument(tableDocument(t), PrintOptions{"Impressora Inexistente 42", 1, {}, {}}),
                 std::runtime_error);
}

TEST(ReportOutput, PageImageDrawsItemsWhereTheModelPutsThem) {
    Document doc;
    Page& page = doc.addPage(100, 50);
    page.add(Item::makeBox(QRectF(10, 10, 20, 10), 0, Qt::black));
    page.add(Item::makeText(QRectF(50, 10, 40, 10), "Texto"));
    const QImage image = renderPageImage(doc, 0, 254);  // 10 px per mm
    EXPECT_EQ(image.size(), QSize(1000, 500));
    // At 10 pixels per millimetre the box covers 100 to 300 across and 100 to 200 down, so this is
    // its centre and the next point lies 50 pixels past its right edge.
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::black));  // inside the box
    EXPECT_EQ(image.pixelColor(350, 150), QColor(Qt::white));  // right of it
    // The exact glyphs depend on the fonts installed, so the test counts dark pixels within the
    // text's rectangle instead of comparing an image.
    int dark = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 500; x < 900; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);  // the text was drawn in its box
}

// The order of the calls is libjpeg's: the error handler is set before the compressor is created,
// size and colour space before the defaults, and the quality after them, since the defaults would
// overwrite it.
QByteArray encodeJpeg(const QImage& rgb) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    const QImage img = rgb.convertToFormat(QImage::Format_RGB888);
    while (info.next_scanline < info.image_height) {
        // Rows are taken one by one through constScanLine because QImage may pad them; writing a
        // row advances next_scanline.
        JSAMPROW row = const_cast<JSAMPROW>(img.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, since the buffer libjpeg allocated belongs to the caller and is freed on
    // the next line.
    QByteArray data(reinterpret_cast<const char*>(out), qsizetype(size));
    free(out);
    return data;
}

TEST(ReportJpeg, DecodesLogosAndRefusesDamagedData) {
    QImage logo(32, 16, QImage::Format_RGB888);
    logo.fill(QColor(200, 30, 30));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) logo.setPixelColor(x, y, QColor(20, 40, 220));
    const QByteArray jpeg = encodeJpeg(logo);
    const QImage decoded = loadImage(jpeg);
    ASSERT_EQ(decoded.size(), QSize(32, 16));
    // JPEG is lossy, so each channel may be off by up to 11. The points compared lie well away
    // from the colour edge at x = 16.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(near(decoded.pixelColor(4, 8), QColor(200, 30, 30)));
    EXPECT_TRUE(near(decoded.pixelColor(28, 8), QColor(20, 40, 220)));

    EXPECT_THROW(decodeJpeg(jpeg.left(20)), std::runtime_error);
    EXPECT_THROW(decodeJpeg("not a jpeg"), std::runtime_error);
    EXPECT_TRUE(loadImage({}).isNull());

    // A picture field in a band report goes through the same decoder; a damaged one prints nothing.
    MemoryPipeline rows({QVariantMap{{"LOGO", jpeg}}, QVariantMap{{"LOGO", QByteArray("lixo")}}}, {"LOGO"});
    BandReport rep;
    // The report holds only a pointer, so rows must outlive the run.
    rep.pipeline = &rows;
    rep.detail().height = 10;
    rep.detail().addDBImage("Logo", 0, 0, 20, 10, "LOGO");
    Document doc = rep.run();
    // Two rows are printed, but only the one with a valid picture may add an image item.
    int images = 0;
    for (const Item& item : doc.page(0).items)
        if (item.kind == ItemKind::Image) {
            ++images;
            EXPECT_EQ(item.image.size(), QSize(32, 16));
        }
    EXPECT_EQ(images, 1);
}

}  // namespace
