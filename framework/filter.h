#pragma once
// Parameter dialog base: asks for a few values and then does one thing. A derived dialog binds B_OK to its
// own handler that validates and works, then calls the inherited one to close; a caller that must know
// whether the work was done reads a field the derived dialog sets.
#include "platform/ui/form.h"

class QVBoxLayout;

namespace ui {
class Panel;
class SpeedButton;
}  // namespace ui

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* owner = nullptr, const QString& name = "Filter");
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QVBoxLayout* Corpo = nullptr;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
};

// Builds the tool bar of the small dialogs: panel, bar and the layout the derived window fills.
QVBoxLayout* MontaBarraDialogo(ui::Form* form, ui::Panel*& painel, ui::Panel*& barra, ui::SpeedButton*& ok,
                               const QString& nomeOk, ui::SpeedButton*& cancela, const QString& nomeCancela);
