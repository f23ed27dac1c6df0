// Card payment of sales orders through the checkout service.
#include "framework/cielo_api_checkout.h"
#include "platform/db/dates.h"
#include "tests/framework_connectors/connector_fixture.h"

namespace {

using connectors_test::ConnectorTest;

class Checkout : public ConnectorTest {
protected:
    void SetUp() override {
        auto& h = db.host();
        h.execute("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                  "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', :URL, 'cliente', 'chave-secreta', 'tok-valido', :V)",
                  {{"URL", url()}, {"V", db::serverNow().addSecs(3600)}});
        const char* recursos[][2] = {{"Token", "v2/token"},
                                     {"CriarLinkPagamento", "v1/products"},
                                     {"ExcluirLinkPagamento", "v1/products"},
                                     {"ConsultarPagamentoIDLink", "v1/products"},
                                     {"ConsultarPagamentoCheckoutOrderNumber", "v2/orders"},
                                     {"CapturarTransacao", "v2/orders"}};
        int id = 20;
        for (const auto& r : recursos)
            h.execute("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                      "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, 2, :N, :S)",
                      {{"ID", id++}, {"N", r[0]}, {"S", r[1]}});
        h.execute("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, PREC_ACRESC_PRE_AUTORIZADO, "
                  "TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) VALUES (7, 10, 1, 2)");
        h.execute("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA) "
                  "VALUES (1, '1', 'PICANHA BOVINA RESFRIADA', 'KG')");
        h.execute("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, "
                  "ID_LINK, ORDER_NUMBER_LINK) VALUES (100, 5001, 7, 'PE', 'lk 1/2', 'ord-9')");
        h.execute("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, UNIDADE, "
                  "QUANTIDADE, VALOR_UNITARIO) VALUES (100, 1, 1, 'KG', 10, 50)");
    }
    db::ResultSet pedido() {
        return outside("SELECT ID_LINK, URL_LINK, SITUACAO, CARTAO_SITUACAO, ORDER_NUMBER_LINK "
                       "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 100");
    }
    db::ResultSet historico() {
        return outside("SELECT OPERACAO, VALOR, STATUS, BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO "
                       "FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO ORDER BY ID_HISTORICO_TRANSACAO_CARTAO");
    }
    TCieloCheckout cielo;
};

TEST_F(Checkout, CreatesTheLinkAndRecordsIt) {
    service.on("POST", "/v1/products",
               fakes::Reply(201, R"({"id":"lk-77","shortUrl":"https://pag.example/x","price":55000})"));
    QString retorno;
    EXPECT_EQ(cielo.CriarLinkPagamento("100", retorno), "OK");
    const fakes::RecordedRequest req = service.lastRequest();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.target, "/v1/products");
    EXPECT_EQ(req.header("Authorization"), "Bearer tok-valido");
    EXPECT_EQ(req.header("Content-Type"), "application/json");
    const net::Json body = net::parseJson(QByteArray::fromStdString(req.body));
    EXPECT_EQ(body["name"], "Pedido (5001)");
    EXPECT_EQ(body["showDescription"], "true");
    EXPECT_EQ(body["price"], "55000");  // 500,00 plus the species' 10 %
    EXPECT_EQ(body["weight"], "10000");
    EXPECT_EQ(body["SoftDescriptor"], "Pedido5001");
    EXPECT_EQ(net::jsonText(body["shipping"]), R"({"type":"Free"})");
    EXPECT_TRUE(QString::fromStdString(body["description"]).startsWith("PICANHA BOVINA RESFR - "));
    EXPECT_EQ(pedido().rows[0].mid(0, 4), (QVector<QVariant>{"lk-77", "https://pag.example/x", "E", "P"}));
    EXPECT_EQ(historico().rows, (QVector<QVector<QVariant>>{{"A", 550.0, qint64(1), {}, {}, "https://pag.example/x"}}));
    EXPECT_EQ(countOutside("KORVA_VEN.NOTIFICACAO_LINK_PGTO"), 1);
    EXPECT_EQ(outside("SELECT SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG").rows[0][0], "Integração Concluida");
}

TEST_F(Checkout, AnExpiredTokenIsRenewedWithoutBeingLogged) {
    db.host().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL");
    service.on("POST", "/v2/token",
               fakes::Reply(200, R"({"access_token":"tok-novo","token_type":"bearer","expires_in":1200})"));
    service.on("DELETE", "/v1/products/lk%201%2F2", fakes::Reply(204, "", ""));
    QString retorno;
    EXPECT_EQ(cielo.ExcluirLinkPagamento("100", retorno), "OK");
    const auto reqs = service.requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].header("Authorization"), basic("cliente:chave-secreta"));
    EXPECT_EQ(reqs[0].body, "{}");
    EXPECT_EQ(reqs[1].method, "DELETE");
    EXPECT_EQ(reqs[1].header("Authorization"), "Bearer tok-novo");
    EXPECT_EQ(reqs[1].body, "");
    EXPECT_EQ(outside("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API").rows[0][0], "tok-novo");
    // Only the removal is logged, and never with the token.
    const db::ResultSet log = outside("SELECT JSON_ENVIO, JSON_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG");
    ASSERT_EQ(log.rows.size(), 1);
    for (const QVariant& v : log.rows[0]) EXPECT_FALSE(v.toString().contains("tok-"));
    EXPECT_EQ(pedido().rows[0].mid(0, 4), (QVector<QVariant>{{}, {}, "PE", "C"}));
    EXPECT_EQ(historico().rows, (QVector<QVector<QVariant>>{{"C", {}, qint64(5), {}, {}, {}}}));

    db.host().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL");
    db.host().execute("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = 'lk'");
    service.on("POST", "/v2/token", fakes::Reply(401, "", ""));
    EXPECT_EQ(cielo.ExcluirLinkPagamento("100", retorno), "Falha ao gerar novo token.");
}

TEST_F(Checkout, APaymentOfAnExpiredLinkIsRecordedAsExpired) {
    service.on("GET", "/v1/products/lk%201%2F2/payments", fakes::Reply(404, "", ""));
    QString retorno;
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink("100", retorno), "OK");
    EXPECT_TRUE(retorno.contains(R"("status":"EXPIRED")"));
    EXPECT_EQ(pedido().rows[0].mid(2, 3), (QVector<QVariant>{"C", "C", "ord-9"}));
    EXPECT_EQ(historico().rows, (QVector<QVector<QVariant>>{{"C", 0.0, qint64(4), {}, {}, {}}}));
}

TEST_F(Checkout, PaymentByOrderNumber) {
    service.on("GET", "/v2/orders/ord-9",
               fakes::Reply(200, R"({"cart":{"items":[{"unitPrice":55000}]},"payment":{"status":"Authorized",)"
                                 R"("createdDate":"2024-05-01T10:00:00Z","finishedDate":"2024-05-01T10:01:00Z",)"
                                 R"("brand":"Visa","authorizationCode":"A1"}})"));
    QString retorno;
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber("100", retorno), "OK");
    EXPECT_EQ(pedido().rows[0][3], "A");
    EXPECT_EQ(historico().rows, (QVector<QVector<QVariant>>{{"F", 550.0, qint64(7), "Visa", "A1", {}}}));
}

TEST_F(Checkout, CaptureAndItsRefusals) {
    db.host().execute("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                      "SEQUENCIAL_PEDIDO, OPERACAO, VALOR, STATUS) "
                      "VALUES (KORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 100, 'A', 550, 7)");
    db.host().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (1, 500)");
    db.host().execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (1, 100)");
    struct Caso {
        const char* reply;
        QString result;
    };
    const Caso casos[] = {
        {R"({"status":3})", "Erro ao capturar a transação: Transação não autorizada"},
        {R"({"status":9})", "Erro ao capturar a transação: Situação desconhecida (9)"},
        {R"({"status":2})", "OK"},
    };
    for (const Caso& caso : casos) {
        service.on("PUT", "/v2/orders/ord-9/capture", fakes::Reply(200, caso.reply));
        QString retorno;
        EXPECT_EQ(cielo.CapturarTransacao("100", retorno), caso.result);
        EXPECT_EQ(service.lastRequest().target, "/v2/orders/ord-9/capture?amount=50000");
        EXPECT_EQ(service.lastRequest().body, "{}");
    }
    EXPECT_EQ(historico().rows.size(), 2);
    EXPECT_EQ(historico().rows.last(), (QVector<QVariant>{"V", 500.0, qint64(2), {}, {}, {}}));
    EXPECT_EQ(pedido().rows[0][3], "A");

    db.host().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 600");
    QString retorno;
    EXPECT_EQ(cielo.CapturarTransacao("100", retorno),
              "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
}

TEST_F(Checkout, NothingIsSentOrRecordedWhenTheResourceIsOffOrTheOrderIsNotReady) {
    db.host().execute("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'");
    QString retorno;
    EXPECT_EQ(cielo.ExcluirLinkPagamento("100", retorno), "OK");
    EXPECT_EQ(cielo.CancelarTransacao("100", retorno), "OK");
    EXPECT_EQ(pedido().rows[0][0], "lk 1/2");
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink("999", retorno), "Pedido não foi encontrado, Verifique.");
    db.host().execute("UPDATE KORVA_VEN.PEDIDO SET ID_LINK = ' ', ORDER_NUMBER_LINK = NULL");
    EXPECT_EQ(cielo.ConsultarPagamentoIDLink("100", retorno), "ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber("100", retorno),
              "Order Number Link não gerado para o pedido, Verifique.");
    db.host().execute("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 0");
    EXPECT_EQ(cielo.CapturarTransacao("100", retorno),
              "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(countOutside("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO"), 0);
}

TEST_F(Checkout, AServiceErrorIsLoggedAndNothingIsRecorded) {
    service.on("GET", "/v2/orders/ord-9", fakes::Reply(400, R"({"message":"pedido inexistente"})"));
    QString retorno;
    const QString esperado =
        R"({"errorCode":"404","status":"Erro","message":"Erro ao executar {\"message\":\"pedido inexistente\"}"})";
    EXPECT_EQ(cielo.ConsultarPagamentoCheckoutOrderNumber("100", retorno), esperado);
    EXPECT_EQ(retorno, R"({"message":"pedido inexistente"})");
    const db::ResultSet log = outside("SELECT SITUACAO, JSON_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG");
    EXPECT_EQ(log.rows, (QVector<QVector<QVariant>>{{"Integração Pendente (Cliente)", esperado}}));
    EXPECT_EQ(countOutside("KORVA_VEN.HISTORICO_TRANSACAO_CARTAO"), 0);
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(R"({"a":{"b":[{"Status":"Pago"}]}})", "status"), "Pago");
}

}  // namespace

namespace {

// An answer nested far deeper than any payment service writes (a broken or hostile peer) is refused with
// a message naming the limit; the module goes on and records nothing.
TEST_F(Checkout, ADeeplyNestedAnswerIsRefused) {
    service.on("GET", "/v2/orders/ord-9",
               fakes::Reply(200, "{\"cart\":" + std::string(100000, '[') + std::string(100000, ']') + "}"));
    QString retorno, resultado;
    try {
        resultado = cielo.ConsultarPagamentoCheckoutOrderNumber("100", retorno);
    } catch (const std::runtime_error& e) {
        resultado = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(resultado.contains(QString::number(net::kJsonMaxDepth))) << resultado.toStdString();
    EXPECT_TRUE(historico().rows.isEmpty());
}

}  // namespace

namespace {

// The error result carries the service's reply as received: a tax number that happens to pass a card
// checksum stays readable, while a named secret of the reply does not reach the caller.
TEST_F(Checkout, AnErrorResultCarriesTheReplyWithOnlyNamedSecretsMasked) {
    service.on("GET", "/v2/orders/ord-9",
               fakes::Reply(400, R"({"message":"CNPJ 11222363000198 recusado","access_token":"tok-vazado"})"));
    QString retorno;
    const QString resultado = cielo.ConsultarPagamentoCheckoutOrderNumber("100", retorno);
    EXPECT_TRUE(resultado.contains("CNPJ 11222363000198 recusado")) << resultado.toStdString();
    EXPECT_TRUE(resultado.contains(R"(\"access_token\":\"***\")")) << resultado.toStdString();
    EXPECT_FALSE(resultado.contains("tok-vazado"));
    const db::ResultSet log = outside("SELECT JSON_RETORNO, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG");
    ASSERT_EQ(log.rows.size(), 1);
    for (const QVariant& v : log.rows[0]) EXPECT_FALSE(v.toString().contains("tok-vazado"));
}

}  // namespace
