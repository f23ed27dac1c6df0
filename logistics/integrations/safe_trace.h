#pragma once
// The traceability sender: for every traceability order of a load it builds the order's document, stores
// it (per load in KORVA_VEN.SAFETRACE, per order in KORVA_VEN.SAFETRACE_PEDIDO), sends it to the company's
// traceability service and records the load's state ('E' sent, 'P' pending after a failure); a failure
// also queues a notification e-mail to the company's recipient and is raised as
// "Falha no envio do XML. Erro: " + its text.
#include <QColor>
#include <QString>

namespace ui {
class LogView;
}

// gerar: store each order's document before sending it (the consoles always ask it); otherwise the stored
// one is sent unchanged. `mensagem` is left as it is. Does nothing unless the company integrates
// traceability (INTEGRA_SAFE_TRACE = 1).
void enviarSafeTrace(QString& mensagem, bool gerar, qint64 romaneio, int empresa);

// A line in the calling console's log, shown at once.
void adicionarLogSafeTrace(ui::LogView* log, const QString& texto, const QColor& cor);

// One call of the traceability service: its reply text. A failure of the exchange raises
// "Falha na comunicação com o WebService Safe Trace " + its text.
QString chamarEnvioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha);
