#pragma once
// The outside bank-slip service on 127.0.0.1: slips included in batches (each given an integration id,
// or refused with the reasons scripted for its document number), consulted by id in the situation the
// test sets, and their PDFs. Requests without the expected software-house credentials get 401.
#include <map>
#include <mutex>
#include <string>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakePlugBoleto {
  public:
    FakePlugBoleto(std::string cnpjSh, std::string tokenSh);
    FakeHttpService& http() { return http_; }
    std::string baseUrl() const { return http_.baseUrl() + "/api/v1"; }

    // The slip of that document number ("TituloNumeroDocumento") is refused with these field reasons.
    void recusa(const std::string& numeroDocumento, const std::string& campo, const std::string& motivo);
    // Situation answered for new slips ("EMITIDO" unless set) and for one slip by id, with a reason.
    void situacaoInicial(const std::string& situacao);
    void situacao(const std::string& id, const std::string& situacao, const std::string& motivo = {});
    // The PDF of the slip answers this text instead (not a PDF).
    void pdfInvalido(const std::string& id);

  private:
    Reply incluir(const RecordedRequest& r);
    Reply consultar(const RecordedRequest& r);
    bool autorizado(const RecordedRequest& r) const;

    FakeHttpService http_;
    std::string cnpjSh_, tokenSh_;
    std::mutex mutex_;
    int proximo_ = 1;
    std::string situacaoInicial_ = "EMITIDO";
    std::map<std::string, std::pair<std::string, std::string>> recusas_;  // document -> field, reason
    std::map<std::string, std::pair<std::string, std::string>> boletos_;  // id -> situation, reason
};

}  // namespace fakes
