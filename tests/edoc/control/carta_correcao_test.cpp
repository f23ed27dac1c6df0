// Correction letters in both emission modes: numbering, the send, the refused duplicate, the mailing, the
// preview and the print window, against the fake document manager and the fiscal-service stand-in.
#include <gtest/gtest.h>

#include <QDir>

#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/carta_correcao_eletronica_componente.h"
#include "edoc/control/carta_correcao_eletronica_detalhe.h"
#include "edoc/control/carta_correcao_eletronica_impressao.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "tests/fakes/fake_manager.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

const char* kChave1001 = "50240312345678000195550010000010011123456710";
const char* kChave2001 = "35240398765432000198550010000020011123456716";

class CartaCorrecao : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        TF_CartaCorrecaoEletronicaBase::esqueceSequenciasUsadas();
        manager = std::make_unique<fakes::FakeManager>();
        manager->addAccount({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
        {
            auto l = manager->lock();
            manager->notasControle.push_back({kChave1001, "AUTORIZADA", "Autorizado o uso da NF-e", "150240000123456"});
        }
        executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '%1' WHERE CODIGO_EMPRESA = 1").arg(manager->port()));
    }
    void TearDown() override {
        manager.reset();
        EdocTest::TearDown();
    }

    // Opens the letters of the note, types each text in the entry window and sends it.
    template <class Janela>
    qint16 enviaCartas(int idNota, const QStringList& textos, const std::function<void(Janela&)>& depois = {}) {
        Janela janela;
        ui::ModalDriver driver;
        driver.on("F_CartaCorrecaoEletronicaDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_CartaCorrecaoEletronicaDetalhe&>(f);
            d.cxMemoTextoCorrecao->setText(textoAtual);
            hands::press(d.B_Grava);
            logs << d.logProgresso->lines().join("\n");
            return int(ui::mrCancel);
        });
        driver.on(janela.objectName(), [&](ui::Form&) {
            for (const QString& t : textos) {
                textoAtual = t;
                hands::press(janela.B_Novo);
            }
            if (depois) depois(janela);
            return int(ui::mrCancel);
        });
        qint16 qtde = -1;
        janela.gerenciarCCE(idNota, qtde);
        return qtde;
    }

    QStringList cartas(int idNota) {
        db::Query q;
        q.setSql("SELECT SEQUENCIAL_EVENTO || ':' || NVL(NUMERO_PROTOCOLO, '-') || ':' || NVL(TO_CHAR(DATA_ULTIMO_EMAIL, 'YYYY'), '-') L "
                 "FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = :N ORDER BY SEQUENCIAL_EVENTO");
        q.paramByName("N").setAsInteger(idNota);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.fieldByName("L").asString();
        return r;
    }

    std::unique_ptr<fakes::FakeManager> manager;
    QString textoAtual;
    QStringList logs;
};

const char* kConsultaAutorizada =
    "<retConsSitNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
    "<chNFe>35240398765432000198550010000020011123456716</chNFe></retConsSitNFe>";

QString respostaEvento(const QString& cStat, const QString& protocolo) {
    // The component hands the authority's answer inside its own envelope.
    return "<retornoEvento><retEnvEvento><idLote>0</idLote><cStat>128</cStat><retEvento><infEvento><cStat>" + cStat +
           "</cStat><xMotivo>" + (cStat == "135" ? "Evento registrado e vinculado a NF-e" : "Rejeicao: Duplicidade de Evento") +
           "</xMotivo><nProt>" + protocolo + "</nProt><dhRegEvento>2024-03-05T14:07:09-03:00</dhRegEvento></infEvento>"
           "</retEvento></retEnvEvento></retornoEvento>";
}

}  // namespace

TEST_F(CartaCorrecao, ManagerNumeraEnviaEMandaEmail) {
    prompts->answer(ui::mrOk, "Carta de Correção enviada com sucesso!").answer(ui::mrOk, "Carta de Correção enviada com sucesso!");
    const qint16 qtde = enviaCartas<TF_CartaCorrecaoEletronica>(1001, {"Peso bruto\tcorreto: 1.200 kg'", "Linha 1\r\nLinha 2"});
    EXPECT_EQ(qtde, 2);
    const QStringList c = cartas(1001);
    ASSERT_EQ(c.size(), 2);
    EXPECT_TRUE(c[0].startsWith("1:1502400009")) << c[0].toStdString();
    EXPECT_TRUE(c[1].startsWith("2:1502400009"));
    EXPECT_TRUE(c[1].endsWith(QString::number(db::serverToday().year())));  // mailed
    auto l = manager->lock();
    ASSERT_EQ(manager->cartasControle.size(), 2u);
    EXPECT_EQ(manager->cartasControle[1].sequencia, "2");
    EXPECT_EQ(manager->cartasControle[0].correcao, "Peso brutocorreto: 1.200 kg");
    EXPECT_EQ(manager->cartasControle[1].correcao, "Linha 1  Linha 2");
    EXPECT_EQ(manager->cartasControle[0].orgao, "50");
    EXPECT_EQ(manager->cartasControle[0].fuso, "-04:00");
    // The manager reads the form once, as a server does: the letter's lines arrive as sent.
    EXPECT_NE(manager->cartasControle[1].arquivo.find("DOCUMENTO=CCE\r\n"), std::string::npos)
        << manager->cartasControle[1].arquivo;
    EXPECT_NE(manager->cartasControle[1].arquivo.find("SeqEvento=2"), std::string::npos);
    ASSERT_EQ(manager->emailsControle.size(), 2u);
    EXPECT_EQ(manager->emailsControle[0].destinatario, "nfe@pantanal.com.br");
    EXPECT_EQ(manager->emailsControle[0].assunto, "Envio de Nota Fiscal Eletrônica");
    EXPECT_EQ(manager->emailsControle[0].anexaPdf, "1");
    // The typed text is stored as typed.
    EXPECT_EQ(valor("SELECT TEXTO_CORRECAO FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE SEQUENCIAL_EVENTO = 2").toString(),
              "Linha 1\r\nLinha 2");
}

// An authorised letter that cannot be stored (the row refused by the database) is a failed send in both
// windows: the error and its red line, never "enviada com sucesso", and the entry window stays open.
TEST_F(CartaCorrecao, CartaAutorizadaQueNaoGravaNaoESucesso) {
    servico->respostaConsulta = kConsultaAutorizada;
    servico->respostaCCe = respostaEvento("135", "135240000000111");
    sessao().executeNative("CREATE TRIGGER CCE_RECUSADA BEFORE INSERT ON \"KORVA_NFE.NOTA_FISCAL_CCE\" "
                           "BEGIN SELECT RAISE(ABORT, 'gravação da carta recusada'); END");
    for (int nota : {1001, 2001}) {
        SCOPED_TRACE(nota);
        prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
        if (nota == 1001)
            enviaCartas<TF_CartaCorrecaoEletronica>(nota, {"Correcao da placa do veiculo"});
        else
            enviaCartas<TF_CartaCorrecaoEletronicaComponente>(nota, {"Correcao da placa do veiculo"});
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(logs.last().contains("gravação da carta recusada")) << logs.last().toStdString();
        EXPECT_TRUE(cartas(nota).isEmpty());
    }
}

TEST_F(CartaCorrecao, ManagerDuplicidadeNaoGravaEProximoEnvioPula) {
    {
        auto l = manager->lock();
        manager->cartasControle.push_back({kChave1001, "1", "anterior", "", "", "", "", "", "1"});
    }
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.")
        .answer(ui::mrOk, "Carta de Correção enviada com sucesso!");
    enviaCartas<TF_CartaCorrecaoEletronica>(1001, {"Correcao do endereco de entrega", "Correcao do endereco de entrega"});
    ASSERT_GE(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains("573")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("Falha no envio, CCe não registrada."));
    const QStringList c = cartas(1001);
    ASSERT_EQ(c.size(), 1);
    EXPECT_TRUE(c[0].startsWith("2:"));  // the refused number is not sent again
}

TEST_F(CartaCorrecao, ManagerRecusaNotaNaoAutorizadaEFalhasDoManager) {
    prompts->answer(ui::mrOk, "Somente é possível gerar carta de correção eletrônica para NFe Autorizada!");
    TF_CartaCorrecaoEletronica janela;
    qint16 qtde = -1;
    EXPECT_THROW(janela.gerenciarCCE(1004, qtde), ui::Abort);
    EXPECT_EQ(qtde, -1);

    // Wrong credentials: the manager's exception reply ends the send, nothing stored.
    executa("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = 'errada' WHERE CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
    enviaCartas<TF_CartaCorrecaoEletronica>(1001, {"Correcao qualquer do texto"});
    EXPECT_TRUE(logs.last().contains("Acesso negado")) << logs.last().toStdString();
    // A manager that does not know the note.
    executa("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = 'edoc-local' WHERE CODIGO_EMPRESA = 1");
    {
        auto l = manager->lock();
        manager->notasControle.clear();
    }
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
    enviaCartas<TF_CartaCorrecaoEletronica>(1001, {"Correcao qualquer do texto"});
    EXPECT_TRUE(logs.last().contains("Nenhum registro encontrado."));
    // No manager listening.
    const int porta = manager->port();
    manager.reset();
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '%1' WHERE CODIGO_EMPRESA = 1").arg(porta));
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
    enviaCartas<TF_CartaCorrecaoEletronica>(1001, {"Correcao qualquer do texto"});
    EXPECT_TRUE(cartas(1001).isEmpty());
}

TEST_F(CartaCorrecao, ManagerPreviewEJanelaDeImpressao) {
    executa("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO, "
            "NUMERO_PROTOCOLO) VALUES (90, 1001, 'Texto anterior da carta', 1, '150')");
    prompts->answer(ui::mrOk, "Documento impresso na impressora ETIQ02!")
        .answer(ui::mrOk, "Documento impresso na impressora padrão!");
    TF_CartaCorrecaoEletronica janela;
    ui::ModalDriver driver;
    QStringList lista;
    driver.on("F_CartaCorrecaoEletronicaImpressao", [&](ui::Form& f) {
        auto& p = static_cast<TF_CartaCorrecaoEletronicaImpressao&>(f);
        lista = p.ComboBoxImpressoras->items();
        EXPECT_EQ(p.ComboBoxImpressoras->text(), "ETIQ02");
        hands::press(p.B_Print);
        hands::choose(p.ComboBoxImpressoras, "LASER01");  // the first entry: the manager's default printer
        hands::tick(p.CheckUtilizaImpressaoEdoc, false);
        hands::press(p.B_Print);
        return int(ui::mrCancel);
    });
    driver.on("F_CartaCorrecaoEletronica", [&](ui::Form&) {
        EXPECT_TRUE(janela.B_Print->isEnabled());
        hands::press(janela.B_Filtro);
        hands::press(janela.B_Print);
        return int(ui::mrCancel);
    });
    qint16 qtde = 0;
    janela.gerenciarCCE(1001, qtde);
    EXPECT_EQ(lista, QStringList({"LASER01", "ETIQ02"}));
    const QString pdf = QDir(diretorioTemporario()).filePath(QString(kChave1001) + ".pdf");
    EXPECT_EQ(abertos, QStringList({"open " + pdf, "print " + pdf}));
    auto l = manager->lock();
    ASSERT_EQ(manager->impressoesControle.size(), 3u);
    EXPECT_EQ(manager->impressoesControle[1].impressora, "ETIQ02");
    EXPECT_EQ(manager->impressoesControle[1].modo, "Impressora");
}

TEST_F(CartaCorrecao, ManagerSemLinkDoManagerNaoBaixa) {
    executa("INSERT INTO KORVA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO) "
            "VALUES (90, 1001, 'Texto anterior da carta', 1)");
    manager->route("GET", "nfe/imprime", [&](const fakes::ManagerRequest&) {
        return manager->text("http://192.0.2.10:80/ManagerAPIWeb/arquivos/x.pdf");
    });
    TF_CartaCorrecaoEletronica janela;
    ui::ModalDriver driver;
    driver.on("F_CartaCorrecaoEletronica", [&](ui::Form&) {
        // The refusal reaches the user as the error box.
        prompts->answer(ui::mrOk, "Endereço de download fora do");
        hands::press(janela.B_Filtro);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        return int(ui::mrCancel);
    });
    qint16 qtde = 0;
    janela.gerenciarCCE(1001, qtde);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(CartaCorrecao, ComponenteGravaXmlProtocoloEPulaDuplicidade) {
    QTemporaryDir destino;
    arquivoHost("nfeConfig.ini", "[NFe]\nDiretorioXmlDestinatario=" + destino.path() + "\n");
    {
        QFile f(QDir(destino.path()).filePath(QString(kChave2001) + "-cce.xml"));
        f.open(QIODevice::WriteOnly);
        f.write("<procEventoNFe>carta</procEventoNFe>");
    }
    servico->respostaConsulta = kConsultaAutorizada;
    servico->respostaCCe = respostaEvento("135", "135240000000111");
    prompts->answer(ui::mrOk, "Carta de Correção enviada com sucesso!");
    enviaCartas<TF_CartaCorrecaoEletronicaComponente>(2001, {"Correcao da placa do veiculo"});
    EXPECT_EQ(valor("SELECT XML FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 2001").toString(),
              "<procEventoNFe>carta</procEventoNFe>");
    EXPECT_EQ(cartas(2001).value(0).left(18), "1:135240000000111:");
    ASSERT_EQ(servico->emails.size(), 1);
    EXPECT_EQ(servico->emails[0].EmailDestinatario, "faturamento@frigovale.com.br");
    EXPECT_TRUE(servico->emails[0].RequireTLS);
    EXPECT_EQ(servico->emails[0].TimeOut, 60000);
    EXPECT_EQ(servico->anexos[0].size(), 2);

    // 573: nothing stored, the number is passed over at the next send.
    servico->respostaCCe = respostaEvento("573", "");
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
    enviaCartas<TF_CartaCorrecaoEletronicaComponente>(2001, {"Correcao do peso liquido"});
    EXPECT_TRUE(logs.last().contains("573"));
    EXPECT_EQ(cartas(2001).size(), 1);
    servico->respostaCCe = respostaEvento("135", "135240000000333");
    prompts->answer(ui::mrOk, "Carta de Correção enviada com sucesso!");
    enviaCartas<TF_CartaCorrecaoEletronicaComponente>(2001, {"Correcao do peso liquido"});
    EXPECT_EQ(servico->ultimaSequencia, 3);
    EXPECT_EQ(cartas(2001).size(), 2);
}

TEST_F(CartaCorrecao, ComponenteSemArquivoDeDestinoGravaXmlVazioEPreviewAbrePdf) {
    servico->respostaConsulta = kConsultaAutorizada;
    servico->respostaCCe = respostaEvento("135", "135240000000222");
    prompts->answer(ui::mrOk, "Carta de Correção enviada com sucesso!");
    enviaCartas<TF_CartaCorrecaoEletronicaComponente>(2001, {"Correcao da placa do veiculo"},
                                                      [](TF_CartaCorrecaoEletronicaComponente& j) { hands::press(j.B_Filtro); });
    EXPECT_EQ(valor("SELECT NVL(XML, 'vazio') FROM KORVA_NFE.NOTA_FISCAL_CCE WHERE ID_NOTA_FISCAL = 2001").toString(), "vazio");
    const QString pdf = QDir(diretorioTemporario()).filePath(QString(kChave2001) + ".pdf");
    EXPECT_EQ(abertos, QStringList({"open " + pdf}));
    // A note the authority does not hold as authorised is refused with its reason.
    servico->respostaConsulta = "<retConsSitNFe><cStat>217</cStat><xMotivo>Rejeicao: NF-e nao consta na base</xMotivo>"
                                "<chNFe>35240398765432000198550010000020011123456716</chNFe></retConsSitNFe>";
    prompts->answer(ui::mrOk, "Ocorreu um erro durante a transmissão da CCe.");
    enviaCartas<TF_CartaCorrecaoEletronicaComponente>(2001, {"Outra correcao"});
    EXPECT_TRUE(logs.last().contains("Rejeicao: NF-e nao consta na base"));
}

}  // namespace korva::test
