// Global routines for documents and printing: the access key, the bank-slip preconditions on real tables,
// printing through a routine named in the configuration, files and the grid export.
#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "framework/korva.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "tests/framework_reports/reports_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

// C linkage keeps the plain function name in the symbol table and default visibility exports it.
// Without either, a search by the configured name would not find the routine.
#define EXPORTA extern "C" __attribute__((visibility("default")))

// Layouts this test program exports as its own printing routines.
EXPORTA void ex_impressao_certificado_sanitario_teste(ui::Form** janela) {
    (*janela)->setCaption(QStringLiteral("Certificado impresso"));
}
// Stands for a routine that is found and then fails, which must be told apart from one that is not
// found.
EXPORTA void ex_impressao_certificado_sanitario_falha(ui::Form**) { throw std::runtime_error("falha do layout"); }
// A second signature, with a number after the window. The exported name says nothing of the
// parameters, so the caller has to ask for the matching type.
EXPORTA void ex_impressao_nota_numero(ui::Form** janela, double numero) {
    (*janela)->setCaption(QStringLiteral("Nota %1").arg(numero));
}

namespace {

using korva::test::ReportsTest;

const QString kCnpj = QStringLiteral("12345678000195");

// Builds a key as 2 digits of state, 4 of year and month, 14 of issuer, 2 of model, 3 of series, 9
// of number, then 1 and 8 more. That makes 43, and the check digit completes the 44.
QString chave(const QString& serie = QStringLiteral("001"), const QString& emitente = kCnpj) {
    const QString base = QStringLiteral("50") + QStringLiteral("2403") + emitente + QStringLiteral("55") + serie +
                         QStringLiteral("000001234") + QStringLiteral("1") + QStringLiteral("12345678");
    // The digit is computed from the parts actually used, so a key with another series or issuer
    // is still valid in itself and fails only on the comparison under test.
    return base + DigitoModulo11(base, 9, false);
}

// Heading and closing line surround the list of differences. The tests compare the whole text, so
// spacing and line ends count too.
const QString kCabecalho = QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n");
const QString kRodape = QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");

TEST(ChaveAcesso, AgainstTheNotesData) {
    const QDate marco(2024, 3, 10);
    QString digitoErrado = chave();
    // Adding one modulo 10 gives a digit that is certain to differ and is still a digit: 3 becomes
    // 4 and 9 becomes 0.
    digitoErrado[43] = QChar(u'0' + (digitoErrado[43].digitValue() + 1) % 10);
    // The rows are set against a key of state 50, March 2024, model 55, series 1 and number 1234,
    // and each changes only what its name tells.
    struct Caso {
        const char* nome;
        QString chave;
        int uf;
        QString cnpj;
        QDate data;
        int numero;
        QString alternativo;
        // An empty text means the key was accepted. Otherwise all differences are listed together,
        // so the user can correct them in one go.
        QString esperado;
    } casos[] = {
        {"43 digits", chave().left(43), 50, kCnpj, marco, 1234, {}, "Chave de Acesso deve possuir 44 dígitos\r\n"},
        {"check digit", digitoErrado, 50, kCnpj, marco, 1234, {}, "Chave de Acesso Inválida!\r\n"},
        {"no cnpj: length and digit only", chave(), 11, {}, QDate(2020, 1, 1), 9, {}, ""},
        {"all agree", chave(), 50, kCnpj, marco, 1234, {}, ""},
        {"cnpj zero-filled", chave("001", "00345678000195"), 50, "345678000195", marco, 1234, {}, ""},
        {"month and number", chave(), 50, kCnpj, QDate(2024, 4, 1), 99, {},
         kCabecalho + "   Mês Inválido\r\n   Número inválido\r\n" + kRodape},
        {"state and year", chave(), 35, kCnpj, QDate(2023, 3, 1), 1234, {},
         kCabecalho + "   Estado inválido\r\n   Ano Inválido\r\n" + kRodape},
        {"other issuer", chave(), 50, "99999999000191", marco, 1234, {},
         kCabecalho + "   CNPJ/CPF inválido\r\n" + kRodape},
        {"issuer is the alternative", chave(), 50, "99999999000191", marco, 1234, kCnpj, ""},
        {"authority's own series", chave("890"), 50, "99999999000191", marco, 1234, {},
         kCabecalho + "   Série inválida\r\n" + kRodape},
    };
    // Model 55 and series 1 stay fixed. Without a CNPJ nothing is compared with the note, so state
    // 11 and the year 2020 pass. A CNPJ of 12 digits is filled with zeros to 14 first. For series
    // 890 a different issuer is no error, and only the series is reported.
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaChaveAcesso(c.chave, c.uf, c.cnpj, c.data, 55, 1, c.numero, c.alternativo), c.esperado)
            << c.nome;
    // The letters replace two digits inside the note number, so the length is still 44. A key that
    // is not all digits throws instead of returning a message.
    EXPECT_THROW(ValidaChaveAcesso(QString(chave()).replace(30, 2, "AB"), 50, kCnpj, marco, 55, 1, 1234),
                 std::runtime_error);
}

TEST(NomeArquivo, ForbiddenCharactersBecomeHyphens) {
    // One hyphen replaces each forbidden character and runs are not joined, so the quote after the
    // question mark gives two hyphens and the length of the name stays the same.
    EXPECT_EQ(NomeArquivoValido("NF 12/2024: \"a*b?\" <c>|d\\e.pdf"), "NF 12-2024- -a-b-- -c--d-e.pdf");
}

// Replaces the demo receivables with a small known set: bank 1 with accounts 10 and 20, one
// homologation for species 3 on account 10, and three titles that lead to different accounts.
class Boleto : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // The links are deleted before the receivables they name, and the homologations before the
        // accounts, so that no row is left pointing at one already gone.
        for (const char* sql : {
                 // Without the demo plant's collection accounts and receivables.
                 "DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", "DELETE FROM KORVA_FIN.TITULO_RECEBER",
                 "DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO", "DELETE FROM KORVA_FIN.CONTA_CORRENTE",
                 "DELETE FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 1",
                 "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'BANCO UM', 10)",
                 "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) VALUES (10, 1, '1234', '5')",
                 "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) VALUES (20, 1, '999', '1')",
                 "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, HOMOLOGADO, CHAVE_BOLETO) VALUES (1, 3, 10, '1.0', 0, 'X')",
                 // 100: the bank's account; 101: another species; 102: its corresponding account.
                 "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (100, 50, 1, 3, NULL, NULL)",
                 "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (101, 50, 1, 4, 10, NULL)",
                 "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (102, 50, 1, 3, 10, 20)",
             })
            c().execute(QString::fromUtf8(sql));
    }
    // Creates the fiscal note, the outgoing note that refers to it and one link per title. The
    // fiscal note's ID is the sequence plus 1000, so note 600 goes with 1600.
    void nota(double seq, const QString& situacao, int forma, const QList<int>& titulos) {
        c().execute("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) VALUES (:id, NULL, :s, :f)",
                    {{"id", seq + 1000}, {"s", situacao}, {"f", forma}});
        c().execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ID_NOTA_FISCAL) VALUES (:seq, 1, :id)", {{"seq", seq}, {"id", seq + 1000}});
        for (int t : titulos)
            c().execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:t, NULL, :seq)",
                        {{"t", t}, {"seq", seq}});
    }
};

// The account checked depends on the title. Title 102 uses its corresponding account 20, although
// its own is 10; title 100 has neither and falls back on the bank's account 10.
TEST_F(Boleto, HomologationOfSpeciesAndAccount) {
    EXPECT_TRUE(BoletoHomologado("1234-5", true, 3, 10));
    // The second argument decides whether a refusal is shown. With false it stays silent, so no
    // answer is queued for this call.
    EXPECT_FALSE(BoletoHomologado("1234-5", false, 4, 10));
    // The message names account 20 by its number and digit, 999-1, and fills the species with
    // zeros to five digits.
    prompts->answer(ui::mrOk,
                    "ATENÇÃO: Não está homologada a impressão de boleto para a conta 999-1, espécie de cobrança 00003 "
                    "e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    EXPECT_FALSE(TituloPermiteBoleto(102));
    EXPECT_EQ(prompts->prompts().last().caption, ".:: Advertência ::.");
    // No linked note: allowed once homologated; an unknown title: refused without a word.
    EXPECT_TRUE(TituloPermiteBoleto(100));
    EXPECT_FALSE(TituloPermiteBoleto(999));
    // The single message belongs to title 102, so the silent check and the unknown title showed
    // none.
    EXPECT_EQ(prompts->prompts().size(), 1);
}

TEST_F(Boleto, TheNoteMustHaveBeenTransmitted) {
    struct Caso {
        const char* situacao;
        int forma;
        // Situation A allows the slip. Situation D refuses it with emission form 1 and allows it
        // with form 9, so neither column decides alone.
        bool permite;
    } casos[] = {{"A", 1, true}, {"D", 1, false}, {"D", 9, true}};
    // Raised before each use, so the three cases create notes 501, 502 and 503 and their keys do
    // not collide.
    double seq = 500;
    for (const Caso& caso : casos) {
        // Removes the link of the case before, otherwise title 100 would hang on several notes
        // with different situations.
        c().execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        nota(++seq, caso.situacao, caso.forma, {100});
        if (!caso.permite) prompts->answer(ui::mrOk, "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
        EXPECT_EQ(TituloPermiteBoleto(100), caso.permite) << caso.situacao << caso.forma;
    }
}

TEST_F(Boleto, EveryGroupOfTheNotesTitlesIsChecked) {
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (110, 50, 1, 3, 10, NULL)");
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (111, 50, 1, 3, 10, NULL)");
    c().execute("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, CODIGO_BANCO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (112, 50, 1, 4, 10, NULL)");
    // Three titles make only two pairs of species and account, since 110 and 111 share theirs.
    nota(600, "A", 1, {110, 111, 112});
    // Two groups: (3, 10) passes, (4, 10) is not homologated and warns once.
    prompts->answer(ui::mrOk, "espécie de cobrança 00004");
    EXPECT_FALSE(NotaPermiteBoleto(600));
    EXPECT_EQ(prompts->prompts().size(), 1);
    // With species 4 homologated on the same account both groups pass, so the note is allowed and
    // the number of messages stays at one.
    c().execute("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, HOMOLOGADO, CHAVE_BOLETO) VALUES (2, 4, 10, '1.0', 1, 'Y')");
    EXPECT_TRUE(NotaPermiteBoleto(600));
    EXPECT_EQ(prompts->prompts().size(), 1);
}

class RotinaImpressaoTest : public ReportsTest {
protected:
    void configura(const QString& coluna, const QString& nome) {
        // A column name cannot be a bound parameter, so it is put into the text; the routine's
        // name is bound and may hold anything. Without a WHERE the update sets every row of the
        // table.
        c().execute(QStringLiteral("UPDATE KORVA.CONFIG_KORVA SET %1 = :nome").arg(coluna), {{"nome", nome}});
    }
};

TEST_F(RotinaImpressaoTest, TheConfiguredRoutineOfTheModuleIsCalled) {
    ui::Form janela;
    // The routines take the address of a pointer to the window, so the pointer needs a variable of
    // its own that outlives the call.
    ui::Form* variavel = &janela;
    configura("imprime_certificado_inspecao", "  ex_impressao_certificado_sanitario_teste ");
    // The template argument is the type the found address is called through, so it must match the
    // exported function exactly. The spaces around the configured name are ignored.
    EXPECT_TRUE(ExecutaImpressao<RotinaImpressaoJanela>(ImprimeCertificadoInspecao, &variavel));
    EXPECT_EQ(janela.caption(), "Certificado impresso");

    configura("imprime_nota_entrada_gado", "ex_impressao_nota_numero");
    // The number travels as a double, and Qt writes 42.0 without decimals, hence "Nota 42".
    EXPECT_TRUE(ExecutaImpressao<RotinaImpressaoJanelaNumero>(ImprimeNotaEntradaGado, &variavel, 42.0));
    EXPECT_EQ(janela.caption(), "Nota 42");

    // An error of the routine itself is no missing routine: it reaches the caller.
    configura("imprime_certificado_inspecao", "ex_impressao_certificado_sanitario_falha");
    // Catching every exception around the call would turn this failure into the message for a
    // missing routine and hide its cause.
    EXPECT_THROW(ExecutaImpressao<RotinaImpressaoJanela>(ImprimeCertificadoInspecao, &variavel), std::runtime_error);
}

TEST_F(RotinaImpressaoTest, AMissingRoutineEndsInTheWindowsMessage) {
    ui::Form janela;
    ui::Form* variavel = &janela;
    // Empty, not exported, exported by another library, or not a routine name at all.
    const QStringList nomes{"", "  ", "ex_impressao_guia_transito_nenhuma", "dlopen", "../libc.so.6",
                            "ex_impressao_certificado_sanitario_teste; rm"};
    // Both layers are checked for each name: ExecutaImpressao shows the message and returns false,
    // while RotinaImpressao throws and leaves the telling to its caller.
    for (const QString& nome : nomes) {
        configura("imprime_guia_transito", nome);
        prompts->answer(ui::mrOk, "Não foi possível executar a impressão da(s) guia(s) de transito!");
        EXPECT_FALSE(ExecutaImpressao<RotinaImpressaoJanela>(ImprimeGuiaTransito, &variavel)) << nome.toStdString();
        EXPECT_THROW(RotinaImpressao("imprime_guia_transito"), ErroCarregandoDll);
    }
    // One message per name, so the direct calls of RotinaImpressao showed none.
    EXPECT_EQ(prompts->prompts().size(), nomes.size());
    EXPECT_EQ(prompts->prompts().first().kind, ui::MessageKind::Error);
    // The last name begins with that of a real routine. The caption would have changed if only the
    // part before the semicolon had been used.
    EXPECT_EQ(janela.caption(), "");
}

// The search must be tied to the module that contains it. A plain lookup through the whole process
// would also find the program's routines and those of the C library.
TEST(RotinaModulo, OnlyTheModulesOwnExportsAreFound) {
    // RTLD_NOW makes an unresolved symbol fail here and not at some later call; RTLD_LOCAL keeps
    // the module's names out of the lookups of other libraries.
    void* modulo = dlopen(KORVA_TEST_PRINT_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(modulo, nullptr) << dlerror();
    // The first entry runs the search from inside the module. The second returns the address of
    // the module's own routine, to compare with what the search finds.
    auto busca = reinterpret_cast<void* (*)(const char*)>(dlsym(modulo, "korva_teste_busca_rotina"));
    auto propria = reinterpret_cast<void* (*)()>(dlsym(modulo, "korva_teste_rotina_propria"));
    ASSERT_TRUE(busca && propria);
    EXPECT_EQ(busca("ex_impressao_guia_transito_teste"), propria());
    EXPECT_EQ(busca("ex_impressao_certificado_sanitario_teste"), nullptr);  // the test program's, not its own
    EXPECT_EQ(busca("dlopen"), nullptr);                                    // the C library's
    EXPECT_EQ(busca("./ex_impressao_guia_transito_teste"), nullptr);
    // Seen from the test program, the module's routine belongs to another library.
    EXPECT_EQ(RotinaExportadaModulo("ex_impressao_guia_transito_teste"), nullptr);
    EXPECT_NE(RotinaExportadaModulo("ex_impressao_certificado_sanitario_teste"), nullptr);
    // Closed only after the last use of busca and propria, whose code may be unmapped by this
    // call.
    dlclose(modulo);
}

TEST_F(ReportsTest, FilesAreHandedToTheDesktopAndMerged) {
    // Writes a PDF with one page for each text and returns its path, so the texts show later which
    // pages arrived and in what order.
    auto pdf = [this](const QString& nome, const QStringList& textos) {
        report::Document d;
        for (const QString& t : textos) d.addPage(210, 297).add(report::Item::makeText({20, 20, 100, 10}, t));
        report::renderPdf(d, file(nome));
        return file(nome);
    };
    const QString a = pdf("a.pdf", {"PRIMEIRO"}), b = pdf("b.pdf", {"SEGUNDO", "TERCEIRO"});

    EXPECT_TRUE(AbreArquivo(a));
    EXPECT_TRUE(ImprimeArquivo(b));
    EXPECT_FALSE(AbreArquivo(file("nada.pdf")));
    EXPECT_FALSE(ImprimeArquivo(file("nada.pdf")));
    // Just two entries: the missing files were refused before anything was handed to the desktop.
    EXPECT_EQ(opened, QStringList({"open:" + a, "print:" + b}));
    openerAnswer = false;
    EXPECT_FALSE(AbreArquivo(a));

    // The process ID keeps test programs running at the same time from writing the same file,
    // since the result goes to the common temporary directory.
    const QString unido = UnePDFs({b, a}, QStringLiteral("korva_teste_unido_%1.pdf").arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(unido, QDir(QDir::tempPath()).filePath(QFileInfo(unido).fileName()));
    const QString texto = pdfText(unido);
    // Deleted once its text has been read, because it does not lie among the test's own files.
    QFile::remove(unido);
    // The pages follow the order of the list, b before a, and the order inside each file.
    EXPECT_LT(texto.indexOf("SEGUNDO"), texto.indexOf("TERCEIRO"));
    EXPECT_LT(texto.indexOf("TERCEIRO"), texto.indexOf("PRIMEIRO"));
    // A form feed ends each page of the extracted text, so three of them mean three pages.
    EXPECT_EQ(texto.count(u'\f'), 3);
    // One missing input fails the whole merge, rather than giving a document with pages left out.
    EXPECT_THROW(UnePDFs({a, file("nada.pdf")}, "x.pdf"), std::runtime_error);
}

// Whether a picture holds a drawing (text, lines) on its white: more than a handful of dark pixels.
static bool temDesenho(const QImage& imagem) {
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 128) ++escuros;
    return escuros > 50;
}

// Without a program of the desktop to take them, PDFs open in the program's own preview and print on the
// default printer; where there is no printer the user is told so and may print to a file instead, and a
// print that did not happen is never reported as done.
TEST_F(ReportsTest, PdfsArePreviewedAndPrintedByTheProgramItself) {
    DefineAbridorArquivos({});
    report::Document d;
    for (const QString& t : {QStringLiteral("SEGUNDO"), QStringLiteral("TERCEIRO")})
        d.addPage(210, 297).add(report::Item::makeText({20, 20, 150, 20}, t, {"Liberation Sans", 28, true}));
    const QString pdf = file("danfe.pdf");
    report::renderPdf(d, pdf);

    ui::ModalDriver driver;
    QStringList vistos;
    // Runs while AbreArquivo is showing the preview modally, further below. The results are
    // gathered in vistos because the window is gone by the time they are compared.
    driver.on("F_Preview", [&](ui::Form& f) {
        // The driver hands over the base class, and the cast relies on the name F_Preview being
        // used by this window class alone.
        auto& p = static_cast<TF_Preview&>(f);
        f.show();
        f.resize(1366, 768);  // maximised on the plant's screen
        EXPECT_EQ(p.ppViewer1->pageCount(), 2);
        vistos << p.L_Status->caption();
        EXPECT_TRUE(temDesenho(p.ppViewer1->viewport()->grab().toImage()));
        // Moves on to the second page; the status text and a new picture show that the page has
        // changed and is drawn.
        hands::press(p.SpeedButton5);
        vistos << p.L_Status->caption();
        EXPECT_TRUE(temDesenho(p.ppViewer1->viewport()->grab().toImage()));
        // Queued before the button is pressed, because the file dialog is answered during the
        // press.
        prompts->answerFile(ui::PromptType::SaveFile, file("copia.pdf"));
        hands::press(p.B_Salva);
        return int(ui::mrOk);
    });
    EXPECT_TRUE(AbreArquivo(pdf));
    EXPECT_EQ(driver.runs(), QStringList{"F_Preview"});
    EXPECT_EQ(vistos, QStringList({QString::fromUtf8("Página 1 de 2"), QString::fromUtf8("Página 2 de 2")}));
    EXPECT_TRUE(pdfText(file("copia.pdf")).contains("TERCEIRO"));

    // A file named .pdf that holds no readable PDF (a service's stub) is refused with a message.
    QFile stub(file("boleto.pdf"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    // It has the header and the end mark of a PDF but no pages, so looking at the first bytes
    // alone would let it through.
    stub.write("%PDF-1.4\n% boletos 1001\n%%EOF\n");
    // Closing flushes the text to disk before AbreArquivo reads it.
    stub.close();
    prompts->answer(ui::mrOk, QString::fromUtf8("não é um documento PDF legível"));
    EXPECT_FALSE(AbreArquivo(stub.fileName()));
    // Still the one run from before, so the preview was not opened for the unreadable file.
    EXPECT_EQ(driver.runs().size(), 1);

    // What follows depends on a machine without a printer. Skipping only here keeps the checks
    // above in force everywhere.
    if (!report::defaultPrinter().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    // No printer: said, and the print dialog offered; a file chosen there receives the document.
    QString onde;
    prompts->answer(ui::mrYes, QString::fromUtf8("Não há impressora instalada"));
    // With an output file set, the dialog's answer means printing to that file, so this path works
    // without a printer.
    ui::PrinterChoice escolha;
    escolha.outputFile = file("impresso.pdf");
    prompts->answerPrinter(escolha);
    EXPECT_TRUE(ImprimeArquivo(pdf, &onde));
    // Besides the result, the caller gets a phrase saying where the document went, ready to go
    // into a message.
    EXPECT_EQ(onde, "no arquivo " + file("impresso.pdf"));
    EXPECT_TRUE(pdfText(file("impresso.pdf")).contains("SEGUNDO"));
    // Declined, or the dialog cancelled: not printed.
    prompts->answer(ui::mrNo, QString::fromUtf8("Não há impressora instalada"));
    EXPECT_FALSE(ImprimeArquivo(pdf, &onde));
    prompts->answer(ui::mrYes, QString::fromUtf8("Não há impressora instalada"));
    // The second argument false stands for a cancelled dialog.
    prompts->answerPrinter({}, false);
    EXPECT_FALSE(ImprimeArquivo(pdf, &onde));
    // The phrase left by the earlier success must be cleared, otherwise the caller could name a
    // file that this call did not write.
    EXPECT_TRUE(onde.isEmpty());
    // Nothing is left over, so every question and dialog scripted above was really shown.
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

TEST_F(ReportsTest, GridExportToASpreadsheet) {
    db::Query q;
    q.setSql("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, UF FROM KORVA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    q.open();
    // Query, source and grid are declared in this order so that they are destroyed in reverse, the
    // grid before what it reads from.
    db::DataSource ds(&q);
    ui::GridView grid(nullptr, "cxGrid1DBTableView1");
    grid.setDataSource(&ds);
    grid.addColumn("CODIGO_EMPRESA", "Código");
    grid.addColumn("RAZAO_SOCIAL", "Razão Social");
    // The field stays in the query and only its column is hidden, to show that the export follows
    // the visible columns and not the data set.
    grid.setColumnVisible(grid.addColumn("UF", "UF"), false);

    // Given without an extension, which the export completes to .xlsx.
    prompts->answerFile(ui::PromptType::SaveFile, file("empresas"));
    prompts->answer(ui::mrOk, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    const QString xlsx = file("empresas.xlsx");
    EXPECT_EQ(prompts->prompts().first().caption, "Exportar dados do grid");
    EXPECT_TRUE(strings(xlsx).contains("Razão Social"));
    EXPECT_TRUE(strings(xlsx).contains(c().scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA").toString()));
    // Searched for with the marks around it, as the full text of a cell, because the two letters
    // alone could occur inside other words.
    EXPECT_FALSE(strings(xlsx).contains(">UF<"));

    // An existing file is kept when the user says No; a dialog cancelled exports nothing.
    const QByteArray antes = readFile(xlsx);
    prompts->answerFile(ui::PromptType::SaveFile, xlsx);
    prompts->answer(ui::mrNo, "Arquivo já existe. Deseja substituí-lo?");
    ExportaGridExcel(grid);
    // An empty name is what a cancelled file dialog returns. No message is queued, so the export
    // must end silently.
    prompts->answerFile(ui::PromptType::SaveFile, {});
    ExportaGridExcel(grid);
    EXPECT_EQ(readFile(xlsx), antes);

    prompts->answerFile(ui::PromptType::SaveFile, file("empresas.csv"));
    // Written out with try and catch because the text of the exception is checked too, which
    // EXPECT_THROW does not do.
    try {
        ExportaGridExcel(grid);
        // Reached only when nothing was thrown, which would otherwise let the test pass.
        ADD_FAILURE() << "exported to csv";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
}

}  // namespace
