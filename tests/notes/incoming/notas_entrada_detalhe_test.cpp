// The note editor: the note total after an item edit, the discount spread, the return recalculation, the
// distribution table, the other-tax values, the tax-line actions, the goods item checks at post, the species
// package's commit inside the save, the divergence settlement and the cost row's note save.
#include <QApplication>

#include "framework/pesquisa_global2.h"
#include "notes/incoming/consulta_divergencia_baixar.h"
#include "notes/incoming/notas_entrada_detalhe_custo.h"
#include "notes/incoming/notas_entrada_detalhe_item.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_detalhe_item_animal.h"
#include "notes/incoming/notas_entrada_detalhe_item_devolucao.h"
#include "notes/incoming/notas_entrada_detalhe_outra_tributacao.h"
#include "notes/incoming/notas_entrada_detalhe_tributacao.h"
#include "platform/ui/menu.h"
#include "tests/notes/incoming/notas_entrada_fixture.h"
#include "tests/support/user_hands.h"

namespace notas_entrada_test {

namespace {

// A NULL or missing result converts to 0.0 here, so a comparison with a nonzero amount also proves
// that the row exists and has a value.
double numero(const QVariant& v) { return v.toDouble(); }

// Edits the return note's item: its freight becomes `frete`, saved.
void freteNoItemDevolucao(TF_NotasEntradaDetalhe& d, double frete) {
    // The handler is registered before the press because the item window opens, runs and closes
    // inside that press; a window opened earlier would find no one to answer it.
    ui::ModalDriver item;
    item.on("F_NotasEntradaDetalheItemDevolucao", [&](ui::Form& f) {
        // The base class is enough here, as the freight edit is looked up by its object name and
        // the save button belongs to the base. The cast is unchecked, so it relies on the window
        // name given to the driver.
        auto& e = static_cast<TF_DetailGrid2&>(f);
        // QString::number writes a point as decimal separator while the editors are typed with a
        // comma ("12,5"), so this helper is meant for whole amounts such as the 5 both callers
        // pass.
        hands::type(e, "DBEditFrete", QString::number(frete));
        hands::press(e.B_Grava);
        // Handing back the window's own result ties its closing to the save: a refused post is not
        // turned into an OK by the test.
        return e.modalResult();
    });
    // The button sits on a tab page, which has to be in front before the button can be pressed the
    // way a user would.
    hands::pickTabsOf(d.b_modifica_item_devolucao);
    hands::press(d.b_modifica_item_devolucao);
}

}  // namespace

// Changes the ICMS ST of one item and follows it upwards: the item's save must refresh the
// header's ST sum and total in the open editor, and both must be stored once the editor is left.
// The row starts with a wrong total and a zero ST, so the expected figures can't be leftovers.
TEST_F(NotasEntrada, TheNoteTotalFollowsTheValuesPanelAfterAnItemEdit) {
    // Stored as products minus discount, as a note was left before.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 990, SUBSTITUICAO_ICMS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        clicaItem(d, 673011);
        ui::ModalDriver item;
        item.on("F_NotasEntradaDetalheItem", [&](ui::Form& f) {
            auto& e = static_cast<TF_NotasEntradaDetalheItem&>(f);
            // Both ST fields are set because the post refuses this item when VALOR_ICMS_ST_RETIDO
            // is zero, as the check table of the goods item test shows.
            e.MainTable->fieldByName("VALOR_ICMS_ST").setValue(28);
            e.MainTable->fieldByName("VALOR_ICMS_ST_RETIDO").setValue(28);
            hands::press(e.B_Grava);
            return e.modalResult();
        });
        hands::pressOnPage(d.b_modifica_item);
        // Read while the editor is still open: the header has to follow the item at once. The 40
        // is more than the 28 set here, so the sum takes in more than the edited item.
        EXPECT_EQ(d.MainTable->fieldByName("SUBSTITUICAO_ICMS").asFloat(), 40);
    });
    // Products 1000 - discount 10 + freight 20 + expenses 5 + IPI 50 + ST 40.
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301")), 1105.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT SUBSTITUICAO_ICMS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301")), 40.0);
    // The tax lines were rebuilt from the items.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301 AND ORIGEM = 'A'").toInt(), 0);
    // An exception thrown under a button press ends up in this list instead of reaching the test,
    // as the species package test shows. Without this line a failed step could pass unnoticed.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The IBS and CBS sums enter the note total only when the tax reform has a start date. With 7 of
// IBS and 3 of CBS on the item, the total is 1095 without the date and 1095 + 7 + 3 = 1105 with
// it.
TEST_F(NotasEntrada, TheTotalOfTheValuesPanelBeforeTheReform) {
    exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = NULL");
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_IBS = 7, VALOR_CBS = 3 WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        d.AtualizaTotaisReforma(0);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 1095.0);
        // The IBS sum is written to the header even while the reform is not in force; it is the
        // total alone that leaves it out.
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL_IBS").asFloat(), 7.0);
        // The setting is changed under the open editor on purpose: the second call must read it
        // again, so a start date remembered from the opening would fail the next check.
        exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2026'");
        d.AtualizaTotaisReforma(0);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("VALOR_TOTAL").asFloat(), 1105.0);
    });
}

// Leaving the discount field spreads the header's discount over the items. 40 becomes 24 and 16, a
// split of 60 % and 40 % whose parts add up to the header's amount again. If an item's taxation
// was changed by hand, the spread waits for a confirmation.
TEST_F(NotasEntrada, ADiscountChangeSpreadsOverTheItemsOrAsksFirst) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) { EXPECT_TRUE(digita(d.DBEditDescontos, 40)); });
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT DESCONTOS_NOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673011")), 24.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT DESCONTOS_NOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673012")), 16.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT DESCONTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301")), 40.0);
    // A manually changed taxation asks first; No puts the opening discount back.
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET TRIBUTACAO_ALTERADA_MANUAL = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 673012");
    // The flag was set directly in the database, behind the windows, so the list is run again
    // before the note is reopened.
    hands::press(j.b_executa);
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        // Answers are queued before the action that raises the question, and are matched by a part
        // of its text. Queued afterwards, the answer would come too late, because the prompt is
        // dealt with inside the call.
        prompts->answer(ui::mrNo, "alteradas manualmente");
        digita(d.DBEditDescontos, 60);
        // 40 is what the first visit to the editor stored, so it is the discount this visit opened
        // with; the typed 60 must be gone.
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("DESCONTOS").asFloat(), 40.0);
    });
    // The spread would have overwritten the manual taxation. After No, the mark that protects it
    // has to survive.
    EXPECT_EQ(scalar("SELECT TRIBUTACAO_ALTERADA_MANUAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673012").toInt(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// One freight edit has to reach two tables in different schemas: the incoming note's freight and
// total, and the freight of the customer return behind it. The total of 125 is 120 plus the 5 of
// freight.
TEST_F(NotasEntrada, AReturnItemEditRecalculatesTheReturnNote) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67309, [&](TF_NotasEntradaDetalhe& d) {
        // A failed ASSERT leaves just this lambda, not the whole test: the database checks after
        // noEditor still run and then report follow-up failures, so the first message is the one
        // to read.
        ASSERT_TRUE(d.TabSheet4->tabVisible());
        ASSERT_FALSE(d.Q_Item_Devolucao->isEmpty());
        EXPECT_EQ(d.lbParte->caption(), "Cliente");
        freteNoItemDevolucao(d, 5);
    });
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT FRETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67309")), 5.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67309")), 125.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT VALOR_FRETE FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 67309")), 5.0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The return item's release flags are stored with it: each box shows its own.
TEST_F(NotasEntrada, TheReturnEditorsReleaseBoxesShowTheItemsFlags) {
    // Two flags are set and the other boxes are expected clear. Had all flags the same value, a
    // box bound to its neighbour's column would still show the right state.
    exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM SET LIBERADO_VALOR_IBS_UF = 1, LIBERADO_DIFERIMENTO_CBS = 1"
         " WHERE ID_DEVOLUCAO_CLIENTE_ITEM = 673092");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67309, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver item;
        item.on("F_NotasEntradaDetalheItemDevolucao", [&](ui::Form& f) {
            auto& e = static_cast<TF_NotasEntradaDetalheItemDevolucao&>(f);
            // The tax part belongs to the item window, so this reference and the box pointers
            // taken from it are good only inside the handler.
            TItemIBSCBS& r = *e.IBSCBS;
            const std::pair<ui::DBCheckBox*, bool> caixas[] = {
                {r.chkLiberadoBaseIBSCBS, false}, {r.chkLiberadoDifIBSUF, false}, {r.chkLiberadoValorIBSUF, true},
                {r.chkLiberadoDifIBSMun, false},  {r.chkLiberadoValorIBSMun, false}, {r.chkLiberadoDifCBS, true},
                {r.chkLiberadoValorCBS, false}};
            for (const auto& [caixa, marcada] : caixas) {
                // The binding is checked before the state: a box without a field is simply
                // unchecked and would pass as one of the expected clear ones.
                EXPECT_TRUE(caixa->link().field()) << caixa->objectName().toStdString();
                EXPECT_EQ(caixa->isChecked(), marcada) << caixa->objectName().toStdString();
            }
            // The show recomputes the item's taxes: left without saving.
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pickTabsOf(d.b_modifica_item_devolucao);
        hands::press(d.b_modifica_item_devolucao);
        // The checks above live in the handler, so they prove something only if the window really
        // opened. Without this count, a press that did nothing would look like a success.
        EXPECT_EQ(item.runs().size(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The return's recalculation after an item edit is one save: when a step of it fails, the stored note keeps
// its freight and totals and the return its freight.
TEST_F(NotasEntrada, AReturnRecalculationThatFailsLeavesTheNoteAsItWas) {
    // Freight and total are joined into one text so that a single comparison covers both. NVL is
    // needed because in SQLite joining text with NULL gives NULL, and two NULL results would
    // compare equal whatever the other amount was.
    const auto guardado = [this] {
        return scalar("SELECT NVL(FRETE, 0) || '/' || NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA\n"
                      " WHERE SEQUENCIAL_NOTA_ENTRADA = 67309")
                   .toString();
    };
    // Taken before the trigger exists and before the editor opens, so it is the stored state that
    // a failed save has to give back.
    const QString antes = guardado();
    // The statement goes to SQLite in its own dialect, where the schema and table name form one
    // quoted identifier. RAISE(ABORT) undoes just the failing statement and keeps the transaction
    // open, so changes that earlier steps made to the note disappear only if the save itself rolls
    // back.
    db_->host().executeNative("CREATE TRIGGER falha_devolucao BEFORE UPDATE ON \"KORVA_VEN.DEVOLUCAO_CLIENTE\"\n"
                              " BEGIN SELECT RAISE(ABORT, 'devolucao recusada'); END");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67309, [&](TF_NotasEntradaDetalhe& d) {
        // The guard takes up the failure raised during the edit, so the lambda goes on and can
        // still queue the answer needed for leaving the editor.
        ui::guard(nullptr, [&] { freteNoItemDevolucao(d, 5); });
        // Leaving after the failed save, the user is asked whether to save the changed note; No.
        prompts->answer(ui::mrNo, "Dados alterados");
    });
    // An ASSERT, because the next line reads the first element, which an empty list does not have.
    ASSERT_FALSE(erros.isEmpty());
    EXPECT_TRUE(erros[0].contains("devolucao recusada")) << erros[0].toStdString();
    // If the recalculation were split into several commits, the note could already hold the
    // freight of 5 and a total of 125 at this point.
    EXPECT_EQ(guardado(), antes);
}

// The table panel belongs to the unified chart and to a note whose goods are not listed: a return of origin M.
TEST_F(NotasEntrada, ADistributionTableIsIncludedAsCostRows) {
    // Both settings must be stored before the editor opens, since it decides from the chart
    // setting and the note's origin whether the table page is shown.
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ORIGEM = 'M' WHERE SEQUENCIAL_NOTA_ENTRADA = 67309");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67309, [&](TF_NotasEntradaDetalhe& d) {
        ASSERT_TRUE(d.TabSheet9->tabVisible());
        ASSERT_TRUE(hands::pickTab(d.TabSheet9));
        EXPECT_TRUE(hands::type(d.edtTabelaRateio, "1"));
        // Including a table writes several rows at once, so it asks first; the answer has to be
        // waiting before the button is pressed.
        prompts->answer(ui::mrYes, "Deseja incluir a Distribuição Financeira com base na Tabela ");
        EXPECT_TRUE(hands::press(d.btnIncluirTabela));
        // A used answer leaves the queue, so zero pending answers proves that the question was
        // really asked.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // The table splits the note's 120 into two rows. Object 10 gets 72, which is 60 %, and the
        // other row the remaining 48, so nothing is left to distribute.
        EXPECT_EQ(d.Q_DistribuicaoCusto->recordCount(), 2);
        EXPECT_EQ(d.DBTextADistribuir->text(), "0,00");
    });
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT SUM(VALOR) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67309")), 120.0);
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67309\n"
                                   " AND CODIGO_OBJETO_CUSTO = 10")),
                     72.0);
    // An entry before the cost system's start refuses the inclusion.
    exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = '01/01/2099'");
    noEditor(j, 67309, [&](TF_NotasEntradaDetalhe& d) {
        ASSERT_TRUE(hands::pickTab(d.TabSheet9));
        hands::type(d.edtTabelaRateio, "1");
        prompts->answer(ui::mrOk, "Data de Entrada menor que a Data do Sistema de Custo!!!");
        hands::press(d.btnIncluirTabela);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    // Still the two rows from the first inclusion: the refused attempt neither added rows nor
    // cleared the ones that were there.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67309").toInt(), 2);
}

TEST_F(NotasEntrada, ANoteDistributedToTheCentHasNothingLeftToAdd) {
    // 100.10 + 200.20 leaves 5.7e-14 of 300.30 in doubles: nothing a user can distribute.
    exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 300.30 WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, VALOR, ORIGEM)"
         " VALUES (7481, 67301, 501, 100.10, 'M'), (7482, 67301, 501, 200.20, 'M')");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ASSERT_TRUE(hands::pickTab(d.TabSheet9));
        // The labels show amounts in cents, so they alone would hide a tiny remainder. What
        // matters is that the add button below decides on the rounded balance too, and not on the
        // raw difference.
        EXPECT_EQ(d.DBTextValorNota->text(), "300,30");
        EXPECT_EQ(d.DBTextDistribuido->text(), "300,30");
        EXPECT_EQ(d.DBTextADistribuir->text(), "0,00");
        EXPECT_EQ(d.Q_DistribuicaoCusto->fieldByName("VALOR").displayText(), "100,10");
        ui::ModalDriver driver;
        // The window is not expected to open. Giving it a handler that cancels means that an
        // unwanted opening is recorded and closed, and then reported by the runs() check, instead
        // of waiting for input.
        driver.on("F_NotasEntradaDetalheCusto", [&](ui::Form&) { return int(ui::mrCancel); });
        prompts->answer(ui::mrOk, QString::fromUtf8("Não há mais Saldo a ser Distribuído!!!"));
        hands::press(d.b_AdicionaCusto);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(driver.runs().isEmpty());
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 2);
}

TEST_F(NotasEntrada, OtherTaxValuesOnLeavingBaseAndRate) {
    TF_NotasEntrada& j = abre();
    // The rate exit keeps every decimal of the value; the window shows it in cents.
    struct Caso {
        // naBase is the value expected after leaving the base, rounded to cents, and naAliquota
        // the one after leaving the rate, unrounded: 1234.56 x 1.5 / 100 = 18.5184, first 18.52
        // and then 18.5184. In the second case 20.10 x 5 / 100 = 1.005 must become 1.01, although
        // the nearest double lies just below 1.005, so rounding the bare double would give 1.00.
        double base, aliquota, naBase, naAliquota;
        // The expected texts use the Brazilian format: four decimals for the rate, two for the
        // value, a comma before the decimals and a point between thousands, as the last case shows
        // with 1.500,00.
        const char *aliquotaMostrada, *valorMostrado;
    } casos[] = {{1234.56, 1.5, 18.52, 18.5184, "1,5000", "18,52"},
                 {20.10, 5, 1.01, 1.005, "5,0000", "1,01"},
                 {0.30, 15, 0.05, 0.045, "15,0000", "0,05"},
                 {100000, 1.5, 1500, 1500, "1,5000", "1.500,00"}};
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver janelaImposto;
        janelaImposto.on("F_NotasEntradaDetalheOutraTributacao", [&](ui::Form& f) {
            auto& o = static_cast<TF_NotasEntradaDetalheOutraTributacao&>(f);
            // The checks go to the raw field and not to the edit's text, because 18.52 and 18.5184
            // look the same on the screen once the value is shown in cents.
            db::Query& q = *o.MainTable;
            for (const Caso& c : casos) {
                digita(o.DBEditAliquota, c.aliquota);  // the rate first, so that leaving the base computes with it
                digita(o.DBEditBase, c.base);
                // The tolerance takes up the noise of double arithmetic yet stays far below the
                // 0.0016 that separates 18.52 from 18.5184.
                EXPECT_NEAR(q.fieldByName("IMPOSTO_CREDITADO").asFloat(), c.naBase, 1e-9) << c.base;
                // The same rate is typed a second time just to run its exit. That exit
                // recalculates even though the rate has not changed, and so replaces the rounded
                // value with the full one.
                digita(o.DBEditAliquota, c.aliquota);
                EXPECT_NEAR(q.fieldByName("IMPOSTO_CREDITADO").asFloat(), c.naAliquota, 1e-9) << c.base;
                EXPECT_EQ(o.DBEditAliquota->text(), c.aliquotaMostrada);
                passa(o.DBEditValor);  // the focus went on to the value: it shows every decimal until left
                EXPECT_EQ(o.DBEditValor->text(), c.valorMostrado);
            }
            // The loop leaves an unsaved line behind, so cancelling the window raises this
            // question. No drops the line, and the note keeps the tax lines it had.
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(d.b_adiciona_outros_impostos);
        // The main list: the ICMS line of base 1 000 at 12 %.
        ASSERT_TRUE(d.Q_Grid_Tributacao->locate("SEQUENCIAL_TRIBUTACAO_ENTRADA", 673001));
        // The display texts come from the row the locate above stopped on. They also fit together:
        // 12 % of 1.000,00 is 120,00.
        EXPECT_EQ(d.Q_Grid_Tributacao->fieldByName("BASE_CALCULO").displayText(), "1.000,00");
        EXPECT_EQ(d.Q_Grid_Tributacao->fieldByName("ALIQUOTA").displayText(), "12,0000");
        EXPECT_EQ(d.Q_Grid_Tributacao->fieldByName("IMPOSTO_CREDITADO").displayText(), "120,00");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The edit button follows the current row of the tax list: it is off on the IBS line and on again
// on the ICMS line, which is then opened, given a remark and saved.
TEST_F(NotasEntrada, TaxLineActions) {
    // The item gets an IBS value so that the list has an IBS line to stand on for the disabled
    // case.
    exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_IBS = 7, ALIQUOTA_IBS_UF = 0.1, BASE_CALCULO_IBS_CBS = 600\n"
         " WHERE SEQUENCIAL_ITEM_ENTRADA = 673011");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        EXPECT_FALSE(d.tributacaoEditor->B_Novo->isVisible());
        EXPECT_FALSE(d.tributacaoEditor->Novo1->isVisible());
        hands::pickTabsOf(d.b_update_tributacao);
        db::Query& t = *d.Q_Grid_Tributacao;
        ASSERT_TRUE(t.locate("TIPO_IMPOSTO", "IBS"));
        EXPECT_FALSE(d.b_update_tributacao->isEnabled());
        // The move to this line does two things: it shows that the button comes back on, and it
        // selects the line that the press below will open.
        ASSERT_TRUE(t.locate("SEQUENCIAL_TRIBUTACAO_ENTRADA", 673001));
        EXPECT_TRUE(d.b_update_tributacao->isEnabled());
        ui::ModalDriver linha;
        linha.on("F_NotasEntradaDetalheTributacao", [&](ui::Form& f) {
            auto& e = static_cast<TF_NotasEntradaDetalheTributacao&>(f);
            hands::typeOnPage(e.DBMemoObservacoes, "Crédito conferido");
            hands::press(e.B_Grava);
            return e.modalResult();
        });
        hands::press(d.b_update_tributacao);
        // The editor remembers in this flag that a tax line was changed. It is read here because
        // it is a member of the window and can't be asked once the editor has closed.
        EXPECT_TRUE(d.alterou_tributacao);
    });
    EXPECT_EQ(scalar("SELECT OBSERVACOES FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 673001").toString(),
              QString::fromUtf8("Crédito conferido"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(NotasEntrada, AGoodsItemFailingEachCheckIsRefusedAtPost) {
    TF_NotasEntrada& j = abre();
    // Each case spoils one field of a stored item, saves, and expects one message. The window is
    // then cancelled, so the next case starts again from the stored row and can't trip over an
    // earlier wrong value.
    struct Caso {
        const char* campo;
        // A QVariant lets one table carry whole numbers, decimals and text codes.
        QVariant valor;
        // Neighbouring cases separate rules that look alike. CFOP 9999 is not a known code, while
        // 5101 is one but for outgoing goods, as entries begin with 1, 2 or 3. PIS situation 49 is
        // refused as an outgoing code; 50 is an incoming one and gets as far as the check on the
        // rate. The deferral values 100.01 and -0.01 lie just outside the range of 0 to 100.
        const char* mensagem;
        const char* cst = nullptr;  // the deferral is kept only under a situation that defers
    } casos[] = {
        {"CODIGO_NATUREZA_OPERACAO", 9999, "É necessário informar um CFOP válido! Por favor verifique!"},
        {"CODIGO_NATUREZA_OPERACAO", 5101, "O CFOP informado não é de Entrada! Por favor, verifique! "},
        {"ICMS_DIFERIDO", 100.01, "ICMS Diferido não pode ser maior 100%", "051"},
        {"ICMS_DIFERIDO", -0.01, "ICMS Diferido não pode ser Menor que 0(zero)%", "051"},
        {"CODIGO_BASE_CREDITO", 6, "Base de Crédito não permitido para o CFOP 2102! "},
        {"CODIGO_TIPO_CREDITO", 6, "Tipo de Crédito não permitido para o CFOP 2102! "},
        {"CODIGO_SITUACAO_TRIBUTARIA", "999", "Código Situação Tributária de ICMS não cadastrado."},
        {"ICMS", 0, "A alíquota de ICMS deve ser maior que zero."},
        {"SITUACAO_TRIBUTARIA_IPI", "53", "Código Situação Tributária de IPI informado não é de operações de entrada."},
        {"SITUACAO_TRIBUTARIA_PIS", "49", "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada."},
        {"SITUACAO_TRIBUTARIA_PIS", "50", "A alíquota de PIS/Cofins deve ser maior que zero."},
        {"VALOR_ICMS_ST_RETIDO", 0, "for informado o Formato, é Obrigatório Informar o valor de ICMS ST!"},
    };
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        // Selected once for all cases: a cancelled window leaves the list on the same item, so
        // each round opens 673011 again.
        clicaItem(d, 673011);
        for (const Caso& c : casos) {
            // Names the spoiled field in the failure messages of this round, which otherwise would
            // look the same for each case of the loop.
            SCOPED_TRACE(c.campo);
            ui::ModalDriver item;
            item.on("F_NotasEntradaDetalheItem", [&](ui::Form& f) {
                auto& e = static_cast<TF_NotasEntradaDetalheItem&>(f);
                // The situation has to be set before the deferral: under one that does not defer,
                // the deferral would not be kept and the range check would have nothing to refuse.
                // A null cst leaves the item's own situation.
                if (c.cst) e.MainTable->fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(c.cst);
                e.MainTable->fieldByName(c.campo).setValue(c.valor);
                prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
                hands::press(e.B_Grava);
                // A refused post must leave the row in edit, so that the user can correct the
                // value instead of typing everything again.
                EXPECT_EQ(e.MainTable->state(), db::DataSetState::Edit);
                EXPECT_EQ(prompts->pendingAnswers(), 0);
                // The QByteArray makes this a comparison of the text; == between two const char
                // pointers would compare addresses.
                if (QByteArray(c.campo) == "ICMS_DIFERIDO") {
                    EXPECT_EQ(prompts->prompts().last().caption, QString::fromUtf8("Atenção"));
                    EXPECT_EQ(prompts->prompts().last().kind, ui::MessageKind::Error);
                }
                // Queued only after the pending count was checked, otherwise this answer itself
                // would be counted. It belongs to the question raised when the window closes on
                // the spoiled row.
                prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                return int(ui::mrCancel);
            });
            hands::pressOnPage(d.b_modifica_item);
        }
    });
    // Nothing of the refused rows was written.
    EXPECT_EQ(scalar("SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 673011").toInt(), 2102);
    // The refusals came as prompts, so this list stays empty; an entry here would mean that
    // something failed beyond the expected checks.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The package called by the save commits on its own, in the middle of it. The test makes the save
// fail after that point and looks at which writes stay: the item's new price does, the later
// change to the note does not.
TEST_F(NotasEntrada, TheSpeciesPackageCommitsTheItemInsideTheSave) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67308, [&](TF_NotasEntradaDetalhe& d) {
        ASSERT_TRUE(d.TabSheet8->tabVisible());
        ui::ModalDriver item;
        item.on("F_NotasEntradaDetalheItemEspecie", [&](ui::Form& f) {
            auto& e = static_cast<TF_NotasEntradaDetalheItemEspecie&>(f);
            // A statement after the package's commit, then a failure: only that statement rolls back.
            e.OnCommit = [](quint8) {
                // The statement runs on the application's own connection, so it belongs to the
                // transaction that the failing save rolls back. On another connection it would not
                // be undone with it.
                db::defaultDatabase()->connection().execute(
                    "UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'depois' WHERE SEQUENCIAL_NOTA_ENTRADA = 67308");
                // Stands in for any step that fails after the package. The exception travels out
                // through the save and ends up in erros, while the handler goes on after the
                // press.
                throw std::runtime_error("falha depois do pacote");
            };
            e.MainTable->fieldByName("VALOR_UNITARIO").setValue(2100);
            hands::press(e.B_Grava);
            // The failing callback is replaced by an empty one, so that nothing which happens
            // while the window closes can run the update or throw a second time.
            e.OnCommit = [](quint8) {};
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(d.SpeedButton3);
    });
    EXPECT_DOUBLE_EQ(numero(scalar("SELECT VALOR_UNITARIO FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 673081")), 2100.0);
    // NULL here shows that the later statement was undone, while the price of 2100 checked above
    // had already been committed and could not be taken back.
    EXPECT_TRUE(scalar("SELECT OBSERVACOES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67308").isNull());
    // The whole list is compared, which also proves that the failure was reported once and that
    // closing the window added nothing.
    EXPECT_EQ(erros, QStringList{"falha depois do pacote"});
}

TEST_F(NotasEntrada, DivergencesAreSettledWithAJustification) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67305, [&](TF_NotasEntradaDetalhe& d) {
        // The note's divergences, kind 'O' in red.
        ASSERT_EQ(d.DBGridDivergencias->displayedRowCount(), 1);
        ui::CellStyle estilo;
        // The drawing event is called directly for the first shown row, so the colour can be
        // checked without painting the grid. The displayed row is first translated into its row in
        // the query, which is what the handler expects.
        d.DBGridDivergencias->onCustomDrawCell(*d.DBGridDivergencias, d.DBGridDivergencias->displayedQueryRow(0), 0, estilo);
        EXPECT_EQ(estilo.foreground, QColor(Qt::red));
    });
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver dialogo;
        dialogo.on("F_Consulta_Divergencia_Baixar", [&](ui::Form& f) {
            auto& b = static_cast<TF_Consulta_Divergencia_Baixar&>(f);
            EXPECT_EQ(b.Memo1->maxLength(), 250);
            // The memo is still empty at this point. The refusal must leave the result at mrNone,
            // which keeps the dialog open for the second attempt.
            prompts->answer(ui::mrOk, "Justificativa inválida !");
            hands::press(b.B_OK);
            EXPECT_EQ(b.modalResult(), ui::mrNone);
            // A line break and two spaces count as a justification: the text is accepted and later
            // found in the note exactly as typed, without trimming.
            hands::type(b.Memo1, "\n  ", hands::Leave::Stay);
            hands::press(b.B_OK);
            return b.modalResult();
        });
        hands::pressOnPage(d.b_baixar);
        // The settlement fills the note's record in the open editor: the closed state, its
        // description, the reason, the user and the time must all be visible without reopening it.
        EXPECT_EQ(d.MainTable->fieldByName("SITUACAO").asString(), "F");
        EXPECT_EQ(d.MainTable->fieldByName("DESCRICAO_SITUACAO").asString(), "FECHADA");
        EXPECT_EQ(d.MainTable->fieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").asString(), "\n  ");
        EXPECT_EQ(d.MainTable->fieldByName("USUARIO_BAIXA_DIVERGENCIA").asString(), "FATURISTA");
        EXPECT_FALSE(d.MainTable->fieldByName("DATA_BAIXA_DIVERGENCIA").isNull());
    });
}

TEST_F(NotasEntrada, ACostRowIsNotOpenedWhenTheNoteCannotBeSaved) {
    // The modify button needs a cost row to act on; without one, the press could stop for another
    // reason than the refused note.
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)\n"
         " VALUES (1, 67301, 501, 10, 1095, 'M')");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        // Opening a cost row saves the note first. Clearing the document model makes that save
        // fail, and the changed discount is there to show that the user's pending edits outlive
        // the refusal.
        d.MainTable->fieldByName("CODIGO_MODELO_DOCUMENTO").clear();
        d.MainTable->fieldByName("DESCONTOS").setValue(15);
        ui::ModalDriver nenhuma;  // a row window run here would fail the test
        prompts->answer(ui::mrOk, "É necessário informar o Modelo do Documento");
        hands::pressOnPage(d.b_ModificaCusto);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(nenhuma.runs().isEmpty());
        // The refused save must neither cancel nor post the record: it stays in edit, with the
        // discount of 15 still unsaved.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("DESCONTOS").asFloat(), 15.0);
    });
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

TEST_F(NotasEntrada, AnOtherTaxLineIsTypedThroughItsLookupsAndStored) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver driver;
        // One handler serves three lookups one after the other, so it captures this variable by
        // reference, and the choice has to be set before each press.
        QVariant escolha;
        // Per lookup, whether it offered its word search: the tax types and withholding kinds come as the
        // whole list, the natures with the search.
        QList<bool> porPalavra;
        driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            // isVisibleTo asks whether the panel would show together with its dialog, so the
            // answer does not depend on the dialog being on the screen.
            porPalavra << p.Panel1->isVisibleTo(&p);
            EXPECT_TRUE(p.Query->locate(p.Query->field(0).fieldName(), escolha));
            return int(ui::mrOk);
        });
        driver.on("F_NotasEntradaDetalheOutraTributacao", [&](ui::Form& f) {
            auto& o = static_cast<TF_NotasEntradaDetalheOutraTributacao&>(f);
            escolha = 5;
            hands::press(o.b_imposto);
            EXPECT_EQ(o.MainTable->fieldByName("NOME_IMPOSTO").asString(), "IRRF");
            // Choosing a withholding tax brings up the panel for its code; the next lookup button
            // is on that panel, so the tax has to come first.
            EXPECT_TRUE(o.PanelRetencao->isVisibleTo(&o));
            escolha = 1708;
            hands::press(o.b_CodigoRetencao);
            EXPECT_EQ(o.MainTable->fieldByName("DESCRICAO_CODIGO_RETENCAO").asString(),
                      QString::fromUtf8("Remuneração de serviços profissionais"));
            escolha = 2102;
            hands::press(o.btnNatureza);
            // The rate goes in before the base, so that leaving the base already computes the
            // value: 1000 x 1.5 / 100 = 15, the amount found in the table below.
            digita(o.DBEditAliquota, 1.5);
            digita(o.DBEditBase, 1000);
            hands::press(o.B_Grava);
            return o.modalResult();
        });
        hands::pressOnPage(d.b_adiciona_outros_impostos);
        EXPECT_EQ(d.Q_Outra_Tributacao->recordCount(), 1);
        // The list is in the order of the presses, so it also shows that three lookups opened, and
        // no more.
        EXPECT_EQ(porPalavra, (QList<bool>{false, false, true})) << "tax type, withholding, nature";
    });
    const db::ResultSet rs = db_->host().select(
        "SELECT CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO, ID_TIPO_RETENCAO_IRRF, ORIGEM, DESTACADO, CODIGO_NATUREZA_OPERACAO\n"
        "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301 AND CODIGO_TIPO_IMPOSTO = 5");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_DOUBLE_EQ(rs.rows[0][1].toDouble(), 15.0);
    // The table stores the identifier of the withholding kind and not the code 1708 that the user
    // picked, so the window has translated one into the other.
    EXPECT_EQ(rs.rows[0][2].toInt(), 1);
    // Lines entered by hand carry origin M, while those built from the items carry A, the origin
    // the first test counts. The two kinds must stay distinguishable when the tax lines are
    // rebuilt.
    EXPECT_EQ(rs.rows[0][3].toString(), "M");
    EXPECT_EQ(rs.rows[0][4].toInt(), 0);  // a withholding tax chosen on a new line starts not shown on the document
    EXPECT_EQ(rs.rows[0][5].toInt(), 2102);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// What the other-tax window refuses: a nature that none of the note's items has, a withholding tax left
// without its code, and, on saving, a tax a note that is not a freight note of a Brazilian company cannot
// hold among its other taxes (11). Nothing is stored.
TEST_F(NotasEntrada, AnOtherTaxLineRefusesWhatTheNoteCannotHold) {
    TF_NotasEntrada& j = abre();
    // The same count is taken before and after, so the test does not depend on how many tax lines
    // the note starts with.
    const QString linhas = "SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301";
    const int antes = scalar(linhas).toInt();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver driver;
        driver.on("F_NotasEntradaDetalheOutraTributacao", [&](ui::Form& f) {
            auto& o = static_cast<TF_NotasEntradaDetalheOutraTributacao&>(f);
            prompts->answer(ui::mrOk, QString::fromUtf8("Natureza de Operação informada não pertence a nenhum dos itens da nota!"));
            // digita gives false when the field's exit refuses the value. The valid 2102 is typed
            // next, since the rest of the window can be reached only after the refusal is
            // corrected.
            EXPECT_FALSE(digita(o.DBEditNatureza, 9999));
            EXPECT_TRUE(digita(o.DBEditNatureza, 2102));
            EXPECT_TRUE(digita(o.DBEditImposto, 5));
            EXPECT_TRUE(o.PanelRetencao->isVisibleTo(&o));
            prompts->answer(ui::mrOk, QString::fromUtf8("Atenção! Código Retenção não localizado. Por favor verifique."));
            // A blank code is refused as long as the chosen tax is a withholding one, and with the
            // same message as an unknown code.
            EXPECT_FALSE(digita(o.DBEditCodigoRetencao, ""));
            EXPECT_TRUE(digita(o.DBEditCodigoRetencao, 1708));
            // Tax 11 is accepted by the field itself and hides the withholding panel again. The
            // refusal comes with the save, which is why the line is completed with a base first.
            EXPECT_TRUE(digita(o.DBEditImposto, 11));
            EXPECT_FALSE(o.PanelRetencao->isVisibleTo(&o));
            EXPECT_TRUE(digita(o.DBEditBase, 100));
            prompts->answer(ui::mrOk, QString::fromUtf8("Tipo imposto inválido !"));
            hands::press(o.B_Grava);
            EXPECT_TRUE(o.isVisible()) << "the window stays open with what was typed";
            EXPECT_EQ(o.DBEditBase->text(), "100,00");
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
            return int(ui::mrCancel);
        });
        hands::pressOnPage(d.b_adiciona_outros_impostos);
    });
    // The count has to be read after the editor has closed, so that a line stored on the way out
    // would show up too.
    EXPECT_EQ(scalar(linhas).toInt(), antes);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

namespace {

// The values of a lookup dialog's column, in the order offered.
QList<qint64> oferecidos(TPesquisaBase& p, int coluna) {
    QList<qint64> l;
    // The walk leaves the query at its end, so the handlers using this function have to locate
    // their choice again afterwards.
    for (p.Query->first(); !p.Query->eof(); p.Query->next()) l << p.Query->field(coluna).asInteger();
    // Sorted by number, whatever order the dialog offers: the expected lists can be written in
    // ascending order, and a change in the dialog's sorting does not break them.
    std::sort(l.begin(), l.end());
    return l;
}

}  // namespace

// Commitments, cost objects and accounts of the cost-row window: what each lookup offers, what each exit fills
// and what the post refuses, with separate commitments and ledger accounts.
TEST_F(NotasEntrada, CostRowLookupsAndChecksWithASeparateChart) {
    // Object 12 is active but not assigned to the test's user, who has 10 and 11. It is the object
    // that must stay out of the lists and be refused when typed.
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (12, 'Oficina', 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (503, 50, 'Manutenção', 1, 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (503, 1, 12)");
    // 501 gets a link to object 12 as well, so that leaving 12 out of its list can be due only to
    // the user's rights and not to a missing link.
    exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (501, 1, 12)");
    // 9000 is the parent and 9001 its child, so only 9001 is a leaf. The key (9001) and the
    // account number (41101) differ on purpose: the window shows the number and stores the key.
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, CLASSIFICACAO)\n"
         " VALUES (9000, 1, 411, 1, 'Despesas operacionais', '4.1.1')");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, CLASSIFICACAO,\n"
         " CODIGO_CONTA_PAI) VALUES (9001, 1, 41101, 1, 'Combustíveis', '4.1.1.01', 9000)");
    exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 9001 WHERE CODIGO_EMPENHO = 501");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver driver;
        QList<qint64> vistos;
        // The column that holds the code: 1 in the commitment and object lookups, 0 in the account
        // lookup further down, where the test switches it.
        int coluna = 1;
        QVariant escolha;
        driver.on("F_PesquisaGlobal2", [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            vistos = oferecidos(p, coluna);
            EXPECT_TRUE(p.Query->locate(p.Query->field(coluna).fieldName(), escolha));
            return int(ui::mrOk);
        });
        driver.on("F_NotasEntradaDetalheCusto", [&](ui::Form& f) {
            auto& c = static_cast<TF_NotasEntradaDetalheCusto&>(f);
            // The cost window works on the editor's own query, so what its lookups fill in can be
            // read from there while the window is open.
            db::Query& q = *d.Q_DistribuicaoCusto;
            // 503 is linked only to an object not assigned to the user, 502 is inactive.
            escolha = 501;
            hands::press(c.b_empenho);
            EXPECT_TRUE(vistos.contains(501));
            EXPECT_FALSE(vistos.contains(502));
            EXPECT_FALSE(vistos.contains(503));
            EXPECT_EQ(q.fieldByName("DESCRICAO_EMPENHO").asString(), QString::fromUtf8("Combustíveis e lubrificantes"));
            EXPECT_EQ(q.fieldByName("CONTA").asInteger(), 41101);  // the commitment's own account
            EXPECT_EQ(q.fieldByName("CODIGO_CONTA_CONTABIL").asInteger(), 9001);
            EXPECT_EQ(q.fieldByName("DESCRICAO_CONTA_CONTABIL").asString(), QString::fromUtf8("Combustíveis"));
            // The user's objects linked to 501 for the company; 12 is linked but not the user's.
            escolha = 11;
            hands::press(c.b_ObjetoCusto);
            EXPECT_EQ(vistos, (QList<qint64>{10, 11}));
            EXPECT_EQ(q.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Caldeira");
            // Only leaf accounts, by number.
            coluna = 0;
            escolha = 41101;
            hands::press(c.b_ContaContabil);
            EXPECT_EQ(vistos, (QList<qint64>{41101}));
            // An object of another user is refused by the post, and by the exit when typed.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(12);
            prompts->answer(ui::mrOk, QString::fromUtf8("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"));
            hands::press(c.B_Grava);
            EXPECT_EQ(c.modalResult(), 0);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            prompts->answer(ui::mrOk, QString::fromUtf8("Objeto Custo não cadastrado ou não permitido para o usuário!"));
            EXPECT_FALSE(digita(c.DBEditObjetoCusto, 12));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            // The rejected 12 has to be replaced by a permitted object before the second save can
            // go through.
            digita(c.DBEditObjetoCusto, 11);

            hands::press(c.B_Grava);
            return c.modalResult();
        });
        hands::pressOnPage(d.b_AdicionaCusto);
    });
    const db::ResultSet rs = db_->host().select(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 67301");
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toInt(), 501);
    EXPECT_EQ(rs.rows[0][1].toInt(), 11);
    EXPECT_EQ(rs.rows[0][2].toInt(), 9001);
    // No amount was entered in the window: a new row starts with what is left to distribute, here
    // the note's whole total of 1095.
    EXPECT_DOUBLE_EQ(rs.rows[0][3].toDouble(), 1095.0);
}

// With one chart, the commitment is a leaf account of the company and the account decides the cost objects:
// one allowed object is filled and locked, several narrow the lookups (the note's header and the cost row).
TEST_F(NotasEntrada, CostObjectsFollowTheAccountInTheUnifiedChart) {
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (12, 'Oficina', 1)");
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (503, 50, 'Manutenção', 1, 1)");
    // 504 is active like the others but no account has its number, which is reason enough to leave
    // it out of the lookups.
    exec("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, CODIGO_GRUPO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO)\n"
         " VALUES (504, 50, 'Sem conta', 1, 1)");
    // In the unified chart the commitment and the account meet through the number: account 9101
    // carries 501 and 9102 carries 503.
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, POSSUI_CENTRO_CUSTO)\n"
         " VALUES (9101, 1, 501, 1, 'Combustíveis', 1)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, ATIVO, DESCRICAO, POSSUI_CENTRO_CUSTO)\n"
         " VALUES (9102, 1, 503, 1, 'Manutenção', 1)");
    // The links cover both cases: 9101 allows two objects, 10 and 12, so the user has to choose;
    // 9102 allows 11 alone, which can be filled in without asking.
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9101, 10)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9101, 12)");
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9102, 11)");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::ModalDriver driver;
        QList<qint64> vistos;
        QVariant escolha;
        auto escolhe = [&](ui::Form& f) {
            auto& p = static_cast<TPesquisaBase&>(f);
            vistos = oferecidos(p, 1);
            // A null choice means that the test just wants to see what is offered; cancelling
            // leaves the fields untouched.
            if (escolha.isNull()) return int(ui::mrCancel);
            EXPECT_TRUE(p.Query->locate(p.Query->field(1).fieldName(), escolha));
            return int(ui::mrOk);
        };
        // The same handler goes to both lookup forms, so the test checks what is offered without
        // depending on which of them a button opens.
        driver.on("F_PesquisaGlobal5", escolhe);
        driver.on("F_PesquisaGlobal2", escolhe);
        // The header: commitments with an account of the company; objects linked to the commitment's account.
        escolha = 501;
        hands::pressOnPage(d.SpeedButton6);
        EXPECT_EQ(vistos, (QList<qint64>{501, 503}));  // 504 has no account
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_EMPENHO").asInteger(), 501);
        escolha = QVariant();
        hands::pressOnPage(d.SpeedButton7);
        // The header offers 12 although the user does not have it; the cost row below narrows the
        // same account's objects to 10. The two lookups follow different rules.
        EXPECT_EQ(vistos, (QList<qint64>{10, 12}));
        d.MainTable->cancel();  // the header's commitment stays as stored
        escolha = QVariant();
        driver.on("F_NotasEntradaDetalheCusto", [&](ui::Form& f) {
            auto& c = static_cast<TF_NotasEntradaDetalheCusto&>(f);
            db::Query& q = *d.Q_DistribuicaoCusto;
            EXPECT_FALSE(c.PanelConta->isVisibleTo(&c));
            EXPECT_EQ(c.lbEmpenho->caption(), QString::fromUtf8("Conta Contábil"));
            escolha = 503;
            hands::pressOnPage(c.b_empenho);
            EXPECT_EQ(vistos, (QList<qint64>{501, 503}));
            EXPECT_EQ(q.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 11);  // the account's only object
            EXPECT_FALSE(c.DBEditObjetoCusto->isEnabled());
            escolha = 501;
            hands::pressOnPage(c.b_empenho);
            // 501 has two objects, so the lock that 503 put on the field must be lifted again, or
            // the user could not choose between them.
            EXPECT_TRUE(c.DBEditObjetoCusto->isEnabled());
            // Of the account's objects, those assigned to the user.
            escolha = QVariant();
            hands::pressOnPage(c.b_ObjetoCusto);
            EXPECT_EQ(vistos, (QList<qint64>{10}));
            prompts->answer(ui::mrOk, QString::fromUtf8("Objeto Custo e Conta Contábil não cadastrados ou não permitido"));
            hands::press(c.B_Grava);
            EXPECT_EQ(c.modalResult(), 0);
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            // 10 is both linked to the account of 501 and assigned to the user, the two conditions
            // the refused save above asked for.
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(10);
            hands::press(c.B_Grava);
            return c.modalResult();
        });
        hands::pressOnPage(d.b_AdicionaCusto);
    });
    EXPECT_EQ(scalar("SELECT CODIGO_OBJETO_CUSTO FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67301\n"
                     "   AND CODIGO_EMPENHO = 501").toInt(),
              10);
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

// The lists' pop-up entries do what their buttons do: Ctrl+Del deletes a cost row after the question, Enter
// on the goods list opens the item, and the service list's entry stays disabled.
TEST_F(NotasEntrada, GridPopupEntriesPerformTheirButtons) {
    exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM)\n"
         " VALUES (1, 67301, 501, 10, 1095, 'M')");
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        ui::PopupMenu* custo = ui::popupMenu(d.DBGridCusto);
        ASSERT_TRUE(custo);
        prompts->answer(ui::mrYes, "Deseja excluir registro?");
        // isShortCut does more than ask: when an entry has this key, it carries out the entry's
        // action. The answer to the delete question must therefore be queued before the call.
        ASSERT_TRUE(custo->isShortCut(ui::textToShortCut("Ctrl+Del")));
        EXPECT_EQ(d.Q_DistribuicaoCusto->recordCount(), 0);
        ui::ModalDriver item;
        item.on("F_NotasEntradaDetalheItem", [&](ui::Form&) { return int(ui::mrCancel); });
        // The editor's set-up brings the item in line with the note (totals, average cost), so leaving asks.
        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
        ASSERT_TRUE(ui::popupMenu(d.DBGridItens)->isShortCut(ui::textToShortCut("Enter")));
        EXPECT_EQ(item.runs().size(), 1);
        ui::PopupMenu* servico = ui::popupMenu(d.DBGridServico);
        // The ASSERT keeps the next line from reading an entry of an empty menu.
        ASSERT_EQ(servico->items().size(), 1);
        EXPECT_FALSE(servico->items()[0]->isEnabled());
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toInt(), 0);
}

}  // namespace notas_entrada_test

namespace notas_entrada_test {

// The hidden new button still answers Insert; on a refused note it inserts nothing and keeps the note in edit.
TEST_F(NotasEntrada, TheNewKeyOnARefusedNoteInsertsNothing) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        // The refused situation is set only in the open record and never saved, as the last check
        // of this test confirms by finding F in the table.
        d.MainTable->fieldByName("SITUACAO").setValue("D");
        d.MainTable->fieldByName("DESCONTOS").setValue(12);
        hands::pressKey(d, "Ins");
        // Edit and not Insert: the key must not start a new record, because that would give up the
        // pending discount of 12.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d.MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 67301);
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("DESCONTOS").asFloat(), 12.0);
    });
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 67301").toString(), "F");
}

// Letters in a number, an impossible date: refused with the field's caption, the focus and the typed text kept
// for correction and nothing written to the field; each attempt to leave it (Tab) and a tool-bar button say why
// again (never nothing), the window coming back to the front does not, and the corrected value is taken.
TEST_F(NotasEntrada, ATypedValueThatDoesNotConvertIsRefusedWithItsReasonAndKeptForCorrection) {
    TF_NotasEntrada& j = abre();
    noEditor(j, 67301, [&](TF_NotasEntradaDetalhe& d) {
        const struct {
            ui::DBEdit* campo;
            const char *digitado, *mensagem, *corrigido, *coluna, *guardado;
        } casos[] = {
            {d.DBEditFrete, "abc", "Valor inválido em Frete: abc", "12,5", "FRETE", "12,5"},
            {d.DBEditEmissao, "31/02/2026", "Valor inválido em Emissão: 31/02/2026", "28/02/2026", "DATA_EMISSAO",
             "28/02/2026"},
        };
        for (const auto& c : casos) {
            // The messages are counted within each case, one, two and then three, so those of the
            // previous case have to go first.
            erros.clear();
            db::Field& f = d.MainTable->fieldByName(c.coluna);
            const QString antes = f.asString();
            EXPECT_FALSE(korva::test::type(c.campo, QString::fromUtf8(c.digitado))) << c.coluna;
            EXPECT_EQ(erros, QStringList{QString::fromUtf8(c.mensagem)}) << c.coluna;
            EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.coluna;
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.digitado)) << c.coluna;
            EXPECT_EQ(f.asString(), antes) << c.coluna;
            // Tab is a second attempt to leave: the reason has to be given again, and the focus
            // and the wrong text have to stay.
            korva::test::pressKey(c.campo, "Tab");
            EXPECT_EQ(erros, QStringList(2, QString::fromUtf8(c.mensagem))) << c.coluna;
            EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.coluna;
            EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.digitado)) << c.coluna;
            // Taking the activation away and giving it back imitates a switch to another window.
            // It moves the focus without the user trying to leave the field, so the count must
            // stay at two.
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(&d);
            EXPECT_EQ(erros.size(), 2) << c.coluna << ": " << erros.join("|").toStdString();
            // The save button first has to take the value still being typed. That fails, so the
            // third message appears and the record is not saved with the old value behind the
            // user's back.
            korva::test::press(d.B_Grava);
            EXPECT_EQ(erros, QStringList(3, QString::fromUtf8(c.mensagem))) << c.coluna;
            EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.coluna;
            EXPECT_EQ(f.asString(), antes) << c.coluna;
            // The corrected value replaces the kept text and is accepted without a further
            // message; only then may the focus move on and the field change.
            EXPECT_TRUE(korva::test::type(c.campo, QString::fromUtf8(c.corrigido))) << c.coluna;
            EXPECT_EQ(erros.size(), 3) << c.coluna << ": " << erros.join("|").toStdString();
            EXPECT_NE(QApplication::focusWidget(), c.campo) << c.coluna;
            EXPECT_EQ(f.asString(), QString::fromUtf8(c.guardado)) << c.coluna;
        }
    });
}

}  // namespace notas_entrada_test
