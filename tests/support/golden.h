#pragma once
// Golden texts: `texto` compared line by line with tests/<pasta>/<nome> of the source tree; with
// KORVA_GOLDEN=update in the environment the file is written instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include "korva_paths.h"

namespace korva::test {

inline void confereDourado(const QString& pasta, const QString& nome, const QString& texto) {
    const QString caminho = QString(KORVA_SOURCE_DIR) + "/tests/" + pasta + "/" + nome;
    if (qgetenv("KORVA_GOLDEN") == "update") {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split('\n'), obtido = texto.split('\n');
    for (int i = 0; i < std::max(esperado.size(), obtido.size()); ++i)
        ASSERT_EQ(obtido.value(i).toStdString(), esperado.value(i).toStdString()) << nome.toStdString() << " line " << i + 1;
}

}  // namespace korva::test
