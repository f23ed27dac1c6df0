#pragma once
// The small record dialog of the third window generation: "&Novo" (reload the window through its own show
// handler), "&Grava" (left to the derived window) and "&Sair" on the tool bar, the window's pop-up menu
// repeating them, and a pop-up menu for child grids (add, modify, delete) whose actions derived windows give.
#include "framework/global_form7.h"

namespace ui {
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
  public:
    explicit TCF_DetailGrid7(QWidget* owner = nullptr, const QString& name = "CF_DetailGrid7");

    ui::SpeedButton *B_Novo = nullptr, *B_Grava = nullptr, *B_Sair = nullptr;
    ui::PopupMenu* Detail_PopupMenu = nullptr;
    ui::MenuItem *Novo2 = nullptr, *Grava2 = nullptr, *Sair2 = nullptr;
    ui::PopupMenu* Child_PopupMenu = nullptr;
    ui::MenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;

    virtual void B_NovoClick();
    virtual void B_GravaClick() {}
    virtual void B_SairClick();
    void B_Novo2Click();
    void B_Grava2Click();
};
