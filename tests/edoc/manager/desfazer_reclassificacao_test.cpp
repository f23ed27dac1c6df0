// Undoing the billing of a load tells the integration web API of the load's reclassification: only for a
// load with an item filled from another product's stock whose product's material has an EFD item type;
// a refusal there leaves the load billed.
#include <gtest/gtest.h>

#include "tests/edoc/manager/supplier_pay_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class DesfazerReclassificacao : public supplier_test::SupplierPayTest {
  protected:
    DesfazerReclassificacao() {
        sql(QString("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                    "VALUES (1, 'ArdenoWebhooks', '%1', 'integra', 'segredo')")
                .arg(QString::fromStdString(webhook.baseUrl())));
        sql("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclass')");
        // Product 9901 sold; 9902 (material 55, finished product) and 9903 (material 56, no EFD item type)
        // fill it from their stock.
        sql("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) VALUES (4, '04', 'Produto Acabado')");
        sql("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (55, 'CARNE', 4)");
        sql("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (56, 'MIUDOS')");
        const char* produtos[][2] = {{"9901", "NULL"}, {"9902", "55"}, {"9903", "56"}};
        for (const auto& p : produtos)
            sql(QString("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                        "VALUES (%1, '%1', %2)")
                    .arg(p[0], p[1]));
        // Load 9902: note 103 of order 7103.
        sql("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, NUMERO_DOCUMENTO, SERIE, "
            "SITUACAO, FORMA_EMISSAO, VALOR_TOTAL) VALUES (103, 1, 'F', 606, '1', 'D', 1, 100)");
        sql("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
            "VALUES (7103, 7103, 1, 9902)");
        sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO) VALUES (8103, 103, 9902, 7103)");
        InsereClausulaIn(14, 9902);
        // Order 7101 (load 9901) ships boxes of 9902, order 7103 (load 9902) boxes of 9903.
        const char* itens[][4] = {{"71011", "7101", "1", "9902"}, {"71031", "7103", "2", "9903"}};
        for (const auto& i : itens) {
            sql(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                        "SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (%1, %2, 9901, %3)")
                    .arg(i[0], i[1], i[2]));
            sql(QString("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) "
                        "VALUES (%1, %2)")
                    .arg(i[2], i[3]));
            sql(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                        "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (%1, %2, %3, 20, 3)")
                    .arg(i[2], i[0], i[3]));
        }
    }
    int notas(const QString& ids) {
        return valor("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (" + ids + ")").toInt();
    }
    fakes::FakeHttpService webhook;
};

TEST_F(DesfazerReclassificacao, OnlyALoadWithReclassifiedItemsIsPostedAndARefusalKeepsItBilled) {
    webhook.on("POST", "/webhooks/reclass", fakes::Reply(500, R"({"status":"Erro","message":"fora do ar"})"));
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "Processamento Concluído!");
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "Erro ao comunicar com o WebHooks \r");
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "Processamento Concluído!");
    abrirCarga([&](TF_eDoc& c) {
        // Load 9902's material has no EFD item type: nothing is posted and the load is undone.
        marcar(c, {103});
        hands::press(c.btnDesfazer);
        EXPECT_TRUE(webhook.requests().empty());
        EXPECT_EQ(notas("103"), 0);

        // Load 9901 is posted; the API's refusal rolls the load back.
        marcar(c, {101, 102});
        hands::press(c.btnDesfazer);
        EXPECT_EQ(webhook.requests().size(), 1u);
        EXPECT_EQ(notas("101, 102"), 2);

        webhook.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
        marcar(c, {101, 102});
        hands::press(c.btnDesfazer);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(notas("101, 102"), 0);
    const auto pedidos = webhook.requests();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_NE(pedidos[1].body.find("\"operacao\":\"delete\""), std::string::npos) << pedidos[1].body;
    EXPECT_NE(pedidos[1].body.find("\"id_integracao\":9901"), std::string::npos) << pedidos[1].body;
}

}  // namespace
