#pragma once
// The trip-monitoring and traceability services a console reports a load's trip to. The trip-monitoring
// window (Trafegus, Apisul) is driven here directly; the trip XML and traceability peers are still reached
// through the service a caller (or a test) sets. Without one, those calls raise "Serviço de monitoramento
// de viagens não configurado".
#include <QColor>
#include <QString>
#include <functional>
#include <memory>

// What the trip-monitoring window answers after sending a load's trip without being shown.
struct ResultadoMonitoramentoViagem {
    bool viagemFaturada = false;  // the trip was accepted
    QString retorno;              // the window's result text
};

class ServicoMonitoramentoViagem {
  public:
    virtual ~ServicoMonitoramentoViagem() = default;
    // The trip XML of the load; a result code not above 0 is a failure with its reason in `mensagem`.
    virtual int enviarIntegracaoViagem(int romaneio, int empresa, QString& mensagem) = 0;
    virtual int cancelarIntegracaoViagem(const QString& protocolo, int romaneio, const QString& motivo, int empresa,
                                         QString& mensagem) = 0;
    // The traceability XML of the load's orders.
    virtual void enviarSafeTrace(int romaneio, int empresa) = 0;
};

void DefineServicoMonitoramentoViagem(std::shared_ptr<ServicoMonitoramentoViagem> servico);
// The service in use; raises when none is set.
ServicoMonitoramentoViagem& servicoMonitoramentoViagem();

// The trip-monitoring window of the company for the load, driven hidden: it reads the company's layout and
// sends the trip; its progress lines go to the document-manager console's log while that console is
// visible (then `retorno` is empty).
ResultadoMonitoramentoViagem enviarMonitoramento(int empresa, int romaneio);

// The document-manager console's log, set by that console: answers true when it took the line (the console
// exists and is visible), false otherwise.
using LogConsoleDocumentos = std::function<bool(const QString& texto, const QColor& cor)>;
void DefineLogConsoleDocumentos(LogConsoleDocumentos log);
bool exibirNoConsoleDocumentos(const QString& texto, const QColor& cor);
