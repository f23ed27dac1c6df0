// Negotiation terms on the order window: the Funrural rate by the rancher's registration, the futures
// negotiation, the order's live-weight figures, the live-weight negotiation of a lot and the lock of the
// negotiation data by a release to billing.
#include "framework/rotinas.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace ordens_test {

namespace {
class Negociacao : public Ordens {
  protected:
    void TearDown() override {
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        Ordens::TearDown();
    }
};
}  // namespace

TEST_F(Negociacao, TheFunruralRateFollowsTheRanchersRegistration) {
    struct Caso {
        const char* nome;
        const char* sql;
        double aliquota;
        const char* rotulo;
    } casos[] = {
        {"natural person", "", 1.5, "1.5"},
        {"legal entity", "UPDATE KORVA_PEC.PECUARISTA SET TIPO_PESSOA = 'J' WHERE ID_ENTIDADE = 101", 2.05, "2.05"},
        {"own rate", "UPDATE KORVA_PEC.PECUARISTA SET INCIDENCIA_FUNRURAL = 'F', ALIQUOTA_FUNRURAL = 1.2 WHERE ID_ENTIDADE = 101", 1.2,
         "1.2"},
        // Not highlighted: nothing is retained; the label keeps the company's natural-person rate the show
        // step put there.
        {"not highlighted", "UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_ENTIDADE = 101", 0, "1.5"},
        // Free of Funrural: the labels are hidden with the rate reading 0.
        {"free order", "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 1", 0, "0"},
        {"settled", "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, ALIQUOTA_FUNRURAL) VALUES (3, 1, 0, 1.8)",
         1.8, "1,80"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TearDown();
        SetUp();
        if (*c.sql) exec(c.sql);
        abre();
        noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, c.aliquota);
            EXPECT_EQ(d.lblFunrural->caption(), c.rotulo);
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    }
}

TEST_F(Negociacao, FuturesNegotiationAndTheOrdersLiveWeightFigures) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_LIQUIDO_BALANCAO = 15400 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("UPDATE KORVA_PEC.PARAMETROS SET DIAS_LIMITE_ABATE = 30");
    // The company accepts futures negotiations and shows the order's live-weight figures.
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1, VISUALIZA_NEGOCIACAO_PESO_VIVO = 1, "
         "NEGOCIACAO_PESO_VIVO_LOTE = 0");
    abre();
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& o = d.ordem();
        ASSERT_TRUE(hands::tick(d.DBCheckBoxMercadoFuturo));
        EXPECT_EQ(o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "P");
        EXPECT_EQ(d.lblSituacaoMercadoFuturo->caption(), "Pendente");
        EXPECT_FALSE(d.lblSituacaoMercadoFuturo->isHidden());
        o.cancel();
    });
    // The box belongs to a pending order (7). An accepted negotiation keeps its situation; the box cleared drops it.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET NEGOCIACAO_MERCADO_FUTURO = 1, SITUACAO_NEGOCIACAO_M_FUTURO = 'A' "
         "WHERE ID_ORDEM_COMPRA_GADO = 7");
    recarrega(*janela);
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& o = d.ordem();
        EXPECT_EQ(d.lblSituacaoMercadoFuturo->caption(), "Aceita");
        ASSERT_TRUE(hands::tick(d.DBCheckBoxMercadoFuturo, false));
        EXPECT_TRUE(o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").isNull());
        EXPECT_TRUE(d.lblSituacaoMercadoFuturo->isHidden());
        o.cancel();
    });
    auto coluna = [&](const char* c) {
        return scalar(QString("SELECT %1 FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").arg(c));
    };
    // 32 weighed heads, 8 396 kg; origin 16 000 kg at 54 % negotiated, 15 400 kg at the plant scale.
    auto digita = [&](TF_OrdemCompraDetalhe& d, const char* origem) {
        hands::pickTab(d, "tabNegociacao");
        hands::pickTab(d.TabPesoVivo);
        hands::type(d.edtPesoOrigem, origem);
        hands::type(d.edtRendimentoNegociado, "54");
        hands::type(d.edtLucroLote, "-120");
    };
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        digita(d, "16000");
        // The figures wait in the order being edited and are stored with it.
        EXPECT_EQ(d.ordem().state(), db::DataSetState::Edit);
        EXPECT_TRUE(coluna("PESO_ORIGEM").isNull());
        hands::press(d.B_Grava);
    });
    EXPECT_NEAR(coluna("RENDIMENTO_REAL").toDouble(), 8396.0 / 16000 * 100, 1e-9);
    EXPECT_DOUBLE_EQ(coluna("QUEBRA_PESO_VIAGEM_CB").toDouble(), 18.75);                      // (16 000 − 15 400) / 32
    EXPECT_DOUBLE_EQ(coluna("QUEBRA_SOBRA_CB").toDouble(), Arredonda(2, (16000 * 0.54 - 8396) / 32));  // 7,63
    EXPECT_DOUBLE_EQ(coluna("PESO_ORIGEM").toDouble(), 16000);
    EXPECT_DOUBLE_EQ(coluna("RENDIMENTO_NEGOCIADO").toDouble(), 54);
    EXPECT_DOUBLE_EQ(coluna("PREJUIZO_LUCRO_LOTE").toDouble(), -120);
    EXPECT_DOUBLE_EQ(coluna("PESO_LIQUIDO_BALANCAO").toDouble(), 15400);
    // Figures typed into an order that is then dropped leave the stored ones alone.
    recarrega(*janela);
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_DOUBLE_EQ(d.edtPesoOrigem->value(), 16000);
        digita(d, "17000");
        d.ordem().cancel();
    });
    EXPECT_DOUBLE_EQ(coluna("PESO_ORIGEM").toDouble(), 16000);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, ALotsFarmWeightIsStoredOnlyWhenChangedAndNotOnceReleased) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VISUALIZA_NEGOCIACAO_PESO_VIVO = 1, NEGOCIACAO_PESO_VIVO_LOTE = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO) VALUES (31, 2, 1, 'V', 1, 32, 16000, 2, 0, 8000, 300)");
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_LoteAbateNegociacao;
        ui::DBGrid* g = d.gridLoteAbateNegociacao;
        // "Alterar Negociação Peso Vivo" on the lot's row, the figures typed, the grid left (its row posted).
        auto digita = [&](const QList<std::pair<const char*, const char*>>& campos) {
            hands::pickTab(d, "tabNegociacao");
            ASSERT_TRUE(hands::pickTab(d.TabPesoVivoLote));
            ASSERT_TRUE(q.locate("ID_LOTE_ABATE", 2));
            ASSERT_TRUE(hands::press(d.bNegociacaoPesoVivoLote));
            for (const auto& [campo, texto] : campos) hands::typeCell(g, q.recNo() - 1, g->columnOfField(campo), texto);
            hands::pickTab(d.TabGeral);
        };
        digita({{"RENDIMENTO_NEGOCIADO", "52"}});
        EXPECT_TRUE(scalar("SELECT RENDIMENTO_NEGOCIADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        digita({{"PESO_FAZENDA", "16000"}, {"RENDIMENTO_NEGOCIADO", "52"}});
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_FAZENDA FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toDouble(), 16000);
        // The live line takes the negotiated yield: (16 000 − 2 %) × 52 %.
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 31").toDouble(),
                         16000 * 0.98 * 0.52);
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", 2));
        EXPECT_EQ(q.fieldByName("RENDIMENTO").displayText(), "52,48");  // 8 396 kg of 16 000
        // Released to billing meanwhile: the tab, picked again, reads the lot anew and its change is refused.
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_LOTE_ABATE = 2");
        prompts->answer(ui::mrOk, "os dados da negociação não podem ser alterados com o Lote Liberado");
        digita({{"PESO_FAZENDA", "17000"}});
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_FAZENDA FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toDouble(), 16000);
        // The tab picked again reads the lots anew: the refused figure is dropped and the window closes.
        hands::pickTab(d.TabPesoVivoLote);
        EXPECT_EQ(q.state(), db::DataSetState::Browse);
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", 2));
        EXPECT_DOUBLE_EQ(q.fieldByName("PESO_FAZENDA").asFloat(), 16000);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, AReleaseLocksTheNegotiationDataAndItsUndoOpensIt) {
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.b_LiberaFaturamento->isEnabled());
        prompts->answer(ui::mrYes, "Deseja liberar a ordem de compra para o faturamento?");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
        EXPECT_FALSE(scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.edtPesoOrigem->isEnabled());
        EXPECT_TRUE(d.DBEdit2->isEnabled());  // the rancher stays open: the schedule is not closed
        prompts->answer(ui::mrYes, "Deseja desfazer a liberação");
        hands::pickTab(d.TabSheetLotes);
        hands::press(d.b_LiberaFaturamento);
        EXPECT_TRUE(scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        EXPECT_TRUE(d.DBEdit1->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// Every negotiation term of the header closes with the release and opens with its undo; the rancher, the
// property and the slaughter responsible follow the slaughter schedule instead.
TEST_F(Negociacao, AReleaseClosesEveryNegotiationTermAndTheScheduleTheRanchersOnes) {
    namespace hands = korva::test;
    const QStringList termos{"DBEdit1", "SpeedButton12", "DBEdit4", "b_moeda", "MovrenDBDateTimeEdit1",
                             "MovrenDBDateTimeEdit2", "cxDBRadioGroup1", "cxDBRadioGroupNegociacao", "DBEdt_Procedencia",
                             "b_destino_abate", "DBCheckBox2", "DBCheckBox4", "DBCheckBox1", "SpeedButton15",
                             "SpeedButton16"};
    const QStringList doPecuarista{"DBEdit2", "SpeedButton9", "DBEdit3", "SpeedButton10", "DBEDT_ResponsavelAbate",
                                   "BTN_ResponsavelAbate"};
    auto abertos = [](TF_OrdemCompraDetalhe& d, const QStringList& nomes) {
        QStringList r;
        for (const QString& n : nomes)
            if (auto* w = qobject_cast<QWidget*>(hands::findControl(d, n)); w && w->isEnabled()) r << n;
        return r;
    };
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(hands::pickTab(d, "TabSheetLotes"));
        hands::answerNext(ui::mrYes, "Deseja liberar a ordem de compra para o faturamento?");
        ASSERT_TRUE(hands::press(d, "b_LiberaFaturamento"));
        EXPECT_EQ(abertos(d, termos).join(","), "");
        EXPECT_EQ(abertos(d, doPecuarista).join(","), doPecuarista.join(","));  // the schedule is not closed
        hands::answerNext(ui::mrYes, "Deseja desfazer a liberação");
        ASSERT_TRUE(hands::press(d, "b_LiberaFaturamento"));
        EXPECT_EQ(abertos(d, termos).join(","), termos.join(","));
    });
    exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_FECHAMENTO = SYSDATE WHERE ID_ORDEM_COMPRA_GADO = 1");
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) { EXPECT_EQ(abertos(d, doPecuarista).join(","), ""); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, SpeciesPricesComeFromThePriceTableAndStayWhileTheOrderHasItems) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_PRECO_TABELA_OC = 1");
    exec("DELETE FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = 7");
    abre();
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        // One list of prices per species: the one on the "Preços Negociados" page.
        EXPECT_EQ(d.findChildren<ui::DBGrid*>("DBGridPrecosNegociados").size(), 1);
        EXPECT_EQ(d.DBGridPrecosNegociados->dataSource()->dataSet(), d.QNegociacaoEspecie);
        if (d.ordem().state() == db::DataSetState::Browse) d.ordem().edit();
        hands::pickTab(d.TabSheetPrecosNegociados);
        hands::press(d.cxButtonAlteraPrecoNegociado);
        db::Query& q = *d.QNegociacaoEspecie;
        ASSERT_GT(q.recordCount(), 0);
        EXPECT_EQ(q.fieldByName("VALOR_NEGOCIADO").asFloat(), q.fieldByName("VALOR_TABELA").asFloat());
        const int linhas = q.recordCount();
        hands::press(d.cxButtonAlteraPrecoNegociado);  // loading again adds nothing
        EXPECT_EQ(q.recordCount(), linhas);
        if (q.state() == db::DataSetState::Browse) q.edit();
        q.fieldByName("VALOR_NEGOCIADO").setValue(999);
        prompts->answer(ui::mrOk, "Atenção! Não é possível alterar a negociação existem itens lançados!");
        EXPECT_THROW(q.post(), ui::Abort);
        q.cancel();
        EXPECT_NE(scalar("SELECT MAX(VALOR_NEGOCIADO) FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_ORDEM_COMPRA_GADO = 7").toDouble(),
                  999);
        // Without items the negotiated price is written at once, and only it.
        exec("DELETE FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7");
        const double tabela = q.fieldByName("VALOR_TABELA").asFloat();
        q.edit();
        q.fieldByName("VALOR_NEGOCIADO").setValue(tabela + 7);
        q.post();
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_NEGOCIADO FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC WHERE ID_PRECO_ORIGINACAO_ITEM_OC = :I",
                                {{"I", q.fieldByName("ID_PRECO_ORIGINACAO_ITEM_OC").value()}})
                             .toDouble(),
                         tabela + 7);
        EXPECT_FALSE(q.updatesPending());
    });
    // Under the approval control an approved order's prices stay as they are.
    exec("UPDATE KORVA_PEC.PARAMETROS SET APROVACAO_ORDEM_COMPRA = 1");
    exec("INSERT INTO KORVA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, ID_ORDEM_COMPRA_GADO, ID_PRECO_ORIGINACAO_ITEM, "
         "VALOR_TABELA, VALOR_NEGOCIADO) SELECT 931, 3, MIN(ID_PRECO_ORIGINACAO_ITEM), 310, 312 FROM KORVA_PEC.PRECO_ORIGINACAO_ITEM");
    noEditor(*janela, 3, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.cxButtonAlteraPrecoNegociado->isEnabled());
        ASSERT_EQ(d.QNegociacaoEspecie->recordCount(), 1);
        EXPECT_THROW(d.QNegociacaoEspecie->edit(), ui::Abort);
        EXPECT_EQ(d.QNegociacaoEspecie->state(), db::DataSetState::Browse);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, ItemsTakeTheCommissionRatesOfTheNewAdvisersType) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_MODIFICA_OC = 1 WHERE ID_ORDEM_COMPRA_GADO = 4");
    exec("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET ALIQUOTA_COMISSAO = 0 WHERE ID_ORDEM_COMPRA_GADO IN (4, 7)");
    auto taxa = [&](int item) {
        return scalar("SELECT ALIQUOTA_COMISSAO FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ITEM_ORDEM_COMPRA_GADO = :I", {{"I", item}})
            .toDouble();
    };
    abre();
    noEditor(*janela, 4, [&](TF_OrdemCompraDetalhe& d) {
        // Opening keeps the rates the items have; the commission column shows for a rate per species.
        EXPECT_EQ(taxa(41), 0);
        EXPECT_FALSE(d.DBGridItens->isColumnHidden(d.DBGridItens->columnOfField("ALIQUOTA_COMISSAO")));
        d.vAssessorAnterior = "3002";  // another adviser was on the order before
        d.atualizaComissaoItens();
        EXPECT_DOUBLE_EQ(taxa(41), 1.5);
        EXPECT_DOUBLE_EQ(taxa(42), 1.25);
        // A species without a rate stops the pass; the items before it keep their new rate.
        exec("DELETE FROM KORVA_PEC.TIPO_COMISSAO_ESPECIE WHERE ID_ESPECIE_GADO = 2");
        exec("UPDATE KORVA_PEC.ITEM_ORDEM_COMPRA_GADO SET ALIQUOTA_COMISSAO = 0 WHERE ID_ORDEM_COMPRA_GADO = 4");
        d.Q_Item_Ordem_Compra_Gado->close();
        d.Q_Item_Ordem_Compra_Gado->open();
        d.vAssessorAnterior = "3002";
        try {
            d.atualizaComissaoItens();
            ADD_FAILURE() << "no error for a species without a rate";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString(e.what()),
                      "Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as Espécies informadas nos itens no "
                      "Tipo de Comissão [1]");
        }
        EXPECT_DOUBLE_EQ(taxa(41), 1.5);
        EXPECT_EQ(taxa(42), 0);
        d.Q_Item_Ordem_Compra_Gado->cancel();
    });
    // A pending order, not being modified, leaves its items alone.
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        d.vAssessorAnterior = "3002";
        d.atualizaComissaoItens();
        EXPECT_EQ(taxa(71), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, ItemsAreAddedToApprovedOrReceivedOrdersOnlyWhereQuotasOrNegotiatedSpeciesAreChecked) {
    const struct {
        int ordem;  // 3 approved, 8 received, 7 pending
        int cota, especie;
        bool inclui;
    } casos[] = {{3, 1, 0, true}, {8, 0, 1, true}, {3, 0, 0, false}, {8, 2, 0, false}, {7, 1, 1, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.ordem << " cota " << c.cota << " especie " << c.especie);
        TearDown();
        SetUp();
        exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = :C", {{"C", c.cota}});
        exec("UPDATE KORVA_PEC.PARAMETROS SET VALIDAR_ESPECIE_NEGOCIADA_OC = :E", {{"E", c.especie}});
        abre();
        noEditor(*janela, c.ordem, [&](TF_OrdemCompraDetalhe& d) { EXPECT_EQ(d.habilitaBotaoInclui(), c.inclui); });
    }
}

TEST_F(Negociacao, SlaughterTypeBuyerAndAccessoryExpenses) {
    abre();
    noEditor(*janela, 7, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& o = d.ordem();
        if (o.state() == db::DataSetState::Browse) o.edit();
        // Slaughter by others needs a warehouse for the rancher's stock; the panel follows the type.
        prompts->answer(ui::mrOk, "É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o Pecuarista");
        hands::choose(d.cxDBRadioGroup1, "Terceiros");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(d.PNL_ResponsavelAbate->isVisibleTo(&d));
        hands::choose(d.cxDBRadioGroup1, "Próprio");
        EXPECT_FALSE(d.PNL_ResponsavelAbate->isVisibleTo(&d));

        // The producer paying the freight takes the carrier away and locks its look-up; the buyer opens it again.
        hands::choose(d.MovrenDBRadioGroup1, "Produtor");
        EXPECT_TRUE(o.fieldByName("Código Transportadora").isNull());
        EXPECT_FALSE(d.b_transportadora->isEnabled());
        EXPECT_TRUE(d.DBEdit6->isReadOnly());
        hands::choose(d.MovrenDBRadioGroup1, "Comprador");
        EXPECT_TRUE(d.b_transportadora->isEnabled());
        EXPECT_FALSE(d.DBEdit6->isReadOnly());

        // A live-weight negotiation shows the lot prices' live-weight page.
        hands::choose(d.cxDBRadioGroupNegociacao, "Peso Vivo");
        EXPECT_TRUE(d.TabSheetPesoVivo->tabVisible());
        hands::choose(d.cxDBRadioGroupNegociacao, "Peso Morto");
        EXPECT_FALSE(d.TabSheetPesoVivo->tabVisible());

        // The buyer by its employee code.
        hands::type(d.DBEdit7, "41");
        EXPECT_EQ(o.fieldByName("Comprador Ordem Compra").asString(), "Marta Faturista");
        hands::type(d.DBEdit7, "0");
        EXPECT_TRUE(o.fieldByName("Comprador Ordem Compra").isNull());
        prompts->answer(ui::mrOk, "O Código selecionado não é um Funcionário Comprador válido! ");
        hands::type(d.DBEdit7, "999");
        EXPECT_TRUE(o.fieldByName("Código Funcionário").isNull());
        exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 41");
        prompts->answer(ui::mrOk, "Atenção! Esse Comprador encontra-se inativado no Sistema.");
        EXPECT_FALSE(hands::type(d.DBEdit7, "41"));  // refused: the focus stays in the field

        // The accessory expenses switch stays open until the order has a settlement that stands.
        d.habilitaDesconsideraDespesa(7);
        EXPECT_TRUE(d.DBCheckDesconsideraDespesaAcessoria->isEnabled());
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (77, 7, 1)");
        d.habilitaDesconsideraDespesa(7);
        EXPECT_TRUE(d.DBCheckDesconsideraDespesaAcessoria->isEnabled());
        exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO) VALUES (78, 7, 0)");
        d.habilitaDesconsideraDespesa(7);
        EXPECT_FALSE(d.DBCheckDesconsideraDespesaAcessoria->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
