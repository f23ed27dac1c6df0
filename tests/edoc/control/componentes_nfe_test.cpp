// The component mode over the platform's NF-e component and the tax authority's stand-in: number voiding
// from the component console, and a note the authority does not know refused before a correction letter.
#include <gtest/gtest.h>

#include <QSettings>

#include "edoc/control/inutilizacao_edoc.h"
#include "edoc/control/servico_fiscal_componentes.h"
#include "edoc/native/e_doc_nativo.h"
#include "edoc/control/retorno_sefaz.h"
#include "platform/db/query.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/test_pki.h"
#include "korva_paths.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

// Runs the component mode from the screen down to web service calls against a fake tax authority.
// Set-up starts the fake, installs ServicoFiscalComponentes as the fiscal service, writes an
// nfeConfig.ini whose service addresses lead to the fake, and leaves company 2 with a matching
// certificate and selected in the session. The tests then work as company 2: one drives the
// voiding dialog and checks the stored row, the other queries through a component of its own and
// parses the reply.
class ComponentesNFe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        sefaz = std::make_unique<fakes::FakeSefaz>(fakes::testPki(), QStringLiteral(KORVA_FISCAL_SCHEMAS));
        DefineServicoFiscal(std::make_shared<ServicoFiscalComponentes>());
        QSettings ini(QDir(host_.path()).filePath("nfeConfig.ini"), QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.setValue("Geral/TimeOut", 20000);
        for (const char* s : {"NFeStatusServico4", "NFeConsultaProtocolo4", "NFeRecepcaoEvento4", "NFeInutilizacao4"})
            ini.setValue(QString("Servidores/NFe_Padrao_2_") + s, sefaz->baseUrl() + "/ws/" + s);
        // QSettings may hold writes back in memory; sync() puts them in the file before a
        // component is configured from it.
        ini.sync();
        // The branch's certificate is the test authority's client certificate.
        sessao().execute("UPDATE KORVA_FIS.EMPRESA SET CGC = '33.009.911/0025-06' WHERE CODIGO_EMPRESA = 2");
        sessao().execute("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = :S, ARQUIVO_LOGO = NULL "
                         "WHERE CODIGO_EMPRESA = 2",
                         {{"C", QString::fromStdString(fakes::testPki().clientPfx)},
                          {"S", QString::fromStdString(fakes::testPki().pfxPassword)}});
        // The voiding dialog is built without a company argument, so the session has to stand on
        // company 2 beforehand.
        executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;");
    }
    void TearDown() override {
        sefaz.reset();
        EdocTest::TearDown();
    }
    std::unique_ptr<fakes::FakeSefaz> sefaz;
};

}  // namespace

TEST_F(ComponentesNFe, InutilizacaoPeloConsoleDeComponentes) {
    IImplementsEdoc* console = nullptr;
    criarTelaEdoc(0, console, 2);
    ASSERT_NE(F_eDoc_Nativo, nullptr);
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(0);
    TF_Inutilizacao_eDoc d;
    ui::ModalDriver driver;
    driver.on("F_Inutilizacao_eDoc", [&](ui::Form&) {
        d.Q_inutilizacaoEdoc->edit();
        d.Q_inutilizacaoEdoc->fieldByName("SERIE").setAsString("1");
        d.Q_inutilizacaoEdoc->fieldByName("NUMERO_INICIAL").setAsInteger(77);
        d.Q_inutilizacaoEdoc->fieldByName("NUMERO_FINAL").setAsInteger(78);
        d.Q_inutilizacaoEdoc->fieldByName("MOTIVO").setAsString("Numeracao pulada na emissao");
        // Both answers are queued before the press, because the prompts come up while it runs: the
        // question, then the reply shown as code and reason.
        prompts->answer(ui::mrYes, "Deseja realmente Inutilizar").answer(ui::mrOk, "102 - ");
        hands::press(d.B_Grava);
        return int(ui::mrCancel);
    });
    d.showModal();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 77").toString().isEmpty());
    EXPECT_TRUE(valor("SELECT XML FROM KORVA_MAT.INUTILIZACAO_NFE").toString().contains("retInutNFe"));
    ASSERT_GE(sefaz->requestCount(), 1);
    EXPECT_EQ(sefaz->requests().last().service, "NFeInutilizacao4");
    // The fixture's own TearDown leaves the console alone, so the test deletes it.
    delete F_eDoc_Nativo;
}

TEST_F(ComponentesNFe, ConsultaDeNotaDesconhecida) {
    auto nfe = criarComponenteNFe(2);
    const TRetornoManager r = lerRetornoConsulta(nfe->ConsultarNF("35240333009911002506550010000000011000000010"));
    // toInt() gives 0 for an empty text, so the check that follows makes sure "D" was derived from
    // a code the authority really returned.
    EXPECT_EQ(situacaoPorCStat(r.situacao.toInt()), "D");
    EXPECT_FALSE(r.situacao.isEmpty());
}

}  // namespace korva::test
