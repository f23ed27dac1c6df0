#include "notes/invoiced/nota_faturada.h"

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

TF_Nota_Faturada::TF_Nota_Faturada(QWidget* owner) : ui::Form(owner, "F_Nota_Faturada") {
    F_Nota_Faturada = this;
    setCaption("Notas Fiscais Faturadas");
    finishCreate();
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    if (F_Nota_Faturada == this) F_Nota_Faturada = nullptr;
}
