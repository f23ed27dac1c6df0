#pragma once
// The NF-e and NFC-e components the e-document windows drive: settings loaded from the component's
// configuration file (nfeConfig.ini, nfceConfig.ini), the company's CNPJ, state and A1 certificate, and
// the operations under the names the windows call. Each operation works on our own pieces (the TX2
// converter, Signer, SefazClient, the DANFE writer, the SMTP client) through the machinery of
// DfeComponent.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "platform/fiscal/dfe_component.h"

namespace fiscal {

enum TipoDataSet { lkTXTDataSet };
enum VersaoLayout { pl_010b };

class NFeComponent : public DfeComponent {
  public:
    // kind: "NFe" (model 55) or "NFCe" (model 65); it names the section of the configuration file.
    explicit NFeComponent(const QString& kind = QStringLiteral("NFe"));
    ~NFeComponent() override;

    AuxDocumentSettings DanfeSettings;
    AuxDocumentSettings DanfceSettings;

    // --- NF-e ---
    // TX2 text (one note or a batch) → the notes' XML, one <NFe> per note, unsigned.
    QString ConverterLoteParaXml(const QString& tx2, TipoDataSet kind = lkTXTDataSet, bool flag = false,
                                 VersaoLayout layout = pl_010b);
    QString AssinarNota(const QString& xml);
    QString EnviarNFSincrono(const QString& lote, const QString& signedXml);
    QString EnviarNF(const QString& lote, const QString& signedXml);
    QString ConsultarRecibo(const QString& recibo);
    QString ConsultarNF(const QString& chave);
    QString StatusDoServico();

    QString MontarEPEC(const QString& lote, const QString& signedXml, const QString& fuso, const QString& dataHora);
    QString AssinarEPEC(const QString& evento);
    QString EnviarEPEC(const QString& signedEvent);

    QString CancelarNFeEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                              const QString& dataHora, int sequencia, const QString& fuso,
                              const QString& lote = QStringLiteral("1"));
    QString CancelarNF(const QString& chave, const QString& protocolo, const QString& justificativa,
                       const QString& dataHora, int sequencia, const QString& fuso) {
        return CancelarNFeEvento(chave, protocolo, justificativa, dataHora, sequencia, fuso);
    }
    // Answer of the correction letter; the signed event is kept for ExportarCCe/ImprimirCCe and written
    // as "<key>-cce.xml" once registered.
    QString EnviarCCe(const QString& chave, const QString& texto, const QString& fuso, int sequencia,
                      const QString& lote, const QString& orgao, const QString& dhEvento);
    // The correction letter's PDF (<temp folder>/<key>.pdf) from its XML (event or procEvento); returns the path.
    QString ExportarCCe(const QString& xmlCCe);
    // The same to a file of the caller's choice (empty: the temporary folder's <key>.pdf).
    QString ExportarCCe(const QString& xmlCCe, const QString& arquivoPdf);
    // Writes the same PDF for the caller to show or print.
    void ImprimirCCe(const QString& xmlCCe, int copias = 0);

    QString InutilizarNF(const QString& lote, int ano, const QString& cnpj, const QString& modelo,
                         const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                         const QString& justificativa);

    // DANFE of an authorised note (nfeProc or NFe XML) to a PDF file; raises ComponentError
    // "<cause> Falha ao obter a DANFE da NFe!" when it cannot be made. Returns the file.
    QString ExportarDanfe(const QString& lote, const QString& xml, const QString& modelo, const QString& arquivo);
    void ImprimirDanfe(const QString& lote, const QString& xml, const QString& modelo, const QString& impressora);
    // The DANFE in the report preview window (pages, zoom, print, save as PDF).
    void VisualizarDanfe(const QString& xml);
    // NFC-e receipt (DANFCE) of a stored note, with its QR code.
    QString ExportarDanfce(const QString& lote, const QString& xml, const QString& modelo, int formato,
                           const QString& arquivo);
    void ImprimirDanfce(const QString& lote, const QString& xml, const QString& modelo, const QString& impressora);

    // Mails the files to the recipients of EmailSettings (or `destinatarios` when given).
    void EnviarNotaDestinatarioAnexos(const QString& pdf, const QString& xml, const QString& destinatarios = {});
    // The same with any list of files attached.
    void EnviarNotaDestinatarioAnexos(const QStringList& anexos, const QString& destinatarios = {});

    // Taxpayer registry (CadConsultaCadastro4): cStat 111/112 with infCad.
    QString ConsultarCadastro(const QString& documento, const QString& tipo, const QString& uf);
    // Documents of interest to `cnpj` found by access key at the national environment: the answer
    // retDistDFeInt, whose docZip elements hold each document as Base64 of its gzip.
    QString ConsultarDistribuicaoDFeChave(const QString& orgaoAutor, const QString& cnpj, const QString& chave);
    // The document of a docZip (Base64 of gzip); raises ComponentError for a text that is neither.
    QString DescompactarXMLZip(const QString& docZip);

    struct Impl;  // the component's state: configuration, certificate, notes sent

  private:
    std::unique_ptr<Impl> d;
};

// The NFC-e component (model 65) of a company: the same engine, its own configuration file.
class NFCeComponent : public NFeComponent {
  public:
    NFCeComponent() : NFeComponent(QStringLiteral("NFCe")) {}
};

}  // namespace fiscal
