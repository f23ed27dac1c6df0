// A payable, as the payables clerk handles it on the demo plant: the payables list → the firewood supplier's
// title 4410-1/2 → "Altera" → the "Modalidade Pagamento" tab: an Itaú slip of what is open, typed as its
// typeable line → the title's payments (recorded by the plant's treasury, outside these modules: the demo
// holds them) → "&Recibo" for the title → the receipt previewed and printed to a PDF file.
#include <QTemporaryDir>

#include "platform/slip/febraban.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, APayablesModalityIsSetAndItsPaymentReceiptPrinted) {
    carregaModulo(korva::module::Kind::Supplyrecv);
    std::unique_ptr<ui::Form> lista(ui::createWindow("F_Titulo_Pagar"));
    ASSERT_TRUE(lista);
    lista->show();
    QWidget* titulos = qobject_cast<QWidget*>(hands::findControl(*lista, "DBGrid1"));
    const int linha = linhaCom(titulos, "4410-1/2");
    ASSERT_GE(linha, 0) << "title 4410-1/2 is not listed";
    ASSERT_TRUE(hands::clickRow(titulos, linha));

    const double aberto = scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 4900").toDouble() -
                          scalar("SELECT SUM(VALOR) FROM KORVA_FIN.PAGAMENTO_TITULO WHERE SEQUENCIAL_TITULO_PAGAR = 4900 "
                                 "AND SEQUENCIAL_PAGAMENTO_TITULO NOT IN (SELECT SEQUENCIAL_PAGAMENTO_TITULO FROM "
                                 "KORVA_FIN.ESTORNO_PAGAMENTO_TITULO)").toDouble();
    ASSERT_GT(aberto, 0);
    QTemporaryDir pasta;
    ui::PrinterChoice recibo;
    recibo.outputFile = pasta.filePath("recibo.pdf");
    ui::ModalDriver m;
    m.on("F_Titulo_Pagar_Detalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::pickTab(d, "TabSheet4"));
        EXPECT_TRUE(hands::press(d, "SpeedButton1"));
        EXPECT_TRUE(hands::press(d, "B_Sair"));
        return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
    });
    m.on("F_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form& w) {
        const QString linhaDigitavel = slip::linhaDigitavel(
            slip::montaCodigoBarras("341", 1234, qRound64(aberto * 100), "1090000012345678901234567"));
        EXPECT_TRUE(hands::type(w, "DBEdit2", "341"));
        auto* forma = qobject_cast<ui::ComboBox*>(hands::findControl(w, "dbFormaLancamentoItau"));
        EXPECT_TRUE(forma && hands::choose(forma, forma->itemText(17)));
        EXPECT_TRUE(hands::type(w, "dbtCodBancoFornItau", "341"));
        auto* layout = qobject_cast<ui::RadioGroup*>(hands::findControl(w, "rgTipoLayoutItau"));
        EXPECT_TRUE(layout && hands::choose(layout, layout->items().at(1)));  // the typeable line
        EXPECT_TRUE(hands::type(w, "edtCodBarItau", linhaDigitavel));
        // The amount to pay, in the page's own value field.
        for (ui::DBEdit* e : w.findChildren<ui::DBEdit*>())
            if (e->field() && e->field()->fieldName() == "VALOR" && hands::whyUnusable(e, false).isEmpty()) {
                EXPECT_TRUE(hands::type(e, QString::number(aberto, 'f', 2).replace('.', ',')));
                break;
            }
        EXPECT_TRUE(hands::press(w, "B_Grava"));
        return w.modalResult() ? w.modalResult() : int(ui::mrOk);
    });
    m.on("F_Titulo_Pagar_DataPagamento", [&](ui::Form& f) {
        EXPECT_TRUE(hands::press(f, "B_OK"));
        return f.modalResult() ? f.modalResult() : int(ui::mrOk);
    });
    m.on("F_Preview", [&](ui::Form& p) {
        prompts->answerPrinter(recibo);
        EXPECT_TRUE(hands::press(p, "B_Imprime"));
        return int(ui::mrCancel);
    });
    m.otherwise([](ui::Form& w) {
        ADD_FAILURE() << "unexpected window " << w.objectName().toStdString();
        return int(ui::mrCancel);
    });
    ASSERT_TRUE(hands::press(*lista, "B_Altera"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = 4900 "
                     "AND CODIGO_BANCO_MODALIDADE = 341 AND ABS(VALOR - :V) < 0.005", {{"V", aberto}}).toInt(), 1);

    ASSERT_TRUE(hands::clickRow(titulos, linhaCom(titulos, "4410-1/2")));
    ASSERT_TRUE(hands::press(*lista, "B_Recibo"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();
    // Two copies of the receipt of what the supplier was paid (300,00: the returned cheque was not), in figures
    // and in words, and with 900,00 still open no discharge of the title.
    const QString texto = samples::pdfText(recibo.outputFile).simplified();
    EXPECT_EQ(texto.count("Valor Recebido R$ 300,00"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("a importância líquida de R$ 300,00"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("(trezentos reais)"), 2) << texto.toStdString();
    EXPECT_FALSE(texto.contains("mil e duzentos")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("nada mais tendo a receber")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Lenha Pantanal Ltda")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("4410-1/2")) << texto.toStdString();
}

}  // namespace jornada_test
