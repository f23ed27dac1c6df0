#pragma once
// Frame of a stay-on-top search tool window: Esc and F9 items that derived windows bind.
#include "platform/ui/form.h"

namespace ui {
class MenuItem;
class PopupMenu;
}  // namespace ui

class TF_Pesquisa5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* owner = nullptr, const QString& name = "F_Pesquisa5");
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
};
