/*
 * Drives the NF-e component end to end against a fake SEFAZ server over mutual TLS, and against a
 * fake mail server. A typical test turns sample TX2 into XML, signs it, sends it, reads the status
 * codes out of the answer and looks at the files left in the recipient folder. Each test has its
 * own server and component, but the temporary directory is shared, so set-up writes the
 * configuration anew and tear-down removes the recipient folder. Tests that add addresses sync the
 * settings file and load it again before calling.
 */
#include "platform/fiscal/nfe_component.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/sefaz_client.h"
#include "platform/fiscal/signer.h"
#include "platform/net/http_client.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

using namespace fiscal;

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);
// Each name gets a default address when the configuration is written, so a service that a test
// calls through the component must be listed here unless the test gives its own address.
const QStringList kServices = {QStringLiteral("NFeAutorizacao4"),       QStringLiteral("NFeRetAutorizacao4"),
                               QStringLiteral("NFeStatusServico4"),     QStringLiteral("NFeConsultaProtocolo4"),
                               QStringLiteral("NFeRecepcaoEvento4"),    QStringLiteral("NFeInutilizacao4"),
                               QStringLiteral("CadConsultaCadastro4")};

// Returns the text between the first opening tag and the next closing tag of that name, or nothing
// when the opening tag is absent. The tag must carry no attributes. With cStat at position 0 the
// content starts at 5 + 2 = 7, and for status 100 the closing tag is at 10, giving 3 characters.
// Nested calls narrow the search: cStat inside infProt is the note's status, not the batch's.
QString tag(const QString& xml, const QString& name) {
    const qsizetype open = xml.indexOf(QLatin1Char('<') + name + QLatin1Char('>'));
    if (open < 0) return {};
    const qsizetype start = open + name.size() + 2;
    return xml.mid(start, xml.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), start) - start);
}

// GoogleTest builds a new fixture object for each test, so the fake's records and the component's
// properties start fresh. The static directory lasts for the whole suite.
class NFeComponentTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { dir = new QTemporaryDir; }
    static void TearDownTestSuite() { delete dir; }

    void SetUp() override {
        // Must be written per test, since the addresses in it come from this fixture's own server.
        configPath = writeConfig(QString::fromStdString(fakes::testPki().caCert));
        nfe.LoadConfig(configPath);
        nfe.CNPJ = QStringLiteral("33009911002506");
        nfe.UF = QStringLiteral("SP");
        nfe.CaminhoCertificado = QString::fromStdString(fakes::testPki().clientPfx);
        nfe.SenhaCertificado = QString::fromStdString(fakes::testPki().pfxPassword);
    }
    void TearDown() override {
        // Every answer the fake gave satisfies the published layout of its reply.
        for (const auto& [xml, xsd] : sefaz.answers()) {
            if (xsd.isEmpty()) continue;
            EXPECT_NO_THROW(validateXml(xml, xsd)) << xml.toStdString();
        }
        // The default sample options give the same key in several tests, so a note left here could
        // pass for one written by the next test.
        QDir(recipientDir()).removeRecursively();
    }

    QString recipientDir() const { return dir->filePath(QStringLiteral("destinatario")); }

    // Writes to the same path on each call, so a second call replaces the first configuration on
    // disk. An address key joins the model, the authoriser, the environment number and the
    // service, as in NFe_Padrao_2_NFeStatusServico4, where Padrao is the fallback.
    QString writeConfig(const QString& ca) {
        const QString path = dir->filePath(QStringLiteral("nfeConfig.ini"));
        // QSettings keeps the entries already in a file, so without this the addresses a former
        // test added would survive.
        QFile::remove(path);
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Geral/Ambiente"), 2);
        ini.setValue(QStringLiteral("Geral/ArquivoCA"), ca);
        ini.setValue(QStringLiteral("Geral/DiretorioXmlDestinatario"), recipientDir());
        ini.setValue(QStringLiteral("Geral/TimeOut"), 20000);
        for (const QString& s : kServices)
            ini.setValue(QStringLiteral("Servidores/NFe_Padrao_2_") + s, sefaz.baseUrl() + QStringLiteral("/ws/") + s);
        ini.sync();
        return path;
    }

    QString signedNotes(const QList<samples::NoteOptions>& notes) {
        QString tx2;
        for (const auto& o : notes) tx2 += samples::noteTx2(o);
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2));
    }
    // Checks for status 100 without stopping the test, then returns the key worked out from the
    // options rather than read from the answer.
    QString authorise(const samples::NoteOptions& o = {}) {
        const QString answer = nfe.EnviarNFSincrono(QStringLiteral("1"), signedNotes({o}));
        EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("100")) << answer.toStdString();
        return samples::sampleKey(o);
    }
    QByteArray convertTx2ForTest() { return nfe.ConverterLoteParaXml(samples::noteTx2({.number = 95})).toUtf8(); }
    // Skips the 7 characters of Id, the equals sign, the quote and the NFe prefix, and takes the
    // 44 digits that follow.
    static QString noteKey(const QByteArray& xml) { return QString::fromLatin1(xml.mid(xml.indexOf("Id=\"NFe") + 7, 44)); }
    // Gives an empty text when the file cannot be opened; the tests take that to mean the
    // component wrote no such file.
    QString file(const QString& key, const char* suffix) const {
        QFile f(QDir(recipientDir()).filePath(key + QLatin1String(suffix)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static inline QTemporaryDir* dir = nullptr;
    fakes::FakeSefaz sefaz{fakes::testPki(), kSchemas};
    QString configPath;
    NFeComponent nfe;
};

TEST_F(NFeComponentTest, StatusInEveryModeThroughSoap12) {
    // Each mode goes to its authoriser's address when it has one of its own.
    QSettings ini(configPath, QSettings::IniFormat);
    for (const char* authoriser : {"SP", "SVC-AN", "SVC-RS", "AN"})
        ini.setValue(QStringLiteral("Servidores/NFe_%1_2_NFeStatusServico4").arg(QLatin1String(authoriser)),
                     sefaz.baseUrl() + QStringLiteral("/%1/NFeStatusServico4").arg(QLatin1String(authoriser)));
    // The settings object is still alive, so its pending changes must be flushed before LoadConfig
    // reads the file.
    ini.sync();
    nfe.LoadConfig(configPath);
    const struct {
        Modo mode;
        const char* path;
    } modes[] = {{Modo::moNormal, "/SP/"}, {Modo::moSVCAN, "/SVC-AN/"}, {Modo::moSVCRS, "/SVC-RS/"}, {Modo::moEPEC, "/AN/"}};
    // The path of the last request shows which address was chosen: normal mode goes to SP, the
    // configured state, and EPEC to AN.
    for (const auto& m : modes) {
        nfe.ModoOperacao = m.mode;
        EXPECT_EQ(tag(nfe.StatusDoServico(), QStringLiteral("cStat")), QStringLiteral("107"));
        EXPECT_TRUE(sefaz.requests().last().path.startsWith(QLatin1String(m.path))) << sefaz.requests().last().path.toStdString();
    }
    nfe.ModoOperacao = Modo::moNormal;
    nfe.UF = QStringLiteral("GO");  // no address of its own: the default one
    nfe.StatusDoServico();
    EXPECT_EQ(sefaz.requests().last().path, QStringLiteral("/ws/NFeStatusServico4"));
    // Back to SP, since the message checked below carries cUF 35, the code of that state.
    nfe.UF = QStringLiteral("SP");
    sefaz.setStatus(109);
    EXPECT_EQ(tag(nfe.StatusDoServico(), QStringLiteral("cStat")), QStringLiteral("109"));
    const fakes::SefazRequest r = sefaz.requests().last();
    EXPECT_EQ(r.service, QStringLiteral("NFeStatusServico4"));
    EXPECT_EQ(r.action, QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"));
    EXPECT_TRUE(r.message.contains("<cUF>35</cUF><xServ>STATUS</xServ>"));
}

TEST_F(NFeComponentTest, SynchronousSendWritesTheAuthorisedNote) {
    const QString key = authorise();
    const QString proc = file(key, "-nfe.xml");
    ASSERT_FALSE(proc.isEmpty());
    EXPECT_NO_THROW(validateXml(proc.toUtf8(), kSchemas + QStringLiteral("/nfe-v4_0/procNFe_v4.00.xsd")));
    // Storing the note with its protocol must not disturb the signed part, so the signature has to
    // hold in the saved file as well.
    EXPECT_NO_THROW(verifySignatures(proc.toUtf8(), QString::fromStdString(fakes::testPki().caCert)));
    EXPECT_TRUE(sefaz.isAuthorised(key));
    // The same note again is a duplicate.
    const QString again = nfe.EnviarNFSincrono(QStringLiteral("1"), signedNotes({samples::NoteOptions{}}));
    EXPECT_EQ(tag(tag(again, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("204"));
}

TEST_F(NFeComponentTest, AsynchronousBatchThroughTheReceipt) {
    samples::NoteOptions a, b;
    b.number = 79;
    // The fake will answer one query as still being processed: the first ConsultarRecibo gives 105
    // and the second 104.
    sefaz.setProcessingRounds(1);
    const QString sent = nfe.EnviarNF(QStringLiteral("1"), signedNotes({a, b}));
    ASSERT_EQ(tag(sent, QStringLiteral("cStat")), QStringLiteral("103")) << sent.toStdString();
    const QString receipt = tag(sent, QStringLiteral("nRec"));
    EXPECT_EQ(tag(nfe.ConsultarRecibo(receipt), QStringLiteral("cStat")), QStringLiteral("105"));
    const QString done = nfe.ConsultarRecibo(receipt);
    EXPECT_EQ(tag(done, QStringLiteral("cStat")), QStringLiteral("104"));
    EXPECT_EQ(done.count(QStringLiteral("<protNFe")), 2);
    EXPECT_FALSE(file(samples::sampleKey(a), "-nfe.xml").isEmpty());
    EXPECT_FALSE(file(samples::sampleKey(b), "-nfe.xml").isEmpty());
}

TEST_F(NFeComponentTest, RefusalsComeBackAsAnswersOrExceptionText) {
    samples::NoteOptions o;
    sefaz.rejectNext(110);
    QString answer = nfe.EnviarNFSincrono(QStringLiteral("1"), signedNotes({o}));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("110"));
    EXPECT_FALSE(file(samples::sampleKey(o), "-nfe.xml").isEmpty());  // the denied note is kept too

    o.number = 80;
    sefaz.rejectNext(539, QStringLiteral("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso"));
    answer = nfe.EnviarNFSincrono(QStringLiteral("1"), signedNotes({o}));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("539"));
    // Unlike the denial with 110, this rejection leaves no file behind.
    EXPECT_TRUE(file(samples::sampleKey(o), "-nfe.xml").isEmpty());

    // A note the schema refuses never leaves.
    const int before = sefaz.requestCount();
    QString tx2 = samples::noteTx2({.number = 81});
    // Takes out a required field with its line break. The schema check runs before sending, so the
    // answer is an EXCEPTION text naming xProd and the request count stays as it was.
    tx2.remove(QStringLiteral("xProd_I04=CARNE BOVINA DIANTEIRO 1\r\n"));
    answer = nfe.EnviarNFSincrono(QStringLiteral("1"), nfe.AssinarNota(nfe.ConverterLoteParaXml(tx2)));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("EXCEPTION|EValidacaoSchema|"))) << answer.toStdString();
    EXPECT_TRUE(answer.contains(QStringLiteral("xProd"))) << answer.toStdString();
    EXPECT_EQ(sefaz.requestCount(), before);

    // A changed byte after signing: the authority refuses the signature.
    QString tampered = signedNotes({{.number = 82}});
    // One character of the product name changes and the XML still fits the schema, so the local
    // check lets it through and the mismatch is found by the server, with 297.
    tampered.replace(QStringLiteral("<xProd>CARNE BOVINA DIANTEIRO 1</xProd>"), QStringLiteral("<xProd>CARNE BOVINA DIANTEIRO 9</xProd>"));
    answer = nfe.EnviarNFSincrono(QStringLiteral("1"), tampered);
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("297"));

    // A SOAP fault comes back as text with the EXCEPTION prefix and is not thrown to the caller.
    sefaz.faultNext();
    EXPECT_TRUE(nfe.StatusDoServico().startsWith(QStringLiteral("EXCEPTION|ESoapFault|")));
}

TEST_F(NFeComponentTest, AuthorityRefusesABatchOutsideTheSchemaAndAKeyWithAWrongDigit) {
    // What the component never sends, sent by hand over the same mutual TLS.
    net::TlsSettings tls;
    tls.caBundlePath = QString::fromStdString(fakes::testPki().caCert);
    tls.clientCertPath = nfe.CaminhoCertificado;
    tls.clientKeyPassword = nfe.SenhaCertificado;
    tls.certType = QStringLiteral("P12");
    // Calls the service directly, past the schema check that EnviarNFSincrono makes before
    // sending.
    SefazClient client(tls, 20000);
    const QString url = sefaz.baseUrl() + QStringLiteral("/ws/NFeAutorizacao4");
    const QByteArray bad = "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote></enviNFe>";
    EXPECT_EQ(tag(QString::fromUtf8(client.call(url, QStringLiteral("NFeAutorizacao4"), bad)), QStringLiteral("cStat")),
              QStringLiteral("225"));

    const QByteArray note = convertTx2ForTest();
    const QString key = noteKey(note);
    // Adds one to the check digit and wraps at ten, so 3 becomes 4 and 9 becomes 0.
    const QString wrong = key.left(43) + QString::number((key.right(1).toInt() + 1) % 10);
    QByteArray forged = note;
    // The key in the Id and the cDV field must change together; otherwise the two would disagree
    // and the case would not be about the digit alone.
    forged.replace(key.toLatin1(), wrong.toLatin1()).replace("<cDV>" + key.right(1).toLatin1() + "</cDV>", "<cDV>" + wrong.right(1).toLatin1() + "</cDV>");
    // Signed after the change, so the signature fits the altered note and cannot be the reason for
    // the refusal.
    const QString answer = nfe.EnviarNFSincrono(QStringLiteral("1"), nfe.AssinarNota(QString::fromUtf8(forged)));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infProt")), QStringLiteral("cStat")), QStringLiteral("253")) << answer.toStdString();
}

TEST_F(NFeComponentTest, CancellationCorrectionLetterAndConsultation) {
    const QString key = authorise();
    const QString protocol = tag(file(key, "-nfe.xml"), QStringLiteral("nProt"));

    QString answer = nfe.EnviarCCe(key, QStringLiteral("Corrige o endereço de entrega: Rua B, 20"), QStringLiteral("-03:00"), 1,
                                   QStringLiteral("0"), {}, QStringLiteral("2024-01-16T09:00:00"));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("135")) << answer.toStdString();
    EXPECT_NO_THROW(validateXml(file(key, "-cce.xml").toUtf8(), kSchemas + QStringLiteral("/nfe_evento_cce-v1_0/procCCeNFe_v1.00.xsd")));
    // Same key and same sequence number 1, so it counts as a duplicate event although its text
    // differs.
    answer = nfe.EnviarCCe(key, QStringLiteral("Outra correção do endereço"), QStringLiteral("-03:00"), 1, QStringLiteral("0"), {}, {});
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("573"));

    answer = nfe.CancelarNFeEvento(key, protocol, QStringLiteral("Pedido cancelado pelo cliente"),
                                   QStringLiteral("2024-01-16T10:00:00"), 1, QStringLiteral("-03:00"));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("135")) << answer.toStdString();
    const QString caneve = file(key, "-caneve.xml");
    EXPECT_NO_THROW(validateXml(caneve.toUtf8(), kSchemas + QStringLiteral("/nfe_evento_cancel-v1_0/procEventoCancNFe_v1.00.xsd")));
    // The event Id is made of ID, the type 110111, the 44-digit key and the sequence in two
    // digits, so sequence 1 ends in 01.
    EXPECT_TRUE(caneve.contains(QStringLiteral("Id=\"ID110111") + key + QStringLiteral("01\"")));
    answer = nfe.CancelarNFeEvento(key, protocol, QStringLiteral("Pedido cancelado pelo cliente"), {}, 1, {});
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("573"));

    answer = nfe.ConsultarNF(key);
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("101"));
    EXPECT_TRUE(answer.contains(QStringLiteral("<protNFe")));
    // One letter and one cancellation were registered; the two attempts refused with 573 do not
    // add to the count.
    EXPECT_EQ(answer.count(QStringLiteral("<procEventoNFe")), 2);
    EXPECT_EQ(tag(nfe.ConsultarNF(samples::sampleKey({.number = 999})), QStringLiteral("cStat")), QStringLiteral("217"));
}

TEST_F(NFeComponentTest, CorrectionLetterMailedWithItsPdfAndXml) {
    const QString key = authorise();
    nfe.EnviarCCe(key, QStringLiteral("Corrige o peso bruto para 260 kg"), QStringLiteral("-03:00"), 1, QStringLiteral("0"), {}, {});
    // EnviarNotaDestinatarioAnexos takes paths, while ExportarCCe takes the XML itself and returns
    // the path of the PDF.
    const QString ccePath = QDir(recipientDir()).filePath(key + QStringLiteral("-cce.xml"));
    const QString pdf = nfe.ExportarCCe(file(key, "-cce.xml"));
    EXPECT_EQ(pdf, QDir(QDir::tempPath()).filePath(key + QStringLiteral(".pdf")));

    fakes::FakeSmtpSink sink(fakes::testPki().serverCert, fakes::testPki().serverKey, "nfe", "senha-smtp");
    QSettings ini(configPath, QSettings::IniFormat);
    // The mail server has its own CA setting, apart from the one for the web services. The sink
    // presents the test PKI's server certificate, so that CA must be configured.
    ini.setValue(QStringLiteral("Email/ArquivoCA"), QString::fromStdString(fakes::testPki().caCert));
    ini.sync();
    nfe.LoadConfig(configPath);
    nfe.EmailSettings.ServidorSmtp = QStringLiteral("127.0.0.1");
    nfe.EmailSettings.Porta = sink.port();
    nfe.EmailSettings.Usuario = QStringLiteral("nfe");
    nfe.EmailSettings.Senha = QStringLiteral("senha-smtp");
    nfe.EmailSettings.EmailRemetente = QStringLiteral("nfe@frigorifico.test");
    // Two addresses in one text, split at the semicolon and trimmed of the space after it.
    nfe.EmailSettings.EmailDestinatario = QStringLiteral("cliente@exemplo.test; compras@exemplo.test");
    nfe.EmailSettings.Assunto = QStringLiteral("Carta de Correção da NF-e 78");
    nfe.EmailSettings.Mensagem = QStringLiteral("Segue a carta de correção.");
    nfe.EnviarNotaDestinatarioAnexos(pdf, ccePath);
    // The PDF lies in the system's temporary folder, outside the suite's directory, so it is
    // removed by hand.
    QFile::remove(pdf);

    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"cliente@exemplo.test", "compras@exemplo.test"}));
    ASSERT_EQ(mails[0].attachments.size(), 2u);
    EXPECT_EQ(mails[0].attachments[0].fileName, (key + QStringLiteral(".pdf")).toStdString());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(mails[0].attachments[0].data.rfind("%PDF", 0), 0u);
    EXPECT_EQ(mails[0].attachments[1].fileName, (key + QStringLiteral("-cce.xml")).toStdString());
    EXPECT_NE(mails[0].attachments[1].data.find("<tpEvento>110110</tpEvento>"), std::string::npos);

    nfe.EmailSettings.UseTLS = false;
    EXPECT_THROW(nfe.EnviarNotaDestinatarioAnexos(pdf, ccePath), ComponentError);
}

TEST_F(NFeComponentTest, VoidingEpecAndTaxpayerRegistry) {
    QString answer = nfe.InutilizarNF(QString(), 2024, nfe.CNPJ, QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("100"),
                                      QStringLiteral("110"), QStringLiteral("Numeração pulada por falha do sistema"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("102")) << answer.toStdString();
    // The Id joins state 35, year 24, the CNPJ, model 55, series 001 and both ends of the range in
    // nine digits: 100 becomes 000000100 and 110 becomes 000000110.
    EXPECT_TRUE(sefaz.requests().last().message.contains("Id=\"ID35243300991100250655001000000100000000110\""));

    nfe.ModoOperacao = Modo::moEPEC;
    const QString signedNote = signedNotes({{.number = 90}});
    // The order matters: the event is built from the note already signed, then signed itself, then
    // sent.
    const QString event = nfe.AssinarEPEC(nfe.MontarEPEC(QStringLiteral("1"), signedNote, QStringLiteral("-03:00"),
                                                         QStringLiteral("2024-01-15T10:05:00")));
    answer = nfe.EnviarEPEC(event);
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("124")) << answer.toStdString();
    EXPECT_TRUE(answer.toUpper().contains(QStringLiteral("EPEC")));
    sefaz.setEpecAnswer(468);
    EXPECT_EQ(tag(tag(nfe.EnviarEPEC(event), QStringLiteral("infEvento")), QStringLiteral("cStat")), QStringLiteral("468"));

    sefaz.addTaxpayer(QStringLiteral("11222333000181"), QStringLiteral("RJ"), QStringLiteral("CLIENTE TESTE S/A"), QStringLiteral("12345678"));
    answer = nfe.ConsultarCadastro(QStringLiteral("11.222.333/0001-81"), QStringLiteral("CNPJ"), QStringLiteral("RJ"));
    EXPECT_EQ(tag(answer, QStringLiteral("cStat")), QStringLiteral("111"));
    EXPECT_EQ(tag(tag(answer, QStringLiteral("infCad")), QStringLiteral("xNome")), QStringLiteral("CLIENTE TESTE S/A"));
    // The same CNPJ and state under a second registration number: one match answers 111, two
    // answer 112, and none 259.
    sefaz.addTaxpayer(QStringLiteral("11222333000181"), QStringLiteral("RJ"), QStringLiteral("CLIENTE TESTE FILIAL"), QStringLiteral("87654321"));
    EXPECT_EQ(tag(nfe.ConsultarCadastro(QStringLiteral("11222333000181"), QStringLiteral("CNPJ"), QStringLiteral("RJ")), QStringLiteral("cStat")),
              QStringLiteral("112"));
    EXPECT_EQ(tag(nfe.ConsultarCadastro(QStringLiteral("99999999000191"), QStringLiteral("CNPJ"), QStringLiteral("RJ")), QStringLiteral("cStat")),
              QStringLiteral("259"));
}

TEST_F(NFeComponentTest, TlsRefusesAClientWithoutCertificateAndAServerOfAnotherAuthority) {
    // Knows the server's CA but presents no client certificate, so the connection fails and no
    // request reaches the service.
    net::HttpClient bare;
    net::TlsSettings tls;
    tls.caBundlePath = QString::fromStdString(fakes::testPki().caCert);
    bare.setTls(tls);
    EXPECT_THROW(bare.post(sefaz.baseUrl() + QStringLiteral("/ws/NFeStatusServico4"), net::Body{"<x/>", "application/soap+xml"}),
                 net::HttpError);
    EXPECT_EQ(sefaz.requestCount(), 0);

    NFeComponent other;
    // Overwrites the shared configuration file with another CA; nfe has loaded its own already and
    // makes no calls here.
    other.LoadConfig(writeConfig(QString::fromStdString(fakes::otherTestPki().caCert)));
    other.UF = nfe.UF;
    other.CaminhoCertificado = nfe.CaminhoCertificado;
    other.SenhaCertificado = nfe.SenhaCertificado;
    try {
        other.StatusDoServico();
        // A transport failure is thrown to the caller, not returned as EXCEPTION text like a SOAP
        // fault.
        FAIL() << "a server outside the configured authorities must be refused";
    } catch (const TransportFailure& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(nfe.SenhaCertificado));
    }
    EXPECT_EQ(sefaz.requestCount(), 0);
}

TEST_F(NFeComponentTest, NfceComponentUsesTheNfceAddresses) {
    NFCeComponent nfce;
    nfce.LoadConfig(configPath);
    nfce.UF = QStringLiteral("SP");
    nfce.CaminhoCertificado = nfe.CaminhoCertificado;
    nfce.SenhaCertificado = nfe.SenhaCertificado;
    // Only NF-e addresses configured: the NFC-e component says so and sends nothing.
    EXPECT_TRUE(nfce.StatusDoServico().startsWith(QStringLiteral("EXCEPTION|EConfiguracao|")));
    EXPECT_EQ(sefaz.requestCount(), 0);
    QSettings ini(configPath, QSettings::IniFormat);
    // The same service and state as for NF-e, but with the NFCe prefix in the key, which is what
    // this component looks up.
    ini.setValue(QStringLiteral("Servidores/NFCe_SP_2_NFeStatusServico4"), sefaz.baseUrl() + QStringLiteral("/nfce/NFeStatusServico4"));
    ini.sync();
    nfce.LoadConfig(configPath);
    EXPECT_EQ(tag(nfce.StatusDoServico(), QStringLiteral("cStat")), QStringLiteral("107"));
    EXPECT_EQ(sefaz.requests().last().path, QStringLiteral("/nfce/NFeStatusServico4"));
}

TEST_F(NFeComponentTest, ConfigurationAndCertificateSettings) {
    NFeComponent c;
    EXPECT_THROW(c.LoadConfig(dir->filePath(QStringLiteral("nao-existe.ini"))), ComponentError);
    const QString bad = dir->filePath(QStringLiteral("ruim.ini"));
    QFile f(bad);
    f.open(QIODevice::WriteOnly);
    // The environment value 7 is not accepted; set-up uses 2, which Ambiente() reports as
    // Homologação below.
    f.write("[Geral]\nAmbiente=7\n");
    f.close();
    EXPECT_THROW(c.LoadConfig(bad), ComponentError);
    EXPECT_EQ(nfe.Ambiente(), QStringLiteral("Homologação"));
    EXPECT_GT(nfe.VencimentoCertificado(), QDateTime::currentDateTimeUtc());
    // The change stays in this fixture's component, so the wrong password does not reach other
    // tests.
    nfe.SenhaCertificado = QStringLiteral("errada");
    try {
        nfe.VencimentoCertificado();
        FAIL() << "a wrong certificate password must raise";
    } catch (const ComponentError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("errada")));
    }
}

}  // namespace
