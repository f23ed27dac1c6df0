#pragma once
// Prioridade Solicitação Monitoramento: before a new farm-monitoring request the buyer picks the farm (when
// the order offers more than one), the priority and a remark.
#include "platform/ui/form.h"

namespace ui {
class ComboBox;
class Memo;
class Panel;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner = nullptr);

    ui::Panel* pnlPropriedade = nullptr;
    ui::ComboBox* cmbPropriedade = nullptr;
    ui::RadioGroup* rdgPrioridade = nullptr;  // "Normal" 0, "Urgente" 1
    ui::Memo* edtObservacao = nullptr;
    ui::SpeedButton *btnSolicitar = nullptr, *btnCancelar = nullptr;
    bool vConfirmaSolicitacao = false;

    // The farms under key 26 of KORVA.CLAUSULA_IN (the panel shows only for more than one).
    void FormShow();
    double propriedadeEscolhida() const;
};
