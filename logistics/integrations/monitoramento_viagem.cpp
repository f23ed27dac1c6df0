#include "logistics/integrations/monitoramento_viagem.h"

#include <stdexcept>

namespace {

std::shared_ptr<ServicoMonitoramentoViagem>& atual() {
    static std::shared_ptr<ServicoMonitoramentoViagem> servico;
    return servico;
}

}  // namespace

void DefineServicoMonitoramentoViagem(std::shared_ptr<ServicoMonitoramentoViagem> servico) {
    atual() = std::move(servico);
}

ServicoMonitoramentoViagem& servicoMonitoramentoViagem() {
    if (!atual()) throw std::runtime_error("Serviço de monitoramento de viagens não configurado");
    return *atual();
}
