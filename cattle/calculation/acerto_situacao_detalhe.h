#pragma once
// "Detalhes do Acerto" of the situation flow: one settlement of the situation header window, its rancher and
// property, its slaughter lots (situation 'R') valued at their weighed value without taxes, its payment
// forms, the advances deducted and its occurrences.
#include "framework/detail_grid5.h"

class TF_FaturamentoDetalheSituacao;
class TF_DetalheAcertoFormaPagamentoSituacao;
namespace db {
class Connection;
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBDateEdit;
class DBGrid;
class DBText;
class MenuItem;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

namespace calculo {
// Deletes every advance deducted in the settlement (of its note or linked to it) and writes its values
// without them, in one transaction: gross = ICMS of origin + (g - f), net the same, f the Funrural on g.
void excluiAdiantamentosSituacao(db::Connection& c, double idAcerto);
}  // namespace calculo

class TF_ItemFaturamentoDetalheSituacao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_ItemFaturamentoDetalheSituacao(TF_FaturamentoDetalheSituacao& cabecalho);
    ~TF_ItemFaturamentoDetalheSituacao() override;

    QString situacao_pagamento;
    double valor_bruto = 0, subtotal = 0, adiantamento = 0, total_liquido = 0;

    ui::DBDateEdit* DBDateEdit1;
    ui::DBEdit *DBEdit1 /* pecuarista */, *DBEdit2 /* propriedade */;
    ui::DBText *DBText1, *DBText2;
    ui::SpeedButton *SpeedButton12, *SpeedButton9;
    ui::PageControl* PageControl1;
    ui::TabSheet *TabLotes, *TabPagamento, *TabAdiantamentos, *TabOcorrencias;
    ui::SpeedButton *SpeedButton4 /* + lote */, *SpeedButton6 /* - lote */, *SpeedButton3 /* parâmetros */;
    ui::SpeedButton *SpeedButton1 /* + pagamento */, *SpeedButton2 /* altera */, *SpeedButton5 /* exclui */;
    ui::SpeedButton* SpeedButton8;  // delete advances
    ui::SpeedButton *SpeedButton7 /* nova ocorrência */, *SpeedButton10 /* altera */,
        *SpeedButton11 /* exclui */;
    ui::MenuItem* AliquotaFunrural1;
    ui::DBGrid *DBGridLotes, *DBGridPagamento, *DBGridAdiantamentos, *DBGridOcorrencias;
    db::Query *Q_LotesAbatidos, *Q_ContaLotes, *Q_FormaPagamento, *Q_AdiantamentosNotaEntrada,
        *Q_OcorrenciaAcerto;

    void FormShow() override;
    void AtivaQuery();
    void SpeedButton12Click();
    void SpeedButton9Click();
    void DBEdit1Exit();
    void DBEdit2Exit();
    // Adds a lot: `idLote` 0 asks for one (or takes the only free lot of a new settlement).
    void SpeedButton4Click(double idLote = 0);
    void SpeedButton6Click();
    void SpeedButton3Click();
    void SpeedButton8Click();
    // 0 new, 1 alter, 2 delete.
    void FormaPagamento(int comando);
    void AliquotaFunrural1Click();
    // Occurrences: 0 new, 1 alter, 2 delete.
    void Ocorrencia(int comando);
    void Q_OcorrenciaAcertoBeforePost(db::Query& q);
    // A stored or deleted occurrence: the header's settlement row posted with it, in one transaction.
    void gravaComOcorrencia(bool exclusao);
    void DBGridOcorrenciasColExit(int coluna);
    void PesquisaOcorrencia();

  private:
    db::Query& acerto() const;
    double idAcerto() const;
    bool guardaLinhaAcerto();
    void reabrePagamentos();
    bool adiantamentosLancados();
    void habilita();
    TF_FaturamentoDetalheSituacao& h_;
    TF_DetalheAcertoFormaPagamentoSituacao* editor_ = nullptr;
    db::DataSource *DS_LotesAbatidos, *DS_FormaPagamento, *DS_Adiantamentos, *DS_Ocorrencias;
    db::UpdateSql *Upd_FormaPagamento, *Upd_OcorrenciaAcerto;
};
