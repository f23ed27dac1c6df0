#pragma once
// List report over the newer base report, from a data grid (every column), a table view (every column)
// or a banded table view (visible columns only). Numbers are right-justified.
#include "framework/relatorio_default5.h"

namespace ui {
class DBGrid;
class GridView;
}  // namespace ui

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();
    report::Band* DetailBand1 = nullptr;
    report::Band* ColumnHeaderBand1 = nullptr;
    void CriaRelatorio(ui::DBGrid& Grid);
    void CriaRelatorio(ui::GridView& cxGridTV);
    // The banded table view: a grid view whose columns sit under bands.
    void CriaRelatorioBandas(ui::GridView& cxGridBDTV);
};

// Makes the browse windows' print button list their grid: TF_Listagem5 for every grid of the newer windows;
// TF_Listagem for a data grid and TF_Listagem5 for the table views of the older ones. Called once at
// module start-up.
void InstalaImpressaoListagem();
