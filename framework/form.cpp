#include "framework/form.h"

#include "platform/ui/menu.h"

TF_Single_Form::TF_Single_Form(QWidget* owner, const QString& name) : TF_Global_Form(owner, name) {
    montaJanelaSimples(*this, "Cerra la pantalla", "&Salir");
}

TF_Single_Form::~TF_Single_Form() { runDestroy(); }

void TF_Single_Form::B_SairClick(QObject* sender) {
    TF_Global_Form::B_SairClick(sender);
    // Closing again is a no-op once the first close went through (a modal window is already closed).
    if (isVisible() && modalResult() == ui::mrNone) closeForm();
}

void TF_Single_Form::Sair1Click(QObject*) { B_Sair->click(); }

void TF_Single_Form::FormCreate() { formCreateBase(); }

void TF_Single_Form::FormShow() { formShowBase(*this); }

void TF_Single_Form::FormDestroy() { formDestroyBase(); }

void TF_Single_Form::FormKeyPress(QChar& key) { teclaEnterBase(*this, key, false); }
