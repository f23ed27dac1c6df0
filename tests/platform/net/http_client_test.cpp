#include "platform/net/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/fakes/fake_http_service.h"

namespace {

using fakes::Reply;
using net::HttpClient;
using net::HttpError;
using net::Method;

QString q(const std::string& s) { return QString::fromStdString(s); }

class HttpClientTest : public ::testing::Test {
  protected:
    fakes::FakeHttpService service;
    HttpClient client{q(service.baseUrl())};
};

TEST_F(HttpClientTest, EachMethodSendsItsBodyAndHeaders) {
    const struct {
        Method method;
        const char* verb;
        net::Body body;
    } cases[] = {
        {Method::Get, "GET", {}},
        {Method::Post, "POST", net::formBody({{QStringLiteral("a"), QStringLiteral("1 & 2")}})},
        {Method::Put, "PUT", {QByteArray(R"({"v":1})"), "application/json"}},
        {Method::Patch, "PATCH", {QByteArray("plain"), "text/plain"}},
        {Method::Delete, "DELETE", {QByteArray(R"({"id":7})"), "application/json"}},
        {Method::Delete, "DELETE", {}},
        {Method::Post, "POST", {}},
    };
    client.setHeader(QStringLiteral("X-Trace"), QStringLiteral("abc"));
    for (const auto& c : cases) {
        service.on(c.verb, "/api/doc", Reply(200, R"({"status":"OK"})"));
        const net::HttpResponse response =
            client.send(c.method, QStringLiteral("api/doc?x=1&y=%C3%A7"), c.body);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.text(), QStringLiteral(R"({"status":"OK"})"));
        EXPECT_EQ(response.header(QStringLiteral("content-type")), QStringLiteral("application/json"));

        const fakes::RecordedRequest r = service.lastRequest();
        EXPECT_EQ(r.method, c.verb);
        EXPECT_EQ(r.path, "/api/doc");
        EXPECT_EQ(r.query, "x=1&y=%C3%A7");
        EXPECT_EQ(r.body, c.body.data.toStdString()) << c.verb;
        EXPECT_EQ(r.header("Content-Type"), c.body.contentType.toStdString()) << c.verb;
        EXPECT_EQ(r.header("X-Trace"), "abc");
        EXPECT_FALSE(r.hasHeader("Authorization"));
        EXPECT_FALSE(r.hasHeader("Expect"));
        if (c.method != Method::Get && c.method != Method::Delete) {
            EXPECT_EQ(r.header("Content-Length"), std::to_string(c.body.data.size()));
        }
    }
}

TEST_F(HttpClientTest, HeadersAreSentVerbatimAndCanBeReplaced) {
    service.on("POST", "/h", Reply());
    client.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    client.setHeader(QStringLiteral("Content-Encoding"), QStringLiteral("UFT-8"));
    client.setHeader(QStringLiteral("Accept"), QStringLiteral("text/html,application/xhtml+xml,*/*;q=0.8"));
    client.setHeader(QStringLiteral("Accept-Charset"), QStringLiteral("utf-8"));
    client.setHeader(QStringLiteral("Content-Language"), QStringLiteral("pt-br"));
    client.setHeader(QStringLiteral("user-agent"), QStringLiteral("first"));
    client.setHeader(QStringLiteral("User-Agent"), QStringLiteral("Mozilla/3.0 (compatible)"));
    client.setCookieLine(QStringLiteral("JSESSIONID=xyz; lang=pt"));
    client.post(QStringLiteral("/h"), {QByteArray("{}"), {}});  // the client's Content-Type applies
    fakes::RecordedRequest r = service.lastRequest();
    EXPECT_EQ(r.header("Content-Type"), "application/json");
    EXPECT_EQ(r.header("Content-Encoding"), "UFT-8");
    EXPECT_EQ(r.header("Accept"), "text/html,application/xhtml+xml,*/*;q=0.8");
    EXPECT_EQ(r.header("Accept-Charset"), "utf-8");
    EXPECT_EQ(r.header("Content-Language"), "pt-br");
    EXPECT_EQ(r.header("User-Agent"), "Mozilla/3.0 (compatible)");
    EXPECT_EQ(r.header("Cookie"), "JSESSIONID=xyz; lang=pt");
    EXPECT_EQ(r.body, "{}");

    client.setHeaders({{QStringLiteral("X-Only"), QStringLiteral("1")}});
    client.post(QStringLiteral("/h"), net::formBody({{QStringLiteral("k"), QStringLiteral("v")}}));
    r = service.lastRequest();
    EXPECT_EQ(r.header("X-Only"), "1");
    EXPECT_FALSE(r.hasHeader("Content-Encoding"));
    EXPECT_FALSE(r.hasHeader("User-Agent"));
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");

    EXPECT_THROW(client.setHeader(QStringLiteral("X-Bad"), QStringLiteral("a\r\nInjected: 1")),
                 std::invalid_argument);
    EXPECT_THROW(client.setCookieLine(QStringLiteral("a=1\nb")), std::invalid_argument);
}

TEST_F(HttpClientTest, BasicAndBearerAuthorisation) {
    service.on("GET", "/auth", Reply());
    client.setBearerToken(QStringLiteral("tok-123"));
    client.get(QStringLiteral("/auth"));
    EXPECT_EQ(service.lastRequest().header("Authorization"), "Bearer tok-123");

    // Basic is sent with the first request, without waiting for a challenge; it wins over the token.
    client.setBasicAuth(QStringLiteral("usuário"), QStringLiteral("se:nha"));
    client.get(QStringLiteral("/auth"));
    EXPECT_EQ(service.requestCount(), 2u);
    EXPECT_EQ(service.lastRequest().header("Authorization"),
              "Basic " + QByteArray("usuário:se:nha").toBase64().toStdString());

    // A reset drops everything but the bearer token.
    client.setHeader(QStringLiteral("X-Old"), QStringLiteral("1"));
    client.reset();
    EXPECT_TRUE(client.baseUrl().isEmpty());
    client.setBaseUrl(q(service.baseUrl()) + QLatin1Char('/'));
    client.get(QStringLiteral("auth"));
    const fakes::RecordedRequest r = service.lastRequest();
    EXPECT_EQ(r.header("Authorization"), "Bearer tok-123");
    EXPECT_FALSE(r.hasHeader("X-Old"));
    EXPECT_EQ(r.path, "/auth");
}

TEST_F(HttpClientTest, ErrorStatusesRaiseWithTheirBody) {
    for (const int status : {400, 401, 403, 404, 500, 503}) {
        const std::string body = R"({"message":"erro )" + std::to_string(status) + R"("})";
        service.on("POST", "/fail", Reply(status, body));
        try {
            client.post(QStringLiteral("/fail"), net::jsonBody(net::Json::object()));
            ADD_FAILURE() << "no error for " << status;
        } catch (const HttpError& e) {
            EXPECT_EQ(e.status(), status);
            EXPECT_EQ(e.kind(), HttpError::Kind::Status);
            EXPECT_EQ(e.body().toStdString(), body);
            EXPECT_EQ(e.bodyText(), q(body));
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("HTTP/1.1 %1").arg(status)))
                << e.what();
            EXPECT_FALSE(e.connectionRefused());
            EXPECT_FALSE(e.timedOut());
        }
    }
    service.on("GET", "/blank403", Reply(403, "", ""));
    try {
        client.get(QStringLiteral("/blank403"));
        ADD_FAILURE();
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 403);
        EXPECT_TRUE(e.body().isEmpty());
    }
}

TEST(HttpClientFailures, RefusedConnectionIsRecognisable) {
    // A bound socket that does not listen: the port stays ours, and every connection to it is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    HttpClient client(QStringLiteral("http://127.0.0.1:%1").arg(ntohs(addr.sin_port)));
    try {
        client.post(QStringLiteral("/x"), net::jsonBody(net::Json::object()));
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_TRUE(e.connectionRefused()) << e.what();
        EXPECT_FALSE(e.timedOut());
        EXPECT_EQ(e.status(), 0);
        EXPECT_TRUE(e.body().isEmpty());
    }
    close(fd);
}

TEST_F(HttpClientTest, SlowAnswerTimesOut) {
    service.on("GET", "/slow", Reply(200, "late", "text/plain").withDelay(std::chrono::seconds(30)));
    client.setTimeout(200);
    try {
        client.get(QStringLiteral("/slow"));
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_TRUE(e.timedOut()) << e.what();
        EXPECT_FALSE(e.connectionRefused());
        EXPECT_EQ(e.status(), 0);
    }
}

TEST_F(HttpClientTest, EmptyAnswers) {
    service.on("GET", "/empty", Reply(200, "", ""));
    service.on("DELETE", "/gone", Reply(204, "", ""));
    service.on("GET", "/drop", Reply::dropped());
    EXPECT_TRUE(client.get(QStringLiteral("/empty")).body.isEmpty());
    const net::HttpResponse deleted = client.del(QStringLiteral("/gone"));
    EXPECT_EQ(deleted.status, 204);
    EXPECT_TRUE(deleted.text().isEmpty());
    try {
        client.get(QStringLiteral("/drop"));
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Transport) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("Empty reply"))) << e.what();
        EXPECT_EQ(e.status(), 0);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedUnlessTurnedOff) {
    service.on("GET", "/old", Reply(302, "", "").withHeader("Location", "/new?z=1"));
    service.on("GET", "/new", Reply(200, "moved here", "text/plain"));
    const net::HttpResponse response = client.get(QStringLiteral("/old"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text(), QStringLiteral("moved here"));
    EXPECT_EQ(response.header(QStringLiteral("Location")), QString());  // headers of the final answer only
    EXPECT_EQ(service.lastRequest().target, "/new?z=1");

    client.setFollowRedirects(false);
    try {
        client.get(QStringLiteral("/old"));
        ADD_FAILURE() << "no error";
    } catch (const HttpError& e) {
        EXPECT_EQ(e.status(), 302);
        EXPECT_EQ(e.response().header(QStringLiteral("location")), QStringLiteral("/new?z=1"));
    }
}

TEST_F(HttpClientTest, ServerCookiesAreKeptUntilReset) {
    service.on("POST", "/login", Reply(200, "", "").withHeader("Set-Cookie", "SID=s3cr3t; Path=/"));
    service.on("GET", "/data", Reply());
    client.post(QStringLiteral("/login"), {});
    client.get(QStringLiteral("/data"));
    EXPECT_EQ(service.lastRequest().header("Cookie"), "SID=s3cr3t");

    HttpClient other(q(service.baseUrl()));
    other.get(QStringLiteral("/data"));
    EXPECT_FALSE(service.lastRequest().hasHeader("Cookie"));  // cookies belong to one client

    client.reset();
    client.get(q(service.baseUrl()) + QStringLiteral("/data"));
    EXPECT_FALSE(service.lastRequest().hasHeader("Cookie"));
}

TEST_F(HttpClientTest, AddressesResolveAgainstBaseOrLastServer) {
    service.on("GET", "/a/b", Reply());
    HttpClient bare;
    EXPECT_THROW(bare.get(QStringLiteral("/a/b")), HttpError);
    bare.get(q(service.baseUrl()) + QStringLiteral("/a/b"));
    bare.get(QStringLiteral("/a/b?second=1"));  // no base address: the last server is used again
    EXPECT_EQ(service.lastRequest().target, "/a/b?second=1");
    EXPECT_EQ(bare.lastRequest().url, q(service.baseUrl()) + QStringLiteral("/a/b?second=1"));

    HttpClient based(q(service.baseUrl()) + QStringLiteral("/a/"));
    based.get(QStringLiteral("b"));
    EXPECT_EQ(service.lastRequest().path, "/a/b");
}

TEST_F(HttpClientTest, AnswerTextIsDecodedByItsCharset) {
    service.on("GET", "/latin", Reply(200, "A\xE7\xE3o", "text/plain; charset=ISO-8859-1"));
    service.on("GET", "/utf8", Reply(200, "A\xC3\xA7\xC3\xA3o", "application/json"));
    const net::HttpResponse latin = client.get(QStringLiteral("/latin"));
    EXPECT_EQ(latin.charset(), QByteArray("ISO-8859-1"));
    EXPECT_EQ(latin.text(), QStringLiteral("Ação"));
    EXPECT_EQ(latin.body, QByteArray("A\xE7\xE3o"));
    EXPECT_EQ(client.get(QStringLiteral("/utf8")).text(), QStringLiteral("Ação"));
}

TEST_F(HttpClientTest, WaitHookRunsAndMayAbort) {
    service.on("GET", "/wait", Reply(200, "ok", "text/plain"));
    int calls = 0;
    client.setWaitHook([&calls] { ++calls; });
    EXPECT_EQ(client.get(QStringLiteral("/wait")).text(), QStringLiteral("ok"));
    EXPECT_GT(calls, 0);

    struct Cancelled : std::exception {};
    service.on("GET", "/never", Reply(200, "", "").withDelay(std::chrono::seconds(30)));
    client.setWaitHook([] { throw Cancelled(); });
    EXPECT_THROW(client.get(QStringLiteral("/never")), Cancelled);
}

TEST_F(HttpClientTest, HttpsPeerWithoutTrustedCertificateIsRefused) {
    // The fake speaks plain HTTP: the TLS handshake must fail rather than fall back.
    const QString url = q(service.baseUrl()).replace(QStringLiteral("http://"), QStringLiteral("https://"));
    EXPECT_THROW(client.get(url + QStringLiteral("/x")), HttpError);
}

TEST_F(HttpClientTest, LogRenderingMasksSecrets) {
    service.on("POST", "/token",
               Reply(200, R"({"access_token":"AT-999","expires_in":3600,"token_type":"bearer"})")
                   .withHeader("Set-Cookie", "SID=cookie-secret"));
    client.setBasicAuth(QStringLiteral("client-id"), QStringLiteral("pw-basic"));
    client.setHeader(QStringLiteral("X-Api-Token"), QStringLiteral("hdr-secret"));
    client.setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
    client.setCookieLine(QStringLiteral("session=cookie-line-secret"));
    const net::HttpResponse response =
        client.post(QStringLiteral("/token?user=ana&token=url-secret"),
                    net::formBody({{QStringLiteral("username"), QStringLiteral("ana")},
                                   {QStringLiteral("password"), QStringLiteral("form-secret")},
                                   {QStringLiteral("client_secret"), QStringLiteral("cs-secret")}}));

    const QString request = net::renderForLog(client.lastRequest());
    const QByteArray basic = QByteArray("client-id:pw-basic").toBase64();
    for (const char* secret : {"pw-basic", "hdr-secret", "url-secret", "form-secret", "cs-secret",
                               "cookie-line-secret", basic.constData()})
        EXPECT_FALSE(request.contains(QLatin1String(secret))) << secret << "\n" << request.toStdString();
    for (const char* kept : {"POST ", "/token?user=ana&token=***", "Authorization: Basic ***",
                             "Accept: application/json", "username=ana", "password=***"})
        EXPECT_TRUE(request.contains(QLatin1String(kept))) << kept << "\n" << request.toStdString();

    const QString answer = net::renderForLog(response);
    EXPECT_FALSE(answer.contains(QLatin1String("AT-999"))) << answer.toStdString();
    EXPECT_FALSE(answer.contains(QLatin1String("cookie-secret"))) << answer.toStdString();
    EXPECT_TRUE(answer.contains(QLatin1String(R"("expires_in":3600)"))) << answer.toStdString();

    net::RequestRecord json{QStringLiteral("PUT"),
                            QStringLiteral("https://u:pw-url@host/x"),
                            {{QStringLiteral("Content-Type"), QStringLiteral("application/json")}},
                            QByteArray(R"({"usuario":"ana","senha":"s1","dados":[{"Token":"t2","n":1}]})")};
    const QString rendered = net::renderForLog(json);
    for (const char* secret : {"pw-url", "s1", "t2"})
        EXPECT_FALSE(rendered.contains(QLatin1String(secret))) << secret;
    EXPECT_TRUE(rendered.contains(
        QLatin1String(R"({"usuario":"ana","senha":"***","dados":[{"Token":"***","n":1}]})")))
        << rendered.toStdString();
}

}  // namespace
