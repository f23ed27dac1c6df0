// The console's buttons on the CT-e tab: sending and resolving through the CT-e service, the CT-e
// service status in the one status layout, and the CT-e mode switch.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/edoc_observacao.h"
#include "platform/ui/data_controls.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "logistics/integrations/averbacao_seguro.h"
#include "tests/edoc/averbacao_web_service.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/cte_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using fakes::FakeManager;


class ConsoleCTeTest : public manager_test::CTeTest {
  protected:
    ConsoleCTeTest() {
        manager.addCteRoutes();
        sql("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = NULL");
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 601);
    }
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(id)).toString();
    }
    // CT-e 601, closed, on trip 70, which the trip console lists.
    void viagem70() {
        sql("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (70, 9600)");
        sql("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (1, 70, 601)");
        sql("UPDATE KORVA_FIS.CTE SET FECHADO = 1 WHERE ID_CTE = 601");
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 70);
    }
    // The trip console opened with the first CT-e ticked and `botao` clicked.
    void clicarNaViagem(ui::SpeedButton* TF_eDoc::*botao) {
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            manager_test::marcarPrimeira(c.cxGridDBTViagem);
            hands::press(c.*botao);
            return int(ui::mrOk);
        });
        console.gerenciarViagem();
    }
    // The cancellation dialog answered with a justification.
    static void justificar(ui::ModalDriver& dialogo) {
        dialogo.on("F_eDocCancelamento", [](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            d.MemoJustificativaCancelamento->setText("Frete digitado em duplicidade");
            hands::press(d.B_Sair);
            return d.modalResult() ? d.modalResult() : int(ui::mrOk);
        });
    }
    void abrir(const std::function<void(TF_eDoc&)>& passos) {
        bool aberto = false;
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            aberto = true;
            passos(static_cast<TF_eDoc&>(f));
            return int(ui::mrOk);
        });
        console.gerenciarCTe();
        EXPECT_TRUE(aberto);
    }
    TF_eDoc console;
};

// A CT-e still open (not closed by its window) is not the console's: alone, it leaves nothing to manage.
TEST_F(ConsoleCTeTest, OpenCteAloneLeavesNothingToManage) {
    sql("UPDATE KORVA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 601");
    LimpaClausulaIn(15);
    InsereClausulaIn(15, 601);
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [](ui::Form&) {
        ADD_FAILURE() << "the console opened on an open CT-e";
        return int(ui::mrOk);
    });
    console.gerenciarCTe();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// A hand-typed CT (manual category) in typing comes up unticked; ticked by the user it may only be printed
// or previewed.
TEST_F(ConsoleCTeTest, HandTypedCtStartsUntickedAndTickedOnlyPrints) {
    sql("UPDATE KORVA_FIS.CTE SET ESPECIE = 'CT', CATEGORIA_MANUAL = 1, SITUACAO = 'D' WHERE ID_CTE = 601");
    abrir([&](TF_eDoc& c) {
        auto* grade = c.cxGridDBTCTeAvulso;
        const int sel = grade->columnOfField("SEL");
        c.Q_Cte->first();
        EXPECT_EQ(c.Q_Cte->fieldByName("SEL").asInteger(), 0);
        ASSERT_TRUE(hands::clickCell(grade, 0, sel));
        c.Q_Cte->first();
        ASSERT_EQ(c.Q_Cte->fieldByName("SEL").asInteger(), 1);
        for (QWidget* b : std::initializer_list<QWidget*>{c.btnEnvia, c.btnResolve, c.btnCancela, c.btnReenviaEmail,
                                                          c.btnExporta, c.btnInutiliza, c.btnDocumentos})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(c.btnImprime->isEnabled());
        EXPECT_TRUE(c.btnPreview->isEnabled());
    });
    EXPECT_EQ(situacao(601), "D");
}

TEST_F(ConsoleCTeTest, SendOnTheCTeTabAuthorisesTheTickedCTe) {
    prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
    {
        auto trava = manager.lock();
        manager.service().modo = "FSDA";
    }
    abrir([&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
        // Atualiza on the CT-e tab reads the CT-e status in the one layout and follows the manager's mode.
        hands::press(c.btnAtualizaStatus);
        EXPECT_EQ(c.comboModo->itemIndex(), 1);
        EXPECT_EQ(c.lblScan->caption(), "107 Servico em operacao");
        EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
        // In FS-DA a CT-e needs the contingency reason.
        hands::press(c.btnEnvia);
        EXPECT_EQ(c.cteSelecionados().size(), 1);
        // The list shows "Normal", the manager's own mode not switched.
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(c.comboModo, "Normal");
        hands::press(c.btnEnvia);
    });
    EXPECT_EQ(prompts->texts().filter("Informe o motivo da Contingência").size(), 1);
    EXPECT_EQ(situacao(601), "A");
    EXPECT_EQ(manager.received("cte/status").size(), 1u);
    EXPECT_TRUE(manager.received("nfe/envia").empty());
}

TEST_F(ConsoleCTeTest, ResolveOnlyInNormalModeAndOnlyCTeInProcessing) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 601");
    abrir([&](TF_eDoc& c) {
        prompts->answer(ui::mrOk, "Somente é permitido resolver CTe em Processamento");
        hands::press(c.btnResolve);
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(c.comboModo, "FS-DA");  // shown, not switched
        prompts->answer(ui::mrOk, "Somente é possível utilizar o Resolve no modo Normal");
        hands::press(c.btnResolve);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("cte/resolve").empty());
}

TEST_F(ConsoleCTeTest, ModeSwitchSendsTheCTeWord) {
    prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?");
    prompts->answer(ui::mrOk, "Modo de Emissão alterado com sucesso para SVC-RS");
    abrir([&](TF_eDoc& c) {
        hands::choose(c.comboModo, "SVC-RS");
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("cte/modo");
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.back().param("Modo"), "SVCRS");
}

// The box opens on the manager's CT-e mode; in FS-DA a batch answer registered in contingency is read as
// the contingency registration it is.
TEST_F(ConsoleCTeTest, ContingencyModeAtOpeningAndTheBatchAnswerRegisteredInIt) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00'");
    {
        auto trava = manager.lock();
        manager.service().modo = "FSDA";
    }
    // The key as the send writes it: its emission-form digit is FS-DA's.
    sql("UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 601");
    const QString chave = valor("SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = 601").toString();
    sql("UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 1 WHERE ID_CTE = 601");
    manager.script(chave.toStdString(), {FakeManager::Desfecho::Contingencia});
    QStringList log;
    abrir([&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->itemIndex(), 1);
        EXPECT_TRUE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));
        hands::choose(c.ComboBoxMotivoContingencia, c.ComboBoxMotivoContingencia->itemText(0));
        hands::press(c.btnEnvia);
        log = c.RichEditLog->lines();
    });
    EXPECT_EQ(manager.batches().size(), 1u);
    EXPECT_TRUE(log.contains("CTe: 1234 : Resultado: NFe emitida em Contingência FS-DA")) << qPrintable(log.join("\n"));
    EXPECT_EQ(situacao(601), "P");
    EXPECT_EQ(valor("SELECT FORMA_EMISSAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toInt(), 5);
}

// Resolve runs over every selected CT-e: one whose resolve the manager refuses and one whose service is
// paralysed go back to typing with their red lines, and the next one is still resolved and endorsed.
TEST_F(ConsoleCTeTest, ResolveWithFailuresGoesOnToTheNextCTe) {
    copiar(602, "CHAVE_ACESSO = NULL");
    copiar(603, "CHAVE_ACESSO = NULL");
    InsereClausulaIn(15, 602);
    InsereClausulaIn(15, 603);
    for (int id : {601, 602, 603}) {
        const QString chave = valor(QString("SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = %1").arg(id)).toString();
        manager.script(chave.toStdString(),
                       {FakeManager::Desfecho::EmProcessamento, FakeManager::Desfecho::Autorizada});
    }
    abrir([&](TF_eDoc& c) { hands::press(c.btnEnvia); });
    for (int id : {601, 602, 603}) EXPECT_EQ(situacao(id), "P") << id;

    edoc_test::AverbacaoPorWebService averbacao([this](const QString& s) { sql(s); });
    manager.exceptionNext("POST", "cte/resolve", "EspdManCTeException", "Falha ao comunicar com a SEFAZ");
    manager.replyNext("POST", "cte/resolve", manager.text("108|Servico Paralisado Momentaneamente"));
    QStringList log;
    abrir([&](TF_eDoc& c) {
        hands::press(c.btnResolve);
        log = c.RichEditLog->lines();
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE SITUACAO = 'D' AND ID_CTE IN (601, 602, 603)").toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE SITUACAO = 'A' AND ID_CTE IN (601, 602, 603)").toInt(), 1);
    const int autorizado = valor("SELECT ID_CTE FROM KORVA_FIS.CTE WHERE SITUACAO = 'A' AND ID_CTE IN (601, 602, 603)").toInt();
    EXPECT_EQ(manager.received("cte/resolve").size(), 3u);
    EXPECT_EQ(manager.received("cte/descarta").size(), 2u);
    EXPECT_FALSE(log.filter("Falha ao comunicar com a SEFAZ").isEmpty()) << qPrintable(log.join("\n"));
    EXPECT_TRUE(log.contains("SEFAZ: Serviço paralizado Momentaneamente"));
    EXPECT_FALSE(log.filter(QRegularExpression("^CTe: \\d+ : Resultado: 100")).isEmpty()) << qPrintable(log.join("\n"));
    // The authorised CT-e went to its insurer's endorsement.
    EXPECT_EQ(averbacao.enviados(),
              QStringList{valor(QString("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(autorizado)).toString()});
}

// Cancela on the CT-e tab: the dialog's justification reaches the manager for the authorised CT-e; a
// CT-e in typing is refused before the question.
TEST_F(ConsoleCTeTest, CancelOnTheCTeTabCancelsTheAuthorisedCTe) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 601");
    prompts->answer(ui::mrOk, "somente é permitido o cancelamento de CTe Autorizadas");
    abrir([&](TF_eDoc& c) { hands::press(c.btnCancela); });
    EXPECT_EQ(prompts->pendingAnswers(), 0);

    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', CHAVE_ACESSO = (SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = 601) "
        "WHERE ID_CTE = 601");
    manager.replyNext("POST", "cte/cancela",
                      manager.text(manager.joinFields({"135250000000777", "135", "Cancelamento homologado"})));
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) CTe(s)?");
    ui::ModalDriver dialogo;
    justificar(dialogo);
    abrir([&](TF_eDoc& c) {
        manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
        hands::press(c.btnCancela);
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(601), "C");
    const auto pedidos = manager.received("cte/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].field("Justificativa"), "Frete digitado em duplicidade");
}

// An authorised CT-e leaves the console as XML in the chosen folder, as e-mail to each address of the
// taker and as its DACTE; a CT-e in typing is refused for export.
TEST_F(ConsoleCTeTest, ExportEmailAndDacteOfAnAuthorisedCTe) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', TOMADOR_PAPEL = 3, ID_ENTIDADE_DESTINATARIO = 9601, "
        "CHAVE_ACESSO = (SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = 601) WHERE ID_CTE = 601");
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString();
    const std::string pdf = manager.baseUrl() + "/ManagerAPIWeb/arquivos/dacte.pdf";
    manager.route("GET", "cte/xml", [&](const fakes::ManagerRequest&) { return manager.text("<cteProc/>"); });
    manager.route("POST", "cte/email", [&](const fakes::ManagerRequest&) { return manager.text("Email enviado"); });
    manager.route("GET", "cte/imprime", [&](const fakes::ManagerRequest&) { return manager.text(pdf); });
    manager.route("GET", "arquivos/dacte.pdf", [](const fakes::ManagerRequest&) {
        return fakes::Reply(200, FakeManager::pdf("DACTE"), "application/pdf");
    });
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + " " + QFileInfo(arquivo).fileName();
        return true;
    });
    QTemporaryDir pasta;
    prompts->answerFolder(pasta.path());
    prompts->answer(ui::mrYes, "Deseja reenviar o email da CTe?");
    abrir([&](TF_eDoc& c) {
        manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
        hands::press(c.btnExporta);
        hands::press(c.btnReenviaEmail);
        hands::press(c.btnPreview);
    });
    DefineAbridorArquivos({});
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    QFile xml(QDir(pasta.path()).filePath(chave + ".xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), "<cteProc/>");
    const auto exportacao = manager.received("cte/xml");
    ASSERT_FALSE(exportacao.empty());
    EXPECT_EQ(exportacao.back().param("chavenota"), chave.toStdString());
    EXPECT_EQ(exportacao.back().param("Grupo"), "GRUPO1");
    const auto emails = manager.received("cte/email");
    ASSERT_EQ(emails.size(), 2u);  // two billing addresses of the taker
    EXPECT_EQ(emails[0].field("ChaveNota"), chave.toStdString());
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].contains("Dactes"));

    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 601");
    prompts->answer(ui::mrOk, "Somente é permitido exportar XML de CTes Autorizadas ou Canceladas");
    abrir([&](TF_eDoc& c) { hands::press(c.btnExporta); });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The trip tab's "Desfazer Manifestação": a typed CT-e leaves its trip order and is opened again; an
// authorised one is refused before the question.
TEST_F(ConsoleCTeTest, UndoingTheBillingOfATripCTe) {
    db.host().execute("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, USERNAME, CTE_PERMITIR_FATURAR) "
                      "VALUES (9701, 'Faturista', USER, 1)");
    viagem70();
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 601");
    const auto tentar = [&] { clicarNaViagem(&TF_eDoc::btnDesfazerFaturamentoCTe); };
    prompts->answer(ui::mrOk, "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!");
    tentar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 601").toInt(), 1);

    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 601");
    prompts->answer(ui::mrYes, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?");
    prompts->answer(ui::mrOk, "Processamento Concluído!");
    tentar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 601").toInt(), 0);
    EXPECT_EQ(valor("SELECT FECHADO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toInt(), 0);
}

// A trip whose CT-e rides on a manifest opens with the manifest tab beside the trip tab.
TEST_F(ConsoleCTeTest, TripWithAManifestShowsTheManifestTab) {
    viagem70();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetViagem->tabVisible());
        EXPECT_TRUE(c.TabSheetMDFe->tabVisible());
        EXPECT_FALSE(c.Q_MDFe->isEmpty());
        if (!c.Q_MDFe->isEmpty()) {
            EXPECT_EQ(c.Q_MDFe->fieldByName("ID_MDFE").asInteger(), 701);
        }
        return int(ui::mrOk);
    });
    console.gerenciarViagem();
    EXPECT_TRUE(aberto);
}

// The trip list: the closed CT-e of the trip issued under the trip emitter's CNPJ, reached through their own
// trip order or, when that is gone, through a trip order naming them; in species, series and number order,
// with the mode and the carrier's endorsement.
TEST_F(ConsoleCTeTest, TripListsTheTripEmittersClosedCTeInSpeciesSeriesNumberOrder) {
    viagem70();
    sql("UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'A' WHERE ID_CTE = 601");
    sql("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (9611, 'Outra Transportadora', "
        "'11.222.333/0001-81')");
    sql("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (71, 9611)");
    struct Caso {
        int id;
        const char* set;
        int viagem;  // the trip of the order naming it
    };
    const Caso casos[] = {
        {611, "ESPECIE = 'CTe', SERIE = '2', ID_CTE_VIAGEM_PEDIDO = 611", 70},    // its own order: listed
        {612, "ESPECIE = 'CT', SERIE = '9', ID_CTE_VIAGEM_PEDIDO = 99999", 70},   // order gone, named: listed
        {613, "ESPECIE = 'CTe', SERIE = '1', FECHADO = 0", 70},                   // still open
        {614, "ESPECIE = 'CTe', SERIE = '1'", 71},                                // another emitter's trip
        {615, "ESPECIE = 'CTe', SERIE = '1', ID_CTE_VIAGEM_PEDIDO = 71615", 70},  // its own order is on trip 71
    };
    for (const Caso& c : casos) {
        copiar(c.id, c.set);
        sql(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) "
                    "VALUES (%1, %2, %1)").arg(c.id).arg(c.viagem));
    }
    sql("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (71615, 71, 1)");
    InsereClausulaIn(14, 71);
    // 611's carrier endorsement is pending; 612 has only the sender's insurance, which shows no endorsement.
    sql("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NUMERO_AVERBACAO) "
        "VALUES (6111, 611, 4, 'AV-611')");
    sql("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NUMERO_AVERBACAO, "
        "SITUACAO_AVERBACAO) VALUES (6121, 612, 0, 'AV-REM', 'A')");
    QStringList linhas;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto* grade = static_cast<TF_eDoc&>(f).cxGridDBTViagem;
        for (int i = 0; i < grade->displayedRowCount(); ++i)
            linhas << QStringList{grade->displayedText(i, "ID"), grade->displayedText(i, "Série"),
                                  grade->displayedText(i, "Modo"), grade->displayedText(i, "Averbação"),
                                  grade->displayedText(i, "Sit. Averbação")}.join("|");
        return int(ui::mrOk);
    });
    console.gerenciarViagem();
    EXPECT_EQ(linhas, (QStringList{"612|9|Normal||", "601|1|Normal|AV-1|Aut", "611|2|Normal|AV-611|Proc"}));
}

// "Observações" on the trip tab edits the general remarks of the ticked CT-e in typing; one already
// authorised is refused before the dialog.
TEST_F(ConsoleCTeTest, TripObservationsEditTheRemarksOfTheTickedCTe) {
    viagem70();
    ui::ModalDriver dialogo;
    dialogo.on("F_eDocObservacao", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        EXPECT_EQ(d.DBMemo1->toPlainText(), "Entrega agendada");
        d.DBMemo1->setPlainText("Entrega agendada para as 8h");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    const auto clicar = [&] { clicarNaViagem(&TF_eDoc::btnObservacoesViagem); };
    clicar();
    EXPECT_EQ(valor("SELECT OBSERVACOES_GERAIS FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().trimmed(),
              "Entrega agendada para as 8h");

    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', OBSERVACOES_GERAIS = 'Entrega agendada' WHERE ID_CTE = 601");
    prompts->answer(ui::mrOk, "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
    clicar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT OBSERVACOES_GERAIS FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "Entrega agendada");
}

// A cancellation run that fails on its second CT-e still withdraws the endorsement of the first, which the
// manager did cancel.
TEST_F(ConsoleCTeTest, CancellationFailingPartWayStillWithdrawsTheFirstEndorsement) {
    copiar(602, "CHAVE_ACESSO = NULL");
    sql("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, NUMERO_APOLICE,\n"
        " VALOR_CARGA) VALUES (6021, 602, 4, 'SEGURADORA BOA', 'AP-100', 120000)");
    InsereClausulaIn(15, 602);
    abrir([](TF_eDoc& c) { hands::press(c.btnEnvia); });  // both authorised at the manager
    ASSERT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE SITUACAO = 'A' AND ID_CTE IN (601, 602)").toInt(), 2);
    for (int id : {601, 602})
        sql(QString("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = (SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = %1) "
                    "WHERE ID_CTE = %1").arg(id));
    edoc_test::AverbacaoPorWebService averbacao([this](const QString& s) { sql(s); });
    manager.replyNext("POST", "cte/cancela",
                      manager.text(manager.joinFields({"135250000000777", "135", "Cancelamento homologado"})));
    manager.replyNext("POST", "cte/cancela", manager.text(manager.joinFields({"", "220", "Rejeicao: prazo vencido"})));
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) CTe(s)?");
    prompts->answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da CTe.");
    ui::ModalDriver dialogo;
    justificar(dialogo);
    QStringList log;
    abrir([&](TF_eDoc& c) {
        hands::press(c.b_SelecionarTodos);
        hands::press(c.btnCancela);
        log = c.RichEditLog->lines();
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(manager.received("cte/cancela").size(), 2u) << qPrintable(log.join("\n"));
    const int cancelado = valor("SELECT ID_CTE FROM KORVA_FIS.CTE WHERE SITUACAO = 'C'").toInt();
    // The cancelled CT-e's endorsement was withdrawn with its cancellation event (none kept here: empty).
    const QString evento =
        valor(QString("SELECT XML_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(cancelado)).toString();
    EXPECT_TRUE(averbacao.enviados().contains(evento));
    EXPECT_EQ(valor(QString("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = %1").arg(cancelado))
                  .toString(),
              "C");
}

// The last ticked CT-e decides the buttons: a paper CT only prints and previews; one issued outside the
// system may be cancelled.
TEST_F(ConsoleCTeTest, TheTickedCTeDecidesTheButtons) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', ESPECIE = 'CT' WHERE ID_CTE = 601");
    abrir([&](TF_eDoc& c) {
        manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
        EXPECT_FALSE(c.btnEnvia->isEnabled());
        EXPECT_FALSE(c.btnCancela->isEnabled());
        EXPECT_TRUE(c.btnImprime->isEnabled());
        EXPECT_TRUE(c.btnPreview->isEnabled());
        // The CT-e changed meanwhile: the user unticks it and ticks it again.
        const int sel = c.cxGridDBTCTeAvulso->columnOfField("SEL");
        auto marcaDeNovo = [&] {
            EXPECT_TRUE(korva::test::clickCell(c.cxGridDBTCTeAvulso, 0, sel));
            EXPECT_TRUE(korva::test::clickCell(c.cxGridDBTCTeAvulso, 0, sel));
        };
        sql("UPDATE KORVA_FIS.CTE SET DOCUMENTO_EMITIDO_FORA_SISTEMA = 1 WHERE ID_CTE = 601");
        marcaDeNovo();
        EXPECT_TRUE(c.btnCancela->isEnabled());
        sql("UPDATE KORVA_FIS.CTE SET ESPECIE = 'CTe', DOCUMENTO_EMITIDO_FORA_SISTEMA = 0 WHERE ID_CTE = 601");
        marcaDeNovo();
        EXPECT_TRUE(c.btnEnvia->isEnabled());
        EXPECT_TRUE(c.btnCancela->isEnabled());
    });
}

}  // namespace

namespace {


// A CT-e authorised by the send is endorsed at once: its insurance row, and the manifest that carries it
// gets the endorsement number. A later "already endorsed" answer without a protocol is only logged: the
// stored number stays and the manifest gets no empty one.
TEST_F(ConsoleCTeTest, SentCteIsEndorsed) {
    edoc_test::AverbacaoPorWebService averbacao([this](const QString& s) { sql(s); });
    QStringList depoisDoEnvio, depoisDoJaAverbado;
    QString averbacaoDepois;
    qint64 linhasDoManifestoDepois = -1;
    abrir([&](TF_eDoc& c) {
        EXPECT_TRUE(c.btnAverbarSeguro->isVisibleTo(&c));
        hands::press(c.btnEnvia);
        depoisDoEnvio = c.RichEditLog->lines();
        const QString antes = valor("SELECT SITUACAO_AVERBACAO || ' ' || NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO "
                                    "WHERE ID_CTE = 601").toString();
        const qint64 manifesto = valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO").toLongLong();
        averbacao.servico.responde(fakes::FakeAverbacao::Resposta::ErroJaAverbado, "");
        manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
        hands::press(c.btnAverbarSeguro);
        depoisDoJaAverbado = c.RichEditLog->lines();
        averbacaoDepois = valor("SELECT SITUACAO_AVERBACAO || ' ' || NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO "
                                "WHERE ID_CTE = 601").toString();
        EXPECT_EQ(averbacaoDepois, antes);
        linhasDoManifestoDepois = valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO").toLongLong() - manifesto;
    });
    EXPECT_EQ(averbacao.servico.chamadas().size(), 2u);
    EXPECT_TRUE(depoisDoJaAverbado.contains("Averbação Seguro. CTe 1234. Erro: 001 | Documento já averbado"))
        << depoisDoJaAverbado.join('\n').toStdString();
    EXPECT_EQ(linhasDoManifestoDepois, 0);
    EXPECT_EQ(situacao(601), "A");
    ASSERT_FALSE(averbacao.servico.chamadas().empty());
    const auto chamada = averbacao.servico.chamadas().front();
    EXPECT_EQ(chamada.parametros.at("codatm"), "ATM-77");
    EXPECT_EQ(chamada.parametros.at("usuario"), "korva");
    EXPECT_EQ(averbacao.enviados().front(), valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString());
    EXPECT_FALSE(averbacao.enviados().front().isEmpty());
    EXPECT_EQ(valor("SELECT SITUACAO_AVERBACAO || ' ' || NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601")
                  .toString(),
              "A AV-900");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE NUMERO_AVERBACAO = 'AV-900'").toInt(), 1);
    EXPECT_TRUE(depoisDoEnvio.contains("Averbação Seguro. CTe 1234 Averbado com Sucesso! Protocolo Averbação: AV-900"));
}

// A CT-e the manager cannot print yet is previewed in the conference report: one issued here under its
// DACTE title, a manual one in the manual bills' report.
TEST_F(ConsoleCTeTest, PreviewOfCteNotYetIssuedShowsTheConferenceReport) {
    const struct {
        int manual;
        const char* titulo;
    } casos[] = {{0, "Documento Auxiliar de Conhecimento Transporte Eletrônico"}, {1, "Conhecimento Transporte "}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        sql(QString("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1, CATEGORIA_MANUAL = %1 "
                    "WHERE ID_CTE = 601").arg(caso.manual));
        QStringList textos;
        ui::ModalDriver preview;
        preview.on("F_Preview", [&](ui::Form& f) {
            const auto& documento = static_cast<TF_Preview&>(f).ppViewer1->document();
            if (documento) textos = documento->page(0).texts();
            return int(ui::mrOk);
        });
        abrir([&](TF_eDoc& c) {
            manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
            hands::press(c.btnPreview);
            EXPECT_TRUE(c.btnEnvia->isEnabled());
        });
        EXPECT_TRUE(textos.contains(caso.titulo)) << qPrintable(textos.join("|"));
        EXPECT_TRUE(manager.received("cte/imprime").empty());
    }
}

}  // namespace

namespace {

// "Imprime" on the CT-e tab has the manager print the ticked CT-e when it is authorised or cancelled, or in
// a contingency form; any other is named in the closing warning and not sent.
TEST_F(ConsoleCTeTest, PrintOnTheCTeTabGoesToTheManagersPrinter) {
    sql("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = (SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = 601) "
        "WHERE ID_CTE = 601");
    manager.route("GET", "cte/imprime", [&](const fakes::ManagerRequest&) { return manager.text("Impresso"); });
    const struct {
        const char* situacao;
        int forma;
        const char* mensagem;
        size_t pedidos;
    } casos[] = {{"A", 1, "Documentos impressos na impressora padrão!", 1},
                 {"C", 1, "Documentos impressos na impressora padrão!", 2},
                 {"P", 5, "Documentos impressos na impressora padrão!", 3},
                 {"D", 1, "Os Documentos 1234 não serão impressos pois não se encontram Autorizados", 3}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.situacao);
        sql(QString("UPDATE KORVA_FIS.CTE SET SITUACAO = '%1', FORMA_EMISSAO = %2 WHERE ID_CTE = 601")
                .arg(caso.situacao)
                .arg(caso.forma));
        prompts->answer(ui::mrOk, caso.mensagem);
        abrir([&](TF_eDoc& c) {
            manager_test::marcarPrimeira(c.cxGridDBTCTeAvulso);
            hands::press(c.btnImprime);
            EXPECT_TRUE(c.btnImprime->isEnabled());
        });
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        const auto pedidos = manager.received("cte/imprime");
        ASSERT_EQ(pedidos.size(), caso.pedidos);
        EXPECT_EQ(pedidos.back().param("ChaveNota"),
                  valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().toStdString());
        EXPECT_EQ(pedidos.back().param("Url"), "2");
        EXPECT_EQ(pedidos.back().param("ModoImpressao"), "impressora");
        EXPECT_EQ(pedidos.back().param("Impressora"), "");
    }
}

}  // namespace

namespace {

// "Inutiliza" on the trip tab opens the CT-e voiding dialog, as on the CT-e tab.
TEST_F(ConsoleCTeTest, VoidingOnTheTripTabOpensTheCTeDialog) {
    viagem70();
    QStringList janelas;
    ui::ModalDriver dialogos;
    for (const char* nome : {"F_Inutilizacao_CTe", "F_Inutilizacao_eDoc"})
        dialogos.on(nome, [&janelas, nome](ui::Form&) {
            janelas << nome;
            return int(ui::mrCancel);
        });
    clicarNaViagem(&TF_eDoc::btnInutiliza);
    abrir([](TF_eDoc& c) { hands::press(c.btnInutiliza); });
    EXPECT_EQ(janelas, QStringList({"F_Inutilizacao_CTe", "F_Inutilizacao_CTe"}));
}

}  // namespace
