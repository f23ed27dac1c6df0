#pragma once
// The trip-monitoring window (Trafegus, Apisul) that a console reports a load's trip to, driven hidden; the
// Ravex trip service over SOAP is viagem_sivira.h, the traceability sender safe_trace.h.
#include <QColor>
#include <QString>
#include <functional>

// What the trip-monitoring window answers after sending a load's trip without being shown.
struct ResultadoMonitoramentoViagem {
    bool viagemFaturada = false;  // the trip was accepted
    QString retorno;              // the window's result text
};

// The trip-monitoring window of the company for the load, driven hidden: it reads the company's layout and
// sends the trip; its progress lines go to the document-manager console's log while that console is
// visible (then `retorno` is empty).
ResultadoMonitoramentoViagem enviarMonitoramento(int empresa, int romaneio);

// The document-manager console's log, set by that console: answers true when it took the line (the console
// exists and is visible), false otherwise.
using LogConsoleDocumentos = std::function<bool(const QString& texto, const QColor& cor)>;
void DefineLogConsoleDocumentos(LogConsoleDocumentos log);
bool exibirNoConsoleDocumentos(const QString& texto, const QColor& cor);
