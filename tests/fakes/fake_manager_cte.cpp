#include <algorithm>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {

std::string trocar(std::string texto, const std::string& de, const std::string& para) {
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
        texto.replace(p, de.size(), para);
    return texto;
}

// The CT-e's classes in place of the NF-e's in a reply built by the shared document routes.
Reply comClasseCTe(Reply r) {
    r.body = trocar(r.body, "EspdManNFeHandleNotFoundException", "EspdManCTeHandleNotFoundException");
    return r;
}

}  // namespace

void FakeManager::addCteRoutes() {
    auto lock = this->lock();
    addDocumentRoutes("cte");
    const auto cteProc = [](Documento& d) {
        if (d.situacao == "AUTORIZADA")
            d.xml = "<?xml version=\"1.0\"?><cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe" + d.chave +
                    "\"/></CTe><protCTe><infProt><nProt>" + d.protocolo + "</nProt></infProt></protCTe></cteProc>";
        if (d.cstat == "100") d.motivo = "Autorizado o uso do CT-e";
    };
    route("POST", "cte/envia", [this, cteProc](const ManagerRequest& r) {
        std::vector<std::string> linhas = split(r.hasField("arquivo") ? r.field("arquivo") : r.bodyText, "\r\n");
        if (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
        batches_.push_back(linhas);
        const std::string lote = lineValue(linhas, "idLote");
        int recebidos = 0;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            if (linhas[i] != "incluirCTe") continue;
            std::size_t fim = i + 1;
            while (fim < linhas.size() && linhas[fim] != "incluirCTe" && linhas[fim].rfind("emaildestinatario=", 0) != 0)
                ++fim;
            Documento d;
            d.kind = "cte";
            d.handle = nextHandle_++;
            d.lote = lote;
            d.tx2.assign(linhas.begin() + long(i), linhas.begin() + long(std::min(fim + 1, linhas.size())));
            const std::string id = lineValue(d.tx2, "ID_3");
            d.chave = id.size() > 3 ? id.substr(3) : id;
            d.numero = lineValue(d.tx2, "NCT_12");
            d.serie = lineValue(d.tx2, "SERIE_11");
            d.email = lineValue(d.tx2, "emaildestinatario");
            if (const auto s = scripts_.find(d.chave); s != scripts_.end()) d.proximos = s->second;
            aplicar(d);
            cteProc(d);
            documents_.push_back(std::move(d));
            ++recebidos;
        }
        if (recebidos == 0) return text(exceptionText("EspdManCTeException", "Nenhum documento no lote"));
        return text("Lote " + lote + " recebido com " + std::to_string(recebidos) + " documento(s)");
    });
    // The CT-e's field names read as the shared consultation knows them.
    route("GET", "cte/consulta", [this](const ManagerRequest& r) {
        ManagerRequest pedido = r;
        for (auto& [nome, valor] : pedido.query) {
            if (nome != "Campos") continue;
            valor = trocar(valor, "nct", "numero");
            valor = trocar(valor, "emailtomador", "email");
            valor = trocar(valor, "xmlcteautorizado", "xmldestinatario");
        }
        return comClasseCTe(text(consultation(pedido)));
    });
    for (const char* rota : {"cte/resolve", "cte/descarta", "cte/xml"}) {
        const std::string metodo = std::string(rota) == "cte/xml" ? "GET" : "POST";
        Handler anterior = routes_[{metodo, rota}];
        route(metodo, rota, [this, anterior, cteProc](const ManagerRequest& r) {
            Reply resposta = comClasseCTe(anterior(r));
            for (auto& d : documents_)
                if (d.kind == "cte") cteProc(d);
            return resposta;
        });
    }
}

}  // namespace fakes
