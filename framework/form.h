#pragma once
// The older single window: the base frame with a close button, Esc closing it through that button, and
// Enter moving to the next control (also out of a multi-line text; only a data grid keeps Enter, to move
// to its next column). Its texts are those of the Spanish resource.
#include "framework/global_form.h"

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr, const QString& name = "F_Single_Form");
    // A derived window that extends FormDestroy calls runDestroy() from its own destructor.
    ~TF_Single_Form() override;

    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;

    // Derived windows extend a handler by calling the inherited one first.
    void B_SairClick(QObject* sender) override;
    virtual void Sair1Click(QObject* sender);
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormDestroy();
    virtual void FormKeyPress(QChar& key);
};
