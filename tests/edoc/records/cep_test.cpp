// Postal-code lookup over the fake web service: the code's form, the tables it completes, the search.
#include "edoc/records/cep.h"

#include <QCryptographicHash>
#include <QTableWidget>

#include "framework/korva.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_cep.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using korva::test::RecordsTest;

namespace {

class CepTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        korva::overrideSetting("cep/host", QString::fromStdString(servico.host()));
        korva::overrideSetting("cep/hashPrefixo", "12");
        korva::overrideSetting("cep/hashDigito", "7");
        korva::overrideSetting("cep/hashSufixo", "1234567");
        servico.add({"3550308", "01310100", "Avenida Paulista", "SP", "SAO PAULO", "Bela Vista"});
        servico.add({"3550308", "01310200", "Avenida Paulista - lado par", "SP", "SAO PAULO", "Bela Vista"});
        servico.add({"4106902", "80010000", "Praça Tiradentes", "PR", "Curitiba", "Centro"});
        servico.add({"4106902", "80020000", "Rua XV de Novembro", "PR", "Curitiba", "Centro"});
    }
    void TearDown() override {
        for (const char* k : {"cep/host", "cep/hashPrefixo", "cep/hashDigito", "cep/hashSufixo"})
            korva::overrideSetting(k, QVariant());
        RecordsTest::TearDown();
    }
    int cidades() { return valor("SELECT COUNT(*) FROM KORVA_FIN.CIDADE").toInt(); }
    fakes::FakeCepService servico;
};

}  // namespace

TEST_F(CepTest, MalformedCodesAreRefusedWithoutACall) {
    TF_CEP cep;
    for (const char* codigo : {"01310100", "0131-0100", "01310-10", ""})
        EXPECT_EQ(cep.Consulta(codigo), -1) << codigo;
    EXPECT_TRUE(servico.calls().empty());
    EXPECT_EQ(cep.Consulta("99999-999"), -1);  // the service knows nothing of it
    EXPECT_EQ(servico.calls().size(), 1u);
}

TEST_F(CepTest, KnownCityAndCodeAreNotInsertedAgain) {
    TF_CEP cep;
    const int antes = cidades();
    ASSERT_EQ(cep.Consulta("01310-100"), 0);
    const auto chamadas = servico.calls();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].operation, "ConsultaCep");
    EXPECT_EQ(chamadas[0].args.at("cep"), "01310100");
    EXPECT_EQ(chamadas[0].soapAction, "\"urn:U_QVD-IQVDCep#ConsultaCep\"");
    EXPECT_TRUE(QString::fromStdString(chamadas[0].args.at("pInfo")).contains(" UC:FATURISTA"));
    // The authentication value: MD5 of the agreed pieces around the installation identifier.
    const QString id = TF_CEP::IdentificacaoInstalacao();
    EXPECT_TRUE(id.endsWith("12345678000195"));
    EXPECT_EQ(
        QString::fromStdString(chamadas[0].args.at("pHashAut")),
        QCryptographicHash::hash(("12" + id + "7" + "1234567").toUtf8(), QCryptographicHash::Md5).toHex());
    EXPECT_EQ(cep.Dados.CEP, "01310-100");
    EXPECT_EQ(cep.Dados.IDCidade, 2);  // São Paulo is registered
    EXPECT_EQ(cep.Dados.Endereco, "Avenida Paulista");
    EXPECT_EQ(cidades(), antes);
    // The registered code keeps its own street.
    EXPECT_EQ(valor("SELECT LOGRADOURO FROM KORVA_FIN.CEP WHERE CEP = '01310-100'").toString(),
              "Avenida Paulista");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CEP WHERE CEP = '01310-100'").toInt(), 1);
}

TEST_F(CepTest, MissingCityIsInsertedOnceWithTheSequenceAsIdAndCode) {
    TF_CEP cep;
    const int antes = cidades();
    ASSERT_EQ(cep.Consulta("80010-000"), 0);
    const double id = cep.Dados.IDCidade;
    EXPECT_GE(id, 1000);
    EXPECT_EQ(
        valor(QString("SELECT CODIGO || '/' || DESCRICAO || '/' || UF || '/' || CODIGO_MUNICIPIO_IBGE FROM "
                      "KORVA_FIN.CIDADE WHERE ID_CIDADE = %1")
                  .arg(id))
            .toString(),
        QString("%1/Curitiba/PR/4106902").arg(id));
    ASSERT_EQ(cep.Consulta("80020-000"), 0);
    EXPECT_EQ(cep.Dados.IDCidade, id);
    EXPECT_EQ(cidades(), antes + 1);
    EXPECT_EQ(valor("SELECT CODIGO_CIDADE FROM KORVA_FIN.CEP WHERE CEP = '80020-000'").toDouble(), id);
}

TEST_F(CepTest, FaultsAndBadCityCodesGiveNine) {
    TF_CEP cep;
    servico.setFault("Hash de autenticacao invalido");
    EXPECT_EQ(cep.Consulta("01310-100"), 9);
    servico.setFault("");
    servico.add({"ABC", "70000000", "Esplanada", "DF", "Brasilia", "Zona Civico-Administrativa"});
    EXPECT_EQ(cep.Consulta("70000-000"), 9);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.CEP WHERE CEP = '70000-000'").toInt(), 0);
    korva::overrideSetting("cep/host", "");
    EXPECT_EQ(cep.Consulta("01310-100"), 9);
}

TEST_F(CepTest, AddressSearchHonoursTheLimitAndResolvesTheChosenRow) {
    TF_CEP cep;
    ui::ModalDriver driver;
    driver.on("F_CEP", [&](ui::Form& f) {
        auto& janela = static_cast<TF_CEP&>(f);
        hands::type(janela.edtUf, "PR");
        hands::type(janela.edtMunic, "Curitiba");
        janela.spnLimite->setValue(1);
        hands::press(janela.B_Localiza);
        EXPECT_EQ(janela.CDS.size(), 1);
        EXPECT_EQ(janela.CDS.value(0).Cep, "80010-000");
        EXPECT_EQ(servico.calls().back().args.at("limit"), "1");
        return int(ui::mrCancel);
    });
    EXPECT_EQ(cep.Pesquisa(), -2);
    driver.on("F_CEP", [&](ui::Form& f) {
        auto& janela = static_cast<TF_CEP&>(f);
        hands::type(janela.edtUf, "PR");
        hands::type(janela.edtMunic, "Curitiba");
        janela.spnLimite->setValue(30);
        hands::press(janela.B_Localiza);
        EXPECT_EQ(janela.grdCep->rowCount(), 2);
        EXPECT_EQ(janela.grdCep->item(1, 0)->text(), "80020-000");
        janela.grdCep->selectRow(1);
        return int(ui::mrOk);
    });
    EXPECT_EQ(cep.Pesquisa(), 0);
    EXPECT_EQ(cep.Dados.CEP, "80020-000");
    driver.on("F_CEP", [](ui::Form&) { return int(ui::mrCancel); });
    EXPECT_EQ(cep.Pesquisa(), -2);
}

// The context menu: F3 searches, Enter takes the chosen row, Esc cancels, also chosen from the menu.
TEST_F(CepTest, ContextMenuSearchesTakesTheRowAndCancels) {
    TF_CEP cep;
    struct Caso {
        const char* tecla;  // or the menu item's caption after "menu "
        int esperado;
        const char* cep;
    };
    for (const Caso& caso : {Caso{"Enter", 0, "80020-000"}, Caso{"Esc", -2, ""}, Caso{"menu OK", 0, "80020-000"},
                             Caso{"menu Cancela", -2, ""}}) {
        SCOPED_TRACE(caso.tecla);
        ui::ModalDriver driver;
        driver.on("F_CEP", [&](ui::Form& f) {
            auto& janela = static_cast<TF_CEP&>(f);
            hands::type(janela.edtUf, "PR");
            hands::type(janela.edtMunic, "Curitiba");
            EXPECT_TRUE(hands::pressKey(janela.edtMunic, "F3"));
            EXPECT_EQ(janela.grdCep->rowCount(), 2);
            hands::clickRow(janela.grdCep, 1);
            const QString tecla = QString::fromUtf8(caso.tecla);
            if (tecla.startsWith("menu "))
                EXPECT_TRUE(hands::chooseMenu(janela, tecla.mid(5)));
            else
                EXPECT_TRUE(hands::pressKey(janela.grdCep, tecla));
            return janela.modalResult() ? janela.modalResult() : int(ui::mrNone);
        });
        cep.Dados = {};
        EXPECT_EQ(cep.Pesquisa(), caso.esperado);
        EXPECT_EQ(cep.Dados.CEP, QString::fromUtf8(caso.cep));
    }
}

TEST_F(CepTest, SeveralAnswersFillTheDataFromTheFirst) {
    servico.add({"3550308", "01310100", "Avenida Paulista (segunda)", "SP", "SAO PAULO", "Cerqueira Cesar"});
    TF_CEP cep;
    ASSERT_EQ(cep.Consulta("01310-100"), 0);
    EXPECT_EQ(cep.Dados.Endereco, "Avenida Paulista");
    EXPECT_EQ(cep.Dados.Bairro, "Bela Vista");
    EXPECT_EQ(cep.Dados.CodigoMunicipio, "3550308");
}
