// The point-of-sale service driven as a point-of-sale program drives it, against the fake document manager.
#include "edoc/manager/servico_nfce.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <functional>
#include <iterator>

#include "edoc/manager/e_doc.h"
#include "framework/conexao_firedac.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/fakes/fake_manager.h"

using korva::test::RecordsTest;

namespace {

class ServicoNFCeTest : public RecordsTest {
  protected:
    void SetUp() override {
        RecordsTest::SetUp();
        mgr.addNfceRoutes();
        const fakes::ManagerAccount conta = fakes::FakeManager::defaultAccount();
        c().execute(
            "UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = :PORTA, EDOC_USUARIO = :U, EDOC_GRUPO = :G, "
            "EDOC_SENHA = :S",
            {{"PORTA", QString::number(mgr.port())},
             {"U", QString::fromStdString(conta.usuario)},
             {"G", QString::fromStdString(conta.grupo)},
             {"S", QString::fromStdString(conta.senha)}});
        c().execute("UPDATE KORVA_PDV.EMPRESA SET CGC = :C", {{"C", QString::fromStdString(conta.cnpj)}});
        fd = std::make_unique<TConexaoFireDAC>(db->database());
        conexaoFireDAC = fd.get();
        servico = std::make_unique<TServicoNFCe>(*fd);
        servico->pastaTemporaria = pasta.path() + "/";
        servico->ambiente = "Homologacao";
        servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    }
    void TearDown() override {
        servico.reset();
        conexaoFireDAC = nullptr;
        fd.reset();
        RecordsTest::TearDown();
    }
    QString cupom(double id, const QString& coluna) {
        return valor(QString("SELECT %1 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(coluna).arg(id))
            .toString();
    }
    static std::string erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const ui::Abort&) {
            return "(abort)";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(nada)";
    }
    QStringList loteEnviado() {
        auto envios = mgr.received("nfce/envia");
        if (envios.empty()) return {};
        return QString::fromStdString(envios.back().field("arquivo")).split("\r\n");
    }

    fakes::FakeManager mgr;
    QTemporaryDir pasta;
    std::unique_ptr<TConexaoFireDAC> fd;
    std::unique_ptr<TServicoNFCe> servico;
    QTextEdit fita;
    const QString chave81 = "35261212345678000195650010000013011000000818";
    const QString chave82 = "35261212345678000195650020000020019000000825";
};

TFormaEmissao normal() { return {1, "Normal", ""}; }

// --- Connection, modes and contingency -----------------------------------------------------------------

TEST_F(ServicoNFCeTest, ParametrosMontamEnderecoEFaltasSaoRecusadasNaOrdem) {
    EXPECT_EQ(servico->ServerURL, QString("http://127.0.0.1:%1").arg(mgr.port()));
    EXPECT_EQ(servico->delimitador, "|");
    EXPECT_TRUE(servico->verificarManagerAtivoNFCe());

    // A company without point-of-sale parameters leaves the service as it was.
    TServicoNFCe outro(*fd);
    outro.setarParametrosEDocNFCe(99, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV);
    EXPECT_TRUE(outro.ServerURL.isEmpty());

    const std::pair<const char*, const char*> faltas[] = {
        {"EDOC_HOST", "Atenção! Host não configurado!"},
        {"EDOC_PORTA", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // Blanked from the last to the first, so that each check is the first to fail.
    for (auto it = std::rbegin(faltas); it != std::rend(faltas); ++it) {
        const auto& [coluna, mensagem] = *it;
        sql(QString("UPDATE KORVA_PDV.PARAMETROS SET %1 = ' '").arg(coluna));
        EXPECT_EQ(
            erro([&] { outro.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 0, TOrigemEnvio_Log::oePDV); }),
            mensagem);
    }
}

// A caller on the module's database takes the company's own manager settings, whatever its point of sale's
// say; a company without them leaves the service unconfigured, and a missing one is refused by name.
TEST_F(ServicoNFCeTest, ConexaoDoModuloUsaOsParametrosDaEmpresa) {
    sql("UPDATE KORVA_PDV.PARAMETROS SET EDOC_HOST = 'pdv.invalido', EDOC_PORTA = '1'");
    const fakes::ManagerAccount conta = fakes::FakeManager::defaultAccount();
    c().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_USUARIO = :U, "
                "EDOC_GRUPO = :G, EDOC_SENHA = :S, EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1",
                {{"P", mgr.port()},
                 {"U", QString::fromStdString(conta.usuario)},
                 {"G", QString::fromStdString(conta.grupo)},
                 {"S", QString::fromStdString(conta.senha)}});
    c().execute("UPDATE KORVA_FIS.EMPRESA SET CGC = :C WHERE CODIGO_EMPRESA = 1",
                {{"C", QString::fromStdString(conta.cnpj)}});
    TServicoNFCe modulo(*fd);
    modulo.setarParametrosEDocNFCe(1, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oeGerenciadoreDOC);
    EXPECT_EQ(modulo.ServerURL, QString("http://127.0.0.1:%1").arg(mgr.port()));
    EXPECT_EQ(modulo.FtipoConexao, TTipoConexao::tcBDE);
    EXPECT_TRUE(modulo.verificarManagerAtivoNFCe());  // the company's credentials pass the manager's check
    EXPECT_EQ(mgr.refusedCount(), 0u);

    TServicoNFCe semParametros(*fd);
    semParametros.setarParametrosEDocNFCe(99, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oePDV);
    EXPECT_TRUE(semParametros.ServerURL.isEmpty());

    sql("UPDATE KORVA_NFE.PARAMETROS SET EDOC_GRUPO = ' ' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(erro([&] {
                  semParametros.setarParametrosEDocNFCe(1, TTipoConexao::tcBDE, 0, TOrigemEnvio_Log::oePDV);
              }),
              "Atenção! Grupo não configurado!");
    EXPECT_TRUE(semParametros.ServerURL.isEmpty());
}

TEST_F(ServicoNFCeTest, StatusLidoComAmbienteEModo) {
    const TStatusNFCe s = TServicoNFCe::ValidarStatusNFCe(
        "AMBIENTE=Producao|\r\nMODOATUAL=FSDA\r\nSCAN=107|Servico em operacao\r\nNORMAL=108|Servico "
        "paralisado\r\n"
        "[Estatística]\r\nEnviados=3");
    EXPECT_EQ(s.Ambiente, "Producao");
    EXPECT_EQ(s.Modo, 1);
    EXPECT_EQ(s.SitScan, "Servico em operacao");
    EXPECT_EQ(s.SitSefaz, "Servico paralisado");
    // A mode not known here leaves the caller's; a known one replaces it.
    TStatusNFCe emDpec;
    emDpec.Modo = 2;
    for (const auto& [modo, esperado] : {std::pair{"SVC-AN", 2}, std::pair{"SCAN", 3}, std::pair{"Normal", 0}})
        EXPECT_EQ(TServicoNFCe::ValidarStatusNFCe(QString("AMBIENTE=Producao|MODOATUAL=%1|SCAN=107|Ok NORMAL=107|Ok")
                                                      .arg(modo), emDpec).Modo, esperado) << modo;

    const TStatusNFCe atual = servico->ConsultarStatusNFCe(&fita);
    EXPECT_EQ(atual.Modo, 0);
    EXPECT_TRUE(fita.toPlainText().contains("Consultando Status do Serviço..."));

    // The NF-e status at the same manager, read in the one layout; an expired certificate skips the
    // exception check.
    {
        auto guard = mgr.lock();
        mgr.service().modo = "EPEC";
    }
    const TStatusNFCe nfe = servico->ConsultarStatusNFe(&fita, {});
    EXPECT_EQ(nfe.SitScan, "107 Servico em operacao");
    EXPECT_EQ(nfe.Modo, 4);
    bool vencido = false;
    mgr.exceptionNext("GET", "nfe/status", "EspdManNFeException", "CERTIFICADO VENCIDO EM 01/01/2020");
    EXPECT_NO_THROW(servico->ConsultarStatusNFe(&fita, [&](const QString& r) { return vencido = r.contains("VENCIDO"); }));
    EXPECT_TRUE(vencido);
    mgr.exceptionNext("GET", "nfe/status", "EspdManNFeException", "Servico fora do ar");
    EXPECT_THROW(servico->ConsultarStatusNFe(&fita, {}), std::exception);
}

TEST_F(ServicoNFCeTest, ModosPedidosAoManagerELogDeTipoDeEmissaoComIdsDistintos) {
    servico->SetarModoManagerNFCe("9");
    servico->SetarModoManagerNFCe("5");
    servico->SetarModoManagerNFCe("1");
    EXPECT_EQ(mgr.modeChanges(), (std::vector<std::string>{"10", "FSDA", "1"}));
    prompts->answer(ui::mrOk, "Problemas ao alterar Modo!");
    servico->SetarModoManagerNFCe("2");  // an empty mode: the manager refuses, the dialog shows it

    servico->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, "Sem internet",
                                      QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_PDV.PDV WHERE TIPO_EMISSAO = '9' AND CONTINGENCIA_MOTIVO = "
                    "'Sem internet'")
                  .toInt(),
              3);
    servico->InserirLogTipoEmissao(1, 9, 7, 1, "Sem internet", "FATURISTA", "OFFLINE", TTipoConexao::tcDBE);
    EXPECT_EQ(
        valor("SELECT COUNT(DISTINCT ID_PDV_LOG_TIPO_EMISSAO) FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO").toInt(),
        3);
    EXPECT_EQ(valor("SELECT MOTIVO FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 1").toString(),
              "Sem internet");
    EXPECT_EQ(valor("SELECT MOTIVO FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 2").toString(),
              "Tipo Emissão Alterado pelo PDV:  1 Motivo: Sem internet");

    QComboBox combo;
    servico->CarregarMotivosContingenciaNFCe(combo);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
}

// --- Sending ------------------------------------------------------------------------------------------

TEST_F(ServicoNFCeTest, CupomAutorizadoOnlineComLoteLogEImpressaoNaImpressoraDoManager) {
    EXPECT_TRUE(servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
    EXPECT_EQ(cupom(81, "NUMERO_PROTOCOLO"), "135260000010000");
    const QStringList lote = loteEnviado();
    ASSERT_GE(lote.size(), 3);
    EXPECT_EQ(lote[0], "Formato=tx2");
    EXPECT_TRUE(lote[1].startsWith("NumLote="));
    EXPECT_TRUE(lote.contains("Impressora=Bematech MP-4200"));
    EXPECT_FALSE(lote.contains("ignorarmodo=true"));
    EXPECT_TRUE(cupom(81, "TXT2").startsWith("Formato=tx2"));
    const QString log = cupom(81, "LOG_OPERACAO_VENDA");
    EXPECT_TRUE(log.contains("Início do Envio da NFCe a SEFAZ"));
    EXPECT_TRUE(fita.toPlainText().contains("   Autorizado o uso da NFCe"));
    EXPECT_TRUE(fita.toPlainText().contains("Término do Envio da NFCe a SEFAZ"));
    EXPECT_FALSE(servico->exceptionStandBy);

    // A second batch gets the next number.
    const QString primeiro = lote[1];
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 83");
    servico->EnviarNFCe(83, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    EXPECT_NE(loteEnviado()[1], primeiro);
}

TEST_F(ServicoNFCeTest, CupomOfflineRegistradoVoltaADigitacaoEDepoisEResolvido) {
    // The point of sale's own mode for the offline contingency, with its reason.
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 2, TOrigemEnvio_Log::oePDV);
    const TFormaEmissao offline{9, "OFFLINE", "Sem internet"};
    EXPECT_TRUE(servico->EnviarNFCe(82, &fita, offline, TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(cupom(82, "SITUACAO"), "D");
    EXPECT_TRUE(fita.toPlainText().contains("NFCe emitida em Contingência OFFLINE"));
    EXPECT_FALSE(loteEnviado().contains("ignorarmodo=true"));
    // Printed locally (print form L of this point of sale): the PDF fetched and handed to the printer.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0], "print:" + servico->pastaTemporaria + chave82 + ".pdf");

    // Resent later: the manager holds it registered; the resend resolves it to authorised.
    mgr.cuponsFiscais[chave82.toStdString()].situacao = "REGISTRADA";
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 82");
    EXPECT_TRUE(servico->ReenviarNFCe(82, &fita, normal(), "FATURISTA", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(cupom(82, "SITUACAO"), "A");
    EXPECT_EQ(mgr.received("nfce/resolve").size(), 1u);
}

TEST_F(ServicoNFCeTest, ChaveDeContingenciaEnviadaEmModoNormalLevaIgnorarModo) {
    sql("UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_PDV = 1 WHERE ID_CUPOM = 82");
    servico->EnviarNFCe(82, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(loteEnviado().last(), "ignorarmodo=true");
    EXPECT_EQ(cupom(82, "SITUACAO"), "A");
}

TEST_F(ServicoNFCeTest, StandByENumeracaoAutomaticaRecusamOEnvio) {
    mgr.desfechoCupom[chave81.toStdString()] =
        "EXCEPTION:EspdManNFCeStandByException:O ManagerEdoc esta em stand-by";
    EXPECT_FALSE(servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(servico->exceptionStandBy);
    EXPECT_EQ(cupom(81, "SITUACAO"), "D");  // the manager does not hold it: back to typing
    EXPECT_TRUE(fita.toPlainText().contains("EspdManNFCeStandByException O ManagerEdoc esta em stand-by"));

    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 81");
    {
        auto guard = mgr.lock();
        mgr.service().numeroAutomatico = "1";
    }
    const auto antes = mgr.received("nfce/envia").size();
    EXPECT_FALSE(servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(mgr.received("nfce/envia").size(), antes);
    EXPECT_TRUE(fita.toPlainText().contains("numeração\r      automática ativa no ManagerEdoc.") ||
                fita.toPlainText().contains("automática ativa no ManagerEdoc."));
    EXPECT_EQ(cupom(81, "SITUACAO"), "D");
}

TEST_F(ServicoNFCeTest, EnvioRecusaCupomForaDeDigitacaoEContingenciaSemMotivo) {
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 81");
    prompts->answer(ui::mrOk, "Somente é permitido enviar NFCe em Digitação");
    EXPECT_FALSE(servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 81");
    prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
    EXPECT_FALSE(servico->EnviarNFCe(81, &fita, TFormaEmissao{9, "OFFLINE", "  "}, TTipoEnvioNFCe::teNFCE));
    EXPECT_TRUE(mgr.received("nfce/envia").empty());
}

TEST_F(ServicoNFCeTest, RespostasDaConsultaLidasPelasRegras) {
    struct Caso {
        QString resposta, situacao, motivo;
    };
    const Caso casos[] = {
        {"1|" + chave81 + "|100|Autorizado|AUTORIZADA|0||||1301|1|", "A", "Autorizado o uso da NFCe"},
        {"1|" + chave81 + "|150|Autorizado|AUTORIZADA|0||||1301|1|", "A",
         "Autorizado o uso da NFCe, Autorização Fora Do Prazo"},
        {"|" + chave81 + "|105|lote em processamento|REJEITADA|0||||1301|1|", "P", "lote em processamento"},
        {"1|" + chave81 + "|204|Rejeicao: Duplicidade de NF-e|AUTORIZADA|0||||1301|1|", "P",
         "Rejeicao: Duplicidade de NF-e"},
        {"|" + chave81 + "|302|Uso denegado|DENEGADA|0||||1301|1|", "G", "Uso denegado"},
        // No situation and a "null" reason: the state is not known yet, so the coupon is in processing.
        {"|" + chave81 + "||null||0||||1301|1|", "P", "null"},
    };
    for (const Caso& caso : casos) {
        mgr.replyNext("GET", "nfce/consulta", mgr.text(caso.resposta.toStdString()));
        const TRetornoManager r = servico->consultarNFCePorChave(chave81, TTipoEnvioNFCe::teNFCE, 81);
        EXPECT_EQ(r.situacao, caso.situacao) << caso.resposta.toStdString();
        EXPECT_EQ(r.descricaoRetorno, caso.motivo) << caso.resposta.toStdString();
    }
    const TRetornoManager off = servico->registrarRetornoNFCe(
        "|" + chave82 + "||Registrada|REGISTRADA|0||||2001|2|", "OFFLINE", TTipoEnvioNFCe::teNFCE, 82);
    EXPECT_EQ(off.situacao, "R");
    EXPECT_EQ(off.descricaoRetorno, "NFCe emitida em Contingência OFFLINE");
}

// A coupon the manager still processes answers without situation and with a "null" reason at first: the
// resend resolves it instead of sending it a second time; the resolve's answer comes back without accents.
TEST_F(ServicoNFCeTest, ReenvioComRespostaNullResolveSemReenviar) {
    mgr.desfechoCupom[chave81.toStdString()] = "PROCESSAMENTO";
    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(cupom(81, "SITUACAO"), "P");
    // The consultation before the resolve fails: the coupon may be authorised, so it is neither discarded
    // nor typed again.
    mgr.dropNext("GET", "nfce/consulta");
    EXPECT_EQ(servico->ResolverNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE), "");
    EXPECT_EQ(cupom(81, "SITUACAO"), "P");
    EXPECT_TRUE(mgr.received("nfce/descarta").empty());
    EXPECT_EQ(mgr.cuponsFiscais.count(chave81.toStdString()), 1u);

    mgr.replyNext("POST", "nfce/resolve", mgr.text("Resolução nº 1301 em análise"));
    EXPECT_EQ(servico->ResolverNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE), "Resolucao n. 1301 em analise");
    EXPECT_EQ(cupom(81, "SITUACAO"), "P");

    const auto envios = mgr.received("nfce/envia").size();
    mgr.replyNext("GET", "nfce/consulta", mgr.text(("|" + chave81 + "||null||0||||1301|1|").toStdString()));
    EXPECT_TRUE(servico->ReenviarNFCe(81, &fita, normal(), "FATURISTA", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(mgr.received("nfce/envia").size(), envios);
    EXPECT_EQ(mgr.received("nfce/resolve").size(), 2u);
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
}

// Each coupon setter, the points of sale's emission type and its log commit on their own, even inside a
// transaction the caller then rolls back.
TEST_F(ServicoNFCeTest, SituacaoDoCupomETipoDeEmissaoFicamGravadosForaDaTransacaoDoChamador) {
    db::Database& conexao = fd->FDConnection();
    conexao.startTransaction();
    TRetornoManager r;
    r.id_documento = 81;
    r.situacao = "P";
    servico->tratarSituacaoNFCe(r, &fita, TTipoEnvioNFCe::teNFCE);
    servico->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, "Sem internet", QDateTime());
    servico->InserirLogTipoEmissao(1, 9, 7, 1, "Sem internet", "FATURISTA", "OFFLINE", TTipoConexao::tcDBE);
    if (conexao.inTransaction()) conexao.rollback();
    EXPECT_EQ(cupom(81, "SITUACAO"), "P");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_PDV.PDV WHERE TIPO_EMISSAO = '9'").toInt(), 3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO").toInt(), 3);
}

TEST_F(ServicoNFCeTest, ReenvioDeCupomJaAutorizadoOuCanceladoNoManagerSoAtualiza) {
    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 81");
    const auto envios = mgr.received("nfce/envia").size();
    EXPECT_TRUE(servico->ReenviarNFCe(81, &fita, normal(), "FATURISTA", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
    EXPECT_EQ(mgr.received("nfce/envia").size(), envios);

    {
        auto guard = mgr.lock();
        auto& c = mgr.cuponsFiscais[chave81.toStdString()];
        c.situacao = "CANCELADA";
        c.dataCancelamento = "18/12/2026 11:00:00";
    }
    EXPECT_FALSE(servico->ReenviarNFCe(81, &fita, normal(), "CAIXA2", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(cupom(81, "SITUACAO"), "C");
    EXPECT_EQ(cupom(81, "CANCELAMENTO_MOTIVO"), "Cancelamento da NFCe");
    EXPECT_EQ(cupom(81, "CANCELAMENTO_USER"), "CAIXA2");

    // Unknown to the manager and read only, not to be ignored: given up.
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'I' WHERE ID_CUPOM = 83");
    EXPECT_FALSE(servico->ReenviarNFCe(83, &fita, normal(), "FATURISTA", TTipoEnvioNFCe::teNFCE, 0));
    EXPECT_EQ(cupom(83, "SITUACAO"), "B");
}

TEST_F(ServicoNFCeTest, LogSemPainelEGravarSemLinha) {
    servico->RegistrarLogNFCe("Linha sem painel", nullptr, 81);
    EXPECT_EQ(cupom(81, "LOG_OPERACAO_ENVIO"), "Linha sem painel");
    fita.append("conteudo da venda");
    servico->RegistrarLogNFCe("Gravar", &fita, 81);
    EXPECT_EQ(fita.toPlainText(), "conteudo da venda");
    EXPECT_EQ(cupom(81, "LOG_OPERACAO_VENDA"), "conteudo da venda");

    servico->fOrigemEnvioNota = TOrigemEnvio_Log::oeGerenciadoreDOC;
    servico->RegistrarLogNFCe("Outra", &fita, 81);
    EXPECT_EQ(cupom(81, "LOG_OPERACAO_VENDA"), "conteudo da venda");
    servico->RegistrarLogNFCe("Gravar", &fita, 81);
    EXPECT_EQ(cupom(81, "LOG_OPERACAO_VENDA"), "conteudo da venda\nconteudo da venda\n   Outra");
}

// --- Consultation, cancellation, voiding, discard, printing, e-mail, XML ------------------------------

TEST_F(ServicoNFCeTest, ConsultaCancelamentoComTransacaoECaixaFechado) {
    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    const TRetornoManager r = servico->ConsultarNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.situacao, "A");

    // Refused by the authority: everything rolled back.
    mgr.recusaCancelamentoCupom = true;
    servico->CancelarNFCe(81, chave81, "Cliente desistiu da compra", &fita, "FATURISTA",
                          TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
    EXPECT_TRUE(cupom(81, "CANCELAMENTO_MOTIVO").isEmpty());
    EXPECT_TRUE(fita.toPlainText().contains("Rejeicao: Prazo de cancelamento superior ao previsto"));

    mgr.recusaCancelamentoCupom = false;
    servico->CancelarNFCe(81, chave81, "Cliente desistiu & devolveu\r\nCNPJ=0", &fita, "FATURISTA",
                          TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(cupom(81, "SITUACAO"), "C");
    EXPECT_EQ(cupom(81, "CANCELAMENTO_PROTOCOLO"), "135260000910000");
    EXPECT_EQ(cupom(81, "SITUACAO_WS_OFFLINE"), "P");
    EXPECT_EQ(
        valor("SELECT RECEBIMENTO_ENVIADO FROM KORVA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 81").toInt(), 0);
    EXPECT_TRUE(fita.toPlainText().contains("   Evento Registrado e Vinculado a NFCe!"));
    auto pedidos = mgr.received("nfce/cancela");
    // The justification arrives whole, and the company's CNPJ is the one the manager reads.
    EXPECT_EQ(pedidos.back().field("Justificativa"), "Cliente desistiu & devolveu\r\nCNPJ=0");
    EXPECT_EQ(pedidos.back().field("CNPJ"), fakes::FakeManager::defaultAccount().cnpj);

    // Not authorised: warned, nothing sent.
    prompts->answer(ui::mrOk, "Somente é permitido cancelar uma nota fiscal de consumidor");
    servico->CancelarNFCe(83, "", "Teste", &fita, "FATURISTA", TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(mgr.received("nfce/cancela").size(), pedidos.size());

    // A cash closing dated at the coupon's creation freezes it.
    servico->EnviarNFCe(83, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    sql("INSERT INTO KORVA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
        "VALUES (1, 3, TO_DATE('18/12/2026 10:25:00', 'DD/MM/YYYY HH24:MI:SS'))");
    prompts->answer(ui::mrOk,
                    "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    EXPECT_EQ(erro([&] {
                  servico->CancelarNFCe(83, "35261212345678000195650030000030011000000836", "Teste de caixa",
                                        &fita, "FATURISTA", TTipoEnvioNFCe::teNFCE);
              }),
              "(abort)");
    EXPECT_EQ(cupom(83, "SITUACAO"), "A");
}

TEST_F(ServicoNFCeTest, InutilizacaoCom102EhSucessoEDescarteNoManager) {
    const TRetornoManager r = servico->InutilizarNFCe("1", "1400", "1410", "Falha no sistema do caixa", true,
                                                      TTipoEnvioNFCe::teNFCE);
    EXPECT_EQ(r.codigoRetorno, "102");
    EXPECT_EQ(r.protocolo, "135260000077777");
    ASSERT_EQ(mgr.cupomInutilizacoes.size(), 1u);
    // The range goes under the year of the system's day, two digits.
    EXPECT_EQ(mgr.cupomInutilizacoes[0],
              (db::serverToday().toString("yy") + "/1/1400-1410/78393592000146/Falha no sistema do caixa").toStdString());
    // The authority's rejection, accents and all, is no success.
    mgr.replyNext("POST", "nfce/inutiliza", mgr.text("|241|Rejeição: Um número da faixa já foi utilizado"));
    EXPECT_EQ(erro([&] { servico->InutilizarNFCe("1", "1400", "1410", "Falha no caixa", true, TTipoEnvioNFCe::teNFCE); }),
              "Rejeição: Um número da faixa já foi utilizado");

    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    servico->DescartarNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE);
    EXPECT_TRUE(mgr.cuponsFiscais.empty());
    EXPECT_EQ(erro([&] { servico->DescartarNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE); }),
              "Problemas ao descartar no Manager e-Doc! EspdManNFCeException Documento nao encontrado para "
              "descarte");
}

// A voiding refused by the authority is an error, whether the manager writes the refusal with its accents
// or without.
TEST_F(ServicoNFCeTest, InutilizacaoRecusadaEhErro) {
    for (const char* recusa : {"Rejeição: Já existe pedido de Inutilização com a mesma faixa",
                               "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa"}) {
        mgr.replyNext("POST", "nfce/inutiliza", mgr.text(mgr.joinFields({"", "256", recusa})));
        EXPECT_EQ(erro([&] {
                      servico->InutilizarNFCe("1", "1400", "1410", "Falha no sistema do caixa", true,
                                              TTipoEnvioNFCe::teNFCE);
                  }),
                  std::string(recusa));
    }
}

// A resolve that cannot even ask the manager leaves the coupon as it is: it may be authorised.
TEST_F(ServicoNFCeTest, ResolveSemConsultaNaoDescartaNemVoltaADigitacao) {
    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 81");
    mgr.dropNext("GET", "nfce/consulta");
    EXPECT_TRUE(servico->ResolverNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE).isEmpty());
    EXPECT_EQ(cupom(81, "SITUACAO"), "P");
    EXPECT_TRUE(mgr.received("nfce/descarta").empty());
    EXPECT_TRUE(mgr.received("nfce/resolve").empty());
}

TEST_F(ServicoNFCeTest, ImpressaoNaImpressoraDoManagerPdfLocalGerenciadorEmailEXml) {
    servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE);
    // Print form E: a second copy on the point of sale's printer.
    EXPECT_EQ(servico->ImprimirNFe_NFCeManagerEdoc("81", chave81, TTipoEnvioNFCe::teNFCE, "R"),
              "Impressao enviada para Bematech MP-4200 (1)");
    EXPECT_NE(mgr.cupomImpressoes.back().find("TextoLivre=SEGUNDA%20VIA"), std::string::npos);

    // Preview: the PDF through the NF-e print operation, opened here.
    servico->PreviewNFCe(chave81, &fita);
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_EQ(abertos.last(), "open:" + servico->pastaTemporaria + chave81 + ".pdf");
    QFile pdf(servico->pastaTemporaria + chave81 + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // A PDF the manager cannot serve: reported, nothing opened.
    const int antes = int(abertos.size());
    EXPECT_NE(erro([&] {
                  servico->PreviewNFCe("35261212345678000195650010000099991000000990", &fita);
              }).find("Não foi possível obter o PDF"),
              std::string::npos);
    EXPECT_EQ(abertos.size(), antes);

    // Print manager of point of sale 3.
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 3, TOrigemEnvio_Log::oePDV);
    EXPECT_EQ(servico->ImprimirNFe_NFCeManagerEdoc("81", chave81, TTipoEnvioNFCe::teNFCE, "R"),
              "Documento enviado ao gerenciador de impressao");
    EXPECT_EQ(mgr.cupomImpressoes.back().rfind("printmanager:chave=" + chave81.toStdString() + "&Visao=TspdNFCe&", 0), 0u)
        << mgr.cupomImpressoes.back();

    servico->EnviarEmailNFCe(81, "cliente@exemplo.com.br", chave81, &fita, TTipoEnvioNFCe::teNFCE);
    ASSERT_EQ(mgr.cupomEmails.size(), 1u);
    EXPECT_EQ(mgr.cupomEmails[0],
              "EmailDestinatario=cliente@exemplo.com.br\r\nChaveNota=" + chave81.toStdString());
    EXPECT_TRUE(fita.toPlainText().contains("E-mail enviado para: cliente@exemplo.com.br"));

    prompts->answer(ui::mrNo, "Deseja visualizar o arquivo XML referente ao cupom nº 81?");
    servico->RecuperarXMLNFCe(chave81, &fita, 81, TTipoEnvioNFCe::teNFCE);
    QFile xml(servico->pastaTemporaria + chave81 + ".xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(xml.readAll()),
              "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave81 + "\"/></NFe></nfeProc>");
    EXPECT_EQ(TServicoNFCe::limparCDATA("<a>1</a>]]>"), "<a>1</a>");
}

}  // namespace

namespace {

// The console's public operations reach the same service.
TEST_F(ServicoNFCeTest, ConsoleDelegaAoServicoDoPontoDeVenda) {
    TF_eDoc console;
    console.setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 1, TOrigemEnvio_Log::oePDV);
    console.servicoPDV().ambiente = "Homologacao";
    EXPECT_TRUE(console.EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::teNFCE));
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
    EXPECT_EQ(console.ConsultarNFCe(81, chave81, &fita, TTipoEnvioNFCe::teNFCE).situacao, "A");
    EXPECT_FALSE(console.exceptionStandBy());
}

}  // namespace

namespace {

// A coupon issued as an NF-e goes through the manager's NF-e operations and its PDF is opened here.
TEST_F(ServicoNFCeTest, CupomComoNFeUsaAsOperacoesDeNFe) {
    EXPECT_TRUE(servico->EnviarNFCe(81, &fita, normal(), TTipoEnvioNFCe::TeNFE));
    EXPECT_EQ(cupom(81, "SITUACAO"), "A");
    ASSERT_EQ(mgr.received("nfe/envia").size(), 1u);
    EXPECT_TRUE(mgr.received("nfce/envia").empty());
    const QString lote = QString::fromStdString(mgr.received("nfe/envia")[0].field("arquivo"));
    EXPECT_TRUE(lote.contains("ID_A03=NFE" + chave81));
    EXPECT_TRUE(lote.contains("TPIMP_B21=1"));
    EXPECT_FALSE(lote.contains("Impressora="));
    EXPECT_TRUE(fita.toPlainText().contains("Início do Envio da NFe a SEFAZ"));
    EXPECT_TRUE(fita.toPlainText().contains("   Autorizado o uso da NFe"));
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_EQ(abertos.last(), "open:" + servico->pastaTemporaria + chave81 + ".pdf");
}

}  // namespace

namespace {

TEST_F(ServicoNFCeTest, ResolveQueFalhaVoltaADigitacaoEPendenciaDeContingenciaLimpa) {
    // Offline registration, then the manager loses the document before the resolve.
    servico->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 2, TOrigemEnvio_Log::oePDV);
    servico->EnviarNFCe(82, &fita, TFormaEmissao{9, "OFFLINE", "Sem internet"}, TTipoEnvioNFCe::teNFCE);
    sql("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P', RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM = 82");
    mgr.exceptionNext("POST", "nfce/resolve", "EspdManNFCeStandByException", "Manager em stand-by");
    EXPECT_TRUE(servico->ResolverNFCe(82, chave82, &fita, TTipoEnvioNFCe::teNFCE)
                    .contains("EspdManNFCeStandByException"));
    EXPECT_TRUE(servico->exceptionStandBy);
    EXPECT_EQ(cupom(82, "SITUACAO"), "D");
    EXPECT_TRUE(mgr.received("nfce/descarta").empty());  // stand-by: not discarded

    servico->TratarRejeicaoManagerNFCe("EXCEPTION|EspdManNFCeStandByException|Manager em stand-by", 82);
    EXPECT_EQ(cupom(82, "RESOLVER_CONTINGENCIA_OFFLINE"), "0");
}

}  // namespace
