#pragma once
// SOAP 1.1 over the HTTP client, without service descriptions: the caller names the namespace, the
// operation and its parameters as element trees. Two bindings: document/literal wrapped (the operation
// element in the target namespace, its parameters and their members qualified in the namespaces the
// caller gives) and RPC/encoded (parameters unqualified, typed with xsi:type, the body carrying the SOAP
// encoding style). The request is written in the charset given (UTF-8 or a single-byte one); a hook sees
// its text before it leaves. Answers are read back as element trees; a member sent as xsi:nil="true"
// reads as no value. A SOAP fault raises SoapFault with its faultstring; a transport failure raises
// std::runtime_error with its text.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace net {

class HttpClient;

class SoapFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One element of a message: a value (text) or a structure (children), or nil.
struct SoapElement {
    QString ns;       // namespace URI; empty: unqualified
    QString name;     // local name
    QString text;     // the value of a leaf
    QString xsiType;  // RPC/encoded: "xsd:string", "xsd:int", ...; empty: none written
    bool nil = false;  // written as xsi:nil="true"; read from it
    QList<SoapElement> children;

    static SoapElement value(const QString& ns, const QString& name, const QString& text,
                             const QString& xsiType = {});
    static SoapElement structure(const QString& ns, const QString& name);
    SoapElement& add(SoapElement child);
    bool isLeaf() const { return children.isEmpty(); }
    // The first child of that local name; nullptr when none.
    const SoapElement* child(const QString& localName) const;
    QList<const SoapElement*> childrenNamed(const QString& localName) const;
};

enum class SoapStyle { DocumentLiteral, RpcEncoded };

// The envelope of one call: the operation element (in `ns`) holding the parameters.
QByteArray soapRequest(SoapStyle style, const QString& ns, const QString& operation, const QList<SoapElement>& params,
                       const QByteArray& charset = "UTF-8");
// The first element inside the answer's Body (the "<operation>Response" wrapper). Raises SoapFault for a
// fault and std::runtime_error for text that is no SOAP envelope.
SoapElement soapAnswer(const QByteArray& xml);

// The HTTP side of a SOAP client: the connection, its time-out and the hook that sees each request (the
// operation name and the request text) before it is sent. A window keeps one to see what was sent.
class SoapTransport {
  public:
    SoapTransport();
    ~SoapTransport();
    std::function<void(const QString& operation, const QByteArray& request)> onBeforeExecute;
    int timeoutMs = 30000;
    // Posts the request with its SOAPAction and answers the reply text (a fault's envelope included).
    QByteArray post(const QString& address, const QString& operation, const QString& soapAction,
                    const QByteArray& request, const QByteArray& contentType);

  private:
    std::unique_ptr<HttpClient> http_;
};

class SoapClient {
  public:
    // transport: shared with the caller (its hook sees the requests); none given: one of the client's own.
    SoapClient(QString address, SoapStyle style, QByteArray charset = "UTF-8",
               std::shared_ptr<SoapTransport> transport = {});
    const QString& address() const { return address_; }
    SoapTransport& transport() { return *transport_; }

    // Sends `operation` of namespace `ns` with its parameters and the SOAPAction header (quoted as given),
    // and answers the response wrapper element.
    SoapElement call(const QString& ns, const QString& operation, const QString& soapAction,
                     const QList<SoapElement>& params);

  private:
    QString address_;
    SoapStyle style_;
    QByteArray charset_;
    std::shared_ptr<SoapTransport> transport_;
};

}  // namespace net
