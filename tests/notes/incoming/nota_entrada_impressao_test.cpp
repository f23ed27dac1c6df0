// The note print paths no control reaches: the print dialog before the configured print routine, and the
// single-note report's destination company.
#include "notes/incoming/nota_entrada_impressao.h"
#include "platform/report/document.h"
#include "platform/report/text_printer.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {
struct Impressao {
    ui::Form* janela = nullptr;
    int linhas = 0, colunas = 0;
    double nota = 0;
};
QList<Impressao> impressas;
}  // namespace

// A print routine this test program exports, standing for the plant's note layout.
EXPORTA void ex_imprime_nota_entrada_teste(ui::Form* janela, report::TextPrinter* impressora, double nota) {
    impressas << Impressao{janela, impressora->TamanhoQteLinhas, impressora->TamanhoQteColunas, nota};
}

namespace notas_entrada_test {

namespace {
// The single-note report's dialog shown on demo note 67301.
std::unique_ptr<TF_RelNotasEntradaUnica> relatorioDaNota(TF_NotasEntrada& j) {
    j.qryGrid->locate("SEQUENCIAL_NOTA_ENTRADA", 67301);
    j.moveNotaAtual();
    auto r = std::make_unique<TF_RelNotasEntradaUnica>(j);
    r->FormShowUnica();
    r->show();
    return r;
}
}  // namespace

// F3 in a code field presses its lookup button; the customer and property buttons only while enabled.
TEST_F(NotasEntrada, F3InThePrintDialogsCodeFieldsPressesTheirLookups) {
    TF_NotasEntrada& j = abre();
    seleciona(j, 67301);
    j.moveNotaAtual();
    TF_Nota_Entrada_Impressao d(j);
    struct Caso {
        ui::Control* campo;
        ui::SpeedButton* botao;
        bool desabilitadoAinda;  // pressed even while the button is disabled
    } casos[] = {{d.DBEdit1, d.b_Cliente, false}, {d.Edit_Propriedade, d.b_propriedade, false},
                 {d.DBEdit2, d.b_transportadora, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao->objectName().toStdString());
        int cliques = 0;
        c.botao->onClick = [&](QObject*) { ++cliques; };
        for (bool habilitado : {true, false}) {
            c.botao->setEnabled(habilitado);
            int tecla = Qt::Key_F3;
            c.campo->onKeyDown(nullptr, tecla, {});
            tecla = Qt::Key_F2;
            c.campo->onKeyDown(nullptr, tecla, {});
        }
        EXPECT_EQ(cliques, c.desabilitadoAinda ? 2 : 1);
    }
}

TEST_F(NotasEntrada, ThePrintDialogCompletesTheNoteBeforeTheConfiguredRoutine) {
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_ENTRADA = ' ex_imprime_nota_entrada_teste ', CALCULO_FATURAMENTO = NULL");
    TF_NotasEntrada& j = abre();
    seleciona(j, 67301);
    j.moveNotaAtual();
    ui::ModalDriver driver;
    driver.on("F_Nota_Entrada_Impressao", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Impressao&>(f);
        prompts->answer(ui::mrOk, "Cliente não cadastrado !");
        hands::pressOnPage(d.B_OK);
        EXPECT_EQ(d.modalResult(), ui::mrNone);
        digita(d.DBEdit1, 200);
        EXPECT_EQ(d.Lb_Cliente->caption(), "Supermercado Pantanal Ltda");
        hands::pressOnPage(d.B_OK);
        return d.modalResult();
    });
    impressas.clear();
    j.b_imprime_notaClick();  // no control of the window invokes the note's print
    ASSERT_EQ(impressas.size(), 1);
    EXPECT_EQ(impressas[0].janela, &j);
    EXPECT_EQ(impressas[0].linhas, 66);
    EXPECT_EQ(impressas[0].colunas, 80);
    EXPECT_EQ(impressas[0].nota, 67301);
    EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 200);
    // A routine the module does not export gives the print failure.
    exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_ENTRADA = 'nao_existe'");
    driver.on("F_Nota_Entrada_Impressao", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Impressao&>(f);
        hands::pressOnPage(d.B_OK);
        return d.modalResult();
    });
    // No control invokes the note's print: its failure reaches the caller.
    try {
        j.b_imprime_notaClick();
        ADD_FAILURE() << "the print did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não foi possível executar a impressão da nota!"));
    }
    EXPECT_EQ(impressas.size(), 1);
}

TEST_F(NotasEntrada, TheSingleNoteReportTakesAnyTypedDestination) {
    auto rel = relatorioDaNota(abre());
    TF_RelNotasEntradaUnica& r = *rel;
    EXPECT_EQ(r.NotaEntradaID->text(), "4567");
    prompts->answer(ui::mrOk, "12a não é um código válido.");
    hands::type(r.EmpresaDestinoID, "12a");
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    auto relatorio = r.criaRelatorio();
    EXPECT_EQ(relatorio->EmpresaDestino, "12a");
    EXPECT_GE(relatorio->Gera().pageCount(), 1);
    hands::type(r.EmpresaDestinoID, "2");

    EXPECT_EQ(r.EmpresaDestinoRazaoSocial->text(), "Frigovale Distribuidora Paulista Ltda");
}

TEST_F(NotasEntrada, TheSingleNoteReportPrintsTheItemCodeUnderItemAndTheUnitInFivePlaces) {
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET UNIDADE_ENTRADA = 'LITROS' WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    const report::Document doc = relatorioDaNota(abre())->criaRelatorio()->Gera();
    ASSERT_GE(doc.pageCount(), 1);
    const report::Page& p = doc.page(0);
    auto coluna = [&](const QString& texto) {
        const auto achados = p.textItems(texto);
        return achados.empty() ? -1.0 : achados.front()->rect.left();
    };
    // Each title stands over its own column.
    EXPECT_GE(coluna("Item"), 0);
    EXPECT_DOUBLE_EQ(coluna("Item"), coluna("00500"));
    EXPECT_DOUBLE_EQ(coluna("Material"), coluna(QString::fromUtf8("Óleo diesel S10")));
    EXPECT_DOUBLE_EQ(coluna("Unid."), coluna("LITRO"));
    EXPECT_TRUE(p.textItems("LITROS").empty());
}

}  // namespace notas_entrada_test
