#include "platform/net/body.h"

#include <QRandomGenerator>

#include "platform/net/text_codec.h"
#include "platform/net/url_encode.h"

namespace net {

Body formBody(const FieldList& fields) {
    QStringList pairs;
    pairs.reserve(fields.size());
    for (const auto& [name, value] : fields)
        pairs << percentEncode(name) + QLatin1Char('=') + percentEncode(value);
    return {pairs.join(QLatin1Char('&')).toLatin1(), "application/x-www-form-urlencoded"};
}

Body jsonBody(const Json& value) { return {jsonBytes(value), "application/json"}; }

Body textBody(const QString& text, const QByteArray& charset, const QByteArray& contentType) {
    return {encodeText(text, charset), contentType};
}

Body fileUploadBody(const QString& fileName, const QByteArray& content, const QByteArray& contentType) {
    QByteArray boundary;
    do {
        boundary = "----korva" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    } while (content.contains(boundary));
    // The file name is a quoted header parameter: quotes and line breaks in it would break the part.
    QByteArray name = fileName.toUtf8();
    name.replace('"', "%22").replace('\r', "").replace('\n', "");
    QByteArray data;
    data += "--" + boundary + "\r\n";
    data += "Content-Disposition: form-data; name=\"file\"; filename=\"" + name + "\"\r\n";
    data += "Content-Type: " + contentType + "\r\n\r\n";
    data += content;
    data += "\r\n--" + boundary + "--\r\n";
    return {data, "multipart/form-data; boundary=" + boundary};
}

}  // namespace net
