/*
 * Wraps a fiscal message in a SOAP 1.2 envelope, posts it over HTTPS and unwraps the answer. The
 * service's name alone decides the family, the namespace, the action and the name of the message
 * element, and call() puts these together. Both a normal answer and an error status that carries a
 * fault are taken apart by soapResult(). A fault becomes SefazFault; a failed post or an answer
 * without a usable result becomes SefazTransportError.
 */
#include "platform/fiscal/sefaz_client.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QHash>

#include "platform/net/xml_answer.h"

namespace fiscal {

namespace {

// Operation names cannot be derived from the service names ("NFeConsultaProtocolo4" has
// "nfeConsultaNF"), so a new service needs an entry here. For a name not listed, value() gives an
// empty string and the action would end at its slash.
const QHash<QString, QString>& operations() {
    static const QHash<QString, QString> ops = {
        {QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote")},
        {QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote")},
        {QStringLiteral("NFeStatusServico4"), QStringLiteral("nfeStatusServicoNF")},
        {QStringLiteral("NFeConsultaProtocolo4"), QStringLiteral("nfeConsultaNF")},
        {QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("nfeRecepcaoEvento")},
        {QStringLiteral("NFeInutilizacao4"), QStringLiteral("nfeInutilizacaoNF")},
        {QStringLiteral("CadConsultaCadastro4"), QStringLiteral("consultaCadastro")},
        {QStringLiteral("NFeDistribuicaoDFe"), QStringLiteral("nfeDistDFeInteresse")},
        {QStringLiteral("CTeRecepcaoSincV4"), QStringLiteral("cteRecepcao")},
        {QStringLiteral("CTeStatusServicoV4"), QStringLiteral("cteStatusServicoCT")},
        {QStringLiteral("CTeConsultaV4"), QStringLiteral("cteConsultaCT")},
        {QStringLiteral("CTeRecepcaoEventoV4"), QStringLiteral("cteRecepcaoEvento")},
        {QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("mdfeRecepcao")},
        {QStringLiteral("MDFeStatusServico"), QStringLiteral("mdfeStatusServicoMDF")},
        {QStringLiteral("MDFeConsulta"), QStringLiteral("mdfeConsultaMDF")},
        {QStringLiteral("MDFeRecepcaoEvento"), QStringLiteral("mdfeRecepcaoEvento")},
    };
    return ops;
}

// The answer's element: nfeResultMsg, or the "...Result" of the CT-e and MDF-e services.
bool isResultElement(xmlNodePtr n) {
    // libxml2 keeps the prefix apart from the name, so the test holds whatever prefix the server
    // chose.
    const QByteArray name(reinterpret_cast<const char*>(n->name));
    return name.endsWith("ResultMsg") || name.endsWith("Result");
}

// Depth first in document order. An element is tested before its children, so the outermost match
// wins; a wrapper with another ending, such as "...Response", is searched through. A null node
// gives null.
xmlNodePtr findResult(xmlNodePtr node) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (isResultElement(n)) return n;
        if (xmlNodePtr found = findResult(n->children)) return found;
    }
    return nullptr;
}

// The same walk for an exact local name. The namespace is not compared, so "soap:Fault" and
// "env:Fault" both match "Fault".
xmlNodePtr findElement(xmlNodePtr node, const char* name) {
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(name))) return n;
        if (xmlNodePtr found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

}  // namespace

QString serviceFamily(const QString& service) {
    if (service.startsWith(QLatin1String("CTe"))) return QStringLiteral("cte");
    if (service.startsWith(QLatin1String("MDFe"))) return QStringLiteral("mdfe");
    // Names with neither prefix land here too: "CadConsultaCadastro4" belongs to "nfe". The prefix
    // tests are case-sensitive.
    return QStringLiteral("nfe");
}

QString serviceNamespace(const QString& service) {
    return QStringLiteral("http://www.portalfiscal.inf.br/%1/wsdl/").arg(serviceFamily(service)) + service;
}

QString serviceAction(const QString& service) {
    return serviceNamespace(service) + QLatin1Char('/') + operations().value(service);
}

QByteArray soapEnvelope(const QString& service, const QByteArray& message, const QByteArray& header) {
    // "CTeConsultaV4" gives "cteDadosMsg".
    const QByteArray data = serviceFamily(service).toLatin1() + "DadosMsg";
    // Message and header are inserted as they are, without escaping. Each must be well-formed XML
    // without its own XML declaration, which is not allowed in the middle of a document.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">" +
           (header.isEmpty() ? QByteArray() : "<soap12:Header>" + header + "</soap12:Header>") + "<soap12:Body><" + data +
           " xmlns=\"" + serviceNamespace(service).toUtf8() + "\">" + message + "</" + data +
           "></soap12:Body></soap12:Envelope>";
}

QByteArray soapResult(const QByteArray& answer) {
    // Checked before parsing, so no tree is built for an oversized answer; one of exactly the
    // limit still passes.
    if (answer.size() > net::kMaxXmlAnswer) throw SefazTransportError(net::xmlAnswerTooLarge(answer.size()).toStdString());
    const net::XmlDocument parsed = net::readXmlAnswer(answer, "resposta.xml");
    // The nodes used below point into the tree held by `parsed`, so whatever is returned or thrown
    // has to be a copy.
    xmlDocPtr doc = parsed.get();
    if (!doc) throw SefazTransportError("Resposta da SEFAZ não é XML");
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // Looked for before the result: a fault normally has no result element and would otherwise be
    // reported as a transport error.
    if (xmlNodePtr fault = findElement(root, "Fault")) {
        // SOAP 1.2 puts the reason in Text. Without that element, as in a SOAP 1.1 fault, the
        // whole content of the fault serves as the message.
        xmlNodePtr reason = findElement(fault->children, "Text");
        xmlChar* text = xmlNodeGetContent(reason ? reason : fault);
        const QString message = QString::fromUtf8(reinterpret_cast<const char*>(text)).simplified();
        xmlFree(text);
        throw SefazFault(("SOAP Fault: " + message).toStdString());
    }
    xmlNodePtr result = findResult(root);
    if (!result) throw SefazTransportError("Resposta da SEFAZ sem o elemento de resultado");
    // Whitespace between the tags is a text node of its own, so the first child need not be the
    // element wanted.
    xmlNodePtr content = result->children;
    while (content && content->type != XML_ELEMENT_NODE) content = content->next;
    if (!content) {
        // A result that is only text is handed over as it came; the caller decides what it means.
        xmlChar* text = xmlNodeGetContent(result);
        const QByteArray raw = QByteArray(reinterpret_cast<const char*>(text)).trimmed();
        xmlFree(text);
        if (raw.isEmpty()) throw SefazTransportError("Resposta da SEFAZ vazia");
        return raw;
    }
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level 0 and format 0 add no indentation. Extra whitespace would change the content, and with
    // it the digest of any signed element inside.
    xmlNodeDump(buffer, doc, content, 0, 0);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

SefazClient::SefazClient(net::TlsSettings tls, int timeoutMs) {
    http_.setTls(tls);
    http_.setTimeout(timeoutMs);
    http_.setConnectTimeout(timeoutMs);
    // With redirects off, the message goes only to the address that call() has checked for https.
    http_.setFollowRedirects(false);
}

QByteArray SefazClient::call(const QString& url, const QString& service, const QByteArray& message, const QByteArray& header) {
    if (url.isEmpty()) throw SefazTransportError(("Endereço do serviço " + service + " não configurado").toStdString());
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw SefazTransportError(("O serviço " + service + " exige https: " + url).toStdString());
    // SOAP 1.2 carries the action as a parameter of the content type, not in a SOAPAction header
    // as SOAP 1.1 does.
    const QByteArray type = "application/soap+xml; charset=utf-8; action=\"" + serviceAction(service).toUtf8() + "\"";
    QByteArray answer;
    try {
        answer = http_.post(url, net::Body{soapEnvelope(service, message, header), type}).body;
    } catch (const net::HttpError& e) {
        // A fault comes with status 500; anything else means the service was not reached.
        if (e.kind() == net::HttpError::Kind::Status && e.body().contains("Fault")) return soapResult(e.body());
        throw SefazTransportError(("Falha de comunicação com " + service + ": " + QString::fromUtf8(e.what())).toStdString());
    }
    return soapResult(answer);
}

}  // namespace fiscal
