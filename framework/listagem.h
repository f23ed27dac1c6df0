#pragma once
// List report over the base report: columns built at run time from whatever data grid a browse window
// shows (its visible columns, aligned as the grid aligns them).
#include "framework/relatorio_default.h"

namespace ui {
class DBGrid;
}

class TF_Listagem : public TF_Relatorio_Default {
public:
    TF_Listagem();
    report::Band* ColumnHeaderBand1 = nullptr;
    report::Band* DetailBand1 = nullptr;
    void CriaRelatorio(ui::DBGrid& Grid);
};
