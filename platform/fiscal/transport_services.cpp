/*
 * Builds the XML messages of two document kinds from the names, versions and schemas in a Kind
 * table and passes them to DfeComponent::call through one helper. Consultation and status only
 * build a message and hand back the answer. Reception and events check their input first, then
 * read the status code in the answer and store what was sent together with the authority's reply.
 * A failed check returns through c.exception before a service is called.
 */
#include "platform/fiscal/transport_services.h"

#include <QRegularExpression>

#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "platform/fiscal/xml_text.h"

namespace fiscal::transport {

namespace {

QString callService(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& service,
                    const QByteArray& message, const char* xsd) {
    QByteArray soapHeader;
    if (k.soapHeader)
        soapHeader = "<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/" + service.toLatin1() +
                     "\"><cUF>" + c.cUF().toLatin1() + "</cUF><versaoDados>" + k.version +
                     "</versaoDados></mdfeCabecMsg>";
    return c.call(authoriser, service, message, xsd, soapHeader);
}

QByteArray tpAmb(const DfeComponent& c) { return QByteArray::number(c.tpAmb()); }

}  // namespace

QString send(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& signedXml, int tpEmis,
             const QString& folder, const char* suffix) {
    // Only the first element named k.doc is taken. value(0) gives an empty array when there is
    // none, so that case ends in an exception answer and not in an index failure.
    const QByteArray doc = elementsOf(signedXml.toUtf8(), k.doc.constData()).value(0);
    if (doc.isEmpty())
        return c.exception("EValidacaoSchema",
                           QStringLiteral("Nenhum %1 no texto enviado").arg(QString::fromLatin1(k.doc)));
    // toInt gives 0 for an absent or non-numeric tpEmis, so such a document is refused unless 0
    // was asked for.
    const int docType = firstText(doc, "tpEmis").toInt();
    if (docType != tpEmis)
        return c.exception("ETipoEmissao",
                           QStringLiteral("O %1 tem tipo de emissão %2, o modo de operação pede %3")
                               .arg(QString::fromLatin1(k.doc))
                               .arg(docType)
                               .arg(tpEmis));
    // The 44 digits after the letters of the Id are the access key, used below to match the
    // protocol and to name the file.
    static const QRegularExpression id(QStringLiteral("Id=\"[A-Za-z]+(\\d{44})\""));
    const QString key = id.match(QString::fromUtf8(doc)).captured(1);
    const QString answer = callService(c, k, authoriser, k.receptionService, doc, k.docXsd);
    for (const QByteArray& prot : elementsOf(answer.toUtf8(), k.prot.constData())) {
        const int cStat = firstText(prot, "cStat").toInt();
        // The protocol must carry this document's key as well as an authorised status, or another
        // document's protocol could be stored with this one. In other cases nothing is written and
        // the caller still gets the answer.
        if ((cStat == 100 || cStat == 150) &&
            QString::fromLatin1(firstText(prot, k.keyTag.constData())) == key)
            c.writeKeyFile(folder, key, suffix,
                           "<" + k.proc + " xmlns=\"" + k.ns + "\" versao=\"" + k.version + "\">" + doc +
                               prot + "</" + k.proc + ">");
    }
    return answer;
}

QString consult(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& key) {
    const QByteArray message = "<" + k.consult + " xmlns=\"" + k.ns + "\" versao=\"" + k.version +
                               "\"><tpAmb>" + tpAmb(c) + "</tpAmb><xServ>CONSULTAR</xServ><" + k.keyTag +
                               ">" + xmlEscape(key.trimmed()).toUtf8() + "</" + k.keyTag + "></" + k.consult +
                               ">";
    return callService(c, k, authoriser, k.consultService, message, k.consultXsd);
}

QString status(DfeComponent& c, const Kind& k, const QString& authoriser) {
    const QByteArray uf = k.statusCarriesUF ? "<cUF>" + c.cUF().toLatin1() + "</cUF>" : QByteArray();
    const QByteArray message = "<" + k.status + " xmlns=\"" + k.ns + "\" versao=\"" + k.version +
                               "\"><tpAmb>" + tpAmb(c) + "</tpAmb>" + uf + "<xServ>STATUS</xServ></" +
                               k.status + ">";
    return callService(c, k, authoriser, k.statusService, message, k.statusXsd);
}

QString event(DfeComponent& c, const Kind& k, const QString& authoriser, const QString& key,
              const QByteArray& tpEvento, const QString& sequence, const QByteArray& when,
              const QByteArray& detail, const char* detailXsd, const char* suffix) {
    const QString k44 = key.trimmed();
    // A blank sequence means the first event: 1 goes as 001 in the Id but as 1 in nSeqEvento.
    const int seq = sequence.trimmed().isEmpty() ? 1 : sequence.trimmed().toInt();
    // The detail is free content of detEvento in the event's layout: it has a schema of its own.
    try {
        // The namespace goes into a copy, just before the first '>', so detail has to begin with a
        // start tag. Inside the event the element inherits the namespace from the root, which it
        // lacks when checked alone.
        QByteArray standalone = detail;
        standalone.insert(standalone.indexOf('>'), " xmlns=\"" + k.ns + "\"");
        validateXml(standalone, c.schema(detailXsd));
    } catch (const ValidationError& e) {
        return c.exception("EValidacaoSchema", QString::fromUtf8(e.what()));
    }
    const QString doc = digitsOnly(c.CNPJ);
    const QByteArray author =
        doc.size() == 11 ? "<CPF>" + doc.toLatin1() + "</CPF>" : "<CNPJ>" + doc.toLatin1() + "</CNPJ>";
    const QByteArray id =
        "ID" + tpEvento + xmlEscape(k44).toUtf8() + QByteArray::number(seq).rightJustified(3, '0');
    const QByteArray unsignedEvent =
        "<" + k.event + " xmlns=\"" + k.ns + "\" versao=\"" + k.version + "\"><infEvento Id=\"" + id +
        "\"><cOrgao>" + xmlEscape(k44.left(2)).toUtf8() + "</cOrgao><tpAmb>" + tpAmb(c) + "</tpAmb>" +
        author + "<" + k.keyTag + ">" + xmlEscape(k44).toUtf8() + "</" + k.keyTag + "><dhEvento>" + when +
        "</dhEvento><tpEvento>" + tpEvento + "</tpEvento><nSeqEvento>" + QByteArray::number(seq) +
        "</nSeqEvento><detEvento versaoEvento=\"" + k.version + "\">" + detail +
        "</detEvento></infEvento></" + k.event + ">";
    // Signing comes last, and the same bytes are sent and stored: a change to infEvento after this
    // would break its digest.
    const QByteArray signedEvent = c.signer().sign(unsignedEvent, QStringLiteral("infEvento"));
    const QString answer = callService(c, k, authoriser, k.eventService, signedEvent, k.eventXsd);
    const QByteArray ret = elementsOf(answer.toUtf8(), k.retEvent.constData()).value(0);
    const int cStat = firstText(ret, "cStat").toInt();
    if (suffix && (cStat == 135 || cStat == 136)) {
        QByteArray retText = ret;
        // A reply cut out of the answer may leave its namespace behind on an outer element. The
        // offset skips the '<' and the element's name.
        if (!retText.contains(" xmlns=")) retText.insert(1 + k.retEvent.size(), " xmlns=\"" + k.ns + "\"");
        c.writeKeyFile(c.DiretorioXmlDestinatario, k44, suffix,
                       "<" + k.procEvent + " xmlns=\"" + k.ns + "\" versao=\"" + k.version + "\">" +
                           signedEvent + retText + "</" + k.procEvent + ">");
    }
    return answer;
}

// Returns sibling elements without a root. event() puts the namespace on the first start tag, so
// this text needs its enclosing element around it before it goes there.
QByteArray cancellationDetail(const QString& protocol, const QString& justification) {
    return "<descEvento>Cancelamento</descEvento><nProt>" + xmlEscape(protocol.trimmed()).toUtf8() + "</nProt><xJust>" +
           xmlEscape(justification.simplified()).toUtf8() + "</xJust>";
}

}  // namespace fiscal::transport
