#pragma once
// "Gerar Frete": turns the notes selected in the invoiced-notes window into road freight bills through the
// freight package, with the sender, price table and rate (manual freight) or the orders' weights and values
// (automatic freight), the cargo nature, payer, carrier, freight type and remarks; then lists the bills.
#include "framework/form.h"

namespace db {
class Query;
}
namespace ui {
class Edit;
class GroupBox;
class Label;
class Memo;
class NumericEdit;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_GerarFrete : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarFrete(QWidget* owner = nullptr);
    ~TF_GerarFrete() override;

    ui::NumericEdit *NumEdit1 = nullptr, *NumEdit2 = nullptr, *NumEdit3 = nullptr, *NumEdit4 = nullptr,
                    *NumEdit5 = nullptr, *NumEdit6 = nullptr, *NumEdit7 = nullptr, *NumEdit9 = nullptr;
    ui::Label *Label1 = nullptr, *Label11 = nullptr, *Label2 = nullptr, *Label9 = nullptr, *Label3 = nullptr,
              *Label16 = nullptr, *Label22 = nullptr;
    ui::RadioGroup *MovrenRadioGroup1 = nullptr, *cxRadioGroup1 = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::Memo* Memo1 = nullptr;
    ui::GroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *b_Entidade_Remetente = nullptr, *B_InsereObservacao = nullptr,
                    *SpeedButton2 = nullptr, *B_Cidade_Destino = nullptr, *B_NaturezaCarga = nullptr,
                    *SpeedButton4 = nullptr, *b_transportadora = nullptr;
    db::Query *Q_Parametros = nullptr, *Q_Peso = nullptr, *Q_FretePedidoAutomatico = nullptr,
              *Q_Transportadora = nullptr;
    bool automatico = false;

    void FormShow() override;
    // The lookups (also F3 in their fields): sender, price table, either cargo nature, carrier.
    void b_Entidade_RemetenteClick();
    void B_Cidade_DestinoClick();
    void NaturezaClick(ui::NumericEdit* campo, ui::Label* descricao);
    void b_transportadoraClick();
    void NumEdit1Exit();
    void NumEdit2Exit();
    void NaturezaExit(ui::NumericEdit* campo, ui::Label* descricao);
    void Edit1Exit();
    void B_InsereObservacaoClick();
    void SpeedButton2Click();
    void SpeedButton1Click();

  private:
    QVariant empresa() const;
    QVariant romaneio() const;
};

extern TF_GerarFrete* F_GerarFrete;
