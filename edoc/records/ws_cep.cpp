/*
 * Sends the two postal-code queries as SOAP calls and flattens the answer tree into a list of
 * records. The public operations build their named arguments with texto and pass them to call,
 * which makes a client for the stored endpoint and hands the answer to coleta. A proxy comes from
 * GetIQVDCep, which reads the host from the settings, and it keeps nothing but that endpoint
 * between calls.
 */
#include "edoc/records/ws_cep.h"

#include "platform/db/settings.h"

namespace {

constexpr const char* kNamespace = "urn:U_QVD-IQVDCep";

net::SoapElement texto(const QString& nome, const QString& valor) {
    return net::SoapElement::value({}, nome, valor, "xsd:string");
}

// Every element that carries a "cep" child is one record, in document order.
void coleta(const net::SoapElement& e, CepStructArray& out) {
    // The search goes down through elements that have no "cep" child, so the names and depth of
    // the array's wrappers do not matter. Once a record is found it is not searched further. A
    // field missing from the answer stays an empty string, and an answer without records leaves
    // the list empty.
    for (const net::SoapElement& c : e.children) {
        if (!c.child("cep")) {
            coleta(c, out);
            continue;
        }
        CepStruct r;
        for (const net::SoapElement& f : c.children) {
            if (f.name == QLatin1String("cep"))
                r.cep = f.text;
            else if (f.name == QLatin1String("cod_munic"))
                r.cod_munic = f.text;
            else if (f.name == QLatin1String("endereco"))
                r.endereco = f.text;
            else if (f.name == QLatin1String("uf"))
                r.uf = f.text;
            else if (f.name == QLatin1String("nome_munic"))
                r.nome_munic = f.text;
            else if (f.name == QLatin1String("bairro"))
                r.bairro = f.text;
        }
        out.append(r);
    }
}

}  // namespace

CepStructArray IQVDCep::call(const QString& operation, const QList<net::SoapElement>& args) {
    net::SoapClient cliente(endpoint_, net::SoapStyle::RpcEncoded);
    const net::SoapElement resposta =
        cliente.call(kNamespace, operation, QString("\"%1#%2\"").arg(kNamespace, operation), args);
    CepStructArray out;
    coleta(resposta, out);
    return out;
}

CepStructArray IQVDCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) {
    return call("ConsultaCep", {texto("pHashAut", pHashAut), texto("cep", cep), texto("pInfo", pInfo)});
}

CepStructArray IQVDCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                         const QString& bairro, const QString& nome_munic, const QString& uf,
                                         int limit, const QString& pInfo) {
    return call("ConsultaEndereco",
                {texto("pHashAut", pHashAut), texto("endereco", endereco), texto("bairro", bairro),
                 texto("nome_munic", nome_munic), texto("uf", uf),
                 net::SoapElement::value({}, "limit", QString::number(limit), "xsd:int"), texto("pInfo", pInfo)});
}

IQVDCep GetIQVDCep() {
    // Trailing slashes are cut because kCaminhoIQVDCep starts with its own: a host ending in "//"
    // loses both before the path is added.
    QString host = korva::setting("cep/host").toString().trimmed();
    if (host.isEmpty())
        throw std::runtime_error("O endereço do serviço de CEP não está configurado (cep/host).");
    while (host.endsWith('/')) host.chop(1);
    return IQVDCep(host + kCaminhoIQVDCep);
}
