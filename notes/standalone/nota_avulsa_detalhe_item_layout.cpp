// The tax tabs of the stand-alone note item editor by layout: the main sheets, the complementary notes'
// "Impostos" tab whose sheets are twins of the main edits (same fields, same handlers) plus the IVA sheet of
// the value-added-tax layout, and the service notes' "Impostos" tab with the ISS.
#include <QHBoxLayout>
#include <QHash>
#include <QTabBar>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

void TF_Nota_Avulsa_Detalhe_Item::criaAbasImpostos() {
    db::DataSource* ds = nota_->DS_Item_Servico;
    auto campo = [&](QBoxLayout* l, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        return e;
    };
    // A twin runs its main edit's handlers and follows its enabled state.
    auto gemeo = [&](QBoxLayout* l, const QString& nome, const QString& rotulo, ui::DBEdit* principal) {
        auto* e = campo(l, nome, rotulo, principal->link().fieldName());
        e->onEnter = principal->onEnter;
        e->onExit = principal->onExit;
        e->onKeyDown = principal->onKeyDown;
        gemeos_ << qMakePair<QWidget*, QWidget*>(principal, e);
        return e;
    };
    auto inativo = [&](QBoxLayout* l, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = campo(l, nome, rotulo, coluna);
        e->setEnabled(false);
        return e;
    };

    // "ICMS ST" of the main tab: typed only under an ICMS situation with tax substitution.
    tsICMSST = PageControlImpostos->addPage("tsICMSST", "ICMS ST");
    PageControlImpostos->tabBar()->moveTab(PageControlImpostos->indexOf(tsICMSST), PageControlImpostos->indexOf(tsIPI));
    auto* st = new QVBoxLayout(tsICMSST);
    auto* st0 = ui::addRow(st);
    RadioModalidadeIcmsST = radioPauta(this, ds, "RadioModalidadeIcmsST", "MODALIDADE_ICMS_ST");
    RadioModalidadeIcmsST->setEnabled(false);
    st0->addWidget(RadioModalidadeIcmsST);
    st0->addStretch();
    auto* st1 = ui::addRow(st);
    for (const auto& [c, r] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BASE_CALCULO_ICMS_ST", "Base Cálculo"}, {"REDUCAO_BASE_ICMS_ST", "Redução"},
             {"ALIQUOTA_ICMS_ST", "Alíquota"}, {"VALOR_ICMS_ST", "Valor"}}) {
        ui::DBEdit* e = inativo(st1, QString("DBEdit_") + c, r, c);
        if (QString(c) == "REDUCAO_BASE_ICMS_ST" || QString(c) == "ALIQUOTA_ICMS_ST")
            e->onExit = [this](QObject*) { AliquotaExit(); };
    }
    auto* st2 = ui::addRow(st);
    for (const auto& [c, r] : std::initializer_list<std::pair<const char*, const char*>>{
             {"BASE_CALCULO_ICMS_ST_RETIDO", "Base Retido"}, {"ALIQUOTA_RED_ICMS_ST_RETIDO", "Redução Retido"},
             {"ALIQUOTA_ICMS_ST_RETIDO", "Alíquota Retido"}, {"VALOR_ICMS_ST_RETIDO", "Valor Retido"}})
        inativo(st2, QString("DBEdit_") + c, r, c);
    Q_ICMSST = new db::Query();
    Q_ICMSST->setSql(
        "SELECT CODIGO, DESCRICAO FROM (SELECT 0 ORDEM, CAST(NULL AS NUMBER) CODIGO, CAST('' AS VARCHAR2(200)) DESCRICAO FROM DUAL\n"
        "  UNION ALL SELECT 1, CODIGO, DESCRICAO FROM KORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO) ORDER BY ORDEM, CODIGO");
    auto* dsFormato = new db::DataSource(Q_ICMSST);
    ComboFormatoST = ui::labelled(st2, "Formato", new ui::DBLookupComboBox(this, "ComboFormatoST"), 1);
    ComboFormatoST->bind(ds, "FORMATO_ICMS_ST_RETIDO");
    ComboFormatoST->setListSource(dsFormato, "CODIGO", "DESCRICAO");
    ComboFormatoST->setEnabled(false);
    connect(this, &QObject::destroyed, [dsFormato, q = Q_ICMSST] {
        delete dsFormato;
        delete q;
    });

    TabSheetComplemento = PageControlImpostos->addPage("TabSheetComplemento", "Impostos");
    auto* comp = new QVBoxLayout(TabSheetComplemento);
    // The second tab's own CFOP line.
    auto* cfop = ui::addRow(comp);
    DBEdit15Comp = campo(cfop, "DBEdit15Comp", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    DBEdit15Comp->onEnter = DBEdit15->onEnter;
    DBEdit15Comp->onExit = [this](QObject*) { DBEdit15CompExit(); };
    b_NaturezaOperacaoComp = new ui::SpeedButton(this, "b_NaturezaOperacaoComp", "...");
    b_NaturezaOperacaoComp->onClick = [this](QObject*) { b_NaturezaOperacaoClick(true); };
    cfop->addWidget(b_NaturezaOperacaoComp);
    ligaF3(DBEdit15Comp, [this] {
        if (b_NaturezaOperacaoComp->isEnabled()) b_NaturezaOperacaoComp->click();
    });
    inativo(cfop, "DBEditDescricaoNaturezaComp", "", "DESCRICAO_NATUREZA_OPERACAO");
    inativo(cfop, "DBEditNcmComp", "NCM", "CODIGO_NCM");
    pgcComplemento = new ui::PageControl(this, "pgcComplemento");
    comp->addWidget(pgcComplemento, 1);
    auto folha = [&](const QString& nome, const QString& titulo) {
        ui::TabSheet* t = pgcComplemento->addPage(nome, titulo);
        new QHBoxLayout(t);
        return t;
    };
    auto linha = [](ui::TabSheet* t) { return static_cast<QBoxLayout*>(t->layout()); };
    tsCompICMS = folha("tsCompICMS", "ICMS");
    gemeo(linha(tsCompICMS), "DBEdit25Comp", "Situação Tributária", DBEdit25);
    gemeo(linha(tsCompICMS), "DBEditIcmsComp", "Alíquota", DBEditIcms)->onExit = [this](QObject*) { AliquotaExit(); };
    gemeo(linha(tsCompICMS), "DBEditReducaoComp", "Redução", DBEditReducao)->onExit = [this](QObject*) {
        ReducaoComplementoExit();
    };
    gemeo(linha(tsCompICMS), "DBEditDiferidoComp", "ICMS Diferido", DBEditDiferido);
    DBEditAliquotaDesoneracaoComp =
        campo(linha(tsCompICMS), "DBEditAliquotaDesoneracaoComp", "Alíquota Desoneração", "ALIQUOTA_DESONERACAO");
    DBEditValorDesoneracaoComp =
        campo(linha(tsCompICMS), "DBEditValorDesoneracaoComp", "Valor Desoneração", "VALOR_DESONERACAO");
    DBEditAliquotaDesoneracaoComp->onEnter = DBEditAliquotaDesoneracao->onEnter;
    DBEditAliquotaDesoneracaoComp->onExit = DBEditAliquotaDesoneracao->onExit;
    auto caixa = [&](ui::TabSheet* t, const QString& nome, ui::DBCheckBox* principal) {
        auto* c = new ui::DBCheckBox(this, nome);
        c->bind(ds, principal->link().fieldName());
        c->valueChecked = "1";
        c->valueUnchecked = "0";
        c->setToolTip("Alterar o valor da base de cálculo");
        c->onClick = [this, c](QObject*) { LiberaBaseManual(c); };
        linha(t)->addWidget(c);
        gemeos_ << qMakePair<QWidget*, QWidget*>(principal, c);
        return c;
    };
    chkLiberadaBaseICMS2 = caixa(tsCompICMS, "chkLiberadaBaseICMS2", chkLiberadaBaseICMS);
    // A typed base of the second tab recomputes the desoneration on it.
    inativo(linha(tsCompICMS), "DBEditBaseIcmsComp", "Base Cálculo", "BASE_CALCULO_ICMS")->onExit = [this](QObject*) {
        if (!editando(ItemRow)) return;
        CalculaValorDesoneracao();
        AtualizaIBSCBS();
    };
    inativo(linha(tsCompICMS), "DBEditValorIcmsComp", "Valor Imposto", "VALOR_ICMS_NFE");
    tsCompICMSST = folha("tsCompICMSST", "ICMS ST");
    RadioModalidadeIcmsSTComp = radioPauta(this, ds, "RadioModalidadeIcmsSTComp", "MODALIDADE_ICMS_ST");
    linha(tsCompICMSST)->addWidget(RadioModalidadeIcmsSTComp);
    gemeos_ << qMakePair<QWidget*, QWidget*>(RadioModalidadeIcmsST, RadioModalidadeIcmsSTComp);
    inativo(linha(tsCompICMSST), "DBEditBaseSTComp", "Base Cálculo", "BASE_CALCULO_ICMS_ST");
    DBEditReducaoSTComp = inativo(linha(tsCompICMSST), "DBEditReducaoSTComp", "Redução", "REDUCAO_BASE_ICMS_ST");
    DBEditReducaoSTComp->onExit = [this](QObject*) { AliquotaExit(); };
    inativo(linha(tsCompICMSST), "DBEditAliquotaSTComp", "Alíquota", "ALIQUOTA_ICMS_ST")->onExit = [this](QObject*) {
        AliquotaExit();
    };
    inativo(linha(tsCompICMSST), "DBEditValorSTComp", "Valor", "VALOR_ICMS_ST");
    tsCompIPI = folha("tsCompIPI", "IPI");
    gemeo(linha(tsCompIPI), "DBEditSituacaoIpiComp", "Situação Tributária", DBEditSituacaoIpi);
    gemeo(linha(tsCompIPI), "DBEditIpiComp", "Alíquota", DBEditIpi);
    inativo(linha(tsCompIPI), "DBEditBaseIpiComp", "Base Cálculo", "BASE_CALCULO_IPI");
    inativo(linha(tsCompIPI), "DBEditIpiValorComp", "Valor", "IPI_VALOR");
    tsCompPIS = folha("tsCompPIS", "PIS");
    auto* situacaoPis = gemeo(linha(tsCompPIS), "DBEditSituacaoPisComp", "Situação Tributária", DBEditSituacaoPis);
    situacaoPis->onExit = [this](QObject*) { DBEditSituacaoPisCompExit(); };
    ligaF3(situacaoPis, [this, situacaoPis] { b_SituacaoPisCofinsCompClick(situacaoPis); });
    gemeo(linha(tsCompPIS), "DBEditAliquotaPisComp", "% PIS", DBEditAliquotaPis)->onExit = [this](QObject*) {
        PisCofinsComplementoExit("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", true);
    };
    chkLiberadaBasePIS2 = caixa(tsCompPIS, "chkLiberadaBasePIS2", chkLiberadaBasePIS);
    inativo(linha(tsCompPIS), "DBEditBasePisComp", "Base Cálculo", "BASE_CALCULO_PIS")->onExit = [this](QObject*) {
        PisCofinsComplementoExit("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false);
    };
    inativo(linha(tsCompPIS), "DBEditValorPisComp", "Valor", "VALOR_PIS_NFE");
    tsCompCOFINS = folha("tsCompCOFINS", "COFINS");
    DBEditSituacaoCofinsComp = gemeo(linha(tsCompCOFINS), "DBEditSituacaoCofinsComp", "Situação Tributária", DBEditSituacaoPis);
    DBEditSituacaoCofinsComp->link().setFieldName("SITUACAO_TRIBUTARIA_COFINS");
    DBEditSituacaoCofinsComp->onExit = [this](QObject*) { DBEditSituacaoCofinsCompExit(); };
    ligaF3(DBEditSituacaoCofinsComp, [this] { b_SituacaoPisCofinsCompClick(DBEditSituacaoCofinsComp); });
    gemeo(linha(tsCompCOFINS), "DBEditAliquotaCofinsComp", "% COFINS", DBEditAliquotaCofins)->onExit = [this](QObject*) {
        PisCofinsComplementoExit("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", true);
    };
    chkLiberadaBaseCofins2 = caixa(tsCompCOFINS, "chkLiberadaBaseCofins2", chkLiberadaBaseCofins);
    inativo(linha(tsCompCOFINS), "DBEditBaseCofinsComp", "Base Cálculo", "BASE_CALCULO_COFINS")->onExit = [this](QObject*) {
        PisCofinsComplementoExit("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", false);
    };
    inativo(linha(tsCompCOFINS), "DBEditValorCofinsComp", "Valor", "VALOR_COFINS_NFE");
    tsCompOutros = folha("tsCompOutros", "OUTROS");
    gemeo(linha(tsCompOutros), "DBEditInssComp", "INSS", DBEditInss);
    gemeo(linha(tsCompOutros), "DBEditIrrfComp", "IRRF", DBEditIrrf);
    gemeo(linha(tsCompOutros), "DBEditIssComp", "ISS", DBEditIss);
    tsCompIVA = folha("tsCompIVA", "IVA");
    campo(linha(tsCompIVA), "DBEditIncisoIVA", "Inciso", "IVA_INCISO");
    DBEditRubro = campo(linha(tsCompIVA), "DBEditRubro", "Rubro", "CODIGO_SITUACAO_TRIBUTARIA");
    b_Rubro = new ui::SpeedButton(this, "b_Rubro", "...");
    b_Rubro->onClick = [this](QObject*) { b_RubroClick(); };
    linha(tsCompIVA)->addWidget(b_Rubro);
    DBEditRubro->onExit = [this](QObject*) { DBEditRubroExit(); };
    DBEditRubro->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3 || !b_Rubro->isEnabled()) return;
        key = 0;
        b_Rubro->click();
    };
    inativo(linha(tsCompIVA), "DBEditBaseIVA", "Base Cálculo", "BASE_CALCULO_ICMS");
    DBEditAliquotaIVA = campo(linha(tsCompIVA), "DBEditAliquotaIVA", "Alíquota", "ICMS");
    DBEditAliquotaIVA->onExit = [this](QObject*) {
        if (v_nota_complementar == 1 || !editando(ItemRow)) return;
        recalcula();
    };
    inativo(linha(tsCompIVA), "DBEditValorIVA", "Valor Imposto", "VALOR_ICMS_NFE");
    // The DIFAL of the second tab: the same figures and "Calcular" as the main sheet's.
    tsCompDIFAL = pgcComplemento->addPage("tsCompDIFAL", "DIFAL");
    auto* difal = new QVBoxLayout(tsCompDIFAL);
    using Campos = std::initializer_list<std::pair<const char*, const char*>>;
    for (const Campos& linhaDifal :
         {Campos{{"BASE_CALCULO_ICMS_UF_DESTINO", "Base Calc. UF Término"}, {"ALIQ_ICMS_INTERNA_UF_DESTINO", "Alíquota UF Término"},
                 {"ALIQ_INT_REDUCAO_DEST_DIFAL", "Alíquota Redução UF Término"}, {"PERCENTUAL_ICMS_INTER_PART", "Percentual Partilha"}},
          Campos{{"VALOR_ICMS_INTER_UF_DESTINO", "Valor ICMS Término"}, {"VALOR_ICMS_INTER_UF_REM", "Valor ICMS Início"},
                 {"PERCENTUAL_COMBATE_POBREZA", "Percentual Combate Pobreza"}, {"VALOR_COMBATE_POBREZA", "Valor Combate Pobreza"}}}) {
        auto* l = ui::addRow(difal);
        for (const auto& [c, r] : linhaDifal) campo(l, QString("DBEditComp_") + c, r, c);
    }
    btnCalcularDifalComp = new ui::SpeedButton(this, "btnCalcularDifalComp", "Calcular");
    btnCalcularDifalComp->onClick = [this](QObject*) { btnCalcularDifalClick(); };
    static_cast<QBoxLayout*>(difal->itemAt(difal->count() - 1)->layout())->addWidget(btnCalcularDifalComp);
    TabSheetComplemento->setTabVisible(false);
    // Each sheet of the second tab puts the focus on its first code.
    pgcComplemento->onChange = [this](QObject*) {
        const QHash<QWidget*, const char*> primeiro = {{tsCompICMS, "DBEdit25Comp"},
                                                       {tsCompICMSST, "DBEditBaseSTComp"},
                                                       {tsCompIPI, "DBEditSituacaoIpiComp"},
                                                       {tsCompPIS, "DBEditSituacaoPisComp"}};
        if (const char* nome = primeiro.value(pgcComplemento->activePage()))
            focaSePuder(findChild<QWidget*>(nome));
    };

    tsImpostosNFSe = PageControlImpostos->addPage("tsImpostosNFSe", "Impostos");
    auto* servico = new QHBoxLayout(tsImpostosNFSe);
    auto* iss = campo(servico, "DBEditIssNFSe", "ISS", "ISS");
    iss->onExit = DBEditIss->onExit;
    inativo(servico, "DBEditBaseIssNFSe", "Base Cálculo", "BASE_CALCULO_ISS");
    inativo(servico, "DBEditValorIssNFSe", "Valor ISS", "VALOR_ISS");
    tsImpostosNFSe->setTabVisible(false);
}

void TF_Nota_Avulsa_Detalhe_Item::sincronizaGemeos() {
    for (const auto& [principal, gemeo] : gemeos_) gemeo->setEnabled(principal->isEnabled());
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaAbaDifal() {
    const QString cfop = s("CODIGO_NATUREZA_OPERACAO");
    // Interstate and foreign operations only; the sheet of the tax tab on show follows the CFOP.
    const bool difal = cfop.startsWith('6') || cfop.startsWith('7');
    ui::TabSheet* folha = tsICMS->tabVisible() ? tsDIFAL : TabSheetComplemento->tabVisible() ? tsCompDIFAL : nullptr;
    if (!folha) return;
    folha->setEnabled(difal);
    folha->setTabVisible(difal);
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaICMSST(bool substituicao) {
    for (QWidget* w : tsICMSST->findChildren<ui::DBEdit*>()) w->setEnabled(substituicao);
    RadioModalidadeIcmsST->setEnabled(substituicao);
    ComboFormatoST->setEnabled(substituicao);
    DBEditReducaoSTComp->setEnabled(substituicao);
    if (!substituicao) return;
    Q_ICMSST->close();
    Q_ICMSST->open();
    ComboFormatoST->reloadList();
}

void TF_Nota_Avulsa_Detalhe_Item::ExibeLayoutIVA(bool iva) {
    V_LayoutIVA = iva;
    for (ui::TabSheet* t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsOutros, tsDIFAL}) t->setTabVisible(!iva);
    tsBens->setTabVisible(!iva);
    tsImpostosNFSe->setTabVisible(!iva);
    TabSheetComplemento->setTabVisible(iva);
    for (ui::TabSheet* t : {tsCompICMS, tsCompICMSST, tsCompIPI, tsCompPIS, tsCompCOFINS, tsCompOutros})
        t->setTabVisible(!iva);
    tsCompIVA->setTabVisible(iva);
    if (iva) {
        pgcComplemento->setActivePage(tsCompIVA);
        PageControlImpostos->setActivePage(TabSheetComplemento);
    }
}

void TF_Nota_Avulsa_Detalhe_Item::AjustaAbasCategoria(int controlePatrimonial) {
    const bool iva = codigoPaisEmpresa() == 5860;
    ExibeLayoutIVA(iva);
    if (iva) {
        v_controle_patrimonial = 0;
        return;
    }
    const bool servico = nota_servico_eletronica == 1;
    v_controle_patrimonial = controlePatrimonial == 1 && !servico ? 1 : 0;
    tsBens->setTabVisible(v_controle_patrimonial == 1);
    if (v_controle_patrimonial == 1) {
        tsBaixa->setTabVisible(operacao_controle_patrimonial == "B" || operacao_controle_patrimonial == "T");
        tsLocalizacao->setTabVisible(operacao_controle_patrimonial != "B");
        pgcPatrimonio->setActivePage(tsBaixa->tabVisible() ? tsBaixa : tsLocalizacao);
    }
    const bool complementar = !servico && v_nota_complementar == 1;
    const bool principal = !servico && !complementar;
    for (ui::TabSheet* t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsOutros, tsDIFAL}) t->setTabVisible(principal);
    TabSheetComplemento->setTabVisible(complementar);
    tsImpostosNFSe->setTabVisible(servico);
    PageControlImpostos->setActivePage(servico ? tsImpostosNFSe : complementar ? TabSheetComplemento : tsICMS);
    if (complementar) pgcComplemento->setActivePage(tsCompICMS);
}

void TF_Nota_Avulsa_Detalhe_Item::b_RubroClick() {
    DBEditRubro->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT /*PRG# 4489*/ CODIGO_SITUACAO_TRIBUTARIA \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY CODIGO_SITUACAO_TRIBUTARIA",
        1, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_SITUACAO_TRIBUTARIA", v.toString());
    DBEditRubroExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditRubroExit() {
    if (!editando(ItemRow)) return;
    if (s("CODIGO_SITUACAO_TRIBUTARIA").trimmed().isEmpty()) {
        set("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        return;
    }
    const QVariant d = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "",
                                  s("CODIGO_SITUACAO_TRIBUTARIA"));
    if (d.isNull() || !d.isValid()) {
        ui::showMessage("Rubro inválido ou não cadastrado!", ui::MessageKind::Warning);
        set("DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        DBEditRubro->setFocus();
        throw ui::Abort();
    }
    set("DESCRICAO_SITUACAO_TRIBUTARIA", d);
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
}
