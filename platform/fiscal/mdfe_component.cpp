/*
 * Adapts the manifest (MDF-e) operations to the shared transport, signing and printing code. One
 * static description holds the namespace, element names, services and schemas, and the operations
 * that talk to the service pass it along with the state taken from UF. A manifest normally goes
 * through conversion from TX2, signing and synchronous sending, in that order, each step taking
 * the text the previous one returned. Cancelling and closing build their own event detail here and
 * leave the envelope to transport::event.
 */
#include "platform/fiscal/mdfe_component.h"

#include "platform/fiscal/dacte.h"
#include "platform/fiscal/dfe_tx2.h"
#include "platform/fiscal/nfe_config.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/transport_services.h"
#include "platform/fiscal/tx2_converter.h"

namespace fiscal {

namespace {

// Built once, on the first call, and then shared by reference; C++ makes this initialisation
// thread-safe. The schema paths and the version must change together, since the version is written
// into messages that those schemas check.
const transport::Kind& mdfe() {
    static const transport::Kind k = [] {
        transport::Kind t;
        t.ns = "http://www.portalfiscal.inf.br/mdfe";
        t.version = "3.00";
        t.doc = "MDFe";
        t.inf = "infMDFe";
        t.keyTag = "chMDFe";
        t.prot = "protMDFe";
        t.proc = "mdfeProc";
        t.status = "consStatServMDFe";
        t.consult = "consSitMDFe";
        t.event = "eventoMDFe";
        t.retEvent = "retEventoMDFe";
        t.procEvent = "procEventoMDFe";
        t.soapHeader = true;
        t.receptionService = QStringLiteral("MDFeRecepcaoSinc");
        t.statusService = QStringLiteral("MDFeStatusServico");
        t.consultService = QStringLiteral("MDFeConsulta");
        t.eventService = QStringLiteral("MDFeRecepcaoEvento");
        t.docXsd = "mdfe-v3_0/mdfe_v3.00.xsd";
        t.statusXsd = "mdfe-v3_0/consStatServMDFe_v3.00.xsd";
        t.consultXsd = "mdfe-v3_0/consSitMDFe_v3.00.xsd";
        t.eventXsd = "mdfe-v3_0/eventoMDFe_v3.00.xsd";
        // The leading space separates this text from the cause that precedes it in the error
        // message.
        t.failureText = " Falha ao obter o DAMDFE do MDFe!";
        return t;
    }();
    return k;
}

}  // namespace

struct MDFeComponent::Impl {};

MDFeComponent::MDFeComponent() : DfeComponent(QStringLiteral("MDFe")), d(std::make_unique<Impl>()) {
    VersaoManual = QStringLiteral("3.00");
}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
MDFeComponent::~MDFeComponent() = default;

// Shifts the layout's numbering by one: tpAmb 1 gives 0, and other values give 1.
int MDFeComponent::Ambiente() const { return tpAmb() == 1 ? 0 : 1; }

int MDFeComponent::tpEmis() const { return ModoOperacao == Modo::moContingencia ? 2 : 1; }

QString MDFeComponent::ConverterTx2ParaXml(const QString& tx2) {
    // UF and the environment are read at this moment, so set both before converting: they select
    // the address written into the manifest's QR code.
    const QString qr = config().url(kind(), UF.trimmed().toUpper(), tpAmb(), QStringLiteral("QRCode"));
    try {
        return QString::fromUtf8(convertMdfeTx2(tx2, schemaDir(), qr).xml);
    } catch (const Tx2Error& e) {
        // Only Tx2Error is translated; its message, which names the offending line, is kept for
        // the caller.
        throw ComponentError(e.what());
    }
}

QString MDFeComponent::AssinarMDFe(const QString& xml) {
    return QString::fromUtf8(signer().sign(xml.toUtf8(), QStringLiteral("infMDFe")));
}

QString MDFeComponent::EnviarMDFeSincrono(const QString& signedXml) {
    // The emission type passed here comes from the current ModoOperacao. Changing the mode between
    // converting and sending makes it differ from the type in the manifest, which is then refused.
    return transport::send(*this, mdfe(), UF.trimmed().toUpper(), signedXml, tpEmis(),
                           DiretorioXmlDestinatario, "-mdfe.xml");
}

QString MDFeComponent::ConsultarMDFe(const QString& chave) {
    return transport::consult(*this, mdfe(), UF.trimmed().toUpper(), chave);
}

QString MDFeComponent::StatusDoServicoMDFe() {
    return transport::status(*this, mdfe(), UF.trimmed().toUpper());
}

QString MDFeComponent::CancelarMDFe(const QString& chave, const QString& protocolo, const QString& fuso,
                                    const QString& sequencia, const QString& dataHora,
                                    const QString& justificativa) {
    // The manifest layout wants the cancellation fields inside evCancMDFe, whereas the NF-e event
    // takes the same fields directly in its detEvento. That is why the wrapper is added here and
    // not in the shared helper.
    const QByteArray detail =
        "<evCancMDFe>" + transport::cancellationDetail(protocolo, justificativa) + "</evCancMDFe>";
    return transport::event(*this, mdfe(), UF.trimmed().toUpper(), chave, "110111", sequencia,
                            eventTime(dataHora, fuso), detail, "mdfe-v3_0/evCancMDFe_v3.00.xsd",
                            "-caneve.xml");
}

QString MDFeComponent::EncerrarMDFe(const QString& chave, const QString& protocolo,
                                    const QString& encerradoPorTerceiro, const QString& fuso,
                                    const QString& municipio, const QString& uf, const QString& data,
                                    const QString& sequencia, const QString& dataHora) {
    // The elements follow the schema's sequence, so a new field must go in at its place in the
    // layout. The date keeps only its first 10 characters, which drops a time that follows
    // 'yyyy-MM-dd'.
    QByteArray detail = "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>" +
                        xmlEscape(protocolo.trimmed()).toUtf8() + "</nProt><dtEnc>" +
                        xmlEscape(data.trimmed().left(10)).toUtf8() + "</dtEnc><cUF>" +
                        xmlEscape(uf.trimmed()).toUtf8() + "</cUF><cMun>" +
                        xmlEscape(municipio.trimmed()).toUtf8() + "</cMun>";
    // The layout knows this mark only as present with 1. For other input the element is left out,
    // not sent as 0.
    if (encerradoPorTerceiro.trimmed() == QLatin1String("1"))
        detail += "<indEncPorTerceiro>1</indEncPorTerceiro>";
    detail += "</evEncMDFe>";
    return transport::event(*this, mdfe(), UF.trimmed().toUpper(), chave, "110112", sequencia,
                            eventTime(dataHora, fuso), detail, "mdfe-v3_0/evEncMDFe_v3.00.xsd",
                            "-enceve.xml");
}

QString MDFeComponent::ExportarMDFe(const QString& xml, const QString&, const QString& arquivo, int) {
    const QString logo = DAMDFESettings.LogotipoEmitente;
    // The document is built inside the callback, so a failure while reading the manifest falls
    // under exportForm's error handling too. The model and format arguments have no effect.
    return exportForm([&] { return damdfeDocument(xml.toUtf8(), logoOf(logo)); }, arquivo,
                      mdfe().failureText);
}

void MDFeComponent::ImprimirMDFe(const QString& xml, const QString&, const QString& impressora) {
    // Here the document is built before printForm is called, so an error in building it reaches
    // the caller without the failure text that exporting adds.
    printForm(damdfeDocument(xml.toUtf8(), logoOf(DAMDFESettings.LogotipoEmitente)), impressora, 1);
}

void MDFeComponent::EnviaEmailXMLMDFe(const QString& arquivoXml, const QString& arquivoPdf,
                                      const QString& destinatario) {
    sendMail({arquivoXml, arquivoPdf}, destinatario);
}

}  // namespace fiscal
