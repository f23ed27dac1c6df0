#pragma once
// JSON as the outside services exchange it: objects keep their members in the order written, integers
// stay exact (64-bit), text travels as UTF-8.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

namespace net {

using Json = nlohmann::ordered_json;

// Arrays and objects nest at most this deep. Reading, writing and searching recurse once per level, so
// deeper text (a broken or hostile peer's) is refused with a std::runtime_error naming the limit.
constexpr int kJsonMaxDepth = 512;
// Raises std::runtime_error when `value` nests deeper than kJsonMaxDepth.
void checkJsonDepth(const Json& value);

// Parses UTF-8 JSON text. Anything after the last "}" is ignored (some services append junk to the
// object they answer with). Raises std::runtime_error on text that is not JSON or nests too deep.
Json parseJson(const QByteArray& utf8);
Json parseJson(const QString& text);

// Compact ({"a":1}) or indented output, UTF-8. Invalid UTF-8 inside strings is replaced, never raised;
// a value nested too deep raises.
QByteArray jsonBytes(const Json& value, bool indented = false);
QString jsonText(const Json& value, bool indented = false);

// A JSON string member value from text.
Json jsonString(const QString& text);
// A JSON number written from its decimal text ("123", "-5", "12.50"): integers stay exact. Raises
// std::runtime_error when the text is not a number.
Json jsonNumber(const QString& decimalText);
// The text of a scalar: a string as it is, a number or a boolean as JSON writes it, null as "".
QString jsonValueText(const Json& value);

// The value of the first member with the given name, searched depth-first in document order: each
// member is checked, then its value is searched before the next member; of an array only the first
// element is searched. Names are compared trimmed and case-insensitively. nullptr when none matches;
// raises when the search goes deeper than kJsonMaxDepth.
const Json* findFirstByName(const Json& root, const QString& name);
// The same walk, where a member of that name counts only when `accept` takes its value; the walk goes on
// past the others (and into their values).
const Json* findFirstByName(const Json& root, const QString& name, const std::function<bool(const Json&)>& accept);

// ISO 8601 with milliseconds: "2024-03-05T14:07:09.120-03:00" (the date-time's own offset) or, with
// utc = true, the same instant in UTC with the suffix "Z".
QString isoDateTime(const QDateTime& value, bool utc = false);
// Reads ISO 8601 (with or without fraction and offset; "Z" is UTC; no offset is local time). Raises
// std::runtime_error on text that is not a date-time.
QDateTime parseIsoDateTime(const QString& text);

}  // namespace net
