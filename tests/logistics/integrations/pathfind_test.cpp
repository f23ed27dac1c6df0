// PathFind: a load's loading confirmed, its release asked for and queried, and reverted.
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class PathFind : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        layout("P");
        aponta(61, fake.url());
    }
    std::vector<std::string> caminhos() {
        std::vector<std::string> out;
        for (const auto& r : fake.requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
    fakes::FakePathFind fake;
};

TEST_F(PathFind, SendResolveAndCancelWalkTheLoadThroughItsStates) {
    auto& j = janela();
    EXPECT_EQ(j.caption(), "Integração Monioramento de Viagem - PathFind");
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(status(), "2") << linhas().join("\n").toStdString();
    const auto pedidos = fake.requests();
    ASSERT_EQ(pedidos.size(), 3u);
    // Every POI of the load under the first route id, in one object.
    EXPECT_EQ(net::parseJson(QByteArray::fromStdString(pedidos[1].body)),
              net::Json::parse(R"([{"idRoute":"5501","pois":["POI-SP-01","POI-MS-01"]}])"));
    EXPECT_EQ(pedidos[2].header("Authorization"), "Bearer pf-token-1");

    korva::test::press(j.btnCorrige);
    EXPECT_EQ(status(), "3");
    prompts->answer(ui::mrYes, "Atenção! Confirma o cancelamento?!");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(caminhos(), (std::vector<std::string>{"POST /api/v1/auth/token", "POST /api/v1/routes/loading",
                                                    "POST /api/v1/routes/5501/release",
                                                    "GET /api/v1/routes/5501/release/status",
                                                    "POST /api/v1/routes/5501/release/revert"}));
    EXPECT_EQ(identificadores(),
              (QStringList{"Atualização Token INCLUSÃO", "Confirmação de Careregamento Concluído INCLUSÃO",
                           "Liberação de Viagem Concluído INCLUSÃO", "Processo de Liberação de Viagem Concluído INCLUSÃO",
                           "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO"}));
    EXPECT_TRUE(linhas().contains("Liberação de Viagem Cancelada"));

    // Answered No, nothing runs.
    prompts->answer(ui::mrNo, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(fake.requests().size(), 5u);
}

TEST_F(PathFind, ReleaseAnswered200FailsAndTheLoadStaysConfirmed) {
    fakes::FakePathFind::Respostas r;
    r.liberacao = 200;
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(status(), "1");
    EXPECT_TRUE(linhas().contains("Atenção! Falha na Liberação da Viagem - {}"));
    const auto l = log();
    ASSERT_FALSE(l.empty());
    // The handler files the failure under the loading confirmation, with the address only.
    EXPECT_EQ(l.back().recurso, "confirmarCarregamento");
    EXPECT_EQ(l.back().identificador, "Liberação de Viagem Pendente INCLUSÃO");
    EXPECT_TRUE(l.back().envio.startsWith("Apenas url: http://127.0.0.1:")) << l.back().envio.toStdString();
    EXPECT_TRUE(l.back().envio.endsWith("/api/v1/routes/5501/release"));
}

TEST_F(PathFind, PendingReleaseAndRefusedReversalLeaveTheStatus) {
    status("2");
    fakes::FakePathFind::Respostas r;
    r.consulta = "PROCESSING";
    r.reversao = "DENIED";
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btnCorrige);
    EXPECT_EQ(status(), "2");
    EXPECT_TRUE(linhas().contains("Processo de Liberação Viagem pendente no Pathfind"));

    status("3");
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(status(), "3");
    EXPECT_TRUE(linhas().contains("statuscode: 200 error: {\"status\":\"DENIED\"}")) << linhas().join("\n").toStdString();
}

}  // namespace
}  // namespace monitoramento_test
