#pragma once
// Text printing on pre-printed forms, as the dot-matrix text-printing tool did it: a page of rows x
// columns of a fixed-pitch font, texts placed by row and column with print styles. The job keeps what
// was printed (a call list, plain text, a character-grid Document) and sends it to a printer, the
// preview or a PDF file when it closes.
#include <QFlags>
#include <QStringConverter>
#include <QStringList>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/render.h"

namespace report {

enum class Lpp { Seis, Oito };                                      // lines per inch
enum class Cpp { S05cpp, S10cpp, S12cpp, S15cpp, S17cpp, S20cpp };  // characters per inch

enum class Style : unsigned {
    normal = 0,
    negrito = 1 << 0,
    italico = 1 << 1,
    sublinhado = 1 << 2,
    expandido = 1 << 3,  // double width
    comp12 = 1 << 4,
    comp15 = 1 << 5,
    comp17 = 1 << 6,
    comp20 = 1 << 7,
};
Q_DECLARE_FLAGS(Styles, Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Styles)

struct TextCall {
    int page;  // from 1
    int row;   // as the layout gave it
    int col;   // from 1, after clipping
    QString text;
    Styles styles;
    Lpp lpp = Lpp::Seis;  // the line spacing in force when it was printed: its row's height
};

class TextPrinter {
  public:
    // Settings: they persist between jobs and may change while a job is open (a page takes the geometry
    // in force when it is closed; a row printed under another line spacing keeps that row's height, as
    // the printer feeds it).
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    Lpp TamanhoQteLPP = Lpp::Seis;
    Cpp FonteTamanhoPadrao = Cpp::S10cpp;
    double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;  // mm
    // Rows count from 1 (certificates, guides) or from 0 (freight bills, manifests).
    int rowBase = 1;
    // Where Fechar sends the pages (Device::None keeps them only).
    OutputOptions output{Device::None, {}, {}};

    void Abrir();
    void Imp(int row, int col, const QString& text);
    void ImpF(int row, int col, const QString& text, Styles styles);
    // The text ends at `col`.
    void ImpD(int row, int col, const QString& text, Styles styles = Style::normal);
    void Novapagina();
    // The print dialog (printer, copies): false when the user cancelled it, which aborts the job (nothing is
    // sent when it closes; the laid-out pages stay readable). With the printer as the output the chosen
    // printer and copies are taken; other outputs (PDF file, preview, none) are kept.
    bool Setup();
    // Ends the job and sends it to `output`. Safe to call when no job is open (after an error).
    void Fechar();
    // Ends the job without sending it: a job cut short by an error prints nothing (the pages laid out so far
    // stay readable).
    void Descartar() { open_ = false; }
    // Writes the plain text of the job (every page padded to its line count, CR LF line ends).
    void gerarTXT(const QString& path, QStringConverter::Encoding encoding = QStringConverter::Latin1) const;

    bool isOpen() const { return open_; }
    int pageCount() const { return int(pages_.size()); }
    const std::vector<TextCall>& calls() const { return calls_; }
    // Texts refused or cut (start beyond the width, before column 1, past the last column, bad rows).
    const QStringList& warnings() const { return warnings_; }

    QString plainText(const QString& lineEnd = QStringLiteral("\r\n")) const;
    // The pages as a character grid in a fixed-pitch font (for PDF, printer and preview).
    Document toDocument() const;

  private:
    struct PageGeometry {
        int rows = 66, columns = 80;
        Lpp lpp = Lpp::Seis;
        Cpp cpp = Cpp::S10cpp;
        double top = 0, bottom = 0, left = 0, right = 0;
        int rowBase = 1;
    };
    void ensureOpen() const;
    void capture();
    void warn(const QString& text);
    int lineCount(int pageIndex) const;  // the page's rows, or more when rows past the page were used
    // Where each row of the page starts, from its top edge (mm), and the page's last row's end.
    std::vector<double> rowTops(int pageIndex) const;

    bool open_ = false;
    std::vector<PageGeometry> pages_;
    std::vector<TextCall> calls_;
    QStringList warnings_;
};

// Characters per inch of a pitch and of a text in a style printed with it.
double charactersPerInch(Cpp cpp);
double characterWidthMm(Cpp base, Styles styles);

}  // namespace report
