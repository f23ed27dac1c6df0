#pragma once
// Pesquisa Ordem de Compra: reloads the purchase-order browser with filters (order, adviser, rancher of the
// order or of its settled notes, species, a date range on one of four dates, situations).
#include "platform/ui/form.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Edit;
class Label;
class MenuItem;
class PopupMenu;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraPesquisa : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraPesquisa(QWidget* owner);
    ~TF_OrdemCompraPesquisa() override;

    ui::Edit *NumEdit6, *NumEdit4, *NumEdit5, *NumEdit1;
    ui::Label *Label6, *Label7, *Label8;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::CheckBox* CheckBox7;
    ui::RadioGroup* RadioGroup1;
    ui::DateEdit *MovrenDateTimeEdit1, *MovrenDateTimeEdit2;
    ui::CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    ui::SpeedButton* SpeedButton1;
    // Look-ups of the adviser, the order's rancher and the notes' rancher (F3 in their edits).
    ui::SpeedButton *SpeedButton2, *SpeedButton3, *SpeedButton4;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Localizar1;  // F9
    db::Query* Q_EspecieGado;
    db::DataSource* DS_EspecieGado;
    double assessor = 0, proprietario = 0;

    void FormShow();
    void CheckBox7Click();
    void NumEdit4Exit();
    void rancherExit(ui::Edit* edit, ui::Label* label, ui::Edit* outro, ui::SpeedButton* outroBotao);
    void SpeedButton1Click();
    // Opens the entity look-up of the relationship type (6 adviser, 5 rancher) for `edit`.
    void pesquisaEntidade(ui::Edit* edit, int tipo);
};
