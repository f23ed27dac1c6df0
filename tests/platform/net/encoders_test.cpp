#include <gtest/gtest.h>

#include "platform/net/url_encode.h"

namespace {

struct EncoderCase {
    const char* input;
    const char* percent;  // RFC 3986 encoder
    const char* manager;  // document manager's encoder
};

const EncoderCase kCases[] = {
    {"", "", ""},
    {"abcXYZ019", "abcXYZ019", "abcXYZ019"},
    {"a b", "a%20b", "a+b"},
    {"a&b=c", "a%26b%3Dc", "a%26b%3Dc"},
    {"1+1", "1%2B1", "1%2B1"},
    {"ação", "a%C3%A7%C3%A3o", "a%C3%A7%C3%A3o"},
    {"José Müller", "Jos%C3%A9%20M%C3%BCller", "Jos%C3%A9+M%C3%BCller"},
    {"!$'()*-.@_", "%21%24%27%28%29%2A-.%40_", "!$'()*-.@_"},
    {"~,;/?#%", "~%2C%3B%2F%3F%23%25", "%7E%2C%3B%2F%3F%23%25"},
    {"€", "%E2%82%AC", "%E2%82%AC"},
    {"line\r\nbreak", "line%0D%0Abreak", "line%0D%0Abreak"},
};

TEST(UrlEncoders, BothEncodersOverTable) {
    for (const auto& c : kCases) {
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(net::percentEncode(input), QString::fromLatin1(c.percent)) << c.input;
        EXPECT_EQ(net::managerEncode(input), QString::fromLatin1(c.manager)) << c.input;
    }
}

TEST(UrlEncoders, PathSegmentCannotLeaveItsPlace) {
    EXPECT_EQ(net::encodePathSegment(QStringLiteral("ab/../cd?x=1")), QStringLiteral("ab%2F..%2Fcd%3Fx%3D1"));
    EXPECT_EQ(net::encodePathSegment(QStringLiteral("..")), QStringLiteral("%2E%2E"));
    EXPECT_EQ(net::encodePathSegment(QStringLiteral(".")), QStringLiteral("%2E"));
    EXPECT_EQ(net::encodePathSegment(QStringLiteral("v1.2")), QStringLiteral("v1.2"));
}

}  // namespace
