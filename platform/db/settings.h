#pragma once
// Deployment settings (role password, scrambler key, service addresses, ...). They live in an INI file:
// $KORVA_SETTINGS_FILE, else korva-erp.ini in the user's configuration folder. Secrets read from here are
// never logged or shown.
#include <QString>
#include <QVariant>

namespace korva {

QString settingsFile();
QVariant setting(const QString& key, const QVariant& defaultValue = {});
void setSetting(const QString& key, const QVariant& value);  // writes the file
// Tests: a value that wins over the file for this process (an invalid QVariant removes the override).
void overrideSetting(const QString& key, const QVariant& value);

}  // namespace korva
