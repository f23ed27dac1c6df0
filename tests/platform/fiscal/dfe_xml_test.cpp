/*
 * Converts the sample TX2 texts of a CT-e and an MDF-e to XML and checks the result from several
 * sides. The converter's output goes to one shared signer, then to the schema validator, the
 * signature verifier and, when it is installed, the xmlsec1 command. Two tests compare exact
 * pieces of the unsigned XML, so a field in the wrong group or order fails them. The last one
 * spoils good texts and looks for the matching error message.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/dfe_tx2.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/dfe_samples.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

// The paths below are built from this one during static initialisation, which follows the order of
// definition within a source file, so it must stay above them.
const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
const QString kCteXsd = kSchemas + QStringLiteral("/cte-v4_0/cte_v4.00.xsd");
const QString kCteRodoXsd = kSchemas + QStringLiteral("/cte-v4_0/cteModalRodoviario_v4.00.xsd");
const QString kMdfeXsd = kSchemas + QStringLiteral("/mdfe-v3_0/mdfe_v3.00.xsd");
const QString kMdfeRodoXsd = kSchemas + QStringLiteral("/mdfe-v3_0/mdfeModalRodoviario_v3.00.xsd");
const QString kQr = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/qrcode");

// Built on the first call and then shared, so one signer serves all cases.
Signer& signer() {
    static Signer s(QString::fromStdString(fakes::testPki().clientPfx),
                    QString::fromStdString(fakes::testPki().pfxPassword));
    return s;
}

QString caPem() { return QString::fromStdString(fakes::testPki().caCert); }

// The modal group alone, in the namespace of its document, as the authorities validate it.
QByteArray modalOf(const QByteArray& xml, const QByteArray& ns) {
    const qsizetype start = xml.indexOf("<rodo>");
    const qsizetype end = xml.indexOf("</rodo>");
    // The cut piece loses the namespace it inherited from the root, so it is declared again here.
    // The 6 is the length of the opening tag: with start 100 and end 150 the content is the 44
    // bytes from 106 on.
    return "<rodo xmlns=\"" + ns + "\">" + xml.mid(start + 6, end - start - 6) + "</rodo>";
}

// Reports a schema error as a non-fatal failure with the whole XML, so the remaining checks and
// cases still run. An exception of another type passes through and ends the test.
void expectValid(const QByteArray& xml, const QString& xsd) {
    try {
        validateXml(xml, xsd);
    } catch (const ValidationError& e) {
        ADD_FAILURE() << e.what() << "\n" << xml.toStdString();
    }
}

// A command-line tool's verdict; -1 when it could not run.
int runTool(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(60000);
    *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(DfeKeyTest, PublishedTransportKeysCheck) {
    // Keys of published CT-e and MDF-e samples, and the same with one digit changed.
    for (const char* key :
         {"43191104819724002670570000000000011356192795", "11190984590892000380580000000005441443041434",
          "41220706117473000150580010000008611017220673"}) {
        // A key has 44 digits: the last is the check digit computed from the first 43.
        const QString k = QString::fromLatin1(key);
        EXPECT_TRUE(isValidAccessKey(k)) << key;
        EXPECT_EQ(accessKeyDigit(k.left(43)), k.right(1).toInt()) << key;
        QString changed = k;
        // Keeps the character a digit: 9 becomes 0 and any other goes up by one, for example 5 to
        // 6. The key keeps its length and form, so only the check digit can refuse it.
        changed[30] = changed[30] == QLatin1Char('9') ? QLatin1Char('0') : QChar(changed[30].unicode() + 1);
        EXPECT_FALSE(isValidAccessKey(changed)) << key;
    }
    samples::CteOptions cte;
    // State, year and month, and the CNPJ take the first 20 positions (2 + 4 + 14), so the
    // document model starts at index 20.
    EXPECT_EQ(samples::cteKey(cte).mid(20, 2), QStringLiteral("57"));
    // Base64(SHA-1(CSRT + key)), as computed apart.
    EXPECT_EQ(hashCsrt(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), samples::cteKey(cte)),
              QStringLiteral("f0UvZX5uGoBMHp+0jz4Zo1s8nEg="));
    EXPECT_EQ(samples::mdfeKey().mid(20, 2), QStringLiteral("58"));
}

TEST(DfeXmlTest, CteAndMdfeBecomeValidSignedDocuments) {
    // Empty when the tool is not installed; the cross-check at the end of the loop is then skipped
    // and the test can still pass.
    const QString xmlsec = QStandardPaths::findExecutable(QStringLiteral("xmlsec1"));
    QTemporaryDir dir;
    // Each row is converted while the table is being built, so a text the converter refuses throws
    // before the loop and without the row's trace.
    const struct {
        const char* kind;
        DfeXml doc;
        QString key;
        const char* element;
        QString xsd, modalXsd;
        QByteArray ns;
        QString idPrefix;
    } cases[] = {
        {"CT-e", convertCteTx2(samples::cteTx2(), kSchemas, kQr), samples::cteKey(), "infCte", kCteXsd,
         kCteRodoXsd, "http://www.portalfiscal.inf.br/cte", QStringLiteral("CTe")},
        {"CT-e FS-DA with CSRT",
         convertCteTx2(samples::cteTx2({42, 5, QStringLiteral("33009911002506"),
                                        QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")}),
                       kSchemas),
         samples::cteKey({42, 5}), "infCte", kCteXsd, kCteRodoXsd, "http://www.portalfiscal.inf.br/cte",
         QStringLiteral("CTe")},
        {"CT-e EPEC", convertCteTx2(samples::cteTx2({43, 4}), kSchemas), samples::cteKey({43, 4}), "infCte",
         kCteXsd, kCteRodoXsd, "http://www.portalfiscal.inf.br/cte", QStringLiteral("CTe")},
        {"MDF-e", convertMdfeTx2(samples::mdfeTx2(), kSchemas, kQr), samples::mdfeKey(), "infMDFe", kMdfeXsd,
         kMdfeRodoXsd, "http://www.portalfiscal.inf.br/mdfe", QStringLiteral("MDFe")},
        {"MDF-e contingency", convertMdfeTx2(samples::mdfeTx2({13, 2}), kSchemas, kQr),
         samples::mdfeKey({13, 2}), "infMDFe", kMdfeXsd, kMdfeRodoXsd, "http://www.portalfiscal.inf.br/mdfe",
         QStringLiteral("MDFe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.doc.key, c.key);
        const QByteArray signedXml = signer().sign(c.doc.xml, QString::fromLatin1(c.element));
        expectValid(signedXml, c.xsd);
        expectValid(modalOf(signedXml, c.ns), c.modalXsd);
        const auto verified = verifySignatures(signedXml, caPem());
        // Fatal, because the next line reads the first entry; a failure also leaves the remaining
        // rows unchecked.
        ASSERT_EQ(verified.size(), 1);
        EXPECT_EQ(verified[0].referenceId, c.idPrefix + c.key);
        EXPECT_TRUE(
            signedXml.contains("<Reference URI=\"#" + c.idPrefix.toLatin1() + c.key.toLatin1() + "\">"));
        if (!xmlsec.isEmpty()) {
            const QString file = dir.filePath(QString::fromLatin1(c.kind) + QStringLiteral(".xml"));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(signedXml);
            f.close();
            QString out;
            // Without a DTD xmlsec1 does not know that Id is an identifier, so the option names
            // the attribute and its element; otherwise the reference could not be resolved. The
            // arguments go as a list without a shell, so spaces in the file name need no quoting.
            EXPECT_EQ(runTool(xmlsec,
                              {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), caPem(),
                               QStringLiteral("--id-attr:Id"), QString::fromLatin1(c.element), file},
                              &out),
                      0)
                << out.toStdString();
        }
    }
}

TEST(DfeXmlTest, CteFieldsArePlacedInTheirGroups) {
    const QString xml = QString::fromUtf8(convertCteTx2(samples::cteTx2(), kSchemas, kQr).xml);
    const QString key = samples::cteKey();
    EXPECT_TRUE(xml.startsWith(
        QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"4.00\" Id=\"CTe") +
        key + QStringLiteral("\"><ide><cUF>35</cUF><cCT>00001234</cCT>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<toma3><toma>0</toma></toma3>")));
    // The ampersand of the text must come out escaped, and each observation must become its own
    // ObsCont with the field name as an attribute.
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<xObs>CARGA FRIGORIFICADA &amp; RESFRIADA</xObs>"
                       "<ObsCont xCampo=\"PLACA\"><xTexto>ABC1D23</xTexto></ObsCont>"
                       "<ObsCont xCampo=\"MOTORISTA\"><xTexto>JOAO DA SILVA</xTexto></ObsCont></compl>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<enderEmit><xLgr>RUA DO FRIGORIFICO</xLgr>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<vPrest><vTPrest>1500.00</vTPrest><vRec>1500.00</vRec><Comp><xNome>FRETE PESO</xNome>"
                       "<vComp>1200.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<imp><ICMS><ICMS00><CST>00</CST><vBC>1500.00</vBC>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<infCarga><vCarga>85000.00</vCarga><proPred>CARNE BOVINA</proPred><infQ><cUnid>01</cUnid>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<infDoc><infNFe><chave>") + samples::carriedNoteKey()));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<infModal versaoModal=\"4.00\"><rodo><RNTRC>12345678</RNTRC></rodo></infModal>")));
    // The name itself does occur in an ObsCont, as checked above, so the search includes the
    // closing tag of xNome.
    EXPECT_FALSE(xml.contains(QStringLiteral("JOAO DA SILVA</xNome>")));  // the older layouts' driver
    // The ampersand between the query parameters is escaped like other text. The document is still
    // unsigned here, so the root closes right after the supplement.
    EXPECT_TRUE(xml.contains(QStringLiteral("<infCTeSupl><qrCodCTe>") + kQr + QStringLiteral("?chCTe=") +
                             key + QStringLiteral("&amp;tpAmb=2</qrCodCTe></infCTeSupl></CTe>")));
}

TEST(DfeXmlTest, MdfeFieldsArePlacedInTheirGroups) {
    const QString xml = QString::fromUtf8(convertMdfeTx2(samples::mdfeTx2(), kSchemas, kQr).xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<infMunCarrega><cMunCarrega>3550308</cMunCarrega>")));
    // The carried note's key must sit inside the unloading town's group, which ties the note to
    // that town.
    EXPECT_TRUE(xml.contains(
        QStringLiteral(
            "<infMunDescarga><cMunDescarga>5208707</cMunDescarga><xMunDescarga>GOIANIA</xMunDescarga>"
            "<infNFe><chNFe>") +
        samples::carriedNoteKey()));
    // The owner's CPF, the driver's and the insurers' CNPJs each in its own group.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<prop><CPF>12345678909</CPF><RNTRC>87654321</RNTRC><xNome>TRANSPORTADOR AUTONOMO</xNome>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<condutor><xNome>JOAO DA SILVA</xNome><CPF>12345678909</CPF></condutor>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<seg><infResp><respSeg>1</respSeg><CNPJ>33009911002506</CNPJ></infResp><infSeg>"
        "<xSeg>SEGURADORA EXEMPLO</xSeg><CNPJ>11222333000181</CNPJ></infSeg><nApol>APOLICE123</nApol>"
        "<nAver>000111222</nAver></seg>")));
    // The payment's component, written after the payment's block, belongs to it.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<Comp><tpComp>01</tpComp><vComp>1500.00</vComp><xComp>FRETE</xComp></Comp><vContrato>")));
    // This RNTRC differs from the 87654321 expected in prop, so a mix-up between the two groups
    // shows.
    EXPECT_TRUE(xml.contains(QStringLiteral("<infANTT><RNTRC>12345678</RNTRC><infPag>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<qrCodMDFe>") + kQr + QStringLiteral("?chMDFe=") + samples::mdfeKey()));
}

TEST(DfeXmlTest, BadTextsAreRefusedNamingTheLine) {
    const QString cte = samples::cteTx2();
    const QString mdfe = samples::mdfeTx2();
    // Each text but the last is a good sample with one change, so the refusal has a single cause;
    // if a replacement matched nothing, the text would stay good and fail as accepted. Changing
    // nCT from 41 to 40 leaves the key in the Id disagreeing with the fields. Putting a 0 before
    // the manifest's cDV turns a digit such as 5 into 05. Removing salvarseg leaves the seg group
    // without its closing word.
    const struct {
        const char* what;
        bool manifest;
        QString text;
        const char* message;
    } cases[] = {
        {"unknown field", false,
         QString(cte).replace(QStringLiteral("xBairro_103="), QStringLiteral("xBairroX_103=")),
         "Campo desconhecido \"xBairroX_103\" na linha 39"},
        {"unknown group", false,
         QString(cte).replace(QStringLiteral("incluirinfQ"), QStringLiteral("incluirinfX")),
         "Grupo desconhecido \"infX\""},
        {"group left open", true, QString(mdfe).replace(QStringLiteral("salvarseg"), QString()),
         "não foi fechado"},
        {"key of other fields", false,
         QString(cte).replace(QStringLiteral("nCT_12=41"), QStringLiteral("nCT_12=40")),
         "Chave de acesso do Id"},
        {"check digit", true, QString(mdfe).replace(QStringLiteral("cDV_12="), QStringLiteral("cDV_12=0")),
         "Dígito da chave"},
        {"field twice", true,
         QString(mdfe).replace(QStringLiteral("placa_rodo_6=ABC1D23"),
                               QStringLiteral("placa_rodo_6=ABC1D23\r\nplaca_rodo_6=XYZ9A88")),
         "repetido"},
        {"two documents", false, cte + cte, "um documento por texto"},
    };
    for (const auto& c : cases) {
        try {
            if (c.manifest)
                convertMdfeTx2(c.text, kSchemas);
            else
                convertCteTx2(c.text, kSchemas);
            // Reached only when the converter did not throw. A refusal must be a Tx2Error, since
            // another type is not caught here.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Tx2Error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message)))
                << c.what << ": " << e.what();
        }
    }
}

}  // namespace
