/*
 * Drives SmtpClient over a loopback connection against a fake server that records what reaches it.
 * The fixture gives each test a new server, settings that match its login and authority, and a
 * message with accents, a blind copy and two attachments. A test bends the server or the settings
 * first, sends, and then reads back mails, commands and the connection count. Failures have to
 * come out as SmtpError.
 */
#include "platform/net/smtp_client.h"

#include <gtest/gtest.h>

#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"

namespace {

using net::MailMessage;
using net::SmtpClient;
using net::SmtpError;
using net::SmtpSettings;

// Client and server share this value, so login succeeds by default. The failure tests also search
// error texts for it, so it must stay distinctive enough not to turn up there by chance.
const char* const kPassword = "s3cr3t-Pa55";

class SmtpClientTest : public ::testing::Test {
  protected:
    // Leaves security and attempts at their defaults, which the tests below rely on: STARTTLS and
    // two tries. A test that wants a single try sets attempts itself.
    SmtpSettings settings() const {
        SmtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = sink.port();
        s.user = QStringLiteral("faturamento");
        s.password = QString::fromLatin1(kPassword);
        s.caBundlePath = QString::fromStdString(fakes::testPki().caCert);
        return s;
    }

    static MailMessage message() {
        MailMessage m;
        m.from = QStringLiteral("Faturamento <nfe@frigorifico.test>");
        m.to = {QStringLiteral("Cliente Ação <cliente@exemplo.test>")};
        m.cc = {QStringLiteral("copia@exemplo.test")};
        m.bcc = {QStringLiteral("arquivo@frigorifico.test")};
        m.subject = QStringLiteral("NF-e nº 78 emitida");
        m.body = QStringLiteral("Segue a nota fiscal eletrônica.\nAtenciosamente.");
        m.attachments.append({QStringLiteral("nota-nfe.xml"), QByteArray("<nfeProc>\xc3\xa7</nfeProc>"), "application/xml"});
        QByteArray pdf("%PDF-1.4\n");
        // Bytes 0 to 255 and then 0 to 43 again, so NUL, CR and LF are in the data and treating
        // the attachment as text would show.
        for (int i = 0; i < 300; ++i) pdf.append(static_cast<char>(i % 256));
        m.attachments.append({QStringLiteral("danfe.pdf"), pdf, "application/pdf"});
        return m;
    }

    fakes::FakeSmtpSink sink{fakes::testPki().serverCert, fakes::testPki().serverKey, "faturamento", kPassword};
};

TEST_F(SmtpClientTest, SendsThroughStartTlsWithAttachmentsAndEveryRecipient) {
    const MailMessage m = message();
    SmtpClient(settings()).send(m);

    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const fakes::ReceivedMail& got = mails[0];
    EXPECT_EQ(got.from, "nfe@frigorifico.test");
    // The envelope carries bare addresses without display names, in the order To, Cc, Bcc.
    EXPECT_EQ(got.recipients,
              (std::vector<std::string>{"cliente@exemplo.test", "copia@exemplo.test", "arquivo@frigorifico.test"}));
    EXPECT_EQ(got.user, "faturamento");
    EXPECT_EQ(got.header("Bcc"), "");
    // The blind copy is delivered through the envelope alone; its address in the raw mail would
    // show it to the other recipients.
    EXPECT_EQ(got.raw.find("arquivo@frigorifico.test"), std::string::npos);
    // The subject is 19 bytes in UTF-8, hence 28 base64 characters and 40 with the markers, which
    // fits one encoded word. One beyond the limit of 75 would have to be split and could not be
    // compared this way.
    EXPECT_EQ(got.subject, "=?UTF-8?B?" + m.subject.toUtf8().toBase64().toStdString() + "?=");
    EXPECT_EQ(got.text, m.body.toUtf8().toStdString());
    ASSERT_EQ(got.attachments.size(), 2u);
    EXPECT_EQ(got.attachments[0].fileName, "nota-nfe.xml");
    EXPECT_EQ(got.attachments[0].contentType, "application/xml");
    EXPECT_EQ(got.attachments[0].data, m.attachments[0].data.toStdString());
    EXPECT_EQ(got.attachments[1].fileName, "danfe.pdf");
    EXPECT_EQ(got.attachments[1].data, m.attachments[1].data.toStdString());

    // Nothing but the greeting exchange went in the clear: the login came after STARTTLS.
    const auto commands = sink.commands();
    const auto starttls = std::find(commands.begin(), commands.end(), "STARTTLS");
    ASSERT_NE(starttls, commands.end());
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    for (auto it = commands.begin(); it != starttls; ++it) EXPECT_NE(it->rfind("AUTH", 0), 0u) << *it;
}

TEST_F(SmtpClientTest, RefusedLoginFailsOnceWithoutThePassword) {
    // attempts keeps its default of two here, so a single connection shows that the kind of error
    // stopped the retry, not the limit.
    sink.refuseAuth(true);
    try {
        SmtpClient(settings()).send(message());
        FAIL() << "a refused login must raise";
    } catch (const SmtpError& e) {
        EXPECT_EQ(e.kind(), SmtpError::Kind::LoginDenied);
        EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
    }
    EXPECT_EQ(sink.connectionCount(), 1);  // a refused login is not tried again
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(SmtpClientTest, DroppedConnectionIsTriedOnceMore) {
    sink.dropConnections(1);
    SmtpClient(settings()).send(message());
    EXPECT_EQ(sink.connectionCount(), 2);
    EXPECT_EQ(sink.mails().size(), 1u);

    sink.dropConnections(2);
    EXPECT_THROW(SmtpClient(settings()).send(message()), SmtpError);
    // The counts run on through the test: 2 connections before, 2 dropped now, and still the one
    // mail from the first send.
    EXPECT_EQ(sink.connectionCount(), 4);
    EXPECT_EQ(sink.mails().size(), 1u);
}

TEST_F(SmtpClientTest, ServerOfAnotherAuthorityIsRefusedBeforeAnyMail) {
    SmtpSettings s = settings();
    // Only the authority differs from the working settings, so the refusal comes from checking the
    // server's certificate.
    s.caBundlePath = QString::fromStdString(fakes::otherTestPki().caCert);
    s.attempts = 1;
    try {
        SmtpClient(s).send(message());
        FAIL() << "an untrusted server must be refused";
    } catch (const SmtpError& e) {
        EXPECT_EQ(e.kind(), SmtpError::Kind::Transport);
        EXPECT_EQ(std::string(e.what()).find(kPassword), std::string::npos);
    }
    EXPECT_TRUE(sink.mails().empty());
    for (const std::string& c : sink.commands()) EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;
}

TEST_F(SmtpClientTest, ServerWithoutTlsGetsNeitherLoginNorMail) {
    sink.offerStartTls(false);
    SmtpSettings s = settings();
    s.attempts = 1;
    EXPECT_THROW(SmtpClient(s).send(message()), SmtpError);
    EXPECT_TRUE(sink.mails().empty());
    for (const std::string& c : sink.commands()) {
        EXPECT_NE(c.rfind("AUTH", 0), 0u) << c;
        EXPECT_NE(c.rfind("MAIL", 0), 0u) << c;
    }
}

// The mail goes in the clear only when the settings ask for it; TLS settings never fall back to it.
TEST_F(SmtpClientTest, APlainConnectionOnlyWhereTheSettingsAskForIt) {
    struct Caso {
        const char* nome;
        SmtpSettings::Security security;
        bool plainServer;
        bool sent;
    };
    const Caso casos[] = {
        {"plain to a server without TLS", SmtpSettings::Security::Plain, true, true},
        {"STARTTLS to a server without TLS", SmtpSettings::Security::StartTls, true, false},
        {"plain to a server that requires TLS", SmtpSettings::Security::Plain, false, false},
    };
    // The server keeps its mails from case to case, so the expected count is a running total: 1,
    // 1, 1.
    size_t enviados = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sink.acceptPlain(c.plainServer);
        SmtpSettings s = settings();
        s.security = c.security;
        s.attempts = 1;
        if (c.sent) {
            SmtpClient(s).send(message());
            ++enviados;
        } else {
            EXPECT_THROW(SmtpClient(s).send(message()), SmtpError);
        }
        const auto mails = sink.mails();
        ASSERT_EQ(mails.size(), enviados);
        if (c.sent) {
            EXPECT_FALSE(mails.back().tls);
            EXPECT_EQ(mails.back().user, "faturamento");
        }
    }
    // A send through STARTTLS is recorded as such.
    sink.acceptPlain(false);
    SmtpClient(settings()).send(message());
    EXPECT_TRUE(sink.mails().back().tls);
}

TEST(SmtpComposeTest, RefusesHeaderInjectionAndMissingRecipients) {
    MailMessage m;
    m.from = QStringLiteral("a@b.test");
    m.to = {QStringLiteral("c@d.test")};
    // Written out unchecked, the line break would end the Subject header and start a Bcc header of
    // its own.
    m.subject = QStringLiteral("ok\r\nBcc: victim@x.test");
    EXPECT_THROW(net::composeMail(m), SmtpError);
    // Made valid again, so that the next refusal can come only from the recipient.
    m.subject = QStringLiteral("ok");
    // The > would close the address early and the line break would start a second RCPT command.
    m.to = {QStringLiteral("c@d.test>\r\nRCPT TO:<x@y.test")};
    EXPECT_THROW(net::composeMail(m), SmtpError);

    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    m.to.clear();
    EXPECT_THROW(SmtpClient(s).send(m), SmtpError);
}

}  // namespace
