// Starts the fake tax authority, the fake mail sink, the fake bank-slip service and the fake document manager
// on 127.0.0.1 for the demo, with a test
// certificate authority made fresh in the data folder, and writes the components' configuration files
// (nfeConfig.ini, nfceConfig.ini, cteConfig.ini, mdfeConfig.ini) pointing at them. Runs until interrupted.
// The document manager listens where the demo's company 1 looks for it (127.0.0.1:8089, its group, user and
// password) unless --manager-port names another port.
//   korva-fake-services --dir <data folder> [--config-dir <folder of the configuration files>] [--manager-port N]
#include <csignal>
#include <cstdio>

#include <QGuiApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include "tests/fakes/fake_manager.h"
#include "tests/fakes/fake_plug_boleto.h"
#include "tests/fakes/fake_sefaz.h"
#include "tests/fakes/fake_smtp_sink.h"
#include "tests/fakes/test_pki.h"
#include "korva_paths.h"

namespace {

const QStringList kServices = {QStringLiteral("NFeAutorizacao4"),    QStringLiteral("NFeRetAutorizacao4"),
                               QStringLiteral("NFeStatusServico4"),  QStringLiteral("NFeConsultaProtocolo4"),
                               QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeInutilizacao4"),
                               QStringLiteral("CadConsultaCadastro4")};
const QStringList kCteServices = {QStringLiteral("CTeRecepcaoSincV4"), QStringLiteral("CTeStatusServicoV4"),
                                  QStringLiteral("CTeConsultaV4"), QStringLiteral("CTeRecepcaoEventoV4")};
const QStringList kMdfeServices = {QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("MDFeStatusServico"),
                                   QStringLiteral("MDFeConsulta"), QStringLiteral("MDFeRecepcaoEvento")};

void writeConfig(const QString& path, const QString& kind, const fakes::FakeSefaz& sefaz, const fakes::TestPki& pki,
                 const QString& dataDir, const QStringList& services = kServices) {
    QFile::remove(path);
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Geral/Ambiente"), 2);
    ini.setValue(QStringLiteral("Geral/ArquivoCA"), QString::fromStdString(pki.caCert));
    ini.setValue(QStringLiteral("Geral/DiretorioXmlDestinatario"), QDir(dataDir).filePath(QStringLiteral("destinatario")));
    ini.setValue(QStringLiteral("Email/ArquivoCA"), QString::fromStdString(pki.caCert));
    ini.setValue(QStringLiteral("NFe/IntervaloConsulta"), 5000);
    ini.setValue(QStringLiteral("NFe/NumeroTentativas"), 2);
    for (const QString& s : services)
        ini.setValue(QStringLiteral("Servidores/%1_Padrao_2_%2").arg(kind, s), sefaz.baseUrl() + QStringLiteral("/ws/") + s);
    // The QR code of the transport documents' forms points at the fake as well.
    if (services != kServices)
        ini.setValue(QStringLiteral("Servidores/%1_Padrao_2_QRCode").arg(kind), sefaz.baseUrl() + QStringLiteral("/qrcode"));
    ini.sync();
}

}  // namespace

int main(int argc, char** argv) {
    // The signals that end the program are taken synchronously, before any service thread starts.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // The documents served (DANFE, slips) are drawn with fonts, which need the GUI application; no screen
    // is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const auto option = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const QString dataDir = option(QStringLiteral("--dir"));
    if (dataDir.isEmpty()) {
        std::fprintf(stderr, "usage: korva-fake-services --dir <data folder> [--config-dir <folder>]\n");
        return 2;
    }
    const QString configDir = option(QStringLiteral("--config-dir")).isEmpty() ? dataDir : option(QStringLiteral("--config-dir"));
    QDir().mkpath(dataDir);
    const fakes::TestPki pki(QDir(dataDir).filePath(QStringLiteral("pki")).toStdString());
    fakes::FakeSefaz sefaz(pki, QStringLiteral(KORVA_FISCAL_SCHEMAS));
    fakes::FakeSmtpSink smtp(pki.serverCert, pki.serverKey);
    sefaz.addTaxpayer(QStringLiteral("11222333000181"), QStringLiteral("SP"), QStringLiteral("CLIENTE DEMONSTRACAO LTDA"),
                      QStringLiteral("111111111119"));
    writeConfig(QDir(configDir).filePath(QStringLiteral("nfeConfig.ini")), QStringLiteral("NFe"), sefaz, pki, dataDir);
    writeConfig(QDir(configDir).filePath(QStringLiteral("nfceConfig.ini")), QStringLiteral("NFCe"), sefaz, pki, dataDir);
    writeConfig(QDir(configDir).filePath(QStringLiteral("cteConfig.ini")), QStringLiteral("CTe"), sefaz, pki, dataDir, kCteServices);
    writeConfig(QDir(configDir).filePath(QStringLiteral("mdfeConfig.ini")), QStringLiteral("MDFe"), sefaz, pki, dataDir, kMdfeServices);

    // The slip service of the demo's "PM" account, with credentials of the fake's own, written where the
    // host reads its settings.
    const char* const cnpjSh = "11222333000181";
    const char* const tokenSh = "d0e1a2b3c4d5e6f708192a3b4c5d6e7f";
    fakes::FakePlugBoleto plugBoleto(pki, cnpjSh, tokenSh);
    {
        QString arquivo = qEnvironmentVariable("KORVA_SETTINGS_FILE");
        if (arquivo.isEmpty()) arquivo = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/korva-erp.ini";
        QSettings ini(arquivo, QSettings::IniFormat);
        const QString base = QString::fromStdString(plugBoleto.baseUrl());
        for (const char* chave : {"baseProducao", "baseHomologacao", "baseImpressaoProducao", "baseImpressaoHomologacao"})
            ini.setValue(QStringLiteral("plugBoleto/") + chave, base);
        ini.setValue(QStringLiteral("plugBoleto/cnpjSh"), cnpjSh);
        ini.setValue(QStringLiteral("plugBoleto/tokenSh"), tokenSh);
        ini.setValue(QStringLiteral("net/caBundle"), QString::fromStdString(pki.caCert));
        ini.sync();
        std::printf("serviço de boletos de teste: %s (configuração em %s)\n", base.toUtf8().constData(),
                    arquivo.toUtf8().constData());
    }
    // Company 1 of the demo issues its documents through the manager: its CNPJ and the credentials of its
    // NF-e parameters.
    const QString portaManager = option(QStringLiteral("--manager-port"));
    fakes::FakeManager manager({"12345678000195", "FRIGOVALE", "edoc", "edoc-local"}, "|",
                               portaManager.isEmpty() ? 8089 : portaManager.toInt());
    std::printf("gerenciador de documentos de teste: %s\n", manager.baseUrl().c_str());
    std::printf("autoridade fiscal de teste: %s\n", sefaz.baseUrl().toUtf8().constData());
    std::printf("servidor de e-mail de teste: 127.0.0.1:%d (STARTTLS)\n", smtp.port());
    std::printf("certificado A1 de teste: %s\n", pki.clientPfx.c_str());
    std::printf("configuração: %s\n", QDir(configDir).filePath(QStringLiteral("nfeConfig.ini")).toUtf8().constData());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    std::printf("%d mensagens recebidas pela autoridade, %zu pelo gerenciador, %zu e-mails\n", sefaz.requestCount(),
                manager.received().size(), smtp.mails().size());
    return 0;
}
