#pragma once
// Acerto: the settlements (situation 'C') of one purchase order, opened from the order's detail window;
// Detalhe Acerto: one settlement's figures, its ICMS statement and its payment-form lines; Itens do Acerto
// Forma de Pagamento: the dialog in which a payment-form line is created, changed or deleted. Only the
// payment-form lines are written here.
#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class Label;
class MenuItem;
class SpeedButton;
}  // namespace ui

class TF_AcertoDetalhe;
class TF_AcertoDetalheItem;

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Acerto(QWidget* owner = nullptr);
    ~TF_Acerto() override;

    double FIdOrdemCompraGado = 0;
    db::Query* Q_Parametros;
    TF_AcertoDetalhe* F_AcertoDetalhe = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void MainTableAfterOpen() override;
    void B_AlteraClick() override;
};

class TF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_AcertoDetalhe(TF_Acerto* browser);
    ~TF_AcertoDetalhe() override;

    db::Query* Q_FormaPagamento;
    db::DataSource* DS_FormaPagamento;
    db::UpdateSql* Upd_FormaPagamento;
    ui::SpeedButton *SpeedButton1, *SpeedButton5, *SpeedButton2;
    ui::DBGrid* DBGrid2;
    TF_AcertoDetalheItem* F_AcertoDetalheItem = nullptr;

    void FormShow() override;
    void SpeedButton1Click(QObject* sender);
    void Q_FormaPagamentoBeforePost(db::Query& q);
    TF_Acerto* browser() const { return browser_; }

  private:
    TF_Acerto* browser_;
    void abreFormas();
};

class TF_AcertoDetalheItem : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_AcertoDetalheItem(TF_AcertoDetalhe* detalhe);
    ~TF_AcertoDetalheItem() override;

    double valor_anterior = 0, porcentagem_anterior = 0;
    int plano_contas_unificado = 0;
    db::Query *Q_EspecieTitulo, *Q_NotaEntrada;
    db::DataSource* DS_EspecieTitulo;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    ui::DBDateEdit* DBDateEdit1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label *lblFormaPagamento, *lblEmpenho, *lblTituloEmpenho;
    ui::SpeedButton *SpeedButton12, *SpeedButton1;

    void FormShow() override;
    void DBEdit1Exit();
    void DBEdit3Exit();
    void DBEdit2Exit();
    void SpeedButton12Click();
    void SpeedButton1Click();

  private:
    TF_AcertoDetalhe* detalhe_;
};

extern TF_Acerto* F_Acerto;
