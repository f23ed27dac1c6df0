// The order's contract page: the contract price built from the indicators before slaughter and the hedge
// applied, the hedge links (applied from the rancher's negotiations, removed), the settlement release
// that freezes the indicators, and the sales contracts linked to the order.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cattle/orders/colunas_grade.h"
#include "cattle/orders/consulta_janela.h"
#include "cattle/orders/contrato_ordem.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// The connection is fetched from the default database on every call and not kept, so the
// statements below follow whatever connection that database holds at the moment.
db::Connection& base() { return db::defaultDatabase()->connection(); }

// Grids of these pages are display surfaces: read-only, parented to the page that shows them, and
// changed through the buttons and the lotes calls below rather than by typing.
ui::DBGrid* grade(QWidget* pai, const char* nome, db::DataSource* fonte) {
    auto* g = new ui::DBGrid(pai, nome);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    return g;
}

// A null variant converts to 0, so an order that has no figure yet is shown with a zero amount and
// two decimals instead of an empty caption.
QString dinheiro(const QVariant& v) { return db::formatFloat("##,###,##0.00", v.toDouble()); }

}  // namespace

// Falls back to a plain two-decimal mask when the currency has none. The query already replaces a
// null mask with the same text, so this test matters for a mask made of blanks alone. A mask with
// content is used as it is stored, without trimming.
QString TF_OrdemCompraDetalhe::formataValorContrato(double valor, const QString& mascara) {
    return db::formatFloat(mascara.trimmed().isEmpty() ? QString(",0.00") : mascara, valor);
}

// Builds two pages inside pgContratos, with their queries, but opens none of the queries: no order
// or contract is bound yet, and atualizaPrecosContratos does both later. TabSheetLotes and
// pgContratos must already exist, so the lots page has to be built before this is called.
void TF_OrdemCompraDetalhe::criaPaginaContratos() {
    // The contract pages follow the lots' "Acerto" page on the slaughter-lots tab.
    tabContratos = TabSheetLotes;
    TabSheet1 = pgContratos->addPage("TabSheet1", "Preço Contratual");
    auto* c1 = new QVBoxLayout(TabSheet1);
    auto* l1 = ui::addRow(c1);
    lblContrato = ui::labelled(l1, "Contrato", new ui::Label(TabSheet1, "lblContrato"));
    lblVigencia = ui::labelled(l1, "Vigência", new ui::Label(TabSheet1, "lblVigencia"));
    lblFornecedor = ui::labelled(l1, "Fornecedor", new ui::Label(TabSheet1, "lblFornecedor"));
    auto* l2 = ui::addRow(c1);
    lblDiasMedia = ui::labelled(l2, "Indicadores referente aos último", new ui::Label(TabSheet1, "lblDiasMedia"));
    lblMediaIndicadores = ui::labelled(l2, "Média Indicadores", new ui::Label(TabSheet1, "lblMediaIndicadores"));
    lblPesoAplicadoIndicadores = ui::labelled(l2, "Peso Aplicado", new ui::Label(TabSheet1, "lblPesoAplicadoIndicadores"));
    // The quotations of the indices tied to one contract, with both ends of the date range
    // included. The left joins keep a quotation whose index or region is not found, and the
    // movement id breaks ties between quotations of one day so that the order of the rows is
    // stable.
    Q_Indice = consultaDaJanela(this, "Q_Indice",
                        "SELECT M.ID_INDICE_PRECO_MP_MOVIMENTO, M.DATA_INDICADOR \"Data\", I.DESCRICAO \"Índice\", M.UF, R.DESCRICAO "
                        "\"Região\", M.VALOR_MACHO \"Macho\" FROM KORVA_PEC.INDICE_PRECO_MP_MOVIMENTO M JOIN "
                        "KORVA_PEC.CONTRATO_MP_INDICE_PRECO_MP CI ON CI.ID_INDICE_PRECO_MP = M.ID_INDICE_PRECO_MP "
                        "LEFT JOIN KORVA_PEC.INDICE_PRECO_MP I ON I.ID_INDICE_PRECO_MP = M.ID_INDICE_PRECO_MP "
                        "LEFT JOIN KORVA_PEC.REGIAO_COMPRA_MATERIA_PRIMA R ON R.ID_REGIAO_COMPRA_MATERIA_PRIMA = "
                        "M.ID_REGIAO_COMPRA_MATERIA_PRIMA WHERE CI.ID_CONTRATO_MP = :ID_CONTRATO AND M.DATA_INDICADOR "
                        "BETWEEN :INICIO AND :FIM ORDER BY M.DATA_INDICADOR DESC, M.ID_INDICE_PRECO_MP_MOVIMENTO");
    Q_Indice->afterOpen = [](db::Query& q) { q.fieldByName("Macho").setDisplayFormat("##,###,##0.00"); };
    gridIndicadores = grade(TabSheet1, "gridIndicadores", fontePagina(Q_Indice));
    c1->addWidget(gridIndicadores, 1);
    mostraColunasAoAbrir(*gridIndicadores, *Q_Indice,
                         {{"Data", "Data", 80}, {"Índice", "Índice", 200}, {"UF", "UF", 40}, {"Região", "Região", 200},
                          {"Macho", "Macho", 90}});
    auto* l3 = ui::addRow(c1);
    lblMediaHedge = ui::labelled(l3, "Média Hedge", new ui::Label(TabSheet1, "lblMediaHedge"));
    lblPesoAplicadoContrato = ui::labelled(l3, "Peso Aplicado", new ui::Label(TabSheet1, "lblPesoAplicadoContrato"));
    btnAddContrato = new ui::SpeedButton(TabSheet1, "btnAddContrato", "Incluir", "Inclui Adiantamento na Ordem de Compra");
    btnExcluirContrato = new ui::SpeedButton(TabSheet1, "btnExcluirContrato", "Excluir", "Exclui Adiantamento da Ordem de Compra");
    l3->addWidget(btnAddContrato);
    l3->addWidget(btnExcluirContrato);
    // The alias ID is the key of the link between the order and a negotiation;
    // btnExcluirContratoClick reads it by that name to remove the link. The weight comes from the
    // link, being the share this order uses, while both prices come from the negotiation itself.
    Q_ContratoHedge = consultaDaJanela(this, "Q_ContratoHedge",
                               "SELECT O.ID_CONTRATO_HEDGE_NEGOCIADO_OC \"ID\", H.CODIGO_HEDGE \"Código\", N.OBSERVACAO "
                               "\"Observação\", N.VALOR_ARROBA \"Negociação\", N.VALOR_ARROBA_LIBERADO \"Valor@\", O.PESO_UTILIZADO "
                               "\"Peso@\", O.ID_CONTRATO_HEDGE_NEGOCIADO, H.ID_CONTRATO_HEDGE, N.DATA_TRAVA FROM "
                               "KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC O JOIN KORVA_PEC.CONTRATO_HEDGE_NEGOCIADO N ON "
                               "N.ID_CONTRATO_HEDGE_NEGOCIADO = O.ID_CONTRATO_HEDGE_NEGOCIADO LEFT JOIN KORVA_PEC.CONTRATO_HEDGE H "
                               "ON H.ID_CONTRATO_HEDGE = N.ID_CONTRATO_HEDGE WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO "
                               "ORDER BY O.ID_CONTRATO_HEDGE_NEGOCIADO_OC");
    Q_ContratoHedge->afterOpen = [](db::Query& q) {
        q.fieldByName("Negociação").setDisplayFormat("##,###,##0.00");
        q.fieldByName("Peso@").setDisplayFormat("##,###,##0.00");
    };
    gridContratoHedge = grade(TabSheet1, "gridContratoHedge", fontePagina(Q_ContratoHedge));
    c1->addWidget(gridContratoHedge, 1);
    mostraColunasAoAbrir(*gridContratoHedge, *Q_ContratoHedge,
                         {{"ID", "ID", 70}, {"Código", "Código", 90}, {"Observação", "Observação", 260},
                          {"Negociação", "Negociação", 90}, {"Valor@", "Valor@", 90}, {"Peso@", "Peso@", 90}});
    auto* l4 = ui::addRow(c1);
    lblValorFatAcerto = ui::labelled(l4, "Valor Arroba para Faturamento", new ui::Label(TabSheet1, "lblValorFatAcerto"));
    btnLiberarAcerto = new ui::SpeedButton(TabSheet1, "btnLiberarAcerto", "Liberar Acerto", "Liberar Acerto");
    l4->addWidget(btnLiberarAcerto);
    auto* vendas = pgContratos->addPage("TabSheetContratoVenda", "Contratos de Venda");
    auto* c2 = new QVBoxLayout(vendas);
    Q_ContratoVenda = consultaDaJanela(
        this, "Q_ContratoVenda",
        "SELECT OC.ID_ORDEM_COMPRA_GADO_CONTRATO, OC.ID_ORDEM_COMPRA_GADO, OC.ID_CONTRATO, C.NUMERO_CONTRATO \"Contrato\", "
        "C.DESCRICAO DESCRICAO_CONTRATO, C.DATA_CONTRATO, C.VALOR, DECODE(C.SITUACAO_CONTRATO, 1, 'Ag. Liberação', 2, 'Em Produção', "
        "3, 'Suspenso', 4, 'Concluído') SITUACAO_CONTRATO, DECODE(C.TIPO_CONTRATO, 'I', 'Consumo Interno', 'E', 'Exportação') "
        "TIPO_CONTRATO, NVL(IX.MASCARA_MOEDA, ',0.00') MASCARA_MOEDA, CL.RAZAO_SOCIAL CLIENTE, TR.RAZAO_SOCIAL TRADER "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO_CONTRATO OC JOIN KORVA_PCP.CONTRATO C ON C.ID_CONTRATO = OC.ID_CONTRATO "
        "LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = C.CODIGO_INDICE LEFT JOIN KORVA_VEN.ENTIDADE CL ON CL.ID_ENTIDADE = "
        "C.ID_ENTIDADE_CLIENTE LEFT JOIN KORVA_VEN.ENTIDADE TR ON TR.ID_ENTIDADE = C.ID_ENTIDADE_TRADER "
        "WHERE OC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY OC.ID_CONTRATO");
    // The text handler holds a reference to the query, so it must not be kept beyond the query's
    // life. The mask is read when the text of a cell is asked for, not when the query opens.
    Q_ContratoVenda->afterOpen = [](db::Query& q) {
        // The value reads in the currency of its own row.
        q.fieldByName("VALOR").onGetText = [&q](const db::Field& f, bool) {
            return formataValorContrato(f.asFloat(), q.fieldByName("MASCARA_MOEDA").asString());
        };
    };
    gridContratoVenda = grade(vendas, "gridContratoVenda", fontePagina(Q_ContratoVenda));
    c2->addWidget(gridContratoVenda, 1);
    mostraColunasAoAbrir(*gridContratoVenda, *Q_ContratoVenda,
                         {{"Contrato", "Contrato", 80}, {"DESCRICAO_CONTRATO", "Descrição", 220},
                          {"DATA_CONTRATO", "Data", 80}, {"VALOR", "Valor", 110}, {"SITUACAO_CONTRATO", "Situação", 100},
                          {"TIPO_CONTRATO", "Tipo", 110}, {"CLIENTE", "Cliente", 220}, {"TRADER", "Trader", 220}});

    pgContratos->onChange = [this](QObject*) { pgContratosChange(); };
    btnAddContrato->onClick = [this](QObject*) { btnAddContratoClick(); };
    btnExcluirContrato->onClick = [this](QObject*) { btnExcluirContratoClick(); };
    btnLiberarAcerto->onClick = [this](QObject*) { btnLiberarAcertoClick(); };
}

// The price page is recalculated on each visit rather than kept from the last one. The sales
// contracts page has no branch of its own, since atualizaPrecosContratos opens its query together
// with the hedge query.
void TF_OrdemCompraDetalhe::pgContratosChange() {
    if (pgContratos->activePage() == TabSheetAcerto)
        colunasAcerto();
    else if (pgContratos->activePage() == TabSheet1)
        atualizaPrecosContratos();
}

// Works in three stages that depend on their order: calculate the prices and put them in the
// edited order row, read the order and its contract back for the captions, then rebind and reopen
// the three grids. The buttons of the page call it after a change so that row, captions and grids
// agree.
void TF_OrdemCompraDetalhe::atualizaPrecosContratos() {
    const double ordemId = idOrdem();
    // Both 1 and 2 turn pricing on. An unset parameter reads as 0, and then the captions come from
    // the figures stored on the order.
    const int usaContrato =
        base()
            .scalar("SELECT NVL(P.UTILIZA_CONTRATO_MP, 0) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P, KORVA_PEC.ORDEM_COMPRA_GADO O "
                    "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA",
                    {{"O", ordemId}})
            .toInt();
    lotes::PrecoContratoOrdem preco;
    const bool calcula = usaContrato == 1 || usaContrato == 2;
    // In consultation the calculation still runs, but its result goes neither to the row nor to
    // the captions. With no main order window the page counts as editable.
    const bool consulta = F_OrdemCompra && F_OrdemCompra->form == "C";
    if (calcula) {
        lotes::calculaPrecosContratos(base(), ordemId, &preco);
        // The figures go into the order row the window edits and are stored only when the user saves it: an
        // order opened to be looked at keeps its contract and prices as they are.
        db::Query& o = ordem();
        if (!consulta && o.active() && !o.isEmpty()) {
            if (o.state() == db::DataSetState::Browse) o.edit();
            // Column names are paired with results. A null column is set even when the result is
            // 0, so it ends up with a value, and a column absent from the order dataset is passed
            // over.
            const std::pair<const char*, double> campos[] = {
                {"MEDIA_INDICADORES", preco.mediaIndicadores},     {"PESO_APLICADO_INDICADORES", preco.pesoAplicadoIndicadores},
                {"MEDIA_HEDGE", preco.mediaHedge},                 {"PESO_APLICADO_CONTRATO", preco.pesoAplicadoContrato},
                {"VALOR_BASE_MACHO", preco.valorBaseMacho},        {"AJUSTE_MACHO_PRAZO", preco.ajusteMachoPrazo},
                {"PERCENTUAL_ACRESCIMO_FUNRURAL", preco.percentualAcrescimoFunrural}, {"VALOR_FAT_ACERTO", preco.valorFatAcerto}};
            // Only a figure that changed is set, so that an order whose figures agree is not left changed.
            for (const auto& [campo, valor] : campos)
                if (db::Field* f = o.findField(campo); f && (f->isNull() || f->asFloat() != valor)) f->setAsFloat(valor);
            if (db::Field* f = o.findField("TIPO_AJUSTE_MACHO_PRAZO"); f && f->value() != QVariant(preco.tipoAjusteMachoPrazo))
                f->setValue(preco.tipoAjusteMachoPrazo);
        }
    }
    // The contract in force, its window of indicators and the figures stored on the order.
    const double contrato = lotes::contratoVigente(base(), ordemId);
    // The contract is joined through the bound id, not through a column of the order, and outer
    // joined: an order with no contract in force still gives one row, with the contract columns
    // null and the days at 0. The code below reads columns by position, 0 to 12, so a new column
    // belongs at the end.
    const db::ResultSet c = base().select(
        "SELECT C.ID_CONTRATO_MP, C.DATA_VIGENCIA_INICIAL, C.DATA_VIGENCIA_FINAL, NVL(C.DIAS_MEDIA_INDICADORES, 0), E.NOME, "
        "O.DATA_ABATE, O.CODIGO_EMPRESA, O.MEDIA_INDICADORES, O.PESO_APLICADO_INDICADORES, O.MEDIA_HEDGE, O.PESO_APLICADO_CONTRATO, "
        "O.VALOR_FAT_ACERTO, NVL(O.LIBERADO_PARA_ACERTO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_PEC.CONTRATO_MP C ON "
        "C.ID_CONTRATO_MP = :C LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO WHERE "
        "O.ID_ORDEM_COMPRA_GADO = :O",
        {{"C", contrato}, {"O", ordemId}});
    // An order not stored yet has no row, and the captions and grids then stay as they were.
    if (c.rows.isEmpty()) return;
    const auto& r = c.rows[0];
    // Dates arrive as Julian numbers; a null one becomes empty text instead of a false date.
    auto data = [](const QVariant& v) { return v.isNull() ? QString() : db::fromJulian(v.toDouble()).date().toString("dd/MM/yyyy"); };
    lblContrato->setCaption(r[0].isNull() ? QString() : QString::number(r[0].toLongLong()));
    lblVigencia->setCaption(r[0].isNull() ? QString() : data(r[1]) + " a " + data(r[2]));
    lblFornecedor->setCaption(r[4].toString());
    lblDiasMedia->setCaption(QString::number(r[3].toInt()) + " dias anteriores à data de abate " + data(r[5]));
    // The figures just worked out for the row being edited, or those stored on the order when it is only
    // consulted or the plant prices no contracts.
    auto figura = [&](int coluna, double calculado) { return calcula && !consulta ? QVariant(calculado) : r[coluna]; };
    lblMediaIndicadores->setCaption("R$ " + dinheiro(figura(7, preco.mediaIndicadores)));
    lblPesoAplicadoIndicadores->setCaption(dinheiro(figura(8, preco.pesoAplicadoIndicadores)) + " @");
    lblMediaHedge->setCaption("R$ " + dinheiro(figura(9, preco.mediaHedge)));
    lblPesoAplicadoContrato->setCaption(dinheiro(figura(10, preco.pesoAplicadoContrato)) + " @");
    lblValorFatAcerto->setCaption("R$ " + dinheiro(figura(11, preco.valorFatAcerto)));
    // The caption doubles as the state of the button: btnLiberarAcertoClick compares it with the
    // text "Liberar Acerto" to choose between releasing and undoing. Changing the wording here
    // without changing it there would turn a release into an undo.
    btnLiberarAcerto->setCaption(r[12].toInt() == 1 ? "Desfazer Liberação Acerto" : "Liberar Acerto");
    Q_Indice->close();
    Q_Indice->paramByName("ID_CONTRATO").setAsFloat(contrato);
    const QDate abate = r[5].isNull() ? QDate() : db::fromJulian(r[5].toDouble()).date();
    const lotes::JanelaIndicadores j =
        abate.isValid() ? lotes::janelaIndicadores(base(), r[6].toDouble(), abate, r[3].toInt()) : lotes::JanelaIndicadores{};
    // Without a valid window both bounds become 0, a range no quotation falls in, so the query
    // still opens and the grid is emptied of the rows it showed before.
    Q_Indice->paramByName("INICIO").setValue(j.valida ? QVariant(db::toJulian(j.inicio)) : QVariant(0));
    Q_Indice->paramByName("FIM").setValue(j.valida ? QVariant(db::toJulian(j.fim)) : QVariant(0));
    Q_Indice->open();
    for (db::Query* q : {Q_ContratoHedge, Q_ContratoVenda}) {
        q->close();
        q->paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(ordemId);
        q->open();
    }
}

// Stops at the first obstacle: a released settlement, an open lot, no choice in the search, or a
// refusal text from aplicaHedge, where an empty text means the hedge was applied. The release is
// read from the database because the order row in the window may hold changes not yet saved.
void TF_OrdemCompraDetalhe::btnAddContratoClick() {
    const double ordemId = idOrdem();
    if (base().scalar("SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", ordemId}})
            .toInt() == 1) {
        ui::showMessage("Atenção! Acerto liberado!", ui::MessageKind::Error);
        return;
    }
    // Counts lots still without a closing date. An order with no lots at all counts 0 and passes
    // this test.
    if (base().scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND DATA_ENCERRAMENTO IS NULL",
                      {{"O", ordemId}})
            .toInt() > 0) {
        ui::showMessage("Atenção! É Necessário encerrar o abate para que seja possível incluir Contratos Hedge!");
        return;
    }
    // The rancher's released negotiations locked by the slaughter date that weigh more than is applied.
    const QVariant escolhido = PesquisaPrimeiraColuna(lotes::sqlHedgesOfertados(base(), ordemId));
    if (escolhido.isNull()) return;
    const QString recusa = lotes::aplicaHedge(base(), ordemId, escolhido.toDouble());
    if (!recusa.isEmpty()) {
        ui::showMessage(recusa, ui::MessageKind::Warning, "Atenção");
        return;
    }
    atualizaPrecosContratos();
}

// Removes the link under the cursor. The stored release is checked before the question is asked,
// and the page is refreshed even after a refusal, since the list on screen may no longer match the
// database.
void TF_OrdemCompraDetalhe::btnExcluirContratoClick() {
    if (!Q_ContratoHedge->active() || Q_ContratoHedge->isEmpty()) return;
    if (base().scalar("SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", idOrdem()}})
            .toInt() == 1) {
        ui::showMessage("Atenção! Acerto liberado!", ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (ui::ask("Deseja Excluir o registro?") != ui::mrYes) return;
    const QString recusa = lotes::excluiHedge(base(), idOrdem(), Q_ContratoHedge->fieldByName("ID").asFloat());
    if (!recusa.isEmpty()) ui::showMessage(recusa, ui::MessageKind::Error);
    atualizaPrecosContratos();
}

void TF_OrdemCompraDetalhe::btnLiberarAcertoClick() {
    const double ordemId = idOrdem();
    // Releasing can be refused with a reason, in which case the method stops; undoing returns no
    // reason. When either goes through, the release is copied back into the edited row below.
    if (btnLiberarAcerto->caption() == "Liberar Acerto") {
        if (ui::ask("Confirma a Liberação do Acerto?") != ui::mrYes) return;
        const QString recusa = lotes::liberarAcerto(base(), ordemId);
        if (!recusa.isEmpty()) {
            ui::showMessage(recusa, ui::MessageKind::Warning);
            return;
        }
    } else {
        if (ui::ask("Confirma Desfazer a Liberação do Acerto?") != ui::mrYes) return;
        lotes::desfazerLiberacaoAcerto(base(), ordemId);
    }
    // The order row the window edits follows the stored release.
    db::Query& o = ordem();
    const db::ResultSet r = base().select(
        "SELECT LIBERADO_PARA_ACERTO, USUARIO_LIBERACAO_ACERTO, DATA_LIBERACAO_ACERTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
        "ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordemId}});
    // Release, user and date were read back from the database. Without this copy a later save of
    // the edited row could write the old values over them. The field names stand in the same order
    // as the selected columns, which the loop relies on.
    if (o.active() && !o.isEmpty() && !r.rows.isEmpty()) {
        if (o.state() == db::DataSetState::Browse) o.edit();
        const char* campos[] = {"LIBERADO_PARA_ACERTO", "USUARIO_LIBERACAO_ACERTO", "DATA_LIBERACAO_ACERTO"};
        for (int i = 0; i < 3; ++i)
            if (db::Field* f = o.findField(campos[i])) f->setValue(r.rows[0][i]);
    }
    atualizaPrecosContratos();
}
