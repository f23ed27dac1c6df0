/*
 * Runs the window that sends a load's trip to a monitoring service, resolves its pending state or
 * cancels it. FormShow reads the company's layout letter, which selects the service and its API
 * id, and then loads the load's data; the company and the load number must be set before that. The
 * three visible buttons go through executaAcao into an Operacao method, which checks the setup,
 * authenticates and runs the steps of that layout. Steps report through shared fields such as
 * vErro, vStatusCode and vJsonEnvio, and executaAcao turns an exception into a log row from them.
 * The same path serves the window opened by name and the hidden send of enviarMonitoramento.
 */
#include "logistics/integrations/integracao_monitoramento_viagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/net/soap.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"

namespace {

const char* const kCaption = "Integração Monioramento de Viagem";

}  // namespace

QColor TF_IntegracaoMonitoramentoViagens::corPreta() { return QColor(Qt::black); }
QColor TF_IntegracaoMonitoramentoViagens::corVermelha() { return QColor(255, 0, 0); }
QColor TF_IntegracaoMonitoramentoViagens::corVerde() { return QColor(0, 128, 0); }
QColor TF_IntegracaoMonitoramentoViagens::corAzul() { return QColor(0, 0, 255); }
// Taken from the application's palette at the moment of the call, so unlike the fixed colours
// above it follows the current theme.
QColor TF_IntegracaoMonitoramentoViagens::corDestaque() {
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

// criarQuerys has to come before criarComponentes, whose labels bind to DS_Romaneio. The clock is
// a replaceable function that by default asks the database server for the time, so the trip
// forecasts do not depend on the workstation's clock.
TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner)
    : ui::Form(owner, "F_IntegracaoMonitoramentoViagens"),
      relogio([] { return db::serverNow(); }),
      restClient(std::make_unique<net::HttpClient>()),
      HTTPRIO(std::make_shared<net::SoapTransport>()) {
    setCaption(kCaption);
    criarQuerys();
    criarComponentes();
    restClient->setFollowRedirects(true);
    HTTPRIO->onBeforeExecute = [this](const QString& metodo, const QByteArray& request) {
        HTTPRIOBeforeExecute(metodo, request);
    };
    // The load is read on show, not in the constructor, which leaves the creator time to set
    // vCodigoEmpresa and vSequencialRomaneio in between.
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

// The form owns DS_Romaneio and frees it by hand. This body runs before the base class destroys
// the child widgets, so the labels bound to it still exist at this point.
TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() { delete DS_Romaneio; }

// Stacks the header, the log and the buttons in one column; the log panel takes the spare height
// through its stretch of 1. The widgets are created with a parent, which in Qt owns and deletes
// them.
void TF_IntegracaoMonitoramentoViagens::criarComponentes() {
    auto* coluna = new QVBoxLayout(this);
    PanelCabecalho = new ui::Panel(this, "PanelCabecalho");
    auto* cabecalho = new QHBoxLayout(PanelCabecalho);
    lblRomaneio = ui::labelled(cabecalho, "Romaneio:", new ui::DBText(PanelCabecalho, "lblRomaneio"));
    lblTransportador = ui::labelled(cabecalho, "Transportador:", new ui::DBText(PanelCabecalho, "lblTransportador"));
    lblNomeTransportador = new ui::DBText(PanelCabecalho, "lblNomeTransportador");
    cabecalho->addWidget(lblNomeTransportador, 1);
    lblPlaca = ui::labelled(cabecalho, "Placa:", new ui::DBText(PanelCabecalho, "lblPlaca"));
    // These are the default columns. CarregaDadosRomaneio binds the two carrier labels again when
    // the layout is "P", once the layout is known.
    lblRomaneio->bind(DS_Romaneio, "SEQUENCIAL_ROMANEIO");
    lblTransportador->bind(DS_Romaneio, "ID_ENTIDADE_MOTORISTA");
    lblNomeTransportador->bind(DS_Romaneio, "NOME");
    lblPlaca->bind(DS_Romaneio, "PLACA_VEICULO");
    coluna->addWidget(PanelCabecalho);

    GroupBoxProgresso = new ui::GroupBox(this, "GroupBoxProgresso", " Progresso ");
    auto* progresso = new QVBoxLayout(GroupBoxProgresso);
    memoRetorno = new ui::LogView(GroupBoxProgresso, "memoRetorno");
    progresso->addWidget(memoRetorno);
    mmRequest = new ui::Memo(GroupBoxProgresso, "mmRequest");
    mmRequest->setVisible(false);
    progresso->addWidget(mmRequest);
    coluna->addWidget(GroupBoxProgresso, 1);

    PanelOperacoes = new ui::Panel(this, "PanelOperacoes", "Operações");
    auto* operacoes = new QHBoxLayout(PanelOperacoes);
    // The button pointer comes in by reference so that the member itself is filled. The handler is
    // captured by copy, because the parameter is gone when this lambda returns while onClick stays
    // with the button.
    auto botao = [&](ui::SpeedButton*& b, const char* nome, const char* legenda, bool visivel,
                     std::function<void()> handler) {
        b = new ui::SpeedButton(PanelOperacoes, nome, legenda);
        b->setVisible(visivel);
        if (handler) b->onClick = [handler](QObject*) { handler(); };
        operacoes->addWidget(b);
    };
    botao(btn_Envia, "btn_Envia", "Envia", true, [this] { btn_EnviaClick(); });
    botao(btnCorrige, "btnCorrige", "Resolve", true, [this] { btnCorrigeClick(); });
    botao(btnCancela, "btnCancela", "Cancela", true, [this] { btnCancelaClick(); });
    // Hidden: the routing window that supplies their orders and vehicle is not in the system.
    botao(btnEnviaCarga, "btnEnviaCarga", "Envia Carga", false, [this] { btnEnviaCargaClick(); });
    botao(btnEnviaPedidos, "btnEnviaPedidos", "Envia Pedidos", false, [this] { btnEnviaPedidosClick(); });
    botao(btnProcessaRetorno, "btnProcessaRetorno", "Processa Retorno", false, [this] { btnProcessaRetornoClick(); });
    botao(btnCancelaRota, "btnCancelaRota", "Cancelar Rotas", false, [this] { btnCancelaRotaClick(); });
    botao(btnApisulEnvia, "btnApisulEnvia", "Envia Apisul", false, [this] { btnApisulEnviaClick(); });
    botao(btnApisulBusca, "btnApisulBusca", "Busca Apisul", false, [this] { btnApisulBuscaClick(); });
    botao(btnApisulCancela, "btnApisulCancela", "Cancela Apisul", false, [this] { btnApisulCancelaClick(); });
    operacoes->addStretch(1);
    coluna->addWidget(PanelOperacoes);
}

QString TF_IntegracaoMonitoramentoViagens::layoutIntegracao() const { return layout_; }

QString TF_IntegracaoMonitoramentoViagens::textoRetorno() const { return memoRetorno->toPlainText(); }

// The 'f' format with no decimals matters because the number is a double: 1234567 is written
// "1234567", where the default format of QString::number would give "1.23457e+06".
QString TF_IntegracaoMonitoramentoViagens::romaneioTexto() const { return QString::number(vSequencialRomaneio, 'f', 0); }

// Changes the table alone. Queries that are already open keep the status they read until they are
// reopened.
void TF_IntegracaoMonitoramentoViagens::atualizaStatusRomaneio(int status) {
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :STATUS WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        {{"STATUS", QString::number(status)}, {"ROMANEIO", vSequencialRomaneio}});
}

// --- FormShow and the load ---

void TF_IntegracaoMonitoramentoViagens::FormShow() {
    // Reopened on each show, so a change in the company's parameters is picked up. layout_ must be
    // set before CarregaDadosRomaneio, which branches on it.
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
    Q_Parametros->open();
    layout_ = Q_Parametros->fieldByName("LAYOUT_INTEGRACAO").asString();
    struct Servico {
        const char* letra;
        const char* coluna;
        const char* nome;
    };
    // Ties a layout letter to the column with its API id and to the name shown in the caption.
    // With "T", vIdApi comes from ID_API_CARGA_TRAFEGUS and the caption ends in " - Trafegus". A
    // new service needs a row here and a branch in the Operacao methods.
    static const Servico servicos[] = {{"P", "ID_API_CARGA_PATHFIND", "PathFind"},
                                       {"T", "ID_API_CARGA_TRAFEGUS", "Trafegus"},
                                       {"X", "ID_API_RAVEX", "Ravex"},
                                       {"A", "ID_API_APISUL", "ApisulLog"}};
    // A letter outside the table leaves the id at 0, rather than the id of an earlier show.
    vIdApi = 0;
    for (const Servico& s : servicos)
        if (layout_ == QLatin1String(s.letra)) {
            vIdApi = int(Q_Parametros->fieldByName(s.coluna).asInteger());
            setCaption(QString(kCaption) + " - " + s.nome);
            break;
        }
    CarregaDadosRomaneio();
}

// Reloads the load's header and, for "T", the queries the send relies on: OperacaoEnvia reads
// Q_BuscaAjudanteRomaneio without opening it.
void TF_IntegracaoMonitoramentoViagens::CarregaDadosRomaneio() {
    auto reabre = [this](db::Query* q) {
        q->close();
        q->paramByName("CODIGO_EMPRESA").setValue(vCodigoEmpresa);
        q->paramByName("SEQUENCIAL_ROMANEIO").setValue(vSequencialRomaneio);
        q->open();
    };
    reabre(Q_Romaneio);
    if (layout_ == "P") {
        lblTransportador->bind(DS_Romaneio, "CODIGO_MOTORISTA");
        lblNomeTransportador->bind(DS_Romaneio, "NOME");
    }
    if (layout_ == "T") {
        reabre(Q_BuscaAjudanteRomaneio);
        reabre(Q_InserirViagemTrafegus);
    }
}

// --- Handlers ---

// Runs one action: clears the hand-off fields, runs it, and turns whatever it raised into the failure's
// log row. "Envia" names its failure by the status of the last answer and logs it in red, under the
// resource the failed step named; the other actions log the message in black under the resource row
// open at that moment.
void TF_IntegracaoMonitoramentoViagens::executaAcao(const QString& acao, const std::function<void()>& operacao,
                                                    bool traduzStatus) {
    // The fields are cleared so that a failure cannot be logged with the resource, document or
    // identifier of an earlier action.
    actionButton = acao;
    vRecurso.clear();
    vJsonEnvio.clear();
    vJsonRetorno.clear();
    vIdentificador.clear();
    try {
        // A normal return writes no log row here, whatever the steps answered: the steps log their
        // own outcomes, and the code after the try is for exceptions alone.
        operacao();
        return;
    } catch (const ui::Abort&) {
        vJsonRetorno = traduzStatus ? QString() : QStringLiteral("Operation aborted");
    } catch (const std::exception& e) {
        vJsonRetorno = QString::fromUtf8(e.what());
    }
    // A known status replaces the exception's text: 401 becomes the credentials message, while a
    // 500 keeps the text as raised. An aborted step without such a status ends up with an empty
    // message, since it has already shown its own reason.
    if (traduzStatus) {
        if ((vStatusCode == 404 && acao == QLatin1String("Envia")) || vStatusCode == 400)
            vJsonRetorno = "Falha de Comunicação, verifique a URL no Cadastro de API";
        else if (vStatusCode == 403)
            vJsonRetorno = "Falha de Comunicação, verifique as regras de Acesso a Internet";
        else if (vStatusCode == 401)
            vJsonRetorno = "Acesso não Autorizado, verifique as Credenciais no Cadastro de API";
        else if (vJsonRetorno.compare("Operation aborted", Qt::CaseInsensitive) == 0)
            vJsonRetorno.clear();
        exibirLog(vJsonRetorno, corVermelha());
    } else {
        exibirLog(vJsonRetorno, corPreta());
    }
    // When the resource query is closed there is no row to take the name from, so the other
    // actions also fall back to vRecurso.
    const QString recurso = acao == QLatin1String("Envia") || !Q_ParametrosIntegracao->active()
                                ? vRecurso
                                : Q_ParametrosIntegracao->fieldByName("NOME_RECURSO").asString();
    gravarLogIntegracao(recurso, 0, vIdentificador, vJsonRetorno, vJsonEnvio, romaneioTexto(), vStatusCode, vIdApi);
}

void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick() {
    executaAcao("Envia", [this] { OperacaoEnvia(layout_, vIdApi); }, true);
}

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick() {
    executaAcao("Resolve", [this] { OperacaoResolve(layout_, vIdApi); }, false);
}

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick() {
    // Asked before executaAcao, so a refusal leaves the hand-off fields as they were and logs
    // nothing.
    if (ui::ask("Atenção! Confirma o cancelamento?!", ui::Buttons::YesNo) != ui::mrYes) return;
    executaAcao("Cancela", [this] { OperacaoCancela(layout_, vIdApi); }, false);
}

// --- The actions ---

void TF_IntegracaoMonitoramentoViagens::OperacaoEnvia(const QString& layout, double idApi) {
    // Both flags are cleared first: a refusal left over from an earlier send in the same window
    // would otherwise stop this one before it authenticates.
    vViagemFaturada = false;
    vErro = false;
    // Layout "A" skips the parameter check and authenticates under the resource "SMP"; the others
    // use "Authenticate".
    if (layout != "A" && !ValidaParametrizacao(layout, idApi)) return;
    if (!vErro && !Autenticacao(idApi, layout == "A" ? "SMP" : "Authenticate")) return;
    if (vErro) return;
    if (layout == "P") {
        exibirLog("Integração Monitoramento de Viagens..", corPreta());
        if (ConfirmarCarregamento(idApi, "confirmarCarregamento") && !vErro)
            LiberarViagem(idApi, "consultarliberacaoViagem");
    } else if (layout == "T") {
        // Each step runs while the chain holds: no step set vErro and the one before answered true.
        const auto passo = [this](bool ok) { return ok && !vErro; };
        // The step runs while the argument is evaluated, and vErro is read after it, so an error
        // set by that very step counts. If InserirViagem is refused it answers true with vErro
        // set; passo gives false and AtualizarViagem is not called.
        if (!passo(BuscarVeiculoTrafegus(idApi, "BuscarVeiculo"))) return;
        if (!passo(BuscarMotorista(idApi, "BuscarMotorista"))) return;
        // The helper is looked up just for loads whose POSSUI_ENTREGADOR is 1. For the rest the &&
        // stops at the first test and the chain goes on to the carrier.
        if (Q_BuscaAjudanteRomaneio->fieldByName("POSSUI_ENTREGADOR").asInteger() == 1 &&
            !passo(BuscarAjudante(idApi, "BuscarAjudante")))
            return;
        if (!passo(BuscarTransportador(idApi, "BuscarTransportador"))) return;
        if (!passo(InserirViagem(idApi, "InserirViagem"))) return;
        // The last step, so its answer decides nothing further.
        AtualizarViagem(idApi, "AtualizarViagem");
    } else if (layout == "X") {
        OperacaoEnviaRavex(idApi);
    } else if (layout == "A") {
        btnApisulEnviaClick();
    }
}

void TF_IntegracaoMonitoramentoViagens::OperacaoResolve(const QString& layout, double idApi) {
    if (layout != "A" && !ValidaParametrizacao(layout, idApi)) return;
    if (!Autenticacao(idApi, layout == "A" ? "SMP" : "Authenticate")) return;
    // The status as the checks read it, before any step moved it.
    const QString status =
        layout == "A" ? QString() : Q_ValidaStatusRomaneio->fieldByName("STATUS_MONITORAMENTO").asString();
    // The status is a copy taken once, so one click advances one stage: a load at "1" goes through
    // LiberarViagem, and even if that moves it to "2" the query step waits for the next click.
    // With any other status nothing is called.
    if (layout == "P") {
        if (status == "1" && !LiberarViagem(idApi, "liberarViagem")) return;
        if (status == "2" && !ConsultarLiberacaoViagem(idApi, "consultaliberacaoViagem")) return;
    } else if (layout == "T") {
        if (status == "1") AtualizarViagem(idApi, "AtualizarViagem");
    } else if (layout == "A") {
        btnApisulBuscaClick();
    }
}

void TF_IntegracaoMonitoramentoViagens::OperacaoCancela(const QString& layout, double idApi) {
    if (layout != "A" && !ValidaParametrizacao(layout, idApi)) return;
    if (!vErro && !Autenticacao(idApi, layout == "A" ? "SMP" : "Authenticate")) return;
    if (layout == "P") {
        ReverterLiberacaoViagem("reverterliberacaoViagem", idApi);
    } else if (layout == "T") {
        const QString status = Q_ValidaStatusRomaneio->fieldByName("STATUS_MONITORAMENTO").asString();
        // A trip is cancelled from status "1" or "2"; with another value the action ends without
        // calling the service.
        if (status == "1" || status == "2") CancelarViagem(idApi, "cancelarViagem");
    } else if (layout == "X") {
        cancelarViagemFaturada(idApi, "cancelarViagemFaturada");
    } else if (layout == "A") {
        btnApisulCancelaClick();
    }
}

// PathFind: the release of the trip taken back; the load's status goes back to 0 when PathFind answers
// "REVERTED". Nothing is raised after the send: a failure answers false with its fields set.
bool TF_IntegracaoMonitoramentoViagens::ReverterLiberacaoViagem(const QString& recurso, double idApi) {
    exibirLog("Cancelando Liberação de Viagem", corPreta());
    // Opened for this resource and API, and left open afterwards: if the checks below abort,
    // executaAcao takes the resource name for the log from this row.
    Q_ParametrosIntegracao->close();
    Q_ParametrosIntegracao->paramByName("NOME_RECURSO").setValue(recurso);
    Q_ParametrosIntegracao->paramByName("ID_INTEGRACAO_API").setValue(idApi);
    Q_ParametrosIntegracao->open();
    auto vazio = [this](const char* campo) {
        const db::Field& f = Q_ParametrosIntegracao->fieldByName(campo);
        return f.isNull() || f.asString().isEmpty();
    };
    // The emptiness test comes first so that no field is judged without a row. Null and empty
    // credentials count alike.
    if (Q_ParametrosIntegracao->isEmpty() || vazio("USUARIO") || vazio("SENHA")) {
        // 999 marks a failure found before any HTTP answer. The fields are filled before the abort
        // because executaAcao logs them.
        vStatusCode = 999;
        vJsonEnvio.clear();
        vIdentificador = "Autenticação Pendente";
        exibirLog("Atenção, recurso login não parametrizado no Console de Integração", corVermelha());
        ui::silentAbort();
    }
    // The comparison is with capitals: "reverterliberacaoViagem" matches a row holding
    // "REVERTERLIBERACAOVIAGEM", and a name stored in mixed case is treated as not configured.
    if (Q_ParametrosIntegracao->fieldByName("NOME_RECURSO").asString() != recurso.toUpper()) {
        vStatusCode = 999;
        vJsonEnvio.clear();
        vIdentificador = "Recurso Pendente";
        exibirLog("Atenção, recurso " + recurso + " não parametrizado na API " + QString::number(idApi) +
                      ", verifique no console de Integração.",
                  corVermelha());
        ui::silentAbort();
    }
    const QString url =
        recursoSubstituindo(":idRoute", Q_Romaneio->fieldByName("ROTA_MONITORAMENTO_ID").asString());
    RespostaRest r;
    try {
        r = enviaRest(net::Method::Post, url, "{}", false);
        // A reply that is not an object, or has no status, takes the same path as a failed send.
        // The exception's text is not used, as the catch block shows the reply itself.
        if (!r.objeto() || !r.json.contains("status")) throw std::runtime_error("status");
        const QString status = net::jsonValueText(r.json["status"]);
        // The load's status changes on this answer alone. Another status shows the reply in red,
        // leaves the table as it was and still answers true.
        if (status == "REVERTED") {
            vStatusCode = r.status;
            atualizaStatusRomaneio(0);
            exibirLog("Liberação de Viagem Cancelada", corVerde());
            gravarLogIntegracao(recurso, 0, "Processo de Cancelamento da Liberação de Viagem Concluído", r.texto, url,
                                romaneioTexto(), r.status, idApi);
        } else {
            exibirLog("statuscode: " + QString::number(r.status) + " error: " + r.texto, corVermelha());
        }
        return true;
    } catch (const std::exception&) {
        vStatusCode = r.status;
        // The body sent is just "{}", so the address stands in for the document in the log fields.
        vJsonEnvio = "Apenas url: " + url;
        vIdentificador = "Processo de Cancelamento da Liberação de Viagem Pendente";
        exibirLog("Atenção! Falha no Cancelamento da Liberação da Viagem - " + r.texto, corVermelha());
        return false;
    }
}

// --- Driven hidden, opened by name ---

ResultadoMonitoramentoViagem enviarMonitoramento(int empresa, int romaneio) {
    // The window is never shown, so FormShow is called by hand, after the company and the load are
    // set and before the send, which needs the layout it reads. Exceptions inside the send end in
    // executaAcao, so the caller learns of them from a false flag and the log text; one raised by
    // FormShow reaches the caller.
    TF_IntegracaoMonitoramentoViagens janela;
    janela.vCodigoEmpresa = empresa;
    janela.vSequencialRomaneio = romaneio;
    janela.FormShow();
    janela.btn_EnviaClick();
    return {janela.vViagemFaturada, janela.textoRetorno()};
}

void RegistraIntegracaoMonitoramentoViagens() {
    ui::registerWindow("F_IntegracaoMonitoramentoViagens", []() -> ui::Form* {
        // The load asked for: a load of the current company.
        QString numero;
        // Dismissing the question gives a null form, meaning that no window is opened.
        if (!ui::inputQuery(kCaption, "Romaneio:", numero)) return nullptr;
        bool ok = false;
        const double romaneio = numero.trimmed().toDouble(&ok);
        const int empresa = EmpresaAtual().toInt();
        // Text that is not a number leaves ok false, and the && then skips the database query. A
        // load of another company counts as not found.
        const bool existe =
            ok && db::defaultDatabase()
                          ->connection()
                          .scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R AND "
                                  "CODIGO_EMPRESA = :E",
                                  {{"R", romaneio}, {"E", empresa}})
                          .toInt() > 0;
        if (!existe) {
            ui::showMessage("Romaneio " + numero.trimmed() + " não encontrado na empresa " + QString::number(empresa) + ".",
                            ui::MessageKind::Warning);
            return nullptr;
        }
        // Both keys are set before the form is handed back, because FormShow reads them when the
        // window is shown.
        auto* janela = new TF_IntegracaoMonitoramentoViagens(nullptr);
        janela->vCodigoEmpresa = empresa;
        janela->vSequencialRomaneio = romaneio;
        return janela;
    });
}
