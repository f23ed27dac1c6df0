/*
 * Edits one work row of the write-off, directly in the dataset that the write-off and bank windows
 * share. The user fixes either the gross or the net value, and Recalcula derives the other from
 * the additions and discounts. On show, the company's parameters decide which amounts and accounts
 * may be changed. Saving refreshes the two summary fields and insists on an account for each
 * positive addition or discount, then goes through the base editor or, in return mode, into the
 * transaction already open. Tag is 1 after a save and 0 after leaving by the exit button.
 */
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "finance/receivables/recebimento_titulo.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

const QColor kJanela(Qt::white), kFundo(0xF0, 0xF0, 0xF0);

// Unlike a read-only field, a locked one here is disabled altogether, and the grey background
// marks it.
void libera(ui::Edit* e, bool sim) {
    e->setEnabled(sim);
    e->setColor(sim ? kJanela : kFundo);
}

// Reads a null amount as 0, so a row with no additions or discounts can be summed without special
// cases.
double valor(db::Query& q, const char* campo) { return q.fieldByName(campo).isNull() ? 0 : q.fieldByName(campo).asFloat(); }

}  // namespace

// Builds and wires the controls. The write-off window has to exist first: without its data source
// the fields are created but stay unbound.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Recebimento_Titulo_Banco_Detalhe") {
    setCaption(QString::fromUtf8("Detalhes Recebimento Título"));
    F_Recebimento_Titulo_Banco_Detalhe = this;
    db::DataSource* ds = F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Recebimento_Titulo : nullptr;
    // Creates a labelled edit and ties it to a field of the work row when there is a data source.
    const auto campo = [&](QHBoxLayout* l, const QString& rotulo, const QString& nome, const char* f) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, nome));
        if (ds) e->bind(ds, f);
        return e;
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    DBText_Titulo = ui::labelled(l, QString::fromUtf8("Título"), new ui::DBText(this, "DBText_Titulo"), 1);
    DBText_Vencimento = ui::labelled(l, "Vencimento", new ui::DBText(this, "DBText_Vencimento"));
    DBText_Valor = ui::labelled(l, "Valor", new ui::DBText(this, "DBText_Valor"));
    DBText_Aberto = ui::labelled(l, "Valor em Aberto", new ui::DBText(this, "DBText_Aberto"));
    if (ds) {
        DBText_Titulo->bind(ds, "NUMERO_TITULO");
        DBText_Vencimento->bind(ds, "DATA_VENCIMENTO");
        DBText_Valor->bind(ds, "VALOR");
        DBText_Aberto->bind(ds, "VALOR_ABERTO");
    }
    l = ui::addRow(Corpo);
    MovrenDBDateTimeEdit1 = ui::labelled(l, "Data", new ui::DBDateEdit(this, "MovrenDBDateTimeEdit1"));
    if (ds) MovrenDBDateTimeEdit1->bind(ds, "DATA");
    // Shown for information; the bank window writes the date into the work rows when it books
    // them.
    MovrenDBDateTimeEdit1->setEnabled(false);
    Radio_Bruto = new QRadioButton("&Bruto", this);
    Radio_Bruto->setObjectName("Radio_Bruto");
    // Checked before the toggled handler is connected, so the handler cannot run while DBEdit1 and
    // DBEdit6 are still unset. FormShow applies the initial state.
    Radio_Bruto->setChecked(true);
    l->addWidget(Radio_Bruto);
    Radio_Liquido = new QRadioButton(QString::fromUtf8("&Líquido"), this);
    Radio_Liquido->setObjectName("Radio_Liquido");
    l->addWidget(Radio_Liquido);
    DBEdit1 = campo(l, "Bruto", "DBEdit1", "VALOR_BRUTO");
    DBEdit6 = campo(l, QString::fromUtf8("Líquido"), "DBEdit6", "VALOR_LIQUIDO");
    l = ui::addRow(Corpo);
    DBEdit7 = campo(l, QString::fromUtf8("Acréscimo 1"), "DBEdit7", "ACRESCIMO1");
    DBEdit11 = campo(l, "Conta", "DBEdit11", "CONTA_CA1");
    b_ca1 = new ui::SpeedButton(this, "b_ca1", "...");
    l->addWidget(b_ca1);
    Label_CA1 = new ui::Label(this, "Label_CA1");
    l->addWidget(Label_CA1, 1);
    DBEdit8 = campo(l, QString::fromUtf8("Acréscimo 2"), "DBEdit8", "ACRESCIMO2");
    DBEdit12 = campo(l, "Conta", "DBEdit12", "CONTA_CA2");
    b_ca2 = new ui::SpeedButton(this, "b_ca2", "...");
    l->addWidget(b_ca2);
    Label_CA2 = new ui::Label(this, "Label_CA2");
    l->addWidget(Label_CA2, 1);
    l = ui::addRow(Corpo);
    DBEdit9 = campo(l, "Desconto 1", "DBEdit9", "DESCONTO1");
    DBEdit13 = campo(l, "Conta", "DBEdit13", "CONTA_CD1");
    b_cd1 = new ui::SpeedButton(this, "b_cd1", "...");
    l->addWidget(b_cd1);
    Label_CD1 = new ui::Label(this, "Label_CD1");
    l->addWidget(Label_CD1, 1);
    DBEdit10 = campo(l, "Desconto 2", "DBEdit10", "DESCONTO2");
    DBEdit14 = campo(l, "Conta", "DBEdit14", "CONTA_CD2");
    b_cd2 = new ui::SpeedButton(this, "b_cd2", "...");
    l->addWidget(b_cd2);
    Label_CD2 = new ui::Label(this, "Label_CD2");
    l->addWidget(Label_CD2, 1);
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    if (ds) DBMemo1->bind(ds, "OBSERVACAO");
    Corpo->addWidget(DBMemo1);
    // Exactly one of gross and net is open for typing; the other one is the calculated value.
    const auto bruto = [this] {
        const bool b = Radio_Bruto->isChecked();
        libera(DBEdit1, b);
        libera(DBEdit6, !b);
    };
    // One connection is enough: the two radio buttons exclude each other, so choosing the net one
    // unchecks this one and fires its signal.
    QObject::connect(Radio_Bruto, &QRadioButton::toggled, this, bruto);
    // Leaving any amount field recalculates, because each of them enters into the gross and net
    // relation.
    for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->onExit = [this](QObject*) { Recalcula(); };
    DBEdit11->onExit = [this](QObject*) { DescricaoConta(DBEdit11, Label_CA1); };
    DBEdit12->onExit = [this](QObject*) { DescricaoConta(DBEdit12, Label_CA2); };
    DBEdit13->onExit = [this](QObject*) { DescricaoConta(DBEdit13, Label_CD1); };
    DBEdit14->onExit = [this](QObject*) { DescricaoConta(DBEdit14, Label_CD2); };
    const struct {
        ui::SpeedButton* botao;
        ui::DBEdit* conta;
        ui::Label* rotulo;
    } contas[] = {{b_ca1, DBEdit11, Label_CA1}, {b_ca2, DBEdit12, Label_CA2}, {b_cd1, DBEdit13, Label_CD1},
                  {b_cd2, DBEdit14, Label_CD2}};
    // The handlers copy the entry because the array is gone once the constructor returns. F3 tests
    // the button, so an account the parameters lock cannot be replaced from the keyboard.
    for (const auto& c : contas) {
        c.botao->onClick = [this, c](QObject*) { PesquisaConta(c.conta, c.rotulo); };
        c.conta->onKeyDown = [this, c](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && c.botao->isEnabled()) PesquisaConta(c.conta, c.rotulo);
        };
    }
    B_Sair->onClick = [this](QObject*) { SairClick(); };
    // In return mode the row belongs to the wizard's transaction: closing never offers the editor's own save,
    // which would commit it; an edit left unconfirmed is dropped.
    const auto fechamento = onCloseQuery;
    // Assigning replaces the handler that was there, so the earlier one is kept and called outside
    // return mode; without that call its save prompt would be lost. In return mode podeFechar is
    // left as it was passed in.
    onCloseQuery = [this, fechamento](ui::Form& f, bool& podeFechar) {
        if (F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao) return;
        if (fechamento) fechamento(f, podeFechar);
    };
    finishCreate();
}

TF_Recebimento_Titulo_Banco_Detalhe::~TF_Recebimento_Titulo_Banco_Detalhe() {
    if (F_Recebimento_Titulo_Banco_Detalhe == this) F_Recebimento_Titulo_Banco_Detalhe = nullptr;
}

// The company whose parameters and ledger accounts apply here, as held by the write-off window; 0
// when that window does not exist.
int TF_Recebimento_Titulo_Banco_Detalhe::empresaLocal() const {
    return F_Recebimento_Titulo ? F_Recebimento_Titulo->empresaParametros : 0;
}

// Runs at each showing, as the dialog is reused: it sets the locks from the parameters and reloads
// the account descriptions.
void TF_Recebimento_Titulo_Banco_Detalhe::FormShow() {
    DBEdit6->setEnabled(true);
    // Chosen before the base FormShow so that the value is in place when that runs. With the date
    // disabled, the focus target is whichever of gross and net is open.
    FirstTabField = MovrenDBDateTimeEdit1->isEnabled() ? static_cast<QWidget*>(MovrenDBDateTimeEdit1)
                                                       : (Radio_Bruto->isChecked() ? DBEdit1 : DBEdit6);
    TF_DetailGrid2::FormShow();
    B_Novo->setEnabled(false);
    // The radio choice survives from the previous showing, so the locks are taken from it and not
    // assumed to be gross.
    libera(DBEdit1, Radio_Bruto->isChecked());
    libera(DBEdit6, !Radio_Bruto->isChecked());
    auto q = std::make_unique<db::Query>();
    q->setSql("Select Rec_Acrescimo1_Permite_Conta, Rec_Acrescimo2_Permite_Conta, Rec_Acrescimo1_Permite_Valor,\n"
              "       Rec_Acrescimo2_Permite_Valor, Rec_Desconto1_Permite_Conta, Rec_Desconto2_Permite_Conta,\n"
              "       Rec_Desconto1_Permite_Valor, Rec_Desconto2_Permite_Valor\n"
              "  From Korva_Fin.Parametros \n Where codigo_empresa = :empresa ");
    q->paramByName("empresa").setValue(empresaLocal());
    q->open();
    // A permission counts only when it is exactly 1. A null value, another number or a company
    // with no parameter row leaves the field locked.
    const auto permite = [&](const char* f) { return !q->isEmpty() && !q->fieldByName(f).isNull() && q->fieldByName(f).asInteger() == 1; };
    libera(DBEdit11, permite("Rec_Acrescimo1_Permite_Conta"));
    b_ca1->setEnabled(permite("Rec_Acrescimo1_Permite_Conta"));
    libera(DBEdit12, permite("Rec_Acrescimo2_Permite_Conta"));
    b_ca2->setEnabled(permite("Rec_Acrescimo2_Permite_Conta"));
    libera(DBEdit7, permite("Rec_Acrescimo1_Permite_Valor"));
    libera(DBEdit8, permite("Rec_Acrescimo2_Permite_Valor"));
    libera(DBEdit13, permite("Rec_Desconto1_Permite_Conta"));
    b_cd1->setEnabled(permite("Rec_Desconto1_Permite_Conta"));
    libera(DBEdit14, permite("Rec_Desconto2_Permite_Conta"));
    b_cd2->setEnabled(permite("Rec_Desconto2_Permite_Conta"));
    libera(DBEdit9, permite("Rec_Desconto1_Permite_Valor"));
    libera(DBEdit10, permite("Rec_Desconto2_Permite_Valor"));
    // Must come after the permissions, since it overrides them for the amounts. The account fields
    // keep what the parameters allow.
    if (somenteContas)
        for (ui::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10}) libera(e, false);
    // The exit handlers fill these labels only when a field is left, so a row that has just been
    // opened needs them loaded here.
    DescricaoConta(DBEdit11, Label_CA1);
    DescricaoConta(DBEdit12, Label_CA2);
    DescricaoConta(DBEdit13, Label_CD1);
    DescricaoConta(DBEdit14, Label_CD2);
}

// Keeps net = gross + additions - discounts. With gross 100, additions 5 and 2 and a discount of
// 3, the extras are 4 and the net becomes 104; in net mode, 104 gives back a gross of 100. When
// just the accounts may be changed, the amounts stay untouched.
void TF_Recebimento_Titulo_Banco_Detalhe::Recalcula() {
    if (somenteContas) return;
    db::Query& w = *MainTable;
    // A browsed row has to be put into edit before its fields accept values; one already being
    // edited stays as it is.
    if (w.state() == db::DataSetState::Browse) w.edit();
    const double extras = valor(w, "ACRESCIMO1") + valor(w, "ACRESCIMO2") - valor(w, "DESCONTO1") - valor(w, "DESCONTO2");
    if (Radio_Bruto->isChecked())
        w.fieldByName("VALOR_LIQUIDO").setValue(valor(w, "VALOR_BRUTO") + extras);
    else
        w.fieldByName("VALOR_BRUTO").setValue(valor(w, "VALOR_LIQUIDO") - extras);
}

// Refreshes the label beside an account and does not reject anything. Text that is not a number is
// looked up as 0, and the search is limited by the condition for the local company.
void TF_Recebimento_Titulo_Banco_Detalhe::DescricaoConta(ui::DBEdit* conta, ui::Label* rotulo) {
    const QString numero = conta->text().trimmed();
    if (numero.isEmpty()) {
        rotulo->setCaption({});
        return;
    }
    const QString condicao = TF_Recebimento_Titulo::CondicaoEmpresaConta(empresaLocal());
    rotulo->setCaption(BuscaValor("KORVA_FIS.Conta_Contabil", "Descricao", "Conta", condicao, numero.toLongLong()).toString());
}

// Recalculates, refreshes the summary fields, checks the accounts and then saves along one of two
// paths. The order keeps an incomplete row from being posted.
void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick() {
    ExecutaOnExit();
    Recalcula();
    db::Query& w = *MainTable;
    // The bank window's grid shows these two sums, not the four single amounts, so they have to be
    // brought up to date before the row is saved: additions of 5 and 2 are stored as 7.
    w.fieldByName("ACRESCIMOS").setValue(valor(w, "ACRESCIMO1") + valor(w, "ACRESCIMO2"));
    w.fieldByName("DESCONTOS").setValue(valor(w, "DESCONTO1") + valor(w, "DESCONTO2"));
    const struct {
        const char* valor;
        ui::DBEdit* conta;
        const char* mensagem;
    } faltas[] = {{"ACRESCIMO1", DBEdit11, "Falta Conta Acréscimo 1 !"},
                  {"ACRESCIMO2", DBEdit12, "Falta Conta Acréscimo 2 !"},
                  {"DESCONTO1", DBEdit13, "Falta Conta Desconto 1 !"},
                  {"DESCONTO2", DBEdit14, "Falta Conta Desconto 2 !"}};
    // Zero and null amounts pass without an account. The first gap found shows its message and
    // aborts, leaving the dialog open with the edits still in the row.
    for (const auto& f : faltas)
        if (valor(w, f.valor) > 0 && f.conta->text().trimmed().isEmpty()) {
            ui::showMessage(QString::fromUtf8(f.mensagem), ui::MessageKind::Error);
            throw ui::Abort();
        }
    if (F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao) {
        // Return mode: the edits reach the work row inside the wizard's transaction, which the wizard commits.
        w.post();
        // Sends the posted row to the table; commitUpdates then clears the list of pending changes
        // and does not end the transaction.
        w.applyUpdates();
        w.commitUpdates();
        // Set before closing, so the result is already there for whatever runs on close.
        Tag = 1;
        closeForm();
        return;
    }
    TF_DetailGrid2::B_GravaClick();
    // Reached only if the base save did not throw, so a failed save is not reported as done.
    Tag = 1;
}

// Leaves without saving. The values are recalculated first so that the row is consistent if the
// close query offers to save it.
void TF_Recebimento_Titulo_Banco_Detalhe::SairClick() {
    ExecutaOnExit();
    Recalcula();
    Tag = 0;
    closeForm();
}

// Searches the ledger accounts open to the local company and puts the chosen one into the given
// field. Closing the search without a choice changes nothing.
void TF_Recebimento_Titulo_Banco_Detalhe::PesquisaConta(ui::DBEdit* conta, ui::Label* rotulo) {
    TF_PesquisaGlobal dlg(this);
    // The company condition is requested for 0 and its "= 0)" is swapped for a parameter. This
    // depends on the exact text CondicaoEmpresaConta returns: if its ending changes, :empresa is
    // no longer in the SQL when it is set below.
    dlg.Query->setSql(QString::fromUtf8("SELECT Descricao \"Descrição\", Conta \"Conta Contábil\" FROM KORVA_FIS.Conta_Contabil\n"
                                        " WHERE UPPER(Descricao) LIKE :WordSearch\n   AND ") +
                      QString(TF_Recebimento_Titulo::CondicaoEmpresaConta(0)).replace("= 0)", "= :empresa)") +
                      "\n ORDER BY 1");
    dlg.Query->paramByName("empresa").setValue(empresaLocal());
    dlg.ResultField = 2;
    dlg.WordSearch = true;
    const QVariant numero = dlg.Open();
    if (numero.isNull() || !numero.isValid()) return;
    // The number goes into the dataset field, not just the control, so it is saved with the row.
    // An unbound control has no field and is skipped.
    if (db::Field* f = conta->field()) {
        if (MainTable->state() == db::DataSetState::Browse) MainTable->edit();
        f->setValue(numero);
    }
    DescricaoConta(conta, rotulo);
}
