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

// mostraColunasNaOrdem at every opening of `q`, after what the query already does when it opens.
void mostraColunasAoAbrir(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas);

// As mostraColunas, with the grid's columns in the order of `colunas` rather than the query's; what was set
// on a column before (check box, look-up list, locking) stays with its field.
void mostraColunasNaOrdem(ui::DBGrid& grade, db::Query& q, const QList<ColunaGrade>& colunas);

// A title over a run of the grid's columns, from the column of field `primeiro` to that of `ultimo`.
struct FaixaGrade {
    const char* titulo;
    const char* primeiro;
    const char* ultimo;
};

// A strip of band titles for the grid, to be laid out right above it: each title is kept over its run of
// columns as they are resized, hidden, declared again or scrolled.
QWidget* faixasGrade(ui::DBGrid& grade, QWidget* pai, const QList<FaixaGrade>& faixas);

// A sum under a column: the field summed over the query's rows, in a number format.
struct SomaGrade {
    const char* campo;
    const char* formato;
};

// A strip of column sums for the grid, to be laid out right under it: each sum stays under its column and
// is read again as the grid's rows change.
QWidget* somasGrade(ui::DBGrid& grade, QWidget* pai, const QList<SomaGrade>& somas);
