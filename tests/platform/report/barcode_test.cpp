// Bar codes on report pages: drawn where the item says, with the bars a reader expects, on images and
// in PDF files; bad data is reported without bringing the page down.
#include "platform/report/barcode.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "platform/report/band_report.h"
#include "platform/report/render.h"
#include "platform/report/text_metrics.h"

using namespace report;

namespace {

constexpr double kDpi = 600;
constexpr double kPxPerMm = kDpi / 25.4;

// A bank slip's 44-digit bar code (bank 237) and an electronic invoice's access key.
const QString kSlipCode = QStringLiteral("23791966900000123452028060007351234500123450");
const QString kAccessKey = QStringLiteral("35240612345678000190550010000012341000012345");

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QRect pixels(const QRectF& mm) {
    return QRectF(mm.left() * kPxPerMm, mm.top() * kPxPerMm, mm.width() * kPxPerMm, mm.height() * kPxPerMm)
        .toRect();
}

// The symbol zint itself makes of the data: one bit per module, row by row.
struct Modules {
    int rows = 0, width = 0;
    std::vector<std::vector<bool>> bits;
};

Modules zintModules(int symbology, const QString& data) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    const QByteArray utf8 = data.toUtf8();
    Modules m;
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size())) <
        ZINT_ERROR) {
        m.rows = symbol->rows;
        m.width = symbol->width;
        for (int r = 0; r < m.rows; ++r) {
            std::vector<bool> row;
            for (int c = 0; c < m.width; ++c) row.push_back((symbol->encoded_data[r][c / 8] >> (c % 8)) & 1);
            m.bits.push_back(row);
        }
    }
    ZBarcode_Delete(symbol);
    return m;
}

// Widths of alternating bar/space runs of a linear symbol's row, in modules, starting with a bar.
std::vector<int> moduleRuns(const std::vector<bool>& row) {
    std::vector<int> runs;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i == 0 || row[i] != row[i - 1])
            runs.push_back(1);
        else
            ++runs.back();
    }
    return runs;
}

// Bar/space runs along one image line between x0 and x1, in pixels, from the first bar to the last.
std::vector<int> pixelRuns(const QImage& image, int y, int x0, int x1) {
    while (x0 < x1 && !dark(image, x0, y)) ++x0;
    while (x1 > x0 && !dark(image, x1, y)) --x1;
    std::vector<int> runs;
    for (int x = x0; x <= x1; ++x) {
        if (x == x0 || dark(image, x, y) != dark(image, x - 1, y))
            runs.push_back(1);
        else
            ++runs.back();
    }
    return runs;
}

// A scan across the middle of `rectMm` reads the expected modules (each run within a pixel of its width),
// and the symbol spans the whole rectangle.
void expectScanReads(const QImage& image, const QRectF& rectMm, const std::vector<int>& expected) {
    const QRect r = pixels(rectMm);
    const int y = r.center().y();
    int modules = 0;
    for (int m : expected) modules += m;
    const double modulePx = r.width() / double(modules);
    ASSERT_GT(modulePx, 2.0);
    EXPECT_TRUE(dark(image, r.left() + 1, y));
    EXPECT_FALSE(dark(image, r.left() - 2, y));
    EXPECT_FALSE(dark(image, r.right() + 2, y));
    const std::vector<int> runs = pixelRuns(image, y, r.left() - 5, r.right() + 5);
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i)
        ASSERT_NEAR(runs[i], expected[i] * modulePx, 1.01) << "run " << i;
}

struct LinearCase {
    QString symbology;
    QString data;
    int zintSymbology;
    QRectF rect;                // millimetres
    std::vector<int> expected;  // module runs; empty: as zint encodes the data
};

TEST(ReportBarCode, LinearCodesFillTheirRectangleWithTheEncodedBars) {
    const std::vector<LinearCase> cases = {
        // Interleaved 2 of 5 of "1234": start, the pairs 1/2 and 3/4 (bars from the first digit, spaces
        // from the second; wide bars three modules), stop.
        {"ITF", "1234", BARCODE_C25INTER, {20, 10, 40, 12}, {1, 1, 1, 1, 3, 1, 1, 3, 1, 1, 1, 1, 3, 3,
                                                             3, 1, 3, 1, 1, 3, 1, 1, 1, 3, 3, 1, 1}},
        // The slip's bar code at the size the bank's layout prints it.
        {"I2OF5", kSlipCode, BARCODE_C25INTER, {10, 30, 103, 13}, {}},
        {"Code128", kAccessKey, BARCODE_CODE128, {10, 50, 90, 10}, {}},
        {"code128", "Romaneio 42/A", BARCODE_CODE128, {110, 50, 80, 10}, {}},
    };
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(c.symbology.toStdString() + " " + c.data.toStdString());
        Document doc;
        doc.addPage(210, 80).add(Item::makeBarCode(c.rect, c.symbology, c.data));
        const QImage image = renderPageImage(doc, 0, kDpi);
        const Modules zint = zintModules(c.zintSymbology, c.data);
        ASSERT_EQ(zint.rows, 1);
        const std::vector<int> expected = c.expected.empty() ? moduleRuns(zint.bits[0]) : c.expected;
        if (!c.expected.empty()) {
            EXPECT_EQ(expected, moduleRuns(zint.bits[0]));
        }
        expectScanReads(image, c.rect, expected);
        // The first bar runs the full height: no text was asked for.
        const QRect r = pixels(c.rect);
        EXPECT_TRUE(dark(image, r.left() + 1, r.top() + 1));
        EXPECT_TRUE(dark(image, r.left() + 1, r.bottom() - 1));
        EXPECT_FALSE(dark(image, r.left() + 1, r.bottom() + 2));
    }
}

TEST(ReportBarCode, QrCodeIsTheLargestCentredSquareWithItsFinderPatterns) {
    const QString pix = QStringLiteral(
        "00020126580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
        "5913Frigorifico X6008Brasilia62070503***6304ABCD");
    Document doc;
    doc.addPage(100, 60).add(Item::makeBarCode(QRectF(10, 10, 40, 30), "QRCode", pix));
    const QImage image = renderPageImage(doc, 0, kDpi);
    const Modules zint = zintModules(BARCODE_QRCODE, pix);
    ASSERT_GT(zint.width, 21);
    ASSERT_EQ(zint.rows, zint.width);
    const QRectF square(15, 10, 30, 30);  // 30 mm high, so 30 mm wide and centred across the 40
    const double modulePx = square.width() * kPxPerMm / zint.width;
    auto moduleDark = [&](int row, int col) {
        return dark(image, int((square.left() * kPxPerMm) + (col + 0.5) * modulePx),
                    int((square.top() * kPxPerMm) + (row + 0.5) * modulePx));
    };
    // A finder pattern: dark 3x3 core, light ring, dark ring, light separator outside.
    auto finderAt = [&](int row0, int col0) {
        for (int r = -1; r <= 7; ++r)
            for (int c = -1; c <= 7; ++c) {
                const int row = row0 + r, col = col0 + c;
                if (row < 0 || col < 0 || row >= zint.width || col >= zint.width) continue;
                const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
                if (moduleDark(row, col) != (ring == 0 || ring == 1 || ring == 3)) return false;
            }
        return true;
    };
    const int far = zint.width - 7;
    EXPECT_TRUE(finderAt(0, 0));
    EXPECT_TRUE(finderAt(0, far));
    EXPECT_TRUE(finderAt(far, 0));
    EXPECT_FALSE(finderAt(far, far));
    int wrong = 0;
    for (int r = 0; r < zint.width; ++r)
        for (int c = 0; c < zint.width; ++c) wrong += moduleDark(r, c) != zint.bits[size_t(r)][size_t(c)];
    EXPECT_EQ(wrong, 0);
    const QRect drawn = pixels(square);
    EXPECT_FALSE(dark(image, drawn.left() - 3, drawn.top() + 3));  // nothing in the rectangle's margins
    EXPECT_FALSE(dark(image, drawn.right() + 3, drawn.top() + 3));
}

TEST(ReportBarCode, SymbologyNamesAsCallersSpellThem) {
    const std::vector<std::pair<QString, QStringList>> names = {
        {"ITF", {"itf", "ITF25", "ITF-25", "I2OF5", "i25", "Interleaved 2 of 5", "INTERLEAVED2OF5"}},
        {"CODE128", {"Code128", "code 128", "CODE_128", "C128"}},
        {"QR", {"qr", "QRCode", "qr-code"}},
    };
    for (const auto& [canonical, aliases] : names) {
        const BarCodeSymbol reference = encodeBarCode(canonical, "1234");
        EXPECT_FALSE(reference.bars.empty());
        for (const QString& alias : aliases) {
            const BarCodeSymbol symbol = encodeBarCode(alias, "1234");
            EXPECT_EQ(symbol.size, reference.size) << alias.toStdString();
            EXPECT_EQ(symbol.bars, reference.bars) << alias.toStdString();
        }
    }
    // Interleaved 2 of 5 pairs its digits: an odd count gets a leading zero, as zint does.
    const BarCodeSymbol odd = encodeBarCode("ITF", "123");
    EXPECT_EQ(odd.text, "0123");
    EXPECT_EQ(odd.bars, encodeBarCode("ITF", "0123").bars);
}

TEST(ReportBarCode, BadDataDrawsNothingAndIsReportedWithTheRestOfThePageDrawn) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"ITF", "12AB"},
        {"Code128", QStringLiteral("Preço em €")},  // outside the code's Latin-1 character set
        {"QR", QString(8000, 'A')},                 // more than the largest QR code holds
        {"EAN99", "1234"},
    };
    for (const auto& [symbology, data] : cases) {
        SCOPED_TRACE(symbology.toStdString());
        Document doc;
        Page& page = doc.addPage(100, 50);
        page.add(Item::makeBarCode(QRectF(10, 10, 40, 20), symbology, data));
        page.add(Item::makeBox(QRectF(60, 10, 20, 10), 0, Qt::black));
        QImage image(int(100 * kPxPerMm), int(50 * kPxPerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        try {
            paintPage(painter, page, kDpi);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(symbology)) << e.what();
            EXPECT_TRUE(message.contains(data.left(20))) << e.what();
        }
        painter.end();
        EXPECT_TRUE(dark(image, int(70 * kPxPerMm), int(15 * kPxPerMm)));  // the box after it still drew
        int darkInCode = 0;
        for (int y = pixels(QRectF(10, 10, 40, 20)).top(); y < int(30 * kPxPerMm); y += 7)
            for (int x = int(10 * kPxPerMm); x < int(50 * kPxPerMm); x += 7) darkInCode += dark(image, x, y);
        EXPECT_EQ(darkInCode, 0);

        // Printing to a file checks first: nothing is written.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("boleto.pdf");
        EXPECT_THROW(renderPdf(doc, pdf), std::runtime_error);
        EXPECT_THROW(printDocument(doc, PrintOptions{{}, 1, "boleto", pdf}), std::runtime_error);
        EXPECT_FALSE(QFile::exists(pdf));
    }

    // No data (a null field) is no bar code, not an error; an unknown symbology is one all the same.
    Document doc;
    doc.addPage(100, 50).add(Item::makeBarCode(QRectF(10, 10, 40, 20), "Code128", {}));
    const QImage image = renderPageImage(doc, 0, 100);
    int darkPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) darkPixels += dark(image, x, y);
    EXPECT_EQ(darkPixels, 0);
    doc.page(0).items[0].symbology = "Code129";
    EXPECT_THROW(renderPageImage(doc, 0, 100), std::runtime_error);
}

TEST(ReportBarCode, BandReportBarCodePrintsItsTextOnlyWhenAsked) {
    for (const bool withText : {false, true}) {
        SCOPED_TRACE(withText);
        MemoryPipeline rows({QVariantMap{{"CODBARRA", kAccessKey}}}, {"CODBARRA"});
        BandReport rep;
        rep.pipeline = &rows;
        rep.detail().height = 20;
        Element& e = rep.detail().addBarCode("CodBarra", 0, 0, 100, 15, "CODBARRA");
        e.showBarCodeText = withText;
        e.font.sizePt = 8;
        const Document doc = rep.run();
        const Item* item = nullptr;
        for (const Item& i : doc.page(0).items)
            if (i.name == "CodBarra") item = &i;
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, ItemKind::BarCode);
        EXPECT_EQ(item->text, kAccessKey);

        const QImage image = renderPageImage(doc, 0, kDpi);
        const QRect r = pixels(item->rect);
        // The bars' bottom: the first bar's column, going down from the top.
        int y = r.top() + 1;
        while (y <= r.bottom() + 2 && dark(image, r.left() + 1, y)) ++y;
        const double textMm = lineHeightMm(e.font);
        if (withText)
            EXPECT_NEAR(y, r.bottom() - textMm * kPxPerMm, 3);
        else
            EXPECT_NEAR(y, r.bottom(), 2);
        // Under the bars, the digits (or nothing).
        int darkBelow = 0;
        for (int yy = y + 2; yy < r.bottom(); ++yy)
            for (int x = r.left(); x < r.right(); ++x) darkBelow += dark(image, x, yy);
        if (withText)
            EXPECT_GT(darkBelow, 2000);
        else
            EXPECT_EQ(darkBelow, 0);
    }
}

TEST(ReportBarCode, PdfKeepsBarsAsVectorFillsThatScanBack) {
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (qpdf.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "qpdf or pdftoppm not installed";
    const QRectF rect(10, 20, 103, 13);
    Document doc;
    doc.addPage(130, 50).add(Item::makeBarCode(rect, "ITF25", kSlipCode));
    const std::vector<int> expected = moduleRuns(zintModules(BARCODE_C25INTER, kSlipCode).bits[0]);
    const int bars = int(expected.size() + 1) / 2;

    QTemporaryDir dir;
    using Writer = std::function<void(const QString&)>;
    const std::vector<std::pair<const char*, Writer>> writers = {
        {"pdf", [&](const QString& path) { renderPdf(doc, path); }},
        {"printer",
         [&](const QString& path) {
             printDocument(doc, PrintOptions{{}, 1, "boleto", path});
         }},
    };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString("%1.pdf").arg(name));
        write(path);
        // The content stream, uncompressed: one rectangle per bar, filled.
        const QString plain = dir.filePath(QString("%1-plain.pdf").arg(name));
        ASSERT_EQ(QProcess::execute(qpdf, {"--qdf", "--object-streams=disable", path, plain}), 0);
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_GE(content.count(" re\n") + content.count(" re "), bars);
        EXPECT_TRUE(content.contains("\nf\n") || content.contains("\nf*\n") || content.contains(" f\n"));
        // And drawn back from the file, the bars read as encoded.
        QProcess::execute(pdftoppm,
                          {"-r", QString::number(kDpi), "-gray", "-singlefile", path, dir.filePath(name)});
        const QImage image(dir.filePath(QString("%1.pgm").arg(name)));
        ASSERT_FALSE(image.isNull());
        expectScanReads(image, rect, expected);
    }
}

}  // namespace
