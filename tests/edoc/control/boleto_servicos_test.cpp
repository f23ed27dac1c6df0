// The slip window's other services: the notification's edge cases, the COM slip component's stand-in, the
// laser print, the merged print's modes, the duplicate report, the slip dialog and a used-up number range.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "edoc/control/edoc_mensagem_boleto.h"
#include "edoc/control/mensagem_nosso_numero.h"
#include "edoc/manager/e_doc.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using korva::test::BoletoTest;
using korva::test::ConsoleDupla;

TEST_F(BoletoTest, NotificationEdgeCases) {
    TF_eDocImpressaoBoleto j;
    // Not sending, or a company that does not mail slips: true and nothing written.
    EXPECT_TRUE(j.GerarNotificacaoEnvioBoleto(5001, false));
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0");
    EXPECT_TRUE(j.GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 0);
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1");

    // No stored slip: the notification goes without attachment.
    EXPECT_TRUE(j.GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO"), 0);
    EXPECT_FALSE(valor("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").toString().contains("<LISTA_ANEXO>") &&
                 valor("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").toString().contains(".pdf"));

    // No default sender, a console open: said once on its log, in red; that call fails and the later ones
    // of the window go on (their slips still print).
    ConsoleDupla console;
    ConsoleBoleto_eDoc_Nativo = &console;
    c().execute("UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
    EXPECT_FALSE(j.GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_TRUE(j.GerarNotificacaoEnvioBoleto(5002, true));
    EXPECT_EQ(console.log, QStringList({"[vermelho] É necessário informar o email do remetente(Processo "
                                        "Notificação 1) para a NFe 4521 série 1"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA.NOTIFICACAO"), 1);

    // With no console open the user is told what is missing, once per window.
    ConsoleBoleto_eDoc_Nativo = nullptr;
    TF_eDocImpressaoBoleto k;
    prompts->answer(ui::mrOk, "É necessário informar o email do remetente");
    EXPECT_FALSE(k.GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_TRUE(k.GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_EQ(prompts->prompts().size(), 1);
}

// An account of the COM component: its calls in order, and its slip printed through this system's slip.
TEST_F(BoletoTest, ComSlipComponentRecordsItsCallsAndPrintsTheSlip) {
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET UTILIZA_COBREBEMX = 1 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    c().execute("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'C:\\CobreBemX\\Imagens'");
    c().execute("UPDATE KORVA_FIN.AGENCIA SET DIGITO_AGENCIA = ' ' WHERE ID_AGENCIA = 1");
    TF_eDocImpressaoBoleto j;
    j.Calculo_Mora = "METODO_C";
    std::vector<slip::TgbTitulo> impressos;
    slip::ComponenteCobreBemX::impressora() = [&](slip::TgbTitulo& t) { impressos.push_back(t); };
    EXPECT_THROW(gera(j, {5001, 5002}), ui::Abort);
    slip::ComponenteCobreBemX::impressora() = {};
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].NossoNumero, "1");
    EXPECT_EQ(impressos[0].CodigoBarra().Codigo.size(), 44);
    ASSERT_TRUE(j.CobreBemX);
    const slip::ComponenteCobreBemX& c = *j.CobreBemX;
    EXPECT_EQ(c.classe, "CobreBemX.ContaCorrente");
    EXPECT_EQ(c.chamadas(),
              QStringList({"CreateOleObject", "DocumentosCobranca.Clear", "DocumentosCobranca.Add",
                           "DocumentosCobranca[0].EnderecosEmailSacado.Add", "ImprimeBoletosSemPreview"}));
    EXPECT_EQ(c.valor("CodigoAgencia").toString(), "1100");
    EXPECT_EQ(c.valor("NumeroContaCorrente").toString(), "0102003-4");
    EXPECT_EQ(c.valor("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo").toString(),
              "C:\\CobreBemX\\Imagens\\BannerCBX.gif");
    EXPECT_EQ(c.valor("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto").toString(), "CarnetReciboTopo");
    EXPECT_EQ(c.valor("DocumentosCobranca[0].NossoNumero").toString(), "1");
    EXPECT_TRUE(c.valor("DocumentosCobranca[0].CalculaDacNossoNumero").toBool());
    // Under method C the daily interest stays a percentage.
    EXPECT_DOUBLE_EQ(c.valor("DocumentosCobranca[0].PercentualJurosDiaAtraso").toDouble(), 0.5);
    EXPECT_EQ(c.valor("DocumentosCobranca[0].ControleProcessamentoDocumento.EnviaEmail").toInt(), 0);
    // The first row went to the component and the run ended there: nothing stored, nothing else printed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
    EXPECT_EQ(
        valor(
            "SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5002")
            .toString(),
        "");
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(BoletoTest, LaserPrintAndMergedPrintModes) {
    TF_eDocImpressaoBoleto j;
    notas({});
    prompts->answer(ui::mrOk, "Não há boletos a serem impressos!");
    // "Impressão" stays hidden in the window: its callers run the laser print themselves.
    EXPECT_THROW(j.B_ImpressaoLaserClick(), ui::Abort);

    // Each slip of the note previewed through the slip page, nothing written.
    notas({9001});
    j.Imprimir = 0;
    int previas = 0;
    report::setPreviewHandler([&](const report::Document& d) {
        ++previas;
        EXPECT_EQ(d.pageCount(), 1);
    });
    j.B_ImpressaoLaserClick();  // the hidden "Impressão" again: no control of the window reaches it
    report::setPreviewHandler({});
    EXPECT_EQ(previas, 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);

    // Nothing to merge from a console: the information dialog, and true; from the receivables window: false.
    prompts->answer(ui::mrOk, "Nenhum Boleto a Ser Impresso!");
    EXPECT_TRUE(j.ImprimeBoletosGerados({"/nao/existe.pdf"}));
    // Slips that cannot be merged (a damaged file): false and no message, never "nothing to print".
    QTemporaryDir pasta;
    const QString estragado = QDir(pasta.path()).filePath("estragado.pdf");
    {
        QFile f(estragado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um pdf");
    }
    EXPECT_FALSE(j.ImprimeBoletosGerados({estragado}));
    j.ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(j.ImprimeBoletosGerados({}));
    // A user who views documents always gets the merged file opened.
    j.ImpressaoBoletoPelaTelaTituloReceber = false;
    j.Imprimir = 1;
    c().execute(
        "UPDATE KORVA_RH.FUNCIONARIO SET MODO_EMISSAO_DOCUMENTO_EDOC = 'V' WHERE USERNAME = 'FATURISTA'");
    ASSERT_TRUE(gera(j, {5001}));
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_TRUE(abertos.last().startsWith("open:"));
}

TEST_F(BoletoTest, DuplicateReportPrintsEachRowTwiceWithTheAmountInWords) {
    LimpaClausulaIn(8);
    InsereClausulaIn(8, 9001.0);
    TF_eDocImpressaoBoleto j;
    const report::Document doc = j.DocumentoDuplicata();
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QStringList textos = doc.page(p).texts();
        EXPECT_EQ(textos.count("1ª Via"), 1);
        EXPECT_EQ(textos.count("2ª Via"), 1);
        EXPECT_EQ(textos.count("**mil e quinhentos reais e vinte e cinco centavos**"), 2);
    }
    EXPECT_EQ(doc.findText("Insc. CNPJ N°:").size(), 6u);
    EXPECT_EQ(
        doc.findTextContaining("Reconheço (cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL").size(), 6u);
    EXPECT_EQ(doc.findText("11.222.333/0001-81").size(), 6u);
    // A company the user may not see prints nothing.
    c().execute("DELETE FROM KORVA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(j.DocumentoDuplicata().isEmpty());
}

TEST_F(BoletoTest, SlipDialogAndAUsedUpRange) {
    ui::ModalDriver driver;
    driver.on("F_eDoc_MensagemBoleto", [](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_MensagemBoleto&>(f);
        EXPECT_FALSE(d.closeForm());  // no way out but the buttons
        EXPECT_EQ(d.caption(), "Alerta");
        hands::press(d.btnNao);
        return d.modalResult();
    });
    TF_eDoc_MensagemBoleto m;
    EXPECT_EQ(m.showModal(), ui::mrNo);
    EXPECT_EQ(m.RespostaTela, 7);

    // A used-up range gives no number: the run stops with the database's error and nothing is stored.
    c().execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 99999 WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    TF_eDocImpressaoBoleto j;
    EXPECT_THROW(gera(j, {5001}), std::exception);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 0);
}

}  // namespace

namespace {

using korva::test::BoletoTest;

TEST_F(BoletoTest, TheManagerConsolesTabsChooseTheRunAndReceiveItsLog) {
    auto* console = new TF_eDoc();
    F_eDoc = console;
    console->show();
    console->TabSheetNFe->setTabVisible(false);
    console->TabSheetNFSe->setTabVisible(true);
    // Viewing from the NFS-e tab: the receivables of key 10, not the notes of key 9.
    titulos({5003});
    notas({9001});
    c().execute("UPDATE KORVA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
    TF_eDocImpressaoBoleto j;
    EXPECT_TRUE(j.GerenciarGeracaoBoleto(opVisualizar, true, false, false));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 1);
    EXPECT_EQ(
        conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5003"),
        1);
    // The missing sender went to the console's log.
    EXPECT_TRUE(
        console->RichEditLog->lines().join('\n').contains("É necessário informar o email do remetente"));
    delete console;
    EXPECT_EQ(F_eDoc, nullptr);
}

}  // namespace
