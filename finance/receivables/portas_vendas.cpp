#include "finance/receivables/portas_vendas.h"

namespace vendas {

std::function<QVariant()> notaAvulsaAtual = [] { return QVariant(); };
std::function<NotaFaturada()> notaFaturadaAtual = [] { return NotaFaturada{}; };
std::function<bool()> faturamentoNotaSaidaExiste = [] { return false; };
std::function<bool()> tituloDevolucao = [] { return false; };
std::function<DevolucaoEmCurso()> devolucaoEmCurso = [] { return DevolucaoEmCurso{}; };
std::function<void(QWidget*, double)> consultaPedidoDevolucao;

}  // namespace vendas
