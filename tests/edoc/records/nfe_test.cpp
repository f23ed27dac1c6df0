// The NF-e preparation of printed notes as the printing windows call it: file and stored texts, the note
// text's records, the result list, the conference report and the web emitter's page.
#include "edoc/records/nfe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <optional>

#include "edoc/records/nfe_msg.h"
#include "framework/preview.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "tests/edoc/records/records_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

using korva::test::RecordsTest;

namespace {

// Runs the preparation against a temporary destination folder and gives the tests the two results
// to compare: the file written there and the text stored per note. A run that ends or stops in a
// message box needs its answer queued in prompts before gera is called, because the box opens
// during the call.
class NFeTest : public RecordsTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, since the update below already works on the fixture's
        // database.
        RecordsTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The conference report is switched off here so that the plain text runs open no preview;
        // the tests about the report switch it back on.
        sql("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + pasta.path() +
            "', IMPRIME_DANFE_CONFERENCIA = 0");
    }

    // The caller's protocol: a window owned by the caller, assigned to F_NFe, shown, gerarNFe, released.
    void gera(const QList<int>& notas, const QString& tipo, double nfini = -1) {
        // With nfini left at -1 the notes keep their own numbers, as 7101 keeps 501. A starting
        // number renumbers them in homologation, in the order given here.
        TNronf nronf{};
        for (int i = 0; i < notas.size(); ++i) nronf[i] = notas[i];
        auto* janela = new TF_NFe();
        // The global must point to the window before it is shown and run, as it does for a real
        // caller.
        F_NFe = janela;
        janela->show();
        try {
            janela->gerarNFe(nronf, int(notas.size()), tipo, nfini, 1);
        } catch (...) {
            // The file name is read before the window is deleted, since it lives in the window.
            // The exception is then passed on, so a test can check both the failure and the name.
            arquivo = janela->arquivoGerado();
            delete janela;
            throw;
        }
        arquivo = janela->arquivoGerado();
        delete janela;
    }

    // Another invoiced note like 7101 (its product line, batches and tax lines) under a new key and number.
    void copiaNotaFaturada(int nova, int numero) {
        // All but the key and the number is taken from 7101, so the copies share its customer,
        // series and romaneio 500, and a run over them can be named after that one romaneio.
        sql(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA, "
                    "SERIE, "
                    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_CATEGORIA, CODIGO_TRANSPORTADORA, TIPO_FRETE, VALOR_PRODUTOS, VALOR_TOTAL, "
                    "SITUACAO) "
                    "SELECT %1, CODIGO_EMPRESA, %2, SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, "
                    "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA, CODIGO_TRANSPORTADORA, "
                    "TIPO_FRETE, "
                    "VALOR_PRODUTOS, VALOR_TOTAL, SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE "
                    "SEQUENCIAL_NOTA_SAIDA = 7101")
                .arg(nova)
                .arg(numero));
        // The note key also serves as the item's key, which keeps the copies from colliding. The
        // figures agree with each other: 20 kg at 30 is 600, and 17% of that is 102.
        sql(QString("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_PRODUTO, "
                    "CFOP, UNIDADE, TIPO_UNIDADE, QUANTIDADE, PESO, PRECO_UNITARIO, CST_ICMS, BASE_ICMS, "
                    "ALIQUOTA_ICMS, "
                    "VALOR_ICMS, CST_PIS, CST_COFINS) VALUES (%1, %1, 10, 5101, 'KG', 'P', 1, 20, 30, '000', "
                    "600, 17, "
                    "102, '07', '07')")
                .arg(nova));
        // The tax row repeats the item's base of 600, rate of 17 and value of 102, so item and
        // note totals match.
        sql(QString("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, "
                    "ESPECIE_IMPOSTO, "
                    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, VALOR_DEBITADO) VALUES (%1, 1, 1, "
                    "5101, 600, "
                    "17, 102)")
                .arg(nova));
    }

    // Texts of outgoing and incoming notes are kept in separate tables with different key columns;
    // saida chooses both together. The cattle note needs false.
    QString guardado(int nota, bool saida = true) {
        return valor(QString("SELECT NFE FROM KORVA_MAT.%1 WHERE %2 = %3")
                         .arg(saida ? "ARQUIVO_TEXTO_NFE" : "ARQUIVO_TEXTO_NFE_ENTRADA",
                              saida ? "SEQUENCIAL_NOTA_SAIDA" : "SEQUENCIAL_NOTA_ENTRADA")
                         .arg(nota))
            .toString();
    }

    // The note's text as stored, one record per element.
    QStringList linhas(int nota, bool saida = true) {
        // Records are separated by a lone carriage return, and the empty piece after the last one
        // is dropped.
        return guardado(nota, saida).split('\r', Qt::SkipEmptyParts);
    }

    static QString linha(const QStringList& ls, const QString& registro) {
        for (const QString& l : ls)
            if (l.startsWith(registro + "|")) return l;
        return {};
    }

    // Its destructor deletes the folder with the generated files, so one test leaves nothing for
    // the next.
    QTemporaryDir pasta;
    // Name of the file from the latest gera, without its folder; it stays empty when the run wrote
    // none.
    QString arquivo;
};

}  // namespace

TEST_F(NFeTest, InvoicedRunInHomologationRenumbersWritesOneFileAndStoresEachText) {
    copiaNotaFaturada(7104, 510);
    copiaNotaFaturada(7105, 511);
    sql("UPDATE KORVA_FIS.EMPRESA SET NOME_FANTASIA = 'Frigovale Ωmega' WHERE CODIGO_EMPRESA = 1");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7101, 7104, 7105}, "F", 1000);

    // Three notes starting at 1000 take 1000 to 1002, and the name shows the first and last. The
    // 14 characters after the user name vary from run to run, so the size is checked instead of
    // their content.
    EXPECT_TRUE(arquivo.startsWith("NFe_1000-1002_FATURISTA_")) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.endsWith("(Romaneio_500).txt")) << arquivo.toStdString();
    EXPECT_EQ(arquivo.size(),
              QString("NFe_1000-1002_FATURISTA_").size() + 14 + QString("(Romaneio_500).txt").size());
    QFile f(QDir(pasta.path()).filePath(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The heading counts the notes in the file, and the line ends are carriage returns alone.
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|3|\rA|4.00|NFe"));
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains("|Frigovale ?mega|"));  // outside the code page
    EXPECT_EQ(bytes.count("\rB|50|"), 3);
    for (const char* numero : {"|1000|", "|1001|", "|1002|"})
        EXPECT_TRUE(bytes.contains(QByteArray("|55|1") + numero)) << numero;

    // 7104 was second in the list, so it has number 1001. Its stored text is complete in itself,
    // with a heading that counts one note even though the file's heading counts three.
    const QString texto = guardado(7104);
    EXPECT_TRUE(texto.startsWith("NOTA FISCAL|1|\rA|4.00|NFe")) << texto.left(40).toStdString();
    EXPECT_TRUE(texto.contains("|55|1|1001|"));
    EXPECT_EQ(
        valor("SELECT USUARIO_CRIACAO FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 7101")
            .toString(),
        "FATURISTA");

    // A second run overwrites the stored text; in production the notes keep their own numbers.
    sql("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    // The starting number 1000 is passed again but has no effect in production: the stored text
    // changes from 1001 back to 510, and there is still one row for the note.
    gera({7104}, "F", 1000);
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 7104").toInt(),
        1);
    EXPECT_TRUE(guardado(7104).contains("|55|1|510|"));
    EXPECT_TRUE(arquivo.startsWith("NFe_510-510_"));
}

TEST_F(NFeTest, TwoNotesInProductionKeepTheirNumbersInAFileThatCountsThem) {
    copiaNotaFaturada(7104, 510);
    sql("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7101, 7104}, "F", 1000);
    EXPECT_TRUE(arquivo.startsWith("NFe_501-510_FATURISTA_")) << arquivo.toStdString();
    QFile f(QDir(pasta.path()).filePath(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("NOTA FISCAL|2|\rA|"));
    // The notes are joined under a single heading; the headings of the separate texts must not be
    // carried into the file.
    EXPECT_EQ(bytes.count("NOTA FISCAL|"), 1);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains("|55|1|501|"));
    EXPECT_TRUE(bytes.contains("|55|1|510|"));
    for (int nota : {7101, 7104}) {
        const QString texto = guardado(nota);
        EXPECT_TRUE(texto.startsWith("NOTA FISCAL|1|\rA|")) << nota;
        // Apart from its heading, each stored text must appear unchanged in the file. It is
        // converted to Latin-1 first because the file is compared as bytes.
        EXPECT_TRUE(bytes.contains(texto.mid(QString("NOTA FISCAL|1|\r").size()).toLatin1())) << nota;
    }
}

TEST_F(NFeTest, NoteTextRecordsFollowTheItemsTaxesAndReferences) {
    sql("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = '1'");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7101}, "F");
    QStringList f = linhas(7101);
    // The eighth field of record B is the note's number, here its own one because no starting
    // number was given.
    EXPECT_EQ(linha(f, "B").section('|', 7, 7), "501");
    EXPECT_EQ(linha(f, "C02"), "C02|12345678000195|");
    EXPECT_EQ(linha(f, "E02"), "E02|11222333000181|");
    EXPECT_EQ(linha(f, "E05"),
              "E05|Av. Afonso Pena|1500| |Centro|5002704|Campo Grande|MS|79002000|1058|BRASIL|6733331234|");
    // Two batches, two items with each batch's weight.
    EXPECT_EQ(f.filter(QRegularExpression("^H\\|")).size(), 2);
    // The first item is the 150 kg batch: 150 x 30 = 4500.
    EXPECT_TRUE(linha(f, "I").contains("|KG|150.0000|30.0000|4500.00|"));
    // The tax records carry the whole line's base, not the batch's: 250 kg x 30 = 7500, of which
    // 17% is 1275. The PIS record below uses the same base, and 1.65% of it is 123.75.
    EXPECT_EQ(linha(f, "N02"), "N02|0|00|3|7500.00|17.00|1275.00|");
    // This record appears while RECUPERA_IPI is 1; the stand-alone note further down is run with
    // it at 0 and has none.
    EXPECT_EQ(linha(f, "O"), "O| | | | |999|");
    EXPECT_EQ(linha(f, "Q02"), "Q02|01|7500.00|1.65|123.75|");
    EXPECT_EQ(linha(f, "R"), "R|123.75|");
    EXPECT_EQ(linha(f, "R02"), "R02|7500.00|1.65|");
    EXPECT_EQ(linha(f, "X03"), "X03|Transportes Boi Ligeiro Ltda| |Rodovia BR-163 2100|MS|Dourados|");
    EXPECT_EQ(linha(f, "X04"), "X04|22333444000262|");
    EXPECT_EQ(linha(f, "X18"), "X18|ABC1234|MS| |");
    EXPECT_EQ(linha(f, "X33"), "X33|778899|");
    EXPECT_EQ(linha(f, "Y02"), "Y02|501|7500.00| |7500.00|");
    // The total of 7500 in Y02 falls due in two equal instalments, numbered after the note.
    EXPECT_EQ(f.filter(QRegularExpression("^Y07\\|")),
              QStringList({"Y07|501-1|2026-04-14|3750.00|", "Y07|501-2|2026-05-14|3750.00|"}));
    EXPECT_TRUE(
        linha(f, "Z").startsWith("Z|Produto inspecionado pelo SIF|Romaneio: 500. Nro pedido: 7001. "));

    // A producing establishment of the installation names its producer; another CNPJ does not.
    korva::overrideSetting("nfe/estabelecimentosProdutores",
                           "99.888.777/0001-00;12.345.678/0001-95=Frigovale Unidade 2");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7101}, "F");
    // Entries are separated by semicolons, and the text after "=" is the name to print. The
    // company's CNPJ is matched by the second entry, so the phrase comes before the usual remark.
    EXPECT_TRUE(linha(linhas(7101), "Z")
                    .contains("|MERCADORIA PRODUZIDA POR Frigovale Unidade 2 SIF 1234. Romaneio: 500."));
    korva::overrideSetting("nfe/estabelecimentosProdutores", "99.888.777/0001-00");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7101}, "F");
    EXPECT_FALSE(linha(linhas(7101), "Z").contains("MERCADORIA PRODUZIDA POR"));
    // An empty value removes the override, so the runs that follow work without it.
    korva::overrideSetting("nfe/estabelecimentosProdutores", QVariant());

    // Stand-alone note: CST 41 writes N06 with origin and CST only, PIS 07 writes Q04 alone, no titles.
    sql("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = '0'");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7102}, "A");
    QStringList a = linhas(7102);
    EXPECT_EQ(linha(a, "N06"), "N06|0|41|");
    EXPECT_EQ(linha(a, "Q04"), "Q04|07|");
    EXPECT_EQ(linha(a, "R"), "");
    EXPECT_EQ(linha(a, "O"), "");
    EXPECT_TRUE(linha(a, "I").startsWith("I|CFOP5101| |Couro bovino salgado (40)|"));
    EXPECT_TRUE(linha(a, "I").contains("|UN|40.0000|"));
    EXPECT_EQ(linha(a, "Y02"), "Y02|||||");
    // A description of the item editor's 1 400 characters: the product's name keeps the layout's 120.
    sql("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + QString("Couro bovino salgado ").repeated(67).left(1400) +
        "' WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7102}, "A");
    // The phrase has 21 characters: 67 repeats make 1407, cut to 1400 for the description, and 6
    // repeats make 126, cut to the 120 expected here.
    EXPECT_EQ(linha(linhas(7102), "I").section('|', 3, 3), QString("Couro bovino salgado ").repeated(6).left(120));

    // Return to the supplier: the returned note has no key (B14), then with one (B13).
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7103}, "DE");
    // Without a key the returned note is described piece by piece: state 50, year and month 2603,
    // the issuer's CNPJ, model 01, series 1 and number 3301.
    EXPECT_EQ(linha(linhas(7103), "B14"), "B14|50|2603|12345678000195|01|1|3301|");
    sql("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO = '50260312345678000195550010000033011000020040' "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 7204");
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7103}, "DE");
    EXPECT_EQ(linha(linhas(7103), "B13"), "B13|50260312345678000195550010000033011000020040|");

    // Cattle note: species, description and the ICMS paid at origin numbered through.
    prompts->answer(ui::mrOk, "gerado com sucesso!");
    gera({7202}, "FE");
    // A cattle note is an incoming one, so its text is looked up in the entry table.
    QStringList fe = linhas(7202, false);
    EXPECT_EQ(fe.filter(QRegularExpression("^H\\|")), QStringList({"H|1| |", "H|2| |", "H|3| |"}));
    EXPECT_TRUE(
        linha(fe, "Z").contains("Total NFP.: 57.000,00; Desdobramento da(s) NPR(s).: Vlr.: 57.100,00 Venc.: "
                                "13/03/2026;"))
        << linha(fe, "Z").toStdString();
}

TEST_F(NFeTest, NotesWithoutTextAreListedWithTheTip) {
    // Kind "A" needs the addressee's postal code registered with a city; an ICMS situation without a field
    // list leaves its note without text instead of running into the next record.
    sql("UPDATE KORVA_FIN.CLIENTE SET CEP = '99999-999' WHERE CODIGO_CLIENTE = 200");
    sql("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CST_ICMS = '045' WHERE SEQUENCIAL_NOTA_SAIDA = 7102");
    ui::ModalDriver driver;
    QStringList linhasGrade;
    // The handler runs while gera is still waiting on the modal result list, so the grid has to be
    // read here; its rows are kept outside for the checks after the run.
    driver.on("F_NFe_Msg", [&](ui::Form& f) {
        auto& msg = static_cast<TF_NFe_Msg&>(f);
        msg.FormShow();
        for (int r = 0; r < msg.grdNotas->rowCount(); ++r)
            linhasGrade << msg.grdNotas->item(r, 0)->text() + "/" + msg.grdNotas->item(r, 1)->text() + "/" +
                               msg.grdNotas->item(r, 2)->text();
        EXPECT_EQ(msg.height(), 233);
        EXPECT_FALSE(msg.pnlDica->isVisible());
        // The first press unfolds the tip from a height of 233 to 370 and turns the arrows of the
        // caption; the second must restore both exactly.
        hands::press(msg.btnDica);
        EXPECT_EQ(msg.height(), 370);
        EXPECT_EQ(msg.btnDica->caption(), "Dica <<");
        EXPECT_EQ(msg.mmDica->lines().size(), 7);
        hands::press(msg.btnDica);
        EXPECT_EQ(msg.height(), 233);
        EXPECT_EQ(msg.btnDica->caption(), "Dica >>");
        return int(ui::mrOk);
    });
    gera({7102, 4242}, "A");  // 4242 is no note: neither processed nor listed
    // Number and series are padded with zeros to nine and three digits: 502 becomes 000000502.
    EXPECT_EQ(linhasGrade,
              QStringList({"Nota: 000000502/Série: 001/Destinatário: 200 - Supermercado Pantanal Ltda"}));
    EXPECT_TRUE(arquivo.isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 0);

    sql("UPDATE KORVA_FIN.CLIENTE SET CEP = '79002-000' WHERE CODIGO_CLIENTE = 200");
    linhasGrade.clear();
    // The postal code is valid again, so the ICMS situation 045 is the one cause left. It must be
    // enough by itself to list the note and keep its text from being stored.
    gera({7102}, "A");
    EXPECT_EQ(linhasGrade.size(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 0);
}

TEST_F(NFeTest, ConferenceReportPrintsEachRecordOnItsPageAndWebEmitterPageIsOffered) {
    sql("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 1");
    ui::ModalDriver driver;
    // Stays empty if the preview never opens, which the assertion after the run tells apart from a
    // report without pages.
    std::optional<report::Document> doc;
    driver.on("F_Preview", [&](ui::Form& f) {
        // The document is taken out while the form is open, because the form may be gone once the
        // modal call returns.
        doc = static_cast<TF_Preview&>(f).ppViewer1->document();
        return int(ui::mrOk);
    });
    prompts->answer(ui::mrYes, "Deseja transmití-la(s)?");
    gera({7101, 7102}, "A");
    ASSERT_TRUE(doc.has_value());
    ASSERT_EQ(doc->pageCount(), 2);
    // Each page is checked for its own note's product and instalments and for the absence of the
    // other's, so records running together on a page would be noticed.
    const QStringList p1 = doc->page(0).texts(), p2 = doc->page(1).texts();
    EXPECT_TRUE(p1.contains("501"));
    EXPECT_TRUE(p1.contains("Contrafilé bovino resfriado"));
    EXPECT_TRUE(p1.contains("501-2"));
    // The report shows the CNPJ with its punctuation, whereas the note text has the bare digits
    // 11222333000181.
    EXPECT_TRUE(p1.contains("11.222.333/0001-81"));
    EXPECT_TRUE(p1.contains("PAGAMENTO A PRAZO"));
    EXPECT_FALSE(p1.contains("Couro bovino salgado"));
    EXPECT_TRUE(p2.contains("Couro bovino salgado"));
    EXPECT_TRUE(p2.contains("502-1"));
    EXPECT_FALSE(p2.contains("501-1"));
    // The page reads as a document: dates as dates, amounts in the plant's format, captions spelt whole.
    const QRegularExpression data("^\\d\\d/\\d\\d/\\d{4}$");
    for (const char* rotulo : {"DATA DA EMISSÃO", "DATA DE SAÍDA/ENTRADA"}) {
        // The value is taken as the text right after its caption in the page's list. The caption
        // must therefore be found first: with an index of -1 the check would read the page's first
        // text instead.
        const qsizetype i = p1.indexOf(QString::fromUtf8(rotulo));
        ASSERT_GE(i, 0) << rotulo;
        EXPECT_TRUE(data.match(p1.value(i + 1)).hasMatch()) << rotulo << ": " << p1.value(i + 1).toStdString();
    }
    EXPECT_TRUE(p1.contains("14/04/2026"));  // the first instalment's due date
    for (const char* texto : {"NOME/RAZÃO SOCIAL", "RAZÃO SOCIAL", "MUNICÍPIO", "NUMERAÇÃO", "INFORMAÇÕES COMPLEMENTARES",
                              "Descrição do Produto/Serviço", "7.500,00", "1.275,00", "3.750,00", "262,000", "250,000"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(texto))) << texto;
    // Every text of the page is searched for leftovers of raw data: a "Â" from UTF-8 read in a
    // single-byte code page, an amount with a decimal point such as 7500.00, and a bare
    // seven-digit number beginning with 24.
    for (const QString& t : p1) {
        EXPECT_FALSE(t.contains(QString::fromUtf8("Â"))) << t.toStdString();
        EXPECT_FALSE(QRegularExpression("^\\d+\\.\\d\\d$").match(t).hasMatch()) << t.toStdString();
        EXPECT_FALSE(QRegularExpression("^24\\d{5}$").match(t).hasMatch()) << t.toStdString();
    }
    EXPECT_EQ(abertos, QStringList({"open:http://127.0.0.1:8080/korva-nfe/"}));
    // The run leaves no records in id list key 2, and the web emitter needs no text file.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 0);
    EXPECT_TRUE(arquivo.isEmpty());

    // A host that is not a plain name or address is never opened.
    abertos.clear();
    sql("UPDATE KORVA_VEN.PARAMETROS SET IP_NFE = 'evil.example/x?', PORTA_NFE = '80'");
    // The two answers are used in this order: the question about transmitting still comes, and the
    // refusal of the address follows the yes.
    prompts->answer(ui::mrYes, "Deseja transmití-la(s)?").answer(ui::mrOk, "inválido");
    gera({7101}, "F");
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(NFeTest, RecordsWithoutElectronicInvoiceGiveAnEmptyReportAndNoQuestion) {
    sql("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 1");
    // No condition, so no outgoing note has an electronic invoice linked to it any more.
    sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL");
    ui::ModalDriver driver;
    int previews = 0;
    driver.on("F_Preview", [&](ui::Form&) {
        ++previews;
        return int(ui::mrOk);
    });
    // No answer is queued, because no question is expected in this run. The preview still opens
    // once, with a report that has no records.
    gera({7101}, "F");
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(NFeTest, AFolderThatCannotTakeTheFileFailsAfterTheTextsWereStored) {
    // The subfolder is never created, so the path is well formed but the file cannot be opened in
    // it.
    sql("UPDATE KORVA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '" + pasta.path() + "/nao-existe'");
    std::string erro;
    try {
        gera({7101}, "F");
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(erro.find(" - Erro"), std::string::npos) << erro;  // the run time's own text alone
    // The note's text is stored before the file is written, so it survives the failure and must be
    // complete.
    EXPECT_TRUE(guardado(7101).startsWith("NOTA FISCAL|1|\r"));
    // The failed run must not fall back to the parent folder, which does exist.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}
