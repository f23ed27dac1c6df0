/*
 * Renders NF-e and NFC-e sample notes as their printed documents and checks the result twice: as
 * items of the in-memory report, then as text extracted from the exported PDF. Each note starts as
 * TX2 text, is converted to XML and goes to the document builder and to the component's export.
 * Nothing is sent to an authority, so the authorisation that the NF-e needs is wrapped around it
 * here.
 */
#include "platform/fiscal/danfe.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/nfe_component.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

using samples::pdfText;

// Joins the converted note, the only one in the TX2, to a fixed authorisation protocol. The key in
// chNFe comes from the same options as the note, so the two halves agree for any options passed
// in.
QByteArray authorisedNote(const samples::NoteOptions& o) {
    const QByteArray note = convertTx2(samples::noteTx2(o), kSchemas)[0].xml;
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">" + note +
           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + samples::sampleKey(o).toLatin1() +
           "</chNFe><dhRecbto>2024-01-15T10:01:00-03:00</dhRecbto><nProt>135240000012345</nProt><cStat>100</cStat>"
           "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

TEST(DanfeTest, DanfeOverTwoSheetsWithTheGroupedKeyAndItsBarCode) {
    samples::NoteOptions o;
    // Forty items are enough to overflow the first sheet; finding the text of item 40 further down
    // shows that the last row survived the page break.
    o.items = 40;
    const QByteArray xml = authorisedNote(o);
    const report::Document doc = danfeDocument(xml);
    ASSERT_EQ(doc.pageCount(), 2);
    const QString grouped = groupedAccessKey(samples::sampleKey(o));
    EXPECT_EQ(doc.findText(grouped).size(), 2u);  // on every sheet
    bool barCode = false;
    for (const auto& item : doc.items(0))
        if (item.kind == report::ItemKind::BarCode && item.symbology == QLatin1String("Code128") && item.text == samples::sampleKey(o))
            barCode = true;
    EXPECT_TRUE(barCode);
    // The protocol number that authorisedNote wrote into nProt.
    EXPECT_FALSE(doc.findTextContaining(QStringLiteral("135240000012345")).empty());
    EXPECT_FALSE(doc.findText(QStringLiteral("CARNE BOVINA DIANTEIRO 40")).empty());

    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    const report::Document withLogo = danfeDocument(xml, logo);
    int images = 0;
    // The count covers the first sheet only, so the logo must appear there exactly once.
    for (const auto& item : withLogo.items(0)) images += item.kind == report::ItemKind::Image ? 1 : 0;
    EXPECT_EQ(images, 1);

    QTemporaryDir dir;
    NFeComponent nfe;
    const QString file = nfe.ExportarDanfe(QStringLiteral("1"), QString::fromUtf8(xml), {}, dir.filePath(QStringLiteral("danfe.pdf")));
    const QString text = pdfText(file);
    // GTEST_SKIP returns from the test, so everything below it, the failing export included, runs
    // only where text could be extracted.
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(grouped)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DANFE")));

    try {
        nfe.ExportarDanfe(QStringLiteral("1"), QStringLiteral("<nada/>"), {}, dir.filePath(QStringLiteral("x.pdf")));
        FAIL() << "a text without a note must fail";
    } catch (const ComponentError& e) {
        // Only the end of the message is fixed; whatever the component puts before it is left
        // open.
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(" Falha ao obter a DANFE da NFe!"))) << e.what();
    }
}

TEST(DanfeTest, DanfceOfAStoredNfceWithItsQrCode) {
    samples::NoteOptions o;
    o.model = 65;
    o.items = 3;
    o.billing = false;
    o.references = false;
    const QString qr = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=%1|2|2|1|ABCDEF").arg(samples::sampleKey(o));
    QString tx2 = samples::noteTx2(o);
    // The two fields must stand inside the record, so they go in ahead of its SALVAR line, and the
    // replacement puts back the line breaks and the SALVAR it consumed.
    tx2.replace(QStringLiteral("\r\nSALVAR\r\n"), QStringLiteral("\r\nqrCode_ZX02=") + qr +
                                                      QStringLiteral("\r\nurlChave_ZX03=https://www.nfce.fazenda.sp.gov.br/consulta\r\nSALVAR\r\n"));
    const QByteArray xml = convertTx2(tx2, kSchemas)[0].xml;
    ASSERT_TRUE(xml.contains("<infNFeSupl><qrCode>"));
    const report::Document doc = danfceDocument(xml);
    const QString grouped = groupedAccessKey(samples::sampleKey(o));
    EXPECT_EQ(doc.findText(grouped).size(), 1u);
    bool qrFound = false;
    // The printed QR code must carry the address from the TX2 character for character, separators
    // included.
    for (const auto& item : doc.items(0))
        if (item.kind == report::ItemKind::BarCode && item.symbology == QLatin1String("QR")) qrFound = item.text == qr;
    EXPECT_TRUE(qrFound);

    QTemporaryDir dir;
    NFCeComponent nfce;
    const QString file = nfce.ExportarDanfce(QStringLiteral("1"), QString::fromUtf8(xml), {}, 1, dir.filePath(QStringLiteral("danfce.pdf")));
    const QString text = pdfText(file);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(grouped)) << text.toStdString();
}

}  // namespace
