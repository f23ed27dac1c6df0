#pragma once
// Bônus: the loyalty bonus of a purchase order (one amount with its justification) and, in its editor
// Detalhes Bônus, the bonus rows per slaughter lot, each written as soon as it is posted.
#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class SpeedButton;
}  // namespace ui

class TF_BonusDetalhe;

class TF_Bonus : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Bonus(QWidget* owner = nullptr);
    ~TF_Bonus() override;

    ui::DBLookupComboBox* DBLookupComboBox1;
    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    TF_BonusDetalhe* F_BonusDetalhe = nullptr;
    double ordem = 0;  // the billing main window's current order

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void MainTableAfterOpen() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterInsert(db::Query& q);
    void MainTableBeforePost(db::Query& q);
};

class TF_BonusDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_BonusDetalhe(TF_Bonus* lista);
    ~TF_BonusDetalhe() override;

    ui::DBEdit *DBEdit2, *DBEdit1;
    ui::DBMemo* DBMemo1;
    ui::SpeedButton *SpeedButton1, *SpeedButton2;
    ui::DBGrid* cxGrid1;
    db::Query* Q_BonusLote;
    db::DataSource* DS_BonusLote;
    db::UpdateSql* Upd_BonusLote;

    void FormShow() override;
    void cxGrid1Enter();
    void SpeedButton1Click();
    void SpeedButton2Click();
    // The lot button of the "Lote" cell: a lot of the current order.
    void escolheLote();
    void Q_BonusLoteBeforePost(db::Query& q);
    // Closing: a lot row still being changed is posted (a refused one keeps the window open), the focus goes
    // to "Bônus Fidelidade", then the base close handling.
    void FormCloseQuery(bool& canClose);

  private:
    TF_Bonus* lista_;
    void gravaBonusAlterado();
};

extern TF_Bonus* F_Bonus;
