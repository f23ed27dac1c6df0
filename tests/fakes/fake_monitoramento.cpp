/*
 * Answers HTTP requests in place of four outside services, three speaking JSON and one SOAP. Each
 * constructor hooks a handler into http_, and the handler builds its reply from the request and
 * the values a test has stored beforehand. Tests store them through set, or through responde and
 * recusa for FakeRavexToken, under the same mutex that guards their reading. An empty stored token
 * or code generally stands for a refusal, often sent with status 200, so that clients must read
 * the body. FakeTrafegus and FakeRavexToken also list the calls that http_ recorded.
 */
#include "tests/fakes/fake_monitoramento.h"

#include <regex>

namespace fakes {

namespace {

std::string base64(const std::string& in) {
    static const char* tabela = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // bits is the number of unread bits less six, so a value of zero or more means another
    // character can be written. For "M" (77) it becomes 2, 77 >> 2 gives 19, "T", and bits drops
    // to -4.
    int valor = 0, bits = -6;
    for (unsigned char c : in) {
        valor = (valor << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(tabela[(valor >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    // Writes the bits left over, filled up with zeros on the right. After "M", (77 << 8) >> 4 has
    // the low six bits 16, "Q", and the padding completes "TQ==".
    if (bits > -6) out.push_back(tabela[((valor << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

// Returns what follows the prefix. A text without the prefix and one equal to it both give "".
std::string comecoDe(const std::string& s, const std::string& prefixo) {
    return s.compare(0, prefixo.size(), prefixo) == 0 ? s.substr(prefixo.size()) : std::string();
}

bool comeca(const std::string& s, const std::string& prefixo) { return s.compare(0, prefixo.size(), prefixo) == 0; }

// The value is not escaped, so it must not contain quotes or backslashes.
std::string json(const std::string& nome, const std::string& valor) { return "{\"" + nome + "\":\"" + valor + "\"}"; }


}  // namespace

// --- PathFind ---

FakePathFind::FakePathFind() {
    http_.otherwise([this](const RecordedRequest& r) { return handle(r); });
}

// Replaces the whole set of answers, so a field left out of r goes back to its default instead of
// keeping its earlier value.
void FakePathFind::set(const Respostas& r) {
    std::lock_guard g(mutex_);
    respostas_ = r;
}

Reply FakePathFind::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    static const std::regex rota("^/api/v1/routes/([^/]+)/release(/status|/revert)?$");
    std::smatch m;
    // A failed login is also a 200; only the absence of a token in the body tells it apart.
    if (r.method == "POST" && r.path == "/api/v1/auth/token")
        return respostas_.token.empty() ? Reply(200, "{\"message\":\"invalid user\"}") : Reply(200, json("token", respostas_.token));
    // confirmacao and liberacao are used as HTTP statuses, while consulta and reversao are words
    // placed in the body of a 200.
    if (r.method == "POST" && r.path == "/api/v1/routes/loading") return Reply(respostas_.confirmacao, "{\"ok\":true}");
    // The second group is empty for a plain release. A known path with the wrong method matches
    // none of the three cases and falls through to the 404.
    if (std::regex_match(r.path, m, rota)) {
        if (r.method == "POST" && m[2] == "") return Reply(respostas_.liberacao, "{}");
        if (r.method == "GET" && m[2] == "/status") return Reply(200, json("status", respostas_.consulta));
        if (r.method == "POST" && m[2] == "/revert") return Reply(200, json("status", respostas_.reversao));
    }
    return Reply(404, "{\"error\":\"no route\"}");
}

// --- Trafegus ---

FakeTrafegus::FakeTrafegus(std::string usuario, std::string senha, std::string aplicacao)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), aplicacao_(std::move(aplicacao)) {
    http_.otherwise([this](const RecordedRequest& r) { return handle(r); });
}

void FakeTrafegus::set(const Respostas& r) {
    std::lock_guard g(mutex_);
    respostas_ = r;
}

std::vector<std::string> FakeTrafegus::chamadas() const {
    std::vector<std::string> out;
    // "/ws_rest/public/api/veiculo/ABC" asked with GET is listed as "GET /veiculo/ABC". A path
    // outside that prefix leaves just the method and a space.
    for (const RecordedRequest& r : http_.requests())
        out.push_back(r.method + " " + comecoDe(r.path, "/ws_rest/public/api"));
    return out;
}

Reply FakeTrafegus::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    // Credentials come first, so even a forced status is given only to a caller that sends the
    // right pair and application header.
    if (r.header("Authorization") != "Basic " + base64(usuario_ + ":" + senha_) || r.header("X-App-Trafegus") != aplicacao_)
        return Reply(401, "{\"error\":[\"Credenciais inválidas\"]}");
    // A status other than zero overrides all the routes below.
    if (respostas_.statusForcado) return Reply(respostas_.statusForcado, "{\"error\":[\"recusado\"]}");
    const std::string caminho = comecoDe(r.path, "/ws_rest/public/api");
    // One row per kind of registration, so a single loop serves all four. The pointers lead into
    // respostas_, which cannot change meanwhile because the mutex is held for the whole call.
    struct Cadastro {
        const char* caminho;
        std::map<std::string, std::string>* conhecidos;
        const char* campo;
        std::string* codigo;
    };
    Cadastro cadastros[] = {{"/veiculo", &respostas_.veiculos, "codigo_veiculo", &respostas_.codigoVeiculo},
                            {"/motorista", &respostas_.motoristas, "codigo_motorista", &respostas_.codigoMotorista},
                            {"/ajudante", &respostas_.ajudantes, "codigo_embarcador", &respostas_.codigoAjudante},
                            {"/transportador", &respostas_.transportadores, "codigo_transportador",
                             &respostas_.codigoTransportador}};
    for (const Cadastro& c : cadastros) {
        // The slash separates a lookup from a creation. "/veiculo/ABC1234" gives the key
        // "ABC1234", and an unknown key gets an empty object with 200, not a 404.
        if (r.method == "GET" && comeca(caminho, std::string(c.caminho) + "/")) {
            const std::string chave = caminho.substr(std::string(c.caminho).size() + 1);
            const auto it = c.conhecidos->find(chave);
            return it == c.conhecidos->end() ? Reply(200, "{}") : Reply(200, "{\"dados\":{\"codigo\":\"" + it->second + "\"}}");
        }
        // Must stand before the next test, which answers the same request; a path listed in mudos
        // gets a reply with neither code nor error.
        if (r.method == "POST" && caminho == c.caminho && respostas_.mudos.count(c.caminho)) return Reply(200, "{}");
        if (r.method == "POST" && caminho == c.caminho)
            return c.codigo->empty() ? Reply(200, "{\"error\":[\"Cadastro recusado\"]}")
                                     : Reply(200, "{\"" + std::string(c.campo) + "\":\"" + *c.codigo + "\"}");
    }
    // The code is written without quotes, so codViagem must be a valid JSON number.
    if (r.method == "POST" && caminho == "/viagem")
        return respostas_.codViagem.empty() ? Reply(200, "{\"mensagem\":[\"Viagem recusada: placa sem rastreador\"]}")
                                            : Reply(200, "{\"viagem\":{\"cod_viagem\":" + respostas_.codViagem + "}}");
    static const std::regex status("^/viagem/[^/]+/status$");
    // Only 201 comes with the success body; another stored status carries the error body.
    if (r.method == "PUT" && std::regex_match(caminho, status))
        return Reply(respostas_.statusViagem, respostas_.statusViagem == 201 ? "{\"ok\":true}" : "{\"error\":[\"status\"]}");
    return Reply(404, "{\"error\":[\"no route\"]}");
}

// --- Ravex token ---

FakeRavexToken::FakeRavexToken(std::string usuario, std::string senha)
    : usuario_(std::move(usuario)), senha_(std::move(senha)) {
    http_.on("POST", "/token", [this](const RecordedRequest& r) {
        // The body is compared as a whole, so the order of the fields matters and the credentials
        // must arrive exactly as given to the constructor.
        const bool credenciais = r.body == "password=" + senha_ + "&username=" + usuario_ + "&grant_type=password";
        if (!credenciais || token.empty()) return Reply(200, "{\"error\":\"invalid_grant\"}");
        return Reply(200, "{\"access_token\":\"" + token + "\",\"token_type\":\"bearer\",\"expires_in\":7200}");
    });
    http_.otherwise([this](const RecordedRequest& r) { return operacao(r); });
}

Reply FakeRavexToken::operacao(const RecordedRequest& r) {
    // Compared with the current token, so changing token makes requests with the earlier one fail
    // with 401.
    if (r.header("Authorization") != "Bearer " + token) return Reply(401, "{\"message\":\"unauthorized\"}");
    std::lock_guard g(mutex_);
    // Goes from the newest entry backwards, so a later responde overrides an earlier one for the
    // same call. The path needs only to contain the stored part. These answers also come before
    // the refusals below.
    for (auto i = respostas_.rbegin(); i != respostas_.rend(); ++i)
        if (i->metodo == r.method && r.path.find(i->parte) != std::string::npos) {
            // Status 0 stands for a connection dropped without a reply.
            if (i->status == 0) return Reply::dropped();
            return Reply(i->status, i->corpo);
        }
    for (const std::string& parte : recusadas_)
        if (r.path.find(parte) != std::string::npos)
            return Reply(200, "{\"success\":false,\"message\":\"recusado: " + parte + "\"}");
    // Success is the text "true" here and a boolean in the reply below, so a client meets both
    // forms. Each accepted call other than GET gets the next id.
    if (r.method == "GET") return Reply(200, "{\"success\":\"true\",\"data\":{\"id\":1}}");
    return Reply(200, "{\"success\":true,\"data\":\"" + std::to_string(++proximoId_) + "\"}");
}

std::vector<std::string> FakeRavexToken::chamadas() const {
    std::vector<std::string> out;
    for (const RecordedRequest& r : http_.requests())
        if (r.path != "/token") out.push_back(r.method + " " + r.path);
    return out;
}

void FakeRavexToken::responde(std::string metodo, std::string parte, int status, std::string corpo) {
    std::lock_guard g(mutex_);
    respostas_.push_back({std::move(metodo), std::move(parte), status, std::move(corpo)});
}

void FakeRavexToken::recusa(std::vector<std::string> partes) {
    std::lock_guard g(mutex_);
    // Replaces the list, where responde adds to its own; an empty one lifts all refusals.
    recusadas_ = std::move(partes);
}

// --- ISMP ---

FakeIsmp::FakeIsmp(std::string ns, std::string prefixo) : ns_(std::move(ns)), prefixo_(std::move(prefixo)) {
    // The namespace strings are later joined to names without a separator, so each must bring its
    // own ending.
    http_.on("POST", "/SMP.svc", [this](const RecordedRequest& r) { return handle(r); });
}

void FakeIsmp::set(const Respostas& r) {
    std::lock_guard g(mutex_);
    respostas_ = r;
}

Reply FakeIsmp::handle(const RecordedRequest& r) {
    std::lock_guard g(mutex_);
    const std::string envelope = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>";
    const std::string fim = "</s:Body></s:Envelope>";
    // A stored fault overrides every operation and is sent with status 500, before the action
    // header is even read.
    if (!respostas_.falha.empty())
        return Reply(500,
                     envelope + "<s:Fault><faultcode>s:Client</faultcode><faultstring>" + escapaXml(respostas_.falha) +
                         "</faultstring></s:Fault>" + fim,
                     "text/xml; charset=utf-8");
    const std::string acao = r.header("SOAPAction");
    std::string operacao;
    // The header must hold the action inside double quotes. An action other than these three
    // leaves operacao empty and gets a fault.
    for (const char* op : {"InsereSMP", "BuscaSMP", "CancelaSMP"})
        if (acao == "\"" + ns_ + "ISMP/" + op + "\"") operacao = op;
    if (operacao.empty()) return Reply(500, envelope + "<s:Fault><faultstring>SOAPAction</faultstring></s:Fault>" + fim);
    // An empty list becomes an element marked nil rather than an empty one. The b and i prefixes
    // used here are declared on the Result element built at the end.
    auto mensagens = [](const char* nome, const std::vector<Mensagem>& lista) {
        if (lista.empty()) return std::string("<b:") + nome + " i:nil=\"true\"/>";
        std::string out = std::string("<b:") + nome + ">";
        for (const Mensagem& m : lista)
            out += "<b:RetornoMensagem><b:Codigo>" + std::to_string(m.codigo) + "</b:Codigo><b:Mensagem>" +
                   escapaXml(m.texto) + "</b:Mensagem></b:RetornoMensagem>";
        return out + "</b:" + nome + ">";
    };
    std::string corpo = mensagens("MensagensErro", respostas_.erros) + "<b:TransacaoOk>" +
                        (respostas_.transacaoOk ? "true" : "false") + "</b:TransacaoOk>";
    if (operacao == "InsereSMP") {
        corpo += mensagens("MensagensAviso", respostas_.avisos) + mensagens("MensagensSucesso", respostas_.sucessos);
        // With comNumero off, the year, id and number elements are left out altogether instead of
        // being sent empty.
        if (respostas_.comNumero)
            corpo += "<a:AnoSMP>" + std::to_string(respostas_.ano) + "</a:AnoSMP><a:IdSMP>1</a:IdSMP><a:NumeroSMP>" +
                     std::to_string(respostas_.numero) + "</a:NumeroSMP>";
    } else if (operacao == "BuscaSMP") {
        corpo += "<a:SMP xmlns:c=\"" + prefixo_ + "ApisulLog.Integracao.Modelo\"><c:AnoSMP>2024</c:AnoSMP>"
                 "<c:CNPJEmbarcador i:nil=\"true\"/><c:Status>" + escapaXml(respostas_.status) + "</c:Status></a:SMP>";
    } else {
        // Only CancelaSMP can reach this branch, as unknown actions were answered above.
        corpo += std::string("<a:SMPCancelada>") + (respostas_.cancelada ? "true" : "false") + "</a:SMPCancelada>";
    }
    // Declares the a, b and i prefixes that corpo already uses, so the body is valid only inside
    // this element. The operation names both wrappers: BuscaSMP gives BuscaSMPResponse around
    // BuscaSMPResult.
    return Reply(200,
                 envelope + "<" + operacao + "Response xmlns=\"" + ns_ + "\"><" + operacao + "Result xmlns:a=\"" + prefixo_ +
                     "ApisulLog.Integracao.Modelo.Retorno\" xmlns:b=\"" + prefixo_ +
                     "ApisulLog.Modelo.Retorno\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">" + corpo + "</" +
                     operacao + "Result></" + operacao + "Response>" + fim,
                 "text/xml; charset=utf-8");
}

}  // namespace fakes
