// The received XML of an imported note saved where the user chose, under its stored name without folders.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "edoc/manager/e_doc.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace {

class ImportadasTest : public manager_test::ManagerTest {
  protected:
    void recebido(const QString& chave, const QString& nome, const QByteArray& xml) {
        db.host().execute(
            "INSERT INTO KORVA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES (:C, :N, :X)",
            {{"C", chave}, {"N", nome}, {"X", xml}});
    }
    TF_eDoc console;
};

TEST_F(ImportadasTest, ReceivedXmlIsSavedInTheChosenFolderUnderItsBareName) {
    const QByteArray xml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><nfeProc>A\xE7\xFAcar</nfeProc>");
    QTemporaryDir pasta;
    struct Caso {
        QString chave, nomeGuardado, arquivo;
    };
    for (const Caso& caso :
         {Caso{"35250611222333000181550010000012341000012345", "nfe1234", "nfe1234.xml"},
          Caso{"35250611222333000181550010000012351000012346", "..\\..\\lotes\\nfe1235", "nfe1235.xml"},
          Caso{"35250611222333000181550010000012361000012347", "../../../tmp/nfe1236", "nfe1236.xml"}}) {
        SCOPED_TRACE(caso.nomeGuardado.toStdString());
        recebido(caso.chave, caso.nomeGuardado, xml);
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
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000099991000099999"));
    EXPECT_TRUE(console.RichEditLog->lines().contains(
        "Documento eletrônico ainda não disponibilizado pela Sefaz..."));

    recebido("35250611222333000181550010000012371000012348", "nfe1237", "<nfeProc/>");
    prompts->answerFile(ui::PromptType::SaveFile, "");  // the dialog was left
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000012371000012348"));
    EXPECT_FALSE(console.RichEditLog->lines().contains("Documento eletrônico salvo na pasta selecionada..."));

    prompts->answerFile(ui::PromptType::SaveFile, "/nonexistent-folder-korva/nfe1237.xml");
    EXPECT_FALSE(console.exportarXmlNotaImportada("35250611222333000181550010000012371000012348"));
    EXPECT_FALSE(console.RichEditLog->lines().contains("Documento eletrônico salvo na pasta selecionada..."));
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace
