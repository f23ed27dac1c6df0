// Cancellation refusals that depend on what the note is tied to (an open manifest, ICMS guides of the
// purchase order) and the cancellation of a printed note of a company without NF-e.
#include <gtest/gtest.h>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Drives the console's cancel buttons against a test database and a fake manager, and checks what
// each cancellation, or refusal, leaves in both. The constructor makes note 101 an authorised note
// with an access key; each test then adds the rows that tie it to something or moves it to another
// starting state. Dialog handlers and prompt answers have to be registered before a gerenciar...
// call, because that call opens the console and the handlers do their clicking inside it. Results
// are read afterwards from three places: the prompts still pending, the requests the manager
// received, and the note's row.
class VinculosTest : public manager_test::ManagerTest {
  protected:
    VinculosTest() {
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
            "CHAVE_ACESSO = '41180678393592000146558900000006041028190697' WHERE ID_NOTA_FISCAL = 101");
    }
    // Opens the console on note 101 and clicks Cancel (or what `clicar` clicks) with a confirmed
    // justification.
    void cancelar(const std::function<void(TF_eDoc&)>& antes = {},
                  const std::function<void(TF_eDoc&)>& clicar = {}) {
        // The handlers hold references to this method's arguments and locals. That works because
        // they run inside gerenciarNFe() below, before the method returns.
        ui::ModalDriver driver;
        driver.on("F_eDocCancelamento", [](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            d.MemoJustificativaCancelamento->setText("Nota emitida com valor errado");
            hands::press(d.B_Sair);
            // When the press leaves the modal result at zero, mrOk is returned in its place, so
            // the handler hands back a nonzero result either way.
            return d.modalResult() ? d.modalResult() : int(ui::mrOk);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            // Runs with the console already open and just before the click, so what a test sets
            // here is the state the button handler meets.
            if (antes) antes(c);
            if (clicar)
                clicar(c);
            else
                hands::press(c.btnCancela);
            return int(ui::mrOk);
        });
        console.gerenciarNFe(101);
    }
    QVariant valor(const QString& sql) { return db.host().scalar(sql); }

    // A member rather than a local, so a test can still query the console after its window has
    // closed, as with situacaoMDFeAtivo() and V_ExistGuiaRecolhimento.
    TF_eDoc console;
};

// The note rode first on a manifest since cancelled, then on the authorised one that still holds it.
TEST_F(VinculosTest, NoteOnAnOpenManifestIsNotCancelled) {
    // The cancelled manifest has the lower id and is linked first. A check that looked only at the
    // note's first manifest would find 'C' and let the cancellation through.
    db.host().execute(
        "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
        "VALUES (940000, 1, 11, 'C')");
    db.host().execute(
        "INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) "
        "VALUES (940100, 940000, 3, 101)");
    db.host().execute(
        "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
        "VALUES (940001, 1, 12, 'A')");
    db.host().execute(
        "INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) "
        "VALUES (940101, 940001, 3, 101)");
    // The wording of the situation comes from the same database function for the expected text, so
    // the test does not fix the description of 'A' itself.
    const QString descricao = valor("SELECT KORVA_NFE.DESCRICAO_SITUACAO('A') FROM DUAL").toString();
    // This refusal comes after the user has confirmed, so the question is answered first and the
    // manifest message second.
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    prompts->answer(ui::mrOk, "ligada a um MDFe que está com a situação \"" + descricao + "\"!");
    cancelar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "A");

    // A closed manifest (cancelled) no longer holds the note back.
    db.host().execute("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'C' WHERE ID_MDFE = 940001");
    // Both manifests are now 'C', so the lookup has nothing to report and gives null. Note 101 is
    // still linked to both; only the manifest's situation has changed.
    EXPECT_TRUE(console.situacaoMDFeAtivo(101, 0).isNull());
}

TEST_F(VinculosTest, PurchaseOrderFlagsRefuseTheCancellation) {
    struct Caso {
        bool sigsif, guia;
        QString mensagem;
    };
    // Each case raises one flag and lowers the other, which ties each message to its own flag. The
    // flags are written straight to the open console, so no purchase order rows are needed here.
    for (const Caso& caso :
         {Caso{true, false, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF"},
          Caso{false, true, "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s)"}}) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        // Only the refusal is queued, with no answer for the confirmation question: these flags
        // stop the cancellation before the user is asked.
        prompts->answer(ui::mrOk, caso.mensagem);
        cancelar([&](TF_eDoc& c) {
            c.V_ValidaSigSifApuracaoFechamentoAbate = caso.sigsif;
            c.V_ExistGuiaRecolhimento = caso.guia;
        });
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
}

// Note 101 is the incoming note of a closed settlement of purchase order 55. The order's closed SIGSIF
// reckoning holds its notes back on the order's tab; its ICMS guides hold the note back also when it is
// opened on its own.
TEST_F(VinculosTest, SettlementNoteOfAClosedReckoningOrWithGuidesIsNotCancelled) {
    // The rows form two chains that meet in settlement 9001. Note 101 leads through incoming note
    // 501 to order 55 and the settlement; slaughter lot 7001 belongs to the same order and
    // settlement and is listed in reckoning 1, which is closed ('F') for the lot's own slaughter
    // date.
    for (const char* sql : {
             "UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 501 WHERE ID_NOTA_FISCAL = 101",
             "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_ORDEM_COMPRA_GADO) "
             "VALUES (501, 1, 55)",
             "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO) VALUES (9001, 55, 1)",
             "INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (9001, 501)",
             "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) "
             "VALUES (7001, 55, TO_DATE('10/06/2025', 'DD/MM/YYYY'))",
             "INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (9001, 7001)",
             "INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, "
             "SITUACAO) VALUES (1, TO_DATE('10/06/2025', 'DD/MM/YYYY'), TO_DATE('11/06/2025', 'DD/MM/YYYY'), 'F')",
             "INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) "
             "VALUES (1, 7001)"})
        db.host().execute(sql);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        // The note is ticked in the purchase order grid, since this half opens the console by
        // order 55 and not by the note as cancelar() does.
        manager_test::marcarNotas(c.DBTVOrdemCompra, {101});
        hands::press(c.btnCancela);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF");
    console.gerenciarOrdemCompra(55);
    EXPECT_EQ(prompts->pendingAnswers(), 0);

    // Takes the closed reckoning away, so that the refusal in the second half can only be the one
    // about the guides.
    db.host().execute("DELETE FROM KORVA_PCP.SIGSIF_APURACAO_ABATE");
    // The guide case is set up in two parts: the company's parameter that asks for guides, and a
    // guide recorded for order 55.
    db.host().execute(
        "UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_GUIA_RECOLHIMENTO = 1 WHERE CODIGO_EMPRESA = 1");
    db.host().execute(
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (55, 'G1')");
    prompts->answer(ui::mrOk, "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s)");
    cancelar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // The guide refusal must not leave the flag raised on the console once the run is over.
    EXPECT_FALSE(console.V_ExistGuiaRecolhimento);
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "A");
}

// Two notes of a load, each of its own order loaded with the reader and each returned into its own closed
// reception: the dialog takes the reception per note, and each note is cancelled with its own.
TEST_F(VinculosTest, NotesReadWithTheReaderKeepTheirOwnReception) {
    // Both notes go back to typing without a key because this test sends them itself before
    // cancelling. Each then gets a separate chain: note 101 has order 10, outgoing note 8101 and
    // reception 31; note 102 has order 20, outgoing note 8102 and reception 32.
    for (const char* sql : {
             "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL IN (101, 102)",
             "UPDATE KORVA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1",
             "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) "
             "VALUES (10, 10, 1, 'A')",
             "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO) "
             "VALUES (20, 20, 1, 'A')",
             "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, MODO_EMBARQUE) "
             "VALUES (101, 10, 'L')",
             "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, MODO_EMBARQUE) "
             "VALUES (201, 20, 'L')",
             "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO) VALUES (8101, 101, 9901, 10)",
             "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO) VALUES (8102, 102, 9901, 20)",
             "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
             "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (31, 1, 'N', SYSDATE, 8101)",
             "INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
             "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (32, 1, 'N', SYSDATE, 8102)",
             "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
             "VALUES (1, 31)",
             "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) "
             "VALUES (2, 32)"})
        db.host().execute(sql);
    // gerenciarRomaneio() takes no argument, so the load to open is passed through list 14. It is
    // cleared first to keep ids from an earlier selection out.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 9901);
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        EXPECT_TRUE(d.vVariosDocumentosComLeitor);
        d.MemoJustificativaCancelamento->setText("Cliente desistiu da compra");
        db::Query* q = d.dtsDocumentosComLeitor->dataSet();
        // Each row is edited and posted before moving on, so every note has its reception stored
        // by the time the dialog is confirmed. The plain else is enough because the test ticks
        // just notes 101 and 102.
        for (q->first(); !q->eof(); q->next()) {
            q->edit();
            q->fieldByName("ID_RECEPCAO_PRODUTO")
                .setAsInteger(q->fieldByName("ID_NOTA_FISCAL").asInteger() == 101 ? 31 : 32);
            q->post();
        }
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        // The send brings the notes from typing to a state that can be cancelled. They are ticked
        // again afterwards, so the cancellation does not rely on what the send leaves selected.
        manager_test::marcarNotas(c.DBTVRomaneio, {101, 102});
        hands::press(c.btnEnvia);
        manager_test::marcarNotas(c.DBTVRomaneio, {101, 102});
        hands::press(c.btnCancela);
        return int(ui::mrOk);
    });
    // One confirmation covers the whole selection, although the manager then receives one request
    // per note.
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    console.gerenciarRomaneio();
    EXPECT_EQ(manager.received("nfe/cancela").size(), 2u);
    // The inner ORDER BY fixes the order in which rows reach WM_CONCAT, so the result can be
    // compared as one string. Swapped receptions would show as 101:C:32,102:C:31.
    EXPECT_EQ(valor("SELECT WM_CONCAT(ID_NOTA_FISCAL || ':' || SITUACAO || ':' || ID_RECEPCAO_FISICA) FROM "
                    "(SELECT * FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 102) ORDER BY 1)")
                  .toString(),
              "101:C:31,102:C:32");
}

// A company without NF-e cancels its printed notes from the print panel, in the database alone.
TEST_F(VinculosTest, PrintPanelIntegralCancelsThePrintedNoteInTheDatabase) {
    // With NF-e switched off for the company, the console offers the print panel's buttons in
    // place of btnCancela, as the visibility checks below confirm.
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    // A value with thousands and a single decimal, so the label has to show both separators and
    // the padded cent: 1234.5 becomes 1.234,50.
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234.5 WHERE ID_NOTA_FISCAL = 101");
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) Nota(s)?");
    cancelar({}, [](TF_eDoc& c) {
        EXPECT_EQ(c.findChild<QLabel*>("lblValor")->text(), "1.234,50");
        EXPECT_EQ(c.findChild<QLabel*>("lblDocumento")->text(), "604");
        // ASSERT macros return from the enclosing function, which must be void. Here they leave
        // just this lambda: the button is not pressed, but cancelar() still closes the console
        // normally.
        ASSERT_TRUE(c.BtnCancelaIntegral->isVisibleTo(&c));
        ASSERT_FALSE(c.btnCancela->isVisibleTo(&c));
        hands::press(c.BtnCancelaIntegral);
        EXPECT_TRUE(c.GroupCancelamento->isVisibleTo(&c));
        EXPECT_FALSE(c.PnlProtocolo->isVisibleTo(&c));
        // The panel's controls come back; "Formulário" only on the load tab.
        EXPECT_TRUE(c.BtnCancelaIntegral->isEnabled());
        EXPECT_TRUE(c.btnDocumentosPy->isEnabled());
        EXPECT_FALSE(c.BtnCancelaFormulario->isEnabled());
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // Called without a route, so it covers requests of every kind and not just nfe/cancela.
    EXPECT_TRUE(manager.received().empty());
    // The justification is the one cancelar() types into the dialog. The final 0 says no reprint
    // is due, unlike a cancellation through the form button, which stores 1.
    EXPECT_EQ(valor("SELECT SITUACAO || '/' || JUSTIFICATIVA_CANCELAMENTO || '/' || REIMPRIME_NOTA FROM "
                    "KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "C/Nota emitida com valor errado/0");
    EXPECT_FALSE(
        valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

// On the service-note tab the manager is asked by the RPS and the integration id; its answer stands as
// a cancellation dated by the server.
TEST_F(VinculosTest, ServiceNoteCancellationGoesByRpsAndIntegrationId) {
    // The scripted answer has an empty first field, then code 100 and the message. It must be
    // queued before the console opens, since the request is made during the click.
    manager.replyNext("POST", "nfse/cancela", manager.text("|100|Cancelamento homologado"));
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QStringList log;
    ui::ModalDriver driver;
    // Registered here and not through cancelar(), which opens the console by gerenciarNFe() and
    // would not reach the service-note tab.
    driver.on("F_eDocCancelamento", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText("Servico nao prestado ao tomador");
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        c.Q_NFSe->first();  // the user ticks the authorised note
        c.Q_NFSe->edit();
        c.Q_NFSe->fieldByName("SEL").setValue(1);
        c.Q_NFSe->post();
        hands::press(c.btnCancela);
        // The log is copied while the console is open, because the checks on it run after
        // gerenciarNFSe() has returned.
        log = c.RichEditLog->lines();
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    console.gerenciarNFSe(10);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("nfse/cancela");
    // Stops the test here if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(pedidos.size(), 1u);
    // The integration id is the note's own id, 101, while the RPS number is its document number,
    // 604. Mixing them up would ask the manager about another note.
    EXPECT_EQ(pedidos[0].field("IDIntegracao"), "101");
    EXPECT_EQ(pedidos[0].field("NumRPS"), "604");
    EXPECT_EQ(pedidos[0].field("SerieRPS"), "1");
    EXPECT_FALSE(pedidos[0].field("NomeCidade").empty());
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
    EXPECT_TRUE(log.contains("Cancelamento de NFSe feito com sucesso!")) << qPrintable(log.join("\n"));
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Servico nao prestado ao tomador");
}

}  // namespace

namespace {

// On the load tab "Formulário" comes back after a print-panel cancellation and cancels with the form to be
// printed again.
TEST_F(VinculosTest, FormCancellationOnTheLoadTabAsksForTheReprint) {
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (101, 102)");
    // Puts both notes on load 9901 through outgoing notes 8101 and 8102, numbered as the note id
    // plus 8000.
    for (int n : {101, 102})
        db.host().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, "
                          "SEQUENCIAL_ROMANEIO) VALUES (:S, :ID, 9901)",
                          {{"S", n + 8000}, {"ID", n}});
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 9901);
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText("Formulario rasgado na impressora");
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        // The button starts disabled and becomes enabled only after the first cancellation, so the
        // order of the two presses matters: note 101 goes through the integral button first, then
        // note 102 through the form button.
        EXPECT_FALSE(c.BtnCancelaFormulario->isEnabled());
        manager_test::marcarNotas(c.DBTVRomaneio, {101});
        hands::press(c.BtnCancelaIntegral);
        EXPECT_TRUE(c.BtnCancelaFormulario->isEnabled());
        manager_test::marcarNotas(c.DBTVRomaneio, {102});
        hands::press(c.BtnCancelaFormulario);
        return int(ui::mrOk);
    });
    // Two answers, because each of the two button presses asks its own question.
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) Nota(s)?");
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) Nota(s)?");
    console.gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // Both notes end cancelled and differ only in the reprint mark: 0 for note 101 from the
    // integral button, 1 for note 102 from the form button.
    EXPECT_EQ(valor("SELECT WM_CONCAT(ID_NOTA_FISCAL || ':' || SITUACAO || ':' || REIMPRIME_NOTA) FROM "
                    "(SELECT * FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (101, 102) ORDER BY 1)")
                  .toString(),
              "101:C:0,102:C:1");
}

}  // namespace
