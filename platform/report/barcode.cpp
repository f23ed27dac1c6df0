/*
 * Turns a symbology name and its data into dark rectangles through zint, then scales those
 * rectangles into a target area with QPainter. The name is resolved first, then the encoder runs
 * and copies what it needs out of the zint symbol, so painting works from that copy alone.
 * Encoding errors are thrown before the painter is touched.
 */
#include "platform/report/barcode.h"

#include <zint.h>

#include <QRegularExpression>
#include <memory>
#include <stdexcept>

#include "platform/report/text_metrics.h"

namespace report {
namespace {

// Releases the symbol through zint's own function, which also frees the vector list hanging from
// it; encodeBarCode can then throw at any point without leaking either.
struct ZintDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The zint symbology for a name as report designs and callers spell it.
int zintSymbology(const QString& symbology, const QString& data) {
    static const QRegularExpression separators(QStringLiteral("[\\s_-]"));
    // Works on a copy because remove() edits in place: "Interleaved 2-of-5" becomes
    // "INTERLEAVED2OF5" while the caller's spelling is kept for the error message.
    const QString key = QString(symbology).remove(separators).toUpper();
    if (key == QLatin1String("ITF") || key == QLatin1String("ITF25") || key == QLatin1String("I2OF5") ||
        key == QLatin1String("I25") || key == QLatin1String("INT2OF5") ||
        key == QLatin1String("INTERLEAVED2OF5"))
        return BARCODE_C25INTER;
    if (key == QLatin1String("CODE128") || key == QLatin1String("C128")) return BARCODE_CODE128;
    if (key == QLatin1String("QR") || key == QLatin1String("QRCODE")) return BARCODE_QRCODE;
    // Both values go into one arg() call, so a "%1" inside the data is not taken for a
    // placeholder.
    throw std::runtime_error(QStringLiteral("Tipo de código de barras desconhecido: \"%1\" (dados \"%2\")")
                                 .arg(symbology, data)
                                 .toStdString());
}

}  // namespace

BarCodeSymbol encodeBarCode(const QString& symbology, const QString& data) {
    const int kind = zintSymbology(symbology, data);
    std::unique_ptr<zint_symbol, ZintDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw std::bad_alloc();
    symbol->symbology = kind;
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;  // the report's rectangle is the symbol
    symbol->show_hrt = 0;                             // the text is drawn with the report's own fonts
    const QByteArray utf8 = data.toUtf8();
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), 0);
    // Codes below ZINT_ERROR are warnings that still leave a usable symbol. The vector test
    // protects the dereferences below.
    if (rc >= ZINT_ERROR || !symbol->vector)
        throw std::runtime_error(QStringLiteral("Não foi possível gerar o código de barras %1 de \"%2\": %3")
                                     .arg(symbology, data, QString::fromUtf8(symbol->errtxt))
                                     .toStdString());

    BarCodeSymbol result;
    result.size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1) result.bars.emplace_back(r->x, r->y, r->width, r->height);
    result.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    result.matrix = kind == BARCODE_QRCODE;
    return result;
}

std::optional<BarCodeSymbol> barCodeOf(const Item& item) {
    // The lookup is called for its exception alone; its result is dropped.
    if (item.text.isEmpty()) {
        zintSymbology(item.symbology, item.text);
        return std::nullopt;
    }
    return encodeBarCode(item.symbology, item.text);
}

void paintBarCode(QPainter& painter, const Item& item, const QRectF& rect, double pxPerMm) {
    const std::optional<BarCodeSymbol> encoded = barCodeOf(item);
    // An empty symbol size must stop here, since both scale factors divide by it.
    if (!encoded || encoded->size.isEmpty() || rect.isEmpty()) return;
    const BarCodeSymbol& symbol = *encoded;

    QRectF area = rect;
    QRectF textArea;
    if (item.showText && !symbol.text.isEmpty()) {
        const double textHeight = lineHeightMm(item.font) * pxPerMm;
        // Text is given up when it would leave no height for bars. With a 100 px rectangle and a
        // 12 px line, the bars get 88 px and the text the last 12.
        if (textHeight < rect.height()) {
            area.setHeight(rect.height() - textHeight);
            textArea = QRectF(rect.left(), area.bottom(), rect.width(), textHeight);
        }
    }
    if (symbol.matrix) {
        // In a 300 x 100 area the side is 100 and the square starts 100 px from the left edge.
        const double side = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    const double sx = area.width() / symbol.size.width();
    const double sy = area.height() / symbol.size.height();
    QList<QRectF> bars;
    bars.reserve(qsizetype(symbol.bars.size()));
    for (const QRectF& bar : symbol.bars)
        bars << QRectF(area.left() + bar.x() * sx, area.top() + bar.y() * sy, bar.width() * sx,
                       bar.height() * sy);

    painter.save();
    // Bars that share an edge must meet exactly: no blending of their borders on raster devices.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen would outline each bar and widen it into the gaps.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(bars);
    // Still null when no text was asked for, the symbol has none or it did not fit.
    if (!textArea.isNull()) {
        painter.setFont(qtFont(item.font));
        painter.setPen(item.font.color);
        painter.drawText(textArea,
                         int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                         symbol.text);
    }
    painter.restore();
}

}  // namespace report
