/*
 * Lets the user correct the shipped quantity and weight of one order's items in a grid. The order
 * number comes from the smallest order in the KORVA.CLAUSULA_IN list, from the lookup button or
 * from typing, and the three routes end in EditPedidoExit, which loads the client name and the
 * items. Edits are cached per row and go to the database when the row is posted. A row still being
 * edited must therefore be posted before the query is closed or the window goes away.
 */
#include "notes/returns/devolucao_exportacao_manual.h"

#include "framework/korva.h"
#include "notes/returns/devolucao_pesquisa.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"

TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual = nullptr;

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* owner)
    : TF_Single_Form(owner, "F_DevolucaoExportacaoProdutosManual") {
    setCaption(QString::fromUtf8("Exportação dos Produtos Expedidos - Manual"));
    F_DevolucaoExportacaoProdutosManual = this;
    QHBoxLayout* l = ui::addRow(corpo);
    EditPedido = ui::labelled(l, "Pedido", new ui::NumericEdit(this, "EditPedido"));
    EditPedido->setDisplayFormat("0");
    EditPedido->decimalPlaces = 0;
    B_Pedido = new ui::SpeedButton(this, "B_Pedido", "...");
    l->addWidget(B_Pedido);
    Lb_Cliente = new ui::Label(this, "Lb_Cliente");
    l->addWidget(Lb_Cliente, 1);
    Q_Item_Pedido = new db::Query();
    Q_Item_Pedido->objectName = "Q_Item_Pedido";
    Q_Item_Pedido->setSql("SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO,\n"
                          "       I.QUANTIDADE_FATURAR\n"
                          "  FROM korva_ven.item_pedido I JOIN korva_ven.produto P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                          " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY P.CODIGO_PRODUTO");
    Upd_Item = new db::UpdateSql();
    // The quantity to bill takes the same bind as the shipped quantity: typing 12.5 stores 12.5 in
    // both columns, while the weight is stored on its own.
    Upd_Item->modifySQL.setText(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
        "  QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_Item_Pedido->cachedUpdates = true;
    Q_Item_Pedido->updateObject = Upd_Item;
    // Aborting here keeps the grid from adding rows; the update object is given a statement for
    // changed rows and none for new ones.
    Q_Item_Pedido->beforeInsert = [](db::Query&) { throw ui::Abort(); };
    Q_Item_Pedido->afterOpen = [](db::Query& q) {
        q.fieldByName("QUANTIDADE_EXPEDIDO").setDisplayFormat(",0.00");
        q.fieldByName("QUANTIDADE_PESO").setDisplayFormat(",0.00");
    };
    // With cached updates on, a post alone stays in memory, so the row is sent here at once.
    Q_Item_Pedido->afterPost = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    DS_Item = new db::DataSource(Q_Item_Pedido);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Item);
    DBGrid1->addColumn("CODIGO_PRODUTO", QString::fromUtf8("Código"), 60);
    DBGrid1->addColumn("DESCRICAO", "Produto", 220);
    DBGrid1->addColumn("QUANTIDADE_EXPEDIDO", "Quantidade", 80);
    DBGrid1->addColumn("QUANTIDADE_PESO", "Peso", 80);
    // Code and description belong to PRODUTO, which the update statement does not write.
    DBGrid1->setColumnReadOnly(0, true);
    DBGrid1->setColumnReadOnly(1, true);
    corpo->addWidget(DBGrid1, 1);
    EditPedido->onExit = [this](QObject*) { EditPedidoExit(); };
    B_Pedido->onClick = [this](QObject*) { B_PedidoClick(); };
    // Saves the row being typed if the window is closed without leaving it.
    onClose = [this](ui::Form&, ui::CloseAction&) {
        if (Q_Item_Pedido->state() == db::DataSetState::Edit) Q_Item_Pedido->post();
    };
    finishCreate();
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() {
    runDestroy();
    if (F_DevolucaoExportacaoProdutosManual == this) F_DevolucaoExportacaoProdutosManual = nullptr;
    // The data source refers to the query and the query to the update object, so they go in that
    // order.
    delete DS_Item;
    delete Q_Item_Pedido;
    delete Upd_Item;
}

void TF_DevolucaoExportacaoProdutosManual::FormShow() {
    TF_Single_Form::FormShow();
    // MIN over no rows gives null, which becomes 0, and EditPedidoExit then returns before
    // loading. With orders 812 and 815 in the list, 812 is shown first.
    const QVariant primeiro = db::defaultDatabase()->connection().scalar(
        "SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
    EditPedido->setValue(primeiro.isNull() ? 0 : primeiro.toDouble());
    EditPedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit() {
    // Runs before the number is looked at, so a half-edited row of the previous order is saved
    // before its query is closed.
    if (Q_Item_Pedido->state() == db::DataSetState::Edit) Q_Item_Pedido->post();
    if (EditPedido->value() == 0) return;
    const QVariant nome = db::defaultDatabase()->connection().scalar(
        "SELECT C.RAZAO_SOCIAL FROM KORVA_VEN.PEDIDO P JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :P",
        {{"P", EditPedido->value()}});
    // Without an order that joins to a client, the previous caption and items stay as they were.
    if (nome.isNull()) return;
    Lb_Cliente->setCaption(nome.toString());
    Q_Item_Pedido->close();
    Q_Item_Pedido->paramByName("SEQUENCIAL_PEDIDO").setValue(EditPedido->value());
    Q_Item_Pedido->open();
}

void TF_DevolucaoExportacaoProdutosManual::B_PedidoClick() {
    const QVariant v = devolucao::pesquisa(
        QString::fromUtf8("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.razao_social \"Cliente\"\n"
                          "  FROM korva_ven.pedido P JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                          " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"),
        1, 1, 4);
    if (v.isNull()) return;
    // The chosen order is loaded straight away instead of when the user next leaves the box.
    EditPedido->setValue(v.toDouble());
    EditPedidoExit();
}
