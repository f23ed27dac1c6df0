// CF-e SAT through the point-of-sale service: send, resend after a consult, cancellation.
#include <QTextEdit>
#include <functional>

#include "edoc/manager/servico_nfce.h"
#include "framework/conexao_firedac.h"
#include "platform/db/settings.h"
#include "platform/ui/guard.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_manager.h"

using korva::test::RecordsTest;

namespace {

class SatServicoTest : public RecordsTest {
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
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        servico = std::make_unique<TServicoNFCe>(*fd);
        servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
        sql("UPDATE KORVA_PDV.CUPOM SET CRIACAO_DATA = TO_DATE('18/12/2026 09:00:00', 'DD/MM/YYYY "
            "HH24:MI:SS') "
            "WHERE ID_CUPOM = 77");
    }
    void TearDown() override {
        for (const char* k : {"sat/cnpj", "sat/grupo", "sat/usuario", "sat/senha"})
            korva::overrideSetting(k, QVariant());
        servico.reset();
        conexaoFireDAC = nullptr;
        fd.reset();
        RecordsTest::TearDown();
    }
    QString cupom(const QString& coluna) {
        return valor("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 77").toString();
    }
    QString chave() { return cupom("CHAVE_ACESSO"); }

    fakes::FakeManager sat;
    std::unique_ptr<TConexaoFireDAC> fd;
    std::unique_ptr<TServicoNFCe> servico;
    QTextEdit fita;
};

TEST_F(SatServicoTest, EnvioAutorizaEReenvioDeCupomConhecidoSoAtualiza) {
    TRetornoManager r;
    servico->EnviarCFeSAT(&fita, TFormaEmissao{1, "Normal", ""}, r, TTipoEnvioNFCe::TeCFE, 77);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(cupom("SITUACAO"), "A");
    const QString log = fita.toPlainText();
    EXPECT_TRUE(log.contains("Início do Envio da CFe ao SAT"));
    EXPECT_TRUE(log.contains("   Autorizado o uso da CFe"));
    EXPECT_TRUE(log.contains("Término do Envio da CFe ao SAT"));
    EXPECT_EQ(cupom("LOG_OPERACAO_VENDA"), log.left(log.lastIndexOf('\n')));

    EXPECT_TRUE(
        servico->ReenviarCFe(&fita, TFormaEmissao{1, "Normal", ""}, TTipoEnvioNFCe::TeCFE, "FATURISTA", 77));
    EXPECT_EQ(sat.received("nfce/envia").size(), 1u);
    EXPECT_TRUE(fita.toPlainText().contains("Atualização realizada!"));
}

TEST_F(SatServicoTest, ReenvioDeCupomDesconhecidoEnviaDeNovoEFalhaFicaNoRetorno) {
    // Unknown to the SAT and left in processing: back to typing, then sent.
    EXPECT_TRUE(
        servico->ReenviarCFe(&fita, TFormaEmissao{1, "Normal", ""}, TTipoEnvioNFCe::TeCFE, "FATURISTA", 77));
    EXPECT_EQ(sat.received("nfce/envia").size(), 1u);
    EXPECT_EQ(cupom("SITUACAO"), "A");

    // A send the SAT refuses is logged in red and returned, never raised.
    sat.satCoupons.clear();
    sat.satSendStatus = "06001";
    TRetornoManager r;
    servico->EnviarCFeSAT(&fita, TFormaEmissao{1, "Normal", ""}, r, TTipoEnvioNFCe::TeCFE, 77);
    EXPECT_TRUE(r.descricaoRetorno.contains("Codigo de ativacao invalido"));
    EXPECT_EQ(cupom("SITUACAO"), "P");
}

TEST_F(SatServicoTest, CancelamentoConfirmadoRecusadoECaixaFechado) {
    prompts->answer(ui::mrOk, "Somente é permitido cancelar um CFe-SAT");
    servico->CancelarCFe("", "Cliente desistiu", TTipoEnvioNFCe::TeCFE, "FATURISTA", &fita,
                         77);  // still in P
    EXPECT_TRUE(sat.received("nfce/cancela").empty());

    TRetornoManager r;
    servico->EnviarCFeSAT(&fita, TFormaEmissao{1, "Normal", ""}, r, TTipoEnvioNFCe::TeCFE, 77);
    ASSERT_EQ(cupom("SITUACAO"), "A");

    // A closing at the coupon's creation: dialog, rollback, silent abort.
    sql("INSERT INTO KORVA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
        "VALUES (9, 1, TO_DATE('18/12/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
    prompts->answer(ui::mrOk,
                    "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    EXPECT_THROW(
        servico->CancelarCFe(chave(), "Cliente desistiu", TTipoEnvioNFCe::TeCFE, "FATURISTA", &fita, 77),
        ui::Abort);
    EXPECT_EQ(cupom("SITUACAO"), "A");
    EXPECT_TRUE(cupom("CANCELAMENTO_MOTIVO").isEmpty());

    sql("DELETE FROM KORVA_PDV.FECHAMENTO");
    servico->CancelarCFe(chave(), "Cliente desistiu", TTipoEnvioNFCe::TeCFE, "FATURISTA", &fita, 77);
    EXPECT_EQ(cupom("SITUACAO"), "C");
    EXPECT_EQ(cupom("CANCELAMENTO_MOTIVO"), "Cliente desistiu");
    EXPECT_EQ(cupom("CANCELAMENTO_USER"), "FATURISTA");
    EXPECT_TRUE(fita.toPlainText().contains("   Evento Registrado e Vinculado a CFe!"));

    // A resend of the cancelled coupon finds it at the SAT: brought up to date, true, nothing sent again.
    const size_t envios = sat.received("nfce/envia").size();
    EXPECT_TRUE(
        servico->ReenviarCFe(&fita, TFormaEmissao{1, "Normal", ""}, TTipoEnvioNFCe::TeCFE, "FATURISTA", 77));
    EXPECT_EQ(sat.received("nfce/envia").size(), envios);
    EXPECT_EQ(cupom("SITUACAO"), "C");
}

TEST_F(SatServicoTest, CancelamentoQueOSatRecusaDeixaOCupomAutorizado) {
    TRetornoManager r;
    servico->EnviarCFeSAT(&fita, TFormaEmissao{1, "Normal", ""}, r, TTipoEnvioNFCe::TeCFE, 77);
    sat.satCoupons.begin()->second.key = "outra";  // the SAT no longer finds the key
    servico->CancelarCFe(chave(), "Cliente desistiu", TTipoEnvioNFCe::TeCFE, "FATURISTA", &fita, 77);
    EXPECT_EQ(cupom("SITUACAO"), "A");
    EXPECT_TRUE(cupom("CANCELAMENTO_MOTIVO").isEmpty());
}

}  // namespace
