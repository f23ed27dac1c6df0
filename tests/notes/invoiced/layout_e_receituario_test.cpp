// Note layouts (the designer over the stored template, the custom paper form) and agronomic
// prescriptions (issued per note, printed on the pre-printed form).
#include <QFile>
#include <QTemporaryDir>

#include "framework/pesquisa_global.h"
#include "framework/preview.h"
#include "notes/invoiced/layout_nota_fiscal.h"
#include "notes/invoiced/receituarios.h"
#include "platform/db/database.h"
#include "platform/report/render.h"
#include "platform/report/text_printer.h"
#include "platform/ui/data_controls.h"
#include "platform/report/document.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

namespace {

// The agronomist chosen in the look-up (the first one cancelled when asked) and every listed prescription
// printed.
void receitas(ui::ModalDriver& driver, int& pesquisas, bool cancelaPrimeira) {
    driver.on("F_PesquisaGlobal", [&pesquisas, cancelaPrimeira](ui::Form& f) {
        if (++pesquisas == 1 && cancelaPrimeira) return int(ui::mrCancel);
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        p.Query->open();
        hands::press(p.B_OK);
        return int(ui::mrOk);
    });
    driver.on("F_Receituarios", [](ui::Form& f) {
        auto& r = static_cast<TF_Receituarios&>(f);
        EXPECT_EQ(r.Q_ReceituarioB->recordCount(), 1);
        // The grid's menu selects every prescription, as the button does.
        EXPECT_TRUE(hands::chooseMenu(r, "Selecionar Todos"));
        EXPECT_EQ(r.DBGrid1->selectedRows().size(), r.Q_ReceituarioB->recordCount());
        r.Q_ReceituarioB->first();
        hands::pressOnPage(r.B_Imprimir);
        return int(ui::mrCancel);
    });
}

}  // namespace

namespace {
// The PDF printer, one copy, as the print dialog is answered.
ui::PrinterChoice pdf() {
    ui::PrinterChoice escolha;
    escolha.printer = "PDF";
    return escolha;
}
}  // namespace

TEST(LayoutNotaFiscal, TheCustomFormIsDefinedOnceAndSelectedByItsPlace) {
    auto& impressora = TF_LayoutNotaFiscal::impressora();
    const auto doSistema = impressora;
    // A computer without printers: nothing is defined or selected, and nothing raised.
    impressora = [] { return std::optional<TF_LayoutNotaFiscal::Impressora>(); };
    TF_LayoutNotaFiscal janela;
    EXPECT_NO_THROW(janela.SetCustomForm("Custom", 18, 18));
    EXPECT_TRUE(TF_LayoutNotaFiscal::formularios().isEmpty());
    EXPECT_EQ(TF_LayoutNotaFiscal::papelAtual(), 0);
    report::Document semFormulario;
    semFormulario.addPage(210, 297);
    TF_LayoutNotaFiscal::aplicaFormulario(semFormulario);
    EXPECT_DOUBLE_EQ(semFormulario.page(0).widthMm, 210);

    // A printer that lists 40 forms of its own.
    impressora = [] { return std::optional(TF_LayoutNotaFiscal::Impressora{"Epson LX-300", 40}); };
    janela.SetCustomForm("Custom", 18, 18);
    EXPECT_EQ(TF_LayoutNotaFiscal::formularios().value("Custom"), QSizeF(180, 180));
    EXPECT_EQ(TF_LayoutNotaFiscal::papelAtual(), 41);
    janela.SetCustomForm("Custom", 18, 18);
    EXPECT_EQ(TF_LayoutNotaFiscal::papelAtual(), 41);
    EXPECT_EQ(TF_LayoutNotaFiscal::formularioAtual(), "Custom");
    // A note printed after it takes the form's size as its paper.
    report::Document nota;
    nota.addPage(210, 297);
    TF_LayoutNotaFiscal::aplicaFormulario(nota);
    EXPECT_DOUBLE_EQ(nota.page(0).widthMm, 180);
    EXPECT_DOUBLE_EQ(nota.page(0).heightMm, 180);
    impressora = doSistema;
}

TEST_F(NotasFaturadas, DesigningALayoutSavesOnYesKeepsOnNoAndStaysOpenOnCancel) {
    TF_LayoutNotaFiscal browse;
    browse.show();
    ASSERT_TRUE(browse.MainTable->locate("ID_LAYOUT_NOTA_FISCAL", 2));
    // The designer as the user works it: the template typed, "Fechar" pressed and the question answered.
    std::function<void(TF_GeradorRelatorios&)> noDesigner;
    ui::ModalDriver driver;
    driver.on("F_GeradorRelatorios", [&](ui::Form& f) {
        f.show();
        noDesigner(static_cast<TF_GeradorRelatorios&>(f));
        return int(ui::mrOk);
    });
    driver.on("F_LayoutNotaFiscalDetalhe", [&](ui::Form& f) {
        hands::pressOnPage(static_cast<TF_LayoutNotaFiscalDetalhe&>(f).B_AbrirArquivo);
        return int(ui::mrCancel);
    });
    noDesigner = [&](TF_GeradorRelatorios& g) {
        EXPECT_EQ(g.caption(), "Gerador de Relatórios");
        // A layout without a template opens the initial one under its description.
        EXPECT_TRUE(g.modelo().contains("NOTA FATURADA SIMPLES"));
        EXPECT_TRUE(hands::type(g.Memo1, g.modelo().replace("\"Titulo\"", "\"Cabecalho\""), hands::Leave::Stay));
        prompts->answer(ui::mrCancel, "Deseja salvar as alterações?");
        EXPECT_TRUE(hands::press(g.B_Fechar));
        EXPECT_TRUE(g.isVisible()) << "Cancel keeps the designer open";
        prompts->answer(ui::mrNo, "Deseja salvar as alterações?");
        EXPECT_TRUE(hands::press(g.B_Fechar));
        EXPECT_FALSE(g.isVisible());
    };
    hands::pressOnPage(browse.B_Altera);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(scalar("SELECT LAYOUT FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = 2").isNull());
    noDesigner = [&](TF_GeradorRelatorios& g) {
        hands::type(g.Memo1, g.modelo().replace("\"Titulo\"", "\"Cabecalho\""), hands::Leave::Stay);
        EXPECT_TRUE(db::defaultDatabase()->inTransaction());
        prompts->answer(ui::mrYes, "Deseja salvar as alterações?");
        EXPECT_TRUE(hands::press(g.B_Fechar));
        EXPECT_FALSE(db::defaultDatabase()->inTransaction());
    };
    hands::pressOnPage(browse.B_Altera);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const QString salvo = scalar("SELECT LAYOUT FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = 2").toString();
    EXPECT_TRUE(salvo.contains("Cabecalho"));
    // Reloaded, the stored template is what the designer shows and previews a note.
    QStringList textos;
    driver.on("F_Preview", [&](ui::Form& f) {
        const auto& doc = *static_cast<TF_Preview&>(f).ppViewer1->document();
        for (int p = 0; p < doc.pageCount(); ++p) textos << doc.page(p).texts();
        return int(ui::mrOk);
    });
    noDesigner = [&](TF_GeradorRelatorios& g) {
        EXPECT_EQ(g.modelo(), salvo);
        EXPECT_TRUE(hands::press(g.B_Visualizar));
        EXPECT_TRUE(hands::press(g.B_Fechar));
    };
    hands::pressOnPage(browse.B_Altera);
    EXPECT_TRUE(textos.contains("NOTA FATURADA SIMPLES")) << textos.join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasFaturadas, PrescriptionsAreIssuedOncePerNoteAndPrintedOnTheForm) {
    TF_Nota_Faturada& j = abre(5803);
    ASSERT_TRUE(j.B_Receituario->isVisible());
    seleciona({6602});
    int pesquisas = 0;
    ui::ModalDriver driver;
    receitas(driver, pesquisas, false);
    prompts->answerPrinter(pdf());
    hands::pressOnPage(j.B_Receituario);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO WHERE SEQUENCIAL_NOTA_SAIDA = 6602").toInt(), 1);
    const report::TextPrinter& p = *j.RDReceituario;
    EXPECT_EQ(p.TamanhoQteLinhas, 66);
    EXPECT_EQ(p.TamanhoQteColunas, 166);
    bool manejo = false;
    for (const report::TextCall& c : p.calls())
        if (c.row == 27 && c.col == 5) manejo = c.text == "Lave as maos apos a aplicacao.";
    EXPECT_TRUE(manejo);
    // Issued already: listed again without asking for an agronomist.
    seleciona({6602});
    prompts->answerPrinter(pdf());
    hands::pressOnPage(j.B_Receituario);
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO WHERE SEQUENCIAL_NOTA_SAIDA = 6602").toInt(), 1);
}

TEST_F(NotasFaturadas, PrescriptionRunsSkipCancelledNotesAndAskAgainAfterACancelledLookup) {
    // Three notes of the "AGRI" load, the middle one cancelled; the handling text has 12 lines and the
    // recommendation a line of 300 characters.
    for (int n : {6603, 6604}) {
        exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, SITUACAO,\n"
             " ORIGEM, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL)\n"
             "VALUES (:N, :NUM, 13, 'NF', '1', :S, 'F', 5803, 58031, 200, 701, 60)",
             {{"N", n}, {"NUM", n - 6000}, {"S", n == 6603 ? "C" : "I"}});
        exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,\n"
             " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, SEQUENCIAL_ITEM_PEDIDO) VALUES (:I, :N, 11, 1, 60, 'U', 6612)",
             {{"I", n + 10}, {"N", n}});
    }
    QStringList manejo;
    for (int i = 1; i <= 12; ++i) manejo << QString("Linha %1").arg(i);
    exec("UPDATE KORVA_AGR.PRODUTO_CULTURA SET MANEJO = :M, RECOMENDACAO = :R",
         {{"M", manejo.join("\n")}, {"R", QString(300, 'x')}});
    TF_Nota_Faturada& j = abre(5803);
    seleciona({6602, 6603, 6604});
    int pesquisas = 0;
    ui::ModalDriver driver;
    // The first lookup is cancelled: the next note without prescriptions asks again.
    receitas(driver, pesquisas, true);
    prompts->answerPrinter(pdf());
    hands::pressOnPage(j.B_Receituario);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(pesquisas, 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO").toInt(), 1);
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_AGR.EMISSAO_RECEITUARIO").toInt(), 6604);
    int linhasManejo = 0, linhasRecomendacao = 0;
    for (const report::TextCall& c : j.RDReceituario->calls()) {
        if (c.text.startsWith("Linha ")) ++linhasManejo;
        if (c.text.startsWith("xxx")) {
            ++linhasRecomendacao;
            EXPECT_EQ(c.text.size(), 125);
        }
    }
    EXPECT_EQ(linhasManejo, 11);
    EXPECT_EQ(linhasRecomendacao, 2);
}
