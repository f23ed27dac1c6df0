#pragma once
// A fake of the traceability service on 127.0.0.1 at "/LeitorCarnesWS": the document-style operation
// "xml" (xml, codigoEmpresa, senha), UTF-8, answered with the reply text the test chose for each call in
// turn (the last one repeats), or with a SOAP fault. It records what each call carried.
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakeSafeTrace {
  public:
    explicit FakeSafeTrace(std::string ns);
    std::string url() const { return http_.baseUrl() + "/LeitorCarnesWS"; }
    // The replies of the next calls, in order; the last one answers every call after them.
    void responde(std::vector<std::string> respostas);
    // A non-empty text answers every call with a fault of that text.
    void falha(std::string texto);

    struct Chamada {
        std::string xml, codigoEmpresa, senha;
    };
    std::vector<Chamada> chamadas() const;
    std::vector<RecordedRequest> requests() const { return http_.requests(); }

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    std::string ns_;
    mutable std::mutex mutex_;
    std::vector<std::string> respostas_{"Sucesso"};
    std::string falha_;
    std::vector<Chamada> chamadas_;
};

}  // namespace fakes
