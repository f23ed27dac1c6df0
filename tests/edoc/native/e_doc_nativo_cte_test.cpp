// The console's CT-e tab against the fake tax authority: a CT-e 4.00 written from its tag queries,
// converted, signed and authorised with its XML stored; a CT-e failing its checks left unsent.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "db/database_files.h"
#include "edoc/native/averbacao_seguro.h"
#include "tests/edoc/averbacao_web_service.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/cte_fixture.h"
#include "tests/edoc/native/assinatura_xmlsec.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_database.h"
#include "korva_paths.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

class NativoCTe : public korva::test::UiTest {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>();
        UiTest::SetUp();
        for (const char* script : {manager_test::kNotas, manager_test::kCTes})
            for (const QString& sql : korva::dbfiles::ScriptRunner::statements(QString::fromUtf8(script)))
                db_->host().execute(sql);
        // What the published CT-e 4.00 schema asks of the shared CT-e: documents of one kind (the NF-e
        // only), the published unit codes, and no technical-responsible CSRT without its hash.
        for (const char* sql :
             {"DELETE FROM KORVA_FIS.CTE_DOCUMENTO WHERE ID_CTE_DOCUMENTO = 6012",
              "UPDATE KORVA_FIS.CTE_CARGA SET CODIGO_UNIDADE = '03' WHERE ID_CTE_CARGA = 6012",
              "UPDATE KORVA_NFE.PARAMETROS SET ID_CSRT_RESP_TECNICO = NULL, "
              "ENVIA_HASH_RESP_TECNICO = 0"})
            db_->host().execute(sql);
        QSettings ini(dir.filePath("cteConfig.ini"), QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/ArquivoCA", QString::fromStdString(fakes::testPki().caCert));
        ini.setValue("Geral/DiretorioXmlDestinatario", dir.filePath("cte"));
        for (const char* s :
             {"CTeRecepcaoSincV4", "CTeStatusServicoV4", "CTeConsultaV4", "CTeRecepcaoEventoV4"})
            ini.setValue(QString("Servidores/CTe_MS_2_") + s, sefaz.baseUrl() + "/MS/" + s);
        ini.sync();
    }
    void TearDown() override {
        UiTest::TearDown();
        db_.reset();
    }

    std::unique_ptr<TF_eDoc_Nativo> console() {
        auto c = std::make_unique<TF_eDoc_Nativo>();
        c->spdCTe->LoadConfig(dir.filePath("cteConfig.ini"));
        c->spdCTe->CNPJ = "78393592000146";
        c->spdCTe->UF = "MS";
        c->spdCTe->CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        c->spdCTe->SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        return c;
    }
    // Opens the CT-e tab on the listed CT-e and presses Send.
    QString enviar(TF_eDoc_Nativo& c) {
        QString log;
        ui::ModalDriver driver;
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            hands::press(n.btnEnvia);
            log = n.RichEditLog->toPlainText();
            return int(ui::mrOk);
        });
        c.gerenciarCTe();
        return log;
    }
    QVariant valor(const QString& sql) { return db_->host().scalar(sql); }
    // CT-e handed to the authority (the status queries of the opening tab aside).
    int envios() const {
        int n = 0;
        for (const auto& r : sefaz.requests()) n += r.path.contains("CTeRecepcao") ? 1 : 0;
        return n;
    }
    // The texts of every report page the console previews.
    static void capturarPreview(ui::ModalDriver& driver, QStringList& textos) {
        driver.on("F_Preview", [&textos](ui::Form& f) {
            const auto& doc = *static_cast<TF_Preview&>(f).ppViewer1->document();
            for (int p = 0; p < doc.pageCount(); ++p) textos << doc.page(p).texts();
            return int(ui::mrOk);
        });
    }

    std::unique_ptr<korva::test::TempDatabase> db_;
    QTemporaryDir dir;
    fakes::FakeSefaz sefaz{fakes::testPki(), kSchemas};
};

TEST_F(NativoCTe, CTe400AutorizadoComXmlAssinadoEValido) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    const QString log = enviar(*c);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A")
        << log.toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().isEmpty());
    EXPECT_TRUE(log.contains("CTe 1234 enviado a SEFAZ.")) << log.toStdString();
    EXPECT_TRUE(log.contains("CTe: 1234 : Resultado: 100")) << log.toStdString();
    const QString xml = valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString();
    EXPECT_NO_THROW(fiscal::validateXml(xml.toUtf8(), kSchemas + "/cte-v4_0/procCTe_v4.00.xsd"));
    EXPECT_NO_THROW(fiscal::verifySignatures(xml.toUtf8(), QString::fromStdString(fakes::testPki().caCert)));
    verificaAssinaturaXmlsec(xml, "infCte", QDir(dir.path()));
    EXPECT_FALSE(valor("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().isEmpty());
}

// Sent from this console while the consumption-tax reform is in force on its emission day, the CT-e carries
// its IBS/CBS group (deferral, reduction and regular taxation where it has them) and the document total; its
// parties, outside production, bear the 4.00 homologation text. The authorised XML validates.
TEST_F(NativoCTe, CTe400ComReformaTributariaENomesDeHomologacao) {
    db_->host().execute("UPDATE KORVA.CONFIG_KORVA SET INICIO_VIGOR_REF_TRIBUTARIA = '15/06/2025'");
    db_->host().execute(
        "UPDATE KORVA_FIS.CTE SET CST_IBS_CBS = '000', CCLASSTRIB_IBS_CBS = '000001', BASE_CALCULO_IBS_CBS = '3500.00', "
        "ALIQ_IBS_UF = '0.1000', PERC_DIF_IBS_UF = '10.0000', VALOR_DIF_IBS_UF = '0.35', VALOR_IBS_UF = '3.15', "
        "ALIQ_IBS_MUN = '0.0000', PERC_DIF_IBS_MUN = '0', VALOR_IBS_MUN = '0.00', ALIQ_CBS = '0.9000', "
        "PERC_RED_CBS = '60.0000', ALIQ_EFET_CBS = '0.3600', VALOR_CBS = '12.60', IND_GTRIBREGULAR = 1, "
        "CST_REG_IBS_CBS = '000', CCLASSTRIB_REG_IBS_CBS = '000001', ALIQ_EFET_REG_IBS_UF = '0.1000', "
        "VALOR_TRIB_REG_IBS_UF = '3.50', ALIQ_EFET_REG_IBS_MUN = '0.0000', VALOR_TRIB_REG_IBS_MUN = '0.00', "
        "ALIQ_EFET_REG_CBS = '0.9000', VALOR_TRIB_REG_CBS = '31.50' WHERE ID_CTE = 601");
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    const QString log = enviar(*c);
    ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A") << log.toStdString();
    const QString xml = valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString();
    EXPECT_NO_THROW(fiscal::validateXml(xml.toUtf8(), kSchemas + "/cte-v4_0/procCTe_v4.00.xsd"));
    for (const char* trecho :
         {"<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>3500.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
          "<gDif><pDif>10.0000</pDif><vDif>0.35</vDif></gDif><vIBSUF>3.15</vIBSUF></gIBSUF>"
          "<gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>3.15</vIBS>"
          "<gCBS><pCBS>0.9000</pCBS><gRed><pRedAliq>60.0000</pRedAliq><pAliqEfet>0.3600</pAliqEfet></gRed>"
          "<vCBS>12.60</vCBS></gCBS>"
          "<gTribRegular><CSTReg>000</CSTReg><cClassTribReg>000001</cClassTribReg>",
          "</IBSCBS><vTotDFe>3500.00</vTotDFe></imp>"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho << "\n" << xml.toStdString();
    EXPECT_EQ(xml.count("<xNome>CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"), 3);  // emitter, sender, recipient
    EXPECT_FALSE(xml.contains("Frigorifico Cliente SP"));
}

TEST_F(NativoCTe, CTeQueFalhaNasVerificacoesNaoEEnviado) {
    db_->host().execute("UPDATE KORVA_FIS.CTE SET ICMS_BASE_CALCULO = NULL WHERE ID_CTE = 601");
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    const QString log = enviar(*c);
    EXPECT_TRUE(log.contains("Base de Cálculo ICMS deverá ser preenchido.")) << log.toStdString();
    EXPECT_EQ(envios(), 0);
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "D");
}

TEST_F(NativoCTe, CTeAbertoNaoListadoEEmProcessamentoNaoEnviado) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    db_->host().execute("UPDATE KORVA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 601");
    auto aberto = console();
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    aberto->gerenciarCTe();  // an open CT-e is not offered

    db_->host().execute("UPDATE KORVA_FIS.CTE SET FECHADO = 1, SITUACAO = 'P' WHERE ID_CTE = 601");
    auto c = console();
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.b_SelecionarTodos);
        prompts->answer(
            ui::mrOk,
            "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver "
            "caso tenha CTe em Processamento.");
        hands::press(n.btnEnvia);
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    EXPECT_EQ(envios(), 0);
}

}  // namespace

namespace {

TEST_F(NativoCTe, StatusDacteECancelamentoDoCTeAutorizado) {
    QStringList abertos;
    DefineAbridorArquivos([&](const QString& verbo, const QString& arquivo) {
        abertos << verbo + " " + arquivo;
        return true;
    });
    {
        QSettings ini(dir.filePath("cteConfig.ini"), QSettings::IniFormat);
        for (const char* s :
             {"CTeRecepcaoSincV4", "CTeStatusServicoV4", "CTeConsultaV4", "CTeRecepcaoEventoV4"})
            ini.setValue(QString("Servidores/CTe_SVC-RS_2_") + s, sefaz.baseUrl() + "/SVC-RS/" + s);
    }
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    QString log;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.btnEnvia);
        // The status of the normal and the SVC-RS servers, the chosen mode kept.
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk,
                    "Modo de Emissão alterado com sucesso para Contingência NFF\nInforme o Motivo da "
                    "Contingência.");
        hands::choose(n.comboModo, "NFF");
        EXPECT_EQ(n.modoCTe, TF_eDoc_Nativo::ModoCTe::moNFF);
        n.atualizarStatusComponenteCTe();
        EXPECT_EQ(n.lblSefaz->caption(), "Serviço em operação");
        EXPECT_EQ(n.lblScan->caption(), "Serviço em operação");
        EXPECT_EQ(n.componenteCTe().ModoOperacao, fiscal::Modo::moNFF);
        QStringList servicos;
        for (const auto& r : sefaz.requests()) servicos << r.path;
        EXPECT_TRUE(servicos.contains("/MS/CTeStatusServicoV4")) << servicos.join(" ").toStdString();
        EXPECT_TRUE(servicos.contains("/SVC-RS/CTeStatusServicoV4")) << servicos.join(" ").toStdString();
        prompts->answer(ui::mrYes, "Deseja realmente mudar o Modo de Transmissão?")
            .answer(ui::mrOk, "Modo de Emissão alterado com sucesso para Normal");
        hands::choose(n.comboModo, "Normal");
        // The DACTE of the authorised CT-e, previewed.
        hands::press(n.b_SelecionarTodos);
        hands::press(n.btnPreview);
        log = n.RichEditLog->toPlainText();
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A")
        << log.toStdString();
    ASSERT_EQ(abertos.size(), 1) << log.toStdString();
    const QString pdf = abertos.first().section(' ', 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));

    // Cancellation: the database package and the registered event 110111 (135) with its XML stored.
    c->PageControl1->setActivePage(c->TabSheetCTe);
    c->cancelarCTe(601, "Erro no valor do frete informado");
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "C")
        << c->RichEditLog->toPlainText().toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 601")
                     .toString()
                     .isEmpty());
    const QString evento = valor("SELECT XML_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString();
    EXPECT_NO_THROW(fiscal::validateXml(evento.toUtf8(), kSchemas + "/cte-v4_0/procEventoCTe_v4.00.xsd"))
        << evento.toStdString();
    DefineAbridorArquivos({});
}

}  // namespace

namespace {


// The CT-e tab opens on the CT-e services' status; "Atualiza" queries them again whichever mode the list
// shows, and brings the button back with the timer while the CT-e certificate is valid.
TEST_F(NativoCTe, AtualizaStatusEmQualquerModo) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    QString log;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        // Opening the tab already showed the services' status and the environment.
        EXPECT_EQ(n.lblSefaz->caption(), "Serviço em operação");
        EXPECT_EQ(n.lblAmbiente->caption(), "Homologação");
        for (const QString modo : {"EPEC", "FS-DA", "Normal"}) {
            // The list shows the mode, not applied.
            prompts->answer(ui::mrNo, "Deseja realmente mudar o Modo de Transmissão?");
            hands::choose(n.comboModo, modo);
            n.TimerAtualizaStatus->fire();  // "Atualiza" comes back when its timer runs out
            const int antes = int(sefaz.requests().size());
            hands::press(n.btnAtualizaStatus);
            EXPECT_GT(int(sefaz.requests().size()), antes) << modo.toStdString();
            EXPECT_EQ(n.lblSefaz->caption(), "Serviço em operação") << modo.toStdString();
            EXPECT_FALSE(n.btnAtualizaStatus->isEnabled()) << modo.toStdString();
            EXPECT_TRUE(n.TimerAtualizaStatus->enabled()) << modo.toStdString();
        }
        log = n.RichEditLog->toPlainText();
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    EXPECT_EQ(log.count("Consultando Status do Serviço..."), 3) << log.toStdString();
}

TEST_F(NativoCTe, ResolvePelaChaveSoNoModoNormal) {
    edoc_test::AverbacaoPorWebService averbacao([this](const QString& s) { db_->host().execute(s); });
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    enviar(*c);
    ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A");
    const int endossos = int(averbacao.enviados().size());
    // Left in processing (the answer lost): the resolve asks the authority by the key.
    db_->host().execute(
        "UPDATE KORVA_FIS.CTE SET SITUACAO = 'P', NUMERO_PROTOCOLO = NULL, DATA_AUTORIZACAO = NULL WHERE "
        "ID_CTE = 601");
    QString log;
    ui::ModalDriver driver;
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        const int antes = sefaz.requests().size();
        hands::press(n.b_SelecionarTodos);
        n.comboModo->setItemIndex(n.comboModo->items().indexOf("NFF"));
        prompts->answer(ui::mrOk, "Atenção! Somente é possível utilizar o Resolve no modo Normal!");
        hands::press(n.btnResolve);
        EXPECT_EQ(sefaz.requests().size(), antes);
        n.comboModo->setItemIndex(0);
        // Still processing at the authority (105): the CT-e stays in processing.
        sefaz.answerNextConsultation(105);
        hands::press(n.btnResolve);
        EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "P")
            << n.RichEditLog->toPlainText().toStdString();
        hands::press(n.b_SelecionarTodos);
        hands::press(n.btnResolve);
        log = n.RichEditLog->toPlainText();
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A")
        << log.toStdString();
    EXPECT_FALSE(valor("SELECT NUMERO_PROTOCOLO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString().isEmpty());
    EXPECT_EQ(sefaz.requests().last().service, "CTeConsultaV4");
    // The CT-e authorised by the resolve is endorsed.
    // Authorised by the resolve, the CT-e went to its insurer's endorsement.
    ASSERT_GT(int(averbacao.enviados().size()), endossos) << log.toStdString();
    EXPECT_EQ(averbacao.enviados().last(), valor("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString());
}

}  // namespace

namespace {

// A CT-e without its authorised XML is previewed in the conference report with the documents it carries.
TEST_F(NativoCTe, CTeEmDigitacaoNoRelatorioDeConferencia) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    auto c = console();
    QStringList textos;
    ui::ModalDriver driver;
    capturarPreview(driver, textos);
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        hands::press(n.btnPreview);
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    const QString tudo = textos.join("\n");
    EXPECT_TRUE(tudo.contains("Documento Auxiliar de Conhecimento Transporte Eletrônico")) << tudo.toStdString();
    EXPECT_TRUE(textos.contains("1234")) << tudo.toStdString();
    EXPECT_TRUE(tudo.contains("CHAVE: ")) << tudo.toStdString();
    // Its vehicles by kind and wheel set: the tractor, then the trailer.
    for (const char* rodado : {"Cavalo Mecânico", "Não Aplicável"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(rodado))) << rodado;
    EXPECT_LT(textos.indexOf(QString::fromUtf8("Cavalo Mecânico")), textos.indexOf(QString::fromUtf8("Não Aplicável")));
    EXPECT_TRUE(sefaz.requests().isEmpty() || sefaz.requests().last().service != "CTeRecepcaoSincV4");
}

}  // namespace

namespace {

// The buttons follow the species of the last selected CT-e: a paper bill ("CT") only prints and previews,
// an unknown species nothing but the cancellation of a CT-e issued outside the system, "CTe" everything.
// A manually issued bill previews on its own report.
TEST_F(NativoCTe, BotoesPelaEspecieEBilheteManualNoRelatorioProprio) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    db_->host().execute("UPDATE KORVA_FIS.CTE SET ESPECIE = 'CT', CATEGORIA_MANUAL = 1 WHERE ID_CTE = 601");
    auto c = console();
    QStringList textos;
    ui::ModalDriver driver;
    capturarPreview(driver, textos);
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        // A manual bill does not come selected.
        EXPECT_EQ(n.Q_Cte->fieldByName("SEL").asInteger(), 0);
        hands::press(n.b_SelecionarTodos);
        EXPECT_FALSE(n.btnEnvia->isEnabled());
        EXPECT_FALSE(n.btnCancela->isEnabled());
        EXPECT_TRUE(n.btnImprime->isEnabled());
        EXPECT_TRUE(n.btnPreview->isEnabled());
        // Printing and previewing it leave the buttons as the paper bill allows.
        prompts->answer(ui::mrOk, "Os Documentos 1234 não serão impressos pois não se encontram Autorizados, "
                                  "Cancelados ou Denegados!");
        hands::press(n.btnImprime);
        hands::press(n.btnPreview);
        EXPECT_FALSE(n.btnEnvia->isEnabled());
        EXPECT_FALSE(n.btnCancela->isEnabled());
        EXPECT_TRUE(n.btnImprime->isEnabled());
        EXPECT_TRUE(n.btnPreview->isEnabled());

        db_->host().execute("UPDATE KORVA_FIS.CTE SET ESPECIE = 'NFST', DOCUMENTO_EMITIDO_FORA_SISTEMA = 1 "
                            "WHERE ID_CTE = 601");
        n.marcarSelecao(1);
        EXPECT_FALSE(n.btnImprime->isEnabled());
        EXPECT_TRUE(n.btnCancela->isEnabled());

        db_->host().execute("UPDATE KORVA_FIS.CTE SET ESPECIE = 'CTe', DOCUMENTO_EMITIDO_FORA_SISTEMA = 0 "
                            "WHERE ID_CTE = 601");
        n.marcarSelecao(1);
        EXPECT_TRUE(n.btnEnvia->isEnabled());
        EXPECT_TRUE(n.btnDocumentos->isEnabled());
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
    const QString tudo = textos.join("\n");
    EXPECT_TRUE(textos.contains("Conhecimento Transporte ")) << tudo.toStdString();
    EXPECT_FALSE(tudo.contains("Documento Auxiliar de Conhecimento Transporte Eletrônico")) << tudo.toStdString();
    EXPECT_TRUE(c->btnPreview->isEnabled());  // the buttons come back after the manual bills' report
}

}  // namespace

namespace {

QString textoDoPdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "Imprime" prints the DACTE of a CT-e the authority has (authorised, or sent in a contingency while still
// in typing) on the printer the user chooses, names the others in its closing message, and with nothing
// selected says so.
TEST_F(NativoCTe, ImprimeODacteDosCTeQueOTem) {
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 601)");
    {
        auto autorizado = console();
        enviar(*autorizado);
    }
    ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 601").toString(), "A");
    ui::ModalDriver driver;
    {
        // The authorised CT-e comes unticked: nothing to print. Nor are the notes' and loads' prints offered.
        driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
            auto& n = static_cast<TF_eDoc_Nativo&>(f);
            for (QWidget* w : std::initializer_list<QWidget*>{n.btnComprovante, n.BtnCertificados,
                                                              n.btnTermoCompromisso, n.btnExportaRomaneioExcel})
                EXPECT_FALSE(hands::whyUnusable(w).isEmpty()) << w->objectName().toStdString();
            EXPECT_EQ(hands::whyUnusable(n.btnDocumentos), QString());
            prompts->answer(ui::mrOk, "Nenhum Documento Selecionado para ser Impresso!");
            hands::press(n.btnImprime);
            return int(ui::mrOk);
        });
        auto nenhum = console();
        nenhum->gerenciarCTe();
        EXPECT_EQ(prompts->pendingAnswers(), 0);
    }
    db_->host().execute(
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, SITUACAO, FORMA_EMISSAO, "
        "FECHADO) VALUES (602, 1, 1235, '1', 'CTe', 'D', 1, 1)");
    db_->host().execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, 602)");
    QTemporaryDir saida;
    const auto impressoraEmArquivo = [&](const QString& nome) {
        ui::PrinterChoice escolha;
        escolha.outputFile = saida.filePath(nome);
        prompts->answerPrinter(escolha);
        return escolha.outputFile;
    };
    auto c = console();
    driver.on("F_eDoc_Nativo", [&](ui::Form& f) {
        auto& n = static_cast<TF_eDoc_Nativo&>(f);
        const int sel = n.cxGridDBTCTeAvulso->columnOfField("SEL");
        // Both ticked: the authorised one printed, the typed one in normal emission named.
        hands::press(n.b_SelecionarTodos);
        const QString ambos = impressoraEmArquivo("ambos.pdf");
        prompts->answer(ui::mrOk,
                        "Os Documentos 1235 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                        "Denegados!\rOS outros Documentos Selecionados foram impressos!");
        hands::press(n.btnImprime);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        const QString texto = textoDoPdf(ambos);
        EXPECT_TRUE(texto.contains("1234")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("1235")) << texto.toStdString();
        EXPECT_TRUE(n.btnImprime->isEnabled());

        // Still in typing but sent in EPEC with its signed XML: it has its DACTE.
        db_->host().execute(
            "UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 4, ARQUIVO_CTE = (SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE "
            "WHERE ID_CTE = 601) WHERE ID_CTE = 602");
        hands::press(n.b_DesmarcarTodos);
        hands::clickCell(n.cxGridDBTCTeAvulso, hands::rowShowing(n.cxGridDBTCTeAvulso, "1235"), sel);
        const QString epec = impressoraEmArquivo("epec.pdf");
        prompts->answer(ui::mrOk, "Documentos impressos na impressora padrão!");
        hands::press(n.btnImprime);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        EXPECT_TRUE(QFile::exists(epec));
        return int(ui::mrOk);
    });
    c->gerenciarCTe();
}

}  // namespace
