/*
 * Shows the settlements of one purchase order in a browser and opens one in a detail window, which
 * in turn opens a dialog per payment-form line. The detail has no row of its own: it binds to the
 * browser's data source, and the dialog binds to the detail's payment query, so a field typed in
 * the dialog lands straight in that query's current row. The browser therefore has to outlive the
 * detail, and the detail the dialog. FIdOrdemCompraGado must be set before the browser's list is
 * opened. After a dialog closes, the payment lines are read again from the database.
 */
#include "cattle/settlement/acerto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Points to the browser constructed last; its destructor clears it only if it still points to that
// same window, so closing an older window does not wipe the pointer to a newer one.
TF_Acerto* F_Acerto = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The left joins keep a settlement that has no entry note or whose property has no known city; the
// two tax sums then give 0 instead of null. DEVOLUCAO is worked out, not stored: 1 when the
// settlement has no row in ACERTO_LOTE, otherwise 0. NFP is taken from the order's lot with the
// lowest id, so settlements of the same order show the same text. The quoted alias "Empresa" is
// read by that name in several methods below.
const char* kLista =
    R"(SELECT DISTINCT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, A.DATA, A.USUARIO,
 A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_PRODUTOR, PR.DESCRICAO, A.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, A.VALOR_BRUTO,
 A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL, A.VALOR_LIQUIDO, A.VALOR_DESPESAS,
 NVL(A.ENCERRADO, 0) ENCERRADO, NVL(O.COMPRA_TRANSFERENCIA, 0) COMPRA_TRANSFERENCIA, O.CODIGO_EMPRESA "Empresa",
 SUBSTR(KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS((SELECT MIN(L.ID_LOTE_ABATE) FROM KORVA_PEC.LOTE_ABATE L WHERE
   L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)), 1, 70) "NFP",
 A.VALOR_LIQUIDO "Valor Total", A.SITUACAO_ACERTO, NVL(A.CANCELADO, 0) CANCELADO,
 DECODE((SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO), 0, 1, 0) DEVOLUCAO,
 A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS, A.SERIE_ICMS, N.SITUACAO, CI.UF,
 NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA =
   A.SEQUENCIAL_NOTA_ENTRADA AND T.TIPO_IMPOSTO = 5 AND T.TIPO_TRIBUTACAO = 1), 0) VALOR_IRRF,
 NVL((SELECT SUM(T.IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA =
   A.SEQUENCIAL_NOTA_ENTRADA AND T.TIPO_IMPOSTO = 11 AND T.TIPO_TRIBUTACAO = 1), 0) VALOR_CSLL
FROM KORVA_PEC.ACERTO A
 INNER JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
 INNER JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL
 INNER JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE
 LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA
 LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP
 LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE)
WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND A.SITUACAO_ACERTO = 'C'
/* Clausula ORDER BY */
ORDER BY A.ID_ACERTO)";

// DATA comes out as DD/MM/YYYY text, not as a date. The insert and update statements turn it back
// with the same mask, and DBEdit1Exit writes the field in that format, so the mask has to change
// in all these places together. The inner joins hide a line whose form, title kind or empenho does
// not exist.
const char* kFormas =
    R"(SELECT A.ID_ACERTO_FORMA_PAGAMENTO, A.ID_ACERTO, A.CODIGO_FORMA_PAGAMENTO, F.DESCRICAO "Forma Pagamento",
 A.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE "Especie Titulo", E.DESCRICAO "Descrição Espécie Titulo",
 TO_CHAR(A.DATA, 'DD/MM/YYYY') DATA, A.PERCENTAGEM, A.VALOR, A.SEQUENCIAL_TITULO_PAGAR, A.CODIGO_EMPENHO,
 EM.DESCRICAO "Empenho", A.SITUACAO_PAGAMENTO, F.DIAS
FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO A
 INNER JOIN KORVA_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = A.CODIGO_FORMA_PAGAMENTO
 INNER JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = A.SEQUENCIAL_ESPECIE_TITULO
 INNER JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = A.CODIGO_EMPENHO
WHERE A.ID_ACERTO = :ID_ACERTO AND A.SITUACAO_PAGAMENTO = 'C'
ORDER BY A.ID_ACERTO_FORMA_PAGAMENTO)";

// Registers the query with the form but leaves it closed and still to be deleted by the form's
// destructor. The caller sets the parameters and opens it.
db::Query* novaQuery(ui::Form* dono, const char* nome, const QString& sql) {
    auto* q = new db::Query(db::defaultDatabase());
    q->objectName = nome;
    q->setSql(sql);
    dono->registerDataSet(q);
    return q;
}

}  // namespace

// --- Browser ---------------------------------------------------------------------------------------------

TF_Acerto::TF_Acerto(QWidget* owner) : TF_EntryGrid5(owner, "F_Acerto") {
    setCaption("Acerto");
    resize(900, 500);
    // Settlements are neither created nor deleted from this list; it only opens existing ones.
    B_Novo->setVisible(false);
    B_Exclui->setVisible(false);
    Grid = new ui::DBGrid(this, "DBGrid1");
    Grid->setDataSource(DS_MainTable);
    Grid->addColumn("DATA", "Data", 80);
    Grid->addColumn("CODIGO_ENTIDADE", "Pecuarista", 80);
    Grid->addColumn("PROPRIETARIO", "Nome", 240);
    Grid->addColumn("ID_PROPRIEDADE_RURAL", "Propriedade Rural", 130);
    Grid->addColumn("DESCRICAO", "Nome", 200);
    Grid->setReadOnly(true);
    Grid->onDblClick = [this](QObject*) { B_AlteraClick(); };
    Grid->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
    Corpo->addWidget(Grid, 1);
    MainTable->setSql(kLista);
    // The order is read from the member at each opening, so after changing FIdOrdemCompraGado it
    // is enough to reopen the list. With the initial 0 the list is that of order 0.
    MainTable->beforeOpen = [this](db::Query& q) { q.paramByName("ID_ORDEM_COMPRA_GADO").setAsFloat(FIdOrdemCompraGado); };
    Q_Parametros = novaQuery(this, "Q_Parametros", "SELECT * FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
    F_Acerto = this;
    finishCreate();
}

TF_Acerto::~TF_Acerto() {
    runDestroy();
    // The grid is unhooked before the window's data objects go, so it is not left attached to a
    // data source that is being destroyed.
    Grid->setDataSource(nullptr);
    delete Q_Parametros;
    if (F_Acerto == this) F_Acerto = nullptr;
}

// One detail window is built with the browser and reused for whichever settlement is current. Its
// constructor binds to DS_MainTable, which must already exist at this point.
void TF_Acerto::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_AcertoDetalhe = new TF_AcertoDetalhe(this);
}

// The detail keeps a plain pointer to this browser and is bound to its data source, so it is
// deleted here, while both still exist. Clearing the pointer keeps a later use from reaching a
// deleted window.
void TF_Acerto::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    delete F_AcertoDetalhe;
    F_AcertoDetalhe = nullptr;
}

// Loads the parameters of the company on the list's current row, after the base class has done its
// own showing. With an empty list the parameter is null, which no row equals in SQL, so
// Q_Parametros opens empty; DBEdit1Exit tests for that before reading it.
void TF_Acerto::FormShow() {
    TF_EntryGrid5::FormShow();
    Q_Parametros->close();
    Q_Parametros->paramByName("codigo_empresa").setValue(MainTable->isEmpty() ? QVariant() : MainTable->fieldByName("Empresa").value());
    Q_Parametros->open();
}

void TF_Acerto::MainTableAfterOpen() {
    TF_EntryGrid5::MainTableAfterOpen();
    // The formats belong to the field objects, so they are set after the opening. A column missing
    // from the list is skipped, and the rate gets four decimals where the money values get two.
    for (const char* c : {"VALOR_BRUTO", "ICMS_ORIGEM", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS", "VALOR_FUNRURAL",
                          "VALOR_IRRF", "VALOR_CSLL"})
        if (db::Field* f = MainTable->findField(c)) f->setDisplayFormat("##,###,##0.00");
    if (db::Field* f = MainTable->findField("ALIQUOTA_FUNRURAL")) f->setDisplayFormat("##,###,##0.0000");
}

// Double-clicking the grid comes here too, also when the list is empty, hence the test before the
// row is handed to the detail.
void TF_Acerto::B_AlteraClick() {
    if (MainTable->isEmpty()) return;
    F_AcertoDetalhe->AlteraRegistro(*MainTable);
}

// --- Settlement detail -----------------------------------------------------------------------------------

TF_AcertoDetalhe::TF_AcertoDetalhe(TF_Acerto* browser) : TF_DetailGrid5(browser, "F_AcertoDetalhe"), browser_(browser) {
    setCaption("Detalhe Acerto");
    B_Novo->setVisible(false);
    // The fields follow the browser's current row through this shared data source; moving in the
    // list changes what the detail shows.
    db::DataSource* ds = browser->DS_MainTable;
    // Wide enough for a settlement's figures (and, the names, for the names).
    auto campo = [&](QHBoxLayout* linha, const QString& titulo, const char* nome, const QString& coluna,
                     int largura = 80) {
        auto* e = ui::labelled(linha, titulo, new ui::DBEdit(this, nome));
        e->setMinimumWidth(largura);
        e->bind(ds, coluna);
        // The list has no statements of its own: its figures are shown, not changed here.
        e->setReadOnly(true);
        return e;
    };
    auto* l1 = ui::addRow(Corpo);
    auto* data = ui::labelled(l1, "Data", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    data->bind(ds, "DATA");
    data->setEnabled(false);
    campo(l1, "Pecuarista", "DBEdit1", "CODIGO_ENTIDADE");
    campo(l1, "", "DBEdit2", "PROPRIETARIO", 200);
    campo(l1, "Propriedade Rural", "DBEdit3", "ID_PROPRIEDADE_RURAL");
    campo(l1, "", "DBEdit4", "DESCRICAO", 200);
    auto* faturamento = ui::addRow(Corpo);
    campo(faturamento, "NFP", "DBEdit5", "NFP");
    campo(faturamento, "Valor Bruto", "DBEdit6", "VALOR_BRUTO");
    campo(faturamento, "Adiantamentos", "DBEdit7", "VALOR_ADIANTAMENTO");
    faturamento->addWidget(new ui::Label(this, "Label2_3", "Desconto 2.3 %"));
    campo(faturamento, "", "DBEdit8", "VALOR_FUNRURAL");
    campo(faturamento, "IRRF", "DBEdit9", "VALOR_IRRF");
    campo(faturamento, "Líquido", "DBEdit10", "VALOR_LIQUIDO");
    campo(faturamento, "ICMS Origem", "DBEdit11", "ICMS_ORIGEM");
    campo(faturamento, "CSLL", "DBEdit12", "VALOR_CSLL");
    auto* pagamento = ui::addRow(Corpo);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "+", "Inclui Forma Pagamento");
    SpeedButton5 = new ui::SpeedButton(this, "SpeedButton5", "*", "Altera Forma Pagamento");
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "-", "Exclui Forma Pagamento");
    // The three buttons share one handler, which tells them apart by the sender. The double click
    // on the grid and the menu items call it with the matching button, so each action has a single
    // path.
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton5, SpeedButton2}) {
        pagamento->addWidget(b);
        b->onClick = [this](QObject* s) { SpeedButton1Click(s); };
    }
    Q_FormaPagamento = novaQuery(this, "Q_FormaPagamento", kFormas);
    Upd_FormaPagamento = new db::UpdateSql(db::defaultDatabase());
    // The key of the row to change is the OLD_ value, the one read from the database. The
    // settlement, the situation and the entry note of a line are not touched by a change.
    Upd_FormaPagamento->modifySQL.setText(
        "UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO, SEQUENCIAL_ESPECIE_TITULO = "
        ":SEQUENCIAL_ESPECIE_TITULO, DATA = TO_DATE(:DATA, 'DD/MM/YYYY'), PERCENTAGEM = :PERCENTAGEM, VALOR = :VALOR, "
        "CODIGO_EMPENHO = :CODIGO_EMPENHO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    // The entry note is not a field of the query: it is copied from the settlement at the moment
    // of the insert, and stays null when the settlement has none.
    Upd_FormaPagamento->insertSQL.setText(
        "INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, CODIGO_FORMA_PAGAMENTO, "
        "SEQUENCIAL_ESPECIE_TITULO, DATA, PERCENTAGEM, VALOR, CODIGO_EMPENHO, SITUACAO_PAGAMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES "
        "(:ID_ACERTO_FORMA_PAGAMENTO, :ID_ACERTO, :CODIGO_FORMA_PAGAMENTO, :SEQUENCIAL_ESPECIE_TITULO, TO_DATE(:DATA, "
        "'DD/MM/YYYY'), :PERCENTAGEM, :VALOR, :CODIGO_EMPENHO, :SITUACAO_PAGAMENTO, (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
        "KORVA_PEC.ACERTO WHERE ID_ACERTO = :ID_ACERTO))");
    Upd_FormaPagamento->deleteSQL.setText(
        "DELETE FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = :OLD_ID_ACERTO_FORMA_PAGAMENTO");
    // The rows come from a join of four tables, so the writing is left to the explicit statements
    // of Upd_FormaPagamento, which touch ACERTO_FORMA_PAGAMENTO alone.
    Q_FormaPagamento->cachedUpdates = true;
    Q_FormaPagamento->updateObject = Upd_FormaPagamento;
    // A new line gets its key, its settlement and the situation of a settlement line.
    Q_FormaPagamento->afterInsert = [this](db::Query& q) {
        // kFormas filters on this settlement and on situation 'C'; a line saved without either
        // value would vanish from the grid at the next abreFormas.
        q.fieldByName("ID_ACERTO_FORMA_PAGAMENTO").setAsFloat(ProximoSequencial("KORVA_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
        q.fieldByName("ID_ACERTO").setValue(browser_->MainTable->fieldByName("ID_ACERTO").value());
        q.fieldByName("SITUACAO_PAGAMENTO").setAsString("C");
    };
    // This runs for new and changed lines alike, and can stop the post by aborting.
    Q_FormaPagamento->beforePost = [this](db::Query& q) { Q_FormaPagamentoBeforePost(q); };
    Q_FormaPagamento->afterOpen = [](db::Query& q) {
        for (const char* c : {"PERCENTAGEM", "VALOR"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    DS_FormaPagamento = new db::DataSource(Q_FormaPagamento);
    DBGrid2 = new ui::DBGrid(this, "DBGrid2");
    DBGrid2->setDataSource(DS_FormaPagamento);
    DBGrid2->addColumn("Forma Pagamento", "Forma", 160);
    DBGrid2->addColumn("Especie Titulo", "Espécie", 80);
    DBGrid2->addColumn("PERCENTAGEM", "Porcentagem", 90);
    DBGrid2->addColumn("DATA", "Vencimento", 90);
    DBGrid2->addColumn("VALOR", "Valor", 100);
    DBGrid2->setReadOnly(true);
    DBGrid2->onDblClick = [this](QObject*) { SpeedButton1Click(SpeedButton5); };
    Corpo->addWidget(DBGrid2, 1);
    auto* icms = ui::addRow(Corpo);
    campo(icms, "Data", "DBEdit13", "DATA_ICMS");
    campo(icms, "Cidade", "DBEdit14", "CIDADE_ICMS");
    campo(icms, "Espécie", "DBEdit15", "ESPECIE_ICMS");
    campo(icms, "Série", "DBEdit16", "SERIE_ICMS");
    auto* documentos = new ui::DBMemo(this, "DBMemo1");
    documentos->bind(ds, "DOCUMENTO_ICMS");
    documentos->setReadOnly(true);
    Corpo->addWidget(documentos);
    Adiciona1->onClick = [this](QObject*) { SpeedButton1Click(SpeedButton1); };
    Modifica1->onClick = [this](QObject*) { SpeedButton1Click(SpeedButton5); };
    Exclui1->onClick = [this](QObject*) { SpeedButton1Click(SpeedButton2); };
    finishCreate();
}

TF_AcertoDetalhe::~TF_AcertoDetalhe() {
    runDestroy();
    // Taken down from the user to the used: the grid lets go of the data source, then the data
    // source goes before its query, and the query before the update object it points to.
    DBGrid2->setDataSource(nullptr);
    delete DS_FormaPagamento;
    delete Q_FormaPagamento;
    delete Upd_FormaPagamento;
}

// A parameter takes effect only when the query is opened, so it is closed first. Called when the
// window is shown and after each line dialog, so that the joined descriptions also match what is
// stored.
void TF_AcertoDetalhe::abreFormas() {
    Q_FormaPagamento->close();
    Q_FormaPagamento->paramByName("ID_ACERTO").setValue(browser_->MainTable->fieldByName("ID_ACERTO").value());
    Q_FormaPagamento->open();
}

void TF_AcertoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    abreFormas();
}

void TF_AcertoDetalhe::SpeedButton1Click(QObject* sender) {
    // The insert button acts as the switch for all three actions: while it is disabled, changing
    // and deleting are refused too, whether they come from a button, the menu or a double click.
    if (!SpeedButton1->isEnabled()) return;
    // A payment line refers to its settlement by key, so a settlement still being inserted is
    // saved first and then put back in edit.
    if (MainTable && MainTable->state() == db::DataSetState::Insert) {
        Grava();
        MainTable->edit();
    }
    // The destructor does the clean-up on each way out from here on, an exception included. The
    // dialog goes first because its fields are bound to the query that abreFormas closes and
    // reopens.
    struct Depois {
        TF_AcertoDetalhe* j;
        ~Depois() {
            delete j->F_AcertoDetalheItem;
            j->F_AcertoDetalheItem = nullptr;
            j->abreFormas();
            // The settlement row stays in edit for the window's own save.
            if (j->MainTable && j->MainTable->active() && j->MainTable->state() == db::DataSetState::Browse) j->MainTable->edit();
        }
    } depois{this};
    F_AcertoDetalheItem = new TF_AcertoDetalheItem(this);
    // A new line needs no current row, whereas changing or deleting does nothing when the list of
    // lines is empty.
    if (sender == SpeedButton1) {
        F_AcertoDetalheItem->NovoRegistro(*Q_FormaPagamento);
    } else if (sender == SpeedButton5) {
        if (!Q_FormaPagamento->isEmpty()) F_AcertoDetalheItem->AlteraRegistro(*Q_FormaPagamento);
    } else if (sender == SpeedButton2 && !Q_FormaPagamento->isEmpty()) {
        int retorno = 0;
        F_AcertoDetalheItem->ExcluiRegistro(*Q_FormaPagamento, true, retorno);
    }
}

// Applies only when the configuration value is 1 and the line has an empenho; its code is then
// also an account number. The account must be active, of the financial type, without child
// accounts, and belong to the settlement's company or to one it is a branch of. For example, if
// company 12 is a branch of company 10, accounts of 12 and of 10 pass, but those of another branch
// of 10 do not.
void TF_AcertoDetalhe::Q_FormaPagamentoBeforePost(db::Query& q) {
    const int unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    if (unificado != 1 || q.fieldByName("CODIGO_EMPENHO").isNull()) return;
    const QVariant empresa = browser_->MainTable->fieldByName("Empresa").value();
    const int contas =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL CC WHERE E.ATIVO = 1 AND "
                    "E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = CC.CONTA AND CC.CONTA = :C AND (CC.CODIGO_EMPRESA = :E "
                    "OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :E)) "
                    "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                    {{"C", q.fieldByName("CODIGO_EMPENHO").value()}, {"E", empresa}})
            .toInt();
    if (contas == 0) {
        ui::showMessage("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
                        "configurá-la no cadastro de Plano de Contas! ",
                        ui::MessageKind::Error);
        // Leaves the handler by aborting, so the line is not posted; the message has already told
        // the user why.
        ui::silentAbort();
    }
}

// --- Payment-form line dialog ------------------------------------------------------------------------------

TF_AcertoDetalheItem::TF_AcertoDetalheItem(TF_AcertoDetalhe* detalhe)
    : TF_DetailGrid5(detalhe, "F_AcertoDetalheItem"), detalhe_(detalhe) {
    setCaption("Itens do Acerto Forma de Pagamento");
    // The controls write to the detail's current payment line itself, and the exit handlers below
    // read and fill the same row.
    db::DataSource* ds = detalhe->DS_FormaPagamento;
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Forma Pagamento", new ui::DBEdit(this, "DBEdit1"));
    DBEdit1->bind(ds, "CODIGO_FORMA_PAGAMENTO");
    SpeedButton12 = new ui::SpeedButton(this, "SpeedButton12", "...", "Pesquisa Forma Pagamento");
    l1->addWidget(SpeedButton12);
    lblFormaPagamento = new ui::Label(this, "lblFormaPagamento");
    l1->addWidget(lblFormaPagamento, 1);
    auto* l2 = ui::addRow(Corpo);
    Q_EspecieTitulo = novaQuery(this, "Q_EspecieTitulo",
                                "SELECT SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO ORDER BY "
                                "CODIGO_ESPECIE");
    DS_EspecieTitulo = new db::DataSource(Q_EspecieTitulo);
    DBLookupComboBox1 = ui::labelled(l2, "Espécie Título", new ui::DBLookupComboBox(this, "DBLookupComboBox1"));
    DBLookupComboBox1->bind(ds, "SEQUENCIAL_ESPECIE_TITULO");
    // The first column is what is stored in the line, the second what the user sees in the list.
    DBLookupComboBox1->setListSource(DS_EspecieTitulo, "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE");
    DBDateEdit1 = ui::labelled(l2, "Vencimento", new ui::DBDateEdit(this, "DBDateEdit1"));
    DBDateEdit1->bind(ds, "DATA");
    auto* l3 = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l3, "Porcentagem", new ui::DBEdit(this, "DBEdit3"));
    DBEdit3->bind(ds, "PERCENTAGEM");
    DBEdit4 = ui::labelled(l3, "Valor", new ui::DBEdit(this, "DBEdit4"));
    DBEdit4->bind(ds, "VALOR");
    auto* l4 = ui::addRow(Corpo);
    lblTituloEmpenho = new ui::Label(this, "lblTituloEmpenho", "Empenho");
    l4->addWidget(lblTituloEmpenho);
    DBEdit2 = new ui::DBEdit(this, "DBEdit2");
    DBEdit2->bind(ds, "CODIGO_EMPENHO");
    l4->addWidget(DBEdit2);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "...", "Pesquisa Empenho");
    l4->addWidget(SpeedButton1);
    lblEmpenho = new ui::Label(this, "lblEmpenho");
    l4->addWidget(lblEmpenho, 1);
    Q_NotaEntrada = novaQuery(this, "Q_NotaEntrada",
                              "SELECT A.SEQUENCIAL_NOTA_ENTRADA, N.VALOR_TOTAL FROM KORVA_PEC.ACERTO A LEFT JOIN "
                              "KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA WHERE "
                              "A.ID_ACERTO = :id_acerto");
    DBEdit1->onExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit3->onExit = [this](QObject*) { DBEdit3Exit(); };
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    // F3 in either code field presses the search button beside it. Setting the key to 0 marks it
    // as handled, so it is not processed further.
    for (ui::DBEdit* e : {DBEdit1, DBEdit2})
        e->onKeyDown = [this, e](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            (e == DBEdit1 ? SpeedButton12 : SpeedButton1)->click();
        };
    SpeedButton12->onClick = [this](QObject*) { SpeedButton12Click(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    finishCreate();
}

TF_AcertoDetalheItem::~TF_AcertoDetalheItem() {
    runDestroy();
    delete DS_EspecieTitulo;
    delete Q_EspecieTitulo;
    delete Q_NotaEntrada;
}

void TF_AcertoDetalheItem::FormShow() {
    TF_DetailGrid5::FormShow();
    db::Query& linha = *detalhe_->Q_FormaPagamento;
    // The title kinds are read again at each showing, and the combo box reloads its list only
    // after the query is open.
    Q_EspecieTitulo->close();
    Q_EspecieTitulo->open();
    DBLookupComboBox1->reloadList();
    Q_NotaEntrada->close();
    Q_NotaEntrada->paramByName("id_acerto").setValue(linha.fieldByName("ID_ACERTO").value());
    Q_NotaEntrada->open();
    // For an existing line the due date can be typed only with form 99; with other forms it is
    // calculated in DBEdit1Exit. A line being inserted has no form yet, so its date is locked
    // there, once a form is entered.
    if (linha.state() == db::DataSetState::Edit) {
        const bool outra = linha.fieldByName("CODIGO_FORMA_PAGAMENTO").asInteger() == 99;
        DBDateEdit1->setReadOnly(!outra);
        DBDateEdit1->setEnabled(outra);
    }
    valor_anterior = linha.fieldByName("VALOR").asFloat();
    porcentagem_anterior = linha.fieldByName("PERCENTAGEM").asFloat();
    // Kept for as long as the dialog is shown: it decides the caption here and the extra filter of
    // the account search.
    plano_contas_unificado = ValorConfiguracao("PLANO_CONTAS_UNIFICADO").toInt();
    lblTituloEmpenho->setText(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

// Fills what follows from the payment form: its description, the due date and the empenho. Without
// a form, or with 0, the line stays as it is.
void TF_AcertoDetalheItem::DBEdit1Exit() {
    db::Query& linha = *detalhe_->Q_FormaPagamento;
    const QVariant forma = linha.fieldByName("CODIGO_FORMA_PAGAMENTO").value();
    if (forma.isNull() || forma.toDouble() == 0) return;
    lblFormaPagamento->setText(BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "DESCRICAO", "CODIGO_FORMA_PAGAMENTO", "", forma).toString());
    const QVariant dias = BuscaValor("KORVA_MAT.FORMA_PAGAMENTO", "DIAS", "CODIGO_FORMA_PAGAMENTO", "", forma);
    if (forma.toInt() != 99) {
        // The due date is the database server's day plus the form's DIAS, so the workstation's
        // clock plays no part: 30 gives the thirtieth day from today, and a null DIAS gives today.
        // For form 99 this block is skipped and the date is left to the user.
        linha.fieldByName("DATA").setAsString(DataHoraServidor().date().addDays(dias.toInt()).toString("dd/MM/yyyy"));
        DBDateEdit1->setReadOnly(true);
        DBDateEdit1->setEnabled(false);
        DBLookupComboBox1->setFocus();
    }
    QVariant empenho;
    // An order bought as a transfer takes the empenho from the company's parameters, or none if
    // the company has no row there. Otherwise the term decides: 11 days or more use
    // EMPENHO_A_PRAZO, while 10 days, fewer or a null DIAS use EMPENHO_A_VISTA. The result
    // replaces the empenho the line had.
    if (detalhe_->browser()->MainTable->fieldByName("COMPRA_TRANSFERENCIA").asInteger() != 0)
        empenho = detalhe_->browser()->Q_Parametros->isEmpty() ? QVariant()
                                                                : detalhe_->browser()->Q_Parametros->fieldByName("EMPENHO_TRANSFERENCIA").value();
    else
        empenho = ValorConfiguracao(!dias.isNull() && dias.toInt() > 10 ? "EMPENHO_A_PRAZO" : "EMPENHO_A_VISTA");
    linha.fieldByName("CODIGO_EMPENHO").setValue(empenho);
    lblEmpenho->setText(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho).toString());
}

void TF_AcertoDetalheItem::DBEdit3Exit() {
    db::Query& linha = *detalhe_->Q_FormaPagamento;
    // The percentage only proposes a value where there is none: with a net value of 10000.00,
    // entering 25 gives 2500.00. A value other than 0 is kept, so to have it worked out from a new
    // percentage it must first be cleared or set to 0.
    if (!linha.fieldByName("VALOR").isNull() && linha.fieldByName("VALOR").asFloat() != 0) return;
    // Halfway cents go to the even neighbour.
    linha.fieldByName("VALOR").setAsFloat(
        Arredonda(2, detalhe_->browser()->MainTable->fieldByName("VALOR_LIQUIDO").asFloat() * linha.fieldByName("PERCENTAGEM").asFloat() / 100));
}

void TF_AcertoDetalheItem::DBEdit2Exit() {
    db::Query& linha = *detalhe_->Q_FormaPagamento;
    const QVariant empenho = linha.fieldByName("CODIGO_EMPENHO").value();
    if (empenho.isNull() || empenho.toDouble() == 0) return;
    lblEmpenho->setText(BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "", empenho).toString());
    // A null flag counts as 0, so an empenho must be explicitly marked both active and financial
    // to pass the two tests below.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", empenho}});
    if (rs.rows.isEmpty()) return;
    if (rs.rows[0].value(0).toInt() != 1) {
        ui::showMessage("Empenho Desativado!!", ui::MessageKind::Warning);
        // The focus goes back to the field before the abort, since nothing after the abort runs.
        DBEdit2->setFocus();
        ui::silentAbort();
    }
    if (rs.rows[0].value(1).toInt() != 1) {
        ui::showMessage("Empenho não ativado para Financeiro!!", ui::MessageKind::Warning);
        DBEdit2->setFocus();
        ui::silentAbort();
    }
}

void TF_AcertoDetalheItem::SpeedButton12Click() {
    TF_PesquisaGlobal5 dlg;
    const QVariant v = dlg.Open("SELECT CODIGO_FORMA_PAGAMENTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_MAT.FORMA_PAGAMENTO", 1,
                                2, 3, pgSingle);
    // Closing the search without a choice leaves the line untouched.
    if (v.isNull() || !v.isValid()) return;
    detalhe_->Q_FormaPagamento->fieldByName("CODIGO_FORMA_PAGAMENTO").setValue(v);
    // Setting the field from code does not leave the edit control, so its exit handler is called
    // by hand; otherwise the date, the empenho and the description would still be those of the
    // former form.
    DBEdit1Exit();
}

void TF_AcertoDetalheItem::SpeedButton1Click() {
    TF_PesquisaGlobal5 dlg;
    const QVariant grupo = ValorConfiguracao("GRUPO_EMPENHO");
    // The group number is placed in the text as an integer, which keeps any other content of the
    // configuration value out of the statement. A value that is not a number becomes 0 and so
    // searches group 0.
    QString sql = QString("SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO E WHERE "
                          "CODIGO_GRUPO_EMPENHO = %1 AND ATIVO = 1 AND TIPO_EMPENHO_FINANCEIRO = 1")
                      .arg(grupo.toLongLong());
    // Under the unified chart only the company's leaf accounts (or those of a company it is a branch of) are offered.
    if (plano_contas_unificado == 1)
        sql += QString(" AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = E.CODIGO_EMPENHO AND "
                       "(CC.CODIGO_EMPRESA = %1 OR CC.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE "
                       "CODIGO_EMPRESA_FILIAL = %1)) AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)")
                   .arg(detalhe_->browser()->MainTable->fieldByName("Empresa").asInteger());
    const QVariant v = dlg.Open(sql, 1, 2, 3, pgWordSearch);
    if (v.isNull() || !v.isValid()) return;
    detalhe_->Q_FormaPagamento->fieldByName("CODIGO_EMPENHO").setValue(v);
    // A chosen empenho goes through the same description lookup and tests as a typed one.
    DBEdit2Exit();
}
