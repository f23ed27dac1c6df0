#include "framework/autentica_senha.h"

#include <QGridLayout>

#include "platform/ui/prompter.h"

TF_AutenticaSenha::TF_AutenticaSenha(QWidget* owner) : TF_Single_Form5(owner, "F_AutenticaSenha") {
    setCaption("Autenticação da Senha de Email");
    B_Confirma = new ui::SpeedButton(ToolBar1, "B_Confirma", "&Confirmar", "Confirmar a Senha");
    B_Confirma->setFixedSize(ToolBarBase::kLarguraBotao, ToolBarBase::kAlturaBotao);
    B_Confirma->move(0, 0);
    B_Confirma->onClick = [this](QObject* s) { B_ConfirmaClick(s); };
    B_Sair->setCaption("C&ancelar");
    B_Sair->setHint("Fechar a tela cancelando o processo");

    auto* grade = new QGridLayout;
    lblEmail = new ui::Label(this, "lblEmail", "Email");
    edtEmail = new ui::Edit(this, "edtEmail");
    edtEmail->setEnabled(false);
    edtEmail->setFocusPolicy(Qt::NoFocus);
    lblSenha = new ui::Label(this, "lblSenha", "Senha");
    edtSenha = new ui::Edit(this, "edtSenha");
    edtSenha->setEchoMode(QLineEdit::Password);
    // The password shows as asterisks, whatever mask character the platform style would use.
    edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cbGravaSenha = new ui::CheckBox(this, "cbGravaSenha", "Lembrar Senha");
    grade->addWidget(lblEmail, 0, 0);
    grade->addWidget(edtEmail, 0, 1);
    grade->addWidget(lblSenha, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    grade->addWidget(cbGravaSenha, 2, 1);
    corpo->addLayout(grade);
    finishCreate();
}

void TF_AutenticaSenha::FormShow() {
    TF_Single_Form5::FormShow();
    B_Sair->move(70, B_Sair->y());
}

void TF_AutenticaSenha::B_ConfirmaClick(QObject*) {
    if (!edtSenha->text().trimmed().isEmpty()) {
        Autenticou = true;
        closeForm();
        return;
    }
    ui::showMessage("Informe a senha e confirme!", ui::MessageKind::Information);
    setActiveControl(edtSenha);
}

void TF_AutenticaSenha::B_SairClick(QObject* sender) {
    Autenticou = false;
    TF_Single_Form5::B_SairClick(sender);
}
