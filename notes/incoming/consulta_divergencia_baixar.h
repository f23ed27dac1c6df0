#pragma once
// "Informe uma Justificativa...": the justification with which every divergence of an incoming note is
// settled at once. The note editor records the settlement on the note when the dialog ends with OK.
#include "framework/filter.h"

namespace ui {
class Memo;
class MenuItem;
class PopupMenu;
}  // namespace ui

class TF_Consulta_Divergencia_Baixar : public TFilter {
    Q_OBJECT
public:
    explicit TF_Consulta_Divergencia_Baixar(QWidget* owner = nullptr);

    ui::Memo* Memo1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Cancela1 = nullptr;
    static constexpr int kTamanhoJustificativa = 250;

    void B_OKClick() override;
    void B_CancelaClick() override;
};
