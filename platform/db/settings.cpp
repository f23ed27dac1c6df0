/*
 * Looks a key up in an in-memory override map first, then in the INI file, which is opened anew on
 * each call so that a changed path takes effect at once.
 */
#include "platform/db/settings.h"

#include <QDir>
#include <QMap>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace korva {

namespace {
QMutex g_mutex;
// Callers hold g_mutex for as long as they use the returned reference.
QMap<QString, QVariant>& overrides() {
    static QMap<QString, QVariant> m;
    return m;
}
}  // namespace

QString settingsFile() {
    const QString env = qEnvironmentVariable("KORVA_SETTINGS_FILE");
    if (!env.isEmpty()) return env;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + "/.config";
    return dir + "/korva-erp.ini";
}

QVariant setting(const QString& key, const QVariant& defaultValue) {
    {
        QMutexLocker lock(&g_mutex);
        auto it = overrides().find(key);
        if (it != overrides().end()) return *it;
    }
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

// Leaves the overrides alone, so an overridden key still reads back its override after this write.
void setSetting(const QString& key, const QVariant& value) {
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

void overrideSetting(const QString& key, const QVariant& value) {
    QMutexLocker lock(&g_mutex);
    if (value.isValid())
        overrides()[key] = value;
    else
        overrides().remove(key);
}

}  // namespace korva
