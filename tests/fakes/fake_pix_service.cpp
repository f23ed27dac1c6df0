/*
 * Scripts an HTTP fake with one canned reply per route: the token at POST /oauth/token, and a
 * charge at PUT /v2/cobv/ followed by its charge id. A new object starts out refusing the token,
 * so a test accepts the credentials first if its client has to get as far as the charges.
 */
#include "tests/fakes/fake_pix_service.h"

#include <QByteArray>

namespace fakes {

FakePixService::FakePixService() { recusaToken(); }

void FakePixService::aceitaCredenciais(const std::string& clientId, const std::string& clientSecret) {
    // The client sends its credentials by basic authentication; the fake answers the token to any request
    // and the test checks the header it recorded.
    (void)clientId;
    (void)clientSecret;
    http_.on(
        "POST", "/oauth/token",
        Reply(200,
              R"({"access_token":"tok-123","token_type":"Bearer","expires_in":3600,"scope":"cobv.write"})"));
}

void FakePixService::recusaToken() {
    http_.on("POST", "/oauth/token",
             Reply(401, R"({"error":"invalid_client","error_description":"Credenciais inválidas"})"));
}

void FakePixService::cobrancaCriada(const std::string& txid, const std::string& idLocation,
                                    const std::string& location, const std::string& copiaECola) {
    // idLocation goes into the JSON without quotes, so it must be the text of a number: "77" gives
    // "id":77. The other values are quoted but not escaped, so they must hold no quote or
    // backslash.
    http_.on("PUT", "/v2/cobv/" + txid,
             Reply(201, R"({"txid":")" + txid + R"(","status":"ATIVA","loc":{"id":)" + idLocation +
                            R"(,"location":")" + location + R"(","tipoCob":"cobv"},"pixCopiaECola":")" +
                            copiaECola + R"("})"));
}

void FakePixService::cobrancaRecusada(const std::string& txid, int status, const std::string& erroJson) {
    http_.on("PUT", "/v2/cobv/" + txid, Reply(status, erroJson));
}

void FakePixService::cobrancaSemResposta(const std::string& txid) {
    http_.on("PUT", "/v2/cobv/" + txid, Reply::dropped());
}

}  // namespace fakes
