// Rendering of requests and answers for logs, with every secret replaced by "***".
#include <QUrl>
#include <QUrlQuery>

#include "platform/net/http_client.h"
#include "platform/net/text_codec.h"

namespace net {

namespace {

const QString kMask = QStringLiteral("***");

bool isSecretName(const QString& name) {
    static const char* const kWords[] = {"pass",    "senha",         "pwd",       "token",
                                         "secret",  "authorization", "cookie",    "apikey",
                                         "api_key", "api-key",       "credential"};
    const QString lower = name.trimmed().toLower();
    for (const char* word : kWords)
        if (lower.contains(QLatin1String(word))) return true;
    return false;
}

QString maskHeaderValue(const QString& name, const QString& value) {
    if (!isSecretName(name)) return value;
    // Keep the scheme of an Authorization value ("Basic ***"): it tells which credentials were sent.
    if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Proxy-Authorization"), Qt::CaseInsensitive) == 0) {
        const qsizetype space = value.indexOf(QLatin1Char(' '));
        if (space > 0) return value.left(space + 1) + kMask;
    }
    return kMask;
}

void maskJson(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretName(QString::fromStdString(it.key())) && !it.value().is_structured())
                it.value() = kMask.toStdString();
            else
                maskJson(it.value());
        }
    } else if (value.is_array()) {
        for (auto& element : value) maskJson(element);
    }
}

// "a=1&password=x" with the values of secret names masked; the text as it came otherwise.
QString maskPairs(const QString& text) {
    QStringList pairs = text.split(QLatin1Char('&'));
    for (QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && isSecretName(QUrl::fromPercentEncoding(pair.left(eq).toLatin1())))
            pair = pair.left(eq + 1) + kMask;
    }
    return pairs.join(QLatin1Char('&'));
}

QString maskUrl(const QString& url) {
    QUrl parsed(url);
    if (!parsed.isValid()) return url;
    if (!parsed.password().isEmpty()) parsed.setPassword(kMask);
    QString text = parsed.toString(QUrl::FullyEncoded);
    const qsizetype q = text.indexOf(QLatin1Char('?'));
    if (q < 0) return text;
    const qsizetype hash = text.indexOf(QLatin1Char('#'), q);
    const QString query = hash < 0 ? text.mid(q + 1) : text.mid(q + 1, hash - q - 1);
    return text.left(q + 1) + maskPairs(query) + (hash < 0 ? QString() : text.mid(hash));
}

QString bodyForLog(const QByteArray& body, const QString& contentType, const QByteArray& charset) {
    if (body.isEmpty()) return {};
    const QString type = contentType.toLower();
    if (type.startsWith(QLatin1String("multipart/")))
        return QStringLiteral("<%1 bytes of multipart data>").arg(body.size());
    const QString text = decodeText(body, charset);
    if (type.contains(QLatin1String("x-www-form-urlencoded"))) return maskPairs(text);
    Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (!json.is_discarded() && json.is_structured()) {
        maskJson(json);
        return jsonText(json);
    }
    return text;
}

QString headerLinesForLog(const HeaderList& headers) {
    QString out;
    for (const auto& [name, value] : headers)
        out += name + QStringLiteral(": ") + maskHeaderValue(name, value) + QLatin1Char('\n');
    return out;
}

}  // namespace

QString renderForLog(const RequestRecord& request) {
    HttpResponse sent;  // borrows the header and charset reading of answers
    sent.headers = request.headers;
    return request.method + QLatin1Char(' ') + maskUrl(request.url) + QLatin1Char('\n') +
           headerLinesForLog(request.headers) + QLatin1Char('\n') +
           bodyForLog(request.body, sent.header(QStringLiteral("Content-Type")), sent.charset());
}

QString renderForLog(const HttpResponse& response) {
    const QString statusLine =
        response.statusLine.isEmpty() ? QString::number(response.status) : response.statusLine;
    return statusLine + QLatin1Char('\n') + headerLinesForLog(response.headers) + QLatin1Char('\n') +
           bodyForLog(response.body, response.header(QStringLiteral("Content-Type")), response.charset());
}

}  // namespace net
