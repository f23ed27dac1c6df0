#pragma once
// A bank's bar-code types and the field map of each (which characters of the bar code or typeable line go
// into which column of a modality row): the type editor, the field editor and the copy of a type to
// another bank.
#include "framework/detail_grid2.h"
#include "framework/filter.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class GridView;
class DBRadioGroup;
class Label;
class NumericEdit;
class SpeedButton;
}  // namespace ui

class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Config_Boleto(QWidget* owner, db::DataSource* ds);
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr,
               *DBEdit5 = nullptr;
    ui::DBRadioGroup* DBRadioGroup1 = nullptr;
    ui::SpeedButton* B_Campo = nullptr;
    void DBEdit2Exit();
    void B_CampoClick();
};

class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_TipoCodBar(QWidget* owner, db::DataSource* dsTipo);
    ~TF_TipoCodBar() override;
    ui::DBEdit *dbCodigoTipo = nullptr, *dbDescricaoTipo = nullptr;
    ui::DBCheckBox* Chk_Padrao = nullptr;
    ui::GridView* grdCfgBoleto = nullptr;
    ui::SpeedButton *bt_Adiciona = nullptr, *bt_Modifica = nullptr, *bt_Excluir = nullptr;
    db::Query* Q_Config_Boleto = nullptr;
    db::UpdateSql* Upd_Config_Boleto = nullptr;
    db::DataSource* DS_Config_Boleto = nullptr;
    TF_Config_Boleto* F_Config_Boleto = nullptr;
    void FormShow() override;
    void ChamaCadastroConfigBoleto(QObject* sender);

  private:
    db::DataSource* dsTipo_;
};

class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Copia_Config_Boleto(QWidget* owner);
    double codigoBancoOrigem = 0, idTipoCodBarOrigem = 0;
    ui::Label *L_BancoOrigem = nullptr, *L_TipoCodBarOrigem = nullptr, *Label36 = nullptr;
    ui::NumericEdit* edtBanco = nullptr;
    ui::SpeedButton* b_banco = nullptr;
    void B_OKClick() override;
    void b_bancoClick();
    void edtBancoExit();
};

// A column of KORVA_FIN.TITULO_PAGAR_MODALIDADE, by the data dictionary (the name bound as a value).
bool CampoDaModalidade(const QString& nome);
// Another type of the bank is already its default.
bool ExisteOutroTipoPadrao(double codigoBanco, double idTipoCodBar);
// Copies a type and its field rows to a bank, in one transaction: a failure leaves nothing of the copy.
void CopiaTipoCodBar(double idTipoCodBarOrigem, double codigoBancoDestino);
// The handlers of a bank's type rows (new-row values, the one-default rule).
void InstalaEventosTipoCodBar(db::Query& tipos, const std::function<double()>& codigoBanco,
                              const std::function<bool()>& padraoMarcado);
