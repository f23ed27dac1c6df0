#pragma once
// Bar codes of report pages, encoded with zint: interleaved 2 of 5 (bank slips), Code 128 (access keys,
// document numbers) and QR code (fiscal documents, PIX charges). They are drawn as filled rectangles, so
// a PDF keeps them as vector shapes at any zoom.
#include <QPainter>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "platform/report/document.h"

namespace report {

// An encoded symbol in its own units (origin at its top-left corner, no quiet zones).
struct BarCodeSymbol {
    QSizeF size;
    std::vector<QRectF> bars;  // the dark parts
    QString text;              // the human-readable line the symbology prints under the bars (none for QR)
    bool matrix = false;       // two-dimensional: drawn square, whatever the shape of its rectangle
};

// Symbology names are read without regard to case, spaces, hyphens or underscores: "ITF", "ITF25",
// "I2OF5", "I25", "Interleaved2of5" (an odd number of digits gets a leading zero); "Code128"; "QR",
// "QRCode". Throws std::runtime_error naming the symbology and the data when the symbology is unknown or
// the data cannot be encoded.
BarCodeSymbol encodeBarCode(const QString& symbology, const QString& data);

// The symbol a bar-code item draws; none for an item without data. Throws as encodeBarCode, also for an
// unknown symbology on an item without data (a design fault shows whatever the data).
std::optional<BarCodeSymbol> barCodeOf(const Item& item);

// Draws a bar-code item into `rect` (device pixels; `pxPerMm` sizes its text). Linear codes fill the
// rectangle, less a line of text under the bars when the item asks for it; QR codes are the largest
// square that fits, centred. An item without data draws nothing; one that cannot be encoded draws
// nothing and throws as barCodeOf.
void paintBarCode(QPainter& painter, const Item& item, const QRectF& rect, double pxPerMm);

}  // namespace report
