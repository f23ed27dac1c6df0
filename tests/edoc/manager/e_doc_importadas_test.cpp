// The received XML of an imported note saved where the user chose, under its stored name without folders.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace {

// Runs the e-doc console, a TF_eDoc, against the fixture's database, scripted prompts and fake
// manager, and checks how received XML reaches the disk. Rows go in first through recebido or
// plain SQL, and prompt answers and manager replies are queued before the console call that
// consumes them. Where a window opens, the ModalDriver callback plays the user while the gerenciar
// call is still running. Results are then read from the temporary folder, the console's log, the
// requests the manager received and the count of unused answers.
class ImportadasTest : public manager_test::ManagerTest {
  protected:
    // Values are bound, not concatenated, so the raw bytes of xml and the backslashes in nome need
    // no quoting. The name is passed on with its folder parts, leaving the console to strip them.
    void recebido(const QString& chave, const QString& nome, const QByteArray& xml) {
        db.host().execute(
            "INSERT INTO KORVA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES (:C, :N, :X)",
            {{"C", chave}, {"N", nome}, {"X", xml}});
    }
    TF_eDoc console;
};

TEST_F(ImportadasTest, ReceivedXmlIsSavedInTheChosenFolderUnderItsBareName) {
    // The literal is split after \xFA because a hex escape swallows every hex digit that follows,
    // and the "ca" of "car" would join it. E7 and FA are single ISO-8859-1 bytes and not valid
    // UTF-8 here, so a round trip through UTF-8 text would alter them.
    const QByteArray xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><nfeProc>A\xE7\xFA" "car</nfeProc>");
    QTemporaryDir pasta;
    struct Caso {
        QString chave, nomeGuardado, arquivo;
    };
    // One plain name, one with backslashes and one with slashes: "..\\..\\lotes\\nfe1235" must end
    // as nfe1235.xml directly in the chosen folder. Each case has its own key, so each export
    // finds its own row.
    for (const Caso& caso :
         {Caso{"35250611222333000181550010000012341000012345", "nfe1234", "nfe1234.xml"},
          Caso{"35250611222333000181550010000012351000012346", "..\\..\\lotes\\nfe1235", "nfe1235.xml"},
          Caso{"35250611222333000181550010000012361000012347", "../../../tmp/nfe1236", "nfe1236.xml"}}) {
        SCOPED_TRACE(caso.nomeGuardado.toStdString());
        recebido(caso.chave, caso.nomeGuardado, xml);
        // Only the folder of this answer counts: choosing outro-nome.xml still yields nfe1234.xml
        // in the first case.
        prompts->answerFile(ui::PromptType::SaveFile, pasta.filePath("outro-nome.xml"));
        EXPECT_TRUE(console.exportarXmlNotaImportada(caso.chave));
        QFile arquivo(pasta.filePath(caso.arquivo));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), xml);
        EXPECT_TRUE(
            console.RichEditLog->lines().contains("Documento eletrônico salvo na pasta selecionada..."));
    }
}

TEST_F(ImportadasTest, NothingSavedOrSaidWithoutTheXmlOrTheChoice) {
    // No row holds this key and no file answer is queued, so the refusal has to come from the
    // lookup.
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000099991000099999"));
    EXPECT_TRUE(console.RichEditLog->lines().contains(
        "Documento eletrônico ainda não disponibilizado pela Sefaz..."));

    recebido("35250611222333000181550010000012371000012348", "nfe1237", "<nfeProc/>");
    prompts->answerFile(ui::PromptType::SaveFile, "");  // the dialog was left
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000012371000012348"));
    EXPECT_FALSE(console.RichEditLog->lines().contains("Documento eletrônico salvo na pasta selecionada..."));

    // The folder does not exist, so the file cannot be created; the export must return false
    // without logging a save.
    prompts->answerFile(ui::PromptType::SaveFile, "/nonexistent-folder-korva/nfe1237.xml");
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000012371000012348"));
    EXPECT_FALSE(console.RichEditLog->lines().contains("Documento eletrônico salvo na pasta selecionada..."));
    // Both file answers were used, which shows that the two failed exports got as far as the
    // dialog.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

// The service note's XML is asked by its number and the company's city and kept byte for byte.
TEST_F(ImportadasTest, ServiceNoteXmlExportedByItsNumberAndKeptAsReceived) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Nfse>Servi\xE7o</Nfse>";
    std::vector<std::pair<std::string, std::string>> campos;
    // The export takes two requests: this POST answers with an address, and the GET route below
    // serves the document from it. Fields are copied in a fixed order, so the later comparison
    // does not depend on the order they were sent in.
    manager.route("POST", "nfse/exportaxml", [&](const fakes::ManagerRequest& r) {
        for (const char* nome : {"DtInicial", "NInicial", "NFinal", "Tipo", "NomeCidade", "CNPJ"})
            campos.emplace_back(nome, r.field(nome));
        return manager.text(manager.baseUrl() + "/ManagerAPIWeb/nfse/arquivoxml");
    });
    manager.route("GET", "nfse/arquivoxml", [&](const fakes::ManagerRequest&) { return manager.text(xml); });
    db.host().execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 101);
    QTemporaryDir pasta;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        // The row is marked as a user would tick it; the post stores SEL in the dataset before the
        // export button is pressed.
        c.Q_NFSe->first();
        c.Q_NFSe->edit();
        c.Q_NFSe->fieldByName("SEL").setValue(1);
        c.Q_NFSe->post();
        hands::press(c.btnExporta);
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Deseja realmente Exportar o XML?");
    prompts->answerFolder(pasta.path());
    console.gerenciarNFSe(10);
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    // The first and last number are both 604, a range of one note, and that number also names the
    // saved file.
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"DtInicial", "15/06/2025"},    {"NInicial", "604"},       {"NFinal", "604"}, {"Tipo", "EMISSAO"},
        {"NomeCidade", "Campo Grande"}, {"CNPJ", "78393592000146"}};
    EXPECT_EQ(campos, esperados);
    QFile arquivo(pasta.filePath("604.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray::fromStdString(xml));
}

}  // namespace

namespace {

// Opened from the incoming-notes window, an imported note shows only its own tab; preview and export act
// on it, print goes to the manager's printer.
TEST_F(ImportadasTest, ImportedNoteOpensOnItsOwnTabWithPrintPreviewAndExport) {
    const QString chave = "35250611222333000181550010000012371000012348";
    // The NOT EXISTS guard adds the permission only if the current user does not already have it
    // for company 1.
    db.host().execute("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) "
                      "SELECT USER, 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA.EMPRESAS_PERMITIDAS "
                      "WHERE USUARIO = USER AND CODIGO_EMPRESA = 1)");
    db.host().execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                      "NUMERO_NOTA, CHAVE_ACESSO, IMPORTADA) VALUES (7399, 1, 7399, 1237, :C, 1)",
                      {{"C", chave}});
    recebido(chave, "pasta/nota-1237", "<nfeProc/>");
    QTemporaryDir pasta;
    prompts->answerFile(ui::PromptType::SaveFile, pasta.filePath("x.xml"));
    prompts->answer(ui::mrOk, "Documento impresso na impressora padrão!");
    manager.replyNext("GET", "nfe/imprime", manager.text("Impresso"));
    // Must be set before gerenciarNFe: with this identifier note 7399 opens on the imported-note
    // tab, while with an empty one, further down, no window opens for it.
    console.fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    // Proves the callback ran; without it, a window that never opened would skip the expectations
    // inside unnoticed.
    bool aberto = false;
    ui::ModalDriver driver;
    driver.on("F_eDoc", [&](ui::Form& f) {
        auto& c = static_cast<TF_eDoc&>(f);
        aberto = true;
        EXPECT_TRUE(c.TabSheetDFe->tabVisible());
        EXPECT_FALSE(c.TabSheetNFe->tabVisible());
        EXPECT_EQ(c.TabSheetDFe->caption(), " NFe ");
        // isVisibleTo asks whether the button would show once the form does, so the answer does
        // not depend on the form being on screen.
        EXPECT_FALSE(c.btnEnvia->isVisibleTo(&c));
        EXPECT_FALSE(c.btnCancela->isVisibleTo(&c));
        EXPECT_FALSE(c.GroupBoxGerenciador->isVisibleTo(&c));
        EXPECT_TRUE(c.btnPreview->isVisibleTo(&c));
        hands::press(c.btnExporta);
        hands::press(c.btnImprime);
        EXPECT_TRUE(c.selecionarNFe()->isEmpty());
        return int(ui::mrOk);
    });
    console.gerenciarNFe(7399);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(QFile::exists(pasta.filePath("nota-1237.xml")));
    const auto impressoes = manager.received("nfe/imprime");
    // Fatal on purpose, since the next lines index the first element.
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].param("ChaveNota"), chave.toStdString());
    EXPECT_EQ(impressoes[0].param("ModoImpressao"), "Impressora");
    EXPECT_EQ(prompts->pendingAnswers(), 0);

    // The same note opened without the incoming-notes window's identifier follows the NF-e path.
    console.fncSetIdentificador("");
    prompts->answer(ui::mrOk, "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    // ADD_FAILURE is used because FAIL returns void and could not compile in a callback that
    // returns int.
    driver.on("F_eDoc", [&](ui::Form&) {
        ADD_FAILURE() << "the console must not open";
        return int(ui::mrOk);
    });
    const TNFe r = console.gerenciarNFe(7399);
    EXPECT_EQ(r.id_nota, 0);
}

}  // namespace
