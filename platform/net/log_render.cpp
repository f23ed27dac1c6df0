// Rendering of requests and answers for logs, with every secret replaced by "***".
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "platform/net/http_client.h"
#include "platform/net/text_codec.h"

namespace net {

namespace {

const QString kMask = QStringLiteral("***");

bool isSecretName(const QString& name) {
    static const char* const kWords[] = {"pass",          "senha",        "pwd",          "token",
                                         "secret",        "authorization", "cookie",      "apikey",
                                         "api_key",       "api-key",      "credential",   "cardnumber",
                                         "card_number",   "numerocartao", "numero_cartao", "cvv",
                                         "securitycode",  "security_code"};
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

// Runs of 13 to 19 digits (single blanks or dashes between groups allowed) that pass the Luhn check of
// payment-card numbers, replaced by the mask wherever they stand.
QString maskCardNumbers(const QString& text) {
    static const QRegularExpression run(QStringLiteral("(?<![0-9])[0-9](?:[ -]?[0-9]){12,18}(?![0-9])"));
    QString out;
    qsizetype from = 0;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int sum = 0, position = 0;
        const QString found = m.captured();
        for (qsizetype i = found.size() - 1; i >= 0; --i) {
            if (!found[i].isDigit()) continue;
            int d = found[i].digitValue();
            if (position++ % 2 == 1 && (d *= 2) > 9) d -= 9;
            sum += d;
        }
        if (sum % 10 != 0) continue;
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += kMask;
        from = m.capturedEnd();
    }
    if (from == 0) return text;
    return out + text.mid(from);
}

// Masks secret members and, with cards, card numbers wherever they stand; true when something changed.
bool maskJson(Json& value, bool cards = true) {
    bool changed = false;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretName(QString::fromStdString(it.key())) && !it.value().is_structured()) {
                it.value() = kMask.toStdString();
                changed = true;
            } else {
                changed = maskJson(it.value(), cards) || changed;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) changed = maskJson(element, cards) || changed;
    } else if (!cards) {
        return false;
    } else if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        const QString masked = maskCardNumbers(text);
        if (masked != text) {
            value = masked.toStdString();
            changed = true;
        }
    } else if (value.is_number_unsigned() || value.is_number_integer()) {
        const QString text = QString::fromUtf8(jsonBytes(value));
        if (maskCardNumbers(text) != text) {
            value = kMask.toStdString();
            changed = true;
        }
    }
    return changed;
}

// Text that is neither JSON nor a form: "Name: value" lines of secret headers and "name=value" pairs of
// secret names lose their values, and (with cards) card numbers are masked.
QString maskPlainText(const QString& text, bool cards = true) {
    static const QRegularExpression pair(
        QStringLiteral("(?<![A-Za-z0-9_-])([A-Za-z0-9_-]+)(\\s*[:=]\\s*)(\"?)([^\\s&\";,]+(?:[ ][^\\s&\";,]+)?)"));
    QString out;
    qsizetype from = 0;
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!isSecretName(m.captured(1))) continue;
        // "Authorization: Basic xyz" keeps its scheme.
        const QString value = m.captured(4);
        const qsizetype space = value.indexOf(QLatin1Char(' '));
        out += QStringView(text).mid(from, m.capturedStart(4) - from);
        const bool scheme = space > 0 && m.captured(1).contains(QLatin1String("authorization"), Qt::CaseInsensitive);
        out += scheme ? value.left(space + 1) + kMask : kMask;
        from = m.capturedEnd(4);
    }
    const QString masked = from == 0 ? text : out + text.mid(from);
    return cards ? maskCardNumbers(masked) : masked;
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
    if (type.contains(QLatin1String("x-www-form-urlencoded"))) return maskCardNumbers(maskPairs(text));
    return textForLog(text);
}

QString headerLinesForLog(const HeaderList& headers) {
    QString out;
    for (const auto& [name, value] : headers)
        out += name + QStringLiteral(": ") + maskHeaderValue(name, value) + QLatin1Char('\n');
    return out;
}

}  // namespace

QString textForLog(const QString& text) {
    if (text.isEmpty()) return text;
    try {
        Json json = parseJson(text);
        if (json.is_structured()) return maskJson(json) ? jsonText(json) : text;
    } catch (const std::exception&) {
        // not JSON (or nested past what is read): masked as plain text
    }
    return maskPlainText(text);
}

QString secretsForLog(const QString& text) {
    if (text.isEmpty()) return text;
    try {
        Json json = parseJson(text);
        if (json.is_structured()) return maskJson(json, false) ? jsonText(json) : text;
    } catch (const std::exception&) {
        // not JSON (or nested past what is read): masked as plain text
    }
    return maskPlainText(text, false);
}

QString urlForLog(const QString& url) { return maskUrl(url); }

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
