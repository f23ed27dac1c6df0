// The lists' "Imprime", as the office prints them: the window opened by its form name, "Imprime" → the list
// report's preview → its "Imprime" → the print dialog's "Print to File" → the PDF's text.
#include <QTemporaryDir>

#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"
#include "tests/support/clock.h"

namespace jornada_test {

TEST_F(Jornada, TheReceivablesAndReturnReasonsListsPrintTheirReportsToPdf) {
    // The demo's receivables are dated December 2026 to January 2027, and the list opens on the titles of the
    // days around today: a day among them, whatever day the suite runs.
    korva::test::OnDay dia(QDate(2026, 12, 28));
    carregaModulo(korva::module::Kind::Cattlebill);
    const struct {
        const char* janela;
        const char* titulo;  // the report's title
        const char* linha;   // what the demo plant's rows put on it
    } listas[] = {{"F_Titulo_Receber_Novo", "Listagem de Títulos a Receber", "DUP"},
                  {"F_MotivoDevolucao", "Listagem Motivo Devolução", "Avaria no transporte"}};
    for (const auto& l : listas) {
        SCOPED_TRACE(l.janela);
        std::unique_ptr<ui::Form> j(ui::createWindow(l.janela));
        ASSERT_TRUE(j);
        j->show();
        QTemporaryDir pasta;
        ui::PrinterChoice escolha;
        escolha.outputFile = pasta.filePath("lista.pdf");
        ui::ModalDriver m;
        m.on("F_Preview", [&](ui::Form& p) {
            prompts->answerPrinter(escolha);
            EXPECT_TRUE(hands::press(p, "B_Imprime"));
            return int(ui::mrCancel);
        });
        EXPECT_TRUE(hands::press(*j, "B_Print"));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(m.runs(), QStringList{"F_Preview"});
        const QString texto = samples::pdfText(escolha.outputFile).simplified();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(l.linha))) << texto.toStdString();
    }
}

}  // namespace jornada_test
