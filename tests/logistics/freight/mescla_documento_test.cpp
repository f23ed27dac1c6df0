// The word-processing merge: placeholders found in the text as read, also split across runs, replaced
// once; a copy written beside a template that stays as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logistics/freight/mescla_documento.h"
#include "tests/logistics/freight/zip_partes.h"

namespace {

TEST(MesclaDocumento, PlaceholdersAreReplacedOnceAlsoWhenSplitAcrossRuns) {
    const QMap<QString, QString> valores{{"CLIENTE", "A & B <<DATA>>"}, {"DATA", "05/03/2026"}};
    const struct {
        const char* xml;
        Qt::CaseSensitivity caixa;
        const char* esperado;
    } casos[] = {
        {"<w:t>Sr. &lt;&lt;CLIENTE&gt;&gt;, em &lt;&lt;DATA&gt;&gt;</w:t>", Qt::CaseSensitive,
         "<w:t>Sr. A &amp; B &lt;&lt;DATA&gt;&gt;, em 05/03/2026</w:t>"},
        // The editor split the placeholder into three runs: the value takes the first, the others empty.
        {"<w:r><w:t>&lt;&lt;CLI</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ENTE</w:t></w:r><w:r><w:t>&gt;&gt; fim</w:t></w:r>",
         Qt::CaseSensitive,
         "<w:r><w:t>A &amp; B &lt;&lt;DATA&gt;&gt;</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t></w:t></w:r><w:r><w:t> fim</w:t></w:r>"},
        {"<text:p>&lt;&lt;cliente&gt;&gt;</text:p>", Qt::CaseInsensitive, "<text:p>A &amp; B &lt;&lt;DATA&gt;&gt;</text:p>"},
        {"<text:p>&lt;&lt;cliente&gt;&gt;</text:p>", Qt::CaseSensitive, "<text:p>&lt;&lt;cliente&gt;&gt;</text:p>"},
        {"<w:t>&lt;&lt;OUTRO&gt;&gt; &lt;&lt;DATA&gt;&gt; &lt;&lt;</w:t>", Qt::CaseSensitive,
         "<w:t>&lt;&lt;OUTRO&gt;&gt; 05/03/2026 &lt;&lt;</w:t>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiMarcadoresXml(c.xml, valores, c.caixa), QString(c.esperado)) << c.xml;
}

QByteArray entrada(const QString& arquivo, const char* nome) { return zip_partes::le(arquivo, nome); }

TEST(MesclaDocumento, TheCopyIsFilledAndTheTemplateKeptAndTheEditorFollowsTheExtension) {
    QTemporaryDir dir;
    const QString modelo = dir.filePath("modelo.docx");
    const QByteArray corpo = "<w:document><w:body><w:p><w:r><w:t>&lt;&lt;CLI</w:t></w:r><w:r><w:t>ENTE&gt;&gt;</w:t></w:r>"
                             "</w:p></w:body></w:document>";
    zip_partes::escreve(modelo, "word/document.xml", corpo);

    const QString copia = dir.filePath("modelo-1.docx");
    MesclaDocumento(modelo, copia, {{"CLIENTE", "Frigorífico Vale"}});
    EXPECT_EQ(QString::fromUtf8(entrada(copia, "word/document.xml")),
              QString("<w:document><w:body><w:p><w:r><w:t>Frigorífico Vale</w:t></w:r><w:r><w:t></w:t></w:r>"
                      "</w:p></w:body></w:document>"));
    EXPECT_EQ(entrada(modelo, "word/document.xml"), corpo);
    EXPECT_THROW(MesclaDocumento(dir.filePath("nao-existe.docx"), copia, {}), std::runtime_error);

    for (auto [arquivo, editor] : {std::pair{"a.DOCX", "WORD"}, std::pair{"b.odt", "OPENOFFICE"},
                                   std::pair{"c.doc", "WORD"}, std::pair{"e.RTF", "WORD"}, std::pair{"d", "NENHUM"},
                                   std::pair{"f.pdf", "NENHUM"}})
        EXPECT_EQ(EditorDoModelo(arquivo), editor) << arquivo;
}

TEST(MesclaDocumento, ATemplateThatUnpacksPastTheLimitIsRefusedAndNoHalfWrittenCopyStays) {
    QTemporaryDir dir;
    // Two parts of 40 MB of spaces (a few hundred KB packed): neither alone passes the 64 MB limit, together
    // they do. The count is of the bytes unpacked, whatever the headers say.
    const QString modelo = dir.filePath("bomba.docx");
    zipFile z = zipOpen64(QFile::encodeName(modelo).constData(), APPEND_STATUS_CREATE);
    const QByteArray espacos(40 << 20, ' ');
    for (const char* parte : {"word/document.xml", "word/media/imagem.bin"}) {
        zip_fileinfo zi{};
        zipOpenNewFileInZip(z, parte, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION);
        zipWriteInFileInZip(z, espacos.constData(), unsigned(espacos.size()));
        zipCloseFileInZip(z);
    }
    zipClose(z, nullptr);
    const QString copia = dir.filePath("bomba-1.docx");
    try {
        MesclaDocumento(modelo, copia, {{"CLIENTE", "x"}});
        ADD_FAILURE() << "merged";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "O modelo do documento passa de 64 MB descompactado e não foi mesclado.");
    }
    EXPECT_FALSE(QFile::exists(copia));
}

}  // namespace
