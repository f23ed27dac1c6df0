// The load console beyond its grid: the trip CT-e and manifests of the current load, the spreadsheet
// export, the print-only panel of a company without NF-e, and the service readings for callers that take
// the values themselves.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "logistics/integrations/monitoramento_viagem.h"
#include "platform/db/settings.h"
#include "tests/fakes/fake_safe_trace.h"
#include "tests/fakes/fake_sivira.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class RomaneioTest : public manager_test::ManagerTest {
  protected:
    // Two loads: 9901 with notes 101 and 102 (a CT-e of trip 70 carries note 101, a manifest carries
    // note 102), 9902 with note 103 and nothing else.
    void cargas() {
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '5025067839359200014655001000000604102819069' "
                          "|| '7' WHERE ID_NOTA_FISCAL = 101");
        db.host().execute(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, NUMERO_DOCUMENTO, SERIE, "
            "SITUACAO, FORMA_EMISSAO, VALOR_TOTAL) VALUES (103, 1, 'F', 606, '1', 'D', 1, 1234.5)");
        const int notas[][2] = {{101, 9901}, {102, 9901}, {103, 9902}};
        for (const auto& n : notas)
            db.host().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, "
                              "SEQUENCIAL_ROMANEIO, PESO_BRUTO) VALUES (:S, :ID, :R, 1050)",
                              {{"S", n[0] + 8000}, {"ID", n[0]}, {"R", n[1]}});
        db.host().execute("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                          "FORMA_EMISSAO) VALUES (501, 1, 77, '1', 'D', 1)");
        db.host().execute("INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) "
                          "SELECT 1, 501, 55, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101");
        db.host().execute("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (70, 9600)");
        db.host().execute("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) "
                          "VALUES (1, 70, 501)");
        db.host().execute("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                          "SITUACAO_FECHAMENTO) VALUES (601, 1, 15, 'D', 'F')");
        db.host().execute("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
                          "ID_NOTA_FISCAL) VALUES (1, 601, 3, 102)");
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 9901);
        InsereClausulaIn(14, 9902);
    }

    // Ticks exactly the given notes of the load list and goes back to its first row.
    static void marcar(TF_eDoc& c, const QList<int>& notas) { manager_test::marcarNotas(c.DBTVRomaneio, notas); }

    TF_eDoc console;
};

// "Reenvia Email" on the load tab queues the carrier's e-mail and each customer's shipping file, with its own
// order number in the mail's subject and text; the manager refusing its print setting (nothing prints
// here) stops neither.
TEST_F(RomaneioTest, ResentMailQueuesTheCarrierMailAndTheShippingFileNamingTheNotesOrder) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', TIPO_DOCUMENTO = 1, SEQUENCIAL_NOTA = 7101, "
                      "CHAVE_ACESSO = '50260312345678000195550010000005011000073010' WHERE ID_NOTA_FISCAL = 7301");
    db.host().execute("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                      "VALUES (8801, 3, 'Romaneio <SEQUENCIAL_ROMANEIO>', '<lista_dados_notas>')");
    db.host().execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (8801, 'Transvale')");
    db.host().execute("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                      "VALUES (8801, 8801, 'FA', 'a@transvale.com.br')");
    db.host().execute("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                      "ID_AUTO_TEXTO, ENVIAR_EMAIL_TRANSPORTADORA) VALUES (8801, 8801, 'Transvale Ltda', 8801, 1)");
    db.host().execute("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 8801 WHERE SEQUENCIAL_ROMANEIO = 500");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 500);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        marcar(c, {7301});
        prompts->answer(ui::mrYes, "Deseja reenviar o email da nota Fiscal eletrônica?");
        manager.exceptionNext("GET", "nfe/modo", "EspdManNFeException", "Modo nao disponivel");
        hands::press(c.btnReenviaEmail);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(db.host().scalar("SELECT ASSUNTO || ' | ' || MENSAGEM FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7")
                  .toString(),
              "Expedição do pedido 7001 | Segue o arquivo da expedição do pedido 7001.");
    EXPECT_EQ(db.host().scalar("SELECT DESTINATARIO || ' | ' || ASSUNTO FROM KORVA.NOTIFICACAO "
                               "WHERE ID_PROCESSO_NOTIFICACAO = 3").toString(),
              "a@transvale.com.br | Romaneio 500");
}

// The first load brings its trip's CT-e and its manifest as tabs; only a move to another load looks them
// up again.
TEST_F(RomaneioTest, TheCurrentLoadShowsItsTripAndManifest) {
    cargas();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetRomaneio->tabVisible());
        EXPECT_TRUE(c.TabSheetViagem->tabVisible());
        EXPECT_TRUE(c.TabSheetMDFe->tabVisible());
        EXPECT_EQ(c.v_id_viagem_romaneio, 70);
        EXPECT_EQ(c.v_sequencial_romaneio_viagem, 9901);
        EXPECT_EQ(c.Q_Viagem->fieldByName("ID_CTE").asInteger(), 501);
        EXPECT_EQ(c.Q_MDFe->fieldByName("ID_MDFE").asInteger(), 601);
        EXPECT_EQ(c.Q_Romaneio->fieldByName("PESO_BRUTO").displayText(), "1.050,000");
        EXPECT_TRUE(c.btnComprovante->isVisibleTo(&c));
        EXPECT_TRUE(c.btnDocumentos->isVisibleTo(&c));
        // On the manifest tab the load's receipts, documents, invalidation and certificates are not offered;
        // they come back with the load tab.
        const std::initializer_list<QWidget*> daCarga = {c.btnComprovante, c.btnDocumentos, c.btnInutiliza,
                                                         c.btnTermoCompromisso};
        hands::pickTab(c, "TabSheetMDFe");
        for (QWidget* w : daCarga) EXPECT_FALSE(hands::whyUnusable(w).isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(hands::whyUnusable(c.BtnCertificados).isEmpty());
        for (QWidget* w : std::initializer_list<QWidget*>{c.btnEncerra, c.btnExporta, c.btnPreview})
            EXPECT_EQ(hands::whyUnusable(w), QString()) << w->objectName().toStdString();
        hands::pickTab(c, "TabSheetRomaneio");
        for (QWidget* w : daCarga) EXPECT_EQ(hands::whyUnusable(w), QString()) << w->objectName().toStdString();
        EXPECT_FALSE(hands::whyUnusable(c.btnEncerra).isEmpty());

        c.Q_Romaneio->first();
        c.Q_Romaneio->next();  // the second note of the same load
        EXPECT_EQ(c.v_sequencial_romaneio_selecionado, 9901);
        c.Q_Romaneio->last();  // load 9902: no CT-e, the trip stays that of the last load that had one
        EXPECT_EQ(c.v_sequencial_romaneio_selecionado, 9902);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_TRUE(aberto);

    // Opened on trips afterwards, the console lists the trips of key 14 again, not the load's CT-e.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 70);
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_EQ(c.Q_Viagem->recordCount(), 1);
        EXPECT_FALSE(c.btnComprovante->isVisibleTo(&c));
        EXPECT_TRUE(c.btnDocumentos->isVisibleTo(&c));
        EXPECT_EQ(c.v_sequencial_romaneio_viagem, 0);
        return int(ui::mrOk);
    });
    console.gerenciarViagem();
}

// Sending on the load tab ends with the carrier e-mail of the load whose note was authorised.
TEST_F(RomaneioTest, SendingALoadQueuesTheCarrierEmail) {
    cargas();
    db.host().execute("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 9902");
    db.host().execute("UPDATE KORVA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigovale.com.br'");
    db.host().execute("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                      "VALUES (8801, 3, 'Romaneio <SEQUENCIAL_ROMANEIO>', '<lista_dados_notas>')");
    db.host().execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (8801, 'Transvale')");
    db.host().execute("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                      "VALUES (8801, 8801, 'FA', 'a@transvale.com.br')");
    db.host().execute("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                      "ID_AUTO_TEXTO, ENVIAR_EMAIL_TRANSPORTADORA) VALUES (8801, 8801, 'Transvale Ltda', 8801, 1)");
    db.host().execute("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, "
                      "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO) VALUES (9901, 1, 8801, 'ABC1D23')");
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET NUMERO_NOTA = 604 WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 8101 WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 101");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        hands::press(c.btnEnvia);
        // The list shows the sent note's new situation and keeps it ticked.
        EXPECT_TRUE(c.Q_Romaneio->locate("ID_NOTA_FISCAL", 101));
        EXPECT_EQ(c.Q_Romaneio->fieldByName("SITUACAO").asString(), "A");
        EXPECT_EQ(c.Q_Romaneio->fieldByName("SEL").asInteger(), 1);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(db.host().scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
              "A");
    EXPECT_EQ(db.host()
                  .scalar("SELECT DESTINATARIO || ' ' || ASSUNTO FROM KORVA.NOTIFICACAO "
                          "WHERE TABELA = 'KORVA_NFE.NOTA_FISCAL'")
                  .toString(),
              "a@transvale.com.br Romaneio 9901");
}

TEST_F(RomaneioTest, LoadListIsExportedToTheChosenSpreadsheet) {
    cargas();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("carga.xlsx");
    prompts->answerFile(ui::PromptType::SaveFile, arquivo);
    prompts->answer(ui::mrOk, "Exportação do grid concluída.");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(c.btnExportaRomaneioExcel->isVisibleTo(&c));
        hands::press(c.btnExportaRomaneioExcel);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");  // a spreadsheet package
}

// A company that prints its notes on forms gets the print panel; the manager is never asked.
TEST_F(RomaneioTest, CompanyWithoutNfeGetsThePrintPanelOnly) {
    cargas();
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    for (int entrada = 0; entrada < 2; ++entrada) {
        SCOPED_TRACE(entrada);
        bool aberto = false;
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            aberto = true;
            EXPECT_FALSE(c.Panel1->isVisibleTo(&c));
            EXPECT_TRUE(c.Pnl_Impressao->isVisibleTo(&c));
            EXPECT_FALSE(c.BtnCancelaFormulario->isEnabled());
            EXPECT_TRUE(c.BtnCancelaIntegral->isEnabled());
            return int(ui::mrOk);
        });
        if (entrada == 0)
            console.gerenciarRomaneio();
        else
            console.gerenciarNFe(103);
        EXPECT_TRUE(aberto);
    }
    EXPECT_TRUE(manager.received().empty());

    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(c.Panel1->isVisibleTo(&c));
        EXPECT_FALSE(c.Pnl_Impressao->isVisibleTo(&c));
        return int(ui::mrOk);
    });
    console.gerenciarNFe(103);
}

TEST_F(RomaneioTest, StatusReadingsForCallersThatTakeTheValues) {
    struct Caso {
        std::string modo;
        int esperado;
    };
    const Caso casos[] = {{"Normal", 0}, {"FSDA", 1}, {"DPEC", 2}, {"SCAN", 3},
                          {"SVCAN", 4},  {"EPEC", 4}, {"SVCRS", 5}, {"OUTRO", 9}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        {
            auto trava = manager.lock();
            manager.service().modo = c.modo;
        }
        TStatusNFCe anterior;
        anterior.Modo = 9;
        console.configurarConexaoManager();
        const TStatusNFCe s = TF_eDoc::ValidarStatusNFeParametros(console.ConsultarStatusNFeParametros(), "|",
                                                                   anterior);
        EXPECT_EQ(s.Modo, c.esperado);
        EXPECT_EQ(s.Ambiente, "Homologacao");
        EXPECT_EQ(s.SitScan, "107 Servico em operacao");
        EXPECT_EQ(s.SitSefaz, "107 Servico em operacao");
    }
    EXPECT_TRUE(console.ConsultaFormaEmissaoNFE().contains("ModoOperacao="));

    prompts->answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Contingência FS-DA\r");
    console.AlterarModoNFeParametros("FS-DA");
    console.AlterarModoNFeParametros("");  // nothing is sent
    EXPECT_EQ(manager.modeChanges().back(), "FSDA");
    EXPECT_EQ(manager.modeChanges().size(), 1u);

    manager.exceptionNext("GET", "nfe/status", "EspdManNFeException", "Servico fora do ar");
    EXPECT_THROW(console.ConsultarStatusNFeParametros(), std::exception);
}

// On the MDF-e tab the status button and the mode box speak to the manager's MDF-e service.
TEST_F(RomaneioTest, ManifestTabReadsTheMdfeStatusAndSwitchesItsMode) {
    cargas();
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 601);
    {
        auto trava = manager.lock();
        manager.service().modo = "SVCRS";
    }
    prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?");
    prompts->answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Normal");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_EQ(c.comboModo->items(), (QStringList{"Normal", "Contingência"}));
        hands::press(c.btnAtualizaStatus);
        EXPECT_EQ(c.comboModo->itemIndex(), 1);
        EXPECT_TRUE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));
        EXPECT_EQ(c.lblSefaz->caption(), "Servico em operacao");
        hands::choose(c.comboModo, "Normal");
        return int(ui::mrOk);
    });
    console.gerenciarMDFe();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // Read when the tab came to the front and again by the click, the buttons being enabled at opening.
    EXPECT_EQ(manager.received("mdfe/status").size(), 2u);
    ASSERT_FALSE(manager.received("mdfe/modo").empty());
    EXPECT_EQ(manager.received("mdfe/modo").back().param("Modo"), "NORMAL");
}

}  // namespace

// After the load's notes are sent, the trip XML goes to monitoring for each load whose notes are all
// issued and whose carrier is monitored, the traceability gets the loads of followed customers; a load
// with a note still being issued is not reported.
TEST_F(RomaneioTest, SentLoadIsReportedToMonitoringAndTraceability) {
    cargas();
    fakes::FakeSafeTrace safeTrace("http://safetrace.test/");
    fakes::FakeSivira sivira("http://sivira.ravex.test/");
    korva::overrideSetting("ravex/namespace", "http://sivira.ravex.test/");
    korva::overrideSetting("safetrace/namespace", "http://safetrace.test/");
    struct LimpaNs {
        ~LimpaNs() {
            korva::overrideSetting("ravex/namespace", QVariant());
            korva::overrideSetting("safetrace/namespace", QVariant());
        }
    } limpaNs;
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET URL_SAFE_TRACE = :U, USUARIO_SAFE_TRACE = 'frigo', "
                      "SENHA_SAFE_TRACE = 'segredo', DESTINATARIO_SAFE_TRACE = 'rastreio@frigo.test' "
                      "WHERE CODIGO_EMPRESA = 1",
                      {{"U", QString::fromStdString(safeTrace.url())}});
    // An order of the followed customer on the sent load.
    db.host().execute("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                      "SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE) VALUES (88001, 88001, 1, 9901, 9001)");
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = :U, WEB_SERVICE_USUARIO = 'u', WEB_SERVICE_SENHA = 's' "
                      "WHERE CODIGO_EMPRESA = 1", {{"U", QString::fromStdString(sivira.url())}});
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
                      "INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    db.host().execute("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
                      "UTILIZA_SISTEMA_MONITORAMENTO) VALUES (8801, 'Transvale Ltda', 1)");
    for (int carga : {9901, 9902, 9903})
        db.host().execute("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) "
                          "VALUES (:R, 1, 8801)",
                          {{"R", carga}});
    // Load 9903 holds note 102, still being issued.
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', CODIGO_CLIENTE = 9001");
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', SEQUENCIAL_ROMANEIO = 9903 WHERE ID_NOTA_FISCAL = 102");
    InsereClausulaIn(14, 9903);
    db.host().execute("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 AND NUMERO = 9902");
    db.host().execute("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1, CGC = '11222333000181' WHERE CODIGO_CLIENTE = 9001");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(c.BtnMonitoramento->isVisibleTo(&c));
        EXPECT_TRUE(c.btnTermoCompromisso->isVisibleTo(&c));
        hands::press(c.btnEnvia);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(sivira.chamadas(), std::vector<std::string>{"ImportarViagem 9901"});
    ASSERT_EQ(safeTrace.chamadas().size(), 1u);
    EXPECT_NE(safeTrace.chamadas()[0].xml.find("<numeroPedido>88001</numeroPedido>"), std::string::npos);
    EXPECT_EQ(db.host().scalar("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 9901").toString(), "E");
    EXPECT_NE(console.RichEditLog->lines().indexOf("Envio do XML Concluído!"), -1);
}

// A trip CT-e carrying a note that is not authorised yet is not sent.
TEST_F(RomaneioTest, TripCteWithUnauthorisedNoteIsNotSent) {
    cargas();
    manager.addCteRoutes();
    prompts->answer(ui::mrOk, "CTe 77 - NFe 604");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        c.PageControl1->setActivePage(c.TabSheetViagem);
        c.Q_Viagem->first();
        c.Q_Viagem->edit();
        c.Q_Viagem->fieldByName("SEL").setValue(1);
        c.Q_Viagem->post();
        hands::press(c.btnEnvia);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("cte/envia").empty());
}

// Undoing the billing rolls a whole load back when one of its orders fails, and otherwise deletes the
// notes and gives the retained ICMS-ST units they used back to the other notes of the incoming note.
TEST_F(RomaneioTest, UndoBillingIsAllOrNothingPerLoadAndFreesTheIcmsStControl) {
    cargas();
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = ID_NOTA_FISCAL");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 1 WHERE ID_NOTA_FISCAL = 102");
    db.host().execute("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                      "QUANTIDADE) VALUES (97901, 97500, 1001, 100)");
    db.host().execute("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
                      "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS) VALUES (1, 8103, 97500, 1001, 30)");
    db.host().execute("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
                      "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS) VALUES (2, 8101, 97500, 1001, 25)");
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "não está em digitação");
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "Processamento Concluído!");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        marcar(c, {101, 102});
        hands::press(c.btnDesfazer);
        marcar(c, {103});
        hands::press(c.btnDesfazer);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto contar = [&](const QString& sql) { return db.host().scalar(sql).toInt(); };
    // Load 9901: its second order failed, so its first order's note is back too.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 102)"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 8101"), 1);
    // Load 9902 undone: its note and its control rows are gone, the units go back to note 8101's row.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 103"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 8103"), 0);
    EXPECT_EQ(contar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 2"), 75);
}

namespace {

// Redelivery orders: an authorised redelivery note may be undone and keeps its retained ICMS-ST control;
// leaving one of the load's redelivery rows out asks first.
TEST_F(RomaneioTest, UndoBillingOfRedeliveriesAsksForTheUnselectedOnes) {
    cargas();
    db.host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = ID_NOTA_FISCAL");
    db.host().execute("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, REENTREGA) "
                      "SELECT ID_NOTA_FISCAL, ID_NOTA_FISCAL, 1 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 102)");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
                      "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS) VALUES (1, 8101, 97500, 1001, 25)");
    prompts->answer(ui::mrYes, "Deseja desfazer")
        .answer(ui::mrNo, "Este Romaneio possui pedidos de Reentrega que não foram selecionados");
    // The authorised redelivery passes the console's check and reaches the billing package, which decides.
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "A nota fiscal 604 não está em digitação");
    prompts->answer(ui::mrYes, "Deseja desfazer").answer(ui::mrOk, "Processamento Concluído!");
    QStringList reentrega;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        for (c.Q_Romaneio->first(); !c.Q_Romaneio->eof(); c.Q_Romaneio->next())
            reentrega << c.Q_Romaneio->fieldByName("REENTREGA").asString();
        marcar(c, {101});
        hands::press(c.btnDesfazer);
        EXPECT_EQ(c.V_QtdeReentradaSelecionado, 1);
        marcar(c, {101, 102});
        hands::press(c.btnDesfazer);
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
        marcar(c, {101, 102});
        hands::press(c.btnDesfazer);
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(reentrega, (QStringList{"Sim", "Sim", "Não"}));
    const auto contar = [&](const QString& sql) { return db.host().scalar(sql).toInt(); };
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 102)"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 8101"), 1);
}

}  // namespace
