// From the module's window export over the demo plant, as a new user goes: the list run, "Altera" on the goods
// note, the discount and a tax line's observation changed, the note saved, and the note's XML exported.
#include <QDir>
#include <QFile>

#include "framework/library.h"
#include "notes/incoming/exportar_documentos.h"
#include "notes/incoming/notas_entrada_detalhe_tributacao.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

namespace notas_entrada_test {

TEST_F(NotasEntrada, FromTheModuleEntryToTheExportedXml) {
    QTemporaryDir pasta;
    ui::ModalDriver driver;
    driver.on("F_NotasEntradaDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_NotasEntradaDetalhe&>(f);
        EXPECT_EQ(d.caption(), "Detalhes Nota Entrada");
        EXPECT_TRUE(NotasEntrada::digita(d.DBEditDescontos, 25));
        hands::pickTab(d.TabSheet3);
        // The discount rebuilt the tax lines from the items; the observation goes on the new ICMS line.
        EXPECT_TRUE(d.Q_Grid_Tributacao->locate("TIPO_IMPOSTO", "ICMS"));
        hands::pressOnPage(d.b_update_tributacao);
        hands::pressOnPage(d.B_Grava);
        return d.modalResult();
    });
    driver.on("F_NotasEntradaDetalheTributacao", [&](ui::Form& f) {
        auto& t = static_cast<TF_NotasEntradaDetalheTributacao&>(f);
        hands::typeOnPage(t.DBMemoObservacoes, "Conferida com o XML");
        hands::pressOnPage(t.B_Grava);
        return t.modalResult();
    });
    driver.on("F_ExportarDocumentos", [&](ui::Form& f) {
        auto& e = static_cast<TF_ExportarDocumentos&>(f);
        hands::type(e.edtCaminho, pasta.path());
        prompts->answer(ui::mrOk, "XML(s) exportado(s) com sucesso!");
        hands::press(e.btnExportar);
        return int(ui::mrCancel);
    });
    driver.on("F_NotasEntrada", [&](ui::Form& f) {
        auto& j = static_cast<TF_NotasEntrada&>(f);
        EXPECT_EQ(F_NotasEntrada, &j);
        hands::press(j.b_executa);
        NotasEntrada::seleciona(j, 67301);
        hands::press(j.B_Altera);
        NotasEntrada::clicaSelecao(j, 67301);
        hands::press(j.btnExportar);
        return int(ui::mrOk);
    });
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, true);
    EXPECT_EQ(F_NotasEntrada, nullptr);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_DOUBLE_EQ(scalar("SELECT DESCONTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toDouble(), 25.0);
    EXPECT_EQ(scalar("SELECT MAX(OBSERVACOES) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301\n"
                     " AND CODIGO_TIPO_IMPOSTO = 1").toString(),
              "Conferida com o XML");
    EXPECT_DOUBLE_EQ(scalar("SELECT DESCONTOS_NOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673011").toDouble(), 15.0);
    QFile xml(QDir(pasta.path()).filePath("35240311222333000181550010000045671876543216.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains("<nNF>4567</nNF>"));
}

}  // namespace notas_entrada_test
