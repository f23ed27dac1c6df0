#pragma once
// The text of a PDF as pdftotext lays it out; "" when the tool is not installed.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace samples {

inline QString pdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace samples
