#pragma once
// "Exportação dos Produtos Expedidos - Manual": the shipped quantity and weight of each item of the order
// made for returned products, typed by hand; the quantity to bill follows the quantity.
#include "framework/form.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBGrid;
class Label;
class NumericEdit;
class SpeedButton;
}  // namespace ui

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* owner = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    ui::NumericEdit* EditPedido = nullptr;
    ui::SpeedButton* B_Pedido = nullptr;
    ui::Label* Lb_Cliente = nullptr;
    db::Query* Q_Item_Pedido = nullptr;
    db::UpdateSql* Upd_Item = nullptr;
    db::DataSource* DS_Item = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    void FormShow() override;
    void EditPedidoExit();
    void B_PedidoClick();
};

extern TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual;
