#pragma once
// The cargo-insurance endorsement of CT-e as the consoles use it: endorse (or withdraw the endorsement of)
// one CT-e at the endorsement service, read its answer, and record it on the CT-e's insurance rows, its
// trip order's insurance and the manifests that carry it. The service itself is an outside peer; a caller
// (or a test) sets the one in use.
#include <QColor>
#include <QList>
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

// The cancelled CT-e whose endorsement withdrawal is still pending at an insurer that asks for it, within
// its days of sending.
QList<double> cteAverbacaoPendente();
// Each CT-e endorsed (a cancelled one: its endorsement withdrawn) and the answer logged and recorded; an
// insurer error "001" is only logged.
using LogAverbacao = std::function<void(const QString&, const QColor&)>;
void averbarSeguroCTe(const QList<double>& ids, const LogAverbacao& exibirLog);
void registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte);
