// The item editor's IPI, PIS and COFINS situation lookups and exits, and the manual-base boxes that let the
// user type a base the value chain then keeps.
#include <QBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "notes/standalone/nota_avulsa.h"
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

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The module's first lookup dialog over a code and description list; Null when cancelled.
const char* const kPisCofinsSaida =
    "SELECT /*PRG# 4489*/ CODIGO_SITUACAO_PIS_COFINS \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
    "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S'";

}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::ligaSituacoes() {
    db::DataSource* ds = nota_->DS_Item_Servico;
    auto caixa = [&](QBoxLayout* l, const QString& nome, const QString& coluna) {
        auto* c = new ui::DBCheckBox(this, nome);
        c->bind(ds, coluna);
        c->valueChecked = "1";
        c->valueUnchecked = "0";
        c->setToolTip("Alterar o valor da base de cálculo");
        c->onClick = [this, c](QObject*) { LiberaBaseManual(c); };
        l->addWidget(c);
        return c;
    };
    auto base = [&](QBoxLayout* l, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        e->setEnabled(false);
        return e;
    };
    chkLiberadaBaseICMS->onClick = [this](QObject*) { LiberaBaseManual(chkLiberadaBaseICMS); };
    ligaF3(DBEdit25, [this] { b_situacaoClick(); });
    DBEditSituacaoIpi->onExit = [this](QObject*) { DBEditSituacaoIpiExit(); };
    ligaF3(DBEditSituacaoIpi, [this] { b_SituacaoIpiClick(DBEditSituacaoIpi); });
    DBEditSituacaoPis->onExit = [this](QObject*) { DBEditSituacaoPisExit(); };
    ligaF3(DBEditSituacaoPis, [this] { b_SituacaoPisClick(); });
    auto* pis = static_cast<QBoxLayout*>(tsPISCOFINS->layout());
    chkLiberadaBasePIS = caixa(pis, "chkLiberadaBasePIS", "BASE_PIS_MANUAL");
    DBEditBasePis = base(pis, "DBEditBasePis", "Base PIS", "BASE_CALCULO_PIS");
    chkLiberadaBaseCofins = caixa(pis, "chkLiberadaBaseCofins", "BASE_COFINS_MANUAL");
    DBEditBaseCofins = base(pis, "DBEditBaseCofins", "Base COFINS", "BASE_CALCULO_COFINS");
    // A base typed by hand gives its value at once (a complementary note's values stand as typed).
    DBEditBasePis->onExit = DBEditBaseCofins->onExit = [this](QObject*) {
        if (v_nota_complementar != 1) recalcula();
    };
}

void TF_Nota_Avulsa_Detalhe_Item::LiberaBaseManual(ui::DBCheckBox* caixa) {
    AplicaBaseManual(caixa);
    if (caixa != chkLiberadaBaseICMS || !editando(ItemRow)) return;
    const QString cst = s("CODIGO_SITUACAO_TRIBUTARIA");
    V_CSTTributacaoMonofasica = cst == "002" || cst == "015" || cst == "053" || cst == "061";
    if (produtoSelecionado() && painelMonofasicoVisivel() && V_CSTTributacaoMonofasica && !nulo("SEQUENCIAL_PRODUTO"))
        CalculaICMSMonofasico();
}

void TF_Nota_Avulsa_Detalhe_Item::AplicaBaseManual(ui::DBCheckBox* caixa) {
    const bool libera = caixa->isChecked() && caixa->isEnabled();
    const char* nome = caixa == chkLiberadaBaseICMS || caixa == chkLiberadaBaseICMS2  ? "BASE_CALCULO_ICMS"
                       : caixa == chkLiberadaBasePIS || caixa == chkLiberadaBasePIS2 ? "BASE_CALCULO_PIS"
                                                                                       : "BASE_CALCULO_COFINS";
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>())
        if (e->link().fieldName().compare(nome, Qt::CaseInsensitive) == 0 && !e->objectName().startsWith("DBEditBaseIVA"))
            e->setEnabled(libera);
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaBaseManual() {
    const QString situacao = nota_->browser()->Q_Nota_Saida->fieldByName("SITUACAO").asString();
    const bool digitando = situacao.isEmpty() || situacao == "D";
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadaBasePIS, chkLiberadaBaseCofins, chkLiberadaBaseICMS2,
                              chkLiberadaBasePIS2, chkLiberadaBaseCofins2})
        if (c) c->setEnabled(digitando);
    // A base stored as typed by hand opens as typed by hand.
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadaBasePIS, chkLiberadaBaseCofins}) AplicaBaseManual(c);
}

void TF_Nota_Avulsa_Detalhe_Item::b_situacaoClick() {
    const bool complemento = PageControlImpostos->activePage() == TabSheetComplemento;
    QWidget* edit = complemento ? findChild<ui::DBEdit*>("DBEdit25Comp") : DBEdit25;
    if (edit) edit->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT CODIGO_SITUACAO_TRIBUTARIA \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY CODIGO_SITUACAO_TRIBUTARIA", 1, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("CODIGO_SITUACAO_TRIBUTARIA", v.toString());
    DBEdit25Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::b_SituacaoIpiClick(ui::DBEdit* edit) {
    edit->setFocus();
    const QVariant v = PesquisaGlobalParametros(
        "SELECT /*PRG #7424*/ CODIGO_SITUACAO_IPI \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'S' ORDER BY 1", 1, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("SITUACAO_TRIBUTARIA_IPI", v.toString());
    DBEditSituacaoIpiExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoIpiExit() {
    if (!editando(ItemRow)) return;
    set("DESCRICAO_SITUACAO_IPI", BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI",
                                             "operacao = 'S'", s("SITUACAO_TRIBUTARIA_IPI")));
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
}

void TF_Nota_Avulsa_Detalhe_Item::b_SituacaoPisClick() {
    DBEditSituacaoPis->setFocus();
    const QVariant v = PesquisaGlobal5Parametros(
        this,
        "SELECT /*PRG #4489*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S' ORDER BY 1",
        1, true, {});
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    set("SITUACAO_TRIBUTARIA_PIS", v.toString());
    DBEditSituacaoPisExit();
}

// One code for PIS and COFINS on the main tab: an unknown code is refused.
void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoPisExit() {
    if (!editando(ItemRow)) return;
    const QString codigo = s("SITUACAO_TRIBUTARIA_PIS").trimmed();
    if (!codigo.isEmpty()) {
        const db::ResultSet rs = conexao().select(
            "SELECT /*PRG #1501*/ CODIGO_SITUACAO_PIS_COFINS, DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
            " WHERE CODIGO_SITUACAO_PIS_COFINS = :C",
            {{"C", codigo}});
        if (rs.rows.isEmpty()) {
            ui::showMessage("Situação Tributária não cadastrada!", ui::MessageKind::Error);
            DBEditSituacaoPis->setFocus();
            throw ui::Abort();
        }
        set("DESCRICAO_SITUACAO_PIS", rs.rows[0].value(1));
        set("SITUACAO_TRIBUTARIA_COFINS", codigo);
    }
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
    if (DBEditAliquotaPis->isEnabled()) DBEditAliquotaPis->setFocus();
}

void TF_Nota_Avulsa_Detalhe_Item::b_SituacaoPisCofinsCompClick(ui::DBEdit* edit) {
    edit->setFocus();
    const QVariant v = PesquisaGlobalParametros(kPisCofinsSaida, 1, false);
    if (v.isNull() || !v.isValid()) return;
    if (!editando(ItemRow)) ItemRow->edit();
    const bool cofins = edit == DBEditSituacaoCofinsComp;
    set(cofins ? "SITUACAO_TRIBUTARIA_COFINS" : "SITUACAO_TRIBUTARIA_PIS", v.toString());
    cofins ? DBEditSituacaoCofinsCompExit() : DBEditSituacaoPisCompExit();
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoPisCompExit() {
    if (!editando(ItemRow)) return;
    set("DESCRICAO_SITUACAO_PIS", BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO",
                                             "CODIGO_SITUACAO_PIS_COFINS", "operacao = 'S' ", s("SITUACAO_TRIBUTARIA_PIS")));
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
}

void TF_Nota_Avulsa_Detalhe_Item::DBEditSituacaoCofinsCompExit() {
    if (!editando(ItemRow)) return;
    set("DESCRICAO_SITUACAO_COFINS",
        BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO_PIS_COFINS", "operacao = 'S' ",
                   s("SITUACAO_TRIBUTARIA_COFINS")));
    verifica_situacao(s("CODIGO_SITUACAO_TRIBUTARIA"), s("SITUACAO_TRIBUTARIA_IPI"), s("SITUACAO_TRIBUTARIA_COFINS"),
                      s("SITUACAO_TRIBUTARIA_PIS"));
}

// The referenced invoice's items with their taxes as this database's situation codes hold them (ICMS origin
// and code in three digits, IPI, PIS and COFINS in two).
void TF_Nota_Avulsa_Detalhe_Item::CopiaImpostosNotaReferenciada(const QString& produto) {
    if (!Q_ImpostosNotaComplemento) {
        Q_ImpostosNotaComplemento = new db::Query();
        Q_ImpostosNotaComplemento->setSql(
            "SELECT I.CODIGO_PRODUTO, I.CFOP, LPAD(TRIM(I.CST_ICMS), 3, '0') CST_ICMS, I.ALIQ_ICMS ALIQUOTA_ICMS,\n"
            "       I.MOD_BC MODALIDADE_ICMS, I.PERC_RED_BC ALIQUOTA_REDUCAO, I.MOD_BC_ST MODALIDADE_ICMS_ST,\n"
            "       I.ALIQ_ICMS_ST ALIQUOTA_ICMS_ST, I.PERC_RED_BC_ST ALIQUOTA_REDUCAO_ST, LPAD(TRIM(I.CST_IPI), 2, '0') CST_IPI,\n"
            "       I.ALIQ_IPI ALIQUOTA_IPI, LPAD(TRIM(I.CST_PIS), 2, '0') CST_PIS, LPAD(TRIM(I.CST_COFINS), 2, '0') CST_COFINS,\n"
            "       I.ALIQ_PIS ALIQUOTA_PIS, I.ALIQ_COFINS ALIQUOTA_COFINS, I.ALIQ_INTERNA_UF_DEST ALIQ_ICMS_INTERNA_UF_DESTINO,\n"
            "       I.PERC_PARTILHA PERCENTUAL_ICMS_INTER_PART, I.ALIQ_INTERESTADUAL ALIQUOTA_ICMS_INTER,\n"
            "       I.PERC_FCP_UF_DEST PERCENTUAL_COMBATE_POBREZA, I.PERC_DIFERIMENTO ICMS_DIFERIDO, I.IVA_INCISO,\n"
            "       I.ALIQ_INT_REDUCAO_DEST_DIFAL\n"
            "  FROM KORVA_NFE.ITEM_NOTA I WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA");
        connect(this, &QObject::destroyed, [q = Q_ImpostosNotaComplemento] { delete q; });
    }
    db::Query& q = *Q_ImpostosNotaComplemento;
    q.close();
    q.paramByName("ID_NOTA_FISCAL").setValue(Cabecalho->fieldByName("ID_NOTA_FISCAL_REFERENCIA").value());
    q.open();
    if (q.isEmpty()) return;
    if (!q.locate("CODIGO_PRODUTO", produto)) q.first();
    if (ItemRow->state() == db::DataSetState::Insert) {
        set("CODIGO_NATUREZA_OPERACAO", q.fieldByName("CFOP").value());
        DBEdit15CompExit();
        const std::pair<const char*, const char*> copias[] = {
            {"CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},   {"ALIQUOTA_ICMS", "ICMS"},
            {"ALIQUOTA_REDUCAO", "REDUCAO_BASE_ICMS"},    {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
            {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},           {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
            {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},     {"ALIQUOTA_REDUCAO_ST", "REDUCAO_BASE_ICMS_ST"},
            {"CST_IPI", "SITUACAO_TRIBUTARIA_IPI"},       {"ALIQUOTA_IPI", "IPI"},
            {"CST_PIS", "SITUACAO_TRIBUTARIA_PIS"},       {"CST_COFINS", "SITUACAO_TRIBUTARIA_COFINS"},
            {"ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},  {"ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
            {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
            {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
            {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
            {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"},
            {"IVA_INCISO", "IVA_INCISO"},
            {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"}};
        for (const auto& [de, para] : copias)
            if (db::Field* f = ItemRow->findField(para)) f->setValue(q.fieldByName(de).value());
    }
    // The descriptions and field rules of the codes now in the item.
    DBEdit25Exit();
    if (PageControlImpostos->activePage() == TabSheetComplemento) {
        DBEditSituacaoIpiExit();
        DBEditSituacaoPisCompExit();
        DBEditSituacaoCofinsCompExit();
    } else {
        DBEditSituacaoIpiExit();
        DBEditSituacaoPisExit();
    }
}
