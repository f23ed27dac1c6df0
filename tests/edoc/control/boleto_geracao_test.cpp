// Slip generation and storage: our number, the slip with its typeable line stored as a PDF, the mail
// notification with the slip attached, the merged print at the end, stored slips reused, and the run's
// failures and flags.
#include <QFileInfo>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "platform/slip/febraban.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/fakes/fake_pix_service.h"

namespace {

using korva::test::BoletoTest;
using korva::test::ConsoleDupla;

TEST_F(BoletoTest, GeneratesStoresNotifiesAndPrintsMerged) {
    TF_eDocImpressaoBoleto j;
    EXPECT_TRUE(gera(j, {5001, 5003}, true, "I", true));

    // Each receivable got the next number of its account's range and a valid typeable line of its bank.
    EXPECT_EQ(
        valor(
            "SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001")
            .toString(),
        "1");
    EXPECT_EQ(
        valor(
            "SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5003")
            .toString(),
        "1000");
    for (int titulo : {5001, 5003}) {
        SCOPED_TRACE(titulo);
        const QString linha = valor(
                                  "SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE "
                                  "SEQUENCIAL_TITULO_RECEBER = :t",
                                  {{"t", titulo}})
                                  .toString();
        const QString digitos = QString(linha).remove('.').remove(' ');
        ASSERT_EQ(digitos.size(), 47) << linha.toStdString();
        EXPECT_TRUE(ValidaLinhaDigitavelBoleto(digitos));
        EXPECT_EQ(digitos.left(3), titulo == 5001 ? "237" : "341");
        // Due factor and value: 1500.25 on its due date.
        EXPECT_EQ(digitos.right(10), "0000150025");
    }
    // Bradesco's free field: agency 1100, wallet 09, our number 1, account 0102003.
    const QString linha5001 = valor(
                                  "SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE "
                                  "SEQUENCIAL_TITULO_RECEBER = 5001")
                                  .toString()
                                  .remove('.')
                                  .remove(' ');
    EXPECT_EQ(linha5001.mid(4, 5) + linha5001.mid(10, 10) + linha5001.mid(21, 10),
              "1100"
              "09"
              "00000000001"
              "0102003"
              "0");
    EXPECT_EQ(slip::fatorVencimento(QDate(2026, 4, 1)), linha5001.mid(33, 4).toInt());

    // The stored slips: the PDF bytes, origin, value, justification.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 2);
    const QByteArray pdf = valor(
                               "SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE "
                               "SEQUENCIAL_TITULO_RECEBER = 5001")
                               .toByteArray();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(valor("SELECT ORIGEM || '/' || JUSTIFICATIVA || '/' || USUARIO_CRIACAO "
                    "FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001")
                  .toString(),
              "M/pedido do cliente/FATURISTA");
    EXPECT_DOUBLE_EQ(
        valor(
            "SELECT VALOR_BOLETO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001")
            .toDouble(),
        1500.25);

    // One notification per slip, to both financial addresses, with the slip attached and the tags.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 2);
    EXPECT_EQ(valor("SELECT DESTINATARIO FROM KORVA.NOTIFICACAO WHERE CHAVE = '5001'").toString(),
              "financeiro@pantanal.com.br;contas@pantanal.com.br");
    EXPECT_EQ(valor("SELECT REMETENTE FROM KORVA.NOTIFICACAO WHERE CHAVE = '5001'").toString(),
              "cobranca@frigovale.com.br");
    EXPECT_EQ(valor("SELECT ASSUNTO FROM KORVA.NOTIFICACAO WHERE CHAVE = '5001'").toString(),
              "Boleto 4521 - Frigorífico Vale do Boi Ltda");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO"), 2);

    // Both slips printed merged, from the private folder.
    ASSERT_EQ(impressos().size(), 1);
    EXPECT_TRUE(impressos()[0].endsWith(slip::pastaTemporariaBoletos() + "Merge.pdf"));
}

TEST_F(BoletoTest, StoredSlipIsReusedAndReadBackToAFile) {
    {
        TF_eDocImpressaoBoleto j;
        ASSERT_TRUE(gera(j, {5001}));
    }
    abertos.clear();
    TF_eDocImpressaoBoleto j;
    EXPECT_TRUE(gera(j, {5001}, false));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 1);
    EXPECT_EQ(impressos().size(), 1);

    // The stored slip back to a file: the latest row's bytes, under its own name; a blank name becomes
    // "Tit" + receivable + date-time digits.
    const QString arquivo = j.carregarBoleto(5001);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              valor("SELECT BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toByteArray());
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '  '");
    EXPECT_TRUE(
        QFileInfo(j.carregarBoleto(5001)).fileName().contains(QRegularExpression("^Tit5001\\d{14}\\.pdf$")));
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER_BOLETO SET NOME_ARQUIVO = '../../escapa.pdf'");
    EXPECT_EQ(QFileInfo(j.carregarBoleto(5001)).path() + "/", slip::pastaTemporariaBoletos());
    EXPECT_TRUE(j.carregarBoleto(5002).isEmpty());
    EXPECT_TRUE(j.ImprimeBoletoGerado(5001, true));
    EXPECT_TRUE(abertos.last().startsWith("open:"));
    EXPECT_FALSE(j.ImprimeBoletoGerado(5002, false));
}

TEST_F(BoletoTest, RunFailuresFollowTheWindowsRule) {
    TF_eDocImpressaoBoleto j;
    // No receivable: an error dialog and the silent abort; from the receivables window an exception.
    prompts->answer(ui::mrOk, "Não há boletos a serem impressos!");
    EXPECT_THROW(gera(j, {}), ui::Abort);
    EXPECT_EQ(prompts->prompts().last().caption, ".:: Erro ::.");
    j.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_THROW(
        {
            try {
                gera(j, {});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Não há boletos a serem impressos!");
                throw;
            }
        },
        std::runtime_error);
    j.ImpressaoBoletoPelaTelaTituloReceber = false;

    // A receivable not approved stops the run, unless only the typeable line is wanted (Null counts as "A").
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = "
        "5001");
    prompts->answer(ui::mrOk,
                    "Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída "
                    "não autorizada!");
    EXPECT_THROW(gera(j, {5001}), ui::Abort);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    titulos({5001});
    EXPECT_TRUE(j.GerarBoleto("M", "I", 0, db::serverToday(), {}, true, false, true, false));

    // A bank without a slip layout is refused by name.
    c().execute("DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 33");
    c().execute(
        "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (33, "
        "'Santander', 10)");
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 33 WHERE SEQUENCIAL_TITULO_RECEBER = 5002");
    prompts->answer(ui::mrOk, "Banco 033 sem leiaute de boleto");
    EXPECT_THROW(gera(j, {5002}), ui::Abort);
}

TEST_F(BoletoTest, ConsoleRunsRespectStoredSlipsAndTheFlags) {
    ConsoleDupla console;
    console.abaNFe = true;
    ConsoleBoleto_eDoc = &console;
    notas({9001});
    {  // From the console's documents button: every receivable generated, notified and printed.
        TF_eDocImpressaoBoleto j;
        j.SetEnviaBoletoApenasSeNaoExistir(0);
        EXPECT_TRUE(j.GerenciarGeracaoBoleto(opEnviar, true, false, false));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 3);
        EXPECT_EQ(impressos().size(), 1);
    }
    abertos.clear();
    {  // Automatic sending, every slip stored: re-sent by mail, nothing generated, nothing printed.
        TF_eDocImpressaoBoleto j;
        j.SetEnviaBoletoApenasSeNaoExistir(1);
        EXPECT_TRUE(j.GerenciarGeracaoBoleto(opReenviar, true, false, false));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 3);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 6);
        EXPECT_TRUE(abertos.isEmpty());
    }
    {  // Only stored slips: a receivable without one is neither generated nor printed.
        c().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
        TF_eDocImpressaoBoleto j;
        EXPECT_TRUE(j.GerenciarGeracaoBoleto(opVisualizar, false, false, true));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 2);
    }
}

TEST_F(BoletoTest, SupplierCodeStopsRegenerationFromItsRowOn) {
    {
        TF_eDocImpressaoBoleto j;
        ASSERT_TRUE(gera(j, {5001, 5002}));
    }
    c().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-77' WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 5002");
    TF_eDocImpressaoBoleto j;
    EXPECT_TRUE(gera(j, {5001, 5002, 5003}, true));
    // 5001 regenerated (a second row), 5002 kept, 5003 generated because it had none.
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001"),
        2);
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002"),
        1);
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5003"),
        1);
}

TEST_F(BoletoTest, BillingRunStoresButDoesNotPrint) {
    TF_eDocImpressaoBoleto j;
    j.Faturamento = 1;
    EXPECT_TRUE(gera(j, {5001, 5002}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 2);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(BoletoTest, InstructionLinesFromTheObservationText) {
    // The account's own text, split at each full stop, each line cut at 70 characters; text after the last
    // full stop is not stored; a text without full stop stores eight empty lines.
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_OBSERVACAO_BOLETO = 1, OBSERVACAO_BOLETO = "
        "'Nota <numero nota>. Multa de <multa>% apos o vencimento.\r\nNao receber apos 30 dias. sobra' "
        "WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    TF_eDocImpressaoBoleto j;
    ASSERT_TRUE(gera(j, {5001}));
    QStringList linhas;
    for (int i = 1; i <= 8; ++i)
        linhas << valor(QString("SELECT LINHA_INSTRUCAO_%1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO").arg(i))
                      .toString();
    EXPECT_EQ(linhas, QStringList({"Nota 4521.", "Multa de 2,00% apos o vencimento.",
                                   "Nao receber apos 30 dias.", "", "", "", "", ""}));
    EXPECT_TRUE(valor("SELECT MENSAGEM_COMPLETA FROM KORVA_FIN.TITULO_RECEBER_BOLETO")
                    .toString()
                    .contains("Nota 4521."));

    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Sem ponto final' WHERE "
        "SEQUENCIAL_CONTA_CORRENTE = 10");
    ASSERT_TRUE(gera(j, {5002}));
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(
            valor(QString("SELECT NVL(LINHA_INSTRUCAO_%1, 'vazia') FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                          "WHERE SEQUENCIAL_TITULO_RECEBER = 5002")
                      .arg(i))
                .toString(),
            "vazia");
}

TEST_F(BoletoTest, PixChargeRegisteredWithTheExpiryAndStored) {
    fakes::FakePixService pix;
    korva::overrideSetting("PIX/URL_237", QString::fromStdString(pix.baseUrl()));
    pix.aceitaCredenciais("frigovale", "segredo");
    pix.cobrancaCriada("KORVA000000000000000000001", "55", "pix.bradesco/qr/v2/cobv/55",
                       "00020101021226PIX5001");
    c().execute(
        "INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
        "QR_CODE_GERAR, "
        "QR_CODE_CLIENT_ID, QR_CODE_CLIENT_SECRET, QR_CODE_CHAVE_PIX) VALUES (1, 10, 31, 1, 'frigovale', "
        "'segredo', "
        "'12345678000195')");
    // Due three days after the server's date: whole days truncated, plus two days.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = TRUNC(SYSDATE) + 3");
    TF_eDocImpressaoBoleto j;
    ASSERT_TRUE(gera(j, {5001}));
    EXPECT_EQ(j.gbBoleto.EmissaoQrCode.TempoExpiracao, 345600);
    EXPECT_EQ(
        valor("SELECT QR_CODE_COPIA_COLA || '|' || QR_CODE_ID_LOCATION || '|' || QR_CODE_LOCATION || '|' || "
              "QR_CODE_ID_TX "
              "|| '|' || QR_CODE_CHAVE_PIX FROM KORVA_FIN.TITULO_RECEBER_BOLETO")
            .toString(),
        "00020101021226PIX5001|55|pix.bradesco/qr/v2/cobv/55|KORVA000000000000000000001|12345678000195");
    EXPECT_EQ(
        valor("SELECT QR_CODE_ID_TX FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001")
            .toString(),
        "KORVA000000000000000000001");

    // A refused charge skips the slip silently: nothing stored, nothing printed, the run fails.
    abertos.clear();
    pix.cobrancaRecusada("KORVA000000000000000000002", 400, R"({"title":"Cobrança inválida"})");
    EXPECT_FALSE(gera(j, {5002}));
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002"),
        0);
    EXPECT_TRUE(abertos.isEmpty());
    korva::overrideSetting("PIX/URL_237", QVariant());
}

}  // namespace
