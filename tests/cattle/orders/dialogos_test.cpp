// The browser's dialogs (forecast closing, reprogramming, search), the editor's close step and discount
// table, and the whole demo plant end to end: every order opened from the calendar, one closed and approved.
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra_fechar_previsao_escala.h"
#include "cattle/orders/ordem_compra_pesquisa.h"
#include "cattle/orders/ordem_compra_reprogramar.h"
#include "platform/ui/controls.h"
#include "platform/ui/planner.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/menu.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

// One button closes and reopens the day's forecast, and it is pressed four times here. SQL between
// the presses changes the one fact that decides the outcome: refused, closed, reopening refused,
// reopened.
TEST_F(Ordens, TheForecastClosesOnlyWhenEveryOrderOfTheDayIsClosedAndReopensUntilTheScheduleCloses) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));  // today: orders 4 (FE) and 5 (PE)
    EXPECT_EQ(j.btnFecharPrevisao->caption(), "&Fechar Previsão Abate");
    ui::ModalDriver d;
    d.on("F_OrdemCompraFecharPrevisaoEscala", [](ui::Form& f) {
        auto& p = static_cast<TF_OrdemCompraFecharPrevisaoEscala&>(f);
        // The handler fires onShow itself, so whatever the form prepares there has run before its
        // button is pressed.
        p.onShow(p);
        hands::press(p.btnFechar);
        // A press that leaves the form without a result gives 0, which is turned into mrCancel so
        // the modal call always ends with a real answer.
        return p.modalResult() ? p.modalResult() : int(ui::mrCancel);
    });
    // Answers are queued before the press because the prompts come up during it. They are listed
    // in the order expected: first the question, then the refusal, since order 5 is still pending.
    prompts->answer(ui::mrYes, "Deseja Fechar a Previsão")
        .answer(ui::mrOk, "É Necessário que todas as Ordens de Compra");
    hands::press(j.btnFecharPrevisao);
    // Cancelling order 5 is the only change between the refusal and the success, so a cancelled
    // order does not hold the day open.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'CA' WHERE ID_ORDEM_COMPRA_GADO = 5");
    // Order 4 is made the current row again before each press, so that the button works on today's
    // forecast and not on wherever the last press left the cursor.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    prompts->answer(ui::mrYes, "Deseja Fechar a Previsão");
    hands::press(j.btnFecharPrevisao);
    EXPECT_EQ(
        scalar("SELECT SITUACAO FROM KORVA_PEC.ESCALA_ORDEM_COMPRA WHERE ID_LINHA_PRODUCAO = 1").toString(),
        "F");
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    // The caption follows the state of the current row's day, which is why it is read after the
    // locate.
    EXPECT_EQ(j.btnFecharPrevisao->caption(), "&Reabrir Previsão Abate");
    // A closed schedule lot keeps the forecast closed.
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_FECHAMENTO) VALUES (50, "
        "4, SYSDATE)");
    prompts->answer(ui::mrYes, "Deseja Reabrir")
        .answer(ui::mrOk, "Não é permitido reabrir a previsão de abate");
    hands::press(j.btnFecharPrevisao);
    // With lot 50 gone nothing else has changed, so the next reopening succeeds only because no
    // closed lot is left.
    exec("DELETE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 50");
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 4));
    prompts->answer(ui::mrYes, "Deseja Reabrir");
    hands::press(j.btnFecharPrevisao);
    EXPECT_EQ(
        scalar("SELECT SITUACAO FROM KORVA_PEC.ESCALA_ORDEM_COMPRA WHERE ID_LINHA_PRODUCAO = 1").toString(),
        "P");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ReprogrammingToTodayIsAllowedAndToYesterdayRefused) {
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    // The handler below captures this variable by reference. Assigning today to it later changes
    // the date entered on the second press without registering another handler.
    QDate abate = hoje().addDays(-1);
    ui::ModalDriver d;
    d.on("F_OrdemCompraReprogramar", [&](ui::Form& f) {
        auto& r = static_cast<TF_OrdemCompraReprogramar&>(f);
        r.edtDataAbate->setDate(abate);
        // The shipping date is today in both runs, so the slaughter date alone separates the
        // refusal from the success.
        r.edtDataEmbarque->setDate(hoje());
        hands::press(r.btnReprogramar);
        return r.modalResult() ? r.modalResult() : int(ui::mrCancel);
    });
    prompts->answer(ui::mrOk, "A Nova Data de Abate não pode ser menor que HOJE!");
    hands::press(j.btnReprogramar);
    // Order 7 still stands four days ahead, so the refused date was not written.
    EXPECT_EQ(dataAbate(7), hoje().addDays(4));
    abate = hoje();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    prompts->answer(ui::mrYes, "Deseja mover a ordem de compra");
    hands::press(j.btnReprogramar);
    EXPECT_EQ(dataAbate(7), hoje());
    // Three orders today now: the reprogrammed one takes the third row.
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje(), 2)->key.toInt(), 7);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheSearchFiltersTheCalendar) {
    TF_OrdemCompra& j = abre();
    hands::press(j.B_Pesquisa_Principal);
    // The search window does not block: no ModalDriver is needed, and the window and the calendar
    // behind it are used side by side. The pointer is read only after the press that opens the
    // window.
    TF_OrdemCompraPesquisa& p = *j.F_OrdemCompraPesquisa;
    hands::type(p.NumEdit5, "2002");
    // The two rancher filters exclude each other. Leaving NumEdit5 with a code locks NumEdit1 and
    // its look-up button; a code in NumEdit1 locks NumEdit5 in the same way.
    EXPECT_FALSE(p.NumEdit1->isEnabled());
    EXPECT_FALSE(p.SpeedButton4->isEnabled());
    hands::tick(p.CheckBox7);
    // Two weeks either side of today takes in order 7, which is due in four days.
    p.MovrenDateTimeEdit1->setDate(hoje().addDays(-14));
    p.MovrenDateTimeEdit2->setDate(hoje().addDays(14));
    hands::press(p.SpeedButton1);
    EXPECT_EQ(j.MainTable->recordCount(), 1);  // order 7 of Maria Aparecida (her order 2 is calculated)
    // An adviser code that is no adviser is refused and cleared.
    prompts->answer(ui::mrOk, "O Código selecionado não é um assessor válido! ");
    hands::type(p.NumEdit4, "2001");
    EXPECT_EQ(p.NumEdit4->text(), "0");
    // Every situation unticked: nothing.
    for (ui::CheckBox* c : {p.CheckBox1, p.CheckBox2, p.CheckBox3, p.CheckBox4, p.CheckBox5, p.CheckBox6})
        hands::tick(c, false);
    // The rancher and the date range are still set and found one order above, so the empty result
    // comes from the unticked situations alone.
    hands::press(p.SpeedButton1);
    EXPECT_TRUE(j.MainTable->isEmpty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The search at the keyboard: its button shows its letter and F9, Enter searches from a field, Esc closes.
TEST_F(Ordens, TheSearchAnswersTheKeyboard) {
    TF_OrdemCompra& j = abre();
    hands::press(j.B_Pesquisa_Principal);
    TF_OrdemCompraPesquisa& p = *j.F_OrdemCompraPesquisa;
    EXPECT_TRUE(p.SpeedButton1->text().contains("F9"));
    const QChar letra = hands::altLetter(p.SpeedButton1->text());
    ASSERT_FALSE(letra.isNull());
    // The map counts how many controls claim each Alt letter. Exactly 1 means that no other
    // control on the form competes with the search button for it.
    EXPECT_EQ(hands::altLetters(p).value(letra), 1);
    for (ui::CheckBox* c : {p.CheckBox1, p.CheckBox2, p.CheckBox3, p.CheckBox4, p.CheckBox5, p.CheckBox6})
        hands::tick(c, false);
    // Unticking the boxes does not search by itself. The rows still present here make the empty
    // table after Enter proof that the key ran the search.
    ASSERT_FALSE(j.MainTable->isEmpty());
    // Leave::Stay keeps the focus in the field, so Enter is pressed before any exit code has run.
    hands::type(p.NumEdit6, "7", hands::Leave::Stay);
    ASSERT_TRUE(hands::pressKey(p, "Enter"));
    EXPECT_TRUE(j.MainTable->isEmpty());
    // The table is empty because of the unticked situations, so the parameter is what shows that
    // the typed 7 reached the query.
    EXPECT_EQ(j.MainTable->paramByName("ID_ORDEM_COMPRA_GADO").asFloat(), 7);
    ASSERT_TRUE(hands::pressKey(p, "Esc"));
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheSearchLooksUpRanchersByTheirRelationshipAndF9Searches) {
    TF_OrdemCompra& j = abre();
    hands::press(j.B_Pesquisa_Principal);
    TF_OrdemCompraPesquisa& p = *j.F_OrdemCompraPesquisa;
    ui::ModalDriver lookup;
    // Captured by reference: the look-up handler types whatever this holds when the window opens,
    // and it is changed further down to search for an adviser.
    QString buscado = "Maria";
    lookup.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        auto& d = static_cast<TPesquisaBase&>(f);
        cattle_test::digitaBusca(d, buscado);
        // This result does not undo a choice already made: the F3 look-up below passes through the
        // same return and still fills its field.
        return int(ui::mrCancel);  // nothing found: the user leaves
    });
    // F3 in the notes' rancher opens its look-up; the choice runs the exit, which locks the other filter.
    hands::pressKey(p.NumEdit1, "F3");
    EXPECT_EQ(p.NumEdit1->text(), "2002");
    EXPECT_FALSE(p.NumEdit5->isEnabled());
    EXPECT_FALSE(p.SpeedButton3->isEnabled());
    // Zero stands for no rancher, so typing it releases the other filter.
    hands::type(p.NumEdit1, "0");
    EXPECT_TRUE(p.SpeedButton3->isEnabled());
    // The adviser's look-up lists advisers only: a rancher's name finds nothing.
    hands::press(p.SpeedButton2);
    EXPECT_EQ(p.NumEdit4->text(), "0");
    // The name is read from the table by key, so the check does not depend on how the sample data
    // names this adviser.
    buscado = scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 110").toString();
    hands::press(p.SpeedButton2);
    EXPECT_EQ(p.NumEdit4->text(), scalar("SELECT CODIGO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 110").toString());
    EXPECT_EQ(p.Label6->text(), buscado);
    // F9 runs the search: only the adviser's orders.
    for (ui::CheckBox* c : {p.CheckBox4, p.CheckBox5, p.CheckBox6}) hands::tick(c);
    // This call does more than ask: it dispatches F9, so the search whose parameters and rows are
    // read next runs inside this check.
    EXPECT_TRUE(p.PopupMenu1->isShortCut(QKeyCombination(Qt::Key_F9)));
    // The field shows the adviser's code, but the query receives the entity's key, 110.
    EXPECT_EQ(j.MainTable->paramByName("ASSESSOR").asFloat(), 110);
    EXPECT_EQ(j.MainTable->recordCount(),
              scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE TIPO_REGISTRO = 'C' AND ID_ENTIDADE_ACESSOR = 110 "
                     "AND CODIGO_EMPRESA = (SELECT CODIGO_EMPRESA FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1)")
                  .toInt());
    // Fewer rows than the whole table shows that the filters really cut something out.
    EXPECT_LT(j.MainTable->recordCount(), scalar("SELECT COUNT(*) FROM KORVA_PEC.ORDEM_COMPRA_GADO").toInt());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ClosingTheEditorUpdatesEveryLotWhoseNetWeightDiverges) {
    // Both lots belong to order 7, so closing the editor on that one order has to reach the two of
    // them.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (60, 7)");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (61, 7)");
    // 1000 - 10 - 2 % = 970, then 90 % of it; lot 61 is right already on its own line but wrong on the other.
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, PESO, "
        "DESCONTO_PESO, DESCONTO, "
        "PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO) VALUES (1, 60, 4, 1000, 10, 2, 90, 970)");
    // The missing discount and yield count as no reduction: 500 - 0 stays 500, so the stored 400
    // diverges.
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, QUANTIDADE, PESO, "
        "DESCONTO_PESO, DESCONTO, "
        "PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO) VALUES (2, 61, 3, 500, 0, NULL, NULL, 400)");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    ui::ModalDriver d;
    d.on("F_OrdemCompraDetalhe", [](ui::Form& f) {
        // The weights are compared when the editor closes, so the handler closes the form itself
        // before returning.
        f.closeForm();
        return int(ui::mrCancel);
    });
    // One Yes is queued for two wrong lines: the question covers all the order's lots together.
    prompts->answer(ui::mrYes, "Existe(m) peso(s) divergente(s)");
    hands::press(j.B_Altera);
    // The 2 % is taken from the gross weight, not from what is left after the 10 kg: 1000 - 10 -
    // 20 = 970, and 90 % of that is 873.
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 1")
            .toDouble(),
        873.0);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 2")
            .toDouble(),
        500.0);
    // The insert left this column out, so the 4 shows that the update also copies the line's
    // quantity into it.
    EXPECT_EQ(scalar("SELECT QUANTIDADE_ACERTO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 1")
                  .toInt(),
              4);
    // Nothing diverges any more: closing again asks nothing.
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    hands::press(j.B_Altera);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, ClosingTheEditorHoldsLiveWeightLinesToTheirOwnRule) {
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (60, 7)");
    // A live-weight line: 500 kg less 2 % is 490, at 50 % yield 245, less the 5 kg weight discount: 240.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, TIPO_PESO, QUANTIDADE, PESO, "
         "DESCONTO_PESO, DESCONTO, PERCENTUAL_APROVEITAMENTO, PESO_LIQUIDO) VALUES (1, 60, 'V', 1, 500, 5, 2, 50, 240)");
    TF_OrdemCompra& j = abre();
    ui::ModalDriver d;
    d.on("F_OrdemCompraDetalhe", [](ui::Form& f) {
        f.closeForm();
        return int(ui::mrCancel);
    });
    // A lambda and not a stored value, because the weight has to be read afresh after each
    // closing.
    auto liquido = [&] {
        return scalar("SELECT PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 1").toDouble();
    };
    // Stored right: closing asks nothing and keeps 240 (the carcass rule would propose 242.5).
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    hands::press(j.B_Altera);
    // The carcass rule takes the weight discount before the yield: 500 - 5 - 10 = 485, half of
    // which is 242.5. The live-weight rule takes it last, hence 240.
    EXPECT_DOUBLE_EQ(liquido(), 240.0);
    // Stored wrong: the question comes and Yes brings the line back to its own rule.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PESO_LIQUIDO = 250 WHERE ID_LOTE_ABATE_PRECO = 1");
    prompts->answer(ui::mrYes, "Existe(m) peso(s) divergente(s)");
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    hands::press(j.B_Altera);
    EXPECT_DOUBLE_EQ(liquido(), 240.0);
    // An answer left over would mean that the question never came.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, EndToEndEveryOrderOpensFromTheCalendarAndOneIsClosedAndApproved) {
    TF_OrdemCompra& j = abre();
    QStringList abertas;
    {
        // This driver ends with the inner block, so its editor handler is out of the way before
        // the login driver is set up.
        ui::ModalDriver d;
        d.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
            auto& det = static_cast<TF_OrdemCompraDetalhe&>(f);
            abertas << det.MainTable->fieldByName("Número Ordem Compra").asString() + ":" +
                           det.MainTable->fieldByName("Descrição Situação").asString();
            EXPECT_FALSE(det.Q_Item_Ordem_Compra_Gado->isEmpty());
            det.MainTable->cancel();
            return int(ui::mrCancel);
        });
        // The keys are copied out first, so the loop does not depend on the planner keeping its
        // item list unchanged while orders are opened.
        QList<QVariant> chaves;
        for (const ui::PlannerItem& i : j.DBPlanner2->items()) chaves << i.key;
        for (const QVariant& k : chaves) j.DBPlanner2->doubleClickItem(k);
    }
    EXPECT_EQ(abertas.size(), 11) << abertas.join(",").toStdString();
    EXPECT_TRUE(abertas.contains("81:Faturada"));
    EXPECT_TRUE(abertas.contains("7:Pendente"));
    // The editor words this situation "Aprovado" while the browser's table says "Aprovada" further
    // down; each text is checked as its own form gives it.
    EXPECT_TRUE(abertas.contains("3:Aprovado"));

    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    prompts->answer(ui::mrYes, "Deseja fechar");
    hands::press(j.SpeedButton1);
    // An assertion, because approval starts from a closed order and the steps below mean nothing
    // without it.
    ASSERT_EQ(situacao(7), "FE");
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    EXPECT_TRUE(j.SpeedButton4->isEnabled());
    ui::ModalDriver d;
    d.on("F_LoginOrdemCompra", &Ordens::entraNoLogin);
    prompts->answer(ui::mrYes, "Deseja aprovar");
    hands::press(j.SpeedButton4);
    EXPECT_EQ(situacao(7), "AP");
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    EXPECT_EQ(j.MainTable->fieldByName("Descrição Situação").asString(), "Aprovada");
    // Order 7 is the first item on its day, four days ahead, and blue is the colour of an approved
    // order.
    EXPECT_EQ(j.DBPlanner2->itemAt(hoje().addDays(4), 0)->fontColor, QColor(Qt::blue));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test

#include <QHeaderView>
#include <QLabel>

#include "cattle/orders/disponibilidade_caixa_detalhe.h"
#include "platform/ui/grids.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

TEST_F(Ordens, TheCashWindowListsTheNextSevenBusinessDaysFromThePaymentLine) {
    // Every day from today on gets the same two amounts, so the footer is known whichever days are
    // listed: 7 x 250.50 = 1,753.50 invoiced and 7 x 100 = 700 settled.
    exec(
        "UPDATE KORVA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_FATURADO = 250.5, REALIZADO = 100 WHERE DATA >= TRUNC(SYSDATE)");
    // Only the slaughter day of order 7 has a purchase, which makes it recognisable in the list
    // and in the totals.
    exec(
        "UPDATE KORVA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_COMPRADO = 1000, CAIXA_DISPONIVEL = 599000 WHERE "
        "DATA = TRUNC(SYSDATE) + 4");
    TF_OrdemCompra& j = abre();
    ASSERT_TRUE(j.MainTable->locate("Número Ordem Compra", 7));
    QList<QDate> dias;
    ui::ModalDriver d;
    d.on("F_OrdemCompraDetalhe", [&](ui::Form& f) {
        auto& det = static_cast<TF_OrdemCompraDetalhe&>(f);
        EXPECT_TRUE(det.Q_Forma_Pagamento->locate("Percentual", 60));  // due on the slaughter day
        // Nested inside the editor's handler because the cash window opens from a button of the
        // editor while that is still open. It must live until that press returns.
        ui::ModalDriver caixa;
        caixa.on("F_DisponibilidadeCaixaDetalhe", [&](ui::Form& c) {
            auto& w = static_cast<TF_DisponibilidadeCaixaDetalhe&>(c);
            db::Query& q = *w.Q_AlcadaCompraDiaria;
            for (q.first(); !q.eof(); q.next()) dias << q.fieldByName("data").asDateTime().date();
            // The walk above ends past the last row, so the cursor goes back before the first
            // day's total is read.
            q.first();
            // The day bought on heads the list unless it is no working day (a weekend, a holiday).
            EXPECT_DOUBLE_EQ(q.fieldByName("valor_total").asFloat(),
                             250.5 + (diaUtil(hoje().addDays(4)) == hoje().addDays(4) ? 1000.0 : 0.0));
            // Titled columns under their bands, the six amounts summed in the footer.
            ui::GridView& g = *w.cxGrid1;
            QStringList titulos;
            for (int c = 0; c < g.columnCount(); ++c)
                titulos << g.model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(titulos, QStringList({"Data", "Caixa Previsto", "Valor Negociado", "Valor Faturado", "Total",
                                            "Liquidado", "Caixa Disponível"}));
            // The band's caption stands over its three columns.
            const QHeaderView* h = g.horizontalHeader();
            // Both edges are mapped to window coordinates, since the header and the band's label
            // have different parents. Columns 2 to 4 are the negotiated, invoiced and total
            // amounts.
            const int inicio = h->mapTo(&w, QPoint(h->sectionViewportPosition(2), 0)).x();
            const int fim = h->mapTo(&w, QPoint(h->sectionViewportPosition(4) + h->sectionSize(4), 0)).x();
            const auto* faixa = w.findChild<QLabel*>("cxGrid1FaixaValorPagar");
            EXPECT_TRUE(faixa && faixa->isVisible() && faixa->text() == "Valor a Pagar");
            // The expectation above does not stop the test, so a missing label must not be
            // dereferenced.
            if (faixa) {
                EXPECT_EQ(faixa->mapTo(&w, QPoint(0, 0)).x(), inicio);
                EXPECT_EQ(faixa->width(), fim - inicio);
            }
            // When the slaughter day is no working day the list starts later and its 1,000 drops
            // out. The expected totals follow this flag, so the test holds on whatever weekday it
            // runs.
            const bool compradoNaLista = dias.contains(hoje().addDays(4));
            EXPECT_EQ(g.footerText(1), "4.200.000,00");
            EXPECT_EQ(g.footerText(2), compradoNaLista ? "1.000,00" : "0,00");
            EXPECT_EQ(g.footerText(3), "1.753,50");
            EXPECT_EQ(g.footerText(4), compradoNaLista ? "2.753,50" : "1.753,50");
            EXPECT_EQ(g.footerText(5), "700,00");
            EXPECT_EQ(g.footerText(6), compradoNaLista ? "4.199.000,00" : "4.200.000,00");
            EXPECT_EQ(g.displayedText(0, "Valor Faturado"), "250,50");
            EXPECT_EQ(g.displayedText(0, "Data"), dias.first().toString("dd/MM/yyyy"));
            w.grab().save("/tmp/compra_caixa.png");

            prompts->answer(ui::mrOk, "A Data Base não pode ser menor que a data de hoje!");
            hands::type(w.cxDatalInicioVigencia, hoje().addDays(-1).toString("dd/MM/yyyy"));
            // The refused date gives way to today, not to the day the list started from.
            EXPECT_EQ(w.cxDatalInicioVigencia->date(), hoje());
            return int(ui::mrCancel);
        });
        hands::press(det.btnDisponibilidadeCaixa);
        det.MainTable->cancel();
        return int(ui::mrCancel);
    });
    hands::press(j.B_Altera);
    // The days are gathered inside the nested handlers, so seven of them also proves that both
    // windows opened.
    ASSERT_EQ(dias.size(), 7);
    // Qt numbers the days from Monday as 1 to Sunday as 7, so below 6 means Monday to Friday.
    for (const QDate& dia : dias) EXPECT_LT(dia.dayOfWeek(), 6);
    EXPECT_EQ(dias.first(), diaUtil(hoje().addDays(4)));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
