#include "finance/receivables/plug_boleto.h"

namespace finance::receivables {

namespace {
std::shared_ptr<ServicoPlugBoleto>& atual() {
    static std::shared_ptr<ServicoPlugBoleto> servico;
    return servico;
}
}  // namespace

void DefineServicoPlugBoleto(std::shared_ptr<ServicoPlugBoleto> servico) { atual() = std::move(servico); }

ServicoPlugBoleto* servicoPlugBoleto() { return atual().get(); }

}  // namespace finance::receivables
