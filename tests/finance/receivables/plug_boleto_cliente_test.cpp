// The slip service's client against fake services on 127.0.0.1 over HTTPS: the slip JSON member by member,
// includes with their ids and log rows on every answer, the print and download with the slip files stored,
// discards, the batch print and the environment chosen per title.
#include <QDir>
#include <QFile>

#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/plug_boleto_cliente.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/net/http_client.h"
#include "platform/net/json.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/finance/receivables/plug_boleto_fixture.h"
#include "tests/platform/fiscal/pdf_text.h"

namespace {

using finance::receivables::ClientePlugBoleto;
using Inclusao = fakes::FakePlugBoleto::Inclusao;
using Impressao = fakes::FakePlugBoleto::Impressao;

// The fake service is built with this pair and SetUp gives the same pair to the client's settings,
// so requests are accepted until a test overrides one side.
const char* const kCnpjSh = "11222333000181";
const char* const kToken = "0123456789abcdef0123456789abcdef";

// Each test starts with the fake as the homologation service and no production address. The
// helpers select titles, run the client over them and read back what it left in the title, the
// service log table and the callback log. The scripted answers of the fake must be set before the
// helper that triggers the request.
class PlugBoletoClienteTest : public korva::test::BoletoTest {
  protected:
    void SetUp() override {
        BoletoTest::SetUp();
        // The fake is a member and so already exists here; its address is read at this moment and
        // copied into the settings.
        korva::test::configuraPlugBoleto(servico, kCnpjSh, kToken);
    }
    void TearDown() override {
        // Tests may leave a wrong token or address behind, as the batch print test does, and rely
        // on this call to remove it.
        korva::test::limpaPlugBoleto();
        BoletoTest::TearDown();
    }
    // The slip data of the receivables as the receivables windows hand it over.
    void abrir(db::Query& q, const QList<int>& ids) {
        // The titles are selected before the query opens, because the SQL text itself carries no
        // ids.
        titulos(ids);
        // The fixed order makes slips go out by ascending title, and the expected ids depend on
        // it: the fake numbers from 1001 in the order it keeps them.
        q.setSql(finance::receivables::SqlParametrosPlugBoleto(false) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
        q.paramByName("OPCAO_VALOR").setValue(0);
        q.paramByName("DATA_BASE").setValue(db::serverToday());
        q.open();
    }
    void incluir(const QList<int>& ids, bool comLog = true) {
        db::Query q;
        abrir(q, ids);
        db::Query obs;
        // Two sentences give two message lines, so a slip carries TituloMensagem01 and 02 but no
        // 03.
        obs.setSql("SELECT 'Não receber após o vencimento. Pedido <numero pedido>.' OBSERVACAO_BOLETO FROM DUAL");
        // A null callback switches the client to its other way of reporting, with warnings and
        // exceptions in place of log lines.
        cliente.incluirBoletosPlugBoleto(q, &obs, comLog ? &registra : nullptr);
    }
    void solicitacao(db::Query& q, const QList<int>& ids) {
        titulos(ids);
        // E.CGC is renamed to CNPJ because the client looks for the beneficiary under that column;
        // without it the configured default is used.
        q.setSql("SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ\n"
                 "  FROM KORVA_FIN.TITULO_RECEBER TR JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
                 " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10)\n"
                 " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
        q.open();
    }
    void consultar(const QList<int>& ids, const QString& origem = "GESTAO_VENDAS", const QString& rotulo = "E-DOC",
                   bool comLog = true) {
        db::Query q;
        solicitacao(q, ids);
        cliente.consultarBoletosPlugBoleto(q, origem, comLog ? &registra : nullptr, "pedido do cliente", rotulo);
    }
    // A null id reads as an empty string, so a cleared id and one never given look the same to the
    // tests.
    QString id(int titulo) {
        return valor("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}})
            .toString();
    }
    // The fake's answers to an include are scripted by document number, since a slip has no
    // service id before it is included. The number comes from the same query that feeds the
    // client.
    std::string documento(int titulo) {
        db::Query q;
        abrir(q, {titulo});
        return q.fieldByName("NUMERO_TITULO").asString().toStdString();
    }
    QString nosso(int titulo) {
        return valor("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}})
            .toString();
    }
    // The service log's rows of the title: result and message.
    QStringList historico(int titulo) {
        db::Query q;
        // Ordered by the row's id, so last() is the newest answer. An answer without a message
        // reads as "Sucesso|", with nothing after the bar.
        q.setSql("SELECT RESULTADO, MENSAGEM FROM KORVA_FIN.HISTORICO_PLUGBOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                 "ORDER BY ID_HISTORICO_PLUGBOLETO");
        q.paramByName("T").setValue(titulo);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.fieldByName("RESULTADO").asString() + "|" + q.fieldByName("MENSAGEM").asString();
        return r;
    }
    // Counts only the POSTs that include slips; the lookups of existing ids go to the same fake
    // and must not be mixed in.
    int inclusoes() {
        int n = 0;
        for (const auto& r : servico.http().requests()) n += r.method == "POST" && r.path == "/api/v1/boletos/lote";
        return n;
    }

    fakes::FakePlugBoleto servico{fakes::testPki(), kCnpjSh, kToken};
    ClientePlugBoleto cliente;
    QStringList log;
    // The prefix folds the error flag into the text, so one list checks wording, order and
    // severity together and filter("[vermelho]") finds the errors.
    finance::receivables::LogPlugBoleto registra = [this](const QString& t, bool erro) {
        log << (erro ? "[vermelho] " : "") + t;
    };
};

// --- the slip JSON ------------------------------------------------------------------------------------------

TEST_F(PlugBoletoClienteTest, TheSlipCarriesEveryMappedMemberInOrderWithItsConversion) {
    db::Query q;
    q.setSql("SELECT 'ÁGUA ÁRIDA Ébano' NOME_CLIENTE, 1234.5 VALOR, TO_DATE('2026-12-16', 'YYYY-MM-DD') DATA_VENCIMENTO, "
             "'true' HIBRIDO, '237' CODIGO_BANCO_PLUGBOLETO, 'Rua das Árvores, 10' ENDERECO FROM DUAL");
    q.open();
    const net::Json b = finance::receivables::montarJsonBoleto(q);
    const auto& mapa = finance::receivables::mapaBoleto();
    // The sizes must agree before the loop, which uses positions of the JSON to index the map; a
    // longer JSON would read past the map's end.
    ASSERT_EQ(b.size(), mapa.size());
    std::size_t i = 0;
    for (auto it = b.begin(); it != b.end(); ++it, ++i) EXPECT_EQ(it.key(), mapa[i].membro);
    EXPECT_EQ(b.begin().key(), "TituloLocalPagamento");
    EXPECT_EQ((--b.end()).key(), "hibrido");
    EXPECT_EQ(b["SacadoNome"], "AGUA ARIDA Ébano");  // only the capital A with acute accent is plain
    EXPECT_EQ(b["SacadoEnderecoLogradouro"], "Rua das Arvores, 10");
    // An amount goes out as text with a dot for thousands and a comma for decimals: 1234.5 becomes
    // "1.234,50". When the column is absent the member is the number 0, as checked below.
    EXPECT_EQ(b["TituloValor"], "1.234,50");
    EXPECT_EQ(b["TituloDataVencimento"], "16/12/2026");
    EXPECT_EQ(b["CedenteContaCodigoBanco"], "237");
    // The column holds the text 'true' but the member is a JSON boolean, and false when the column
    // is missing.
    EXPECT_EQ(b["hibrido"], true);
    // Columns the dataset lacks go out with their defaults.
    EXPECT_EQ(b["SacadoEnderecoNumero"], "");
    EXPECT_EQ(b["TituloCodigoJuros"], "");
    EXPECT_EQ(b["TituloDataEmissao"], "");

    db::Query vazio;
    vazio.setSql("SELECT 1 X FROM DUAL");
    vazio.open();
    // The dataset has a row but none of the mapped columns, so each member must still appear with
    // its default.
    const net::Json padrao = finance::receivables::montarJsonBoleto(vazio);
    EXPECT_EQ(padrao.size(), mapa.size());
    EXPECT_EQ(padrao["TituloValor"], 0);
    EXPECT_EQ(padrao["hibrido"], false);
    // The print request: layout 0 without its column, ids that read as numbers go out as numbers.
    const net::Json impressao = finance::receivables::montarJsonImpressao(vazio, {"42", "ab-7"});
    EXPECT_EQ(net::jsonText(impressao), R"({"TipoImpressao":0,"Boletos":[42,"ab-7"]})");
}

TEST_F(PlugBoletoClienteTest, TheSlipQueryFeedsEveryMappedMemberButThoseNeverSelected) {
    // Set before the query opens, so that the value read back differs from the empty default.
    c().execute("UPDATE KORVA_FIN.CARTEIRA SET CODIGO_PROTESTO = '01' WHERE ID_CARTEIRA = 1");
    db::Query q;
    abrir(q, {5001});
    ASSERT_FALSE(q.isEmpty());
    const QStringList nuncaSelecionadas{"ENDERECO_NUMERO_PLUGBOLETO", "SacadoTelefone", "SacadoCelular"};
    for (const auto& campo : finance::receivables::mapaBoleto()) {
        const QString coluna = QString::fromLatin1(campo.coluna);
        // An entry with no column name has nothing to look for in the dataset.
        if (coluna.isEmpty()) continue;
        // The comparison works both ways: a mapped column missing from the query fails, and so
        // does a column of the list above once the query starts to select it.
        EXPECT_EQ(q.findField(coluna) != nullptr, !nuncaSelecionadas.contains(coluna)) << campo.membro;
    }
    const net::Json b = finance::receivables::montarJsonBoleto(q);
    EXPECT_EQ(b["titulocodprotesto"], "01");  // the portfolio's protest code
    EXPECT_EQ(b["CedenteConvenioNumero"], "31");
    EXPECT_EQ(b["SacadoEnderecoPais"], "Brasil");
}

TEST_F(PlugBoletoClienteTest, MessageLinesAreCutFromTheRemarkSentenceBySentence) {
    using finance::receivables::linhasMensagemBoleto;
    // 81 characters with its full stop; the line is cut at 70 and the remainder is dropped, not
    // carried over to a next line.
    const QString longa = QString(80, 'x') + '.';
    // The cases fix the limits of the cut: text after the last full stop is dropped, at most eight
    // lines come out so "Nove." is lost, blank text gives no line, and a full stop alone between
    // spaces counts as a line of its own.
    struct Caso {
        QString observacao;
        QStringList linhas;
    } casos[] = {
        {"Não receber após o vencimento. Juros de mora.\r\nSem ponto no fim", {"Nao receber apos o vencimento.", "Juros de mora."}},
        {longa, {QString(70, 'x')}},
        {"Um. Dois. Três. Quatro. Cinco. Seis. Sete. Oito. Nove.",
         {"Um.", "Dois.", "Tres.", "Quatro.", "Cinco.", "Seis.", "Sete.", "Oito."}},
        {"   ", {}},
        {"Primeira. . Segunda.", {"Primeira.", ".", "Segunda."}},
    };
    for (const Caso& c : casos) EXPECT_EQ(linhasMensagemBoleto(c.observacao), c.linhas) << c.observacao.toStdString();
}

// --- include --------------------------------------------------------------------------------------------------

TEST_F(PlugBoletoClienteTest, IncludeKeepsTheIdAndRemittanceAndLogsEachAnswer) {
    // The remittance type belongs to the account and is copied to the title when its slip is
    // included, as the check on 5001 shows.
    c().execute("UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PM' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    servico.inclusao(documento(5002), Inclusao::FalhaSemId);
    servico.inclusao(documento(5003), Inclusao::FalhaComId);
    incluir({5001, 5002, 5003});
    EXPECT_EQ(id(5001), "1001");
    EXPECT_EQ(valor("SELECT TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toString(), "PM");
    EXPECT_EQ(id(5002), "");
    // The fake spends a number only on slips it keeps: 5001 takes 1001, 5002 is refused without an
    // id, and 5003 takes 1002 although it is refused.
    EXPECT_EQ(id(5003), "1002");  // a refused slip the service kept
    const QString falha = "[vermelho] Ocorreu um erro:\"SacadoEnderecoCep\":\"CEP inválido\"";
    // Three slips leave two lines: the refusals of 5002 and 5003 share one red line, and it stands
    // before the success of 5001. The service log table still has one row for each title.
    EXPECT_EQ(log, (QStringList{falha, "Boleto com título nosso número " + nosso(5001) + " foi incluído."}));
    EXPECT_EQ(historico(5001), QStringList{"Sucesso|Boleto com título nosso número " + nosso(5001) + " foi incluído."});
    EXPECT_EQ(historico(5002), QStringList{"Erro|\"SacadoEnderecoCep\":\"CEP inválido\""});
    EXPECT_EQ(historico(5003).size(), 1);

    // The request: one slip per POST, the three headers, the message lines of the remark.
    const fakes::RecordedRequest r = servico.http().requests().front();
    EXPECT_EQ(r.header("cnpj-sh"), kCnpjSh);
    EXPECT_EQ(r.header("token-sh"), kToken);
    EXPECT_EQ(r.header("cnpj-cedente").find_first_not_of("0123456789"), std::string::npos);
    EXPECT_NE(r.header("content-type").find("application/json"), std::string::npos);
    const net::Json lote = net::parseJson(QByteArray::fromStdString(r.body));
    // The body is an array even for a single slip, and the checks below index its first element.
    ASSERT_EQ(lote.size(), 1u);
    EXPECT_EQ(lote[0]["TituloMensagem01"], "Nao receber apos o vencimento.");
    EXPECT_FALSE(lote[0].contains("TituloMensagem03"));
    EXPECT_TRUE(QDate::fromString(QString::fromStdString(lote[0]["TituloDataVencimento"]), "dd/MM/yyyy").isValid())
        << lote[0]["TituloDataVencimento"];
    EXPECT_TRUE(QDate::fromString(QString::fromStdString(lote[0]["TituloDataEmissao"]), "dd/MM/yyyy").isValid());
    // The body is single-byte code-page text: accented letters written literally, quotes and what lies
    // beyond that code page escaped; the log keeps the same text, and the reply's escaped letters read as
    // letters too.
    c().execute("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'Frigorífico \"São João\" – Ltda' WHERE CODIGO_CLIENTE = 200");
    // Cleared so that back() below can only be a request of the next include.
    servico.http().clearRequests();
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 5002");
    servico.inclusao(documento(5002), Inclusao::FalhaSemId);
    incluir({5002});
    const std::string corpo = servico.http().requests().back().body;
    // The literal is split after \xed because "f" is also a hexadecimal digit, and an unbroken
    // \xedf would be read as one escape. \xe3 needs no split, as "o" is no such digit.
    const std::string nome = "\"SacadoNome\":\"Frigor\xed" "fico \\\"S\xe3o Jo\xe3o\\\" \\u2013 Ltda\"";
    EXPECT_NE(corpo.find(nome), std::string::npos) << corpo;
    // The highest id is the row of the include just made; earlier rows of 5002 hold the client's
    // former name.
    EXPECT_EQ(valor("SELECT JSON_ENVIO FROM KORVA_FIN.HISTORICO_PLUGBOLETO WHERE ID_HISTORICO_PLUGBOLETO = "
                    "(SELECT MAX(ID_HISTORICO_PLUGBOLETO) FROM KORVA_FIN.HISTORICO_PLUGBOLETO)")
                  .toString()
                  .contains("Frigorífico \\\"São João\\\" \\u2013 Ltda"),
              true);
    EXPECT_EQ(valor("SELECT JSON_RETORNO FROM KORVA_FIN.HISTORICO_PLUGBOLETO WHERE ID_HISTORICO_PLUGBOLETO = "
                    "(SELECT MAX(ID_HISTORICO_PLUGBOLETO) FROM KORVA_FIN.HISTORICO_PLUGBOLETO)")
                  .toString()
                  .contains("CEP inválido"),
              true);

    // The token is never written to the service log.
    EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_PLUGBOLETO WHERE JSON_ENVIO LIKE '%%1%' "
                            "OR JSON_RETORNO LIKE '%%1%' OR MENSAGEM LIKE '%%1%'")
                        .arg(kToken)),
              0);

    // A live slip is skipped without a log row; one the service forgot is cleared and included again.
    servico.esquece("1002");
    servico.http().clearRequests();
    log.clear();
    incluir({5001, 5003});
    // Only 5003 is posted. The lookup finds 1001 alive, so 5001 is skipped, while 1002 is unknown,
    // so its id is cleared and the slip sent anew, taking the next number, 1003.
    EXPECT_EQ(inclusoes(), 1);
    EXPECT_EQ(historico(5001).size(), 1);
    EXPECT_EQ(id(5003), "1003");
}

TEST_F(PlugBoletoClienteTest, RefusalsByStatusGoToTheLogOrAWarningAndADroppedConnectionEndsTheRun) {
    servico.inclusao(documento(5001), Inclusao::Http400);
    servico.inclusao(documento(5002), Inclusao::Http403);
    incluir({5001, 5002});
    const QString n1 = nosso(5001), n2 = nosso(5002);
    // Each refusal by status writes two red lines, the title it concerns and then the reason, and
    // the run goes on to the next title.
    EXPECT_EQ(log, (QStringList{
                       "[vermelho] Boleto com o título nosso número " + n1 + " não foi incluído. ",
                       "[vermelho] Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
                       "Número. Campos Obrigatórios. ",
                       "[vermelho] Boleto com título nosso número " + n2 + " não foi incluído. ",
                       "[vermelho] Número do Banco, Conta e/ou Dígito Verificador Inválidos. "}));
    EXPECT_TRUE(historico(5001).front().startsWith("Erro|"));

    // Without a log: one warning per refusal, and nothing raised for them.
    prompts->answer(ui::mrOk, " Boleto " + n1 + " não Gerado, Verifique os campos");
    // The expected prompts are queued before the call that shows them. The statuses scripted at
    // the start still apply, since an answer holds for its document until it is replaced.
    prompts->answer(ui::mrOk, " Boleto " + n2 + " não Gerado, Número do Banco");
    EXPECT_NO_THROW(incluir({5001, 5002}, false));

    // Without a log a refused slip is raised after the last title; the others were included.
    servico.inclusao(documento(5001), Inclusao::FalhaSemId);
    // The earlier 403 would still answer for 5002 unless replaced here.
    servico.inclusao(documento(5002), Inclusao::Sucesso);
    EXPECT_THROW(incluir({5001, 5002}, false), std::runtime_error);
    // The exception came after the whole list was worked through: 5001 failed first and 5002 still
    // got its id.
    EXPECT_FALSE(id(5002).isEmpty());

    // Wrong credentials are a failure, never a silent success.
    korva::overrideSetting("plugBoleto/tokenSh", "ffffffffffffffffffffffffffffffff");
    // Only the client's token was changed; the fake still expects kToken, so it refuses the
    // request.
    log.clear();
    incluir({5001});
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains("Credenciais da software house inválidas")) << log[0].toStdString();
    // The next step needs accepted credentials to reach the dropped connection.
    korva::overrideSetting("plugBoleto/tokenSh", kToken);

    // A dropped connection ends the include; its title's log row is still written.
    servico.inclusao(documento(5001), Inclusao::Queda);
    // Title 5001 already has rows from the steps above, so the check compares with this count
    // instead of a fixed number.
    const int antes = historico(5001).size();
    EXPECT_THROW(incluir({5001}), net::HttpError);
    // The exception leaves the include even though a log callback was given, yet the row for the
    // attempt is there.
    EXPECT_EQ(historico(5001).size(), antes + 1);
}

TEST_F(PlugBoletoClienteTest, TheCertificateOfTheCollectionParametersGuardsTheInclude) {
    // The dataset lacks the certificate columns altogether. That is an error, unlike a present but
    // empty expiry date, which passes without a warning at the end of this test.
    db::Query sem;
    sem.setSql("SELECT 5001 SEQUENCIAL_TITULO_RECEBER FROM DUAL");
    sem.open();
    try {
        cliente.incluirBoletosPlugBoleto(sem, nullptr, &registra);
        // ADD_FAILURE records the failure and does not throw the exception caught below, so a
        // missing error is not mistaken for the expected one.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo de Inclusão do PlugBoleto");
    }
    // The account 10 / species of 5001 gets collection parameters of the service's kind.
    c().execute("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA, CERTIFICADO_BOLETO_VENCIMENTO, CERTIFICADO_BOLETO_DIAS_AVISO)\n"
                "SELECT CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, 'P', TRUNC(SYSDATE), 10 "
                "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    // The certificate's expiry date is today, and the expected message says it has been expired
    // since today: the last day no longer counts as valid.
    try {
        incluir({5001});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("O Certificado está Vencido desde " +
                                                          db::serverToday().toString("dd/MM/yyyy") + "!"));
    }
    // Both refusals came before any contact with the service, lookups included.
    EXPECT_EQ(servico.http().requestCount(), 0u);

    // Five days left is within the ten days of notice, so the user is warned once and the include
    // still goes on.
    c().execute("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET CERTIFICADO_BOLETO_VENCIMENTO = TRUNC(SYSDATE) + 5");
    prompts->answer(ui::mrOk, "Faltam 5 dias para o vencimento do Certificado!");
    incluir({5001});
    EXPECT_FALSE(id(5001).isEmpty());
    c().execute("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET CERTIFICADO_BOLETO_VENCIMENTO = NULL");
    incluir({5002});  // not set: no warning
    EXPECT_FALSE(id(5002).isEmpty());
}

TEST_F(PlugBoletoClienteTest, ProductionOrHomologationFollowsTheTitlesFlagAndTheBeneficiaryItsCnpj) {
    fakes::FakePlugBoleto producao(fakes::testPki(), kCnpjSh, kToken);
    korva::test::configuraPlugBoleto(servico, kCnpjSh, kToken, &producao);
    // The table is emptied so that the only approval is the one inserted next, which is kept by
    // account and species, not by title.
    c().execute("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
    c().execute("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) SELECT 9101, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, 1 "
                "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    incluir({5001});
    incluir({5003});  // no flag: homologation
    // A title without an id needs no lookup first, so each include is exactly one request, and
    // each fake sees only its own.
    EXPECT_EQ(producao.http().requestCount(), 1u);
    EXPECT_EQ(servico.http().requestCount(), 1u);

    // The token never travels over plain HTTP: such an address is refused before any request.
    korva::overrideSetting("plugBoleto/baseHomologacao", QString::fromStdString(servico.baseUrl()).replace("https://", "http://"));
    // With its id still set the title would be looked up first; clearing it makes this a plain
    // include.
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
    EXPECT_THROW(incluir({5003}), std::runtime_error);
    // Still the one request of the earlier include, so nothing was sent to the plain address.
    EXPECT_EQ(servico.http().requestCount(), 1u);
    // Puts the HTTPS address back for the query below.
    korva::test::configuraPlugBoleto(servico, kCnpjSh, kToken, &producao);

    // Titles without a CNPJ column name the configured default beneficiary.
    korva::overrideSetting("plugBoleto/cnpjCedentePadrao", "44.555.666/0001-77");
    db::Query q;
    // The row has no CNPJ column, and its id holds a space, "&" and "=", characters that would
    // otherwise split into a second query parameter.
    q.setSql("SELECT 5003 SEQUENCIAL_TITULO_RECEBER, '7 &x=1' ID_INTEGRACAO_PLUGBOLETO FROM DUAL");
    q.open();
    servico.http().clearRequests();
    cliente.consultarBoletosPlugBoleto(q, "", &registra, "", "");
    // The punctuation of the configured number is removed before it goes into the header.
    EXPECT_EQ(servico.http().lastRequest().header("cnpj-cedente"), "44555666000177");
    // An id from the database never changes the request: it travels percent-encoded.
    EXPECT_EQ(servico.http().lastRequest().query, "IdIntegracao=7%20%26x%3D1");
}

// --- print, download, storage -------------------------------------------------------------------------------

TEST_F(PlugBoletoClienteTest, ThePrintedSlipIsStoredByLabelAndOrigin) {
    incluir({5001, 5002, 5003});
    consultar({5001, 5002});
    // The file name joins the day of storing with the service's id of the slip, which is 1001 for
    // the first one included.
    const QString nome = "pb_" + db::serverToday().toString("dd-MM-yyyy") + "_1001.pdf";
    EXPECT_EQ(valor("SELECT NOME_ARQUIVO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toString(), nome);
    // Origin "GESTAO_VENDAS" with label "E-DOC" is stored as "A"; the label "TITULOS_RECEBER"
    // further down gives "M".
    EXPECT_EQ(valor("SELECT ORIGEM || '/' || JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 5001").toString(),
              "A/pedido do cliente");
    TF_eDocImpressaoBoleto janela(nullptr);
    QFile pdf(janela.carregarBoleto(5001));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    pdf.close();
    // The slip itself, as the bank's form prints it: the title's payer and amount on its compensation form.
    const QString slip = samples::pdfText(pdf.fileName()).simplified();
    // simplified() turns line breaks and runs of spaces into single spaces, so the phrases match
    // wherever the PDF text wraps.
    EXPECT_TRUE(slip.contains(QString::fromUtf8("Ficha de Compensação")) && slip.contains("Supermercado Pantanal Ltda") &&
                slip.contains("R$ 1.500,25"))
        << slip.toStdString();
    EXPECT_EQ(historico(5001).last(), "Sucesso|");

    // "E-DOC" again: still one file; "TITULOS_RECEBER" adds a manual one; another label stores nothing.
    consultar({5001});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001"), 1);
    // A store that fails inside the caller's transaction shows the error and keeps the earlier file.
    c().execute("CREATE TRIGGER TRG_TESTE_FALHA_BOLETO BEFORE INSERT ON KORVA_FIN.TITULO_RECEBER_BOLETO "
                "BEGIN SELECT RAISE(ABORT, 'falha ao gravar o boleto'); END");
    // The transaction belongs to the caller and is committed after the failure, so the earlier
    // file must survive that commit and not only a rollback.
    db::defaultDatabase()->startTransaction();
    prompts->answer(ui::mrOk, "falha ao gravar o boleto");
    consultar({5001});
    db::defaultDatabase()->commit();
    c().execute("DROP TRIGGER TRG_TESTE_FALHA_BOLETO");
    // No answer left over proves that the prompt did appear. The check at the end of the test
    // shows that the failure added no red line to the log.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001"), 1);
    consultar({5001}, "FINANCEIRO", "TITULOS_RECEBER");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001 "
                    "AND ORIGEM = 'M'"),
              1);
    consultar({5003}, "OUTRA", "OUTRO");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5003"), 0);
    EXPECT_TRUE(log.filter("[vermelho]").isEmpty()) << log.join('\n').toStdString();
}

TEST_F(PlugBoletoClienteTest, PrintAnswersOtherThanAProtocolStoreNothing) {
    incluir({5001, 5002, 5003});
    // Drops the include lines.
    log.clear();
    // "FALHA": discarded at the service, the id cleared, the log row "erro".
    servico.impressao("1001", Impressao::Falha);
    prompts->answer(ui::mrOk, "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    // Without a log the failed slip is reported by the prompt queued above.
    consultar({5001}, "GESTAO_VENDAS", "E-DOC", false);
    EXPECT_EQ(servico.descartados(), std::vector<std::string>{"1001"});
    EXPECT_EQ(id(5001), "");
    // The result is written "erro" in lower case here, unlike the "Erro" of other failures, and
    // the comparison is case-sensitive.
    EXPECT_EQ(historico(5001).last(), "erro|Boleto em situação de Falha");

    // "PROCESSANDO": the PDF asked again until it comes, then stored and logged as a success.
    servico.impressao("1002", Impressao::Processando);
    // One request for the PDF finds it pending and the following one gets it. The fixture sets the
    // pause between attempts to 0, so the test does not wait.
    servico.pdfPendente(1);
    consultar({5002});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002"), 1);
    EXPECT_EQ(historico(5002).last(), "Sucesso|Impressão em processamento");

    // Never a PDF: an error, the earlier file kept.
    servico.pdfPendente(-1);
    // With the PDF pending for good, the call returns only because the client gives up after a
    // number of attempts. The count stays at 1 from the successful print before.
    consultar({5002});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5002"), 1);
    EXPECT_TRUE(historico(5002).last().startsWith("Erro|Atenção boleto não processado!"));
    // Back to immediate PDFs, so that the next case fails for its own reason alone.
    servico.pdfPendente(0);

    // No "_dados" in the print answer.
    servico.impressao("1003", Impressao::SemDados);
    log.clear();
    consultar({5003});
    EXPECT_EQ(log, QStringList{"[vermelho] Atenção boleto não processado! Objeto _dados não encontrado"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5003"), 0);

    // A slip the service no longer knows: nothing asked beyond the query, nothing logged.
    servico.esquece("1003");
    servico.http().clearRequests();
    const int linhas = historico(5003).size();
    consultar({5003});
    // The single request is the lookup by id; finding no slip, the client asks for no print and no
    // PDF.
    EXPECT_EQ(servico.http().requestCount(), 1u);
    EXPECT_EQ(historico(5003).size(), linhas);
}

TEST_F(PlugBoletoClienteTest, BatchPrintMergesEverySlipAndRefusalsEndTheActionWithAWarning) {
    incluir({5001, 5002});
    db::Query q;
    solicitacao(q, {5001, 5002});
    // The folder is made by the test and removed at its end; the client is only given its path.
    const QString pasta = QDir::temp().filePath("plug-boleto-lote");
    QDir().mkpath(pasta);
    cliente.imprimirBoletosPlugBoleto(q, "Print", pasta, &registra);
    const QString destino = QDir(pasta).filePath("ARDENOPlugBoleto.pdf");
    // Two titles give one print job of one merged file, and the protocol below confirms that both
    // ids went in the same request.
    EXPECT_EQ(impressos(), QStringList{"print:" + destino});
    EXPECT_EQ(servico.boletosDoProtocolo("prot-1"), (std::vector<std::string>{"1001", "1002"}));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    // The first two requests are the includes of 5001 and 5002, so index 2 is the lookup of the
    // batch. It asks for all ids at once, separated by plain commas that are not percent-encoded.
    const std::string consulta = servico.http().requests()[2].query;
    EXPECT_EQ(consulta, "IdIntegracao=1001,1002");

    korva::overrideSetting("plugBoleto/tokenSh", "ffffffffffffffffffffffffffffffff");
    prompts->answer(ui::mrOk, "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
    // Unlike the include, a refused batch ends with ui::Abort after its warning, which stops the
    // caller's action as well.
    EXPECT_THROW(cliente.imprimirBoletosPlugBoleto(q, "Open", pasta, nullptr), ui::Abort);
    QDir(pasta).removeRecursively();
}

}  // namespace
