#pragma once
// Module-wide lookup dialog, first generation: the caller writes the dialog's SQL (with a parameter named
// WordSearch in a LIKE comparison when it wants typed search); the typed text is always bound.
#include <QVariant>
#include <QVector>

#include "platform/ui/form.h"

class QRadioButton;

namespace db {
class Query;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
class Edit;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace ui

// Orders a grid's query by a column title, toggling the direction, keeping its condition; on failure the
// previous text comes back after "Erro no filtro!".
void OrdenaPesquisaPorColuna(ui::DBGrid& grid, int column);
// A lookup grid sizes each column to its title and its values (a long value up to a bound, the title
// always whole) every time its query opens: the lookups show whatever columns their callers select.
void AjustaColunasPesquisa(ui::DBGrid& grid);

class TF_PesquisaGlobal : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
    ~TF_PesquisaGlobal() override;

    ui::DBGrid* DBGrid1 = nullptr;
    db::DataSource* DataSource1 = nullptr;
    db::Query* Query = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::Edit* Word_Search = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr;
    ui::SpeedButton *B_OK = nullptr, *B_Cancela = nullptr, *B_Tabela = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Pesquisar1 = nullptr, *OK1 = nullptr, *Cancela1 = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem* Pesquisar2 = nullptr;

    int ResultField = 1;
    bool WordSearch = false;

    QVariant Open();
    QVariant GetResults(int indice) const;
    void B_PesquisaClick();

private:
    void FormShow();
    QVector<QVariant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
