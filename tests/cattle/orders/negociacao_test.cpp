// Negotiation terms on the order window: the Funrural rate by the rancher's registration, the futures
// negotiation, the order's live-weight figures, the live-weight negotiation of a lot and the lock of the
// negotiation data by a release to billing.
#include "framework/rotinas.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/cattle/orders/ordens_fixture.h"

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
        // Not highlighted: the label keeps the company's natural-person rate the show step put there.
        {"not highlighted", "UPDATE KORVA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 0 WHERE ID_ENTIDADE = 101", 2.3, "1.5"},
        {"free order", "UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET FUNRURAL_LIVRE = 1 WHERE ID_ORDEM_COMPRA_GADO = 1", 0, ""},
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
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& o = d.ordem();
        if (o.state() == db::DataSetState::Browse) o.edit();
        d.HabilitaNegociacaoMercadoFuturo(true);
        EXPECT_EQ(o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").asString(), "P");
        EXPECT_EQ(d.lblSituacaoMercadoFuturo->caption(), "Pendente");
        EXPECT_FALSE(d.lblSituacaoMercadoFuturo->isHidden());
        // An accepted negotiation keeps its situation.
        o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").setValue("A");
        d.HabilitaNegociacaoMercadoFuturo(true);
        EXPECT_EQ(d.lblSituacaoMercadoFuturo->caption(), "Aceita");
        d.HabilitaNegociacaoMercadoFuturo(false);
        EXPECT_TRUE(o.fieldByName("SITUACAO_NEGOCIACAO_M_FUTURO").isNull());
        EXPECT_TRUE(d.lblSituacaoMercadoFuturo->isHidden());
        o.cancel();

        // 32 weighed heads, 8 396 kg; origin 16 000 kg at 54 % negotiated, 15 400 kg at the plant scale.
        exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_LIQUIDO_BALANCAO = 15400 WHERE ID_ORDEM_COMPRA_GADO = 1");
        d.edtPesoOrigem->setValue(16000);
        d.edtRendimentoNegociado->setValue(54);
        d.calculaNegociacaoPesoVivo();
        auto coluna = [&](const char* c) {
            return scalar(QString("SELECT %1 FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 1").arg(c)).toDouble();
        };
        EXPECT_NEAR(coluna("RENDIMENTO_REAL"), 8396.0 / 16000 * 100, 1e-9);
        EXPECT_DOUBLE_EQ(coluna("QUEBRA_PESO_VIAGEM_CB"), 18.75);                      // (16 000 − 15 400) / 32
        EXPECT_DOUBLE_EQ(coluna("QUEBRA_SOBRA_CB"), Arredonda(2, (16000 * 0.54 - 8396) / 32));  // 7,63
        EXPECT_DOUBLE_EQ(coluna("PESO_ORIGEM"), 16000);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, ALotsFarmWeightIsStoredOnlyWhenChangedAndNotOnceReleased) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PESO_MORTO = 0 WHERE ID_ORDEM_COMPRA_GADO = 1");
    exec("INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, ID_TIPIFICACAO_GADO, "
         "QUANTIDADE, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO, VALOR_UNITARIO) VALUES (31, 2, 1, 'V', 1, 32, 16000, 2, 0, 8000, 300)");
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& q = *d.Q_LoteAbateNegociacao;
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", 2));
        d.bNegociacaoPesoVivoLote->click();
        q.fieldByName("RENDIMENTO_NEGOCIADO").setValue(52);
        try {
            q.post();
        } catch (const ui::Abort&) {
        }
        EXPECT_TRUE(scalar("SELECT RENDIMENTO_NEGOCIADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        q.edit();
        q.fieldByName("PESO_FAZENDA").setValue(16000);
        q.fieldByName("RENDIMENTO_NEGOCIADO").setValue(52);
        q.post();
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_FAZENDA FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toDouble(), 16000);
        // The live line takes the negotiated yield: (16 000 − 2 %) × 52 %.
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_LIQUIDO FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = 31").toDouble(),
                         16000 * 0.98 * 0.52);
        EXPECT_EQ(q.fieldByName("RENDIMENTO").displayText(), "52,48");  // 8 396 kg of 16 000
        exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE WHERE ID_LOTE_ABATE = 2");
        d.abreLoteAbateNegociacao();
        ASSERT_TRUE(q.locate("ID_LOTE_ABATE", 2));
        q.edit();
        q.fieldByName("PESO_FAZENDA").setValue(17000);
        prompts->answer(ui::mrOk, "os dados da negociação não podem ser alterados com o Lote Liberado");
        try {
            q.post();
        } catch (const ui::Abort&) {
        }
        q.cancel();
        EXPECT_DOUBLE_EQ(scalar("SELECT PESO_FAZENDA FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").toDouble(), 16000);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Negociacao, AReleaseLocksTheNegotiationDataAndItsUndoOpensIt) {
    abre();
    noEditor(*janela, 1, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.b_LiberaFaturamento->isEnabled());
        prompts->answer(ui::mrYes, "Deseja liberar a ordem de compra para o faturamento?");
        d.b_LiberaFaturamento->click();
        EXPECT_FALSE(scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.edtPesoOrigem->isEnabled());
        EXPECT_TRUE(d.DBEdit2->isEnabled());  // the rancher stays open: the schedule is not closed
        prompts->answer(ui::mrYes, "Deseja desfazer a liberação");
        d.b_LiberaFaturamento->click();
        EXPECT_TRUE(scalar("SELECT DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 2").isNull());
        EXPECT_TRUE(d.DBEdit1->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
