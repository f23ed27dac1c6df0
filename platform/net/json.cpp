/*
 * Converts between JSON text, values and Qt strings, finds members by name, and reads and writes
 * ISO date-times. One depth limit guards the JSON work: text is scanned before it is parsed, a
 * built value is walked before it is written, and a search counts levels as it descends. Parsing
 * uses the library's non-throwing mode, so bad input shows up as a discarded value, which is
 * turned into a std::runtime_error here. The functions share no mutable state and can be called in
 * any order.
 */
#include "platform/net/json.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace net {

namespace {

[[noreturn]] void tooDeep() {
    throw std::runtime_error("JSON nested deeper than " + std::to_string(kJsonMaxDepth) + " levels");
}

// The deepest nesting of arrays and objects in JSON text, strings skipped; stops counting past the limit.
int textDepth(const char* p, const char* end) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (; p != end; ++p) {
        const char c = *p;
        if (inString) {
            // Skips the escaped character, so the quote in "a\"[" does not end the string and its
            // bracket is not counted.
            if (c == '\\' && p + 1 != end)
                ++p;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // deepest moves only on a new maximum, so the scan stops at the 513th open level and
            // returns 513.
            if (++depth > deepest && (deepest = depth) > kJsonMaxDepth) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

void checkJsonDepth(const Json& value) {
    // Without recursion: the value may be exactly what must not be recursed into.
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        // Copied, not bound by reference: pop_back destroys the element.
        const auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->is_structured()) continue;
        if (depth > kJsonMaxDepth) tooDeep();
        for (const Json& child : *v)
            if (child.is_structured()) pending.push_back({&child, depth + 1});
    }
}

Json parseJson(const QByteArray& utf8) {
    // The scan covers the whole text, so deep nesting in a trailing part that would be dropped is
    // refused too.
    if (textDepth(utf8.begin(), utf8.end()) > kJsonMaxDepth) tooDeep();
    Json value = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (value.is_discarded()) {
        // One retry, cut after the last brace: {"a":1}xyz is parsed again as its first 7 bytes.
        // Text without a brace, such as [1]x, gets no retry.
        const qsizetype lastBrace = utf8.lastIndexOf('}');
        if (lastBrace >= 0) value = Json::parse(utf8.begin(), utf8.begin() + lastBrace + 1, nullptr, false);
    }
    if (value.is_discarded()) throw std::runtime_error("Invalid JSON text");
    return value;
}

Json parseJson(const QString& text) { return parseJson(text.toUtf8()); }

QByteArray jsonBytes(const Json& value, bool indented) {
    checkJsonDepth(value);
    const std::string text = value.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString jsonText(const Json& value, bool indented) { return QString::fromUtf8(jsonBytes(value, indented)); }

Json jsonString(const QString& text) { return Json(text.toStdString()); }

Json jsonNumber(const QString& decimalText) {
    const QByteArray text = decimalText.trimmed().toLatin1();
    const Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    // The type check refuses valid JSON that is no number, such as true.
    if (value.is_discarded() || !value.is_number())
        throw std::runtime_error("Not a number: " + decimalText.toStdString());
    return value;
}

QString jsonValueText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromUtf8(jsonBytes(value));
}

namespace {

using Accept = std::function<bool(const Json&)>;

// Returns a pointer into root, usable only while root lives unchanged. An empty accept takes every
// value.
const Json* findFirst(const Json& root, const QString& wanted, const Accept& accept, int depth) {
    if (!root.is_structured()) return nullptr;
    if (depth > kJsonMaxDepth) tooDeep();
    // Only the front element counts: in [[],{"a":1}] a search for "a" finds nothing.
    if (root.is_array()) return root.empty() ? nullptr : findFirst(root.front(), wanted, accept, depth + 1);
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (QString::fromStdString(it.key()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0 &&
            (!accept || accept(it.value())))
            return &it.value();
        // Also reached when accept refused the member: with numbers accepted, {"a":{"a":5}} yields
        // the inner 5.
        if (const Json* found = findFirst(it.value(), wanted, accept, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

const Json* findFirstByName(const Json& root, const QString& name) { return findFirst(root, name.trimmed(), {}, 1); }

const Json* findFirstByName(const Json& root, const QString& name, const Accept& accept) {
    return findFirst(root, name.trimmed(), accept, 1);
}

QString isoDateTime(const QDateTime& value, bool utc) {
    static const QString kFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    if (utc) return value.toUTC().toString(kFormat) + QLatin1Char('Z');
    const int offset = value.offsetFromUtc();
    // The sign is written separately, so -1800 seconds gives 30 minutes and "-00:30", where a zero
    // hour alone would lose it.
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
