#pragma once
// Shared set-up of the report tests: a fresh demo database, a scripted prompter whose surprises fail the
// test, a file opener that launches nothing, a temporary folder, and readers of the files written.
#include <gtest/gtest.h>
#include <unzip.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/korva_documentos.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace korva::test {

class ReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<TempDatabase>();
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::ScriptedPrompter::setFailureReporter([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        DefineAbridorArquivos([this](const QString& verbo, const QString& arquivo) {
            opened << verbo + ':' + arquivo;
            return openerAnswer;
        });
    }
    void TearDown() override {
        DefineAbridorArquivos({});
        ui::setExceptionHandler({});
        scope.reset();
        ui::ScriptedPrompter::setFailureReporter({});
    }

    db::Connection& c() { return db->database().connection(); }
    QString file(const QString& name) const { return dir.filePath(name); }

    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // One member of a zip archive (a spreadsheet's parts).
    static QByteArray zipMember(const QString& zipPath, const char* member) {
        unzFile zip = unzOpen(zipPath.toLocal8Bit().constData());
        if (!zip) return {};
        QByteArray data;
        if (unzLocateFile(zip, member, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
            char buf[4096];
            int n;
            while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0) data.append(buf, n);
            unzCloseCurrentFile(zip);
        }
        unzClose(zip);
        return data;
    }
    static QString sheet(const QString& xlsx) { return QString::fromUtf8(zipMember(xlsx, "xl/worksheets/sheet1.xml")); }
    static QString strings(const QString& xlsx) { return QString::fromUtf8(zipMember(xlsx, "xl/sharedStrings.xml")); }
    // The text of a PDF, as poppler extracts it.
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<TempDatabase> db;
    ui::ScriptedPrompter* prompts = nullptr;
    std::unique_ptr<ui::ScopedPrompter> scope;
    QTemporaryDir dir;
    QStringList opened;
    bool openerAnswer = true;
};

}  // namespace korva::test
