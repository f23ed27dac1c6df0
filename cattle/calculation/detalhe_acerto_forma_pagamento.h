#pragma once
// Detalhes da Forma de Pagamento: the editor of one payment-form line of the settlement detail window. It
// edits the window's current Q_FormaPagamento row; the window checks and completes the line when it is
// posted, reading the values this editor remembered (old percentage and value, whether the percentage
// changed, the settlement's occurrence balance). Besides the common editor it dates the line from the
// slaughter or settlement date and proposes the commitment by the form's days.
#include <QString>

#include "cattle/calculation/forma_pagamento_editores.h"

class TF_ItemFaturamentoDetalhe;

class TF_DetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
  public:
    explicit TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* janela);
    ~TF_DetalheAcertoFormaPagamento() override;

    double porcentagem_anterior = 0, valor_anterior = 0;
    QString Old_Porcentagem, New_Porcentagem;
    double VvalorOcorrencia = 0;

    void FormShow() override;
    void DBEdit1Exit();
    void DBEdit3Enter();
    void DBEdit3Exit();

  private:
    TF_ItemFaturamentoDetalhe* janela_;
};
