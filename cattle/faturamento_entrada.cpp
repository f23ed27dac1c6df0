#include "cattle/faturamento_entrada.h"

TF_FaturamentoEntrada* F_FaturamentoEntrada = nullptr;

TF_FaturamentoEntrada::TF_FaturamentoEntrada(QWidget* owner) : ui::Form(owner, "F_FaturamentoEntrada") {
    setCaption("Faturamento de Entrada");
    resize(1000, 640);
    finishCreate();
}
