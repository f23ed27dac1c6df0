// The console's manifest tab against the fake manager: sending, resolving, closing, adding a driver,
// cancelling, XML export, e-mail and the DAMDFE preview.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/edoc_observacao.h"
#include "platform/ui/data_controls.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/pesquisa_global2.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/cte_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

using fakes::FakeManager;

class ConsoleMDFeTest : public manager_test::CTeTest {
  protected:
    ConsoleMDFeTest() {
        manager.addMdfeRoutes();
        LimpaClausulaIn(16);
        InsereClausulaIn(16, 701);
    }
    // The key the manifest's text will carry (its emission-form digit follows FORMA_EMISSAO).
    std::string chave(int forma = 1) {
        sql(QString("UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = %1 WHERE ID_MDFE = 701").arg(forma));
        return valor("SELECT CHAVE FROM KORVA_FIS.V_MDFE WHERE ID_MDFE = 701").toString().toStdString();
    }
    QString coluna(const QString& nome, int id = 701) {
        return valor(QString("SELECT %1 FROM KORVA_FIS.MDFE WHERE ID_MDFE = %2").arg(nome).arg(id)).toString();
    }
    void abrir(const std::function<void(TF_eDoc&)>& passos) {
        bool aberto = false;
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            aberto = true;
            auto& c = static_cast<TF_eDoc&>(f);
            c.PageControl1->setActivePage(c.TabSheetMDFe);
            passos(c);
            return int(ui::mrOk);
        });
        console.gerenciarMDFe();
        EXPECT_TRUE(aberto);
    }
    // The manifest sent and authorised at the fake.
    void autorizar() {
        abrir([](TF_eDoc& c) { hands::press(c.btnEnvia); });
        ASSERT_EQ(coluna("SITUACAO"), "A");
    }
    TF_eDoc console;
};

// Only manifests closed for editing are listed: one still open is neither shown nor sent.
TEST_F(ConsoleMDFeTest, AManifestStillOpenForEditingIsNotListed) {
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = NULL WHERE ID_MDFE = 701");
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    ui::ModalDriver driver;
    driver.on("F_eDoc", [](ui::Form&) { return int(ui::mrOk); });
    console.gerenciarMDFe();
    EXPECT_TRUE(driver.runs().isEmpty());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(manager.batches().empty());
}

TEST_F(ConsoleMDFeTest, SendAuthorisesTheManifestInOneBatch) {
    sql("UPDATE KORVA_FIS.MDFE SET USUARIO_CRIACAO = 'FATURISTA', USUARIO_CANCELAMENTO = NULL WHERE ID_MDFE = 701");
    abrir([](TF_eDoc& c) {
        // The manifest's row in the grid's titled columns: model, series, plate, value, issuer, counts, key.
        const QStringList titulos = {"Sel", "Mod", "Esp", "Série", "Documento", "MDFe", "Situação", "Modo",
                                     "Tipo MDFe", "Id Emitente", "Emitente", "Placa", "Emissão", "Valor Carga",
                                     "Usuário Criação", "Qtd Doc.", "Usuário Cancelamento", "Data Cancelamento",
                                     "Chave Acesso"};
        ui::GridView* g = c.cxGridDBTMDFe;
        ASSERT_EQ(g->columnCount(), titulos.size());
        for (int i = 0; i < titulos.size(); ++i) EXPECT_EQ(g->column(i).caption, titulos[i]);
        auto celula = [g](const char* campo) { return g->displayedText(0, g->columnOfField(campo)); };
        EXPECT_EQ(celula("MODELO"), "58");
        EXPECT_EQ(celula("PLACA"), "ABC1D23");
        EXPECT_EQ(celula("VALOR_CARGA"), "121.000,50");
        EXPECT_EQ(celula("TOTAL_QUANTIDADE_DOC"), "3");
        EXPECT_EQ(celula("USUARIO_CRIACAO"), "FATURISTA");
        EXPECT_FALSE(celula("EMITENTE_NOME").isEmpty());
        EXPECT_TRUE(c.btnEncerra->isVisible());
        EXPECT_EQ(c.comboModo->items(), (QStringList{"Normal", "Contingência"}));
        hands::press(c.btnEnvia);
    });
    ASSERT_EQ(manager.batches().size(), 1u);
    const auto lote = manager.batches().front();
    EXPECT_EQ(lote.front(), "Formato=tx2");
    EXPECT_EQ(std::count(lote.begin(), lote.end(), "incluirenviMDFe"), 1);
    EXPECT_EQ(coluna("SITUACAO"), "A");
    const QString chave = coluna("CHAVE_ACESSO");
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(coluna("NUMERO_PROTOCOLO"), QString::fromStdString(manager.newest(chave.toStdString())->protocolo));
    EXPECT_TRUE(coluna("ARQUIVO_MDFE").startsWith("<?xml"));
    EXPECT_FALSE(coluna("DATA_AUTORIZACAO").isEmpty());
    EXPECT_EQ(coluna("FORMA_EMISSAO"), "1");
    EXPECT_EQ(manager.received("mdfe/status").size(), 1u);
}

// A status answer without the SCAN line still reads its mode: "Normal" shows Normal. A mode change the
// manager refuses reads the status again, so the box goes back to the manager's real mode.
TEST_F(ConsoleMDFeTest, StatusWithoutScanLineAndARefusedModeChange) {
    manager.replyNext("GET", "mdfe/status",
                      manager.text("AMBIENTE=Homologacao\r\nMODOATUAL=Normal\r\nNORMAL=107|Servico em operacao\r\n"
                                   "[Estatística]\r\nEnviadas=0\r\n"));
    abrir([&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->itemIndex(), 0);
        EXPECT_FALSE(c.GroupBoxMotivoContingencia->isVisibleTo(&c));
        c.TimerAtualizaStatus->fire();  // the status button is back
        const std::size_t consultas = manager.received("mdfe/status").size();
        manager.exceptionNext("GET", "mdfe/modo", "EspdManMDFeException", "Modo nao permitido");
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?");
        prompts->answer(ui::mrOk, "Problemas ao alterar Modo!");
        EXPECT_NONFATAL_FAILURE(hands::choose(c.comboModo, "Contingência"), "did not take");
        EXPECT_EQ(manager.received("mdfe/status").size(), consultas + 1);
        EXPECT_EQ(c.comboModo->itemIndex(), 0);
    });
}

// A manifest the authority denies whose row cannot take the denial (a row held elsewhere): the failure is
// logged and the session's replication mode is off again.
TEST_F(ConsoleMDFeTest, DenialThatCannotBeStoredSwitchesReplicationBackOff) {
    manager.script(chave(), {FakeManager::Desfecho::Denegada});
    db.host().executeNative("CREATE TRIGGER MDFE_PRESA BEFORE UPDATE ON \"KORVA_FIS.MDFE\" WHEN NEW.SITUACAO = 'G' "
                            "BEGIN SELECT RAISE(ABORT, 'registro bloqueado por outra estação'); END");
    QStringList log;
    abrir([&](TF_eDoc& c) {
        hands::press(c.btnEnvia);
        log = c.RichEditLog->lines();
    });
    EXPECT_FALSE(log.filter("registro bloqueado por outra estação").isEmpty()) << log.join('\n').toStdString();
    EXPECT_NE(coluna("SITUACAO"), "G");
    EXPECT_EQ(db.host().sessionValue("REPLICATION_MODE").toInt(), 0);
}

TEST_F(ConsoleMDFeTest, ContingencyNeedsItsReasonAndIsKeptOnTheManifest) {
    prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
    {
        auto trava = manager.lock();
        manager.service().modo = "Contingencia";
    }
    abrir([&](TF_eDoc& c) {
        EXPECT_EQ(c.comboModo->itemIndex(), 1);  // the manager's contingency
        hands::type(c.ComboBoxMotivoContingencia, "");
        hands::press(c.btnEnvia);
        EXPECT_TRUE(manager.batches().empty());
        hands::choose(c.ComboBoxMotivoContingencia, c.ComboBoxMotivoContingencia->itemText(0));
        // The authority is out: the manager registers the manifest in contingency (999, key first).
        manager.script(chave(2), {FakeManager::Desfecho::Contingencia});
        hands::press(c.btnEnvia);
        // The registration is read as the contingency emission it is.
        EXPECT_TRUE(c.RichEditLog->lines().contains("MDFe: 55 : Resultado: MDFe emitido em Contingência"))
            << qPrintable(c.RichEditLog->lines().join("\n"));
    });
    ASSERT_EQ(manager.batches().size(), 1u);
    EXPECT_EQ(coluna("FORMA_EMISSAO"), "2");
    EXPECT_EQ(coluna("CONTINGENCIA_JUSTIFICATIVA"), "Falha SEFAZ");
    EXPECT_FALSE(coluna("CONTINGENCIA_DATA").isEmpty());
    EXPECT_EQ(coluna("SITUACAO"), "P");
}

// Every manifest's load must hold only authorised, cancelled or contingency notes, not only the first one's.
TEST_F(ConsoleMDFeTest, AnyManifestWithUnsentNotesBlocksTheSend) {
    sql("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, SEQUENCIAL_ROMANEIO, "
        "SITUACAO_FECHAMENTO) VALUES (702, 1, 56, '1', 'D', 7702, 'F')");
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (97702, 101, 7702)");
    InsereClausulaIn(16, 702);
    prompts->answer(ui::mrOk, "Documento 56");
    abrir([](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_TRUE(manager.batches().empty());
    EXPECT_EQ(coluna("SITUACAO"), "D");
}

TEST_F(ConsoleMDFeTest, ResolveRecordsWhatTheManagerReports) {
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P' WHERE ID_MDFE = 701");
    prompts->answer(ui::mrOk, "Somente é permitido enviar MDFe em Digitação");
    abrir([](TF_eDoc& c) { hands::press(c.btnEnvia); });
    EXPECT_TRUE(manager.batches().empty());

    // Sent and left in processing, then authorised at the resolve.
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D' WHERE ID_MDFE = 701");
    abrir([&](TF_eDoc& c) {
        manager.script(chave(), {FakeManager::Desfecho::EmProcessamento, FakeManager::Desfecho::Autorizada});
        hands::press(c.btnEnvia);
        EXPECT_EQ(coluna("SITUACAO"), "P");
        hands::press(c.btnResolve);
    });
    EXPECT_EQ(manager.received("mdfe/resolve").size(), 1u);
    EXPECT_EQ(coluna("SITUACAO"), "A");

    // Authorised at the manager already: the resolve posts nothing and records 'A'.
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL WHERE ID_MDFE = 701");
    abrir([](TF_eDoc& c) { hands::press(c.btnResolve); });
    EXPECT_EQ(manager.received("mdfe/resolve").size(), 1u);
    EXPECT_EQ(coluna("SITUACAO"), "A");
    EXPECT_FALSE(coluna("NUMERO_PROTOCOLO").isEmpty());

    // A manifest the manager does not hold: back to typing with the manager's text in red, no discard.
    sql("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, SITUACAO_FECHAMENTO) "
        "VALUES (702, 1, 56, '1', 'P', 'F')");
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 702);
    QStringList log;
    abrir([&](TF_eDoc& c) {
        hands::press(c.btnResolve);
        log = c.RichEditLog->lines();
    });
    EXPECT_EQ(coluna("SITUACAO", 702), "D");
    EXPECT_TRUE(manager.received("mdfe/descarta").empty());
    EXPECT_FALSE(log.filter("EspdManMDFeHandleNotFoundException").isEmpty()) << qPrintable(log.join("\n"));
}

// "Observações" on the manifest tab edits the complementary information of a manifest in typing; the
// dialog stores it (line by line, as every observation) in the manifests the console marked, and a
// manifest already sent is refused.
TEST_F(ConsoleMDFeTest, ObservationsEditTheManifestsComplementaryInformation) {
    ui::ModalDriver dialogo;
    dialogo.on("F_eDocObservacao", [](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        EXPECT_EQ(d.DBMemo1->toPlainText(), "Carga refrigerada");
        d.DBMemo1->setPlainText("Carga refrigerada a -18 graus");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    abrir([](TF_eDoc& c) { hands::press(c.btnObservacaoMDFe); });
    EXPECT_EQ(coluna("INFORMACAO_COMPLEMENTAR"), "Carga refrigerada a -18 graus\r\n");

    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 701");
    prompts->answer(ui::mrOk, "Somente é permitido alterar observações de MDFe em digitaçao!");
    abrir([](TF_eDoc& c) { hands::press(c.btnObservacaoMDFe); });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(ConsoleMDFeTest, ClosingSendsTheIssuersPlaceAndRecordsTheClosing) {
    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P' WHERE ID_MDFE = 701");
    prompts->answer(ui::mrYes, "Encerrar");
    prompts->answer(ui::mrOk, "Somente é permitido encerrar");
    abrir([](TF_eDoc& c) { hands::press(c.btnEncerra); });
    EXPECT_TRUE(manager.received("mdfe/encerra").empty());

    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'D' WHERE ID_MDFE = 701");
    autorizar();
    sql("UPDATE KORVA_FIS.MDFE SET DATA_ENCERRAMENTO = TO_DATE('20/06/2025', 'DD/MM/YYYY') WHERE ID_MDFE = 701");
    prompts->answer(ui::mrYes, "Encerrar");
    abrir([](TF_eDoc& c) { hands::press(c.btnEncerra); });
    const auto pedidos = manager.received("mdfe/encerra");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].field("SequenciaEvento"), "1");
    EXPECT_EQ(pedidos[0].field("CodUfEncerramento"), "50");
    EXPECT_EQ(pedidos[0].field("CodMunicipioEncerramento"), "5002704");
    EXPECT_EQ(pedidos[0].field("DataEncerramento"), "2025-06-20");
    // The event time keeps the "+" or "-" of its zone.
    EXPECT_TRUE(QString::fromStdString(pedidos[0].field("DHEvento")).endsWith("-04:00"));
    EXPECT_EQ(coluna("SITUACAO"), "E");
    EXPECT_EQ(coluna("PROTOCOLO_ENCERRAMENTO"),
              QString::fromStdString(manager.newest(coluna("CHAVE_ACESSO").toStdString())->nprotenc));
    EXPECT_EQ(coluna("TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY')"), "20/06/2025");
}

TEST_F(ConsoleMDFeTest, DriverChosenFromTheLookupIsAddedWithItsNameWhole) {
    autorizar();
    sql("UPDATE KORVA.CONFIG_KORVA SET CODIGO_FUNCAO_MOTORISTA = 7");
    sql("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (9701, 'JOSE & FILHOS', '987.654.321-00')");
    sql("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, CODIGO_FUNCAO) "
        "VALUES (9701, 55, 'JOSE & FILHOS', 9701, 7)");
    ui::ModalDriver pesquisa;
    pesquisa.on("F_PesquisaGlobal5", [](ui::Form& f) {
        // The name typed and Enter pressed: the only driver found is taken.
        auto& p = static_cast<TPesquisaBase&>(f);
        hands::type(p.Word_Search, "JOSE", hands::Leave::Stay);
        hands::pressKey(p.Word_Search, "Enter");
        return int(ui::mrNone);
    });
    abrir([](TF_eDoc& c) {
        EXPECT_FALSE(c.btnInserirCondutor->isVisible());
        // The console keeps "Inserir Condutor" hidden on this tab: no control reaches the insertion.
        c.btnInserirCondutorClick();
    });
    ASSERT_EQ(manager.condutoresMDFe.size(), 1u);
    EXPECT_EQ(manager.condutoresMDFe[0].nome, "JOSE & FILHOS");
    EXPECT_EQ(manager.condutoresMDFe[0].cpf, "98765432100");
    EXPECT_EQ(valor("SELECT NOME || '/' || CPF || '/' || ID_ENTIDADE FROM KORVA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 701 AND ID_ENTIDADE = 9701")
                  .toString(),
              "JOSE & FILHOS/98765432100/9701");
}

TEST_F(ConsoleMDFeTest, CancellationAcceptsOnly135) {
    autorizar();
    const std::string motivo = "Manifesto emitido com erro & refeito";
    // Another code: the manager's text is raised and the manifest waits in processing for a resolve.
    manager.replyNext("POST", "mdfe/cancela", manager.text(manager.joinFields({"", "218", "Rejeicao: MDF-e ja encerrado"})));
    ui::ModalDriver dialogo;
    dialogo.on("F_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText(QString::fromStdString(motivo));
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Cancelar esta(s) MDFe(s)");
    abrir([](TF_eDoc& c) { hands::press(c.btnCancela); });
    EXPECT_EQ(coluna("SITUACAO"), "P");
    EXPECT_NE(console.RichEditLog->lines().join("\n").indexOf("Rejeicao: MDF-e ja encerrado"), -1);

    sql("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 701");
    prompts->answer(ui::mrYes, "Cancelar esta(s) MDFe(s)");
    abrir([](TF_eDoc& c) { hands::press(c.btnCancela); });
    const auto pedidos = manager.received("mdfe/cancela");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].field("Justificativa"), motivo);
    EXPECT_EQ(coluna("SITUACAO"), "C");
    EXPECT_EQ(coluna("JUSTIFICATIVA_CANCELAMENTO"), QString::fromStdString(motivo));
    EXPECT_FALSE(coluna("NUMERO_PROTOCOLO_CANCELAMENTO").isEmpty());
}

TEST_F(ConsoleMDFeTest, ExportMailAndPreviewOfAnAuthorisedManifest) {
    autorizar();
    QTemporaryDir pasta;
    QStringList abertos;
    DefineAbridorArquivos([&](const QString&, const QString& arquivo) {
        abertos << arquivo;
        return true;
    });
    prompts->answerFolder(pasta.path());
    prompts->answer(ui::mrYes, "reenviar o email da MDFe");
    abrir([](TF_eDoc& c) {
        hands::press(c.btnExporta);
        hands::press(c.btnReenviaEmail);
        hands::press(c.btnPreview);
    });
    DefineAbridorArquivos({});
    const QString chave = coluna("CHAVE_ACESSO");
    QFile xml(pasta.filePath(chave + ".xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains("mdfeProc"));
    // One request per address of the recipients of the manifest's CT-e.
    const auto emails = manager.received("mdfe/email");
    ASSERT_EQ(emails.size(), 2u);
    EXPECT_EQ(emails[0].field("EmailDestinatario"), "fiscal@paulista.com.br");
    EXPECT_EQ(emails[1].field("EmailDestinatario"), "nfe@paulista.com.br");
    EXPECT_EQ(emails[0].field("AnexaPDF"), "1");
    ASSERT_EQ(abertos.size(), 1);
    QFile pdf(abertos.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// "Imprime" on the manifest tab has the manager print an authorised manifest on the console's e-doc
// printer (the manager's default when none is chosen); a typed one is only named.
TEST_F(ConsoleMDFeTest, PrintHasTheManagerPrintTheAuthorisedManifest) {
    prompts->answer(ui::mrOk, "Os Documentos 55 não serão impressos");
    abrir([](TF_eDoc& c) { hands::press(c.btnImprime); });
    EXPECT_TRUE(manager.received("mdfe/imprime").empty());

    autorizar();
    prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
    abrir([](TF_eDoc& c) {
        hands::press(c.btnImprime);
        EXPECT_TRUE(c.btnImprime->isEnabled());
    });
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("mdfe/imprime");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].param("ChaveNota"), coluna("CHAVE_ACESSO").toStdString());
    EXPECT_EQ(pedidos[0].param("ModoImpressao"), "Impressora");
    EXPECT_EQ(pedidos[0].param("Impressora"), "");
    EXPECT_EQ(pedidos[0].param("quantidade"), "1");
    EXPECT_EQ(pedidos[0].param("Url"), "0");
}

TEST_F(ConsoleMDFeTest, PreviewNamesTheManifestsThatCannotBePrinted) {
    prompts->answer(ui::mrOk, "Os Documentos 55 não serão impressos");
    abrir([](TF_eDoc& c) { hands::press(c.btnPreview); });
    EXPECT_TRUE(manager.received("mdfe/imprime").empty());
}

}  // namespace
