#pragma once
// An SMTP server on 127.0.0.1 (an ephemeral port) that accepts mail only after STARTTLS, with the
// certificate and key it is given, and records every message with its attachments. A test can make it
// refuse the login, drop the next connections right after they are accepted, or be a server without TLS
// that takes mail in the clear. It handles one
// connection at a time in a background thread and stops when destroyed.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakes {

struct ReceivedAttachment {
    std::string fileName;
    std::string contentType;
    std::string data;  // decoded
};

struct ReceivedMail {
    std::string from;                     // MAIL FROM address
    std::vector<std::string> recipients;  // RCPT TO addresses
    std::string user;                     // the login name; "" without login
    bool tls = false;                     // the message came through TLS
    std::string raw;                      // the DATA as sent, dot-stuffing undone
    std::string subject;                  // the Subject header as sent
    std::string text;                     // the decoded text part
    std::vector<ReceivedAttachment> attachments;

    std::string header(const std::string& name) const;  // of the top-level headers, as sent
};

class FakeSmtpSink {
  public:
    // user/password: the only login accepted; an empty user accepts any login.
    FakeSmtpSink(const std::string& certPem, const std::string& keyPem, std::string user = {},
                 std::string password = {});
    ~FakeSmtpSink();
    FakeSmtpSink(const FakeSmtpSink&) = delete;
    FakeSmtpSink& operator=(const FakeSmtpSink&) = delete;

    int port() const { return port_; }
    void refuseAuth(bool refuse) { refuseAuth_ = refuse; }
    // false: a server that offers no STARTTLS and refuses it (mail would go in the clear).
    void offerStartTls(bool offer) { offerStartTls_ = offer; }
    // true: a server without TLS that offers no STARTTLS and takes the login and the mail in the clear.
    void acceptPlain(bool plain) { acceptPlain_ = plain; }
    // The next `count` connections are closed as soon as they are accepted.
    void dropConnections(int count) { dropNext_ = count; }

    std::vector<ReceivedMail> mails() const;
    int connectionCount() const { return connections_; }
    // Every command line received (AUTH lines as "AUTH ..." with their data left out).
    std::vector<std::string> commands() const;

  private:
    struct Session;
    void run();
    void serve(int fd);
    void record(ReceivedMail mail);

    void* ctx_ = nullptr;  // SSL_CTX
    int listenFd_ = -1;
    int port_ = 0;
    std::string user_;
    std::string password_;
    std::atomic<bool> refuseAuth_{false};
    std::atomic<bool> offerStartTls_{true};
    std::atomic<bool> acceptPlain_{false};
    std::atomic<int> dropNext_{0};
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedMail> mails_;
    std::vector<std::string> commands_;
    std::thread thread_;
};

// Base64 text (line breaks allowed) to bytes.
std::string decodeBase64(const std::string& text);

}  // namespace fakes
