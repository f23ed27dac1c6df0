// The CF-e SAT routes of the fake document manager.
#include <algorithm>
#include <string>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {

// Takes the text from the first occurrence of name to the end of that line, or of the text. The
// "=" must be part of name, or it would end up in the value.
std::string valueAfter(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name);
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size();
    const std::size_t end = text.find_first_of("\r\n", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

void FakeManager::addSatRoutes() {
    route("POST", "nfce/envia", [this](const ManagerRequest& r) -> Reply {
        const std::string id = valueAfter(r.bodyText, "IdIntegracao=");
        // A status other than "06000" refuses the sale before a coupon is stored, so a later
        // consultation does not find it.
        if (satSendStatus != "06000")
            return text(joinFields({"000124", "", satSendStatus, "Codigo de ativacao invalido"}));
        // The 34 fixed digits and an id padded to ten make 44: "77" becomes "0000000077". std::min
        // keeps the subtraction from wrapping round for an id longer than ten, and the substr
        // below then cuts the surplus.
        std::string digits = "3526031234567800019559000900004019" +
                             std::string(10 - std::min<std::size_t>(10, id.size()), '0') + id;
        SatCoupon c;
        c.tx2 = r.bodyText;
        c.key = "CFe" + digits.substr(0, 44);
        c.status = "06000";
        c.number = "00" + id;
        // Sending the same id again replaces its coupon, including one already cancelled.
        satCoupons[id] = c;
        return text(joinFields({"000123", c.key, "06000", "Emitido com sucesso + conteudo notas."}));
    });
    route("GET", "nfce/consultaoffline", [this](const ManagerRequest& r) -> Reply {
        const std::string filtro = r.param("filtro");
        const std::string prefix = "idintegracao=";
        // rfind with position 0 tests only the start of the filter. A filter with another
        // beginning leads to a lookup of the empty id.
        const std::string id = filtro.rfind(prefix, 0) == 0 ? filtro.substr(prefix.size()) : std::string();
        const auto found = satCoupons.find(id);
        if (r.param("consulta") != "sat" || found == satCoupons.end())
            return text("Nenhum registro foi encontrado");
        const SatCoupon& c = found->second;
        // cancela changes the status to "07000", which is what switches the text here to "Cupom
        // cancelado".
        return text(joinFields({c.key, "SAT", c.status, "59", c.date, c.time, c.number, "900004019", "1",
                                c.status == "07000" ? "Cupom cancelado" : "Emitido com sucesso", ""}));
    });
    route("POST", "nfce/cancela", [this](const ManagerRequest& r) -> Reply {
        const std::string key = r.field("chavenota");
        // Coupons are stored by id, so finding one by key takes a scan. The key must include its
        // "CFe" prefix. Cancelling twice succeeds both times, as the current status is not
        // checked.
        for (auto& [id, c] : satCoupons)
            if (c.key == key) {
                c.status = "07000";
                return text(joinFields({"000999", "07000", "Cupom cancelado com sucesso"}));
            }
        return text(joinFields({"000998", "07001", "Cupom nao encontrado"}));
    });
    route("GET", "nfce/imprime", [this](const ManagerRequest& r) -> Reply {
        // Only "0" means printing; another value, or none, asks for the link.
        if (r.param("Url") == "0")
            return text("Impressao enviada para " + r.param("Impressora") + " (" + r.param("quantidade") +
                        ")");
        const std::string path = "/sat/pdf/" + r.param("ChaveNota") + ".pdf";
        // The page is registered before its address is returned, so it can be fetched at once. The
        // key is not looked up among the coupons.
        http_.on("GET", path,
                 Reply(200, "%PDF-1.4\n% CF-e " + r.param("ChaveNota") + "\n%%EOF\n", "application/pdf"));
        return text(baseUrl() + path);
    });
}

}  // namespace fakes
