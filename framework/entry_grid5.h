#pragma once
// Browse window base, newer generation: lists the rows of `MainTable` and is where the user creates,
// alters, deletes, filters, orders and prints the rows of one table. Concrete windows derive from it, add
// their grid, SQL and record editor, and extend a handler by calling the inherited one first. A derived
// window calls finishCreate() at the end of its constructor.
#include <QString>
#include <functional>

#include "framework/global_form.h"
#include "platform/ui/form.h"

class QHBoxLayout;
class QVBoxLayout;
class TF_FiltroGlobal2;

namespace db {
class Query;
class DataSource;
class UpdateSql;
}  // namespace db

namespace ui {
class DBGrid;
class GridView;
class Language;
class MenuItem;
class Panel;
class PopupMenu;
class QueryModel;
class SpeedButton;
}  // namespace ui

// Routines shared by the base windows of the framework.

// Reads the current user's denials from the database's permission functions.
void LePermissoes(bool& noInsert, bool& noUpdate, bool& noDelete);
// A field name as it enters SQL: in double quotes, an embedded double quote doubled.
QString NomeCampoSQL(const QString& campo);
// Line-based ordering by a column: drops the last "/* Clausula ORDER BY */" line (not the first line) and
// what follows, adds the "/* Clausula WHERE */" line when needed, then the order marker and
// "ORDER BY <campo><sufixo>", and opens the query. `marcaWhereSemOrdem`: add the WHERE marker whenever no
// order marker was found (record editors and consult windows) instead of when the text lacks it.
void OrdenaPorLinhas(db::Query& query, QString campo, const QString& sufixo, bool marcaWhereSemOrdem);
// The index of the last line holding `marcador`; the first line counts as none (-1).
int UltimaLinhaCom(const QStringList& linhas, const QString& marcador);
// Closes and reopens `destino` (it opens empty) and appends a copy of every row of `origem`, field by
// position.
void CopiaCriterios(db::Query& origem, db::Query& destino);
// The criteria rows the grid filter works on: five text columns of "dual" under "where 1 = 0", with an
// update object that writes nothing.
void PreparaQueryCriterios(db::Query& query, db::UpdateSql& upd);
// The query field shown in a grid column (declared or not); empty when none.
QString CampoDaColuna(const ui::QueryModel* modelo, int coluna);
// Title click on a data grid: OrdenaPorLinhas over the grid's query by the clicked column's field; nothing
// for a grid without a query or a column outside it.
void OrdenaPelaColuna(ui::DBGrid& grid, int coluna, bool marcaWhereSemOrdem);
// Tool-bar helpers of the base windows: a flat speed button with navy bold caption.
ui::SpeedButton* CriaBotaoBarra(QWidget* barra, QHBoxLayout* layout, const QString& nome, const QString& texto,
                                const QString& dica);

class TF_EntryGrid5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr, const QString& name = "F_EntryGrid5");
    ~TF_EntryGrid5() override;

    ui::Panel* Template_Panel1 = nullptr;
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton* B_Novo = nullptr;
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;
    ui::SpeedButton* B_Filtro = nullptr;
    ui::SpeedButton* B_Print = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr, *Filtro1 = nullptr,
                 *Imprime1 = nullptr, *Sair1 = nullptr;
    db::Query* MainTable = nullptr;
    db::DataSource* DS_MainTable = nullptr;
    db::UpdateSql* UPD_MainTable = nullptr;
    db::Query* Q_Criterio_Filtro2 = nullptr;
    db::UpdateSql* Upd_Criterio = nullptr;
    ui::Language* siLang_F_EntryGrid5 = nullptr;
    // Where a derived window puts its list and its own controls.
    QVBoxLayout* Corpo = nullptr;

    // The list to print: the first set is used.
    ui::DBGrid* Grid = nullptr;
    ui::GridView* cxGridTV = nullptr;
    ui::GridView* cxGridBandTV = nullptr;
    QString Log_Korva;

    // Denials read at show time.
    bool noInsert() const { return NO_Insert; }
    bool noUpdate() const { return NO_Update; }
    bool noDelete() const { return NO_Delete; }

    // The list report, installed by the report unit; empty until then.
    // The list report of the print button, installed at module start-up. A function's own static: a module's
    // start-up may run before the static objects of this file are made, and would see its setting undone.
    static std::function<void(TF_EntryGrid5&)>& ImprimeListagem();

    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();
    virtual void FormDestroy();
    void Ativa_Desativa_Botoes();

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    // Ordering by the clicked title of a data grid; of a table view (its focused column, toggling).
    void CliqueTitulo(ui::DBGrid& grid, int column);
    void CliqueTituloCxGrid(ui::GridView& pGrid, int column);

    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    // The filter dialog while it is open.
    TF_FiltroGlobal2* filtroAberto() const { return F_FiltroGlobal2; }

private:
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    bool destruido_ = false;
};
