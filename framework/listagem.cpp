/*
 * Builds a list report from a data grid: the constructor prepares the header and detail bands, and
 * CriaRelatorio fills them with the grid's visible columns.
 */
#include "framework/listagem.h"

#include "platform/ui/grids.h"

TF_Listagem::TF_Listagem() {
    QRShape1->visible = false;
    QRShape2->visible = false;
    ColumnHeaderBand1 = &Report.columnHeader();
    ColumnHeaderBand1->height = 6;
    DetailBand1 = &Report.detail();
    DetailBand1->height = 4.5;
}

void TF_Listagem::CriaRelatorio(ui::DBGrid& Grid) {
    QList<ColunaListagem> colunas;
    for (const ColunaListagem& c : ColunasDaGrade(*Grid.queryModel()))
        if (c.visivel) colunas << c;
    // Without a data source the columns are built with a null dataset.
    criaColunas(Grid.dataSource() ? Grid.dataSource()->dataSet() : nullptr, colunas, *ColumnHeaderBand1,
                *DetailBand1);
}
