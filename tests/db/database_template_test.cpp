// The databases the tests copy are what the scripts make, the scripts make what the scripts of the earlier
// layout made, and columns made with their tables are the columns the scripts add one by one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "db/database_files.h"
#include "platform/db/dates.h"
#include "tests/support/clock.h"
#include "tests/support/database_templates.h"
#include "korva_paths.h"

namespace {

using korva::dbfiles::SqlFile;

// The scripts of a source folder in the order they run, as the build embeds them: the order of the folder's
// manifest.txt, or, in a folder without one (the earlier flat layout), the .sql files in name order.
struct Scripts {
    QList<QByteArray> names, texts;
    std::vector<SqlFile> files;
    explicit Scripts(const QString& folder) {
        const QDir dir(folder);
        QStringList order;
        QFile manifest(dir.filePath("manifest.txt"));
        if (manifest.open(QIODevice::ReadOnly)) {
            for (const QString& line : QString::fromUtf8(manifest.readAll()).split('\n')) {
                const QString name = line.trimmed();
                if (!name.isEmpty() && !name.startsWith('#')) order << name;
            }
        } else {
            order = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
        }
        for (const QString& name : order) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + f.fileName().toStdString());
            names << name.toUtf8();
            texts << f.readAll();
        }
        for (int i = 0; i < names.size(); ++i) files.push_back({names[i].constData(), texts[i].constData()});
    }
};

// Opens a database file to read it as it is: no lock taken and nothing written beside it (the build's files
// are copied by other tests meanwhile).
sqlite3* openToRead(const QString& path) {
    sqlite3* h = nullptr;
    const QByteArray uri = (QUrl::fromLocalFile(path).toString() + "?immutable=1").toUtf8();
    if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return nullptr;
    }
    return h;
}

QString value(sqlite3_stmt* st, int c) {
    switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(st, c));
        case SQLITE_FLOAT: return QString::number(sqlite3_column_double(st, c), 'g', 17) + "f";
        case SQLITE_BLOB:
            return "x'" + QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)).toHex() + "'";
        default: return "'" + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + "'";
    }
}

QStringList rows(sqlite3* h, const QString& prefix, const QString& sql) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        return {prefix + " cannot be read: " + QString::fromUtf8(sqlite3_errmsg(h))};
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(st); ++c) values << value(st, c);
        out << prefix + " " + values.join(", ");
    }
    sqlite3_finalize(st);
    return out;
}

// The text of the first two columns of each row of a query.
QList<std::pair<QString, QString>> pairs(sqlite3* h, const char* sql) {
    QList<std::pair<QString, QString>> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
    while (sqlite3_step(st) == SQLITE_ROW) out.append({text(0), text(1)});
    sqlite3_finalize(st);
    return out;
}

QString literal(const QString& name) { return "'" + QString(name).replace("'", "''") + "'"; }
QString quoted(const QString& name) { return "\"" + QString(name).replace("\"", "\"\"") + "\""; }

// Everything a database file holds, a line per item: each table's columns, keys and indexes (and the text
// that made it, with `withText`), the text of each view and trigger, and every row of every table.
QStringList contents(const QString& path, bool withText) {
    sqlite3* h = openToRead(path);
    if (!h) return {"cannot open " + path};
    const auto objects = pairs(h, "SELECT type, name FROM sqlite_master ORDER BY type, name");
    QStringList out;
    for (const auto& [type, name] : objects) {
        if (type != "table" || withText)
            out << rows(h, type + " " + name, "SELECT sql FROM sqlite_master WHERE name = " + literal(name));
        if (type == "table") {
            out << rows(h, name + " column", "SELECT * FROM pragma_table_info(" + literal(name) + ")");
            out << rows(h, name + " key", "SELECT * FROM pragma_foreign_key_list(" + literal(name) + ")");
            out << rows(h, name + " row", "SELECT * FROM " + quoted(name));
        } else if (type == "index") {
            out << rows(h, name + " on", "SELECT * FROM pragma_index_xinfo(" + literal(name) + ")");
        }
    }
    sqlite3_close(h);
    return out;
}

// What a database file holds, whatever order its scripts made it in, sorted: each table's and view's columns
// by name (name, type, not null, default, key), each table's foreign keys, the text of each index, view
// and trigger with an index's columns, and every row of every table, its values in the order of the
// columns' names (the sequences are rows of their table).
QStringList catalogue(const QString& path) {
    sqlite3* h = openToRead(path);
    if (!h) return {"cannot open " + path};
    QStringList out;
    for (const auto& [type, name] : pairs(h, "SELECT type, name FROM sqlite_master")) {
        if (type != "table")
            out << rows(h, type + " " + name, "SELECT sql FROM sqlite_master WHERE name = " + literal(name));
        if (type == "index") {
            out << rows(h, name + " on",
                        "SELECT seqno, name, desc, coll, key FROM pragma_index_xinfo(" + literal(name) + ")");
            continue;
        }
        if (type != "table" && type != "view") continue;
        out << rows(h, name + " column",
                    "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(" + literal(name) + ")");
        if (type != "table") continue;
        out << rows(h, name + " key",
                    "SELECT \"table\", \"from\", \"to\", on_update, on_delete, \"match\" FROM "
                    "pragma_foreign_key_list(" + literal(name) + ")");
        QStringList columns;
        const QString columnsSql = "SELECT name, type FROM pragma_table_info(" + literal(name) + ") ORDER BY name";
        for (const auto& column : pairs(h, columnsSql.toUtf8().constData())) columns << quoted(column.first);
        out << rows(h, name + " row", "SELECT " + columns.join(", ") + " FROM " + quoted(name));
    }
    sqlite3_close(h);
    out.sort();
    return out;
}

QString logOf(const QString& path) { return path.chopped(3) + "-log.db"; }

// The first lines where two contents part, for a readable failure.
std::string differences(const QStringList& made, const QStringList& expected) {
    QStringList out;
    for (qsizetype i = 0, j = 0; (i < made.size() || j < expected.size()) && out.size() < 10; ++i, ++j) {
        if (made.value(i) == expected.value(j)) continue;
        out << "made:     " + made.value(i).left(300) << "expected: " + expected.value(j).left(300);
        // Past one line missing on either side, the rest lines up again.
        if (made.value(i + 1) == expected.value(j)) ++i;
        else if (made.value(i) == expected.value(j + 1)) ++j;
    }
    return out.join("\n").toStdString();
}

void expectSameFiles(const QString& made, const QString& expected, bool withText) {
    for (const auto& [a, b] : {std::pair{made, expected}, std::pair{logOf(made), logOf(expected)}}) {
        const QStringList x = contents(a, withText), y = contents(b, withText);
        EXPECT_GT(y.size(), 0);
        EXPECT_TRUE(x == y) << b.toStdString() << " differs from what the scripts make:\n" << differences(x, y);
    }
}

// Made from db/schema and db/demo as they are in the source tree now: a script changed without the build
// having made the databases again shows here.
TEST(DatabaseTemplates, TheBuildsDatabasesAreWhatTheScriptsMake) {
    const Scripts schema(KORVA_SOURCE_DIR "/db/schema"), demo(KORVA_SOURCE_DIR "/db/demo");
    ASSERT_FALSE(schema.files.empty());
    ASSERT_FALSE(demo.files.empty());
    QTemporaryDir dir;
    const QString emptySchema = dir.filePath("schema.db"), plant = dir.filePath("demo.db");
    korva::dbfiles::createDatabase(emptySchema, schema.files, {});
    expectSameFiles(emptySchema, korva::test::schemaTemplate(), true);
    {
        // The demo plant's rows are dated from the day it is made.
        korva::test::OnDay day(korva::test::demoTemplateDay());
        korva::dbfiles::createDatabase(plant, schema.files, demo.files);
    }
    expectSameFiles(plant, korva::test::demoTemplate(), true);
}

// The scripts make what the scripts of an earlier layout made (the flat folders of .sql files run in name
// order, whose tables grew by "ALTER TABLE ... ADD"): the same tables with the same columns, indexes,
// views, triggers, sequences and rows, in the database and in its log file, for the empty schema and for
// the demo plant. The earlier scripts are named by KORVA_EARLIER_SCRIPTS, a folder holding their schema/
// and demo/ folders; the test has nothing to compare against without it.
TEST(DatabaseTemplates, TheScriptsMakeWhatTheEarlierScriptsMade) {
    const QString earlier = qEnvironmentVariable("KORVA_EARLIER_SCRIPTS");
    if (earlier.isEmpty()) GTEST_SKIP() << "KORVA_EARLIER_SCRIPTS names no earlier scripts";
    const Scripts schema(KORVA_SOURCE_DIR "/db/schema"), demo(KORVA_SOURCE_DIR "/db/demo");
    const Scripts earlierSchema(earlier + "/schema"), earlierDemo(earlier + "/demo");
    ASSERT_FALSE(earlierSchema.files.empty());
    ASSERT_FALSE(earlierDemo.files.empty());
    QTemporaryDir dir;
    for (const bool withDemo : {false, true}) {
        const QString made = dir.filePath(withDemo ? "demo.db" : "schema.db");
        const QString before = dir.filePath(withDemo ? "earlier-demo.db" : "earlier-schema.db");
        korva::dbfiles::createDatabase(made, schema.files, withDemo ? demo.files : std::vector<SqlFile>());
        korva::dbfiles::createDatabase(before, earlierSchema.files,
                                       withDemo ? earlierDemo.files : std::vector<SqlFile>());
        for (const auto& [a, b] : {std::pair{made, before}, std::pair{logOf(made), logOf(before)}}) {
            const QStringList x = catalogue(a), y = catalogue(b);
            EXPECT_GT(y.size(), 0);
            EXPECT_TRUE(x == y) << a.toStdString() << " differs from what the earlier scripts made:\n"
                                << differences(x, y);
        }
    }
}

// The day of the demo plant's slaughter (order 81) in a database file.
QDate slaughterDay(const QString& path) {
    sqlite3* h = openToRead(path);
    if (!h) return {};
    const QStringList r =
        rows(h, {}, "SELECT DATA_ABATE FROM \"KORVA_PEC.ORDEM_COMPRA_GADO\" WHERE ID_ORDEM_COMPRA_GADO = 81");
    sqlite3_close(h);
    QString v = r.value(0).trimmed();
    if (v.endsWith('f')) v.chop(1);
    return r.size() == 1 ? QDate::fromJulianDay(qint64(v.toDouble())) : QDate();
}

// Tests run on a later day than the build get a demo plant dated from that day, made once.
TEST(DatabaseTemplates, OnALaterDayTheTestsGetADemoPlantOfThatDay) {
    EXPECT_EQ(slaughterDay(korva::test::demoTemplate()), korva::test::demoTemplateDay());
    // Neither the build's day nor the one this run's other tests are on: their demo plant is not dropped under
    // them.
    QDate later = db::serverToday().addDays(3);
    if (later == korva::test::demoTemplateDay()) later = later.addDays(1);
    korva::test::OnDay day(later);
    const QString made = korva::test::demoTemplateForToday();
    EXPECT_NE(made, korva::test::demoTemplate());
    EXPECT_EQ(slaughterDay(made), later);
    EXPECT_TRUE(QFile::exists(logOf(made)));
    EXPECT_EQ(korva::test::demoTemplateForToday(), made);
    QDir(QFileInfo(made).absolutePath()).removeRecursively();
}

// Each script run as written, one statement at a time, against the same scripts with the added columns
// made with their tables: the same tables, columns, keys, indexes, views, triggers and rows.
TEST(DatabaseTemplates, ColumnsMadeWithTheirTablesAreTheColumnsAddedOneByOne) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"a column after the table's keys",
         "CREATE TABLE KORVA.T_A (A NUMBER(10), B VARCHAR2(5), CONSTRAINT PK_T_A PRIMARY KEY (A, B));\n"
         "ALTER TABLE KORVA.T_A ADD C DATE;\nALTER TABLE KORVA.T_A ADD IF NOT EXISTS D NUMBER(15,2) DEFAULT 0;"},
        {"rows written before the column",
         "CREATE TABLE KORVA.T_B (A NUMBER(10));\nINSERT INTO KORVA.T_B VALUES (1);\n"
         "ALTER TABLE KORVA.T_B ADD B NUMBER(10) DEFAULT 7;\nINSERT INTO KORVA.T_B VALUES (2, 3);"},
        {"a view naming a column added later",
         "CREATE TABLE KORVA.T_C (A DATE);\nCREATE VIEW KORVA.V_C AS SELECT A + 1 X, B + 1 Y FROM KORVA.T_C;\n"
         "ALTER TABLE KORVA.T_C ADD B DATE;\nALTER TABLE KORVA.T_C ADD C NUMBER;"},
        {"a column the table has, and a table declared again",
         "CREATE TABLE KORVA.T_D (A NUMBER);\nALTER TABLE KORVA.T_D ADD IF NOT EXISTS A NUMBER;\n"
         "CREATE TABLE IF NOT EXISTS KORVA.T_D (A NUMBER, Z NUMBER);\nALTER TABLE KORVA.T_D ADD IF NOT EXISTS B NUMBER;\n"
         "CREATE INDEX KORVA.I_D ON KORVA.T_D (B);"},
    };
    std::vector<SqlFile> files;
    for (const auto& c : cases) files.push_back({c.name, c.script});
    for (const auto& set : {files, korva::dbfiles::schemaFiles()}) {
        QTemporaryDir dir;
        const QString folded = dir.filePath("folded.db"), asWritten = dir.filePath("written.db");
        korva::dbfiles::createDatabase(folded, set, {}, true);
        korva::dbfiles::createDatabase(asWritten, set, {}, false);
        expectSameFiles(folded, asWritten, false);
    }
}

}  // namespace
