/*
 * Drives the CT-e and MDF-e components through conversion, signing, sending, consultation, events,
 * printing and mailing against a fake authority and a fake SMTP server. A temporary INI file
 * points the services at the fake, whose recorded requests show what was really sent and where.
 * The components leave authorised documents and events in folders under the temporary directory,
 * and the tests read those files back to validate or print them. The fake remembers what it
 * authorised, so within a test the order of calls matters: a document is sent before it is
 * consulted, cancelled, closed or printed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/fiscal/access_key.h"
#include "platform/fiscal/cte_component.h"
#include "platform/fiscal/dacte.h"
#include "platform/fiscal/mdfe_component.h"
#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/dfe_samples.h"
#include "tests/platform/fiscal/pdf_text.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
// Base address of the manifest's QR code; the component gets it from the INI file and the DAMDFE
// test expects the key and tpAmb appended to it.
const QString kQr = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrcode");
// Each name serves both as the end of an INI key and as the end of a path on the fake, for example
// CTe_SP_2_CTeStatusServicoV4 and /SP/CTeStatusServicoV4.
const QStringList kCteServices = {QStringLiteral("CTeRecepcaoSincV4"), QStringLiteral("CTeStatusServicoV4"),
                                  QStringLiteral("CTeConsultaV4"), QStringLiteral("CTeRecepcaoEventoV4")};
const QStringList kMdfeServices = {QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("MDFeStatusServico"),
                                   QStringLiteral("MDFeConsulta"), QStringLiteral("MDFeRecepcaoEvento")};

// Returns the text of the first element with this name, by plain string search. In
// <infProt><cStat>100</cStat></infProt> the name cStat is found at 9, so its content starts at 9 +
// 5 + 2 = 16 and gives 100. An opening tag with attributes or a prefix does not match, and a name
// that is not found gives an empty string.
QString tag(const QString& xml, const QString& name) {
    const qsizetype open = xml.indexOf(QLatin1Char('<') + name + QLatin1Char('>'));
    if (open < 0) return {};
    const qsizetype start = open + name.size() + 2;
    return xml.mid(start, xml.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), start) - start);
}

using samples::pdfText;

// Gives each test its own folder, fake authority and pair of configured components, so documents
// authorised in one test are unknown in the next.
class TransportComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QSettings ini(dir.filePath(QStringLiteral("cteConfig.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Geral/Ambiente"), 2);
        ini.setValue(QStringLiteral("Geral/ArquivoCA"), QString::fromStdString(fakes::testPki().caCert));
        // Authorised manifests and the events of both components are read back from this folder,
        // under the access key plus a suffix such as -mdfe.xml or -caneve.xml.
        ini.setValue(QStringLiteral("Geral/DiretorioXmlDestinatario"),
                     dir.filePath(QStringLiteral("eventos")));
        ini.setValue(QStringLiteral("Email/ArquivoCA"), QString::fromStdString(fakes::testPki().caCert));
        // Every authoriser gets its own path prefix on the one fake server, so the path of a
        // recorded request tells which of them the component chose.
        for (const QString& s : kCteServices) {
            ini.setValue(QStringLiteral("Servidores/CTe_SP_2_") + s,
                         sefaz.baseUrl() + QStringLiteral("/SP/") + s);
            for (const char* svc : {"SVC-RS", "SVC-SP"})
                ini.setValue(QStringLiteral("Servidores/CTe_%1_2_").arg(QLatin1String(svc)) + s,
                             sefaz.baseUrl() + QStringLiteral("/%1/").arg(QLatin1String(svc)) + s);
        }
        // Manifests have a single set of addresses, under Padrao instead of a state, because one
        // authoriser serves them all.
        for (const QString& s : kMdfeServices)
            ini.setValue(QStringLiteral("Servidores/MDFe_Padrao_2_") + s,
                         sefaz.baseUrl() + QStringLiteral("/SVRS/") + s);
        ini.setValue(QStringLiteral("Servidores/MDFe_Padrao_2_QRCode"), kQr);
        // QSettings may hold values back in memory; they have to be in the file before LoadConfig
        // opens it by name.
        ini.sync();
        // The casts give both pointers the common base type, without which the braced list has no
        // single element type to deduce.
        for (DfeComponent* c : {static_cast<DfeComponent*>(&cte), static_cast<DfeComponent*>(&mdfe)}) {
            c->LoadConfig(ini.fileName());
            c->CNPJ = QStringLiteral("33009911002506");
            c->UF = QStringLiteral("SP");
            c->CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
            c->SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
        }
        // Only the CT-e component has this folder; the authorised cteProc files that the tests
        // read and print come from it.
        cte.DiretorioXmlTomadorServico = dir.filePath(QStringLiteral("tomador"));
    }
    void TearDown() override {
        // Every answer the fake gave satisfies the published layout of its reply.
        for (const auto& [xml, xsd] : sefaz.answers())
            if (!xsd.isEmpty()) {
                EXPECT_NO_THROW(validateXml(xml, xsd)) << xml.toStdString();
            }
    }
    // The first procEvento of a consultation's answer, in its namespace, as a document of its own.
    static QString carriedEvent(const QString& answer, const QString& name, const QString& ns) {
        // An element cut out of the answer loses the namespace it inherited from its ancestors and
        // would not validate alone, so the declaration is written into its opening tag. The
        // replacement looks for the name followed by a blank, which means the element must carry
        // at least one attribute.
        QString carried = answer.mid(answer.indexOf(QLatin1Char('<') + name));
        // The 3 added to the name's length covers the two characters before the name and the one
        // after it in the closing tag, so the cut falls just behind it.
        carried =
            carried.left(carried.indexOf(QStringLiteral("</") + name + QLatin1Char('>')) + name.size() + 3);
        return carried.replace(
            QLatin1Char('<') + name + QLatin1Char(' '),
            QLatin1Char('<') + name + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\" "));
    }
    // A file that can't be opened reads as an empty string, so a document that was never stored
    // shows up as a failed validation or a failed isEmpty check in the caller.
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Converts the sample to XML and signs it without sending. The Formato line names the input
    // format; the refusal test converts the same kind of text without it.
    QString signedCte(const samples::CteOptions& o = {}) {
        return cte.AssinarCT(cte.GerarXMLporTX2(QStringLiteral("Formato=tx2\r\n") + samples::cteTx2(o)));
    }
    QString signedMdfe(const samples::MdfeOptions& o = {}) {
        return mdfe.AssinarMDFe(
            mdfe.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\r\n") + samples::mdfeTx2(o)));
    }

    // Members are destroyed in reverse order, so the components go first, then the fake they talk
    // to, and the folder holding their files last.
    QTemporaryDir dir;
    fakes::FakeSefaz sefaz{fakes::testPki(), kSchemas};
    CTeComponent cte;
    MDFeComponent mdfe;
};

TEST_F(TransportComponentTest, CteOfEachModeIsAuthorisedByItsAuthoriser) {
    // The mode decides both the tpEmis the document must carry and the authoriser that receives
    // it. Only the two SVC modes leave the state's own path.
    const struct {
        Modo mode;
        int tpEmis;
        const char* path;
    } modes[] = {{Modo::moNormal, 1, "/SP/"},    {Modo::moFSDA, 5, "/SP/"}, {Modo::moSVCRS, 7, "/SVC-RS/"},
                 {Modo::moSVCSP, 8, "/SVC-SP/"}, {Modo::moEPEC, 4, "/SP/"}, {Modo::moNFF, 3, "/SP/"}};
    // Incremented before use, so the six documents are numbered 51 to 56. Each needs a key of its
    // own, because a repeated key is answered with 204.
    int number = 50;
    for (const auto& m : modes) {
        SCOPED_TRACE(m.tpEmis);
        cte.ModoOperacao = m.mode;
        EXPECT_EQ(cte.tpEmis(), m.tpEmis);
        const QString status = cte.StatusDoServico();
        EXPECT_EQ(tag(status, QStringLiteral("cStat")), QStringLiteral("107")) << status.toStdString();
        EXPECT_TRUE(sefaz.requests().last().path.startsWith(QLatin1String(m.path)));
        EXPECT_EQ(
            sefaz.requests().last().action,
            QStringLiteral("http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT"));

        const samples::CteOptions o{++number, m.tpEmis};
        const QString signedXml = signedCte(o);
        const QString answer = cte.EnviarCTSincrono(signedXml);
        // Narrowing to infProt first picks the status of the document itself, whatever cStat the
        // rest of the answer holds.
        EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("100"))
            << answer.toStdString();
        EXPECT_EQ(tag(answer, QStringLiteral("chCTe")), samples::cteKey(o));
        const fakes::SefazRequest sent = sefaz.requests().last();
        EXPECT_TRUE(sent.path.startsWith(QLatin1String(m.path)));
        EXPECT_TRUE(sent.compressed);  // gzip and Base64 in cteDadosMsg
        // The signed text must arrive byte for byte: writing the XML out again on the way could
        // change what the signature covers.
        EXPECT_EQ(sent.message, signedXml.toUtf8());
        // The authorised CT-e for the taker's folder, as the published cteProc.
        const QString proc = read(
            QDir(cte.DiretorioXmlTomadorServico).filePath(samples::cteKey(o) + QStringLiteral("-cte.xml")));
        EXPECT_NO_THROW(validateXml(proc.toUtf8(), kSchemas + QStringLiteral("/cte-v4_0/procCTe_v4.00.xsd")))
            << proc.toStdString();
    }
}

TEST_F(TransportComponentTest, CteRefusalsConsultationAndCancellation) {
    // A CT-e of another emission type than the mode's, or one the schema refuses, is not sent.
    const int before = sefaz.requestCount();
    cte.ModoOperacao = Modo::moFSDA;
    // The default sample has emission type 1 while this mode requires 5. Sending reports such a
    // refusal as text starting with EXCEPTION and the error's type, whereas the conversion further
    // down throws.
    EXPECT_TRUE(cte.EnviarCTSincrono(signedCte()).startsWith(QStringLiteral("EXCEPTION|ETipoEmissao|")));
    cte.ModoOperacao = Modo::moNormal;
    // Conversion and signing accept the document without natOp; the schema is checked on sending,
    // and the refusal names the field.
    const QString incomplete = cte.AssinarCT(cte.GerarXMLporTX2(
        samples::cteTx2().remove(QStringLiteral("natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE\r\n"))));
    const QString refused = cte.EnviarCTSincrono(incomplete);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("EXCEPTION|EValidacaoSchema|"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("natOp")));
    EXPECT_EQ(sefaz.requestCount(), before);
    EXPECT_THROW(cte.GerarXMLporTX2(QStringLiteral("incluirCTe\r\nxPto_999=1\r\nsalvarCTe\r\n")),
                 ComponentError);

    // Changed after signing: the authority refuses the signature (297); the same CT-e twice: 204.
    const QString key = samples::cteKey();
    QString tampered = signedCte();
    // The altered amount still fits the schema, so the document passes the local check and it is
    // the authority that notices the broken signature. That refusal does not use up the key: the
    // intact CT-e with the same key is authorised next.
    tampered.replace(QStringLiteral("<vTPrest>1500.00</vTPrest>"), QStringLiteral("<vTPrest>1.00</vTPrest>"));
    EXPECT_EQ(tag(cte.EnviarCTSincrono(tampered), QStringLiteral("cStat")), QStringLiteral("297"));
    EXPECT_EQ(tag(cte.EnviarCTSincrono(signedCte()), QStringLiteral("cStat")), QStringLiteral("100"));
    EXPECT_EQ(tag(cte.EnviarCTSincrono(signedCte()), QStringLiteral("cStat")), QStringLiteral("204"));

    QString answer = cte.ConsultarCT(key);
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("100"));
    const QString protocol = tag(answer, QStringLiteral("nProt"));
    EXPECT_EQ(protocol.size(), 15);
    // Number 99 was never sent in this test, so its key is unknown to the fake.
    EXPECT_EQ(tag(cte.ConsultarCT(samples::cteKey({99})), QStringLiteral("cStat")), QStringLiteral("217"));

    // The accent and the angle brackets in the reason are deliberate test data: they must reach
    // the request as UTF-8 and as escaped entities.
    answer = cte.CancelarCTEvento(key, protocol, QStringLiteral("Frete lançado em duplicidade <revisado>"),
                                  QStringLiteral("2024-01-15T11:00:00-03:00"), QStringLiteral("1"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("135")) << answer.toStdString();
    // Has to be taken before the next consultation, since last() gives the latest request of any
    // kind.
    const QByteArray event = sefaz.requests().last().message;
    // The Id joins ID, the event type 110111, the 44 digits of the key and the sequence number,
    // with 1 padded to 001.
    EXPECT_TRUE(event.contains("<infEvento Id=\"ID110111" + key.toLatin1() + "001\">"));
    EXPECT_TRUE(event.contains("<xJust>Frete lançado em duplicidade &lt;revisado&gt;</xJust>"));
    EXPECT_NO_THROW(verifySignatures(event, QString::fromStdString(fakes::testPki().caCert)));
    const QString proc = read(dir.filePath(QStringLiteral("eventos/") + key + QStringLiteral("-caneve.xml")));
    EXPECT_NO_THROW(
        validateXml(proc.toUtf8(), kSchemas + QStringLiteral("/cte-v4_0/procEventoCTe_v4.00.xsd")))
        << proc.toStdString();
    answer = cte.ConsultarCT(key);
    // The same consultation gave 100 before the cancellation.
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("101"));
    // The cancellation it carries is the published procEventoCTe.
    const QString carried = carriedEvent(answer, QStringLiteral("procEventoCTe"),
                                         QStringLiteral("http://www.portalfiscal.inf.br/cte"));
    EXPECT_NO_THROW(
        validateXml(carried.toUtf8(), kSchemas + QStringLiteral("/cte-v4_0/procEventoCTe_v4.00.xsd")))
        << carried.toStdString();
}

TEST_F(TransportComponentTest, DacteHoldsTheGroupedKeyAndItsBarCode) {
    const QString key = samples::cteKey();
    // The answer is not needed, but the call is: it stores the cteProc file from which the DACTE
    // is drawn.
    cte.EnviarCTSincrono(signedCte());
    const QString proc =
        read(QDir(cte.DiretorioXmlTomadorServico).filePath(key + QStringLiteral("-cte.xml")));
    const report::Document doc = dacteDocument(proc.toUtf8());
    bool barCode = false;
    for (const auto& item : doc.items(0))
        barCode |= item.kind == report::ItemKind::BarCode && item.symbology == QLatin1String("Code128") &&
                   item.text == key;
    EXPECT_TRUE(barCode);
    const QString pdf =
        cte.ExportarDACTEParaPDF(proc, QString(), dir.filePath(QStringLiteral("dacte.pdf")), 1);
    const QString text = pdfText(pdf);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(text.contains(groupedAccessKey(key))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DACTE")));
    // The protocol number comes from the stored file, so the print is compared with what the fake
    // really assigned.
    EXPECT_TRUE(text.contains(tag(proc, QStringLiteral("nProt"))));
    try {
        cte.ExportarDACTEParaPDF(QStringLiteral("<nada/>"), QString(), dir.filePath(QStringLiteral("x.pdf")));
        ADD_FAILURE() << "a text without CT-e must not become a DACTE";
    } catch (const ComponentError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(" Falha ao obter o DACTE do CTe!")));
    }
}

TEST_F(TransportComponentTest, ManifestAuthorisedClosedAndConsulted) {
    // The property numbers the environments differently from the INI file, which holds 2 for the
    // same one.
    EXPECT_EQ(mdfe.Ambiente(), 1);  // homologation
    QString answer = mdfe.StatusDoServicoMDFe();
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("107")) << answer.toStdString();
    // The header's cUF follows from the component's UF: SP is state code 35.
    EXPECT_TRUE(sefaz.requests().last().header.contains("<cUF>35</cUF><versaoDados>3.00</versaoDados>"));

    const QString key = samples::mdfeKey();
    const QString signedXml = signedMdfe();
    answer = mdfe.EnviarMDFeSincrono(signedXml);
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("100"))
        << answer.toStdString();
    EXPECT_TRUE(sefaz.requests().last().compressed);
    EXPECT_EQ(sefaz.requests().last().message, signedXml.toUtf8());
    const QString proc = read(dir.filePath(QStringLiteral("eventos/") + key + QStringLiteral("-mdfe.xml")));
    EXPECT_NO_THROW(validateXml(proc.toUtf8(), kSchemas + QStringLiteral("/mdfe-v3_0/procMDFe_v3.00.xsd")))
        << proc.toStdString();
    const QString protocol = tag(answer, QStringLiteral("nProt"));

    // Time and offset are passed apart and joined in the event: 2024-01-16T18:00:00 and -03:00
    // become one dhEvento. The city, the state code and the closing date go into the event's own
    // fields.
    answer = mdfe.EncerrarMDFe(key, protocol, QString(), QStringLiteral("-03:00"), QStringLiteral("3550308"),
                               QStringLiteral("35"), QStringLiteral("2024-01-16"), QStringLiteral("1"),
                               QStringLiteral("2024-01-16T18:00:00"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("135")) << answer.toStdString();
    const QByteArray event = sefaz.requests().last().message;
    EXPECT_TRUE(event.contains("<tpEvento>110112</tpEvento>"));
    EXPECT_TRUE(event.contains("<dhEvento>2024-01-16T18:00:00-03:00</dhEvento>"));
    EXPECT_TRUE(event.contains("<dtEnc>2024-01-16</dtEnc><cUF>35</cUF><cMun>3550308</cMun>"));
    answer = mdfe.ConsultarMDFe(key);
    // Once closed, the manifest is reported as 132 instead of 100.
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("132")) << answer.toStdString();
    const QString closing = carriedEvent(answer, QStringLiteral("procEventoMDFe"),
                                         QStringLiteral("http://www.portalfiscal.inf.br/mdfe"));
    EXPECT_NO_THROW(
        validateXml(closing.toUtf8(), kSchemas + QStringLiteral("/mdfe-v3_0/procEventoMDFe_v3.00.xsd")))
        << closing.toStdString();
    EXPECT_EQ(tag(closing, QStringLiteral("tpEvento")), QStringLiteral("110112"));
    // The event itself quotes the manifest's protocol in an nProt that tag would find first, so
    // the search starts at the authority's reply, where nProt is the number given to the closing.
    EXPECT_EQ(
        tag(closing.mid(closing.indexOf(QStringLiteral("<retEventoMDFe"))), QStringLiteral("nProt")).size(),
        15);
    // Closing twice is refused.
    answer =
        mdfe.EncerrarMDFe(key, protocol, QString(), QStringLiteral("-03:00"), QStringLiteral("3550308"),
                          QStringLiteral("35"), QStringLiteral("2024-01-16"), QStringLiteral("1"), QString());
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("631"));
}

TEST_F(TransportComponentTest, ManifestInContingencyAndItsCancellation) {
    mdfe.ModoOperacao = Modo::moContingencia;
    // The default manifest has emission type 1, which contingency mode refuses before sending; the
    // next one is built with type 2 to match.
    EXPECT_TRUE(mdfe.EnviarMDFeSincrono(signedMdfe()).startsWith(QStringLiteral("EXCEPTION|ETipoEmissao|")));
    const samples::MdfeOptions o{14, 2};
    QString answer = mdfe.EnviarMDFeSincrono(signedMdfe(o));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("100")) << answer.toStdString();
    // Here the offset and sequence number come before the time and the reason, an order that
    // differs from CancelarCTEvento, and all are strings, so the compiler won't notice a swap.
    answer =
        mdfe.CancelarMDFe(samples::mdfeKey(o), tag(answer, QStringLiteral("nProt")), QStringLiteral("-03:00"),
                          QStringLiteral("1"), QStringLiteral("2024-01-15T12:00:00"),
                          QStringLiteral("Manifesto emitido com veículo errado"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("135")) << answer.toStdString();
    EXPECT_FALSE(
        read(dir.filePath(QStringLiteral("eventos/") + samples::mdfeKey(o) + QStringLiteral("-caneve.xml")))
            .isEmpty());
    EXPECT_EQ(tag(mdfe.ConsultarMDFe(samples::mdfeKey(o)), QStringLiteral("cStat")), QStringLiteral("101"));
    // An event of a manifest the authority never authorised.
    answer = mdfe.CancelarMDFe(samples::mdfeKey({77, 2}), QStringLiteral("135240000000001"),
                               QStringLiteral("-03:00"), QStringLiteral("1"), QString(),
                               QStringLiteral("Manifesto emitido com veículo errado"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("217"));
}

TEST_F(TransportComponentTest, DamdfeHoldsTheKeyAndTheQrCodeAndIsMailed) {
    const QString key = samples::mdfeKey();
    mdfe.EnviarMDFeSincrono(signedMdfe());
    const QString xmlPath = dir.filePath(QStringLiteral("eventos/") + key + QStringLiteral("-mdfe.xml"));
    const QString proc = read(xmlPath);
    const report::Document doc = damdfeDocument(proc.toUtf8());
    bool barCode = false, qr = false;
    for (const auto& item : doc.items(0)) {
        // The flags accumulate with |=, so items that come after a match can't clear it.
        barCode |= item.kind == report::ItemKind::BarCode && item.symbology == QLatin1String("Code128") &&
                   item.text == key;
        qr |= item.kind == report::ItemKind::BarCode && item.symbology == QLatin1String("QR") &&
              item.text == kQr + QStringLiteral("?chMDFe=") + key + QStringLiteral("&tpAmb=2");
    }
    EXPECT_TRUE(barCode);
    EXPECT_TRUE(qr);
    const QString pdf = mdfe.ExportarMDFe(proc, QString(), dir.filePath(QStringLiteral("damdfe.pdf")), 1);
    const QString text = pdfText(pdf);
    // Without extracted text only these checks are left out; the test goes on, because the mail
    // needs the PDF file and not its text.
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(groupedAccessKey(key))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ABC1D23")));
    }

    // The sink presents the test server certificate, which the component can verify through the
    // ArquivoCA set under Email in the INI file. User and password must equal the ones given to
    // EmailSettings below.
    fakes::FakeSmtpSink sink(fakes::testPki().serverCert, fakes::testPki().serverKey, "mdfe", "senha-smtp");
    mdfe.EmailSettings.ServidorSmtp = QStringLiteral("127.0.0.1");
    mdfe.EmailSettings.Porta = sink.port();
    mdfe.EmailSettings.Usuario = QStringLiteral("mdfe");
    mdfe.EmailSettings.Senha = QStringLiteral("senha-smtp");
    mdfe.EmailSettings.EmailRemetente = QStringLiteral("mdfe@frigorifico.test");
    mdfe.EmailSettings.Assunto = QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais");
    mdfe.EnviaEmailXMLMDFe(xmlPath, pdf, QStringLiteral("transportadora@exemplo.test"));
    const auto mails = sink.mails();
    // ASSERT stops the test here, since the lines below index into the list.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"transportadora@exemplo.test"}));
    ASSERT_EQ(mails[0].attachments.size(), 2u);
    // The PDF is the second attachment, after the XML; rfind with position 0 matches only at the
    // very start, so this is a starts-with check.
    EXPECT_EQ(mails[0].attachments[1].data.rfind("%PDF", 0), 0u);
}

}  // namespace
