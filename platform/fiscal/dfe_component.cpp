/*
 * Carries out what the fiscal components share: configuration, certificate, schema validation,
 * calls to the SEFAZ services, files, mail and printed forms. LoadConfig has to run before call,
 * which looks up the service address, the CA file and the time limit in the loaded settings. The
 * certificate is opened on first use and kept until its path or password changes. Failures reach
 * the caller in two ways: call returns schema errors, missing addresses and SOAP faults as an
 * EXCEPTION text, while the rest is thrown, mostly as ComponentError. The free functions at the
 * top need no component and no configuration.
 */
#include "platform/fiscal/dfe_component.h"

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <optional>

#include "platform/db/dates.h"
#include "platform/fiscal/nfe_config.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/sefaz_client.h"
#include "platform/fiscal/signer.h"
#include "platform/net/smtp_client.h"
#include "platform/report/jpeg.h"
#include "platform/report/render.h"
#include "korva_paths.h"

namespace fiscal {

// Maps a state abbreviation to its IBGE code, ignoring case and outer spaces, so " sp " gives 35.
// An unknown or empty text gives 0, which cUF turns into an error; other callers must check for it
// themselves.
int ufCode(const QString& uf) {
    static const QHash<QString, int> codes = {
        {QStringLiteral("RO"), 11}, {QStringLiteral("AC"), 12}, {QStringLiteral("AM"), 13},
        {QStringLiteral("RR"), 14}, {QStringLiteral("PA"), 15}, {QStringLiteral("AP"), 16},
        {QStringLiteral("TO"), 17}, {QStringLiteral("MA"), 21}, {QStringLiteral("PI"), 22},
        {QStringLiteral("CE"), 23}, {QStringLiteral("RN"), 24}, {QStringLiteral("PB"), 25},
        {QStringLiteral("PE"), 26}, {QStringLiteral("AL"), 27}, {QStringLiteral("SE"), 28},
        {QStringLiteral("BA"), 29}, {QStringLiteral("MG"), 31}, {QStringLiteral("ES"), 32},
        {QStringLiteral("RJ"), 33}, {QStringLiteral("SP"), 35}, {QStringLiteral("PR"), 41},
        {QStringLiteral("SC"), 42}, {QStringLiteral("RS"), 43}, {QStringLiteral("MS"), 50},
        {QStringLiteral("MT"), 51}, {QStringLiteral("GO"), 52}, {QStringLiteral("DF"), 53},
    };
    return codes.value(uf.trimmed().toUpper(), 0);
}

// Strips punctuation and letters, so "12.345-6" becomes "123456". Text without digits gives an
// empty string.
QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit()) out += c;
    return out;
}

// Returns the time with an offset, as the event schemas require one. Empty input means the current
// server time. A time that already ends in an offset is left alone, so fuso applies only when none
// is there: "T10:00:00" with an empty fuso becomes "T10:00:00-03:00". The offset is only appended;
// the hour is not converted.
QByteArray eventTime(const QString& dataHora, const QString& fuso) {
    static const QRegularExpression hasZone(QStringLiteral("[+-]\\d\\d:\\d\\d$"));
    QString t = dataHora.trimmed();
    if (t.isEmpty()) t = db::serverNow().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!hasZone.match(t).hasMatch())
        t += fuso.trimmed().isEmpty() ? QStringLiteral("-03:00") : fuso.trimmed();
    return t.toUtf8();
}

// An empty path gives a null image, which the forms take as no logo. A path that cannot be opened
// is an error, so a mistyped name does not silently drop the logo.
QImage logoOf(const QString& path) {
    if (path.trimmed().isEmpty()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Logotipo não encontrado: " + path).toStdString());
    return report::loadImage(f.readAll());
}

// Builds the form and writes it as a PDF, returning the file name. build runs inside the try
// block, so a document that cannot be read is reported in the same way as a file that cannot be
// written, with failure appended. failure is decoded as Latin-1 while the exception text is UTF-8,
// so keep failure in plain ASCII.
QString exportForm(const std::function<report::Document()>& build, const QString& file, const char* failure) {
    try {
        if (file.trimmed().isEmpty()) throw std::runtime_error("Arquivo de destino não informado.");
        QDir().mkpath(QFileInfo(file).absolutePath());
        report::renderPdf(build(), file);
        return file;
    } catch (const ComponentError&) {
        // Passed on unchanged: it is already the type callers expect, and the suffix must not be
        // added to it.
        throw;
    } catch (const std::exception& e) {
        throw ComponentError((QString::fromUtf8(e.what()) + QLatin1String(failure)).toStdString());
    }
}

void printForm(const report::Document& doc, const QString& printer, int copies) {
    report::PrintOptions options;
    options.printerName = printer.trimmed();
    // Zero or negative counts print one copy.
    options.copies = std::max(1, copies);
    options.documentName = doc.title;
    // No printer set up and no default one: the user picks a printer or a file in the printer dialog.
    if (options.printerName.isEmpty() && report::defaultPrinter().isEmpty()) {
        ui::PrinterChoice choice;
        choice.copies = options.copies;
        if (!ui::choosePrinter(choice)) throw ComponentError(QString::fromUtf8("Impressão cancelada.").toStdString());
        // The options are replaced as a whole by what the user chose, which is why the title is
        // handed over again and the copies were put into choice beforehand.
        options = report::printOptions(choice, doc.title);
    }
    report::printDocument(doc, options);
}

// Compresses in one step and returns the gzip data as Base64 text, the form in which call sends
// the documents of the synchronous receptions. gunzipBase64 is its inverse.
QByteArray gzipBase64(const QByteArray& data) {
    z_stream z{};
    // windowBits 15 + 16: a gzip header and trailer around the deflated data.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: compressor not available");
    // deflateBound gives the largest size the compressed data can have, so a single deflate call
    // with Z_FINISH has room to end the stream. Anything but Z_STREAM_END below is therefore a
    // real failure.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(data.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // Cut to the bytes actually written, before the padding zeros could get into the Base64 text.
    out.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip: compression failed");
    return out.toBase64();
}

// Decodes and expands in blocks of 16 KB, since the expanded size is not known beforehand. Outer
// white space is tolerated, but a character outside the Base64 alphabet makes it throw instead of
// being skipped.
QByteArray gunzipBase64(const QByteArray& base64) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw std::runtime_error("gzip: the text is not Base64");
    const QByteArray& in = *decoded;
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) throw std::runtime_error("gzip: decompressor not available");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    // Runs while inflate reports progress. A truncated or empty input ends in Z_BUF_ERROR once
    // there is nothing left to read, and damaged data in another code; both leave the loop and
    // fail the check after it.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_OK || rc == Z_STREAM_END)
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        // A document of a few megabytes at most: anything larger is refused, not expanded.
        if (out.size() > 64 * 1024 * 1024) rc = Z_MEM_ERROR;
    }
    // Released before the check, so that the throw does not leak the decompressor.
    inflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("gzip: the data is not a complete gzip stream");
    return out;
}

namespace {

// Splits at semicolons and commas and drops empty entries: "a; b,,c" gives three addresses.
QStringList addresses(const QString& list) {
    QStringList out;
    for (const QString& a : list.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) out << a.trimmed();
    return out;
}

}  // namespace

// Private data of a component. ambiente starts at 2, the test environment, so nothing goes to
// production until the configuration or setAmbiente says so. signerPath and signerPassword record
// what the open signer was created with, for signer to compare.
struct DfeComponent::State {
    QString kind;
    std::optional<NFeConfig> config;
    int ambiente = 2;
    QString signerPath;
    QString signerPassword;
    std::unique_ptr<Signer> signer;
};

DfeComponent::DfeComponent(const QString& kind) : s_(std::make_unique<State>()) { s_->kind = kind; }
// Defined here because destroying the State behind s_ needs its full definition, which only this
// file has.
DfeComponent::~DfeComponent() = default;

// Sets ambiente from the file, so a setAmbiente call meant to override it must come afterwards. A
// recipient folder that the caller has already set is kept. When loading throws, the previous
// configuration and ambiente stay in force.
void DfeComponent::LoadConfig(const QString& path) {
    try {
        s_->config = NFeConfig::load(path);
    } catch (const std::runtime_error& e) {
        throw ComponentError(e.what());
    }
    s_->ambiente = s_->config->ambiente;
    if (DiretorioXmlDestinatario.isEmpty()) DiretorioXmlDestinatario = s_->config->recipientDir;
}

const NFeConfig& DfeComponent::config() const {
    if (!s_->config) throw ComponentError("Componente sem configuração: chame LoadConfig");
    return *s_->config;
}

QString DfeComponent::Ambiente() const {
    return s_->ambiente == 1 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}
// Production needs a text starting with P, in either case, or exactly "1". Everything else, empty
// text included, selects the test environment, so a typing error cannot lead to production by
// accident.
void DfeComponent::setAmbiente(const QString& name) {
    s_->ambiente =
        name.startsWith(QLatin1Char('P'), Qt::CaseInsensitive) || name == QLatin1String("1") ? 1 : 2;
}
int DfeComponent::tpAmb() const { return s_->ambiente; }
QString DfeComponent::DiretorioTemplates() const { return s_->config ? s_->config->templatesDir : QString(); }
const QString& DfeComponent::kind() const { return s_->kind; }

// The cast is needed because signer may open the certificate and store it. This call can therefore
// throw, like signer itself.
QDateTime DfeComponent::VencimentoCertificado() const {
    return const_cast<DfeComponent*>(this)->signer().expiry();
}

// The configured folder wins; without one, or before LoadConfig, the path set at build time is
// used.
QString DfeComponent::schemaDir() const {
    const QString dir = s_->config ? s_->config->schemaDir : QString();
    return dir.isEmpty() ? QStringLiteral(KORVA_FISCAL_SCHEMAS) : dir;
}

QString DfeComponent::schema(const char* relative) const {
    return schemaDir() + QLatin1Char('/') + QLatin1String(relative);
}

// Opens the certificate on first use and again when path or password differ from those of the open
// one. The returned reference is valid only until such a reopening, so do not hold on to it across
// a change of certificate.
Signer& DfeComponent::signer() {
    if (CaminhoCertificado.isEmpty()) throw ComponentError("Certificado digital não informado");
    if (!s_->signer || s_->signerPath != CaminhoCertificado || s_->signerPassword != SenhaCertificado) {
        try {
            s_->signer = std::make_unique<Signer>(CaminhoCertificado, SenhaCertificado);
        } catch (const SignatureError& e) {
            // Drops the previous signer too, so that no later call can sign with a certificate
            // that is no longer the selected one. Path and password are recorded only after
            // success.
            s_->signer.reset();
            throw ComponentError(e.what());
        }
        s_->signerPath = CaminhoCertificado;
        s_->signerPassword = SenhaCertificado;
    }
    return *s_->signer;
}

QString DfeComponent::cUF() const {
    const int code = ufCode(UF);
    if (!code) throw ComponentError(("UF do emitente inválida: " + UF).toStdString());
    return QString::number(code);
}

// Builds the error text that call returns in place of an answer: the word EXCEPTION, a class name
// and the message, joined by Delimitador. Callers have to test for it before reading the result as
// XML.
QString DfeComponent::exception(const char* errorClass, const QString& text) const {
    return QStringLiteral("EXCEPTION") + Delimitador + QLatin1String(errorClass) + Delimitador + text;
}

// Validates, finds the address, sends and returns the answer as text. The XML is checked first, so
// a message that breaks its schema never leaves the machine; a null xsd skips that step. A SOAP
// fault is an answer and comes back as text, whereas a transport error throws TransportFailure,
// which lets the caller treat a failed connection differently.
QString DfeComponent::call(const QString& authoriser, const QString& service, const QByteArray& message,
                           const char* xsd, const QByteArray& soapHeader) {
    if (xsd) {
        try {
            validateXml(message, schema(xsd));
        } catch (const ValidationError& e) {
            return exception("EValidacaoSchema", QString::fromUtf8(e.what()));
        }
    }
    const NFeConfig& cfg = config();
    const QString url = cfg.url(s_->kind, authoriser, s_->ambiente, service);
    if (url.isEmpty())
        return exception("EConfiguracao",
                         QStringLiteral("Endereço do serviço %1 de %2 (%3, ambiente %4) não configurado")
                             .arg(service, s_->kind, authoriser)
                             .arg(s_->ambiente));
    net::TlsSettings tls;
    tls.caBundlePath = cfg.caFile;
    // The connection identifies itself with the same PKCS#12 file and password that signer uses
    // for signatures.
    tls.clientCertPath = CaminhoCertificado;
    tls.clientKeyPassword = SenhaCertificado;
    tls.certType = QStringLiteral("P12");
    // The synchronous receptions take the document compressed: validated above as XML, sent as gzip.
    const bool compressed =
        service == QLatin1String("CTeRecepcaoSincV4") || service == QLatin1String("MDFeRecepcaoSinc");
    try {
        SefazClient client(tls, cfg.timeoutMs);
        return QString::fromUtf8(
            client.call(url, service, compressed ? gzipBase64(message) : message, soapHeader));
    } catch (const SefazFault& e) {
        return exception("ESoapFault", QString::fromUtf8(e.what()));
    } catch (const SefazTransportError& e) {
        throw TransportFailure(e.what());
    }
}

// Writes the XML as key plus suffix, creating the folder and replacing an existing file. An empty
// folder setting turns saving off without an error. xml must come without a declaration of its
// own, since one is put in front of it here.
void DfeComponent::writeKeyFile(const QString& folder, const QString& key, const char* suffix,
                                const QByteArray& xml) const {
    // Only a key of 44 digits names a file: text from an answer never picks the folder.
    static const QRegularExpression digits44(QStringLiteral("^\\d{44}$"));
    if (folder.isEmpty() || !digits44.match(key).hasMatch()) return;
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(key + QLatin1String(suffix)));
    if (!f.open(QIODevice::WriteOnly))
        throw ComponentError(("Não foi possível gravar " + f.fileName()).toStdString());
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml);
}

// Sends one message built from EmailSettings. Settings without TLS are refused before anything is
// read or sent. It also works before LoadConfig, in which case no CA file is set.
void DfeComponent::sendMail(const QStringList& attachments, const QString& recipients) {
    if (!EmailSettings.UseTLS) throw ComponentError("O envio de e-mail exige TLS (UseTLS)");
    net::SmtpSettings smtp;
    smtp.host = EmailSettings.ServidorSmtp.trimmed();
    smtp.port = EmailSettings.Porta;
    // Port 465 speaks TLS from the first byte; on any other port, such as 587, the connection
    // starts in plain text and is upgraded with STARTTLS.
    smtp.security = EmailSettings.Porta == 465 ? net::SmtpSettings::Security::ImplicitTls
                                               : net::SmtpSettings::Security::StartTls;
    if (EmailSettings.Autenticacao) {
        smtp.user = EmailSettings.Usuario;
        smtp.password = EmailSettings.Senha;
    }
    smtp.caBundlePath = s_->config ? s_->config->mailCaFile : QString();
    // Zero or negative settings count as not set and fall back to 60 seconds and two attempts.
    smtp.timeoutMs = EmailSettings.TimeOut > 0 ? EmailSettings.TimeOut : 60000;
    smtp.attempts = EmailSettings.QtdeTentativas > 0 ? EmailSettings.QtdeTentativas : 2;

    net::MailMessage m;
    m.from = EmailSettings.EmailRemetente;
    // Recipients passed in replace the configured address, they do not add to it. CC and CCo apply
    // in both cases.
    m.to = addresses(recipients.trimmed().isEmpty() ? EmailSettings.EmailDestinatario : recipients);
    m.cc = addresses(EmailSettings.CC);
    m.bcc = addresses(EmailSettings.CCo);
    m.subject = EmailSettings.Assunto;
    m.body = EmailSettings.Mensagem;
    // Blank paths are skipped, so a caller can pass an optional attachment as an empty text. A
    // file that cannot be opened stops the whole message before sending.
    for (const QString& path : attachments) {
        if (path.trimmed().isEmpty()) continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw ComponentError(("Anexo não encontrado: " + path).toStdString());
        const QByteArray type = path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                : path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
                                    ? "application/xml"
                                    : "application/octet-stream";
        m.attachments.append({QFileInfo(path).fileName(), f.readAll(), type});
    }
    try {
        net::SmtpClient(smtp).send(m);
    } catch (const net::SmtpError& e) {
        throw ComponentError(e.what());
    }
}

}  // namespace fiscal
