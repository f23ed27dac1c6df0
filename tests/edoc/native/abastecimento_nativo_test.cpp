// The component console's trip tab prints the fuelling orders of every selected trip through its documents
// window: the demo's trip 7801 (CT-e 7601) with its two orders and trip 7802 (CT-e 7602) with one of its own.
#include "edoc/control/edoc_impressao_documentos.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "tests/edoc/documentos_transporte.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class AbastecimentoNativo : public korva::test::UiTest {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        db_->host().execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (7601, 7602)");
        db_->host().execute(
            "INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, LITROS, "
            "CODIGO_FORNECEDOR) VALUES (78021, 7802, 120, 97660)");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d; });
    }
    void TearDown() override {
        report::setPreviewHandler({});
        UiTest::TearDown();
        db_.reset();
    }
    std::unique_ptr<korva::test::TempDatabase> db_;
    QList<report::Document> previstos;
};

// Both trips selected on the trip tab: the orders of each, in order number; the emitter's number, when it has
// one, follows the street in the heading.
TEST_F(AbastecimentoNativo, TripTabPrintsTheOrdersOfEverySelectedTrip) {
    db_->host().execute("UPDATE KORVA_VEN.ENTIDADE SET NUMERO = '1200' WHERE ID_ENTIDADE = 97600");
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 7801)");
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 7802)");
    ui::ModalDriver driver;
    driver.on("F_eDocImpressaoDocumentos", [](ui::Form& f) {
        auto& j = static_cast<TF_eDocImpressaoDocumentos&>(f);
        hands::visualizarSo(j, j.chkAbastecimento);
        return int(ui::mrCancel);
    });
    driver.on("F_eDoc_Nativo", [](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.b_SelecionarTodos);
        hands::press(n.btnDocumentos);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.")  // the demo plant has none
        .answer(ui::mrOk, "Processo Concluído!");
    TF_eDoc_Nativo console;
    console.gerenciarViagem();

    ASSERT_EQ(previstos.size(), 1);
    const QStringList paginas = hands::paginasDoPdf(previstos[0]);
    ASSERT_EQ(paginas.size(), 3) << qPrintable(paginas.join("\n"));
    const char* const numeros[] = {"Nº 78011", "Nº 78012", "Nº 78021"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(paginas[i].contains(numeros[i])) << qPrintable(paginas[i]);
        EXPECT_TRUE(paginas[i].contains("ORDEM DE ABASTECIMENTO")) << qPrintable(paginas[i]);
    }
    EXPECT_TRUE(paginas[2].contains("QUANTIDADE: 120 LITROS")) << qPrintable(paginas[2]);
    EXPECT_TRUE(paginas[0].contains("Rodovia MS-040, km 12, 1200, Distrito Industrial, Campo Grande - MS."))
        << qPrintable(paginas[0]);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace
