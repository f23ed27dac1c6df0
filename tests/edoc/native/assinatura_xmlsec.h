#pragma once
// The stored document's signature as the published tool checks it, where the tool is installed: xmlsec1
// --verify with the test authority, the signed element's Id attribute named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "tests/fakes/test_pki.h"

inline void verificaAssinaturaXmlsec(const QString& xml, const QString& elemento, const QDir& pasta) {
    const QString xmlsec = QStandardPaths::findExecutable("xmlsec1");
    if (xmlsec.isEmpty()) return;
    QFile arquivo(pasta.filePath("autorizado.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(xml.toUtf8());
    arquivo.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(xmlsec, {"--verify", "--trusted-pem", QString::fromStdString(fakes::testPki().caCert), "--id-attr:Id",
                     elemento, arquivo.fileName()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}
