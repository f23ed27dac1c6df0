// The manifests of the fake document manager: batches of "incluirenviMDFe" blocks kept by key and handle,
// closing and driver events, and the shared document routes under "mdfe".
#include <algorithm>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {

// "2026-03-20" -> "20/03/2026 00:00:00"
std::string dataBrasileira(const std::string& iso) {
    if (iso.size() < 10) return iso;
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4) + " 00:00:00";
}

}  // namespace

void FakeManager::addMdfeRoutes() {
    auto lock = this->lock();
    addDocumentRoutes("mdfe");
    const auto procMDFe = [](Documento& d) {
        if (d.situacao == "AUTORIZADA" && d.xml.find("mdfeProc") == std::string::npos)
            d.xml = "<?xml version=\"1.0\"?><mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe" + d.chave +
                    "\"/></MDFe><protMDFe><infProt><nProt>" + d.protocolo + "</nProt></infProt></protMDFe></mdfeProc>";
        if (d.cstat == "100") d.motivo = "Autorizado o uso do MDF-e";
    };
    route("POST", "mdfe/envia", [this, procMDFe](const ManagerRequest& r) {
        std::vector<std::string> linhas = split(r.hasField("arquivo") ? r.field("arquivo") : r.bodyText, "\r\n");
        if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
        batches_.push_back(linhas);
        std::string resposta;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (linhas[i] != "incluirenviMDFe") continue;
            std::size_t fim = i + 1;
            while (fim < linhas.size() && linhas[fim] != "incluirenviMDFe") ++fim;
            Documento d;
            d.kind = "mdfe";
            d.handle = nextHandle_++;
            d.tx2.assign(linhas.begin() + long(i), linhas.begin() + long(fim));
            d.lote = lineValue(d.tx2, "idLote");
            const std::string id = lineValue(d.tx2, "id_3");
            d.chave = id.size() > 4 ? id.substr(4) : id;
            d.numero = lineValue(d.tx2, "nMDF_10");
            d.serie = lineValue(d.tx2, "serie_9");
            if (const auto s = scripts_.find(d.chave); s != scripts_.end()) d.proximos = s->second;
            aplicar(d);
            procMDFe(d);
            http_.on("GET", "/ManagerAPIWeb/pdf/" + d.chave + ".pdf",
                     Reply(200, pdf("DAMDFE " + d.chave), "application/pdf"));
            if (!resposta.empty()) resposta += "\r\n";
            resposta += d.cstat == "999" ? joinFields({d.chave, d.cstat, d.motivo})
                                         : joinFields({std::to_string(d.handle), d.chave, d.cstat, d.motivo});
            documents_.push_back(std::move(d));
        }
        if (resposta.empty()) return text(exceptionText("EspdManMDFeException", "Nenhum documento no lote"));
        return text(resposta);
    });
    route("POST", "mdfe/encerra", [this](const ManagerRequest& r) {
        for (auto& d : documents_) {
            if (d.kind != "mdfe" || d.chave != r.field("ChaveNota") || d.situacao != "AUTORIZADA") continue;
            d.situacao = "ENCERRADA";
            d.nprotenc = std::to_string(nextProtocol_++);
            d.dtEncerramento = dataBrasileira(r.field("DataEncerramento"));
            return text(joinFields({d.nprotenc, "135", "Evento registrado e vinculado a MDF-e"}));
        }
        return text(exceptionText("EspdManMDFeException", "MDF-e nao autorizado"));
    });
    route("POST", "mdfe/inccond", [this](const ManagerRequest& r) {
        const Documento* d = newest(r.field("ChaveNota"));
        if (!d || d->situacao != "AUTORIZADA") return text(exceptionText("EspdManMDFeException", "MDF-e nao autorizado"));
        condutoresMDFe.push_back({d->chave, r.field("NomeCondutor"), r.field("CPFCondutor"), r.field("DHEvento")});
        return text(joinFields({std::to_string(nextProtocol_++), "135", "Evento registrado e vinculado a MDF-e"}));
    });
    for (const char* rota : {"mdfe/resolve", "mdfe/xml"}) {
        const std::string metodo = std::string(rota) == "mdfe/xml" ? "GET" : "POST";
        Handler anterior = routes_[{metodo, rota}];
        route(metodo, rota, [this, anterior, procMDFe](const ManagerRequest& r) {
            Reply resposta = anterior(r);
            for (auto& d : documents_)
                if (d.kind == "mdfe") procMDFe(d);
            return resposta;
        });
    }
}

}  // namespace fakes
