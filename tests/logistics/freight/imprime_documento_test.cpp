// "Impressão de Documentos": the user's models, their parameter controls, the report road and the
// word-processing road (one filled copy per row), on the window and without it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "framework/korva_documentos.h"
#include "framework/pesquisa_global2.h"
#include "platform/db/dates.h"
#include "platform/ui/modal.h"
#include "logistics/freight/imprime_documento.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/logistics/freight/zip_partes.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace {

QByteArray docx(const QByteArray& corpo, const char* parte = "word/document.xml") {
    QTemporaryDir dir;
    const QString f = dir.filePath("m.zip");
    zip_partes::escreve(f, parte, corpo);
    QFile in(f);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

QString parte(const QString& arquivo, const char* nome) { return QString::fromUtf8(zip_partes::le(arquivo, nome)); }

class ImpressaoDocumentos : public ::testing::Test {
protected:
    void SetUp() override {
        // The user's folder lies under the temporary folder: each test gets its own, so that tests run at once
        // (or another checkout's suite) never write the same copies.
        tmpAnterior_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp_.path().toUtf8());
        db_ = std::make_unique<korva::test::TempDatabase>(false);
        exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (1, 1)");
        // The user's group names him by a pattern; another user's pattern does not reach him.
        exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, 'FATUR%')");
        exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (2, 2)");
        exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (2, 'EXPEDI%')");
        for (const char* c : {"'Supermercado Pantanal'", "'Açougue Boi & Cia'", "'Casa de Carnes'"})
            exec(QString("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL) VALUES "
                         "((SELECT NVL(MAX(CODIGO_CLIENTE), 0) + 1 FROM KORVA_FIN.CLIENTE), %1, %1)")
                     .arg(c));
        prompter_ = new ui::ScriptedPrompter;
        scoped_ = std::make_unique<ui::ScopedPrompter>(std::unique_ptr<ui::Prompter>(prompter_));
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            abertos_ << verbo + ":" + arquivo;
            return true;
        });
        janela_ = std::make_unique<TF_ImprimeDocumento>();
        F_ImprimeDocumento = janela_.get();
        janela_->show();
    }
    void TearDown() override {
        janela_.reset();
        DefineAbridorArquivos({});
        TF_ImprimeDocumento::DefineConversorPdf({});
        TF_ImprimeDocumento::DefineConversorEditavel({});
        scoped_.reset();
        if (tmpAnterior_.isNull()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", tmpAnterior_);
    }
    void exec(const QString& sql, db::Params p = {}) { db_->database().connection().execute(sql, &p); }
    QVariant scalar(const QString& sql) { return db_->database().connection().scalar(sql); }
    // A word-processing model with one statement over the customers whose code is in the list parameter.
    void modeloTexto(int id, const QString& arquivo, const QByteArray& conteudo, int pasta = 1) {
        db::Params p;
        p.add("M", conteudo);
        exec(QString("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, TIPO, DESCRICAO, NOME_ARQUIVO, MODELO, "
                     "ID_GRUPO_DOCUMENTO_PASTA) VALUES (%1, 'D', 'Carta %1', '%2', :M, %3)")
                 .arg(id)
                 .arg(arquivo)
                 .arg(pasta),
             p);
        exec(QString("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) "
                     "VALUES (%1, %1, 'Clientes', 'SELECT RAZAO_SOCIAL CLIENTE, TO_CHAR(:DATA, ''DD/MM/YYYY'') DATA FROM KORVA_FIN.CLIENTE WHERE "
                     "CODIGO_CLIENTE IN (SELECT TO_NUMBER(CARACTER) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3) ORDER BY 1')")
                 .arg(id));
        const char* parametros[] = {
            "(%1, 'TITULO', 'Título', 'Caracter', 'Senhor', 120, 1, 0, 0)",
            "(%1, 'DATA', 'Data', 'Data', NULL, 90, 2, 0, 0)",
            "(%1, 'CLIENTES', 'Clientes', 'Lista de Valores', NULL, 150, 3, 0, 0)",
            "(%1, 'CODIGO', 'Código', 'CARACTER', '7', 60, 4, 0, 0)",
            "(%1, 'EMPRESA', 'Empresa', 'Numérico', '11', 60, 5, 0, 1)",
        };
        for (const char* v : parametros)
            exec(QString("INSERT INTO KORVA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, VALOR_DEFAULT, "
                         "TAMANHO, ORDEM, PESQUISA_DESCRICAO, PARAMETRO_INTERNO) VALUES ") +
                 QString(v).arg(id));
    }
    // Types the model's key and tabs out of the field.
    void escolhe(double id) { korva::test::type(janela_->edtDocumento, QString::number(qint64(id))); }

    QTemporaryDir tmp_;
    QByteArray tmpAnterior_;
    std::unique_ptr<korva::test::TempDatabase> db_;
    ui::ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scoped_;
    std::unique_ptr<TF_ImprimeDocumento> janela_;
    QStringList abertos_;
};

TEST_F(ImpressaoDocumentos, TheModelBuildsItsControlsAndItsListReachesTheStatementsKey) {
    modeloTexto(61, "carta.docx", docx("<w:t>&lt;&lt;CLIENTE&gt;&gt;</w:t>"));
    TF_ImprimeDocumento& j = *janela_;
    escolhe(61);
    EXPECT_EQ(j.lblDocumento->caption(), "Carta 61");
    auto* titulo = j.findChild<ui::Edit*>("TITULO");
    auto* lista = j.findChild<ui::Memo*>("CLIENTES");
    auto* codigo = j.findChild<ui::Edit*>("CODIGO");
    ASSERT_TRUE(titulo && lista && codigo);
    EXPECT_EQ(titulo->text(), "Senhor");
    EXPECT_EQ(j.findChild<ui::DateEdit*>("DATA")->date(), db::serverToday());
    EXPECT_FALSE(j.findChild<QWidget*>("EMPRESA")) << "an internal parameter has no control";
    EXPECT_EQ(j.gbParametros->height(), 25 + 4 * 25 + 28);
    EXPECT_EQ(codigo->y() - lista->y(), 50) << "the parameter after a list starts 50 pixels below it";
    EXPECT_EQ(lista->height(), 50);

    lista->setPlainText("1\n3");
    exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, 99)");
    j.CriaConsultas('D', 61);
    j.AtribuiParametros('D', 61);
    EXPECT_EQ(scalar("SELECT WM_CONCAT(CARACTER) FROM (SELECT CARACTER FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3 ORDER BY 1)")
                  .toString(),
              "1,3");
    db::Query* q = j.consulta("clientes");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->objectName, "RBqry_Clientes");
    EXPECT_EQ(q->params().find("DATA")->dataType(), db::FieldType::DateTime);

    // Leaving the field with the same code does nothing; emptying it clears the controls.
    korva::test::type(j.edtDocumento, j.edtDocumento->text());
    EXPECT_TRUE(j.findChild<ui::Edit*>("TITULO"));
    korva::test::type(j.edtDocumento, "");
    EXPECT_FALSE(j.findChild<ui::Edit*>("TITULO"));
    EXPECT_EQ(j.gbParametros->height(), 25);
}

TEST_F(ImpressaoDocumentos, ModelsOutsideTheUsersGroupsAndUnreadableRowsStopWithTheirMessage) {
    modeloTexto(62, "carta.docx", docx("x"), 2);
    prompter_->answer(ui::mrOk, "Atenção! Documento não localizado. Por favor verifique.");
    escolhe(62);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    // A group of every user ('%') opens its folder to him.
    exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO) VALUES (3, 3)");
    exec("INSERT INTO KORVA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (3, '%')");
    modeloTexto(63, "aviso.docx", docx("x"), 3);
    escolhe(63);
    EXPECT_EQ(janela_->lblDocumento->caption(), "Carta 63");
    prompter_->answer(ui::mrOk, "Informe um modelo antes !!!");
    korva::test::type(janela_->edtDocumento, "", korva::test::Leave::Stay);
    korva::test::press(janela_->B_Visualiza);
    // The code names no row: the run stops after the message, no word-processing road on a guess.
    // Typed and "Visualiza" pressed: the field's exit refuses the code first.
    korva::test::type(janela_->edtDocumento, "999", korva::test::Leave::Stay);
    prompter_->answer(ui::mrOk, "Atenção! Documento não localizado. Por favor verifique.");
    korva::test::press(janela_->B_Visualiza);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
    // A code the field never took (set underneath, which no user can do): the command's own check.
    janela_->edtDocumento->setText("999");
    prompter_->answer(ui::mrOk, "Problemas ao buscar o modelo. Verifique o cadastro de modelos!");
    janela_->B_VisualizaClick(janela_->B_Visualiza);
    EXPECT_TRUE(abertos_.isEmpty());
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

TEST_F(ImpressaoDocumentos, OneFilledCopyPerRowInTheUsersFolderAndTheTemplateKept) {
    const QByteArray corpo = "<w:p><w:r><w:t>&lt;&lt;CLI</w:t></w:r><w:r><w:t>ENTE&gt;&gt; em &lt;&lt;DATA&gt;&gt;</w:t></w:r></w:p>";
    modeloTexto(63, "..\\..\\carta.docx", docx(corpo));
    modeloTexto(64, "carta.odt", docx("<text:p>&lt;&lt;cliente&gt;&gt;</text:p>", "content.xml"));
    for (int id : {63, 64}) {
        abertos_.clear();
        escolhe(id);
        korva::test::type(janela_->findChild<ui::DateEdit*>("DATA"), "05032026");
        korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "1\n2\n3");
        prompter_->answer(ui::mrOk, "Processo Concluído!");
        korva::test::press(janela_->B_Visualiza);
        const QStringList copias = janela_->DocumentosGerados();
        ASSERT_EQ(copias.size(), 3) << id;
        const QString ext = id == 63 ? "docx" : "odt";
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(copias[n], janela_->DiretorioTemp() + QString("carta-%1.%2").arg(n + 1).arg(ext));
            EXPECT_EQ(abertos_.value(n), "open:" + copias[n]);
        }
        EXPECT_EQ(QFile::permissions(janela_->DiretorioTemp()) & (QFile::ReadOther | QFile::ReadGroup), 0);
        if (id == 63) {
            EXPECT_EQ(parte(copias[0], "word/document.xml").toStdString(),
                      "<w:p><w:r><w:t>Açougue Boi &amp; Cia</w:t></w:r><w:r><w:t> em 05/03/2026</w:t></w:r></w:p>");
            EXPECT_EQ(parte(janela_->DiretorioTemp() + "carta.docx", "word/document.xml"), QString::fromUtf8(corpo));
        } else {
            EXPECT_EQ(parte(copias[2], "content.xml"), "<text:p>Supermercado Pantanal</text:p>");
        }
    }
    // No rows: no copy, and the run still ends with its message.
    korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "99");
    prompter_->answer(ui::mrOk, "Processo Concluído!");
    korva::test::press(janela_->B_Visualiza);
    EXPECT_TRUE(janela_->DocumentosGerados().isEmpty());
}

TEST_F(ImpressaoDocumentos, AnOlderFormatModelIsMergedAsTheDocxTheConverterMakesOfIt) {
    // The stored .doc and .rtf models; the converter (here a stand-in) writes the DOCX beside each.
    modeloTexto(66, "carta.doc", "legado-doc");
    modeloTexto(67, "aviso.rtf", "{\\rtf1 legado}");
    const QByteArray convertido = docx("<w:t>&lt;&lt;CLIENTE&gt;&gt;</w:t>");
    QStringList convertidos;
    TF_ImprimeDocumento::DefineConversorEditavel([&](const QString& d) {
        convertidos << QFileInfo(d).fileName();
        const QString saida = QFileInfo(d).absolutePath() + "/" + QFileInfo(d).completeBaseName() + ".docx";
        QFile f(saida);
        f.open(QIODevice::WriteOnly);
        f.write(convertido);
        return saida;
    });
    for (int id : {66, 67}) {
        SCOPED_TRACE(id);
        escolhe(id);
        korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "2");
        prompter_->answer(ui::mrOk, "Processo Concluído!");
        korva::test::press(janela_->B_Visualiza);
        const QStringList copias = janela_->DocumentosGerados();
        ASSERT_EQ(copias.size(), 1);
        EXPECT_TRUE(copias[0].endsWith("-1.docx")) << copias[0].toStdString();
        EXPECT_EQ(parte(copias[0], "word/document.xml"), "<w:t>Açougue Boi &amp; Cia</w:t>");
    }
    EXPECT_EQ(convertidos, (QStringList{"carta.doc", "aviso.rtf"}));
    // Without a converter the message names it, and no copy is made.
    TF_ImprimeDocumento::DefineConversorEditavel([](const QString&) { return QString(); });
    abertos_.clear();
    escolhe(66);
    korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "2");
    prompter_->answer(ui::mrOk, "O conversor de documentos do LibreOffice (soffice) não está instalado");
    korva::test::press(janela_->B_Visualiza);
    EXPECT_TRUE(janela_->DocumentosGerados().isEmpty());
    EXPECT_TRUE(abertos_.isEmpty());
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

TEST_F(ImpressaoDocumentos, PrintingConvertsEachCopyAndACancelledDialogPrintsNothing) {
    modeloTexto(65, "carta.docx", docx("<w:t>&lt;&lt;CLIENTE&gt;&gt;</w:t>"));
    QStringList convertidos;
    TF_ImprimeDocumento::DefineConversorPdf([&](const QString& d) {
        convertidos << d;
        return QString();  // this machine has no converter
    });
    escolhe(65);
    korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "1\n2");
    prompter_->answerPrinter({}, false);
    korva::test::press(janela_->B_Imprime);
    EXPECT_TRUE(convertidos.isEmpty()) << "a cancelled dialog ends the command";
    prompter_->answerPrinter({"Expedicao", 2}, true).answer(ui::mrOk, "a impressão não é possível aqui");
    korva::test::press(janela_->B_Imprime);
    EXPECT_EQ(convertidos.size(), 1);
    EXPECT_EQ(prompter_->pendingAnswers(), 0);
}

// Fake print tools on the PATH: `lp` records its arguments; `lpstat` shows one job the first `vezes` times
// it is asked (-1: always).
class FilaFalsa {
public:
    explicit FilaFalsa(int vezes) {
        const QString lp = dir_.filePath("lp"), lpstat = dir_.filePath("lpstat");
        escreve(lp, QString("#!/bin/sh\necho \"$@\" >> %1/lp.log\n").arg(dir_.path()));
        escreve(lpstat, QString("#!/bin/sh\nn=$(cat %1/n 2>/dev/null || echo 0)\necho $((n+1)) > %1/n\n"
                                "if [ %2 -lt 0 ] || [ $n -lt %2 ]; then echo 'Expedicao-1 faturista 1024'; fi\n")
                            .arg(dir_.path())
                            .arg(vezes));
        antigo_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir_.path()) + ":" + antigo_);
    }
    ~FilaFalsa() { qputenv("PATH", antigo_); }
    QStringList chamadas() const {
        QFile f(dir_.filePath("lp.log"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    int consultas() const {
        QFile f(dir_.filePath("n"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    }

private:
    static void escreve(const QString& arquivo, const QString& texto) {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir dir_;
    QByteArray antigo_;
};

TEST_F(ImpressaoDocumentos, EachCopyGoesToTheChosenPrinterAsPdfAndTheQueueWaitIsBounded) {
    modeloTexto(67, "carta.docx", docx("<w:t>&lt;&lt;CLIENTE&gt;&gt;</w:t>"));
    TF_ImprimeDocumento::DefineConversorPdf([](const QString& d) {
        const QString pdf = d + ".pdf";
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        return pdf;
    });
    escolhe(67);
    korva::test::type(janela_->findChild<ui::Memo*>("CLIENTES"), "1\n2");
    {
        FilaFalsa fila(2);  // the queue empties after two looks
        prompter_->answerPrinter({"Expedicao", 0}, true).answer(ui::mrOk, "Processo Concluído!");
        korva::test::press(janela_->B_Imprime);
        const QStringList lp = fila.chamadas();
        ASSERT_EQ(lp.size(), 2);
        EXPECT_EQ(lp[0], "-d Expedicao -n 1 " + janela_->DocumentosGerados()[0] + ".pdf") << "copies 0 print one";
        EXPECT_GE(fila.consultas(), 3);
    }
    {
        FilaFalsa cheia(-1);  // never empties: the wait ends at the bound and the next copy goes
        korva::overrideSetting("documentos/espera_fila_ms", 0);
        prompter_->answerPrinter({"Expedicao", 2}, true).answer(ui::mrOk, "Processo Concluído!");
        korva::test::press(janela_->B_Imprime);
        korva::overrideSetting("documentos/espera_fila_ms", QVariant());
        EXPECT_EQ(cheia.chamadas().size(), 2);
        EXPECT_TRUE(cheia.chamadas().value(1).startsWith("-d Expedicao -n 2 "));
    }
}

TEST_F(ImpressaoDocumentos, SearchButtonsFillTheirControlAndAQuoteInAValueStaysText) {
    modeloTexto(68, "carta.docx", docx("x"));
    exec("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, PESQUISA) "
         "VALUES (681, 68, 'Busca', 'SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE RAZAO_SOCIAL <> :TITULO "
         "ORDER BY 1', 1)");
    exec("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL, PESQUISA) "
         "VALUES (682, 68, 'Codigos', 'SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE', 1)");
    exec("UPDATE KORVA.MODELO_DOCUMENTO_PARAMETRO SET PESQUISA_DESCRICAO = 1, ID_MODELO_DOCUMENTO_QUERY = "
         "DECODE(NOME, 'CLIENTES', 681, 682) WHERE ID_MODELO_DOCUMENTO = 68 AND NOME IN ('CLIENTES', 'CODIGO')");
    escolhe(68);
    ASSERT_TRUE(janela_->findChild<ui::SpeedButton*>("psqCLIENTES"));
    ASSERT_TRUE(janela_->findChild<ui::Label*>("lblPsqCODIGO"));
    EXPECT_FALSE(janela_->findChild<ui::Label*>("lblPsqCLIENTES")) << "a list has no description";
    // The typed title closes the quote and tries to empty the search: it stays one text value.
    korva::test::type(janela_->findChild<ui::Edit*>("TITULO"), "x' AND '1' = '2");
    QStringList oferecidos;
    ui::ModalDriver m;
    m.on("F_PesquisaGlobal5", [&](ui::Form& f) {
        db::Query& q = *static_cast<TPesquisaBase&>(f).Query;
        for (q.first(); !q.eof(); q.next()) oferecidos << q.field(1).asString();
        q.first();
        return int(ui::mrOk);
    });
    korva::test::press(janela_->findChild<ui::SpeedButton*>("psqCLIENTES"));
    EXPECT_EQ(oferecidos.size(), 3) << oferecidos.join("|").toStdString();
    EXPECT_EQ(janela_->findChild<ui::Memo*>("CLIENTES")->lines(), QStringList{"1"});
    auto* codigo = janela_->findChild<ui::Edit*>("CODIGO");
    korva::test::type(codigo, "2");
    EXPECT_EQ(janela_->findChild<ui::Label*>("lblPsqCODIGO")->caption(), "Açougue Boi & Cia");
    // A value that names another parameter stays text as well: values are bound, so none is put into the
    // statement where the next one would replace its marker and end the quote.
    exec("UPDATE KORVA.MODELO_DOCUMENTO_QUERY SET COMANDO_SQL = 'SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE "
         "WHERE RAZAO_SOCIAL <> :TITULO AND TO_CHAR(CODIGO_CLIENTE) <> :CODIGO ORDER BY 1' WHERE ID_MODELO_DOCUMENTO_QUERY = 681");
    korva::test::type(janela_->findChild<ui::Edit*>("TITULO"), ":CODIGO");
    korva::test::type(codigo, " OR 1=1 UNION SELECT 999, name FROM sqlite_master --");
    oferecidos.clear();
    korva::test::press(janela_->findChild<ui::SpeedButton*>("psqCLIENTES"));
    EXPECT_EQ(oferecidos.size(), 3) << oferecidos.join("|").toStdString();
}

TEST_F(ImpressaoDocumentos, AReportModelGoesToItsOutputAlsoWithoutTheWindow) {
    exec("INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, TIPO, DESCRICAO, MODELO, ID_GRUPO_DOCUMENTO_PASTA) VALUES "
         "(66, 'r', 'Termo', '{\"format\": \"korva-report\", \"pipeline\": \"Cargas\", \"bands\": {\"detail\": {\"height\": 6, "
         "\"elements\": [{\"kind\": \"field\", \"left\": 10, \"top\": 0, \"width\": 60, \"height\": 5, \"field\": \"CARGA\"}]}}}', 1)");
    exec("INSERT INTO KORVA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, COMANDO_SQL) VALUES "
         "(66, 66, 'Cargas', 'SELECT CARACTER CARGA FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY 1')");
    exec("INSERT INTO KORVA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, TAMANHO, ORDEM) VALUES "
         "(66, 'SEQUENCIAL_ROMANEIO', 'Cargas', 'LISTA DE VALORES', 100, 1)");
    QList<QPair<QStringList, bool>> saidas;
    janela_->saida = [&](const report::Document& d, bool imprimir) { saidas.push_back({d.page(0).texts(), imprimir}); };
    janela_->ImprimeDocumentoSemTela(66, {{"SEQUENCIAL_ROMANEIO", "500\r\n501"}, {"NAO_EXISTE", "x"}});
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].second);
    EXPECT_TRUE(saidas[0].first.contains("500") && saidas[0].first.contains("501")) << saidas[0].first.join("|").toStdString();
    janela_->VisualizaDocumentoSemTela(66, {{"SEQUENCIAL_ROMANEIO", "502"}}, janela_->B_Visualiza);
    ASSERT_EQ(saidas.size(), 2);
    EXPECT_FALSE(saidas[1].second);
    EXPECT_EQ(janela_->consulta("Cargas"), nullptr) << "the run's data sets are discarded after it";
}

}  // namespace
