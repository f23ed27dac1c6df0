#pragma once
// Before notes are printed on pre-printed forms the user types the number of the first one, so that the
// forms in the printer and the numbering agree.
#include "framework/filter5.h"

namespace ui {
class Edit;
}

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* owner = nullptr);
    ui::Edit* Edit1 = nullptr;
    double v_numero_nota = 0;
    void SpeedButton2Click();
};
