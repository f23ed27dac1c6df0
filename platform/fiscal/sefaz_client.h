#pragma once
// The tax authority's web services: SOAP 1.2 over HTTPS with the company's A1 certificate as client
// certificate and the server's chain checked against the configured authorities. The message goes in
// nfeDadosMsg, cteDadosMsg or mdfeDadosMsg of the service's namespace (the family is told by the
// service's name: "CTe…", "MDFe…", else NF-e); the answer is the content of nfeResultMsg (or of the
// "…Result" element of the CT-e and MDF-e services).
#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "platform/net/http_client.h"

namespace fiscal {

// The service could not be reached or gave no SOAP answer: refused, timed out, TLS refused, HTTP
// status without a SOAP fault.
class SefazTransportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The service answered with a SOAP fault.
class SefazFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "nfe", "cte" or "mdfe" by the service's name.
QString serviceFamily(const QString& service);
// "http://www.portalfiscal.inf.br/<family>/wsdl/<service>"
QString serviceNamespace(const QString& service);
// The SOAP action of a service ("NFeAutorizacao4" → ".../NFeAutorizacao4/nfeAutorizacaoLote").
QString serviceAction(const QString& service);
// The SOAP 1.2 envelope around a message, with a SOAP header when one is given.
QByteArray soapEnvelope(const QString& service, const QByteArray& message, const QByteArray& header = {});
// The first element inside nfeResultMsg of a SOAP answer; raises SefazFault for a fault and
// SefazTransportError for text that is not a SOAP answer.
QByteArray soapResult(const QByteArray& answer);

class SefazClient {
  public:
    SefazClient(net::TlsSettings tls, int timeoutMs);
    // Posts the message to the service's address; returns the answer's message.
    QByteArray call(const QString& url, const QString& service, const QByteArray& message, const QByteArray& header = {});
    const net::RequestRecord& lastRequest() const { return http_.lastRequest(); }

  private:
    net::HttpClient http_;
};

}  // namespace fiscal
