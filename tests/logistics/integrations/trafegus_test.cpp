// Trafegus: the load's vehicle, driver, assistant and carrier looked up or registered, the trip inserted and
// effected, the refusals that stop the chain, and the trip document.
#include "edoc/control/integracoes_viagem.h"
#include "framework/korva.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

// The carrier's tax number as it stands in the look-up path. Its slash is percent-encoded as %2F,
// which keeps "22.333.444/0002-62" one path segment; the trip document carries the same number
// with the plain slash.
const std::string kTransportador = "22.333.444%2F0002-62";

// Adds a fake Trafegus service to the shared monitoring fixture. A test gives the fake its replies
// with fake.set(), runs a send or a cancellation, then compares the recorded calls, the window's
// lines, the log rows and the columns of the load.
class Trafegus : public Monitoramento {
  protected:
    // The base goes first because aponta() writes to what it prepares. The address belongs to the
    // database: a test that replaces db must call aponta(62, ...) again, or the new one does not
    // lead to this fake.
    void SetUp() override {
        Monitoramento::SetUp();
        aponta(62, fake.url());
    }
    // Copies each text into a std::string, so a caller may pass the c_str() of a temporary: the
    // temporary lives until the call has finished, and the result owns its own text.
    std::vector<std::string> esperadas(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }
    fakes::FakeTrafegus fake{"frigovale", "trocar-senha", kAplicacao.toStdString()};
};

// Found vehicle and assistant keep their codes, the unknown driver and carrier are registered, the trip is
// inserted (status 1 and its code) and reported done through the console; its effect answered 200 leaves it.
TEST_F(Trafegus, TripAcceptedThroughTheConsole) {
    // Only the vehicle and the assistant are known here, so their look-ups return codes, while
    // those of the driver and the carrier miss and lead to a POST. The 200 is for the PUT on the
    // trip's status, where acceptance is 201.
    fakes::FakeTrafegus::Respostas r;
    r.veiculos = {{"QAB1C23", "V-77"}};
    r.ajudantes = {{"98765432100", "A-9"}};
    r.statusViagem = 200;
    fake.set(r);
    executa("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1 WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_ROMANEIO = 7701");
    // The console send takes no load number: the load is handed over through list 14, which is
    // emptied first so that 7701 is its only entry.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7701);
    QStringList console;
    // Red lines get a prefix, so the colour is checked along with the text: the exact searches
    // below would not find a line that had been printed in red.
    edoc::enviarMonitoramentoViagem(1, [&](const QString& t, const QColor& c) {
        console << (c == QColor(Qt::red) ? "[vermelho] " : "") + t;
    });
    EXPECT_EQ(fake.chamadas(),
              esperadas({"GET /veiculo/QAB1C23", "GET /motorista/12345678909", "POST /motorista",
                         "GET /ajudante/98765432100", ("GET /transportador/" + kTransportador).c_str(),
                         "POST /transportador", "POST /viagem", "PUT /viagem/9001/status"}));
    // The refused effect does not undo the insertion: the load stays at "1" with code 9001, which
    // is what the window's button needs further down to bring it to "2".
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(valor("SELECT ID_VIAGEM_TRAFEGUS FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString(), "9001");
    EXPECT_EQ(valor("SELECT ID_INTEGRACAO_TRAFEGUS FROM KORVA_FRO.EQUIPAMENTO WHERE ID_EQUIPAMENTO = 97711").toString(), "V-77");
    // Driver and assistant are both employees and share this column: 7711 receives the code given
    // at registration, 7712 the one found by the look-up.
    EXPECT_EQ(valor("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_FUNCIONARIO = 7711").toString(), "M-1");
    EXPECT_EQ(valor("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_FUNCIONARIO = 7712").toString(), "A-9");
    ASSERT_GE(console.size(), 3) << console.join("\n").toStdString();
    EXPECT_EQ(console[0], "Iniciando Integração");
    const int feito = int(console.indexOf("Envio da Integração Concluída!"));
    ASSERT_NE(feito, -1) << console.join("\n").toStdString();
    EXPECT_TRUE(console[feito + 1].contains("Viagem enviado com sucesso!"));
    EXPECT_TRUE(console[feito + 1].contains("{\"error\":[\"status\"]}"));  // the effect's refusal, in the text
    // Eight calls leave six rows. A look-up that finds its record is logged as CONSULTA; one that
    // misses adds no row of its own, and the registration after it is logged as INCLUSÃO.
    const auto l = log();
    QStringList ids;
    for (const auto& linha : l) ids << linha.identificador + " | " + linha.mensagem;
    EXPECT_EQ(ids, (QStringList{"BuscarVeiculo Placa: QAB1C23 CONSULTA | Sucesso",
                                "EnviarMotorista Romaneio: 7701 INCLUSÃO | Sucesso",
                                "BuscarAjudante Romaneio:7701 CONSULTA | Sucesso",
                                "EnviarTransportador Romaneio: 7701 INCLUSÃO | Sucesso",
                                "InserirViagem Romaneio: 7701 INCLUSÃO | Sucesso", "Efetivando viagem INCLUSÃO | Falha"}));
    // The requests carried the basic credentials and the application code the fake checks.
    for (const auto& pedido : fake.requests()) EXPECT_EQ(pedido.header("X-App-Trafegus"), kAplicacao.toStdString());

    // Resolve effects the inserted trip; Cancela cancels it.
    fake.set({});
    auto& j = janela();
    korva::test::press(j.btnCorrige);
    EXPECT_EQ(status(), "2");
    // The answer is queued before the press, since the confirmation is asked while the click is
    // being handled.
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(status(), "3");
    EXPECT_TRUE(linhas().contains("Viagem Cancelada com sucesso!"));
}

// With no driver code to give, the fake refuses the registration. The vehicle has already been
// registered by then, but assistant, carrier and trip are never requested, and the load's status
// stays empty.
TEST_F(Trafegus, RefusedRegistrationStopsTheChain) {
    fakes::FakeTrafegus::Respostas r;
    r.codigoMotorista.clear();
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(fake.chamadas(), esperadas({"GET /veiculo/QAB1C23", "POST /veiculo", "GET /motorista/12345678909",
                                          "POST /motorista"}));
    EXPECT_TRUE(j.vErro);
    EXPECT_FALSE(j.vViagemFaturada);
    EXPECT_TRUE(linhas().contains("Falha! [\"Cadastro recusado\"]")) << linhas().join("\n").toStdString();
    const auto l = log();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.back().identificador, "EnviarMotorista Romaneio: 7701 INCLUSÃO");
    EXPECT_EQ(l.back().situacao, "Integração Pendente (Falha)");
    EXPECT_EQ(status(), "");
}

// A registration answered with neither a code nor an error is a failed exchange: its red line, and the
// trip is not inserted.
TEST_F(Trafegus, RegistrationAnsweredWithNothingTakesTheErrorPath) {
    // The expected lines end in " - " with nothing behind it, because a mute reply brings no error
    // text to append.
    const struct {
        const char* caminho;
        const char* linha;
    } casos[] = {{"/ajudante", "Atenção! Falha no Envio do Ajudante - "},
                 {"/transportador", "Atenção! Falha no Envio do Transportador - "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        // Codes obtained in a send are stored in the database, so each case starts from a new one.
        // The window is dropped before the database, and the old database is gone before the next
        // is created.
        janela_.reset();
        db.reset();
        db = std::make_unique<korva::test::TempDatabase>();
        aponta(62, fake.url());
        fakes::FakeTrafegus::Respostas r;
        r.mudos = {c.caminho};
        fake.set(r);
        // The fake outlives the cases, so the calls already recorded are counted here and cut off
        // below, leaving those of this press alone.
        const size_t antes = fake.chamadas().size();
        auto& j = janela();
        korva::test::press(j.btn_Envia);
        const auto todas = fake.chamadas();
        const std::vector<std::string> chamadas(todas.begin() + long(antes), todas.end());
        // The unanswered registration being the last call is also the proof that no POST /viagem
        // followed it.
        EXPECT_EQ(chamadas.back(), std::string("POST ") + c.caminho);
        EXPECT_TRUE(linhas().contains(QString::fromUtf8(c.linha))) << linhas().join("\n").toStdString();
        // A refusal prints "Falha! " followed by the error list; with an empty list the line would
        // be exactly this text, so its absence shows that the reply was not taken for a refusal.
        EXPECT_FALSE(linhas().contains("Falha! "));
        EXPECT_FALSE(j.vViagemFaturada);
    }
}

// The assistant is looked up only when the load has one; a second assistant alone still makes the look-up,
// with the (empty) document of the first, which Trafegus does not know.
TEST_F(Trafegus, AssistantLookUpOnlyForALoadWithAnAssistant) {
    // Each case pairs the SET clause applied to the load with the assistant calls it must cause.
    const struct {
        const char* caso;
        const char* entregadores;
        std::vector<std::string> ajudante;
    } casos[] = {
        {"sem ajudante", "CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = NULL", {}},
        {"só o segundo", "CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = 7712", {"GET /ajudante/", "POST /ajudante"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        janela_.reset();
        db.reset();
        db = std::make_unique<korva::test::TempDatabase>();
        aponta(62, fake.url());
        executa(QString("UPDATE KORVA_VEN.ROMANEIO SET ") + c.entregadores + " WHERE SEQUENCIAL_ROMANEIO = 7701");
        fake.set({});
        const size_t antes = fake.chamadas().size();
        auto& j = janela();
        korva::test::press(j.btn_Envia);
        const auto todas = fake.chamadas();
        std::vector<std::string> chamadas(todas.begin() + long(antes), todas.end());
        std::vector<std::string> esperado{"GET /veiculo/QAB1C23", "POST /veiculo", "GET /motorista/12345678909",
                                          "POST /motorista"};
        // The assistant's calls sit between the driver's and the carrier's: 4 + 0 + 4 = 8 calls
        // without an assistant, 4 + 2 + 4 = 10 with the second one alone.
        esperado.insert(esperado.end(), c.ajudante.begin(), c.ajudante.end());
        esperado.insert(esperado.end(), {"GET /transportador/" + kTransportador, "POST /transportador", "POST /viagem",
                                         "PUT /viagem/9001/status"});
        EXPECT_EQ(chamadas, esperado) << linhas().join("\n").toStdString();
        EXPECT_TRUE(j.vViagemFaturada);
    }
}

// All registrations succeed and only the insertion returns no code. POST /viagem is then the last
// call, so nothing is effected, and the error list is shown without the "Falha! " that precedes a
// refused registration.
TEST_F(Trafegus, RefusedTripIsLoggedAsAFailure) {
    fakes::FakeTrafegus::Respostas r;
    r.codViagem.clear();
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_TRUE(j.vErro);
    EXPECT_FALSE(j.vViagemFaturada);
    EXPECT_EQ(fake.chamadas().back(), "POST /viagem");
    EXPECT_TRUE(linhas().contains("[\"Viagem recusada: placa sem rastreador\"]"));
    const auto l = log();
    EXPECT_EQ(l.back().identificador, "InserirViagem Romaneio: 7701 INCLUSÃO");
    EXPECT_EQ(l.back().situacao, "Integração Pendente (Falha)");
    EXPECT_EQ(l.back().mensagem, "Falha");
    EXPECT_EQ(status(), "");
}

// A cancellation Trafegus does not accept (200 instead of 201) shows the reply in red and leaves the trip as
// it was; it is no failure of the action, so no failure row is written.
TEST_F(Trafegus, RefusedCancellationLeavesTheTrip) {
    // The inserted trip is set up by hand, status and code, without a send. The cancellation
    // therefore makes a single call, whose path is built from the stored code 9001.
    status("1");
    executa("UPDATE KORVA_VEN.ROMANEIO SET ID_VIAGEM_TRAFEGUS = '9001' WHERE SEQUENCIAL_ROMANEIO = 7701");
    fakes::FakeTrafegus::Respostas r;
    r.statusViagem = 200;
    fake.set(r);
    auto& j = janela();
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(fake.chamadas(), esperadas({"PUT /viagem/9001/status"}));
    EXPECT_EQ(status(), "1");
    EXPECT_EQ(linhas().last(), "{\"error\":[\"status\"]}") << linhas().join("\n").toStdString();
    EXPECT_TRUE(log().empty());
}

// An answer 400-404 of the first look-up is named for the user and logged under the step that failed.
TEST_F(Trafegus, ClientErrorsAreNamed) {
    const struct {
        int status;
        const char* texto;
    } casos[] = {{400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
                 {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
                 {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
                 {404, "Falha de Comunicação, verifique a URL no Cadastro de API"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        fakes::FakeTrafegus::Respostas r;
        r.statusForcado = c.status;
        fake.set(r);
        // The database is kept between these cases, so the log is emptied for the check of exactly
        // one row to hold each time.
        executa("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        auto& j = janela();
        korva::test::press(j.btn_Envia);
        EXPECT_EQ(fake.chamadas().back(), "GET /veiculo/QAB1C23");
        // The last line is compared, not any line: 400 and 404 share a text, and a line left from
        // the first case could otherwise satisfy the last.
        EXPECT_EQ(linhas().last(), c.texto);
        const auto l = log();
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].recurso, "BuscarVeiculo");
        EXPECT_EQ(l[0].retorno, c.texto);
        // A failed look-up is logged with INCLUSÃO, unlike a successful one, which ends in
        // CONSULTA.
        EXPECT_EQ(l[0].identificador, "BuscarVeiculo Placa: QAB1C23 INCLUSÃO");
    }
    // A wrong application code is refused by the service as unauthorised.
    fake.set({});
    // The fake still expects kAplicacao, so the mismatch alone produces the same text as the
    // forced 401 above.
    korva::overrideSetting("monitoramento/trafegus/aplicacao", "999");
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(linhas().last(), "Acesso não Autorizado, verifique as Credenciais no Cadastro de API");
}

TEST_F(Trafegus, TripDocument) {
    // A CT-e of the first customer carrying note 1101; an order delivered abroad; load value 1234,5.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '50240312345678000195550010000011011000000011' "
            "WHERE ID_NOTA_FISCAL = 1101");
    executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, VALOR_PRESTACAO_SERVICO_TOTAL) "
            "VALUES (97801, 1, 4401, 'A', 350)");
    // The access key is what ties the CT-e to note 1101: it must equal the key given to the note
    // above, digit for digit.
    executa("INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) "
            "VALUES (97801, 97801, '55', '50240312345678000195550010000011011000000011')");
    executa("INSERT INTO KORVA_VEN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, ENDERECO, NUMERO, CIDADE, UF) "
            "VALUES (97702, 'Calle 1', '10', 'Asuncion', 'EX')");
    // This third order, delivered in state EX, must leave no trace: the expected document has only
    // the two domestic stops.
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "CODIGO_CLIENTE, SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO) VALUES (77013, 77013, 1, 7701, 97702, 97702, 3)");
    // Note 1101 gets 1000 and the load's other note 234.5, which gives the expected load value
    // "1234.5".
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = CASE SEQUENCIAL_NOTA_SAIDA WHEN 1101 THEN 1000 ELSE 234.5 END "
            "WHERE SEQUENCIAL_ROMANEIO = 7701");
    auto& j = janela();
    net::Json doc = net::parseJson(j.documentoViagemTrafegus());
    // The expected start is 600 seconds (ten minutes) after the fixture's time and the expected
    // end 86400 seconds (one day) after it.
    const std::string inicio = net::isoDateTime(agora.addSecs(600)).toStdString();
    const std::string fim = net::isoDateTime(agora.addSecs(86400)).toStdString();
    // Values are compared as strings, numbers included. The destination repeats the first stop
    // with its CT-e, and the second stop, whose note has none, lacks the "conhecimentos" key
    // altogether instead of holding an empty list.
    const net::Json esperado = net::Json::parse(R"({"viagem":[{
        "viag_codigo_externo":"7701","viag_ttra_codigo":"2","viag_pgpg_codigo":"1",
        "documento_transportador":"22.333.444/0002-62","cnpj_emba":"12345678000195","viag_valor_carga":"1234.5",
        "veiculos":[{"placa":"QAB1C23"}],"motoristas":[{"cpf_moto":"12345678909"}],
        "viag_previsao_inicio":")" + inicio + R"(","viag_previsao_fim":")" + fim + R"(",
        "coordenadas":"hxr~Fd|ctH",
        "origem":{"vloc_descricao":"Frigovale","logradouro":"Rodovia MS-040, km 12","complemento":"","cep":"79100-000",
                  "numero":"1200","bairro":"Distrito Industrial","cida_descricao_ibge":"Campo Grande","sigla_estado":"MS",
                  "pais":"","refe_latitude":"","refe_longitude":""},
        "locais":[
          {"vloc_descricao":"Casa de Carnes Paulista","logradouro":"Av. do Estado,5000","complemento":"","cep":"01516000",
           "numero":"5000","bairro":"Cambuci","cida_descricao_ibge":"3550308","sigla_estado":"SP","pais":"",
           "refe_latitude":"","refe_longitude":"",
           "conhecimentos":[{"vlco_numero":"4401","vlco_valor":"350",
                             "notas_fiscais":[{"vnfi_numero":"1101","vnfi_pedido":"77011","vnfi_valor":"1000"}]}]},
          {"vloc_descricao":"Açougue Pantanal","logradouro":"Rua 14 de Julho,2200","complemento":"","cep":"79002333",
           "numero":"2200","bairro":"Centro","cida_descricao_ibge":"5002704","sigla_estado":"MS","pais":"",
           "refe_latitude":"","refe_longitude":""}],
        "destino":{"vloc_descricao":"Casa de Carnes Paulista","logradouro":"Av. do Estado,5000","complemento":"",
           "cep":"01516000","numero":"5000","bairro":"Cambuci","cida_descricao_ibge":"3550308","sigla_estado":"SP",
           "pais":"","refe_latitude":"","refe_longitude":"",
           "conhecimentos":[{"vlco_numero":"4401","vlco_valor":"350",
                             "notas_fiscais":[{"vnfi_numero":"1101","vnfi_pedido":"77011","vnfi_valor":"1000"}]}]}
    }]})");
    EXPECT_EQ(doc, esperado) << doc.dump(2);

    // Notes all for the company's own state: a trip within the state.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MS' WHERE ID_NOTA_FISCAL IN (1101, 1102)");
    // Only the notes' destination state has changed; the first stop's address is still in SP. The
    // type moving from "2" to "1" thus shows that the notes decide it, not the addresses.
    doc = net::parseJson(j.documentoViagemTrafegus());
    EXPECT_EQ(doc["viagem"][0]["viag_ttra_codigo"], "1");
}

}  // namespace
}  // namespace monitoramento_test
