#include "db/pg_schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "platform/db/connection.h"
#include "platform/db/pg_session.h"
#include "platform/db/sql_dialect_pg.h"
#include "platform/db/sql_lexer.h"

namespace korva::dbfiles {

namespace {

using Tokens = QVector<db::SqlToken>;
using Kind = db::SqlToken::Kind;

int nextSolid(const Tokens& t, int i) {
    ++i;
    while (i < t.size() && t[i].isBlank()) ++i;
    return i;
}

bool isName(const db::SqlToken& k) { return k.kind == Kind::Ident || k.kind == Kind::QuotedIdent; }

using db::sqltok::closing;
using db::sqltok::commaParts;

QString rewrite(const QString& sql, bool tableDdl, const QString& realAs = "NUMERIC") {
    db::PgRewriteOptions o;
    o.tableDdl = tableDdl;
    o.realAs = realAs;
    return db::pgRewrite(sql, o);
}

// The statement's leading words, upper case, up to `n` of them.
QStringList leadingWords(const Tokens& t, int n) {
    QStringList out;
    for (int i = 0; i < t.size() && out.size() < n; ++i)
        if (!t[i].isBlank()) out << t[i].text.toUpper();
    return out;
}

// "A.B" (quoted names without their quotes), and the token after it.
QString nameFrom(const Tokens& t, int i, int* after) {
    QString name;
    while (i < t.size() && isName(t[i])) {
        name += t[i].kind == Kind::QuotedIdent ? t[i].text.mid(1, t[i].text.size() - 2) : t[i].text;
        const int dot = nextSolid(t, i);
        if (dot < t.size() && t[dot].isPunct(".")) {
            name += '.';
            i = nextSolid(t, dot);
        } else {
            i = dot;
            break;
        }
    }
    if (after) *after = i;
    return name.toUpper();
}

// The index of the first solid token at or after `i` that is the word.
int findWord(const Tokens& t, int i, const char* w) {
    for (; i < t.size(); ++i)
        if (t[i].isIdent(w)) return i;
    return int(t.size());
}

// Oracle's dictionary views the windows read, over the server's catalog (the SQLite text reads SQLite's).
const QHash<QString, QString>& serverDictionary() {
    static const QHash<QString, QString> views{
        {"ALL_TAB_COLUMNS",
         "CREATE OR REPLACE VIEW ALL_TAB_COLUMNS AS SELECT UPPER(table_schema) OWNER, UPPER(table_name) TABLE_NAME, "
         "UPPER(column_name) COLUMN_NAME, UPPER(data_type) DATA_TYPE, ordinal_position COLUMN_ID "
         "FROM information_schema.columns WHERE table_schema LIKE 'korva%'"},
        {"ALL_SEQUENCES",
         "CREATE OR REPLACE VIEW ALL_SEQUENCES AS SELECT UPPER(schemaname) SEQUENCE_OWNER, UPPER(sequencename) "
         "SEQUENCE_NAME FROM pg_sequences WHERE schemaname LIKE 'korva%'"},
    };
    return views;
}

}  // namespace

QString postgresStatement(const QString& sql) {
    const Tokens t = db::lexSql(sql);
    const QStringList w = leadingWords(t, 4);
    const bool table = w.size() >= 2 && (w[0] == "CREATE" || w[0] == "ALTER") && w[1] == "TABLE";
    if (w.size() >= 2 && w[0] == "CREATE" && w[1] == "SEQUENCE") {
        // A script may declare a sequence again: the first declaration stands.
        QString s = rewrite(sql, false);
        return s.replace(QRegularExpression("^CREATE\\s+SEQUENCE\\s+(?!IF\\b)", QRegularExpression::CaseInsensitiveOption),
                         "CREATE SEQUENCE IF NOT EXISTS ");
    }
    if (w.size() >= 2 && w[0] == "CREATE" && (w[1] == "INDEX" || (w[1] == "UNIQUE" && w.size() > 2 && w[2] == "INDEX"))) {
        // An index lives in its table's schema and is named without one.
        int i = findWord(t, 0, "INDEX");
        i = nextSolid(t, i);
        const int from = i;
        if (t[i].isIdent("IF")) i = nextSolid(t, nextSolid(t, nextSolid(t, i)));
        int after = i;
        const QString name = nameFrom(t, i, &after);
        const QString bare = name.section('.', -1);
        QString head;
        for (int k = 0; k < from; ++k) head += t[k].text;
        for (int k = from; k < i; ++k) head += t[k].text;
        QString rest = rewrite(db::joinTokens(t, after), false);
        // SQLite orders a missing value first through COALESCE(column, -1), which a date column cannot
        // take here: the server says the same with NULLS FIRST.
        static const QRegularExpression missingFirst("COALESCE\\(\\s*(\\w+)\\s*,\\s*-\\d+\\s*\\)",
                                                     QRegularExpression::CaseInsensitiveOption);
        rest.replace(missingFirst, "\\1 NULLS FIRST");
        return (head + bare + " " + rest).trimmed();
    }
    if (w.size() >= 4 && w[0] == "CREATE" && w[1] == "VIEW" && w[2] == "IF" && w[3] == "NOT") {
        // The server makes a view "OR REPLACE", not "IF NOT EXISTS".
        QString s = rewrite(sql, false);
        return s.replace(QRegularExpression("^CREATE\\s+VIEW\\s+IF\\s+NOT\\s+EXISTS\\s+", QRegularExpression::CaseInsensitiveOption),
                         "CREATE OR REPLACE VIEW ");
    }
    return rewrite(sql, table);
}

QString postgresTrigger(const QString& sql, const QHash<QString, QString>& columnTypes) {
    const Tokens t = db::lexSql(sql);
    int i = nextSolid(t, findWord(t, 0, "TRIGGER"));
    int after = i;
    const QString name = nameFrom(t, i, &after);
    i = after;
    QString timing = t[i].text.toUpper();  // AFTER / BEFORE
    i = nextSolid(t, i);
    const QString event = t[i].text.toUpper();
    i = nextSolid(t, i);
    QString ofColumns;
    if (t[i].isIdent("OF")) {
        const int on = findWord(t, i, "ON");
        ofColumns = " OF " + db::joinTokens(t, nextSolid(t, i), on).trimmed();
        i = on;
    }
    i = nextSolid(t, i);  // past ON
    const QString table = nameFrom(t, i, &after);
    i = after;
    if (t[i].isIdent("FOR")) i = nextSolid(t, findWord(t, i, "ROW"));
    QString condition;
    const int begin = findWord(t, i, "BEGIN");
    if (t[i].isIdent("WHEN")) condition = rewrite(db::joinTokens(t, nextSolid(t, i), begin), false);
    // The body: the statements between BEGIN and the last END.
    int end = int(t.size()) - 1;
    while (end > begin && !t[end].isIdent("END")) --end;
    QVector<QPair<int, int>> statements;
    {
        int depth = 0, start = begin + 1;
        for (int k = begin + 1; k < end; ++k) {
            if (t[k].isPunct("(")) ++depth;
            else if (t[k].isPunct(")")) --depth;
            else if (depth == 0 && t[k].isPunct(";")) {
                statements.push_back({start, k});
                start = k + 1;
            }
        }
    }
    QStringList body;
    bool before = false;
    for (const auto& [from, to] : statements) {
        const Tokens s = db::lexSql(db::joinTokens(t, from, to));
        const QStringList w = leadingWords(s, 2);
        int a = 0;
        if (w.size() == 2 && w[0] == "UPDATE") {
            const QString target = nameFrom(s, nextSolid(s, findWord(s, 0, "UPDATE")), &a);
            const int set = findWord(s, a, "SET");
            int where = int(s.size());
            {
                int depth = 0;
                for (int k = set; k < s.size(); ++k) {
                    if (s[k].isPunct("(")) ++depth;
                    else if (s[k].isPunct(")")) --depth;
                    else if (depth == 0 && s[k].isIdent("WHERE")) {
                        where = k;
                        break;
                    }
                }
            }
            const QString filter = db::joinTokens(s, where).simplified().toUpper();
            QStringList assignments;
            for (const auto& [af, at] : commaParts(s, set + 1, where)) {
                int eq = af;
                while (eq < at && !s[eq].isPunct("=")) ++eq;
                const QString column = db::joinTokens(s, af, eq).trimmed().toUpper();
                const QString type = columnTypes.value(target + "." + column);
                const QString realAs = type == "DATE" ? "oracle.date" : "NUMERIC";
                assignments << column + " = " + rewrite(db::joinTokens(s, eq + 1, at), false, realAs);
            }
            if (target == table && filter == "WHERE ROWID = NEW.ROWID") {
                // The row being inserted: its values are set before it is written.
                before = true;
                for (const QString& as : assignments) {
                    const int eq = as.indexOf(" = ");
                    body << QString("NEW.%1 := %2;").arg(as.left(eq), as.mid(eq + 3));
                }
                continue;
            }
            body << QString("UPDATE %1 SET %2 %3;")
                        .arg(target, assignments.join(", "), rewrite(db::joinTokens(s, where), false));
            continue;
        }
        body << rewrite(db::joinTokens(t, from, to), false) + ";";
    }
    if (before) timing = "BEFORE";
    const QString schema = table.contains('.') ? table.section('.', 0, 0) : QString("KORVA");
    const QString function = schema + "." + name.section('.', -1);
    const QString returns = before ? "NEW" : "NULL";
    // The body's statements are planned once for any row (force_generic_plan): planned for the row's own
    // values, the server would work out every branch of a CASE on them, and a conversion in a branch the
    // row does not take (TO_NUMBER of a complement that holds a date) would fail the statement.
    QString code = body.join("\n    ");
    if (!condition.isEmpty()) code = QString("IF %1 THEN\n    %2\n    END IF;").arg(condition.trimmed(), code);
    return QString("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET search_path FROM CURRENT "
                   "SET plan_cache_mode = force_generic_plan AS $korva$\n"
                   "BEGIN\n    %2\n    RETURN %3;\nEND\n$korva$;\n"
                   "CREATE TRIGGER %4 %5 %6%7 ON %8 FOR EACH ROW EXECUTE FUNCTION %1()")
        .arg(function, code, returns, name.section('.', -1), timing, event, ofColumns, table);
}

std::vector<PgStatement> postgresSchema(const std::vector<SqlFile>& files) {
    std::vector<PgStatement> out;
    const QVector<PlannedStatement> planned = plannedStatements(files, true);
    // Every schema a statement names, and the declared types of the tables' columns.
    QSet<QString> schemas{"KORVA"};
    QHash<QString, QString> columnTypes;
    static const QRegularExpression schemaName("\\b(KORVA(?:_[A-Z0-9]+)?)\\s*\\.", QRegularExpression::CaseInsensitiveOption);
    for (const PlannedStatement& p : planned) {
        auto it = schemaName.globalMatch(p.text);
        while (it.hasNext()) schemas.insert(it.next().captured(1).toUpper());
        const Tokens t = db::lexSql(p.text);
        const QStringList w = leadingWords(t, 2);
        if (w.size() == 2 && w[0] == "CREATE" && w[1] == "TABLE") {
            int i = nextSolid(t, findWord(t, 0, "TABLE"));
            if (t[i].isIdent("IF")) i = nextSolid(t, nextSolid(t, nextSolid(t, i)));
            int after = i;
            const QString table = nameFrom(t, i, &after);
            const int open = after;
            if (open < t.size() && t[open].isPunct("(")) {
                for (const auto& [f, e] : commaParts(t, open + 1, closing(t, open))) {
                    const int c = nextSolid(t, f - 1);
                    const int ty = nextSolid(t, c);
                    if (c < e && ty < e && isName(t[c]) && isName(t[ty]))
                        columnTypes.insert(table + "." + t[c].text.toUpper(), t[ty].text.toUpper());
                }
            }
        }
    }
    QStringList sorted(schemas.begin(), schemas.end());
    sorted.sort();
    out.push_back({PgStatement::Kind::Setup, QString(), QString(), "CREATE EXTENSION IF NOT EXISTS orafce"});
    for (const QString& s : sorted)
        out.push_back({PgStatement::Kind::Setup, QString(), s, QString("CREATE SCHEMA IF NOT EXISTS %1").arg(s)});
    // The session functions the statements call, each as (name, definition).
    static const char* const functions[][2] = {
        // The session's clock and user, as the SQLite engine gives SYSDATE and USER: the values a session
        // set (korva.agora, korva.usuario), else the server's clock and the login role.
        {"KORVA.SYSDATE",
         "CREATE OR REPLACE FUNCTION korva.sysdate() RETURNS oracle.date LANGUAGE sql STABLE AS $$ "
         "SELECT CAST(COALESCE(CAST(NULLIF(current_setting('korva.agora', true), '') AS timestamp), "
         "LOCALTIMESTAMP) AS timestamp(0))::oracle.date $$"},
        {"KORVA.USUARIO",
         "CREATE OR REPLACE FUNCTION korva.usuario() RETURNS varchar LANGUAGE sql STABLE AS $$ "
         "SELECT COALESCE(NULLIF(current_setting('korva.usuario', true), ''), upper(session_user)) $$"},
        // The session user's number (UID), as the session set it (korva.user_id).
        {"KORVA.UID",
         "CREATE OR REPLACE FUNCTION korva.uid() RETURNS numeric LANGUAGE sql STABLE AS $$ "
         "SELECT CAST(NULLIF(current_setting('korva.user_id', true), '') AS numeric) $$"},
        // TRUNC of one argument: a date's day, still a date (orafce's gives a timestamp, and a day minus a
        // day would then be an interval, not Oracle's number of days); a number's whole part.
        {"KORVA.TRUNC",
         "CREATE OR REPLACE FUNCTION korva.trunc(oracle.date) RETURNS oracle.date LANGUAGE sql IMMUTABLE AS $$ "
         "SELECT CAST(date_trunc('day', CAST($1 AS timestamp)) AS oracle.date) $$"},
        {"KORVA.TRUNC",
         "CREATE OR REPLACE FUNCTION korva.trunc(timestamp) RETURNS oracle.date LANGUAGE sql IMMUTABLE AS $$ "
         "SELECT CAST(date_trunc('day', $1) AS oracle.date) $$"},
        {"KORVA.TRUNC",
         "CREATE OR REPLACE FUNCTION korva.trunc(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ "
         "SELECT trunc($1) $$"},
        // A value joined into text as Oracle writes it (TO_CHAR without a mask): a number without trailing
        // zeros nor a zero before its decimal character (0.5 -> ",5"), the session's decimal character
        // (korva.nls_decimal, else ","); a date in the session's format (DD/MM/YYYY); a text as it is.
        {"KORVA.TEXTO",
         "CREATE OR REPLACE FUNCTION korva.texto(numeric) RETURNS text LANGUAGE sql STABLE AS $$ "
         "SELECT replace(regexp_replace(CAST(trim_scale($1) AS text), '^(-?)0[.]', '\\1.'), '.', "
         "COALESCE(NULLIF(current_setting('korva.nls_decimal', true), ''), ',')) $$"},
        {"KORVA.TEXTO",
         "CREATE OR REPLACE FUNCTION korva.texto(oracle.date) RETURNS text LANGUAGE sql STABLE AS $$ "
         "SELECT to_char($1, 'DD/MM/YYYY') $$"},
        {"KORVA.TEXTO", "CREATE OR REPLACE FUNCTION korva.texto(text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT $1 $$"},
    };
    for (const auto& [object, text] : functions)
        out.push_back({PgStatement::Kind::Setup, QString(), QString::fromLatin1(object), QString::fromLatin1(text)});
    for (const PlannedStatement& p : planned) {
        const Tokens t = db::lexSql(p.text);
        const QStringList w = leadingWords(t, 4);
        PgStatement s;
        s.file = QString::fromUtf8(p.file);
        int at = 0;
        auto objectAfter = [&](const char* word) {
            int i = nextSolid(t, findWord(t, 0, word));
            if (i < t.size() && t[i].isIdent("IF")) i = nextSolid(t, nextSolid(t, nextSolid(t, i)));
            return nameFrom(t, i, &at);
        };
        if (w.size() >= 2 && w[0] == "CREATE" && w[1] == "TRIGGER") {
            s.kind = PgStatement::Kind::Trigger;
            s.object = objectAfter("TRIGGER");
            s.text = postgresTrigger(p.text, columnTypes);
        } else {
            if (w.size() >= 2 && w[0] == "CREATE" && w[1] == "TABLE") {
                s.kind = PgStatement::Kind::Table;
                s.object = objectAfter("TABLE");
            } else if (w.size() >= 2 && w[0] == "CREATE" && w[1] == "SEQUENCE") {
                s.kind = PgStatement::Kind::Sequence;
                s.object = objectAfter("SEQUENCE");
            } else if (w.contains("INDEX") && w[0] == "CREATE") {
                s.kind = PgStatement::Kind::Index;
                s.object = objectAfter("INDEX");
            } else if (w.contains("VIEW") && w[0] == "CREATE") {
                s.kind = PgStatement::Kind::View;
                s.object = objectAfter("VIEW");
            } else if (!w.isEmpty() && (w[0] == "INSERT" || w[0] == "UPDATE" || w[0] == "DELETE")) {
                s.kind = PgStatement::Kind::Row;
            }
            s.text = postgresStatement(p.text);
            // The dictionary views read the engine's own catalog: the server's is another.
            if (s.kind == PgStatement::Kind::View && serverDictionary().contains(s.object))
                s.text = serverDictionary().value(s.object);
        }
        out.push_back(std::move(s));
    }
    return out;
}

QVector<RefusedView> createPostgresSchema(db::PgSession& session, const std::vector<SqlFile>& files) {
    QVector<RefusedView> refused;
    session.begin();
    try {
        for (const PgStatement& s : postgresSchema(files)) {
            try {
                if (s.kind == PgStatement::Kind::Trigger)
                    session.executeScript(s.text);  // the function and its trigger
                else
                    session.execute(s.text);
            } catch (const db::DatabaseError& e) {
                // A refused view undid only itself (each statement has its savepoint).
                if (s.kind == PgStatement::Kind::View) {
                    refused.push_back({s.object, e.text()});
                    continue;
                }
                throw db::DatabaseError(e.code(), QString("%1: %2\n%3").arg(s.file, e.text(), s.text));
            }
        }
        session.commit();
    } catch (...) {
        session.rollback();
        throw;
    }
    return refused;
}

ServerDatabase createServerDatabase(const QString& uri, bool demo) {
    return createServerDatabase(uri, schemaFiles(), demo ? demoFiles() : std::vector<SqlFile>());
}

ServerDatabase createServerDatabase(const QString& uri, const std::vector<SqlFile>& schema,
                                    const std::vector<SqlFile>& demo) {
    // The tables, views and sequences of the default schema (the dictionary's ALL_USERS and views live there).
    static const QString kPublicRelations =
        "SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'S', 'm')";
    ServerDatabase out;
    bool hadOrafce = false;
    QSet<QString> publicBefore;
    {
        auto probe = db::PgSession::connect(uri);
        const db::ResultSet rs = probe->select("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name LIKE 'korva%'");
        if (rs.rows.value(0).value(0).toLongLong() > 0)
            throw db::DatabaseError(0, QString("The database %1 already holds the schema").arg(probe->server()));
        hadOrafce = !probe->select("SELECT 1 FROM pg_extension WHERE extname = 'orafce'").rows.isEmpty();
        for (const auto& row : probe->select(kPublicRelations).rows) publicBefore.insert(row[0].toString());
        out.refusedViews = createPostgresSchema(*probe, schema);
    }
    if (demo.empty()) return out;
    // A new session: the session's own tables need the schema's types, which are there now.
    auto conn = db::Connection::open(uri, false);
    conn->setSessionValue("USER", "KORVA");
    const QVector<PlannedStatement> statements = plannedStatements(demo, false);
    conn->begin();
    try {
        for (const PlannedStatement& p : statements) {
            try {
                conn->execute(p.text);
            } catch (const db::DatabaseError& e) {
                throw db::DatabaseError(e.code(), QString("%1 (statement %2 of %3 of the demo plant): %4\n%5")
                                                      .arg(QString::fromLatin1(p.file))
                                                      .arg(out.demoStatements + 1)
                                                      .arg(statements.size())
                                                      .arg(e.text(), p.text));
            }
            ++out.demoStatements;
        }
        conn->commit();
    } catch (...) {
        conn->rollback();
        conn.reset();
        // Nothing half made: the schema goes with the rows, and the database is as it was given. The demo's
        // failure is what is raised, whatever the undoing meets.
        try {
            auto s = db::PgSession::connect(uri);
            const db::ResultSet schemas =
                s->select("SELECT schema_name FROM information_schema.schemata WHERE schema_name LIKE 'korva%'");
            s->begin();
            for (const auto& row : schemas.rows) s->execute(QString("DROP SCHEMA %1 CASCADE").arg(row[0].toString()));
            for (const auto& row : s->select(kPublicRelations).rows) {
                const QString name = row[0].toString(), kind = row[1].toString();
                if (publicBefore.contains(name)) continue;
                const char* what = kind == "v" ? "VIEW" : kind == "S" ? "SEQUENCE" : kind == "m" ? "MATERIALIZED VIEW" : "TABLE";
                s->execute(QString("DROP %1 IF EXISTS public.\"%2\" CASCADE").arg(QString::fromLatin1(what), name));
            }
            if (!hadOrafce) s->execute("DROP EXTENSION IF EXISTS orafce CASCADE");
            s->commit();
        } catch (const db::DatabaseError&) {
        }
        throw;
    }
    return out;
}

}  // namespace korva::dbfiles
