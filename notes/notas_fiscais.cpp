#include "notes/notas_fiscais.h"

TF_NotasFiscais* F_NotasFiscais = nullptr;

TF_NotasFiscais::TF_NotasFiscais(QWidget* owner) : ui::Form(owner, "F_NotasFiscais") {
    setCaption("Notas Fiscais");
    resize(1000, 640);
    finishCreate();
}
