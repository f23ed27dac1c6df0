#pragma once
// A scripted HTTP service on 127.0.0.1 (an ephemeral port, never another address) for tests of the
// clients of outside services. It runs in a background thread, records every request as it arrived and
// answers from the routes a test sets up. It stops when destroyed.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fakes {

struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;    // target before "?", still percent-encoded
    std::string query;   // target after "?", still percent-encoded; "" when none
    std::vector<std::pair<std::string, std::string>> headers;  // by name, as received
    std::string body;  // empty for multipart/form-data: see parts
    struct Part {
        std::string name, fileName, contentType, content;
    };
    std::vector<Part> parts;  // the parts of a multipart/form-data body, in order

    // The first header of that name (case-insensitive), or "".
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct Reply {
    Reply(int status = 200, std::string body = {}, std::string contentType = "application/json")
        : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
    Reply& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    Reply& withDelay(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    static Reply dropped() {
        Reply reply;
        reply.dropConnection = true;
        return reply;
    }

    int status;
    std::string body;
    std::string contentType;  // with an empty body and an empty type no Content-Type is sent
    std::vector<std::pair<std::string, std::string>> headers;
    // Waited before answering (ended early when the service stops): for client timeouts.
    std::chrono::milliseconds delay{0};
    // Close the connection without answering anything.
    bool dropConnection = false;
};

class FakeHttpService {
  public:
    // On an ephemeral port, or on `port` when given (the demo's services listen where the demo plant says).
    explicit FakeHttpService(int port = 0);
    // The same over HTTPS, presenting that certificate chain and key (PEM files).
    FakeHttpService(const std::string& certFile, const std::string& keyFile);
    ~FakeHttpService();
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>" ("https://" for the TLS one)

    // Answers requests of that method ("GET", "POST", ...) and path (exact, without the query) with the
    // reply. An unscripted request gets 404 with the body "no route".
    void on(const std::string& method, const std::string& path, Reply reply);
    // Answers that method and path with what the handler makes of each request (a stateful service).
    // The handler runs on a worker thread, outside the service's own lock.
    using Handler = std::function<Reply(const RecordedRequest&)>;
    void on(const std::string& method, const std::string& path, Handler handler);

    // Answers every request no route or handler above takes (paths with keys in them).
    void otherwise(Handler handler);

    std::vector<RecordedRequest> requests() const;
    RecordedRequest lastRequest() const;  // raises std::runtime_error when there is none
    std::size_t requestCount() const;
    void clearRequests();

    // At most this many requests are recorded; later ones are still answered.
    static constexpr std::size_t kMaxRecorded = 1000;

  private:
    struct Server;
    void start(int port);
    Reply handle(RecordedRequest request);
    void closeConnection(int localPort, int remotePort);

    std::unique_ptr<Server> server_;
    int port_ = 0;
    bool tls_ = false;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::pair<std::string, std::string>, Reply> routes_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    Handler otherwise_;
    std::vector<RecordedRequest> requests_;
};

// Text as XML character data: "<", ">" and "&" escaped.
std::string escapaXml(const std::string& s);

}  // namespace fakes
