#pragma once
// A load's trip reported to the monitoring and traceability services after its notes were sent or
// cancelled, for both consoles: the loads are those of the notes under KORVA.CLAUSULA_IN key 1 (the
// monitoring window's layouts take the loads under key 14); each load is handled apart and its outcome
// logged, nothing is raised to the caller.
#include <QColor>
#include <QString>
#include <functional>

namespace edoc {

using LogIntegracao = std::function<void(const QString& texto, const QColor& cor)>;

// The company monitors trips through the carrier's service (layout 'R'), or sends traceability data.
bool utilizaSistemaMonitoramento(int empresa);
bool utilizaIntegracaoSafeTrace(int empresa);
// After a send: the trip XML, the traceability and the monitoring window, each when the company uses it.
void integracoesAposEnvio(int empresa, const LogIntegracao& log);
// The loads of key 14 through the monitoring window (layouts 'T' and 'A').
void enviarMonitoramentoViagem(int empresa, const LogIntegracao& log);
// The trip XML of each load of the selected notes whose notes are all issued and not yet sent.
void enviarXmlMonitoramentoViagem(int empresa, const LogIntegracao& log);
// Withdrawn for each load of the selected notes left without an issued note.
void cancelarMonitoramentoViagem(int empresa, const LogIntegracao& log);
void enviarSafeTraceRomaneios(int empresa, const LogIntegracao& log);

}  // namespace edoc
