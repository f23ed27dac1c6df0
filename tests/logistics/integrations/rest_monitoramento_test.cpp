// The REST frame's shared services: the token exchange and its life, the checks before an action, the HTTP
// status check, the sequence names and the progress log sent to the document-manager console.
#include "edoc/manager/e_doc.h"
#include "platform/ui/guard.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class Token : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        layout("P");
        aponta(61, pathfind.url());
        executa("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'guardado' WHERE ID_INTEGRACAO_API = 61");
    }
    void ponteiro(const char* quando) {
        executa(QString("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = %1 WHERE ID_INTEGRACAO_RECURSO = 6101")
                    .arg(quando ? QString("TO_DATE('%1', 'DD/MM/YYYY HH24:MI:SS')").arg(quando) : "NULL"));
    }
    QString ponteiro() {
        return valor("SELECT TO_CHAR(PONTEIRO_INTEGRACAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_MAT.INTEGRACAO_RECURSO "
                     "WHERE ID_INTEGRACAO_RECURSO = 6101")
            .toString();
    }
    QString guardado() { return valor("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 61").toString(); }
    fakes::FakePathFind pathfind;
};

TEST_F(Token, StoredTokenLivesTwoHoursFromItsIssue) {
    ponteiro("11/03/2024 08:00:00");
    agora = QDateTime(QDate(2024, 3, 11), QTime(10, 0, 0));
    auto& j = janela();
    EXPECT_TRUE(j.Autenticacao(61, "authenticate"));  // the resource's case does not matter
    EXPECT_EQ(j.accessToken, "guardado");
    EXPECT_TRUE(pathfind.requests().empty());

    j.relogio = [] { return QDateTime(QDate(2024, 3, 11), QTime(10, 0, 1)); };
    EXPECT_TRUE(j.Autenticacao(61, "Authenticate"));
    EXPECT_EQ(j.accessToken, "pf-token-1");
    EXPECT_EQ(guardado(), "pf-token-1");
    ASSERT_EQ(pathfind.requests().size(), 1u);
    const auto pedido = net::parseJson(QByteArray::fromStdString(pathfind.requests()[0].body));
    EXPECT_EQ(pedido, net::Json({{"operationCode", "FRIGOVALE"}, {"userCode", "frigovale"}, {"uuid", "trocar-senha"}}));
    EXPECT_NE(ponteiro(), "11/03/2024 08:00:00");
    // The logged exchange keeps neither the password nor the token.
    const auto linhas = log();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].identificador, "Atualização Token INCLUSÃO");
    for (const QString& texto : {linhas[0].envio, linhas[0].retorno, linhas[0].mensagem}) {
        EXPECT_FALSE(texto.contains("trocar-senha")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("pf-token-1")) << texto.toStdString();
    }
    EXPECT_TRUE(linhas[0].envio.contains("userCode"));
}

TEST_F(Token, NeverLoggedTokenResourceRenews) {
    ponteiro(nullptr);
    auto& j = janela();
    EXPECT_TRUE(j.Autenticacao(61, "Authenticate"));
    EXPECT_EQ(j.accessToken, "pf-token-1");
    EXPECT_EQ(pathfind.requests().size(), 1u);
}

// A renewal that fails keeps the stored token and its issue time, so the next action tries again.
TEST_F(Token, FailedRenewalKeepsTokenAndItsIssueTime) {
    ponteiro("11/03/2024 05:00:00");
    fakes::FakePathFind::Respostas semToken;
    semToken.token.clear();
    pathfind.set(semToken);
    auto& j = janela();
    j.accessToken = "anterior";
    EXPECT_FALSE(j.Autenticacao(61, "Authenticate"));
    EXPECT_TRUE(j.vErro);
    EXPECT_EQ(j.accessToken, "anterior");
    EXPECT_EQ(j.vIdentificador, "Validação Token Pendente");
    EXPECT_EQ(guardado(), "guardado");
    EXPECT_EQ(ponteiro(), "11/03/2024 05:00:00");
    EXPECT_TRUE(linhas().contains("Erro ao executar {\"message\":\"invalid user\"}")) << linhas().join("\n").toStdString();
    const auto l = log();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].identificador, "Atualização Token Falha INCLUSÃO");
    EXPECT_EQ(l[0].situacao, "Integração Pendente (Falha)");
    EXPECT_FALSE(l[0].envio.contains("trocar-senha"));
}

TEST_F(Monitoramento, RavexTokenByPasswordGrantAndItsMissingField) {
    fakes::FakeRavexToken ravex("frigovale", "trocar-senha");
    aponta(63, ravex.url());
    layout("X");
    auto& j = janela();
    EXPECT_TRUE(j.Autenticacao(63, "Authenticate"));
    EXPECT_EQ(j.accessToken, "rx-token-1");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].envio, "{}");

    executa("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL WHERE ID_INTEGRACAO_RECURSO = 6301");
    ravex.token.clear();
    EXPECT_FALSE(j.Autenticacao(63, "Authenticate"));
    EXPECT_EQ(j.accessToken, "rx-token-1");
    EXPECT_TRUE(linhas().contains("Erro ao executar {\"error\":\"invalid_grant\"}"));
}

TEST_F(Monitoramento, MissingCredentialsOrResourceStopBeforeSending) {
    auto& j = janela();
    executa("UPDATE KORVA_MAT.INTEGRACAO_API SET SENHA = NULL WHERE ID_INTEGRACAO_API = 62");
    EXPECT_THROW(j.Autenticacao(62, "Authenticate"), ui::Abort);
    EXPECT_EQ(j.vIdentificador, "Autenticação Pendente");
    EXPECT_EQ(j.vStatusCode, 999);
    EXPECT_TRUE(linhas().contains("Atenção, recurso login não parametrizado no Console de Integração"));
    executa("UPDATE KORVA_MAT.INTEGRACAO_API SET SENHA = 'x' WHERE ID_INTEGRACAO_API = 62");
    j.vErro = false;
    EXPECT_THROW(j.BuscarTransportador(62, "NaoExiste"), ui::Abort);
    EXPECT_EQ(j.vRecurso, "BuscarTransportador");
    EXPECT_EQ(j.vIdentificador, "Autenticação Pendente");  // no row: no credentials either
}

TEST_F(Monitoramento, ChecksBeforeAnAction) {
    const QString semApi = "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
                           "Parâmetros Comerciais, aba Sistema Monitoramento";
    const struct {
        const char* caso;
        const char* layout;
        const char* status;
        const char* acao;
        const char* ajuste;
        QStringList linhas;
    } casos[] = {
        {"sem API", "P", "0", "Cancela", "UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = NULL", {semApi}},
        {"não liberada", "P", "1", "Cancela", nullptr, {"Atenção viagem não liberada!"}},
        {"PGR e agendada", "T", "1", "Envia", "UPDATE KORVA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL",
         {"Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
          "Parâmetros Comerciais, aba Sistema Monitoramento",
          "Atenção Viagem Agendada, utilize a opção resolve!"}},
        {"cancelada", "T", "3", "Cancela", nullptr, {"Atenção, Viagem Cancelada"}},
        {"cancelada resolve", "T", "3", "Resolve", nullptr, {"Atenção Viagem Cancelada"}},
        {"enviada", "T", "2", "Envia", nullptr, {"Atenção Viagem Enviada!"}},
        {"em liberação", "P", "2", "Envia", nullptr, {"Viagem em Liberação, utilize a opção Resolve"}},
        {"não enviada", "P", "", "Resolve", nullptr, {"Atenção, viagem não enviada, utilize o botão Envia"}},
        {"sem poi", "P", "0", "Envia", "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL",
         {"Atenção, pedido  não possui poi de monitoramento informado "}},
        {"sem rota e sem poi: só a rota", "P", "0", "Envia",
         "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL, ROTA_MONITORAMENTO_ID = CASE WHEN "
         "SEQUENCIAL_PEDIDO = 77012 THEN NULL ELSE ROTA_MONITORAMENTO_ID END",
         {"Atenção, pedido 77012 não possui id de monitoramento informado "}},
        {"Ravex sem API", "X", "0", "Envia", "UPDATE KORVA_VEN.PARAMETROS SET ID_API_RAVEX = NULL", {semApi}},
        {"tudo certo", "T", "0", "Envia", nullptr, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        janela_.reset();
        db.reset();
        db = std::make_unique<korva::test::TempDatabase>();
        layout(c.layout);
        status(c.status);
        if (c.ajuste) executa(c.ajuste);
        auto& j = janela();
        j.actionButton = c.acao;
        EXPECT_EQ(j.ValidaParametrizacao(c.layout, j.vIdApi), c.linhas.isEmpty());
        EXPECT_EQ(linhas(), c.linhas);
        EXPECT_EQ(j.vErro, !c.linhas.isEmpty());
        if (!c.linhas.isEmpty()) {
            EXPECT_EQ(j.vStatusCode, 999);
        }
    }
}

// A company without a known service: no API, the plain caption, the load still loaded, nothing sent.
TEST_F(Monitoramento, UnknownLayoutSendsNothing) {
    layout("Z");
    auto& j = janela();
    EXPECT_EQ(j.vIdApi, 0);
    EXPECT_EQ(j.caption(), "Integração Monioramento de Viagem");
    EXPECT_EQ(j.Q_Romaneio->recordCount(), 2);  // one row per order
    korva::test::press(j.btn_Envia);
    EXPECT_FALSE(j.vViagemFaturada);
    EXPECT_TRUE(log().empty());
}

TEST(StatusHttp, ClientErrorsRaiseTheirTexts) {
    const struct {
        int status;
        const char* texto;
    } casos[] = {{404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                 {400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                 {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
                 {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
                 {402, "Falha de Comunicação"},
                 {499, "Falha de Comunicação"},
                 {500, nullptr},
                 {200, nullptr},
                 {399, nullptr}};
    for (const auto& c : casos) {
        try {
            TF_IntegracaoMonitoramentoViagens::verificarStatusHTTP(c.status);
            EXPECT_EQ(c.texto, nullptr) << c.status;
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.texto, nullptr) << c.status;
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.texto));
        }
    }
}

TEST_F(Monitoramento, OnlyTheConsolesOwnSequencesAreDrawn) {
    auto& j = janela();
    EXPECT_GT(j.Sequence(" korva_mat.sq_integracao_log "), 0);
    for (const char* nome : {"KORVA_MAT.SQ_OUTRA", "dual; DELETE FROM KORVA_VEN.ROMANEIO"}) {
        try {
            j.Sequence(nome);
            ADD_FAILURE() << nome;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence " + QString(nome).trimmed() + " não existe!");
        }
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toInt(), 1);
}

TEST_F(Monitoramento, ProgressGoesToTheVisibleDocumentManagerConsole) {
    auto& j = janela();
    j.exibirLog("preta", Qt::black);
    j.exibirLog("vermelha", TF_IntegracaoMonitoramentoViagens::corVermelha());
    EXPECT_EQ(j.memoRetorno->lines(), (QStringList{"preta", "", "vermelha", ""}));
    {
        TF_eDoc console;
        F_eDoc = &console;
        console.show();
        j.exibirLog("no console", TF_IntegracaoMonitoramentoViagens::corVerde());
        EXPECT_TRUE(console.RichEditLog->lines().contains("no console"));
        console.hide();
        j.exibirLog("de volta", Qt::black);
        EXPECT_FALSE(console.RichEditLog->lines().contains("de volta"));
        F_eDoc = nullptr;
    }
    EXPECT_EQ(linhas(), (QStringList{"preta", "vermelha", "de volta"}));
    // Black lines are plain, the others bold.
    QTextCursor c(j.memoRetorno->document());
    c.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 2);
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
}

}  // namespace
}  // namespace monitoramento_test
