#pragma once
// The outside bank-slip service on 127.0.0.1 over HTTPS (the test authority's server certificate), as the
// slip client speaks to it under /api/v1: slips included one per request (given an id, or refused as the
// test scripts for the document number), consulted by ids, printed by protocol and downloaded, discarded.
// Requests without the software house's credentials get 401; a request without "cnpj-cedente", or an
// include that is not an array of exactly one slip, gets 400. Bodies are read in the single-byte code page
// (windows-1252). Every request is recorded. A download is the slips drawn by our own slip layer from what
// was included, one page each.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/net/json.h"
#include "tests/fakes/fake_http_service.h"

namespace fakes {

class TestPki;

class FakePlugBoleto {
  public:
    FakePlugBoleto(const TestPki& pki, std::string cnpjSh, std::string tokenSh);
    FakeHttpService& http() { return http_; }
    std::string baseUrl() const { return http_.baseUrl(); }  // "https://127.0.0.1:<port>", without /api/v1

    // How the include of the slip with that document number ("TituloNumeroDocumento") is answered.
    enum class Inclusao { Sucesso, FalhaComId, FalhaSemId, Http400, Http403, Queda };
    void inclusao(const std::string& numeroDocumento, Inclusao resposta);
    // The situation a consultation reports for the slip ("EMITIDO" unless set).
    void situacao(const std::string& id, const std::string& situacao);
    // The service no longer knows the slip: consultations answer an empty "_dados".
    void esquece(const std::string& id);
    // How a print request holding that slip is answered.
    enum class Impressao { Protocolo, Falha, Processando, SemDados };
    void impressao(const std::string& id, Impressao resposta);
    // The next `vezes` downloads answer a text that is not a PDF (the service still producing it); with
    // -1 every download does.
    void pdfPendente(int vezes);

    bool conhece(const std::string& id) const;
    std::vector<std::string> descartados() const;
    // The slips a download delivered, by protocol, in the order requested.
    std::vector<std::string> boletosDoProtocolo(const std::string& protocolo) const;

  private:
    Reply incluir(const RecordedRequest& r);
    Reply consultar(const RecordedRequest& r);
    Reply imprimir(const RecordedRequest& r);
    Reply descartar(const RecordedRequest& r);
    Reply baixar(const RecordedRequest& r);
    // 401 or 400 for a request without the expected headers; nullptr-like status 0 when it passes.
    Reply recusaCabecalhos(const RecordedRequest& r) const;

    FakeHttpService http_;
    std::string cnpjSh_, tokenSh_;
    mutable std::mutex mutex_;
    int proximo_ = 1001;
    int proximoProtocolo_ = 1;
    int pendentes_ = 0;
    std::map<std::string, Inclusao> inclusoes_;     // document -> answer
    std::map<std::string, std::string> boletos_;    // id -> situation
    std::map<std::string, net::Json> recebidos_;    // id -> the slip as included
    std::map<std::string, std::string> cedentes_;   // id -> the beneficiary's tax number of the include
    std::map<std::string, Impressao> impressoes_;   // id -> answer
    std::map<std::string, std::vector<std::string>> protocolos_;
    std::vector<std::string> descartados_;
};

}  // namespace fakes
