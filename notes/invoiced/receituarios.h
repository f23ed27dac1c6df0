#pragma once
// "Receituarios": the agronomic prescriptions of the notes the invoiced-note browser issued them for
// (id list key 1), chosen for printing on the pre-printed form (key 0).
#include <QString>

#include "framework/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace ui

class TF_Nota_Faturada;

// The prescriptions with everything their form prints.
QString SqlReceituarios();

class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Receituarios(TF_Nota_Faturada* browser);
    ~TF_Receituarios() override;
    db::Query* Q_ReceituarioB = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton *B_SelecionarTodos, *B_Imprimir;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *SelecionarTodos1, *Imprimir1;
    void B_ImprimirClick();

  private:
    TF_Nota_Faturada* browser_;
    db::DataSource* ds_ = nullptr;
};
