#pragma once
// Module-wide lookup dialog, created at library load and freed by LibExit.
#include "platform/ui/form.h"

class TF_PesquisaGlobal5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
