#include "finance/receivables/plug_boleto.h"

#include "finance/receivables/plug_boleto_cliente.h"

namespace finance::receivables {

namespace {
std::shared_ptr<ServicoPlugBoleto>& atual() {
    static std::shared_ptr<ServicoPlugBoleto> servico;
    return servico;
}
}  // namespace

void DefineServicoPlugBoleto(std::shared_ptr<ServicoPlugBoleto> servico) { atual() = std::move(servico); }

ServicoPlugBoleto* servicoPlugBoleto() {
    if (atual()) return atual().get();
    // The service's own client, configured from the settings at each run.
    static ClientePlugBoleto cliente;
    return &cliente;
}

}  // namespace finance::receivables
