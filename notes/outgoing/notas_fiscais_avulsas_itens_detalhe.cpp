/*
 * Builds the detail window of one outgoing stand-alone note item and recomputes its taxes as the
 * user leaves the edits. Most tax logic sits in a shared panel, which the constructor configures
 * with callbacks and column names, then partly overrides with this window's own exit handlers. The
 * item's record comes through the data source and the note's header through the detail interface.
 * After the panel examines the tax situations, its V_ fields hold the resulting codes;
 * aposSituacoes and calcularDesoneracao read them, so they must run after that examination. The
 * remembered reduction, old_reducao_base_icms, decides whether leaving the reduction edit
 * recomputes anything.
 */
#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/rotinas.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/natureza_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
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
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Opens or closes one control. The colour changes for database edits alone; a radio group fails
// the cast and is just enabled or disabled. The caller passes the closed colour because the groups
// of controls do not share one.
void abre(QWidget* w, bool aberto, const char* corFechado) {
    w->setEnabled(aberto);
    if (auto* e = qobject_cast<ui::DBEdit*>(w))
        e->setColor(ui::stringToColor(aberto ? "clWindow" : corFechado));
}

bool monofasica(const QString& cst) { return TPainelTributosItem::monofasicaPorCodigo(cst); }

}  // namespace

// Maps the column names the panel asks for to those of this item's table; an empty name marks a
// column the item lacks. The two vocabularies meet in this file: Painel->n("ALIQUOTA_REDUCAO") and
// item().fieldByName("REDUCAO_BASE_ICMS") reach the same field. Calls through the panel use the
// left name, direct access to the record the right one.
QHash<QString, QString> TF_NotasFiscaisAvulsasItensDetalhe::colunasItem() {
    return {{"SITUACAO_TRIBUTARIA_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},
            {"ALIQUOTA_REDUCAO_ICMS_ST", "REDUCAO_BASE_ICMS_ST"},
            {"VALOR_DESONERACAO_ICMS", "VALOR_DESONERACAO"},
            {"ID_CIDADE_CLIENTE", "ID_CIDADE"},
            {"ENTIDADE_CLIENTE", "ID_ENTIDADE"},
            {"ID_CNAE_CLIENTE", "ID_CNAE"},
            // Columns a stand-alone item does not have.
            {"ALIQUOTA_ICMS", ""},
            {"BASE_CALCULO", ""},
            {"ANULACAO_PROPORCIONAL", ""},
            {"CODIGO_TIPO_TRIBUTACAO_ICMS", ""},
            {"BASE_CALCULO_ICMS_ST_RETIDO", ""},
            {"ALIQUOTA_ICMS_ST_RETIDO", ""},
            {"ALIQUOTA_RED_ICMS_ST_RETIDO", ""},
            {"VALOR_ICMS_ST_RETIDO", ""}};
}

// The order of construction matters: the tax group supplies the page control the panel is built
// in, the panel must exist before its edits get handlers, and finishCreate comes last. The exit
// handlers assigned here replace any the panel set on the same edits. The data source and the
// detail interface are held by address and used by later callbacks, so both must outlive the
// window.
TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(QWidget* owner, db::DataSource* itens,
                                                                       IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisAvulsasItensDetalhe"), itens_(itens), detalhe_(detalhe) {
    setCaption(QString::fromUtf8("Detalhes Item Saída - Serviços"));
    B_Novo->setVisible(false);
    PanelItem = new ui::Panel(this, "PanelItem");
    Corpo->addWidget(PanelItem);
    QVBoxLayout* c = colunaDe(PanelItem);
    QHBoxLayout* l = ui::addRow(c);
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(PanelItem, "MovrenDBRadioGroup1");
    MovrenDBRadioGroup1->setItems(
        {"Produto", QString::fromUtf8("Serviço"), QString::fromUtf8("Matéria - Prima")});
    // The values run parallel to the captions above, and FormShow relies on their positions: 0 is
    // a product, 1 a service, 2 a raw material.
    MovrenDBRadioGroup1->setValues({"P", "S", "M"});
    MovrenDBRadioGroup1->bind(itens, "TIPO");
    MovrenDBRadioGroup1->setEnabled(false);
    l->addWidget(MovrenDBRadioGroup1);
    // Beside the kind, two lines: the product and its unit, then the quantities and values (on one line the
    // edits were squeezed past reading).
    auto* mercadoria = new QVBoxLayout;
    l->addLayout(mercadoria, 1);
    QHBoxLayout* m = ui::addRow(mercadoria);
    LabelProduto = new ui::Label(PanelItem, "LabelProduto", "Produto");
    m->addWidget(LabelProduto);
    auto* produtoEdit = new ui::DBEdit(PanelItem, "DBEdit9");
    produtoEdit->bind(itens, "CODIGO_PRODUTO");
    produtoEdit->setEnabled(false);
    m->addWidget(produtoEdit, 1);
    campoItem(m, PanelItem, itens, "DBEdit11", "Unidade", "CODIGO_UNIDADE_MEDIDA")->setEnabled(false);
    m = ui::addRow(mercadoria);
    // The first row names std::tuple so that the element type can be deduced; the braced rows
    // after it convert to that type.
    for (auto [nome, rotulo, coluna] : {std::tuple{"DBEditQuantidade", "Quantidade", "QUANTIDADE"},
                                        {"DBEditPeso", "Peso", "PESO"},
                                        {"DBEditValorUnitario", "Valor Unitário", "VALOR_UNITARIO"},
                                        {"DBEditValorTotal", "Valor Total", "VALOR_TOTAL"}})
    {
        ui::DBEdit* e = campoItem(m, PanelItem, itens, nome, QString::fromUtf8(rotulo), coluna);
        e->setEnabled(false);
        e->setMinimumWidth(80);
    }
    l = ui::addRow(c);
    textoItem(l, PanelItem, itens, "DBTextDescricao", "DESCRICAO");
    DBEditNCM = campoItem(l, PanelItem, itens, "DBEditNCM", "NCM", "CODIGO_NCM");

    const GrupoTributacao g = montaGrupoTributacao(this, Corpo, itens, detalhe, "DBEdit15",
                                                   QString::fromUtf8("Código Natureza Operação"),
                                                   "CODIGO_NATUREZA_OPERACAO", "b_natureza", 2);
    GroupTributacao = g.grupo;
    DBEdit15 = g.natureza;
    b_natureza = g.botao;
    DBTextNatureza = g.nome;
    PageControl1 = g.paginas;

    // The configuration is filled in completely before the panel is created with it. Its lambdas
    // read the item and the note when they are called, not now, so they follow the current record.
    TPainelTributosItem::Configuracao cfg;
    cfg.item = itens;
    cfg.detalhe = &detalhe;
    cfg.colunas = colunasItem();
    // Its own desoneration (no calculation method), the rate and value an ICMS-transfer note keeps, the ICMS
    // base typed by hand, and its IBS/CBS inputs.
    cfg.desoneracao = [this] { calcularDesoneracao(); };
    cfg.mantemIcmsSemTributacao = [this] {
        return transferenciaIcms() && item().fieldByName("ALIQUOTA_ICMS_NFE").asFloat() > 0;
    };
    cfg.quantidadeNaoPositivaZero = true;
    cfg.baseIcmsManual = [this] { return item().fieldByName("BASE_ICMS_MANUAL").asFloat() != 0; };
    cfg.devolucaoReforma = [this] { return item().fieldByName("DEVOLUCAO").asInteger(); };
    cfg.ibscbs = [this](TItemIBSCBS::Configuracao& c) {
        c.valores.append({"VALOR_ISS", &DadosIBSCBS::valor_is});
        c.valores.append({"VALOR_ISSQN_NFE", &DadosIBSCBS::valor_issqn});
        // A header without the model column, or with a null in it, counts as model 55. findField
        // is used because the column may be absent.
        c.modelo = [this] {
            db::Field* m = detalhe_.notaSaida().findField("MODELO_DOCUMENTO");
            return m && !m->isNull() ? m->value().toString() : QString("55");
        };
        c.aliquotasAtuais = true;
        // A return item passes its classification; a returning note, or a return item, marks "1" and takes
        // the referenced note's date when there is one.
        c.devolucao = [this] {
            const QString d = item().fieldByName("DEVOLUCAO").asInteger() == 1
                                  ? item().fieldByName("ID_CCLASSTRIB_IBS_CBS").value().toString()
                                  : QString("0");
            return d == "0" && devolve() ? QString("1") : d;
        };
        // An invalid date stands both for "not a return" and for "no referenced date", so the two
        // cases share the fallback to the item's own issue date.
        c.data = [this] {
            const QDateTime r = devolve() ? detalhe_.emissaoNotaReferenciada() : QDateTime();
            return r.isValid() ? r : item().fieldByName("DATA_EMISSAO").asDateTime();
        };
    };
    // The window is 785 wide with the monophasic fields and 666 without, its height unchanged. The
    // situation text shrinks from 439 to 193 in the wider layout to leave them room.
    cfg.tamanhoMonofasico = [this](bool mostra) {
        resize(mostra ? 785 : 666, height());
        if (auto* d = findChild<ui::DBText*>("DBTextSituacao")) d->setFixedWidth(mostra ? 193 : 439);
    };
    // Only product items carry monophasic ICMS.
    cfg.monofasicoPermitido = [this] { return produto() && !item().fieldByName("SEQUENCIAL_PRODUTO").isNull(); };
    Painel = new TPainelTributosItem(this, PageControl1, cfg);
    // The panel's two "calculated with the price list" boxes; this window titles the ST one as the ICMS one.
    RadioModalidadeIcms = Painel->rgModalidadeIcms;
    RadioModalidadeIcmsSt = Painel->rgModalidadeIcmsST;
    RadioModalidadeIcmsSt->setTitle("Base ICMS calculada com Pauta");
    // These edits match columns that colunasItem maps to an empty name, so they would have nothing
    // to show.
    for (ui::DBEdit* e : {Painel->EdtAnulacao, Painel->DBEditBaseRetido, Painel->DBEditAliquotaRetido,
                          Painel->DBEditReducaoRetido, Painel->DBEditValorRetido})
        e->setVisible(false);
    Painel->gbSemAproveitamento->setVisible(false);
    // The controls inside the IPI page are disabled one by one, at any depth, while the page
    // itself is left alone, so the user can still open it and read the values.
    for (QWidget* w : Painel->TabIPI->findChildren<QWidget*>()) w->setEnabled(false);
    TabOutros = PageControl1->addPage("TabOutros", "Outros Impostos");
    l = ui::addRow(colunaDe(TabOutros));
    DBEditInss = campoItem(l, TabOutros, itens, "DBEditInss", "INSS", "INSS");
    DBEditIrrf = campoItem(l, TabOutros, itens, "DBEditIrrf", "IRRF", "IRRF");
    DBEditIss = campoItem(l, TabOutros, itens, "DBEditIss", "ISS", "ISS");

    // Where this item's rules differ from the billing item's: leaving the base only recomputes the ICMS
    // value, and the reduction recomputes no base.
    Painel->DBEdit19->onExit = [this](QObject*) { Painel->calculaICMS(); };
    Painel->DBEdit21->onExit = [this](QObject*) {
        // isVisibleTo(this) asks about visibility relative to the window, so the answer does not
        // depend on the window itself being on screen yet. All three conditions must hold;
        // otherwise the ordinary ICMS value is computed.
        if (produto() && Painel->pnlMonofasico->isVisibleTo(this) &&
            TPainelTributosItem::monofasicaPorCodigo(Painel->t("SITUACAO_TRIBUTARIA_ICMS")))
            Painel->calcularICMSMonofasico();
        else
            Painel->calculaICMS();
    };
    // Remembers the reduction on entry so that reducaoExit can tell whether the user changed it. A
    // negative value is remembered as 0.
    Painel->DBEdit30->onEnter = [this](QObject*) {
        const double r = Painel->n("ALIQUOTA_REDUCAO");
        old_reducao_base_icms = r > 0 ? r : 0;
    };
    Painel->DBEdit30->onExit = [this](QObject*) { reducaoExit(); };
    // ICMS ST with the ST base reduction, less the item's ICMS as stored.
    for (ui::DBEdit* e : {Painel->DBEdit22, Painel->DBEdit41, Painel->DBEdit42})
        e->onExit = [this](QObject*) {
            // Without a positive ST rate the stored ST value is left as it is, not zeroed.
            if (Painel->n("ALIQUOTA_ICMS_ST") <= 0) return;
            const double base = Painel->n("BASE_CALCULO_ICMS_ST");
            // With a base of 1000, a reduction of 10%, a rate of 18% and an own ICMS of 100: (1000
            // - 100) * 18 / 100 - 100 = 62.
            Painel->v("VALOR_ICMS_ST", (base - Painel->n("ALIQUOTA_REDUCAO_ICMS_ST") * base / 100) *
                                               Painel->n("ALIQUOTA_ICMS_ST") / 100 -
                                           Painel->n("VALOR_ICMS_NFE"));
        };
    // This item's situation lookups: the ICMS situations searched by word with the code in the second
    // column, and only the PIS/COFINS situations of outgoing operations.
    Painel->ligaPesquisa(Painel->b_situacao, Painel->DBEdit47, "SITUACAO_TRIBUTARIA_ICMS", [] {
        return pesquisaEntrada(QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\",\n"
                                                 "       CODIGO_SITUACAO_TRIBUTARIA AS \"Situação Tributária\"\n"
                                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA"),
                               2, 2, 1);
    });
    Painel->ligaPesquisa(Painel->b_situacao_pis, Painel->DBEdit29, "SITUACAO_TRIBUTARIA_PIS", [] {
        return PesquisaGlobalParametros(
            QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO AS \"Situação Tributária\"\n"
                              "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S'"),
            2, false);
    });
    DBEdit15->onExit = [this](QObject*) { DBEdit15Exit(); };
    criaPainelContaContabil();
    Painel->DBEdit47->onExit = [this](QObject*) { situacaoIcmsExit(); };
    Painel->DBEdit29->onExit = [this](QObject*) { situacaoPisExit(); };
    // The DIFAL tab opens on its base.
    PageControl1->onChange = [this](QObject*) {
        if (PageControl1->activePage() == Painel->TabDIFAL && Painel->DB_BaseUFTermino->isEnabled())
            Painel->DB_BaseUFTermino->setFocus();
    };
    finishCreate();
}

// The dataset is taken from the data source at each call instead of being kept, so handlers
// created in the constructor work on the one attached at that moment. One must be attached, as the
// pointer is dereferenced directly.
db::Query& TF_NotasFiscaisAvulsasItensDetalhe::item() const { return *itens_->dataSet(); }
// Guards exitProduto and DBEdit15Exit, so that leaving an edit while merely browsing writes
// nothing to the record.
bool TF_NotasFiscaisAvulsasItensDetalhe::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}
bool TF_NotasFiscaisAvulsasItensDetalhe::produto() const {
    return item().fieldByName("TIPO").value().toString() == "P";
}
bool TF_NotasFiscaisAvulsasItensDetalhe::transferenciaIcms() const {
    return detalhe_.transferenciaIcms() == 1;
}
// Either the whole note or this single item may be a return; one of the two is enough.
bool TF_NotasFiscaisAvulsasItensDetalhe::devolve() const {
    return detalhe_.devolucao() == 1 || item().fieldByName("DEVOLUCAO").asInteger() == 1;
}

void TF_NotasFiscaisAvulsasItensDetalhe::configurarDief(const QString& operacao, const QString& tipoNatureza,
                                                        double valorImposto) {
    Painel->configurarDief(operacao, tipoNatureza, valorImposto);
}

// The arguments are not used: the call goes to the panel's IBS/CBS part with fixed values.
void TF_NotasFiscaisAvulsasItensDetalhe::prc_liberadoIBSCBS(db::DataSource*, int, int) {
    Painel->IBSCBS->prc_liberadoIBSCBS(nullptr, false, false);
}

QWidget* TF_NotasFiscaisAvulsasItensDetalhe::editNatureza() { return DBEdit15; }

void TF_NotasFiscaisAvulsasItensDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // Hidden before any step that may fail, so that the previous item's account never shows with this one.
    Pn_ContaContabil->hide();
    // The panel's show resets the tax state, examines the situations, the DIEF and DIFAL tabs, the benefit
    // line and the monophasic panel, and ends with the IBS/CBS tab and the reform's check on the item.
    // This item's own steps: the product caption by kind, and the reduction its situations leave as it is.
    double reducao = 0;
    // The callback runs inside the panel's own show. It reads the reduction there as stored, so
    // that aposSituacoes can put it back if the examination of the situations changes it.
    Painel->FormShow([&] {
        const int tipo = MovrenDBRadioGroup1->values().indexOf(item().fieldByName("TIPO").value().toString());
        // A kind outside the three known ones gives index -1, which falls back to the caption
        // "Produto" and, below, to the product code column.
        LabelProduto->setText(tipo >= 0 ? MovrenDBRadioGroup1->items().value(tipo) : QString("Produto"));
        // A service shows its material; a raw material (an item with a cattle species) its species.
        auto* produtoEdit = findChild<ui::DBEdit*>("DBEdit9");
        produtoEdit->bind(itens_, tipo == 1   ? "CODIGO_MATERIAL"
                                  : tipo == 2 ? "ID_ESPECIE_GADO"
                                              : "CODIGO_PRODUTO");
        reducao = item().fieldByName("REDUCAO_BASE_ICMS").asFloat();
    });
    aposSituacoes(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), reducao);
    // Taken after aposSituacoes, which may still rewrite the reduction or reset this field, so the
    // comparison starts from the value finally shown.
    old_reducao_base_icms = Painel->n("ALIQUOTA_REDUCAO");
    mostraContaContabil();
}

// --- Situations -------------------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::verifica_situacao(const QString& icms, const QString& ipi,
                                                           const QString& pis) {
    // Read before the panel's check, which may change the field; aposSituacoes needs the earlier
    // value to restore it.
    const double reducao = item().fieldByName("REDUCAO_BASE_ICMS").asFloat();
    // The PIS situation is passed for both contributions, in line with situacaoPisExit, which
    // stores the same code for COFINS.
    Painel->verifica_situacao(icms, ipi, pis, pis);
    aposSituacoes(icms, reducao);
}

// What this item's situations rule beyond the panel's: a taxed situation without reduction only locks the
// reduction (it keeps its value); the ICMS base and value edits open by the kind of note; the ST edits follow
// the situation alone; a monophasic situation sets its own edits.
void TF_NotasFiscaisAvulsasItensDetalhe::aposSituacoes(const QString& icms, double reducao) {
    // Both codes are results of the panel's last examination, so this method must follow it, as it
    // does in FormShow and verifica_situacao.
    const int T = Painel->V_CodigoTipoTributacao, R = Painel->V_CodigoTipoReducao;
    const QString cst = icms.trimmed();
    // If the item had a 10% reduction and the panel's check turned it into 0, the 10 is written
    // back. The comparison avoids touching the record when nothing changed.
    if (T == 1 && R == 0 && Painel->n("ALIQUOTA_REDUCAO") != reducao) Painel->v("ALIQUOTA_REDUCAO", reducao);
    // An untaxed item starts again from a remembered reduction of 0, except in an ICMS-transfer
    // note that still carries a rate.
    if (T != 1 && !(transferenciaIcms() && Painel->n("ALIQUOTA_ICMS_NFE") > 0)) old_reducao_base_icms = 0;

    // MAX inside NVL yields one row with 0 even when the category is null or not registered, so
    // such a note counts as not complementary.
    const int complemento =
        conexao()
            .scalar(
                "SELECT NVL(MAX(NOTA_COMPLEMENTO), 0) FROM KORVA_VEN.CATEGORIA_PEDIDO\n"
                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                {{"C", detalhe_.notaSaida().fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}})
            .toInt();
    // A transfer note under situation 90, written with or without the leading zero, opens base,
    // rate and value whatever the kind of note. The price-list box is not touched in this branch.
    if (transferenciaIcms() && (cst == "090" || cst == "90")) {
        for (QWidget* w : {Painel->DBEdit19, Painel->DBEdit21, Painel->DBEditValorIcms})
            abre(w, true, "clBtnFace");
    } else {
        abre(RadioModalidadeIcms, complemento == 1, "clBtnFace");
        abre(Painel->DBEdit19, complemento == 1, "clBtnFace");
        // The value edit asks for more than the base edit: the note must be complementary and the
        // situation taxed.
        abre(Painel->DBEditValorIcms, complemento == 1 && T == 1, "clBtnFace");
    }

    const int S = conexao()
                      .scalar(
                          "SELECT NVL(MAX(SUBSTITUICAO_TRIBUTARIA), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA\n"
                          " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST",
                          {{"CST", cst}})
                      .toInt();
    const bool st = S == 1 && T == 1;
    // In Qt a child stays disabled while its parent is, so the groups are enabled first; otherwise
    // opening the edits below would have no effect.
    for (ui::GroupBox* g : {Painel->gbAproveitamento, Painel->gbSemAproveitamento}) g->setEnabled(true);
    for (QWidget* w :
         {static_cast<QWidget*>(Painel->DBEdit41), static_cast<QWidget*>(Painel->DBEdit22),
          static_cast<QWidget*>(Painel->DBEditValorST), static_cast<QWidget*>(RadioModalidadeIcmsSt)})
        abre(w, st, "clInactiveBorder");
    // The ST reduction edit also needs a situation that has some reduction.
    abre(Painel->DBEdit42, st && R != 0, "clInactiveBorder");

    // Comes last so that the monophasic rules prevail over the states set above. The code is
    // passed by its last two digits: "061" becomes "61".
    if (Painel->pnlMonofasico->isVisibleTo(this) && monofasica(cst))
        Painel->habilitarCamposMonofasicos(cst.right(2));
}

void TF_NotasFiscaisAvulsasItensDetalhe::situacaoIcmsExit() {
    Painel->validarAlteracaoMonofasica();
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_ICMS").trimmed();
    // Leaving the edit without a change ends here, so nothing is recomputed and no typed value is
    // lost.
    if (cst == Painel->situacaoTributariaICMSAnterior.trimmed()) return;
    const QVariant descricao =
        BuscaValor("KORVA_FIS.Situacao_Tributaria", "Descricao", "CODIGO_SITUACAO_TRIBUTARIA", "", cst);
    // Written before the check below, so an unknown code also clears the description of the
    // previous one.
    Painel->v("DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
    // An empty or unregistered situation would leave the item untaxed unseen: the exit stops there.
    if (descricao.toString().trimmed().isEmpty()) {
        ui::showMessage(QString::fromUtf8("É necessário informar a situação tributária do ICMS!"),
                        ui::MessageKind::Error);
        if (Painel->DBEdit47->isEnabled() && Painel->DBEdit47->isVisible()) Painel->DBEdit47->setFocus();
        throw ui::Abort();
    }
    // Refreshes the deferral figure of the ICMS group before the situation is examined.
    exitProduto(false);
    // Zeroed before the situation check, because the panel's callback and aposSituacoes treat a
    // transfer note with a rate above 0 as one that keeps its ICMS. The old rate would otherwise
    // carry over to the new situation.
    if (transferenciaIcms()) {
        Painel->v("ALIQUOTA_ICMS_NFE", 0);
        Painel->v("VALOR_ICMS_NFE", 0);
    }
    verifica_situacao(cst, Painel->t("SITUACAO_TRIBUTARIA_IPI"), Painel->t("SITUACAO_TRIBUTARIA_PIS"));
    // With the reduction edit in its new state.
    if (Painel->V_PossuiResolucaoSefaz_33 == 1) exitProduto(false);
    // Must follow the situation check, since it branches on the tax type, reduction type and
    // deferral codes that check produces.
    calcularDesoneracao();
    // Recorded after the steps that can abort: a refused situation leaves the previous code here,
    // so the next exit validates again instead of returning early.
    Painel->situacaoTributariaICMSAnterior = cst;
    const bool m = monofasica(cst);
    // Outside monophasic taxation the ordinary base comes back, the monophasic columns are zeroed
    // and their edits closed. A monophasic product whose panel is hidden enters neither branch and
    // keeps its figures.
    if (!produto() || !m) {
        Painel->v("BASE_CALCULO_ICMS", Painel->Old_BaseCalculoICMS);
        Painel->zeraMonofasicos(true);
        abre(Painel->edtAliquotaDesoneracao, true, "clMenu");
        abre(Painel->edtValorDesoneracao, true, "clMenu");
        for (QWidget* e :
             {Painel->DBEditQBCMonoReten, Painel->BEdt_adRemICMSReten, Painel->DBEditVICMSMonoReten,
              Painel->DBEditQBCMonoRet, Painel->Edt_adRemICMSRet, Painel->DBEditVICMSMonoRet})
            abre(e, false, "clMenu");
    } else if (Painel->pnlMonofasico->isVisibleTo(this)) {
        Painel->carregarParametrosMonofasicos();
        // The hand-typed base flag is cleared before the calculation, so the panel's
        // baseIcmsManual callback answers false.
        item().fieldByName("BASE_ICMS_MANUAL").setValue(0);
        Painel->calcularICMSMonofasico();
    }
    Painel->legendas(m);
}

void TF_NotasFiscaisAvulsasItensDetalhe::situacaoPisExit() {
    const QString cst = Painel->t("SITUACAO_TRIBUTARIA_PIS");
    if (cst == Painel->situacaoTributariaPISCOFINSAnterior) return;
    Painel->v("DESCRICAO_SITUACAO_PIS", BuscaValor("KORVA_FIS.Situacao_Tributaria_pis_cofins", "Descricao",
                                                   "CODIGO_SITUACAO", "", cst));
    // PIS and COFINS share one situation, so the COFINS column follows the code typed for PIS.
    item().fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(cst);
    verifica_situacao(Painel->t("SITUACAO_TRIBUTARIA_ICMS"), Painel->t("SITUACAO_TRIBUTARIA_IPI"), cst);
}

// --- ICMS-group defaults ----------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::exitProduto(bool exit) {
    (void)exit;
    if (!emEdicao()) return;
    db::Query& nt = detalhe_.notaSaida();
    const db::ResultSet cli = conexao().select(
        "SELECT NVL(E.SIMPLES_NACIONAL, 0), NVL(C.CONSUMIDOR_FINAL, 0) FROM KORVA_FIN.CLIENTE C\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :C",
        {{"C", nt.fieldByName("CODIGO_CLIENTE").value()}});
    // value() gives an empty default when there is no row, so an unknown client is treated as
    // neither Simples nor final consumer.
    const int sn = cli.rows.value(0).value(0).toInt() == 1 ? 1 : 0;
    const int cf = cli.rows.value(0).value(1).toInt() == 1 ? 1 : 0;
    // The group line of the material's unit product (its unit, one per box), by the client's regime: the
    // Simples exception first, then the final consumer's own figures.
    const db::ResultSet g = conexao().select(
        "SELECT NVL(CASE WHEN :SN = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN "
        "I.REDUCAO_SIMPLES_NACIONAL\n"
        "                WHEN :CF = 1 THEN NVL(I.REDUCAO_CONSUMIDOR_FINAL, NVL(I.REDUCAO, 0))\n"
        "                ELSE NVL(I.REDUCAO, 0) END, 0),\n"
        "       NVL(CASE WHEN :SN = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN "
        "I.ICMS_DIFERIDO_SIMPLES_NACIONAL\n"
        "                WHEN :CF = 1 THEN NVL(I.ICMS_DIFERIDO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO)\n"
        "                ELSE I.ICMS_DIFERIDO END, 0)\n"
        "  FROM KORVA_VEN.PRODUTO PR\n"
        "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "  JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND P.UNIDADE_MEDIDA = "
        "M.UNIDADE_MEDIDA\n"
        "   AND P.QUANTIDADE_CAIXA = 1\n"
        "  JOIN KORVA_VEN.ITEM_GRUPO_ICMS I ON I.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
        " WHERE PR.SEQUENCIAL_PRODUTO = :PRODUTO AND I.DESTINO = :REGIAO AND I.SEQUENCIAL_CATEGORIA_PEDIDO = "
        ":C\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_GRUPO_ICMS",
        {{"SN", sn},
         {"CF", cf},
         {"PRODUTO", item().fieldByName("SEQUENCIAL_PRODUTO").value()},
         {"REGIAO", RegiaoUFCliente(nt.fieldByName("CODIGO_CLIENTE").asFloat())},
         {"C", nt.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // Without a group line, the deferral figure and the reduction stay as they were.
    if (g.rows.isEmpty()) return;
    // The first line wins, and the query's ordering makes that choice repeatable. When the Simples
    // exception applies but its column is null the result is 0, not the general reduction; a null
    // final consumer figure does fall back to the general one.
    const double reducao = g.rows[0].value(0).toDouble();
    Painel->vicmsDiferidoGrupoICMS = g.rows[0].value(1).toDouble();
    // The group's reduction fills an empty field but does not replace one already set. It also
    // needs the edit to be open, which depends on the situation last examined.
    if (Painel->V_PossuiResolucaoSefaz_33 == 1 && Painel->n("ALIQUOTA_REDUCAO") == 0 && reducao > 0 &&
        Painel->DBEdit30->isEnabled())
        Painel->v("ALIQUOTA_REDUCAO", reducao);
}

// --- Desoneration -----------------------------------------------------------------------------------------

// The value the desoneration is taken on: the item total for a complementary note or a point-of-sale note
// without coupon and discount, else the gross value (weight or quantity times the unit value).
double TF_NotasFiscaisAvulsasItensDetalhe::valorBaseDesoneracao() {
    TCalculoItemAvulsa calculo;
    calculo.ItemRow = &item();
    calculo.Cabecalho = &detalhe_.notaSaida();
    return calculo.ValorOperacaoDesoneracao();
}

// Sets the desoneration value together with its reason and adjustment code. With
// V_PossuiResolucaoSefaz_33 at 0 it is a plain percentage of the total; at 1 it is grossed up from
// the operation value; with other values it can be cleared but not computed.
void TF_NotasFiscaisAvulsasItensDetalhe::calcularDesoneracao() {
    db::Query& nt = detalhe_.notaSaida();
    db::Query& it = item();
    const double A = it.fieldByName("ALIQUOTA_DESONERACAO").asFloat();
    const double total = it.fieldByName("VALOR_TOTAL").asFloat();
    const bool E = nt.fieldByName("EXIGE_BENEFICIO_FISCAL_ICMS").asFloat() == 1;
    const int R = Painel->V_PossuiResolucaoSefaz_33;
    db::Field& valor = it.fieldByName("VALOR_DESONERACAO");

    if (R == 0) {
        // A rate of 10 on a total of 250 gives 25.00. If the note does not require the benefit,
        // the stored value stays.
        if (E && total > 0) valor.setValue(Arredonda(2, A * total / 100));
        return;
    }
    const QString suframa = nt.fieldByName("SUFRAMA").value().toString().trimmed();
    const QDateTime validade = nt.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime();
    // A registration whose validity is not known is not taken as valid.
    const bool especial = nt.fieldByName("ORGAO_PUBLICO").asFloat() == 1 ||
                          (!suframa.isEmpty() && validade.isValid() &&
                           !(validade < nt.fieldByName("DATA_SAIDA").asDateTime()) &&
                           nt.fieldByName("OPERACAO").value().toString() != "B");
    // A public body, or a client whose SUFRAMA registration is still valid on the departure date,
    // that day included, keeps the stored value untouched. Operation "B" does not qualify through
    // SUFRAMA.
    if (especial) return;
    const double B = valorBaseDesoneracao();
    if (total <= 0) return;

    // Value, reason and adjustment code are cleared together, so no reason remains on an item
    // without desoneration.
    auto limpa = [&] {
        valor.setValue(0);
        it.fieldByName("MOTIVO_DESONERACAO_ICMS").setValue(QVariant());
        it.fieldByName("COD_AJUSTE_ICMS_DESONERADO").setValue(QVariant());
    };
    auto motivo = [&] {
        it.fieldByName("MOTIVO_DESONERACAO_ICMS").setValue(9);
        it.fieldByName("COD_AJUSTE_ICMS_DESONERADO").setValue(Painel->V_CodigoAjusteIcmsDesonerado);
    };
    // A result of zero or less is stored without setting the reason or the adjustment code.
    auto grava = [&](double x) {
        valor.setValue(x);
        if (x > 0) motivo();
    };
    // The value is a percentage of a total that already includes it: with B = 880 and A = 12, 880
    // / 0.88 = 1000 and 12% of that is 120. A full rate is refused first, as 100% would divide by
    // zero.
    auto bruto = [&] {
        TPainelTributosItem::recusaAliquotaCheia(A, QString::fromUtf8("desoneração"));
        return B / (1 - A / 100) * (A / 100);
    };
    // The company's benefit is looked up last, so the check is skipped when the note does not
    // require it or the rate is not positive.
    const bool beneficio = E && A > 0 &&
                           Painel->empresaPossuiBeneficio(Painel->V_CodigoSituacaoTributaria,
                                                          nt.fieldByName("CODIGO_EMPRESA").asFloat());
    // An item that is not taxed needs neither deferral nor reduction: the benefit alone decides
    // between the grossed-up value and clearing a positive one.
    if (Painel->V_CodigoTipoTributacao != 1) {
        if (beneficio) {
            if (R == 1) grava(bruto());
        } else if (valor.asFloat() > 0) {
            limpa();
        }
        return;
    }
    if (!beneficio) {
        if (valor.asFloat() > 0) limpa();
        return;
    }
    if (R != 1) return;
    const int D = Painel->V_Diferimento;
    // Deferral code 1 takes the full grossed-up value. Any other deferral code, or no deferral and
    // no reduction type, clears the desoneration.
    if (D != 0 || Painel->V_CodigoTipoReducao < 1) {
        if (D != 1)
            limpa();
        else
            grava(bruto());
        return;
    }
    const double Rb = it.fieldByName("REDUCAO_BASE_ICMS").asFloat();
    if (Rb <= 0) {
        if (valor.asFloat() > 0) limpa();
        return;
    }
    TPainelTributosItem::recusaAliquotaCheia(A, QString::fromUtf8("desoneração"));
    // Relieves just the reduced part of the base. With B = 1000, A = 20 and Rb = 25: 1000 * (1 -
    // 0.2 * 0.75) / 0.8 - 1000 = 62.5. A reduction of 100% gives 250, the same as bruto.
    const double x = B * (1 - A / 100 * (1 - Rb / 100)) / (1 - A / 100) - B;
    valor.setValue(x);
    // An operation value of 0 gives x = 0, which also removes the reason and the adjustment code.
    if (x <= 0)
        limpa();
    else
        motivo();
}

void TF_NotasFiscaisAvulsasItensDetalhe::reducaoExit() {
    const double r = Painel->n("ALIQUOTA_REDUCAO");
    // An exact comparison is enough, because both sides are the stored value without arithmetic in
    // between.
    if (r == old_reducao_base_icms) return;
    if (Painel->pnlMonofasico->isVisibleTo(this) &&
        TPainelTributosItem::monofasicaPorCodigo(Painel->t("SITUACAO_TRIBUTARIA_ICMS")))
        Painel->calcularICMSMonofasico();
    else
        Painel->calcularDesoneracao();
    // The new value becomes the reference, so leaving the edit again without a change does
    // nothing.
    old_reducao_base_icms = r > 0 ? r : 0;
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit15Exit() {
    if (!emEdicao() || DBEdit15->text().trimmed().isEmpty()) return;
    // The destructor refreshes the DIFAL controls however the method ends from here on, including
    // when the validation throws. An early return above does not reach it.
    struct Fim {
        TPainelTributosItem* p;
        ~Fim() { p->habilitarDIFAL(); }
    } fim{Painel};
    const NaturezaSaida n =
        validaNaturezaSaida(detalhe_, DBEdit15, item().fieldByName("CODIGO_NATUREZA_OPERACAO").value(),
                            item().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
    item().fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(n.nome);
    // The DIEF settings depend on the nature just validated, so they are renewed with its
    // operation and type and the item's current ICMS ST value.
    Painel->configurarDief(n.operacao, n.tipo, item().fieldByName("VALOR_ICMS_ST").asFloat());
}
