#include "cattle/orders/login_ordem_compra.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/authenticator.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_LoginOrdemCompra::TF_LoginOrdemCompra(QWidget* owner) : ui::Form(owner, "F_LoginOrdemCompra") {
    setCaption("Login");
    auto* col = new QVBoxLayout(this);
    Label1 = new ui::Label(this, "Label1", "Digite o nome e a Senha do Usuário");
    col->addWidget(Label1);
    Edit1 = ui::labelled(ui::addRow(col), "Usuário", new ui::Edit(this, "Edit1"));
    Edit2 = ui::labelled(ui::addRow(col), "Senha", new ui::Edit(this, "Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // The password is typed in lower case, as the database users' passwords are kept.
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
    B_Ok->onClick = [this](QObject*) { B_OkClick(); };
    B_Cancel->onClick = [this](QObject*) { B_CancelClick(); };
    onActivate = [this](ui::Form&) { FormActivate(); };
    onKeyDown = [this](ui::Form&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            B_Ok->click();
        } else if (key == Qt::Key_Escape) {
            key = 0;
            B_Cancel->click();
        }
    };
    keyPreview = true;
    finishCreate();
}

void TF_LoginOrdemCompra::FormActivate() {
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();
}

void TF_LoginOrdemCompra::B_OkClick() {
    const QString usuario = Edit1->text().trimmed();
    int id = 0;
    bool ok = false;
    try {
        ok = db::Authenticator::check(db::defaultDatabase()->connection(), usuario, Edit2->text().toLower(),
                                      id);
    } catch (const std::exception&) {
        ok = false;
    }
    // Only the session's own user may confirm.
    ok = ok && usuario.compare(UsuarioBanco().trimmed(), Qt::CaseInsensitive) == 0;
    if (!ok) {
        conectou = 0;
        current_user.clear();
        ui::showMessage("Senha e usuário não combinam !", ui::MessageKind::Error);
        Edit2->setFocus();
        return;
    }
    conectou = 1;
    current_user = usuario;
    codigo_user = id;
    setModalResult(ui::mrOk);
}

void TF_LoginOrdemCompra::B_CancelClick() { setModalResult(ui::mrCancel); }
