// The order's "Lotes Abate" page over the demo plant: price lines, their storing rules, the lot value and
// the release of a lot to billing with its undo.
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe_justificativa.h"
#include "framework/rotinas.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {

// Each test works through noLote, which counts editors begun and editors whose checks returned.
// TearDown compares the two counts, so a test can't pass merely because noEditor didn't run its
// lambda. A fatal ASSERT inside the lambda just returns from it: gtest records the failure and the
// editor still counts as finished.
class Lotes : public Ordens {
protected:
    void TearDown() override {
        // Every scripted answer was asked for and every editor ran its checks to the end.
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(editores, concluidos);
        Ordens::TearDown();
    }
    // The first count goes up before the editor opens and the second after work returns, so the
    // two differ when the lambda isn't called or when work leaves by an exception.
    void noLote(int ordem, const std::function<void(TF_OrdemCompraDetalhe&)>& work) {
        ++editores;
        noEditor(*janela, ordem, [&](TF_OrdemCompraDetalhe& d) {
            work(d);
            ++concluidos;
        });
    }
    int editores = 0, concluidos = 0;
    // Reads the stored row and not the editor's dataset, so it shows what a post really wrote. The
    // column name is spliced into the text because a bind parameter can't stand for a column;
    // callers pass literals.
    QVariant preco(int linha, const char* coluna) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = :P").arg(coluna), {{"P", linha}});
    }
    // A null result means the lot isn't released to billing.
    QVariant liberacao(int lote) {
        return scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    }
    static void linha(TF_OrdemCompraDetalhe& d, int id) { ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", id)); }
    // Changes one value of a price line and stores it; false when the store was refused.
    static bool altera(TF_OrdemCompraDetalhe& d, int id, const char* campo, const QVariant& valor) {
        // An EXPECT and not an ASSERT, because gtest's fatal checks need a function returning
        // void.
        EXPECT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", id));
        d.Q_LoteAbatePreco->edit();
        d.Q_LoteAbatePreco->fieldByName(campo).setValue(valor);
        try {
            // A refused store arrives as ui::Abort and becomes false; other exceptions go on to
            // the test. After a refusal the row may still be in edit, and the caller has to cancel
            // it before the next change.
            d.Q_LoteAbatePreco->post();
        } catch (const ui::Abort&) {
            return false;
        }
        return true;
    }
    // Builds the callback that plays the user in the login dialog. It captures by copy because it
    // runs later, when the modal form opens, after this function and its argument are gone.
    static ui::ModalDriver::Callback login(const QString& senha) {
        return [=](ui::Form& f) {
            auto& l = static_cast<TF_LoginOrdemCompra&>(f);
            l.FormActivate();
            hands::type(l.Edit2, senha);
            hands::press(l.B_Ok);
            // A rejected password leaves conectou at 0, so Cancel is pressed to give the dialog a
            // result to close with.
            if (l.conectou == 0) hands::press(l.B_Cancel);
            return l.modalResult();
        };
    }
};

}  // namespace

TEST_F(Lotes, PriceLinesTotalsAndTheLotValue) {
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_EQ(d.Q_LoteAbate->recordCount(), 1);
        EXPECT_EQ(d.Q_LoteAbatePreco->recordCount(), 2);
        EXPECT_DOUBLE_EQ(d.quantidade_inicial, 32);
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_TRUE(d.b_LiberaFaturamento->isEnabled());
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), "Libera Ordem de Compra para o Faturamento.");
        EXPECT_EQ(d.b_LiberaFaturamento->icon().cacheKey(), F_OrdemCompra->ImageAvanca.cacheKey());
        // Per arroba, the rancher's Funrural (a natural person: the company's 1,5 %), no bonus programme in the demo.
        EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, 1.5);
        EXPECT_EQ(d.lblFunrural->caption(), "1.5");
        // Unit prices are per arroba of 15 kg, so a line is worth net weight × price / 15: 150 kg
        // at 318 come to 3180.
        const double bois = preco(21, "PESO_LIQUIDO").toDouble() * 318 / 15;
        const double vacas = preco(22, "PESO_LIQUIDO").toDouble() * 298 / 15;
        EXPECT_NEAR(d.lote_total_geral, bois + vacas, 0.0002);
        EXPECT_NEAR(d.lote_valor_funrural, (bois + vacas) * 0.015, 0.0002);
        EXPECT_NEAR(d.lote_valor_liquido, d.lote_total_geral - d.lote_valor_funrural, 1e-6);
        EXPECT_DOUBLE_EQ(d.lote_bonus, 0);
        // Bonuses of the programme when the order takes part and the property is qualified.
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1");
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
        exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET HABILITADO_UE = 1");
        exec("INSERT INTO KORVA_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_LOTE_ABATE, BONUS_UE, BONUS_PESO) VALUES (1, 2, 1, 0.5)");
        // The rows above were changed behind the open editor, so the lots are reopened first and
        // the value is calculated after that.
        d.abreLotesAbate();
        d.calculaValorLote();
        const double b = d.lote_total_geral - d.lote_valor_funrural;
        // Both percentages apply to the total less Funrural, and each bonus is rounded to cents
        // before they are added. On a base of 101.60 that gives 1.02 + 0.51 = 1.53, where 1.5 %
        // rounded once would give 1.52.
        EXPECT_NEAR(d.lote_bonus, Arredonda(2, b * 0.01) + Arredonda(2, b * 0.005), 1e-6);
        EXPECT_NEAR(d.lote_valor_liquido, b + d.lote_bonus, 1e-6);
    });
    // Checked once noLote has returned, so errors raised while the editor closes are counted too.
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, NoFunruralIsRetainedForARancherWhoseFunruralIsNotShownApart) {
    // The demo's first rancher without Funrural shown apart, and no settlement of the order.
    exec("UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_ENTIDADE = 101");
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, 0);
        // Without a positive total, the equalities below would also hold for a lot with no lines.
        EXPECT_GT(d.lote_total_geral, 0);
        EXPECT_DOUBLE_EQ(d.lote_valor_funrural, 0);
        EXPECT_DOUBLE_EQ(d.lote_valor_liquido, d.lote_total_geral);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, StoredLinesReachTheDatabaseAndTheHeadCountIsCapped) {
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(altera(d, 21, "QUANTIDADE_ACERTO", 19));
        EXPECT_EQ(preco(21, "QUANTIDADE_ACERTO").toInt(), 19);
        // The net weight follows the 19 newest weighings of the line's class: all but the first bull's 279,25 kg.
        EXPECT_NEAR(preco(21, "PESO_LIQUIDO").toDouble(), 5727.5 - 279.25, 1e-9);
        altera(d, 22, "QUANTIDADE_ACERTO", 13);  // 19 + 13 = 32: all weighed heads
        EXPECT_EQ(preco(22, "QUANTIDADE_ACERTO").toInt(), 13);
        // The answer is queued before the store because the message appears inside post(). 20 + 13
        // = 33 heads, one over the 32 weighed.
        prompts->answer(ui::mrOk, "Quantidade maior que a permitida! ");
        EXPECT_FALSE(altera(d, 21, "QUANTIDADE_ACERTO", 20));
        EXPECT_EQ(d.Q_LoteAbatePreco->state(), db::DataSetState::Edit);  // the user's value stays for correction
        // The refused 20 is still in the edited row; cancelling goes back to the stored 19 before
        // the price is changed.
        d.Q_LoteAbatePreco->cancel();
        EXPECT_EQ(preco(21, "QUANTIDADE_ACERTO").toInt(), 19);
        // The total of a stored line: net weight × unit / 15, halves to even.
        altera(d, 21, "VALOR_UNITARIO", 300);
        // The net weight is still that of 19 heads: 5448.25 × 300 / 15 = 108965.00.
        EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("TOTAL").asFloat(),
                         Arredonda(2, preco(21, "PESO_LIQUIDO").toDouble() * 300 / 15));
        EXPECT_DOUBLE_EQ(preco(21, "VALOR_UNITARIO").toDouble(), 300);
        // Closing the window finds the net weight apart from the weighed weight and asks.
        prompts->answer(ui::mrNo, "Existe(m) peso(s) divergente(s)");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, ClosingTheWindowStoresAPriceLineLeftInEdit) {
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        linha(d, 21);
        d.Q_LoteAbatePreco->edit();
        // There is deliberately no post here. The row is still in edit when the lambda returns, so
        // the 19 read afterwards was stored by the closing.
        d.Q_LoteAbatePreco->fieldByName("QUANTIDADE_ACERTO").setValue(19);
    });
    EXPECT_EQ(preco(21, "QUANTIDADE_ACERTO").toInt(), 19);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, NoteSpeciesFillsAnEmptyUnitPriceFromTheItems) {
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = NULL, VALOR_UNITARIO = 0, VALOR_BONUS = 10, TIPO_BONUS = 'V' "
         "WHERE ID_LOTE_ABATE_PRECO = 21");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_ESPECIE_GADO_NOTA = NULL WHERE ID_LOTE_ABATE_PRECO = 22");
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        // Just the species is set; the unit price checked next is filled in by storing the line.
        altera(d, 21, "ID_ESPECIE_GADO_NOTA", 1);
        // Item price 318, typification discount 3 % (9.54), bonus 10.
        EXPECT_DOUBLE_EQ(preco(21, "VALOR_UNITARIO").toDouble(), 318 - 9.54 + 10);
        altera(d, 22, "ID_ESPECIE_GADO_NOTA", 2);
        EXPECT_DOUBLE_EQ(preco(22, "VALOR_UNITARIO").toDouble(), 298);  // a line with a price keeps it
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, LiveWeightNetWeightAndTotal) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, VALOR_UNITARIO, "
         "VALOR_UNITARIO_ORIGINAL) VALUES (31, 2, 1, 'V', 1, 1, 1, 400, 0, 400, 1, 1, 300, 300)");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET PERCENTUAL_APROVEITAMENTO = 50, DESCONTO_PESO = 5 WHERE ID_LOTE_ABATE_PRECO = 31");
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        // A live-weight order opens on its carcass lines; its live-weight lines are on their own page.
        EXPECT_EQ(d.PageControlPrecosLote->activePage(), d.TabSheetPesoMorto);
        EXPECT_TRUE(d.TabSheetPesoVivo->tabVisible());
        EXPECT_FALSE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 31));
        hands::pickTab(d.TabSheetLotes);
        hands::pickTab(d.TabSheetPesoVivo);
        linha(d, 31);
        d.Q_LoteAbatePreco->edit();
        d.Q_LoteAbatePreco->fieldByName("PESO").setValue(500);
        d.Q_LoteAbatePreco->fieldByName("DESCONTO EFETUADO").setValue(2);
        d.Q_LoteAbatePreco->post();
        EXPECT_DOUBLE_EQ(preco(31, "PESO_LIQUIDO").toDouble(), 240);
        // 240 kg are 16 arrobas, and 16 × 300 = 4800.
        EXPECT_DOUBLE_EQ(d.Q_LoteAbatePreco->fieldByName("TOTAL").asFloat(), 4800);
    });
    // The line is stored by its own rule, so closing the window finds nothing diverging and keeps 240.
    EXPECT_FALSE(prompts->texts().join("|").contains("divergente"));
    EXPECT_DOUBLE_EQ(preco(31, "PESO_LIQUIDO").toDouble(), 240);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, UnitPriceChangeNeedsItsJustification) {
    // With this parameter on, a changed unit price opens the justification dialog. The head-count
    // test changes the same column without meeting one.
    exec("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_MOTIVO_RECLASSIFICACAO = 1");
    exec("INSERT INTO KORVA_PEC.MOTIVO_RECLASSIFICACAO (ID_MOTIVO_RECLASSIFICACAO, DESCRICAO) VALUES (4, 'Acabamento')");
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        {
            // The inner block ends this driver's life before a second one is registered for the
            // same form.
            ui::ModalDriver m;
            m.on("F_OrdemCompraDetalheJustificativa", [](ui::Form& f) {
                hands::press(static_cast<TF_OrdemCompraDetalheJustificativa&>(f).B_Cancela);
                return f.modalResult();
            });
            // Cancelling the dialog doesn't store the price without a reason: this message follows
            // and the post is refused.
            prompts->answer(ui::mrOk, "Para alterar o Valor unitário, é necessário informar a Justificativa! ");
            EXPECT_FALSE(altera(d, 21, "VALOR_UNITARIO", 320));
            d.Q_LoteAbatePreco->cancel();
            EXPECT_DOUBLE_EQ(preco(21, "VALOR_UNITARIO").toDouble(), 318);
        }
        ui::ModalDriver m;
        m.on("F_OrdemCompraDetalheJustificativa", [&](ui::Form& f) {
            auto& j = static_cast<TF_OrdemCompraDetalheJustificativa&>(f);
            // Queued inside the callback, just before the press that raises it. One opening of the
            // dialog thus covers both the refused and the accepted confirmation.
            prompts->answer(ui::mrOk, "É necessário informar a Justificativa! ");
            hands::press(j.B_Ok);  // no reason chosen: stays open
            EXPECT_EQ(j.modalResult(), ui::mrNone);
            hands::choose(j.cbMotivo, j.cbMotivo->items().value(0));  // the first reason listed
            hands::press(j.B_Ok);
            return j.modalResult();
        });
        EXPECT_TRUE(altera(d, 21, "VALOR_UNITARIO", 320));
        EXPECT_DOUBLE_EQ(preco(21, "VALOR_UNITARIO").toDouble(), 320);
        // The reason chosen in the dialog is stored on the price line together with the new price.
        EXPECT_EQ(preco(21, "ID_MOTIVO_RECLASSIFICACAO").toInt(), 4);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Lotes, PriceChangeOpensColumnsOnlyAfterALogin) {
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        const int heads = g->columnOfField("QUANTIDADE_ACERTO");
        {
            ui::ModalDriver m;
            // A failed login must leave both the flag and the grid closed, which the two checks
            // after this block confirm before the good login is tried.
            m.on("F_LoginOrdemCompra", login("errada"));
            hands::pickTab(d.TabSheetLotes);
            hands::press(d.SpeedButton1);
        }
        EXPECT_FALSE(d.login_alteracao_LoteAbatePreco);
        EXPECT_TRUE(g->readOnly());
        ui::ModalDriver m;
        m.on("F_LoginOrdemCompra", login("frigovale"));
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton1);
        EXPECT_TRUE(d.login_alteracao_LoteAbatePreco);
        EXPECT_FALSE(g->readOnly());
        // The grid and its columns have separate read-only flags. The login opens the grid as a
        // whole, yet a column can be edited just when its own flag is off as well.
        EXPECT_FALSE(g->column(heads).readOnly);
        // Quota validation of the demo keeps the carcass order's unit price closed; the total never opens.
        EXPECT_TRUE(g->column(g->columnOfField("VALOR_UNITARIO")).readOnly);
        EXPECT_TRUE(g->column(g->columnOfField("TOTAL")).readOnly);
        // Drops any edit left open, so that closing the window has no price line to store.
        d.Q_LoteAbatePreco->cancel();
    });
}

TEST_F(Lotes, ReleaseToBillingLocksTheLinesAndIsUndone) {
    abre();
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        // Answering no comes first, while the lot is unreleased, so the null date below shows that
        // the question alone writes nothing.
        prompts->answer(ui::mrNo, "Deseja liberar a ordem de compra para o faturamento?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
        EXPECT_TRUE(liberacao(2).isNull());

        prompts->answer(ui::mrYes, "Deseja liberar a ordem de compra para o faturamento?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
        EXPECT_FALSE(liberacao(2).isNull());
        // The same button now serves the undo, with its hint and icon exchanged, while the button
        // that opens the price lines for change is disabled.
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        EXPECT_EQ(d.b_LiberaFaturamento->hint(), "Desfaz Liberação da Ordem de Compra para o Faturamento.");
        EXPECT_EQ(d.b_LiberaFaturamento->icon().cacheKey(), F_OrdemCompra->ImageRetorna.cacheKey());
        // Mind the sense of this flag: it is false while the lot is released and true again after
        // the undo below.
        EXPECT_FALSE(d.liberado_faturamento);

        prompts->answer(ui::mrOk, "o lote ja foi liberado para o Faturamento");
        EXPECT_FALSE(altera(d, 21, "QUANTIDADE_ACERTO", 18));
        // Unlike the head-count refusal, which keeps the row in edit for correction, this one puts
        // the dataset back in browse, so no cancel is needed.
        EXPECT_EQ(d.Q_LoteAbatePreco->state(), db::DataSetState::Browse);
        EXPECT_EQ(preco(21, "QUANTIDADE_ACERTO").toInt(), 20);

        prompts->answer(ui::mrYes, "Deseja desfazer a liberação");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
        EXPECT_TRUE(liberacao(2).isNull());
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        EXPECT_TRUE(d.liberado_faturamento);
    });
    // A refusal is shown and nothing is released.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ESPECIE_PAUTA = NULL WHERE ID_LOTE_ABATE_PRECO = 22");
    noLote(1, [&](TF_OrdemCompraDetalhe& d) {
        prompts->answer(ui::mrYes, "Deseja liberar");
        // The missing value is reported after the user has confirmed, so the two answers are
        // queued in the order in which the prompts appear.
        prompts->answer(ui::mrOk, "Existe Classificação sem Espécie Pauta Preenchida.");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
    });
    // The release was undone above, so a null date here shows that the refused attempt wrote
    // nothing.
    EXPECT_TRUE(liberacao(2).isNull());
    // The demo's lot held by a settlement offers no undo.
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, CANCELADO) VALUES (900, 8, 1, 0)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (900, 1)");
    noLote(8, [&](TF_OrdemCompraDetalhe& d) { EXPECT_FALSE(d.b_LiberaFaturamento->isEnabled()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
