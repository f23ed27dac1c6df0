/*
 * Builds request bodies in memory, each as bytes paired with the content type that tells the
 * server how to read them. The form, JSON and text builders encode in one pass; the multipart
 * builder first settles on a boundary and then lays out the parts around it, and the file upload
 * is that same builder with no fields.
 */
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
    // Percent-encoded text is plain ASCII, so toLatin1 loses nothing.
    return {pairs.join(QLatin1Char('&')).toLatin1(), "application/x-www-form-urlencoded"};
}

Body jsonBody(const Json& value) { return {jsonBytes(value), "application/json"}; }

Body textBody(const QString& text, const QByteArray& charset, const QByteArray& contentType) {
    return {encodeText(text, charset), contentType};
}

Body multipartBody(const FieldList& fields, const QString& fileName, const QByteArray& content,
                   const QByteArray& contentType) {
    // Names and file names are quoted header parameters: quotes and line breaks in them would break the part.
    auto parametro = [](const QString& texto) {
        QByteArray t = texto.toUtf8();
        return t.replace('"', "%22").replace('\r', "").replace('\n', "");
    };
    QByteArray boundary;
    bool repetido;
    // The boundary inside a value or the file would end that part early, so another random one is
    // drawn until neither contains it.
    do {
        boundary = "----korva" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        repetido = content.contains(boundary);
        for (const auto& [nome, valor] : fields) repetido = repetido || valor.toUtf8().contains(boundary);
    } while (repetido);
    QByteArray data;
    for (const auto& [nome, valor] : fields) {
        data += "--" + boundary + "\r\n";
        data += "Content-Disposition: form-data; name=\"" + parametro(nome) + "\"\r\n\r\n";
        data += valor.toUtf8() + "\r\n";
    }
    // Null and empty differ here: a null name sends no file part, an empty one sends a part with
    // an empty filename.
    if (!fileName.isNull()) {
        data += "--" + boundary + "\r\n";
        data += "Content-Disposition: form-data; name=\"file\"; filename=\"" + parametro(fileName) + "\"\r\n";
        data += "Content-Type: " + contentType + "\r\n\r\n";
        data += content + "\r\n";
    }
    // The "--" after the boundary, not only before it, marks the end of the whole body.
    data += "--" + boundary + "--\r\n";
    return {data, "multipart/form-data; boundary=" + boundary};
}

Body fileUploadBody(const QString& fileName, const QByteArray& content, const QByteArray& contentType) {
    return multipartBody({}, fileName, content, contentType);
}

}  // namespace net
