/*
 * Prepares the cached cheque dataset of the write-off window and runs the window in which titles
 * are matched with the cheques that pay them. Both grids show datasets that belong to
 * F_Recebimento_Titulo, so that window must exist, with MontaChequePre already run, before this
 * one is built. Showing the window makes sure a transaction is open; titles and cheques are then
 * changed through two detail windows, after which the totals are refreshed. B_OKClick compares the
 * totals, writes and commits, then starts the write-off itself through b_executaClick. Leaving
 * unconfirmed leads to Desfaz, with confirmado and desfeita keeping that from happening twice.
 */
#include "finance/receivables/recebimento_titulo_cheque.h"

#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/recebimento_titulo_cheque_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace {

// Statements run here share the connection of the default database, the same one on which
// transacao() starts its transaction, so they are committed or rolled back with it.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Dereferenced without a test: everything that calls this needs the write-off window to be alive.
// tipoBaixa() below does test for it.
TF_Recebimento_Titulo& baixa() { return *F_Recebimento_Titulo; }

// The colour is set in both cases, so a field that is unlocked again also turns white again.
void somenteLeitura(ui::Edit* e, bool ro) {
    e->setReadOnly(ro);
    e->setColor(ro ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
}

// An empty or non-numeric type gives 0, as does a write-off window that does not exist; the
// look-ups then run with type 0.
int tipoBaixa() { return F_Recebimento_Titulo ? F_Recebimento_Titulo->Edit3->text().trimmed().toInt() : 0; }

// The cheques of an operation and the work rows are compared as the user sees them: at cents.
QString centavos(double v) { return db::formatFloat(",##0.00", v); }

}  // namespace

// ---- The cheque dataset of the write-off window ------------------------------------------------------------

void TF_Recebimento_Titulo::MontaChequePre() {
    // With cached updates a posted cheque stays in the dataset until applyUpdates sends it through
    // the statements below. That is why the window adds up cheques by walking the dataset and not
    // by a query.
    Q_Cheque_Pre->cachedUpdates = true;
    Upd_Cheque_Pre = new db::UpdateSql();
    // The dates are truncated to the day, so a time of day in the dataset never reaches the table.
    // A column added to this list must also be added to the values, and to the update below if it
    // may change later.
    Upd_Cheque_Pre->insertSQL.setText(
        "INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO,\n"
        "  CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA,\n"
        "  VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, ACRESCIMO, DESCONTO, CODIGO_EMPRESA,\n"
        "  SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,\n"
        "  SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA)\n"
        "VALUES (:SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_COBRANCA, :CODIGO_CLIENTE, :CODIGO_EMPENHO, :CODIGO_TIPO_BAIXA,\n"
        "  :CODIGO_BANCO, :CODIGO_AGENCIA, :NUMERO_CONTA, :NUMERO_CHEQUE, :TIPO_PESSOA, :CPF, :VALOR, TRUNC(:DATA),\n"
        "  TRUNC(:VENCIMENTO_ORIGINAL), TRUNC(:VENCIMENTO), TRUNC(:DATA_DEVOLUCAO), NVL(:NUMERO_COBRANCA, 0), :ACRESCIMO,\n"
        "  :DESCONTO, :CODIGO_EMPRESA, :SEQUENCIAL_AGENCIA, :PORTADOR, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA_LOCAL,\n"
        "  :SEQUENCIAL_CONTA_CORRENTE, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_BARRA)");
    // The company, the local company and the current account are written by the insert only:
    // changing a cheque leaves them as they were. The row is found by the OLD_ value of its key,
    // the one it had before the edit.
    Upd_Cheque_Pre->modifySQL.setText(
        "UPDATE KORVA_FIN.CHEQUE_PRE SET SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,\n"
        "  SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA, CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_EMPENHO = :CODIGO_EMPENHO,\n"
        "  CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA, CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA,\n"
        "  NUMERO_CONTA = :NUMERO_CONTA, NUMERO_CHEQUE = :NUMERO_CHEQUE, TIPO_PESSOA = :TIPO_PESSOA, CPF = :CPF,\n"
        "  VALOR = :VALOR, DATA = TRUNC(:DATA), VENCIMENTO_ORIGINAL = TRUNC(:VENCIMENTO_ORIGINAL),\n"
        "  VENCIMENTO = TRUNC(:VENCIMENTO), DATA_DEVOLUCAO = TRUNC(:DATA_DEVOLUCAO), NUMERO_COBRANCA = :NUMERO_COBRANCA,\n"
        "  ACRESCIMO = :ACRESCIMO, DESCONTO = :DESCONTO, SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA, PORTADOR = :PORTADOR,\n"
        "  CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,\n"
        "  CODIGO_BARRA = :CODIGO_BARRA\n"
        " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
    Upd_Cheque_Pre->deleteSQL.setText("DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE");
    Q_Cheque_Pre->updateObject = Upd_Cheque_Pre;
    Q_Cheque_Pre->keyFields = "SEQUENCIAL_CHEQUE_PRE";
    DS_Cheque_Pre = new db::DataSource(Q_Cheque_Pre);
    // The formats are set again at each open. findField is tested because a query may lack one of
    // these columns, which is then skipped.
    Q_Cheque_Pre->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    // Taken before the new row exists, so it counts the cheques already listed: with two in the
    // grid it is 2 while the third is being entered. A closed dataset counts as 0.
    Q_Cheque_Pre->beforeInsert = [this](db::Query& q) { v_total_cheques_inserido = q.active() ? q.recordCount() : 0; };
    // Fills in a new cheque before the user sees it. The order matters in one place:
    // CODIGO_EMPRESA has to be set before the species query below reads it back from the row.
    Q_Cheque_Pre->onNewRecord = [this](db::Query& q) {
        q.fieldByName("TIPO_PESSOA").setValue("F");
        q.fieldByName("CODIGO_EMPRESA").setValue(empresaParametros);
        q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(empresaParametros);
        q.fieldByName("NUMERO_COBRANCA").setValue(0);
        q.fieldByName("DATA").setValue(QDateTime(DataBase->date(), QTime(0, 0)));
        // The key is given at once and not by the insert statement, because B_OKClick reads it
        // from the row to link the cheque to the titles.
        q.fieldByName("SEQUENCIAL_CHEQUE_PRE").setValue(ProximoSequencial("korva_fin.sq_cheque_pre"));
        q.fieldByName("CODIGO_TIPO_BAIXA").setValue(Edit3->text().trimmed().toInt());
        // The representative comes from the title the cursor is on, also when several titles share
        // the cheque. Without titles the field stays unset.
        if (!Q_Recebimento_Titulo->isEmpty())
            q.fieldByName("CODIGO_REPRESENTANTE").setValue(Q_Recebimento_Titulo->fieldByName("CODIGO_REPRESENTANTE").value());
        // Two fields called Edit3 meet here: the one above belongs to the write-off window and
        // holds the type, this one belongs to the cheque window and holds the account number. When
        // the cheque window does not exist the account is left unset.
        if (F_Recebimento_Titulo_Cheque) {
            const QVariant conta = conexao().scalar(
                "select C.sequencial_conta_corrente\nfrom korva_fin.conta_corrente C\nwhere C.numero_conta = :conta",
                {{"conta", F_Recebimento_Titulo_Cheque->Edit3->text().trimmed()}});
            if (!conta.isValid() || conta.isNull()) {
                ui::showMessage(QString::fromUtf8("Número de Conta Corrente Inválido !"), ui::MessageKind::Error);
                F_Recebimento_Titulo_Cheque->Edit3->setFocus();
                throw ui::Abort();  // the insert is undone
            }
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(conta);
        }
        // The default species for cheques comes from the company's parameters. Only its code and
        // description are filled in; the key is worked out from the code when the row is posted.
        // Without a parameter row both stay empty.
        const db::ResultSet especie = conexao().select(
            "SELECT e.codigo_especie, e.descricao\n  FROM korva_fin.parametros p,\n       korva_fin.especie_titulo e\n"
            " WHERE p.sequencial_especie_cheque = e.sequencial_especie_titulo\n   AND p.codigo_empresa = :empresa",
            {{"empresa", q.fieldByName("CODIGO_EMPRESA").value()}});
        if (!especie.rows.isEmpty()) {
            q.fieldByName("CODIGO_ESPECIE").setValue(especie.rows[0].value(0));
            q.fieldByName("DESCRICAO_ESPECIE").setValue(especie.rows[0].value(1));
        }
    };
    // The agency's key (KORVA_FIN.AGENCIA keys agencies by ID_AGENCIA) and the species' key of what was typed.
    Q_Cheque_Pre->beforePost = [](db::Query& q) {
        // Looked up at each post, so correcting the bank or the agency also replaces the key. Both
        // codes are needed: agency 10 of bank 1 and agency 10 of bank 2 are different rows.
        q.fieldByName("SEQUENCIAL_AGENCIA")
            .setValue(conexao().scalar("SELECT ID_AGENCIA FROM KORVA_FIN.AGENCIA WHERE CODIGO_AGENCIA = :A AND CODIGO_BANCO = :B",
                                       {{"A", q.fieldByName("CODIGO_AGENCIA").value()},
                                        {"B", q.fieldByName("CODIGO_BANCO").value()}}));
        // The key follows the species code as it stands at the post, whether it is still the
        // default or was changed by the user.
        q.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .setValue(BuscaValor("korva_fin.especie_titulo", "sequencial_especie_titulo", "Codigo_especie", {},
                                 q.fieldByName("CODIGO_ESPECIE").value()));
    };
}

// ---- The cheque window -------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* owner) : TFilter(owner, "F_Recebimento_Titulo_Cheque") {
    setCaption("Detalhes Recebimento");
    // Set before anything else is built. From here on a new cheque takes its account from this
    // window.
    F_Recebimento_Titulo_Cheque = this;
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    // Nothing is edited in the grids; changes go through the detail windows, which lets each click
    // method refresh totals and buttons afterwards.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(baixa().DS_Recebimento_Titulo);
    DBGrid1->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid1->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 90);
    DBGrid1->addColumn("VALOR_BRUTO", "Valor", 90);
    DBGrid1->addColumn("ACRESCIMOS", QString::fromUtf8("Acréscimos"), 90);
    DBGrid1->addColumn("DESCONTOS", "Descontos", 90);
    DBGrid1->addColumn("VALOR_LIQUIDO", QString::fromUtf8("Líquido"), 90);
    Corpo->addWidget(DBGrid1, 1);
    QHBoxLayout* l = ui::addRow(Corpo);
    b_modifica = new ui::SpeedButton(this, "b_modifica", "Modifica");
    l->addWidget(b_modifica);
    b_exclui = new ui::SpeedButton(this, "b_exclui", "Exclui");
    l->addWidget(b_exclui);
    lbTotal = ui::labelled(l, "Total", new ui::Label(this, "lbTotal"));
    l = ui::addRow(Corpo);
    Edit3 = ui::labelled(l, "Conta", new ui::Edit(this, "Edit3"));
    b_conta = new ui::SpeedButton(this, "b_conta", "...");
    l->addWidget(b_conta);
    Label_NomeConta = new ui::Label(this, "Label_NomeConta");
    l->addWidget(Label_NomeConta, 1);
    Label_Banco = ui::labelled(l, "Banco", new ui::Label(this, "Label_Banco"));
    Label_NomeBanco = new ui::Label(this, "Label_NomeBanco");
    l->addWidget(Label_NomeBanco, 1);
    Label_Agencia = ui::labelled(l, QString::fromUtf8("Agência"), new ui::Label(this, "Label_Agencia"));
    Label_NomeAgencia = new ui::Label(this, "Label_NomeAgencia");
    l->addWidget(Label_NomeAgencia, 1);
    DBGrid2 = new ui::DBGrid(this, "DBGrid2");
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(baixa().DS_Cheque_Pre);
    DBGrid2->addColumn("CODIGO_BANCO", "Banco");
    DBGrid2->addColumn("CODIGO_AGENCIA", QString::fromUtf8("Agência"));
    DBGrid2->addColumn("NUMERO_CONTA", "Conta");
    DBGrid2->addColumn("NUMERO_CHEQUE", "Cheque");
    DBGrid2->addColumn("CLIENTE", "Sacado", 200);
    DBGrid2->addColumn("VALOR", "Valor", 90);
    Corpo->addWidget(DBGrid2, 1);
    l = ui::addRow(Corpo);
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "Adiciona");
    l->addWidget(SpeedButton1);
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "Modifica");
    l->addWidget(SpeedButton2);
    SpeedButton3 = new ui::SpeedButton(this, "SpeedButton3", "Exclui");
    l->addWidget(SpeedButton3);
    lbTotalCheque = ui::labelled(l, "Total", new ui::Label(this, "lbTotalCheque"));

    // Sums the whole work table in the database, with no condition. ReabreTotal opens it, so the
    // label shows the state of the last reopening.
    Q_Total = new db::Query();
    Q_Total->setSql("SELECT SUM(VALOR_LIQUIDO) VALOR_LIQUIDO FROM WORK_RECEBIMENTO");
    detalheTitulo = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    detalheCheque = new TF_Recebimento_Titulo_Cheque_Detalhe(this);

    b_modifica->onClick = [this](QObject*) { b_modificaClick(); };
    b_exclui->onClick = [this](QObject*) { b_excluiClick(); };
    DBGrid1->onDblClick = [this](QObject*) { b_modificaClick(); };
    b_conta->onClick = [this](QObject*) { b_contaClick(); };
    Edit3->onExit = [this](QObject*) { ContaExit(); };
    // F3 opens the look-up only while the button would allow it, so an account locked by the
    // write-off type cannot be changed by key. Setting the key to 0 swallows F4.
    Edit3->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_conta->isEnabled()) b_contaClick();
        if (key == Qt::Key_F4) key = 0;
    };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QObject*) { SpeedButton3Click(); };
    DBGrid2->onDblClick = [this](QObject*) { SpeedButton2Click(); };
    // The menu items and their shortcuts call the click methods directly and do not pass through
    // the buttons. The methods for adding and deleting therefore test for themselves whether their
    // button is enabled.
    auto* titulos = new ui::PopupMenu(this, "PopupMenu_Titulos");
    titulos->addItem("Modifica1", "&Modifica", ui::textToShortCut("Enter"))->onClick = [this](QObject*) { b_modificaClick(); };
    titulos->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"))->onClick = [this](QObject*) { b_excluiClick(); };
    ui::setPopupMenu(DBGrid1, titulos);
    auto* cheques = new ui::PopupMenu(this, "PopupMenu_Cheques");
    cheques->addItem("Adiciona2", "&Adiciona", ui::textToShortCut("Insert"))->onClick = [this](QObject*) { SpeedButton1Click(); };
    cheques->addItem("Modifica2", "&Modifica", ui::textToShortCut("Enter"))->onClick = [this](QObject*) { SpeedButton2Click(); };
    cheques->addItem("Exclui2", "&Exclui", ui::textToShortCut("Ctrl+Del"))->onClick = [this](QObject*) { SpeedButton3Click(); };
    ui::setPopupMenu(DBGrid2, cheques);
    // The same window can be shown more than once, so the mark of an earlier undo is cleared each
    // time; otherwise closing it would skip Desfaz.
    onShow = [this](ui::Form&) {
        desfeita = false;
        FormShow();
    };
    // Closed by its close box (or Esc) rather than by "OK" or "Cancela": undone as "Cancela" undoes it.
    onClose = [this](ui::Form&, ui::CloseAction&) {
        // B_OKClick sets confirmado and Desfaz sets desfeita before the base class is called, so
        // an operation confirmed or cancelled by button is left alone here.
        if (!confirmado && !desfeita) Desfaz();
    };
    finishCreate();
}

// The detail windows are deleted here although they have this window as owner; Qt takes a deleted
// child off its parent, so they are not deleted twice. The global pointer is cleared only if it
// still means this window, since a newer one may have replaced it.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    runDestroy();
    delete detalheCheque;
    delete detalheTitulo;
    delete Q_Total;
    if (F_Recebimento_Titulo_Cheque == this) F_Recebimento_Titulo_Cheque = nullptr;
}

// Starts a transaction only when none is open, and records that in transacaoPropria, which later
// decides whether Desfaz may roll back. Calling it again is harmless: the second call finds the
// transaction open and leaves the flag as it was.
void TF_Recebimento_Titulo_Cheque::transacao() {
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) {
        base->startTransaction();
        transacaoPropria = true;
    }
}

// Returns a piece of SQL to append to an existing "where", in which the account table must have
// the alias C. The caller always binds :tipo_baixa, but :codigo_empresa only when empresaLocal is
// true, as the parameter is not in the text otherwise.
QString TF_Recebimento_Titulo_Cheque::CondicaoConta(bool empresaLocal) {
    QString c = "   and C.Ativa = 'S' \n";
    // With company 3 registered as a branch of company 1, the accounts of 3 and those of 1 are
    // accepted. The outer parentheses keep the "or" from bypassing the other conditions.
    if (empresaLocal)
        c += "   and (C.codigo_empresa = :codigo_empresa\n"
             "        or C.codigo_empresa in (select e.codigo_empresa from korva_fis.filial e\n"
             "                                 where e.codigo_empresa_filial = :codigo_empresa))\n";
    return c + "   and korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, C.sequencial_conta_corrente) = 1";
}

// Sets the window up for the operation: outside a new one, cheques can be changed but not added or
// deleted, and titles cannot be removed. The transaction is opened before the first query, then
// the totals and the account of the write-off type are shown.
void TF_Recebimento_Titulo_Cheque::FormShow() {
    const bool nova = operacao_cheque == "N";
    SpeedButton1->setEnabled(nova);
    SpeedButton3->setEnabled(nova);
    b_exclui->setEnabled(nova);
    transacao();
    ReabreTotal();
    Valor_Total_Cheque();
    // The left join keeps the type's row when it has no account, so permite_alterar_conta is still
    // read and the account number is simply empty.
    const db::ResultSet tipo = conexao().select(
        "SELECT cc.numero_conta, t.permite_alterar_conta FROM korva_fin.tipo_baixa t\n"
        "  LEFT JOIN korva_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente\n"
        " WHERE t.codigo_tipo_baixa = :tipo",
        {{"tipo", tipoBaixa()}});
    Edit3->setText(tipo.rows.isEmpty() ? QString() : tipo.rows[0].value(0).toString());
    // The check is silent here, since the user has typed nothing yet. When the type has no usable
    // account the method ends before the lock below, and the field and its button keep the state
    // they had.
    try {
        ContaExit(false);
    } catch (const ui::Abort&) {
        return;
    }
    // Any value other than 0 lets the user change the account; the field and the look-up button
    // are locked or freed together.
    const bool altera = !tipo.rows.isEmpty() && tipo.rows[0].value(1).toInt() != 0;
    somenteLeitura(Edit3, !altera);
    b_conta->setEnabled(altera);
}

// Checks the typed account under CondicaoConta and shows its names. A failed check always throws
// Abort; mensagem decides only whether the user is told and sent back to the field. The labels are
// changed only once a row has been found.
void TF_Recebimento_Titulo_Cheque::ContaExit(bool mensagem) {
    const bool local = ValorConfiguracao("utiliza_empresa_local").toInt() == 1;
    auto q = std::make_unique<db::Query>();
    // The left joins accept an account without an agency or bank; its labels are then empty. Only
    // the account itself can fail the check.
    q->setSql("select C.sequencial_conta_corrente, C.nome nome_conta, B.codigo_banco, B.nome nome_banco,\n"
              "       A.codigo_agencia, A.nome nome_agencia\n"
              "  from korva_fin.conta_corrente C\n"
              "  left join korva_fin.agencia A on A.id_agencia = C.id_agencia\n"
              "  left join korva_fin.banco B on B.codigo_banco = C.codigo_banco\n"
              " where C.numero_conta = :conta\n" + CondicaoConta(local));
    q->paramByName("conta").setValue(Edit3->text().trimmed());
    q->paramByName("tipo_baixa").setValue(tipoBaixa());
    // Bound under the same test that put the parameter into the text; the two must stay in step.
    // The company is the one chosen in the write-off window.
    if (local) q->paramByName("codigo_empresa").setValue(baixa().DBLookupComboBox1->keyValue().toInt());
    q->open();
    if (q->isEmpty()) {
        if (mensagem) {
            ui::showMessage(QString::fromUtf8("Número de Conta Corrente Inválido !"), ui::MessageKind::Error);
            Edit3->setFocus();
        }
        throw ui::Abort();
    }
    Label_NomeConta->setCaption(q->fieldByName("nome_conta").asString());
    Label_Banco->setCaption(q->fieldByName("codigo_banco").asString());
    Label_Agencia->setCaption(q->fieldByName("codigo_agencia").asString());
    Label_NomeBanco->setCaption(q->fieldByName("nome_banco").asString());
    Label_NomeAgencia->setCaption(q->fieldByName("nome_agencia").asString());
}

QVariant TF_Recebimento_Titulo_Cheque::PesquisaConta(QWidget* dono, bool comBanco) {
    const bool local = ValorConfiguracao("utiliza_empresa_local").toInt() == 1;
    TF_PesquisaGlobal dlg(dono);
    // comBanco only adds a column; the bank is joined in either case. :WordSearch gets no value
    // here and is left to the dialog.
    dlg.Query->setSql(QString("select C.numero_conta \"Conta\", C.nome \"Nome\", A.nome \"Agência\"") +
                      (comBanco ? ", B.nome \"Banco\"" : "") +
                      "\n  from korva_fin.conta_corrente C\n"
                      "  left join korva_fin.agencia A on A.id_agencia = C.id_agencia\n"
                      "  left join korva_fin.banco B on B.codigo_banco = C.codigo_banco\n"
                      " where UPPER(C.nome) like :WordSearch\n" + CondicaoConta(local));
    dlg.Query->paramByName("tipo_baixa").setValue(tipoBaixa());
    if (local) dlg.Query->paramByName("codigo_empresa").setValue(baixa().DBLookupComboBox1->keyValue().toInt());
    // Goes together with the account number being the first column: b_contaClick writes the result
    // straight into the account field, so reordering the columns would put something else there.
    dlg.ResultField = 1;
    dlg.WordSearch = true;
    return dlg.Open();
}

void TF_Recebimento_Titulo_Cheque::b_contaClick() {
    const QVariant conta = PesquisaConta(this, true);
    // Nothing chosen leaves the field and its labels untouched.
    if (conta.isNull() || !conta.isValid()) return;
    Edit3->setText(conta.toString());
    // Called directly because the text was set by code: the account is checked and its labels
    // filled without waiting for the user to leave the field.
    ContaExit();
}

// Several titles may share one cheque and one title may take several, but several titles with several cheques
// cannot be told apart: with more than one title, one cheque closes the list.
void TF_Recebimento_Titulo_Cheque::RegraAdiciona() {
    // With two titles and no cheque one may be added, and the button is disabled after it. With
    // one title and five cheques it stays enabled. Deleting a title or a cheque can free it again,
    // so both deletions call this method; changing a row does not alter the counts.
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    db::Query& c = *baixa().Q_Cheque_Pre;
    const int titulos = w.active() ? w.recordCount() : 0, cheques = c.active() ? c.recordCount() : 0;
    SpeedButton1->setEnabled(!(titulos > 1 && cheques >= 1));
}

void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    db::Query& c = *baixa().Q_Cheque_Pre;
    double total = 0;
    if (c.active()) {
        // The walk moves the cursor that the grid and the detail window share, so the position is
        // put back. The bookmark is tested first, as an empty list has no row to return to.
        const db::Bookmark b = c.bookmark();
        for (c.first(); !c.eof(); c.next()) total += c.fieldByName("VALOR").asFloat();
        if (c.bookmarkValid(b)) c.gotoBookmark(b);
    }
    lbTotalCheque->setCaption(db::formatFloat(",0.00", total));
}

// Closing and reopening is what makes the query read the work table again. A sum over no rows
// still returns one row, with a null value.
void TF_Recebimento_Titulo_Cheque::ReabreTotal() {
    Q_Total->close();
    Q_Total->open();
    lbTotal->setCaption(db::formatFloat(",0.00", Q_Total->fieldByName("VALOR_LIQUIDO").asFloat()));
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    if (w.isEmpty()) return;
    detalheTitulo->AlteraRegistro(w);
    ReabreTotal();
}

// Removing a title may lift the rule against a second cheque, so the rule is applied again after
// the total.
void TF_Recebimento_Titulo_Cheque::b_excluiClick() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    if (!b_exclui->isEnabled() || w.isEmpty()) return;
    detalheTitulo->ExcluiRegistro(w);
    ReabreTotal();
    RegraAdiciona();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled()) return;
    transacao();
    operacao = "N";
    db::Query& c = *baixa().Q_Cheque_Pre;
    // True only for the first cheque of the list. It is worked out before NovoRegistro, because
    // the inserted row would make the list no longer empty.
    detalheCheque->mostra_valor = !c.active() || c.isEmpty();
    detalheCheque->NovoRegistro(c);
    RegraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click() {
    db::Query& c = *baixa().Q_Cheque_Pre;
    if (!c.active() || c.isEmpty()) return;
    transacao();
    operacao = "A";
    // Set at each change, since the detail window is reused: only in a new operation may the user
    // go on from a changed cheque to another one.
    detalheCheque->B_Novo->setEnabled(operacao_cheque == "N");
    detalheCheque->AlteraRegistro(c);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click() {
    db::Query& c = *baixa().Q_Cheque_Pre;
    if (!SpeedButton3->isEnabled() || !c.active() || c.isEmpty()) return;
    transacao();
    detalheCheque->ExcluiRegistro(c);
    RegraAdiciona();
    Valor_Total_Cheque();
}

// Confirms in a fixed order: compare, write, commit, run the write-off, close. A difference in the
// totals aborts before anything is written, and the base class is not reached.
void TF_Recebimento_Titulo_Cheque::B_OKClick() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    db::Query& c = *baixa().Q_Cheque_Pre;
    double titulos = 0, cheques = 0;
    for (w.first(); !w.eof(); w.next()) titulos += w.fieldByName("VALOR_LIQUIDO").asFloat();
    if (c.active())
        for (c.first(); !c.eof(); c.next()) cheques += c.fieldByName("VALOR").asFloat();
    // Comparing formatted text removes the rounding noise of the sums: 0.1 + 0.2 is not equal to
    // 0.3 as a double, yet both read as 0.30. A real difference of one cent still stops the
    // operation.
    if (centavos(titulos) != centavos(cheques)) {
        ui::showMessage(QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                          "Processamento Cancelado."),
                        ui::MessageKind::Warning);
        throw ui::Abort();
    }
    transacao();
    db::Database* base = db::defaultDatabase();
    // Only a new operation writes rows and links; for a changed one the commit and the write-off
    // below are all that happens.
    if (operacao_cheque == "N") {
        try {
            w.commitUpdates();
            for (w.first(); !w.eof(); w.next()) {
                // Taken before the insert because every link row of this title needs it.
                const double id = ProximoSequencial("KORVA_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE");
                conexao().execute(
                    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER,\n"
                    "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
                    "  DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO, DATA_CRIACAO)\n"
                    " VALUES (:ID, :T, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, :DATA, :CA2, :CD1, :CD2, USER, TRUNC(SYSDATE))",
                    {{"ID", id},
                     {"T", w.fieldByName("SEQUENCIAL_TITULO_RECEBER").value()},
                     {"CA1", w.fieldByName("CONTA_ACRESCIMO1").value()},
                     {"TIPO", w.fieldByName("CODIGO_TIPO_BAIXA").value()},
                     {"BRUTO", w.fieldByName("VALOR_BRUTO").value()},
                     {"LIQUIDO", w.fieldByName("VALOR_LIQUIDO").value()},
                     {"A1", w.fieldByName("ACRESCIMO1").value()},
                     {"A2", w.fieldByName("ACRESCIMO2").value()},
                     {"D1", w.fieldByName("DESCONTO1").value()},
                     {"D2", w.fieldByName("DESCONTO2").value()},
                     {"DATA", w.fieldByName("DATA").value()},
                     {"CA2", w.fieldByName("CONTA_ACRESCIMO2").value()},
                     {"CD1", w.fieldByName("CONTA_DESCONTO1").value()},
                     {"CD2", w.fieldByName("CONTA_DESCONTO2").value()}});
                // The inner loop starts again from the first cheque for each title. Three titles
                // with one cheque give three rows and three links; one title with four cheques
                // gives one row and four links.
                for (c.first(); !c.eof(); c.next())
                    conexao().execute(
                        "INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE,\n"
                        "  SEQUENCIAL_CHEQUE_PRE) VALUES (KORVA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL, :ID, :CHEQUE)",
                        {{"ID", id}, {"CHEQUE", c.fieldByName("SEQUENCIAL_CHEQUE_PRE").value()}});
            }
        } catch (...) {
            // One failed statement undoes the rows and links of all titles. The exception goes on,
            // confirmado stays false, and closing the window then runs Desfaz.
            if (base->inTransaction()) base->rollback();
            throw;
        }
    }
    // Commits whichever transaction is open. The flag is cleared with it, so nothing later tries
    // to roll back what is already stored, and confirmado is set before b_executaClick runs.
    if (base->inTransaction()) base->commit();
    transacaoPropria = false;
    confirmado = true;
    baixa().b_executaClick();
    TFilter::B_OKClick();
}

// A transaction this window started is undone; one the opener (the return wizard) holds is the opener's.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick() {
    // Has to come before the base class call, so that desfeita is already set if that call closes
    // the window.
    Desfaz();
    TFilter::B_CancelaClick();
}

void TF_Recebimento_Titulo_Cheque::Desfaz() {
    // Set first, so a failure further down does not make closing the window start the undo a
    // second time.
    desfeita = true;
    db::Database* base = db::defaultDatabase();
    // Both tests are needed: the flag can still be true after a failed confirmation has already
    // rolled the transaction back.
    if (transacaoPropria && base->inTransaction()) base->rollback();
    transacaoPropria = false;
    Cancelar_Operacao();
}

// The work rows are dropped and the cheques saved in this operation are deleted.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    db::Query& w = *baixa().Q_Recebimento_Titulo;
    db::Query& c = *baixa().Q_Cheque_Pre;
    // Each deletion leaves the cursor on a remaining row, so the loop simply goes on until the
    // dataset is empty. A closed dataset is skipped.
    if (w.active())
        while (!w.isEmpty()) w.deleteRecord();
    if (!c.active()) return;
    try {
        while (!c.isEmpty()) c.deleteRecord();
        // The deletions above exist only in the cache until this sends them to the table;
        // commitUpdates then clears the cache. If sending fails, cancelUpdates drops the pending
        // deletions, the cheques are back in the dataset, and the error goes on to the caller.
        c.applyUpdates();
        c.commitUpdates();
    } catch (...) {
        c.cancelUpdates();
        throw;
    }
}
