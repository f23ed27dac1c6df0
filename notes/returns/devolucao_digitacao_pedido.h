#pragma once
// "Digitação Pedido": the sales order made for returned goods that are invoiced again. The header edits the
// return wizard's order record in place; the items come from the returned products and are corrected in
// the grid, each saved row checked against the order's price table. Saving opens a load list for the
// orders of the run at closing; an order left without items, or with unpriced items the user abandons,
// is deleted with its link to the return.
#include <QString>

#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class Label;
class Memo;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_DevolucaoMercadoriaAssistente;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente);
    ~TF_DevolucaoDigitacaoPedido() override;

    QString vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool vRepresentanteDigitando = false;
    QString vTipoRepresentante;
    bool efetivado = false;
    bool Historico_Pedido = false;

    ui::DBEdit *dbEmpresa = nullptr, *dbRegiaoVenda = nullptr, *dbEquipeVenda = nullptr, *dbRepresentante = nullptr,
               *dbCliente = nullptr, *dbSecao = nullptr, *dbCategoria = nullptr, *dbTabelaPreco = nullptr,
               *dbCondicaoPagamento = nullptr, *dbEspecie = nullptr;
    ui::Panel *pnlRegiaoVenda = nullptr, *pnlEquipeVenda = nullptr, *pnlSecao = nullptr;
    ui::SpeedButton *B_TabelaPreco = nullptr, *B_CondicaoPagamento = nullptr, *b_representante = nullptr,
                    *b_devolucao = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *b_EquipeVenda = nullptr,
                    *b_Cliente = nullptr, *b_secao = nullptr, *B_Categoria = nullptr, *B_EspeciePagamento = nullptr;
    // The look-ups of the header boxes (button or F3), each filling its field and running the box's check.
    void ligaPesquisas();
    QString sqlPesquisa(const QString& caixa) const;
    ui::Memo* MemoRomaneio = nullptr;  // " Obs. Romaneio "

    db::Query* Q_VerificaPermissao = nullptr;
    db::Query* Q_Cliente = nullptr;
    // "Situação do Cliente ": credit limit, debt, balance, order limit and situation.
    db::Query* Q_Credito_Cliente = nullptr;
    ui::Label *Lb_LimiteCredito = nullptr, *Lb_Debito = nullptr, *Lb_Saldo = nullptr, *Lb_LimitePedido = nullptr,
              *Lb_Situacao = nullptr;
    void abreCredito();

    // Items.
    db::Query* Q_Item_Pedido = nullptr;
    db::UpdateSql* UpdQ_Item_Pedido = nullptr;
    db::DataSource* DSQ_Item_Pedido = nullptr;
    db::Query* Q_Peso = nullptr;
    db::Query* Q_PPL_TABELA_PRECO = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton *b_adiciona = nullptr, *b_composicao = nullptr, *SpeedButton4 = nullptr;
    ui::Label *Lb_ValorTotal = nullptr, *Lb_PesoTotal = nullptr;

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void FormClose(bool& canClose);

    // Field checks, run when a box is left (and after a look-up filled it).
    void dbEmpresaExit();
    void dbRegiaoVendaExit();
    void dbEquipeVendaExit();
    void dbRepresentanteExit();
    void dbClienteExit();
    void dbSecaoExit();
    void dbCategoriaExit();
    void dbTabelaPrecoExit();
    void dbCondicaoPagamentoExit();
    void dbEspecieExit();
    // The discounts tab by the agent's and the client's flags.
    void ConfiguraDescontos();
    // "Seção" panel and price-table box by the client's sections.
    void aplicaCliente();
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *tsProdutos = nullptr, *tsDescontos = nullptr, *tsObservacoes = nullptr;
    ui::Panel* pnlDescontos = nullptr;
    ui::Panel *pnlDescontoPromocional = nullptr, *pnlDescontoFinanceiro = nullptr, *pnlDescontoEspecial = nullptr;

    void b_adicionaClick();
    void b_composicaoClick();
    void SpeedButton4Click();
    void Q_Item_PedidoBeforePost();
    void Q_Item_PedidoAfterPost();
    void abreItens();
    ui::CheckBox* cbDataEntrega = nullptr;
    ui::DBDateEdit* dbDataEntrega = nullptr;
    void cbDataEntregaClick();
    void mostraDataEntrega();
    // The row's total as quantity or unit value is left.
    void recalculaTotal();
    // "Und" keys: G, K, P make the row's unit "KG"; N, U make it "UN".
    void teclaUnidade(QChar tecla);

private:
    TF_DevolucaoMercadoriaAssistente* assistente_;
    db::Query& pedido() const;
    void postaPedido();
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;

// The order of a return shown for consultation (the payable-approval detail's "&Pedido").
void ConsultaPedidoDevolucao(QWidget* dono, double sequencialPedido);
