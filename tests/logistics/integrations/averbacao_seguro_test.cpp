// The CT-e endorsement client against the endorsement fake: what goes on the wire, each kind of reply, and
// the CT-e that are not endorsed through the service.
#include <gtest/gtest.h>

#include "logistics/integrations/averbacao_seguro.h"
#include "platform/db/settings.h"
#include "platform/net/soap.h"
#include "platform/net/xml_answer.h"
#include "tests/fakes/fake_averbacao.h"
#include "tests/support/temp_database.h"

namespace {

using R = fakes::FakeAverbacao::Resposta;

class Averbacao : public ::testing::Test {
  protected:
    void SetUp() override {
        korva::overrideSetting("averbacao/endereco", QString::fromStdString(servico.url()) + "/");
        executa("UPDATE KORVA_FIS.CTE SET TIPO_CTE = 0, ARQUIVO_CTE = '<cteProc><xNome>São Paulo & Cia</xNome></cteProc>',\n"
                " XML_CANCELAMENTO = '<procEventoCTe/>' WHERE ID_CTE = 7601");
    }
    void TearDown() override { korva::overrideSetting("averbacao/endereco", QVariant()); }
    void executa(const QString& sql) { db.host().execute(sql); }

    korva::test::TempDatabase db;
    fakes::FakeAverbacao servico;
};

TEST_F(Averbacao, TheCTeGoesAsAnRpcCallInLatin1WithTheInsurersLogin) {
    const TXMLAverbacao r = enviarAverbacao(0, 7601);
    ASSERT_EQ(servico.chamadas().size(), 1u);
    const auto c = servico.chamadas().front();
    EXPECT_EQ(c.soapAction, "\"urn:ATMWebSvr#averbaCTe20\"");
    EXPECT_TRUE(QString::fromStdString(c.contentType).contains("ISO-8859-1", Qt::CaseInsensitive)) << c.contentType;
    EXPECT_EQ(c.parametros.at("usuario"), "usuario");
    EXPECT_EQ(c.parametros.at("senha"), "senha");
    EXPECT_EQ(c.parametros.at("codatm"), "00000");
    EXPECT_EQ(c.parametros.at("xmlCTe"), "<cteProc><xNome>São Paulo & Cia</xNome></cteProc>");
    EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
    // The withdrawal sends the cancellation event through the same operation; none kept sends an empty text.
    enviarAverbacao(1, 7601);
    executa("UPDATE KORVA_FIS.CTE SET XML_CANCELAMENTO = NULL WHERE ID_CTE = 7601");
    enviarAverbacao(1, 7601);
    ASSERT_EQ(servico.chamadas().size(), 3u);
    EXPECT_EQ(servico.chamadas()[1].parametros.at("xmlCTe"), "<procEventoCTe/>");
    EXPECT_EQ(servico.chamadas()[2].parametros.at("xmlCTe"), "");
}

TEST_F(Averbacao, EachReplyKindGivesItsOutcome) {
    const struct {
        R resposta;
        TTipoRetorno tipo;
        const char *protocolo, *codigo;
    } casos[] = {
        {R::Averbado, TTipoRetorno::trAverbado, "AV-1", ""},
        {R::Teste, TTipoRetorno::trTeste, "AV-2", ""},
        {R::Erro, TTipoRetorno::trErroAverbacao, "", "920"},
        {R::ErroJaAverbado, TTipoRetorno::trAverbado, "AV-4", "001"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(int(caso.resposta));
        servico.responde(caso.resposta, caso.protocolo);
        const TXMLAverbacao r = enviarAverbacao(0, 7601);
        EXPECT_EQ(r.tipoRetorno, caso.tipo);
        EXPECT_EQ(r.ProtocoloAverbacao, caso.protocolo);
        EXPECT_EQ(r.CodigoErro, caso.codigo);
        EXPECT_EQ(r.NumDoc, "1234");
        EXPECT_EQ(r.CNPJEmissor, "78393592000146");
        EXPECT_TRUE(r.XML.contains("<NUMDOC>1234</NUMDOC>"));
        if (caso.resposta == R::Erro) {
            EXPECT_EQ(r.DescCompletaErro, "Valor acima do limite da apólice");
            EXPECT_EQ(r.ValorEnviado, "120000");
            EXPECT_EQ(r.Limite, "100000");
            EXPECT_TRUE(r.DataAverbacao.isEmpty());
        } else {
            // An "already endorsed" error keeps its error fields beside the protocol.
            if (caso.resposta == R::ErroJaAverbado) {
                EXPECT_EQ(r.DescCompletaErro, "Documento já averbado");
            }
            EXPECT_EQ(r.DataAverbacao, "16/06/2025");
            EXPECT_EQ(r.HoraAverbacao, "09:00:00");
        }
    }
}

TEST_F(Averbacao, AReplyWithoutAnOutcomeElementOrAFaultRaises) {
    const struct {
        R resposta;
        const char* mensagem;
    } casos[] = {
        // Named "averbado" in lower case: taken as endorsed, but its element is looked up in upper case.
        {R::AverbadoMinusculo, "o elemento AVERBADO não foi encontrado"},
        {R::NaoXml, "não é um XML"},
        {R::Falha, "Usuário ou senha inválidos"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        servico.responde(caso.resposta);
        try {
            enviarAverbacao(0, 7601);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(caso.mensagem))) << e.what();
        }
    }
}

// A reply that returns a whole document is read up to the stated bound, whatever the size of one of its
// texts; past the bound it is called too large, never "not XML".
TEST_F(Averbacao, ALargeReplyIsReadUpToTheBoundAndPastItCalledTooLarge) {
    const struct {
        std::size_t observacao;
        bool lida;
    } casos[] = {{1'000'000, true}, {10'400'000, true}, {std::size_t(net::kMaxXmlAnswer) + 1'000'000, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.observacao);
        servico.responde(R::Averbado, "AV-77");
        servico.comObservacao(caso.observacao);
        try {
            const TXMLAverbacao r = enviarAverbacao(0, 7601);
            EXPECT_TRUE(caso.lida);
            EXPECT_EQ(r.tipoRetorno, TTipoRetorno::trAverbado);
            EXPECT_EQ(r.ProtocoloAverbacao, "AV-77");
        } catch (const std::exception& e) {
            EXPECT_FALSE(caso.lida) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("grande demais")) << e.what();
        }
    }
}

TEST_F(Averbacao, AFailedCTeIsReportedAndTheNextOnesAreStillSent) {
    // Two CT-e in the list (the same one twice) and a reply that is no XML: each is sent and named in red.
    servico.responde(R::NaoXml);
    executa("UPDATE KORVA_FIS.CTE SET NUMERO_DOCUMENTO = 1234 WHERE ID_CTE = 7601");
    QStringList vermelhas;
    averbarSeguroCTe({7601, 7601}, [&](const QString& t, const QColor& cor) {
        if (cor == QColor(Qt::red) && !t.isEmpty()) vermelhas << t;
    });
    EXPECT_EQ(servico.chamadas().size(), 2u);
    ASSERT_EQ(vermelhas.size(), 2);
    for (const QString& l : vermelhas)
        EXPECT_TRUE(l.startsWith("Averbação Seguro. CTe 1234. Erro: Retorno da averbação inválido")) << l.toStdString();
}

TEST_F(Averbacao, ACTeOutsideTheServiceIsNotSent) {
    const struct {
        const char* ajuste;
        TTipoRetorno tipo;
    } casos[] = {
        {"UPDATE KORVA_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 0 WHERE ID_CTE = 7601", TTipoRetorno::trNaoPossuiSeguradora},
        {"UPDATE KORVA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 7601", TTipoRetorno::trNaoPossuiSeguradora},
        {"UPDATE KORVA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C' WHERE ID_CTE = 7601", TTipoRetorno::trNaoPossuiSeguradora},
        {"UPDATE KORVA_FIS.SEGURADORA SET UTILIZA_WEB_SERVICE = 0 WHERE ID_SEGURADORA = 7601",
         TTipoRetorno::trNaoUtilizaWebService},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ajuste);
        db.host().execute("SAVEPOINT caso");
        executa(caso.ajuste);
        const TEnvioAverbacao e = carregarDadosAverbacao(7601);
        EXPECT_EQ(e.retorno, caso.tipo == TTipoRetorno::trNaoPossuiSeguradora ? -1 : 0);
        const TXMLAverbacao r = enviarAverbacao(0, 7601);
        EXPECT_EQ(r.tipoRetorno, caso.tipo);
        EXPECT_TRUE(r.XML.isEmpty());
        db.host().execute("ROLLBACK TO caso");
    }
    EXPECT_TRUE(servico.chamadas().empty());
}

TEST_F(Averbacao, WithoutAnAddressTheSettingIsNamed) {
    korva::overrideSetting("averbacao/endereco", QVariant());
    try {
        enviarAverbacao(0, 7601);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("averbacao/endereco")) << e.what();
    }
    EXPECT_EQ(obterServicoATM(false, "http://127.0.0.1:1/outro.soap")->endereco(), "http://127.0.0.1:1/outro.soap");
}

}  // namespace
