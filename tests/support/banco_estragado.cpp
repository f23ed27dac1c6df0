/*
 * Makes database files that fail in two ways, one by overwriting bytes in place and one by putting
 * a copy where writing is refused. The copy's constructor tries to take write access away and may
 * not succeed, so a test asks valida() before relying on it.
 */
#include "tests/support/banco_estragado.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace korva::test {

namespace {
// Puts "-log" before the last suffix: "x.db" gives "x-log.db" in the same folder.
QString logDe(const QString& banco) {
    const QFileInfo f(banco);
    return f.dir().filePath(f.completeBaseName() + "-log." + f.suffix());
}
}  // namespace

void danificaBanco(const QString& path) {
    QFile f(path);
    // ReadWrite keeps the rest of the content, where WriteOnly would truncate the file; only bytes
    // 100 to 4099 change.
    if (!f.open(QIODevice::ReadWrite)) return;
    f.seek(100);
    f.write(QByteArray(4000, '\x5a'));
}

SomenteLeitura::SomenteLeitura(const QString& banco) {
    QDir(dir_.path()).mkpath("origem");
    const QString origem = dir_.filePath("origem/" + QFileInfo(banco).fileName());
    QFile::copy(banco, origem);
    if (QFileInfo::exists(logDe(banco))) QFile::copy(logDe(banco), logDe(origem));
    path_ = origem;
    if (geteuid() == 0) {
        QDir(dir_.path()).mkpath("ro");
        const QString ro = dir_.filePath("ro");
        // The bind comes first and the remount then makes that mount alone read-only. If either
        // fails, path_ still names the writable copy.
        if (QProcess::execute("mount", {"--bind", dir_.filePath("origem"), ro}) != 0) return;
        // Noted before the remount, so the destructor unmounts even when the remount fails.
        montagem_ = ro;
        if (QProcess::execute("mount", {"-o", "remount,ro,bind", ro}) == 0) path_ = ro + "/" + QFileInfo(banco).fileName();
    } else {
        for (const QString& f : {origem, logDe(origem)})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

// Unmounts in the body, before the member dir_ removes the folder that holds the mount point.
SomenteLeitura::~SomenteLeitura() {
    if (!montagem_.isEmpty()) QProcess::execute("umount", {montagem_});
}

bool SomenteLeitura::valida() const { return QFileInfo::exists(path_) && !QFile(path_).open(QIODevice::ReadWrite); }

}  // namespace korva::test
