#pragma once
// The tax-authority services the CT-e and MDF-e components share (one implementation, the names of
// each kind in a table): the synchronous reception of a signed document, consultation, service status
// and events. Used by cte_component.cpp and mdfe_component.cpp only.
#include <QByteArray>
#include <QString>

#include "platform/fiscal/dfe_component.h"

namespace fiscal::transport {

struct Kind {
    QByteArray ns;                 // "http://www.portalfiscal.inf.br/cte"
    QByteArray version;            // "4.00", "3.00"
    QByteArray doc;                // "CTe", "MDFe": the document's element and its Id prefix
    QByteArray inf;                // "infCte", "infMDFe"
    QByteArray keyTag;             // "chCTe", "chMDFe"
    QByteArray prot;               // "protCTe", "protMDFe"
    QByteArray proc;               // "cteProc", "mdfeProc"
    QByteArray status;             // "consStatServCTe", "consStatServMDFe"
    QByteArray consult;            // "consSitCTe", "consSitMDFe"
    QByteArray event;              // "eventoCTe", "eventoMDFe"
    QByteArray retEvent;           // "retEventoCTe", "retEventoMDFe"
    QByteArray procEvent;          // "procEventoCTe", "procEventoMDFe"
    bool statusCarriesUF = false;  // the CT-e's status request names the state
    bool soapHeader = false;       // the MDF-e's services take mdfeCabecMsg
    QString receptionService, statusService, consultService, eventService;
    const char* docXsd;
    const char* statusXsd;
    const char* consultXsd;
    const char* eventXsd;
    const char* failureText;  // " Falha ao obter o DACTE do CTe!"
};

// The document's emission type (tpEmis) must be `tpEmis`; then it is validated, sent compressed, and an
// authorised one (100, 150) is written with its protocol as "<folder>/<key><suffix>".
QString send(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& signedXml, int tpEmis,
             const QString& folder, const char* suffix);
QString consult(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& key);
QString status(DfeComponent& c, const Kind& k, const QString& authoriser);
// Builds the event (detail: the element of detEvento), validates the detail against its own schema,
// signs and sends it; a registered one (135, 136) is written as "<DiretorioXmlDestinatario>/<key><suffix>".
QString event(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& key,
              const QByteArray& tpEvento, const QString& sequence, const QByteArray& when,
              const QByteArray& detail, const char* detailXsd, const char* suffix);

// The content of a cancellation event's detail, the same for every document kind:
// <descEvento>Cancelamento</descEvento><nProt>..</nProt><xJust>..</xJust> (the justification simplified).
QByteArray cancellationDetail(const QString& protocol, const QString& justification);

}  // namespace fiscal::transport
