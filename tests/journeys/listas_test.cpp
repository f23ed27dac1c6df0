// The receivables list's "Imprime", as the office prints it: the window opened by its form name, "Imprime" →
// the list report's preview → its "Imprime" → the print dialog's "Print to File" → the PDF's text.
#include <QTemporaryDir>

#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, TheReceivablesListPrintsItsReportToPdf) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> j(ui::createWindow("F_Titulo_Receber_Novo"));
    ASSERT_TRUE(j);
    j->show();
    QTemporaryDir pasta;
    ui::PrinterChoice escolha;
    escolha.outputFile = pasta.filePath("titulos.pdf");
    ui::ModalDriver m;
    m.on("F_Preview", [&](ui::Form& p) {
        prompts->answerPrinter(escolha);
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        return int(ui::mrCancel);
    });
    EXPECT_TRUE(hands::press(*j, "B_Print"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), QStringList{"F_Preview"});
    // The report's title and the demo plant's duplicates it lists.
    const QString texto = samples::pdfText(escolha.outputFile).simplified();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listagem de Títulos a Receber"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DUP")) << texto.toStdString();
}

}  // namespace jornada_test
