/*
 * Runs the detail window for one item of an incoming return note, with edits bound straight to the
 * fields of the item's dataset row. Entry handlers store a field's value in an `_old` member; exit
 * handlers validate, compare with that value and recalculate when it changed.
 * `ConfiguraTributacaoDevolucao` looks up how the situation codes are taxed, opens or closes edits
 * and writes the type codes into the row, where `CalculaValoresDevolucao` reads them back. Both
 * work through the row rather than through return values, so the order of writes matters.
 * `FormShow` has to run before a calculation, because it loads `ramoAtividade` for the row's
 * company.
 */
#include "notes/incoming/notas_entrada_detalhe_item_devolucao.h"

#include <QVBoxLayout>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/rotinas.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_NotasEntradaDetalheItemDevolucao* F_NotasEntradaDetalheItemDevolucao = nullptr;

namespace {

// Shared by the direct SELECTs below, so they all run on the default database's connection.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

}  // namespace

// Builds the pages, then the lookups, then the entry and exit handlers, because the later parts
// take the edit pointers that the earlier ones assign. `l` and `c` are reused as the current row
// and the current page column, so a new edit lands in whichever row was opened last.
TF_NotasEntradaDetalheItemDevolucao::TF_NotasEntradaDetalheItemDevolucao(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemDevolucao", ds) {
    setCaption(QString::fromUtf8("Detalhes Item Entrada - Devolução"));
    Panel1 = new ui::Panel(this, "Panel1");
    Corpo->addWidget(Panel1);
    QVBoxLayout* cab = colunaDe(Panel1);
    QHBoxLayout* l = ui::addRow(cab);
    DBEdit1 = campoEm(l, Panel1, "DBEdit1", "Produto", "CODIGO_PRODUTO");
    b_produto = botaoEm(l, Panel1, "b_produto");
    DBText2 = textoEm(l, Panel1, "DBText2", "DESCRICAO_PRODUTO");
    l = ui::addRow(cab);
    DBEdit7 = campoEm(l, Panel1, "DBEdit7", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    DBEdit3 = campoEm(l, Panel1, "DBEdit3", "Quantidade", "QUANTIDADE");
    DBEdit2 = campoEm(l, Panel1, "DBEdit2", "Peso", "PESO");
    DBEdit4 = campoEm(l, Panel1, "DBEdit4", QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO");
    l->addWidget(new QLabel("Valor Total"));
    DBText1 = textoEm(l, Panel1, "DBText1", "VALOR_TOTAL");

    auto* trib = new ui::GroupBox(this, "GroupTributacao", QString::fromUtf8("Tributação"));
    Corpo->addWidget(trib, 1);
    QVBoxLayout* t = colunaDe(trib);
    l = ui::addRow(t);
    DBEditCFOP = campoEm(l, trib, "DBEditCFOP", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    btn_cfop = botaoEm(l, trib, "btn_cfop");
    textoEm(l, trib, "DBText5", "DESCRICAO_NATUREZA_OPERACAO");
    l = ui::addRow(t);
    DBEditSeguro = campoEm(l, trib, "DBEditSeguro", "Seguro", "VALOR_SEGURO");
    DBEditFrete = campoEm(l, trib, "DBEditFrete", "Frete", "VALOR_FRETE");
    DBEdit5 = campoEm(l, trib, "DBEdit5", "NCM", "NCM");
    PageControl2 = new ui::PageControl(trib, "PageControl2");
    t->addWidget(PageControl2, 1);

    TabSheet3 = PageControl2->addPage("TabSheet3", "ICMS");
    QVBoxLayout* c = colunaDe(TabSheet3);
    l = ui::addRow(c);
    DBEdtSTributariaICMS =
        campoEm(l, TabSheet3, "DBEdtSTributariaICMS", QString::fromUtf8("Situação Tributária"), "SITUACAO_TRIBUTARIA_ICMS");
    btn_STributaria = botaoEm(l, TabSheet3, "btn_STributaria");
    textoEm(l, TabSheet3, "DBText6", "DESCRICAO_SITUACAO_TRIBUTARIA");
    l = ui::addRow(c);
    DBEdtAliquotaICMS = campoEm(l, TabSheet3, "DBEdtAliquotaICMS", QString::fromUtf8("Alíquota %"), "ALIQUOTA_ICMS_NFE");
    DBEdtReducaoICMS = campoEm(l, TabSheet3, "DBEdtReducaoICMS", QString::fromUtf8("Redução Base %"), "REDUCAO_BASE_ICMS");
    edtIcmsDiferido = campoEm(l, TabSheet3, "edtIcmsDiferido", "Diferido %", "ICMS_DIFERIDO");
    l = ui::addRow(c);
    DBEdtBCICMS = campoEm(l, TabSheet3, "DBEdtBCICMS", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_ICMS");
    DBEdtValorICMS = campoEm(l, TabSheet3, "DBEdtValorICMS", "Valor ICMS", "VALOR_ICMS_NFE");
    c->addStretch(1);

    TabSheet4 = PageControl2->addPage("TabSheet4", "ICMS ST");
    c = colunaDe(TabSheet4);
    l = ui::addRow(c);
    DBEdtBCICMSST = campoEm(l, TabSheet4, "DBEdtBCICMSST", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_ICMS_ST");
    DBEdtAliquotaICMSST = campoEm(l, TabSheet4, "DBEdtAliquotaICMSST", QString::fromUtf8("Alíquota %"), "ALIQUOTA_ICMS_ST");
    l = ui::addRow(c);
    DBEdtReducaoICMSST = campoEm(l, TabSheet4, "DBEdtReducaoICMSST", QString::fromUtf8("Redução %"), "ALIQUOTA_REDUCAO_ICMS_ST");
    DBEdtValorICMSST = campoEm(l, TabSheet4, "DBEdtValorICMSST", "Valor ICMS ST", "VALOR_ICMS_ST");
    // The ST edits start closed. `ConfiguraTributacaoDevolucao` opens the four of them together,
    // and only when the item's ICMS situation carries tax substitution.
    for (ui::DBEdit* e : {DBEdtBCICMSST, DBEdtAliquotaICMSST, DBEdtReducaoICMSST, DBEdtValorICMSST}) e->setEnabled(false);
    c->addStretch(1);

    TabSheet5 = PageControl2->addPage("TabSheet5", "IPI");
    c = colunaDe(TabSheet5);
    l = ui::addRow(c);
    DBEditSTributariaIPI =
        campoEm(l, TabSheet5, "DBEditSTributariaIPI", QString::fromUtf8("Situação Tributária"), "SITUACAO_TRIBUTARIA_IPI");
    Btn_STributariaIPI = botaoEm(l, TabSheet5, "Btn_STributariaIPI");
    textoEm(l, TabSheet5, "DBText13", "DESCRICAO_SITUACAO_IPI");
    l = ui::addRow(c);
    DBEdtAliquotaIPI = campoEm(l, TabSheet5, "DBEdtAliquotaIPI", QString::fromUtf8("Alíquota %"), "ALIQUOTA_IPI_NFE");
    DBEdtBCIPI = campoEm(l, TabSheet5, "DBEdtBCIPI", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_IPI");
    DBEdtValorImpostoIPI = campoEm(l, TabSheet5, "DBEdtValorImpostoIPI", "Valor Imposto", "VALOR_IPI_NFE");
    c->addStretch(1);

    TabSheet6 = PageControl2->addPage("TabSheet6", "PIS/COFINS");
    ui::TabSheet* pc = TabSheet6;
    c = colunaDe(pc);
    l = ui::addRow(c);
    DBEdit49 = campoEm(l, pc, "DBEdit49", QString::fromUtf8("Base de Crédito"), "CODIGO_BASE_CREDITO");
    b_base_credito = botaoEm(l, pc, "b_base_credito");
    DBText14 = textoEm(l, pc, "DBText14", "DESCRICAO_BASE_CREDITO");
    l = ui::addRow(c);
    DBEdit50 = campoEm(l, pc, "DBEdit50", QString::fromUtf8("Tipo de Crédito"), "CODIGO_TIPO_CREDITO");
    b_tipo_credito = botaoEm(l, pc, "b_tipo_credito");
    DBText15 = textoEm(l, pc, "DBText15", "DESCRICAO_TIPO_CREDITO");
    l = ui::addRow(c);
    // This one situation serves both taxes: no separate COFINS situation is edited, and
    // `configuraDaLinha` passes this field's value for PIS and for COFINS.
    DBEdit51 = campoEm(l, pc, "DBEdit51", QString::fromUtf8("Situação Tributária"), "SITUACAO_TRIBUTARIA_PIS");
    b_sit_pis_cofins = botaoEm(l, pc, "b_sit_pis_cofins");
    DBText16 = textoEm(l, pc, "DBText16", "DESCRICAO_SITUACAO_PIS");
    l = ui::addRow(c);
    DBEdit52 = campoEm(l, pc, "DBEdit52", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_PIS");
    DBEdit53 = campoEm(l, pc, "DBEdit53", QString::fromUtf8("Alíquota PIS %"), "ALIQUOTA_PERCENTUAL_PIS");
    DBEdit56 = campoEm(l, pc, "DBEdit56", "Valor PIS", "VALOR_PIS_NFE");
    l = ui::addRow(c);
    DBEdit54 = campoEm(l, pc, "DBEdit54", QString::fromUtf8("Alíquota COFINS %"), "ALIQUOTA_PERCENTUAL_COFINS");
    DBEdit57 = campoEm(l, pc, "DBEdit57", "Valor COFINS", "VALOR_COFINS_NFE");
    c->addStretch(1);

    // The tab is there for the item's look; a return item's list carries no IBS/CBS column and the rule is never
    // armed here (`fimShow` is not called), so its boxes and edits change nothing.
    TItemIBSCBS::Configuracao ibscbs;
    ibscbs.item = ds;
    // Maps columns of the item's row to the members of `DadosIBSCBS` that take their values, by
    // pointer to member. A renamed column has to be changed here too, since the names are plain
    // strings the compiler can't check.
    ibscbs.valores = {{"VALOR_TOTAL", &DadosIBSCBS::valor_total_produto},
                      {"VALOR_PIS_NFE", &DadosIBSCBS::valor_pis},
                      {"VALOR_COFINS_NFE", &DadosIBSCBS::valor_cofins},
                      {"VALOR_ICMS_NFE", &DadosIBSCBS::valor_icms}};
    IBSCBS = new TItemIBSCBS(this, PageControl2, ibscbs);

    // Lookups.
    pesquisa(b_produto, DBEdit1, [] {
        return QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_PRODUTO AS \"Código\" FROM KORVA_VEN.PRODUTO");
    }, 2, 1, "CODIGO_PRODUTO");
    // The SQL is built inside the lambda so that it reflects the note as it stands when the lookup
    // asks for it, not as it was when the form was created.
    pesquisa(btn_cfop, DBEditCFOP, [] {
        QString filtro;
        if (F_NotasEntradaDetalhe) {
            db::Query& n = F_NotasEntradaDetalhe->nota();
            // Freight notes get the unfiltered list. For the others the two states choose the
            // nature type: company SP and partner SP give DE, partner EX gives EI, and company SP
            // with partner MG gives FE. `CfopExit` enforces the same three cases on a typed code,
            // so the two places must change together.
            if (n.fieldByName("EH_FRETE").asInteger() != 1) {
                const QString e = n.fieldByName("UF_EMPRESA").asString(), p = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
                filtro = QString(" WHERE TIPO_NATUREZA = '%1'").arg(e == p ? "DE" : (p == "EX" ? "EI" : "FE"));
            }
        }
        return QString::fromUtf8("SELECT NOME AS \"Descrição\", CODIGO_NATUREZA_OPERACAO AS \"Código\"\n"
                                 "  FROM KORVA_MAT.NATUREZA_OPERACAO") +
               filtro + " ORDER BY NOME";
    }, 2, 1, "CODIGO_NATUREZA_OPERACAO");
    teclaF3(DBEdit5, btn_cfop);
    pesquisa(btn_STributaria, DBEdtSTributariaICMS, [] {
        return QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA AS \"Código\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO");
    }, 2, 1, "SITUACAO_TRIBUTARIA_ICMS");
    pesquisa(Btn_STributariaIPI, DBEditSTributariaIPI, [] {
        return QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_IPI AS \"Código\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY DESCRICAO");
    }, 2, 1, "SITUACAO_TRIBUTARIA_IPI");
    // The credit bases and types allowed for the item's CFOP (its number, read from the numeric field).
    auto credito = [this](const char* tabela, const char* tabelaCfop, const char* coluna) {
        return [this, tabela, tabelaCfop, coluna] {
            return QString::fromUtf8("SELECT B.CODIGO_CREDITO AS \"Código\", B.DESCRICAO AS \"Descrição\"\n"
                                     "  FROM %1 B JOIN %2 C ON C.%3 = B.CODIGO_CREDITO\n"
                                     " WHERE C.CODIGO_NATUREZA_OPERACAO = %4 ORDER BY 1")
                .arg(tabela, tabelaCfop, coluna,
                     QString::number(qlonglong(registro().fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat())));
        };
    };
    pesquisa(b_base_credito, DBEdit49,
             credito("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "KORVA_FIS.BASE_CREDITO_CFOP", "CODIGO_BASE_CREDITO"), 1, 2,
             "CODIGO_BASE_CREDITO");
    pesquisa(b_tipo_credito, DBEdit50,
             credito("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "KORVA_FIS.TIPO_CREDITO_CFOP", "CODIGO_TIPO_CREDITO"), 1, 2,
             "CODIGO_TIPO_CREDITO");
    pesquisa(b_sit_pis_cofins, DBEdit51, [] {
        return QString::fromUtf8("SELECT CODIGO_SITUACAO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1");
    }, 1, 2, "SITUACAO_TRIBUTARIA_PIS");

    // Entry values.
    auto entrada = [this](ui::DBEdit* e, QVariant* antigo, const char* coluna) {
        e->onEnter = [this, antigo, coluna](QObject*) { *antigo = registro().fieldByName(coluna).value(); };
    };
    entrada(DBEdit3, &quantidade_old, "QUANTIDADE");
    entrada(DBEdit2, &peso_old, "PESO");
    entrada(DBEdit7, &peso_old, "PESO");
    entrada(DBEditCFOP, &cfop_old, "CODIGO_NATUREZA_OPERACAO");
    entrada(DBEdit5, &cfop_old, "CODIGO_NATUREZA_OPERACAO");
    entrada(DBEdtSTributariaICMS, &sit_icms_old, "SITUACAO_TRIBUTARIA_ICMS");
    entrada(DBEdtAliquotaICMS, &aliquota_icms_old, "ALIQUOTA_ICMS_NFE");
    entrada(DBEdtReducaoICMS, &reducao_icms_old, "REDUCAO_BASE_ICMS");
    entrada(DBEditSTributariaIPI, &sit_ipi_old, "SITUACAO_TRIBUTARIA_IPI");
    entrada(DBEdtAliquotaIPI, &aliquota_ipi_old, "ALIQUOTA_IPI_NFE");
    entrada(DBEdtAliquotaICMSST, &aliquota_st_old, "ALIQUOTA_ICMS_ST");
    entrada(DBEdtReducaoICMSST, &reducao_st_old, "ALIQUOTA_REDUCAO_ICMS_ST");
    entrada(DBEditSeguro, &seguro_old, "VALOR_SEGURO");
    entrada(DBEditFrete, &frete_old, "VALOR_FRETE");

    // Exits.
    auto tudo = [this] { CalculaValoresDevolucao(true, true, true, true, true); };
    // The total is refreshed on each exit, while the taxes are recalculated only if the quantity
    // differs from the one stored on entry. Tabbing through the field therefore leaves the stored
    // taxes alone.
    DBEdit3->onExit = [this, tudo](QObject*) {
        Valor_Total();
        if (valoresDiferem(quantidade_old, registro().fieldByName("QUANTIDADE").value())) tudo();
    };
    // Both edits compare the weight, matching the entry handlers above, which store PESO for the
    // weight and for the unit. `Valor_Total` runs either way, as it depends on the unit and on the
    // weight.
    for (ui::DBEdit* e : {DBEdit2, DBEdit7})
        e->onExit = [this, tudo](QObject*) {
            Valor_Total();
            if (valoresDiferem(peso_old, registro().fieldByName("PESO").value())) tudo();
        };
    DBEdit4->onExit = [this](QObject*) { Valor_Total(); };
    DBEditSeguro->onExit = [this, tudo](QObject*) {
        if (valoresDiferem(seguro_old, registro().fieldByName("VALOR_SEGURO").value())) tudo();
    };
    DBEditFrete->onExit = [this, tudo](QObject*) {
        if (valoresDiferem(frete_old, registro().fieldByName("VALOR_FRETE").value())) tudo();
    };
    DBEditCFOP->onExit = [this](QObject*) { CfopExit(); };
    DBEdit5->onExit = [this](QObject*) { CfopExit(); };
    DBEdit1->onExit = [this](QObject*) { ProdutoExit(); };
    DBEdtSTributariaICMS->onExit = [this](QObject*) { IcmsSituacaoExit(); };
    DBEditSTributariaIPI->onExit = [this](QObject*) { IpiSituacaoExit(); };
    DBEdit51->onExit = [this](QObject*) { PisCofinsSituacaoExit(); };
    DBEdit49->onExit = [this](QObject*) { BaseCreditoExit(); };
    DBEdit50->onExit = [this](QObject*) { TipoCreditoExit(); };
    // A new rate goes through the configuration first, so a rate typed under a situation that
    // isn't taxed is set back to zero before the calculation reads it.
    DBEdtAliquotaICMS->onExit = [this](QObject*) {
        if (valoresDiferem(aliquota_icms_old, registro().fieldByName("ALIQUOTA_ICMS_NFE").value())) recalculaImpostos(true);
    };
    // No entry value is kept for the deferral, so each exit recalculates. Repeating it doesn't
    // reduce the ICMS twice, because the calculation rewrites the full value before it applies the
    // percentage.
    edtIcmsDiferido->onExit = [this](QObject*) { recalculaImpostos(true); };
    // These percentages don't affect which taxes apply, so their exits recalculate without
    // configuring again. Each entry pairs an edit with its stored value and its column.
    const std::pair<ui::DBEdit*, std::pair<QVariant*, const char*>> semConfigurar[] = {
        {DBEdtReducaoICMS, {&reducao_icms_old, "REDUCAO_BASE_ICMS"}},
        {DBEdtAliquotaICMSST, {&aliquota_st_old, "ALIQUOTA_ICMS_ST"}},
        {DBEdtReducaoICMSST, {&reducao_st_old, "ALIQUOTA_REDUCAO_ICMS_ST"}},
        {DBEdtAliquotaIPI, {&aliquota_ipi_old, "ALIQUOTA_IPI_NFE"}}};
    for (const auto& [e, v] : semConfigurar) {
        // Copied into plain locals because a lambda can't capture structured bindings before
        // C++20.
        QVariant* antigo = v.first;
        const char* coluna = v.second;
        e->onExit = [this, antigo, coluna](QObject*) {
            if (valoresDiferem(*antigo, registro().fieldByName(coluna).value())) recalculaImpostos(false);
        };
    }
    // Changing a PIS or COFINS rate needs no full calculation: `configuraDaLinha` already derives
    // both values from the line total and the rates.
    for (ui::DBEdit* e : {DBEdit53, DBEdit54}) e->onExit = [this](QObject*) { configuraDaLinha(); };
    finishCreate();
}

// Reconfigures from the codes now in the row, so a changed situation has to be in its field before
// this is called. The PIS situation is passed twice and stands for COFINS too.
void TF_NotasEntradaDetalheItemDevolucao::configuraDaLinha() {
    db::Query& q = registro();
    const QString pis = q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    ConfiguraTributacaoDevolucao(q.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString(),
                                 q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis, pis);
}

// Leaves PIS and COFINS out of the calculation. With `configura` true they still get values, but
// from the configuration step, which takes the line total as their base. The configuration has to
// come first, because it writes the type codes and the zeroed rates that the calculation reads.
void TF_NotasEntradaDetalheItemDevolucao::recalculaImpostos(bool configura) {
    if (configura) configuraDaLinha();
    CalculaValoresDevolucao(true, true, true, false, false);
}

// Prepares the window for the current row. The entry values are loaded before the situation exits
// run, since those exits compare against them and would otherwise see the values of a previously
// shown item.
void TF_NotasEntradaDetalheItemDevolucao::FormShow() {
    TF_DetailGrid2::FormShow();
    PageControl2->setActivePage(TabSheet3);
    // Without the note form there is no one to ask for the permission, so quantity, weight and
    // unit price stay read-only.
    const bool autorizado = F_NotasEntradaDetalhe && F_NotasEntradaDetalhe->usuario_autorizado_alterar_notas();
    for (ui::DBEdit* e : {DBEdit3, DBEdit2, DBEdit4}) {
        e->setReadOnly(!autorizado);
        e->setColor(ui::stringToColor(autorizado ? "clWindow" : "clMenu"));
    }
    db::Query& q = registro();
    base_icms_old = q.fieldByName("BASE_CALCULO_ICMS").value();
    aliquota_icms_old = q.fieldByName("ALIQUOTA_ICMS_NFE").value();
    reducao_icms_old = q.fieldByName("REDUCAO_BASE_ICMS").value();
    sit_icms_old = q.fieldByName("SITUACAO_TRIBUTARIA_ICMS").value();
    // The IPI situation's exit below runs at show too: remembering the row's own situation first keeps the
    // show from recalculating an item only because another item (or none) was opened before it.
    sit_ipi_old = q.fieldByName("SITUACAO_TRIBUTARIA_IPI").value();
    // Loaded once per show and read by `CalculaValoresDevolucao` to choose the FRIG/SOAP base.
    // `Valor_Total` doesn't use it and looks the branch up again for the note's company.
    ramoAtividade = RamoAtividadeEmpresa(EmpresaAtual().toDouble());
    configuraDaLinha();
    HabilitaControles(Panel1, false);
    // Called here as plain methods to check the codes and fill in the descriptions. They may
    // abort, so code added after them won't run for a row whose situation is refused.
    IcmsSituacaoExit();
    IpiSituacaoExit();
    PisCofinsSituacaoExit();
}

// Rounded to the cent with halves to even.
void TF_NotasEntradaDetalheItemDevolucao::Valor_Total() {
    db::Query& q = registro();
    // Only a row in Edit state is touched. In any other state the stored total stays as it is, so
    // leaving a field while browsing writes nothing.
    if (q.state() != db::DataSetState::Edit) return;
    const double vu = q.fieldByName("VALOR_UNITARIO").asFloat(), quantidade = q.fieldByName("QUANTIDADE").asFloat(),
                 peso = q.fieldByName("PESO").asFloat();
    const double empresa = F_NotasEntradaDetalhe ? F_NotasEntradaDetalhe->nota().fieldByName("CODIGO_EMPRESA").asFloat()
                                                 : EmpresaAtual().toDouble();
    double total = vu * quantidade;
    // Weight replaces quantity only for a FRIG company, a KG unit and a positive weight. At a unit
    // price of 10 with quantity 2 and weight 12.5 the total is 125.00; with weight 0 it falls back
    // to 20.00.
    if (RamoAtividadeEmpresa(empresa) == "FRIG" && q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG" && peso > 0)
        total = vu * peso;
    q.fieldByName("VALOR_TOTAL").setValue(Arredonda(2, total));
}

// Decides from the situation codes which taxes apply, opens or closes the edits to match and
// zeroes the fields of those that don't. The row is both input and output: `num` sees what `grava`
// has just written, so each base must be written before the value computed from it. The last
// parameter is unnamed because COFINS follows the PIS type.
void TF_NotasEntradaDetalheItemDevolucao::ConfiguraTributacaoDevolucao(const QString& icms, const QString& ipi,
                                                                        const QString& pis, const QString&) {
    db::Query& q = registro();
    auto grava = [&q](const char* c, double v) { q.fieldByName(c).setValue(v); };
    auto num = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    const db::ResultSet st = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0),\n"
        "       NVL(DIFERIMENTO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", icms}});
    // An unknown or blank ICMS code returns no row, and each column then counts as 0. The item is
    // treated as having no taxed ICMS, no reduction and no substitution.
    auto col = [&st](int i) { return st.rows.isEmpty() ? 0 : st.rows[0][i].toInt(); };
    const int tipoIcms = col(0), tipoReducao = col(1), substituicao = col(2), diferimento = col(3);
    q.fieldByName("CODIGO_TIPO_TRIBUTACAO_ICMS").setValue(tipoIcms);
    auto tipo = [](const char* tabela, const char* chave, const QString& codigo) {
        // A code that isn't found gives a null, which becomes type 0 and so takes the branches
        // that zero the tax.
        const QVariant v = BuscaValor(tabela, "CODIGO_TIPO_TRIBUTACAO", chave, {}, codigo);
        return v.isNull() ? 0 : v.toInt();
    };
    const int tipoIpi = tipo("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", ipi);
    const int tipoPis = tipo("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO", pis);
    q.fieldByName("CODIGO_TIPO_TRIBUTACAO_IPI").setValue(tipoIpi);
    HabilitaDiferimento(icms, edtIcmsDiferido, diferimento);
    if (tipoIcms == 1) {
        // The base reduction can be edited only if the situation has a reduction type. Otherwise
        // it is also zeroed, so a percentage left from an earlier situation can't lower the new
        // base.
        abreCampo(DBEdtReducaoICMS, tipoReducao != 0);
        if (tipoReducao == 0) grava("REDUCAO_BASE_ICMS", 0);
        abreCampo(DBEdtBCICMS, true);
    } else {
        abreCampo(DBEdtReducaoICMS, false);
        // Zeroing the rate also steers the calculation: `CalculaValoresDevolucao` takes its branch
        // without ICMS when ALIQUOTA_ICMS_NFE is 0.
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE"}) grava(c, 0);
    }
    const bool temSt = substituicao == 1;
    // Stored in the row because the ST step of the calculation tests this field and not the
    // situation code.
    q.fieldByName("SUBSTITUICAO_TRIBUTARIA").setValue(temSt ? 1 : 0);
    for (ui::DBEdit* e : {DBEdtBCICMSST, DBEdtAliquotaICMSST, DBEdtReducaoICMSST, DBEdtValorICMSST}) abreCampo(e, temSt);
    if (!temSt)
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST"}) grava(c, 0);
    const double total = num("VALOR_TOTAL");
    // The base is the full line total even when IPI isn't charged. For type 1, a total of 200 at
    // 5% gives an IPI of 10. A later calculation with the IPI flag on may replace both base and
    // value.
    grava("BASE_CALCULO_IPI", total);
    if (tipoIpi == 1) {
        grava("VALOR_IPI_NFE", num("BASE_CALCULO_IPI") * num("ALIQUOTA_IPI_NFE") / 100);
    } else {
        grava("ALIQUOTA_IPI_NFE", 0);
        grava("VALOR_IPI_NFE", 0);
    }
    grava("BASE_CALCULO_PIS", total);
    // Both taxes are computed on BASE_CALCULO_PIS, written just above: a total of 1000 at 1% and
    // 4% gives 10 and 40. For other types the rates are cleared along with the values, so a later
    // calculation also arrives at zero.
    if (tipoPis == 1 || tipoPis == 3) {
        grava("VALOR_PIS_NFE", num("BASE_CALCULO_PIS") * num("ALIQUOTA_PERCENTUAL_PIS") / 100);
        grava("VALOR_COFINS_NFE", num("BASE_CALCULO_PIS") * num("ALIQUOTA_PERCENTUAL_COFINS") / 100);
    } else {
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
            grava(c, 0);
    }
}

// True when the note has a registration in SUFRAMA and its validity reaches the given emission
// date, the last day included. The columns are looked up with `findField` first because the note's
// query may not carry them; a lacking column counts as no registration.
bool TF_NotasEntradaDetalheItemDevolucao::suframa(const QDate& emissao) const {
    if (!F_NotasEntradaDetalhe) return false;
    db::Query& n = F_NotasEntradaDetalhe->nota();
    if (!n.findField("SUFRAMA") || n.fieldByName("SUFRAMA").asString().trimmed().isEmpty()) return false;
    const QDate validade = n.findField("DATA_VALIDADE_SUFRAMA") ? n.fieldByName("DATA_VALIDADE_SUFRAMA").asDateTime().date()
                                                               : QDate();
    return validade.isValid() && validade >= emissao;
}

// Recalculates the row in numbered steps, each reading fields that earlier ones wrote. The flags
// choose which taxes are stored, but VALOR_TOTAL is rewritten whatever they are. Moving a step
// changes results: ST needs the final IPI and ICMS rate, and PIS/COFINS need `B` and `V`.
void TF_NotasEntradaDetalheItemDevolucao::CalculaValoresDevolucao(bool icms, bool st, bool ipi, bool pis, bool cofins) {
    db::Query& q = registro();
    auto num = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    auto grava = [&q](const char* c, double v) { q.fieldByName(c).setValue(v); };
    db::Query* nota = F_NotasEntradaDetalhe ? &F_NotasEntradaDetalhe->nota() : nullptr;
    // Gives 0 when there is no note or its query lacks the column, so the optional switches of the
    // note read as off.
    auto daNota = [nota](const char* c) {
        return nota && nota->findField(c) ? nota->fieldByName(c).asFloat() : 0.0;
    };
    const QDate emissaoNota = nota ? nota->fieldByName("DATA_EMISSAO").asDateTime().date() : QDate();
    // The item's own emission date wins when its query has one; otherwise the note's is used. The
    // two are kept apart because step 3 tests the registration on the item's date, while steps 5
    // and 7 use the note's.
    const QDate emissaoItem = q.findField("DATA_EMISSAO") ? q.fieldByName("DATA_EMISSAO").asDateTime().date() : emissaoNota;

    // The billed amount: weight for KG lines with a positive weight, quantity for the rest. The
    // company's branch plays no part here, unlike in `Valor_Total`.
    const double Q = q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG" && num("PESO") > 0 ? num("PESO")
                                                                                                  : num("QUANTIDADE");
    const double vu = num("VALOR_UNITARIO"), dp = num("DESCONTO_PROMOCIONAL"), dc = num("DESCONTO_CONCEDIDO");
    // The discounts are applied one after the other, not added. A unit price of 10, amount 10 and
    // discounts of 10% and 5% give 100 * 0.90 * 0.95 = 85.50, not 85.
    const double N = vu * Q * (1 - dp / 100) * (1 - dc / 100);
    const double seguro = num("VALOR_SEGURO");
    const bool publico = q.fieldByName("VENDA_ORGAO_PUBLICO").asInteger() == 1;
    // 1.
    grava("VALOR_TOTAL", vu * Q);
    // 2.
    double R = num("VALOR_TOTAL");
    // `R` is the general base: reduced total, less the promotional discount, plus insurance. A
    // total of 100 with a 20% reduction, a 10% discount and insurance of 5 goes 80, 72, 77. The
    // insurance is added last, so neither percentage touches it, and DESCONTO_CONCEDIDO isn't part
    // of it.
    if (!publico && num("ALIQUOTA_ICMS_NFE") > 0 && num("REDUCAO_BASE_ICMS") > 0)
        R = num("VALOR_TOTAL") * (1 - num("REDUCAO_BASE_ICMS") / 100);
    R = R - R * dp / 100;
    R = R + seguro;
    // 3.
    if (ipi && !suframa(emissaoItem) && int(num("CODIGO_TIPO_TRIBUTACAO_IPI")) != 1) {
        grava("VALOR_IPI_NFE", 0);
        grava("ALIQUOTA_IPI_NFE", 0);
    }
    double aliquota = 0, B = 0, P = 0, I = 0, RA = 0, V = 0;
    // Read only after step 3, which may just have zeroed the rate. Reading it earlier would charge
    // IPI on an item whose type doesn't bear it.
    const double aliqIpi = num("ALIQUOTA_IPI_NFE");
    // A zero rate or a sale to a public body goes to step 5, where the ICMS value ends up 0. Here
    // `B` is the ICMS base, `P` and `I` the IPI base and value, `V` the ICMS and `RA` the amount
    // taken off the base.
    if (num("ALIQUOTA_ICMS_NFE") != 0 && !publico) {
        // 4.
        aliquota = num("ALIQUOTA_ICMS_NFE");
        B = R;
        P = R;
        I = aliqIpi / 100 * P;
        RA = 0;
        V = aliquota / 100 * B;
        // For these two branches the bases start again from the discounted price, and the results
        // set just above are replaced. `RA` gets a value nowhere else, so BASE_REDUCAO is written
        // for these branches alone.
        if (ramoAtividade == "FRIG" || ramoAtividade == "SOAP") {
            const double liquido = vu * (1 - dp / 100) * (1 - dc / 100);
            double BV = 0;
            // When the discounted unit price is below VALOR_UNITARIO_PAUTA, ICMS is charged on
            // that reference price while IPI stays on the real one. Price 10, reference 12, amount
            // 5 and insurance 3 give an IPI base of 50 and an ICMS base of 63. An equal price
            // takes the other branch, where both start from 53.
            if (liquido < num("VALOR_UNITARIO_PAUTA")) {
                P = N;
                I = aliqIpi / 100 * P;
                BV = num("VALOR_UNITARIO_PAUTA") * Q + seguro;
                grava("MODALIDADE_ICMS", 1);
            } else {
                BV = N + seguro;
                P = BV;
                I = aliqIpi / 100 * P;
                grava("MODALIDADE_ICMS", 3);
            }
            const double A = q.fieldByName("AGREGAR_IPI_ICMS").asInteger() == 1 ? I : 0;
            // The reduction is taken from the base before IPI is added, so the IPI share is never
            // reduced. With `BV` 63, an IPI of 5 to aggregate and a 10% reduction, `RA` is 6.30
            // and `B` is 61.70.
            RA = num("REDUCAO_BASE_ICMS") * BV / 100;
            B = BV + A - RA;
            V = aliquota / 100 * B;
        }
    } else {
        // 5.
        B = R;
        // Both percentages are taken from `R`, not one from the remainder of the other: 200 at 1%
        // and 4% gives 200 - 2 - 8 = 190.
        if (daNota("BENEFICIO_PIS_COFINS") == 1)
            B = R - R * num("ALIQUOTA_PERCENTUAL_PIS") / 100 - R * num("ALIQUOTA_PERCENTUAL_COFINS") / 100;
        // Works on what the previous deduction left, so 190 with a 10% ICMS rate becomes 171. The
        // rate must be read here, before step 6 stores 0 in its field.
        if (suframa(emissaoNota)) B = B - B * num("ALIQUOTA_ICMS_NFE") / 100;
        P = B;
        I = aliqIpi / 100 * P;
        aliquota = 0;
        V = 0;
    }
    // 6.
    if (icms) {
        const int tipoIcms = int(num("CODIGO_TIPO_TRIBUTACAO_ICMS"));
        grava("ALIQUOTA_ICMS_NFE", aliquota);
        grava("BASE_CALCULO_ICMS", B);
        grava("VALOR_ICMS_NFE", tipoIcms == 1 ? V : 0);
        // Applies the deferral to the value stored one line above: an ICMS of 18 with 50% deferred
        // is saved as 9. `V` keeps the full 18, and that is what step 9 deducts from the PIS and
        // COFINS bases.
        grava("VALOR_ICMS_NFE", num("VALOR_ICMS_NFE") * (1 - num("ICMS_DIFERIDO") / 100));
        grava("BASE_ICMS_ISENTAS_OUTRAS", B);
        if (!publico && RA > 0) grava("BASE_REDUCAO", RA);
        // Only type 2 gets this discount, computed on the base written above; other types store 0,
        // which clears an amount left from an earlier situation.
        grava("VALOR_DESCONTO_ICMS_ISENTO", tipoIcms == 2 ? num("BASE_ICMS_ISENTAS_OUTRAS") * num("ALIQUOTA_DESCONTO_ICMS_ISENTO") / 100 : 0);
    }
    // 7.
    if (ipi && !suframa(emissaoNota)) {
        // The value is stored only for type 1, but the base for every type. With a valid
        // registration on the note's date neither is touched here.
        if (int(num("CODIGO_TIPO_TRIBUTACAO_IPI")) == 1) grava("VALOR_IPI_NFE", I);
        grava("BASE_CALCULO_IPI", P);
    }
    // 8.
    if (st && int(num("SUBSTITUICAO_TRIBUTARIA")) == 1) {
        // Uses the discounted price plus insurance without the ICMS base reduction, so it can
        // differ from `B`.
        const double G = N + seguro;
        // Freight and the IPI just stored join the base before the margin, and the two reductions
        // then multiply. With `G` 100, freight 10, IPI 10, a 50% margin and no reductions, `S` is
        // 180.
        const double S = (G + num("VALOR_FRETE") + num("VALOR_IPI_NFE")) * (1 + num("MARGEM_LUCRO") / 100) *
                         (1 - num("ALIQUOTA_REDUCAO_ICMS_ST") / 100) * (1 - num("ANULACAO_PROPORCIONAL") / 100);
        if (S > 0 && num("ALIQUOTA_ICMS_ST") > 0) {
            // The tax is ST on `S` less the item's own ICMS: 18% of 180 is 32.40, minus 12% of
            // 100, which leaves 20.40. The own rate is read from the row, so it is the one step 6
            // stored.
            grava("BASE_CALCULO_ICMS_ST", S);
            grava("VALOR_ICMS_ST", num("ALIQUOTA_ICMS_ST") / 100 * S -
                                       num("ALIQUOTA_ICMS_NFE") / 100 * (G - G * num("ALIQUOTA_REDUCAO_ICMS_ST") / 100));
        }
    }
    // 9. The note's PIS and COFINS rules for the operation: the company's own for a tax when it has any, else
    // those without company; none for a customer who is not a final consumer buying an item whose fiscal
    // classification is exempt from PIS/COFINS.
    if (!pis && !cofins) return;
    const db::ResultSet regras = conexao().select(
        "SELECT O.CODIGO_TIPO_IMPOSTO FROM KORVA_MAT.OBSERVACAO_IMPOSTO O\n"
        " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :SEQUENCIAL_NATUREZA_OPERACAO AND O.CODIGO_TIPO_IMPOSTO IN (3, 4)\n"
        "   AND (O.CODIGO_EMPRESA = :CODIGO_EMPRESA OR (O.CODIGO_EMPRESA IS NULL AND NOT EXISTS (\n"
        "        SELECT 1 FROM KORVA_MAT.OBSERVACAO_IMPOSTO X WHERE X.SEQUENCIAL_NATUREZA_OPERACAO = O.SEQUENCIAL_NATUREZA_OPERACAO\n"
        "           AND X.CODIGO_TIPO_IMPOSTO = O.CODIGO_TIPO_IMPOSTO AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA)))\n"
        "   AND (NVL((SELECT C.CONSUMIDOR_FINAL FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE), 0) = 1\n"
        "        OR NOT EXISTS (SELECT 1 FROM KORVA_FIS.CLASSIFICACAO_FISCAL F\n"
        "          JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO = F.CODIGO_SITUACAO_PIS_COFINS\n"
        "         WHERE F.ID_CLASSIFICACAO_FISCAL = :ID_CLASSIFICACAO_FISCAL AND S.CODIGO_TIPO_TRIBUTACAO = 2))",
        {{"SEQUENCIAL_NATUREZA_OPERACAO", q.fieldByName("CODIGO_NATUREZA_OPERACAO").value()},
         {"CODIGO_EMPRESA", EmpresaAtual()},
         {"CODIGO_CLIENTE", nota ? nota->fieldByName("CODIGO_CLIENTE").value() : QVariant()},
         {"ID_CLASSIFICACAO_FISCAL", q.findField("ID_CLASSIFICACAO_FISCAL") ? q.fieldByName("ID_CLASSIFICACAO_FISCAL").value()
                                                                             : QVariant()}});
    // At most the two tax types selected by the query come back, and a tax without a rule keeps
    // the values it had. The SQL admits only types 3 and 4, so the `else` branch stands for type
    // 4.
    for (const auto& r : regras.rows) {
        if (r[0].toInt() == 3) {
            if (!pis) continue;
            // The ICMS leaves the base only if the note asks for it: `B` 100 and `V` 18 give 82,
            // otherwise 100. The value below is computed from the field just written, so the two
            // lines must stay in this order.
            grava("BASE_CALCULO_PIS", daNota("DEDUZ_ICMS_PIS") == 1 ? B - V : B);
            grava("VALOR_PIS_NFE", num("BASE_CALCULO_PIS") * num("ALIQUOTA_PERCENTUAL_PIS") / 100);
        } else if (cofins) {
            grava("BASE_CALCULO_COFINS", daNota("DEDUZ_ICMS_COFINS") == 1 ? B - V : B);
            grava("VALOR_COFINS_NFE", num("BASE_CALCULO_COFINS") * num("ALIQUOTA_PERCENTUAL_COFINS") / 100);
        }
    }
}

// Completes the row from the typed product code. A blank code, a 0 or a row not being edited is
// left without a check, so the user can pass through the field.
void TF_NotasEntradaDetalheItemDevolucao::ProdutoExit() {
    db::Query& q = registro();
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty() || codigo == "0" || !emEdicao()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_ALMOXARIFADO FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C",
        {{"C", codigo}});
    if (rs.rows.isEmpty()) {
        // Cleared before the refusal so the unknown code doesn't stay in the row. The reads of
        // `rows[0]` further down rely on `recusaEntrada` not returning.
        q.fieldByName("CODIGO_PRODUTO").clear();
        recusaEntrada(QString::fromUtf8("Produto inexistente !"), ui::MessageKind::Error, DBEdit1);
    }
    q.fieldByName("SEQUENCIAL_PRODUTO").setValue(rs.rows[0][0]);
    q.fieldByName("DESCRICAO_PRODUTO").setValue(rs.rows[0][1]);
    q.fieldByName("CODIGO_ALMOXARIFADO").setValue(rs.rows[0][2]);
}

// Checks the CFOP against the nature table and the note's states, fills in the credit codes, then
// reruns the three situation exits. A blank CFOP skips the checks but not those exits. They also
// bring the tax configuration up to date, because `PisCofinsSituacaoExit` ends in it.
void TF_NotasEntradaDetalheItemDevolucao::CfopExit() {
    db::Query& q = registro();
    const double cfop = q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat();
    if (!q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull()) {
        if (!validarCFOPEntrada(cfop)) {
            q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").clear();
            // Focus moves only to an edit that is enabled and visible, since Qt can't give focus
            // to a disabled one.
            if (DBEditCFOP->isEnabled() && DBEditCFOP->isVisible()) DBEditCFOP->setFocus();
            ui::silentAbort();
        }
        const db::ResultSet rs = conexao().select(
            "SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C", {{"C", cfop}});
        if (rs.rows.isEmpty()) recusaEntrada("CFOP inexistente !", ui::MessageKind::Error, DBEditCFOP);
        const QString tipo = rs.rows[0][0].toString();
        db::Query& n = F_NotasEntradaDetalhe->nota();
        // Freight notes may use any nature type. For the others exactly one type fits: DE within
        // the state, EI when the partner is EX, FE between two states.
        if (n.fieldByName("EH_FRETE").asInteger() == 0) {
            const QString e = n.fieldByName("UF_EMPRESA").asString(), p = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
            if (e == p && tipo != "DE")
                recusaEntrada(QString::fromUtf8("Não pode utilizar este CFOP, pois não é de Dentro do Estado!"),
                              ui::MessageKind::Error, DBEditCFOP);
            if (p == "EX" && tipo != "EI")
                recusaEntrada(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"),
                              ui::MessageKind::Error, DBEditCFOP);
            if (e != p && p != "EX" && tipo != "FE")
                recusaEntrada(QString::fromUtf8("Não pode utilizar este CFOP, pois não é Fora do Estado!"),
                              ui::MessageKind::Error, DBEditCFOP);
        }
        q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(rs.rows[0][1]);
        const db::ResultSet cr = conexao().select(
            "SELECT (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM KORVA_FIS.BASE_CREDITO_CFOP B WHERE B.CODIGO_NATUREZA_OPERACAO = :C),\n"
            "       (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM KORVA_FIS.TIPO_CREDITO_CFOP T WHERE T.CODIGO_NATUREZA_OPERACAO = :C)\n"
            "  FROM DUAL",
            {{"C", cfop}});
        // Selecting from DUAL returns one row even when nothing matches, so indexing row 0 holds.
        // `MIN` gives null for a CFOP without credit codes and the lowest code when there are
        // several.
        const QVariant base = cr.rows[0][0], tipoCredito = cr.rows[0][1];
        if (!emEdicao()) q.edit();
        // One missing code is enough to refuse the CFOP, and all four fields are cleared so that
        // half a pair never remains. No edit is passed for focus, as the remedy lies in the
        // nature's own register.
        if (base.isNull() || tipoCredito.isNull()) {
            for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO"})
                q.fieldByName(c).clear();
            recusaEntrada(QString::fromUtf8("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de "
                                            "Natureza de Operação, para o CFOP ") +
                              QString::number(qlonglong(cfop)) + "! Por favor, verifique!",
                          ui::MessageKind::Error, nullptr);
        }
        // The defaults go in only when the CFOP changed or the field is empty. If the lowest
        // allowed base is 1 and the user picked 3, leaving an unchanged CFOP keeps the 3;
        // switching to another CFOP replaces it.
        const bool outroCfop = valoresDiferem(cfop_old, q.fieldByName("CODIGO_NATUREZA_OPERACAO").value());
        if (outroCfop || q.fieldByName("CODIGO_BASE_CREDITO").isNull()) {
            q.fieldByName("CODIGO_BASE_CREDITO").setValue(base);
            q.fieldByName("DESCRICAO_BASE_CREDITO")
                .setValue(BuscaValor("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {}, base));
        }
        if (outroCfop || q.fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
            q.fieldByName("CODIGO_TIPO_CREDITO").setValue(tipoCredito);
            q.fieldByName("DESCRICAO_TIPO_CREDITO")
                .setValue(BuscaValor("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {}, tipoCredito));
        }
    }
    IcmsSituacaoExit();
    IpiSituacaoExit();
    PisCofinsSituacaoExit();
}

// Validates the ICMS situation and refreshes its description. It also runs from `FormShow` and
// `CfopExit`, so it must not assume that the user has just left the field.
void TF_NotasEntradaDetalheItemDevolucao::IcmsSituacaoExit() {
    db::Query& q = registro();
    const QString cst = q.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString();
    const double transferencia = F_NotasEntradaDetalhe ? F_NotasEntradaDetalhe->vnotaTransferenciaICMS : 0;
    const double regime = F_NotasEntradaDetalhe ? F_NotasEntradaDetalhe->V_PossuiRegimeEspecial : 0;
    if (!validarSituacaoTributariaICMS(cst, false, DBEdtAliquotaICMS, transferencia, DBEdtValorICMS, nullptr, QString(), regime)) {
        // The page is switched before the focus test, because an edit on a hidden page isn't
        // visible and would be passed over.
        PageControl2->setActivePage(TabSheet3);
        if (DBEdtSTributariaICMS->isEnabled() && DBEdtSTributariaICMS->isVisible()) DBEdtSTributariaICMS->setFocus();
        ui::silentAbort();
    }
    if (!cst.trimmed().isEmpty())
        q.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA")
            .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {}, cst));
    // Filling in a situation that was blank doesn't recalculate; only replacing one code with
    // another does. The IPI exit has no such exception.
    if (valoresDiferem(sit_icms_old, cst) && !sit_icms_old.toString().trimmed().isEmpty()) recalculaImpostos(true);
}

void TF_NotasEntradaDetalheItemDevolucao::IpiSituacaoExit() {
    db::Query& q = registro();
    const QString cst = q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString();
    // A blank IPI situation ends the handler here. A caller that chains exits, such as `CfopExit`,
    // doesn't reach the PIS/COFINS check in that case.
    if (cst.trimmed().isEmpty()) {
        q.fieldByName("DESCRICAO_SITUACAO_IPI").clear();
        ui::silentAbort();
    }
    if (!validarSituacaoTributariaIPI(cst, false, DBEdtAliquotaIPI, DBEdtValorImpostoIPI, nullptr)) {
        PageControl2->setActivePage(TabSheet5);
        if (DBEditSTributariaIPI->isEnabled() && DBEditSTributariaIPI->isVisible()) DBEditSTributariaIPI->setFocus();
        ui::silentAbort();
    }
    q.fieldByName("DESCRICAO_SITUACAO_IPI")
        .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", {}, cst));
    const QVariant tipo = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_SITUACAO_IPI", {}, cst);
    // Stored even when the code hasn't changed, so a later calculation without configuration still
    // finds the type that belongs to the current code.
    q.fieldByName("CODIGO_TIPO_TRIBUTACAO_IPI").setValue(tipo.isNull() ? 0 : tipo.toInt());
    if (valoresDiferem(sit_ipi_old, cst)) recalculaImpostos(true);
}

// Validates the shared PIS/COFINS situation and always ends by configuring the row. There is no
// stored entry value to compare with, so merely passing through the field rederives both values
// from the line total.
void TF_NotasEntradaDetalheItemDevolucao::PisCofinsSituacaoExit() {
    db::Query& q = registro();
    const QString cst = q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    if (cst.trimmed().isEmpty()) {
        q.fieldByName("DESCRICAO_SITUACAO_PIS").clear();
        ui::silentAbort();
    }
    if (!validarSituacaoTributariaPisCofins(cst, false, DBEdit53, DBEdit56, DBEdit54, DBEdit57, nullptr, nullptr)) {
        PageControl2->setActivePage(TabSheet6);
        if (DBEdit51->isEnabled() && DBEdit51->isVisible()) DBEdit51->setFocus();
        ui::silentAbort();
    }
    // The extra condition restricts the description to OPERACAO 'E', the same set of rows the
    // lookup button offers.
    q.fieldByName("DESCRICAO_SITUACAO_PIS")
        .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO", "OPERACAO = 'E'", cst));
    configuraDaLinha();
}

// An empty credit base is accepted. A filled one must be allowed for the item's CFOP, and the
// description text is handed to the validator along with the two codes.
void TF_NotasEntradaDetalheItemDevolucao::BaseCreditoExit() {
    db::Query& q = registro();
    if (q.fieldByName("CODIGO_BASE_CREDITO").isNull()) return;
    if (!validarBaseCreditoCFOP(DBText14, q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(),
                                q.fieldByName("CODIGO_BASE_CREDITO").asFloat())) {
        if (DBEdit49->isEnabled() && DBEdit49->isVisible()) DBEdit49->setFocus();
        ui::silentAbort();
    }
}

// Same check for the credit type, except that an empty code also clears its description and a
// refusal aborts without moving the focus.
void TF_NotasEntradaDetalheItemDevolucao::TipoCreditoExit() {
    db::Query& q = registro();
    if (q.fieldByName("CODIGO_TIPO_CREDITO").isNull()) {
        q.fieldByName("DESCRICAO_TIPO_CREDITO").clear();
        return;
    }
    if (!validarTipoCreditoCFOP(DBText15, q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat(),
                                q.fieldByName("CODIGO_TIPO_CREDITO").asFloat()))
        ui::silentAbort();
}
