// The service-note routes of the fake document manager: RPS batches, consultations, resolve, discard and
// e-mail.
#include <string>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {

// The cast to unsigned char keeps bytes above 127 within what std::tolower accepts.
std::string minusculo(std::string t) {
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The value of "name=" in a filter such as "cnpj=1+and+nrps=2+and+serie=3" (already decoded: spaces).
std::string doFiltro(const std::string& filtro, const std::string& nome) {
    // Searches a lower-case copy but cuts the value from the original, which works because
    // lowering keeps every position. The value keeps its case, and nome must be given in lower
    // case.
    const std::string f = minusculo(filtro);
    std::size_t at = 0;
    while ((at = f.find(nome + "=", at)) != std::string::npos) {
        // A hit counts only at the start or after a separator. Asked for "serie" in "xserie=9 and
        // serie=3", the hit at 1 follows an "x" and is passed over, and the next one gives "3".
        if (at == 0 || f[at - 1] == ' ' || f[at - 1] == '+') break;
        ++at;
    }
    if (at == std::string::npos) return {};
    std::string v = filtro.substr(at + nome.size() + 1);
    // The value ends at the first space or plus sign, so a value holding either is cut there. For
    // "nrps=2 and serie=3", nrps gives "2".
    const std::size_t fim = v.find_first_of(" +");
    return fim == std::string::npos ? v : v.substr(0, fim);
}

}  // namespace

// The routes share rpsNFSe: envia appends to it, while resolve and descarta change the record with
// the given handle in place. A discarded note stays in the list, marked DESCARTADA, and the other
// routes have to allow for that.
void FakeManager::addNfseRoutes() {
    route("POST", "nfse/envia", [this](const ManagerRequest& r) -> Reply {
        const std::vector<std::string> linhas = split(r.field("arquivo"), "\r\n");
        std::string resposta;
        RpsNFSe atual;
        bool dentro = false;
        for (const std::string& l : linhas) {
            if (l == "INCLUIRRPS") {
                // Starting from a fresh record keeps one note's fields out of the next when the
                // next leaves some out.
                atual = RpsNFSe{};
                dentro = true;
            }
            if (dentro) atual.tx2.push_back(l);
            const std::size_t igual = l.find('=');
            if (dentro && igual != std::string::npos) {
                // Field names are compared in lower case and values are kept as sent. Number and
                // series are each accepted under two names.
                const std::string nome = minusculo(l.substr(0, igual)), valor = l.substr(igual + 1);
                if (nome == "idintegracao") atual.idIntegracao = valor;
                if (nome == "numerorps" || nome == "numerort") atual.numero = valor;
                if (nome == "serierps" || nome == "codigoseriert") atual.serie = valor;
            }
            if (l == "SALVARRPS") {
                dentro = false;
                atual.cnpj = r.account.cnpj;
                bool existe = false;
                // Number and series decide what a duplicate is; the CNPJ is not compared.
                // Discarded notes are passed over, so a number can be sent again after descarta.
                for (const RpsNFSe& x : rpsNFSe)
                    existe = existe || (x.numero == atual.numero && x.serie == atual.serie && x.situacao != "DESCARTADA");
                if (existe) {
                    resposta += exceptionText("EspdManNFSeJaExiste", "O RPS rps(" + atual.numero + ") série(" +
                                                                         atual.serie + ") já existe no Manager") +
                                "\r\n";
                    // A duplicate adds its own error line and the rest of the batch goes on.
                    // Sending number 10 of series 1 twice in one batch gives one REGISTRADA line
                    // and one EspdManNFSeJaExiste line.
                    continue;
                }
                // Drawn from the same counter as the other documents' handles, but kept as text
                // because the routes compare it with request text.
                atual.handle = std::to_string(nextHandle_++);
                rpsNFSe.push_back(atual);
                resposta += joinFields({atual.handle, atual.idIntegracao, atual.numero, atual.serie, "REGISTRADA"}) + "\r\n";
            }
        }
        return text(resposta);
    });
    route("GET", "nfse/consulta", [this](const ManagerRequest& r) -> Reply {
        const std::string filtro = r.param("Filtro");
        const std::string handle = doFiltro(filtro, "handle"), id = doFiltro(filtro, "idintegracao"),
                          nrps = doFiltro(filtro, "nrps"), serie = doFiltro(filtro, "serie");
        const RpsNFSe* achado = nullptr;
        // The loop runs to the end, so the latest matching note wins.
        for (const RpsNFSe& x : rpsNFSe) {
            if (x.situacao == "DESCARTADA") continue;
            // The checks for empty keep a filter part that was not given from matching notes whose
            // field is empty. The series counts only together with nrps, and must then be equal
            // even when empty.
            if ((!handle.empty() && x.handle == handle) || (!id.empty() && x.idIntegracao == id) ||
                (!nrps.empty() && x.numero == nrps && x.serie == serie))
                achado = &x;
        }
        // Nothing found is answered with plain text, unlike the exception text of resolve and
        // descarta.
        if (!achado) return text("Nenhum registro encontrado");
        std::vector<std::string> campos;
        // One value goes out per asked field, empty for an unknown name, so the answer keeps the
        // order and count of Campos.
        for (const std::string& c : split(r.param("Campos"), ",")) {
            const std::string n = minusculo(c);
            campos.push_back(n == "handle"          ? achado->handle
                             : n == "nprotocolo"    ? achado->protocolo
                             : n == "idintegracao"  ? achado->idIntegracao
                             : n == "motivo"        ? achado->motivo
                             : n == "situacao"      ? achado->situacao
                             : n == "dtautorizacao" ? achado->dtAutorizacao
                             : n == "nrps"          ? achado->numero
                             : n == "serie"         ? achado->serie
                                                    : std::string());
        }
        return text(joinFields(campos));
    });
    route("POST", "nfse/resolve", [this](const ManagerRequest& r) -> Reply {
        for (RpsNFSe& x : rpsNFSe)
            if (x.handle == r.field("Handle")) {
                x.cidade = r.field("NomeCidade");
                // The outcome comes from desfechoResolveNFSe and applies to whichever note is
                // resolved. Protocol, reason and date are filled in only for AUTORIZADA, number 10
                // giving "NFSE10"; another outcome leaves them as they were.
                x.situacao = desfechoResolveNFSe;
                if (x.situacao == "AUTORIZADA") {
                    x.protocolo = "NFSE" + x.numero;
                    x.motivo = "NFS-e autorizada";
                    x.dtAutorizacao = "20/03/2026 15:30:45";
                }
                return text("Resolvido");
            }
        return text(exceptionText("EspdManNFSeException", "Handle nao encontrado"));
    });
    route("POST", "nfse/descarta", [this](const ManagerRequest& r) -> Reply {
        for (RpsNFSe& x : rpsNFSe)
            if (x.handle == r.field("handle")) {
                // Marked rather than erased: consulta then passes over it and envia accepts its
                // number again, while the record remains in rpsNFSe.
                x.situacao = "DESCARTADA";
                x.cidade = r.field("NomeCidade");
                return text("Descartado");
            }
        return text(exceptionText("EspdManNFSeException", "Handle nao encontrado"));
    });
    route("POST", "nfse/email", [this](const ManagerRequest& r) -> Reply {
        // Keeps the whole form for inspection and does not check that the note exists.
        emailsNFSe.push_back(r.form);
        return text("Email enviado com sucesso");
    });
}

}  // namespace fakes
