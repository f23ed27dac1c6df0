#pragma once
// Adiantamentos: the editor of one advance of a purchase order (payment date, amount, type, payee and its
// bank account or PIX key, title species, deduction in the final settlement), and Contas Bancárias do
// Favorecido: the dialog that links a registered account of the rancher to the order.
#include "framework/detail_grid5.h"
#include "platform/report/document.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class Button;
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
class CheckBox;
class Label;
class SpeedButton;
}  // namespace ui

class TF_OrdemCompraDetalhe;

class TF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraAdiantamento(TF_OrdemCompraDetalhe* detalhe);
    ~TF_OrdemCompraAdiantamento() override;

    ui::DBDateEdit* MovrenDBDateTimeEdit1;
    ui::DBLookupComboBox* DBComboBox1;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit8, *DBEdit5, *DBEdit9,
        *edtCnpjCpf, *MemoChavePix;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBRadioGroup *DBRadioGroup1, *rdgTipoFavorecido, *rdgTipoChavePix;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::CheckBox* ChkBxIncluirContaCorrenteEntidade;
    ui::SpeedButton* B_Imprimir;
    db::Query* Q_Especie_Titulo;
    db::DataSource* DS_Especie_Titulo;
    db::Query* Q_Tipos;  // the seven kinds of advance "Tipo" lists
    db::DataSource* DS_Tipos;

    void FormShow() override;
    void B_GravaClick() override;
    void MemoChavePixExit();
    // The advance slip of an advance being altered, in the preview.
    void B_ImprimirClick();
    report::Document reciboAdiantamento();
    void MemoChavePixKeyPress(QChar& key);
    void DBComboBox1Exit();
    // Payee controls by the account and key type, and the data that no longer fit them.
    void habilitaDadosFavorecido();
    void limpaDadosFavorecido();
    // After the save: the rancher's supplier registration takes the payee's payment data when asked.
    void atualizaCadastroFornecedor();
    // The species chosen and the deduction box, written into the advance before it posts.
    void copiaParaAdiantamento(db::Query& adiantamento);

    // --- Look-ups of bank, accounting account (or commitment) and paying company, the choice of a
    //     registered account of the rancher, and the payee's tax-number mask
    //     (ordem_compra_adiantamento_pesquisas.cpp).
    ui::DBEdit *DBEdit6 = nullptr, *DBEdit7 = nullptr;
    ui::SpeedButton *SpeedButton12 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr,
                    *SpeedButton3 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText2 = nullptr, *DBText3 = nullptr;
    ui::Label *lblEmpenho = nullptr, *lblCnpjCpf = nullptr;
    // The configuration's unified chart of accounts: the commitment field holds an accounting account.
    int plano_contas_unificado = 0;
    void criaPesquisas();
    void SpeedButton12Click();
    void DBEdit3Exit();
    void SpeedButton1Click();
    void DBEdit6Exit();
    void SpeedButton2Click();
    void DBEdit7Exit();
    void SpeedButton3Click();
    void mascaraDocumentoFavorecido();
    // The mask of an entity's tax number, the entity by its id (porId) or by its code.
    static QString mascaraCnpjCpfEntidade(bool porId, double entidade);

  private:
    TF_OrdemCompraDetalhe* detalhe_;
};

// Accounting accounts an advance may use under the unified chart of accounts: active financial
// commitments equal to a leaf account of the company or of a company it is a branch of. `empresa` is a
// number bound as :EMPRESA.
QString ContasContabeisAdiantamento();
// The active financial commitments that the logged-in employee's cost objects may use in company :EMPRESA.
QString EmpenhosFuncionarioAdiantamento();

class TF_OrdemCompraContaFavorecido : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_OrdemCompraContaFavorecido(TF_OrdemCompraDetalhe* detalhe);
    ui::DBEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit8, *DBEdit9, *edtCnpjCpf;
    ui::DBRadioGroup *rdgTipoFavorecido, *DBRadioGroup1;
    ui::Button *B_Grava, *B_Sair;
    ui::SpeedButton* SpeedButton12;  // bank look-up (F3 in the bank code)
    ui::SpeedButton* SpeedButton3;   // chooses one of the rancher's registered accounts
    ui::DBText* DBText2;             // the bank's name
    ui::Label* lblCnpjCpf;
    void B_GravaClick();
    void DBEdit3Exit();
    void SpeedButton3Click();
    void mascaraDocumento();

  private:
    TF_OrdemCompraDetalhe* detalhe_;
};
