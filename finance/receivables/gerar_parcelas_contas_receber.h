#pragma once
// "Gerar Parcelas Contas Receber": further receivables as installments of the title being edited, each a
// copy of it with a new key, the next installment number and its own due date. The keys created go to id
// list 33, so that the receivables list links them to its outgoing note when it closes.
#include <QDate>
#include <QString>

#include "framework/form.h"

namespace ui {
class Edit;
class Label;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Receber_Novo_Detalhe;

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* editor);

    double v_new_sequencial = 0;
    QString v_numero_titulo;

    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr;
    ui::RadioGroup* MovrenRadioGroup1 = nullptr;
    ui::Label *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    ui::SpeedButton* B_OK = nullptr;

    // What the editor sets before showing: the source's due date and value, one installment, "Projeção Dias".
    void prepara(const QDate& vencimento, double valor);
    void FormShow() override;
    void MovrenRadioGroup1Click();
    void Edit1Exit();
    void B_OKClick();

  private:
    TF_Titulo_Receber_Novo_Detalhe* editor_;
};
