// erp-host: stands in for the ERP host program. It creates a database, or opens one with its own session,
// leaves its session parameters for the module, loads the module, hands it the session (DBSync), opens
// its main window through the window export and unloads it (LibExit).
//
//   erp-host --init-db PATH [--demo]           (PATH a file, or a server's postgresql:// URI)
//   erp-host --db PATH --module NAME [--modal] [--language N] [--company N] [--user NAME]
//            [--modules-dir DIR] [--screenshot FILE] [--window NAME]
#include <functional>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "db/database_files.h"
#include "db/pg_schema.h"
#include "platform/db/dates.h"
#include "platform/db/settings.h"
#include "host/fecha_janelas.h"
#include "host/host_session.h"
#include "host/qt_idioma.h"
#include "host/sonda.h"
#include "platform/db/log_file.h"

namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();
using WindowFn = void (*)(void*, bool);
// Opens a window the module registers by its form name; false when it registers none by that name.
using NamedWindowFn = bool (*)(const char*, bool);

int fail(int code, const QString& text) {
    std::fprintf(stderr, "erp-host: %s\n", text.toLocal8Bit().constData());
    return code;
}

QWidget* mainWindowShown() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->inherits("QMenu")) return w;
    return nullptr;
}

bool saveScreenshot(const QString& file) {
    QWidget* w = mainWindowShown();
    if (!w) return false;
    return w->grab().save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    // Local date-times are built for every date read from the database; with TZ unset glibc re-reads the
    // zone file each time. Naming it once keeps the same zone without that cost.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    // The clock is read once here: a KORVA_HOJE that is no date stops the host before it touches a file.
    db::localNow();
    // Declared before the application object so that the module is unloaded after it: objects the module
    // left with the application (event filters, parented helpers) are destroyed while its code is there.
    host::ModuleLibrary lib;
    // Without a display the host runs offscreen (creating a database needs none either).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("erp-host");
    host::instalaSondaDeTeste();
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({"init-db", "Create a database from the schema.", "path"});
    p.addOption({"demo", "With --init-db: load the demo plant."});
    p.addOption({"db", "The database to open.", "path"});
    p.addOption({"module", "cattlebill, supplyrecv or salesnotes.", "name", "cattlebill"});
    p.addOption({"modules-dir", "Folder of the module libraries.", "dir"});
    p.addOption({"modal", "Open the main window modally (with the clock check)."});
    p.addOption({"language", "1 Portuguese, 2 Spanish, 3 English.", "n", "1"});
    p.addOption({"company", "Default company.", "n", "1"});
    p.addOption({"user", "Database user.", "name", "FATURISTA"});
    p.addOption({"screenshot", "Write a PNG of the main window and close it.", "file"});
    p.addOption({"window", "Open the module's window of this form name instead of its main window.", "name"});
    p.process(app);

    if (p.isSet("init-db")) {
        const QString target = p.value("init-db");
        if (target.startsWith("postgresql://") || target.startsWith("postgres://")) {
            try {
                const korva::dbfiles::ServerDatabase made = korva::dbfiles::createServerDatabase(target, p.isSet("demo"));
                for (const auto& v : made.refusedViews)
                    std::printf("View left out (the server lacks what it calls): %s\n", qPrintable(v.view));
                if (p.isSet("demo"))
                    std::printf("Demo plant loaded: %d statements (no master database on a server yet: its link "
                                "needs database links there)\n",
                                made.demoStatements);
            } catch (const std::exception& e) {
                return fail(1, QString::fromUtf8(e.what()));
            }
            std::printf("Database created on the server\n");
            return 0;
        }
        try {
            korva::dbfiles::createDatabase(p.value("init-db"), p.isSet("demo"));
            if (p.isSet("demo")) {
                // The demo plant's master database, which the link MASTER reaches (setting database/master).
                const QString master = korva::dbfiles::demoMasterPath(p.value("init-db"));
                korva::dbfiles::createDatabase(master, korva::dbfiles::schemaFiles(), korva::dbfiles::masterFiles());
                korva::setSetting("database/master", master);
                std::printf("Master database created: %s (setting database/master)\n", qPrintable(master));
            }
        } catch (const std::exception& e) {
            return fail(1, QString::fromUtf8(e.what()));
        }
        std::printf("Database created: %s\n", qPrintable(p.value("init-db")));
        return 0;
    }
    if (!p.isSet("db")) return fail(1, "nothing to do: give --init-db PATH or --db PATH --module NAME");
    // A database copied or restored without its log file gets a new one with the schema's log tables.
    db::setLogFileMaker(korva::dbfiles::makeLogFile);

    host::Options o;
    // A server's libpq URI as given; a file by its absolute path.
    const bool servidor = p.value("db").startsWith("postgresql://") || p.value("db").startsWith("postgres://");
    o.dbPath = servidor ? p.value("db") : QFileInfo(p.value("db")).absoluteFilePath();
    o.module = p.value("module");
    o.modulesDir = p.isSet("modules-dir") ? p.value("modules-dir")
                                          : QDir(QCoreApplication::applicationDirPath()).filePath("../modules");
    o.user = p.value("user");
    o.modal = p.isSet("modal");
    o.screenshot = p.value("screenshot");
    if (const host::OptionError bad = host::validateOptions(o, p.value("language"), p.value("company")); bad.code)
        return fail(bad.code, bad.message);
    // Qt's own dialogs speak the session's language; without Qt's translations installed they stay in English.
    if (host::installQtTranslation(o.language).isEmpty())
        std::fprintf(stderr, "Qt's translations for language %d are not installed (Debian qt6-translations-l10n)\n",
                     o.language);

    const QString exportName = host::windowExport(o.module);
    if (exportName.isEmpty()) return fail(2, QString("unknown module %1").arg(o.module));
    if (!servidor && !QFileInfo::exists(o.dbPath)) return fail(1, db::openFailureText(o.dbPath, SQLITE_CANTOPEN));

    db::ConnectionPtr session;
    try {
        session = host::openSession(o);
        host::writeSessionRows(*session, o);
    } catch (const std::exception& e) {
        return fail(1, QString::fromUtf8(e.what()));
    }

    QString error;
    if (!lib.load(o.modulesDir, o.module, &error))
        return fail(2, QString("module %1 could not be loaded: %2").arg(o.module, error));
    auto dbSync = reinterpret_cast<DBSyncFn>(lib.symbol("DBSync"));
    auto libExit = reinterpret_cast<LibExitFn>(lib.symbol("LibExit"));
    auto window = reinterpret_cast<WindowFn>(lib.symbol(exportName.toUtf8().constData()));
    // --window NAME: the named window takes the main window's place.
    const QByteArray nomeJanela = p.value("window").toUtf8();
    NamedWindowFn namedWindow = nullptr;
    if (p.isSet("window")) {
        namedWindow = reinterpret_cast<NamedWindowFn>(lib.symbol("Ex_AbreJanela"));
        if (!namedWindow) return fail(3, QString("module %1 has no export Ex_AbreJanela").arg(o.module));
    }
    auto abre = [&](bool modal) {
        if (!namedWindow) {
            window(nullptr, modal);
            return;
        }
        if (!namedWindow(nomeJanela.constData(), modal))
            throw std::runtime_error(QString("module %1 has no window %2").arg(o.module, p.value("window")).toStdString());
    };
    for (const auto& [fn, name] : {std::pair<void*, QString>{reinterpret_cast<void*>(dbSync), "DBSync"},
                                   {reinterpret_cast<void*>(libExit), "LibExit"},
                                   {reinterpret_cast<void*>(window), exportName}}) {
        if (!fn) return fail(3, QString("module %1 has no export %2").arg(o.module, name));
    }

    int rc = 0;
    try {
        dbSync(nullptr, session->session(), nullptr);
        if (!o.screenshot.isEmpty()) {
            // Offscreen run: picture the main window once it is up, then close it. A window still being set up
            // (its show can run events before it is on screen) is waited for, up to ten seconds.
            int tentativas = 50;
            // A window whose show runs events may be pictured and closed before the event loop starts: the
            // loop is then not entered at all (a quit asked before it starts would be lost).
            bool fotografada = false;
            std::function<void()> shoot = [&] {
                if (!mainWindowShown() && --tentativas > 0) {
                    QTimer::singleShot(200, shoot);
                    return;
                }
                if (!mainWindowShown())
                    rc = fail(4, "no main window was shown to write to " + o.screenshot);
                else if (saveScreenshot(o.screenshot))
                    std::printf("Main window written to %s\n", qPrintable(o.screenshot));
                else
                    rc = fail(4, "the screenshot cannot be written to " + o.screenshot);
                if (o.modal) {
                    if (QWidget* w = QApplication::activeModalWidget()) w->close();
                    return;
                }
                // Only what is on show is closed: a window a module made and never showed was never opened,
                // and has nothing to ask or put back.
                fotografada = true;
                host::closeShownWindows();
                QApplication::quit();
            };
            QTimer::singleShot(200, shoot);
            abre(o.modal);
            if (!o.modal && !fotografada) app.exec();
        } else {
            abre(o.modal);
            if (!o.modal) app.exec();
        }
    } catch (const std::exception& e) {
        rc = fail(1, QString::fromUtf8(e.what()));
    }
    libExit();
    // The session's SQL functions point into the module: the host's own come back while the module's code
    // is still loaded (replacing a function runs the old one's clean-up, which is module code). The library
    // itself is unloaded after the application object.
    session->registerFunctions();
    return rc;
}
