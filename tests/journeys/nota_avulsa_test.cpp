// A stand-alone outgoing note, as the billing clerk types it on the demo plant: "Notas Avulsas" → "Novo" →
// the header (client 200, category "Venda avulsa") → an item of product 1001 by weight → its receivable by
// the client's payment condition → "Fechar" → back in the list, "e&Doc" on the note → the NF-e sent to the
// document manager and authorised → its DANFE previewed as a PDF → its sanitary certificate and its transit
// guide typed in the outgoing-notes module's stand-alone certificate window and printed to PDF files.
#include <QTableView>
#include <QTemporaryDir>

#include "platform/db/dates.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"
#include "tests/journeys/jornada_fixture.h"

namespace jornada_test {

TEST_F(Jornada, AStandAloneNoteIsTypedClosedAuthorisedAndItsDanfeCertificateAndGuidePrinted) {
    carregaModulo(korva::module::Kind::Cattlebill);
    std::unique_ptr<ui::Form> j(ui::createWindow("F_Nota_Avulsa"));
    ASSERT_TRUE(j);
    j->show();

    int nota = 0;
    QString total;  // the note's total as the editor shows it
    ui::ModalDriver m;
    m.on("F_Nota_Avulsa_Detalhe", [&](ui::Form& d) {
        EXPECT_TRUE(hands::type(d, "DBEditCliente", "200"));
        EXPECT_TRUE(hands::type(d, "DBEdit17", "8701"));
        EXPECT_TRUE(hands::pickTab(d, "TabItens"));
        EXPECT_TRUE(hands::press(d, "b_add_item"));
        if (auto* t = qobject_cast<QWidget*>(hands::findControl(d, "DBEditValorTotal"))) total = t->property("text").toString();
        // The receivables tab brings the note's receivable by the client's payment condition.
        EXPECT_TRUE(hands::pickTab(d, "TabTitulos"));
        QWidget* titulos = qobject_cast<QWidget*>(hands::findControl(d, "GridTitulos"));
        EXPECT_GE(linhaCom(titulos, total), 0) << "no receivable of " << total.toStdString();
        nota = scalar("SELECT MAX(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701 "
                      "AND CODIGO_CLIENTE = 200").toInt();
        EXPECT_TRUE(hands::press(d, "b_conferir_nota"));  // Fechar
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    int itens = 0;
    m.on("F_Nota_Avulsa_Detalhe_Item", [&](ui::Form& e) {
        // After the item is stored the editor comes up again for the next one: there is none.
        if (itens++ > 0) return int(ui::mrCancel);
        EXPECT_TRUE(hands::type(e, "DBEdit9", "1001"));
        EXPECT_TRUE(hands::type(e, "DBEditPeso", "10"));
        EXPECT_TRUE(hands::type(e, "DBEditUnitario", "30,50"));
        EXPECT_TRUE(hands::pickTab(e, "tsIPI"));
        EXPECT_TRUE(hands::type(e, "DBEditSituacaoIpi", "53"));
        EXPECT_TRUE(hands::pickTab(e, "tsPISCOFINS"));
        EXPECT_TRUE(hands::type(e, "DBEditSituacaoPis", "01"));
        EXPECT_TRUE(hands::press(e, "B_Grava"));
        return e.modalResult() ? e.modalResult() : int(ui::mrOk);
    });
    ASSERT_TRUE(hands::press(*j, "B_Novo"));
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << m.runs().join(",").toStdString();
    ASSERT_GT(nota, 0);
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", nota}}).toString(), "G");
    const int idNfe = scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", nota}}).toInt();
    ASSERT_GT(idNfe, 0) << "the closed note has no e-document record";

    // Its NF-e from the list's "e&Doc".
    const QString numero = scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", nota}}).toString();
    ASSERT_TRUE(hands::press(*j, "B_Localiza"));
    QWidget* grade = qobject_cast<QWidget*>(hands::findControl(*j, "DBGrid1"));
    const int linha = linhaCom(grade, numero);
    ASSERT_GE(linha, 0) << "note " << numero.toStdString() << " is not listed";
    // A note in emission is shown with its NF-e in typing, not as a denied one.
    EXPECT_TRUE(textoDaLinha(grade, linha).contains("Digitação")) << textoDaLinha(grade, linha).toStdString();
    ASSERT_TRUE(hands::clickRow(grade, linha));
    ui::ModalDriver console;
    console.on("F_eDoc", [&](ui::Form& c) {
        // The console opened on the one note: it is the console's selection.
        EXPECT_TRUE(hands::press(c, "btnEnvia"));
        EXPECT_TRUE(hands::press(c, "btnPreview"));
        return int(ui::mrOk);
    });
    console.otherwise([](ui::Form&) { return int(ui::mrOk); });
    ASSERT_TRUE(hands::press(*j, "b_eDoc"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString() << " / " << console.runs().join(",").toStdString();
    EXPECT_TRUE(console.runs().contains("F_eDoc")) << console.runs().join(",").toStdString();
    const int depois = linhaCom(grade, numero);
    ASSERT_GE(depois, 0);
    EXPECT_TRUE(textoDaLinha(grade, depois).contains("Autorizada")) << textoDaLinha(grade, depois).toStdString();
    const db::ResultSet nfe = db_->host().select(
        "SELECT SITUACAO, CHAVE_ACESSO, NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", idNfe}});
    ASSERT_EQ(nfe.rows.size(), 1);
    EXPECT_EQ(nfe.rows[0][0].toString(), "A");
    const QString chave = nfe.rows[0][1].toString();
    EXPECT_EQ(chave.size(), 44);
    EXPECT_TRUE(danfeDaNota(textoDoUltimoPdf(), chave)) << textoDoUltimoPdf().toStdString();

    // The certificate and the guide of the note's goods, from the outgoing-notes module's window, each
    // printed through the print dialog to a file.
    RegistraModuloSalesnotes();
    RegistraJanelasNomeadasSalesnotes();
    std::unique_ptr<ui::Form> certificado(ui::createWindow("F_CertificadoInspecaoAvulsa"));
    ASSERT_TRUE(certificado);
    certificado->show();
    auto& c = *certificado;
    // It opens with no item: the clerk types the note's goods.
    auto* itensAvulsos = qobject_cast<QTableView*>(hands::findControl(c, "DBGrid1"));
    EXPECT_EQ(itensAvulsos && itensAvulsos->model() ? itensAvulsos->model()->rowCount() : -1, 0);
    EXPECT_TRUE(hands::type(c, "Edit8", numero));
    EXPECT_TRUE(hands::type(c, "Edit9", scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S",
                                               {{"S", nota}}).toString()));
    EXPECT_TRUE(hands::type(c, "Edit2", "Supermercado Pantanal Ltda"));
    EXPECT_TRUE(hands::type(c, "Edit4", "Campo Grande - MS"));
    EXPECT_TRUE(hands::type(c, "Edit3", "Caminhao frigorifico"));
    EXPECT_TRUE(hands::type(c, "edProduto", "1001"));
    EXPECT_TRUE(hands::type(c, "edPeso", "10"));
    EXPECT_TRUE(hands::type(c, "edVolume", "1"));
    EXPECT_TRUE(hands::type(c, "edNatureza", "Resfriada"));
    EXPECT_TRUE(hands::press(c, "B_Inclui"));
    QTemporaryDir pasta;
    const struct {
        const char* layout;
        const char* arquivo;
    } impressos[] = {{"Certificado Sanitário Avulso - Dravik", "certificado.pdf"},
                     {"Guia de Trânsito Avulso - Dravik", "guia.pdf"}};
    for (const auto& i : impressos) {
        SCOPED_TRACE(i.layout);
        EXPECT_TRUE(hands::choose(c, "cbLayout", i.layout));
        ui::PrinterChoice escolha;
        escolha.outputFile = pasta.filePath(i.arquivo);
        prompts->answerPrinter(escolha);
        EXPECT_TRUE(hands::press(c, "B_Imprime"));
        const QString texto = samples::pdfText(escolha.outputFile).simplified();
        EXPECT_TRUE(texto.contains(numero)) << texto.toStdString();
        // The item typed, as the form prints it (capitals without accents), and the consignee.
        EXPECT_TRUE(texto.contains("CONTRAFILE BOVINO RESFRIADO 10,000 1,00 Resfriada")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("SUPERMERCADO PANTANAL LTDA")) << texto.toStdString();
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace jornada_test
