/*
 * Builds the IBS/CBS page of an item editor and keeps the item's tax figures in step with the
 * shared tax calculation. Item values go into a DadosIBSCBS, CalculaIBSCBS works on it, and the
 * results are written back to the item's fields. A ticked release box protects the typed figure
 * beside it from being overwritten. The editor brackets its opening with inicioShow and fimShow,
 * which hold calculation back meanwhile, and calls preparaAba to set the page's visibility and
 * edits.
 */
#include "notes/incoming/item_ibscbs.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

const char* const kDica = "Alterar o valor da base de cálculo";

}  // namespace

// The configuration adapts the page to its editor: the item's data source, the column names that
// differ and the optional callbacks. The object is a child of the window, so Qt destroys it with
// the window.
TItemIBSCBS::TItemIBSCBS(QWidget* janela, ui::PageControl* paginas, Configuracao c)
    : QObject(janela), janela_(janela), cfg_(std::move(c)) {
    db::DataSource* ds = cfg_.item;
    tbsReformaTributaria = paginas->addPage("tbsReformaTributaria", "IBS/CBS");
    QVBoxLayout* corpo = colunaDe(tbsReformaTributaria);
    auto edit = [&](QBoxLayout* linha, QWidget* pai, const char* nome, const QString& rotulo, const char* col) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(pai, nome), 1);
        e->bind(ds, col);
        return e;
    };
    auto caixa = [&](QBoxLayout* linha, QWidget* pai, const char* nome, const char* col) {
        auto* b = new ui::DBCheckBox(pai, nome);
        b->valueChecked = "1";
        b->valueUnchecked = "0";
        b->bind(ds, col);
        b->setFocusPolicy(Qt::ClickFocus);  // no tab stop
        b->setToolTip(QString::fromUtf8(kDica));
        linha->addWidget(b);
        return b;
    };
    auto texto = [&](QBoxLayout* linha, QWidget* pai, const char* nome, const char* col) {
        auto* t = new ui::DBText(pai, nome);
        t->bind(ds, col);
        linha->addWidget(t, 2);
        return t;
    };
    QWidget* aba = tbsReformaTributaria;
    QHBoxLayout* l = ui::addRow(corpo);
    edtSitTribIBSCBS = edit(l, aba, "edtSitTribIBSCBS", QString::fromUtf8("Situação Tributária"), "CST_IBS_CBS");
    btnSitTribIBSCBS = new ui::SpeedButton(aba, "btnSitTribIBSCBS", "...");
    l->addWidget(btnSitTribIBSCBS);
    txtSitTribIBSCBS = texto(l, aba, "txtSitTribIBSCBS", "DESCRICAO_CST_IBSCBS");
    l = ui::addRow(corpo);
    edtClasTribIBSCBS =
        edit(l, aba, "edtClasTribIBSCBS", QString::fromUtf8("Classificação Tributária"), "CLASSIFICACAO_TRIB_IBSCBS");
    btnClasTribIBSCBS = new ui::SpeedButton(aba, "btnClasTribIBSCBS", "...");
    l->addWidget(btnClasTribIBSCBS);
    txtClasTribIBSCBS = texto(l, aba, "txtClasTribIBSCBS", "DESC_CCLASS_TRIB");
    l = ui::addRow(corpo);
    edtBaseCalculoIBSCBS = edit(l, aba, "edtBaseCalculoIBSCBS", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_IBS_CBS");
    chkLiberadoBaseIBSCBS = caixa(l, aba, "chkLiberadoBaseIBSCBS", "LIBERADO_BASE_CALCULO_IBS_CBS");
    l->addStretch(1);

    pcReformaTributaria = new ui::PageControl(aba, "pcReformaTributaria");
    corpo->addWidget(pcReformaTributaria, 1);
    // One entry per share of the tax. The suffixes build both names: for the first, "edtAliquota"
    // + "IBSUF" names the control and "ALIQUOTA_" + "IBS_UF" the column it is bound to.
    struct Parcela {
        const char* pagina;
        const char* titulo;
        const char* colunas;  // suffix of the share's columns
        const char* nomes;    // suffix of the share's control names
    };
    const Parcela parcelas[] = {{"tbsIBS_UF", "IBS para a UF", "IBS_UF", "IBSUF"},
                                {"tbsIBS_Municipio", "IBS para o Município", "IBS_MUN", "IBSMun"},
                                {"tbsCBS", "CBS", "CBS", "CBS"}};
    ui::TabSheet** paginasParcela[] = {&tbsIBS_UF, &tbsIBS_Municipio, &tbsCBS};
    // Rows follow parcelas and columns follow the creation order below: rate, reduction, deferral
    // percentage, effective rate, deferral value, tax value. The loop fills the members through
    // these pointers, so the three tables must keep the same order.
    ui::DBEdit** edits[3][6] = {
        {&edtAliquotaIBSUF, &edtReducaoIBSUF, &edtDiferimentoIBSUF, &edtAliquotaEfetivaIBSUF, &edtValorDifIBSUF,
         &edtValorIBSUF},
        {&edtAliquotaIBSMun, &edtReducaoIBSMun, &edtDiferimentoIBSMun, &edtAliquotaEfetivaIBSMun, &edtValorDifIBSMun,
         &edtValorIBSMun},
        {&edtAliquotaCBS, &edtReducaoCBS, &edtDiferimentoCBS, &edtAliquotaEfetivaCBS, &edtValorDifCBS, &edtValorCBS}};
    ui::DBCheckBox** caixas[3][2] = {{&chkLiberadoDifIBSUF, &chkLiberadoValorIBSUF},
                                     {&chkLiberadoDifIBSMun, &chkLiberadoValorIBSMun},
                                     {&chkLiberadoDifCBS, &chkLiberadoValorCBS}};
    for (int i = 0; i < 3; ++i) {
        const Parcela& p = parcelas[i];
        ui::TabSheet* pg = pcReformaTributaria->addPage(p.pagina, QString::fromUtf8(p.titulo));
        *paginasParcela[i] = pg;
        QVBoxLayout* c = colunaDe(pg);
        const QString s = p.colunas, n = p.nomes;
        auto nome = [&](const char* prefixo) { return (QString(prefixo) + n).toUtf8(); };
        QHBoxLayout* r = ui::addRow(c);
        // The byte arrays are named variables because constData() points into them; they must live
        // until the controls have been created.
        const QByteArray nAliq = nome("edtAliquota"), nRed = nome("edtReducao"), nDif = nome("edtDiferimento"),
                         nEfet = nome("edtAliquotaEfetiva"), nVDif = nome("edtValorDif"), nVal = nome("edtValor");
        const QByteArray cAliq = ("ALIQUOTA_" + s).toUtf8(), cRed = ("ALIQUOTA_REDUCAO_" + s).toUtf8(),
                         cDif = ("PERC_DIFERIMENTO_" + s).toUtf8(), cEfet = ("ALIQUOTA_EFETIVA_" + s).toUtf8(),
                         cVDif = ("VALOR_DIFERIMENTO_" + s).toUtf8(), cVal = ("VALOR_" + s).toUtf8(),
                         cLDif = ("LIBERADO_DIFERIMENTO_" + s).toUtf8(), cLVal = ("LIBERADO_VALOR_" + s).toUtf8();
        *edits[i][0] = edit(r, pg, nAliq.constData(), QString::fromUtf8("Alíquota"), cAliq.constData());
        *edits[i][1] = edit(r, pg, nRed.constData(), QString::fromUtf8(" Redução"), cRed.constData());
        r = ui::addRow(c);
        *edits[i][2] = edit(r, pg, nDif.constData(), "Diferimento", cDif.constData());
        *edits[i][3] = edit(r, pg, nEfet.constData(), QString::fromUtf8("Alíquota Efetiva"), cEfet.constData());
        // The first four edits, the percentages, are for display only. Just the deferral value and
        // the tax value can be released for typing.
        for (int k = 0; k < 4; ++k) {
            (*edits[i][k])->setEnabled(false);
            (*edits[i][k])->setColor(ui::stringToColor("clBtnFace"));
        }
        r = ui::addRow(c);
        *edits[i][4] = edit(r, pg, nVDif.constData(), "Valor Diferimento", cVDif.constData());
        const QByteArray bDif = nome("chkLiberadoDif"), bVal = nome("chkLiberadoValor");
        *caixas[i][0] = caixa(r, pg, bDif.constData(), cLDif.constData());
        r = ui::addRow(c);
        *edits[i][5] = edit(r, pg, nVal.constData(), QString::fromUtf8(p.titulo), cVal.constData());
        *caixas[i][1] = caixa(r, pg, bVal.constData(), cLVal.constData());
        c->addStretch(1);
    }
    // The situation and classification only display: the lookups and exits are there for the editors
    // that open them.
    for (QWidget* w : std::initializer_list<QWidget*>{edtSitTribIBSCBS, btnSitTribIBSCBS, edtClasTribIBSCBS,
                                                      btnClasTribIBSCBS})
        w->setEnabled(false);

    // A click asks for focus, so ticking a box takes the user straight to the edit it frees.
    for (const Liberacao& lib : liberacoes())
        lib.caixa->onClick = [this](QObject* s) { prc_liberadoIBSCBS(s, true, false); };
    // Leaving a released edit recalculates from the typed figure. Focus is not requested, as that
    // would pull the user back into the edit just left.
    auto saidaLiberada = [this](ui::DBEdit* e, ui::DBCheckBox* b) {
        e->onExit = [this, b](QObject*) {
            if (marcada(b)) prc_liberadoIBSCBS(b, false, false);
        };
    };
    // Only these three feed other figures: the base drives the rest and the two IBS values enter
    // the VALOR_IBS total. For a released deferral or CBS value the calculation would normally
    // have nothing to write.
    saidaLiberada(edtBaseCalculoIBSCBS, chkLiberadoBaseIBSCBS);
    saidaLiberada(edtValorIBSUF, chkLiberadoValorIBSUF);
    saidaLiberada(edtValorIBSMun, chkLiberadoValorIBSMun);
    btnSitTribIBSCBS->onClick = [this](QObject*) { btnSitTribIBSCBSClick(); };
    btnClasTribIBSCBS->onClick = [this](QObject*) { btnClasTribIBSCBSClick(); };
    edtSitTribIBSCBS->onExit = [this](QObject*) { edtSitTribIBSCBSExit(); };
    edtClasTribIBSCBS->onExit = [this](QObject*) { edtClasTribIBSCBSExit(); };
    teclaF3(edtSitTribIBSCBS, btnSitTribIBSCBS);
    teclaF3(edtClasTribIBSCBS, btnClasTribIBSCBS);
}

QStringList TItemIBSCBS::colunasValor() const {
    QStringList l;
    for (const auto& v : cfg_.valores) l << v.first;
    return l;
}

// The order matters: prc_liberadoIBSCBS uses the index in this list both for its valores table and
// for its switch, where 0 is the base and 2 and 4 are the IBS values. A new entry has to be added
// at the same place there.
QList<TItemIBSCBS::Liberacao> TItemIBSCBS::liberacoes() const {
    return {{chkLiberadoBaseIBSCBS, edtBaseCalculoIBSCBS, "BASE_CALCULO_IBS_CBS"},
            {chkLiberadoDifIBSUF, edtValorDifIBSUF, "VALOR_DIFERIMENTO_IBS_UF"},
            {chkLiberadoValorIBSUF, edtValorIBSUF, "VALOR_IBS_UF"},
            {chkLiberadoDifIBSMun, edtValorDifIBSMun, "VALOR_DIFERIMENTO_IBS_MUN"},
            {chkLiberadoValorIBSMun, edtValorIBSMun, "VALOR_IBS_MUN"},
            {chkLiberadoDifCBS, edtValorDifCBS, "VALOR_DIFERIMENTO_CBS"},
            {chkLiberadoValorCBS, edtValorCBS, "VALOR_CBS"}};
}

// Returns -1 for a sender that is not one of the release boxes, which the calculation takes as a
// request to rewrite everything.
int TItemIBSCBS::indiceLiberacao(QObject* caixa) const {
    const QList<Liberacao> l = liberacoes();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].caixa == caixa) return i;
    return -1;
}

db::Query* TItemIBSCBS::item() const { return cfg_.item ? cfg_.item->dataSet() : nullptr; }

bool TItemIBSCBS::marcada(ui::DBCheckBox* c) const { return c && c->isChecked(); }

// A figure the rule arrives at again is left alone, so a recalculation that changes nothing marks nothing.
void TItemIBSCBS::grava(const char* coluna, const QVariant& v) {
    db::Field& f = item()->fieldByName(coluna);
    // A null field is written even when the result is zero. The function dereferences item(), so
    // callers must have checked that there is a data set.
    if (!f.isNull() && !valoresDiferem(f.value(), v)) return;
    f.setValue(v);
}

// The setting may arrive as a date, a date-time or text. Text is cut to ten characters to drop a
// time part, then tried as day/month/year and as ISO: "01/01/2026 00:00:00" and "2026-01-01" give
// the same day. A missing or unreadable setting gives an invalid date, which disables the
// calculation and hides the page.
QDate TItemIBSCBS::inicioReforma() {
    const QVariant v = ValorConfiguracao("INICIO_REFORMA_TRIBUTARIA");
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), "dd/MM/yyyy");
    return d.isValid() ? d : QDate::fromString(t.left(10), Qt::ISODate);
}

// Recalculates the item and writes back as much as the sender calls for. A release box limits the
// writing to the figures that depend on it; another sender, or null, rewrites all that are not
// released. pRealizaValidacoes is only passed on to CalculaIBSCBS.
void TItemIBSCBS::prc_liberadoIBSCBS(QObject* Sender, bool pSetFocus, bool pRealizaValidacoes) {
    db::Query* q = item();
    if (!q || !v_liberado_executar_calculo_reforma) return;
    // The results are assigned to fields, so the item must already be in edit or insert state;
    // merely browsing must not change it.
    if (q->state() != db::DataSetState::Edit && q->state() != db::DataSetState::Insert) return;

    const QList<Liberacao> libs = liberacoes();
    const int indice = indiceLiberacao(Sender);
    if (indice >= 0) {
        const Liberacao& l = libs[indice];
        // Comes before the focus test because the edit's enabled state follows its box. It also
        // precedes the date checks, so the boxes still work on the screen when nothing is
        // calculated.
        configurarCampoLiberado(l.edit, l.caixa);
        if (marcada(l.caixa) && pSetFocus && l.edit->isEnabled() && l.edit->isVisible()) l.edit->setFocus();
    }

    const QDate inicio = inicioReforma();
    if (!inicio.isValid()) return;
    auto num = [q](const char* c) { return q->fieldByName(c).asFloat(); };
    const QDate emissao = q->fieldByName("DATA_EMISSAO").asDateTime().date();
    // Before the start date there is no tax: with a start of 01/01/2026, an item issued on
    // 31/12/2025 gets zeros, while one issued on 01/01/2026 is calculated. Released figures keep
    // what was typed, but VALOR_IBS has no box and is zeroed regardless.
    if (inicio > emissao) {
        grava("VALOR_IBS", 0.0);
        for (const Liberacao& l : libs)
            if (!marcada(l.caixa)) grava(l.coluna, 0.0);
        return;
    }

    DadosIBSCBS d;
    // A column that the editor's item query lacks reads as empty text instead of failing, since
    // the queries differ between editors.
    auto texto = [q](const QString& c) { return q->findField(c) ? q->fieldByName(c).asString() : QString(); };
    d.uf_destino = texto(cfg_.uf);
    d.id_cidade = texto(cfg_.cidade);
    d.id_cnae = texto(cfg_.cnae);
    d.id_entidade = texto(cfg_.entidade);
    d.id_classificacao_fiscal = texto("ID_CLASSIFICACAO_FISCAL");
    d.data_emissao = cfg_.data ? cfg_.data() : q->fieldByName("DATA_EMISSAO").asDateTime();
    // Without a callback the item counts as having no return class ("0"), and the document model
    // below defaults to "55".
    d.id_cclasstrib_ibs_cbs_dev = cfg_.devolucao ? cfg_.devolucao() : QString("0");
    d.modelo_documento = cfg_.modelo ? cfg_.modelo() : QString("55");
    // Each configured pair joins a column to a member of DadosIBSCBS through a pointer to member;
    // an absent column contributes 0.
    for (const auto& v : cfg_.valores) d.*(v.second) = q->findField(v.first) ? q->fieldByName(v.first).asFloat() : 0.0;
    // A released figure is not recalculated but taken from the item as input, which is why the
    // current base and IBS values are also passed. Deferral and CBS values have no such switch;
    // their results are discarded later if released.
    d.calcula_base_ibs_cbs = !marcada(chkLiberadoBaseIBSCBS);
    d.calcula_valor_ibs_uf = !marcada(chkLiberadoValorIBSUF);
    d.calcula_valor_ibs_mun = !marcada(chkLiberadoValorIBSMun);
    d.base_calculo_ibs_cbs = num("BASE_CALCULO_IBS_CBS");
    d.valor_ibs_uf = num("VALOR_IBS_UF");
    d.valor_ibs_mun = num("VALOR_IBS_MUN");
    d.realiza_validacoes = pRealizaValidacoes;
    if (cfg_.aliquotasAtuais) {
        auto& a = d.atuais;
        a.aliquota_ibs_uf = num("ALIQUOTA_IBS_UF");
        a.aliquota_red_ibs_uf = num("ALIQUOTA_REDUCAO_IBS_UF");
        a.perc_diferimento_ibs_uf = num("PERC_DIFERIMENTO_IBS_UF");
        a.aliquota_ibs_mun = num("ALIQUOTA_IBS_MUN");
        a.aliquota_red_ibs_mun = num("ALIQUOTA_REDUCAO_IBS_MUN");
        a.perc_diferimento_ibs_mun = num("PERC_DIFERIMENTO_IBS_MUN");
        // The calculation takes one effective IBS rate, so the state and municipal ones are added:
        // 0.05 and 0.05 give 0.10.
        a.aliquota_efetiva_ibs = num("ALIQUOTA_EFETIVA_IBS_UF") + num("ALIQUOTA_EFETIVA_IBS_MUN");
        a.aliquota_cbs = num("ALIQUOTA_CBS");
        a.aliquota_red_cbs = num("ALIQUOTA_REDUCAO_CBS");
        a.perc_diferimento_cbs = num("PERC_DIFERIMENTO_CBS");
        a.aliquota_efetiva_cbs = num("ALIQUOTA_EFETIVA_CBS");
    }
    CalculaIBSCBS(d);

    bool atualizouAliquotas = false;
    // The item's stored rates are compared with those just calculated until the first difference
    // is found. The check then stays off until inicioShow turns it on again, so the user is told
    // at most once per opening.
    if (vValidarConfiguracaoReforma) {
        const std::pair<const char*, double> taxas[] = {
            {"ALIQUOTA_IBS_UF", d.aliquota_ibs_uf},          {"PERC_DIFERIMENTO_IBS_UF", d.perc_diferimento_ibs_uf},
            {"ALIQUOTA_REDUCAO_IBS_UF", d.aliquota_reducao_ibs_uf}, {"ALIQUOTA_EFETIVA_IBS_UF", d.aliquota_efetiva_ibs_uf},
            {"ALIQUOTA_IBS_MUN", d.aliquota_ibs_mun},        {"PERC_DIFERIMENTO_IBS_MUN", d.perc_diferimento_ibs_mun},
            {"ALIQUOTA_REDUCAO_IBS_MUN", d.aliquota_reducao_ibs_mun},
            {"ALIQUOTA_EFETIVA_IBS_MUN", d.aliquota_efetiva_ibs_mun},
            {"ALIQUOTA_CBS", d.aliquota_cbs},                {"PERC_DIFERIMENTO_CBS", d.perc_diferimento_cbs},
            {"ALIQUOTA_REDUCAO_CBS", d.aliquota_reducao_cbs}, {"ALIQUOTA_EFETIVA_CBS", d.aliquota_efetiva_cbs}};
        bool difere = false;
        for (const auto& t : taxas)
            if (num(t.first) != t.second) difere = true;
        // Equal rates are not enough: a different classification or situation also counts as
        // changed configuration.
        if (!difere)
            difere = q->fieldByName("ID_CCLASSTRIB_IBS_CBS").asString() != d.id_cclasstrib_ibs_cbs ||
                     q->fieldByName("CST_IBS_CBS").asString() != d.cst_ibs_cbs;
        if (difere) {
            // Cleared before the message is shown, so a call arriving while it is open does not
            // announce the change again.
            vValidarConfiguracaoReforma = false;
            ui::showMessage(QString::fromUtf8("Identificamos que a parametrização de IBS e CBS atual está diferente do que "
                                              "foi calculado na ocasião da emissão da Nota. As alíquotas e valores de IBS "
                                              "e CBS serão atualizados!"),
                            ui::MessageKind::Information);
            for (const auto& t : taxas) grava(t.first, t.second);
            // New rates affect all the amounts, so this forces the full rewrite below even when a
            // single box started the calculation.
            atualizouAliquotas = true;
        }
    }

    // Same order as liberacoes(), because gravaLivre takes the box and the result from the same
    // index.
    const std::pair<const char*, double> valores[] = {{"BASE_CALCULO_IBS_CBS", d.base_calculo_ibs_cbs},
                                                      {"VALOR_DIFERIMENTO_IBS_UF", d.valor_diferimento_ibs_uf},
                                                      {"VALOR_IBS_UF", d.valor_ibs_uf},
                                                      {"VALOR_DIFERIMENTO_IBS_MUN", d.valor_diferimento_ibs_mun},
                                                      {"VALOR_IBS_MUN", d.valor_ibs_mun},
                                                      {"VALOR_DIFERIMENTO_CBS", d.valor_diferimento_cbs},
                                                      {"VALOR_CBS", d.valor_cbs}};
    auto gravaLivre = [&](int i) {
        if (!marcada(libs[i].caixa)) grava(valores[i].first, valores[i].second);
    };
    if (indice < 0 || atualizouAliquotas) {
        grava("VALOR_IBS", d.valor_ibs);
        for (int i = 0; i < 7; ++i) gravaLivre(i);
        return;
    }
    // Only the figures depending on the clicked box are written. Unticking the municipal value,
    // index 4, restores the calculated VALOR_IBS_MUN and renews VALOR_IBS; ticking it leaves
    // VALOR_IBS_MUN as it is and renews only the total.
    switch (indice) {
        case 0:  // base: the total, then the base when freed, then every value not released
            grava("VALOR_IBS", d.valor_ibs);
            for (int k = 0; k < 7; ++k) gravaLivre(k);
            break;
        case 2:  // IBS UF value
        case 4:  // IBS Mun value
            gravaLivre(indice);
            grava("VALOR_IBS", d.valor_ibs);
            break;
        default:  // the deferral values and the CBS value: that figure alone
            gravaLivre(indice);
            break;
    }
}

// Takes back the releases so that calculated figures replace the typed ones, but only for editors
// whose configuration asks for it.
void TItemIBSCBS::DesmarcaLiberacoesIBSCBS() {
    if (!cfg_.desmarcaTodas) return;
    for (const Liberacao& l : liberacoes()) {
        if (!marcada(l.caixa)) continue;
        // Field and box are both switched off before the handler is called: the handler reads the
        // box, and finding it still ticked would leave the typed figure in place.
        if (db::Field* f = l.caixa->link().field()) f->setAsString(l.caixa->valueUnchecked);
        l.caixa->setChecked(false);
        if (l.caixa->onClick) l.caixa->onClick(l.caixa);
    }
}

// Call before the editor fills its controls. Until fimShow, exits and clicks raised by the loading
// do not recalculate the stored item.
void TItemIBSCBS::inicioShow() {
    v_liberado_executar_calculo_reforma = false;
    vValidarConfiguracaoReforma = true;
}

void TItemIBSCBS::preparaAba() {
    const QDate inicio = inicioReforma();
    // The server's clock decides, not the workstation's, and the page appears from midnight of the
    // start day. This depends on today, whereas the calculation depends on the issue date, so an
    // older note can show the page with zero values.
    const bool visivel = inicio.isValid() && db::serverNow() >= inicio.startOfDay();
    tbsReformaTributaria->setTabVisible(visivel);
    // Each opening starts on the state share, whichever share the user looked at last.
    if (visivel) pcReformaTributaria->setActivePage(tbsIBS_UF);
    // No calculation runs while the editor is opening, so the edits are matched to their boxes
    // here.
    for (const Liberacao& l : liberacoes()) configurarCampoLiberado(l.edit, l.caixa);
}

// Ends the bracket opened by inicioShow. Calculation is enabled first, so it is on even if there
// is no open item and the rule check is skipped.
void TItemIBSCBS::fimShow(int itemDevolucao) {
    v_liberado_executar_calculo_reforma = true;
    db::Query* q = item();
    if (!q || !q->active()) return;
    auto texto = [q](const QString& c) { return q->findField(c) ? q->fieldByName(c).asString() : QString(); };
    ValidaRegrasReformaTributaria(texto(cfg_.uf), texto(cfg_.cidade), texto(cfg_.cnae), texto("ID_CLASSIFICACAO_FISCAL"),
                                  q->fieldByName("DATA_EMISSAO").asDateTime(), texto(cfg_.entidade), itemDevolucao);
}

void TItemIBSCBS::btnSitTribIBSCBSClick() {
    if (edtSitTribIBSCBS->isEnabled() && edtSitTribIBSCBS->isVisible()) edtSitTribIBSCBS->setFocus();
    const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SIT_TRIBUTARIA_IBSCBS AS "
                                                         "\"Código\"\n  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS\n"
                                                         " ORDER BY DESCRICAO"),
                                       2, 1, 1);
    // Null means the lookup was cancelled, and the item keeps its situation. A chosen code goes
    // through the exit handler too, so picking and typing get the same check.
    if (v.isNull()) return;
    item()->fieldByName("CST_IBS_CBS").setValue(v);
    edtSitTribIBSCBSExit();
}

// A situation typed must have its row; the item keeps the typed code until it is mended.
void TItemIBSCBS::edtSitTribIBSCBSExit() {
    const QString cst = item()->fieldByName("CST_IBS_CBS").asString().trimmed();
    if (cst.isEmpty()) return;
    // The code is compared as text, so letters simply find no row instead of causing a number
    // conversion error. MAX returns one row in any case, null when there is no match.
    const QVariant v = db::defaultDatabase()->connection().scalar(
        "SELECT MAX(CODIGO_SIT_TRIBUTARIA_IBSCBS) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS\n"
        " WHERE TO_CHAR(CODIGO_SIT_TRIBUTARIA_IBSCBS) = :C",
        {{"C", cst}});
    // recusaEntrada does not return, so the line below runs only with a code that was found.
    if (v.isNull())
        recusaEntrada(QString::fromUtf8("Situação Tributária de IBS/CBS não cadastrada. Por favor verifique!"),
                      ui::MessageKind::Error, edtSitTribIBSCBS);
    grava("CST_IBS_CBS", v.toLongLong());
}

void TItemIBSCBS::btnClasTribIBSCBSClick() {
    // The classifications are listed per situation, so one must be present before the lookup can
    // open.
    if (edtSitTribIBSCBS->text().trimmed().isEmpty()) {
        ui::showMessage(QString::fromUtf8("A Situação Tributária não foi informada."), ui::MessageKind::Information);
        return;
    }
    // The situation goes into the list's statement as the number the item holds, never as typed text.
    bool numero = false;
    const qlonglong cst = item()->fieldByName("CST_IBS_CBS").asString().trimmed().toLongLong(&numero);
    if (!numero)
        recusaEntrada(QString::fromUtf8("Situação Tributária de IBS/CBS não cadastrada. Por favor verifique!"),
                      ui::MessageKind::Error, edtSitTribIBSCBS);
    const QVariant v = pesquisaEntrada(
        QString::fromUtf8("SELECT CCLASS_TRIB AS \"Classificação Trib.\", NOME_CCLASS_TRIB AS \"Nome\", ID_CCLASSTRIB AS "
                          "\"Código\"\n  FROM KORVA_FIS.CCLASSTRIB WHERE CODIGO_SIT_TRIBUTARIA_IBSCBS = %1\n"
                          " ORDER BY NOME_CCLASS_TRIB")
            .arg(cst),
        1, 2, 1);
    if (v.isNull()) return;
    item()->fieldByName("CLASSIFICACAO_TRIB_IBSCBS").setValue(v);
    edtClasTribIBSCBSExit();
}

// The item holds the classification twice: the code the user sees and the row id in
// ID_CCLASSTRIB_IBS_CBS. This handler derives the id from the code, and the lookup button calls it
// after a choice to keep the two together.
void TItemIBSCBS::edtClasTribIBSCBSExit() {
    db::Query* q = item();
    const QString codigo = q->fieldByName("CLASSIFICACAO_TRIB_IBSCBS").asString().trimmed();
    // Nothing to check when code and id are both empty. If only the code was cleared, the stored
    // id no longer matches it and the lookup goes ahead.
    if (q->fieldByName("ID_CCLASSTRIB_IBS_CBS").asString().trimmed().isEmpty() && codigo.isEmpty()) return;
    const QVariant v = db::defaultDatabase()->connection().scalar(
        "SELECT MAX(ID_CCLASSTRIB) FROM KORVA_FIS.CCLASSTRIB WHERE CCLASS_TRIB = :C", {{"C", codigo}});
    if (v.isNull())
        recusaEntrada(QString::fromUtf8("Classificação Tributária de IBS/CBS não cadastrada. Por favor verifique!"),
                      ui::MessageKind::Error, edtClasTribIBSCBS);
    // When several rows share the code, MAX has picked the highest id.
    grava("ID_CCLASSTRIB_IBS_CBS", v.toLongLong());
}
