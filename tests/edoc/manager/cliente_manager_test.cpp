#include "edoc/manager/cliente_manager.h"

#include <gtest/gtest.h>

#include "edoc/manager/gerador_nfe.h"
#include "edoc/manager/status_manager.h"
#include "edoc/manager/tx2.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace {

using edoc::manager::AbaDocumento;
using edoc::manager::ClienteManager;
using edoc::manager::ErroManager;
using fakes::FakeManager;

QString q(const std::string& s) { return QString::fromStdString(s); }

class ClienteManagerTest : public manager_test::ManagerTest {
  protected:
    ClienteManager cliente;
    void sql(const QString& text) { db.host().execute(text); }
    void configurar() { cliente.configurarConexaoManager(1, QVariant(), "Gerenciador e-Doc"); }
};

TEST_F(ClienteManagerTest, SetUpFromTheCompanysParametersSendsItsCookie) {
    configurar();
    EXPECT_EQ(cliente.ServerURL(), "http://127.0.0.1:" + QString::number(manager.port()));
    EXPECT_EQ(cliente.delimitador(), "|");
    EXPECT_TRUE(cliente.get("nfe/status").startsWith("AMBIENTE=Homologacao"));
    ASSERT_EQ(manager.received().size(), 1u);
    const auto pedido = manager.http().lastRequest();
    EXPECT_EQ(pedido.header("Cookie"), FakeManager::cookieFor(FakeManager::defaultAccount()));
    EXPECT_EQ(pedido.header("Content-Encoding"), "UFT-8");
    EXPECT_EQ(pedido.header("Content-Language"), "pt-br");
    EXPECT_EQ(pedido.header("Accept"), "*/*");
    // The password goes nowhere but the Cookie line.
    EXPECT_FALSE(net::renderForLog(cliente.http().lastRequest()).contains("s3nh@"));

    // The CT-e, trip and MDF-e entries pass their emitter's CNPJ.
    cliente.configurarConexaoManager(1, "11111111000191", "Gerenciador e-Doc");
    EXPECT_EQ(cliente.get("nfe/status").left(9), "EXCEPTION");
    EXPECT_EQ(manager.refusedCount(), 1u);
}

TEST_F(ClienteManagerTest, MissingParametersStopAtTheFirstAndLeaveNoConnection) {
    configurar();
    ASSERT_TRUE(cliente.configurado());
    const struct {
        const char* set;
        const char* mensagem;
    } casos[] = {
        {"EDOC_HOST = NULL, EDOC_SENHA = NULL, EDOC_DELIMITADOR = NULL", "Atenção! Host não configurado!"},
        {"EDOC_PORTA = NULL, EDOC_GRUPO = NULL", "Atenção! Porta não configurada!"},
        {"EDOC_GRUPO = NULL", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO = NULL", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA = NULL", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR = NULL", "Atenção! Delimitador não configurado!"},
        {"EDOC_SENHA = :QUEBRA", "Atenção! Parâmetro do eDoc com quebra de linha não é permitido!"},
    };
    for (const auto& c : casos) {
        sql(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = %1, EDOC_GRUPO = "
                    "'GRUPO1', "
                    "EDOC_USUARIO = 'korva', EDOC_SENHA = 's3nh@;&x', EDOC_DELIMITADOR = '|'")
                .arg(manager.port()));
        configurar();
        ASSERT_TRUE(cliente.configurado());
        db.host().execute(QString("UPDATE KORVA_NFE.PARAMETROS SET ") + c.set,
                          {{"QUEBRA", "abc\r\nX-Other: 1"}});
        prompts->answer(ui::mrOk);
        configurar();
        ASSERT_FALSE(prompts->prompts().isEmpty());
        EXPECT_EQ(prompts->prompts().last().text,
                  "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r" +
                      QString::fromUtf8(c.mensagem));
        EXPECT_EQ(prompts->prompts().last().caption, "Gerenciador e-Doc");
        EXPECT_EQ(prompts->prompts().last().kind, ui::MessageKind::Error);
        EXPECT_FALSE(cliente.configurado()) << c.set;
        EXPECT_THROW(cliente.get("nfe/status"), std::runtime_error);
    }
}

TEST_F(ClienteManagerTest, HttpsByConfiguration) {
    sql("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PROTOCOLO = 'HTTPS', EDOC_HOST = 'manager.local', EDOC_PORTA = "
        "8443");
    configurar();
    EXPECT_EQ(cliente.ServerURL(), "https://manager.local:8443");
}

TEST_F(ClienteManagerTest, ExceptionRepliesRaiseClassAndText) {
    configurar();
    const struct {
        const char* resposta;
        const char* classe;
        const char* erro;
    } casos[] = {
        {"EXCEPTION|EspdManNFeException|Falha ao assinar", "EspdManNFeException",
         "EspdManNFeException Falha ao assinar"},
        {"Exception|EspdManNFeHandleNotFoundException|Nao achou|x", "EspdManNFeHandleNotFoundException",
         "EspdManNFeHandleNotFoundException Nao achou|x"},
        {"erro EXCEPTION sem delimitador", "", " erro EXCEPTION sem delimitador"},
    };
    for (const auto& c : casos) {
        try {
            cliente.validaException(c.resposta);
            ADD_FAILURE() << c.resposta;
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.classe(), c.classe);
            EXPECT_STREQ(e.what(), c.erro);
        }
        EXPECT_TRUE(ClienteManager::validaExceptionSemRetornarExcecao(c.resposta));
    }
    EXPECT_NO_THROW(cliente.validaException("Lote 1 recebido"));
}

TEST_F(ClienteManagerTest, LineReaderGivesTheSituationLetter) {
    configurar();
    const QString normal = "50250678393592000146550010000006041028190690";
    const QString epec = "50250678393592000146550010000006044028190690";  // 35th character 4
    const struct {
        QString chave;
        const char* motivo;
        const char* situacao;
        const char* letra;
        bool epec;
    } casos[] = {
        {normal, "Autorizado o uso da NF-e", "AUTORIZADA", "A", false},
        {normal, "Rejeição: Duplicidade de NF-e", "REJEITADA", "P", false},
        {normal, "Rejeicao: CNPJ invalido", "REJEITADA", "D", false},
        {epec, "Rejeicao: qualquer", "REJEITADA", "P", true},
        {normal, "LOTE EM PROCESSAMENTO", "AUTORIZADA", "P", false},
        {normal, "Uso denegado", "DENEGADA", "G", false},
        {normal, "Cancelamento homologado", "CANCELADA", "C", false},
        {normal, "Aguardando", "ENVIADA", "ENVIADA", false},
        {normal, "Aguardando", "REGISTRADA", "REGISTRADA", false},
        {normal, "Numero inutilizado", "INUTILIZADA", "D", false},
    };
    for (const auto& c : casos) {
        TRetornoManager r;
        const QString linha = "135250000000001|" + c.chave + "|100|" + c.motivo + "|" + c.situacao +
                              "|1|a@b.c|||604|1|" + "|[xmlnfe] <nfeProc><NFe/></nfeProc>lixo";
        cliente.situacaoPorDescricao(linha, r, 101);
        EXPECT_EQ(r.situacao, c.letra) << c.motivo << " " << c.situacao;
        EXPECT_EQ(r.EPEC, c.epec) << c.motivo;
        EXPECT_EQ(r.xmlDestinatario, "<nfeProc><NFe/></nfeProc>");
        EXPECT_EQ(r.numero_documento, "604");
        EXPECT_EQ(r.modeloDocumento, "55");
        EXPECT_EQ(r.id_documento, 101);
    }
    TRetornoManager r;
    cliente.situacaoPorDescricao("1|" + normal + "|100|ok|AUTORIZADA|0||||604|1|", r, 1);
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.digitoChaveAcesso, "0");
    EXPECT_THROW(cliente.situacaoPorDescricao("1|2|3", r, 1), std::runtime_error);
    EXPECT_EQ(ClienteManager::limparXmlDestinatario("123456789<cteProc/>x"), "<cteProc/");
    EXPECT_EQ(ClienteManager::limparXmlDestinatario("123456789<x/></cteProc>y", AbaDocumento::CTe),
              "<x/></cteProc>");
}

TEST_F(ClienteManagerTest, StatusReplyIsReadOneWay) {
    const struct {
        const char* resposta;
        const char* delim;
        const char* modo;
        const char* scan;
        const char* sefaz;
    } casos[] = {
        {"AMBIENTE=Homologacao\r\nMODOATUAL=Normal\r\nSCAN=107|Servico em operacao\r\nNORMAL=108|Servico "
         "Paralisado;Momentaneamente\r\n[Estatística]\r\nEnviadas=3",
         "|", "Normal", "107 Servico em operacao", "108 Servico Paralisado Momentaneamente"},
        {"AMBIENTE=Producao MODOATUAL=EPEC SCAN=999#Desligado NORMAL=107#Em operacao [Estatística]", "#",
         "EPEC", "999 Desligado", "107 Em operacao"},
    };
    for (const auto& c : casos) {
        const auto s = edoc::manager::lerStatusManager(c.resposta, c.delim);
        EXPECT_EQ(s.modo, c.modo);
        EXPECT_EQ(s.codigoScan + " " + s.situacaoScan, c.scan);
        EXPECT_EQ(s.codigoSefaz + " " + s.situacaoSefaz, c.sefaz);
    }
    EXPECT_EQ(edoc::manager::lerStatusManager(q(manager.statusText("nfe")), "|").ambiente, "Homologacao");
    EXPECT_EQ(
        edoc::manager::certificadoVencido("EXCEPTION|X|Certificado Vencido em 01/01/2020 10:00:00 - renove"),
        "Certificado Vencido em 01/01/2020 10:00:00 ");
    EXPECT_EQ(edoc::manager::certificadoVencido("AMBIENTE=1"), "");
}

TEST_F(ClienteManagerTest, BatchArrivesAsSentAndIsConsultedByBatchAndKey) {
    configurar();
    edoc::manager::GeradorNFe gerador({"Homologacao", {}, {}, &cliente});
    QStringList lote;
    const qint64 numero = edoc::manager::gerarNumeroLote(lote);
    lote << "Formato=tx2";
    for (double id : {101.0, 102.0}) {
        edoc::manager::DocumentoNFe nfe;
        nfe.id_nota = id;
        gerador.gerarTX2NFe(nfe);
        lote << nfe.NFe;
    }
    manager.script("50250678393592000146550010000006051000001024", {FakeManager::Desfecho::Rejeitada});
    const QString envio = cliente.postLote("nfe/envia", lote);
    cliente.validaException(envio);
    ASSERT_EQ(manager.batches().size(), 1u);
    QStringList recebido;
    const auto lotes = manager.batches();
    for (const auto& l : lotes[0]) recebido << q(l);
    EXPECT_EQ(recebido, lote);
    EXPECT_EQ(lote.first(), "NumLote=" + QString::number(numero));

    const QString linhas = cliente.get(
        "nfe/consulta",
        "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,"
        "nnf,serie,nprotcanc,xmldestinatario&Visao=TspdNFe&Filtro=lote=" +
            QString::number(numero));
    const QStringList porLinha = linhas.split("\r\n");
    ASSERT_EQ(porLinha.size(), 2);
    TRetornoManager rejeitada, autorizada;
    cliente.situacaoPorDescricao(porLinha[0], rejeitada, 102);
    cliente.situacaoPorDescricao(porLinha[1], autorizada, 101);
    EXPECT_EQ(rejeitada.situacao, "D");
    EXPECT_EQ(autorizada.situacao, "A");
    EXPECT_TRUE(autorizada.xmlDestinatario.startsWith("<?xml")) << qPrintable(autorizada.xmlDestinatario);
    EXPECT_TRUE(autorizada.xmlDestinatario.endsWith("</nfeProc>"));
    EXPECT_EQ(autorizada.destinatariosEmail, "nfe@paulista.com.br,fiscal@paulista.com.br");

    TRetornoManager porChave;
    cliente.consultarNFePorChave("50250678393592000146550010000006041028190690", porChave, 101);
    EXPECT_EQ(porChave.situacao, "A");
    EXPECT_EQ(porChave.protocolo, autorizada.protocolo);
    EXPECT_TRUE(manager.received("nfe/consulta")
                    .back()
                    .rawQuery.starts_with("limite=1&Campos=nprotenvio,chave,cstat,motivo,"));
}

TEST_F(ClienteManagerTest, FormsCarryUserTextWholeAndVoidingCode102IsSuccess) {
    configurar();
    QStringList lote{"NumLote=1", "Formato=tx2", "INCLUIR",
                     "ID_A03=NFe50250678393592000146550010000006041028190690", "SALVAR"};
    cliente.postLote("nfe/envia", lote);
    const QString chave = "50250678393592000146550010000006041028190690";
    const QString resposta = cliente.postLinha(
        "nfe/cancela",
        "ChaveNota=" + chave + "&Justificativa=" + ClienteManager::valor("Erro de preço & valor = 10"),
        {{"CNPJ", "78393592000146"}, {"Grupo", "GRUPO1"}});
    cliente.validaException(resposta);
    TRetornoManager r;
    cliente.lerRetornoCancelamento(resposta, r);
    EXPECT_EQ(r.codigoRetorno, "135");
    EXPECT_EQ(manager.documents()[0].justificativa, "Erro de preço & valor = 10");
    EXPECT_EQ(cliente.consultarXmlCancelamentoDestinatario(chave).left(13), "<procCancNFe>");

    const QString inutilizacao =
        cliente.postCampos("nfe/inutiliza", {{"Ano", "25"},
                                             {"Serie", "1"},
                                             {"NFIni", "10"},
                                             {"NFFin", "12"},
                                             {"CNPJ", "78393592000146"},
                                             {"Justificativa", "Quebra de sequencia & salto"}});
    EXPECT_NO_THROW(cliente.validarRetornoInutilizacao(inutilizacao));
    EXPECT_EQ(manager.received("nfe/inutiliza")[0].field("Justificativa"), "Quebra de sequencia & salto");
    EXPECT_THROW(cliente.validarRetornoInutilizacao("1|241|REJEICAO: numero ja inutilizado"),
                 std::runtime_error);

    cliente.postListaCodificada("nfe/email", {{"EmailDestinatario", "a@b.c"},
                                              {"ChaveNota", chave},
                                              {"Assunto", "NF-e & XML"},
                                              {"Texto", "linha 1\nlinha 2"}});
    EXPECT_EQ(manager.received("nfe/email")[0].field("Assunto"), "NF-e & XML");
    EXPECT_EQ(cliente.consultarNumeracaoAutomatica("NFE"), "0");
    EXPECT_EQ(cliente.consultarNumeracaoAutomatica("XYZ"), "");
}

}  // namespace
