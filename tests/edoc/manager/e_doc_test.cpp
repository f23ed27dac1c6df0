// The console over the fake document manager, driven as a user would: open it on a note, send, resolve,
// read the status and the certificate.
#include "edoc/manager/e_doc.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "edoc/control/edoc_cancelamento.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "printing/certificates/certificado_sanitario.h"
#include "platform/dbroutines/pkg_nota_fiscal.h"
#include "platform/report/render.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using fakes::FakeManager;

// Fixture for the console tests. Notes 101 and 102 are the working pair, numbered 604 and 605, and
// the tests follow them through the database column SITUACAO, the log shown on the form and the
// requests the fake manager has recorded. A test that needs a dialog answered queues the answer
// before the action that raises it.
class EDocTest : public manager_test::ManagerTest {
  protected:
    EDocTest() {
        // Clearing both access keys makes a send give the notes their keys afresh. The tests that
        // script an outcome for a key rely on this: note 101 typed in normal mode gets the key
        // with 000000604 in digits 26 to 34 and the emission form 1 in digit 35.
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL IN (101, 102)");
    }

    // Opens the console on the note; `acao` runs while it is shown.
    void abrir(int id, const std::function<void(TF_eDoc&)>& acao) {
        // The handler is registered before the console opens, because gerenciarNFe shows the form
        // modally and the driver has to know by then what to do with it. When abrir returns,
        // `acao` has run and the form is closed, so the callers can check what closing wrote.
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return int(ui::mrOk);
        });
        console.gerenciarNFe(id);
    }
    // Reads the stored value straight from the database, independent of what the form's grids
    // show.
    QVariant valor(const QString& sql) { return db.host().scalar(sql); }
    // Gives the note's one-letter state. The letters met in these tests are D for typed, P for in
    // processing, A for authorised, G for denied and C for cancelled.
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id))
            .toString();
    }

    // The same form object serves every abrir of a test, so a test that opens twice also checks
    // that nothing from the first opening leaks into the second.
    TF_eDoc console;
};

// Opens with a manager already in contingency and an expired certificate, then checks that
// declining a mode change leaves the manager where it was.
TEST_F(EDocTest, ShowReadsStatusModeAndCertificate) {
    {
        // The block ends the guard before abrir, so the console's own requests are not made while
        // the test still holds the lock.
        auto guard = manager.lock();
        manager.service().modo = "FSDA";
        manager.service().vencimentoCertificado = "01/01/2020 00:00:00";
    }
    abrir(101, [&](TF_eDoc& c) {
        // The manager's word FSDA has to be matched to the entry shown as "FS-DA", which is at
        // index 1.
        EXPECT_EQ(c.comboModo->itemIndex(), 1);
        EXPECT_EQ(c.comboModo->items(),
                  QStringList({"Normal", "FS-DA", "SVC-RS", "EPEC"}));  // the company is in MS
        EXPECT_TRUE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));
        EXPECT_EQ(c.ComboBoxMotivoContingencia->items(), QStringList({"Falha SEFAZ", "Sem internet"}));
        EXPECT_EQ(c.lblInfoCertificado->caption(), "O Certificado Digital expirou!");
        EXPECT_EQ(c.lblInfoDataCertificado->caption(), "01/01/2020 00:00:00");
        EXPECT_FALSE(c.FSemControle);

        // Answers are queued with the text they belong to, ahead of the action that asks. A
        // question that does not come up leaves its answer pending.
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(c.comboModo, "Normal");  // shown, not switched
        // After the declined change the box still shows "Normal". Refreshing the status reads the
        // manager's mode again and puts the box back on index 1.
        hands::press(c.btnAtualizaStatus);
        EXPECT_EQ(c.lblAmbiente->caption(), "Homologacao");
        EXPECT_EQ(c.lblScan->caption(), "Servico em operacao");
        EXPECT_EQ(c.lblSefaz->caption(), "Servico em operacao");
        EXPECT_EQ(c.comboModo->itemIndex(), 1);  // the manager is still in FS-DA
        // The button stays disabled after a refresh until TimerAtualizaStatus fires.
        EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
    });
}

// With no manager to talk to, opening the console must still succeed, with a failure panel in
// place of the status.
TEST_F(EDocTest, UnreachableManagerShowsTheFailurePanelAndRefusesSending) {
    // The console takes the manager's port from this table, so changing the row breaks the
    // connection without touching the fake itself. It has to happen before abrir, since the
    // connection is tried while the console opens.
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = 1");
    // This message comes up during the opening, before the code passed to abrir runs.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.FSemControle);
        EXPECT_TRUE(c.pnlStatusComunicacaoManager->isVisibleTo(&c));
        EXPECT_TRUE(c.MemoMensagemFalhaComunicacao->toPlainText().contains(
            "Atenção! Falha de comunicação com o Zerorad oVor! Verifique se ele está ativo. ["));
        // The actions are disabled while the manager is unreachable; what only reads or prints the stored
        // documents stays usable.
        for (QWidget* b : std::initializer_list<QWidget*>{c.btnEnvia, c.btnResolve, c.btnCancela, c.btnInutiliza,
                                                          c.btnEncerra, c.btnExporta})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (QWidget* b : std::initializer_list<QWidget*>{c.btnDocumentos, c.btnComprovante, c.btnObservacoesRomaneio,
                                                          c.btnObservacoesCompraGado, c.btnTermoCompromisso})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        // Envia's own refusal, which no control reaches while the button is disabled, is run directly.
        prompts->answer(ui::mrOk, "Processo sem Controle");
        // Calling the handler directly skips the disabled button and reaches the check made inside
        // the handler.
        c.btnEnviaClick();
    });
    // Nothing left pending proves that both messages were shown: the one on opening and the
    // refusal to send.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(101), "D");
}

// Sends two notes in one batch and follows both results: into the log, into the columns of each
// note and into what the manager keeps.
TEST_F(EDocTest, BatchWithOneAuthorisedAndOneRejectedNote) {
    // Only the key of note 605 is scripted. Note 604 has no script, and the fake authorises it.
    manager.script("50250678393592000146550010000006051000001024", {FakeManager::Desfecho::Rejeitada});
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        hands::press(c.btnEnvia);
        const QStringList log = c.RichEditLog->lines();
        EXPECT_TRUE(log.contains("NFe: 604 : Autorizado o uso da NF-e")) << qPrintable(log.join("\n"));
        EXPECT_TRUE(log.contains("NFe: 605 : Código 539  Rejeicao: CNPJ do destinatario invalido"))
            << qPrintable(log.join("\n"));
    });
    EXPECT_EQ(situacao(101), "A");
    // The protocol is made up by the fake, so the stored one is compared with the fake's own
    // record instead of a fixed text.
    EXPECT_EQ(
        valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
        QString::fromStdString(manager.documents()[0].protocolo));
    // TO_CHAR fixes the format, so the stored date is compared to the second and does not depend
    // on how a driver renders dates.
    EXPECT_EQ(
        valor("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL WHERE "
              "ID_NOTA_FISCAL = 101")
            .toString(),
        "15/06/2025 10:31:00");
    // The closing nfeProc tag shows that the stored file is the note together with its
    // authorisation protocol, not just the signed note that was sent.
    EXPECT_TRUE(valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .endsWith("</nfeProc>"));
    // A rejected note goes back to typing, where it can be corrected and sent again, and its
    // emission form reads 1, the normal one.
    EXPECT_EQ(situacao(102), "D");
    EXPECT_EQ(valor("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toInt(), 1);
    // The rejected note was discarded at the manager; the batch arrived as the texts stored on the notes.
    ASSERT_EQ(manager.documents().size(), 1u);
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u);
    QStringList recebido;
    for (const auto& l : lotes[0]) recebido << QString::fromStdString(l);
    // The expected body is both stored texts joined by one line break, 101 before 102 as in the
    // selection.
    const QString tx2 =
        valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString() +
        "\r\n" + valor("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toString();
    // The first two received lines are the batch's heading, the second being the format, so the
    // comparison with the stored texts starts at the third line.
    EXPECT_EQ(recebido.mid(2), tx2.split("\r\n"));
    EXPECT_EQ(recebido[1], "Formato=tx2");
}

// Covers the two results that are neither authorised nor rejected: a denial, which settles the
// note at once, and a note still in processing, which needs later resolves.
TEST_F(EDocTest, DeniedNoteAndNoteInProcessingResolvedLater) {
    manager.script("50250678393592000146550010000006041028190690", {FakeManager::Desfecho::Denegada});
    // The outcomes are used up one per enquiry: the send takes the first and leaves the note in P,
    // the first resolve takes the second and changes nothing, the second resolve takes the third
    // and authorises it.
    manager.script("50250678393592000146550010000006051000001024",
                   {FakeManager::Desfecho::EmProcessamento, FakeManager::Desfecho::EmProcessamento,
                    FakeManager::Desfecho::Autorizada});
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        hands::press(c.btnEnvia);
        EXPECT_EQ(situacao(101), "G");
        EXPECT_EQ(situacao(102), "P");
        EXPECT_TRUE(c.RichEditLog->lines().contains("NFe: 605 : Código 105  LOTE EM PROCESSAMENTO"));

        // A new selection replaces the old one, so the denied note 101 is out of the way and the
        // resolves concern note 102 alone.
        c.selecionarNotas({102});
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(102), "P");
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(102), "A");
        EXPECT_TRUE(c.RichEditLog->lines().contains("NFe: 605 : Autorizado o uso da NF-e"));
    });
    // Two presses give two requests, so the send did not resolve by itself and no press asked
    // twice.
    EXPECT_EQ(manager.received("nfe/resolve").size(), 2u);
}

// Each refusal must come before anything reaches the manager, which the empty batch list at the
// end confirms.
TEST_F(EDocTest, SelectionChecksBeforeSending) {
    // Done before opening so that the selection mixes a typed note with one in processing. A
    // single unsuitable note is enough to refuse the whole batch, although 101 could have been
    // sent alone.
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 102");
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Somente é permitido enviar NFe em Digitação!");
        hands::press(c.btnEnvia);
        c.selecionarNotas({101});
        // Two boxes follow from this one choice, the question and then the confirmation, and they
        // are answered in that order.
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk, "Modo de Emissão alterado com sucesso");
        hands::choose(c.comboModo, "EPEC");
        // Clears the reason for the contingency. In a contingency mode the send is refused until
        // there is one.
        hands::type(c.ComboBoxMotivoContingencia, "");
        prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
        hands::press(c.btnEnvia);
        // The mode is still EPEC here, and resolving is tied to the normal mode whatever note is
        // ticked.
        prompts->answer(ui::mrOk, "Somente é possível utilizar o Resolve no modo Normal!");
        hands::press(c.btnResolve);
    });
    EXPECT_TRUE(manager.batches().empty());
    EXPECT_EQ(situacao(101), "D");
}

// A failure raised by the manager during the send leaves the outcome unknown. The note stays in P,
// a state from which Envia refuses it and Resolve accepts it, so it is not sent a second time by
// mistake.
TEST_F(EDocTest, ManagerExceptionOnSendIsLoggedAndNotesStayInProcessing) {
    manager.exceptionNext("POST", "nfe/envia", "EspdManNFeException", "Falha ao assinar o documento");
    abrir(101, [&](TF_eDoc& c) {
        // Nothing is ticked first: the note the console was opened on is already the selection.
        hands::press(c.btnEnvia);
        EXPECT_TRUE(c.RichEditLog->lines().contains("EspdManNFeException Falha ao assinar o documento"))
            << qPrintable(c.RichEditLog->lines().join("\n"));
    });
    // Read after the console has closed, so closing must not put the note back to typing either.
    EXPECT_EQ(situacao(101), "P");
}

}  // namespace

namespace {

// Adds to the console fixture the two steps the cancellation tests share: answering the
// justification dialog and bringing note 101 to the authorised state.
class CancelamentoTest : public EDocTest {
  protected:
    // The cancellation dialog answers with this justification (OK), or is left when it is empty.
    void justificativa(ui::ModalDriver& driver, const QString& texto) {
        // The text is captured by value because the handler runs later, when the dialog opens, and
        // by then this method has returned.
        driver.on("F_eDocCancelamento", [texto](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            // Leaves without typing or pressing anything, as a user who closes the dialog.
            if (texto.isEmpty()) return int(ui::mrCancel);
            d.MemoJustificativaCancelamento->setText(texto);
            hands::press(d.B_Sair);
            // The result set by the button wins. Zero means the button set none, and the handler
            // then answers mrOk.
            return d.modalResult() ? d.modalResult() : int(ui::mrOk);
        });
    }
    // Sends note 101 so that the manager holds it authorised, then runs `acao` on the console.
    void autorizadaEntao(const std::function<void(TF_eDoc&)>& acao) {
        abrir(101, [&](TF_eDoc& c) {
            hands::press(c.btnEnvia);
            // The assertion ends this lambda only. If the send did not authorise the note, `acao`
            // is skipped, but the statements after autorizadaEntao in the calling test still run.
            ASSERT_EQ(situacao(101), "A");
            c.selecionarNotas({101});
            acao(c);
        });
    }
};

// The normal path of a cancellation, checked on the three sides that must agree: the form, the
// manager's document and the note's columns.
TEST_F(CancelamentoTest, AcceptedCancellationStoresProtocolDateAndXml) {
    autorizadaEntao([&](TF_eDoc& c) {
        // A second driver, for the dialog that opens on top of the console while the console's own
        // handler is still running.
        ui::ModalDriver dialogo;
        // The ampersand and the equals sign separate fields in a form-encoded request, so the text
        // arrives whole only if it is escaped. It is compared twice below, at the manager and in
        // the database.
        justificativa(dialogo, "Erro de preço & valor = 10");
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
        hands::press(c.btnCancela);
        EXPECT_TRUE(c.RichEditLog->lines().contains("Evento registrado e vinculado a NF-e"))
            << qPrintable(c.RichEditLog->lines().join("\n"));
        EXPECT_TRUE(c.GroupCancelamento->isVisibleTo(&c));
        // The label is found by its object name and must show the cancellation protocol, which is
        // a different value from the authorisation protocol.
        EXPECT_EQ(c.findChild<QLabel*>("lblProtocoloCancelamento")->text(),
                  QString::fromStdString(manager.documents()[0].nprotcanc));
    });
    EXPECT_EQ(situacao(101), "C");
    const auto documento = manager.documents()[0];
    EXPECT_EQ(documento.justificativa, "Erro de preço & valor = 10");
    EXPECT_EQ(valor("SELECT PROTOCOLO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              QString::fromStdString(documento.nprotcanc));
    // The stored file must be the cancellation document, which opens with procCancNFe, and not the
    // authorised note's XML.
    EXPECT_TRUE(valor("SELECT XML_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .startsWith("<procCancNFe>"));
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Erro de preço & valor = 10");
}

// A note cancelled at the manager from elsewhere and found so by a resolve is cancelled in the database
// as well: the cancellation package, then the protocol, the answer's date and the XML under the
// replication switches.
TEST_F(CancelamentoTest, ResolveThatFindsTheNoteCancelledRunsTheDatabaseCancellation) {
    autorizadaEntao([&](TF_eDoc& c) {
        const QString chave =
            valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
        // Posts the cancellation through the console's connection but not through its Cancela
        // button, so the manager cancels the note while the database still has it as authorised.
        // The plus signs are the form encoding of spaces.
        c.manager.postLinha("nfe/cancela", "ChaveNota=" + chave + "&Justificativa=Cancelada+no+outro+posto",
                            {{"CNPJ", c.manager.parametros().cnpj}, {"Grupo", c.manager.parametros().grupo}});
        // Puts the note in processing so that Resolve asks the manager about it.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");
        // The counter is taken before the resolve because the session may have raised it already.
        // Only the difference of one says something about this action.
        const qint64 ligadas = db.host().sessionValue("REPLICATION_ENABLED_COUNT").toLongLong();
        c.selecionarNotas({101});
        hands::press(c.btnResolve);
        EXPECT_EQ(db.host().sessionValue("REPLICATION_ENABLED_COUNT").toLongLong(), ligadas + 1);
        // The switch must not stay on after the resolve, or later statements of the same session
        // would run under it.
        EXPECT_EQ(db.host().sessionValue("REPLICATION_MODE").toInt(), 0);
    });
    const auto documento = manager.documents()[0];
    // Joining the columns lets one comparison cover state, protocol and date. The result reads C,
    // the protocol, then 15/06/2025 10:31:00, where the last slashes belong to the date itself.
    EXPECT_EQ(valor("SELECT SITUACAO || '/' || PROTOCOLO_CANCELAMENTO || '/' || "
                    "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL "
                    "WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "C/" + QString::fromStdString(documento.nprotcanc) + "/15/06/2025 10:31:00");
    EXPECT_TRUE(valor("SELECT XML_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .startsWith("<procCancNFe>"));
    // What only the cancellation package writes.
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Erro na Digitação da Nota Fiscal");
    EXPECT_FALSE(
        valor("SELECT USUARIO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

// Note 605 is cancelled through the dialog with a reception and a justification of its own; a later resolve
// finds note 604 cancelled elsewhere: the package must not write 605's answer onto 604.
TEST_F(CancelamentoTest, ResolveAfterADialogCancellationTakesNoneOfTheDialogsValues) {
    // Note 605 ships an order loaded with the reader and has a closed reception; the company asks for it.
    for (const char* sql :
         {"UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1",
          "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) "
          "VALUES (10, 10, 1, 'A')",
          "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, MODO_EMBARQUE) "
          "VALUES (101, 10, 'L')",
          "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) "
          "VALUES (9102, 102, 10, 1)",
          "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
          "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (31, 1, 'N', SYSDATE, 9102)",
          "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 31)"})
        db.host().execute(sql);
    // Both notes are sent and handled in one opening on purpose: the values typed for note 605 are
    // still in the same form object when note 604 is resolved.
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        hands::press(c.btnEnvia);
        // The two states are joined so that one assertion requires both notes to be authorised
        // before the test goes on.
        ASSERT_EQ(situacao(101) + situacao(102), "AA");
        c.TabSheetRomaneio->setTabVisible(true);
        c.selecionarNotas({102});
        ui::ModalDriver dialogo;
        dialogo.on("F_eDocCancelamento", [](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            // The reception field appears because the parameter set above makes the company
            // require a reception for cancelling, and note 605 belongs to an order loaded in mode
            // L.
            EXPECT_TRUE(d.edtRecepcaoFisica->isVisibleTo(&d));
            // Focus enters the field before the text is set and moves to the memo afterwards, so
            // the field is left the way a user leaves it.
            d.edtRecepcaoFisica->setFocus();
            d.edtRecepcaoFisica->setText("31");
            d.MemoJustificativaCancelamento->setFocus();
            d.MemoJustificativaCancelamento->setText("Cliente desistiu da carga inteira");
            hands::press(d.B_Sair);
            // Here a dialog that did not accept its input counts as cancelled, so a refused
            // reception shows up at the next assertion instead of passing as OK.
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
        hands::press(c.btnCancela);
        ASSERT_EQ(situacao(102), "C") << qPrintable(c.RichEditLog->lines().join("\n"));

        // From here on note 604 is cancelled at the manager without the dialog, and the resolve
        // has to bring that into the database.
        const QString chave =
            valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
        c.manager.postLinha("nfe/cancela", "ChaveNota=" + chave + "&Justificativa=Cancelada+no+outro+posto",
                            {{"CNPJ", c.manager.parametros().cnpj}, {"Grupo", c.manager.parametros().grupo}});
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");
        c.selecionarNotas({101});
        hands::press(c.btnResolve);
    });
    // The separators keep empty columns visible, so a value written into the wrong column changes
    // the text. The order is state, justification, reason, reception, destination order, reprint
    // flag.
    const QString gravado = "SELECT SITUACAO || '|' || JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO || '|' || "
                            "ID_RECEPCAO_FISICA || '|' || SEQUENCIA_PEDIDO_DESTINO || '|' || REIMPRIME_NOTA "
                            "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = ";
    // Note 605 keeps what the dialog gave: its own justification, reason D and reception 31. It
    // has no destination order, hence the two separators side by side.
    EXPECT_EQ(valor(gravado + "102").toString().toStdString(), "C|Cliente desistiu da carga inteira|D|31||0");
    // Note 604 has the package's default justification and nothing in the next three columns. A 31
    // or a D here would be left over from the cancellation of 605.
    EXPECT_EQ(valor(gravado + "101").toString().toStdString(), "C|Erro na Digitação da Nota Fiscal||||0");
}

// The database step of a cancellation is taken before the manager has agreed. Both ways of
// failing, an answer that refuses and an exception, must take it back, which shows as an empty
// cancellation date.
TEST_F(CancelamentoTest, RefusedOrRaisingCancellationUndoesTheDatabaseStep) {
    autorizadaEntao([&](TF_eDoc& c) {
        ui::ModalDriver dialogo;
        justificativa(dialogo, "Nota emitida em duplicidade");
        // The reply is split at the bars: an empty first part, the code 573 and the message. Just
        // the message is expected as a line of the log.
        manager.replyNext("POST", "nfe/cancela", manager.text("|573|Rejeicao: Duplicidade de evento"));
        // The beginning of the question is enough for an answer to match it.
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        hands::press(c.btnCancela);
        EXPECT_TRUE(c.RichEditLog->lines().contains("Rejeicao: Duplicidade de evento"));
        // After the failure the note is in P, not back in A. Its state at the manager then has to
        // be settled by a resolve.
        EXPECT_EQ(situacao(101), "P");
        EXPECT_TRUE(
            valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());

        // The note is made authorised again by hand, because the first attempt left it in P and
        // cancelling is open to authorised notes.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
        c.selecionarNotas({101});
        manager.exceptionNext("POST", "nfe/cancela", "EspdManNFeException",
                              "Servico de cancelamento indisponivel");
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        prompts->answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da NFe.");
        hands::press(c.btnCancela);
        // Counting instead of searching also catches an exception logged twice on its way up.
        EXPECT_EQ(c.RichEditLog->lines().count("EspdManNFeException Servico de cancelamento indisponivel"), 1)
            << qPrintable(c.RichEditLog->lines().join("\n"));
        EXPECT_EQ(situacao(101), "P");
        EXPECT_TRUE(
            valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
    });
    // Both replies were prepared in place of the fake's normal answer, so its document is still
    // authorised.
    EXPECT_EQ(manager.documents()[0].situacao, "AUTORIZADA");
}

// Two ways of cancelling nothing: a selection with a note that cannot be cancelled, and a dialog
// left without confirming. The manager must not hear of either.
TEST_F(CancelamentoTest, SelectionOfATypedNoteOrLeftDialogCancelsNothing) {
    autorizadaEntao([&](TF_eDoc& c) {
        // Note 605 is still typed, so the message names it alone, yet the authorised 604 beside it
        // is not cancelled either.
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Não é permitido o cancelamento da(s) nota(s) 605 pois somente");
        hands::press(c.btnCancela);
        c.selecionarNotas({101});
        ui::ModalDriver dialogo;
        // An empty text makes the handler leave the dialog. The question comes before the dialog,
        // so it still has to be answered with yes.
        justificativa(dialogo, {});
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar");
        hands::press(c.btnCancela);
        EXPECT_FALSE(c.GroupCancelamento->isVisibleTo(&c));
    });
    EXPECT_EQ(situacao(101), "A");
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
}

}  // namespace

namespace {

// Replaces the program's file opener so that printing and viewing are recorded instead of starting
// a real application. Tests that need something else install their own opener in its place.
class SaidaTest : public EDocTest {
  protected:
    SaidaTest() {
        // The opener is a setting outside the fixture, and this function holds a pointer to the
        // fixture.
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            // Recorded before the content is looked at, so a file that turns out not to be a PDF
            // also appears in the list.
            abertos << verbo + " " + QFileInfo(arquivo).fileName();
            QFile f(arquivo);
            // Succeeds when the file exists, can be read and starts with the PDF signature.
            // Otherwise the console is told that opening failed.
            return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
        });
    }
    // Without the reset the opener would keep pointing at a destroyed fixture, and a later test
    // that prints would call into it.
    ~SaidaTest() override { DefineAbridorArquivos({}); }
    // One entry per file handed over, the verb and the bare file name, such as "print Danfe..." or
    // "open Danfe...". The list grows through a test, so the checks index it in the order of the
    // actions.
    QStringList abertos;
};

// Follows the same button through both settings of the company: printing by the manager itself,
// and fetching PDFs that are then printed from this computer.
TEST_F(SaidaTest, PrintOnTheManagersPrinterOrThroughAMergedPdf) {
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        hands::press(c.btnEnvia);
        // Both notes have just been authorised. Putting 605 back to typing gives a selection of
        // which the manager can print only a part.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 102");
        prompts->answer(ui::mrOk, "Os Documentos 605 não serão impressos");
        hands::press(c.btnImprime);
        const auto impressoes = manager.received("nfe/imprime");
        ASSERT_EQ(impressoes.size(), 1u);
        EXPECT_EQ(impressoes[0].param("ModoImpressao"), "Impressora");
        // Zero asks the manager to print on its own printer. A download asks for an address
        // instead.
        EXPECT_EQ(impressoes[0].param("Url"), "0");
        EXPECT_EQ(manager.received("nfe/modo").back().param("ImprimirUnidadeTributada"), "0");

        // Changed while the console is open, so the setting is read when printing, not just on
        // opening.
        db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
        c.selecionarNotas({101});
        prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
        hands::press(c.btnImprime);
        ASSERT_EQ(abertos.size(), 1);
        EXPECT_TRUE(abertos[0].startsWith("print Danfe")) << qPrintable(abertos[0]);

        hands::press(c.btnPreview);
        ASSERT_EQ(abertos.size(), 2);
        // The preview hands the file over with the verb "open", while printing used "print". That
        // is the whole difference seen by the opener.
        EXPECT_TRUE(abertos[1].startsWith("open Danfe")) << qPrintable(abertos[1]);
        EXPECT_TRUE(c.RichEditLog->lines().contains("Download realizado com sucesso, abrindo arquivo ..."));
    });
}

// The manager answers a preview with the address of the PDF. Two bad answers are tried: an address
// on another host, and one on the manager that does not lead to a PDF.
TEST_F(SaidaTest, DownloadOnlyFromTheManagerAndOnlyAPdf) {
    abrir(101, [&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        for (const char* resposta : {"http://203.0.113.9/ManagerAPIWeb/pdf/x.pdf", "REPLACE"}) {
            // The address of the fake is known only at run time, so the second case carries a
            // marker in the list and its address is put together here.
            const std::string endereco = std::string(resposta) == "REPLACE"
                                             ? manager.baseUrl() + "/ManagerAPIWeb/nfe/status"
                                             : std::string(resposta);
            // The prepared reply serves the next request alone, so it is set again in each pass.
            manager.replyNext("GET", "nfe/imprime", manager.text(endereco));
            hands::press(c.btnPreview);
        }
        const QStringList log = c.RichEditLog->lines();
        // One message of each kind: the foreign host gives the first and the status page the
        // second. A count of two would mean that one answer was reported under both headings.
        EXPECT_EQ(log.filter("Endereço de download fora do Zerorad oVor").size(), 1)
            << qPrintable(log.join("\n"));
        EXPECT_EQ(log.filter("O Zerorad oVor não devolveu um PDF").size(), 1) << qPrintable(log.join("\n"));
    });
    EXPECT_TRUE(abertos.isEmpty());
}

// Exporting asks for confirmation and then a folder, while resending asks about the note and, when
// the company mails its slips, about the slips too.
TEST_F(SaidaTest, ExportWritesTheXmlIntoTheChosenFolderAndMailsTheRecipient) {
    QTemporaryDir pasta;
    // The recipient's addresses come from this entity, so the note is tied to one before the
    // console opens.
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 9001 WHERE ID_NOTA_FISCAL = 101");
    abrir(101, [&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        c.selecionarNotas({101});
        prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?");
        prompts->answerFolder(pasta.path());
        hands::press(c.btnExporta);
        EXPECT_TRUE(c.RichEditLog->lines().contains("Xml gerado com Sucesso no caminho: " + pasta.path()));

        prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?");
        // An empty folder stands for a folder dialog left without choosing.
        prompts->answerFolder({});
        hands::press(c.btnExporta);

        // The company mails its slips: they are offered as well.
        prompts->answer(ui::mrYes, "Deseja reenviar o email da nota Fiscal eletrônica?");
        prompts->answer(ui::mrNo, "Deseja reenviar o email dos boletos das nota Fiscal eletrônica?");
        hands::press(c.btnReenviaEmail);
        EXPECT_EQ(prompts->pendingAnswers(), 0);

        db.host().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
        // The slip setting is among those read with the connection settings, so the open console
        // has to read them again to notice the change.
        c.configurarConexaoManager();
        // One answer is queued where two were before. If the slips were still offered, that second
        // question would find no answer and appear among the failures.
        prompts->answer(ui::mrNo, "Deseja reenviar o email da nota Fiscal eletrônica?");
        hands::press(c.btnReenviaEmail);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(prompts->failures().isEmpty()) << qPrintable(prompts->failures().join("\n"));
    });
    // The exported file is named after the note's access key.
    QFile xml(pasta.filePath("50250678393592000146550010000006041028190690.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().endsWith("</nfeProc>"));
    const auto emails = manager.received("nfe/email");
    // Both requests come from the one resend that was confirmed, one for each of the recipient's
    // addresses. The declined resend adds none.
    ASSERT_EQ(emails.size(), 2u);
    EXPECT_EQ(emails[0].field("EmailDestinatario"), "fiscal@paulista.com.br");
    EXPECT_EQ(emails[1].field("EmailDestinatario"), "nfe@paulista.com.br");
    EXPECT_EQ(emails[0].field("Assunto"), "NOTA FISCAL ELETRÔNICA : 604");
}

}  // namespace

namespace {

// Follows the chosen printer from the box into the text sent to the manager, and then into the
// user's preferences.
TEST_F(EDocTest, PrinterPreferenceReachesTheTextAndIsSavedOnClose) {
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_EQ(c.ComboBoxImpressoras->items(), QStringList({"HP1", "Expedicao"}));
        EXPECT_EQ(c.ComboBoxImpressoras->itemIndex(), 0);  // the stored printer is not in the company's list
        // With no valid printer chosen the text must carry none, even though the list displays its
        // first entry.
        EXPECT_EQ(c.impressoraEdoc(), "");
        hands::choose(c.ComboBoxImpressoras, "Expedicao");
        hands::press(c.btnEnvia);
    });
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_NE(std::find(lotes[0].begin(), lotes[0].end(), "IMPRESSORA=Expedicao"), lotes[0].end());
    // The preference is written as the console closes, so it can be checked only after abrir has
    // returned.
    EXPECT_EQ(valor("SELECT UTILIZA_IMPRESSAO_EDOC || '/' || IMPRESSORA FROM KORVA.USUARIO_PREFERENCIAS "
                    "WHERE ID_ENTIDADE = 41")
                  .toString(),
              "1/Expedicao");

    // Without a row the print option starts off and the printer list is hidden. The console is the
    // same object that had "Expedicao" chosen a moment ago, so its old choice must not survive.
    db.host().execute("DELETE FROM KORVA.USUARIO_PREFERENCIAS");
    abrir(102, [&](TF_eDoc& c) {
        EXPECT_FALSE(c.CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_FALSE(c.ComboBoxImpressoras->isVisibleTo(&c));
    });
    EXPECT_EQ(
        valor("SELECT UTILIZA_IMPRESSAO_EDOC FROM KORVA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 41").toInt(),
        0);
}

}  // namespace

namespace {

// Goes through the ways a mode choice can end: declined, confirmed, refused by the manager, and
// made on an entry the company has disabled.
TEST_F(EDocTest, ModeSwitchAfterConfirmationAndFsdaWhenPermitted) {
    // A note left in EPEC with the control on: the alert bar offers its transmission.
    db.host().execute(
        "UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 WHERE CODIGO_EMPRESA = 1");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, "
                      "CHAVE_ACESSO = '50250678393592000146550010000006051000001024' WHERE ID_NOTA_FISCAL = 102");
    abrir(101, [&](TF_eDoc& c) {
        // The timer is fired by hand so that the test does not wait for the configured interval.
        c.TimerStandBy->fire();
        ASSERT_TRUE(c.pnlAlerta->isVisibleTo(&c));
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(c.comboModo, "EPEC");
        EXPECT_TRUE(manager.modeChanges().empty());
        // The box keeps showing the declined choice, although no change reached the manager.
        EXPECT_EQ(c.comboModo->itemIndex(), 3);

        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?");
        prompts->answer(
            ui::mrOk,
            "Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência.");
        hands::choose(c.comboModo, "EPEC");
        EXPECT_EQ(manager.modeChanges(), std::vector<std::string>{"EPEC"});
        EXPECT_TRUE(c.RichEditLog->lines().contains("Modo de operacao alterado para EPEC"));
        EXPECT_TRUE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));

        // The EPEC list transmits only with the box on Normal.
        prompts->answer(ui::mrOk, "A forma de emissão deve estar no Modo Normal para realizar as transmissões.");
        hands::press(c.btnContingencia);

        // The failure is prepared for the mode request itself, after the user has already
        // confirmed.
        manager.exceptionNext("GET", "nfe/modo", "EspdManNFeException", "Modo nao permitido");
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?");
        prompts->answer(ui::mrOk, "Problemas ao alterar Modo!");
        // The manager's real mode is read again: the choice does not stay.
        EXPECT_NONFATAL_FAILURE(hands::choose(c.comboModo, "Normal"), "did not take");
        EXPECT_EQ(c.comboModo->itemIndex(), 3);
    });
    db.host().execute(
        "UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    {
        // The first half left the manager in EPEC. It goes back to Normal so that the second
        // opening starts at index 0.
        auto guard = manager.lock();
        manager.service().modo = "Normal";
    }
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->items().value(1), "FS-DA (Desabilitado)");
        EXPECT_EQ(c.comboModo->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
        // The marked item is not taken.
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        EXPECT_NONFATAL_FAILURE(hands::choose(c.comboModo, "FS-DA (Desabilitado)"), "did not take");
        EXPECT_EQ(c.comboModo->itemIndex(), 0);
        // A list that closes on the marked entry (no control leaves it there once its change has run) goes
        // back to "Normal".
        c.comboModo->blockSignals(true);
        c.comboModo->setItemIndex(1);
        c.comboModo->blockSignals(false);
        prompts->answer(ui::mrOk, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        c.comboModoCloseUp();
        EXPECT_EQ(c.comboModo->itemIndex(), 0);
    });
    // The one change is the confirmed switch to EPEC. The declined choices, the failed switch and
    // the disabled entry added nothing.
    EXPECT_EQ(manager.modeChanges().size(), 1u);
}

}  // namespace

namespace {

// "Resolver" rebuilds each ticked note before sending it. The rebuild drops the note's items first, so an
// item that cannot be written (a row locked by another workstation) must take back the whole note: its old
// items stay and nothing is sent; a note rebuilt in full before it keeps its rebuild.
TEST_F(EDocTest, EpecRebuildOfANoteIsWholeOrNothing) {
    db.host().execute(
        "UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 WHERE CODIGO_EMPRESA = 1");
    // Gives the notes different origins and valid key lengths from their ids: 101 gets sequence
    // 5101, and its key is 31 digits, then 101, then 10 digits, 44 in all.
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, ORIGEM = 'F', "
                      "SEQUENCIAL_NOTA = ID_NOTA_FISCAL + 5000, NUMERO_DOCUMENTO = ID_NOTA_FISCAL, "
                      "CHAVE_ACESSO = '5025067839359200014655001000000' || ID_NOTA_FISCAL || '1000001024' "
                      "WHERE ID_NOTA_FISCAL IN (101, 102)");
    // The rebuild reads these rows: item 71 belongs to note 101, items 81 and 82 to note 102.
    for (const char* item : {"71, 5101", "81, 5102", "82, 5102"})
        db.host().execute(QString("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, "
                                  "SEQUENCIAL_NOTA_SAIDA) VALUES (%1)").arg(item));
    // Lists a note's items in order, each by its source item when it has one and by its own id
    // otherwise. A rebuilt note therefore shows its source ids, such as "71", and an untouched one
    // shows its former ids.
    const auto itens = [&](int nota) {
        return db.host()
            .scalar(QString("SELECT GROUP_CONCAT(COALESCE(ID_ITEM_ORIGEM, ID_ITEM_NOTA)) FROM (SELECT * FROM "
                            "KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = %1 ORDER BY ID_ITEM_NOTA)").arg(nota))
            .toString();
    };
    const QString itensAntes = itens(102);
    // With no items to begin with, the comparison at the end would hold even if the rebuild had
    // lost everything.
    ASSERT_FALSE(itensAntes.isEmpty());
    // The second item of note 102 is held by another workstation.
    db.host().executeNative(
        "CREATE TRIGGER ITEM_BLOQUEADO BEFORE INSERT ON \"KORVA_NFE.ITEM_NOTA\" WHEN NEW.ID_ITEM_ORIGEM = 82 "
        "BEGIN SELECT RAISE(ABORT, 'registro bloqueado por outra estação'); END");
    ui::ModalDriver driver;
    driver.on("F_eDocContingenciaEPEC", [&](ui::Form& f) {
        // The database's error text has to reach the user as a message, and the dialog must stay
        // usable afterwards.
        prompts->answer(ui::mrOk, "registro bloqueado por outra estação");
        hands::press(f, "b_Resolver");
        return int(ui::mrCancel);
    });
    abrir(101, [&](TF_eDoc& c) {
        c.TimerStandBy->fire();
        ASSERT_TRUE(c.pnlAlerta->isVisibleTo(&c));
        hands::press(c.btnContingencia);
    });
    // Note 101 was rebuilt before the failure and keeps the result.
    EXPECT_EQ(itens(101), "71");
    // Item 81 could be written before 82 failed, and the old items had been dropped by then.
    // Getting the former list back proves that both steps were undone.
    EXPECT_EQ(itens(102), itensAntes);
    // The switch must be back at 0 on the failing path as well.
    EXPECT_EQ(db.host().sessionValue("REPLICATION_MODE").toInt(), 0);
}

}  // namespace

namespace {

// Opens the console by load instead of by note, which shows another tab but must read the
// manager's certificate and mode in the same way.
TEST_F(EDocTest, LoadEntryPreparesTheManagerAsTheNoteEntry) {
    {
        auto guard = manager.lock();
        manager.service().modo = "EPEC";
    }
    // Links note 101 to load 9907, without which the load would have no note to show.
    db.host().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) "
                      "VALUES (990101, 101, 9907)");
    // gerenciarRomaneio takes no argument: the loads wait in list 14. The list is emptied first so
    // that values left by earlier code do not join the selection.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 9907);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(c.TabSheetRomaneio->tabVisible());
        EXPECT_FALSE(c.TabSheetNFe->tabVisible());
        EXPECT_EQ(c.comboModo->text(), "EPEC");
        EXPECT_EQ(c.lblInfoCertificado->caption(), "");  // far from expiring
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();
    EXPECT_EQ(manager.received("nfe/modo").size(), 2u);  // certificate and mode
}

}  // namespace

namespace {

// Runs the same send in both contingency modes. The note is issued but not yet authorised, so it
// stays in P with the form and the reason recorded for the later transmission.
TEST_F(EDocTest, ContingencySendsInFsdaAndEpecStayInProcessingWithTheirForm) {
    const struct {
        const char* modo;
        FakeManager::Desfecho desfecho;
        int forma;
        const char* log;
    } casos[] = {
        {"FS-DA", FakeManager::Desfecho::Contingencia, 5, "NFe: 604 : NFe emitida em Contingência FS-DA"},
        {"EPEC", FakeManager::Desfecho::Epec, 4, "NFe: 604 : NFe emitida em Contingência EPEC"},
    };
    // The second pass starts with the manager in FS-DA from the first and a note already sent
    // once. The note is put back to typing in the normal form, and the send must give it a new key
    // for the new form.
    for (const auto& caso : casos) {
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 101");
        // The key carries the emission form the note is sent in.
        const QString semDigito =
            "502506783935920001465500100000060" + QString("4%1").arg(caso.forma) + "02819069";
        const QString chave = semDigito + QString::number(dbroutines::digitoChaveAcesso(semDigito));
        manager.script(chave.toStdString(), {caso.desfecho});
        abrir(101, [&](TF_eDoc& c) {
            prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
                .answer(ui::mrOk, "Modo de Emissão alterado com sucesso");
            hands::choose(c.comboModo, caso.modo);
            hands::choose(c.ComboBoxMotivoContingencia, "Sem internet");
            hands::press(c.btnEnvia);
            EXPECT_TRUE(c.RichEditLog->lines().contains(caso.log))
                << qPrintable(c.RichEditLog->lines().join("\n"));
        });
        EXPECT_EQ(situacao(101), "P");
        EXPECT_EQ(valor("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toInt(),
                  caso.forma);
        EXPECT_EQ(
            valor("SELECT CONTINGENCIA_JUSTIFICATIVA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                .toString(),
            "Sem internet");
    }
}

}  // namespace

namespace {

// The text holds a quote and the rest of a statement. All of it has to land in the column as plain
// text, so the table still has its rows afterwards.
TEST_F(EDocTest, ReplyLogRowKeepsQuotesAsTheyCame) {
    const QString obs = "Retorno MDFE - 12 - O'Brien'); DELETE FROM KORVA.LOG_KORVA; --";
    console.Registra_Log_Retorno("F_eDoc", "insert", obs);
    // The second row shows that the table is intact and still takes entries.
    console.Registra_Log_Retorno("F_eDoc", "insert", "segunda");
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_eDoc'").toInt(), 2);
    // The search passes the text as a parameter, so it matches only if every character was stored
    // as given.
    EXPECT_EQ(
        db.host()
            .scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE OBSERVACAO = :OBS AND ACTION = 'insert'",
                    {{"OBS", obs}})
            .toInt(),
        1);
}

}  // namespace

namespace {

// When a resolve raises an error, the note returns to typing. The manager is also told to discard
// its copy, except when the error says that it has no such note.
TEST_F(EDocTest, FailedResolveReturnsTheNoteToTypingAndDiscardsUnlessTheManagerLostIt) {
    const struct {
        const char* classe;
        bool descarta;
    } casos[] = {{"EspdManNFeHandleNotFoundException", false}, {"EspdManNFeException", true}};
    for (const auto& caso : casos) {
        // The key is cleared as well, so that in the second pass the send arrives again at the key
        // scripted below.
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1, CHAVE_ACESSO = NULL "
            "WHERE ID_NOTA_FISCAL = 101");
        manager.script("50250678393592000146550010000006041028190690",
                       {FakeManager::Desfecho::EmProcessamento});
        // The fake keeps its requests across both passes, so the discards of this pass are counted
        // from here.
        const std::size_t descartes = manager.received("nfe/descarta").size();
        abrir(101, [&](TF_eDoc& c) {
            hands::press(c.btnEnvia);
            ASSERT_EQ(situacao(101), "P");
            manager.exceptionNext("POST", "nfe/resolve", caso.classe, "Falha no resolve");
            hands::press(c.btnResolve);
            EXPECT_TRUE(c.RichEditLog->lines().contains(QString(caso.classe) + " Falha no resolve"))
                << qPrintable(c.RichEditLog->lines().join("\n"));
        });
        EXPECT_EQ(situacao(101), "D") << caso.classe;
        EXPECT_EQ(manager.received("nfe/descarta").size() - descartes, caso.descarta ? 1u : 0u)
            << caso.classe;
    }
}

// The status reply itself can report an expired certificate. It uses the panel for communication
// failures, although the manager did answer.
TEST_F(EDocTest, ExpiredCertificateInTheStatusReplyShowsOnTheFailurePanel) {
    {
        auto guard = manager.lock();
        manager.service().certificadoVencido = "10/05/2025 23:59:59";
    }
    abrir(101, [&](TF_eDoc& c) {
        hands::press(c.btnAtualizaStatus);
        EXPECT_TRUE(c.pnlStatusComunicacaoManager->isVisibleTo(&c));
        EXPECT_EQ(c.MemoMensagemFalhaComunicacao->toPlainText(),
                  "Atenção! Certificado vencido em 10/05/2025 23:59:59");
        EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
    });
}

}  // namespace

namespace {

// A PDF the manager fails to give is reported, and the typed note gathered before it is still shown for
// checking.
TEST_F(SaidaTest, FailedDownloadStillShowsTheConferenceReport) {
    // The preview window is driven too: it gathers the texts of all pages and closes, and the
    // checks are made on the gathered list.
    ui::ModalDriver previews;
    QStringList textos;
    previews.on("F_Preview", [&](ui::Form& f) {
        const auto& doc = *static_cast<TF_Preview&>(f).ppViewer1->document();
        for (int p = 0; p < doc.pageCount(); ++p) textos << doc.page(p).texts();
        return int(ui::mrOk);
    });
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        // The note is marked authorised in the database alone. The manager was never sent it, so
        // asking for its PDF gives the error this test is about.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = "
                          "'50250678393592000146550010000006041028190690' WHERE ID_NOTA_FISCAL = 101");
        // Number 603 makes the typed note recognisable in the report.
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 603 WHERE ID_NOTA_FISCAL = 102");
        hands::press(c.btnPreview);
        EXPECT_EQ(c.RichEditLog->lines().filter("Documento nao encontrado").size(), 1)
            << qPrintable(c.RichEditLog->lines().join("\n"));
        // The button has to come back after the failure, or the user could not try again.
        EXPECT_TRUE(c.btnPreview->isEnabled());
    });
    EXPECT_TRUE(abertos.isEmpty());
    for (const char* t : {"Conferência", "Nº 603"})
        EXPECT_TRUE(textos.contains(t)) << t << ": " << qPrintable(textos.join("|"));
}

// Printing a cancelled note (gathered for the conference report) with an authorised one after it: the
// report carries the cancelled title, whatever note the selection ends on.
TEST_F(SaidaTest, PrintedConferenceOfACancelledNoteIsTitledCancelledWhateverComesLast) {
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1, IMPRIME_DOCUMENTO_PDF = 0");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = "
                      "'50250678393592000146550010000006051000001024' WHERE ID_NOTA_FISCAL = 102");
    QString impresso;
    // Takes the place of the fixture's opener, since this test needs the words inside the report.
    // They are extracted while the file is being handed over.
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        if (QFileInfo(arquivo).fileName().startsWith("Conferencia")) {
            QProcess texto;
            // Relies on the pdftotext program being installed. The dash sends the text to standard
            // output.
            texto.start("pdftotext", {arquivo, "-"});
            texto.waitForFinished(30000);
            impresso = QString::fromUtf8(texto.readAllStandardOutput());
        }
        abertos << verbo + " " + QFileInfo(arquivo).fileName();
        return true;
    });
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
        hands::press(c.btnImprime);
    });
    // The single request is for the authorised note. The cancelled one goes through the conference
    // report.
    EXPECT_EQ(manager.received("nfe/imprime").size(), 1u);
    EXPECT_TRUE(impresso.contains("Cancelado")) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains("Conferência")) << impresso.toStdString();
}

// A cancelled note's conference report on a computer without a printer, the print to a file declined: the
// report went nowhere, so the console does not say the documents were printed.
TEST_F(SaidaTest, AConferenceReportThatWentNowhereIsNotReportedAsPrinted) {
    // Removes the recording opener so that printing takes its real path, which then finds no
    // printer.
    DefineAbridorArquivos({});
    // The message this test answers appears only without a printer, so it cannot run on a machine
    // that has one.
    if (!report::defaultPrinter().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1, IMPRIME_DOCUMENTO_PDF = 0");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 101");
    QStringList log;
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101});
        prompts->answer(ui::mrNo, QString::fromUtf8("Não há impressora instalada"));
        hands::press(c.btnImprime);
        // Copied while the form is open, for the checks after it has closed.
        log = c.RichEditLog->lines();
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(prompts->texts().filter("Documentos impressos").isEmpty()) << prompts->texts().join("\n").toStdString();
    // One line says that the file could not be printed, so the user still learns what happened.
    EXPECT_TRUE(log.filter("Não foi possível imprimir o arquivo").size() == 1) << log.join("\n").toStdString();
}

// A typed note and a cancelled one printed together as conference documents: each page is titled by its own
// note, so the typed note is never printed as a cancelled document.
TEST_F(SaidaTest, EachConferencePageIsTitledByItsOwnNote) {
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1, IMPRIME_DOCUMENTO_PDF = 1");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 102");
    QStringList paginas;
    DefineAbridorArquivos([&](const QString&, const QString& arquivo) {
        if (QFileInfo(arquivo).fileName().startsWith("Conferencia")) {
            QProcess texto;
            texto.start("pdftotext", {arquivo, "-"});
            texto.waitForFinished(30000);
            // pdftotext ends each page with a form feed, so splitting there gives one text per
            // page. Skipping empty parts drops the piece after the last one.
            paginas = QString::fromUtf8(texto.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        }
        return true;
    });
    // The number tells the typed note's page from the other, so the check does not depend on the
    // order of the pages.
    const QString numero =
        db.host().scalar("SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toString();
    abrir(101, [&](TF_eDoc& c) {
        c.selecionarNotas({101, 102});
        prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
        hands::press(c.btnImprime);
    });
    ASSERT_EQ(paginas.size(), 2) << paginas.join("\n----\n").toStdString();
    for (const QString& p : paginas) {
        // On the page with the typed note's number the first title must be present and the second
        // absent, and on the other page the reverse. Each page is thus checked for both titles.
        const bool digitada = p.contains(QString::fromUtf8("Nº ") + numero);
        EXPECT_EQ(p.contains(QString::fromUtf8("Conferência")), digitada) << p.toStdString();
        EXPECT_EQ(p.contains("Cancelado"), !digitada) << p.toStdString();
    }
}

// A typed note has no PDF at the manager. Previewing shows the report in the preview window, and
// printing with the PDF setting sends the same report to the opener.
TEST_F(SaidaTest, NotesTheManagerCannotPrintGoToTheConferenceReport) {
    ui::ModalDriver previews;
    QStringList textos;
    previews.on("F_Preview", [&](ui::Form& f) {
        const auto& doc = *static_cast<TF_Preview&>(f).ppViewer1->document();
        for (int p = 0; p < doc.pageCount(); ++p) textos << doc.page(p).texts();
        return int(ui::mrOk);
    });
    abrir(102, [&](TF_eDoc& c) {
        hands::press(c.btnPreview);
        db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
        prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
        hands::press(c.btnImprime);
    });
    // The title is looked up word by word because the page holds its words as separate texts.
    for (const char* t : {"Documento", "para", "Conferência", "PRODUTO ICMS30", "Nº 605"})
        EXPECT_TRUE(textos.contains(t)) << t << ": " << qPrintable(textos.join("|"));
    // One file, from the printing: the preview stayed inside the program and opened nothing.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith("print Conferencia")) << qPrintable(abertos[0]);
    EXPECT_TRUE(manager.received("nfe/imprime").empty());
}

}  // namespace

namespace {

// Checks the two timers of the console, the one that watches for notes waiting in EPEC and the one
// that gives the status button back.
TEST_F(EDocTest, EpecControlCountsTheNotesInContingencyAndTheStatusButtonComesBack) {
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    db.host().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, "
        "CHAVE_ACESSO = '50250678393592000146550010000006054000001028' WHERE ID_NOTA_FISCAL = 102");
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.TimerStandBy->enabled());
        // The setting is in minutes and the timer in milliseconds: 5 times 60 times 1000 is
        // 300000.
        EXPECT_EQ(c.TimerStandBy->interval(), 300000);
        // The bar waits for the first tick and is not shown on opening, even though notes are
        // already waiting.
        EXPECT_FALSE(c.pnlAlerta->isVisibleTo(&c));
        c.TimerStandBy->fire();
        EXPECT_TRUE(c.pnlAlerta->isVisibleTo(&c));
        // The demo's note waiting in EPEC and this one.
        EXPECT_EQ(c.lblTextoDocumentosPendentes->caption(),
                  "Documentos em Contingência não Autorizados: 2 (Transmitir)");

        hands::press(c.btnAtualizaStatus);
        EXPECT_FALSE(c.btnAtualizaStatus->isEnabled());
        EXPECT_TRUE(c.TimerAtualizaStatus->enabled());
        c.TimerAtualizaStatus->fire();
        EXPECT_TRUE(c.btnAtualizaStatus->isEnabled());
        EXPECT_FALSE(c.TimerAtualizaStatus->enabled());
    });
    // An interval of zero with the control switched on cannot drive a timer, so the console says
    // so on opening and leaves the timer off.
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 0");
    prompts->answer(ui::mrOk, "Intervalo para o Controle de Contingência EPEC não configurado");
    abrir(101, [&](TF_eDoc& c) { EXPECT_FALSE(c.TimerStandBy->enabled()); });
}

}  // namespace

namespace {

// Service notes are printed and previewed through the manager's NFS-e service, asked by the company's
// city and the RPS number and series; the preview opens the PDF saved under the note's number.
TEST_F(SaidaTest, ServiceNotesPrintAndPreviewByCityAndRps) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = 'NFSE604' WHERE ID_NOTA_FISCAL = 101");
    // The notes for this entry are passed through list 10, the number later given to
    // gerenciarNFSe.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    const std::string pdf = manager.baseUrl() + "/ManagerAPIWeb/arquivos/nfse604.pdf";
    // One route serves both uses. With url at 1 the manager returns an address to download from,
    // otherwise it prints and confirms.
    manager.route("GET", "nfse/imprime", [&](const fakes::ManagerRequest& r) {
        return manager.text(r.param("url") == "1" ? pdf : "Impresso");
    });
    manager.route("GET", "arquivos/nfse604.pdf",
                  [](const fakes::ManagerRequest&) { return fakes::Reply(200, fakes::FakeManager::pdf("NFS-e 604"), "application/pdf"); });
    prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
    QStringList log;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        manager_test::marcarPrimeira(c.cxGridDBTNFSe);
        hands::press(c.btnImprime);
        hands::press(c.btnPreview);
        log = c.RichEditLog->lines();
        return int(ui::mrOk);
    });
    // This entry is not opened through abrir, so the test has its own driver, registered
    // beforehand.
    console.gerenciarNFSe(10);
    // Adds the form's log to the output of whatever check fails below.
    SCOPED_TRACE(log.join("\n").toStdString());

    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("nfse/imprime");
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.param("NumRPS"), "604");
        EXPECT_EQ(p.param("SerieRPS"), "1");
        EXPECT_EQ(p.param("ChaveNota"), "NFSE604");
        EXPECT_FALSE(p.param("NomeCidade").empty());
    }
    // The first request comes from printing and the second from the preview, in the order of the
    // presses.
    EXPECT_EQ(pedidos[0].param("ModoImpressao"), "Impressora");
    EXPECT_EQ(pedidos[1].param("url"), "1");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith("open Danfe")) << qPrintable(abertos[0]);
    EXPECT_TRUE(manager.received("nfe/imprime").empty());
}

}  // namespace

namespace {

// A service note whose PDF the manager fails to give is reported; the typed note gathered before it is still
// shown for checking.
TEST_F(SaidaTest, FailedServiceNoteDownloadStillShowsTheConferenceReport) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = 'NFSE605' WHERE ID_NOTA_FISCAL = 102");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    InsereClausulaIn(10, 102);
    // The failure comes as a normal reply whose text describes an exception, and the console must
    // recognise it as one.
    manager.route("GET", "nfse/imprime", [&](const fakes::ManagerRequest&) {
        return manager.text(manager.exceptionText("EspdManNFSeHandleNotFoundException", "Documento nao encontrado"));
    });
    QStringList textos, log;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        const auto& doc = *static_cast<TF_Preview&>(f).ppViewer1->document();
        for (int p = 0; p < doc.pageCount(); ++p) textos << doc.page(p).texts();
        return int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        manager_test::marcarNotas(c.cxGridDBTNFSe, {101, 102});
        hands::press(c.btnPreview);
        log = c.RichEditLog->lines();
        return int(ui::mrOk);
    });
    console.gerenciarNFSe(10);
    // One request for two ticked notes: 605 is authorised and asked for, while the typed 604 goes
    // to the report.
    EXPECT_EQ(manager.received("nfse/imprime").size(), 1u);
    EXPECT_FALSE(log.filter("nao encontrado").isEmpty()) << qPrintable(log.join("\n"));
    EXPECT_TRUE(abertos.isEmpty());
    for (const char* t : {"Conferência", "Nº 604"})
        EXPECT_TRUE(textos.contains(t)) << t << ": " << qPrintable(textos.join("|"));
}

// An authorised note of the company's own issue (ORIGEM 'A') shows "Certificados": the dispatcher runs for
// each selected note on the selection's current row, reading its city and company name; the key pop-up
// copies the note's access key; with country code 5860 each log line also opens a warning box.
TEST_F(EDocTest, CertificatesAccessKeyAndPrintOnlyLogBoxes) {
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'A', SITUACAO = 'A', "
                      "CHAVE_ACESSO = '50250678393592000146550010000006041028190697' WHERE ID_NOTA_FISCAL = 101");
    db.host().execute("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'CAMPO GRANDE' WHERE CODIGO_EMPRESA = 1");
    QStringList certificados;
    // Records what the dispatcher finds on the query's current row, which must be the selected
    // note's row.
    DefineDespachanteCertificado([&](db::Query& q) {
        certificados << q.fieldByName("ID_NOTA_FISCAL").asString() + " " + q.fieldByName("CIDADE").asString() + " " +
                            q.fieldByName("NOME_EMPRESA").asString();
    });
    // Resets the dispatcher at the end of the test, even if an assertion leaves early. Being
    // declared after the list, it is destroyed first, so the dispatcher cannot write to a list
    // that is gone.
    struct Limpa {
        ~Limpa() { DefineDespachanteCertificado({}); }
    } limpa;
    // One answer for three log lines: the first comes before the country code is set, the second
    // is empty and opens no box, and the third uses the answer.
    prompts->answer(ui::mrOk, "Segue abaixo o erro retornado.\rFalha de teste");
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_TRUE(c.BtnCertificados->isVisibleTo(&c));
        EXPECT_FALSE(c.btnTermoCompromisso->isVisibleTo(&c));
        hands::press(c.BtnCertificados);
        c.CopiarChaveAcesso1->trigger();
        c.exibirLog("Sem caixa", Qt::black);
        db.host().execute("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
        c.exibirLog("", Qt::red);
        c.exibirLog("Falha de teste", Qt::red);
        // Taken back before the form closes, so that a line logged on closing opens no further
        // box.
        db.host().execute("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = NULL");
    });
    const QString empresa = valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").toString();
    // Comparing the whole list also proves that the dispatcher ran just once for the one selected
    // note.
    EXPECT_EQ(certificados, QStringList{"101 CAMPO GRANDE " + empresa});
    EXPECT_EQ(ui::prompter().clipboardText(), "50250678393592000146550010000006041028190697");
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// A stand-alone note names no receiver of its own, only its client: the NF-e tab shows the client's entity
// and name.
TEST_F(EDocTest, AStandAloneNoteShowsItsClientAsTheReceiver) {
    // Takes a client from the demo data that has both values, since empty ones could match an
    // empty label.
    const db::ResultSet cliente = db.host().select(
        "SELECT CODIGO_CLIENTE, ID_ENTIDADE, NOME FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE IS NOT NULL AND NOME IS NOT NULL"
        " ORDER BY CODIGO_CLIENTE");
    ASSERT_FALSE(cliente.rows.isEmpty());
    // Clearing the receiver's entity and name leaves the client as the one source for the labels.
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = NULL, NOME_DEST = NULL, CODIGO_CLIENTE = :C"
                      " WHERE ID_NOTA_FISCAL = 101",
                      {{"C", cliente.rows[0].value(0)}});
    abrir(101, [&](TF_eDoc& c) {
        // A label that is missing or hidden gives an empty text, so it fails the comparison even
        // if it still holds the right words.
        auto texto = [&](const char* nome) {
            auto* l = c.findChild<ui::DBText*>(nome);
            return l && l->isVisibleTo(&c) ? l->text().trimmed() : QString();
        };
        EXPECT_EQ(texto("lblEntidade"), cliente.rows[0].value(1).toString());
        EXPECT_EQ(texto("lblRazaoSocial"), cliente.rows[0].value(2).toString());
    });
}

}  // namespace

namespace {

// A user's first preference row gets its own key from the preferences' sequence; later closes keep
// that one row.
TEST_F(EDocTest, ANewPrinterPreferenceRowIsKeyedByItsSequence) {
    db.host().execute("DELETE FROM KORVA.USUARIO_PREFERENCIAS");
    // Reading NEXTVAL uses up a number itself, so the console's row should get the following one:
    // if 7 comes back here, the row is expected under 8.
    const qint64 proximo = valor("SELECT KORVA.SQ_USUARIO_PREFERENCIAS.NEXTVAL FROM DUAL").toLongLong() + 1;
    abrir(101, [&](TF_eDoc& c) {
        EXPECT_FALSE(c.CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_TRUE(korva::test::tick(c, "CheckUtilizaImpressaoEdoc"));
        EXPECT_TRUE(korva::test::choose(c, "ComboBoxImpressoras", "Expedicao"));
    });
    const QString linha = "SELECT ID_USUARIO_PREFERENCIAS || '/' || ID_ENTIDADE || '/' || UTILIZA_IMPRESSAO_EDOC || "
                          "'/' || IMPRESSORA FROM KORVA.USUARIO_PREFERENCIAS";
    EXPECT_EQ(valor(linha).toString(), QString("%1/41/1/Expedicao").arg(proximo));
    abrir(101, [&](TF_eDoc& c) { EXPECT_TRUE(korva::test::tick(c, "CheckUtilizaImpressaoEdoc", false)); });
    // The second close has to update the row found by user 41, not add another.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.USUARIO_PREFERENCIAS").toInt(), 1);
    // The key is unchanged, the option is now 0, and the printer is empty: unticking the option
    // also drops the printer saved before.
    EXPECT_EQ(valor(linha).toString(), QString("%1/41/0/").arg(proximo));
}

}  // namespace
