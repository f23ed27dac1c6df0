// The component console prints the demo carrier's freight letter (CT-e 7601, series 1, number 1234)
// through its documents window, then reprints it.
#include <QWidget>

#include "edoc/control/edoc_impressao_documentos.h"
#include "edoc/native/e_doc_nativo.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class CartaFreteNativo : public korva::test::UiTest {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        db_->host().execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 7601");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d; });
    }
    void TearDown() override {
        report::setPreviewHandler({});
        UiTest::TearDown();
        db_.reset();
    }
    // The console opened on its CT-e list with the CT-e ticked and "Documentos" pressed, previewing the
    // freight letter in the documents window.
    void documentos(TF_eDoc_Nativo& console) {
        db_->host().execute("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 15");
        db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 7601)");
        ui::ModalDriver driver;
        driver.on("F_eDocImpressaoDocumentos", [](ui::Form& f) {
            auto& j = static_cast<TF_eDocImpressaoDocumentos&>(f);
            for (auto* c : {j.chkContrato, j.chkDeclaracao, j.chkAbastecimento})
                if (c->isEnabled()) hands::tick(c, false);  // the kinds the CT-e has no document of are greyed
            EXPECT_TRUE(j.chkCartaFrete->isEnabled());
            hands::tick(j.chkCartaFrete, true);
            hands::press(j.B_Visualiza);
            return int(ui::mrCancel);
        });
        semCertificado();
        driver.on("F_eDoc_Nativo", [this](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            hands::press(n.b_SelecionarTodos);
            prompts->answer(ui::mrOk, "Processo Concluído!");
            hands::press(n.btnDocumentos);
            return int(ui::mrOk);
        });
        console.gerenciarCTe();
    }
    // The demo plant has no certificate: the console says so as it opens.
    void semCertificado() { prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital."); }
    qint64 contagem(const QString& sql) { return db_->host().scalar(sql).toLongLong(); }

    std::unique_ptr<korva::test::TempDatabase> db_;
    QList<report::Document> previstos;
};

TEST_F(CartaFreteNativo, ImpressaEReimpressaSemValor) {
    TF_eDoc_Nativo console;
    documentos(console);
    ASSERT_EQ(previstos.size(), 1);
    const report::Page& pagina = previstos[0].page(0);
    int codigos = 0;
    for (const report::Item& i : pagina.items)
        if (i.kind == report::ItemKind::BarCode && i.symbology == "Code128" && i.text == "0000000011234") ++codigos;
    EXPECT_EQ(codigos, 3);
    // 3,500.00 less the advance of 1,000.00, toll 50, insurance 20, INSS 11, SEST/SENAT 2.50 and IRRF 15.
    EXPECT_TRUE(pagina.texts().contains("2.401,50")) << qPrintable(pagina.texts().join("|"));
    EXPECT_TRUE(pagina.texts().contains("Transvale Ltda"));
    EXPECT_FALSE(pagina.texts().contains("Sem Valor"));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 76011"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 76011"), 1);

    // Reprinted by a user without the second-copy right: the unvalued copy, nothing recorded.
    documentos(console);
    ASSERT_EQ(previstos.size(), 2);
    EXPECT_EQ(previstos[1].page(0).texts().count("Sem Valor"), 3);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 76011"), 1);
}

// The manifest tab opens the same documents window for the selected CT-e.
TEST_F(CartaFreteNativo, JanelaDeDocumentosNaAbaDeManifestos) {
    TF_eDoc_Nativo console;
    console.selecionarCTes({7601});
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 7721)");
    int janelas = 0;
    ui::ModalDriver driver;
    driver.on("F_eDocImpressaoDocumentos", [&](ui::Form&) {
        ++janelas;
        EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16 AND NUMERO = 7601"), 1);
        return int(ui::mrCancel);
    });
    driver.on("F_eDoc_Nativo", [](ui::Form& f) {
        hands::press(static_cast<TF_eDoc_Nativo&>(f).btnDocumentos);
        return int(ui::mrOk);
    });
    semCertificado();
    console.gerenciarMDFe();
    EXPECT_EQ(janelas, 1);
}

}  // namespace
