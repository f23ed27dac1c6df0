#include "platform/report/text_printer.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

#include "platform/ui/prompter.h"

namespace report {
namespace {
constexpr int kMaxRow = 999;  // layouts address rows past the page; the tool accepted up to here
}

double charactersPerInch(Cpp cpp) {
    switch (cpp) {
        case Cpp::S05cpp:
            return 5;
        case Cpp::S12cpp:
            return 12;
        case Cpp::S15cpp:
            return 15;
        case Cpp::S17cpp:
            return 17.14;
        case Cpp::S20cpp:
            return 20;
        default:
            return 10;
    }
}

double characterWidthMm(Cpp base, Styles styles) {
    double cpi = charactersPerInch(base);
    if (styles & Style::comp12) cpi = 12;
    if (styles & Style::comp15) cpi = 15;
    if (styles & Style::comp17) cpi = 17.14;
    if (styles & Style::comp20) cpi = 20;
    double width = 25.4 / cpi;
    if (styles & Style::expandido) width *= 2;
    return width;
}

void TextPrinter::Abrir() {
    open_ = true;
    pages_.clear();
    calls_.clear();
    warnings_.clear();
    pages_.push_back({});
    capture();
}

void TextPrinter::ensureOpen() const {
    if (!open_) throw std::runtime_error("A impressão não foi aberta");
}

void TextPrinter::capture() {
    PageGeometry& g = pages_.back();
    g.rows = TamanhoQteLinhas;
    g.columns = TamanhoQteColunas;
    g.lpp = TamanhoQteLPP;
    g.cpp = FonteTamanhoPadrao;
    g.top = MargemSuperior;
    g.bottom = MargemInferior;
    g.left = MargemEsquerda;
    g.right = MargemDireita;
    g.rowBase = rowBase;
}

void TextPrinter::warn(const QString& text) {
    warnings_ << QStringLiteral("Página %1: %2").arg(pageCount()).arg(text);
}

void TextPrinter::Imp(int row, int col, const QString& text) { ImpF(row, col, text, Style::normal); }

void TextPrinter::ImpF(int row, int col, const QString& text, Styles styles) {
    ensureOpen();
    capture();
    if (row < rowBase || row > kMaxRow) {
        warn(QStringLiteral("linha %1 fora da página; texto \"%2\" não impresso").arg(row).arg(text));
        return;
    }
    if (col > TamanhoQteColunas) {
        warn(QStringLiteral("texto \"%1\" começa na coluna %2, além da largura de %3 colunas; não impresso")
                 .arg(text)
                 .arg(col)
                 .arg(TamanhoQteColunas));
        return;
    }
    QString printed = text;
    if (col < 1) {
        // Characters before the first column are lost; the rest prints from column 1.
        const int cut = 1 - col;
        warn(QStringLiteral("texto \"%1\" começa na coluna %2; %3 caractere(s) cortado(s)")
                 .arg(text)
                 .arg(col)
                 .arg(cut));
        printed = printed.mid(cut);
        col = 1;
    }
    // Columns a character of this style takes, in the page's pitch.
    const double perChar =
        characterWidthMm(FonteTamanhoPadrao, styles) / characterWidthMm(FonteTamanhoPadrao, Style::normal);
    const int room = TamanhoQteColunas - col + 1;
    const int fits = int(std::floor(room / perChar + 1e-9));
    if (printed.size() > fits) {
        warn(QStringLiteral("texto \"%1\" passa da coluna %2; cortado").arg(printed).arg(TamanhoQteColunas));
        printed = printed.left(fits);
    }
    if (printed.isEmpty()) return;
    calls_.push_back({pageCount(), row, col, printed, styles, TamanhoQteLPP});
}

void TextPrinter::ImpD(int row, int col, const QString& text, Styles styles) {
    const double perChar =
        characterWidthMm(FonteTamanhoPadrao, styles) / characterWidthMm(FonteTamanhoPadrao, Style::normal);
    const int span = int(std::ceil(text.size() * perChar - 1e-9));
    ImpF(row, col - span + 1, text, styles);
}

void TextPrinter::Novapagina() {
    ensureOpen();
    capture();
    pages_.push_back({});
    capture();
}

bool TextPrinter::Setup() {
    ensureOpen();
    ui::PrinterChoice choice;
    choice.printer = output.printer.printerName;
    choice.copies = std::max(1, output.printer.copies);
    choice.outputFile = output.printer.outputFile;
    if (!ui::choosePrinter(choice)) {
        open_ = false;  // the job is dropped: Fechar finds nothing to send
        return false;
    }
    if (output.device == Device::Printer) output.printer = printOptions(choice, output.printer.documentName);
    return true;
}

void TextPrinter::Fechar() {
    if (!open_) return;
    capture();
    // A job for the printer that names neither a printer nor a file asks the print dialog, as every print
    // the user starts does: the choice (a printer, a PDF file, copies) is where the pages go.
    if (output.device == Device::Printer && output.printer.printerName.isEmpty() &&
        output.printer.outputFile.isEmpty() && !Setup())
        return;
    open_ = false;
    if (output.device != Device::None) report::output(toDocument(), output);
}

int TextPrinter::lineCount(int pageIndex) const {
    const PageGeometry& g = pages_[size_t(pageIndex)];
    int lines = g.rows;
    for (const TextCall& c : calls_)
        if (c.page == pageIndex + 1) lines = std::max(lines, c.row - g.rowBase + 1);
    return lines;
}

QString TextPrinter::plainText(const QString& lineEnd) const {
    QString out;
    for (int p = 0; p < pageCount(); ++p) {
        const PageGeometry& g = pages_[size_t(p)];
        const int lines = lineCount(p);
        std::vector<QString> grid(size_t(std::max(lines, 0)));
        // A row printed only in one condensed pitch is written in that pitch's narrower character grid, so
        // that texts placed side by side on the page stay side by side in the text.
        const Styles condensados = Style::comp12 | Style::comp15 | Style::comp17 | Style::comp20;
        std::vector<double> escala(grid.size(), 0);
        for (const TextCall& c : calls_) {
            if (c.page != p + 1) continue;
            double& e = escala[size_t(c.row - g.rowBase)];
            const double fator = (c.styles & condensados) && !(c.styles & Style::expandido)
                                     ? characterWidthMm(g.cpp, Style::normal) / characterWidthMm(g.cpp, c.styles & condensados)
                                     : 1.0;
            e = e == 0 ? fator : (e == fator ? e : 1.0);
        }
        for (const TextCall& c : calls_) {
            if (c.page != p + 1) continue;
            QString& line = grid[size_t(c.row - g.rowBase)];
            const double fator = escala[size_t(c.row - g.rowBase)];
            const int start = fator > 1.0 ? int(std::lround((c.col - 1) * fator)) : c.col - 1;
            if (line.size() < start + c.text.size())
                line = line.leftJustified(start + int(c.text.size()), ' ');
            // Overprinted cells show the later character, except where it is a blank.
            for (int i = 0; i < c.text.size(); ++i)
                if (c.text[i] != ' ' || line[start + i] == ' ') line[start + i] = c.text[i];
        }
        for (QString& line : grid) {
            while (!line.isEmpty() && line.back() == ' ') line.chop(1);
            out += line + lineEnd;
        }
    }
    return out;
}

void TextPrinter::gerarTXT(const QString& path, QStringConverter::Encoding encoding) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()).toStdString());
    auto encoder = QStringEncoder(encoding);
    file.write(encoder.encode(plainText()));
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()).toStdString());
}

std::vector<double> TextPrinter::rowTops(int pageIndex) const {
    const PageGeometry& g = pages_[size_t(pageIndex)];
    const auto altura = [](Lpp lpp) { return 25.4 / (lpp == Lpp::Oito ? 8.0 : 6.0); };
    // A row is as high as the spacing it was printed under (the first text on it decides); an empty row
    // takes the page's spacing.
    std::vector<double> alturas(size_t(lineCount(pageIndex)), altura(g.lpp));
    std::vector<bool> vista(alturas.size(), false);
    for (const TextCall& c : calls_) {
        const size_t i = size_t(c.row - g.rowBase);
        if (c.page != pageIndex + 1 || i >= alturas.size() || vista[i]) continue;
        alturas[i] = altura(c.lpp);
        vista[i] = true;
    }
    std::vector<double> tops(alturas.size() + 1, 0);
    for (size_t i = 0; i < alturas.size(); ++i) tops[i + 1] = tops[i] + alturas[i];
    return tops;
}

Document TextPrinter::toDocument() const {
    Document doc;
    for (int p = 0; p < pageCount(); ++p) {
        const PageGeometry& g = pages_[size_t(p)];
        const double colW = characterWidthMm(g.cpp, Style::normal);
        const std::vector<double> tops = rowTops(p);
        Page& page = doc.addPage(g.left + g.columns * colW + g.right, g.top + tops.back() + g.bottom);
        for (const TextCall& c : calls_) {
            if (c.page != p + 1) continue;
            const double charW = characterWidthMm(g.cpp, c.styles);
            FontSpec font;
            font.family = QStringLiteral("Courier New");
            // Glyphs keep the printer's height (a little under the line pitch); expanded and compressed
            // print only change their width. A fixed-pitch face advances 0.6 em per character.
            const size_t linha = size_t(c.row - g.rowBase);
            const double lineH = tops[linha + 1] - tops[linha];
            font.sizePt = std::min(12.0, 0.85 * 72.0 * lineH / 25.4);
            const double naturalW = 0.6 * font.sizePt * 25.4 / 72.0;
            font.stretch = int(std::lround(100.0 * charW / naturalW));
            font.bold = c.styles.testFlag(Style::negrito);
            font.italic = c.styles.testFlag(Style::italico);
            font.underline = c.styles.testFlag(Style::sublinhado);
            QRectF rect(g.left + (c.col - 1) * colW, g.top + tops[linha], c.text.size() * charW, lineH);
            Item item = Item::makeText(rect, c.text, font);
            item.clip = false;
            page.add(std::move(item));
        }
    }
    return doc;
}

}  // namespace report
