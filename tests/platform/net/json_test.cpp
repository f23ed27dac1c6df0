#include "platform/net/json.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace {

using net::Json;

TEST(Json, KeepsMemberOrderAndExactIntegers) {
    Json obj;
    obj["documento"] = "Reclassificacao";
    obj["operacao"] = "insert";
    obj["id_integracao"] = net::jsonNumber(QStringLiteral("9007199254740993"));
    obj["dados"] = Json::object();
    EXPECT_EQ(
        net::jsonText(obj),
        QStringLiteral(
            R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":9007199254740993,"dados":{}})"));

    const Json parsed =
        net::parseJson(QByteArray(R"({"z":1,"a":-9223372036854775808,"m":18446744073709551615})"));
    EXPECT_EQ(parsed.begin().key(), "z");
    EXPECT_EQ(parsed["a"].get<qint64>(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(parsed["m"].get<quint64>(), std::numeric_limits<quint64>::max());
    EXPECT_EQ(net::jsonText(parsed),
              QStringLiteral(R"({"z":1,"a":-9223372036854775808,"m":18446744073709551615})"));
}

TEST(Json, IndentedAndCompactOutputInUtf8) {
    Json obj;
    obj["nome"] = net::jsonString(QStringLiteral("Açougue"));
    obj["lista"] = Json::array({1, 2});
    EXPECT_EQ(net::jsonBytes(obj), QByteArray("{\"nome\":\"A\xC3\xA7ougue\",\"lista\":[1,2]}"));
    EXPECT_EQ(net::jsonText(obj, true),
              QStringLiteral("{\n  \"nome\": \"Açougue\",\n  \"lista\": [\n    1,\n    2\n  ]\n}"));
}

TEST(Json, NumbersFromDecimalText) {
    EXPECT_EQ(net::jsonText(net::jsonNumber(QStringLiteral(" 123 "))), QStringLiteral("123"));
    EXPECT_EQ(net::jsonText(net::jsonNumber(QStringLiteral("-5"))), QStringLiteral("-5"));
    EXPECT_EQ(net::jsonText(net::jsonNumber(QStringLiteral("12.25"))), QStringLiteral("12.25"));
    for (const char* bad : {"", "abc", "12a", "\"1\"", "1,5"})
        EXPECT_THROW(net::jsonNumber(QString::fromLatin1(bad)), std::runtime_error) << bad;
}

TEST(Json, ParsingToleratesJunkAfterLastBrace) {
    EXPECT_EQ(net::parseJson(QByteArray(R"({"status":"OK"}garbage)"))["status"], "OK");
    EXPECT_EQ(net::parseJson(QByteArray("{\"a\":{\"b\":1}}\r\n\0\x01", 16))["a"]["b"], 1);
    EXPECT_EQ(net::parseJson(QStringLiteral("[1,2]"))[1], 2);
    for (const char* bad : {"", "not json", "{\"a\":", "garbage{"})
        EXPECT_THROW(net::parseJson(QByteArray(bad)), std::runtime_error) << bad;
}

TEST(Json, FirstMemberByNameDepthFirst) {
    const Json doc = net::parseJson(QByteArray(R"({
        "outer": {"inner": {"Status": "deep"}, "status": "shallow-later"},
        "orders": [{"payment": {"price": 150}}, {"payment": {"price": 999}}],
        " status ": "top-later",
        "items": [],
        "list": [[{"code": "nested-first"}]]
    })"));
    const struct {
        const char* name;
        const char* expected;  // nullptr: not found
    } cases[] = {
        {"status", "deep"},   // depth-first: inside the first member before its siblings
        {" STATUS", "deep"},  // trimmed, case-insensitive
        {"price", "150"},     // only the first element of an array
        {"code", "nested-first"},
        {"missing", nullptr},
        {"outer", R"({"inner":{"Status":"deep"},"status":"shallow-later"})"},
    };
    for (const auto& c : cases) {
        const Json* found = net::findFirstByName(doc, QString::fromLatin1(c.name));
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.name;
        } else {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->is_string() ? net::jsonValueText(*found) : net::jsonText(*found),
                      QString::fromLatin1(c.expected))
                << c.name;
        }
    }
    EXPECT_EQ(net::findFirstByName(Json(5), QStringLiteral("x")), nullptr);
}

TEST(Json, ValueText) {
    EXPECT_EQ(net::jsonValueText(Json("texto")), QStringLiteral("texto"));
    EXPECT_EQ(net::jsonValueText(Json(1234567890123LL)), QStringLiteral("1234567890123"));
    EXPECT_EQ(net::jsonValueText(Json(true)), QStringLiteral("true"));
    EXPECT_EQ(net::jsonValueText(Json(nullptr)), QString());
}

TEST(Json, IsoDateTimes) {
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9, 120), QTimeZone(-3 * 3600));
    EXPECT_EQ(net::isoDateTime(local), QStringLiteral("2024-03-05T14:07:09.120-03:00"));
    EXPECT_EQ(net::isoDateTime(local, true), QStringLiteral("2024-03-05T17:07:09.120Z"));
    const QDateTime east(QDate(2024, 1, 1), QTime(0, 0), QTimeZone(5 * 3600 + 30 * 60));
    EXPECT_EQ(net::isoDateTime(east), QStringLiteral("2024-01-01T00:00:00.000+05:30"));

    const struct {
        const char* text;
        const char* utc;
    } cases[] = {
        {"2024-03-05T17:07:09.120Z", "2024-03-05T17:07:09.120Z"},
        {"2024-03-05T14:07:09.120-03:00", "2024-03-05T17:07:09.120Z"},
        {"2024-03-05T14:07:09-03:00", "2024-03-05T17:07:09.000Z"},
        {"2024-03-05T14:07:09.1234567-03:00", "2024-03-05T17:07:09.123Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::isoDateTime(net::parseIsoDateTime(QString::fromLatin1(c.text)), true),
                  QString::fromLatin1(c.utc))
            << c.text;
    EXPECT_EQ(net::parseIsoDateTime(QStringLiteral("2024-03-05T14:07:09")),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    for (const char* bad : {"", "05/03/2024", "2024-13-01T00:00:00Z"})
        EXPECT_THROW(net::parseIsoDateTime(QString::fromLatin1(bad)), std::runtime_error) << bad;
}

}  // namespace

// Nesting is refused past a fixed depth by every reader and writer, with a message naming the limit, never
// by running out of stack.
TEST(JsonDepth, NestingPastTheLimitIsRefused) {
    auto nested = [](int depth, char open, char close) {
        return QByteArray(depth, open) + QByteArray(depth, close);
    };
    EXPECT_NO_THROW(net::parseJson(nested(net::kJsonMaxDepth, '[', ']')));
    for (const int depth : {net::kJsonMaxDepth + 1, 100000}) {
        try {
            net::parseJson(nested(depth, '[', ']'));
            FAIL() << depth;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(net::kJsonMaxDepth)), std::string::npos);
        }
    }
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(net::parseJson(QByteArray("{\"a\":\"") + QByteArray(5000, '[') + "\"}"));

    // A value built in code, as deep as a hostile answer could make it.
    net::Json deep = net::Json::array();
    for (int i = 0; i < 100000; ++i) deep = net::Json::array({std::move(deep)});
    EXPECT_THROW(net::jsonBytes(deep), std::runtime_error);
    EXPECT_THROW(net::findFirstByName(deep, "x"), std::runtime_error);
    net::Json shallow = net::Json::object();
    for (int i = 0; i < net::kJsonMaxDepth - 1; ++i) shallow = net::Json{{"n", std::move(shallow)}};
    EXPECT_NO_THROW(net::jsonBytes(shallow));
    EXPECT_EQ(net::findFirstByName(shallow, "x"), nullptr);
}
