// The order's negotiation terms: the rancher's Funrural rate, the futures-market negotiation, the
// commission value, the lock of the negotiation data after a release to billing, the order's live-weight
// figures and the live-weight negotiation of each lot.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/liberacao_faturamento.h"
#include "cattle/orders/lote_abate_calculo.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/ordem_compra_itens.h"
#include "framework/korva_forms.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/query_rows.h"

namespace {
// Looks the shared connection up at each call instead of keeping a reference. The statements run
// directly through it here read the stored rows, so an order value that is typed but not yet saved
// is not seen by them.
db::Connection& base() { return db::defaultDatabase()->connection(); }
// True while a record is open for change, new or existing. Handlers that must not start an edit by
// themselves return when this is false; calculaNegociacaoPesoVivo and SpeedButton14Click instead
// move a browsed order into edit.
bool editando(db::Query& q) { return q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert; }
}  // namespace

// Builds the widgets and the lot query but opens no data: abreLoteAbateNegociacao sets the order's
// key and opens the query each time. The closing call to criaTermosNegociacao hooks DBEdit1,
// DBEdit7, DBGridItens and cxDBRadioGroupNegociacao, so those controls must exist before this
// method runs.
void TF_OrdemCompraDetalhe::criaPaginaNegociacao() {
    auto* pagina = PageControl2->addPage("tabNegociacao", "Funrural e Peso &Vivo");
    // Three pages: the general terms, the order's live-weight figures and the live-weight negotiation per lot.
    auto* raiz = new QVBoxLayout(pagina);
    PageControl1 = new ui::PageControl(pagina, "PageControl1");
    raiz->addWidget(PageControl1, 1);
    TabGeral = PageControl1->addPage("TabGeral", "Geral");
    TabPesoVivo = PageControl1->addPage("TabPesoVivo", "Peso Vivo");
    TabPesoVivoLote = PageControl1->addPage("TabPesoVivoLote", "Peso Vivo por Lote");
    auto* col = new QVBoxLayout(TabGeral);
    auto* l1 = ui::addRow(col);
    lblFunrural = ui::labelled(l1, "Funrural (%)", new ui::Label(pagina, "lblFunrural"));
    // The commission value and the futures negotiation's group stand on the order's header (criaComplementos).
    l1->addStretch(1);
    col->addStretch(1);
    auto* colVivo = new QVBoxLayout(TabPesoVivo);
    auto* l2 = ui::addRow(colVivo);
    colVivo->addStretch(1);
    edtPesoOrigem = ui::labelled(l2, "Peso Origem", new ui::NumericEdit(pagina, "edtPesoOrigem"));
    edtRendimentoNegociado = ui::labelled(l2, "Rendimento Negociado", new ui::NumericEdit(pagina, "edtRendimentoNegociado"));
    edtLucroLote = ui::labelled(l2, "Prejuízo/Lucro Lote", new ui::NumericEdit(pagina, "edtLucroLote"));
    edtReducaoCusto = ui::labelled(l2, "Aumento/Redução Custo", new ui::NumericEdit(pagina, "edtReducaoCusto"));
    // Leaving any of the four fields recomputes and writes all the live-weight figures. The
    // handler takes no account of which field was left, since the derived figures depend on the
    // fields together.
    for (ui::NumericEdit* e : {edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        e->onExit = [this](QObject*) { calculaNegociacaoPesoVivo(); };
    l2->addStretch(1);
    auto* colLote = new QVBoxLayout(TabPesoVivoLote);
    auto* l3 = ui::addRow(colLote);
    bNegociacaoPesoVivoLote = new ui::SpeedButton(pagina, "bNegociacaoPesoVivoLote", "Peso Vivo", "Alterar Negociação Peso Vivo");
    l3->addWidget(bNegociacaoPesoVivoLote);
    l3->addStretch(1);
    // The grid is read-only after every opening; this button is what makes it editable, through
    // bNegociacaoPesoVivoLoteClick.
    bNegociacaoPesoVivoLote->onClick = [this](QObject*) { bNegociacaoPesoVivoLoteClick(); };

    // One row per lot of the order, with its occurrence discounts and carcass weights summed in
    // subqueries, so that neither multiplies the other's rows. The outer NVL turns a lot with no
    // occurrences or weighings into 0 instead of null. PESO_FAZENDA_LIQUIDO and RENDIMENTO are
    // selected as a constant 0 only to give the grid two columns, whose text is worked out in the
    // afterOpen handler.
    Q_LoteAbateNegociacao = consultaDaJanela(
        this, "Q_LoteAbateNegociacao",
        // The columns in the grid's order: the lot, its farm weight, the slaughter weight, the yields.
        "SELECT L.ID_LOTE_ABATE, L.NUMERO_LOTE, L.SEQUENCIA, L.DATA, "
        "KORVA_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE) ESPECIE, L.PESO_FAZENDA, "
        "(SELECT NVL(SUM(O.DESCONTO_QUILOS), 0) FROM KORVA_PEC.REGISTRO_ABATE R, "
        "KORVA_PEC.REGISTRO_ABATE_OCORRENCIA O WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND O.ID_REGISTRO_ABATE = "
        "R.ID_REGISTRO_ABATE) DESCONTO_QUILOS, 0 PESO_FAZENDA_LIQUIDO, "
        "(SELECT NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) FROM KORVA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = "
        "L.ID_LOTE_ABATE) PESO_ABATE, L.RENDIMENTO_NEGOCIADO, 0 RENDIMENTO, L.DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE L "
        "WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE");
    db::UpdateSql* upd = atualizacaoPagina();
    // Only the farm weight and the negotiated yield are written back. The other columns are keys,
    // sums or display values, so a new editable column would also have to be added to this
    // statement.
    upd->modifySQL.setText("UPDATE KORVA_PEC.LOTE_ABATE SET PESO_FAZENDA = :PESO_FAZENDA, RENDIMENTO_NEGOCIADO = "
                           ":RENDIMENTO_NEGOCIADO WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    // Posts stay in the query's cache until applyUpdates runs in Q_LoteAbateNegociacaoAfterPost.
    // That lets the row's update and the price generation share one transaction.
    Q_LoteAbateNegociacao->cachedUpdates = true;
    Q_LoteAbateNegociacao->updateObject = upd;
    // Lots are neither created nor removed from this grid; both attempts are stopped without a
    // message.
    Q_LoteAbateNegociacao->beforeInsert = [](db::Query&) { ui::silentAbort(); };
    Q_LoteAbateNegociacao->beforeDelete = [](db::Query&) { ui::silentAbort(); };
    Q_LoteAbateNegociacao->beforePost = [this](db::Query& q) { Q_LoteAbateNegociacaoBeforePost(q); };
    Q_LoteAbateNegociacao->afterPost = [this](db::Query& q) { Q_LoteAbateNegociacaoAfterPost(q); };
    // The net farm weight and the real yield of each lot as it opens.
    Q_LoteAbateNegociacao->afterOpen = [this](db::Query& q) {
        for (const char* c : {"DESCONTO_QUILOS", "PESO_ABATE", "RENDIMENTO_NEGOCIADO", "PESO_FAZENDA", "PESO_FAZENDA_LIQUIDO", "RENDIMENTO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
        // The grid is created further down, after this handler is assigned, hence the test before
        // its columns are arranged.
        if (gridLoteAbateNegociacao)
            mostraColunas(*gridLoteAbateNegociacao, q,
                          {{"NUMERO_LOTE", "Lote", 50}, {"ESPECIE", "Espécie", 154}, {"PESO_FAZENDA", "Fazenda", 90},
                           {"DESCONTO_QUILOS", "Desconto (Kg)", 100}, {"PESO_FAZENDA_LIQUIDO", "Líquido", 90},
                           {"PESO_ABATE", "Peso", 90}, {"RENDIMENTO_NEGOCIADO", "Negociado", 80}, {"RENDIMENTO", "Real", 70}});
        // The text of the two computed columns comes from the lot's farm weight, discount and
        // slaughter weight each time it is asked for, so it follows a weight being typed without a
        // new query. The lambda keeps the pointer c after the loop ends, which works because it
        // points to a string literal. The stored field value remains 0: code that needs the figure
        // must call the lotes functions and not read the field.
        for (const char* c : {"PESO_FAZENDA_LIQUIDO", "RENDIMENTO"})
            q.fieldByName(c).onGetText = [c](const db::Field& f, bool) {
                db::Query& d = *f.dataSet();
                const double fazenda = d.fieldByName("PESO_FAZENDA").asFloat(), desconto = d.fieldByName("DESCONTO_QUILOS").asFloat();
                const double v = QString(c) == "RENDIMENTO"
                                     ? lotes::rendimento(fazenda, desconto, d.fieldByName("PESO_ABATE").asFloat())
                                     : lotes::pesoFazendaLiquido(fazenda, desconto);
                return db::formatFloat("##,###,##0.00", v);
            };
    };
    gridLoteAbateNegociacao = new ui::DBGrid(pagina, "gridLoteAbateNegociacao");
    gridLoteAbateNegociacao->setDataSource(fontePagina(Q_LoteAbateNegociacao));
    // What the buyer typed in a lot is posted as the grid is left.
    gridLoteAbateNegociacao->onExit = [this](QObject*) {
        // The cell editor's text has to reach the field before the state is tested and the row
        // posted; otherwise the last number typed would be left out of the post.
        gridLoteAbateNegociacao->postEditor();
        if (Q_LoteAbateNegociacao->active() && Q_LoteAbateNegociacao->state() == db::DataSetState::Edit)
            Q_LoteAbateNegociacao->post();
    };
    colLote->addWidget(gridLoteAbateNegociacao, 1);
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    criaTermosNegociacao();
}

// The order's prices per species against its origination price table, on the "Preços Negociados" page: only
// the negotiated price is changed, and not while the order has items; "Altera Preço Negociado" loads them
// again from the table.
void TF_OrdemCompraDetalhe::criaNegociacaoEspecie(QWidget* pagina, QBoxLayout* col) {
    cxButtonAlteraPrecoNegociado = new ui::SpeedButton(pagina, "cxButtonAlteraPrecoNegociado", "Altera Preço Negociado");
    auto* barra = ui::addRow(col);
    barra->addWidget(cxButtonAlteraPrecoNegociado);
    barra->addStretch(1);
    // The button and the beforeEdit handler below both rely on precoNegociadoTravado, so the
    // reload and the typing of a price are locked by the same rule.
    cxButtonAlteraPrecoNegociado->onClick = [this](QObject*) { cxButtonAlteraPrecoNegociadoClick(); };
    // The parameter and species tables are outer joined, so a price row is still listed when its
    // company has no parameters or its species no description; the purchase unit then falls back
    // to 'A'. The order and the price-table item are inner joined, and a row without them does not
    // appear.
    QNegociacaoEspecie = consultaDaJanela(
        this, "QNegociacaoEspecie",
        "SELECT N.ID_PRECO_ORIGINACAO_ITEM_OC, I.ID_ESPECIE_GADO, E.DESCRICAO, NVL(P.UNIDADE_COMPRA, 'A') UNIDADE_COMPRA, "
        "N.VALOR_TABELA, I.VALOR_MARGEM_NEGOCIACAO, N.VALOR_NEGOCIADO "
        "FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC N JOIN KORVA_PEC.PRECO_ORIGINACAO_ITEM I ON I.ID_PRECO_ORIGINACAO_ITEM = "
        "N.ID_PRECO_ORIGINACAO_ITEM JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO LEFT JOIN "
        "KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON "
        "E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO WHERE N.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY I.ID_ESPECIE_GADO");
    db::UpdateSql* updEspecie = atualizacaoPagina();
    // VALOR_NEGOCIADO is the one column stored, matching the one column left writable in the grid.
    // The table price and the tolerance belong to the price-table item and are only shown.
    updEspecie->modifySQL.setText("UPDATE KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = :VALOR_NEGOCIADO WHERE "
                                  "ID_PRECO_ORIGINACAO_ITEM_OC = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC");
    QNegociacaoEspecie->cachedUpdates = true;
    QNegociacaoEspecie->updateObject = updEspecie;
    QNegociacaoEspecie->beforeInsert = [](db::Query&) { ui::silentAbort(); };
    QNegociacaoEspecie->beforeDelete = [](db::Query&) { ui::silentAbort(); };
    QNegociacaoEspecie->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TABELA", "VALOR_MARGEM_NEGOCIACAO", "VALOR_NEGOCIADO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    // The lock is tested when an edit starts, so a locked order refuses the change before anything
    // can be typed.
    QNegociacaoEspecie->beforeEdit = [this](db::Query&) {
        if (precoNegociadoTravado()) ui::silentAbort();
    };
    // The item count is read from the database at the moment of posting, not when the edit began,
    // so items stored in between also block the change. Aborting here keeps the row out of
    // afterPost, and so out of the table.
    QNegociacaoEspecie->beforePost = [this](db::Query&) {
        if (base().scalar("SELECT COUNT(*) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", idOrdem()}})
                .toInt() > 0) {
            ui::showMessage("Atenção! Não é possível alterar a negociação existem itens lançados!", ui::MessageKind::Warning);
            ui::silentAbort();
        }
    };
    // Each row is stored as soon as it is posted. Prices therefore do not wait for the order's own
    // save.
    QNegociacaoEspecie->afterPost = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    DS_NegociacaoEspecie = new db::DataSource(QNegociacaoEspecie);
    DBGridPrecosNegociados = new ui::DBGrid(pagina, "DBGridPrecosNegociados");
    DBGridPrecosNegociados->setDataSource(DS_NegociacaoEspecie);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"ID_ESPECIE_GADO", "Espécie"}, {"DESCRICAO", "Descrição"},   {"UNIDADE_COMPRA", "Unidade"},
                   {"VALOR_TABELA", "Tabela"},      {"VALOR_MARGEM_NEGOCIACAO", "Tolerância"}, {"VALOR_NEGOCIADO", "Negociado"}};
    for (const auto& c : colunas) {
        const int i = DBGridPrecosNegociados->addColumn(c.campo, c.titulo, 90);
        // The comparison goes through QString because c.campo is a char pointer, and comparing two
        // pointers would not compare their text.
        DBGridPrecosNegociados->setColumnReadOnly(i, QString(c.campo) != "VALOR_NEGOCIADO");
    }
    // A negotiated price above the table and its tolerance is drawn red; the focused row white on navy.
    DBGridPrecosNegociados->onDrawColumnCell = [this](ui::DBGrid&, QPainter* p, const QRect& r, int linha, int, bool selected,
                                                      bool&) {
        // The values are read by the number of the row being drawn, not from the current record,
        // since the grid paints many rows while the query stays on one. With a table price of 300
        // and a tolerance of 10, a negotiated 310 is drawn black and 311 red. The selected row
        // returns earlier and shows no red.
        db::Query& q = *QNegociacaoEspecie;
        if (selected) {
            p->fillRect(r, QColor(0x0A, 0x24, 0x6A));
            p->setPen(Qt::white);
            return;
        }
        auto valor = [&](const char* c) { return ui::QueryRows::value(q, linha, q.fieldByName(c).index()).toDouble(); };
        p->setPen(valor("VALOR_NEGOCIADO") > valor("VALOR_TABELA") + valor("VALOR_MARGEM_NEGOCIACAO") ? Qt::red : Qt::black);
    };
    col->addWidget(DBGridPrecosNegociados, 1);
}

// Run for each order shown: it reloads the lots, then brings the commission, expense, price and
// futures controls in line with the order. It closes the query first because the key parameter
// must be set before the opening. It expects the order query to stand on its record, since the
// adviser's code is read without a test.
void TF_OrdemCompraDetalhe::abreLoteAbateNegociacao() {
    if (!Q_LoteAbateNegociacao) return;
    Q_LoteAbateNegociacao->close();
    Q_LoteAbateNegociacao->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_LoteAbateNegociacao->open();
    // Editing granted for the previous order does not carry over; the user has to press the
    // live-weight button again.
    gridLoteAbateNegociacao->setReadOnly(true);
    DigitaValorComissao();
    // Remembering the adviser before calling atualizaComissaoItens makes that call see no change.
    // It then only shows or hides the commission column, and merely opening an order does not
    // rewrite the rates of its items.
    vAssessorAnterior = ordem().fieldByName("Código Assessor").asString();
    atualizaComissaoItens();
    habilitaDesconsideraDespesa(idOrdem());
    DBCheckDesconsideraDespesaAcessoria->setVisible(Q_Parametros->active() && !Q_Parametros->isEmpty() &&
                                                    Q_Parametros->fieldByName("IMPRIME_DESPESAS_ACESSORIAS_OC").asInteger() != 0);
    cxDBRadioGroupNegociacaoClick();
    cxButtonAlteraPrecoNegociado->setEnabled(!precoNegociadoTravado());
    db::Query& o = ordem();
    if (o.active() && !o.isEmpty() && o.findField("NEGOCIACAO_MERCADO_FUTURO"))
        HabilitaNegociacaoMercadoFuturo(o.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1);
    if (o.active() && !o.isEmpty()) {
        // These edits are not bound to the order's fields, so they are filled by hand here and
        // written back by calculaNegociacaoPesoVivo. Any new figure of this kind needs both
        // directions.
        edtPesoOrigem->setValue(o.fieldByName("PESO_ORIGEM").asFloat());
        edtRendimentoNegociado->setValue(o.fieldByName("RENDIMENTO_NEGOCIADO").asFloat());
        edtLucroLote->setValue(o.fieldByName("PREJUIZO_LUCRO_LOTE").asFloat());
        edtReducaoCusto->setValue(o.fieldByName("AUMENTO_DIMINUICAO_CUSTO").asFloat());
    }
}

// Decides in three steps. The way the window was reached locks first, whatever the parameters say.
// With APROVACAO_ORDEM_COMPRA at 1, the situations AP, RE, FE and CA lock. With
// ATIVA_ALCADA_COMPRA at 1, everything except PE locks. For example, an order in AP with both
// parameters at 0 stays open, and either parameter at 1 locks it.
bool TF_OrdemCompraDetalhe::precoNegociadoTravado() const {
    if (F_OrdemCompra && (F_OrdemCompra->form == "F" || F_OrdemCompra->form == "C")) return true;
    // A closed or empty parameter query, or a column it lacks, counts as 0, which leaves the
    // corresponding rule switched off.
    auto parametro = [this](const char* c) {
        return Q_Parametros->active() && !Q_Parametros->isEmpty() && Q_Parametros->findField(c) ? Q_Parametros->fieldByName(c).asInteger()
                                                                                                 : 0;
    };
    const QString s = ordem().fieldByName("Situação").asString();
    if (parametro("APROVACAO_ORDEM_COMPRA") == 1 && (s == "AP" || s == "RE" || s == "FE" || s == "CA")) return true;
    return parametro("ATIVA_ALCADA_COMPRA") == 1 && s != "PE";
}

void TF_OrdemCompraDetalhe::cxButtonAlteraPrecoNegociadoClick() {
    db::Query& o = ordem();
    if (!editando(o) || precoNegociadoTravado()) return;
    // The order is saved before the procedure runs, because the procedure is given only the
    // order's key and works from what is stored. The save may leave the order in browse, so it is
    // put back into edit afterwards and the user can go on typing.
    Grava();
    base().execute("BEGIN KORVA_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO(:O); END;", {{"O", idOrdem()}});
    if (o.state() == db::DataSetState::Browse) o.edit();
    // The key of the current price row is taken before the list is loaded again, so the cursor can
    // return to the same row. With no row to remember, the variant stays null and the locate is
    // skipped.
    const QVariant atual = QNegociacaoEspecie->active() && !QNegociacaoEspecie->isEmpty()
                               ? QNegociacaoEspecie->fieldByName("ID_PRECO_ORIGINACAO_ITEM_OC").value()
                               : QVariant();
    abrePrecosNegociados();
    if (!atual.isNull()) QNegociacaoEspecie->locate("ID_PRECO_ORIGINACAO_ITEM_OC", atual);
    if (!QNegociacaoEspecie->isEmpty()) QNegociacaoEspecie->edit();
}

void TF_OrdemCompraDetalhe::bNegociacaoPesoVivoLoteClick() {
    if (!Q_LoteAbateNegociacao->active() || Q_LoteAbateNegociacao->isEmpty()) return;
    // Read-only has to be lifted before the edit starts, or the grid would refuse the typing. The
    // released-to-billing test is not made here but when the row is posted.
    gridLoteAbateNegociacao->setReadOnly(false);
    Q_LoteAbateNegociacao->edit();
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoBeforePost(db::Query& q) {
    // The stored rule: an unchanged farm weight writes nothing, a lot released to billing is refused.
    if (q.state() == db::DataSetState::Edit) {
        // Two nulls count as unchanged, and so do two equal numbers. A weight going from null to
        // 0, or from 0 to null, is a change and goes on to the release test. For example, 8500
        // typed again over 8500 ends here, while 8500 to 8400 goes on.
        const QVariant antes = q.fieldByName("PESO_FAZENDA").oldValue();
        const db::Field& agora = q.fieldByName("PESO_FAZENDA");
        if (antes.isNull() ? agora.isNull() : (!agora.isNull() && antes.toDouble() == agora.asFloat())) {
            // The cancel takes the row out of edit and the abort then stops the post that was
            // under way; the abort alone would leave the row still being edited.
            q.cancel();
            ui::silentAbort();
        }
    }
    // The release date is the one read when the list was opened, so a lot released since then is
    // recognised only after the list is opened again.
    if (!q.fieldByName("DATA_LIBERACAO_FAT").isNull()) {
        ui::showMessage("Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado para "
                        "Faturamento!",
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

void TF_OrdemCompraDetalhe::Q_LoteAbateNegociacaoAfterPost(db::Query& q) {
    // The weight is written first because the procedure receives only the lot's key and has to
    // find the new weight in the table. The cache is marked as committed after the transaction, so
    // a failure in either step leaves the change pending in the query instead of being taken as
    // stored.
    lotes::emTransacao(base(), [&] {
        q.applyUpdates();
        base().execute("BEGIN KORVA_PEC.PKG_ORDEM_COMPRA_GADO.GERAR_LOTE_ABATE_PRECO_LOTE(:L); END;",
                       {{"L", q.fieldByName("ID_LOTE_ABATE").value()}});
    });
    q.commitUpdates();
}

// Works out the rate in order of precedence: the rancher's rate, then 0 when the order's Funrural
// flag is set, then the rate of a standing settlement, which wins over both. The caption and
// v_aliquota_funrural are changed together at each step, so that what is shown and what is used
// agree.
void TF_OrdemCompraDetalhe::atualizaAliquotaFunrural() {
    // The rate follows the rancher only where the window shows it (a Funrural-free order hides it).
    if (!lblFunrural || lblFunrural->isHidden()) return;
    db::Query& o = ordem();
    if (!o.active() || o.isEmpty()) return;
    // The rancher and the free-Funrural box as the window shows them, saved or not.
    const db::ResultSet p = base().select(
        "SELECT NVL(P.DESTACA_FUNRURAL, 0), NVL(P.INCIDENCIA_FUNRURAL, 'R'), P.TIPO_PESSOA, NVL(P.ALIQUOTA_FUNRURAL, 0), "
        "NVL(PA.FUNRURAL_PESSOA_FISICA, 0), NVL(PA.FUNRURAL_PESSOA_JURIDICA, 0) FROM KORVA_VEN.ENTIDADE E JOIN "
        "KORVA_PEC.PECUARISTA P ON P.ID_ENTIDADE = E.ID_ENTIDADE LEFT JOIN KORVA_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = :EMP "
        "WHERE E.CODIGO_ENTIDADE = :C",
        {{"C", o.fieldByName("Código Pecuarista").value()}, {"EMP", o.fieldByName("Empresa").value()}});
    if (!p.rows.isEmpty()) {
        const auto& r = p.rows[0];
        if (r[0].toInt() == 1) {
            // An incidence of 'F' takes the rancher's own rate; otherwise the company's rate for
            // the rancher's person type applies. With incidence 'R', person type 'F' and company
            // rates of 1.5 and 2.05, the result is 1.5; any other person type gives 2.05.
            const double taxa = r[1].toString() == "F" ? r[3].toDouble() : (r[2].toString() == "F" ? r[4].toDouble() : r[5].toDouble());
            v_aliquota_funrural = taxa;
            lblFunrural->setCaption(QString::number(taxa));
        }
        if (o.fieldByName("Funrural").asInteger() == 1) {
            lblFunrural->setCaption(QString());
            v_aliquota_funrural = 0;
        }
    }
    // A settlement of the order fixes the rate.
    const QVariant acerto = base().scalar(
        "SELECT ALIQUOTA_FUNRURAL FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O AND NVL(CANCELADO, 0) = 0 ORDER BY ID_ACERTO",
        {{"O", idOrdem()}});
    // Null means that no uncancelled settlement was found, or that the one found has no rate; the
    // rate worked out above then stands. A settlement whose CANCELADO is null counts as not
    // cancelled. With several, the lowest ID_ACERTO comes first.
    if (!acerto.isNull()) {
        v_aliquota_funrural = acerto.toDouble();
        lblFunrural->setCaption(db::formatFloat("###,##0.00", v_aliquota_funrural));
    }
}

// Shows or hides the futures negotiation's situation and reason, and keeps the order's fields
// consistent with that choice. The record is written only while the order is being edited, so
// opening an order to look at it changes nothing but the display. Fields are looked up with
// findField because the order's query may lack them.
void TF_OrdemCompraDetalhe::HabilitaNegociacaoMercadoFuturo(bool AHabilitar) {
    db::Query& o = ordem();
    auto campo = [&o](const char* c) { return o.findField(c); };
    if (!AHabilitar) {
        lblSituacaoMercadoFuturo->setVisible(false);
        memoJustificativaMercadoFuturo->setVisible(false);
        // Only a negotiation that had a situation is cleared (the situation text follows the situation).
        db::Field* situacao = campo("SITUACAO_NEGOCIACAO_M_FUTURO");
        // Each field is cleared only when it holds text, which avoids writing to fields that are
        // already empty.
        if (editando(o) && situacao && !situacao->asString().isEmpty())
            for (const char* c : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", "DESCR_SIT_NEGOCIACAO_M_FUTURO",
                                  "JUSTIFICA_RECUSA_NEGOCIACAO"})
                if (db::Field* f = campo(c); f && !f->asString().isEmpty()) f->setValue(QVariant());
        return;
    }
    db::Field* situacao = campo("SITUACAO_NEGOCIACAO_M_FUTURO");
    // A negotiation just switched on starts as "P", and any earlier answer or refusal reason is
    // removed with it. One that already has a situation keeps it, so calling this again does not
    // reset an accepted or refused negotiation.
    if (editando(o) && situacao && situacao->asString().trimmed().isEmpty()) {
        situacao->setValue("P");
        if (db::Field* f = campo("DESCR_SIT_NEGOCIACAO_M_FUTURO")) f->setValue("Pendente");
        for (const char* c : {"RESPOSTA_NEGOCIACAO_M_FUTURO", "JUSTIFICA_RECUSA_NEGOCIACAO"})
            if (db::Field* f = campo(c); f && !f->asString().isEmpty()) f->setValue(QVariant());
    }
    const QString s = situacao ? situacao->asString() : QString();
    // Any value other than "A" or "R", an empty one included, is shown as pending, in the caption
    // and in the colour alike. An order only being viewed can thus show "Pendente" with nothing
    // stored.
    lblSituacaoMercadoFuturo->setCaption(s == "A" ? "Aceita" : s == "R" ? "Recusada" : "Pendente");
    const QColor cor = s == "A" ? QColor(0x9E, 0xBD, 0x79) : s == "R" ? QColor(0xBD, 0x71, 0x76) : QColor(0xFF, 0xF4, 0x93);
    // A label does not paint its own background by default; without this the colour set in the
    // palette would not appear.
    lblSituacaoMercadoFuturo->setAutoFillBackground(true);
    QPalette paleta = lblSituacaoMercadoFuturo->palette();
    paleta.setColor(QPalette::Window, cor);
    lblSituacaoMercadoFuturo->setPalette(paleta);
    db::Field* justificativa = campo("JUSTIFICA_RECUSA_NEGOCIACAO");
    memoJustificativaMercadoFuturo->setText(justificativa ? justificativa->asString() : QString());
    lblSituacaoMercadoFuturo->setVisible(true);
    memoJustificativaMercadoFuturo->setVisible(true);
}

void TF_OrdemCompraDetalhe::DigitaValorComissao() {
    lb_Comissao->setVisible(digita_comissao);
    DBE_Comissao->setVisible(digita_comissao);
}

void TF_OrdemCompraDetalhe::HabilitaValorComissao(bool habilita) {
    // isHidden is true for a field that was itself hidden, as DigitaValorComissao does, and not
    // for one that merely lies on a tab not being shown. With isVisible, the field would be
    // skipped whenever its page was not in front.
    if (!DBE_Comissao || DBE_Comissao->isHidden()) return;
    DBE_Comissao->setEnabled(habilita);
    DBE_Comissao->setColor(habilita ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
}

// Applies two separate rules: the negotiation controls follow the argument, while the rancher
// group follows the slaughter schedule whatever the argument is. Both pass through pinta, so
// neither can open a control that the window's mode or the approval has locked.
void TF_OrdemCompraDetalhe::liberaDadosNegociacao(bool libera) {
    auto pinta = [this](QWidget* w, bool ativo) {
        // What the way the window was reached or the order's approval locks stays locked, whichever lot the
        // user looks at.
        ativo = ativo && !travadoPeloModo(w) && !travasAprovacao_.contains(w);
        w->setEnabled(ativo);
        if (auto* e = dynamic_cast<ui::Edit*>(w))
            e->setColor(ativo ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    };
    // Pointers are tested because a control may not have been created when this runs. The
    // live-weight edits are in this list, so their lock goes with the rest of the negotiation
    // data.
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit1, SpeedButton12, DBEdit4, b_moeda, MovrenDBDateTimeEdit1, MovrenDBDateTimeEdit2, cxDBRadioGroup1,
             cxDBRadioGroupNegociacao, DBEdt_Procedencia, b_destino_abate, DBCheckBox2, DBCheckBox4, DBCheckBox1,
             SpeedButton15, SpeedButton16, edtPesoOrigem, edtRendimentoNegociado, edtLucroLote, edtReducaoCusto})
        if (w) pinta(w, libera);
    // The rancher, property and slaughter responsible stay open until the order's slaughter schedule closes.
    const bool escalaFechada =
        base().scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND DATA_FECHAMENTO IS NOT NULL",
                      {{"O", idOrdem()}})
            .toInt() > 0;
    // One closed lot of the order is enough to lock this group, even with the other lots still
    // open. An order without lots leaves it open.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton9, DBEdit3, SpeedButton10, DBEDT_ResponsavelAbate,
                                                      BTN_ResponsavelAbate})
        if (w) pinta(w, !escalaFechada);
}

// Takes the typed figures and the carcass weighings, derives the yield and the losses per head,
// and writes them all into the order's record without saving it. A browsed order is first put into
// edit, because the field writes below need it.
void TF_OrdemCompraDetalhe::calculaNegociacaoPesoVivo() {
    // The figures belong to the order record: they are stored, or dropped, with the order.
    db::Query& o = ordem();
    if (!o.active() || o.isEmpty()) return;
    if (o.state() == db::DataSetState::Browse) o.edit();
    const double origem = edtPesoOrigem->value(), negociado = edtRendimentoNegociado->value();
    const db::ResultSet r = base().select(
        "SELECT COUNT(*), NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) FROM KORVA_PEC.CARCACA_PESAGEM C "
        "JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE WHERE L.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem()}});
    // The number of weighing rows serves as the head count and is the divisor further down.
    const double cabecas = r.rows.isEmpty() ? 0 : r.rows[0][0].toDouble();
    const double abate = cabecas > 0 ? r.rows[0][1].toDouble() : 0;
    const double balancao = o.fieldByName("PESO_LIQUIDO_BALANCAO").asFloat();
    // While nothing has been weighed the three results stay 0 and are still written, replacing
    // earlier figures. This also keeps the divisions by the head count from running with zero.
    double real = 0, quebraViagem = 0, quebraSobra = 0;
    if (cabecas > 0) {
        // With 20 head, an origin weight of 10000, a scale weight of 9600, a slaughter weight of
        // 5100 and a negotiated yield of 52: the real yield is 5100 / 10000 * 100 = 51, the travel
        // loss (10000 - 9600) / 20 = 20 per head, and the difference to the negotiated yield
        // (10000 * 0.52 - 5100) / 20 = 5 per head. A positive last figure means less carcass
        // weight than negotiated.
        real = origem != 0 ? abate / origem * 100 : 0;
        quebraViagem = Arredonda(2, (origem - balancao) / cabecas);
        quebraSobra = Arredonda(2, (origem * Arredonda(2, negociado / 100) - abate) / cabecas);
    }
    o.fieldByName("PESO_ORIGEM").setAsFloat(origem);
    o.fieldByName("RENDIMENTO_NEGOCIADO").setAsFloat(negociado);
    o.fieldByName("RENDIMENTO_REAL").setAsFloat(real);
    o.fieldByName("QUEBRA_PESO_VIAGEM_CB").setAsFloat(quebraViagem);
    o.fieldByName("QUEBRA_SOBRA_CB").setAsFloat(quebraSobra);
    o.fieldByName("PREJUIZO_LUCRO_LOTE").setAsFloat(edtLucroLote->value());
    o.fieldByName("AUMENTO_DIMINUICAO_CUSTO").setAsFloat(edtReducaoCusto->value());
}

// --- commission per species, slaughter type, negotiation kind, buyer, item colouring, expense switch -----

void TF_OrdemCompraDetalhe::criaTermosNegociacao() {
    // The buyer's look-up and name beside the buyer's code.
    SpeedButton14 = new ui::SpeedButton(this, "SpeedButton14", "...", "Pesquisa Compradores");
    DBTextComprador = new ui::DBText(this, "DBTextComprador");
    // The buyer's code field was placed by other code, so its row is found by searching the
    // window's box layouts. With the field at position 3, the button goes to 4 and the name to 5.
    // If no layout holds it, the two controls are created but not placed.
    for (QBoxLayout* l : findChildren<QBoxLayout*>())
        if (const int i = l->indexOf(DBEdit7); i >= 0) {
            l->insertWidget(i + 1, SpeedButton14);
            l->insertWidget(i + 2, DBTextComprador);
            break;
        }
    if (F_OrdemCompra) DBTextComprador->bind(F_OrdemCompra->DS_MainTable, "Comprador Ordem Compra");
    SpeedButton14->onClick = [this](QObject*) { SpeedButton14Click(); };
    // The handler already on the field is kept and called for the other keys, and for F3 too while
    // the look-up button is disabled. Assigning a new handler alone would drop that behaviour.
    auto teclaAnterior = DBEdit7->onKeyDown;
    DBEdit7->onKeyDown = [this, teclaAnterior](QObject* s, int& key, Qt::KeyboardModifiers m) {
        if (key == Qt::Key_F3 && SpeedButton14->isEnabled()) SpeedButton14->click();
        else if (teclaAnterior)
            teclaAnterior(s, key, m);
    };
    auto saidaComprador = DBEdit7->onExit;
    DBEdit7->onExit = [this, saidaComprador](QObject* s) {
        // The earlier exit handler runs first, so DBEdit7Exit checks the code after that handler
        // has done its work.
        if (saidaComprador) saidaComprador(s);
        DBEdit7Exit();
    };
    // A new adviser gives the items the commission rates of its type.
    auto saidaAssessor = DBEdit1->onExit;
    DBEdit1->onExit = [this, saidaAssessor](QObject* s) {
        if (saidaAssessor) saidaAssessor(s);
        // Leaving the field without changing the adviser is harmless: atualizaComissaoItens
        // compares the code with vAssessorAnterior and rates the items only when it differs.
        if (ordem().fieldByName("Código Assessor").asFloat() != 0) atualizaComissaoItens();
    };
    cxDBRadioGroupNegociacao->onClick = [this](QObject*) { cxDBRadioGroupNegociacaoClick(); };

    // The order's accessory expenses left out of its settlement, while no settlement stands.
    DBCheckDesconsideraDespesaAcessoria =
        new ui::DBCheckBox(this, "DBCheckDesconsideraDespesaAcessoria", "Desconsidera Despesas Acessórias");
    DBCheckDesconsideraDespesaAcessoria->valueChecked = "1";
    DBCheckDesconsideraDespesaAcessoria->valueUnchecked = "0";
    if (F_OrdemCompra)
        DBCheckDesconsideraDespesaAcessoria->bind(F_OrdemCompra->DS_MainTable, "DESCONSIDERA_DESPESA_ACESSORIA");
    if (gradeMarcas) gradeMarcas->addWidget(DBCheckDesconsideraDespesaAcessoria, 1, 2);

    // Items waiting for a price release are drawn red; the selected cell of the focused grid white.
    DBGridItens->onDrawColumnCell = [this](ui::DBGrid& g, QPainter* p, const QRect&, int linha, int, bool selected, bool&) {
        if (selected && g.hasFocus()) {
            p->setPen(Qt::white);
            return;
        }
        db::Query& q = *Q_Item_Ordem_Compra_Gado;
        // The grid may ask for a row the query does not have, for instance while it is closed or
        // being reloaded, so the row number is checked before the value is read.
        if (!q.active() || linha < 0 || linha >= ui::QueryRows::count(q)) return;
        if (ui::QueryRows::value(q, linha, q.fieldByName("SITUACAO").index()).toString() == "A") p->setPen(Qt::red);
    };
}

// Reads the setting of the company stored with the order. MAX makes the query return one row even
// when nothing matches, and NVL turns that into 0, so an order not yet saved, or a company without
// parameters, gives false.
bool TF_OrdemCompraDetalhe::AgruparPorIdade() const {
    return base()
               .scalar("SELECT NVL(MAX(P.ACERTO_POR_IDADE_ANIMAL), 0) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, "
                       "KORVA_PEC.ORDEM_COMPRA_GADO O WHERE P.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND O.ID_ORDEM_COMPRA_GADO = :O",
                       {{"O", idOrdem()}})
               .toInt() == 1;
}

// Shows the commission column according to the adviser's commission data, then rates the items
// again if the adviser has changed. The column is set before any of the early returns, so it is
// right even when the items may not be touched.
void TF_OrdemCompraDetalhe::atualizaComissaoItens() {
    db::Query& o = ordem();
    TComissaoEspecie c;
    const QString assessor = o.fieldByName("Código Assessor").asString();
    ComissaoEspecie(assessor, c);
    if (const int i = DBGridItens->columnOfField("ALIQUOTA_COMISSAO"); i >= 0) DBGridItens->setColumnVisible(i, c.utiliza == 1);
    // A closed order that is under modification skips the two tests below: neither the state of
    // the include button nor the species validation stops its items from being rated.
    const bool modificando = o.fieldByName("Situação").asString() == "FE" && o.fieldByName("ID_MODIFICA_OC").asFloat() > 0;
    if (!modificando) {
        const int validaEspecie = Q_Parametros->active() && !Q_Parametros->isEmpty() && Q_Parametros->findField("VALIDAR_ESPECIE_NEGOCIADA_OC")
                                      ? int(Q_Parametros->fieldByName("VALIDAR_ESPECIE_NEGOCIADA_OC").asInteger())
                                      : 0;
        if (!habilitaBotaoInclui() || validaEspecie != 0) return;
    }
    db::Query& itens = *Q_Item_Ordem_Compra_Gado;
    if (assessor == vAssessorAnterior || !itens.active() || itens.isEmpty()) return;
    // The new adviser is remembered before the pass begins, so a pass that stops midway is not
    // repeated when the field is left again with the same code.
    vAssessorAnterior = assessor;
    // Each item is kept as it is rated: a species without a rate stops the pass, the items before it keep theirs.
    for (itens.first(); !itens.eof(); itens.next()) {
        itens.edit();
        // An adviser whose commission is not by species sets the items' rate to 0 instead of
        // leaving the former adviser's rate in place.
        itens.fieldByName("ALIQUOTA_COMISSAO")
            .setAsFloat(c.utiliza == 1 ? aliquotaComissaoEspecie(c.idEspecieComissao, itens.fieldByName("Código").asFloat()) : 0);
        // The row is posted, applied and committed before the cursor moves on, which is what makes
        // each item's rate stand by itself.
        itens.post();
        itens.applyUpdates();
        itens.commitUpdates();
    }
}

void TF_OrdemCompraDetalhe::cxDBRadioGroup1Click() {
    db::Query& o = ordem();
    if (!editando(o)) return;
    // Only index 1 gives "T"; anything else, no selection included, gives "P". The field is
    // written only when the type differs, so clicking the option already chosen does not touch the
    // record.
    const QString tipo = cxDBRadioGroup1->itemIndex() == 1 ? "T" : "P";
    if (o.fieldByName("TIPO_ABATE").asString() != tipo) o.fieldByName("TIPO_ABATE").setAsString(tipo);
    // The slaughter responsible is set up from the type only for a new order; on an existing one,
    // changing the type just shows or hides the panel.
    if (o.state() == db::DataSetState::Insert) configuraResponsavelAbate(tipo);
    PNL_ResponsavelAbate->setVisible(tipo == "T");
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        ui::showMessage("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista " +
                            o.fieldByName("Código Pecuarista").asString() + " - " + o.fieldByName("Pecuarista").asString(),
                        ui::MessageKind::Warning);
        ui::silentAbort();
    }
}

void TF_OrdemCompraDetalhe::cxDBRadioGroupNegociacaoClick() {
    // The live-weight page of the lot prices goes with a live-weight negotiation: only 1 marks a carcass
    // order, a flag never set is on live weight.
    if (TabSheetPesoVivo) TabSheetPesoVivo->setTabVisible(ordem().fieldByName("Peso Morto").asInteger() != 1);
}

void TF_OrdemCompraDetalhe::SpeedButton14Click() {
    DBEdit7->setFocus();
    const QVariant v = PesquisaColuna(
        "SELECT NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\" FROM KORVA_RH.FUNCIONARIO WHERE DATA_DEMISSAO IS NULL "
        "AND CODIGO_FUNCIONARIO IS NOT NULL ORDER BY NOME",
        2, 1);
    // Null means nothing was chosen, and the order is left as it was, without being put into edit.
    if (v.isNull()) return;
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    o.fieldByName("Código Funcionário").setValue(v);
    // Setting the field from code does not leave the edit, so the exit check is called directly to
    // fill in the buyer's name and test whether the buyer is active.
    DBEdit7Exit();
}

// Keeps the buyer's name in step with the code: an empty or zero code clears the name, an unknown
// one clears both and returns the focus to the field, and a known one fills the name in. While the
// order is only being viewed nothing is checked or written.
void TF_OrdemCompraDetalhe::DBEdit7Exit() {
    db::Query& o = ordem();
    if (!editando(o)) return;
    db::Field& codigo = o.fieldByName("Código Funcionário");
    if (codigo.isNull() || codigo.asFloat() == 0) {
        o.fieldByName("Comprador Ordem Compra").clear();
        return;
    }
    const db::ResultSet rs = base().select("SELECT NOME, ID_ENTIDADE FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C",
                                           {{"C", codigo.value()}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("O Código selecionado não é um Funcionário Comprador válido! ", ui::MessageKind::Information);
        codigo.clear();
        o.fieldByName("Comprador Ordem Compra").clear();
        DBEdit7->setFocus();
        return;
    }
    o.fieldByName("Comprador Ordem Compra").setValue(rs.rows[0].value(0));
    // The active test needs the employee's entity, so an employee without one is accepted
    // untested. By this point the name has been filled in, and an inactive buyer ends in the
    // message and the abort.
    if (!rs.rows[0].value(1).isNull() && EntidadeAtiva(rs.rows[0].value(1).toDouble()) == 0) {
        ui::showMessage("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        ui::MessageKind::Error);
        ui::silentAbort();
    }
}

// Disables the box as soon as one uncancelled settlement exists, counting a null CANCELADO as not
// cancelled. Only the enabled state changes here; the order's stored choice and whether the box is
// visible are left alone.
void TF_OrdemCompraDetalhe::habilitaDesconsideraDespesa(double idOrdemCompra) {
    DBCheckDesconsideraDespesaAcessoria->setEnabled(
        base().scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O AND NVL(CANCELADO, 0) = 0",
                      {{"O", idOrdemCompra}})
            .toInt() == 0);
}
