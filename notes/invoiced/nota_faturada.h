#pragma once
// The invoiced-note browser as far as it is known to the windows around it: its existence, held in
// F_Nota_Faturada, tells the receivable windows that a title belongs to an invoiced note (or, while the
// stand-alone note window holds a hidden one, that the client exit of a new title is not run). Its own
// listing of a load's notes grows here.
#include "platform/ui/form.h"

class TF_Nota_Faturada : public ui::Form {
  public:
    explicit TF_Nota_Faturada(QWidget* owner = nullptr);
    ~TF_Nota_Faturada() override;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
