#pragma once
// Module-wide lookup dialog, created at library load and freed by LibExit.
#include "platform/ui/form.h"

class TF_PesquisaGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
