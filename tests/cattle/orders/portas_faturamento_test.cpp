// The billing login port asks for a real password.
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/portas_faturamento.h"
#include "tests/cattle/orders/ordens_fixture.h"

namespace ordens_test {

TEST_F(Ordens, BillingLoginPortChecksThePassword) {
    for (const auto& [senha, esperado] : {std::pair{QString("frigovale"), true}, {QString("errada"), false}}) {
        ui::ModalDriver m;
        m.on("F_LoginOrdemCompra", [senha = senha](ui::Form& f) {
            auto& l = static_cast<TF_LoginOrdemCompra&>(f);
            l.FormActivate();
            l.Edit2->setText(senha);
            l.B_Ok->click();
            if (l.conectou == 0) l.B_Cancel->click();
            return l.modalResult();
        });
        EXPECT_EQ(faturamento::loginFaturamento(nullptr), esperado) << senha.toStdString();
    }
    EXPECT_FALSE(faturamento::abreAcerto);
}

}  // namespace ordens_test
