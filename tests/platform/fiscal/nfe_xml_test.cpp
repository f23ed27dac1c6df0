/*
 * Takes sample TX2 texts through conversion to XML, signing, schema validation and signature
 * verification, and checks what comes out of each step. Most tests build a text with noteTx2(),
 * some alter it by replacing exact strings, then call convertTx2() and look for fragments of the
 * resulting XML. Conversion and validation are tested as separate gates: the first refuses
 * malformed texts with Tx2Error, the second refuses incomplete notes with ValidationError. The
 * tests share one temporary directory and one signer, and where xmllint or xmlsec1 is installed it
 * gives a second opinion.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
// Built from kSchemas, so it has to stay below it: objects at namespace scope in one source file
// are initialized in the order of their definition.
const QString kNoteXsd = kSchemas + QStringLiteral("/nfe-v4_0/nfe_v4.00.xsd");

class NFeXmlTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so write() can count on dir being set. Files
    // from different tests share the directory and need different names, or the later one
    // overwrites the earlier.
    static void SetUpTestSuite() { dir = new QTemporaryDir; }
    // Deleting the QTemporaryDir also removes the directory and the files in it from disk.
    static void TearDownTestSuite() { delete dir; }
    static QString caPem() { return QString::fromStdString(fakes::testPki().caCert); }
    // The static local is built on the first call and reused by later tests, so the PFX is opened
    // once. A failure to open it surfaces in whichever test calls this first.
    static Signer& signer() {
        static Signer s(QString::fromStdString(fakes::testPki().clientPfx), QString::fromStdString(fakes::testPki().pfxPassword));
        return s;
    }
    static QString write(const QString& name, const QByteArray& data) {
        const QString path = dir->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
        // QFile closes as it leaves scope, which flushes the data before a command-line tool gets
        // the returned path.
        return path;
    }
    // A command-line tool's verdict; skips the check when the tool is not installed.
    static int runTool(const QString& program, const QStringList& args, QString* output) {
        QProcess p;
        // Merging the channels puts what the tool writes to standard error into *output too, so a
        // failed check can print the reason.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The caller must already know that the program exists; the command-line test looks it up
        // with findExecutable first.
        p.start(program, args);
        // Blocks until the tool ends, for at most 60 seconds, so that the output and exit code
        // read next are the final ones.
        p.waitForFinished(60000);
        *output = QString::fromUtf8(p.readAll());
        // A crash has no meaningful exit code, so it is reported as -1 and cannot pass for the 0
        // that means acceptance.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    static inline QTemporaryDir* dir = nullptr;
};

// The 23 variants take three notes of eight items, starting at variants 0, 8 and 16. The third
// runs over the end and fills its last item with variant 0 again.
TEST_F(NFeXmlTest, EveryTaxGroupBecomesASchemaValidSignedNote) {
    const int variants = samples::taxVariants().size();
    for (int first = 0; first < variants; first += 8) {
        samples::NoteOptions o;
        // A different number for each round (100, 108, 116) gives each note its own access key.
        o.number = 100 + first;
        o.items = 8;
        o.firstVariant = first;
        const QList<NFeXml> notes = convertTx2(samples::noteTx2(o), kSchemas);
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0].key, samples::sampleKey(o));
        const QByteArray signedXml = signer().sign(notes[0].xml, QStringLiteral("infNFe"));
        // Catching the exception here puts the validator's message in the test report. FAIL() then
        // leaves the test, so the later rounds do not run.
        try {
            validateXml(signedXml, kNoteXsd);
        } catch (const ValidationError& e) {
            FAIL() << e.what();
        }
        const auto verified = verifySignatures(signedXml, caPem());
        ASSERT_EQ(verified.size(), 1);
        // The signature must point at the Id of infNFe, which is "NFe" followed by the access key,
        // and not merely be valid for some element.
        EXPECT_EQ(verified[0].referenceId, QStringLiteral("NFe") + notes[0].key);
        EXPECT_EQ(verified[0].certificateDer, signer().certificateDer());
    }
}

TEST_F(NFeXmlTest, FieldsArePlacedByTheirIdInTheSchemasOrder) {
    samples::NoteOptions o;
    // Two items bring in variants 0 and 1, hence the ICMS00 and ICMS02 checks below, and a total
    // of 2 x 255.00 = 510.00 in the billing.
    o.items = 2;
    const QString xml = QString::fromUtf8(convertTx2(samples::noteTx2(o), kSchemas)[0].xml);
    // infNFe attributes, the emitter's CNPJ (C02) and the recipient's (E02), escaping.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") +
                               samples::sampleKey(o) + QStringLiteral("\"><ide><cUF>35</cUF>")));
    // The text gives this name as XNOME_C03, so the expected xNome also shows that the case of a
    // field name does not matter and that the schema's spelling is written.
    EXPECT_TRUE(xml.contains(QStringLiteral("<emit><CNPJ>33009911002506</CNPJ><xNome>FRIGORIFICO DE TESTE LTDA</xNome><enderEmit>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dest><CNPJ>11222333000181</CNPJ>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<natOp>VENDA DE MERCADORIA &amp; CARNE &lt;IN NATURA&gt;</natOp>")));
    // enderDest before indIEDest whatever the text's order; the two instalments apart.
    EXPECT_LT(xml.indexOf(QStringLiteral("</enderDest>")), xml.indexOf(QStringLiteral("<indIEDest>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cobr><fat><nFat>78</nFat><vOrig>510.00</vOrig><vDesc>0.00</vDesc><vLiq>510.00</vLiq></fat><dup><nDup>001</nDup>")));
    EXPECT_EQ(xml.count(QStringLiteral("<dup>")), 2);
    // One NFref for each of the two Nref parts; the fields of the second must come out inside
    // refNFP.
    EXPECT_EQ(xml.count(QStringLiteral("<NFref>")), 2);
    EXPECT_TRUE(xml.contains(QStringLiteral("<refNFP><cUF>35</cUF><AAMM>2312</AAMM><CPF>12345678909</CPF>")));
    // xCampo_Z05 becomes an attribute while its neighbour xTexto_Z06 becomes an element, a
    // difference the text does not show.
    EXPECT_TRUE(xml.contains(QStringLiteral("<obsCont xCampo=\"Filial\"><xTexto>Matriz</xTexto></obsCont>")));
    // The second item has index 1, so its product code is 1000 + 1.
    EXPECT_TRUE(xml.contains(QStringLiteral("<det nItem=\"2\"><prod><cProd>1001</cProd>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMS><ICMS02><orig>0</orig><CST>02</CST>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>")));
    // PIS row 1, the tax by quantity, belongs to the second item.
    EXPECT_TRUE(xml.contains(QStringLiteral("<PISQtde><CST>03</CST>")));
    // NFref comes inside ide, before the emitter, though it is the last thing of the text.
    EXPECT_LT(xml.indexOf(QStringLiteral("<NFref>")), xml.indexOf(QStringLiteral("<emit>")));
    // The text gives the X fields of transport before the W fields of the totals, so this order
    // too must come from the schema.
    EXPECT_LT(xml.indexOf(QStringLiteral("<total>")), xml.indexOf(QStringLiteral("<transp>")));
}

// A value with letters beyond ASCII is written in UTF-8 and escaped as any other.
TEST_F(NFeXmlTest, TextsBeyondAsciiAreEscapedInUtf8) {
    // The search text ends in 1 and the default note has three items, so only the first item
    // changes. With ten items or more it would also match the start of "DIANTEIRO 10".
    const QString text = samples::noteTx2().replace(QStringLiteral("xProd_I04=CARNE BOVINA DIANTEIRO 1"),
                                                    QStringLiteral("xProd_I04=AÇOUGUE \"SÃO JOÃO\" & <CIA> 1"));
    const QByteArray xml = convertTx2(text, kSchemas)[0].xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>AÇOUGUE &quot;SÃO JOÃO&quot; &amp; &lt;CIA&gt; 1</xProd>").toUtf8()));
    // Decoding turns invalid UTF-8 into replacement characters, so encoding again gives the same
    // bytes only if the XML was valid UTF-8 throughout.
    EXPECT_EQ(QString::fromUtf8(xml).toUtf8(), xml);
}

TEST_F(NFeXmlTest, BatchGivesOneNotePerIncluir) {
    samples::NoteOptions a, b;
    b.number = 79;
    // The last line stands outside the two notes and has to be accepted without producing a third.
    const QList<NFeXml> notes = convertTx2(samples::noteTx2(a) + samples::noteTx2(b) + "ignorarmodo=true\r\n", kSchemas);
    ASSERT_EQ(notes.size(), 2);
    // The notes come back in the order of the text, so number 79 is second.
    EXPECT_EQ(notes[1].key, samples::sampleKey(b));
}

TEST_F(NFeXmlTest, BadTextsAreRefusedNamingTheLine) {
    // The cases start from a text that converts, each with one alteration, so that alteration is
    // what causes the refusal. QString(good) makes a copy first, because replace() changes the
    // string it is called on.
    const QString good = samples::noteTx2();
    // The first two cases show that a field needs both parts right: a wrong name with the known id
    // C09 is refused, and so is a right name with an unknown id. In the check digit case the 0
    // goes in front of the digit already there, so the value has two digits and cannot match. In
    // the repeated field case nro_C07 is the 27th line, which puts its copy on the 28th.
    const struct {
        const char* what;
        QString text;
        const char* message;
    } cases[] = {
        {"unknown field", QString(good).replace(QStringLiteral("xBairro_C09="), QStringLiteral("xBairroX_C09=")),
         "Campo desconhecido \"xBairroX_C09\" na linha 28"},
        {"unknown field id", QString(good).replace(QStringLiteral("xBairro_C09="), QStringLiteral("xBairro_XX99=")),
         "Campo desconhecido \"xBairro_XX99\""},
        {"unknown group", QString(good).replace(QStringLiteral("INCLUIRPARTE=I80"), QStringLiteral("INCLUIRPARTE=I99")),
         "Grupo desconhecido \"I99\""},
        {"field of another ICMS group", QString(good).replace(QStringLiteral("CST_N12=00\r\n"), QStringLiteral("CST_N12=00\r\nvICMSMono_N39=1.00\r\n")),
         "não pertence ao grupo ICMS00"},
        {"key of other fields", QString(good).replace(QStringLiteral("nNF_B08=78"), QStringLiteral("nNF_B08=77")),
         "Chave de acesso do Id"},
        {"check digit", QString(good).replace(QStringLiteral("cDV_B23="), QStringLiteral("cDV_B23=0")),
         "Dígito da chave"},
        {"unclosed item", QString(good).replace(QStringLiteral("SALVARITEM\r\nINCLUIRITEM"), QStringLiteral("INCLUIRITEM")),
         "não foi fechado"},
        {"field twice", QString(good).replace(QStringLiteral("nro_C07=100"), QStringLiteral("nro_C07=100\r\nnro_C07=101")),
         "repetido na linha 28"},
    };
    for (const auto& c : cases) {
        try {
            convertTx2(c.text, kSchemas);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Tx2Error& e) {
            // Only a characteristic part of the message is compared, so the rest of the wording
            // may change. An exception of another type is not caught here and fails the test.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message))) << c.what << ": " << e.what();
        }
    }
}

// A note takes as many items as the layout admits (990) and is valid; one more is refused with the
// layout's own limit and words before anything is converted.
TEST_F(NFeXmlTest, ItemsUpToTheLayoutsLimit) {
    samples::NoteOptions o;
    // The variants repeat about 43 times over the 990 items, and the total reaches 990 x 255.00 =
    // 252450.00.
    o.items = 990;
    const QList<NFeXml> notes = convertTx2(samples::noteTx2(o), kSchemas);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].xml.count("<det nItem="), 990);
    EXPECT_NO_THROW(validateXml(signer().sign(notes[0].xml, QStringLiteral("infNFe")), kNoteXsd));

    o.items = 991;
    try {
        convertTx2(samples::noteTx2(o), kSchemas);
        ADD_FAILURE() << "991 items accepted";
    } catch (const Tx2Error& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_TRUE(m.contains("990") && m.contains("Dados dos detalhes da NF-e")) << e.what();
        // The error must carry a position inside the text rather than its first line, so that the
        // user can find the item.
        EXPECT_GT(e.line(), 1);
    }
}

// The consumption-tax reform's fields of the header (government purchase, totals) and of the item (IBS of
// the state and the municipality, CBS, deferral, regular taxation, government purchase, the referenced
// note's item, the item's total) land in their groups and the note stays valid.
TEST_F(NFeXmlTest, TaxReformGroupsAreValid) {
    samples::NoteOptions o;
    // A single item means a single SALVARITEM, so the replacement below adds the fields once.
    o.items = 1;
    QString text = samples::noteTx2(o);
    // The rates apply to the item's 255.00. State IBS at 0.1000 % is 0.255; deferring 10 % of it
    // gives 0.03 and leaves 0.23 after rounding. CBS at 0.9000 % is 2.295, written as 2.30. The
    // fragment ends with SALVARITEM because it replaces that marker and still has to close the
    // item.
    const QString item = QStringLiteral(
        "CST_UB13=000\r\ncClassTrib_UB14=000001\r\nvBC_UB16=255.00\r\npIBSUF_UB18=0.1000\r\n"
        "pDif_UB22=10.0000\r\nvDif_UB23=0.03\r\nvIBSUF_UB35=0.23\r\npIBSMun_UB37=0.0000\r\nvIBSMun_UB54=0.00\r\n"
        "vIBS_UB54a=0.23\r\npCBS_UB56=0.9000\r\npRedAliq_UB65=0.0000\r\npAliqEfet_UB66=0.9000\r\n"
        "vCBS_UB67=2.30\r\nCSTReg_UB69=000\r\ncClassTribReg_UB70=000001\r\npAliqEfetRegIBSUF_UB71=0.1000\r\n"
        "vTribRegIBSUF_UB72=0.26\r\npAliqEfetRegIBSMun_UB72a=0.0000\r\nvTribRegIBSMun_UB72b=0.00\r\n"
        "pAliqEfetRegCBS_UB72c=0.9000\r\nvTribRegCBS_UB72d=2.30\r\nvItem_VB01=255.00\r\n"
        "chaveAcesso_VC02=35240133009911002506550010000000771000000771\r\nnItem_VC03=2\r\nSALVARITEM");
    text.replace(QStringLiteral("SALVARITEM"), item);
    // The line ends on both sides restrict the match to the note's closing line. Names such as
    // vDif and vDevTrib occur under several W ids, so the id alone decides which subgroup a value
    // enters. The grand total is 255.00 + 0.23 + 2.30 = 257.53.
    text.replace(QStringLiteral("\r\nSALVAR\r\n"),
                 QStringLiteral("\r\ntpEnteGov_B32=1\r\npRedutor_B33=10.0000\r\ntpOperGov_B34=1\r\n"
                                "vBCIBSCBS_W35=255.00\r\nvDif_W38=0.03\r\nvDevTrib_W39=0.00\r\nvIBSUF_W41=0.23\r\n"
                                "vDif_W43=0.00\r\nvDevTrib_W44=0.00\r\nvIBSMun_W46=0.00\r\nvIBS_W47=0.23\r\n"
                                "vCredPres_W48=0.00\r\nvCredPresCondSus_W49=0.00\r\nvDif_W53=0.00\r\nvDevTrib_W54=0.00\r\n"
                                "vCBS_W56=2.30\r\nvCredPres_W56a=0.00\r\nvCredPresCondSus_W56b=0.00\r\n"
                                "vNFTot_W60=257.53\r\nSALVAR\r\n"));
    const QList<NFeXml> notes = convertTx2(text, kSchemas);
    ASSERT_EQ(notes.size(), 1);
    const QString xml = QString::fromUtf8(notes[0].xml);
    // The B fields of the government purchase stood at the very end of the text and still have to
    // form their own group.
    EXPECT_TRUE(xml.contains(QStringLiteral("<gCompraGov><tpEnteGov>1</tpEnteGov><pRedutor>10.0000</pRedutor>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>255.00</vBC>"
                                            "<gIBSUF><pIBSUF>0.1000</pIBSUF><gDif><pDif>10.0000</pDif><vDif>0.03</vDif></gDif>"
                                            "<vIBSUF>0.23</vIBSUF></gIBSUF>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<vIBS>0.23</vIBS><gCBS><pCBS>0.9000</pCBS><gRed>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<gTribRegular><CSTReg>000</CSTReg>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vItem>255.00</vItem><DFeReferenciado><chaveAcesso>")));
    // The 0.03 of vDif_W38 must land in the state's subgroup, apart from the 0.00 of vDif_W43 and
    // vDif_W53.
    EXPECT_TRUE(xml.contains(QStringLiteral("<IBSCBSTot><vBCIBSCBS>255.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.03</vDif>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<vNFTot>257.53</vNFTot></total>")));
    try {
        validateXml(signer().sign(notes[0].xml, QStringLiteral("infNFe")), kNoteXsd);
    } catch (const ValidationError& e) {
        FAIL() << e.what();
    }
}

TEST_F(NFeXmlTest, MissingRequiredFieldIsRefusedWithTheSchemasMessage) {
    // With CRLF in the search text only the first item loses its xProd line; the other two keep
    // theirs.
    const QString text = samples::noteTx2().remove(QStringLiteral("xProd_I04=CARNE BOVINA DIANTEIRO 1\r\n"));
    // Conversion and signing must both succeed here: the converter does not insist on required
    // fields, and it is the schema check that finds the gap.
    const QByteArray xml = signer().sign(convertTx2(text, kSchemas)[0].xml, QStringLiteral("infNFe"));
    try {
        validateXml(xml, kNoteXsd);
        FAIL() << "a note without xProd must not validate";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("xProd"))) << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("linha 1"))) << e.what();
    }
}

TEST_F(NFeXmlTest, CommandLineToolsAcceptEveryTaxGroupAndRefuseAChangedByte) {
    const bool xmllint = !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty();
    const bool xmlsec1 = !QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty();
    // One installed tool is enough to go on, and the checks of the other are left out. Without
    // either the whole test is skipped, including the verifySignatures() check near its end.
    if (!xmllint && !xmlsec1) GTEST_SKIP() << "xmllint and xmlsec1 not installed";
    // The --id-attr option tells xmlsec1 that the Id of infNFe is an XML ID; without it the
    // signature's reference to that Id would not resolve. caPem() is passed as a file name. The
    // file to verify must come last, so it is appended to this list at the call.
    const QStringList verify = {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), caPem(),
                                QStringLiteral("--id-attr:Id"), QStringLiteral("infNFe")};
    QString out;
    QByteArray first;
    for (int variant = 0; variant < samples::taxVariants().size(); variant += 8) {
        samples::NoteOptions o;
        o.number = 200 + variant;
        o.items = 8;
        o.firstVariant = variant;
        const QByteArray xml = signer().sign(convertTx2(samples::noteTx2(o), kSchemas)[0].xml, QStringLiteral("infNFe"));
        // Keeps the first signed note for the tampering check after the loop.
        if (first.isEmpty()) first = xml;
        const QString file = write(QStringLiteral("nota-%1.xml").arg(variant), xml);
        if (xmllint) {
            EXPECT_EQ(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), kNoteXsd, file}, &out), 0)
                << out.toStdString();
        }
        if (xmlsec1) {
            EXPECT_EQ(runTool(QStringLiteral("xmlsec1"), verify + QStringList{file}, &out), 0) << out.toStdString();
        }
    }
    QByteArray changed = first;
    // One digit of a product name changes, which leaves the XML well formed and the name allowed,
    // so the signature is what has to give the change away.
    changed.replace("<xProd>CARNE BOVINA DIANTEIRO 1</xProd>", "<xProd>CARNE BOVINA DIANTEIRO 7</xProd>");
    // Guards the checks below: if the sample's product name were reworded, replace() would find
    // nothing and the unaltered note would be verified instead.
    ASSERT_NE(changed, first);
    EXPECT_THROW(verifySignatures(changed, caPem()), SignatureError);
    if (xmlsec1) {
        EXPECT_NE(runTool(QStringLiteral("xmlsec1"), verify + QStringList{write(QStringLiteral("alterada.xml"), changed)}, &out), 0)
            << out.toStdString();
    }
}

TEST_F(NFeXmlTest, CertificateExpiryAndWrongPassword) {
    // Depends on the test certificate having more than 300 days left on the day of the run.
    EXPECT_GT(signer().expiry(), QDateTime::currentDateTimeUtc().addDays(300));
    // This is the same CNPJ that NoteOptions uses by default, so the signer and the note's issuer
    // agree.
    EXPECT_TRUE(signer().subject().contains(QStringLiteral("33009911002506")));
    try {
        Signer bad(QString::fromStdString(fakes::testPki().clientPfx), QStringLiteral("senha-errada"));
        FAIL() << "a wrong password must be refused";
    } catch (const SignatureError& e) {
        // The error text must not repeat the password, since such messages may end up in logs or
        // on screen.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("senha-errada")));
    }
}

}  // namespace

namespace {

// An item's own export lines (straight into the item) followed by its indirect-export parts: each part is
// a detExport of its own beside the one the item's lines opened, and the note stays valid.
TEST_F(NFeXmlTest, ItemExportLinesAndExportPartsAreSeparateGroups) {
    samples::NoteOptions o;
    // One item, so the replacement of SALVARITEM happens once.
    o.items = 1;
    QString text = samples::noteTx2(o);
    // The first four lines stand in the item without a marker and open a detExport implicitly; the
    // parts then open a second one with an ExportInd nested in it. The ids I51, I53, I54 and I55
    // thus occur twice in one item and must not be refused as repeated fields, as they belong to
    // different groups.
    text.replace(QStringLiteral("SALVARITEM"),
                 QStringLiteral("nDraw_I51=20250000001\r\nnRE_I53=250012345678\r\n"
                                "chNFe_I54=35240133009911002506550010000000771000000771\r\nqExport_I55=10.0000\r\n"
                                "INCLUIRPARTE=detExport\r\nnDraw_I51=20250000002\r\nINCLUIRPARTE=ExportInd\r\n"
                                "nRE_I53=250099998888\r\nchNFe_I54=35240133009911002506550010000000781000000788\r\n"
                                "qExport_I55=2.0000\r\nSALVARPARTE=ExportInd\r\nSALVARPARTE=detExport\r\nSALVARITEM"));
    const QList<NFeXml> notes = convertTx2(text, kSchemas);
    ASSERT_EQ(notes.size(), 1);
    const QString xml = QString::fromUtf8(notes[0].xml);
    // One unbroken string checks the order and the separation at once: the item's own group comes
    // first, and the second follows directly with none of its values mixed in.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<detExport><nDraw>20250000001</nDraw><exportInd><nRE>250012345678</nRE>"
        "<chNFe>35240133009911002506550010000000771000000771</chNFe><qExport>10.0000</qExport></exportInd></detExport>"
        "<detExport><nDraw>20250000002</nDraw><exportInd><nRE>250099998888</nRE>"
        "<chNFe>35240133009911002506550010000000781000000788</chNFe><qExport>2.0000</qExport></exportInd></detExport>")))
        << xml.toStdString();
    EXPECT_NO_THROW(validateXml(signer().sign(notes[0].xml, QStringLiteral("infNFe")), kNoteXsd));
}

}  // namespace
