// Creates the databases the tests start from, each with its log file, in the folder given: the empty
// schema (schema.db) and the demo plant (demo.db). The demo plant's rows are dated from the day it is
// made, written to demo.day (yyyy-MM-dd) so that a test run on a later day knows it; the demo plants the
// tests made for later days (folders demo-yyyy-MM-dd) are dropped.
//
//   korva-templates FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "db/database_files.h"
#include "platform/db/dates.h"

namespace {

// Made under a passing name and renamed when whole, so that an interrupted build leaves no half database
// under the name the tests copy.
void create(const QDir& folder, const QString& name, bool demo) {
    const QString part = folder.filePath(name + ".part.db"), partLog = folder.filePath(name + ".part-log.db");
    const QString file = folder.filePath(name + ".db"), log = folder.filePath(name + "-log.db");
    for (const QString& db : {part, partLog})
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(db + suffix);
    // What a reader left beside the earlier database would be taken for the new one's.
    for (const QString& db : {file, log})
        for (const char* suffix : {"-wal", "-shm"}) QFile::remove(db + suffix);
    korva::dbfiles::createDatabase(part, demo);
    for (const auto& [from, to] : {std::pair{part, file}, std::pair{partLog, log}}) {
        QFile::remove(to);
        if (!QFile::rename(from, to))
            throw std::runtime_error(QString("cannot rename %1 to %2").arg(from, to).toStdString());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korva-templates FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        if (!folder.mkpath(".")) throw std::runtime_error("cannot create the folder " + std::string(argv[1]));
        // The demo plants the tests made for later days came from the scripts as they were.
        for (const QString& made : folder.entryList({"demo-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(folder.filePath(made)).removeRecursively();
        create(folder, "schema", false);
        // Made again when midnight passed while it was being made: every row must be of one day.
        QDate day;
        do {
            day = db::serverNow().date();
            create(folder, "demo", true);
        } while (db::serverNow().date() != day);
        QFile f(folder.filePath("demo.day"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(day.toString(Qt::ISODate).toLatin1()) < 0)
            throw std::runtime_error("cannot write " + folder.filePath("demo.day").toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korva-templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
