/*
 * Sends HTTP requests over one libcurl easy handle that is kept for the life of the client, so
 * connections and cookies carry over from one request to the next. The setters only store values
 * in Impl; send resolves the address, records the request, writes the stored settings onto the
 * freshly reset handle and runs the transfer. The callbacks fill a Transfer that lives on the
 * stack of send, and its response is returned for a 2xx status or moved into an HttpError
 * otherwise. The handle and the settings are shared by all calls without a lock, so one client
 * must not be used from two threads at once.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <QRegularExpression>
#include <cerrno>
#include <exception>
#include <mutex>

#include "platform/net/text_codec.h"

namespace net {

namespace {

struct Defaults {
    static constexpr int kMaxRedirects = 10;
};

// curl_global_init has to run before the first easy handle is made, and call_once keeps clients
// created at the same time on several threads from running it twice.
void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A CR or LF would end the header line and let the rest of the value pass as another header; a NUL
// would cut the text short where it is handed to curl as a C string.
void checkHeaderText(const QString& text) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        throw std::invalid_argument("Line break in an HTTP header");
}

bool isFullUrl(const QString& url) {
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// "scheme://host[:port]" of a full address.
QString originOf(const QString& url) {
    const qsizetype hostStart = url.indexOf(QLatin1String("://")) + 3;
    qsizetype end = url.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = url.indexOf(c, hostStart);
        if (at >= 0 && at < end) end = at;
    }
    return url.left(end);
}

QString joinUrl(const QString& base, const QString& path) {
    if (path.isEmpty()) return base;
    if (path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('?'))) return base + path;
    return base + QLatin1Char('/') + path;
}

// Header names are compared without regard to case, as HTTP defines them. Answers the first match,
// or -1.
int headerIndex(const HeaderList& headers, const QString& name) {
    for (int i = 0; i < headers.size(); ++i)
        if (headers[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Owns the header lines of one request. curl keeps only the pointer to the list, so this object
// must outlive the transfer, and it is passed by reference because a copy would free the same list
// twice.
struct CurlSlist {
    curl_slist* list = nullptr;
    ~CurlSlist() { curl_slist_free_all(list); }
    void append(const QByteArray& line) {
        curl_slist* next = curl_slist_append(list, line.constData());
        // A failed append leaves the old list as it was, so list is overwritten only on success
        // and the destructor can still free it.
        if (!next) throw std::bad_alloc();
        list = next;
    }
};

// What the callbacks of one transfer fill in.
struct Transfer {
    HttpResponse response;
    // Points at the client's own waitHook, which may be an empty function.
    std::function<void()>* hook = nullptr;
    // Carries an exception from the hook past curl's C code to send.
    std::exception_ptr hookError;
};

// curl delivers the body in pieces of any length, without a terminating NUL. Answering a count
// other than the one received would make curl fail the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->response.body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // Each answer of a redirect chain starts over: only the final one is kept.
        t->response.statusLine = QString::fromLatin1(line);
        t->response.headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        t->response.headers.append({QString::fromLatin1(line.left(colon).trimmed()),
                                    QString::fromLatin1(line.mid(colon + 1).trimmed())});
    }
    return size * count;
}

// curl calls this repeatedly during a transfer, also while no data moves, which gives the hook its
// chance to run while send blocks.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->hook || !*t->hook) return 0;
    try {
        (*t->hook)();
        return 0;
    } catch (...) {
        // An exception must not unwind through curl's C frames, so it is parked here and send
        // throws it again once curl has returned.
        t->hookError = std::current_exception();
        return 1;  // aborts the transfer
    }
}

QByteArray utf8(const QString& text) { return text.toUtf8(); }

}  // namespace

QString methodName(Method method) {
    switch (method) {
        case Method::Get:
            return QStringLiteral("GET");
        case Method::Post:
            return QStringLiteral("POST");
        case Method::Put:
            return QStringLiteral("PUT");
        case Method::Patch:
            return QStringLiteral("PATCH");
        case Method::Delete:
            return QStringLiteral("DELETE");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString HttpResponse::header(const QString& name) const {
    const int i = headerIndex(headers, name);
    return i < 0 ? QString() : headers[i].second;
}

QByteArray HttpResponse::charset() const {
    // Takes the value with or without quotes: both charset=utf-8 and charset="utf-8" give utf-8.
    // The pattern is static so that it is compiled once.
    static const QRegularExpression kCharset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = kCharset.match(header(QStringLiteral("Content-Type")));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString HttpResponse::text() const { return decodeText(body, charset()); }

HttpError::HttpError(Kind kind, const QString& message, HttpResponse response)
    : std::runtime_error(message.toStdString()), kind_(kind), response_(std::move(response)) {}

struct HttpClient::Impl {
    CURL* curl = nullptr;
    QString baseUrl;
    // Origin of the last full address given to send; relative addresses fall back on it when there
    // is no base address.
    QString lastOrigin;
    HeaderList headers;
    QString cookieLine;
    QString user;
    QString password;
    // A flag of its own, so that basic authentication with an empty user is still possible.
    bool basicAuth = false;
    // Used only while basicAuth is false.
    QString bearerToken;
    // Zero leaves curl's default connect limit in place.
    int connectTimeoutMs = 0;
    // Zero means no limit on the whole transfer.
    int timeoutMs = 0;
    bool followRedirects = true;
    ProxySettings proxy;
    TlsSettings tls;
    std::function<void()> waitHook;
    RequestRecord lastRequest;

    void clearSettings() {
        baseUrl.clear();
        lastOrigin.clear();
        headers.clear();
        cookieLine.clear();
        user.clear();
        password.clear();
        basicAuth = false;
        connectTimeoutMs = 0;
        timeoutMs = 0;
        followRedirects = true;
        proxy = {};
        tls = {};
        lastRequest = {};
    }

    QString resolve(const QString& url) {
        if (isFullUrl(url)) {
            lastOrigin = originOf(url);
            return url;
        }
        if (!baseUrl.isEmpty()) return joinUrl(baseUrl, url);
        if (!lastOrigin.isEmpty()) return joinUrl(lastOrigin, url);
        throw HttpError(HttpError::Kind::Transport, QStringLiteral("No server address for ") + urlForLog(url));
    }

    // Builds the header list that send stores in lastRequest. The Authorization and Cookie entries
    // serve that record: applyOptions leaves them out of the header lines and gives curl the same
    // values as options.
    HeaderList requestHeaders(const Body& body) const {
        HeaderList list = headers;
        // The body's own content type replaces the client's header, so that the two are not both
        // sent.
        if (!body.contentType.isEmpty()) {
            const int i = headerIndex(list, QStringLiteral("Content-Type"));
            if (i >= 0) list.removeAt(i);
            list.append({QStringLiteral("Content-Type"), QString::fromLatin1(body.contentType)});
        }
        // Basic authentication wins over a bearer token. applyOptions tests in the same order, and
        // the two must stay alike for the record to match what is sent. User "a" with password "b"
        // encodes "a:b" as "YTpi".
        if (basicAuth) {
            list.append({QStringLiteral("Authorization"),
                         QStringLiteral("Basic ") +
                             QString::fromLatin1(utf8(user + QLatin1Char(':') + password).toBase64())});
        } else if (!bearerToken.isEmpty()) {
            list.append({QStringLiteral("Authorization"), QStringLiteral("Bearer ") + bearerToken});
        }
        if (!cookieLine.isEmpty()) list.append({QStringLiteral("Cookie"), cookieLine});
        return list;
    }

    // Rewrites the options for one request, as the reset wipes those of the request before. curl
    // copies most string options, so the temporaries made by utf8() may die at once, but it keeps
    // bare pointers to the body data, the header list and transfer; the caller must hold those
    // until the transfer ends.
    void applyOptions(Method method, const QByteArray& url, const Body& body, const HeaderList& sent,
                      CurlSlist& headerLines, Transfer& transfer) {
        curl_easy_reset(curl);  // keeps the cookies (the engine turned on at creation) and open connections
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are limited to the same two schemes, so a Location header cannot lead to a
        // file or another protocol.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its timeouts, which would not be usable in a program
        // with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

        const QByteArray verb = methodName(method).toLatin1();
        if (method == Method::Get && body.data.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else if (method == Method::Delete && body.data.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.constData());
        } else {
            // The explicit size lets the body contain NUL bytes; without it curl would measure the
            // data with strlen.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.data.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data.constData());
            // POSTFIELDS has switched the handle to POST, so any other verb is put back by name.
            // This covers a GET or DELETE with a body as well as PUT and PATCH.
            if (method != Method::Post) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.constData());
        }

        // Credentials go through curl rather than as plain headers, so that a redirect to another
        // host does not carry them along.
        bool hasContentType = false;
        for (const auto& [name, value] : sent) {
            if (name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0) continue;
            if (name.compare(QLatin1String("Cookie"), Qt::CaseInsensitive) == 0) continue;
            if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) hasContentType = true;
            // curl reads "Name:" as an order to remove that header; "Name;" is its way of sending
            // one with an empty value.
            headerLines.append(value.isEmpty() ? utf8(name) + ";" : utf8(name) + ": " + utf8(value));
        }
        if (!hasContentType) headerLines.append("Content-Type:");  // none of curl's own
        // Removes the "Expect: 100-continue" that curl adds to larger bodies, and with it the wait
        // for the server's go-ahead.
        headerLines.append("Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerLines.list);

        if (basicAuth) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            curl_easy_setopt(curl, CURLOPT_USERNAME, utf8(user).constData());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, utf8(password).constData());
        } else if (!bearerToken.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BEARER);
            curl_easy_setopt(curl, CURLOPT_XOAUTH2_BEARER, utf8(bearerToken).constData());
        }
        // This line is sent in addition to the cookies that curl's own store holds for the
        // address.
        if (!cookieLine.isEmpty()) curl_easy_setopt(curl, CURLOPT_COOKIE, utf8(cookieLine).constData());

        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
        // With a limit of 10, an eleventh redirect fails the transfer, and send reports it as a
        // Transport error.
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(Defaults::kMaxRedirects));

        if (!proxy.host.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_PROXY, utf8(proxy.host).constData());
            // Without a port here, curl takes the one written in the host text, or its own
            // default.
            if (proxy.port > 0) curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
            if (!proxy.user.isEmpty()) {
                curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
                curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, utf8(proxy.user).constData());
                curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, utf8(proxy.password).constData());
            }
        } else {
            curl_easy_setopt(curl, CURLOPT_PROXY, "");  // no proxy from the environment either
        }

        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate's name match the host; the line above covers
        // only its chain of trust.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!tls.caBundlePath.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, utf8(tls.caBundlePath).constData());
        if (!tls.clientCertPath.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_SSLCERT, utf8(tls.clientCertPath).constData());
            curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, utf8(tls.certType).constData());
        }
        if (!tls.clientKeyPath.isEmpty())
            curl_easy_setopt(curl, CURLOPT_SSLKEY, utf8(tls.clientKeyPath).constData());
        if (!tls.clientKeyPassword.isEmpty())
            curl_easy_setopt(curl, CURLOPT_KEYPASSWD, utf8(tls.clientKeyPassword).constData());

        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        // curl leaves progress calls off by default, so they are turned on only when there is a
        // hook to run.
        if (waitHook) {
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        }
    }
};

HttpClient::HttpClient(const QString& baseUrl) : d(std::make_unique<Impl>()) {
    ensureCurlInitialised();
    d->curl = curl_easy_init();
    if (!d->curl) throw std::runtime_error("HTTP client could not be created");
    // The cookie engine is turned on once, by handing it an empty cookie line: the store is created at
    // once and outlives every curl_easy_reset, and nothing is read from disk. COOKIEFILE "" before each
    // request would do the same, but libcurl 7.88 keeps that name in a list that curl_easy_reset drops
    // without freeing, a leak on every request.
    curl_easy_setopt(d->curl, CURLOPT_COOKIELIST, "");
    setBaseUrl(baseUrl);
}

HttpClient::~HttpClient() { curl_easy_cleanup(d->curl); }

void HttpClient::setBaseUrl(const QString& baseUrl) {
    d->baseUrl = baseUrl.trimmed();
    while (d->baseUrl.endsWith(QLatin1Char('/'))) d->baseUrl.chop(1);
}

QString HttpClient::baseUrl() const { return d->baseUrl; }

void HttpClient::setHeader(const QString& name, const QString& value) {
    checkHeaderText(name);
    checkHeaderText(value);
    // A header already set under the same name, whatever its case, is replaced in its place in the
    // list.
    const int i = headerIndex(d->headers, name);
    if (i >= 0)
        d->headers[i] = {name, value};
    else
        d->headers.append({name, value});
}

void HttpClient::removeHeader(const QString& name) {
    const int i = headerIndex(d->headers, name);
    if (i >= 0) d->headers.removeAt(i);
}

// Checks the whole list before storing it, so a rejected header leaves the previous list
// untouched. Unlike setHeader, it keeps repeated names.
void HttpClient::setHeaders(const HeaderList& headers) {
    for (const auto& [name, value] : headers) {
        checkHeaderText(name);
        checkHeaderText(value);
    }
    d->headers = headers;
}

HeaderList HttpClient::headers() const { return d->headers; }

// Replaces the whole line; an empty one stops it from being sent.
void HttpClient::setCookieLine(const QString& line) {
    checkHeaderText(line);
    d->cookieLine = line;
}

void HttpClient::setBasicAuth(const QString& user, const QString& password) {
    d->user = user;
    d->password = password;
    d->basicAuth = true;
}

// A stored bearer token takes effect again after this.
void HttpClient::clearBasicAuth() {
    d->user.clear();
    d->password.clear();
    d->basicAuth = false;
}

void HttpClient::setBearerToken(const QString& token) {
    checkHeaderText(token);
    d->bearerToken = token;
}

// Negative times count as zero.
void HttpClient::setConnectTimeout(int ms) { d->connectTimeoutMs = std::max(0, ms); }
void HttpClient::setTimeout(int ms) { d->timeoutMs = std::max(0, ms); }
void HttpClient::setFollowRedirects(bool follow) { d->followRedirects = follow; }
void HttpClient::setProxy(const ProxySettings& proxy) { d->proxy = proxy; }
void HttpClient::setTls(const TlsSettings& tls) { d->tls = tls; }
void HttpClient::setWaitHook(std::function<void()> hook) { d->waitHook = std::move(hook); }

void HttpClient::reset() {
    d->clearSettings();
    // "ALL" erases the cookies held in memory; the cookie engine itself stays on for later
    // requests.
    curl_easy_setopt(d->curl, CURLOPT_COOKIELIST, "ALL");
}

// The reference stays valid as long as the client, but the next send overwrites what it refers to.
const RequestRecord& HttpClient::lastRequest() const { return d->lastRequest; }

// Blocks until the transfer ends. Answers only a 2xx response; another status, a failed transfer
// or an exception from the wait hook leaves as an exception.
HttpResponse HttpClient::send(Method method, const QString& url, const Body& body) {
    const QString fullUrl = d->resolve(url.trimmed());
    const HeaderList sent = d->requestHeaders(body);
    // Recorded before the transfer, so that a failed request can be looked up too.
    d->lastRequest = {methodName(method), fullUrl, sent, body.data};

    Transfer transfer;
    transfer.hook = &d->waitHook;
    CurlSlist headerLines;
    const QByteArray urlBytes = fullUrl.toUtf8();
    d->applyOptions(method, urlBytes, body, sent, headerLines, transfer);

    // Starts out empty, so that an empty text afterwards means curl wrote no details and the
    // general text for the code is used.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(d->curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = curl_easy_perform(d->curl);
    // The buffer is local to this call, so the handle must not keep pointing at it.
    curl_easy_setopt(d->curl, CURLOPT_ERRORBUFFER, nullptr);

    // Tested before the result: the aborted transfer also gives a curl error, which would
    // otherwise hide the hook's own exception.
    if (transfer.hookError) std::rethrow_exception(transfer.hookError);
    if (result != CURLE_OK) {
        const QString message =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
        long osError = 0;
        curl_easy_getinfo(d->curl, CURLINFO_OS_ERRNO, &osError);
        // Refused is kept for a connection that the operating system reports as ECONNREFUSED;
        // other connect failures, such as an unreachable host, stay Transport.
        HttpError::Kind kind = HttpError::Kind::Transport;
        if (result == CURLE_OPERATION_TIMEDOUT)
            kind = HttpError::Kind::Timeout;
        else if (result == CURLE_COULDNT_CONNECT && osError == ECONNREFUSED)
            kind = HttpError::Kind::Refused;
        throw HttpError(kind, message);
    }
    long status = 0;
    curl_easy_getinfo(d->curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    // Redirect answers count as errors here as well, for example a 302 when following is turned
    // off.
    if (status < 200 || status > 299) {
        const QString message = transfer.response.statusLine.isEmpty()
                                    ? QStringLiteral("HTTP status %1").arg(status)
                                    : transfer.response.statusLine;
        // The response travels with the error, so the caller can still read the body and headers
        // the server sent. The message is a separate copy and is not affected by the move.
        throw HttpError(HttpError::Kind::Status, message, std::move(transfer.response));
    }
    return std::move(transfer.response);
}

}  // namespace net
