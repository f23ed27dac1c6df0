#include "platform/net/body.h"

#include <gtest/gtest.h>

#include "platform/net/text_codec.h"

namespace {

TEST(Bodies, FormFieldsAreEachPercentEncoded) {
    const net::Body body =
        net::formBody({{QStringLiteral("grant_type"), QStringLiteral("password")},
                       {QStringLiteral("justificativa"), QStringLiteral("erro & acerto = 1+1")},
                       {QStringLiteral("nome do campo"), QStringLiteral("ação")},
                       {QStringLiteral("vazio"), QString()}});
    EXPECT_EQ(body.contentType, QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(body.data, QByteArray("grant_type=password&justificativa=erro%20%26%20acerto%20%3D%201%2B1"
                                    "&nome%20do%20campo=a%C3%A7%C3%A3o&vazio="));
    EXPECT_TRUE(net::formBody({}).data.isEmpty());
}

TEST(Bodies, JsonIsCompactUtf8WithoutBom) {
    net::Json value;
    value["b"] = net::jsonString(QStringLiteral("é"));
    value["a"] = 1;
    const net::Body body = net::jsonBody(value);
    EXPECT_EQ(body.contentType, QByteArray("application/json"));
    EXPECT_EQ(body.data, QByteArray("{\"b\":\"\xC3\xA9\",\"a\":1}"));
}

TEST(Bodies, TextInCodePages) {
    const QString text = QStringLiteral("Ação € ł");
    const struct {
        const char* charset;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", QByteArray("A\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xC5\x82")},
        {"windows-1252", QByteArray("A\xE7\xE3o \x80 ?")},
        {"ISO-8859-1", QByteArray("A\xE7\xE3o ? ?")},
    };
    for (const auto& c : cases) {
        const net::Body body = net::textBody(text, c.charset, "text/plain");
        EXPECT_EQ(body.data, c.bytes) << c.charset;
        EXPECT_EQ(body.contentType, QByteArray("text/plain"));
    }
    EXPECT_EQ(net::decodeText(QByteArray("A\xE7\xE3o \x80"), "windows-1252"), QStringLiteral("Ação €"));
    EXPECT_EQ(net::decodeText(QByteArray("\xC3\xA7"), ""), QStringLiteral("ç"));
    EXPECT_THROW(net::textBody(text, "no-such-charset"), std::runtime_error);
}

TEST(Bodies, FileUploadIsOneFilePart) {
    const QByteArray content("{\"x\":1}\r\n--not-a-boundary");
    const net::Body body =
        net::fileUploadBody(QStringLiteral("dados \"2024\".json"), content, "application/json");
    ASSERT_TRUE(body.contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = body.contentType.mid(body.contentType.indexOf('=') + 1);
    EXPECT_EQ(body.data,
              "--" + boundary + "\r\n" +
                  "Content-Disposition: form-data; name=\"file\"; filename=\"dados %222024%22.json\"\r\n"
                  "Content-Type: application/json\r\n\r\n" +
                  content + "\r\n--" + boundary + "--\r\n");
}

}  // namespace
