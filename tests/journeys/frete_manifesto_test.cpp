// A load's freight, as the shipping clerk bills it on the demo plant: "Faturamento de Saída" → load 5801 →
// its invoiced notes → note 36 chosen → "Gerar CTRC" with the price table and the cargo nature → the bills
// list on the plant's billing company → the new bill printed to a PDF file → "&Manifesto": the bill's notes
// loaded and the manifest saved → "&Imprime Manifesto" previewed and printed to a PDF file.
#include <QComboBox>
#include <QRegularExpression>
#include <QTableView>

#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, ALoadsFreightIsBilledAndItsManifestPrinted) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> faturamento = faturamentoNaCarga("5801");
    ASSERT_TRUE(faturamento);

    QTemporaryDir pasta;
    ui::PrinterChoice ctrc, manifesto;
    ctrc.outputFile = pasta.filePath("ctrc.pdf");
    manifesto.outputFile = pasta.filePath("manifesto.pdf");
    ui::ModalDriver m;
    m.on("F_Nota_Faturada", [&](ui::Form& j) {
        QWidget* notas = qobject_cast<QWidget*>(hands::findControl(j, "DBGrid1"));
        const int nota36 = linhaCom(notas, "36");
        EXPECT_GE(nota36, 0);
        EXPECT_TRUE(hands::clickRow(notas, nota36));
        EXPECT_TRUE(hands::press(j, "B_CTRC"));
        return int(ui::mrOk);
    });
    m.on("F_GerarFrete", [&](ui::Form& g) {
        EXPECT_TRUE(hands::type(g, "NumEdit2", "8601"));
        EXPECT_TRUE(hands::type(g, "NumEdit3", "8601"));
        EXPECT_TRUE(hands::press(g, "SpeedButton1"));
        return g.modalResult() ? g.modalResult() : int(ui::mrOk);
    });
    QString numero;
    m.on("F_Fretes_CTRC", [&](ui::Form& f) {
        // The session works in company 1; the list opens on the company of the load whose bills were just
        // made, so the new bill is on screen without picking a company.
        auto* empresa = qobject_cast<QComboBox*>(hands::findControl(f, "DBLookupComboBox1"));
        EXPECT_EQ(empresa ? empresa->currentText() : QString(), "( 11) Frigovale Faturamento Ltda");
        QWidget* fretes = qobject_cast<QWidget*>(hands::findControl(f, "DBGrid1"));
        numero = scalar("SELECT NUMERO_CTRC FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 6403 "
                        "AND ID_FRETE_CTRC <> 9001").toString();
        auto linhaDoFrete = [&] {
            for (int r = 0; r < qobject_cast<QTableView*>(fretes)->model()->rowCount(); ++r)
                if (textoDaLinha(fretes, r).startsWith(numero + " | ")) return r;
            return -1;
        };
        EXPECT_GE(linhaDoFrete(), 0) << "the new bill " << numero.toStdString() << " is not listed";
        EXPECT_TRUE(hands::clickRow(fretes, linhaDoFrete()));
        prompts->answerPrinter(ctrc);
        EXPECT_TRUE(hands::press(f, "B_Print"));
        // A manifest is made of printed bills: the list shows them once "Impressos" is ticked.
        EXPECT_TRUE(hands::tick(f, "cbImpressos"));
        EXPECT_TRUE(hands::clickRow(fretes, linhaDoFrete()));
        EXPECT_TRUE(hands::press(f, "SpeedButton1"));
        EXPECT_TRUE(hands::clickRow(fretes, linhaDoFrete()));
        EXPECT_TRUE(hands::press(f, "SpeedButton2"));
        return int(ui::mrCancel);
    });
    m.on("F_ManifestoCargaDetalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::type(d, "DBNumEdit2", numero));
        EXPECT_TRUE(hands::press(d, "SpeedButton2"));
        EXPECT_TRUE(hands::press(d, "B_Grava"));
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    m.on("F_Preview", [&](ui::Form& p) {
        prompts->answerPrinter(manifesto);
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        return int(ui::mrCancel);
    });
    recusaOutrasJanelas(m);
    ASSERT_TRUE(hands::press(*faturamento, "B_NotasFaturadas"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();

    // The bill of note 36 is printed, on a manifest holding the note at its value.
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 6403 "
                     "AND ID_FRETE_CTRC <> 9001").toString(), "I");
    const db::ResultSet itens = db_->host().select(
        "SELECT N.NOTA_SAIDA, I.VALOR_NOTA FROM KORVA_PEC.MANIFESTO_CARGA M "
        "JOIN KORVA_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA "
        "JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KORVA_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC "
        "WHERE F.SEQUENCIAL_NOTA_SAIDA = 6403 AND F.ID_FRETE_CTRC <> 9001");
    ASSERT_EQ(itens.rows.size(), 1u);
    EXPECT_EQ(itens.rows[0][0].toInt(), 36);
    const double valorNota = scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6403").toDouble();
    EXPECT_GT(valorNota, 0);
    EXPECT_DOUBLE_EQ(itens.rows[0][1].toDouble(), valorNota);
    const QString bill = samples::pdfText(ctrc.outputFile).simplified();
    EXPECT_TRUE(bill.contains("Supermercado Pantanal")) << bill.toStdString();
    // The cargo nature reads whole beside the volumes, and the bill carries the load's vehicle.
    EXPECT_TRUE(bill.contains("CARNE BOVINA RESFRIADA")) << bill.toStdString();
    EXPECT_TRUE(bill.contains("SCANIA")) << bill.toStdString();
    EXPECT_TRUE(bill.contains("QAF1A11")) << bill.toStdString();
    const QString texto = samples::pdfText(manifesto.outputFile).simplified();
    EXPECT_TRUE(texto.contains("PLACA: QAF1A11")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("\\b36\\b"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Supermercado Pantanal")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valorNota, 'f', 2)))
        << texto.toStdString();
}

}  // namespace jornada_test
