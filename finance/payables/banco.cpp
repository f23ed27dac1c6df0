/*
 * Maintains the bank registry through three nested windows: a list of banks, the detail of one
 * bank, and one row of that bank's slip field map. The detail edits the list's own MainTable row
 * through DS_MainTable, and the row window edits the detail's Q_Config_Boleto in the same way, so
 * no record is copied between windows. Each window creates the next one at the end of its
 * constructor and deletes it in its destructor, because the inner controls are bound to the outer
 * data source. A bank being edited is saved before its field map is touched.
 */
#include "finance/payables/banco.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "finance/payables/banco_copia_config_boleto.h"
#include "finance/payables/banco_detalhe_cheque.h"
#include "finance/payables/rotinas_pagar.h"
#include "framework/pesquisa_global2.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

namespace faturamento {

// These point to the live windows and are null otherwise. TF_Banco sets the first two and
// TF_BancoDetalhe the third, so they are valid only while a bank list exists.
TF_Banco* F_Banco = nullptr;
TF_BancoDetalhe* F_BancoDetalhe = nullptr;
TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;

namespace {

// Single source for the cheque layout columns: the select, insert and update statements of
// TF_Banco are all built from it. Each name must start with LINHA_ or COLUNA_ and hold that prefix
// only once, because the select adds its table alias by replacing the prefix.
const char* kColunasCheque =
    "LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL,\n"
    " LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO, COLUNA_VALOR_CHEQUE2, COLUNA_EXTENSO1_CHEQUE2, COLUNA_EXTENSO2_CHEQUE2,\n"
    " COLUNA_NOMINAL_CHEQUE2, COLUNA_DATA_CHEQUE2, COLUNA_ANO_CHEQUE2, COLUNA_VALOR_CHEQUE3, COLUNA_EXTENSO1_CHEQUE3,\n"
    " COLUNA_EXTENSO2_CHEQUE3, COLUNA_NOMINAL_CHEQUE3, COLUNA_DATA_CHEQUE3, COLUNA_ANO_CHEQUE3";

// Splits the list at the commas; trimming also removes the line breaks inside the constant, so
// "COLUNA_NOMINAL,\n LINHA_DATA" yields the clean names COLUNA_NOMINAL and LINHA_DATA, fit for use
// as parameter names.
QStringList colunasCheque() {
    QStringList l;
    for (const QString& c : QString(kColunasCheque).split(',')) l << c.trimmed();
    return l;
}

}  // namespace

// Builds only the visible frame; the statements, columns and handlers are attached by TF_Banco.
TCF_Banco::TCF_Banco(QWidget* owner) : TF_EntryGrid5(owner, "F_Banco") {
    setCaption("Banco");
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    Corpo->addWidget(DBGrid1, 1);
}

TF_Banco::TF_Banco(QWidget* owner) : TCF_Banco(owner) {
    F_Banco = this;
    // Both lists are filled in the same pass, so the nth column name and the nth value expression
    // of the insert belong together. For LINHA_ANO they receive "LINHA_ANO" and "NVL(:LINHA_ANO,
    // 0)".
    QStringList zeros, valores;
    for (const QString& c : colunasCheque()) {
        zeros << c;
        valores << "NVL(:" + c + ", 0)";
    }
    // The left join keeps banks that have no default account; their NUMERO_CONTA and
    // NOME_CONTA_CORRENTE come back null. Those two columns belong to the account table, so the
    // statements below store only the account's key. The replacement turns COLUNA_ANO into
    // B.COLUNA_ANO.
    MainTable->setSql(QString("SELECT * FROM(SELECT B.CODIGO_BANCO, B.NOME, B.HOME_PAGE, B.QUANTIDADE_LINHAS, B.LARGURA,\n"
                              " B.IMPRESSAO_OITAVOS, %1, B.QUANTIDADE_CHEQUES, B.SEQUENCIAL_CONTA_CORRENTE, B.TAXA, B.ENDERECO,\n"
                              " B.CIDADE, B.CEP, B.SEQUENCIAL_CONTA_GARANTIDA, B.INCIDE_FLUXO, B.SEQUENCIAL_CONTA_COBRANCA,\n"
                              " B.PROCEDURE_IMPRIME_BOLETO, C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE\n"
                              "FROM KORVA_FIN.BANCO B LEFT JOIN KORVA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE =\n"
                              " B.SEQUENCIAL_CONTA_CORRENTE ORDER BY B.CODIGO_BANCO)\n"
                              "/* Clausula ORDER BY */")
                          .arg(QString(kColunasCheque).replace("LINHA_", "B.LINHA_").replace("COLUNA_", "B.COLUNA_")));
    QStringList sets;
    for (const QString& c : colunasCheque()) sets << c + " = :" + c;
    // Layout numbers left empty are stored as 0 and an empty cheque count as 1. Both placeholders
    // go in one arg call, which keeps names and values in step. A column missing from this list is
    // not stored for a new bank.
    UPD_MainTable->insertSQL.setText(
        QString("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE, QUANTIDADE_LINHAS, LARGURA, IMPRESSAO_OITAVOS, %1,\n"
                " QUANTIDADE_CHEQUES, SEQUENCIAL_CONTA_CORRENTE, PROCEDURE_IMPRIME_BOLETO) VALUES (:CODIGO_BANCO, :NOME,\n"
                " :HOME_PAGE, NVL(:QUANTIDADE_LINHAS, 0), NVL(:LARGURA, 0), NVL(:IMPRESSAO_OITAVOS, 0), %2,\n"
                " NVL(:QUANTIDADE_CHEQUES, 1), :SEQUENCIAL_CONTA_CORRENTE, :PROCEDURE_IMPRIME_BOLETO)")
            .arg(zeros.join(", "), valores.join(", ")));
    // The row is found by the code it had when it was read, so the bank code itself can be
    // changed: from 10 to 11, the update sets 11 where the code is 10. Unlike the insert, nothing
    // is defaulted here, so a cleared number is written as null.
    UPD_MainTable->modifySQL.setText(
        QString("UPDATE KORVA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME, HOME_PAGE = :HOME_PAGE,\n"
                " QUANTIDADE_LINHAS = :QUANTIDADE_LINHAS, LARGURA = :LARGURA, IMPRESSAO_OITAVOS = :IMPRESSAO_OITAVOS, %1,\n"
                " QUANTIDADE_CHEQUES = :QUANTIDADE_CHEQUES, SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE,\n"
                " PROCEDURE_IMPRIME_BOLETO = :PROCEDURE_IMPRIME_BOLETO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")
            .arg(sets.join(", ")));
    UPD_MainTable->deleteSQL.setText("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
    // The user types an account number, but the bank row stores the account's key, so the key is
    // resolved just before posting. MIN makes the query return a single row: keys 12 and 40 under
    // one number give 12, and no match gives null.
    MainTable->beforePost = [](db::Query& q) {
        const QVariant conta = pagar::valor(
            "SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) FROM KORVA_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :N",
            {{"N", q.fieldByName("NUMERO_CONTA").value()}});
        // With no matching account the key field is left untouched.
        if (!conta.isNull()) q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(conta);
    };
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->addColumn("CODIGO_BANCO", "Código");
    DBGrid1->addColumn("NOME", "Nome", 250);
    DBGrid1->addColumn("HOME_PAGE", "Home Page", 200);
    // The grid only shows the rows; a double click opens the detail window, where the editing is
    // done.
    DBGrid1->setReadOnly(true);
    DBGrid1->onDblClick = [this](QObject*) { B_AlteraClick(); };
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
    B_Filtro->setVisible(false);
    finishCreate();
    // Created last because its constructor binds controls to DS_MainTable and also builds the
    // field-map window on top of that.
    F_BancoDetalhe = new TF_BancoDetalhe(this);
}

TF_Banco::~TF_Banco() {
    runDestroy();
    // Deleted in the destructor body, before the base classes are destroyed, as the detail's
    // controls are bound to this window's data source.
    delete F_BancoDetalhe;
    F_BancoDetalhe = nullptr;
    // Cleared only when it still points here: a list opened later would have replaced the pointer,
    // and closing this one must not erase it.
    if (F_Banco == this) F_Banco = nullptr;
}

void TF_Banco::B_NovoClick() { F_BancoDetalhe->NovoRegistro(*MainTable); }

// The base handler runs first and the emptiness check follows it, so the detail opens only when
// there is a current row to edit. B_ExcluiClick keeps the same order.
void TF_Banco::B_AlteraClick() {
    TF_EntryGrid5::B_AlteraClick();
    if (MainTable->isEmpty()) return;
    F_BancoDetalhe->AlteraRegistro(*MainTable);
}

void TF_Banco::B_ExcluiClick() {
    TF_EntryGrid5::B_ExcluiClick();
    if (MainTable->isEmpty()) return;
    // Required by the call's signature; the outcome is not used here.
    int r = 0;
    F_BancoDetalhe->ExcluiRegistro(*MainTable, true, r);
}

// Closing and reopening runs the select again, so changes made by other sessions since the last
// opening appear in the list.
void TF_Banco::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    MainTable->close();
    MainTable->open();
}

void TF_Banco::B_PrintClick() {
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick();
}

// The list lives on the stack: showModal returns when the user closes it, and the destructor then
// frees the detail windows and resets the global pointers.
void CadastraBancos() {
    TF_Banco bancos(nullptr);
    bancos.showModal();
}

// --- Bank detail ---------------------------------------------------------------------------------------

TCF_BancoDetalhe::TCF_BancoDetalhe(QWidget* owner) : TF_DetailGrid5(owner, "F_BancoDetalhe") {
    setCaption("Banco Detalhe");
    auto* l1 = ui::addRow(Corpo);
    DBEdit1 = ui::labelled(l1, "Banco", new ui::DBEdit(this, "DBEdit1"));
    DBEdit2 = ui::labelled(l1, "Nome", new ui::DBEdit(this, "DBEdit2"), 1);
    DBEdit2->setCharCase(ui::CharCase::Upper);
    auto* l2 = ui::addRow(Corpo);
    DBEdit3 = ui::labelled(l2, "Página Web", new ui::DBEdit(this, "DBEdit3"), 1);
    auto* l3 = ui::addRow(Corpo);
    DBEdit4 = ui::labelled(l3, "Conta Corrente Default", new ui::DBEdit(this, "DBEdit4"));
    b_conta = new ui::SpeedButton(this, "b_conta", "...", "Pesquisa Número das Contas");
    l3->addWidget(b_conta);
    DBTextConta = new ui::DBText(this, "DBTextConta");
    l3->addWidget(DBTextConta, 1);
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TabPagamento = PageControl1->addPage("TabPagamento", "Pagamento Eletrônico");
    TabModelos = PageControl1->addPage("TabModelos", "Modelos");
    auto* pg = new QVBoxLayout(TabPagamento);
    auto* barra = ui::addRow(pg);
    SpeedButton2 = new ui::SpeedButton(TabPagamento, "SpeedButton2", "Adiciona", "Adiciona Pagamento Eletrônico");
    SpeedButton3 = new ui::SpeedButton(TabPagamento, "SpeedButton3", "Modifica", "Modifica Pagamento Eletrônico");
    SpeedButton4 = new ui::SpeedButton(TabPagamento, "SpeedButton4", "Exclui", "Exclui Pagamento Eletrônico");
    SpeedButton6 = new ui::SpeedButton(TabPagamento, "SpeedButton6", "Cópia", "Cópia");
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6}) barra->addWidget(b);
    barra->addStretch();
    DBGrid1 = new ui::DBGrid(TabPagamento, "DBGrid1");
    pg->addWidget(DBGrid1, 1);
    auto* md = new QHBoxLayout(TabModelos);
    B_Cheque = new ui::SpeedButton(TabModelos, "B_Cheque", "C&heque");
    B_Boleto = new ui::SpeedButton(TabModelos, "B_Boleto", "&Boleto");
    md->addWidget(B_Cheque);
    md->addWidget(B_Boleto);
    md->addStretch();
    FirstTabField = DBEdit1;
}

// Binds the frame to the bank list's current row and sets up the field-map query, which has its
// own cached updates. The order matters: the query and its data source must exist before the grid
// and the row window attach to them.
TF_BancoDetalhe::TF_BancoDetalhe(TF_Banco* banco) : TCF_BancoDetalhe(banco), banco_(banco) {
    db::DataSource* ds = banco->DS_MainTable;
    DBEdit1->bind(ds, "CODIGO_BANCO");
    DBEdit2->bind(ds, "NOME");
    DBEdit3->bind(ds, "HOME_PAGE");
    DBEdit4->bind(ds, "NUMERO_CONTA");
    DBTextConta->bind(ds, "NOME_CONTA_CORRENTE");
    // Rows are read from a view but written to the CONFIG_BOLETO table, hence the separate update
    // object. Sorting by TIPO puts the bar-code rows (0) ahead of the typeable-line rows (1), each
    // group in its ORDEM.
    Q_Config_Boleto = pagar::novaQuery(this, "Q_Config_Boleto",
                                       "SELECT SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO\n"
                                       " FROM KORVA_FIN.V_CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO\n"
                                       "/* Clausula ORDER BY */\nORDER BY TIPO, ORDEM");
    Upd_Config_Boleto = new db::UpdateSql();
    Upd_Config_Boleto->insertSQL.setText(
        "INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, CODIGO_BANCO, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO,\n"
        " TIPO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :CODIGO_BANCO, :ORDEM, :DESCRICAO, :NOME_CAMPO, :POSICAO, :TAMANHO, :TIPO)");
    Upd_Config_Boleto->modifySQL.setText(
        "UPDATE KORVA_FIN.CONFIG_BOLETO SET CODIGO_BANCO = :CODIGO_BANCO, ORDEM = :ORDEM, DESCRICAO = :DESCRICAO, NOME_CAMPO =\n"
        " :NOME_CAMPO, POSICAO = :POSICAO, TAMANHO = :TAMANHO, TIPO = :TIPO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Upd_Config_Boleto->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    Q_Config_Boleto->updateObject = Upd_Config_Boleto;
    Q_Config_Boleto->cachedUpdates = true;
    DS_Config_Boleto = new db::DataSource(Q_Config_Boleto);
    // Gives a new map row its key, its bank and its starting values before the user sees it.
    // Without CODIGO_BANCO the row would not come back when the query is reloaded for this bank.
    Q_Config_Boleto->afterInsert = [this](db::Query& q) {
        q.fieldByName("SEQUENCIAL_CONFIG_BOLETO").setValue(ProximoSequencial("KORVA_FIN.SQ_CONFIG_BOLETO"));
        q.fieldByName("TIPO").setValue(0);
        q.fieldByName("CODIGO_BANCO").setValue(banco_->MainTable->fieldByName("CODIGO_BANCO").value());
        // The maximum covers the whole table, not just this bank, so a bank's numbers rise but may
        // have gaps. A highest value of 14 gives 15; an empty table gives 0.
        const QVariant maior = pagar::valor("SELECT MAX(ORDEM) FROM KORVA_FIN.CONFIG_BOLETO");
        q.fieldByName("ORDEM").setValue(maior.isNull() ? 0 : maior.toInt() + 1);
    };
    DBGrid1->setDataSource(DS_Config_Boleto);
    DBGrid1->addColumn("ORDEM", "Ordem");
    DBGrid1->addColumn("DESCRICAO", "Descrição", 160);
    DBGrid1->addColumn("NOME_CAMPO", "Campo", 140);
    DBGrid1->addColumn("POSICAO", "Posição");
    DBGrid1->addColumn("TAMANHO", "Tamanho");
    DBGrid1->addColumn("TIPO", "Tipo");
    DBGrid1->setReadOnly(true);
    DBGrid1->onDblClick = [this](QObject*) { SpeedButton3Click(); };
    DBGrid1->onTitleClick = [this](ui::DBGrid& g, int c) { CliqueTitulo(g, c); };
    b_conta->onClick = [this](QObject*) { b_contaClick(); };
    DBEdit4->onExit = [this](QObject*) { DBEdit4Exit(); };
    DBEdit4->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_conta->click();
    };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton4->onClick = [this](QObject*) { SpeedButton4Click(); };
    SpeedButton6->onClick = [this](QObject*) { SpeedButton6Click(); };
    // The cheque button shares the window's save handler, so pressing it saves the bank, shows the
    // cheque layout and then closes this window.
    B_Cheque->onClick = [this](QObject*) { B_GravaClick(); };
    B_Boleto->onClick = [this](QObject*) { B_BoletoClick(); };
    Adiciona1->onClick = [this](QObject*) { SpeedButton2Click(); };
    Modifica1->onClick = [this](QObject*) { SpeedButton3Click(); };
    Exclui1->onClick = [this](QObject*) { SpeedButton4Click(); };
    finishCreate();
    // Must follow the creation of DS_Config_Boleto, which the row window binds to in its
    // constructor.
    config_ = new TF_BancoConfigBoleto(this);
    F_BancoConfigBoleto = config_;
}

TF_BancoDetalhe::~TF_BancoDetalhe() {
    runDestroy();
    // The row window has no owner to free it, and it is bound to DS_Config_Boleto, so it goes
    // first.
    delete config_;
    F_BancoConfigBoleto = nullptr;
    // Detached before the update object is deleted, so the query is not left holding a pointer to
    // freed memory.
    Q_Config_Boleto->updateObject = nullptr;
    delete DS_Config_Boleto;
    delete Upd_Config_Boleto;
}

// Reloads the field map for the bank being shown, as the window is reused for every bank of the
// list. While a new bank has no code the parameter is null, and an equality with null matches no
// row, so the grid starts empty.
void TF_BancoDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    Q_Config_Boleto->close();
    Q_Config_Boleto->paramByName("CODIGO_BANCO").setValue(banco_->MainTable->fieldByName("CODIGO_BANCO").value());
    Q_Config_Boleto->open();
    PageControl1->setActivePage(TabPagamento);
}

void TF_BancoDetalhe::b_contaClick() {
    DBEdit4->setFocus();
    TF_PesquisaGlobal5 p;
    // The bank code goes in as a value: only numbers reach the statement.
    const qint64 banco = qint64(banco_->MainTable->fieldByName("CODIGO_BANCO").asFloat());
    const QVariant v = p.Open(QString("SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\" FROM KORVA_FIN.CONTA_CORRENTE C\n"
                                      " JOIN KORVA_FIN.AGENCIA A ON A.ID_AGENCIA = C.ID_AGENCIA WHERE A.CODIGO_BANCO = %1")
                                  .arg(banco),
                              2, 1, 1, pgWordSearch, {});
    if (v.isNull()) return;
    // A field can be assigned only while the row is in edit or insert state, so a row that is
    // merely being browsed is put into edit first.
    if (banco_->MainTable->state() == db::DataSetState::Browse) banco_->MainTable->edit();
    banco_->MainTable->fieldByName("NUMERO_CONTA").setValue(v);
    // Called directly because assigning the field from code does not make the edit lose focus, and
    // the account name beside it would stay that of the previous number.
    DBEdit4Exit();
}

// Refreshes the account name shown beside the number. The name is for display and is not saved;
// the link itself is resolved in the table's beforePost. An unknown number gives null, which
// becomes empty text and clears the old name.
void TF_BancoDetalhe::DBEdit4Exit() {
    db::Query& b = *banco_->MainTable;
    if (b.state() == db::DataSetState::Browse) return;
    b.fieldByName("NOME_CONTA_CORRENTE")
        .setValue(pagar::valor("SELECT MIN(NOME) FROM KORVA_FIN.CONTA_CORRENTE WHERE NUMERO_CONTA = :N",
                               {{"N", b.fieldByName("NUMERO_CONTA").value()}})
                      .toString());
}

// Saves pending bank changes and returns the row to edit, so the user can go on working in the
// window. The field-map actions call it first, so that a new bank is stored before any map row
// refers to its code. In browse state it does nothing.
void TF_BancoDetalhe::gravaBanco() {
    db::Query& b = *banco_->MainTable;
    if (b.state() == db::DataSetState::Edit || b.state() == db::DataSetState::Insert) {
        Grava();
        b.edit();
    }
}

void TF_BancoDetalhe::SpeedButton2Click() {
    gravaBanco();
    config_->NovoRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton3Click() {
    // Checked before saving, so pressing the button on an empty map does not write the bank as a
    // side effect.
    if (Q_Config_Boleto->isEmpty()) return;
    gravaBanco();
    config_->AlteraRegistro(*Q_Config_Boleto);
}

void TF_BancoDetalhe::SpeedButton4Click() {
    if (Q_Config_Boleto->isEmpty()) return;
    gravaBanco();
    int r = 0;
    config_->ExcluiRegistro(*Q_Config_Boleto, true, r);
}

void TF_BancoDetalhe::SpeedButton6Click() {
    // The source bank is handed over through the dialog's labels, so both must be filled before it
    // is shown.
    TF_BancoCopiaConfigBoleto copia(this);
    copia.L_BancoOrigem->setText(banco_->MainTable->fieldByName("CODIGO_BANCO").asString());
    copia.L_NomeBancoOrigem->setText(banco_->MainTable->fieldByName("NOME").asString());
    copia.showModal();
}

void TF_BancoDetalhe::B_GravaClick() {
    TF_DetailGrid5::B_GravaClick();
    // Acts only if the base handler left the row in edit or insert state; otherwise there is
    // nothing more to save.
    gravaBanco();
    TF_BancoDetalheCheque cheque(this, banco_->DS_MainTable);
    cheque.showModal();
    closeForm();
}

// Saves first, then lets the dialog work on the same bank row through DS_MainTable; a row that was
// being edited is back in edit state by then. Unlike the cheque handler, it leaves this window
// open.
void TF_BancoDetalhe::B_BoletoClick() {
    gravaBanco();
    TF_BancoNomeProcedureBoleto nome(this, banco_->DS_MainTable);
    nome.showModal();
}

// --- Field-map row -------------------------------------------------------------------------------------

TCF_BancoConfigBoleto::TCF_BancoConfigBoleto(QWidget* owner) : TF_DetailGrid5(owner, "F_BancoConfigBoleto") {
    setCaption("Detalhes Pagamento Eletrônico");
    auto* l1 = ui::addRow(Corpo);
    DBEditOrdem = ui::labelled(l1, "Ordem", new ui::DBEdit(this, "DBEditOrdem"));
    DBEdit2 = ui::labelled(l1, "Campo", new ui::DBEdit(this, "DBEdit2"));
    B_Campo = new ui::SpeedButton(this, "B_Campo", "...", "Pesquisa Proprietário");
    l1->addWidget(B_Campo);
    auto* l2 = ui::addRow(Corpo);
    DBEditDescricao = ui::labelled(l2, "Descrição", new ui::DBEdit(this, "DBEditDescricao"), 1);
    DBEditDescricao->setCharCase(ui::CharCase::Upper);
    auto* l3 = ui::addRow(Corpo);
    DBEditPosicao = ui::labelled(l3, "Posição", new ui::DBEdit(this, "DBEditPosicao"));
    DBEditTamanho = ui::labelled(l3, "Tamanho", new ui::DBEdit(this, "DBEditTamanho"));
    RG_Tipo = new ui::DBRadioGroup(this, "RG_Tipo", " Tipo ");
    RG_Tipo->setItems({"Código Barra", "Linha Digitável"});
    // Values pair with the captions by position: choosing "Linha Digitável" stores 1 in TIPO. New
    // rows start at 0, "Código Barra".
    RG_Tipo->setValues({"0", "1"});
    Corpo->addWidget(RG_Tipo);
    FirstTabField = DBEdit2;
}

// Created without an owner, so its lifetime is managed by TF_BancoDetalhe's destructor. Its
// controls share the data source of the detail's grid.
TF_BancoConfigBoleto::TF_BancoConfigBoleto(TF_BancoDetalhe* detalhe) : TCF_BancoConfigBoleto(nullptr), detalhe_(detalhe) {
    db::DataSource* ds = detalhe->DS_Config_Boleto;
    DBEditOrdem->bind(ds, "ORDEM");
    DBEdit2->bind(ds, "NOME_CAMPO");
    DBEditDescricao->bind(ds, "DESCRICAO");
    DBEditPosicao->bind(ds, "POSICAO");
    DBEditTamanho->bind(ds, "TAMANHO");
    RG_Tipo->bind(ds, "TIPO");
    DBEdit2->onExit = [this](QObject*) { DBEdit2Exit(); };
    DBEdit2->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_Campo->click();
    };
    B_Campo->onClick = [this](QObject*) { B_CampoClick(); };
    // Runs however the window is closed. Reopening reads the map again in TIPO and ORDEM sequence,
    // relying on the bank code that the detail's FormShow put in the query parameter.
    onClose = [this](ui::Form&, ui::CloseAction&) {
        detalhe_->Q_Config_Boleto->close();
        detalhe_->Q_Config_Boleto->open();
    };
    finishCreate();
}

// Looks the name up in Oracle's dictionary as a column of TITULO_PAGAR, ignoring case and outer
// spaces: " valor " is compared as VALOR. A blank name is refused without a query. ALL_TAB_COLUMNS
// lists only tables the connected user may access, so the answer also depends on that user's
// grants.
bool TF_BancoConfigBoleto::CampoValido(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    return pagar::valor("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA_FIN' AND TABLE_NAME = 'TITULO_PAGAR'\n"
                        " AND UPPER(COLUMN_NAME) = UPPER(:N)",
                        {{"N", nome.trimmed()}})
               .toInt() > 0;
}

void TF_BancoConfigBoleto::DBEdit2Exit() {
    // Reported only: the row can still be saved.
    if (CampoValido(DBEdit2->text())) return;
    ui::showMessage("Nome de Campo Inválido!", ui::MessageKind::Error);
    // Brings the user back to the field after the message; a blank name gets here too, since
    // CampoValido rejects it.
    DBEdit2->setFocus();
}

void TF_BancoConfigBoleto::B_CampoClick() {
    DBEdit2->setFocus();
    TF_PesquisaGlobal5 p;
    const QVariant v = p.Open("SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS WHERE OWNER = 'KORVA_FIN' AND\n"
                              " TABLE_NAME = 'TITULO_PAGAR'",
                              1, 1, 1, pgSingle, {});
    // A cancelled search returns null and leaves the row as it was, without putting it into edit.
    if (v.isNull()) return;
    db::Query* q = detalhe_->Q_Config_Boleto;
    if (q->state() == db::DataSetState::Browse) q->edit();
    q->fieldByName("NOME_CAMPO").setValue(v);
}

}  // namespace faturamento
