/*
 * Ties the calls for a CT-e to the shared transport, signing, TX2 and form code. A document passes
 * as text through GerarXMLporTX2, AssinarCT and EnviarCTSincrono in that order, and none of these
 * methods stores it in the component. The calls to the tax authority hand over the same
 * description, cte(), and the authoriser picked by authoriserOf. ModoOperacao decides both the
 * authoriser and the emission type, so it should not change between generating a CT-e and sending
 * it.
 */
#include "platform/fiscal/cte_component.h"

#include "platform/fiscal/dacte.h"
#include "platform/fiscal/dfe_tx2.h"
#include "platform/fiscal/nfe_config.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/transport_services.h"
#include "platform/fiscal/tx2_converter.h"

namespace fiscal {

namespace {

// Built on the first call and then shared by all components as a constant; the static's
// initialisation is thread-safe and the reference stays valid while the program runs.
const transport::Kind& cte() {
    static const transport::Kind k = [] {
        transport::Kind t;
        t.ns = "http://www.portalfiscal.inf.br/cte";
        t.version = "4.00";
        t.doc = "CTe";
        t.inf = "infCte";
        t.keyTag = "chCTe";
        t.prot = "protCTe";
        t.proc = "cteProc";
        t.status = "consStatServCTe";
        t.consult = "consSitCTe";
        t.event = "eventoCTe";
        t.retEvent = "retEventoCTe";
        t.procEvent = "procEventoCTe";
        t.statusCarriesUF = true;
        t.receptionService = QStringLiteral("CTeRecepcaoSincV4");
        t.statusService = QStringLiteral("CTeStatusServicoV4");
        t.consultService = QStringLiteral("CTeConsultaV4");
        t.eventService = QStringLiteral("CTeRecepcaoEventoV4");
        t.docXsd = "cte-v4_0/cte_v4.00.xsd";
        t.statusXsd = "cte-v4_0/consStatServCTe_v4.00.xsd";
        t.consultXsd = "cte-v4_0/consSitCTe_v4.00.xsd";
        t.eventXsd = "cte-v4_0/eventoCTe_v4.00.xsd";
        // Starts with a space because the text is put after the cause of the failure.
        t.failureText = " Falha ao obter o DACTE do CTe!";
        return t;
    }();
    return k;
}

}  // namespace

struct CTeComponent::Impl {};

CTeComponent::CTeComponent() : DfeComponent(QStringLiteral("CTe")), d(std::make_unique<Impl>()) {
    VersaoManual = QStringLiteral("4.00");
}
// Defaulted here and not in the header, because unique_ptr needs the complete Impl to delete it.
CTeComponent::~CTeComponent() = default;

int CTeComponent::tpEmis() const {
    switch (ModoOperacao) {
        case Modo::moNFF:
            return 3;
        case Modo::moEPEC:
            return 4;
        case Modo::moFSDA:
            return 5;
        case Modo::moSVCRS:
            return 7;
        case Modo::moSVCSP:
            return 8;
        default:
            return 1;
    }
}

namespace {

// UF is not read in the two SVC modes. In the others " sp" and "SP" name the same authoriser.
QString authoriserOf(const CTeComponent& c) {
    switch (c.ModoOperacao) {
        case Modo::moSVCRS:
            return QStringLiteral("SVC-RS");
        case Modo::moSVCSP:
            return QStringLiteral("SVC-SP");
        default:
            return c.UF.trimmed().toUpper();
    }
}

}  // namespace

QString CTeComponent::GerarXMLporTX2(const QString& tx2) {
    // Looked up by the emitter's state and not by authoriserOf, so the SVC modes keep the state's
    // own QR code address.
    const QString qr = config().url(kind(), UF.trimmed().toUpper(), tpAmb(), QStringLiteral("QRCode"));
    try {
        return QString::fromUtf8(convertCteTx2(tx2, schemaDir(), qr).xml);
    } catch (const Tx2Error& e) {
        // Only Tx2Error is turned into the ComponentError callers expect; other exceptions pass
        // through unchanged.
        throw ComponentError(e.what());
    }
}

QString CTeComponent::AssinarCT(const QString& xml) {
    // The signature refers to the infCte element, so a later change to its content makes the
    // signature invalid.
    return QString::fromUtf8(signer().sign(xml.toUtf8(), QStringLiteral("infCte")));
}

QString CTeComponent::EnviarCTSincrono(const QString& signedXml) {
    return transport::send(*this, cte(), authoriserOf(*this), signedXml, tpEmis(), DiretorioXmlTomadorServico,
                           "-cte.xml");
}

QString CTeComponent::ConsultarCT(const QString& chave) {
    return transport::consult(*this, cte(), authoriserOf(*this), chave);
}

QString CTeComponent::StatusDoServico() { return transport::status(*this, cte(), authoriserOf(*this)); }

QString CTeComponent::CancelarCTEvento(const QString& chave, const QString& protocolo,
                                       const QString& justificativa, const QString& dataHora,
                                       const QString& sequencia) {
    // The wrapper element has to match the evCancCTe schema passed below, just as 110111 has to be
    // the cancellation's event type.
    const QByteArray detail =
        "<evCancCTe>" + transport::cancellationDetail(protocolo, justificativa) + "</evCancCTe>";
    return transport::event(*this, cte(), authoriserOf(*this), chave, "110111", sequencia,
                            eventTime(dataHora, {}), detail, "cte-v4_0/evCancCTe_v4.00.xsd", "-caneve.xml");
}

QString CTeComponent::ExportarDACTEParaPDF(const QString& xml, const QString&, const QString& arquivo, int) {
    // The form is built inside the callable, so that a failure of dacteDocument arises within
    // exportForm, which holds the failure text. ImprimirDACTE builds it before calling printForm,
    // so there the std::runtime_error reaches the caller as it is.
    const QString logo = DacteSettings.LogotipoEmitente;
    return exportForm([&] { return dacteDocument(xml.toUtf8(), logoOf(logo)); }, arquivo, cte().failureText);
}

void CTeComponent::ImprimirDACTE(const QString& xml, const QString&, const QString& impressora) {
    printForm(dacteDocument(xml.toUtf8(), logoOf(DacteSettings.LogotipoEmitente)), impressora, 1);
}

void CTeComponent::EnviarConhecimentoTomadorAnexos(const QString& xml, const QString& pdf,
                                                   const QString& destinatarios) {
    sendMail({xml, pdf}, destinatarios);
}

}  // namespace fiscal
