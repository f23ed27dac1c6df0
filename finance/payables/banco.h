#pragma once
// The billing module's bank registry: the list of KORVA_FIN.BANCO, the bank detail with its default
// current account and its slip field map (rows per bank), and the field-map row editor. Each window
// derives from a layout class (TCF_ plus its name) that holds only its controls.
#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
class DBText;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

// The billing module has its own bank registry beside the incoming-notes one (same window names):
// its classes live in this namespace.
namespace faturamento {

class TCF_Banco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TCF_Banco(QWidget* owner);
    ui::DBGrid* DBGrid1 = nullptr;
};

class TF_Banco : public TCF_Banco {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* owner);
    ~TF_Banco() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void B_PrintClick() override;
};

class TCF_BancoDetalhe : public TF_DetailGrid5 {
public:
    explicit TCF_BancoDetalhe(QWidget* owner);
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    ui::SpeedButton* b_conta = nullptr;
    ui::DBText* DBTextConta = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabPagamento = nullptr, *TabModelos = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton6 = nullptr,
                    *B_Cheque = nullptr, *B_Boleto = nullptr;
};

class TF_BancoConfigBoleto;

class TF_BancoDetalhe : public TCF_BancoDetalhe {
public:
    explicit TF_BancoDetalhe(TF_Banco* banco);
    ~TF_BancoDetalhe() override;
    db::Query* Q_Config_Boleto = nullptr;
    db::DataSource* DS_Config_Boleto = nullptr;
    db::UpdateSql* Upd_Config_Boleto = nullptr;
    void FormShow() override;
    void b_contaClick();
    void DBEdit4Exit();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void B_GravaClick() override;
    void B_BoletoClick();
    TF_BancoConfigBoleto* configBoleto() const { return config_; }

private:
    void gravaBanco();
    TF_Banco* banco_;
    TF_BancoConfigBoleto* config_ = nullptr;
};

class TCF_BancoConfigBoleto : public TF_DetailGrid5 {
public:
    explicit TCF_BancoConfigBoleto(QWidget* owner);
    ui::DBEdit *DBEditOrdem = nullptr, *DBEdit2 = nullptr, *DBEditDescricao = nullptr, *DBEditPosicao = nullptr,
               *DBEditTamanho = nullptr;
    ui::SpeedButton* B_Campo = nullptr;
    ui::DBRadioGroup* RG_Tipo = nullptr;
};

class TF_BancoConfigBoleto : public TCF_BancoConfigBoleto {
public:
    explicit TF_BancoConfigBoleto(TF_BancoDetalhe* detalhe);
    void DBEdit2Exit();
    void B_CampoClick();
    // Whether the name is a column of KORVA_FIN.TITULO_PAGAR (case aside).
    static bool CampoValido(const QString& nome);

private:
    TF_BancoDetalhe* detalhe_;
};

extern TF_Banco* F_Banco;
extern TF_BancoDetalhe* F_BancoDetalhe;
extern TF_BancoConfigBoleto* F_BancoConfigBoleto;

// Shows the bank list modally (the modality window's "Cadastrar Bancos").
void CadastraBancos();

}  // namespace faturamento
