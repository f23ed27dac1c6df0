// From the outgoing-notes console's "Certificados" to the preview of the demo's transit guide: the note
// chosen, "Guia Trânsito" ticked, the layout the configuration names, the lots stamped 'G'.
#include "tests/printing/guides/guia_fixture.h"

#include <vector>

#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/modal.h"
#include "printing/certificates/certificado_sanitario.h"
#include "printing/certificates/rel_nota_avulsa_certificado.h"

using namespace guia_test;

namespace {

class GuiaConsole : public Guias {};

TEST_F(GuiaConsole, TheConsolesSelectionPreviewsTheDemoGuide) {
    EXPECT_EQ(valor("SELECT IMPRIME_GUIA_TRANSITO FROM KORVA.CONFIG_KORVA").toString(), "ex_ImpressaoGuiaTransitoCaldrun");
    DefineSaidaImpressaoCertificado({});
    std::vector<report::Document> vistos;
    report::setPreviewHandler([&](const report::Document& d) { vistos.push_back(d); });
    db::Query selecao;
    selecao.setSql("SELECT 7111 SEQUENCIAL_NOTA, 1 CODIGO_EMPRESA, 9001 ID_NOTA_FISCAL FROM DUAL");
    selecao.open();
    ui::ModalDriver driver;
    driver.on("F_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& f) {
        auto& w = static_cast<TF_Rel_Nota_Avulsa_Certificado_Inspecao&>(f);
        w.FormShow();
        w.rgTipoDocumento->setItemIndex(0);  // "Guia Trânsito"
        w.B_Visualiza->click();
        return int(ui::mrOk);
    });
    imprimirCertificadoInspecao(selecao);
    report::setPreviewHandler({});
    EXPECT_TRUE(prompts->texts().isEmpty()) << qPrintable(prompts->texts().join("|"));
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_FALSE(vistos[0].findTextContaining("CONTRAFILE BOVINO RESFRIADO").empty());
    EXPECT_EQ(valor("SELECT TIPO_DOCUMENTO FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = 90001").toString(), "G");
}

}  // namespace
