#pragma once
// Bands over a table view's column titles: a row above the titles where a caption spans the columns it
// groups ("Boleto" over the slip's columns). A band with an empty caption is drawn untitled. Kept apart from
// grids.h, which every window's precompiled header holds.
#include <QPair>
#include <QString>
#include <QVector>

namespace ui {

class GridView;

// Each band: its caption and how many of the grid's columns it spans, from the first column on, in order;
// columns after the last band lie under none. An empty list takes the band row away. A band's hidden
// columns take no room in it.
void setGridBands(GridView& grid, const QVector<QPair<QString, int>>& bands);
// The caption of the band over a column (empty when none or untitled), as the band row shows it.
QString gridBandOf(const GridView& grid, int column);
// The height of the band row (0 without bands).
int gridBandHeight(const GridView& grid);

}  // namespace ui
