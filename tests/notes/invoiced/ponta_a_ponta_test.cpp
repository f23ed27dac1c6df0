// From the load to a reprinted note, as a user works: "Faturamento de Saída" on the plant's load, "Notas
// Faturadas", a generated note altered (an item, its taxes, its titles), printed (its NF-e record and the
// missing print routine's message), its slips printed to PDF, then cancelled with a reprint.
#include <QFile>

#include "notes/invoiced/nota_faturada_detalhe_impressao.h"
#include "platform/ui/data_controls.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

TEST_F(NotasFaturadas, FromTheLoadToTheReprintedNote) {
    exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 2, TIPO_EMISSOR = 2 "
         "WHERE CODIGO_EMPRESA = 1");
    exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 0, IMPRIME_NOTA_SAIDA = NULL");
    exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
    // A distribution load whose batches are not distributed yet: its notes take every change.
    emDistribuicao(5801);
    faturamento = std::make_unique<TF_Faturamento>();
    faturamento->show();
    ASSERT_TRUE(faturamento->MainTable->locate("SEQUENCIAL_ROMANEIO", 5801));
    ui::ModalDriver driver;
    driver.on("F_Nota_Faturada", [&](ui::Form& f) {
        auto& j = static_cast<TF_Nota_Faturada&>(f);
        EXPECT_TRUE(j.Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", 6402));
        // Alter the note: one more item, its taxes and its titles.
        ui::ModalDriver editor;
        editor.on("F_Faturamento_Nota_Saida", [&](ui::Form& e) {
            auto& d = static_cast<TF_Faturamento_Nota_Saida&>(e);
            ui::ModalDriver item;
            item.on("F_Faturamento_Nota_Saida_Item", [&](ui::Form& i) {
                auto& it = static_cast<TF_Faturamento_Nota_Saida_Item&>(i);
                hands::type(it, "EdtProduto", "1001");
                hands::type(it, "EdtQuantidade", "10");
                hands::type(it, "EdtPeso", "10");
                hands::type(it, "EdtValorUnitario", "20");
                hands::press(it, "B_Grava");
                return it.modalResult() ? it.modalResult() : int(ui::mrCancel);
            });
            hands::pressOnPage(d.B_AdicionaItem);
            hands::pressOnPage(d.B_GerarTributos);
            hands::typeOnPage(d.Edit1, "41");
            hands::typeOnPage(d.Edit2, "501");
            hands::typeOnPage(d.Edit3, "30");
            hands::pressOnPage(d.B_GerarTitulos);
            hands::press(d, "B_Grava");
            return d.modalResult() ? d.modalResult() : int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Modifica);
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toDouble(),
                         2000);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6402").toInt(), 2);
        // Print it: NF-e record in homologation and the routine that is not there.
        EXPECT_TRUE(j.Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", 6402));
        j.DBGrid1->selectRow(j.Q_Nota_Fiscal->recNo() - 1);
        prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) nota(s)!");
        hands::pressOnPage(j.B_Nota);
        EXPECT_EQ(nfe.value(0), QList<int>{6402});
        // The slips on the laser path, to PDF.
        QStringList pdfs;
        TF_Nota_Faturada_Detalhe_Impressao::impressor() = [&](slip::TgbTitulo& t) {
            QStringList instrucoes;
            pdfs << t.GerarPDF("X", "teste", instrucoes);
        };
        ui::ModalDriver boletos;
        boletos.on("F_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& b) {
            hands::pressOnPage(static_cast<TF_Nota_Faturada_Detalhe_Impressao&>(b).B_ImpressaoLaser);
            return int(ui::mrCancel);
        });
        hands::pressOnPage(j.B_Boleto);
        TF_Nota_Faturada_Detalhe_Impressao::impressor() = {};
        EXPECT_EQ(pdfs.size(), 2);
        for (const QString& p : pdfs) EXPECT_GT(QFile(p).size(), 0) << p.toStdString();
        // Printed by the routine of another workstation; then cancelled with a reprint.
        exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 6402");
        j.Ativa_Query(5801);
        EXPECT_TRUE(j.Q_Nota_Fiscal->locate("SEQUENCIAL_NOTA_SAIDA", 6402));
        ui::ModalDriver cancela;
        cancela.on("F_Nota_Fiscal_Cancela", [&](ui::Form& c) {
            auto& d = static_cast<TF_Nota_Fiscal_Cancela&>(c);
            hands::tick(d.CheckBox1);
            prompts->answer(ui::mrYes, "Confirma o cancelamento").answer(ui::mrOk, "Cancelamento Concluído!");
            hands::press(d.B_OK);
            return int(ui::mrOk);
        });
        hands::pressOnPage(j.B_Cancela);
        EXPECT_EQ(j.Q_Nota_Fiscal->recordCount(), 4);
        EXPECT_TRUE(j.Q_Nota_Fiscal->locate("NOTA_SAIDA", 37));
        EXPECT_EQ(j.Q_Nota_Fiscal->fieldByName("SITUACAO").asString(), "G");
        EXPECT_DOUBLE_EQ(j.Q_Nota_Fiscal->fieldByName("VALOR_TOTAL").asFloat(), 2000);
        return int(ui::mrCancel);
    });
    hands::pressOnPage(faturamento->B_NotasFaturadas);
    EXPECT_EQ(driver.runs(), QStringList{"F_Nota_Faturada"});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA N WHERE "
                     "R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.NOTA_SAIDA = 37 AND N.SEQUENCIAL_ROMANEIO = 5801")
                  .toInt(),
              2);
}
