/*
 * Finds elements in XML bytes by plain substring search, without a parser or a document tree. The
 * two element searches build the opening and closing tags from the name and look at the byte after
 * the opening match, so that a longer element name is passed over; the note key is found by a
 * pattern on its attribute instead. No state is kept between calls, and a miss gives an empty
 * result, not an error.
 */
#include "platform/fiscal/xml_text.h"

#include <QRegularExpression>
#include <QString>

namespace fiscal {

QByteArray firstText(const QByteArray& xml, const char* name) {
    const QByteArray open = QByteArray("<") + name;
    const QByteArray close = QByteArray("</") + name + ">";
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = xml.indexOf(open, at);
        if (start < 0) return {};
        const qsizetype after = start + open.size();
        // With name "vNF", the match inside "<vNFTot>" is followed by "T" and is skipped.
        if (after < xml.size() && (xml[after] == '>' || xml[after] == ' ')) {
            const qsizetype textStart = xml.indexOf('>', after) + 1;
            if (textStart > 0 && xml[textStart - 2] == '/') return {};  // <name/>
            const qsizetype end = xml.indexOf(close, textStart);
            if (end < 0) return {};
            const QByteArray text = xml.mid(textStart, end - textStart);
            // An element with children is passed over, and the search goes on inside it.
            if (!text.contains('<')) {
                QString t = QString::fromUtf8(text);
                // "&amp;" is replaced last: "&amp;lt;" stands for the text "&lt;", and replacing
                // it first would give "<".
                t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
                    .replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
                return t.toUtf8();
            }
        }
        at = after;
    }
}

QList<QByteArray> elementsOf(const QByteArray& xml, const char* name) {
    QList<QByteArray> out;
    const QByteArray open = QByteArray("<") + name;
    const QByteArray close = QByteArray("</") + name + ">";
    qsizetype at = 0;
    for (;;) {
        qsizetype start = xml.indexOf(open, at);
        while (start >= 0 && start + open.size() < xml.size() && xml[start + open.size()] != ' ' &&
               xml[start + open.size()] != '>')
            start = xml.indexOf(open, start + 1);
        if (start < 0) break;
        const qsizetype end = xml.indexOf(close, start);
        if (end < 0) break;
        out << xml.mid(start, end + close.size() - start);
        // Resuming after the closing tag keeps the copied elements from overlapping.
        at = end + close.size();
    }
    return out;
}

QString noteKeyOf(const QByteArray& xml) {
    static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
    return id.match(QString::fromUtf8(xml)).captured(1);
}

}  // namespace fiscal
