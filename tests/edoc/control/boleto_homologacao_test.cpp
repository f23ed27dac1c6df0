// The homologation seal of the slip settings, checked on every slip the receivables window generates.
#include "edoc/control/validacao_homologacao_boleto.h"
#include "finance/modalities/rel_divergencia_homologacao.h"
#include "framework/form5.h"
#include "framework/preview.h"
#include "tests/edoc/control/boleto_fixture.h"

namespace {

using korva::test::BoletoTest;

class SeloTest : public BoletoTest {
  protected:
    bool geraPelaTelaDoTitulo(int titulo) {
        TF_eDocImpressaoBoleto j;
        j.ImpressaoBoletoPelaTelaTituloReceber = true;
        const bool r = gera(j, {titulo});
        divergencia = j.VDivergenciaHomologacao;
        return r;
    }
    bool divergencia = false;
};

TEST_F(SeloTest, InHomologationEverySlipStoresTheSeal) {
    c().execute("UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = NULL WHERE ID_HOMOLOGACAO_BOLETO = 1");
    prompts->answer(ui::mrOk, "ATENÇÃO! Conta Corrente em Homologação!");
    ASSERT_TRUE(geraPelaTelaDoTitulo(5001));
    EXPECT_EQ(prompts->prompts().last().caption, ".:: Advertência ::.");
    EXPECT_EQ(valor("SELECT HOMOLOGADO || '/' || VERSAO_CHAVE_BOLETO || '/' || USUARIO_CHAVE_BOLETO FROM "
                    "KORVA_FIN.HOMOLOGACAO_BOLETO "
                    "WHERE ID_HOMOLOGACAO_BOLETO = 1")
                  .toString(),
              "0/1/FATURISTA");
    const QString selo = CifraTexto(
        "D",
        valor("SELECT CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 1")
            .toString(),
        "");
    const QStringList valores = selo.split('|');
    ASSERT_EQ(valores.size(), 58);
    EXPECT_EQ(valores[18], "N");                                                // Aceite
    EXPECT_EQ(valores[24], "10");                                               // the account
    EXPECT_EQ(valores.mid(46, 6), QStringList({"1100", "0", "", "", "", ""}));  // agency data
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_HOMOLOGACAO WHERE TIPO = 'B' AND "
                    "SEQUENCIAL_TITULO_RECEBER = 5001 "
                    "AND SEQUENCIAL_CONTA_CORRENTE = 10 AND ID_ESPECIE_COBRANCA = 31"),
              1);
    // Another account's pair without a homologation row: no check, no message.
    c().execute("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 2");
    ASSERT_TRUE(geraPelaTelaDoTitulo(5003));
    EXPECT_EQ(prompts->prompts().size(), 1);
}

TEST_F(SeloTest, HomologatedPairComparesSettingBySetting) {
    prompts->answer(ui::mrOk, "Homologação");
    ASSERT_TRUE(geraPelaTelaDoTitulo(5001));
    c().execute("UPDATE KORVA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1");
    const QString selo =
        valor("SELECT CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 1")
            .toString();

    // Unchanged: no divergence, no message, the slip is stored.
    ASSERT_TRUE(geraPelaTelaDoTitulo(5002));
    EXPECT_FALSE(divergencia);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO"), 0);
    EXPECT_EQ(prompts->prompts().size(), 1);

    // One changed setting: one divergence row, the error, the divergence report, and the slip is skipped.
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET ACEITE_COBRANCA = 'S' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002");
    // Another pair's divergence left from an earlier check is not this check's.
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES (20, 32, 5003, "
        "'Carteira', '109', '110')");
    prompts->answer(
        ui::mrOk,
        "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
    ui::ModalDriver driver;
    report::Document mostrado;
    driver.on("F_Preview", [&](ui::Form& f) {
        if (const auto& d = static_cast<TF_Preview&>(f).ppViewer1->document()) mostrado = *d;
        return int(ui::mrOk);
    });
    EXPECT_FALSE(geraPelaTelaDoTitulo(5002));
    EXPECT_TRUE(divergencia);
    EXPECT_EQ(driver.runs(), QStringList({"F_Preview"}));
    EXPECT_EQ(mostrado.findText("Aceite").size(), 1u);
    EXPECT_TRUE(mostrado.findText("Carteira").empty());
    c().execute("DELETE FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    EXPECT_EQ(valor("SELECT CAMPO_ALTERADO || '/' || VALOR_ANTIGO || '/' || VALOR_NOVO FROM "
                    "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO")
                  .toString(),
              "Aceite/N/S");
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002"),
        0);
    EXPECT_EQ(valor("SELECT CHAVE_BOLETO FROM KORVA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 1")
                  .toString(),
              selo);
    // The report lists it.
    TF_Rel_DivergenciaHomologacao rel;
    const report::Document doc = rel.Documento();
    EXPECT_EQ(doc.findText("Aceite").size(), 1u);
    EXPECT_EQ(doc.findText("Usuário: FATURISTA").size(), 1u);

    // A bar inside the observation changes the number of values: the count row and the error box.
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET ACEITE_COBRANCA = 'N', UTILIZA_OBSERVACAO_BOLETO = 1, "
        "OBSERVACAO_BOLETO = 'Pagavel | em qualquer banco.' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    prompts->answer(ui::mrOk,
                    "Houve Alteração na quantidade de registro que compõem a chave de homologação!");
    prompts->answer(ui::mrOk, "Chave inválida!");
    EXPECT_FALSE(geraPelaTelaDoTitulo(5002));
    EXPECT_EQ(valor("SELECT CAMPO_ALTERADO || '/' || VALOR_ANTIGO || '/' || VALOR_NOVO FROM "
                    "KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO")
                  .toString()
                  .toStdString(),
              "ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE/57/58");
}

TEST_F(SeloTest, ACheckKeepsOtherPairsDivergences) {
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES (20, 32, 5003, "
        "'Carteira', '109', '110')");
    c().execute(
        "INSERT INTO KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) VALUES (10, 31, 5001, "
        "'Carteira', '09', '06')");
    prompts->answer(ui::mrOk, "Homologação");
    ASSERT_TRUE(geraPelaTelaDoTitulo(5001));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE "
                    "SEQUENCIAL_CONTA_CORRENTE = 20"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE "
                    "SEQUENCIAL_CONTA_CORRENTE = 10"),
              0);
    EXPECT_EQ(HomologacaoAtual.Id_homologacao_boleto, 0);
}

}  // namespace
