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
    db::Query* Q_EspecieGado;
    db::DataSource* DS_EspecieGado;
    double assessor = 0, proprietario = 0;

    void FormShow();
    void CheckBox7Click();
    void NumEdit4Exit();
    void rancherExit(ui::Edit* edit, ui::Label* label, ui::Edit* outro);
    void SpeedButton1Click();
};
