/*
 * Keeps one process-wide log callback that a console registers, and answers false for each line
 * while none is set.
 */
#include "logistics/integrations/monitoramento_viagem.h"

namespace {

LogConsoleDocumentos& logConsole() {
    static LogConsoleDocumentos log;
    return log;
}

}  // namespace

void DefineLogConsoleDocumentos(LogConsoleDocumentos log) { logConsole() = std::move(log); }

bool exibirNoConsoleDocumentos(const QString& texto, const QColor& cor) {
    return logConsole() && logConsole()(texto, cor);
}
