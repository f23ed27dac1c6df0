#pragma once
// Copies a bank's slip field map, by kind (bar code, typeable line or both), to another bank.
#include "platform/ui/form.h"

namespace ui {
class Button;
class CheckBox;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui

namespace faturamento {

class TCF_BancoCopiaConfigBoleto : public ui::Form {
    Q_OBJECT
public:
    explicit TCF_BancoCopiaConfigBoleto(QWidget* owner);
    ui::Label *L_BancoOrigem = nullptr, *L_NomeBancoOrigem = nullptr, *Label36 = nullptr;
    ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    ui::Edit* NumEdit1 = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    ui::Button *B_Ok = nullptr, *B_Cancel = nullptr;
};

class TF_BancoCopiaConfigBoleto : public TCF_BancoCopiaConfigBoleto {
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget* owner);
    void NumEdit1Exit();
    void b_bancoClick();
    void B_OkClick();
};

}  // namespace faturamento
