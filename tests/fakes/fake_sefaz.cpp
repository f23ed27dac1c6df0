/*
 * Plays the tax authority's web services over mutual TLS: one thread accepts a connection, reads
 * one HTTP request, works out the SOAP answer and closes. The handler takes the service name and
 * message from the envelope, checks the message against its schema and, where the service calls
 * for it, the signature, then builds the reply from the shared state. That state links the
 * services: authorisation leaves receipts for the batch look-up, and registered events change what
 * a later consultation says. Test threads script and inspect it through setters and getters that
 * hold the same mutex as the handler.
 */
#include "tests/fakes/fake_sefaz.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/dfe_component.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/xml_text.h"
#include "tests/fakes/fake_sefaz_state.h"
#include "tests/fakes/test_pki.h"

namespace fakes {

using fiscal::elementsOf;
using fiscal::firstText;

using namespace sefaz;

FakeSefaz::FakeSefaz(const TestPki& pki, const QString& schemaDir) : s_(std::make_unique<State>()) {
    s_->schemaDir = schemaDir;
    s_->caPem = QString::fromStdString(pki.caCert);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    // The server's own chain and key identify it to clients; the authority certificate loaded last
    // is what client certificates are verified against. A failure ends the test set-up with an
    // exception, after the context is released.
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, pki.serverCert.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, pki.serverKey.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_load_verify_locations(ctx, pki.caCert.c_str(), nullptr) != 1) {
        if (ctx) SSL_CTX_free(ctx);
        throw std::runtime_error("fake tax authority: certificates not usable");
    }
    // Mutual TLS: a client without a certificate of the test authority is refused in the handshake.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    ctx_ = ctx;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one; getsockname() below
    // reads back which. Tests running side by side therefore do not compete for a fixed port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0)
        throw std::runtime_error("fake tax authority: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because run() uses the listening socket, the TLS context and the state from
    // its first step. Connections made before the first accept() wait in the listen backlog.
    thread_ = std::thread([this] { run(); });
}

FakeSefaz::~FakeSefaz() {
    // The flag is set before the socket is shut down: the shutdown makes a blocked accept() fail,
    // and run() leaves its loop only if it then sees the flag. The join comes before the close and
    // the context's release, since the thread uses both until it ends.
    stopping_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

QString FakeSefaz::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(port_); }

// The setters are called from the test's thread while handle() runs on the server's, so they take
// mutex_; a change applies from the next request handled, never halfway through one.
void FakeSefaz::setStatus(int cStat) { std::lock_guard l(mutex_); s_->status = cStat; }
void FakeSefaz::setProcessingRounds(int rounds) { std::lock_guard l(mutex_); s_->processingRounds = rounds; }
void FakeSefaz::rejectNext(int cStat, const QString& xMotivo) {
    // Code and text are set under one lock, so a request cannot meet the new code with the old
    // text. The rejection serves a single note and is then cleared.
    std::lock_guard l(mutex_);
    s_->rejectCode = cStat;
    s_->rejectText = xMotivo;
}
void FakeSefaz::setLateAuthorisation(bool late) { std::lock_guard l(mutex_); s_->late = late; }
void FakeSefaz::setEpecAnswer(int cStat) { std::lock_guard l(mutex_); s_->epecAnswer = cStat; }
void FakeSefaz::answerNextConsultation(int cStat) { std::lock_guard l(mutex_); s_->consultationCode = cStat; }
void FakeSefaz::faultNext() { std::lock_guard l(mutex_); s_->fault = true; }
void FakeSefaz::addTaxpayer(const QString& cnpj, const QString& uf, const QString& name, const QString& ie) {
    std::lock_guard l(mutex_);
    s_->taxpayers.append({cnpj, uf, name, ie});
}
// The getters return copies, so a test can go through the list while the server thread appends to
// the original.
QList<SefazRequest> FakeSefaz::requests() const { std::lock_guard l(mutex_); return s_->requests; }
int FakeSefaz::requestCount() const { std::lock_guard l(mutex_); return static_cast<int>(s_->requests.size()); }
QList<QPair<QByteArray, QString>> FakeSefaz::answers() const { std::lock_guard l(mutex_); return s_->answers; }
bool FakeSefaz::isAuthorised(const QString& key) const { std::lock_guard l(mutex_); return s_->authorised.contains(key); }

void FakeSefaz::run() {
    while (!stopping_) {
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            if (stopping_) return;
            continue;
        }
        // Connections are served one after another, so a silent client would hold up all later
        // ones and the destructor's join. The limit makes a read give up after 10 seconds without
        // data.
        timeval timeout{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1)
            serve(ssl);
        else
            ++handshakeFailures_;
        // OpenSSL keeps its error queue per thread, and this thread goes on to the next client;
        // clearing it keeps one connection's failure from being taken for another's.
        ERR_clear_error();
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
    }
}

void FakeSefaz::serve(void* connection) {
    SSL* ssl = static_cast<SSL*>(connection);
    QByteArray data;
    char buffer[16384];
    qsizetype headerEnd = -1;
    qsizetype length = 0;
    // Reads until the whole request is there, since it may arrive in several pieces. With the
    // blank line at offset 200 and a Content-Length of 1000, that takes 1204 bytes. A request
    // without that header counts as having no body. If the client closes or times out earlier,
    // nothing is answered.
    for (;;) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return;
        data.append(buffer, n);
        if (headerEnd < 0 && (headerEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const QRegularExpression re(QStringLiteral("\r\ncontent-length:\\s*(\\d+)"), QRegularExpression::CaseInsensitiveOption);
            length = re.match(QString::fromLatin1(data.left(headerEnd))).captured(1).toLongLong();
        }
        if (headerEnd >= 0 && data.size() >= headerEnd + 4 + length) break;
    }
    QByteArray peerDer;
    // The certificate from the handshake goes to the handler in DER form, so that a message's
    // signature can be compared with the client that sent it. i2d_X509 allocates the buffer when
    // given a null pointer, and the get1 call adds a reference, so both are released here.
    if (X509* peer = SSL_get1_peer_certificate(ssl)) {
        unsigned char* der = nullptr;
        const int size = i2d_X509(peer, &der);
        peerDer = QByteArray(reinterpret_cast<const char*>(der), size);
        OPENSSL_free(der);
        X509_free(peer);
    }
    int status = 200;
    const QByteArray body = handle(data, peerDer, &status);
    // Connection: close matches run(), which ends the connection after one answer. Content-Length
    // is the size in bytes of the UTF-8 body.
    const QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error") +
                             "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    SSL_write(ssl, reply.constData(), static_cast<int>(reply.size()));
}

namespace {

// The answer of the distribution by access key, as the key's scripted answer says.
QByteArray distribution(FakeSefaz::State& s, const QByteArray& msg) {
    const QString key = QString::fromLatin1(firstText(msg, "chNFe"));
    // An access key starts with two digits of state and four of year and month; the fourteen after
    // them are the issuer's tax number, which the summary repeats.
    const QByteArray cnpj = key.mid(6, 14).toLatin1();
    const QByteArray head = "<retDistDFeInt xmlns=\"" + kNs + "\" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>" + kVerAplic + "</verAplic>";
    const auto ret = [&](int cStat, const QByteArray& xMotivo, const QByteArray& docs) {
        return head + "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><dhResp>" + now() +
               "</dhResp><ultNSU>000000000000001</ultNSU><maxNSU>000000000000001</maxNSU>" + docs + "</retDistDFeInt>";
    };
    const auto docZip = [&](const QByteArray& schema, const QByteArray& doc) {
        return "<loteDistDFeInt><docZip NSU=\"000000000000001\" schema=\"" + schema + "\">" + fiscal::gzipBase64(doc) +
               "</docZip></loteDistDFeInt>";
    };
    // Fifteen digits: the prefix and the counter padded to twelve, so a counter at 41 gives
    // 152000000000042. The counter is read and not advanced, so asking again for the same key does
    // not use up a protocol number.
    const QByteArray protocol = "152" + QByteArray::number(s.protocol + 1).rightJustified(12, '0');
    const auto resumo = [&](int cSit) {
        return "<resNFe xmlns=\"" + kNs + "\" versao=\"1.01\"><chNFe>" + key.toLatin1() + "</chNFe><CNPJ>" + cnpj +
               "</CNPJ><xNome>PRODUTOR RURAL</xNome><IE>123456789</IE><dhEmi>2026-12-10T08:00:00-03:00</dhEmi><tpNF>1</tpNF>"
               "<vNF>1000.00</vNF><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><dhRecbto>2026-12-10T08:05:00-03:00</dhRecbto><nProt>" +
               protocol + "</nProt><cSitNFe>" + QByteArray::number(cSit) + "</cSitNFe></resNFe>";
    };
    // A key the test did not script counts as having no document and gets 137. The two summaries
    // differ just in their situation code, 1 for authorised and 3 for cancelled. NaoXml gives
    // plain text, which still travels inside a normal SOAP answer.
    switch (s.distribution.value(key, FakeSefaz::Distribuicao::SemDocumento)) {
        case FakeSefaz::Distribuicao::ResumoAutorizada:
            return ret(138, "Documento localizado", docZip("resNFe_v1.01.xsd", resumo(1)));
        case FakeSefaz::Distribuicao::ResumoCancelada:
            return ret(138, "Documento localizado", docZip("resNFe_v1.01.xsd", resumo(3)));
        case FakeSefaz::Distribuicao::NotaCompleta:
            return ret(138, "Documento localizado",
                       docZip("procNFe_v4.00.xsd",
                              "<nfeProc xmlns=\"" + kNs + "\" versao=\"4.00\"><NFe><infNFe Id=\"NFe" + key.toLatin1() +
                                  "\" versao=\"4.00\"/></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>" +
                                  kVerAplic + "</verAplic><chNFe>" + key.toLatin1() +
                                  "</chNFe><dhRecbto>2026-12-10T08:05:00-03:00</dhRecbto><nProt>" + protocol +
                                  "</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>" +
                                  motivo(100) + "</xMotivo></infProt></protNFe></nfeProc>"));
        case FakeSefaz::Distribuicao::SemDocumento:
            return ret(137, "Nenhum documento localizado", {});
        case FakeSefaz::Distribuicao::NaoXml:
            return "Servico de distribuicao temporariamente indisponivel";
        case FakeSefaz::Distribuicao::ConsultaRepetida:
            return ret(656, "Rejeicao: Consumo Indevido (A chave foi consultada 1 vezes em menos de 180 segundos)", {});
    }
    return {};
}

}  // namespace

void FakeSefaz::setDistribution(const QString& key, Distribuicao answer) {
    std::lock_guard lock(mutex_);
    s_->distribution.insert(key, answer);
}

QByteArray FakeSefaz::handle(const QByteArray& request, const QByteArray& peerCert, int* status) {
    // Held for the whole request, so the private steps called from here work on the state without
    // locking again.
    std::lock_guard lock(mutex_);
    State& s = *s_;
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    const QByteArray head = request.left(headerEnd);
    const QByteArray body = request.mid(headerEnd + 4);
    SefazRequest r;
    // The second word of the request line: "POST /ws/x HTTP/1.1" gives "/ws/x". A malformed line
    // gives an empty path.
    r.path = QString::fromLatin1(head.split(' ').value(1));
    const QRegularExpression action(QStringLiteral("action=\"([^\"]*)\""));
    r.action = action.match(QString::fromLatin1(head)).captured(1);
    // The back-reference ties the parts together: an nfeDadosMsg must name the nfe namespace and
    // close with the same tag. The captures give the document family, the service name and the
    // message inside. An envelope of another form does not match and is answered with a fault.
    const QRegularExpression dados(
        QStringLiteral("<(nfe|cte|mdfe)DadosMsg xmlns=\"http://www.portalfiscal.inf.br/\\1/wsdl/([A-Za-z0-9]+)\">(.*)</\\1DadosMsg>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = dados.match(QString::fromUtf8(body));
    const QString family = m.captured(1);
    r.service = m.captured(2);
    r.message = m.captured(3).toUtf8();
    const QRegularExpression soapHeader(QStringLiteral("<soap12:Header>(.*)</soap12:Header>"), QRegularExpression::DotMatchesEverythingOption);
    r.header = soapHeader.match(QString::fromUtf8(body)).captured(1).toUtf8();
    // These two services take the message gzipped and in base64. It is unpacked before it is
    // recorded, so a test reads plain XML and can see from the flag that it came compressed.
    const bool compressedService = r.service == QLatin1String("CTeRecepcaoSincV4") || r.service == QLatin1String("MDFeRecepcaoSinc");
    bool decoded = true;
    if (compressedService) {
        try {
            r.message = fiscal::gunzipBase64(r.message);
            r.compressed = true;
        } catch (const std::runtime_error&) {
            decoded = false;  // refused below, as a message the service cannot read
        }
    }
    // Recorded before any check, so requests() also holds what is refused below.
    s.requests.append(r);

    const QByteArray service = r.service.toLatin1();
    // Keeps the bare result with the path of the schema it belongs to, so that a test can validate
    // the answers too. Services given a null schema leave that path empty. SOAP faults do not pass
    // through here and are not in answers().
    const auto answer = [&](const QByteArray& result, const char* xsd) {
        s.answers.append({result, xsd ? s.schema(xsd) : QString()});
        return soapAnswer(service, result);
    };
    // The action must name the same family and service as the body, followed by a slash and the
    // operation. Whichever condition leads here, a fault asked for by faultNext() is used up. The
    // text tells apart an unknown envelope and an unreadable compressed message.
    if (s.fault || !m.hasMatch() || !decoded ||
        !r.action.startsWith(QStringLiteral("http://www.portalfiscal.inf.br/%1/wsdl/").arg(family) + r.service + "/")) {
        s.fault = false;
        *status = 500;
        return soapFault(m.hasMatch() ? (decoded ? "Falha de teste no servidor" : "Mensagem compactada ilegível")
                                      : "Mensagem SOAP não reconhecida");
    }
    // Transport documents are answered elsewhere, with mutex_ still held. From here on the message
    // is an electronic invoice one.
    if (family != QLatin1String("nfe")) return handleTransport(r, peerCert, status);
    const QByteArray& msg = r.message;
    const QByteArray ret = " xmlns=\"" + kNs + "\"";
    const QByteArray common = "<tpAmb>2</tpAmb><verAplic>" + kVerAplic + "</verAplic>";

    if (service == "NFeStatusServico4") {
        // A message that fails its schema gets 215 whatever status the test set, so a malformed
        // query cannot pass for a working service.
        const int cStat = s.validates(msg, "nfe-v4_0/consStatServ_v4.00.xsd") ? s.status : 215;
        return answer("<retConsStatServ" + ret + " versao=\"4.00\">" + common + "<cStat>" + QByteArray::number(cStat) +
                          "</cStat><xMotivo>" + motivo(cStat) + "</xMotivo><cUF>" + firstText(msg, "cUF") + "</cUF><dhRecbto>" +
                          now() + "</dhRecbto><tMed>1</tMed></retConsStatServ>",
                      "nfe-v4_0/retConsStatServ_v4.00.xsd");
    }
    if (service == "NFeAutorizacao4") {
        const QList<QByteArray> notes = elementsOf(msg, "NFe");
        const QByteArray cUF = notes.isEmpty() ? QByteArray("35") : firstText(notes.first(), "cUF");
        const QByteArray head = "<retEnviNFe" + ret + " versao=\"4.00\">" + common;
        // A schema failure refuses the batch as a whole with 225: no note is judged, no receipt is
        // created and a scripted rejection stays pending.
        if (!s.validates(msg, "nfe-v4_0/enviNFe_v4.00.xsd"))
            return answer(head + "<cStat>225</cStat><xMotivo>" + motivo(225) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" +
                              now() + "</dhRecbto></retEnviNFe>",
                          "nfe-v4_0/retEnviNFe_v4.00.xsd");
        // One result for the whole message: if it fails, all notes of the batch get 297.
        const bool signedOk = s.signedByPeer(msg, peerCert);
        QList<QByteArray> protocols;
        for (const QByteArray& note : notes) {
            const QByteArray key = fiscal::noteKeyOf(note).toLatin1();
            int cStat = s.late ? 150 : 100;
            QString text;
            // The order decides which code a note gets: signature, then access key and its check
            // digit, then duplicate, then the scripted rejection. The script is therefore spent by
            // the first note that passes the other checks; with two good notes in a batch, the
            // first is rejected and the second authorised.
            if (!signedOk) cStat = 297;
            else if (!fiscal::isValidAccessKey(QString::fromLatin1(key)) || firstText(note, "cDV") != key.right(1)) cStat = 253;
            else if (s.authorised.contains(QString::fromLatin1(key))) cStat = 204;
            else if (s.rejectCode) {
                cStat = s.rejectCode;
                text = s.rejectText;
                s.rejectCode = 0;
            }
            protocols << s.protNFe(key, cStat, cUF, text);
        }
        // A synchronous request gets its protocol straight away, and just the first one, so it is
        // meant for a batch of one note.
        if (firstText(msg, "indSinc") == "1")
            return answer(head + "<cStat>104</cStat><xMotivo>" + motivo(104) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" +
                              now() + "</dhRecbto>" + protocols.value(0) + "</retEnviNFe>",
                          "nfe-v4_0/retEnviNFe_v4.00.xsd");
        // Fifteen digits: two of state, a 1 and the counter padded to twelve. State 35 with the
        // counter reaching 7 gives 351000000000007.
        const QByteArray nRec = cUF.rightJustified(2, '0') + "1" + QByteArray::number(++s.receipt).rightJustified(12, '0');
        // The notes were already judged above; the receipt just holds back their protocols. The
        // number of waiting rounds is copied here, so a later setProcessingRounds() does not touch
        // batches already sent.
        s.receipts.insert(nRec, {protocols, s.processingRounds, cUF});
        return answer(head + "<cStat>103</cStat><xMotivo>" + motivo(103) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" +
                          now() + "</dhRecbto><infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec></retEnviNFe>",
                      "nfe-v4_0/retEnviNFe_v4.00.xsd");
    }
    if (service == "NFeRetAutorizacao4") {
        const QByteArray nRec = firstText(msg, "nRec");
        auto it = s.receipts.find(nRec);
        const QByteArray head = "<retConsReciNFe" + ret + " versao=\"4.00\">" + common + "<nRec>" + nRec + "</nRec>";
        // An unknown receipt gets 106 even when the message also fails its schema; 215 is left for
        // a known receipt in an invalid message.
        if (!s.validates(msg, "nfe-v4_0/consReciNFe_v4.00.xsd") || it == s.receipts.end())
            return answer(head + "<cStat>" + (it == s.receipts.end() ? QByteArray("106") : QByteArray("215")) +
                              "</cStat><xMotivo>Rejeição: Lote não localizado</xMotivo><cUF>35</cUF><dhRecbto>" + now() +
                              "</dhRecbto></retConsReciNFe>",
                          "nfe-v4_0/retConsReciNFe_v4.00.xsd");
        // With two rounds, the first two look-ups answer 105 and the third delivers the protocols.
        // The receipt is kept, so further look-ups deliver them again.
        if (it->roundsLeft > 0) {
            --it->roundsLeft;
            return answer(head + "<cStat>105</cStat><xMotivo>" + motivo(105) + "</xMotivo><cUF>" + it->cUF + "</cUF><dhRecbto>" +
                              now() + "</dhRecbto></retConsReciNFe>",
                          "nfe-v4_0/retConsReciNFe_v4.00.xsd");
        }
        return answer(head + "<cStat>104</cStat><xMotivo>" + motivo(104) + "</xMotivo><cUF>" + it->cUF + "</cUF><dhRecbto>" +
                          now() + "</dhRecbto>" + it->protocols.join() + "</retConsReciNFe>",
                      "nfe-v4_0/retConsReciNFe_v4.00.xsd");
    }
    if (service == "NFeConsultaProtocolo4") {
        const QString key = QString::fromLatin1(firstText(msg, "chNFe"));
        const QByteArray cUF = key.left(2).toLatin1();
        QByteArray inner;
        int cStat = 217;
        // Starts from 217, not found. An authorised note gives 100 with its protocol and the
        // events registered for it, and a cancellation among those turns the code into 101. The
        // test is a plain text search, so it relies on the exact form in which the event service
        // writes the type.
        if (!s.validates(msg, "nfe-v4_0/consSitNFe_v4.00.xsd")) cStat = 215;
        else if (s.authorised.contains(key)) {
            cStat = 100;
            inner = s.authorised.value(key);
            for (const QByteArray& ev : s.events.value(key)) {
                inner += ev;
                if (ev.contains("<tpEvento>110111</tpEvento>")) cStat = 101;
            }
        }
        return answer("<retConsSitNFe" + ret + " versao=\"4.00\">" + common + "<cStat>" + QByteArray::number(cStat) +
                          "</cStat><xMotivo>" + motivo(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + now() +
                          "</dhRecbto><chNFe>" + key.toLatin1() + "</chNFe>" + inner + "</retConsSitNFe>",
                      "nfe-v4_0/retConsSitNFe_v4.00.xsd");
    }
    if (service == "NFeRecepcaoEvento4") {
        const QByteArray tpEvento = firstText(msg, "tpEvento");
        // Cancellation and correction letter have schemas of their own; other types, the advance
        // registration 110140 among them, use the generic pair. The reply schema follows the same
        // choice, or the recorded answer would be checked against the wrong one.
        const char* xsd = tpEvento == "110111"   ? "nfe_evento_cancel-v1_0/envEventoCancNFe_v1.00.xsd"
                          : tpEvento == "110110" ? "nfe_evento_cce-v1_0/envCCe_v1.00.xsd"
                                                 : "nfe_evento_generico-v1_0/envEvento_v1.00.xsd";
        const char* retXsd = tpEvento == "110111"   ? "nfe_evento_cancel-v1_0/retEnvEventoCancNFe_v1.00.xsd"
                             : tpEvento == "110110" ? "nfe_evento_cce-v1_0/retEnvCCe_v1.00.xsd"
                                                    : "nfe_evento_generico-v1_0/retEnvEvento_v1.00.xsd";
        const QByteArray cOrgao = firstText(msg, "cOrgao");
        const QByteArray head = "<retEnvEvento" + ret + " versao=\"1.00\"><idLote>" + firstText(msg, "idLote") + "</idLote>" + common +
                                "<cOrgao>" + cOrgao + "</cOrgao>";
        if (!s.validates(msg, xsd))
            return answer(head + "<cStat>215</cStat><xMotivo>" + motivo(215) + "</xMotivo></retEnvEvento>", retXsd);
        const QString key = QString::fromLatin1(firstText(msg, "chNFe"));
        const QByteArray seq = firstText(msg, "nSeqEvento");
        int cStat = 135;
        // The advance registration 110140 is answered from the script before the authorised check,
        // since it is sent for a note not yet authorised. Other events need an authorised note, or
        // get 494. A second cancellation gets 573, and so does a correction whose sequence is not
        // above those registered: after number 2, sending 1 or 2 is refused and 3 is accepted.
        if (!s.signedByPeer(msg, peerCert)) cStat = 297;
        else if (tpEvento == "110140") cStat = s.epecAnswer;
        else if (!s.authorised.contains(key)) cStat = 494;
        else
            for (const QByteArray& ev : s.events.value(key))
                if (firstText(ev, "tpEvento") == tpEvento && (tpEvento == "110111" || firstText(ev, "nSeqEvento").toInt() >= seq.toInt()))
                    cStat = 573;
        // Both codes mean the event was taken, so both get a protocol number. A refused event has
        // none.
        const bool registered = cStat == 135 || cStat == 124;
        const QByteArray xEvento = tpEvento == "110111" ? "Cancelamento registrado" : tpEvento == "110110" ? "Carta de Correção registrada" : "EPEC registrado";
        QByteArray retEvento = "<retEvento versao=\"1.00\"><infEvento>" + common + "<cOrgao>" + cOrgao + "</cOrgao><cStat>" +
                               QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo(cStat) + "</xMotivo><chNFe>" +
                               key.toLatin1() + "</chNFe><tpEvento>" + tpEvento + "</tpEvento><xEvento>" + xEvento +
                               "</xEvento><nSeqEvento>" + seq + "</nSeqEvento><dhRegEvento>" + now() + "</dhRegEvento>";
        if (registered) retEvento += "<nProt>" + s.nextProtocol(key.left(2).toLatin1()) + "</nProt>";
        retEvento += "</infEvento></retEvento>";
        // The event and its result are stored together for the consultation and for the duplicate
        // check above. Advance registrations are not stored, so repeating one is answered by the
        // script again.
        if (registered && tpEvento != "110140") {
            const QList<QByteArray> evs = elementsOf(msg, "evento");
            s.events[key].append("<procEventoNFe versao=\"1.00\">" + evs.value(0) + retEvento + "</procEventoNFe>");
        }
        // 128 says just that the batch was processed. The event's own result is in the inner
        // retEvento, so a refused event also arrives under 128.
        return answer(head + "<cStat>128</cStat><xMotivo>" + motivo(128) + "</xMotivo>" + retEvento + "</retEnvEvento>", retXsd);
    }
    if (service == "NFeInutilizacao4") {
        int cStat = 102;
        // The schema is judged before the signature, so a message that fails both gets 215. The
        // number range and the protocol are returned on success alone.
        if (!s.validates(msg, "nfe-v4_0/inutNFe_v4.00.xsd")) cStat = 215;
        else if (!s.signedByPeer(msg, peerCert)) cStat = 297;
        QByteArray inf = "<infInut>" + common + "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo(cStat) +
                         "</xMotivo><cUF>" + firstText(msg, "cUF") + "</cUF>";
        if (cStat == 102)
            inf += "<ano>" + firstText(msg, "ano") + "</ano><CNPJ>" + firstText(msg, "CNPJ") + "</CNPJ><mod>" + firstText(msg, "mod") + "</mod><serie>" +
                   firstText(msg, "serie") + "</serie><nNFIni>" + firstText(msg, "nNFIni") + "</nNFIni><nNFFin>" + firstText(msg, "nNFFin") + "</nNFFin>";
        inf += "<dhRecbto>" + now() + "</dhRecbto>";
        if (cStat == 102) inf += "<nProt>" + s.nextProtocol(firstText(msg, "cUF")) + "</nProt>";
        return answer("<retInutNFe" + ret + " versao=\"4.00\">" + inf + "</infInut></retInutNFe>", "nfe-v4_0/retInutNFe_v4.00.xsd");
    }
    // No schema is recorded for this answer, which in one scripted case is not even XML.
    if (service == "NFeDistribuicaoDFe") return answer(distribution(s, msg), nullptr);
    if (service == "CadConsultaCadastro4") {
        const QString cnpj = QString::fromLatin1(firstText(msg, "CNPJ"));
        const QString uf = QString::fromLatin1(firstText(msg, "UF"));
        QByteArray cads;
        int found = 0;
        // Tax number and state must both match. One registration found gives 111, several give 112
        // with all of them listed, none gives 259. Registering the same tax number and state twice
        // is how a test gets the 112.
        for (const auto& t : s.taxpayers)
            if (t.cnpj == cnpj && t.uf == uf) {
                ++found;
                // The fields come from the test, so they are escaped; a name with "&" would
                // otherwise break the reply. The address and the tax regime are the same for all
                // taxpayers.
                cads += "<infCad><IE>" + esc(t.ie) + "</IE><CNPJ>" + esc(t.cnpj) + "</CNPJ><UF>" + esc(t.uf) +
                        "</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>" + esc(t.name) +
                        "</xNome><xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur><ender><xLgr>RUA DO CONTRIBUINTE</xLgr>"
                        "<nro>10</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP>"
                        "</ender></infCad>";
            }
        const int cStat = found == 0 ? 259 : found == 1 ? 111 : 112;
        return answer("<retConsCad" + ret + " versao=\"2.00\"><infCons><verAplic>" + kVerAplic + "</verAplic><cStat>" +
                          QByteArray::number(cStat) + "</cStat><xMotivo>" + motivo(cStat) + "</xMotivo><UF>" + uf.toLatin1() +
                          "</UF><CNPJ>" + cnpj.toLatin1() + "</CNPJ><dhCons>" + now() + "</dhCons><cUF>35</cUF>" + cads +
                          "</infCons></retConsCad>",
                      nullptr);
    }
    *status = 500;
    // A well-formed invoice request for a service not handled above. It is already in requests(),
    // so the test can see which name was asked for.
    return soapFault("Serviço desconhecido");
}

}  // namespace fakes
