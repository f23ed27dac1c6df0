// The lot value of the order window takes the fidelity bonus the bonus window stores for the order.
#include "cattle/settlement/bonus.h"
#include "framework/rotinas.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

TEST_F(Ordens, TheLotValueTakesTheOrdersFidelityBonusFromTheBonusWindow) {
    exec("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET PROGRAMA_BONUS = 1");
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET PARTICIPA_PROGRAMA_BONUS = 1 WHERE ID_ORDEM_COMPRA_GADO = 1");
    // A fidelity bonus of 1 % typed in the bonus window for order 1 (the window the settlement document opens
    // on its current order).
    {
        TF_Bonus bonus;
        ui::ModalDriver m;
        m.on("F_BonusDetalhe", [&](ui::Form& f) {
            auto& e = static_cast<TF_BonusDetalhe&>(f);
            e.MainTable->fieldByName("BONUS_FIDELIDADE").setAsFloat(1);
            e.MainTable->fieldByName("JUSTIFICATIVA").setAsString("Fidelidade");
            hands::press(e.B_Grava);
            return int(ui::mrOk);
        });
        bonus.show();
        bonus.ordem = 1;
        hands::press(bonus.B_Novo);
    }
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.BONUS_PECUARISTA WHERE ID_ORDEM_COMPRA_GADO = 1").toInt(), 1);
    noEditor(abre(), 1, [&](TF_OrdemCompraDetalhe& d) {
        d.calculaValorLote();
        // Lot 2 per arroba less the rancher's 1.5 % Funrural; 1 % of it is the bonus, rounded to cents.
        const double b = d.lote_total_geral - d.lote_valor_funrural;
        EXPECT_GT(b, 0);
        EXPECT_NEAR(d.lote_bonus, Arredonda(2, b * 0.01), 1e-6);
        EXPECT_NEAR(d.lote_valor_liquido, b + d.lote_bonus, 1e-6);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
