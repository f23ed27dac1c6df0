// The order editor over the demo plant: creating, altering and deleting orders, items with their price
// situations, the order totals and instalments, and the payment forms' percentage checks.
#include <algorithm>

#include "cattle/orders/ordem_compra_itens.h"
#include "platform/db/data_source.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/planner.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

// Order 7 is reopened for each code and nothing here presses save, so the second case does not
// build on a stored result of the first.
TEST_F(Ordens, AChangedRancherDecidesTheFreeFunruralBox) {
    // 2003 does not show Funrural apart: no box and nothing free; 2005, a company that does: the box, and
    // the order is free of Funrural.
    struct Caso {
        // The rancher code typed, then whether the box is expected to show, then the expected
        // value of the Funrural field, where 1 means free.
        int codigo;
        bool caixa;
        int livre;
    } casos[] = {{2003, false, 0}, {2005, true, 1}};
    TF_OrdemCompra& j = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
            hands::type(d.DBEdit2, QString::number(c.codigo));
            // isHidden() reports the widget's own flag, so the result does not depend on the page
            // or window around the box being on screen, as isVisible() would.
            EXPECT_EQ(!d.DBCheckBox4->isHidden(), c.caixa);
            EXPECT_EQ(d.MainTable->fieldByName("Funrural").asInteger(), c.livre);
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, OpeningAnOrderChecksItsRancher) {
    TF_OrdemCompra& j = abre();
    // The rancher's entity is read from the order itself, because the rename and the deletion
    // below must hit the row that order 7 points to.
    const QVariant entidade =
        scalar("SELECT ID_ENTIDADE_PROPRIETARIO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    // A renamed rancher shows the new name.
    exec("UPDATE KORVA_VEN.ENTIDADE SET NOME = 'Rancho Renomeado' WHERE ID_ENTIDADE = :E", {{"E", entidade}});
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.MainTable->fieldByName("Pecuarista").asString(), "Rancho Renomeado");
    });
    // One who is no longer an owner is pointed out and the name emptied.
    exec("DELETE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :E", {{"E", entidade}});
    // The answer is queued before the editor opens: the rancher is checked during opening, before
    // the body handed to noEditor runs.
    prompts->answer(ui::mrOk, "O Código selecionado não é um pecuarista válido! ");
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) { EXPECT_TRUE(d.MainTable->fieldByName("Pecuarista").isNull()); });
    // An answer still pending would mean that the message never appeared and the name was emptied
    // silently.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, LeavingAnOrderAsksToSaveOnlyWhatTheUserChanged) {
    // Opened and left untouched, an order of any situation closes without a question, also after a look at
    // its bank accounts (that page posts a pending change); a freight type the user picks is asked about,
    // and answering "no" keeps the stored order as it was.
    TF_OrdemCompra& j = abre();
    // Three orders, with and without the look at the accounts, with and without a change: twelve
    // openings, each with its own trace text to tell a failure apart.
    for (const int ordem : {3, 5, 7}) {
        for (const bool contas : {false, true}) {
            for (const bool muda : {false, true}) {
                SCOPED_TRACE(testing::Message() << ordem << "/" << contas << "/" << muda);
                // Reads the stored freight type afresh at each call, so the value before the
                // editor and the one after it can be compared.
                auto frete = [&] {
                    return scalar(
                               "SELECT TIPO_FRETE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
                               {{"I", ordem}})
                        .toString();
                };
                const QString antesFrete = frete();
                ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", ordem));
                // The prompts' texts pile up over the whole test. Remembering their number lets
                // mid(antes) pick out those of this round.
                const int antes = int(prompts->texts().size());
                ui::ModalDriver driver;
                // The handler must be registered before B_Altera is pressed, since the press opens
                // the editor and the handler does the user's part inside it.
                driver.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
                    auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
                    // The opposite of the stored type is chosen: a stored C picks "Produtor",
                    // anything else picks "Comprador". Picking the stored one again would change
                    // nothing, and no question would be due.
                    if (muda) {
                        EXPECT_TRUE(
                            hands::choose(d.MovrenDBRadioGroup1, antesFrete == "C" ? "Produtor" : "Comprador"));
                        prompts->answer(ui::mrNo, "Dados alterados. Deseja gravar o registro?");
                    }
                    if (contas) {
                        // The accounts page is visited and left again, so that whatever its
                        // opening posts has happened before B_Sair decides whether to ask.
                        EXPECT_TRUE(hands::pickTab(d.tabContaBancaria));
                        EXPECT_TRUE(hands::pickTab(d.TabSheet2));
                    }
                    hands::press(d.B_Sair);
                    return d.modalResult();
                });
                hands::press(j.B_Altera);
                const QStringList vistos = prompts->texts().mid(antes);
                // One question for a change by the user and none otherwise. The filter looks for
                // part of the text, and the whole list is printed when the count is wrong.
                EXPECT_EQ(vistos.filter("Dados alterados").size(), muda ? 1 : 0) << vistos.join("|").toStdString();
                EXPECT_EQ(prompts->pendingAnswers(), 0);
                // Checked in both cases: untouched orders must not be rewritten, and a changed one
                // was answered with "no".
                EXPECT_EQ(frete(), antesFrete);
            }
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AnOrderOnlyToBeLookedAtIsNeitherSavedNorAddedToFromTheKeyboard) {
    // Order 1's lot is in a closed settlement: the editor only shows the order, and the save and new-order
    // keys of its menu do nothing either.
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (3, 2)");
    // The settlement is closed and not cancelled, and the row in ACERTO_LOTE ties it to lot 2.
    // Both tables have to agree on settlement 3.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (3, 1, 1, 0)");
    exec("UPDATE KORVA.CONFIG_KORVA SET GERA_FATURAMENTO_ORDEM_COMPRA = 0");
    // Baseline for the check at the end: the Ins key must not have added an order.
    const qint64 ordens = scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toLongLong();
    TF_OrdemCompra& j = abre();
    noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
        // The keys prove something only if the editor really opened for viewing. A failed ASSERT
        // leaves just this lambda, so the checks after noEditor still run.
        ASSERT_TRUE(d.DBEdit4->isReadOnly());
        for (const char* tecla : {"Ctrl+S", "Ins"}) {
            SCOPED_TRACE(tecla);
            hands::pressKey(d, tecla);
            EXPECT_TRUE(d.isVisible());
            // The dataset is in Edit although the controls are read-only. Staying there shows that
            // Ins did not move it to Insert, and the visible form shows that neither key closed
            // it.
            EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        }
    });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toLongLong(), ordens);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// One order goes through its whole life here: the later steps use the row the first one stores, so
// their order matters.
TEST_F(Ordens, CreateAlterAndDeleteAnOrderThroughTheEditor) {
    TF_OrdemCompra& j = abre();
    const qint64 antes = scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toLongLong();
    ui::ModalDriver driver;
    // This handler plays the user for the new order. The codes are typed into their controls, as
    // their change handling has to run, while the slaughter date is set straight on the field.
    driver.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
        db::Query& o = *d.MainTable;
        hands::type(d.DBEdit1, "3001");
        hands::type(d.DBEdit2, "2004");
        hands::type(d.DBEdit3, "204");
        o.fieldByName("Data Abate").setValue(hoje().addDays(3));
        hands::press(d.B_Grava);
        // The handler gives no result of its own; closing the editor is left to the save.
        return int(ui::mrNone);
    });
    hands::press(j.B_Novo);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toLongLong(), antes + 1);
    EXPECT_EQ(j.focusWidget(), j.DBPlanner2);  // back from the saved order, the keys go on in the calendar
    const QVariant novo = scalar("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KORVA_PEC.ORDEM_COMPRA_GADO");
    // The new order's number is written out as 1000 in the rest of the test, so a different demo
    // plant numbering would fail here first and then in the steps below.
    EXPECT_EQ(novo.toInt(), 1000);
    EXPECT_EQ(situacao(1000), "PE");
    // The employee is not entered in the handler above, so 41 has to be filled in by the program
    // itself.
    EXPECT_EQ(
        scalar("SELECT CODIGO_FUNCIONARIO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1000")
            .toInt(),
        41);
    EXPECT_EQ(dataAbate(1000), hoje().addDays(3));
    // The calendar must already show the order on its slaughter day, without the window being
    // reopened.
    EXPECT_TRUE(j.DBPlanner2->itemAt(hoje().addDays(3), 0) != nullptr);

    // Alter: the observation is saved.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 1000));
    // Without an order number, noEditor works on the row the list stands on, which is why locate
    // comes first and is an ASSERT: otherwise another order would be altered.
    noEditor(j, [](TF_OrdemCompraDetalhe& d) {
        d.MainTable->fieldByName("Observação").setAsString("Carregar cedo");
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT OBSERVACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1000")
                  .toString(),
              "Carregar cedo");

    // Delete, with its modification requests.
    exec("INSERT INTO KORVA_PEC.MODIFICA_OC (ID_MODIFICA_OC, ID_ORDEM_COMPRA_GADO) VALUES (90, 1000)");
    // The list is placed on the order again, since B_Exclui acts on the current row and the editor
    // has been open in between.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 1000));
    prompts->answer(ui::mrYes, "Deseja excluir");
    hands::press(j.B_Exclui);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1000").toInt(),
        0);
    // Request 90 was inserted only to have a dependent row: deleting the order has to remove it as
    // well.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.MODIFICA_OC WHERE ID_ORDEM_COMPRA_GADO = 1000").toInt(),
              0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// One price check of an item line: the settings and data to prepare, the price and payment form to
// enter, and what posting the line must lead to.
struct CasoItem {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest demands.
    const char* nome;
    // SQL to run before the window opens, with statements parted by semicolons. Empty runs
    // nothing, and a statement cannot hold a semicolon within its own text.
    const char* preparo;
    // Goes into VALIDAR_COTA_OC. In the cases below, 1 compares the price with the quota (O, L, A
    // or a refusal) and 2 with the table (PO, DM, AM).
    int cotaOc;
    // Goes into VALIDAR_COTA_METODO. With the quota check on, a price above it is refused under G,
    // while under N the line is accepted with situation A.
    const char* metodo;
    double preco;
    const char* forma;
    QString situacao;  // expected; empty: refused with `mensagem`
    // The complete message, as it is compared for equality and not by a part of it.
    QString mensagem;
};

// Joins the demo plant fixture with the case parameter, so each case starts with its own fixture
// set-up and none sees another's changed parameters or deleted quotas.
class ItemTest : public Ordens, public ::testing::WithParamInterface<CasoItem> {};

// Order 7 (pending, slaughter in four days) gets a third species line... the demo has BOI and VACA, so the
// line replaces the BOI line's price instead.
TEST_P(ItemTest, PriceSituationOfAnItemLine) {
    const CasoItem& c = GetParam();
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = :C, VALIDAR_COTA_METODO = :M",
         {{"C", c.cotaOc}, {"M", c.metodo}});
    // SkipEmptyParts makes an empty preparation, or a semicolon at the end, run no statement. All
    // of it happens before abre(), so the window and editor find the data already in place.
    for (const QString& sql : QString(c.preparo).split(';', Qt::SkipEmptyParts)) exec(sql);
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Item_Ordem_Compra_Gado;
        ASSERT_TRUE(q.locate("Código", 1));
        q.edit();
        q.fieldByName("Valor Arroba").setAsFloat(c.preco);
        q.fieldByName("FORMA_PAGAMENTO").setAsString(c.forma);
        if (c.situacao.isEmpty()) {
            // The answer has to be waiting before post(), which shows the message and then throws
            // Abort to stop the posting.
            prompts->answer(ui::mrOk, c.mensagem);
            EXPECT_THROW(q.post(), ui::Abort);
            // Guards last(), which must not be called on an empty list.
            ASSERT_FALSE(prompts->texts().isEmpty());
            EXPECT_EQ(prompts->texts().last(), c.mensagem);
            // The refused line is still in edit after the exception; cancelling drops the price
            // before the header is cancelled too.
            q.cancel();
        } else {
            q.post();
            EXPECT_EQ(q.fieldByName("SITUACAO").asString(), c.situacao);
        }
        // Drops the header's pending edit, so the editor can close without a question about
        // saving.
        d.MainTable->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The limits are tried on both sides. Against the quota of 320, 320 passes and 320.01 is refused.
// A release of 330 for the slaughter day, four days ahead, lets 325 through as L. With no quota
// rows, even 100 has to wait as A. Against the table, 320 gives PO, 325 is still within the margin
// as DM, and 325.01 is beyond it as AM, so the margin of 5 includes its upper end.
INSTANTIATE_TEST_SUITE_P(
    Prices, ItemTest,
    ::testing::Values(
        CasoItem{"CotaOk", "", 1, "G", 320, "VI", "O", {}},
        CasoItem{"CotaBloqueia",
                 "",
                 1,
                 "G",
                 320.01,
                 "VI",
                 {},
                 "Valor ultrapassa a Cota! O Valor à Vista permitido é 320,00"},
        CasoItem{"CotaLiberada",
                 "INSERT INTO KORVA_PEC.LIBERACAO_COTA (ID_LIBERACAO_COTA, CODIGO_EMPRESA, "
                 "ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, "
                 "FORMA_PAGAMENTO, DATA_VENCIMENTO, VALOR_ARROBA_LIBERADO) VALUES (1, 1, 7, 1, 'VI', "
                 "TRUNC(SYSDATE) + 4, 330)",
                 1,
                 "G",
                 325,
                 "VI",
                 "L",
                 {}},
        CasoItem{"CotaAguardaLiberacao", "", 1, "N", 321, "VI", "A", {}},
        CasoItem{"SemCotaNoDia", "DELETE FROM KORVA_PEC.ITEM_COTA_COMPRA_GADO", 1, "N", 100, "VI", "A", {}},
        CasoItem{"TabelaOk", "", 2, "N", 320, "VI", "PO", {}},
        CasoItem{"TabelaNaMargem", "", 2, "N", 325, "VI", "DM", {}},
        CasoItem{"TabelaAcimaDaMargem", "", 2, "N", 325.01, "VI", "AM", {}}),
    [](const ::testing::TestParamInfo<CasoItem>& i) { return std::string(i.param.nome); });

// Follows one changed quantity from the item line to the header's total and from there to the
// stored instalments.
TEST_F(Ordens, AnItemChangeRecomputesTheOrderTotalAndEveryInstalment) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Item_Ordem_Compra_Gado;
        ASSERT_TRUE(q.locate("Código", 2));
        q.edit();
        q.fieldByName("Quantidade").setAsFloat(20);
        q.post();
        // The line is posted, then applied, and only then are the totals computed, so that
        // CalculaTotais finds the new quantity of 20.
        q.applyUpdates();  // as the item editor's save does
        q.commitUpdates();
        d.CalculaTotais();
        // 27 bulls × 18.5 × 318 + 20 cows × 14.25 × 298 = 158841 + 84930.
        EXPECT_DOUBLE_EQ(d.MainTable->fieldByName("Valor Total").asFloat(), 243771.0);
        // The head count is summed along with the value: 27 bulls and 20 cows.
        EXPECT_EQ(d.MainTable->fieldByName("CABECA").asInteger(), 47);
        // Saving the header is the step after which the total and both instalments are expected in
        // the database; all the checks below read the tables again.
        d.Grava();
    });
    // 60 % and 40 % of the new total.
    EXPECT_NEAR(scalar("SELECT VALOR_PARCELA FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                       "ID_FORMA_PAGAMEN_ORDEM_COMPRA = 71")
                    .toDouble(),
                146262.6, 1e-6);
    // 243771 × 0.4 = 97508.4, which with the other line's 146262.6 gives back the whole total. 0.6
    // and 0.4 have no exact binary value, hence the tolerance instead of plain equality.
    EXPECT_NEAR(scalar("SELECT VALOR_PARCELA FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                       "ID_FORMA_PAGAMEN_ORDEM_COMPRA = 72")
                    .toDouble(),
                97508.4, 1e-6);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT VALOR_TOTAL FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7")
            .toDouble(),
        243771.0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The transport remark is part of the order row: read with it and written back by every save.
TEST_F(Ordens, TheTransportRemarkIsKeptBySavingTheOrder) {
    // Written before the window opens, so the list reads the remark with its first query.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO_TRANSPORTE = 'Carregar pela porteira do fundo' WHERE "
         "ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    EXPECT_EQ(j.MainTable->fieldByName("OBSERVACAO_TRANSPORTE").asString(), "Carregar pela porteira do fundo");
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        // Another field is changed, so the save has something to write while the remark itself is
        // never touched.
        hands::type(d.DBEdit1, "3001");
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT OBSERVACAO_TRANSPORTE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7").toString(),
              "Carregar pela porteira do fundo");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Walks along the limit in steps of a hundredth, starting from an order without any payment lines,
// so the sums consist of the lines added here alone.
TEST_F(Ordens, PaymentFormPercentagesNeverExceedAHundred) {
    exec("DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    const QString excede = "Soma do Percentual não deve ultrapassar 100%";
    // Adds one payment line as the page's button does and posts it. When the post is refused, the
    // exception leaves the new line in the dataset, and the caller has to cancel it before adding
    // another.
    auto linha = [](TF_OrdemCompraDetalhe& d, double pct) {
        hands::press(d.SpeedButton15);
        // Form 2 brings 30 days: with order 7 slaughtered in four days, the last check expects
        // today plus 34, moved to a working day.
        d.escolheFormaPagamento(2, true);
        d.escolheEspecieTitulo("dp");
        d.Q_Forma_Pagamento->fieldByName("Percentual").setAsFloat(pct);
        d.Q_Forma_Pagamento->post();
    };
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        // Two answers, one for each refused post below: 100.01 on its own, and 99.99 + 0.02 =
        // 100.01.
        prompts->answer(ui::mrOk, excede).answer(ui::mrOk, excede);
        EXPECT_THROW(linha(d, 100.01), ui::Abort);
        EXPECT_EQ(prompts->texts().last(), excede);
        d.Q_Forma_Pagamento->cancel();
        linha(d, 99.99);
        EXPECT_THROW(linha(d, 0.02), ui::Abort);
        // Takes the refused 0.02 away again; the accepted 99.99 stays and leaves room for exactly
        // 0.01.
        d.Q_Forma_Pagamento->cancel();
        linha(d, 0.01);  // exactly 100 as decimals
        EXPECT_EQ(d.Q_Forma_Pagamento->recordCount(), 2);
        // The header's edit is dropped, yet the sum below is read from the table: the payment
        // lines are stored by their own posts and do not wait for the order to be saved.
        d.MainTable->cancel();
    });
    EXPECT_EQ(scalar("SELECT SUM(PORCENTAGEM) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                     "ID_ORDEM_COMPRA_GADO = 7")
                  .toDouble(),
              100.0);
    // The due date is the slaughter date plus the form's days, on the company's next working day, and the
    // line's cash and instalment are kept.
    EXPECT_EQ(
        db::fromJulian(
            scalar(
                "SELECT MIN(DATA) FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 7")
                .toDouble())
            .date(),
        diaUtil(hoje().addDays(34)));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Order 7 is paid 60 % and 40 %: an edit of either line counts the line's own percentage, the one it had
// when the clerk went to it, so the fully allocated order can still be edited.
TEST_F(Ordens, EditingALineCountsItsPercentageBeforeTheEdit) {
    TF_OrdemCompra& j = abre();
    // Reads the percentage from the table and not from the grid, so it shows what was really
    // stored even while the editor is open.
    auto percentual = [&](double id) {
        return scalar("SELECT PORCENTAGEM FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :I",
                      {{"I", id}}).toDouble();
    };
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_Forma_Pagamento;
        ui::DBGrid* g = d.view_FormaPagamento;
        ASSERT_TRUE(hands::pickTab(d.TabSheet2));
        ASSERT_EQ(q.recordCount(), 2);
        const int coluna = g->columnOfField("Percentual");
        EXPECT_EQ(g->model()->headerData(coluna, Qt::Horizontal).toString(), "Percentual");
        EXPECT_EQ(g->model()->headerData(g->columnOfField("Data"), Qt::Horizontal).toString(), "Vencimento Previsto");
        EXPECT_EQ(g->columnButton(g->columnOfField("Código")), ui::DBGrid::CellButton::Ellipsis);
        EXPECT_EQ(g->columnButton(g->columnOfField("ESPECIE_TITULO")), ui::DBGrid::CellButton::Ellipsis);
        q.first();
        // The grid row of the 40 % line, found from the first record because the order of the two
        // lines is not assumed. With two rows, 1 minus this index is the other one.
        const int quarenta = q.fieldByName("Percentual").asFloat() == 40 ? 0 : 1;
        ASSERT_TRUE(q.locate("Percentual", 40));
        // The keys are taken now because the percentages, by which the lines are located here,
        // change during the test.
        const double id40 = q.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").asFloat();
        ASSERT_TRUE(q.locate("Percentual", 60));
        const double id60 = q.fieldByName("ID_FORMA_PAGAMEN_ORDEM_COMPRA").asFloat();
        struct Caso {
            int linha;
            const char* digitado;
            bool recusa;
        } casos[] = {
            {quarenta, "40", false},  // unchanged: 100 %
            {quarenta, "45", true},   // 105 %
            {quarenta, "35", false},  // 95 %
        };
        // The other line holds 60 %. Typing 40 again is the telling case: if the line's stored 40
        // were counted beside the typed one, the sum would be 140 and the unchanged line refused.
        for (const Caso& c : casos) {
            SCOPED_TRACE(QString("line %1 typed %2").arg(c.linha).arg(c.digitado).toStdString());
            if (c.recusa) prompts->answer(ui::mrOk, "Soma do Percentual não deve ultrapassar 100%");
            const int antes = prompts->texts().size();
            hands::typeCell(g, c.linha, coluna, c.digitado, hands::CellLeave::Enter);
            // Clicking the other row makes the grid post the line just typed, and that is when the
            // sum is checked.
            hands::clickRow(g, 1 - c.linha);
            EXPECT_EQ(prompts->texts().size() - antes, c.recusa ? 1 : 0) << prompts->texts().join("|").toStdString();
            if (!c.recusa) continue;
            // The refused line stays in edit: its percentage typed back, it is stored as it was.
            hands::typeCell(g, c.linha, coluna, "40", hands::CellLeave::Enter);
            // 40 + 60 fits again, so no answer is queued and the move posts the line. Browse shows
            // that nothing is left in edit for the next case.
            hands::clickRow(g, 1 - c.linha);
            EXPECT_EQ(q.state(), db::DataSetState::Browse);
        }
        // The last accepted entry was 35, and the refused 45 left no trace; the 60 % line was
        // clicked but never changed.
        EXPECT_EQ(percentual(id40), 35);
        EXPECT_EQ(percentual(id60), 60);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The due date is typed only without the daily purchase limit; one before the slaughter is refused when the
// clerk leaves its column.
TEST_F(Ordens, TheDueDateIsTypedWithoutTheDailyLimitAndNotBeforeTheSlaughter) {
    TF_OrdemCompra& j = abre();
    for (int alcada : {1, 0}) {
        SCOPED_TRACE(alcada);
        // The setting is changed before the editor opens, and each round opens it anew, so both
        // values are seen by a fresh editor.
        exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = :A", {{"A", alcada}});
        noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
            ui::DBGrid* g = d.view_FormaPagamento;
            ASSERT_TRUE(hands::pickTab(d.TabSheet2));
            const int data = g->columnOfField("Data");
            // Asks the grid's model whether the cell takes input, which is what decides if a user
            // could type there at all.
            const bool editavel = g->model()->flags(g->model()->index(0, data)) & Qt::ItemIsEditable;
            EXPECT_EQ(editavel, alcada == 0);
            // Leaves only this lambda: the loop goes on to the round in which the date may be
            // typed.
            if (!editavel) return;
            const QDate abate = d.MainTable->fieldByName("Data Abate").asDateTime().date();
            prompts->answer(ui::mrOk, "A Data do Pagamento não pode ser menor do que a Data do Abate !");
            // One day before the slaughter is the nearest date that must be refused. The message
            // comes on leaving the cell, without the line being posted.
            hands::typeCell(g, 0, data, abate.addDays(-1).toString("dd/MM/yyyy"));
            EXPECT_EQ(prompts->pendingAnswers(), 0);
            // Discards the line with the refused date, so it is not posted when the editor closes.
            d.Q_Forma_Pagamento->cancel();
        });
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

TEST_F(Ordens, ACodeTypedInThePaymentGridChoosesItsFormAndTitleSpecies) {
    exec("DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 7");
    // A business day is needed for the due date while the daily limit is on: the 45 days fall where they
    // fall.
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        hands::press(d.SpeedButton15);
        db::Query& q = *d.Q_Forma_Pagamento;
        // Setting the code on the field runs the same change handling as typing it in the grid:
        // the form's kind, description and due date follow from it, as checked next.
        q.fieldByName("Código").setAsInteger(3);
        EXPECT_EQ(q.fieldByName("FORMA_PAGAMENTO").asString(), "PR");
        EXPECT_EQ(q.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString(), "A Prazo");
        const QDate venc = q.fieldByName("Data").asDateTime().date();
        // Slaughter in four days plus the form's 45 days is day 49. It is a lower bound because a
        // due date that falls on a day off is moved later.
        EXPECT_GE(venc, hoje().addDays(49));
        // Qt counts Monday as 1 and Sunday as 7, so below 6 means Monday to Friday.
        EXPECT_LT(venc.dayOfWeek(), 6);  // moved to a business day: the daily limit is on
        prompts->answer(ui::mrOk, "Atenção, Espécie é um campo necessário");
        // An unknown title species is refused at the assignment itself, not at the post, and the
        // sequence number then stays 0 until a valid code brings its own.
        EXPECT_THROW(q.fieldByName("ESPECIE_TITULO").setAsString("ZZ"), ui::Abort);
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 0);
        q.fieldByName("ESPECIE_TITULO").setAsString("DP");
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").asInteger(), 1);
        // The whole 100 % fits in one line because the order's stored payment lines were deleted
        // at the start.
        q.fieldByName("Percentual").setAsFloat(100);
        q.post();
    });
    EXPECT_EQ(scalar("SELECT CODIGO_FORMA_PAGAMENTO FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                     "ID_ORDEM_COMPRA_GADO = 7")
                  .toInt(),
              3);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

#include "framework/pesquisa_global5.h"

namespace ordens_test {

TEST_F(Ordens, TheRancherLookupFillsTheCodeAndTheNameAndThePropertyLookupHidesBlockedOnes) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    // Captured by reference: the handler types whatever this holds when a lookup opens, so one
    // driver serves both the rancher and the property search.
    QString buscado = "Antônio";
    ui::ModalDriver lookup;
    QStringList linhas;
    lookup.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& d = static_cast<TPesquisaBase&>(f);
        cattle_test::digitaBusca(d, buscado);  // a single row found is chosen
        return int(ui::mrNone);
    });
    noEditor(j, [&](TF_OrdemCompraDetalhe& d) {
        hands::press(d.SpeedButton9);
        // One choice fills three fields that belong together: the code 2003, the name and the
        // entity key 103. The order is tied to the rancher by the key.
        EXPECT_EQ(d.MainTable->fieldByName("Código Pecuarista").asInteger(), 2003);
        EXPECT_EQ(d.MainTable->fieldByName("Pecuarista").asString(), "Antônio Carlos Lima");
        EXPECT_EQ(d.MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").asInteger(), 103);
        // Must change before the button is pressed, as the press opens the lookup. The search has
        // to leave a single property, since only then is a row chosen without a click.
        buscado = "Santa Rita";
        hands::press(d.SpeedButton10);
        EXPECT_EQ(d.MainTable->fieldByName("ID_PROPRIEDADE_RURAL").asInteger(), 203);
        EXPECT_EQ(d.MainTable->fieldByName("Propriedade Rural").asString(), "Fazenda Santa Rita");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

#include <QImage>

#include "platform/ui/grids.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

TEST_F(Ordens, LinesBeyondTheirDaysCashAreDrawnInRed) {
    exec(
        "UPDATE KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET CAIXA_DISPONIVEL = 0 WHERE "
        "ID_FORMA_PAGAMEN_ORDEM_COMPRA = 72");
    TF_OrdemCompra& j = abre();
    // Opens the order and counts the red pixels in a picture of its payment grid; the colour
    // exists only in the drawing, not in any field.
    auto vermelhos = [&](int ordem) {
        int n = 0;
        noEditor(j, ordem, [&](TF_OrdemCompraDetalhe& d) {
            d.show();
            const QImage img = d.view_FormaPagamento->grab().toImage();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // Counts strong red only: (255, 0, 0) passes, a pale (255, 128, 128) does not,
                    // so light tints and blended edges of letters stay out.
                    if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n;
                }
            d.hide();
        });
        return n;
    };
    // The number of pixels depends on font and size, so it only has to be above zero. Order 5
    // gives the counterpart: a grid without such a line has no red at all.
    EXPECT_GT(vermelhos(7), 0);
    EXPECT_EQ(vermelhos(5), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

// A user tells the editor's pages apart by their tabs: no page control shows two pages under one caption,
// and the items and payment forms stay under "Negociação".
TEST_F(Ordens, EveryPageOfTheEditorHasACaptionOfItsOwn) {
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.TabSheet2->caption(), "Negociação");
        // findChildren searches the whole tree, so page controls nested in a page are checked too.
        for (ui::PageControl* pc : d.findChildren<ui::PageControl*>()) {
            // A new list for each page control: the same caption may appear in two different
            // controls, but not twice in one.
            QStringList vistos;
            for (int i = 0; i < pc->pageCount(); ++i) {
                // The ampersand marks the access key and is not shown as text, so captions that
                // differ only by it look the same to the user.
                const QString caption = pc->page(i)->caption().remove('&');
                EXPECT_FALSE(vistos.contains(caption))
                    << pc->objectName().toStdString() << ": " << caption.toStdString() << " twice";
                vistos << caption;
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

namespace ordens_test {

// The order's payment forms and header by the keyboard: the page's buttons answer to letters of their own,
// Ins in the payment grid adds a payment form (not a new order) and "Inclui" hands the new row to the
// grid; a refused term or currency keeps the focus where the message sends the user.
TEST_F(Ordens, ThePaymentFormsAndTheHeaderByKeys) {
    exec("DELETE FROM KORVA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        // Maps each Alt letter to the number of controls that claim it. A count of 1 means the
        // letter presses its button directly; shared letters would only move the focus around.
        const QMap<QChar, int> letras = hands::altLetters(d);
        for (ui::SpeedButton* b : {d.SpeedButton6, d.SpeedButton11, d.SpeedButton13, d.SpeedButton15,
                                   d.SpeedButton16, d.btnDisponibilidadeCaixa}) {
            const QChar l = hands::altLetter(b->text());
            ASSERT_FALSE(l.isNull()) << b->objectName().toStdString();
            EXPECT_EQ(letras.value(l), 1) << b->text().toStdString();
        }
        for (ui::TabSheet* t : {d.TabSheet5, d.tabContaBancaria})
            EXPECT_FALSE(hands::altLetter(t->caption()).isNull()) << t->objectName().toStdString();

        // Tab walks the header row by row, the switches under it (the negotiation among them), then the
        // pages.
        const QStringList paradas = hands::tabStops(d, "DBEdit7");
        const QStringList esperadas = {"DBEdit7", "DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6",
                                       "DBCheckBox2", "cxDBRadioGroupNegociacao", "PageControl2", "DBGridItens",
                                       "view_FormaPagamento"};
        // The expected stops must come in this order, but others may lie between them. A missing
        // stop gives -1, which at the front would still count as sorted, so absence is checked
        // first.
        QList<int> posicoes;
        for (const QString& n : esperadas) posicoes << paradas.indexOf(n);
        EXPECT_FALSE(posicoes.contains(-1)) << paradas.join(" ").toStdString();
        EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end())) << paradas.join(" ").toStdString();

        ASSERT_TRUE(hands::pressKey(d.view_FormaPagamento, "Ins"));
        EXPECT_EQ(d.Q_Forma_Pagamento->state(), db::DataSetState::Insert);
        // Ins also belongs to the editor's menu as the new-order key, so the header must be seen
        // not to have gone into Insert.
        EXPECT_NE(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), d.view_FormaPagamento);
        // Ends the insert started by the key, so the button below has to start one of its own.
        d.Q_Forma_Pagamento->cancel();
        ASSERT_TRUE(hands::press(d.SpeedButton15));
        EXPECT_EQ(d.Q_Forma_Pagamento->state(), db::DataSetState::Insert);
        EXPECT_EQ(QApplication::focusWidget(), d.view_FormaPagamento);
        // The grid stands on the code column, so the clerk can type the payment form's code at
        // once.
        EXPECT_EQ(d.view_FormaPagamento->selectedIndex(), d.view_FormaPagamento->columnOfField("Código"));
        d.Q_Forma_Pagamento->cancel();

        // A field, a value it must refuse and the message expected for it.
        struct Caso {
            QWidget* campo;
            const char* texto;
            const char* mensagem;
        };
        // Each refused value is corrected before the next field: the focus does not leave a refused one.
        for (const Caso& c : {Caso{d.DBEdit4, "270120271", "Moeda 270120271 não cadastrada"},
                              Caso{d.DBEdit5, "0", "Prazo de pagamento precisa ser maior ou igual a 1 dia"}}) {
            SCOPED_TRACE(c.texto);
            prompts->answer(ui::mrOk, c.mensagem);
            // A refused entry makes type() return false, and the focus is checked to be still in
            // the field, so the user can correct it there.
            EXPECT_FALSE(hands::type(c.campo, c.texto));
            EXPECT_EQ(QApplication::focusWidget(), c.campo);
            // The currency is put right before the payment term is tried, and the description
            // filled in for code 1 shows that the valid entry was taken. The term comes last, so
            // it needs no correction.
            if (c.campo == d.DBEdit4) {
                EXPECT_TRUE(hands::type(d.DBEdit4, "1"));
                EXPECT_FALSE(d.MainTable->fieldByName("Descrição Moeda").isNull());
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
