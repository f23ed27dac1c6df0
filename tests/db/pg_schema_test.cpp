// The schema generated for the PostgreSQL server from the same scripts as the SQLite database: it loads
// whole on an empty database, with a table in every schema, every sequence, trigger and view of the
// scripts, and the triggers do on the server what they do on SQLite.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "db/pg_schema.h"
#include "platform/db/dates.h"
#include "platform/db/pg_session.h"
#include "tests/support/database_templates.h"
#include "tests/support/pg_cluster.h"

namespace {

using korva::dbfiles::PgStatement;

// The views the server cannot make yet, and why: each calls a routine of the system inside its select
// list, which the server will run once the routines are built into it (on SQLite the engine calls them).
const QMap<QString, QString> kViewsNotYetOnTheServer = {
    {"KORVA_NFE.VW_NOTA_FISCAL_PRODUTOR2", "korva.so_numero"},
    {"KORVA_FIS.V_CTE", "korva_fis.pkg_cte.chave_acesso"},
    {"KORVA_FIS.V_MDFE", "korva_fis.pkg_cte.chave_acesso"},
};

// The schema made once per program on the program's cluster; each test works on a copy.
QString schemaDatabase(korva::test::PgCluster& cluster, QVector<korva::dbfiles::RefusedView>* refused = nullptr) {
    static QVector<korva::dbfiles::RefusedView> views;
    cluster.makeTemplate("korva_schema", [](const QString& uri) {
        auto s = db::PgSession::connect(uri);
        views = korva::dbfiles::createPostgresSchema(*s);
    });
    if (refused) *refused = views;
    return cluster.newDatabase("korva_schema");
}

QSet<QString> names(db::PgSession& s, const QString& sql) {
    QSet<QString> out;
    for (const auto& row : s.select(sql).rows) out.insert(row[0].toString().toUpper());
    return out;
}

TEST(PgSchema, TheWholeSchemaLoadsWithEveryTableSequenceTriggerAndView) {
    KORVA_PG_CLUSTER(cluster);
    QVector<korva::dbfiles::RefusedView> refused;
    auto s = db::PgSession::connect(schemaDatabase(*cluster, &refused));

    QMap<QString, QString> refusedViews;
    for (const auto& v : refused) refusedViews.insert(v.view, v.reason);
    // Only the views listed above are left out, each for the reason given.
    for (auto it = refusedViews.begin(); it != refusedViews.end(); ++it)
        EXPECT_TRUE(kViewsNotYetOnTheServer.contains(it.key())) << it.key().toStdString() << ": " << it.value().toStdString();
    for (auto it = kViewsNotYetOnTheServer.begin(); it != kViewsNotYetOnTheServer.end(); ++it) {
        EXPECT_TRUE(refusedViews.contains(it.key())) << it.key().toStdString() << " is made now: take it off the list";
        EXPECT_TRUE(refusedViews.value(it.key()).contains(it.value()))
            << it.key().toStdString() << ": " << refusedViews.value(it.key()).toStdString();
    }

    QSet<QString> schemas, sequences, triggers, views;
    for (const PgStatement& st : korva::dbfiles::postgresSchema()) {
        if (st.kind == PgStatement::Kind::Setup && st.text.startsWith("CREATE SCHEMA")) schemas.insert(st.object);
        if (st.kind == PgStatement::Kind::Sequence) sequences.insert(st.object);
        if (st.kind == PgStatement::Kind::Trigger) triggers.insert(st.object.section('.', -1));
        if (st.kind == PgStatement::Kind::View && !kViewsNotYetOnTheServer.contains(st.object)) views.insert(st.object);
    }

    const QSet<QString> schemasWithTables =
        names(*s, "SELECT DISTINCT table_schema FROM information_schema.tables WHERE table_type = 'BASE TABLE'");
    for (const QString& schema : schemas) EXPECT_TRUE(schemasWithTables.contains(schema)) << schema.toStdString();
    const QSet<QString> madeSequences = names(*s, "SELECT schemaname || '.' || sequencename FROM pg_sequences");
    EXPECT_TRUE(madeSequences.contains(sequences)) << (sequences - madeSequences).values().join(", ").toStdString();
    const QSet<QString> madeTriggers = names(*s, "SELECT tgname FROM pg_trigger WHERE NOT tgisinternal");
    EXPECT_EQ(madeTriggers, triggers);
    const QSet<QString> madeViews = names(*s, "SELECT CASE schemaname WHEN 'public' THEN viewname "
                                                "ELSE schemaname || '.' || viewname END FROM pg_views");
    EXPECT_TRUE(madeViews.contains(views)) << (views - madeViews).values().join(", ").toStdString();
    // The views made answer (a view's body is checked when it is made, its functions when it runs).
    for (const QString& v : views) {
        try {
            s->select(QString("SELECT * FROM %1 WHERE 1 = 0").arg(v));
        } catch (const db::DatabaseError& e) {
            ADD_FAILURE() << v.toStdString() << ": " << e.text().toStdString();
        }
    }
}

// Triggers of each form the generator writes: a key the row takes before it is written (the SQLite text
// updates the row by its row id afterwards), and a list rebuilt after the change from a subquery.
TEST(PgSchema, TriggersDoOnTheServerWhatTheyDoOnSqlite) {
    KORVA_PG_CLUSTER(cluster);
    auto s = db::PgSession::connect(schemaDatabase(*cluster));

    // A slip map row copied without a key takes the sequence's next value; one with a key keeps it.
    s->execute("INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO) VALUES (NULL)");
    s->execute("INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO) VALUES (7)");
    const db::ResultSet keys =
        s->select("SELECT SEQUENCIAL_CONFIG_BOLETO FROM KORVA_FIN.CONFIG_BOLETO ORDER BY SEQUENCIAL_CONFIG_BOLETO");
    ASSERT_EQ(keys.rows.size(), 2);
    EXPECT_EQ(keys.rows[0][0], QVariant(qint64(7)));
    EXPECT_EQ(keys.rows[1][0], QVariant(qint64(10000)));  // the sequence starts there

    // A bill lists its own numbered notes in the order they were added; a moved note leaves its former
    // bill's list.
    for (int bill : {1, 2})
        s->execute("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA) VALUES ($1, 1)", {bill});
    const struct {
        int id, bill, own;
        QVariant number;
    } notes[] = {{10, 1, 1, "35"}, {11, 2, 1, "90"}, {12, 1, 0, "5026"}, {13, 1, 1, QVariant()}, {14, 1, 1, "12"}};
    for (const auto& n : notes)
        s->execute("INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
                   "NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO) VALUES ($1, $2, '55', $3, $4)",
                   {n.id, n.bill, n.own, n.number});
    auto list = [&](int bill) {
        return s->select("SELECT NOTAS_MANIFESTO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = $1", {bill}).rows[0][0];
    };
    EXPECT_EQ(list(1).toString(), "35,12");
    EXPECT_EQ(list(2).toString(), "90");
    s->execute("UPDATE KORVA_PEC.FRETE_CTRC_NOTA SET ID_FRETE_CTRC = 2 WHERE ID_FRETE_CTRC_NOTA = 10");
    EXPECT_EQ(list(1).toString(), "12");
    EXPECT_EQ(list(2).toString(), "35,90");

    // An occurrence that changes a payable's due date keeps the former date and puts it back when it goes:
    // the SQLite text keeps the date as its number, the server as its text; both read it back as a date.
    s->execute("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, CAMPO_MODIFICACAO, ATUALIZA_TITULO) "
               "VALUES (1, 'V', 1)");
    s->execute("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO) VALUES (1, $1)",
               {QDate(2027, 1, 10)});
    auto due = [&] {
        return s->select("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1").rows[0][0];
    };
    s->execute("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
               "SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO) VALUES (1, 1, 1, '15/03/2027')");
    EXPECT_EQ(due(), QVariant(db::toJulian(QDate(2027, 3, 15))));
    s->execute("DELETE FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = 1");
    EXPECT_EQ(due(), QVariant(db::toJulian(QDate(2027, 1, 10))));
}

// A trigger's body is compiled when it first runs, not when it is made: each one runs here on a row of
// its table, once with every column given and once with only the required ones (the conditions on a
// missing value both ways). The row may break a rule of the schema (a constraint, a value out of range):
// that is the row's doing. A function or operator the server lacks, or types it cannot match, is the
// generated text's fault.
TEST(PgSchema, EveryTriggerBodyRunsOnTheServer) {
    KORVA_PG_CLUSTER(cluster);
    auto s = db::PgSession::connect(schemaDatabase(*cluster));
    static const QRegularExpression head(
        "CREATE TRIGGER (\\w+) (BEFORE|AFTER) (INSERT|UPDATE|DELETE)(?: OF [\\w, ]+)? ON ([\\w.]+)");
    QStringList neverRan;
    for (const PgStatement& st : korva::dbfiles::postgresSchema()) {
        if (st.kind != PgStatement::Kind::Trigger) continue;
        const QRegularExpressionMatch m = head.match(st.text);
        ASSERT_TRUE(m.hasMatch()) << st.text.toStdString();
        const QString event = m.captured(3), table = m.captured(4);
        const db::ResultSet cols = s->select(
            "SELECT column_name, data_type, is_nullable = 'NO' AND column_default IS NULL FROM information_schema.columns "
            "WHERE table_schema || '.' || table_name = lower($1) ORDER BY ordinal_position",
            {table});
        ASSERT_FALSE(cols.rows.isEmpty()) << table.toStdString();
        auto value = [](const QString& type, int n) -> QVariant {
            if (type == "numeric" || type.contains("int")) return qint64(n);
            if (type.startsWith("timestamp")) return QDateTime(QDate(2027, 1, 10 + n), QTime(0, 0));
            if (type == "bytea") return QByteArray(1, char('0' + n));
            return QString::number(n);
        };
        bool ran = false;
        for (const bool every : {true, false}) {
            SCOPED_TRACE(m.captured(1).toStdString() + (every ? " (every column)" : " (required columns)"));
            QStringList names, marks, sets;
            QVector<QVariant> row, changed;
            for (const auto& c : cols.rows) {
                if (!every && !c[2].toBool()) continue;
                names << c[0].toString();
                row << value(c[1].toString(), 1);
                marks << QString("$%1").arg(row.size());
                changed << value(c[1].toString(), 2);
                sets << QString("%1 = $%2").arg(c[0].toString()).arg(changed.size());
            }
            s->begin();
            try {
                s->execute(names.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                           : QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
                           row);
                if (event == "UPDATE" && !sets.isEmpty())
                    s->execute(QString("UPDATE %1 SET %2").arg(table, sets.join(", ")), changed);
                if (event == "DELETE") s->execute(QString("DELETE FROM %1").arg(table));
                ran = true;
            } catch (const db::DatabaseError& e) {
                const QString state = s->errorState();
                // 22: a value the row gave that the column or a conversion refuses; 23: a rule of the schema.
                if (!state.startsWith("22") && !state.startsWith("23"))
                    ADD_FAILURE() << state.toStdString() << " " << e.text().toStdString();
            }
            s->rollback();
        }
        if (!ran) neverRan << m.captured(1);
    }
    // A trigger whose rows all broke a rule would have been checked for nothing.
    EXPECT_TRUE(neverRan.isEmpty()) << neverRan.join(", ").toStdString();
}

// The server's tables are the SQLite database's, column for column, each of its kind: NUMBER as NUMERIC,
// VARCHAR2 as varchar, DATE as orafce's date, CLOB as text, BLOB as bytea.
TEST(PgSchema, EveryTableAndColumnOfTheSqliteDatabaseIsOnTheServerWithItsKind) {
    KORVA_PG_CLUSTER(cluster);
    auto s = db::PgSession::connect(schemaDatabase(*cluster));
    // "KORVA_PEC.ACERTO.VALOR" -> the type the server should give it.
    QMap<QString, QString> expected;
    const QString schema = korva::test::schemaTemplate();
    for (const QString& file : {schema, QFileInfo(schema).path() + "/" + QFileInfo(schema).completeBaseName() + "-log.db"}) {
        sqlite3* h = nullptr;
        const QByteArray uri = (QUrl::fromLocalFile(file).toString() + "?immutable=1").toUtf8();
        ASSERT_EQ(sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK)
            << file.toStdString();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(h,
                                     "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
                                     "WHERE m.type = 'table' AND instr(m.name, '.') > 0",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))); };
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString declared = text(2).toUpper();
            QString kind = declared.startsWith("NUMBER")     ? "numeric"
                           : declared.startsWith("VARCHAR2") ? "character varying"
                           : declared == "DATE"              ? "date"
                           : declared == "CLOB"              ? "text"
                           : declared == "BLOB"              ? "bytea"
                                                             : "?" + declared;
            expected.insert(text(0).toUpper() + "." + text(1).toUpper(), kind);
        }
        sqlite3_finalize(st);
        sqlite3_close(h);
    }
    ASSERT_GT(expected.size(), 1000);
    QMap<QString, QString> made;
    for (const auto& row : s->select("SELECT upper(c.table_schema || '.' || c.table_name || '.' || c.column_name), "
                                     "CASE WHEN c.domain_name IS NOT NULL THEN c.domain_schema || '.' || c.domain_name "
                                     "ELSE c.data_type END "
                                     "FROM information_schema.columns c JOIN information_schema.tables t "
                                     "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                                     "WHERE t.table_type = 'BASE TABLE' AND c.table_schema LIKE 'korva%'")
                                 .rows)
        made.insert(row[0].toString(), row[1].toString() == "oracle.date" ? "date" : row[1].toString());
    QStringList differ;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (made.value(it.key()) != it.value())
            differ << QString("%1: %2 on SQLite, %3 here").arg(it.key(), it.value(), made.value(it.key(), "missing"));
    for (auto it = made.begin(); it != made.end(); ++it)
        if (!expected.contains(it.key())) differ << QString("%1: only here").arg(it.key());
    EXPECT_TRUE(differ.isEmpty()) << differ.join("\n").toStdString();
}

}  // namespace
