#pragma once
// The fiscal-document components (NF-e, NFC-e, CT-e, MDF-e) as the control layer configures and drives
// them, and their configuration from the files beside the host program and the company's or a carrier's
// certificate. What a component does at the tax authority (query, events, voiding, rendering and mailing
// of documents) goes through one process-wide service, so that the windows here need not know who signs
// and sends.
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

enum class TipoComponente { NFe, NFCe, CTe, MDFe };

// Mail settings of a component's send to the recipient.
struct EmailSettings {
    QString ServidorSmtp;
    int Porta = 0;
    bool Autenticacao = false;
    int TimeOut = 0;  // milliseconds
    int QtdeTentativas = 0;
    bool RequireTLS = false;
    QString EmailRemetente;
    QString Usuario;
    QString Senha;
    QString EmailDestinatario;
    QString CC;
    QString CCo;
    QString Assunto;
    QString Mensagem;
};

class ComponenteFiscal;

// What the components do outside: each call gets the configured component it works for. Answers are the
// authority's XML text, or a text holding "EXCEPTION" when the component failed.
class ServicoFiscal {
public:
    virtual ~ServicoFiscal() = default;
    virtual QString ConsultarNF(const ComponenteFiscal& c, const QString& chave) = 0;
    virtual QString EnviarCCe(const ComponenteFiscal& c, const QString& chave, const QString& correcao,
                              const QString& fuso, int sequencia, const QString& lote, const QString& orgao,
                              const QString& dataHoraEvento) = 0;
    // Renders the letter's XML into a PDF file.
    virtual void ExportarCCe(const ComponenteFiscal& c, const QString& xml, const QString& arquivoPdf) = 0;
    virtual void EnviarNotaDestinatarioAnexos(const ComponenteFiscal& c, const EmailSettings& email,
                                              const QStringList& anexos) = 0;
    // Renders the note's DANFE from its XML into a PDF file with the report template.
    virtual void ExportarDanfe(const ComponenteFiscal& c, const QString& lote, const QString& xml,
                               const QString& arquivoPdf, const QString& modelo) = 0;
    virtual QString InutilizarNF(const ComponenteFiscal& c, const QString& ano, const QString& cnpj,
                                 const QString& modelo, const QString& serie, const QString& inicial,
                                 const QString& final_, const QString& justificativa) = 0;
    // The cancellation event of an authorised note.
    virtual QString CancelarNF(const ComponenteFiscal& c, const QString& chave, const QString& protocolo,
                               const QString& justificativa, const QString& dataHora, int sequencia,
                               const QString& fuso) = 0;
    // The distribution of documents by access key (retDistDFeInt). Only services that reach the tax
    // authority answer it; the others refuse.
    virtual QString ConsultarDistribuicaoDFeChave(const ComponenteFiscal& c, const QString& orgao, const QString& cnpj,
                                                  const QString& chave);
};

// The service the components use: the platform's NF-e components unless a test installs another.
void DefineServicoFiscal(std::shared_ptr<ServicoFiscal> servico);
ServicoFiscal& servicoFiscal();

class ComponenteFiscal {
public:
    explicit ComponenteFiscal(TipoComponente tipo) : tipo_(tipo) {}
    TipoComponente tipo() const { return tipo_; }

    bool AtualizarArquivoServidores = true;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado;
    // LogotipoEmitente of the auxiliary document's settings (DANFE, DANFCE, DACTE, DAMDFE).
    QString LogotipoEmitente;

    // Reads the configuration file whole ("Section/Key" -> value); an unreadable file raises.
    void LoadConfig(const QString& arquivo);
    QString arquivoConfiguracao() const { return arquivo_; }
    bool configurado() const { return !arquivo_.isEmpty(); }
    QString valorConfiguracao(const QString& chave) const { return configuracao_.value(chave); }

    // Folders named in the configuration (ending with a separator when not empty).
    QString DiretorioTemplates() const;
    QString DiretorioXmlDestinatario() const;

    QString ConsultarNF(const QString& chave) const;
    QString EnviarCCe(const QString& chave, const QString& correcao, const QString& fuso, int sequencia,
                      const QString& lote, const QString& orgao, const QString& dataHoraEvento) const;
    void ExportarCCe(const QString& xml, const QString& arquivoPdf) const;
    void ImprimirCCe(const QString& xml, const QString& arquivoPdf) const { ExportarCCe(xml, arquivoPdf); }
    EmailSettings emailSettings;
    void EnviarNotaDestinatarioAnexos(const QStringList& anexos) const;
    void ExportarDanfe(const QString& lote, const QString& xml, const QString& arquivoPdf,
                       const QString& modelo) const;
    QString InutilizarNF(const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                         const QString& inicial, const QString& final_, const QString& justificativa) const;
    QString CancelarNF(const QString& chave, const QString& protocolo, const QString& justificativa,
                       const QString& dataHora, int sequencia, const QString& fuso) const;
    QString ConsultarDistribuicaoDFeChave(const QString& orgao, const QString& cnpj, const QString& chave) const;
    // The document held in a docZip (Base64 of gzip).
    static QString DescompactarXMLZip(const QString& docZip);

private:
    TipoComponente tipo_;
    QString arquivo_;
    QMap<QString, QString> configuracao_;
};

// The folder of the running host program, where the configuration files lie. Tests point it elsewhere;
// an empty text returns to the program's folder.
QString pastaProgramaHost();
void DefinePastaProgramaHost(const QString& pasta);

// Component configuration: the company's settings must be loaded (carregarParametrosEdoc).
void configurarComponenteNFe(ComponenteFiscal& componente);
void configurarComponenteNFCe(ComponenteFiscal& componente);
void configurarComponenteCTe(ComponenteFiscal& componente, int transportadora);
void configurarComponenteMDFe(ComponenteFiscal& componente, int transportadora);
// A configured component for the company; the caller owns it.
std::unique_ptr<ComponenteFiscal> criarComponenteNFe(int empresa);
std::unique_ptr<ComponenteFiscal> criarComponenteNFCe(int empresa);

// The console's two keys of nfeConfig.ini: an empty or missing key gets its default written; a value that
// is not a whole number raises an error naming the key.
struct IntervalosConsulta {
    QString IntervaloConsulta;
    QString NumeroTentativas;
};
IntervalosConsulta lerIntervalosConsulta();
