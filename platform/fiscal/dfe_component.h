#pragma once
// What the fiscal-document components (NF-e, NFC-e, CT-e, MDF-e) share: the settings the e-document
// windows set, the configuration file, the A1 certificate, the call of a tax-authority service
// (validated, over mutual TLS), the recipient files, the printed forms and the mail. Answers are the
// tax authority's XML text; a refusal of ours (schema, key, signature, configuration) comes back as
// "EXCEPTION|<error class>|<text>"; a failure to reach the authority raises TransportFailure.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/report/document.h"

namespace fiscal {

class NFeConfig;
class Signer;

// Emission modes of the components (each kind accepts its own). The mode lives in the component only;
// it is never stored.
enum class Modo { moNormal, moSVCAN, moSVCRS, moEPEC, moFSDA, moContingencia, moSVCSP, moNFF };

// The tax authority could not be reached (refused, timed out, TLS refused, HTTP error).
class TransportFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A configuration or certificate problem, raised by LoadConfig and by the certificate properties.
class ComponentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The component's mail settings (EmailSettings).
struct MailSettings {
    QString ServidorSmtp;
    int Porta = 587;
    bool Autenticacao = true;
    int TimeOut = 60000;  // milliseconds
    int QtdeTentativas = 2;
    bool UseTLS = true;  // mail always goes over TLS; false is refused
    QString EmailRemetente;
    QString Usuario;
    QString Senha;              // never logged or shown
    QString EmailDestinatario;  // several separated by ";" or ","
    QString CC;
    QString CCo;
    QString Assunto;
    QString Mensagem;
};

// An auxiliary document's settings (DanfeSettings, DanfceSettings, DacteSettings, DAMDFESettings).
struct AuxDocumentSettings {
    QString LogotipoEmitente;  // JPEG or PNG file; empty: no logo
};

class DfeComponent {
  public:
    // kind: "NFe", "NFCe", "CTe" or "MDFe"; it names the services' entries of the configuration file.
    explicit DfeComponent(const QString& kind);
    virtual ~DfeComponent();
    DfeComponent(const DfeComponent&) = delete;
    DfeComponent& operator=(const DfeComponent&) = delete;

    // --- settings ---
    bool AtualizarArquivoServidores = false;  // the servers' list is configuration: never downloaded
    bool Diagnostico = false;
    QString CNPJ;
    QString UF;                  // the emitter's state ("SP", "GO", ...)
    QString CaminhoCertificado;  // PKCS#12 (A1) file
    QString SenhaCertificado;    // never logged or shown
    QString TipoCertificado = QStringLiteral("A1");
    QString VersaoManual;
    int MaxSizeLoteEnvio = 500;
    Modo ModoOperacao = Modo::moNormal;
    QString DiretorioXmlDestinatario;  // where authorised documents and events are written
    MailSettings EmailSettings;
    QString Delimitador = QStringLiteral("|");

    // Reads the configuration file; raises ComponentError on a missing or malformed file.
    void LoadConfig(const QString& path);
    const NFeConfig& config() const;

    // "Produção" or "Homologação" (tpAmb 1 / 2).
    QString Ambiente() const;
    void setAmbiente(const QString& name);
    int tpAmb() const;
    // Expiry of the configured certificate; raises ComponentError when it cannot be read.
    QDateTime VencimentoCertificado() const;
    QString DiretorioTemplates() const;
    const QString& kind() const;

    // --- the machinery the kinds share ---
    QString schemaDir() const;  // the configured layouts, else the build's copy
    QString schema(const char* relative) const;
    Signer& signer();     // the configured certificate, opened once
    QString cUF() const;  // the emitter state's IBGE code; raises ComponentError for an unknown state
    QString exception(const char* errorClass, const QString& text) const;
    // Validates the message (when a schema is given), posts it to the service of the authoriser, and
    // returns the answer's text, or the EXCEPTION form for a refusal of ours or a SOAP fault. A failure
    // to reach the service raises TransportFailure.
    QString call(const QString& authoriser, const QString& service, const QByteArray& message,
                 const char* xsd, const QByteArray& soapHeader = {});
    // "<folder>/<key><suffix>" with the XML declaration; only a key of 44 digits names a file.
    void writeKeyFile(const QString& folder, const QString& key, const char* suffix,
                      const QByteArray& xml) const;
    // Mails the files to the recipients of EmailSettings (or `recipients` when given).
    void sendMail(const QStringList& attachments, const QString& recipients);

  private:
    struct State;
    std::unique_ptr<State> s_;
};

// The IBGE code of a state ("SP" → 35); 0 for an unknown one.
int ufCode(const QString& uf);
QString digitsOnly(const QString& text);
// "yyyy-mm-ddThh:nn:ss" plus the zone ("-03:00") unless the text has one; now when empty.
QByteArray eventTime(const QString& dataHora, const QString& fuso);
// The logo file as an image; a null image for an empty path; raises when the file is missing.
QImage logoOf(const QString& path);
// A printed form to a PDF file; any failure becomes ComponentError with `failure` after the cause.
QString exportForm(const std::function<report::Document()>& build, const QString& file, const char* failure);
void printForm(const report::Document& doc, const QString& printer, int copies);
// Base64 of the gzip-compressed text, as the synchronous CT-e and MDF-e receptions take documents.
QByteArray gzipBase64(const QByteArray& data);
// The reverse; raises std::runtime_error for text that is not Base64 of gzip data.
QByteArray gunzipBase64(const QByteArray& base64);

}  // namespace fiscal
