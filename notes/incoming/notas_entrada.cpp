#include "notes/notas_entrada.h"

TF_NotasEntrada* F_NotasEntrada = nullptr;

TF_NotasEntrada::TF_NotasEntrada(QWidget* owner) : ui::Form(owner, "F_NotasEntrada") {
    setCaption("Notas Entrada");
    resize(1000, 640);
    finishCreate();
}
