#include "edoc/records/ws_cep.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include "platform/db/settings.h"
#include "platform/net/http_client.h"

namespace {

constexpr const char* kNamespace = "urn:U_QVD-IQVDCep";

QString escapa(const QString& s) { return s.toHtmlEscaped(); }

QString textoDe(xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    const QString s = c ? QString::fromUtf8(reinterpret_cast<const char*>(c)) : QString();
    xmlFree(c);
    return s;
}

bool nome(xmlNode* n, const char* local) {
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(local)) == 0;
}

// Every element that carries a "cep" child is one record, in document order.
void coleta(xmlNode* n, CepStructArray& out, QString& falha) {
    for (xmlNode* c = n; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (nome(c, "Fault")) {
            for (xmlNode* f = c->children; f; f = f->next)
                if (nome(f, "faultstring")) falha = textoDe(f);
            if (falha.isEmpty()) falha = textoDe(c).trimmed();
            continue;
        }
        bool registro = false;
        CepStruct r;
        for (xmlNode* f = c->children; f; f = f->next) {
            if (f->type != XML_ELEMENT_NODE) continue;
            const QString v = textoDe(f);
            if (nome(f, "cep")) {
                r.cep = v;
                registro = true;
            } else if (nome(f, "cod_munic"))
                r.cod_munic = v;
            else if (nome(f, "endereco"))
                r.endereco = v;
            else if (nome(f, "uf"))
                r.uf = v;
            else if (nome(f, "nome_munic"))
                r.nome_munic = v;
            else if (nome(f, "bairro"))
                r.bairro = v;
        }
        if (registro)
            out.append(r);
        else
            coleta(c->children, out, falha);
    }
}

}  // namespace

CepStructArray IQVDCep::call(const QString& operation, const QList<QPair<QString, QString>>& args) {
    QString corpo = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">");
    corpo += "<NS1:" + operation + " xmlns:NS1=\"" + kNamespace + "\">";
    for (const auto& [n, v] : args) {
        const bool inteiro = n == QLatin1String("limit");
        corpo +=
            "<" + n + " xsi:type=\"xsd:" + (inteiro ? "int" : "string") + "\">" + escapa(v) + "</" + n + ">";
    }
    corpo += "</NS1:" + operation + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";

    net::HttpClient http;
    http.setTimeout(30000);
    http.setHeader("SOAPAction", QString("\"%1#%2\"").arg(kNamespace, operation));
    net::HttpResponse resposta;
    try {
        resposta = http.post(endpoint_, net::Body{corpo.toUtf8(), "text/xml; charset=UTF-8"});
    } catch (const net::HttpError& e) {
        // A fault comes with status 500 and its envelope.
        if (e.status() != 500 || e.body().isEmpty()) throw;
        resposta = e.response();
    }
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(resposta.body.constData(), int(resposta.body.size()), "resposta.xml", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc) throw std::runtime_error("Resposta inválida do serviço de CEP.");
    CepStructArray out;
    QString falha;
    coleta(xmlDocGetRootElement(doc.get()), out, falha);
    if (!falha.isEmpty()) throw SoapFault(falha.toStdString());
    return out;
}

CepStructArray IQVDCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) {
    return call("ConsultaCep", {{"pHashAut", pHashAut}, {"cep", cep}, {"pInfo", pInfo}});
}

CepStructArray IQVDCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                         const QString& bairro, const QString& nome_munic, const QString& uf,
                                         int limit, const QString& pInfo) {
    return call("ConsultaEndereco", {{"pHashAut", pHashAut},
                                     {"endereco", endereco},
                                     {"bairro", bairro},
                                     {"nome_munic", nome_munic},
                                     {"uf", uf},
                                     {"limit", QString::number(limit)},
                                     {"pInfo", pInfo}});
}

IQVDCep GetIQVDCep() {
    QString host = korva::setting("cep/host").toString().trimmed();
    if (host.isEmpty())
        throw std::runtime_error("O endereço do serviço de CEP não está configurado (cep/host).");
    while (host.endsWith('/')) host.chop(1);
    return IQVDCep(host + kCaminhoIQVDCep);
}
