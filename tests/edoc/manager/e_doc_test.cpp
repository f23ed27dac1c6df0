// The console over the fake document manager, driven as a user would: open it on a note, send, resolve,
// read the status and the certificate.
#include "edoc/manager/e_doc.h"

#include <gtest/gtest.h>

#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace {

using fakes::FakeManager;

class EDocTest : public manager_test::ManagerTest {
  protected:
    EDocTest() {
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL IN (101, 102)");
    }

    // Opens the console on the note; `acao` runs while it is shown.
    void abrir(int id, const std::function<void(TF_eDoc&)>& acao) {
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return int(ui::mrOk);
        });
        console.gerenciarNFe(id);
    }
    QVariant valor(const QString& sql) { return db.host().scalar(sql); }
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id))
            .toString();
    }

    TF_eDoc console;
};

TEST_F(EDocTest, ShowReadsStatusModeAndCertificate) {
    {
        auto guard = manager.lock();
        manager.service().modo = "FSDA";
        manager.service().vencimentoCertificado = "01/01/2020 00:00:00";
    }
    abrir(101, [](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->itemIndex(), 1);
        EXPECT_EQ(c.comboModo->items(),
                  QStringList({"Normal", "FS-DA", "SVC-RS", "EPEC"}));  // the company is in MS
        EXPECT_TRUE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));
        EXPECT_EQ(c.ComboBoxMotivoContingencia->items(), QStringList({"Falha SEFAZ", "Sem internet"}));
        EXPECT_EQ(c.lblInfoCertificado->caption(), "O Certificado Digital expirou!");
        EXPECT_EQ(c.lblInfoDataCertificado->caption(), "01/01/2020 00:00:00");
        EXPECT_FALSE(c.FSemControle);

        c.comboModo->setItemIndex(0);
        c.btnAtualizaStatus->click();
        EXPECT_EQ(c.lblAmbiente->caption(), "Homologacao");
        EXPECT_EQ(c.lblScan->caption(), "107 Servico em operacao");
        EXPECT_EQ(c.lblSefaz->caption(), "107 Servico em operacao");
        EXPECT_EQ(c.comboModo->itemIndex(), 1);  // the manager is still in FS-DA
        EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
    });
}

TEST_F(EDocTest, UnreachableManagerShowsTheFailurePanelAndRefusesSending) {
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = 1");
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.FSemControle);
        EXPECT_TRUE(c.pnlStatusComunicacaoManager->isVisibleTo(&c));
        EXPECT_TRUE(c.MemoMensagemFalhaComunicacao->toPlainText().contains(
            "Atenção! Falha de comunicação com o Zerorad oVor! Verifique se ele está ativo. ["));
        prompts->answer(ui::mrOk, "Processo sem Controle");
        c.btnEnviaClick();
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(101), "D");
}

TEST_F(EDocTest, BatchWithOneAuthorisedAndOneRejectedNote) {
    manager.script("50250678393592000146550010000006051000001024", {FakeManager::Desfecho::Rejeitada});
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        c.btnEnvia->click();
        const QStringList log = c.RichEditLog->lines();
        EXPECT_TRUE(log.contains("NFe: 604 : Autorizado o uso da NF-e")) << qPrintable(log.join("\n"));
        EXPECT_TRUE(log.contains("NFe: 605 : Código 539  Rejeicao: CNPJ do destinatario invalido"))
            << qPrintable(log.join("\n"));
    });
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(
        valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
        QString::fromStdString(manager.documents()[0].protocolo));
    EXPECT_EQ(
        valor("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL WHERE "
              "ID_NOTA_FISCAL = 101")
            .toString(),
        "15/06/2025 10:31:00");
    EXPECT_TRUE(valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .endsWith("</nfeProc>"));
    EXPECT_EQ(situacao(102), "D");
    EXPECT_EQ(valor("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toInt(), 1);
    // The rejected note was discarded at the manager; the batch arrived as the texts stored on the notes.
    ASSERT_EQ(manager.documents().size(), 1u);
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u);
    QStringList recebido;
    for (const auto& l : lotes[0]) recebido << QString::fromStdString(l);
    const QString tx2 =
        valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString() +
        "\r\n" + valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toString();
    EXPECT_EQ(recebido.mid(2), tx2.split("\r\n"));
    EXPECT_EQ(recebido[1], "Formato=tx2");
}

TEST_F(EDocTest, DeniedNoteAndNoteInProcessingResolvedLater) {
    manager.script("50250678393592000146550010000006041028190690", {FakeManager::Desfecho::Denegada});
    manager.script("50250678393592000146550010000006051000001024",
                   {FakeManager::Desfecho::EmProcessamento, FakeManager::Desfecho::EmProcessamento,
                    FakeManager::Desfecho::Autorizada});
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        c.btnEnvia->click();
        EXPECT_EQ(situacao(101), "G");
        EXPECT_EQ(situacao(102), "P");
        EXPECT_TRUE(c.RichEditLog->lines().contains("NFe: 605 : Código 105  LOTE EM PROCESSAMENTO"));

        c.selecionarNotas({102});
        c.btnResolve->click();
        EXPECT_EQ(situacao(102), "P");
        c.btnResolve->click();
        EXPECT_EQ(situacao(102), "A");
        EXPECT_TRUE(c.RichEditLog->lines().contains("NFe: 605 : Autorizado o uso da NF-e"));
    });
    EXPECT_EQ(manager.received("nfe/resolve").size(), 2u);
}

TEST_F(EDocTest, SelectionChecksBeforeSending) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 102");
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Somente é permitido enviar NFe em Digitação!");
        c.btnEnvia->click();
        c.selecionarNotas({101});
        c.comboModo->setItemIndex(3);
        c.ComboBoxMotivoContingencia->setItemIndex(-1);
        prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
        c.btnEnvia->click();
        prompts->answer(ui::mrOk, "Somente é possível utilizar o Resolve no modo Normal!");
        c.btnResolve->click();
    });
    EXPECT_TRUE(manager.batches().empty());
    EXPECT_EQ(situacao(101), "D");
}

TEST_F(EDocTest, ManagerExceptionOnSendIsLoggedAndNotesStayInProcessing) {
    manager.exceptionNext("POST", "nfe/envia", "EspdManNFeException", "Falha ao assinar o documento");
    abrir(101, [&](TF_eDoc& c) {
        c.btnEnvia->click();
        EXPECT_TRUE(c.RichEditLog->lines().contains("EspdManNFeException Falha ao assinar o documento"))
            << qPrintable(c.RichEditLog->lines().join("\n"));
    });
    EXPECT_EQ(situacao(101), "P");
}

}  // namespace

namespace {

class CancelamentoTest : public EDocTest {
  protected:
    // Sends note 101 so that the manager holds it authorised, then runs `acao` on the console.
    void autorizadaEntao(const std::function<void(TF_eDoc&)>& acao) {
        abrir(101, [&](TF_eDoc& c) {
            c.btnEnvia->click();
            ASSERT_EQ(situacao(101), "A");
            c.selecionarNotas({101});
            acao(c);
        });
    }
};

TEST_F(CancelamentoTest, AcceptedCancellationStoresProtocolDateAndXml) {
    autorizadaEntao([&](TF_eDoc& c) {
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
        prompts->answerInput("Erro de preço & valor = 10", ui::mrOk, "Justificativa do Cancelamento");
        c.btnCancela->click();
        EXPECT_TRUE(c.RichEditLog->lines().contains("Evento registrado e vinculado a NF-e"))
            << qPrintable(c.RichEditLog->lines().join("\n"));
        EXPECT_TRUE(c.GroupCancelamento->isVisibleTo(&c));
    });
    EXPECT_EQ(situacao(101), "C");
    const auto documento = manager.documents()[0];
    EXPECT_EQ(documento.justificativa, "Erro de preço & valor = 10");
    EXPECT_EQ(valor("SELECT PROTOCOLO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              QString::fromStdString(documento.nprotcanc));
    EXPECT_TRUE(valor("SELECT XML_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .startsWith("<procCancNFe>"));
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Erro de preço & valor = 10");
}

TEST_F(CancelamentoTest, RefusedOrRaisingCancellationUndoesTheDatabaseStep) {
    autorizadaEntao([&](TF_eDoc& c) {
        manager.replyNext("POST", "nfe/cancela", manager.text("|573|Rejeicao: Duplicidade de evento"));
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        prompts->answerInput("Nota emitida em duplicidade", ui::mrOk);
        c.btnCancela->click();
        EXPECT_TRUE(c.RichEditLog->lines().contains("Rejeicao: Duplicidade de evento"));
        EXPECT_EQ(situacao(101), "P");
        EXPECT_TRUE(
            valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());

        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
        c.selecionarNotas({101});
        manager.exceptionNext("POST", "nfe/cancela", "EspdManNFeException",
                              "Servico de cancelamento indisponivel");
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        prompts->answerInput("Nota emitida em duplicidade", ui::mrOk);
        prompts->answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da NFe.");
        c.btnCancela->click();
        EXPECT_TRUE(
            c.RichEditLog->lines().contains("EspdManNFeException Servico de cancelamento indisponivel"));
        EXPECT_EQ(situacao(101), "P");
        EXPECT_TRUE(
            valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
    });
    EXPECT_EQ(manager.documents()[0].situacao, "AUTORIZADA");
}

TEST_F(CancelamentoTest, SelectionOfATypedNoteOrLeftDialogCancelsNothing) {
    autorizadaEntao([&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Não é permitido o cancelamento da(s) nota(s) 605 pois somente");
        c.btnCancela->click();
        c.selecionarNotas({101});
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        prompts->answerInput({}, ui::mrCancel);
        c.btnCancela->click();
        EXPECT_FALSE(c.GroupCancelamento->isVisibleTo(&c));
    });
    EXPECT_EQ(situacao(101), "A");
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
}

}  // namespace
