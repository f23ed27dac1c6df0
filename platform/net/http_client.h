#pragma once
// Synchronous HTTP client for the outside services (libcurl). A request blocks the calling thread; the
// wait hook lets the UI's message loop run meanwhile. TLS always checks the peer's chain and host name.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/net/body.h"

namespace net {

using HeaderList = QList<QPair<QString, QString>>;

enum class Method { Get, Post, Put, Patch, Delete };
QString methodName(Method method);

struct HttpResponse {
    int status = 0;
    QString statusLine;  // "HTTP/1.1 404 Not Found"
    HeaderList headers;  // of the final response, in the order received
    QByteArray body;

    // The first header of that name (case-insensitive), or "".
    QString header(const QString& name) const;
    // The charset parameter of Content-Type, or "" when none is given.
    QByteArray charset() const;
    // The body decoded by its charset; UTF-8 when none is given.
    QString text() const;
};

// A request failed: status 0 when it never got an answer (refused, timed out, dropped, TLS refused),
// else the HTTP status of an answer outside 200-299, with that answer's body.
class HttpError : public std::runtime_error {
  public:
    enum class Kind { Status, Refused, Timeout, Transport };
    HttpError(Kind kind, const QString& message, HttpResponse response = {});

    Kind kind() const { return kind_; }
    int status() const { return response_.status; }
    const QByteArray& body() const { return response_.body; }
    QString bodyText() const { return response_.text(); }
    const HttpResponse& response() const { return response_; }
    bool connectionRefused() const { return kind_ == Kind::Refused; }
    bool timedOut() const { return kind_ == Kind::Timeout; }

  private:
    Kind kind_;
    HttpResponse response_;
};

struct ProxySettings {
    QString host;  // empty: no proxy
    int port = 0;
    QString user;  // basic authentication with the proxy when not empty
    QString password;
};

struct TlsSettings {
    QString caBundlePath;  // trusted authorities (PEM); empty: the system's store
    QString clientCertPath;
    QString clientKeyPath;
    QString clientKeyPassword;
    QString certType = QStringLiteral("PEM");  // "PEM" or "P12"
};

// What was sent, as the client assembled it (also when the send then failed). Secrets are in clear
// here: log it only through renderForLog.
struct RequestRecord {
    QString method;
    QString url;
    HeaderList headers;  // including Authorization when credentials were set
    QByteArray body;
};

class HttpClient {
  public:
    // baseUrl: where relative paths go ("https://host/api"); a trailing "/" is dropped.
    explicit HttpClient(const QString& baseUrl = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void setBaseUrl(const QString& baseUrl);
    QString baseUrl() const;

    // Custom headers, sent verbatim (Content-Type, Accept, Accept-Charset, Content-Language,
    // Content-Encoding, User-Agent, token headers, ...). setHeader replaces a header of the same name;
    // setHeaders replaces them all. Line breaks in a name or value raise std::invalid_argument.
    void setHeader(const QString& name, const QString& value);
    void removeHeader(const QString& name);
    void setHeaders(const HeaderList& headers);
    HeaderList headers() const;
    // A raw cookie line ("name=value; other=x") sent with every request, besides the server's cookies.
    void setCookieLine(const QString& line);

    // Basic authentication, sent with the first request (preemptive). It takes precedence over a
    // bearer token while set.
    void setBasicAuth(const QString& user, const QString& password);
    void clearBasicAuth();
    // "Authorization: Bearer <token>". Survives reset().
    void setBearerToken(const QString& token);

    // Milliseconds; 0 = no limit of our own.
    void setConnectTimeout(int ms);
    void setTimeout(int ms);
    void setFollowRedirects(bool follow);  // on by default
    void setProxy(const ProxySettings& proxy);
    void setTls(const TlsSettings& tls);
    // Called repeatedly while a request waits. An exception it raises aborts the request and is passed
    // on to the caller unchanged.
    void setWaitHook(std::function<void()> hook);

    // Back to a fresh client's settings (base address, headers, basic credentials, timeouts, proxy,
    // TLS, cookies), keeping the bearer token and the wait hook.
    void reset();

    // url: a full address ("https://...") or a path added to the base address; without a base address
    // a path goes to the server of the last full address used. Raises HttpError.
    HttpResponse send(Method method, const QString& url, const Body& body = {});
    HttpResponse get(const QString& url) { return send(Method::Get, url); }
    HttpResponse post(const QString& url, const Body& body) { return send(Method::Post, url, body); }
    HttpResponse put(const QString& url, const Body& body) { return send(Method::Put, url, body); }
    HttpResponse patch(const QString& url, const Body& body) { return send(Method::Patch, url, body); }
    HttpResponse del(const QString& url, const Body& body = {}) { return send(Method::Delete, url, body); }

    const RequestRecord& lastRequest() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A request or answer written for a log: Authorization, cookie and token headers, and password, token
// and secret values in the address, form fields and JSON members show "***" instead of their value.
QString renderForLog(const RequestRecord& request);
QString renderForLog(const HttpResponse& response);
// A body or message text for a log row or a message: JSON with secret members and card numbers masked
// (the text unchanged when nothing was secret), otherwise secret "name: value" / "name=value" values and
// card numbers masked.
QString textForLog(const QString& text);
// The same with only the values of secret names masked: document data (tax numbers, amounts, keys of
// documents) is kept as exchanged, whatever digits it holds.
QString secretsForLog(const QString& text);
// An address with its password and secret query values masked.
QString urlForLog(const QString& url);

}  // namespace net
