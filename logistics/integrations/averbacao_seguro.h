#pragma once
// The cargo-insurance endorsement of CT-e as the consoles use it: endorse (or withdraw the endorsement of)
// one CT-e at the insurer's endorsement service (SOAP 1.1, RPC/encoded, ISO-8859-1, at the address of the
// setting "averbacao/endereco" with the path "/index.soap"), read its answer, and record it on the CT-e's
// insurance rows, its trip order's insurance and the manifests that carry it.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace net {
class SoapClient;
class SoapTransport;
}  // namespace net

enum class TTipoRetorno { trAverbado, trErroAverbacao, trTeste, trNaoUtilizaWebService, trNaoPossuiSeguradora };

struct TXMLAverbacao {
    QString XML;
    QString NumDoc, SerieDoc, FilialDoc, CNPJEmissor;
    QString DataAverbacao, HoraAverbacao, ProtocoloAverbacao;
    QString CodigoErro, ValorEnviado, ValorEsperado, Limite, DescCompletaErro;
    TTipoRetorno tipoRetorno = TTipoRetorno::trNaoUtilizaWebService;
};

// What the endorsement of one CT-e needs, read from its insurance and insurer. retorno: -1 no insurance to
// endorse, 1 endorsed through the web service, 0 insured but not through the web service.
struct TEnvioAverbacao {
    bool utilizaWebService = false;
    QString usuario, senha, codAtm, xmlCte, xmlCteCancel;
    int retorno = -1;
};

// The endorsement service's operations. Each sends its parameters as strings and answers the reply text.
class ATMWebSvrPortType {
  public:
    ATMWebSvrPortType(QString endereco, std::shared_ptr<net::SoapTransport> transporte);
    ~ATMWebSvrPortType();
    QString averbaCTe(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlCTe);
    QString averbaCTe20(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlCTe);
    QString averbaNFe(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlNFe);
    QString averbaNFe20(const QString& usuario, const QString& senha, const QString& codatm, const QString& xmlNFe);
    // The declaration typed field by field: `campos` in the order of camposAverbaATM().
    QString averbaATM(const QString& usuario, const QString& senha, const QString& codatm, const QStringList& campos);
    QString listaErros(const QString& usuario, const QString& senha, const QString& codatm);
    QString AddBackMail(const QString& usuario, const QString& senha, const QString& codatm, const QString& aplicacao,
                        const QString& assunto, const QString& remetentes, const QString& destinatarios,
                        const QString& corpo, const QString& chave, const QString& chaveresp);
    static const QStringList& camposAverbaATM();
    const QString& endereco() const;

  private:
    QString chama(const QString& operacao, const QStringList& nomes, const QStringList& valores);
    std::unique_ptr<net::SoapClient> cliente_;
};

// The client of the service. An empty address takes the setting's; a description only names the same
// endpoint, so the client is bound to the address either way. A transport given stays the caller's.
std::unique_ptr<ATMWebSvrPortType> obterServicoATM(bool useWSDL, const QString& endereco = {},
                                                   std::shared_ptr<net::SoapTransport> transporte = {});

TEnvioAverbacao carregarDadosAverbacao(double idCte);
// The reply read into the result; raises when it is no XML or names no outcome under its root.
TXMLAverbacao lerRetornoAverbacao(const QString& retorno);
// flag 0 endorses, 1 withdraws the endorsement of the CT-e.
TXMLAverbacao enviarAverbacao(int flag, double idCte);

// The cancelled CT-e whose endorsement withdrawal is still pending at an insurer that asks for it, within
// its days of sending.
QList<double> cteAverbacaoPendente();
// Each CT-e endorsed (a cancelled one: its endorsement withdrawn) and the answer logged and recorded; an
// insurer error "001" is only logged.
using LogAverbacao = std::function<void(const QString&, const QColor&)>;
void averbarSeguroCTe(const QList<double>& ids, const LogAverbacao& exibirLog);
void registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte);
