// Closing, cancelling and approving orders from the browser: the justification of prices above the table,
// the approval attachment, the second-user password, the approval right and the order webhook.
#include <QDir>

#include "cattle/orders/justificativa_ordem_compra_gado.h"
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra_justificativa_preco.h"
#include "platform/db/authenticator.h"
#include "platform/net/json.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/planner.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {
// Presses the order browser's buttons and checks the result in the database, the grid and the
// webhook calls. SpeedButton1 takes an order from PE to FE, SpeedButton4 from FE to AP and
// SpeedButton2 from PE to CA; pressing the same button again undoes the step. Answers to message
// boxes are queued on prompts, and dialogs get a ModalDriver callback, before the press, because
// the press runs the whole exchange before it returns. Test data changed behind an open browser
// may need recarrega and a new locate before the next press.
int historico(int ordem, const char* tipo) {
    return db::defaultDatabase()
        ->connection()
        .scalar(
            "SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = :I AND "
            "TIPO = :T",
            {{"I", ordem}, {"T", QString(tipo)}})
        .toInt();
}
// The login dialog answered with a user and password.
ui::ModalDriver::Callback login(const QString& usuario, const QString& senha, bool cancela = false) {
    // Captures by copy, because the dialog runs this callback after login() has returned and its
    // arguments may be gone.
    return [=](ui::Form& f) {
        auto& l = static_cast<TF_LoginOrdemCompra&>(f);
        l.FormActivate();
        // The name is typed after FormActivate so that activation cannot replace it. With no name
        // given, the one already in the dialog stands, which is how the approval tests log in as
        // the current user.
        if (!usuario.isEmpty()) l.Edit1->setText(usuario);
        hands::type(l.Edit2, senha);
        hands::press(l.B_Ok);
        // Cancel is pressed only while conectou is still 0, so an accepted login keeps the result
        // of its Ok.
        if (cancela && l.conectou == 0) hands::press(l.B_Cancel);
        return l.modalResult();
    };
}
}  // namespace

TEST_F(Ordens, ClosingAnOrderWithinTheTableClosesItAndStoresTheApprovalAttachment) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    EXPECT_TRUE(j.SpeedButton1->isEnabled());
    EXPECT_FALSE(j.SpeedButton4->isEnabled());
    // The user stood in the base date; after the question the keys go on in the calendar, on the same order.
    hands::pressKey(j.cxDatePeriodo, "Home");
    // The answer must be queued before the press, since the question appears while the press is
    // still running.
    prompts->answer(ui::mrYes, "Deseja fechar a ordem selecionada?");
    hands::press(j.SpeedButton1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(situacao(7), "FE");
    // The Home key had put the focus in the date field, so finding it in the planner shows that
    // the closing moved it.
    EXPECT_EQ(j.focusWidget(), j.DBPlanner2);
    EXPECT_EQ(j.MainTable->fieldByName("Número Ordem Compra").asInteger(), 7);
    EXPECT_EQ(j.MainTable->fieldByName("Situação").asString(), "FE");
    EXPECT_EQ(
        scalar("SELECT USUARIO_FECHAMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7")
            .toString(),
        "FATURISTA");
    // The attachment is found by base table 8 and the order number as its key; the queries below
    // use the key alone.
    const QByteArray pdf =
        scalar("SELECT ANEXO FROM KORVA_GER.WORKFLOW_ANEXO WHERE ID_TABELA_BASE = 8 AND CHAVE = 7")
            .toByteArray();
    // A PDF file starts with these four characters, so this checks that a real document was stored
    // and not just a row.
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(scalar("SELECT NOME_ANEXO FROM KORVA_GER.WORKFLOW_ANEXO WHERE CHAVE = 7").toString(),
              "OC_MATERIA_PRIMA7");

    // Undoing the closing reopens it; closing again replaces the single attachment.
    prompts->answer(ui::mrYes, "Deseja desfazer o fechamento?");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(situacao(7), "PE");
    prompts->answer(ui::mrYes, "Deseja fechar");
    hands::press(j.SpeedButton1);
    // Two closings with an undo between them must leave one row; a count of 2 would mean the
    // second closing added instead of replacing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_GER.WORKFLOW_ANEXO WHERE CHAVE = 7").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, PaymentFormsBelowAHundredRefuseTheClosingBeforeAnyQuestion) {
    // Row 72 drops from 40 to 39.99, so the order's payment forms add up to 99.99 instead of 100.
    // One hundredth is enough to refuse.
    exec(
        "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET PORCENTAGEM = 39.99 WHERE "
        "ID_FORMA_PAGAMEN_ORDEM_COMPRA = 72");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    // Only the refusal is queued and no closing question, which fixes the order of the checks:
    // percentages first, then the question.
    prompts->answer(ui::mrOk, "Percentual informado na Ordem de Compra: 99,99%!");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(situacao(7), "PE");
    // An instalment one cent above its day's cash is refused with the daily limit on.
    exec(
        "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET PORCENTAGEM = 40, CAIXA_DISPONIVEL = "
        "VALOR_PARCELA - 0.01 "
        "WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = 72");
    // The percentages add up to 100 again, so the refusal now comes from the cash limit. The
    // browser is not reloaded in between; the press itself must pick up the changed payment row.
    prompts->answer(ui::mrOk, "excedeu o \"Caixa Disponível\" para esta data na empresa 1!");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(situacao(7), "PE");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A company that requires the monitoring number refuses to close an order without it, and closes it once typed.
TEST_F(Ordens, AMissingMonitoringNumberRefusesTheClosing) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET OBRIGAT_NUMERO_MONITORAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    // Two blanks rather than NULL: a number made of spaces must count as missing.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET NUMERO_MONITORAMENTO_TAC = '  ' WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    // Unlike the payment checks, this one comes after the question, so both answers are queued in
    // the order they are used.
    prompts->answer(ui::mrYes, "Deseja fechar a ordem selecionada?");
    prompts->answer(ui::mrOk, "É necessário informar o campo \"Nº. Monitoramento TAC\"");
    hands::press(j.SpeedButton1);
    // Zero left over proves that the question and the refusal both appeared.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(7), "PE");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET NUMERO_MONITORAMENTO_TAC = 'TAC-7' WHERE ID_ORDEM_COMPRA_GADO = 7");
    recarrega(j);
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    prompts->answer(ui::mrYes, "Deseja fechar a ordem selecionada?");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(situacao(7), "FE");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, PricesAboveTheMarginAskForAJustification) {
    // The situation AM on one item is enough to make the closing ask for a justification.
    exec("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET SITUACAO = 'AM' WHERE ID_ITEM_ORDEM_COMPRA_GADO = 71");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    // The callback captures this by reference, so changing the text between the presses lets one
    // driver type blanks first and a real justification later.
    QString texto = "   ";
    ui::ModalDriver driver;
    driver.on("F_OrdemCompraJustificativaPreco", [&](ui::Form& f) {
        auto& d = static_cast<TF_OrdemCompraJustificativaPreco&>(f);
        hands::type(d.MemoJustificativa, texto);
        hands::press(d.btnConfirmar);
        return d.modalResult();
    });
    // Only blanks: the closing is undone.
    prompts->answer(ui::mrYes, "Deseja fechar").answer(ui::mrOk, "Atenção Informe a Justificativa");
    hands::press(j.SpeedButton1);
    // The user had already said yes to closing, so PE here shows that a blank justification takes
    // the order back to its earlier state.
    EXPECT_EQ(situacao(7), "PE");
    texto = "Lote de novilhos precoces";
    prompts->answer(ui::mrYes, "Deseja fechar");
    hands::press(j.SpeedButton1);
    EXPECT_EQ(situacao(7), "FE");
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA_ACIMA_TABELA FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                     "ID_ORDEM_COMPRA_GADO = 7")
                  .toString(),
              texto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, CancellingAndUndoingTheCancellation) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    ui::ModalDriver driver;
    driver.on("F_JustificativaOrdemCompraGado", [](ui::Form& f) {
        auto& d = static_cast<TF_JustificativaOrdemCompraGado&>(f);
        hands::type(d.DBMemo1, "Pecuarista desistiu");
        hands::press(d.B_Sair);
        return d.modalResult();
    });
    // The yes goes to the question; the reason itself is typed in the dialog handled by the driver
    // above.
    prompts->answer(ui::mrYes, "Deseja cancelar a ordem selecionada?");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(situacao(7), "CA");
    EXPECT_EQ(scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                     "ID_ORDEM_COMPRA_GADO = 7")
                  .toString(),
              "Pecuarista desistiu");
    prompts->answer(ui::mrYes, "Deseja desfazer o cancelamento?");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(situacao(7), "PE");
    // Undoing must clear the reason to NULL, not merely restore the situation, or a live order
    // would keep a cancellation text.
    EXPECT_TRUE(scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE "
                       "ID_ORDEM_COMPRA_GADO = 7")
                    .isNull());
    // An order with a reception cannot be cancelled.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 1));
    // Order 1 is set to PE so that its situation permits cancelling and only the reception can
    // cause the refusal. The reload and second locate bring the browser in line with the changed
    // row.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE' WHERE ID_ORDEM_COMPRA_GADO = 1");
    recarrega(j);
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 1));
    prompts->answer(ui::mrOk, "Existe Recebimento Gado");
    hands::press(j.SpeedButton2);
    EXPECT_EQ(situacao(1), "PE");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheSecondUserPasswordIsCheckedAgainstItsHash) {
    auto& conn = db_->host();
    int id = 0;
    // The name matches regardless of case, and the user's id comes back through the last argument.
    EXPECT_TRUE(db::Authenticator::check(conn, "faturista", "frigovale", id));
    EXPECT_EQ(id, 41);
    EXPECT_FALSE(db::Authenticator::check(conn, "FATURISTA", "errada", id));
    // A failed check resets the id to 0, so the 41 from the call before cannot be mistaken for a
    // valid user.
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(db::Authenticator::check(conn, "FISCAL", "frigovale", id));   // no hash
    EXPECT_FALSE(db::Authenticator::check(conn, "NINGUEM", "frigovale", id));  // unknown user
    db::Authenticator::setPassword(conn, "FISCAL", "outra");
    EXPECT_TRUE(db::Authenticator::check(conn, "FISCAL", "outra", id));
    // The stored value must differ from the password, which shows that it is not kept as plain
    // text.
    EXPECT_NE(scalar("SELECT HASH FROM KORVA.USUARIO_SENHA WHERE USERNAME = 'FISCAL'").toString(), "outra");
    EXPECT_THROW(db::Authenticator::setPassword(conn, "NINGUEM", "x"), std::runtime_error);

    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    ASSERT_TRUE(j.SpeedButton4->isEnabled());
    // Wrong password, then cancelled: nothing happens.
    {
        // Each driver lives in its own block, so the handler for this form is gone before the next
        // attempt registers another.
        ui::ModalDriver d;
        d.on("F_LoginOrdemCompra", login({}, "errada", true));
        // A refused login that is then cancelled gives two messages, in this order.
        prompts->answer(ui::mrOk, "Senha e usuário não combinam !")
            .answer(ui::mrOk, "Usuário e Senha não conferem!");
        hands::press(j.SpeedButton4);
    }
    // Another user's valid password fails like a wrong one.
    {
        ui::ModalDriver d;
        // This pair was accepted by the direct check above, so the refusal here shows that the
        // dialog ties the password to the current user.
        d.on("F_LoginOrdemCompra", login("FISCAL", "outra", true));
        prompts->answer(ui::mrOk, "Senha e usuário não combinam !")
            .answer(ui::mrOk, "Usuário e Senha não conferem!");
        hands::press(j.SpeedButton4);
    }
    // The right password without the approval right.
    exec("DELETE FROM KORVA_PEC.PERMISSAO_APROVACAO");
    {
        ui::ModalDriver d;
        d.on("F_LoginOrdemCompra", login({}, "FrigoVale"));  // typed in lower case
        prompts->answer(ui::mrOk, "Usuário sem permissão para esta operação!");
        hands::pressKey(j.cxDatePeriodo, "Home");
        hands::press(j.SpeedButton4);
        EXPECT_EQ(j.focusWidget(), j.DBPlanner2);  // after the message, the keys go on in the calendar
        EXPECT_EQ(j.MainTable->fieldByName("Número Ordem Compra").asInteger(), 4);
    }
    // After three failed attempts the order is still closed, and no approval was logged.
    EXPECT_EQ(situacao(4), "FE");
    EXPECT_EQ(historico(4, "AP"), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// One server answer and the outcome it must lead to; erro is read only when aprova is false.
struct CasoWebhook {
    const char* nome;
    int status;
    const char* corpo;
    bool aprova;
    QString erro;  // contained in the error shown
};

class WebhookTest : public Ordens, public ::testing::WithParamInterface<CasoWebhook> {
  protected:
    // Each case gets its own server, so the request count below covers that case alone.
    fakes::FakeHttpService api;
};

TEST_P(WebhookTest, ApprovalIsPostedToTheIntegrationApiAndStandsOrFallsWithIt) {
    const CasoWebhook& c = GetParam();
    // The address is known only once the fake server runs, so it is bound here as a parameter. The
    // resource row below points to this API by id 1.
    exec(
        "INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) VALUES (1, "
        "'ArdenoWebhooks', :U, "
        "'integra', 'segredo')",
        {{"U", QString::fromStdString(api.baseUrl())}});
    exec(
        "INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
        "STORED_PROCEDURE) "
        "VALUES (10, 1, 'OrdemCompraAnimais', 'webhooks/ordem-compra')");
    // The STORED_PROCEDURE column holds the path without a leading slash; the request must still
    // arrive at /webhooks/ordem-compra.
    api.on("POST", "/webhooks/ordem-compra", fakes::Reply(c.status, c.corpo));
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    ui::ModalDriver d;
    d.on("F_LoginOrdemCompra", login({}, "frigovale"));
    prompts->answer(ui::mrYes, "Deseja aprovar a ordem selecionada?");
    hands::press(j.SpeedButton4);
    // Asserted rather than expected, because the checks below read the last request and make no
    // sense without one.
    ASSERT_EQ(api.requests().size(), 1u);
    const auto envio = net::Json::parse(api.lastRequest().body);
    EXPECT_EQ(envio["documento"], "OrdemCompraAnimais");
    EXPECT_EQ(envio["operacao"], "insert");
    // The order number travels twice: as the number 4 here and as the text "4" in the data.
    EXPECT_EQ(envio["id_integracao"], 4);
    EXPECT_EQ(envio["dados"]["documento"], "4");
    EXPECT_EQ(envio["dados"]["itens"].size(), 2u);
    EXPECT_EQ(envio["dados"]["forma_pagamento"].size(), 2u);
    if (c.aprova) {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(situacao(4), "AP");
        EXPECT_EQ(historico(4, "AP"), 1);
        // Undoing posts operation 'D' and logs "CA".
        ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
        prompts->answer(ui::mrYes, "Deseja desfazer aprovação?");
        hands::press(j.SpeedButton4);
        EXPECT_EQ(situacao(4), "FE");
        EXPECT_EQ(historico(4, "CA"), 1);
        // The last request is now the one sent by the undo, so the approval's insert must have
        // been followed by a delete.
        EXPECT_EQ(net::Json::parse(api.lastRequest().body)["operacao"], "delete");
    } else {
        // This must stop the test when it fails, since the next lines read the first error.
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].startsWith("Erro ao comunicar com o WebHooks \r")) << erros[0].toStdString();
        EXPECT_TRUE(erros[0].contains(c.erro)) << erros[0].toStdString();
        // The approval and its log entry depend on the reply: after a refusal the order stays FE
        // and has no AP entry.
        EXPECT_EQ(situacao(4), "FE");
        EXPECT_EQ(historico(4, "AP"), 0);
    }
}

// HTTP 200 alone does not approve: Recusado and ForaDoPadrao both answer 200 and fail, one for its
// ERRO status and one for having no status at all. The last argument names each case after nome,
// which must therefore be unique and contain only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebhookTest,
    ::testing::Values(CasoWebhook{"Ok", 200, R"({"status":"OK","message":"recebido"})", true, {}},
                      CasoWebhook{"Recusado", 200, R"({"status":"ERRO","message":"Pecuarista sem cadastro"})",
                                  false, "Pecuarista sem cadastro"},
                      CasoWebhook{"ForaDoPadrao", 200, R"({"resultado":"?"})", false, ""},
                      CasoWebhook{"Proibido", 403, "", false, "403"}),
    [](const ::testing::TestParamInfo<CasoWebhook>& i) { return std::string(i.param.nome); });

}  // namespace ordens_test
