#pragma once
// The trip-monitoring console of one load: reports the load of a company to the trip-monitoring or
// risk-management service the company uses (PathFind 'P', Trafegus 'T', Ravex 'X' over REST; Apisul 'A'
// over SOAP) and runs that service's follow-up operations. The e-document consoles drive it hidden
// (FormShow, then btn_EnviaClick, then they read memoRetorno and vViagemFaturada); a user opens it by its
// form name for a load and presses Envia, Resolve or Cancela.
//
// Every REST operation follows one frame (see integracao_monitoramento_rest.cpp): find its resource row
// in the integration tables, compose the address, send, decide success, write back, log the exchange
// and report in the progress log. A failed step either answers false, sets vErro (later steps are
// skipped) or raises; the handlers turn what is left in vRecurso, vIdentificador, vJsonEnvio,
// vJsonRetorno and vStatusCode into the failure's log row.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "logistics/integrations/monitoramento_viagem.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "platform/ui/form.h"

namespace db {
class Query;
class DataSource;
}  // namespace db
namespace net {
class SoapTransport;
}
namespace ui {
class DBText;
class GroupBox;
class LogView;
class Memo;
class Panel;
class SpeedButton;
}  // namespace ui

// What one REST exchange answered: the status (0 when no answer was read), the reply text and the reply
// parsed as a JSON object (null when it is not one).
struct RespostaRest {
    int status = 0;
    QString texto;
    net::Json json;
    bool objeto() const { return json.is_object(); }
};

class TF_IntegracaoMonitoramentoViagens : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Window state.
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    int vIdApi = 0;
    int token = 0;
    QString accessToken;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador, vMsgRetorno;
    QString actionButton;
    bool vErro = false;
    bool vViagemFaturada = false;
    bool vExisteTransportadora = false, vExistePontoReferencia = false;
    double vSequencialPedido = 0, vSequencialNota = 0, vSequencialItemNota = 0, vSequencialProduto = 0,
           vSequencialItemPedido = 0, vCodigoCliente = 0, vSequencialTipoCliente = 0, vidRetornoRoteirizador = 0;
    QString vIdRota;
    QString vForm, vIntegracao;

    // The workstation's clock as the token check reads it (tests set a fixed one).
    std::function<QDateTime()> relogio;

    // Components.
    ui::Panel* PanelCabecalho = nullptr;
    ui::DBText* lblRomaneio = nullptr;
    ui::DBText* lblTransportador = nullptr;
    ui::DBText* lblNomeTransportador = nullptr;
    ui::DBText* lblPlaca = nullptr;
    ui::GroupBox* GroupBoxProgresso = nullptr;
    ui::LogView* memoRetorno = nullptr;
    ui::Memo* mmRequest = nullptr;
    ui::Panel* PanelOperacoes = nullptr;
    ui::SpeedButton* btn_Envia = nullptr;
    ui::SpeedButton* btnCorrige = nullptr;
    ui::SpeedButton* btnCancela = nullptr;
    ui::SpeedButton* btnEnviaCarga = nullptr;
    ui::SpeedButton* btnEnviaPedidos = nullptr;
    ui::SpeedButton* btnProcessaRetorno = nullptr;
    ui::SpeedButton* btnCancelaRota = nullptr;
    ui::SpeedButton* btnApisulEnvia = nullptr;
    ui::SpeedButton* btnApisulBusca = nullptr;
    ui::SpeedButton* btnApisulCancela = nullptr;
    std::unique_ptr<net::HttpClient> restClient;
    std::shared_ptr<net::SoapTransport> HTTPRIO;

    // Queries.
    db::Query* Q_Parametros = nullptr;
    db::Query* Q_ParametrosIntegracao = nullptr;
    db::Query* Q_ValidaToken = nullptr;
    db::Query* Q_Romaneio = nullptr;
    db::DataSource* DS_Romaneio = nullptr;
    db::Query* Q_ValidaStatusRomaneio = nullptr;
    db::Query* Q_ValidaRotaIdRomaneio = nullptr;
    db::Query* Q_ValidaRotaMonitoramentoPOI = nullptr;
    db::Query* Q_BuscaAjudanteRomaneio = nullptr;
    db::Query* Q_InserirViagemTrafegus = nullptr;
    db::Query* Q_VeiculoTrafegus = nullptr;
    db::Query* Q_MotoristaTrafegus = nullptr;
    db::Query* Q_OrigemEmpresaTrafegus = nullptr;
    db::Query* Q_LocalEntregaTrafegus = nullptr;
    db::Query* Q_ClienteUltimaEntregaTrafegus = nullptr;
    db::Query* Q_ConhecimentosTrafegus = nullptr;
    db::Query* Q_ConhecimentoUltimaEntregaTrafegus = nullptr;
    db::Query* Q_NFeConhecimentosTrafegus = nullptr;
    db::Query* Q_RomaneioApisul = nullptr;
    db::Query* Q_TipoOPeracaoApisul = nullptr;
    db::Query* Q_VeiculoApisul = nullptr;
    db::Query* Q_MotoristaApisul = nullptr;
    db::Query* Q_LocalEntregaApisul = nullptr;
    db::Query* Q_ViagemFaturada = nullptr;
    db::Query* Q_Entregas = nullptr;
    db::Query* Q_NotasFiscais = nullptr;
    db::Query* Q_ItensNotasFiscais = nullptr;

    // The console's events and handlers.
    void FormShow();
    void CarregaDadosRomaneio();
    void btn_EnviaClick();
    void btnCorrigeClick();
    void btnCancelaClick();
    void btnApisulEnviaClick();
    void btnApisulBuscaClick();
    void btnApisulCancelaClick();
    void HTTPRIOBeforeExecute(const QString& metodo, const QByteArray& request);
    void memoRetornoPropertiesChange() {}

    // The actions, by layout letter and API id.
    void OperacaoEnvia(const QString& layout, double idApi);
    void OperacaoResolve(const QString& layout, double idApi);
    void OperacaoCancela(const QString& layout, double idApi);
    bool ReverterLiberacaoViagem(const QString& recurso, double idApi);

    // Shared services of the REST operations.
    bool Autenticacao(double AIdAPI, const QString& ARecurso);
    bool ValidaParametrizacao(const QString& AIntegracao, double AIdAPI);
    static void verificarStatusHTTP(int status);
    double Sequence(const QString& ANome_Sequence);
    void exibirLog(const QString& texto, const QColor& cor);
    void gravarLogIntegracao(const QString& recurso, int operacao, const QString& identificador, const QString& retorno,
                             const QString& envio, const QString& chave, int status, double idApi);
    static QString getCamposJsonString(const QString& json, const QString& nome);

    // PathFind.
    bool ConfirmarCarregamento(double AIdAPI, const QString& ARecurso);
    bool LiberarViagem(double AIdAPI, const QString& ARecurso);
    bool ConsultarLiberacaoViagem(double AIdAPI, const QString& ARecurso);

    // Trafegus.
    bool BuscarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool BuscarMotorista(double AIdAPI, const QString& ARecurso);
    bool BuscarAjudante(double AIdAPI, const QString& ARecurso);
    bool BuscarTransportador(double AIdAPI, const QString& ARecurso);
    bool EnviarVeiculoTrafegus(double AIdAPI, const QString& ARecurso);
    bool EnviarMotorista(double AIdAPI, const QString& ARecurso);
    bool EnviarAjudante(double AIdAPI, const QString& ARecurso);
    bool EnviarTransportador(double AIdAPI, const QString& ARecurso);
    bool InserirViagem(double AIdAPI, const QString& ARecurso);
    bool AtualizarViagem(double AIdAPI, const QString& ARecurso);
    bool CancelarViagem(double AIdAPI, const QString& ARecurso);
    bool AtualizarMotorista(double AIdAPI, const QString& ARecurso);
    bool AtualizarAjudante(double AIdAPI, const QString& ARecurso);
    bool AtualizarVeiculo(double AIdAPI, const QString& ARecurso);
    // The trip document of the load as InserirViagem sends it (its queries reopened).
    QString documentoViagemTrafegus();

    // Ravex: the invoiced load as a tree (trip, one delivery per order, one note per authorised NF-e,
    // one item per note item), each node sent once and its Ravex id kept on our row.
    void openQuerys(const QString& processo);
    void reabreItensNota(double idNotaFiscal);
    void OperacaoEnviaRavex(double idApi);
    bool localizarViagemFaturadaIdentificador(double AIdAPI, const QString& ARecurso);
    bool enviarViagemFaturada(double AIdAPI, const QString& ARecurso);
    bool localizarEntrega(double AIdAPI, const QString& ARecurso);
    bool enviarEntrega(double AIdAPI, const QString& ARecurso);
    bool enviarNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool enviarItensNotasFiscais(double AIdAPI, const QString& ARecurso);
    bool cancelarViagemFaturada(double AIdAPI, const QString& ARecurso);
    // The bodies as the operations send them, from the current rows of the trip queries.
    QString corpoViagemFaturada() const;
    QString corpoEntrega() const;
    QString corpoNotaFiscal() const;
    QString corpoItemNotaFiscal() const;

    // The layout letter of the company read by FormShow ("" before).
    QString layoutIntegracao() const;
    // The progress log's whole text, as the consoles read it.
    QString textoRetorno() const;

    // Progress colours.
    static QColor corPreta();
    static QColor corVermelha();
    static QColor corVerde();
    static QColor corAzul();
    static QColor corDestaque();

    // Frame steps shared by the operations. The resource row of (idApi, recurso), reopened; false when it
    // has no credentials or is missing, after the frame's failure fields and red line (vRecurso = nome).
    // registraFalta false: a missing resource raises its message instead of logging it.
    bool abreRecurso(double idApi, const QString& recurso, const QString& nome, bool registraFalta = true);
    // Resets the client for a request (basic credentials of Trafegus kept), adds the Trafegus header when
    // asked, sends synchronously with the JSON body and reads the answer. A status outside 200-299 is an
    // answer like any other; a send that got no answer raises with status 0 in vStatusCode.
    RespostaRest enviaRest(net::Method metodo, const QString& endereco, const QString& corpo, bool trafegus);
    // The resource address with a value appended or put in place of a placeholder, percent-encoded.
    QString recursoCom(const QString& valor) const;
    QString recursoSubstituindo(const QString& marcador, const QString& valor) const;
    QString romaneioTexto() const;
    void atualizaStatusRomaneio(int status);
    // One integration log row; movePonteiro: the resource's pointer is set to now.
    void registraLog(const QString& recurso, int operacao, const QString& identificador, const QString& retorno,
                     const QString& envio, const QString& chave, int status, double idApi, bool movePonteiro);
    // The row of a failure without an exchange: 999, vRecurso, empty request, vIdentificador, red line.
    void falhaLocal(const QString& recurso, const QString& identificador, const QString& linha);

  private:
    struct PassoRavex;
    bool passoRavex(const PassoRavex& passo, double idApi, net::Method metodo, const std::function<QString()>& endereco,
                    const QString& corpo, const std::function<void(const QString&)>& grava, const QString& chave);
    db::Query* novaQuery(const char* nome, const QString& sql);
    void criarQuerysRavex();
    void criarComponentes();
    void criarQuerys();
    void executaAcao(const QString& acao, const std::function<void()>& operacao, bool traduzStatus);
    QString layout_;
    QString basicUsuario_, basicSenha_;
    bool basica_ = false;
};

// Registers the window under its form name "F_IntegracaoMonitoramentoViagens"; opened without a load it
// asks for a load number of the current company.
void RegistraIntegracaoMonitoramentoViagens();
