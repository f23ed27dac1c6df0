/*
 * Plays a bank-slip service over HTTPS: a slip is included and given an id, then consulted,
 * printed under a protocol and downloaded as a PDF, or discarded. The test scripts the outcomes
 * beforehand, by document number for the include and by slip id for the rest, and the handlers
 * look those scripts up as requests arrive. A download depends on the earlier steps: the include
 * stores the slip's JSON, the print request ties ids to a protocol, and the download draws the
 * stored slips of that protocol. The maps and counters are shared between the test and the
 * handlers under one mutex.
 */
#include "tests/fakes/fake_plug_boleto.h"

#include <sstream>

#include "platform/net/json.h"
#include "platform/net/text_codec.h"
#include "tests/fakes/fake_documentos.h"
#include "tests/fakes/test_pki.h"

namespace fakes {

namespace {

const std::string kBase = "/api/v1";

// Answers as the service writes them: every letter beyond ASCII as a \uXXXX escape.
Reply json(int status, const net::Json& corpo) {
    // The replace handler puts a substitution character where a string holds invalid UTF-8; the
    // default handler would throw from inside the route.
    return Reply(status, corpo.dump(-1, ' ', true, net::Json::error_handler_t::replace));
}

// Undoes percent-encoding: "%31001" becomes "1001". The two characters after the sign must be
// hexadecimal, since std::stoi throws when it finds no digit. A sign with fewer than two
// characters after it is copied as it stands, and so is a plus.
std::string decodifica(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Bodies come in the single-byte code page, as the service reads them.
bool leJson(const RecordedRequest& r, net::Json& saida) {
    try {
        // The bytes are turned into UTF-8 before parsing because JSON text is expected in UTF-8: a
        // lone 0xE7, the code page's "ç", would be an invalid sequence. A parse error becomes
        // false, which the callers answer with 400.
        saida = net::parseJson(net::decodeText(QByteArray::fromStdString(r.body), "windows-1252").toUtf8());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Lets a print request name a slip as "1001" or as the number 1001; both give the map key 1001.
// Without the string case, dump() would keep the quotes and the look-up would miss.
std::string textoId(const net::Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

FakePlugBoleto::FakePlugBoleto(const TestPki& pki, std::string cnpjSh, std::string tokenSh)
    : http_(pki.serverCert, pki.serverKey), cnpjSh_(std::move(cnpjSh)), tokenSh_(std::move(tokenSh)) {
    http_.on("POST", kBase + "/boletos/lote", [this](const RecordedRequest& r) { return incluir(r); });
    http_.on("GET", kBase + "/boletos", [this](const RecordedRequest& r) { return consultar(r); });
    http_.on("POST", kBase + "/boletos/impressao/lote", [this](const RecordedRequest& r) { return imprimir(r); });
    http_.on("POST", kBase + "/boletos/descarta/lote", [this](const RecordedRequest& r) { return descartar(r); });
    // The download carries its protocol in the path, so no fixed route can match it; the fallback
    // tests the prefix instead. rfind with position 0 is a starts-with test.
    http_.otherwise([this](const RecordedRequest& r) {
        const std::string prefixo = kBase + "/boletos/impressao/lote/";
        if (r.method == "GET" && r.path.rfind(prefixo, 0) == 0) return baixar(r);
        return Reply(404, "no route", "text/plain");
    });
}

void FakePlugBoleto::inclusao(const std::string& numeroDocumento, Inclusao resposta) {
    std::lock_guard lock(mutex_);
    // The script stays after use, so a repeated include of the same document number gets the same
    // answer until the test sets another.
    inclusoes_[numeroDocumento] = resposta;
}

void FakePlugBoleto::situacao(const std::string& id, const std::string& situacao) {
    std::lock_guard lock(mutex_);
    // Also creates the entry when the id is unknown, after which conhece() is true and
    // consultations report it. No slip data comes with it, so a download has nothing to draw for
    // such an id.
    boletos_[id] = situacao;
}

void FakePlugBoleto::esquece(const std::string& id) {
    std::lock_guard lock(mutex_);
    // Removes the situation alone. The slip's data and its protocols stay, so a protocol issued
    // earlier can still be downloaded, while a new print request for the id gets 404.
    boletos_.erase(id);
}

void FakePlugBoleto::impressao(const std::string& id, Impressao resposta) {
    std::lock_guard lock(mutex_);
    impressoes_[id] = resposta;
}

void FakePlugBoleto::pdfPendente(int vezes) {
    std::lock_guard lock(mutex_);
    pendentes_ = vezes;
}

bool FakePlugBoleto::conhece(const std::string& id) const {
    std::lock_guard lock(mutex_);
    return boletos_.count(id) > 0;
}

std::vector<std::string> FakePlugBoleto::descartados() const {
    std::lock_guard lock(mutex_);
    return descartados_;
}

std::vector<std::string> FakePlugBoleto::boletosDoProtocolo(const std::string& protocolo) const {
    std::lock_guard lock(mutex_);
    auto it = protocolos_.find(protocolo);
    return it == protocolos_.end() ? std::vector<std::string>() : it->second;
}

// Returns a reply with status 0 as "go on"; the handlers test that status and send anything else
// back at once. It takes no lock, since it reads just the request and the two credentials set at
// construction. The credentials are checked first, so a request lacking everything gets 401, not
// 400.
Reply FakePlugBoleto::recusaCabecalhos(const RecordedRequest& r) const {
    if (r.header("cnpj-sh") != cnpjSh_ || r.header("token-sh") != tokenSh_)
        return json(401, {{"_status", "erro"}, {"_mensagem", "Credenciais da software house inválidas"}});
    if (r.header("cnpj-cedente").empty()) return json(400, {{"_status", "erro"}, {"_mensagem", "cnpj-cedente ausente"}});
    return Reply(0);
}

Reply FakePlugBoleto::incluir(const RecordedRequest& r) {
    if (Reply recusa = recusaCabecalhos(r); recusa.status) return recusa;
    net::Json lote;
    if (!leJson(r, lote)) return json(400, {{"_status", "erro"}, {"_mensagem", "JSON inválido"}});
    if (!lote.is_array() || lote.size() != 1 || !lote.front().is_object())
        return json(400, {{"_status", "erro"}, {"_mensagem", "Envie um boleto por requisição"}});
    const std::string documento = lote.front().value("TituloNumeroDocumento", std::string());
    std::lock_guard lock(mutex_);
    // A document number without a script succeeds, so a test scripts just the failures it wants.
    const auto script = inclusoes_.find(documento);
    const Inclusao resposta = script == inclusoes_.end() ? Inclusao::Sucesso : script->second;
    net::Json corpo = {{"_status", "sucesso"}, {"_mensagem", "Lote processado"}};
    corpo["_dados"]["_sucesso"] = net::Json::array();
    corpo["_dados"]["_falha"] = net::Json::array();
    switch (resposta) {
        case Inclusao::Http400:
            return json(400, {{"_status", "erro"}, {"_mensagem", "Campos obrigatórios não informados"}});
        case Inclusao::Http403:
            return json(403, {{"_status", "erro"}, {"_mensagem", "Conta não pertence ao cedente"}});
        case Inclusao::Queda: return Reply::dropped();
        case Inclusao::Sucesso: {
            // Ids count up from 1001. The situation, the slip and the beneficiary are stored
            // together under the id, because consultation reads the first and download needs the
            // other two.
            const std::string id = std::to_string(proximo_++);
            boletos_[id] = "EMITIDO";
            recebidos_[id] = lote.front();
            cedentes_[id] = r.header("cnpj-cedente");
            corpo["_dados"]["_sucesso"].push_back(
                {{"idintegracao", id}, {"situacao", "SALVO"}, {"TituloNumeroDocumento", documento}});
            break;
        }
        case Inclusao::FalhaComId:
        case Inclusao::FalhaSemId: {
            net::Json falha = {{"_status", "erro"}, {"_mensagem", "Falha ao salvar o boleto"}};
            falha["_dados"] = net::Json::object();
            if (resposta == Inclusao::FalhaComId) {
                const std::string id = std::to_string(proximo_++);
                // The refused slip still exists for the service: a consultation finds it as FALHA
                // and adds a reason. Its JSON is not stored, so a download leaves it out. Without
                // an id, "_dados" stays an empty object.
                boletos_[id] = "FALHA";
                falha["_dados"]["idintegracao"] = id;
            }
            falha["_erro"]["erros"]["SacadoEnderecoCep"] = "CEP inválido";
            corpo["_dados"]["_falha"].push_back(falha);
            break;
        }
    }
    return json(200, corpo);
}

Reply FakePlugBoleto::consultar(const RecordedRequest& r) {
    if (Reply recusa = recusaCabecalhos(r); recusa.status) return recusa;
    const std::string chave = "IdIntegracao=";
    const auto pos = r.query.find(chave);
    // Takes the text after the key up to the next "&"; a query without the key gives an empty
    // list, and so an empty "_dados" with status 200.
    std::string lista = pos == std::string::npos ? std::string() : r.query.substr(pos + chave.size());
    lista = lista.substr(0, lista.find('&'));
    net::Json dados = net::Json::array();
    std::lock_guard lock(mutex_);
    std::stringstream partes(lista);
    // The list is split first and each piece decoded after, so "1001,1002" gives two ids, while an
    // encoded comma stays inside its id. Ids the service does not know are left out of the answer
    // without an error.
    for (std::string id; std::getline(partes, id, ',');) {
        id = decodifica(id);
        auto b = boletos_.find(id);
        if (b != boletos_.end())
            dados.push_back({{"idintegracao", id}, {"situacao", b->second}, {"motivo", b->second == "FALHA" ? "Convênio não cadastrado" : ""}});
    }
    return json(200, {{"_status", "sucesso"}, {"_dados", dados}});
}

Reply FakePlugBoleto::imprimir(const RecordedRequest& r) {
    if (Reply recusa = recusaCabecalhos(r); recusa.status) return recusa;
    net::Json pedido;
    if (!leJson(r, pedido)) return json(400, {{"_status", "erro"}, {"_mensagem", "JSON inválido"}});
    if (!pedido.is_object() || !pedido.contains("Boletos") || !pedido["Boletos"].is_array() || !pedido.contains("TipoImpressao"))
        return json(400, {{"_status", "erro"}, {"_mensagem", "Informe TipoImpressao e Boletos"}});
    std::vector<std::string> ids;
    Impressao resposta = Impressao::Protocolo;
    std::lock_guard lock(mutex_);
    // One unknown id refuses the whole request before a protocol is issued. Among several slips
    // with a script other than Protocolo, the last in the request decides the answer for all.
    for (const net::Json& v : pedido["Boletos"]) {
        const std::string id = textoId(v);
        if (!boletos_.count(id)) return json(404, {{"_status", "erro"}, {"_mensagem", "Boleto " + id + " não encontrado"}});
        ids.push_back(id);
        auto s = impressoes_.find(id);
        if (s != impressoes_.end() && s->second != Impressao::Protocolo) resposta = s->second;
    }
    if (resposta == Impressao::Falha)
        return json(200, {{"_status", "erro"}, {"_mensagem", "Boleto em situação FALHA"}});
    if (resposta == Impressao::SemDados) return json(200, {{"_status", "sucesso"}, {"_mensagem", "Solicitação recebida"}});
    // Reached for Protocolo and Processando alike: the latter differs in its message but still
    // gives a protocol that can be downloaded. Falha and SemDados returned above without using up
    // a protocol number.
    const std::string protocolo = "prot-" + std::to_string(proximoProtocolo_++);
    protocolos_[protocolo] = ids;
    net::Json corpo = {{"_status", "sucesso"},
                       {"_mensagem", resposta == Impressao::Processando ? "PROCESSANDO" : "Impressão solicitada"}};
    corpo["_dados"]["protocolo"] = protocolo;
    return json(200, corpo);
}

Reply FakePlugBoleto::descartar(const RecordedRequest& r) {
    if (Reply recusa = recusaCabecalhos(r); recusa.status) return recusa;
    net::Json lote;
    if (!leJson(r, lote)) return json(400, {{"_status", "erro"}, {"_mensagem", "JSON inválido"}});
    if (!lote.is_array() || lote.size() != 1 || !lote.front().is_string())
        return json(400, {{"_status", "erro"}, {"_mensagem", "Informe o id do boleto"}});
    std::lock_guard lock(mutex_);
    const std::string id = lote.front().get<std::string>();
    // Erasing an unknown id does nothing, yet the answer is still a success and the id is still
    // listed, so discarding twice leaves two entries in descartados().
    boletos_.erase(id);
    descartados_.push_back(id);
    return json(200, {{"_status", "sucesso"}, {"_mensagem", "Boleto descartado"}});
}

Reply FakePlugBoleto::baixar(const RecordedRequest& r) {
    if (Reply recusa = recusaCabecalhos(r); recusa.status) return recusa;
    const std::string protocolo = decodifica(r.path.substr((kBase + "/boletos/impressao/lote/").size()));
    std::lock_guard lock(mutex_);
    auto p = protocolos_.find(protocolo);
    if (p == protocolos_.end()) return json(404, {{"_status", "erro"}, {"_mensagem", "Protocolo não encontrado"}});
    // Counts down the scripted waits: with 2, two downloads answer PROCESSANDO and the third goes
    // on to the PDF. A negative count is never decremented, so it holds until the test changes it.
    // An unknown protocol returned earlier and uses up no wait.
    if (pendentes_ != 0) {
        if (pendentes_ > 0) --pendentes_;
        return json(200, {{"_status", "sucesso"}, {"_mensagem", "PROCESSANDO"}});
    }
    std::vector<net::Json> slips;
    std::string cedente;
    // Slips without stored data are skipped. One beneficiary goes to the drawing, that of the last
    // slip found, so the slips of a protocol are expected to share it.
    for (const std::string& id : p->second)
        if (const auto b = recebidos_.find(id); b != recebidos_.end()) {
            slips.push_back(b->second);
            cedente = cedentes_[id];
        }
    const std::string pdf = pdfBoletos(slips, cedente);
    if (pdf.empty()) return json(200, {{"_status", "erro"}, {"_mensagem", "Boletos sem dados para impressão"}});
    return Reply(200, pdf, "application/pdf");
}

}  // namespace fakes
