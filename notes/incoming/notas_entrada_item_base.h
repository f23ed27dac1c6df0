#pragma once
// What the item editors of an incoming note share. Each edits the current row of one of the note editor's item
// lists in place (its controls are bound to that list's data source) and saves it through the record-editor
// protocol, which runs the list's posting checks. They hold what those checks and the lists touch; the tax
// panels grow here.
#include <functional>

class QBoxLayout;
class QVBoxLayout;
class QVariant;

#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class CheckBox;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui
class TItemIBSCBS;

// The IBS/CBS recalculation of the item editor opened last (sender; set focus; run validations).
using TProcRecalcIBSCBS = std::function<void(QObject* sender, bool pSetFocus, bool pRealizaValidacoes)>;

// The column of controls of a page or panel (made on first use).
QVBoxLayout* colunaDe(QWidget* w);
// Whether a field's value changed: numbers compare as numbers (a null one counts as 0), anything else as text.
bool valoresDiferem(const QVariant& antes, const QVariant& agora);

// F3 (key code 114) in the edit performs the button's click, also while the button is disabled.
void teclaF3(ui::DBEdit* edit, ui::SpeedButton* botao);

// What the four editors share: a field edit bound to the list's data source.
class TF_NotasEntradaItemBase : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaItemBase(QWidget* owner, const QString& name, db::DataSource* ds);
    db::DataSource* fonte() const { return ds_; }
    // Recomputes the unreleased IBS/CBS values of the item (the editor's IBS/CBS tab, when it has one).
    void prc_liberadoIBSCBS(QObject* Sender, bool pSetFocus, bool pRealizaValidacoes);
    TProcRecalcIBSCBS recalculo();
    // The editor's IBS/CBS tab and rule; none in an editor without them.
    TItemIBSCBS* IBSCBS = nullptr;

protected:
    ui::DBEdit* campo(const char* nome, const QString& rotulo, const QString& coluna);
    ui::DBText* texto(const char* nome, const QString& coluna);
    // Builders for the editors' own rows: a labelled edit, a description and a lookup button in `linha`.
    ui::DBEdit* campoEm(QBoxLayout* linha, QWidget* pai, const char* nome, const QString& rotulo, const QString& coluna);
    ui::DBText* textoEm(QBoxLayout* linha, QWidget* pai, const char* nome, const QString& coluna);
    ui::SpeedButton* botaoEm(QBoxLayout* linha, QWidget* pai, const char* nome);
    // A lookup button over `sql` (a statement of the calling code; a function, so that it may follow the row):
    // focuses the edit, writes the chosen column into `coluna` and runs the edit's exit; F3 in the edit clicks it.
    void pesquisa(ui::SpeedButton* botao, ui::DBEdit* edit, std::function<QString()> sql, int resultado, int padrao,
                  const QString& coluna);
    // An edit a rule opens (window colour) or closes (the colour the rule names).
    static void abreCampo(ui::DBEdit* edit, bool aberto, const char* corFechado = "clInactiveBorder");
    // The current row of the list; whether it is in edit or insert.
    db::Query& registro() const;
    bool emEdicao() const;
    // Whether the column now differs from the value read from the database (a null number counts as 0).
    bool alteradoDoLido(const QString& coluna) const;
    db::DataSource* ds_;
};

