// The console factory, the company's e-document settings and the configuration of the components.
#include <gtest/gtest.h>

#include <QSettings>

#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "tests/edoc/control/edoc_fixture.h"

namespace korva::test {

namespace {
class ControleTipoDocumento : public EdocTest {
protected:
    void TearDown() override {
        delete F_eDoc;
        delete F_eDoc_Nativo;
        EdocTest::TearDown();
    }
};
}  // namespace

TEST_F(ControleTipoDocumento, FabricaEscolheConsolePeloMensageiroExato) {
    const QList<QPair<QString, bool>> casos = {{"M", true}, {"m", false}, {"N", false}, {" M", false}, {"", false}};
    for (const auto& [mensageiro, manager] : casos) {
        executa(QString("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = '%1' WHERE CODIGO_EMPRESA = 1").arg(mensageiro));
        IImplementsEdoc* console = nullptr;
        criarTelaEdoc(0, console, 1);
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(dynamic_cast<TF_eDoc*>(console) != nullptr, manager) << mensageiro.toStdString();
        EXPECT_EQ(dynamic_cast<TF_eDoc_Nativo*>(console) != nullptr, !manager) << mensageiro.toStdString();
        EXPECT_FALSE(dynamic_cast<QWidget*>(console)->isVisible());
        delete dynamic_cast<QObject*>(console);
    }
    // A company without a settings row gets the component console, with no tax number or certificate.
    IImplementsEdoc* console = nullptr;
    criarTelaEdoc(0, console, 99);
    ASSERT_NE(dynamic_cast<TF_eDoc_Nativo*>(console), nullptr);
    EXPECT_TRUE(F_eDoc_Nativo->spdNFe->CNPJ.isEmpty());
    EXPECT_TRUE(F_eDoc_Nativo->spdNFe->CaminhoCertificado.isEmpty());
    // Without nfeConfig.ini a component of its own stays unconfigured.
    QFile::remove(QDir(host_.path()).filePath("nfeConfig.ini"));
    EXPECT_FALSE(criarComponenteNFe(1)->configurado());
}

TEST_F(ControleTipoDocumento, ConfiguracaoDaEmpresaEDaTransportadora) {
    arquivoHost("nfeConfig.ini", "[NFe]\nIntervaloConsulta=3000\nDiretorioTemplates=/modelos\n");
    arquivoHost("cteConfig.ini", "[CTe]\nVersao=4.00\n");
    IImplementsEdoc* console = nullptr;
    criarTelaEdoc(0, console, 2);
    TF_eDoc_Nativo* tela = F_eDoc_Nativo;
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->spdNFe->CNPJ, "98765432000198");
    EXPECT_EQ(tela->spdNFe->UF, "SP");
    EXPECT_EQ(tela->spdNFe->LogotipoEmitente, "logos/frigovale.jpg");
    EXPECT_FALSE(tela->spdNFe->AtualizarArquivoServidores);
    EXPECT_EQ(tela->spdNFe->DiretorioTemplates(), "/modelos/");
    EXPECT_TRUE(tela->spdCTe->configurado());
    EXPECT_FALSE(tela->spdMDFe->configurado());  // no mdfeConfig.ini: left alone, silently
    // The console's own keys: a value is kept, an empty one gets its default.
    EXPECT_EQ(tela->intervalos.IntervaloConsulta, "3000");
    EXPECT_EQ(tela->intervalos.NumeroTentativas, "2");
    EXPECT_EQ(QSettings(QDir(host_.path()).filePath("nfeConfig.ini"), QSettings::IniFormat)
                  .value("NFe/NumeroTentativas").toString(), "2");

    // A value that is no whole number is refused with the key named, not read as 0.
    for (const char* chave : {"IntervaloConsulta", "NumeroTentativas"}) {
        SCOPED_TRACE(chave);
        arquivoHost("nfeConfig.ini", QString("[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=2\n%1=cinco\n").arg(chave));
        IImplementsEdoc* recusado = nullptr;
        try {
            criarTelaEdoc(0, recusado, 2);
            ADD_FAILURE() << "aceitou";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(chave)) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("cinco")) << e.what();
        }
        EXPECT_EQ(recusado, nullptr);
    }
    arquivoHost("nfeConfig.ini", "[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=2\n");

    // Settings of the last company loaded; a component for company 1 reloads them.
    EXPECT_EQ(ParametrosEdoc().MENSAGEIRO, "N");
    auto nfe = criarComponenteNFe(1);
    EXPECT_EQ(ParametrosEdoc().MENSAGEIRO, "M");
    EXPECT_EQ(nfe->CNPJ, "12345678000195");
    EXPECT_TRUE(nfe->LogotipoEmitente.isEmpty());

    // Carriers: every field is required for either component; a missing file is silent.
    const QString ini = arquivoHost("transp-cte.ini", "[CTe]\nVersao=4.00\n");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, CGC, UF, CAMINHO_CERTIFICADO, "
            "SENHA_CERTIFICADO, CAMINHO_INI_CTE, CAMINHO_INI_MDFE) VALUES (7, '11222333000181', 'MS', 'c.pfx', 's', '" +
            ini + "', '/nao/existe.ini')");
    ComponenteFiscal cte(TipoComponente::CTe), mdfe(TipoComponente::MDFe);
    configurarComponenteCTe(cte, 7);
    configurarComponenteMDFe(mdfe, 7);
    EXPECT_EQ(cte.CNPJ, "11222333000181");
    EXPECT_EQ(cte.arquivoConfiguracao(), ini);
    EXPECT_FALSE(mdfe.configurado());
    executa("UPDATE KORVA_VEN.TRANSPORTADORA SET CAMINHO_INI_MDFE = NULL");
    ComponenteFiscal outro(TipoComponente::CTe);
    try {
        configurarComponenteCTe(outro, 7);
        ADD_FAILURE() << "sem INI de MDF-e";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Atenção! Caminho INI MDF-e  não Informado"));
    }
    EXPECT_THROW(configurarComponenteCTe(outro, 999), std::runtime_error);  // no row: the first message
    EXPECT_FALSE(outro.configurado());
}

TEST_F(ControleTipoDocumento, ConsoleDoManagerSoSeEscondeEDevolveANota) {
    IImplementsEdoc* console = nullptr;
    criarTelaEdoc(0, console, 1);
    ui::ModalDriver driver;
    driver.on("F_eDoc", [](ui::Form& f) {
        auto& tela = static_cast<TF_eDoc&>(f);
        EXPECT_TRUE(tela.TabSheetNFe->tabVisible());
        EXPECT_FALSE(tela.TabSheetNFSe->tabVisible());
        EXPECT_EQ(tela.selecionarNFe()->fieldByName("NUMERO_DOCUMENTO").asInteger(), 1001);
        return int(ui::mrCancel);
    });
    // No manager listens at the demo's address: the entry reports the certificate it could not read.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    const TNFe nfe = console->gerenciarNFe(1001);
    EXPECT_EQ(nfe.situacao, "A");
    EXPECT_EQ(nfe.chave_acesso, "50240312345678000195550010000010011123456710");
    EXPECT_EQ(nfe.descricao_situacao, "Autorizada");
    TF_eDoc* primeiro = F_eDoc;
    criarTelaEdoc(0, console, 1);
    EXPECT_NE(F_eDoc, primeiro);  // a second console; the first stays, hidden, until the module unloads
    delete primeiro;
}

TEST_F(ControleTipoDocumento, CodificacaoDeURL) {
    EXPECT_EQ(codificarURL("á b&c"), "%C3%A1%20b%26c");
    EXPECT_EQ(codificarURL("A-z_0.~"), "A-z_0.~");
    EXPECT_EQ(buscarMensageiro(1), "M");
    EXPECT_EQ(buscarMensageiro(2), "N");
    EXPECT_EQ(buscarFusoHorario("MS"), "-04:00");
}

}  // namespace korva::test
