#pragma once
// A fake of the Ravex trip service over SOAP on 127.0.0.1 at "/Sivira.asmx": ImportarViagem and
// CancelarViagem (document/literal, UTF-8, SOAPAction namespace + "/" + operation), each answered with a
// Retorno {Id, Mensagem, Identificador} the test chose, or a SOAP fault. It records each request.
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakeSivira {
  public:
    explicit FakeSivira(std::string ns);
    std::string url() const { return http_.baseUrl() + "/Sivira.asmx"; }
    // The answer of the next calls: Id and Mensagem; a non-empty fault text answers a fault instead.
    void responde(int id, std::string mensagem, std::string falha = {});
    // "ImportarViagem <Identificador>" or "CancelarViagem <IdViagem> <Identificador> <Anomalia>".
    std::vector<std::string> chamadas() const;
    std::vector<RecordedRequest> requests() const { return http_.requests(); }

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    std::string ns_;
    mutable std::mutex mutex_;
    int id_ = 77;
    std::string mensagem_ = "Viagem importada", falha_;
    std::vector<std::string> chamadas_;
};

}  // namespace fakes
