#pragma once
// Login: a second user confirms their database password (approval, changes to a closed negotiation). The
// password is checked against the stored hash; the dialog never opens a data connection.
#include "platform/ui/form.h"

namespace ui {
class Button;
class Edit;
class Label;
}  // namespace ui

class TF_LoginOrdemCompra : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_LoginOrdemCompra(QWidget* owner = nullptr);

    ui::Label* Label1;
    ui::Edit *Edit1, *Edit2;
    ui::Button *B_Ok, *B_Cancel;
    int conectou = 0;
    QString current_user;
    int codigo_user = 0;

    void FormActivate();
    void B_OkClick();
    void B_CancelClick();
};
