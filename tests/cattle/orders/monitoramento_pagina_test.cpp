// The order's monitoring page against the fake service: a new request after the priority dialog, the
// refresh of the open request that gives the order its monitoring number, and a farm without CAR.
#include <nlohmann/json.hpp>

#include "cattle/orders/ordem_compra_detalhe_prioridade_monitoramento.h"
#include "platform/ui/controls.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {
using fakes::Reply;
// Runs the order window against an HTTP service living inside the test. The stored integration
// address is pointed at it, so the page's own requests arrive there and can be inspected.
class MonitoramentoPagina : public Ordens {
  protected:
    // The base set-up goes first because the updates below need its database. The login answer is
    // registered here since all tests share it; the other answers belong to each test.
    void SetUp() override {
        Ordens::SetUp();
        exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 60", {{"U", QString::fromStdString(fake.baseUrl())}});
        // The plant uses the farm-monitoring integration: the order window offers its page.
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_INTEGRACAO_NICEPLANET = 1");
        fake.on("POST", "/autenticacao", Reply(200, R"({"X-Token":"tok-1"})"));
    }
    void TearDown() override {
        // A scripted message that never appeared is a failure too. This is what proves that each
        // expected prompt was shown, and it is checked before the base fixture is taken down.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        Ordens::TearDown();
    }
    // A member, so that the service is still there while the base fixture shuts down.
    fakes::FakeHttpService fake;
};
}  // namespace

TEST_F(MonitoramentoPagina, ANewRequestAndItsAnswerGiveTheOrderItsNumber) {
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-5002-ABC' WHERE ID_PROPRIEDADE_RURAL = 203");
    // With no earlier request for the order, the page has to start by offering a new one.
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 3");
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Solicitar Monitoramento");
        // The priority dialog, cancelled: nothing is asked of the service.
        ui::ModalDriver m;
        // Captured by reference by the dialog handler: one handler plays both visits, first
        // cancelling and then sending, according to the value at the time of the press.
        bool urgente = true;
        // Handlers are found by form name. This one does what the user would do in the dialog and
        // returns its modal result, which tells the page whether to go on.
        m.on("F_OrdemCompraDetalhePrioridadeMonitoramento", [&](ui::Form& f) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(f);
            p.FormShow();
            EXPECT_TRUE(p.pnlPropriedade->isHidden());  // one farm only
            if (!urgente) {
                hands::press(p.btnCancelar);
                return p.modalResult();
            }
            hands::choose(p.rdgPrioridade, "Urgente");
            hands::type(p.edtObservacao, "embarque amanha");
            hands::press(p.btnSolicitar);
            return p.modalResult();
        });
        urgente = false;
        hands::pickTab(d.tabMonitoramento);
        hands::press(d.btnIntegracaoNicePlanet);
        // Not even the login was sent, so the dialog is answered before the service is contacted.
        EXPECT_TRUE(fake.requests().empty());
        urgente = true;
        fake.on("POST", "/solicitacao", Reply(200, R"({"error":false,"status":"ok","insert_id":"901","status_solicitacao":"0"})"));
        // Queued before the press because the message comes up while the press is still running.
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::pickTab(d.tabMonitoramento);
        hands::press(d.btnIntegracaoNicePlanet);
        // ASSERT inside the lambda leaves only the lambda; the checks after noEditor still run.
        ASSERT_EQ(d.Q_OrdemCompraMonitoramento->recordCount(), 1);
        // The service's insert_id becomes the request's key here, the one later used in the
        // consultation paths. Its status "0" is shown as "Em Aberto".
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("ID_SOLICITACAO").asString(), "901");
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("DESCRICAO_SOLICITACAO").asString(), "Em Aberto");
        // The priority is the order's, saved with it.
        EXPECT_EQ(d.MainTable->fieldByName("PRIORIDADE_SOLICITACAO").asInteger(), 1);
        // The window's record already holds priority 1 while the stored order still has 0: sending
        // a request does not save the order.
        EXPECT_EQ(scalar("SELECT PRIORIDADE_SOLICITACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3").toInt(), 0);
        // The one button serves both steps; with an open request it consults instead of asking for
        // another.
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Consultar Monitoramento");

        // The open request is refreshed: answered, the order gets the monitoring number.
        fake.on("GET", "/solicitacao_consulta/901",
                Reply(200, R"([{"status":"ok","status_solicitacao":"2","parecer":"ok","data_conclusao":"2024-03-06 10:00:00"}])"));
        // Fetched after the consultation has answered status "2". The result "1" is shown as
        // "Liberado", and the id becomes the order's monitoring number.
        fake.on("GET", "/monitoramento/901",
                Reply(200, R"([{"situacao":"1","id":"M-77","biomas":"Cerrado","latitude":"-20.46","anotacoes":"sem alertas",)"
                           R"("data_monitoramento":"2024-03-05 14:07:09","blockChainHash":"0xab12"}])"));
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::press(d.btnIntegracaoNicePlanet);
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->fieldByName("DESCRICAO_MONITORAMENTO").asString(), "Liberado");
        // Number and priority are read together: the answer stored M-77 and, with it, the priority
        // 1 that was only in the window until now.
        EXPECT_EQ(scalar("SELECT NUMERO_MONITORAMENTO_TAC || '|' || PRIORIDADE_SOLICITACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO "
                         "WHERE ID_ORDEM_COMPRA_GADO = 3")
                      .toString(),
                  "M-77|1");
        // The farm as analysed stays with the request.
        EXPECT_EQ(scalar("SELECT BIOMA || '|' || LATITUDE || '|' || ANOTACOES || '|' || BLOCKCHAINHASH || '|' || "
                         "TO_CHAR(DATA_MONITORAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO "
                         "WHERE ID_SOLICITACAO = '901'")
                      .toString(),
                  "Cerrado|-20.46|sem alertas|0xab12|05/03/2024 14:07:09");
        // Once answered, the request is no longer open and the button offers a new one again.
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Solicitar Monitoramento");

        // Without a receiving farm the receiving button offers none and stops at the CAR.
        prompts->answer(ui::mrOk, "É Necessário informar o número do car");
        // The answer queued above is this press's only expected effect; if the message did not
        // come, TearDown would report it as left over.
        hands::press(d.btnSolicitacaoReceb);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The farm typed on the order and not yet saved is the one asked about, and the order is saved with its
// farm, priority and monitoring number at once when the answer comes.
TEST_F(MonitoramentoPagina, TheFarmTypedAndNotYetSavedIsTheOneAsked) {
    // The farm stored on the order gets a CAR of its own as well, so a request wrongly made for it
    // would not be stopped by a missing number.
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-5002-ABC' WHERE ID_PROPRIEDADE_RURAL = 202");
    // The order's rancher, known to the service, owns a second farm.
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-7007-XYZ', CODIGO_FAZENDA_INTEGRACAO = 'FAZ-5520', "
         "ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = 202) "
         "WHERE ID_PROPRIEDADE_RURAL = 204");
    exec("UPDATE KORVA_PEC.PECUARISTA SET ID_INTEGRACAO = 'PEC-7722' WHERE ID_PECUARISTA = 102");
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 7");
    fake.on("POST", "/solicitacao", Reply(200, R"({"error":false,"status":"ok","insert_id":"903","status_solicitacao":"0"})"));
    // Reads farm, priority and monitoring number straight from the table, past the window, so that
    // unsaved edits cannot be mistaken for stored ones.
    const auto guardado = [&] {
        return scalar("SELECT ID_PROPRIEDADE_RURAL || '|' || PRIORIDADE_SOLICITACAO || '|' || NUMERO_MONITORAMENTO_TAC "
                      "FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7")
            .toString();
    };
    // Taken before the window opens, to compare with the order after the request.
    const QString antes = guardado();
    abre();
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        // Goes through the page's field as a user would and leaves 204 in the window only; without
        // it the rest would test the stored farm.
        ASSERT_TRUE(hands::typeOnPage(d.DBEdit3, "204"));
        // Starts at a value no farm here has, so a dialog that never opened fails the comparison
        // with 204.
        double oferecida = 0;
        ui::ModalDriver m;
        m.on("F_OrdemCompraDetalhePrioridadeMonitoramento", [&](ui::Form& f) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(f);
            p.FormShow();
            // Read after FormShow and before sending: the farm the dialog proposes by itself, with
            // no choice made by the test.
            oferecida = p.propriedadeEscolhida();
            hands::choose(p.rdgPrioridade, "Urgente");
            hands::press(p.btnSolicitar);
            return p.modalResult();
        });
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::pickTab(d.tabMonitoramento);
        hands::press(d.btnIntegracaoNicePlanet);
        EXPECT_EQ(oferecida, 204);
        // The login is recorded among the requests too, hence the filter on the path before
        // counting.
        std::vector<nlohmann::json> enviados;
        for (const auto& r : fake.requests())
            if (r.path == "/solicitacao") enviados.push_back(nlohmann::json::parse(r.body));
        ASSERT_EQ(enviados.size(), 1u);
        // FAZ-5520 is the integration code given to farm 204 above, so the body carries the typed
        // farm and not the stored one.
        EXPECT_EQ(enviados[0]["propriedade"], "FAZ-5520");
        EXPECT_EQ(scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_SOLICITACAO = '903'").toInt(),
                  204);
        EXPECT_EQ(d.btnIntegracaoNicePlanet->caption(), "Consultar Monitoramento");
        // Nothing of the order is stored yet.
        EXPECT_EQ(guardado(), antes);

        fake.on("GET", "/solicitacao_consulta/903",
                Reply(200, R"([{"status":"ok","status_solicitacao":"2","parecer":"ok","data_conclusao":"2024-03-06 10:00:00"}])"));
        // Only the result and the id come back this time; the other analysis fields may be absent.
        fake.on("GET", "/monitoramento/903", Reply(200, R"([{"situacao":"1","id":"M-79"}])"));
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::press(d.btnIntegracaoNicePlanet);
        // All three values reach the table in one go: the typed farm, the priority chosen in the
        // dialog and the number from the answer.
        EXPECT_EQ(guardado(), "204|1|M-79");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The receiving farm's button refreshes that farm's open request by that farm's CAR: without one it stops
// there, whatever the main farm has.
TEST_F(MonitoramentoPagina, TheReceivingFarmsRequestGoesByItsOwnCar) {
    // The main farm has a CAR and the receiving farm has none, so the message can only come from
    // looking at the receiving farm.
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-5002-ABC' WHERE ID_PROPRIEDADE_RURAL = 203");
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = NULL WHERE ID_PROPRIEDADE_RURAL = 204");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL_RECEB = 204 WHERE ID_ORDEM_COMPRA_GADO = 3");
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 3");
    // An open request already filed under farm 204: the button has something to refresh, and the
    // missing CAR is all that holds it back.
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, "
         "ID_PROPRIEDADE_RURAL, ID_SOLICITACAO, STATUS_SOLICITACAO, DATA_SOLICITACAO) VALUES (905, 3, 204, '905', '1', SYSDATE)");
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        prompts->answer(ui::mrOk, "É Necessário informar o número do car");
        hands::pickTab(d.tabMonitoramento);
        hands::press(d.btnSolicitacaoReceb);
        // Stopped before the login. Had the main farm's CAR been used, requests would be recorded
        // here and the queued message would remain unanswered.
        EXPECT_TRUE(fake.requests().empty());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// A request for the receiving farm after one for the order's farm: it is filed under the receiving farm's
// code and sends the remark typed for it, not the one of the request before; an answer whose conclusion is a
// date without time stores that date.
TEST_F(MonitoramentoPagina, EachRequestSendsItsOwnFarmAndRemark) {
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-5002-ABC' WHERE ID_PROPRIEDADE_RURAL = 203");
    // The two farms get different CARs and codes, so a mix-up between them shows in the request
    // body.
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET NUMERO_CAR = 'MS-7007-XYZ', CODIGO_FAZENDA_INTEGRACAO = 'FAZ-5520' "
         "WHERE ID_PROPRIEDADE_RURAL = 204");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_PROPRIEDADE_RURAL_RECEB = 204 WHERE ID_ORDEM_COMPRA_GADO = 3");
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = 3");
    // Numbers the answers: the first request gets 901 and the second 902. The handler holds it by
    // reference, so the count carries on from one call to the next.
    int pedidos = 0;
    fake.on("POST", "/solicitacao", [&](const fakes::RecordedRequest&) {
        return Reply(200, R"({"error":false,"status":"ok","insert_id":")" + std::to_string(901 + pedidos++) +
                              R"(","status_solicitacao":"0"})");
    });
    // Parses the recorded request bodies in the order of arrival, leaving out the login.
    const auto enviados = [&] {
        std::vector<nlohmann::json> v;
        for (const auto& r : fake.requests())
            if (r.path == "/solicitacao") v.push_back(nlohmann::json::parse(r.body));
        return v;
    };
    abre();
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        ui::ModalDriver m;
        // The remark for the next visit to the dialog, read by reference when the handler runs.
        QString observacao;
        m.on("F_OrdemCompraDetalhePrioridadeMonitoramento", [&](ui::Form& f) {
            auto& p = static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(f);
            p.FormShow();
            // An empty remark leaves the box untouched instead of clearing it; text surviving from
            // the visit before would then be sent and caught below.
            if (!observacao.isEmpty()) hands::type(p.edtObservacao, observacao);
            hands::press(p.btnSolicitar);
            return p.modalResult();
        });
        hands::pickTab(d.tabMonitoramento);
        observacao = "embarque amanha";
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::press(d.btnIntegracaoNicePlanet);
        observacao.clear();
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        // Same dialog and same service path as the first request; the button alone decides that
        // this one is for the receiving farm.
        hands::press(d.btnSolicitacaoReceb);
        const auto v = enviados();
        ASSERT_EQ(v.size(), 2u);
        // This code is not set by the test; it comes from the demo data of farm 203, the order's
        // own farm.
        EXPECT_EQ(v[0]["propriedade"], "FAZ-4410");
        EXPECT_EQ(v[0]["observacoes"], "embarque amanha");
        EXPECT_EQ(v[1]["propriedade"], "FAZ-5520");
        // The field is sent as empty text, without "embarque amanha" from the first request.
        EXPECT_EQ(v[1]["observacoes"], "");
        // 902 is the second answer's number, so this is the row of the receiving farm's request.
        EXPECT_EQ(scalar("SELECT ID_PROPRIEDADE_RURAL FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_SOLICITACAO = '902'").toInt(),
                  204);

        // The receiving farm's request answered with a conclusion date alone.
        fake.on("GET", "/solicitacao_consulta/902",
                Reply(200, R"([{"status":"ok","status_solicitacao":"2","parecer":"ok","data_conclusao":"2024-03-05"}])"));
        fake.on("GET", "/monitoramento/902", Reply(200, R"([{"situacao":"1","id":"M-78"}])"));
        prompts->answer(ui::mrOk, "Operação realizada com sucesso!");
        hands::press(d.btnSolicitacaoReceb);
        // A date without time is stored as midnight of that day, 05/03/2024 00:00:00.
        EXPECT_EQ(scalar("SELECT TO_CHAR(DATA_CONCLUSAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_PEC.ORDEM_COMPRA_MONITORAMENTO "
                         "WHERE ID_SOLICITACAO = '902'")
                      .toString(),
                  "05/03/2024 00:00:00");
        // The receiving farm's number has its own column and does not go to
        // NUMERO_MONITORAMENTO_TAC, which the main farm's answer fills.
        EXPECT_EQ(scalar("SELECT NUMERO_MONIT_TAC_RECEB FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3").toString(),
                  "M-78");
    });
    // Errors gathered while the window was in use would appear here, joined into the failure text.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
