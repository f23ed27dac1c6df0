#pragma once
// Detalhes da Forma de Pagamento: the editor of one payment-form line of the settlement detail window. It
// edits the window's current Q_FormaPagamento row; the window checks and completes the line when it is
// posted, reading the values this editor remembered (old percentage and value, whether the percentage
// changed, the settlement's occurrence balance).
#include <QString>

#include "framework/detail_grid5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_ItemFaturamentoDetalhe;

class TF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* janela);
    ~TF_DetalheAcertoFormaPagamento() override;

    double porcentagem_anterior = 0, valor_anterior = 0;
    QString Old_Porcentagem, New_Porcentagem;
    double VvalorOcorrencia = 0;
    int plano_contas_unificado = 0;

    db::Query* Q_EspecieTitulo;
    db::DataSource* DS_EspecieTitulo;
    ui::DBEdit *DBEdit1 /* payment form */, *DBEdit3 /* % */, *DBEdit4 /* value */, *DBEdit2 /* commitment */;
    ui::DBText *DBText1, *DBText2;
    ui::DBDateEdit* MovrenDBDateTimeEdit1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* lblEmpenho;
    ui::SpeedButton *SpeedButton12, *SpeedButton1;

    void FormShow() override;
    void SpeedButton12Click();
    void DBEdit1Exit();
    void DBEdit3Enter();
    void DBEdit3Exit();
    void SpeedButton1Click();
    void DBEdit2Exit();

  private:
    db::Query& linha() const;
    void travaVencimento(bool trava);
    TF_ItemFaturamentoDetalhe* janela_;
};
