#pragma once
// Module-wide lookup dialog, created at library load and freed by LibExit.
#include "platform/ui/form.h"

class TF_PesquisaGlobalXE : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobalXE* F_PesquisaGlobalXE;
