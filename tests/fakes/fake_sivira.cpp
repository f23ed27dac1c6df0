#include "tests/fakes/fake_sivira.h"

#include <regex>

namespace fakes {

namespace {

// The text of the first element of that local name, any prefix.
std::string texto(const std::string& xml, const std::string& nome) {
    const std::regex e("<(?:\\w+:)?" + nome + "\\b[^>]*?(?:/>|>([^<]*)</(?:\\w+:)?" + nome + ">)");
    std::smatch m;
    return std::regex_search(xml, m, e) ? m[1].str() : std::string();
}

}  // namespace

FakeSivira::FakeSivira(std::string ns) : ns_(std::move(ns)) {
    http_.on("POST", "/Sivira.asmx", [this](const RecordedRequest& r) { return handle(r); });
}

void FakeSivira::responde(int id, std::string mensagem, std::string falha) {
    std::lock_guard g(mutex_);
    id_ = id;
    mensagem_ = std::move(mensagem);
    falha_ = std::move(falha);
}

std::vector<std::string> FakeSivira::chamadas() const {
    std::lock_guard g(mutex_);
    return chamadas_;
}

Reply FakeSivira::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    const std::string envelope = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                 "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const std::string fim = "</soap:Body></soap:Envelope>";
    auto falha = [&](const std::string& t) {
        return Reply(500, envelope + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + escapaXml(t) +
                              "</faultstring></soap:Fault>" + fim,
                     "text/xml; charset=utf-8");
    };
    std::string operacao;
    for (const char* op : {"ImportarViagem", "CancelarViagem"})
        if (r.header("SOAPAction") == "\"" + ns_ + "/" + op + "\"") operacao = op;
    if (operacao.empty()) return falha("SOAPAction desconhecida: " + r.header("SOAPAction"));
    if (operacao == "ImportarViagem")
        chamadas_.push_back(operacao + " " + texto(r.body, "Identificador"));
    else
        chamadas_.push_back(operacao + " " + texto(r.body, "IdViagem") + " " + texto(r.body, "Identificador") + " " +
                            texto(r.body, "Anomalia"));
    if (!falha_.empty()) return falha(falha_);
    return Reply(200,
                 envelope + "<" + operacao + "Response xmlns=\"" + ns_ + "\"><" + operacao + "Result><Id>" +
                     std::to_string(id_) + "</Id><Mensagem>" + escapaXml(mensagem_) + "</Mensagem><Identificador>" +
                     "</Identificador></" + operacao + "Result></" + operacao + "Response>" + fim,
                 "text/xml; charset=utf-8");
}

}  // namespace fakes
