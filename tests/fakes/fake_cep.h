#pragma once
// A fake of the postal-code web service IQVDCep on 127.0.0.1: SOAP 1.1 RPC/encoded in UTF-8 at
// "/WS/ConsultaCepWS.dll/soap/IQVDCep". ConsultaCep answers the records whose code matches (an empty array
// otherwise), ConsultaEndereco the records matching the given parts, at most `limit`. Any pHashAut is
// accepted; every request is recorded with its operation and arguments. With `falha` set it answers a SOAP
// fault.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

struct CepRecord {
    std::string cod_munic, cep /* 8 digits */, endereco, uf, nome_munic, bairro;
};

struct CepCall {
    std::string operation;
    std::map<std::string, std::string> args;
    std::string soapAction;
};

class FakeCepService {
  public:
    FakeCepService();
    std::string host() const { return http_.baseUrl(); }
    void add(const CepRecord& r);
    void setFault(const std::string& text);  // empty: no fault
    std::vector<CepCall> calls() const;

  private:
    Reply handle(const RecordedRequest& request);
    FakeHttpService http_;
    mutable std::mutex mutex_;
    std::vector<CepRecord> records_;
    std::vector<CepCall> calls_;
    std::string fault_;
};

}  // namespace fakes
