// The slip layer: bar code and typeable line by the FEBRABAN rules, the due factor and its restart, each
// bank's free field and our-number digit, the slip page and its PDF, and the PIX charge client.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/rotinas.h"
#include "platform/db/settings.h"
#include "platform/slip/bancos.h"
#include "platform/slip/cobrebemx.h"
#include "platform/slip/febraban.h"
#include "platform/slip/pix.h"
#include "platform/slip/titulo.h"
#include "platform/ui/prompter.h"
#include "tests/fakes/fake_pix_service.h"

namespace {

using namespace slip;

TEST(BoletoFebraban, PublicSlipRoundTrips) {
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "1";
    t.Cedente.ContaBancaria.CodigoAgencia = "1606";
    t.Cedente.ContaBancaria.NumeroConta = "6809350";
    t.Cedente.CodigoConvenio = "050094";
    t.NossoNumero = "1448";
    t.Carteira = "31";
    t.DataVencimento = QDate(1997, 10, 7).addDays(3737);
    t.ValorDocumento = paraCurrency(1.00);
    const TCodigoBarra cb = t.CodigoBarra();
    EXPECT_EQ(cb.Codigo, "00193373700000001000500940144816060680935031");
    EXPECT_EQ(cb.LinhaDigitavel, "00190.50095 40144.816069 06809.350314 3 37370000000100");
    EXPECT_EQ(digitoGeral(cb.Codigo.left(4) + cb.Codigo.mid(5)), 3);
    EXPECT_TRUE(ValidaCodigoBarrasBoleto(cb.Codigo));
    EXPECT_TRUE(ValidaLinhaDigitavelBoleto(QString(cb.LinhaDigitavel).remove('.').remove(' ')));
}

TEST(BoletoFebraban, DueFactorRestartsAt1000) {
    const struct {
        QDate data;
        int fator;
    } casos[] = {{QDate(1997, 10, 7), 0},
                 {QDate(2000, 7, 3), 1000},
                 {QDate(2025, 2, 21), 9999},
                 {QDate(2025, 2, 22), 1000},
                 {QDate(2025, 2, 23), 1001},
                 {QDate(2025, 2, 22).addDays(8999), 9999},
                 {QDate(2025, 2, 22).addDays(9000), 1000},
                 {QDate(), 0}};
    for (const auto& c : casos)
        EXPECT_EQ(fatorVencimento(c.data), c.fator) << c.data.toString().toStdString();
}

TEST(BoletoFebraban, RefusesWhatDoesNotFit) {
    EXPECT_THROW(montaCodigoBarras("001", 1000, 10000000000LL, QString(25, '0')), std::invalid_argument);
    EXPECT_THROW(montaCodigoBarras("001", 1000, 1, QString(24, '0')), std::invalid_argument);
    EXPECT_THROW(linhaDigitavel("123"), std::invalid_argument);
}

struct CasoBanco {
    const char* banco;
    DadosLeiaute dados;
    QString campoLivre;
    QString nossoNumero;
};

TEST(BoletoBancos, FreeFieldAndOurNumberDigitPerBank) {
    const QDate venc(2024, 3, 5);
    auto dados = [&](const char* banco) {
        DadosLeiaute d;
        d.banco = banco;
        d.agencia = "1100";
        d.digitoAgencia = "0";
        d.conta = "102003";
        d.digitoConta = "4";
        d.carteira = "06";
        d.nossoNumero = "789";
        d.vencimento = venc;
        return d;
    };
    std::vector<CasoBanco> casos;
    {  // Bradesco: agency, wallet, our number, account, 0; digit of wallet + our number by modulo 11 base 7.
        casos.push_back({"237", dados("237"),
                         "1100"
                         "06"
                         "00000000789"
                         "0102003"
                         "0",
                         "06/00000000789-9"});
    }
    {  // Bradesco digit remainder 1 reads "P".
        DadosLeiaute d = dados("237");
        d.nossoNumero = "3";
        d.carteira = "09";
        casos.push_back({"237 P", d,
                         "1100"
                         "09"
                         "00000000003"
                         "0102003"
                         "0",
                         "09/00000000003-" + digitoNossoNumeroBradesco("09", "00000000003")});
    }
    {  // Itaú: wallet, our number, DAC of agency+account+wallet+our number, agency, account, DAC, 000.
        DadosLeiaute d = dados("341");
        d.conta = "12345";
        d.carteira = "109";
        d.nossoNumero = "12345678";
        const int dac = modulo10(
            "0057"
            "12345"
            "109"
            "12345678");
        d.agencia = "57";
        casos.push_back({"341", d,
                         "109"
                         "12345678" +
                             QString::number(dac) +
                             "0057"
                             "12345" +
                             QString::number(modulo10("005712345")) + "000",
                         "109/12345678-" + QString::number(dac)});
    }
    {  // Caixa: beneficiary code + digit, our number (registered, issued by the beneficiary) interleaved.
        DadosLeiaute d = dados("104");
        d.codigoCedente = "123456";
        d.nossoNumero = "42";
        const QString nn = "14000000000000042";
        const QString livre = "123456" + QString::number(digitoModulo11Caixa("123456")) + nn.mid(2, 3) + "1" +
                              nn.mid(5, 3) + "4" + nn.mid(8, 9);
        casos.push_back({"104", d, livre + QString::number(digitoModulo11Caixa(livre)),
                         "14/000000000000042-" + QString::number(digitoModulo11Caixa(nn))});
    }
    {  // HSBC unregistered (CNR): code, our number of 13, Julian date (5 March 2024 is day 065 of a year
       // ending in 4), product 2.
        DadosLeiaute d = dados("399");
        d.cobrancaRegistrada = 0;
        d.codigoCedente = "1234567";
        d.dataJuliana = "0654";
        casos.push_back({"399 CNR",
                         d,
                         "1234567"
                         "0000000000789"
                         "0654"
                         "2",
                         {}});
    }
    {  // HSBC registered (CSB): our number with its digit, agency, account of 7, wallet 00, application 1.
        DadosLeiaute d = dados("399");
        d.nossoNumero = "1234567890";
        const int r = resto11("1234567890", 7);
        const QString dv = QString::number(r < 2 ? 0 : 11 - r);
        casos.push_back({"399 CSB", d,
                         "1234567890" + dv +
                             "1100"
                             "1020034"
                             "001",
                         "1234567890" + dv});
    }
    {  // Safra: 7, agency of 5, account of 9, our number of 8 and digit, 2.
        DadosLeiaute d = dados("422");
        d.nossoNumero = "77700168";
        const int r = resto11("77700168", 9);
        const QString dv = QString::number(r == 0 ? 1 : r == 1 ? 0 : 11 - r);
        casos.push_back({"422", d,
                         "7"
                         "01100"
                         "001020034"
                         "77700168" +
                             dv + "2",
                         "77700168-" + dv});
    }
    {  // Banco do Brasil, seven-digit agreement: 000000, agreement + 10-digit number, wallet.
        DadosLeiaute d = dados("001");
        d.convenio = "1234567";
        d.carteira = "17";
        casos.push_back({"001 conv7", d,
                         "000000"
                         "1234567"
                         "0000000789"
                         "17",
                         "12345670000000789"});
    }
    {  // Rural: 0, agency of 3, contract (type, number, digit), our number of 7 + modulo-10 digit, 000.
        DadosLeiaute d = dados("453");
        d.agencia = "12";
        d.tipoContrato = "46";
        d.numeroContrato = "1234567";
        d.digitoContrato = "8";
        d.nossoNumero = "123";
        const QString dv = QString::number(modulo10("0000123"));
        casos.push_back({"453", d,
                         "0"
                         "012"
                         "4612345678"
                         "0000123" +
                             dv + "000",
                         "0000123-" + dv});
    }
    {  // Pine and ABC: the correspondent's form with the payment agreement in place of the account.
        DadosLeiaute d = dados("643");
        d.convenio = "5555";
        d.carteira = "09";
        casos.push_back({"643", d,
                         "1100"
                         "09"
                         "00000000789"
                         "0005555"
                         "0",
                         "09/00000000789-" + digitoNossoNumeroBradesco("09", "789")});
    }
    for (const CasoBanco& c : casos) {
        SCOPED_TRACE(c.banco);
        const Leiaute l = leiauteBanco(c.dados);
        EXPECT_EQ(l.campoLivre, c.campoLivre);
        if (!c.nossoNumero.isEmpty()) {
            EXPECT_EQ(l.nossoNumeroImpresso, c.nossoNumero);
        }
        const QString codigo = montaCodigoBarras(c.dados.banco, fatorVencimento(venc), 12345, l.campoLivre);
        EXPECT_EQ(codigo.mid(19), c.campoLivre);
        EXPECT_TRUE(ValidaCodigoBarrasBoleto(codigo));
        EXPECT_TRUE(ValidaLinhaDigitavelBoleto(linhaDigitavel(codigo)));
    }
}

TEST(BoletoBancos, KnownBradescoSlip) {
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.Codigo = "237";
    t.Cedente.ContaBancaria.CodigoAgencia = "1100";
    t.Cedente.ContaBancaria.NumeroConta = "0102003";
    t.Carteira = "06";
    t.NossoNumero = "789";
    t.DataVencimento = QDate(2016, 6, 16);
    t.ValorDocumento = paraCurrency(289.90);
    EXPECT_EQ(t.CodigoBarra().Codigo, "23794682700000289901100060000000078901020030");
    EXPECT_EQ(t.CodigoBarra().LinhaDigitavel, "23791.10006 60000.000079 89010.200304 4 68270000028990");
    EXPECT_EQ(t.NossoNumeroImpresso(), "06/00000000789-9");
}

TEST(BoletoBancos, BankWithoutLayoutIsNamed) {
    DadosLeiaute d;
    d.banco = "033";
    try {
        leiauteBanco(d);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Banco 033 sem leiaute de boleto")) << e.what();
    }
}

TgbTitulo tituloBradesco() {
    TgbTitulo t;
    t.Cedente.Nome = "FRIGORIFICO MODELO LTDA";
    t.Cedente.ContaBancaria.Banco.Codigo = "237";
    t.Cedente.ContaBancaria.CodigoAgencia = "1100";
    t.Cedente.ContaBancaria.NumeroConta = "0102003";
    t.Carteira = "09";
    t.NossoNumero = "1";
    t.NumeroDocumento = "1234/1";
    t.DataVencimento = QDate(2025, 3, 10);
    t.ValorDocumento = paraCurrency(1500.25);
    t.Sacado.Nome = "CLIENTE TESTE";
    t.Instrucoes << "  "
                 << "Apos o vencimento cobrar 2%";
    return t;
}

QString textoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(BoletoPagina, PdfInPrivateFolderWithLineBarCodeAndQr) {
    TgbTitulo t = tituloBradesco();
    t.QRCodePix.QrCode =
        "00020101021226830014br.gov.bcb.pix2561pix.exemplo/qr/v2/cobv/abc5204000053039865802BR";
    QStringList instrucoes;
    const QString caminho = t.GerarPDF("X", "A", instrucoes);
    ASSERT_TRUE(QFile::exists(caminho));
    EXPECT_TRUE(caminho.startsWith(pastaTemporariaBoletos()));
    EXPECT_EQ(QFileInfo(QFileInfo(caminho).path()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(instrucoes, QStringList({"  ", "Apos o vencimento cobrar 2%"}));

    const report::Document doc = t.Documento();
    const auto& itens = doc.items(0);
    int barras = 0, qr = 0;
    for (const auto& i : itens) {
        if (i.kind != report::ItemKind::BarCode) continue;
        if (i.symbology == "ITF") {
            ++barras;
            EXPECT_EQ(i.text, t.CodigoBarra().Codigo);
        }
        if (i.symbology == "QR") ++qr;
    }
    EXPECT_EQ(barras, 1);
    EXPECT_EQ(qr, 1);
    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(t.CodigoBarra().LinhaDigitavel)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("1.500,25"));
    EXPECT_TRUE(texto.contains("Apos o vencimento cobrar 2%"));
}

// The print dialog answered by a user choosing "Print to File" with a file of a temporary folder.
struct ImpressaoEmArquivo {
    ImpressaoEmArquivo() : escopo(std::make_unique<ui::ScriptedPrompter>()) {
        arquivo.outputFile = pasta.filePath("boletos.pdf");
    }
    ui::ScriptedPrompter& respostas() { return static_cast<ui::ScriptedPrompter&>(ui::prompter()); }
    ui::ScopedPrompter escopo;
    QTemporaryDir pasta;
    ui::PrinterChoice arquivo;
};

// A printed slip goes where the print dialog says, a PDF file included; the dialog cancelled, nowhere.
TEST(BoletoPagina, PrintedWhereThePrintDialogSays) {
    ImpressaoEmArquivo i;
    TgbTitulo t = tituloBradesco();
    i.respostas().answerPrinter(i.arquivo, false);
    t.Imprimir();
    EXPECT_FALSE(QFile::exists(i.arquivo.outputFile));
    i.respostas().answerPrinter(i.arquivo);
    t.Imprimir();
    EXPECT_EQ(i.respostas().pendingAnswers(), 0);
    const QString texto = textoPdf(i.arquivo.outputFile);
    EXPECT_TRUE(texto.contains(t.CodigoBarra().LinhaDigitavel)) << texto.toStdString();
}

class BoletoPix : public ::testing::Test {
  protected:
    void SetUp() override {
        korva::overrideSetting("PIX/URL_237", QString::fromStdString(pix.baseUrl()));
        qr.CodigoBanco = "237";
        qr.ClientID = "cliente-1";
        qr.ClientSecret = "segredo-do-cliente";
        qr.ChavePIX = "12345678000195";
        qr.CompradorDocumento = "11.222.333/0001-81";
        qr.CompradorNome = "CLIENTE TESTE";
        qr.Vencimento = QDate(2025, 3, 10);
        qr.ValorOriginal = paraCurrency(1500.25);
    }
    void TearDown() override { korva::overrideSetting("PIX/URL_237", QVariant()); }
    fakes::FakePixService pix;
    TEmissaoQrCode qr;
    const std::string txid = "KORVA000000000000000000042";
};

TEST_F(BoletoPix, ChargeCreated) {
    pix.aceitaCredenciais("cliente-1", "segredo-do-cliente");
    pix.cobrancaCriada(txid, "7788", "pix.exemplo/qr/v2/cobv/9d36", "00020101021226");
    PixCliente c;
    const TQRCodePix r = c.registrar(qr, "42");
    EXPECT_EQ(r.QrCode, "00020101021226");
    EXPECT_EQ(r.idLocation, "7788");
    EXPECT_EQ(r.Location, "pix.exemplo/qr/v2/cobv/9d36");
    EXPECT_EQ(r.IdTX, QString::fromStdString(txid));
    const auto reqs = pix.http().requests();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].header("Authorization"),
              "Basic " + QByteArray("cliente-1:segredo-do-cliente").toBase64().toStdString());
    EXPECT_EQ(reqs[0].body, "grant_type=client_credentials");
    EXPECT_EQ(reqs[1].header("Authorization"), "Bearer tok-123");
    EXPECT_EQ(reqs[1].body,
              R"({"calendario":{"dataDeVencimento":"2025-03-10","validadeAposVencimento":0},)"
              R"("devedor":{"cnpj":"11222333000181","nome":"CLIENTE TESTE"},"valor":{"original":"1500.25"},)"
              R"("chave":"12345678000195"})");
}

TEST_F(BoletoPix, EveryFailureIsBlank) {
    PixCliente c;
    // 401 on the token.
    EXPECT_TRUE(c.registrar(qr, "42").QrCode.isEmpty());
    EXPECT_TRUE(c.ultimoErro.contains("401"));
    pix.aceitaCredenciais("cliente-1", "segredo-do-cliente");
    // 4xx with the error JSON of the API.
    pix.cobrancaRecusada(txid, 400,
                         R"({"title":"Cobrança inválida","status":400,"detail":"chave inexistente"})");
    EXPECT_TRUE(c.registrar(qr, "42").idLocation.isEmpty());
    EXPECT_TRUE(c.ultimoErro.contains("chave inexistente")) << c.ultimoErro.toStdString();
    // Dropped connection.
    pix.cobrancaSemResposta(txid);
    EXPECT_TRUE(c.registrar(qr, "42").QrCode.isEmpty());
    // An answer without the copy-and-paste code.
    pix.cobrancaCriada(txid, "1", "loc", "");
    EXPECT_TRUE(c.registrar(qr, "42").QrCode.isEmpty());
    EXPECT_FALSE(c.ultimoErro.contains("segredo"));
    // No address for the bank.
    qr.CodigoBanco = "341";
    EXPECT_TRUE(c.registrar(qr, "42").QrCode.isEmpty());
    EXPECT_TRUE(c.ultimoErro.contains("341"));
}

// The COM component's stand-in prints its documents through the slip layer, every one laid out first: a
// document whose bank has no layout, or an account without a bank, prints none.
TEST(ComponenteCobreBemX, PrintsItsDocumentsAsSlipsOrNone) {
    std::vector<TgbTitulo> impressos;
    ComponenteCobreBemX::impressora() = [&](TgbTitulo& t) { impressos.push_back(t); };
    auto componente = [](const QString& banco, int documentos) {
        auto c = std::make_unique<ComponenteCobreBemX>("CobreBemX.ContaCorrente");
        c->banco = banco;
        c->carteira = "09";
        c->put("CodigoAgencia", "1234-5");
        c->put("NumeroContaCorrente", "0102003-4");
        c->put("CodigoCedente", "0102003");
        c->call("DocumentosCobranca.Clear");
        for (int i = 0; i < documentos; ++i) {
            c->call("DocumentosCobranca.Add");
            const QString d = QString("DocumentosCobranca[%1].").arg(i);
            c->put(d + "NossoNumero", QString::number(11 + i));
            c->put(d + "ValorDocumento", 150.25);
            c->put(d + "DataVencimento", "10/04/2026");
            c->put(d + "NomeSacado", "Supermercado Pantanal Ltda");
            c->put(d + "CNPJSacado", "12345678000195");
            c->put(d + "PadroesBoleto.InstrucoesCaixa", "Não receber após 30 dias");
        }
        return c;
    };
    componente("237", 2)->call("ImprimeBoletosSemPreview");
    ASSERT_EQ(impressos.size(), 2u);
    EXPECT_EQ(impressos[1].NossoNumero, "12");
    EXPECT_EQ(impressos[0].Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(impressos[0].Cedente.ContaBancaria.DigitoConta, "4");
    EXPECT_EQ(impressos[0].Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(impressos[0].Instrucoes, QStringList{"Não receber após 30 dias"});
    EXPECT_EQ(impressos[0].CodigoBarra().Codigo.mid(9, 10), "0000015025");
    // Without a stand-in printer the batch goes through one print dialog, every slip in the file chosen.
    ComponenteCobreBemX::impressora() = {};
    {
        ImpressaoEmArquivo i;
        i.respostas().answerPrinter(i.arquivo);
        componente("237", 2)->call("ImprimeBoletosSemPreview");
        EXPECT_EQ(i.respostas().pendingAnswers(), 0);
        const QString texto = textoPdf(i.arquivo.outputFile);
        for (const TgbTitulo& t : impressos)
            EXPECT_TRUE(texto.contains(t.CodigoBarra().LinhaDigitavel)) << texto.toStdString();
    }
    ComponenteCobreBemX::impressora() = [&](TgbTitulo& t) { impressos.push_back(t); };
    impressos.clear();
    for (const QString& banco : {QString(), QString("999")}) {
        EXPECT_THROW(componente(banco, 1)->call("ImprimeBoletosSemPreview"), std::runtime_error) << banco.toStdString();
        EXPECT_TRUE(impressos.empty()) << banco.toStdString();
    }
    ComponenteCobreBemX::impressora() = {};
}

}  // namespace
