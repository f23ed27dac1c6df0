#include "tests/fakes/fake_cep.h"

#include <cctype>
#include <cstring>
#include <regex>

namespace fakes {

namespace {

std::string unescape(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    }
    return s;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string envelope(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
           "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

}  // namespace

FakeCepService::FakeCepService() {
    http_.on("POST", "/WS/ConsultaCepWS.dll/soap/IQVDCep",
             FakeHttpService::Handler([this](const RecordedRequest& r) { return handle(r); }));
}

void FakeCepService::add(const CepRecord& r) {
    std::lock_guard g(mutex_);
    records_.push_back(r);
}

void FakeCepService::setFault(const std::string& text) {
    std::lock_guard g(mutex_);
    fault_ = text;
}

std::vector<CepCall> FakeCepService::calls() const {
    std::lock_guard g(mutex_);
    return calls_;
}

Reply FakeCepService::handle(const RecordedRequest& request) {
    std::lock_guard g(mutex_);
    CepCall call;
    call.soapAction = request.header("SOAPAction");
    std::smatch m;
    static const std::regex op("<[A-Za-z0-9_]+:(ConsultaCep|ConsultaEndereco)[ >]");
    if (std::regex_search(request.body, m, op)) call.operation = m[1];
    static const std::regex arg("<([A-Za-z_]+) xsi:type=\"xsd:[a-z]+\">([^<]*)</\\1>");
    for (auto it = std::sregex_iterator(request.body.begin(), request.body.end(), arg);
         it != std::sregex_iterator(); ++it)
        call.args[(*it)[1]] = unescape((*it)[2]);
    calls_.push_back(call);
    if (!fault_.empty())
        return Reply(500,
                     envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                              escape(fault_) + "</faultstring></SOAP-ENV:Fault>"),
                     "text/xml; charset=UTF-8");
    std::vector<CepRecord> found;
    if (call.operation == "ConsultaCep") {
        for (const auto& r : records_)
            if (r.cep == call.args["cep"]) found.push_back(r);
    } else {
        const int limit = std::atoi(call.args["limit"].c_str());
        for (const auto& r : records_) {
            // Case-insensitive, as the service searches.
            auto has = [](std::string value, std::string part) {
                for (auto* t : {&value, &part})
                    for (char& c : *t) c = char(std::toupper(static_cast<unsigned char>(c)));
                return part.empty() || value.find(part) != std::string::npos;
            };
            if (has(r.endereco, call.args["endereco"]) && has(r.bairro, call.args["bairro"]) &&
                has(r.nome_munic, call.args["nome_munic"]) && has(r.uf, call.args["uf"]) &&
                int(found.size()) < limit)
                found.push_back(r);
        }
    }
    std::string items;
    for (const auto& r : found)
        items += "<item xsi:type=\"NS2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">" + r.cod_munic +
                 "</cod_munic><cep xsi:type=\"xsd:string\">" + r.cep +
                 "</cep><endereco xsi:type=\"xsd:string\">" + escape(r.endereco) +
                 "</endereco><uf xsi:type=\"xsd:string\">" + r.uf +
                 "</uf><nome_munic xsi:type=\"xsd:string\">" + escape(r.nome_munic) +
                 "</nome_munic><bairro xsi:type=\"xsd:string\">" + escape(r.bairro) + "</bairro></item>";
    return Reply(200,
                 envelope("<NS1:" + call.operation +
                          "Response xmlns:NS1=\"urn:U_QVD-IQVDCep\" "
                          "xmlns:NS2=\"urn:ActionWebService\"><return xsi:type=\"SOAP-ENC:Array\" "
                          "SOAP-ENC:arrayType=\"NS2:CepStruct[" +
                          std::to_string(found.size()) + "]\">" + items + "</return></NS1:" + call.operation +
                          "Response>"),
                 "text/xml; charset=UTF-8");
}

}  // namespace fakes
