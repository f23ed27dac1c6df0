/*
 * Answers a SOAP operation by reading the request with regular expressions, recording its three
 * parameters and returning the scripted text inside an envelope. The replies, the fault text and
 * the recorded calls share one mutex, because the test sets and reads them while requests are
 * served. The number of recorded calls selects the next reply.
 */
#include "tests/fakes/fake_safe_trace.h"

#include <regex>

namespace fakes {

namespace {

std::string desfazXml(std::string s) {
    // "&amp;" comes last so that text escaped twice loses one level: "&amp;lt;" becomes "&lt;",
    // not "<". Searching on from behind each replacement keeps its result from being read again.
    const std::pair<const char*, const char*> entidades[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&apos;", "'"},
        {"&#13;", "\r"}, {"&#xD;", "\r"}, {"&amp;", "&"}};
    for (const auto& [de, para] : entidades)
        for (size_t at = s.find(de); at != std::string::npos; at = s.find(de, at + std::string(para).size()))
            s.replace(at, std::string(de).size(), para);
    return s;
}

// The text of the first element of that local name, any prefix, unescaped.
std::string texto(const std::string& xml, const std::string& nome) {
    // The word boundary keeps "xml" from matching "xmlResponse". A self-closing element leaves the
    // group unmatched, so it gives an empty string, as a missing element does.
    const std::regex e("<(?:\\w+:)?" + nome + "\\b[^>]*?(?:/>|>([\\s\\S]*?)</(?:\\w+:)?" + nome + ">)");
    std::smatch m;
    return std::regex_search(xml, m, e) ? desfazXml(m[1].str()) : std::string();
}

}  // namespace

FakeSafeTrace::FakeSafeTrace(std::string ns) : ns_(std::move(ns)) {
    http_.on("POST", "/LeitorCarnesWS", [this](const RecordedRequest& r) { return handle(r); });
}

void FakeSafeTrace::responde(std::vector<std::string> respostas) {
    std::lock_guard g(mutex_);
    respostas_ = std::move(respostas);
}

void FakeSafeTrace::falha(std::string texto) {
    std::lock_guard g(mutex_);
    falha_ = std::move(texto);
}

std::vector<FakeSafeTrace::Chamada> FakeSafeTrace::chamadas() const {
    std::lock_guard g(mutex_);
    return chamadas_;
}

Reply FakeSafeTrace::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>";
    const std::string fim = "</soap:Body></soap:Envelope>";
    auto fault = [&](const std::string& t) {
        return Reply(500,
                     envelope + "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + escapaXml(t) +
                         "</faultstring></soap:Fault>" + fim,
                     "text/xml; charset=utf-8");
    };
    // The operation element in the service's namespace: its prefix declared on it or on the envelope.
    std::smatch m, p;
    const std::string prefixo =
        std::regex_search(r.body, p, std::regex("xmlns:(\\w+)=\"" + ns_ + "\"")) ? p[1].str() + ":" : "";
    if (!std::regex_search(r.body, m, std::regex("<" + prefixo + "xml\\b[^>]*>")) ||
        (prefixo.empty() && m.str().find("xmlns=\"" + ns_ + "\"") == std::string::npos))
        return fault("operação desconhecida");
    // The parameters are read from what follows the opening tag: the operation and its first
    // parameter are both named "xml", and a search from the start would find the operation itself.
    const std::string operacao = m.suffix().str();
    chamadas_.push_back({texto(operacao, "xml"), texto(operacao, "codigoEmpresa"), texto(operacao, "senha")});
    if (!falha_.empty()) return fault(falha_);
    // The call was recorded just above, so the count is at least 1: with two replies, calls 1 and
    // 2 take them in turn and call 3 repeats the second. Faulted calls count too. The list must
    // not be empty.
    const std::string resposta =
        respostas_.size() >= chamadas_.size() ? respostas_[chamadas_.size() - 1] : respostas_.back();
    return Reply(200,
                 envelope + "<ns2:xmlResponse xmlns:ns2=\"" + ns_ + "\"><return>" + escapaXml(resposta) +
                     "</return></ns2:xmlResponse>" + fim,
                 "text/xml; charset=utf-8");
}

}  // namespace fakes
