// Ravex master data from the console: "Envia Pedidos" over the demo load's orders (customer type,
// state and city, reference point, products, order and items, the integration mark), and "Envia Carga"
// for the demo tractor (fleet type, carrier look-up, vehicle).
#include "framework/korva.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class RavexCadastros : public MonitoramentoRavex {
  protected:
    void SetUp() override {
        MonitoramentoRavex::SetUp();
        // Order 77011 goes to its customer's warehouse in São Paulo; Ravex knows none of it yet. Three
        // products: one shipped and weighed, one by units at the average stock weight, one by quantity
        // (shipped in the "B" mode, so its quantity counts).
        executa("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL, TELEFONE = '(11) 3333-4444',"
                " CONTATO = 'Marta' WHERE CODIGO_CLIENTE IN (97701, 97702)");
        executa("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('08/03/2024 09:30:00', 'DD/MM/YYYY HH24:MI:SS'),"
                " DATA_ENTREGA = TO_DATE('12/03/2024', 'DD/MM/YYYY'), OBSERVACAO = 'Entregar' || CHR(13) || CHR(10) ||"
                " 'pela manhã' WHERE SEQUENCIAL_PEDIDO = 77011");
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "EXPEDIDO, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO, PESO_MEDIO_ESTOQUE, "
                "VALOR_UNITARIO) SELECT 97801, 77011, 10, 1, NULL, NULL, 10, 1000.5, NULL, 10 FROM DUAL UNION ALL "
                "SELECT 97802, 77011, 12, 0, NULL, 'U', 4, NULL, 25, 2 FROM DUAL UNION ALL "
                "SELECT 97803, 77011, 11, 1, 'B', NULL, 2, 99, NULL, 5 FROM DUAL");
        executa("UPDATE KORVA_VEN.PRODUTO SET UNIDADE_MEDIDA_INDEA = 'KG', PESO_LIQUIDO = 1, PESO_BRUTO = 1.2"
                " WHERE SEQUENCIAL_PRODUTO = 10");
        ravex->responde("GET", "/api/estado", 200, R"({"success":"true","id":"35"})");
        ravex->responde("GET", "/api/cidade", 200, R"({"success":"true","id":"3550308"})");
        ravex->responde("GET", "/api/ponto-referencia/codigo/", 200, R"({"success":true,"data":null})");
    }
    void lista(std::initializer_list<double> pedidos) {
        LimpaClausulaIn(1);
        for (double p : pedidos) InsereClausulaIn(1, p);
    }
    // A fresh database and fakes for the next case of a table.
    void reinicia() {
        TearDown();
        ravex.reset();
        db.reset();
        SetUp();
    }
    QString id(const QString& sql) { return valor(sql).toString(); }
    std::string alvo(const std::string& parte) {
        for (const auto& r : ravex->requests())
            if (r.path.find(parte) != std::string::npos) return r.target;
        return {};
    }
};

// The console keeps "Envia Carga" and "Envia Pedidos" hidden (no control shows them): their handlers
// are run directly.
TEST_F(RavexCadastros, OrderSentWithEverythingRavexLacksThenOnlyMarked) {
    lista({77011});
    auto& j = janela();
    j.btnEnviaPedidosClick();  // the console keeps the button hidden
    const std::vector<std::string> esperadas = {
        "POST /api/grupo-referencia",
        "GET /api/estado",
        "GET /api/cidade",
        "GET /api/ponto-referencia/codigo/97701",
        "POST /api/ponto-referencia",
        "POST /api/produto",
        "POST /api/produto",
        "POST /api/produto",
        "POST /api/pedido",
        "POST /api/pedido/5006/item",
        "POST /api/pedido/5006/item",
        "POST /api/pedido/5006/item",
    };
    ASSERT_EQ(ravex->chamadas(), esperadas) << linhas().join("\n").toStdString();
    // The warehouse has its own state: the state and city ids go on it, not on the customer; the city is
    // searched with the state id just stored, the values percent-encoded.
    EXPECT_EQ(alvo("/api/estado"), "/api/estado?sigla=SP&pais=Brasil");
    EXPECT_EQ(alvo("/api/cidade"), "/api/cidade?estadoId=35&nome=Sao%20Paulo");
    EXPECT_EQ(id("SELECT ID_UF_RAVEX || '/' || ID_CIDADE_RAVEX FROM KORVA_VEN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 97701"),
              "35/3550308");
    EXPECT_TRUE(valor("SELECT ID_CIDADE_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 97701").isNull());
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.TIPO_CLIENTE WHERE SEQUENCIAL_TIPO_CLIENTE = 1"), "5001");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 97701"), "5002");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 10"), "5003");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 77011"), "5006");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 97803"), "5009");
    EXPECT_EQ(id("SELECT SITUACAO_PEDIDO || SITUACAO_INTEGRACAO || NOME_ARQUIVO FROM KORVA_VEN.PEDIDO_INTEGRACAO "
                 "WHERE SEQUENCIAL_PEDIDO = 77011"),
              "FEAPI");
    EXPECT_TRUE(linhas().contains("Pedido 77011 integrado com sucesso..."));
    EXPECT_EQ(linhas().last(), "....................................");

    EXPECT_EQ(corpo("POST /api/grupo-referencia")["nome"], "VAREJO");
    const net::Json ponto = corpo("POST /api/ponto-referencia");
    EXPECT_EQ(ponto["codigo"], "97701");
    EXPECT_EQ(ponto["tipoPessoa"], "F");
    EXPECT_EQ(ponto["telefone"], "1133334444");
    EXPECT_EQ(ponto["endereco"], "Av. do Estado, 5000");
    EXPECT_EQ(ponto["cep"], "01516000");
    EXPECT_EQ(ponto["grupoReferenciaId"], "5001");
    EXPECT_EQ(ponto["cidadeId"], "3550308");
    EXPECT_EQ(corpo("POST /api/produto")["unidade"], "KG");
    // The order weighs its TOTAL row (1000.5 weighed + 4 x 25 + 2), not its first product's line.
    const net::Json pedido = corpo("POST /api/pedido");
    EXPECT_EQ(pedido["numero"], "77011");
    EXPECT_EQ(pedido["estimativaEntrega"], "2024-03-12T00:00:00.000Z");
    EXPECT_EQ(pedido["dataPedido"], "2024-03-08T09:30:00.000Z");
    EXPECT_EQ(pedido["pesoBruto"], "1102.50");
    EXPECT_EQ(pedido["pesoLiquido"], "1102.50");
    EXPECT_EQ(pedido["valorPedido"], "10215.00");
    EXPECT_EQ(pedido["observacoes"], "Entregarpela manhã");
    EXPECT_EQ(pedido["unidadeId"], "41");
    EXPECT_EQ(pedido["pontoReferenciaId"], "5002");
    const net::Json item = corpo("POST /api/pedido/5006/item", 1);
    EXPECT_EQ(item["quantidade"], "4");
    EXPECT_EQ(item["produtoId"], "5004");
    EXPECT_EQ(item["pesoBruto"], "100.00");

    // Everything known now: no exchange but the token, and the mark stays as it is.
    const size_t antes = ravex->chamadas().size();
    j.btnEnviaPedidosClick();  // the console keeps the button hidden
    EXPECT_EQ(ravex->chamadas().size(), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_INTEGRACAO").toInt(), 1);
    EXPECT_EQ(linhas().filter("integrado com sucesso").size(), 2);
}

TEST_F(RavexCadastros, AKnownPointIsKeptAndTheCustomerGetsTheStateAndCity) {
    // Order 77012 has no delivery place; its customer type is known; an order without items.
    executa("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 'G1'");
    executa("INSERT INTO KORVA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, "
            "SITUACAO_INTEGRACAO) VALUES (90, 77012, 'F', 'P')");
    ravex->responde("GET", "/api/ponto-referencia/codigo/", 200, R"({"success":true,"data":{"id":"77"}})");
    lista({77012});
    janela().btnEnviaPedidosClick();  // the console keeps the button hidden
    const std::vector<std::string> esperadas = {"GET /api/estado", "GET /api/cidade",
                                                "GET /api/ponto-referencia/codigo/97702", "POST /api/pedido"};
    ASSERT_EQ(ravex->chamadas(), esperadas) << linhas().join("\n").toStdString();
    EXPECT_EQ(alvo("/api/estado"), "/api/estado?sigla=MS&pais=Brasil");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX || ' ' || ID_UF_RAVEX || ' ' || ID_CIDADE_RAVEX FROM KORVA_FIN.CLIENTE "
                 "WHERE CODIGO_CLIENTE = 97702"),
              "77 35 3550308");
    EXPECT_TRUE(linhas().contains("Ponto de Referência validado com sucesso..."));
    EXPECT_EQ(corpo("POST /api/pedido")["pontoReferenciaId"], "77");
    EXPECT_EQ(id("SELECT SITUACAO_INTEGRACAO FROM KORVA_VEN.PEDIDO_INTEGRACAO WHERE ID_PEDIDO_INTEGRACAO = 90"), "E");
}

TEST_F(RavexCadastros, AFailedStepEndsTheRun) {
    const struct {
        const char* caso;
        std::string metodo, parte;
        int status;
        std::string resposta;
        const char* linha;          // the red line, or nullptr when the step fails silently
        const char* naoEnviado;     // a later step that is never sent
        bool marcado;
    } casos[] = {
        {"no city at Ravex", "GET", "/api/cidade", 200, R"({"success":false})",
         "cidadeId não encontrada, verifique se a cidade informada do cliente possui cadastro na plataforma Ravex e "
         "envie novamente.",
         "POST /api/ponto-referencia", false},
        {"point look-up fails", "GET", "/api/ponto-referencia/codigo/", 500, R"({"erro":"x"})",
         "Atenção! Falha na Validação do Ponto de Referência - {\"erro\":\"x\"}", "POST /api/ponto-referencia", false},
        {"product refused", "POST", "/api/produto", 200, R"({"success":false})",
         "Atenção! Falha no Envio do Produto - {\"success\":false}, verifique no console de integração",
         "POST /api/pedido", false},
        {"order dropped", "POST", "/api/pedido", 0, "", "Atenção! Falha no Envio do Pedido - , verique no console de integração",
         "POST /api/pedido/5006/item", false},
        {"item refused", "POST", "/item", 200, R"({"success":false})", nullptr, nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (&c != casos) reinicia();
        ravex->responde(c.metodo, c.parte, c.status, c.resposta);
        lista({77011});
        janela().btnEnviaPedidosClick();  // the console keeps the button hidden
        if (c.linha) {
            EXPECT_TRUE(linhas().contains(c.linha)) << linhas().join("\n").toStdString();
        }
        if (c.naoEnviado) {
            const auto ch = ravex->chamadas();
            EXPECT_EQ(std::count(ch.begin(), ch.end(), c.naoEnviado), 0);
        }
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_INTEGRACAO").toInt(), c.marcado ? 1 : 0);
        EXPECT_FALSE(linhas().contains("Pedido 77011 integrado com sucesso..."));
    }
}

TEST_F(RavexCadastros, VehicleRegisteredWithItsTypeWhenTheCarrierIsUnknown) {
    executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL WHERE ID_EQUIPAMENTO = 97711");
    executa("UPDATE KORVA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = NULL");
    ravex->responde("GET", "/api/transportadora/documento/", 404, R"({"message":"not found"})");
    auto& j = janela();
    j.vCodigoEquipamento = 97711;
    j.btnEnviaCargaClick();  // the console keeps the button hidden
    const std::vector<std::string> esperadas = {"POST /api/tipo-veiculo",
                                                "GET /api/transportadora/documento/12345678000195", "POST /api/veiculo"};
    ASSERT_EQ(ravex->chamadas(), esperadas) << linhas().join("\n").toStdString();
    EXPECT_TRUE(linhas().contains("Transportadora não localizada"));
    const net::Json tipo = corpo("POST /api/tipo-veiculo");
    EXPECT_EQ(tipo["nome"], "Transportes Vale Ltda");
    EXPECT_EQ(tipo["peso"], "90");
    EXPECT_EQ(tipo["cubagem"], "27000");
    EXPECT_EQ(tipo["ehCavalo"], false);
    const net::Json v = corpo("POST /api/veiculo");
    EXPECT_EQ(v["tipoVeiculoId"], "5001");
    EXPECT_EQ(v["placa"], "QAB1C23");
    EXPECT_EQ(v["frota"], "F-11");
    EXPECT_EQ(v["tara"], "8500.5");
    EXPECT_EQ(v["eixos"], "3");
    EXPECT_EQ(v["spot"], false);
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 1"), "5001");
    EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.EQUIPAMENTO WHERE ID_EQUIPAMENTO = 97711"), "5002");
    EXPECT_EQ(identificadores().last(), "5002 INCLUSÃO");

    // The update, called by no action, keeps the tare as stored.
    j.alterarVeiculoRavex(63, "alterarVeiculo");
    // Its address carries the owner's Ravex id, as the vehicle query names it (none here).
    EXPECT_EQ(corpo("PUT /api/veiculo/")["tara"], "8500,5");
}

TEST_F(RavexCadastros, WheelTypeAndCarrierDecideTheVehicleStep) {
    const struct {
        const char* rodado;
        const char* documento;  // nullptr: the owner has none
        bool transportadoraConhecida;
        const char* eixos;      // nullptr: the vehicle is not sent
    } casos[] = {
        {"05", "12345678000195", false, "2"},
        {"01", nullptr, false, "3"},
        {"03", "12345678000195", true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rodado);
        if (&c != casos) reinicia();
        executa("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 'T1'");
        executa("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL, TIPO_RODADO = :R WHERE ID_EQUIPAMENTO = 97711",
                {{"R", c.rodado}});
        executa("UPDATE KORVA_FRO.PROPRIETARIO SET CPF_CNPJ = :D", {{"D", c.documento ? QVariant(c.documento) : QVariant()}});
        if (c.transportadoraConhecida)
            ravex->responde("GET", "/api/transportadora/documento/", 200, R"({"success":"true","data":{"id":"700"}})");
        else
            ravex->responde("GET", "/api/transportadora/documento/", 404, "{}");
        auto& j = janela();
        j.vCodigoEquipamento = 97711;
        j.btnEnviaCargaClick();  // the console keeps the button hidden
        const auto ch = ravex->chamadas();
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "GET /api/transportadora/documento/12345678000195"),
                  c.documento ? 1 : 0);
        if (c.eixos) {
            EXPECT_EQ(corpo("POST /api/veiculo")["eixos"], c.eixos);
        } else {
            EXPECT_EQ(std::count(ch.begin(), ch.end(), "POST /api/veiculo"), 0);
            EXPECT_EQ(id("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.PROPRIETARIO WHERE ID_PROPRIETARIO = 1"), "700");
        }
    }
}

}  // namespace
}  // namespace monitoramento_test

namespace monitoramento_test {
namespace {

// "Envia Carga" names a failed exchange by its status as "Envia" does, except that a 404 keeps its reply.
TEST_F(RavexCadastros, AFailedVehicleRunIsNamedByItsStatus) {
    const struct {
        int status;
        const char* linha;
    } casos[] = {
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
        {400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {404, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        if (&c != casos) reinicia();
        ravex->responde("POST", "/api/tipo-veiculo", c.status, R"({"message":"x"})");
        auto& j = janela();
        j.vCodigoEquipamento = 97711;
        j.btnEnviaCargaClick();  // the console keeps the button hidden
        EXPECT_TRUE(linhas().contains("Atenção! Falha no Envio do Tipo Veículo - {\"message\":\"x\"}, verifique no console "
                                      "de integração"));
        const LinhaLog ultima = log().back();
        EXPECT_EQ(ultima.recurso, "enviarTipoVeiculo");
        EXPECT_EQ(ultima.identificador, "Envio de Tipo Veículo Pendente INCLUSÃO");
        EXPECT_EQ(ultima.retorno, c.linha);
        const auto ch = ravex->chamadas();
        EXPECT_EQ(std::count(ch.begin(), ch.end(), "POST /api/veiculo"), 0);
    }
}

}  // namespace
}  // namespace monitoramento_test
