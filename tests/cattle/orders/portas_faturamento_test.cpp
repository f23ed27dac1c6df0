// The billing login port asks for a real password.
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/portas_faturamento.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

TEST_F(Ordens, BillingLoginPortChecksThePassword) {
    for (const auto& [senha, esperado] : {std::pair{QString("frigovale"), true}, {QString("errada"), false}}) {
        ui::ModalDriver m;
        m.on("F_LoginOrdemCompra", [senha = senha](ui::Form& f) {
            auto& l = static_cast<TF_LoginOrdemCompra&>(f);
            l.FormActivate();
            hands::type(l.Edit2, senha);
            hands::press(l.B_Ok);
            if (l.conectou == 0) hands::press(l.B_Cancel);
            return l.modalResult();
        });
        EXPECT_EQ(faturamento::loginFaturamento(nullptr), esperado) << senha.toStdString();
    }
    EXPECT_FALSE(faturamento::abreAcerto);
}

}  // namespace ordens_test
