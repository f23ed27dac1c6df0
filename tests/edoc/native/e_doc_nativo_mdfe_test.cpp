// The console's MDF-e tab against the fake tax authority: a manifest written from its tag queries,
// converted, signed and authorised with its XML stored, closed (132), cancelled (135) and its DAMDFE made;
// the send refused while the load holds notes that are not authorised.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "db/database_files.h"
#include "edoc/control/edoc_observacao.h"
#include "edoc/control/retorno_sefaz.h"
#include "platform/ui/data_controls.h"
#include "edoc/native/averbacao_seguro.h"
#include "tests/edoc/averbacao_web_service.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/cte_fixture.h"
#include "tests/edoc/native/assinatura_xmlsec.h"
#include "tests/fakes/fake_manager.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "korva_paths.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Root of the schema folders, taken from a build macro that has to be a string literal. The
// version folder is appended at the place of use, as in "/mdfe-v3_0/procMDFe_v3.00.xsd", and the
// fake authority receives the same root.
const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

// Fixture built around one seeded manifest, ID_MDFE 701 with document number 55. A test changes
// rows through db_, drives a console against the fake authority and then reads the rows back. The
// database, the fake and the list of opened files last for the whole test, so their contents add
// up across the consoles it creates.
class NativoMDFe : public korva::test::UiTest {
  protected:
    void SetUp() override {
        // The database exists before the base fixture starts and is dropped after the base fixture
        // ends, so UiTest never runs without it.
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        // The seeds run one statement at a time, notes first and CT-e second; tests rely on their
        // fixed ids, such as note 101, CT-e 601 and manifest 701.
        for (const char* script : {manager_test::kNotas, manager_test::kCTes})
            for (const QString& sql : korva::dbfiles::ScriptRunner::statements(QString::fromUtf8(script)))
                db_->host().execute(sql);
        // The CSRT id and the hash flag are cleared together, since the schema does not take the
        // id without its hash.
        db_->host().execute(
            "UPDATE KORVA_NFE.PARAMETROS SET ID_CSRT_RESP_TECNICO = NULL, ENVIA_HASH_RESP_TECNICO = 0");
        // The tab works on the ids listed in CLAUSULA_IN. Manifests are listed under CHAVE 16,
        // CT-e under 15; without this row the tab would have nothing to show.
        db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (16, 701)");
        QSettings ini(dir.filePath("mdfeConfig.ini"), QSettings::IniFormat);
        // Environment 2 is homologation. The server keys written below carry the same digit, so
        // the two have to change together.
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.setValue("Geral/DiretorioXmlDestinatario", dir.filePath("mdfe"));
        // Each service gets a key made of the prefix and its name: "MDFeConsulta" becomes
        // Servidores/MDFe_Padrao_2_MDFeConsulta and points to /SVRS/MDFeConsulta on the fake.
        for (const char* s : {"MDFeRecepcaoSinc", "MDFeStatusServico", "MDFeConsulta", "MDFeRecepcaoEvento"})
            ini.setValue(QString("Servidores/MDFe_Padrao_2_") + s, sefaz.baseUrl() + "/SVRS/" + s);
        ini.setValue("Servidores/MDFe_Padrao_2_QRCode", "https://dfe-portal.svrs.rs.gov.br/mdfe/qrcode");
        // Mail has its own CA entry, needed by the e-mail test, whose SMTP sink presents a server
        // certificate from the same test PKI.
        ini.setValue("Email/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.sync();
        // Replaces the opening of files by a record of "verb path" in abertos, so a preview
        // launches no viewer; returning true reports the file as opened. The lambda holds this
        // fixture's pointer and therefore must be removed in TearDown.
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + " " + arquivo;
            return true;
        });
    }
    void TearDown() override {
        // Every answer the fake gave is checked against the schema recorded with it, and those
        // recorded without one are skipped. A test can therefore fail here although its own
        // expectations passed, when the fake itself answered with an invalid document.
        for (const auto& [xml, xsd] : sefaz.answers()) {
            if (!xsd.isEmpty()) {
                EXPECT_NO_THROW(fiscal::validateXml(xml, xsd)) << xml.toStdString();
            }
        }
        // Takes out the hook before the fixture it points to is destroyed.
        DefineAbridorArquivos({});
        UiTest::TearDown();
        db_.reset();
    }

    // Builds a new console on each call, with nothing carried over from earlier ones except what
    // the database, the fake and the configuration folder hold. That is why tests open a second
    // console to show that a result was really stored.
    std::unique_ptr<TF_eDoc_Nativo> console() {
        auto c = std::make_unique<TF_eDoc_Nativo>();
        // The configuration is loaded first, so the company, state and certificate set afterwards
        // cannot be overwritten by it.
        c->spdMDFe->LoadConfig(dir.filePath("mdfeConfig.ini"));
        c->spdMDFe->CNPJ = "78393592000146";
        c->spdMDFe->UF = "MS";
        c->spdMDFe->CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        c->spdMDFe->SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        return c;
    }
    // Opens the MDF-e tab and runs the steps on it; returns the log.
    QString naAba(TF_eDoc_Nativo& c, const std::function<void(TF_eDoc_Nativo&)>& passos) {
        // Filled from inside the modal handler. If the console form never opens, the steps do not
        // run and the returned log is empty.
        QString log;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            // The steps run while the form is open; the log is copied after them and before the
            // form closes, so it includes everything they wrote.
            passos(n);
            log = n.RichEditLog->toPlainText();
            return int(ui::mrOk);
        });
        // Blocks until the handler returns its modal result, which keeps the local variables
        // captured by reference alive for as long as they are used.
        c.gerenciarMDFe();
        return log;
    }
    QVariant valor(const QString& sql) { return db_->host().scalar(sql); }
    // Situation of manifest 701 as stored: D in typing, P in processing, A authorised, E closed, C
    // cancelled.
    QString situacao() { return valor("SELECT SITUACAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(); }

    // Held by pointer so that SetUp and TearDown decide when the database is created and dropped
    // relative to the base fixture.
    std::unique_ptr<korva::test::TempDatabase> db_;
    QTemporaryDir dir;
    // One authority for the whole test: it remembers the requests, its answers and the registered
    // events, so a later console can consult what an earlier one sent.
    fakes::FakeSefaz sefaz{fakes::testPki(), kSchemas};
    // One "verb path" entry per file the console asked to open.
    QStringList abertos;
};

// A manifest still open for editing is not listed: the warning, and no console.
TEST_F(NativoMDFe, ManifestoAindaEmEdicaoNaoEListado) {
    db_->host().execute("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = NULL WHERE ID_MDFE = 701");
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico");
    auto c = console();
    ui::ModalDriver driver;
    // Registered although no form is expected: if one did open it would close at once and be
    // listed in runs(), which the check below would catch.
    driver.on("F_eDoc_Nativo", [](ui::Form&) { return int(ui::mrOk); });
    c->gerenciarMDFe();
    EXPECT_TRUE(driver.runs().isEmpty());
    // No answer left in the queue means the warning was really shown, not merely that the form
    // stayed closed.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(situacao(), "D");
}

// Takes one manifest from D to A and then to E with three consoles, each stage starting from what
// the previous one stored. The ASSERT after the first send stops the test early, because nothing
// later makes sense without an authorised manifest.
TEST_F(NativoMDFe, AutorizadoEncerradoComXmlAssinadoEValido) {
    auto c = console();
    // Send is pressed without marking anything, since a manifest in typing comes already marked.
    QString log = naAba(*c, [](TF_eDoc_Nativo& n) { hands::press(n.btnEnvia); });
    ASSERT_EQ(situacao(), "A") << log.toStdString();
    EXPECT_TRUE(log.contains("MDFe 55 adicionado ao lote.")) << log.toStdString();
    EXPECT_TRUE(log.contains("MDFe: 55 : Resultado: 100")) << log.toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString().isEmpty());
    EXPECT_EQ(valor("SELECT USUARIO_TRANSMISSAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(),
              UsuarioBanco().trimmed());
    const QString xml = valor("SELECT ARQUIVO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString();
    EXPECT_NO_THROW(fiscal::validateXml(xml.toUtf8(), kSchemas + "/mdfe-v3_0/procMDFe_v3.00.xsd"));
    EXPECT_NO_THROW(fiscal::verifySignatures(xml.toUtf8(), QString::fromStdString(fakes::testPki().caCert)));
    // Second opinion on the signature: xmlsec checks it independently of the project's own
    // verifier used just above.
    verificaAssinaturaXmlsec(xml, "infMDFe", QDir(dir.path()));

    // A second send is refused: the manifest is no longer in typing.
    auto outra = console();
    const QString segundo = naAba(*outra, [&](TF_eDoc_Nativo& n) {
        // This marking also serves the preview and both closings that follow in the same console.
        hands::press(n.b_SelecionarTodos);  // an authorised manifest comes unmarked
        prompts->answer(ui::mrOk,
                        "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão resolver caso "
                        "tenha MDFe em Processamento.");
        hands::press(n.btnEnvia);
        // The DAMDFE preview opens a PDF made from the stored XML.
        hands::press(n.btnPreview);
        // A closing the authority does not answer: the error box, nothing written.
        sefaz.faultNext();
        // Two answers are queued for the failing attempt, the confirmation and then the error box.
        // The retry queues the confirmation alone, so an error box there would find no answer
        // waiting.
        prompts->answer(ui::mrYes, "Deseja realmente Encerrar esta(s) MDFe(s)?")
            .answer(ui::mrOk, "Ocorreu um erro durante o Encerramento da MDFe.");
        hands::press(n.btnEncerra);
        // Read between the two attempts: a closing without an answer must leave the manifest
        // authorised, which is also what allows the retry.
        EXPECT_EQ(situacao(), "A");
        // Closing at the authority: 132 on the consultation, the closing protocol and date written.
        prompts->answer(ui::mrYes, "Deseja realmente Encerrar esta(s) MDFe(s)?");
        hands::press(n.btnEncerra);
    });
    EXPECT_EQ(situacao(), "E") << segundo.toStdString();
    // The closed manifest's stored XML exported under its key.
    QTemporaryDir saida;
    auto terceira = console();
    naAba(*terceira, [&](TF_eDoc_Nativo& n) {
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?").answerFile(ui::PromptType::Folder, saida.path());
        hands::press(n.btnExporta);
    });
    // The exported file is named after the access key with the suffix "-mdfe.xml".
    QFile exportado(QDir(saida.path()).filePath(
        valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString() + "-mdfe.xml"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    // The export must hold the processed document, whose root is mdfeProc, and not the bare
    // manifest. The tag is matched without its closing bracket because the root carries
    // attributes.
    EXPECT_TRUE(exportado.readAll().contains("<mdfeProc"));
    EXPECT_FALSE(valor("SELECT PROTOCOLO_ENCERRAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString().isEmpty());
    EXPECT_FALSE(valor("SELECT DATA_ENCERRAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").isNull());
    // Counts over all three consoles: the DAMDFE preview is the one file opened, while closing and
    // exporting open nothing.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith(".pdf"));
}

// Checks the resolve on two answers of the authority, 105 (still processing) and 132 (closed), by
// putting the local row back to P while the authority keeps its own record.
TEST_F(NativoMDFe, ResolveLeASituacaoDaSefazUmaVez) {
    auto c = console();
    naAba(*c, [](TF_eDoc_Nativo& n) { hands::press(n.btnEnvia); });
    ASSERT_EQ(situacao(), "A");
    auto executa = [&](const QString& sql) { db_->host().execute(sql); };
    // Uses a new console each time and marks nothing, so it depends on a manifest in processing
    // arriving already marked.
    auto resolve = [&] {
        auto r = console();
        return naAba(*r, [](TF_eDoc_Nativo& n) { hands::press(n.btnResolve); });
    };
    // Still in processing at the authority (105): the manifest stays in processing.
    executa("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P' WHERE ID_MDFE = 701");
    // Overrides the next consultation alone; later ones answer from what the fake has registered.
    sefaz.answerNextConsultation(105);
    QString log = resolve();
    EXPECT_EQ(situacao(), "P") << log.toStdString();
    EXPECT_TRUE(log.contains("Resultado: 105")) << log.toStdString();

    // Closed at the authority (132): closed here with the closing event's date, protocol and user.
    executa("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 701");
    // The manifest is closed through the console rather than by an UPDATE, because the resolve
    // below needs a closing event registered at the authority to read back.
    auto e = console();
    naAba(*e, [&](TF_eDoc_Nativo& n) {
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrYes, "Deseja realmente Encerrar esta(s) MDFe(s)?");
        hands::press(n.btnEncerra);
    });
    ASSERT_EQ(situacao(), "E");
    // Undoes the closing locally. The protocol is emptied and the date set to 2020 on purpose: if
    // the resolve kept an existing date instead of taking the authority's, the comparison further
    // down would fail.
    executa("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'P', PROTOCOLO_ENCERRAMENTO = NULL, "
            "DATA_ENCERRAMENTO = TO_DATE('01/01/2020', 'DD/MM/YYYY') WHERE ID_MDFE = 701");
    log = resolve();
    EXPECT_EQ(situacao(), "E") << log.toStdString();
    EXPECT_FALSE(valor("SELECT PROTOCOLO_ENCERRAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString().isEmpty());
    // The closing's date and protocol are those the authority registered for the closing event.
    QByteArray consulta;
    // Keeps the last consultation answer that carries the closing event 110112. Asking for
    // retConsSitMDFe as well leaves out the direct answer to the closing request, which can name
    // the same event.
    for (const auto& [resposta, xsd] : sefaz.answers())
        if (resposta.contains("<tpEvento>110112</tpEvento>") && resposta.contains("retConsSitMDFe")) consulta = resposta;
    // The text is cut at the event's return because a consultation can also hold the
    // authorisation, whose nProt would otherwise be found first and compared in place of the
    // closing protocol.
    const QString evento = QString::fromUtf8(consulta.mid(consulta.indexOf("<retEventoMDFe")));
    const QString registro = extrairTag(evento, "<dhRegEvento", "</dhRegEvento");
    ASSERT_FALSE(registro.isEmpty()) << consulta.toStdString();
    // Both sides are compared as text, so the TO_CHAR mask has to match the format
    // converterDataHoraSefaz produces.
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701")
                  .toString(),
              converterDataHoraSefaz(registro));
    EXPECT_EQ(valor("SELECT PROTOCOLO_ENCERRAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(),
              extrairTag(evento, "<nProt", "</nProt"));
    EXPECT_FALSE(valor("SELECT USUARIO_ENCERRAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").isNull());
}

// The MDF-e status area: the normal service into "Situação SEFAZ" and the contingency one into the second
// label, the chosen mode kept; the refresh and the mode change on the manifest's own component.
TEST_F(NativoMDFe, StatusEModoDoManifesto) {
    auto c = console();
    // Set directly on the component before the tab opens, without the mode change prompts. The
    // status queries cover both services, and the checks below show that they give this mode back
    // afterwards.
    c->componenteMDFe().ModoOperacao = fiscal::Modo::moContingencia;
    const QString log = naAba(*c, [&](TF_eDoc_Nativo& n) {
        EXPECT_EQ(n.lblSefaz->caption(), "Serviço em operação");
        EXPECT_EQ(n.lblScan->caption(), "Serviço em operação");
        EXPECT_EQ(n.componenteMDFe().ModoOperacao, fiscal::Modo::moContingencia);

        n.TimerAtualizaStatus->fire();  // "Atualiza" comes back when its timer runs out
        const int antes = int(sefaz.requests().size());
        hands::press(n.btnAtualizaStatus);
        // One refresh makes exactly two requests, one for the normal service and one for the
        // contingency service.
        EXPECT_EQ(int(sefaz.requests().size()), antes + 2);
        // After a refresh the button stays off while its timer runs, which limits how often the
        // authority is asked.
        EXPECT_FALSE(n.btnAtualizaStatus->isEnabled());
        EXPECT_TRUE(n.TimerAtualizaStatus->enabled());

        n.carregarMotivosContingencia("Falha de rede");
        // A reason is chosen first so that the change to Normal has something to clear; the -1
        // checked below is the empty selection.
        hands::choose(n.ComboBoxMotivoContingencia, "Falha de rede");
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Normal");
        hands::choose(n.comboModo, "Normal");
        EXPECT_EQ(n.componenteMDFe().ModoOperacao, fiscal::Modo::moNormal);
        EXPECT_EQ(n.ComboBoxMotivoContingencia->itemIndex(), -1);
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk,
                    "Modo de Emissão alterado com sucesso para Contingência CONTINGENCIA\nInforme o Motivo "
                    "da Contingência.");
        hands::choose(n.comboModo, "Contingência");
        EXPECT_EQ(n.componenteMDFe().ModoOperacao, fiscal::Modo::moContingencia);
        // isVisibleTo asks whether the box would show within the form, so the result does not
        // depend on the window being on screen.
        EXPECT_TRUE(n.GroupBoxMotivoContingencia->isVisibleTo(&n));
    });
    EXPECT_TRUE(log.contains("Consultando Status do Serviço...")) << log.toStdString();
}

// "Observações" of the manifest tab: the marked manifest's complementary information, written back when in
// typing; refused once it is sent.
TEST_F(NativoMDFe, ObservacoesDoManifestoEmDigitacao) {
    auto c = console();
    QString texto;
    naAba(*c, [&](TF_eDoc_Nativo& n) {
        // A second driver for the dialog that opens on top of the console. It is registered before
        // the button is pressed, because the press does not return until the dialog has closed.
        ui::ModalDriver dialogo;
        dialogo.on("F_eDocObservacao", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocObservacao&>(f);
            d.DBMemo1->setPlainText("Carga lacrada");
            hands::press(d.B_Grava);
            return int(ui::mrOk);
        });
        hands::press(n.btnObservacaoMDFe);
    });
    // The stored text ends in a line break that was not typed: the memo adds it when the text is
    // saved.
    EXPECT_EQ(valor("SELECT INFORMACAO_COMPLEMENTAR FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(),
              "Carga lacrada\r\n");

    // Set by hand without sending anything, as the refusal depends on the stored situation alone.
    db_->host().execute("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 701");
    auto outra = console();
    naAba(*outra, [&](TF_eDoc_Nativo& n) {
        // An authorised manifest comes unmarked, so it has to be marked for the button to act on
        // it.
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrOk, "Somente é permitido alterar observações de MDFe em digitaçao!");
        hands::press(n.btnObservacaoMDFe);
    });
}

TEST_F(NativoMDFe, CanceladoComEventoGuardado) {
    auto c = console();
    naAba(*c, [](TF_eDoc_Nativo& n) { hands::press(n.btnEnvia); });
    ASSERT_EQ(situacao(), "A");
    // The cancellation of an authorised manifest with the justification the dialog hands over.
    auto outra = console();
    const QString log = naAba(*outra, [&](TF_eDoc_Nativo& n) {
        // Reads the listed manifests, then calls the cancellation directly with its justification,
        // skipping the button and the dialog that would ask for it.
        n.selecionarMDFe();
        n.cancelarMDFe(701, "Manifesto emitido com erro de placa");
    });
    EXPECT_EQ(situacao(), "C") << log.toStdString();
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString(),
              "Manifesto emitido com erro de placa");
    const QString evento = valor("SELECT XML_CANCELAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString();
    // 110111 is the cancellation event, as 110112 is the closing one.
    EXPECT_TRUE(evento.contains("110111")) << evento.toStdString();
    // The cancellation's date is the one the authority registered.
    const QString registro = extrairTag(evento.mid(evento.indexOf("<retEvento")), "<dhRegEvento", "</dhRegEvento");
    ASSERT_FALSE(registro.isEmpty()) << evento.toStdString();
    // Compared with the time the authority registered and not with the current time, so the check
    // needs no tolerance for the clock.
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701")
                  .toString(),
              converterDataHoraSefaz(registro));
}

// The manifest goes to processing before the authority is asked, and stays there when the cancellation fails,
// even when the console finds a transaction already open: the resolve then reads it back.
TEST_F(NativoMDFe, CancelamentoSemRespostaFicaEmProcessamento) {
    auto c = console();
    naAba(*c, [](TF_eDoc_Nativo& n) { hands::press(n.btnEnvia); });
    ASSERT_EQ(situacao(), "A");
    auto outra = console();
    naAba(*outra, [&](TF_eDoc_Nativo& n) {
        n.selecionarMDFe();
        // Leaves a transaction open before the cancellation starts. The move to P has to be
        // committed even so, or a rollback after the failed request would bring back A.
        db::defaultDatabase()->startTransaction();
        sefaz.faultNext();
        // The failure reaches the caller as an exception, and by then no transaction may be left
        // open, neither the one started above nor one of the cancellation's own.
        EXPECT_THROW(n.cancelarMDFe(701, "Manifesto emitido com erro de placa"), std::exception);
        EXPECT_FALSE(db::defaultDatabase()->inTransaction());
    });
    // P records that the outcome at the authority is unknown. The cancellation date stays empty
    // because no event was confirmed.
    EXPECT_EQ(situacao(), "P");
    EXPECT_TRUE(valor("SELECT DATA_CANCELAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").isNull());
}

TEST_F(NativoMDFe, CargaComNotaNaoAutorizadaNaoEnvia) {
    // Ties the manifest to load 9100, the seeded outgoing notes to the same load, and puts the
    // fiscal notes in typing. The last two updates have no WHERE, so no seeded note is left
    // authorised to let the send through.
    db_->host().execute("UPDATE KORVA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 9100 WHERE ID_MDFE = 701");
    db_->host().execute("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9100");
    db_->host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1");
    auto c = console();
    naAba(*c, [&](TF_eDoc_Nativo& n) {
        prompts->answer(ui::mrOk, "Atenção! Não foi possível transmitir MDFe: Documento 55");
        hands::press(n.btnEnvia);
    });
    // Opening the tab may ask for the service status, so the request list need not be empty; what
    // matters is that no request followed the status query.
    EXPECT_TRUE(sefaz.requests().isEmpty() || sefaz.requests().last().service == "MDFeStatusServico");
    EXPECT_EQ(situacao(), "D");
}

TEST_F(NativoMDFe, CancelamentoRecusadoPorMdfeVivoOuTituloRecebido) {
    // The CT-e and the note are made authorised, so that what stands in the way of their
    // cancellation is the manifest or the paid title set up below.
    db_->host().execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 601");
    db_->host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    db_->host().execute("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) "
                        "VALUES (7019, 701, 3, 101)");
    // One refusal: the manifest's situation, the amount paid on the title and the warning
    // expected.
    struct Caso {
        const char* situacaoMdfe;
        double pago;
        const char* aviso;  // empty: the cancellation goes on to the authority
    };
    // Each row isolates one rule. With the manifest at A or E nothing is paid, so the manifest
    // alone refuses; with the manifest at C it no longer blocks, and the 10 paid on the title
    // does.
    const Caso casos[] = {
        {"A", 0, "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \""},
        {"E", 0, "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação \""},
        {"C", 10, "Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado."},
    };
    // The title starts unpaid and is linked to the CT-e; the loop then changes the amount paid for
    // each case.
    db_->host().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, VALOR_PAGO) "
                        "VALUES (88001, 100, 0)");
    db_->host().execute("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (601, 88001)");
    for (const Caso& caso : casos) {
        // Names the manifest's situation in any failure message, which tells the cases apart.
        SCOPED_TRACE(caso.situacaoMdfe);
        db_->host().execute(QString("UPDATE KORVA_FIS.MDFE SET SITUACAO = '%1' WHERE ID_MDFE = 701").arg(caso.situacaoMdfe));
        db_->host().execute(QString("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_PAGO = %1").arg(caso.pago));
        auto c = console();
        prompts->answer(ui::mrOk, caso.aviso);
        c->cancelarCTe(601, "Erro de digitação");
        EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A");
    }
    // The note on a live manifest is refused the same way, quoting the manifest's situation.
    db_->host().execute("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 701");
    auto c = console();
    c->selecionarNotas({101});
    prompts->answer(ui::mrOk, "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                              "situação \"");
    // Filled in by hand in place of the cancellation dialog; vCancelar stands for the user having
    // confirmed it.
    TF_eDoc_Nativo::DadosCancelamento dados;
    dados.vCancelar = true;
    c->cancelaNotasSelecionadas(dados, false);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), "A");
    // Covers the whole test: each refusal is decided from the database alone. The list can be
    // strictly empty because the tab, which asks for the service status when it opens, is never
    // opened here.
    EXPECT_TRUE(sefaz.requests().isEmpty());
}

// After the send each authorised manifest is mailed to the recipients of the documents it carries (XML and
// DAMDFE attached); the manual resend logs each address, and a refused login is reported in red.
TEST_F(NativoMDFe, EmailDoManifestoAposEnvioEReenvio) {
    // Local SMTP server with a test certificate and a required login; the parameters written below
    // send the console to its port with the same user and password.
    fakes::FakeSmtpSink sink(fakes::testPki().serverCert, fakes::testPki().serverKey, "fiscal", "senha-smtp");
    db_->host().execute(QString("UPDATE KORVA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                                "EMAIL_REMETENTE = 'fiscal@frigorifico.test', USUARIO_AUT_SMTP = 'fiscal', "
                                "SENHA_EMAIL = 'senha-smtp'")
                            .arg(sink.port()));
    db_->host().execute("UPDATE KORVA_FIS.CTE SET ID_ENTIDADE_DESTINATARIO = 880 WHERE ID_CTE = 601");
    // Entity 880, the CT-e's recipient, gets two addresses of different types. Only the one of
    // type FA may receive the manifest, as the recipients check confirms.
    db_->host().execute("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                        "VALUES (88001, 880, 'FA', 'recebimento@cliente.test')");
    db_->host().execute("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                        "VALUES (88002, 880, 'CO', 'compras@cliente.test')");
    auto c = console();
    naAba(*c, [](TF_eDoc_Nativo& n) { hands::press(n.btnEnvia); });
    ASSERT_EQ(situacao(), "A");
    // Nothing but Send was pressed, so this one message comes from the sending itself.
    auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"recebimento@cliente.test"});
    EXPECT_NE(mails[0].text.find("Segue em anexo o XML e o PDF do Manifesto"), std::string::npos);
    ASSERT_EQ(mails[0].attachments.size(), 2u);
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString();
    // Two flags, so the order of the attachments does not matter. Name and content have to match
    // on the same attachment: the key plus .xml holding mdfeProc, and the key plus .pdf starting
    // with %PDF.
    bool xml = false, pdf = false;
    for (const auto& a : mails[0].attachments) {
        xml = xml || (a.fileName == (chave + ".xml").toStdString() && a.data.find("<mdfeProc") != std::string::npos);
        pdf = pdf || (a.fileName == (chave + ".pdf").toStdString() && a.data.rfind("%PDF", 0) == 0);
    }
    EXPECT_TRUE(xml && pdf);

    // From here the server refuses the login, so the resend is tried and logged but delivers
    // nothing; the count below stays at the first message.
    sink.refuseAuth(true);
    auto outra = console();
    const QString log = naAba(*outra, [&](TF_eDoc_Nativo& n) {
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrYes, "Deseja reenviar o email da MDFe?");
        hands::press(n.btnReenvia);
    });
    EXPECT_EQ(sink.mails().size(), 1u);
    EXPECT_TRUE(log.contains("Enviando email...")) << log.toStdString();
    EXPECT_FALSE(log.contains("! MDFe: 55")) << log.toStdString();
    // The mail password must not appear in the log, not even when the login fails.
    EXPECT_FALSE(log.contains("senha-smtp")) << log.toStdString();
}

// A driver added to the authorised manifest through the document manager (the name sent encoded), then kept
// among the manifest's drivers; a manifest in typing is refused, and a manager refusal writes nothing.
TEST_F(NativoMDFe, CondutorIncluidoPeloManager) {
    fakes::FakeManager manager;
    // The console finds the document manager through this port parameter, so it has to be written
    // before the driver is inserted.
    db_->host().execute(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(manager.port()));
    std::vector<fakes::ManagerRequest> pedidos;
    // Keeps a copy of each request for the checks below and answers with plain text, which the
    // console takes as success.
    manager.route("POST", "mdfe/inccond", [&](const fakes::ManagerRequest& r) {
        pedidos.push_back(r);
        return manager.text("Evento de inclusao de condutor registrado");
    });
    // The & and = in the name would split a form field if sent as they are, so they show whether
    // it is encoded. The CPF is stored with punctuation, and the request has to carry the digits
    // alone.
    db_->host().execute("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) "
                        "VALUES (8870, 'JOSE & FILHOS=MOTORISTA', '111.444.777-35')");
    // The insertion receives the employee id, 77, and reaches the name and CPF through the linked
    // entity 8870.
    db_->host().execute("INSERT INTO KORVA_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (77, 'Jose', 8870)");
    const auto motoristas = [&] {
        return valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 701 AND ID_ENTIDADE = 8870").toInt();
    };
    auto c = console();
    const QString primeiro = naAba(*c, [&](TF_eDoc_Nativo& n) {
        prompts->answer(ui::mrOk, "Somente é permitido inserir um novo condutor para uma MDFe na situação");
        // "Inserir Condutor" stays hidden on this tab: the driver goes in as its handler would put it.
        EXPECT_FALSE(n.btnInserirCondutor->isVisibleTo(&n));
        // This call is refused before the manager is contacted. The second one, after the send,
        // makes the single request counted below.
        n.inserirCondutorMDFe(77);  // still in typing
        hands::press(n.btnEnvia);
        hands::press(n.b_SelecionarTodos);
        n.inserirCondutorMDFe(77);
    });
    ASSERT_EQ(situacao(), "A");
    ASSERT_EQ(pedidos.size(), 1u) << primeiro.toStdString();
    EXPECT_EQ(pedidos[0].field("NomeCondutor"), "JOSE & FILHOS=MOTORISTA");
    EXPECT_EQ(pedidos[0].field("CPFCondutor"), "11144477735");
    EXPECT_EQ(pedidos[0].field("Documento"), "ICO");
    EXPECT_EQ(pedidos[0].field("ChaveNota"),
              valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 701").toString().toStdString());
    EXPECT_EQ(motoristas(), 1);

    // Replaces the earlier route. An answer starting with EXCEPTION| carries the kind of error and
    // its message, and the console has to treat it as a refusal even though the request itself got
    // a reply.
    manager.route("POST", "mdfe/inccond", [&](const fakes::ManagerRequest&) {
        return manager.text("EXCEPTION|EspdManMDFeException|Evento rejeitado");
    });
    auto outra = console();
    const QString log = naAba(*outra, [&](TF_eDoc_Nativo& n) {
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrOk, "Ocorreu um erro durante a Inserção do Condutor da MDFe.");
        n.inserirCondutorMDFe(77);
    });
    EXPECT_TRUE(log.contains("Inclusão de condutor recusada")) << log.toStdString();
    // Still the one row from the accepted insertion: the refused one added nothing.
    EXPECT_EQ(motoristas(), 1);
}

}  // namespace

namespace {

// The CT-e's endorsement recorded on its insurance rows and on the manifest that carries it; a refusal only
// marks it pending; an answer "001" (already endorsed) is only logged, the rows as they were; the
// cancelled CT-e's endorsement withdrawn with its cancellation event and taken off the manifest.
TEST_F(NativoMDFe, AverbacaoDoSeguroDoCTe) {
    using R = fakes::FakeAverbacao::Resposta;
    // Sets up the endorsement service for insurer 31, using the callback to write its rows to the
    // test database.
    edoc_test::AverbacaoPorWebService averbacao([this](const QString& s) { db_->host().execute(s); }, 31);
    // The two stored documents are short and different, so the later checks can tell which was
    // sent: cteProc for an endorsement, procEventoCTe for a withdrawal.
    db_->host().execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = '<cteProc>601</cteProc>',\n"
                        " XML_CANCELAMENTO = '<procEventoCTe>601</procEventoCTe>' WHERE ID_CTE = 601");
    const auto numeroNoManifesto = [&] {
        return valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE NUMERO_AVERBACAO = 'AV-77'").toInt();
    };
    db_->host().execute("UPDATE KORVA_FIS.CTE SET ID_CTE_VIAGEM_PEDIDO = 9501 WHERE ID_CTE = 601");
    // Two insurers on the same trip order, so the test can show that the number goes to 31 and
    // leaves 32 untouched.
    for (int seguradora : {31, 32})
        db_->host().execute(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA) "
                                    "VALUES (9501, %1)")
                                .arg(seguradora));
    auto c = console();
    // The tab is selected by hand because the endorsement is called directly, without opening the
    // console through gerenciarCTe.
    c->PageControl1->setActivePage(c->TabSheetCTe);

    averbacao.servico.responde(R::Erro);
    c->averbarSeguroCTe({601});
    EXPECT_TRUE(c->RichEditLog->toPlainText().contains("Averbação Seguro. CTe 1234. Erro: 920 | Valor acima do limite"))
        << c->RichEditLog->toPlainText().toStdString();
    EXPECT_EQ(valor("SELECT MAX(SITUACAO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601").toString(), "P");

    averbacao.servico.responde(R::ErroJaAverbado, "AV-76");
    c->averbarSeguroCTe({601});
    EXPECT_TRUE(c->RichEditLog->toPlainText().contains("Averbação Seguro. CTe 1234. Erro: 001 | Documento já averbado"));
    // Situation and number are joined into one text: P followed by AV-1, the number the rows
    // already had. The AV-76 of the answer must appear neither here nor on the manifest.
    EXPECT_EQ(valor("SELECT MIN(SITUACAO_AVERBACAO) || MAX(NUMERO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601")
                  .toString(),
              "PAV-1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE NUMERO_AVERBACAO = 'AV-76'").toInt(), 0);

    averbacao.servico.responde(R::Averbado, "AV-77");
    c->averbarSeguroCTe({601});
    EXPECT_EQ(averbacao.enviados().last(), "<cteProc>601</cteProc>");
    EXPECT_TRUE(c->RichEditLog->toPlainText().contains(
        "Averbação Seguro. CTe 1234 Averbado com Sucesso! Protocolo Averbação: AV-77"));
    // A followed by AV-77: the accepted answer replaces both the pending mark and the old number.
    EXPECT_EQ(valor("SELECT MIN(SITUACAO_AVERBACAO) || MAX(NUMERO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601")
                  .toString(),
              "AAV-77");
    // Kept for the refused withdrawal below, which must leave this stored answer as it is.
    const QString resposta = valor("SELECT MAX(XML_RETORNO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601").toString();
    EXPECT_TRUE(resposta.contains("<AVERBADO>")) << resposta.toStdString();
    EXPECT_EQ(numeroNoManifesto(), 1);
    // Only the trip order's insurance of the CT-e's insurer takes the number.
    EXPECT_EQ(valor("SELECT MAX(ID_SEGURADORA) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE NUMERO_AVERBACAO = 'AV-77'")
                  .toInt(),
              31);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE NUMERO_AVERBACAO = 'AV-77'").toInt(), 1);
    c->averbarSeguroCTe({601});  // the manifest gets the number once
    EXPECT_EQ(numeroNoManifesto(), 1);

    // The CT-e's situation decides the direction: from here the same call sends the cancellation
    // event to withdraw the endorsement.
    db_->host().execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 601");
    // A withdrawal the service refuses leaves it pending and keeps the endorsement's number and answer.
    averbacao.servico.responde(R::Erro);
    c->averbarSeguroCTe({601});
    EXPECT_EQ(averbacao.enviados().last(), "<procEventoCTe>601</procEventoCTe>");
    // Three values joined: P for pending, the kept number AV-77, and 0 for the count of stored
    // withdrawal answers, which gives PAV-770.
    EXPECT_EQ(valor("SELECT MIN(SITUACAO_AVERBACAO) || MAX(NUMERO_AVERBACAO) || COUNT(XML_RETORNO_CANCELAMENTO) "
                    "FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601")
                  .toString(),
              "PAV-770");
    EXPECT_EQ(valor("SELECT MAX(XML_RETORNO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601").toString(), resposta);
    EXPECT_EQ(numeroNoManifesto(), 1);
    averbacao.servico.responde(R::Averbado, "AV-77");
    c->averbarSeguroCTe({601});
    EXPECT_EQ(averbacao.enviados().last(), "<procEventoCTe>601</procEventoCTe>");
    EXPECT_EQ(valor("SELECT MIN(SITUACAO_AVERBACAO) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 601").toString(), "C");
    // The number leaves the manifest once the withdrawal is accepted; after the refusal above it
    // was still there.
    EXPECT_EQ(numeroNoManifesto(), 0);
}

}  // namespace
