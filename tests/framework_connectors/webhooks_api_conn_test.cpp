// Sending envelopes to the integration web API and logging the exchanges.
#include "framework/webhooks_api_conn.h"
#include "tests/framework_connectors/connector_fixture.h"

namespace {

using connectors_test::ConnectorTest;

class Webhooks : public ConnectorTest {
protected:
    void SetUp() override {
        db.host().execute("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                          "VALUES (1, 'ArdenoWebhooks', :URL, ' integra ', ' segredo ')",
                          {{"URL", url() + "/"}});
        db.host().execute("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                          "NOME_RECURSO, STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclass')");
        envelope = net::Json::object();
        envelope["documento"] = "Reclassificacao";
        envelope["operacao"] = "insert";
        envelope["id_integracao"] = net::jsonNumber("55");
        envelope["dados"] = net::Json{{"documento", "ROM12"}};
    }

    QString send(const QString& retorno = "N", int* statusOut = nullptr) {
        TConexao conexao;
        int status = 0;
        const QString r = conexao.RequestJson("ArdenoWebhooks", "I", "webhooks/reclass", "55", envelope, status,
                                              "I", retorno);
        if (statusOut) *statusOut = status;
        return r;
    }

    db::ResultSet logRows() {
        return outside("SELECT IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, "
                       "RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO, ID_INTEGRACAO_RECURSO "
                       "FROM KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    }

    net::Json envelope;
    const QString sent = R"({"documento":"Reclassificacao","operacao":"insert","id_integracao":55,)"
                         R"("dados":{"documento":"ROM12"}})";
};

TEST_F(Webhooks, PostsTheEnvelopeAndLogsTheExchange) {
    service.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","mensagem":"recebido"})"));
    int status = 0;
    EXPECT_EQ(send("N", &status), "OK");
    EXPECT_EQ(status, 200);

    const fakes::RecordedRequest req = service.lastRequest();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.target, "/webhooks/reclass");
    EXPECT_EQ(req.header("Content-Type"), "application/json");
    EXPECT_EQ(req.header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(req.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(req.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(req.header("Authorization"), basic("integra:segredo"));
    EXPECT_EQ(req.body, sent.toStdString());

    const db::ResultSet log = logRows();
    ASSERT_EQ(log.rows.size(), 1);
    const QString reply = R"({"status":"OK","message":"recebido"})";
    EXPECT_EQ(log.rows[0], (QVector<QVariant>{"INCLUSÃO", "55", "Integração Concluida", sent, reply, reply,
                                              qint64(0), QVariant(), qint64(10)}));
    EXPECT_EQ(outside("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO").rows[0][0], "Integração OK");
    // The credentials travel only in the Authorization header, never into the log.
    for (const QVariant& v : log.rows[0]) EXPECT_FALSE(v.toString().contains("segredo"));
}

TEST_F(Webhooks, FailuresAreLoggedAndReported) {
    fakes::FakeHttpService* down = new fakes::FakeHttpService;
    const QString downUrl = QString::fromStdString(down->baseUrl());
    delete down;  // nothing listens there any more

    struct Caso {
        const char* nome;
        fakes::Reply reply;
        bool serviceDown;
        QString retorno;         // caller's AJsonRetorno
        QString raised;          // "" when RequestJson returns
        QString result;          // when it returns
        QStringList situacoes;   // SITUACAO of the rows written, in order
        QString lastReply;       // JSON_RETORNO of the last row
        QString lastMessage;     // MENSAGEM_RETORNO of the last row
    };
    const QString foraPadrao =
        "Atenção Json fora do padrão esperado pelo Ardeno ERP! Campos esperados: status e message, por favor verifique!";
    const QString erroVazio = QString(R"({"errorCode":"404","status":"Erro","message":"%1"})").arg(foraPadrao);
    const QString recusado = "Conexão Recusada (Servidor não está online)";
    const Caso casos[] = {
        {"non-JSON reply", fakes::Reply(200, "<html>erro</html>", "text/html"), false, "N", foraPadrao, "",
         {"Integração Pendente (Cliente)"}, "<html>erro</html>", foraPadrao},
        {"empty reply", fakes::Reply(200, "", ""), false, "N", foraPadrao, "", {"Integração Pendente (Cliente)"},
         erroVazio, erroVazio},
        {"status not OK", fakes::Reply(200, R"({"status":"ERRO","message":"Produto inválido"})"), false, "N",
         "Produto inválido", "", {"Integração Concluida", "Integração Pendente (Cliente)"},
         R"({"errorCode":"404","status":"Erro","message":"Produto inválido"})",
         R"({"errorCode":"404","status":"Erro","message":"Produto inválido"})"},
        {"status not OK, whole reply asked", fakes::Reply(200, R"({"status":"ERRO","message":"x"})"), false, "S",
         "", R"({"status":"ERRO","message":"x"})", {"Integração Concluida"}, R"({"status":"ERRO","message":"x"})",
         R"({"status":"ERRO","message":"x"})"},
        {"server error", fakes::Reply(500, "falha interna", "text/plain"), false, "N", "", "falha interna",
         {"Integração Pendente (Servidor)"}, "", ""},
        {"blank 403", fakes::Reply(403, "", ""), false, "N", "",
         R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})",
         {"Integração Pendente (Cliente)"}, "", ""},
        {"service down", fakes::Reply(), true, "N", "*", "", {recusado}, "*", "*"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.host().execute("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        db.host().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :URL",
                          {{"URL", caso.serviceDown ? downUrl : url()}});
        service.on("POST", "/webhooks/reclass", caso.reply);
        QString raised, result;
        try {
            result = send(caso.retorno);
        } catch (const std::runtime_error& e) {
            raised = QString::fromUtf8(e.what());
        }
        const db::ResultSet log = logRows();
        ASSERT_EQ(log.rows.size(), caso.situacoes.size());
        for (int i = 0; i < log.rows.size(); ++i) EXPECT_EQ(log.rows[i][2].toString(), caso.situacoes[i]);
        if (caso.raised == "*") {  // the transport's own message
            EXPECT_FALSE(raised.isEmpty());
            const QString erro = QString::fromStdString(
                net::jsonText(integracao::RetornaJsonErro(raised)).toStdString());
            EXPECT_EQ(log.rows.last()[4].toString(), erro);
            EXPECT_EQ(log.rows.last()[5].toString(), erro);
            continue;
        }
        EXPECT_EQ(raised, caso.raised);
        EXPECT_EQ(result, caso.result);
        EXPECT_EQ(log.rows.last()[4].toString(), caso.lastReply);
        EXPECT_EQ(log.rows.last()[5].toString(), caso.lastMessage);
    }
}

TEST_F(Webhooks, WithoutAnAddressNothingIsSentOrLogged) {
    db.host().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET NOME = 'ArdenoWebhooksHomologacao'");
    TConexao conexao;
    EXPECT_TRUE(conexao.RecursoHabilitado("ArdenoWebhooks", "RECLASSIFICACAO"));
    EXPECT_EQ(conexao.RetornaNomeServico("ArdenoWebhooks", "Reclassificacao"), "webhooks/reclass");
    EXPECT_EQ(send(), R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})");
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(countOutside("KORVA_MAT.INTEGRACAO_LOG"), 0);
}

TEST_F(Webhooks, OnlyTheLatestFailureStaysPendingAndASuccessClosesIt) {
    service.on("POST", "/webhooks/reclass", fakes::Reply(502, "fora", "text/plain"));
    send();
    send();
    db.host().execute("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET ULTIMA_MENSAGEM = 'antes'");
    service.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"ok"})"));
    EXPECT_EQ(send(), "OK");
    const db::ResultSet log = outside(
        "SELECT ID_INTEGRACAO_LOG, RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_LOG "
        "ORDER BY ID_INTEGRACAO_LOG");
    ASSERT_EQ(log.rows.size(), 3);
    EXPECT_EQ(log.rows[0][2], log.rows[1][0]);
    EXPECT_EQ(log.rows[1][2], log.rows[2][0]);
    for (const auto& row : log.rows) EXPECT_EQ(row[1].toInt(), 0);
    // The success closed a pending row, so the resource keeps what it said.
    EXPECT_EQ(outside("SELECT ULTIMA_MENSAGEM FROM KORVA_MAT.INTEGRACAO_RECURSO").rows[0][0], "antes");
}

TEST_F(Webhooks, TheLogSurvivesTheCallersRollbackAndDoesNotWaitForIt) {
    // The log's sequence and the resource's last-exchange columns must live in the log file for the
    // connector's writes not to wait on the module's write transaction.
    for (const char* name : {"KORVA_MAT.SQ_INTEGRACAO_LOG", "KORVA_MAT.INTEGRACAO_RECURSO"})
        if (!db::SqlMapper::logTables().contains(name)) GTEST_SKIP() << name << " is not kept in the log file yet";
    service.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"ok"})"));
    db::Database& modulo = db.database();
    modulo.startTransaction();
    modulo.connection().execute("INSERT INTO KORVA.PARAMETERS (NAME, VALUE) VALUES ('pendente', 'sim')");
    EXPECT_EQ(send(), "OK");
    EXPECT_EQ(countOutside("KORVA_MAT.INTEGRACAO_LOG"), 1);
    modulo.rollback();
    EXPECT_EQ(countOutside("KORVA_MAT.INTEGRACAO_LOG"), 1);
    EXPECT_EQ(countOutside("KORVA.PARAMETERS"), 0);
}

TEST_F(Webhooks, SmallHelpers) {
    EXPECT_EQ(TConexao::RetornaOperacao("Delete"), "delete");
    EXPECT_EQ(TConexao::RetornaOperacao("I"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("x"), "update");
    const QString letras[] = {"I", "U", "G", "D", "P", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TConexao::RetornaCodigoOperacao(letras[i]), std::min(i, 4));
    TConexao conexao;
    EXPECT_EQ(conexao.RetornaNomeRecurso("ArdenoWebhooks", "WEBHOOKS/RECLASS"), "Reclassificacao");
    EXPECT_EQ(conexao.RetornaNomeRecurso("ArdenoWebhooks", "outro"), "outro");
    try {
        conexao.ProximoValorSequencia(" korva_mat.sq_nada; drop ");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Sequence korva_mat.sq_nada; drop não existe!");
    }
}

}  // namespace

// What goes to the log rows is masked: a password, a token and a card number in the envelope and in the
// reply, and an Authorization line in a reply that is not JSON.
TEST_F(Webhooks, LoggedBodiesHideSecretsAndKeepDocumentData) {
    envelope["dados"] = net::Json{{"documento", "ROM12"},
                                  {"cnpj", "11222363000198"},
                                  {"senha", "segredo-do-envio"},
                                  {"pagamento", {{"card_number", "4111 1111 1111 1111"},
                                                 {"obs", "pedido 5500005555555559 na nota"}}}};
    service.on("POST", "/webhooks/reclass",
               fakes::Reply(200, R"({"status":"OK","message":"ok","access_token":"tok-123456",)"
                                 R"("cnpj_emitente":11222363000198})"));
    EXPECT_EQ(send(), "OK");
    EXPECT_TRUE(QString::fromStdString(service.lastRequest().body).contains("segredo-do-envio"));  // sent as is
    service.on("POST", "/webhooks/reclass",
               fakes::Reply(200, "Authorization: Bearer tok-789\npassword=abc123 cnpj 11222363000198", "text/plain"));
    EXPECT_THROW(send(), std::runtime_error);

    const db::ResultSet log = logRows();
    ASSERT_EQ(log.rows.size(), 2);
    for (const auto& row : log.rows)
        for (const QVariant& v : row)
            for (const char* secret : {"segredo-do-envio", "4111", "tok-123456", "tok-789", "abc123"})
                EXPECT_FALSE(v.toString().contains(secret)) << secret << " in " << v.toString().toStdString();
    // Numbers of the documents pass a card checksum now and then; they are kept as exchanged.
    struct { int row, column; const char* kept; } casos[] = {
        {0, 3, R"("cnpj":"11222363000198")"}, {0, 3, R"("obs":"pedido 5500005555555559 na nota")"},
        {0, 3, R"("card_number":"***")"},     {0, 4, R"("cnpj_emitente":11222363000198)"},
        {0, 4, R"("message":"ok")"},          {1, 4, "Authorization: Bearer ***"},
        {1, 4, " 11222363000198"},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(log.rows[c.row][c.column].toString().contains(c.kept))
            << c.kept << " not in [" << log.rows[c.row][c.column].toString().toStdString() << "]";
}
