#include "host/qt_idioma.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace host {

QString installQtTranslation(int language, const QString& folder) {
    const char* names[] = {"pt_BR", "es", "en"};
    if (language < 1 || language > 3) return {};
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    const QString file = QDir(dir).filePath(QStringLiteral("qtbase_%1.qm").arg(QLatin1String(names[language - 1])));
    // Owned by the application: the texts stay translated for the whole session. Another language replaces
    // the one installed before (a translation keeps answering for texts the newer one lacks).
    static QPointer<QTranslator> installed;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        return {};
    }
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator;
    QCoreApplication::installTranslator(translator);
    return file;
}

}  // namespace host
