/*
 * Collects the account, history, kind, document and date of a bank receipt and books it from the
 * work rows of F_Recebimento_Titulo, whose dataset it shares rather than copies. On show, the
 * write-off type supplies the default account and history and decides whether the user may change
 * them. Resolving the account number fills seq_conta, which the document check and the booking
 * both rely on. Row edits and deletes go through detalhe, after which the total label is summed
 * again. B_OKClick repeats the account and document checks, writes and commits the booking, then
 * calls Reativa_Sql on the write-off window.
 */
#include "finance/receivables/recebimento_titulo_banco.h"

#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// The constructor points this at the window built last.
TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

// Looked up at each call, not kept. B_OKClick opens its transaction on this same default database,
// so the statements sent through here belong to it.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The account's company is the write-off's local company or one it is a branch of.
const char* const kCondicaoEmpresa =
    "   and (C.codigo_empresa = :codigo_empresa\n"
    "        or C.codigo_empresa in (select e.codigo_empresa from korva_fis.filial e\n"
    "                                 where e.codigo_empresa_filial = :codigo_empresa))\n";

// Locks typing without disabling the field; the grey background tells the user. The field's search
// button is not touched here, so the caller has to enable or disable it to match.
void somenteLeitura(ui::Edit* e, bool ro) {
    e->setReadOnly(ro);
    e->setColor(ro ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
}

}  // namespace

// The write-off window should exist before this runs: the grid gets its data source here and
// nowhere else in the class, and stays unbound without it.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* owner)
    : TFilter(owner, "F_Recebimento_Titulo_Banco") {
    setCaption(QString::fromUtf8("Recebimento Título"));
    F_Recebimento_Titulo_Banco = this;
    // The account, bank, branch and index names come after the window is made: room for them whole.
    resize(820, 460);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    if (F_Recebimento_Titulo) DBGrid1->setDataSource(F_Recebimento_Titulo->DS_Recebimento_Titulo);
    // Rows are changed through detalhe, not in the grid, because an edit to one amount has to
    // recalculate the gross or net value beside it.
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid1->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 90);
    DBGrid1->addColumn("VALOR_BRUTO", "Bruto", 90);
    DBGrid1->addColumn("ACRESCIMOS", QString::fromUtf8("Acréscimos"), 90);
    DBGrid1->addColumn("DESCONTOS", "Descontos", 90);
    DBGrid1->addColumn("VALOR_LIQUIDO", QString::fromUtf8("Líquido"), 90);
    Corpo->addWidget(DBGrid1, 1);
    QHBoxLayout* l = ui::addRow(Corpo);
    b_modifica = new ui::SpeedButton(this, "b_modifica", "Modifica");
    l->addWidget(b_modifica);
    b_exclui = new ui::SpeedButton(this, "b_exclui", "Exclui");
    l->addWidget(b_exclui);
    l->addStretch(1);
    l = ui::addRow(Corpo);
    Edit3 = ui::labelled(l, "Conta", new ui::Edit(this, "Edit3"));
    b_conta = new ui::SpeedButton(this, "b_conta", "...");
    l->addWidget(b_conta);
    Label12 = new ui::Label(this, "Label12");
    l->addWidget(Label12, 1);
    l = ui::addRow(Corpo);
    Label6 = ui::labelled(l, "Banco", new ui::Label(this, "Label6"));
    Label22 = new ui::Label(this, "Label22");
    l->addWidget(Label22, 1);
    Label16 = ui::labelled(l, QString::fromUtf8("Agência"), new ui::Label(this, "Label16"));
    Label11 = new ui::Label(this, "Label11");
    l->addWidget(Label11, 1);
    l = ui::addRow(Corpo);
    Edit5 = ui::labelled(l, QString::fromUtf8("Histórico"), new ui::Edit(this, "Edit5"));
    b_historico = new ui::SpeedButton(this, "b_historico", "...");
    l->addWidget(b_historico);
    Label13 = new ui::Label(this, "Label13");
    l->addWidget(Label13, 1);
    Edit6 = ui::labelled(l, QString::fromUtf8("Espécie"), new ui::Edit(this, "Edit6"));
    b_especie = new ui::SpeedButton(this, "b_especie", "...");
    l->addWidget(b_especie);
    l = ui::addRow(Corpo);
    Edit7 = ui::labelled(l, "Documento", new ui::Edit(this, "Edit7"));
    DateEdit1 = ui::labelled(l, "Data", new ui::DateEdit(this, "DateEdit1"));
    Label9 = ui::labelled(l, "Total", new ui::Label(this, "Label9"));
    Label14 = new ui::Label(this, "Label14");
    l->addWidget(Label14, 1);
    // The account and history handlers use the default argument, so a rejected value shows a
    // message here. FormShow passes false to run the same lookups quietly.
    Edit3->onExit = [this](QObject*) { ContaExit(); };
    Edit5->onExit = [this](QObject*) { HistoricoExit(); };
    Edit7->onExit = [this](QObject*) { DocumentoExit(); };
    b_conta->onClick = [this](QObject*) { b_contaClick(); };
    b_historico->onClick = [this](QObject*) { b_historicoClick(); };
    b_especie->onClick = [this](QObject*) { b_especieClick(); };
    b_modifica->onClick = [this](QObject*) { b_modificaClick(); };
    b_exclui->onClick = [this](QObject*) { b_excluiClick(); };
    DBGrid1->onDblClick = [this](QObject*) { b_modificaClick(); };
    auto* titulos = new ui::PopupMenu(this, "PopupMenu_Titulos");
    // These shortcuts call the handlers without going through the buttons, which is why
    // b_excluiClick tests its button's state itself.
    titulos->addItem("Modifica1", "&Modifica", ui::textToShortCut("Enter"))->onClick = [this](QObject*) { b_modificaClick(); };
    titulos->addItem("Exclui1", "&Exclui", ui::textToShortCut("Ctrl+Del"))->onClick = [this](QObject*) { b_excluiClick(); };
    ui::setPopupMenu(DBGrid1, titulos);
    detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    // The returned handler copies the button and the action, since it outlives this constructor.
    // Testing the button keeps F3 from changing a field that FormShow or HistoricoExit has locked.
    const auto f3 = [](ui::SpeedButton* b, std::function<void()> acao) {
        return [b, acao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) acao();
        };
    };
    Edit3->onKeyDown = f3(b_conta, [this] { b_contaClick(); });
    Edit5->onKeyDown = f3(b_historico, [this] { b_historicoClick(); });
    Edit6->onKeyDown = f3(b_especie, [this] { b_especieClick(); });
    onShow = [this](ui::Form&) { FormShow(); };
    onClose = [this](ui::Form&, ui::CloseAction&) { FormClose(); };
    finishCreate();
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    // Runs first, while detalhe and the controls still exist.
    runDestroy();
    delete detalhe;
    // If a newer window has taken over the global pointer, it is left alone.
    if (F_Recebimento_Titulo_Banco == this) F_Recebimento_Titulo_Banco = nullptr;
}

// The type comes from Edit3 of the write-off window, not from this window's Edit3, which holds the
// account. Blank or non-numeric text gives 0, as does a write-off window that does not exist.
int TF_Recebimento_Titulo_Banco::tipoBaixa() const {
    return F_Recebimento_Titulo ? F_Recebimento_Titulo->Edit3->text().trimmed().toInt() : 0;
}

// Decides three things together: whether the movement key is drawn on show, whether it is
// suggested as the document number, and whether DocumentoExit looks for duplicates. A setting that
// does not convert to a number counts as off.
bool TF_Recebimento_Titulo_Banco::documentoSequencial() const {
    return ValorConfiguracao("gera_doc_sequencial_bancario").toInt() == 1;
}

// Prepares the window from the write-off type. The order matters: each field's text is set before
// its lookup runs, and the locks come after the lookups.
void TF_Recebimento_Titulo_Banco::FormShow() {

    if (documentoSequencial()) {
        // The key is drawn now so that it can double as the document number: if the sequence gives
        // 8123, Edit7 shows 8123 and B_OKClick later saves the movement under key 8123. Typing
        // another document number does not change the key.
        seq_movimento_bancario = ProximoSequencial("korva_fin.sq_movimento_bancario");
        Edit7->setText(QString::number(qint64(seq_movimento_bancario)));
    }
    // Clears states left by an earlier showing. When there is a history code, HistoricoExit sets
    // b_especie again further down.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
        w->setEnabled(true);
    auto q = std::make_unique<db::Query>();
    // The outer join keeps the type's row when it has no default account, so its permissions are
    // still read and the account field just starts empty.
    q->setSql("SELECT cc.numero_conta,\n       t.permite_alterar_conta,\n       t.codigo_historico_bancario,\n"
              "       t.permite_alterar_historico\n  FROM korva_fin.tipo_baixa t\n"
              "  LEFT JOIN korva_fin.conta_corrente cc ON t.sequencial_conta_corrente = cc.sequencial_conta_corrente\n"
              " WHERE t.codigo_tipo_baixa = :tipo_baixa");
    q->paramByName("tipo_baixa").setValue(tipoBaixa());
    q->open();
    // A type that is not found grants nothing: both the account and the history end up locked.
    const bool alteraConta = !q->isEmpty() && q->fieldByName("permite_alterar_conta").asInteger() != 0;
    const bool alteraHistorico = !q->isEmpty() && q->fieldByName("permite_alterar_historico").asInteger() != 0;
    Edit3->setText(q->isEmpty() ? QString() : q->fieldByName("numero_conta").asString());
    // The type's account shows its bank and branch at once: the user may not be allowed to leave its field.
    try {
        // Even without a message the check throws Abort when the account is not accepted. Without
        // the catch, the locks and the history set-up below would be skipped.
        ContaExit(false);
    } catch (const ui::Abort&) {
    }
    somenteLeitura(Edit3, !alteraConta);
    b_conta->setEnabled(alteraConta);
    if (!q->isEmpty()) Edit5->setText(q->fieldByName("codigo_historico_bancario").asString());
    // Needs the code placed in Edit5 just above, and brings in the history's description and
    // movement kind.
    HistoricoExit(false);
    somenteLeitura(Edit5, !alteraHistorico);
    b_historico->setEnabled(alteraHistorico);
}

// Turns the typed account number into seq_conta and fills the bank and branch labels. The account
// must be active, allowed for the write-off type and, when the local company setting is on, within
// that company's reach. Any other account ends in Abort, which also stops a caller such as
// B_OKClick; mensagem controls just the message and the focus.
void TF_Recebimento_Titulo_Banco::ContaExit(bool mensagem) {
    const bool local = ValorConfiguracao("utiliza_empresa_local").toInt() == 1;
    QString sql =
        "select C.sequencial_conta_corrente,\n       C.numero_conta,\n       C.nome nome_conta,\n"
        "       B.codigo_banco,\n       B.nome nome_banco,\n       A.codigo_agencia,\n       A.nome nome_agencia\n"
        "  from korva_fin.conta_corrente C, korva_fin.agencia A, korva_fin.banco B\n"
        " where A.id_agencia = C.id_agencia and B.codigo_banco = C.codigo_banco\n"
        "   and C.numero_conta = :conta\n  and C.Ativa = 'S' \n";
    // This clause brings in :codigo_empresa, so the parameter is set further down under the same
    // flag. The two tests must stay in step.
    if (local) sql += kCondicaoEmpresa;
    sql += "  AND korva_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1";
    auto q = std::make_unique<db::Query>();
    q->setSql(sql);
    q->paramByName("conta").setValue(Edit3->text().trimmed());
    q->paramByName("tipo_baixa").setValue(tipoBaixa());
    if (local)
        q->paramByName("codigo_empresa").setValue(
            F_Recebimento_Titulo ? F_Recebimento_Titulo->DBLookupComboBox1->keyValue().toInt() : 0);
    q->open();
    // Leaving here keeps seq_conta and the labels from the last account that was accepted; the
    // throw is what stops the booking from going on with them.
    if (q->isEmpty()) {
        if (mensagem) {
            ui::showMessage(QString::fromUtf8("Número de Conta Corrente Inválido !"), ui::MessageKind::Error);
            Edit3->setFocus();
        }
        throw ui::Abort();
    }
    // The booking and the duplicate check use this key, not the typed number, so a changed account
    // has to pass through here first.
    seq_conta = q->fieldByName("sequencial_conta_corrente").asFloat();
    Label12->setCaption(q->fieldByName("nome_conta").asString());
    Label6->setCaption(q->fieldByName("codigo_banco").asString());
    Label16->setCaption(q->fieldByName("codigo_agencia").asString());
    Label22->setCaption(q->fieldByName("nome_banco").asString());
    Label11->setCaption(q->fieldByName("nome_agencia").asString());
}

// Loads the description and the movement kind that belong to the history code, and decides whether
// the kind may be changed. An empty code is refused with Abort, or passed over quietly when
// mensagens is false.
void TF_Recebimento_Titulo_Banco::HistoricoExit(bool mensagens) {
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        Label13->setCaption("-");
        // The quiet return leaves Edit6 and its button as they were, so on show with no default
        // history the kind can still be searched.
        if (!mensagens) return;
        ui::showMessage(QString::fromUtf8("Histórico Inexistente !"), ui::MessageKind::Error);
        Edit5->setFocus();
        throw ui::Abort();
    }
    auto q = std::make_unique<db::Query>();
    q->setSql("select descricao, codigo_especie_movimento, permite_alterar_especie\n"
              "  from korva_fin.historico_bancario \n where codigo_historico_bancario = :codigo_historico ");
    q->paramByName("codigo_historico").setValue(codigo);
    q->open();
    // An unknown code raises no message here. It blanks the description, clears the kind and locks
    // it; the empty kind then makes B_OKClick stop at its missing-data check.
    Label13->setCaption(q->isEmpty() ? QString() : q->fieldByName("descricao").asString());
    Edit6->setText(q->isEmpty() ? QString() : q->fieldByName("codigo_especie_movimento").asString());
    const bool alteraEspecie = !q->isEmpty() && q->fieldByName("permite_alterar_especie").asInteger() != 0;
    somenteLeitura(Edit6, !alteraEspecie);
    b_especie->setEnabled(alteraEspecie);
}

// Refuses a document number already used with the same account and movement kind; the same number
// under another kind or account is accepted. It reads seq_conta, so ContaExit has to run before
// it.
void TF_Recebimento_Titulo_Banco::DocumentoExit() {
    if (!documentoSequencial()) return;
    const QVariant existe = conexao().scalar(
        "select 1 from korva_fin.movimento_bancario \n where sequencial_conta_corrente = :sequencial_conta \n"
        "   and documento                 = :documento \n   and codigo_especie_movimento  = :codigo_especie ",
        {{"sequencial_conta", seq_conta}, {"documento", Edit7->text().trimmed()}, {"codigo_especie", Edit6->text().trimmed()}});
    // A value comes back just when a matching movement exists, so an invalid or null result means
    // the number is free.
    if (existe.isValid() && !existe.isNull()) {
        ui::showMessage(QString::fromUtf8("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"),
                        ui::MessageKind::Error);
        Edit7->setFocus();
        throw ui::Abort();
    }
}

// Checks the fields, then writes the movement, stamps the work rows and creates the title rows as
// one unit. It needs the write-off window, whose dataset supplies the total and the company.
void TF_Recebimento_Titulo_Banco::B_OKClick() {
    // Both checks are repeated because the account or the kind may have changed after the document
    // field was left. Either one aborts before anything is written.
    ContaExit();
    DocumentoExit();
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() || DateEdit1->isEmpty() ||
        Edit5->text().trimmed().isEmpty()) {
        ui::showMessage("Falta Dados !", ui::MessageKind::Error);
        return;
    }
    db::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    double total = 0;
    QVariant empresa;
    // The movement has a single company, taken from the first row that yields one, while the total
    // covers every row: nets of 100.00 and 250.00 give one movement of 350.00.
    for (w.first(); !w.eof(); w.next()) {
        total += w.fieldByName("VALOR_LIQUIDO").asFloat();
        if (!empresa.isValid()) empresa = w.fieldByName("CODIGO_EMPRESA").value();
    }
    w.first();
    db::Database* base = db::defaultDatabase();
    // If the opener already has a transaction running, the booking joins it instead of starting
    // another. The flag records which case applies, for FormClose.
    if (!base->inTransaction()) {
        base->startTransaction();
        transacaoPropria = true;
    }
    try {
        // With sequential documents the key drawn on show must be used, as it is the one offered
        // to the user as the document number. Otherwise a key is drawn now, so a window that is
        // cancelled uses none.
        const double chave =
            documentoSequencial() ? seq_movimento_bancario : ProximoSequencial("korva_fin.sq_movimento_bancario");
        // Midnight matters for the work rows: the movement insert truncates the date itself, but
        // the update below stores it as given and the title rows copy it from there.
        const QDateTime data(DateEdit1->date(), QTime(0, 0));
        conexao().execute(
            "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_EMPRESA,\n"
            "  SEQUENCIAL_CONTA_CORRENTE, DATA, CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR)\n"
            " VALUES (:K, :E, :C, TRUNC(:D), :H, :ES, :DOC, 'R', :V)",
            {{"K", chave},
             {"E", empresa},
             {"C", seq_conta},
             {"D", data},
             {"H", Edit5->text().trimmed().toInt()},
             {"ES", Edit6->text().trimmed()},
             {"DOC", Edit7->text()},
             {"V", total}});
        // Has no WHERE because the whole work table belongs to this booking. It must precede the
        // loop, which copies the movement key and date from the work rows into the title rows.
        conexao().execute("UPDATE work_recebimento\nSET work_recebimento.sequencial_movimento_bancario = :movimento, \n"
                          "    work_recebimento.data = :data",
                          {{"movimento", chave}, {"data", data}});
        auto linhas = std::make_unique<db::Query>();
        linhas->setSql("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER FROM WORK_RECEBIMENTO");
        linhas->open();
        // One insert per title lets each MAX + 1 see the row inserted before it: from a highest
        // number of 500, two titles get 501 and 502. A single INSERT over the whole table would
        // compute the same number for every row. The filter is the title alone, so the loop relies
        // on a title having one work row.
        for (linhas->first(); !linhas->eof(); linhas->next())
            conexao().execute(
                "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO(SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,\n"
                "  SEQUENCIAL_RECEBIMENTO, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,\n"
                "  ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO,\n"
                "  DATA_CRIACAO)\n"
                " SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,\n"
                "  (SELECT NVL(MAX(SEQUENCIAL_RECEBIMENTO), 0) + 1 FROM KORVA_FIN.RECEBIMENTO_TITULO),\n"
                "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
                "  DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USER, TRUNC(SYSDATE)\n"
                "  FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", linhas->fieldByName("SEQUENCIAL_TITULO_RECEBER").value()}});
        base->commit();
        transacaoPropria = false;
    } catch (...) {
        // A failure at any step undoes the movement, the stamps and the title rows together, and
        // the exception still reaches the caller.
        if (base->inTransaction()) base->rollback();
        transacaoPropria = false;
        throw;
    }
    // Set after the commit and before the calls below, so it stays true even if one of them fails.
    gravado = true;
    F_Recebimento_Titulo->Reativa_Sql();
    TFilter::B_OKClick();
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick() {
    // Drops the changes the shared dataset still holds as pending, so they do not linger in the
    // write-off window.
    if (F_Recebimento_Titulo) F_Recebimento_Titulo->Q_Recebimento_Titulo->cancelUpdates();
    TFilter::B_CancelaClick();
}

// A transaction this window started and left open is undone when it closes; the opener's (the return
// wizard's) is its own to finish.
void TF_Recebimento_Titulo_Banco::FormClose() {
    db::Database* base = db::defaultDatabase();
    if (transacaoPropria && base->inTransaction()) base->rollback();
    transacaoPropria = false;
}

// Uses the account search of the cheque window. An empty result means nothing was picked and
// leaves the field alone. ContaExit is called directly so that seq_conta and the labels follow the
// new number.
void TF_Recebimento_Titulo_Banco::b_contaClick() {
    const QVariant conta = TF_Recebimento_Titulo_Cheque::PesquisaConta(this, false);
    if (conta.isNull() || !conta.isValid()) return;
    Edit3->setText(conta.toString());
    ContaExit();
}

void TF_Recebimento_Titulo_Banco::b_historicoClick() {
    TF_PesquisaGlobal dlg(this);
    dlg.Query->setSql("SELECT Descricao \"Descrição\", Codigo_Historico_Bancario \"Código\" FROM KORVA_FIN.Historico_Bancario\n"
                      " WHERE UPPER(Descricao) LIKE :WordSearch ORDER BY 1");
    // Counts the selected columns from 1, so 2 returns the code and not the description.
    // WordSearch goes with the :WordSearch parameter in the SQL.
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant codigo = dlg.Open();
    if (codigo.isNull() || !codigo.isValid()) return;
    Edit5->setText(codigo.toString());
    HistoricoExit();
}

void TF_Recebimento_Titulo_Banco::b_especieClick() {
    TF_PesquisaGlobal dlg(this);
    // Offers just the kinds of type C. There is no :WordSearch here, so dlg.WordSearch is left
    // unset, and the code is column 1.
    dlg.Query->setSql("SELECT Codigo_Especie_Movimento \"Espécie\", Tipo \"Tipo\" FROM KORVA_FIN.Especie_Movimento WHERE tipo = 'C'  ");
    dlg.ResultField = 1;
    const QVariant especie = dlg.Open();
    if (especie.isNull() || !especie.isValid()) return;
    Edit6->setText(especie.toString());
}

// Walks the dataset that the grid shows, so the current row is remembered first and restored
// afterwards.
void TF_Recebimento_Titulo_Banco::mostraTotal() {
    db::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    double total = 0;
    const db::Bookmark marca = w.bookmark();
    for (w.first(); !w.eof(); w.next()) total += w.fieldByName("VALOR_LIQUIDO").asFloat();
    // A bookmark that is no longer valid is not followed; the cursor then stays where the loop
    // ended.
    if (w.bookmarkValid(marca)) w.gotoBookmark(marca);
    Label9->setCaption(db::formatFloat("#,###,###,##0.00", total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick() {
    db::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // The double click and the menu also lead here, so an empty grid has to be caught before the
    // editor opens.
    if (w.isEmpty()) return;
    detalhe->AlteraRegistro(w);
    mostraTotal();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick() {
    db::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    // Ctrl+Del reaches this even while the button is disabled, so the button's state is tested as
    // well as the row count.
    if (!b_exclui->isEnabled() || w.isEmpty()) return;
    detalhe->ExcluiRegistro(w);
    mostraTotal();
}
