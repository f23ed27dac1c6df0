// A user's paths through the window on the demo plant: a Bradesco PIX key taken from the supplier and
// written back, a Santander bill split from its bar code, the supplier's account updated, and the bank
// registry opened from the page.
#include "finance/modalities/banco.h"
#include "finance/modalities/codbar_febraban.h"
#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

using namespace korva::test;

TEST_F(ModalidadeTest, PixDoBradescoComAChaveDoFornecedor) {
    naJanela(8102, [&] {
        type(w().DBEdit2, "237");
        EXPECT_TRUE(ctl<ui::TabSheet>("TabBradescoCNAB240")->tabVisible());
        auto* forma = ctl<ui::ComboBox>("DBCBFormaLancamentoBradesco");
        choose(forma, forma->itemText(18));  // "Pix Transferência"
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "45");
        EXPECT_EQ(row().fieldByName("CHAVE_PIX").asString(), "FINANCEIRO@CAMPOVERDE.COM.BR");
        EXPECT_EQ(row().fieldByName("TIPO_CHAVE").asString(), "02");
        EXPECT_TRUE(row().fieldByName("CODIGO_BANCO_FORNECEDOR").isNull());
        EXPECT_TRUE(ctl<ui::TabSheet>("TabPix")->tabVisible());
        // A new key typed in lower case is stored in upper case, and the supplier gets it; the row's account
        // type "1" is stored as the PIX row's "01".
        type(ctl<ui::DBMemo>("DBM_chave_pix"), "pagamentos@campoverde.com.br");
        EXPECT_EQ(row().fieldByName("TIPO_CONTA").asString(), "1");
        prompter->answer(ui::mrYes, "Confirma a atualização dos dados");
        press(w().B_AtualizaCadForn);
        press(w().B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(
        c().scalar("SELECT CHAVE_PIX FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2101").toString(),
        "PAGAMENTOS@CAMPOVERDE.COM.BR");
    EXPECT_EQ(c().scalar("SELECT TIPO_CONTA || '/' || FINALIDADE_DOC FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE"
                         " WHERE SEQUENCIAL_TITULO_PAGAR = 8102")
                  .toString(),
              "01/01");
}

TEST_F(ModalidadeTest, ContaDoSantanderPeloCodigoDeBarras) {
    // A utility bill of 1,234.56 due with the payable (25 days on: never before its issue), checked by
    // modulus 10.
    const QDate vence = db::serverToday().addDays(25);
    QString semDigito = "826" + QString("00000123456") + "1234" + vence.toString("yyyyMMdd") + QString(17, '5');
    const QString codigo =
        semDigito.left(3) + QString::number(DigitoModulo(semDigito, 10)) + semDigito.mid(3);
    naJanela(8102, [&] {
        type(w().DBEdit2, "33");
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoSantander");
        choose(forma, forma->itemText(4));  // bills and taxes with bar code
        EXPECT_EQ(ctl<ui::PageControl>("pgFormaLancSantander")->activePage()->objectName(),
                  "TabContasTributosComCodigoBarrasSantander");
        auto* edit = ctl<ui::DBEdit>("edtCodBarraSantanderCtaTriComCodigoBarra");
        type(edit, codigo);
        EXPECT_DOUBLE_EQ(row().fieldByName("VALOR").asFloat(), 1234.56);
        EXPECT_DOUBLE_EQ(row().fieldByName("VALOR_DOCUMENTO").asFloat(), 1234.56);
        EXPECT_EQ(row().fieldByName("LINHA_DIGITAVEL_BOLETO").asString().size(), 48);
        EXPECT_EQ(row().fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime().date(), vence);
        EXPECT_TRUE(ctl<ui::DBDateEdit>("edtDataVencimentoSantanderCtaTriComCodigoBarra")->isReadOnly());
        press(w().B_Grava);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(c().scalar("SELECT CODIGO_BARRA_BOLETO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                         "SEQUENCIAL_TITULO_PAGAR = 8102")
                  .toString(),
              codigo);
}

TEST_F(ModalidadeTest, AtualizaContaDoFornecedor) {
    naJanela(8102, [&] {
        novaLinha(341);
        type(ctl<ui::DBEdit>("dbeCodBancoFornItau"), "237");
        type(ctl<ui::DBEdit>("dbAgFornItau"), "0987");
        type(ctl<ui::DBEdit>("dbDigAgFornItau"), "1");
        type(ctl<ui::DBEdit>("dbCcFornItau"), "112233");
        type(ctl<ui::DBEdit>("dbDigCcFornItau"), "4");
        prompter->answer(ui::mrNo, "Confirma a atualização dos dados");
        press(w().B_AtualizaCadForn);
        EXPECT_EQ(c().scalar("SELECT CODIGO_BANCO FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 2101")
                      .toInt(),
                  341);
        prompter->answer(ui::mrYes, "Confirma a atualização dos dados")
            .answer(ui::mrOk, "Dados atualizados!");
        press(w().B_AtualizaCadForn);
        EXPECT_EQ(
            c().scalar("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' || DIGITO_AGENCIA || '/' || "
                       "CONTA_CORRENTE_FORNECEDOR"
                       " || '/' || DIGITO_CONTA_CORRENTE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
                       "2101")
                .toString(),
            "237/987/1/112233/4");
    });
}

TEST_F(ModalidadeTest, CadastrarBancosAbreAListaDoModulo) {
    naJanela(8102, [&] {
        DefineCadastroBancos(&AbreListaBancos);
        ui::ModalDriver driver;
        int abertas = 0;
        driver.on("F_Banco", [&](ui::Form&) {
            ++abertas;
            EXPECT_TRUE(F_Banco && F_Banco->Q_Banco->active());
            return int(ui::mrCancel);
        });
        novaLinha(237);
        press(w().SpeedButton7);
        auto* forma = ctl<ui::ComboBox>("DBCBFormaLancamentoBradesco");
        choose(forma, forma->itemText(16));                  // slips of other banks, "31"
        pressOnPage(ctl<ui::SpeedButton>("SpeedButton25"));  // the Bradesco CNAB 240 slip page's own button
        EXPECT_EQ(abertas, 2);
        EXPECT_EQ(F_Banco, nullptr);
        DefineCadastroBancos({});
    });
}

}  // namespace modalidade_test

namespace modalidade_test {

using namespace korva::test;

TEST_F(ModalidadeTest, ContaPelosQuatroBlocosDaLinha) {
    naJanela(8102, [&] {
        // A tax bill of 50.00 (modulus 11: third digit 8) due with the payable, typed as its four blocks.
        const QDate vence = db::serverToday().addDays(25);
        QString semDigito =
            "828" + QString("00000005000") + "1234" + vence.toString("yyyyMMdd") + QString(17, '3');
        const QString codigo =
            semDigito.left(3) + QString::number(DigitoModulo(semDigito, 11)) + semDigito.mid(3);
        QStringList blocos;
        for (int i = 0; i < 4; ++i)
            blocos << codigo.mid(i * 11, 11) + QString::number(DigitoModulo(codigo.mid(i * 11, 11), 11));
        novaLinha(237);
        auto* forma = ctl<ui::ComboBox>("DBCBFormaLancamentoBradesco");
        choose(forma, forma->itemText(15));  // bills and taxes with bar code
        auto* layout = ctl<ui::RadioGroup>("rgTipoLayoutBradescoCtaTriComCodigoBarra");
        choose(layout, layout->items().at(1));  // the typeable line
        const char* edits[] = {
            "edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
            "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"};
        EXPECT_FALSE(ctl<ui::DBEdit>(edits[0])->isReadOnly());
        EXPECT_TRUE(ctl<ui::DBEdit>("edtCodBarraBradescoCtaTriComCodigoBarra")->isReadOnly());
        // A short block, then a wrong check digit, are refused.
        prompter->answer(ui::mrOk, QString::fromUtf8("O Bloco da Linha digitável deverá conter 12 dígitos."));
        EXPECT_FALSE(type(ctl<ui::DBEdit>(edits[0]), blocos[0].left(11)));
        QString errado = blocos[0];
        errado[11] = QChar('0' + (errado[11].digitValue() + 1) % 10);
        prompter->answer(ui::mrOk, QString::fromUtf8("Atenção! Dígito Verificardo não confere!"));
        EXPECT_FALSE(type(ctl<ui::DBEdit>(edits[0]), errado));
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(type(ctl<ui::DBEdit>(edits[i]), blocos[i])) << i;
        EXPECT_EQ(row().fieldByName("CODIGO_BARRA_BOLETO").asString(), codigo);
        EXPECT_DOUBLE_EQ(row().fieldByName("VALOR").asFloat(), 50.0);
        EXPECT_EQ(row().fieldByName("DATA_VENCIMENTO_BOLETO").asDateTime().date(), vence);
        EXPECT_EQ(row().fieldByName("LINHA_DIGITAVEL_BOLETO").asString(), blocos.join(""));
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    });
}

}  // namespace modalidade_test

namespace modalidade_test {

using namespace korva::test;

TEST_F(ModalidadeTest, TiposDoSantanderEDoBradescoAvisamELimpamOCodigoGps) {
    c().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO_PAGFOR = 'PAGAR ATE AS 10H' WHERE SEQUENCIAL_TITULO_PAGAR = 8102");
    naJanela(8102, [&] {
        novaLinha(33);
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoSantander");
        // A credit to an account asks for a Santander account: bank 237 becomes 33 with the message, 33 stays
        // without it; the clearing chamber is "000" either way.
        pickTabsOf(forma);
        choose(forma, forma->itemText(1));
        ASSERT_TRUE(type(ctl<ui::DBEdit>("dbeCodBancoFornSantander"), "237"));
        prompter->answer(ui::mrOk, QString::fromUtf8("possua uma conta no Banco Santander"));
        choose(forma, forma->itemText(0));
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        EXPECT_EQ(row().fieldByName("CODIGO_COMPENSACAO").asString(), "000");
        // Another type takes the supplier's bank again; typed as 33, the credit keeps it silently.
        choose(forma, forma->itemText(2));
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        ASSERT_TRUE(type(ctl<ui::DBEdit>("dbeCodBancoFornSantander"), "33"));
        choose(forma, forma->itemText(0));
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
        // The title's electronic-payment remark: a tax type warns and keeps the choice; the cashier's
        // authentication does not warn.
        prompter->answer(ui::mrOk, QString::fromUtf8("observação Pagamento Eletrônico"));
        choose(forma, forma->itemText(5));
        EXPECT_EQ(prompter->pendingAnswers(), 0);
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "16");
        choose(forma, forma->itemText(8));
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "20");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Bradesco keeps the GPS code for "Tributo - DARF Normal" and clears it for any other type.
    naJanela(8102, [&] {
        novaLinha(237);
        auto* forma = ctl<ui::ComboBox>("DBCBFormaLancamentoBradesco");
        pickTabsOf(forma);
        choose(forma, forma->itemText(22));
        ASSERT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "16");
        auto* codigo = ctl<ui::DBEdit>("dbtCodigoPagamentoBradesco");
        ASSERT_TRUE(typeOnPage(codigo, "2100"));
        EXPECT_EQ(row().fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").asInteger(), 1);
        choose(forma, forma->itemText(22));
        EXPECT_EQ(row().fieldByName("CODIGO_PARAMETRO_PAG_INSS").asInteger(), 2100);
        choose(forma, forma->itemText(23));
        EXPECT_TRUE(row().fieldByName("CODIGO_PARAMETRO_PAG_INSS").isNull());
        EXPECT_TRUE(row().fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

}  // namespace modalidade_test
