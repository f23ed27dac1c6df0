#pragma once
// The console's side of the document manager: the connection set-up from the company's NF-e parameters
// (address, Cookie line with the company's credentials, reply delimiter), the request forms the manager
// reads, and the readers of its replies (exception replies, consultation lines, XML fields, cancellation
// and voiding replies, configuration lines).
//
// Values that come from users or from data (keys, justifications, e-mail texts, printer names) are sent
// in the manager's encoding, so a "&" or "=" in them arrives whole; the fixed query texts go out exactly
// as written. The password and the Cookie line are never logged or shown.
#include <QMap>
#include <QPair>
#include <QString>
#include <functional>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/korva_documentos.h"
#include "platform/net/http_client.h"

namespace edoc::manager {

// The tab of the console a reply is read for: the CT-e and MDF-e tabs read the XML and closing fields
// their own way, the NFS-e tab keeps the manager's situation text.
enum class AbaDocumento { NFe, CTe, MDFe, NFSe, NFCe };

// The console's reading of a reply for a document service (`registrarRetornoManager`): the reply line, or
// a fresh consultation when `consultar`, with the overrides of a contingency registration for the mode.
using RegistrarRetorno = std::function<void(int id, const QString& chave, TRetornoManager& r, bool consultar,
                                            const QString& modo, const QString& linha)>;

class ClienteManager;
// A service's reading of a reply: through `registrar` when the console gave one; otherwise a fresh
// consultation (`consulta`) or the line as it stands, for the kind `aba`.
void lerRetornoDocumento(const RegistrarRetorno& registrar, const ClienteManager& manager, AbaDocumento aba,
                         const std::function<void(TRetornoManager&)>& consulta, int id, const QString& chave,
                         TRetornoManager& r, bool consultar, const QString& modo, const QString& linha);

// The company's row of the parameter query (`Q_Parametros`).
struct ParametrosManager {
    QVariant codigoEmpresa;
    QString host;
    QVariant porta;
    QString protocolo;  // "http" or "https"; "http" when empty
    QString grupo;
    QString usuario;
    QString senha;
    QString delimitador;
    QString serieScan;
    QString motivosContingencia;
    QString cnpj;
    QString impressorasEdoc;
    QString versaoCteModal;
    QString svc;
    int qtdDiasNotificacao = 50;
    QString cidade;
    int enviarEmailBoleto = 0;
    int identificacaoAmbienteNfe = 2;
    QString idCsrtRespTecnico;
    int enviaHashRespTecnico = 0;
    int ativaControleEpec = 0;
    int controleEpecIntervalo = 0;
};

// An error reply of the manager: the class name it gave ("EspdManNFeException", ...) and its text.
class ErroManager : public std::runtime_error {
  public:
    ErroManager(const QString& classe, const QString& texto);
    QString classe() const { return classe_; }
    QString texto() const { return texto_; }

  private:
    QString classe_;
    QString texto_;
};

class ClienteManager {
  public:
    ClienteManager();
    ~ClienteManager();
    ClienteManager(const ClienteManager&) = delete;
    ClienteManager& operator=(const ClienteManager&) = delete;

    // Reads the company's parameters (`Q_Parametros`); raises when the company has no row.
    static ParametrosManager lerParametros(const QVariant& codigoEmpresa);
    // The same row, or nothing when the company has none.
    static std::optional<ParametrosManager> buscarParametros(const QVariant& codigoEmpresa);

    // Connection set-up. Checks the parameters in order and raises the first missing one's message;
    // takes the CNPJ from the argument or, when null, the company's; sets ServerURL, the Cookie line and
    // the delimiter. A failure clears address and Cookie line (no request goes out with another
    // company's credentials) and raises; configurarConexaoManager shows it in the console's message box.
    // A request whose reply is not split by the delimiter (voiding) passes exigeDelimitador false.
    void configurar(const ParametrosManager& parametros, const QVariant& cnpj = {}, bool exigeDelimitador = true);
    void configurarConexaoManager(const QVariant& codigoEmpresa, const QVariant& cnpj,
                                  const QString& tituloJanela);
    // The same set-up from values a dialog read itself (another CNPJ, the XML service's credentials); a
    // host written with "http://" or "https://" keeps its scheme.
    void configurar(const QString& host, const QVariant& porta, const QString& cnpj, const QString& grupo,
                    const QString& usuario, const QString& senha, const QString& delimitador);

    bool configurado() const { return !serverUrl_.isEmpty(); }
    QString ServerURL() const { return serverUrl_; }
    QString delimitador() const { return delimitador_; }
    const ParametrosManager& parametros() const { return parametros_; }
    net::HttpClient& http() { return *http_; }

    // Requests; `caminho` follows "/ManagerAPIWeb/" ("nfe/status"). A GET's query is the Part's fixed
    // text with the values already in place; encode values with valor().
    QString get(const QString& caminho, const QString& consulta = {});
    // Field form: name=value pairs, each value in the manager's encoding.
    QString postCampos(const QString& caminho, const QList<QPair<QString, QString>>& campos);
    // Line form: a pre-joined first line and further name=value lines (values encoded), joined by "&".
    QString postLinha(const QString& caminho, const QString& linha,
                      const QList<QPair<QString, QString>>& campos = {});
    // Encoded-list form: name=value lines joined by CR LF and encoded whole.
    QString postListaCodificada(const QString& caminho, const QList<QPair<QString, QString>>& campos);
    // Batch form: the field `arquivo` holding the encoded TX2 text (lines joined by CR LF, final CR LF).
    QString postLote(const QString& caminho, const QStringList& tx2);
    // Bodies a dialog composed itself: fields in the form encoding, or a text already encoded.
    QString postFormulario(const QString& caminho, const QList<QPair<QString, QString>>& campos);
    QString postTexto(const QString& caminho, const QString& texto);
    // A value for a form or a query, in the manager's encoding.
    static QString valor(const QString& texto);

    // Reply readers.
    void validaException(const QString& retorno) const;
    static bool validaExceptionSemRetornarExcecao(const QString& retorno);
    // Reads one consultation line. Raises the reader's error, with the record filled as far as read.
    void situacaoPorDescricao(const QString& linha, TRetornoManager& retorno, double idDocumento,
                              AbaDocumento aba = AbaDocumento::NFe) const;
    void consultarNFePorChave(const QString& chave, TRetornoManager& retorno, double idDocumento);
    static QString limparXmlDestinatario(const QString& xml, AbaDocumento aba = AbaDocumento::NFe);
    QString consultarXmlCancelamentoDestinatario(const QString& chave);
    void lerRetornoCancelamento(const QString& retorno, TRetornoManager& out) const;
    void lerRetornoInutilizacaoManager(const QString& retorno, TRetornoManager& out) const;
    void validarRetornoInutilizacao(const QString& retorno) const;
    // A voiding answer that refuses: an exception reply, or the authority's rejection written with or
    // without its accents ("Rejeição", "Rejeicao").
    static bool inutilizacaoRecusada(const QString& retorno);
    QString consultarNumeracaoAutomatica(const QString& tipo);
    // name=value lines of a configuration reply.
    static QMap<QString, QString> lerConfiguracao(const QString& retorno);

    // Downloads the PDF the manager offers at `endereco` into `arquivo`. Only an address on the configured
    // manager's host and port is fetched, and only a body that starts with "%PDF-" is written; anything else
    // raises and writes nothing.
    void baixarPdf(const QString& endereco, const QString& arquivo);
    // The body at `endereco`, fetched only from the configured manager's host and port.
    QByteArray baixarArquivo(const QString& endereco);

    // Fields of a reply line split by the delimiter.
    QStringList campos(const QString& linha) const;
    // Field n (from 1) of a reply; empty when the reply has fewer.
    QString campo(const QString& resposta, int n) const { return campos(resposta).value(n - 1); }

  private:
    QString url(const QString& caminho, const QString& consulta = {}) const;
    void lerProtocoloCodigoTexto(const QString& retorno, QString& protocolo, TRetornoManager& out) const;
    void limpar();

    std::unique_ptr<net::HttpClient> http_;
    ParametrosManager parametros_;
    QString serverUrl_;
    QString delimitador_;
};

}  // namespace edoc::manager
