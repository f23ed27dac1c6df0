#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"): the new title of a substitute
// or complementary slip. It proposes the next installment's number, the title's accounting account,
// charging species, bank, account, due date and value; "&Gravar" makes the new title through the database
// package, "&Desfazer" removes it while it has no slip; "&Imprime" shows the new title's slip (locally, or
// through the slip service for accounts remitted there), or opens the slip window when it has none;
// "&Detalhes" shows the new title. The coded fields check what is typed on leaving and have look-ups (F3).
#include "finance/receivables/plug_boleto_cliente.h"
#include "framework/consult_form5.h"
#include "platform/db/data_source.h"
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
    // The bank when the bank or account field was entered, and as confirmed on leaving the bank field.
    double OldCodBanco = 0, NewCodBanco = 0;
    // The chosen charging species' daily interest and fine when it fixes the bank, else 0.
    double mora = 0, multa = 0;

    ui::Label *txtCliente = nullptr, *txtValor = nullptr, *txtDescricaoContaContabil = nullptr,
              *txtDescricaoEspecieCobranca = nullptr, *txtDescricaoBanco = nullptr, *txtDescricaoContaCorrente = nullptr;
    ui::Edit *edtTitulo = nullptr, *edtContaContabil = nullptr, *edtEspecieCobranca = nullptr, *edtBanco = nullptr,
             *edtContaCorrente = nullptr;
    ui::SpeedButton *btnContaContabil = nullptr, *btnEspecieCobranca = nullptr, *btnBanco = nullptr,
                    *btnContaCorrente = nullptr;
    ui::DateEdit* edtDataVencimento = nullptr;
    ui::RadioGroup* cxRadioGroupValor = nullptr;  // "Aberto" 0, "Atualizado" 1
    ui::SpeedButton* B_Gravar = nullptr;
    db::Query Q_TituloReceberGerado, Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto;
    db::DataSource DS_TituloReceberGerado{&Q_TituloReceberGerado};
    finance::receivables::ClientePlugBoleto plugBoleto;

    void FormShow();
    void cxRadioGroupValorClick();
    void B_GravarClick();
    void b_imprimeClick();
    void b_detalheClick();
    void FormClose();

    // Field exits (a refusal warns, keeps the focus in the field and raises ui::Abort) and look-ups.
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteExit();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    // True when an account was chosen.
    bool btnContaCorrenteClick();
    // The first free number after the list's current title: its next installment.
    QString numeroProposto();
    // The title made from the list's current title (0 when none).
    double tituloGerado();

  private:
    double original() const;
    db::Query& linha() const;
    // The account's condition of belonging to the list row's local company or one of its branches, when the
    // editor works by local company (binds :LOCAL); empty otherwise.
    QString condicaoEmpresaLocal(const QString& conta) const;
    QString contasDoBanco() const;
    void bindEmpresaLocal(db::Query& q) const;
    void limpaContaCorrente();
    TF_Titulo_Receber_Novo_Detalhe* editor_;
    double valorAberto_ = 0, valorAtualizado_ = 0;
};
