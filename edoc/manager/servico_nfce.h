#pragma once
// The point-of-sale service of the document-manager console: a point-of-sale program configures it for a
// company and point of sale and then emits its coupons (KORVA_PDV.CUPOM) as NFC-e (model 65), as NF-e
// (model 55) or as CF-e SAT, consults, cancels, voids, discards, prints, e-mails and recovers them, and
// switches the emission mode of its points of sale. No window: the caller hands in its log pane, and every
// statement runs on the point-of-sale connection it gives (`conexaoFireDAC`).
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "edoc/manager/nfce_tipos.h"
#include "framework/korva_documentos.h"

class QTextEdit;
class QComboBox;
class QColor;
class TConexaoFireDAC;

namespace db {
class Connection;
class Database;
class Query;
}  // namespace db
namespace net {
class HttpClient;
}

struct TFormaEmissao {
    short codigo = 1;  // 1 normal, 5 FS-DA, 9 offline contingency
    QString descricao;
    QString MotivoContingencia;
};

struct TStatusNFCe {
    QString Ambiente;
    QString SitScan;
    QString SitSefaz;
    int Modo = 0;
};

// A service-status reply read in the one status layout; a mode it does not know leaves `Modo` as given
// (Normal 0, FSDA or FS 1, DPEC 2, SCAN 3, SVCAN or EPEC 4, SVCRS 5).
TStatusNFCe lerStatusNFeParametros(const QString& retorno, const QString& delimitador, TStatusNFCe atual = {});

class TServicoNFCe {
  public:
    // The coupon marked cancelled (date "dd/MM/yyyy hh:mm:ss", reason, user) on the given connection, in the
    // caller's transaction; the card receipts of an active card payment are to be sent again.
    static void cancelarCupom(db::Connection& conexao, const QString& data, const QString& motivo,
                              const QString& usuario, double idCupom);
    explicit TServicoNFCe(TConexaoFireDAC& conexao);
    ~TServicoNFCe();
    TServicoNFCe(const TServicoNFCe&) = delete;
    TServicoNFCe& operator=(const TServicoNFCe&) = delete;

    // --- Connection, modes and contingency ----------------------------------------------------------------
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                 TOrigemEnvio_Log Origem_Envio_log);
    // `atual`: the caller's status, whose mode stays when the reply names a mode not known here.
    TStatusNFCe ConsultarStatusNFCe(QTextEdit* mmFita, const TStatusNFCe& atual = {});
    // The NF-e service status at the point of sale's manager: the reply, checked for an exception unless
    // `certificadoVencido` says it reports an expired certificate, and logged after reading.
    TStatusNFCe ConsultarStatusNFe(QTextEdit* mmFita, const std::function<bool(const QString&)>& certificadoVencido);
    static TStatusNFCe ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& atual = {});
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    void SetarModoManagerNFCe(const QString& modo);
    void AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao, double Codigo_Empresa,
                                  const QString& Motivo_Contingencia, const QDateTime& Data_Contingencia);
    void InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario,
                               double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                               const QString& ContingenciaForma, TTipoConexao TipoConexao);
    void CarregarMotivosContingenciaNFCe(QComboBox& Combo);
    void TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom);

    // --- Sending ----------------------------------------------------------------------------------------
    bool EnviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                    TTipoEnvioNFCe TipoEnvio);
    bool ReenviarNFCe(double idCupom, QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente);
    QString ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                         TTipoEnvioNFCe TipoEnvio);
    double GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio);
    void RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom);
    void GravarXMLRetornoSefaz(const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ,
                               double id_cupom);

    // Steps, public for the console and the tests.
    TRetornoManager consultarNFCePorChave(const QString& chave, TTipoEnvioNFCe TipoEnvio, double idCupom);
    TRetornoManager lerRetornoConsultaNFCe(const QString& retorno, double idCupom);
    TRetornoManager registrarRetornoNFCe(const QString& retorno, const QString& modo,
                                         TTipoEnvioNFCe TipoEnvio, double idCupom);
    void tratarSituacaoNFCe(const TRetornoManager& retorno, QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    QString descricaoSituacaoCupom(const QString& situacao);

    // --- Consultation, cancellation, voiding, discard, printing, e-mail, XML ------------------------------
    TRetornoManager ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                  TTipoEnvioNFCe TipoEnvio);
    void CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                      QTextEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio);
    void DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                       TTipoEnvioNFCe TipoEnvio);
    TRetornoManager InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                   const QString& motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio);
    QString ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso,
                                        TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao);
    void ImprimirNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita);
    void EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso,
                         QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio);
    void RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom,
                          TTipoEnvioNFCe TipoEnvio);
    static QString limparCDATA(const QString& xml);

    // --- Coupon text --------------------------------------------------------------------------------------
    void gerarTX2NFCe(TNFCe& nfce, QTextEdit* mmFita);

    // --- CF-e SAT -----------------------------------------------------------------------------------------
    void EnviarCFeSAT(QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                      TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double id_Cupom);
    bool ReenviarCFe(QTextEdit* mmFita, const TFormaEmissao& FormaEmissaoSelecionada,
                     TTipoEnvioNFCe TipoEnvio, const QString& UserName, double idCupom);
    void CancelarCFe(const QString& chave_Acesso, const QString& Justificativa, TTipoEnvioNFCe TipoEnvio,
                     const QString& UserName, QTextEdit* mmFita, double id_Cupom);

    // --- State --------------------------------------------------------------------------------------------
    bool exceptionStandBy = false;
    QString ServerURL;
    QString delimitador;
    QString ambiente;         // the console's environment label ("Homologacao", "Producao"); may be empty
    QString pastaTemporaria;  // where PDFs and XML are saved, with its trailing separator
    TTipoConexao FtipoConexao = TTipoConexao::tcDBE;
    TOrigemEnvio_Log fOrigemEnvioNota = TOrigemEnvio_Log::oePDV;
    db::Query& parametros() { return *Q_Parametros_NFCe_DBE; }

    // The date from which a technical note's version applies (code, company, model, version, environment
    // letter); in force never when nothing is recorded.
    std::function<QDateTime(const QString&, const QVariant&, const QString&, double, const QString&)>
        vigenciaNotaTecnica;

  private:
    enum class Cor { Preto, Verde, Vermelho };
    void log(QTextEdit* pane, const QString& texto, double idCupom, Cor cor = Cor::Preto);
    void linha(QTextEdit* pane, double idCupom);
    db::Database& banco();
    // The point-of-sale connection, or the module's database for a caller on it (tcBDE).
    db::Database& banco(TTipoConexao tipo);
    net::HttpClient& http();
    QString caminho(TTipoEnvioNFCe tipo) const;
    QString httpGet(const QString& url);
    QString httpPost(const QString& url, const QByteArray& corpo);
    void validaException(const QString& retorno) const;
    bool enviarNFCeManager(double idCupom, QTextEdit* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                           TRetornoManager& retorno);
    void executaSetter(const QString& sql, double idCupom, const QString& erro,
                       std::initializer_list<std::pair<QString, QVariant>> extra = {});
    void setarNFCeAutorizada(const TRetornoManager& r);
    void setarNFCeDenegada(double idCupom);
    void setarNFCeEmDigitacao(double idCupom);
    void setarNFCeEmProcessamento(double idCupom);
    void setarNFCeNaoTransmitida(double idCupom);
    bool validarSituacaoCupom(double idCupom, const QString& acao, const TFormaEmissao& forma);
    void registrarCancelamentoCupom(const QString& data, const QString& motivo, const QString& usuario,
                                    double idCupom);
    void caixaFechado(double idCupom);
    // The cancellation's transaction: the cash-closing check and the cancellation recorded, then `pedido`
    // asks the authority and answers whether the coupon is cancelled (commit) or not (rollback). A failure
    // shows the error dialog, rolls back, logs it and ends in a silent abort after the closing line.
    void cancelarNaTransacao(double idCupom, const QString& justificativa, const QString& usuario,
                             QTextEdit* pane, const std::function<bool()>& pedido);
    bool baixaArquivo(const QString& url, const QString& arquivo);
    // The environment's text: the console's label, else the manager's status, else "P"; its first letter
    // is the environment letter of the technical notes' dates.
    QString textoAmbiente();
    static QString letraAmbiente(const QString& texto) { return texto.left(1).toUpper(); }
    void gerarPagamentosNFCe(QStringList& texto, QTextEdit* mmFita, double idCupom, const QString& ambienteTexto,
                             const QVariant& empresa, const QString& modelo);
    void gerarItensNFCe(QStringList& texto, double idCupom, const QString& letra, const QVariant& empresa,
                        const QString& modelo);
    void gerarEmailNFCe(QStringList& texto, TTipoEnvioNFCe tipo, double idCupom);

    TConexaoFireDAC& conexao_;
    std::unique_ptr<db::Query> Q_Parametros_NFCe_DBE;
    std::unique_ptr<net::HttpClient> http_;
    QString cookie_;
    QString cnpj_, grupo_;
};
