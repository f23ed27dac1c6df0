#pragma once
// Faturamento de Entrada: the module's main window.
#include "platform/ui/form.h"

class TF_FaturamentoEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit TF_FaturamentoEntrada(QWidget* owner = nullptr);
};

extern TF_FaturamentoEntrada* F_FaturamentoEntrada;
