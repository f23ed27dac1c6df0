#pragma once
// A bank's instant-payment charge service on 127.0.0.1: the OAuth token and the charges with due date,
// each scripted per charge id (created, refused with an error JSON, dropped connection).
#include <string>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakePixService {
  public:
    FakePixService();
    FakeHttpService& http() { return http_; }
    std::string baseUrl() const { return http_.baseUrl(); }

    // The token endpoint answers a token for these credentials, 401 for any other.
    void aceitaCredenciais(const std::string& clientId, const std::string& clientSecret);
    void recusaToken();  // 401 with an error JSON
    void cobrancaCriada(const std::string& txid, const std::string& idLocation, const std::string& location,
                        const std::string& copiaECola);
    void cobrancaRecusada(const std::string& txid, int status, const std::string& erroJson);
    void cobrancaSemResposta(const std::string& txid);

  private:
    FakeHttpService http_;
};

}  // namespace fakes
