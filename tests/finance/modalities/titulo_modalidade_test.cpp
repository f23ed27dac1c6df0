// The modality window on a new row, opened from the payables detail's "Adiciona": choosing the paying bank,
// the page it shows, the row's defaults.
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

TEST_F(ModalidadeTest, NovaLinhaTemOsPadroesEOBancoEscolheAPagina) {
    naJanela(8102, [&] {
        novaLinha(341);
        EXPECT_EQ(row().fieldByName("MODALIDADE_PAGAMENTO").asString(), "01");
        EXPECT_EQ(row().fieldByName("DESCRICAO_MODALIDADE").asString(),
                  QString::fromUtf8("Crédito Conta Corrente"));
        EXPECT_DOUBLE_EQ(row().fieldByName("VALOR").asFloat(), 1234.56);
        EXPECT_EQ(row().fieldByName("TIPO_CONTA").asString(), "1");
        EXPECT_TRUE(ctl<ui::TabSheet>("TabItau")->tabVisible());
        EXPECT_FALSE(ctl<ui::TabSheet>("TabBrasil")->tabVisible());
        EXPECT_EQ(row().fieldByName("BANCO_MODALIDADE").asString(), QString::fromUtf8("Itaú Unibanco S.A."));
        EXPECT_EQ(row().fieldByName("CODIGO_BANCO_FORNECEDOR").asInteger(), 341);
        EXPECT_EQ(row().fieldByName("RAZAO_SOCIAL_FAVORECIDO").asString(), "Distribuidora Campo Verde Ltda");
        EXPECT_EQ(w().DBEditValor, ctl<ui::DBEdit>("DBEdit40"));  // the value edit of the page on show
        EXPECT_EQ(w().DBEditBanco, w().DBEdit2);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    });
}

}  // namespace modalidade_test
