#pragma once
// Text to bytes and back in a named character set ("UTF-8", "ISO-8859-1", "windows-1252", ...). Peers
// differ: most speak UTF-8, some older services want single-byte code-page text.
#include <QByteArray>
#include <QString>

namespace net {

// Characters the character set cannot hold become "?". An unknown set name raises std::runtime_error.
QByteArray encodeText(const QString& text, const QByteArray& charset);
// An unknown or empty set name decodes as UTF-8: a reply is better read than refused.
QString decodeText(const QByteArray& bytes, const QByteArray& charset);

}  // namespace net
