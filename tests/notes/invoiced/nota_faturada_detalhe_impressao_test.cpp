// Bank slips of invoiced notes: the text path through the bank's routine, the laser path through the slip
// title (our-numbers, bar code, values and instructions), the COM component and the range warnings.
#include "framework/rotinas.h"
#include "notes/invoiced/nota_faturada_detalhe_impressao.h"
#include "platform/db/dates.h"
#include "platform/report/text_printer.h"
#include "platform/ui/data_controls.h"
#include "platform/slip/cobrebemx.h"
#include "tests/notes/invoiced/notas_faturadas_fixture.h"

using namespace faturadas_test;

namespace {
int linhasBoleto = 0;
}

// The text routine of the tests: opens the prepared query and prints one line per slip.
extern "C" __attribute__((visibility("default"))) void ex_impressao_teste_boleto(db::Query** consulta,
                                                                                   report::TextPrinter** impressora) {
    db::Query& q = **consulta;
    q.open();
    report::TextPrinter& p = **impressora;
    p.Abrir();
    int linha = 1;
    for (q.first(); !q.eof(); q.next()) {
        p.Imp(linha++, 1, q.fieldByName("NUMERO_TITULO").asString() + " " + q.fieldByName("NUMERO_PRIMEIRO_BOLETO").asString());
        ++linhasBoleto;
    }
    p.Fechar();
}

class Boletos : public NotasFaturadas {
  protected:
    void SetUp() override {
        NotasFaturadas::SetUp();
        linhasBoleto = 0;
        impressos.clear();
        TF_Nota_Faturada_Detalhe_Impressao::impressor() = [this](slip::TgbTitulo& t) { impressos.push_back(t); };
        slip::ComponenteCobreBemX::impressora() = [this](slip::TgbTitulo& t) { peloComponente.push_back(t); };
    }
    void TearDown() override {
        TF_Nota_Faturada_Detalhe_Impressao::impressor() = {};
        slip::ComponenteCobreBemX::impressora() = {};
        NotasFaturadas::TearDown();
    }
    // The slip window of the browser's load, driven by `trabalho`.
    void naJanela(const std::function<void(TF_Nota_Faturada_Detalhe_Impressao&)>& trabalho) {
        ui::ModalDriver driver;
        driver.on("F_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
            trabalho(static_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f));
            return int(ui::mrCancel);
        });
        hands::pressOnPage(browser->B_Boleto);
    }
    std::vector<slip::TgbTitulo> impressos, peloComponente;
};

TEST_F(Boletos, TextPathNumbersAndTheBanksRoutine) {
    exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0 WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_impressao_teste_boleto' WHERE CODIGO_BANCO = 237");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        EXPECT_TRUE(j.b_imprime->isEnabled());
        EXPECT_TRUE(j.B_ImpressaoLaser->isHidden());
        EXPECT_EQ(j.Q_Nota->recordCount(), 1);
        EXPECT_EQ(j.CurrencyEdit1->value(), 237);
        // A "FRIG" first number has at most 11 digits.
        hands::type(j.boleto_1, "123456789012");
        hands::type(j.boleto_2, "123456789012");
        prompts->answer(ui::mrOk, "Número de Boleto inválido!");
        hands::pressOnPage(j.b_imprime);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        hands::type(j.boleto_1, "12345678901");
        hands::type(j.boleto_2, "12345678900");
        prompts->answer(ui::mrOk, "Número do boleto não confere! Digite novamente!");
        hands::pressOnPage(j.b_imprime);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        hands::type(j.boleto_1, "12345678901");
        hands::type(j.boleto_2, "12345678901");
        hands::pressOnPage(j.b_imprime);
        EXPECT_EQ(linhasBoleto, 2);
        EXPECT_EQ(j.RDprint->plainText().left(18), "35-1 12345678901\r\n");
        // Without the bank's routine: the failure box, and the list is reopened.
        exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = NULL WHERE CODIGO_BANCO = 237");
        j.DBGrid1->selectAll();
        prompts->answer(ui::mrOk, "Não foi possível executar a impressão de boletos do banco");
        hands::pressOnPage(j.b_imprime);
        EXPECT_EQ(prompts->prompts().last().caption, "Erro na impressão");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Boletos, LaserPathGivesOurNumbersAndSlipsWhoseBarCodePassesTheChecks) {
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        EXPECT_FALSE(j.b_imprime->isEnabled());
        EXPECT_FALSE(j.boleto_1->isEnabled());
        EXPECT_EQ(j.boleto_1->value(), 0);
        hands::pressOnPage(j.B_ImpressaoLaser);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    ASSERT_EQ(impressos.size(), 2u);
    const slip::TgbTitulo& t = impressos[0];
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo, "237");
    EXPECT_EQ(t.Cedente.CodigoCedente, "000102003");
    EXPECT_EQ(t.NumeroDocumento, "35-1");
    EXPECT_EQ(slip::deCurrency(t.ValorDocumento), 900);
    EXPECT_FALSE(t.NossoNumero.isEmpty());
    EXPECT_FALSE(scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 58011").isNull());
    const slip::TCodigoBarra codigo = t.CodigoBarra();
    EXPECT_TRUE(ValidaCodigoBarrasBoleto(codigo.Codigo)) << codigo.Codigo.toStdString();
    EXPECT_TRUE(ValidaLinhaDigitavelBoleto(SomenteNumeros(codigo.LinhaDigitavel))) << codigo.LinhaDigitavel.toStdString();
    EXPECT_EQ(t.Sacado.Nome, "Supermercado Pantanal Ltda");
}

TEST_F(Boletos, ValuesAndInstructionsByTheBillingMethods) {
    // A sender code of four digits, interest by "METODO_C", the protest lines of "METODO_B" at 300.
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CODIGO_CEDENTE = '1234' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    exec("UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 237");
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C', CALCULO_FATURAMENTO = 'METODO_B'");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 300, MORA_DIARIA = 0.033 WHERE SEQUENCIAL_TITULO_RECEBER = 58011");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 300.01, CODIGO_EMPRESA_LOCAL = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 58011");
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Pedido <numero pedido> NF <numero nota> cliente "
         "<codigo cliente><valor abatimento>' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) { hands::pressOnPage(j.B_ImpressaoLaser); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[0].Cedente.CodigoCedente, "000001234");
    EXPECT_DOUBLE_EQ(slip::deCurrency(impressos[0].ValorMoraJuros), 0.099);
    EXPECT_EQ(impressos[0].Instrucoes.value(1), "Pedido 8811 NF 35 cliente 200");
    EXPECT_EQ(impressos[0].Instrucoes.value(3), "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
    EXPECT_EQ(impressos[1].Instrucoes.value(3), "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO");
    EXPECT_EQ(impressos[0].Instrucoes.last(), "(200/501) (NF: 35)");
    EXPECT_EQ(TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorAbatimento("x<valor abatimento>", 1234.5),
              "x Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    EXPECT_EQ(TF_Nota_Faturada_Detalhe_Impressao::SubstituiValorAbatimento("x<valor abatimento>", 0), "x");
}

TEST_F(Boletos, EachSlipStartsFromTheComponentsInitialValuesAndTakesItsOwnTitlesRebate) {
    // The first title has a correspondent bank (so a guarantor) and a rebate instruction; the second
    // neither: it must not inherit the first slip's guarantor or rebate.
    // The payment place is the correspondent bank's (none here: the payer's city), not the title bank's.
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'Fomento Avalista SA', IMPRIME_SACADOR_AVALISTA = 0, "
         "OBSERVACAO_BOLETO = 'Obs<valor abatimento>' WHERE SEQUENCIAL_CONTA_CORRENTE IN (10, 20)");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 341, SEQ_CONTA_CORRESPONDENTE = 20 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 58011");
    exec("UPDATE KORVA_FIN.BANCO SET LOCAL_PAGAMENTO = 'Pagável no Bradesco' WHERE CODIGO_BANCO = 237");
    exec("UPDATE KORVA_FIN.BANCO SET LOCAL_PAGAMENTO = NULL WHERE CODIGO_BANCO = 341");
    exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
         "HOMOLOGADO) VALUES (99091, 41, 20, 1)");
    exec("UPDATE KORVA_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1 WHERE CODIGO_EMPRESA = 11");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) "
         "VALUES (99071, 'Abatimento', 'A', 'N')");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO) "
         "VALUES (99072, 'Abatimento em texto', 'A', 'C')");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (58011, 99071, ' 1234.5 ')");
    exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (58011, 99072, 'sem valor')");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) { hands::pressOnPage(j.B_ImpressaoLaser); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
    ASSERT_EQ(impressos.size(), 2u);
    const slip::TgbTitulo& primeiro = impressos[0];
    const slip::TgbTitulo& segundo = impressos[1];
    EXPECT_EQ(primeiro.NumeroDocumento, "35-1");
    EXPECT_EQ(primeiro.Cedente.ContaBancaria.BancoCorrespondente, "341");
    EXPECT_EQ(primeiro.SacadoAvalista.Nome, "Fomento Avalista SA");
    EXPECT_EQ(primeiro.LocalPagamento, primeiro.Sacado.Endereco.Cidade);
    EXPECT_EQ(segundo.LocalPagamento, "Pagável no Bradesco");
    EXPECT_DOUBLE_EQ(slip::deCurrency(primeiro.DescontoAbatimento), 1234.5);
    EXPECT_EQ(primeiro.Instrucoes.value(1), "Obs Conceder Abatimento de R$1.234,50 sobre o Valor do Título");
    slip::TgbTitulo inicial;
    inicial.reiniciar();
    EXPECT_EQ(segundo.Cedente.ContaBancaria.BancoCorrespondente, "");
    EXPECT_EQ(segundo.SacadoAvalista.Nome, inicial.SacadoAvalista.Nome);
    EXPECT_EQ(segundo.SacadoAvalista.NumeroCPFCGC, inicial.SacadoAvalista.NumeroCPFCGC);
    EXPECT_DOUBLE_EQ(slip::deCurrency(segundo.DescontoAbatimento), 0);
    EXPECT_EQ(segundo.Instrucoes.value(1), "Obs");
}

TEST_F(Boletos, TheSlipListsAndAStandAloneNotesSlipRowsWithTheTitlesCompanyAsSender) {
    // A load's notes are listed by their order's charging species (the distribution variant with the
    // note's client and category); the stand-alone texts (chosen while the stand-alone note window is open)
    // reach the titles through the note itself; without the account's address the sender's is that of the
    // title's company.
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET IMPRIME_ENDERECO_CEDENTE = 0 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    TF_Nota_Faturada_Detalhe_Impressao j(nullptr);
    j.Q_NotaMarchant->paramByName("romaneio").setValue(5801);
    j.Q_NotaMarchant->open();
    EXPECT_EQ(j.Q_NotaMarchant->recordCount(), 1);
    EXPECT_EQ(j.Q_NotaMarchant->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").asInteger(), 701);
    exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = NULL WHERE SEQUENCIAL_PEDIDO = 58011");
    j.Q_NotaMarchant->close();
    j.Q_NotaMarchant->open();
    EXPECT_TRUE(j.Q_NotaMarchant->isEmpty());
    j.Q_Nota_Avulsa->paramByName("sequencial_nota_saida").setValue(6402);
    j.Q_Nota_Avulsa->open();
    EXPECT_EQ(j.Q_Nota_Avulsa->recordCount(), 1);
    EXPECT_EQ(j.Q_Nota_Avulsa->fieldByName("CODIGO_BANCO").asInteger(), 237);
    db::Query& q = *j.Q_Impressao_Boleto_Laser;
    q.setSql(j.sql_boleto_avulso + " WHERE t.sequencial_nota_saida in (6402) ORDER BY t.nota_saida ");
    q.paramByName("banco").setValue(237);
    q.paramByName("data_base").setValue(db::serverToday());
    q.paramByName("OPCAO_VALOR").setValue(0);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("ENDERECO_CEDENTE").asString(), "Rod. BR-163, km 5 Distrito Industrial");
    EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), "35-1");
    EXPECT_DOUBLE_EQ(q.fieldByName("DESCONTO_ABATIMENTO").asFloat(), 0);
}

TEST_F(Boletos, InterestOnAThousandAndTheRangeMessages) {
    exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C'");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1000, MORA_DIARIA = 0.033 WHERE SEQUENCIAL_TITULO_RECEBER IN (58011, 58012)");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) { hands::pressOnPage(j.B_ImpressaoLaser); });
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_DOUBLE_EQ(slip::deCurrency(impressos[0].ValorMoraJuros), 0.33);
    using J = TF_Nota_Faturada_Detalhe_Impressao;
    EXPECT_TRUE(J::MensagemFaixa(99, 100, 10, 0, "B", "", "Bradesco").startsWith("A faixa de nosso-número acabou!"));
    EXPECT_TRUE(J::MensagemFaixa(90, 100, 10, 1, "C", "0102003-4(X)", "Bradesco")
                    .startsWith("A faixa de nosso-número atual da conta corrente 0102003-4(X) está acabando!!"));
    EXPECT_TRUE(J::MensagemFaixa(90, 100, 10, 0, "C", "c", "b").isEmpty());
    EXPECT_TRUE(J::MensagemFaixa(89, 100, 10, 1, "C", "c", "b").isEmpty());
    EXPECT_TRUE(J::MensagemFaixa(99, 100, 10, 1, "B", "", "Bradesco")
                    .endsWith("Nosso-Número: \n Atual  -> 100\n Limite -> 100\n\nEntre em contato com o Banco Bradesco, "
                              "para obter uma nova faixa."));
}

// An account of the COM component: its first slip is printed through this system's slip, with the bar code of
// the account's bank; a zero our-number stops the run before its slip.
TEST_F(Boletos, TheComComponentPathPrintsItsSlipsAndRefusesAZeroOurNumber) {
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'imagens' WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '01234' WHERE SEQUENCIAL_TITULO_RECEBER = 58011");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '0000000' WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        prompts->answer(ui::mrOk, "Nosso Número em branco ou Inválido (0000000)");
        hands::pressOnPage(j.B_ImpressaoLaser);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        ASSERT_TRUE(j.CobreBemX);
        const slip::ComponenteCobreBemX& c = *j.CobreBemX;
        EXPECT_EQ(c.valor("PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor").toString(), "127.0.0.1");
        EXPECT_FALSE(c.valor("PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario").isValid());
        EXPECT_FALSE(c.valor("PadroesBoleto.PadroesBoletoEmail.SMTP.Senha").isValid());
        EXPECT_EQ(c.valor("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto").toString(), "CarnetReciboTopo");
        EXPECT_TRUE(c.valor("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras")
                        .toString()
                        .startsWith(TF_Nota_Faturada_Detalhe_Impressao::PastaBaseImagens()));
        EXPECT_EQ(c.valor("DocumentosCobranca[0].PercentualJurosDiaAtraso").isValid(), false);
    });
    // The first title's slip, printed before the refused one: Bradesco's bar code over its value and our number.
    ASSERT_EQ(peloComponente.size(), 1u);
    const slip::TgbTitulo& t = peloComponente[0];
    EXPECT_EQ(t.NossoNumero, "01234");
    EXPECT_DOUBLE_EQ(slip::deCurrency(t.ValorDocumento), 900);
    const slip::TCodigoBarra codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo.size(), 44);
    EXPECT_TRUE(codigo.Codigo.startsWith("2379")) << codigo.Codigo.toStdString();
    EXPECT_EQ(codigo.Codigo.mid(9, 10), "0000090000") << "the value, 900.00, in cents";
    EXPECT_TRUE(impressos.empty()) << "not through the slip window's own component";
    // A stored path that climbs out of the base is refused before any slip.
    peloComponente.clear();
    exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = '../../etc' WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '5' WHERE SEQUENCIAL_TITULO_RECEBER = 58012");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        prompts->answer(ui::mrOk, "A pasta de imagens dos boletos deve estar em");
        hands::pressOnPage(j.B_ImpressaoLaser);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });
    EXPECT_TRUE(peloComponente.empty());
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// The stored image folder is read under the base; only a path that climbs out of it is refused.
TEST(PastaImagensBoletos, AStoredPathIsReadUnderTheBaseUnlessItClimbsOut) {
    const QString base = "/srv/korva/boletos";
    const struct {
        const char *armazenada, *sob;
    } casos[] = {{"imagens", "imagens"},
                 {"/srv/korva/boletos/cbx/imagens", "cbx/imagens"},
                 {"/opt/cobrebemx/imagens", "opt/cobrebemx/imagens"},
                 {"C:\\CobreBemX\\Imagens\\", "CobreBemX/Imagens"},
                 {"/srv/korva/boletos", "."},
                 {"../../etc", "../../etc"},
                 {"imagens/../../fora", "../fora"}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_Nota_Faturada_Detalhe_Impressao::pastaSobBase(c.armazenada, base), c.sob) << c.armazenada;
}

TEST_F(Boletos, Bank104DropsTheOurNumbersFirstCharacterForTheComComponent) {
    exec("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 104");  // the demo's row has no slip numbering
    exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_DOCUMENTO_BOLETO, "
         "TIPO_NUMERACAO_BOLETO) VALUES (104, 'Caixa Econômica Federal', 10, 'T', 'C')");
    exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'imagens' WHERE CODIGO_EMPRESA = 11");
    exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 104, NUMERO_TITULO_BANCO = '01234' "
         "WHERE SEQUENCIAL_TITULO_RECEBER IN (58011, 58012)");
    abre(5801);
    naJanela([&](TF_Nota_Faturada_Detalhe_Impressao& j) {
        EXPECT_EQ(j.CurrencyEdit1->value(), 104);
        hands::pressOnPage(j.B_ImpressaoLaser);
        ASSERT_TRUE(j.CobreBemX);
        EXPECT_EQ(j.CobreBemX->valor("DocumentosCobranca[0].NossoNumero").toString(), "1234");
    });
    ASSERT_EQ(peloComponente.size(), 2u) << "both titles";
    for (const slip::TgbTitulo& t : peloComponente) EXPECT_EQ(t.NossoNumero, "1234");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}
