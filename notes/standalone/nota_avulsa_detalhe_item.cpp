/*
 * Runs the editor of one item of a stand-alone outgoing note, a product or a service. The
 * constructor builds controls bound to the note's item query, and FormShow loads what the company,
 * client, category and stored item dictate before anything is typed. From then on control flows
 * from field exits: an exit writes columns of the item row, recomputes the amounts that hang on
 * them and refreshes IBS/CBS last, because that calculation takes the other results as its inputs.
 * The situation codes decide which edits are open and which amounts are cleared, so they are
 * applied again whenever a code, a product or the row shown changes. Checks refuse by showing a
 * message and throwing ui::Abort, which also stops the method that called them.
 */
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"

#include <QHBoxLayout>
#include <tuple>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "notes/standalone/nota_avulsa.h"
#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item_exportacao.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/dbroutines/pkg_reforma_tributaria_consumo.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"

// Holds the editor constructed last, because the constructor overwrites it without looking at the
// earlier value.
TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item = nullptr;

namespace {

// Asks for the default database's connection on each call, so no reference to it is kept between
// two queries.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The item inputs whose change makes IBS/CBS be asked again, in the order they are compared.
const char* const kCamposIBSCBS[] = {
    "ID_CLASSIFICACAO_FISCAL", "VALOR_TOTAL", "DESPESAS_ACESSORIAS", "ISS", "DESCONTO_VALOR", "VALOR_PIS_NFE",
    "VALOR_ICMS_NFE", "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO", "VICMSMONORETEN", "VALOR_COFINS_NFE",
    "LIBERADO_BASE_CALCULO_IBS_CBS", "BASE_CALCULO_IBS_CBS", "LIBERADO_DIFERIMENTO_IBS_UF", "VALOR_DIFERIMENTO_IBS_UF",
    "LIBERADO_VALOR_IBS_UF", "VALOR_IBS_UF", "LIBERADO_DIFERIMENTO_IBS_MUN", "VALOR_DIFERIMENTO_IBS_MUN",
    "LIBERADO_VALOR_IBS_MUN", "VALOR_IBS_MUN", "LIBERADO_DIFERIMENTO_CBS", "VALOR_DIFERIMENTO_CBS",
    "LIBERADO_VALOR_CBS", "VALOR_CBS"};

// The calculation's columns after the situation and classification, in the function's order.
const char* const kColunasRetorno[] = {
    "BASE_CALCULO_IBS_CBS", "ALIQUOTA_IBS_UF", "PERC_DIFERIMENTO_IBS_UF", "VALOR_DIFERIMENTO_IBS_UF",
    "VALOR_IBS_UF_DEVOLVIDO", "ALIQUOTA_REDUCAO_IBS_UF", "ALIQUOTA_EFETIVA_IBS_UF", "VALOR_IBS_UF", "ALIQUOTA_IBS_MUN",
    "PERC_DIFERIMENTO_IBS_MUN", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "ALIQUOTA_REDUCAO_IBS_MUN",
    "ALIQUOTA_EFETIVA_IBS_MUN", "VALOR_IBS_MUN", "VALOR_IBS", "ALIQUOTA_CBS", "PERC_DIFERIMENTO_CBS",
    "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO", "ALIQUOTA_REDUCAO_CBS", "ALIQUOTA_EFETIVA_CBS", "VALOR_CBS",
    "ALIQUOTA_IBS_UF_GOV", "VALOR_IBS_UF_GOV", "ALIQUOTA_IBS_MUN_GOV", "VALOR_IBS_MUN_GOV", "ALIQUOTA_CBS_GOV",
    "VALOR_CBS_GOV"};

}  // namespace

// Sends the amounts to the database function and reads the first row of its answer by column name,
// then looks up the texts and flags of the situation and the classification that came back. It
// writes nothing to the item: AtualizaIBSCBS decides which figures are taken over. A failure of
// the function leaves as std::runtime_error, while the two lookups let their own exceptions
// through.
TRetorno CalculaImpostosReformaTributaria(const TParametrosImposto& p) {
    TRetorno r;
    // The values go by position, so their order has to stay that of the database function; a swap
    // of two amounts would raise no error and only give wrong taxes. The date travels as a Julian
    // number, and an empty document model is sent as "55".
    const QVector<QVariant> args = {
        p.UF_DESTINO, p.ID_CIDADE, p.ID_CNAE, p.ID_CLASSIFICACAO_FISCAL, db::toJulian(p.DATA_EMISSAO), 0, p.ID_ENTIDADE,
        p.CALCULA_BASE_IBS_CBS, p.BASE_CALCULO_IBS_CBS, p.VALOR_TOTAL_PRODUTO, p.VALOR_SERVICO, p.VALOR_FRETE,
        p.VALOR_SEGURO, p.VALOR_OUTRAS_DESPESAS, p.VALOR_IS, p.VALOR_IMPOSTO_IMP, p.VALOR_DESCONTO, p.VALOR_PIS,
        p.VALOR_COFINS, p.VALOR_ICMS, p.VALOR_ICMS_UF_DEST, p.VALOR_FCP, p.VALOR_FCP_UF_DEST, p.VALOR_ICMS_MONO,
        p.VALOR_ISSQN, p.CALCULA_VALOR_IBS_UF, p.VALOR_IBS_UF, p.CALCULA_VALOR_IBS_MUN, p.VALOR_IBS_MUN, 1,
        p.ModeloDocumento.isEmpty() ? QString("55") : p.ModeloDocumento};
    db::ResultSet rs;
    try {
        rs = dbroutines::calculaImpostosReformaTrib(conexao(), args);
    } catch (const std::exception& e) {
        // The database's text is read as UTF-8 and handed on as UTF-8, so its accents survive
        // behind the prefix that tells the user which calculation failed.
        throw std::runtime_error(QString("Erro ao calcular IBS/CBS: %1").arg(QString::fromUtf8(e.what())).toStdString());
    }
    // An answer without rows gives back the result as constructed and skips both lookups.
    // AtualizaIBSCBS then stores an empty situation code as null.
    if (rs.rows.isEmpty()) return r;
    // Finds a column by name without regard to case, so the function may reorder its columns. A
    // name that is not there gives an invalid QVariant, which reads as an empty text or as 0 and
    // raises no error.
    auto coluna = [&](const QString& nome) -> QVariant {
        for (int i = 0; i < rs.columns.size(); ++i)
            if (rs.columns[i].name.compare(nome, Qt::CaseInsensitive) == 0) return rs.rows[0].value(i);
        return {};
    };
    r.CST_IBS_CBS = coluna("CST_IBS_CBS").toString();
    r.ID_CCLASSTRIB_IBS_CBS = coluna("ID_CCLASSTRIB_IBS_CBS").toDouble();
    // The keys are the same names as the item's columns. That is what lets AtualizaIBSCBS walk the
    // same list and copy figure by figure.
    for (const char* c : kColunasRetorno) r.valores[c] = coluna(c).toDouble();
    // An unknown or empty situation code finds no row. QVector's value() then gives empty values,
    // so the description stays empty and both flags become 0.
    const db::ResultSet st = conexao().select(
        "SELECT DESCRICAO, NVL(APLICACAO, 0), NVL(TRIBUTACAO_MONOFASICA, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS\n"
        " WHERE CODIGO_SIT_TRIBUTARIA_IBSCBS = :C",
        {{"C", r.CST_IBS_CBS}});
    r.DESCICAO_CST_IBS_CBS = st.rows.value(0).value(0).toString();
    r.valores["APLICACAO"] = st.rows.value(0).value(1).toDouble();
    r.valores["TRIBUTACAO_MONOFASICA"] = st.rows.value(0).value(2).toDouble();
    // The function gives only the classification's internal number; the code and name shown on the
    // item are looked up here, and stay empty when the number matches nothing.
    const db::ResultSet cl = conexao().select(
        "SELECT CCLASS_TRIB, NOME_CCLASS_TRIB FROM KORVA_FIS.CCLASSTRIB WHERE ID_CCLASSTRIB = :I", {{"I", r.ID_CCLASSTRIB_IBS_CBS}});
    r.CCLASS_TRIB = cl.rows.value(0).value(0).toString();
    r.NOME_CCLASS_TRIB = cl.rows.value(0).value(1).toString();
    return r;
}

// Creates the controls, binds them to the note's item data source and attaches their events. Steps
// that look at finished controls come after them: the search for the product's label, the copies
// of exit handlers and the tab order. The item's values are not examined here, since that belongs
// to FormShow.
TF_Nota_Avulsa_Detalhe_Item::TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe* nota)
    : TF_DetailGrid2(nota, "F_Nota_Avulsa_Detalhe_Item"), nota_(nota) {
    F_Nota_Avulsa_Detalhe_Item = this;
    setCaption("Detalhes Serviços");
    // Both queries belong to the note's own windows and are only borrowed. Whatever this editor
    // writes goes straight into the row that those windows hold, so neither query may be deleted
    // here.
    ItemRow = nota->Q_Item_Servico;
    Cabecalho = nota->browser()->Q_Nota_Saida;
    db::DataSource* ds = nota->DS_Item_Servico;
    // Captures the data source by reference, which holds because the helper is used only while the
    // constructor runs. The event handlers below outlive the constructor and therefore capture
    // only the form.
    auto campo = [&](QBoxLayout* linha, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        return e;
    };
    auto* l1 = ui::addRow(Corpo);
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1");
    MovrenDBRadioGroup1->setItems({"Produto", "Serviço"});
    // These are the letters stored in TIPO. The rest of the code tests for "S" and takes anything
    // else, an empty value included, as a product.
    MovrenDBRadioGroup1->setValues({"P", "S"});
    MovrenDBRadioGroup1->bind(ds, "TIPO");
    MovrenDBRadioGroup1->onClick = [this](QObject*) { MovrenDBRadioGroup1Click(); };
    MovrenDBRadioGroup1->onExit = [this](QObject*) { MovrenDBRadioGroup1Exit(); };
    l1->addWidget(MovrenDBRadioGroup1);
    DBEdit9 = campo(l1, "DBEdit9", "Produto", "CODIGO_PRODUTO");
    // The label made by campo is not returned, so it is found through its buddy. ligaProdutoAoTipo
    // later changes its text between "Produto" and "Serviço".
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == DBEdit9) LabelProduto = l;
    DBEdit9->onEnter = [this](QObject*) { DBEdit9Enter(); };
    DBEdit9->onExit = [this](QObject*) { DBEdit9Exit(); };
    b_produto = new ui::SpeedButton(this, "b_produto", "...");
    b_produto->onClick = [this](QObject*) { b_produtoClick(); };
    l1->addWidget(b_produto);
    // F3 stands for the search button. The key is set to 0 before the search opens, so that it is
    // not handled a second time.
    DBEdit9->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        b_produto->click();
    };
    DBMemoDescricao = new ui::DBMemo(this, "DBMemoDescricao");
    DBMemoDescricao->bind(ds, "DESCRICAO");
    // The NF-e takes the first 120 characters as the product's name; the whole text goes to the prints.
    DBMemoDescricao->setMaxLength(1400);
    DBMemoDescricao->setToolTip("Para mudar de linha pressione as teclas <Ctrl> + <Enter>");
    // Enter does not break the description: a new line takes Ctrl+Enter, as the hint says.
    DBMemoDescricao->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers mods) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        if (mods & Qt::ControlModifier) DBMemoDescricao->insertPlainText("\n");
        key = 0;
    };
    Corpo->addWidget(DBMemoDescricao);
    auto* l2 = ui::addRow(Corpo);
    DBEditAlmoxarifado = campo(l2, "DBEditAlmoxarifado", "Almoxarifado", "CODIGO_ALMOXARIFADO");
    criaAlmoxarifadoEContabil(l2);
    DBEditQuantidade = campo(l2, "DBEditQuantidade", "Quantidade", "QUANTIDADE");
    DBEditPeso = campo(l2, "DBEditPeso", "Peso", "PESO");
    // A quantity and a weight of thousands read whole, the weight with its four decimals.
    ui::roomFor(DBEditQuantidade, "999.999,99");
    ui::roomFor(DBEditPeso, "999.999,9999");
    DBEditUnitario = campo(l2, "DBEditUnitario", "Valor Unitário", "VALOR_UNITARIO");
    ui::roomFor(DBEditUnitario, "99.999.999,99999999");  // the price's eight decimals read whole
    DBEditDescontoPerc = campo(l2, "DBEditDescontoPerc", "Desconto %", "DESCONTO_PERCENTUAL");
    DBEditDescontoValor = campo(l2, "DBEditDescontoValor", "Desconto", "DESCONTO_VALOR");
    ui::roomFor(DBEditDescontoPerc, "99,99");
    ui::roomFor(DBEditDescontoValor, "99.999.999,9999");
    DBEditTotal = campo(l2, "DBEditTotal", "Valor Total", "VALOR_TOTAL");
    ui::roomFor(DBEditTotal, "99.999.999,99");
    // Shown only: the unit with its name, the price list's unit value and the item's share of the note's
    // expenses.
    auto* l2b = ui::addRow(Corpo);
    DBEditUnidade = campo(l2b, "DBEditUnidade", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    DBEditUnidade->setEnabled(false);
    for (const auto& [nome, rotulo, coluna] :
         {std::tuple{"DBEditDescricaoUnidade", "Descrição Unidade", "UNIDADE_MEDIDA"},
          std::tuple{"DBEditValorPauta", "Valor Unit. Pauta", "VALOR_UNITARIO_PAUTA"},
          std::tuple{"DBEditDespesas", "Despesas Acessórias", "DESPESAS_ACESSORIAS"}})
        campo(l2b, nome, rotulo, coluna)->setEnabled(false);
    l2b->addStretch();
    // The value on entry is kept apart from the new_ value that the exit methods take for the same
    // field, so both sides of an edit are known.
    DBEditQuantidade->onEnter = [this](QObject*) { old_quantidade = f("QUANTIDADE"); };
    DBEditPeso->onEnter = [this](QObject*) { old_peso = f("PESO"); };
    DBEditUnitario->onEnter = [this](QObject*) { old_unitario = f("VALOR_UNITARIO"); };
    DBEditQuantidade->onExit = [this](QObject*) { QuantidadeExit(); };
    DBEditPeso->onExit = [this](QObject*) { PesoExit(); };
    DBEditUnitario->onExit = [this](QObject*) { UnitarioExit(); };
    DBEditTotal->onExit = [this](QObject*) { TotalExit(); };
    DBEditDescontoPerc->onExit = [this](QObject*) { DescontoPercExit(); };
    DBEditDescontoValor->onExit = [this](QObject*) { DescontoValorExit(); };
    auto* l3 = ui::addRow(Corpo);
    DBEdit15 = campo(l3, "DBEdit15", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    DBEdit15->onEnter = [this](QObject*) { DBEdit15Enter(); };
    b_NaturezaOperacao = new ui::SpeedButton(this, "b_NaturezaOperacao", "...");
    b_NaturezaOperacao->onClick = [this](QObject*) { b_NaturezaOperacaoClick(); };
    l3->addWidget(b_NaturezaOperacao);
    DBEdit15->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // The CFOP search may be closed together with its button, so the key respects the button's
        // state and is left unhandled when it is disabled.
        if (key != Qt::Key_F3 || !b_NaturezaOperacao->isEnabled()) return;
        key = 0;
        b_NaturezaOperacao->click();
    };
    DBEdit15->onExit = [this](QObject*) { DBEdit15Exit(); };
    auto* nat = new ui::DBEdit(this, "DBEditDescricaoNatureza");
    nat->bind(ds, "DESCRICAO_NATUREZA_OPERACAO");
    nat->setEnabled(false);
    l3->addWidget(nat, 1);
    campo(l3, "DBEditNcm", "NCM", "CODIGO_NCM")->setEnabled(false);

    PageControlImpostos = new ui::PageControl(this, "PageControlImpostos");
    Corpo->addWidget(PageControlImpostos, 1);
    tsICMS = PageControlImpostos->addPage("tsICMS", "ICMS");
    auto* icms = new QVBoxLayout(tsICMS);
    auto* i1 = ui::addRow(icms);
    DBEdit25 = campo(i1, "DBEdit25", "Situação Tributária", "CODIGO_SITUACAO_TRIBUTARIA");
    DBEdit25->onEnter = [this](QObject*) { DBEdit25Enter(); };
    DBEdit25->onExit = [this](QObject*) { DBEdit25Exit(); };
    campo(i1, "DBEditDescricaoSituacao", "Descrição", "DESCRICAO_SITUACAO_TRIBUTARIA")->setEnabled(false);
    DBEditIcms = campo(i1, "DBEditIcms", "Alíquota", "ICMS");
    DBEditReducao = campo(i1, "DBEditReducao", "Redução", "REDUCAO_BASE_ICMS");
    DBEditDiferido = campo(i1, "DBEditDiferido", "ICMS Diferido", "ICMS_DIFERIDO");
    // Leaving the ICMS rate or the deferral recomputes the item, except on a complementary note, whose values
    // stand as typed; the rate also refreshes IBS/CBS.
    DBEditDiferido->onExit = [this](QObject*) {
        if (v_nota_complementar != 1) recalcula();
    };
    DBEditIcms->onExit = [this](QObject*) {
        if (v_nota_complementar == 1 || !editando(ItemRow)) return;
        recalcula();
        AtualizaIBSCBS();
    };
    // A negative or empty reduction is remembered as 0, the starting point for the comparison made
    // on exit.
    DBEditReducao->onEnter = [this](QObject*) { old_reducao_base_icms = qMax(0.0, f("REDUCAO_BASE_ICMS")); };
    DBEditReducao->onExit = [this](QObject*) {
        if (!editando(ItemRow)) return;
        if (v_nota_complementar != 1) recalcula();
        // The desoneration is recomputed only for a real change. Going from 10 to 20 recomputes it
        // and remembers 20, so leaving the field again at 20 does nothing more and an amount typed
        // in the meantime survives.
        if (f("REDUCAO_BASE_ICMS") != old_reducao_base_icms) {
            CalculaDesoneracaoResolucao33();
            old_reducao_base_icms = qMax(0.0, f("REDUCAO_BASE_ICMS"));
        }
    };
    auto* i2 = ui::addRow(icms);
    RadioModalidadeIcms = radioPauta(this, ds, "RadioModalidadeIcms", "MODALIDADE_ICMS");
    // Shown only: the product exit sets the column to 1 when the product has a price in the list
    // price table and to 3 when it has none.
    RadioModalidadeIcms->setEnabled(false);
    i2->addWidget(RadioModalidadeIcms);
    chkLiberadaBaseICMS = new ui::DBCheckBox(this, "chkLiberadaBaseICMS");
    chkLiberadaBaseICMS->bind(ds, "BASE_ICMS_MANUAL");
    chkLiberadaBaseICMS->valueChecked = "1";
    chkLiberadaBaseICMS->valueUnchecked = "0";
    chkLiberadaBaseICMS->setToolTip("Alterar o valor da base de cálculo");
    i2->addWidget(chkLiberadaBaseICMS);
    DBEditBaseIcms = campo(i2, "DBEditBaseIcms", "Base Cálculo", "BASE_CALCULO_ICMS");
    DBEditBaseIcms->setEnabled(false);
    // Copies the handler already assigned to the deferral edit, so this line has to stay below
    // that assignment; placed above it, the base would get an empty handler.
    DBEditBaseIcms->onExit = DBEditDiferido->onExit;
    DBEditValorIcms = campo(i2, "DBEditValorIcms", "Valor Imposto", "VALOR_ICMS_NFE");
    DBEditValorIcms->setEnabled(false);
    DBEditAliquotaDesoneracao = campo(i2, "DBEditAliquotaDesoneracao", "Alíquota Desoneração", "ALIQUOTA_DESONERACAO");
    DBEditValorDesoneracao = campo(i2, "DBEditValorDesoneracao", "Valor Desoneração", "VALOR_DESONERACAO");
    DBEditAliquotaDesoneracao->onEnter = [this](QObject*) { old_aliquota_desoneracao = qMax(0.0, f("ALIQUOTA_DESONERACAO")); };
    // The desoneration comes first and IBS/CBS second, as everywhere in this editor. The
    // remembered rate is renewed even when the row is not being edited.
    DBEditAliquotaDesoneracao->onExit = [this](QObject*) {
        if (editando(ItemRow)) {
            CalculaValorDesoneracao();
            AtualizaIBSCBS();
        }
        old_aliquota_desoneracao = qMax(0.0, f("ALIQUOTA_DESONERACAO"));
    };
    GroupMonofasico = new ui::GroupBox(this, "GroupMonofasico", "Tributação Monofásica");
    auto* gm = new QHBoxLayout(GroupMonofasico);
    campo(gm, "DBEditQbcMonoReten", "Qtde Base", "QBCMONORETEN");
    DBEditAdRemReten = campo(gm, "DBEditAdRemReten", "Ad rem", "ADREMICMSRETEN");
    campo(gm, "DBEditValorMonoReten", "Valor", "VICMSMONORETEN");
    campo(gm, "DBEditQbcMonoRet", "Qtde Base Ret.", "QBCMONORET");
    DBEditAdRemRet = campo(gm, "DBEditAdRemRet", "Ad rem Ret.", "ADREMICMSRET");
    campo(gm, "DBEditValorMonoRet", "Valor Ret.", "VICMSMONORET");
    icms->addWidget(GroupMonofasico);
    // Starts hidden. Its hidden state doubles as a flag: painelMonofasicoVisivel reads it, and the
    // monophasic calculation is skipped while the group is hidden.
    GroupMonofasico->hide();
    DBEditAdRemReten->onEnter = [this](QObject*) { old_adRemICMSReten = qMax(0.0, f("ADREMICMSRETEN")); };
    DBEditAdRemReten->onExit = [this](QObject*) {
        New_adRemICMSReten = f("ADREMICMSRETEN");
        // An untouched rate ends here, so merely passing through the field neither recomputes the
        // monophasic ICMS nor asks the database for IBS/CBS.
        if (New_adRemICMSReten == old_adRemICMSReten) return;
        CalculaICMSMonofasico();
        AtualizaIBSCBS();
    };
    DBEditAdRemRet->onEnter = [this](QObject*) { old_adRemICMSRet = qMax(0.0, f("ADREMICMSRET")); };
    DBEditAdRemRet->onExit = [this](QObject*) {
        New_adRemICMSRet = f("ADREMICMSRET");
        // No IBS/CBS refresh follows, unlike for the other ad rem rate: VICMSMONORETEN is among
        // the inputs compared for that calculation and VICMSMONORET is not.
        if (New_adRemICMSRet != old_adRemICMSRet) CalculaICMSMonofasico();
    };

    tsIPI = PageControlImpostos->addPage("tsIPI", "IPI");
    auto* ipi = new QHBoxLayout(tsIPI);
    DBEditSituacaoIpi = campo(ipi, "DBEditSituacaoIpi", "Situação Tributária", "SITUACAO_TRIBUTARIA_IPI");
    campo(ipi, "DBEditDescricaoSituacaoIpi", "Descrição", "DESCRICAO_SITUACAO_IPI")->setEnabled(false);
    DBEditIpi = campo(ipi, "DBEditIpi", "Alíquota", "IPI");
    DBEditIpiValor = campo(ipi, "DBEditIpiValor", "Valor", "IPI_VALOR");
    DBEditIpi->onExit = [this](QObject*) { AliquotaExit(); };
    // A typed IPI amount recomputes the item but does not ask for IBS/CBS, whose compared inputs
    // hold no IPI column. The rate above goes through AliquotaExit, which does both.
    DBEditIpiValor->onExit = [this](QObject*) { recalcula(); };
    tsPISCOFINS = PageControlImpostos->addPage("tsPISCOFINS", "PIS/COFINS");
    auto* pis = new QHBoxLayout(tsPISCOFINS);
    DBEditSituacaoPis = campo(pis, "DBEditSituacaoPis", "Situação Tributária", "SITUACAO_TRIBUTARIA_PIS");
    campo(pis, "DBEditDescricaoSituacaoPis", "Descrição", "DESCRICAO_SITUACAO_PIS")->setEnabled(false);
    DBEditAliquotaPis = campo(pis, "DBEditAliquotaPis", "% PIS", "ALIQUOTA_PERCENTUAL_PIS");
    DBEditAliquotaCofins = campo(pis, "DBEditAliquotaCofins", "% COFINS", "ALIQUOTA_PERCENTUAL_COFINS");
    for (const auto& [nome, rotulo, coluna] : {std::tuple{"DBEditValorPis", "Valor PIS", "VALOR_PIS_NFE"},
                                               std::tuple{"DBEditValorCofins", "Valor COFINS", "VALOR_COFINS_NFE"}})
        campo(pis, nome, rotulo, coluna)->setEnabled(false);
    PageControlImpostos->onChange = [this](QObject*) { PageControlImpostosChange(); };
    // One handler serves both rates; the assignment runs from right to left, so COFINS receives it
    // first and PIS gets a copy.
    DBEditAliquotaPis->onExit = DBEditAliquotaCofins->onExit = [this](QObject*) { AliquotaExit(); };
    tsOutros = PageControlImpostos->addPage("tsOutros", "Outros Impostos");
    auto* outros = new QHBoxLayout(tsOutros);
    DBEditInss = campo(outros, "DBEditInss", "INSS", "INSS");
    DBEditIrrf = campo(outros, "DBEditIrrf", "IRRF", "IRRF");
    DBEditIss = campo(outros, "DBEditIss", "ISS", "ISS");
    DBEditIss->onExit = [this](QObject*) { CalculaISS(); };
    tsDIFAL = PageControlImpostos->addPage("tsDIFAL", "DIFAL");
    auto* difal = new QVBoxLayout(tsDIFAL);
    auto* d1 = ui::addRow(difal);
    campo(d1, "DBEditBaseDestino", "Base Calc. UF Término", "BASE_CALCULO_ICMS_UF_DESTINO");
    campo(d1, "DBEditAliquotaDestino", "Alíquota UF Término", "ALIQ_ICMS_INTERNA_UF_DESTINO");
    campo(d1, "DBEditReducaoDestino", "Alíquota Redução UF Término", "ALIQ_INT_REDUCAO_DEST_DIFAL");
    campo(d1, "DBEditPartilha", "Percentual Partilha", "PERCENTUAL_ICMS_INTER_PART");
    auto* d2 = ui::addRow(difal);
    campo(d2, "DBEditValorDestino", "Valor ICMS Término", "VALOR_ICMS_INTER_UF_DESTINO");
    campo(d2, "DBEditValorRemetente", "Valor ICMS Início", "VALOR_ICMS_INTER_UF_REM");
    campo(d2, "DBEditPobreza", "Percentual Combate Pobreza", "PERCENTUAL_COMBATE_POBREZA");
    campo(d2, "DBEditValorPobreza", "Valor Combate Pobreza", "VALOR_COMBATE_POBREZA");
    btnCalcularDifal = new ui::SpeedButton(this, "btnCalcularDifal", "Calcular");
    btnCalcularDifal->onClick = [this](QObject*) { btnCalcularDifalClick(); };
    d2->addWidget(btnCalcularDifal);
    tsIBSCBS = PageControlImpostos->addPage("tsIBSCBS", "IBS/CBS");
    criaAbaIBSCBS();
    ligaSituacoes();
    criaAbasImpostos();
    tsExportacao = PageControlImpostos->addPage("tsExportacao", "Exportação");
    auto* exportacao = new QVBoxLayout(tsExportacao);
    auto* ex1 = ui::addRow(exportacao);
    campo(ex1, "DBEditDrawnback", "Drawnback", "NUMERO_DRAWNBACK");
    criaAbaExportacao(exportacao);
    tsBens = PageControlImpostos->addPage("tsBens", "Patrimônio");
    auto* patrimonio = new QVBoxLayout(tsBens);
    pgcPatrimonio = new ui::PageControl(this, "pgcPatrimonio");
    patrimonio->addWidget(pgcPatrimonio, 1);
    criaBaixaELocalizacao();
    tsBensLista = pgcPatrimonio->addPage("tsBensLista", "Bens");
    auto* bens = new QVBoxLayout(tsBensLista);
    auto* bb = ui::addRow(bens);
    b_IncluiBem = new ui::SpeedButton(this, "b_IncluiBem", "Inclui");
    b_IncluiBem->setToolTip("Inclui Adiantamento");
    b_IncluiBem->onClick = [this](QObject*) { b_IncluiBemClick(); };
    b_ExcluiBem = new ui::SpeedButton(this, "b_ExcluiBem", "Exclui");
    b_ExcluiBem->setToolTip("Exclui Adiantamento");
    b_ExcluiBem->onClick = [this](QObject*) { b_ExcluiBemClick(); };
    bb->addWidget(b_IncluiBem);
    bb->addWidget(b_ExcluiBem);
    bb->addStretch();
    // Created without an owner, as is its data source below, so both have to be freed by hand when
    // the form goes.
    Q_Bens = new db::Query();
    Q_Bens->setSql(
        "SELECT L.ID_ITEM_NOTA_SERVICO_BEM, L.ID_BEM, B.CODIGO_BEM, B.DESCRICAO FROM KORVA_MAT.ITEM_NOTA_SERVICO_BEM L\n"
        "  JOIN KORVA_FIS.BEM B ON B.ID_BEM = L.ID_BEM WHERE L.SEQUENCIAL_ITEM_NOTA_SERVICO = :SEQUENCIAL_ITEM_NOTA_SERVICO\n"
        " ORDER BY L.ID_ITEM_NOTA_SERVICO_BEM");
    auto* dsBens = new db::DataSource(Q_Bens);
    GridBens = new ui::DBGrid(this, "GridBens");
    GridBens->setDataSource(dsBens);
    GridBens->addColumn("DESCRICAO", "Descrição", 200);
    GridBens->addColumn("CODIGO_BEM", "Código", 60);
    // Links are added and removed by the two buttons, which write to the database and reopen the
    // query; typing in the grid would go round the check of the quantity.
    GridBens->setReadOnly(true);
    bens->addWidget(GridBens, 1);
    // The pointers are copied into the handler because the signal is sent from QObject's
    // destructor, when the members of this class no longer exist. The data source goes first,
    // since it refers to the query.
    connect(this, &QObject::destroyed, [dsBens, q = Q_Bens] {
        delete dsBens;
        delete q;
    });
    FirstTabField = DBEdit9;
    // Tab walks the fields as they stand on screen: the kind of item first, row by row.
    ui::tabInVisualOrder(this);
    // An export item whose references do not add up to it may not be left either.
    auto fechamento = onCloseQuery;
    // The handler set before is kept in a copy and called after the check.
    // ValidaQuantidadeExportada refuses by throwing, so on a mismatch the earlier handler is not
    // reached. That handler may be empty, hence the test before the call.
    onCloseQuery = [this, fechamento](ui::Form& f, bool& podeFechar) {
        ValidaQuantidadeExportada();
        if (fechamento) fechamento(f, podeFechar);
    };
    finishCreate();
}

// Asks isHidden and not isVisible: a widget on a page that is not in front is not visible, so the
// other test would make the monophasic calculation depend on which tab the user happens to have
// open.
bool TF_Nota_Avulsa_Detalhe_Item::painelMonofasicoVisivel() const { return !GroupMonofasico->isHidden(); }
// Anything but "S" counts as a product, so a new row whose kind is still empty is treated as one.
bool TF_Nota_Avulsa_Detalhe_Item::produtoSelecionado() const { return ItemRow->fieldByName("TIPO").asString() != "S"; }
// Shown and enabled are separate conditions here: ExibeCamposDesoneracao shows the edit by
// company, while the monophasic rules open or close it by situation.
bool TF_Nota_Avulsa_Detalhe_Item::desoneracaoPrincipalEditavel() const {
    return !DBEditValorDesoneracao->isHidden() && DBEditValorDesoneracao->isEnabled();
}
// The second tab's edits may not exist, hence the null test. Visibility is read from the rate and
// the enabled state from the value, which agrees because ExibeCamposDesoneracao shows and hides
// the two together.
bool TF_Nota_Avulsa_Detalhe_Item::desoneracaoComplementoEditavel() const {
    return DBEditAliquotaDesoneracaoComp && !DBEditAliquotaDesoneracaoComp->isHidden() &&
           DBEditValorDesoneracaoComp->isEnabled();
}

// MAX makes the query give one row in any case, so a company without parameters yields 0, and with
// several rows a single 1 is enough to give 1.
int TF_Nota_Avulsa_Detalhe_Item::ImprimeFreteNota(double codigoEmpresa) {
    return conexao()
        .scalar("SELECT NVL(MAX(NVL(IMPRIME_FRETE_NOTA, 0)), 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                {{"E", codigoEmpresa}})
        .toInt();
}

// Prepares the editor for the item on show. The order matters: the flags are cleared first, then
// the company's, destination's and category's settings are read, then the situations are applied
// with those settings, and the remembered old values are taken last, so that they match what the
// user finds on the screen.
void TF_Nota_Avulsa_Detalhe_Item::FormShow() {
    // Read again on each showing. parametros_pis_cofins_metodo_b works only under "METODO_B", and
    // verifica_situacao opens the PIS/COFINS rates by situation only under "METODO_A".
    metodo_pis_cofins = ValorConfiguracao("metodo_pis_cofins").toString();
    // A layout that hides the ICMS page puts its own page on show below (AjustaAbasCategoria): showing the hidden
    // page here would leave it on show behind the tab the layout makes current.
    if (tsICMS->tabVisible()) PageControlImpostos->setActivePage(tsICMS);
    tsIBSCBS->setTabVisible(false);
    // The editor's working fields are cleared so that nothing of a previous showing is taken for
    // this item. Several loaders below write only when they find a row and rely on these zeros for
    // the other case.
    v_base_cheia = vicmsDiferidoGrupoICMS = V_aliquota_ICMS = 0;
    CarregaDeducoesBasePisCofins();
    V_PossuiResolucaoSefaz_33 = V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_AliquotaBeneficioFiscal = V_ReducaoBeneficioFiscal = 0;
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    V_AliquotaICMSDiferido = V_AliquotaDestino = V_IndiceMistura = 0;
    V_MotivoReducaoAdRem = 0;
    V_SomaIpiBaseCalculoIcms = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_ImprimeFreteNota = ImprimeFreteNota(h("CODIGO_EMPRESA"));
    // With "0" here the next product exit sees a changed code and loads the product, unless
    // DBEdit9Enter has recorded the current code first.
    old_produto = "0";
    // The note's issue date decides, not today's, so an older note keeps its IBS/CBS page closed
    // when it is opened later.
    V_ReformaTributariaAtiva = ReformaTributariaAtiva(Cabecalho->fieldByName("DATA_EMISSAO").asDateTime().date());
    V_UF_DESTINO.clear();
    V_ID_CIDADE = V_ID_CNAE = V_ID_ENTIDADE = 0;
    // Has to follow the reset above: it fills the destination only from the rows it finds and
    // leaves the cleared values otherwise.
    CarregaDestinoIBSCBS();
    tsIBSCBS->setTabVisible(V_ReformaTributariaAtiva);
    // The editor opens on the product, so that its code can be typed at once; the kind of item is one Shift+Tab away.
    FirstTabField = DBEdit9;
    TF_DetailGrid2::FormShow();
    v_lancar_item_valor_total = 0;
    // Taken from the note before the situations are applied, because verifica_situacao keeps or
    // drops the ICMS of a non-taxed situation by this flag.
    NFE_transferencia_icms = nota_->NFE_transferencia_icms;
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(NOTA_COMPLEMENTO, 0), NVL(NOTA_SERVICO_ELETRONICA, 0), NVL(LANCAR_ITEM_VALOR_TOTAL, 0),\n"
        "       NVL(CONTROLE_PATRIMONIAL, 0), OPERACAO_CONTROLE_PATRIMONIAL, OPERACAO\n"
        "  FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (!rs.rows.isEmpty()) {
        const QVector<QVariant>& c = rs.rows[0];
        v_nota_complementar = c.value(0).toInt();
        nota_servico_eletronica = c.value(1).toDouble();
        // Either the unit value or the total is typed and the other is derived: 0 opens the unit
        // value and closes the total, 1 does the opposite. recalcula chooses its direction by the
        // same flag.
        v_lancar_item_valor_total = c.value(2).toInt() != 0 ? 1 : 0;
        DBEditUnitario->setEnabled(v_lancar_item_valor_total == 0);
        DBEditTotal->setEnabled(v_lancar_item_valor_total == 1);
        operacao_controle_patrimonial = c.value(4).toString();
        v_operacao = c.value(5).toString();
    }
    // Uses the category's asset control flag, or 0 when the category has no row. The pages are
    // arranged before the situations are applied, since later steps ask whether the ICMS page is
    // visible.
    AjustaAbasCategoria(rs.rows.isEmpty() ? 0 : rs.rows[0].value(3).toInt());
    ExibeCamposDesoneracao();
    HabilitaBaseManual();
    ligaProdutoAoTipo();
    // An item of an electronic service note can only be a service. The kind is fixed and its
    // choice locked, and the code field is tied to the material code after ligaProdutoAoTipo, so
    // that this binding is the one that stays.
    if (nota_servico_eletronica == 1) {
        if (editando(ItemRow)) ItemRow->fieldByName("TIPO").setValue("S");
        MovrenDBRadioGroup1->setEnabled(false);
        DBEdit9->link().setFieldName("CODIGO_MATERIAL");
    } else {
        MovrenDBRadioGroup1->setEnabled(true);
    }
    // The product's number is tested first, so a service or a row without a product does not query
    // the product's taxation.
    const bool monofasico = produtoSelecionado() && !nulo("SEQUENCIAL_PRODUTO") &&
                            ProdutoTributacaoMonofasica("P", f("SEQUENCIAL_PRODUTO")) == 1;
    ExibeTributacaoMonofasica(monofasico);
    // The item reopens with the edits its stored situations allow, as when they were typed.
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
    // The query is closed before its parameter changes and opened again, which makes the list
    // follow the item now on show.
    Q_Bens->close();
    Q_Bens->paramByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(ItemRow->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value());
    Q_Bens->open();
    // The situations applied above can change amounts and edits, so the DIFAL and export pages and
    // the twin edits are brought into line only now.
    HabilitaAbaDifal();
    ConfiguraAbaExportacao();
    sincronizaGemeos();
    LeParametrosContabeis();
    CarregaContaContabil();
    // Taken after verifica_situacao, which may have set the reduction to 0; a value remembered
    // earlier would make the first exit look like a change.
    old_aliquota_desoneracao = f("ALIQUOTA_DESONERACAO");
    old_reducao_base_icms = f("REDUCAO_BASE_ICMS");
    // Loads the group's figures first; the next line then replaces the resolution flag with the
    // one stored on the item. In this order a reopened item keeps the choice made when its product
    // was loaded, even if the group has changed since.
    CarregaBeneficioDesoneracao();
    V_PossuiResolucaoSefaz_33 = int(f("POSSUI_RESOLUCAO_ICMS_SEFAZ"));
    // Old and new start out equal, so leaving an ad rem rate untouched recomputes nothing.
    old_adRemICMSReten = New_adRemICMSReten = f("ADREMICMSRETEN");
    old_adRemICMSRet = New_adRemICMSRet = f("ADREMICMSRET");
    // The IBS, CBS and base amounts follow the same rule: both halves of each pair begin with the
    // stored figure, ready to be told apart once something is typed.
    valor_ibs_uf_old = valor_ibs_uf_new = f("VALOR_IBS_UF");
    valor_ibs_mun_old = valor_ibs_mun_new = f("VALOR_IBS_MUN");
    valor_cbs_old = valor_cbs_new = f("VALOR_CBS");
    base_calculo_ibs_cbs_old = base_calculo_ibs_cbs_New = f("BASE_CALCULO_IBS_CBS");
    AjustaCamposIBSCBS();
    LembraDeducoesPisCofins();
}

// The references are checked and IBS/CBS is refreshed before the base class handles the row; a
// mismatch throws and leaves the user on the current item.
void TF_Nota_Avulsa_Detalhe_Item::B_NovoClick() {
    ValidaQuantidadeExportada();
    if (V_ReformaTributariaAtiva) AtualizaIBSCBS();
    TF_DetailGrid2::B_NovoClick();
}

// Saves through the base class after two checks and a last refresh of IBS/CBS. Each check stops
// the save by throwing, so the base method runs only when both have passed.
void TF_Nota_Avulsa_Detalhe_Item::B_GravaClick() {
    // Applies only while the second tax tab is in front and its ST reduction is open.
    // verifica_situacao opens that edit for a taxed situation with both substitution and
    // reduction, which is where a reduction of 0 would be incomplete.
    if (DBEditReducaoSTComp->isEnabled() && PageControlImpostos->activePage() == TabSheetComplemento &&
        f("REDUCAO_BASE_ICMS_ST") <= 0) {
        ui::showMessage("Os Valores do ICMS ST Devem ser Preenchidos Para a Situação Tributária ICMS Selecionada.",
                        ui::MessageKind::Information);
        throw ui::Abort();
    }
    ValidaQuantidadeExportada();
    // While the reform is not in force for the note's date the save leaves the IBS/CBS columns
    // alone; AtualizaIBSCBS itself would clear them in that case.
    if (V_ReformaTributariaAtiva) AtualizaIBSCBS();
    TF_DetailGrid2::B_GravaClick();
}

// Collects which amounts leave the PIS and COFINS bases, at two levels: the company's own flags,
// and those of the ICMS group item for the product, the client's region and the category. All
// start at 0, so a missing row means no deduction. For a new row the product exit replaces the
// group's flags with those of the chosen product.
void TF_Nota_Avulsa_Detalhe_Item::CarregaDeducoesBasePisCofins() {
    v_empresa_deduz_icms_pis = v_empresa_deduz_icms_cofins = v_empresa_deduz_fecp_base_pis = v_empresa_deduz_fecp_base_cofins = 0;
    v_grupo_icms_possui_excecao_base_pis_cofins = v_grupo_icms_deduz_icms_base_pis = v_grupo_icms_deduz_icms_base_cofins = 0;
    v_grupo_icms_deduz_fecp_base_pis = v_grupo_icms_deduz_fecp_base_cofins = 0;
    const db::ResultSet e = conexao().select(
        "SELECT NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_COFINS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0)\n"
        "  FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
        {{"E", h("CODIGO_EMPRESA")}});
    if (!e.rows.isEmpty()) {
        v_empresa_deduz_icms_pis = e.rows[0].value(0).toInt();
        v_empresa_deduz_icms_cofins = e.rows[0].value(1).toInt();
        // The company's query gives the FECP flags with COFINS before PIS, the reverse of the
        // group's query below; the indexes here follow the query and not the pattern of the lines
        // above.
        v_empresa_deduz_fecp_base_cofins = e.rows[0].value(2).toInt();
        v_empresa_deduz_fecp_base_pis = e.rows[0].value(3).toInt();
    }
    // The product is matched through its material, so the group item of any product sharing that
    // material can answer, and the first row is the one used.
    const db::ResultSet g = conexao().select(
        "/*PRG# 4489*/ SELECT NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0), NVL(I.DEDUZ_ICMS_BASE_PIS, 0),\n"
        "       NVL(I.DEDUZ_ICMS_BASE_COFINS, 0), NVL(I.DEDUZ_FECP_BASE_PIS, 0), NVL(I.DEDUZ_FECP_BASE_COFINS, 0)\n"
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO PR\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "   AND PR.CODIGO_PRODUTO = :P AND I.DESTINO = :R AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"P", s("CODIGO_PRODUTO")}, {"R", RegiaoUFCliente(h("CODIGO_CLIENTE"))}, {"C", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    if (!g.rows.isEmpty()) {
        v_grupo_icms_possui_excecao_base_pis_cofins = g.rows[0].value(0).toInt();
        v_grupo_icms_deduz_icms_base_pis = g.rows[0].value(1).toInt();
        v_grupo_icms_deduz_icms_base_cofins = g.rows[0].value(2).toInt();
        v_grupo_icms_deduz_fecp_base_pis = g.rows[0].value(3).toInt();
        v_grupo_icms_deduz_fecp_base_cofins = g.rows[0].value(4).toInt();
    }
}

// Finds the PIS/COFINS situation and rates by trying rules from the narrowest to the widest:
// classification with client, classification with CFOP, classification alone. The first rule with
// a row decides. A complete row is written to the item; a row without a situation, or a product
// without a classification, clears the PIS/COFINS fields and aborts with a message saying what to
// fill in.
void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b() {
    if (metodo_pis_cofins != "METODO_B" || v_nota_complementar == 1) return;
    const QVariant cliente = Cabecalho->fieldByName("CODIGO_CLIENTE").value();
    const QVariant classificacao = ItemRow->fieldByName("ID_CLASSIFICACAO_FISCAL").value();
    const QVariant cfop = ItemRow->fieldByName("CODIGO_NATUREZA_OPERACAO").value();
    // A client counts as a final consumer when flagged as one or when its entity is of type 'F'. A
    // client without an entity is judged by the flag alone, thanks to the outer join.
    const bool consumidorFinal =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE C LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                    " WHERE C.CODIGO_CLIENTE = :C AND (NVL(C.CONSUMIDOR_FINAL, 0) = 1 OR E.TIPO_ENTIDADE = 'F')",
                    {{"C", cliente}})
            .toInt() > 0;
    const QString colunas =
        "CODIGO_SITUACAO_PIS_COFINS, NVL(ALIQUOTA_PIS, 0), NVL(ALIQUOTA_COFINS, 0), ID_NATUREZA_RECEITA_PIS_COFINS, "
        "ID_OBSERVACAO_PIS_COFINS";
    // The statements give the same five values in the same order: situation, PIS rate, COFINS
    // rate, nature of revenue and observation. That is why the row found can be read by position
    // whichever rule supplied it. Rules 2 and 3 exclude each other: a final consumer's item tries
    // 1, 2 and 4, any other tries 1, 3 and 4.
    struct Regra {
        int numero;
        QString sql;
        bool aplica;
    } regras[] = {
        {1, "SELECT " + colunas + " FROM KORVA_FIS.CLASSIFICACAO_FISCAL_CLIENTE WHERE CODIGO_CLIENTE = :C AND ID_CLASSIFICACAO_FISCAL = :F",
         true},
        {2, "SELECT " + colunas + " FROM KORVA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA WHERE SEQUENCIAL_NATUREZA_OPERACAO = :N AND ID_CLASSIFICACAO_FISCAL = :F",
         consumidorFinal},
        {3, "SELECT " + colunas + " FROM KORVA_FIS.CLASSIFICACAO_FISCAL_PC WHERE SEQUENCIAL_NATUREZA_OPERACAO = :N AND ID_CLASSIFICACAO_FISCAL = :F",
         !consumidorFinal},
        {4, consumidorFinal ? QString("SELECT CODIGO_SITUACAO_PC_FISICA, NVL(ALIQUOTA_PIS_FISICA, 0), NVL(ALIQUOTA_COFINS_FISICA, 0),\n"
                                      " ID_NATUREZA_RECEITA_PC_FISICA, ID_OBSERVACAO_PC_FISICA FROM KORVA_FIS.CLASSIFICACAO_FISCAL\n"
                                      " WHERE ID_CLASSIFICACAO_FISCAL = :F")
                            : "SELECT " + colunas + " FROM KORVA_FIS.CLASSIFICACAO_FISCAL WHERE ID_CLASSIFICACAO_FISCAL = :F",
         true}};
    int regra = 0;
    QVector<QVariant> linha;
    for (const Regra& r : regras) {
        if (!r.aplica) continue;
        // The three values are handed to each statement, although none of them names all three.
        const db::ResultSet rs = conexao().select(r.sql, {{"C", cliente}, {"F", classificacao}, {"N", cfop}});
        // Only a missing row passes the search on to the next rule. A row that exists but has no
        // situation code ends it, and the message further down then names that rule's register.
        if (rs.rows.isEmpty()) continue;
        regra = r.numero;
        linha = rs.rows[0];
        break;
    }
    // Empties what this method fills, and sets the remembered product to "0", so that leaving the
    // product field again with the same code loads it once more after the register has been
    // corrected.
    auto limpa = [this] {
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
            set(c, QVariant());
        old_produto = "0";
    };
    // An empty text counts as missing too, so both forms of an absent classification are refused
    // alike for a product.
    const bool temClassificacao = !classificacao.isNull() && !classificacao.toString().isEmpty();
    if (regra > 0 && !linha.value(0).isNull() && temClassificacao) {
        // One code serves both taxes: it is written to the PIS and to the COFINS situation, while
        // the two rates come from their own columns.
        const QString codigo = linha.value(0).toString();
        set("SITUACAO_TRIBUTARIA_PIS", codigo);
        set("ALIQUOTA_PERCENTUAL_PIS", linha.value(1));
        set("ALIQUOTA_PERCENTUAL_COFINS", linha.value(2));
        set("ID_NATUREZA_RECEITA_PIS_COFINS", linha.value(3));
        set("ID_OBSERVACAO_PIS_COFINS", linha.value(4));
        set("SITUACAO_TRIBUTARIA_COFINS", codigo);
        // The second tab's situation exits give both descriptions and the rules of the code.
        DBEditSituacaoPisCompExit();
        DBEditSituacaoCofinsCompExit();
        return;
    }
    // Only a product must have a classification. A service without one finds no rule and leaves
    // quietly at the test below.
    if (!temClassificacao && produtoSelecionado()) {
        ui::showMessage("Classificação Fiscal não informada para o produto selecionado, deve ser informada no Cadastro do "
                        "produto! Verifique também se o almoxarifado padrão está preenchido!");
        limpa();
        throw ui::Abort();
    }
    // No matching rule is not an error, and the PIS/COFINS fields stay as they were. What goes on
    // from here is a row that was found with its situation empty.
    if (regra == 0 || !linha.value(0).isNull()) return;
    const QString C = classificacao.toString(), F = cfop.toString(), K = cliente.toString();
    const QString base = "O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro ";
    // The rule's number selects the message, so the user is told which register, and which of its
    // tabs, holds the incomplete row.
    switch (regra) {
        case 1:
            ui::showMessage(base + "classificação fiscal: " + C + "na Aba \"Clientes\" para o cliente: " + K);
            break;
        case 2:
            ui::showMessage(base + "classificação fiscal: " + C +
                            "na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: " + F);
            break;
        case 3:
            ui::showMessage(base + "de classificação fiscal: " + C + " para variação por cfop: " + F, ui::MessageKind::Warning);
            break;
        default:
            ui::showMessage(consumidorFinal ? "O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) "
                                              "deve ser preenchido no cadastro de classificação fiscal: " + C
                                            : base + "de classificação fiscal: " + C,
                            ui::MessageKind::Warning);
    }
    limpa();
    // The remembered CFOP is spoiled as well, so that validaCfop takes the same CFOP as changed
    // and applies the rules again.
    old_cfop = "0";
    throw ui::Abort();
}

// The desoneration edits are shown only to companies that require the ICMS tax benefit. This is
// about visibility alone: whether they can be typed in is decided by the situation. The second
// tab's edits are tested for null before use.
void TF_Nota_Avulsa_Detalhe_Item::ExibeCamposDesoneracao() {
    V_exige_beneficio_fiscal_icms =
        conexao()
            .scalar("SELECT NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", h("CODIGO_EMPRESA")}})
            .toInt();
    for (ui::DBEdit* e : {DBEditAliquotaDesoneracao, DBEditValorDesoneracao, DBEditAliquotaDesoneracaoComp,
                          DBEditValorDesoneracaoComp})
        if (e) e->setVisible(V_exige_beneficio_fiscal_icms == 1);
}

// Reads the desoneration benefit ('ID') of the ICMS group item for the product, the client's
// region and the category. The adjustment code is given only when the group item has the
// resolution flag.
void TF_Nota_Avulsa_Detalhe_Item::CarregaBeneficioDesoneracao() {
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0), F.ALIQUOTA_BENEFICIO_FISCAL, F.REDUCAO_BENEFICIO_FISCAL,\n"
        "       DECODE(NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0), 0, NULL, F.CODIGO_AJUSTE)\n"
        "  FROM KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F, KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P\n"
        " WHERE I.SEQUENCIAL_ITEM_GRUPO_ICMS = F.SEQUENCIAL_ITEM_GRUPO_ICMS AND P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND P.CODIGO_PRODUTO = :P AND F.BENEFICIO_FISCAL = 'ID' AND I.DESTINO = :R AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"P", s("CODIGO_PRODUTO")}, {"R", RegiaoUFCliente(h("CODIGO_CLIENTE"))}, {"C", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    // Without a benefit row the fields keep their values, which on opening are the zeros set by
    // FormShow.
    if (rs.rows.isEmpty()) return;
    V_PossuiResolucaoSefaz_33 = rs.rows[0].value(0).toInt();
    V_AliquotaBeneficioFiscal = rs.rows[0].value(1).toDouble();
    V_ReducaoBeneficioFiscal = rs.rows[0].value(2).toDouble();
    V_CodigoAjusteIcmsDesonerado = rs.rows[0].value(3).toString();
}

// --- Product, CFOP and situations --------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::ligaProdutoAoTipo() {
    // A single edit serves both kinds of item: its label and the column behind it change with
    // TIPO. It has to run whenever TIPO changes, or a service code would be written to the product
    // column.
    const bool servico = ItemRow->fieldByName("TIPO").asString() == "S";
    if (LabelProduto) LabelProduto->setText(servico ? "Serviço" : "Produto");
    DBEdit9->link().setFieldName(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO");
    // The title names what is edited: a product's item is no service.
    if (!windowTitle().contains("Exportação")) setCaption(servico ? "Detalhes Serviços" : "Detalhes Produtos");
}

// Binds the code field to the new kind first and clears afterwards. On a row that is only being
// viewed the binding changes and the data stays.
void TF_Nota_Avulsa_Detalhe_Item::MovrenDBRadioGroup1Click() {
    ligaProdutoAoTipo();
    if (!editando(ItemRow)) return;
    // What was typed belongs to the other kind of item: the user starts again.
    for (const char* c : {"CODIGO_PRODUTO", "CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_MEDIDA",
                          "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_NATUREZA_OPERACAO"})
        set(c, QVariant());
    for (const char* c : {"QUANTIDADE", "PESO", "VALOR_UNITARIO", "DESCONTO_PERCENTUAL"}) set(c, 0);
}

// After choosing a service the cursor goes straight to its code; for a product the normal tab
// order is kept.
void TF_Nota_Avulsa_Detalhe_Item::MovrenDBRadioGroup1Exit() {
    if (s("TIPO") == "S" && DBEdit9->isEnabled()) DBEdit9->setFocus();
}

// Remembers the product found on entry. DBEdit9Exit loads a product's data only if the code
// differs from it, so passing through the field does not overwrite what was edited on the item.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Enter() { old_produto = s("CODIGO_PRODUTO"); }

// Checks the typed code against the register of its kind and stores the product's number. It gives
// false without a message when both codes are empty, and with a message when the code is unknown
// or not enabled for invoicing; DBEdit9Exit turns false into an abort.
bool TF_Nota_Avulsa_Detalhe_Item::ValidaProdutoServico() {
    const QString produto = s("CODIGO_PRODUTO").trimmed(), material = s("CODIGO_MATERIAL").trimmed();
    if (produto.isEmpty() && material.isEmpty()) return false;
    const bool servico = s("TIPO") == "S";
    // Both statements give the same two columns, the product's number and an invoicing flag, so
    // the checks below are shared. A service has no product number, and a product's flag is fixed
    // at 1, so only a service can be refused as not enabled.
    const db::ResultSet rs = servico ? conexao().select("SELECT /*4488*/ NULL, NVL(HABILITA_FATURAMENTO, 1) FROM KORVA_MAT.MATERIAL\n"
                                                        " WHERE CODIGO_MATERIAL = :M AND TIPO_MATERIAL = 'S'",
                                                        {{"M", material}})
                                     : conexao().select("SELECT /*4488*/ P.SEQUENCIAL_PRODUTO, 1 FROM KORVA_VEN.PRODUTO P\n"
                                                        " WHERE P.CODIGO_PRODUTO = :P",
                                                        {{"P", produto}});
    // Shows the reason, takes the cursor back to the code and returns false, so that a refusal is
    // a single return statement.
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Error);
        if (DBEdit9->isEnabled()) DBEdit9->setFocus();
        return false;
    };
    if (rs.rows.isEmpty())
        return recusa(servico ? "Código de serviço inexistente. Por favor informe um serviço válido!"
                              : "Código de produto inexistente. Por favor informe um produto válido!");
    if (rs.rows[0].value(1).toInt() == 0)
        return recusa("Este produto / material não está habilitado para faturamento. Por favor verificar no cadastro correspondente!");
    set("SEQUENCIAL_PRODUTO", servico ? QVariant() : rs.rows[0].value(0));
    // A service has had its product number set to null by now, and the later tests on
    // SEQUENCIAL_PRODUTO rely on that to keep services out of the monophasic rules.
    return true;
}

// Looks up the CFOP in the ICMS group items for the note's category and the region of the note's
// state. With usaProduto the search is held to the product's own group; without it the highest
// CFOP over all groups is taken. 0 means that none was found.
double TF_Nota_Avulsa_Detalhe_Item::NaturezaOperacaoGrupoICMS(bool usaProduto, double notaSaida) {
    return conexao()
        .scalar(QString("SELECT NVL(MAX(I.CODIGO_NATUREZA_OPERACAO), 0) FROM KORVA_VEN.ITEM_GRUPO_ICMS I\n"
                        " WHERE I.DESTINO = (SELECT E.CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO E, KORVA_MAT.NOTA_SAIDA N\n"
                        "                     WHERE N.SEQUENCIAL_NOTA_SAIDA = :N AND E.UF = N.UF)\n"
                        "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = (SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_MAT.NOTA_SAIDA\n"
                        "                                          WHERE SEQUENCIAL_NOTA_SAIDA = :N)%1")
                    .arg(usaProduto ? "\n   AND I.SEQUENCIAL_GRUPO_ICMS = (SELECT MAX(SEQUENCIAL_GRUPO_ICMS) FROM KORVA_VEN.PRODUTO "
                                      "WHERE CODIGO_PRODUTO = :P)"
                                    : ""),
                {{"N", notaSaida}, {"P", s("CODIGO_PRODUTO")}})
        .toDouble();
}

// Loads an item from its code. After validation a service takes its texts, unit and classification
// from the material, while a changed product also takes its taxation from the ICMS group. Both
// then go through PIS/COFINS, the monophasic calculation and IBS/CBS, in that order, since each
// can supply amounts to the next. An abort on the way leaves the columns already written as they
// are.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit9Exit() {
    if (!ValidaProdutoServico()) throw ui::Abort();
    const bool servico = s("TIPO") == "S";
    if (servico) {
        const db::ResultSet rs = conexao().select(
            "SELECT M.NOME, M.UNIDADE_MEDIDA, U.DESCRICAO, M.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM FROM KORVA_MAT.MATERIAL M\n"
            "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_MEDIDA\n"
            "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
            " WHERE M.CODIGO_MATERIAL = :M",
            {{"M", s("CODIGO_MATERIAL")}});
        const QVector<QVariant> m = rs.rows.value(0);
        set("DESCRICAO", m.value(0));
        // The unit is required: the service is refused before its unit, classification and NCM are
        // written.
        if (m.value(1).toString().isEmpty()) {
            ui::showMessage("ATENÇÃO: O serviço informado não possui unidade de medida cadastrado. Por favor verifique no "
                            "cadastro de serviços!",
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        set("CODIGO_UNIDADE_MEDIDA", m.value(1));
        set("UNIDADE_MEDIDA", m.value(2));
        set("ID_CLASSIFICACAO_FISCAL", m.value(3));
        set("CODIGO_NCM", m.value(4));
    } else if (s("CODIGO_PRODUTO") != old_produto) {
        // The columns are read by position below. The freight type becomes a number: an empty one
        // or 'C' gives 1, 'F' gives 2, 'S' gives 3, and any other letter gives null. The outer
        // joins keep the product's row when its unit, classification, material or warehouse is
        // missing.
        const db::ResultSet rs = conexao().select(
            "SELECT P.DESCRICAO, P.UNIDADE_MEDIDA, U.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(P.INDICE_MISTURA, 0), P.CODIGO_PRODUTO_ANP,\n"
            "       DECODE(P.TIPO_FRETE, NULL, 1, 'C', 1, 'F', 2, 'S', 3), P.ID_CLASSIFICACAO_FISCAL, CF.CODIGO_NCM,\n"
            "       P.CODIGO_MATERIAL, P.SEQUENCIAL_GRUPO_ICMS, M.CODIGO_ALMOXARIFADO, AL.NOME\n"
            "  FROM KORVA_VEN.PRODUTO P LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_MEDIDA\n"
            "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
            "  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
            "  LEFT JOIN KORVA_MAT.V_ALMOXARIFADO AL ON AL.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
            " WHERE P.CODIGO_PRODUTO = :P",
            {{"P", s("CODIGO_PRODUTO")}});
        const QVector<QVariant> p = rs.rows.value(0);
        set("DESCRICAO", p.value(0));
        // Tells whether the product itself is under monophasic taxation, whatever situation code
        // the item ends up with; it decides further down whether the group is shown.
        V_TributacaoMonofasica = ProdutoTributacaoMonofasica("P", p.value(3).toDouble());
        set("PERCENTUAL_INDICE_MISTURA", p.value(4));
        set("CODIGO_PRODUTO_ANP", p.value(5));
        // A product without a unit is refused here, before its classification, material and
        // taxation are loaded.
        if (p.value(1).toString().isEmpty()) {
            ui::showMessage("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no "
                            "cadastro de produtos!",
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        set("CODIGO_UNIDADE_MEDIDA", p.value(1));
        set("UNIDADE_MEDIDA", p.value(2));
        set("TIPO_FRETE", p.value(6));
        set("ID_CLASSIFICACAO_FISCAL", p.value(7));
        set("CODIGO_NCM", p.value(8));
        set("CODIGO_MATERIAL", p.value(9));
        // The material's default warehouse; a material without one leaves the item's warehouse empty.
        set("CODIGO_ALMOXARIFADO", p.value(11));
        set("DESCRICAO_ALMOXARIFADO", p.value(12));
        const QString regiao = RegiaoUFCliente(h("CODIGO_CLIENTE"));
        // The ICMS group is the one of the material's unit product (box quantity 1); its situation, rate,
        // reduction and deferral have their own variants for Simples Nacional clients (where the item says so)
        // and for final consumers.
        const db::ResultSet cliente = conexao().select(
            "SELECT NVL(C.CONSUMIDOR_FINAL, 0), NVL(E.SIMPLES_NACIONAL, 0) FROM KORVA_FIN.CLIENTE C\n"
            "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :C",
            {{"C", h("CODIGO_CLIENTE")}});
        // Both flags are brought to exactly 0 or 1, because the statement below compares them with
        // each of these two values.
        const int consumidorFinal = cliente.rows.value(0).value(0).toInt() == 1 ? 1 : 0;
        const int simplesNacional = cliente.rows.value(0).value(1).toInt() == 1 ? 1 : 0;
        // Builds the choice between three columns of the group item. Simples Nacional wins when
        // the client is in it and the item has the exception switched on; next comes the final
        // consumer's column, falling back to the normal one when empty; otherwise the normal one.
        // A final consumer whose own rate is empty and whose normal rate is 18 therefore gets 18.
        auto variante = [](const QString& simples, const QString& consumidor, const QString& normal) {
            return QString("CASE WHEN :SN = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.%1\n"
                           "            WHEN :CF = 1 THEN NVL(I.%2, I.%3) ELSE I.%3 END")
                .arg(simples, consumidor, normal);
        };
        // Forty-one columns read by position from 0 to 40 below, so a new one belongs at the end.
        // The presumed credit ('CP') and the desoneration ('ID') are outer joins that leave their
        // columns empty when the group item lacks them. Of several unit products of the material,
        // the one with the lowest number supplies the row.
        const db::ResultSet g = conexao().select(
            "SELECT " + variante("CST_SIMPLES_NACIONAL", "CST_CONSUMIDOR_FINAL", "CODIGO_SITUACAO_TRIBUTARIA") + ",\n"
            "       NVL(" + variante("ALIQUOTA_SIMPLES_NACIONAL", "ALIQUOTA_CONSUMIDOR_FINAL", "ALIQUOTA") + ", 0),\n"
            "       NVL(" + variante("REDUCAO_SIMPLES_NACIONAL", "REDUCAO_CONSUMIDOR_FINAL", "REDUCAO") + ", 0),\n"
            "       NVL(CASE WHEN :SN = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.ICMS_DIFERIDO_SIMPLES_NACIONAL\n"
            "                WHEN :SN = 1 AND :CF = 0 THEN I.ICMS_DIFERIDO\n"
            "                WHEN :CF = 1 THEN NVL(I.ICMS_DIFERIDO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO) ELSE I.ICMS_DIFERIDO END, 0),\n"
            "       I.CODIGO_NATUREZA_OPERACAO, NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0), NVL(I.DEDUZ_ICMS_BASE_PIS, 0),\n"
            "       NVL(I.DEDUZ_ICMS_BASE_COFINS, 0), NVL(I.DEDUZ_FECP_BASE_PIS, 0), NVL(I.DEDUZ_FECP_BASE_COFINS, 0),\n"
            "       NVL(I.ADREMICMSRETEN, 0), NVL(I.ADREMICMSRET, 0), NVL(I.MOTREDADREM, 9), U.SEQUENCIAL_GRUPO_ICMS,\n"
            "       I.IVA_INCISO, I.ALIQUOTA_INTERNA_DEST_DIFAL, I.ALIQ_INT_REDUCAO_DEST_DIFAL,\n"
            "       CASE WHEN I.TIPO_FUNDO_POBREZA_DIFAL = 'G' THEN I.ALIQUOTA_FUNDO_POBREZA_DIFAL\n"
            "            ELSE (SELECT MAX(F.PERCENTUAL_FUNDO_POBREZA) FROM KORVA_VEN.ALIQUOTA_FUNDO_POBREZA F\n"
            "                   WHERE F.UF = :UF AND F.ID_CLASSIFICACAO_FISCAL = U.ID_CLASSIFICACAO_FISCAL) END,\n"
            "       NVL(I.REDUCAO_SUBSTITUICAO, 0), NVL(I.ICMS_INTERNO, 0), B.ALIQUOTA_CREDITO_PRESUMIDO,\n"
            "       NVL(B.ALIQUOTA_RETENCAO, 0), B.BENEFICIO_FISCAL, B.UF, B.CODIGO_AJUSTE, B.ID_HISTORICO_ICMS, B.OBSERVACAO,\n"
            "       NVL(B.GERAR_TITULO_PAGAR_RETENCAO, 0), B.CODIGO_AJUSTE_APURACAO, B.ALIQUOTA_CUSTO_ICMS,\n"
            "       NVL(I.ALIQUOTA, 0), NVL(I.ICMS_DIFERIDO, 0), NVL(D.ALIQUOTA_BENEFICIO_FISCAL, 0), NVL(I.ALIQUOTA_DESTINO, 0),\n"
            "       U.INDICE_MISTURA, U.CODIGO_PRODUTO_ANP, NVL(D.POSSUI_RESOLUCAO_SEFAZ_33, 0), NVL(D.REDUCAO_BENEFICIO_FISCAL, 0),\n"
            "       DECODE(NVL(D.POSSUI_RESOLUCAO_SEFAZ_33, 0), 0, NULL, D.CODIGO_AJUSTE), NVL(I.REDUCAO, 0),\n"
            "       (SELECT MAX(UC.CODIGO_SITUACAO_IPI) FROM KORVA_FIS.CLASSIFICACAO_FISCAL UC\n"
            "         WHERE UC.ID_CLASSIFICACAO_FISCAL = U.ID_CLASSIFICACAO_FISCAL)\n"
            "  FROM KORVA_VEN.PRODUTO U JOIN KORVA_VEN.ITEM_GRUPO_ICMS I ON I.SEQUENCIAL_GRUPO_ICMS = U.SEQUENCIAL_GRUPO_ICMS\n"
            "  LEFT JOIN KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL B ON B.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
            "   AND B.BENEFICIO_FISCAL = 'CP' AND B.CODIGO_EMPRESA = :E AND B.SEQUENCIAL_CATEGORIA_PEDIDO = :C\n"
            "  LEFT JOIN KORVA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL D ON D.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
            "   AND D.BENEFICIO_FISCAL = 'ID'\n"
            " WHERE U.CODIGO_MATERIAL = :M AND NVL(U.QUANTIDADE_CAIXA, 1) = 1 AND I.DESTINO = :R AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C\n"
            " ORDER BY U.SEQUENCIAL_PRODUTO",
            {{"M", p.value(9)}, {"R", regiao}, {"C", h("SEQUENCIAL_CATEGORIA_PEDIDO")}, {"E", h("CODIGO_EMPRESA")},
             {"UF", Cabecalho->fieldByName("UF").value()}, {"CF", consumidorFinal}, {"SN", simplesNacional}});
        // Without a group item for the client's region and the note's category the taxation is
        // unknown, so the load stops with a message naming group, region and category, the three
        // things to look up in the register.
        if (g.rows.isEmpty()) {
            ui::showMessage("Verifique o Grupo de ICMS: " + p.value(10).toString() + ". Não localizado Item para o Destino: " +
                                regiao + " e Categoria: " + QString::number(qint64(h("SEQUENCIAL_CATEGORIA_PEDIDO"))),
                            ui::MessageKind::Warning);
            throw ui::Abort();
        }
        const QVector<QVariant>& i = g.rows[0];
        // The taxation is taken from the group only for a new row. Changing the product of an
        // existing item renews its description, unit, classification and warehouse but leaves its
        // situation and rates as they are stored.
        if (ItemRow->state() == db::DataSetState::Insert) {
            const QString cst = i.value(0).toString();
            set("CODIGO_SITUACAO_TRIBUTARIA", cst);
            set("ICMS", i.value(1));
            set("REDUCAO_BASE_ICMS", i.value(2));
            set("DESCRICAO_SITUACAO_TRIBUTARIA",
                BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", "", cst));
            // The IPI situation is the one of the unit product's fiscal classification.
            const QString cstIpi = i.value(40).toString();
            set("SITUACAO_TRIBUTARIA_IPI", i.value(40));
            set("DESCRICAO_SITUACAO_IPI", BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI",
                                                     "OPERACAO = 'S'", cstIpi));
            // Monophasic codes keep their deferral in the item's own column, not in the client's variants.
            const bool monofasica = cst == "002" || cst == "015" || cst == "053" || cst == "061";
            set("ICMS_DIFERIDO", monofasica ? i.value(31) : i.value(3));
            set("ALIQUOTA_DESONERACAO", i.value(32));
            // The group's deferral and rate are kept beside the item's own, so that DBEdit25Exit
            // can put them back when the user moves to a situation with deferral after they have
            // become 0.
            vicmsDiferidoGrupoICMS = i.value(3).toDouble();
            V_aliquota_ICMS = i.value(1).toDouble();
            v_grupo_icms_possui_excecao_base_pis_cofins = i.value(5).toInt();
            v_grupo_icms_deduz_icms_base_pis = i.value(6).toInt();
            v_grupo_icms_deduz_icms_base_cofins = i.value(7).toInt();
            v_grupo_icms_deduz_fecp_base_pis = i.value(8).toInt();
            v_grupo_icms_deduz_fecp_base_cofins = i.value(9).toInt();
            set("ADREMICMSRETEN", i.value(10));
            set("ADREMICMSRET", i.value(11));
            set("MOTREDADREM", i.value(12));
            set("IVA_INCISO", i.value(14));
            set("ALIQ_ICMS_INTERNA_UF_DESTINO", i.value(15));
            set("ALIQ_INT_REDUCAO_DEST_DIFAL", i.value(16));
            set("PERCENTUAL_COMBATE_POBREZA", i.value(17));
            set("REDUCAO_BASE_ICMS_ST", i.value(18));
            set("ALIQUOTA_ICMS_ST", i.value(19));
            set("ALIQUOTA_CREDITO_PRESUMIDO", i.value(20));
            set("ALIQUOTA_CREDITO_PRESUMIDO_MT", i.value(29));
            // The retention rate is copied only when the group item asks for a payable title for
            // the retention; otherwise the column keeps its value.
            if (i.value(27).toInt() == 1) set("ALIQUOTA_RETENCAO", i.value(21));
            set("COD_AJUSTE_CREDITO_PRESUMIDO", i.value(24));
            set("ID_HISTORICO_CRED_PRESUMIDO", i.value(25));
            set("COD_AJUSTE_PRESUMIDO_APURACAO", i.value(28));
            // A presumed credit needs its four settings of the tax books, in this order.
            if (i.value(22).toString() == "CP") {
                // The pairs join a column position of the statement above to the text that names
                // the missing setting. The first empty one aborts, so the user is told of one at a
                // time.
                const std::pair<int, const char*> exigidos[] = {
                    {24, ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
                    {28, ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
                    {25, ", porém não foi informado o Histórico da Apuração e EFD"},
                    {26, ", porém não foi informado a Observação da Apuração e EFD"}};
                for (const auto& [coluna, falta] : exigidos)
                    if (i.value(coluna).toString().trimmed().isEmpty()) {
                        ui::showMessage("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de " +
                                            i.value(23).toString() + falta +
                                            "Por favor, corrija a parametrização ou contacte o Suporte!",
                                        ui::MessageKind::Warning);
                        throw ui::Abort();
                    }
            }
            // An internal rate of the destination state means that DIFAL applies, and the
            // destination's share is then set to 100 percent.
            if (i.value(15).toDouble() > 0) set("PERCENTUAL_ICMS_INTER_PART", 100);
            // Runs once the rates are on the row, because it clears those that the situation does
            // not allow. The fuel figures below are written after it on purpose: here they could
            // be set to 0 as belonging to a situation that is not taxed.
            verifica_situacao(cst, s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"), s("SITUACAO_TRIBUTARIA_PIS"));
            // Kept on the item, so that a reopened item takes the resolution's desoneration again.
            set("POSSUI_RESOLUCAO_ICMS_SEFAZ", i.value(36));
            V_PossuiResolucaoSefaz_33 = i.value(36).toInt();
            V_AliquotaBeneficioFiscal = i.value(32).toDouble();
            V_ReducaoBeneficioFiscal = i.value(37).toDouble();
            V_CodigoAjusteIcmsDesonerado = i.value(38).toString();
            // Fuel: the rate field holds the ad rem rate. Under '015' the item's own rate is the ad rem rate
            // less the group item's ad rem reduction and the retained ad rem field shows the full rate, both
            // held to 4 decimals, with that reduction in the reduction field: the figures a change of the
            // situation to '015' loads from the same group item, so an item's ICMS does not depend on whether
            // its code came with the product or was typed. The product's blend index, destination share and
            // ANP code follow.
            if (monofasica) {
                // Takes the group item's plain rate, not the client's variant used for the other
                // situations.
                const double adRem = i.value(30).toDouble();
                set("ICMS", adRem);
                set("REDUCAO_BASE_ICMS", i.value(32));
                // With a rate of 1.5 and a reduction of 20, ICMS becomes 1.5 * (1 - 20 / 100) =
                // 1.2, while ADREMICMSRETEN keeps 1.5 and REDUCAO_BASE_ICMS shows 20. Under '061'
                // the item's own rate ends at 0.
                if (cst == "015") {
                    const double reducaoAdRem = i.value(39).toDouble();
                    set("ICMS", Arredonda(4, adRem * (1 - reducaoAdRem / 100)));
                    set("REDUCAO_BASE_ICMS", reducaoAdRem);
                    set("ADREMICMSRETEN", Arredonda(4, adRem));
                    set("PERCENTUAL_INDICE_MISTURA", i.value(34));
                    set("PERCENTUAL_DESTINO", i.value(33));
                    set("CODIGO_PRODUTO_ANP", i.value(35));
                } else if (cst == "061") {
                    set("ICMS", 0);
                }
            }
        }
        // Needs the benefit figures read just above, and runs for an existing row too, where they
        // are still those loaded by FormShow.
        CalculaDesoneracaoResolucao33();
        ExibeTributacaoMonofasica(V_TributacaoMonofasica == 1);
        // Under this billing method the product also settles the kind of item, the IPI rate and,
        // on a new row, the CFOP. The setting is compared without regard to case or surrounding
        // blanks.
        if (ValorConfiguracao("calculo_faturamento").toString().trimmed().toUpper() == "METODO_C") {
            const double cfop = NaturezaOperacaoGrupoICMS(true, h("SEQUENCIAL_NOTA_SAIDA"));
            const db::ResultSet pr = conexao().select(
                "SELECT P.NATUREZA, NVL(P.TRIBUTA_IPI, 0), NVL(CF.ALIQUOTA_IPI, 0) FROM KORVA_VEN.PRODUTO P\n"
                "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                " WHERE P.CODIGO_PRODUTO = :P",
                {{"P", s("CODIGO_PRODUTO")}});
            if (!pr.rows.isEmpty()) {
                set("TIPO", pr.rows[0].value(0).toString() == "S" ? "S" : "P");
                // Only a product marked as taxed takes the rate of its classification; for the
                // others the IPI column is not touched.
                if (pr.rows[0].value(1).toInt() == 1) set("IPI", pr.rows[0].value(2));
            }
            if (ItemRow->state() == db::DataSetState::Insert) {
                // The CFOP of the product's own group replaces the one on the row. When the group
                // has none, a CFOP already there stays, and an empty one or 0 takes the highest
                // found for the region and category over all groups.
                if (cfop != 0)
                    set("CODIGO_NATUREZA_OPERACAO", cfop);
                else if (nulo("CODIGO_NATUREZA_OPERACAO") || f("CODIGO_NATUREZA_OPERACAO") == 0)
                    set("CODIGO_NATUREZA_OPERACAO", NaturezaOperacaoGrupoICMS(false, h("SEQUENCIAL_NOTA_SAIDA")));
            }
            // The CFOP may just have changed without its field being left, so the DIFAL page is
            // adjusted here.
            HabilitaAbaDifal();
        }
        // The highest positive price of the product in the configured price list. MAX over no rows
        // gives null, which is stored as a price of 0 with modality 3; a price found gives
        // modality 1. These are the "Não" and "Sim" of radioPauta.
        const QVariant pauta = conexao().scalar(
            "SELECT MAX(PRECO) FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = :S AND PRECO > 0\n"
            "   AND SEQUENCIAL_TABELA_PRECO = (SELECT MAX(TABELA_PAUTA) FROM KORVA.CONFIG_KORVA)",
            {{"S", p.value(3)}});
        set("VALOR_UNITARIO_PAUTA", pauta.isNull() ? QVariant(0) : pauta);
        set("MODALIDADE_ICMS", pauta.isNull() ? 3 : 1);
    }
    const bool produtoMudou = s(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO") != old_produto;
    if (produtoMudou) parametros_pis_cofins_metodo_b();
    // parametros_pis_cofins_metodo_b returns at once for a complementary note, so the taxes of
    // such an item are taken through the referenced note instead.
    if (produtoMudou && !servico && v_nota_complementar == 1) CopiaImpostosNotaReferenciada(s("CODIGO_PRODUTO"));
    if (!s("CODIGO_PRODUTO").trimmed().isEmpty())
        V_SomaIpiBaseCalculoIcms = SomaIPIBaseICMS(s("CODIGO_PRODUTO"), h("SEQUENCIAL_CATEGORIA_PEDIDO"), h("CODIGO_CLIENTE"));
    // Decided again from the product number now on the row, so that changing from a fuel to a
    // service or to an ordinary product hides the group.
    ExibeTributacaoMonofasica(!servico && !nulo("SEQUENCIAL_PRODUTO") &&
                              ProdutoTributacaoMonofasica("P", f("SEQUENCIAL_PRODUTO")) == 1);
    // Comes before the IBS/CBS refresh below because the retained monophasic ICMS is one of its
    // inputs.
    if (painelMonofasicoVisivel()) CalculaICMSMonofasico();
    if (!s("CODIGO_PRODUTO").trimmed().isEmpty() && V_ReformaTributariaAtiva) AtualizaIBSCBS();
    CarregaContaContabil();
}

// Remembers the CFOP on entry; validaCfop renews the PIS/COFINS rates only if it has changed.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Enter() { old_cfop = s("CODIGO_NATUREZA_OPERACAO"); }

// Builds the choice of list price for a given column, so that several pages can show the same
// question. The stored values are 1 for yes and 3 for no, the same that the product exit writes.
ui::DBRadioGroup* TF_Nota_Avulsa_Detalhe_Item::radioPauta(QWidget* dono, db::DataSource* ds, const QString& nome,
                                                          const QString& coluna) {
    auto* r = new ui::DBRadioGroup(dono, nome, "Base ICMS calculada com Pauta");
    r->setItems({"Sim", "Não"});
    r->setValues({"1", "3"});
    r->setColumns(2);
    r->bind(ds, coluna);
    return r;
}

void TF_Nota_Avulsa_Detalhe_Item::DBEdit15Exit() { validaCfop(DBEdit15); }

// The second tab checks the same column. After an error the cursor goes to the main tab's edit
// while that page is visible, and to this tab's edit when the layout hides it.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit15CompExit() { validaCfop(tsICMS->tabVisible() ? DBEdit15 : DBEdit15Comp); }

// Checks the CFOP on the row, for either tab. An unknown one takes the cursor to the edit given
// and aborts; a known one is tested against the note's states when the note asks for that, gets
// its description and, if it has changed, brings new PIS/COFINS rates.
void TF_Nota_Avulsa_Detalhe_Item::validaCfop(ui::DBEdit* foco) {
    // Whatever the checks say, the DIFAL sheet follows the CFOP left in the field.
    struct Difal {
        TF_Nota_Avulsa_Detalhe_Item* w;
        // A destructor runs on the early return and on the aborts as well as at the normal end,
        // which a call on the last line would not. Destructors are noexcept by default, so
        // HabilitaAbaDifal must not let an exception out.
        ~Difal() { w->HabilitaAbaDifal(); }
    } difal{this};
    // An empty CFOP is accepted while the item is being typed; only a filled one is looked up.
    if (!editando(ItemRow) || nulo("CODIGO_NATUREZA_OPERACAO")) return;
    // Restricted to outgoing operations ('S'): a CFOP that exists only for incoming notes is
    // reported as unknown.
    const db::ResultSet rs = conexao().select(
        "SELECT TIPO_NATUREZA, UPPER(NOME) FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
        {{"C", f("CODIGO_NATUREZA_OPERACAO")}});
    if (rs.rows.isEmpty()) {
        ui::showMessage("Natureza de Operação inexistente !", ui::MessageKind::Error);
        foco->setFocus();
        throw ui::Abort();
    }
    if (nota_->valida_cfop == 1) nota_->ValidaNaturezaPorEstado(rs.rows[0].value(0).toString(), foco);
    set("DESCRICAO_NATUREZA_OPERACAO", rs.rows[0].value(1));
    // The second and third PIS/COFINS rules are keyed by CFOP, so a new one can change situation
    // and rates. An unchanged CFOP skips them and keeps what is on the row.
    if (s("CODIGO_NATUREZA_OPERACAO") != old_cfop) parametros_pis_cofins_metodo_b();
}

// An empty code is not recorded, so the last filled situation stays the one compared on exit.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Enter() {
    if (!nulo("CODIGO_SITUACAO_TRIBUTARIA")) situacaoTributariaICMSAnterior = s("CODIGO_SITUACAO_TRIBUTARIA");
}

// Takes over a typed ICMS situation: its description and type, its deferral, the opening and
// clearing of edits and, only if the code is a new one, the desoneration and the monophasic
// figures.
void TF_Nota_Avulsa_Detalhe_Item::DBEdit25Exit() {
    const QString cst = s("CODIGO_SITUACAO_TRIBUTARIA");
    const db::ResultSet rs = conexao().select(
        "SELECT DESCRICAO, NVL(DIFERIMENTO, 0), NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", cst}});
    // An unknown code gives an empty row here, so the description is cleared and the type,
    // reduction and deferral flags become 0.
    const QVector<QVariant> r = rs.rows.value(0);
    set("DESCRICAO_SITUACAO_TRIBUTARIA", r.value(0));
    V_Diferimento = r.value(1).toInt();
    V_CodigoTipoTributacao = r.value(2).toInt();
    V_CodigoTipoReducao = r.value(3).toInt();
    V_CodigoSituacaoTributaria = cst;
    // The deferral follows the situation on the main tax tab; the second tab keeps what was typed.
    if (!tsICMS->tabVisible()) {
    } else if (V_Diferimento != 1) {
        set("ICMS_DIFERIDO", 0);
        DBEditDiferido->setEnabled(false);
    } else {
        DBEditDiferido->setEnabled(true);
        // A deferral or rate that stands at 0 is filled with the group's figure kept by the
        // product exit, while one typed by the user is left alone. So going to a situation without
        // deferral and back brings the group's percentage back.
        if (f("ICMS_DIFERIDO") == 0) set("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
        if (f("ICMS") == 0) set("ICMS", V_aliquota_ICMS);
    }
    if (NFE_transferencia_icms == 1) {
        set("ICMS", 0);
        set("VALOR_ICMS_NFE", 0);
    }
    verifica_situacao(cst, s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"), s("SITUACAO_TRIBUTARIA_PIS"));
    // What follows replaces figures, so it is left out when the code is the same as before;
    // otherwise merely passing through the field would discard typed amounts.
    if (cst == situacaoTributariaICMSAnterior) return;
    // The benefit's reduction fills an empty field only, and only where the situation allows one.
    // verifica_situacao has to come first, since it decides whether the reduction edit is enabled.
    if (V_PossuiResolucaoSefaz_33 == 1 && f("REDUCAO_BASE_ICMS") == 0 && V_ReducaoBeneficioFiscal > 0 && DBEditReducao->isEnabled())
        set("REDUCAO_BASE_ICMS", V_ReducaoBeneficioFiscal);
    CalculaDesoneracaoResolucao33();
    if (!cst.isEmpty()) situacaoTributariaICMSAnterior = cst;
    // The four situations treated as monophasic throughout this editor. The same list stands in
    // the product exit, in verifica_situacao and in the captions, and a new code would have to be
    // added to each.
    V_CSTTributacaoMonofasica = cst == "002" || cst == "015" || cst == "053" || cst == "061";
    // Leaving monophasic taxation clears its amounts, so that none of them goes on counting. The
    // reduction reason gets 9, the value the group query also uses when none is set.
    if (!produtoSelecionado() || !V_CSTTributacaoMonofasica) {
        for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            set(c, 0);
        set("MOTREDADREM", 9);
    } else {
        CarregaTributacaoMonofasica();
        // CarregaTributacaoMonofasica comes before this test, and the manual base is switched off
        // before the calculation, so the ICMS base is again a computed one.
        if (painelMonofasicoVisivel()) {
            set("BASE_ICMS_MANUAL", 0);
            CalculaICMSMonofasico();
        }
    }
}

// Applies the four situation codes to the editor: each opens or closes its edits, and while the
// row is being edited the amounts it does not allow are set to 0. It is called on opening, after a
// new product and after a typed situation. It reads the category's and the note's flags, so these
// have to be loaded first. A code not found counts as type 0, that is, not taxed.
void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins,
                                                     const QString& pis) {
    const db::ResultSet si = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), NVL(SUBSTITUICAO_TRIBUTARIA, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", icms}});
    const int tipoIcms = si.rows.value(0).value(0).toInt(), reducao = si.rows.value(0).value(1).toInt();
    const bool st = si.rows.value(0).value(2).toInt() == 1;
    V_CodigoTipoReducao = reducao;
    V_CodigoTipoTributacao = tipoIcms;
    V_CodigoSituacaoTributaria = icms;
    const bool editavel = editando(ItemRow);
    // A value already nothing (0 or empty) is left as it is: reopening an item changes none of its figures.
    auto zera = [&](std::initializer_list<const char*> campos) {
        // On a row that is only being viewed nothing is cleared, and just the state of the edits
        // changes.
        if (!editavel) return;
        for (const char* c : campos)
            if (f(c) != 0) set(c, 0);
    };
    // Edits of the second tab that are not twins of the main tab's: on a complementary note its bases and
    // values are typed there.
    const bool complemento = v_nota_complementar == 1;
    // Looks the edits up by name and passes over a name that is not found, so a page without one
    // of them needs no special case. A mistyped name would go unnoticed for the same reason.
    auto habilita = [this](std::initializer_list<const char*> nomes, bool ligado) {
        for (const char* n : nomes)
            if (auto* e = findChild<ui::DBEdit*>(n)) e->setEnabled(ligado);
    };
    if (tipoIcms == 1) {
        // Type 1 is the taxed one: the rate and the manual base box open, and the reduction only
        // if the situation has a reduction type.
        DBEditReducao->setEnabled(reducao != 0);
        if (reducao == 0) {
            zera({"REDUCAO_BASE_ICMS"});
            // The remembered values are set to 0 with the column, so the next exit of the
            // reduction is not taken for a change.
            old_aliquota_desoneracao = old_reducao_base_icms = 0;
        }
        chkLiberadaBaseICMS->setEnabled(true);
        DBEditIcms->setEnabled(true);
        if (complemento) habilita({"DBEditBaseIcmsComp", "DBEditValorIcmsComp"}, true);
    } else {
        // A situation that is not taxed closes rate, reduction and manual base. On a complementary
        // note the second tab's base stays open although its value is closed.
        DBEditIcms->setEnabled(false);
        DBEditReducao->setEnabled(false);
        chkLiberadaBaseICMS->setEnabled(false);
        habilita({"DBEditValorIcmsComp"}, false);
        if (complemento) habilita({"DBEditBaseIcmsComp"}, true);
        zera({"BASE_ICMS_MANUAL"});
        // An ICMS transfer document with a rate keeps its ICMS; every other note drops it.
        if (!(NFE_transferencia_icms == 1 && f("ICMS") > 0)) {
            zera({"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
            old_aliquota_desoneracao = old_reducao_base_icms = 0;
        }
    }
    HabilitaICMSST(st);
    if (st) {
        // Without an ST rate the leftovers of ST and of retained ST are cleared together; with one
        // they are kept.
        if (f("ALIQUOTA_ICMS_ST") <= 0)
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
                  "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
        // The ST modality starts as a copy of the item's ICMS modality, and only while it is
        // empty, so a later choice is not overwritten.
        if (editavel && nulo("MODALIDADE_ICMS_ST")) set("MODALIDADE_ICMS_ST", f("MODALIDADE_ICMS"));
        // The second tab types the ST of a taxed situation only; its reduction follows the situation's.
        habilita({"DBEditBaseSTComp", "DBEditAliquotaSTComp", "DBEditValorSTComp"}, tipoIcms == 1);
        DBEditReducaoSTComp->setEnabled(tipoIcms == 1 && reducao != 0);
        if (tipoIcms != 1)
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
        else if (reducao == 0)
            zera({"REDUCAO_BASE_ICMS_ST"});
    } else {
        // Without substitution the second tab's ST edits close and the ST base, rate, reduction
        // and value are cleared.
        habilita({"DBEditBaseSTComp", "DBEditAliquotaSTComp", "DBEditValorSTComp"}, false);
        zera({"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    }
    const db::ResultSet sp = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
        " WHERE CODIGO_SITUACAO_IPI = :C",
        {{"C", ipi}});
    // A situation that is taxed at rate zero counts as not taxed: its rate and value are closed
    // and cleared like those of an exempt one.
    const bool ipiTributado = sp.rows.value(0).value(0).toInt() == 1 && sp.rows.value(0).value(1).toInt() != 1;
    DBEditIpi->setEnabled(ipiTributado);
    DBEditIpiValor->setEnabled(ipiTributado);
    if (complemento) habilita({"DBEditBaseIpiComp"}, true);
    habilita({"DBEditIpiValorComp"}, complemento && ipiTributado);
    // The clearing and the recompute are held to a row being edited, so opening a stored item with
    // an exempt IPI does not calculate it anew.
    if (!ipiTributado && editavel) {
        zera({"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        // The item is recomputed without its IPI, as leaving the IPI rate does.
        AliquotaExit();
    }
    // Gives the type of a PIS/COFINS situation and whether it is taxed at rate zero; an empty or
    // unknown code gives type 0 and false.
    auto tipoPisCofins = [](const QString& codigo, int& tipo, bool& zero) {
        const db::ResultSet r = conexao().select(
            "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
            " WHERE CODIGO_SITUACAO = :C",
            {{"C", codigo}});
        tipo = r.rows.value(0).value(0).toInt();
        zero = r.rows.value(0).value(1).toInt() == 1;
    };
    int tipoPis = 0, tipoCofins = 0;
    bool zeroPis = false, zeroCofins = false;
    tipoPisCofins(pis, tipoPis, zeroPis);
    tipoPisCofins(cofins, tipoCofins, zeroCofins);
    // The manual-base boxes open by the situations, and only while the note is being typed.
    const QString situacaoNota = nota_->browser()->Q_Nota_Saida->fieldByName("SITUACAO").asString();
    // An empty situation is that of a note not stored yet, and "D" also counts as being typed. In
    // any other state the manual-base boxes stay closed, whatever the tax situation says.
    const bool digitando = situacaoNota.isEmpty() || situacaoNota == "D";
    // The boxes of a page that was not created are null and are passed over.
    auto caixas = [&](std::initializer_list<ui::DBCheckBox*> lista, bool ligado) {
        for (ui::DBCheckBox* c : lista)
            if (c) c->setEnabled(ligado && digitando);
    };
    const bool pisTributado = tipoPis == 1 && !zeroPis;
    // Here the edits follow the situation codes. Types 2 and 3 lose rate and value but keep the
    // base. Any other type except 1 loses the base too and passes its type on to COFINS: with PIS
    // at type 0 and COFINS at type 1, COFINS is treated as type 0, closed and cleared.
    if (metodo_pis_cofins == "METODO_A") {
        DBEditAliquotaPis->setEnabled(pisTributado);
        caixas({chkLiberadaBasePIS, chkLiberadaBasePIS2}, pisTributado);
        if (tipoPis == 2 || tipoPis == 3) {
            zera({"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"});
        } else if (tipoPis != 1) {
            zera({"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS"});
            tipoCofins = tipoPis;
        }
        // Decided after the PIS branch, because that may have replaced the COFINS type.
        DBEditAliquotaCofins->setEnabled(tipoCofins == 1 && !zeroCofins);
        caixas({chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, tipoCofins == 1 && !zeroCofins);
        if (tipoCofins == 2 || tipoCofins == 3)
            zera({"ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"});
        else if (tipoCofins != 1)
            zera({"ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS"});
    } else {
        // The rates come from the fiscal classification; a complementary note types them on its second tab.
        DBEditSituacaoPis->setEnabled(complemento);
        DBEditAliquotaPis->setEnabled(complemento && !zeroPis);
        DBEditAliquotaCofins->setEnabled(complemento && !zeroCofins);
        habilita({"DBEditSituacaoCofinsComp", "DBEditBasePisComp", "DBEditBaseCofinsComp"}, complemento);
        habilita({"DBEditValorPisComp"}, complemento && !zeroPis);
        habilita({"DBEditValorCofinsComp"}, complemento && !zeroCofins);
        // The COFINS boxes follow the PIS situation here, which fits the rule that one code is
        // written to both taxes.
        caixas({chkLiberadaBasePIS, chkLiberadaBasePIS2, chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, pisTributado);
    }
    V_CSTTributacaoMonofasica = icms == "002" || icms == "015" || icms == "053" || icms == "061";
    if (produtoSelecionado() && V_CSTTributacaoMonofasica) {
        // The code alone is not enough: the product must also be under monophasic taxation for the
        // group to be shown. The calculation then needs the group shown and the row being edited,
        // so viewing an item does not change it.
        ExibeTributacaoMonofasica(!nulo("SEQUENCIAL_PRODUTO") && ProdutoTributacaoMonofasica("P", f("SEQUENCIAL_PRODUTO")) == 1);
        if (painelMonofasicoVisivel() && editavel) CalculaICMSMonofasico();
    }
    // The IVA sheet: the rate of a taxed situation; on a complementary note also its base and value.
    DBEditAliquotaIVA->setEnabled(tipoIcms == 1);
    habilita({"DBEditValorIVA"}, complemento && tipoIcms == 1);
    if (complemento) habilita({"DBEditBaseIVA"}, true);
    // An ICMS transfer document under "090" types its ICMS base, rate and value.
    if (icms == "090" && NFE_transferencia_icms == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEditBaseIcms, DBEditIcms, DBEditValorIcms, chkLiberadaBaseICMS})
            w->setEnabled(true);
        // Called after the enabling above, so that the release of the base is settled by the box
        // with its final state.
        LiberaBaseManual(chkLiberadaBaseICMS);
    }
    // Kept at the end: the captions and the twin edits take the values and states that the steps
    // above have set.
    LegendasICMS();
    sincronizaGemeos();
}

// --- Exits that recompute ---------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::recalcula() {
    // Viewing an item must not change it, so the exits can call this freely without testing the
    // state themselves.
    if (!editando(ItemRow)) return;
    // Starts from the amount the user types: with the category's flag at 1 the total stands and
    // the unit value is derived, otherwise the unit value stands and the total is derived. The
    // wrong direction would overwrite the typed amount.
    if (v_lancar_item_valor_total == 1)
        Valor_Unitario();
    else
        Valor_Total();
}

// The ICMS reduction of the second tab: a complementary note's base is its total less the reduction (unless
// typed by hand); any other note is recomputed. A changed reduction recomputes the desoneration.
void TF_Nota_Avulsa_Detalhe_Item::ReducaoComplementoExit() {
    if (!editando(ItemRow)) return;
    if (v_nota_complementar == 1) {
        // With a total of 1000 and a reduction of 20 the base becomes 1000 - 200 = 800; the
        // reduced part is rounded to two decimals before it is taken off. A total of 0 or a manual
        // base leaves the base as it is.
        if (f("VALOR_TOTAL") != 0 && int(f("BASE_ICMS_MANUAL")) == 0)
            set("BASE_CALCULO_ICMS", f("VALOR_TOTAL") - RedondaValores(f("REDUCAO_BASE_ICMS") * f("VALOR_TOTAL") / 100, 2));
    } else {
        recalcula();
    }
    // As on the main tab, only a changed reduction touches the desoneration, and the new value is
    // remembered for the next exit.
    if (f("REDUCAO_BASE_ICMS") != old_reducao_base_icms) {
        CalculaDesoneracaoResolucao33();
        old_reducao_base_icms = qMax(0.0, f("REDUCAO_BASE_ICMS"));
    }
}

// Coming to the PIS/COFINS page: its manual-base boxes release their bases again and the values shown are
// recomputed (a complementary note keeps its typed values).
void TF_Nota_Avulsa_Detalhe_Item::PageControlImpostosChange() {
    // The cursor goes to the first DIFAL amount if that edit can take it; the other pages need
    // nothing and leave at the next test.
    if (PageControlImpostos->activePage() == tsDIFAL) focaSePuder(findChild<QWidget*>("DBEditBaseDestino"));
    if (PageControlImpostos->activePage() != tsPISCOFINS) return;
    // The bases are released before the recompute at the end, so that the amounts shown take the
    // state of the boxes into account.
    LiberaBaseManual(chkLiberadaBasePIS);
    LiberaBaseManual(chkLiberadaBaseCofins);
    for (const char* nome : {"DBEditValorPis", "DBEditValorCofins"})
        if (auto* e = findChild<ui::DBEdit*>(nome)) e->setEnabled(false);
    if (v_nota_complementar != 1) recalcula();
}

// A rate or reduction edit: on a complementary note the values stand as typed; otherwise the item is
// recomputed, and IBS/CBS follow.
void TF_Nota_Avulsa_Detalhe_Item::AliquotaExit() {
    // The recompute comes first because IBS/CBS takes the PIS, COFINS and ICMS values as inputs.
    // The refresh is also skipped while the product code is empty, as the calculation depends on
    // the product's classification.
    if (v_nota_complementar != 1) recalcula();
    if (!DBEdit9->text().trimmed().isEmpty() && V_ReformaTributariaAtiva) AtualizaIBSCBS();
}

// The PIS or COFINS base and rate of the second tab: after the chain (not on a complementary note) the value
// is the typed base at the typed rate, an empty base or rate read as 0.
void TF_Nota_Avulsa_Detalhe_Item::PisCofinsComplementoExit(const char* base, const char* aliquota, const char* valor,
                                                           bool taxa) {
    // The item is recomputed before the value is written, so the product of typed base and rate is
    // what remains.
    if (v_nota_complementar != 1) recalcula();
    if (editando(ItemRow)) {
        // A base of 1000 at 1.65 gives 1.65 * 1000 / 100 = 16.5. The zeros are stored as well, so
        // the columns do not stay empty.
        if (nulo(base)) set(base, 0);
        if (nulo(aliquota)) set(aliquota, 0);
        set(valor, f(aliquota) * f(base) / 100);
    }
    // The caller chooses through taxa whether IBS/CBS follows.
    if (taxa && !DBEdit9->text().trimmed().isEmpty() && V_ReformaTributariaAtiva) AtualizaIBSCBS();
}

// The order is that of dependence: totals first, then ISS and desoneration, and IBS/CBS last,
// because its test for changes looks at the total, the discount and the taxes. The other exits of
// this group keep the same order.
void TF_Nota_Avulsa_Detalhe_Item::QuantidadeExit() {
    new_quantidade = f("QUANTIDADE");
    recalcula();
    CalculaISS();
    CalculaValorDesoneracao();
    AtualizaIBSCBS();
}

// The weight goes through the same chain as the quantity, starting with the direction chosen by
// recalcula.
void TF_Nota_Avulsa_Detalhe_Item::PesoExit() {
    new_peso = f("PESO");
    recalcula();
    CalculaValorDesoneracao();
    AtualizaIBSCBS();
}

// A typed unit value gives the total whatever the category says, so Valor_Total is called directly
// and not through recalcula.
void TF_Nota_Avulsa_Detalhe_Item::UnitarioExit() {
    new_unitario = f("VALOR_UNITARIO");
    if (editando(ItemRow)) {
        Valor_Total();
        CalculaISS();
        CalculaValorDesoneracao();
        AtualizaIBSCBS();
    }
    // With neither quantity nor weight the total cannot follow from the unit value, so the total
    // is opened for typing as well.
    if (f("QUANTIDADE") == 0 && f("PESO") == 0) DBEditTotal->setEnabled(true);
}

// The mirror of UnitarioExit: the typed total gives the unit value, and with neither quantity nor
// weight the unit value is opened too.
void TF_Nota_Avulsa_Detalhe_Item::TotalExit() {
    if (editando(ItemRow)) {
        Valor_Unitario();
        CalculaISS();
        CalculaValorDesoneracao();
        AtualizaIBSCBS();
    }
    if (f("QUANTIDADE") == 0 && f("PESO") == 0) DBEditUnitario->setEnabled(true);
}

void TF_Nota_Avulsa_Detalhe_Item::DescontoPercExit() {
    // A negative percentage is ignored altogether: nothing is recomputed and the kind of discount
    // typed last stays as it was.
    if (f("DESCONTO_PERCENTUAL") < 0) return;
    // Records which of the two discounts was typed last, set before the recompute so that the
    // choice is known while it runs.
    campoDesconto = "PERC";
    if (!editando(ItemRow)) return;
    // Removing the percentage removes the amount as well; otherwise the old amount would stay on
    // the item as a discount.
    if (f("DESCONTO_PERCENTUAL") == 0) set("DESCONTO_VALOR", 0);
    recalcula();
    CalculaValorDesoneracao();
    AtualizaIBSCBS();
}

// The counterpart for the amount: it marks the amount as the one typed and clears the percentage
// when the amount is 0.
void TF_Nota_Avulsa_Detalhe_Item::DescontoValorExit() {
    if (f("DESCONTO_VALOR") < 0) return;
    campoDesconto = "VALOR";
    if (!editando(ItemRow)) return;
    if (f("DESCONTO_VALOR") == 0) set("DESCONTO_PERCENTUAL", 0);
    recalcula();
    CalculaValorDesoneracao();
    AtualizaIBSCBS();
}

void TF_Nota_Avulsa_Detalhe_Item::btnCalcularDifalClick() {
    // The question is asked only when there is something to lose, that is, when one of the three
    // DIFAL amounts is above 0. Any answer but yes leaves them as they are.
    if (f("VALOR_ICMS_INTER_UF_REM") > 0 || f("VALOR_ICMS_INTER_UF_DESTINO") > 0 || f("VALOR_COMBATE_POBREZA") > 0) {
        if (ui::ask("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados.", ui::Buttons::YesNo, ui::mrNone, "",
                    ui::MessageKind::Confirmation) != ui::mrYes)
            return;
    }
    CalculaDifal();
}

// --- IBS/CBS ---------------------------------------------------------------------------------------------

bool TF_Nota_Avulsa_Detalhe_Item::CamposIBSCBSAlterados() {
    // A new row has no stored figures to compare with, so it is calculated each time it is asked
    // for.
    if (ItemRow->state() == db::DataSetState::Insert) return true;
    // Compares the row's old and current value of each input and stops at the first difference.
    // This spares a call to the database function on each field exit of a stored item that has not
    // changed.
    for (const char* c : kCamposIBSCBS) {
        const db::Field& f = ItemRow->fieldByName(c);
        // The calculation reads an empty input as 0, so empty and 0 ask the same question.
        if (f.oldValue().toDouble() != f.value().toDouble()) return true;
    }
    return false;
}

// Gathers the inputs from three places: the destination fields loaded by CarregaDestinoIBSCBS, the
// note's header for date and freight, and the item for the rest. The amounts are read as they
// stand, so the calculations that feed them must have run before.
TParametrosImposto TF_Nota_Avulsa_Detalhe_Item::MontaParametrosIBSCBS() {
    TParametrosImposto p;
    p.UF_DESTINO = V_UF_DESTINO;
    p.ID_CIDADE = V_ID_CIDADE;
    p.ID_CNAE = V_ID_CNAE;
    p.ID_ENTIDADE = V_ID_ENTIDADE;
    p.ID_CLASSIFICACAO_FISCAL = f("ID_CLASSIFICACAO_FISCAL");
    p.DATA_EMISSAO = Cabecalho->fieldByName("DATA_EMISSAO").asDateTime();
    // The box says "typed by hand" and the function expects "calculate", so the flag is turned
    // round: a box at 1 sends 0 together with the typed base, and any other value sends 1. The
    // state and municipal IBS values below work the same way.
    p.CALCULA_BASE_IBS_CBS = int(f("LIBERADO_BASE_CALCULO_IBS_CBS")) == 1 ? 0 : 1;
    p.BASE_CALCULO_IBS_CBS = f("BASE_CALCULO_IBS_CBS");
    p.VALOR_TOTAL_PRODUTO = f("VALOR_TOTAL");
    p.VALOR_FRETE = h("FRETE");
    p.VALOR_OUTRAS_DESPESAS = f("DESPESAS_ACESSORIAS");
    p.VALOR_IS = f("ISS");
    p.VALOR_DESCONTO = f("DESCONTO_VALOR");
    p.VALOR_PIS = f("VALOR_PIS_NFE");
    p.VALOR_COFINS = f("VALOR_COFINS_NFE");
    p.VALOR_ICMS = f("VALOR_ICMS_NFE");
    p.VALOR_FCP = f("VALOR_COMBATE_POBREZA");
    p.VALOR_FCP_UF_DEST = f("VALOR_ICMS_INTER_UF_DESTINO");
    p.VALOR_ICMS_MONO = f("VICMSMONORETEN");
    p.CALCULA_VALOR_IBS_UF = int(f("LIBERADO_VALOR_IBS_UF")) == 1 ? 0 : 1;
    p.VALOR_IBS_UF = f("VALOR_IBS_UF");
    p.CALCULA_VALOR_IBS_MUN = int(f("LIBERADO_VALOR_IBS_MUN")) == 1 ? 0 : 1;
    p.VALOR_IBS_MUN = f("VALOR_IBS_MUN");
    return p;
}

// Finds where the supply goes. The client gives entity, state, city and default CNAE; a delivery
// place on the note then replaces state and city, while entity and CNAE remain the client's. MIN
// picks one CNAE if several are marked as default.
void TF_Nota_Avulsa_Detalhe_Item::CarregaDestinoIBSCBS() {
    const db::ResultSet rs = conexao().select(
        "SELECT C.ID_ENTIDADE, C.UF, C.CODIGO_CIDADE, (SELECT MIN(N.ID_CNAE) FROM KORVA_VEN.CNAE_CLIENTE N\n"
        "   WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND N.PADRAO = 1) FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :C",
        {{"C", h("CODIGO_CLIENTE")}});
    if (!rs.rows.isEmpty()) {
        V_ID_ENTIDADE = rs.rows[0].value(0).toDouble();
        V_UF_DESTINO = rs.rows[0].value(1).toString();
        V_ID_CIDADE = rs.rows[0].value(2).toDouble();
        V_ID_CNAE = rs.rows[0].value(3).toDouble();
    }
    // Without a delivery place the client's own address is the destination.
    if (Cabecalho->fieldByName("SEQUENCIAL_LOCAL_ENTREGA").isNull()) return;
    const db::ResultSet le = conexao().select(
        // A place without its city takes the city of its postal code.
        "SELECT L.UF, NVL(L.CODIGO_CIDADE, (SELECT MAX(CI.ID_CIDADE) FROM KORVA_FIN.CEP CE\n"
        "                                   JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.ID_CIDADE\n"
        "                                  WHERE REPLACE(CE.CEP, '-', '') = REPLACE(L.CEP, '-', '')))\n"
        "  FROM KORVA_FIN.V_LOCAL_ENTREGA L WHERE L.SEQUENCIAL_LOCAL_ENTREGA = :L AND L.CODIGO_CLIENTE = :C",
        {{"L", h("SEQUENCIAL_LOCAL_ENTREGA")}, {"C", h("CODIGO_CLIENTE")}});
    // The place has to belong to the note's client. If it does not, or no longer exists, the
    // client's address loaded above stays in force.
    if (le.rows.isEmpty()) return;
    V_UF_DESTINO = le.rows[0].value(0).toString();
    V_ID_CIDADE = le.rows[0].value(1).toDouble();
}

// Brings the item's IBS/CBS columns up to date. With the reform not in force it removes figures
// left on the row; otherwise it asks the database function, if an input has changed, and stores
// the answer without touching what was released for typing.
void TF_Nota_Avulsa_Detalhe_Item::AtualizaIBSCBS() {
    if (!V_ReformaTributariaAtiva) {
        // An empty situation is taken to mean that there are no figures on the row, so an item
        // from before the reform is not modified at all.
        if (s("CST_IBS_CBS").isEmpty()) return;
        for (const char* c : {"CST_IBS_CBS", "ID_CCLASSTRIB_IBS_CBS", "CCLASS_TRIB"}) set(c, QVariant());
        for (const char* c : kColunasRetorno)
            if (ItemRow->findField(c)) set(c, 0);
        return;
    }
    if (!CamposIBSCBSAlterados()) return;
    // The destination is loaded once on opening; it is looked up again only while both state and
    // city are missing.
    if (V_UF_DESTINO.isEmpty() && V_ID_CIDADE == 0) CarregaDestinoIBSCBS();
    const TRetorno r = CalculaImpostosReformaTributaria(MontaParametrosIBSCBS());
    set("CST_IBS_CBS", r.CST_IBS_CBS.isEmpty() ? QVariant() : QVariant(r.CST_IBS_CBS));
    set("ST_IBSCBS_DESCRICAO", r.DESCICAO_CST_IBS_CBS);
    set("ID_CCLASSTRIB_IBS_CBS", r.ID_CCLASSTRIB_IBS_CBS);
    set("CCLASS_TRIB", r.CCLASS_TRIB);
    set("NOME_CCLASS_TRIB", r.NOME_CCLASS_TRIB);
    // Joins each amount that can be typed by hand to the box that releases it. Result columns that
    // are not listed here, such as the rates, are replaced at each calculation.
    const QHash<QString, const char*> guardados = {{"VALOR_DIFERIMENTO_IBS_UF", "LIBERADO_DIFERIMENTO_IBS_UF"},
                                                   {"VALOR_IBS_UF", "LIBERADO_VALOR_IBS_UF"},
                                                   {"VALOR_DIFERIMENTO_IBS_MUN", "LIBERADO_DIFERIMENTO_IBS_MUN"},
                                                   {"VALOR_IBS_MUN", "LIBERADO_VALOR_IBS_MUN"},
                                                   {"VALOR_DIFERIMENTO_CBS", "LIBERADO_DIFERIMENTO_CBS"},
                                                   {"VALOR_CBS", "LIBERADO_VALOR_CBS"},
                                                   {"BASE_CALCULO_IBS_CBS", "LIBERADO_BASE_CALCULO_IBS_CBS"}};
    for (const char* c : kColunasRetorno) {
        const char* caixa = guardados.value(c, nullptr);
        // A released amount keeps what was typed. With LIBERADO_VALOR_CBS at 1, VALOR_CBS stays
        // while ALIQUOTA_CBS is still renewed from the result.
        if (caixa && int(f(caixa)) == 1) continue;
        set(c, r.valor(c));
    }
}

// --- Export references ---------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe_Item::ConfiguraAbaExportacao() {
    if (ValorConfiguracao("UTILIZA_EXPORTACAO").toInt() != 0) {
        tsExportacao->setTabVisible(false);
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT SUB_OPERACAO, NVL(VENDA_EXPORTACAO_INDIRETA, 0), NVL(VENDA_EXPORTACAO_LOTE, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO\n"
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
        {{"C", h("SEQUENCIAL_CATEGORIA_PEDIDO")}});
    const QVector<QVariant> c = rs.rows.value(0);
    // Only a category with the sub-operation "EXP" shows the export page; a category that is not
    // found gives an empty text and hides it too.
    if (c.value(0).toString() != "EXP") {
        tsExportacao->setTabVisible(false);
        return;
    }
    tsExportacao->setTabVisible(true);
    const bool indireta = c.value(1).toInt() == 1, lote = c.value(2).toInt() == 1;
    // The inner pages list referenced documents and are needed only for indirect or batch exports.
    // For a plain export the outer page remains with its drawback number.
    pgcExportacao->setVisible(indireta || lote);
    if (!indireta && !lote) return;
    tsNotaEntradaRef->setTabVisible(indireta);
    tsNotaSaidaRef->setTabVisible(lote);
    // Only the lists in use are reopened, so that they show the references of the item on show.
    if (indireta) reabreExportacao(*Q_ItemExportacao);
    if (lote) reabreExportacao(*Q_ItemExportacaoSaida);
    // When both kinds apply, the incoming notes come to the front.
    pgcExportacao->setActivePage(indireta ? tsNotaEntradaRef : tsNotaSaidaRef);
}

// Compares the quantity referenced in the export documents with the item's and throws on a
// difference. Closing the form, starting another item and saving all pass through here, so an
// unbalanced item cannot be left by these ways.
void TF_Nota_Avulsa_Detalhe_Item::ValidaQuantidadeExportada() {
    // Applies only where references are expected. The inner pages are tested with isHidden, which
    // does not depend on whether the export tab is the one in front.
    if (!tsExportacao->tabVisible() || pgcExportacao->isHidden()) return;
    // The sum is taken from the stored references and not from the grid, rounded to three
    // decimals; an item without references counts as 0.
    const double E = conexao()
                         .scalar("SELECT ROUND(NVL(SUM(QUANTIDADE_EXPORTADA), 0), 3) FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO\n"
                                 " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                                 {{"I", f("SEQUENCIAL_ITEM_NOTA_SERVICO")}})
                         .toDouble();
    // An item in KG is measured by its weight, any other by its quantity. An item of 1000 KG with
    // references of 600 and 300 gives 900 against 1000, and the message says "menor".
    const double Q = s("CODIGO_UNIDADE_MEDIDA").toUpper() == "KG" ? f("PESO") : f("QUANTIDADE");
    if (E == Q) return;
    ui::showMessage(QString("Atenção! Na aba exportação, a quantidade informada que será exportada está %1 que a quantidade do "
                            "item da Nota! Quantidade exportada:%2, Quantidade do item:%3.  Por Favor verifique!")
                        .arg(E > Q ? "maior" : "menor")
                        .arg(db::floatToStr(E), db::floatToStr(Q)),
                    ui::MessageKind::Error);
    throw ui::Abort();
}

// --- Assets --------------------------------------------------------------------------------------------

int TF_Nota_Avulsa_Detalhe_Item::quantidadeBens() {
    // Counts the links stored in the database, so the limit does not depend on the grid being up
    // to date.
    return conexao()
        .scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_NOTA_SERVICO_BEM WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                {{"I", ItemRow->fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").value()}})
        .toInt();
}

void TF_Nota_Avulsa_Detalhe_Item::b_IncluiBemClick() {
    // The link refers to the item by its number, so pending edits are saved before it is made; the
    // row then goes back to editing and the user can carry on typing.
    if (editando(ItemRow)) {
        Grava();
        ItemRow->edit();
    }
    // The limit is tested before adding, hence "greater or equal": with a quantity of 2 and two
    // assets linked, the third is refused.
    if (quantidadeBens() >= f("QUANTIDADE")) {
        ui::showMessage("A quantidade de bens não pode ser maior que a quantidade total de itens!", ui::MessageKind::Warning);
        if (DBEditQuantidade->isEnabled()) DBEditQuantidade->setFocus();
        throw ui::Abort();
    }
    TF_PesquisaGlobal5 pesquisa(this);
    // Offers assets that have not been written off and are not linked to this item yet, so the
    // same asset cannot be chosen twice for it. The item's number is put into the text as a whole
    // number.
    const QVariant bem = pesquisa.Open(
        "SELECT B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\", B.ID_BEM \"ID\" FROM KORVA_FIS.BEM B\n"
        " WHERE B.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO_BEM L\n"
        "   WHERE L.ID_BEM = B.ID_BEM AND L.SEQUENCIAL_ITEM_NOTA_SERVICO = " +
            QString::number(qint64(f("SEQUENCIAL_ITEM_NOTA_SERVICO"))) + ")",
        3, 1, 1, pgWordSearch);
    if (bem.isNull()) return;
    // The block commits by itself, together with anything else pending on this connection. The
    // link therefore stays even if the item's edit is cancelled afterwards.
    conexao().execute("BEGIN INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO_BEM (ID_ITEM_NOTA_SERVICO_BEM, ID_BEM, SEQUENCIAL_ITEM_NOTA_SERVICO)\n"
                      " VALUES (KORVA_MAT.SQ_ITEM_NOTA_SERVICO_BEM.NEXTVAL, :B, :I); COMMIT; END;",
                      {{"B", bem}, {"I", f("SEQUENCIAL_ITEM_NOTA_SERVICO")}});
    // Closing and opening runs the query again with the parameter set in FormShow, which is still
    // this item's number.
    Q_Bens->close();
    Q_Bens->open();
}

void TF_Nota_Avulsa_Detalhe_Item::b_ExcluiBemClick() {
    // An empty list has no current row to delete, so it is tested before the question is asked.
    if (Q_Bens->isEmpty() || ui::ask("Deseja excluir registro?") != ui::mrYes) return;
    // Removes only the link between item and asset, not the asset itself, and commits at once as
    // the insertion does.
    conexao().execute("BEGIN DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO_BEM WHERE ID_ITEM_NOTA_SERVICO_BEM = :ID; COMMIT; END;",
                      {{"ID", Q_Bens->fieldByName("ID_ITEM_NOTA_SERVICO_BEM").value()}});
    Q_Bens->close();
    Q_Bens->open();
}

// Serves the search buttons of both tabs. The cursor is placed on the CFOP edit first, so that its
// entry can record the current CFOP before the search replaces it.
void TF_Nota_Avulsa_Detalhe_Item::b_NaturezaOperacaoClick(bool segundaAba) {
    (segundaAba ? DBEdit15Comp : DBEdit15)->setFocus();
    // With CFOP validation only the natures the note's states allow are offered.
    const bool valida = nota_->valida_cfop == 1;
    // The type of nature is asked for only when the note validates the CFOP; otherwise it stays
    // empty and the condition on it is left out of the statement.
    const QString tipo = valida ? nota_->TipoNaturezaPorEstado() : QString();
    const QVariant cfop = PesquisaGlobal5Parametros(
        this,
        QString("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"%1\" FROM KORVA_MAT.NATUREZA_OPERACAO\n"
                " WHERE OPERACAO = 'S'%2 ORDER BY NOME")
            .arg(tipo == "DE" ? "Nome" : "Descrição", valida ? " AND TIPO_NATUREZA = :TIPO" : ""),
        1, true, {{"TIPO", tipo}});
    // A cancelled search leaves the row and its state untouched.
    if (cfop.isNull() || !cfop.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_NATUREZA_OPERACAO", cfop);
    // Writing the column does not leave the field, so the exit of the right tab is called by hand
    // to check the new CFOP and fill its description.
    segundaAba ? DBEdit15CompExit() : DBEdit15Exit();
}

// Shows or hides the monophasic group, renews the captions and, when showing, opens the edits by
// the last two digits of the situation: "015" gives "15" and "061" gives "61".
void TF_Nota_Avulsa_Detalhe_Item::ExibeTributacaoMonofasica(bool visivel) {
    GroupMonofasico->setVisible(visivel);
    LegendasICMS();
    if (visivel) HabilitaCamposMonofasico(s("CODIGO_SITUACAO_TRIBUTARIA").right(2));
}

// The captions follow the situation code and not the visibility of the group, because the same
// three edits hold an ad rem rate, a monophasic base and its ICMS under these codes.
void TF_Nota_Avulsa_Detalhe_Item::LegendasICMS() {
    const QString cst = s("CODIGO_SITUACAO_TRIBUTARIA");
    const bool monofasico = cst == "002" || cst == "015" || cst == "053" || cst == "061";
    const std::pair<ui::DBEdit*, std::pair<const char*, const char*>> legendas[] = {
        {DBEditIcms, {"Valor ad rem", "Alíquota"}},
        {DBEditBaseIcms, {"Base ICMS Monofásico", "Base Cálculo"}},
        {DBEditValorIcms, {"Valor ICMS", "Valor Imposto"}}};
    // The labels are found through their buddies, since the form keeps no pointers to them.
    for (QLabel* l : findChildren<QLabel*>())
        for (const auto& [edit, textos] : legendas)
            if (l->buddy() == edit) l->setText(monofasico ? textos.first : textos.second);
}

// Narrows the edits to what a monophasic situation allows. It runs after the general rules of
// verifica_situacao, so for these codes its word is the last on rate, reduction and deferral.
void TF_Nota_Avulsa_Detalhe_Item::HabilitaCamposMonofasico(const QString& codigo) {
    auto edit = [this](const char* nome) { return findChild<ui::DBEdit*>(nome); };
    // The positions matter: the table below names the open edit by its index, where 1 is the
    // retained ad rem rate and 4 the rate retained before. A change of order here has to be made
    // there too.
    QWidget* monofasicos[] = {edit("DBEditQbcMonoReten"), DBEditAdRemReten, edit("DBEditValorMonoReten"),
                              edit("DBEditQbcMonoRet"),   DBEditAdRemRet,   edit("DBEditValorMonoRet")};
    // A monophasic product under an ordinary situation keeps its group on view, but only the
    // normal rate can be typed.
    if (!CSTMonofasico(s("CODIGO_SITUACAO_TRIBUTARIA"))) {
        DBEditIcms->setEnabled(true);
        for (QWidget* w : monofasicos) w->setEnabled(false);
        return;
    }
    // Per code: reduction, deferral, desoneration and which one of the six monophasic edits is typed.
    struct Regra {
        const char* codigo;
        bool diferido;
        int aberto;  // index in `monofasicos`, -1 none
        bool aliquota;
    } regras[] = {{"02", false, -1, true}, {"15", false, 1, true}, {"53", true, -1, true}, {"61", false, 4, false}};
    // For "15" reduction, deferral and desoneration close, and of the six edits only index 1
    // opens. "53" opens the deferral and none of the six; "61" opens index 4 and closes the item's
    // own rate. The other codes leave that rate as they find it.
    for (const Regra& r : regras) {
        if (codigo != r.codigo) continue;
        if (!r.aliquota) DBEditIcms->setEnabled(false);
        DBEditReducao->setEnabled(false);
        DBEditDiferido->setEnabled(r.diferido);
        DBEditAliquotaDesoneracao->setEnabled(false);
        DBEditValorDesoneracao->setEnabled(false);
        for (int i = 0; i < 6; ++i) monofasicos[i]->setEnabled(i == r.aberto);
    }
}

// Services among the service materials, products among the products, each by the word searched.
void TF_Nota_Avulsa_Detalhe_Item::b_produtoClick() {
    // The cursor goes to the code first, so that DBEdit9Enter can record the present product and
    // the exit below recognises a different one.
    DBEdit9->setFocus();
    const bool servico = s("TIPO") == "S";
    const QVariant v = PesquisaGlobalParametros(
        servico ? "SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\" FROM KORVA_MAT.MATERIAL\n"
                  " WHERE TIPO_MATERIAL = 'S' AND UPPER(NOME) LIKE UPPER(:WordSearch) ORDER BY NOME"
                : "SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Código\" FROM KORVA_VEN.PRODUTO\n"
                  " WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) ORDER BY DESCRICAO",
        servico ? 1 : 2, true);
    // A search closed without a choice changes nothing and does not start an edit.
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO", v);
    // Choosing from the list does not leave the field, so the exit is run by hand: it validates
    // the code and loads the item, and may abort as it does for a typed code.
    DBEdit9Exit();
}
