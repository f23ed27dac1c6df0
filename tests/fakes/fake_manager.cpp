/*
 * Answers HTTP requests under one path prefix with the text replies of a document manager. route()
 * and replyNext() store handlers and queued replies by method and route, and install() gives the
 * HTTP service a closure that passes each request to dispatch(). There the account is checked,
 * query and body are decoded, the request is recorded, and a queued reply goes out before the
 * route's handler gets its turn. One recursive mutex guards the state these steps share;
 * dispatch() holds it while a handler runs, so a handler may call methods that lock again.
 */
#include "tests/fakes/fake_manager.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace fakes {

namespace {

const std::string kPrefix = "/ManagerAPIWeb/";
const char* const kKinds[] = {"nfe", "nfce", "cte", "mdfe", "nfse"};

bool sameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Builds the basic-authentication value that accountFor() compares. bits is the number of pending
// bits minus 6, so a character is due whenever it is not negative. For "M" (77), bits becomes 2
// and 77 >> 2 = 19 gives "T"; bits is then -4, the two left-over bits are padded with zeros to 16,
// "Q", and the result is filled up to "TQ==".
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(abc[(val >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    if (bits > -6) out.push_back(abc[((val << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4) out.push_back('=');
    return out;
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Cuts each item at its first "=", so "a=b=c" gives the value "b=c" and a bare word gives an empty
// value. Empty items are skipped, as between the two "&" of "a=1&&b=2". decodeThem is false for
// text that was decoded before it was cut.
std::vector<std::pair<std::string, std::string>> pairs(const std::vector<std::string>& items,
                                                       bool decodeThem) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& item : items) {
        if (item.empty()) continue;
        const std::size_t eq = item.find('=');
        std::string name = item.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : item.substr(eq + 1);
        if (decodeThem) {
            name = FakeManager::decode(name);
            value = FakeManager::decode(value);
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

// Null means the name is absent, which hasParam() and hasField() tell apart from an empty value.
// The pointer leads into the list and is good only while that list stays unchanged.
const std::string* find(const std::vector<std::pair<std::string, std::string>>& list,
                        const std::string& name) {
    for (const auto& [n, v] : list)
        if (sameName(n, name)) return &v;
    return nullptr;
}

}  // namespace

std::string ManagerRequest::param(const std::string& name) const {
    const std::string* v = find(query, name);
    return v ? *v : std::string();
}
bool ManagerRequest::hasParam(const std::string& name) const { return find(query, name) != nullptr; }
std::string ManagerRequest::field(const std::string& name) const {
    const std::string* v = find(form, name);
    return v ? *v : std::string();
}
bool ManagerRequest::hasField(const std::string& name) const { return find(form, name) != nullptr; }

// The separator must not be empty: it would match at the same place for ever. A separator at the
// end yields a last empty piece, so "a&" gives "a" and "".
std::vector<std::string> FakeManager::split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return parts;
}

ManagerAccount FakeManager::defaultAccount() { return {"78393592000146", "GRUPO1", "korva", "s3nh@;&x"}; }

FakeManager::FakeManager(ManagerAccount account, std::string delimiter, int port)
    : delimiter_(std::move(delimiter)), http_(port) {
    accounts_.push_back(std::move(account));
    // Each kind gets status and mode routes here, but only "nfe" and "nfce" get document routes. A
    // later registration of the same method and route replaces the earlier one, so the order of
    // these calls matters wherever they overlap.
    for (const char* kind : kKinds) addServiceRoutes(kind);
    addDocumentRoutes("nfe");
    addDocumentRoutes("nfce");
    instalaRotasControle();
}

void FakeManager::addAccount(const ManagerAccount& account) {
    auto guard = lock();
    accounts_.push_back(account);
}

// The values go in as they stand, without percent-encoding. accountFor() searches for this whole
// text, and the closing ";" keeps a longer password that merely begins with the right one from
// matching.
std::string FakeManager::cookieFor(const ManagerAccount& a) {
    return "ManagerAPIWeb=cnpj=" + a.cnpj + "&grupo=" + a.grupo + "&usuario=" + a.usuario +
           "&senha=" + a.senha + ";";
}

// A "%" without two hexadecimal digits after it is kept as it is, so "a%3Db+5%" becomes "a=b 5%".
// The digits are checked first because std::stoi would raise on others.
std::string FakeManager::decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

void FakeManager::route(const std::string& method, const std::string& route, Handler handler) {
    {
        auto guard = lock();
        routes_[{method, route}] = std::move(handler);
    }
    install(method, route);
}

void FakeManager::install(const std::string& method, const std::string& route) {
    // Every answer closes its connection, so that a client never reuses one and a scripted drop reaches
    // it as a drop (a client retries a request whose reused connection was closed under it).
    http_.on(method, kPrefix + route,
             FakeHttpService::Handler([this, method, route](const RecordedRequest& request) {
                 // The closure holds the names and not the handler, so dispatch() looks the
                 // handler up for each request and a replacement made by route() takes effect at
                 // once.
                 Reply reply = dispatch(method, route, request);
                 if (!reply.dropConnection) reply.withHeader("Connection", "close");
                 return reply;
             }));
}

void FakeManager::replyNext(const std::string& method, const std::string& route, Reply reply) {
    {
        auto guard = lock();
        queued_[{method, route}].push_back(std::move(reply));
        // A route with a handler already has its HTTP entry. Without one, install() below is
        // needed for the request to reach the queue at all; once the queue is used up, dispatch()
        // answers 404.
        if (routes_.count({method, route})) return;
    }
    install(method, route);
}

void FakeManager::exceptionNext(const std::string& method, const std::string& route,
                                const std::string& className, const std::string& text) {
    // The parameter named text hides the method, hence "this->".
    replyNext(method, route, this->text(exceptionText(className, text)));
}

void FakeManager::dropNext(const std::string& method, const std::string& route) {
    replyNext(method, route, Reply::dropped());
}

// Exception texts travel with status 200 as well, so a client has to recognise them by the body.
Reply FakeManager::text(const std::string& body) const {
    return Reply(200, body, "text/plain; charset=utf-8");
}

std::string FakeManager::exceptionText(const std::string& className, const std::string& text) const {
    return "EXCEPTION" + delimiter_ + className + delimiter_ + text;
}

std::string FakeManager::joinFields(const std::vector<std::string>& fields) const {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += delimiter_;
        out += fields[i];
    }
    return out;
}

// An unknown kind falls back to the NFe class, so a refused request on any route still gets a
// well-formed exception.
std::string FakeManager::exceptionClass(const std::string& kind) {
    const std::string k = upper(kind);
    const std::string name = k == "NFE"    ? "NFe"
                             : k == "NFCE" ? "NFCe"
                             : k == "CTE"  ? "CTe"
                             : k == "MDFE" ? "MDFe"
                             : k == "NFSE" ? "NFSe"
                                           : "NFe";
    return "EspdMan" + name + "Exception";
}

// Reads accounts_ without locking: the caller must hold the lock, as dispatch() does. account is
// written only when the result is true.
bool FakeManager::accountFor(const RecordedRequest& request, ManagerAccount& account) const {
    for (const auto& [name, value] : request.headers) {
        if (!sameName(name, "Cookie")) continue;
        for (const auto& a : accounts_) {
            const std::string expected = cookieFor(a);
            // The line may carry cookies the server set besides ours; ours stands whole, at the start or
            // after "; ".
            const std::size_t at = value.find(expected);
            if (at != std::string::npos && (at == 0 || value.compare(at - 2, 2, "; ") == 0)) {
                account = a;
                return true;
            }
        }
    }
    // The registry query authenticates with the headers "cnpj" and "grupo" and preemptive basic
    // authentication instead of the cookie.
    std::string cnpj, grupo, basic;
    for (const auto& [name, value] : request.headers) {
        if (sameName(name, "cnpj")) cnpj = value;
        if (sameName(name, "grupo")) grupo = value;
        if (sameName(name, "Authorization") && value.rfind("Basic ", 0) == 0) basic = value.substr(6);
    }
    for (const auto& a : accounts_) {
        if (!basic.empty() && cnpj == a.cnpj && grupo == a.grupo && basic == base64(a.usuario + ":" + a.senha)) {
            account = a;
            return true;
        }
    }
    return false;
}

Reply FakeManager::dispatch(const std::string& method, const std::string& route,
                            const RecordedRequest& request) {
    auto guard = lock();
    ManagerRequest decoded;
    decoded.method = method;
    decoded.route = route;
    decoded.kind = route.substr(0, route.find('/'));
    if (!accountFor(request, decoded.account)) {
        // A refused request is counted but neither recorded nor allowed to use up a queued reply.
        ++refused_;
        return text(exceptionText(exceptionClass(decoded.kind),
                                  "Acesso negado: CNPJ, grupo, usuario ou senha invalidos"));
    }
    decoded.rawQuery = request.query;
    decoded.rawBody = request.body;
    decoded.query = pairs(split(request.query, "&"), true);
    decoded.bodyText = decode(request.body);
    // A raw "=" marks a form of pairs: it is cut at "&" first and decoded afterwards, so "a=1%262"
    // keeps its value "1&2". Without one the whole body is an encoded list: "a%3D1%0D%0Ab%3D2" is
    // decoded first and then cut into the lines "a=1" and "b=2". Decoding those again would turn a
    // literal "+" into a space.
    if (request.body.find('=') != std::string::npos)
        decoded.form = pairs(split(request.body, "&"), true);  // field, line and batch forms
    else if (!request.body.empty())
        decoded.form = pairs(split(decoded.bodyText, "\r\n"), false);  // encoded-list form
    // Recorded before an answer is chosen, so received() also shows requests that met a queued
    // exception or a dropped connection.
    received_.push_back(decoded);

    auto queue = queued_.find({method, route});
    if (queue != queued_.end() && !queue->second.empty()) {
        Reply reply = queue->second.front();
        queue->second.pop_front();
        return reply;
    }
    const auto handler = routes_.find({method, route});
    if (handler == routes_.end()) return Reply(404, "no route", "text/plain");
    return handler->second(decoded);
}

std::string FakeManager::statusText(const std::string& kind) const {
    auto guard = lock();
    // An expired certificate replaces the whole status reply with an exception, whatever the mode
    // and codes are.
    if (!state_.certificadoVencido.empty())
        return exceptionText(exceptionClass(kind), "Certificado vencido em " + state_.certificadoVencido);
    return "AMBIENTE=" + state_.ambiente + "\r\nMODOATUAL=" + state_.modo + "\r\nSCAN=" + state_.scanCode +
           delimiter_ + state_.scanText + "\r\nNORMAL=" + state_.normalCode + delimiter_ + state_.normalText +
           "\r\n[Estatística]\r\nEnviadas=0\r\n";
}

std::vector<std::string> FakeManager::modeChanges() const {
    auto guard = lock();
    return modeChanges_;
}

std::vector<ManagerRequest> FakeManager::received() const {
    auto guard = lock();
    return received_;
}

// The route is compared exactly, case included, and without the path prefix: "nfe/status".
std::vector<ManagerRequest> FakeManager::received(const std::string& route) const {
    auto guard = lock();
    std::vector<ManagerRequest> out;
    for (const auto& r : received_)
        if (r.route == route) out.push_back(r);
    return out;
}

std::size_t FakeManager::refusedCount() const {
    auto guard = lock();
    return refused_;
}

// Status, mode and configuration of one kind. Mode names as the clients send them ("FSDA", "SVCAN", ...)
// become the mode the status reply shows.
void FakeManager::addServiceRoutes(const std::string& kind) {
    route("GET", kind + "/status", [this, kind](const ManagerRequest&) { return text(statusText(kind)); });
    // The first matching parameter decides, in the order certificate expiry, configuration, mode
    // change; with none of them the current mode is reported. The handler touches state_ directly
    // because dispatch() holds the lock. That state is shared, so a mode set through one kind
    // shows in the status of the others.
    route("GET", kind + "/modo", [this, kind](const ManagerRequest& r) {
        if (r.hasParam("GETVENCIMENTOCERTIFICADO")) return text(state_.vencimentoCertificado);
        if (r.hasParam("getconfig") || r.hasParam("GetConfig"))
            return text("ModoOperacao=" + upper(state_.modo) +
                        "\r\nNumeroAutomatico=" + state_.numeroAutomatico + "\r\n");
        if (r.hasParam("Modo")) {
            const std::string mode = r.param("Modo");
            const std::string known[] = {"Normal", "FSDA", "SCAN", "DPEC", "EPEC", "SVCAN", "SVCRS"};
            for (const auto& k : known) {
                if (sameName(k, mode)) {
                    // The history keeps the client's spelling while the state takes the listed
                    // one: "svcan" is recorded as sent and shown as "SVCAN". An unknown mode
                    // changes neither.
                    modeChanges_.push_back(mode);
                    state_.modo = k;
                    return text("OK" + delimiter_ + "Modo de operacao alterado para " + k);
                }
            }
            return text(exceptionText(exceptionClass(kind), "Modo de operacao invalido: " + mode));
        }
        return text("ModoOperacao=" + upper(state_.modo) + "\r\n");
    });
}

}  // namespace fakes
