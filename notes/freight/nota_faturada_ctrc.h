#pragma once
// "Opções": for a load whose notes all have freight bills, edit the load's bills or generate again.
#include "framework/filter5.h"

namespace db {
class Query;
}
namespace ui {
class RadioGroup;
}

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada_CTRC(QWidget* owner);
    ~TF_Nota_Faturada_CTRC() override;
    ui::RadioGroup* cxRadioGroup1 = nullptr;  // "Editar CTRC", "Gerar CTRC"
    db::Query* Q_FreteCTRC = nullptr;
    void B_OKClick();
};
