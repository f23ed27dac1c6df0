#pragma once
// A traceability peer that records what a console asks of it, for both consoles' tests: a non-empty
// `falhaSafeTrace` makes the traceability send fail with that text.
#include <QStringList>
#include <stdexcept>

#include "logistics/integrations/monitoramento_viagem.h"

namespace manager_test {

struct MonitoramentoGravado : ServicoMonitoramentoViagem {
    QStringList chamadas;
    QString falhaSafeTrace;
    void enviarSafeTrace(int romaneio, int empresa) override {
        chamadas << QString("safetrace %1 %2").arg(romaneio).arg(empresa);
        if (!falhaSafeTrace.isEmpty()) throw std::runtime_error(falhaSafeTrace.toStdString());
    }
};

}  // namespace manager_test
