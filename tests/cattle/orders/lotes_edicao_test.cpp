// Editing on the lot page: a price row recomputed as its cells are entered, the Funrural of a row, the
// lot list's columns, the check before a new lot, cancelling and returning a lot, the weighing commands.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/portas_pesagem.h"
#include "framework/pesquisa_global2.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

namespace {

class LotesEdicao : public Ordens {
  protected:
    void TearDown() override {
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        pesagem::geraPesagemCarcaca = nullptr;
        pesagem::reclassificaPesagens = nullptr;
        pesagem::tabelaDesconto = nullptr;
        Ordens::TearDown();
    }
    static double valor(TF_OrdemCompraDetalhe& d, const char* campo) { return d.Q_LoteAbatePreco->fieldByName(campo).asFloat(); }
    // "Altera Preços do Lote" pressed and the login answered: the lines open for their prices.
    static void alteraPrecos(TF_OrdemCompraDetalhe& d) {
        ui::ModalDriver m;
        m.on("F_LoginOrdemCompra", &Ordens::entraNoLogin);
        ASSERT_TRUE(hands::press(d.SpeedButton1));
        ASSERT_NE(d.Q_LoteAbatePreco->state(), db::DataSetState::Browse);
    }
};

}  // namespace

TEST_F(LotesEdicao, ALiveRowFollowsItsCellsPerArrobaAndPerKilogram) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
         "VALUES (31, 2, 1, 'V', 2, 3, 2, 400, 0, 0, 400, 300)");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIGITA_FUNRURAL_ORDEM_COMPRA = 1");
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        // The live-weight page shows the one line.
        auto digita = [&](const char* campo, const QString& texto) {
            ASSERT_TRUE(hands::typeCell(g, 0, g->columnOfField(campo), texto)) << campo;
        };
        hands::pickTab(d.TabSheetLotes);
        alteraPrecos(d);  // the live-weight lines, opened for their prices
        ASSERT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_LOTE_ABATE_PRECO").asInteger(), 31);
        d.v_aliquota_funrural = 0;  // no rate of the order: 2,3 %
        // No discount applied and none of the typification: net = gross; the settled heads follow the heads.
        digita("PESO", "450");
        EXPECT_DOUBLE_EQ(valor(d, "PESO_LIQUIDO"), 450);
        EXPECT_DOUBLE_EQ(valor(d, "QUANTIDADE_ACERTO"), 3);
        EXPECT_DOUBLE_EQ(valor(d, "TOTAL"), 9000);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_DESCONTO_FUNRURAL"), 9000 * 0.023);
        digita("DESCONTO EFETUADO", "2");
        EXPECT_DOUBLE_EQ(valor(d, "PESO_LIQUIDO"), 441);
        EXPECT_DOUBLE_EQ(valor(d, "TOTAL"), 441 * 300 / 15.0);
        digita("DESCONTO EFETUADO", "0");
        // The company buying per kilogram: the same gross weight typed again works the total out again.
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'K'");
        digita("PESO", "450");
        EXPECT_DOUBLE_EQ(valor(d, "PESO"), 450);
        EXPECT_DOUBLE_EQ(valor(d, "TOTAL"), 135000);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_DESCONTO_FUNRURAL"), 135000 * 0.023);
        // A Funrural-free order keeps the row's own value.
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
        digita("VALOR_DESCONTO_FUNRURAL", "7");
        digita("VALOR_UNITARIO", "310");
        EXPECT_DOUBLE_EQ(valor(d, "TOTAL"), 139500);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_DESCONTO_FUNRURAL"), 7);
        d.Q_LoteAbatePreco->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The class, typification and quality of a live-weight line are chosen with the buttons of their cells once
// its prices are opened; the slaughter list can be asked for a lot with no weighing yet, and says so.
TEST_F(LotesEdicao, TheLookupsOfALiveLineHaveTheirButtonsAndTheListPrintsWithoutWeighings) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec(
        "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
        "TIPO_PESO, ID_TIPIFICACAO_GADO, "
        "QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO) "
        "VALUES (31, 2, 1, 'V', 2, 3, 2, 400, 0, 0, 400, 300)");
    exec("DELETE FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 2");
    const QVariant tipificacao = scalar("SELECT MAX(ID_TIPIFICACAO_GADO) FROM KORVA_PEC.TIPIFICACAO_GADO");
    const QVariant qualidade = scalar("SELECT MAX(ID_QUALIDADE_CARCACA) FROM KORVA_PEC.QUALIDADE_CARCACA");
    ASSERT_FALSE(tipificacao.isNull());
    ASSERT_FALSE(qualidade.isNull());
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheetLotes);
        EXPECT_TRUE(d.SpeedButton3->isEnabled());
        prompts->answer(ui::mrOk, "Não há dados para impressão do relatório!");
        hands::press(d.SpeedButton3);
        alteraPrecos(d);
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        QVariant escolha;
        ui::ModalDriver m;
        m.otherwise([&](ui::Form& f) {
            auto* p = qobject_cast<TPesquisaBase*>(&f);
            if (!p) return int(ui::mrCancel);
            EXPECT_TRUE(p->Query->locate(p->Query->field(0).fieldName(), escolha));
            return int(ui::mrOk);
        });
        auto botao = [&](const char* campo, const QVariant& valor) {
            const int c = g->columnOfField(campo);
            ASSERT_GE(c, 0) << campo;
            EXPECT_EQ(g->columnButton(c), ui::DBGrid::CellButton::Ellipsis) << campo;
            ASSERT_TRUE(hands::clickCell(g, 0, c)) << campo;  // the cell in view
            const QRect r = g->cellButtonRect(g->model()->index(0, c));
            ASSERT_FALSE(r.isEmpty()) << campo;
            escolha = valor;
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        };
        // The cells take no typed text: a description typed there would name no class and never be stored.
        for (const char* campo : {"CLASSIFICACAO", "TIPIFICACAO", "DESCRICAO"}) {
            const int c = g->columnOfField(campo);
            if (c < 0 || !g->column(c).visible) continue;
            const QString antes = d.Q_LoteAbatePreco->fieldByName(campo).asString();
            ASSERT_TRUE(hands::clickCell(g, 0, c)) << campo;
            hands::pressKey(g, "F2");
            EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr) << campo << ": an editor opened";
            QTest::keyClicks(QApplication::focusWidget(), "XYZ");
            ASSERT_TRUE(hands::clickCell(g, 0, g->columnOfField("PESO")));
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName(campo).asString(), antes) << campo;
        }
        botao("TIPIFICACAO", tipificacao);
        EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_TIPIFICACAO_GADO").asInteger(), tipificacao.toInt());
        // The quality, where its column is shown.
        if (const int c = g->columnOfField("DESCRICAO"); c >= 0 && g->column(c).visible) {
            botao("DESCRICAO", qualidade);
            EXPECT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_QUALIDADE_CARCACA").asInteger(), qualidade.toInt());
        }
        d.Q_LoteAbatePreco->cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The carcass row 22 of lot 2 (12 cows), its cells typed once its prices are opened: its net weight is the
// newest weighings of its class, as many as the heads settled, less the discount applied. (The weight
// discount is a live-weight column: a carcass row does not show it.)
TEST_F(LotesEdicao, ADeadRowTakesTheNewestWeighingsOfItsClass) {
    auto precos = [&](const std::function<void(TF_OrdemCompraDetalhe&, const std::function<void(const char*, double)>&)>& faz) {
        noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
            hands::pickTab(d.TabSheetLotes);
            alteraPrecos(d);
            ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
            const int linha = hands::rowShowing(g, "298,00");
            ASSERT_GE(linha, 0);
            faz(d, [&](const char* campo, double v) {
                ASSERT_TRUE(hands::typeCell(g, linha, g->columnOfField(campo), QString::number(v))) << campo;
                ASSERT_EQ(d.Q_LoteAbatePreco->fieldByName("ID_LOTE_ABATE_PRECO").asInteger(), 22);
            });
            d.Q_LoteAbatePreco->cancel();
        });
    };
    abre();
    precos([&](TF_OrdemCompraDetalhe& d, const auto& digita) {
        struct Caso {
            int cabecas;
            double desconto, liquido;
        } casos[] = {
            {12, 0, 2668.5},
            {1, 0, 114.0 + 112.5},            // the newest cow alone
            {2, 2, (226.5 + 225.75) * 0.98},  // the two newest, 2 % off
            {2, 0, 226.5 + 225.75},
        };
        for (const Caso& c : casos) {
            // The discount typed sets the settled heads back to the heads: they are typed after it.
            digita("DESCONTO EFETUADO", c.desconto);
            digita("QUANTIDADE_ACERTO", c.cabecas);
            EXPECT_NEAR(valor(d, "PESO_LIQUIDO"), c.liquido, 1e-9) << c.cabecas << " " << c.desconto;
        }
        // The look-ups serve live-weight orders only: F3 on the typification cell opens none.
        ui::DBGrid* g = d.cxGrid1DBBandedTableView1;
        ui::ModalDriver m;
        m.otherwise([](ui::Form& f) {
            ADD_FAILURE() << f.objectName().toStdString() << " opened";
            return int(ui::mrCancel);
        });
        ASSERT_TRUE(hands::clickCell(g, g->currentIndex().row(), g->columnOfField("TIPIFICACAO")));
        ASSERT_TRUE(hands::pressKey(g, "F3"));
    });
    // A row of a quality no weighing of the lot has: no weight.
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET ID_QUALIDADE_CARCACA = 2 WHERE ID_LOTE_ABATE_PRECO = 22");
    precos([&](TF_OrdemCompraDetalhe& d, const auto& digita) {
        digita("QUANTIDADE_ACERTO", 3);
        EXPECT_DOUBLE_EQ(valor(d, "PESO_LIQUIDO"), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, TheLotListColumnsAndANewLotCheck) {
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& l = *d.Q_LoteAbate;
        ASSERT_TRUE(l.locate("ID_LOTE_ABATE", 2));
        EXPECT_EQ(l.fieldByName("SITUACAO_LOTE_GRID").asString(), "ABATIDO");
        EXPECT_EQ(l.fieldByName("PECUARISTA").asString(), "João Batista Ferreira");
        EXPECT_EQ(l.fieldByName("ESPECIE").asString(), "BOI, VACA");
        EXPECT_EQ(l.fieldByName("SITUACAO_LOTE_DESCRICAO").asString(), "Não");
        EXPECT_DOUBLE_EQ(l.fieldByName("QUANTIDADE_PREVISTA").asFloat(), 21 + 11);
        EXPECT_EQ(l.fieldByName("EXISTE_ACERTO").asInteger(), 0);
        EXPECT_TRUE(d.SpeedButton3->isEnabled());

        exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
             "QUANTIDADE) VALUES (1, 101, 1, 20)");
        prompts->answer(ui::mrOk, "Esta Ordem de Compra já foi recebida.");
        EXPECT_FALSE(d.LancarLoteAbatePreco(1));
        EXPECT_TRUE(d.LancarLoteAbatePreco(7));
        exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (60, 7)");
        prompts->answer(ui::mrOk, "Já existe um Lote Abate lançado para esta Ordem de Compra");
        EXPECT_FALSE(d.LancarLoteAbatePreco(7));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, ACarcassOrderLeavesOutAStartedLotWhosePensHoldNoHead) {
    // The demo lot 2 is started; its pen is tied to a reception item whose heads each case sets.
    exec("INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO, "
         "QUANTIDADE) VALUES (1, 101, 1, 0)");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_CURRAL SET ID_ITEM_RECEBIMENTO_GADO = 1 WHERE ID_LOTE_ABATE_CURRAL = 601");
    struct Caso {
        const char* nome;
        const char* pesoMorto;
        int cabecas;
        bool iniciado, listado;
    } casos[] = {
        {"carcass order, started, pens emptied", "1", 0, true, false},
        {"carcass order, started, heads penned", "1", 20, true, true},
        {"carcass order, not started", "1", 0, false, true},
        {"live order", "0", 0, true, true},
        {"order without the weight flag is live", "NULL", 0, true, true},
    };
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            exec(QString("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = %1 WHERE ID_ORDEM_COMPRA_GADO = 1").arg(c.pesoMorto));
            exec("UPDATE KORVA_PEC.ITEM_RECEBIMENTO_GADO SET QUANTIDADE = :Q WHERE ID_ITEM_RECEBIMENTO_GADO = 1", {{"Q", c.cabecas}});
            exec(QString("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_INICIO = %1 WHERE ID_LOTE_ABATE = 2")
                     .arg(c.iniciado ? "TRUNC(SYSDATE) - 6" : "NULL"));
            d.abreLotesAbate();
            EXPECT_EQ(d.Q_LoteAbate->locate("ID_LOTE_ABATE", 2), c.listado);
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, TheDiscountTabFollowsTheSpeciesCopiedIntoAndRemovedFromTheOrder) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1");
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& t = *d.Q_TabelaDesconto;
        auto linhas = [&t] {
            QList<int> ids;
            for (t.first(); !t.eof(); t.next()) ids << t.fieldByName("ID_TABELA_DESCONTO").asInteger();
            std::sort(ids.begin(), ids.end());
            return ids;
        };
        // Bulls (classes 1 and 3: rows 601 to 603) and cows (classes 2 and 5: rows 604 and 605) saved on the order.
        d.incluirTabelaDescontoEspecie(1);
        d.incluirTabelaDescontoEspecie(2);
        EXPECT_EQ(linhas(), (QList<int>{601, 602, 603, 604, 605}));
        // The cows leave with their only item; the bulls stay while another item carries them.
        d.removerTabelaDescontoEspecie(12, 2);
        d.removerTabelaDescontoEspecie(0, 1);
        EXPECT_EQ(linhas(), (QList<int>{601, 602, 603}));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, AnEmptyLotIsCancelledAndReturnedUnderTheDailyPurchaseLimit) {
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA) VALUES (60, 4, 60, 1)");
    abre();
    noEditor(*janela, 4, [&](TF_OrdemCompraDetalhe& d) {
        // Without the daily purchase limit both buttons stay hidden.
        exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 0");
        d.AtivaBotoesLote();
        EXPECT_TRUE(d.btnCancelaLote->isHidden());
        EXPECT_TRUE(d.btnRetornaLote->isHidden());
        exec("UPDATE KORVA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1");
        d.AtivaBotoesLote();
        ASSERT_FALSE(d.btnCancelaLote->isHidden());
        EXPECT_TRUE(d.btnCancelaLote->isEnabled());
        prompts->answer(ui::mrYes, "Confirma o cancelamento do Lote 60?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.btnCancelaLote);
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 60").toString(), "C");
        EXPECT_EQ(d.Q_LoteAbate->fieldByName("SITUACAO_LOTE_DESCRICAO").asString(), "Sim");
        EXPECT_FALSE(d.btnRetornaLote->isHidden());
        EXPECT_TRUE(d.btnCancelaLote->isHidden());
        prompts->answer(ui::mrNo, "Confirma o retono do Lote 60?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.btnRetornaLote);
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 60").toString(), "C");
        prompts->answer(ui::mrYes, "Confirma o retono do Lote 60?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.btnRetornaLote);
        EXPECT_EQ(scalar("SELECT SITUACAO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 60").toString(), "A");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, WeighingCommandsAndDiscountTablesGoThroughTheWeighingModule) {
    int geradas = 0, reclassificadas = 0;
    QStringList tabelas;
    pesagem::geraPesagemCarcaca = [&](TF_OrdemCompraDetalhe&) { ++geradas; };
    pesagem::reclassificaPesagens = [&](TF_OrdemCompraDetalhe&) { ++reclassificadas; };
    pesagem::tabelaDesconto = [&](TF_OrdemCompraDetalhe&, const QString& acao) { tabelas << acao; };
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1");  // the discount-table page shows
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton2);
        hands::press(d.SpeedButton4);
        hands::pickTab(d.tabTabelaDesconto);
        hands::press(d.btnIncluirTabelaDesconto);
        hands::press(d.btnAlterarTabelaDesconto);
        EXPECT_TRUE(d.Q_TabelaDesconto->active());
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
        prompts->answer(ui::mrOk, "Atenção! Acerto liberado!");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.SpeedButton4);
    });
    EXPECT_EQ(geradas, 1);
    EXPECT_EQ(reclassificadas, 1);
    EXPECT_EQ(tabelas, (QStringList{"inclui", "altera"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(LotesEdicao, PriceRowsCarryTheContractPriceAndTheLotFigures) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = 1, VALOR_BASE_MACHO = 300, PERCENTUAL_ACRESCIMO_FUNRURAL = 1.5, "
         "AJUSTE_MACHO_PRAZO = 2, TIPO_AJUSTE_MACHO_PRAZO = 'V' WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET VALOR_BONUS_DESCONTO = -1, TIPO_VALOR = 'P', ACRESCIMO_HABILITACAO = 1.5, "
         "TP_ACRESCIMO_HABILITACAO = 'V', VALOR_BONUS = 10, TIPO_BONUS = 'V' WHERE ID_LOTE_ABATE_PRECO = 21");
    exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_DESPESAS, VALOR_ADIANTAMENTO, VALOR_FUNRURAL) "
         "VALUES (5, 1, 0, 100, 1000, 250)");
    exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (5, 2)");
    // The settlement's note withholds IRRF 40.00 and CSLL 12.00; a rate that is not taxed and the taxes of its
    // complementary note do not count.
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (5, 9001, 'N')");
    exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (5, 9002, 'C')");
    for (const char* t : {"(9001, 5, 1, 40)", "(9001, 5, 3, 7)", "(9001, 11, 1, 12)", "(9002, 5, 1, 30)", "(9002, 11, 1, 9)"})
        exec(QString("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, "
                     "VALOR_CREDITADO) VALUES %1").arg(t));
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 21));
        // Base 300 + 1,5 % + 2 = 306,5; 1 % off and 1,5 more: 304,935 to 304,94.
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_BASE"), 306.5);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_NEGOCIADO"), 304.94);
        // Less the typification's 3 % (9,15), plus the bonus 10.
        EXPECT_DOUBLE_EQ(valor(d, "UNITARIO_CALCULADO"), 304.94 - 9.15 + 10);
        const double bois = 5727.5 * 318 / 15, vacas = 2668.5 * 298 / 15;
        EXPECT_DOUBLE_EQ(valor(d, "TOTAL_GERAL"), 174437.2);
        EXPECT_DOUBLE_EQ(valor(d, "PERCENTUAL_TOTAL"), std::round(bois * 10000 / (bois + vacas)) / 100);
        EXPECT_DOUBLE_EQ(valor(d, "DESPESAS"), 100);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_FUNRURAL"), 250);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_IRRF"), 40);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_CSLL"), 12);
        EXPECT_NEAR(valor(d, "VALOR_TOTAL_GERAL"), 174437.2 - 100 - 1000 - 250 - 40 - 12, 1e-6);
        ASSERT_TRUE(d.Q_LoteAbatePreco->locate("ID_LOTE_ABATE_PRECO", 22));
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_BASE"), 306.5);
        EXPECT_DOUBLE_EQ(valor(d, "VALOR_NEGOCIADO"), 306.5);  // neither bonus nor increment on the cows
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
