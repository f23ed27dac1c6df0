/*
 * Builds a mail as MIME text and hands it to an SMTP server through libcurl. SmtpClient::send
 * checks the host and the recipients, has composeMail write the bytes once, and passes those same
 * bytes to sendOnce for each attempt. sendOnce works on a curl handle of its own, feeds the bytes
 * through onRead and turns the curl result into an SmtpError, whose kind decides in send whether
 * another attempt follows. composeMail checks the header values before it writes any of them, so
 * the formatting helpers can assume text without line breaks.
 */
#include "platform/net/smtp_client.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <cstring>
#include <mutex>

#include "platform/db/dates.h"

namespace net {

namespace {

// libcurl needs its global set-up before the first handle exists; call_once keeps that to a single
// run even when clients are first built on several threads.
void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A CR or LF would end the header line early and turn the rest of the value into further headers
// or body. `what` only names the field in the error text.
void checkHeaderValue(const QString& text, const char* what) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0)))
        throw SmtpError(SmtpError::Kind::BadMessage, QStringLiteral("Line break in the mail's %1").arg(QLatin1String(what)));
}

// True for printable characters 32 to 126 and for an empty text. A tab or a DEL counts as not
// ASCII, so headerText encodes a text that holds one.
bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) return false;
    return true;
}

// RFC 2047 encoded word for a header text that is not plain ASCII.
QByteArray headerText(const QString& text) {
    if (isAscii(text)) return text.toLatin1();
    // "Olá" has the UTF-8 bytes 4F 6C C3 A1 and becomes "=?UTF-8?B?T2zDoQ==?=".
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

// "Name <address>" with the name encoded when needed.
QByteArray headerAddress(const QString& text) {
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    if (open <= 0) return text.trimmed().toLatin1();
    const QString name = text.left(open).trimmed();
    return headerText(name) + " <" + mailAddress(text).toLatin1() + ">";
}

// An empty list gives an empty text, which is why composeMail leaves out the To or Cc line when
// its list is empty.
QByteArray addressList(const QStringList& list) {
    QByteArrayList parts;
    for (const QString& a : list) parts << headerAddress(a);
    return parts.join(", ");
}

QByteArray wrapBase64(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Room for the text plus a CRLF per line of 76: 100 bytes give 136 base64 characters, so 136 +
    // 2 + 2 = 140, just what the lines of 76 and 60 take.
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray rfc2822Date() { return db::serverNow().toString(Qt::RFC2822Date).toLatin1(); }

// The read position of one transfer. The bytes are borrowed and must outlive curl_easy_perform;
// sendOnce makes a new one per attempt, so a retry starts again at offset 0.
struct Upload {
    const QByteArray* data;
    qsizetype offset = 0;
};

// Called by curl for the next piece of the mail. It copies what fits and moves the offset on;
// returning 0 means the end. With room for 16384 bytes, a mail of 40000 goes out as 16384, 16384
// and 7232.
size_t onRead(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const qsizetype room = static_cast<qsizetype>(size * count);
    const qsizetype left = up->data->size() - up->offset;
    const qsizetype n = std::min(room, left);
    std::memcpy(buffer, up->data->constData() + up->offset, static_cast<size_t>(n));
    up->offset += n;
    return static_cast<size_t>(n);
}

// Curl takes a count other than the one it offered as a write error and ends the transfer, so the
// full size is returned although nothing is kept.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

SmtpError::SmtpError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

QString SmtpSettings::url() const {
    // StartTls and Plain share the "smtp" scheme; sendOnce tells them apart through
    // CURLOPT_USE_SSL.
    const QString scheme = security == Security::ImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp");
    return QStringLiteral("%1://%2:%3").arg(scheme, host).arg(port);
}

QString mailAddress(const QString& text) {
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = text.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open) return text.mid(open + 1, close - open - 1).trimmed();
    return text.trimmed();
}

QByteArray composeMail(const MailMessage& message) {
    // The bcc addresses are checked too: they stay out of the headers, but sendOnce passes them to
    // the server as recipients. The body needs no check because it is written in base64.
    checkHeaderValue(message.from, "sender");
    checkHeaderValue(message.subject, "subject");
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list) checkHeaderValue(a, "recipients");
    for (const MailAttachment& a : message.attachments) {
        checkHeaderValue(a.fileName, "attachment name");
        checkHeaderValue(QString::fromLatin1(a.contentType), "attachment type");
    }

    QByteArray out;
    out += "Date: " + rfc2822Date() + "\r\n";
    out += "From: " + headerAddress(message.from) + "\r\n";
    if (!message.to.isEmpty()) out += "To: " + addressList(message.to) + "\r\n";
    if (!message.cc.isEmpty()) out += "Cc: " + addressList(message.cc) + "\r\n";
    out += "Subject: " + headerText(message.subject) + "\r\n";
    out += "MIME-Version: 1.0\r\n";

    const QByteArray textType = message.html ? "text/html" : "text/plain";
    // Base64 keeps the UTF-8 body in 7-bit lines of at most 76 characters, and since its alphabet
    // has no "_" the boundary below cannot turn up inside a part.
    const QByteArray textPart = "Content-Type: " + textType + "; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n" +
                                wrapBase64(message.body.toUtf8());
    // Without attachments the text part's own headers simply continue the mail's headers; no
    // multipart wrapper is written.
    if (message.attachments.isEmpty()) return out + textPart;

    const QByteArray boundary =
        "=_korva_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const MailAttachment& a : message.attachments) {
        QByteArray name = headerText(a.fileName);
        // The name stands between quotes, so a quote of its own would end it early: a"b.pdf is
        // written as ab.pdf.
        name.replace('"', "");
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + a.contentType + "; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += wrapBase64(a.data);
    }
    // The two dashes after the boundary mark the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

SmtpClient::SmtpClient(SmtpSettings settings) : settings_(std::move(settings)) { ensureCurlInitialised(); }

void SmtpClient::send(const MailMessage& message) const {
    if (settings_.host.trimmed().isEmpty())
        throw SmtpError(SmtpError::Kind::BadMessage, QStringLiteral("No mail server configured"));
    if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty())
        throw SmtpError(SmtpError::Kind::BadMessage, QStringLiteral("The mail has no recipient"));
    // Composed outside the loop, so a retry sends the same Date and boundary, and a BadMessage
    // raised here leaves at once.
    const QByteArray wire = composeMail(message);
    // Zero or a negative setting still means one try.
    const int attempts = std::max(1, settings_.attempts);
    // Ends only by return or throw. With two attempts, a time-out on the first goes round again at
    // once and a time-out on the second is thrown to the caller.
    for (int attempt = 1;; ++attempt) {
        try {
            sendOnce(message, wire);
            return;
        } catch (const SmtpError& e) {
            // A refused login or a bad message fails the same way the second time.
            if (attempt >= attempts || e.kind() == SmtpError::Kind::LoginDenied ||
                e.kind() == SmtpError::Kind::BadMessage)
                throw;
        }
    }
}

void SmtpClient::sendOnce(const MailMessage& message, const QByteArray& wire) const {
    CURL* curl = curl_easy_init();
    if (!curl) throw SmtpError(SmtpError::Kind::Transport, QStringLiteral("Mail client could not be created"));
    // To, Cc and Bcc together form the envelope's recipients; this list is how a bcc address gets
    // its mail. curl_slist_append copies each string, so the temporaries may go.
    curl_slist* recipients = nullptr;
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list) recipients = curl_slist_append(recipients, mailAddress(a).toUtf8().constData());

    const QByteArray url = settings_.url().toUtf8();
    const QByteArray from = mailAddress(message.from).toUtf8();
    const QByteArray user = settings_.user.toUtf8();
    const QByteArray password = settings_.password.toUtf8();
    const QByteArray ca = settings_.caBundlePath.toUtf8();
    Upload upload{&wire};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // The host setting becomes part of the URL, so the handle is held to the two mail protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps curl from using signals for its time-outs, which does not go together with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const bool plain = settings_.security == SmtpSettings::Security::Plain;
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS instead of going on in
    // the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + from + ">").constData());
    // Curl keeps this pointer without copying the list, so the list is freed only after the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(wire.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // The first limit covers the whole transfer, attachments included, and 0 there means no limit;
    // for the connect phase below, 0 means curl's own default.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0, settings_.timeoutMs)));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(0, settings_.timeoutMs)));

    // Curl writes into this buffer during the transfer, so it must live past curl_easy_perform. It
    // starts zeroed: an empty first byte later means that curl left no detail and the general text
    // for the code is used.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK) return;

    QString cause = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
    // A server may echo what it got; the password must not come back through its text.
    if (!settings_.password.isEmpty()) cause.replace(settings_.password, QStringLiteral("***"));
    // Whatever is not recognised below stays Transport, which send retries just like Timeout and
    // Refused.
    SmtpError::Kind kind = SmtpError::Kind::Transport;
    if (result == CURLE_LOGIN_DENIED)
        kind = SmtpError::Kind::LoginDenied;
    else if (result == CURLE_OPERATION_TIMEDOUT)
        kind = SmtpError::Kind::Timeout;
    else if (result == CURLE_COULDNT_CONNECT)
        kind = SmtpError::Kind::Refused;
    throw SmtpError(kind, QStringLiteral("Mail not sent through %1: %2").arg(settings_.url(), cause));
}

}  // namespace net
