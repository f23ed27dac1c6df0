#pragma once
// "Exportação de Produtos Expedidos": moves shipped boxes (KORVA_VEN.ITEM_PEDIDO_LOTE) from the items of one
// sales order to the items of another and back, either order local or on the master database (link
// MASTER). Also driven without the user by a note cancellation (move all, undo) and by the goods-return
// wizard.
#include <QString>

#include "framework/form5.h"

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
class GroupBox;
class Label;
class NumericEdit;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExportacaoProdutosExpedidos(QWidget* owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    ui::GroupBox* gbOrigem = nullptr;
    ui::Panel* pnlOrigem = nullptr;
    ui::NumericEdit* nedtPedOrigem = nullptr;
    ui::SpeedButton* btnPsqPedOrigem = nullptr;
    ui::Label* lblPedidoOrigem = nullptr;
    ui::NumericEdit* Edt_ItemOrigem = nullptr;
    ui::SpeedButton* b_item_origem = nullptr;
    ui::Label* lb_ItemOrigem = nullptr;
    ui::DBGrid* cxGridOrigem = nullptr;
    ui::Panel* pnlMeio = nullptr;
    ui::SpeedButton* btnOrigemDestino = nullptr;
    ui::SpeedButton* btnOrigemDestinoTodos = nullptr;
    ui::SpeedButton* btnDestinoOrigem = nullptr;
    ui::SpeedButton* btnDestinoOrigemTodos = nullptr;
    ui::GroupBox* gbDestino = nullptr;
    ui::Panel* pnlDestino = nullptr;
    ui::NumericEdit* nedtPedDestino = nullptr;
    ui::SpeedButton* btnPsqPedDestino = nullptr;
    ui::Label* lblPedidoDestino = nullptr;
    ui::NumericEdit* Edt_ItemDestino = nullptr;
    ui::SpeedButton* b_item_destino = nullptr;
    ui::Label* Lb_ItemDestino = nullptr;
    ui::DBGrid* cxGridDestino = nullptr;

    db::Query* Q_Origem = nullptr;
    db::Query* Q_Destino = nullptr;
    db::DataSource* DS_Origem = nullptr;
    db::DataSource* DS_Destino = nullptr;

    // Set by the goods-return wizard before use (a wizard moving every box at once also works as a note
    // cancellation does: invoiced origin, no confirmation); read by the callers after the window closed.
    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void nedtPedOrigemExit();
    void nedtPedDestinoExit();
    void Edt_ItemOrigemExit();
    void Edt_ItemDestinoExit();
    void btnOrigemDestinoClick();
    void btnOrigemDestinoTodosClick();
    void btnDestinoOrigemClick();
    void btnDestinoOrigemTodosClick();
    void btnPsqPedOrigemClick();
    void btnPsqPedDestinoClick();
    void b_item_origemClick();
    void b_item_destinoClick();
    void HabilitarBotoesTransferencia();

    void FormShow() override;

    // The boxes of an order's items in the local database (the cancellation dialogs' summary).
    static int lotesDoPedido(double pedido);

    // Where each side's order was found ("LOCAL", "REMOTO"; empty while none is loaded).
    const QString& linkPedidoOrigem() const { return link_PedidoOrigem; }
    const QString& linkPedidoDestino() const { return link_PedidoDestino; }

private:
    void FormClose();
    bool ExcluirControleEtiqueta(const QString& caixa, double pedidoA, double pedidoB);
    void TransferirEtiquetas(ui::DBGrid* de, ui::DBGrid* para, double pedidoOrigem, double pedidoDestino,
                             double itemDestino, const QString& linkOrigem, const QString& linkDestino, bool todos);
    // The composite or the similar check of the origin side, on the order's own database; the message of
    // the one that holds, empty when neither does.
    static QString itensCompostosOuSimilares(double pedido, const QString& link);
    void itemExit(bool origem);
    void pedidoExit(bool origem);
    void reabreListas();
    void abreLista(bool origem, const QString& link, double pedido, qint64 produto);
    void pesquisa(ui::NumericEdit* edit, const QString& sql, const std::function<void()>& exit);

    double pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;
    QString link_PedidoOrigem, link_PedidoDestino;
    double nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
