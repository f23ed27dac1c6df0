#pragma once
// "Detalhes Nota Fiscal": one note of a billed load, edited over the invoiced-note browser's note query:
// header, items with their weighings, transport, discounts, tax lines and receivables. Plant companies
// ("FRIG", "SOAP") use the batch-less item, title and total queries. "Detalhes Item" edits one item and its
// weighings.
#include <QString>
#include <functional>

#include "framework/detail_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
class Edit;
class Label;
class MenuItem;
class PageControl;
class PopupMenu;
class TabSheet;
}  // namespace ui

class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* nota);
    ~TF_Faturamento_Nota_Saida_Item() override;

    ui::DBEdit *EdtProduto, *EdtQuantidade, *EdtValorUnitario, *EdtDesconto, *EdtPeso, *EdtValorTotal,
        *EdtDescricao, *EdtPauta;
    ui::DBRadioGroup* RgTipoUnidade = nullptr;  // "Peso" 'P' / "Unidade" 'U'
    ui::Label *Lb_Desconto, *Lb_Percentual;
    db::Query* Q_Item_Lote = nullptr;
    db::UpdateSql* Upd_Item_Lote = nullptr;
    db::DataSource* DS_Item_Lote = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton *B_AdicionaPesagem, *B_ModificaPesagem, *B_ExcluiPesagem;
    ui::SpeedButton* B_Produto = nullptr;  // product look-up (F3 in the box)
    // The weighings grid's menu: add and delete; its modify entry is hidden.
    ui::PopupMenu* PopupMenuPesagens = nullptr;
    ui::MenuItem *AdicionaPesagem1, *ModificaPesagem1, *ExcluiPesagem1;

    void FormShow() override;
    void B_NovoClick() override;
    void FormCloseQuery(bool& canClose);
    // The item value of the editor: quantity (or, for a weighed "FRIG" item, weight) times the net price,
    // to cents half to even.
    void Valor_Total();
    static double ValorItem(const QString& ramo, const QString& tipoUnidade, int indiceTipo, double quantidade,
                            double peso, double valorUnitario, double desconto);
    // The item's weighings agree with its quantity; refuses (message, item back in edit) when not.
    void Verifica_Pesagens();
    // Products of the module; outside "METODO_C" a note with an order offers only that order's products.
    void B_ProdutoClick();

  private:
    void abrePesagens();
    TF_Faturamento_Nota_Saida* nota_;
    bool pesagemNova_ = false;  // the weighing being posted is a new one
    double pesoExcluido_ = 0;   // the weight of the weighing being deleted
};

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada* browser);
    ~TF_Faturamento_Nota_Saida() override;

    QString numero_pedido;
    int plano_contas_unificado = 0;
    QString Log_Korva;

    db::Query *Q_Item_Saida, *Q_Desconto_Nota, *Q_Tributacao_Saida, *Q_Totais, *Q_Titulos, *Q_ValidaPedido,
        *Q_Total_Desconto;
    db::UpdateSql *Upd_Item_Saida, *Upd_Desconto_Nota;
    db::DataSource *DS_Item_Saida, *DS_Desconto_Nota, *DS_Tributacao_Saida, *DS_Titulos, *DS_Totais;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TS_Itens, *TS_Transporte, *TS_Valores, *TS_Titulos;
    ui::DBEdit *EdtNota, *EdtEmissao, *EdtSaida, *EdtPedido, *EdtCliente, *EdtCategoria, *EdtEspecie, *EdtSerie,
        *EdtSeloNumero, *EdtSeloDigito, *EdtSeloSerie, *EdtTransportadora, *EdtTipoFrete, *EdtFrete, *EdtAliquotaFrete,
        *EdtVolumes, *EdtEspecieVolumes, *EdtMarca, *EdtPesoBruto, *EdtPesoLiquido, *EdtTotalProdutos, *EdtValorTotal;
    ui::Label *Lb_Cliente, *Lb_Categoria, *Lb_Transportadora, *Lb_Especie, *Lb_Agente, *Lb_Condicao, *Lb_TotalDesconto,
        *Lb_TotalProdutos, *Lb_TotalDescontos, *Lb_TotalNota;
    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;  // species, agent, payment condition
    ui::DBGrid *DBGridItens, *DBGridDescontos, *DBGridTributos, *DBGridTitulos;
    ui::SpeedButton *B_AdicionaItem, *B_ModificaItem, *B_ExcluiItem, *B_AdicionaDesconto, *B_ModificaDesconto,
        *B_ExcluiDesconto, *B_GerarTributos, *B_GerarTitulos, *B_AdicionarTitulos, *B_ModificarTitulos;
    // Look-up buttons of the boxes (F3 in a box presses its button).
    ui::SpeedButton *B_Pedido, *B_Cliente, *B_Categoria, *B_Transportadora, *B_Especie, *B_Agente, *B_Condicao;
    // Hidden entries whose shortcuts select the pages.
    ui::PopupMenu* PopupMenuPaginas = nullptr;
    ui::MenuItem *Itens1, *Transporte1, *Valores1, *Titulos1;
    // Grid menus: each entry presses its button while the button is enabled.
    ui::PopupMenu *PopupMenuItens = nullptr, *PopupMenuDescontos = nullptr;
    ui::MenuItem *AdicionaItem1, *ModificaItem1, *ExcluiItem1;
    ui::MenuItem *AdicionaDesconto1, *ModificaDesconto1, *ExcluiDesconto1;  // Insert, Enter, Ctrl+Delete
    // Hidden shortcuts of the titles buttons: Ctrl+G on the titles page, Insert and Enter in the titles grid.
    ui::PopupMenu *PopupMenuPaginaTitulos = nullptr, *PopupMenuTitulos = nullptr;
    ui::MenuItem *GerarTitulos1, *AdicionarTitulos1, *ModificarTitulos1;

    TF_Faturamento_Nota_Saida_Item* item() const { return item_; }
    TF_Nota_Faturada* browser() const { return browser_; }

    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    bool empresaFrigorifico() const;
    QString metodo() const;

    // Exits of the header boxes.
    void PedidoExit();
    void ClienteExit();
    void Edit3Exit();
    void Edit1Exit();
    void Edit2Exit();
    void CategoriaExit();
    void TransportadoraExit();
    // Look-ups: the chosen value goes into the box and the box's exit runs.
    void B_PedidoClick();
    void B_ClienteClick();
    void B_CategoriaClick();
    void B_TransportadoraClick();
    void B_EspecieClick();
    void B_AgenteClick();
    void B_CondicaoClick();
    // Items.
    void B_AdicionaItemClick();
    void B_ModificaItemClick();
    void B_ExcluiItemClick();
    void AuditoriaItem(const QString& inicio, const QString& acao);
    void CalculaPesoB();
    // Totals, tax lines, discounts, titles.
    void Atualiza_Totais();
    void B_GerarTributosClick();
    void B_AdicionaDescontoClick();
    void B_ExcluiDescontoClick();
    static QString TipoDesconto(const QString& descricao);
    void AbreTitulos();
    void B_GerarTitulosClick();
    // A title typed or altered in the receivables' detail window.
    void B_AdicionarTitulosClick();
    void B_ModificarTitulosClick();
    // Adds `peso` (negative: takes it off) to the note's net weight, stored and in the note row.
    void somaPesoLiquido(double peso);

  private:
    std::function<bool()> faturamentoAnterior_;
    void gravaNota();
    void Q_Item_SaidaAfterInsert();
    void Q_Item_SaidaBeforePost();
    void abreDaNota(db::Query& q);
    TF_Nota_Faturada* browser_;
    TF_Faturamento_Nota_Saida_Item* item_ = nullptr;
    double item_saida = 0;
    QString sqlItens_, sqlTitulos_, sqlTotais_;
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;
extern TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item;
