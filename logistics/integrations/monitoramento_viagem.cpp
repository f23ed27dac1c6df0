#include "logistics/integrations/monitoramento_viagem.h"

#include <stdexcept>

namespace {

std::shared_ptr<ServicoMonitoramentoViagem>& atual() {
    static std::shared_ptr<ServicoMonitoramentoViagem> servico;
    return servico;
}

LogConsoleDocumentos& logConsole() {
    static LogConsoleDocumentos log;
    return log;
}

}  // namespace

void DefineLogConsoleDocumentos(LogConsoleDocumentos log) { logConsole() = std::move(log); }

bool exibirNoConsoleDocumentos(const QString& texto, const QColor& cor) {
    return logConsole() && logConsole()(texto, cor);
}

void DefineServicoMonitoramentoViagem(std::shared_ptr<ServicoMonitoramentoViagem> servico) {
    atual() = std::move(servico);
}

ServicoMonitoramentoViagem& servicoMonitoramentoViagem() {
    if (!atual()) throw std::runtime_error("Serviço de monitoramento de viagens não configurado");
    return *atual();
}
