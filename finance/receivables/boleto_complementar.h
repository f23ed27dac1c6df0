#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"): the new title of a substitute
// or complementary slip. It proposes the next installment's number, the title's accounting account,
// charging species, bank, account, due date and value; "&Gravar" makes the new title through the database
// package, "&Desfazer" removes it while it has no slip; "&Imprime" shows the new title's slip (locally, or
// through the slip service for accounts remitted there), or opens the slip window when it has none.
#include "finance/receivables/plug_boleto_cliente.h"
#include "framework/consult_form5.h"
#include "platform/db/query.h"

class TF_Titulo_Receber_Novo_Detalhe;
namespace ui {
class DateEdit;
class Edit;
class Label;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(TF_Titulo_Receber_Novo_Detalhe* editor);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo;  // "C" complementary, "S" substitute
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;

    ui::Label *txtCliente = nullptr, *txtValor = nullptr;
    ui::Edit *edtTitulo = nullptr, *edtContaContabil = nullptr, *edtEspecieCobranca = nullptr, *edtBanco = nullptr,
             *edtContaCorrente = nullptr;
    ui::DateEdit* edtDataVencimento = nullptr;
    ui::RadioGroup* cxRadioGroupValor = nullptr;  // "Aberto" 0, "Atualizado" 1
    ui::SpeedButton* B_Gravar = nullptr;
    db::Query Q_TituloReceberGerado, Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto;
    finance::receivables::ClientePlugBoleto plugBoleto;

    void FormShow();
    void cxRadioGroupValorClick();
    void B_GravarClick();
    void b_imprimeClick();
    // The first free number after the list's current title: its next installment.
    QString numeroProposto();
    // The title made from the list's current title (0 when none).
    double tituloGerado();

  private:
    double original() const;
    TF_Titulo_Receber_Novo_Detalhe* editor_;
    double valorAberto_ = 0, valorAtualizado_ = 0;
};
