// The traceability document of a load's orders and its send: the boxes of an order tied to the animals
// behind them (own slaughter, a plant that records none, a unit reached through a database link), the
// documents stored per load and per order, the service's reply judged by "FALHA", the load's state and the
// failure e-mail queued.
#include "logistics/integrations/safe_trace.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logistics/integrations/safe_trace_dados.h"
#include "platform/db/settings.h"
#include "platform/ui/prompter.h"
#include "tests/fakes/fake_safe_trace.h"
#include "tests/support/database_templates.h"
#include "tests/support/golden.h"
#include "tests/support/temp_database.h"

namespace {

const QString kNamespace = "http://safetrace.test/leitor";

// The slaughter side of one animal (its quarter banda 1 deboned into lot 96201), in this database or in a
// unit's own.
void abate(db::Connection& c, qint64 registro) {
    for (const char* sql : {
             "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, ID_CARCACA_PESAGEM, "
             "SEQUENCIA_ABATE, "
             "SEXO, NUMERO_DENTES, ID_QUALIDADE) VALUES (:R, 97001, 97101, 17, 'M', 0, 97201)",
             "INSERT INTO KORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) "
             "VALUES (97101, 97001, 130.25, 128.5)",
             "INSERT INTO KORVA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (97201, "
             "'Mediana')",
             "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA) "
             "VALUES (97001, 97301, 3, TO_DATE('03/03/2026 07:15', 'DD/MM/YYYY HH24:MI'))",
             "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
             "ID_PROPRIEDADE_RURAL, "
             "ID_ENTIDADE_PROPRIETARIO) VALUES (97301, 7, 97401, 97501)",
             "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE, SIF) "
             "VALUES (7, 'Abatedouro Pantanal & Filhos', '01.234.567/0001-00', 'MT', 'Cáceres', 4567)",
             "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP, "
             "NUMERO_CAR, NIRF) "
             "VALUES (97401, 97501, 'Fazenda Boa Vista', '78000000', 'MT-5100-ABC', '7654321')",
             "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (97501, 'João Pecuarista', "
             "'123.456.789-09')",
             "INSERT INTO KORVA_FIN.CEP (CEP, ID_CIDADE) VALUES ('78000000', 97601)",
             "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, UF, DESCRICAO, LATITUDE, LONGITUDE) "
             "VALUES (97601, 'MT', 'Cuiabá', '-15.60', '-56.10')",
             "INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES "
             "(97701, 97301)",
             "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, "
             "NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (97702, 97301, '000123')",
             "INSERT INTO KORVA_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA) VALUES (97703, 97701, "
             "'998877')",
             "INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
             "ID_ESPECIE_GADO) "
             "VALUES (97704, 97701, 97801)",
             "INSERT INTO KORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ID_GRUPO_ESPECIE) VALUES "
             "(97801, 'Boi', 97901)",
             "INSERT INTO KORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (97901, 'Bovino')",
         })
        c.execute(sql, {{"R", registro}});
}

class SafeTrace : public ::testing::Test {
  protected:
    void SetUp() override {
        db = std::make_unique<korva::test::TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        korva::overrideSetting("safetrace/namespace", kNamespace);
        executa(
            "UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = :U, "
            "USUARIO_SAFE_TRACE = '  frigo ', SENHA_SAFE_TRACE = ' segredo  ', "
            "DESTINATARIO_SAFE_TRACE = 'rastreio@frigo.test', ID_AUTO_TEXTO_SAFE_TRACE = NULL WHERE "
            "CODIGO_EMPRESA = 1",
            {{"U", QString::fromStdString(servico.url())}});
        for (const char* sql : {
                 "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, ATIVO_SAFE_TRACE) "
                 "VALUES (96001, 'Mercado Sul', '11.222.333/0001-81', 1)",
                 // A branch of the same group, not followed itself.
                 "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CGC, CGC_MATRIZ, ATIVO_SAFE_TRACE) "
                 "VALUES (96002, 'Mercado Sul Filial', '11.222.333/0002-62', '11.222.333/0001-81', 0)",
                 "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_ROMANEIO, "
                 "CODIGO_CLIENTE) VALUES (960001, 960001, 1, 96001, 96001)",
                 "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                 "SEQUENCIAL_ROMANEIO, "
                 "CODIGO_CLIENTE) VALUES (960002, 960002, 1, 96001, 96001)",
                 "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                 "CODIGO_BARRA) "
                 "VALUES (96001, '96001', 'Contrafilé & Maminha <vácuo> resfriado', '7890000000017')",
                 "INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, PADRAO, CODIGO_EAN) "
                 "VALUES (96001, 1, '13', '7891234567895')",
                 "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                 "SEQUENCIAL_PRODUTO) "
                 "VALUES (960011, 960001, 96001)",
                 "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO, "
                 "NUMERO_CAIXA, "
                 "DATA_PRODUCAO, DATA_ABATE, CODIGO_SIF, ID_PALLET_EXPEDICAO) VALUES (96101, 96201, 96001, "
                 "'0000123456789012345', TO_DATE('05/03/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                 "TO_DATE('03/03/2026', 'DD/MM/YYYY'), '1234', 555)",
                 "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                 "ID_LOTE_ENTRADA, PESO) "
                 "VALUES (96301, 960011, 96101, 1234.5)",
                 "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, NOTA_SAIDA, "
                 "CODIGO_EMPRESA) "
                 "VALUES (96401, 960001, 4321, 1)",
                 "INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, CODIGO_EMPRESA, DATA_ABATE, SIF) "
                 "VALUES (96501, 1, TO_DATE('01/03/2026', 'DD/MM/YYYY'), '777')",
                 "INSERT INTO KORVA_PCP.FAMILIA_PRODUCAO (ID_FAMILIA_PRODUCAO, DESCRICAO) VALUES (96601, "
                 "'Traseiro')",
                 "INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_ORDEM_PRODUCAO, "
                 "ID_FAMILIA_PRODUCAO) "
                 "VALUES (96201, 1, 96501, 96601)",
                 // The quarter in stock and its deboning into lot 96201.
                 "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (96102, '1234')",
                 "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, BANDA, ID_LOTE_ENTRADA) "
                 "VALUES (96901, 96801, 1, 96102)",
                 "INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_TABELA_PCP, DATA_MOVIMENTO, "
                 "ID_LOTE_ENTRADA, ID_REGISTRO_ABATE) VALUES (96701, 96201, "
                 "TO_DATE('04/03/2026 06:00:00', 'DD/MM/YYYY HH24:MI:SS'), 96102, 96801)",
             })
            executa(sql);
    }
    void TearDown() override {
        for (const char* s : {"safetrace/namespace", "dblink/FILIAL"}) korva::overrideSetting(s, QVariant());
        escopo.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }
    void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db->host().execute(sql, p);
    }
    QVariant valor(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        return db->host().scalar(sql, p);
    }
    QString documento(qint64 pedido = 0) {
        return serializarXMLSafeTrace(gerarDadosSafeTrace(pedido, 96001));
    }
    // The raised text of a send of load 96001, empty when it went through.
    QString envia(qint64 romaneio = 96001) {
        QString mensagem;
        try {
            enviarSafeTrace(mensagem, true, romaneio, 1);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(mensagem.isEmpty());
        return {};
    }

    fakes::FakeSafeTrace servico{kNamespace.toStdString()};
    std::unique_ptr<korva::test::TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
};

// The load's document: the order with its box and the animal behind it, the order without boxes with
// empty lists; names keep their case, codes and tax numbers are 64-bit integers, weights "1,234.500".
TEST_F(SafeTrace, DocumentoDaCargaComAbatePropio) {
    abate(db->host(), 96801);
    const QString xml = documento();
    korva::test::confereDourado("logistics/integrations/safe_trace", "romaneio_96001.xml", xml);
    for (const char* trecho : {
             "<codigoProduto>7891234567895</codigoProduto>",
             "<nomeProduto>Contrafilé &amp; Maminha &lt;vác</nomeProduto>",
             "<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto>",
             "<idCaixa>000012345678901</idCaixa>",
             "<loteDesossa><inter>2026-03-03 UTC</inter></loteDesossa><sifFrigorifico>1234</sifFrigorifico>",
             "<cnpjDestino>11222333000181</cnpjDestino>",
             "<razaosocialFrigorifico>Abatedouro Pantanal &amp; Filhos</razaosocialFrigorifico>",
             "<pesoCarcacaQuente>130.250</pesoCarcacaQuente>",
             "<qtdeDentes>0</qtdeDentes>",
             "<razaoSocialPropriedade>João "
             "Pecuarista</razaoSocialPropriedade><cnpjPropriedade>12345678909</cnpjPropriedade>",
             "<CAR>MT-5100-ABC</CAR>",
             "<GTA>998877</GTA>",
             "<pedido><tipoProteina/><numeroPedido>960002</numeroPedido><emailRetorno>rastreio@frigo.test</"
             "emailRetorno>"
             "<sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas/"
             "><caixas/></pedido>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    EXPECT_TRUE(
        xml.startsWith("<?xml version=\"1.0\"?>\n<pedidos><pedido><tipoProteina>Bovino</tipoProteina>"))
        << xml.toStdString();
}

// A plant that records no slaughter dates a box's raw material from its own production order or from the
// item received from another unit.
TEST_F(SafeTrace, MateriaPrimaSemAbateRegistrado) {
    executa("DELETE FROM KORVA_PEC.REGISTRO_ABATE");
    executa("UPDATE KORVA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL WHERE ID_LOTE_ENTRADA = 96101");
    EXPECT_TRUE(
        documento(960001).contains("<loteDesossa><inter>2026-03-01 UTC</inter></loteDesossa>"
                                   "<sifFrigorifico>777</sifFrigorifico>"))
        << documento(960001).toStdString();
    executa(
        "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
        "DATA_ABATE, SIF) "
        "VALUES (98001, 98000, TO_DATE('28/02/2026', 'DD/MM/YYYY'), '888')");
    executa(
        "UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 98001 WHERE ID_LOTE_ENTRADA = 96101");
    const QString xml = documento(960001);
    EXPECT_TRUE(xml.contains(
        "<loteDesossa><inter>2026-02-28 UTC</inter></loteDesossa><sifFrigorifico>888</sifFrigorifico>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<entradas/>")) << "no slaughter here: no animal found for the lot";
}

// Quarters received from a unit whose slaughter lives in its own database, reached through the unit's link:
// the animal comes from the linked file; without the link's file nothing is found; a link name that is no
// identifier fails the document.
TEST_F(SafeTrace, AnimalDeUnidadePorLinkDeBanco) {
    QTemporaryDir pasta;
    const QString filial = pasta.filePath("filial.db");
    korva::test::copyDatabase(korva::test::schemaTemplate(), filial);
    abate(*db::Connection::open(filial), 96801);
    executa(
        "INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES "
        "(98001, 98000)");
    executa(
        "UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 98001 WHERE ID_LOTE_ENTRADA = 96102");
    executa(
        "INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
        "ID_ITEM_RECEPCAO_PRODUTO, "
        "CODIGO_EMPRESA_ORIGEM) VALUES (98101, 98001, 7)");
    executa(
        "INSERT INTO KORVA.UNIDADE (CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (7, 'Unidade Pantanal', "
        "'filial')");

    EXPECT_TRUE(documento(960001).contains("<entradas/>")) << "the link has no file yet";
    korva::overrideSetting("dblink/FILIAL", filial);
    const QString xml = documento(960001);
    EXPECT_TRUE(
        xml.contains("<razaosocialFrigorifico>Abatedouro Pantanal &amp; Filhos</razaosocialFrigorifico>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<tipoProteina>Bovino</tipoProteina>")) << xml.toStdString();
    EXPECT_EQ(xml.count("<entrada>"), 1);

    executa("UPDATE KORVA.UNIDADE SET DBLINK = 'filial x' WHERE CODIGO_EMPRESA = 7");
    try {
        documento(960001);
        ADD_FAILURE() << "a link name with a blank was taken";
    } catch (const std::exception& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).startsWith("Erro na geração dos dados de Integração Safe Trace: "))
            << e.what();
    }
}

// A code or tax number that is no integer fails the whole document, naming the value.
TEST_F(SafeTrace, NumeroQueNaoConverteFalhaODocumento) {
    executa(
        "UPDATE KORVA_FIN.CLIENTE SET CGC = 'sem CNPJ', CGC_MATRIZ = '11.222.333/0001-81' WHERE "
        "CODIGO_CLIENTE = 96001");
    try {
        documento(960001);
        ADD_FAILURE() << "the document was built";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Erro na geração dos dados de Integração Safe Trace: '' is not a valid integer value");
    }
}

// Two orders, the second refused ("falha" in any case): the first is sent and the load marked 'E', then the
// load is 'P', one notification is queued with the default text and the reply, and the error names the
// order. The user and password reach the service trimmed, the document with CR LF line ends.
TEST_F(SafeTrace, SegundoPedidoRecusadoMarcaPendenteENotifica) {
    abate(db->host(), 96801);
    // A template with no subject and no message of its own.
    executa(
        "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
        "VALUES (96900, 'Rastreabilidade', 'erp@frigo.test')");
    executa("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO) VALUES (96903, 96900)");
    executa("UPDATE KORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 96903 WHERE CODIGO_EMPRESA = 1");
    servico.responde({"Recebido", "erro: falha na estrutura"});
    EXPECT_EQ(envia(), "Falha no envio do XML. Erro: erro: falha na estrutura Pedido: 960002");
    const auto chamadas = servico.chamadas();
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[0].codigoEmpresa, "frigo");
    EXPECT_EQ(chamadas[0].senha, "segredo");
    EXPECT_EQ(chamadas[0].xml.rfind("<?xml version=\"1.0\"?>\r\n<pedido>", 0), 0u) << chamadas[0].xml;
    EXPECT_EQ(chamadas[0].xml.substr(chamadas[0].xml.size() - 11), "</pedido>\r\n");
    EXPECT_EQ(QString::fromStdString(chamadas[0].xml).remove('\r'),
              valor("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 960001")
                  .toString());
    EXPECT_EQ(valor("SELECT SITUACAO || '/' || NVL2(DATA_ENVIO, 'enviado', '-') FROM KORVA_VEN.SAFETRACE "
                    "WHERE SEQUENCIAL_ROMANEIO = 96001")
                  .toString(),
              "P/enviado");
    const db::ResultSet n = db->host().select(
        "SELECT ID_PROCESSO_NOTIFICACAO, TIPO, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
        "CODIGO_EMPRESA "
        "FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'");
    ASSERT_EQ(n.rows.size(), 1);
    const auto& r = n.rows[0];
    EXPECT_EQ(r[0].toInt(), 96900);
    EXPECT_EQ(r[1].toString(), "E");
    EXPECT_EQ(r[2].toString(), "rastreio@frigo.test");
    EXPECT_EQ(r[3].toString(), "Falha envio/estrutura Integração Safe Trace");
    EXPECT_EQ(
        r[4].toString(),
        "Falha ao enviar o XML de Integração Safe Trace para o romanenio 96001.erro: falha na estrutura");
    EXPECT_EQ(r[5].toInt(), 0);
    EXPECT_EQ(r[7].toString(), valor("SELECT ID_SAFETRACE FROM KORVA_VEN.SAFETRACE").toString());
    EXPECT_EQ(r[8].toInt(), 1);
}

// A second run rewrites the stored documents instead of adding rows; a fault of the service is a failure
// with no reply to report; without a template the notification is still queued; the template's own
// subject and text (its tag in any case) are used when the company names one.
TEST_F(SafeTrace, NovoEnvioAtualizaEModeloDaNotificacao) {
    EXPECT_EQ(envia(), "");
    EXPECT_EQ(envia(), "");
    EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(SITUACAO) FROM KORVA_VEN.SAFETRACE").toString(), "1/E");
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (960001, 960002)")
            .toInt(),
        2);
    EXPECT_EQ(servico.chamadas().size(), 4u);

    // With no template the notification is queued all the same, with process 0, no sender and the default
    // texts (no reply: the fault answered nothing).
    servico.falha("serviço fora do ar");
    EXPECT_TRUE(
        envia().startsWith("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace "));
    EXPECT_EQ(valor("SELECT ID_PROCESSO_NOTIFICACAO || '|' || NVL(REMETENTE, '-') || '|' || DESTINATARIO || "
                    "'|' || ASSUNTO || '|' || MENSAGEM FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'")
                  .toString(),
              "0|-|rastreio@frigo.test|Falha envio/estrutura Integração Safe Trace|Falha ao enviar o XML de "
              "Integração Safe Trace para o romanenio 96001.");
    executa("DELETE FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'");

    executa(
        "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
        "VALUES (96901, 'Rastreabilidade', 'erp@frigo.test')");
    executa(
        "INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
        "VALUES (96902, 96901, 'Rastreio parado', 'Carga <Sequencial_Romaneio> sem rastreio: ')");
    executa("UPDATE KORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 96902 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(
        envia().startsWith("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace "));
    EXPECT_EQ(valor("SELECT ID_PROCESSO_NOTIFICACAO || '|' || REMETENTE || '|' || ASSUNTO || '|' || MENSAGEM "
                    "FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'")
                  .toString(),
              "96901|erp@frigo.test|Rastreio parado|Carga 96001 sem rastreio: ");
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE").toString(), "P");

    // A notification that cannot be written is shown in a box, and the send still fails as it did.
    executa("DROP TABLE KORVA.NOTIFICACAO_ANEXO");
    executa("DROP TABLE KORVA.NOTIFICACAO");
    prompts->answer(ui::mrOk, "Erro ao gerar Notificação. Erro: ");
    EXPECT_TRUE(
        envia().startsWith("Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace "));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// Without the integration nothing happens; each missing parameter is refused before anything is written;
// blanks alone pass and reach the service as empty texts.
TEST_F(SafeTrace, ParametrosDaEmpresa) {
    for (const char* integra : {"NULL", "2"}) {
        executa(QString("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = %1 WHERE CODIGO_EMPRESA = 1")
                    .arg(integra));
        EXPECT_EQ(envia(), "");
    }
    executa("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    const std::pair<QString, QString> faltas[] = {
        {"URL_SAFE_TRACE", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
         "parametrizado!"},
    };
    for (const auto& [coluna, mensagem] : faltas) {
        const QVariant antes =
            valor("SELECT " + coluna + " FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        executa("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = NULL WHERE CODIGO_EMPRESA = 1");
        EXPECT_EQ(envia(), mensagem);
        executa("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = :V WHERE CODIGO_EMPRESA = 1",
                {{"V", antes}});
    }
    EXPECT_TRUE(servico.chamadas().empty());
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE").toInt() +
            valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO").toInt() +
            valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'").toInt(),
        0);

    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET USUARIO_SAFE_TRACE = '   ', SENHA_SAFE_TRACE = ' ' WHERE "
        "CODIGO_EMPRESA = 1");
    EXPECT_EQ(envia(), "");
    ASSERT_FALSE(servico.chamadas().empty());
    EXPECT_EQ(servico.chamadas()[0].codigoEmpresa, "");
    EXPECT_EQ(servico.chamadas()[0].senha, "");
}

// An order whose own customer is not followed, but whose group is: its document is built and stored, nothing
// is sent for it, and the load is still marked sent.
TEST_F(SafeTrace, PedidoDeClienteDoGrupoGuardadoSemEnvio) {
    executa("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 96002 WHERE SEQUENCIAL_PEDIDO IN (960001, 960002)");
    EXPECT_EQ(envia(), "");
    EXPECT_TRUE(servico.chamadas().empty());
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (960001, 960002)")
            .toInt(),
        2);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE").toString(), "E");
}

// The demo plant's traceability load: its order's box and the animal behind it reach the service.
TEST_F(SafeTrace, CargaDaDemonstracao) {
    EXPECT_EQ(envia(95001), "");
    ASSERT_EQ(servico.chamadas().size(), 1u);
    const QString xml = QString::fromStdString(servico.chamadas()[0].xml);
    EXPECT_EQ(xml.count("<entrada>"), 1) << xml.toStdString();
    for (const char* trecho :
         {"<numeroPedido>950001</numeroPedido>", "<pesoLiquidoProduto>18.350</pesoLiquidoProduto>",
          "<nomeQuarto>Traseiro</nomeQuarto>", "<pesoCarcacaQuente>140.250</pesoCarcacaQuente>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 95001").toString(),
              "E");
}

}  // namespace
