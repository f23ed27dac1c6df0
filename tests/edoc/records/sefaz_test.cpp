// Taxpayer-registry lookup: the manager's "nfe/conscad" with its authentication, the day's cache, the
// component path, the answers' readings and the dialog with the postal-code service's address.
#include "edoc/records/sefaz.h"

#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

#include "edoc/records/cep.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_cep.h"
#include "tests/fakes/fake_manager.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/test_pki.h"
#include "korva_paths.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using korva::test::RecordsTest;

namespace {

QString bloco(const QString& ie, const QString& cSit, const QString& nome, const QString& ender) {
    return "<infCad><IE>" + ie + "</IE><CNPJ>11222333000181</CNPJ><UF>MS</UF><cSit>" + cSit +
           "</cSit><xNome>" + nome + "</xNome><xRegApur>NORMAL</xRegApur><CNAE>4711302</CNAE>" + ender +
           "</infCad>";
}

const QString kEndereco =
    "<ender><xLgr>AV AFONSO PENA</xLgr><xCpl>SALA 2</xCpl><nro>1500</nro><xBairro>CENTRO</xBairro>"
    "<cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79002000</CEP></ender>";

QString resposta(const QString& cStat, const QString& blocos) {
    return "<retConsCad versao=\"2.00\"><infCons><verAplic>SVRS</verAplic><cStat>" + cStat +
           "</cStat><xMotivo>Consulta cadastro com uma "
           "ocorr&ecirc;ncia</xMotivo><UF>MS</UF><CNPJ>11222333000181</CNPJ>" +
           blocos + "</infCons></retConsCad>";
}

class SefazTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        gerenciador.addAccount({"12.345.678/0001-95", "FRIGOVALE", "admin", "troque-esta-senha"});
        gerenciador.addRegistryRoute();
        sql(QString(
                "UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '%1', EDOC_GRUPO = "
                "'FRIGOVALE', EDOC_USUARIO = 'admin', EDOC_SENHA = 'troque-esta-senha', MENSAGEIRO = 'M' "
                "WHERE CODIGO_EMPRESA = 1")
                .arg(gerenciador.port()));
        korva::overrideSetting("cep/host", QString::fromStdString(cep.host()));
        cep.add({"5002704", "79002000", "Avenida Afonso Pena", "MS", "CAMPO GRANDE", "Centro"});
        DefineConsultaCadastroComponente({});
    }
    void TearDown() override {
        DefineConsultaCadastroComponente({});
        korva::overrideSetting("cep/host", QVariant());
        RecordsTest::TearDown();
    }
    std::size_t pedidos() { return gerenciador.received("nfe/conscad").size(); }

    fakes::FakeManager gerenciador;
    fakes::FakeCepService cep;
};

}  // namespace

TEST_F(SefazTest, ManagerAnswerIsReadCachedForADayAndSentWithTheCompanysCredentials) {
    gerenciador.setRegistry(
        "11222333000181", "MS",
        resposta("111", bloco("283999888", "1", "Supermercado Pantanal &amp; Cia", kEndereco)).toStdString());
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 0);
    const TXMLCadastro& c = sefaz.XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.MotivoRetorno, "Consulta cadastro com uma ocorrência");
    EXPECT_EQ(c.Nome, "Supermercado Pantanal & Cia");
    EXPECT_EQ(c.Endereco, "AV AFONSO PENA, SALA 2");
    EXPECT_EQ(c.CEP, "79002-000");
    EXPECT_EQ(c.Cidade, "CAMPO GRANDE");
    EXPECT_EQ(sefaz.LProgresso->caption(), "Retorno: 111 - Consulta cadastro com uma ocorrência");
    EXPECT_EQ(sefaz.R_endereco1->text(), "AV AFONSO PENA, SALA 2 1500 CENTRO CAMPO GRANDE-MS");

    const auto pedido = gerenciador.http().lastRequest();
    EXPECT_EQ(pedido.header("encode"), "true");
    EXPECT_EQ(pedido.header("cnpj"), "12.345.678/0001-95");
    EXPECT_EQ(pedido.header("grupo"), "FRIGOVALE");
    EXPECT_EQ(pedido.header("Authorization"), "Basic YWRtaW46dHJvcXVlLWVzdGEtc2VuaGE=");
    EXPECT_EQ(pedido.query, "grupo=FRIGOVALE&cnpj=12.345.678%2F0001-95&CNPJConsCad=11222333000181&UF=MS");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '11222333000181' AND UF = 'MS' "
                    "AND DATA >= SYSDATE - 0.01")
                  .toInt(),
              1);

    // Cached: no request. Stale, or without a status: asked again.
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 0);
    EXPECT_EQ(pedidos(), 1u);
    sql("UPDATE KORVA.CACHE_CADASTRO SET DATA = SYSDATE - 1.5");
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 0);
    EXPECT_EQ(pedidos(), 2u);
    sql("UPDATE KORVA.CACHE_CADASTRO SET XML = '<retConsCad>sem status</retConsCad>'");
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 0);
    EXPECT_EQ(pedidos(), 3u);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").toInt(), 1);
}

TEST_F(SefazTest, SeveralRegistrationsAreWalkedToTheCustomersOrTheFirstActive) {
    // Customer 200's registration is 283.999.110.
    const QString tres = bloco("111111111", "0", "Filial Um", kEndereco) +
                         bloco("283999110", "0", "Matriz", "") +
                         bloco("333333333", "1", "Filial Tres", kEndereco);
    gerenciador.setRegistry("11222333000181", "MS", resposta("112", tres).toStdString());
    TF_SEFAZ segunda;
    EXPECT_EQ(segunda.ConsultaCNPJ("11222333000181", "MS", 1), 1);
    EXPECT_EQ(segunda.XMLCadastro.IE, "283999110");
    EXPECT_EQ(segunda.XMLCadastro.Nome, "Matriz");
    EXPECT_EQ(segunda.XMLCadastro.SituacaoCadastro, "0");
    // The second block has no address: the first block's address stays, its tags are not read across blocks.
    EXPECT_EQ(segunda.XMLCadastro.Endereco, "AV AFONSO PENA, SALA 2");

    gerenciador.setRegistry(
        "99888777000100", "MS",
        resposta("112", bloco("444", "1", "Primeira", kEndereco) + bloco("283999110", "0", "Outra", ""))
            .toStdString());
    TF_SEFAZ terceira;
    EXPECT_EQ(terceira.ConsultaCNPJ("99888777000100", "MS", 1), 0);
    EXPECT_EQ(terceira.XMLCadastro.Nome, "Primeira");
}

TEST_F(SefazTest, CityComesFromTheTablesWhenTheAnswerHasOnlyItsCode) {
    const QString semCidade =
        "<ender><xLgr>RUA A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>5003702</cMun>"
        "<xMun>-</xMun><CEP>79800000</CEP></ender>";
    gerenciador.setRegistry(
        "11222333000181", "MS",
        resposta("111", bloco("1", "2", "Jos&eacute; &#193;vila", semCidade)).toStdString());
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 1);
    EXPECT_EQ(sefaz.XMLCadastro.Cidade, "DOURADOS");
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "José Ávila");
    // A state outside the 27 never reaches the city lookup.
    gerenciador.setRegistry(
        "11222333000181", "XX",
        resposta("111", bloco("1", "1", "N", semCidade).replace("<UF>MS</UF>", "<UF>X' OR 1=1</UF>"))
            .toStdString());
    TF_SEFAZ outra;
    EXPECT_EQ(outra.ConsultaCNPJ("11222333000181", "XX", 1), 0);
    EXPECT_EQ(outra.XMLCadastro.Cidade, "");
}

TEST_F(SefazTest, ExceptionAnswersOtherModesAndTheComponentPath) {
    gerenciador.setRegistry("11222333000181", "MS", "EspdManNFeException|Falha;");
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), -1);
    EXPECT_EQ(sefaz.XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(sefaz.XMLCadastro.MotivoRetorno, "Falha");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").toInt(), 0);

    // Without "M" the request carries no credentials (and the manager refuses it).
    sql("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'S'");
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), -1);
    EXPECT_FALSE(gerenciador.http().lastRequest().hasHeader("Authorization"));
    EXPECT_FALSE(gerenciador.http().lastRequest().hasHeader("encode"));
    EXPECT_TRUE(sefaz.XMLCadastro.MotivoRetorno.startsWith("Acesso negado"));

    // "N": the component answers; the manager is never asked.
    sql("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = '/certs/a1.pfx'");
    const std::size_t antes = gerenciador.http().requestCount();
    QStringList chamadas;
    DefineConsultaCadastroComponente(
        [&](const QString& doc, const QString& tipo, const QString& uf, const ComponenteCadastro& c) {
            chamadas << doc + "/" + tipo + "/" + uf + "/" + c.caminhoCertificado + "/" + c.cnpj;
            return resposta("111", bloco("283999888", "1", "Via componente", kEndereco));
        });
    EXPECT_EQ(sefaz.ConsultaCNPJ("55444333000122", "MS", 1), 0);
    EXPECT_EQ(chamadas, QStringList({"55444333000122/CNPJ/MS//certs/a1.pfx/12.345.678/0001-95"}));
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "Via componente");
    DefineConsultaCadastroComponente(
        [](const QString&, const QString&, const QString&, const ComponenteCadastro&) -> QString {
            throw std::runtime_error("certificado vencido");
        });
    EXPECT_EQ(sefaz.ConsultaCNPJ("66555444000133", "MS", 1), 9);
    EXPECT_EQ(sefaz.XMLCadastro.MotivoRetorno, "Falha ao Consultar Cliente certificado vencido");
    // The fiscal-document component itself, without its configuration file beside the program: 9 too.
    DefineConsultaCadastroComponente({});
    EXPECT_EQ(sefaz.ConsultaCNPJ("77666555000144", "MS", 1), 9);
    EXPECT_TRUE(sefaz.XMLCadastro.MotivoRetorno.startsWith("Falha ao Consultar Cliente "))
        << sefaz.XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_EQ(gerenciador.http().requestCount(), antes);
}

TEST_F(SefazTest, DialogTakesThePostalServicesAddressOnConfirm) {
    gerenciador.setRegistry(
        "11222333000181", "MS",
        resposta("111", bloco("283999888", "1", "Supermercado", kEndereco)).toStdString());
    ui::ModalDriver driver;
    driver.on("F_SEFAZ", [&](ui::Form& f) {
        auto& s = static_cast<TF_SEFAZ&>(f);
        s.FormShow();
        EXPECT_EQ(s.edDocumento->text(), "11222333000181");
        EXPECT_FALSE(s.Panel1->isVisibleTo(&s));
        EXPECT_EQ(s.cmbUF->items().size(), 27);
        hands::choose(s.cmbUF, "MS");
        hands::press(s.B_Prosseguir);
        EXPECT_TRUE(s.Panel1->isVisibleTo(&s));
        EXPECT_TRUE(s.B_Confirmar->isEnabled());
        EXPECT_EQ(s.LProgresso->caption(), "Escolha o endereço e clique em \"Confirmar\".");
        EXPECT_EQ(s.R_endereco2->text(), "Avenida Afonso Pena Centro CAMPO GRANDE-MS");
        hands::tick(s.R_endereco2, true);
        hands::press(s.B_Confirmar);
        return s.modalResult();
    });
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaNovoCNPJ("11222333000181", 1), 0);
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, "Avenida Afonso Pena");
    EXPECT_EQ(sefaz.XMLCadastro.Bairro, "Centro");
    EXPECT_EQ(sefaz.XMLCadastro.Numero, "");
    EXPECT_EQ(cep.calls().back().args.at("cep"), "79002000");
}

TEST_F(SefazTest, DialogOffersANewQueryWhenNothingWasFound) {
    ui::ModalDriver driver;
    int cliques = 0;
    driver.on("F_SEFAZ", [&](ui::Form& f) {
        auto& s = static_cast<TF_SEFAZ&>(f);
        hands::choose(s.cmbUF, "SP");
        hands::press(s.B_Prosseguir);  // -1: asks, "Sim" stays
        ++cliques;
        EXPECT_EQ(s.modalResult(), 0);
        hands::press(s.B_Prosseguir);  // "Não" closes with cancel
        ++cliques;
        return s.modalResult();
    });
    prompts->answer(ui::mrYes, "Deseja efetuar nova consulta?")
        .answer(ui::mrNo, "Deseja efetuar nova consulta?");
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaNovoCNPJ("11222333000181", 1), -1);
    EXPECT_EQ(cliques, 2);
    EXPECT_TRUE(cep.calls().empty());
}

TEST_F(SefazTest, ComponentPathAsksTheTaxAuthorityThroughTheFiscalComponent) {
    fakes::FakeSefaz autoridade(fakes::testPki(), QStringLiteral(KORVA_FISCAL_SCHEMAS));
    autoridade.addTaxpayer("11222333000181", "MS", "SUPERMERCADO PANTANAL LTDA", "283999888");
    QTemporaryDir pasta;
    const QString config = pasta.filePath("nfeConfig.ini");
    {
        QSettings ini(config, QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.setValue("Geral/TimeOut", 20000);
        ini.setValue("Servidores/NFe_Padrao_2_CadConsultaCadastro4",
                     autoridade.baseUrl() + "/ws/CadConsultaCadastro4");
    }
    korva::overrideSetting("nfe/arquivoConfiguracao", config);
    sql(QString("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = '%1', "
                "SENHA_CERTIFICADO = '%2'")
            .arg(QString::fromStdString(fakes::testPki().clientPfx),
                 QString::fromStdString(fakes::testPki().pfxPassword)));
    TF_SEFAZ sefaz;
    const int resultado = sefaz.ConsultaCNPJ("11222333000181", "MS", 1);
    korva::overrideSetting("nfe/arquivoConfiguracao", QVariant());
    EXPECT_EQ(resultado, 0) << sefaz.XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "SUPERMERCADO PANTANAL LTDA");
    EXPECT_EQ(sefaz.XMLCadastro.CEP, "01001-000");
    EXPECT_EQ(autoridade.requestCount(), 1);
    EXPECT_EQ(pedidos(), 0u);
}

TEST_F(SefazTest, CredentialsWithLineBreaksAreNeverSent) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = 'abc' || CHR(13) || CHR(10) || 'X-Outro: 1'");
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), -1);
    EXPECT_EQ(sefaz.XMLCadastro.MotivoRetorno, "Credenciais do gerenciador inválidas (quebra de linha).");
    EXPECT_EQ(gerenciador.http().requestCount(), 0u);
}

TEST_F(SefazTest, LongAnswersAreUsedButNotCached) {
    const QString longa = resposta("111", bloco("283999888", "1", QString("Nome ") + QString(4000, 'x'), kEndereco));
    gerenciador.setRegistry("11222333000181", "MS", longa.toStdString());
    TF_SEFAZ sefaz;
    EXPECT_EQ(sefaz.ConsultaCNPJ("11222333000181", "MS", 1), 0);
    EXPECT_EQ(sefaz.XMLCadastro.Nome.size(), 4005);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").toInt(), 0);
}
