#pragma once
// The columns a grid of the order window shows of its query: the fields named, under their titles and
// widths; every other field (keys, flags the window reads, working columns) stays out of the grid.
#include <QList>

namespace db {
class Query;
}
namespace ui {
class DBGrid;
}

struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int largura = 0;  // 0: the grid's usual width
};

// Run after each opening of `q`: its fields are made again by every opening.
void mostraColunas(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas);
