// The order's farm-monitoring requests: the list of its farms' requests (with the requests of the same
// farms not yet tied to an order), a monitoring's history, a new request after the priority dialog, the
// refresh of an open or selected request, and the buttons' captions.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/monitoramento_api.h"
#include "cattle/orders/monitoramento_ordem.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/ordem_compra_detalhe_prioridade_monitoramento.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {
db::Connection& base() { return db::defaultDatabase()->connection(); }
// A column of the order as the window holds it (typed and not yet saved included); 0 when empty.
double colunaOrdem(db::Query& ordem, const char* coluna) {
    db::Field* f = ordem.findField(coluna);
    return f ? f->asFloat() : 0;
}
}  // namespace

void TF_OrdemCompraDetalhe::criaPaginaMonitoramento() {
    tabMonitoramento = PageControl2->addPage("tabMonitoramento", "Monitoramento");
    auto* col = new QVBoxLayout(tabMonitoramento);
    auto* barra = ui::addRow(col);
    btnIntegracaoNicePlanet = new ui::SpeedButton(tabMonitoramento, "btnIntegracaoNicePlanet", "Solicitar Monitoramento");
    btnSolicitacaoReceb = new ui::SpeedButton(tabMonitoramento, "btnSolicitacaoReceb", "Solicitar Monitoramento");
    bNovaSolicitacao = new ui::SpeedButton(tabMonitoramento, "bNovaSolicitacao", "Nova", "Inserir Solicitação de Monitoramento");
    btnAtualizaSolicitacao =
        new ui::SpeedButton(tabMonitoramento, "btnAtualizaSolicitacao", "Consultar", "Consultar Solicitação de Monitoramento");
    for (QWidget* w : std::initializer_list<QWidget*>{btnIntegracaoNicePlanet, btnSolicitacaoReceb, bNovaSolicitacao, btnAtualizaSolicitacao})
        barra->addWidget(w);
    barra->addStretch(1);
    Q_OrdemCompraMonitoramento = consultaDaJanela(
        this, "Q_OrdemCompraMonitoramento",
        "SELECT M.*, DECODE(NVL(M.STATUS_SOLICITACAO, '0'), '0', 'Em Aberto', '1', 'Em Análise', '2', 'Respondida', '3', "
        "'Dados Insuficientes') DESCRICAO_SOLICITACAO, DECODE(NVL(M.STATUS_MONITORAMENTO, '0'), '0', 'Em Aberto', '1', 'Liberado', "
        "'2', 'Alerta', '3', 'Bloqueado') DESCRICAO_MONITORAMENTO, P.DESCRICAO PROPRIEDADE_RURAL, E.NOME PECUARISTA, "
        "CASE WHEN M.ID_PROPRIEDADE_RURAL = :PRINCIPAL THEN 1 ELSE 0 END PROPRIEDADE_PRINCIPAL, CASE WHEN "
        "M.ID_PROPRIEDADE_RURAL = :RECEBIMENTO THEN 1 ELSE 0 END PROPRIEDADE_RECEBIMENTO "
        "FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO M "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = M.ID_PROPRIEDADE_RURAL LEFT JOIN KORVA_VEN.ENTIDADE E ON "
        "E.ID_ENTIDADE = P.ID_ENTIDADE WHERE M.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO OR (M.ID_ORDEM_COMPRA_GADO IS NULL AND "
        "M.ID_PROPRIEDADE_RURAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25)) ORDER BY M.ID_ORDEM_COMPRA_MONITORAMENTO DESC");
    Q_Monitoramento = consultaDaJanela(this, "Q_Monitoramento",
                                       "SELECT * FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_MONITORAMENTO = :ID_MONITORAMENTO "
                                       "ORDER BY ID_ORDEM_COMPRA_MONITORAMENTO DESC");
    auto historico = [this](db::Query& q) {
        Q_Monitoramento->close();
        Q_Monitoramento->paramByName("ID_MONITORAMENTO").setValue(q.isEmpty() ? QVariant() : q.fieldByName("ID_MONITORAMENTO").value());
        Q_Monitoramento->open();
    };
    Q_OrdemCompraMonitoramento->afterScroll = historico;
    // An opening puts the list on its first request without moving to it: that request's history is read too.
    Q_OrdemCompraMonitoramento->afterOpen = historico;
    gridMonitoramento = new ui::DBGrid(tabMonitoramento, "gridMonitoramento");
    gridMonitoramento->setDataSource(fontePagina(Q_OrdemCompraMonitoramento));
    gridMonitoramento->setReadOnly(true);
    col->addWidget(gridMonitoramento, 2);
    gridHistoricoMonitoramento = new ui::DBGrid(tabMonitoramento, "gridHistoricoMonitoramento");
    gridHistoricoMonitoramento->setDataSource(fontePagina(Q_Monitoramento));
    gridHistoricoMonitoramento->setReadOnly(true);
    col->addWidget(gridHistoricoMonitoramento, 1);
    // The requests as the buyer follows them, and a monitoring's history as the service answered it; the
    // keys, the status codes behind their texts and the working flags stay out.
    mostraColunasAoAbrir(*gridMonitoramento, *Q_OrdemCompraMonitoramento,
                         {{"DATA_SOLICITACAO", "Data Solicitação", 110}, {"PROPRIEDADE_RURAL", "Propriedade", 200},
                          {"PECUARISTA", "Pecuarista", 200}, {"ID_SOLICITACAO", "Solicitação", 100},
                          {"DESCRICAO_SOLICITACAO", "Situação Solicitação", 140}, {"ID_MONITORAMENTO", "Monitoramento", 100},
                          {"DESCRICAO_MONITORAMENTO", "Situação Monitoramento", 165}, {"DATA_CONCLUSAO", "Data Conclusão", 100},
                          {"USUARIO_SOLICITACAO", "Usuário", 90}, {"MENSAGEM", "Mensagem", 250}});
    mostraColunasAoAbrir(*gridHistoricoMonitoramento, *Q_Monitoramento,
                         {{"DATA_MONITORAMENTO", "Data Monitoramento", 130}, {"TIPO_MONITORAMENTO", "Tipo", 150},
                          {"STATUS", "Situação", 120}, {"BIOMA", "Bioma", 120}, {"PARECER", "Parecer", 250},
                          {"ANOTACOES", "Anotações", 250}, {"DATA_CONCLUSAO", "Data Conclusão", 100}});
    F_PrioridadeMonitoramento = new TF_OrdemCompraDetalhePrioridadeMonitoramento(this);
    for (ui::SpeedButton* b : {btnIntegracaoNicePlanet, btnSolicitacaoReceb, bNovaSolicitacao})
        b->onClick = [this](QObject* s) { btnIntegracaoNicePlanetClick(s); };
    btnAtualizaSolicitacao->onClick = [this](QObject*) { btnAtualizaSolicitacaoClick(); };
}

void TF_OrdemCompraDetalhe::abreMonitoramento() {
    if (!Q_OrdemCompraMonitoramento) return;
    const double principal = colunaOrdem(ordem(), "ID_PROPRIEDADE_RURAL");
    const double receb = colunaOrdem(ordem(), "ID_PROPRIEDADE_RURAL_RECEB");
    LimpaClausulaIn(25);
    InsereClausulaIn(25, principal);
    if (receb != 0) InsereClausulaIn(25, receb);
    Q_OrdemCompraMonitoramento->close();
    Q_OrdemCompraMonitoramento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_OrdemCompraMonitoramento->paramByName("PRINCIPAL").setAsFloat(principal);
    Q_OrdemCompraMonitoramento->paramByName("RECEBIMENTO").setAsFloat(receb);
    Q_OrdemCompraMonitoramento->open();
    AtualizaBotoesMonitoramento();
}

void TF_OrdemCompraDetalhe::AtualizaBotoesMonitoramento() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    if (!q.active()) return;
    auto legenda = [&q] {
        return q.isEmpty() || !q.fieldByName("ID_MONITORAMENTO").asString().isEmpty() ? QString("Solicitar Monitoramento")
                                                                                       : QString("Consultar Monitoramento");
    };
    if (q.isEmpty()) {
        btnIntegracaoNicePlanet->setCaption(legenda());
        btnSolicitacaoReceb->setCaption(legenda());
        return;
    }
    if (q.fieldByName("PROPRIEDADE_PRINCIPAL").asInteger() == 1) btnIntegracaoNicePlanet->setCaption(legenda());
    if (q.fieldByName("PROPRIEDADE_RECEBIMENTO").asInteger() == 1) btnSolicitacaoReceb->setCaption(legenda());
}

namespace {
// The order takes a monitoring number in the column of the farm it belongs to and is saved with it, in
// the order's own save; it stays in edit afterwards.
void numeroNaOrdem(TF_OrdemCompraDetalhe& j, const QString& numero, bool principal) {
    db::Query& o = j.ordem();
    if (numero.isEmpty() || !o.active() || o.isEmpty()) return;
    if (o.state() == db::DataSetState::Browse) o.edit();
    o.fieldByName(principal ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB").setAsString(numero);
    j.Grava();
    if (o.state() == db::DataSetState::Browse) o.edit();
}
}  // namespace

void TF_OrdemCompraDetalhe::btnIntegracaoNicePlanetClick(QObject* Sender) {
    // The order as typed: a text still in its field (a speed button takes no focus, so that field was
    // not left) goes into the row, and the farms asked about are the row's, saved or not.
    db::Query& o = ordem();
    ui::FieldLink::flushPending(&o);
    const double ordemId = idOrdem();
    const double principal = colunaOrdem(o, "ID_PROPRIEDADE_RURAL");
    const double receb = colunaOrdem(o, "ID_PROPRIEDADE_RURAL_RECEB");
    struct Fim {
        TF_OrdemCompraDetalhe* j;
        ~Fim() {
            try {
                j->abreMonitoramento();
            } catch (...) {
            }
        }
    } fim{this};
    abreMonitoramento();
    LimpaClausulaIn(26);
    if (Sender == bNovaSolicitacao) {
        InsereClausulaIn(26, principal);
        if (receb != 0) InsereClausulaIn(26, receb);
    } else {
        InsereClausulaIn(26, Sender == btnSolicitacaoReceb ? receb : principal);
    }
    double alvo = Sender == btnSolicitacaoReceb ? receb : principal;
    tNicePlanetAPI api(base());
    db::Query& q = *Q_OrdemCompraMonitoramento;
    const QString prioridadeOrdem = QString::number(int(colunaOrdem(o, "PRIORIDADE_SOLICITACAO")));
    // An open request of the target farm is refreshed; otherwise a new one is asked.
    if (Sender != bNovaSolicitacao && !q.isEmpty() &&
        q.fieldByName("STATUS_SOLICITACAO").asString().toInt() <= 1 && q.locate("ID_PROPRIEDADE_RURAL", alvo)) {
        const lotes::Atualizacao r = lotes::atualizaSolicitacao(
            base(), api, ordemId, q.fieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").asFloat(), alvo, prioridadeOrdem);
        if (!r.recusa.isEmpty()) {
            ui::showMessage(r.recusa, ui::MessageKind::Warning);
            return;
        }
        numeroNaOrdem(*this, r.monitoramento, alvo == principal);
        return;
    }
    F_PrioridadeMonitoramento->rdgPrioridade->setItemIndex(prioridadeOrdem.toInt());
    F_PrioridadeMonitoramento->showModal();
    if (!F_PrioridadeMonitoramento->vConfirmaSolicitacao) return;
    // The priority is the order's: saved with it.
    const int prioridade = F_PrioridadeMonitoramento->rdgPrioridade->itemIndex();
    if (o.state() == db::DataSetState::Browse) o.edit();
    o.fieldByName("PRIORIDADE_SOLICITACAO").setAsInteger(prioridade);
    alvo = F_PrioridadeMonitoramento->propriedadeEscolhida();
    const QString recusa = lotes::solicitaMonitoramento(base(), api, ordemId, alvo, QString::number(prioridade),
                                                        F_PrioridadeMonitoramento->edtObservacao->text());
    if (!recusa.isEmpty()) ui::showMessage(recusa, ui::MessageKind::Warning);
}

void TF_OrdemCompraDetalhe::btnAtualizaSolicitacaoClick() {
    db::Query& q = *Q_OrdemCompraMonitoramento;
    if (!q.active() || q.isEmpty()) return;
    const double linha = q.fieldByName("ID_ORDEM_COMPRA_MONITORAMENTO").asFloat();
    const QString solicitacao = q.fieldByName("ID_SOLICITACAO").asString();
    const bool principal = q.fieldByName("PROPRIEDADE_PRINCIPAL").asInteger() == 1;
    struct Fim {
        TF_OrdemCompraDetalhe* j;
        double linha;
        ~Fim() {
            try {
                j->abreMonitoramento();
                j->Q_OrdemCompraMonitoramento->locate("ID_ORDEM_COMPRA_MONITORAMENTO", linha);
            } catch (...) {
            }
        }
    } fim{this, linha};
    if (solicitacao.isEmpty()) return;
    tNicePlanetAPI api(base());
    // The service is asked by the CAR of the order's own farm.
    const lotes::Atualizacao r =
        lotes::atualizaSolicitacao(base(), api, idOrdem(), linha, colunaOrdem(ordem(), "ID_PROPRIEDADE_RURAL"),
                                   QString::number(int(colunaOrdem(ordem(), "PRIORIDADE_SOLICITACAO"))));
    if (!r.recusa.isEmpty()) {
        ui::showMessage(r.recusa, ui::MessageKind::Warning);
        return;
    }
    // The request's latest monitoring, answered now or before, is the order's number.
    const QString numero = base()
                               .scalar("SELECT MAX(ID_MONITORAMENTO) FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO "
                                       "WHERE ID_ORDEM_COMPRA_GADO = :O AND ID_SOLICITACAO = :S",
                                       {{"O", idOrdem()}, {"S", solicitacao}})
                               .toString();
    numeroNaOrdem(*this, numero, principal);
}
