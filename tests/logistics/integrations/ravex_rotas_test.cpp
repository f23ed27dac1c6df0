// Ravex routes from the console: "Processa Retorno" importing planned routes as loads of the demo tractor
// (loading order, distance, skipped orders, a route already imported, a plate without vehicle, a failed
// item request, no routes, no pointer), the plate look-up, and "Cancelar Rotas".
#include "platform/ui/guard.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class RavexRotas : public MonitoramentoRavex {
  protected:
    void SetUp() override {
        MonitoramentoRavex::SetUp();
        // Orders of company 1 on no load, one of company 2, one cancelled; 77011 is on load 7701.
        for (int p : {97811, 97812, 97813, 97816})
            executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                    "SITUACAO) VALUES (:P, :P, 1, 97701, 'A')",
                    {{"P", p}});
        executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
                "VALUES (97814, 97814, 2, 97701, 'A')");
        executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
                "VALUES (97815, 97815, 1, 97701, 'R')");
        rotas(R"([{"id":"R1","distanciaAjustadaemMetros":12500,"veiculo":{"Placa":"QAB-1C23"}},)"
              R"({"id":"R2","distanciaAjustadaemMetros":800,"veiculo":{"modelo":"x","Placa":"QAB1C23"}}])");
        itens("R1", {{3, 97811}, {1, 97812}, {2, 97813}});
        itens("R2", {{1, 97814}, {2, 77011}, {3, 97815}, {4, 97816}});
    }
    void rotas(const std::string& dados) {
        ravex->responde("GET", "/api/roteirizacao/rotas", 200, R"({"success":true,"data":)" + dados + "}");
    }
    void itens(const std::string& rota, std::initializer_list<std::pair<int, int>> lista) {
        std::string dados;
        for (const auto& [sequencia, pedido] : lista)
            dados += std::string(dados.empty() ? "" : ",") + R"({"id":)" + std::to_string(pedido) + R"(,"sequencia":)" +
                     std::to_string(sequencia) + R"(,"pedido":{"numero":)" + std::to_string(pedido) + "}}";
        ravex->responde("GET", "/rota/" + rota + "/itens", 200, R"({"success":true,"data":[)" + dados + "]}");
    }
    QVariant romaneioDaRota(const char* rota) {
        return valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = :R", {{"R", rota}});
    }
    QString ponteiro() {
        return valor("SELECT TO_CHAR(PONTEIRO_INTEGRACAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_MAT.INTEGRACAO_RECURSO "
                     "WHERE ID_INTEGRACAO_RECURSO = 6323")
            .toString();
    }
    QString ordens() {
        db::Query q;
        q.setSql("SELECT P.SEQUENCIAL_PEDIDO || ':' || P.ORDEM_CARREGAMENTO || '/' || RP.ORDEM_CARREGAMENTO\n"
                 "  FROM KORVA_VEN.PEDIDO P JOIN KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO RP\n"
                 "    ON RP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO ORDER BY P.SEQUENCIAL_PEDIDO");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) out << q.field(0).asString();
        return out.join(' ');
    }
};

// The console keeps "Processa Retorno" and "Cancelar Rotas" hidden (no control shows them): their
// handlers are run directly.
TEST_F(RavexRotas, RoutesBecomeLoadsAndAPendingOrderStopsTheImportAfterItsRoute) {
    auto& j = janela();
    j.btnProcessaRetornoClick();  // the console keeps the button hidden
    const auto pedidas = ravex->requests();
    // The period from the stored pointer to one day after today, as ISO dates.
    const auto rotasPedidas = std::find_if(pedidas.begin(), pedidas.end(),
                                           [](const auto& r) { return r.path == "/api/roteirizacao/rotas"; });
    ASSERT_NE(rotasPedidas, pedidas.end());
    EXPECT_EQ(rotasPedidas->query.substr(0, 81),
              "pDataInicial=2024-03-01T00%3A00%3A00.000Z&pDataFinal=2024-03-12T08%3A00%3A00.000Z");
    const QVariant r1 = romaneioDaRota("R1"), r2 = romaneioDaRota("R2");
    ASSERT_FALSE(r1.isNull()) << linhas().join("\n").toStdString();
    ASSERT_FALSE(r2.isNull());
    EXPECT_DOUBLE_EQ(valor("SELECT KM_FINAL FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 'R1'").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(
        valor("SELECT KM_TOTAL_VIAGEM_ROTEIRIZACAO FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 'R1'").toDouble(),
        12.5);
    EXPECT_EQ(valor("SELECT CODIGO_VEICULO || ' ' || TIPO_TRANSPORTE || FRETE || CODIGO_MODALIDADE_FRETE || ' ' || "
                    "EXPEDIDO || LIBERADO FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX = 'R1'")
                  .toString(),
              "97711 PRE0 11");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR WHERE NOME_ARQUIVO = "
                    "'Retorno Integração RAVEX' AND SITUACAO = 'F'")
                  .toInt(),
              2);
    // In reply order the three orders load 3, 2, 1; the link rows keep Ravex's sequence. Of the second route
    // only the order that is the company's, free and not cancelled is linked.
    EXPECT_EQ(ordens(), "97811:3/3 97812:2/1 97813:1/2 97816:1/4");
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 97811"), r1);
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 77011").toInt(), 7701);
    EXPECT_TRUE(valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 97815").isNull());
    const QStringList l = linhas();
    EXPECT_TRUE(l.contains("Pedido não é da empresa corrente"));
    EXPECT_TRUE(l.contains("Pedido já está vinculado a um romaneio"));
    EXPECT_TRUE(l.contains("O Pedido 97815 está cancelado e não será vinculado ao Romaneio " + r2.toString()));
    EXPECT_TRUE(l.contains("Roteirização id: R1 concluída..."));
    EXPECT_FALSE(l.contains("Roteirização id: R2 concluída..."));
    // The skipped orders' rows are kept; the pointer stays, so the period is asked again.
    const QStringList ids = identificadores();
    EXPECT_EQ(ids.filter("Atualização de Ítens Rotas Pendente").size(), 2);
    EXPECT_EQ(ids.filter("está cancelado").size(), 1);
    EXPECT_EQ(ids.filter("Atualização de Ítens Rotas Concluído").size(), 4);
    EXPECT_EQ(ponteiro(), "01/03/2024 00:00:00");

    // Asked again: both routes are loads already and are not imported twice; now the import is complete.
    j.btnProcessaRetornoClick();  // the console keeps the button hidden
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE ID_INTEGRACAO_RAVEX IS NOT NULL").toInt(), 2);
    EXPECT_TRUE(linhas().contains("Rota R1 já importada no Romaneio " + r1.toString()));
    EXPECT_EQ(ponteiro(), "11/03/2024 08:00:00");
    EXPECT_EQ(identificadores().last(), "Roteirização id: R2 concluída... INCLUSÃO");
}

TEST_F(RavexRotas, AFailureKeepsTheRoutesStoredBeforeItAndMovesNoPointer) {
    const struct {
        const char* caso;
        std::function<void()> prepara;
        bool inconsistencia;
    } casos[] = {
        {"no vehicle for the second plate",
         [this] {
             rotas(R"([{"id":"R1","distanciaAjustadaemMetros":12500,"veiculo":{"Placa":"QAB-1C23"}},)"
                     R"({"id":"R2","distanciaAjustadaemMetros":800,"veiculo":{"Placa":"ZZZ9Z99"}}])");
         },
         true},
        {"items of the second route fail",
         [this] { ravex->responde("GET", "/rota/R2/itens", 500, R"({"erro":"x"})"); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (&c != casos) {
            TearDown();
            ravex.reset();
            db.reset();
            SetUp();
        }
        c.prepara();
        janela().btnProcessaRetornoClick();  // the console keeps the button hidden
        EXPECT_FALSE(romaneioDaRota("R1").isNull());
        EXPECT_TRUE(romaneioDaRota("R2").isNull());
        EXPECT_TRUE(valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 97816").isNull());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR").toInt(), 1);
        EXPECT_TRUE(linhas().contains("Atenção! Falha na Atualização de Rotas")) << linhas().join("\n").toStdString();
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS WHERE PLACA = 'ZZZ9Z99' AND "
                        "DESCRICAO_INCONSISTENCIA = 'Veículo não cadastrado.'")
                      .toInt(),
                  c.inconsistencia ? 1 : 0);
        // Under the resource row open when it failed, as for every action but "Envia".
        EXPECT_EQ(log().back().recurso, "obterItensRota");
        EXPECT_EQ(identificadores().last(), "Atualização de Rotas Pendente INCLUSÃO");
        EXPECT_EQ(ponteiro(), "01/03/2024 00:00:00");
    }
}

TEST_F(RavexRotas, NoRoutesOrNoPointer) {
    rotas("[]");
    auto& j = janela();
    j.btnProcessaRetornoClick();  // the console keeps the button hidden
    EXPECT_TRUE(linhas().contains("Nenhuma Roteirização Disponível..."));
    EXPECT_EQ(ponteiro(), "01/03/2024 00:00:00");
    EXPECT_EQ(identificadores().last(), "Roteirização id:  concluída... INCLUSÃO");

    // A resource never imported has no date to start from: nothing is asked.
    executa("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL WHERE ID_INTEGRACAO_RECURSO = 6323");
    const size_t antes = ravex->chamadas().size();
    j.btnProcessaRetornoClick();  // the console keeps the button hidden
    EXPECT_EQ(ravex->chamadas().size(), antes);
    EXPECT_TRUE(linhas().last().contains("não é uma data e hora válida")) << linhas().last().toStdString();
}

TEST_F(RavexRotas, PlatesMatchWithoutDashesAndBlanksOnlyOnActiveVehicles) {
    const struct {
        const char* armazenada;
        const char* ativo;
        const char* pedida;
        bool acha;
    } casos[] = {
        {"QAB 1C23", "A", "QAB-1C23", true},
        {"QAB1C23", "A", " QAB-1C23 ", true},
        {"qab1c23", "A", "QAB1C23", false},
        {"QAB1C23", "I", "QAB1C23", false},
        {"QAB1C23", "", "QAB1C23", false},  // no state is not active
    };
    auto& j = janela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedida);
        executa("UPDATE KORVA_FRO.EQUIPAMENTO SET PLACA = :P, ATIVO_INATIVO = :A WHERE ID_EQUIPAMENTO = 97711",
                {{"P", c.armazenada}, {"A", c.ativo}});
        try {
            EXPECT_EQ(j.obterVeiculoPorPlaca(c.pedida, 1, 800100), 97711);
            EXPECT_TRUE(c.acha);
        } catch (const ui::Abort&) {
            EXPECT_FALSE(c.acha);
            EXPECT_EQ(linhas().last(), "Atenção! Veículo não cadastrado, verifique no console de integração");
        }
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS WHERE SEQUENCIAL_ROMANEIO = 800100")
                  .toInt(),
              3);
}

TEST_F(RavexRotas, CancellingARoutingReturnCancelsItsOrdersToo) {
    auto& j = janela();
    j.vidRetornoRoteirizador = 12;
    j.btnCancelaRotaClick();  // the console keeps the button hidden
    const std::vector<std::string> esperadas = {"PUT /api/roteirizacao/12/cancelar",
                                                "PUT /api/roteirizacao/12/pedidos/cancelar"};
    EXPECT_EQ(ravex->chamadas(), esperadas);
    EXPECT_TRUE(linhas().contains("Roteirização Cancelada com sucesso..."));
    EXPECT_EQ(identificadores().filter(QRegularExpression("^\\d* ?INCLUSÃO$")).size(), 2) << identificadores().join("|").toStdString();

    ravex->responde("PUT", "/pedidos/cancelar", 200, R"({"success":false})");
    j.btnCancelaRotaClick();  // the console keeps the button hidden
    EXPECT_TRUE(linhas().contains(
        "Atenção! Falha na Atualização do Veículo - {\"success\":false}, verifique no console de integração"));
    EXPECT_EQ(identificadores().last(), "Cancelamento da Roteirização Pendente INCLUSÃO");
}

}  // namespace
}  // namespace monitoramento_test
