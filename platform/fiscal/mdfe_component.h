#pragma once
// The MDF-e 3.00 component (model 58, road modal) the e-document consoles drive, under the names they
// call: the manifest from the console's TX2 (ConverterTx2ParaXml), its signature ("#MDFe" + key), the
// synchronous reception (the manifest gzip-compressed and Base64-encoded in mdfeDadosMsg), consultation,
// service status, the events cancellation 110111 and closing 110112, the DAMDFE (with the QR code of
// infMDFeSupl) and its mail. Settings, configuration (mdfeConfig.ini: the services as
// "MDFe_<authoriser>_<environment>_<service>", usually under "Padrao"; the QR code's address as the
// service "QRCode"), certificate and answers as for every kind (DfeComponent).
//
// Modes: moNormal (tpEmis 1) and moContingencia (tpEmis 2); the manifest must carry its mode's type.
#include <QString>

#include "platform/fiscal/dfe_component.h"

namespace fiscal {

class MDFeComponent : public DfeComponent {
  public:
    MDFeComponent();
    ~MDFeComponent() override;

    AuxDocumentSettings DAMDFESettings;

    // The environment as the manifest consoles read it: 0 production, 1 homologation.
    int Ambiente() const;
    int tpEmis() const;

    // The console's TX2 text (one manifest, "Formato=tx2" first) → the MDF-e XML, unsigned, with the
    // QR code when its address is configured. Raises ComponentError naming the line.
    QString ConverterTx2ParaXml(const QString& tx2);
    QString AssinarMDFe(const QString& xml);
    // retMDFe: cStat 100 with protMDFe (the mdfeProc is then written to DiretorioXmlDestinatario as
    // "<key>-mdfe.xml"), or a refusal; EXCEPTION for a manifest refused by the schema or of another
    // emission type than the mode's.
    QString EnviarMDFeSincrono(const QString& signedXml);
    // retConsSitMDFe: 100 authorised, 101 cancelled, 132 closed (with the events' procEventoMDFe).
    QString ConsultarMDFe(const QString& chave);
    QString StatusDoServicoMDFe();
    // retEventoMDFe of the cancellation (135; "<key>-caneve.xml" written).
    QString CancelarMDFe(const QString& chave, const QString& protocolo, const QString& fuso,
                         const QString& sequencia, const QString& dataHora, const QString& justificativa);
    // retEventoMDFe of the closing (135; "<key>-enceve.xml" written) in the municipality and state
    // (IBGE codes) on the date ('yyyy-MM-dd'); encerradoPorTerceiro "1" when a third party closes it.
    QString EncerrarMDFe(const QString& chave, const QString& protocolo, const QString& encerradoPorTerceiro,
                         const QString& fuso, const QString& municipio, const QString& uf,
                         const QString& data, const QString& sequencia, const QString& dataHora);

    // The DAMDFE of a manifest (mdfeProc or MDFe XML) to a PDF file; raises ComponentError
    // "<cause> Falha ao obter o DAMDFE do MDFe!" when it cannot be made. Returns the file.
    QString ExportarMDFe(const QString& xml, const QString& modelo, const QString& arquivo, int formato = 1);
    void ImprimirMDFe(const QString& xml, const QString& modelo, const QString& impressora);
    // Mails the two files (XML and PDF) to the recipient (else those of EmailSettings).
    void EnviaEmailXMLMDFe(const QString& arquivoXml, const QString& arquivoPdf, const QString& destinatario);

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fiscal
