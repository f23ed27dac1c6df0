#pragma once
// Read-only inquiry windows: a search button and buttons for details, printing and a chart that derived
// windows bind; the newer one orders its grids by a clicked column title.
#include "platform/ui/form.h"

class QHBoxLayout;
class QVBoxLayout;

namespace ui {
class DBGrid;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace ui

// The frame both inquiry windows share: a tool bar with B_Sair and the Esc item Sair1.
class TConsultaBase : public ui::Form {
    Q_OBJECT
public:
    TConsultaBase(QWidget* owner, const QString& name);
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu3 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    QWidget* ToolButton1 = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    QVBoxLayout* Corpo = nullptr;

protected:
    QHBoxLayout* barra_ = nullptr;
};

class TF_Consult_Form5 : public TConsultaBase {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr, const QString& name = "F_Consult_Form5");
    ui::SpeedButton* B_Localiza = nullptr;

    virtual void B_LocalizaClick();
    void CliqueTitulo(ui::DBGrid& grid, int column);
};

class TF_Consult_Form : public TConsultaBase {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* owner = nullptr, const QString& name = "F_Consult_Form");
    ui::SpeedButton* b_legenda = nullptr;
};

// Frame of a stay-on-top search tool window.
class TF_Pesquisa5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Pesquisa5(QWidget* owner = nullptr, const QString& name = "F_Pesquisa5");
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Sair1 = nullptr;
    ui::MenuItem* Localizar1 = nullptr;
};
