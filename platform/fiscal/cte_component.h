#pragma once
// The CT-e 4.00 component (model 57, road modal) the e-document consoles drive, under the names they
// call: the CT-e from the console's TX2 (GerarXMLporTX2), its signature ("#CTe" + key), the
// synchronous reception (the CT-e gzip-compressed and Base64-encoded in cteDadosMsg), consultation,
// service status, the cancellation event 110111, the DACTE and its mail. Settings, configuration
// (cteConfig.ini: the services as "CTe_<authoriser>_<environment>_<service>", the QR code's address as
// the service "QRCode"), certificate and answers as for every kind (DfeComponent).
//
// Modes and the emission type (tpEmis) the CT-e must carry in each: moNormal 1, moNFF 3, moEPEC 4 (the
// published 4.00 layout's code), moFSDA 5, moSVCRS 7, moSVCSP 8. The services of the SVC modes go to
// the authorisers "SVC-RS" and "SVC-SP"; the others to the emitter's state.
#include <QString>

#include "platform/fiscal/dfe_component.h"

namespace fiscal {

class CTeComponent : public DfeComponent {
  public:
    CTeComponent();
    ~CTeComponent() override;

    QString DiretorioXmlTomadorServico;  // where "<key>-cte.xml" (the authorised cteProc) is written
    AuxDocumentSettings DacteSettings;
    QString MappingFileName =
        QStringLiteral("MappingCTe.txt");  // kept for the callers; fields are placed by the layout

    // The emission type the current mode asks of the CT-e.
    int tpEmis() const;

    // The console's TX2 text (one CT-e, "Formato=tx2" first) → the CT-e XML, unsigned. Raises
    // ComponentError naming the line for a text that cannot become a CT-e.
    QString GerarXMLporTX2(const QString& tx2);
    QString AssinarCT(const QString& xml);
    // retCTe: cStat 100 with protCTe (the cteProc is then written to DiretorioXmlTomadorServico), or
    // a refusal; EXCEPTION for a CT-e refused by the schema or of another emission type than the mode's.
    QString EnviarCTSincrono(const QString& signedXml);
    // retConsSitCTe: 100 with protCTe, 101 with the cancellation's procEventoCTe, 217 unknown.
    QString ConsultarCT(const QString& chave);
    // retConsStatServCTe of the current mode's authoriser.
    QString StatusDoServico();
    // retEventoCTe (135 registered; the procEventoCTe is written as "<key>-caneve.xml" to
    // DiretorioXmlDestinatario). dataHora may carry its zone ("2024-01-15T10:00:00-03:00").
    QString CancelarCTEvento(const QString& chave, const QString& protocolo, const QString& justificativa,
                             const QString& dataHora, const QString& sequencia = QStringLiteral("1"));

    // The DACTE of an authorised CT-e (cteProc or CTe XML) to a PDF file; raises ComponentError
    // "<cause> Falha ao obter o DACTE do CTe!" when it cannot be made. Returns the file.
    QString ExportarDACTEParaPDF(const QString& xml, const QString& modelo, const QString& arquivo,
                                 int formato = 1);
    void ImprimirDACTE(const QString& xml, const QString& modelo, const QString& impressora);
    // Mails the CT-e's XML and PDF to the recipients of EmailSettings (or `destinatarios` when given).
    void EnviarConhecimentoTomadorAnexos(const QString& xml, const QString& pdf,
                                         const QString& destinatarios = {});

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fiscal
