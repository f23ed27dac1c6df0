/*
 * Turns a SOAP call into XML, posts it and reads the answer back as a tree of SoapElement.
 * SoapClient::call runs the three steps in order: soapRequest builds a libxml2 document through
 * Escrita, SoapTransport::post sends its text, and soapAnswer finds the element inside Body and
 * copies it out with le. The nodes belong to their document, which a smart pointer frees on return
 * or throw, while the SoapElement values hold their own strings and outlive it.
 */
#include "platform/net/soap.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/net/http_client.h"
#include "platform/net/xml_answer.h"

namespace net {

namespace {

constexpr const char* kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr const char* kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNs = "http://www.w3.org/2001/XMLSchema";

// Points into the array without copying, so a temporary argument is good only until the end of the
// full expression. That is enough for the libxml2 calls here, which copy what they are given.
const xmlChar* x(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }
QString q(const xmlChar* c) { return c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString(); }

// The writing state of one envelope. The node and namespace pointers belong to the caller's
// document and are not freed here.
struct Escrita {
    xmlNodePtr envelope;
    QList<QPair<QString, xmlNsPtr>> prefixos;
    xmlNsPtr xsi;

    // Declares a namespace on the envelope the first time its URI is met and reuses it afterwards:
    // the first URI becomes ns1, the second ns2. An empty URI gives null, which leaves the element
    // unqualified.
    xmlNsPtr prefixo(const QString& uri) {
        if (uri.isEmpty()) return nullptr;
        for (const auto& [u, ns] : prefixos)
            if (u == uri) return ns;
        const QByteArray nome = QString("ns%1").arg(prefixos.size() + 1).toUtf8();
        xmlNsPtr ns = xmlNewNs(envelope, x(uri.toUtf8()), x(nome));
        prefixos.append({uri, ns});
        return ns;
    }

    void escreve(xmlNodePtr pai, const SoapElement& e) {
        // A new node of its own (a child made by xmlNewChild without a namespace would take its parent's).
        xmlNodePtr n = xmlAddChild(pai, xmlNewNode(prefixo(e.ns), x(e.name.toUtf8())));
        // Only a leaf has its text written; the text of an element with children is ignored. The
        // text is taken raw and escaped on output, so "a&b" goes out as "a&amp;b".
        if (e.isLeaf() && !e.nil) xmlNodeAddContent(n, x(e.text.toUtf8()));
        if (e.nil) xmlNewNsProp(n, xsi, x("nil"), x("true"));
        if (!e.xsiType.isEmpty()) xmlNewNsProp(n, xsi, x("type"), x(e.xsiType.toUtf8()));
        for (const SoapElement& c : e.children) escreve(n, c);
    }
};

// Copies an element and its descendants. It needs a non-null element node, and it does not read
// xsi:type back.
SoapElement le(xmlNodePtr n) {
    SoapElement e;
    e.ns = n->ns ? q(n->ns->href) : QString();
    e.name = q(n->name);
    // Returns an allocated copy, or null when the attribute is missing. Both XML Schema spellings
    // of true, "true" and "1", are accepted.
    xmlChar* nil = xmlGetNsProp(n, x(QByteArray("nil")), x(QByteArray(kXsiNs)));
    e.nil = nil && (xmlStrcmp(nil, x("true")) == 0 || xmlStrcmp(nil, x("1")) == 0);
    xmlFree(nil);
    bool filhos = false;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            filhos = true;
            e.children.append(le(c));
        }
    // With child elements present, the text around them is just layout between the members and is
    // not taken as a value.
    if (!filhos && !e.nil) {
        xmlChar* t = xmlNodeGetContent(n);
        e.text = q(t);
        xmlFree(t);
    }
    return e;
}

// Looks at `n` itself first and skips white space and comments; to go on after an element, pass
// its next sibling.
xmlNodePtr primeiroElemento(xmlNodePtr n) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

// Compares the local name alone, so "soap:Body" and "S:Body" both match; a null node matches
// nothing.
bool chamado(xmlNodePtr n, const char* nome) { return n && xmlStrcmp(n->name, x(QByteArray(nome))) == 0; }

}  // namespace

SoapElement SoapElement::value(const QString& ns, const QString& name, const QString& text, const QString& xsiType) {
    SoapElement e;
    e.ns = ns;
    e.name = name;
    e.text = text;
    e.xsiType = xsiType;
    return e;
}

SoapElement SoapElement::structure(const QString& ns, const QString& name) { return value(ns, name, {}); }

// The reference points into the list and may dangle after the next add on the same parent.
SoapElement& SoapElement::add(SoapElement child) {
    children.append(std::move(child));
    return children.last();
}

// The pointer leads into `children`, so adding to this element may invalidate it; the same holds
// for the pointers from childrenNamed.
const SoapElement* SoapElement::child(const QString& localName) const {
    for (const SoapElement& c : children)
        if (c.name == localName) return &c;
    return nullptr;
}

QList<const SoapElement*> SoapElement::childrenNamed(const QString& localName) const {
    QList<const SoapElement*> out;
    for (const SoapElement& c : children)
        if (c.name == localName) out.append(&c);
    return out;
}

QByteArray soapRequest(SoapStyle style, const QString& ns, const QString& operation, const QList<SoapElement>& params,
                       const QByteArray& charset) {
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlNewDoc(x("1.0")), &xmlFreeDoc);
    // Created without a namespace because the declaration needs a node to hang on; xmlSetNs below
    // then qualifies it.
    xmlNodePtr envelope = xmlNewNode(nullptr, x("Envelope"));
    xmlDocSetRootElement(doc.get(), envelope);
    xmlNsPtr soap = xmlNewNs(envelope, x(QByteArray(kEnvelopeNs)), x("soap"));
    xmlSetNs(envelope, soap);
    Escrita w{envelope, {}, xmlNewNs(envelope, x(QByteArray(kXsiNs)), x("xsi"))};
    xmlNodePtr body = xmlNewChild(envelope, soap, x("Body"), nullptr);
    SoapElement operacao = SoapElement::structure(ns, operation);
    if (style == SoapStyle::RpcEncoded) {
        // The prefix must be exactly "xsd", since the xsiType texts ("xsd:string") carry it
        // literally.
        xmlNewNs(envelope, x(QByteArray(kXsdNs)), x("xsd"));
        xmlNewNs(envelope, x(QByteArray(kEncodingNs)), x("soapenc"));
        xmlNewNsProp(body, soap, x("encodingStyle"), x(QByteArray(kEncodingNs)));
    }
    operacao.children = params;
    w.escreve(body, operacao);
    xmlChar* texto = nullptr;
    int tamanho = 0;
    // Converts to the charset and names it in the XML declaration. The text stays null when the
    // charset is not known, which is the only sign of failure looked at.
    xmlDocDumpMemoryEnc(doc.get(), &texto, &tamanho, charset.constData());
    if (!texto) throw std::runtime_error("SOAP: charset " + charset.toStdString() + " cannot be written");
    QByteArray out(reinterpret_cast<const char*>(texto), tamanho);
    xmlFree(texto);
    return out;
}

SoapElement soapAnswer(const QByteArray& xml) {
    // Text that is not well-formed gives a null document and then a null envelope, so it ends in
    // the same error as XML with another root.
    const XmlDocument doc = readXmlAnswer(xml, "answer.xml");
    xmlNodePtr envelope = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!chamado(envelope, "Envelope")) throw std::runtime_error("SOAP: the answer is no SOAP envelope");
    // Steps over a Header or other elements that come before Body.
    xmlNodePtr body = primeiroElemento(envelope->children);
    while (body && !chamado(body, "Body")) body = primeiroElemento(body->next);
    xmlNodePtr resposta = body ? primeiroElemento(body->children) : nullptr;
    if (!resposta) throw std::runtime_error("SOAP: the answer has no body");
    if (chamado(resposta, "Fault")) {
        // SoapFault is itself a std::runtime_error, so a caller that treats the two apart must
        // catch SoapFault first.
        const SoapElement f = le(resposta);
        const SoapElement* texto = f.child("faultstring");
        throw SoapFault((texto && !texto->text.isEmpty() ? texto->text : QString("SOAP fault")).toStdString());
    }
    return le(resposta);
}

SoapTransport::SoapTransport() : http_(std::make_unique<HttpClient>()) {}
SoapTransport::~SoapTransport() = default;

QByteArray SoapTransport::post(const QString& address, const QString& operation, const QString& soapAction,
                               const QByteArray& request, const QByteArray& contentType) {
    if (onBeforeExecute) onBeforeExecute(operation, request);
    // One HttpClient serves all calls of this transport, so the time-out and the header are set
    // again after the reset; a changed timeoutMs counts from the next post.
    http_->reset();
    http_->setTimeout(timeoutMs);
    http_->setHeader("SOAPAction", soapAction);
    try {
        return http_->post(address, Body{request, contentType}).body;
    } catch (const HttpError& e) {
        // A fault comes as status 500 with its envelope; any other failure is the transport's.
        if (e.status() == 500 && !e.body().isEmpty()) return e.body();
        throw std::runtime_error(e.what());
    }
}

// A null transport is replaced by a new one, so transport_ can be used without a check.
SoapClient::SoapClient(QString address, SoapStyle style, QByteArray charset, std::shared_ptr<SoapTransport> transport)
    : address_(std::move(address)),
      style_(style),
      charset_(std::move(charset)),
      transport_(transport ? std::move(transport) : std::make_shared<SoapTransport>()) {}

SoapElement SoapClient::call(const QString& ns, const QString& operation, const QString& soapAction,
                             const QList<SoapElement>& params) {
    // The same charset_ goes to the writer and to the content type, so that the header and the
    // bytes agree: "ISO-8859-1" is announced as "charset=iso-8859-1".
    const QByteArray pedido = soapRequest(style_, ns, operation, params, charset_);
    const QByteArray resposta =
        transport_->post(address_, operation, soapAction, pedido, "text/xml; charset=" + charset_.toLower());
    return soapAnswer(resposta);
}

}  // namespace net
