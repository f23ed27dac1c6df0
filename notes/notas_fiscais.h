#pragma once
// Notas Fiscais: the module's main window.
#include "platform/ui/form.h"

class TF_NotasFiscais : public ui::Form {
    Q_OBJECT
public:
    explicit TF_NotasFiscais(QWidget* owner = nullptr);
};

extern TF_NotasFiscais* F_NotasFiscais;
