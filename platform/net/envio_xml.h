#pragma once
// The traceability service's sender, in process: hands one XML document to the service at `url` through
// its registered document-style operation LeitorCarnesWS.xml (xml, codigoEmpresa = user, senha), UTF-8,
// in the namespace of the setting "safetrace/namespace", and answers the service's reply text (the service
// writes "FALHA" in it when it refused the document). A SOAP fault or a transport failure raises
// std::runtime_error with its text.
#include <QString>

namespace net {

QString envioXML(const QString& url, const QString& xml, const QString& usuario, const QString& senha);

}  // namespace net
