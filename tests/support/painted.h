#pragma once
// What a grid painted, read from its own drawing as the user sees it: the pixels of one displayed row.
#include <QAbstractItemView>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QTableView>

namespace korva::test {

// How many pixels of the displayed row `row` (0 = first shown) the grid painted exactly in `colour`, over the
// columns in view. A row's text colour shows in the cores of its letters.
inline int pixelsInRow(QTableView& grid, int row, const QColor& colour) {
    const QImage imagem = grid.viewport()->grab().toImage();
    int n = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        if (grid.isColumnHidden(c)) continue;
        const QRect r = grid.visualRect(grid.model()->index(row, c)).intersected(imagem.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (QColor(imagem.pixel(x, y)).rgb() == colour.rgb()) ++n;
    }
    return n;
}

}  // namespace korva::test
