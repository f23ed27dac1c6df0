// The demo plant's load sent from the console, end to end against the fake document manager with the
// company's own credentials as the demo stores them.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>

#include "edoc/control/componente_fiscal.h"
#include "edoc/control/controle_tipo_documento.h"
#include "edoc/manager/e_doc.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/preview.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "tests/fakes/fake_manager.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

TEST(DemoManager, TheDemoLoadIsSentAndAuthorised) {
    korva::test::TempDatabase db;
    fakes::FakeManager manager({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1",
                      {{"P", manager.port()}});
    auto* prompts = new ui::ScriptedPrompter;
    ui::ScopedPrompter escopo{std::unique_ptr<ui::Prompter>(prompts)};
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 7701);

    TF_eDoc console;
    QStringList log;
    ui::ModalDriver driver;
    // The DANFEs are looked at in the program's own preview (no desktop viewer on the plant's PCs).
    DefineAbridorArquivos({});
    QString danfes;
    int paginas = 0;
    driver.on("F_Preview", [&](ui::Form& f) {
        auto& p = static_cast<TF_Preview&>(f);
        paginas = p.ppViewer1->pageCount();
        danfes = samples::pdfText(p.ppViewer1->pdfFile()).simplified();
        return int(ui::mrOk);
    });
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        hands::press(c.btnEnvia);
        hands::press(c.b_SelecionarTodos);
        hands::press(c.btnPreview);
        log = c.RichEditLog->lines();
        return int(ui::mrOk);
    });
    console.gerenciarRomaneio();

    EXPECT_EQ(manager.refusedCount(), 0u);
    db::Query q;
    q.setSql("SELECT ID_NOTA_FISCAL, SITUACAO, NUMERO_PROTOCOLO, CHAVE_ACESSO, ARQUIVO_NFE, ARQUIVO_TX2 "
             "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (1101, 1102) ORDER BY 1");
    q.open();
    const auto lotes = manager.batches();
    ASSERT_EQ(lotes.size(), 1u) << qPrintable(log.join("\n"));
    QStringList enviado;
    for (const auto& linha : lotes[0]) enviado << QString::fromStdString(linha);
    QStringList armazenado;
    int notas = 0;
    for (; !q.eof(); q.next(), ++notas) {
        SCOPED_TRACE(q.field(0).asInteger());
        EXPECT_EQ(q.field(1).asString(), "A") << qPrintable(log.join("\n"));
        EXPECT_FALSE(q.field(2).asString().isEmpty());
        EXPECT_EQ(q.field(3).asString().size(), 44);
        EXPECT_TRUE(q.field(4).asString().endsWith("</nfeProc>"));
        armazenado << q.field(5).asString().split("\r\n");
        // The manager's DANFE is the one our renderer draws from the authorised note: its key in groups of
        // four, and the note's own data, not a line naming it.
        QStringList grupos;
        for (qsizetype i = 0; i < 44; i += 4) grupos << q.field(3).asString().mid(i, 4);
        EXPECT_TRUE(danfes.contains(grupos.join(' '))) << danfes.toStdString();
    }
    EXPECT_EQ(notas, 2);
    EXPECT_GE(paginas, 2);
    EXPECT_TRUE(danfes.contains("DANFE") && danfes.contains("CHAVE DE ACESSO")) << danfes.toStdString();
    // The batch the manager decoded is the text stored on the notes.
    EXPECT_EQ(enviado.mid(2), armazenado);
}

}  // namespace

namespace {

// The demo carrier's manifest is sent and closed from the console against the fake manager with the
// company's stored credentials.
TEST(DemoManager, TheDemoManifestIsSentAndClosed) {
    korva::test::TempDatabase db;
    fakes::FakeManager manager({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    manager.addMdfeRoutes();
    db.host().execute("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1",
                      {{"P", manager.port()}});
    auto* prompts = new ui::ScriptedPrompter;
    ui::ScopedPrompter escopo{std::unique_ptr<ui::Prompter>(prompts)};
    prompts->answer(ui::mrYes, "Encerrar");
    LimpaClausulaIn(16);
    InsereClausulaIn(16, 7721);

    TF_eDoc console;
    QStringList log;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        c.PageControl1->setActivePage(c.TabSheetMDFe);
        hands::press(c.btnEnvia);
        log = c.RichEditLog->lines();
        hands::press(c.btnEncerra);
        return int(ui::mrOk);
    });
    console.gerenciarMDFe();
    EXPECT_EQ(manager.refusedCount(), 0u);
    EXPECT_EQ(manager.batches().size(), 1u) << qPrintable(log.join("\n"));
    EXPECT_EQ(db.host().scalar("SELECT SITUACAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 7721").toString(), "E")
        << qPrintable(log.join("\n"));
}

}  // namespace

namespace {

// The demo loads in each console, as the notes windows open them for company 1 (the document manager) and
// company 2 (the fiscal components): every value of the load's grid reads whole in its cell, the 44-digit
// access key too, and a grid that fits the screen is shown without scrolling sideways.
TEST(DemoManager, TheConsolesShowTheLoadsValuesWhole) {
    korva::test::TempDatabase db;
    auto* prompts = new ui::ScriptedPrompter;
    ui::ScopedPrompter escopo{std::unique_ptr<ui::Prompter>(prompts)};
    // The fiscal components read their servers from the program folder: a closed port, so that the status
    // queries of the opening fail at once.
    QTemporaryDir pasta;
    {
        QSettings ini(pasta.filePath("nfeConfig.ini"), QSettings::IniFormat);
        ini.setValue("Geral/Ambiente", 2);
        ini.setValue("Geral/TimeOut", 2000);
        ini.setValue("Servidores/NFe_Padrao_2_NFeStatusServico4", "http://127.0.0.1:1/NFe_Padrao_2_NFeStatusServico4");
    }
    DefinePastaProgramaHost(pasta.path());
    struct Restaura {
        ~Restaura() { DefinePastaProgramaHost({}); }
    } restaura;
    const struct {
        double empresa;
        int carga, nota;
        const char* console;
        bool cabe;  // its columns fit the screen's width
        const char* aviso;  // what the opening says with no manager running
    } casos[] = {{1, 7701, 1101, "F_eDoc", true, "certificado digital"}, {2, 9200, 2101, "F_eDoc_Nativo", false, "certificado digital"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.console);
        const QString chave = "35" + QString::number(c.nota).rightJustified(42, '7');
        db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :K WHERE ID_NOTA_FISCAL = :N",
                          {{"K", chave}, {"N", c.nota}});
        LimpaClausulaIn(14);
        InsereClausulaIn(14, c.carga);
        if (c.aviso) prompts->answer(ui::mrOk, c.aviso);
        IImplementsEdoc* console = nullptr;
        criarTelaEdoc(0, console, c.empresa);
        ASSERT_TRUE(console);
        std::unique_ptr<QWidget> janela(dynamic_cast<QWidget*>(console));
        bool visto = false;
        ui::ModalDriver driver;
        driver.on(c.console, [&](ui::Form& f) {
            visto = true;
            auto& t = static_cast<TConsoleEdoc&>(f);
            ui::GridView* grade = nullptr;
            for (ui::GridView* g : t.TabSheetRomaneio->findChildren<ui::GridView*>())
                if (g->isVisibleTo(&f)) grade = g;
            if (!grade) {
                ADD_FAILURE() << "no grid on the load's page";
                return int(ui::mrOk);
            }
            const QFontMetrics fm = grade->fontMetrics();
            bool chaveVista = false;
            for (int r = 0; r < grade->displayedRowCount(); ++r)
                for (int col = 0; col < grade->columnCount(); ++col) {
                    if (grade->isColumnHidden(col)) continue;
                    const QString texto = grade->displayedText(r, col);
                    chaveVista = chaveVista || texto == chave;
                    EXPECT_LE(fm.horizontalAdvance(texto) + 6, grade->columnWidth(col))
                        << grade->column(col).caption.toStdString() << ": " << texto.toStdString();
                }
            EXPECT_TRUE(chaveVista);
            if (c.cabe) EXPECT_EQ(grade->horizontalScrollBar()->maximum(), 0);
            return int(ui::mrOk);
        });
        console->gerenciarRomaneio();
        EXPECT_TRUE(visto);
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        janela.reset();
        F_eDoc = nullptr;
        F_eDoc_Nativo = nullptr;
    }
}

}  // namespace
