// Posting product reclassifications to the integration web API.
#include "framework/webhooks_api_reclassificacao.h"

#include "tests/framework_connectors/connector_fixture.h"

namespace {

using connectors_test::ConnectorTest;

class Reclassificacao : public ConnectorTest {
  protected:
    void SetUp() override {
        exec(
            "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
            "VALUES (1, 'ArdenoWebhooks', :URL, 'integra', 'segredo')",
            {{"URL", url()}});
        exec(
            "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
            "NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclass')");
        // Products 101 to 104 of materials 11 to 14; 104 is made of 102 (4 of them) and 103 (no quantity
        // given) and is counted by the boxes shipped.
        for (int p = 1; p <= 4; ++p)
            exec(
                "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, "
                "APURACAO_QUANTIDADE_EXPEDIDA) VALUES (:P, :C, :M, :A)",
                {{"P", p}, {"C", QString::number(100 + p)}, {"M", 10 + p}, {"A", p == 4 ? 1 : 0}});
        exec("INSERT INTO KORVA_VEN.COMPOSICAO VALUES (4, 2, 4)");
        exec("INSERT INTO KORVA_VEN.COMPOSICAO VALUES (4, 3, NULL)");

        // OP 500: reclassifies product 101 in warehouse 7 into lots of 102, 103 and 101 itself.
        // OP 501: only lots of its own product.
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
             "OPERACAO, DATA_CRIACAO) VALUES (500, 1, 1, 7, 'C', :D)",
             {{"D", QDateTime({2024, 3, 5}, {10, 30})}});
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
             "OPERACAO, DATA_CRIACAO) VALUES (501, 1, 1, 7, 'C', :D)",
             {{"D", QDateTime({2024, 3, 6}, {})}});
        for (const char* lote :
             {"1, 500, 2, 10", "2, 500, 2, 12", "3, 500, 3, 8.25", "4, 500, 1, 5", "5, 501, 1, 9"})
            exec(QString("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO) "
                         "VALUES (%1)").arg(lote));

        // Note 600 receives materials 14, 12 and 13 into warehouse 3.
        exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, DATA_ENTRADA) VALUES (600, 2, :D)", {{"D", QDateTime({2024, 4, 1}, {})}});
        for (const char* item : {"1, 600, 14, 3, 6, 30.5", "2, 600, 12, 3, 2, 10", "3, 600, 13, 3, 1, 4"})
            exec(QString("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                         "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE, PESO) VALUES (%1)")
                     .arg(item));

        // Load 77: order 900 sells 102 filled with boxes of 101 (and one of 102 itself); order 901 sells 103
        // filled with a box of 101 and 101 from its own stock. Order 902 is on another load.
        exec(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO, "
            "DATA_EMISSAO) VALUES (900, 1, 1, 77, :D)",
            {{"D", QDateTime({2024, 5, 2}, {})}});
        exec(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO, "
            "DATA_EMISSAO) VALUES (901, 2, 1, 77, :D)",
            {{"D", QDateTime({2024, 5, 3}, {})}});
        exec(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO) "
            "VALUES (902, 3, 1, 78)");
        for (const char* item :
             {"9001, 900, 2, 1", "9002, 901, 3, 2", "9003, 901, 1, NULL", "9004, 902, 2, 3"})
            exec(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                         "SEQUENCIAL_PRODUTO, SEQ_CONTA_CORRENTE_ENTRADA) VALUES (%1)")
                     .arg(item));
        for (const char* conta : {"1, 2", "2, 3", "3, 2"})
            exec(QString("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO VALUES (%1)").arg(conta));
        for (const char* caixa : {"1, 9001, 1, 20, 5", "2, 9001, 1, 21.5, 5", "3, 9001, 2, 5, 5",
                                  "4, 9002, 1, 7, 5", "5, 9003, 2, 3, 5", "6, 9004, 1, 11, 5"})
            exec(QString("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                         "SEQUENCIAL_PRODUTO, PESO, CODIGO_ALMOXARIFADO) VALUES (%1)")
                     .arg(caixa));

        // EP 700 makes product 104 in warehouse 9 from weighings of 102, 103 and 101 (not a component).
        exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, "
             "OPERACAO, DATA_CRIACAO) VALUES (700, 1, 4, 9, 'D', :D)",
             {{"D", QDateTime({2024, 6, 7}, {8, 0})}});
        for (const char* pesagem : {"1, 700, 2, 100.5", "2, 700, 2, 99.5", "3, 700, 3, 50", "4, 700, 1, 10"})
            exec(QString("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, PESO) "
                         "VALUES (%1)")
                     .arg(pesagem));
    }

    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {}) {
        db.host().execute(sql, values);
    }

    static QString item(const char* origem, int almoxarifado, const char* destino, const char* quantidade,
                        const char* peso) {
        return QString(
                   R"({"codigo_produto_origem":"%1","codigo_almoxarifado_origem":%2,"id_endereco_origem":" ",)"
                   R"("codigo_produto_destino":"%3","codigo_almoxarifado_destino":%2,"id_endereco_destino":" ",)"
                   R"("quantidade":%4,"peso":%5})")
            .arg(origem)
            .arg(almoxarifado)
            .arg(destino, quantidade, peso);
    }

    QString post(const QString& id, const QString& operacao, const QString& tipo,
                 const QString& retorno = "N") {
        TReclassificacao reclassificacao;
        return reclassificacao.Post_Reclassificacao(id, operacao, tipo, retorno);
    }

    db::ResultSet logRows() {
        return outside(
            "SELECT IDENTIFICADOR, CHAVE, SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    }
};

TEST_F(Reclassificacao, PostsEachKindOfDocumentWithItsItems) {
    struct Caso {
        const char* id;
        const char* operacao;
        const char* tipo;
        const char* documento;  // the document row's members
        QStringList itens;
        const char* operacaoEnvelope;
        const char* identificadorLog;
    };
    const Caso casos[] = {
        {"500",
         "I",
         "OP",
         R"("codigo_empresa":1,"data":"2024-03-05 10:30:00","documento":"OP500")",
         {item("101", 7, "102", "2", "22"), item("101", 7, "103", "1", "8.25")},
         "insert",
         "INCLUSÃO"},
        // Composition quantity for 102; 103 has none, so the item's quantity (104 counts shipped boxes).
        {"600",
         "U",
         "NF",
         R"("codigo_empresa":2,"data":"2024-04-01 00:00:00","documento":"NE600")",
         {item("104", 3, "102", "4", "30.5"), item("104", 3, "103", "6", "30.5")},
         "update",
         "ALTERAÇÃO"},
        // As the e-document console posts it when the billing of a load is undone.
        {"77",
         "D",
         "FAT",
         R"("codigo_empresa":1,"data":"2024-05-03 00:00:00","documento":"ROM77")",
         {item("101", 5, "102", "2", "41.5"), item("101", 5, "103", "1", "7")},
         "delete",
         "EXCLUSÃO"},
        {"700",
         "I",
         "EP",
         R"("codigo_empresa":1,"data":"2024-06-07 08:00:00","documento":"EP700")",
         {item("102", 9, "104", "2", "200"), item("103", 9, "104", "1", "50")},
         "insert",
         "INCLUSÃO"},
    };
    service.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        service.clearRequests();
        EXPECT_EQ(post(caso.id, caso.operacao, caso.tipo), "OK");
        ASSERT_EQ(service.requestCount(), 1u);
        const fakes::RecordedRequest req = service.lastRequest();
        EXPECT_EQ(req.method, "POST");
        EXPECT_EQ(req.target, "/webhooks/reclass");
        const QString esperado =
            QString(R"({"documento":"Reclassificacao","operacao":"%1","id_integracao":%2,)"
                    R"("dados":{%3,"itens":[%4]}})")
                .arg(caso.operacaoEnvelope, caso.id, caso.documento, caso.itens.join(','));
        EXPECT_EQ(req.body, esperado.toStdString());
        const db::ResultSet log = logRows();
        ASSERT_FALSE(log.rows.isEmpty());
        EXPECT_EQ(log.rows.last(),
                  (QVector<QVariant>{caso.identificadorLog, caso.id, "Integração Concluida"}));
    }
}

TEST_F(Reclassificacao, NothingIsSentWithoutAnEnabledResourceADocumentOrItsItems) {
    struct Caso {
        const char* nome;
        bool habilitado;
        const char* id;
        const char* tipo;
        QString resultado;
    };
    const Caso casos[] = {
        {"resource not enabled", false, "500", "OP", "OK"},
        {"no document of that kind", true, "500", "EP", "OK"},
        {"id not a number", true, "abc", "OP", "OK"},
        {"kind is data, not SQL", true, "500", "OP' OR 'x' = 'x", "OK"},
        {"unknown kind", true, "500", "XX", "OK"},
        {"document without items", true, "501", "OP",
         "Não foi encontrado o item para a Reclassificacao informada: 501"},
    };
    service.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET NOME_RECURSO = :N",
             {{"N", caso.habilitado ? "Reclassificacao" : "OutroRecurso"}});
        EXPECT_EQ(post(caso.id, "I", caso.tipo), caso.resultado);
        EXPECT_EQ(service.requestCount(), 0u);
        EXPECT_EQ(countOutside("KORVA_MAT.INTEGRACAO_LOG"), 0);
    }
}

TEST_F(Reclassificacao, AFailedSendIsTheResultNotAnError) {
    fakes::FakeHttpService* down = new fakes::FakeHttpService;
    const QString downUrl = QString::fromStdString(down->baseUrl());
    delete down;  // nothing listens there any more

    struct Caso {
        const char* nome;
        bool serviceDown;
        QString resultado;  // "" for the transport's own message
        QStringList situacoes;
    };
    const Caso casos[] = {
        {"status not OK",
         false,
         "Produto inválido",
         {"Integração Concluida", "Integração Pendente (Cliente)"}},
        {"service down", true, "", {"Conexão Recusada (Servidor não está online)"}},
    };
    service.on("POST", "/webhooks/reclass",
               fakes::Reply(200, R"({"status":"ERRO","message":"Produto inválido"})"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :URL", {{"URL", caso.serviceDown ? downUrl : url()}});
        QString resultado;
        EXPECT_NO_THROW(resultado = post("77", "D", "FAT"));
        if (caso.resultado.isEmpty())
            EXPECT_FALSE(resultado.isEmpty() || resultado == "OK");
        else
            EXPECT_EQ(resultado, caso.resultado);
        const db::ResultSet log = logRows();
        ASSERT_EQ(log.rows.size(), caso.situacoes.size());
        for (int i = 0; i < log.rows.size(); ++i) {
            EXPECT_EQ(log.rows[i][1].toString(), "77");
            EXPECT_EQ(log.rows[i][2].toString(), caso.situacoes[i]);
        }
    }
}

}  // namespace
