/*
 * Builds the dialog for one cattle item of an incoming note and keeps its ICMS, IPI and PIS/COFINS
 * amounts in step with its total and its tax situation codes. The constructor binds edits to
 * columns of the item record, attaches lookups and installs exit handlers. Those handlers read the
 * record, fill in descriptions and, where amounts depend on the field, end in verifica_situacao,
 * which opens or closes the tax fields and writes the results back. FormShow runs the same
 * calculation and stores the situation codes that later exits compare against. The parent note
 * supplies the states and company used for CFOP and rate choices.
 */
#include "notes/incoming/notas_entrada_detalhe_item_animal.h"

#include <QVBoxLayout>

#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/korva_tributos.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada.h"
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

TF_NotasEntradaDetalheItemEspecie* F_NotasEntradaDetalheItemEspecie = nullptr;

namespace {

// Looks the connection up on each call instead of holding a reference of its own.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Shared by the ICMS and IPI situation exits, so both refuse a bad code with the same words.
const QString kSituacaoInvalida = QString::fromUtf8("Informe uma situação tributária válida");

}  // namespace

// Rows appear in the order of the addRow calls, and l always points at the row being filled, so
// moving a line moves its control. Handlers are attached only after the controls they capture or
// use have been created.
TF_NotasEntradaDetalheItemEspecie::TF_NotasEntradaDetalheItemEspecie(QWidget* owner, db::DataSource* ds)
    : TF_NotasEntradaItemBase(owner, "F_NotasEntradaDetalheItemEspecie", ds) {
    setCaption(QString::fromUtf8("Detalhes dos Itens da Nota de Entrada"));
    Panel1 = new ui::Panel(this, "Panel1");
    Corpo->addWidget(Panel1);
    QVBoxLayout* cab = colunaDe(Panel1);
    QHBoxLayout* l = ui::addRow(cab);
    DBEdit1 = campoEm(l, Panel1, "DBEdit1", QString::fromUtf8("Espécie Gado"), "ID_ESPECIE_GADO");
    SpeedButton2 = botaoEm(l, Panel1, "SpeedButton2");
    // Shows a description column of the item record. EspecieExit refreshes it after the code
    // changes; the other description texts depend on their own exit handlers in the same way.
    textoEm(l, Panel1, "DBTextEspecie", "DESCRICAO");
    l = ui::addRow(cab);
    DBEdit5 = campoEm(l, Panel1, "DBEdit5", "Unidade", "CODIGO_UNIDADE_MEDIDA");
    SpeedButton3 = botaoEm(l, Panel1, "SpeedButton3");
    textoEm(l, Panel1, "DBTextUnidade", "DESC_UNIDADE_MEDIDA");
    l = ui::addRow(cab);
    DBEdit2 = campoEm(l, Panel1, "DBEdit2", "Quantidade", "QUANTIDADE");
    DBEdit3 = campoEm(l, Panel1, "DBEdit3", QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO");
    DBEdit7 = campoEm(l, Panel1, "DBEdit7", "Valor Total", "VALOR_TOTAL");
    // The total is quantity times unit price, written by QuantidadeExit, so it is not typed here.
    DBEdit7->setReadOnly(true);

    auto* trib = new ui::GroupBox(this, "GroupTributacao", QString::fromUtf8("Tributação"));
    Corpo->addWidget(trib, 1);
    QVBoxLayout* t = colunaDe(trib);
    l = ui::addRow(t);
    DBEdit18 = campoEm(l, trib, "DBEdit18", "CFOP", "CODIGO_NATUREZA_OPERACAO");
    b_cfop = botaoEm(l, trib, "b_cfop");
    textoEm(l, trib, "DBTextCFOP", "DESCRICAO_NATUREZA_OPERACAO");
    DBEdit4 = campoEm(l, trib, "DBEdit4", "NCM", "NCM");
    PageControl1 = new ui::PageControl(trib, "PageControl1");
    t->addWidget(PageControl1, 1);

    TabSheetICMS = PageControl1->addPage("TabSheetICMS", "ICMS");
    QVBoxLayout* c = colunaDe(TabSheetICMS);
    l = ui::addRow(c);
    DBEdit20 = campoEm(l, TabSheetICMS, "DBEdit20", QString::fromUtf8("Sit. Tributária ICMS"), "CODIGO_SITUACAO_TRIBUTARIA");
    b_STributaria = botaoEm(l, TabSheetICMS, "b_STributaria");
    textoEm(l, TabSheetICMS, "DBTextSituacao", "DESCRICAO_SITUACAO_TRIBUTARIA");
    l = ui::addRow(c);
    DBEdit6 = campoEm(l, TabSheetICMS, "DBEdit6", QString::fromUtf8("Alíquota"), "ALIQUOTA_ICMS");
    DBEdit16 = campoEm(l, TabSheetICMS, "DBEdit16", QString::fromUtf8("Alíquota Redução"), "REDUCAO_BASE_ICMS");
    Edt_IcmsDiferido = campoEm(l, TabSheetICMS, "Edt_IcmsDiferido", "ICMS Diferido", "ICMS_DIFERIDO");
    l = ui::addRow(c);
    DBEdit43 = campoEm(l, TabSheetICMS, "DBEdit43", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_ICMS");
    DBEdit44 = campoEm(l, TabSheetICMS, "DBEdit44", "Valor Imposto", "VALOR_ICMS_NFE");
    c->addStretch(1);

    TabSheetIPI = PageControl1->addPage("TabSheetIPI", "IPI");
    c = colunaDe(TabSheetIPI);
    l = ui::addRow(c);
    DBEdit38 = campoEm(l, TabSheetIPI, "DBEdit38", QString::fromUtf8("Sit. Tributária"), "SITUACAO_TRIBUTARIA_IPI");
    b_pesquisa_st_ipi = botaoEm(l, TabSheetIPI, "b_pesquisa_st_ipi");
    textoEm(l, TabSheetIPI, "DBTextSituacaoIPI", "DESCRICAO_SITUACAO_IPI");
    l = ui::addRow(c);
    DBEdit8 = campoEm(l, TabSheetIPI, "DBEdit8", QString::fromUtf8("Alíquota"), "ALIQUOTA_IPI_NFE");
    DBEdit47 = campoEm(l, TabSheetIPI, "DBEdit47", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_IPI");
    DBEdit48 = campoEm(l, TabSheetIPI, "DBEdit48", "Valor Imposto", "VALOR_IPI_NFE");
    c->addStretch(1);

    TabSheetPisCofins = PageControl1->addPage("TabSheetPisCofins", "PIS/COFINS");
    c = colunaDe(TabSheetPisCofins);
    ui::TabSheet* pc = TabSheetPisCofins;
    l = ui::addRow(c);
    DBEdit49 = campoEm(l, pc, "DBEdit49", QString::fromUtf8("Base de Crédito"), "CODIGO_BASE_CREDITO_PISCOFINS");
    b_base_credito = botaoEm(l, pc, "b_base_credito");
    textoEm(l, pc, "DBTextBaseCredito", "DESCRICAO_BASE_CREDITO");
    l = ui::addRow(c);
    DBEdit50 = campoEm(l, pc, "DBEdit50", QString::fromUtf8("Tipo de Crédito"), "CODIGO_TIPO_CREDITO_PISCOFINS");
    b_tipo_credito = botaoEm(l, pc, "b_tipo_credito");
    textoEm(l, pc, "DBTextTipoCredito", "DESCRICAO_TIPO_CREDITO");
    l = ui::addRow(c);
    DBEdit51 = campoEm(l, pc, "DBEdit51", QString::fromUtf8("Situação Tributária"), "SITUACAO_TRIBUTARIA_PIS");
    b_sit_pis_cofins = botaoEm(l, pc, "b_sit_pis_cofins");
    textoEm(l, pc, "DBTextSituacaoPis", "DESCRICAO_SITUACAO_PIS_COFINS");
    l = ui::addRow(c);
    DBEdit52 = campoEm(l, pc, "DBEdit52", QString::fromUtf8("Base Cálculo"), "BASE_CALCULO_PIS");
    DBEdit53 = campoEm(l, pc, "DBEdit53", QString::fromUtf8("Alíquota PIS"), "ALIQUOTA_PERCENTUAL_PIS");
    DBEdit54 = campoEm(l, pc, "DBEdit54", QString::fromUtf8("Alíquota COFINS"), "ALIQUOTA_PERCENTUAL_COFINS");
    l = ui::addRow(c);
    DBEdit55 = campoEm(l, pc, "DBEdit55", "Crédito Presumido", "CRED_PRESUMIDO_PISCOFINS");
    DBEdit56 = campoEm(l, pc, "DBEdit56", "Valor PIS", "VALOR_PIS_NFE");
    DBEdit57 = campoEm(l, pc, "DBEdit57", "Valor COFINS", "VALOR_COFINS_NFE");
    c->addStretch(1);

    // Each pair links a column of the item to the DadosIBSCBS member that takes its value.
    // Renaming one of these columns means changing this table as well as the formulas in
    // verifica_situacao that write the three tax values.
    TItemIBSCBS::Configuracao ibscbs;
    ibscbs.item = ds;
    ibscbs.valores = {{"VALOR_TOTAL", &DadosIBSCBS::valor_total_produto},
                      {"VALOR_PIS_NFE", &DadosIBSCBS::valor_pis},
                      {"VALOR_COFINS_NFE", &DadosIBSCBS::valor_cofins},
                      {"VALOR_ICMS_NFE", &DadosIBSCBS::valor_icms}};
    ibscbs.desmarcaTodas = true;
    IBSCBS = new TItemIBSCBS(this, PageControl1, ibscbs);
    // Here the situation and classification are typed or looked up.
    for (QWidget* w : std::initializer_list<QWidget*>{IBSCBS->edtSitTribIBSCBS, IBSCBS->btnSitTribIBSCBS,
                                                      IBSCBS->edtClasTribIBSCBS, IBSCBS->btnClasTribIBSCBS})
        w->setEnabled(true);

    // Lookups.
    pesquisa(SpeedButton2, DBEdit1, [] {
        return QString::fromUtf8("SELECT ID_ESPECIE_GADO AS \"Código\", DESCRICAO AS \"Espécie Gado\", SEXO AS \"Sexo\"\n"
                                 "  FROM KORVA_PEC.ESPECIE_GADO");
    }, 1, 1, "ID_ESPECIE_GADO");
    pesquisa(SpeedButton3, DBEdit5, [] {
        return QString::fromUtf8("SELECT CODIGO_UNIDADE_MEDIDA AS \"Código\", DESCRICAO AS \"Unidade de Medida\"\n"
                                 "  FROM KORVA_MAT.UNIDADE_MEDIDA");
    }, 1, 2, "CODIGO_UNIDADE_MEDIDA");
    // The query is built inside the function, not once at construction, because its filter depends
    // on the states held by the current note.
    pesquisa(b_cfop, DBEdit18, [this] {
        db::Query& n = F_NotasEntradaDetalhe->nota();
        const QString ufEmpresa = n.fieldByName("UF_EMPRESA").asString(),
                      ufParte = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
        // Picks the CFOP type from the two states, with the same rule CfopExit enforces. For a
        // company in GO, a party in GO gives DE, a party marked EX gives EI and a party in SP
        // gives FE. If the two rules drift apart, the lookup offers codes that the exit then
        // refuses.
        const char* tipo = ufEmpresa == ufParte ? "DE" : (ufParte == "EX" ? "EI" : "FE");
        return QString::fromUtf8("SELECT NOME AS \"Descrição\", CODIGO_NATUREZA_OPERACAO AS \"Código\"\n"
                                 "  FROM KORVA_MAT.NATUREZA_OPERACAO WHERE TIPO_NATUREZA = '%1' ORDER BY NOME")
            .arg(tipo);
    }, 2, 1, "CODIGO_NATUREZA_OPERACAO");
    teclaF3(DBEdit4, b_cfop);
    pesquisa(b_STributaria, DBEdit20, [] {
        return QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA AS \"Código\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY DESCRICAO");
    }, 2, 1, "CODIGO_SITUACAO_TRIBUTARIA");
    pesquisa(b_pesquisa_st_ipi, DBEdit38, [] {
        return QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_SITUACAO_IPI AS \"Código\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI ORDER BY DESCRICAO");
    }, 2, 1, "SITUACAO_TRIBUTARIA_IPI");
    pesquisa(b_base_credito, DBEdit49, [] {
        return QString::fromUtf8("SELECT CODIGO_CREDITO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
    }, 1, 2, "CODIGO_BASE_CREDITO_PISCOFINS");
    pesquisa(b_tipo_credito, DBEdit50, [] {
        return QString::fromUtf8("SELECT CODIGO_CREDITO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS ORDER BY CODIGO_CREDITO");
    }, 1, 2, "CODIGO_TIPO_CREDITO_PISCOFINS");
    // Lists only rows with OPERACAO 'E', the same filter PisCofinsSituacaoExit uses when it
    // fetches the description.
    pesquisa(b_sit_pis_cofins, DBEdit51, [] {
        return QString::fromUtf8("SELECT CODIGO_SITUACAO AS \"Código\", DESCRICAO AS \"Descrição\"\n"
                                 "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1");
    }, 1, 2, "SITUACAO_TRIBUTARIA_PIS");

    // Exits.
    DBEdit18->onExit = [this](QObject*) { CfopExit(); };
    DBEdit4->onExit = [this](QObject*) { CfopExit(); };
    DBEdit20->onExit = [this](QObject*) { IcmsSituacaoExit(); };
    DBEdit38->onExit = [this](QObject*) { IpiSituacaoExit(); };
    DBEdit51->onExit = [this](QObject*) { PisCofinsSituacaoExit(); };
    DBEdit2->onExit = [this](QObject*) { QuantidadeExit(); };
    DBEdit3->onExit = [this](QObject*) { QuantidadeExit(); };
    DBEdit1->onExit = [this](QObject*) { EspecieExit(); };
    DBEdit5->onExit = [this](QObject*) { UnidadeExit(); };
    DBEdit8->onExit = [this](QObject*) { UnidadeExit(); };
    DBEdit49->onExit = [this](QObject*) { BaseCreditoExit(); };
    DBEdit50->onExit = [this](QObject*) { TipoCreditoExit(); };
    // Leaving the rate or the reduction recalculates only when the record is being edited and that
    // column differs from the value read. Merely tabbing through leaves the amounts alone. The
    // column name is captured so that each handler tests its own field.
    for (auto [e, col] : {std::pair{DBEdit6, "ALIQUOTA_ICMS"}, std::pair{DBEdit16, "REDUCAO_BASE_ICMS"}})
        e->onExit = [this, col](QObject*) {
            if (emEdicao() && alteradoDoLido(col)) recalcula(false, true);
        };
    // Unlike the rate and reduction, the deferral has no changed-value test: in edit mode, every
    // exit recalculates. Repeating it does not compound the deferral, because the ICMS value is
    // rebuilt from its base first.
    Edt_IcmsDiferido->onExit = [this](QObject*) {
        if (emEdicao()) recalcula(false, true);
    };
    for (auto [e, col] : {std::pair{DBEdit52, "BASE_CALCULO_PIS"}, std::pair{DBEdit53, "ALIQUOTA_PERCENTUAL_PIS"},
                          std::pair{DBEdit54, "ALIQUOTA_PERCENTUAL_COFINS"}})
        e->onExit = [this, col](QObject*) {
            if (alteradoDoLido(col)) recalcula(false, true);
        };
    // Kept last, once the controls, lookups and exit handlers are in place.
    finishCreate();
}

// Repeats the calculation with the three situation codes now in the record, and with the IPI and
// PIS/COFINS updates always on. The two parameters affect only ICMS: atualiza forces its base to
// be rewritten, while pergunta matters only when atualiza is false. The callers here pass false
// and true, so they overwrite without asking.
void TF_NotasEntradaDetalheItemEspecie::recalcula(bool pergunta, bool atualiza) {
    db::Query& q = registro();
    verifica_situacao(q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                      q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), pergunta, atualiza, true, true, true);
}

void TF_NotasEntradaDetalheItemEspecie::FormShow() {
    TF_DetailGrid2::FormShow();
    IBSCBS->inicioShow();
    // Pairs inicioShow with fimShow: the destructor runs on every way out of FormShow, including
    // an exception, and after preparaAba on the normal path. Destructors are noexcept by default,
    // so an exception escaping this one would end the program; the call therefore goes through
    // ui::guard.
    struct Fecho {
        TF_NotasEntradaDetalheItemEspecie* j;
        ~Fecho() {
            auto* jj = j;
            ui::guard(j, [jj] { jj->IBSCBS->fimShow(0); });
        }
    } fecho{this};
    PageControl1->setActivePage(TabSheetICMS);
    // With no parent form open, the test short-circuits and the user counts as not authorised.
    const bool autorizado = F_NotasEntradaDetalhe && F_NotasEntradaDetalhe->usuario_autorizado_alterar_notas();
    for (ui::DBEdit* e : {DBEdit2, DBEdit3}) {
        e->setReadOnly(!autorizado);
        e->setColor(ui::stringToColor(autorizado ? "clWindow" : "clMenu"));
    }
    db::Query& q = registro();
    const QString icms = q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(),
                  pis = q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString();
    // Runs with atualiza true and pergunta false, so opening the dialog recomputes the taxes
    // without a question, besides setting which fields are open.
    verifica_situacao(icms, q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), pis, false, true, true, true, true);
    // Remembers the codes the dialog opened with. The ICMS and PIS/COFINS exits compare against
    // these, not against the previously typed code, so the old values must be set on each show.
    sit_trib_pis_cofins_new = sit_trib_pis_cofins_old = pis;
    codigo_situacao_tributaria_new = codigo_situacao_tributaria_old = icms;
    // The whole header is locked; the colour above is all the permission shows.
    HabilitaControles(Panel1, false);
    IBSCBS->preparaAba();
}

// Works in three independent blocks, ICMS, IPI and PIS/COFINS. Each one looks up the type of its
// situation code, opens or closes the edits, then writes base, rate and value to the record. Type
// 1 is the taxed case; any other type, or an unknown code, takes the untaxed branch, which zeroes
// rates and values. The edits are set whatever the flags say; the flags decide which amounts are
// rewritten. Later formulas read fields written by earlier ones, so the order of the writes
// matters.
void TF_NotasEntradaDetalheItemEspecie::verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                                                          const QString& situacao_pis_cofins, bool pergunta, bool atualiza,
                                                          bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                          bool atualiza_pis_cofins) {
    db::Query& q = registro();
    auto num = [&q](const char* c) { return q.fieldByName(c).asFloat(); };
    auto grava = [&q](const char* c, double v) { q.fieldByName(c).setValue(v); };
    // Read once and used for all the bases below, so callers must store a new VALOR_TOTAL before
    // calling.
    const double T = num("VALOR_TOTAL");
    const db::ResultSet icms = conexao().select(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(CODIGO_TIPO_REDUCAO, 0), NVL(DIFERIMENTO, 0)\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", situacao_icms}});
    // NVL covers null columns and the isEmpty tests cover a code with no row. Both end as 0, which
    // means untaxed, no reduction and no deferral.
    const int tipoIcms = icms.rows.isEmpty() ? 0 : icms.rows[0][0].toInt();
    const int tipoReducao = icms.rows.isEmpty() ? 0 : icms.rows[0][1].toInt();
    const int diferimento = icms.rows.isEmpty() ? 0 : icms.rows[0][2].toInt();
    auto tipo = [](const char* tabela, const char* chave, const QString& codigo) {
        const QVariant v = BuscaValor(tabela, "CODIGO_TIPO_TRIBUTACAO", chave, {}, codigo);
        return v.isNull() ? 0 : v.toInt();
    };
    const int tipoIpi = tipo("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", situacao_ipi);
    const int tipoPis = tipo("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO", situacao_pis_cofins);

    // Placed ahead of the ICMS formulas because they read ICMS_DIFERIDO.
    HabilitaDiferimento(situacao_icms, Edt_IcmsDiferido, diferimento);
    // A null base and a zero base both count as not yet calculated.
    auto baseVazia = [&] { return q.fieldByName("BASE_CALCULO_ICMS").isNull() || num("BASE_CALCULO_ICMS") == 0; };
    if (tipoIcms == 1) {
        abreCampo(DBEdit16, tipoReducao != 0);
        // Must come before the base formula, or a percentage left from an earlier situation would
        // still reduce the base.
        if (tipoReducao == 0) grava("REDUCAO_BASE_ICMS", 0);
        abreCampo(DBEdit6, true);
        abreCampo(DBEdit43, true);
        // An empty base or a forced update calculates at once. The question appears only when a
        // base is already filled, atualiza is false and pergunta is true; answering no keeps the
        // base and the value as they are.
        bool calcula = baseVazia() || atualiza;
        if (!calcula && pergunta)
            calcula = ui::ask(QString::fromUtf8("Este item sofreu alterações que poderão refletir nos campos Base de Cálculo "
                                                "de ICMS e Valor Imposto! Deseja reprocessar o valor destes campos? ")) ==
                      ui::mrYes;
        if (calcula) {
            // With a total of 1000, a reduction of 20, a rate of 18 and a deferral of 50, the base
            // is 1000 - 200 = 800, the tax is 144 and the deferred result is 72.
            grava("BASE_CALCULO_ICMS", T - num("REDUCAO_BASE_ICMS") * T / 100);
            grava("VALOR_ICMS_NFE", num("ALIQUOTA_ICMS") * num("BASE_CALCULO_ICMS") / 100);
            // Scales the value written just above. That line starts afresh from rate and base each
            // time, so running the method twice gives the same result instead of applying the
            // deferral twice.
            grava("VALOR_ICMS_NFE", num("VALOR_ICMS_NFE") * (1 - num("ICMS_DIFERIDO") / 100));
        }
    } else {
        abreCampo(DBEdit6, false);
        abreCampo(DBEdit16, false);
        grava("ALIQUOTA_ICMS", 0);
        grava("REDUCAO_BASE_ICMS", 0);
        // Even when untaxed, the base is the full total with no reduction. An existing non-zero
        // base is kept unless atualiza is set.
        if (baseVazia() || atualiza) grava("BASE_CALCULO_ICMS", T);
        grava("VALOR_ICMS_NFE", 0);
    }
    if (tipoIpi == 1) {
        abreCampo(DBEdit8, true);
        abreCampo(DBEdit48, true);
        // The base goes first because the value is computed from it: a total of 1000 at 5 percent
        // gives a base of 1000 and a value of 50.
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", T);
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", num("ALIQUOTA_IPI_NFE") * num("BASE_CALCULO_IPI") / 100);
    } else {
        abreCampo(DBEdit8, false);
        abreCampo(DBEdit48, false);
        grava("ALIQUOTA_IPI_NFE", 0);
        // Adds the IPI value still in the record, so it has to run before the next line zeroes
        // that value. With a total of 1000 and a stored value of 50 the base becomes 1050; with a
        // stored value of 0 it is 1000.
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", T + num("VALOR_IPI_NFE"));
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", 0);
    }
    const bool tributaPis = tipoPis == 1;
    for (ui::DBEdit* e : {DBEdit53, DBEdit54, DBEdit55, DBEdit56, DBEdit57}) abreCampo(e, tributaPis);
    if (atualiza_pis_cofins) {
        // PIS and COFINS share this one base. With 1000 and rates of 1.65 and 7.6, the values are
        // 16.50 and 76. The base is written in the untaxed case too, where the rates, presumed
        // credit and values become 0.
        grava("BASE_CALCULO_PIS", T);
        if (tributaPis) {
            grava("VALOR_PIS_NFE", num("ALIQUOTA_PERCENTUAL_PIS") * num("BASE_CALCULO_PIS") / 100);
            grava("VALOR_COFINS_NFE", num("ALIQUOTA_PERCENTUAL_COFINS") * num("BASE_CALCULO_PIS") / 100);
        } else {
            for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "CRED_PRESUMIDO_PISCOFINS",
                                  "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
                grava(c, 0);
        }
    }
}

// Checks the typed CFOP against the states of the company and the other party, and writes the
// description only if it fits. A code made only of spaces counts as blank: both code and
// description are cleared and nothing is refused.
void TF_NotasEntradaDetalheItemEspecie::CfopExit() {
    db::Query& q = registro();
    const QString cfop = q.fieldByName("CODIGO_NATUREZA_OPERACAO").asString().trimmed();
    if (cfop.isEmpty()) {
        q.fieldByName("CODIGO_NATUREZA_OPERACAO").clear();
        q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT NOME, TIPO_NATUREZA FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C", {{"C", cfop}});
    // An unregistered code leaves tipo empty, which fails whichever of the three state checks
    // applies, so it is refused without a test of its own.
    const QString nome = rs.rows.isEmpty() ? QString() : rs.rows[0][0].toString();
    const QString tipo = rs.rows.isEmpty() ? QString() : rs.rows[0][1].toString();
    db::Query& n = F_NotasEntradaDetalhe->nota();
    const QString ufEmpresa = n.fieldByName("UF_EMPRESA").asString(), ufParte = n.fieldByName("UF_CLIENTE_FORNECEDOR").asString();
    if (ufEmpresa == ufParte && tipo != "DE")
        recusaEntrada(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"), ui::MessageKind::Error,
                      DBEdit18);
    if (ufParte == "EX" && tipo != "EI")
        recusaEntrada(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é Exportação/Importação !"),
                      ui::MessageKind::Error, DBEdit18);
    // Excludes EX because a foreign party also has a different state; without that, a valid EI
    // code would be refused here.
    if (ufEmpresa != ufParte && tipo != "FE" && ufParte != "EX")
        recusaEntrada(QString::fromUtf8("Não pode utilizar esta CFOP, pois não é Fora do Estado!"), ui::MessageKind::Error,
                      DBEdit18);
    q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(nome);
}

// An empty or unregistered situation is refused before anything is recomputed: the item would otherwise be
// saved as untaxed with its rates zeroed.
void TF_NotasEntradaDetalheItemEspecie::IcmsSituacaoExit() {
    db::Query& q = registro();
    codigo_situacao_tributaria_new = q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString().trimmed();
    // A blank code skips the lookup and yields a null description, so blank and unregistered codes
    // share the refusal below.
    const QVariant descricao =
        codigo_situacao_tributaria_new.isEmpty()
            ? QVariant()
            : BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA", "DESCRICAO", "CODIGO_SITUACAO_TRIBUTARIA", {},
                         codigo_situacao_tributaria_new);
    if (descricao.isNull()) recusaEntrada(kSituacaoInvalida, ui::MessageKind::Error, DBEdit20);
    if (codigo_situacao_tributaria_new != codigo_situacao_tributaria_old) {
        q.fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").setValue(descricao);
        // Passes pergunta true and atualiza false, so under a taxed situation the user is asked
        // before an existing ICMS base is replaced. IPI and PIS/COFINS are recalculated without
        // asking.
        verifica_situacao(codigo_situacao_tributaria_new, q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                          q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), true, false, true, true, true);
    }
}

// A blank code returns early and leaves description and amounts untouched. A valid one
// recalculates on every exit, with no comparison against an earlier code. As atualiza is false, an
// ICMS base already filled is kept.
void TF_NotasEntradaDetalheItemEspecie::IpiSituacaoExit() {
    db::Query& q = registro();
    const QString ipi = q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString().trimmed();
    if (ipi.isEmpty()) return;
    const QVariant descricao = BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI",
                                          "OPERACAO = 'E'", ipi);
    if (descricao.isNull()) recusaEntrada(kSituacaoInvalida, ui::MessageKind::Error, DBEdit38);
    q.fieldByName("DESCRICAO_SITUACAO_IPI").setValue(descricao);
    verifica_situacao(q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), ipi,
                      q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), false, false, true, true, true);
}

// Refreshes the description on every exit but loads new rates only when the code differs from the
// one the dialog opened with, so rates adjusted by hand survive a plain pass through the field. A
// blank code clears only the description.
void TF_NotasEntradaDetalheItemEspecie::PisCofinsSituacaoExit() {
    db::Query& q = registro();
    const QString pis = q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString().trimmed();
    if (pis.isEmpty()) {
        q.fieldByName("DESCRICAO_SITUACAO_PIS_COFINS").clear();
        return;
    }
    q.fieldByName("DESCRICAO_SITUACAO_PIS_COFINS")
        .setValue(BuscaValor("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "DESCRICAO", "CODIGO_SITUACAO", " OPERACAO = 'E' ", pis));
    sit_trib_pis_cofins_new = pis;
    if (sit_trib_pis_cofins_new == sit_trib_pis_cofins_old) return;
    // The company's incidence: 1 or none is the non-cumulative regime.
    const db::ResultSet rs = conexao().select(
        "SELECT CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO ELSE S.ALIQ_PIS_CUMULATIVO END,\n"
        "       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO\n"
        "            ELSE S.ALIQ_COFINS_CUMULATIVO END\n"
        "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, KORVA_FIS.EMPRESA E\n"
        " WHERE S.CODIGO_SITUACAO = :C AND E.CODIGO_EMPRESA = :E",
        {{"C", pis}, {"E", F_NotasEntradaDetalhe->nota().fieldByName("CODIGO_EMPRESA").value()}});
    if (rs.rows.isEmpty()) return;
    q.fieldByName("ALIQUOTA_PERCENTUAL_PIS").setValue(rs.rows[0][0].toDouble());
    q.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").setValue(rs.rows[0][1].toDouble());
    // Called after the new rates are stored, because the PIS and COFINS values are computed from
    // those fields.
    verifica_situacao(q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString(), q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(),
                      pis, false, true, true, true, true);
}

// Serves both quantity and unit price. In an altered record 10 at 250 stores a total of 2500;
// taxes are then recalculated only in the Edit state and when that total differs from the value
// read. The total must be stored first, since both the test and the tax bases read it.
void TF_NotasEntradaDetalheItemEspecie::QuantidadeExit() {
    db::Query& q = registro();
    if (RegistroAlterado(&q))
        q.fieldByName("VALOR_TOTAL").setValue(q.fieldByName("QUANTIDADE").asFloat() * q.fieldByName("VALOR_UNITARIO").asFloat());
    if (q.state() == db::DataSetState::Edit && alteradoDoLido("VALOR_TOTAL")) {
        recalcula(false, true);
        IBSCBS->DesmarcaLiberacoesIBSCBS();
    }
}

// A null code leaves the description as it stands; otherwise it is replaced by the result of the
// lookup.
void TF_NotasEntradaDetalheItemEspecie::EspecieExit() {
    db::Query& q = registro();
    if (q.fieldByName("ID_ESPECIE_GADO").isNull()) return;
    q.fieldByName("DESCRICAO").setValue(
        BuscaValor("KORVA_PEC.ESPECIE_GADO", "DESCRICAO", "ID_ESPECIE_GADO", {}, q.fieldByName("ID_ESPECIE_GADO").value()));
}

void TF_NotasEntradaDetalheItemEspecie::UnidadeExit() {
    db::Query& q = registro();
    if (q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString().trimmed().isEmpty()) return;
    q.fieldByName("DESC_UNIDADE_MEDIDA")
        .setValue(BuscaValor("KORVA_MAT.UNIDADE_MEDIDA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", {},
                             q.fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
}

// A null code is looked up as 0 instead of clearing the description, unlike TipoCreditoExit, so
// the text shown depends on whether the table has a row for 0.
void TF_NotasEntradaDetalheItemEspecie::BaseCreditoExit() {
    db::Query& q = registro();
    const QVariant codigo = q.fieldByName("CODIGO_BASE_CREDITO_PISCOFINS").isNull()
                                ? QVariant(0)
                                : q.fieldByName("CODIGO_BASE_CREDITO_PISCOFINS").value();
    q.fieldByName("DESCRICAO_BASE_CREDITO")
        .setValue(BuscaValor("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {}, codigo));
}

// Blank or all-space codes clear the description. Only the description changes here; no amount is
// recalculated.
void TF_NotasEntradaDetalheItemEspecie::TipoCreditoExit() {
    db::Query& q = registro();
    if (q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").asString().trimmed().isEmpty()) {
        q.fieldByName("DESCRICAO_TIPO_CREDITO").clear();
        return;
    }
    q.fieldByName("DESCRICAO_TIPO_CREDITO")
        .setValue(BuscaValor("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "DESCRICAO", "CODIGO_CREDITO", {},
                             q.fieldByName("CODIGO_TIPO_CREDITO_PISCOFINS").value()));
}
