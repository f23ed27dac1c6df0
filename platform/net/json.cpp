#include "platform/net/json.h"

#include <stdexcept>

namespace net {

Json parseJson(const QByteArray& utf8) {
    Json value = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (value.is_discarded()) {
        const qsizetype lastBrace = utf8.lastIndexOf('}');
        if (lastBrace >= 0) value = Json::parse(utf8.begin(), utf8.begin() + lastBrace + 1, nullptr, false);
    }
    if (value.is_discarded()) throw std::runtime_error("Invalid JSON text");
    return value;
}

Json parseJson(const QString& text) { return parseJson(text.toUtf8()); }

QByteArray jsonBytes(const Json& value, bool indented) {
    const std::string text = value.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString jsonText(const Json& value, bool indented) { return QString::fromUtf8(jsonBytes(value, indented)); }

Json jsonString(const QString& text) { return Json(text.toStdString()); }

Json jsonNumber(const QString& decimalText) {
    const QByteArray text = decimalText.trimmed().toLatin1();
    const Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded() || !value.is_number())
        throw std::runtime_error("Not a number: " + decimalText.toStdString());
    return value;
}

QString jsonValueText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromUtf8(jsonBytes(value));
}

const Json* findFirstByName(const Json& root, const QString& name) {
    const QString wanted = name.trimmed();
    if (root.is_array()) return root.empty() ? nullptr : findFirstByName(root.front(), name);
    if (!root.is_object()) return nullptr;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (QString::fromStdString(it.key()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return &it.value();
        if (const Json* found = findFirstByName(it.value(), name)) return found;
    }
    return nullptr;
}

QString isoDateTime(const QDateTime& value, bool utc) {
    static const QString kFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    if (utc) return value.toUTC().toString(kFormat) + QLatin1Char('Z');
    const int offset = value.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return value.toString(kFormat) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QDateTime parseIsoDateTime(const QString& text) {
    const QDateTime value = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!value.isValid()) throw std::runtime_error("Invalid date and time: " + text.toStdString());
    return value;
}

}  // namespace net
