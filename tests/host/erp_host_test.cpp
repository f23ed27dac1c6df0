// erp-host as a user runs it: create the demo database, open each module's main window offscreen, and
// report a missing module or export by name with a non-zero exit.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct HostRun {
    int code;
    QString out;
};

HostRun host(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(ERP_HOST, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
}

class ErpHost : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = dir_.filePath("demo.db");
        const HostRun r = host({"--init-db", db_, "--demo"});
        ASSERT_EQ(r.code, 0) << r.out.toStdString();
    }
    QTemporaryDir dir_;
    QString db_;
};

TEST_F(ErpHost, EachModuleOpensItsMainWindow) {
    struct {
        const char* module;
        bool modal;
    } cases[] = {{"cattlebill", false}, {"supplyrecv", true}, {"salesnotes", false}, {"cattlebill", true}};
    for (const auto& c : cases) {
        const QString png = dir_.filePath(QString("%1-%2.png").arg(c.module).arg(c.modal));
        QStringList args{"--db", db_, "--module", c.module, "--modules-dir", MODULES_DIR, "--screenshot", png};
        if (c.modal) args << "--modal";
        const HostRun r = host(args);
        EXPECT_EQ(r.code, 0) << c.module << ": " << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(png)) << r.out.toStdString();
        QImage img(png);
        EXPECT_FALSE(img.isNull()) << c.module;
        EXPECT_GT(img.width(), 100);
    }
}

TEST_F(ErpHost, AWindowIsOpenedByItsFormName) {
    const QString png = dir_.filePath("ordens.png");
    const HostRun r = host({"--db", db_, "--module", "cattlebill", "--modules-dir", MODULES_DIR, "--window", "F_OrdemCompra",
                            "--screenshot", png});
    EXPECT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    const HostRun nenhuma = host({"--db", db_, "--module", "cattlebill", "--modules-dir", MODULES_DIR, "--window", "F_Nenhuma"});
    EXPECT_EQ(nenhuma.code, 1);
    EXPECT_TRUE(nenhuma.out.contains("module cattlebill has no window F_Nenhuma")) << nenhuma.out.toStdString();
}

TEST_F(ErpHost, MissingModuleOrExportIsReportedByName) {
    const HostRun missing = host({"--db", db_, "--module", "cattlebill", "--modules-dir", dir_.filePath("nothing")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_TRUE(missing.out.contains("module cattlebill could not be loaded")) << missing.out.toStdString();

    const HostRun noExport = host({"--db", db_, "--module", "cattlebill", "--modules-dir", NOEXPORT_DIR});
    EXPECT_EQ(noExport.code, 3);
    EXPECT_TRUE(noExport.out.contains("module cattlebill has no export Ex_F_Faturamento")) << noExport.out.toStdString();

    const HostRun unknown = host({"--db", db_, "--module", "payroll"});
    EXPECT_EQ(unknown.code, 2);
}

TEST_F(ErpHost, SecondInitOfTheSameFileIsRefused) {
    const HostRun again = host({"--init-db", db_, "--demo"});
    EXPECT_NE(again.code, 0);
    EXPECT_TRUE(again.out.contains("already exists")) << again.out.toStdString();
}

}  // namespace
