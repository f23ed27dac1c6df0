// The component console driven as a user would against the fake tax authority: sending one note
// synchronously and a batch through its receipt, a note the schema refuses, the resolve, the status of
// the normal and contingency servers with the mode restored, cancellation and the DANFE.
#include "edoc/native/e_doc_nativo.h"

#include <gtest/gtest-spi.h>
#include "edoc/native/tags_nfe_nativo.h"
#include "edoc/control/edoc_cancelamento.h"
#include "edoc/control/edoc_mensagem_boleto.h"
#include "edoc/control/edoc_observacao.h"
#include "edoc/control/retorno_sefaz.h"
#include "edoc/manager/tx2.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <tuple>

#include "db/database_files.h"
#include "edoc/control/controle_tipo_documento.h"
#include "framework/korva.h"
#include "platform/db/settings.h"
#include "finance/receivables/plug_boleto.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "printing/certificates/certificado_sanitario.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/db/routine_registry.h"
#include "tests/edoc/grade_marcada.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/fakes/fake_http_service.h"
#include "tests/fakes/fake_manager.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_safe_trace.h"
#include "tests/fakes/fake_sivira.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "korva_paths.h"
#include "tests/support/user_hands.h"

namespace {

namespace hands = korva::test;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

class Nativo : public korva::test::UiTest {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        for (const QString& sql :
             korva::dbfiles::ScriptRunner::statements(QString::fromUtf8(manager_test::kNotas)))
            db_->host().execute(sql);
        // A key password of eight digits, as the published layout's cNF needs.
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET SENHA_CHAVE_ACESSO = '04417302' WHERE ID_NOTA_FISCAL = 102");
        // The synchronous send is in force from 2025 on.
        executa(
            "INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, DATA_VIGENCIA) "
            "VALUES ('2025.001', 1.01, TO_DATE('01/01/2025', 'DD/MM/YYYY'))");
        config = writeConfig();
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos << verbo + " " + arquivo;
            return true;
        });
    }
    void TearDown() override {
        for (const auto& [xml, xsd] : sefaz.answers())
            if (!xsd.isEmpty()) {
                EXPECT_NO_THROW(fiscal::validateXml(xml, xsd)) << xml.toStdString();
            }
        DefineAbridorArquivos({});
        UiTest::TearDown();
        db_.reset();
    }

    QString writeConfig() {
        const QString path = dir.filePath("nfeConfig.ini");
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.setValue("Geral/DiretorioXmlDestinatario", dir.filePath("destinatario"));
        ini.setValue("Geral/TimeOut", 20000);
        ini.setValue("Email/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        for (const char* s : {"NFeAutorizacao4", "NFeRetAutorizacao4", "NFeStatusServico4",
                              "NFeConsultaProtocolo4", "NFeRecepcaoEvento4", "NFeInutilizacao4"})
            ini.setValue(QString("Servidores/NFe_Padrao_2_") + s, sefaz.baseUrl() + "/ws/" + s);
        for (const char* a : {"SVC-AN", "SVC-RS"})
            ini.setValue(QString("Servidores/NFe_%1_2_NFeStatusServico4").arg(a),
                         sefaz.baseUrl() + QString("/%1/NFeStatusServico4").arg(a));
        ini.sync();
        return path;
    }

    // A console as the factory leaves it: its NF-e component configured for the company.
    std::unique_ptr<TF_eDoc_Nativo> console(const QString& uf = "MS") {
        auto c = std::make_unique<TF_eDoc_Nativo>();
        c->spdNFe->LoadConfig(config);
        c->spdNFe->CNPJ = "78393592000146";
        c->spdNFe->UF = uf;
        c->spdNFe->CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        c->spdNFe->SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        c->intervalos = {"0", "2"};
        c->esperaInicialRecibo = 0;
        c->carregarModosNFe();
        return c;
    }
    // The console on the screen on its note tab, as a user works on the selected notes; closed before it
    // goes, as its user closes it.
    struct Fecha {
        void operator()(TF_eDoc_Nativo* c) const {
            c->hide();
            delete c;
        }
    };
    std::unique_ptr<TF_eDoc_Nativo, Fecha> consoleNaTela(const QString& uf = "MS") {
        std::unique_ptr<TF_eDoc_Nativo, Fecha> c(console(uf).release());
        c->show();
        return c;
    }

    // "Cancela" pressed: the question agreed, the justification typed in the dialog and confirmed.
    void cancelaPeloBotao(TF_eDoc_Nativo& c, const QString& justificativa) {
        ui::ModalDriver driver;
        driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            // Typed, then confirmed with a click: a Tab in the dialog's last field would land in the text.
            hands::type(d.MemoJustificativaCancelamento, justificativa, hands::Leave::Stay);
            hands::press(d.B_Sair);
            return d.modalResult() ? d.modalResult() : int(ui::mrOk);
        });
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
        hands::press(c.btnCancela);
    }
    void executa(const QString& sql) { db_->host().execute(sql); }
    QVariant valor(const QString& sql) { return db_->host().scalar(sql); }
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(qint64(id)))
            .toString();
    }
    QString log(TF_eDoc_Nativo& c) { return c.RichEditLog->toPlainText(); }

    std::unique_ptr<korva::test::TempDatabase> db_;
    QTemporaryDir dir;
    fakes::FakeSefaz sefaz{fakes::testPki(), kSchemas};
    QString config;
    QStringList abertos;
};

TEST_F(Nativo, UmaNotaSincronaAutorizadaComProtocoloEXml) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    EXPECT_EQ(situacao(101), "A") << log(*c).toStdString();
    // No batch receipt: the single note went synchronously.
    for (const auto& r : sefaz.requests()) EXPECT_NE(r.service, "NFeRetAutorizacao4");
    const QString xml =
        valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_NO_THROW(fiscal::validateXml(xml.toUtf8(), kSchemas + "/nfe-v4_0/procNFe_v4.00.xsd"));
    EXPECT_NO_THROW(fiscal::verifySignatures(xml.toUtf8(), QString::fromStdString(fakes::testPki().caCert)));
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                     .toString()
                     .isEmpty());
    EXPECT_TRUE(log(*c).contains("NFe: ")) << log(*c).toStdString();
    EXPECT_TRUE(c->btnEnvia->isEnabled());
}

TEST_F(Nativo, LoteAssincronoPeloRecibo) {
    // A third note like 101: authorised, rejected, denied in the batch's order.
    auto c = consoleNaTela();
    sefaz.setProcessingRounds(1);
    c->selecionarNotas({101, 102});
    hands::press(c->btnEnvia);
    EXPECT_EQ(situacao(101), "A") << log(*c).toStdString();
    EXPECT_EQ(situacao(102), "A") << log(*c).toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_RECIBO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102")
                     .toString()
                     .isEmpty());
    int recibos = 0;
    for (const auto& r : sefaz.requests()) recibos += r.service == "NFeRetAutorizacao4";
    EXPECT_EQ(recibos, 2);  // 105 first, then 104
}

TEST_F(Nativo, NotaRejeitadaVoltaADigitacaoEDenegada) {
    auto c = consoleNaTela();
    sefaz.rejectNext(110, "Uso Denegado: Irregularidade fiscal do emitente");
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    EXPECT_EQ(situacao(101), "G") << log(*c).toStdString();
    executa(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 102");
    sefaz.rejectNext(539, "Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso");
    c->selecionarNotas({102});
    hands::press(c->btnEnvia);
    EXPECT_EQ(situacao(102), "D") << log(*c).toStdString();
    EXPECT_TRUE(log(*c).contains("Código 539")) << log(*c).toStdString();
}

TEST_F(Nativo, NotaSemCampoObrigatorioRecusadaSemEnvio) {
    auto c = consoleNaTela();
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = NULL WHERE ID_NOTA_FISCAL = 101");
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    EXPECT_EQ(sefaz.requestCount(), 0);
    EXPECT_TRUE(log(*c).contains("natOp")) << log(*c).toStdString();
    EXPECT_EQ(situacao(101), "P");  // left in processing, resolved later
}

TEST_F(Nativo, SelecaoForaDeDigitacaoRecusada) {
    auto c = consoleNaTela();
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    c->selecionarNotas({101});
    prompts->answer(ui::mrOk, "Somente é permitido enviar NFe em Digitação");
    hands::press(c->btnEnvia);
    c->selecionarNotas({});
    prompts->answer(ui::mrOk, "Selecione uma nota para prosseguir");
    hands::press(c->btnEnvia);
    EXPECT_EQ(sefaz.requestCount(), 0);
}

TEST_F(Nativo, ResolvePelaChaveEPeloRecibo) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A");
    // Left in processing: the resolve by key reads the authorised note back.
    executa(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL, ARQUIVO_NFE = NULL WHERE "
        "ID_NOTA_FISCAL = 101");
    hands::press(c->btnResolve);
    EXPECT_EQ(situacao(101), "A") << log(*c).toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                     .toString()
                     .isEmpty());
    // A note without key goes back to typing.
    executa(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = NULL WHERE ID_NOTA_FISCAL = 102");
    c->selecionarNotas({102});
    hands::press(c->btnResolve);
    EXPECT_EQ(situacao(102), "D");
    EXPECT_TRUE(log(*c).contains("NFe Resolvida!!"));

    // A batch of two by its receipt, the user agreeing to resolve the whole receipt.
    auto d = consoleNaTela();
    executa(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL, NUMERO_DOCUMENTO = 605 WHERE "
        "ID_NOTA_FISCAL = 101");
    sefaz.setProcessingRounds(1);  // the only receipt query of the send answers 105
    d->intervalos = {"0", "0"};
    d->selecionarNotas({101, 102});
    hands::press(d->btnEnvia);
    ASSERT_EQ(situacao(101), "P") << log(*d).toStdString();
    ASSERT_EQ(situacao(102), "P");
    d->selecionarNotas({101});
    prompts->answer(ui::mrYes, "Deseja resolver todos os documentos");
    hands::press(d->btnResolve);
    EXPECT_EQ(situacao(101), "A") << log(*d).toStdString();
    EXPECT_EQ(situacao(102), "A") << log(*d).toStdString();
}

TEST_F(Nativo, ResolveDeNotaCanceladaNaSefazRodaOCancelamentoDoBanco) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    // Cancelled at the authority while the note was left in processing here.
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    const QString protocolo =
        valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    const QString evento = c->spdNFe->CancelarNF(chave, protocolo, "Cancelada em outra estacao",
                                                 formatarDataHoraEvento("-04:00", db::serverNow()), 1, "-04:00");
    ASSERT_TRUE(evento.contains("<cStat>135</cStat>")) << evento.toStdString();
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");

    c->selecionarNotas({101});
    hands::press(c->btnResolve);
    EXPECT_EQ(situacao(101), "C") << log(*c).toStdString();
    // The database cancellation ran (stock and finance reversal, with its user and justification).
    EXPECT_FALSE(valor("SELECT USUARIO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
              "Erro na Digitação da Nota Fiscal");
    // The answer's protocol, registration date and XML.
    const QString xml = valor("SELECT XML_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_TRUE(xml.contains("110111")) << xml.toStdString();
    const QString registro = extrairTag(xml.mid(xml.indexOf("<retEvento")), "<dhRegEvento", "</dhRegEvento");
    ASSERT_FALSE(registro.isEmpty());
    EXPECT_EQ(valor("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL "
                    "WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              converterDataHoraSefaz(registro));
    EXPECT_EQ(valor("SELECT PROTOCOLO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
              extrairTag(evento, "<nProt", "</nProt"));
}

TEST_F(Nativo, StatusNormalEContingenciaComModoRestaurado) {
    auto c = consoleNaTela("BA");
    EXPECT_EQ(c->comboModo->items(), QStringList({"Normal", "SVC-RS", "EPEC"}));
    EXPECT_EQ(c->Label22->caption(), "Situação SVC-RS");
    hands::press(c->btnAtualizaStatus);
    EXPECT_EQ(c->lblSefaz->caption(), "Serviço em operação");
    EXPECT_EQ(c->lblScan->caption(), "Status do serviço não consultado - SEFAZ em Operação");

    sefaz.setStatus(108);
    prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
        .answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Contingência SVC-RS");
    hands::choose(c->comboModo, "SVC-RS");
    EXPECT_EQ(c->componenteNFe().ModoOperacao, fiscal::Modo::moSVCRS);
    EXPECT_TRUE(c->GroupBoxMotivoContingencia->isVisibleTo(c.get()));
    // "Atualiza" comes back when its timer runs out.
    EXPECT_FALSE(c->btnAtualizaStatus->isEnabled());
    c->TimerAtualizaStatus->fire();
    hands::press(c->btnAtualizaStatus);
    EXPECT_NE(c->lblSefaz->caption(), "Serviço em operação");
    EXPECT_TRUE(sefaz.requests().last().path.startsWith("/SVC-RS/"));
    EXPECT_EQ(c->componenteNFe().ModoOperacao, fiscal::Modo::moSVCRS);  // restored

    // Country 5860: "Atualiza" does nothing.
    executa("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    const int antes = sefaz.requestCount();
    c->TimerAtualizaStatus->fire();
    hands::press(c->btnAtualizaStatus);
    EXPECT_EQ(sefaz.requestCount(), antes);
    executa("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = NULL");

    auto sp = console("SP");
    EXPECT_EQ(sp->comboModo->items(), QStringList({"Normal", "SVC-AN", "EPEC"}));
    sp->atualizarStatusComponenteNFe();
    EXPECT_TRUE(sefaz.requests().last().path.startsWith("/SVC-AN/"));
    EXPECT_EQ(sp->componenteNFe().ModoOperacao, fiscal::Modo::moNormal);

    // Sending in contingency needs its motive.
    c->selecionarNotas({101});
    prompts->answer(ui::mrOk, "Informe o motivo da Contingência");
    hands::press(c->btnEnvia);
    EXPECT_EQ(situacao(101), "D");
}

TEST_F(Nativo, EpecRegistradoEConcluidoNoModoNormal) {
    auto c = consoleNaTela();
    prompts->answer(ui::mrYes, "Deseja realmente mudar").answer(ui::mrOk, "Contingência EPEC");
    hands::choose(c->comboModo, "EPEC");
    c->carregarMotivosContingencia("Falha SEFAZ;;Sem internet");  // as the opening reads them
    hands::choose(c->ComboBoxMotivoContingencia, "Falha SEFAZ");
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    EXPECT_TRUE(log(*c).contains("Finalizada transmissao EPEC")) << log(*c).toStdString();
    EXPECT_EQ(situacao(101), "P");
    EXPECT_EQ(valor("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toInt(), 4);
    // Back in normal mode the resolve sends it as a normal note.
    prompts->answer(ui::mrYes, "Deseja realmente mudar").answer(ui::mrOk, "alterado com sucesso para Normal");
    hands::choose(c->comboModo, "Normal");
    hands::press(c->btnResolve);
    EXPECT_EQ(situacao(101), "A") << log(*c).toStdString();
}

TEST_F(Nativo, CancelamentoGuardaOEventoEDanfe) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A");

    // DANFE: the preview opens its PDF; export writes the authorised XML under its key to the folder
    // chosen after the question.
    hands::press(c->btnPreview);
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].startsWith("open ") && abertos[0].contains("/Danfe")) << abertos[0].toStdString();
    abertos.clear();
    QTemporaryDir saida;
    prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?").answerFile(ui::PromptType::Folder, saida.path());
    hands::press(c->btnExporta);
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{chave + ".xml"});
    QFile exportado(QDir(saida.path()).filePath(chave + ".xml"));
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(exportado.readAll()),
              valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString());
    EXPECT_TRUE(log(*c).contains("Xml gerado com Sucesso no caminho: " + saida.path())) << log(*c).toStdString();
    // A note in typing among the selection is named and nothing is asked or written.
    c->selecionarNotas({101, 102});
    prompts->answer(ui::mrOk, "A(s) nota(s) 605 selecionada(s) não podem ser exportadas!");
    hands::press(c->btnExporta);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 1);
    // A printer that is not there: the failure is logged in red, each note on its own.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 102");
    c->selecionarNotas({101, 102});
    c->impressora = "Impressora que nao existe";
    c->RichEditLog->clear();
    prompts->answer(ui::mrOk, "Os Documentos 605 não serão impressos pois não se encontram Autorizados");
    hands::press(c->btnImprime);
    EXPECT_TRUE(log(*c).contains("NFe 604: Impressora não encontrada: Impressora que nao existe"))
        << log(*c).toStdString();
    EXPECT_EQ(prompts->pendingAnswers(), 0);

    c->selecionarNotas({101});
    cancelaPeloBotao(*c, "Cliente desistiu da compra");
    EXPECT_EQ(situacao(101), "C") << log(*c).toStdString();
    EXPECT_TRUE(valor("SELECT XML_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                    .toString()
                    .contains("110111"));
    EXPECT_FALSE(valor("SELECT PROTOCOLO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                     .toString()
                     .isEmpty());
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                  .toString(),
              "Cliente desistiu da compra");

    // A refused event (here a second one, 573) leaves the note in processing for the resolve, which reads
    // it back cancelled from the authority.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    c->selecionarNotas({101});
    cancelaPeloBotao(*c, "Cliente desistiu da compra");
    EXPECT_EQ(situacao(101), "P") << log(*c).toStdString();
    hands::press(c->btnResolve);
    EXPECT_EQ(situacao(101), "C") << log(*c).toStdString();
}

}  // namespace

namespace {

// Print and preview by each note's situation: only an authorised (or contingency) note has its DANFE; the
// others go to the conference report, which the preview shows and the PDF print sends on, and which a
// cancelled note reaches only with the company's cancelled stamp.
// On a workstation without a desktop viewer or a printer: "Preview" shows the DANFE's pages in the
// program's own preview, and "Imprime" says there is no printer, offers the print dialog and reports the
// file the DANFE went to, never a print on a default printer that does not exist.
TEST_F(Nativo, DanfeVistoNoProgramaEImpressoSemImpressora) {
    if (!report::defaultPrinter().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    DefineAbridorArquivos({});
    ui::ModalDriver driver;
    int paginas = 0;
    QString texto;
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        paginas = p.ppViewer1->pageCount();
        texto = samples::pdfText(p.ppViewer1->pdfFile());
        return int(ui::mrOk);
    });
    hands::press(c->btnPreview);
    EXPECT_GE(paginas, 1);
    EXPECT_TRUE(texto.contains("DANFE") && texto.contains(chave.left(4))) << texto.toStdString();

    executa("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 1");
    const QString destino = dir.filePath("danfe-impresso.pdf");
    prompts->answer(ui::mrYes, QString::fromUtf8("Não há impressora instalada"));
    ui::PrinterChoice escolha;
    escolha.outputFile = destino;
    prompts->answerPrinter(escolha);
    prompts->answer(ui::mrOk, "Documentos impressos no arquivo " + destino + "!");
    hands::press(c->btnImprime);
    EXPECT_TRUE(samples::pdfText(destino).contains("DANFE"));
    // Declined: nothing printed, and nothing said to be.
    prompts->answer(ui::mrNo, QString::fromUtf8("Não há impressora instalada"));
    hands::press(c->btnImprime);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_FALSE(prompts->texts().join("|").contains(QString::fromUtf8("impressora padrão")));
}

TEST_F(Nativo, ImpressaoEVisualizacaoPelaSituacaoDaNota) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    QStringList conferidas;
    ui::ModalDriver driver;
    driver.on("F_Preview", [&](ui::Form& f) {
        conferidas << static_cast<TF_Preview&>(f).ppViewer1->document()->page(0).texts().join(" ");
        return int(ui::mrOk);
    });
    const auto arquivos = [&](const QString& verbo, const QString& nome) {
        QStringList achados;
        for (const QString& a : abertos)
            if (a.startsWith(verbo + " ") && QFileInfo(a.mid(verbo.size() + 1)).fileName().startsWith(nome)) achados << a;
        return achados.size();
    };

    // The authorised note's DANFE opened (from the component's file of its XML, stored again when the note
    // had lost it), the typed one shown for checking.
    const QString xml = valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    {
        QDir().mkpath(dir.filePath("destinatario"));
        QFile arquivo(QDir(dir.filePath("destinatario"))
                          .filePath(valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                                        .toString() + "-nfe.xml"));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(xml.toUtf8());
    }
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 101");
    c->selecionarNotas({101, 102});
    hands::press(c->btnPreview);
    EXPECT_EQ(valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(), xml);
    EXPECT_EQ(arquivos("open", "Danfe"), 1);
    ASSERT_EQ(conferidas.size(), 1);
    EXPECT_TRUE(conferidas[0].contains("Conferência") && conferidas[0].contains("605")) << conferidas[0].toStdString();

    // Printing PDFs: the DANFE and the conference report both go to the default printer.
    executa("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 1");
    abertos.clear();
    prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
    hands::press(c->btnImprime);
    EXPECT_EQ(arquivos("print", "Danfe"), 1);
    EXPECT_EQ(arquivos("print", "Conferencia"), 1);

    // Printing directly, a cancelled note goes to the conference report only with the company's stamp;
    // without it the note is named as not printed. Its preview is refused without the stamp.
    executa("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 0, NFE_TARJA_CANCELADA = 1 WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 102");
    c->selecionarNotas({102});
    abertos.clear();
    prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
    hands::press(c->btnImprime);
    EXPECT_EQ(arquivos("print", "Conferencia"), 1);
    executa("UPDATE KORVA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 0 WHERE CODIGO_EMPRESA = 1");
    abertos.clear();
    prompts->answer(ui::mrOk, "Os Documentos 605 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    hands::press(c->btnImprime);
    EXPECT_TRUE(abertos.isEmpty()) << abertos.join("|").toStdString();
    conferidas.clear();
    prompts->answer(ui::mrOk, "ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!");
    hands::press(c->btnPreview);
    EXPECT_TRUE(conferidas.isEmpty());

    c->selecionarNotas({});
    prompts->answer(ui::mrOk, "Nenhum Documento Selecionado para ser Impresso!");
    hands::press(c->btnImprime);
    prompts->answer(ui::mrOk, "Nenhum Documento Selecionado para ser Impresso!");
    hands::press(c->btnPreview);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// An NFC-e is cancelled through its own component, and its point-of-sale coupon is marked cancelled with
// the note.
TEST_F(Nativo, CancelamentoDaNFCePeloSeuComponenteMarcaOCupom) {
    {
        auto c = consoleNaTela();
        c->selecionarNotas({101});
        hands::press(c->btnEnvia);
    }
    ASSERT_EQ(situacao(101), "A");
    executa("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
            "VALUES (65, '65', 'Nota Fiscal de Consumidor Eletrônica')");
    executa("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, SITUACAO) VALUES (9081, 1, 'A')");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 65, ID_CUPOM = 9081 WHERE ID_NOTA_FISCAL = 101");
    {
        QSettings ini(config, QSettings::IniFormat);
        ini.setValue("Servidores/NFCe_Padrao_2_NFeRecepcaoEvento4", sefaz.baseUrl() + "/ws/NFeRecepcaoEvento4");
        ini.setValue("Servidores/NFCe_Padrao_2_NFeConsultaProtocolo4", sefaz.baseUrl() + "/ws/NFeConsultaProtocolo4");
    }
    auto c = console();
    c->spdNFe->CaminhoCertificado = dir.filePath("sem-certificado.pfx");  // only the NFC-e component can sign
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        ComponenteFiscal& nfce = *n.spdNFCe;
        nfce.LoadConfig(config);
        nfce.CNPJ = "78393592000146";
        nfce.UF = "MS";
        nfce.CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        nfce.SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        cancelaPeloBotao(n, "Cliente desistiu da compra");
        return int(ui::mrOk);
    });
    c->gerenciarNFe(101);
    EXPECT_EQ(situacao(101), "C") << log(*c).toStdString();
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9081").toString(), "C");
    EXPECT_EQ(valor("SELECT CANCELAMENTO_MOTIVO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9081").toString(),
              "Cliente desistiu da compra");
}

// The selection is checked before the cancel dialog: a note that is not authorised refuses the whole
// cancellation; a note whose order has a return occurrence is announced and left out.
TEST_F(Nativo, CancelamentoRecusaSelecaoComNotaNaoAutorizadaOuOcorrencia) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    auto c = consoleNaTela();
    c->selecionarNotas({101, 102});
    prompts->answer(ui::mrOk, "Não é permitido o cancelamento da(s) nota(s) 605 pois somente é permitido o "
                              "cancelamento de notas fiscais Autorizadas! ");
    hands::press(c->btnCancela);
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(sefaz.requestCount(), 0);

    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, SEQUENCIAL_PEDIDO = 9950 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    executa("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) "
            "VALUES (1, 9950)");
    c->selecionarNotas({101});
    prompts->answer(ui::mrOk, "Nota fiscal [00000604] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
    prompts->answer(ui::mrOk, "Atenção! Selecione uma nota para prosseguir! ");
    hands::press(c->btnCancela);
    EXPECT_EQ(situacao(101), "A");
    EXPECT_EQ(sefaz.requestCount(), 0);
}

TEST_F(Nativo, AberturaPelaNotaPreparaModoStatusEAmbiente) {
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& console = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(console.lblAmbiente->caption(), "Homologação");
        EXPECT_EQ(console.lblSefaz->caption(), "Serviço em operação");
        EXPECT_EQ(console.comboModo->items(), QStringList({"Normal", "SVC-RS", "EPEC"}));
        EXPECT_EQ(console.ComboBoxMotivoContingencia->items(), QStringList({"Falha SEFAZ", "Sem internet"}));
        EXPECT_FALSE(console.GroupBoxMotivoContingencia->isVisibleTo(&console));
        EXPECT_EQ(console.caption(), "Gerenciador e-Doc");
        // One note: nothing to select among, none of the load's, CT-e's or term's buttons.
        for (QWidget* w : std::initializer_list<QWidget*>{console.b_SelecionarTodos, console.b_DesmarcarTodos,
                                                          console.b_InverterSelecao, console.btnExportaRomaneioExcel,
                                                          console.btnDesfazer, console.btnAverbarSeguro,
                                                          console.btnTermoCompromisso, console.BtnCertificados})
            EXPECT_FALSE(w->isVisibleTo(&console)) << w->objectName().toStdString();
        console.grab().save("/tmp/edoc2_nfe.png");
        hands::press(console.btnEnvia);
        return int(ui::mrOk);
    });
    const TNFe r = c->gerenciarNFe(101);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.chave_acesso.size(), 44);

    // A note its view keeps hidden is not managed: the console is not shown.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET VISUALIZAR = 0 WHERE ID_NOTA_FISCAL = 102");
    bool mostrado = false;
    driver.on("F_eDoc_Nativo", [&](ui::Form&) {
        mostrado = true;
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    console()->gerenciarNFe(102);
    EXPECT_FALSE(mostrado);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The note tab's pop-up copies the note's key; a company of country 5860 also sees every non-empty log line
// in a warning box, an empty line shows none.
TEST_F(Nativo, ChaveCopiadaELogEmCaixaNoPais5860) {
    const QString chave = "50250678393592000146550010000006051044173020";
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chave + "' WHERE ID_NOTA_FISCAL = 102");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& console = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(ui::popupMenu(console.TabSheetNFe), console.ppChaveAcesso);
        hands::press(console.CopiarChaveAcesso1);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(102);
    EXPECT_EQ(prompts->clipboardText(), chave);

    c->exibirLog("Consultando...", Qt::black);
    EXPECT_TRUE(prompts->texts().filter("Ocorreu um erro").isEmpty());
    executa("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    prompts->answer(ui::mrOk, "Segue abaixo o erro retornado.\r539 - Duplicidade");
    c->exibirLog("539 - Duplicidade", Qt::red);
    c->exibirLog({}, Qt::red);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(prompts->texts().filter("Ocorreu um erro").size(), 1);
    EXPECT_TRUE(log(*c).contains("539 - Duplicidade"));
    executa("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = NULL");
}

// The note tab shows the one note in labels as the database has it: on opening, after the send (situation,
// protocol with its date) and after a confirmed cancellation (the group with the cancellation's protocol and
// user); the key's label offers the copy. A note opened already cancelled shows the group at once.
TEST_F(Nativo, AbaDaNotaMostraANotaEOCancelamento) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234.5, ID_ENTIDADE_DEST = 9001, USUARIO_CRIACAO = 'MARIA' "
            "WHERE ID_NOTA_FISCAL = 101");
    const auto texto = [](QWidget& w, const char* nome) {
        auto* l = w.findChild<QLabel*>(nome);
        return l ? l->text() : QString("<sem %1>").arg(nome);
    };
    const auto visivel = [](QWidget& janela, const char* nome) {
        auto* w = janela.findChild<QWidget*>(nome);
        return w && w->isVisibleTo(&janela);
    };
    const auto protocolo = [this](const char* numero, const char* data) {
        return valor(QString("SELECT %1 || ' - ' || TO_CHAR(%2, 'dd/mm/yyyy HH24:MI:SS') FROM KORVA_NFE.NOTA_FISCAL "
                             "WHERE ID_NOTA_FISCAL = 101")
                         .arg(numero, data))
            .toString();
    };
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        hands::type(d.MemoJustificativaCancelamento, "Cliente desistiu da compra", hands::Leave::Stay);
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    bool aberto = false;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        EXPECT_EQ(n.TabSheetNFe->caption(), "NFe");
        const QList<std::pair<const char*, QString>> abertura = {
            {"lblIdNota", "101"},         {"lblTipo", "Saída"},        {"lblDocumento", "604"},
            {"lblEntidade", "9001"},      {"lblRazaoSocial", "Casa de Carnes Paulista"},
            {"lblValor", "1.234,50"},     {"lblSituacao", "Digitação"}, {"lblModo", "Normal"},
            {"lblFeitoPor", "MARIA"}};
        for (const auto& [nome, esperado] : abertura) EXPECT_EQ(texto(n, nome), esperado) << nome;
        EXPECT_TRUE(texto(n, "lblDataEmissao").startsWith("15/06/2025")) << texto(n, "lblDataEmissao").toStdString();
        EXPECT_FALSE(visivel(n, "GroupCancelamento"));
        n.grab().save("/tmp/nfetab_nfe.png");

        hands::press(n.btnEnvia);
        EXPECT_EQ(texto(n, "lblSituacao"), "Autorizada") << log(n).toStdString();
        EXPECT_EQ(texto(n, "lblProtocolo"), protocolo("NUMERO_PROTOCOLO", "DATA_AUTORIZACAO"));
        EXPECT_TRUE(texto(n, "lblProtocolo").contains(QRegularExpression("^\\d+ - \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")))
            << texto(n, "lblProtocolo").toStdString();
        const QString chave =
            valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
        EXPECT_EQ(texto(n, "lblChaveAcesso"), chave);
        EXPECT_EQ(ui::popupMenu(n.findChild<QWidget*>("lblChaveAcesso")), n.ppChaveAcesso);
        hands::press(n.CopiarChaveAcesso1);
        EXPECT_EQ(prompts->clipboardText(), chave);

        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) NFe(s)?");
        hands::press(n.btnCancela);
        EXPECT_EQ(texto(n, "lblSituacao"), "Cancelada") << log(n).toStdString();
        EXPECT_TRUE(visivel(n, "GroupCancelamento"));
        EXPECT_EQ(texto(n, "lblProtocoloCancelamento"), protocolo("PROTOCOLO_CANCELAMENTO", "DATA_CANCELAMENTO"));
        EXPECT_FALSE(texto(n, "lblProtocoloCancelamento").startsWith(" - "));
        EXPECT_EQ(texto(n, "lblUsuarioCancelamento"),
                  valor("SELECT USUARIO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString());
        EXPECT_FALSE(texto(n, "lblUsuarioCancelamento").isEmpty());
        n.grab().save("/tmp/nfetab_nfe_cancelada.png");
        return int(ui::mrOk);
    });
    EXPECT_EQ(c->gerenciarNFe(101).situacao, "C");
    ASSERT_TRUE(aberto);

    aberto = false;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        aberto = true;
        EXPECT_TRUE(visivel(f, "GroupCancelamento"));
        EXPECT_EQ(texto(f, "lblSituacao"), "Cancelada");
        return int(ui::mrOk);
    });
    console()->gerenciarNFe(101);
    EXPECT_TRUE(aberto);
}

TEST_F(Nativo, InutilizacaoDeNumeros) {
    auto c = console();
    const TRetornoManager r = c->InutilizarNFe("2025", "78393592000146", "55", "1", "700", "705",
                                               "Numeracao pulada por falha do sistema");
    EXPECT_EQ(r.codigoRetorno, "102") << r.descricaoRetorno.toStdString();
    EXPECT_FALSE(r.protocolo.isEmpty());
}

TEST_F(Nativo, CertificadoVencidoNaoReabreOStatus) {
    QTemporaryDir pasta;
    fakes::TestPkiOptions vencido;
    // Ended the day before the system's clock, whatever hour the machine is at.
    vencido.clientNotAfter = db::serverNow().addDays(-1).toSecsSinceEpoch();
    const fakes::TestPki pki(pasta.path().toStdString(), vencido);
    for (const bool expirado : {false, true}) {
        auto c = consoleNaTela();
        if (expirado) {
            c->componenteNFe().CaminhoCertificado = QString::fromStdString(pki.clientPfx);
            c->componenteNFe().SenhaCertificado = QString::fromStdString(pki.pfxPassword);
        }
        EXPECT_TRUE(c->TimerAtualizaStatus->enabled());  // on from the start
        c->TimerAtualizaStatus->setEnabled(false);
        hands::press(c->btnAtualizaStatus);
        // A valid certificate gives the button back with the timer; an expired one does not.
        EXPECT_FALSE(c->btnAtualizaStatus->isEnabled());
        EXPECT_EQ(c->TimerAtualizaStatus->enabled(), !expirado);
        c->TimerAtualizaStatus->setEnabled(false);
        if (!expirado) {
            c->TimerAtualizaStatus->setEnabled(true);
            c->TimerAtualizaStatus->fire();
            EXPECT_TRUE(c->btnAtualizaStatus->isEnabled());
            EXPECT_FALSE(c->TimerAtualizaStatus->enabled());
        }
        EXPECT_EQ(c->componenteNFe().VencimentoCertificado() < db::serverNow(), expirado);
    }
}

}  // namespace

namespace {

class Romaneio : public Nativo {
  protected:
    void SetUp() override {
        Nativo::SetUp();
        // A load of 52 notes: 101 and 102 and fifty more copies of 102.
        executa(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO) VALUES (7001, 7001, 1, 900)");
        for (int id = 101; id <= 152; ++id) {
            if (id > 102)
                executa(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                                "TIPO_DOCUMENTO, NUMERO_DOCUMENTO, "
                                "SERIE, SITUACAO, FORMA_EMISSAO, DATA_SAIDA_ENTRADA) VALUES (%1, 1, 1, %2, "
                                "'1', 'D', 1, "
                                "TO_DATE('16/06/2025', 'DD/MM/YYYY'))")
                            .arg(id)
                            .arg(1000 - id));  // numbers run against the ids
            executa(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, "
                            "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) "
                            "VALUES (%1, %1, 7001, 1)")
                        .arg(id));
        }
        // Sent again from the button once the trip is pending again.
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 900");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 900)");
    }
    // A load console marking only the given notes and sending them; the log it ended with.
    QString enviarNotasDaCarga(const QList<double>& ids) {
        auto c = console();
        QString texto;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            marcarNotas(n, ids);
            hands::press(n.btnEnvia);
            texto = n.RichEditLog->toPlainText();
            return int(ui::mrOk);
        });
        c->gerenciarRomaneio();
        return texto;
    }
    // "Desfazer Faturamento" on the given notes, confirmed, with the message that follows answered.
    void desfazer(TF_eDoc_Nativo& n, const QList<double>& ids, const QString& mensagem) {
        marcarNotas(n, ids);
        prompts->answer(ui::mrYes, "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
            .answer(ui::mrOk, mensagem);
        hands::press(n.btnDesfazer);
    }
    // Only the given notes of the load list ticked.
    static void marcarNotas(TF_eDoc_Nativo& n, const QList<double>& ids) {
        hands::press(n.b_DesmarcarTodos);
        korva::test::marcaNaGrade(n.DBTVRomaneio, "ID_NOTA_FISCAL", ids);
    }
    QList<int> selecionadas(TF_eDoc_Nativo& c) {
        QList<int> ids;
        for (c.Q_Romaneio->first(); !c.Q_Romaneio->eof(); c.Q_Romaneio->next())
            if (c.Q_Romaneio->fieldByName("SEL").asInteger() == 1)
                ids << c.Q_Romaneio->fieldByName("ID_NOTA_FISCAL").asInteger();
        return ids;
    }
};

// Loads that hold no notes: nothing to manage, the console is not shown, and the list of loads is cleared.
TEST_F(Romaneio, CargaSemNotasNaoMostraOConsole) {
    executa("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 901)");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [](ui::Form&) { return int(ui::mrOk); });
    c->gerenciarRomaneio();
    EXPECT_TRUE(driver.runs().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
}

// The load's manifests (through its master load) or the trip CT-e's, closed for edition, show on the
// manifest tab beside the list, none selected; a console without any keeps the tab hidden.
TEST_F(Romaneio, ManifestosDaCargaEDaViagemNaAbaMDFe) {
    for (const char* sql : {
             "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, SEQUENCIAL_ROMANEIO, "
             "ID_CTE_VIAGEM, SITUACAO_FECHAMENTO) VALUES (801, 1, 12, 'D', 800, NULL, 'F')",
             "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, SEQUENCIAL_ROMANEIO, "
             "ID_CTE_VIAGEM, SITUACAO_FECHAMENTO) VALUES (802, 1, 11, 'D', 800, NULL, NULL)",
             "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, SEQUENCIAL_ROMANEIO, "
             "ID_CTE_VIAGEM, SITUACAO_FECHAMENTO) VALUES (803, 1, 10, 'D', 900, NULL, 'F')",
             "INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, SEQUENCIAL_ROMANEIO, "
             "ID_CTE_VIAGEM, SITUACAO_FECHAMENTO) VALUES (804, 1, 9, 'D', NULL, 77, 'F')"})
        executa(sql);
    auto manifestos = [](TF_eDoc_Nativo& n) {
        QList<int> ids;
        for (n.Q_MDFe->first(); !n.Q_MDFe->eof(); n.Q_MDFe->next()) {
            EXPECT_EQ(n.Q_MDFe->fieldByName("SEL").asInteger(), 0);
            ids << int(n.Q_MDFe->fieldByName("ID_MDFE").asInteger());
        }
        return ids;
    };

    // Without a master the load's own manifests; a split load sees its master's.
    for (const auto& [mestre, esperado] : {std::pair<QString, QList<int>>{"NULL", {803}}, {"800", {801}}}) {
        executa("DELETE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 900");
        executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
                "VALUES (900, 1, " + mestre + ")");
        // Sent again from the button once the trip is pending again.
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 900");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 900)");
        auto c = console();
        ui::ModalDriver driver;
        bool aberto = false;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            aberto = true;
            EXPECT_TRUE(n.TabSheetRomaneio->tabVisible());
            EXPECT_TRUE(n.TabSheetMDFe->tabVisible());
            EXPECT_EQ(n.PageControl1->activePage(), n.TabSheetRomaneio);
            EXPECT_EQ(manifestos(n), esperado);
            // Turning to the manifest tab and back sets up each kind's label, buttons and modes.
            hands::pickTab(n, "TabSheetMDFe");
            EXPECT_EQ(n.LblDanfeDacte->caption(), "DAMDFE");
            EXPECT_EQ(n.comboModo->items(), QStringList({"Normal", "Contingência"}));
            EXPECT_TRUE(n.btnEncerra->isVisibleTo(&n));
            // The load's receipts, documents, invalidation and certificates are not offered for a manifest.
            for (QWidget* w : std::initializer_list<QWidget*>{n.btnTermoCompromisso, n.btnComprovante, n.btnDocumentos,
                                                              n.btnInutiliza, n.BtnCertificados, n.btnInserirCondutor})
                EXPECT_FALSE(hands::whyUnusable(w).isEmpty()) << w->objectName().toStdString();
            for (QWidget* w : std::initializer_list<QWidget*>{n.btnEncerra, n.btnPreview, n.btnExporta})
                EXPECT_EQ(hands::whyUnusable(w), QString()) << w->objectName().toStdString();
            EXPECT_EQ(manifestos(n), esperado);
            hands::pickTab(n, "TabSheetRomaneio");
            EXPECT_EQ(n.LblDanfeDacte->caption(), "DANFE");
            EXPECT_EQ(n.comboModo->items(), QStringList({"Normal", "SVC-RS", "EPEC"}));
            EXPECT_EQ(n.comboModo->text(), "Normal");
            EXPECT_FALSE(n.btnEncerra->isVisibleTo(&n));
            EXPECT_TRUE(n.btnTermoCompromisso->isVisibleTo(&n));
            return int(ui::mrOk);
        });
        c->gerenciarRomaneio();
        EXPECT_TRUE(aberto);
    }

    auto viagem = console();
    EXPECT_FALSE(viagem->TabSheetMDFe->tabVisible());
    viagem->verificarMDFeViagem(0, 77);
    EXPECT_TRUE(viagem->TabSheetMDFe->tabVisible());
    EXPECT_EQ(manifestos(*viagem), QList<int>{804});

    auto nenhum = console();
    nenhum->verificarMDFeViagem(0, 78);
    EXPECT_FALSE(nenhum->TabSheetMDFe->tabVisible());
}

// "Observações" of the load: the first marked note's body remarks, changed only while every marked note is
// in typing; a marking holding a cancelled note opens them to be read.
TEST_F(Romaneio, ObservacoesDaNotaDaCargaEmDigitacao) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 103");
    QStringList somenteLeitura;
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDocObservacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        somenteLeitura << (d.DBMemo1->isReadOnly() ? "leitura" : "escrita");
        if (!d.DBMemo1->isReadOnly()) {
            d.DBMemo1->setPlainText("Entregar na doca 3");
            hands::press(d.B_Grava);
        }
        return int(ui::mrOk);
    });
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        marcarNotas(n, {});
        prompts->answer(ui::mrOk, "Selecione uma nota para prosseguir!");
        hands::press(n.btnObservacoesRomaneio);
        marcarNotas(n, {101, 102});
        prompts->answer(ui::mrOk, "Somente é permitido alterar observações de notas fiscais em digitaçao!");
        hands::press(n.btnObservacoesRomaneio);
        marcarNotas(n, {103});
        hands::press(n.btnObservacoesRomaneio);
        marcarNotas(n, {101});
        hands::press(n.btnObservacoesRomaneio);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(somenteLeitura, QStringList({"leitura", "escrita"}));
    EXPECT_EQ(valor("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 101").toString().trimmed(),
              "Entregar na doca 3");
}

TEST_F(Romaneio, SelecaoPorIdLimiteDe50EDataDeFaturamento) {
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(n.Q_Romaneio->recordCount(), 52);
        prompts->answer(ui::mrYes, "Deseja selecionar apenas as 50 primeiras NFe´s ?");
        hands::press(n.b_SelecionarTodos);
        EXPECT_EQ(selecionadas(n).size(), 50);
        hands::press(n.b_InverterSelecao);
        EXPECT_EQ(selecionadas(n).size(), 2);
        hands::press(n.b_DesmarcarTodos);
        EXPECT_TRUE(selecionadas(n).isEmpty());
        prompts->answer(ui::mrNo, "Deseja selecionar apenas as 50 primeiras NFe´s ?");
        hands::press(n.b_SelecionarTodos);
        EXPECT_EQ(selecionadas(n).size(), 52);
        // Only 101 goes: the selection is what the grid marks.
        marcarNotas(n, {101});
        // The billing date of the console is not open: nothing is sent.
        n.parametroControleDataFaturamento(1, "16/06/2025", 1);
        const int pedidos = sefaz.requestCount();  // the status queries of the opening
        prompts->answer(ui::mrOk, "A Data de Faturamento escolhida não foi aberta");
        hands::press(n.btnEnvia);
        executa(
            "INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) "
            "VALUES (TO_DATE('16/06/2025', 'DD/MM/YYYY'), 1, 'F')");
        prompts->answer(ui::mrOk, "A Data de Faturamento escolhida está Fechada");
        hands::press(n.btnEnvia);
        EXPECT_EQ(sefaz.requestCount(), pedidos);
        executa("UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A'");
        executa(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TO_DATE('16/06/2025 09:00', 'DD/MM/YYYY "
            "HH24:MI') WHERE ID_NOTA_FISCAL IN (101, 102)");
        marcarNotas(n, {101});
        hands::press(n.btnEnvia);
        EXPECT_EQ(situacao(101), "A") << log(n).toStdString();
        EXPECT_EQ(situacao(102), "D");
        // The list shows the sent note's new situation, still the only one selected.
        EXPECT_EQ(selecionadas(n), QList<int>({101}));
        n.Q_Romaneio->locate("ID_NOTA_FISCAL", 101);
        EXPECT_EQ(n.Q_Romaneio->fieldByName("SITUACAO").asString(), "A");
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14").toInt(), 0);
}

}  // namespace

namespace {

TEST_F(Nativo, ControleEpecBarraVermelhaEIntervalo) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});  // the console's company
    executa(
        "UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 0 WHERE "
        "CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrOk, "Intervalo para o Controle de Contingência EPEC não configurado");
    EXPECT_FALSE(c->HabilitarControleContingenciaEPEC(true));
    EXPECT_FALSE(c->TimerStandBy->enabled());

    executa("UPDATE KORVA_NFE.PARAMETROS SET CONTROLE_EPEC_INTERVALO = 5 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(c->HabilitarControleContingenciaEPEC(true));
    EXPECT_TRUE(c->TimerStandBy->enabled());
    EXPECT_EQ(c->TimerStandBy->interval(), 300000);
    // Only the two notes below are pending in EPEC.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE SITUACAO = 'P'");
    c->TimerStandBy->fire();
    EXPECT_FALSE(c->pnlAlerta->isVisibleTo(c.get()));
    for (int id : {101, 102})
        executa(QString("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 4, "
                        "CHAVE_ACESSO = '5025067839359200014655001000000%1' WHERE ID_NOTA_FISCAL = %1")
                    .arg(id));
    c->TimerStandBy->fire();
    EXPECT_TRUE(c->pnlAlerta->isVisibleTo(c.get()));
    EXPECT_EQ(c->lblTextoDocumentosPendentes->caption(),
              "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    // In a contingency mode the bar is left as it is; the list of pending notes needs the normal mode.
    c->comboModo->setItemIndex(2);
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    c->TimerStandBy->fire();
    EXPECT_EQ(c->lblTextoDocumentosPendentes->caption(),
              "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    prompts->answer(ui::mrOk, "A forma de emissão deve estar no Modo Normal");
    hands::press(c->btnContingencia);
    // Off: the timer stops whatever is asked.
    executa("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 0 WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(c->HabilitarControleContingenciaEPEC(true));
    EXPECT_FALSE(c->TimerStandBy->enabled());
}

}  // namespace

namespace {

TEST_F(Nativo, ChaveReferenciadaUmaVezSo) {
    // The same note referenced again from the documents of the exit: written once.
    executa(
        "INSERT INTO KORVA_NFE.NOTA_FISCAL_REFERENCIADA (ID_NOTA_FISCAL, TIPO_REFERENCIA, CHAVE_ACESSO) "
        "VALUES (101, 'SAIDA_DOCUMENTOS', '50250678393592000146550010000005991028190690')");
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    const QString xml =
        valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_EQ(xml.count("<refNFe>50250678393592000146550010000005991028190690</refNFe>"), 1);
    EXPECT_EQ(xml.count("<NFref>"), 2);  // the key and the producer's note
}

TEST_F(Nativo, NotaDeConsumidorSoPeloPdv) {
    executa(
        "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
        "VALUES (65, '65', 'Nota Fiscal de Consumidor Eletrônica')");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 65 WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        // The NFC-e component of the note: "Normal" only, no contingency motive.
        EXPECT_TRUE(n.spdNFCe != nullptr);
        EXPECT_EQ(n.comboModo->items(), QStringList({"Normal"}));
        EXPECT_FALSE(n.GroupBoxMotivoContingencia->isVisibleTo(&n));
        prompts->answer(ui::mrOk, "O envio de documento NFC-e deve ser feito pelo PDV!");
        hands::press(n.btnEnvia);
        prompts->answer(ui::mrOk, "Resolver documento NFC-e deve ser feito pelo PDV!");
        hands::press(n.btnResolve);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(101);
    EXPECT_EQ(situacao(101), "D");
}

}  // namespace

namespace {

// The demo load of the component-mode company, billed from the console the factory opens for it.
TEST_F(Nativo, CargaDeDemonstracaoAutorizadaPelaFabrica) {
    DefinePastaProgramaHost(dir.path());
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = '%1', SENHA_CERTIFICADO = '%2' "
                    "WHERE CODIGO_EMPRESA = 2")
                .arg(QString::fromStdString(fakes::testPki().clientPfx),
                     QString::fromStdString(fakes::testPki().pfxPassword)));
    IImplementsEdoc* edoc = nullptr;
    criarTelaEdoc(0, edoc, 2);
    ASSERT_TRUE(dynamic_cast<TF_eDoc_Nativo*>(edoc));
    InsereClausulaIn(14, 9200);
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        n.intervalos = {"0", "2"};
        n.esperaInicialRecibo = 0;
        EXPECT_EQ(n.Q_Romaneio->recordCount(), 2);
        EXPECT_EQ(n.lblSefaz->caption(), "Serviço em operação");
        hands::press(n.btnEnvia);
        EXPECT_EQ(situacao(2101), "A") << log(n).toStdString();
        return int(ui::mrOk);
    });
    edoc->gerenciarRomaneio();
    for (int id : {2101, 2102}) {
        EXPECT_EQ(situacao(id), "A");
        EXPECT_TRUE(sefaz.isAuthorised(
            valor(QString("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id))
                .toString()));
    }
    LimparParametrosEdoc();
    DefinePastaProgramaHost({});
}

}  // namespace

namespace {

TEST_F(Nativo, ModosDoCTePorEstadoEFsdaDesabilitado) {
    executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) "
            "VALUES (801, 1, 10, '1', 'D', 1)");
    // The CT-e tab as its opening shows it, for the component's state; no CT-e certificate is configured.
    const auto naAbaCTe = [&](const QString& uf, const std::function<void(TF_eDoc_Nativo&)>& passos) {
        LimpaClausulaIn(15);
        InsereClausulaIn(15, 801);
        auto c = console();
        c->spdCTe->UF = uf;
        prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
        bool aberto = false;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            aberto = true;
            passos(static_cast<TF_eDoc_Nativo&>(f));
            return int(ui::mrOk);
        });
        c->gerenciarCTe();
        EXPECT_TRUE(aberto);
    };
    // A null parameter permits FS-DA.
    naAbaCTe("SP", [&](TF_eDoc_Nativo& n) {
        EXPECT_TRUE(n.vPermiteContigenciaFSDA);
        EXPECT_EQ(n.comboModo->items(), QStringList({"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}));
        EXPECT_EQ(n.Label22->caption(), "Situação SVC-SP");
        const struct {
            const char* modo;
            int codigo;
            TF_eDoc_Nativo::ModoCTe componente;
        } casos[] = {{"SVC-SP", 8, TF_eDoc_Nativo::ModoCTe::moSVCSP},
                     {"EPEC", 4, TF_eDoc_Nativo::ModoCTe::moEPEC},
                     {"NFF", 3, TF_eDoc_Nativo::ModoCTe::moNFF},
                     {"FS-DA", 5, TF_eDoc_Nativo::ModoCTe::moFSDA},
                     {"Normal", 1, TF_eDoc_Nativo::ModoCTe::moNormal}};
        for (const auto& k : casos) {
            SCOPED_TRACE(k.modo);
            prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
                .answer(ui::mrOk, "Modo de Emissão alterado com sucesso");
            hands::choose(n.comboModo, k.modo);
            EXPECT_EQ(n.lerFormaEmissaoCTe().codigo, k.codigo);
            EXPECT_EQ(n.modoCTe, k.componente);
        }
        // Answering No leaves the mode.
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(n.comboModo, "EPEC");
        EXPECT_EQ(n.modoCTe, TF_eDoc_Nativo::ModoCTe::moNormal);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    });

    // Not permitted: greyed and not selectable: choosing it goes back to the last entry taken.
    executa("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    naAbaCTe("BA", [&](TF_eDoc_Nativo& n) {
        EXPECT_FALSE(n.vPermiteContigenciaFSDA);
        EXPECT_EQ(n.comboModo->items(), QStringList({"Normal", "FS-DA (Desabilitado)", "SVC-RS", "EPEC", "NFF"}));
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        hands::choose(n.comboModo, "SVC-RS");
        prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
        EXPECT_NONFATAL_FAILURE(hands::choose(n.comboModo, "FS-DA (Desabilitado)"), "did not take");
        EXPECT_EQ(n.comboModo->itemIndex(), 2);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        // A list that closes on the marked entry (no control leaves it there once its change has run) goes
        // back to "Normal".
        n.comboModo->setItemIndex(1);
        prompts->answer(ui::mrOk, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        n.comboModoCloseUp();
        EXPECT_EQ(n.comboModo->itemIndex(), 0);
        EXPECT_EQ(n.modoCTe, TF_eDoc_Nativo::ModoCTe::moNormal);
    });
}

}  // namespace

namespace {

// The CT-e package's undoing of a trip's billing, recorded (the package belongs to the CT-e tables' owner).
QStringList desfaturados;

void registrarDesfaturamento(db::Connection& conexao) {
    db::Routine r;
    r.name = "KORVA_FIS.PKG_CTE.DESFATURAR_CTE";
    r.kind = db::Routine::Kind::Procedure;
    r.params = {"P_ID_CTE_VIAGEM", "P_ID_CTE"};
    r.minArgs = r.maxArgs = 2;
    r.fn = [](db::RoutineCall& call) {
        desfaturados << QString("%1/%2").arg(call.arg(0).toInt()).arg(call.arg(1).toInt());
        return QVariant();
    };
    db::RoutineRegistry::instance().add(r);
    r.name = "KORVA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO";
    r.params = {"P_SEQUENCIAL_ROMANEIO", "P_ID_CTE"};
    r.fn = [](db::RoutineCall& call) {
        desfaturados << QString("carga %1/%2").arg(call.arg(0).toInt()).arg(call.arg(1).toInt());
        return QVariant();
    };
    db::RoutineRegistry::instance().add(r);
    conexao.registerFunctions();
}

TEST_F(Nativo, AbaCTeListaSelecaoPorIdEModos) {
    desfaturados.clear();
    registrarDesfaturamento(db_->host());
    auto vazio = console();
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    vazio->gerenciarCTe();  // nothing listed: not shown

    // Two CT-e with the same number in two series.
    executa(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
        "FORMA_EMISSAO) VALUES (801, 1, 10, '1', 'D', 1)");
    executa(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
        "FORMA_EMISSAO, TIPO_CTE, ID_ENTIDADE_DESTINATARIO, DEST_NOME, VALOR_PRESTACAO_SERVICO_TOTAL, "
        "USUARIO_CRIACAO) VALUES (802, 1, 10, '2', 'A', 1, 1, 97600, 'Frigovale', 1234.5, 'FATURISTA')");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 801)");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 802)");
    auto c = console();
    c->spdCTe->UF = "MS";
    // No CT-e certificate is configured here: the console says so and opens all the same.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(n.LblDanfeDacte->caption(), "DACTE");
        EXPECT_EQ(n.comboModo->items(), QStringList({"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}));
        // The tab lists both for the user to tick.
        EXPECT_TRUE(n.cxGridDBTCTeAvulso->isVisible());
        EXPECT_EQ(n.cxGridDBTCTeAvulso->model()->rowCount(), 2);
        // The CT-e in the grid's titled columns: its type, recipient, value and who typed it.
        const QStringList titulos = {"Sel", "Mod", "Esp", "Série", "Documento", "Situação", "Modo", "Tipo Cte",
                                     "Averbação", "Sit", "Destinatário", "Razão Social", "Emissão", "Valor Total",
                                     "Usuário Criação", "Chave Acesso"};
        ui::GridView* g = n.cxGridDBTCTeAvulso;
        EXPECT_EQ(g->columnCount(), titulos.size());
        for (int i = 0; i < std::min<int>(titulos.size(), g->columnCount()); ++i)
            EXPECT_EQ(g->column(i).caption, titulos[i]);
        const int linha = hands::rowShowing(g, "Complemento");
        EXPECT_GE(linha, 0);
        if (linha >= 0)
            for (const auto& [titulo, texto] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"Mod", "57"}, {"Esp", "CTe"}, {"Série", "2"}, {"Destinatário", "97600"},
                     {"Razão Social", "Frigovale"}, {"Valor Total", "1.234,50"}, {"Usuário Criação", "FATURISTA"}})
                EXPECT_EQ(g->displayedText(linha, titulo), texto) << titulo;
        EXPECT_EQ(n.selecionarCTe()->recordCount(), 1);  // the one in typing comes selected
        EXPECT_EQ(n.ctesSelecionados(), QList<double>({801}));
        hands::press(n.b_InverterSelecao);
        n.selecionarCTe();
        EXPECT_EQ(n.ctesSelecionados(), QList<double>({802}));
        hands::press(n.b_SelecionarTodos);
        n.selecionarCTe();
        EXPECT_EQ(n.ctesSelecionados(), QList<double>({801, 802}));
        return int(ui::mrOk);
    });
    c->gerenciarCTe();

    // The trip tab lists the CT-e of the listed trips, a trip issued under the company's CNPJ.
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) SELECT 976901, RAZAO_SOCIAL, CGC "
            "FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (77, 976901)");
    executa(
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (1, "
        "77, 802)");
    auto v = console();
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico a ser gerenciado");
    v->gerenciarViagem();  // no trip listed yet
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 77)");
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_TRUE(n.TabSheetViagem->tabVisible());
        EXPECT_EQ(n.Q_Viagem->recordCount(), 1);
        EXPECT_TRUE(n.cxGridDBTViagem->isVisible());
        EXPECT_EQ(n.cxGridDBTViagem->model()->rowCount(), 1);
        hands::press(n.b_SelecionarTodos);
        n.selecionarCTe();
        EXPECT_EQ(n.ctesSelecionados(), QList<double>({802}));
        // An authorised CT-e has no billing to undo.
        prompts->answer(ui::mrOk, "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!");
        hands::press(n.btnDesfazerFaturamentoCTe);
        EXPECT_TRUE(desfaturados.isEmpty());
        // The trip's remarks: a CT-e must be selected, and in typing.
        hands::press(n.b_DesmarcarTodos);
        prompts->answer(ui::mrOk, "Selecione um conhecimento para prosseguir!");
        hands::press(n.btnObservacoesViagem);
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrOk, "Somente é permitido alterar observações de conhecimento de transporte em digitaçao!");
        hands::press(n.btnObservacoesViagem);
        executa("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 802");  // back in typing
        hands::press(n.btnObservacoesViagem);
        // Undoing the trip's billing goes to the CT-e package with the trip and the CT-e.
        prompts->answer(ui::mrNo, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?");
        hands::press(n.btnDesfazerFaturamentoCTe);
        EXPECT_TRUE(desfaturados.isEmpty());
        prompts->answer(ui::mrYes, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .answer(ui::mrOk, "Processamento Concluído!");
        hands::press(n.btnDesfazerFaturamentoCTe);
        EXPECT_EQ(desfaturados, QStringList({"77/802"}));
        return int(ui::mrOk);
    });
    driver.on("F_eDocObservacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        d.DBMemo1->setPlainText("Descarga pela manhã");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    v->gerenciarViagem();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT OBSERVACOES_GERAIS FROM KORVA_FIS.CTE WHERE ID_CTE = 802").toString().trimmed(),
              "Descarga pela manhã");

    // A CT-e pointing to its own trip order belongs to that order's trip; one of a trip issued by another
    // carrier is not the company's to manage.
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (976902, 'Outra', "
            "'99.888.777/0001-66')");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (78, 976901)");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, ID_ENTIDADE_EMITENTE) VALUES (79, 976902)");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (2, 78, 0)");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (3, 79, 804)");
    executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
            "ID_CTE_VIAGEM_PEDIDO) VALUES (803, 1, 11, '1', 'D', 1, 2)");
    executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) "
            "VALUES (804, 1, 12, '1', 'D', 1)");
    executa("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 78)");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 79)");
    auto outra = console();
    bool mostrada = false;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        mostrada = true;
        ui::GridView* g = n.cxGridDBTViagem;
        EXPECT_EQ(g->model()->rowCount(), 1);
        EXPECT_GE(hands::rowShowing(g, "11"), 0);
        EXPECT_EQ(hands::rowShowing(g, "12"), -1);
        const QStringList titulos = {"Sel", "Mod", "Esp", "Série", "Documento", "Viagem", "Situação", "Modo", "Cat",
                                     "Averbação", "Sit", "Destinatário", "Razão Social", "Emissão", "Valor Total",
                                     "Usuário Criação", "Chave Acesso"};
        EXPECT_EQ(g->columnCount(), titulos.size());
        for (int i = 0; i < std::min<int>(titulos.size(), g->columnCount()); ++i)
            EXPECT_EQ(g->column(i).caption, titulos[i]);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");
    outra->gerenciarViagem();
    EXPECT_TRUE(mostrada);
}

}  // namespace

namespace {

TEST_F(Nativo, CancelamentoDoCTeNoBanco) {
    executa(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
        "FORMA_EMISSAO) "
        "VALUES (801, 1, 10, '1', 'A', 1)");
    auto c = console();
    EXPECT_THROW(c->validaRetornoCancelamentoCTe("", "220", "Rejeicao: prazo de cancelamento superior",
                                                 "Erro de digitacao", 801, "18/12/2026 10:00:00"),
                 std::runtime_error);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 801").toString(), "A");
    EXPECT_EQ(c->validaRetornoCancelamentoCTe("135260000000001", "135", "Evento registrado",
                                              "Erro de digitacao", 801, "18/12/2026 10:00:00"),
              "135");
    EXPECT_EQ(
        valor("SELECT SITUACAO || '|' || NUMERO_PROTOCOLO_CANCELAMENTO || '|' || JUSTIFICATIVA_CANCELAMENTO "
              "FROM KORVA_FIS.CTE WHERE ID_CTE = 801")
            .toString(),
        "C|135260000000001|Erro de digitacao");
    c->setarSituacaoCTeCancelado(801, "N", {"<procEventoCTe>", "</procEventoCTe>"}, "18/12/2026 10:05:00");
    EXPECT_EQ(valor("SELECT XML_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 801").toString(),
              "<procEventoCTe>\n</procEventoCTe>");
    c->setarSituacaoCTeCancelado(801, "N", {}, "18/12/2026 10:06:00");  // the stored XML stays
    EXPECT_EQ(valor("SELECT XML_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 801").toString(),
              "<procEventoCTe>\n</procEventoCTe>");
    EXPECT_EQ(db_->host().sessionValue("REPLICATION_MODE").toInt(), 0);
}

}  // namespace

namespace {

TEST_F(Nativo, ExportacaoDoXmlDoCTe) {
    executa(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, ARQUIVO_CTE) "
        "VALUES (801, 1, 10, '1', 'A', '<cteProc/>')");
    executa(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO) VALUES (802, "
        "1, 11, '1', 'D')");
    auto c = console();
    c->selecionarCTes({801, 802});
    prompts->answer(ui::mrOk, "A(s) CTe(s) 11 selecionada(s) não podem ser exportadas!");
    EXPECT_THROW(c->verificaSelecaoExportaXMLCTe(*c->selecionarCTe()), ui::Abort);
    c->selecionarCTes({});
    prompts->answer(ui::mrOk, "Atenção! Selecione uma CTe para prosseguir!");
    EXPECT_THROW(c->verificaSelecaoExportaXMLCTe(*c->selecionarCTe()), ui::Abort);
    c->selecionarCTes({801});
    EXPECT_NO_THROW(c->verificaSelecaoExportaXMLCTe(*c->selecionarCTe()));

    QTemporaryDir saida;
    c->exportarXmlDocumento("35261298765432000198570010000000101000000108", saida.path(), "<cteProc/>");
    QFile f(QDir(saida.path()).filePath("35261298765432000198570010000000101000000108.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<cteProc/>");
    // A name that would leave the folder is refused.
    prompts->answer(ui::mrOk, "Problemas ao exportar XML!");
    EXPECT_THROW(c->exportarXmlDocumento("../fora", saida.path(), "<cteProc/>"), std::runtime_error);
    EXPECT_FALSE(QFile::exists(QDir(saida.path()).filePath("../fora.xml")));
}

}  // namespace

namespace {

// A purchase order's notes: its settlements' own notes (listed by note id: two share a number), their
// return, cancelled, complement and reversed notes, none of an open settlement unless already authorised;
// the SIGSIF and ICMS-guide flags set while the console shows them and refusing the cancellation; the
// remarks of a note in typing changed from the tab's "Observações".
TEST_F(Nativo, OrdemDeCompraListaPorIdERecusaCancelamento) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 501, SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 502, SITUACAO = 'A', "
            "NUMERO_DOCUMENTO = (SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101) "
            "WHERE ID_NOTA_FISCAL = 102");
    executa("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO, SEQ_NOTA_SAIDA_DEVOLUCAO, "
            "SEQ_NOTA_ENTRADA_DEVOLUCAO) VALUES (9001, 55, 1, 611, 512)");
    executa("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (9001, 501, 'F')");
    executa("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) VALUES (9001, 502, 'P')");
    executa("INSERT INTO KORVA_PEC.ACERTO_NOTA_CANCELADA (ID_ACERTO, SEQUENCIAL_NOTA_SAIDA) VALUES (9001, 613)");
    executa("INSERT INTO KORVA_PEC.ACERTO_NOTAS_ESTORNADAS (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (9001, 515)");
    // A settlement still open: its note in typing stays out, its authorised one is listed.
    executa("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ENCERRADO) VALUES (9002, 55, 0)");
    for (int s : {516, 517})
        executa(QString("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) "
                        "VALUES (9002, %1, 'F')").arg(s));
    // The settlement note 501 (number 4321, series 2 of supplier 30) and its complement 514.
    executa("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
            "CODIGO_FORNECEDOR, ID_NOTA_FISCAL) VALUES (501, 1, 4321, '2', 30, 101)");
    executa("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
            "CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (514, 1, 4330, '2', 30, 4321, '2')");
    // Incoming notes by their entry, outgoing ones by their outgoing note.
    for (const auto& [id, entrada, situacaoNota] : std::initializer_list<std::tuple<int, int, const char*>>{
             {112, 512, "A"}, {114, 514, "D"}, {115, 515, "C"}, {116, 516, "D"}, {117, 517, "A"}})
        executa(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, ORIGEM, "
                        "SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) "
                        "VALUES (%1, 1, 0, 'FE', %2, %1, '2', '%3', 1)").arg(id).arg(entrada).arg(situacaoNota));
    for (const auto& [id, saida] : {std::pair{111, 611}, std::pair{113, 613}}) {
        executa(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, "
                        "NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) VALUES (%1, 1, 1, %1, '1', 'A', 1)").arg(id));
        executa(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, CODIGO_EMPRESA) "
                        "VALUES (%1, %2, 1)").arg(saida).arg(id));
    }
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234567.8 WHERE ID_NOTA_FISCAL = 112");
    executa("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) "
            "VALUES (7001, 55, TO_DATE('10/06/2025', 'DD/MM/YYYY'))");
    executa("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (9001, 7001)");
    executa("INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) "
            "VALUES (1, TO_DATE('10/06/2025', 'DD/MM/YYYY'), TO_DATE('11/06/2025', 'DD/MM/YYYY'), 'F')");
    executa("INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE, ID_LOTE_ABATE) VALUES (1, 7001)");
    auto c = console();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDocObservacao", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocObservacao&>(f);
        d.DBMemo1->setPlainText("Gado conferido na balança");
        hands::press(d.B_Grava);
        return int(ui::mrOk);
    });
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        EXPECT_TRUE(n.TabSheetOrdemCompra->tabVisible());
        EXPECT_FALSE(n.TabSheetNFe->tabVisible());
        EXPECT_TRUE(n.V_ValidaSigSifApuracaoFechamentoAbate);
        // Incoming notes first, each kind by id, as the grid shows them.
        QList<int> listadas;
        for (int linha = 0; linha < n.DBTVOrdemCompra->queryModel()->rowCount(); ++linha)
            listadas << n.DBTVOrdemCompra->queryModel()
                            ->data(n.DBTVOrdemCompra->queryModel()->index(linha,
                                                                         n.DBTVOrdemCompra->columnOfField("ID_NOTA_FISCAL")),
                                  Qt::DisplayRole)
                            .toInt();
        EXPECT_EQ(listadas, QList<int>({101, 102, 112, 114, 115, 117, 111, 113}));
        EXPECT_TRUE(n.DBTVOrdemCompra->isColumnHidden(n.DBTVOrdemCompra->columnOfField("ID_NOTA_FISCAL")));
        EXPECT_EQ(n.DBTVOrdemCompra->queryModel()
                      ->data(n.DBTVOrdemCompra->queryModel()->index(2, n.DBTVOrdemCompra->columnOfField("VALOR_TOTAL")),
                             Qt::DisplayRole)
                      .toString(),
                  "1.234.567,80");
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnDesfazer, n.btnAverbarSeguro, n.btnTermoCompromisso})
            EXPECT_FALSE(w->isVisibleTo(&n)) << w->objectName().toStdString();
        hands::press(n.b_SelecionarTodos);
        EXPECT_EQ(n.selecionarNFe()->recordCount(), 8);
        hands::press(n.b_InverterSelecao);
        EXPECT_EQ(n.selecionarNFe()->recordCount(), 0);
        prompts->answer(ui::mrOk, "Selecione uma nota para prosseguir!");
        hands::press(n.btnObservacoesCompraGado);
        // The authorised note's remarks are not changed; the note in typing's are.
        const int sel = n.DBTVOrdemCompra->columnOfField("SEL");
        hands::clickCell(n.DBTVOrdemCompra, 1, sel);
        prompts->answer(ui::mrOk, "Somente é permitido alterar observações de notas fiscais em digitaçao!");
        hands::press(n.btnObservacoesCompraGado);
        hands::clickCell(n.DBTVOrdemCompra, 1, sel);
        hands::clickCell(n.DBTVOrdemCompra, 0, sel);
        hands::press(n.btnObservacoesCompraGado);
        hands::press(n.b_SelecionarTodos);
        prompts->answer(ui::mrOk, "Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF");
        hands::press(n.btnCancela);
        return int(ui::mrOk);
    });
    c->gerenciarOrdemCompra(55);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT OBSERVACOES_ADICIONAIS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 501")
                  .toString()
                  .trimmed(),
              "Gado conferido na balança");
    EXPECT_FALSE(c->V_ValidaSigSifApuracaoFechamentoAbate);
    EXPECT_EQ(situacao(102), "A");
    EXPECT_TRUE(sefaz.requests().isEmpty() || sefaz.requests().last().service == "NFeStatusServico4");

    // The ICMS guides count only when the company's parameters ask for them.
    executa("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GADO, NUMERO_GUIA) VALUES (55, 'G1')");
    executa("DELETE FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 1");
    EXPECT_FALSE(TF_eDoc_Nativo::verificarGuiaRecolhimentoICMS(55, 1));
    executa("INSERT INTO KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO (CODIGO_EMPRESA, INFORMAR_GUIA_RECOLHIMENTO) VALUES (1, 1)");
    EXPECT_TRUE(TF_eDoc_Nativo::verificarGuiaRecolhimentoICMS(55, 1));
    EXPECT_FALSE(TF_eDoc_Nativo::verificarGuiaRecolhimentoICMS(56, 1));

    // Opened on the settlement note itself, the guides keep it from being cancelled as well.
    auto nota = console();
    ui::ModalDriver naNota;
    naNota.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_TRUE(n.V_ExistGuiaRecolhimento);
        prompts->answer(ui::mrOk, "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s)");
        hands::press(n.btnCancela);
        return int(ui::mrOk);
    });
    nota->gerenciarNFe(102);
    EXPECT_FALSE(nota->V_ExistGuiaRecolhimento);
    EXPECT_EQ(situacao(102), "A");

    // An order without notes warns and the console is not shown.
    auto vazio = console();
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    vazio->gerenciarOrdemCompra(56);
}

// The printer list: the machine's printers and an empty entry, the eDOC.ini printer selected; a choice is
// written to eDOC.ini and to the user's preferences.
TEST_F(Nativo, ImpressoraEscolhidaNoIniENasPreferencias) {
    QTemporaryDir temporaria;
    const QByteArray antes = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporaria.path().toUtf8());
    auto c = consoleNaTela();
    c->impressora = "Expedicao";
    c->carregarImpressoras({"Faturamento", "Expedicao"});
    EXPECT_EQ(c->cmbImpressoras->count(), 3);
    EXPECT_EQ(c->cmbImpressoras->text(), "Expedicao");
    hands::choose(c->cmbImpressoras, "Faturamento");
    EXPECT_EQ(QSettings(QDir(temporaria.path()).filePath("eDOC.ini"), QSettings::IniFormat).value("NFe/Printer"),
              "Faturamento");
    EXPECT_EQ(valor("SELECT IMPRESSORA FROM KORVA.USUARIO_PREFERENCIAS").toString(), "Faturamento");
    hands::choose(c->cmbImpressoras, "");  // the empty entry: no printer of the user's
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.USUARIO_PREFERENCIAS").toInt(), 1);
    EXPECT_EQ(valor("SELECT UTILIZA_IMPRESSAO_EDOC FROM KORVA.USUARIO_PREFERENCIAS").toInt(), 0);
    // A new console reads the printer back from eDOC.ini.
    EXPECT_EQ(TF_eDoc_Nativo().impressora, "");
    if (antes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", antes);
}

}  // namespace

namespace {

// An authorised note is mailed to each 'FA' address of its recipient right after the send, DANFE and XML
// attached; a manual resend of a note in typing is refused naming it.
TEST_F(Nativo, EmailDaNotaAutorizadaParaCadaEndereco) {
    fakes::FakeSmtpSink sink(fakes::testPki().serverCert, fakes::testPki().serverKey);
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                    "EMAIL_REMETENTE = 'fiscal@frigorifico.test', USUARIO_AUT_SMTP = 'fiscal', SENHA_EMAIL = 'x'")
                .arg(sink.port()));
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 881 WHERE ID_NOTA_FISCAL = 101");
    for (const char* email : {"fiscal@cliente.test", "compras@cliente.test"})
        executa(QString("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
                        "VALUES (KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, 881, 'FA', '%1')")
                    .arg(email));
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 2u);
    for (const auto& m : mails) {
        ASSERT_EQ(m.attachments.size(), 2u);
        EXPECT_EQ(m.attachments[0].data.rfind("%PDF", 0), 0u);
        EXPECT_NE(m.attachments[1].data.find("<nfeProc"), std::string::npos);
    }
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"compras@cliente.test"});
    EXPECT_EQ(mails[1].recipients, std::vector<std::string>{"fiscal@cliente.test"});

    c->selecionarNotas({101, 102});
    prompts->answer(ui::mrOk, "Para a(s) nota(s) 605 selecionada(s) não é permitido envio de email!");
    hands::press(c->btnReenvia);
    EXPECT_EQ(sink.mails().size(), 2u);
}

}  // namespace

namespace {

// How long the opened kind's certificate still holds: the days left in red within the company's warning
// days, only the date beyond them, the expired text, and no date for a kind without a certificate here.
TEST_F(Nativo, VencimentoDoCertificadoPorTipo) {
    QTemporaryDir pasta;
    struct Caso {
        int dias;
        int aviso;
        const char* texto;  // "Faltam": the days left
    };
    for (const Caso& caso : {Caso{10, 50, "Faltam"}, Caso{10, 5, ""}, Caso{-1, 50, "O Certificado Digital expirou!"}}) {
        SCOPED_TRACE(caso.dias * 100 + caso.aviso);
        fakes::TestPkiOptions opcoes;
        // Its end counted from the system's day, which the days left are counted from.
        opcoes.clientNotAfter = db::serverNow().addDays(caso.dias).toSecsSinceEpoch();
        const fakes::TestPki pki(QDir(pasta.path()).filePath(QString::number(caso.dias)).toStdString(), opcoes);
        executa(QString("UPDATE KORVA_NFE.PARAMETROS SET QTD_DIAS_NOTIFICACAO = %1").arg(caso.aviso));
        auto c = console();
        c->componenteNFe().CaminhoCertificado = QString::fromStdString(pki.clientPfx);
        c->componenteNFe().SenhaCertificado = QString::fromStdString(pki.pfxPassword);
        c->parametroControleDataFaturamento(0, {}, 1);
        c->VerificaVencimentoCertificado("nfe");
        const QDate vence = c->componenteNFe().VencimentoCertificado().toLocalTime().date();
        EXPECT_EQ(c->lblInfoDataCertificado->caption(), vence.toString("dd/MM/yyyy"));
        QString esperado = caso.texto;
        if (esperado == "Faltam")
            esperado = "Faltam " + QString::number(db::serverToday().daysTo(vence)) +
                       " Dia(s) para vencer o Certificado Digital!";
        EXPECT_EQ(c->lblInfoCertificado->caption(), esperado);
        EXPECT_EQ(c->lblInfoDataCertificado->palette().color(QPalette::WindowText) == QColor(Qt::red),
                  !esperado.isEmpty());
        c->VerificaVencimentoCertificado("nfse");
        EXPECT_EQ(c->lblInfoCertificado->caption(), "Data de Validade do Certificado não encontrada!");
    }
}

}  // namespace

namespace {

// The carrier's notification of a sent load carries the selected authorised notes' XML and DANFE; a note
// whose attachment cannot be made leaves no notification for that address.
TEST_F(Nativo, EmailDaTransportadoraComAnexos) {
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    executa("UPDATE KORVA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@frigovale.com.br'");
    executa("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (8801, 7, "
            "'Romaneio <sequencial_romaneio>', '<lista_dados_notas>')");
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (8801, 'Transvale')");
    executa("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (8801, 8801, 'FA', 'a@transvale.com.br')");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ID_AUTO_TEXTO, "
            "ENVIAR_EMAIL_TRANSPORTADORA) VALUES (8801, 8801, 'Transvale Ltda', 8801, 1)");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
            "PLACA_VEICULO) VALUES (8801, 1, 8801, 'ABC1D23')");
    for (int id : {101, 102}) {
        executa(QString("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = %1, TIPO_DOCUMENTO = 1 WHERE ID_NOTA_FISCAL = %1")
                    .arg(id));
        executa(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, NUMERO_NOTA, "
                        "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, PESO_BRUTO, VALOR_TOTAL) VALUES (%1, %1, %1, 8801, 7001, "
                        "100, 250)")
                    .arg(id));
    }
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    c->RichEditLog->clear();
    c->EnviarEmailTransportadora({101, 102});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(), 1) << log(*c).toStdString();
    // Both notes listed, only the selected authorised one attached.
    EXPECT_EQ(valor("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").toString().count("     Nota: "), 2);
    EXPECT_EQ(valor("SELECT MIN(NOME_ARQUIVO) || ',' || MAX(NOME_ARQUIVO) FROM KORVA.NOTIFICACAO_ANEXO").toString(),
              chave + ".pdf," + chave + ".xml");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").toInt(), 2);
    EXPECT_TRUE(valor("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO LIKE '%.pdf'").toByteArray().startsWith("%PDF"));

    // 102 authorised without its XML: its DANFE cannot be made, and nothing is written for the address.
    executa("DELETE FROM KORVA.NOTIFICACAO_ANEXO");
    executa("DELETE FROM KORVA.NOTIFICACAO");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 102");
    c->RichEditLog->clear();
    c->EnviarEmailTransportadora({101, 102});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO").toInt(), 0);
    EXPECT_TRUE(log(*c).contains("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"))
        << log(*c).toStdString();
}

}  // namespace

namespace {

// A remittance on account and order goes out only with the acquirer's sale-note key and the remittance
// closed.
TEST_F(Romaneio, RemessaPorContaEOrdemExigeChaveDoAdquirente) {
    executa("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) "
            "VALUES (71, 'Remessa por conta e ordem', 1)");
    executa("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 71 WHERE SEQUENCIAL_PEDIDO = 7001");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1)");
    for (const bool completo : {false, true}) {
        SCOPED_TRACE(completo);
        if (completo) {
            executa("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (SEQUENCIAL_PEDIDO, CHAVE_ACESSO) "
                    "VALUES (7001, '35250661222333000150550010000007781000007781')");
            executa("UPDATE KORVA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = SYSDATE WHERE SEQUENCIAL_ROMANEIO = 900");
        }
        auto c = console();
        QString texto;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            marcarNotas(n, {101});
            hands::press(n.btnEnvia);
            texto = log(n);
            return int(ui::mrOk);
        });
        // Sent again from the button once the trip is pending again.
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 900");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 900)");
        c->gerenciarRomaneio();
        EXPECT_EQ(texto.contains("Chave de Acesso da Nota de Venda do Adquirente"), !completo) << texto.toStdString();
        EXPECT_EQ(situacao(101), completo ? "A" : "D") << texto.toStdString();
    }
}

}  // namespace

namespace {

// Undoing the billing of a load with reclassified items: the package deletes the order's notes and the
// webhook hears "D" only when the package succeeded; a package refusal leaves everything and tells no one.
TEST_F(Romaneio, DesfazerFaturamentoComWebhook) {
    fakes::FakeHttpService webhook;
    webhook.on("POST", "/webhooks/reclass", fakes::Reply(200, R"({"status":"OK","message":"recebido"})"));
    executa(QString("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                    "VALUES (1, 'ArdenoWebhooks', '%1', 'integra', 'segredo')")
                .arg(QString::fromStdString(webhook.baseUrl())));
    executa("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclass')");
    // Order 7001 sells product 9901 filled with a box of 9902, a finished product.
    executa("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO, DESCRICAO) VALUES (4, '04', 'Produto Acabado')");
    executa("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (55, 'CARNE', 4)");
    for (int p : {9901, 9902})
        executa(QString("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                        "VALUES (%1, '%1', %2)")
                    .arg(p)
                    .arg(p == 9902 ? "55" : "NULL"));
    executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (70011, 7001, 9901, 1)");
    executa("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (1, 9902)");
    executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, PESO, "
            "CODIGO_ALMOXARIFADO) VALUES (1, 70011, 9902, 20, 3)");
    // 102 was billed from another order and is authorised: the package refuses it.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 102");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 7002 WHERE ID_NOTA_FISCAL = 102");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        desfazer(n, {102}, "não está em digitação");
        EXPECT_TRUE(webhook.requests().empty());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toInt(), 1);

        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 102");
        executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = NULL WHERE ID_NOTA_FISCAL = 102");
        desfazer(n, {101}, "Processamento Concluído!");
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    // The order's notes went (all of load 900's order 7001) and the order is approved again.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 7001").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toInt(), 0);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7001").toString(), "A");
    const auto pedidos = webhook.requests();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_NE(pedidos[0].body.find("\"operacao\":\"delete\""), std::string::npos) << pedidos[0].body;
}


// A load whose remittance on account and order is closed with an acquirer's note registered refuses the undo:
// the warning, nothing undone and no completion announced.
TEST_F(Romaneio, DesfazerComRemessaPorContaEOrdemFechadaParaSemConcluir) {
    executa("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) "
            "VALUES (71, 'Remessa por conta e ordem', 1)");
    executa("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 71 WHERE SEQUENCIAL_PEDIDO = 7001");
    executa("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (SEQUENCIAL_PEDIDO, CHAVE_ACESSO) "
            "VALUES (7001, '35250661222333000150550010000007781000007781')");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_FECHAMENTO_REMESSA) "
            "VALUES (900, 1, SYSDATE)");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        desfazer(n, {101}, "Este Romaneio possui Remessa por Conta e Ordem fechada.");
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(n.btnDesfazer->isEnabled());
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toInt(), 1);
}

// The load list shows each note's pending slips in a column of its own, in red while any is missing, and
// whether the order is a redelivery; a redelivery's notes show once its delivery control for the load is
// closed, and a sale on account and order brings its remittance's notes.
TEST_F(Romaneio, ListaDaCargaMostraBoletosPendentesEReentrega) {
    executa("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = 1, SQ_PEDIDO_REMESSA_CONTA_ORDEM = 7004 WHERE SEQUENCIAL_PEDIDO = 7001");
    executa("INSERT INTO KORVA_VEN.CONTROLE_REENTREGA (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (7001, 900, 'F')");
    // 7003: a redelivery still open on this load (closed on another); 7004: the remittance, on no load.
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "REENTREGA) VALUES (7003, 7003, 1, 900, 1)");
    executa("INSERT INTO KORVA_VEN.CONTROLE_REENTREGA (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (7003, 900, 'A')");
    executa("INSERT INTO KORVA_VEN.CONTROLE_REENTREGA (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (7003, 901, 'F')");
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (7004, 7004, 1)");
    for (const auto& [id, pedido] : {std::pair{160, 7003}, std::pair{161, 7004}}) {
        executa(QString("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, TIPO_DOCUMENTO, "
                        "NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) VALUES (%1, 1, 1, %1, '1', 'D', 1)").arg(id));
        executa(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
                        "CODIGO_EMPRESA) VALUES (%1, %1, %2, 1)").arg(id).arg(pedido));
    }
    executa("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'CO' WHERE ID_ESPECIE_COBRANCA = 31");
    executa("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = "
            "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 101) "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        ui::GridView* g = n.DBTVRomaneio;
        const int coluna = g->columnOfField("QUANTIDADE_BOLETOS_PENDENTES");
        EXPECT_GE(coluna, 0);
        if (coluna < 0) return int(ui::mrOk);
        EXPECT_EQ(g->column(coluna).caption, "Boletos Pendentes");
        EXPECT_FALSE(g->isColumnHidden(coluna));
        n.Q_Romaneio->locate("ID_NOTA_FISCAL", 101);
        const int linha = n.Q_Romaneio->recNo() - 1;
        const QModelIndex celula = g->queryModel()->index(linha, coluna);
        EXPECT_EQ(g->queryModel()->data(celula, Qt::DisplayRole).toInt(), 1);
        EXPECT_EQ(g->queryModel()->data(celula, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_EQ(n.Q_Romaneio->fieldByName("REENTREGA").asString(), "Sim");
        EXPECT_EQ(n.Q_Romaneio->fieldByName("QTDE_REENTREGA").asInteger(), 53);  // every note of the order
        EXPECT_GE(hands::rowShowing(g, "161"), 0);
        EXPECT_LT(hands::rowShowing(g, "160"), 0);
        EXPECT_EQ(n.Q_Romaneio->recordCount(), 53);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
}

// The load grid shows each note's value and gross weight in the plant's number format.
TEST_F(Romaneio, ListaDaCargaMostraValorEPesoFormatados) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1234567.8, VALOR_NOTA = NULL WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_BRUTO = 1234.5 WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    bool aberto = false;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        ui::GridView* g = n.DBTVRomaneio;
        const int linha = hands::rowShowing(g, "101");
        EXPECT_GE(linha, 0);
        if (linha < 0) return int(ui::mrOk);
        const auto celula = [&](const char* titulo) {
            for (int coluna = 0; coluna < g->queryModel()->columnCount(); ++coluna)
                if (g->column(coluna).caption == titulo && !g->isColumnHidden(coluna))
                    return g->queryModel()->data(g->queryModel()->index(linha, coluna), Qt::DisplayRole).toString();
            return QString("<sem coluna %1>").arg(titulo);
        };
        EXPECT_EQ(celula("Valor"), "1.234.567,80");
        EXPECT_EQ(celula("Peso Bruto"), "1.234,500");
        n.grab().save("/tmp/nfetab_romaneio.png");
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_TRUE(aberto);
}

// Redelivery notes of the load left unselected are confirmed first; an undone note gives back the retained
// ICMS-ST it used to the other notes of the same incoming note, while a redelivery keeps its own.
TEST_F(Romaneio, DesfazerFaturamentoComReentregaEIcmsStRetido) {
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "REENTREGA) VALUES (7002, 7002, 1, 900, 1)");
    executa("INSERT INTO KORVA_VEN.CONTROLE_REENTREGA (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (7002, 900, 'F')");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 7002 WHERE ID_NOTA_FISCAL IN (101, 103)");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (101, 102, 103)");
    executa("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE) VALUES (95001, 5001, 55, 100)");
    const int controles[][3] = {{1, 102, 30}, {2, 101, 10}, {3, 9999, 20}};
    for (const auto& c : controles)
        executa(QString("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
                        "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS) VALUES (%1, %2, 5001, 55, %3)")
                    .arg(c[0])
                    .arg(c[1])
                    .arg(c[2]));
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        marcarNotas(n, {101});
        prompts->answer(ui::mrYes, "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
            .answer(ui::mrNo, "Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. "
                              "Deseja continuar?");
        hands::press(n.btnDesfazer);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 7002").toInt(), 2);

        marcarNotas(n, {101, 102, 103});
        prompts->answer(ui::mrYes, "Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?")
            .answer(ui::mrOk, "Processamento Concluído!");
        hands::press(n.btnDesfazer);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO IN (7001, 7002)").toInt(), 0);
    // Note 102's row went; the first row of another note of incoming note 5001 has 100 - 10 - 20 units again.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 1").toInt(), 0);
    EXPECT_EQ(valor("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 2")
                  .toDouble(),
              70.0);
    EXPECT_TRUE(
        valor("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 3").isNull());
}

}  // namespace

namespace {

// The commitment term of the marked notes' loads, printed through the document-model printing.
TEST_F(Romaneio, TermoDeCompromissoDasCargasMarcadas) {
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 900");
    executa("UPDATE KORVA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 44 WHERE CODIGO_EMPRESA = 1");
    QList<std::pair<int, QList<QPair<QString, QString>>>> impressos;
    auto c = console();
    c->imprimeDocumentoSemTela = [&](int documento, const QList<QPair<QString, QString>>& parametros) {
        impressos.append({documento, parametros});
    };
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.b_SelecionarTodos);
        hands::press(n.btnTermoCompromisso);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrNo, "Deseja selecionar apenas as 50 primeiras NFe´s ?");
    c->gerenciarRomaneio();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].first, 44);
    EXPECT_EQ(impressos[0].second, (QList<QPair<QString, QString>>{{"SEQUENCIAL_ROMANEIO", "900"}}));
}

}  // namespace

namespace {

class NativoTexto : public Nativo {};

// While the consumption-tax reform is in force for the note's date, the note carries the government
// purchase, each item's IBS/CBS group with its total and the returned note's item, and the reform totals;
// the foreign trade comes from its view; the authorised XML validates.
TEST_F(NativoTexto, ReformaComercioExteriorEItemReferenciadoNoXmlValido) {
    EXPECT_EQ(edoc::native::reformaTributariaAtiva(101), 0);
    executa("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2025'");
    EXPECT_EQ(edoc::native::reformaTributariaAtiva(101), 1);
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '000', CCLASSTRIB_IBS_CBS = '000001', "
            "BASE_CALCULO_IBS_CBS = '1950.00', ALIQ_IBS_UF = '0.1000', PERC_DIF_IBS_UF = '10.0000', "
            "VALOR_DIF_IBS_UF = '0.20', VALOR_IBS_UF_ITEM = '1.75', ALIQ_IBS_MUN = '0.0000', VALOR_IBS_MUN_ITEM = '0.00', "
            "ALIQ_CBS = '0.9000', PERC_RED_CBS = '60.0000', ALIQ_EFET_CBS = '0.3600', VALOR_CBS_ITEM = '7.02' "
            "WHERE ID_ITEM_NOTA = 1011");
    executa("UPDATE KORVA_FIN.CLIENTE SET TIPO_ENTE_GOVERNAMENTAL = 2, PERC_REDUTOR_ENTE_GOV = 10, "
            "TIPO_OPERACAO_ENTE_GOV = 1 WHERE CODIGO_CLIENTE = 9001");
    // The returned note 102 holds the same product as its second item.
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CODIGO_PRODUTO = '1001' WHERE ID_ITEM_NOTA = 1022");
    executa("INSERT INTO KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, "
            "ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO) VALUES (1, 101, 102, '50250678393592000146550010000006051028190690')");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET UF_EMBARQUE = 'MS', LOCAL_EMBARQUE = 'Porto Seco de Corumba' "
            "WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CFOP = '7101' WHERE ID_ITEM_NOTA = 1013");

    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    const QString xml =
        valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_NO_THROW(fiscal::validateXml(xml.toUtf8(), kSchemas + "/nfe-v4_0/procNFe_v4.00.xsd"));
    for (const char* trecho :
         {"<gCompraGov><tpEnteGov>2</tpEnteGov><pRedutor>10.0000</pRedutor><tpOperGov>1</tpOperGov></gCompraGov>",
          "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>1950.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
          "<gDif><pDif>10.0000</pDif><vDif>0.20</vDif></gDif><vIBSUF>1.75</vIBSUF></gIBSUF>",
          "<vIBS>1.75</vIBS><gCBS><pCBS>0.9000</pCBS><gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>0.3600</pAliqEfet></gRed>"
          "<vCBS>7.02</vCBS></gCBS>",
          "<vItem>1958.77</vItem><DFeReferenciado><chaveAcesso>50250678393592000146550010000006051028190690</chaveAcesso>"
          "<nItem>2</nItem></DFeReferenciado>",
          "<IBSCBSTot><vBCIBSCBS>1950.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.20</vDif><vDevTrib>0.00</vDevTrib>"
          "<vIBSUF>1.75</vIBSUF></gIBSUF>",
          "<vNFTot>4078.77</vNFTot>",
          "<exporta><UFSaidaPais>MS</UFSaidaPais><xLocExporta>Porto Seco de Corumba</xLocExporta></exporta>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    // Only the item with a reform situation carries the group.
    EXPECT_EQ(xml.count("<IBSCBS>"), 1);
}

// The note as the authority authorised it, after "Envia" on the console.
QString enviarEAutorizar(TF_eDoc_Nativo& c, double id, const std::function<QString(const QString&)>& banco) {
    c.selecionarNotas({id});
    hands::press(c.btnEnvia);
    EXPECT_EQ(banco(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(qint64(id))), "A")
        << c.RichEditLog->toPlainText().toStdString();
    return banco(QString("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(qint64(id)));
}

// The incoming note of the demo settlement 40 carries the transit guide of its order's receipt.
TEST_F(NativoTexto, GuiaDoAcertoNaNotaAutorizada) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, ORIGEM = 'FE', SEQUENCIAL_NOTA = 7202 "
            "WHERE ID_NOTA_FISCAL = 101");
    auto c = consoleNaTela();
    const QString xml = enviarEAutorizar(*c, 101, [this](const QString& q) { return valor(q).toString(); });
    EXPECT_TRUE(xml.contains("<agropecuario><guiaTransito><tpGuia>1</tpGuia><UFGuia>MS</UFGuia><serieGuia>A</serieGuia>"
                             "<nGuia>123456</nGuia></guiaTransito></agropecuario>"))
        << xml.toStdString();
}

// Items 1011 and 1012 ship the demo export line (order item 7901); item 1012 also has a purchase for export of
// its own, which stays a detExport of its own beside the container's.
TEST_F(NativoTexto, DrawbackDoProdutoDoContainerNaNotaAutorizada) {
    executa("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIA, SEQUENCIAL_ITEM_PEDIDO) VALUES (7921, 7921, 7102, 2, 7901)");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET ID_ITEM_ORIGEM = 7921 WHERE ID_ITEM_NOTA IN (1011, 1012)");
    executa("INSERT INTO KORVA_NFE.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA, NUMERO_REGISTRO, CHAVE_ACESSO, QUANTIDADE) VALUES "
            "(1012, '250099998888', '50260312345678000195550010000009991000000019', '5.0000')");
    const QString indireta = "<detExport><nDraw>20259990001</nDraw><exportInd><nRE>250012345678</nRE>"
                             "<chNFe>50260312345678000195550010000005051000000012</chNFe><qExport>600.0000</qExport>"
                             "</exportInd></detExport>";
    auto c = consoleNaTela();
    const QString xml = enviarEAutorizar(*c, 101, [this](const QString& q) { return valor(q).toString(); });
    EXPECT_EQ(xml.count(indireta), 2) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<detExport><exportInd><nRE>250099998888</nRE>"
                             "<chNFe>50260312345678000195550010000009991000000019</chNFe><qExport>5.0000</qExport>"
                             "</exportInd></detExport>" + indireta))
        << xml.toStdString();
}

// While the reform is in force: an item taxed once at the source carries the monophasic group instead of the
// ordinary one; its standard subgroup only with a quantity taxed.
TEST_F(NativoTexto, IbsCbsMonofasicoNaNotaAutorizada) {
    executa("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '01/01/2025'");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '620', CCLASSTRIB_IBS_CBS = '620001', QTD_BC_MONO = '1000.0000', "
            "ADREM_IBS = '0.1500', ADREM_CBS = '0.0500', VALOR_IBS_MONO = '150.00', VALOR_CBS_MONO = '50.00', "
            "BASE_CALCULO_IBS_CBS = '999.00' WHERE ID_ITEM_NOTA = 1011");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '620', CCLASSTRIB_IBS_CBS = '620001', VALOR_IBS_MONO = '12.00', "
            "VALOR_CBS_MONO = '4.00' WHERE ID_ITEM_NOTA = 1012");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CST_IBS_CBS = '000', CCLASSTRIB_IBS_CBS = '000001', "
            "BASE_CALCULO_IBS_CBS = '100.00', ALIQ_IBS_UF = '0.1000', VALOR_IBS_UF_ITEM = '0.10', ALIQ_IBS_MUN = '0.0000', "
            "VALOR_IBS_MUN_ITEM = '0.00', ALIQ_CBS = '0.9000', VALOR_CBS_ITEM = '0.90' WHERE ID_ITEM_NOTA = 1013");
    auto c = consoleNaTela();
    const QString xml = enviarEAutorizar(*c, 101, [this](const QString& q) { return valor(q).toString(); });
    for (const char* trecho :
         {"<IBSCBS><CST>620</CST><cClassTrib>620001</cClassTrib><gIBSCBSMono><gMonoPadrao><qBCMono>1000.0000</qBCMono>"
          "<adRemIBS>0.1500</adRemIBS><adRemCBS>0.0500</adRemCBS><vIBSMono>150.00</vIBSMono><vCBSMono>50.00</vCBSMono>"
          "</gMonoPadrao><vTotIBSMonoItem>150.00</vTotIBSMonoItem><vTotCBSMonoItem>50.00</vTotCBSMonoItem></gIBSCBSMono>"
          "</IBSCBS>",
          "<IBSCBS><CST>620</CST><cClassTrib>620001</cClassTrib><gIBSCBSMono><vTotIBSMonoItem>12.00</vTotIBSMonoItem>"
          "<vTotCBSMonoItem>4.00</vTotCBSMonoItem></gIBSCBSMono></IBSCBS>",
          "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(trecho))) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(xml.count("<gIBSCBS>"), 1);
}

// An export note with two remarks for the tax authority (the container value and whether a by-product goes),
// sent with "Envia": the authority, which checks the message against the schema, receives both as obsCont
// groups, and the authorised note keeps them.
TEST_F(NativoTexto, ObservacoesDoFiscoDaExportacaoChegamAutorizadas) {
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, VALOR_CAPA_CONTAINER = 150 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    executa("UPDATE KORVA_VEN.PARAMETROS SET INCLUI_VALOR_CONTAINER_XML = 1 WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET CFOP = '7101' WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_VEN.PRODUTO SET CLASSIFICACAO = 'SUB' WHERE CODIGO_PRODUTO IN "
            "(SELECT CODIGO_PRODUTO FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA = 1011)");
    auto c = consoleNaTela();
    c->selecionarNotas({101});
    hands::press(c->btnEnvia);
    ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    const QString grupos = "<obsCont xCampo=\"ValorContainer\"><xTexto>150.00</xTexto></obsCont>"
                           "<obsCont xCampo=\"RCDC\"><xTexto>N</xTexto></obsCont>";
    QStringList recebidas;
    for (const auto& r : sefaz.requests())
        if (r.service == "NFeAutorizacao4") recebidas << QString::fromUtf8(r.message);
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].count("<obsCont "), 2) << recebidas[0].toStdString();
    EXPECT_TRUE(recebidas[0].contains(grupos)) << recebidas[0].toStdString();
    const QString xml =
        valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_TRUE(xml.contains(grupos)) << xml.toStdString();
}

// The producer notes of a cattle note's settlement: a paper note by its fields (model 6 as "04"), an
// electronic one by its key alone; the notes typed among the references stay.
TEST_F(NativoTexto, NotasDoProdutorDoAcerto) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'FE', SEQUENCIAL_NOTA = 7001 WHERE ID_NOTA_FISCAL = 102");
    executa("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (880, 7001)");
    executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CGC) VALUES (88001, 'Produtor', '123.456.789-09')");
    executa("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, "
            "DATA_EMISSAO, ID_ACERTO, SERIE, NUMERO_NOTA_FISCAL_PRODUTOR, MODELO_DOCUMENTO_FISCAL) VALUES "
            "(501, 1, 88001, TO_DATE('10/06/2025', 'DD/MM/YYYY'), 880, '2', '4455', 6)");
    executa("INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, "
            "DATA_EMISSAO, ID_ACERTO, CHAVE_ACESSO) VALUES "
            "(502, 1, 88001, TO_DATE('11/06/2025', 'DD/MM/YYYY'), 880, '50250612345678909155920000000011000000011')");
    const auto linhas = [&](int nota) {
        db::Query q;
        q.setSql(QString::fromUtf8(edoc::native::Q_TagsNFeRefNotasProdutorNativo));
        q.paramByName("id_nota").setValue(nota);
        q.open();
        QStringList r;
        for (; !q.eof(); q.next()) {
            QStringList l;
            edoc::manager::adicionarCamposTX2(l, q);
            r << l.join("|").toLower();  // unquoted aliases come back upper case
        }
        return r;
    };
    EXPECT_EQ(linhas(102), (QStringList{"cuf_ba11=50|aamm_ba12=2506|cpf_ba14=12345678909|ie_ba15=isento|mod_ba16=04|"
                                        "serie_ba17=2|nnf_ba18=4455",
                                        "refnfe_ba02=50250612345678909155920000000011000000011"}));
    EXPECT_EQ(linhas(101), (QStringList{"cuf_ba11=50|aamm_ba12=2506|cpf_ba14=12345678901|ie_ba15=289998881|mod_ba16=04|"
                                        "serie_ba17=1|nnf_ba18=321"}));
}

}  // namespace

namespace {

class NativoAbertura : public Nativo {
  protected:
    void utilizaNFe(int valor) {
        executa("DELETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        executa(QString("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, %1)").arg(valor));
    }
};

// From the incoming-notes window an imported note opens on its own tab with print, preview and export only;
// export writes the stored XML under its stored name's last part in the chosen folder, preview opens the
// DANFE of that XML. The same call for a note that is not imported finds nothing to manage.
TEST_F(NativoAbertura, NotaImportadaSoImprimeVisualizaEExporta) {
    // The XML of an authorised note stands for the one the tax authority handed over.
    {
        auto c = consoleNaTela();
        c->selecionarNotas({101});
        hands::press(c->btnEnvia);
        ASSERT_EQ(situacao(101), "A") << log(*c).toStdString();
    }
    const QString chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    executa("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) SELECT USER, 1 FROM DUAL WHERE NOT EXISTS "
            "(SELECT 1 FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER AND CODIGO_EMPRESA = 1)");
    executa("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, NUMERO_NOTA, "
            "CHAVE_ACESSO, IMPORTADA, ESPECIE, SITUACAO, CODIGO_CLIENTE, DATA_EMISSAO, VALOR_TOTAL) VALUES (7399, 1, 7399, "
            "604, '" + chave + "', 1, 'nfe', 'F', 9001, TO_DATE('14/06/2025', 'DD/MM/YYYY'), 98765.4)");
    db_->host().execute("INSERT INTO KORVA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
                        "SELECT CHAVE_ACESSO, '..\\\\lote\\\\nota-604', ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL "
                        "WHERE ID_NOTA_FISCAL = 101");
    QTemporaryDir pasta;
    auto c = console();
    c->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        EXPECT_TRUE(n.TabSheetDFe->tabVisible());
        EXPECT_FALSE(n.TabSheetNFe->tabVisible());
        EXPECT_EQ(n.TabSheetDFe->caption(), " NFe ");
        EXPECT_EQ(n.LblDanfeDacte->caption(), "DANFE");
        // The note as captioned labels; the key's pop-up copies the imported note's key.
        const QList<std::pair<const char*, QString>> rotulos = {
            {"lblDFeId", "7399"},       {"lblDFeEspecie", "NFE"},           {"lblDFeNumero", "604"},
            {"lblDFeCodigo", "9001"},   {"lblDFeNome", "Casa de Carnes Paulista"},
            {"lblDFeValor", "98.765,40"}, {"lblChaveDFe", chave},         {"lblDFeSituacao", "Fechada"},
            {"lblDFeModo", "Importação DFe"}, {"lblDFeProtocolo", "-"}};
        for (const auto& [nome, esperado] : rotulos) {
            auto* l = n.TabSheetDFe->findChild<QLabel*>(nome);
            EXPECT_EQ(l ? l->text() : QString("<sem rótulo>"), esperado) << nome;
        }
        auto* data = n.TabSheetDFe->findChild<QLabel*>("lblDFeDataEmissao");
        EXPECT_TRUE(data && data->text().startsWith("14/06/2025"));
        EXPECT_EQ(ui::popupMenu(n.TabSheetDFe->findChild<QWidget*>("lblChaveDFe")), n.ppChaveAcesso);
        hands::press(n.CopiarChaveAcesso1);
        EXPECT_EQ(prompts->clipboardText(), chave);
        n.grab().save("/tmp/nfetab_dfe.png");
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnEnvia, n.btnResolve, n.btnCancela, n.btnReenvia,
                                                          n.btnInutiliza, n.GroupBoxEdoc, n.Pnl_Impressao})
            EXPECT_FALSE(w->isVisibleTo(&n)) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnImprime, n.btnPreview, n.btnExporta})
            EXPECT_TRUE(w->isVisibleTo(&n)) << w->objectName().toStdString();
        EXPECT_FALSE(n.comboModo->isEnabled());
        prompts->answerFile(ui::PromptType::Folder, pasta.path());
        hands::press(n.btnExporta);
        hands::press(n.btnPreview);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(7399);
    ASSERT_TRUE(aberto);
    QFile xml(pasta.filePath("nota-604.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_TRUE(xml.readAll().contains(chave.toUtf8()));
    ASSERT_EQ(abertos.size(), 1) << log(*c).toStdString();
    EXPECT_TRUE(abertos[0].contains("/Danfe")) << abertos[0].toStdString();

    // Not an imported note (nor an own one): nothing to manage, the console stays closed.
    executa("UPDATE KORVA_MAT.NOTA_ENTRADA SET IMPORTADA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 7399");
    auto outro = console();
    outro->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    prompts->answer(ui::mrOk, "Não foi encontrado nenhum documento eletrônico a ser gerenciado");
    aberto = false;
    outro->gerenciarNFe(7399);
    EXPECT_FALSE(aberto);
}

// A company without NF-e gets the print panel instead of the operations, the form reprint disabled outside
// the load tab; with NF-e the operations show and the panel stays hidden.
TEST_F(NativoAbertura, PainelDeImpressaoSemNFe) {
    for (int nfe : {0, 1}) {
        utilizaNFe(nfe);
        auto c = console();
        bool aberto = false;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            aberto = true;
            EXPECT_EQ(n.Panel1->isVisibleTo(&n), nfe == 1);
            EXPECT_EQ(n.pnlVerificaCertificado->isVisibleTo(&n), nfe == 1);
            EXPECT_EQ(n.Pnl_Impressao->isVisibleTo(&n), nfe == 0);
            EXPECT_FALSE(n.btnExportaRomaneioExcel->isVisibleTo(&n));
            if (nfe == 0) {
                EXPECT_FALSE(n.BtnCancelaFormulario->isEnabled());
                n.habilitaControlesImpressao(true, false);
                EXPECT_FALSE(n.BtnCancelaFormulario->isEnabled());  // only on the load tab
                EXPECT_TRUE(n.BtnCancelaIntegral->isEnabled());
                n.habilitaControlesImpressao(false, true);
                EXPECT_FALSE(n.BtnCancelaIntegral->isEnabled());
                EXPECT_TRUE(n.btnDocumentosPy->isEnabled());
            }
            return int(ui::mrOk);
        });
        c->gerenciarNFe(101);
        EXPECT_TRUE(aberto) << nfe;
    }
}

// A company without NF-e cancels its printed note with the visible "Integral" button: the database's
// cancellation runs and the note ends cancelled, without any authority call.
TEST_F(NativoAbertura, NotaImpressaCanceladaPeloBotaoIntegral) {
    utilizaNFe(0);
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDocNFeCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
        d.MemoJustificativaCancelamento->setText("Nota impressa com erro de quantidade");
        hands::press(d.B_Sair);
        return d.modalResult() ? d.modalResult() : int(ui::mrOk);
    });
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_TRUE(n.BtnCancelaIntegral->isVisibleTo(&n));
        prompts->answer(ui::mrYes, "Deseja realmente Cancelar esta(s) Nota(s)?");
        hands::press(n.BtnCancelaIntegral);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(101);
    EXPECT_EQ(situacao(101), "C") << log(*c).toStdString();
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
              "Nota impressa com erro de quantidade");
    for (const auto& r : sefaz.requests()) EXPECT_NE(r.service, "NFeRecepcaoEvento4");
}

// "Exportar para Excel" on the load tab writes the load grid as it shows.
TEST_F(NativoAbertura, RomaneioExportadoParaExcel) {
    utilizaNFe(1);
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
            "VALUES (8801, 8801, 1, 880)");
    executa("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
            "VALUES (8801, 101, 8801)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 880);
    QTemporaryDir pasta;
    auto c = console();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        EXPECT_TRUE(n.btnExportaRomaneioExcel->isVisibleTo(&n));
        prompts->answerFile(ui::PromptType::SaveFile, pasta.filePath("carga.xlsx"));
        prompts->answer(ui::mrOk, "Exportação do grid concluída.");
        hands::press(n.btnExportaRomaneioExcel);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(QFileInfo(pasta.filePath("carga.xlsx")).size() > 0);
}

}  // namespace

namespace {

// On a load console the trip tab follows the load of the current row: the CT-e whose documents are the
// load's notes, through their trip; another row of the same load looks nothing up again. The trip's CT-e
// waits for the authorisation of the notes it carries.
TEST_F(Romaneio, ViagemDaCargaNaAbaViagem) {
    const QString chave = "50250678393592000146550010000006041028190697";
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chave + "' WHERE ID_NOTA_FISCAL = 101");
    executa("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO) "
            "VALUES (8601, 1, 86, '1', 'D', 1)");
    executa("INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) VALUES (8601, 8601, 55, '" +
            chave + "')");
    executa("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (1, 77, 8601)");
    auto c = console();
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        aberto = true;
        EXPECT_TRUE(n.TabSheetViagem->tabVisible());
        EXPECT_EQ(n.v_sequencial_romaneio_selecionado, 900);
        EXPECT_EQ(n.v_id_viagem_romaneio, 77);
        EXPECT_EQ(n.v_sequencial_romaneio_viagem, 900);
        EXPECT_EQ(n.Q_Viagem->recordCount(), 1);
        EXPECT_EQ(n.Q_Viagem->fieldByName("ID_CTE").asInteger(), 8601);
        // On the trip tab the prints are the CT-e's: the load notes' receipts and certificates are not
        // offered there, and come back with the load tab.
        hands::pickTab(n, "TabSheetViagem");
        EXPECT_EQ(n.LblDanfeDacte->caption(), "DACTE");
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnComprovante, n.BtnCertificados, n.btnTermoCompromisso})
            EXPECT_FALSE(hands::whyUnusable(w).isEmpty()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnImprime, n.btnPreview, n.btnDocumentos, n.btnInutiliza})
            EXPECT_EQ(hands::whyUnusable(w), QString()) << w->objectName().toStdString();
        hands::pickTab(n, "TabSheetRomaneio");
        EXPECT_EQ(n.LblDanfeDacte->caption(), "DANFE");
        for (QWidget* w : std::initializer_list<QWidget*>{n.btnComprovante, n.BtnCertificados, n.btnTermoCompromisso})
            EXPECT_EQ(hands::whyUnusable(w), QString()) << w->objectName().toStdString();
        // Back on the trip tab its CT-e are read again: the recipient another user corrected meanwhile shows.
        executa("UPDATE KORVA_FIS.CTE SET DEST_NOME = 'Atacado Pantanal' WHERE ID_CTE = 8601");
        hands::pickTab(n, "TabSheetViagem");
        EXPECT_GE(hands::rowShowing(n.cxGridDBTViagem, "Atacado Pantanal"), 0);
        // The trip's CT-e is not sent while the load's note it carries is in typing.
        n.Q_Viagem->edit();
        n.Q_Viagem->fieldByName("SEL").setAsInteger(1);
        n.Q_Viagem->post();
        prompts->answer(ui::mrOk, "Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: "
                                  "\rCTe 86 - NFe " +
                                      valor("SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL "
                                            "WHERE ID_NOTA_FISCAL = 101").toString());
        hands::press(n.btnEnvia);
        EXPECT_EQ(prompts->pendingAnswers(), 0) << prompts->texts().join(" | ").toStdString();
        // On a load console the billing is undone through the load.
        prompts->answer(ui::mrYes, "Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?")
            .answer(ui::mrOk, "Processamento Concluído!");
        hands::press(n.btnDesfazerFaturamentoCTe);
        EXPECT_EQ(desfaturados, QStringList({"carga 0/8601"}));
        return int(ui::mrOk);
    });
    desfaturados.clear();
    registrarDesfaturamento(db_->host());
    c->gerenciarRomaneio();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 8601").toString(), "D");
}

}  // namespace

namespace {

// Card sales on the load: a note above its order's card pre-authorisation waits in processing, with the
// values in the message, and stays out of the batch; a covered note is sent and its transaction captured.
TEST_F(Romaneio, VendaNoCartaoPreAutorizadaECapturada) {
    fakes::FakeHttpService checkout;
    executa(QString("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                    "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', '%1', 'cliente', 'chave', 'tok', "
                    "SYSDATE + 1)")
                .arg(QString::fromStdString(checkout.baseUrl())));
    int recurso = 20;
    for (const char* r : {"ConsultarPagamentoCheckoutOrderNumber", "CapturarTransacao"})
        executa(QString("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                        "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, 2, '%2', 'v2/orders')")
                    .arg(recurso++)
                    .arg(r));
    executa("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API) "
            "VALUES (7, 'CT', 1, 2)");
    // 101 (4 070,00) on order 7001, pre-authorised 550,00; 102 (800,00) on order 7002, pre-authorised 1 000,00.
    executa("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 7, ORDER_NUMBER_LINK = 'ord-1' WHERE SEQUENCIAL_PEDIDO = 7001");
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "ID_ESPECIE_COBRANCA, ORDER_NUMBER_LINK) VALUES (7002, 7002, 1, 900, 7, 'ord-2')");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 7002 WHERE ID_NOTA_FISCAL = 102");
    // Authorised an hour before the system's clock: the pre-authorisation is in force.
    const QString quando = db::serverNow().toUTC().addSecs(-3600).toString("yyyy-MM-ddThh:mm:ssZ");
    const auto pagamento = [&](int centavos) {
        return fakes::Reply(200, QString(R"({"cart":{"items":[{"unitPrice":%1}]},"payment":{"status":"Authorized",)"
                                         R"("createdDate":"%2","finishedDate":"%2","brand":"Visa",)"
                                         R"("authorizationCode":"A1"}})")
                                     .arg(centavos)
                                     .arg(quando)
                                     .toStdString());
    };
    checkout.on("GET", "/v2/orders/ord-1", pagamento(55000));
    checkout.on("GET", "/v2/orders/ord-2", pagamento(100000));
    // The authorised note's mail is out before its sale is captured.
    fakes::FakeSmtpSink sink(fakes::testPki().serverCert, fakes::testPki().serverKey);
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = %1, "
                    "EMAIL_REMETENTE = 'fiscal@frigorifico.test', USUARIO_AUT_SMTP = 'fiscal', SENHA_EMAIL = 'x'")
                .arg(sink.port()));
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 881 WHERE ID_NOTA_FISCAL = 102");
    executa("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "VALUES (KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, 881, 'FA', 'fiscal@cliente.test')");
    std::size_t mailsNaCaptura = 99;
    checkout.on("PUT", "/v2/orders/ord-2/capture", [&](const fakes::RecordedRequest&) {
        mailsNaCaptura = sink.mails().size();
        return fakes::Reply(200, R"({"status":2})");
    });
    const QString log = enviarNotasDaCarga({101, 102});
    EXPECT_EQ(mailsNaCaptura, 1u);
    EXPECT_EQ(situacao(101), "P") << log.toStdString();
    EXPECT_EQ(situacao(102), "A") << log.toStdString();
    const QString mil = db::formatFloat("#,##0.00", 4070.0), pre = db::formatFloat("#,##0.00", 550.0);
    EXPECT_TRUE(log.contains("O Valor da Nota Fiscal (" + mil + ") ultrapassa o valor Pré Autorizado no Cartão de "
                             "Crédito (" + pre + ")"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Integração Vendas Cartão - Transação OK")) << log.toStdString();
    bool capturada = false;
    for (const auto& r : checkout.requests()) capturada = capturada || r.target.rfind("/v2/orders/ord-2/capture", 0) == 0;
    EXPECT_TRUE(capturada);
    // Only 102 went to the authority.
    const QString xml = valor("SELECT ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString();
    EXPECT_TRUE(xml.isEmpty());
}

}  // namespace

namespace {

// Opens the console on the note and presses "Imprime" of its print panel, the form number confirmed; the
// printed documents are added to `impressos`.
void imprimirPeloPainel(TF_eDoc_Nativo& c, int nota, QList<report::Document>& impressos) {
    c.saidaFormulario = [&](const report::Document& d, const QString&) { impressos << d; };
    ui::ModalDriver driver;
    driver.on("F_eDocValidaNumeroNota", [](ui::Form&) { return int(ui::mrOk); });
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        hands::press(static_cast<TF_eDoc_Nativo&>(f).btnImprimeNota);
        return int(ui::mrOk);
    });
    c.gerenciarNFe(nota);
}

// "Imprime" of the print panel: the selected typed note on its category's stored layout, after the form
// number was confirmed; the note counts as printed.
TEST_F(NativoAbertura, NotaImpressaNoLayoutDoPainel) {
    utilizaNFe(0);  // the print panel is a company without NF-e's
    auto c = console();
    QList<report::Document> impressos;
    imprimirPeloPainel(*c, 7301, impressos);
    ASSERT_EQ(impressos.size(), 1) << log(*c).toStdString();
    EXPECT_EQ(impressos[0].title, "Nota Fiscal Formulário Modelo 1");
    EXPECT_EQ(situacao(7301), "A");
}

// An incoming note prints on the layout of its entry category; an entry category without one is named in
// the refusal and the note stays in typing.
TEST_F(NativoAbertura, NotaDeEntradaImpressaNoLayoutDaCategoriaDeEntrada) {
    utilizaNFe(0);
    executa("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (CATEGORIA, DESCRICAO, ATIVA, ID_LAYOUT_NOTA_FISCAL) "
            "VALUES (9701, 'Devolução de venda', 1, 1)");
    executa("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CATEGORIA, ID_NOTA_FISCAL) "
            "VALUES (9701, 1, 9701, 7301)");
    executa("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 7301");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, CATEGORIA = 9701 WHERE ID_NOTA_FISCAL = 7301");
    auto c = console();
    QList<report::Document> impressos;
    imprimirPeloPainel(*c, 7301, impressos);
    ASSERT_EQ(impressos.size(), 1) << log(*c).toStdString();
    EXPECT_EQ(impressos[0].title, "Nota Fiscal Formulário Modelo 1");
    EXPECT_EQ(situacao(7301), "A");

    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 7301");
    executa("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_LAYOUT_NOTA_FISCAL = NULL WHERE CATEGORIA = 9701");
    prompts->answer(ui::mrOk, "Layout não cadastrado na Categoria Devolução de venda! Por favor, verifique!");
    imprimirPeloPainel(*c, 7301, impressos);
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(situacao(7301), "D");
}

}  // namespace

namespace {

// The service-note tab sends the marked NFS-e through the company's document manager: the RPS batch, the key
// dialog for its RPS, the resolve with the company's city and the note authorised with the protocol.
TEST_F(NativoAbertura, NFSeEnviadaPeloGerenciador) {
    fakes::FakeManager manager;
    manager.addNfseRoutes();
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(manager.port()));
    executa("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande' WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_TRIBUTACAO_MUNICIPIO = '0107' WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_NFE.ITEM_NOTA SET ALIQUOTA_ISS = 2, CODIGO_ATIVIDADE = '1401' WHERE ID_NOTA_FISCAL = 101");
    // The user's preferred printer goes with the RPS.
    executa("UPDATE KORVA.USUARIO_PREFERENCIAS SET UTILIZA_IMPRESSAO_EDOC = 1, IMPRESSORA = 'Expedicao' "
            "WHERE ID_ENTIDADE = 41");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QStringList chaves;
    ui::ModalDriver driver;
    driver.on("F_eDocSetaChaveNFSe", [&](ui::Form& f) {
        chaves << f.findChild<QLineEdit*>("edNFSe")->text();
        return int(ui::mrCancel);
    });
    ui::SpeedButton* TF_eDoc_Nativo::*botao = &TF_eDoc_Nativo::btnEnvia;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        n.Q_NFSe->first();
        hands::press(n.*botao);
        return int(ui::mrOk);
    });
    auto c = console();
    c->gerenciarNFSe(10);
    EXPECT_EQ(chaves, QStringList{"604"}) << log(*c).toStdString();
    const auto lotes = manager.received("nfse/envia");
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_NE(lotes[0].field("arquivo").find("NUMERORPS=604"), std::string::npos);
    EXPECT_NE(lotes[0].field("arquivo").find("IMPRESSORA=Expedicao\r\n"), std::string::npos) << lotes[0].field("arquivo");
    ASSERT_EQ(manager.received("nfse/resolve").size(), 1u);
    EXPECT_EQ(manager.received("nfse/resolve")[0].field("NomeCidade"), "Campo Grande");
    EXPECT_EQ(situacao(101), "A") << log(*c).toStdString();
    EXPECT_EQ(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").toString(),
              "NFSE604");

    // A note the municipality answers cancelled is cancelled in the database as well (its reversal runs).
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 101");
    for (auto& rps : manager.rpsNFSe) rps.situacao = "CANCELADA";
    botao = &TF_eDoc_Nativo::btnResolve;
    auto outro = console();
    outro->gerenciarNFSe(10);
    EXPECT_EQ(situacao(101), "C") << log(*outro).toStdString();
    EXPECT_FALSE(valor("SELECT USUARIO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

}  // namespace

namespace {

// On the service-note tab the authorised note is printed by the company's manager (asked by the city and
// the RPS), previewed from the manager's PDF and its XML exported under its number; a typed note is not
// exported; the tab offers no cancellation and shows no server status.
TEST_F(NativoAbertura, NFSeImpressaVisualizadaEExportadaPeloGerenciador) {
    fakes::FakeManager manager;
    executa(QString("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = %1").arg(manager.port()));
    executa("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Campo Grande' WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = 'NFSE604' WHERE ID_NOTA_FISCAL = 101");
    const std::string pdf = manager.baseUrl() + "/ManagerAPIWeb/arquivos/nfse604.pdf";
    manager.route("GET", "nfse/imprime", [&](const fakes::ManagerRequest& r) {
        return manager.text(r.param("url") == "1" ? pdf : "Impresso");
    });
    manager.route("GET", "arquivos/nfse604.pdf", [](const fakes::ManagerRequest&) {
        return fakes::Reply(200, fakes::FakeManager::pdf("NFS-e 604"), "application/pdf");
    });
    manager.route("POST", "nfse/exportaxml", [&](const fakes::ManagerRequest& r) {
        EXPECT_EQ(r.field("NInicial"), "604");
        EXPECT_EQ(r.field("NomeCidade"), "Campo Grande");
        return manager.text(manager.baseUrl() + "/ManagerAPIWeb/nfse/arquivoxml");
    });
    manager.route("GET", "nfse/arquivoxml", [&](const fakes::ManagerRequest&) { return manager.text("<Nfse>604</Nfse>"); });
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QTemporaryDir pasta;
    auto c = console();
    prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_FALSE(n.btnCancela->isVisibleTo(&n));
        EXPECT_EQ(n.lblSefaz->caption(), "-");
        EXPECT_FALSE(n.btnAtualizaStatus->isEnabled());
        EXPECT_EQ(n.lblAmbiente->caption(), "Produção");
        EXPECT_FALSE(n.comboModo->isEnabled());
        // No grid lists the service notes in this console (it acts on the notes it is handed): the first one is
        // marked as the caller hands it, which a user cannot do here.
        n.Q_NFSe->first();
        n.Q_NFSe->edit();
        n.Q_NFSe->fieldByName("SEL").setValue(1);
        n.Q_NFSe->post();
        hands::press(n.btnImprime);
        hands::press(n.btnPreview);
        prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?").answerFile(ui::PromptType::Folder, pasta.path());
        hands::press(n.btnExporta);
        // No control cancels from this tab ("Cancela" is hidden); the cancellation itself refuses it too.
        n.cancelarFacade();
        // A typed note is refused by number and nothing is asked of the manager.
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 101");
        prompts->answer(ui::mrOk, "A(s) nota(s) 604 selecionada(s) não podem ser exportadas!");
        hands::press(n.btnExporta);
        return int(ui::mrOk);
    });
    c->gerenciarNFSe(10);
    SCOPED_TRACE(log(*c).toStdString());
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    const auto pedidos = manager.received("nfse/imprime");
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.param("NumRPS"), "604");
        EXPECT_EQ(p.param("ChaveNota"), "NFSE604");
        EXPECT_EQ(p.param("NomeCidade"), "Campo Grande");
    }
    EXPECT_EQ(pedidos[0].param("ModoImpressao"), "Impressora");
    EXPECT_EQ(pedidos[1].param("url"), "1");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].contains("/Danfe")) << abertos[0].toStdString();
    QFile xml(pasta.filePath("604.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), QByteArray("<Nfse>604</Nfse>"));
    EXPECT_EQ(manager.received("nfse/exportaxml").size(), 1u);
    EXPECT_EQ(situacao(101), "D");
    EXPECT_TRUE(manager.received("nfse/cancela").empty());
}

}  // namespace

namespace {

// A load sold to a customer analysed by Supplier Pay: a pre-authorisation the platform refuses stops the
// send with the package's message and nothing goes to the authority; once the order has its transaction the
// note is revalidated, sent, billed and its slips asked for, while the other customer's note makes no
// request; a cancelled note is cancelled at the platform once.
TEST_F(Romaneio, SupplierPayRevalidaFaturaESolicitaBoletos) {
    executa("UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2 WHERE CODIGO_CLIENTE = 9001");
    executa("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, UF, FORMA_ANALISE_CREDITO) VALUES (9002, 'Joao', 'MS', 1)");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_CLIENTE = 9002 WHERE ID_NOTA_FISCAL = 102");
    const auto solicitacoes = [this] {
        QStringList r;
        for (const auto& l : db_->host()
                                 .select("SELECT ID_NOTA_FISCAL || ' ' || OPERACAO FROM KORVA_VEN.SUPPLIER_PAY_SOLICITACAO "
                                         "ORDER BY ID_SUPPLIER_PAY_SOLICITACAO")
                                 .rows)
            r << l[0].toString();
        return r;
    };
    const auto enviar = [this] {
        executa("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
        // Sent again from the button once the trip is pending again.
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 900");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 900)");  // the console clears it when closed
        return enviarNotasDaCarga({101, 102});
    };
    QString texto = enviar();
    EXPECT_TRUE(texto.contains("não possui transação no Supplier Pay")) << texto.toStdString();
    EXPECT_EQ(situacao(101), "D");
    EXPECT_EQ(situacao(102), "D");
    EXPECT_TRUE(solicitacoes().isEmpty());

    executa("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'SP-TX-1' WHERE SEQUENCIAL_PEDIDO = 7001");
    texto = enviar();
    ASSERT_EQ(situacao(101), "A") << texto.toStdString();
    EXPECT_EQ(solicitacoes(), (QStringList{"101 REVALIDAR_PRE_AUTORIZACAO", "101 ENVIAR_FATURAMENTO",
                                           "101 SOLICITAR_BOLETOS"}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Supplier Pay - Faturamento OK"));
    EXPECT_TRUE(texto.contains("Supplier Pay - Boletos Ok"));

    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    c->cancelarFaturamentoSupplierPay(101);
    c->cancelarFaturamentoSupplierPay(101);  // already cancelled there: no second request
    c->cancelarFaturamentoSupplierPay(102);  // not a customer of the platform
    EXPECT_EQ(solicitacoes().mid(3), QStringList{"101 CANCELAR_FATURAMENTO"});
    EXPECT_FALSE(valor("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101").isNull());
}

}  // namespace

namespace {

// After the load's notes are sent its trip goes to the carrier's monitoring and its traceability data to the
// traceability peer, whose refusal is logged in red and not reported as done; the "Monitoramento" button
// shows for such a company and sends the trip again after the question.
TEST_F(Romaneio, ViagemParaMonitoramentoERastreabilidadeAposOEnvio) {
    fakes::FakeSafeTrace safeTrace("http://safetrace.test/");
    safeTrace.responde({"FALHA: Rastreabilidade indisponível"});
    fakes::FakeSivira sivira("http://sivira.ravex.test/");
    korva::overrideSetting("ravex/namespace", "http://sivira.ravex.test/");
    korva::overrideSetting("safetrace/namespace", "http://safetrace.test/");
    struct LimpaNs {
        ~LimpaNs() {
            korva::overrideSetting("ravex/namespace", QVariant());
            korva::overrideSetting("safetrace/namespace", QVariant());
        }
    } limpaNs;
    executa("UPDATE KORVA_VEN.PARAMETROS SET URL_SAFE_TRACE = '" + QString::fromStdString(safeTrace.url()) +
            "', USUARIO_SAFE_TRACE = 'frigo', SENHA_SAFE_TRACE = 'segredo', "
            "DESTINATARIO_SAFE_TRACE = 'rastreio@frigo.test', ID_AUTO_TEXTO_SAFE_TRACE = 96902 WHERE CODIGO_EMPRESA = 1");
    executa("INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "VALUES (96901, 'Rastreabilidade', 'erp@frigo.test')");
    executa("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO) VALUES (96902, 96901)");
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
            "CODIGO_CLIENTE) VALUES (88001, 88001, 1, 900, 9001)");
    executa("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = '" + QString::fromStdString(sivira.url()) +
            "', WEB_SERVICE_USUARIO = 'u', WEB_SERVICE_SENHA = 's' WHERE CODIGO_EMPRESA = 1");
    executa("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
            "INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 1");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "UTILIZA_SISTEMA_MONITORAMENTO) VALUES (8801, 'Transvale Ltda', 1)");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) "
            "VALUES (900, 1, 8801)");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 900, SITUACAO = 'I', CODIGO_CLIENTE = 9001");
    executa("UPDATE KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1, CGC = '11222333000181' WHERE CODIGO_CLIENTE = 9001");
    const QString texto = enviarNotasDaCarga({101});
    ASSERT_EQ(situacao(101), "A") << texto.toStdString();
    EXPECT_EQ(sivira.chamadas(), std::vector<std::string>{"ImportarViagem 900"}) << texto.toStdString();
    EXPECT_EQ(safeTrace.chamadas().size(), 1u) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Envio do XML Concluído!\n77 - Viagem importada")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("Romaneio: 900\nFalha no envio do XML. Erro: FALHA: Rastreabilidade indisponível "
                               "Pedido: 88001"))
        << texto.toStdString();
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 900").toString(), "P");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.SAFETRACE'").toInt(), 1);

    // Sent again from the button once the trip is pending again.
    executa("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 900");
    executa("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (14, 900)");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_TRUE(n.BtnMonitoramento->isVisibleTo(&n));
        prompts->answer(ui::mrYes, "Confirma o envio do XML Viagem para Monitoramento?");
        hands::press(n.BtnMonitoramento);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(sivira.chamadas().size(), 2u);
}

// A transshipment load's trip goes to the carrier's monitoring under its master load.
TEST_F(Romaneio, CargaDeTransbordoVaiAoMonitoramentoPelaCargaMestre) {
    fakes::FakeSivira sivira("http://sivira.ravex.test/");
    korva::overrideSetting("ravex/namespace", "http://sivira.ravex.test/");
    struct LimpaNs {
        ~LimpaNs() { korva::overrideSetting("ravex/namespace", QVariant()); }
    } limpaNs;
    executa("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = '" + QString::fromStdString(sivira.url()) +
            "', WEB_SERVICE_USUARIO = 'u', WEB_SERVICE_SENHA = 's', UTILIZA_MONITORAMENTO_VIAGEM = 1, "
            "LAYOUT_INTEGRACAO = 'R' WHERE CODIGO_EMPRESA = 1");
    executa("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "UTILIZA_SISTEMA_MONITORAMENTO) VALUES (8801, 'Transvale Ltda', 1)");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
            "POSSUI_ROMANEIO_TRANSBORDO) VALUES (899, 1, 8801, 1)");
    // Marked a transshipment under both names: the trip builder reads the older one.
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
            "SEQUENCIAL_ROMANEIO_MESTRE, TRANSBORDO_CARGA, TRANSBORDO) VALUES (900, 1, 8801, 899, 1, 1)");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 900, SITUACAO = 'I'");
    const QString texto = enviarNotasDaCarga({101});
    ASSERT_EQ(situacao(101), "A") << texto.toStdString();
    ASSERT_FALSE(sivira.chamadas().empty()) << texto.toStdString();
    EXPECT_EQ(sivira.chamadas().front(), "ImportarViagem 899") << texto.toStdString();
    EXPECT_TRUE(texto.contains("Iniciando o envio do XML da Viagem... Romaneio: 899")) << texto.toStdString();
}

// "Certificados" prints the certificate of each selected authorised note and refuses a selection holding a
// typed note of the normal form, naming it.
TEST_F(Romaneio, CertificadosDasNotasAutorizadas) {
    QList<double> impressas;
    DefineDespachanteCertificado([&](db::Query& q) { impressas << q.fieldByName("ID_NOTA_FISCAL").asFloat(); });
    struct Limpa {
        ~Limpa() { DefineDespachanteCertificado({}); }
    } limpa;
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (101, 103)");
    const QString numero102 = valor("SELECT NUMERO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").toString();
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        marcarNotas(n, {101, 102});
        prompts->answer(ui::mrOk, "Não é permitido a impressão dos Documentos da(s) nota(s) " + numero102);
        hands::press(n.BtnCertificados);
        EXPECT_TRUE(impressas.isEmpty());
        marcarNotas(n, {101, 103});
        hands::press(n.BtnCertificados);
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(impressas, (QList<double>{101, 103}));  // in number order
}

}  // namespace

namespace {

// Records what the console hands the outside slip service.
struct PlugBoletoGravado : finance::receivables::ServicoPlugBoleto {
    QList<double> incluidos, consultados;
    void incluirBoletos(db::Query& parametros, const std::function<QString()>&,
                        const finance::receivables::LogPlugBoleto& log) override {
        for (parametros.first(); !parametros.eof(); parametros.next()) {
            incluidos << parametros.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
            log("Boleto incluído", false);  // as the service's client reports each slip
        }
    }
    void consultarBoletos(db::Query& solicitacao, const QString&, const QString&,
                          const finance::receivables::LogPlugBoleto&) override {
        for (solicitacao.first(); !solicitacao.eof(); solicitacao.next())
            consultados << solicitacao.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
    }
};

// Note 9001's receivables at an account of the outside slip service, which the test records; the waits that
// give the real service time to produce the slips are settings, none here.
class NativoBoletos : public NativoAbertura {
  protected:
    void SetUp() override {
        NativoAbertura::SetUp();
        finance::receivables::DefineServicoPlugBoleto(servico);
        korva::overrideSetting("plugBoleto/pausaInclusao", 0);
        korva::overrideSetting("plugBoleto/pausaProcessamento", 0);
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1, TIPO_DOCUMENTO = 1, ORIGEM = 'F' "
                "WHERE ID_NOTA_FISCAL = 9001");
        executa("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'CO' WHERE ID_ESPECIE_COBRANCA IN (31, 32)");
        executa("UPDATE KORVA_FIN.CONTA_CORRENTE SET ID_CONTA_PLUGBOLETO = 'acc-10' WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
        // Both accounts' collection species are set up for the outside slip service.
        executa("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA, ID_ESPECIE_COBRANCA, "
                "TIPO_COBRANCA_CONTA) SELECT 1, 10, 31, 'P' FROM DUAL UNION ALL SELECT 1, 20, 32, 'P' FROM DUAL");
    }
    void TearDown() override {
        finance::receivables::DefineServicoPlugBoleto(nullptr);
        korva::overrideSetting("plugBoleto/pausaInclusao", QVariant());
        korva::overrideSetting("plugBoleto/pausaProcessamento", QVariant());
        NativoAbertura::TearDown();
    }
    std::shared_ptr<PlugBoletoGravado> servico = std::make_shared<PlugBoletoGravado>();
};

// "Gerar Boleto" on an authorised note whose receivables lack their slips, at an account of the outside
// slip service: the receivables get their bank numbers and go to the service; once each has its slip the
// button refuses the note. A typed note of the normal form is refused by the authorised-selection check.
TEST_F(NativoBoletos, BoletosPendentesPeloServicoDeBoletos) {
    executa("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        n.selecionarNotas({9001});
        hands::press(n.btnGerarBoleto);
        EXPECT_EQ(servico->incluidos, (QList<double>{5001, 5002, 5003})) << log(n).toStdString();
        EXPECT_EQ(servico->consultados, (QList<double>{5001, 5002, 5003}));
        const QString texto = log(n);
        const qsizetype inclusao = texto.indexOf("Integração PlugBoleto. Incluindo boletos, Aguarde...");
        EXPECT_GE(inclusao, 0) << texto.toStdString();
        EXPECT_GT(texto.indexOf("Integração PlugBoleto. Processando boletos..."), inclusao) << texto.toStdString();
        executa("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER) "
                "SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER "
                "WHERE SEQUENCIAL_TITULO_RECEBER IN (5001, 5002, 5003)");
        prompts->answer(ui::mrOk, "Operação permitida somente para notas que possuem Boletos Pendentes!");
        hands::press(n.btnGerarBoleto);
        executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 9001");
        n.selecionarNotas({9001});
        prompts->answer(ui::mrOk, "Não é permitido a impressão dos Documentos da(s) nota(s) 4521");
        hands::press(n.btnGerarBoleto);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(9001);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(servico->incluidos.size(), 3);
}

// Two selected notes with pending slips at the slip service: each note's receivables go to the service once.
TEST_F(NativoBoletos, BoletosPendentesDeDuasNotasCadaUmaUmaVez) {
    // The third receivable, on the same account and species, belongs to note 101, authorised.
    executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 10, ID_ESPECIE_COBRANCA = 31 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    executa("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 7102 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        n.selecionarNotas({9001, 101});
        hands::press(n.btnGerarBoleto);
        QList<double> incluidos = servico->incluidos;
        std::sort(incluidos.begin(), incluidos.end());
        EXPECT_EQ(incluidos, (QList<double>{5001, 5002, 5003})) << log(n).toStdString();
        return int(ui::mrOk);
    });
    c->gerenciarNFe(9001);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001 "
                    "AND NUMERO_TITULO_BANCO <> '.'")
                  .toInt(),
              1);
}

// "Gerar Boleto" on the load tab hands the slip service the receivables of the authorised notes of the
// listed load and of the load carried under it as its master, never those of a rejected note of the load.
TEST_F(NativoBoletos, NaCargaSoAsNotasAutorizadasDaCargaEDasCarregadasSobElaVaoAoServico) {
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9900, 1)");
    executa("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
            "VALUES (9901, 1, 9900)");
    executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
            "VALUES (9950, 9950, 1, 9900)");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 9900, SEQUENCIAL_PEDIDO = 9950 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 9001");
    // Note 101, authorised, travels on the carried load with receivable 5003 of the same account.
    executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 10, ID_ESPECIE_COBRANCA = 31 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
    executa("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 101, SEQUENCIAL_ROMANEIO = 9901 WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    executa("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 7102 "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 5003");
    // Note 102, rejected, is on the listed load with receivable 5004.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'R' WHERE ID_NOTA_FISCAL = 102");
    executa("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (9102, 102, 9900, 9950, 1)");
    executa("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
            "SEQUENCIAL_CONTA_CORRENTE) SELECT 5004, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, '9102/1', CODIGO_CLIENTE, "
            "DATA_EMISSAO, DATA_VENCIMENTO, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE "
            "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    executa("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (5004, 9102)");
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 9900);
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.b_DesmarcarTodos);
        n.Q_Romaneio->locate("ID_NOTA_FISCAL", 9001);
        n.Q_Romaneio->edit();
        n.Q_Romaneio->fieldByName("SEL").setAsInteger(1);
        n.Q_Romaneio->post();
        hands::press(n.btnGerarBoleto);
        QList<double> incluidos = servico->incluidos;
        std::sort(incluidos.begin(), incluidos.end());
        EXPECT_EQ(incluidos, (QList<double>{5001, 5002, 5003})) << log(n).toStdString();
        return int(ui::mrOk);
    });
    c->gerenciarRomaneio();
}

}  // namespace

namespace {

// "Reenvia Email" on a note tab of a company that mails its slips offers the slips' e-mail too, whatever the
// answer about the note's own; "Sim" generates and mails the note's missing slips. A company that does not
// mail them is not asked.
TEST_F(NativoAbertura, ReenvioOfereceOsBoletosDaEmpresaQueOsEnvia) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1, TIPO_DOCUMENTO = 1, ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 9001");
    const auto boletos = [this] { return valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toInt(); };
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        executa("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
        n.selecionarNotas({9001});
        prompts->answer(ui::mrNo, "Deseja reenviar o email da nota Fiscal eletrônica?");
        prompts->answer(ui::mrYes, "Deseja reenviar o email dos boletos das nota Fiscal eletrônica?");
        hands::press(n.btnReenvia);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_EQ(boletos(), 3) << log(n).toStdString();
        EXPECT_TRUE(n.btnReenvia->isEnabled());

        executa("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 0 WHERE CODIGO_EMPRESA = 1");
        prompts->answer(ui::mrNo, "Deseja reenviar o email da nota Fiscal eletrônica?");
        hands::press(n.btnReenvia);
        return int(ui::mrOk);
    });
    c->gerenciarNFe(9001);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_TRUE(prompts->failures().isEmpty()) << qPrintable(prompts->failures().join("\n"));
}

// "Documentos" on an authorised note collected through a bank: the slip question comes only while a
// receivable lacks its slip. "Cancela" prints nothing; "Sim" generates them all, so a receivable not
// approved stops the run; "Não" leaves the missing slips to their typeable line and the run goes through.
// Once every receivable has its slip, the slips are shown again without asking.
TEST_F(NativoAbertura, DocumentosPerguntaPelosBoletosPendentes) {
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1, TIPO_DOCUMENTO = 1, ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 9001");
    executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'P' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
    const auto boletos = [this] { return valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").toInt(); };
    QList<int> respostas;  // the buttons the slip question is answered with, in turn
    int perguntas = 0;
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_MensagemBoleto", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDoc_MensagemBoleto&>(f);
        ++perguntas;
        const int r = respostas.takeFirst();
        hands::press(r == ui::mrYes ? d.btnSim : r == ui::mrNo ? d.btnNao : d.btnCancela);
        return d.modalResult();
    });
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        n.selecionarNotas({9001});
        respostas = {ui::mrCancel};
        hands::press(n.btnDocumentos);
        EXPECT_EQ(boletos(), 0);

        respostas = {ui::mrYes};
        prompts->answer(ui::mrOk, "Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída "
                                  "não autorizada!");
        hands::press(n.btnDocumentos);
        EXPECT_EQ(boletos(), 0);

        respostas = {ui::mrNo};
        hands::press(n.btnDocumentos);
        EXPECT_EQ(boletos(), 3) << log(n).toStdString();
        EXPECT_EQ(perguntas, 3);

        abertos.clear();
        executa("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = 5001");
        hands::press(n.btnDocumentos);
        EXPECT_EQ(perguntas, 3);
        EXPECT_EQ(abertos.filter("Merge.pdf").size(), 1) << qPrintable(abertos.join("|"));
        EXPECT_TRUE(n.btnDocumentos->isEnabled());
        return int(ui::mrOk);
    });
    c->gerenciarNFe(9001);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (7, 8, 9)").toInt(), 0);
}

}  // namespace
