// The Ravex trip service over SOAP against its fake: demo load 7701 sent as a trip (the wire request, the
// copies kept on the load, the delivery grouping and sums), a refusal, a fault, the cancellation, the
// missing parameters, a load without issued invoices, and the lot summary of the item lines.
#include <gtest/gtest.h>

#include "edoc/control/integracoes_viagem.h"
#include "framework/korva.h"
#include "logistics/integrations/viagem_sivira.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "tests/fakes/fake_sivira.h"
#include "tests/support/temp_database.h"

namespace {

const QString kNs = "http://sivira.ravex.test/";

class ViagemSivira : public ::testing::Test {
  protected:
    void SetUp() override {
        korva::overrideSetting("ravex/namespace", kNs);
        executa("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R',"
                " WEB_SERVICE_URL = :U, WEB_SERVICE_USUARIO = 'frigovale', WEB_SERVICE_SENHA = 'segredo-1',"
                " CODIGO_CANCELAMENTO = '42', TEMPERATURA_MINIMA = -2, TEMPERATURA_MAXIMA = 4, TIPO_MONITORAMENTO = 'RF'"
                " WHERE CODIGO_EMPRESA = 1",
                {{"U", QString::fromStdString(sivira.url())}});
        // Both orders are of one customer: 77011 delivered at its warehouse, 77012 at the customer, whose
        // delivery carries two invoices (the second without product lines).
        executa("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 97701, CODIGO_REPRESENTANTE = 11,"
                " DATA_ENTREGA = TO_DATE('12/03/2024 07:30:00', 'DD/MM/YYYY HH24:MI:SS') WHERE SEQUENCIAL_ROMANEIO = 7701");
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA, SERIE = '1',"
                " PESO_BRUTO = 1000.04, VALOR_TOTAL = 100.04 WHERE SEQUENCIAL_ROMANEIO = 7701");
        executa("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, SITUACAO, PESO_BRUTO,"
                " PESO_LIQUIDO, VALOR_TOTAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES"
                " (97903, 97903, '1', 'I', 500.04, 480, 50.04, 77012, 7701, 1)");
        executa("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                " SEQUENCIAL_PRODUTO, UNIDADE, QUANTIDADE, PESO, PRECO_UNITARIO) VALUES (97911, 1102, 10, 'KG', 20,"
                " 1234.5, 31.9)");
    }
    void TearDown() override { korva::overrideSetting("ravex/namespace", QVariant()); }
    void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.host().execute(sql, p);
    }
    QVariant valor(const QString& sql) { return db.host().scalar(sql); }
    // The last request, its elements without their namespace prefix.
    std::string pedido() {
        std::string b = sivira.requests().back().body;
        for (size_t p = b.find("ns1:"); p != std::string::npos; p = b.find("ns1:", p)) b.erase(p, 4);
        return b;
    }

    korva::test::TempDatabase db;
    fakes::FakeSivira sivira{kNs.toStdString()};
};

TEST_F(ViagemSivira, LoadSentAsATripAndItsCopiesKept) {
    // Coordinates carry seven places and more: each digit travels.
    executa("UPDATE KORVA_FIN.CLIENTE SET LATITUDE = '-23.55052123' WHERE CODIGO_CLIENTE = 97701");
    const ResultadoIntegracaoViagem r = enviarIntegracaoViagem(7701, 1);
    ASSERT_EQ(r.codigo, 77) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, "77 - Viagem importada");
    EXPECT_EQ(sivira.chamadas(), std::vector<std::string>{"ImportarViagem 7701"});
    const std::string fio = pedido();
    // Login and password travel; "req" fields never assigned go as zero or false; decimals with a point.
    for (const char* parte :
         {"<Login>frigovale</Login>", "<Latitude>-23.55052123</Latitude>", "<Senha>segredo-1</Senha>", "<Identificador>7701</Identificador>",
          "<EstimativaInicio>2024-03-12T07:30:00.000Z</EstimativaInicio>", "<Origem> </Origem>",
          "<TemperaturaMinima>-2</TemperaturaMinima>", "<QtdCaixas>0</QtdCaixas>",
          "<PossuiOrdemEspecial>false</PossuiOrdemEspecial>", "<Peso>1500.1</Peso>", "<Valor>150.1</Valor>", "<Valor>250.1</Valor>",
          "<PesoUnitario>1234.5</PesoUnitario>", "<Itens/>", "<TipoOperacao>E</TipoOperacao>",
          "<NomeVendedor>Carlos Representações</NomeVendedor>"})
        EXPECT_NE(fio.find(parte), std::string::npos) << parte << "\n" << fio;
    // Never assigned "opt" fields are not written.
    EXPECT_EQ(fio.find("NumeroOrdemCarregamento"), std::string::npos);
    EXPECT_EQ(fio.find("TipoCliente"), std::string::npos);
    // Two deliveries of the one customer: at its warehouse, and at the customer with two invoices.
    size_t entregas = 0;
    for (size_t p = fio.find("<Entrega>"); p != std::string::npos; p = fio.find("<Entrega>", p + 1)) ++entregas;
    EXPECT_EQ(entregas, 2u);

    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM KORVA_VEN.ROMANEIO"
                    " WHERE SEQUENCIAL_ROMANEIO = 7701").toString(),
              "A 77");
    EXPECT_FALSE(valor("SELECT DATA_ENVIO_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").isNull());
    const QString envio =
        valor("SELECT XML_ENVIO_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString();
    EXPECT_TRUE(envio.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("<Login>frigovale</Login>")) << envio.toStdString();
    EXPECT_FALSE(envio.contains("segredo-1"));
    EXPECT_TRUE(envio.contains("<EstimativaInicio>2024-03-12 07:30:00</EstimativaInicio>")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("<PossuiOrdemEspecial>False</PossuiOrdemEspecial>"));
    EXPECT_TRUE(envio.contains("<InicioPreFrio></InicioPreFrio>"));
    const QString retorno =
        valor("SELECT XML_RETORNO_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString();
    EXPECT_TRUE(retorno.contains("<ImportarViagemResponse><Id>77</Id><Mensagem>Viagem importada</Mensagem>"))
        << retorno.toStdString();

    // The cancellation sends the trip number, the load and the company's reason, and records 'C'.
    const ResultadoIntegracaoViagem c = cancelarIntegracaoViagem(77, "7701", 1);
    EXPECT_EQ(c.codigo, 77);
    EXPECT_EQ(sivira.chamadas().back(), "CancelarViagem 77 7701 42");
    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM KORVA_VEN.ROMANEIO"
                    " WHERE SEQUENCIAL_ROMANEIO = 7701").toString(),
              "C 77");
}

// Each item line carries the lot summary of its product over the invoice's order (77012). One product per
// case: weighed lots (their tare, else the packaging tare of their quantity, plus their weight), and without
// lots the gross weight the order ships (by gross weight, or the item's weight with its packaging).
TEST_F(ViagemSivira, ItemLinesCarryTheLotSummaryOfTheirOrder) {
    executa("INSERT INTO KORVA_VEN.EMBALAGEM (CODIGO_EMBALAGEM, DESCRICAO, PESO) VALUES (979, 'Caixa', 2)");
    struct Produto {
        int id;
        const char* classificacao;
        const char* modo;
        QVariant pesoItem, pesoBruto, faturar;
    };
    // Individual packaging 0.5 of 4 per package, collective 1.5, packaging 979 weighing 2, production tare 0.25.
    for (const Produto& p : {Produto{97921, "CSI", "C", 10, {}, 100}, Produto{97922, "CSI", "C", 10, {}, 100},
                             Produto{97923, "CSI", "B", 10, 512.75, 100}, Produto{97924, "CSI", "C", 2, {}, 10},
                             Produto{97925, "CCO", "C", 2, {}, 10}, Produto{97926, "CSI", "C", {}, {}, {}}}) {
        executa("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA,"
                " TIPO_CLASSIFICACAO, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, EMBALAGEM_COLETIVA, TARA_PRODUCAO,"
                " CODIGO_EMBALAGEM) VALUES (:P, 'LT' || :P, 'Corte', 'KG', :C, 0.5, 4, 1.5, 0.25, 979)",
                {{"P", p.id}, {"C", p.classificacao}});
        executa("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA,"
                " SEQUENCIAL_PRODUTO, UNIDADE, QUANTIDADE, PESO, PRECO_UNITARIO) VALUES (:P, 1102, :P, 'KG', 1, 7, 1)",
                {{"P", p.id}});
        if (p.id == 97926) continue;  // not on the order
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
                " MODO_EMBARQUE, PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR) VALUES (:P, 77012, :P, :M, :W, :B, :F)",
                {{"P", p.id}, {"M", p.modo}, {"W", p.pesoItem}, {"B", p.pesoBruto}, {"F", p.faturar}});
    }
    // A second order's lots of the same product stay out of this invoice's summary.
    executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
            " PESO, QUANTIDADE_FATURAR) VALUES (97929, 77011, 97923, 1, 1)");
    const QDateTime agora = db::serverNow();
    const QDateTime vence = QDateTime(agora.date().addDays(10), QTime(agora.time().hour(), agora.time().minute()))
                                .addSecs(12 * 3600 + 60);
    struct Lote {
        int id, item;
        QVariant peso, tara, quantidade, producao, validade;
    };
    for (const Lote& l : {Lote{97941, 97921, 600, 3, 50, QDate(2024, 3, 1), agora.addDays(30)},
                          Lote{97942, 97921, 400.25, 2, 50, QDate(2024, 2, 20), vence},
                          Lote{97943, 97922, 300, {}, 10, {}, {}}, Lote{97944, 97929, 999, 9, 9, QDate(2020, 1, 1), {}}}) {
        executa("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, TARA_TOTAL, QUANTIDADE, DATA_PRODUCAO,"
                " DATA_VALIDADE) VALUES (:L, :T, :Q, :D, :V)",
                {{"L", l.id}, {"T", l.tara}, {"Q", l.quantidade}, {"D", l.producao}, {"V", l.validade}});
        executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO,"
                " ID_LOTE_ENTRADA) VALUES (:L, :I, :P, :L)",
                {{"L", l.id}, {"I", l.item}, {"P", l.peso}});
    }
    ASSERT_GT(enviarIntegracaoViagem(7701, 1).codigo, 0);
    const std::string fio = pedido();
    const auto item = [&](int produto) {
        const size_t p = fio.find("<Codigo>LT" + std::to_string(produto) + "</Codigo>");
        if (p == std::string::npos) return std::string();
        return fio.substr(p, fio.find("</Item>", p) - p);
    };
    struct Caso {
        int produto;
        const char* bruto;
        const char* dias;
        bool datas;
    };
    for (const Caso& c : {Caso{97921, "1005.25", "10", true}, Caso{97922, "308.5", "0", false},
                          Caso{97923, "512.75", "0", false}, Caso{97924, "62.5", "0", false},
                          Caso{97925, "20", "0", false}, Caso{97926, "0", "0", false}}) {
        const std::string i = item(c.produto);
        SCOPED_TRACE(c.produto);
        ASSERT_FALSE(i.empty()) << fio;
        EXPECT_NE(i.find(std::string("<PesoTotalBruto>") + c.bruto + "</PesoTotalBruto>"), std::string::npos) << i;
        EXPECT_NE(i.find("<PesoTotalLiquido>7</PesoTotalLiquido>"), std::string::npos) << i;
        EXPECT_NE(i.find(std::string("<DiasValidade>") + c.dias + "</DiasValidade>"), std::string::npos) << i;
        EXPECT_EQ(i.find("<ValidoAte>") != std::string::npos, c.datas) << i;
        EXPECT_EQ(i.find("<FabricadoEm>") != std::string::npos, c.datas) << i;
    }
    // The earliest dates of the lots.
    EXPECT_NE(item(97921).find("<FabricadoEm>2024-02-20T00:00:00.000Z</FabricadoEm>"), std::string::npos);
    EXPECT_NE(item(97921).find("<ValidoAte>" + vence.toString("yyyy-MM-ddTHH:mm:ss.zzz").toStdString() + "Z</ValidoAte>"),
              std::string::npos)
        << item(97921);
}

// The delivery's sums are rounded on their decimal value: 2106.45 + 379.2 is the tie 2485.65, whose binary
// sum lies just under it.
TEST_F(ViagemSivira, DeliverySumsRoundTheirDecimalTie) {
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 2106.45 WHERE SEQUENCIAL_NOTA_SAIDA = 1102");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 379.2 WHERE SEQUENCIAL_NOTA_SAIDA = 97903");
    ASSERT_GT(enviarIntegracaoViagem(7701, 1).codigo, 0);
    const std::string fio = pedido();
    EXPECT_NE(fio.find("<Valor>2485.7</Valor>"), std::string::npos) << fio;
    EXPECT_NE(fio.find("<Valor>2585.7</Valor>"), std::string::npos) << fio;  // the trip: 100.04 more
}

TEST_F(ViagemSivira, RefusalFaultAndLoadsNotSent) {
    // Answered Id 0: recorded 'P' with the copies, the number emptied.
    executa("UPDATE KORVA_VEN.ROMANEIO SET PROTOCOLO_ENVIO_MONI = '5' WHERE SEQUENCIAL_ROMANEIO = 7701");
    sivira.responde(0, "Placa sem rastreador");
    ResultadoIntegracaoViagem r = enviarIntegracaoViagem(7701, 1);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.mensagem, "0 - Placa sem rastreador");
    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO || '/' || NVL(PROTOCOLO_ENVIO_MONI, '-') FROM KORVA_VEN.ROMANEIO"
                    " WHERE SEQUENCIAL_ROMANEIO = 7701").toString(),
              "P/-");
    EXPECT_FALSE(valor("SELECT XML_RETORNO_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").isNull());

    sivira.responde(1, "", "Serviço indisponível");
    r = enviarIntegracaoViagem(7701, 1);
    EXPECT_EQ(r.codigo, -1);
    EXPECT_EQ(r.mensagem, "Falha no envio do XML. Erro: Serviço indisponível");

    // A load with no invoice issued still goes as a trip: no deliveries, no value, the zero date.
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_ROMANEIO = 7701");
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 7701");
    sivira.responde(78, "Viagem importada");
    r = enviarIntegracaoViagem(7701, 1);
    EXPECT_EQ(r.codigo, 78) << r.mensagem.toStdString();
    const std::string vazia = pedido();
    for (const char* parte : {"<Entregas/>", "<Valor>0</Valor>", "<EstimativaInicio>1899-12-30T00:00:00.000Z</EstimativaInicio>",
                              "<EstimativaFim>1899-12-30T00:00:00.000Z</EstimativaFim>"})
        EXPECT_NE(vazia.find(parte), std::string::npos) << parte << "\n" << vazia;
    EXPECT_EQ(vazia.find("<Entrega>"), std::string::npos) << vazia;
    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO || ' ' || PROTOCOLO_ENVIO_MONI FROM KORVA_VEN.ROMANEIO"
                    " WHERE SEQUENCIAL_ROMANEIO = 7701").toString(),
              "A 78");

    // A cancel for a load number that is not a number: the service is called, then it fails naming the Id.
    sivira.responde(9, "ok");
    r = cancelarIntegracaoViagem(9, "77A", 1);
    EXPECT_EQ(r.codigo, -1);
    EXPECT_TRUE(r.mensagem.startsWith("Falha no envio do XML. Erro: ")) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith("(Id da viagem no serviço: 9)")) << r.mensagem.toStdString();
}

TEST_F(ViagemSivira, EachMissingParameterIsNamedAndNothingIsSent) {
    const struct {
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"LAYOUT_INTEGRACAO = 'T'", ""},
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        executa("SAVEPOINT caso");
        executa(QString("UPDATE KORVA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1").arg(c.ajuste));
        for (const ResultadoIntegracaoViagem& r : {enviarIntegracaoViagem(7701, 1), cancelarIntegracaoViagem(7, "7701", 1)}) {
            EXPECT_EQ(r.codigo, -1);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        }
        executa("ROLLBACK TO caso");
    }
    // The service's namespace unset: every element would go without it.
    korva::overrideSetting("ravex/namespace", " ");
    for (const ResultadoIntegracaoViagem& r : {enviarIntegracaoViagem(7701, 1), cancelarIntegracaoViagem(7, "7701", 1)}) {
        EXPECT_EQ(r.codigo, -1);
        EXPECT_EQ(r.mensagem, "O namespace do serviço Ravex não está configurado (ravex/namespace)!");
    }
    EXPECT_TRUE(sivira.chamadas().empty());
    EXPECT_TRUE(valor("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").isNull());
}

// The consoles' step after issuing and after cancelling the load's notes, on demo load 7701 of a
// monitored carrier: sent as a trip, then cancelled with the trip number the load keeps.
TEST_F(ViagemSivira, TheConsolesSendAndCancelTheLoadOfTheirNotes) {
    executa("UPDATE KORVA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE SEQUENCIAL_TRANSPORTADORA = 71");
    InsereClausulaIn(1, 1101.0);
    QStringList linhas;
    const auto log = [&](const QString& t, const QColor& cor) {
        if (!t.isEmpty()) linhas << (cor == QColor(Qt::red) ? "red: " : cor == QColor(Qt::darkGreen) ? "green: " : "") + t;
    };
    edoc::enviarXmlMonitoramentoViagem(1, log);
    EXPECT_EQ(linhas, (QStringList{"Iniciando o envio do XML da Viagem... Romaneio: 7701", "green: Envio do XML Concluído!",
                                   "green: 77 - Viagem importada"}));
    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString(), "A");

    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 7701");
    sivira.responde(77, "Viagem cancelada");
    linhas.clear();
    edoc::cancelarMonitoramentoViagem(1, log);
    EXPECT_EQ(sivira.chamadas().back(), "CancelarViagem 77 7701 42");
    EXPECT_EQ(linhas.value(1), "green: Integração Viagem Cancelada! 77 - Viagem cancelada") << linhas.join("\n").toStdString();
    EXPECT_EQ(valor("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString(), "C");
}

}  // namespace
