// CF-e SAT client against the fake manager run at the point of sale's SAT address.
#include "edoc/records/sat.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

#include "framework/conexao_firedac.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/net/url_encode.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_manager.h"

using korva::test::RecordsTest;

namespace {

class SatTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        sat.addSatRoutes();
        sql(QString("UPDATE KORVA_PDV.PDV SET SAT_PORTA = '%1'").arg(sat.port()));
        const fakes::ManagerAccount conta = fakes::FakeManager::defaultAccount();
        korva::overrideSetting("sat/cnpj", QString::fromStdString(conta.cnpj));
        korva::overrideSetting("sat/grupo", QString::fromStdString(conta.grupo));
        korva::overrideSetting("sat/usuario", QString::fromStdString(conta.usuario));
        korva::overrideSetting("sat/senha", QString::fromStdString(conta.senha));
        korva::overrideSetting("sat/teste/cnpjSoftwareHouse", "11111111000191");
        korva::overrideSetting("sat/teste/cnpjEmitente", "22222222000191");
        korva::overrideSetting("sat/teste/ieEmitente", "111111111111");
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        parametrosPdv = std::make_unique<db::Query>();
        parametrosPdv->setSql(
            "SELECT FORMA_IMPRESSAO, NFCE_IMPRESSORA FROM KORVA_PDV.PDV WHERE SEQUENCIAL_PDV = 1");
    }
    void TearDown() override {
        for (const char* k :
             {"sat/cnpj", "sat/grupo", "sat/usuario", "sat/senha", "sat/teste/cnpjSoftwareHouse",
              "sat/teste/cnpjEmitente", "sat/teste/ieEmitente"})
            korva::overrideSetting(k, QVariant());
        conexaoFireDAC = nullptr;
        parametrosPdv.reset();
        fd.reset();
        RecordsTest::TearDown();
    }
    QString cupom(const QString& coluna) {
        return valor("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 77").toString();
    }
    static std::string erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(nada)";
    }

    fakes::FakeManager sat;
    std::unique_ptr<TConexaoFireDAC> fd;
    std::unique_ptr<db::Query> parametrosPdv;
};

const QStringList kTx2Cupom77 = {"Formato=tx2",
                                 "IdIntegracao=77",
                                 "INCLUIR",
                                 "VERSAODADOSENT_A03=0.07",
                                 "CNPJ_B11=11111111000191",
                                 "SIGNAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT",
                                 "NUMEROCAIXA_B14=001",
                                 "CNPJ_C02=22222222000191",
                                 "IE_C12=111111111111",
                                 "IM_C13=",
                                 "CREGTRIBISSQN_C15=",
                                 "INDRATISSQN_C16=N",
                                 "VCFELEI12741_W22=11.20",
                                 "INCLUIRITEM",
                                 "NITEM_H02=1",
                                 "CPROD_I02=1001",
                                 "XPROD_I04=Contrafile bovino resfriado",
                                 "NCM_I05=02013000",
                                 "CEST_I05C=1700100",
                                 "CFOP_I06=5102",
                                 "UCOM_I07=KG",
                                 "QCOM_I08=1.5000",
                                 "VUNCOM_I09=49.80",
                                 "INDREGRA_I11=A",
                                 "VITEM12741_M02=10.00",
                                 "ORIG_N06=0",
                                 "CST_N07=00",
                                 "PICMS_N08=12.00",
                                 "CST_Q07=01",
                                 "VBC_Q08=74.70",
                                 "PPIS_Q09=0.0165",
                                 "CST_S07=01",
                                 "VBC_S08=74.70",
                                 "PCOFINS_S09=0.0760",
                                 "SALVARITEM",
                                 "INCLUIRITEM",
                                 "NITEM_H02=2",
                                 "CPROD_I02=2002",
                                 "XPROD_I04=Linguica toscana",
                                 "NCM_I05=99",
                                 "CFOP_I06=5102",
                                 "UCOM_I07=KG",
                                 "QCOM_I08=1.0000",
                                 "VUNCOM_I09=15.00",
                                 "INDREGRA_I11=A",
                                 "VITEM12741_M02=2.50",
                                 "ORIG_N06=0",
                                 "CST_N07=40",
                                 "CST_Q07=07",
                                 "CST_S07=07",
                                 "SALVARITEM",
                                 "INCLUIRPARTE=PAGAMENTO",
                                 "CMP_WA03=03",
                                 "VMP_WA04=50.00",
                                 "SALVARPARTE=PAGAMENTO",
                                 "INCLUIRPARTE=PAGAMENTO",
                                 "CMP_WA03=01",
                                 "VMP_WA04=50.00",
                                 "SALVARPARTE=PAGAMENTO",
                                 "Impressora=Bematech MP-4200",
                                 "SALVAR"};

}  // namespace

TEST_F(SatTest, CouponTextHasTheTagLinesInOrder) {
    TSAT cliente(77, TTipoConexao::tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = 77;
    parametrosPdv->open();
    cliente.GerarTX2Sat(cfe, *parametrosPdv);
    ASSERT_TRUE(cfe.NFCe.has_value());
    EXPECT_EQ(*cfe.NFCe, kTx2Cupom77);

    // A coupon without items or receipts keeps the frame; without print mode "E" there is no printer line.
    sql("DELETE FROM KORVA_PDV.CUPOM_ITEM");
    sql("DELETE FROM KORVA_PDV.CUPOM_RECEBIMENTO");
    sql("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    parametrosPdv->close();
    parametrosPdv->open();
    cliente.GerarTX2Sat(cfe, *parametrosPdv);
    EXPECT_EQ(cfe.NFCe->first(), "Formato=tx2");
    EXPECT_EQ(cfe.NFCe->filter("INCLUIRITEM").size(), 0);
    EXPECT_FALSE(cfe.NFCe->join("\n").contains("Impressora="));
    EXPECT_EQ(cfe.NFCe->last(), "SALVAR");
}

TEST_F(SatTest, SendStoresTheTextConsultsAuthorisesAndPrintsOnTheManager) {
    TSAT cliente(77, TTipoConexao::tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = 77;
    parametrosPdv->open();
    const TRetornoManager r = cliente.enviarCFESat(cfe, *parametrosPdv);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    EXPECT_EQ(r.numero_documento, "0077");
    ASSERT_TRUE(r.chaveAcesso.startsWith("CFe"));

    const auto envio = sat.received("nfce/envia");
    ASSERT_EQ(envio.size(), 1u);
    EXPECT_EQ(QString::fromStdString(envio[0].rawBody), net::managerEncode(kTx2Cupom77.join("\r\n")));
    EXPECT_TRUE(envio[0].rawBody.find("Formato%3Dtx2%0D%0AIdIntegracao%3D77%0D%0A") == 0);
    EXPECT_EQ(cupom("TXT2"), kTx2Cupom77.join("\r\n"));
    EXPECT_EQ(cupom("SITUACAO"), "A");
    EXPECT_EQ(cupom("CHAVE_ACESSO"), r.chaveAcesso);
    EXPECT_EQ(cupom("NUMERO_DOCUMENTO"), "0077");
    EXPECT_EQ(cupom("SERIE_NFE"), "900004019");
    EXPECT_EQ(cupom("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "20/03/2026 15:30:45");
    const auto impressao = sat.received("nfce/imprime");
    ASSERT_EQ(impressao.size(), 1u);
    EXPECT_EQ(impressao[0].rawQuery,
              "ChaveNota=" + r.chaveAcesso.toStdString() +
                  "&Url=0&ModoImpressao=impressora&Impressora=Bematech+MP-4200&quantidade=1");

    // A coupon already authorised is left alone, its first authorisation date too.
    sat.satCoupons["77"].time = "235959";
    EXPECT_EQ(cliente.ConsultarCFeSAT().situacao, "A");
    EXPECT_EQ(cupom("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "20/03/2026 15:30:45");

    // Cancelling: the answer's description from its second delimiter; the next consult makes the row "C".
    const TRetornoManager c = cliente.CancelarCFESAT(r.chaveAcesso, "Cancelamento da CFe.");
    EXPECT_EQ(c.situacao, "C");
    EXPECT_EQ(c.descricaoRetorno, "|Cupom cancelado com sucesso");
    EXPECT_EQ(sat.received("nfce/cancela")[0].rawBody, "chavenota%3D" + r.chaveAcesso.toStdString());
    EXPECT_EQ(cupom("SITUACAO"), "A");
    const TRetornoManager consulta = cliente.ConsultarCFeSAT();
    EXPECT_EQ(consulta.situacao, "C");
    EXPECT_EQ(consulta.codigoRetorno, "101");
    EXPECT_EQ(cupom("SITUACAO"), "C");
    EXPECT_EQ(cupom("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "20/03/2026 15:30:45");
}

// A print that fails after the SAT authorised the coupon does not turn the send into a failure.
TEST_F(SatTest, AnAuthorisedCouponWhosePrintFailsIsStillAuthorised) {
    sql("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    TSAT cliente(77, TTipoConexao::tcDBE);
    TNFCe cfe;
    cfe.id_NFCe = 77;
    parametrosPdv->open();
    sat.replyNext("GET", "nfce/imprime", sat.text("http://127.0.0.2:9/x.pdf"));
    TRetornoManager r;
    ASSERT_NO_THROW(r = cliente.enviarCFESat(cfe, *parametrosPdv));
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(cupom("SITUACAO"), "A");
    EXPECT_TRUE(cliente.falhaImpressao().contains("fora do SAT")) << cliente.falhaImpressao().toStdString();
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(SatTest, RefusedSendRaisesAfterTheTextWasStored) {
    sat.satSendStatus = "06001";
    TSAT cliente(77, TTipoConexao::tcBDE);
    TNFCe cfe;
    cfe.id_NFCe = 77;
    parametrosPdv->open();
    EXPECT_EQ(erro([&] { cliente.enviarCFESat(cfe, *parametrosPdv); }),
              "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\rProblema ao Enviar "
              "CFe ao SAT: "
              "000124||06001|Codigo de ativacao invalido");
    EXPECT_TRUE(cupom("TXT2").startsWith("Formato=tx2\r\nIdIntegracao=77"));
    EXPECT_EQ(cupom("SITUACAO"), "P");
    EXPECT_TRUE(sat.received("nfce/consultaoffline").empty());
}

TEST_F(SatTest, UnknownCouponExceptionRepliesAndMissingDelimiter) {
    TSAT cliente(77, TTipoConexao::tcDBE);
    EXPECT_THROW(cliente.ConsultarCFeSAT(), TRegistroNaoEncontrado);
    EXPECT_EQ(sat.received("nfce/consultaoffline")[0].rawQuery, "consulta=sat&filtro=idintegracao=77");
    sat.exceptionNext("GET", "nfce/consultaoffline", "EspdManNFCeException", "SAT ocupado");
    EXPECT_EQ(erro([&] { cliente.ConsultarCFeSAT(); }), " SAT ocupado");
    sat.replyNext("POST", "nfce/cancela", sat.text("cancelado sem delimitador"));
    EXPECT_EQ(
        erro([&] { cliente.CancelarCFESAT("CFe1", "x"); }),
        "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do "
        "Delimitador configurado no NeverStop, por favor verifique.");
    // A refused cancellation is no exception.
    const TRetornoManager r = cliente.CancelarCFESAT("CFe0000", "x");
    EXPECT_EQ(r.situacao, "");
    EXPECT_EQ(r.descricaoRetorno, "\r Problema ao Cancelar CFe pelo SAT. \r07001: |Cupom nao encontrado");
    EXPECT_EQ(cupom("SITUACAO"), "P");
}

TEST_F(SatTest, LocalPrintFetchesThePdfFromTheSatOnly) {
    sql("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'L'");
    TSAT cliente(1.0);
    const QString url = cliente.ImprimirCFE("CFe35260312345678000195590009000040190000000077");
    EXPECT_TRUE(url.endsWith("/sat/pdf/CFe35260312345678000195590009000040190000000077.pdf"));
    ASSERT_EQ(abertos.size(), 1);
    ASSERT_TRUE(abertos[0].startsWith("print:"));
    QFile pdf(abertos[0].mid(6));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
    EXPECT_EQ(
        QFileInfo(QFileInfo(pdf).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());

    // The manager may name itself otherwise: "localhost" for the SAT's 127.0.0.1, same port.
    abertos.clear();
    cliente.ImprimirCFE("CFe2");
    QString local = QString::fromStdString(sat.baseUrl()) + "/sat/pdf/CFe2.pdf";
    local.replace("127.0.0.1", "localhost");
    sat.replyNext("GET", "nfce/imprime", sat.text(local.toStdString()));
    EXPECT_EQ(cliente.ImprimirCFE("CFe2"), local);
    EXPECT_EQ(abertos.size(), 2);

    abertos.clear();
    sat.replyNext("GET", "nfce/imprime", sat.text("http://127.0.0.2:9/x.pdf"));
    EXPECT_NE(erro([&] { cliente.ImprimirCFE("CFe1"); }).find("fora do SAT"), std::string::npos);
    sat.replyNext("GET", "nfce/imprime", sat.text(sat.baseUrl() + "/ManagerAPIWeb/nfce/status"));
    EXPECT_NE(erro([&] { cliente.ImprimirCFE("CFe1"); }).find("não devolveu um PDF"), std::string::npos);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(SatTest, ConstructorChecksTheSettingsInOrder) {
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE KORVA_PDV.PDV SET SAT_IP = NULL",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE KORVA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "korva_pdv.parametros campo sat_delimitador."},
        {"UPDATE KORVA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL",
         "O CNPJ da Software House não está parametrizado."},
        {"UPDATE KORVA_PDV.PDV SET SAT_VERSAO = NULL", "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE KORVA_VEN.PARAMETROS SET SAT_ID_MODELO_DOCUMENTO = NULL",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = NULL", "A assinatura do SAT não está parametrizada."},
        {"UPDATE KORVA_PDV.CUPOM SET CPF = '12345678909', CODIGO_CLIENTE = 201",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"UPDATE KORVA_FIN.CLIENTE SET CEP = '79002-000' WHERE CODIGO_CLIENTE = 201",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro "
         "do "
         "cliente."},
        {"UPDATE KORVA_FIN.CLIENTE SET BAIRRO = 'Centro' WHERE CODIGO_CLIENTE = 201",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no "
         "cadastro do "
         "cliente."},
    };
    // The point of sale's and the company's settings: with this one and every later one missing, this one's
    // message comes first.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(casos[i].mensagem);
        conexaoFireDAC = nullptr;
        fd.reset();
        db = std::make_unique<korva::test::TempDatabase>();
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        for (int j = i; j < 6; ++j) sql(casos[j].ajuste);
        EXPECT_EQ(erro([] { TSAT(77, TTipoConexao::tcDBE); }), casos[i].mensagem);
    }
    // The customer's address, checked only for an identified customer, state first.
    conexaoFireDAC = nullptr;
    fd.reset();
    db = std::make_unique<korva::test::TempDatabase>();
    fd = std::make_unique<TConexaoFireDAC>(db->database());
    conexaoFireDAC = fd.get();
    for (int i = 6; i < int(std::size(casos)); ++i) {
        sql(casos[i].ajuste);
        EXPECT_EQ(erro([] { TSAT(77, TTipoConexao::tcDBE); }), casos[i].mensagem);
    }
    sql("UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'Rua Augusta' WHERE CODIGO_CLIENTE = 201");
    EXPECT_EQ(erro([] { TSAT(77, TTipoConexao::tcDBE); }), "(nada)");
}

TEST(SatTexto, AccentReplacementKeepsTheLength) {
    EXPECT_EQ(TF_SAT::ReplaceCaracteres("Ação"), "Acao");
    EXPECT_EQ(TF_SAT::ReplaceCaracteres("1ª e 2º"), "1. e 2.");
    EXPECT_EQ(TF_SAT::ReplaceCaracteres("ë Ë ü Ü ç Ç õ Õ"), "e E u U c C o O");
    EXPECT_EQ(TF_SAT::ReplaceCaracteres("ñ€"), "ñ€");
}

TEST_F(SatTest, CookieSettingsWithLineBreaksAreRefusedBeforeAnyRequest) {
    TSAT cliente(77, TTipoConexao::tcDBE);
    korva::overrideSetting("sat/senha", "s3nh@\r\nX-Outro: 1");
    EXPECT_EQ(erro([&] { cliente.ConsultarCFeSAT(); }),
              "Atenção! Parâmetro do SAT com quebra de linha não é permitido!");
    EXPECT_EQ(sat.http().requestCount(), 0u);
}
