#pragma once
// A fake of the insurers' CT-e endorsement service on 127.0.0.1 at "/index.soap": it takes averbaCTe20 as
// SOAP 1.1 RPC/encoded in ISO-8859-1 (a fault otherwise), records each call's parameters and answers the
// reply the test chose, wrapped as the service's single string part.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakeAverbacao {
  public:
    enum class Resposta { Averbado, Teste, Erro, ErroJaAverbado, AverbadoMinusculo, NaoXml, Falha };
    struct Chamada {
        std::string soapAction, contentType;
        std::map<std::string, std::string> parametros;  // by name, unescaped, in UTF-8
    };
    FakeAverbacao();
    std::string url() const { return http_.baseUrl(); }
    void responde(Resposta r, std::string protocolo = "AV-900");
    // The endorsed reply also carries an observation of `bytes` characters (0: none), as a reply that
    // returns the whole document does.
    void comObservacao(std::size_t bytes);
    std::vector<Chamada> chamadas() const;

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    mutable std::mutex mutex_;
    Resposta resposta_ = Resposta::Averbado;
    std::string protocolo_ = "AV-900";
    std::size_t observacao_ = 0;
    std::vector<Chamada> chamadas_;
};

}  // namespace fakes
