// From the outgoing-notes console's "Certificados" to the preview of the demo's transit guide: the note
// chosen, "Guia Trânsito" ticked, the layout the configuration names, the lots stamped 'G'.
#include "tests/printing/guides/guia_fixture.h"
#include "tests/support/user_hands.h"

#include <vector>

#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/modal.h"
#include "printing/certificates/certificado_sanitario.h"
#include "printing/certificates/rel_nota_avulsa_certificado.h"

using namespace guia_test;

namespace {

// Follows a guide from the console's selection through the modal window to the preview, and checks
// the layouts around that path: the stop when there are no products, the page set-up each form
// leaves on the shared printer, and the lookup by name. The console test drives the real window
// through handlers, which have to be registered before imprimirCertificadoInspecao is called. The
// page test depends on the order of its rows, since printer settings carry over from one print to
// the next.
class GuiaConsole : public Guias {};

TEST_F(GuiaConsole, TheProductCheckStopsAGuideBeforeAnyStampOrLine) {
    // The names are the exact exports, capitals included; a lower-case spelling finds no layout.
    for (const char* nome : {"ex_ImpressaoGuiaTransitoKesTril", "ex_impressao_guia_transito_umbrel",
                             "ex_impressao_guia_transito_orvane", "ex_impressao_guia_transito_orvane_ambrosa",
                             "ex_ImpressaoGuiaTransitoOrvaneVelcaro"}) {
        SCOPED_TRACE(nome);
        confereSemProdutos(nome);
    }
}

TEST_F(GuiaConsole, TheConsolesSelectionPreviewsTheDemoGuide) {
    EXPECT_EQ(valor("SELECT IMPRIME_GUIA_TRANSITO FROM KORVA.CONFIG_KORVA").toString(), "ex_ImpressaoGuiaTransitoCaldrun");
    DefineSaidaImpressaoCertificado({});
    std::vector<report::Document> vistos;
    // The handler holds a reference to the local vistos, so it is removed right after the print,
    // before the vector goes out of scope.
    report::setPreviewHandler([&](const report::Document& d) { vistos.push_back(d); });
    db::Query selecao;
    // One row from DUAL stands in for the console's ticked note and carries the columns the
    // console passes on.
    selecao.setSql("SELECT 7111 SEQUENCIAL_NOTA, 1 CODIGO_EMPRESA, 9001 ID_NOTA_FISCAL FROM DUAL");
    selecao.open();
    ui::ModalDriver driver;
    // The window opens inside imprimirCertificadoInspecao and blocks there, so its choices are
    // made in this callback, found by the form's name.
    driver.on("F_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& f) {
        auto& w = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f);
        korva::test::choose(w.rgTipoDocumento, "Guia Trânsito");
        korva::test::press(w.B_Visualiza);
        return int(ui::mrOk);
    });
    imprimirCertificadoInspecao(selecao);
    report::setPreviewHandler({});
    EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
    // An assertion that ends the test here, because the next line reads the first document.
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_FALSE(vistos[0].findTextContaining("CONTRAFILE BOVINO RESFRIADO").empty());
    EXPECT_EQ(valor("SELECT TIPO_DOCUMENTO FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 90001").toString(), "G");
}

TEST_F(GuiaConsole, EachGuideIsPrintedOnItsFormsPage) {
    // One window, one guide after the other on RDprint1: 44 x 136 first, then what the form changes; the line
    // spacing and font a row does not give stay as the previous print left them.
    struct Caso {
        const char* layout;
        int linhas, colunas;
        report::Lpp lpp;
        report::Cpp fonte;
    };
    using report::Cpp;
    using report::Lpp;
    // Keep the order of the rows: a line spacing or font that a form leaves alone is the one of
    // the row above. The last row returns to 44 x 136 after 57 x 155, which shows that the size,
    // unlike those two, starts afresh for each guide.
    for (const Caso& c : {Caso{"ex_impressao_guia_transito_wistrel", 64, 160, Lpp::Oito, Cpp::S17cpp},
                          {"ex_impressao_guia_transito_caldrun_nordelia", 48, 136, Lpp::Oito, Cpp::S17cpp},
                          {"ex_impressao_guia_transito_velcaro", 44, 160, Lpp::Seis, Cpp::S20cpp},
                          {"ex_ImpressaoGuiaTransitoKesTril", 48, 136, Lpp::Seis, Cpp::S17cpp},
                          {"ex_ImpressaoGuiaTransitoOrvaneVelcaro", 57, 155, Lpp::Oito, Cpp::S20cpp},
                          {"ex_ImpressaoGuiaTransitoCaldrun", 44, 136, Lpp::Oito, Cpp::S20cpp}}) {
        SCOPED_TRACE(c.layout);
        const report::TextPrinter& p = imprime(c.layout);
        EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
        // Every layout prints on the window's own RDprint1, which is why settings can pass from
        // one to the next.
        EXPECT_EQ(&p, j->RDprint1);
        EXPECT_EQ(p.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(p.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(p.TamanhoQteLPP, c.lpp);
        EXPECT_EQ(p.FonteTamanhoPadrao, c.fonte);
    }
    // The exports are found by their exact names only.
    for (const char* nome : {"ex_impressao_guia_transito_kestril", "ex_impressaoguiatransitocaldrun",
                             "ex_impressao_guia_transito_dravik", "ex_impressao_guia_transito_selvor_norte"})
        EXPECT_EQ(buscaLayout(nome), nullptr) << nome;
}

}  // namespace
