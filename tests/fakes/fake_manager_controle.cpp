// The document manager's routes used by the e-document dialogs: note queries by key, correction letters,
// their mailing and printing, number voiding of NF-e, NFS-e and CT-e, and the event view of a note.
#include <algorithm>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {
std::string depoisDe(const std::string& texto, const std::string& prefixo) {
    const std::size_t at = texto.find(prefixo);
    return at == std::string::npos ? std::string() : texto.substr(at + prefixo.size());
}
const char* kPdfMinimo =
    "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
    "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\nxref\n0 4\n0000000000 65535 f \n"
    "0000000009 00000 n \n0000000052 00000 n \n0000000101 00000 n \ntrailer<</Size 4/Root 1 0 "
    "R>>\nstartxref\n"
    "166\n%%EOF\n";
}  // namespace

// The dialogs' requests share their paths with the documents' ones: each path has one answer, which
// serves the dialogs' requests (correction letters, the event view, the notes they registered) and hands
// every other request to the document routes installed before.
void FakeManager::instalaRotasControle() {
    const Handler consultaDocumentos = routes_.at({"GET", "nfe/consulta"});
    route("GET", "nfe/consulta", [this, consultaDocumentos](const ManagerRequest& r) {
        const std::string filtro = r.param("Filtro");
        if (r.param("Visao") == "TspdVWEventos") {
            const std::string chave = depoisDe(filtro, "chavenota=");
            std::string corpo;
            for (const EventoControle& e : eventosControle) {
                if (e.chave != chave) continue;
                // Records stand on the odd lines; each is followed by a line of the view's own.
                corpo += joinFields({e.handle, e.dataHora, e.tipo, e.protocolo, e.situacao, e.motivo,
                                     "<![CDATA[" + e.xml + "]]>"}) +
                         "\r\n" + "TspdVWEventos" + "\r\n";
            }
            return text(corpo.empty() ? "Nenhum registro encontrado" : corpo);
        }
        const std::string chave = depoisDe(filtro, "chave=");
        for (const NotaControle& n : notasControle)
            if (n.chave == chave)
                return text(joinFields({n.protocolo, n.chave, n.motivo, n.situacao, "0", "", "", ""}));
        // The correction letter's check of its note (no cstat asked) is told "no record" for a key the
        // manager does not hold; the console's consultations get the not-found exception.
        if (r.param("Campos").find("cstat") == std::string::npos && !newest(chave))
            return text("Nenhum registro encontrado");
        return consultaDocumentos(r);
    });

    const Handler enviaDocumentos = routes_.at({"POST", "nfe/envia"});
    route("POST", "nfe/envia", [this, enviaDocumentos](const ManagerRequest& r) {
        if (r.field("DOCUMENTO") != "CCE") return enviaDocumentos(r);
        CartaControle c{r.field("chavenota"), r.field("SeqEvento"), r.field("correcao"),
                        r.field("orgao"),     r.field("fuso"),      r.field("lote"),
                        r.field("dhEvento"),  r.field("arquivo"),   ""};
        const bool repetida = std::any_of(
            cartasControle.begin(), cartasControle.end(),
            [&](const CartaControle& o) { return o.chave == c.chave && o.sequencia == c.sequencia; });
        if (repetida) return text(joinFields({"REJEITADA", "", "573", "Rejeicao: Duplicidade de Evento"}));
        c.protocolo = "1502400009" + std::to_string(10000 + cartasControle.size());
        cartasControle.push_back(c);
        return text(joinFields({"AUTORIZADA", c.protocolo, "135", "Evento registrado e vinculado a NF-e"}));
    });

    const Handler emailDocumentos = routes_.at({"POST", "nfe/email"});
    route("POST", "nfe/email", [this, emailDocumentos](const ManagerRequest& r) {
        if (decode(r.field("DOCUMENTO")) != "CCE") return emailDocumentos(r);
        // The body is the encoded block of lines whose values are encoded once more.
        emailsControle.push_back({decode(r.field("EmailDestinatario")), decode(r.field("ChaveNota")),
                                  decode(r.field("Assunto")), decode(r.field("Texto")),
                                  decode(r.field("AnexaPDF"))});
        return text("E-mail enviado");
    });

    const Handler imprimeDocumentos = routes_.at({"GET", "nfe/imprime"});
    route("GET", "nfe/imprime", [this, imprimeDocumentos](const ManagerRequest& r) {
        if (r.param("DOCUMENTO") != "CCE") return imprimeDocumentos(r);
        const std::string chave = r.param("ChaveNota");
        impressoesControle.push_back({chave, r.param("Impressora"), r.param("ModoImpressao")});
        if (r.param("url") == "1") {
            const std::string caminho = "arquivos/" + chave + ".pdf";
            if (!pdfsControle.count(caminho)) pdfsControle[caminho] = kPdfMinimo;
            route("GET", caminho, [this, caminho](const ManagerRequest&) {
                return Reply(200, pdfsControle[caminho], "application/pdf");
            });
            return text(baseUrl() + "/ManagerAPIWeb/" + caminho);
        }
        return text("Documento enviado para a impressora " + r.param("Impressora"));
    });

    for (const char* kind : {"nfe", "nfse", "cte"}) {
        route("POST", std::string(kind) + "/inutiliza",
              [this, kind = std::string(kind)](const ManagerRequest& r) {
                  const bool cte = kind == "cte";
                  InutilizacaoControle i{kind,
                                         r.field("Ano"),
                                         r.field(cte ? "cnpj" : "CNPJ"),
                                         r.field("Serie"),
                                         r.field(cte ? "CTIni" : "NFIni"),
                                         r.field(cte ? "CTFin" : "NFFin"),
                                         r.field("Justificativa")};
                  for (const InutilizacaoControle& o : inutilizacoesControle)
                      if (o.kind == i.kind && o.serie == i.serie && o.inicial == i.inicial)
                          return text("REJEICAO,241,Rejeicao: Um numero da faixa ja foi inutilizado");
                  inutilizacoesControle.push_back(i);
                  return text("1502400088" + std::to_string(10000 + inutilizacoesControle.size()) +
                              "|102|,Inutilizacao de numero homologado");
              });
    }
}

}  // namespace fakes
