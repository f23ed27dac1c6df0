#pragma once
// "Detalhes Item Saída - Faturamento": the editor of one product item of an outgoing note made from a billed
// sales order. The item's product, quantities and values are shown only; the user changes its nature of
// operation (CFOP) and its taxes, through the item tax panel. The item's lots are checked against its
// quantity when the window closes under the counted-items billing method, and lot changes are written with
// the item.
#include <QHash>

#include "framework/detail_grid5.h"

class TPainelTributosItem;
class IDetalheItensSaida;

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBEdit;
class DBRadioGroup;
class DBText;
class GroupBox;
class PageControl;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_NotasFiscaisFaturamentoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // `itens` is the note detail's product-item data source; `detalhe` the detail it is opened from.
    TF_NotasFiscaisFaturamentoItensDetalhe(QWidget* owner, db::DataSource* itens,
                                           IDetalheItensSaida& detalhe);
    ~TF_NotasFiscaisFaturamentoItensDetalhe() override;

    ui::Panel* PanelProduto = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit2 = nullptr,
               *DBEditNCM = nullptr, *DBEdit5 = nullptr;
    ui::SpeedButton *b_produto = nullptr, *SpeedButton1 = nullptr;
    ui::DBText *DBTextDescricao = nullptr, *DBTextValorTotal = nullptr, *DBTextPauta = nullptr,
               *DBTextNatureza = nullptr;
    ui::DBRadioGroup* MovrenDBRadioGroup1 = nullptr;
    ui::GroupBox* GroupTributacao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    TPainelTributosItem* Painel = nullptr;

    // The item's lots (cached; written with the item) and their data source.
    db::Query* Q_Item_Lote = nullptr;
    db::DataSource* DS_Item_Lote = nullptr;
    db::UpdateSql* Upd_Item_Lote = nullptr;

    // Columns of the detail's product-item query where it names the tax panel's columns its own way.
    static QHash<QString, QString> colunasItem();

    // Called by the detail's item list.
    void configurarDief(const QString& operacao, const QString& tipoNatureza, double valorImposto);
    void prc_liberadoIBSCBS(db::DataSource* origem, int, int);

    void FormShow() override;
    void DBEdit5Exit();
    void existeProduto(bool saida);
    // The product lookup (the button is disabled in this window; the rule stands for when it is enabled).
    void b_produtoClick();
    // False (after the message) when the item's lots do not add up to its quantity.
    bool Verifica_Pesagens();
    void Q_Item_LoteAfterInsert();
    void Q_Item_LoteBeforePost();
    void B_NovoClick() override;

  private:
    db::Query& item() const;
    bool emEdicao() const;
    void postaLote();
    db::DataSource* itens_;
    IDetalheItensSaida& detalhe_;
    double pesoAntesLote_ = 0;
    // Whether this opening is of a new item, the item's quantity as it found it, and whether a lot was posted or
    // deleted since.
    bool novoAbertura_ = false;
    QVariant quantidadeAbertura_;
    bool lotesMexidos_ = false;
};
