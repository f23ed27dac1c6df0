// An invoiced load's notes, as the billing clerk prints them on the demo plant: "Faturamento de Saída" → load
// 5801 → its invoiced notes → note 35 chosen → "&Nota Fiscal": its NF-e text written for the emitter and its
// conference DANFE printed to a PDF file from the viewer → "&Boleto": the note's bank slips printed on the
// laser path to a PDF file.
#include <QLabel>
#include <QRegularExpression>
#include <QTableView>

#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, AnInvoicedLoadsNotesArePrintedWithTheirBankSlips) {
    // The TXT emitter's folder is the workstation's: here the test's own, where the emitter would read it.
    QTemporaryDir pasta;
    db_->host().execute("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = :P WHERE CODIGO_EMPRESA = 1",
                        {{"P", pasta.path()}});
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> faturamento = faturamentoNaCarga("5801");
    ASSERT_TRUE(faturamento);

    ui::PrinterChoice nota, boletos;
    nota.outputFile = pasta.filePath("nota.pdf");
    boletos.outputFile = pasta.filePath("boletos.pdf");
    ui::ModalDriver m;
    m.on("F_Nota_Faturada", [&](ui::Form& j) {
        QWidget* notas = qobject_cast<QWidget*>(hands::findControl(j, "DBGrid1"));
        const int nota35 = linhaCom(notas, "35");
        EXPECT_GE(nota35, 0);
        EXPECT_TRUE(hands::clickRow(notas, nota35));
        // Homologation: the NF-e text goes to the emitter's file, the conference DANFE is shown, and the
        // plant's own note layout (not part of this system) is reported missing.
        hands::answerNext(ui::mrOk, "gerado com sucesso!");
        EXPECT_TRUE(hands::press(j, "B_Nota"));
        EXPECT_TRUE(hands::press(j, "B_Boleto"));
        return int(ui::mrOk);
    });
    m.on("F_Preview", [&](ui::Form& p) {
        prompts->answerPrinter(nota);
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        hands::answerNext(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
        return int(ui::mrCancel);
    });
    m.on("F_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& b) {
        // The plant prints its slips on a laser printer; the list opens with every note selected, each
        // column read whole, on the notes' bank.
        auto* nomeBanco = qobject_cast<QLabel*>(hands::findControl(b, "Label5"));
        EXPECT_EQ(nomeBanco ? nomeBanco->text() : QString(), "Banco Bradesco S.A.");
        const QStringList cortadas = colunasCortadas(qobject_cast<QWidget*>(hands::findControl(b, "DBGrid1")));
        EXPECT_TRUE(cortadas.isEmpty()) << cortadas.join(", ").toStdString();
        prompts->answerPrinter(boletos);
        EXPECT_TRUE(hands::press(b, "B_ImpressaoLaser"));
        return int(ui::mrCancel);
    });
    recusaOutrasJanelas(m);
    ASSERT_TRUE(hands::press(*faturamento, "B_NotasFaturadas"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();

    // The note's NF-e text, numbered as the note, for the emitter.
    const QStringList textos = QDir(pasta.path()).entryList({"NFe_35-35_*(Romaneio_5801).txt"});
    EXPECT_EQ(textos.size(), 1) << QDir(pasta.path()).entryList().join(", ").toStdString();
    const QString conferencia = samples::pdfText(nota.outputFile).simplified();
    EXPECT_TRUE(conferencia.contains(QRegularExpression("\\b35\\b"))) << conferencia.toStdString();
    EXPECT_TRUE(conferencia.contains("Supermercado Pantanal")) << conferencia.toStdString();
    // The printed note reads as a document: amounts in the plant's number format, dates as dates, captions
    // spelt whole.
    for (const char* valor : {"1.800,00", "216,00", "35-1 09/04/2026 900,00", "35-2", "10/03/2026", "NOME/RAZÃO SOCIAL",
                              "DATA DA EMISSÃO", "MUNICÍPIO"})
        EXPECT_TRUE(conferencia.contains(QString::fromUtf8(valor))) << valor << "\n" << conferencia.toStdString();
    for (const char* cru : {"1800.00", "216.00", "RAZÂO", "EMISSÂO"})
        EXPECT_FALSE(conferencia.contains(QString::fromUtf8(cru))) << cru << "\n" << conferencia.toStdString();
    EXPECT_FALSE(conferencia.contains(QRegularExpression("\\b24\\d{5}\\b"))) << conferencia.toStdString();

    // Both slips of note 35, each with its our-number given by the bank's sequence.
    const QString slips = samples::pdfText(boletos.outputFile).simplified();
    EXPECT_TRUE(slips.contains("Supermercado Pantanal")) << slips.toStdString();
    EXPECT_TRUE(slips.contains("900,00")) << slips.toStdString();
    for (const char* titulo : {"35-1", "35-2"}) {
        const QString nossoNumero =
            scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :T",
                   {{"T", titulo}}).toString();
        EXPECT_FALSE(nossoNumero.isEmpty()) << titulo;
        EXPECT_TRUE(slips.contains(nossoNumero)) << titulo << " " << nossoNumero.toStdString() << "\n"
                                                 << slips.toStdString();
    }
}

}  // namespace jornada_test
