// The warning about an account's range of our numbers: running out, and already run out.
#include "edoc/control/mensagem_nosso_numero.h"
#include "finance/receivables/verificar_faixa_nosso_numero.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/boleto_fixture.h"

namespace {

using korva::test::BoletoTest;

TEST_F(BoletoTest, RangeWarning) {
    ui::ModalDriver driver;
    QStringList avisos;
    driver.on("F_MensagemNossoNumero", [&](ui::Form& f) {
        avisos << static_cast<TF_MensagemNossoNumero&>(f).lblMensagem->text();
        return int(ui::mrOk);
    });
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99960 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    EXPECT_FALSE(verificarFaixaNossoNumero(237, 10));
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    EXPECT_TRUE(verificarFaixaNossoNumero(237, 10));
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 500 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    EXPECT_FALSE(verificarFaixaNossoNumero(237, 10));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].startsWith("A faixa de nosso-número FRIGOVALE COBRANCA BRADESCO está acabando!!"));
    EXPECT_TRUE(avisos[1].contains("acabou!"));
    EXPECT_TRUE(avisos[1].contains(" Atual  -> 99999"));
    EXPECT_TRUE(
        avisos[1].endsWith("Entre em contato com o Banco Banco Bradesco S.A., para obter uma nova faixa."));
}

}  // namespace
