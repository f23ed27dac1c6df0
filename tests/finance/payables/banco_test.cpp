// The billing module's bank registry: field-map rows and their copy between banks.
#include "finance/payables/banco.h"
#include "finance/payables/banco_copia_config_boleto.h"
#include "platform/ui/controls.h"
#include "tests/finance/payables/pagar_fixture.h"
#include "tests/support/user_hands.h"

namespace pagar_test {

using namespace faturamento;

class Bancos : public Pagar {
  public:
    void SetUp() override {
        Pagar::SetUp();
        // The maps of the bar-code types share the table (they carry their bank too): these tests count
        // the per-bank rows alone.
        exec("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR IS NOT NULL");
        bancos = std::make_unique<TF_Banco>(nullptr);
        bancos->MainTable->open();
        ASSERT_TRUE(bancos->MainTable->locate("CODIGO_BANCO", 237));
    }
    void TearDown() override {
        bancos.reset();
        Pagar::TearDown();
    }
    int linhas(int banco, int tipo) {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :B AND TIPO = :T", {{"B", banco}, {"T", tipo}})
            .toInt();
    }
    // The copy dialog of bank 237, shown as the bank registry shows it, the kinds and destination given.
    void copia(bool barra, bool linha, int destino) {
        TF_BancoCopiaConfigBoleto c(nullptr);
        c.L_BancoOrigem->setText("237");
        ui::ModalDriver driver;
        driver.on("F_BancoCopiaConfigBoleto", [&](ui::Form&) {
            korva::test::tick(c.CheckBox1, barra);
            korva::test::tick(c.CheckBox2, linha);
            korva::test::type(c.NumEdit1, QString::number(destino));
            korva::test::press(c.B_Ok);
            return c.modalResult() ? c.modalResult() : int(ui::mrCancel);
        });
        c.showModal();
    }
    std::unique_ptr<TF_Banco> bancos;
};

TEST_F(Bancos, TheFieldMapIsCopiedByKindToAnotherBankOnly) {
    // 237 has two bar-code rows and one typeable-line row; 341 has one bar-code row.
    prompts->answer(ui::mrOk, "Não é permitido fazer a copia para o mesmo banco!");
    copia(true, true, 237);
    EXPECT_EQ(linhas(237, 0), 2);
    prompts->answer(ui::mrOk, "Copia Efetuada!");
    copia(false, true, 748);
    EXPECT_EQ(linhas(748, 0), 0);
    EXPECT_EQ(linhas(748, 1), 1);
    // Both kinds over existing rows: declined, nothing changes; accepted, the destination is replaced.
    prompts->answer(ui::mrNo, "O Banco Destino já possui configurações! Deseja regravá-las?");
    copia(true, true, 341);
    EXPECT_EQ(linhas(341, 0), 1);
    prompts->answer(ui::mrYes, "O Banco Destino já possui configurações! Deseja regravá-las?");
    prompts->answer(ui::mrOk, "Copia Efetuada!");
    copia(true, true, 341);
    EXPECT_EQ(linhas(341, 0), 2);
    EXPECT_EQ(linhas(341, 1), 1);
    // Copied rows take the sequence's keys.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO IS NULL").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT SEQUENCIAL_CONFIG_BOLETO) FROM KORVA_FIN.CONFIG_BOLETO").toInt(),
              scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO").toInt());
    // A missing origin kind, accepted, copies only the other; with no kind left nothing is deleted.
    exec("DELETE FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 237 AND TIPO = 1");
    prompts->answer(ui::mrYes, "O Banco Origem não possui configurações para Linha Digitável!");
    prompts->answer(ui::mrOk, "Copia Efetuada!");
    copia(true, true, 756);
    EXPECT_EQ(linhas(756, 0), 2);
    EXPECT_EQ(linhas(756, 1), 0);
    prompts->answer(ui::mrYes, "O Banco Origem não possui configurações para Linha Digitável!");
    prompts->answer(ui::mrOk, "Nenhum tipo selecionado para a cópia!");
    copia(false, true, 341);
    EXPECT_EQ(linhas(341, 0) + linhas(341, 1), 3);
    EXPECT_TRUE(prompts->failures().isEmpty()) << prompts->failures().join("|").toStdString();
}

TEST_F(Bancos, AFieldRowTakesTheNextOrderAndItsNameIsCheckedAgainstThePayablesColumns) {
    EXPECT_TRUE(TF_BancoConfigBoleto::CampoValido("nosso_numero"));
    EXPECT_FALSE(TF_BancoConfigBoleto::CampoValido("NAO_EXISTE"));
    EXPECT_FALSE(TF_BancoConfigBoleto::CampoValido(""));
    TF_BancoDetalhe& d = *F_BancoDetalhe;
    d.MainTable = bancos->MainTable;
    d.FormShow();
    db::Query& c = *d.Q_Config_Boleto;
    c.insert();
    EXPECT_EQ(c.fieldByName("ORDEM").asInteger(), 5);  // one more than the largest of any bank
    EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asInteger(), 237);
    EXPECT_EQ(c.fieldByName("TIPO").asInteger(), 0);
    c.cancel();
    exec("DELETE FROM KORVA_FIN.CONFIG_BOLETO");
    c.insert();
    EXPECT_EQ(c.fieldByName("ORDEM").asInteger(), 0);
    c.cancel();
}

}  // namespace pagar_test
