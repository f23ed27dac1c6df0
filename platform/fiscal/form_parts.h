/*
 * Supplies the small helpers that the printed forms share: text lifted from a document's XML,
 * Brazilian notation for amounts, documents and times, and bordered boxes added to a report page.
 * The formatters return input they can't interpret unchanged, so a malformed value is still
 * printed. The drawing helpers only append items to the caller's Page, and the caller chooses the
 * coordinates and keeps boxes from overlapping.
 */
#pragma once
// Pieces of the printed fiscal forms (DANFE, DACTE, DAMDFE): texts read from the document, fonts,
// money and document-number formats, and labelled cells.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QString>

#include "platform/fiscal/xml_text.h"
#include "platform/report/document.h"

namespace fiscal::form {

using report::Align;
using report::FontSpec;
using report::Item;
using report::Page;

inline QString txt(const QByteArray& xml, const char* name) {
    return QString::fromUtf8(firstText(xml, name));
}

inline FontSpec font(double size, bool bold = false) {
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.sizePt = size;
    f.bold = bold;
    return f;
}

// Parses with a decimal point whatever the machine's locale, then prints Brazilian separators:
// "1234.5" becomes "1.234,50". Empty text fails to parse and stays empty instead of turning into
// "0,00".
inline QString money(const QString& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2) : value;
}

// The length alone picks the mask, so punctuation must be stripped beforehand: "12345678901" gives
// "123.456.789-01".
inline QString formatDocument(const QString& digits) {
    if (digits.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4), digits.mid(12, 2));
    if (digits.size() == 11)
        return QStringLiteral("%1.%2.%3-%4")
            .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3), digits.mid(9, 2));
    return digits;
}

inline QString dateTime(const QString& iso) {
    // The first 19 characters hold date and time to the second. Cutting the offset, such as
    // "-03:00", keeps the printed hour as written in the document, with no conversion to the
    // machine's zone.
    const QDateTime t = QDateTime::fromString(iso.left(19), Qt::ISODate);
    return t.isValid() ? t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : iso;
}

// A labelled cell of the form: a box, its caption in small capitals and its value.
struct Form {
    Page& page;
    void cell(double x, double y, double w, double h, const QString& caption, const QString& value,
              Align align = Align::Left, double size = 8.0, bool bold = false) {
        page.add(Item::makeBox(QRectF(x, y, w, h), 0.2));
        page.add(Item::makeText(QRectF(x + 0.8, y + 0.3, w - 1.6, 2.8), caption, font(5.0)));
        // The caption takes the top 2.9 of the box and the value gets h - 3.0, so a cell must be
        // taller than 3.
        Item v = Item::makeText(QRectF(x + 0.8, y + 2.9, w - 1.6, h - 3.0), value, font(size, bold), align);
        v.wordWrap = true;
        page.add(v);
    }
    void title(double x, double y, double w, const QString& text) {
        page.add(Item::makeText(QRectF(x, y, w, 3.2), text, font(6.5, true)));
    }
};

// The emitter's box: logo (when given), name, and the address lines, inside `box`.
inline void emitterBlock(Page& page, const QRectF& box, const QImage& logo, const QString& name,
                         const QString& address) {
    page.add(Item::makeBox(box, 0.2));
    double textX = box.left() + 1;
    if (!logo.isNull()) {
        page.add(Item::makeImage(QRectF(box.left() + 1, box.top() + 1, 22, 22), logo, false));
        // Logo margin 1, logo width 22 and a gap of 1 put the text at 24.
        textX = box.left() + 24;
    }
    const double width = box.right() - 1 - textX;
    Item title = Item::makeText(QRectF(textX, box.top() + 1, width, 9), name, font(9, true), Align::Center);
    title.wordWrap = true;
    page.add(title);
    Item lines = Item::makeText(QRectF(textX, box.top() + 11, width, box.height() - 12), address, font(7),
                                Align::Center);
    lines.wordWrap = true;
    page.add(lines);
}

}  // namespace fiscal::form
