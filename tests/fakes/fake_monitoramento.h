#pragma once
// Fakes of the trip-monitoring services on 127.0.0.1, each recording what it received and answering from
// what the test sets:
// - FakePathFind under "/api": token, loading confirmation, trip release, its query and its reversal.
// - FakeTrafegus under "/ws_rest/public/api": look-ups and registrations of vehicles, drivers, assistants
//   and carriers, the trip insertion and its status changes; it checks the basic credentials and the
//   X-App-Trafegus header (401 otherwise) and can answer every request with one status.
// - FakeRavexToken at "/token": the password grant; every other path is an invoiced-trip operation (bearer
//   checked): {"success":true,"data":"<next id>"}, or {"success":false,...} where the path holds a refused part,
//   or the answer a test set for a method and part of the path.
// - FakeIsmp at "/SMP.svc": InsereSMP, BuscaSMP and CancelaSMP of the Apisul SMP service, or a SOAP fault.
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <vector>

#include "tests/fakes/fake_http_service.h"

namespace fakes {

class FakePathFind {
  public:
    struct Respostas {
        std::string token = "pf-token-1";  // empty: the token reply has no "token"
        int confirmacao = 200;
        int liberacao = 202;
        std::string consulta = "DONE";
        std::string reversao = "REVERTED";
    };
    FakePathFind();
    std::string url() const { return http_.baseUrl() + "/api"; }
    void set(const Respostas& r);
    std::vector<RecordedRequest> requests() const { return http_.requests(); }

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    mutable std::mutex mutex_;
    Respostas respostas_;
};

class FakeTrafegus {
  public:
    struct Respostas {
        // What the look-ups know: key (plate, CPF, CNPJ) → code.
        std::map<std::string, std::string> veiculos, motoristas, ajudantes, transportadores;
        // The codes the registrations answer; empty: a refusal {"error":["..."]}.
        std::string codigoVeiculo = "V-1", codigoMotorista = "M-1", codigoAjudante = "A-1", codigoTransportador = "T-1";
        std::set<std::string> mudos;  // registrations ("/ajudante") that answer {}: neither code nor error
        std::string codViagem = "9001";  // empty: {"mensagem":["Viagem recusada: ..."]}
        int statusViagem = 201;          // the status PUT
        int statusForcado = 0;           // not 0: every request gets it
    };
    FakeTrafegus(std::string usuario, std::string senha, std::string aplicacao);
    std::string url() const { return http_.baseUrl() + "/ws_rest/public/api"; }
    void set(const Respostas& r);
    std::vector<RecordedRequest> requests() const { return http_.requests(); }
    // "METHOD /path" of each request, in order, the base path left out.
    std::vector<std::string> chamadas() const;

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    std::string usuario_, senha_, aplicacao_;
    mutable std::mutex mutex_;
    Respostas respostas_;
};

class FakeRavexToken {
  public:
    FakeRavexToken(std::string usuario, std::string senha);
    std::string url() const { return http_.baseUrl(); }
    std::string token = "rx-token-1";  // empty: a reply without "access_token"
    std::vector<RecordedRequest> requests() const { return http_.requests(); }
    // The invoiced-trip operations received: "METHOD path" (still percent-encoded), token requests left out.
    std::vector<std::string> chamadas() const;
    // Requests whose path contains one of these get {"success":false}.
    void recusa(std::vector<std::string> partes);
    // Requests of that method whose path contains `parte` get this answer (the last one set wins);
    // status 0 drops the connection without an answer.
    void responde(std::string metodo, std::string parte, int status, std::string corpo);

  private:
    Reply operacao(const RecordedRequest& r);
    FakeHttpService http_;
    std::string usuario_, senha_;
    mutable std::mutex mutex_;
    std::vector<std::string> recusadas_;
    struct Resposta {
        std::string metodo, parte;
        int status;
        std::string corpo;
    };
    std::vector<Resposta> respostas_;
    int proximoId_ = 5000;
};

class FakeIsmp {
  public:
    struct Mensagem {
        int codigo;
        std::string texto;
    };
    struct Respostas {
        bool transacaoOk = true;
        std::vector<Mensagem> erros, avisos, sucessos = {{1, "SMP gerada"}};
        bool comNumero = true;  // InsereSMP answers NumeroSMP and AnoSMP
        int numero = 555, ano = 2024;
        std::string status = "Em andamento";  // BuscaSMP
        bool cancelada = true;                // CancelaSMP
        std::string falha;                    // not empty: every call answers a SOAP fault with it
    };
    // ns: the interface's target namespace; prefixo: the data-contract prefix.
    FakeIsmp(std::string ns, std::string prefixo);
    std::string url() const { return http_.baseUrl() + "/SMP.svc"; }
    void set(const Respostas& r);
    std::vector<RecordedRequest> requests() const { return http_.requests(); }

  private:
    Reply handle(const RecordedRequest& r);
    FakeHttpService http_;
    std::string ns_, prefixo_;
    mutable std::mutex mutex_;
    Respostas respostas_;
};

}  // namespace fakes
