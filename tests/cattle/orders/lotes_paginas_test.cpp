// The pages of the order's lots and their display rules: the class discount of a price line, the price
// pages by weight type, the EU flag stored at once, "&Grava" storing the pending lot and price rows, the
// bonus programme's controls and the pages the company's parameters offer.
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/cattle/busca_digitada.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {

// Each test sets its parameters by SQL and then opens the editor through noLote, so the pages are
// built from the new values. Tests that open it more than once reset janela in between, because
// noLote opens the window again on each call.
class LotesPaginas : public Ordens {
  protected:
    void noLote(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& work) {
        abre();
        noEditor(*janela, ordem, work);
        // The errors are read after the editor has closed, so those raised by the closing count
        // too.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
    // A click on the check box drawn in a grid's cell, as a user ticks it.
    static void clicaNaCaixa(ui::DBGrid* g, int linha, int coluna) {
        QStyleOptionViewItem opcao;
        opcao.rect = g->visualRect(g->model()->index(linha, coluna));
        // The style reserves room for a check box when this feature is set; the rectangle
        // requested below depends on it.
        opcao.features = QStyleOptionViewItem::HasCheckIndicator;
        opcao.state = QStyle::State_Enabled;
        const QRect caixa = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, g);
        // visualRect works in viewport coordinates, so the click goes to the viewport and not to
        // the grid itself.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, caixa.center());
    }
    // False covers both a hidden column and a field with no column in the grid; the index test
    // also keeps column() from being called with a negative index.
    static bool colunaVisivel(ui::DBGrid* g, const char* campo) {
        const int i = g->columnOfField(campo);
        return i >= 0 && g->column(i).visible;
    }
};

}  // namespace

TEST_F(LotesPaginas, ClassDiscountByTypeIndexAndContract) {
    // This rate of 5 is what turns the second case's discount into 10 / 5 = 2.
    exec("INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (1, DATE '2000-01-01', 5)");
    exec("UPDATE KORVA_FIN.INDICE SET SIMBOLO = 'US$' WHERE CODIGO_INDICE = 1");
    struct Caso {
        const char* nome;
        const char* tipo;
        double desconto;
        const char* contrato;
        double esperado;
        const char* unidade;
    } casos[] = {
        {"percentage", "P", 2, "NULL", 2, "%"},
        {"value through the index's rate", "V", 10, "NULL", 2, "US$"},
        {"value of an index without rate", "V", 10, "NULL", 10, "R$"},
        {"contract order", "P", 2, "7", 0, "%"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The third case removes the rate and the symbol, so its 10 stays undivided and is shown
        // in R$. The removal isn't undone, which is why this case comes after the one that needs
        // the rate; the last case is a percentage and doesn't depend on it.
        if (QString(c.unidade) == "R$") {
            exec("DELETE FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 1");
            exec("UPDATE KORVA_FIN.INDICE SET SIMBOLO = NULL WHERE CODIGO_INDICE = 1");
        }
        exec("UPDATE KORVA_PEC.CLASSIFICACAO_PESAGEM SET TIPO_DESCONTO = :T, DESCONTO = :D WHERE ID_CLASSIFICACAO_PESAGEM = 1",
             {{"T", c.tipo}, {"D", c.desconto}});
        // The contract is written into the statement as text because the table gives either the
        // word NULL or a number. Every pass sets it again, so no case inherits the previous one's
        // contract.
        exec(QString("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = %1 WHERE ID_ORDEM_COMPRA_GADO = 1").arg(c.contrato));
        noLote(1, [&](TF_OrdemCompraDetalhe& d) {
            ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 21));
            // On a contract order the class discount counts as 0 although the class still holds 2,
            // and its unit stays "%".
            EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("DESCONTO_CLASSIFICACAO").asFloat(), c.esperado);
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("UNIDADE_DESCONTO").asString(), c.unidade);
        });
        janela.reset();
    }
}

TEST_F(LotesPaginas, PricePagesByWeightTypeAndTheirColumns) {
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        // A carcass-weight order: only the carcass page, the lots page first among the contract pages.
        EXPECT_FALSE(d.TabSheetPesoVivo->tabVisible());
        EXPECT_EQ(d.PageControlPrecosLote->activePage(), d.TabSheetPesoMorto);
        EXPECT_EQ(d.pgContratos->activePage(), d.TabSheetAcerto);
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        EXPECT_EQ(d.Q_LoteAbatePreco->recordCount(), 2);
        EXPECT_TRUE(colunaVisivel(g, "CLASSIFICACAO"));
        EXPECT_FALSE(colunaVisivel(g, "DESCONTO_PESO"));
        // Without a purchase contract the bonus shows and the contract's pricing does not.
        hands::pickTab(d.TabSheetLotes);
        // This page was already in front, so the test leaves it and comes back to make a real
        // change of page happen.
        hands::pickTab(d.TabSheetAcerto);
        EXPECT_TRUE(colunaVisivel(g, "VALOR_BONUS"));
        EXPECT_FALSE(colunaVisivel(g, "VALOR_BASE"));
    });
    // The window is dropped before the order's weight flag changes, so the next editor is opened
    // on the new value.
    janela.reset();
    // On a live-weight order the live-weight tab shows; its page has none of the lot's carcass lines and swaps
    // the columns.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        EXPECT_TRUE(d.TabSheetPesoVivo->tabVisible());
        EXPECT_EQ(d.PageControlPrecosLote->activePage(), d.TabSheetPesoMorto);
        EXPECT_EQ(d.Q_LoteAbatePreco->recordCount(), 2);
        hands::pickTab(d.TabSheetLotes);
        // Fatal on failure, because the checks below would otherwise look at the carcass page's
        // rows and columns.
        ASSERT_TRUE(hands::pickTab(d.TabSheetPesoVivo));
        // The same dataset held two lines a moment ago; the lot has no line of type 'V', so the
        // live-weight page leaves it empty.
        EXPECT_EQ(d.Q_LoteAbatePreco->recordCount(), 0);
        EXPECT_FALSE(colunaVisivel(g, "CLASSIFICACAO"));
        EXPECT_FALSE(colunaVisivel(g, "DESCONTO_CLASSIFICACAO"));
        EXPECT_TRUE(colunaVisivel(g, "DESCONTO_PESO"));
        EXPECT_FALSE(colunaVisivel(g, "VALOR_BONUS"));
    });
}

TEST_F(LotesPaginas, ALiveLineIsLookedUpPricedAndWeighedAsLiveEvenWithoutTheWeightFlag) {
    // A live line of 400 kg at 300 joins the lot's two carcass lines, starting on typification 1
    // so that the lookup below has something to change.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
         "VALUES (31, 2, 1, 'V', 1, 3, 3, 400, 0, 0, 400, 300)");
    exec("UPDATE KORVA_PEC.TIPIFICACAO_GADO SET DESCONTO = 2 WHERE ID_TIPIFICACAO_GADO = 2");
    // Only 1 marks a carcass order: an order whose flag was never set is on live weight like one with 0.
    for (const char* pesoMorto : {"0", "NULL"}) {
        SCOPED_TRACE(pesoMorto);
        // Spliced in as text so that the same statement can write both 0 and NULL.
        exec(QString("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = %1 WHERE ID_ORDEM_COMPRA_GADO = 1").arg(pesoMorto));
        noLote(1, [&](TF_OrdemCompraDetalhe& d) {
            // The lot's value is its live line alone: 400 kg at 300.00 per arroba = 8 000.00.
            d.calculaValorLote();
            EXPECT_DOUBLE_EQ(d.lote_total_geral, 8000);
            hands::pickTab(d.TabSheetLotes);
            ASSERT_TRUE(hands::pickTab(d.TabSheetPesoVivo));
            ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 31));
            ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
            ui::ModalDriver driver;
            // Registered before F3 is pressed, since the search form runs inside that key press.
            // The callback returns mrCancel, yet the checks below still expect the line to have
            // taken typification 2.
            driver.on("F_PesquisaGlobal5", [&](ui::Form& f) {
                auto& p = static_cast<TPesquisaBase&>(f);
                cattle_test::digitaBusca(p, "FÊMEA");
                return int(ui::mrCancel);
            });
            // The selected column decides what F3 looks up, so the cell is chosen before the key
            // is pressed.
            g->setSelectedIndex(g->columnOfField("TIPIFICACAO"));
            hands::pressKey(g, "F3");
            EXPECT_EQ(d.Q_LoteAbatePreco->state(), db::DataSetState::Edit);
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_TIPIFICACAO_GADO").asInteger(), 2);
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("TIPIFICACAO").asString(), "FÊM");
            // The net weight is the gross weight less the typification's discount, not a carcass weighing.
            EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("PESO_LIQUIDO").asFloat(), 392);
            // The looked-up typification must not be stored: the second pass uses the same line
            // and has to find it on typification 1 again.
            d.Q_LoteAbatePreco->cancel();
        });
        janela.reset();
    }
}

// The EU column follows the lot in focus: on order 1 the first lot comes from a qualified property and lot 98
// from property 202, which is not; lot 98 cannot be ticked, and with the qualifications swapped the first
// lot cannot while lot 98 can.
TEST_F(LotesPaginas, TheEuColumnIsDecidedForTheLotInFocus) {
    // The EU column shows under the bonus program.
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1");
    exec(
        "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
    // Property 202 gets 0 and the others 1, so the order's two lots begin with opposite
    // qualifications.
    exec(
        "UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = CASE WHEN ID_PROPRIEDADE_RURAL = 202 THEN 0 "
        "ELSE 1 END");
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA) "
        "VALUES (98, 1, 98, 2)");
    exec(
        "INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
        "ID_ESPECIE_GADO, "
        "QUANTIDADE, ID_PROPRIEDADE_RURAL) VALUES (980, 101, 1, 5, 202)");
    // A lot reaches its property through its pens: lot 98 has pen row 980, which points to receipt
    // item 980, which names property 202. Without this row nothing would tie the lot to that
    // property.
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, "
        "ID_ITEM_RECEBIMENTO_GADO, NUMERO_CURRAL) "
        "VALUES (980, 98, 980, '98')");
    // Reads the stored flag; NVL lets a lot whose flag was never set count as not ticked.
    auto ue = [this](int lote) {
        return scalar("SELECT NVL(HABILITADO_UE, 0) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                      {{"L", lote}})
            .toInt();
    };
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid2DBTableView1;
        const int coluna = g->columnOfField("HABILITADO_UE");
        ASSERT_GE(coluna, 0);
        hands::pickTab(d.TabSheetLotes);
        // Takes a lot's id and finds its row by the number the grid displays, so the two must be
        // equal, as they are in the lot inserted above. Looking the row up on each call means the
        // order of the rows doesn't matter.
        auto marca = [&](int lote) {
            const int linha = hands::rowShowing(g, QString::number(lote));
            ASSERT_GE(linha, 0) << lote;
            hands::clickCell(g, linha, coluna);  // a click on the lot's box
            // The click has to move the focus as well as reach the box, because the lot in focus
            // decides whether the tick is allowed.
            EXPECT_EQ(d.idLoteAtual(), lote);
        };
        // The clicks alternate between a lot that may be ticked and one that may not. A decision
        // carried over from the lot focused before would therefore show as a wrong value.
        marca(98);
        EXPECT_EQ(ue(98), 0);  // property 202 is not qualified
        marca(2);
        EXPECT_EQ(ue(2), 1);
        // 1 − x turns 0 into 1 and 1 into 0, exchanging the two properties' qualifications in one
        // statement.
        exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = 1 - HABILITADO_UE");
        // Lot 2 still carries the 1 from its tick. Unless it is cleared, a refused click would
        // leave that 1 and the final check for 0 would fail.
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET HABILITADO_UE = 0");
        d.abreLotesAbate();
        marca(98);
        EXPECT_EQ(ue(98), 1);
        marca(2);
        EXPECT_EQ(ue(2), 0);
    });
}

TEST_F(LotesPaginas, EuFlagIsStoredAtOnceAndTheEuBonusFollowsTheProperty) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_LOTE_ABATE, BONUS_UE) VALUES (1, 2, 1)");
    exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = 1");
    // With the daily purchase limit in use the day's balance is computed again with the lot.
    exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1");
    // -1 serves as a marker: a balance that is computed again overwrites it, so counting the rows
    // that still hold -1 tells whether the computation ran.
    exec("UPDATE KORVA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_COMPRADO = -1");
    // Read before the editor opens, because the outcome expected for the balance below depends on
    // the order's situation at the start.
    const QString situacao = scalar("SELECT SITUACAO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").toString();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid2DBTableView1;
        const int ue = g->columnOfField("HABILITADO_UE");
        ASSERT_GE(ue, 0);
        EXPECT_TRUE(g->column(ue).visible);
        EXPECT_FALSE(g->column(ue).readOnly);  // the property is qualified
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 2));
        // recNo counts from 1 and the grid's rows from 0.
        const int linha = d.Q_LoteAbate->recNo() - 1;
        hands::pickTab(d.TabSheetLotes);
        // The remark typed and the flag ticked: the lot is stored at the tick.
        hands::typeCell(g, linha, g->columnOfField("OBSERVACOES_ACERTO"), "Lote da UE");
        clicaNaCaixa(g, linha, ue);
        // The test hasn't posted anything itself: being back in browse shows that the tick stored
        // the row, with the remark typed before it.
        EXPECT_EQ(d.Q_LoteAbate->state(), db::DataSetState::Browse);
        EXPECT_EQ(scalar("SELECT HABILITADO_UE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toInt(), 1);
        EXPECT_EQ(scalar("SELECT OBSERVACOES_ACERTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toString(), "Lote da UE");
        // Both sides are truth values: no marker may be left exactly when the situation is neither
        // "PE" nor "CA". In those two situations the balance has to stay untouched.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.ALCADA_COMPRA_DIARIA WHERE VALOR_COMPRADO = -1").toInt() == 0,
                  situacao != "PE" && situacao != "CA")
            << situacao.toStdString();
        // The EU bonus belongs to the cattle's property: a lot marked for the EU from a property that is not
        // qualified earns none (and cannot be flagged there), the same lot from a qualified property earns its 1 %.
        exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = 0");
        d.abreLotesAbate();
        // Reopening the lots may leave another one current, so lot 2 is located again before its
        // row is read and its value calculated.
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 2));
        EXPECT_FALSE(g->model()->flags(g->model()->index(d.Q_LoteAbate->recNo() - 1, ue)) &
                     Qt::ItemIsUserCheckable);
        d.calculaValorLote();
        // The lot still carries the flag ticked above, yet it earns nothing because its property
        // has lost the qualification.
        EXPECT_DOUBLE_EQ(d.lote_bonus, 0);
        exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = 1");
        // The opposite combination: the lot's own flag is cleared and the property is qualified.
        // The bonus returns, so it depends on the property and not on the flag.
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET HABILITADO_UE = 0 WHERE ID_LOTE_ABATE = 2");
        d.abreLotesAbate();
        ASSERT_TRUE(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 2));
        d.calculaValorLote();
        const double b = d.lote_total_geral - d.lote_valor_funrural;
        // With a base of 0 the bonus check below would hold without proving anything.
        EXPECT_GT(b, 0);
        EXPECT_NEAR(d.lote_bonus, Arredonda(2, b * 0.01), 1e-6);
    });
}

TEST_F(LotesPaginas, ReachingTheLotsPageSavesTheOrderUnlessASettlementHoldsIt) {
    struct Caso {
        bool acerto;
        const char* esperado;
    } casos[] = {{false, "Revisada"}, {true, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acerto);
        if (c.acerto)
            exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (3, 1, 0)");
        // Clears what the first pass stored; otherwise its "Revisada" would still be there when
        // the second pass expects nothing to have been saved.
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO = NULL WHERE ID_ORDEM_COMPRA_GADO = 1");
        noLote(1, [&](TF_OrdemCompraDetalhe& d) {
            db::Query& o = d.ordem();
            // The order may already be in edit when the editor opens, so edit() is called just
            // from browse.
            if (o.state() == db::DataSetState::Browse) o.edit();
            o.fieldByName("Observação").setValue("Revisada");
            // Set by hand as if a login had been given. Reaching the lots page must take it back
            // and close the unit price again, with or without a settlement.
            d.login_alteracao_LoteAbatePreco = true;
            hands::pickTab(d.TabSheetLotes);
            EXPECT_EQ(scalar("SELECT NVL(OBSERVACAO, '') FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").toString(),
                      c.esperado);
            EXPECT_FALSE(d.login_alteracao_LoteAbatePreco);
            ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
            EXPECT_TRUE(g->column(g->columnOfField("VALOR_UNITARIO")).readOnly);
        });
        janela.reset();
    }
}

TEST_F(LotesPaginas, SavingStoresThePendingLotAndPriceRows) {
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        // The lot and the price line are in two datasets and both are left in edit. The test posts
        // neither, leaving the single press of B_Grava to find them.
        d.Q_LoteAbate->edit();
        d.Q_LoteAbate->fieldByName("OBSERVACOES_ACERTO").setValue("Conferido");
        ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 21));
        d.Q_LoteAbatePreco->edit();
        d.Q_LoteAbatePreco->fieldByName("RASTREADO").setValue("S");
        d.Q_LoteAbatePreco->fieldByName("ESPECIE_PAUTA").setValue(1);
        hands::press(d.B_Grava);
    });
    EXPECT_EQ(scalar("SELECT OBSERVACOES_ACERTO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toString(), "Conferido");
    EXPECT_EQ(scalar("SELECT ESPECIE_PAUTA FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 21").toInt(), 1);
}

TEST_F(LotesPaginas, BonusProgrammeFunruralLabelsAndPagesFollowTheParameters) {
    struct Caso {
        int programa, imprimeInss, funruralLivre, vivo, porLote, contrato;
    } casos[] = {{1, 1, 0, 1, 1, 2}, {0, 1, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1}, {0, 1, 1, 0, 1, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.programa << c.imprimeInss << c.funruralLivre << c.vivo << c.porLote);
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = :P, VISUALIZA_NEGOCIACAO_PESO_VIVO = :V, "
             "NEGOCIACAO_PESO_VIVO_LOTE = :L, UTILIZA_CONTRATO_MP = :C",
             {{"P", c.programa}, {"V", c.vivo}, {"L", c.porLote}, {"C", c.contrato}});
        exec("UPDATE KORVA_PEC.PARAMETROS SET IMPRIME_INSS = :I", {{"I", c.imprimeInss}});
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = :F WHERE ID_ORDEM_COMPRA_GADO = 1", {{"F", c.funruralLivre}});
        noLote(1, [&](TF_OrdemCompraDetalhe& d) {
            // isHidden tells whether the control itself was hidden. isVisible would also be false
            // for a control that merely lies on a page not in front.
            EXPECT_EQ(!d.DBCheckBox5->isHidden(), c.programa == 1);
            EXPECT_EQ(!d.lblTituloBonus->isHidden(), c.programa == 1);
            EXPECT_EQ(d.Label75->caption(), c.programa ? "Valor Bruto" : "Valor Total");
            const int especie = d.cxGrid2DBTableView1->columnOfField("ESPECIE");
            // The species column gives up 100 of its width when the programme is on.
            EXPECT_EQ(d.cxGrid2DBTableView1->column(especie).width, c.programa ? 54 : 154);
            if (!c.programa) {
                EXPECT_EQ(!d.lblINSS->isHidden(), c.imprimeInss == 1);
            }
            // The labels need both conditions: the second case meets them, the third fails on the
            // printing and the last on the exemption. A hidden label also has its text emptied.
            const bool rotulos = c.imprimeInss == 1 && c.funruralLivre == 0;
            EXPECT_EQ(!d.lblDescricaoFunrural->isHidden(), rotulos);
            EXPECT_EQ(d.lblDescricaoFunrural->caption(), rotulos ? "Funrural" : "");
            // At most one of the two live-weight pages shows: c.vivo offers them and c.porLote
            // chooses between them. The last case has c.porLote set without c.vivo and shows
            // neither.
            EXPECT_EQ(d.TabPesoVivo->tabVisible(), c.vivo == 1 && c.porLote == 0);
            EXPECT_EQ(d.TabPesoVivoLote->tabVisible(), c.vivo == 1 && c.porLote == 1);
            EXPECT_EQ(d.PageControl1->activePage(), d.TabGeral);
            EXPECT_EQ(d.TabSheet1->tabVisible(), c.contrato == 1 || c.contrato == 2);
            if (c.porLote && c.vivo) {
                // Reaching the per-lot page reads the lots' negotiation again.
                exec("UPDATE KORVA_PEC.LOTE_ABATE SET PESO_FAZENDA = 12345 WHERE ID_LOTE_ABATE = 2");
                hands::pickTab(d, "tabNegociacao");
                hands::pickTab(d.TabPesoVivoLote);
                ASSERT_TRUE(d.Q_LoteAbateNegociacao->locate("ID_LOTE_ABATE", 2));
                // The 12345 was written after the editor had opened, so finding it here means the
                // dataset was read again on reaching the page.
                EXPECT_DOUBLE_EQ(d.Q_LoteAbateNegociacao->fieldByName("PESO_FAZENDA").asFloat(), 12345);
            }
        });
        janela.reset();
    }
}

// The farm weight and negotiated yield of a lot typed in its live-weight grid: the net weight and the real
// yield follow; the yield alone changed with the farm weight kept writes nothing; a lot released to billing
// refuses the change.
TEST_F(LotesPaginas, ALotsLiveWeightNegotiationIsTypedInItsGrid) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VISUALIZA_NEGOCIACAO_PESO_VIVO = 1, NEGOCIACAO_PESO_VIVO_LOTE = 1");
    exec("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 2");
    // Replaces the lot's weighings with one carcass of two equal halves, 10835.5 kg in all, which
    // fixes the yield expected below.
    exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES (2002, 2, 5417.75, 5417.75)");
    exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE) VALUES (2, 2)");
    exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE, DESCONTO_QUILOS) "
         "VALUES (1, 2, 300)");
    // The argument goes into the statement as text, so it can be a whole expression as well as a
    // column name.
    auto gravado = [&](const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").arg(coluna)).toDouble();
    };
    // One change as the user makes it: the button opens the grid for typing, the value goes into
    // lot 2's row, and leaving the page posts it. Each call posts by itself, so two calls make two
    // separate changes.
    auto digita = [&](TF_OrdemCompraDetalhe& d, const char* campo, const char* texto) {
        ui::DBGrid* g = d.gridLoteAbateNegociacao;
        hands::pickTab(d.TabPesoVivoLote);
        EXPECT_TRUE(d.Q_LoteAbateNegociacao->locate("ID_LOTE_ABATE", 2));
        hands::press(d.bNegociacaoPesoVivoLote);  // "Alterar Negociação Peso Vivo"
        hands::typeCell(g, d.Q_LoteAbateNegociacao->recNo() - 1, g->columnOfField(campo), texto);
        hands::pickTab(d.TabGeral);  // the grid left, the row is posted
    };
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d, "tabNegociacao");
        hands::pickTab(d.TabPesoVivoLote);
        digita(d, "PESO_FAZENDA", "20000");
        digita(d, "RENDIMENTO_NEGOCIADO", "54");
        EXPECT_DOUBLE_EQ(gravado("PESO_FAZENDA"), 20000);
        ASSERT_TRUE(d.Q_LoteAbateNegociacao->locate("ID_LOTE_ABATE", 2));
        // The slaughter record's 300 kg come off the farm weight: 20000 − 300 = 19700. The real
        // yield is taken on that net weight, 10835.5 / 19700 = 55.0025 %, shown as 55,00; on the
        // gross weight it would be 54.18 %.
        EXPECT_EQ(d.Q_LoteAbateNegociacao->fieldByName("PESO_FAZENDA_LIQUIDO").displayText(), "19.700,00");
        EXPECT_EQ(d.Q_LoteAbateNegociacao->fieldByName("RENDIMENTO").displayText(), "55,00");
    });
    // Read after the editor has closed, so the closing didn't store the 54 either.
    EXPECT_DOUBLE_EQ(gravado("NVL(RENDIMENTO_NEGOCIADO, 0)"), 0) << "the yield alone, the farm weight kept";
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_LOTE_ABATE = 2");
    janela.reset();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d, "tabNegociacao");
        hands::pickTab(d.TabPesoVivoLote);
        // Queued before the typing, because the refusal comes when digita leaves the page and the
        // row is posted.
        prompts->answer(ui::mrOk, "os dados da negociação não podem ser alterados com o Lote Liberado para Faturamento!");
        digita(d, "PESO_FAZENDA", "21000");
        // The answer has been used up, so the refusal message did appear.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // Drops the refused 21000, so that closing the editor has no pending row to post.
        d.Q_LoteAbateNegociacao->cancel();
    });
    EXPECT_DOUBLE_EQ(gravado("PESO_FAZENDA"), 20000);
}

TEST_F(LotesPaginas, TheAgeRangeOfAPriceLineShowsForACompanySettlingByAge) {
    exec("INSERT INTO KORVA_PEC.IDADE_GADO (ID_IDADE_GADO, CODIGO, DESCRICAO) VALUES (3, '24-36', '24 a 36 meses')");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_IDADE_GADO = 3 WHERE ID_LOTE_ABATE_PRECO = 21");
    for (int porIdade : {0, 1}) {
        SCOPED_TRACE(porIdade);
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACERTO_POR_IDADE_ANIMAL = :P", {{"P", porIdade}});
        noLote(1, [&](TF_OrdemCompraDetalhe& d) {
            ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 21));
            // The description is filled in under both settings; the parameter decides just whether
            // its column is shown.
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("DESC_IDADE").asString(), "24 a 36 meses");
            EXPECT_EQ(colunaVisivel(d.cxGrid1DBBandedTableView1, "DESC_IDADE"), porIdade == 1);
        });
        janela.reset();
    }
}

TEST_F(LotesPaginas, ARefusedPriceRowIsRedAndTheSelectedRowWhiteOnNavy) {
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET SITUACAO_APROVACAO = 'R' WHERE ID_LOTE_ABATE_PRECO = 21");
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 21));
        // recNo counts from 1 and the drawing handler takes rows from 0. The lot has two price
        // lines, so the other row is whichever of 0 and 1 the refused one isn't.
        const int recusada = d.Q_LoteAbatePreco->recNo() - 1, outra = recusada == 0 ? 1 : 0;
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        bool padrao = true;
        struct Caso {
            int linha;
            bool selecionada;
            QColor caneta;
        } casos[] = {{recusada, false, Qt::red}, {outra, false, Qt::black}, {recusada, true, Qt::white}};
        for (const Caso& c : casos) {
            // The handler is called directly on a painter over a small image, so its colours can
            // be read without showing the grid. The pen it leaves set is the one checked.
            g->onDrawColumnCell(*g, &p, QRect(0, 0, 20, 10), c.linha, 0, c.selecionada, padrao);
            EXPECT_EQ(p.pen().color(), c.caneta) << c.linha << c.selecionada;
        }
        p.end();
        // The cases all paint the same rectangle and the selected one comes last, so this pixel
        // shows its background. With another order of cases it would show an unselected row's.
        EXPECT_EQ(img.pixelColor(5, 5), QColor(0x0A, 0x24, 0x6A));
    });
}

}  // namespace ordens_test
