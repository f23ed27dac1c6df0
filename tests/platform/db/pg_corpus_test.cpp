// The statements the system really runs (captured from the SQLite side with KORVA_SQL_TRACE over the
// programs of the bills, the payables, the receivables, the cattle orders and the notes) mapped for the
// server and prepared there over the generated schema. The texts that cannot prepare yet are listed in
// the data file with their kind; any other text that fails is a fault, and a listed text that prepares
// now must leave the list.
//
// KORVA_PG_CORPUS_WRITE=file writes the corpus again with the list as this run found it (and file.why
// what the server said of each text left).
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "db/pg_schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/pg_session.h"
#include "platform/db/routine_registry.h"
#include "platform/db/sql_dialect_pg.h"
#include "tests/support/pg_cluster.h"

namespace {

struct CorpusText {
    QJsonObject entry;
    QString sql;
    QString notYet;  // the kind that keeps it from preparing, empty when it prepares
};

QVector<CorpusText> readCorpus() {
    QFile f(QStringLiteral(KORVA_PG_CORPUS));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QVector<CorpusText> out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        out.push_back({o, o.value("sql").toString(), o.value("notYet").toString()});
    }
    return out;
}

// Why a text does not prepare, by what it holds and what the server said; most specific first.
QString kindOf(const QString& sql, const db::MappedSql& m, const QString& error) {
    static const struct {
        const char* kind;
        QRegularExpression text, error;
    } kinds[] = {
        {"anonymous block", QRegularExpression("^\\s*(BEGIN|DECLARE)\\b", QRegularExpression::CaseInsensitiveOption), {}},
        {"database link", QRegularExpression("\\w@\\w"), {}},
        {"package function", QRegularExpression("\\bKORVA\\w*\\.PKG_\\w+\\.\\w+|\\bPKG_\\w+\\.\\w+\\s*\\(",
                                                QRegularExpression::CaseInsensitiveOption), {}},
        {"table function", {}, QRegularExpression("korva_tf_")},
        {"schema-level function", {}, QRegularExpression("function korva\\w*\\.\\w+\\(.*\\) does not exist")},
        {"session table", {}, QRegularExpression("relation \"(pg_temp\\.|korva\\.clausula_in|work_)")},
        {"a date written as its day number (SQLite's form)", {},
         QRegularExpression("is of type (date|oracle\\.date) but expression is of type (integer|numeric)")},
        {"parameter without a type", {}, QRegularExpression("could not determine data type of parameter")},
        {"mixed types", {},
         QRegularExpression("types .* cannot be matched|operator does not exist|function .* does not exist|"
                            "invalid input syntax")},
    };
    for (const auto& k : kinds) {
        if (!k.text.pattern().isEmpty() && k.text.match(sql).hasMatch()) return k.kind;
        if (!k.error.pattern().isEmpty() && k.error.match(error).hasMatch()) return k.kind;
    }
    (void)m;
    return "other";
}

// Prepares a mapped text: a query or a change as a prepared statement, a session's own table made as the
// session makes it (the texts after it use it), anything else (a table made or altered, a lock) inside
// a transaction undone at once.
void prepare(db::PgSession& s, const db::MappedSql& m) {
    static const QRegularExpression preparable("^(\\s|/\\*.*?\\*/|--[^\\n]*\\n)*(SELECT|WITH|INSERT|UPDATE|DELETE|VALUES|\\()",
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
    if (preparable.match(m.sql).hasMatch()) {
        s.execute("PREPARE korva_corpus AS " + m.sql);
        s.execute("DEALLOCATE korva_corpus");
        return;
    }
    static const QRegularExpression sessionTable("^\\s*CREATE\\s+TEMP", QRegularExpression::CaseInsensitiveOption);
    if (sessionTable.match(m.sql).hasMatch()) {
        s.execute(m.sql);
        return;
    }
    s.begin();
    try {
        s.execute(m.sql);
    } catch (...) {
        s.rollback();
        throw;
    }
    s.rollback();
}

TEST(PgCorpus, EveryTextTheSystemRunsPreparesOnTheServerButTheListedOnes) {
    const QVector<CorpusText> corpus = readCorpus();
    ASSERT_FALSE(corpus.isEmpty()) << KORVA_PG_CORPUS;
    KORVA_PG_CLUSTER(cluster);
    cluster->makeTemplate("korva_schema", [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        korva::dbfiles::createPostgresSchema(*s);
    });
    auto s = db::PgSession::connect(cluster->newDatabase("korva_schema"));
    auto catalog = db::PgSession::connect(cluster->newDatabase("korva_schema"));
    // The session tables as the embedded engine makes them for each session, made on the server's.
    QTemporaryDir dir;
    QStringList engineDdl;
    {
        auto embedded = db::Connection::open(dir.filePath("sessao.db"), true);
        for (const auto& row : embedded->select("SELECT SQL FROM sqlite_temp_master WHERE SQL IS NOT NULL").rows)
            engineDdl << row[0].toString();
    }
    const db::PgSessionTables sessionTables = db::pgSessionTables(engineDdl);
    ASSERT_FALSE(sessionTables.names.isEmpty()) << engineDdl.join("\n").toStdString();
    for (const QString& ddl : sessionTables.ddl) s->execute(ddl);
    db::RoutineRegistry routines;
    db::installStandardRoutines(routines);
    db::PgSqlDialect dialect(&routines);
    dialect.setColumnLoader(db::pgColumnLoader(*catalog));
    dialect.setSessionTables(sessionTables.names);

    int prepared = 0;
    QMap<QString, int> left;
    QJsonArray written, why;
    for (const CorpusText& c : corpus) {
        QString error;
        db::MappedSql m;
        try {
            m = dialect.map(c.sql);
            if (m.kind == db::MappedSql::Kind::Block) error = "anonymous block";
            else if (m.kind == db::MappedSql::Kind::Query || m.kind == db::MappedSql::Kind::Statement ||
                     m.kind == db::MappedSql::Kind::Lock)
                prepare(*s, m);
        } catch (const db::DatabaseError& e) {
            error = e.text();
        }
        QJsonObject entry = c.entry;
        entry.remove("notYet");
        if (error.isEmpty()) {
            ++prepared;
            EXPECT_TRUE(c.notYet.isEmpty()) << "prepares now: take it off the list (" << c.notYet.toStdString()
                                            << "):\n" << c.sql.toStdString();
        } else {
            const QString kind = kindOf(c.sql, m, error);
            ++left[kind];
            entry.insert("notYet", kind);
            why.push_back(QJsonObject{{"kind", kind}, {"error", error}, {"sql", c.sql}, {"mapped", m.sql}});
            EXPECT_FALSE(c.notYet.isEmpty()) << "no longer prepares: " << error.toStdString() << "\n"
                                             << c.sql.toStdString() << "\n-> " << m.sql.toStdString();
        }
        written.push_back(entry);
    }
    std::string summary = QString("%1 texts, %2 prepare").arg(corpus.size()).arg(prepared).toStdString();
    for (auto it = left.begin(); it != left.end(); ++it)
        summary += QString("; %1: %2").arg(it.key()).arg(it.value()).toStdString();
    std::printf("[ corpus   ] %s\n", summary.c_str());

    if (const QString out = qEnvironmentVariable("KORVA_PG_CORPUS_WRITE"); !out.isEmpty()) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const auto& v : written) f.write(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact) + '\n');
        // Beside it, what the server said of each text left.
        QFile w(out + ".why");
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const auto& v : why) w.write(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact) + '\n');
    }
}

}  // namespace
