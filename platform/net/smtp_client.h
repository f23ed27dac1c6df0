#pragma once
// Mail through an SMTP server (libcurl). TLS is required unless the settings ask for a plain connection
// (for a server that has no TLS, where its owner says so): STARTTLS on the submission port, or TLS from
// the first byte ("smtps"); with TLS the server's chain and host name are always checked. A send that
// fails on the way (refused, dropped, timed out) is tried once more; a refused login is not. The
// password goes to the server only: it is never part of an error message or a log line.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace net {

struct SmtpSettings {
    // Plain: no TLS at all, the login and the mail in the clear.
    enum class Security { StartTls, ImplicitTls, Plain };

    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString user;  // empty: no login
    QString password;
    QString caBundlePath;  // trusted authorities (PEM); empty: the system's store
    int timeoutMs = 60000;
    int attempts = 2;

    // "smtp://host:port" / "smtps://host:port"; never holds the credentials.
    QString url() const;
};

struct MailAttachment {
    QString fileName;
    QByteArray data;
    QByteArray contentType = "application/octet-stream";
};

struct MailMessage {
    QString from;  // "address" or "Name <address>"
    QStringList to;
    QStringList cc;
    QStringList bcc;  // receives the mail, never named in its headers
    QString subject;
    QString body;
    bool html = false;
    QList<MailAttachment> attachments;
};

class SmtpError : public std::runtime_error {
  public:
    enum class Kind { Refused, LoginDenied, Timeout, Transport, BadMessage };
    SmtpError(Kind kind, const QString& message);
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// The message as it goes on the wire (RFC 5322 with MIME: text part and base64 attachments), lines
// ending in CRLF. Raises SmtpError(BadMessage) on a line break in a header or an address.
QByteArray composeMail(const MailMessage& message);

// The bare address of "Name <address>" or "address".
QString mailAddress(const QString& text);

class SmtpClient {
  public:
    explicit SmtpClient(SmtpSettings settings);
    const SmtpSettings& settings() const { return settings_; }

    // Raises SmtpError after the last attempt failed, naming the server and the cause.
    void send(const MailMessage& message) const;

  private:
    void sendOnce(const MailMessage& message, const QByteArray& wire) const;
    SmtpSettings settings_;
};

}  // namespace net
