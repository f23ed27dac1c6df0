#pragma once
// "Assistente - Devolução Mercadoria": carries a sales return from its reason to its consequences. It
// records the return against the returned order, then, by the kind of return, leads through the
// collection instruction, the write-off, a receivable, a payable for the returned value, a new order for
// the returned products and the transfer of the shipped boxes. It also holds the order record (Q_Pedido)
// that the return order entry edits, with the numbering of a new order and the checks of every save; the
// receivables windows create it unshown for that record and for its return-mode flag.
#include <QString>
#include <functional>
#include <initializer_list>

#include "platform/ui/form.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class Label;
class NumericEdit;
class PageControl;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_DevolucaoMercadoria;

class TF_DevolucaoMercadoriaAssistente : public ui::Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    double pedido = 0;
    double sequencial_pedido_abatimento = 0;
    bool titulo_devolucao = false;
    bool atualiza_item = false;
    double gerou_titulo = 0;
    QString tipo_devolucao;

    // The order record (the return order entry edits it in place).
    db::Query* Q_Pedido = nullptr;
    db::DataSource* DS_Pedido = nullptr;
    db::UpdateSql* UPD_Pedido = nullptr;
    db::Query *Q_ValidaPedido = nullptr, *Q_PedidoAgrupado = nullptr, *Q_Verifica_Categoria = nullptr;

    ui::PageControl* Notebook1 = nullptr;
    ui::TabSheet* Pagina[12] = {};
    // Navigation of each page ("< &Voltar", forward, "&Cancelar"); null where a page has none.
    ui::SpeedButton* B_Voltar[12] = {};
    ui::SpeedButton* B_Avancar[12] = {};
    ui::SpeedButton* B_Cancelar[12] = {};
    ui::SpeedButton *B_GerarPedido = nullptr, *B_Instrucao = nullptr, *SpeedButton6 = nullptr, *B_BaixaTitulo = nullptr,
                    *b_Pedido = nullptr, *SpeedButton4 = nullptr, *SpeedButton17 = nullptr, *SpeedButton21 = nullptr,
                    *SpeedButton13 = nullptr, *SpeedButton20 = nullptr, *SpeedButton22 = nullptr, *b_ExpManual = nullptr,
                    *SpeedButton33 = nullptr, *SpeedButton37 = nullptr, *SpeedButton38 = nullptr;
    ui::NumericEdit *CurrencyEdit1 = nullptr, *CurrencyEdit2 = nullptr;
    ui::Label* Label16 = nullptr;
    ui::RadioGroup* cxRadioGroup1 = nullptr;

    // The page shown.
    int paginaAtual() const;

    // Handlers.
    void FormShow();
    void CurrencyEdit1Exit();
    void SpeedButton17Click();
    void SpeedButton21Click();
    void CurrencyEdit2Exit();
    void SpeedButton38Click();
    void B_GerarPedidoClick();
    void B_InstrucaoClick();
    void SpeedButton6Click();
    void B_BaixaTituloClick();
    void b_PedidoClick();
    void SpeedButton20Click();
    void SpeedButton22Click();
    void b_ExpManualClick();
    void SpeedButton37Click();
    void SpeedButton25Click();
    void SpeedButton13Click();
    void avanca(int pagina);
    void volta(int pagina);

    // The order record's events.
    void Q_PedidoAfterInsert();
    void Q_PedidoBeforePost();

    // The entry window that is editing Q_Pedido (its filters and controls steer the checks); set by it.
    class TF_DevolucaoDigitacaoPedido* digitacao = nullptr;

    // Runs one item block of the returned-order update; replaceable so that a fault can be injected.
    std::function<void(db::Query& bloco)> executaBloco;

private:
    TF_DevolucaoMercadoria& devolucao() const;
    void vaiPara(int pagina);
    int tipo() const;
    bool integral() const;
    void finaliza(bool baixaExecutando = false);
    void passoTituloPagar(int pagina);
    QVariant pedidoAgrupadoPrincipal(const char* coluna) const;
    QString sequenciaPedido() const;
    void criaRegistroPedido();
    // The collection-instruction window on an order's open titles, its filters off, the code of `coluna`.
    void abreInstrucao(const QVariant& pedidoTitulos, std::initializer_list<const char*> desabilita, const char* coluna);
    int v_controla_numeracao_pedido = 0;
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;
