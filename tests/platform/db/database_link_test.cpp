// Database links: "TABLE@LINK", "seq.NEXTVAL@LINK" and "proc@LINK" reach another SQLite file attached under
// the link's name (setting "dblink/<LINK>"); an unconfigured link finds nothing and takes no writes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/routine_registry.h"
#include "platform/db/settings.h"
#include "tests/support/temp_database.h"

namespace {

// The same DDL runs on both files, so a row's text ('local' or 'filial ...') is what shows which
// file a statement reached.
const char* const kTable =
    "CREATE TABLE KORVA.UNIDADE_LINK (ID NUMBER PRIMARY KEY, NOME VARCHAR2(30), DATA DATE)";

// Each test gets a main database plus a second file, filial.db, with the same table but different
// rows. SetUp configures no link: a test sets the override it needs, and TearDown drops it.
class DatabaseLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(false);
        db_->host().execute(kTable);
        db_->host().execute("INSERT INTO KORVA.UNIDADE_LINK VALUES (1, 'local', SYSDATE)");
        remotePath_ = dir_.filePath("filial.db");
        // The handle is local to SetUp, so it is released before a test body links to the file.
        auto remote = db::Connection::open(remotePath_, true);
        remote->execute(kTable);
        remote->execute(
            "INSERT INTO KORVA.UNIDADE_LINK VALUES (1, 'filial um', TO_DATE('05/03/2026', 'DD/MM/YYYY'))");
        remote->execute("INSERT INTO KORVA.UNIDADE_LINK VALUES (2, 'filial dois', NULL)");
        // The sequence is created in the linked file alone, and its high start makes the numbers
        // it hands out easy to recognise.
        remote->execute("CREATE SEQUENCE KORVA.SQ_UNIDADE_LINK START WITH 500");
    }
    // An override is not tied to the fixture's database, so one left behind could reach the next
    // test; the unconfigured case depends on dblink/FILIAL being unset.
    void TearDown() override {
        for (const char* key : {"dblink/FILIAL", "dblink/MASTER", "database/master"})
            korva::overrideSetting(key, QVariant());
    }
    db::Connection& c() { return db_->database().connection(); }
    QString text(const QString& sql) { return c().scalar(sql).toString(); }

    // Members are destroyed in reverse order, so db_ goes before dir_ and the directory is removed
    // only after the test database is gone.
    QTemporaryDir dir_;
    QString remotePath_;
    std::unique_ptr<korva::test::TempDatabase> db_;
};

TEST_F(DatabaseLinks, ConfiguredLinkReadsWritesAndNumbersInTheLinkedFile) {
    korva::overrideSetting("dblink/FILIAL", remotePath_);
    db_->database().startTransaction();  // the link is attached inside an open transaction too
    // The link is written in lower case while the setting key is in upper case, so the match must
    // ignore case. ID 1 exists in both files with different names.
    EXPECT_EQ(text("SELECT NOME FROM KORVA.UNIDADE_LINK@filial WHERE ID = 1"), "filial um");
    EXPECT_EQ(text("SELECT TO_CHAR(u.DATA, 'DD/MM/YYYY') FROM korva.unidade_link@FILIAL u WHERE u.ID = 1"),
              "05/03/2026")
        << "dates of the linked file read as dates (the column shape is known)";
    EXPECT_EQ(text("SELECT l.NOME || '/' || r.NOME FROM KORVA.UNIDADE_LINK l, KORVA.UNIDADE_LINK@FILIAL r "
                   "WHERE r.ID = l.ID"),
              "local/filial um")
        << "a local and a linked table join in one statement";
    // The first NEXTVAL gives 500, so the insert below takes 501, the ID looked up after the
    // commit.
    EXPECT_EQ(c().scalar("SELECT KORVA.SQ_UNIDADE_LINK.NEXTVAL@FILIAL FROM DUAL").toLongLong(), 500);
    c().execute(
        "INSERT INTO KORVA.UNIDADE_LINK@FILIAL (ID, NOME) VALUES (KORVA.SQ_UNIDADE_LINK.NEXTVAL@FILIAL, "
        "'nova')");
    // The check below uses a separate connection, which cannot see the insert until it is
    // committed.
    db_->database().commit();

    auto remote = db::Connection::open(remotePath_);
    EXPECT_EQ(remote->scalar("SELECT NOME FROM KORVA.UNIDADE_LINK WHERE ID = 501").toString(), "nova");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM KORVA.UNIDADE_LINK").toLongLong(), 1)
        << "nothing written locally";

    // A procedure called through the link works on the linked file.
    db::Routine r;
    r.name = "KORVA_TESTE.PKG_LINK.RENOMEIA";
    r.kind = db::Routine::Kind::Procedure;
    r.maxArgs = 2;
    // The body names its table without a link, so the link on the call has to decide which file
    // call.connection() updates. Arguments count from 0: RENOMEIA@FILIAL(2, 'renomeada') gives id
    // 2 and n 'renomeada'.
    r.fn = [](db::RoutineCall& call) {
        call.connection().execute("UPDATE KORVA.UNIDADE_LINK SET NOME = :n WHERE ID = :id",
                                  {{"n", call.text(1)}, {"id", call.arg(0)}});
        return QVariant();
    };
    db::RoutineRegistry::instance().add(r);
    c().execute("BEGIN KORVA_TESTE.PKG_LINK.RENOMEIA@FILIAL(2, 'renomeada'); END;");
    EXPECT_EQ(remote->scalar("SELECT NOME FROM KORVA.UNIDADE_LINK WHERE ID = 2").toString(), "renomeada");
    EXPECT_EQ(text("SELECT NOME FROM KORVA.UNIDADE_LINK WHERE ID = 1"), "local");
}

TEST_F(DatabaseLinks, UnconfiguredLinkFindsNothingAndTakesNoWrites) {
    EXPECT_TRUE(c().select("SELECT NOME FROM KORVA.UNIDADE_LINK@FILIAL WHERE ID = 1").rows.isEmpty());
    // The outer join keeps the one local row with r.NOME null, so MAX is null and NVL yields
    // 'nenhum'.
    EXPECT_EQ(text("SELECT NVL(MAX(r.NOME), 'nenhum') FROM KORVA.UNIDADE_LINK l "
                   "LEFT JOIN KORVA.UNIDADE_LINK@FILIAL r ON r.ID = l.ID"),
              "nenhum");
    // RENOMEIA is not registered by this test, so the expected error must be about the link,
    // whether or not another test has added the routine.
    const char* const refused[] = {
        "INSERT INTO KORVA.UNIDADE_LINK@FILIAL (ID, NOME) VALUES (9, 'perdida')",
        "SELECT KORVA.SQ_UNIDADE_LINK.NEXTVAL@FILIAL FROM DUAL",
        "BEGIN KORVA_TESTE.PKG_LINK.RENOMEIA@FILIAL(1, 'x'); END;",
    };
    for (const char* sql : refused) {
        try {
            c().execute(sql);
            ADD_FAILURE() << sql << " was not refused";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.text().contains("ORA-02019")) << sql << ": " << e.text().toStdString();
        }
    }
    // A file configured later is read from then on.
    korva::overrideSetting("dblink/FILIAL", remotePath_);
    // The same session has already queried this link while it was unconfigured, so that outcome
    // must not be remembered.
    EXPECT_EQ(text("SELECT NOME FROM KORVA.UNIDADE_LINK@FILIAL WHERE ID = 2"), "filial dois");
}

TEST_F(DatabaseLinks, MasterAlsoFromTheMasterDatabaseSettingAndMissingFileIsAnError) {
    // dblink/MASTER stays unset here, so the path can come only from this second key.
    korva::overrideSetting("database/master", remotePath_);
    EXPECT_EQ(text("SELECT NOME FROM KORVA.UNIDADE_LINK@MASTER WHERE ID = 2"), "filial dois");

    korva::overrideSetting("dblink/FILIAL", dir_.filePath("nao-existe.db"));
    // A link configured to a missing file throws, unlike an unconfigured one, which reads as
    // empty.
    EXPECT_THROW(c().select("SELECT * FROM KORVA.UNIDADE_LINK@FILIAL"), db::DatabaseError);
    // SQLite's ATTACH creates a missing file by default, hence the check on disk.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("nao-existe.db"))) << "no empty database made in its place";
}

TEST_F(DatabaseLinks, LinkNamesThatAreNotIdentifiersAreRefused) {
    // main and temp are SQLite's own schema names, and korva_log is refused too although it is
    // spelled like an identifier. Others break the form with a dot, a leading digit or quotes.
    for (const char* name : {"main", "temp", "korva_log", "filial.world", "1filial", "\"x y\"", "'a'", ""}) {
        const QString sql = QString("SELECT * FROM KORVA.UNIDADE_LINK@%1").arg(name);
        try {
            c().select(sql);
            ADD_FAILURE() << sql.toStdString() << " was not refused";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.text().contains("not an identifier"))
                << sql.toStdString() << ": " << e.text().toStdString();
        }
        // The predicate must agree with what the statement path refuses.
        EXPECT_FALSE(db::isLinkName(name)) << name;
    }
    EXPECT_TRUE(db::isLinkName("FILIAL_2"));
}

}  // namespace
