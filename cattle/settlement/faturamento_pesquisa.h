#pragma once
// Pesquisa Ordens de Compra: every filter of the billing main window's list. Its search rebuilds the
// list and both totals from their stored texts and opens them.
#include "platform/ui/form.h"

namespace db {
class Query;
class DataSource;
}  // namespace db

namespace ui {
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class Label;
class MenuItem;
class NumericEdit;
class PopupMenu;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_FaturamentoPesquisa : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_FaturamentoPesquisa(QWidget* owner = nullptr);
    ~TF_FaturamentoPesquisa() override;

    ui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    ui::NumericEdit *NumEdit4, *NumEdit5, *NumEdit6;
    ui::Label *Label6, *Label7;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::CheckBox* CheckBox7;
    ui::RadioGroup* RadioGroup1;
    ui::DateEdit *MovrenDateTimeEdit1, *MovrenDateTimeEdit2;
    ui::CheckBox *CheckPendentes, *CheckFechadas, *CheckRecebidas, *CheckCalculadas, *CheckAprovadas, *CheckCanceladas;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem *Localizar1, *Sair1, *TrazerTudo1;
    db::Query* Q_Especie;
    db::DataSource* DS_Especie;
    double assessor = 0, proprietario = 0;

    void FormShow();
    void SpeedButton1Click();
    void NumEdit4Exit();
    void NumEdit5Exit();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void CheckBox7Click();
    void TrazerTudo1Click();

  private:
    void codigoEntidade(ui::NumericEdit* edit, ui::Label* rotulo, double& id, int tipo, const QString& recusa);
};
