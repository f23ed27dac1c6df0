#pragma once
// Asks for the password of an e-mail account before mail goes out on its behalf. The caller fills the
// address, the "remember" box and (when remembered) the password, shows it modally and reads Autenticou,
// cbGravaSenha and edtSenha before releasing it.
#include "framework/form5.h"

class TF_AutenticaSenha : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_AutenticaSenha(QWidget* owner = nullptr);

    ui::Label* lblEmail = nullptr;
    ui::Edit* edtEmail = nullptr;
    ui::Label* lblSenha = nullptr;
    ui::Edit* edtSenha = nullptr;
    ui::CheckBox* cbGravaSenha = nullptr;
    ui::SpeedButton* B_Confirma = nullptr;

    bool Autenticou = false;

    void FormShow() override;
    void B_ConfirmaClick(QObject* sender);
    void B_SairClick(QObject* sender) override;
};
