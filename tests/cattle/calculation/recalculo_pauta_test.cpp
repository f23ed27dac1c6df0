// "Recalcular Acerto sobre a Pauta" of the shortcuts dialog on the demo plant: order 71's settlement posted
// by the settlement document, then the price-list window opened on it and on its lot.
#include <QRadioButton>

#include "cattle/calculation/calculo_faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "tests/cattle/settlement/acerto_fixture.h"
#include "tests/support/user_hands.h"

namespace acerto_test {

TEST_F(Acerto, RecalculationShortcutOpensThePriceListWindowOnTheSettlement) {
    const auto fabrica = TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe;
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = [](TF_FaturamentoDetalhe& d) {
        return std::unique_ptr<IItemFaturamentoDetalhe>(new DetalheNovoAcerto(d));
    };
    const auto recalculoAnterior = TF_FaturamentoEntradaAtalhos::AbreRecalculo;
    calculo::registraJanelasAcertoPauta();
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_ALIQUOTA_DESCONTO = 0 WHERE CODIGO_EMPRESA = "
        "(SELECT CODIGO_EMPRESA FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 71)");
    double acerto = 0;
    TF_FaturamentoEntrada& j = abrePrincipal(71);
    ui::ModalDriver m;
    m.on("F_FaturamentoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_FaturamentoDetalhe&>(f);
        hands::press(d.SpeedButton4);  // Novo Acerto
        acerto = d.Q_Acerto->fieldByName("ID_ACERTO").asFloat();
        // The shortcuts window, opened with Ctrl+Shift+F1 from the search window.
        hands::pressKey(*F_FaturamentoEntrada->F_FaturamentoPesquisa, "Ctrl+Shift+F1");
        TF_FaturamentoEntradaAtalhos* atalhos = F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos;
        hands::tick(atalhos->CheckBox1);
        // "Recalcular Acerto Sobre a Pauta" by its shortcut, which runs whatever the button's state.
        hands::pressKey(*atalhos, "Ctrl+F");
        return int(ui::mrOk);
    });
    m.on("F_CalculoFaturamentoEntrada", [&](ui::Form& f) {
        auto& c = static_cast<TF_CalculoFaturamentoEntrada&>(f);
        EXPECT_DOUBLE_EQ(c.acerto().idAcerto, acerto);
        EXPECT_DOUBLE_EQ(c.lote, 71);
        // The option ticked in the shortcuts dialog gives the rate.
        EXPECT_DOUBLE_EQ(c.ValorCalc, 2.3);
        EXPECT_TRUE(c.RadioButton2->isChecked());
        return int(ui::mrOk);
    });
    hands::press(j.B_Altera);
    TF_FaturamentoDetalhe::CriaItemFaturamentoDetalhe = fabrica;
    TF_FaturamentoEntradaAtalhos::AbreRecalculo = recalculoAnterior;
    ASSERT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(m.runs(), (QStringList{"F_FaturamentoDetalhe", "F_CalculoFaturamentoEntrada"}));
}

}  // namespace acerto_test
