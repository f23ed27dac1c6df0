/*
 * Keeps the replaceable functions through which the receivables ask the sales windows for the
 * current note, order or return. The two getters hand out references to initially empty functions
 * that a window fills by assignment. The first two defaults consult them at each call, answering
 * invalid or empty until then.
 */
#include "finance/receivables/portas_vendas.h"

OrigemNotaTitulo& NotaFaturadaDoTitulo() {
    static OrigemNotaTitulo f;
    return f;
}

OrigemNotaTitulo& NotaAvulsaDoTitulo() {
    static OrigemNotaTitulo f;
    return f;
}

namespace vendas {

std::function<QVariant()> notaAvulsaAtual = [] {
    if (!NotaAvulsaDoTitulo()) return QVariant();
    const std::optional<NotaDoTitulo> n = NotaAvulsaDoTitulo()();
    return n ? n->nota : QVariant();
};
std::function<NotaFaturada()> notaFaturadaAtual = [] {
    if (!NotaFaturadaDoTitulo()) return NotaFaturada{};
    const std::optional<NotaDoTitulo> n = NotaFaturadaDoTitulo()();
    return n ? NotaFaturada{true, n->nota, n->pedido} : NotaFaturada{};
};
std::function<bool()> faturamentoNotaSaidaExiste = [] { return false; };
std::function<bool()> tituloDevolucao = [] { return false; };
std::function<DevolucaoEmCurso()> devolucaoEmCurso = [] { return DevolucaoEmCurso{}; };
std::function<void(QWidget*, double)> consultaPedidoDevolucao;

}  // namespace vendas
