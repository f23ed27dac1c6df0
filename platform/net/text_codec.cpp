#include "platform/net/text_codec.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace net {

namespace {

// The converter marks a character it cannot hold with the SUB control byte (0x1A).
constexpr char kSubstitute = '\x1a';

}  // namespace

QByteArray encodeText(const QString& text, const QByteArray& charset) {
    const QByteArray name = charset.trimmed().isEmpty() ? QByteArray("UTF-8") : charset.trimmed();
    QStringEncoder encoder(name.constData());
    if (!encoder.isValid()) throw std::runtime_error("Unknown character set: " + name.toStdString());
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains(kSubstitute)) return bytes;
    // Redo it one character at a time so that only characters the set lacks turn into "?".
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        QStringEncoder one(name.constData());
        QByteArray piece = one.encode(ch);
        const bool lost = piece.isEmpty() || (piece.contains(kSubstitute) && ch != QChar(0x1a));
        bytes += lost ? QByteArray("?") : piece;
        i += len;
    }
    return bytes;
}

QString decodeText(const QByteArray& bytes, const QByteArray& charset) {
    const QByteArray name = charset.trimmed();
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

}  // namespace net
