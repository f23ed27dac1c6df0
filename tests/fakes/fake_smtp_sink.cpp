#include "tests/fakes/fake_smtp_sink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace fakes {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string between(const std::string& s, char open, char close) {
    const auto a = s.find(open);
    const auto b = s.find(close, a == std::string::npos ? 0 : a + 1);
    if (a == std::string::npos || b == std::string::npos) return {};
    return s.substr(a + 1, b - a - 1);
}

// Headers of a MIME entity (up to the blank line), unfolded, and the offset of its body.
std::vector<std::pair<std::string, std::string>> parseHeaders(const std::string& entity, size_t* bodyAt) {
    std::vector<std::pair<std::string, std::string>> headers;
    size_t pos = 0;
    while (pos < entity.size()) {
        size_t end = entity.find("\r\n", pos);
        if (end == std::string::npos) end = entity.size();
        const std::string line = entity.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty()) break;
        if ((line[0] == ' ' || line[0] == '\t') && !headers.empty()) {
            headers.back().second += line;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        headers.emplace_back(line.substr(0, colon), value);
    }
    *bodyAt = std::min(pos, entity.size());
    return headers;
}

std::string headerOf(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name) {
    for (const auto& [n, v] : headers)
        if (lower(n) == lower(name)) return v;
    return {};
}

std::string parameter(const std::string& value, const std::string& name) {
    const std::string key = lower(name) + "=";
    const auto at = lower(value).find(key);
    if (at == std::string::npos) return {};
    std::string rest = value.substr(at + key.size());
    if (!rest.empty() && rest[0] == '"') return rest.substr(1, rest.find('"', 1) - 1);
    return rest.substr(0, rest.find_first_of("; \r\n"));
}

std::string decodePart(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& body) {
    if (lower(headerOf(headers, "Content-Transfer-Encoding")) == "base64") return decodeBase64(body);
    return body;
}

void parseMime(ReceivedMail& mail) {
    size_t bodyAt = 0;
    const auto headers = parseHeaders(mail.raw, &bodyAt);
    mail.subject = headerOf(headers, "Subject");
    const std::string type = headerOf(headers, "Content-Type");
    const std::string body = mail.raw.substr(bodyAt);
    if (lower(type).find("multipart/") == std::string::npos) {
        mail.text = decodePart(headers, body);
        return;
    }
    const std::string delimiter = "--" + parameter(type, "boundary");
    size_t pos = body.find(delimiter);
    while (pos != std::string::npos) {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0) break;
        pos = body.find("\r\n", pos) + 2;
        const size_t next = body.find("\r\n" + delimiter, pos);
        const std::string part = body.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        size_t partBody = 0;
        const auto partHeaders = parseHeaders(part, &partBody);
        const std::string content = decodePart(partHeaders, part.substr(partBody));
        const std::string disposition = headerOf(partHeaders, "Content-Disposition");
        if (lower(disposition).find("attachment") != std::string::npos) {
            std::string partType = headerOf(partHeaders, "Content-Type");
            partType = partType.substr(0, partType.find(';'));
            mail.attachments.push_back({parameter(disposition, "filename"), partType, content});
        } else if (mail.text.empty()) {
            mail.text = content;
        }
        pos = next == std::string::npos ? next : next + 2;
    }
}

}  // namespace

std::string decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const auto v = alphabet.find(c);
        if (v == std::string::npos) continue;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return out;
}

std::string ReceivedMail::header(const std::string& name) const {
    size_t bodyAt = 0;
    return headerOf(parseHeaders(raw, &bodyAt), name);
}

// One client connection: plain until STARTTLS, then through TLS.
struct FakeSmtpSink::Session {
    int fd;
    SSL* ssl = nullptr;
    std::string pending;

    ~Session() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ::close(fd);
    }
    bool send(const std::string& text) {
        const std::string line = text + "\r\n";
        if (ssl) return SSL_write(ssl, line.data(), static_cast<int>(line.size())) > 0;
        return ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
    }
    bool readLine(std::string* line) {
        for (;;) {
            const auto end = pending.find("\r\n");
            if (end != std::string::npos) {
                *line = pending.substr(0, end);
                pending.erase(0, end + 2);
                return true;
            }
            char buf[4096];
            const int n = ssl ? SSL_read(ssl, buf, sizeof buf) : static_cast<int>(::recv(fd, buf, sizeof buf, 0));
            if (n <= 0) return false;
            pending.append(buf, static_cast<size_t>(n));
        }
    }
};

FakeSmtpSink::FakeSmtpSink(const std::string& certPem, const std::string& keyPem, std::string user,
                           std::string password)
    : user_(std::move(user)), password_(std::move(password)) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certPem.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, keyPem.c_str(), SSL_FILETYPE_PEM) != 1) {
        if (ctx) SSL_CTX_free(ctx);
        throw std::runtime_error("fake SMTP sink: certificate or key not usable");
    }
    ctx_ = ctx;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
        throw std::runtime_error("fake SMTP sink: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

FakeSmtpSink::~FakeSmtpSink() {
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::vector<ReceivedMail> FakeSmtpSink::mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
}

std::vector<std::string> FakeSmtpSink::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

void FakeSmtpSink::record(ReceivedMail mail) {
    parseMime(mail);
    std::lock_guard lock(mutex_);
    mails_.push_back(std::move(mail));
}

void FakeSmtpSink::run() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            if (stopping_) return;
            continue;
        }
        ++connections_;
        if (dropNext_ > 0) {
            --dropNext_;
            ::close(fd);
            continue;
        }
        timeval timeout{10, 0};  // a stuck client must not hold the sink forever
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        serve(fd);
    }
}

void FakeSmtpSink::serve(int fd) {
    Session s{fd, nullptr, {}};
    ReceivedMail mail;
    bool loggedIn = false;
    if (!s.send("220 127.0.0.1 ESMTP fake sink")) return;
    std::string line;
    while (s.readLine(&line)) {
        const std::string verb = lower(line.substr(0, line.find(' ')));
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(verb == "auth" ? "AUTH " + line.substr(5, line.find(' ', 5) - 5) : line);
        }
        if (verb == "ehlo" || verb == "helo") {
            if (s.ssl)
                s.send("250-127.0.0.1\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME");
            else if (acceptPlain_)
                s.send("250-127.0.0.1\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME");
            else if (offerStartTls_)
                s.send("250-127.0.0.1\r\n250 STARTTLS");
            else
                s.send("250-127.0.0.1\r\n250 AUTH PLAIN LOGIN");
        } else if (verb == "starttls") {
            if (s.ssl || !offerStartTls_ || acceptPlain_) {
                s.send("503 TLS already active");
                continue;
            }
            s.send("220 Ready to start TLS");
            s.ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
            SSL_set_fd(s.ssl, fd);
            if (SSL_accept(s.ssl) != 1) return;
            s.pending.clear();
        } else if (verb == "auth") {
            if (!s.ssl && !acceptPlain_) {
                s.send("538 Encryption required");
                continue;
            }
            std::string user, password;
            const std::string mech = lower(line.size() > 5 ? line.substr(5, line.find(' ', 5) - 5) : "");
            if (mech == "plain") {
                std::string data = line.find(' ', 5) == std::string::npos ? "" : line.substr(line.find(' ', 5) + 1);
                if (data.empty()) {
                    s.send("334 ");
                    if (!s.readLine(&data)) return;
                }
                const std::string decoded = decodeBase64(data);
                const auto a = decoded.find('\0');
                const auto b = decoded.find('\0', a + 1);
                if (a != std::string::npos && b != std::string::npos) {
                    user = decoded.substr(a + 1, b - a - 1);
                    password = decoded.substr(b + 1);
                }
            } else if (mech == "login") {
                std::string data = line.find(' ', 5) == std::string::npos ? "" : line.substr(line.find(' ', 5) + 1);
                if (data.empty()) {
                    s.send("334 VXNlcm5hbWU6");
                    if (!s.readLine(&data)) return;
                }
                user = decodeBase64(data);
                s.send("334 UGFzc3dvcmQ6");
                if (!s.readLine(&data)) return;
                password = decodeBase64(data);
            } else {
                s.send("504 Unrecognized authentication type");
                continue;
            }
            const bool good = !refuseAuth_ && (user_.empty() || (user == user_ && password == password_));
            if (good) {
                loggedIn = true;
                mail.user = user;
                s.send("235 Authentication successful");
            } else {
                s.send("535 Authentication credentials invalid");
            }
        } else if (verb == "mail") {
            if (!s.ssl && !acceptPlain_) {
                s.send("530 Must issue a STARTTLS command first");
            } else if (!user_.empty() && !loggedIn) {
                s.send("530 Authentication required");
            } else {
                mail.from = between(line, '<', '>');
                mail.recipients.clear();
                s.send("250 OK");
            }
        } else if (verb == "rcpt") {
            mail.recipients.push_back(between(line, '<', '>'));
            s.send("250 OK");
        } else if (verb == "data") {
            if (mail.recipients.empty()) {
                s.send("554 No valid recipients");
                continue;
            }
            s.send("354 End data with <CR><LF>.<CR><LF>");
            std::string data;
            std::string dataLine;
            for (;;) {
                if (!s.readLine(&dataLine)) return;
                if (dataLine == ".") break;
                if (!dataLine.empty() && dataLine[0] == '.') dataLine.erase(0, 1);
                data += dataLine + "\r\n";
            }
            mail.raw = data;
            mail.tls = s.ssl != nullptr;
            record(mail);
            mail.raw.clear();
            mail.recipients.clear();
            s.send("250 OK queued");
        } else if (verb == "rset") {
            mail.recipients.clear();
            s.send("250 OK");
        } else if (verb == "noop") {
            s.send("250 OK");
        } else if (verb == "quit") {
            s.send("221 Bye");
            return;
        } else {
            s.send("502 Command not implemented");
        }
    }
}

}  // namespace fakes
