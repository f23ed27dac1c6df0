#include "edoc/control/exportacao_produtos_expedidos.h"

#include <stdexcept>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner)
    : TF_Single_Form5(owner, "F_ExportacaoProdutosExpedidos") {
    setCaption("Exportação de Produtos Expedidos");
    B_Transferir = ToolBar1->adicionaBotao("B_Transferir", "&Transferir", "Transferir os produtos expedidos");
    B_Transferir->onClick = [this](QObject*) { B_TransferirClick(); };
    finishCreate();
}

bool TF_ExportacaoProdutosExpedidos::pedidoComComposicaoOuSimilar(double pedido) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IP JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                       " WHERE IP.SEQUENCIAL_PEDIDO = :P\n"
                       "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR KORVA_MAT.COMPOSICAO_VIRTUAL(P.CODIGO_MATERIAL) = 1\n"
                       "        OR EXISTS (SELECT 1 FROM KORVA_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                       "                      OR G.PRODUTO_SUBSTITUIDO = P.SEQUENCIAL_PRODUTO))",
                       {{"P", pedido}})
               .toInt() > 0;
}

int TF_ExportacaoProdutosExpedidos::lotesDoPedido(double pedido) {
    return db::defaultDatabase()
        ->connection()
        .scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO I\n"
                "    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :P",
                {{"P", pedido}})
        .toInt();
}

void TF_ExportacaoProdutosExpedidos::moveLotes(double de, double para) {
    db::Database& base = *db::defaultDatabase();
    const bool propria = !base.inTransaction();
    if (propria) base.startTransaction();
    try {
        db::Connection& c = base.connection();
        db::Query lotes;
        lotes.setSql("SELECT L.ID_ITEM_PEDIDO_LOTE, (SELECT MIN(D.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO D\n"
                     "         WHERE D.SEQUENCIAL_PEDIDO = :PARA AND D.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO) DESTINO\n"
                     "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE L JOIN KORVA_VEN.ITEM_PEDIDO O\n"
                     "    ON O.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                     " WHERE O.SEQUENCIAL_PEDIDO = :DE");
        lotes.paramByName("PARA").setAsFloat(para);
        lotes.paramByName("DE").setAsFloat(de);
        lotes.open();
        // A box whose product the other order does not have stays where it is.
        for (; !lotes.eof(); lotes.next())
            if (!lotes.fieldByName("DESTINO").isNull())
                c.execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :D WHERE ID_ITEM_PEDIDO_LOTE = :L",
                          {{"D", lotes.fieldByName("DESTINO").value()}, {"L", lotes.fieldByName("ID_ITEM_PEDIDO_LOTE").value()}});
        // The items' shipped quantities follow their boxes.
        db::Query itens;
        itens.setSql("SELECT I.SEQUENCIAL_ITEM_PEDIDO, (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L\n"
                     "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) LOTES\n"
                     "  FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO IN (:DE, :PARA)");
        itens.paramByName("DE").setAsFloat(de);
        itens.paramByName("PARA").setAsFloat(para);
        itens.open();
        for (; !itens.eof(); itens.next())
            c.execute("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDA = :Q WHERE SEQUENCIAL_ITEM_PEDIDO = :I",
                      {{"Q", itens.fieldByName("LOTES").value()}, {"I", itens.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
        if (propria) base.commit();
    } catch (...) {
        if (propria && base.inTransaction()) base.rollback();
        throw;
    }
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem <= 0 || ADestino <= 0) return;
    cancelamentoNFe = true;
    pedidoOrigem = AOrigem;
    pedidoDestino = ADestino;
    origemComComposicao = pedidoComComposicaoOuSimilar(AOrigem);
    showModal();
    vFinalizadaTransferencia = lotesDoPedido(pedidoOrigem) == 0;
}

void TF_ExportacaoProdutosExpedidos::B_TransferirClick() {
    moveLotes(pedidoOrigem, pedidoDestino);
    vFinalizadaTransferencia = lotesDoPedido(pedidoOrigem) == 0;
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem <= 0 || ADestino <= 0) return true;
    if (pedidoComComposicaoOuSimilar(AOrigem)) {
        if (lotesDoPedido(ADestino) == 0) return true;
        ui::showMessage("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência Expedição\" "
                        "de todos os Pedidos de Destino",
                        ui::MessageKind::Error);
        return false;
    }
    moveLotes(ADestino, AOrigem);
    return true;
}
