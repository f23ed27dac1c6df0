#include "platform/net/envio_xml.h"

#include "platform/db/settings.h"
#include "platform/net/soap.h"

namespace net {

QString envioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha) {
    const QString ns = korva::setting("safetrace/namespace").toString();
    SoapClient cliente(url, SoapStyle::DocumentLiteral);
    // The parameters are unqualified members of the operation element, as the service declares them.
    const SoapElement resposta =
        cliente.call(ns, "xml", "\"\"",
                     {SoapElement::value({}, "xml", xml), SoapElement::value({}, "codigoEmpresa", usuario),
                      SoapElement::value({}, "senha", senha)});
    // The reply is the one text member of the response wrapper, whatever the service names it.
    if (resposta.children.isEmpty()) return resposta.text;
    const SoapElement& retorno = resposta.children.first();
    return retorno.nil ? QString() : retorno.text;
}

}  // namespace net
