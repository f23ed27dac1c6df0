/*
 * Builds the tax tabs of one outgoing-note item and keeps the item's tax columns consistent while
 * the user edits them. The constructor creates the tabs and wires enter, exit and click handlers;
 * FormShow then resets the working state and loads the item. Enter handlers remember the old
 * value, and several exit handlers compare against it before recomputing, so an unchanged field
 * can be left without overwriting amounts. verifica_situacao turns the situation codes into the
 * tributation, deferral and reduction flags that calcularDesoneracao later reads, so it has to run
 * first. The host editor supplies column names and optional hooks through the configuration, and a
 * refusal ends the running handler by throwing ui::Abort.
 */
#include "notes/outgoing/painel_tributos_item.h"

#include <QDateTime>
#include <QVBoxLayout>
#include <stdexcept>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/rotinas.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/standalone/calculo_item_avulsa.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Enabled state and colour change together, so a closed field also looks closed. A null edit is
// skipped, and corFechado lets each tab keep its own closed colour.
void abre(ui::DBEdit* e, bool aberto, const char* corFechado = "clInactiveBorder") {
    if (!e) return;
    e->setEnabled(aberto);
    e->setColor(ui::stringToColor(aberto ? "clWindow" : corFechado));
}

// A refusal of a field's exit: the message, the focus back on the edit, and the exit ends there.
[[noreturn]] void recusa(ui::DBEdit* e, const QString& texto,
                         ui::MessageKind tipo = ui::MessageKind::Information) {
    ui::showMessage(texto, tipo);
    // Focus is moved only to an edit that can take it. The throw that follows means callers need
    // no return after recusa and must do their checks before writing.
    if (e && e->isEnabled() && e->isVisible()) e->setFocus();
    throw ui::Abort();
}

}  // namespace

// The host's rounding rule wins when one is configured; otherwise the general routine is used,
// with the number of places narrowed to quint8, so casas must lie between 0 and 255.
double TPainelTributosItem::arredonda(int casas, double valor) const {
    return cfg_.arredonda ? cfg_.arredonda(casas, valor) : Arredonda(quint8(casas), valor);
}

// The product comes from the host's function when there is one, else from the item row. Group
// lookups, unit conversion and the monophasic test all go through here so that they agree on the
// product.
double TPainelTributosItem::produto() const {
    return cfg_.sequencialProduto ? cfg_.sequencialProduto() : n("SEQUENCIAL_PRODUTO");
}

// Compares the whole trimmed code, so "002" matches and "102" does not. The monophasic
// calculations branch on the last two digits instead, after asking CSTMonofasico, so the two tests
// are not interchangeable.
bool TPainelTributosItem::monofasicaPorCodigo(const QString& cst) {
    const QString c = cst.trimmed();
    return c == "002" || c == "015" || c == "053" || c == "061";
}

// The order of the steps matters: the two lookup queries and their data sources must exist before
// montaIcmsSt binds its combo boxes to them, and montaPesquisas comes last because it connects
// buttons and edits created by the other steps. The window is the QObject parent, so it deletes
// the panel with itself.
TPainelTributosItem::TPainelTributosItem(QWidget* janela, ui::PageControl* p, Configuracao c)
    : QObject(janela), paginas(p), janela_(janela), cfg_(std::move(c)) {
    // The leading NULL row gives the user a way to choose no format again.
    formato_ = std::make_unique<db::Query>();
    formato_->setSql(
        "SELECT NULL AS CODIGO, '' AS DESCRICAO FROM DUAL\n"
        "UNION ALL SELECT CODIGO, DESCRICAO FROM KORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO");
    // The list depends on the ST amount: above zero only code 1 is offered, at exactly zero codes
    // 2, 3 and 4, and below zero just the NULL row. An operation other than 'S' yields no rows at
    // all. The parameters are set by configurarDief.
    dief_ = std::make_unique<db::Query>();
    dief_->setSql(
        "SELECT NULL AS CODIGO, 'NULL' AS DESCRICAO FROM DUAL WHERE :P_OPERACAO = 'S'\n"
        "UNION ALL\n"
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO FROM KORVA_FIS.V_OP_ST_DIEF_SAIDA\n"
        " WHERE :P_OPERACAO = 'S' AND :P_TIPO = 'DE'\n"
        "   AND ((:P_VALOR > 0 AND CODIGO = 1) OR (:P_VALOR = 0 AND CODIGO IN (2, 3, 4)))");
    // Plain pointers to queries owned by the unique_ptr members; they must not be deleted.
    Q_Formato = formato_.get();
    qryDief = dief_.get();
    dsFormato_ = std::make_unique<db::DataSource>(Q_Formato);
    dsDief_ = std::make_unique<db::DataSource>(qryDief);
    montaIcms();
    montaIcmsSt();
    montaIpi();
    montaPisCofins();
    montaDifal();
    montaIbsCbs();
    montaPesquisas();
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires.
TPainelTributosItem::~TPainelTributosItem() = default;

// --- Item and note
// ------------------------------------------------------------------------------------------

db::Query& TPainelTributosItem::item() const { return *cfg_.item->dataSet(); }
db::Query& TPainelTributosItem::nota() const { return cfg_.detalhe->notaSaida(); }

// Calculations ask this before writing, since v() itself does not look at the state of the data
// set.
bool TPainelTributosItem::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}

// Translates the panel's column name to the host's and falls back to the given name when there is
// no entry. It does not test for an empty mapping, which n, t and v do, so a direct call needs a
// column that the host's row really has.
db::Field& TPainelTributosItem::f(const QString& coluna) const {
    return item().fieldByName(cfg_.colunas.value(coluna.toUpper(), coluna));
}
// A column the editor maps to an empty name is one its item row does not have: it reads as 0 or empty and
// takes no value.
bool TPainelTributosItem::tem(const QString& coluna) const {
    // A name without an entry counts as present under its own name, so a host lists only the
    // columns that differ or are absent.
    const auto i = cfg_.colunas.constFind(coluna.toUpper());
    return i == cfg_.colunas.constEnd() || !i->isEmpty();
}
double TPainelTributosItem::n(const QString& coluna) const { return tem(coluna) ? f(coluna).asFloat() : 0; }
QString TPainelTributosItem::t(const QString& coluna) const {
    return tem(coluna) ? f(coluna).value().toString() : QString();
}
// A write to an absent column is dropped silently, which lets the calculations run unchanged for
// hosts with fewer columns.
void TPainelTributosItem::v(const QString& coluna, const QVariant& valor) {
    if (tem(coluna)) f(coluna).setValue(valor);
}

// Callers divide by 1 - rate / 100, so 100 would divide by zero and anything above it would turn
// the sign; 99.99 still passes. Call it before writing the result, because the message tells the
// user that the values were not changed.
void TPainelTributosItem::recusaAliquotaCheia(double aliquota, const QString& nome) {
    if (aliquota < 100) return;
    ui::showMessage(
        QString::fromUtf8("A alíquota de %1 deve ser menor que 100%. Os valores não foram alterados.")
            .arg(nome),
        ui::MessageKind::Warning);
    throw ui::Abort();
}

// --- Building the tabs
// --------------------------------------------------------------------------------------

ui::DBEdit* TPainelTributosItem::campo(QWidget* pai, QBoxLayout* linha, const char* nome,
                                       const QString& rotulo, const QString& coluna) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(pai, nome), 1);
    // A field without a column is still created, only unbound and hidden, so the member pointers
    // stay valid and handlers and abre need no special case.
    if (tem(coluna))
        e->bind(cfg_.item, cfg_.colunas.value(coluna.toUpper(), coluna));
    else
        e->setVisible(false);
    return e;
}

// The name shown beside a code (nothing where the editor's row lacks the column).
ui::DBText* TPainelTributosItem::descricao(QWidget* pai, QBoxLayout* linha, const char* nome,
                                           const QString& coluna) {
    auto* d = new ui::DBText(pai, nome);
    if (tem(coluna)) d->bind(cfg_.item, cfg_.colunas.value(coluna.toUpper(), coluna));
    linha->addWidget(d, 2);
    return d;
}

// A "calculated with the price list" box: "Sim" stores 1, "Não" 3.
ui::DBRadioGroup* TPainelTributosItem::modalidade(QWidget* pai, const char* nome, const QString& titulo,
                                                  const QString& coluna) {
    auto* r = new ui::DBRadioGroup(pai, nome, titulo);
    r->setItems({"Sim", QString::fromUtf8("Não")});
    r->setValues({"1", "3"});
    r->setColumns(2);
    // As with the edits, the group exists but stays hidden when the row lacks the column, so later
    // setEnabled calls on it remain valid.
    if (tem(coluna))
        r->bind(cfg_.item, cfg_.colunas.value(coluna.toUpper(), coluna));
    else
        r->setVisible(false);
    return r;
}

// A situation lookup: focus the edit (its enter rule keeps the old code), write the chosen code and run the
// edit's exit; a cancelled dialog writes nothing. F3 in the edit presses the button.
void TPainelTributosItem::ligaPesquisa(ui::SpeedButton* botao, ui::DBEdit* edit, const QString& coluna,
                                       const std::function<QVariant()>& pesquisa) {
    // The captured edit, column and lookup are copies held by the button, since this method has
    // long returned when the click comes.
    botao->onClick = [this, edit, coluna, pesquisa](QObject*) {
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        // Called explicitly because setFocus is skipped for a closed edit and may cause no enter
        // when the edit already has the focus. Without the old code, the exit rule could not tell
        // that the situation changed. A second call does no harm, as the enter rules wired here
        // only store the current value. Some edits have no enter rule, hence the test.
        if (edit->onEnter) edit->onEnter(edit);
        const QVariant v = pesquisa();
        // Left before the row is put into edit state, so cancelling the search does not open an
        // edit.
        if (v.isNull()) return;
        if (!emEdicao()) item().edit();
        // The local v hides the method of the same name, hence the explicit this.
        this->v(coluna, v);
        // A picked code goes through the same validation and recalculation as a typed one, and may
        // be refused there with an Abort.
        if (edit->onExit) edit->onExit(edit);
    };
    teclaF3(edit, botao);
}

void TPainelTributosItem::montaPesquisas() {
    ligaPesquisa(b_situacao, DBEdit47, "SITUACAO_TRIBUTARIA_ICMS", [] {
        return PesquisaGlobalParametros(
            QString::fromUtf8("SELECT /*4489*/ CODIGO_SITUACAO_TRIBUTARIA AS \"Situação Tributária\",\n"
                              "       DESCRICAO AS \"Descrição\" FROM KORVA_FIS.Situacao_Tributaria"),
            1, false);
    });
    // The code is the second column of this query, so 2 is passed where the ICMS lookup, with its
    // code first, passes 1.
    ligaPesquisa(b_situacao_pis, DBEdit29, "SITUACAO_TRIBUTARIA_PIS", [] {
        return PesquisaGlobalParametros(
            QString::fromUtf8("SELECT /*4489*/ DESCRICAO AS \"Descrição\",\n"
                              "       CODIGO_SITUACAO AS \"Situação Tributária\"\n"
                              "  FROM korva_fis.situacao_tributaria_pis_cofins"),
            2, false);
    });
    ligaPesquisa(SpeedButton4, DBEdit48, "SITUACAO_TRIBUTARIA_IPI", [] {
        return PesquisaGlobalParametros(
            QString::fromUtf8("SELECT /*7424*/ CODIGO_SITUACAO_IPI AS \"Situação Tributária\",\n"
                              "       DESCRICAO AS \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                              " ORDER BY CODIGO_SITUACAO_IPI"),
            1, false);
    });
    // The PIS situation is read inside the function, at each click, so the list follows the code
    // currently in the row rather than the one present when the tab was built.
    ligaPesquisa(btnNaturezaReceita, DBEditNaturezaReceita, "CODIGO_NATUREZA_RECEITA", [this] {
        return PesquisaGlobal5Parametros(
            janela_,
            QString::fromUtf8("SELECT CODIGO_NATUREZA_RECEITA AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                              "  FROM KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS\n"
                              " WHERE CODIGO_SITUACAO_PIS_COFINS = :CST"),
            1, true, {{"CST", t("SITUACAO_TRIBUTARIA_PIS")}});
    });
}

// The base, rate and value edits are made by hand instead of through campo because legendas
// rewrites their captions, so the labels must be kept as members. They are also bound without
// asking tem(), so no host may map BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE or VALOR_ICMS_NFE to an
// empty name.
void TPainelTributosItem::montaIcms() {
    TabICMS = paginas->addPage("TabICMS", "ICMS");
    QVBoxLayout* c = colunaDe(TabICMS);
    QHBoxLayout* l = ui::addRow(c);
    DBEdit47 = campo(TabICMS, l, "DBEdit47", QString::fromUtf8("Situação Tributária ICMS"),
                     "SITUACAO_TRIBUTARIA_ICMS");
    b_situacao = new ui::SpeedButton(TabICMS, "b_situacao", "...");
    l->addWidget(b_situacao);
    DBTextSituacao = descricao(TabICMS, l, "DBTextSituacao", "DESCRICAO_SITUACAO_TRIBUTARIA");
    l = ui::addRow(c);
    lblBase = new ui::Label(TabICMS, "lblBase", QString::fromUtf8("Base Cálculo"));
    l->addWidget(lblBase);
    DBEdit19 = new ui::DBEdit(TabICMS, "DBEdit19");
    DBEdit19->bind(cfg_.item, cfg_.colunas.value("BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS"));
    l->addWidget(DBEdit19, 1);
    lblAliquota = new ui::Label(TabICMS, "lblAliquota", "Aliq.");
    l->addWidget(lblAliquota);
    DBEdit21 = new ui::DBEdit(TabICMS, "DBEdit21");
    DBEdit21->bind(cfg_.item, cfg_.colunas.value("ALIQUOTA_ICMS_NFE", "ALIQUOTA_ICMS_NFE"));
    l->addWidget(DBEdit21, 1);
    lblPercentual = new ui::Label(TabICMS, "lblPercentual", "%");
    l->addWidget(lblPercentual);
    DBEdit30 = campo(TabICMS, l, "DBEdit30", QString::fromUtf8("Aliq. Redução"), "ALIQUOTA_REDUCAO");
    l = ui::addRow(c);
    lblValor = new ui::Label(TabICMS, "lblValor", "Valor Imposto");
    l->addWidget(lblValor);
    DBEditValorIcms = new ui::DBEdit(TabICMS, "DBEditValorIcms");
    DBEditValorIcms->bind(cfg_.item, cfg_.colunas.value("VALOR_ICMS_NFE", "VALOR_ICMS_NFE"));
    // The amount is a result of the base, rate, deferral and reduction rules and is not open to
    // typing.
    DBEditValorIcms->setEnabled(false);
    l->addWidget(DBEditValorIcms, 1);
    DBEditdiferido = campo(TabICMS, l, "DBEditdiferido", "ICMS Diferido", "ICMS_DIFERIDO");
    l = ui::addRow(c);
    edtAliquotaDesoneracao = campo(TabICMS, l, "edtAliquotaDesoneracao",
                                   QString::fromUtf8("Alíquota Desoneração"), "ALIQUOTA_DESONERACAO");
    edtValorDesoneracao = campo(TabICMS, l, "edtValorDesoneracao", QString::fromUtf8("Valor Desoneração"),
                                "VALOR_DESONERACAO_ICMS");
    rgModalidadeIcms =
        modalidade(TabICMS, "rgModalidadeIcms", "Base ICMS calculada com Pauta", "MODALIDADE_ICMS");
    // Shown for information only; the ST tab has its own box, which verifica_situacao opens when
    // it applies.
    rgModalidadeIcms->setEnabled(false);
    c->addWidget(rgModalidadeIcms);
    pnlMonofasico = new ui::Panel(TabICMS, "pnlMonofasico", QString::fromUtf8("Tributação Monofásica"));
    c->addWidget(pnlMonofasico);
    QVBoxLayout* m = colunaDe(pnlMonofasico);
    l = ui::addRow(m);
    DBEditQBCMonoReten =
        campo(pnlMonofasico, l, "DBEditQBCMonoReten", QString::fromUtf8("Base Cálculo"), "QBCMONORETEN");
    BEdt_adRemICMSReten = campo(pnlMonofasico, l, "BEdt_adRemICMSReten", "Valor ad rem", "ADREMICMSRETEN");
    DBEditVICMSMonoReten = campo(pnlMonofasico, l, "DBEditVICMSMonoReten", "Valor ICMS", "VICMSMONORETEN");
    l = ui::addRow(m);
    DBEditQBCMonoRet =
        campo(pnlMonofasico, l, "DBEditQBCMonoRet", QString::fromUtf8("Base Cálculo"), "QBCMONORET");
    Edt_adRemICMSRet = campo(pnlMonofasico, l, "Edt_adRemICMSRet", "Valor ad rem", "ADREMICMSRET");
    DBEditVICMSMonoRet = campo(pnlMonofasico, l, "DBEditVICMSMonoRet", "Valor ICMS", "VICMSMONORET");
    // Bases and values in this panel are computed. Only the two ad rem edits are typed into, and
    // habilitarCamposMonofasicos opens each under its own situation.
    for (ui::DBEdit* e : {DBEditQBCMonoReten, DBEditVICMSMonoReten, DBEditQBCMonoRet, DBEditVICMSMonoRet})
        e->setEnabled(false);
    c->addStretch(1);

    // Leaving the situation, reduction, desoneration or ad rem edit compares with what the enter
    // handler stored, so enter and exit must stay wired as pairs.
    DBEdit47->onEnter = [this](QObject*) { situacaoIcmsEnter(); };
    DBEdit47->onExit = [this](QObject*) { situacaoIcmsExit(); };
    DBEdit19->onExit = [this](QObject*) { baseIcmsExit(); };
    DBEdit21->onExit = [this](QObject*) { aliquotaOuDiferidoExit(); };
    DBEditdiferido->onExit = [this](QObject*) { aliquotaOuDiferidoExit(); };
    DBEdit30->onEnter = [this](QObject*) { reducaoEnter(); };
    DBEdit30->onExit = [this](QObject*) { reducaoExit(); };
    edtAliquotaDesoneracao->onEnter = [this](QObject*) { desoneracaoEnter(); };
    edtAliquotaDesoneracao->onExit = [this](QObject*) { desoneracaoExit(); };
    BEdt_adRemICMSReten->onEnter = [this](QObject*) { adRemRetenEnter(); };
    BEdt_adRemICMSReten->onExit = [this](QObject*) { adRemRetenExit(); };
    Edt_adRemICMSRet->onEnter = [this](QObject*) { adRemRetEnter(); };
    Edt_adRemICMSRet->onExit = [this](QObject*) { adRemRetExit(); };
}

// The edits are created with their group box as parent, because habilitarGrupo looks for them
// among its direct children.
void TPainelTributosItem::montaIcmsSt() {
    TabICMSST = paginas->addPage("TabICMSST", "ICMS ST");
    QVBoxLayout* c = colunaDe(TabICMSST);
    gbAproveitamento =
        new ui::GroupBox(TabICMSST, "gbAproveitamento", QString::fromUtf8("Aproveitamento de Crédito"));
    c->addWidget(gbAproveitamento);
    QVBoxLayout* g = colunaDe(gbAproveitamento);
    rgModalidadeIcmsST = modalidade(gbAproveitamento, "rgModalidadeIcmsST",
                                    "Base ICMS ST calculada com Pauta", "MODALIDADE_ICMS_ST");
    g->addWidget(rgModalidadeIcmsST);
    QHBoxLayout* l = ui::addRow(g);
    DBEdit22 =
        campo(gbAproveitamento, l, "DBEdit22", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_ICMS_ST");
    DBEdit41 = campo(gbAproveitamento, l, "DBEdit41", "Aliq.", "ALIQUOTA_ICMS_ST");
    DBEdit42 = campo(gbAproveitamento, l, "DBEdit42", QString::fromUtf8("Aliq. Redução"),
                     "ALIQUOTA_REDUCAO_ICMS_ST");
    l = ui::addRow(g);
    DBEditValorST = campo(gbAproveitamento, l, "DBEditValorST", "Valor Imposto", "VALOR_ICMS_ST");
    EdtAnulacao = campo(gbAproveitamento, l, "EdtAnulacao", QString::fromUtf8("Anulação Proporcional"),
                        "ANULACAO_PROPORCIONAL");
    gbSemAproveitamento = new ui::GroupBox(TabICMSST, "gbSemAproveitamento",
                                           QString::fromUtf8("Sem Aproveitamento de Crédito"));
    c->addWidget(gbSemAproveitamento);
    g = colunaDe(gbSemAproveitamento);
    l = ui::addRow(g);
    cbFormato = ui::labelled(l, "Formato", new ui::DBLookupComboBox(gbSemAproveitamento, "cbFormato"), 1);
    if (tem("FORMATO_ICMS_ST_RETIDO"))
        cbFormato->bind(cfg_.item, cfg_.colunas.value("FORMATO_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO"));
    else
        cbFormato->setVisible(false);
    // The list source is the query opened in FormShow; the combo stores CODIGO and shows
    // DESCRICAO.
    cbFormato->setListSource(dsFormato_.get(), "CODIGO", "DESCRICAO");
    l = ui::addRow(g);
    DBEditBaseRetido = campo(gbSemAproveitamento, l, "DBEditBaseRetido", QString::fromUtf8("Base Cálculo"),
                             "BASE_CALCULO_ICMS_ST_RETIDO");
    DBEditAliquotaRetido =
        campo(gbSemAproveitamento, l, "DBEditAliquotaRetido", "Aliquota", "ALIQUOTA_ICMS_ST_RETIDO");
    DBEditReducaoRetido = campo(gbSemAproveitamento, l, "DBEditReducaoRetido",
                                QString::fromUtf8("Aliquota Redução"), "ALIQUOTA_RED_ICMS_ST_RETIDO");
    DBEditValorRetido = campo(gbSemAproveitamento, l, "DBEditValorRetido", "Valor", "VALOR_ICMS_ST_RETIDO");
    pnlDief = new ui::Panel(TabICMSST, "pnlDief", QString::fromUtf8("Operação DIEF"));
    c->addWidget(pnlDief);
    l = ui::addRow(colunaDe(pnlDief));
    cbDief = new ui::DBLookupComboBox(pnlDief, "cbDief");
    l->addWidget(cbDief, 1);
    if (tem("OPERACAO_ST_DIEF"))
        cbDief->bind(cfg_.item, cfg_.colunas.value("OPERACAO_ST_DIEF", "OPERACAO_ST_DIEF"));
    else
        pnlDief->setVisible(false);
    cbDief->setListSource(dsDief_.get(), "CODIGO", "DESCRICAO");
    c->addStretch(1);
    // Leaving one of these four recomputes the ST amount. DBEditValorST has no such handler, so an
    // amount typed there stays until one of the four is left or the situation is evaluated again.
    for (ui::DBEdit* e : {DBEdit22, DBEdit41, DBEdit42, EdtAnulacao})
        e->onExit = [this](QObject*) { calculaICMSST(); };
}

// Only the situation has rules here. Base, rate and value are typed by the user and their edits
// are not kept as members; reducaoExit reads the value when IPI is part of the ICMS base.
void TPainelTributosItem::montaIpi() {
    TabIPI = paginas->addPage("TabIPI", "IPI");
    QVBoxLayout* c = colunaDe(TabIPI);
    QHBoxLayout* l = ui::addRow(c);
    DBEdit48 =
        campo(TabIPI, l, "DBEdit48", QString::fromUtf8("Situação Tributária IPI"), "SITUACAO_TRIBUTARIA_IPI");
    SpeedButton4 = new ui::SpeedButton(TabIPI, "SpeedButton4", "...");
    l->addWidget(SpeedButton4);
    DBTextSituacaoIpi = descricao(TabIPI, l, "DBTextSituacaoIpi", "DESCRICAO_SITUACAO_IPI");
    l = ui::addRow(c);
    campo(TabIPI, l, "DBEditBaseIpi", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_IPI");
    campo(TabIPI, l, "DBEditAliquotaIpi", "Aliq.", "ALIQUOTA_IPI_NFE");
    campo(TabIPI, l, "DBEditValorIpi", "Valor Imposto", "VALOR_IPI_NFE");
    c->addStretch(1);
    DBEdit48->onEnter = [this](QObject*) { situacaoIpiEnter(); };
    DBEdit48->onExit = [this](QObject*) { situacaoIpiExit(); };
}

void TPainelTributosItem::montaPisCofins() {
    TabPISCOFINS = paginas->addPage("TabPISCOFINS", "PIS/COFINS");
    QVBoxLayout* c = colunaDe(TabPISCOFINS);
    QHBoxLayout* l = ui::addRow(c);
    DBEdit29 = campo(TabPISCOFINS, l, "DBEdit29", QString::fromUtf8("Situação Tributária"),
                     "SITUACAO_TRIBUTARIA_PIS");
    b_situacao_pis = new ui::SpeedButton(TabPISCOFINS, "b_situacao_pis", "...");
    l->addWidget(b_situacao_pis);
    DBTextSituacaoPis = descricao(TabPISCOFINS, l, "DBTextSituacaoPis", "DESCRICAO_SITUACAO_PIS");
    l = ui::addRow(c);
    DBEdit31 = campo(TabPISCOFINS, l, "DBEdit31", QString::fromUtf8("Base Cálculo PIS"), "BASE_CALCULO_PIS");
    DBEdit32 =
        campo(TabPISCOFINS, l, "DBEdit32", QString::fromUtf8("Alíquota PIS"), "ALIQUOTA_PERCENTUAL_PIS");
    DBEditValorPis = campo(TabPISCOFINS, l, "DBEditValorPis", "Valor PIS", "VALOR_PIS_NFE");
    l = ui::addRow(c);
    DBEdit6 =
        campo(TabPISCOFINS, l, "DBEdit6", QString::fromUtf8("Base Cálculo COFINS"), "BASE_CALCULO_COFINS");
    DBEdit35 = campo(TabPISCOFINS, l, "DBEdit35", QString::fromUtf8("Alíquota COFINS"),
                     "ALIQUOTA_PERCENTUAL_COFINS");
    DBEditValorCofins = campo(TabPISCOFINS, l, "DBEditValorCofins", "Valor COFINS", "VALOR_COFINS_NFE");
    l = ui::addRow(c);
    DBEditNaturezaReceita =
        campo(TabPISCOFINS, l, "DBEditNaturezaReceita", "Natureza Receita", "CODIGO_NATUREZA_RECEITA");
    btnNaturezaReceita = new ui::SpeedButton(TabPISCOFINS, "btnNaturezaReceita", "...");
    l->addWidget(btnNaturezaReceita);
    DBTextNaturezaReceita =
        descricao(TabPISCOFINS, l, "DBTextNaturezaReceita", "DESCRICAO_NATUREZA_RECEITA_PC");
    c->addStretch(1);
    // Both amounts are written by the exit handlers of their base and rate, so they are closed to
    // typing.
    DBEditValorPis->setEnabled(false);
    DBEditValorCofins->setEnabled(false);
    DBEdit29->onEnter = [this](QObject*) { situacaoPisEnter(); };
    DBEdit29->onExit = [this](QObject*) { situacaoPisExit(); };
    DBEdit31->onExit = [this](QObject*) { basePisExit(); };
    DBEdit32->onExit = [this](QObject*) { aliquotaPisExit(); };
    DBEdit6->onExit = [this](QObject*) { baseCofinsExit(); };
    DBEdit35->onExit = [this](QObject*) { aliquotaCofinsExit(); };
    DBEditNaturezaReceita->onExit = [this](QObject*) { naturezaReceitaExit(); };
}

void TPainelTributosItem::montaDifal() {
    TabDIFAL = paginas->addPage("TabDIFAL", "DIFAL");
    QVBoxLayout* c = colunaDe(TabDIFAL);
    QHBoxLayout* l = ui::addRow(c);
    DB_BaseUFTermino = campo(TabDIFAL, l, "DB_BaseUFTermino", QString::fromUtf8("Base Calc. UF Término"),
                             "BASE_CALCULO_ICMS_UF_DESTINO");
    DB_AliquotaUFTermino = campo(TabDIFAL, l, "DB_AliquotaUFTermino",
                                 QString::fromUtf8("Aliquota UF Término"), "ALIQ_ICMS_INTERNA_UF_DESTINO");
    DB_ValorIcmsInicio = campo(TabDIFAL, l, "DB_ValorIcmsInicio", QString::fromUtf8("Valor ICMS Início"),
                               "VALOR_ICMS_INTER_UF_REM");
    l = ui::addRow(c);
    DB_ReducaoUFTermino =
        campo(TabDIFAL, l, "DB_ReducaoUFTermino", QString::fromUtf8("Aliquota Redução UF Término"),
              "ALIQ_INT_REDUCAO_DEST_DIFAL");
    DB_PercentualPartilha =
        campo(TabDIFAL, l, "DB_PercentualPartilha", "Percentual Partilha", "PERCENTUAL_ICMS_INTER_PART");
    DB_ValorIcmsTermino = campo(TabDIFAL, l, "DB_ValorIcmsTermino", QString::fromUtf8("Valor ICMS Término"),
                                "VALOR_ICMS_INTER_UF_DESTINO");
    l = ui::addRow(c);
    DB_PercentualPobreza = campo(TabDIFAL, l, "DB_PercentualPobreza", "Percentual Combate Pobreza",
                                 "PERCENTUAL_COMBATE_POBREZA");
    DB_ValorPobreza = campo(TabDIFAL, l, "DB_ValorPobreza", "Valor Combate Pobreza", "VALOR_COMBATE_POBREZA");
    DB_AliquotaInterEstadual =
        campo(TabDIFAL, l, "DB_AliquotaInterEstadual", "Aliquota InterEstadual", "ALIQUOTA_ICMS_INTER");
    // Kept out of sight because CalcularDIFAL fills it from the item's ICMS rate; the user has
    // nothing to type there.
    DB_AliquotaInterEstadual->setVisible(false);
    btnCalculoDifal1 = new ui::SpeedButton(TabDIFAL, "btnCalculoDifal1", "Calcular");
    c->addWidget(btnCalculoDifal1);
    c->addStretch(1);
    // Leaving a field of this tab recomputes nothing. The button is what applies typed rates,
    // shares and reductions.
    btnCalculoDifal1->onClick = [this](QObject*) { btnCalculoDifal1Click(); };
}

void TPainelTributosItem::montaIbsCbs() {
    TItemIBSCBS::Configuracao c;
    c.item = cfg_.item;
    // Hands over the host's column names, since the IBS/CBS component reads the same row but does
    // not know the panel's mapping. A column the host lacks arrives as an empty name.
    auto col = [this](const char* nome) { return cfg_.colunas.value(nome, nome); };
    // Pairs each source column with the member of the calculation data that receives it.
    c.valores = {{col("VALOR_TOTAL"), &DadosIBSCBS::valor_total_produto},
                 {col("VALOR_FRETE"), &DadosIBSCBS::valor_frete},
                 {col("DESPESAS_ACESSORIAS"), &DadosIBSCBS::valor_outras_despesas},
                 {col("DESCONTO_VALOR"), &DadosIBSCBS::valor_desconto},
                 {col("VALOR_PIS_NFE"), &DadosIBSCBS::valor_pis},
                 {col("VALOR_COFINS_NFE"), &DadosIBSCBS::valor_cofins},
                 {col("VALOR_ICMS_NFE"), &DadosIBSCBS::valor_icms},
                 {col("VALOR_ICMS_INTER_UF_DESTINO"), &DadosIBSCBS::valor_icms_uf_dest},
                 {col("VALOR_COMBATE_POBREZA"), &DadosIBSCBS::valor_fcp},
                 {col("VICMSMONORETEN"), &DadosIBSCBS::valor_icms_mono}};
    c.uf = col("UF_CLIENTE");
    c.cidade = col("ID_CIDADE_CLIENTE");
    c.cnae = col("ID_CNAE_CLIENTE");
    c.entidade = col("ENTIDADE_CLIENTE");
    c.modelo = [] { return QString("55"); };
    c.devolucao = [] { return QString("0"); };
    c.aliquotasAtuais = false;
    c.desmarcaTodas = false;
    // The host's hook runs after the defaults, so what it sets wins, and before the component is
    // built from the configuration.
    if (cfg_.ibscbs) cfg_.ibscbs(c);
    IBSCBS = new TItemIBSCBS(janela_, paginas, c);
}

// --- Show
// ---------------------------------------------------------------------------------------------------

void TPainelTributosItem::FormShow(const std::function<void()>& passoEditor) {
    // The panel keeps its state in members, so values of an item shown earlier must be wiped
    // before anything is read. Otherwise an old situation or rate could make a real change look
    // like none.
    situacaoTributariaICMSAnterior.clear();
    situacaoTributariaIPIAnterior.clear();
    situacaoTributariaPISCOFINSAnterior.clear();
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = V_PossuiResolucaoSefaz_33 = 0;
    old_aliquota_desoneracao = old_aliquota_reducao = old_adRemICMSReten = old_adRemICMSRet = 0;
    Old_BaseCalculoICMS = 0;
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    V_AliquotaICMSDiferido = V_AliquotaDestino = V_IndiceMistura = 0;
    V_MotivoReducaoAdRem = 0;
    V_SituacaoTributariaIcmsOrigemMonofasica = Old_SituacaoTributariaIcms_015 = false;
    mostraItem([&] {
        const QString cst = t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
        Old_SituacaoTributariaIcms_015 = cst == "015";
        // Cleared before the host's step and read afterwards by verifica_situacao, which uses it
        // where the item has no deferral rate. A rate that the host puts here must therefore be
        // set in that step.
        vicmsDiferidoGrupoICMS = 0;
        if (passoEditor) passoEditor();
        // Done before verifica_situacao, which can set VALOR_ICMS_ST to zero; the DIEF list must
        // be chosen by the amount the item came with.
        configurarDief(t("OPERACAO"), t("TIPO_NATUREZA"), n("VALOR_ICMS_ST") + n("VALOR_ICMS_ST_RETIDO"));
        verifica_situacao(cst, t("SITUACAO_TRIBUTARIA_IPI"), t("SITUACAO_TRIBUTARIA_PIS"),
                          t("SITUACAO_TRIBUTARIA_PIS"));
        paginas->setActivePage(TabICMS);
        habilitarDIFAL();
        Q_Formato->close();
        Q_Formato->open();
        // Without a situation there is nothing to look up, so both ST groups are simply closed.
        if (cst.isEmpty()) {
            habilitarGrupo(gbAproveitamento, false);
            habilitarGrupo(gbSemAproveitamento, false);
        } else {
            habilitarGruposST(cst);
        }
        // Taken after verifica_situacao, which may have zeroed the reduction. The exit handlers
        // compare with these values, and an earlier copy would look like an edit by the user.
        old_aliquota_desoneracao = n("ALIQUOTA_DESONERACAO");
        old_aliquota_reducao = n("ALIQUOTA_REDUCAO");
        carregarBeneficioFiscal();
        // The flag stored in the item replaces the one just loaded from the group's fiscal
        // benefit; from that load the adjustment code remains.
        V_PossuiResolucaoSefaz_33 = int(n("POSSUI_RESOLUCAO_ICMS_SEFAZ"));
        // Remembers which kind of situation the item was opened with. validarAlteracaoMonofasica
        // measures every later change against it, not against the last code typed.
        V_SituacaoTributariaIcmsOrigemMonofasica = monofasicaPorCodigo(cst);
        // Kept so that situacaoIcmsExit can put the base back when a new situation is not computed
        // as monophasic.
        Old_BaseCalculoICMS = n("BASE_CALCULO_ICMS");
        old_adRemICMSReten = n("ADREMICMSRETEN");
        old_adRemICMSRet = n("ADREMICMSRET");
        exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", produto()) == 1);
        IBSCBS->preparaAba();
    });
}

// Runs the show steps between the IBS/CBS component's start and end calls, so that every show it
// begins is also ended.
void TPainelTributosItem::mostraItem(const std::function<void()>& passos) {
    IBSCBS->inicioShow();
    // The end call sits in a destructor so that it also happens when a step throws, for example an
    // Abort from a refusal.
    struct Fim {
        TItemIBSCBS* ibscbs;
        ~Fim() {
            // Nothing may escape from here: an exception leaving a destructor would terminate the
            // program. Without a configured function the return indicator is 0.
            try {
                ibscbs->fimShow(devolucao ? devolucao() : 0);
            } catch (...) {
            }
        }
        std::function<int()> devolucao;
    } fim{IBSCBS, cfg_.devolucaoReforma};
    passos();
}

// --- Situations
// ---------------------------------------------------------------------------------------------

void TPainelTributosItem::verifica_situacao(const QString& icms, const QString& ipi, const QString& pis,
                                            const QString& cofins) {
    (void)ipi;
    (void)cofins;
    // A code not in the table returns no row and leaves all four flags at 0: not taxed, no
    // deferral, no reduction, no substitution. For a code with tributation 1, reduction 0 and
    // substitution 0, the rate edit opens, the reduction is closed and zeroed, and the ST amounts
    // are cleared.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(DIFERIMENTO, 0), NVL(CODIGO_TIPO_REDUCAO, 0),\n"
        "       NVL(SUBSTITUICAO_TRIBUTARIA, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
        {{"CST", icms.trimmed()}});
    int T = 0, D = 0, RT = 0, S = 0;
    if (!rs.rows.isEmpty()) {
        T = rs.rows[0].value(0).toInt();
        D = rs.rows[0].value(1).toInt();
        RT = rs.rows[0].value(2).toInt();
        S = rs.rows[0].value(3).toInt();
    }
    if (D != 1) {
        v("ICMS_DIFERIDO", 0);
        abre(DBEditdiferido, false, "clMenu");
    } else {
        abre(DBEditdiferido, true);
        // Only a rate of 0 is replaced by the group's, so a deferral already in the item or typed
        // by the user survives another evaluation.
        if (n("ICMS_DIFERIDO") == 0) v("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
    }
    // From here on these members describe the current situation; calcularDesoneracao chooses its
    // formula by them without querying again.
    V_CodigoTipoTributacao = T;
    V_Diferimento = D;
    V_CodigoTipoReducao = RT;
    V_CodigoSituacaoTributaria = icms;
    // Also stored in the row, because reducaoExit passes this column to the ICMS calculation.
    v("CODIGO_TIPO_TRIBUTACAO_ICMS", T);

    const int tipoPis =
        conexao()
            .scalar(
                "SELECT NVL(MAX(CODIGO_TIPO_TRIBUTACAO), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                " WHERE CODIGO_SITUACAO = :CST",
                {{"CST", pis.trimmed()}})
            .toInt();
    // Types 1 and 3 leave the percentage rates editable. With any other type, or an unknown code,
    // rates and amounts become 0 while the bases are kept. COFINS follows the PIS situation
    // throughout.
    const bool pisAberto = tipoPis == 1 || tipoPis == 3;
    abre(DBEdit32, pisAberto, "clBtnFace");
    abre(DBEdit35, pisAberto, "clBtnFace");
    if (!pisAberto)
        for (const char* c :
             {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            v(c, 0);

    // Any answer other than "N" opens the revenue nature. When it does not apply, id, code and
    // description are cleared together so that no part of the old choice remains.
    const bool natureza = cfg_.detalhe->obrigaNaturezaReceitaNTributada(pis) != "N";
    abre(DBEditNaturezaReceita, natureza, "clMenu");
    btnNaturezaReceita->setEnabled(natureza);
    if (!natureza)
        for (const char* c :
             {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            v(c, QVariant());

    if (T == 1) {
        abre(DBEdit21, true);
        // The rate is open for every taxed situation, but a reduction can be typed only where the
        // situation has a reduction type.
        if (RT != 0) {
            abre(DBEdit30, true);
        } else {
            abre(DBEdit30, false);
            v("ALIQUOTA_REDUCAO", 0);
            // The remembered values follow the zeroed column, so the next reducaoExit does not
            // take the reset for a change made by the user.
            old_aliquota_desoneracao = old_aliquota_reducao = 0;
        }
    } else {
        abre(DBEdit21, false);
        abre(DBEdit30, false);
        // A host may ask to keep the ICMS figures in an untaxed situation. The edits are closed
        // either way; only the zeroing is skipped.
        if (!cfg_.mantemIcmsSemTributacao || !cfg_.mantemIcmsSemTributacao()) {
            for (const char* c : {"ALIQUOTA_ICMS_NFE", "ALIQUOTA_REDUCAO", "VALOR_ICMS_NFE"}) v(c, 0);
            old_aliquota_desoneracao = old_aliquota_reducao = 0;
        }
    }

    // Without substitution the ST edits close and their amounts go to 0. The early return matters,
    // as everything below assumes a situation with substitution.
    if (S != 1) {
        rgModalidadeIcmsST->setEnabled(false);
        for (ui::DBEdit* e : {DBEdit22, DBEditValorST, DBEdit41, DBEdit42, EdtAnulacao}) abre(e, false);
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST",
                              "VALOR_ICMS_ST", "ANULACAO_PROPORCIONAL"})
            v(c, 0);
        return;
    }
    // An ST modality never chosen starts as the item's own ICMS modality; an existing choice is
    // left alone.
    if (f("MODALIDADE_ICMS_ST").isNull()) v("MODALIDADE_ICMS_ST", f("MODALIDADE_ICMS").value());
    // With substitution, ST edits open only if the situation is also taxed, and the ST reduction
    // follows the same reduction type as the own ICMS.
    if (T == 1) {
        if (RT != 0) {
            abre(DBEdit42, true);
        } else {
            abre(DBEdit42, false);
            v("ALIQUOTA_REDUCAO_ICMS_ST", 0);
        }
        rgModalidadeIcmsST->setEnabled(true);
        for (ui::DBEdit* e : {DBEdit41, DBEdit22, DBEditValorST, EdtAnulacao}) abre(e, true);
    } else {
        rgModalidadeIcmsST->setEnabled(false);
        for (ui::DBEdit* e : {DBEdit41, DBEdit42, DBEdit22, DBEditValorST, EdtAnulacao}) abre(e, false);
        for (const char* c :
             {"ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "ANULACAO_PROPORCIONAL"})
            v(c, 0);
    }
}

void TPainelTributosItem::habilitarGruposST(const QString& cst) {
    // MAX inside NVL always gives one value, so an unregistered code reads as 0 and closes the
    // groups.
    const int s = conexao()
                      .scalar(
                          "SELECT NVL(MAX(SUBSTITUICAO_TRIBUTARIA), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA\n"
                          " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
                          {{"CST", cst.trimmed()}})
                      .toInt();
    habilitarGrupo(gbAproveitamento, s == 1);
    habilitarGrupo(gbSemAproveitamento, s == 1);
    // habilitarGrupo finds only DBEdit controls, so the format combo has to be switched
    // separately.
    cbFormato->setEnabled(s == 1);
    ui::setColor(cbFormato, ui::stringToColor(s == 1 ? "clWindow" : "clBtnFace"));
}

// Direct children only: an edit placed in a nested panel inside the group would not be reached.
void TPainelTributosItem::habilitarGrupo(ui::GroupBox* grupo, bool habilita) {
    for (ui::DBEdit* e : grupo->findChildren<ui::DBEdit*>(QString(), Qt::FindDirectChildrenOnly))
        abre(e, habilita, "clBtnFace");
}

// Compares the new code with the kind the item had when shown. An item opened with "000" cannot
// become "002"; one opened with "002" may become "053" but not "015", and one opened with "015"
// must keep it. Each refusal throws, so the caller's remaining steps do not run.
void TPainelTributosItem::validarAlteracaoMonofasica() {
    const QString novo = t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    const bool m = monofasicaPorCodigo(novo);
    if (V_SituacaoTributariaIcmsOrigemMonofasica && !m)
        recusa(DBEdit47,
               QString::fromUtf8(
                   "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                   "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!"));
    if (!V_SituacaoTributariaIcmsOrigemMonofasica && m)
        recusa(DBEdit47,
               QString::fromUtf8(
                   "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação "
                   "Monofásica e não pode ser modificada para uma que seja do tipo Monofásico. A "
                   "alteração deve ser feita para uma situação tributária do mesmo tipo."));
    // "015" is set apart from the other monophasic codes because, as the message says, it changes
    // the note's total. The test works in both directions.
    if (m && (Old_SituacaoTributariaIcms_015 != (novo == "015")))
        recusa(DBEdit47,
               QString::fromUtf8(
                   "Não é permitido alterar a situação Tributária do item quando ela reflete no Valor "
                   "Total da Nota!."));
}

// Stores the code before editing; ligaPesquisa triggers this as well before it opens the search.
void TPainelTributosItem::situacaoIcmsEnter() {
    situacaoTributariaICMSAnterior = t("SITUACAO_TRIBUTARIA_ICMS");
}

void TPainelTributosItem::situacaoIcmsExit() {
    const QString cst = t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    // An empty or unregistered situation would leave the item untaxed unseen: refused where the editor asks.
    if (cfg_.exigeSituacaoIcms && emEdicao() &&
        (cst.isEmpty() ||
         BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "", cst)
             .isNull()))
        recusa(DBEdit47, QString::fromUtf8("É necessário informar a situação tributária do ICMS!"),
               ui::MessageKind::Error);
    // Checked on every exit, changed or not, and before the steps below, so a refused code
    // triggers none of the recalculations.
    validarAlteracaoMonofasica();
    // Both sides are trimmed, so padding in a fixed-width column does not count as a change.
    const bool mudou = cst != situacaoTributariaICMSAnterior.trimmed();
    if (mudou) {
        v("DESCRICAO_SITUACAO_TRIBUTARIA",
          BuscaValor("KORVA_FIS.Situacao_Tributaria", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "", cst));
        // Must come before reducaoExit and calcularDesoneracao: the first reads the tributation
        // type it writes to the row, the second the flags it keeps in members.
        verifica_situacao(cst, t("SITUACAO_TRIBUTARIA_IPI"), t("SITUACAO_TRIBUTARIA_PIS"),
                          t("SITUACAO_TRIBUTARIA_PIS"));
        reducaoExit();
    }
    if (cst.isEmpty()) {
        habilitarGrupo(gbAproveitamento, false);
        habilitarGrupo(gbSemAproveitamento, false);
    } else {
        habilitarGruposST(cst);
    }
    // Runs even when the code did not change, so a host's product rule is applied on every
    // accepted exit. The recalculations after it are for real changes only.
    if (cfg_.regraProduto) cfg_.regraProduto();
    if (!mudou) return;
    calcularDesoneracao();
    // The accepted code becomes the new reference, so a second exit without editing does nothing
    // more.
    situacaoTributariaICMSAnterior = cst;
    const bool m = monofasicaPorCodigo(cst);
    // isVisibleTo answers whether the panel would be shown once the window is, so it also works
    // while the window itself is still hidden.
    if (pnlMonofasico->isVisibleTo(janela_) && m) {
        // The parameters go first: the calculation reads rates, mixture and deferral from the
        // columns that this call fills.
        carregarParametrosMonofasicos();
        calcularICMSMonofasico();
    } else {
        // Restores the base the item was shown with, undoing one derived from the taxable
        // quantity, and then clears what belongs to the monophasic regime alone.
        v("BASE_CALCULO_ICMS", Old_BaseCalculoICMS);
        zeraMonofasicos(true);
        abre(edtAliquotaDesoneracao, true);
        abre(edtValorDesoneracao, true);
        for (ui::DBEdit* e : {DBEditQBCMonoReten, BEdt_adRemICMSReten, DBEditVICMSMonoReten, DBEditQBCMonoRet,
                              Edt_adRemICMSRet, DBEditVICMSMonoRet})
            abre(e, false);
    }
    legendas(m);
}

// Resets the monophasic columns; the retention trio is included only on request. The reason is set
// to 9 instead of 0, the same default that carregarParametrosMonofasicos uses when a group gives
// none.
void TPainelTributosItem::zeraMonofasicos(bool inclusiveRetencao) {
    if (inclusiveRetencao)
        for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"}) v(c, 0);
    v("MOTREDADREM", 9);
    for (const char* c : {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"})
        v(c, 0);
}

// The same base, rate and value edits serve both regimes, so only their captions change: a
// percentage of a money base in one, an amount per taxable unit in the other.
void TPainelTributosItem::legendas(bool monofasica) {
    lblAliquota->setText(monofasica ? "Valor ad rem" : "Aliq.");
    lblPercentual->setText(monofasica ? "" : "%");
    lblBase->setText(monofasica ? QString::fromUtf8("Base ICMS Monofásico")
                                : QString::fromUtf8("Base Cálculo"));
    lblValor->setText(monofasica ? "Valor ICMS" : "Valor Imposto");
}

// --- ICMS and ICMS ST
// ---------------------------------------------------------------------------------------

void TPainelTributosItem::calculaICMS() {
    if (!emEdicao()) return;
    // The deferred share is taken off the tax, not off the base. A base of 1000 at 18 gives 180,
    // and a deferral of 50 leaves 90. The result is written without rounding.
    double valor = n("BASE_CALCULO_ICMS") * n("ALIQUOTA_ICMS_NFE") / 100;
    valor = valor * (1 - n("ICMS_DIFERIDO") / 100);
    v("VALOR_ICMS_NFE", valor);
}

void TPainelTributosItem::baseIcmsExit() {
    // A new base reloads the group's parameters before computing; outside the monophasic panel the
    // plain percentage rule applies.
    if (pnlMonofasico->isVisibleTo(janela_)) {
        carregarParametrosMonofasicos();
        calcularICMSMonofasico();
    } else {
        calculaICMS();
    }
}

// Unlike the exit of the base, this does not reload the parameters, because loading would
// overwrite the rate or deferral the user has just typed.
void TPainelTributosItem::aliquotaOuDiferidoExit() {
    if (pnlMonofasico->isVisibleTo(janela_) && monofasicaPorCodigo(t("SITUACAO_TRIBUTARIA_ICMS")))
        calcularICMSMonofasico();
    else
        calculaICMS();
}

// A negative reduction is remembered as 0, matching how reducaoExit stores it.
void TPainelTributosItem::reducaoEnter() {
    const double r = n("ALIQUOTA_REDUCAO");
    old_aliquota_reducao = r > 0 ? r : 0;
}

void TPainelTributosItem::reducaoExit() {
    const double reducao = n("ALIQUOTA_REDUCAO");
    // In the monophasic regime an unchanged reduction leaves everything as it is, and the general
    // ICMS routine below is not used at all.
    if (pnlMonofasico->isVisibleTo(janela_) && monofasicaPorCodigo(t("SITUACAO_TRIBUTARIA_ICMS"))) {
        if (reducao != old_aliquota_reducao) {
            calcularICMSMonofasico();
            old_aliquota_reducao = reducao > 0 ? reducao : 0;
        }
        return;
    }
    const QString tipo = t("TIPO_UNIDADE_MEDIDA");
    // Unit type "P" is charged by weight, all others by quantity.
    const double medida = tipo == "P" ? n("PESO") : n("QUANTIDADE");
    // The higher of the item's price and the list price counts: with 10 and 12, the gross value
    // handed to the calculation uses 12.
    const double unitario =
        n("VALOR_UNITARIO") < n("VALOR_UNITARIO_PAUTA") ? n("VALOR_UNITARIO_PAUTA") : n("VALOR_UNITARIO");
    // The calculation works on local copies. The row changes only through the two writes after it,
    // and only while the item is being edited.
    double valor = n("VALOR_ICMS_NFE"), despesas = 0, desconto = n("DESCONTO"), base = n("BASE_CALCULO_ICMS"),
           red = reducao, aliquota = n("ALIQUOTA_ICMS_NFE");
    db::Query& nt = nota();
    // Note-level expenses, product total and discount are passed along with the item's gross
    // value. IPI is handed over as 0 unless the item is marked to include it in the ICMS base.
    cfg_.detalhe->CalculoIcms(
        true, true, valor, despesas, desconto, base, red, aliquota, n("CODIGO_TIPO_TRIBUTACAO_ICMS"),
        n("AGREGAR_IPI_ICMS") == 1 ? n("VALOR_IPI_NFE") : 0, n("VALOR_FRETE"),
        nt.fieldByName("DESPESAS_ACESSORIAS").asFloat(), nt.fieldByName("TOTAL_PRODUTOS").asFloat(),
        medida * unitario, nt.fieldByName("DESCONTO").asFloat());
    if (emEdicao()) {
        v("BASE_CALCULO_ICMS", base);
        v("VALOR_ICMS_NFE", valor);
    }
    // The desoneration formula can depend on the reduction, so it is redone when the reduction
    // changed, and only then, to keep an amount typed by hand.
    if (reducao != old_aliquota_reducao) {
        calcularDesoneracao();
        old_aliquota_reducao = reducao > 0 ? reducao : 0;
    }
}

void TPainelTributosItem::calculaICMSST() {
    // A rate of zero or less leaves the stored ST amount untouched instead of clearing it.
    if (n("ALIQUOTA_ICMS_ST") <= 0) return;
    // ST is the tax on the ST base less the usable credit of the own ICMS. With an ST base of 1500
    // at 18 and an own base of 1000 at 12, the result is 270 - 120 = 150. An annulment of 50
    // halves the credit to 60 and gives 210.
    const double proprio = n("ALIQUOTA_ICMS") / 100 * n("BASE_CALCULO_ICMS");
    v("VALOR_ICMS_ST", n("ALIQUOTA_ICMS_ST") / 100 * n("BASE_CALCULO_ICMS_ST") -
                           (proprio - proprio * n("ANULACAO_PROPORCIONAL") / 100));
}

// --- Monophasic ICMS
// ----------------------------------------------------------------------------------------

void TPainelTributosItem::exibirTributacaoMonofasica(bool mostra) {
    // The host can only veto the panel; it cannot show it for a product that is not monophasic.
    if (mostra && cfg_.monofasicoPermitido && !cfg_.monofasicoPermitido()) mostra = false;
    // A host with its own layout does the resizing. Otherwise the window is widened for the panel
    // and the situation's description is narrowed, and both are reversed when the panel goes.
    if (cfg_.tamanhoMonofasico) {
        cfg_.tamanhoMonofasico(mostra);
    } else {
        janela_->resize(mostra ? 781 : 643, janela_->height());
        DBTextSituacao->setFixedWidth(mostra ? 189 : 399);
    }
    pnlMonofasico->setVisible(mostra);
    legendas(monofasicaPorCodigo(t("SITUACAO_TRIBUTARIA_ICMS")));
    // Edits are opened or closed by the last two digits, and only when the panel is on screen.
    if (mostra) habilitarCamposMonofasicos(t("SITUACAO_TRIBUTARIA_ICMS").trimmed().right(2));
}

void TPainelTributosItem::habilitarCamposMonofasicos(const QString& sufixo) {
    const QList<ui::DBEdit*> outros = {DBEditQBCMonoReten, DBEditVICMSMonoReten, DBEditQBCMonoRet,
                                       DBEditVICMSMonoRet};
    // An ordinary situation gives the rate and desoneration edits back to the user and closes all
    // the monophasic ones.
    if (!CSTMonofasico(t("SITUACAO_TRIBUTARIA_ICMS"))) {
        abre(DBEdit21, true);
        abre(edtAliquotaDesoneracao, true);
        abre(edtValorDesoneracao, true);
        for (ui::DBEdit* e : outros) abre(e, false);
        abre(BEdt_adRemICMSReten, false);
        abre(Edt_adRemICMSRet, false);
        return;
    }
    const int s = sufixo.toInt();
    // Any other ending, including one that is not a number and converts to 0, leaves the edits as
    // they are.
    if (s != 2 && s != 15 && s != 53 && s != 61) return;
    // Under 61 the own rate is zero and the tax comes from the rate retained earlier, so the
    // normal rate edit has no use.
    if (s == 61) abre(DBEdit21, false);
    abre(DBEdit30, false);
    // Each ending opens only the input its formula reads: the deferral for 53, the retention rate
    // for 15 and the earlier retained rate for 61. Desoneration is closed for all four.
    abre(DBEditdiferido, s == 53);
    abre(edtAliquotaDesoneracao, false);
    abre(edtValorDesoneracao, false);
    abre(BEdt_adRemICMSReten, s == 15);
    abre(Edt_adRemICMSRet, s == 61);
    for (ui::DBEdit* e : outros) abre(e, false);
}

// Converts the item's quantity to the product's taxable unit, which is the base of every ad rem
// calculation. With taxable unit TON, 2500 KG become 2.5; with G, 2 KG become 2000. Equal units
// return the quantity unchanged.
double TPainelTributosItem::quantidadeTributavel(double sequencialProduto) {
    const QString u = UnidadeTributavelProduto(sequencialProduto).toUpper();
    const QString un = t("CODIGO_UNIDADE_MEDIDA").toUpper();
    const double q = n("QUANTIDADE");
    if (un == u) return q;
    // Hosts that work with returns take MC to KG one to one instead of refusing it, and give 0 for
    // a quantity that is not positive in a converted pair.
    if (cfg_.quantidadeDevolucao) {
        if (u == "TON" && un == "KG") return q > 0 ? q / 1000 : 0;
        if (u == "G" && un == "KG") return q > 0 ? q * 1000 : 0;
        if (u == "KG" && un == "MC") return q > 0 ? q : 0;
        return q;
    }
    // Decides what a zero or negative quantity yields in the two weight conversions: 0 if the host
    // asks for it, otherwise the quantity itself, not converted.
    const double naoPositiva = cfg_.quantidadeNaoPositivaZero ? 0 : q;
    if (u == "TON" && un == "KG") return q > 0 ? q / 1000 : naoPositiva;
    if (u == "G" && un == "KG") return q > 0 ? q * 1000 : naoPositiva;
    // No factor between cubic metres and kilograms is configured: a zero base would be stored unseen.
    if (u == "KG" && un == "MC" && (q > 0 || (cfg_.quantidadeNaoPositivaZero && q < 0))) {
        ui::showMessage(
            QString::fromUtf8("Não há conversão configurada da unidade MC para a unidade tributável KG "
                              "deste produto. Os valores não foram alterados."),
            ui::MessageKind::Warning);
        throw ui::Abort();
    }
    // Unit pairs without a rule above are taken one to one.
    return q;
}

void TPainelTributosItem::carregarParametrosMonofasicos() {
    // Everything is reset first, so a product without a matching group item ends with zero rates
    // and reason 9 instead of the previous item's figures.
    V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaReducaoAdRemICMS = V_AliquotaICMSDiferido = 0;
    V_AliquotaAdRemICMS = V_IndiceMistura = V_AliquotaDestino = 0;
    V_MotivoReducaoAdRem = 9;
    const QString cst = t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    // The group item is found through products sharing the same material code, by the customer's
    // region and the item's situation. Only the first row returned is used.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(I.ADREMICMSRET, 0), NVL(I.REDUCAO, 0), I.ALIQUOTA, NVL(I.MOTREDADREM, 9), "
        "NVL(I.ICMS_DIFERIDO, 0),\n"
        "       NVL(I.ALIQUOTA_DESTINO, 0), NVL(P.INDICE_MISTURA, 0)\n"
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO PR\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_MATERIAL = "
        "PR.CODIGO_MATERIAL\n"
        "   AND PR.SEQUENCIAL_PRODUTO = :PRODUTO AND I.DESTINO = :REGIAO AND I.CODIGO_SITUACAO_TRIBUTARIA = "
        ":CST",
        {{"PRODUTO", produto()},
         {"REGIAO", RegiaoUFCliente(nota().fieldByName("CODIGO_CLIENTE").asFloat())},
         {"CST", cst}});
    if (!rs.rows.isEmpty()) {
        const QVector<QVariant>& r = rs.rows[0];
        V_AliquotaAdRemICMSRetidoAnteriormente = r.value(0).toDouble();
        V_AliquotaReducaoAdRemICMS = r.value(1).toDouble();
        // This column has no NVL in the query; a null converts to 0 here.
        V_AliquotaAdRemICMS = r.value(2).toDouble();
        V_MotivoReducaoAdRem = r.value(3).toInt();
        V_AliquotaICMSDiferido = r.value(4).toDouble();
        V_AliquotaDestino = r.value(5).toDouble();
        V_IndiceMistura = r.value(6).toDouble();
    }
    // The panel is refreshed even when the item is only being viewed; the column writes after it
    // need the edit state.
    exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", produto()) == 1);
    if (!emEdicao()) return;
    auto zera = [this](std::initializer_list<const char*> campos) {
        for (const char* c : campos) v(c, 0);
    };
    // A code outside the regime leaves no monophasic value behind: rates, bases, percentages and
    // amounts go to 0 and the reason to 9.
    if (!CSTMonofasico(cst)) {
        zera({"ALIQUOTA_ICMS_NFE", "ALIQUOTA_ICMS", "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"});
        v("MOTREDADREM", 9);
        zera({"PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF"});
        return;
    }
    const QString s = cst.right(2);
    // Each branch fills the columns its formula in calcularICMSMonofasico reads and zeroes the
    // rest, so switching between monophasic codes leaves nothing from the previous one.
    if (s == "02") {
        v("ALIQUOTA_ICMS_NFE", V_AliquotaAdRemICMS);
        v("ALIQUOTA_ICMS", V_AliquotaAdRemICMS);
        v("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
              "PERCENTUAL_DESTINO"});
    } else if (s == "15") {
        // The reduction applies to the item's own rate only. An ad rem of 1.50 with a reduction of
        // 10 gives 1.35 here, while the retention rate below keeps the full 1.50.
        const double aliquota =
            Arredonda(4, V_AliquotaAdRemICMS - V_AliquotaAdRemICMS * V_AliquotaReducaoAdRemICMS / 100);
        v("ALIQUOTA_ICMS_NFE", aliquota);
        v("ALIQUOTA_ICMS", aliquota);
        v("ADREMICMSRETEN", Arredonda(4, V_AliquotaAdRemICMS));
        v("ALIQUOTA_REDUCAO", V_AliquotaReducaoAdRemICMS);
        v("MOTREDADREM", V_MotivoReducaoAdRem);
        v("PERCENTUAL_INDICE_MISTURA", V_IndiceMistura);
        v("PERCENTUAL_DESTINO", V_AliquotaDestino);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (s == "53") {
        // The rate is stored in full and the deferral beside it; the deferred part is worked out
        // as its own amount later.
        v("ALIQUOTA_ICMS_NFE", V_AliquotaAdRemICMS);
        v("ALIQUOTA_ICMS", V_AliquotaAdRemICMS);
        v("ALIQUOTA_REDUCAO", V_AliquotaReducaoAdRemICMS);
        v("ICMS_DIFERIDO", V_AliquotaICMSDiferido);
        v("MOTREDADREM", 9);
        zera({"PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
              "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (s == "61") {
        // No own tax in this situation, so both rate columns are 0 and only the rate retained
        // earlier is carried.
        zera({"ALIQUOTA_ICMS_NFE", "ALIQUOTA_ICMS"});
        v("ADREMICMSRET", V_AliquotaAdRemICMSRetidoAnteriormente);
        v("MOTREDADREM", 9);
        zera({"PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
              "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF"});
    }
}

void TPainelTributosItem::calcularICMSMonofasico() {
    // Without a product there is no taxable unit to convert to, so nothing is touched.
    if (produto() == 0) return;
    const QString cst = t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    const QString s = cst.right(2);
    exibirTributacaoMonofasica(ProdutoTributacaoMonofasica("P", produto()) == 1);
    const double qt = quantidadeTributavel(produto());
    if (!CSTMonofasico(cst)) return;
    auto r2 = [this](double x) { return arredonda(2, x); };
    // When the host lets the user type the base, it is kept, and all amounts are still computed
    // from the column.
    const bool manual = cfg_.baseIcmsManual && cfg_.baseIcmsManual();
    auto base = [&](double valor) {
        if (!manual) v("BASE_CALCULO_ICMS", valor);
    };
    if (s == "02") {
        // The base is written first because the following lines read it back from the row; this is
        // also how a typed base takes effect. 100 units at 1.50 give 150.
        base(r2(qt));
        v("VALOR_ICMS_NFE", r2(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
        v("BASE_CALCULO", n("BASE_CALCULO_ICMS"));
    } else if (s == "15") {
        const double mistura = n("PERCENTUAL_INDICE_MISTURA");
        // The retained base divides by 1 - mixture / 100, so a mixture of 100 or more is refused
        // before this branch writes anything.
        recusaAliquotaCheia(mistura, QString::fromUtf8("índice de mistura"));
        // Splits the quantity by the mixture. For 1000 units and a mixture of 12 the own base is
        // 880 and the retained base 880 / 0.88 * 0.12 = 120; at a retention rate of 1.50 the
        // retained tax is 180. The own base keeps four decimals, so the division loses little.
        base(arredonda(4, qt - qt * mistura / 100));
        v("VALOR_ICMS_NFE", r2(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
        v("QBCMONORETEN", r2(n("BASE_CALCULO_ICMS") / (1 - mistura / 100) * mistura / 100));
        v("VICMSMONORETEN", r2(n("ADREMICMSRETEN") * n("QBCMONORETEN")));
        const double destino = n("PERCENTUAL_DESTINO");
        // Converted through an integer so that the text has no decimals or exponent and can be
        // compared with the listed codes.
        const QString anp = QString::number(qint64(n("CODIGO_PRODUTO_ANP")));
        // For these products only, the retained tax is scaled by the destination share. Values up
        // to 2 are used directly as a factor and larger ones as a percentage, so 0.5 and 50 both
        // halve it.
        if (destino > 0 && (anp == "420102004" || anp == "420102005" || anp == "420105001"))
            v("VICMSMONORETEN", r2(n("VICMSMONORETEN") * destino / (destino <= 2 ? 1 : 100)));
        v("BASE_CALCULO", n("BASE_CALCULO_ICMS"));
    } else if (s == "53") {
        base(r2(qt));
        // Tax of the operation, deferred part and remainder are kept apart: 150 with a deferral of
        // 40 gives 60 deferred and 90 due.
        v("VICMSMONOOP", r2(n("ALIQUOTA_ICMS_NFE") * n("BASE_CALCULO_ICMS")));
        v("VICMSMONODIF", n("ICMS_DIFERIDO") > 0 ? r2(n("ICMS_DIFERIDO") / 100 * n("VICMSMONOOP")) : 0);
        v("VALOR_ICMS_NFE", r2(n("VICMSMONOOP") - n("VICMSMONODIF")));
        v("BASE_CALCULO", n("BASE_CALCULO_ICMS"));
    } else if (s == "61") {
        // The tax was retained earlier, so own base and tax are 0 and quantity and amount go to
        // the retained columns.
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "BASE_CALCULO"}) v(c, 0);
        v("QBCMONORET", r2(qt));
        v("VICMSMONORET", r2(n("ADREMICMSRET") * n("QBCMONORET")));
    }
}

void TPainelTributosItem::adRemRetenEnter() {
    const double x = n("ADREMICMSRETEN");
    old_adRemICMSReten = x > 0 ? x : 0;
}

// An unchanged rate recomputes nothing. Zero or a negative rate only resets the remembered value,
// and the amounts already stored stay as they are.
void TPainelTributosItem::adRemRetenExit() {
    const double x = n("ADREMICMSRETEN");
    if (x == old_adRemICMSReten) return;
    if (x > 0) {
        old_adRemICMSReten = x;
        calcularICMSMonofasico();
    } else {
        old_adRemICMSReten = 0;
    }
}

void TPainelTributosItem::adRemRetEnter() {
    const double x = n("ADREMICMSRET");
    old_adRemICMSRet = x > 0 ? x : 0;
}

void TPainelTributosItem::adRemRetExit() {
    const double x = n("ADREMICMSRET");
    if (x == old_adRemICMSRet) return;
    if (x > 0) {
        old_adRemICMSRet = x;
        // The loaded rate is replaced by the typed one, until the parameters are next read from
        // the group.
        V_AliquotaAdRemICMSRetidoAnteriormente = x;
        calcularICMSMonofasico();
    } else {
        old_adRemICMSRet = 0;
    }
}

// --- Desoneration
// -------------------------------------------------------------------------------------------

void TPainelTributosItem::carregarBeneficioFiscal() {
    // Looks for a benefit of kind 'ID' in the product's ICMS group, for the customer's region and
    // the note's order category. Without a row both members keep their values; FormShow has
    // cleared them beforehand.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0), F.CODIGO_AJUSTE\n"
        "  FROM KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F, KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P\n"
        " WHERE I.SEQUENCIAL_ITEM_GRUPO_ICMS = F.SEQUENCIAL_ITEM_GRUPO_ICMS AND P.SEQUENCIAL_GRUPO_ICMS = "
        "I.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND P.SEQUENCIAL_PRODUTO = :P AND F.BENEFICIO_FISCAL = 'ID' AND I.DESTINO = :R AND "
        "I.SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"P", produto()},
         {"R", RegiaoUFCliente(nota().fieldByName("CODIGO_CLIENTE").asFloat())},
         {"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat()}});
    if (rs.rows.isEmpty()) return;
    V_PossuiResolucaoSefaz_33 = rs.rows[0].value(0).toInt();
    // The adjustment code is kept only together with the resolution flag; otherwise it is emptied.
    V_CodigoAjusteIcmsDesonerado =
        V_PossuiResolucaoSefaz_33 != 0 ? rs.rows[0].value(1).toString() : QString();
}

bool TPainelTributosItem::empresaPossuiBeneficio(const QString& cst, double empresa) {
    return TCalculoItemAvulsa::EmpresaPossuiBeneficioICMS(cst.trimmed(), empresa);
}

void TPainelTributosItem::desoneracaoEnter() {
    const double a = n("ALIQUOTA_DESONERACAO");
    old_aliquota_desoneracao = a > 0 ? a : 0;
}

void TPainelTributosItem::desoneracaoExit() {
    const double a = n("ALIQUOTA_DESONERACAO");
    // Leaving the rate unchanged does not recompute, so an amount typed into the value edit is not
    // overwritten.
    if (a == old_aliquota_desoneracao) return;
    calcularDesoneracao();
    old_aliquota_desoneracao = a > 0 ? a : 0;
}

void TPainelTributosItem::calcularDesoneracao() {
    // A host's own rule replaces everything below. Without one, the calculation runs only if the
    // host enabled it and the billing method is one of the five listed.
    if (cfg_.desoneracao) {
        cfg_.desoneracao();
        return;
    }
    if (!cfg_.desoneracaoPorMetodo) return;
    const QString metodo = cfg_.detalhe->calculoFaturamento();
    if (metodo != "METODO_M" && metodo != "METODO_E" && metodo != "METODO_H" && metodo != "METODO_O" &&
        metodo != "METODO_P")
        return;
    db::Query& nt = nota();
    const QString suframa = nt.fieldByName("SUFRAMA").value().toString().trimmed();
    // For these two methods a customer with a SUFRAMA registration is left alone: existing
    // desoneration values are neither computed nor cleared.
    if ((metodo == "METODO_O" || metodo == "METODO_P") && !suframa.isEmpty()) return;

    const double aliquota = n("ALIQUOTA_DESONERACAO");
    const double a = aliquota / 100, P = n("PRECO_NOTA_FISCAL");
    // Three ways to the amount. This one applies the rate to the ICMS base: 1000 at 12 gives 120.
    // It does not divide, so it needs no upper limit on the rate.
    auto F1 = [&] { return a * n("BASE_CALCULO_ICMS"); };
    // Treats the note price as already net of the tax and grosses it up: 880 at 12 gives 880 /
    // 0.88 * 0.12 = 120.
    auto F2 = [&] {
        recusaAliquotaCheia(aliquota, QString::fromUtf8("desoneração"));
        return P / (1 - a) * a;
    };
    // Like the previous one, but allows for the tax still due on the reduced base. A price of 880,
    // rate 12 and reduction 40 give (1 - 0.12 * 0.6) * 1000 - 880 = 48.
    auto F3 = [&] {
        recusaAliquotaCheia(aliquota, QString::fromUtf8("desoneração"));
        return (1 - a * (1 - n("ALIQUOTA_REDUCAO") / 100)) * P / (1 - a) - P;
    };
    // Reason and adjustment code accompany a positive amount only; codigo tells whether the rule
    // in force uses an adjustment code.
    auto grava = [&](double valor, int motivo, bool codigo) {
        v("VALOR_DESONERACAO_ICMS", valor);
        if (valor > 0) {
            v("MOTIVO_DESONERACAO_ICMS", motivo);
            if (codigo) v("COD_AJUSTE_ICMS_DESONERADO", V_CodigoAjusteIcmsDesonerado);
        }
    };
    // Clears amount, reason and code together, but only when there was an amount, so an item
    // without desoneration is not written to.
    auto limpa = [&] {
        if (n("VALOR_DESONERACAO_ICMS") > 0) {
            v("VALOR_DESONERACAO_ICMS", 0);
            v("MOTIVO_DESONERACAO_ICMS", QVariant());
            v("COD_AJUSTE_ICMS_DESONERADO", QVariant());
        }
    };
    // Flags set by the last verifica_situacao; it must have run for the current situation code.
    const int T = V_CodigoTipoTributacao, D = V_Diferimento, RT = V_CodigoTipoReducao;
    // With a reduction and no deferral the reduced-base formula applies; with a deferral, the
    // plain gross-up. A missing rate, or neither case, removes the desoneration.
    auto split = [&] {
        if (D == 0 && RT >= 1) {
            if (aliquota <= 0 || n("ALIQUOTA_REDUCAO") <= 0)
                limpa();
            else
                grava(F3(), 9, true);
        } else {
            if (aliquota <= 0 || D != 1)
                limpa();
            else
                grava(F2(), 9, true);
        }
    };
    // The note must require the benefit, the rate must be positive and the company must hold the
    // benefit for this situation. The company check is last, so it is made only when the other two
    // hold.
    const bool ben =
        nt.fieldByName("EXIGE_BENEFICIO_FISCAL_ICMS").asFloat() == 1 && aliquota > 0 &&
        empresaPossuiBeneficio(V_CodigoSituacaoTributaria, nt.fieldByName("CODIGO_EMPRESA").asFloat());
    // METODO_M accepts any nonzero flag, the other methods only the value 1.
    const bool R = metodo == "METODO_M" ? V_PossuiResolucaoSefaz_33 != 0 : V_PossuiResolucaoSefaz_33 == 1;

    if (metodo == "METODO_M" || metodo == "METODO_H") {
        const QDateTime saida = nt.fieldByName("DATA_SAIDA").asDateTime();
        const QDateTime validade = nt.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime();
        const bool orgao = nt.fieldByName("ORGAO_PUBLICO").asFloat() == 1;
        // A registration whose validity is not known is not taken as valid.
        const bool sp = (!suframa.isEmpty() && validade.isValid() && !(saida > validade) &&
                         nt.fieldByName("OPERACAO").value().toString() != "B") ||
                        orgao;
        // Taken before the benefit test, so a registered customer or a public body gets the
        // desoneration whether or not the company has the benefit. A departure exactly at the end
        // of validity still counts. Reason 8 is for a public body without a registration number, 7
        // for the rest.
        if (sp) {
            grava(F1(), orgao && suframa.isEmpty() ? 8 : 7, false);
            return;
        }
    }
    if (!ben) {
        limpa();
        return;
    }
    // Without the resolution this method falls back to the rate on the base and writes no
    // adjustment code; with it, the formula depends on deferral and reduction, or is the gross-up
    // when the situation is not taxed.
    if (metodo == "METODO_M") {
        if (T == 1) {
            if (R)
                split();
            else
                grava(F1(), 9, false);
        } else {
            if (R)
                grava(F2(), 9, true);
            else
                grava(F1(), 9, false);
        }
        return;
    }
    if (metodo == "METODO_H" && T == 1) {
        // Without the resolution the values in the item stay as they are.
        if (!R) return;
        if (D == 0 && RT >= 1) {
            split();
            return;
        }
        // Only a deferral computes a new amount here. Otherwise an amount already in the item is
        // kept, and if positive it receives the reason and the code.
        if (D == 1) v("VALOR_DESONERACAO_ICMS", F2());
        if (n("VALOR_DESONERACAO_ICMS") > 0) {
            v("MOTIVO_DESONERACAO_ICMS", 9);
            v("COD_AJUSTE_ICMS_DESONERADO", V_CodigoAjusteIcmsDesonerado);
        }
        return;
    }
    // "METODO_E", and "METODO_H", "METODO_O", "METODO_P" as it.
    if (!R) return;
    if (T == 1)
        split();
    else
        grava(F2(), 9, true);
}

// --- DIFAL
// --------------------------------------------------------------------------------------------------

QString TPainelTributosItem::buscarFormaDifalConsumidorFinal() {
    // Goes from the customer to the state and from there to the region, which is the destination
    // key of the group's items. No matching item means 'N', no DIFAL for a final consumer.
    const QVariant uf = BuscaValor("Korva_Fin.Cliente", "uf", "codigo_cliente", "",
                                   nota().fieldByName("CODIGO_CLIENTE").value());
    const QVariant regiao = BuscaValor("KORVA_MAT.ESTADO", "codigo_regiao_uf", "uf", "", uf);
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO "
        "P\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.SEQUENCIAL_PRODUTO = :P AND "
        "I.DESTINO = :R\n"
        "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"P", produto()}, {"R", regiao}, {"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    return rs.rows.isEmpty() ? QString("N") : rs.rows[0].value(0).toString();
}

void TPainelTributosItem::btnCalculoDifal1Click() {
    // The question appears only if an amount is already there to be overwritten; every answer but
    // yes leaves the tab as it is.
    if (n("VALOR_ICMS_INTER_UF_REM") > 0 || n("VALOR_ICMS_INTER_UF_DESTINO") > 0 ||
        n("VALOR_COMBATE_POBREZA") > 0) {
        if (ui::ask(
                QString::fromUtf8("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                ui::Buttons::YesNo, ui::mrNone, QString()) != ui::mrYes)
            return;
    }
    CalcularDIFAL();
}

void TPainelTributosItem::CalcularDIFAL() {
    QString forma = buscarFormaDifalConsumidorFinal();
    // Writes the method letter on every way out of the function, early returns included. It holds
    // a pointer to forma, so the letter stored is the last one assigned, not the one read from the
    // group.
    struct Fim {
        TPainelTributosItem* p;
        QString* forma;
        ~Fim() {
            if (p && p->emEdicao()) p->v("FORMA_CALCULO_DIFAL", *forma);
        }
    } fim{this, &forma};

    // The note's recipient (customer row before supplier row), read as the stand-alone items read it.
    int indicador = 9, naoContribuinte = 0, consumidorFinal = 0;
    // A local type whose using line makes dadosEntidade callable from here, so the recipient is
    // classified by the same code as in stand-alone items.
    struct Destinatario : TCalculoItemAvulsa {
        using TCalculoItemAvulsa::dadosEntidade;
    } destinatario;
    // The header has to be handed over before the call, which takes the recipient from it.
    destinatario.Cabecalho = &nota();
    destinatario.dadosEntidade(indicador, naoContribuinte, consumidorFinal);
    const bool cf = indicador == 1 && consumidorFinal == 1;
    enum { Nenhum, Simples, Dupla } metodo = Nenhum;
    // A recipient who is not a taxpayer always gets the simple base, whatever the group says. For
    // a taxpayer buying as final consumer the group's letter decides, "U" for simple and "D" for
    // double; in all other cases nothing is computed.
    if (naoContribuinte == 1)
        metodo = Simples;
    else if (forma == "U" && cf)
        metodo = Simples;
    else if (forma == "D" && cf)
        metodo = Dupla;
    const double fcp = f("PERCENTUAL_COMBATE_POBREZA").isNull() || n("PERCENTUAL_COMBATE_POBREZA") <= 0
                           ? 0
                           : n("PERCENTUAL_COMBATE_POBREZA");
    const double interna = n("ALIQ_ICMS_INTERNA_UF_DESTINO");
    // Internal rate and poverty fund are added for the gross-up: 18 and 2 give 0.20. If the sum
    // reaches 100 while the internal rate alone does not, the fund is left out of the divisor, so
    // 99 and 2 give 0.99.
    double taxa = (interna + fcp) / 100;
    if (taxa >= 1 && interna < 100) taxa = interna / 100;
    // The double base grosses the value up by 1 / (1 - rate): a destination rate of 100 % or more has no
    // base. Refused before anything is written.
    if (metodo == Dupla && taxa >= 1 && n("ALIQUOTA_ICMS_NFE") > 0) {
        // Disarms the guard, so that the refusal does not write the method letter either.
        fim.p = nullptr;
        recusaAliquotaCheia(taxa * 100, QString::fromUtf8("ICMS interna do destino"));
    }
    // A share never filled in means that the whole difference belongs to the destination.
    if (f("PERCENTUAL_ICMS_INTER_PART").isNull()) v("PERCENTUAL_ICMS_INTER_PART", 100);
    // Without an internal rate, an item rate or a share there is nothing to compute, so the three
    // amounts become 0.
    if (n("ALIQ_ICMS_INTERNA_UF_DESTINO") <= 0 || n("ALIQUOTA_ICMS_NFE") <= 0 ||
        n("PERCENTUAL_ICMS_INTER_PART") <= 0) {
        for (const char* c :
             {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
            v(c, 0);
        // No DIFAL computed: the item is marked as such rather than keeping the group's method letter.
        forma = "N";
        return;
    }
    if (f("PERCENTUAL_COMBATE_POBREZA").isNull() || n("PERCENTUAL_COMBATE_POBREZA") <= 0)
        v("PERCENTUAL_COMBATE_POBREZA", 0);
    // Stored now because the double-base branch reads the interstate rate back from this column.
    v("ALIQUOTA_ICMS_INTER", n("ALIQUOTA_ICMS_NFE"));
    const double reducao = n("ALIQ_INT_REDUCAO_DEST_DIFAL");
    if (metodo == Nenhum) {
        for (const char* c : {"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO",
                              "VALOR_ICMS_INTER_UF_REM", "VALOR_COMBATE_POBREZA"})
            v(c, 0);
        // The message explains a group configured not to compute; with another letter the amounts
        // are cleared without a message.
        if (forma == "N" || forma.isEmpty())
            ui::showMessage(
                QString::fromUtf8(
                    "Não é possível realizar esta operação porque o Grupo de ICMS está configurado "
                    "para não calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!"),
                ui::MessageKind::Information);
        forma = "N";
    } else if (metodo == Simples) {
        forma = "U";
        const double base = n("BASE_CALCULO_ICMS");
        // The full base is stored, and a reduction lowers only the base used for the internal tax.
        // With base 1000, internal rate 18, item ICMS 120, share 100 and fund 2, the difference is
        // 180 - 120 = 60, all for the destination, and the fund is 20.
        v("BASE_CALCULO_ICMS_UF_DESTINO", base);
        const double b = reducao > 0 ? Arredonda(2, base - base * reducao / 100) : base;
        const double e = Arredonda(2, interna / 100 * b);
        const double d = e - n("VALOR_ICMS_NFE");
        const double partilha = n("PERCENTUAL_ICMS_INTER_PART");
        v("VALOR_ICMS_INTER_UF_DESTINO", Arredonda(2, partilha / 100 * d));
        v("VALOR_ICMS_INTER_UF_REM", Arredonda(2, d * (100 - partilha) / 100));
        v("VALOR_COMBATE_POBREZA", fcp > 0 ? Arredonda(2, fcp / 100 * base) : 0);
    } else {
        auto r = [](double x) { return Arredonda(2, x); };
        if (n("PERCENTUAL_ICMS_INTER_PART") == 0) v("PERCENTUAL_ICMS_INTER_PART", 100);
        const double total = n("VALOR_TOTAL");
        // The item's ICMS is taken out and the destination's tax put in by division. Total 1000,
        // ICMS 120, internal rate 18 and fund 2 give 880 / 0.80 = 1100, a tax of 220 and a
        // difference of 220 - 120 = 100. The fund takes 20 and the destination 80. The origin gets
        // what is left, here 0, so the parts always add up to the rounded difference.
        double vl = r(total - n("VALOR_ICMS_NFE"));
        if (reducao > 0) vl = r(vl - reducao * vl / 100);
        v("BASE_CALCULO_ICMS_UF_DESTINO", r(vl / (1 - taxa)));
        const double e = r(taxa * n("BASE_CALCULO_ICMS_UF_DESTINO"));
        const double o = r(n("ALIQUOTA_ICMS_INTER") * total / 100);
        v("VALOR_COMBATE_POBREZA", fcp > 0 ? r(fcp / 100 * total) : 0);
        const double d = r(e - o);
        v("VALOR_ICMS_INTER_UF_DESTINO",
          r((d - n("VALOR_COMBATE_POBREZA")) * n("PERCENTUAL_ICMS_INTER_PART") / 100));
        v("VALOR_ICMS_INTER_UF_REM", r(d - n("VALOR_COMBATE_POBREZA") - n("VALOR_ICMS_INTER_UF_DESTINO")));
        forma = "D";
    }
    // A calculation that ends without a destination amount is recorded as not computed.
    if (n("VALOR_ICMS_INTER_UF_DESTINO") == 0) forma = "N";
}

// The first digit of the operation code decides: 6 is an interstate and 7 a foreign sale. For
// others the tab is both disabled and hidden. The integer conversion keeps decimals out of the
// text.
void TPainelTributosItem::habilitarDIFAL() {
    const QString cfop = QString::number(qint64(n("CODIGO_NATUREZA_OPERACAO")));
    const bool ativo = cfop.startsWith('6') || cfop.startsWith('7');
    TabDIFAL->setEnabled(ativo);
    TabDIFAL->setTabVisible(ativo);
}

// --- DIEF, PIS/COFINS, IPI, total
// ---------------------------------------------------------------------------

void TPainelTributosItem::configurarDief(const QString& operacao, const QString& tipoNatureza,
                                         double valorImposto) {
    const bool dentro = tipoNatureza == "DE";
    cbDief->setEnabled(dentro);
    ui::setColor(cbDief, ui::stringToColor(dentro ? "clWindow" : "clMenu"));
    // Outside type "DE" the combo is closed, and a choice stored earlier is removed, but only
    // while the item is being edited.
    if (!dentro && emEdicao()) v("OPERACAO_ST_DIEF", QVariant());
    // The query is closed before the new parameters are set and opened again, so that the combo
    // lists what fits the current amount.
    qryDief->close();
    qryDief->paramByName("P_OPERACAO").setAsString(operacao);
    qryDief->paramByName("P_TIPO").setAsString(tipoNatureza);
    qryDief->paramByName("P_VALOR").setAsFloat(valorImposto);
    qryDief->open();
}

void TPainelTributosItem::Valor_Total() {
    // Besides the edit state, the user must be authorised to change notes; otherwise the total
    // stays as it is.
    if (!emEdicao() || !cfg_.detalhe->Usuario_Autorizado_Alterar_Notas()) return;
    const double q = n("QUANTIDADE"), u = n("VALOR_UNITARIO"), d = n("DESCONTO");
    const bool frig = RamoAtividadeEmpresa(nota().fieldByName("CODIGO_EMPRESA").asFloat()) == "FRIG";
    const double total =
        frig && t("TIPO_UNIDADE_MEDIDA") == "P" ? u * n("PESO") - q * u * d / 100 : q * u - q * u * d / 100;
    // A quantity of 10 at 5.00 with a discount of 10 percent gives 50 - 5 = 45.00, rounded to two
    // places.
    v("VALOR_TOTAL", Arredonda(2, total));
}

void TPainelTributosItem::situacaoPisEnter() {
    situacaoTributariaPISCOFINSAnterior = t("SITUACAO_TRIBUTARIA_PIS");
}

void TPainelTributosItem::situacaoPisExit() {
    const QString cst = t("SITUACAO_TRIBUTARIA_PIS");
    if (cst == situacaoTributariaPISCOFINSAnterior) return;
    v("DESCRICAO_SITUACAO_PIS",
      BuscaValor("KORVA_FIS.Situacao_Tributaria_pis_cofins", "DESCRICAO", "CODIGO_SITUACAO", "", cst));
    // The new PIS code is passed for both taxes, and this may close the rates and zero the
    // amounts. It runs before the focus moves to the PIS base.
    verifica_situacao(t("SITUACAO_TRIBUTARIA_ICMS"), t("SITUACAO_TRIBUTARIA_IPI"), cst, cst);
    if (DBEdit31->isEnabled() && DBEdit31->isVisible()) DBEdit31->setFocus();
}

void TPainelTributosItem::basePisExit() {
    // Leaving the base computes only when base and rate are both positive; otherwise the stored
    // amount is kept. Leaving the rate always writes, so a rate of 0 brings the amount to 0. A
    // base of 1000 at 1.65 gives 16.50.
    if (n("BASE_CALCULO_PIS") > 0 && n("ALIQUOTA_PERCENTUAL_PIS") > 0)
        v("VALOR_PIS_NFE", n("BASE_CALCULO_PIS") * n("ALIQUOTA_PERCENTUAL_PIS") / 100);
}
void TPainelTributosItem::aliquotaPisExit() {
    v("VALOR_PIS_NFE", n("BASE_CALCULO_PIS") * n("ALIQUOTA_PERCENTUAL_PIS") / 100);
}
void TPainelTributosItem::baseCofinsExit() {
    // Same distinction as for PIS: the base recomputes only with two positive factors, the rate in
    // every case.
    if (n("BASE_CALCULO_COFINS") > 0 && n("ALIQUOTA_PERCENTUAL_COFINS") > 0)
        v("VALOR_COFINS_NFE", n("BASE_CALCULO_COFINS") * n("ALIQUOTA_PERCENTUAL_COFINS") / 100);
}
void TPainelTributosItem::aliquotaCofinsExit() {
    v("VALOR_COFINS_NFE", n("BASE_CALCULO_COFINS") * n("ALIQUOTA_PERCENTUAL_COFINS") / 100);
}

void TPainelTributosItem::naturezaReceitaExit() {
    const QString codigo = t("CODIGO_NATUREZA_RECEITA").trimmed();
    db::ResultSet rs;
    if (!codigo.isEmpty())
        rs = conexao().select(
            "SELECT ID_NATUREZA_RECEITA_PIS_COFINS, DESCRICAO FROM KORVA_FIS.NATUREZA_RECEITA_PIS_COFINS\n"
            " WHERE CODIGO_SITUACAO_PIS_COFINS = :CST AND CODIGO_NATUREZA_RECEITA = :C",
            {{"CST", t("SITUACAO_TRIBUTARIA_PIS")}, {"C", codigo}});
    // An empty or unknown code clears all three columns, the typed code included, so that an id
    // never stays beside a code it does not belong to.
    if (rs.rows.isEmpty()) {
        for (const char* c :
             {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            v(c, QVariant());
        return;
    }
    v("ID_NATUREZA_RECEITA_PIS_COFINS", rs.rows[0].value(0));
    v("DESCRICAO_NATUREZA_RECEITA_PC", rs.rows[0].value(1));
}

void TPainelTributosItem::situacaoIpiEnter() { situacaoTributariaIPIAnterior = t("SITUACAO_TRIBUTARIA_IPI"); }

void TPainelTributosItem::situacaoIpiExit() {
    const QString cst = t("SITUACAO_TRIBUTARIA_IPI");
    // An unchanged code ends here, so passing through the field does not evaluate the situations
    // again and reset amounts.
    if (cst == situacaoTributariaIPIAnterior) return;
    v("DESCRICAO_SITUACAO_IPI",
      BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", "", cst));
    verifica_situacao(t("SITUACAO_TRIBUTARIA_ICMS"), cst, t("SITUACAO_TRIBUTARIA_PIS"),
                      t("SITUACAO_TRIBUTARIA_PIS"));
}
