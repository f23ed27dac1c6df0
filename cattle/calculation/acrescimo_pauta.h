#pragma once
// "Acréscimo Pauta Gado": the price-list surcharges of one day (an amount per head added, for one cattle
// species, to the net price-list value), listed by day, with their record editor.
#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace ui {
class DateEdit;
class DBEdit;
class Label;
class SpeedButton;
}  // namespace ui

class TF_AcrescimoPauta : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_AcrescimoPauta(QWidget* owner = nullptr);
    ~TF_AcrescimoPauta() override;

    ui::DateEdit* MovrenDateTimeEdit1;  // the day listed; new surcharges take it

    void FormShow() override;
    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen() override;
};

class TF_AcrescimoPautaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_AcrescimoPautaDetalhe(TF_AcrescimoPauta* lista);

    ui::DBEdit *DBEdit1 /* espécie */, *DBEdit3 /* valor */;
    ui::SpeedButton* SpeedButton1;
    ui::Label* LabelDescricao;

    void SpeedButton1Click();
    void DBEdit1Exit();

  private:
    TF_AcrescimoPauta* lista_;
};
