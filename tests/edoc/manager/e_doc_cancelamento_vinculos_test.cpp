// Cancellation refusals that depend on what the note is tied to (an open manifest, ICMS guides of the
// purchase order) and the cancellation of a printed note of a company without NF-e.
#include <gtest/gtest.h>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace {

class VinculosTest : public manager_test::ManagerTest {
  protected:
    VinculosTest() {
        db.host().execute(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', "
            "CHAVE_ACESSO = '41180678393592000146558900000006041028190697' WHERE ID_NOTA_FISCAL = 101");
    }
    // Opens the console on note 101 and clicks Cancel with a confirmed justification.
    void cancelar(const std::function<void(TF_eDoc&)>& antes = {}) {
        ui::ModalDriver driver;
        driver.on("F_eDocCancelamento", [](ui::Form& f) {
            auto& d = static_cast<TF_eDocCancelamento&>(f);
            d.MemoJustificativaCancelamento->setText("Nota emitida com valor errado");
            d.B_Sair->click();
            return d.modalResult() ? d.modalResult() : int(ui::mrOk);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            if (antes) antes(c);
            c.btnCancela->click();
            return int(ui::mrOk);
        });
        console.gerenciarNFe(101);
    }
    QVariant valor(const QString& sql) { return db.host().scalar(sql); }

    TF_eDoc console;
};

// The note rode first on a manifest since cancelled, then on the authorised one that still holds it.
TEST_F(VinculosTest, NoteOnAnOpenManifestIsNotCancelled) {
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
    const QString descricao = valor("SELECT KORVA_NFE.DESCRICAO_SITUACAO('A') FROM DUAL").toString();
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    prompts->answer(ui::mrOk, "ligada a um MDFe que está com a situação \"" + descricao + "\"!");
    cancelar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "A");

    // A closed manifest (cancelled) no longer holds the note back.
    db.host().execute("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'C' WHERE ID_MDFE = 940001");
    EXPECT_TRUE(console.situacaoMDFeAtivo(101, 0).isNull());
}

TEST_F(VinculosTest, PurchaseOrderFlagsRefuseTheCancellation) {
    struct Caso {
        bool sigsif, guia;
        QString mensagem;
    };
    for (const Caso& caso :
         {Caso{true, false, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF"},
          Caso{false, true, "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s)"}}) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        prompts->answer(ui::mrOk, caso.mensagem);
        cancelar([&](TF_eDoc& c) {
            c.V_ValidaSigSifApuracaoFechamentoAbate = caso.sigsif;
            c.V_ExistGuiaRecolhimento = caso.guia;
        });
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
}

TEST_F(VinculosTest, PrintedNoteOfACompanyWithoutNfeIsCancelledInTheDatabaseOnly) {
    db.host().execute("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    cancelar();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.received("nfe/cancela").empty());
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Nota emitida com valor errado");
    EXPECT_FALSE(
        valor("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

// On the service-note tab the manager is asked by the RPS and the integration id; its answer stands as
// a cancellation dated by the server.
TEST_F(VinculosTest, ServiceNoteCancellationGoesByRpsAndIntegrationId) {
    manager.replyNext("POST", "nfse/cancela", manager.text("|100|Cancelamento homologado"));
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QStringList log;
    ui::ModalDriver driver;
    driver.on("F_eDocCancelamento", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText("Servico nao prestado ao tomador");
        d.B_Sair->click();
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        c.Q_NFSe->first();  // the user ticks the authorised note
        c.Q_NFSe->edit();
        c.Q_NFSe->fieldByName("SEL").setValue(1);
        c.Q_NFSe->post();
        c.btnCancela->click();
        log = c.RichEditLog->lines();
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
    console.gerenciarNFSe(10);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("nfse/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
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
