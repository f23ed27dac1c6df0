/*
 * Measures and wraps text for the report layout in millimetres. Each function turns the font
 * description into a QFont through the same conversion and measures it against one fine-grained
 * in-memory device, so widths, line heights and line breaks agree with one another. Results are
 * converted from that device's pixels to millimetres.
 */
#include "platform/report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace report {
namespace {

constexpr double kMeasureDpi = 1200.0;

// A paint device at a fine resolution for measuring; fonts resolve their pixel sizes against it.
QPaintDevice& measureDevice() {
    // One image for each thread, built on first use. A single pixel is enough, because only its
    // resolution matters.
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // Qt stores the resolution in whole dots per metre: 1200 / 0.0254 is about 47244.09,
        // rounded to 47244.
        image.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

// One inch is 1200 pixels or 25.4 mm, so 600 pixels give 12.7 mm.
double pxToMm(double px) { return px * 25.4 / kMeasureDpi; }
double mmToPx(double mm) { return mm * kMeasureDpi / 25.4; }

}  // namespace

// Matches whole names in any letter case, and an empty name counts as Arial. Other families are
// returned trimmed but otherwise unchanged.
QString resolveFontFamily(const QString& family) {
    const QString f = family.trimmed();
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0 || f.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (f.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        f.compare(QLatin1String("Draft 10cpi"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return f;
}

QFont qtFont(const FontSpec& fontSpec) {
    QFont font(resolveFontFamily(fontSpec.family));
    font.setPointSizeF(fontSpec.sizePt > 0 ? fontSpec.sizePt : 10.0);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    // 100 is the normal width; zero and negative values are ignored.
    if (fontSpec.stretch != 100 && fontSpec.stretch > 0) font.setStretch(fontSpec.stretch);
    // Hinting would fit glyphs to the pixel grid and make widths depend on the resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

double lineHeightMm(const FontSpec& fontSpec) {
    QFontMetricsF fm(qtFont(fontSpec), &measureDevice());
    return pxToMm(fm.lineSpacing());
}

double textWidthMm(const QString& text, const FontSpec& fontSpec) {
    QFontMetricsF fm(qtFont(fontSpec), &measureDevice());
    return pxToMm(fm.horizontalAdvance(text));
}

// Empty text gives one empty line, and blank lines between paragraphs are kept.
QStringList wrapText(const QString& text, const FontSpec& fontSpec, double widthMm) {
    QStringList lines;
    const QFont font(qtFont(fontSpec), &measureDevice());
    const double width = mmToPx(widthMm);
    QString normalized = text;
    // The pair is replaced first; otherwise "\r\n" would become two breaks and add an empty line.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    for (const QString& paragraph : normalized.split('\n')) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, &measureDevice());
        QTextOption option;
        // Breaks between words where it can, and inside a word that is wider than the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

}  // namespace report
