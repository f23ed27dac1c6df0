#include "cattle/settlement/login_faturamento.h"

#include <QVBoxLayout>

#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "framework/korva.h"
#include "platform/db/authenticator.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

TF_LoginFaturamento::TF_LoginFaturamento(QWidget* owner, const QString& direitoExigido)
    : ui::Form(owner, "F_LoginFaturamento"), direito(direitoExigido) {
    setCaption("Login");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* col = new QVBoxLayout(this);
    Label1 = new ui::Label(this, "Label1", "Digite o nome e a Senha do Usuário");
    col->addWidget(Label1);
    Edit1 = ui::labelled(ui::addRow(col), "Usuário", new ui::Edit(this, "Edit1"));
    Edit2 = ui::labelled(ui::addRow(col), "Senha", new ui::Edit(this, "Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // The password is taken in lower case, as typed passwords are kept.
    QObject::connect(Edit2, &QLineEdit::textEdited, Edit2, [this](const QString& t) {
        const int pos = Edit2->cursorPosition();
        Edit2->setText(t.toLower());
        Edit2->setCursorPosition(pos);
    });
    auto* botoes = ui::addRow(col);
    B_Ok = new ui::Button(this, "B_Ok", "&OK");
    B_Cancel = new ui::Button(this, "B_Cancel", "&Cancel");
    botoes->addWidget(B_Ok);
    botoes->addWidget(B_Cancel);
    PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
    setPopupMenu(PopupMenu1);
    PopupMenu1->addItem("Ok1", "&Ok", QKeyCombination(Qt::Key_Return))->onClick = [this](QObject*) { B_OkClick(); };
    PopupMenu1->addItem("Cancel1", "&Cancel", QKeyCombination(Qt::Key_Escape))->onClick = [this](QObject*) { B_CancelClick(); };
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    B_Cancel->onClick = [this](QObject*) { B_CancelClick(); };
    onShow = [this](ui::Form&) { FormShow(); };
    onActivate = [this](ui::Form&) { FormActivate(); };
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            B_OkClick();
        } else if (key == Qt::Key_Escape) {
            key = 0;
            B_CancelClick();
        }
    };
    keyPreview = true;
    finishCreate();
}

void TF_LoginFaturamento::FormShow() {
    // Nothing of the dialog is drawn; it stays the active modal window and receives the keys.
    setWindowOpacity(0);
}

void TF_LoginFaturamento::FormActivate() {
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();
}

void TF_LoginFaturamento::B_OkClick() {
    const QString usuario = Edit1->text().trimmed();
    int id = 0;
    bool ok = false;
    try {
        ok = db::Authenticator::check(db::defaultDatabase()->connection(), usuario, Edit2->text().toLower(), id);
    } catch (const std::exception&) {
        ok = false;  // a failed check is a refused login, without a message
    }
    ok = ok && (direito.isEmpty() || FuncionarioTemDireito(usuario, direito));
    conectou = ok ? 1 : 0;
    if (ok) {
        current_user = usuario;
        codigo_user = id;
    }
    setModalResult(ok ? ui::mrOk : ui::mrCancel);
}

void TF_LoginFaturamento::B_CancelClick() { setModalResult(ui::mrCancel); }
