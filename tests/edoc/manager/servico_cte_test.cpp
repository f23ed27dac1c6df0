#include "edoc/manager/servico_cte.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/query.h"
#include "tests/edoc/manager/cte_fixture.h"

namespace {

using namespace edoc::manager;
using fakes::FakeManager;

class ServicoCTeTest : public manager_test::CTeTest {
  protected:
    ServicoCTeTest() {
        manager.addCteRoutes();
        // A second CT-e of the same trip for the batches.
        sql("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, TIPO_CTE, TOMADOR_PAPEL, "
            "VERSAO_MODAL, CODIGO_NUMERICO, DATA_EMISSAO, CFOP, ICMS_SIMPLES_NACIONAL, VALOR_PRESTACAO_SERVICO_TOTAL) "
            "VALUES (609, 1, 1235, '1', 'D', 0, 0, '3.00', '00001235', "
            "TO_DATE('15/06/2025 11:00:00', 'DD/MM/YYYY HH24:MI:SS'), '6353', 1, 100)");
        sql("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = NULL");
        cliente.configurar(ClienteManager::lerParametros(1));
    }
    CTeSelecionado selecionado(int id) {
        return {id, valor(QString("SELECT TO_CHAR(NUMERO_DOCUMENTO) FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(id)).toString(),
                valor(QString("SELECT CHAVE FROM KORVA_FIS.V_CTE WHERE ID_CTE = %1").arg(id)).toString()};
    }
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = %1").arg(id)).toString();
    }
    QStringList logs;
    ClienteManager cliente;
    ServicoCTe servico{cliente, {"Homologacao", "", [this](const QString& t, CorLog c) {
                                     logs << (c == CorLog::Erro ? "ERRO " : "") + t;
                                 }, nullptr}};
};

TEST_F(ServicoCTeTest, Layout400IsSentSinglyAndAuthorised) {
    const CTeSelecionado c601 = selecionado(601);
    const TRetornoManager r = servico.enviarLoteCTe({c601}, {609, 601}, {});
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(situacao(601), "A");
    EXPECT_EQ(situacao(609), "D");  // a grid row that is not selected
    EXPECT_TRUE(valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().contains("<cteProc"));
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").isNull());
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].front(), "Formato=tx2");
    EXPECT_EQ(lotes[0].at(1), "incluirCTe");
    EXPECT_TRUE(logs.contains("CTe 1234 enviado a SEFAZ."));
}

TEST_F(ServicoCTeTest, OtherLayoutsGoInOneBatchAndEachReplyLineSetsItsCTe) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00'");
    cliente.configurar(ClienteManager::lerParametros(1));
    const CTeSelecionado c601 = selecionado(601), c609 = selecionado(609);
    manager.script(c609.chave.toStdString(), {FakeManager::Desfecho::Denegada});
    servico.enviarLoteCTe({c601, c609}, {}, {});
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].at(0), "incluirenviCTe");
    EXPECT_EQ(lotes[0].at(2), "versao=3.00");
    EXPECT_EQ(lotes[0].at(3), "salvarenviCTe");
    EXPECT_EQ(lotes[0].at(4), "Formato=tx2");
    EXPECT_EQ(std::count(lotes[0].begin(), lotes[0].end(), "incluirCTe"), 2);
    EXPECT_EQ(situacao(601), "A");
    EXPECT_EQ(situacao(609), "G");  // denied through the package
    EXPECT_EQ(valor("SELECT TIPO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 609").toString(), "G");
}

TEST_F(ServicoCTeTest, NoBatchIsPostedWhenNoCTePassedItsChecks) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00'");
    cliente.configurar(ClienteManager::lerParametros(1));
    sql("UPDATE KORVA_FIS.CTE SET ICMS_ALIQUOTA = NULL WHERE ID_CTE = 601");
    servico.enviarLoteCTe({selecionado(601)}, {}, {});
    EXPECT_TRUE(manager.batches().empty());
    EXPECT_EQ(situacao(601), "D");
}

TEST_F(ServicoCTeTest, ResolveOfARejectedCTeDiscardsItAndAStoredXmlIsKept) {
    const CTeSelecionado c601 = selecionado(601);
    manager.script(c601.chave.toStdString(), {FakeManager::Desfecho::Rejeitada, FakeManager::Desfecho::Rejeitada});
    servico.enviarLoteCTe({c601}, {601}, {});
    EXPECT_EQ(situacao(601), "P");  // single sending applies only an authorised reply
    sql("UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = '<cteProc>guardado</cteProc>' WHERE ID_CTE = 601");
    const TRetornoManager r = servico.resolverCTe(601, c601.chave, c601.numero);
    EXPECT_EQ(r.situacao, "D");
    EXPECT_EQ(situacao(601), "D");
    EXPECT_EQ(manager.received("cte/descarta").size(), 1u);
    EXPECT_EQ(valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "<cteProc>guardado</cteProc>");

    // A CT-e the manager does not hold: no discard, back to typing, the failure logged in red.
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 609");
    const CTeSelecionado c609 = selecionado(609);
    EXPECT_NO_THROW(servico.resolverCTe(609, c609.chave, c609.numero));
    EXPECT_EQ(situacao(609), "D");
    EXPECT_EQ(manager.received("cte/descarta").size(), 1u);
    EXPECT_TRUE(logs.filter(QRegularExpression("^ERRO .*EspdManCTeHandleNotFoundException")).size() == 1)
        << qPrintable(logs.join("\n"));
}

}  // namespace

namespace {

TEST_F(ServicoCTeTest, CancellationAcceptsCodes101And135Only) {
    const CTeSelecionado c601 = selecionado(601);
    servico.enviarLoteCTe({c601}, {601}, {});
    ASSERT_EQ(situacao(601), "A");
    sql("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = '" + c601.chave + "'");

    // Another code: the database step is undone and the manager's text raised.
    manager.replyNext("POST", "cte/cancela", manager.text(manager.joinFields({"", "220", "Rejeicao: prazo vencido"})));
    prompts->answer(ui::mrOk, "Ocorreu um erro durante o cancelamento da CTe.");
    EXPECT_ANY_THROW(servico.cancelarCTe(601, "Frete digitado em duplicidade & errado"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(logs.filter("Rejeicao: prazo vencido").isEmpty());  // logged once, by the console
    EXPECT_EQ(situacao(601), "P");
    EXPECT_TRUE(valor("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").isNull());
    const auto pedido = manager.received("cte/cancela").back();
    EXPECT_EQ(pedido.field("Justificativa"), "Frete digitado em duplicidade & errado");
    EXPECT_EQ(pedido.field("fuso"), "-04:00");

    for (const char* codigo : {"101", "135"}) {
        sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 601");
        manager.replyNext("POST", "cte/cancela",
                          manager.text(manager.joinFields({"135250000000777", codigo, "Cancelamento homologado"})));
        EXPECT_TRUE(servico.cancelarCTe(601, "Frete digitado em duplicidade")) << codigo;
        EXPECT_EQ(situacao(601), "C") << codigo;
        EXPECT_EQ(valor("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(),
                  "135250000000777");
    }
    // A CT-e no longer authorised is refused with the warning.
    prompts->answer(ui::mrOk, "Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!");
    EXPECT_FALSE(servico.cancelarCTe(601, "Frete digitado em duplicidade"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(ServicoCTeTest, CTeOfALiveManifestIsNotCancelled) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 601");
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A', DESCRICAO_SITUACAO = 'Autorizada' WHERE ID_MDFE = 701");
    prompts->answer(ui::mrOk, "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                              "situação \"Autorizada\"!");
    EXPECT_FALSE(servico.cancelarCTe(601, "Frete digitado em duplicidade"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(601), "A");
    EXPECT_TRUE(manager.received("cte/cancela").empty());
}

// A CT-e whose billed receivable was (partly) received is not cancelled; an open one does not stop it.
TEST_F(ServicoCTeTest, CTeWithAReceivedReceivableIsNotCancelled) {
    sql("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 601");
    sql("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR_PAGO) VALUES (96011, 1, 0)");
    sql("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (601, 96011)");
    EXPECT_FALSE(edoc::manager::ServicoCTe::possuiTituloRecebidoCTe(601));
    sql("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_PAGO = 10 WHERE SEQUENCIAL_TITULO_RECEBER = 96011");
    prompts->answer(ui::mrOk, "possui Título a Receber baixado");
    EXPECT_FALSE(servico.cancelarCTe(601, "Frete digitado em duplicidade"));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(601), "A");
    EXPECT_TRUE(manager.received("cte/cancela").empty());
}

}  // namespace
