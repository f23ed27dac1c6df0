#pragma once
// Reprogramar para Nova Data de Abate: moves one order to a new slaughter and shipping date.
#include "platform/ui/form.h"

namespace ui {
class DateEdit;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraReprogramar : public ui::Form {
    Q_OBJECT
  public:
    TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado);
    double FIDOrdemCompraGado;
    ui::DateEdit *edtDataAbate, *edtDataEmbarque;
    ui::SpeedButton *btnReprogramar, *B_Sair;
    bool ValidaReprogramacao();
    void btnReprogramarClick();
};
