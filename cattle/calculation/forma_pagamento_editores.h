#pragma once
// The small modal editors of one payment-form line of a settlement, for the situation detail window and for
// the price-list window. Both edit their opener's current line through the record-editor protocol: payment
// form (due date from its days, counted from today), title species, percentage, value and commitment. The
// situation editor also reports a percentage total above 100 % and keeps value and percentage in step with
// the settlement's net value.
#include <QVariant>
#include <functional>

#include "framework/detail_grid5.h"

namespace db {
class Connection;
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBDateEdit;
class DBEdit;
class DBLookupComboBox;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

namespace calculo {
// A commitment accepted under the unified chart of accounts: active, financial, an account of the company
// (or of a company the current one is a branch of) without child accounts.
bool EmpenhoValidoPlanoUnificado(db::Connection& c, const QVariant& codigoEmpenho, const QVariant& empresa);
// The check the openers run before a line is posted: the species chosen in the editor goes into the line;
// under the unified chart an invalid commitment is refused with the message and the post stops.
void ValidaLinhaPagamento(db::Query& linha, const QVariant& especieEscolhida, int planoContasUnificado,
                          const QVariant& empresa);
// The statements that write a window's payment-form lines: inserted with their situation; altered in form,
// species, date, percentage, value and commitment; deleted by key.
void PreparaGravacaoLinhas(db::UpdateSql& upd);
}  // namespace calculo

class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // `linhas` is the opener's data source over its payment-form lines.
    TCF_DetalheAcertoFormaPagamento(QWidget* owner, const QString& name, db::DataSource* linhas, bool mostraEmpenho);
    ~TCF_DetalheAcertoFormaPagamento() override;

    ui::DBEdit *DBEdit1 /* forma */, *DBEdit3 /* % */, *DBEdit4 /* valor */, *DBEdit2 /* empenho */;
    ui::SpeedButton *SpeedButton12, *SpeedButton1;
    ui::DBText *DBText1, *DBText2;
    ui::DBDateEdit* MovrenDBDateTimeEdit1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::Label* Label_Empenho;
    db::Query* Q_EspecieTitulo;
    int plano_contas_unificado = 0;

    // The species row chosen in the box (its SEQUENCIAL_ESPECIE_TITULO).
    QVariant especieEscolhida() const;

    void FormShow() override;
    void SpeedButton12Click();
    void DBEdit1Exit();
    void SpeedButton1Click();
    void DBEdit2Exit();

  protected:
    db::Query& linha() const;
    db::DataSource* linhas_;
    db::DataSource* DS_EspecieTitulo;
};

// "Detalhes Forma Pagamento" of the situation flow. `valorLiquido` gives the settlement's net value and
// `situacaoPagamento` 'N' (new line) or 'A' (altered line).
class TF_DetalheAcertoFormaPagamentoSituacao : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
  public:
    TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner, db::DataSource* linhas, std::function<double()> valorLiquido,
                                           QString situacaoPagamento);
    double valor_anterior = 0;
    QString situacao_pagamento;
    void FormShow() override;
    void DBEdit3Enter();
    void DBEdit3Exit();
    void DBEdit4Exit();

  private:
    std::function<double()> valorLiquido_;
};

// "Detalhes da Forma de Pagamento" of the price-list window's promissory-note lines.
class TF_CalculoDetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
  public:
    TF_CalculoDetalheAcertoFormaPagamento(QWidget* owner, db::DataSource* linhas);
};
