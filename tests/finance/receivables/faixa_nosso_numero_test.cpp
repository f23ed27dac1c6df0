// The warning about an account's range of our numbers: about to run out, run out, and beyond.
#include "edoc/control/mensagem_nosso_numero.h"
#include "finance/receivables/verificar_faixa_nosso_numero.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/boleto_fixture.h"

namespace {

using korva::test::BoletoTest;

// The cases run in turn against the same bank and account rows. What counts is the next number,
// last used plus one, against the limit of 1000. After 999 the next is 1000, still usable, so the
// warning appears but the result is false. After 1000 it is 1001, so the result turns true.
TEST_F(BoletoTest, RangeWarning) {
    ui::ModalDriver driver;
    QStringList avisos;
    driver.on("F_MensagemNossoNumero", [&](ui::Form& f) {
        avisos << static_cast<TF_MensagemNossoNumero&>(f).lblMensagem->text();
        return int(ui::mrOk);
    });
    const QString conta = "da conta corrente 0102003-4(FRIGOVALE COBRANCA BRADESCO) ";
    const QString contato = "\r\rEntre em contato com o Banco Banco Bradesco S.A., para obter uma nova faixa.";
    struct Caso {
        const char* numeracao;  // the bank's mode: 'C' per account, 'B' per bank
        int ultimo, flag;
        QVariant fim;
        bool alem;
        QString aviso;  // "" when none is shown
    } casos[] = {
        {"C", 999, 1, 1000, false,
         "A faixa de nosso-número " + conta + "acabou!\rNosso-Número: \r Atual  -> 1000\r Limite -> 1000" + contato},
        {"C", 1000, 1, 1000, true,
         "A faixa de nosso-número " + conta + "acabou!\rNosso-Número: \r Atual  -> 1001\r Limite -> 1000" + contato},
        {"C", 990, 1, 1000, false,
         "A faixa de nosso-número atual " + conta + "está acabando!!\rNosso-Número: \r Atual  -> 991\r Limite -> 1000" +
             contato},
        {"C", 990, 0, 1000, false, ""},
        {"C", 989, 1, 1000, false, ""},
        {"C", 5000, 1, QVariant(), false, ""},
        {"B", 1000, 1, 1000, true, "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1001\r Limite -> 1000" + contato},
    };
    for (const Caso& k : casos) {
        avisos.clear();
        const bool porBanco = QString(k.numeracao) == "B";
        // The counter lives in the bank row for mode B and in the account row for mode C. The row
        // not in use gets NULL or 1, so the 1001 in the last warning can come from the bank's
        // counter alone.
        c().execute("UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = :M, NUMERO_BOLETO = :B WHERE CODIGO_BANCO = 237",
                    {{"M", k.numeracao}, {"B", porBanco ? QVariant(k.ultimo) : QVariant()}});
        // The early warning starts when 10 numbers are left: after 990 there remain 991 to 1000,
        // after 989 there are eleven and nothing is shown.
        c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = :N, NOSSO_NUMERO_FIM = :F, FLAG_MENSAGEM = :G, "
                    "QUANTIDADE_RESTA_MSG = 10 WHERE SEQUENCIAL_CONTA_CORRENTE = 10",
                    {{"N", porBanco ? 1 : k.ultimo}, {"F", k.fim}, {"G", k.flag}});
        SCOPED_TRACE(k.ultimo);
        // This call has to come before the comparison of avisos, because the driver's handler
        // fills the list while the warning is open.
        EXPECT_EQ(verificarFaixaNossoNumero(237, 10), k.alem);
        EXPECT_EQ(avisos, k.aviso.isEmpty() ? QStringList() : QStringList{k.aviso});
    }
    EXPECT_FALSE(verificarFaixaNossoNumero(341, 10));  // an account of another bank is not checked
}

}  // namespace
