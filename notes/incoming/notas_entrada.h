#pragma once
// Notas Entrada: the module's main window.
#include "platform/ui/form.h"

class TF_NotasEntrada : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NotasEntrada(QWidget* owner = nullptr);
};

extern TF_NotasEntrada* F_NotasEntrada;
