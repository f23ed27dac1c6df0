/*
 * Escapes text for URLs, working on the bytes of its UTF-8 form. percentEncode and managerEncode
 * share encodeUtf8 and differ in the characters they keep and in how they write a space, while
 * encodePathSegment builds on percentEncode.
 */
#include "platform/net/url_encode.h"

#include <QByteArray>

namespace net {

namespace {

bool isAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <typename Keep>
QString encodeUtf8(const QString& text, Keep keep, const char* space) {
    static const char kHex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        // The space is tested first, so `keep` has no say in it.
        if (c == ' ') {
            out += space;
        } else if (keep(c)) {
            out += c;
        } else {
            // Unsigned, because a negative char would give a wrong index after the shift. "é" is
            // C3 A9 and becomes "%C3%A9".
            const auto b = static_cast<unsigned char>(c);
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return QString::fromLatin1(out);
}

}  // namespace

QString percentEncode(const QString& text) {
    return encodeUtf8(
        text, [](char c) { return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }, "%20");
}

QString managerEncode(const QString& text) {
    static const QByteArray kKept("!$'()*-.@_");
    return encodeUtf8(
        text, [](char c) { return isAsciiAlnum(c) || kKept.contains(c); }, "+");
}

QString encodePathSegment(const QString& text) {
    // ".." becomes "%2E%2E", while "a.b" keeps its dot; an empty text stays empty.
    if (!text.isEmpty() && text.count(QLatin1Char('.')) == text.size())
        return QString(QStringLiteral("%2E")).repeated(text.size());
    return percentEncode(text);
}

}  // namespace net
