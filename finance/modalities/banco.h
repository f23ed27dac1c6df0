#pragma once
// The bank registry of the incoming-notes module: the list of KORVA_FIN.BANCO and the detail of one bank
// (identification, electronic-payment remittance parameters, cheque print positions, bar-code types with
// their slip field maps, statement history codes, financial products). A bank whose slips were homologated
// keeps its code, name and correspondent flag.
#include "framework/detail_grid2.h"
#include "framework/entry_grid2.h"
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class PageControl;
}  // namespace ui

class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco_Detalhe(QWidget* owner, db::DataSource* dsBanco);
    ~TF_Banco_Detalhe() override;

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    ui::DBCheckBox* DBCheckBox1 = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::DBLookupComboBox* cbLeiaute = nullptr;
    db::Query* Q_Leiaute = nullptr;
    db::DataSource* DS_Leiaute = nullptr;
    db::Query *Q_TipoCodBar = nullptr, *Q_ProdutoFinanceiro = nullptr, *Q_HistConcBanco = nullptr;
    db::UpdateSql *Upd_TipoCodBar = nullptr, *Upd_ProdutoFinanceiro = nullptr, *Upd_HistConcBanco = nullptr;
    db::DataSource *DS_TipoCodBar = nullptr, *DS_ProdutoFinanceiro = nullptr, *DS_HistConcBanco = nullptr;
    TF_TipoCodBar* F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

    void FormShow() override;
    void DBEdit1Exit();
    void HabilitaDadosBanco(bool habilita);
    // Saves a bank being inserted or edited and puts it back in edit, so that sub-rows refer to a stored
    // bank.
    void GravaBancoPendente();

    // Bar-code types.
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    // Financial products.
    void SpeedButton2Click();
    void SpeedButton4Click();
    // Statement histories.
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();

  private:
    db::DataSource* dsBanco_;
    QString codigoAoEntrar_;  // the bank code when the user entered its field
    db::Query& banco() const;
};

class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco(QWidget* owner = nullptr);
    ~TF_Banco() override;
    db::Query* Q_Banco = nullptr;
    db::UpdateSql* UpdateSQL1 = nullptr;
    db::DataSource* DS_Banco = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
};

// The position dialogs of the "Cheque" page: row and column of one printed item, straight on the bank row.
class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque(QWidget* owner, const QString& nome, const QString& legenda, db::DataSource* ds,
                            const QString& linha, const QString& coluna, bool focaLinha);
    QWidget *edLinha = nullptr, *edColuna = nullptr;
    void FormShow() override;
    void B_SairClick(QObject* sender) override;

  private:
    bool focaLinha_;
};

// True when slips of an account of this bank (or of an account that has one of this bank's accounts as
// its correspondent) were homologated.
bool ExisteHomologacaoBoleto(double codigoBanco);

// Opens the bank list modally and releases it (the modality window's "Cadastrar Bancos").
void AbreListaBancos();

extern TF_Banco* F_Banco;
