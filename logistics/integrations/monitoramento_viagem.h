#pragma once
// The trip-monitoring and traceability services a console reports a load's trip to. Each is an outside
// peer reached by the logistics integrations; until they are built here, a caller (or a test) sets the
// service in use. Without one, every call raises "Serviço de monitoramento de viagens não configurado".
#include <QString>
#include <memory>

// What the trip-monitoring window answers after sending a load's trip without being shown.
struct ResultadoMonitoramentoViagem {
    bool viagemFaturada = false;  // the trip was accepted
    QString retorno;              // the window's result text
};

class ServicoMonitoramentoViagem {
  public:
    virtual ~ServicoMonitoramentoViagem() = default;
    // The monitoring window of the company for the load: reads the company's layout, sends the trip.
    virtual ResultadoMonitoramentoViagem enviarMonitoramento(int empresa, int romaneio) = 0;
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
