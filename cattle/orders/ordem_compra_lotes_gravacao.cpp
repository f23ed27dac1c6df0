// The lot page's own writes and display rules: the lot row (settlement remarks, EU flag, situation) stored
// with the lot value and the day's purchase balance following it, the price pages by weight type with their
// columns, the look-ups of a price cell, refused price rows in red, "&Grava" storing the pending rows, and
// the bonus programme's controls and the Funrural labels as the company's parameters ask.
#include <QPainter>

#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/query_rows.h"

namespace {

db::Connection& base() { return db::defaultDatabase()->connection(); }

bool editando(const db::Query* q) {
    return q && q->active() && (q->state() == db::DataSetState::Edit || q->state() == db::DataSetState::Insert);
}

// Posts a pending row and writes the cached rows of `q`.
void gravaPendente(db::Query* q) {
    if (!q || !q->active()) return;
    if (editando(q)) q->post();
    if (q->cachedUpdates && q->updatesPending()) {
        q->applyUpdates();
        q->commitUpdates();
    }
}

// Columns of the price grid that only the carcass lines show, and the one only the live lines show.
const char* const kSoCarcaca[] = {"CLASSIFICACAO", "DESCONTO_CLASSIFICACAO", "UNIDADE_DESCONTO", "DESCRICAO", "DESC_IDADE",
                                  "RASTREADO", "VALOR_BONUS", "UNIDADE_BONUS"};
const char* const kSoVivo[] = {"DESCONTO_PESO"};

}  // namespace

void TF_OrdemCompraDetalhe::criaGravacaoLotes() {
    db::UpdateSql* upd = atualizacaoPagina();
    upd->modifySQL.setText(
        "UPDATE KORVA_PEC.LOTE_ABATE SET OBSERVACOES_ACERTO = :OBSERVACOES_ACERTO, HABILITADO_UE = :HABILITADO_UE, "
        "SITUACAO = :SITUACAO_LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    Q_LoteAbate->cachedUpdates = true;
    Q_LoteAbate->updateObject = upd;
    Q_LoteAbate->beforeInsert = [](db::Query&) { ui::silentAbort(); };  // lots come from the schedule
    Q_LoteAbate->afterPost = [this](db::Query& q) { Q_LoteAbateAfterPost(q); };
    // The lot list edits only its EU flag and settlement remarks; a click on the flag posts the lot.
    cxGrid2DBTableView1->setReadOnly(false);
    cxGrid2DBTableView1->onCellClick = [this](ui::DBGrid& g, int coluna) {
        id_lote_abate = idLoteAtual();
        if (coluna == g.columnOfField("HABILITADO_UE") && !g.column(coluna).readOnly)
            cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged();
    };
    // A price row the approval refused is drawn in red; the selected row white on navy.
    cxGrid1DBBandedTableView1->onDrawColumnCell = [this](ui::DBGrid&, QPainter* p, const QRect& r, int linha, int,
                                                        bool selecionada, bool&) {
        if (selecionada) {
            p->fillRect(r, QColor(0x0A, 0x24, 0x6A));
            p->setPen(Qt::white);
            return;
        }
        db::Query& q = *Q_LoteAbatePreco;
        if (!q.active() || linha < 0) return;
        const db::Field* f = q.findField("SITUACAO_APROVACAO");
        if (!f) return;
        p->setPen(ui::QueryRows::value(q, linha, f->index()).toString() == "R" ? Qt::red : Qt::black);
    };
    // The look-up of a class, typification or quality cell: its button, a double click or F3 on it.
    auto escolheDaColuna = [this](int c) {
        ui::DBGrid* g = cxGrid1DBBandedTableView1;
        if (c < 0 || c >= g->columnCount()) return;
        const QString campo = g->column(c).fieldName;
        if (campo == "CLASSIFICACAO")
            escolheClassificacao();
        else if (campo == "TIPIFICACAO")
            escolheTipificacao();
        else if (campo == "DESCRICAO")
            escolheQualidade();
    };
    auto botaoDaColuna = [this, escolheDaColuna] {
        escolheDaColuna(cxGrid1DBBandedTableView1->selectedIndex());
    };
    cxGrid1DBBandedTableView1->onColumnButtonClick = [escolheDaColuna](ui::DBGrid&, int c) {
        escolheDaColuna(c);
    };
    cxGrid1DBBandedTableView1->onDblClick = [botaoDaColuna](QObject*) { botaoDaColuna(); };
    cxGrid1DBBandedTableView1->onKeyDown = [botaoDaColuna](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) botaoDaColuna();
    };
    // Leaving a weight, head, discount or unit cell works the row's total and Funrural out again, also when
    // the value typed is the one the row had.
    cxGrid1DBBandedTableView1->onColExit = [this](ui::DBGrid& g, int c) {
        if (c < 0 || c >= g.columnCount()) return;
        const QString campo = g.column(c).fieldName;
        if (campo == "PESO" || campo == "QUANTIDADE_ACERTO" || campo == "DESCONTO EFETUADO" ||
            campo == "VALOR_UNITARIO")
            totalDaLinha();
    };
}

void TF_OrdemCompraDetalhe::colunasLotes() {
    ui::DBGrid* g = cxGrid2DBTableView1;
    if (!Q_LoteAbate->active()) return;
    for (int i = 0; i < g->columnCount(); ++i) {
        const QString campo = g->column(i).fieldName;
        g->setColumnReadOnly(i, campo != "HABILITADO_UE" && campo != "OBSERVACOES_ACERTO");
    }
    const int ue = g->columnOfField("HABILITADO_UE");
    if (ue >= 0) {
        if (!g->column(ue).checkBox) {
            g->column(ue).checkBox = true;
            g->column(ue).checkedValue = "1";
            g->column(ue).uncheckedValue = "0";
        }
    }
    colunaUeDoLote();
    mostraProgramaBonus();
}

void TF_OrdemCompraDetalhe::colunaUeDoLote() {
    ui::DBGrid* g = cxGrid2DBTableView1;
    const int ue = g->columnOfField("HABILITADO_UE");
    if (ue < 0 || !Q_LoteAbate->active()) return;
    // A lot of a property not qualified for the European Union cannot be flagged: decided for each lot (the
    // one whose box is clicked, which need not be the one in focus yet), never once for the list.
    g->column(ue).rowEditable = [this](int linha) {
        const db::Field* f = Q_LoteAbate->findField("PROPRIEDADE_HABILITADO_UE");
        return f && linha >= 0 && ui::QueryRows::value(*Q_LoteAbate, linha, f->index()).toInt() != 0;
    };
    g->setColumnReadOnly(ue, false);
}

void TF_OrdemCompraDetalhe::cxGrid2DBTableView1HABILITADO_UEPropertiesEditValueChanged() {
    if (editando(Q_LoteAbate)) Q_LoteAbate->post();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateAfterPost(db::Query& q) {
    const double lote = q.fieldByName("ID_LOTE_ABATE").asFloat();
    const QString situacao = ordem().fieldByName("Situação").asString();
    const bool reprocessa = Q_Parametros->active() && !Q_Parametros->isEmpty() &&
                            Q_Parametros->findField("ATIVA_ALCADA_COMPRA") &&
                            Q_Parametros->fieldByName("ATIVA_ALCADA_COMPRA").asInteger() == 1 && situacao != "PE" &&
                            situacao != "CA";
    // The lot and the day's purchase balance that depends on it are written together.
    lotes::emTransacao(base(), [&] {
        q.applyUpdates();
        if (reprocessa)
            base().execute("BEGIN KORVA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC(:E, :O); END;",
                           {{"E", ordem().fieldByName("Empresa").value()}, {"O", idOrdem()}});
    });
    q.commitUpdates();
    if (lote == idLoteAtual()) calculaValorLote();
}

void TF_OrdemCompraDetalhe::PageControlPrecosLoteChange() {
    if (!Q_LoteAbate->active()) return;
    if (editando(Q_LoteAbatePreco)) Q_LoteAbatePreco->post();
    abrePrecosLote();
}

void TF_OrdemCompraDetalhe::colunasPrecosLote() {
    ui::DBGrid* g = cxGrid1DBBandedTableView1;
    if (!Q_LoteAbatePreco->active()) return;
    const bool vivo = PageControlPrecosLote->activePage() == TabSheetPesoVivo;
    for (const char* c : kSoCarcaca)
        if (const int i = g->columnOfField(c); i >= 0) g->setColumnVisible(i, !vivo);
    for (const char* c : kSoVivo)
        if (const int i = g->columnOfField(c); i >= 0) g->setColumnVisible(i, vivo);
    // The age range is read only by a company that settles by the animals' age.
    if (const int i = g->columnOfField("DESC_IDADE"); i >= 0) g->setColumnVisible(i, !vivo && AgruparPorIdade());
    // The Funrural of a line is shown where the company types it on the order.
    const bool digita = Q_Parametros->active() && !Q_Parametros->isEmpty() && Q_Parametros->findField("DIGITA_FUNRURAL_ORDEM_COMPRA") &&
                        Q_Parametros->fieldByName("DIGITA_FUNRURAL_ORDEM_COMPRA").asInteger() != 0;
    if (const int i = g->columnOfField("VALOR_DESCONTO_FUNRURAL"); i >= 0) g->setColumnVisible(i, digita);
    colunasAcerto();
}

void TF_OrdemCompraDetalhe::colunasAcerto() {
    // The bonus columns belong to orders without a purchase contract, the contract's pricing to the others.
    ui::DBGrid* g = cxGrid1DBBandedTableView1;
    if (!Q_LoteAbatePreco->active()) return;
    db::Query& o = ordem();
    const bool contrato = o.active() && !o.isEmpty() && o.findField("ID_CONTRATO_MP") &&
                          o.fieldByName("ID_CONTRATO_MP").asFloat() > 0;
    const bool vivo = PageControlPrecosLote->activePage() == TabSheetPesoVivo;
    for (const char* c : {"VALOR_BONUS", "UNIDADE_BONUS"})
        if (const int i = g->columnOfField(c); i >= 0) g->setColumnVisible(i, !contrato && !vivo);
    for (const char* c : {"VALOR_BASE", "VALOR_BONUS_DESCONTO", "UNIDADE_BONUS_DESCONTO", "LINHA_ABATE", "HABILITACAO",
                          "ACRESCIMO_HABILITACAO", "UNIDADE_ACRESCIMO_HABILITACAO"})
        if (const int i = g->columnOfField(c); i >= 0) g->setColumnVisible(i, contrato);
}

void TF_OrdemCompraDetalhe::B_GravaClick() {
    TF_DetailGrid5::B_GravaClick();
    for (db::Query* q : {Q_Forma_Pagamento, Q_LoteAbate, Q_LoteAbatePreco})
        if (editando(q)) gravaPendente(q);
}

void TF_OrdemCompraDetalhe::mostraProgramaBonus() {
    if (!DBCheckBox5) return;
    const bool programa = F_OrdemCompra && F_OrdemCompra->parametroCompra("PROGRAMA_BONUS") == 1;
    auto parametro = [this](const char* c) {
        return Q_Parametros->active() && !Q_Parametros->isEmpty() && Q_Parametros->findField(c)
                   ? Q_Parametros->fieldByName(c).value()
                   : QVariant();
    };
    const bool imprimeInss = parametro("IMPRIME_INSS").toInt() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox5, lblTituloBonus, lblBonus}) w->setVisible(programa);
    ui::DBGrid* g = cxGrid2DBTableView1;
    if (const int i = g->columnOfField("HABILITADO_UE"); i >= 0) g->setColumnVisible(i, programa);
    if (const int i = g->columnOfField("ESPECIE"); i >= 0) g->setColumnWidth(i, programa ? 54 : 154);
    Label75->setCaption(programa ? "Valor Bruto" : "Valor Total");
    if (!programa) {
        lblINSS->setVisible(imprimeInss);
        lblValorFunrural->setVisible(imprimeInss);
    }
    // The Funrural labels: the rate and its description, for an order that is not free of Funrural.
    QList<QWidget*> rotulos{lblDescricaoFunrural};
    if (lblFunrural) rotulos << lblFunrural;
    if (!imprimeInss) {
        for (QWidget* w : rotulos) w->setVisible(false);
        return;
    }
    for (QWidget* w : rotulos) w->setVisible(true);
    db::Query& o = ordem();
    const bool livre = o.active() && !o.isEmpty() && o.fieldByName("Funrural").asInteger() != 0;
    if (livre) {
        if (lblFunrural) lblFunrural->setCaption("0");
        lblDescricaoFunrural->setCaption(QString());
        for (QWidget* w : rotulos) w->setVisible(false);
    } else {
        if (lblFunrural) lblFunrural->setCaption(parametro("FUNRURAL_PESSOA_FISICA").toString());
        lblDescricaoFunrural->setCaption(parametro("DESCRICAO_FUNRURAL").toString());
    }
    atualizaAliquotaFunrural();
}

void TF_OrdemCompraDetalhe::PageControl1Change() {
    if (PageControl1->activePage() == TabPesoVivoLote) abreLoteAbateNegociacao();
}

void TF_OrdemCompraDetalhe::mostraPaginasLotes() {
    auto compra = [](const char* c) { return F_OrdemCompra ? F_OrdemCompra->parametroCompra(c) : 0; };
    const bool vivo = compra("VISUALIZA_NEGOCIACAO_PESO_VIVO") == 1;
    const bool porLote = compra("NEGOCIACAO_PESO_VIVO_LOTE") == 1;
    if (PageControl1) {
        TabPesoVivo->setTabVisible(vivo && !porLote);
        TabPesoVivoLote->setTabVisible(vivo && porLote);
        PageControl1->setActivePage(TabGeral);
    }
    db::Query& o = ordem();
    const bool pesoVivo = o.active() && !o.isEmpty() && o.fieldByName("Peso Morto").asInteger() == 0;
    TabSheetPesoVivo->setTabVisible(pesoVivo);
    PageControlPrecosLote->setActivePage(TabSheetPesoMorto);
    const int contrato = compra("UTILIZA_CONTRATO_MP");
    TabSheet1->setTabVisible(contrato == 1 || contrato == 2);
    pgContratos->setActivePage(TabSheetAcerto);
}
