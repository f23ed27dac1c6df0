// The slaughter-schedule window opened from an order's lot page: the day's lots and totals, a new lot at
// the end of the day, moves, deletion refused while the lot holds pens, and the controls the day's export
// and first weighing lock.
#include <tuple>

#include "cattle/orders/ordem_compra_altera_escala_abate.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {
class EscalaJanela : public Ordens {
  protected:
    void TearDown() override {
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        Ordens::TearDown();
    }
    // Runs `work` in the schedule window of order `ordem`'s lot page.
    void naEscala(int ordem, const std::function<void(TF_OrdemCompraAlteraEscalaAbate&)>& work) {
        noEditor(*janela, ordem, [&](TF_OrdemCompraDetalhe& d) {
            ui::ModalDriver m;
            m.on("F_OrdemCompraAlteraEscalaAbate", [&](ui::Form& f) {
                work(static_cast<TF_OrdemCompraAlteraEscalaAbate&>(f));
                return int(ui::mrCancel);
            });
            hands::pickTab(d.TabSheetLotes);
            hands::press(d.btnEscalaAbate);
        });
    }
    int sequencia(int lote) {
        return scalar("SELECT SEQUENCIA FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toInt();
    }
};
}  // namespace

TEST_F(EscalaJanela, ANewLotJoinsTheEndOfTheDayMovesAndIsDeleted) {
    // Order 3's lot on order 7's slaughter day, seventh in the sequence, with 12 cows in its pen.
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA) SELECT 70, 3, 70, 7, "
         "DATA_ABATE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_ESPECIE_GADO, QUANTIDADE) VALUES (700, 2, 12)");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, NUMERO_CURRAL) "
         "VALUES (700, 70, 700, 'C-07')");
    abre();
    naEscala(7, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        ASSERT_EQ(e.MainTable->recordCount(), 1);
        EXPECT_FALSE(e.DBLookupComboBox1->isEnabled());
        EXPECT_EQ(e.MainTable->fieldByName("CURRAL").asString(), "C-07");
        EXPECT_EQ(e.lblTotalVaca->caption(), "12");
        EXPECT_EQ(e.lblTotalGeral->caption(), "12");
        hands::press(e.B_Novo);
        ASSERT_EQ(e.MainTable->recordCount(), 2);
        const int novo = scalar("SELECT MAX(ID_LOTE_ABATE) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 7").toInt();
        EXPECT_EQ(sequencia(novo), 8);
        // The order has its lot now: a second one waits for the cattle.
        prompts->answer(ui::mrOk, "Já existe um Lote Abate lançado para esta Ordem de Compra");
        hands::press(e.B_Novo);
        ASSERT_TRUE(e.MainTable->locate("ID_LOTE_ABATE", novo));
        hands::press(e.SpeedButton3);
        EXPECT_EQ(sequencia(novo), 7);
        EXPECT_EQ(sequencia(70), 8);
        EXPECT_EQ(e.MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), novo);
        hands::press(e.SpeedButton1);
        EXPECT_EQ(sequencia(novo), 8);
        // With the schedule closing at the first weighing, a weighed carcass of the day stops the moves.
        exec("UPDATE KORVA_PEC.PARAMETROS SET FECHAMENTO_ESCALA_ABATE = 1");
        ASSERT_TRUE(hands::press(e.B_Localiza));
        EXPECT_TRUE(e.SpeedButton1->isEnabled());
        exec("INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES (7001, 70, 120, 121)");
        ASSERT_TRUE(hands::press(e.B_Localiza));
        EXPECT_FALSE(e.SpeedButton1->isEnabled());
        EXPECT_FALSE(e.SpeedButton3->isEnabled());
        // A lot with pens stays; the new one goes.
        ASSERT_TRUE(e.MainTable->locate("ID_LOTE_ABATE", 70));
        prompts->answer(ui::mrOk, "O Lote não pode ser excluído.");
        hands::press(e.B_Exclui);
        ASSERT_TRUE(e.MainTable->locate("ID_LOTE_ABATE", novo));
        hands::press(e.B_Exclui);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 7").toInt(), 0);
        EXPECT_EQ(e.MainTable->recordCount(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The lots menu's "Detalhe" opens the schedule as its button does; the schedule lists the day's lots under
// its nine titles, no field of its query shown by name.
TEST_F(EscalaJanela, TheLotsMenuOpensTheScheduleWithItsNineTitledColumns) {
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        QStringList titulos;
        ui::ModalDriver m;
        m.on("F_OrdemCompraAlteraEscalaAbate", [&](ui::Form& f) {
            auto& e = static_cast<TF_OrdemCompraAlteraEscalaAbate&>(f);
            for (int i = 0; i < e.DBGrid1->columnCount(); ++i)
                if (e.DBGrid1->column(i).visible) titulos << e.DBGrid1->queryModel()->columnCaption(i);
            EXPECT_GT(e.MainTable->recordCount(), 0);
            return int(ui::mrCancel);
        });
        hands::pickTab(d.TabSheetLotes);
        ASSERT_TRUE(hands::chooseMenu(d, "Detalhe"));
        EXPECT_EQ(titulos, (QStringList{"Sequência", "Lote", "Curral", "O. Compra", "Pecuarista",
                                        "Observação", "Espécie", "Qtd. Prevista", "Quantidade"}));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(EscalaJanela, AnExportedDayAllowsNeitherNewLotsNorDeletionsNorMoves) {
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA) SELECT 70, 3, 70, 1, "
         "DATA_ABATE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    exec("INSERT INTO ALL_USERS (USERNAME, USER_ID) VALUES ('ROZU', 990)");
    exec("CREATE TABLE \"ROZU.HISTORICO_EXPORTACAO_ESCALA\" (DATA_ABATE DATE, CODIGO_EMPRESA NUMBER(5))");
    exec("INSERT INTO \"ROZU.HISTORICO_EXPORTACAO_ESCALA\" (DATA_ABATE, CODIGO_EMPRESA) SELECT DATA_ABATE, 1 FROM "
         "KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
    abre();
    naEscala(7, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        EXPECT_EQ(e.MainTable->recordCount(), 1);
        for (QWidget* b : std::initializer_list<QWidget*>{e.B_Novo, e.B_Exclui, e.SpeedButton1, e.SpeedButton3})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The moves reorder the day on the line the order browser works on, not on the schedule's own line: with
// the order moved to a second line after the browser listed it on the first, moving its lot changes nothing
// on the second line's day.
TEST_F(EscalaJanela, TheMovesFollowTheBrowsersLineNotTheSchedulesOwn) {
    for (auto [lote, ordem, sequencia] : {std::tuple{970, 3, 1}, {971, 6, 2}, {972, 1, 3}})
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA) SELECT :L, :O, :L, "
             ":S, DATA_ABATE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7",
             {{"L", lote}, {"O", ordem}, {"S", sequencia}});
    abre();
    ASSERT_EQ(janela->linhaProducao(), 1);
    exec("INSERT INTO KORVA_PCP.LINHA_PRODUCAO (ID_LINHA_PRODUCAO, CODIGO_EMPRESA, DESCRICAO, ATIVA, TIPO_PROCESSO, "
         "PESAGEM_ITEM_RECEBIMENTO, UTILIZA_INTEG_API_ARDENO) "
         "VALUES (2, 1, 'Abate de Ovinos', 1, 'M', 0, 0)");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_LINHA_PRODUCAO = 2 WHERE ID_ORDEM_COMPRA_GADO IN (3, 6, 7)");
    naEscala(7, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        EXPECT_EQ(e.DBLookupComboBox1->currentText(), "Abate de Ovinos");
        ASSERT_EQ(e.MainTable->recordCount(), 2);
        ASSERT_TRUE(hands::clickRow(e.DBGrid1, hands::rowShowing(e.DBGrid1, "970")));
        ASSERT_EQ(e.MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 970);
        ASSERT_TRUE(e.SpeedButton1->isEnabled());
        hands::press(e.SpeedButton1);
        EXPECT_EQ(sequencia(970), 1);
        EXPECT_EQ(sequencia(971), 2);
        EXPECT_EQ(sequencia(972), 3);
        EXPECT_EQ(e.MainTable->fieldByName("ID_LOTE_ABATE").asInteger(), 970);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The schedule offers the lines of the companies the user is granted: one granted none is offered none.
TEST_F(EscalaJanela, AUserGrantedNoCompanyIsOfferedNoLine) {
    abre();
    exec("DELETE FROM KORVA.PERMISSAO_EMPRESA WHERE USUARIO = 'FATURISTA'");
    naEscala(7, [&](TF_OrdemCompraAlteraEscalaAbate& e) {
        EXPECT_EQ(e.DBLookupComboBox1->count(), 0);
        EXPECT_EQ(e.MainTable->recordCount(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
