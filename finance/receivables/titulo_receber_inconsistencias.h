#pragma once
// "Detalhes Inconsistência": the reasons, in the order they were recorded, why the list's current title got
// no bank slip in a batch.
#include "framework/detail_grid7.h"

namespace db {
class DataSource;
}
namespace ui {
class GridView;
}

class TF_Titulo_Receber_Novo;

class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Inconsistencias(TF_Titulo_Receber_Novo* lista);
    ~TF_Titulo_Receber_Inconsistencias() override;

    db::Query* Q_Inconsistencias = nullptr;
    db::DataSource* DS_Inconsistencias = nullptr;
    ui::GridView* cxGridInconsistencias = nullptr;

    void FormShow();

  private:
    TF_Titulo_Receber_Novo* lista_;
};
