#pragma once
// Browse window base, older generation: the derived window supplies the query (`MainTable`) before the
// window is shown; the free-form filter dialog rewrites the whole SQL text; ordering by a column title
// toggles between ascending and descending; the permissions are applied once at show time. A derived
// window calls finishCreate() at the end of its constructor.
#include <QString>
#include <functional>

#include "platform/ui/form.h"

class QVBoxLayout;

namespace db {
class Query;
}

namespace ui {
class DBGrid;
class GridView;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace ui

// Non-toggling ordering by a column title, for windows and editors of either generation: the query of the
// column's field is cut at its order marker (or wrapped as "SELECT * FROM (...) X" the first time) and
// ordered by the column.
void OrdenaColunaGrid(ui::DBGrid& grid, int column);

class TF_EntryGrid2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr, const QString& name = "F_EntryGrid2");
    ~TF_EntryGrid2() override;

    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* ToolBar1 = nullptr;
    ui::SpeedButton *B_Novo = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr, *B_Filtro = nullptr,
                    *B_Print = nullptr, *B_Sair = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr, *Filtro1 = nullptr,
                 *Imprime1 = nullptr, *Sair1 = nullptr, *Permisses1 = nullptr;
    QVBoxLayout* Corpo = nullptr;

    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    db::Query* MainTableFiltro = nullptr;
    ui::DBGrid* Grid = nullptr;
    ui::GridView* cxGridTV = nullptr;
    ui::GridView* cxGridBandTV = nullptr;
    db::Query* MainTable = nullptr;
    QString Log_Korva;

    // The list report, installed by the report unit; empty until then.
    // The list report of the print button, installed at module start-up. A function's own static: a module's
    // start-up may run before the static objects of this file are made, and would see its setting undone.
    static std::function<void(TF_EntryGrid2&)>& ImprimeListagem();
    // The live window whose filter query is `query`, if any.
    static TF_EntryGrid2* donoDoFiltro(const db::Query* query);

    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormDestroy();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    void SetMaintableFiltro(db::Query* Query);
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    void AplicaFiltro(const QString& Condicao);
    void OnCliqueTitulo(ui::DBGrid& grid, int column);
    void AtualizaValueFields(const QString& pChaveUnica);

private:
    void filtra(bool oculto, const QString* condicao);
    bool destruido_ = false;
};
