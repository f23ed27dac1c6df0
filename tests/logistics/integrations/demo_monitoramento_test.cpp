// The demo plant end to end: the document-manager console sends load 7701's notes and hands the load to
// its company's Trafegus monitoring; then a user opens the console window by its form name for the load,
// resolves and cancels the trip.
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "tests/fakes/fake_manager.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

TEST_F(Monitoramento, DemoLoadSentRegisteredResolvedAndCancelled) {
    fakes::FakeManager manager({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    fakes::FakeTrafegus trafegus("frigovale", "trocar-senha", kAplicacao.toStdString());
    aponta(62, trafegus.url());
    executa("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1", {{"P", manager.port()}});
    executa("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1 WHERE CODIGO_EMPRESA = 1");
    // The load's notes are issued; the console sends their documents.
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 7701");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7701);

    {
        TF_eDoc console;
        QStringList registro;
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            korva::test::press(c.btnEnvia);
            registro = c.RichEditLog->lines();
            return int(ui::mrOk);
        });
        console.gerenciarRomaneio();
        EXPECT_EQ(manager.batches().size(), 1u) << registro.join("\n").toStdString();
        EXPECT_NE(registro.indexOf("Envio da Integração Concluída!"), -1) << registro.join("\n").toStdString();
    }
    EXPECT_EQ(status(), "2");  // inserted, then effected
    EXPECT_EQ(valor("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString(), "9001");
    ASSERT_FALSE(trafegus.chamadas().empty());
    EXPECT_EQ(trafegus.chamadas().back(), "PUT /viagem/9001/status");
    EXPECT_TRUE(identificadores().contains("InserirViagem Romaneio: 7701 INCLUSÃO"));

    // Opened by its form name: it asks for a load of the current company.
    RegistraIntegracaoMonitoramentoViagens();
    prompts->answerInput("7799", ui::mrOk, "Romaneio");
    prompts->answer(ui::mrOk, "Romaneio 7799 não encontrado");
    EXPECT_EQ(ui::createWindow("F_IntegracaoMonitoramentoViagens"), nullptr);
    prompts->answerInput("7701", ui::mrOk, "Romaneio");
    std::unique_ptr<ui::Form> janela(ui::createWindow("F_IntegracaoMonitoramentoViagens"));
    ASSERT_NE(janela, nullptr);
    ui::ModalDriver driver;
    driver.on("F_IntegracaoMonitoramentoViagens", [&](ui::Form& f) {
        auto& j = static_cast<TF_IntegracaoMonitoramentoViagens&>(f);
        EXPECT_EQ(j.caption(), "Integração Monioramento de Viagem - Trafegus");
        korva::test::press(j.btnCorrige);
        prompts->answer(ui::mrYes, "Confirma o cancelamento");
        korva::test::press(j.btnCancela);
        return int(ui::mrOk);
    });
    janela->showModal();
    EXPECT_EQ(status(), "3");
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace
}  // namespace monitoramento_test
