// erp-host as a user runs it: create the demo database, open each module's main window offscreen, and
// report a missing module or export by name with a non-zero exit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "db/pg_schema.h"
#include "platform/db/pg_session.h"
#include "tests/support/banco_estragado.h"
#include "tests/support/pg_cluster.h"

namespace {

struct HostRun {
    int code;
    QString out;
};

HostRun host(const QStringList& args, std::initializer_list<std::pair<QString, QString>> ambiente = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [nome, valor] : ambiente) env.insert(nome, valor);
    // The demo's creation records its master database in the settings: in a file of these runs' own, never
    // in the one the other tests share.
    static QTemporaryDir configuracao;
    env.insert("KORVA_SETTINGS_FILE", configuracao.filePath("korva-erp.ini"));
    p.setProcessEnvironment(env);
    p.start(ERP_HOST, args);
    // A run that does not end by itself is a failure of its own, not the status of a process still running.
    if (!p.waitForFinished(60000)) return {-2, "still running after 60 s: " + args.join(' ')};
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

// The demo plant comes with its master database beside it, named in the settings for the link MASTER.
TEST_F(ErpHost, TheDemoPlantsMasterDatabaseHoldsItsThirdOrder) {
    const QString master = dir_.filePath("demo-master.db");
    ASSERT_TRUE(QFileInfo::exists(master));
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(master.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h,
                                 "SELECT COUNT(*) FROM \"KORVA_VEN.ITEM_PEDIDO_LOTE\" L JOIN \"KORVA_VEN.ITEM_PEDIDO\" I"
                                 " ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = 6603",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(h);
    const HostRun again = host({"--init-db", dir_.filePath("outra.db"), "--demo"});
    EXPECT_TRUE(again.out.contains("outra-master.db")) << again.out.toStdString();
}

// The day KORVA_HOJE names is the whole process's: the demo plant made under it is dated from it (its
// slaughter, order 81, is that day's); a value that is no date stops the process, the variable named.
TEST(ErpHostClock, TheDemoPlantIsDatedFromTheDayTheEnvironmentSets) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dia.db");
    const HostRun r = host({"--init-db", path, "--demo"}, {{"KORVA_HOJE", "2027-01-01T10:00:00"}});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT DATA_ABATE FROM \"KORVA_PEC.ORDEM_COMPRA_GADO\" WHERE ID_ORDEM_COMPRA_GADO = 81",
                                 -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(QDate::fromJulianDay(qint64(sqlite3_column_double(st, 0))), QDate(2027, 1, 1));
    sqlite3_finalize(st);
    sqlite3_close(h);

    const HostRun errado = host({"--init-db", dir.filePath("errado.db"), "--demo"}, {{"KORVA_HOJE", "2027-02-30"}});
    EXPECT_EQ(errado.code, 1);
    EXPECT_TRUE(errado.out.contains("KORVA_HOJE=2027-02-30")) << errado.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("errado.db")));
}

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
    for (const auto& [modulo, janela] : {std::pair{"cattlebill", "F_OrdemCompra"}, {"cattlebill", "F_NotaEntrada"},
                                         {"salesnotes", "F_CertificadoInspecao"},
                                         {"salesnotes", "F_CertificadoInspecaoAvulsa"},
                                         {"supplyrecv", "F_Titulo_Pagar"}, {"cattlebill", "F_Titulo_Pagar"},
                                         {"cattlebill", "F_Nota_Avulsa"}}) {
        const QString png = dir_.filePath(QString(janela) + ".png");
        const HostRun r = host({"--db", db_, "--module", modulo, "--modules-dir", MODULES_DIR, "--window", janela,
                                "--screenshot", png});
        EXPECT_EQ(r.code, 0) << janela << ": " << r.out.toStdString();
        EXPECT_FALSE(QImage(png).isNull()) << janela;
    }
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

namespace {

// Options out of their ranges are refused with a message and exit 1, before anything opens.
TEST_F(ErpHost, BadOptionsAreRefused) {
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {{{"--language", "99"}, "--language 99 is not accepted"},
                 {{"--language", "abc"}, "--language abc is not accepted"},
                 {{"--language", "0"}, "--language 0 is not accepted"},
                 {{"--company", "-1"}, "--company -1 is not accepted"},
                 {{"--company", "99999999999"}, "--company 99999999999 is not accepted"},
                 {{"--company", "1x"}, "--company 1x is not accepted"}};
    for (const auto& c : cases) {
        const HostRun r = host(QStringList{"--db", db_, "--modules-dir", MODULES_DIR} + c.args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_TRUE(r.out.contains(c.message)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Main window written"));
    }
    const HostRun shot = host({"--db", db_, "--modules-dir", MODULES_DIR, "--screenshot", "/nonexistent/x.png"});
    EXPECT_EQ(shot.code, 4);
    EXPECT_TRUE(shot.out.contains("the screenshot cannot be written to /nonexistent/x.png")) << shot.out.toStdString();
}

// A file that is not a database is refused by name and left as it was: an empty one, one of other bytes,
// and a log file of other bytes beside a good database.
TEST_F(ErpHost, FilesThatAreNotDatabasesAreRefusedByNameAndKept) {
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QString empty = dir_.filePath("empty.db"), text = dir_.filePath("text.db");
    write(empty, {});
    write(text, "not a database at all\n");
    const QString copy = dir_.filePath("copy.db"), copyLog = dir_.filePath("copy-log.db");
    ASSERT_TRUE(QFile::copy(db_, copy));
    write(copyLog, "no log either\n");
    const QString copy2 = dir_.filePath("copy2.db"), emptyLog = dir_.filePath("copy2-log.db");
    ASSERT_TRUE(QFile::copy(db_, copy2));
    write(emptyLog, {});
    const struct {
        QString db, named;
        QByteArray before;
    } cases[] = {{empty, empty, {}},
                 {text, text, "not a database at all\n"},
                 {copy, copyLog, "no log either\n"},
                 {copy2, emptyLog, {}}};
    for (const auto& c : cases) {
        const HostRun r = host({"--db", c.db, "--modules-dir", MODULES_DIR, "--screenshot", dir_.filePath("x.png")});
        EXPECT_EQ(r.code, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("O banco de dados " + c.named + " está danificado ou não é um banco de dados"))
            << r.out.toStdString();
        QFile f(c.named);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.before) << c.named.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("empty-log.db")));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("text-log.db")));
}

// A database out of reach, damaged or that cannot be written: the user reads, in Portuguese, which file and
// what to do, never the engine's English.
TEST_F(ErpHost, ADatabaseOutOfReachDamagedOrReadOnlySaysWhichFileAndWhatToDo) {
    // Damaged: the schema's page overwritten past the file's header.
    const QString danificado = dir_.filePath("danificado.db");
    ASSERT_TRUE(QFile::copy(db_, danificado));
    korva::test::danificaBanco(danificado);
    const korva::test::SomenteLeitura leitura(db_);
    const struct {
        QString db;
        const char* diz;
    } casos[] = {{dir_.filePath("pasta-que-nao-existe/demo.db"), "não existe ou não pode ser acessado"},
                 {danificado, "está danificado ou não é um banco de dados"},
                 {leitura.path(), "está somente para leitura"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.db.toStdString());
        if (c.db == leitura.path() && !leitura.valida()) {
            ADD_FAILURE() << "no read-only file could be made here";
            continue;
        }
        const HostRun r = host({"--db", c.db, "--modules-dir", MODULES_DIR, "--screenshot", dir_.filePath("x.png")});
        EXPECT_EQ(r.code, 1) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.db)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.diz))) << r.out.toStdString();
        for (const char* ingles : {"unable to open", "malformed", "readonly", "not a database"})
            EXPECT_FALSE(r.out.contains(ingles)) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("Main window written"));
    }
}

}  // namespace

namespace {

QStringList tablesOf(const QString& file) {
    QStringList out;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

// A database copied without its log file opens: the host makes an empty log file with the schema's log
// tables and says so once.
TEST_F(ErpHost, ACopiedDatabaseWithoutItsLogFileOpens) {
    const QString copy = dir_.filePath("copy.db"), log = dir_.filePath("copy-log.db");
    ASSERT_TRUE(QFile::copy(db_, copy));
    const QString png = dir_.filePath("copy.png");
    const QStringList args{"--db", copy, "--modules-dir", MODULES_DIR, "--screenshot", png};
    const HostRun first = host(args);
    EXPECT_EQ(first.code, 0) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("The log file " + log + " was missing: an empty one was created."))
        << first.out.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    EXPECT_EQ(tablesOf(log), tablesOf(dir_.filePath("demo-log.db")));
    const HostRun again = host(args);
    EXPECT_EQ(again.code, 0) << again.out.toStdString();
    EXPECT_FALSE(again.out.contains("was missing")) << again.out.toStdString();

    // Setting a password on a copy without its log file makes the same whole log file the host would.
    const QString other = dir_.filePath("other.db");
    ASSERT_TRUE(QFile::copy(db_, other));
    QProcess senha;
    senha.start(KORVA_SENHA, {"--db", other, "faturista"});
    senha.write("nova\n");
    senha.closeWriteChannel();
    ASSERT_TRUE(senha.waitForFinished(60000));
    EXPECT_EQ(senha.exitCode(), 0) << senha.readAllStandardError().toStdString();
    EXPECT_EQ(tablesOf(dir_.filePath("other-log.db")), tablesOf(dir_.filePath("demo-log.db")));
}

}  // namespace

namespace {

// A workstation pointed at the plant's server: the host reaches the server's database by its URI (no file
// of that name is looked for) and logs the user in there, refusing one the server does not know.
TEST(ErpHostServidor, TheHostLogsInOnTheServersDatabaseByItsUri) {
    KORVA_PG_CLUSTER(cluster);
    cluster->makeTemplate("korva_schema", [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        korva::dbfiles::createPostgresSchema(*s);
    });
    const QString uri = cluster->newDatabase("korva_schema");
    QTemporaryDir dir;
    const HostRun r = host({"--db", uri, "--user", "NINGUEM", "--modules-dir", MODULES_DIR, "--screenshot",
                            dir.filePath("x.png")});
    EXPECT_EQ(r.code, 1) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ORA-01017")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QString::fromUtf8("não existe ou não pode ser acessado"))) << r.out.toStdString();
    // A user the server knows is logged in there (what the window runs next waits for the server's dialect).
    db::PgSession::connect(uri)->execute("INSERT INTO ALL_USERS (USERNAME, USER_ID) VALUES ('FATURISTA', 1)");
    const HostRun conhecido = host({"--db", uri, "--modules-dir", MODULES_DIR, "--screenshot", dir.filePath("y.png")});
    EXPECT_FALSE(conhecido.out.contains("ORA-01017")) << conhecido.out.toStdString();
}

// `erp-host --init-db postgresql://...` makes the schema on an empty server database and refuses one that
// holds it; a demo load goes through the connection's dialect in one transaction, and a statement that
// fails stops it by its script and place, leaving the database as empty as it was given.
TEST(ErpHostServidor, InitDbMakesTheSchemaOnTheServerAndADemoThatFailsLeavesNothingHalfLoaded) {
    KORVA_PG_CLUSTER(cluster);
    auto schemas = [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        return s->select("SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'korva%'").rows[0][0].toLongLong() +
               s->select("SELECT COUNT(*) FROM pg_class WHERE relname = 'all_users'").rows[0][0].toLongLong();
    };
    const QString empty = cluster->newDatabase();
    const HostRun made = host({"--init-db", empty});
    ASSERT_EQ(made.code, 0) << made.out.toStdString();
    EXPECT_EQ(db::PgSession::connect(empty)->select("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").rows[0][0].toLongLong(), 0);
    const HostRun again = host({"--init-db", empty});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.out.contains("already holds the schema")) << again.out.toStdString();

    // A small plant of two scripts whose last statement breaks the index's key.
    const QString other = cluster->newDatabase();
    const std::vector<korva::dbfiles::SqlFile> bad = {
        {"base/indices.sql",
         "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, SIMBOLO) SELECT 1, NVL(NULL, 'Real'), '' FROM DUAL;\n"},
        {"base/repetido.sql", "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Repetido');\n"}};
    try {
        korva::dbfiles::createServerDatabase(other, korva::dbfiles::schemaFiles(), bad);
        ADD_FAILURE() << "the repeated key was loaded";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.text().startsWith("base/repetido.sql (statement 2 of 2 of the demo plant): ")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("VALUES (1, 'Repetido')")) << e.text().toStdString();
    }
    EXPECT_EQ(schemas(other), 0) << "neither rows nor schema are left";
    // The same database takes the plant once its scripts run; the rows as Oracle's SQL writes them.
    const auto loaded = korva::dbfiles::createServerDatabase(other, korva::dbfiles::schemaFiles(), {bad[0]});
    EXPECT_EQ(loaded.demoStatements, 1);
    EXPECT_EQ(db::PgSession::connect(other)
                  ->select("SELECT COUNT(*) FROM KORVA_FIN.INDICE WHERE DESCRICAO = 'Real' AND SIMBOLO IS NULL")
                  .rows[0][0]
                  .toLongLong(),
              1);

    // The demo plant itself: loaded whole, or stopped by its first statement the server cannot run yet,
    // named, with nothing left.
    const QString demo = cluster->newDatabase();
    const HostRun plant = host({"--init-db", demo, "--demo"});
    if (plant.code == 0) {
        EXPECT_GT(db::PgSession::connect(demo)->select("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").rows[0][0].toLongLong(), 0);
    } else {
        EXPECT_EQ(plant.code, 1);
        EXPECT_TRUE(plant.out.contains(QRegularExpression("\\.sql \\(statement \\d+ of \\d+ of the demo plant\\): ")))
            << plant.out.toStdString();
        EXPECT_EQ(schemas(demo), 0) << plant.out.toStdString();
    }
}

}  // namespace
