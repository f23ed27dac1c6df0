// The farm-monitoring client against a fake service on 127.0.0.1: every route, the service's failures and
// the integration log, which never keeps the password or the token.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cattle/orders/monitoramento_api.h"
#include "cattle/orders/monitoramento_ordem.h"
#include "platform/ui/prompter.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/temp_database.h"

namespace {

using fakes::Reply;

// Google Test builds a new fixture for each test, so every test starts with its own database, log
// rows and registered replies. Members are destroyed in reverse order: the service goes first,
// then the database.
class Monitoramento : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        // The service's address is known only at run time, so it is written into integration row
        // 60 here, before a test creates its client. Without it the client would not reach the
        // fake.
        conn().execute("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 60",
                       {{"U", QString::fromStdString(fake.baseUrl())}});
        // Default login for every test. Registering the same method and path again replaces the
        // reply, which is how the tests below change the service's behaviour midway.
        fake.on("POST", "/autenticacao", Reply(200, R"({"X-Token":"tok-secreto-1"})"));
    }
    db::Connection& conn() { return db_->host(); }
    // Joins the sent JSON, the returned JSON and the message of every log row, oldest first, so
    // that one search for a password or token covers all three columns.
    QString logs() {
        const db::ResultSet rs = conn().select("SELECT JSON_ENVIO || ' ' || JSON_RETORNO || ' ' || MENSAGEM_RETORNO FROM "
                                               "KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG", {});
        QStringList l;
        for (const auto& r : rs.rows) l << r[0].toString();
        return l.join("\n");
    }
    // The request sent to a path, as the service saw it.
    fakes::RecordedRequest pedido(const std::string& path) {
        // Compares the path only and returns the first match. After several calls to one path this
        // is still the earliest request, and a check of the HTTP method has to be made by the
        // caller.
        for (const auto& r : fake.requests())
            if (r.path == path) return r;
        // ADD_FAILURE marks the test as failed but does not stop it, so an empty request is
        // returned. Parsing its empty body as JSON then throws.
        ADD_FAILURE() << "no request to " << path;
        return {};
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    fakes::FakeHttpService fake;
};

TEST_F(Monitoramento, AuthenticationAndItsFailures) {
    tNicePlanetAPI api(conn());
    // The two arguments form the log key: "3" and "OC" are stored as CHAVE 'OC 3', which the count
    // at the end of the test relies on.
    TAutenticacaoMonitoramento a = api.autenticacao("3", "OC");
    EXPECT_EQ(a.status, "Autenticado");
    EXPECT_EQ(a.token, "tok-secreto-1");
    const auto enviado = nlohmann::json::parse(pedido("/autenticacao").body);
    EXPECT_EQ(enviado["email"], "compras@frigovale.com.br");
    EXPECT_EQ(enviado["senha"], "trocar-senha");
    EXPECT_EQ(enviado["dominio"], "frigovale");
    // The password has to be in the request body, but the copy handed back to the caller must not
    // hold it.
    EXPECT_FALSE(a.jsonEnviado.contains("trocar-senha"));

    // An empty mensagem means that the exact text is not fixed; the case then only requires some
    // message.
    struct Caso {
        const char* nome;
        Reply resposta;
        QString mensagem;
    };
    // The refusal comes with HTTP 200, so the status code alone does not tell success from
    // failure; here the reply has a message and no token.
    const QList<Caso> casos = {{"refused", Reply(200, R"({"message":"Usuário ou senha inválidos"})"), "Usuário ou senha inválidos"},
                               {"401", Reply(401, R"({"message":"nao autorizado"})"), ""},
                               {"dropped", Reply::dropped(), ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fake.on("POST", "/autenticacao", c.resposta);
        a = api.autenticacao("3", "OC");
        EXPECT_TRUE(a.token.isEmpty());
        EXPECT_FALSE(a.smessage.isEmpty());
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(a.smessage, c.mensagem);
        }
    }
    // Checked after all the attempts, so the search also covers the successful login, whose reply
    // carried the token.
    EXPECT_FALSE(logs().contains("trocar-senha"));
    EXPECT_FALSE(logs().contains("tok-secreto-1"));
    // One successful login and three failed ones make 4 rows: a failed attempt is logged too, even
    // when the connection is dropped.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = 'OC 3' AND ID_INTEGRACAO_RECURSO = 601").toInt(), 4);
}

TEST_F(Monitoramento, RancherAndFarmLookUps) {
    tNicePlanetAPI api(conn());
    // No reply for this route is registered yet: an empty tax number yields the client's own
    // status text.
    EXPECT_EQ(api.listarPecuarista("", "3").status, "CPF não Informado");
    fake.on("POST", "/pecuarista", Reply(200, R"([{"id":"PEC-1","status":"ativo"}])"));
    TPecuarista p = api.listarPecuarista("123.456.789-09", "3");
    EXPECT_EQ(p.idPecuarista, "PEC-1");
    // The log row names the order whole.
    EXPECT_EQ(conn().scalar("SELECT MAX(IDENTIFICADOR) FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = 'OC 3'").toString(),
              "Ordem Compra Gado - 3");
    EXPECT_EQ(pedido("/pecuarista").header("X-Token"), "tok-secreto-1");
    // A bare FALSE, in capitals, means that no rancher was found. It gives an empty id and an
    // empty status, not an error text.
    fake.on("POST", "/pecuarista", Reply(200, "FALSE"));
    p = api.listarPecuarista("123.456.789-09", "3");
    EXPECT_TRUE(p.idPecuarista.isEmpty());
    EXPECT_TRUE(p.status.isEmpty());
    // An object with a message is an error. The status is put together from the operation, the
    // service's message and the tax number that was asked for.
    fake.on("POST", "/pecuarista", Reply(200, R"({"message":"dominio invalido"})"));
    EXPECT_EQ(api.listarPecuarista("1", "3").status, "Listar Pecuarista - dominio invalido - CPF: 1");

    // A farm found; its rancher through the links when the tax number finds none.
    fake.on("POST", "/propriedade", Reply(200, R"([{"id":"FAZ-9","status":"ativa"}])"));
    // The matching link is deliberately second: the client must compare propriedade with FAZ-9 and
    // take PEC-22, not the first entry's X. The rancher route still answers with the error
    // registered above, so the tax number gives no rancher.
    fake.on("GET", "/vinculos/FAZ-9", Reply(200, R"([{"propriedade":"FAZ-1","pecuarista":"X"},{"propriedade":"FAZ-9","pecuarista":"PEC-22"}])"));
    TPropriedade f = api.listarPropriedade("MS-123", "3");
    EXPECT_EQ(f.idPropriedade, "FAZ-9");
    EXPECT_EQ(f.pecuarista.idPecuarista, "PEC-22");
    // Unlike the rancher look-up, which returns an empty record for such a reply, the farm look-up
    // throws, so its callers must be ready for an exception.
    fake.on("POST", "/propriedade", Reply(200, "false"));
    EXPECT_THROW(api.listarPropriedade("MS-404", "3", "tok"), std::exception);

    // Offline: the local integration codes of the demo's order 3.
    f = api.listarPropriedadeOffline("3", "203");
    EXPECT_EQ(f.idPropriedade, "FAZ-4410");
    EXPECT_EQ(f.idVinculo, "VIN-9902");
    EXPECT_EQ(f.pecuarista.idPecuarista, "PEC-7731");
    // Offline, codes that are not found do not throw: the farm and its rancher each carry their
    // own status text.
    f = api.listarPropriedadeOffline("1", "201");
    EXPECT_EQ(f.status, "Propriedade Rural não encontrado para este domínio!");
    EXPECT_EQ(f.pecuarista.status, "Pecuarista não encontrado para este domínio!");
}

TEST_F(Monitoramento, NewRequests) {
    tNicePlanetAPI api(conn());
    // insert_id is a JSON number here and a string in other replies; the client returns text in
    // both cases.
    fake.on("POST", "/solicitacao",
            Reply(200, R"({"error":false,"status":"ok","insert_id":812,"status_solicitacao":"0","data_solicitacao":"2024-03-05 14:07:09"}
<!-- 0.12s -->)"));  // junk after the last "}"
    TMonitoramento m = api.obterMonitoramento("MS-5003", "FV-01", "3", "", false, "1", "urgente", "203");
    EXPECT_EQ(m.idSolicitacao, "812");
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Aberto");
    EXPECT_EQ(m.data_solicitacao, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The call passes only order 3 and farm 203. The rancher and farm codes in the body are the
    // ones the offline look-up finds for that pair.
    const auto enviado = nlohmann::json::parse(pedido("/solicitacao").body);
    EXPECT_EQ(enviado["pecuarista"], "PEC-7731");
    EXPECT_EQ(enviado["propriedade"], "FAZ-4410");
    EXPECT_EQ(enviado["unidade_origem"], "FV-01");

    // A request that already exists is that request.
    fake.on("POST", "/solicitacao", Reply(200, R"({"error":true,"status":"existente","message":"ja existe",
        "dados":[{"idSolicitacao":"700","status_solicitacao":"2","dataSolicitacao":"2024-01-02 08:00:00"}]})"));
    // The reply says error, yet it counts as a success because "dados" names the existing request.
    // Its id and date come from idSolicitacao and dataSolicitacao, not from the keys used for a
    // new request.
    m = api.obterMonitoramento("MS-5003", "FV-01", "3", "", false, "0", "", "203");
    EXPECT_EQ(m.idSolicitacao, "700");
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    EXPECT_EQ(m.status_servico, "existente");

    struct Caso {
        const char* nome;
        QString car, ordem, propriedade;
        QString falha;
    };
    // The same error flag without "dados" is a real failure. The reply stays registered for all
    // three cases, but only the last one reports its message; the other two end with the client's
    // own texts.
    fake.on("POST", "/solicitacao", Reply(200, R"({"error":true,"message":"Propriedade sem georreferenciamento"})"));
    // Farm 201 gets a farm code so that its case fails on the missing link; offline, the pair of
    // order 1 and farm 201 is otherwise reported as farm not found.
    conn().execute("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CODIGO_FAZENDA_INTEGRACAO = 'FAZ-1' WHERE ID_PROPRIEDADE_RURAL = 201");
    const QList<Caso> casos = {
        {"no CAR", "", "3", "203", "Monitoramento Propriedade Rural - CAR não Informado"},
        {"no link", "MS-5001", "1", "201", "Vínculo não localizado para a propriedade CAR MS-5001"},
        {"service error", "MS-5003", "3", "203", "Propriedade sem georreferenciamento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m = api.obterMonitoramento(c.car, "FV-01", c.ordem, "", false, "0", "", c.propriedade);
        // A failure puts the same text in both fields and sets fixed codes, request status 3 and
        // monitoring status 0, so no exception reaches the caller.
        EXPECT_EQ(m.status_servico, c.falha);
        EXPECT_EQ(m.smessage, c.falha);
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_EQ(m.status_monitoramento, "0");
    }
    EXPECT_FALSE(logs().contains("tok-secreto-1"));
}

TEST_F(Monitoramento, RefreshReadsTheVerdict) {
    tNicePlanetAPI api(conn());
    // A refresh needs two replies for the same number: this one gives the request's status,
    // opinion and conclusion date, the next one the monitoring itself.
    fake.on("GET", "/solicitacao_consulta/812", Reply(200, R"([{"status":"ok","status_solicitacao":"2","parecer":"ok","data_conclusao":"2024-03-06 10:00:00"}])"));
    // No "anotacoes".
    fake.on("GET", "/monitoramento/812", Reply(200, R"([{"situacao":"2","id":"M-1","biomas":"Cerrado","analista":"Ana",
        "data_monitoramento":"2024-03-05 14:07:09","PDF":"https:\/\/x\/laudo.pdf"}])"));
    // Installs the scripted prompter until the end of the test. The cast on the next line is valid
    // only while it is in place.
    ui::ScopedPrompter escopo(std::make_unique<ui::ScriptedPrompter>());
    auto& prompts = static_cast<ui::ScriptedPrompter&>(ui::prompter());
    // Answers are queued before the call that prompts. Only calls with true as the fifth argument
    // have one queued here; those with false run without a prompt.
    prompts.answer(ui::mrOk, "Operação realizada com sucesso!");
    // A request number in the fourth argument makes the method read that request instead of
    // posting a new one.
    TMonitoramento m = api.obterMonitoramento("MS-5003", "", "3", "812", true, "", " ", "0");
    EXPECT_EQ(m.status_monitoramento, "2");
    EXPECT_EQ(m.status_monitoramento_descricao, "Alerta");
    EXPECT_EQ(m.monitoramento, "M-1");
    EXPECT_EQ(m.bioma, "Cerrado");
    EXPECT_TRUE(m.anotacoes.isEmpty());
    EXPECT_EQ(m.data_monitoramento, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(m.data_conclusao, QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    EXPECT_EQ(m.pdf, "https://x/laudo.pdf");

    // An unknown situation code, in a reply lacking every other field, leaves the description
    // empty and raises no error.
    fake.on("GET", "/monitoramento/812", Reply(200, R"([{"situacao":"9"}])"));
    m = api.obterMonitoramento("MS-5003", "", "3", "812", false, "", " ", "0");
    EXPECT_TRUE(m.status_monitoramento_descricao.isEmpty());

    // No monitoring yet: the analyst's opinion when the data were insufficient, else "not found".
    fake.on("GET", "/monitoramento/812", Reply(200, "[]"));
    fake.on("GET", "/solicitacao_consulta/812", Reply(200, R"([{"status_solicitacao":"3","parecer":"CAR cancelado"}])"));
    prompts.answer(ui::mrOk, "CAR cancelado");
    m = api.obterMonitoramento("MS-5003", "", "3", "812", true, "", " ", "0");
    EXPECT_EQ(m.smessage, "CAR cancelado");
    fake.on("GET", "/solicitacao_consulta/812", Reply(200, R"([{"status_solicitacao":"1"}])"));
    m = api.obterMonitoramento("MS-5003", "", "3", "812", false, "", " ", "0");
    EXPECT_EQ(m.smessage, "Monitoramento não localizado!");
    // The request's own status is still filled in when there is no monitoring to read.
    EXPECT_EQ(m.status_solicitacao, "1");
}

TEST_F(Monitoramento, InsertAndAlterOperations) {
    tNicePlanetAPI api(conn());
    QString retorno;
    // The rancher exists: its id comes from "dados".
    fake.on("POST", "/pecuarista_novo", Reply(200, R"({"error":true,"message":"ja cadastrado","dados":[{"id":"PEC-5","status":"ativo"}]})"));
    TPecuarista p = api.inserirPecuarista("101", R"({"nome":"João"})", retorno);
    EXPECT_EQ(p.idPecuarista, "PEC-5");
    // An error without "dados" clears the id, even though the caller passed PEC-5 for the
    // alteration.
    fake.on("PUT", "/pecuarista_editar", Reply(200, R"({"error":true,"message":"campo obrigatorio"})"));
    p = api.alterarPecuarista("PEC-5", R"({"nome":"João"})", retorno);
    EXPECT_TRUE(p.idPecuarista.isEmpty());
    EXPECT_EQ(p.status, "campo obrigatorio");
    // An empty body is refused with the client's own text, and retorno receives that text wrapped
    // as a small JSON object, replacing the previous reply.
    p = api.inserirPecuarista("101", "", retorno);
    EXPECT_EQ(p.status, "JSON de Envio está vazio.");
    EXPECT_EQ(retorno, R"({"Erro":"JSON de Envio está vazio."})");

    // Form data: the fields and the file named by the caller; a "file" member of the body is not a path.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("car.pdf");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-conteudo");
    // Closing flushes the content to disk, so the upload reads the whole file.
    f.close();
    fake.on("POST", "/pecuarista_files_novo", Reply(200, R"({"insert_id":33,"url":"https:\/\/x\/a.pdf"})"));
    TArquivo a = api.inserirArquivoPecuarista("PEC-5", R"({"tipo":"CAR","file":"/etc/passwd"})", arquivo, retorno);
    EXPECT_EQ(a.idArquivo, "33");
    EXPECT_EQ(a.url, "https://x/a.pdf");
    const fakes::RecordedRequest r = pedido("/pecuarista_files_novo");
    // A search rather than an equality check, because the multipart header also carries a boundary
    // that varies.
    EXPECT_NE(r.header("Content-Type").find("multipart/form-data"), std::string::npos);
    std::map<std::string, fakes::RecordedRequest::Part> partes;
    for (const auto& p : r.parts) partes[p.name] = p;
    // The test stops here if a part is missing, since operator[] on the map below would silently
    // create an empty one.
    ASSERT_EQ(partes.size(), 2u);
    EXPECT_EQ(partes["tipo"].content, "CAR");
    // The file is sent under its bare name, without the local directory.
    EXPECT_EQ(partes["file"].fileName, "car.pdf");
    EXPECT_EQ(partes["file"].content, "%PDF-conteudo");
    EXPECT_EQ(partes["file"].contentType, "application/pdf");
    EXPECT_FALSE(logs().contains("tok-secreto-1"));
}

TEST_F(Monitoramento, FarmLinkNoteAndGuideOperations) {
    tNicePlanetAPI api(conn());
    QString retorno;
    // The farm exists: its id from "dados"; a new link from "insert_id".
    fake.on("POST", "/propriedade_nova",
            Reply(200, R"({"error":true,"message":"ja existe","dados":[{"idPropriedade":"FAZ-7","status":"ativa"}]})"));
    EXPECT_EQ(api.inserirPropriedade("203", R"({"car":"MS-1"})", retorno).idPropriedade, "FAZ-7");
    fake.on("POST", "/vinculo_novo", Reply(200, R"({"error":false,"insert_id":"VIN-3","status":"ok"})"));
    EXPECT_EQ(api.inserirVinculo("203", R"({"pecuarista":"PEC-5"})", retorno).idVinculo, "VIN-3");
    fake.on("PUT", "/vinculo_editar", Reply(200, R"({"error":false})"));
    // The reply holds no id, so the one returned is the id the caller passed in.
    EXPECT_EQ(api.alterarVinculo("VIN-3", R"({"ativo":1})", retorno).idVinculo, "VIN-3");
    // The method is checked separately because pedido() finds a request by path alone.
    EXPECT_EQ(pedido("/vinculo_editar").method, "PUT");
    // Notes and guides: characters after the reply's last brace are cut before it is read.
    fake.on("POST", "/gta_nova", Reply(200, R"({"error":false,"insert_id":"G-41"}<br>aviso)"));
    EXPECT_EQ(api.inserirGTA("9001", R"({"numero":"123"})", retorno).idGTA, "G-41");
    // Their errors are failures even with "dados" beside them: only ranchers, farms and links name an existing
    // record there.
    for (const char* resposta : {R"({"error":true,"message":"chave invalida"}  )",
                                 R"({"error":true,"message":"chave invalida","dados":[{"insert_id":"N-9"}]})"}) {
        SCOPED_TRACE(resposta);
        fake.on("POST", "/nfe_nova", Reply(200, resposta));
        // The second reply offers N-9 in "dados", but the id must stay empty and the status must
        // hold the service's message.
        const TNFe n = api.inserirNFe("77", R"({"chave":"x"})", retorno);
        EXPECT_TRUE(n.idNFe.isEmpty());
        EXPECT_EQ(n.status, "chave invalida");
        fake.on("POST", "/gta_nova", Reply(200, resposta));
        EXPECT_TRUE(api.inserirGTA("9001", R"({"numero":"123"})", retorno).idGTA.isEmpty());
    }
    // The alteration of a sent file is plain JSON.
    fake.on("PUT", "/propriedade_files_editar", Reply(200, R"({"error":false})"));
    EXPECT_EQ(api.alterarArquivoPropriedade("33", R"({"tipo":"CAR"})", retorno).idArquivo, "33");
    EXPECT_FALSE(logs().contains("tok-secreto-1"));
}

TEST_F(Monitoramento, TheOrdersRequestAndItsAnswer) {
    tNicePlanetAPI api(conn());
    ui::ScopedPrompter escopo(std::make_unique<ui::ScriptedPrompter>());
    auto& prompts = static_cast<ui::ScriptedPrompter&>(ui::prompter());
    fake.on("POST", "/solicitacao", Reply(200, R"({"error":false,"status":"ok","insert_id":"812","status_solicitacao":"0"})"));
    prompts.answer(ui::mrOk, "Operação realizada com sucesso!");
    // An empty string means that the request was made; otherwise the function returns the reason
    // for refusing it.
    ASSERT_EQ(lotes::solicitaMonitoramento(conn(), api, 3, 203, "1", "urgente"), "");
    // The new row is found through the service's number 812. Its key is what the refresh below
    // needs to know which row to update.
    const double linha = conn().scalar("SELECT ID_ORDEM_COMPRA_MONITORAMENTO FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO "
                                       "WHERE ID_SOLICITACAO = '812'").toDouble();
    // A missing row would read as 0, so this stops the test before the refresh is given a key that
    // does not exist.
    ASSERT_GT(linha, 0);

    fake.on("GET", "/solicitacao_consulta/812", Reply(200, R"([{"status_solicitacao":"2","data_conclusao":"2024-03-06 10:00:00"}])"));
    fake.on("GET", "/monitoramento/812", Reply(200, R"([{"situacao":"1","id":"M-77","biomas":"Pantanal"}])"));
    prompts.answer(ui::mrOk, "Operação realizada com sucesso!");
    const lotes::Atualizacao a = lotes::atualizaSolicitacao(conn(), api, 3, linha, 203, "1");
    EXPECT_EQ(a.recusa, "");
    EXPECT_EQ(a.monitoramento, "M-77");
    // The refresh must also store what it read: the request status 2 from the first reply, and
    // situation 1, M-77 and Pantanal from the second.
    const db::ResultSet r = conn().select("SELECT STATUS_SOLICITACAO, STATUS_MONITORAMENTO, ID_MONITORAMENTO, BIOMA FROM "
                                          "KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :L", {{"L", linha}});
    EXPECT_EQ(r.rows[0][0].toString(), "2");
    EXPECT_EQ(r.rows[0][1].toString(), "1");
    EXPECT_EQ(r.rows[0][2].toString(), "M-77");
    EXPECT_EQ(r.rows[0][3].toString(), "Pantanal");
    // The order's number goes with the order's own save, not with the refresh.
    EXPECT_TRUE(conn().scalar("SELECT NUMERO_MONITORAMENTO_TAC FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3").isNull());

    // Without a CAR number the request is refused and the reason comes back as the return value;
    // no prompt answer is queued for it.
    conn().execute("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = NULL WHERE ID_PROPRIEDADE_RURAL = 204");
    EXPECT_EQ(lotes::solicitaMonitoramento(conn(), api, 4, 204, "0", ""),
              "É Necessário informar o número do car, verifique o cadastro da propriedade rural!");
    // Both queued confirmations were used, so the request and the refresh each showed their
    // success message.
    EXPECT_EQ(prompts.pendingAnswers(), 0);
}

}  // namespace
