#pragma once
// Transfer of the boxes shipped for an order (KORVA_VEN.ITEM_PEDIDO_LOTE) to another order, as the NF-e
// cancellation needs it when the goods will be invoiced again under a destination order; and the undo.
#include "framework/form5.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);

    ui::SpeedButton* B_Transferir = nullptr;
    bool vFinalizadaTransferencia = false;
    bool cancelamentoNFe = false;
    double pedidoOrigem = 0, pedidoDestino = 0;
    bool origemComComposicao = false;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);
    // Moves every shipped box of the origin order to the destination order's item of the same product.
    void B_TransferirClick();

    // The order has items of composed or similar products (their boxes are moved by hand).
    static bool pedidoComComposicaoOuSimilar(double pedido);
    static int lotesDoPedido(double pedido);

private:
    static void moveLotes(double de, double para);
};
