// The print selection of the freights' documents (document models filled per transport document, the
// freight letter) and the receipts window.
#include <gtest/gtest.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QFile>

#include "edoc/control/edoc_impressao_comprovantes.h"
#include "edoc/control/edoc_impressao_documentos.h"
#include "edoc/manager/e_doc.h"
#include "platform/report/document.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "tests/edoc/control/edoc_fixture.h"
#include "framework/korva.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace korva::test {

namespace {

// Builds a minimal Word file in memory: a zip with the content types and a single paragraph.
// `corpo` is inserted as raw XML, so the caller must escape it, for example writing "&lt;&lt;" for
// "<<".
QByteArray docx(const QString& corpo) {
    QTemporaryDir d;
    const QString caminho = d.filePath("m.docx");
    zipFile z = zipOpen64(QFile::encodeName(caminho).constData(), APPEND_STATUS_CREATE);
    auto entrada = [&](const char* nome, const QByteArray& dados) {
        zip_fileinfo zi{};
        zipOpenNewFileInZip(z, nome, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(z, dados.constData(), unsigned(dados.size()));
        zipCloseFileInZip(z);
    };
    entrada("[Content_Types].xml", "<Types/>");
    entrada("word/document.xml", ("<w:document><w:body><w:p><w:r><w:t>" + corpo + "</w:t></w:r></w:p></w:body></w:document>").toUtf8());
    // Closing writes the zip's central directory. Reading the file back before this would give an
    // archive that cannot be opened.
    zipClose(z, nullptr);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns the raw XML of the document body, still escaped, so tests compare against "&amp;" and
// not "&". A missing archive or body part gives an empty string, which fails the caller's check.
QString documentoXml(const QString& arquivo) {
    unzFile z = unzOpen64(QFile::encodeName(arquivo).constData());
    if (!z || unzLocateFile(z, "word/document.xml", 0) != UNZ_OK) return {};
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    // Sized from the uncompressed length in the entry's header, so a single read takes the whole
    // part.
    QByteArray dados(qsizetype(info.uncompressed_size), Qt::Uninitialized);
    unzOpenCurrentFile(z);
    unzReadCurrentFile(z, dados.data(), unsigned(dados.size()));
    unzClose(z);
    return QString::fromUtf8(dados);
}

// Prepares one contract model and two authorised, subcontracted CT-es, 501 and 502, and collects
// the titles of previewed reports instead of showing them.
class ImpressaoDocumentos : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // The model is reached through a chain: it lies in folder 1, the folder belongs to group
        // 1, and the group is granted to FATURISTA.
        executa("INSERT INTO KORVA.GRUPO_DOCUMENTO (ID_GRUPO_DOCUMENTO, DESCRICAO) VALUES (1, 'Transporte')");
        executa("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
        executa("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'FATURISTA')");
        // The marker "Motorista" differs in case from the query's column MOTORISTA and must be
        // filled all the same.
        sessao().execute("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, NOME_ARQUIVO, MODELO, TIPO, ID_GRUPO_DOCUMENTO_PASTA) "
                         "VALUES (1, 'contrato.docx', :M, 'W', 1)",
                         {{"M", docx("Contrato do CT-e &lt;&lt;NUMERO&gt;&gt; para &lt;&lt;Motorista&gt;&gt;")}});
        // The query reads its document from IN list 17, so the program has to load that list
        // before running it. The ampersand in the driver's name checks that values are escaped
        // when they are put into the XML.
        executa("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, PESQUISA) "
                "VALUES (1, 1, 'CTE', 'SELECT C.NUMERO_DOCUMENTO NUMERO, ''Zé & Filhos'' MOTORISTA FROM KORVA_FIS.CTE C "
                "WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 17)', 0)");
        executa("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES (80, 8080, 'Transportes Rota', '11222333000181')");
        // One number serves as id, document number, trip and link, so a 501 in a text or message
        // points straight to its CT-e.
        for (int id : {501, 502}) {
            executa(QString("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, TIPO_CTE) "
                            "VALUES (%1, 1, %1, 'A', 1, 0)").arg(id));
            executa(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, SUBCONTRATACAO, SUBCONTRATADO_ID_ENTIDADE) VALUES (%1, 1, 8080)").arg(id));
            executa(QString("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (%1, %1, %1)").arg(id));
        }
        // CT-e 501 alone gets a freight letter, which lets the tests tell it apart from 502 in the
        // letter's selection.
        executa("INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, TOTAL_SUBCONTRATACAO) VALUES (1, 501, 3500)");
        report::setPreviewHandler([this](const report::Document& d) { previstos << d.title; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        report::setPreviewHandler({});
        EdocTest::TearDown();
    }
    // The documents window of the console's CT-e tab, reached as its user reaches it.
    void documentos(TF_eDoc& console, const std::function<void(TF_eDocImpressaoDocumentos&)>& acao) {
        // The cast holds because documentosDoCTe runs the callback just for the form registered as
        // F_eDocImpressaoDocumentos.
        documentosDoCTe(console, [&](ui::Form& f) { acao(static_cast<TF_eDocImpressaoDocumentos&>(f)); });
    }
    QStringList previstos;
};

}  // namespace

TEST_F(ImpressaoDocumentos, ModeloPreenchidoUmaVezPorConhecimento) {
    TF_eDoc console;
    console.selecionarCTes({501, 502});
    QStringList gerados;
    // The certificate message comes first because the fixture points the manager port at a closed
    // one. It is queued again before each opening of the console in these tests.
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    prompts->answer(ui::mrOk, "Processo Concluído!");
    documentos(console, [&](TF_eDocImpressaoDocumentos& d) {
        // Kinds that have something to print for the selection start ticked; the other two are
        // greyed out.
        EXPECT_TRUE(d.chkContrato->isChecked());
        EXPECT_FALSE(d.chkDeclaracao->isEnabled());
        EXPECT_TRUE(d.chkCartaFrete->isChecked());
        EXPECT_FALSE(d.chkAbastecimento->isEnabled());
        hands::press(d.B_Visualiza);
        gerados = d.documentosGerados;
        ASSERT_EQ(gerados.size(), 2);
        // The text is compared in its raw XML form, where the ampersand of the driver's name
        // appears as "&amp;".
        EXPECT_TRUE(documentoXml(gerados[0]).contains("Contrato do CT-e 501 para Zé &amp; Filhos"));
        EXPECT_TRUE(documentoXml(gerados[1]).contains("Contrato do CT-e 502 para"));
    });
    // The two contracts go to the file opener, while the freight letter goes to the report preview
    // and is therefore missing from this list.
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_TRUE(abertos[0].startsWith("open ") && abertos[0].endsWith(".docx"));
    EXPECT_EQ(previstos, QStringList({"Carta Frete"}));
    // The letter's selection in IN list 6 holds 501, the CT-e that has a freight letter.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 6 AND NUMERO = 501"), 1);
}

TEST_F(ImpressaoDocumentos, ConhecimentoNaoAutorizadoENenhumTipo) {
    executa("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 502");
    TF_eDoc console;
    console.selecionarCTes({501, 502});
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    prompts->answer(ui::mrOk, "O CT-e 502 Não esta com situação Autorizada! Por favor Verifique.")
        .answer(ui::mrOk, "É Necessário Informar um Tipo de Documento!");
    documentos(console, [&](TF_eDocImpressaoDocumentos& d) {
        hands::press(d.B_Imprime);
        // One unauthorised CT-e stops the whole run: no contract is produced for 501 either.
        EXPECT_TRUE(d.documentosGerados.isEmpty());
        for (auto* c : {d.chkContrato, d.chkDeclaracao, d.chkCartaFrete, d.chkAbastecimento})
            if (c->isEnabled()) hands::tick(c, false);  // the kinds without a document are greyed
        // With no kind ticked, this press reports just the missing type and does not repeat the
        // warning about 502.
        hands::press(d.B_Visualiza);
    });
    EXPECT_TRUE(abertos.isEmpty());
    // In a contingency emission form the same document goes through.
    executa("UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 502");
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    prompts->answer(ui::mrOk, "Processo Concluído!");
    documentos(console, [&](TF_eDocImpressaoDocumentos& d) {
        hands::tick(d.chkCartaFrete, false);
        hands::press(d.B_Visualiza);
    });
    // Nothing had been opened before this step, so both files come from the run in contingency:
    // one contract for each CT-e.
    EXPECT_EQ(abertos.size(), 2);
    // A model whose query is not a plain read is refused.
    executa("UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'DELETE FROM KORVA_FIS.CTE'");
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    // The refusal is expected twice, once per CT-e, and the run still ends with its normal closing
    // message.
    prompts->answer(ui::mrOk, "não é uma consulta de leitura").answer(ui::mrOk, "não é uma consulta de leitura")
        .answer(ui::mrOk, "Processo Concluído!");
    documentos(console, [&](TF_eDocImpressaoDocumentos& d) {
        hands::tick(d.chkCartaFrete, false);
        hands::press(d.B_Visualiza);
    });
    // Both rows are still there, which proves that the DELETE stored as the model's query was
    // never executed.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE IN (501, 502)"), 2);
}

TEST_F(ImpressaoDocumentos, JanelaDeComprovantes) {
    TF_eDoc console;
    ui::ModalDriver driver;
    // Registered once and used by the three openings below, so the same steps must work whatever
    // notes were passed on.
    driver.on("F_eDoc_Impressao_Comprovantes", [&](ui::Form& f) {
        auto& j = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
        // Delivery receipts and the stub list are asked for unless unticked.
        EXPECT_TRUE(j.cbxComprovanteEntrega->isChecked());
        EXPECT_TRUE(j.cbxRelacaoCanhotos->isChecked());
        EXPECT_FALSE(j.cbxControleCanhoto->isChecked() || j.cbxRomaneioExpedicao->isChecked());
        hands::tick(j.cbxComprovanteEntrega, false);
        hands::tick(j.cbxRelacaoCanhotos, false);
        hands::press(j.B_Visualiza);  // nothing ticked
        hands::tick(j.cbxControleCanhoto, true);
        // This press brings the second "no option" message, so the warning is queued twice for
        // each opening of the window.
        hands::press(j.B_Imprime);  // "Controle de Canhotos" cannot be printed from here
        hands::press(j.B_Visualiza);
        // Passes on the result that the last press on "Visualiza" left in the window, instead of
        // forcing a cancel as other handlers do.
        return j.modalResult();
    });
    // The console on the note, the caller's selection of notes, "Comprovantes" pressed.
    const auto comprovantes = [&](const QList<double>& notas) {
        // Registered anew on each call, since the handler refers to this call's `notas`. The
        // reference stays valid because gerenciarNFe runs the handler before the lambda returns.
        driver.on("F_eDoc", [&](ui::Form& f) {
            auto& c = static_cast<TF_eDoc&>(f);
            c.selecionarNotas(notas);
            hands::press(c.btnComprovante);
            return int(ui::mrOk);
        });
        console.gerenciarNFe(1001);
    };
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.")  // no manager listens here
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!")
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!");
    comprovantes({1001, 1004});
    EXPECT_TRUE(console.ultimoPedidoComprovantes.controleCanhotos);
    // True because the press that went through was the one on "Visualiza"; the earlier attempt to
    // print was refused.
    EXPECT_TRUE(console.ultimoPedidoComprovantes.visualiza);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13"), 2);
    // A note in preparation is left out with the warning; the others go on to the receipts window.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 1003");
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.")
        .answer(ui::mrOk, "Os Documentos 1003 não serão impressos")
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!")
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!");
    comprovantes({1001, 1003});
    // The list went from 2 notes to 1, so it is rebuilt for each request and not added to. Note
    // 1003 must not be left in it.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13"), 1);
    // A denied note has its receipt like an authorised one.
    executa("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G' WHERE ID_NOTA_FISCAL = 1003");
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.")
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!")
        .answer(ui::mrOk, "Não foi selecionado uma opção para impressão!");
    comprovantes({1001, 1003});
    // No answer may be left over: each queued message was really shown, including both warnings of
    // each round.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13"), 2);
}

}  // namespace korva::test

namespace korva::test {

// A contract model kept as a report template is previewed once per transport document, over its stored
// query reading the document of key 17.
TEST_F(ImpressaoDocumentos, ModeloDeRelatorioPorConhecimento) {
    // Type 'R' makes the model a report template. Its pipeline name "CTE" is the name of the
    // stored query from SetUp, and its one field prints that query's NUMERO column.
    executa("UPDATE KORVA.MODELO_DOCUMENTO SET TIPO = 'R', MODELO = "
            "'{\"format\": \"korva-report\", \"pipeline\": \"CTE\", \"bands\": {\"detail\": {\"height\": 6, \"elements\": "
            "[{\"kind\": \"field\", \"left\": 10, \"top\": 0, \"width\": 60, \"height\": 5, \"field\": \"NUMERO\"}]}}}' "
            "WHERE ID_MODELO_DOCUMENTO = 1");
    QStringList paginas;
    // Takes the place of the handler set in SetUp, so this test collects the texts of the first
    // page instead of the titles.
    report::setPreviewHandler([&](const report::Document& d) { paginas << d.page(0).texts().join("|"); });
    TF_eDoc console;
    console.selecionarCTes({501, 502});
    prompts->answer(ui::mrOk, "Não foi possível localizar o certificado digital.");  // no manager listens here
    prompts->answer(ui::mrOk, "Processo Concluído!");
    documentos(console, [&](TF_eDocImpressaoDocumentos& d) {
        // Without this the freight letter of 501 would be previewed too and its page would be
        // mixed with the contracts'.
        hands::tick(d.chkCartaFrete, false);
        hands::press(d.B_Visualiza);
        EXPECT_TRUE(d.documentosGerados.isEmpty());
    });
    // One preview per CT-e in the order of the selection, each showing its own number. A list 17
    // holding both at once would not give these two separate pages.
    EXPECT_EQ(paginas, QStringList({"501", "502"}));
    EXPECT_TRUE(abertos.isEmpty());
}

}  // namespace korva::test
