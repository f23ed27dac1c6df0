#pragma once
// Gera Pesagem das Carcaças: writes the carcass weighings of one slaughter lot without a scale, from a head
// count, an average half-carcass weight and a species; it can overwrite the lot's weighings, continue their
// numbering, or remove the generated rows again.
#include <functional>

#include "cattle/weighing/lote_pesagem.h"
#include "framework/form5.h"

namespace ui {
class DateEdit;
class TimeEdit;
class Label;
class NumericEdit;
class SpeedButton;
}  // namespace ui

class TF_GeraPesagemCarcaca : public TF_Single_Form5 {
    Q_OBJECT
  public:
    // The lot defaults to the one current in the order detail window.
    explicit TF_GeraPesagemCarcaca(QWidget* owner = nullptr, const LotePesagem& lote = loteAtualDetalhe());

    double peso_minimo = 0, peso_maximo = 0, ValorPercentual = 0, ValorRandomico = 0, ValorCalculado = 0;
    int quantidade_cabecas = 0, numero_carcaca = 0;
    LotePesagem lote;
    // A uniform whole number in [0, n). Seeded from the clock on show unless one is set before.
    std::function<int(int n)> aleatorio;

    ui::NumericEdit *NumEdit1, *NumEdit2, *NumEdit3;
    ui::Label *Label9, *lblOrdem, *lblDataAbate, *lblLote;
    ui::SpeedButton *SpeedButton12, *SpeedButton2, *SpeedButton1;
    ui::DateEdit* MovrenDateTimeEdit1;
    ui::TimeEdit* edtHoraAbate;  // the slaughter's start time beside its date

    void FormShow() override;
    void B_SairClick(QObject* sender) override;  // "&Executa"
    void SpeedButton2Click();                   // "&Desfazer"
    void NumEdit1Exit();
    void NumEdit3Exit();
    void SpeedButton12Click();
    void GeraPesagens();
    void SobrepoeCarcacas();
    void UpdateCarcacas();

  private:
    void pesos(double& peso1, double& peso2);
    QVariant classificacao(double total);
    [[noreturn]] void ultrapassa();
    void gravaPesagens(const std::function<void()>& escreve);
    std::vector<double> sobrepor_;  // ids of the weighings the replace path overwrites, in id order
};
