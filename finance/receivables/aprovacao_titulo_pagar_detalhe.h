#pragma once
// "Detalhes da Devolução": a read-only consultation of the receivable title of a sales return: its order,
// notes, number and agent, its collection instructions, the returned items that carry a discount and the
// agent's commission account for the order with totals. From it the title opens read-only and the return's
// order is consulted.
#include "framework/consult_form.h"

namespace db {
class DataSource;
}
namespace ui {
class DBGrid;
class DBText;
class PageControl;
class TabSheet;
}  // namespace ui

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* owner = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    int titulo_historico = 0;
    // The return row current in the caller (mode 1): its title and the order of the caller's order record.
    double sequencialTituloReceber = 0;
    double sequencialPedido = 0;

    db::Query *Q_Detalhes = nullptr, *Q_Instrucao = nullptr, *Q_Comissao = nullptr, *Q_ContaCorrente = nullptr;
    db::DataSource *DS_Detalhes = nullptr, *DS_Instrucao = nullptr, *DS_Comissao = nullptr, *DS_ContaCorrente = nullptr;
    ui::DBText *DBT_Pedido = nullptr, *DBT_NotaFiscal = nullptr, *DBT_Titulo = nullptr, *DBT_Agente = nullptr;
    ui::DBText *DBT_ValorPedido = nullptr, *DBT_Comissao = nullptr, *DBT_Extorno = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabInstrucoes = nullptr, *TabItens = nullptr, *TabContaCorrente = nullptr;
    ui::DBGrid *gridInstrucoes = nullptr, *gridItens = nullptr, *gridConta = nullptr;

    void FormShow() override;
    void b_detalheClick();
    void b_imprimeClick();
};
