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
    // Types `texto` into a key memo as the keyboard does: each character through the key handler first.
    void digita(ui::Memo* m, const QString& texto) {
        for (QChar ch : texto) {
            QChar k = ch;
            m->onKeyPress(m, k);
            if (!k.isNull()) m->setText(m->text() + k);
        }
    }
};

TEST_F(ChavePix, TamanhoECaracteresPeloTipo) {
    novaLinha(341);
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
        chave->setText({});
        tipo->setItemIndex(k.item);
        tipo->onClick(tipo);
        EXPECT_EQ(chave->maxLength(), k.maximo);
        digita(chave, k.digitado);
        EXPECT_EQ(chave->text(), k.fica) << k.item;
    }
    // Itaú empties the key on a change of type; the other pages keep it.
    row().fieldByName("CHAVE_PIX").setValue("X");
    tipo->setItemIndex(1);
    tipo->onClick(tipo);
    EXPECT_TRUE(row().fieldByName("CHAVE_PIX").isNull());
    auto* tipoBradesco = ctl<ui::RadioGroup>("cxDBRG_tipo_chave_pix");
    row().fieldByName("CHAVE_PIX").setValue("Y");
    tipoBradesco->setItemIndex(1);
    tipoBradesco->onClick(tipoBradesco);
    EXPECT_EQ(row().fieldByName("CHAVE_PIX").asString(), "Y");
}

TEST_F(ChavePix, SaidaDaChave) {
    novaLinha(237);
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
        {0, "+5567999", nullptr, "+5567999"},
    };
    for (const auto& k : casos) {
        tipo->setItemIndex(k.item);
        chave->setText(k.chave);
        if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(roda([&] { w().DBM_chave_pixExit(); }), k.mensagem == nullptr) << k.chave;
        if (k.fica) {
            EXPECT_EQ(chave->text(), k.fica);
        }
    }
}

TEST_F(ChavePix, CamaraDoBanrisulETipoDeChave) {
    novaLinha(41);
    row().fieldByName("MODALIDADE_PAGAMENTO").setValue("03");
    w().ConfiguraCamposModalidade();
    row().post();
    row().edit();
    auto* camara = ctl<ui::RadioGroup>("rgpBanrisulCamaraCompensacao");
    camara->setEnabled(true);
    row().fieldByName("CHAVE_PIX").setValue("CHAVE");
    row().fieldByName("TIPO_CHAVE").setValue("04");
    camara->setItemIndex(2);
    prompter->answer(
        ui::mrOk,
        QString::fromUtf8(
            "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    EXPECT_FALSE(roda([&] { w().rgpBanrisulCamaraCompensacaoClick(); }));
    EXPECT_TRUE(row().fieldByName("CHAVE_PIX").isNull());  // cleared before the message
    // A PIX row: "PIX" enables the panel, "DOC" disables it.
    row().fieldByName("MODALIDADE_PAGAMENTO").setValue("45");
    camara->setItemIndex(2);
    EXPECT_TRUE(roda([&] { w().rgpBanrisulCamaraCompensacaoClick(); }));
    EXPECT_TRUE(ctl<QWidget>("pnlBanrisulPix")->isEnabled());
    // Key type "Dados Bancários" keeps the account editable; "E-mail" locks it.
    auto* tipo = ctl<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
    tipo->setItemIndex(4);
    w().ckb_Banrisul_tipo_chave_pixClick();
    EXPECT_FALSE(ctl<ui::Edit>("edtBanrisulContaCorrenteFornecedor")->isReadOnly());
    tipo->setItemIndex(1);
    w().ckb_Banrisul_tipo_chave_pixClick();
    EXPECT_TRUE(ctl<ui::Edit>("edtBanrisulContaCorrenteFornecedor")->isReadOnly());
    camara->setItemIndex(0);
    EXPECT_TRUE(roda([&] { w().rgpBanrisulCamaraCompensacaoClick(); }));
    EXPECT_FALSE(ctl<QWidget>("pnlBanrisulPix")->isEnabled());
}

TEST_F(ChavePix, GravacaoDoBanrisulPedeTipoEChave) {
    novaLinha(41);
    row().fieldByName("MODALIDADE_PAGAMENTO").setValue("45");
    w().ConfiguraCamposModalidade();
    w().MainTable = &row();
    auto* tipo = ctl<ui::RadioGroup>("ckb_Banrisul_tipo_chave_pix");
    auto* chave = ctl<ui::Memo>("edt_Banrisul_chave_pix");
    const struct {
        int item;
        const char *chave, *campo;
    } casos[] = {{-1, "", "\"Tipo PIX\""}, {1, "", "\"CHAVE PIX\""}, {4, "", nullptr}};
    for (const auto& k : casos) {
        row().fieldByName("CHAVE_PIX").clear();
        row()
            .fieldByName("TIPO_CHAVE")
            .setValue(k.item < 0 ? QVariant() : QVariant(QString("0%1").arg(k.item + 1)));
        ASSERT_EQ(tipo->itemIndex(), k.item);
        chave->setText(k.chave);
        if (k.campo) prompter->answer(ui::mrOk, QString::fromUtf8(k.campo));
        const bool gravou = roda([&] { w().Grava(); });
        EXPECT_EQ(gravou, k.campo == nullptr) << k.item;
    }
    EXPECT_EQ(c().scalar("SELECT CODIGO_COMPENSACAO FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE WHERE "
                         "SEQUENCIAL_TITULO_PAGAR = 8102")
                  .toString(),
              "009");
}

}  // namespace modalidade_test
