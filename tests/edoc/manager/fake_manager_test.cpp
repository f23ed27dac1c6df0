#include "tests/fakes/fake_manager.h"

#include <gtest/gtest.h>

#include "platform/net/http_client.h"
#include "platform/net/url_encode.h"

namespace {

using fakes::FakeManager;
using fakes::ManagerAccount;
using fakes::ManagerRequest;
using fakes::Reply;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

class FakeManagerTest : public ::testing::Test {
  protected:
    FakeManager manager;
    net::HttpClient client{q(manager.baseUrl())};

    void login(const ManagerAccount& account) { client.setCookieLine(q(FakeManager::cookieFor(account))); }
    std::string get(const std::string& pathAndQuery) {
        return s(client.get(q("/ManagerAPIWeb/" + pathAndQuery)).text());
    }
    std::string post(const std::string& path, const QByteArray& body) {
        return s(
            client.post(q("/ManagerAPIWeb/" + path), {body, "application/x-www-form-urlencoded"}).text());
    }
};

TEST_F(FakeManagerTest, CookieOfAKnownAccountIsRequiredForEveryRoute) {
    ManagerAccount wrong = FakeManager::defaultAccount();
    wrong.senha = "outra";
    for (const auto& account : {ManagerAccount{}, wrong}) {
        if (!account.cnpj.empty()) login(account);
        EXPECT_EQ(get("nfe/status"),
                  "EXCEPTION|EspdManNFeException|Acesso negado: CNPJ, grupo, usuario ou senha invalidos");
        EXPECT_EQ(get("cte/modo?Modo=FSDA").rfind("EXCEPTION|EspdManCTeException|", 0), 0u);
    }
    EXPECT_EQ(manager.refusedCount(), 4u);
    EXPECT_TRUE(manager.received().empty());
    EXPECT_TRUE(manager.modeChanges().empty());

    // The password holds ";" and "&" and goes out as stored.
    login(FakeManager::defaultAccount());
    EXPECT_EQ(get("nfe/status").rfind("AMBIENTE=", 0), 0u);
    ASSERT_EQ(manager.received().size(), 1u);
    EXPECT_EQ(manager.received()[0].account.senha, "s3nh@;&x");
}

TEST_F(FakeManagerTest, StatusModeAndConfigurationFollowTheState) {
    login(FakeManager::defaultAccount());
    EXPECT_EQ(get("nfe/status"),
              "AMBIENTE=Homologacao\r\nMODOATUAL=Normal\r\nSCAN=107|Servico em operacao\r\n"
              "NORMAL=107|Servico em operacao\r\n[Estatística]\r\nEnviadas=0\r\n");
    EXPECT_EQ(get("nfe/modo?Modo=FSDA"), "OK|Modo de operacao alterado para FSDA");
    EXPECT_NE(get("nfe/status").find("MODOATUAL=FSDA\r\n"), std::string::npos);
    EXPECT_EQ(get("nfe/modo?getconfig"), "ModoOperacao=FSDA\r\nNumeroAutomatico=0\r\n");
    EXPECT_EQ(get("nfe/modo?Modo=XYZ"), "EXCEPTION|EspdManNFeException|Modo de operacao invalido: XYZ");
    EXPECT_EQ(get("nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=GRUPO1&CNPJ=78393592000146"),
              "31/12/2099 23:59:59");
    EXPECT_EQ(manager.modeChanges(), std::vector<std::string>{"FSDA"});
    {
        auto guard = manager.lock();
        manager.service().certificadoVencido = "01/01/2020";
    }
    EXPECT_EQ(get("nfe/status"), "EXCEPTION|EspdManNFeException|Certificado vencido em 01/01/2020");
}

TEST_F(FakeManagerTest, OtherCodeAddsRoutesAndReadsEveryRequestForm) {
    std::vector<ManagerRequest> seen;
    manager.route("POST", "nfe/cancela", [&](const ManagerRequest& r) {
        seen.push_back(r);
        return manager.text(manager.joinFields({"135200000000001", "135", "Evento registrado"}));
    });
    manager.route("GET", "nfe/consulta", [&](const ManagerRequest& r) {
        seen.push_back(r);
        return manager.text("ok");
    });
    login(FakeManager::defaultAccount());

    // Line form with an encoded justification: "&" and "=" arrive whole.
    const QString line = "ChaveNota=123&Justificativa=" + net::managerEncode("Erro & valor = 10") + "&CNPJ=1";
    EXPECT_EQ(post("nfe/cancela", line.toUtf8()), "135200000000001|135|Evento registrado");
    // Encoded-list form: name=value lines joined by CR LF, encoded whole.
    EXPECT_EQ(post("nfe/cancela", net::managerEncode("EmailDestinatario=a@b.c\r\nAssunto=NF-e 1").toUtf8()),
              "135200000000001|135|Evento registrado");
    // Batch form: the TX2 text comes back line for line.
    const QString tx2 = "formato=tx2\r\nnumlote=1\r\nINCLUIR\r\nnNF_B08=7|x&y\r\nSALVAR\r\n";
    EXPECT_EQ(post("nfe/cancela", ("arquivo=" + net::managerEncode(tx2)).toUtf8()),
              "135200000000001|135|Evento registrado");
    get("nfe/"
        "consulta?limite=1&Campos=nprotenvio,chave&Filtro=chave=K+and+situacao=AUTORIZADA&Ordem=handle%"
        "20desc");

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].field("Justificativa"), "Erro & valor = 10");
    EXPECT_EQ(seen[0].field("CNPJ"), "1");
    EXPECT_EQ(seen[1].field("EmailDestinatario"), "a@b.c");
    EXPECT_EQ(seen[1].field("Assunto"), "NF-e 1");
    EXPECT_EQ(seen[2].field("arquivo"), s(tx2));
    EXPECT_EQ(seen[3].param("Filtro"), "chave=K and situacao=AUTORIZADA");
    EXPECT_EQ(seen[3].param("Ordem"), "handle desc");
    EXPECT_EQ(seen[3].param("limite"), "1");
}

TEST_F(FakeManagerTest, QueuedRepliesComeFirstThenTheRouteAnswers) {
    login(FakeManager::defaultAccount());
    manager.exceptionNext("GET", "nfe/status", "EspdManNFeHandleNotFoundException", "Handle nao encontrado");
    manager.dropNext("GET", "nfe/status");
    manager.replyNext("POST", "nfe/resolve", manager.text("Documento resolvido"));

    EXPECT_EQ(get("nfe/status"), "EXCEPTION|EspdManNFeHandleNotFoundException|Handle nao encontrado");
    EXPECT_THROW(get("nfe/status"), net::HttpError);
    EXPECT_EQ(get("nfe/status").rfind("AMBIENTE=", 0), 0u);
    EXPECT_EQ(post("nfe/resolve", "chaveNota=1"), "Documento resolvido");
    EXPECT_EQ(post("nfe/resolve", "chaveNota=1").rfind("EXCEPTION|EspdManNFeHandleNotFoundException|", 0),
              0u);
    manager.replyNext("POST", "nfe/outra", manager.text("uma vez"));
    EXPECT_EQ(post("nfe/outra", "x=1"), "uma vez");
    EXPECT_THROW(post("nfe/outra", "x=1"), net::HttpError);  // no route of its own: 404
}

}  // namespace
