#pragma once
// Drawing a report::Document: PDF files, printers, images for previews, and the one entry point that
// sends a finished report where its device setting says.
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>

#include "platform/report/document.h"
#include "platform/ui/prompter.h"

namespace report {

// Draws one page on a painter whose device has `dpi` dots per inch (origin at the sheet's corner).
// A bar code that cannot be encoded is left out and, once the rest of the page is drawn, reported with
// std::runtime_error naming its symbology and data. The PDF and printer paths check every bar code
// before they start, so they throw without writing or printing anything.
void paintPage(QPainter& painter, const Page& page, double dpi);

// Writes every page to a PDF file (fonts embedded). Throws std::runtime_error when the file cannot be
// written or the document has no pages.
void renderPdf(const Document& document, const QString& path);

// One page as an image, white background, for previews and tests.
QImage renderPageImage(const Document& document, int pageIndex, double dpi = 96.0);

struct PrintOptions {
    QString printerName;  // empty: the system's default printer
    int copies = 1;
    QString documentName;
    QString outputFile;  // non-empty: the printer path writes this PDF file instead of a printer
    int fromPage = 0;    // 1-based; 0: from the first page
    int toPage = 0;      // 0: to the last page
};

// What the user chose in the printer dialog, as options for the printer path.
PrintOptions printOptions(const ui::PrinterChoice& choice, const QString& documentName = {});

// Prints through Qt's printing system, no dialog; only the pages of the range. Throws std::runtime_error
// for an unknown printer, or a range with no page of the document.
void printDocument(const Document& document, const PrintOptions& options);

// Prints the pages of a PDF file through Qt's printing system, no dialog. To a file (outputFile) the whole
// document is copied as it is. Throws std::runtime_error when the file is not a PDF with pages, for an
// unknown printer, when there is no printer, or a range with no page of the document.
void printPdf(const QString& path, const PrintOptions& options);

QStringList availablePrinters();
QString defaultPrinter();

enum class Device { None, Screen, Printer, PdfFile };

struct OutputOptions {
    Device device = Device::Screen;
    QString fileName;  // PdfFile
    PrintOptions printer;
};

// The preview window registers itself here; Device::Screen without one throws std::runtime_error.
using PreviewHandler = std::function<void(const Document&)>;
void setPreviewHandler(PreviewHandler handler);

void output(const Document& document, const OutputOptions& options);
// The default printer without a dialog (true) or the preview window (false).
void printOrPreview(const Document& document, bool print);

}  // namespace report
