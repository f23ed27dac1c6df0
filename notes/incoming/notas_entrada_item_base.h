#pragma once
// What the item editors of an incoming note share. Each edits the current row of one of the note editor's item
// lists in place (its controls are bound to that list's data source) and saves it through the record-editor
// protocol, which runs the list's posting checks. They hold what those checks and the lists touch; the tax
// panels grow here.
#include <functional>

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

// The IBS/CBS recalculation of the item editor opened last (sender; set focus; run validations).
using TProcRecalcIBSCBS = std::function<void(QObject* sender, bool pSetFocus, bool pRealizaValidacoes)>;

// What the four editors share: a field edit bound to the list's data source.
class TF_NotasEntradaItemBase : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_NotasEntradaItemBase(QWidget* owner, const QString& name, db::DataSource* ds);
    db::DataSource* fonte() const { return ds_; }
    // Recomputes the unreleased IBS/CBS values of the item.
    virtual void prc_liberadoIBSCBS(QObject* Sender, bool pSetFocus, bool pRealizaValidacoes);
    TProcRecalcIBSCBS recalculo();

protected:
    ui::DBEdit* campo(const char* nome, const QString& rotulo, const QString& coluna);
    ui::DBText* texto(const char* nome, const QString& coluna);
    db::DataSource* ds_;
};

