#pragma once
// Module-wide lookup dialog, created at library load and freed by LibExit.
#include "platform/ui/form.h"

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
