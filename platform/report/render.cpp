/*
 * Draws laid-out report pages with QPainter and sends them to a PDF file, an image, a printer or a
 * preview. paintPage is the shared step: it scales millimetres to device pixels, and renderPdf,
 * renderPageImage and printDocument call it with the resolution of their target. output() picks
 * the destination from the options and passes previews to the handler stored by setPreviewHandler.
 * printPdf takes a separate path: it copies an existing PDF or prints its pages as images.
 */
#include "platform/report/render.h"

#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>
#include <stdexcept>

#include "platform/report/barcode.h"
#include "platform/report/text_metrics.h"

namespace report {
namespace {

// Qt takes the size in portrait form plus an orientation, so a page of 297 x 210 mm is passed as
// 210 x 297 with Landscape. The margins are zero because item positions count from the corner of
// the sheet.
QPageLayout layoutFor(const Page& page) {
    const bool landscape = page.widthMm > page.heightMm;
    const QSizeF portrait =
        landscape ? QSizeF(page.heightMm, page.widthMm) : QSizeF(page.widthMm, page.heightMm);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

Qt::Alignment horizontal(Align align) {
    switch (align) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// Colour is not compared: it affects only the pen, which use() tracks apart, so texts that differ
// in colour alone keep the font and its metrics.
bool sameFont(const FontSpec& a, const FontSpec& b) {
    return a.family == b.family && a.sizePt == b.sizePt && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline && a.stretch == b.stretch;
}

// What the texts of a page share: the font set on the painter, its metrics and line height, kept while
// consecutive texts use the same font (a report's items mostly do), so each text costs its drawing alone.
class TextState {
  public:
    TextState(QPainter& painter, double scale) : painter_(painter), scale_(scale) {}

    void use(const FontSpec& font) {
        if (!metrics_ || !sameFont(font, font_)) {
            font_ = font;
            painter_.setFont(qtFont(font));
            // The metrics are built for the painter's device, so widths come out in its pixels.
            // The line height comes in millimetres and needs the scale.
            metrics_.emplace(painter_.font(), painter_.device());
            lineH_ = lineHeightMm(font) * scale_;
            maxCharW_ = metrics_->maxWidth();
        }
        if (!penSet_ || font.color != pen_) {
            painter_.setPen(font.color);
            pen_ = font.color;
            penSet_ = true;
        }
    }
    // The pen (a line or a box), or the font too (a bar code's text, an image), was changed by another item.
    void penChanged() { penSet_ = false; }
    void fontChanged() {
        penSet_ = false;
        metrics_.reset();
    }
    double lineHeight() const { return lineH_; }
    // The widest of the lines, or a bound under `limit` when every line surely fits (no measuring).
    double widest(const QStringList& lines, double limit) const {
        // Bounds each line by its length times the widest character: 20 characters of at most 10
        // pixels cannot pass 200, so a limit of 250 needs no measuring and 0 is returned. use()
        // must have run before, as the metrics are read without a test.
        bool sure = true;
        for (const QString& l : lines)
            if (l.size() * maxCharW_ > limit) sure = false;
        if (sure) return 0;
        double w = 0;
        for (const QString& l : lines) w = std::max(w, metrics_->horizontalAdvance(l));
        return w;
    }

  private:
    QPainter& painter_;
    double scale_;
    FontSpec font_;
    std::optional<QFontMetricsF> metrics_;
    double lineH_ = 0, maxCharW_ = 0;
    QColor pen_;
    bool penSet_ = false;
};

void paintText(QPainter& painter, TextState& state, const Item& item, const QRectF& rect) {
    if (item.text.isEmpty()) return;
    // Lines are broken and spaced as the layout engines measured them, so pages look as laid out.
    const bool oneLine = !item.wordWrap && !item.text.contains('\n');
    // Wrapping works on the item's width in millimetres, not on rect, which is in device pixels.
    const QStringList lines =
        oneLine ? QStringList{item.text}
        : item.wordWrap ? wrapText(item.text, item.font, item.rect.width())
                        : QString(item.text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
    // Has to come before lineHeight() and widest(), which answer for the font set here.
    state.use(item.font);
    const double lineH = state.lineHeight();
    const double needed = lines.size() * lineH;
    bool clipped = false;
    // Clipping is set up only when the text overflows. Half a pixel of tolerance keeps rounding
    // from counting as overflow, and the height is tested first, so a text that is too tall is not
    // measured for width.
    if (item.clip && (needed > rect.height() + 0.5 || state.widest(lines, rect.width()) > rect.width() + 0.5)) {
        painter.save();
        painter.setClipRect(rect);
        clipped = true;
    }
    // Each line is drawn without clipping of its own; the painter's clip rectangle alone cuts it.
    // A text whose item does not ask for clipping runs past its rectangle.
    const int flags = int(horizontal(item.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
    double y = rect.top();
    for (const QString& line : lines) {
        // Lines that start below the clip rectangle could not show, so a long text stops here.
        if (clipped && y > rect.bottom()) break;
        painter.drawText(QRectF(rect.left(), y, rect.width(), lineH), flags, line);
        y += lineH;
    }
    if (clipped) painter.restore();
}

// Encodes every bar code before a printer or file is opened, so that a bad one stops the output before
// any sheet or file is spent on it.
void checkBarCodes(const Document& document) {
    for (const Page& page : document.pages())
        for (const Item& item : page.items)
            if (item.kind == ItemKind::BarCode) barCodeOf(item);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dpi) {
    // At 600 dpi this is about 23.6, so an item 10 mm wide covers about 236 pixels.
    const double scale = dpi / 25.4;  // device pixels per millimetre
    auto px = [scale](const QRectF& r) {
        return QRectF(r.left() * scale, r.top() * scale, r.width() * scale, r.height() * scale);
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QString barCodeError;
    TextState texts(painter, scale);
    for (const Item& item : page.items) {
        const QRectF rect = px(item.rect);
        // Tells the text cache what this item is about to overwrite. Without it, a text after a
        // red line could be drawn in red, because the cache would believe its own pen was still
        // set.
        if (item.kind == ItemKind::Line || item.kind == ItemKind::Box)
            texts.penChanged();
        else if (item.kind != ItemKind::Text)
            texts.fontChanged();
        switch (item.kind) {
            case ItemKind::Text:
                paintText(painter, texts, item, rect);
                break;
            case ItemKind::Line: {
                // At least one pixel wide, so thin lines stay visible: 0.1 mm at 96 dpi would be
                // 0.38 pixels. The flat cap ends the line exactly at its end points.
                QPen pen(item.penColor, std::max(item.penWidthMm * scale, 1.0));
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                // The line is the rectangle's diagonal, so a rectangle without height gives a
                // horizontal line and one without width a vertical line.
                painter.drawLine(rect.topLeft(), rect.bottomRight());
                break;
            }
            case ItemKind::Box: {
                // A box with zero pen width has no outline, unlike a line, which still gets one
                // pixel.
                if (item.penWidthMm > 0) {
                    QPen pen(item.penColor, std::max(item.penWidthMm * scale, 1.0));
                    pen.setJoinStyle(Qt::MiterJoin);
                    painter.setPen(pen);
                } else {
                    painter.setPen(Qt::NoPen);
                }
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                painter.drawRect(rect);
                // The fill is taken off again so that it does not carry over to later drawing on
                // the same painter.
                painter.setBrush(Qt::NoBrush);
                break;
            }
            case ItemKind::Image: {
                if (item.image.isNull()) break;
                QRectF target = rect;
                // Without stretch the picture keeps its proportions and sits at the top left: 400
                // x 200 in a square of 100 is drawn as 100 x 50.
                if (!item.stretch) {
                    QSizeF size = QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                    target = QRectF(rect.topLeft(), size);
                }
                painter.drawImage(target, item.image);
                break;
            }
            case ItemKind::BarCode:
                try {
                    paintBarCode(painter, item, rect, scale);
                } catch (const std::runtime_error& e) {
                    // The rest of the page still draws; the first bad bar code is reported once it has.
                    if (barCodeError.isEmpty()) barCodeError = QString::fromUtf8(e.what());
                }
                break;
        }
    }
    if (!barCodeError.isEmpty()) throw std::runtime_error(barCodeError.toStdString());
}

void renderPdf(const Document& document, const QString& path) {
    if (document.isEmpty()) throw std::runtime_error("O relatório não tem páginas");
    checkBarCodes(document);
    // Opening the path with QFile first yields the system's own reason for a failure. It also
    // empties a file that already exists.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, probe.errorString()).toStdString());
    probe.close();
    constexpr int kDpi = 600;
    QPdfWriter writer(path);
    writer.setResolution(kDpi);
    writer.setCreator(QStringLiteral("korva"));
    writer.setTitle(document.title);
    // The first page's layout must be set before begin(), which starts that page. Later layouts
    // are set before newPage(), so each page can have its own size.
    writer.setPageLayout(layoutFor(document.page(0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(document.page(i)));
            writer.newPage();
        }
        paintPage(painter, document.page(i), kDpi);
    }
    // A failure while finishing the file is reported here, so the caller does not take an
    // incomplete PDF for a written one.
    if (!painter.end())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
}

QImage renderPageImage(const Document& document, int pageIndex, double dpi) {
    const Page& page = document.page(pageIndex);
    // Rounds to the nearest pixel and keeps at least one: 210 mm at 96 dpi is 793.7, hence 794.
    const int w = std::max(1, int(page.widthMm * dpi / 25.4 + 0.5));
    const int h = std::max(1, int(page.heightMm * dpi / 25.4 + 0.5));
    QImage image(w, h, QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre. It is set before the painter is
    // created, so the image reports the resolution that paintPage scales by.
    const int dpm = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    // A new QImage has undefined pixels, so the sheet's white must be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dpi);
    painter.end();
    return image;
}

namespace {

// The printer or the file the options name, the document's name, the copies; the whole sheet is drawn.
void preparePrinter(QPrinter& printer, const PrintOptions& options, const QString& title) {
    // An output file takes precedence: the printer name is then neither checked nor used. With
    // neither given, QPrinter's default printer stays selected and only needs to be valid.
    if (!options.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(options.outputFile);
    } else {
        if (!options.printerName.isEmpty()) {
            if (!availablePrinters().contains(options.printerName))
                throw std::runtime_error(
                    QStringLiteral("Impressora não encontrada: %1").arg(options.printerName).toStdString());
            printer.setPrinterName(options.printerName);
        }
        if (!printer.isValid()) throw std::runtime_error("Nenhuma impressora disponível");
    }
    printer.setDocName(options.documentName.isEmpty() ? title : options.documentName);
    printer.setCopyCount(std::max(1, options.copies));
    // Puts the origin at the corner of the sheet instead of the printable area, as the item
    // positions assume.
    printer.setFullPage(true);
}

}  // namespace

PrintOptions printOptions(const ui::PrinterChoice& choice, const QString& documentName) {
    PrintOptions o;
    o.printerName = choice.printer;
    o.outputFile = choice.outputFile;
    // Counts below one become one. The page limits pass unchanged, because the print functions
    // interpret them.
    o.copies = std::max(1, choice.copies);
    o.fromPage = choice.fromPage;
    o.toPage = choice.toPage;
    o.documentName = documentName;
    return o;
}

void printDocument(const Document& document, const PrintOptions& options) {
    // An empty document prints nothing and raises no error, whereas renderPdf throws for it.
    if (document.isEmpty()) return;
    checkBarCodes(document);
    // Pages count from 1, and a limit of 0 or less leaves that end open. Of five pages, 2 to 10
    // prints 2 to 5, while a start at 7 throws.
    const int first = std::max(1, options.fromPage);
    const int last = options.toPage > 0 ? std::min(options.toPage, document.pageCount()) : document.pageCount();
    if (first > last)
        throw std::runtime_error(QString::fromUtf8("O relatório não tem as páginas pedidas (%1 a %2 de %3)")
                                     .arg(first)
                                     .arg(options.toPage)
                                     .arg(document.pageCount())
                                     .toStdString());
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, options, document.title);
    // As in renderPdf, the layout goes before begin() for the first sheet and before newPage() for
    // the others.
    printer.setPageLayout(layoutFor(document.page(first - 1)));
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("Não foi possível iniciar a impressão");
    const double dpi = printer.resolution();
    for (int i = first - 1; i < last; ++i) {
        if (i > first - 1) {
            printer.setPageLayout(layoutFor(document.page(i)));
            printer.newPage();
        }
        paintPage(painter, document.page(i), dpi);
    }
    painter.end();
}

void printPdf(const QString& path, const PrintOptions& options) {
    QPdfDocument pdf;
    // A file that loads but has no pages is refused as well.
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() == 0)
        throw std::runtime_error(
            QStringLiteral("O arquivo %1 não é um PDF que se possa imprimir").arg(path).toStdString());
    const int first = std::max(1, options.fromPage);
    const int last = options.toPage > 0 ? std::min(options.toPage, pdf.pageCount()) : pdf.pageCount();
    if (first > last)
        throw std::runtime_error(QString::fromUtf8("O documento não tem as páginas pedidas (%1 a %2 de %3)")
                                     .arg(first)
                                     .arg(options.toPage)
                                     .arg(pdf.pageCount())
                                     .toStdString());
    if (!options.outputFile.isEmpty() && first == 1 && last == pdf.pageCount()) {
        // The whole document to a file: the file itself, as sharp as it came.
        if (QFileInfo(options.outputFile).absoluteFilePath() == QFileInfo(path).absoluteFilePath()) return;
        // QFile::copy does not overwrite, so an old target is removed first. The path comparison
        // before it must stay ahead of this line, or printing a file onto itself would delete the
        // source.
        QFile::remove(options.outputFile);
        if (!QFile::copy(path, options.outputFile))
            throw std::runtime_error(
                QStringLiteral("Não foi possível gravar %1").arg(options.outputFile).toStdString());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, options, QFileInfo(path).fileName());
    // Each page drawn as an image: at most 300 dots per inch, which prints text and bar codes sharply
    // without images of hundreds of megabytes at a printer's full resolution.
    const auto layoutOf = [&pdf](int i) {
        // Page sizes come in points, 72 to the inch; otherwise this builds the layout as layoutFor
        // does.
        const QSizeF pt = pdf.pagePointSize(i);
        const bool landscape = pt.width() > pt.height();
        const QSizeF portrait = landscape ? pt.transposed() : pt;
        return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    printer.setPageLayout(layoutOf(first - 1));
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("Não foi possível iniciar a impressão");
    for (int i = first - 1; i < last; ++i) {
        if (i > first - 1) {
            printer.setPageLayout(layoutOf(i));
            printer.newPage();
        }
        const QSizeF pt = pdf.pagePointSize(i);
        // The image is rendered at the capped resolution but drawn at the printer's own scale. A
        // page of 595 x 842 points becomes 2479 x 3508 pixels at 300 dpi, and a 600 dpi printer
        // stretches it over about 4958 x 7017.
        const double dpi = std::min(300, printer.resolution());
        const QImage image = pdf.render(i, QSize(int(pt.width() / 72.0 * dpi), int(pt.height() / 72.0 * dpi)));
        const double scale = printer.resolution() / 72.0;
        painter.drawImage(QRectF(0, 0, pt.width() * scale, pt.height() * scale), image);
    }
    painter.end();
}

QStringList availablePrinters() { return QPrinterInfo::availablePrinterNames(); }

QString defaultPrinter() { return QPrinterInfo::defaultPrinterName(); }

namespace {
PreviewHandler& previewHandler() {
    // Created on first use, so it is ready whenever setPreviewHandler is first called. It stays
    // empty until then, which output() tests before calling it.
    static PreviewHandler handler;
    return handler;
}
}  // namespace

void setPreviewHandler(PreviewHandler handler) { previewHandler() = std::move(handler); }

void output(const Document& document, const OutputOptions& options) {
    switch (options.device) {
        case Device::None:
            return;
        case Device::Screen:
            if (!previewHandler()) throw std::runtime_error("Nenhuma visualização de relatórios disponível");
            previewHandler()(document);
            return;
        case Device::Printer:
            printDocument(document, options.printer);
            return;
        case Device::PdfFile:
            renderPdf(document, options.fileName);
            return;
    }
}

void printOrPreview(const Document& document, bool print) {
    // Only the device is chosen here; the printer settings stay as OutputOptions constructs them.
    OutputOptions options;
    options.device = print ? Device::Printer : Device::Screen;
    output(document, options);
}

}  // namespace report
