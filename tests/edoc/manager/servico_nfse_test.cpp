// Service notes on the console's NFS-e tab against the fake manager: both RPS layouts, the batch with the key
// step and the already-exists reply, resolve with discard, and the e-mail resend.
#include <gtest/gtest.h>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

class NFSeTest : public manager_test::ManagerTest {
  protected:
    NFSeTest() {
        manager.addNfseRoutes();
        sql("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande' WHERE CODIGO_EMPRESA = 1");
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_TRIBUTACAO_MUNICIPIO = '0107', OBSERVACOES_CORPO = 'Contrato 12' "
            "WHERE ID_NOTA_FISCAL = 101");
        sql("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ISS = 2, CODIGO_ATIVIDADE = '1401', ALIQ_IR = 1.5 "
            "WHERE ID_NOTA_FISCAL = 101");
        LimpaClausulaIn(10);
        InsereClausulaIn(10, 101);
    }
    void sql(const QString& s) { db.host().execute(s); }
    QString situacao(int id) {
        return db.host().scalar(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString();
    }
    // Opens the NFS-e tab with the note of number 604 ticked; `acao` runs while it is shown. The key dialog is
    // left with Cancel, and the numbers it was opened for are kept.
    void abrir(const std::function<void(TF_eDoc&)>& acao) {
        ui::ModalDriver driver;
        driver.on("F_eDocSetaChaveNFSe", [&](ui::Form& f) {
            chaves << f.findChild<QLineEdit*>("edNFSe")->text();
            return int(ui::mrCancel);
        });
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            manager_test::marcarPrimeira(c.cxGridDBTNFSe);
            acao(c);
            log = c.RichEditLog->lines();
            return int(ui::mrOk);
        });
        console.gerenciarNFSe(10);
    }
    std::vector<std::string> ultimoLote() {
        const auto envios = manager.received("nfse/envia");
        return envios.empty() ? std::vector<std::string>{}
                              : fakes::FakeManager::split(envios.back().field("arquivo"), "\r\n");
    }
    static bool tem(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    TF_eDoc console;
    QStringList chaves, log;
};

TEST_F(NFSeTest, GenericLayoutSentWithTheKeyStepThenAnsweredByTheExistingRps) {
    abrir([&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        SCOPED_TRACE(c.RichEditLog->lines().join("\n").toStdString());
        const auto lote = ultimoLote();
        ASSERT_GE(lote.size(), 4u);
        EXPECT_EQ(lote[0], "formato=tx2");
        EXPECT_EQ(lote[1], "padrao=TecnoNFSe");
        EXPECT_EQ(lote[2], "nomecidade=Campo Grande");
        EXPECT_EQ(lote[3], "INCLUIRRPS");
        for (const char* linha : {"NUMERORPS=604", "SERIERPS=1", "TIPOTRIBUTACAO=6", "INSCRICAOMUNICIPALPRESTADOR=555555",
                                  "CODIGOTRIBUTACAOMUNICIPIO=0107", "VALORIR=60.00", "ISSRETIDO=2", "IDINTEGRACAO=101",
                                  "ALIQUOTAISS=2.00", "SALVARRPS"})
            EXPECT_TRUE(tem(lote, linha)) << linha;
        // The print data with the receivables and the body observations.
        const auto dados = std::find_if(lote.begin(), lote.end(), [](const std::string& l) { return l.rfind("DADOSIMPRESSAO=", 0) == 0; });
        ASSERT_NE(dados, lote.end());
        EXPECT_NE(dados->find("NumeroFatura=604-3|ValorTotalLiquido=4070.00|DataVencimentoFatura=Parcelado|PrestacaoServ=xxxxx"),
                  std::string::npos);
        EXPECT_NE(dados->find("|Observacao=Contrato 12"), std::string::npos);
        // The key step for the RPS, then its resolve with the company's city.
        EXPECT_EQ(chaves, QStringList{"604"});
        const auto resolves = manager.received("nfse/resolve");
        ASSERT_EQ(resolves.size(), 1u);
        EXPECT_EQ(resolves[0].field("NomeCidade"), "Campo Grande");
        EXPECT_EQ(situacao(101), "A");
        EXPECT_EQ(db.host().scalar("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
                  "NFSE604");

        // Sent again: the manager holds the RPS; it is found by number and series, without the key dialog.
        // The tab keeps its list when the caller's key is cleared meanwhile.
        LimpaClausulaIn(10);
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
        c.Q_NFSe->close();
        c.Q_NFSe->open();
        ASSERT_EQ(c.Q_NFSe->recordCount(), 1);
        manager_test::marcarPrimeira(c.cxGridDBTNFSe);
        hands::press(c.btnEnvia);
        EXPECT_EQ(chaves.size(), 1);
        const auto consultas = manager.received("nfse/consulta");
        ASSERT_FALSE(consultas.empty());
        EXPECT_NE(consultas.back().param("Filtro").find("nrps=604"), std::string::npos);
        EXPECT_NE(consultas.back().param("Filtro").find("serie=1"), std::string::npos);
        EXPECT_EQ(situacao(101), "A");
    });
}

TEST_F(NFSeTest, BiriguiLayoutChosenInAnyLetterCaseWithInvoicesOnlyWhenSeveral) {
    sql("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Birigui' WHERE CODIGO_EMPRESA = 1");
    abrir([&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        const auto lote = ultimoLote();
        ASSERT_GE(lote.size(), 3u);
        EXPECT_EQ(lote[1], "nomecidade=Birigui");
        EXPECT_FALSE(tem(lote, "padrao=TecnoNFSe"));
        EXPECT_TRUE(tem(lote, "NUMERORT=604"));
        EXPECT_TRUE(tem(lote, "TRIBUTADONOMUNICIPIO=True"));
        EXPECT_EQ(std::count(lote.begin(), lote.end(), "INCLUIRFATURA"), 3);
        EXPECT_EQ(std::count(lote.begin(), lote.end(), "INCLUIRSERVICO"), 3);
        EXPECT_TRUE(tem(lote, "CODATIVIDADE=1401"));
        // The invoices and service lines follow the RPS block.
        EXPECT_LT(std::find(lote.begin(), lote.end(), "SALVARRPS"), std::find(lote.begin(), lote.end(), "INCLUIRFATURA"));

        // One receivable: no invoice group.
        sql("DELETE FROM KORVA_NFE.DUPLICATA WHERE ID_NOTA_FISCAL = 101 AND NUMERO <> '604-1'");
        const QStringList texto = c.servicoNFSe().gerarNFSe(101);
        EXPECT_FALSE(texto.contains("INCLUIRFATURA"));
        EXPECT_TRUE(texto.join("\n").contains("DataVencimentoFatura=15/07/2025"));
    });
}

// Each RPS of a batch gets the key step for its own number.
TEST_F(NFSeTest, EachRpsOfABatchGetsItsOwnKeyStep) {
    InsereClausulaIn(10, 102);
    abrir([&](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_EQ(chaves, (QStringList{"604", "605"}));
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(situacao(102), "A");
}

// The demo's service notes: one receivable gives its due date, three give "Parcelado".
TEST_F(NFSeTest, DemoServiceNotesText) {
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 7401);
    abrir([&](TF_eDoc& c) {
        const QString um = c.servicoNFSe().gerarNFSe(7401).join("\n");
        EXPECT_TRUE(um.contains("DISCRIMINACAOSERVICO=Serviço de desossa de carcaças"));
        EXPECT_TRUE(um.contains("VALORIR=27.00"));
        EXPECT_TRUE(um.contains("DataVencimentoFatura=20/04/2026|PrestacaoServ=xxxxx|ValorExtenso="));
        EXPECT_TRUE(um.contains("|Observacao=Desossa do lote 12 de março."));
        EXPECT_TRUE(c.servicoNFSe().gerarNFSe(7402).join("\n").contains("DataVencimentoFatura=Parcelado"));
    });
}

TEST_F(NFSeTest, ReplyReadingStopsAtAnEmptyHandle) {
    manager.replyNext("POST", "nfse/envia", manager.text("|101|604|1|REGISTRADA\r\n77|101|604|1|REGISTRADA\r\n"));
    abrir([&](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_TRUE(chaves.isEmpty());
    EXPECT_TRUE(manager.received("nfse/resolve").empty());
    EXPECT_EQ(situacao(101), "P");
}

TEST_F(NFSeTest, ResolveDiscardsARegisteredRpsAndReturnsUnknownNotesToTyping) {
    manager.desfechoResolveNFSe = "REGISTRADA";
    abrir([&](TF_eDoc& c) {
        // Sent: the RPS stays registered after the key step, so it is discarded and the note typed again.
        hands::press(c.btnEnvia);
        EXPECT_EQ(situacao(101), "D");
        {
            auto g = manager.lock();
            ASSERT_EQ(manager.rpsNFSe.size(), 1u);
            EXPECT_EQ(manager.rpsNFSe[0].situacao, "DESCARTADA");
            EXPECT_EQ(manager.rpsNFSe[0].cidade, "Campo Grande");
        }
        // A note in processing the manager does not know: typing again, with the log's advice.
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");
        c.Q_NFSe->close();
        c.Q_NFSe->open();
        manager_test::marcarPrimeira(c.cxGridDBTNFSe);
        hands::press(c.btnResolve);
        EXPECT_EQ(situacao(101), "D");
        EXPECT_TRUE(c.RichEditLog->lines().contains("  NFSe não localizada, envie-a novamente..."));
    });
}

TEST_F(NFSeTest, EmailResendOnlyForAuthorisedOrCancelledNotes) {
    abrir([&](TF_eDoc& c) {
        prompts->answer(ui::mrOk, "Para a(s) NFSe(s) 604 selecionada(s) não é permitido envio de email!");
        hands::press(c.btnReenviaEmail);
        EXPECT_TRUE(manager.received("nfse/email").empty());

        hands::press(c.btnEnvia);  // authorised
        c.Q_NFSe->close();
        c.Q_NFSe->open();
        manager_test::marcarPrimeira(c.cxGridDBTNFSe);
        prompts->answer(ui::mrYes, "Deseja reenviar o email da NFS-e?");
        hands::press(c.btnReenviaEmail);
        auto g = manager.lock();
        ASSERT_EQ(manager.emailsNFSe.size(), 2u);  // the customer's two billing addresses
        std::map<std::string, std::string> campos(manager.emailsNFSe[0].begin(), manager.emailsNFSe[0].end());
        EXPECT_EQ(campos["EmailTomador"], "fiscal@paulista.com.br");
        EXPECT_EQ(campos["Handle"], manager.rpsNFSe[0].handle);
        EXPECT_EQ(campos["NomeCidade"], "Campo Grande");
        EXPECT_EQ(campos["Assunto"], "Envio de Nota de Serviço Eletronica - 604");
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// After the send the service notes just authorised get their bank slips generated and mailed, as NF-e do.
TEST_F(NFSeTest, SlipsOfTheAuthorisedNotesFollowTheSend) {
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ID_NOTA_FISCAL, NOTA_SAIDA, SITUACAO, "
        "CODIGO_EMPRESA) VALUES (9101, 604, 101, 604, 'I', 1)");
    sql("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 9101 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + ':' + arquivo;
        return true;
    });
    abrir([&](TF_eDoc& c) { hands::press(c.btnEnvia); });
    DefineAbridorArquivos({});
    EXPECT_EQ(situacao(101), "A");
    EXPECT_TRUE(log.contains("Iniciando geração e envio dos Boletos...")) << log.join("\n").toStdString();
    EXPECT_TRUE(log.contains("Geração dos Boletos Concluída..."));
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toInt(), 3);
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(), 3);
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 9)").toInt(), 0);
}

// The user's printer preference reaches the RPS batch on the NFS-e entry as on the notes' one.
TEST_F(NFSeTest, PrinterPreferenceReachesTheRpsBatch) {
    sql("UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 1, IMPRESSORA = 'Expedicao' "
        "WHERE ID_ENTIDADE = 41");
    abrir([&](TF_eDoc& c) {
        EXPECT_EQ(c.ComboBoxImpressoras->text(), "Expedicao");
        hands::press(c.btnEnvia);
    });
    EXPECT_TRUE(tem(ultimoLote(), "IMPRESSORA=Expedicao"));
}

// A note the manager leaves registered is typed again: no slips.
TEST_F(NFSeTest, NoSlipsForNotesNotAuthorised) {
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ID_NOTA_FISCAL, NOTA_SAIDA, SITUACAO, "
        "CODIGO_EMPRESA) VALUES (9101, 604, 101, 604, 'I', 1)");
    sql("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 9101 WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    manager.desfechoResolveNFSe = "REGISTRADA";
    abrir([&](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_EQ(situacao(101), "D");
    EXPECT_FALSE(log.contains("Iniciando geração e envio dos Boletos..."));
    EXPECT_EQ(db.host().scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toInt(), 0);
}

// The RPS text's e-mail lines: the customer's billing addresses and the carrier's in copy, ";"-separated; the
// carrier's alone become the recipient; none, no lines at all.
TEST_F(NFSeTest, EmailLinesOfTheRpsText) {
    abrir([&](TF_eDoc& c) {
        auto linhas = [&] {
            QStringList r;
            for (const QString& l : c.servicoNFSe().gerarNFSe(101))
                if (l.startsWith("Email") || l.startsWith("Assunto=") || l.startsWith("Texto=") || l.startsWith("AnexaPDF"))
                    r << l;
            return r;
        };
        const QStringList assuntoTexto{"Assunto=NOTA FISCAL DE SERVICO ELETRONICA : 604",
                                       "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "};
        EXPECT_EQ(linhas(), QStringList({"EmailDestinatario=nfe@paulista.com.br;fiscal@paulista.com.br",
                                         "EmailCCo=cte@transvale.com.br"}) + assuntoTexto);
        sql("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9001");
        EXPECT_EQ(linhas(), QStringList{"EmailDestinatario=cte@transvale.com.br"} + assuntoTexto);
        sql("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9101");
        EXPECT_TRUE(linhas().isEmpty());
        // A note addressed to an entity of its own mails that entity, not its customer.
        sql("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (9501, 9501, 'FA', 'compras@filial.com.br')");
        sql("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (9502, 9001, 'FA', 'nfe@paulista.com.br')");
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 9501 WHERE ID_NOTA_FISCAL = 101");
        EXPECT_EQ(linhas(), QStringList{"EmailDestinatario=compras@filial.com.br"} + assuntoTexto);
    });
}

}  // namespace
