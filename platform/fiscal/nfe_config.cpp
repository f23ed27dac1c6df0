/*
 * Reads an INI file into a settings object once, then answers address lookups from the table held
 * in memory. Loading either returns an object that has passed the checks on file, environment and
 * server list, or throws with the file named in the message. The loader and the lookup both
 * upper-case the server keys, so the two must keep the same form or addresses stop being found.
 */
#include "platform/fiscal/nfe_config.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>

namespace fiscal {

NFeConfig NFeConfig::load(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable())
        throw std::runtime_error(("Arquivo de configuração não encontrado: " + file).toStdString());
    QSettings ini(file, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        throw std::runtime_error(("Arquivo de configuração inválido: " + file).toStdString());
    const QDir dir = info.absoluteDir();
    // An empty value stays empty, so "not set" can be told from a real path; resolving it would
    // yield the configuration file's own folder.
    const auto pathOf = [&](const QString& key) {
        const QString value = ini.value(key).toString().trimmed();
        return value.isEmpty() ? QString() : QDir::cleanPath(dir.absoluteFilePath(value));
    };
    NFeConfig c;
    c.path = info.absoluteFilePath();
    bool ok = true;
    // A missing key gives 2 and passes, while text that is no number clears ok and is refused
    // below.
    c.ambiente = ini.value(QStringLiteral("Geral/Ambiente"), 2).toInt(&ok);
    if (!ok || (c.ambiente != 1 && c.ambiente != 2))
        throw std::runtime_error(("Ambiente inválido (1 ou 2) em " + file).toStdString());
    c.schemaDir = pathOf(QStringLiteral("Geral/DiretorioEsquemas"));
    c.templatesDir = pathOf(QStringLiteral("Geral/DiretorioTemplates"));
    c.recipientDir = pathOf(QStringLiteral("Geral/DiretorioXmlDestinatario"));
    c.caFile = pathOf(QStringLiteral("Geral/ArquivoCA"));
    c.mailCaFile = pathOf(QStringLiteral("Email/ArquivoCA"));
    c.timeoutMs = ini.value(QStringLiteral("Geral/TimeOut"), 12000).toInt();
    c.intervaloConsulta = ini.value(QStringLiteral("NFe/IntervaloConsulta"), 5000).toInt();
    c.numeroTentativas = ini.value(QStringLiteral("NFe/NumeroTentativas"), 2).toInt();
    ini.beginGroup(QStringLiteral("Servidores"));
    // The value is read with the key as the file spells it; only the stored copy is upper-cased.
    for (const QString& key : ini.childKeys()) c.servers.insert(key.toUpper(), ini.value(key).toString().trimmed());
    ini.endGroup();
    if (c.servers.isEmpty())
        throw std::runtime_error(("Arquivo de configuração sem a seção [Servidores]: " + file).toStdString());
    return c;
}

QString NFeConfig::url(const QString& kind, const QString& authoriser, int environment, const QString& service) const {
    // For NFe, SP, 2 and NFeAutorizacao4 the tail is "_2_NFEAUTORIZACAO4":
    // NFE_SP_2_NFEAUTORIZACAO4 is tried first, then NFE_PADRAO_2_NFEAUTORIZACAO4. An entry present
    // but blank falls back too.
    const QString tail = QStringLiteral("_%1_%2").arg(environment).arg(service).toUpper();
    const QString exact = servers.value((kind + QLatin1Char('_') + authoriser).toUpper() + tail);
    return exact.isEmpty() ? servers.value((kind + QStringLiteral("_Padrao")).toUpper() + tail) : exact;
}

}  // namespace fiscal
