// Ravex: load 7701 sent as an invoiced trip (trip, two deliveries, two notes with their items), sent
// again with everything already there, cancelled; refusals of a note and of the cancellation.
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class Ravex : public MonitoramentoRavex {
  protected:
    void SetUp() override {
        MonitoramentoRavex::SetUp();
        // The load's notes as issued; the first note gets a second item of boxes, priced with a comma.
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (1101, 1102)");
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 200, QUANTIDADE_VOLUMES = 20 "
                "WHERE SEQUENCIAL_NOTA_SAIDA IN (1101, 1102)");
        executa("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, "
                "UNIDADE, QUANTIDADE, VALOR_UNITARIO, VOLUMES) VALUES (11003, 1101, 2, '1001', 'PICANHA CX', 'CX', '3', "
                "'40,5', '3')");
        // The second note travels under an authorised CT-e (and a cancelled one that does not count).
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = 'K1102' WHERE ID_NOTA_FISCAL = 1102");
        executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, DATA_EMISSAO, "
                "VALOR_PRESTACAO_SERVICO_TOTAL) SELECT 97001, 1, 321, 'A', TO_DATE('10/03/2024 10:15:00', "
                "'DD/MM/YYYY HH24:MI:SS'), 350.5 FROM DUAL UNION ALL SELECT 97002, 1, 322, 'C', NULL, 999 FROM DUAL");
        executa("INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) "
                "SELECT 97001, 97001, 55, 'K1102' FROM DUAL UNION ALL SELECT 97002, 97002, 55, 'K1102' FROM DUAL");
        executa("UPDATE KORVA_VEN.PRODUTO SET PESO_BRUTO = 1.5, ID_INTEGRACAO_RAVEX = 'P-1001' WHERE CODIGO_PRODUTO = '1001'");
    }
    QString id(const QString& sql) { return valor(sql).toString(); }
    QString viagem() { return id("SELECT ID_VIAGEM_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701"); }
    int idsGuardados() {
        return valor("SELECT (SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE ID_VIAGEM_MONITORAMENTO IS NOT NULL) +\n"
                     "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE ID_ENTREGA_MONITORAMENTO IS NOT NULL) +\n"
                     "       (SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_INTEGRACAO_MONITORAMENTO IS NOT NULL) +\n"
                     "       (SELECT COUNT(*) FROM KORVA_NFE.ITEM_NOTA WHERE ID_INTEGRACAO_MONITORAMENTO IS NOT NULL) FROM DUAL")
            .toInt();
    }
};

TEST_F(Ravex, TripTreeSentOnceThenCancelledWithEveryId) {
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    const std::string v = "/api/viagem-faturada/5001";
    // Trip 5001; the second order loads last and is delivered first; each note under its order's delivery.
    const std::vector<std::string> esperadas = {
        "GET /api/viagem-faturada/identificador/7701",
        "POST /api/viagem-faturada",
        "GET " + v + "/entrega/PR-97702",
        "POST " + v + "/entrega",
        "GET " + v + "/entrega/PR-97701",
        "POST " + v + "/entrega",
        "POST " + v + "/entrega/5003/nota-fiscal",
        "POST " + v + "/entrega/5003/nota-fiscal/5004/item",
        "POST " + v + "/entrega/5003/nota-fiscal/5004/item",
        "POST " + v + "/entrega/5002/nota-fiscal",
        "POST " + v + "/entrega/5002/nota-fiscal/5007/item",
    };
    EXPECT_EQ(ravex->chamadas(), esperadas) << linhas().join("\n").toStdString();
    EXPECT_EQ(viagem(), "5001");
    EXPECT_EQ(id("SELECT ID_ENTREGA_MONITORAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 77012"), "5002");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_MONITORAMENTO FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 11003"), "5006");
    EXPECT_EQ(idsGuardados(), 8);
    EXPECT_EQ(linhas().last(), "Notas Fiscal Concluída");
    // The trip just taken is read back and reported as integrated.
    EXPECT_EQ(linhas().indexOf("Viagem já está integrado com Ravex"),
              linhas().indexOf("Viagem Faturada enviada com sucesso") + 1);

    const net::Json trip = corpo("POST /api/viagem-faturada");
    EXPECT_EQ(trip["identificador"], "7701");
    EXPECT_EQ(trip["estimativaInicio"], "2024-03-11T08:00:00.000Z");
    EXPECT_EQ(trip["estimativaFim"], "2024-03-12T08:00:00.000Z");
    EXPECT_EQ(trip["pesoBrutoTotal"], "420");
    EXPECT_EQ(trip["valor"], "12500");
    EXPECT_EQ(trip["kmEstimado"], "980");
    EXPECT_EQ(trip["embarcadorId"], "42");
    EXPECT_EQ(trip["unidadeId"], "41");
    EXPECT_EQ(trip["transportadoraId"], "700");
    EXPECT_EQ(trip["veiculoId"], "800");
    EXPECT_EQ(trip["possuiOrdemEspecial"], false);
    EXPECT_EQ(trip["computarIndicador"], true);
    const net::Json entrega = corpo("POST " + v + "/entrega");
    EXPECT_EQ(entrega["sequencia"], "1");
    EXPECT_EQ(entrega["cidade"], "Campo Grande/MS");
    EXPECT_EQ(entrega["tipoCliente"], "VAREJO");
    EXPECT_TRUE(entrega["agendamentoDataHora"].is_null());
    const net::Json nota = corpo("POST " + v + "/entrega/5003/nota-fiscal");
    EXPECT_EQ(nota["numero"], "1101");
    EXPECT_EQ(nota["numeroPedido"], "5003");
    EXPECT_FALSE(nota.contains("numeroCte"));  // no authorised CT-e
    const net::Json comCte = corpo("POST " + v + "/entrega/5002/nota-fiscal");
    EXPECT_EQ(comCte["numeroCte"], "321");
    EXPECT_EQ(comCte["dataEmissaoCte"], "2024-03-10T10:15:00.000Z");
    EXPECT_EQ(comCte["valorCte"], "350.5");
    const net::Json kg = corpo("POST " + v + "/entrega/5003/nota-fiscal/5004/item");
    EXPECT_EQ(kg["pesoBruto"], "200.0000");  // the quantity of an item in KG
    const net::Json caixas = corpo("POST " + v + "/entrega/5003/nota-fiscal/5004/item", 1);
    EXPECT_EQ(caixas["valorUnitario"], "40.5");
    EXPECT_EQ(caixas["pesoBruto"], "4.5");  // 3 boxes of 1.5 kg
    EXPECT_EQ(caixas["sequencia"], "2");
    EXPECT_EQ(caixas["produtoId"], "P-1001");

    // Sent again: only the look-ups, and every node reported as already there.
    const std::size_t antes = ravex->chamadas().size();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(ravex->chamadas().size(), antes + 3);
    EXPECT_TRUE(linhas().contains("Viagem já está integrado com Ravex"));
    EXPECT_TRUE(linhas().contains("Entrega do pedido: 77011 já está integrado com Ravex"));
    EXPECT_TRUE(linhas().contains("Item Nota Fiscal: 11003 já está integrado com Ravex"));

    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(ravex->chamadas().back(), "PUT " + v + "/cancelar");
    EXPECT_EQ(ravex->requests().back().body, "{\"motivoId\":20020}");
    EXPECT_EQ(idsGuardados(), 0);
    EXPECT_TRUE(linhas().contains("Viagem Faturada cancelada com sucesso"));
}

TEST_F(Ravex, LookUpsAnsweredNotFoundGoOnToSendTheTrip) {
    // Ravex answers its look-ups of a trip or delivery it does not know with 404: a reply, not a failure.
    ravex->responde("GET", "/identificador/", 404, R"({"message":"not found"})");
    ravex->responde("GET", "/entrega/PR-", 404, R"({"message":"not found"})");
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    const QStringList l = linhas();
    EXPECT_TRUE(l.contains("Viagem Faturada não encontrada")) << l.join("\n").toStdString();
    EXPECT_EQ(l.filter("Entrega não encontrada").size(), 2) << l.join("\n").toStdString();
    EXPECT_TRUE(l.filter("Falha").isEmpty()) << l.join("\n").toStdString();
    EXPECT_EQ(l.last(), "Notas Fiscal Concluída");
    EXPECT_EQ(viagem(), "5001");
    EXPECT_EQ(idsGuardados(), 8);
}

TEST_F(Ravex, RefusedNoteStopsTheRunAndARefusedCancellationClearsNothing) {
    ravex->recusa({"/nota-fiscal"});
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(id("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_INTEGRACAO_MONITORAMENTO IS NOT NULL"), "0");
    EXPECT_EQ(idsGuardados(), 3);  // the trip and both deliveries
    const QStringList l = linhas();
    EXPECT_TRUE(l.filter("Atenção! Falha no Envio de Notas Fiscais - {\"success\":false").size() == 1)
        << l.join("\n").toStdString();
    EXPECT_FALSE(l.contains("Notas Fiscal Concluída"));
    const auto rows = log();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().recurso, "enviarNotasFiscais");
    EXPECT_EQ(rows.back().identificador, "Envio de Notas Fiscais Pendente INCLUSÃO");

    ravex->recusa({"/cancelar"});
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(idsGuardados(), 3);
    EXPECT_TRUE(linhas().last().startsWith("{\"success\":false")) << linhas().last().toStdString();
}

}  // namespace
}  // namespace monitoramento_test
