// The purchase-order editor's remaining header look-ups (currency, reception order, receiving rancher and
// property, slaughter destination and responsible), the receptions and ICMS collection-guide pages, the
// monitoring-number panel, the commission value, the payment-form grid's look-ups and Enter rule, the
// locks by situation, mode and daily purchase limit, and the new-order step.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "framework/form5.h"
#include "framework/korva_forms.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// The helper hands back a reference to the default database's own connection, so the single-value
// look-ups below read the same database that the page queries made by consulta are built on.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Null, closed and empty queries, and a field the query does not have, all read as 0. Callers
// compare the result with 1, so a parameter that cannot be read counts as switched off instead of
// stopping the window.
int valorInteiro(db::Query* q, const char* campo) {
    if (!q || !q->active() || q->isEmpty() || !q->findField(campo)) return 0;
    return int(q->fieldByName(campo).asInteger());
}

// The layout that holds `alvo`, searched from `raiz` down.
QBoxLayout* layoutDe(QLayout* raiz, QWidget* alvo) {
    // A null layout is an ordinary case here: item->layout() is null for an item that holds a
    // widget, and the recursion passes it on. Returning at once ends that branch of the search.
    if (!raiz) return nullptr;
    // indexOf looks at direct children only, which is why the loop below has to descend. If the
    // holder is not a box layout the cast gives null, and callers then skip their insertion,
    // because they need positions in a row or column.
    if (raiz->indexOf(alvo) >= 0) return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        if (QBoxLayout* l = layoutDe(item->layout(), alvo)) return l;
        // The layout inside a child widget, such as a panel, is not a child layout of `raiz`, so
        // it needs a step of its own; without it an edit standing inside a panel would not be
        // found.
        if (item->widget() && item->widget()->layout())
            if (QBoxLayout* l = layoutDe(item->widget()->layout(), alvo)) return l;
    }
    return nullptr;
}

// A look-up button placed right after its edit; F3 in the edit presses it when enabled.
ui::SpeedButton* botaoApos(ui::Form* f, QLayout* raiz, ui::DBEdit* edit, const char* nome, const char* dica) {
    auto* b = new ui::SpeedButton(f, nome, "...", dica);
    // The button is created and returned even when no box layout holds the edit; it is then just
    // not inserted next to it. Callers can therefore set onClick on the result without testing it.
    if (QBoxLayout* l = layoutDe(raiz, edit))
        l->insertWidget(l->indexOf(edit) + 1, b);
    // The handler already set on the edit is copied before it is replaced, and every key other
    // than F3 is passed on to it. F3 goes to it as well while the button is disabled, so a locked
    // look-up cannot be opened from the keyboard.
    auto anterior = edit->onKeyDown;
    edit->onKeyDown = [b, anterior](QObject* s, int& key, Qt::KeyboardModifiers m) {
        if (key == Qt::Key_F3 && b->isEnabled()) b->click();
        else if (anterior)
            anterior(s, key, m);
    };
    return b;
}

// The query comes back closed, because its parameter is not known yet: the method that loads the
// page sets it and then opens. Q_Recebimento, Q_GadoRecebido and Qr_OrdemComprasGuia are made here
// and deleted in destroiComplementos.
db::Query* consulta(ui::Form* f, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    f->registerDataSet(q);
    return q;
}

// A read-only grid on `pagina` over a new data source of `q`, added to `col` with `peso`.
ui::DBGrid* gradeLeitura(QWidget* pagina, const char* nome, db::Query* q, db::DataSource*& ds, QBoxLayout* col,
                         int peso = 1) {
    // `ds` is a reference to the caller's pointer, so the member itself receives the new source,
    // and destroiComplementos deletes it later through that member. `peso` is the stretch in the
    // column: with 2 for the receptions and 1 for the heads received, the first grid takes about
    // two thirds of the height.
    ds = new db::DataSource(q);
    auto* g = new ui::DBGrid(pagina, nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    col->addWidget(g, peso);
    return g;
}

}  // namespace

// Builds the look-up text for the properties of one owner that are not blocked. The cast to qint64
// matters: QString::number on a double writes six significant digits, so 1234567 would become
// 1.23457e+06 and no longer name the same owner, while the integer form keeps every digit.
QString PropriedadesNaoBloqueadas(double idEntidade) {
    // The owner's id goes into the statement as a number.
    const QString dono = QString::number(qint64(idEntidade));
    // A property is judged by its latest history row, by date and then by id when two rows share a
    // date. With a 'B' row on day 1 and an 'L' row on day 5 the subquery gives 'L' and the
    // property is listed; with the rows the other way round it is left out. A property without
    // history yields null, which NVL turns into 'L', so it is listed too.
    return "SELECT P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
           "P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.TELEFONE \"Telefone\" FROM "
           "KORVA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = " +
           dono +
           " AND NVL((SELECT H.TIPO FROM KORVA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H WHERE "
           "H.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC "
           "LIMIT 1), 'L') <> 'B'";
}

// Expects the base of the window to be built already: it finds the places of existing edits in the
// layout, inserts next to them, adds pages to PageControl2 and wraps handlers already set on
// DBEdit1, DBEdit5 and B_Sair. It is meant for one run per window, since a second would wrap those
// handlers again and add every control twice.
void TF_OrdemCompraDetalhe::criaComplementos() {
    // The header controls made below bind to the main table's source that F_OrdemCompra holds, not
    // to one of this window, so what is typed here goes straight into the order's current row.
    db::DataSource* ds = F_OrdemCompra ? F_OrdemCompra->DS_MainTable : nullptr;
    QLayout* raiz = layout();
    b_moeda = botaoApos(this, raiz, DBEdit4, "b_moeda", "Pesquisa Moedas");
    bPesquisaOrdemRecebimento =
        botaoApos(this, raiz, DBEditOrdemRecebimento, "bPesquisaOrdemRecebimento", "Pesquisa Ordens de Recebimento");
    btnPecuaristaReceb = botaoApos(this, raiz, edtPecuaristaReceb, "btnPecuaristaReceb", "Pesquisa Pecuaristas");
    btnPropriedadeReceb =
        botaoApos(this, raiz, edtPropriedadeReceb, "btnPropriedadeReceb", "Pesquisa Propriedades Rurais");
    b_destino_abate = botaoApos(this, raiz, DBEdt_Procedencia, "b_destino_abate", "Pesquisa Destinos de Abate");
    BTN_ResponsavelAbate =
        botaoApos(this, raiz, DBEDT_ResponsavelAbate, "BTN_ResponsavelAbate", "Pesquisa Responsável Abate");
    b_moeda->onClick = [this](QObject*) { b_moedaClick(); };
    bPesquisaOrdemRecebimento->onClick = [this](QObject*) { bPesquisaOrdemRecebimentoClick(); };
    btnPecuaristaReceb->onClick = [this](QObject*) { btnPecuaristaRecebClick(); };
    btnPropriedadeReceb->onClick = [this](QObject*) { btnPropriedadeRecebClick(); };
    b_destino_abate->onClick = [this](QObject*) { b_destino_abateClick(); };
    BTN_ResponsavelAbate->onClick = [this](QObject*) { BTN_ResponsavelAbateClick(); };

    // Monitoring numbers of the order and of the receiving property.
    pnlNumeroMonitoramento = new ui::Panel(this, "pnlNumeroMonitoramento");
    auto* monit = semMargens(new QHBoxLayout(pnlNumeroMonitoramento));
    if (QBoxLayout* l = layoutDe(raiz, DBEdtNumeroTAC)) {
        const int pos = l->indexOf(DBEdtNumeroTAC);
        l->insertWidget(pos + 1, pnlNumeroMonitoramento);
    }
    DBEdtNumeroTACReceb = ui::labelled(monit, "Nº. Monitoramento TAC Recebimento",
                                       new ui::DBEdit(this, "DBEdtNumeroTACReceb"));
    DBEdtNumeroTACReceb->bind(ds, "NUMERO_MONIT_TAC_RECEB");

    // Commission value typed on the order (fixed-value commission types).
    lb_Comissao = new ui::Label(this, "lb_Comissao", "Valor Comissão");
    DBE_Comissao = new ui::DBEdit(this, "DBE_Comissao");
    DBE_Comissao->bind(ds, "VALOR_COMISSAO");
    if (QBoxLayout* l = layoutDe(raiz, DBEdit5)) {
        // Each control is placed relative to the one before it. If DBEdit5 stands at index 4, the
        // label goes to 5 and the value to 6, which keeps the caption directly in front of its
        // edit.
        l->insertWidget(l->indexOf(DBEdit5) + 1, lb_Comissao);
        l->insertWidget(l->indexOf(lb_Comissao) + 1, DBE_Comissao);
    }
    // Both start hidden because digita_comissao is not decided yet; it depends on the adviser's
    // commission type, which atualizaDigitaComissao looks up.
    lb_Comissao->setVisible(false);
    DBE_Comissao->setVisible(false);
    auto saidaAssessor = DBEdit1->onExit;
    DBEdit1->onExit = [this, saidaAssessor](QObject* s) {
        // The flag is cleared before the earlier exit handler runs, so that handler does not work
        // with the answer for the previous adviser. atualizaDigitaComissao comes last because it
        // reads ID_ENTIDADE_ACESSOR from the order, and must see whatever the earlier handler left
        // there.
        digita_comissao = false;
        if (saidaAssessor) saidaAssessor(s);
        atualizaDigitaComissao();
    };

    // The order's switches on a row of their own under the currency and carrier, two to a column, with the
    // negotiation, freight and slaughter types beside them: the window fits the screen's height.
    if (QBoxLayout* l = layoutDe(raiz, cxDBRadioGroup1)) {
        auto* chaves = new QHBoxLayout;
        // The last row is the fallback. When `l` is itself a row of Corpo, say the one at index 3,
        // the loop sets linha to 3 and the new row goes to 4, right below it. When `l` lies
        // deeper, linha stays at count - 1 and the insertion at count appends the row at the end.
        int linha = Corpo->count() - 1;
        for (int i = 0; i < Corpo->count(); ++i)
            if (Corpo->itemAt(i)->layout() == l) linha = i;
        Corpo->insertLayout(linha + 1, chaves);
        DBCheckBox2 = new ui::DBCheckBox(this, "DBCheckBox2", "Pesar Balança");
        cxDBRadioGroupNegociacao = new ui::DBRadioGroup(this, "cxDBRadioGroupNegociacao", "Negociação");
        cxDBRadioGroupNegociacao->setItems({"Peso Morto", "Peso Vivo"});
        // Items and values pair by position, so the first choice stores \"1\" and the second \"0\"
        // in the field \"Peso Morto\" bound below. Reordering one list without the other would
        // swap the meaning of stored orders.
        cxDBRadioGroupNegociacao->setValues({"1", "0"});
        DBCheckBox4 = new ui::DBCheckBox(this, "DBCheckBox4", "Funrural Livre");
        DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", "Compra/Transferência");
        DBCheckBoxEtiquetaCouro = new ui::DBCheckBox(this, "DBCheckBoxEtiquetaCouro", "Imprimir Etiqueta Couro");
        DBCheckRastreado = new ui::DBCheckBox(this, "DBCheckRastreado", "Rastreado");
        gradeMarcas = new QGridLayout;
        gradeMarcas->setVerticalSpacing(2);
        gradeMarcas->addWidget(DBCheckBox2, 0, 0);
        gradeMarcas->addWidget(DBCheckBox4, 1, 0);
        gradeMarcas->addWidget(DBCheckBox1, 0, 1);
        gradeMarcas->addWidget(DBCheckBoxEtiquetaCouro, 1, 1);
        gradeMarcas->addWidget(DBCheckRastreado, 0, 2);
        chaves->addLayout(gradeMarcas);
        chaves->addWidget(cxDBRadioGroupNegociacao);
        // A widget belongs to one layout at a time in Qt, so the group is taken out of its old row
        // before it is added to the new one. The same is done for cxDBRadioGroup1 below.
        l->removeWidget(MovrenDBRadioGroup1);
        chaves->addWidget(MovrenDBRadioGroup1);
        // The panel gives habilitaTipoAbate something of its own to switch. Disabling a parent in
        // Qt disables the group inside it, and enabling the parent again does not override a group
        // that was disabled explicitly elsewhere.
        pnlTipoAbate = new ui::Panel(this, "pnlTipoAbate");
        l->removeWidget(cxDBRadioGroup1);
        semMargens(new QHBoxLayout(pnlTipoAbate))->addWidget(cxDBRadioGroup1);
        chaves->addWidget(pnlTipoAbate);
        chaves->addStretch();
        l->addStretch();
        // The casts bring the three groups to one pointer type, which the braced list needs before
        // its element type can be deduced.
        for (ui::RadioGroup* g : {static_cast<ui::RadioGroup*>(MovrenDBRadioGroup1),
                                  static_cast<ui::RadioGroup*>(cxDBRadioGroup1),
                                  static_cast<ui::RadioGroup*>(cxDBRadioGroupNegociacao)})
            g->setColumns(2);
    }
    for (ui::DBCheckBox* c : {DBCheckBox2, DBCheckBox4, DBCheckBox1, DBCheckBoxEtiquetaCouro, DBCheckRastreado}) {
        c->valueChecked = "1";
        c->valueUnchecked = "0";
    }
    DBCheckBox2->bind(ds, "Pesar Balança");
    cxDBRadioGroupNegociacao->bind(ds, "Peso Morto");
    DBCheckBox4->bind(ds, "Funrural");
    DBCheckBox1->bind(ds, "COMPRA_TRANSFERENCIA");
    DBCheckBoxEtiquetaCouro->bind(ds, "IMPRIMIR_ETIQUETA_COURO");
    // Whether the cattle are traced is shown, never typed here.
    DBCheckRastreado->bind(ds, "RASTREADO");
    DBCheckRastreado->setEnabled(false);
    // Validity of the order and who billed it.
    auto* info = ui::addRow(Corpo);
    lblValidadeOc = new ui::Label(this, "lblValidadeOc", "Validade OC");
    DBTextValidade = new ui::DBText(this, "DBTextValidade");
    DBTextValidade->bind(ds, "DATA_VALIDADE");
    info->addWidget(lblValidadeOc);
    info->addWidget(DBTextValidade);
    pnlSituacaoFaturamento = new ui::Panel(this, "pnlSituacaoFaturamento");
    auto* fat = semMargens(new QHBoxLayout(pnlSituacaoFaturamento));
    lblSituacaoFaturamento = new ui::Label(this, "lblSituacaoFaturamento");
    fat->addWidget(lblSituacaoFaturamento);
    info->addWidget(pnlSituacaoFaturamento, 1);

    // Futures negotiation: the flag, its answer and the refusal's justification.
    gbNegociacaoMercadoFuturo = new ui::Panel(this, "gbNegociacaoMercadoFuturo");
    auto* mf = semMargens(new QHBoxLayout(gbNegociacaoMercadoFuturo));
    DBCheckBoxMercadoFuturo = new ui::DBCheckBox(this, "DBCheckBoxMercadoFuturo", "Negociação Mercado Futuro");
    DBCheckBoxMercadoFuturo->valueChecked = "1";
    DBCheckBoxMercadoFuturo->valueUnchecked = "0";
    DBCheckBoxMercadoFuturo->bind(ds, "NEGOCIACAO_MERCADO_FUTURO");
    lblSituacaoMercadoFuturo = new ui::Label(this, "lblSituacaoMercadoFuturo");
    memoJustificativaMercadoFuturo = new ui::Memo(this, "memoJustificativaMercadoFuturo");
    memoJustificativaMercadoFuturo->setReadOnly(true);
    memoJustificativaMercadoFuturo->setMaximumHeight(40);
    mf->addWidget(DBCheckBoxMercadoFuturo);
    mf->addWidget(lblSituacaoMercadoFuturo);
    mf->addWidget(memoJustificativaMercadoFuturo, 1);
    // Inserting at the index of PageControl2 pushes the pages one place down, so the futures panel
    // lies directly above them whatever rows were added before.
    Corpo->insertWidget(Corpo->indexOf(PageControl2), gbNegociacaoMercadoFuturo);
    // The click runs before the box writes its field: the box's new state is the flag.
    DBCheckBoxMercadoFuturo->onClick = [this](QObject*) {
        HabilitaNegociacaoMercadoFuturo(DBCheckBoxMercadoFuturo->isChecked());
    };
    // Negotiated prices per species of the order's price table.
    TabSheetPrecosNegociados = PageControl2->addPage("TabSheetPrecosNegociados", "P&reços Negociados");
    auto* precos = new QVBoxLayout(TabSheetPrecosNegociados);
    pnlPrecoNegociadoDiasPrazo = new ui::Panel(this, "pnlPrecoNegociadoDiasPrazo");
    auto* prazo = new QHBoxLayout(pnlPrecoNegociadoDiasPrazo);
    prazo->addWidget(new ui::Label(this, "lblPrazoPagamento", "Prazo Pagamento"));
    auto* dias = new ui::DBText(this, "DBTextDiasPrazo");
    dias->bind(ds, "DIAS_PRAZO_NEGOCIADO");
    prazo->addWidget(dias);
    prazo->addWidget(new ui::Label(this, "lblDias", "dias"));
    prazo->addStretch();
    precos->addWidget(pnlPrecoNegociadoDiasPrazo);
    criaNegociacaoEspecie(TabSheetPrecosNegociados, precos);
    // The term decides the negotiated prices: entering it refreshes the table's term pricing, leaving it
    // the negotiated prices.
    auto entraPrazo = DBEdit5->onEnter;
    DBEdit5->onEnter = [this, entraPrazo](QObject* s) {
        if (entraPrazo) entraPrazo(s);
        abrePrecosNegociados();
    };
    auto saiPrazo = DBEdit5->onExit;
    // The earlier exit handler goes first, so that anything it changes in the order is already
    // there when abrePrecosNegociados reads the price table and reopens the prices.
    DBEdit5->onExit = [this, saiPrazo](QObject* s) {
        if (saiPrazo) saiPrazo(s);
        abrePrecosNegociados();
    };

    // Receptions of the order and the heads received per species.
    TabSheet9 = PageControl2->addPage("TabSheet9", "Recebimentos");
    auto* rec = new QVBoxLayout(TabSheet9);
    // The origin comes from the linked reception order when it has one, otherwise from the owner's
    // name and the property, as in \"name - property\". The heads are summed in a subquery, so a
    // reception with several items still gives one row, and the left joins keep receptions that
    // lack a carrier or property. The alias \"Número\" is also a field name: abreGadoRecebido
    // reads it, so a new caption there must be changed in both places.
    Q_Recebimento = consulta(
        this, "Q_Recebimento",
        "SELECT R.ID_RECEBIMENTO_GADO \"Número\", R.DATA_RECEBIMENTO \"Data\", "
        "NVL(ORC.PROCEDENCIA, E.NOME || ' - ' || P.DESCRICAO) \"Procedência\", "
        "T.RAZAO_SOCIAL \"Transportadora\", (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_RECEBIMENTO_GADO I "
        "WHERE I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO) \"Total Cabeças\" "
        "FROM KORVA_PEC.RECEBIMENTO_GADO R "
        "INNER JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO "
        "LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO ORC ON ORC.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_RECEBIMENTO "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO "
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = R.ID_PROPRIEDADE_RURAL "
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.CODIGO_TRANSPORTADORA "
        "WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY R.ID_RECEBIMENTO_GADO");
    // Items are grouped by the species description, so two items of 30 and 12 heads of one species
    // show as a single line of 42.
    Q_GadoRecebido = consulta(
        this, "Q_GadoRecebido",
        "SELECT E.DESCRICAO \"Espécie\", NVL(SUM(I.QUANTIDADE), 0) \"Quantidade\" "
        "FROM KORVA_PEC.ITEM_RECEBIMENTO_GADO I, KORVA_PEC.ESPECIE_GADO E "
        "WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO AND E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "GROUP BY E.DESCRICAO ORDER BY E.DESCRICAO");
    DBGridRecebimento = gradeLeitura(TabSheet9, "DBGridRecebimento", Q_Recebimento, DS_Recebimento, rec, 2);
    DBGridGadoRecebido = gradeLeitura(TabSheet9, "DBGridGadoRecebido", Q_GadoRecebido, DS_GadoRecebido, rec);
    // This makes the lower grid follow the reception selected in the upper one. abreRecebimentos
    // also calls abreGadoRecebido itself, so the heads are reloaded even if opening the receptions
    // brings no scroll.
    Q_Recebimento->afterScroll = [this](db::Query&) { abreGadoRecebido(); };

    // The order's id in the purchasing API, shown where the company integrates with it. Leaving the field
    // runs the property check, as leaving the property code does.
    tabApiIntegracao = PageControl2->addPage("tabApiIntegracao", "API Integração");
    auto* api = new QHBoxLayout(tabApiIntegracao);
    edtIdOrdemCompraIntegracao = ui::labelled(api, "Id Ordem Compra Integração",
                                              new ui::DBEdit(this, "edtIdOrdemCompraIntegracao"));
    edtIdOrdemCompraIntegracao->bind(ds, "ID_ORDEM_COMPRA_INTEGRACAO");
    edtIdOrdemCompraIntegracao->onExit = [this](QObject*) { DBEdit3Exit(); };
    // F3 borrows SpeedButton10, and since its enabled state is tested first, the locks that
    // disable that button hold for this page as well.
    edtIdOrdemCompraIntegracao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && SpeedButton10->isEnabled()) SpeedButton10->click();
    };
    api->addStretch();

    // ICMS collection guides of the order.
    TbS_GuiaRecolhimentoICMS = PageControl2->addPage("TbS_GuiaRecolhimentoICMS", "Guia Recol&himento ICMS");
    auto* guias = new QVBoxLayout(TbS_GuiaRecolhimentoICMS);
    // Starting from the guide and joining outwards with left joins keeps a guide whose entry note,
    // supplier or entity is not found; the columns taken from them are then empty. TRUNC cuts the
    // decimals of the operation code, so 1101.02 would be shown as 1101.
    Qr_OrdemComprasGuia = consulta(
        this, "Qr_OrdemComprasGuia",
        "SELECT N.CODIGO_EMPRESA, N.NUMERO_NOTA, E.CODIGO_ENTIDADE, TRIM(E.NOME) NOME, N.UF, "
        "TRUNC(G.CODIGO_NATUREZA_OPERACAO) CFOP, N.VALOR_ICMS, N.CHAVE_ACESSO CHAVE_NOTA, G.CHAVE_GUIA, G.NUMERO_GUIA, "
        "G.VALOR_PAGAMENTO, G.FRETE, G.ICMS_PAUTA, G.TAXA, G.APROVEITAMENTO "
        "FROM KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS G "
        "LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = G.SEQUENCIAL_NOTA_ENTRADA "
        "LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
        "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE "
        "WHERE G.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY N.NUMERO_NOTA");
    // The amounts get their format after the open, when the result's fields are there to be set.
    // Hanging it on the event covers each reload, since abreGuiasICMS closes and opens this query
    // every time it loads the page.
    Qr_OrdemComprasGuia->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_ICMS", "VALOR_PAGAMENTO", "FRETE", "ICMS_PAUTA", "TAXA", "APROVEITAMENTO"})
            q.fieldByName(c).setDisplayFormat("##,###,##0.00");
    };
    DBGridGuia = gradeLeitura(TbS_GuiaRecolhimentoICMS, "DBGridGuia", Qr_OrdemComprasGuia, DS_Guia, guias);

    // The payment-form grid: its code and title-species columns offer their look-ups; the instalment, the
    // day's cash and its status are shown only.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // The first entry names Coluna so that the type of the list can be deduced from it; the others
    // may then be plain braces. Taking the name away from the first would stop the loop from
    // compiling.
    for (const Coluna& c : {Coluna{"Código", "Código", 60}, {"Descrição", "Forma de Pagamento", 200},
                            {"ESPECIE_TITULO", "Espécie", 70}, {"Data", "Vencimento Previsto", 130},
                            {"Percentual", "Percentual", 90}, {"VALOR_PARCELA", "Valor da Parcela", 110},
                            {"CAIXA_DISPONIVEL", "Caixa Disponível", 110}, {"STATUS_CX", "Status Cx", 80}})
        view_FormaPagamento->addColumn(c.campo, c.titulo, c.largura);
    // Columns are found by field name rather than by position, so the list above can be reordered
    // without touching these locks. The due date is left open here, and bloquearEdicaoAlcadaCompra
    // decides about it later.
    for (const char* c : {"Descrição", "VALOR_PARCELA", "CAIXA_DISPONIVEL", "STATUS_CX"})
        view_FormaPagamento->setColumnReadOnly(view_FormaPagamento->columnOfField(c), true);
    for (const char* c : {"Código", "ESPECIE_TITULO"})
        view_FormaPagamento->setColumnButton(view_FormaPagamento->columnOfField(c), ui::DBGrid::CellButton::Ellipsis);
    // The ellipsis button, the double click and F3 all go through this one rule, so they cannot
    // drift apart. The range test is needed because the last two pass the selected index, which
    // may point at no column, and columns other than the code and the title species do nothing.
    auto botaoDaColuna = [this](int coluna) {
        if (!Q_Forma_Pagamento->active() || coluna < 0 || coluna >= view_FormaPagamento->columnCount()) return;
        const QString campo = view_FormaPagamento->column(coluna).fieldName;
        if (campo == "Código") view_FormaPagamentoCodigoPropertiesButtonClick();
        else if (campo == "ESPECIE_TITULO")
            view_FormaPagamentoEspeciePropertiesButtonClick();
    };
    view_FormaPagamento->onColumnButtonClick = [botaoDaColuna](ui::DBGrid&, int coluna) { botaoDaColuna(coluna); };
    view_FormaPagamento->onDblClick = [this, botaoDaColuna](QObject*) {
        botaoDaColuna(view_FormaPagamento->selectedIndex());
    };
    view_FormaPagamento->onKeyDown = [this, botaoDaColuna](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) botaoDaColuna(view_FormaPagamento->selectedIndex());
    };
    view_FormaPagamento->onColExit = [this](ui::DBGrid& g, int coluna) {
        // The method gets the field name of the column being left, or an empty string when the
        // index lies outside the grid, so it does not depend on column positions.
        view_FormaPagamentoFocusedItemChanged(coluna >= 0 && coluna < g.columnCount() ? g.column(coluna).fieldName : QString());
    };

    // PageControl2Change opens queries created above, so the handler is attached when they and
    // their pages exist.
    PageControl2->onChange = [this](QObject*) { PageControl2Change(); };
    auto sair = B_Sair->onClick;
    B_Sair->onClick = [this, sair](QObject* s) {
        // A pending cell of the lot list is finished before the window closes.
        if (TabSheetLotes && PageControl2->activePage() == TabSheetLotes && cxGrid2DBTableView1)
            cxGrid2DBTableView1->setFocus();
        if (sair) sair(s);
    };
}

// The data sources are deleted before the queries they were built on, so that no source is left
// pointing at a query already gone. Deleting a null pointer does nothing in C++, which is why the
// lists need no tests. A page that gets a new query and source through consulta and gradeLeitura
// needs both added here.
void TF_OrdemCompraDetalhe::destroiComplementos() {
    for (db::DataSource* d : {DS_Recebimento, DS_GadoRecebido, DS_Guia, DS_NegociacaoEspecie})
        delete d;
    for (db::Query* q : {Q_Recebimento, Q_GadoRecebido, Qr_OrdemComprasGuia, QNegociacaoEspecie})
        delete q;
}

// Runs when the window is shown and again on entering and leaving the term edit, so the term panel
// and the prices follow changes made to the order in between. When the company does not use table
// prices the tab is hidden and the method stops before any query runs.
void TF_OrdemCompraDetalhe::abrePrecosNegociados() {
    const bool usa = F_OrdemCompra && F_OrdemCompra->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1;
    TabSheetPrecosNegociados->setTabVisible(usa);
    if (!usa) return;
    db::Query& o = ordem();
    // The null test comes first, and && then skips the database call for an order without a price
    // table. With a table, the term line shows when UTILIZA_PRECO_DIAS_PRAZO is 1; a null there
    // counts as 0 and hides it.
    pnlPrecoNegociadoDiasPrazo->setVisible(
        !o.fieldByName("ID_PRECO_ORIGINACAO").isNull() &&
        conexao()
                .scalar("SELECT NVL(UTILIZA_PRECO_DIAS_PRAZO, 0) FROM KORVA_PEC.PRECO_ORIGINACAO "
                        "WHERE ID_PRECO_ORIGINACAO = :P",
                        {{"P", o.fieldByName("ID_PRECO_ORIGINACAO").value()}})
                .toInt() == 1);
    QNegociacaoEspecie->close();
    QNegociacaoEspecie->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    QNegociacaoEspecie->open();
}

// --- look-ups of the header ----------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::b_moedaClick() {
    // The choice is limited to the currencies set in the configuration, at most three. NVL puts -1
    // in place of one that is not set: with 1 and 2 configured and the third empty, the list is
    // (1, 2, -1) and currencies 1 and 2 are offered, provided no index has the code -1.
    escolheNoCampo(DBEdit4,
                   "SELECT I.CODIGO_INDICE \"Código\", I.DESCRICAO \"Descrição\" FROM KORVA_FIN.INDICE I, "
                   "KORVA.CONFIG_KORVA C WHERE I.CODIGO_INDICE IN (NVL(C.MOEDA_NACIONAL, -1), "
                   "NVL(C.MOEDA_ESTRANGEIRA1, -1), NVL(C.MOEDA_ESTRANGEIRA2, -1)) ORDER BY I.CODIGO_INDICE",
                   "Código Moeda", &TF_OrdemCompraDetalhe::DBEdit4Exit);
}

// For a reception order of origin type 'C' the list shows the name of the owning entity, and for
// other types the origin text stored on the order. The left join keeps reception orders that have
// no owner.
void TF_OrdemCompraDetalhe::bPesquisaOrdemRecebimentoClick() {
    // Reception orders that no purchase order links yet.
    escolheNoCampo(DBEditOrdemRecebimento,
                   "SELECT R.ID_ORDEM_COMPRA_GADO \"Código\", DECODE(R.TIPO_PROCEDENCIA, 'C', E.NOME, "
                   "R.PROCEDENCIA) \"Procedência\" FROM KORVA_PEC.ORDEM_COMPRA_GADO R "
                   "LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO "
                   "WHERE R.TIPO_REGISTRO = 'R' AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ORDEM_COMPRA_GADO C "
                   "WHERE C.ID_ORDEM_RECEBIMENTO = R.ID_ORDEM_COMPRA_GADO) ORDER BY R.ID_ORDEM_COMPRA_GADO",
                   "ID_ORDEM_RECEBIMENTO", &TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit);
}

// An entity can hold several relationship rows, so DISTINCT keeps it from appearing more than
// once. Type code 5 is the one confereRancher tests for the order's rancher; here a PECUARISTA
// record is required as well.
void TF_OrdemCompraDetalhe::btnPecuaristaRecebClick() {
    escolheNoCampo(edtPecuaristaReceb,
                   "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                   "FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T, "
                   "KORVA_PEC.PECUARISTA P WHERE R.ID_ENTIDADE = E.ID_ENTIDADE "
                   "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5 "
                   "AND P.ID_ENTIDADE = E.ID_ENTIDADE",
                   "CODIGO_ENTIDADE_RECEB", &TF_OrdemCompraDetalhe::edtPecuaristaRecebExit);
}

void TF_OrdemCompraDetalhe::btnPropriedadeRecebClick() {
    db::Query& o = ordem();
    // The property list is filtered by the receiving rancher's id, so without a rancher there
    // would be nothing to choose from. The user is told what to fill in first instead of getting
    // an empty list.
    if (o.fieldByName("CODIGO_ENTIDADE_RECEB").asFloat() == 0) {
        ui::showMessage("Informe o pecuarista!!", ui::MessageKind::Warning);
        return;
    }
    escolheNoCampo(edtPropriedadeReceb,
                   PropriedadesNaoBloqueadas(o.fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").asFloat()),
                   "ID_PROPRIEDADE_RURAL_RECEB", &TF_OrdemCompraDetalhe::edtPropriedadeRecebExit);
}

// A null ATIVO counts as active, so destinations on which the flag was not filled in are still
// offered. The list of people responsible for slaughter below treats ATIVA the same way.
void TF_OrdemCompraDetalhe::b_destino_abateClick() {
    escolheNoCampo(DBEdt_Procedencia,
                   "SELECT SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM KORVA_PEC.DESTINO_ABATE "
                   "WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1 ORDER BY SIGLA",
                   "SIGLA", &TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit);
}

void TF_OrdemCompraDetalhe::BTN_ResponsavelAbateClick() {
    escolheNoCampo(DBEDT_ResponsavelAbate,
                   "SELECT CODIGO_ENTIDADE \"Entidade\", NOME \"Nome\", CPF_CNPJ FROM KORVA_VEN.ENTIDADE "
                   "WHERE NVL(ATIVA, 1) = 1 ORDER BY NOME",
                   "CODIGO_RESPONSAVEL_ABATE", &TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit);
}

// --- commission value ----------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::atualizaDigitaComissao() {
    // An order without an adviser answers false without asking the database. Otherwise the value
    // may be typed when the adviser's commission type has the method 'F'. DigitaValorComissao is
    // called in both cases, so changing from a fixed-value adviser to another also takes effect on
    // the screen.
    const QVariant assessor = ordem().fieldByName("ID_ENTIDADE_ACESSOR").value();
    digita_comissao = !assessor.isNull() &&
                      conexao()
                              .scalar("SELECT COUNT(*) FROM KORVA_PEC.ASSESSOR_PECUARIO A, KORVA_PEC.TIPO_COMISSAO T "
                                      "WHERE A.ID_ENTIDADE = :E AND T.ID_TIPO_COMISSAO = A.ID_TIPO_COMISSAO "
                                      "AND T.METODO_CALCULO = 'F'",
                                      {{"E", assessor}})
                              .toInt() > 0;
    DigitaValorComissao();
}

// --- payment-form grid ---------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::view_FormaPagamentoCodigoPropertiesButtonClick() {
    db::Query& o = ordem();
    const int dias = int(o.fieldByName("DIAS_PRAZO_NEGOCIADO").asInteger());
    // The filter is added when both parameters match and a term was negotiated. With a term of 30
    // days, forms of 30 days or more are offered and one of 28 is not; with a term of 0 or none
    // the whole list stays. The WHERE must go in before the ORDER BY that is appended after it.
    QString sql =
        "SELECT CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\", DIAS \"Dias\" FROM "
        "KORVA_MAT.FORMA_PAGAMENTO";
    // With table prices and quotas by price table, only forms reaching the negotiated term are offered.
    if (F_OrdemCompra && F_OrdemCompra->parametroCompra("VALIDAR_COTA_OC") == 2 &&
        F_OrdemCompra->parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1 && dias > 0)
        sql += " WHERE DIAS >= " + QString::number(dias);
    sql += " ORDER BY DESCRICAO";
    const QVariant v = PesquisaPrimeiraColuna(sql);
    // A null value means nothing was picked, and the payment line keeps the form it had. The
    // title-species look-up below does the same.
    if (v.isNull()) return;
    escolheFormaPagamento(v.toDouble(), true);
}

void TF_OrdemCompraDetalhe::view_FormaPagamentoEspeciePropertiesButtonClick() {
    const QString sql =
        "SELECT SEQUENCIAL_ESPECIE_TITULO \"Sequência\", CODIGO_ESPECIE \"Código\", DESCRICAO \"Descrição\" "
        "FROM KORVA_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE";
    const QVariant v = PesquisaColuna(sql, 2, 3);
    if (v.isNull()) return;
    escolheEspecieTitulo(v.toString());
}

// --- locks ---------------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::habilitaCabecalho(bool habilita) {
    // Without order approval the method leaves the header alone, and does not even enable it when
    // called with true, so other rules keep their effect there.
    if (valorInteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1) return;
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit3, SpeedButton12, SpeedButton9,
                                                      SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
        if (w) w->setEnabled(habilita);
}

void TF_OrdemCompraDetalhe::bloquearEdicaoAlcadaCompra() {
    // The instalment, the day's cash and its status are shown with the daily purchase limit only.
    const bool alcada = valorInteiro(Q_Parametros, "ALCADA") == 1;
    // This visibility is set in both directions and before the early return, so the button and the
    // columns are also hidden again for a company without the limit.
    btnDisponibilidadeCaixa->setVisible(alcada);
    for (const char* c : {"VALOR_PARCELA", "CAIXA_DISPONIVEL", "STATUS_CX"}) {
        const int i = view_FormaPagamento->columnOfField(c);
        if (i >= 0) view_FormaPagamento->setColumnVisible(i, alcada);
    }
    // Under the daily limit the due date follows the form's days and the business calendar only.
    view_FormaPagamento->setColumnReadOnly(view_FormaPagamento->columnOfField("Data"), alcada);
    // Without the limit, the locks on items, payment forms and buttons stay as earlier steps left
    // them.
    if (!alcada) return;
    const bool pendente = ordem().fieldByName("Situação").asString() == "PE";
    DBGridItens->setReadOnly(true);  // items are edited in their own window only
    // This can open the grid as well as lock it: a pending order makes it editable whatever was
    // set before. That is why the closed-settlement lock in mostraSituacaoCompleta comes after the
    // call to this method.
    view_FormaPagamento->setReadOnly(!pendente);
    for (ui::SpeedButton* b : {SpeedButton6, SpeedButton11, SpeedButton13, SpeedButton15, SpeedButton16})
        b->setEnabled(pendente);
}

// The first lot is the one with the lowest SEQUENCIA, and the lowest id if two share it. The
// answer is true when that lot is in a settlement that is closed and not cancelled. An order
// without lots makes the subquery null, which matches nothing, so the count is 0 and the answer
// false; a later lot being settled does not change it either.
bool TF_OrdemCompraDetalhe::primeiroLoteAcertado() {
    // Only a closed settlement holds the lot: one still open may yet change the order's payment forms.
    return conexao()
               .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A WHERE "
                       "A.ID_ACERTO = AL.ID_ACERTO AND A.ENCERRADO = 1 AND NVL(A.CANCELADO, 0) = 0 AND AL.ID_LOTE_ABATE = "
                       "(SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID "
                       "ORDER BY SEQUENCIA, ID_LOTE_ABATE LIMIT 1)",
                       {{"ID", idOrdem()}})
               .toInt() > 0;
}

// With approval in use, the situations 'AP', 'RE' and 'FE' lock the dates, adviser, rancher,
// property and person responsible, together with their buttons. The method works both ways: in any
// other situation it enables those same controls, so a lock that has to survive must be applied
// after it.
void TF_OrdemCompraDetalhe::travaAposAprovacao() {
    if (valorInteiro(Q_Parametros, "APROVACAO_ORDEM_COMPRA") != 1) return;
    const QString s = ordem().fieldByName("Situação").asString();
    const bool travada = s == "AP" || s == "RE" || s == "FE";
    const QList<QWidget*> itens = {SpeedButton11, SpeedButton13, DBEdit1, DBEdit2, DBEdit3, SpeedButton12,
                                   SpeedButton9, SpeedButton10, DBEDT_ResponsavelAbate, BTN_ResponsavelAbate,
                                   MovrenDBDateTimeEdit1, MovrenDBDateTimeEdit2};
    for (QWidget* w : itens) w->setEnabled(!travada);
    // On a locked order the include button is not simply switched off: habilitaBotaoInclui decides
    // whether items may still be added. On an unlocked one it is enabled without asking.
    SpeedButton6->setEnabled(travada ? habilitaBotaoInclui() : true);
    // An approved order loses these two buttons at once, while 'RE' loses them when its first lot
    // is in a closed settlement. For 'FE' neither condition holds, so the buttons keep the state
    // they had. The settlement query runs for 'RE' alone, because && stops before it otherwise.
    if (travada && ((s == "RE" && primeiroLoteAcertado()) || s == "AP")) {
        SpeedButton15->setEnabled(false);
        SpeedButton16->setEnabled(false);
    }
    view_FormaPagamento->setReadOnly(true);
}

// True means the caller may go on. One closed lot is enough to refuse, and a lot counts as closed
// when both its closing date and closing user are filled. When the parameter is off the lots are
// not looked at.
bool TF_OrdemCompraDetalhe::validarLoteEncerradoComNegociacaoOC() {
    if (valorInteiro(Q_Parametros, "VALIDAR_ESPECIE_NEGOCIADA_OC") != 1) return true;
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID "
                    "AND DATA_ENCERRAMENTO IS NOT NULL AND USUARIO_ENCERRAMENTO IS NOT NULL",
                    {{"ID", idOrdem()}})
            .toInt() == 0)
        return true;
    ui::showMessage("Atenção!! O Lote já foi encerrado.", ui::MessageKind::Warning, "Atenção");
    return false;
}

// True means nothing stands in the way: either the company does not use table prices or the order
// has at least one price row. A single row is enough, and species without a price are not checked
// here.
bool TF_OrdemCompraDetalhe::precosNegociadosInformados() {
    if (!F_OrdemCompra || F_OrdemCompra->parametroCompra("INFORMAR_PRECO_TABELA_OC") != 1) return true;
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", idOrdem()}})
            .toInt() > 0)
        return true;
    ui::showMessage("Atenção! Preços negociados não informados!", ui::MessageKind::Warning);
    // The negotiated term is where the user starts the negotiation.
    if (DBEdit5->isEnabled() && DBEdit5->isVisible()) DBEdit5->setFocus();
    return false;
}

// Sets the pictures of the three state buttons and the futures panel from the situation `s` and
// the pair modNulo and mod. The pair matters for 'FE' alone. For an 'FE' whose mod is present but
// not above zero no row applies, and both pictures and panel stay as they were.
void TF_OrdemCompraDetalhe::aplicaGlifos(const QString& s, bool modNulo, double mod) {
    if (!F_OrdemCompra) return;
    const TF_OrdemCompra& b = *F_OrdemCompra;
    // Each flag puts the return picture on one button, in the order close, cancel, approve, and
    // false restores that button's own picture. A cancelled order, for example, passes (false,
    // true, false): SpeedButton28 shows the way back while the other two show their usual action.
    // All three are set on each call, so no picture is left over from the previous situation.
    auto glifos = [&](bool f, bool c, bool a) {
        SpeedButton25->setGlyph(f ? b.ImageRetorna : b.ImageFechar);
        SpeedButton28->setGlyph(c ? b.ImageRetorna : b.ImageCancelar);
        SpeedButton38->setGlyph(a ? b.ImageRetorna : b.ImageAprovar);
    };
    // The futures box follows the same rows: offered only for a pending order.
    const bool linha = s == "PE" || s == "AC" || s == "RE" || s == "CA" || s == "AP" || (s == "FE" && (modNulo || mod > 0));
    if (linha) gbNegociacaoMercadoFuturo->setEnabled(s == "PE");
    if (s == "PE" || s == "AC" || s == "RE" || (s == "FE" && mod > 0)) glifos(false, false, false);
    else if (s == "FE" && modNulo)
        glifos(true, false, false);
    else if (s == "CA")
        glifos(false, true, false);
    else if (s == "AP")
        glifos(false, false, true);
}

// Consultation: nothing but leaving.
void TF_OrdemCompraDetalhe::somenteConsulta() {
    // The sweep over the window comes first and the exit button is enabled after it; the other way
    // round the user would be left without that button.
    HabilitaControles(this, false);
    B_Sair->setEnabled(true);
    // The editor's own menu would save or start a new order by its keys (Ctrl+S, Insert) all the same.
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
}

// Mode \"C\" makes the window read-only and stops there. Mode \"F\" hides two pages, opens the
// lots page and locks the controls listed in travasDoAcerto. Any other value, including the \"O\"
// assumed without F_OrdemCompra, changes nothing here.
void TF_OrdemCompraDetalhe::aplicaModo() {
    const QString modo = F_OrdemCompra ? F_OrdemCompra->form : QString("O");
    if (modo == "C") {
        somenteConsulta();
        return;
    }
    if (modo == "F") {
        TabSheet5->setTabVisible(false);
        TabSheet9->setTabVisible(false);
        if (TabSheetLotes) PageControl2->setActivePage(TabSheetLotes);
        for (QWidget* w : travasDoAcerto())
            if (w) w->setEnabled(false);
        view_FormaPagamento->setReadOnly(true);
    }
}

// This one list serves both aplicaModo, which disables the controls, and travadoPeloModo, which
// tells other code that they are locked. A control added here is covered by both, and both test
// for null.
QList<QWidget*> TF_OrdemCompraDetalhe::travasDoAcerto() const {
    // Reopened from a settlement, the order is settled on its negotiation: the items added or removed, the
    // payment forms, the dates, the platform scale, the weight basis, the bonus participation and the
    // negotiated prices stay as they are.
    return {SpeedButton6,          SpeedButton13, SpeedButton15,           SpeedButton16, MovrenDBDateTimeEdit1,
            MovrenDBDateTimeEdit2, DBCheckBox2,   cxDBRadioGroupNegociacao, DBCheckBox5,   cxButtonAlteraPrecoNegociado};
}

// In mode \"C\" the answer is true for any control, even a null one. In mode \"F\" it is true for
// the controls of travasDoAcerto, and in other modes it is false. Code about to enable a control
// can ask here first, so that it does not undo the mode's lock.
bool TF_OrdemCompraDetalhe::travadoPeloModo(QWidget* w) const {
    const QString modo = F_OrdemCompra ? F_OrdemCompra->form : QString("O");
    return modo == "C" || (modo == "F" && w && travasDoAcerto().contains(w));
}

void TF_OrdemCompraDetalhe::habilitaTipoAbate() {
    // The slaughter type stays open until a slaughter exists for the order. PageControl2Change
    // asks again on each page change, so one recorded while the window is open is noticed then.
    if (pnlTipoAbate) pnlTipoAbate->setEnabled(!(F_OrdemCompra && F_OrdemCompra->VerificaExisteAbate()));
}

// --- monitoring ----------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::configuraMonitoramento() {
    const int integracao = F_OrdemCompra ? F_OrdemCompra->parametroCompra("UTILIZA_INTEGRACAO_NICEPLANET") : 0;
    const int obrigatorio = F_OrdemCompra ? F_OrdemCompra->parametroCompra("OBRIGAT_NUMERO_MONITORAMENTO") : 0;
    db::Query& o = ordem();
    // The two parameters open different things. With the integration at 0 and the number
    // obligatory, the order's own number is shown, but the receiving number and the monitoring
    // page stay hidden. With the integration at 1 all three are available.
    const bool mostra = integracao == 1 || obrigatorio == 1;
    DBEdtNumeroTAC->setVisible(mostra);
    pnlNumeroMonitoramento->setVisible(integracao == 1);
    const bool pendente = o.fieldByName("Situação").asString() == "PE";
    DBEdtNumeroTAC->setEnabled(pendente);
    DBEdtNumeroTACReceb->setEnabled(pendente);
    // The monitoring requests belong to the integration: without it their page is not offered.
    if (tabMonitoramento) tabMonitoramento->setTabVisible(integracao == 1);
    if (integracao != 1) return;
    // The farms whose monitoring the order follows.
    LimpaClausulaIn(25);
    // The list is cleared first, so that farms put there by an earlier call do not mix with this
    // order's. The receiving property is added when it is neither null nor 0, since an order may
    // have none.
    InsereClausulaIn(25, QVariant(o.fieldByName("ID_PROPRIEDADE_RURAL").asFloat()));
    if (!o.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").isNull() &&
        o.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").asFloat() != 0)
        InsereClausulaIn(25, QVariant(o.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").asFloat()));
}

// --- pages ---------------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::abreGadoRecebido() {
    // Parameters are set while the query is closed and take effect on the open. When there is no
    // reception to read, 0 is used as the id, so the heads of the reception shown before do not
    // stay in the grid.
    Q_GadoRecebido->close();
    Q_GadoRecebido->paramByName("ID_RECEBIMENTO_GADO")
        .setValue(Q_Recebimento->active() && !Q_Recebimento->isEmpty()
                      ? Q_Recebimento->fieldByName("Número").value()
                      : QVariant(0));
    Q_GadoRecebido->open();
}

void TF_OrdemCompraDetalhe::abreRecebimentos() {
    Q_Recebimento->close();
    Q_Recebimento->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Q_Recebimento->open();
    abreGadoRecebido();
}

// The page depends on the GUIA parameter. When it is off the tab is hidden and the query is not
// run, so showing the order costs nothing for companies that do not use the guides.
void TF_OrdemCompraDetalhe::abreGuiasICMS() {
    const bool guia = F_OrdemCompra && F_OrdemCompra->parametroCompra("GUIA") == 1;
    TbS_GuiaRecolhimentoICMS->setTabVisible(guia);
    if (!guia) return;
    Qr_OrdemComprasGuia->close();
    Qr_OrdemComprasGuia->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(idOrdem());
    Qr_OrdemComprasGuia->open();
}

void TF_OrdemCompraDetalhe::PageControl2Change() {
    // A price line being edited is stored before the page goes.
    if (Q_LoteAbatePreco && Q_LoteAbatePreco->active() && Q_LoteAbatePreco->state() != db::DataSetState::Browse)
        Q_LoteAbatePreco->post();
    ui::TabSheet* p = PageControl2->activePage();
    habilitaTipoAbate();
    // TabSheetLotes may be null, as the tests elsewhere show. Checking `p` first keeps a missing
    // active page from matching a missing lots page.
    if (p && p == TabSheetLotes) {
        entraPaginaLotes();
    } else if (p == TabSheet2) {
        AtivaQuery();
    } else if (p == tabContaBancaria) {
        db::Query& o = ordem();
        // Only a change is posted: a posted row counts as one to save when the window is left.
        if (o.state() != db::DataSetState::Browse && alteradoPeloUsuario(o)) {
            // The post puts the changes in the row and the edit returns it to editing at once, so
            // the user can go on typing in the header after visiting the bank account page.
            o.post();
            o.edit();
        }
    } else if (p == TabSheet9) {
        abreRecebimentos();
    } else if (p == TabSheet5) {
        Ativa_Adiantamento();
    }
}

// Prepares the lots page in a fixed order: save the order, reload the lots, return to the lot that
// was selected, then lock the price columns again.
void TF_OrdemCompraDetalhe::entraPaginaLotes() {
    db::Query& o = ordem();
    // A changed order is saved first unless a settlement (not cancelled) holds it.
    const bool acerto = conexao()
                            .scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O AND NVL(CANCELADO, 0) = 0",
                                    {{"O", idOrdem()}})
                            .toInt() > 0;
    // Three things must hold before saving: no settlement that still counts, a row in Edit and a
    // real change. A new order, still in Insert, is not saved by this step.
    if (!acerto && o.state() == db::DataSetState::Edit && o.modified()) {
        Grava();
        // A successful save leaves the row in Browse, so it is put back into editing for the rest
        // of the window. If the save did not go through, the row is still being edited and is left
        // alone.
        if (o.state() == db::DataSetState::Browse) o.edit();
    }
    // The current lot is read before abreLotesAbate reloads the list, because the position would
    // be lost with it. If the lot is still there the row is found again and the focus handler is
    // called by hand, so that what depends on the selected lot is loaded for it. A value of 0
    // means there was none to return to.
    const double lote = idLoteAtual();
    abreLotesAbate();
    if (lote != 0 && Q_LoteAbate->locate("ID_LOTE_ABATE", lote)) cxGrid2DBTableView1FocusedRecordChanged();
    DigitaValorComissao();
    // The price columns stay closed until the prices are changed after a login.
    login_alteracao_LoteAbatePreco = false;
    ui::DBGrid* g = cxGrid1DBBandedTableView1;
    for (const char* c : {"VALOR_UNITARIO", "PESO", "CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO", "QUANTIDADE"})
        if (const int i = g->columnOfField(c); i >= 0) {
            g->setColumnReadOnly(i, true);
            // Read-only stops typing, and clearing focusable also keeps the cursor from stopping
            // in these cells. Columns the grid does not have give a negative index and are
            // skipped.
            g->column(i).focusable = false;
        }
}

// --- new order -----------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::B_NovoClick() {
    // The inherited step runs first, since everything after it works on the record it leaves in
    // ordem().
    TF_DetailGrid5::B_NovoClick();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(PERMISSAO_ORDEM_COMPRA_GADO, 0) FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = :U",
        {{"U", UsuarioBanco().trimmed().toUpper()}});
    // The user name is trimmed and upper-cased on both sides of the comparison. An employee record
    // shows the lots page when the right is 1 and hides it otherwise; a user without a record
    // keeps the page as it was.
    if (!rs.rows.isEmpty() && TabSheetLotes) TabSheetLotes->setTabVisible(rs.rows[0].value(0).toInt() == 1);
    PageControl2->setActivePage(TabSheet2);
    // The order on screen before may have left locks behind, so everything is enabled first,
    // AtivaBotoes then sets the buttons for the new record, and the five header edits are opened
    // last. A widget has to be enabled to take the focus in Qt, so the setFocus follows them.
    HabilitaControles(this, true);
    AtivaBotoes(ordem());
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit7, DBEdit1, DBEdit2, DBEDT_ResponsavelAbate, DBEdit3})
        w->setEnabled(true);
    DBEdit1->setFocus();
    if (MovrenDBRadioGroup1->isEnabled()) MovrenDBRadioGroup1Click();
    abreFilhas();
    // The payment grid may still be read-only from the previous order, since travaAposAprovacao
    // leaves it so whenever approval is in use. A new order needs it open.
    view_FormaPagamento->setReadOnly(false);
}

// --- the rest of the show step -------------------------------------------------------------------------

// The order's rancher must still be an owner: its name is refreshed, or the user is told and sent to the
// rancher edit with the name emptied.
void TF_OrdemCompraDetalhe::confereRancher() {
    db::Query& o = ordem();
    db::Field& codigo = o.fieldByName("Código Pecuarista");
    // An order with no rancher yet, as a new one has, is not an error and brings no message.
    if (codigo.isNull() || codigo.asFloat() == 0) return;
    // One query answers both questions: no row means the code no longer belongs to an entity of
    // type 5, and a row carries the current name.
    const db::ResultSet rs = conexao().select(
        "SELECT E.NOME FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :C AND EXISTS (SELECT 1 FROM "
        "KORVA_VEN.RELACIONAMENTO_ENTIDADE R JOIN KORVA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
        "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5)",
        {{"C", codigo.asFloat()}});
    // Fields can be written in Edit or Insert alone. When the order is merely being looked at, the
    // message is still shown but the stored name is not touched.
    const bool editando = o.state() == db::DataSetState::Edit || o.state() == db::DataSetState::Insert;
    if (rs.rows.isEmpty()) {
        ui::showMessage("O Código selecionado não é um pecuarista válido! ", ui::MessageKind::Information);
        if (DBEdit2->isEnabled()) DBEdit2->setFocus();
        if (editando) o.fieldByName("Pecuarista").clear();
        return;
    }
    // Only a changed name touches the row, so that opening an order leaves nothing to save.
    if (editando && o.fieldByName("Pecuarista").asString() != rs.rows[0].value(0).toString())
        o.fieldByName("Pecuarista").setValue(rs.rows[0].value(0));
}

// The steps here overwrite one another's control states, so their order is part of the rule: first
// the state buttons, then the panels and parameters, then the daily limit, and the
// closed-settlement lock at the end. A new step that enables controls belongs above that last
// block.
void TF_OrdemCompraDetalhe::mostraSituacaoCompleta() {
    db::Query& o = ordem();
    // A company that bills from the order re-decides the state buttons whatever the mode.
    if (ValorConfiguracao("GERA_FATURAMENTO_ORDEM_COMPRA").toInt() != 0) {
        AtivaBotoes(o);
    } else if (o.state() == db::DataSetState::Edit && F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate()) {
        // A closed slaughter schedule keeps the rancher and the property.
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit3, SpeedButton9, SpeedButton10,
                                                          DBEDT_ResponsavelAbate, BTN_ResponsavelAbate})
            w->setEnabled(false);
    }
    const QString modo = F_OrdemCompra ? F_OrdemCompra->form : QString("O");
    // This flag is read from the order's own row, unlike the neighbouring ones that come from
    // company parameters, so the validity line can differ from one order to the next.
    const int validade = valorInteiro(&o, "UTILIZA_VALIDADE_OC");
    lblValidadeOc->setVisible(validade == 1);
    DBTextValidade->setVisible(validade == 1);
    const QString faturamento = o.fieldByName("DATA_USUARIO_FATURAMENTO").asString().trimmed();
    pnlSituacaoFaturamento->setVisible(!faturamento.isEmpty());
    lblSituacaoFaturamento->setText(faturamento);
    DBCheckBox1->setVisible(F_OrdemCompra && F_OrdemCompra->parametroCompra("VISUALIZA_COMPRA_TRANSFERENCIA") == 1);
    DBCheckBoxEtiquetaCouro->setVisible(valorInteiro(Q_Parametros, "IMPRIMIR_ETIQUETA_COURO_P1") == 1);
    DBCheckBox4->setText(valorInteiro(Q_Parametros, "UTILIZA_ALIQUOTA_DESCONTO") == 1 ? "Funrural Livre"
                                                                                       : "Desconto Livre");
    confereRancher();
    // The free-Funrural box is offered for ranchers whose Funrural is shown apart.
    DBCheckBox4->setVisible(conexao()
                                .scalar("SELECT COUNT(*) FROM KORVA_PEC.PECUARISTA WHERE ID_ENTIDADE = :E "
                                        "AND DESTACA_FUNRURAL = 1",
                                        {{"E", o.fieldByName("ID_ENTIDADE_PROPRIETARIO").value()}})
                                .toInt() > 0);
    DBEdit7->setVisible(F_OrdemCompra && F_OrdemCompra->parametroCompra("INFORMAR_COMPRADOR_OC") == 1);
    // The lots page follows the employee's right (the window keeps it without an employee record).
    if (modo == "O" && TabSheetLotes) {
        const db::ResultSet rs = conexao().select(
            "SELECT NVL(PERMISSAO_ORDEM_COMPRA_GADO, 0) FROM KORVA_RH.FUNCIONARIO WHERE UPPER(TRIM(USERNAME)) = :U",
            {{"U", UsuarioBanco().trimmed().toUpper()}});
        // As in B_NovoClick, a user without an employee record keeps the page; a record with any
        // value other than 1 hides it.
        if (!rs.rows.isEmpty()) TabSheetLotes->setTabVisible(rs.rows[0].value(0).toInt() == 1);
    }
    // DBCheckBox4 is not part of travasDoAcerto, so in mode \"F\" it is locked here separately.
    // The other two repeat the lock of that mode, in case the state buttons decided above changed
    // them.
    if (modo == "F" || modo == "C")
        for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox2, cxDBRadioGroupNegociacao, DBCheckBox4})
            w->setEnabled(false);
    abrePrecosNegociados();
    abreTabelaDesconto();
    const bool futuro = F_OrdemCompra && F_OrdemCompra->parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1;
    gbNegociacaoMercadoFuturo->setVisible(futuro);
    // When the company does not accept futures negotiation the panel is hidden and this step is
    // skipped, so the order's flag is not looked at.
    if (futuro) HabilitaNegociacaoMercadoFuturo(o.fieldByName("NEGOCIACAO_MERCADO_FUTURO").asInteger() == 1);
    abreGuiasICMS();
    configuraMonitoramento();
    // Q_Empresa is tested for being open before its field is read; without it, or without
    // F_OrdemCompra, the integration page stays hidden.
    tabApiIntegracao->setTabVisible(F_OrdemCompra && F_OrdemCompra->Q_Empresa->active() &&
                                    F_OrdemCompra->Q_Empresa->fieldByName("UTILIZA_INTEG_API_ARDENO").asInteger() == 1);
    atualizaDigitaComissao();
    habilitaTipoAbate();
    bloquearEdicaoAlcadaCompra();
    // An order whose first lot is in a closed settlement is only looked at (companies that bill from the
    // order decide by the state buttons instead). Last, so that nothing above enables a control again.
    if (ValorConfiguracao("GERA_FATURAMENTO_ORDEM_COMPRA").toInt() == 0 && o.state() == db::DataSetState::Edit &&
        Q_LoteAbate->active() && !Q_LoteAbate->isEmpty() &&
        Q_LoteAbate->fieldByName("ACERTO_ENCERRADO").asInteger() > 0) {
        // The condition relies on the lots being loaded already: with Q_LoteAbate closed or empty
        // the lock is not applied. ACERTO_ENCERRADO is read from the row the query stands on.
        somenteConsulta();
        view_FormaPagamento->setReadOnly(true);
    }
}
