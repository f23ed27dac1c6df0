#pragma once
// Request bodies: the bytes and the content type they are sent with.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/net/json.h"

namespace net {

using FieldList = QList<QPair<QString, QString>>;

struct Body {
    QByteArray data;
    // Sent as the Content-Type header. Empty: the client's own Content-Type header applies, if any.
    QByteArray contentType;
};

// application/x-www-form-urlencoded: name=value pairs joined by "&", names and values percent-encoded
// (UTF-8), so that a typed "&", "=" or "+" in a value cannot change the fields the server reads.
Body formBody(const FieldList& fields);
// Compact JSON in UTF-8 (no byte-order mark), application/json.
Body jsonBody(const Json& value);
// Text in the given character set ("UTF-8", "windows-1252", ...), sent as it stands (already encoded
// lines included) with the given content type.
Body textBody(const QString& text, const QByteArray& charset, const QByteArray& contentType = {});
// multipart/form-data: the fields as text parts, then, when fileName is not null, the part "file".
Body multipartBody(const FieldList& fields, const QString& fileName = QString(), const QByteArray& content = {},
                   const QByteArray& contentType = "application/octet-stream");
// multipart/form-data with one part named "file".
Body fileUploadBody(const QString& fileName, const QByteArray& content,
                    const QByteArray& contentType = "application/octet-stream");

}  // namespace net
