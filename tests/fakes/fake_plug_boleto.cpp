#include "tests/fakes/fake_plug_boleto.h"

#include "platform/net/json.h"

namespace fakes {

namespace {
const char* const kBase = "/api/v1";
Reply naoAutorizado() { return Reply(401, R"({"_status":"erro","_mensagem":"Credenciais da software house inválidas"})"); }
}  // namespace

FakePlugBoleto::FakePlugBoleto(std::string cnpjSh, std::string tokenSh)
    : cnpjSh_(std::move(cnpjSh)), tokenSh_(std::move(tokenSh)) {
    http_.on("POST", std::string(kBase) + "/boletos/lote", [this](const RecordedRequest& r) { return incluir(r); });
    http_.on("GET", std::string(kBase) + "/boletos", [this](const RecordedRequest& r) { return consultar(r); });
}

bool FakePlugBoleto::autorizado(const RecordedRequest& r) const {
    return r.header("cnpj-sh") == cnpjSh_ && r.header("token-sh") == tokenSh_ && !r.header("cnpj-cedente").empty();
}

void FakePlugBoleto::recusa(const std::string& numeroDocumento, const std::string& campo, const std::string& motivo) {
    std::lock_guard<std::mutex> lock(mutex_);
    recusas_[numeroDocumento] = {campo, motivo};
}

void FakePlugBoleto::situacaoInicial(const std::string& situacao) {
    std::lock_guard<std::mutex> lock(mutex_);
    situacaoInicial_ = situacao;
}

void FakePlugBoleto::situacao(const std::string& id, const std::string& situacao, const std::string& motivo) {
    std::lock_guard<std::mutex> lock(mutex_);
    boletos_[id] = {situacao, motivo};
}

void FakePlugBoleto::pdfInvalido(const std::string& id) {
    http_.on("GET", std::string(kBase) + "/boletos/impressao/" + id, Reply(200, "<html>erro</html>", "text/html"));
}

Reply FakePlugBoleto::incluir(const RecordedRequest& r) {
    if (!autorizado(r)) return naoAutorizado();
    net::Json lote;
    try {
        lote = net::parseJson(QByteArray::fromStdString(r.body));
    } catch (const std::exception&) {
        return Reply(400, R"({"_status":"erro","_mensagem":"JSON inválido"})");
    }
    net::Json sucesso = net::Json::array(), falha = net::Json::array();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const net::Json& b : lote) {
        const std::string documento = b.value("TituloNumeroDocumento", std::string());
        auto recusa = recusas_.find(documento);
        if (recusa != recusas_.end()) {
            net::Json f = {{"_status", "erro"}, {"_mensagem", "Falha ao salvar o boleto"}};
            f["_erro"]["erros"][recusa->second.first] = recusa->second.second;
            f["_dados"]["TituloNumeroDocumento"] = documento;
            falha.push_back(f);
            continue;
        }
        const std::string id = "plug-" + std::to_string(proximo_++);
        boletos_.emplace(id, std::make_pair(situacaoInicial_, std::string()));
        http_.on("GET", std::string(kBase) + "/boletos/impressao/" + id,
                 Reply(200, "%PDF-1.4\n% boleto " + id + "\n%%EOF\n", "application/pdf"));
        sucesso.push_back({{"idintegracao", id}, {"situacao", "SALVO"}, {"TituloNumeroDocumento", documento}});
    }
    net::Json resposta = {{"_status", "sucesso"}, {"_mensagem", "Lote processado"}};
    resposta["_dados"]["_sucesso"] = sucesso;
    resposta["_dados"]["_falha"] = falha;
    return Reply(200, net::jsonBytes(resposta).toStdString());
}

Reply FakePlugBoleto::consultar(const RecordedRequest& r) {
    if (!autorizado(r)) return naoAutorizado();
    const std::string chave = "idintegracao=";
    const auto pos = r.query.find(chave);
    const std::string id = pos == std::string::npos ? std::string() : r.query.substr(pos + chave.size());
    net::Json dados = net::Json::array();
    std::lock_guard<std::mutex> lock(mutex_);
    auto b = boletos_.find(id);
    if (b != boletos_.end())
        dados.push_back({{"IdIntegracao", id}, {"situacao", b->second.first}, {"motivo", b->second.second}});
    net::Json resposta = {{"_status", "sucesso"}, {"_dados", dados}};
    return Reply(200, net::jsonBytes(resposta).toStdString());
}

}  // namespace fakes
