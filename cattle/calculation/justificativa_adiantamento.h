#pragma once
// "Justificativa Adiantamento Acerto": why a settlement is closed while open advances of the rancher were
// left out of it. The settlement detail window shows it when the user goes on without them and keeps the
// settlement open unless a justification was recorded.
#include "framework/form5.h"

namespace ui {
class Memo;
class SpeedButton;
}  // namespace ui

class TF_ItemFaturamentoDetalheJustificativaAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* owner, double idAcerto);

    ui::Memo* edtJustificativa = nullptr;
    ui::SpeedButton* b_Confirmar = nullptr;
    // A justification was recorded (the detail window's gravouJustificativa).
    bool gravouJustificativa = false;

    void FormShow() override;
    void b_ConfirmarClick();

private:
    double idAcerto_ = 0;
};
