// The outside slip service's client against a fake service on 127.0.0.1: slips included with their
// integration ids kept, refusals and failures logged per slip, the ready slips' PDFs stored for printing.
#include "finance/receivables/plug_boleto_cliente.h"
#include "platform/db/settings.h"
#include "platform/net/json.h"
#include "tests/edoc/control/boleto_fixture.h"
#include "tests/fakes/fake_plug_boleto.h"

namespace {

using korva::test::BoletoTest;

const char* const kToken = "token-sh-segredo-123";

class PlugBoletoClienteTest : public BoletoTest {
  protected:
    void SetUp() override {
        BoletoTest::SetUp();
        korva::overrideSetting("plugBoleto/url", QString::fromStdString(servico.baseUrl()));
        korva::overrideSetting("plugBoleto/cnpjSh", "11222333000181");
        korva::overrideSetting("plugBoleto/tokenSh", kToken);
    }
    void TearDown() override {
        for (const char* k : {"plugBoleto/url", "plugBoleto/cnpjSh", "plugBoleto/tokenSh"})
            korva::overrideSetting(k, QVariant());
        BoletoTest::TearDown();
    }
    // The slip data of the receivables as the consoles hand it over.
    void abrir(db::Query& q, const QList<int>& ids) {
        titulos(ids);
        q.setSql(TF_eDocImpressaoBoleto::SqlBoletoLaser() + " ORDER BY T.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER ");
        q.paramByName("OPCAO_VALOR").setValue(0);
        q.paramByName("DATA_BASE").setValue(QDate::currentDate());
        q.open();
    }
    void incluir(const QList<int>& ids) {
        db::Query q;
        abrir(q, ids);
        cliente.incluirBoletos(q, "Não receber após o vencimento", registra);
    }
    void consultar(const QList<int>& ids) {
        db::Query q;
        q.setSql("SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, TR.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ\n"
                 "  FROM KORVA_FIN.TITULO_RECEBER TR JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
                 " WHERE TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10)\n"
                 " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER");
        titulos(ids);
        q.open();
        cliente.consultarBoletos(q, "GESTAO_VENDAS", "E-DOC", registra);
    }
    QString id(int titulo) {
        return valor("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}})
            .toString();
    }
    QString documento(int titulo) {
        db::Query q;
        abrir(q, {titulo});
        return q.fieldByName("NUMERO_DOCUMENTO").asString();
    }

    fakes::FakePlugBoleto servico{"11222333000181", kToken};
    finance::receivables::ClientePlugBoleto cliente;
    QStringList log;
    finance::receivables::LogPlugBoleto registra = [this](const QString& t, bool erro) {
        log << (erro ? "[vermelho] " : "") + t;
    };
};

TEST_F(PlugBoletoClienteTest, IncludesEachSlipAndKeepsItsIntegrationId) {
    servico.recusa(documento(5002).toStdString(), "SacadoEnderecoCep", "CEP inválido");
    incluir({5001, 5002, 5003});
    EXPECT_EQ(id(5001), "plug-1");
    EXPECT_EQ(id(5002), "");
    EXPECT_EQ(id(5003), "plug-2");
    ASSERT_EQ(log.size(), 3) << qPrintable(log.join('\n'));
    EXPECT_EQ(log[0], "Título 5001: boleto incluído no PlugBoleto (plug-1).");
    EXPECT_EQ(log[1], "[vermelho] Título 5002: boleto não incluído no PlugBoleto: Falha ao salvar o boleto; "
                      "SacadoEnderecoCep: CEP inválido");

    const fakes::RecordedRequest r = servico.http().requests().front();
    EXPECT_EQ(r.header("token-sh"), kToken);
    EXPECT_EQ(r.header("cnpj-cedente").find_first_not_of("0123456789"), std::string::npos);
    const net::Json boleto = net::parseJson(QByteArray::fromStdString(r.body)).front();
    EXPECT_EQ(boleto["CedenteContaCodigoBanco"], "237");
    EXPECT_EQ(boleto["TituloMensagem01"], "Não receber após o vencimento");
    EXPECT_NE(QString::fromStdString(boleto["TituloValor"]).indexOf(','), -1);  // decimal comma
    EXPECT_EQ(QString::fromStdString(boleto["TituloDataVencimento"]).size(), 10);

    // A receivable the service holds is not sent again; the refused one is.
    servico.http().clearRequests();
    log.clear();
    incluir({5001, 5002});
    EXPECT_EQ(servico.http().requestCount(), 1u);
    EXPECT_EQ(log[0], "Título 5001: boleto já incluído no PlugBoleto (plug-1).");
}

TEST_F(PlugBoletoClienteTest, RefusedCredentialsAndMissingSettingsAreReportedWithoutTheToken) {
    korva::overrideSetting("plugBoleto/tokenSh", "outro-token");
    incluir({5001});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "[vermelho] Título 5001: boleto não incluído no PlugBoleto: HTTP 401 - Credenciais da "
                      "software house inválidas");
    EXPECT_EQ(id(5001), "");

    korva::overrideSetting("plugBoleto/url", "");
    EXPECT_THROW(
        {
            try {
                incluir({5001});
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Endereço do serviço PlugBoleto não configurado!");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(log.join('\n').contains("outro-token"));
}

TEST_F(PlugBoletoClienteTest, ConsultationStoresTheReadySlipsAndReportsTheOthers) {
    incluir({5001, 5002, 5003});
    servico.situacao("plug-2", "FALHA", "Convênio não cadastrado");
    servico.situacao("plug-3", "SALVO");
    c().execute("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = 'plug-9' "
                "WHERE SEQUENCIAL_TITULO_RECEBER = 5003");  // a slip the service does not know
    log.clear();
    consultar({5001, 5002, 5003});
    EXPECT_EQ(log, (QStringList{"E-DOC - Título 5001: boleto obtido do PlugBoleto.",
                                "[vermelho] E-DOC - Título 5002: boleto com falha no PlugBoleto: Convênio não cadastrado",
                                "[vermelho] E-DOC - Título 5003: boleto plug-9 não encontrado no PlugBoleto."}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 5001"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER <> 5001"), 0);
    TF_eDocImpressaoBoleto janela(nullptr);
    QFile pdf(janela.carregarBoleto(5001));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));

    // Still processing, and an answer that is not a PDF: nothing stored.
    servico.situacao("plug-2", "SALVO");
    servico.pdfInvalido("plug-1");
    log.clear();
    consultar({5001, 5002});
    EXPECT_EQ(log, (QStringList{"[vermelho] E-DOC - Título 5001: o PlugBoleto não devolveu o PDF do boleto.",
                                "E-DOC - Título 5002: boleto ainda em processamento no PlugBoleto (SALVO)."}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO"), 1);
}

}  // namespace
