#include "tests/fakes/fake_http_service.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <cstdlib>
#include <stdexcept>

namespace fakes {

struct FakeHttpService::Server {
    std::unique_ptr<httplib::Server> impl;
    httplib::Server* operator->() const { return impl.get(); }
};

namespace {

constexpr std::size_t kMaxPayload = 16 * 1024 * 1024;
constexpr std::size_t kWorkerThreads = 4;
constexpr auto kStartLimit = std::chrono::seconds(10);

bool sameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (sameName(n, name)) return v;
    return {};
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (sameName(n, name)) return true;
    return false;
}

FakeHttpService::FakeHttpService(int port) : server_(std::make_unique<Server>()) {
    server_->impl = std::make_unique<httplib::Server>();
    start(port);
}

FakeHttpService::FakeHttpService(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<Server>()), tls_(true) {
    server_->impl = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    if (!server_->impl->is_valid()) throw std::runtime_error("fake HTTPS service: certificate not usable");
    start(0);
}

void FakeHttpService::start(int port) {
    (*server_)->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    (*server_)->set_payload_max_length(kMaxPayload);
    const auto respond = [this](const httplib::Request& req, httplib::Response& res, std::string body,
                                std::vector<RecordedRequest::Part> parts = {}) {
        RecordedRequest record;
        record.method = req.method;
        record.target = req.target;
        const std::size_t q = req.target.find('?');
        record.path = req.target.substr(0, q);
        record.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
        record.headers.assign(req.headers.begin(), req.headers.end());
        record.body = std::move(body);
        record.parts = std::move(parts);
        const Reply reply = handle(std::move(record));
        if (reply.dropConnection) {
            closeConnection(req.local_port, req.remote_port);
            return;
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        if (!reply.body.empty() || !reply.contentType.empty()) res.set_content(reply.body, reply.contentType);
    };
    const auto handler = [respond](const httplib::Request& req, httplib::Response& res) {
        respond(req, res, req.body);
    };
    // Bodies are read as they come, so that a large form is never parsed (and refused) by the server
    // library before the test sees it.
    const auto reading = [respond](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
        std::string body;
        if (req.is_multipart_form_data()) {
            std::vector<RecordedRequest::Part> parts;
            reader(
                [&parts](const httplib::MultipartFormData& part) {
                    parts.push_back({part.name, part.filename, part.content_type, {}});
                    return true;
                },
                [&parts](const char* data, std::size_t length) {
                    if (!parts.empty()) parts.back().content.append(data, length);
                    return true;
                });
            respond(req, res, std::move(body), std::move(parts));
            return;
        }
        reader([&body](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        respond(req, res, std::move(body));
    };
    (*server_)->Get(".*", handler);
    (*server_)->Post(".*", reading);
    (*server_)->Put(".*", reading);
    (*server_)->Patch(".*", reading);
    (*server_)->Delete(".*", handler);
    if (port > 0) {
        if (!(*server_)->bind_to_port("127.0.0.1", port))
            throw std::runtime_error("fake HTTP service: port " + std::to_string(port) + " on 127.0.0.1 is taken");
        port_ = port;
    } else {
        port_ = (*server_)->bind_to_any_port("127.0.0.1");
    }
    if (port_ <= 0) throw std::runtime_error("fake HTTP service: no port on 127.0.0.1");
    thread_ = std::thread([this] { (*server_)->listen_after_bind(); });
    // stop() only takes effect on a running server: wait for the accept loop before handing it out.
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!(*server_)->is_running()) {
        if (std::chrono::steady_clock::now() > limit) std::abort();
        std::this_thread::yield();
    }
}

FakeHttpService::~FakeHttpService() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    (*server_)->stop();
    thread_.join();
}

std::string FakeHttpService::baseUrl() const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void FakeHttpService::on(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    handlers_.erase({method, path});
    routes_[{method, path}] = std::move(reply);
}

void FakeHttpService::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_.erase({method, path});
    handlers_[{method, path}] = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

RecordedRequest FakeHttpService::lastRequest() const {
    std::lock_guard lock(mutex_);
    if (requests_.empty()) throw std::runtime_error("fake HTTP service: no request was received");
    return requests_.back();
}

std::size_t FakeHttpService::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void FakeHttpService::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void FakeHttpService::otherwise(Handler handler) {
    std::lock_guard lock(mutex_);
    otherwise_ = std::move(handler);
}

Reply FakeHttpService::handle(RecordedRequest request) {
    std::unique_lock lock(mutex_);
    Reply reply(404, "no route", "text/plain");
    const auto handler = handlers_.find({request.method, request.path});
    const bool routed = handler != handlers_.end() || routes_.count({request.method, request.path});
    if (handler != handlers_.end() || (!routed && otherwise_)) {
        const Handler call = handler != handlers_.end() ? handler->second : otherwise_;
        if (requests_.size() < kMaxRecorded) requests_.push_back(request);
        lock.unlock();
        reply = call(request);
        lock.lock();
    } else {
        if (const auto route = routes_.find({request.method, request.path}); route != routes_.end())
            reply = route->second;
        if (requests_.size() < kMaxRecorded) requests_.push_back(std::move(request));
    }
    if (reply.delay.count() > 0) stopping_.wait_for(lock, reply.delay, [this] { return stopped_; });
    return reply;
}

// The handler has no hold of its socket: find it among the process's descriptors by its two ends and
// shut it down, so the client sees the connection end without a byte of answer.
void FakeHttpService::closeConnection(int localPort, int remotePort) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2 || fd == dirfd(dir)) continue;
        sockaddr_in local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
            local.sin_family != AF_INET)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;
        if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort &&
            local.sin_addr.s_addr == htonl(INADDR_LOOPBACK)) {
            shutdown(fd, SHUT_RDWR);
        }
    }
    closedir(dir);
}

std::string escapaXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

}  // namespace fakes
