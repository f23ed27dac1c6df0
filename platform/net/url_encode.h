#pragma once
// URL encoders. Two of them are kept apart on purpose: the document manager decodes "+" as a space and
// expects its own set of characters left as they are, while the other peers take RFC 3986 escapes.
#include <QString>

namespace net {

// RFC 3986: every character outside A-Z a-z 0-9 "-" "." "_" "~" becomes the %XX escapes (upper-case hex)
// of its UTF-8 bytes; a space becomes "%20". Safe for query values, form values and path segments.
QString percentEncode(const QString& text);

// The document manager's encoder: A-Z a-z 0-9 and ! $ ' ( ) * - . @ _ stay as they are, a space becomes
// "+", every other character becomes the %XX escapes (upper-case hex) of its UTF-8 bytes.
QString managerEncode(const QString& text);

// A value placed as one segment of a URL path: percentEncode, and a segment that is only dots ("." or
// "..") is escaped too, so that it can never climb out of the path it was put into.
QString encodePathSegment(const QString& text);

}  // namespace net
