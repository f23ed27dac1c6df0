// The point of sale's coupon text through the component console: the demo cash coupon written for the
// document manager in the console's environment.
#include <QTextEdit>

#include "edoc/manager/servico_nfce.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/conexao_firedac.h"
#include "platform/ui/controls.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_manager.h"

namespace {

// Runs the component console against a temporary database and a fake document manager, with the
// point of sale's connection supplied through the global conexaoFireDAC. The fixture stores the
// fake's port in the parameters table before it builds the console, and each test then drives the
// console directly and checks the coupon text, the rows written or the state of its controls. The
// console, the global pointer and the connection behind it depend on one another, so they are
// taken down in the reverse of the order they were set up.
class NativoPdv : public korva::test::RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        c().execute("UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = :P", {{"P", QString::number(mgr.port())}});
        console = std::make_unique<TF_eDoc_Nativo>();
    }
    // The global is cleared before fd is destroyed so it never points to a dead connection, and
    // the base fixture goes last because fd was opened on its database.
    void TearDown() override {
        console.reset();
        conexaoFireDAC = nullptr;
        fd.reset();
        RecordsTest::TearDown();
    }
    fakes::FakeManager mgr;
    std::unique_ptr<TConexaoFireDAC> fd;
    std::unique_ptr<TF_eDoc_Nativo> console;
};

TEST_F(NativoPdv, TextoDoCupomNoAmbienteDoConsole) {
    // The caption is the only environment setting this test makes; TPAMB_B24=2 and the
    // homologation product text expected below go with it.
    console->lblAmbiente->setCaption("Homologação");
    console->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    QTextEdit fita;
    TNFCe n;
    n.id_NFCe = 81;
    n.TipoEnvio = TTipoEnvioNFCe::teNFCE;
    console->servicoPDV().gerarTX2NFCe(n, &fita);
    const QStringList texto = *n.NFCe;
    // Stops here on an empty list, since first() and last() need at least one entry.
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_EQ(texto.first(), "INCLUIR");
    EXPECT_EQ(texto.last(), "SALVAR");
    // Each entry must equal a whole line of the text. The access key reads 35, 2612, the CNPJ
    // 12345678000195, model 65, series 001, number 000001301, emission 1, code 00000081 (the id 81
    // given above) and check digit 8.
    for (const char* linha : {"ID_A03=NFCE35261212345678000195650010000013011000000818", "MOD_B06=65",
                              "TPAMB_B24=2",
                              "XPROD_I04=NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
                              "TPAG_YA02=01", "VTROCO_YA09=5.00"})
        EXPECT_TRUE(texto.contains(linha)) << linha;
}

TEST_F(NativoPdv, SemConexaoDoPontoDeVenda) {
    // Only the global is cleared; fd stays alive, so the exception comes from the missing pointer
    // when the service is requested.
    conexaoFireDAC = nullptr;
    EXPECT_THROW(console->servicoPDV(), std::runtime_error);
}

}  // namespace

namespace {

// The demo customer's shipping file of an authorised note, its subject carrying the note's own order.
TEST_F(NativoPdv, ArquivoDeExpedicaoDaNotaAutorizada) {
    console->enviarArquivoExpedicao({7301});  // still in typing: nothing
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(), 0);
    sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 7301");
    // Ties the note to outgoing note 7101, through which the query below reaches the order.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 7301 WHERE SEQUENCIAL_NOTA_SAIDA = 7101");
    const QString pedido =
        valor("SELECT P.NUMERO_PEDIDO FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P "
              "WHERE NS.SEQUENCIAL_NOTA_SAIDA = 7101 AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO")
            .toString();
    // With an empty number the subject check would pass without proving that the order was found.
    ASSERT_FALSE(pedido.isEmpty());
    console->enviarArquivoExpedicao({7301});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(), 1);
    EXPECT_EQ(valor("SELECT ASSUNTO FROM KORVA.NOTIFICACAO").toString(), "Expedição do pedido " + pedido);
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO").toString(), "EXPEDICAO_NF501.txt");
}

}  // namespace

namespace {

// The manager's status answer telling the certificate expired covers the working area with its text (the
// answer read no further, the buttons disabled); the next answer without it gives the area back. A long
// warning is shown unchanged.
TEST_F(NativoPdv, CertificadoVencidoNoGerenciadorCobreAAreaDeTrabalho) {
    const fakes::ManagerAccount conta = fakes::FakeManager::defaultAccount();
    // Gives the stored login the fake manager's own default account; the CNPJ follows in the
    // company table.
    c().execute("UPDATE KORVA_PDV.PARAMETROS SET EDOC_USUARIO = :U, EDOC_GRUPO = :G, EDOC_SENHA = :S",
                {{"U", QString::fromStdString(conta.usuario)},
                 {"G", QString::fromStdString(conta.grupo)},
                 {"S", QString::fromStdString(conta.senha)}});
    c().execute("UPDATE KORVA_PDV.EMPRESA SET CGC = :C", {{"C", QString::fromStdString(conta.cnpj)}});
    console->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    mgr.service().certificadoVencido = "10/05/2025 23:59:59";
    console->ConsultarStatusNFe(nullptr);
    // The console is never shown here, so isVisible() would be false for every control;
    // isVisibleTo() ignores the hidden window itself.
    EXPECT_TRUE(console->pnlStatusComunicacaoManager->isVisibleTo(console.get()));
    EXPECT_FALSE(console->RichEditLog->isVisibleTo(console.get()));
    EXPECT_FALSE(console->GroupBoxEdoc->isVisibleTo(console.get()));
    EXPECT_FALSE(console->btnEnvia->isEnabled());
    const QString texto = console->MemoMensagemFalhaComunicacao->toPlainText();
    EXPECT_TRUE(texto.startsWith("\n\nAtenção! ")) << texto.toStdString();
    EXPECT_TRUE(texto.toUpper().endsWith("CERTIFICADO VENCIDO EM 10/05/2025 23:59:59")) << texto.toStdString();
    EXPECT_TRUE(console->MemoMensagemFalhaComunicacao->font().bold());

    mgr.service().certificadoVencido.clear();
    console->ConsultarStatusNFe(nullptr);
    EXPECT_FALSE(console->pnlStatusComunicacaoManager->isVisibleTo(console.get()));
    EXPECT_TRUE(console->RichEditLog->isVisibleTo(console.get()));
    EXPECT_TRUE(console->btnEnvia->isEnabled());

    const QString longo(120, QChar('x'));
    // Called directly, without a manager answer: the 120 characters must come back with no prefix
    // and without the bold of the certificate text.
    console->exibirFalhaComunicacaoManager(true, longo);
    EXPECT_EQ(console->MemoMensagemFalhaComunicacao->toPlainText(), longo);
    EXPECT_FALSE(console->MemoMensagemFalhaComunicacao->font().bold());
}

}  // namespace
