#pragma once
// The sales windows that the receivables read: the stand-alone notes window, the invoiced-notes window and
// the outgoing-note detail (their module-wide instances), the sales-return wizard that drives a title and the
// return being entered, and the return's order entry. Until those windows register themselves each is
// reached through a function here; the defaults say that no such window exists.
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

// The order and note a new receivable belongs to, as the invoiced-note browser and the stand-alone note
// window offer them while they exist (empty when none does); the functions below read these first.
struct NotaDoTitulo {
    QVariant pedido, nota;
};
using OrigemNotaTitulo = std::function<std::optional<NotaDoTitulo>()>;
OrigemNotaTitulo& NotaFaturadaDoTitulo();
OrigemNotaTitulo& NotaAvulsaDoTitulo();

namespace vendas {

// F_Nota_Avulsa exists: its current outgoing note (Q_Nota_Saida.sequencial_nota_saida); invalid when not.
extern std::function<QVariant()> notaAvulsaAtual;
// F_Nota_Faturada exists: true, with its current note and order (Q_Nota_Fiscal).
struct NotaFaturada {
    bool existe = false;
    QVariant sequencialNotaSaida;
    QVariant sequencialPedido;
};
extern std::function<NotaFaturada()> notaFaturadaAtual;
// F_Faturamento_Nota_Saida exists.
extern std::function<bool()> faturamentoNotaSaidaExiste;
// The titulo_devolucao flag of the sales-return wizard that is driving a title (false when none is).
extern std::function<bool()> tituloDevolucao;

// The return being entered in the return-entry window (F_DevolucaoMercadoria), as the collection
// instructions read it in return mode.
struct DevolucaoEmCurso {
    // 0 "Devolução", 1 "Refaturamento", 2 "Instruções", 3 "Bonificação", 4 "Retorno de Bonificação",
    // 5 "Devolução Rejeitada", 6 "Classificação", 7 "Devolução com Título a Pagar",
    // 8 "Devolução com Abatimento Outra Venda".
    int tipo = 0;
    int parcialIntegral = 0;  // 0 "Parcial", 1 "Integral"
    bool quebraPeso = false;
    int pedidoAgrupado = 0;
    double sequencialPedido = 0;
    double idDevolucaoPedido = 0;
    double totalDesconto = 0, totalDesconto2 = 0, totalValorIcmsSt = 0, totalGeral = 0, descontoSobrepreco = 0;
    QString composicao;
    QVariant codigoInstrucaoIntegral;  // the return window's copy of the financial parameter
};
extern std::function<DevolucaoEmCurso()> devolucaoEmCurso;

// The order of a return shown read-only in the return order entry (TF_DevolucaoDigitacaoPedido on the
// wizard's Q_Pedido); empty until the sales-return windows register it.
extern std::function<void(QWidget* dono, double sequencialPedido)> consultaPedidoDevolucao;

}  // namespace vendas
