// Filling the slip title from a receivable: the per-bank rules and the billing methods' lines, and the text
// helpers the observation goes through.
#include "platform/db/dates.h"
#include "tests/edoc/control/boleto_fixture.h"

namespace {

using korva::test::BoletoTest;

TEST_F(BoletoTest, BanksPrintedUnderAnotherCodeAndHsbcWallets) {
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (741, 'Ribeirão "
        "Preto', 10)");
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (399, 'HSBC', "
        "10)");
    TF_eDocImpressaoBoleto j;
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 741 WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    abreLinha(j, 5001);
    j.PreencherTituloBoleto();
    EXPECT_EQ(j.gbBoleto.Cedente.ContaBancaria.Banco.Codigo, "237");
    EXPECT_EQ(j.gbBoleto.Carteira, "19");

    struct Caso {
        int registrada;
        QString carteira;
        bool enderecoCedente;
    } casos[] = {{1, "CSB", false}, {0, "CNR", true}};
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 399 WHERE SEQUENCIAL_TITULO_RECEBER = 5002");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.registrada);
        c().execute(
            "UPDATE KORVA_FIN.ESPECIE_COBRANCA SET COBRANCA_REGISTRADA = :r WHERE ID_ESPECIE_COBRANCA = 31",
            {{"r", caso.registrada}});
        abreLinha(j, 5002);
        j.PreencherTituloBoleto();
        EXPECT_EQ(j.gbBoleto.Carteira, caso.carteira);
        EXPECT_EQ(!j.gbBoleto.Cedente.Endereco.Rua.isEmpty(), caso.enderecoCedente);
        if (caso.enderecoCedente) {
            EXPECT_EQ(j.gbBoleto.Cedente.Endereco.Complemento, "79100-000 Campo Grande MS");
            // The unregistered slip carries the Julian due date: 1 May 2026 is day 121 of a year ending in 6.
            EXPECT_EQ(j.gbBoleto.DataJuliana, "1216");
            EXPECT_EQ(j.gbBoleto.CodigoBarra().Codigo.mid(39, 4), "1216");
        }
    }
}

TEST_F(BoletoTest, BillingMethodsInterestAndLines) {
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1000, MORA_DIARIA = 0.033 WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 5001");
    TF_eDocImpressaoBoleto j;
    j.Calculo_Mora = "METODO_C";
    abreLinha(j, 5001);
    j.PreencherTituloBoleto();
    EXPECT_EQ(j.gbBoleto.ValorMoraJuros, 3300);  // 0.33 in ten-thousandths
    EXPECT_EQ(j.gbBoleto.AceiteDocumento, slip::adNao);
    EXPECT_EQ(j.gbBoleto.EspecieDocumento, slip::edDuplicataMercantil);

    j.Calculo_Mora.clear();
    j.Metodo_Faturamento = "METODO_E";
    c().execute("UPDATE KORVA_FIN.CARTEIRA SET ESPECIE_BOLETO = NULL");
    abreLinha(j, 5001);
    j.PreencherTituloBoleto();
    EXPECT_EQ(j.gbBoleto.EspecieDocumento, slip::edFatura);
    EXPECT_EQ(j.gbBoleto.Instrucoes,
              QStringList({"Apos o vencimento cobrar 2%", "Sujeito a protesto apos 03 dias do vencimento",
                           "***Ordem de pagamento nao quita o boleto***"}));
    // Generation adds the order line before the protest line.
    abreLinha(j, 5001);
    j.PreencherTituloBoleto(0, true);
    EXPECT_EQ(j.gbBoleto.Instrucoes,
              QStringList({"Apos o vencimento cobrar 2%", "***Ordem de pagamento nao quita o boleto***",
                           "Sujeito a protesto apos 03 dias do vencimento"}));
    // Value option 2: no discount nor interest, no fine line, and the two lines of the updated value.
    abreLinha(j, 5001, 2);
    j.PreencherTituloBoleto(2, true);
    EXPECT_EQ(j.gbBoleto.ValorMoraJuros, 0);
    EXPECT_EQ(j.gbBoleto.Instrucoes.last(), "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
    EXPECT_FALSE(j.gbBoleto.Instrucoes.join('|').contains("Apos o vencimento cobrar"));
    EXPECT_EQ(j.gbBoleto.DataVencimento, db::serverToday());

    // Method H, bank 107: the daily amount is the fine percentage of the value.
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (107, 'BBM', "
        "10)");
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 107 WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    j.Metodo_Faturamento = "METODO_H";
    abreLinha(j, 5001);
    j.PreencherTituloBoleto();
    EXPECT_EQ(j.gbBoleto.Instrucoes.first(), "Após o vencimento cobrar R$20,00 diários, referentes a mora.");
}

TEST_F(BoletoTest, TextHelpers) {
    TF_eDocImpressaoBoleto j;
    EXPECT_EQ(j.SubstituiNumeroPedido(j.SubstituiNumeroNota("NF <numero nota> pedido <numero pedido>.", 5001),
                                      5001),
              "NF 4521 pedido .");
    EXPECT_EQ(j.SubstituiValorAbatimento("x<valor abatimento>", 1, 0, 15.5),
              "x Conceder Abatimento de R$15,50 sobre o Valor do Título");
    EXPECT_EQ(j.ObservacaoValorAbatimento, 1);
    EXPECT_EQ(j.SubstituiValorAbatimento("x<valor abatimento>", 1, 1, 15.5), "x");
    EXPECT_EQ(j.SubstituiDiasProtesto("<dias protesto>", 1, 0), "");
    EXPECT_EQ(j.ObservacaoDiasProtesto, 1);
    EXPECT_EQ(j.SubstituiDiasProtesto("sem marcador", 1, 5), "sem marcador");
    EXPECT_EQ(j.ObservacaoDiasProtesto, 0);
    EXPECT_EQ(j.SubstituiDiasProtesto("<dias protesto> dias", 0, 5), "5 dias");
    EXPECT_EQ(j.SubstituiMulta("<multa>% = <valor multa>", 2, 30.005), "2,00% = 30,01");
    EXPECT_EQ(j.SubstituiDataProtesto("06/04/2026", "ate <data protesto>"), "ate 06/04/2026");
    const struct {
        QString texto, esperado;
    } inscricoes[] = {{"12.345.678/0001-95", "12345678000195"},
                      {"123.456.789-09", "00012345678909"},
                      {"", "000000000000000"},
                      {"sem digitos", "000000000000000"}};
    for (const auto& c : inscricoes)
        EXPECT_EQ(TF_eDocImpressaoBoleto::FormataNumeroInscricao(c.texto), c.esperado)
            << c.texto.toStdString();
}

}  // namespace

namespace {

using korva::test::BoletoTest;

TEST_F(BoletoTest, SlipQueryDerivations) {
    TF_eDocImpressaoBoleto j;
    auto linha = [&](int titulo, int opcao, const QDate& base, bool avulso = false) {
        titulos({titulo});
        db::Query& q = j.Q_Impressao_Boleto_Laser;
        q.close();
        q.setSql(avulso ? j.sql_boleto_avulso : j.sql_boleto_laser);
        q.paramByName("DATA_BASE").setAsDate(base);
        q.paramByName("OPCAO_VALOR").setAsInteger(opcao);
        q.open();
        return !q.isEmpty();
    };
    auto f = [&](const char* nome) -> db::Field& { return j.Q_Impressao_Boleto_Laser.fieldByName(nome); };

    // Value option 2: the base date is the due date and the protest date counts from it.
    ASSERT_TRUE(linha(5001, 2, QDate(2026, 7, 10)));
    EXPECT_EQ(f("DATA_VENCIMENTO").asDateTime().date(), QDate(2026, 7, 10));
    EXPECT_EQ(f("DATA_PROTESTO").asString(), "15/07/2026");
    EXPECT_EQ(f("VENCIMENTO_JULIANO").asString(), "1916");
    ASSERT_TRUE(linha(5001, 0, QDate(2026, 7, 10)));
    EXPECT_EQ(f("DATA_VENCIMENTO").asDateTime().date(), QDate(2026, 4, 1));
    EXPECT_EQ(f("CODIGO_CEDENTE_FORMATADO").asString(), "102003-4");

    // Abatement instructions: blanks around the complement, "S" subtracts.
    c().execute(
        "INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, CAMPO_MODIFICACAO, "
        "TIPO_COMPLEMENTO, "
        "TIPO_MODIFICACAO) VALUES (1, 'A', 'N', 'A'), (2, 'A', 'N', 'S')");
    c().execute(
        "INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
        "COMPLEMENTO) "
        "VALUES (5001, 1, ' 10.5 ')");
    ASSERT_TRUE(linha(5001, 0, db::serverToday()));
    EXPECT_DOUBLE_EQ(f("DESCONTO_ABATIMENTO").asFloat(), 10.5);
    c().execute("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET ID_INSTRUCAO_COBRANCA = 2");
    ASSERT_TRUE(linha(5001, 0, db::serverToday()));
    EXPECT_DOUBLE_EQ(f("DESCONTO_ABATIMENTO").asFloat(), -10.5);

    // The order's number wanted without a linked order: the receivable's own number.
    c().execute("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'P' WHERE CODIGO_BANCO = 237");
    ASSERT_TRUE(linha(5001, 0, db::serverToday()));
    EXPECT_EQ(f("NUMERO_TITULO").asString(), "4521/1");
    // The note's number for the Itaú account.
    ASSERT_TRUE(linha(5003, 0, db::serverToday()));
    EXPECT_EQ(f("NUMERO_TITULO").asString(), "4521");

    // A receivable without a linked note: a row of the receivable-based text only.
    c().execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5002");
    EXPECT_TRUE(linha(5002, 0, db::serverToday()));
    EXPECT_TRUE(f("NOTA_SAIDA").isNull());
    EXPECT_FALSE(linha(5002, 0, db::serverToday(), true));
}

}  // namespace
