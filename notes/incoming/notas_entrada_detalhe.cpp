/*
 * Drives the editing window of one incoming note: its header, item lists, tax lines and cost
 * distribution. The header row lives in the list window's query, reached through nota(), while the
 * detail lists are queries made here and filled by the note's key. FormShow reopens them and
 * settles tabs, locks and captions from the note's origin, then MostraFolders refines that by
 * category and runs again when the category changes. An item edit goes through modificaItem: the
 * shared editor posts the row, the beforePost and afterPost hooks check and store it, and the
 * note's totals and taxes are refreshed afterwards. Steps that need the stored header run inside
 * its save through gravaNotaCom. Closing is held back while a changed tax line or the cost
 * distribution fails its check.
 */
#include "notes/incoming/notas_entrada_detalhe.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "framework/documento_digitos.h"
#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "notes/incoming/consulta_divergencia_baixar.h"
#include "notes/incoming/consulta_divergencia_detalhe.h"
#include "notes/incoming/nota_entrada_rotinas.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/incoming/notas_entrada_detalhe_custo.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/notas_entrada_detalhe_item_devolucao.h"
#include "notes/incoming/notas_entrada_detalhe_item_animal.h"
#include "notes/incoming/notas_entrada_detalhe_item_nota.h"
#include "notes/incoming/notas_entrada_detalhe_outra_tributacao.h"
#include "notes/incoming/notas_entrada_detalhe_tributacao.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Points at the window built last: the constructor sets it and the destructor clears it only when
// it still holds that same window.
TF_NotasEntradaDetalhe* F_NotasEntradaDetalhe = nullptr;

namespace {

// Looks the default database up at every call instead of keeping a reference, so it follows
// whatever database is current. It dereferences that pointer unchecked, which is why the
// destructor asks for defaultDatabase() before it runs anything through here.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Runs `escrita` as one save of `q`'s database: in a transaction of its own, or in the one already open (whose
// commit is then the save's).
void umaGravacao(db::Query& q, const std::function<void()>& escrita) {
    db::Database* base = q.database();
    // Only the level that opened the transaction may end it. When a caller has already started
    // one, `propria` is false: a success leaves the commit to the caller and a failure passes up
    // without a rollback here, so the caller decides about the whole unit.
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        escrita();
        // The state is asked again because `escrita` may itself have ended the transaction; a
        // commit, or the rollback below, is given only while one is still open.
        if (propria && base->inTransaction()) base->commit();
    } catch (...) {
        if (propria && base->inTransaction()) base->rollback();
        // The error must go on to the caller: after a swallowed failure the hook of
        // Q_ItemEspecieNota would reach commitUpdates and drop cached changes that were not
        // stored.
        throw;
    }
}


// Puts the row in edit only from Browse. A row already in Edit or Insert keeps its state, so a
// handler may call this before each write without losing what was typed, and a closed query is
// left alone.
void edita(db::Query& q) {
    if (q.state() == db::DataSetState::Browse) q.edit();
}

void cor(ui::DBEdit* e, const char* nome) { e->setColor(ui::stringToColor(nome)); }

// Heights of the tax-line group: the usual one, and the taller one of a note of origin M that also debits
// accounts, of a note of origin F or E and of a return.
constexpr int kAlturaTributacao = 208, kAlturaTributacaoAlta = 253;

// An update statement over the listed columns keyed by the old value of `chave`; the columns in `zero` are
// written as 0 when empty, `copias` maps a column to the field it takes (one situation for PIS and COFINS).
QString sqlAlteracao(const QString& tabela, const QString& chave, const QStringList& colunas,
                     const QStringList& zero = {}, const QList<QPair<QString, QString>>& copias = {}) {
    // Builds one assignment per column. With ICMS in `zero` the pair is "ICMS = NVL(:ICMS, 0)";
    // with a copy from SITUACAO_TRIBUTARIA_PIS the COFINS column becomes
    // "SITUACAO_TRIBUTARIA_COFINS = :SITUACAO_TRIBUTARIA_PIS". Membership of `zero` is tested on
    // the column written, not on the field it takes its value from.
    QStringList pares;
    for (const QString& c : colunas) {
        QString origem = c;
        for (const auto& p : copias)
            if (p.first == c) origem = p.second;
        pares << c + " = " + (zero.contains(c) ? "NVL(:" + origem + ", 0)" : ":" + origem);
    }
    // The row is found by the key's old value, so it is still matched if the key field was touched
    // in the buffer. Table, key and columns are joined into the text unescaped, which is why they
    // come from the constants of this unit and only the values are bound.
    return "UPDATE " + tabela + " SET " + pares.join(",\n ") + "\n WHERE " + chave + " = :OLD_" + chave;
}

// The order carries meaning. The first 23 names, up to VALOR_IBS, are the bases, rates and amounts
// that the afterOpen hooks format with mid(0, 23); then come the classification codes, and from
// LIBERADO_BASE_CALCULO_IBS_CBS to the end the release flags that kLiberacoesIbs cuts out by
// position. A new amount goes among the first 23 and the two counts change with it; a new flag
// goes at the end.
const QStringList kColunasIbs = {
    "BASE_CALCULO_IBS_CBS", "ALIQUOTA_IBS_UF", "ALIQUOTA_REDUCAO_IBS_UF", "ALIQUOTA_EFETIVA_IBS_UF",
    "PERC_DIFERIMENTO_IBS_UF", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO", "ALIQUOTA_IBS_MUN",
    "ALIQUOTA_REDUCAO_IBS_MUN", "ALIQUOTA_EFETIVA_IBS_MUN", "PERC_DIFERIMENTO_IBS_MUN", "VALOR_DIFERIMENTO_IBS_MUN",
    "VALOR_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "ALIQUOTA_CBS", "ALIQUOTA_REDUCAO_CBS", "ALIQUOTA_EFETIVA_CBS",
    "PERC_DIFERIMENTO_CBS", "VALOR_DIFERIMENTO_CBS", "VALOR_CBS", "VALOR_CBS_DEVOLVIDO", "VALOR_IBS",
    "ID_CCLASSTRIB_IBS_CBS", "CST_IBS_CBS", "CLASSIFICACAO_TRIB_IBSCBS", "LIBERADO_BASE_CALCULO_IBS_CBS",
    "LIBERADO_DIFERIMENTO_IBS_UF", "LIBERADO_VALOR_IBS_UF", "LIBERADO_DIFERIMENTO_IBS_MUN", "LIBERADO_VALOR_IBS_MUN",
    "LIBERADO_DIFERIMENTO_CBS", "LIBERADO_VALOR_CBS"};

// The release flags of IBS/CBS, never left empty on a service or species item: an empty flag is not released.
const QStringList kLiberacoesIbs = kColunasIbs.mid(kColunasIbs.indexOf("LIBERADO_BASE_CALCULO_IBS_CBS"));

// Columns of the goods item written back to its table. A field that is in neither this list, the
// editor's list below nor kColunasIbs can be changed on screen but is not stored, because the
// update statement is generated from these names.
const QStringList kColunasItem = {
    "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "UTILIZACAO", "QUANTIDADE", "QUANTIDADE_CONFERIDA",
    "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "QUANTIDADE_CAIXA", "UNIDADE_ENTRADA", "VALOR_UNITARIO",
    "VALOR_UNITARIO_ITEM", "VALOR_TOTAL", "VALOR_MERCADORIA", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO",
    "VALOR_DESCONTO", "VALOR_ACRESCIMO", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "DESCONTOS_NOTA",
    "FRETE_NOTA", "DESPESAS_ACESSORIAS_NOTA", "TOTAL_PRODUTOS_NOTA", "ICMS", "IPI", "REDUCAO_ICMS", "CREDITA_ICMS",
    "CREDITA_IPI", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI",
    "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE",
    "BASE_CALCULO_IPI", "VALOR_IPI", "VALOR_IPI_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "ALIQUOTA_PIS",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
    "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "FORMATO_ICMS_ST_RETIDO",
    "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ISS",
    "ALIQUOTA_ISS", "VALOR_ISS", "ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ESTADO_ORIGEM",
    "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA", "DIFAL_VALOR_ICMS_DESTINO",
    "DIFAL_VALOR_COMBATE_POBREZA", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE",
    "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
    "CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE",
    "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS", "LIBERA_BASE_DIF_ALIQUOTA",
    "LIBERA_VALOR_DESONERACAO", "TRIBUTACAO_ALTERADA_MANUAL", "SEQUENCIAL_NOTA_SAIDA", "ICMS_DIFERIDO",
    "FORMA_CALCULO_DIFAL", "OPERACAO_ST_DIEF", "APLICACAO_DIRETA", "NCM"};

// What the goods-item editor adds to the row: monophasic, DIFAL-tab, relief, retention and stock-credit values.
const QStringList kColunasItemDetalhe = {
    "CODIGO_UNIDADE_MEDIDA", "CODIGO_EMPRESA", "NOTA_REMESSA", "CODIGO_MATERIAL_FORNECEDOR", "ID_CLASSIFICACAO_FISCAL",
    "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "MOTREDADREM", "LIBERA_QBCMONORETEN",
    "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET", "DIFAL_BASE_ICMS_DESTINO",
    "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA",
    "DIFAL_ALIQUOTA_INTERESTADUAL", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_PERCENTUAL_POBREZA", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST", "CREDITA_DIFERENCIAL_ALIQUOTA",
    "POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS", "DEDUZ_FECP_BASE_PIS",
    "DEDUZ_FECP_BASE_COFINS", "ANULACAO_PROPORCIONAL", "ALIQUOTA_RED_ICMS_ST_RETIDO", "CREDITO_PRESUMIDO_PIS_COFINS",
    "IVA_INCISO", "IVA_CAIXA", "CODIGO_TIPO_SERVICO", "CODIGO_TIPO_IMPOSTO", "PREV_POSSUI_CONTRIBUICAO",
    "PREV_BASE_CALCULO", "PREV_ALIQUOTA", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
    "PREV_ALIQUOTA_15_ANOS", "PREV_BASE_20_ANOS", "PREV_ALIQUOTA_20_ANOS", "PREV_BASE_25_ANOS", "PREV_ALIQUOTA_25_ANOS",
    "PREV_RETENCAO_ADICIONAL", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL"};

// Goods-item columns stored as 0 when the field is empty. The other columns of the item keep a
// null as null, so a name belongs here only when an empty value means zero to what reads the
// table.
const QStringList kZeroItem = {
    "VALOR_TOTAL", "ICMS", "IPI", "QUANTIDADE", "QUANTIDADE_CONFERIDA", "VALOR_UNITARIO", "PERCENTUAL_DESCONTO",
    "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "REDUCAO_ICMS", "CREDITA_ICMS", "CREDITA_IPI",
    "QUANTIDADE_CONVERSAO", "VALOR_MERCADORIA", "VALOR_IPI", "QUANTIDADE_UND", "ALIQUOTA_DESONERACAO",
    "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "ALIQUOTA_ESTADO_ORIGEM", "DIFERENCIAL_ALIQUOTA",
    "LIBERA_VALOR_DESONERACAO", "LIBERA_BASE_DIF_ALIQUOTA"};

// A grid column: its field, its title and a width that reads the title and the values it shows.
struct ColunaGrade {
    // Field name in the grid's query; it must match a column or alias of the SELECT the grid is
    // bound to.
    const char* campo;
    // UTF-8 text. The loops that add the columns convert it with fromUtf8, without which the
    // accented titles would come out garbled.
    const char* titulo;
    // Width in the grid, 64 when the entry gives none, which suits the short codes.
    int largura = 64;
};

// Display formats of a list's columns, by format.
void formata(db::Query& q, const QList<QPair<const char*, QStringList>>& formatos) {
    // A name the query does not return is skipped, since findField yields null for it. That lets
    // one list of names be shared by queries with different columns, as the IBS/CBS names are.
    for (const auto& [formato, campos] : formatos)
        for (const QString& c : campos)
            if (db::Field* f = q.findField(c)) f->setDisplayFormat(QString::fromUtf8(formato));
}

// The first row's value of a one-row read.
QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v) {
    return conexao().scalar(sql, v);
}


// A grid's pop-up menu: each entry performs its button's click and is enabled as that button is when the menu
// shows; an entry without a button stays disabled.
struct EntradaMenu {
    // Object name of the menu item.
    const char* nome;
    const char* titulo;
    // Shortcut as text, for example "Ctrl+Del", turned into a key by textToShortCut.
    const char* tecla;
    // Button the entry stands for, not owned. The menu's handlers keep this pointer, so the button
    // has to live as long as the menu does; null leaves the entry disabled.
    ui::SpeedButton* botao;
};

// The entry has no action of its own: it clicks the button, so whatever rule the button's handler
// applies holds for the menu as well and need not be repeated.
void menuDaGrade(ui::DBGrid* grade, std::initializer_list<EntradaMenu> entradas) {
    auto* menu = new ui::PopupMenu(grade, grade->objectName() + "Menu");
    QList<QPair<ui::MenuItem*, ui::SpeedButton*>> itens;
    for (const EntradaMenu& e : entradas) {
        ui::MenuItem* item = menu->addItem(e.nome, QString::fromUtf8(e.titulo), ui::textToShortCut(e.tecla));
        // The pointer is copied out of the entry because the initializer list is gone once this
        // function returns, while the click handler runs much later.
        ui::SpeedButton* botao = e.botao;
        if (botao)
            item->onClick = [botao](QObject*) { botao->click(); };
        else
            item->setEnabled(false);
        itens << qMakePair(item, botao);
    }
    // The enabled state is read each time the menu is about to show, so code that enables or
    // disables a button does not have to know that a menu entry mirrors it. The list of pairs is
    // copied into the handler for the same reason as the button above.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [itens] {
        for (const auto& [item, botao] : itens) item->setEnabled(botao && botao->isEnabled());
    });
    ui::setPopupMenu(grade, menu);
}

}  // namespace

// The construction order matters: queries and data sources first, then the pages with the controls
// bound to them, then the sub-windows that take those data sources. The hooks set in criaConsultas
// refer to buttons and editors made later, which is why several of them test the pointer before
// using it.
TF_NotasEntradaDetalhe::TF_NotasEntradaDetalhe(TF_NotasEntrada& lista)
    : TF_DetailGrid2(nullptr, "F_NotasEntradaDetalhe"), lista_(lista) {
    // Set before the sub-windows are built, so the global is already valid while they are
    // constructed.
    F_NotasEntradaDetalhe = this;
    SalvasJunto = {lista_.Q_Observacoes};
    setCaption("Detalhes Nota Entrada");
    resize(1000, 700);
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // Has to come before criaCabecalho and criaListas, which bind their controls to the DS_
    // objects made here.
    criaConsultas();
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabSheet1 = PageControl1->addPage("TabSheet1", "Dados");
    // Several pages share the title "Itens" and stand for alternative kinds of note: TabSheet2 for
    // goods, TabSheet10 for a shorter view of the same goods rows, TabSheet7 for described items,
    // TabSheet8 for species items and TabSheet4 for returned items. FormShow and MostraFolders
    // decide which of them the user sees.
    TabSheet2 = PageControl1->addPage("TabSheet2", "Itens");
    TabSheet10 = PageControl1->addPage("TabSheet10", "Itens");
    TabSheet7 = PageControl1->addPage("TabSheet7", "Itens");
    TabSheet8 = PageControl1->addPage("TabSheet8", "Itens");
    TabSheet4 = PageControl1->addPage("TabSheet4", "Itens");
    TabSheet3 = PageControl1->addPage("TabSheet3", "Impostos");
    TabSheet5 = PageControl1->addPage("TabSheet5", "Rateio de Frete");
    TabSheet6 = PageControl1->addPage("TabSheet6", QString::fromUtf8("Conferência"));
    TabSheet9 = PageControl1->addPage("TabSheet9", "Financeiro");
    TabSheet5->setTabVisible(false);
    TabSheet6->setTabVisible(false);
    criaCabecalho();
    criaListas();
    // Connected after the pages exist, because a tab widget announces a change as soon as its
    // first page is added, when no list has been opened yet. The guard keeps a database error from
    // escaping through Qt's signal dispatch, which does not support exceptions passing through it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        ui::guard(PageControl1, [this] { PageControl1Change(); });
    });
    onCloseQuery = [this](ui::Form&, bool& canClose) { FormCloseQuery(canClose); };

    // Sub-windows, reused for every note and row.
    itemEditor = new TF_NotasEntradaDetalheItem(nullptr, DS_Item_Entrada);
    // The goods editor receives the window in a separate call, whereas outraTributacao and
    // custoEditor take it as a reference when constructed. The two latter also supply
    // validaAntesGravar, which the beforePost hooks of their lists call, so they must exist before
    // a row of those lists is posted.
    itemEditor->setDetalhe(this);
    F_NotasEntradaDetalheItem = itemEditor;
    outraTributacao = new TF_NotasEntradaDetalheOutraTributacao(*this, DS_Outra_Tributacao);
    custoEditor = new TF_NotasEntradaDetalheCusto(*this, DS_DistribuicaoCusto, DS_Total_Custo);
    divergencias = new TF_Consulta_Divergencia_Detalhe(nullptr);
    // Built with a null owner like most of the sub-windows here, so nothing else releases them:
    // each one is deleted by name in the destructor, and a new editor needs its own line there.
    itemNotaEditor = new TF_NotasEntradaDetalheItemNota(nullptr, DS_ItemNotaServico);
    F_NotasEntradaDetalheItemNota = itemNotaEditor;
    especieEditor = new TF_NotasEntradaDetalheItemEspecie(nullptr, DS_ItemEspecieNota);
    F_NotasEntradaDetalheItemEspecie = especieEditor;
    devolucaoEditor = new TF_NotasEntradaDetalheItemDevolucao(nullptr, DS_Item_Devolucao);
    F_NotasEntradaDetalheItemDevolucao = devolucaoEditor;
    tributacaoEditor = new TF_NotasEntradaDetalheTributacao(this, ds_grid_tributacao);
    // Holds until Valida_UF_Destino reads the DEVOLUCAO flag of the note's category.
    v_devolucao = 0;
    // Called last, when the queries, controls and sub-windows above are all in place.
    finishCreate();
}

// Tears down in the reverse of the dependencies: sub-windows, then the controls, then the data
// sources, then the queries and finally the update statements. Each step frees objects that still
// point at something released in a later one.
TF_NotasEntradaDetalhe::~TF_NotasEntradaDetalhe() {
    runDestroy();
    // The session may already be gone when the module unloads: then there is no flag left to reset.
    if (db::defaultDatabase()) {
        // FormShow sets this flag in the database session, where it would outlast the window. An
        // exception leaving a destructor would end the program, so a failure to reset the flag is
        // swallowed.
        try {
            SetarNotaSuprimento(0);
        } catch (...) {
        }
    }
    // Each global is cleared only when it still points at this window's own object; if another
    // instance has taken it over meanwhile, that instance's pointer stays.
    if (F_NotasEntradaDetalhe == this) F_NotasEntradaDetalhe = nullptr;
    if (F_NotasEntradaDetalheItem == itemEditor) F_NotasEntradaDetalheItem = nullptr;
    if (F_NotasEntradaDetalheItemNota == itemNotaEditor) F_NotasEntradaDetalheItemNota = nullptr;
    if (F_NotasEntradaDetalheItemEspecie == especieEditor) F_NotasEntradaDetalheItemEspecie = nullptr;
    if (F_NotasEntradaDetalheItemDevolucao == devolucaoEditor) F_NotasEntradaDetalheItemDevolucao = nullptr;
    // The editors go before the data sources further down, since they were handed those sources
    // when they were built.
    delete itemEditor;
    delete outraTributacao;
    delete custoEditor;
    delete divergencias;
    delete itemNotaEditor;
    delete especieEditor;
    delete devolucaoEditor;
    delete tributacaoEditor;
    // The controls go before the data sources they are bound to.
    delete PageControl1;
    // Nothing that runs later in the teardown may follow the pointer to the deleted pages.
    PageControl1 = nullptr;
    // The queries are closed while their data sources still exist; they are deleted only after the
    // sources that point at them are gone.
    for (db::Query* q : dataSets()) q->close();
    for (db::DataSource* ds : {DS_Item_Entrada, DS_ItemNotaServico, DS_ItemEspecieNota, DS_Item_Devolucao,
                               ds_grid_tributacao, DS_Outra_Tributacao, DS_Vencimentos_Nota, DS_DistribuicaoCusto,
                               DS_Total_Custo, DS_ModalidadeFrete, DS_Divergencias})
        delete ds;
    // Works on its own copy of the list, so the loop does not depend on the registered one while
    // the queries in it are being deleted.
    const QList<db::Query*> consultas = dataSets();
    for (db::Query* q : consultas) delete q;
    // Last, because the queries held these as their updateObject.
    qDeleteAll(atualizacoes_);
}

// The header belongs to the list window. What is written through this reference changes the row
// the list holds, and posting it runs the posting checks that TF_NotasEntrada attaches to that
// query.
db::Query& TF_NotasEntradaDetalhe::nota() const { return *lista_.Q_Nota_Entrada; }

void TF_NotasEntradaDetalhe::criaCabecalho() {
    db::DataSource* ds = lista_.DS_Nota_Entrada;
    auto* col = new QVBoxLayout(TabSheet1);
    // The three helpers below create a control, bind it to the note header and append it to the
    // given row. The caption made inside ui::labelled is not kept, so a caption that must change
    // later, such as lbParte, is created by hand instead.
    auto edit = [&](QBoxLayout* row, const char* nome, const QString& rotulo, const char* campo) {
        auto* e = ui::labelled(row, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, campo);
        return e;
    };
    auto texto = [&](QBoxLayout* row, const char* nome, const char* campo) {
        auto* t = new ui::DBText(this, nome);
        t->bind(ds, campo);
        row->addWidget(t, 1);
        return t;
    };
    auto botao = [&](QBoxLayout* row, const char* nome, const QString& dica = {}) {
        auto* b = new ui::SpeedButton(this, nome, "...", dica);
        row->addWidget(b);
        return b;
    };
    auto* r1 = ui::addRow(col);
    DBEditCategoria = edit(r1, "DBEditCategoria", "Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA");
    b_categoria = botao(r1, "b_categoria");
    DBTextCategoria = texto(r1, "DBTextCategoria", "NOME_CATEGORIA");
    auto* r2 = ui::addRow(col);
    // Caption and edit are made separately because both change with the note: for a return, or a
    // category flagged as one, the caption turns to "Cliente" and the same edit is bound again to
    // CGC_CLIENTE. Code that needs to know which party is meant asks the edit for its bound field.
    lbParte = new ui::Label(this, "lbParte", "Fornecedor");
    r2->addWidget(lbParte);
    DBEditParte = new ui::DBEdit(this, "DBEditParte");
    DBEditParte->bind(ds, "CGC_FORNECEDOR");
    r2->addWidget(DBEditParte);
    b_fornecedor = botao(r2, "b_fornecedor");
    DBTextParte = texto(r2, "DBTextParte", "RAZAO_SOCIAL_FORNECEDOR");
    auto* r3 = ui::addRow(col);
    DBEdit5 = edit(r3, "DBEdit5", "Empresa", "CODIGO_EMPRESA");
    b_empresa = botao(r3, "b_empresa");
    DBTextEmpresa = texto(r3, "DBTextEmpresa", "RAZAO_SOCIAL_EMPRESA");
    PanelValores = new ui::Panel(this, "PanelValores");
    col->addWidget(PanelValores);
    auto* pv = new QVBoxLayout(PanelValores);
    auto* r4 = ui::addRow(pv);
    DBEdtModeloDocumento = edit(r4, "DBEdtModeloDocumento", "Modelo", "CODIGO_MODELO_DOCUMENTO");
    B_ModeloDocumento = botao(r4, "B_ModeloDocumento");
    DBTextModelo = texto(r4, "DBTextModelo", "DESCRICAO_MODELO_DOCUMENTO");
    auto* r5 = ui::addRow(pv);
    DBEdit4 = edit(r5, "DBEdit4", QString::fromUtf8("Número"), "NOTA_ENTRADA");
    DBEditDocumento = edit(r5, "DBEditDocumento", "Documento", "DOCUMENTO");
    DBEditComplemento = edit(r5, "DBEditComplemento", "a", "NUMERO_COMPLEMENTO");
    DBEdit44 = edit(r5, "DBEdit44", QString::fromUtf8("Série"), "SERIE");
    DBEditEspecie = edit(r5, "DBEditEspecie", QString::fromUtf8("Espécie"), "ESPECIE");
    auto* r6 = ui::addRow(pv);
    DBEditEmissao = edit(r6, "DBEditEmissao", QString::fromUtf8("Emissão"), "DATA_EMISSAO");
    DBEditEntrada = edit(r6, "DBEditEntrada", "Entrada", "DATA_ENTRADA");
    DBEditUF = edit(r6, "DBEditUF", "UF", "UF");
    // Kept as members with their own caption, because Valida_UF_Destino shows the pair only for
    // freight categories.
    lbUFDestino = new ui::Label(this, "lbUFDestino", "UF Destino");
    r6->addWidget(lbUFDestino);
    DBEditUFDestino = new ui::DBEdit(this, "DBEditUFDestino");
    DBEditUFDestino->bind(ds, "UF_DESTINO");
    r6->addWidget(DBEditUFDestino);
    DBEdit_ChaveAcessoNFe = edit(ui::addRow(pv), "DBEdit_ChaveAcessoNFe", "Chave de Acesso", "CHAVE_ACESSO_NFE");
    auto* r7 = ui::addRow(pv);
    DBEditTotalProdutos = edit(r7, "DBEditTotalProdutos", "Produtos ( + )", "TOTAL_PRODUTOS");
    DBEditValorServico = edit(r7, "DBEditValorServico", QString::fromUtf8("Serviço ( + )"), "VALOR_SERVICO");
    DBEditDescontos = edit(r7, "DBEditDescontos", "Descontos ( - )", "DESCONTOS");
    DBEditFrete = edit(r7, "DBEditFrete", "Frete ( + )", "FRETE");
    auto* r8 = ui::addRow(pv);
    DBEditDespesas = edit(r8, "DBEditDespesas", "Despesas ( + )", "DESPESAS_ACESSORIAS");
    DBEditValorIPI = edit(r8, "DBEditValorIPI", "IPI ( + )", "VALOR_IPI");
    DBEditSubstituicaoICMS = edit(r8, "DBEditSubstituicaoICMS", "Subst. ICMS", "SUBSTITUICAO_ICMS");
    DBEditValorTotal = edit(r8, "DBEditValorTotal", "Total", "VALOR_TOTAL");
    PanelReforma = new ui::Panel(this, "PanelReforma");
    pv->addWidget(PanelReforma);
    auto* prf = new QHBoxLayout(PanelReforma);
    DBEditTotalIBS = edit(prf, "DBEditTotalIBS", "IBS ( + )", "VALOR_TOTAL_IBS");
    DBEditTotalCBS = edit(prf, "DBEditTotalCBS", "CBS ( + )", "VALOR_TOTAL_CBS");
    // Leaving the discount compares it with the value the note had when it was shown and, if it
    // changed, spreads it over the items again; see Valor_Total.
    DBEditDescontos->onExit = [this](QObject*) { Valor_Total(); };
    PanelEmpenho = new ui::Panel(this, "PanelEmpenho");
    col->addWidget(PanelEmpenho);
    auto* pe = new QHBoxLayout(PanelEmpenho);
    lbEmpenho = new ui::Label(this, "lbEmpenho", "Empenho");
    pe->addWidget(lbEmpenho);
    DBEditEmpenho = new ui::DBEdit(this, "DBEditEmpenho");
    DBEditEmpenho->bind(ds, "CODIGO_EMPENHO");
    pe->addWidget(DBEditEmpenho);
    SpeedButton6 = botao(pe, "SpeedButton6");
    DBTextEmpenho = texto(pe, "DBTextEmpenho", "DESCRICAO_EMPENHO");
    DBEditObjetoCusto = edit(pe, "DBEditObjetoCusto", "Objeto Custo", "CODIGO_OBJETO_CUSTO");
    SpeedButton7 = botao(pe, "SpeedButton7");
    DBTextObjetoCusto = texto(pe, "DBTextObjetoCusto", "DESCRICAO_OBJETO_CUSTO");
    GroupComplemento = new ui::GroupBox(this, "GroupComplemento", "Complemento");
    col->addWidget(GroupComplemento);
    auto* gc = new QVBoxLayout(GroupComplemento);
    PanelTransportadora = new ui::Panel(GroupComplemento, "PanelTransportadora");
    gc->addWidget(PanelTransportadora);
    auto* pt = new QHBoxLayout(PanelTransportadora);
    DBLookupModalidadeFrete = ui::labelled(pt, "Modalidade Frete", new ui::DBLookupComboBox(PanelTransportadora, "DBLookupModalidadeFrete"));
    // The key stored in TIPO_FRETE is not always a number: the query gives 'C' for modality 0, 'F'
    // for modality 1 and the number as text for the rest, so 2 is kept as '2'.
    DBLookupModalidadeFrete->setListSource(DS_ModalidadeFrete, "CODIGO", "DESCRICAO");
    DBLookupModalidadeFrete->bind(ds, "TIPO_FRETE");
    DBEditTransportadora = edit(pt, "DBEditTransportadora", "Transportadora", "SEQUENCIAL_TRANSPORTADORA");
    SpeedButton10 = botao(pt, "SpeedButton10", "Consulta Transportadora");
    DBEditPlaca = edit(pt, "DBEditPlaca", QString::fromUtf8("Placa Veículo / UF"), "PLACA_VEICULO");
    DBEditUFPlaca = edit(pt, "DBEditUFPlaca", "", "UF_PLACA");
    DBEditModalidadeTransporte = edit(pt, "DBEditModalidadeTransporte", "Modalidade Transporte", "CODIGO_MODALIDADE_TRANSPORTE");
    b_modalidade = botao(pt, "b_modalidade");
    auto* pcid = ui::addRow(gc);
    DBEditOrigemFrete = edit(pcid, "DBEditOrigemFrete", "Origem Frete", "ORIGEM_FRETE");
    btnCidadeOrigem = botao(pcid, "btnCidadeOrigem");
    texto(pcid, "DBTextOrigemFrete", "CID_ORIG_DESC");
    DBEditDestinoFrete = edit(pcid, "DBEditDestinoFrete", "Destino Frete", "DESTINO_FRETE");
    btnCidadeDestino = botao(pcid, "btnCidadeDestino");
    texto(pcid, "DBTextDestinoFrete", "CID_DEST_DESC");
    PanelComplementoInferior = new ui::Panel(GroupComplemento, "PanelComplementoInferior");
    gc->addWidget(PanelComplementoInferior);
    auto* pci = new QHBoxLayout(PanelComplementoInferior);
    DBEditOrdemCompra = edit(pci, "DBEditOrdemCompra", "Ordem Compra", "ID_ORDEM_COMPRA_GADO");
    SpeedButton9 = botao(pci, "SpeedButton9");
    DBEditPesoBruto = edit(pci, "DBEditPesoBruto", "Peso Bruto", "PESO_BRUTO");
    DBEditPesoLiquido = edit(pci, "DBEditPesoLiquido", QString::fromUtf8("Peso Líquido"), "PESO_LIQUIDO");
    DBEditEspecieVolumes = edit(pci, "DBEditEspecieVolumes", QString::fromUtf8("Espécie Volumes"), "ESPECIE_VOLUMES");
    auto* r9 = ui::addRow(col);
    DBEditPropriedade = edit(r9, "DBEditPropriedade", "Propriedade Rural", "ID_PROPRIEDADE_RURAL");
    SpeedButton5 = botao(r9, "SpeedButton5", "Consulta Propriedade Rural");
    texto(r9, "DBTextPropriedade", "PROPRIEDADE_RURAL");
    DBEditIndice = edit(r9, "DBEditIndice", QString::fromUtf8("Índice"), "CODIGO_INDICE");
    SpeedButton8 = botao(r9, "SpeedButton8");
    texto(r9, "DBTextIndice", "DESCRICAO_INDICE");
    PanelEnergia = new ui::Panel(this, "PanelEnergia");
    col->addWidget(PanelEnergia);
    auto* pen = new QHBoxLayout(PanelEnergia);
    DBEditTipoLigacao = edit(pen, "DBEditTipoLigacao", QString::fromUtf8("Tipo Ligação"), "CODIGO_TIPO_LIGACAO");
    DBEditGrupoTensao = edit(pen, "DBEditGrupoTensao", QString::fromUtf8("Grupo Tensão"), "CODIGO_GRUPO_TENSAO");
    PanelTimbrado = new ui::Panel(this, "PanelTimbrado");
    col->addWidget(PanelTimbrado);
    auto* ptb = new QHBoxLayout(PanelTimbrado);
    DBEditNumeroTimbrado = edit(ptb, "DBEditNumeroTimbrado", "Timbrado", "NUMERO_TIMBRADO");
    DBEditNumeroTimbrado->setReadOnly(true);
    auto* r10 = ui::addRow(col);
    // What the screen calls "Senha" is the note's key, SEQUENCIAL_NOTA_ENTRADA. The detail lists
    // are read by it, so it is shown read-only.
    DBEditSenha = edit(r10, "DBEditSenha", "Senha", "SEQUENCIAL_NOTA_ENTRADA");
    DBEditSenha->setReadOnly(true);
    DBEditSituacao = edit(r10, "DBEditSituacao", QString::fromUtf8("Situação"),
                          "DESCRICAO_SITUACAO");
    // The text cannot be typed; b_baixarClick writes it together with the SITUACAO code so that
    // the two agree.
    DBEditSituacao->setReadOnly(true);
    b_baixar = new ui::SpeedButton(this, "b_baixar", "Baixar", QString::fromUtf8("Baixar divergências"));
    r10->addWidget(b_baixar);
    b_baixar->onClick = [this](QObject*) { b_baixarClick(); };
    // The two observations and the divergences side by side, so the page stays within an office screen's
    // height.
    auto* r11 = ui::addRow(col);
    auto* obs = new QVBoxLayout;
    r11->addLayout(obs, 1);
    obs->addWidget(new QLabel(QString::fromUtf8("Observação")));
    DBMemoObservacoes = new ui::DBMemo(this, "DBMemoObservacoes");
    // The box holds what the column holds (its limit comes from the column).
    DBMemoObservacoes->bind(lista_.DS_Observacoes, "OBSERVACOES");
    // The Tab key moves on to the next control instead of being entered in the text.
    DBMemoObservacoes->setWantTabs(false);
    obs->addWidget(DBMemoObservacoes);
    auto* livro = new QVBoxLayout;
    r11->addLayout(livro, 1);
    livro->addWidget(new QLabel(QString::fromUtf8("Observação Livro Fiscal")));
    DBMemoObservacaoLivro = new ui::DBMemo(this, "DBMemoObservacaoLivro");
    DBMemoObservacaoLivro->bind(ds, "OBSERVACAO_MANUAL_LIVRO");
    DBMemoObservacaoLivro->setWantTabs(false);
    livro->addWidget(DBMemoObservacaoLivro);
    DBGridDivergencias = new ui::GridView(this, "DBGridDivergencias");
    DBGridDivergencias->setDataSource(DS_Divergencias);
    for (const auto& c : QList<QPair<const char*, const char*>>{
             {"OCORRENCIA", "Ocorrência"}, {"VALOR_A", "Valor A"}, {"VALOR_B", "Valor B"}, {"TIPO", "Tipo"}}) {
        // Each column at least as wide as its caption.
        const QString titulo = QString::fromUtf8(c.second);
        // With the 16 pixels of margin a caption 100 pixels wide gets a column of 116, while one
        // of 30 would need 46 and gets the minimum of 64.
        DBGridDivergencias->addColumn(c.first, titulo,
                                      std::max(64, DBGridDivergencias->fontMetrics().horizontalAdvance(titulo) + 16));
    }
    // Divergences of kind 'O' in red, the others in black.
    DBGridDivergencias->onCustomDrawCell = [this](ui::GridView&, int linha, int, ui::CellStyle& estilo) {
        // The row number indexes the kinds gathered when Q_Divergencias was opened. value() gives
        // an empty text for a row outside the list, so painting a cell needs no range check.
        estilo.foreground = TF_Consulta_Divergencia_Detalhe::corTipo(tiposDivergencia_.value(linha));
    };
    r11->addWidget(DBGridDivergencias, 1);
    // The blocks a note's kind or the plant's settings call for are shown as each note opens: hidden until
    // then, so the first show is sized for the note shown rather than for every block at once.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelEmpenho, GroupComplemento, PanelEnergia, PanelTimbrado})
        w->setVisible(false);
    // The panels inside the page add no margin of their own: their rows line up with the page's.
    for (QWidget* w : std::initializer_list<QWidget*>{PanelValores, PanelReforma, PanelEmpenho, PanelTransportadora,
                                                      PanelComplementoInferior, PanelEnergia, PanelTimbrado})
        w->layout()->setContentsMargins(0, 0, 0, 0);

    // From here on the exit rules fill the description fields from the codes. They write to the
    // header row, and most of them begin by leaving when the row is in Browse, because a user who
    // merely tabs through the page has changed nothing.
    DBEditCategoria->onExit = [this](QObject*) { CategoriaExit(); };
    DBEditParte->onExit = [this](QObject*) { ParteExit(); };
    DBEdit5->onExit = [this](QObject*) {
        if (nota().state() == db::DataSetState::Browse) return;
        // The permission test comes before the name is looked up, so a refused company leaves the
        // old name in place.
        validaEmpresaCategoria(true, false);
        nota().fieldByName("RAZAO_SOCIAL_EMPRESA")
            .setValue(BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {},
                                 nota().fieldByName("CODIGO_EMPRESA").value()));
    };
    DBEdtModeloDocumento->onExit = [this](QObject*) { ModeloExit(); };
    DBEditEmpenho->onExit = [this](QObject*) { EmpenhoExit(); };
    DBEditObjetoCusto->onExit = [this](QObject*) { ObjetoCustoExit(); };
    DBEditTransportadora->onExit = [this](QObject*) { TransportadoraExit(); };
    DBEditModalidadeTransporte->onExit = [this](QObject*) { ModalidadeTransporteExit(); };
    DBEditPropriedade->onExit = [this](QObject*) { PropriedadeExit(); };
    DBEditOrigemFrete->onExit = [this](QObject*) { CidadeExit(true); };
    DBEditDestinoFrete->onExit = [this](QObject*) { CidadeExit(false); };
    DBEditIndice->onExit = [this](QObject*) { IndiceExit(); };
    DBEditNumeroTimbrado->onExit = [this](QObject*) { TimbradoExit(); };
    FirstTabField = DBEditCategoria;

    // Lookups: a chosen code is written and the edit's exit rule runs as if the user had left it.
    auto pesquisa5 = [this](ui::DBEdit* alvo, const char* campo, const QString& sql, int resultado, int padrao,
                            int operador) {
        // A null answer means that nothing was chosen, and the note is then not even put in edit.
        // `resultado` matches the position of the wanted column in the SELECT, counted from 1: the
        // supplier search passes 3 for its CGC column and the category search 2 for its code. The
        // lambda is local, so every button's handler keeps its own copy of it.
        const QVariant v = pesquisaEntrada(sql, resultado, padrao, operador);
        if (v.isNull()) return;
        edita(nota());
        nota().fieldByName(campo).setValue(v);
        if (alvo->onExit) alvo->onExit(alvo);
    };
    b_fornecedor->onClick = [this, pesquisa5](QObject*) {
        // The bound field decides which table is searched, so the button follows whatever
        // MostraFolders last bound and never writes a customer's number into the supplier field.
        const bool cliente = DBEditParte->field() && DBEditParte->field()->fieldName() == "CGC_CLIENTE";
        pesquisa5(DBEditParte, cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR",
                  cliente ? QString::fromUtf8("SELECT RAZAO_SOCIAL AS \"Razão Social\", CODIGO_CLIENTE AS \"Código\", CGC "
                                              "AS \"CGC\", NOME AS \"Fantasia\" FROM KORVA_FIN.CLIENTE")
                          : QString::fromUtf8("SELECT RAZAO_SOCIAL AS \"Razão Social\", CODIGO_FORNECEDOR AS \"Código\", "
                                              "CGC AS \"CGC\", RAZAO_SOCIAL AS \"Fantasia\" FROM KORVA_MAT.FORNECEDOR"),
                  3, 1, 1);
    };
    // Lists only the companies the user is permitted; a code typed by hand gets the same test in
    // validaEmpresaCategoria when the edit is left.
    b_empresa->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEdit5, "CODIGO_EMPRESA",
                  QString::fromUtf8("SELECT CODIGO_EMPRESA AS \"Código Empresa\", RAZAO_SOCIAL AS \"Razão Social\" FROM "
                                    "KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1"),
                  1, 1, 1);
    };
    // Offers active categories that are either open to everyone or granted to the connected
    // database user. The condition is repeated in validaEmpresaCategoria and MostraFolders, and
    // the three have to change together, or a category could be offered here and then refused.
    b_categoria->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEditCategoria, "SEQUENCIAL_CATEGORIA_ENTRADA",
                  QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA AS \"Código\" FROM "
                                    "KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.ATIVA = 1 AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, "
                                    "0) = 0 OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO U WHERE "
                                    "U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA AND U.USUARIO = USER))"),
                  2, 1, 1);
    };
    B_ModeloDocumento->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEdtModeloDocumento, "CODIGO_MODELO_DOCUMENTO",
                  QString::fromUtf8("SELECT CODIGO AS \"Código\", DESCRICAO AS \"Descrição\" FROM KORVA_FIS.MODELO_DOCUMENTO_EFD"),
                  1, 2, 3);
    };
    SpeedButton6->onClick = [this, pesquisa5](QObject*) {
        // The base list holds active commitments of the financial kind, the same two conditions
        // that EmpenhoExit refuses a typed code for. The company is joined into the text as an
        // integer, so nothing but a number can get into the statement.
        QString sql = QString::fromUtf8("SELECT E.DESCRICAO AS \"Descrição\", E.CODIGO_EMPENHO AS \"Código\" FROM "
                                        "KORVA_GER.EMPENHO E WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1");
        // In the unified chart a commitment is a leaf ledger account of the note's company (or of the company it
        // is a branch of).
        if (ValorConfiguracao("plano_contas_unificado").toInt() == 1)
            sql += QString(" AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = E.CODIGO_EMPENHO"
                           " AND (C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM"
                           " KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = %1))"
                           " AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)")
                       .arg(nota().fieldByName("CODIGO_EMPRESA").asInteger());
        pesquisa5(DBEditEmpenho, "CODIGO_EMPENHO", sql, 2, 1, 1);
    };
    SpeedButton7->onClick = [this, pesquisa5](QObject*) {
        QString sql = QString::fromUtf8("SELECT O.DESCRICAO AS \"Descrição\", O.CODIGO_OBJETO_CUSTO AS \"Código\" FROM "
                                        "KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1");
        // The call below loads Q_ContaContabil for the note's present commitment and, as a side
        // effect, may fill, free or clear the cost object. POSSUI_OBJETO_CUSTO is read as a count:
        // with 3 linked objects the search is limited to those, with 0 or 1 it keeps every active
        // object.
        if (ValorConfiguracao("plano_contas_unificado").toInt() == 1) {
            // The account of the note's commitment decides: with several linked objects only those are offered.
            verifica_conta_contabil(nota().fieldByName("CODIGO_EMPENHO").asFloat());
            if (!Q_ContaContabil->isEmpty() && Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1)
                sql += QString(" AND O.CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM"
                               " KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE L.CODIGO_CONTA_CONTABIL = %1)")
                           .arg(Q_ContaContabil->fieldByName("CODIGO_CONTA_CONTABIL").asInteger());
        }
        pesquisa5(DBEditObjetoCusto, "CODIGO_OBJETO_CUSTO", sql, 2, 1, 1);
    };
    SpeedButton10->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEditTransportadora, "SEQUENCIAL_TRANSPORTADORA",
                  QString::fromUtf8("SELECT SEQUENCIAL_TRANSPORTADORA AS \"Código\", RAZAO_SOCIAL AS \"Razão Social\" FROM "
                                    "KORVA_VEN.TRANSPORTADORA"),
                  1, 2, 1);
    };
    b_modalidade->onClick = [this, pesquisa5](QObject*) {
        DBEditModalidadeTransporte->setFocus();
        pesquisa5(DBEditModalidadeTransporte, "CODIGO_MODALIDADE_TRANSPORTE",
                  QString::fromUtf8("SELECT CODIGO_MODALIDADE_TRANSPORTE AS \"Código\", DESCRICAO_MODALIDADE_TRANSP AS "
                                    "\"Descrição\" FROM KORVA_MAT.MODALIDADE_TRANSPORTE"),
                  1, 2, 3);
    };
    // Only the farms of the note's ID_ENTIDADE are listed. ParteExit fills that field from the
    // supplier, so the supplier has to be settled before this search finds anything of use.
    SpeedButton5->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEditPropriedade, "ID_PROPRIEDADE_RURAL",
                  QString::fromUtf8("SELECT ID_PROPRIEDADE_RURAL AS \"Propriedade Rural\", DESCRICAO AS \"Descrição\", CEP AS "
                                    "\"Cep\", ENDERECO || ', ' || NUMERO AS \"Endereço\", TELEFONE AS \"Telefone\" FROM "
                                    "KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = %1")
                      .arg(nota().fieldByName("ID_ENTIDADE").asInteger()),
                  1, 2, 3);
    };
    SpeedButton9->onClick = [this](QObject*) {
        // The supplier narrows the search only when the note has one. NVL on the order's situation
        // matters: comparing a null with 'CA' is neither true nor false in SQL, so orders without
        // a situation would otherwise vanish from the list.
        const qint64 fornecedor = nota().fieldByName("CODIGO_FORNECEDOR").asInteger();
        const QVariant v = pesquisaEntrada(
            QString::fromUtf8("SELECT O.ID_ORDEM_COMPRA_GADO AS \"Ordem Compra\", E.NOME AS \"Pecuarista\" FROM "
                              "KORVA_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = "
                              "O.ID_ENTIDADE_PROPRIETARIO WHERE NVL(O.SITUACAO, ' ') <> 'CA'") +
                (fornecedor != 0 ? QString(" AND E.CODIGO_ENTIDADE = %1").arg(fornecedor) : QString()),
            1, 1, 1);
        if (v.isNull()) return;
        // Written directly instead of through pesquisa5, since this edit has no exit rule to run
        // and shows no description.
        edita(nota());
        nota().fieldByName("ID_ORDEM_COMPRA_GADO").setValue(v);
    };
    const QString cidades = QString::fromUtf8("SELECT ID_CIDADE AS \"Código\", DESCRICAO AS \"Cidade\", UF FROM KORVA_FIN.CIDADE");
    btnCidadeOrigem->onClick = [this, pesquisa5, cidades](QObject*) {
        pesquisa5(DBEditOrigemFrete, "ORIGEM_FRETE", cidades, 1, 2, 1);
    };
    btnCidadeDestino->onClick = [this, pesquisa5, cidades](QObject*) {
        pesquisa5(DBEditDestinoFrete, "DESTINO_FRETE", cidades, 1, 2, 1);
    };
    SpeedButton8->onClick = [this, pesquisa5](QObject*) {
        pesquisa5(DBEditIndice, "CODIGO_INDICE",
                  QString::fromUtf8("SELECT DESCRICAO AS \"Descrição\", CODIGO_INDICE AS \"Código\" FROM KORVA_FIN.INDICE"), 2, 1,
                  1);
    };
    // F3 in an edit presses its lookup button while that button is enabled.
    const QList<QPair<ui::DBEdit*, ui::SpeedButton*>> f3 = {
        {DBEditParte, b_fornecedor}, {DBEdit5, b_empresa},       {DBEditCategoria, b_categoria},
        {DBEditEmpenho, SpeedButton6}, {DBEditObjetoCusto, SpeedButton7}, {DBEditTransportadora, SpeedButton10},
        {DBEditModalidadeTransporte, b_modalidade}, {DBEdtModeloDocumento, B_ModeloDocumento},
        {DBEditPropriedade, SpeedButton5}, {DBEditOrdemCompra, SpeedButton9}, {DBEditOrigemFrete, btnCidadeOrigem},
        {DBEditIndice, SpeedButton8}};
    for (const auto& [e, b] : f3) {
        // A plain copy for the lambda, because C++17 does not let a lambda capture a name
        // introduced by a structured binding.
        ui::SpeedButton* botaoF3 = b;
        // The document model is the exception: F3 presses its button even while the button is
        // disabled.
        const bool semTeste = e == DBEdtModeloDocumento;
        e->onKeyDown = [botaoF3, semTeste](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            if (semTeste || botaoF3->isEnabled()) botaoF3->click();
        };
    }
}

// Creates the window's queries, their update statements, the data sources and the hooks that tie
// them together. Nothing is opened here; FormShow does that once a note is known, so the hooks may
// refer to objects the constructor creates afterwards.
void TF_NotasEntradaDetalhe::criaConsultas() {
    // Registering the query is what makes dataSets() return it, and the destructor closes and
    // deletes exactly what that list holds. A query created without this helper would be left
    // behind.
    auto consulta = [this](const char* nome, const QString& sql) {
        auto* q = new db::Query();
        q->objectName = nome;
        q->setSql(sql);
        registerDataSet(q);
        return q;
    };
    // With cached updates a post stays in memory until applyUpdates runs the statement that fits
    // the change, so each list needs either an afterPost hook or an editor that applies it. A list
    // that passes only `modifica` has no statement for inserting or deleting. The objects are kept
    // in atualizacoes_ to be freed after the queries.
    auto atualizacao = [this](db::Query* q, const QString& modifica, const QString& insere = {},
                              const QString& exclui = {}) {
        auto* u = new db::UpdateSql();
        u->modifySQL.setText(modifica);
        u->insertSQL.setText(insere);
        u->deleteSQL.setText(exclui);
        q->cachedUpdates = true;
        q->updateObject = u;
        atualizacoes_ << u;
    };
    // Supplies the XML version that decides which freight modalities are offered; '3.10' stands in
    // where the company's parameter is empty.
    Q_Parametros = consulta("Q_Parametros", "SELECT NVL(VERSAO_XML_NFE, '3.10') AS VERSAO_XML_NFE FROM KORVA_VEN.PARAMETROS\n"
                                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA /*PRG# 6774*/");
    // Reads the view together with everything the goods editor shows. CUSTO_MEDIO_1 is the average
    // cost when it is positive and otherwise the unit price, so a cost of 0 with a price of 12.50
    // shows 12.50. ALIQUOTAESTADOORIGEM is derived only when the origin rate is missing: an
    // internal rate of 18 with a difference of 6 gives 12. The inner join to ITEM_NOTA leaves out
    // items that have no electronic-note item.
    Q_Item_Entrada = consulta(
        "Q_Item_Entrada",
        "SELECT I.*, CASE WHEN NVL(I.CUSTO_MEDIO, 0) > 0 THEN I.CUSTO_MEDIO ELSE I.VALOR_UNITARIO END AS CUSTO_MEDIO_1,\n"
        "       SUBSTR(LPAD(I.CODIGO_MATERIAL, 6, '0') || ' - ' || I.NOME_MATERIAL, 1, 200) AS MATERIAL,\n"
        "       SUBSTR(LPAD(I.CODIGO_ALMOXARIFADO, 4, '0') || ' - ' || I.NOME_ALMOXARIFADO, 1, 50) AS ALMOXARIFADO,\n"
        "       NVL(I.NCM, NF.NCM) AS NCM_ITEM,\n"
        "       CASE WHEN NVL(I.DIFERENCIAL_ALIQUOTA, 0) > 0 AND NVL(I.ALIQUOTA_ESTADO_ORIGEM, 0) = 0\n"
        "             AND NVL(I.ALIQUOTA_ICMS_INTERNO, 0) > 0 THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END\n"
        "         AS ALIQUOTAESTADOORIGEM,\n"
        "       NVL((SELECT SUM(P.VALOR) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P WHERE P.SEQUENCIAL_ITEM_ENTRADA =\n"
        "            I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'P'), 0) AS PREV_VALOR_PROCESSO_PRINCIPAL,\n"
        "       NVL((SELECT SUM(P.VALOR) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P WHERE P.SEQUENCIAL_ITEM_ENTRADA =\n"
        "            I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'A'), 0) AS PREV_VALOR_PROCESSO_ADICIONAL,\n"
        "       0 AS PREV_TOTAL_PRINCIPAL, 0 AS PREV_TOTAL_ADICIONAL, 0 AS PREV_TOTAL_GERAL,\n"
        "       CE.ID_CIDADE AS ID_CIDADE_EMPRESA, E.UF AS UF_EMPRESA, E.CNAE AS ID_CNAE_EMPRESA,\n"
        "       NVL(F.ID_ENTIDADE, CL.ID_ENTIDADE) AS ENTIDADE_FORNECEDOR, PR.SEQUENCIAL_PRODUTO,\n"
        "       BC.DESCRICAO AS DESCRICAO_BASE_CREDITO, TC.DESCRICAO AS DESCRICAO_TIPO_CREDITO,\n"
        "       NO.OPERACAO, NO.TIPO_NATUREZA, NO.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA, ST.CODIGO_TIPO_TRIBUTACAO, SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI,\n"
        "       SP.DESCRICAO AS DESCRICAO_SITUACAO_PIS_COFINS, TI.DESCRICAO AS DESCRICAO_TIPO_IMPOSTO,\n"
        "       RS.DESCRICAO AS DESCRICAO_TIPO_SERVICO, SR.DESCRICAO AS DESCRICAO_CST_IBSCBS,\n"
        "       CT.NOME_CCLASS_TRIB AS DESC_CCLASS_TRIB, N.DATA_EMISSAO /*PRG# 6774*/\n"
        "  FROM KORVA_MAT.V_ITEM_ENTRADA I\n"
        "  JOIN KORVA_NFE.ITEM_NOTA NF ON NF.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = NF.CODIGO_PRODUTO\n"
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = E.CEP\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO\n"
        "  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO = I.SITUACAO_TRIBUTARIA_PIS\n"
        "   AND SP.OPERACAO = 'E'\n"
        "  LEFT JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = I.CODIGO_TIPO_IMPOSTO\n"
        "  LEFT JOIN KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS RS ON RS.CODIGO = I.CODIGO_TIPO_SERVICO\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS SR ON SR.CODIGO_SIT_TRIBUTARIA_IBSCBS = I.CST_IBS_CBS\n"
        "  LEFT JOIN KORVA_FIS.CCLASSTRIB CT ON CT.ID_CCLASSTRIB = I.ID_CCLASSTRIB_IBS_CBS\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
    // The rows are read from V_ITEM_ENTRADA but written to the ITEM_ENTRADA table. ALIQUOTA_PIS
    // and ALIQUOTA_PERCENTUAL_PIS both take the percentage field, and likewise for COFINS, so the
    // two columns of a pair cannot drift apart. The COFINS situation always takes the PIS one.
    atualizacao(Q_Item_Entrada,
                sqlAlteracao("KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", kColunasItem + kColunasItemDetalhe + kColunasIbs,
                             kZeroItem,
                             {{"ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},
                              {"ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
                              {"SITUACAO_TRIBUTARIA_COFINS", "SITUACAO_TRIBUTARIA_PIS"}}));
    Q_Item_Entrada->keyFields = "SEQUENCIAL_ITEM_ENTRADA";
    // What the service and species items' editors show beside the row, and the taxpayer's place and entity
    // their IBS/CBS calculation takes.
    const QString colunasEditor =
        "       CE.ID_CIDADE AS ID_CIDADE_EMPRESA, E.UF AS UF_EMPRESA, E.CNAE AS ID_CNAE_EMPRESA,\n"
        "       NVL(F.ID_ENTIDADE, CL.ID_ENTIDADE) AS ENTIDADE_FORNECEDOR, UM.DESCRICAO AS %1,\n"
        "       ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA, SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI,\n"
        "       SP.DESCRICAO AS %2, BC.DESCRICAO AS %3, TC.DESCRICAO AS %4,\n"
        "       SR.DESCRICAO AS DESCRICAO_CST_IBSCBS, CT.NOME_CCLASS_TRIB AS DESC_CCLASS_TRIB\n";
    // %1 is the alias of the item table, D for described items and S for species items. The
    // fragment counts on the outer query naming the note N, and it takes E, CE, F, CL, UM, ST, SI,
    // SP, BC, TC, SR and CT for itself, so a query that includes it must not give those aliases to
    // other tables.
    const QString juncoesEditor =
        "  LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = E.CEP\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = %1.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = %1.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = %1.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO = %1.SITUACAO_TRIBUTARIA_PIS\n"
        "   AND SP.OPERACAO = 'E'\n"
        "  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_CREDITO = %1.CODIGO_BASE_CREDITO_PISCOFINS\n"
        "  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = %1.CODIGO_TIPO_CREDITO_PISCOFINS\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IBSCBS SR ON SR.CODIGO_SIT_TRIBUTARIA_IBSCBS = %1.CST_IBS_CBS\n"
        "  LEFT JOIN KORVA_FIS.CCLASSTRIB CT ON CT.ID_CCLASSTRIB = %1.ID_CCLASSTRIB_IBS_CBS\n";
    // VALOR_TOTAL is computed, not stored: the price multiplies the weight when the unit is KG or
    // missing, and the quantity otherwise. At a price of 10 with weight 25.5 and quantity 1, a KG
    // row gives 255 and any other unit gives 10.
    Q_ItemNotaServico = consulta(
        "Q_ItemNotaServico",
        "SELECT D.*, (SELECT SUM(X.QUANTIDADE) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA X\n"
        "             WHERE X.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA) AS QUANTIDADE_TOTAL,\n"
        "       CASE WHEN NVL(D.CODIGO_UNIDADE_MEDIDA, 'KG') = 'KG' THEN NVL(D.VALOR_UNITARIO, 0) * NVL(D.PESO, 0)\n"
        "            ELSE NVL(D.VALOR_UNITARIO, 0) * NVL(D.QUANTIDADE, 0) END AS VALOR_TOTAL,\n"
        "       NVL(D.NCM, NF.NCM) AS NCM_ITEM, C.DEVOLUCAO, N.DATA_EMISSAO, NO.NOME AS NOME_NATUREZA_OPERACAO,\n"
        "       CF.CODIGO_CLASSIFICACAO AS CODIGO_CLASSIFICACAO_FISCAL, CF.DESCRICAO AS DESCRICAO_CLASSIFICACAO_FISCAL, /*PRG# 6774*/\n" +
            colunasEditor.arg("DESCRICAO_UNIDADE_MEDIDA", "ST_PIS_COFINS", "DESC_BASE_CREDITO_PC", "DESC_TIPO_CREDITO_PC") +
            "  FROM KORVA_PEC.ITEM_DESCRICAO_NOTA D\n"
            "  JOIN KORVA_NFE.ITEM_NOTA NF ON NF.ID_ITEM_NOTA = D.ID_ITEM_NOTA\n"
            "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = D.CODIGO_NATUREZA_OPERACAO\n"
            "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = D.ID_CLASSIFICACAO_FISCAL\n" +
            juncoesEditor.arg("D") +
            " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY D.ID_ITEM_DESCRICAO_NOTA");
    // The release flags are passed as the list of columns to be stored as 0 when empty, the rest
    // keep their nulls. The computed VALOR_TOTAL is not written; the stored total is
    // VALOR_TOTAL_ITEM.
    atualizacao(Q_ItemNotaServico,
                sqlAlteracao("KORVA_PEC.ITEM_DESCRICAO_NOTA", "ID_ITEM_DESCRICAO_NOTA",
                             QStringList{"DESCRICAO", "VALOR_UNITARIO", "QUANTIDADE", "ALIQUOTA_ICMS", "CODIGO_UNIDADE_MEDIDA",
                                         "PESO", "VALOR_TOTAL_ITEM", "REDUCAO_ICMS", "ALIQUOTA_IPI", "VALOR_IPI",
                                         "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
                                         "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
                                         "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE",
                                         "VALOR_COFINS_NFE", "ID_CLASSIFICACAO_FISCAL", "CODIGO_TIPO_CREDITO_PISCOFINS",
                                         "CODIGO_BASE_CREDITO_PISCOFINS", "CRED_PRESUMIDO_PISCOFINS", "NCM",
                                         "ICMS_DIFERIDO", "VALOR_ICMS_NFE"} +
                                 kColunasIbs,
                             kLiberacoesIbs));
    // The fiscal classification comes from the receiving material of the species; when that has
    // none, the lowest id registered for the item's NCM is taken, so several entries with one NCM
    // still give a single value. The quoted alias contains blanks and has to be named exactly so.
    Q_ItemEspecieNota = consulta(
        "Q_ItemEspecieNota",
        "SELECT S.*, G.DESCRICAO, NVL(S.QUANTIDADE, 0) * NVL(S.VALOR_UNITARIO, 0) AS \"TOTAL DOS PRODUTOS\",\n"
        "       NVL(S.NCM, NF.NCM) AS NCM_ITEM, NVL(C.DEVOLUCAO, 0) AS DEVOLUCAO, N.DATA_EMISSAO,\n"
        "       NO.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       NVL(M.ID_CLASSIFICACAO_FISCAL, (SELECT MIN(CF.ID_CLASSIFICACAO_FISCAL) FROM KORVA_FIS.CLASSIFICACAO_FISCAL CF\n"
        "         WHERE CF.CODIGO_NCM = NVL(S.NCM, NF.NCM))) AS ID_CLASSIFICACAO_FISCAL, /*PRG# 6774*/\n" +
            colunasEditor.arg("DESC_UNIDADE_MEDIDA", "DESCRICAO_SITUACAO_PIS_COFINS", "DESCRICAO_BASE_CREDITO",
                              "DESCRICAO_TIPO_CREDITO") +
            "  FROM KORVA_PEC.ITEM_ESPECIE_NOTA S\n"
            "  JOIN KORVA_PEC.ESPECIE_GADO G ON G.ID_ESPECIE_GADO = S.ID_ESPECIE_GADO\n"
            "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = S.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN KORVA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"
            "  JOIN KORVA_NFE.ITEM_NOTA NF ON NF.ID_ITEM_NOTA = S.ID_ITEM_NOTA\n"
            "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = S.CODIGO_NATUREZA_OPERACAO\n"
            "  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = G.CODIGO_MATERIAL_RECEBIMENTO\n" +
            juncoesEditor.arg("S") +
            " WHERE S.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY S.ID_ITEM_ESPECIE_NOTA");
    // Two columns follow another field: SITUACAO_TRIBUTARIA_ICMS takes the code in
    // CODIGO_SITUACAO_TRIBUTARIA, and the COFINS situation takes the PIS one. Values set directly
    // in either target field are therefore not what gets stored.
    atualizacao(Q_ItemEspecieNota,
                sqlAlteracao("KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA",
                             QStringList{"ID_ESPECIE_GADO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS",
                                         "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_ICMS", "CODIGO_UNIDADE_MEDIDA",
                                         "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO_ICMS", "REDUCAO_BASE_ICMS",
                                         "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST",
                                         "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE",
                                         "CODIGO_BASE_CREDITO_PISCOFINS", "CODIGO_TIPO_CREDITO_PISCOFINS",
                                         "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_PIS",
                                         "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS",
                                         "VALOR_COFINS_NFE", "CRED_PRESUMIDO_PISCOFINS", "NCM", "ICMS_DIFERIDO"} +
                                 kColunasIbs,
                             kLiberacoesIbs, {{"SITUACAO_TRIBUTARIA_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"},
                                  {"SITUACAO_TRIBUTARIA_COFINS", "SITUACAO_TRIBUTARIA_PIS"}}));
    // Reaches the items of a customer's return through return note and return to the incoming
    // note. A product in KG is priced by weight, or by quantity when the weight is empty or 0:
    // price 4.50, weight 0 and quantity 12 give 54.00. The last aliases present the table's rates
    // under the editors' common names, and the update below maps them back again.
    Q_Item_Devolucao = consulta(
        "Q_Item_Devolucao",
        "SELECT I.*, ROUND(CASE WHEN P.UNIDADE_MEDIDA = 'KG' THEN NVL(I.VALOR_UNITARIO, 0) * CASE WHEN NVL(I.PESO, 0) = 0\n"
        "       THEN NVL(I.QUANTIDADE, 0) ELSE I.PESO END ELSE NVL(I.VALOR_UNITARIO, 0) * NVL(I.QUANTIDADE, 0) END, 2)\n"
        "         AS VALOR_TOTAL,\n"
        "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) AS DESCRICAO_PRODUTO, P.UNIDADE_MEDIDA,\n"
        "       P.UNIDADE_MEDIDA AS CODIGO_UNIDADE_MEDIDA, P.ID_CLASSIFICACAO_FISCAL,\n"
        "       NS.NOTA_SAIDA, NVL(M.UTILIZA_LOTE_VALIDADE, 'N') AS UTILIZA_LOTE_VALIDADE,\n"
        "       NVL(I.NCM, NF.NCM) AS NCM_ITEM, NVL(ST.SUBSTITUICAO_TRIBUTARIA, 0) AS SUBSTITUICAO_TRIBUTARIA,\n"
        "       NVL(ST.CODIGO_TIPO_TRIBUTACAO, 0) AS CODIGO_TIPO_TRIBUTACAO_ICMS, ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       NVL(SI.CODIGO_TIPO_TRIBUTACAO, 0) AS CODIGO_TIPO_TRIBUTACAO_IPI, SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI,\n"
        "       SP.DESCRICAO AS DESCRICAO_SITUACAO_PIS, NO.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       BC.DESCRICAO AS DESCRICAO_BASE_CREDITO, TC.DESCRICAO AS DESCRICAO_TIPO_CREDITO, N.DATA_EMISSAO,\n"
        "       I.ALIQUOTA_ICMS AS ALIQUOTA_ICMS_NFE, I.REDUCAO_ICMS AS REDUCAO_BASE_ICMS, I.ALIQUOTA_IPI AS ALIQUOTA_IPI_NFE,\n"
        "       I.ALIQUOTA_PIS AS ALIQUOTA_PERCENTUAL_PIS, I.ALIQUOTA_COFINS AS ALIQUOTA_PERCENTUAL_COFINS,\n"
        "       I.REDUCAO_ICMS_ST AS ALIQUOTA_REDUCAO_ICMS_ST, I.BASE_ICMS_ISENTO_OUTRAS AS BASE_ICMS_ISENTAS_OUTRAS,\n"
        "       I.PERC_DESCONTO_ICMS_ISENTO AS ALIQUOTA_DESCONTO_ICMS_ISENTO /*PRG# 6774*/\n"
        "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I\n"
        "  JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA\n"
        "  JOIN KORVA_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = DN.ID_DEVOLUCAO_CLIENTE\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN KORVA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
        "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO IS_ ON IS_.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "   AND IS_.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN KORVA_NFE.ITEM_NOTA NF ON NF.ID_ITEM_NOTA = I.ID_ITEM_NOTA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.SITUACAO_TRIBUTARIA_ICMS\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO = I.SITUACAO_TRIBUTARIA_PIS\n"
        "   AND SP.OPERACAO = 'E'\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"
        "  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO\n"
        "  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY I.ID_DEVOLUCAO_CLIENTE_ITEM, 3");
    // The editor works on the rates under the names the item editors share; the table keeps its own. The
    // exempt-ICMS base and discount are stored to the cent.
    QString alteracaoDevolucao = sqlAlteracao("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM", "ID_DEVOLUCAO_CLIENTE_ITEM",
                             {"CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_UNITARIO", "CODIGO_ALMOXARIFADO",
                              "PESO", "CODIGO_NATUREZA_OPERACAO", "SITUACAO_TRIBUTARIA_ICMS", "ALIQUOTA_ICMS",
                              "BASE_CALCULO_ICMS", "REDUCAO_ICMS", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS_ST",
                              "ALIQUOTA_ICMS_ST", "REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_IPI",
                              "ALIQUOTA_IPI", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "SITUACAO_TRIBUTARIA_PIS",
                              "SITUACAO_TRIBUTARIA_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "BASE_CALCULO_PIS",
                              "BASE_CALCULO_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_FRETE", "VALOR_SEGURO",
                              "CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "NCM", "ICMS_DIFERIDO", "MODALIDADE_ICMS",
                              "BASE_REDUCAO", "PERC_DESCONTO_ICMS_ISENTO", "VALOR_DESCONTO_ICMS_ISENTO",
                              "BASE_ICMS_ISENTO_OUTRAS"},
                             {}, {{"SITUACAO_TRIBUTARIA_COFINS", "SITUACAO_TRIBUTARIA_PIS"},
                                  {"BASE_CALCULO_COFINS", "BASE_CALCULO_PIS"},
                                  {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS_NFE"},
                                  {"REDUCAO_ICMS", "REDUCAO_BASE_ICMS"},
                                  {"ALIQUOTA_IPI", "ALIQUOTA_IPI_NFE"},
                                  {"ALIQUOTA_PIS", "ALIQUOTA_PERCENTUAL_PIS"},
                                  {"ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS"},
                                  {"REDUCAO_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"},
                                  {"PERC_DESCONTO_ICMS_ISENTO", "ALIQUOTA_DESCONTO_ICMS_ISENTO"},
                                  {"BASE_ICMS_ISENTO_OUTRAS", "BASE_ICMS_ISENTAS_OUTRAS"}});
    // Only the bound values are wrapped, because the text replaced begins with a colon and the
    // column name before the equals sign does not. The second name is the editor's alias, since
    // the copy list has already put it in place of the table's own column name.
    alteracaoDevolucao.replace(":VALOR_DESCONTO_ICMS_ISENTO", "ROUND(:VALOR_DESCONTO_ICMS_ISENTO, 2)")
        .replace(":BASE_ICMS_ISENTAS_OUTRAS", "ROUND(:BASE_ICMS_ISENTAS_OUTRAS, 2)");
    atualizacao(Q_Item_Devolucao, alteracaoDevolucao);
    Q_ItemNFe = consulta("Q_ItemNFe", "SELECT * FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL");
    // Template of one summary line per rate: %1 is the label, %2 the rate column, %3 the amount,
    // %4 the tax code and %5 the table. Two items at the same rate with amounts 10 and 15 become
    // one line of 25. The key column is NULL, which marks the line as a sum with no stored row
    // behind it, and :REFORMA switches the whole block off.
    const QString blocoIbs =
        "SELECT NULL, :SEQUENCIAL_NOTA_ENTRADA, %1, 1, 'Tributado', NULL, NULL, SUM(NVL(BASE_CALCULO_IBS_CBS, 0)),\n"
        "       %2, SUM(NVL(%3, 0)), NULL, NULL, 'A', %4, 2 FROM %5\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(%3, 0) > 0 AND :REFORMA = 1 GROUP BY %2\n";
    QStringList blocos;
    // Both taxes over the three kinds of item make six blocks. All are always in the statement,
    // and the WHERE of each drops the sources in which the note has no such amounts.
    for (const char* fonte : {"KORVA_MAT.V_ITEM_ENTRADA", "KORVA_PEC.ITEM_DESCRICAO_NOTA", "KORVA_PEC.ITEM_ESPECIE_NOTA"}) {
        blocos << blocoIbs.arg("'IBS'", "ALIQUOTA_IBS_UF", "VALOR_IBS", "100", fonte);
        blocos << blocoIbs.arg("'CBS'", "ALIQUOTA_CBS", "VALOR_CBS", "101", fonte);
    }
    // Joins the stored tax lines with the IBS/CBS sums, BLOCO keeping the stored ones first. The
    // closing ELSE 'ISS' can only meet type 11, since the WHERE admits no other type besides 1 to
    // 4. Type 11 leaves this grid on a freight note and is then listed by Q_Outra_Tributacao.
    Q_Grid_Tributacao = consulta(
        "Q_Grid_Tributacao",
        "SELECT * FROM (\n"
        "SELECT T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       CASE T.CODIGO_TIPO_IMPOSTO WHEN 1 THEN CASE WHEN :CODIGO_PAIS_EMPRESA = 5860 THEN 'IVA' ELSE 'ICMS' END\n"
        "         WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' ELSE 'ISS' END AS TIPO_IMPOSTO,\n"
        "       T.CODIGO_TIPO_TRIBUTACAO,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',\n"
        "              'Substituição Tributária') AS TRIBUTACAO,\n"
        "       T.CODIGO_NATUREZA_OPERACAO, T.DESCRICAO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA,\n"
        "       T.IMPOSTO_CREDITADO, T.ALIQUOTA_ICMS_CORRESP, T.OBSERVACOES, T.ORIGEM, T.CODIGO_TIPO_IMPOSTO, 1 AS BLOCO\n"
        "  FROM KORVA_MAT.V_TRIBUTACAO_ENTRADA T\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO BETWEEN 1 AND 5\n"
        "   AND (T.CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4) OR (T.CODIGO_TIPO_IMPOSTO = 11 AND NVL(:EH_FRETE, 0) = 0))\n"
        "UNION ALL\n" +
            blocos.join("UNION ALL\n") + ") ORDER BY BLOCO, ALIQUOTA");
    // The observation is the only thing stored from this grid. Other values changed in the row
    // would be seen until the next reopening and then be lost.
    atualizacao(Q_Grid_Tributacao, "UPDATE KORVA_MAT.TRIBUTACAO_ENTRADA SET OBSERVACOES = :OBSERVACOES\n"
                                   " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    // Lists what the main grid does not. With country 55 that means every type outside 1 to 4 and
    // 11, plus type 11 when the note is freight; with any other country all taxed lines appear
    // here.
    Q_Outra_Tributacao = consulta(
        "Q_Outra_Tributacao",
        "SELECT V.*, T.DESCRICAO AS NOME_IMPOSTO, T.RETENCAO_FONTE, T.TIPO_ALIQUOTA_IMP_RETENCAO /*PRG# 6774*/\n"
        "  FROM KORVA_MAT.V_TRIBUTACAO_ENTRADA V LEFT JOIN KORVA_FIS.TIPO_IMPOSTO T ON T.CODIGO_TIPO_IMPOSTO = V.CODIGO_TIPO_IMPOSTO\n"
        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND V.CODIGO_TIPO_TRIBUTACAO = 1\n"
        "   AND ((:CODIGO_PAIS = 55 AND V.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55\n"
        "        OR (NVL(:FRETE, 0) <> 0 AND V.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4)))");
    // The tax code is written to both CODIGO_TIPO_IMPOSTO and TIPO_IMPOSTO. An inserted line is
    // fixed as tributation 1 and origin 'M', and the 1 is what makes it appear in this list, whose
    // query asks for CODIGO_TIPO_TRIBUTACAO = 1.
    atualizacao(Q_Outra_Tributacao,
                "UPDATE KORVA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
                " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
                " BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0),\n"
                " IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0), CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
                " DESTACADO = :DESTACADO, ID_TIPO_RETENCAO_IRRF = :ID_TIPO_RETENCAO_IRRF\n"
                " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA",
                "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
                " CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA,\n"
                " IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, DESTACADO, ID_TIPO_RETENCAO_IRRF, ORIGEM)\n"
                "VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO,\n"
                " :CODIGO_TIPO_IMPOSTO, 1, 1, NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0),\n"
                " :CODIGO_NATUREZA_OPERACAO, :DESTACADO, :ID_TIPO_RETENCAO_IRRF, 'M')",
                "DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA\n"
                " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    Q_Titulo_Pagar = consulta("Q_Titulo_Pagar", "SELECT * FROM KORVA_FIN.V_TITULO_PAGAR\n"
                                                " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    Q_Titulo_Pagar->cachedUpdates = true;
    // Gathers the payable titles of the note from both places that can link them, each title once.
    // travaDataEntrada cares only whether the list is empty: one title is enough to keep the entry
    // date locked.
    Q_Vencimentos_Nota = consulta(
        "Q_Vencimentos_Nota",
        "SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "UNION\n"
        "SELECT T.SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)");
    Q_DistribuicaoCusto = consulta(
        "Q_DistribuicaoCusto",
        "SELECT * FROM (SELECT C.*, E.DESCRICAO AS DESCRICAO_EMPENHO, O.DESCRICAO AS DESCRICAO_OBJETO_CUSTO,\n"
        "       CC.DESCRICAO AS DESCRICAO_CONTA_CONTABIL, CC.CONTA\n"
        "  FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C\n"
        "  LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
        "  LEFT JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY ID_NOTA_ENTRADA_CUSTO");
    // ORIGEM is given only when a row is inserted; an update leaves it as it was, so a changed row
    // still tells where it came from.
    atualizacao(Q_DistribuicaoCusto,
                "UPDATE KORVA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,\n"
                " CODIGO_EMPENHO = :CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL, VALOR = :VALOR\n"
                " WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO",
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO,\n"
                " CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM) VALUES (:ID_NOTA_ENTRADA_CUSTO,\n"
                " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, :CODIGO_OBJETO_CUSTO, :CODIGO_CONTA_CONTABIL, :VALOR, :ORIGEM)",
                "DELETE FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE ID_NOTA_ENTRADA_CUSTO = :OLD_ID_NOTA_ENTRADA_CUSTO");
    // The note's total comes in as a parameter, so a total not saved yet can be used, while the
    // distributed sum is taken from the stored rows. A total of 1000 with rows of 300 and 450
    // gives 750 distributed and 250 to distribute.
    Q_Total_Custo = consulta("Q_Total_Custo",
                             "SELECT NVL(SUM(VALOR), 0) AS VALOR_DISTRIBUIDO,\n"
                             "       ROUND(NVL(:VALOR_TOTAL, 0) - NVL(SUM(VALOR), 0), 2) AS A_DISTRIBUIR\n"
                             "  FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    qrNotaRef = consulta("qrNotaRef",
                         "SELECT NS.DATA_EMISSAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE D\n"
                         "  JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE\n"
                         "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA\n"
                         " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // The blank row lets a state be left out. It is a space and not an empty string because Oracle
    // treats an empty string as null.
    Q_UF = consulta("Q_UF", "SELECT UF, NOME FROM KORVA_MAT.ESTADO UNION SELECT ' ', ' ' FROM DUAL ORDER BY 1");
    Q_UF_Destino = consulta("Q_UF_Destino", "SELECT UF, NOME FROM KORVA_MAT.ESTADO UNION SELECT ' ', ' ' FROM DUAL ORDER BY 1");
    qryTipoLigacao = consulta("qryTipoLigacao", "SELECT CODIGO, DESCRICAO FROM KORVA_FIS.V_TIPO_LIGACAO ORDER BY CODIGO");
    qryGrupoTensao = consulta("qryGrupoTensao", "SELECT CODIGO, DESCRICAO FROM KORVA_FIS.V_GRUPO_TENSAO ORDER BY CODIGO");
    // The first digit of the XML version decides the range: '3.10' gives 3, which is not above 3,
    // so only the listed modalities appear; a version starting with 4 offers every modality in the
    // table. CODIGO is what the note keeps, not the number itself.
    Q_ModalidadeFrete = consulta(
        "Q_ModalidadeFrete",
        "SELECT CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 120) AS DESCRICAO,\n"
        "       DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) AS CODIGO\n"
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE\n"
        " WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9) OR TO_NUMBER(SUBSTR(NVL(:VERSAO_XML_NFE, '3.10'), 1, 1)) > 3\n"
        " ORDER BY CODIGO_MODALIDADE_FRETE");
    Q_ContaContabil = consulta("Q_ContaContabil", sqlContaContabilEmpenho());
    Q_Divergencias = consulta("Q_Divergencias",
                              "SELECT DESCRICAO AS OCORRENCIA, VALOR_A, VALOR_B, TIPO FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                              " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY ID_NOTA_ENTRADA_DIVERGENCIA");
    // Keeps the kind of each row in query order, so the grid can colour a cell by row number
    // without moving the query. The cursor goes back to the first row afterwards, since the loop
    // leaves it at the end.
    Q_Divergencias->afterOpen = [this](db::Query& q) {
        tiposDivergencia_.clear();
        for (q.first(); !q.eof(); q.next()) tiposDivergencia_ << q.fieldByName("TIPO").asString();
        q.first();
    };
    DS_Item_Entrada = new db::DataSource(Q_Item_Entrada);
    DS_ItemNotaServico = new db::DataSource(Q_ItemNotaServico);
    DS_ItemEspecieNota = new db::DataSource(Q_ItemEspecieNota);
    DS_Item_Devolucao = new db::DataSource(Q_Item_Devolucao);
    ds_grid_tributacao = new db::DataSource(Q_Grid_Tributacao);
    DS_Outra_Tributacao = new db::DataSource(Q_Outra_Tributacao);
    DS_Vencimentos_Nota = new db::DataSource(Q_Vencimentos_Nota);
    DS_DistribuicaoCusto = new db::DataSource(Q_DistribuicaoCusto);
    DS_Total_Custo = new db::DataSource(Q_Total_Custo);
    DS_ModalidadeFrete = new db::DataSource(Q_ModalidadeFrete);
    DS_Divergencias = new db::DataSource(Q_Divergencias);

    // Events of the lists.
    Q_Item_Entrada->beforePost = [this](db::Query& q) { antesDeGravarItem(q); };
    // The post is only in the cache until this hook applies it and refreshes the note's ICMS ST
    // total.
    Q_Item_Entrada->afterPost = [this](db::Query& q) { aposGravarItem(q); };
    // The formats are set again at each opening, on the fields the query has just then.
    // kColunasIbs.mid(0, 23) stops at VALOR_IBS, so the codes and flags after it do not get a
    // money format.
    Q_Item_Entrada->afterOpen = [this](db::Query& q) {
        formata(q, {{"###,###,##0.00",
                     QStringList{"VALOR_TOTAL", "VALOR_MERCADORIA", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "BASE_CALCULO_IPI",
                                 "VALOR_IPI_NFE", "BASE_CALCULO_PIS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_DESCONTO",
                                 "VALOR_ACRESCIMO", "DESCONTOS_NOTA", "IPI", "FRETE_NOTA", "CREDITO_PRESUMIDO_PIS_COFINS",
                                 "BASE_CALCULO_ISS", "VALOR_ISS", "BASE_CALCULO_ICMS_ST_RETIDO", "BASE_DIFERENCIAL_ALIQUOTA",
                                 "VALOR_DIFERENCIAL_ALIQUOTA", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA",
                                 "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST"} +
                         kColunasIbs.mid(0, 23)},
                    {",0.0000", {"QUANTIDADE_UND", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "ICMS_DIFERIDO",
                                 "ADREMICMSRETEN", "ADREMICMSRET", "PERCENTUAL_DESTINO"}},
                    {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ICMS"}},
                    {"###,##0.0000000", {"VALOR_UNITARIO"}},
                    {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
                    {"###,##0.000000", {"CUSTO_MEDIO", "CUSTO_MEDIO_1"}},
                    {",0.00", {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "ALIQUOTA_ISS", "QBCMONORETEN",
                               "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"}},
                    {",0", {"QUANTIDADE_CAIXA"}},
                    {"#0.0000", {"ALIQUOTA_REDUCAO_ICMS_ST", "ANULACAO_PROPORCIONAL"}},
                    {"#0.00", {"ALIQUOTA_ICMS_INTERNO", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST_RETIDO",
                               "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM"}}});
        // The button is made in criaListas, after this hook is set, hence the pointer test. It is
        // enabled only when there is a row to edit, and SpeedButton1 and both grid menus follow
        // it.
        if (b_modifica_item) b_modifica_item->setEnabled(!q.isEmpty());
    };
    Q_ItemNotaServico->afterOpen = [](db::Query& q) {
        // The computed total takes cents even when the first row's product was whole.
        q.fieldByName("VALOR_TOTAL").setDataType(db::FieldType::Float);
        formata(q, {{"##,###,##0.00", {"QUANTIDADE", "VALOR_UNITARIO", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_IPI",
                                       "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "ICMS_DIFERIDO"}},
                    {"##,###,##0.000", {"PESO"}},
                    {",0.00", {"VALOR_TOTAL", "BASE_CALCULO_PIS", "VALOR_ICMS_NFE", "VALOR_IPI", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"}},
                    {"###,###,##0.00", kColunasIbs.mid(0, 23)}});
    };
    Q_ItemEspecieNota->afterOpen = [](db::Query& q) {
        formata(q, {{"##,###,##0.00", {"VALOR_UNITARIO", "VALOR_TOTAL", "QUANTIDADE", "ALIQUOTA_ICMS", "ICMS_DIFERIDO",
                                       "BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_IPI",
                                       "BASE_CALCULO_PIS", "CRED_PRESUMIDO_PISCOFINS", "VALOR_ICMS_NFE", "VALOR_IPI_NFE",
                                       "VALOR_PIS_NFE", "VALOR_COFINS_NFE"}},
                    {"##,###,##0.0000", {"REDUCAO_BASE_ICMS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
                    {"###,###,##0.00", kColunasIbs.mid(0, 23)}});
    };
    Q_Item_Devolucao->afterOpen = [](db::Query& q) {
        // The column is computed, as in the described items: without a fixed type a whole amount
        // in the first row could make later rows lose their cents.
        q.fieldByName("VALOR_TOTAL").setDataType(db::FieldType::Float);
        formata(q, {{",0.00", {"VALOR_TOTAL", "VALOR_UNITARIO", "ALIQUOTA_ICMS", "BASE_CALCULO_ICMS", "REDUCAO_ICMS",
                               "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "ALIQUOTA_IPI", "VALOR_IPI_NFE",
                               "VALOR_SEGURO", "VALOR_PIS_NFE", "VALOR_COFINS_NFE"}},
                    {"###,###,##0.0000", {"QUANTIDADE"}},
                    {",0.000", {"PESO"}},
                    {",0.0000", {"VALOR_FRETE", "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ICMS_DIFERIDO"}}});
    };
    // The supplier's code is shown in a plain edit that is not bound to the row, so it has to be
    // copied whenever the current item changes. The editor does not exist yet while the window is
    // being built.
    Q_Item_Entrada->afterScroll = [this](db::Query& q) {
        if (itemEditor && q.active()) itemEditor->Edit1->setText(q.fieldByName("CODIGO_MATERIAL_FORNECEDOR").asString());
    };
    Q_ItemNotaServico->beforePost = [this](db::Query& q) { antesDeGravarServico(q); };
    Q_ItemEspecieNota->beforePost = [this](db::Query& q) { antesDeGravarEspecie(q); };
    Q_ItemEspecieNota->afterPost = [this](db::Query& q) {
        // The item and the note's tax lines it changes are stored together or not at all.
        umaGravacao(q, [this, &q] {
            // The row has to reach the table before the procedure runs, because the procedure
            // recomputes the note's tax lines in the database.
            q.applyUpdates();
            conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_RESUMIDA(P_SEQUENCIAL_NOTA_ENTRADA =>\n"
                              " :P_SEQUENCIAL_NOTA_ENTRADA); END;",
                              {{"P_SEQUENCIAL_NOTA_ENTRADA", nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
        });
        // Outside the transaction on purpose: the cached changes are given up only after the write
        // succeeded. If either step throws, this line is not reached and the edit stays pending in
        // the cache.
        q.commitUpdates();
    };
    Q_Item_Devolucao->beforePost = [this](db::Query& q) { antesDeGravarDevolucao(q); };
    // Stores only the item. The return's freight, the note's totals and the tax lines that depend
    // on it are redone by CalculaValores once the editor has closed.
    Q_Item_Devolucao->afterPost = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    // The labels come from the SELECT and no column stores them, so they are rebuilt from the
    // codes for the row on screen. Slot 0 of each table is a filler because the codes start at 1,
    // and a code outside 1 to 4 keeps the label it had.
    Q_Grid_Tributacao->beforePost = [this](db::Query& q) {
        static const char* impostos[] = {"", "ICMS", "IPI", "PIS", "COFINS"};
        static const char* tributacoes[] = {"", "Tributado", "Isentas", "Outras", "Diferença"};
        const int tipo = int(q.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
        if (tipo >= 1 && tipo <= 4) q.fieldByName("TIPO_IMPOSTO").setValue(impostos[tipo]);
        const int trib = int(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger());
        if (trib >= 1 && trib <= 4) q.fieldByName("TRIBUTACAO").setValue(QString::fromUtf8(tributacoes[trib]));
        // Makes FormCloseQuery run the database's tax check before the window may close.
        alterou_tributacao = true;
    };
    Q_Outra_Tributacao->onNewRecord = [this](db::Query& q) {
        // The key is drawn when the row is created, not when it is saved, so a cancelled row
        // leaves a gap in the numbers.
        q.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").setValue(ProximoSequencial("KORVA_MAT.SQ_TRIBUTACAO_ENTRADA"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        q.fieldByName("DESTACADO").setValue(1);
    };
    Q_Outra_Tributacao->beforePost = [this](db::Query& q) { outraTributacao->validaAntesGravar(q); };
    Q_Outra_Tributacao->afterOpen = [this](db::Query& q) {
        formata(q, {{"##,###,##0.00", {"BASE_CALCULO", "IMPOSTO_CREDITADO"}}, {"##,###,##0.0000", {"ALIQUOTA"}}});
        // Runs at every opening, so the button is off while the note has no other tax; FormShow
        // may still switch it off afterwards for a return.
        if (b_modifica_outros_impostos) b_modifica_outros_impostos->setEnabled(!q.isEmpty());
    };
    Q_Grid_Tributacao->afterOpen = [](db::Query& q) {
        formata(q, {{"#,###,###,##0.00", {"BASE_CALCULO", "IMPOSTO_CREDITADO"}}, {"##,###,##0.0000", {"ALIQUOTA"}}});
    };
    Q_DistribuicaoCusto->onNewRecord = [this](db::Query& q) {
        q.fieldByName("ID_NOTA_ENTRADA_CUSTO").setValue(ProximoSequencial("KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        q.fieldByName("ORIGEM").setValue("M");
        // Refreshed first, so the amount proposed for the new row is what is left at this moment:
        // 750 already distributed out of 1000 proposes 250.
        reabreTotais();
        q.fieldByName("VALOR").setValue(Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat());
    };
    Q_DistribuicaoCusto->beforePost = [this](db::Query& q) { custoEditor->validaAntesGravar(q); };
    Q_DistribuicaoCusto->afterOpen = [](db::Query& q) { formata(q, {{",0.00", {"VALOR"}}}); };
    Q_Total_Custo->afterOpen = [](db::Query& q) { formata(q, {{",0.00", {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"}}}); };
    // The totals are not read again for a note in situation 'F', nor while the header query is
    // closed and has no values to read.
    Q_DistribuicaoCusto->afterScroll = [this](db::Query&) {
        if (nota().active() && nota().fieldByName("SITUACAO").asString() != "F") reabreTotais();
    };
    // Q_Parametros is opened early in FormShow, before MostraFolders opens this list. When it is
    // closed or has no row for the company, version 3.10 is assumed.
    Q_ModalidadeFrete->beforeOpen = [this](db::Query& q) {
        q.paramByName("VERSAO_XML_NFE")
            .setValue(Q_Parametros->active() && !Q_Parametros->isEmpty()
                          ? Q_Parametros->fieldByName("VERSAO_XML_NFE").value()
                          : QVariant("3.10"));
    };
    // Opening, closing or editing the instalments changes the state of their source, and each
    // change decides anew whether the entry date may be edited.
    DS_Vencimentos_Nota->onStateChange = [this](db::DataSource&) { travaDataEntrada(); };
    // Names the fields of each list whose change alters the IBS/CBS base and so triggers a new
    // calculation. A field added to that base must be listed here, or the editor would keep
    // showing the old tax.
    ganchosValor(DS_Item_Entrada, {"TOTAL_PRODUTOS_NOTA", "FRETE_NOTA", "DESPESAS_ACESSORIAS_NOTA", "DESCONTOS_NOTA",
                                   "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_ICMS_NFE", "VALOR_DESONERACAO",
                                   "VALOR_DIFERENCIAL_ALIQUOTA", "DIFAL_VALOR_ICMS_DESTINO",
                                   "DIFAL_VALOR_COMBATE_POBREZA", "VICMSMONORETEN", "VALOR_ISS"});
    ganchosValor(DS_ItemNotaServico, {"VALOR_TOTAL_ITEM", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_ICMS_NFE"});
    ganchosValor(DS_ItemEspecieNota, {"VALOR_TOTAL", "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_ICMS_NFE"});
    ganchosValor(DS_Item_Devolucao, {"VALOR_TOTAL", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "VALOR_DESCONTO",
                                     "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "VALOR_ICMS_NFE", "DIFAL_VALOR_ICMS_DESTINO",
                                     "DIFAL_VALOR_COMBATE_POBREZA", "VICMSMONORETEN", "VALOR_ISS"});
}

// Recalculation belongs to whichever editor is open: modificaItem stores that editor's function in
// vRecalculaIBSCBS before showing it, and this hook calls it when one of `campos` changes. Before
// the first edit the function is empty, hence the test.
void TF_NotasEntradaDetalhe::ganchosValor(db::DataSource* ds, const QStringList& campos) {
    const bool goods = ds == DS_Item_Entrada;
    ds->onDataChange = [this, campos, goods](db::DataSource&, db::Field* f) {
        // No field means that the row as a whole changed, for example by scrolling or opening;
        // only a change of one value asks for a calculation.
        if (!f) return;
        const QString nome = f->fieldName().toUpper();
        // On goods the ICMS ST amount steers another part of the editor, together with the
        // operation and nature of the CFOP, and ends here without touching IBS/CBS.
        if (goods && nome == "VALOR_ICMS_ST" && itemEditor) {
            db::Query& q = *f->dataSet();
            itemEditor->configurarDief(q.fieldByName("OPERACAO").asString(), q.fieldByName("TIPO_NATUREZA").asString(),
                                       f->asFloat());
            return;
        }
        if (campos.contains(nome) && vRecalculaIBSCBS) vRecalculaIBSCBS(nullptr, false, false);
    };
}

// Builds the item, tax and financial pages. The grids are read-only: rows are changed in the
// sub-windows, whose posts pass through the hooks set in criaConsultas.
void TF_NotasEntradaDetalhe::criaListas() {
    // Makes one item page with its button and grid. `botao` points at the member that will hold
    // the button, so the caller's pointer is filled here; an existing page layout is reused,
    // because a widget accepts only one.
    auto grade = [this](ui::TabSheet* aba, const char* nome, db::DataSource* ds, ui::SpeedButton** botao,
                        const char* nomeBotao, const QList<ColunaGrade>& colunas) {
        auto* l = qobject_cast<QVBoxLayout*>(aba->layout());
        if (!l) l = new QVBoxLayout(aba);
        auto* barra = ui::addRow(l);
        *botao = new ui::SpeedButton(aba, nomeBotao, "Modifica");
        barra->addWidget(*botao);
        barra->addStretch();
        auto* g = new ui::DBGrid(aba, nome);
        g->setDataSource(ds);
        for (const ColunaGrade& c : colunas) g->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
        g->setReadOnly(true);
        l->addWidget(g, 1);
        return g;
    };
    DBGridItens = grade(TabSheet2, "DBGridItens", DS_Item_Entrada, &b_modifica_item, "b_modifica_item",
                        {{"CODIGO_MATERIAL", "Material"}, {"CODIGO_MATERIAL_FORNECEDOR", "Cód Fabricante", 100},
                         {"NOME_MATERIAL", "Nome", 200}, {"SEQUENCIAL_NOTA_SAIDA", "Nota Remessa", 96},
                         {"CODIGO_ALMOXARIFADO", "Almox."}, {"QUANTIDADE_CONVERSAO", "Quantidade", 90},
                         {"UNIDADE_ENTRADA", "Und", 40}, {"VALOR_UNITARIO_ITEM", "Unitário", 100},
                         {"VALOR_TOTAL", "Valor Total", 90}, {"ICMS", "ICMS"}, {"PERCENTUAL_DESCONTO", "% Desconto", 84},
                         {"VALOR_DESCONTO", "Desconto", 80}, {"PERCENTUAL_ACRESCIMO", "% Acréscimo", 88},
                         {"VALOR_ACRESCIMO", "Acréscimo", 80}, {"CUSTO_MEDIO_1", "Custo Médio", 100}});
    DBGridItens->setMultiSelect(true);
    // Shares DS_Item_Entrada with DBGridItens: both show the same rows and move together, only the
    // columns differ. MostraFolders shows one page or the other.
    DBGridItens2 = grade(TabSheet10, "DBGridItens2", DS_Item_Entrada, &SpeedButton1, "SpeedButton1",
                         {{"CODIGO_MATERIAL", "Serviço"}, {"NOME_MATERIAL", "Nome", 200}, {"CODIGO_ALMOXARIFADO", "Almox."},
                          {"QUANTIDADE_CONVERSAO", "Quantidade", 90}, {"UNIDADE_ENTRADA", "Und", 40},
                          {"VALOR_UNITARIO_ITEM", "Unitário", 100}, {"VALOR_TOTAL", "Valor Total", 90}, {"ICMS", "ICMS"},
                          {"CUSTO_MEDIO_1", "Custo Médio", 100}});
    DBGridServico = grade(TabSheet7, "DBGridServico", DS_ItemNotaServico, &SpeedButton2, "SpeedButton2",
                          {{"DESCRICAO", "Produto", 200}, {"CODIGO_UNIDADE_MEDIDA", "Unid", 40}, {"PESO", "Peso", 90},
                           {"QUANTIDADE", "Quantidade", 90}, {"VALOR_UNITARIO", "Valor Unitário", 96},
                           {"VALOR_TOTAL", "Valor Total", 90}, {"ALIQUOTA_ICMS", "Alíquota ICMS", 96},
                           {"REDUCAO_ICMS", "Redução ICMS", 96}});
    DBGridEspecie = grade(TabSheet8, "DBGridEspecie", DS_ItemEspecieNota, &SpeedButton3, "SpeedButton3",
                          {{"DESCRICAO", "Produto", 200}, {"CODIGO_UNIDADE_MEDIDA", "Unid", 40},
                           {"QUANTIDADE", "Quantidade", 90}, {"VALOR_UNITARIO", "Valor Unitário", 96},
                           {"VALOR_TOTAL", "Valor Total", 90}, {"ALIQUOTA_ICMS", "Alíquota ICMS", 96}});
    DBGridDevolucao = grade(TabSheet4, "DBGridDevolucao", DS_Item_Devolucao, &b_modifica_item_devolucao,
                            "b_modifica_item_devolucao",
                            {{"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO_PRODUTO", "Descrição", 200},
                             {"QUANTIDADE", "Quantidade", 90}, {"PESO", "Peso", 90}, {"UNIDADE_MEDIDA", "Unid", 40},
                             {"VALOR_UNITARIO", "Valor Unitário", 96}, {"VALOR_TOTAL", "Valor Total", 90}});
    b_modifica_item->onClick = [this](QObject*) { modificaItem(0); };
    // Q_Item_Entrada switches only b_modifica_item on and off when it opens, so this button asks
    // that one whether an edit is possible.
    SpeedButton1->onClick = [this](QObject*) {
        if (b_modifica_item->isEnabled()) modificaItem(0);
    };
    // The number given to modificaItem picks button, query and editor from its tables: 0 goods, 1
    // described items, 2 species items, 3 returned items.
    SpeedButton2->onClick = [this](QObject*) { modificaItem(1); };
    SpeedButton3->onClick = [this](QObject*) { modificaItem(2); };
    b_modifica_item_devolucao->onClick = [this](QObject*) { modificaItem(3); };
    DBGridItens->onDblClick = [this](QObject*) { modificaItem(0); };
    DBGridItens2->onDblClick = [this](QObject*) { modificaItem(0); };
    DBGridDevolucao->onDblClick = [this](QObject*) { modificaItem(3); };
    menuDaGrade(DBGridItens, {{"Modifica1", "&Modifica", "Enter", b_modifica_item}});
    menuDaGrade(DBGridItens2, {{"Modifica2", "&Modifica", "Enter", b_modifica_item}});
    // No button is given, so this entry stays disabled; described items are opened with
    // SpeedButton2.
    menuDaGrade(DBGridServico, {{"ModificaServico1", "&Modifica", "Enter", nullptr}});
    menuDaGrade(DBGridEspecie, {{"ModificaEspecie1", "Modifica", "Enter", SpeedButton3}});
    menuDaGrade(DBGridDevolucao, {{"ModificaDevolucao1", "&Modifica", "Enter", b_modifica_item_devolucao}});
    DBGridItens->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaPesquisaPorColuna(g, c); };
    DBGridItens2->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaPesquisaPorColuna(g, c); };

    auto* impostos = new QVBoxLayout(TabSheet3);
    // The tax-line group keeps a fixed height at the top of the tab (see MostraFolders); the other taxes fill
    // the rest.
    GroupTributacao = new ui::GroupBox(TabSheet3, "GroupTributacao", "ICMS/IPI/PIS/COFINS/ISS");
    // Only the starting height; MostraFolders picks between the two heights for each note.
    GroupTributacao->setFixedHeight(kAlturaTributacao);
    impostos->addWidget(GroupTributacao, 0, Qt::AlignTop);
    auto* gt = new QVBoxLayout(GroupTributacao);
    b_update_tributacao = new ui::SpeedButton(GroupTributacao, "b_update_tributacao", "M&odifica");
    gt->addWidget(b_update_tributacao);
    DBGridTributacao = new ui::DBGrid(GroupTributacao, "DBGridTributacao");
    DBGridTributacao->setDataSource(ds_grid_tributacao);
    for (const ColunaGrade& c : QList<ColunaGrade>{{"TIPO_IMPOSTO", "Tipo Imposto", 90},
                                                   {"CODIGO_NATUREZA_OPERACAO", "Natureza"},
                                                   {"DESCRICAO_NATUREZA_OPERACAO", "Descrição", 200},
                                                   {"TRIBUTACAO", "Tipo", 80},
                                                   {"BASE_CALCULO", "Base Cálculo", 96},
                                                   {"ALIQUOTA", "Aliquota"},
                                                   {"IMPOSTO_CREDITADO", "Valor Imposto", 96},
                                                   {"OBSERVACOES", "Observações", 160}})
        DBGridTributacao->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
    DBGridTributacao->setReadOnly(true);
    gt->addWidget(DBGridTributacao, 1);
    GroupOutrosImpostos = new ui::GroupBox(TabSheet3, "GroupOutrosImpostos", "Outros Impostos");
    impostos->addWidget(GroupOutrosImpostos, 1);
    auto* go = new QVBoxLayout(GroupOutrosImpostos);
    auto* barraOutros = ui::addRow(go);
    b_adiciona_outros_impostos = new ui::SpeedButton(GroupOutrosImpostos, "b_adiciona_outros_impostos", "A&diciona");
    b_modifica_outros_impostos = new ui::SpeedButton(GroupOutrosImpostos, "b_modifica_outros_impostos", "Modifica");
    b_del_tributacao = new ui::SpeedButton(GroupOutrosImpostos, "b_del_tributacao", "Exclui   ");
    for (auto* b : {b_adiciona_outros_impostos, b_modifica_outros_impostos, b_del_tributacao}) barraOutros->addWidget(b);
    barraOutros->addStretch();
    DBGridOutrosImpostos = new ui::DBGrid(GroupOutrosImpostos, "DBGridOutrosImpostos");
    DBGridOutrosImpostos->setDataSource(DS_Outra_Tributacao);
    for (const ColunaGrade& c : QList<ColunaGrade>{{"NOME_IMPOSTO", "Imposto", 120},
                                                   {"CODIGO_NATUREZA_OPERACAO", "Natureza"},
                                                   {"BASE_CALCULO", "Base Cálculo", 96},
                                                   {"ALIQUOTA", "Alíquota"},
                                                   {"IMPOSTO_CREDITADO", "Valor", 90}})
        DBGridOutrosImpostos->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
    DBGridOutrosImpostos->setReadOnly(true);
    go->addWidget(DBGridOutrosImpostos, 1);
    b_update_tributacao->onClick = [this](QObject*) { b_update_tributacaoClick(); };
    // The handler itself tests for a row and a key but not for the country rule, which shows only
    // in the button's state, so a double-click has to look at the button.
    DBGridTributacao->onDblClick = [this](QObject*) {
        if (b_update_tributacao->isEnabled()) b_update_tributacaoClick();
    };
    // Stored lines and IBS/CBS sums lie in the same grid, so whether the current line can be
    // edited changes from row to row.
    Q_Grid_Tributacao->afterScroll = [this](db::Query&) { habilitaTributacao(); };
    b_adiciona_outros_impostos->onClick = [this](QObject*) { b_adiciona_outros_impostosClick(); };
    b_modifica_outros_impostos->onClick = [this](QObject*) { b_modifica_outros_impostosClick(); };
    b_del_tributacao->onClick = [this](QObject*) { b_del_tributacaoClick(); };
    menuDaGrade(DBGridTributacao, {{"ModificaTributacao1", "Modifica", "Enter", b_update_tributacao}});
    menuDaGrade(DBGridOutrosImpostos, {{"AdicionaOutros1", "Adiciona", "Insert", b_adiciona_outros_impostos},
                                       {"ModificaOutros1", "Modifica", "Enter", b_modifica_outros_impostos},
                                       {"ExcluiOutros1", "Exclui", "Ctrl+Del", b_del_tributacao}});
    DBGridOutrosImpostos->onDblClick = [this](QObject*) {
        if (b_modifica_outros_impostos->isEnabled()) b_modifica_outros_impostosClick();
    };

    auto* fin = new QVBoxLayout(TabSheet9);
    auto* gf = new ui::GroupBox(TabSheet9, "GroupDistribuicao", QString::fromUtf8("Distribuição Financeira"));
    fin->addWidget(gf, 1);
    auto* lf = new QVBoxLayout(gf);
    auto* barraCusto = ui::addRow(lf);
    b_AdicionaCusto = new ui::SpeedButton(gf, "b_AdicionaCusto", "&Adiciona");
    b_ModificaCusto = new ui::SpeedButton(gf, "b_ModificaCusto", "M&odifica");
    b_ExcluiCusto = new ui::SpeedButton(gf, "b_ExcluiCusto", "E&xclui   ");
    for (auto* b : {b_AdicionaCusto, b_ModificaCusto, b_ExcluiCusto}) barraCusto->addWidget(b);
    PanelTabela = new ui::Panel(gf, "PanelTabela", "Tabela");
    barraCusto->addWidget(PanelTabela);
    auto* pt = new QHBoxLayout(PanelTabela);
    // Not bound to a field: the table number serves the next inclusion only and is not kept in the
    // note.
    edtTabelaRateio = new ui::Edit(PanelTabela, "edtTabelaRateio");
    btnTabelaRateio = new ui::SpeedButton(PanelTabela, "btnTabelaRateio", "...", "Tabela de Rateio");
    btnIncluirTabela = new ui::SpeedButton(PanelTabela, "btnIncluirTabela", "Incluir");
    lbTabelaRateio = new ui::Label(PanelTabela, "lbTabelaRateio", "");
    for (QWidget* w : std::initializer_list<QWidget*>{edtTabelaRateio, btnTabelaRateio, btnIncluirTabela, lbTabelaRateio})
        pt->addWidget(w);
    barraCusto->addStretch();
    DBGridCusto = new ui::DBGrid(gf, "DBGridCusto");
    DBGridCusto->setDataSource(DS_DistribuicaoCusto);
    for (const ColunaGrade& c : QList<ColunaGrade>{{"CODIGO_EMPENHO", "Cód."},
                                                   {"DESCRICAO_EMPENHO", "Empenho", 160},
                                                   {"CODIGO_OBJETO_CUSTO", "Cód."},
                                                   {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo", 160},
                                                   {"CONTA", "Cód."},
                                                   {"DESCRICAO_CONTA_CONTABIL", "Conta Contábil", 160},
                                                   {"VALOR", "Valor", 90}})
        DBGridCusto->addColumn(c.campo, QString::fromUtf8(c.titulo), c.largura);
    DBGridCusto->setReadOnly(true);
    lf->addWidget(DBGridCusto, 1);
    auto* tot = ui::addRow(lf);
    tot->addWidget(new QLabel("Valor Nota"));
    DBTextValorNota = new ui::DBText(gf, "DBTextValorNota");
    DBTextValorNota->bind(lista_.DS_Nota_Entrada, "VALOR_TOTAL");
    tot->addWidget(DBTextValorNota);
    tot->addWidget(new QLabel(QString::fromUtf8("Distribuído")));
    DBTextDistribuido = new ui::DBText(gf, "DBTextDistribuido");
    DBTextDistribuido->bind(DS_Total_Custo, "VALOR_DISTRIBUIDO");
    tot->addWidget(DBTextDistribuido);
    tot->addWidget(new QLabel("A Distribuir"));
    DBTextADistribuir = new ui::DBText(gf, "DBTextADistribuir");
    DBTextADistribuir->bind(DS_Total_Custo, "A_DISTRIBUIR");
    tot->addWidget(DBTextADistribuir);
    b_AdicionaCusto->onClick = [this](QObject*) { b_AdicionaCustoClick(); };
    b_ModificaCusto->onClick = [this](QObject*) { b_ModificaCustoClick(); };
    b_ExcluiCusto->onClick = [this](QObject*) { b_ExcluiCustoClick(); };
    DBGridCusto->onDblClick = [this](QObject*) { b_ModificaCustoClick(); };
    menuDaGrade(DBGridCusto, {{"AdicionaCusto1", "A&diciona", "Insert", b_AdicionaCusto},
                              {"ModificaCusto1", "&Modifica", "Enter", b_ModificaCusto},
                              {"ExcluiCusto1", "&Exclui", "Ctrl+Del", b_ExcluiCusto}});
    DBGridCusto->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaPesquisaPorColuna(g, c); };
    btnIncluirTabela->onClick = [this](QObject*) { incluirTabelaRateio(); };
    // Choosing a table fills the number and the caption used in the question; the distribution is
    // created only by "Incluir".
    btnTabelaRateio->onClick = [this](QObject*) {
        const QVariant v = pesquisaEntrada(QString::fromUtf8("SELECT ID_TABELA_RATEIO AS \"Tabela\", DESCRICAO AS "
                                                             "\"Descrição\" FROM KORVA_GER.TABELA_RATEIO"),
                                           1, 2, 1);
        if (v.isNull()) return;
        edtTabelaRateio->setText(v.toString());
        lbTabelaRateio->setCaption(BuscaValor("KORVA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", {}, v).toString());
    };
}

// Parameters take the header field of the same name. One without a matching field keeps the value
// it had, so queries with other parameters, such as the tax grid with REFORMA, are given theirs by
// hand or in beforeOpen. The header has to be open and on the right note.
void TF_NotasEntradaDetalhe::reabre(db::Query* q) {
    q->close();
    if (q->params().count() > 0) {
        for (int i = 0; i < q->params().count(); ++i) {
            const QString nome = q->params()[i].name();
            if (db::Field* f = nota().findField(nome)) q->params()[i].setValue(f->value());
        }
    }
    q->open();
}

// The setting holds the first day of the rule, in dd/MM/yyyy or as text starting with yyyy-MM-dd,
// and the rule is in force from midnight of that day by the server's clock. An empty or unreadable
// setting counts as not in force.
bool TF_NotasEntradaDetalhe::reformaVigente(const char* coluna) {
    const QString texto = ValorConfiguracao(coluna).toString().trimmed();
    if (texto.isEmpty()) return false;
    QDate inicio = QDate::fromString(texto, "dd/MM/yyyy");
    if (!inicio.isValid()) inicio = QDate::fromString(texto.left(10), "yyyy-MM-dd");
    return inicio.isValid() && db::serverNow() >= inicio.startOfDay();
}

void TF_NotasEntradaDetalhe::reabreTributacao() {
    Q_Grid_Tributacao->close();
    Q_Grid_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Grid_Tributacao->paramByName("EH_FRETE").setValue(nota().fieldByName("EH_FRETE").value());
    // These two values are not note fields, so reabre could not supply them. A configuration query
    // that is not open counts as country 0, which labels the tax as ICMS.
    Q_Grid_Tributacao->paramByName("CODIGO_PAIS_EMPRESA")
        .setValue(lista_.Q_ConfigKorva->active() ? lista_.Q_ConfigKorva->fieldByName("CODIGO_PAIS_EMPRESA").value() : QVariant(0));
    Q_Grid_Tributacao->paramByName("REFORMA").setAsInteger(reformaVigente("INICIO_REFORMA_TRIBUTARIA") ? 1 : 0);
    Q_Grid_Tributacao->open();
    // A fresh opening may leave the cursor on another kind of line, so the button is judged again.
    habilitaTributacao();
}

// Prepares the reused window for the note now current in the list. The order is needed: the
// parameters are opened before the freight modalities that depend on them, the tabs are first set
// by origin and then refined by MostraFolders, and the baselines for the number and the discount
// are taken for later comparison.
void TF_NotasEntradaDetalhe::FormShow() {
    db::Query& n = nota();
    // Adds up how far item totals have moved while this note is open; a value left from the
    // previous note would spoil the cost check.
    dif_mercadoria = 0;
    ExibeChaveAcesso();
    DBEditSubstituicaoICMS->setEnabled(false);
    cor(DBEditSubstituicaoICMS, "clMenu");
    PageControl1->setActivePage(TabSheet1);
    TF_DetailGrid2::FormShow();
    reabre(Q_Parametros);
    alterou_tributacao = false;
    // DESC_ORIGEM tells a customer's return from the other notes, and the party, the tabs and the
    // buttons all hang on it.
    const bool devolucao = n.fieldByName("DESC_ORIGEM").asString() == "DEVOLUCAO";
    if (!devolucao) {
        lbParte->setCaption("Fornecedor");
        DBEditParte->bind(lista_.DS_Nota_Entrada, "CGC_FORNECEDOR");
        DBTextParte->bind(lista_.DS_Nota_Entrada, "RAZAO_SOCIAL_FORNECEDOR");
    } else {
        lbParte->setCaption("Cliente");
        DBEditParte->bind(lista_.DS_Nota_Entrada, "CGC_CLIENTE");
        DBTextParte->bind(lista_.DS_Nota_Entrada, "RAZAO_SOCIAL_CLIENTE");
        B_Sair->setEnabled(true);
    }
    for (db::Query* q : {Q_Titulo_Pagar, Q_Vencimentos_Nota, Q_Item_Entrada, Q_UF}) reabre(q);
    // The lock follows the instalment list as it was just opened.
    travaDataEntrada();
    reabreTributacao();
    reabre(Q_ItemNFe);
    // Opened by hand because CODIGO_PAIS and FRETE are not names of header fields, so reabre would
    // leave them as they were.
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Outra_Tributacao->paramByName("CODIGO_PAIS").setAsInteger(outraTributacao->codigoPais());
    Q_Outra_Tributacao->paramByName("FRETE").setValue(n.fieldByName("EH_FRETE").value());
    Q_Outra_Tributacao->open();
    reabre(qrNotaRef);
    reabre(Q_Divergencias);
    // Number layout by configuration.
    const bool documento = ValorConfiguracao("Documento_Nota_Entrada").toInt() == 1;
    DBEditDocumento->setVisible(documento);
    DBEditComplemento->setVisible(ValorConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO").toInt() == 1);
    // A first choice by configuration alone: MostraFolders, called below, hides the panel again
    // for a category that keeps the cost object per item.
    PanelEmpenho->setVisible(ValorConfiguracao("Utiliza_Objeto_Custo_Entrada").toInt() == 1);
    qryTipoLigacao->close();
    qryTipoLigacao->open();
    qryGrupoTensao->close();
    qryGrupoTensao->open();
    ConfiguraNotaEnergia();
    // Baseline for B_GravaClick, which logs the change when the number differs at saving. It is
    // taken only when the note was already in edit.
    if (n.state() == db::DataSetState::Edit) numero_antigo = int(n.fieldByName("NOTA_ENTRADA").asInteger());
    PanelValores->setEnabled(n.fieldByName("ORIGEM").asString() != "R");
    const QString origem = n.fieldByName("ORIGEM").asString();
    // Stays false for returns and for origins F and E; the value is handed to the database session
    // below and reset when the window is destroyed.
    notaSuprimento = false;
    if (!devolucao) {
        TabSheet4->setTabVisible(false);
        b_adiciona_outros_impostos->setEnabled(true);
        b_del_tributacao->setEnabled(true);
        if (origem != "F" && origem != "E") {
            TabSheet2->setTabVisible(true);
            GroupComplemento->setVisible(true);
            PanelComplementoInferior->setVisible(true);
            TabSheet7->setTabVisible(false);
            TabSheet8->setTabVisible(false);
            notaSuprimento = true;
        } else {
            TabSheet2->setTabVisible(false);
            // Notes of origin F and E have either species items or described items. The AUTOMATICA
            // flag tells which, and only that list is opened.
            const bool especie = n.fieldByName("AUTOMATICA").asInteger() != 0;
            TabSheet8->setTabVisible(especie);
            TabSheet7->setTabVisible(!especie);
            reabre(especie ? Q_ItemEspecieNota : Q_ItemNotaServico);
        }
    } else {
        TabSheet2->setTabVisible(false);
        TabSheet7->setTabVisible(false);
        TabSheet8->setTabVisible(false);
        TabSheet4->setTabVisible(true);
        // Other taxes cannot be added to or removed from a return. The buttons are switched on
        // again for the next ordinary note, since the window is reused.
        b_adiciona_outros_impostos->setEnabled(false);
        b_del_tributacao->setEnabled(false);
        reabre(Q_Item_Devolucao);
    }
    // After the choice by origin, because the category has the last word on the tabs: goods need a
    // category with stock or complement, and TabSheet10 may take the place of TabSheet2.
    MostraFolders();
    SetarNotaSuprimento(notaSuprimento ? 1 : 0);
    regrasOrigem();
    Valida_UF_Destino();
    // Read before the account check, whose result depends on it, and kept for EmpenhoExit.
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    if (plano_contas_unificado == 1 && n.state() == db::DataSetState::Edit)
        verifica_conta_contabil(n.fieldByName("CODIGO_EMPENHO").asFloat());
    lbEmpenho->setCaption(plano_contas_unificado == 1 ? QString::fromUtf8("Conta Contábil") : "Empenho");
    habilitaTributacao();
    // Left over from an earlier note, these two would make the first item edit of this one
    // regenerate the taxes even when nothing was changed.
    v_AlterouQuery = false;
    v_ConfirmaAlteracao = false;
    if (TabSheet4->tabVisible()) b_modifica_outros_impostos->setEnabled(false), b_adiciona_outros_impostos->setEnabled(false);
    // The financial page exists only for notes of origin M, and only where a start date for the
    // cost system is configured.
    TabSheet9->setTabVisible(origem == "M" && !ValorConfiguracao("Data_Sistema_Custo_NE").isNull());
    // With the unified chart the commitment is itself the ledger account, so column 1 takes that
    // title and the two separate account columns, 4 and 5, are hidden. The positions follow the
    // order in which criaListas added the columns.
    if (plano_contas_unificado == 1) {
        PanelTabela->setVisible(!TabSheet2->tabVisible());
        DBGridCusto->setColumnCaption(1, QString::fromUtf8("Conta Contábil"));
        DBGridCusto->setColumnVisible(4, false);
        DBGridCusto->setColumnVisible(5, false);
    } else {
        PanelTabela->setVisible(false);
        DBGridCusto->setColumnCaption(1, "Empenho");
        DBGridCusto->setColumnVisible(4, true);
        DBGridCusto->setColumnVisible(5, true);
    }
    reabre(Q_DistribuicaoCusto);
    reabreTotais();
    // Baseline for Valor_Total: leaving the discount without changing it must not spread anything
    // again.
    new_descontos = old_descontos = n.fieldByName("DESCONTOS").asFloat();
    const bool iva = lista_.Q_ConfigKorva->active() && lista_.Q_ConfigKorva->fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860;
    PanelTimbrado->setVisible(iva);
    GroupTributacao->setTitle(iva ? "IVA" : "ICMS/IPI/PIS/COFINS/ISS");
    DBGridItens->setColumnCaption(DBGridItens->columnOfField("ICMS"), iva ? "IVA" : "ICMS");
    habilitaTributacao();
    // Both dates must have come: one setting marks the start of the reform, the other the moment
    // its amounts enter the note's total.
    PanelReforma->setVisible(reformaVigente("INICIO_REFORMA_TRIBUTARIA") && reformaVigente("INICIO_VIGOR_REF_TRIBUTARIA"));
}

void TF_NotasEntradaDetalhe::habilitaTributacao() {
    const bool iva = lista_.Q_ConfigKorva->active() && lista_.Q_ConfigKorva->fieldByName("CODIGO_PAIS_EMPRESA").asInteger() == 5860;
    // The IBS/CBS summary lines are sums of the items: no stored line takes an observation.
    const bool linha = Q_Grid_Tributacao->active() && !Q_Grid_Tributacao->isEmpty() &&
                       !Q_Grid_Tributacao->fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
    // Off altogether when the company's country is 5860, and off for a line without a key.
    b_update_tributacao->setEnabled(!iva && linha);
}

void TF_NotasEntradaDetalhe::PageControl1Change() {
    if (PageControl1->currentWidget() == TabSheet3) reabreTributacao();
    habilitaTributacao();
    if (nota().active()) {
        // Distribution and totals are read again at any page change, because the header's total
        // may have moved while the user was on another page.
        reabre(Q_DistribuicaoCusto);
        reabreTotais();
    }
    if (PageControl1->currentWidget() == TabSheet2 && Q_Item_Entrada->active()) {
        // Moving to the next row and back makes the cursor really move even when it was already on
        // the first item, so what follows the current row is refreshed; the list ends up on its
        // first item.
        Q_Item_Entrada->next();
        Q_Item_Entrada->first();
    }
}

// The two flags choose which code is tested, so each edit's exit rule checks its own. An empty
// code is not an error here.
void TF_NotasEntradaDetalhe::validaEmpresaCategoria(bool empresa, bool categoria) {
    db::Query& n = nota();
    // The lookups offer only the companies and categories the user may use; a typed code gets the same test.
    if (empresa && !n.fieldByName("CODIGO_EMPRESA").isNull() &&
        valor("SELECT KORVA.PERMISSAO_EMPRESA(:E) FROM DUAL", {{"E", n.fieldByName("CODIGO_EMPRESA").value()}}).toInt() != 1)
        recusaEntrada(QString::fromUtf8("Empresa não permitida para o usuário!"), ui::MessageKind::Warning, DBEdit5);
    if (categoria && !n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").isNull() &&
        valor("SELECT COUNT(*) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C\n"
              "   AND C.ATIVA = 1 AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM\n"
              "   KORVA_MAT.CATEGORIA_ENTRADA_USUARIO U WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA\n"
              "   AND U.USUARIO = USER))",
              {{"C", n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}})
                .toInt() == 0)
        recusaEntrada(QString::fromUtf8("Categoria inativa ou não permitida para o usuário!"), ui::MessageKind::Warning,
                      DBEditCategoria);
}

// The category governs the layout, so leaving it runs all the rules that depend on it.
// MostraFolders goes first because it sets IMPRIME_NOTA, which ExibeChaveAcesso reads to decide
// whether the access key may be typed.
void TF_NotasEntradaDetalhe::CategoriaExit() {
    edita(nota());
    // The permission is tested only when the category was really changed, so an older note whose
    // category has since been deactivated can still be opened and saved.
    if (nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").oldValue() != nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value())
        validaEmpresaCategoria(false, true);
    MostraFolders();
    Valida_UF_Destino();
    ExibeChaveAcesso();
}

namespace {

// Shows or hides a control together with the caption written before it.
void mostraComRotulo(QWidget* controle, bool visivel) {
    // The caption is found through its buddy, so a label that was not tied to the control stays
    // visible. The search starts at the control's parent, which means both have to lie under the
    // same panel.
    controle->setVisible(visivel);
    if (QWidget* pai = controle->parentWidget())
        for (QLabel* rotulo : pai->findChildren<QLabel*>())
            if (rotulo->buddy() == controle) rotulo->setVisible(visivel);
}

}  // namespace

// Lays out tabs, panels and the party field by the flags of the note's category. It runs at
// FormShow and again when the category is left. While the note is being edited it also writes to
// it: the category's name and print flag, and the clearing of fields that are no longer shown.
void TF_NotasEntradaDetalhe::MostraFolders() {
    db::Query& n = nota();
    const bool editando = n.state() == db::DataSetState::Edit || n.state() == db::DataSetState::Insert;
    PanelTransportadora->setVisible(false);
    GroupComplemento->setVisible(false);
    const QVariant categoria = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
    if (editando) {
        // Finds the category only if it is active and open to the user; otherwise the name is
        // blanked, which shows that the code is not usable. The two flags read along with it feed
        // the ICMS checks of the goods and returned items.
        const db::ResultSet permitida = conexao().select(
            "SELECT C.DESCRICAO, NVL(C.NOTA_TRANSFERENCIA_ICMS, 0), NVL(C.POSSUI_REGIME_ESPECIAL, 0)\n"
            "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C AND C.ATIVA = 1\n"
            "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
            "        WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA AND U.USUARIO = USER))",
            {{"C", categoria}});
        if (!permitida.rows.isEmpty()) {
            n.fieldByName("NOME_CATEGORIA").setValue(permitida.rows[0].value(0));
            vnotaTransferenciaICMS = permitida.rows[0].value(1).toDouble();
            V_PossuiRegimeEspecial = permitida.rows[0].value(2).toDouble();
        } else {
            n.fieldByName("NOME_CATEGORIA").setValue(QString());
        }
    }
    // Read a second time without the permission test, because a note in a category the user may
    // not choose still has to be laid out correctly.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(SERVICOS, 0), NVL(FRETE, 0), NVL(ESTOQUE, 0), NVL(LIVRO_FISCAL, 0), NVL(CONTA_DEBITO, 0),\n"
        "       NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0), NVL(DEVOLUCAO, 0), NVL(IMPRIME_NOTA_DEVOLUCAO, 0),\n"
        "       NVL(REGISTRO_88_GRF, 0), NVL(IMPORTACAO, 0), NVL(NOTA_COMPLEMENTO, 0)\n"
        "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"C", categoria}});
    // Without a known category there is nothing to decide by: the transport panel and the
    // complement group stay hidden, the tabs as FormShow set them.
    if (rs.rows.isEmpty()) return;
    const auto& c = rs.rows[0];
    // The positions follow the columns of the SELECT above, so a flag inserted in the middle
    // shifts all that come after it; new ones go at the end.
    const int servicos = c.value(0).toInt(), frete = c.value(1).toInt(), estoque = c.value(2).toInt(),
              livro = c.value(3).toInt(), debito = c.value(4).toInt(), objetoItem = c.value(5).toInt(),
              devolucaoCat = c.value(6).toInt(), imprime = c.value(7).toInt(), grf = c.value(8).toInt(),
              importacao = c.value(9).toInt(), complemento = c.value(10).toInt();
    if (editando) n.fieldByName("IMPRIME_NOTA").setValue(imprime);
    const QString origem = n.fieldByName("ORIGEM").asString();
    const bool fe = origem == "F" || origem == "E";
    const bool devolucao = n.fieldByName("DESC_ORIGEM").asString() == "DEVOLUCAO";
    if (!devolucao) {
        // Goods are listed only for categories that move stock or complement another note. For
        // origins F and E the goods page gives way to species or described items, as in FormShow.
        if (estoque != 1 && complemento != 1) {
            TabSheet2->setTabVisible(false);
        } else if (!fe) {
            TabSheet2->setTabVisible(true);
        } else {
            TabSheet2->setTabVisible(false);
            const bool especie = n.fieldByName("AUTOMATICA").asInteger() != 0;
            TabSheet8->setTabVisible(especie);
            TabSheet7->setTabVisible(!especie);
        }
    } else {
        TabSheet2->setTabVisible(false);
        TabSheet7->setTabVisible(false);
        TabSheet8->setTabVisible(false);
        TabSheet4->setTabVisible(true);
    }
    GroupComplemento->setVisible(true);
    PanelComplementoInferior->setVisible(false);
    if (!fe) {
        // Transport data is open for imports, and for origin M when the category has the GRF flag.
        // An import has no cattle purchase order, so that edit and its button are left out.
        if (importacao == 1 || (grf == 1 && origem == "M")) {
            PanelTransportadora->setVisible(true);
            for (QWidget* w : std::initializer_list<QWidget*>{DBLookupModalidadeFrete, DBEditTransportadora, SpeedButton10,
                                                              DBEditPlaca, DBEditUFPlaca, DBEditModalidadeTransporte,
                                                              b_modalidade})
                mostraComRotulo(w, true);
            ui::habilitaControles(PanelTransportadora, true);
            PanelComplementoInferior->setVisible(true);
            mostraComRotulo(DBEditOrdemCompra, importacao != 1);
            SpeedButton9->setVisible(importacao != 1);
        } else {
            GroupComplemento->setVisible(false);
            // The fields are about to become invisible, so their values are emptied; otherwise a
            // carrier or plate typed under the previous category would be saved without the user
            // seeing it.
            if (editando)
                for (const char* campo : {"CODIGO_MODALIDADE_TRANSPORTE", "SEQUENCIAL_TRANSPORTADORA", "PLACA_VEICULO",
                                          "UF_PLACA", "DESCRICAO_MODALIDADE_TRANSP", "RAZAO_SOCIAL_TRANSPORTADORA",
                                          "PESO_LIQUIDO", "PESO_BRUTO"})
                    n.fieldByName(campo).clear();
        }
    } else {
        // On notes of origin F and E the carrier and plate are shown but cannot be changed, and
        // the transport modality is hidden.
        PanelTransportadora->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBLookupModalidadeFrete, DBEditTransportadora, SpeedButton10,
                                                          DBEditPlaca, DBEditUFPlaca})
            mostraComRotulo(w, true);
        mostraComRotulo(DBEditModalidadeTransporte, false);
        b_modalidade->setVisible(false);
        ui::habilitaControles(PanelTransportadora, false);
    }
    reabre(Q_ModalidadeFrete);
    // isVisibleTo asks whether the panel would show inside this window; isVisible would be false
    // while the window or its page is not on screen yet. A freight category then shows the
    // modality alone, disabled.
    if (frete == 1 && !PanelTransportadora->isVisibleTo(this)) {
        GroupComplemento->setVisible(true);
        PanelTransportadora->setVisible(true);
        mostraComRotulo(DBLookupModalidadeFrete, true);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEditModalidadeTransporte, b_modalidade, DBEditTransportadora,
                                                          SpeedButton10, DBEditPlaca, DBEditUFPlaca})
            mostraComRotulo(w, false);
        ui::habilitaControles(PanelTransportadora, false);
    }
    TabSheet5->setTabVisible(false);
    // The tax page serves two groups: the fiscal book decides on the tax lines, the debit account
    // on the other taxes. With neither flag set the page is hidden altogether.
    TabSheet3->setTabVisible(livro != 0 || debito != 0);
    GroupTributacao->setVisible(livro == 1);
    // Taller for a debit category on a note of origin M, for origins F and E and for a return: 253
    // instead of 208 pixels.
    GroupTributacao->setFixedHeight((debito == 1 && origem == "M") || fe || devolucao ? kAlturaTributacaoAlta
                                                                                     : kAlturaTributacao);
    // The other taxes are hidden only when the category debits no account and the note is neither
    // of origin F or E nor a return.
    GroupOutrosImpostos->setVisible(!(debito != 1 && !fe && !devolucao));
    if (ValorConfiguracao("Utiliza_Objeto_Custo_Entrada").toInt() == 1 && objetoItem == 1) PanelEmpenho->setVisible(false);
    // The clearing of one party below needs the row in edit, also when this is called with the
    // note in Browse.
    edita(n);
    // A note has one party. The number of the side not shown is cleared, so a note moved from a
    // supplier category to a return category does not keep both a supplier and a customer number.
    if (devolucao || devolucaoCat == 1) {
        lbParte->setCaption("Cliente");
        DBEditParte->bind(lista_.DS_Nota_Entrada, "CGC_CLIENTE");
        DBTextParte->bind(lista_.DS_Nota_Entrada, "RAZAO_SOCIAL_CLIENTE");
        n.fieldByName("CGC_FORNECEDOR").clear();
    } else {
        lbParte->setCaption("Fornecedor");
        DBEditParte->bind(lista_.DS_Nota_Entrada, "CGC_FORNECEDOR");
        DBTextParte->bind(lista_.DS_Nota_Entrada, "RAZAO_SOCIAL_FORNECEDOR");
        n.fieldByName("CGC_CLIENTE").clear();
    }
    // Services and freight use the shorter goods view, unless another item page is already
    // showing. TabSheet2 is hidden with it, since both pages list the same rows.
    const bool segunda = (servicos == 1 && !TabSheet7->tabVisible() && !TabSheet8->tabVisible()) ||
                         (servicos != 1 && frete == 1 && !TabSheet4->tabVisible() && !TabSheet7->tabVisible() &&
                          !TabSheet8->tabVisible());
    TabSheet10->setTabVisible(segunda);
    if (segunda) TabSheet2->setTabVisible(false);
}

// Opens or locks fields by the note's origin. The totals of notes of origin F and E, and of origin
// D while SITUACAO_NFE is not 'A', can be changed only by users flagged for it in the employee
// table.
void TF_NotasEntradaDetalhe::regrasOrigem() {
    db::Query& n = nota();
    const QString origem = n.fieldByName("ORIGEM").asString();
    const bool devolucao = n.fieldByName("DESC_ORIGEM").asString() == "DEVOLUCAO";
    // Enabling and colour go together, so a locked total is also seen as locked.
    auto totais = [this](bool sim) {
        for (ui::DBEdit* e : {DBEditTotalProdutos, DBEditValorTotal}) {
            e->setEnabled(sim);
            cor(e, sim ? "clWindow" : "clMenu");
        }
    };
    auto propriedade = [this](bool sim) {
        DBEditPropriedade->setEnabled(sim);
        SpeedButton5->setEnabled(sim);
        if (sim) cor(DBEditPropriedade, "clWindow");
    };
    if (origem == "F" || origem == "E") {
        propriedade(true);
        totais(usuario_autorizado_alterar_notas());
    } else if (origem == "D" && n.fieldByName("SITUACAO_NFE").asString() != "A") {
        // Unlocks the whole panel first; the totals are then decided separately, so this has to
        // come before the call to `totais`.
        ui::habilitaControles(PanelValores, true);
        propriedade(false);
        GroupComplemento->setVisible(false);
        totais(usuario_autorizado_alterar_notas());
    } else if (origem == "D") {
        // With SITUACAO_NFE at 'A' the values panel is closed to everyone, whatever the user's
        // permission.
        ui::habilitaControles(PanelValores, false);
    } else if (!devolucao) {
        propriedade(false);
        totais(true);
    }
}

// The access key can be typed only when three things hold: the note is open, it is not one this
// system prints, and its document model is electronic. The model is not looked up while the note
// is closed, as there are no fields to read then.
void TF_NotasEntradaDetalhe::ExibeChaveAcesso() {
    db::Query& n = nota();
    const int eletronico = n.active() ? BuscaValor("KORVA_FIS.MODELO_DOCUMENTO_EFD", "NVL(ELETRONICO, 0)", "ID_MODELO_DOCUMENTO_EFD",
                                                   {}, n.fieldByName("ID_MODELO_DOCUMENTO_EFD").value())
                                            .toInt()
                                      : 0;
    const bool habilita = n.active() && n.fieldByName("IMPRIME_NOTA").asInteger() == 0 && eletronico == 1;
    DBEdit_ChaveAcessoNFe->setEnabled(habilita);
    cor(DBEdit_ChaveAcessoNFe, habilita ? "clWindow" : "clMenu");
}

// Refreshes what the goods checks need from the category, namely the remittance rule and the
// return flag, and shows the destination state for freight only. An unknown category switches the
// remittance rule off and changes nothing else.
void TF_NotasEntradaDetalhe::Valida_UF_Destino() {
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(REALIZAR_APONTAMENTO_RET_REM, 0), NVL(DEVOLUCAO, 0), NVL(FRETE, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    if (rs.rows.isEmpty()) {
        vRealizaApontamentoRetornoNotaRemessa = 0;
        return;
    }
    vRealizaApontamentoRetornoNotaRemessa = rs.rows[0].value(0).toInt();
    v_devolucao = rs.rows[0].value(1).toInt();
    const bool frete = rs.rows[0].value(2).toInt() == 1;
    lbUFDestino->setVisible(frete);
    DBEditUFDestino->setVisible(frete);
    if (frete) {
        Q_UF_Destino->close();
        Q_UF_Destino->open();
    } else {
        Q_UF_Destino->close();
        // The note is put in edit only when there is a state to remove; merely showing a note
        // without one must not mark it as being changed.
        if (!nota().fieldByName("UF_DESTINO").isNull()) {
            edita(nota());
            nota().fieldByName("UF_DESTINO").clear();
        }
    }
}

// Document models 06, 28 and 29 show the energy panel. For all others both codes are brought to 0,
// but only when the note is already being edited, so opening it to read changes nothing.
void TF_NotasEntradaDetalhe::ConfiguraNotaEnergia() {
    db::Query& n = nota();
    const QString modelo = n.fieldByName("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    if (modelo != "06" && modelo != "28" && modelo != "29") {
        if (n.fieldByName("CODIGO_TIPO_LIGACAO").asInteger() != 0 || n.fieldByName("CODIGO_GRUPO_TENSAO").asInteger() != 0 ||
            n.fieldByName("CODIGO_TIPO_LIGACAO").isNull()) {
            if (n.state() != db::DataSetState::Browse) {
                n.fieldByName("CODIGO_TIPO_LIGACAO").setValue(0);
                n.fieldByName("CODIGO_GRUPO_TENSAO").setValue(0);
            }
        }
        PanelEnergia->setVisible(false);
        return;
    }
    PanelEnergia->setVisible(true);
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(CODIGO_TIPO_LIGACAO, 0), NVL(CODIGO_GRUPO_TENSAO, 0) FROM KORVA_MAT.PARAMETRO_MATERIAIS\n"
        " WHERE CODIGO_EMPRESA = :E",
        {{"E", n.fieldByName("CODIGO_EMPRESA").value()}});
    if (rs.rows.isEmpty()) return;
    edita(n);
    // The company's defaults fill only codes that are still empty, and only when the default is
    // above 0; a choice the user has made stays.
    if (n.fieldByName("CODIGO_TIPO_LIGACAO").asInteger() == 0 && rs.rows[0].value(0).toInt() > 0)
        n.fieldByName("CODIGO_TIPO_LIGACAO").setValue(rs.rows[0].value(0));
    if (n.fieldByName("CODIGO_GRUPO_TENSAO").asInteger() == 0 && rs.rows[0].value(1).toInt() > 0)
        n.fieldByName("CODIGO_GRUPO_TENSAO").setValue(rs.rows[0].value(1));
}

// Decides the cost object from the account of the commitment. One cost centre with exactly one
// object fills it in and locks the edit; any other account with a cost centre, say with 3 objects,
// leaves the choice free; no account or no centre clears and locks it. Since it writes to the
// note, it also puts it in edit.
void TF_NotasEntradaDetalhe::verifica_conta_contabil(double codigo_empenho) {
    db::Query& n = nota();
    Q_ContaContabil->close();
    Q_ContaContabil->paramByName("CODIGO_EMPENHO").setAsFloat(codigo_empenho);
    Q_ContaContabil->paramByName("CODIGO_EMPRESA").setValue(n.fieldByName("CODIGO_EMPRESA").value());
    Q_ContaContabil->open();
    edita(n);
    const bool conta = !Q_ContaContabil->isEmpty();
    // Without an account the count is 0, which leads to the branch that clears and locks.
    const int centro = conta ? int(Q_ContaContabil->fieldByName("POSSUI_CENTRO_CUSTO").asInteger()) : 0;
    if (conta && centro == 1 && Q_ContaContabil->fieldByName("POSSUI_OBJETO_CUSTO").asInteger() == 1) {
        n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("CODIGO_OBJETO_CUSTO").value());
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue(Q_ContaContabil->fieldByName("DESCRICAO").value());
        DBEditObjetoCusto->setReadOnly(true);
        SpeedButton7->setEnabled(false);
    } else if (centro != 0) {
        DBEditObjetoCusto->setReadOnly(false);
        SpeedButton7->setEnabled(true);
    } else {
        n.fieldByName("CODIGO_OBJETO_CUSTO").clear();
        n.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        DBEditObjetoCusto->setReadOnly(true);
        SpeedButton7->setEnabled(false);
    }
}

// Codes starting with 99 pass without a look at the register. For the others the registered codes
// are compared through SO_NUMERO, while `ncm` is used as it stands. An empty code is refused, so a
// caller that accepts one, as the goods items do, has to test for it first.
void TF_NotasEntradaDetalhe::validaNcm(const QString& ncm) {
    if (ncm.left(2) == "99") return;
    const QVariant n = valor("SELECT COUNT(*) FROM KORVA_FIS.CLASSIFICACAO_FISCAL WHERE KORVA.SO_NUMERO(CODIGO_NCM) = :NCM",
                             {{"NCM", ncm}});
    if (ncm.isEmpty() || n.toInt() == 0)
        recusaEntrada("NCM desconhecido! Favor informar um NCM que já esteja no cadastro de Classificação Fiscal!",
               ui::MessageKind::Error, nullptr);
}

bool TF_NotasEntradaDetalhe::validar_emissao_compra() {
    return valor("SELECT NVL(VALIDAR_EMISSAO_ORDEM_COMPRA, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                 " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :C",
                 {{"C", nota().fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value()}})
               .toInt() == 1;
}

// MAX always returns a row, null when the user has no employee record, and that null counts as not
// authorised.
bool TF_NotasEntradaDetalhe::usuario_autorizado_alterar_notas() {
    return valor("SELECT MAX(ALTERAR_VALOR_NOTA) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)", {}).toInt() == 1;
}

// Tells the database package, for this session, whether the note shown is a supply note. The block
// commits, and that would also commit whatever else is pending on the connection, so it must not
// be called in the middle of a save; FormShow and the destructor call it on their own.
void TF_NotasEntradaDetalhe::SetarNotaSuprimento(int v_nota_suprimento) {
    conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO(P_NOTA_SUPRIMENTO => :P_NOTA_SUPRIMENTO); "
                      "COMMIT; END;",
                      {{"P_NOTA_SUPRIMENTO", v_nota_suprimento}});
}

// Fills codes and names of the party from the number typed. The other party's fields are emptied
// first, so supplier and customer data do not mix. A number that is not registered stays as typed
// while its code and names are cleared.
void TF_NotasEntradaDetalhe::ParteExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    // The edit's present field tells customer from supplier, just as in the search button.
    const bool cliente = DBEditParte->field() && DBEditParte->field()->fieldName() == "CGC_CLIENTE";
    // The plant keeps CNPJs and CPFs as their digits: a number typed with its dots, slash and dash is kept
    // (and looked up) without them.
    guardaDocumentoEmDigitos(n.fieldByName(cliente ? "CGC_CLIENTE" : "CGC_FORNECEDOR"));
    auto limpa = [&n](std::initializer_list<const char*> campos) {
        for (const char* c : campos) n.fieldByName(c).clear();
    };
    if (cliente) {
        limpa({"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR"});
        const db::ResultSet rs = conexao().select("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CGC = :C",
                                                  {{"C", n.fieldByName("CGC_CLIENTE").asString()}});
        if (rs.rows.isEmpty()) {
            limpa({"CODIGO_CLIENTE", "CODIGO_CLIENTE_FORNECEDOR", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR"});
            return;
        }
        n.fieldByName("CODIGO_CLIENTE").setValue(rs.rows[0].value(0));
        n.fieldByName("CODIGO_CLIENTE_FORNECEDOR").setValue(rs.rows[0].value(0));
        n.fieldByName("RAZAO_SOCIAL_CLIENTE").setValue(rs.rows[0].value(1));
        n.fieldByName("NOME_CLIENTE_FORNECEDOR").setValue(rs.rows[0].value(1));
        return;
    }
    limpa({"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "NOME_CLIENTE_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR"});
    const db::ResultSet rs =
        conexao().select("SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CGC = :C",
                         {{"C", n.fieldByName("CGC_FORNECEDOR").asString()}});
    if (rs.rows.isEmpty()) {
        limpa({"CODIGO_FORNECEDOR", "CODIGO_CLIENTE_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR"});
        return;
    }
    n.fieldByName("CODIGO_FORNECEDOR").setValue(rs.rows[0].value(0));
    n.fieldByName("CODIGO_CLIENTE_FORNECEDOR").setValue(rs.rows[0].value(0));
    n.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(rs.rows[0].value(1));
    n.fieldByName("NOME_CLIENTE_FORNECEDOR").setValue(rs.rows[0].value(1));
    // Only the supplier branch sets the entity, which the rural-property search uses as its
    // filter.
    n.fieldByName("ID_ENTIDADE").setValue(rs.rows[0].value(2));
}

void TF_NotasEntradaDetalhe::ModeloExit() {
    db::Query& n = nota();
    const QString codigo = n.fieldByName("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    edita(n);
    // An empty model clears its description and id and is accepted; only a code that is not
    // registered is refused.
    if (codigo.isEmpty()) {
        n.fieldByName("DESCRICAO_MODELO_DOCUMENTO").clear();
        n.fieldByName("ID_MODELO_DOCUMENTO_EFD").clear();
    } else {
        const db::ResultSet rs = conexao().select(
            "SELECT DESCRICAO, ID_MODELO_DOCUMENTO_EFD FROM KORVA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :C", {{"C", codigo}});
        if (rs.rows.isEmpty()) {
            n.fieldByName("DESCRICAO_MODELO_DOCUMENTO").clear();
            n.fieldByName("ID_MODELO_DOCUMENTO_EFD").clear();
            ui::showMessage(QString::fromUtf8("Modelo do Documento inválido ou não cadastrado!"), ui::MessageKind::Warning,
                            QString::fromUtf8("Atenção"));
            PageControl1->setActivePage(TabSheet1);
            DBEdtModeloDocumento->setFocus();
            // Ends the handler quietly after the message has been shown. The id is already
            // cleared, so the note cannot keep that of the previous model.
            ui::silentAbort();
        }
        n.fieldByName("DESCRICAO_MODELO_DOCUMENTO").setValue(rs.rows[0].value(0));
        n.fieldByName("ID_MODELO_DOCUMENTO_EFD").setValue(rs.rows[0].value(1));
        // The energy panel depends on the model, so it is laid out again once a valid one is
        // known.
        ConfiguraNotaEnergia();
    }
    ExibeChaveAcesso();
}

void TF_NotasEntradaDetalhe::B_NovoClick() {
    if (DBEditParte->isEnabled() && DBEditParte->isVisible()) DBEditParte->setFocus();
    db::Query& n = nota();
    // In situation 'D' the existing note is put in edit and no new record is started.
    if (n.fieldByName("SITUACAO").asString() == "D") {
        edita(n);
        return;
    }
    TF_DetailGrid2::B_NovoClick();
    DBEditEntrada->setEnabled(true);
    DBEditEmissao->setEnabled(true);
}

void TF_NotasEntradaDetalhe::EmpenhoExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    const QVariant empenho = n.fieldByName("CODIGO_EMPENHO").value();
    n.fieldByName("DESCRICAO_EMPENHO").setValue(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", {}, empenho));
    if (DBEditEmpenho->text().trimmed().isEmpty()) return;
    // Runs before the two refusals below, so the cost object already follows the new commitment
    // when they are tested.
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho.toDouble());
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :E", {{"E", empenho}});
    if (rs.rows.isEmpty()) return;
    // Both messages lead back to the edit: the commitment has to be active and also enabled for
    // the financial side, the same conditions the search applies.
    if (rs.rows[0].value(0).toInt() == 0) recusaEntrada("Empenho Desativado!!", ui::MessageKind::Warning, DBEditEmpenho);
    if (rs.rows[0].value(1).toInt() == 0)
        recusaEntrada(QString::fromUtf8("Empenho não ativado para Financeiro!!"), ui::MessageKind::Warning, DBEditEmpenho);
}

void TF_NotasEntradaDetalhe::ObjetoCustoExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    const QVariant objeto = n.fieldByName("CODIGO_OBJETO_CUSTO").value();
    n.fieldByName("DESCRICAO_OBJETO_CUSTO")
        .setValue(BuscaValor("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", {}, objeto));
    // An empty object is accepted; the description above has been looked up for the empty code by
    // then.
    if (DBEditObjetoCusto->text().trimmed().isEmpty()) return;
    if (BuscaValor("KORVA_GER.OBJETO_CUSTO", "NVL(ATIVO, 0)", "CODIGO_OBJETO_CUSTO", {}, objeto).toInt() == 0)
        recusaEntrada(QString::fromUtf8("Objeto de Custo não esta Ativo!!"), ui::MessageKind::Warning, DBEditObjetoCusto);
}

void TF_NotasEntradaDetalhe::TransportadoraExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    db::Field& codigo = n.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    // A code of 0 leaves the name as it is, whereas an empty code clears it below.
    if (!codigo.isNull() && codigo.asFloat() == 0) return;
    n.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA")
        .setValue(codigo.isNull() ? QVariant()
                                  : BuscaValor("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", {},
                                               codigo.value()));
}

void TF_NotasEntradaDetalhe::ModalidadeTransporteExit() {
    db::Query& n = nota();
    // Unlike the other exit rules this one works only in Edit, not while a record is being
    // inserted.
    if (n.state() != db::DataSetState::Edit) return;
    if (DBEditModalidadeTransporte->text().trimmed().isEmpty()) {
        n.fieldByName("ID_MODALIDADE_TRANSPORTE").clear();
        n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").setValue(QString());
        n.fieldByName("UTILIZA_PLACA").setValue(0);
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT ID_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, NVL(UTILIZA_PLACA, 0) FROM\n"
        " KORVA_MAT.MODALIDADE_TRANSPORTE WHERE CODIGO_MODALIDADE_TRANSPORTE = :C",
        {{"C", DBEditModalidadeTransporte->text().trimmed()}});
    // What follows reads rows[0], so it counts on recusaEntrada not returning.
    if (rs.rows.isEmpty())
        recusaEntrada(QString::fromUtf8("Modalidade de Transporte não encontrada!"), ui::MessageKind::Warning,
               DBEditModalidadeTransporte);
    n.fieldByName("ID_MODALIDADE_TRANSPORTE").setValue(rs.rows[0].value(0));
    n.fieldByName("DESCRICAO_MODALIDADE_TRANSP").setValue(rs.rows[0].value(1));
    n.fieldByName("UTILIZA_PLACA").setValue(rs.rows[0].value(2));
    const bool placa = rs.rows[0].value(2).toInt() == 1;
    // Plate and state are asked for only when the chosen modality uses a plate.
    mostraComRotulo(DBEditPlaca, placa);
    DBEditUFPlaca->setVisible(placa);
}

void TF_NotasEntradaDetalhe::PropriedadeExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    db::Field& codigo = n.fieldByName("ID_PROPRIEDADE_RURAL");
    if (codigo.isNull() || codigo.asFloat() == 0) return;
    n.fieldByName("PROPRIEDADE_RURAL")
        .setValue(BuscaValor("KORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", {}, codigo.value()));
}

// One rule for both ends of the freight: `origem` picks the code and description fields of the
// origin or of the destination.
void TF_NotasEntradaDetalhe::CidadeExit(bool origem) {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    n.fieldByName(origem ? "CID_ORIG_DESC" : "CID_DEST_DESC")
        .setValue(BuscaValor("KORVA_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", {},
                             n.fieldByName(origem ? "ORIGEM_FRETE" : "DESTINO_FRETE").value()));
}

void TF_NotasEntradaDetalhe::IndiceExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    n.fieldByName("DESCRICAO_INDICE")
        .setValue(BuscaValor("KORVA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", {}, n.fieldByName("CODIGO_INDICE").value()));
}

void TF_NotasEntradaDetalhe::TimbradoExit() {
    db::Query& n = nota();
    if (n.state() == db::DataSetState::Browse) return;
    // Without a number there is no control record and no expiry date either, so neither may stay
    // behind from an earlier number.
    if (n.fieldByName("NUMERO_TIMBRADO").isNull()) {
        n.fieldByName("ID_CONTROLE_TIMBRADO").clear();
        n.fieldByName("DATA_VALIDADE").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT ID_CONTROLE_TIMBRADO, DATA_VALIDADE FROM KORVA_FIS.CONTROLE_TIMBRADO WHERE CODIGO_FORNECEDOR = :F\n"
        "   AND NUMERO_TIMBRADO = :N",
        {{"F", n.fieldByName("CODIGO_FORNECEDOR").value()}, {"N", n.fieldByName("NUMERO_TIMBRADO").asString()}});
    // The number is valid only for the note's supplier, so both are looked up together. The lines
    // below read rows[0] and depend on the refusal ending the rule here.
    if (rs.rows.isEmpty())
        recusaEntrada(QString::fromUtf8("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"),
                      ui::MessageKind::Error, DBEditNumeroTimbrado);
    n.fieldByName("ID_CONTROLE_TIMBRADO").setValue(rs.rows[0].value(0));
    // The date may reach this point as a Julian day number or as a date, depending on how the
    // connection delivers it; a floating value is converted, anything else is taken as it comes.
    n.fieldByName("DATA_VALIDADE").setValue(rs.rows[0].value(1).typeId() == QMetaType::Double
                                                 ? QVariant(db::fromJulian(rs.rows[0].value(1).toDouble()))
                                                 : rs.rows[0].value(1));
}

// Settles the note's divergences after the user has given a reason. It only fills the header row,
// so nothing is stored until the note itself is saved, and cancelling the dialog leaves the note
// untouched.
void TF_NotasEntradaDetalhe::b_baixarClick() {
    TF_Consulta_Divergencia_Baixar dialogo(nullptr);
    if (dialogo.showModal() != ui::mrOk) return;
    db::Query& n = nota();
    edita(n);
    // User and time come from the database in one read, so the record does not depend on the
    // workstation's clock.
    const db::ResultSet agora = conexao().select("SELECT USER, SYSDATE FROM DUAL");
    n.fieldByName("USUARIO_BAIXA_DIVERGENCIA").setValue(agora.rows[0].value(0));
    const QVariant agoraServidor = agora.rows[0].value(1);
    n.fieldByName("DATA_BAIXA_DIVERGENCIA")
        .setValue(agoraServidor.typeId() == QMetaType::QDateTime ? agoraServidor.toDateTime()
                                                                 : db::fromJulian(agoraServidor.toDouble()));
    n.fieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").setValue(dialogo.Memo1->text());
    // Text and code are set together; FormShow and the cost list look at the code, the page shows
    // the text.
    n.fieldByName("DESCRICAO_SITUACAO").setValue("FECHADA");
    n.fieldByName("SITUACAO").setValue("F");
}

// --- Totals ---------------------------------------------------------------------------------------------

void TF_NotasEntradaDetalhe::Valor_Total() {
    db::Query& n = nota();
    // An empty discount counts as 0.
    new_descontos = n.fieldByName("DESCONTOS").isNull() ? 0 : n.fieldByName("DESCONTOS").asFloat();
    // Nothing to do when the amount is the same or neither value is a discount: 0 against empty
    // stops here, while removing a discount of 50 goes on because the old one was positive.
    if (new_descontos == old_descontos || (new_descontos <= 0 && old_descontos <= 0)) return;
    const db::ResultSet rs = conexao().select(
        "SELECT COUNT(TRIBUTACAO_ALTERADA_MANUAL), MAX(NVL(TRIBUTACAO_ALTERADA_MANUAL, 0)) FROM KORVA_MAT.ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    // COUNT of a column skips nulls, so a note whose items have no value in this flag, or that has
    // no items, ends here without being spread.
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toInt() == 0) return;
    // A maximum of 1 means that at least one item's taxes were changed by hand. Spreading the
    // discount recalculates them, so the user is asked first, and a "no" puts the old discount
    // back.
    if (rs.rows[0].value(1).toInt() != 1) {
        rateioValor();
    } else if (ui::ask(QString::fromUtf8("Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                                         "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja "
                                         "continuar?"),
                       ui::Buttons::YesNo, ui::mrNone, QString::fromUtf8("Atenção"), ui::MessageKind::Warning) == ui::mrYes) {
        rateioValor();
    } else {
        edita(n);
        n.fieldByName("DESCONTOS").setValue(old_descontos);
    }
    new_descontos = old_descontos;
}

// Saves the header and stays in edit: Grava needs a row being edited, and the code after the save
// goes on writing to the note. An error from Grava passes up and skips whatever the caller had
// planned next.
void TF_NotasEntradaDetalhe::gravaNota() {
    db::Query& n = nota();
    edita(n);
    Grava();
    edita(n);
}

// Form for a single PL/SQL block that takes only the note's key. The key is read when the block
// runs, after the header has been written.
void TF_NotasEntradaDetalhe::gravaNotaCom(const QString& bloco, const QString& parametro) {
    gravaNotaCom([this, bloco, parametro] {
        conexao().execute(bloco, {{parametro, nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    });
}

// Makes `depois` part of the header's save by hooking it on OnCommit, after any hook already
// there. An error in `depois` therefore fails the save instead of leaving a stored header without
// its follow-up.
void TF_NotasEntradaDetalhe::gravaNotaCom(const std::function<void()>& depois) {
    const auto hook = OnCommit;
    OnCommit = [hook, depois](quint8 k) {
        if (hook) hook(k);
        depois();
    };
    // Puts the earlier hook back on every way out, also when Grava throws; otherwise `depois`
    // would run again at the next save, with references that may no longer be valid.
    struct Restaura {
        TF_NotasEntradaDetalhe* janela;
        std::function<void(quint8)> hook;
        ~Restaura() { janela->OnCommit = hook; }
    } restaura{this, hook};
    gravaNota();
}

// The procedure works on the stored note, so the header with its new discount is saved first and
// the procedure runs in that same save. Items and tax lines are then read again, since the
// database has changed them.
void TF_NotasEntradaDetalhe::rateioValor() {
    gravaNotaCom("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS(P_SEQUENCIAL_NOTA_ENTRADA =>\n"
                 " :P_SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;",
                 "P_SEQUENCIAL_NOTA_ENTRADA");
    reabre(Q_Item_Entrada);
    reabreTributacao();
}

void TF_NotasEntradaDetalhe::totalNota() {
    db::Query& n = nota();
    // Worked example: products 1000, discount 50, freight 30, expenses 20 and IPI 100 give 1100.
    // Once the reform counts, an IBS of 10 and a CBS of 9 raise it to 1119.
    auto v = [&n](const char* c) { return n.fieldByName(c).asFloat(); };
    // The total follows the values panel's signs: only the discount subtracts.
    double total = v("TOTAL_PRODUTOS") + v("VALOR_SERVICO") - v("DESCONTOS") + v("FRETE") + v("DESPESAS_ACESSORIAS") +
                   v("VALOR_IPI") + v("SUBSTITUICAO_ICMS");
    // IBS and CBS enter the total only from the date in this setting; until then they may be
    // present in the note without adding to it.
    if (reformaVigente("INICIO_VIGOR_REF_TRIBUTARIA")) total += v("VALOR_TOTAL_IBS") + v("VALOR_TOTAL_CBS");
    edita(n);
    n.fieldByName("VALOR_TOTAL").setValue(total);
}

// Brings the header's reform totals in line with the stored items. `tipo` picks the source, 0
// goods, 1 described items and 2 species items; any other value skips the sums and recomputes just
// the note's total.
void TF_NotasEntradaDetalhe::AtualizaTotaisReforma(int tipo) {
    static const char* fontes[] = {"KORVA_MAT.V_ITEM_ENTRADA", "KORVA_PEC.ITEM_DESCRICAO_NOTA", "KORVA_PEC.ITEM_ESPECIE_NOTA"};
    db::Query& n = nota();
    edita(n);
    if (tipo >= 0 && tipo <= 2) {
        // A sum without GROUP BY returns one row even when the note has no items, and NVL makes
        // its values 0, so rows[0] is there to be read.
        const db::ResultSet rs = conexao().select(
            QString("SELECT NVL(SUM(VALOR_IBS), 0), NVL(SUM(VALOR_CBS), 0), NVL(SUM(BASE_CALCULO_IBS_CBS), 0),\n"
                    " NVL(SUM(VALOR_DIFERIMENTO_IBS_UF), 0), NVL(SUM(VALOR_IBS_UF_DEVOLVIDO), 0),\n"
                    " NVL(SUM(VALOR_DIFERIMENTO_IBS_MUN), 0), NVL(SUM(VALOR_IBS_MUN_DEVOLVIDO), 0),\n"
                    " NVL(SUM(VALOR_DIFERIMENTO_CBS), 0), NVL(SUM(VALOR_CBS_DEVOLVIDO), 0), NVL(SUM(VALOR_IBS_UF), 0),\n"
                    " NVL(SUM(VALOR_IBS_MUN), 0) FROM %1 WHERE SEQUENCIAL_NOTA_ENTRADA = :N")
                .arg(fontes[tipo]),
            {{"N", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
        const char* destinos[] = {"VALOR_TOTAL_IBS", "VALOR_TOTAL_CBS", "BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF",
                                  "VALOR_IBS_UF_DEVOLVIDO", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO",
                                  "VALOR_DIFERIMENTO_CBS", "VALOR_CBS_DEVOLVIDO", "VALOR_TOTAL_IBS_UF", "VALOR_TOTAL_IBS_MUN"};
        // The order of `destinos` has to follow the SELECT column by column: value 0 goes to
        // VALOR_TOTAL_IBS, value 10 to VALOR_TOTAL_IBS_MUN.
        for (int i = 0; i < 11; ++i) n.fieldByName(destinos[i]).setValue(rs.rows[0].value(i).toDouble());
        // The items supply no presumed credit here, so these totals are set to 0 instead of being
        // left empty.
        for (const char* c : {"VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS", "VALOR_TOTAL_PRESUMIDO_CBS",
                              "VALOR_TOTAL_PRESUMIDO_CBS_SUS"})
            n.fieldByName(c).setValue(0);
    }
    totalNota();
}

void TF_NotasEntradaDetalhe::CalculaValores() {
    db::Query& n = nota();
    // Other kinds of note have no customer return to update.
    if (n.fieldByName("DESC_ORIGEM").asString() != "DEVOLUCAO") return;
    // Key and return id are copied now, because the header query is closed further down and its
    // fields cannot be read then.
    const QVariant seq = n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant devolucao = n.fieldByName("ID_DEVOLUCAO_CLIENTE").value();
    // The note with the return's freight, the return's freight and insurance, the note's totals and its tax
    // lines are one save: stored together or not at all.
    const std::function<void()> freteDevolucao = AtualizaValorNota();
    gravaNotaCom([&] {
        // Runs first, so that the procedures after it find the return's freight and insurance
        // already stored.
        freteDevolucao();
        conexao().execute("BEGIN KORVA_VEN.PKG_DEVOLUCAO_CLIENTE.ATUALIZAR_NOTA(:P_ID_DEVOLUCAO_CLIENTE,\n"
                          " :P_SEQUENCIAL_NOTA_ENTRADA); END;",
                          {{"P_ID_DEVOLUCAO_CLIENTE", devolucao}, {"P_SEQUENCIAL_NOTA_ENTRADA", seq}});
        conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_RESUMIDA(P_SEQUENCIAL_NOTA_ENTRADA =>\n"
                          " :P_SEQUENCIAL_NOTA_ENTRADA); END;",
                          {{"P_SEQUENCIAL_NOTA_ENTRADA", seq}});
    });
    // The procedures changed the stored note, so the header is read again with the list's company
    // filter, moved back to the same note and put in edit, as the window expects to find it.
    n.close();
    n.paramByName("CODIGO_EMPRESA").setAsInteger(lista_.empresaFiltro());
    n.paramByName("CHAVE").setAsInteger(0);
    n.open();
    n.locate("SEQUENCIAL_NOTA_ENTRADA", seq);
    n.edit();
    // The total is taken from the table, where the procedures left it, and not from a sum made
    // here.
    n.fieldByName("VALOR_TOTAL")
        .setValue(valor("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", seq}}));
    reabreTributacao();
    // The parameters were set in FormShow and still hold, since the note is the same.
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->open();
}

// Works in two steps: the freight goes into the header now, so it is saved with it, and the update
// of the return is handed back as a function for the caller to run inside that save. The amounts
// are captured by value, so later changes do not affect it.
std::function<void()> TF_NotasEntradaDetalhe::AtualizaValorNota() {
    db::Query& n = nota();
    const QVariant devolucao = n.fieldByName("ID_DEVOLUCAO_CLIENTE").value();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(SUM(I.VALOR_FRETE), 0), NVL(SUM(I.VALOR_SEGURO), 0) FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I\n"
        "  JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA\n"
        " WHERE DN.ID_DEVOLUCAO_CLIENTE = :D",
        {{"D", devolucao}});
    const double frete = rs.rows[0].value(0).toDouble(), seguro = rs.rows[0].value(1).toDouble();
    edita(n);
    n.fieldByName("FRETE").setValue(frete);
    return [this, frete, seguro, devolucao] {
        // With both sums at 0 the return's row is left as it is.
        if (frete > 0 || seguro > 0)
            conexao().execute("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET VALOR_FRETE = :F, VALOR_SEGURO = :S\n"
                              " WHERE ID_DEVOLUCAO_CLIENTE = :D",
                              {{"F", frete}, {"S", seguro}, {"D", devolucao}});
    };
}

// Set as the OnCommit of the described items' editor by modificaItem. It issues no commit of its
// own. The tax grid is reopened with the parameters of the last reabreTributacao.
void TF_NotasEntradaDetalhe::GeraTributacaoGadoAvulsa() {
    conexao().execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(P_SEQUENCIAL_NOTA_ENTRADA =>\n"
                      " :P_SEQUENCIAL_NOTA_ENTRADA, P_CODIGO_EMPRESA => :P_CODIGO_EMPRESA); END;",
                      {{"P_SEQUENCIAL_NOTA_ENTRADA", nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                       {"P_CODIGO_EMPRESA", nota().fieldByName("CODIGO_EMPRESA").value()}});
    Q_Grid_Tributacao->close();
    Q_Grid_Tributacao->open();
}

void TF_NotasEntradaDetalhe::SOMAICMSST() {
    db::Query& n = nota();
    // Adds up the stored items, so it has to run after applyUpdates; before that it would still
    // see the old amount of the item just edited.
    const QVariant soma = valor("SELECT NVL(SUM(VALOR_ICMS_ST), 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                {{"N", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    edita(n);
    n.fieldByName("SUBSTITUICAO_ICMS").setValue(soma.toDouble());
}

void TF_NotasEntradaDetalhe::incluirTabelaRateio() {
    db::Query& n = nota();
    const QVariant inicio = ValorConfiguracao("Data_Sistema_Custo_NE");
    if (!inicio.isNull() && !n.fieldByName("DATA_ENTRADA").isNull()) {
        // The setting may arrive as dd/MM/yyyy text or as a value that converts to a date. A note
        // entered on the very day the cost system began is accepted, one entered before it is
        // refused.
        const QDate custo = QDate::fromString(inicio.toString().left(10), "dd/MM/yyyy").isValid()
                                ? QDate::fromString(inicio.toString().left(10), "dd/MM/yyyy")
                                : inicio.toDate();
        if (custo.isValid() && custo > n.fieldByName("DATA_ENTRADA").asDateTime().date()) {
            ui::showMessage("Data de Entrada menor que a Data do Sistema de Custo!!!", ui::MessageKind::Warning,
                            QString::fromUtf8("Atenção"));
            return;
        }
    }
    // The procedure reads the note from the database, so what is still on screen has to be stored
    // first.
    if (n.state() == db::DataSetState::Edit || n.state() == db::DataSetState::Insert) gravaNota();
    const QString tabela = edtTabelaRateio->text().trimmed();
    if (tabela.isEmpty()) return;
    bool numero = false;
    // The edit takes free text, so it is turned into a number before the question is asked;
    // something like "12a" ends with the error and nothing is included.
    const double id = tabela.toDouble(&numero);
    if (!numero) throw std::runtime_error(QString::fromUtf8("'%1' não é um número válido.").arg(tabela).toStdString());
    if (ui::ask(QString::fromUtf8("Deseja incluir a Distribuição Financeira com base na Tabela ") + lbTabelaRateio->caption() +
                "?") != ui::mrYes)
        return;
    conexao().execute("BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO(P_ID_TABELA_RATEIO =>\n"
                      " :P_ID_TABELA_RATEIO, P_SEQUENCIAL_NOTA_ENTRADA => :P_SEQUENCIAL_NOTA_ENTRADA); COMMIT; END;",
                      {{"P_ID_TABELA_RATEIO", id}, {"P_SEQUENCIAL_NOTA_ENTRADA", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    reabre(Q_DistribuicaoCusto);
    reabreTotais();
}

// --- Item lists -----------------------------------------------------------------------------------------

void TF_NotasEntradaDetalhe::modificaItem(int lista) {
    // Button, query and editor of a list share one index, so the three tables have to keep the
    // same order. The return list is last, and its follow-up is the final else below.
    ui::SpeedButton* botoes[] = {b_modifica_item, SpeedButton2, SpeedButton3, b_modifica_item_devolucao};
    db::Query* consultas[] = {Q_Item_Entrada, Q_ItemNotaServico, Q_ItemEspecieNota, Q_Item_Devolucao};
    TF_NotasEntradaItemBase* editores[] = {itemEditor, itemNotaEditor, especieEditor, devolucaoEditor};
    if (!botoes[lista]->isEnabled()) return;
    db::Query& q = *consultas[lista];
    // The menu and double-clicks also lead here, so the row is tested as well as the button.
    if (!q.active() || q.isEmpty()) return;
    if (lista == 0) {
        // The material of an existing item is fixed: its code and the search button are locked
        // each time the shared editor is opened from here.
        itemEditor->DBEdit1->setReadOnly(true);
        itemEditor->b_fornecedor->setEnabled(false);
    } else if (lista == 1) {
        itemNotaEditor->DBEdit1->setEnabled(false);
        // Storing a described item regenerates the note's taxes at once, inside the editor's own
        // commit.
        itemNotaEditor->OnCommit = [this](quint8) { GeraTributacaoGadoAvulsa(); };
    }
    // Set before the editor opens, because the change hooks call this function as soon as the user
    // edits an amount.
    vRecalculaIBSCBS = editores[lista]->recalculo();
    // Runs its function when the block is left, by a normal return or by an exception. The guard
    // handles errors of the function itself, since one thrown from a destructor during unwinding
    // would end the program.
    struct Depois {
        std::function<void()> f;
        ~Depois() {
            ui::guard(nullptr, f);
        }
    };
    if (lista == 1) {
        // The reform totals follow the stored items also when the editor is cancelled.
        Depois depois{[this] { AtualizaTotaisReforma(1); }};
        editores[lista]->AlteraRegistro(q);
        return;
    }
    editores[lista]->AlteraRegistro(q);
    if (lista == 0) {
        // Two marks have to meet: antesDeGravarItem saw a real change, and aposGravarItem
        // confirmed that it was stored. An edit that was cancelled, or saved without changes,
        // costs no new tax calculation.
        if (!(v_AlterouQuery && v_ConfirmaAlteracao)) return;
        v_AlterouQuery = v_ConfirmaAlteracao = false;
        // The header gets its new totals before it is saved, so they are stored in the same save
        // in which the tax lines are generated.
        AtualizaTotaisReforma(0);
        gravaNotaCom("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(SEQUENCIAL_NOTA => :SEQUENCIAL_NOTA);"
                     " COMMIT; END;",
                     "SEQUENCIAL_NOTA");
        reabreTributacao();
        Q_Outra_Tributacao->close();
        Q_Outra_Tributacao->paramByName("CODIGO_PAIS").setAsInteger(outraTributacao->codigoPais());
        Q_Outra_Tributacao->paramByName("FRETE").setValue(nota().fieldByName("EH_FRETE").value());
        Q_Outra_Tributacao->open();
    } else if (lista == 2) {
        // Only the totals remain: the tax lines were already regenerated in the afterPost of the
        // species items.
        AtualizaTotaisReforma(2);
    } else {
        CalculaValores();
    }
}

void TF_NotasEntradaDetalhe::validaDiferimento(db::Query& q) {
    // Error boxes captioned "Atenção", unlike the other error refusals of the items.
    auto recusa = [](const char* texto) {
        ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Error, QString::fromUtf8("Atenção"));
        ui::silentAbort();
    };
    // The limits themselves are allowed: 0 and 100 pass, 100.01 and -0.01 are refused. silentAbort
    // stops the post after the message.
    const double d = q.fieldByName("ICMS_DIFERIDO").asFloat();
    if (d > 100) recusa("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
    if (d < 0) recusa("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
}

// Checks a goods item before it is posted, in an order that leaves nothing half done: a failed
// check aborts the post and the row stays in the editor. Several fields are also derived here, so
// the row that is stored may differ from what was typed.
void TF_NotasEntradaDetalhe::antesDeGravarItem(db::Query& q) {
    TF_NotasEntradaDetalheItem& e = *itemEditor;
    auto campo = [&q](const char* c) -> db::Field& { return q.fieldByName(c); };
    auto para = [] { ui::silentAbort(); };
    // The user sees and edits NCM_ITEM, which is the item's own code or else that of the
    // electronic note; it is copied so that the column that is stored, and checked further down,
    // holds it.
    campo("NCM").setValue(campo("NCM_ITEM").value());
    const double cfop = campo("CODIGO_NATUREZA_OPERACAO").asFloat();
    if (!validarCFOPEntrada(cfop)) para();
    validaDiferimento(q);
    if (!validarBaseCreditoCFOP(e.DBTextBaseCredito, cfop, campo("CODIGO_BASE_CREDITO").asFloat())) para();
    if (!validarTipoCreditoCFOP(e.DBTextTipoCredito, cfop, campo("CODIGO_TIPO_CREDITO").asFloat())) para();
    // The two flags come from the category, as MostraFolders read them.
    if (!validarSituacaoTributariaICMS(campo("CODIGO_SITUACAO_TRIBUTARIA").asString(), true, e.DBEdit18,
                                       vnotaTransferenciaICMS, e.DBEdit5, nullptr, QString(), V_PossuiRegimeEspecial))
        para();
    if (!validarSituacaoTributariaIPI(campo("SITUACAO_TRIBUTARIA_IPI").asString(), true, e.DBEdit21, e.DBEdit48, nullptr))
        para();
    if (!validarSituacaoTributariaPisCofins(campo("SITUACAO_TRIBUTARIA_PIS").asString(), true, e.DBEdit53, e.DBEdit55,
                                            e.DBEdit54, e.DBEdit56, nullptr, nullptr))
        para();
    if (!validarPisCofinsPessoaFisica(campo("SITUACAO_TRIBUTARIA_PIS").asString(),
                                      nota().fieldByName("CODIGO_FORNECEDOR").asFloat()))
        para();
    // Taken before the quantity and the other derived fields are written below, so that those do
    // not count as changes made by the user.
    v_AlterouQuery = RegistroAlterado(&q);
    v_ConfirmaAlteracao = false;
    // The stock quantity is derived from the quantity in the entry unit by the database's
    // conversion; if the call returns no row, QUANTIDADE_CONVERSAO is used as it is.
    const db::ResultSet conv = conexao().select(
        "SELECT KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:M, :Q, :U) FROM DUAL",
        {{"M", campo("CODIGO_MATERIAL").value()}, {"Q", campo("QUANTIDADE_UND").value()}, {"U", campo("UNIDADE_ENTRADA").value()}});
    campo("QUANTIDADE").setValue(conv.rows.isEmpty() ? campo("QUANTIDADE_CONVERSAO").value() : conv.rows[0].value(0));
    if (campo("UTILIZA_LOTE_VALIDADE").asString() == "S" && q.state() == db::DataSetState::Edit) {
        e.Q_TotalLote->close();
        e.Q_TotalLote->paramByName("SEQUENCIAL_ITEM_ENTRADA").setValue(campo("SEQUENCIAL_ITEM_ENTRADA").value());
        e.Q_TotalLote->open();
        // The lots are checked only for materials that use them, and only when an existing item is
        // edited. The tolerance absorbs binary rounding: lots of 0.1 and 0.2 against 0.3 differ by
        // about 5.6e-17 and pass.
        if (std::abs(e.Q_TotalLote->fieldByName("QUANTIDADE").asFloat() - campo("QUANTIDADE_UND").asFloat()) > 1e-9)
            recusaEntrada("Quantidade da Nota divergente da Quantidade do Lote!", ui::MessageKind::Error, nullptr);
    }
    campo("APLICACAO_DIRETA").setValue(e.CheckBox1->isChecked() ? 1 : 0);
    // MAX with NVL gives 0 for an unknown or empty situation, which then follows the branch
    // without tax substitution.
    const int st = valor("SELECT NVL(MAX(SUBSTITUICAO_TRIBUTARIA), 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA\n"
                         " WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
                         {{"C", campo("CODIGO_SITUACAO_TRIBUTARIA").asString()}})
                       .toInt();
    auto vazio = [&](const char* c) { return campo(c).isNull() || campo(c).asFloat() == 0; };
    // With substitution, base, rate and amount must all be present. Without it base, rate and
    // reduction are reset to 0 and the rules for retained ST apply instead: an ST amount needs
    // format 1 or 2, format 2 also needs the retained base and rate, and either format needs the
    // retained amount.
    if (st == 1) {
        if (vazio("BASE_CALCULO_ICMS_ST")) recusaEntrada("Informe Base Calculo ICMS ST ", ui::MessageKind::Error, e.DBEditBaseST);
        if (vazio("ALIQUOTA_ICMS_ST")) recusaEntrada("Informe Aliquota ICMS ST ", ui::MessageKind::Error, e.DBEditAliquotaST);
        if (vazio("VALOR_ICMS_ST")) recusaEntrada("Informe Valor ICMS ST ", ui::MessageKind::Error, e.DbEdtValorAproveitamentoICMSST);
    } else {
        campo("BASE_CALCULO_ICMS_ST").setValue(0);
        campo("ALIQUOTA_ICMS_ST").setValue(0);
        campo("ALIQUOTA_REDUCAO_ICMS_ST").setValue(0);
        const int formato = int(campo("FORMATO_ICMS_ST_RETIDO").asInteger());
        auto recusaFormato = [&](const QString& texto) {
            // The option may lie on a page that is not showing, so that page is brought up before
            // the focus is sent there.
            e.PageControl2->setActivePage(e.TabSheet4);
            recusaEntrada(texto, ui::MessageKind::Error, e.rgFormatoICMSSTRetido);
        };
        if (campo("VALOR_ICMS_ST").asFloat() > 0 && formato != 1 && formato != 2)
            recusaFormato(QString::fromUtf8("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS "
                                            "ST, é Obrigatório Informar o Formato!"));
        if (formato == 2 && (vazio("BASE_CALCULO_ICMS_ST_RETIDO") || vazio("ALIQUOTA_ICMS_ST_RETIDO")))
            recusaFormato(QString::fromUtf8("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no "
                                            "Momento da Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, "
                                            "Aliquota e Valor!"));
        if ((formato == 1 || formato == 2) && vazio("VALOR_ICMS_ST_RETIDO"))
            recusaFormato(QString::fromUtf8("Quando ICMS ST Sem Aproveitamento de Crédito for informado o Formato, é "
                                            "Obrigatório Informar o valor de ICMS ST!"));
    }
    // An empty NCM is allowed on goods; only a given one has to be registered.
    if (!campo("NCM").asString().isEmpty()) validaNcm(campo("NCM").asString());
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (vazio("SEQUENCIAL_NOTA_SAIDA"))
            recusaEntrada(QString::fromUtf8("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar "
                                     "apontamento de Retorno por Nota de Remessa, portanto, torna-se obrigatório o "
                                     "preenchimento da Nota Remessa!"),
                   ui::MessageKind::Error, e.edtNotaRemessa);
    } else {
        // The link to an outgoing note has meaning only for categories that track returns of
        // remittances, so it is not kept for the others.
        campo("SEQUENCIAL_NOTA_SAIDA").clear();
    }
    if (!campo("CODIGO_SITUACAO_TRIBUTARIA").asString().isEmpty()) {
        const db::ResultSet cst = conexao().select(
            "SELECT NVL(CODIGO_TIPO_REDUCAO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
            {{"C", campo("CODIGO_SITUACAO_TRIBUTARIA").asString()}});
        if (cst.rows.isEmpty())
            recusaEntrada(QString::fromUtf8("Código Situação Tributária ICMS inválido!"), ui::MessageKind::Error, nullptr);
        // A situation that reduces the base makes no sense without a reduction rate, and a rate of
        // 0 counts as missing.
        if (cst.rows[0].value(0).toInt() > 0 && campo("REDUCAO_ICMS").asFloat() == 0)
            recusaEntrada(QString::fromUtf8("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário "
                                     "informar a Aliquota de Redução."),
                   ui::MessageKind::Error, e.DBEdit20);
    }
    // For the calculation form 'D' the internal rate is needed as soon as there is a rate
    // difference. Writing the test as "not greater than 0" also covers a negative rate.
    if (nota().fieldByName("FORMA_CALCULO_DIFAL").asString() == "D" && campo("DIFERENCIAL_ALIQUOTA").asFloat() > 0 &&
        !(campo("ALIQUOTA_ICMS_INTERNO").asFloat() > 0))
        recusaEntrada(QString::fromUtf8("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna "
                                 "referente ao Diferencial de Alíquota."),
               ui::MessageKind::Error, e.DBEdit37);
    // Last of all, so a refused item does not count. A total that goes from 100 to 130 adds 30,
    // which ValidaRateioCusto puts on top of the note's total when it compares the distribution.
    dif_mercadoria += campo("VALOR_TOTAL").asFloat() - campo("VALOR_TOTAL").oldValue().toDouble();
}

void TF_NotasEntradaDetalhe::aposGravarItem(db::Query& q) {
    // The order is fixed: the row is written, the cache is released, and then SOMAICMSST adds up
    // the table, which now holds the new amount. The confirmation mark comes last, so an error on
    // the way leaves modificaItem without it.
    q.applyUpdates();
    q.commitUpdates();
    SOMAICMSST();
    v_ConfirmaAlteracao = true;
}

void TF_NotasEntradaDetalhe::antesDeGravarServico(db::Query& q) {
    // An empty NCM is refused here, unlike on goods items.
    validaNcm(q.fieldByName("NCM").asString());
    // The editor offers one situation for both taxes, and this list's update statement does not
    // copy it, so it is copied here.
    q.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
    validaDiferimento(q);
}

void TF_NotasEntradaDetalhe::antesDeGravarEspecie(db::Query& q) {
    validaNcm(q.fieldByName("NCM").asString());
    validaDiferimento(q);
    // Without a CFOP the species item is not posted; the focus goes to its edit.
    if (q.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull())
        recusaEntrada(QString::fromUtf8("Atenção! Não é possível gravar sem informar o \"CFOP\", verifique. !"),
               ui::MessageKind::Error, especieEditor->DBEdit18);
}

// Applies the checks of the goods items to the edits of the return editor. The PIS/COFINS rule for
// suppliers who are individuals is left out, as the party of a return is a customer.
void TF_NotasEntradaDetalhe::antesDeGravarDevolucao(db::Query& q) {
    TF_NotasEntradaDetalheItemDevolucao& e = *devolucaoEditor;
    const double cfop = q.fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat();
    if (!validarCFOPEntrada(cfop)) ui::silentAbort();
    validaDiferimento(q);
    if (!validarBaseCreditoCFOP(e.DBText14, cfop, q.fieldByName("CODIGO_BASE_CREDITO").asFloat())) ui::silentAbort();
    if (!validarTipoCreditoCFOP(e.DBText15, cfop, q.fieldByName("CODIGO_TIPO_CREDITO").asFloat())) ui::silentAbort();
    if (!validarSituacaoTributariaICMS(q.fieldByName("SITUACAO_TRIBUTARIA_ICMS").asString(), true, e.DBEdtAliquotaICMS,
                                       vnotaTransferenciaICMS, e.DBEdtValorICMS, nullptr, QString(), V_PossuiRegimeEspecial))
        ui::silentAbort();
    if (!validarSituacaoTributariaIPI(q.fieldByName("SITUACAO_TRIBUTARIA_IPI").asString(), true, e.DBEdtAliquotaIPI,
                                      e.DBEdtValorImpostoIPI, nullptr))
        ui::silentAbort();
    if (!validarSituacaoTributariaPisCofins(q.fieldByName("SITUACAO_TRIBUTARIA_PIS").asString(), true, e.DBEdit53,
                                            e.DBEdit56, e.DBEdit54, e.DBEdit57, nullptr, nullptr))
        ui::silentAbort();
    // The product may have been changed by its code, so its sequential number is looked up again
    // for the two stored columns to name the same product.
    q.fieldByName("SEQUENCIAL_PRODUTO")
        .setValue(BuscaValor("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", {},
                             q.fieldByName("CODIGO_PRODUTO").value()));
    validaNcm(q.fieldByName("NCM").asString());
}

// --- Taxes ----------------------------------------------------------------------------------------------

void TF_NotasEntradaDetalhe::b_update_tributacaoClick() {
    // A return is recognised by its visible tab, and the editor is told before it opens.
    tributacaoEditor->devolucao = TabSheet4->tabVisible();
    if (!Q_Grid_Tributacao->active() || Q_Grid_Tributacao->isEmpty()) return;
    // Sums of IBS and CBS have no stored row, so there is nothing the editor could save.
    if (Q_Grid_Tributacao->fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull()) return;
    tributacaoEditor->rgTipoImposto->setEnabled(false);
    tributacaoEditor->PanelImposto->setVisible(true);
    tributacaoEditor->resize(tributacaoEditor->width(), tributacaoEditor->PanelImposto->sizeHint().height() + 80);
    tributacaoEditor->AlteraRegistro(*Q_Grid_Tributacao);
    // Has the effect of coming back to the page: the tax lines are read again from the database
    // and the button is judged anew.
    PageControl1Change();
}

void TF_NotasEntradaDetalhe::b_adiciona_outros_impostosClick() {
    // Menu entries and shortcuts may arrive while the group is hidden by the category; isVisibleTo
    // answers for the page even when another page is on top.
    if (!GroupOutrosImpostos->isVisible() && !GroupOutrosImpostos->isVisibleTo(TabSheet3)) return;
    outraTributacao->NovoRegistro(*Q_Outra_Tributacao);
}

void TF_NotasEntradaDetalhe::b_modifica_outros_impostosClick() {
    if (!GroupOutrosImpostos->isVisibleTo(TabSheet3) || Q_Outra_Tributacao->isEmpty()) return;
    outraTributacao->AlteraRegistro(*Q_Outra_Tributacao);
}

void TF_NotasEntradaDetalhe::b_del_tributacaoClick() {
    if (!GroupOutrosImpostos->isVisibleTo(TabSheet3) || Q_Outra_Tributacao->isEmpty()) return;
    outraTributacao->ExcluiRegistro(*Q_Outra_Tributacao);
}

// --- Cost distribution ------------------------------------------------------------------------------------

void TF_NotasEntradaDetalhe::reabreTotais() {
    // The distributed sum comes from the stored rows, the total from the header as it stands on
    // screen, saved or not. It has to be called after each change of a row or of the total, since
    // nothing else refreshes the two figures.
    Q_Total_Custo->close();
    Q_Total_Custo->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Total_Custo->paramByName("VALOR_TOTAL").setValue(nota().fieldByName("VALOR_TOTAL").value());
    Q_Total_Custo->open();
}

// Tells whether the user may change or remove a distribution row, and shows the reason when not.
// `excluir` changes only the wording; the permission tested is the same for both.
bool TF_NotasEntradaDetalhe::permiteAlterarCusto(bool excluir) {
    const db::ResultSet f = conexao().select(
        "SELECT NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0), NVL(ALTERAR_DISTRIBUICAO, 0) FROM KORVA_RH.FUNCIONARIO\n"
        " WHERE USERNAME = TRIM(USER)");
    const QString acao = excluir ? "excluir" : "alterar";
    // A user without an employee record is treated like one without the permission.
    if (f.rows.isEmpty() || f.rows[0].value(0).toInt() == 0) {
        ui::showMessage(QString::fromUtf8("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(acao),
                        ui::MessageKind::Information);
        return false;
    }
    if (ValorConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1) {
        // Where payments need approval, a single title in approval state 'A' or 'V' blocks the
        // change, unless its origin is 'P' or the user holds the second permission.
        for (Q_Titulo_Pagar->first(); !Q_Titulo_Pagar->eof(); Q_Titulo_Pagar->next()) {
            const QString aprovacao = Q_Titulo_Pagar->fieldByName("SITUACAO_APROVACAO").asString();
            if ((aprovacao == "A" || aprovacao == "V") && Q_Titulo_Pagar->fieldByName("ORIGEM").asString() != "P" &&
                f.rows[0].value(1).toInt() == 0) {
                ui::showMessage(QString::fromUtf8("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos "
                                                  "Aprovados ou Vistados !")
                                    .arg(acao),
                                ui::MessageKind::Information);
                return false;
            }
        }
    }
    return true;
}

void TF_NotasEntradaDetalhe::b_AdicionaCustoClick() {
    if (!b_AdicionaCusto->isEnabled()) return;
    db::Query& n = nota();
    const QVariant inicio = ValorConfiguracao("Data_Sistema_Custo_NE");
    if (!inicio.isNull() && !n.fieldByName("DATA_ENTRADA").isNull()) {
        // If the setting cannot be read as a date, the entry date is not held against it.
        const QDate custo = QDate::fromString(inicio.toString().left(10), "dd/MM/yyyy");
        if (custo.isValid() && n.fieldByName("DATA_ENTRADA").asDateTime().date() < custo) {
            ui::showMessage("Data de Entrada menor que a Data do Sistema de Custo!!!", ui::MessageKind::Warning,
                            QString::fromUtf8("Atenção"));
            return;
        }
    }
    // The row refers to the note by its key and is measured against its total, so pending header
    // changes are stored before the remaining amount is worked out.
    if (n.state() == db::DataSetState::Edit || n.state() == db::DataSetState::Insert) gravaNota();
    reabreTotais();
    // In cents: sums of money leave a remainder like 5.7e-14 that is nothing left to distribute.
    if (std::llround(Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat() * 100) == 0 &&
        Q_Total_Custo->fieldByName("VALOR_DISTRIBUIDO").asFloat() > 0) {
        // Reached only when something has been distributed: a note with a total of 0 and no rows
        // may still receive its first one.
        ui::showMessage(QString::fromUtf8("Não há mais Saldo a ser Distribuído!!!"), ui::MessageKind::Warning,
                        QString::fromUtf8("Atenção"));
        return;
    }
    custoEditor->exibida = false;
    custoEditor->NovoRegistro(*Q_DistribuicaoCusto);
    reabreTotais();
}

void TF_NotasEntradaDetalhe::b_ModificaCustoClick() {
    if (!Q_DistribuicaoCusto->active() || Q_DistribuicaoCusto->isEmpty()) return;
    // A commitment that comes from the distribution of an item is changed at the item, otherwise
    // the two distributions would disagree.
    const QVariant doItem = valor("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
                                  "   AND CODIGO_EMPENHO = :E",
                                  {{"N", nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                                   {"E", Q_DistribuicaoCusto->fieldByName("CODIGO_EMPENHO").value()}});
    if (doItem.toInt() > 0) {
        ui::showMessage(QString::fromUtf8("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da "
                                          "distribuição do item. Por favor, altere a distribuição pelo item !"),
                        ui::MessageKind::Information);
        return;
    }
    // The permission is asked before the header is saved, so a refusal leaves the note as it was.
    if (!b_ModificaCusto->isEnabled() || !permiteAlterarCusto(false)) return;
    db::Query& n = nota();
    // A note that cannot be saved first is not left behind: the error is shown and the row window stays shut,
    // with the note's changes kept for the user to correct.
    if (n.state() == db::DataSetState::Edit || n.state() == db::DataSetState::Insert) gravaNota();
    custoEditor->exibida = false;
    custoEditor->AlteraRegistro(*Q_DistribuicaoCusto);
    // The totals follow the stored rows, so they are read again after the editor closes, whether
    // or not it saved.
    reabreTotais();
}

void TF_NotasEntradaDetalhe::b_ExcluiCustoClick() {
    if (!b_ExcluiCusto->isEnabled() || !Q_DistribuicaoCusto->active() || Q_DistribuicaoCusto->isEmpty()) return;
    if (!permiteAlterarCusto(true)) return;
    // The totals are read again afterwards, so the amount freed by the removed row can be
    // distributed anew.
    custoEditor->ExcluiRegistro(*Q_DistribuicaoCusto);
    reabreTotais();
}

bool TF_NotasEntradaDetalhe::ValidaRateioCusto() {
    // The distribution is compared only when the financial page is the current one; closing from
    // any other page is not held up by it.
    if (PageControl1->currentWidget() != TabSheet9) return true;
    reabreTotais();
    // Adds what the item totals gained or lost while the window was open, as kept by
    // antesDeGravarItem.
    const double total = nota().fieldByName("VALOR_TOTAL").asFloat() + dif_mercadoria;
    const double distribuido = Q_Total_Custo->fieldByName("VALOR_DISTRIBUIDO").asFloat();
    // Half a cent of tolerance: 100.00 against 99.996 passes, a difference of 0.01 does not.
    if (std::abs(total - distribuido) < 0.005) return true;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    ui::showMessage(QString::fromUtf8("O total do rateio custo ( ") + br.toString(distribuido, 'f', 2) +
                        QString::fromUtf8(" ) não confere com o ") + "\n" + "valor da nota ( " + br.toString(total, 'f', 2) +
                        " ) !",
                    ui::MessageKind::Error);
    PageControl1->setActivePage(TabSheet9);
    DBGridCusto->setFocus();
    // The window stays open, so the note is put back in edit for the user to correct it.
    edita(nota());
    return false;
}

// The entry date is free only while the note has no payable title and no item with a material.
// Returns, and notes with SITUACAO_NFE at 'A', leave before the last line and keep the state the
// edit already has.
void TF_NotasEntradaDetalhe::travaDataEntrada() {
    db::Query& n = nota();
    if (!n.active()) return;
    const bool material = valor("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
                                "   AND SEQUENCIAL_MATERIAL IS NOT NULL",
                                {{"N", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}})
                              .toInt() > 0;
    // The instalments may be closed when this is called through their state change, and an
    // unopened list must not be taken for an empty one.
    if (!Q_Vencimentos_Nota->active()) return;
    if (n.fieldByName("DESC_ORIGEM").asString() == "DEVOLUCAO") return;
    if (n.fieldByName("SITUACAO_NFE").asString() == "A") return;
    DBEditEntrada->setEnabled(Q_Vencimentos_Nota->isEmpty() && !material);
}

// --- Saving and closing -----------------------------------------------------------------------------------

void TF_NotasEntradaDetalhe::B_GravaClick() {
    db::Query& n = nota();
    edita(n);
    if (DBEditParte->isVisible() && DBEditParte->isEnabled()) setActiveControl(DBEditParte);
    const int novo = int(n.fieldByName("NOTA_ENTRADA").asInteger());
    // A changed number is written to the audit log with the old and new value, the user and the
    // server's date; an unchanged one logs nothing. The old value is the one FormShow took when
    // the note was shown.
    if (novo != numero_antigo) {
        Usuario = UsuarioBanco();
        Log_Korva = "(Alteração) Numero Antigo da Nota: " + QString::number(numero_antigo) + " - " +
                    "Numero Novo da Nota: " + QString::number(novo) + QString::fromUtf8(" - Usuário: ") + Usuario +
                    " - Data: " + DataHoraServidor().date().toString("dd/MM/yyyy");
        GravaLogAuditoria(Log_Korva, "update", "F_NotasEntradaDetalhe");
    }
    // The save itself, with its questions and hooks, is the base window's.
    TF_DetailGrid2::B_GravaClick();
}

// The base's closing rules come first and may already refuse; only then are the note's own
// conditions tested, each of which can still keep the window open.
void TF_NotasEntradaDetalhe::FormCloseQuery(bool& canClose) {
    db::Query& n = nota();
    // A note in situation 'D' is put in edit before the base looks at its state.
    if (n.active() && n.fieldByName("SITUACAO").asString() == "D" && n.state() != db::DataSetState::Edit) edita(n);
    TDetailGridBase::FormCloseQuery(canClose);
    if (!canClose) return;
    // The database check runs only if a tax line was posted since the window was shown. When it
    // raises an error, the message is shown and the window stays open, with the mark still set, so
    // the check is repeated at the next attempt.
    if (alterou_tributacao) {
        try {
            conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA_IMPOSTO(P_SEQUENCIAL_NOTA_ENTRADA =>\n"
                              " :P_SEQUENCIAL_NOTA_ENTRADA); END;",
                              {{"P_SEQUENCIAL_NOTA_ENTRADA", n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
        } catch (const std::exception& e) {
            canClose = false;
            ui::handleException(this, e);
            return;
        }
    }
    // Tested last, as it may move the user to the financial page and put the note in edit.
    if (!ValidaRateioCusto()) canClose = false;
}
