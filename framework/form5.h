#pragma once
// Routines shared by the windows of the module: the text scrambler that keeps the homologation seal of the
// bank-slip settings from being read or edited by eye, and the splitting routine the seal comparison uses.
#include <QString>
#include <QStringList>

// Mode "E" scrambles `texto` into hexadecimal digits (two for a random starting offset, two per character);
// mode "D" turns such digits back into the text. Any other mode gives an empty text. The key is
// `parteChamador` followed by the installation's scrambler key (setting "scrambler/key"), which must be the
// same in every module that reads the stored seals. This is no cipher: it only hides the text from the eye.
// Mode "D" raises on text that is not hexadecimal or shorter than four characters.
QString CifraTexto(const QString& modo, const QString& texto, const QString& parteChamador);

// Drops every line break of `texto`, then splits it at each character of `separadores`, keeping empty
// parts (also the one after a trailing separator). An empty text gives no parts.
QStringList SeparaTexto(const QString& texto, const QString& separadores);
