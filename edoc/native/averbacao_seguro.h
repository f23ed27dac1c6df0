#pragma once
// The cargo-insurance endorsement service of the logistics integrations as the console uses it: endorse
// (or withdraw the endorsement of) one CT-e and read the service's answer. The service itself belongs to the
// logistics integrations; until they provide it, a caller (or a test) sets the one in use.
#include <QString>
#include <functional>
#include <memory>

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trNaoUtilizaWebService;
};

class ServicoAverbacao {
  public:
    virtual ~ServicoAverbacao() = default;
    // flag 0 endorses, 1 withdraws the endorsement of the CT-e.
    virtual TXMLAverbacao enviarAverbacao(int flag, double idCte) = 0;
};

// The service in use; none set answers "does not use the web service" (nothing is endorsed).
void DefineServicoAverbacao(std::shared_ptr<ServicoAverbacao> servico);
TXMLAverbacao enviarAverbacao(int flag, double idCte);
