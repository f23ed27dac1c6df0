// PIX keys on the pages: the key's length by its type, the phone prefix, the checks on leaving it, and
// Banrisul's clearing chamber, key type and account fields.
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

class ChavePix : public ModalidadeTest {
  protected:
    void SetUp() override {
        ModalidadeTest::SetUp();
        c().execute(
            "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
            " VALUES (41, 'Banrisul', 'r', 'CNAB 240')");
    }
};

TEST_F(ChavePix, TamanhoECaracteresPeloTipo) {
    naJanela(8102, [&] {
        using namespace korva::test;
        novaLinha(341);
        auto* forma = ctl<ui::ComboBox>("dbFormaLancamentoItau");
        choose(forma, forma->itemText(21));  // PIX transfer: the key's page
        auto* tipo = ctl<ui::RadioGroup>("cxTipoChave");
        auto* chave = ctl<ui::Memo>("memoChave");
        const struct {
            int item;
            int maximo;
            const char *digitado, *fica;
        } casos[] = {
            {0, 14, "679a99", "+5567999"},  // phone: digits only, "+55" in front
            {1, 77, "a@b.c", "a@b.c"},
            {2, 14, "123.456", "123456"},  // CPF/CNPJ: digits only
            {3, 40, "abc-123", "abc-123"},
        };
        for (const auto& k : casos) {
            type(chave, {});  // the key of the type before emptied and left
            choose(tipo, tipo->items().at(k.item));
            EXPECT_EQ(chave->maxLength(), k.maximo);
            type(chave, k.digitado, Leave::Stay);
            EXPECT_EQ(chave->text(), k.fica) << k.item;
        }
        // Itaú empties the key on a change of type.
        type(chave, "chave-aleatoria");
        choose(tipo, tipo->items().at(1));
        EXPECT_TRUE(row().fieldByName("CHAVE_PIX").isNull());
    });
}

TEST_F(ChavePix, SaidaDaChave) {
    naJanela(8102, [&] {
        novaLinha(237);
        auto* forma = ctl<ui::ComboBox>("DBCBFormaLancamentoBradesco");
        korva::test::choose(forma, forma->itemText(18));  // "Pix Transferência": the key's page
        auto* tipo = ctl<ui::RadioGroup>("cxDBRG_tipo_chave_pix");
        auto* chave = ctl<ui::Memo>("DBM_chave_pix");
        const struct {
            int item;
            const char *chave, *mensagem, *fica;
        } casos[] = {
            {1, "financeiro.com", "O padrão do Tipo Chave E-mail está incorreto", nullptr},
            {1, "fin@campo.com", nullptr, "FIN@CAMPO.COM"},
            {2, "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!", nullptr},
            {2, "12345678909", nullptr, "12345678909"},
            {2, "", nullptr, ""},
            {0, "67999", nullptr, "+5567999"},  // typed as digits: the phone's "+55" comes in front
        };
        bool recusada = false;
        for (const auto& k : casos) {
            // A refused key keeps the focus: the user empties it before picking another type.
            if (recusada) {
                ASSERT_TRUE(korva::test::type(chave, {}));
            }
            korva::test::choose(tipo, tipo->items().at(k.item));
            if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
            recusada = !korva::test::type(chave, k.chave);
            EXPECT_EQ(recusada, k.mensagem != nullptr) << k.chave;
            if (k.fica) {
                EXPECT_EQ(chave->text(), k.fica);
            }
        }
        // Unlike Itaú's, Bradesco's page keeps the key on a change of type.
        korva::test::choose(tipo, tipo->items().at(3));
        EXPECT_EQ(row().fieldByName("CHAVE_PIX").asString(), "+5567999");
    });
}

TEST_F(ChavePix, CamaraDoBanrisulETipoDeChave) {
    naJanela(8102, [&] {
        using namespace korva::test;
        // A stored account-credit row ("01", the type whose clearing chamber the user picks) with a key.
        novaLinha(41);
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "01");
        row().fieldByName("CHAVE_PIX").setValue("CHAVE");
        row().fieldByName("TIPO_CHAVE").setValue("04");
        row().post();
        row().edit();
        auto* camara = ctl<ui::RadioGroup>("rgpBanrisulCamaraCompensacao");
        prompter->answer(
            ui::mrOk,
            QString::fromUtf8(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
        choose(camara, "PIX");
        EXPECT_EQ(erros, QStringList{});
        EXPECT_TRUE(row().fieldByName("CHAVE_PIX").isNull());  // cleared before the message
        // A PIX row: its key panel is enabled (its chamber is PIX, not chosen), an account credit's is not.
        auto* forma = ctl<ui::DBLookupComboBox>("cmbBanrisulModalidade");
        choose(forma, QString::fromUtf8("Transferências via PIX"));
        EXPECT_EQ(row().fieldByName("CODIGO_COMPENSACAO").asString(), "009");
        EXPECT_TRUE(ctl<QWidget>("pnlBanrisulPix")->isEnabled());
        // Key type "Dados Bancários" keeps the account editable; "E-mail" locks it.
        auto* tipo = ctl<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
        choose(tipo, tipo->items().at(4));
        EXPECT_FALSE(ctl<ui::Edit>("edtBanrisulContaCorrenteFornecedor")->isReadOnly());
        choose(tipo, tipo->items().at(1));
        EXPECT_TRUE(ctl<ui::Edit>("edtBanrisulContaCorrenteFornecedor")->isReadOnly());
        choose(forma, QString::fromUtf8("Crédito em Conta Corrente"));
        EXPECT_TRUE(camara->isEnabled());
        choose(camara, "DOC");
        EXPECT_FALSE(ctl<QWidget>("pnlBanrisulPix")->isEnabled());
    });
}

TEST_F(ChavePix, GravacaoDoBanrisulPedeTipoEChave) {
    using namespace korva::test;
    // The window as the detail's "Adiciona" shows it, on a Banrisul PIX row typed by the user.
    QList<bool> gravou;
    naJanela(8102, [&] {
        type(w().DBEdit2, "41");
        choose(ctl<ui::DBLookupComboBox>("cmbBanrisulModalidade"), QString::fromUtf8("Transferências via PIX"));
        auto* tipo = ctl<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
        const struct {
            int item;
            const char* campo;
        } casos[] = {{-1, "\"Tipo PIX\""}, {1, "\"CHAVE PIX\""}, {4, nullptr}};
        for (const auto& k : casos) {
            // The row's key and key type as the supplier's defaults may leave them: no key, and no type or one.
            row().fieldByName("CHAVE_PIX").clear();
            row().fieldByName("TIPO_CHAVE").setValue(k.item < 0 ? QVariant() : QVariant(QString("0%1").arg(k.item + 1)));
            EXPECT_EQ(tipo->itemIndex(), k.item);
            if (k.campo) prompter->answer(ui::mrOk, QString::fromUtf8(k.campo));
            press(w().B_Grava);
            gravou << (row().state() == db::DataSetState::Browse);
        }
    });
    EXPECT_EQ(gravou, (QList<bool>{false, false, true}));
    EXPECT_EQ(c().scalar("SELECT CODIGO_COMPENSACAO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                         "SEQUENCIAL_TITULO_PAGAR = 8102")
                  .toString(),
              "009");
}

}  // namespace modalidade_test
