// Apisul: the load's SMP inserted (the request as it goes on the wire), refused, faulted, queried and
// cancelled; and the records' rules of assignment.
#include "logistics/integrations/smp_apisul.h"
#include "tests/logistics/integrations/monitoramento_fixture.h"

namespace monitoramento_test {
namespace {

class Apisul : public Monitoramento {
  protected:
    void SetUp() override {
        Monitoramento::SetUp();
        layout("A");
        korva::overrideSetting("apisul/endereco", QString::fromStdString(fake.url()));
        executa("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '4321' WHERE ID_INTEGRACAO_API = 64");
    }
    QString smp() {
        return valor("SELECT ID_INTEGRACAO_APISUL FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7701").toString();
    }
    void comSMP() {
        executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '7', ID_INTEGRACAO_APISUL = '555/2024' "
                "WHERE SEQUENCIAL_ROMANEIO = 7701");
    }
    fakes::FakeIsmp fake{kNamespace.toStdString(), kPrefixo.toStdString()};
};

// The element tree as indented "namespace:name=value" lines, namespaces by key.
void desenha(const net::SoapElement& e, int nivel, QStringList& out) {
    QString ns = e.ns == kNamespace ? "T" : e.ns == kPrefixo + "ApisulLog.Integracao.Modelo" ? "M" : "?" + e.ns;
    out << QString(nivel, ' ') + ns + ":" + e.name + (e.isLeaf() ? "=" + e.text : QString());
    for (const auto& c : e.children) desenha(c, nivel + 1, out);
}

TEST_F(Apisul, SmpRequestOnTheWireAndTheLoadKeepsItsSmp) {
    auto& j = janela();
    EXPECT_EQ(j.caption(), "Integração Monioramento de Viagem - ApisulLog");
    korva::test::press(j.btn_Envia);
    ASSERT_EQ(fake.requests().size(), 1u) << linhas().join("\n").toStdString() << "\n" << j.mmRequest->toPlainText().toStdString();
    const auto pedido = fake.requests()[0];
    EXPECT_EQ(pedido.header("SOAPAction"), "\"http://tempuri.org/ISMP/InsereSMP\"");
    EXPECT_TRUE(pedido.header("Content-Type").find("text/xml") != std::string::npos);
    QStringList fio;
    desenha(net::soapAnswer(QByteArray::fromStdString(pedido.body)), 0, fio);
    const QString transportadora = "22.333.444/0002-62";
    auto ponto = [&](const QString& codigo, const QString& nome, const QString& cep, const QString& cidade,
                     const QString& endereco, const QString& uf, const QString& valor) {
        QStringList p{"   M:SMPPontoModeloIntegracao", "    M:Apelido=" + nome, "    M:CEP=" + cep};
        if (!valor.isEmpty())
            p << "    M:Cargas" << "     M:SMPPontoCargaModeloIntegracao" << "      M:Projeto=DEMAIS PERCURSOS"
              << "      M:TipoCarga=DIVERSOS" << "      M:ValorCarga=" + valor;
        p << "    M:Cidade=" + cidade << "    M:Endereco=" + endereco << "    M:Estado=" + uf
          << QString("    M:IdTipoPontoSMP=") + (valor.isEmpty() ? "1" : "2") << "    M:Identificador=" + codigo + " - " + nome
          << "    M:Pais=BR" << "    M:TempoPermanencia=1";
        return p;
    };
    auto veiculo = [&](const QString& placa, bool cavalo) {
        QStringList v{"   M:VeiculoModeloIntegracao", "    M:Autonomo=true", "    M:EmitenteCNPJ=" + transportadora,
                      "    M:IdPerfil=1", QString("    M:IdTipoClassificacao=") + (cavalo ? "1" : "2"),
                      "    M:IdTipoFaturamento=2", "    M:Placa=" + placa};
        if (cavalo)
            v << "    M:Rastreadores" << "     M:RastreadorModeloIntegracao" << "      M:EmitenteCNPJ=" + transportadora
              << "      M:IdFabricante=12" << "      M:IdTipoComunicacao=1" << "      M:Numero=778899";
        v << "    M:TipoVeiculo=CAVALO MECANICO";
        return v;
    };
    QStringList esperado{"T:InsereSMP", " T:token=4321", " T:smp", "  M:CNPJEmbarcador=12345678000195",
                         "  M:CNPJTransportadora=" + transportadora, "  M:DataInicioViagem=2024-03-11T06:30:00",
                         "  M:IdTipoOperacao=3", "  M:Motoristas", "   M:MotoristaModeloIntegracao",
                         "    M:IdTipoDocumento=1", "    M:IdTipoMotorista=1", "    M:Nome=Joaquim Pereira",
                         "    M:NumeroDocumento=12345678909", "  M:Observacao=Carga resfriada", "  M:Pontos"};
    // The company first, then the customers by descending loading order; a customer's address already ends
    // with its number.
    esperado << ponto("1", "Frigorífico Vale do Boi Ltda", "79100-000", "Campo Grande", "Rodovia MS-040, km 12,1200", "MS", {})
             << ponto("97702", "Açougue Pantanal Ltda", "79002333", "Campo Grande", "Rua 14 de Julho,2200", "MS", "4500")
             << ponto("97701", "Casa de Carnes Paulista Ltda", "01516000", "Sao Paulo", "Av. do Estado,5000", "SP", "8000")
             << "  M:Veiculos" << veiculo("QAB1C23", true) << veiculo("QAC2D34", false) << veiculo("QAD3E45", false);
    EXPECT_EQ(fio, esperado) << fio.join("\n").toStdString();

    EXPECT_EQ(status(), "7");
    EXPECT_EQ(smp(), "555/2024");
    EXPECT_TRUE(j.vViagemFaturada);
    EXPECT_TRUE(linhas().contains("Código: 1 - SMP gerada"));
    EXPECT_TRUE(linhas().contains("SMP Inserido"));
    const auto l = log();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].identificador, "InsereSMP INCLUSÃO");
    EXPECT_EQ(l[0].situacao, "Integração Concluida");
    // The token does not reach the log.
    EXPECT_FALSE(l[0].envio.contains("4321"));
    EXPECT_TRUE(l[0].envio.contains("token>***</")) << l[0].envio.toStdString();

    // Sent again: the load keeps its SMP and nothing goes to the service.
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(fake.requests().size(), 1u);
    EXPECT_EQ(linhas().last(), "Romaneio já possui SMP");
}

// A load without trailers sends its tractor alone, with its tracker; a missing trailer plate is no vehicle.
TEST_F(Apisul, LoadWithoutTrailersSendsTheTractorAlone) {
    executa("UPDATE KORVA_VEN.ROMANEIO SET PLACA_REBOQUE_1 = NULL, PLACA_REBOQUE_2 = NULL WHERE SEQUENCIAL_ROMANEIO = 7701");
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    ASSERT_EQ(fake.requests().size(), 1u) << linhas().join("\n").toStdString();
    const auto pedido = net::soapAnswer(QByteArray::fromStdString(fake.requests()[0].body));
    const net::SoapElement* smp = pedido.child("smp");
    ASSERT_NE(smp, nullptr);
    const net::SoapElement* veiculos = smp->child("Veiculos");
    ASSERT_NE(veiculos, nullptr);
    ASSERT_EQ(veiculos->children.size(), 1);
    const net::SoapElement& cavalo = veiculos->children[0];
    EXPECT_EQ(cavalo.child("Placa")->text, "QAB1C23");
    EXPECT_EQ(cavalo.child("IdTipoClassificacao")->text, "1");
    ASSERT_NE(cavalo.child("Rastreadores"), nullptr);
    EXPECT_EQ(cavalo.child("Rastreadores")->children.size(), 1);
    EXPECT_EQ(status(), "7");
}

TEST_F(Apisul, AMissingRegistrationIsNamedAndNothingIsSent) {
    // Each step takes one more registration away; the first check that fails names its registration.
    const struct {
        const char* ajuste;
        const char* linha;
    } casos[] = {
        {"UPDATE KORVA_FRO.EQUIPAMENTO SET ID_TIPO_COMUNICACAO = NULL",
         "Erro: O veículo de placa QAB1C23 não possui o tipo de comunicação do rastreador cadastrado."},
        {"UPDATE KORVA_FRO.EQUIPAMENTO SET ID_FABRICANTE = NULL",
         "Erro: O veículo de placa QAB1C23 não possui o fabricante do rastreador cadastrado."},
        {"UPDATE KORVA_VEN.TIPO_OPERACAO_TRANSP SET CODIGO_INTEGRACAO_APISULLOG = NULL",
         "Erro: O tipo de operação de transporte 1 não possui o código de integração ApisulLog cadastrado."},
        {"UPDATE KORVA_VEN.ROMANEIO SET ID_TIPO_OPERACAO_TRANSP = NULL WHERE SEQUENCIAL_ROMANEIO = 7701",
         "Erro: O romaneio 7701 não possui o tipo de operação de transporte informado."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        executa(c.ajuste);
        auto& j = janela();
        korva::test::press(j.btn_Envia);
        EXPECT_TRUE(linhas().contains(c.linha)) << linhas().join("\n").toStdString();
        EXPECT_EQ(smp(), "");
    }
    EXPECT_TRUE(fake.requests().empty());
}

TEST_F(Apisul, RefusalFaultAndAnswerWithoutTheSmp) {
    fakes::FakeIsmp::Respostas recusa;
    recusa.transacaoOk = false;
    recusa.erros = {{10, "CNPJ do embarcador inválido"}};
    fakes::FakeIsmp::Respostas falha;
    falha.falha = "Token inválido";
    fakes::FakeIsmp::Respostas semNumero;
    semNumero.comNumero = false;
    const struct {
        const char* caso;
        fakes::FakeIsmp::Respostas respostas;
        const char* linha;
        const char* situacao;
    } casos[] = {{"recusa", recusa, "Código: 10 - Mensagem: CNPJ do embarcador inválido", "Integração Pendente (Cliente)"},
                 {"falha", falha, "Erro: Token inválido", "Integração Pendente (Servidor)"},
                 {"sem número", semNumero, "Erro: a resposta não informou o número e o ano do SMP",
                  "Integração Pendente (Cliente)"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        executa("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        fake.set(c.respostas);
        auto& j = janela();
        korva::test::press(j.btn_Envia);
        EXPECT_TRUE(linhas().contains(c.linha)) << linhas().join("\n").toStdString();
        EXPECT_FALSE(linhas().contains("SMP Inserido"));
        EXPECT_FALSE(j.vViagemFaturada);
        EXPECT_EQ(status(), "");
        EXPECT_EQ(smp(), "");
        const auto l = log();
        ASSERT_EQ(l.size(), 1u);  // one row, also for the fault
        EXPECT_EQ(l[0].situacao, c.situacao);
    }
}

// The SMP is kept whenever its number and year come back, with or without a success message.
TEST_F(Apisul, SmpKeptWithoutASuccessMessage) {
    fakes::FakeIsmp::Respostas r;
    r.sucessos.clear();
    r.avisos = {{7, "Rota sem ponto de apoio"}};
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btn_Envia);
    EXPECT_EQ(smp(), "555/2024");
    EXPECT_EQ(status(), "7");
    EXPECT_TRUE(linhas().contains("Código: 7 - Rota sem ponto de apoio"));
    EXPECT_TRUE(j.vViagemFaturada);
}

TEST_F(Apisul, QueryFreesARefusedSmpAndCancellationNeedsTheServicesWord) {
    comSMP();
    fakes::FakeIsmp::Respostas r;
    r.status = "Em andamento";
    fake.set(r);
    auto& j = janela();
    korva::test::press(j.btnCorrige);
    EXPECT_EQ(smp(), "555/2024");
    EXPECT_TRUE(linhas().contains("Em andamento")) << linhas().join("\n").toStdString();
    r.status = "Recusada";
    fake.set(r);
    korva::test::press(j.btnCorrige);
    EXPECT_EQ(smp(), "");
    EXPECT_EQ(status(), "0");
    EXPECT_TRUE(linhas().contains("Executando update para reutilização do SMP"));
    EXPECT_EQ(identificadores(), (QStringList{"BuscaSMP INCLUSÃO", "BuscaSMP INCLUSÃO"}));
    ASSERT_FALSE(fake.requests().empty());
    const auto busca = net::soapAnswer(QByteArray::fromStdString(fake.requests()[0].body));
    const net::SoapElement* b = busca.child("buscaSMPModeloIntegracao");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->child("NumeroSMP")->text, "555");
    EXPECT_EQ(b->child("AnoSMP")->text, "2024");
    EXPECT_EQ(b->child("AnoSMP")->ns, kPrefixo + "ApisulLog.Integracao.Modelo.Chamada");

    comSMP();
    r.cancelada = false;
    fake.set(r);
    executa("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(smp(), "555/2024");
    EXPECT_TRUE(log().empty());
    r.cancelada = true;
    fake.set(r);
    prompts->answer(ui::mrYes, "Confirma o cancelamento");
    korva::test::press(j.btnCancela);
    EXPECT_EQ(smp(), "");
    EXPECT_EQ(status(), "0");
    EXPECT_EQ(identificadores(), QStringList{"CancelamentoSMP INCLUSÃO"});
    EXPECT_EQ(linhas().last(), "Cancelamento SMP Concluído");
}

TEST(RegistrosSmp, OnlyAssignedMembersAreWrittenAndNilReadsAsNoValue) {
    korva::overrideSetting("apisul/prefixoContrato", kPrefixo);
    apisul::Registro vazio("RastreadorModeloIntegracao");
    EXPECT_TRUE(vazio.elemento("x", "r").children.isEmpty());
    apisul::Registro r("VeiculoModeloIntegracao");
    r.set("Placa", "").set("IdVeiculo", 0).set("Emblemado", false);
    r.lista("Rastreadores");
    QStringList nomes;
    for (const auto& c : r.elemento("x", "v").children) nomes << c.name + "=" + c.text;
    EXPECT_EQ(nomes, (QStringList{"Emblemado=false", "IdVeiculo=0", "Placa=", "Rastreadores="}));
    EXPECT_THROW(r.set("Inexistente", 1), std::invalid_argument);
    EXPECT_THROW(r.set("IdTipoFaturamento", 256), std::invalid_argument);
    EXPECT_THROW(r.set("IdCor", 40000), std::invalid_argument);
    EXPECT_THROW(apisul::Registro("SMPPontoCargaModeloIntegracao").set("ValorCarga", "12,5"), std::invalid_argument);

    net::SoapElement e = net::SoapElement::structure("x", "SMP");
    net::SoapElement nulo = net::SoapElement::value("x", "Status", "");
    nulo.nil = true;
    e.add(nulo);
    e.add(net::SoapElement::value("x", "NumeroSMP", "42"));
    net::SoapElement pontos = net::SoapElement::structure("x", "Pontos");
    pontos.nil = true;
    e.add(pontos);
    const apisul::Registro lido = apisul::Registro::lido("SMPModeloIntegracao", e);
    EXPECT_FALSE(lido.atribuido("Status"));
    EXPECT_TRUE(lido.itens("Pontos").isEmpty());
    EXPECT_EQ(lido.valor("NumeroSMP").toInt(), 42);
    korva::overrideSetting("apisul/prefixoContrato", QVariant());
}

}  // namespace
}  // namespace monitoramento_test
