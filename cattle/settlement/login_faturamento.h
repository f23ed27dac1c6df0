#pragma once
// Login: confirms a database user's password for the billing module's hidden commands. The dialog is
// modal and takes the keyboard but shows nothing; the password is checked against the stored hash
// (never logged), and the confirmed user must also hold the right the caller names, when it names one.
#include "platform/ui/form.h"

namespace ui {
class Button;
class Edit;
class Label;
class MenuItem;
class PopupMenu;
}  // namespace ui

class TF_LoginFaturamento : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_LoginFaturamento(QWidget* owner = nullptr, const QString& direito = QString());

    ui::Label* Label1;
    ui::Edit *Edit1, *Edit2;
    ui::Button *B_Ok, *B_Cancel;
    ui::PopupMenu* PopupMenu1;
    int conectou = 0;
    QString current_user;
    int codigo_user = 0;
    QString direito;

    void FormShow();
    void FormActivate();
    void B_OkClick();
    void B_CancelClick();
};
