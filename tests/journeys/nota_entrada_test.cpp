// An incoming note, as the fiscal clerk checks it on the demo plant: "Notas Entrada" run for the period →
// the supplier's goods note 4567 opened → the diesel item's ICMS rate corrected → the item's tax, the note's
// tax lines and total recomputed → the note saved → its payables in the payables list → the list's report
// printed to a PDF file through the print dialog.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "notes/incoming/notas_entrada.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "platform/ui/grids.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, AnIncomingNotesItemIsRevaluedTaxedSavedAndItsReportPrinted) {
    carregaModulo(korva::module::Kind::Supplyrecv);
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, false);
    ASSERT_TRUE(F_NotasEntrada);
    std::unique_ptr<TF_NotasEntrada> lista(F_NotasEntrada);
    TF_NotasEntrada& j = *lista;
    ASSERT_TRUE(hands::press(j, "b_executa"));
    QWidget* notas = qobject_cast<QWidget*>(hands::findControl(j, "cxDBTNotas"));
    const int linha = linhaCom(notas, "4567");
    ASSERT_GE(linha, 0) << "note 4567 is not listed";
    ASSERT_TRUE(hands::clickRow(notas, linha));

    const auto valor = [&](const char* sql) {
        return scalar(QString::fromUtf8(sql)).toDouble();
    };
    QString totalMostrado;
    ui::ModalDriver m;
    m.on("F_NotasEntradaDetalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::pickTab(d, "TabSheet2"));
        QWidget* itens = qobject_cast<QWidget*>(hands::findControl(d, "DBGridItens"));
        const int diesel = linhaCom(itens, "500");
        EXPECT_GE(diesel, 0);
        EXPECT_TRUE(hands::clickRow(itens, diesel));
        EXPECT_TRUE(hands::press(d, "b_modifica_item"));
        if (auto* total = qobject_cast<QWidget*>(hands::findControl(d, "DBEditValorTotal")))
            totalMostrado = total->property("text").toString();
        EXPECT_TRUE(hands::press(d, "B_Grava"));
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    m.on("F_NotasEntradaDetalheItem", [&](ui::Form& e) {
        // An imported item keeps its quantities and values; its ICMS rate is the clerk's to correct.
        EXPECT_TRUE(hands::pickTab(e, "TabSheet3"));
        EXPECT_TRUE(hands::type(e, "DBEdit18", "17"));
        EXPECT_TRUE(hands::press(e, "B_Grava"));
        return e.modalResult() ? e.modalResult() : int(ui::mrOk);
    });
    ASSERT_TRUE(hands::press(j, "B_Altera"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();

    // 600,00 of diesel at 17 %: the item's ICMS, the note's ICMS line (with the other item's 48,00) and the
    // total the note shows follow.
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_ICMS_NFE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673011"), 102);
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(IMPOSTO_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 67301 AND CODIGO_TIPO_IMPOSTO = 1"),
                     150);
    EXPECT_DOUBLE_EQ(valor("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301"), 1095);
    EXPECT_EQ(totalMostrado, "1.095,00");

    // Its payables, in the payables list: the two instalments of the note's 1.095,00, to the supplier.
    {
        std::unique_ptr<ui::Form> pagar(ui::createWindow("F_Titulo_Pagar"));
        ASSERT_TRUE(pagar);
        pagar->show();
        QWidget* titulos = qobject_cast<QWidget*>(hands::findControl(*pagar, "DBGrid1"));
        for (const char* parcela : {"4567/1", "4567/2"}) {
            const int l = linhaCom(titulos, parcela);
            ASSERT_GE(l, 0) << parcela << " is not listed";
            const QString linhaMostrada = textoDaLinha(titulos, l);
            EXPECT_TRUE(linhaMostrada.contains("| 3320 | Distribuidora Paulista de Insumos Ltda |")) << linhaMostrada.toStdString();
            EXPECT_TRUE(linhaMostrada.contains("| R$ | 547,50 |")) << linhaMostrada.toStdString();
        }
    }

    // The list's report through the print dialog's "Print to File".
    QTemporaryDir pasta;
    ui::PrinterChoice escolha;
    escolha.outputFile = pasta.filePath("notas.pdf");
    prompts->answerPrinter(escolha);
    ui::ModalDriver impressao;
    impressao.on("F_Preview", [&](ui::Form& p) {
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        return int(ui::mrCancel);
    });
    impressao.otherwise([](ui::Form&) { return int(ui::mrOk); });
    ASSERT_TRUE(hands::press(j, "B_Print"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << impressao.runs().join(",").toStdString();
    const QString texto = samples::pdfText(escolha.outputFile).simplified();
    // The list as the grid shows it: the note's row with its supplier and total.
    EXPECT_TRUE(texto.startsWith("Listagem Notas Entrada")) << texto.toStdString();
    // Titles apart, amounts and dates as the grid shows them, every column on the sheet up to "Criação", and
    // the total the grid's footer shows.
    EXPECT_TRUE(texto.contains("Situação Modo Categoria")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Valor Total Criação")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(
        "4567 5520 3320 Distribuidora Paulista de Insumos Ltda \\d\\d/\\d\\d/\\d{4} \\d\\d/\\d\\d/\\d{4} 1\\.095,00 ")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("SEQUENCIAL_NOTA_ENTRADA")) << texto.toStdString();
    auto* grade = j.findChild<ui::GridView*>("cxDBTNotas");
    ASSERT_TRUE(grade);
    const QString total = grade->footerText(grade->columnOfField("VALOR_TOTAL"));
    EXPECT_FALSE(total.isEmpty());
    EXPECT_TRUE(texto.contains(" " + total + " Korva ERP")) << total.toStdString() << " / " << texto.toStdString();
}

}  // namespace jornada_test
