// The order's discount tables: copying the company's rows with filters and editing one row's percentage.
#include "cattle/weighing/tabela_desconto.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/modal.h"
#include "tests/cattle/weighing/pesagem_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using namespace pesagem_test;

namespace {

// Exercises the two windows that maintain an order's discount rows, all on order 7. The first
// copies the company's discount tables into the order, narrowed by filter fields, after asking for
// confirmation with the number of rows found. The second edits the percentage of one row already
// in the order. Results are read back from the order's table by SQL, and answers to message boxes
// are queued before the press that raises them.
class TabelaDesconto : public Pesagem {
  protected:
    int copiadas() {
        return scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 7").toInt();
    }
    // Sorted by id, so the whole list can be compared at once whatever order the rows were
    // inserted in.
    QStringList tabelas() {
        QStringList out;
        for (const auto& r : select("SELECT ID_TABELA_DESCONTO FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO "
                                    "WHERE ID_ORDEM_COMPRA_GADO = 7 ORDER BY ID_TABELA_DESCONTO")
                                 .rows)
            out << r[0].toString();
        return out;
    }
};

TEST_F(TabelaDesconto, CopiesTheFilteredRowsTheOrderLacksOnceEach) {
    // The order starts with no rows, so the counts below are exactly what the window copied.
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompraDetalheInsereTabelaDesconto j(nullptr, 7, 1);
    j.show();
    EXPECT_TRUE(j.lblEmpresa->caption().endsWith("Frigorífico Vale do Boi Ltda")) << j.lblEmpresa->caption().toStdString();
    // Species left empty with a class typed still restricts by the class: leaving the species field (focused on
    // opening) shows "all", the class shows its own description.
    EXPECT_EQ(j.lblEspecie->caption(), "");
    ASSERT_TRUE(hands::type(j.nedtClassificacao, "1"));
    EXPECT_EQ(j.lblEspecie->caption(), "< Todas > ");
    EXPECT_EQ(j.lblClassificacao->caption(), "Boi padrão");
    prompts->answer(ui::mrNo, "Existem 2 registro(s) a ser(em) gerados. Deseja continuar?");
    hands::press(j.btnConfirma);
    // Answering No writes nothing and leaves the window usable, so the same button is pressed
    // again below.
    EXPECT_EQ(copiadas(), 0);
    prompts->answer(ui::mrYes, "Existem 2 registro(s)");
    hands::press(j.btnConfirma);
    EXPECT_EQ(tabelas(), (QStringList{"601", "602"}));
    EXPECT_EQ(j.ProgressBar1->position(), 2);
    EXPECT_EQ(scalar("SELECT USUARIO_CRIACAO FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_TABELA_DESCONTO = 602 "
                     "AND ID_ORDEM_COMPRA_GADO = 7")
                  .toString(),
              "FATURISTA");

    // All filters 0: the rows still missing; a second run finds none.
    TF_OrdemCompraDetalheInsereTabelaDesconto k(nullptr, 7, 1);
    k.show();
    prompts->answer(ui::mrYes, "Existem 3 registro(s)");
    hands::press(k.btnConfirma);
    // The 2 rows copied under class 1 plus 3 without filters give 5. Had the rows already in the
    // order not been left out, the question would have announced 5 instead of 3.
    EXPECT_EQ(copiadas(), 5);
    // The window closes after its run: opened again, it finds none.
    TF_OrdemCompraDetalheInsereTabelaDesconto l(nullptr, 7, 1);
    l.show();
    prompts->answer(ui::mrOk, "Não existem registros a serem gerado(s).");
    hands::press(l.btnConfirma);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(TabelaDesconto, AnUnknownFilterIdLeavesTheLabelEmptyAndTheFocus) {
    TF_OrdemCompraDetalheInsereTabelaDesconto j(nullptr, 7, 1);
    j.show();
    // No typification answers to id 999, so the field refuses the entry and typing reports false.
    EXPECT_FALSE(hands::type(j.nedtTipificacao, "999"));
    EXPECT_EQ(j.activeControl(), j.nedtTipificacao);
    EXPECT_EQ(j.lblTipificacao->caption(), "");
}

TEST_F(TabelaDesconto, EditorOnAnExistingRowChangesOnlyThePercentageAndStampsTheChange) {
    exec("DELETE FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = 7");
    // The row carries ids and a percentage but no names, so the species and company texts checked
    // below have to be looked up through table 603.
    exec("INSERT INTO KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_ORDEM_COMPRA_TABELA_DESCONTO, ID_ORDEM_COMPRA_GADO, "
         "ID_TABELA_DESCONTO, PERCENTUAL_DESCONTO) VALUES (900, 7, 603, 2.5)");
    auto lista = TF_TabelaDescontoDetalhe::listaOrdem(7);
    ASSERT_EQ(lista->recordCount(), 1);
    EXPECT_EQ(lista->fieldByName("DESC_ESPECIE_GADO").asString(), "BOI");
    EXPECT_EQ(lista->fieldByName("DESC_EMPRESA").asString(), " 01 - Frigorífico Vale do Boi Ltda");
    TF_TabelaDescontoDetalhe editor;
    ui::ModalDriver driver;
    // The typing and saving happen in this handler while AlteraRegistro has the editor open, so it
    // must be registered before that call.
    driver.on("F_TabelaDescontoDetalhe", [&](ui::Form& f) {
        auto& e = static_cast<TF_TabelaDescontoDetalhe&>(f);
        EXPECT_FALSE(e.edtEspecie->isEnabled());
        EXPECT_FALSE(e.edtClassificacao->isEnabled());
        EXPECT_FALSE(e.btnQualidade->isEnabled());
        EXPECT_EQ(e.vCodigoEmpresa, 1);
        EXPECT_EQ(e.activeControl(), e.edtPercentual);
        // Typed with a decimal comma; it must be stored as 3.75 in place of 2.5.
        hands::type(e.edtPercentual, "3,75");
        hands::press(e.B_Grava);
        return int(ui::mrOk);
    });
    editor.AlteraRegistro(*lista);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    const db::ResultSet r = select("SELECT PERCENTUAL_DESCONTO, USUARIO_ALTERACAO, DATA_ALTERACAO, ID_TABELA_DESCONTO "
                                   "FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_TABELA_DESCONTO = 900");
    EXPECT_DOUBLE_EQ(r.rows[0][0].toDouble(), 3.75);
    EXPECT_EQ(r.rows[0][1].toString(), "FATURISTA");
    EXPECT_FALSE(r.rows[0][2].isNull());
    // The row still points to table 603, so saving the percentage did not move it to another
    // discount table.
    EXPECT_EQ(r.rows[0][3].toInt(), 603);
}

}  // namespace
