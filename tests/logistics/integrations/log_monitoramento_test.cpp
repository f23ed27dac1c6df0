// The integration log row of each exchange and the reading of reply fields.
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

TEST_F(Monitoramento, LogRowTakesItsOutcomeFromTheStatusAtEachBoundary) {
    auto& j = janela();  // Trafegus: the message column holds the outcome word
    j.vMsgRetorno = "Sucesso";
    const struct {
        int status;
        const char* situacao;
        int resolve;
    } casos[] = {{199, "ERRO DESCONHECIDO", 1},
                 {200, "Integração Concluida", 0},
                 {299, "Integração Concluida", 0},
                 {300, "Integração Pendente (Cliente)", 1},
                 {414, "Integração Pendente (Cliente)", 1},
                 {415, "ERRO DESCONHECIDO", 1},
                 {450, "ERRO DESCONHECIDO", 1},
                 {499, "ERRO DESCONHECIDO", 1},
                 {500, "Integração Pendente (Servidor)", 1},
                 {511, "Integração Pendente (Servidor)", 1},
                 {512, "ERRO DESCONHECIDO", 1},
                 {999, "Integração Pendente (Falha)", 1},
                 {1000, "ERRO DESCONHECIDO", 1}};
    for (const auto& c : casos) j.gravarLogIntegracao("BuscarVeiculo", 2, "", "{}", "url", "7701", c.status, 62);
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(casos[i].status);
        EXPECT_EQ(linhas[i].situacao, casos[i].situacao);
        EXPECT_EQ(linhas[i].resolve, casos[i].resolve);
        EXPECT_EQ(linhas[i].identificador, "CONSULTA");
        EXPECT_EQ(linhas[i].mensagem, "Sucesso");
    }
}

TEST_F(Monitoramento, LogRowIdentifierCutAndPointer) {
    layout("P");  // outside Trafegus the message column holds the reply
    auto& j = janela();
    const QString longo = QString(5000, 'x');
    const struct {
        int operacao;
        const char* identificador;
        const char* esperado;
    } casos[] = {{0, "", "INCLUSÃO"},
                 {1, "Atualiza", "Atualiza ALTERAÇÃO"},
                 {2, "BuscarMotorista Romaneio: 12", "BuscarMotorista Romaneio: 12 CONSULTA"},
                 {3, "", "EXCLUSÃO"},
                 {4, "", "PATCH"}};
    for (const auto& c : casos) j.gravarLogIntegracao("confirmarCarregamento", c.operacao, c.identificador, longo, "[]", "7701", 200, 61);
    // A resource the API does not have leaves no row.
    j.gravarLogIntegracao("semRecurso", 0, "", "{}", "", "7701", 200, 61);
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), std::size(casos));
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].identificador, casos[i].esperado);
    EXPECT_EQ(linhas[0].retorno, QString(2000, 'x'));
    EXPECT_EQ(linhas[0].mensagem, QString(2000, 'x'));
    EXPECT_EQ(linhas[0].envio, "[]");
    EXPECT_FALSE(valor("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 6102").isNull());

    // The route import's rows never move its pointer.
    executa("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE, PONTEIRO_INTEGRACAO) VALUES (6107, 61, 'obterRotas', '/rotas', TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
    j.gravarLogIntegracao("obterRotas", 2, "", "{}", "", "7701", 200, 61);
    EXPECT_EQ(valor("SELECT TO_CHAR(PONTEIRO_INTEGRACAO, 'DD/MM/YYYY') FROM KORVA_MAT.INTEGRACAO_RECURSO "
                    "WHERE ID_INTEGRACAO_RECURSO = 6107").toString(),
              "01/03/2024");
    EXPECT_EQ(log().size(), std::size(casos) + 1);
}

TEST(CamposJson, FirstNonEmptyValueOfTheNameDepthFirst) {
    const struct {
        const char* json;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {R"({"a":{"codigo":7},"codigo":9})", "codigo", "7"},
        {R"({"lista":[{"codigo":5},{"codigo":6}]})", "codigo", "5"},
        {R"({"Codigo ":"12"})", "codigo", "12"},
        {R"({"nome":"São João"})", "nome", "S?o Jo?o"},
        {R"([{"codigo":1}])", "codigo", ""},
        {R"({"codigo":"","outro":{"codigo":"3"}})", "codigo", "3"},
        {R"({"codigo":{"codigo":"4"}})", "codigo", "4"},
        {R"({"dados":{"codigo_motorista":123}})", "codigo_motorista", "123"},
        {R"({"ativo":true})", "ativo", "true"},
        {"não é json", "codigo", ""},
        {R"({"codigo":null})", "codigo", ""},
        // An empty array, or one of plain values, met before the name ends the search.
        {R"({"itens":[],"codigo":4})", "codigo", ""},
        {R"({"ids":[1,2],"codigo":4})", "codigo", ""},
        {R"({"codigo":4,"itens":[]})", "codigo", "4"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::getCamposJsonString(QString::fromUtf8(c.json), c.nome), c.esperado)
            << c.json;
}

}  // namespace
}  // namespace monitoramento_test

namespace monitoramento_test {
namespace {

// The vehicle's description is the function with its argument, the table everywhere else.
TEST_F(Monitoramento, VehicleDescriptionFunctionBesideItsTable) {
    executa("INSERT INTO KORVA_FRO.DESCRICAO_EQUIPAMENTO (ID_DESCRICAO_EQUIPAMENTO, DESCRICAO) VALUES (77, 'SCANIA R450')");
    executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_DESCRICAO_EQUIPAMENTO = 77 WHERE ID_EQUIPAMENTO = 97711");
    EXPECT_EQ(valor("SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(97711) FROM DUAL").toString(), "SCANIA R450");
    EXPECT_TRUE(valor("SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(97650) FROM DUAL").isNull());
    EXPECT_TRUE(valor("SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(NULL) FROM DUAL").isNull());
    EXPECT_EQ(valor("SELECT D.DESCRICAO FROM KORVA_FRO.DESCRICAO_EQUIPAMENTO D WHERE D.ID_DESCRICAO_EQUIPAMENTO = 77")
                  .toString(),
              "SCANIA R450");
    auto& j = janela();
    EXPECT_EQ(j.Q_BuscaAjudanteRomaneio->fieldByName("DESCRICAO_VEICULO").asString(), "SCANIA R450");
}

}  // namespace
}  // namespace monitoramento_test
