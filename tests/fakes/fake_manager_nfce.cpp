// The point-of-sale routes of the fake document manager: coupons sent as NFC-e or NF-e.
#include <string>

#include "tests/fakes/fake_manager.h"

namespace fakes {

namespace {

std::string valorApos(const std::string& texto, const std::string& nome) {
    const std::size_t at = texto.find(nome);
    if (at == std::string::npos) return {};
    const std::size_t de = at + nome.size();
    const std::size_t fim = texto.find_first_of("\r\n", de);
    return texto.substr(de, fim == std::string::npos ? std::string::npos : fim - de);
}

std::string minusculo(std::string t) {
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

std::string chaveDoFiltro(const std::string& filtro) {
    const std::string f = minusculo(filtro);
    const std::size_t at = f.find("chave=");
    if (at == std::string::npos) return {};
    std::string chave = filtro.substr(at + 6);
    const std::size_t fim = chave.find_first_of(" +");
    return fim == std::string::npos ? chave : chave.substr(0, fim);
}

}  // namespace

void FakeManager::addNfceRoutes() {
    for (const std::string kind : {"nfce", "nfe"}) {
        const std::string exc = kind == "nfce" ? "EspdManNFCeException" : "EspdManNFeException";
        route("POST", kind + "/envia", [this, kind, exc](const ManagerRequest& r) -> Reply {
            const std::string lote = r.field("arquivo");
            std::string id = valorApos(lote, "ID_A03=");
            const std::string prefixo = kind == "nfce" ? "NFCE" : "NFE";
            if (id.rfind(prefixo, 0) == 0) id = id.substr(prefixo.size());
            if (id.size() != 44) return text(exceptionText(exc, "Chave de acesso invalida: " + id));
            CupomFiscal c;
            c.kind = kind;
            c.chave = id;
            c.tx2 = lote;
            c.nnf = valorApos(lote, "NNF_B08=");
            c.serie = valorApos(lote, "SERIE_B07=");
            const auto desfecho = desfechoCupom.find(id);
            std::string d = desfecho == desfechoCupom.end() ? "AUTORIZADA" : desfecho->second;
            if (desfecho != desfechoCupom.end()) desfechoCupom.erase(desfecho);
            if (d.rfind("EXCEPTION:", 0) == 0) {
                const std::string resto = d.substr(10);
                const std::size_t dois = resto.find(':');
                return text(exceptionText(resto.substr(0, dois), resto.substr(dois + 1)));
            }
            if (id[34] == '9' && lote.find("ignorarmodo=true") == std::string::npos) d = "REGISTRADA";
            c.situacao = d;
            if (d == "AUTORIZADA") {
                c.cstat = "100";
                c.motivo = "Autorizado o uso da NF-e";
                c.protocolo = "1352600000" + id.substr(34, 5);
                c.dataAutorizacao = "18/12/2026 10:30:00";
            } else if (d == "DENEGADA") {
                c.cstat = "302";
                c.motivo = "Uso Denegado: Irregularidade fiscal do destinatario";
                c.protocolo = "1352600000" + id.substr(34, 5);
                c.dataAutorizacao = "18/12/2026 10:30:00";
            } else if (d == "REJEITADA") {
                c.cstat = "225";
                c.motivo = "Rejeicao: Falha no Schema XML";
            } else if (d == "PROCESSAMENTO") {
                c.situacao = "ENVIADA";
                c.cstat = "105";
                c.motivo = "Lote em processamento";
            } else {
                c.cstat = "";
                c.motivo = "Documento registrado em contingencia offline";
            }
            cuponsFiscais[id] = c;
            return text(joinFields({"OK", id}));
        });
        route("GET", kind + "/consulta", [this](const ManagerRequest& r) -> Reply {
            const std::string chave = chaveDoFiltro(r.param("Filtro"));
            const auto achado = cuponsFiscais.find(chave);
            if (achado == cuponsFiscais.end()) return text("");
            const CupomFiscal& c = achado->second;
            std::vector<std::string> campos;
            std::string lista = r.param("Campos");
            std::size_t de = 0;
            while (de <= lista.size()) {
                const std::size_t fim = lista.find(',', de);
                const std::string campo =
                    minusculo(lista.substr(de, fim == std::string::npos ? std::string::npos : fim - de));
                const std::string xml = "<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + c.chave +
                                        "\"/></NFe></nfeProc>]]>";
                if (campo == "nprotenvio")
                    campos.push_back(c.protocolo);
                else if (campo == "chave")
                    campos.push_back(c.chave);
                else if (campo == "cstat")
                    campos.push_back(c.cstat);
                else if (campo == "xmotivo")
                    campos.push_back(c.motivo);
                else if (campo == "situacao")
                    campos.push_back(c.situacao);
                else if (campo == "envemail")
                    campos.push_back("0");
                else if (campo == "email")
                    campos.push_back("");
                else if (campo == "dtcancelamento")
                    campos.push_back(c.dataCancelamento);
                else if (campo == "dtautorizacao")
                    campos.push_back(c.dataAutorizacao);
                else if (campo == "nnf")
                    campos.push_back(c.nnf);
                else if (campo == "serie")
                    campos.push_back(c.serie);
                else if (campo == "nprotcanc")
                    campos.push_back(c.protocoloCancelamento);
                else if (campo == "xmldestinatario")
                    campos.push_back(c.situacao == "AUTORIZADA" || c.situacao == "CANCELADA" ? xml : "");
                else
                    campos.push_back("");
                if (fim == std::string::npos) break;
                de = fim + 1;
            }
            return text(joinFields(campos));
        });
        route("POST", kind + "/resolve", [this, exc](const ManagerRequest& r) -> Reply {
            const auto achado = cuponsFiscais.find(r.field("chaveNota"));
            if (achado == cuponsFiscais.end())
                return text(exceptionText(exc.substr(0, exc.size() - 9) + "HandleNotFoundException",
                                          "Documento nao encontrado"));
            CupomFiscal& c = achado->second;
            c.situacao = "AUTORIZADA";
            c.cstat = "100";
            c.motivo = "Autorizado o uso da NF-e";
            c.protocolo = "1352600000" + c.chave.substr(34, 5);
            c.dataAutorizacao = "18/12/2026 10:45:00";
            return text("Documento resolvido: " + c.chave + " autorizado após a contingência");
        });
        route("POST", kind + "/descarta", [this, exc](const ManagerRequest& r) -> Reply {
            const auto achado = cuponsFiscais.find(r.field("chaveNota"));
            if (achado == cuponsFiscais.end())
                return text(exceptionText(exc, "Documento nao encontrado para descarte"));
            cuponsFiscais.erase(achado);
            return text("Documento descartado");
        });
        route("POST", kind + "/cancela", [this, exc](const ManagerRequest& r) -> Reply {
            std::string chave = r.field("ChaveNota");
            const auto achado = cuponsFiscais.find(chave);
            if (achado == cuponsFiscais.end()) return text(exceptionText(exc, "Documento nao encontrado"));
            CupomFiscal& c = achado->second;
            if (recusaCancelamentoCupom || c.situacao != "AUTORIZADA")
                return text(joinFields({"", "501", "Rejeicao: Prazo de cancelamento superior ao previsto"}));
            c.situacao = "CANCELADA";
            c.cstat = "135";
            c.motivo = "Evento registrado e vinculado a NF-e";
            c.protocoloCancelamento = "1352600009" + c.chave.substr(34, 5);
            c.dataCancelamento = "18/12/2026 11:00:00";
            return text(joinFields({c.protocoloCancelamento, "135", c.motivo}));
        });
        route("POST", kind + "/inutiliza", [this](const ManagerRequest& r) -> Reply {
            cupomInutilizacoes.push_back(r.field("Ano") + "/" + r.field("Serie") + "/" + r.field("NFIni") +
                                         "-" + r.field("NFFin") + "/" + r.field("CNPJ") + "/" +
                                         r.field("Justificativa"));
            return text(joinFields({"135260000077777", "102", "Inutilizacao de numero homologado"}));
        });
        route("POST", kind + "/email", [this](const ManagerRequest& r) -> Reply {
            cupomEmails.push_back(r.bodyText);
            return text("E-mail enviado com sucesso");
        });
        route("GET", kind + "/imprime", [this](const ManagerRequest& r) -> Reply {
            cupomImpressoes.push_back(r.rawQuery);
            if (r.param("Url") == "0")
                return text("Impressao enviada para " + r.param("Impressora") + " (" + r.param("quantidade") +
                            ")");
            const std::string chave = r.param("chavenota");
            if (cuponsFiscais.find(chave) == cuponsFiscais.end())
                return text(baseUrl() + "/pdf/inexistente.pdf");
            const std::string path = "/pdf/" + chave + ".pdf";
            http_.on("GET", path, Reply(200, "%PDF-1.4\n% DANFE " + chave + "\n%%EOF\n", "application/pdf"));
            return text(baseUrl() + path);
        });
    }
    // The print manager reads a form: a body that is not one names no document.
    route("POST", "printmanager", [this](const ManagerRequest& r) -> Reply {
        if (!r.hasField("chave") || r.field("chave").empty())
            return text(exceptionText("EspdManNFCeException", "Documento nao informado"));
        cupomImpressoes.push_back("printmanager:chave=" + r.field("chave") + "&Visao=" + r.field("Visao") +
                                  "&cnpj=" + r.field("cnpj") + "&grupo=" + r.field("grupo"));
        return text("Documento enviado ao gerenciador de impressao");
    });
    // The point of sale names its modes "1" (normal), "FSDA" and "10" (offline contingency).
    Handler modoGeral = routes_[{"GET", "nfce/modo"}];
    route("GET", "nfce/modo", [this, modoGeral](const ManagerRequest& r) -> Reply {
        const std::string modo = r.param("Modo");
        if (modo == "1" || modo == "10") {
            modeChanges_.push_back(modo);
            state_.modo = modo == "1" ? "Normal" : "OFFLINE";
            return text("OK" + delimiter_ + "Modo de operacao alterado para " + state_.modo);
        }
        return modoGeral(r);
    });
}

}  // namespace fakes
