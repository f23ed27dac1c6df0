/*
 * Builds the window that edits one item of an incoming note and keeps its descriptions, tax
 * amounts and field locks in step with the codes typed. The constructor binds each editor to a
 * column of the item's record and hangs the lookups and exit handlers on them; from then on the
 * handlers talk to each other through that record, reached with registro(). Leaving a code field
 * looks up its description, and for ICMS, IPI and PIS/COFINS also the taxation type, which opens
 * or closes the rate and value fields. Leaving a rate figures the amount from the stored total.
 * FormShow runs the three situation handlers once, so the window opens in the same state that
 * editing would give it.
 */
#include "notes/incoming/notas_entrada_detalhe_item_nota.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_NotasEntradaDetalheItemNota* F_NotasEntradaDetalheItemNota = nullptr;

// The order of the parts matters: lookups and handlers take the buttons and editors as arguments,
// so the rows come first. The variables l, c and t are reused on the way down, and a new field
// lands in whichever row or column was assigned last.
TF_NotasEntradaDetalheItemNota::TF_NotasEntradaDetalheItemNota(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemNota", ds) {
    setCaption("Detalhe dos Itens  da Nota de Entrada");
    QHBoxLayout* l = ui::addRow(Corpo);
    DBEdit1 = campoEm(l, this, "DBEdit1", QString::fromUtf8("Descrição"), "DESCRICAO");
    l = ui::addRow(Corpo);
    DBEdit2 = campoEm(l, this, "DBEdit2", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    SpeedButton1 = botaoEm(l, this, "SpeedButton1");
    DBText2 = textoEm(l, this, "DBText2", "DESCRICAO_UNIDADE_MEDIDA");
    l = ui::addRow(Corpo);
    DBEdit3 = campoEm(l, this, "DBEdit3", "Quantidade", "QUANTIDADE");
    DBEdit4 = campoEm(l, this, "DBEdit4", "Kg", "PESO");
    DBEdit5 = campoEm(l, this, "DBEdit5", QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO");
    l->addWidget(new QLabel("Valor Total"));
    DBText1 = textoEm(l, this, "DBText1", "VALOR_TOTAL");
    l = ui::addRow(Corpo);
    DBEdit11 = campoEm(l, this, "DBEdit11", QString::fromUtf8("Classificação Fiscal"), "CODIGO_CLASSIFICACAO_FISCAL");
    b_classificacao_fiscal = botaoEm(l, this, "b_classificacao_fiscal");
    DBText13 = textoEm(l, this, "DBText13", "DESCRICAO_CLASSIFICACAO_FISCAL");

    auto* trib = new ui::GroupBox(this, "GroupTributacao", QString::fromUtf8("Tributação"));
    Corpo->addWidget(trib, 1);
    QVBoxLayout* t = colunaDe(trib);
    l = ui::addRow(t);
    DBEdit12 = campoEm(l, trib, "DBEdit12", "NCM", "NCM");
    l->addWidget(new QLabel("CFOP"));
    txtCfop = textoEm(l, trib, "txtCfop", "NOME_NATUREZA_OPERACAO");
    pcTrbutacao = new ui::PageControl(trib, "pcTrbutacao");
    t->addWidget(pcTrbutacao, 1);

    tbsIcms = pcTrbutacao->addPage("tbsIcms", "ICMS");
    QVBoxLayout* c = colunaDe(tbsIcms);
    l = ui::addRow(c);
    DBEdit9 = campoEm(l, tbsIcms, "DBEdit9", QString::fromUtf8("Situação Tributária"), "CODIGO_SITUACAO_TRIBUTARIA");
    SpeedButton2 = botaoEm(l, tbsIcms, "SpeedButton2");
    // The label is not kept in a member because no method needs it: it shows
    // DESCRICAO_SITUACAO_TRIBUTARIA, which DBEdit9Exit writes to the record. The unnamed labels of
    // the other tabs work the same way.
    textoEm(l, tbsIcms, "DBText3", "DESCRICAO_SITUACAO_TRIBUTARIA");
    l = ui::addRow(c);
    DBEdit6 = campoEm(l, tbsIcms, "DBEdit6", QString::fromUtf8("Alíquota %"), "ALIQUOTA_ICMS");
    DBEdit7 = campoEm(l, tbsIcms, "DBEdit7", QString::fromUtf8("Redução %"), "REDUCAO_ICMS");
    l = ui::addRow(c);
    dbeValorIcms = campoEm(l, tbsIcms, "dbeValorIcms", "Valor", "VALOR_ICMS_NFE");
    Edt_IcmsDiferido = campoEm(l, tbsIcms, "Edt_IcmsDiferido", "Diferido %", "ICMS_DIFERIDO");
    c->addStretch(1);

    tbsIpi = pcTrbutacao->addPage("tbsIpi", "IPI");
    c = colunaDe(tbsIpi);
    l = ui::addRow(c);
    DBEdit10 = campoEm(l, tbsIpi, "DBEdit10", QString::fromUtf8("Situação Tributária"), "SITUACAO_TRIBUTARIA_IPI");
    SpeedButton3 = botaoEm(l, tbsIpi, "SpeedButton3");
    textoEm(l, tbsIpi, "DBText4", "DESCRICAO_SITUACAO_IPI");
    l = ui::addRow(c);
    DBEdit8 = campoEm(l, tbsIpi, "DBEdit8", QString::fromUtf8("Alíquota %"), "ALIQUOTA_IPI");
    dbeValorIpi = campoEm(l, tbsIpi, "dbeValorIpi", "Valor", "VALOR_IPI");
    c->addStretch(1);

    tbsPisCofins = pcTrbutacao->addPage("tbsPisCofins", "PIS/COFINS");
    ui::TabSheet* pc = tbsPisCofins;
    c = colunaDe(pc);
    l = ui::addRow(c);
    dbeBaseCreditoPisCofins = campoEm(l, pc, "dbeBaseCreditoPisCofins", QString::fromUtf8("Base de Crédito"),
                                      "CODIGO_BASE_CREDITO_PISCOFINS");
    btnBaseCreditoPisCofins = botaoEm(l, pc, "btnBaseCreditoPisCofins");
    textoEm(l, pc, "txtDescBaseCreditoPisCofins", "DESC_BASE_CREDITO_PC");
    l = ui::addRow(c);
    dbeTipoCreditoPisCofins = campoEm(l, pc, "dbeTipoCreditoPisCofins", QString::fromUtf8("Tipo de Crédito"),
                                      "CODIGO_TIPO_CREDITO_PISCOFINS");
    btnTipoCreditoPisCofins = botaoEm(l, pc, "btnTipoCreditoPisCofins");
    textoEm(l, pc, "txtDescTipoCreditoPisCofins", "DESC_TIPO_CREDITO_PC");
    l = ui::addRow(c);
    dbeSituacaoTributariaPisCofins = campoEm(l, pc, "dbeSituacaoTributariaPisCofins", QString::fromUtf8("Situação Tributária"),
                                             "SITUACAO_TRIBUTARIA_PIS");
    btnSituacaoTributariaPisCofins = botaoEm(l, pc, "btnSituacaoTributariaPisCofins");
    textoEm(l, pc, "txtDescSituacaoTributariaPisCofins", "ST_PIS_COFINS");
    l = ui::addRow(c);
    dbeBaseCalculoPisCofins = campoEm(l, pc, "dbeBaseCalculoPisCofins", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_PIS");
    dbeAliquotaPis = campoEm(l, pc, "dbeAliquotaPis", QString::fromUtf8("Alíquota PIS %"), "ALIQUOTA_PERCENTUAL_PIS");
    dbeAliquotaCofins = campoEm(l, pc, "dbeAliquotaCofins", QString::fromUtf8("Alíquota COFINS %"), "ALIQUOTA_PERCENTUAL_COFINS");
    l = ui::addRow(c);
    dbeCreditoPresumidoPisCofins =
        campoEm(l, pc, "dbeCreditoPresumidoPisCofins", "Crédito Presumido %", "CRED_PRESUMIDO_PISCOFINS");
    dbeValorPis = campoEm(l, pc, "dbeValorPis", "Valor PIS", "VALOR_PIS_NFE");
    dbeValorCofins = campoEm(l, pc, "dbeValorCofins", "Valor COFINS", "VALOR_COFINS_NFE");
    c->addStretch(1);

    // Settings for the IBS/CBS tab. The functions given here read the open detail window and the
    // current record when they are called, not now, so they follow changes made after the window
    // is built.
    TItemIBSCBS::Configuracao ibscbs;
    ibscbs.item = ds;
    // Each pair ties a column of the item to the member of DadosIBSCBS that receives it, through a
    // pointer to member. A renamed column has to be changed here too, since the compiler does not
    // check the text.
    ibscbs.valores = {{"VALOR_TOTAL_ITEM", &DadosIBSCBS::valor_total_produto},
                      {"VALOR_PIS_NFE", &DadosIBSCBS::valor_pis},
                      {"VALOR_COFINS_NFE", &DadosIBSCBS::valor_cofins},
                      {"VALOR_ICMS_NFE", &DadosIBSCBS::valor_icms}};
    // A return category takes the date of the note it returns.
    ibscbs.data = [this]() -> QDateTime {
        TF_NotasEntradaDetalhe* d = F_NotasEntradaDetalhe;
        // The referenced note's date is used only when the category is 1 or more and its query is
        // open with a row. In every other case, including no detail window, the item's own
        // DATA_EMISSAO answers.
        if (d && d->v_devolucao >= 1 && d->qrNotaRef->active() && !d->qrNotaRef->isEmpty())
            return d->qrNotaRef->fieldByName("DATA_EMISSAO").asDateTime();
        return registro().fieldByName("DATA_EMISSAO").asDateTime();
    };
    // The category is handed over as text, and "0" is given when there is no detail window.
    ibscbs.devolucao = [] { return QString::number(F_NotasEntradaDetalhe ? F_NotasEntradaDetalhe->v_devolucao : 0); };
    ibscbs.modelo = [] {
        return F_NotasEntradaDetalhe ? F_NotasEntradaDetalhe->nota().fieldByName("CODIGO_MODELO_DOCUMENTO").asString()
                                     : QString();
    };
    ibscbs.aliquotasAtuais = true;
    ibscbs.desmarcaTodas = true;
    // Created before the handlers are set, because FormShow and QuantidadeExit use IBSCBS without
    // testing it for null.
    IBSCBS = new TItemIBSCBS(this, pcTrbutacao, ibscbs);

    // Lookups.
    pesquisa(SpeedButton1, DBEdit2, [] {
        return QString::fromUtf8("SELECT CODIGO_UNIDADE_MEDIDA AS \"Código\", DESCRICAO AS \"Unidade de Medida\"\n"
                                 "  FROM KORVA_MAT.UNIDADE_MEDIDA");
    }, 1, 2, "CODIGO_UNIDADE_MEDIDA");
    pesquisa(b_classificacao_fiscal, DBEdit11, [] {
        // The description is cut to 250 characters for the search list only; ClassificacaoExit
        // reads the column uncut.
        return QString::fromUtf8("SELECT CODIGO_CLASSIFICACAO AS \"Código\", SUBSTR(DESCRICAO, 1, 250) AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.CLASSIFICACAO_FISCAL");
    }, 1, 2, "CODIGO_CLASSIFICACAO_FISCAL");
    pesquisa(SpeedButton2, DBEdit9, [] {
        return QString::fromUtf8("SELECT CODIGO_SITUACAO_TRIBUTARIA AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA");
    }, 1, 2, "CODIGO_SITUACAO_TRIBUTARIA");
    pesquisa(SpeedButton3, DBEdit10, [] {
        return QString::fromUtf8("SELECT CODIGO_SITUACAO_IPI AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI");
    }, 1, 2, "SITUACAO_TRIBUTARIA_IPI");
    pesquisa(btnBaseCreditoPisCofins, dbeBaseCreditoPisCofins, [] {
        return QString::fromUtf8("SELECT CODIGO_CREDITO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
    }, 1, 2, "CODIGO_BASE_CREDITO_PISCOFINS");
    pesquisa(btnTipoCreditoPisCofins, dbeTipoCreditoPisCofins, [] {
        return QString::fromUtf8("SELECT CODIGO_CREDITO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
    }, 1, 2, "CODIGO_TIPO_CREDITO_PISCOFINS");
    // The situation lookup writes both situations: PIS and COFINS share one.
    pesquisa(btnSituacaoTributariaPisCofins, dbeSituacaoTributariaPisCofins, [] {
        // The same OPERACAO = 'E' filter is repeated in dbeSituacaoTributariaPisCofinsExit. Change
        // both together, or a code offered in this list could end up without its description.
        return QString::fromUtf8("SELECT CODIGO_SITUACAO AS \"Código\", SUBSTR(DESCRICAO, 1, 254) AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1");
    }, 1, 2, "SITUACAO_TRIBUTARIA_PIS");
    // Keeps a copy of the click handler already on the button, so that the new one can run it and
    // add a step after it. Taking the copy after the assignment would make the handler call
    // itself.
    auto situacaoPis = btnSituacaoTributariaPisCofins->onClick;
    btnSituacaoTributariaPisCofins->onClick = [this, situacaoPis](QObject* s) {
        const QVariant antes = registro().fieldByName("SITUACAO_TRIBUTARIA_PIS").value();
        situacaoPis(s);
        const QVariant agora = registro().fieldByName("SITUACAO_TRIBUTARIA_PIS").value();
        // COFINS is written only when the search really changed the PIS code. Going from 50 to 70
        // copies 70 to COFINS; a search closed without a choice leaves a different COFINS
        // situation as it was.
        if (agora != antes) registro().fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(agora);
    };

    // Quantity, weight and price share one pair of handlers because the total depends on all
    // three: entering any of them notes the total, leaving it works the total out again.
    for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit5}) {
        e->onEnter = [this](QObject*) { QuantidadeEnter(); };
        e->onExit = [this](QObject*) { QuantidadeExit(); };
    }
    DBEdit2->onExit = [this](QObject*) { UnidadeExit(); };
    DBEdit11->onExit = [this](QObject*) { ClassificacaoExit(); };
    DBEdit9->onExit = [this](QObject*) { DBEdit9Exit(); };
    DBEdit10->onExit = [this](QObject*) { DBEdit10Exit(); };
    DBEdit6->onExit = [this](QObject*) { AliquotaIcmsExit(); };
    // The deferral shares the handler of the rate, since the ICMS value depends on both.
    Edt_IcmsDiferido->onExit = [this](QObject*) { AliquotaIcmsExit(); };
    DBEdit8->onExit = [this](QObject*) { DBEdit8Exit(); };
    dbeSituacaoTributariaPisCofins->onExit = [this](QObject*) { dbeSituacaoTributariaPisCofinsExit(); };
    dbeBaseCreditoPisCofins->onExit = [this](QObject*) { dbeBaseCreditoPisCofinsExit(); };
    dbeTipoCreditoPisCofins->onExit = [this](QObject*) { dbeTipoCreditoPisCofinsExit(); };
    // A total of 1000 at 1.65 % gives 16.5. The amount is written on every exit from the rate
    // field, changed or not, so a PIS value typed by hand lasts until the rate is next left.
    // COFINS below behaves alike.
    dbeAliquotaPis->onExit = [this](QObject*) {
        registro().fieldByName("VALOR_PIS_NFE").setValue(total() * registro().fieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat() / 100);
    };
    dbeAliquotaCofins->onExit = [this](QObject*) {
        registro().fieldByName("VALOR_COFINS_NFE")
            .setValue(total() * registro().fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat() / 100);
    };
    pcTrbutacao->onChange = [this](QObject*) { pcTrbutacaoChange(); };
    finishCreate();
}

// The ICMS, IPI, PIS and COFINS amounts all start from this stored total, not from quantity times
// price, so VALOR_TOTAL must be up to date in the record before they are figured.
double TF_NotasEntradaDetalheItemNota::total() const { return registro().fieldByName("VALOR_TOTAL").asFloat(); }

// Prepares the window for the current item. The situation handlers called here also write to the
// record: showing an item whose IPI type is not 1, for instance, already sets its IPI rate and
// value to 0.
void TF_NotasEntradaDetalheItemNota::FormShow() {
    TF_DetailGrid2::FormShow();
    IBSCBS->inicioShow();
    // Pairs inicioShow with fimShow on every way out of FormShow, an exception included, because
    // the destructor runs when the scope ends. It is declared after inicioShow, so fimShow does
    // not run if the opening itself fails. An exception that leaves a destructor ends the program,
    // so keep the call inside ui::guard.
    struct Fecho {
        TF_NotasEntradaDetalheItemNota* j;
        ~Fecho() {
            auto* jj = j;
            ui::guard(j, [jj] { jj->IBSCBS->fimShow(0); });
        }
    } fecho{this};
    // Without a detail window there is nobody to ask for the permission, and the three fields stay
    // read-only. The colour follows the same flag so that a locked field looks locked.
    const bool autorizado = F_NotasEntradaDetalhe && F_NotasEntradaDetalhe->usuario_autorizado_alterar_notas();
    for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit5}) {
        e->setReadOnly(!autorizado);
        e->setColor(ui::stringToColor(autorizado ? "clWindow" : "clMenu"));
    }
    // An IPI situation that is refused stops the rest of the show; the closing part above still runs.
    DBEdit9Exit();
    // Runs after the ICMS handler and before the PIS/COFINS one. When it refuses, the PIS/COFINS
    // fields, the starting tab, the focus and the two totals below are not set for this item.
    DBEdit10Exit();
    dbeSituacaoTributariaPisCofinsExit();
    pcTrbutacao->setActivePage(tbsIcms);
    if (DBEdit2->isEnabled() && DBEdit2->isVisible()) DBEdit2->setFocus();
    // Both totals start equal, so showing the item does not count as a change of its value.
    vTotal_old = vTotal_new = total();
    IBSCBS->preparaAba();
}

void TF_NotasEntradaDetalheItemNota::pcTrbutacaoChange() {
    ui::TabSheet* a = pcTrbutacao->activePage();
    // A page other than these three, such as the IBS/CBS one, gives nullptr and the focus is left
    // where it is. The field is also tested before it takes the focus, as the situation handlers
    // may have closed fields.
    ui::DBEdit* foco = a == tbsIcms ? DBEdit9 : a == tbsIpi ? DBEdit10 : a == tbsPisCofins ? dbeBaseCreditoPisCofins : nullptr;
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
}

// Notes the total before the edit so that QuantidadeExit can tell whether it moved. An empty total
// counts as 0.
void TF_NotasEntradaDetalheItemNota::QuantidadeEnter() {
    vTotal_old = registro().fieldByName("VALOR_TOTAL").isNull() ? 0 : total();
}

// Works out the total again and, if it differs from the one noted on entry, withdraws the IBS/CBS
// releases, which were given for the old value. Nothing happens when the record has no change.
void TF_NotasEntradaDetalheItemNota::QuantidadeExit() {
    db::Query& q = registro();
    if (!RegistroAlterado(&q)) return;
    // The unit decides what the price multiplies: weight for "KG", quantity for any other unit.
    // With 10 pieces weighing 25 at a price of 4, the total is 100 under KG and 40 otherwise. The
    // comparison is exact, so "Kg" takes the quantity.
    const double base = q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG" ? q.fieldByName("PESO").asFloat()
                                                                                 : q.fieldByName("QUANTIDADE").asFloat();
    q.fieldByName("VALOR_TOTAL").setValue(q.fieldByName("VALOR_UNITARIO").asFloat() * base);
    vTotal_new = total();
    // The values are compared without a tolerance: any difference, up or down, is a change.
    if (vTotal_old != vTotal_new) IBSCBS->DesmarcaLiberacoesIBSCBS();
}

void TF_NotasEntradaDetalheItemNota::UnidadeExit() {
    db::Query& q = registro();
    // With no unit code the method leaves the description untouched.
    if (q.fieldByName("CODIGO_UNIDADE_MEDIDA").isNull()) return;
    q.fieldByName("DESCRICAO_UNIDADE_MEDIDA")
        .setValue(BuscaValor("KORVA_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", {},
                             q.fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
}

// Keeps code, description and ID_CLASSIFICACAO_FISCAL together. The user only types the code; the
// ID is looked up from it, and both are emptied with it so that the item does not keep the ID of
// an earlier classification.
void TF_NotasEntradaDetalheItemNota::ClassificacaoExit() {
    db::Query& q = registro();
    if (q.fieldByName("CODIGO_CLASSIFICACAO_FISCAL").isNull()) {
        q.fieldByName("DESCRICAO_CLASSIFICACAO_FISCAL").setValue(QString());
        q.fieldByName("ID_CLASSIFICACAO_FISCAL").clear();
        return;
    }
    const QVariant codigo = q.fieldByName("CODIGO_CLASSIFICACAO_FISCAL").value();
    q.fieldByName("DESCRICAO_CLASSIFICACAO_FISCAL")
        .setValue(BuscaValor("KORVA_FIS.CLASSIFICACAO_FISCAL", "DESCRICAO", "CODIGO_CLASSIFICACAO", {}, codigo));
    q.fieldByName("ID_CLASSIFICACAO_FISCAL")
        .setValue(BuscaValor("KORVA_FIS.CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO", {}, codigo));
}

// Fills in the ICMS description and sets the fields by the taxation type. Only type 1 opens the
// rate and value; any other type, or none, closes them with the deferral and sets the three to 0.
void TF_NotasEntradaDetalheItemNota::DBEdit9Exit() {
    db::Query& q = registro();
    const QString cst = q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString();
    const QVariant descricao = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {}, cst);
    q.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(descricao);
    // An unknown situation is not refused, unlike in the IPI handler. The empty description has
    // been written by now, and the fields and amounts stay as the previous situation left them.
    if (descricao.isNull()) return;
    const QVariant tipo = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_TRIBUTARIA", {}, cst);
    const QVariant diferimento =
        BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "NVL(DIFERIMENTO, 0)", "CODIGO_SITUACAO_TRIBUTARIA", {}, cst);
    // Must come before the test of the type: a situation that is not taxed closes the deferral
    // field again below, and with the order reversed this call could reopen it. NVL turns an empty
    // column into 0, and the isNull test does the same when the lookup brings no value.
    HabilitaDiferimento(cst, Edt_IcmsDiferido, diferimento.isNull() ? 0 : diferimento.toInt());
    if (!tipo.isNull() && tipo.toInt() == 1) {
        abreCampo(DBEdit6, true);
        abreCampo(dbeValorIcms, true);
    } else {
        for (ui::DBEdit* e : {DBEdit6, dbeValorIcms, Edt_IcmsDiferido}) abreCampo(e, false);
        for (const char* c : {"ALIQUOTA_ICMS", "VALOR_ICMS_NFE", "ICMS_DIFERIDO"}) q.fieldByName(c).setValue(0);
    }
}

// Checks the IPI situation, then opens the rate and value for type 1 or closes and zeroes them for
// the rest. A missing type counts as not taxed.
void TF_NotasEntradaDetalheItemNota::DBEdit10Exit() {
    db::Query& q = registro();
    const QString cst = q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    if (!q.fieldByName("SITUACAO_TRIBUTARIA_IPI").isNull())
        q.fieldByName("DESCRICAO_SITUACAO_IPI")
            .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", {}, cst));
    // The description serves as the proof that the code exists. The refusal stops the method here,
    // before the type is read, so field locks and amounts keep their earlier state.
    if (q.fieldByName("DESCRICAO_SITUACAO_IPI").isNull())
        recusaEntrada(QString::fromUtf8("Situação Tributária do IPI inválida!"), ui::MessageKind::Error, DBEdit10);
    const QVariant tipo = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_IPI", {}, cst);
    const bool tributa = !tipo.isNull() && tipo.toInt() == 1;
    abreCampo(DBEdit8, tributa);
    abreCampo(dbeValorIpi, tributa);
    if (!tributa) {
        q.fieldByName("ALIQUOTA_IPI").setValue(0);
        q.fieldByName("VALOR_IPI").setValue(0);
    }
}

// Figures the ICMS left after the deferred share. A total of 1000 at 18 % gives 180; with 40 %
// deferred, 0.6 of that remains, 108. A deferral of 0 keeps the full 180 and one of 100 leaves 0.
// The result is stored unrounded.
void TF_NotasEntradaDetalheItemNota::AliquotaIcmsExit() {
    db::Query& q = registro();
    double valor = total() * q.fieldByName("ALIQUOTA_ICMS").asFloat() / 100;
    const double diferido = q.fieldByName("ICMS_DIFERIDO").asFloat();
    if (diferido > 0) valor = (1 - diferido / 100) * valor;
    q.fieldByName("VALOR_ICMS_NFE").setValue(valor);
}

// A total of 1000 at 5 % gives an IPI of 50, written over whatever value was there.
void TF_NotasEntradaDetalheItemNota::DBEdit8Exit() {
    registro().fieldByName("VALOR_IPI").setValue(total() * registro().fieldByName("ALIQUOTA_IPI").asFloat() / 100);
}

void TF_NotasEntradaDetalheItemNota::dbeSituacaoTributariaPisCofinsExit() {
    db::Query& q = registro();
    // Text in the editor or a code in the record is enough to look the description up. Only when
    // both are empty are the PIS and COFINS situations cleared, together with their shared
    // description.
    if (!dbeSituacaoTributariaPisCofins->text().trimmed().isEmpty() || !q.fieldByName("SITUACAO_TRIBUTARIA_PIS").isNull()) {
        q.fieldByName("ST_PIS_COFINS")
            .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO", "OPERACAO = 'E'",
                                 q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value()));
    } else {
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "ST_PIS_COFINS"}) q.fieldByName(c).clear();
    }
    const QString s = q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    // An empty situation is passed on as "0", so the type is always looked up with some code and
    // the fields are set in this case too.
    VerificaTipoTributacaoPisCofins(s.isEmpty() ? QString("0") : s);
}

// Here the default is the reverse of ICMS and IPI: only type 2 closes the fields and zeroes the
// amounts, while any other type, or none found, leaves them open.
void TF_NotasEntradaDetalheItemNota::VerificaTipoTributacaoPisCofins(const QString& situacao) {
    const QVariant tipo =
        BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO", {}, situacao);
    const bool zera = !tipo.isNull() && tipo.toInt() == 2;
    if (zera)
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE",
                              "CRED_PRESUMIDO_PISCOFINS"})
            registro().fieldByName(c).setValue(0);
    // Reopening does not bring amounts back. After a type 2 situation the rates stay at 0 until
    // they are typed again, and leaving each rate field then fills its value.
    for (ui::DBEdit* e : {dbeAliquotaPis, dbeAliquotaCofins, dbeValorPis, dbeValorCofins}) abreCampo(e, !zera);
}

void TF_NotasEntradaDetalheItemNota::dbeBaseCreditoPisCofinsExit() {
    db::Query& q = registro();
    // The editor's text decides whether there is a code, with blanks counting as empty, but the
    // search uses the record's column. It therefore relies on the editor having passed its text to
    // the record before this exit handler runs.
    if (!dbeBaseCreditoPisCofins->text().trimmed().isEmpty()) {
        q.fieldByName("DESC_BASE_CREDITO_PC")
            .setValue(BuscaValor("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {},
                                 q.fieldByName("CODIGO_BASE_CREDITO_PISCOFINS").value()));
        return;
    }
    q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").clear();
    q.fieldByName("DESC_BASE_CREDITO_PC").clear();
}

void TF_NotasEntradaDetalheItemNota::dbeTipoCreditoPisCofinsExit() {
    db::Query& q = registro();
    if (!dbeTipoCreditoPisCofins->text().trimmed().isEmpty()) {
        q.fieldByName("DESC_TIPO_CREDITO_PC")
            .setValue(BuscaValor("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {},
                                 q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").value()));
        return;
    }
    // Code and description are emptied together, so no description is left showing for a credit
    // type that has been removed.
    q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").clear();
    q.fieldByName("DESC_TIPO_CREDITO_PC").clear();
}
