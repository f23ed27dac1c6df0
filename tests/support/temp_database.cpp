#include "tests/support/temp_database.h"

#include "tests/support/database_templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "db/database_files.h"
#include "platform/db/dates.h"
#include "korva_paths.h"

namespace korva::test {

namespace {

QString logOf(const QString& path) { return path.left(path.size() - 3) + "-log.db"; }

}  // namespace

// The build's demo plant is of the day it was built; on a later day the tests get one made for that day,
// once, in a folder of its own beside it (the first test process to need it makes it; a folder appears whole
// or not at all, so the others either find it or make their own and drop it). The folder's name carries the
// time of the build's demo plant, so that a day's plant made before the schema or the demo changed is made
// again rather than used; such older folders of the same day are dropped.
QString demoTemplateForToday() {
    const QDate today = db::serverNow().date();
    if (demoTemplateDay() == today) return demoTemplate();
    QDir templates(QFileInfo(demoTemplate()).absolutePath());
    const QString day = "demo-" + today.toString(Qt::ISODate);
    const QString name = day + "-" + QString::number(QFileInfo(demoTemplate()).lastModified().toSecsSinceEpoch());
    const QString made = templates.filePath(name + "/demo.db");
    if (QFileInfo::exists(made)) return made;
    for (const QString& old : templates.entryList({day, day + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (old != name && old.count(QLatin1Char('-')) <= name.count(QLatin1Char('-')))
            QDir(templates.filePath(old)).removeRecursively();
    QTemporaryDir part(templates.filePath(name + "-XXXXXX"));
    if (!part.isValid()) throw std::runtime_error("cannot create a folder in " + templates.path().toStdString());
    korva::dbfiles::createDatabase(part.filePath("demo.db"), true);
    // Another process may have made it meanwhile: then its folder stays and this one goes.
    if (QDir().rename(part.path(), templates.filePath(name))) part.setAutoRemove(false);
    if (!QFileInfo::exists(made)) throw std::runtime_error("cannot create " + made.toStdString());
    return made;
}

QString schemaTemplate() { return QStringLiteral(KORVA_TEMPLATE_DIR "/schema.db"); }
QString demoTemplate() { return QStringLiteral(KORVA_TEMPLATE_DIR "/demo.db"); }

QDate demoTemplateDay() {
    QFile f(QStringLiteral(KORVA_TEMPLATE_DIR "/demo.day"));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("the build made no demo plant: " + f.fileName().toStdString());
    return QDate::fromString(QString::fromLatin1(f.readAll()).trimmed(), Qt::ISODate);
}

void copyDatabase(const QString& from, const QString& to) {
    for (const auto& [source, target] : {std::pair{from, to}, std::pair{logOf(from), logOf(to)}}) {
        QFile::remove(target);
        if (!QFile::copy(source, target))
            throw std::runtime_error(QString("cannot copy %1 to %2").arg(source, target).toStdString());
        // The build's files may be read-only; the test's copy is written to.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
}

db::ConnectionPtr openHostSession(const QString& path, const QString& user, bool demo) {
    db::ConnectionPtr c = db::Connection::open(path);
    c->setSessionValue("USER", user);
    c->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    if (demo) c->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
    return c;
}

TempDatabase::TempDatabase(bool demo, const QString& user) {
    path_ = dir_.filePath("test.db");
    copyDatabase(demo ? demoTemplateForToday() : schemaTemplate(), path_);
    host_ = openHostSession(path_, user, demo);
    database_ = std::make_unique<db::Database>("Data_Base");
    database_->setHandle(host_->handle());
    db::setDefaultDatabase(database_.get());
}

TempDatabase::~TempDatabase() {
    if (db::defaultDatabase() == database_.get()) db::setDefaultDatabase(nullptr);
    database_.reset();
    host_.reset();
}

}  // namespace korva::test
