#include "db/database_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/sql_lexer.h"

namespace korva::dbfiles {

QStringList ScriptRunner::statements(const QString& script) {
    QStringList out;
    QString cur;
    // A trigger's body keeps its own statements: it ends at "END;".
    bool gatilho = false;
    QString ultimaPalavra;
    for (const db::SqlToken& t : db::lexSql(script)) {
        if (t.isPunct(";") && !(gatilho && ultimaPalavra.compare("END", Qt::CaseInsensitive) != 0)) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            gatilho = false;
            ultimaPalavra.clear();
            continue;
        }
        if (!t.isBlank() && t.kind != db::SqlToken::Kind::Comment) {
            ultimaPalavra = t.text;
            if (!gatilho && t.text.compare("TRIGGER", Qt::CaseInsensitive) == 0 &&
                cur.trimmed().startsWith("CREATE", Qt::CaseInsensitive))
                gatilho = true;
        }
        if (t.kind == db::SqlToken::Kind::Comment && t.text.startsWith("--")) continue;
        cur += t.text;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

namespace {

using Planned = PlannedStatement;

// The first token from `i` on that is not blank.
int solid(const QVector<db::SqlToken>& t, int i) {
    while (i < t.size() && t[i].isBlank()) ++i;
    return i;
}

// The name at `i` as the scripts write it, upper case: a chain "A.B" or a quoted name without its quotes;
// `end` receives the token after it.
QString nameAt(const QVector<db::SqlToken>& t, int i, int* end) {
    using Kind = db::SqlToken::Kind;
    QString name;
    while (i < t.size() && (t[i].kind == Kind::Ident || t[i].kind == Kind::QuotedIdent)) {
        name += t[i].kind == Kind::QuotedIdent ? t[i].text.mid(1, t[i].text.size() - 2) : t[i].text;
        if (i + 2 < t.size() && t[i + 1].isPunct(".")) {
            name += '.';
            i += 2;
        } else {
            ++i;
            break;
        }
    }
    if (end) *end = i;
    return name.toUpper();
}

// Every name a statement mentions: whole chains ("KORVA_PEC.ACERTO") and their parts ("ACERTO").
QSet<QString> namesIn(const QVector<db::SqlToken>& t) {
    using Kind = db::SqlToken::Kind;
    QSet<QString> out;
    for (int i = 0; i < t.size();) {
        if (t[i].kind != Kind::Ident && t[i].kind != Kind::QuotedIdent) {
            ++i;
            continue;
        }
        int end = i;
        const QString chain = nameAt(t, i, &end);
        out.insert(chain);
        for (const QString& part : chain.split('.')) out.insert(part);
        i = end;
    }
    return out;
}

// The word that begins a table constraint rather than a column in a column list.
bool beginsConstraint(const db::SqlToken& k) {
    for (const char* w : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (k.isIdent(w)) return true;
    return false;
}

// A statement read word by word, blanks skipped.
struct Words {
    const QVector<db::SqlToken>* t;
    int i;
    explicit Words(const QVector<db::SqlToken>& tokens) : t(&tokens), i(solid(tokens, 0)) {}
    // Steps over the word when it comes next.
    bool word(const char* w) {
        if (i >= t->size() || !(*t)[i].isIdent(w)) return false;
        i = solid(*t, i + 1);
        return true;
    }
    // Steps over the words when they all come next; else stays.
    bool words(std::initializer_list<const char*> ws) {
        const int from = i;
        for (const char* w : ws)
            if (!word(w)) {
                i = from;
                return false;
            }
        return true;
    }
    bool at(const char* punct) const { return i < t->size() && (*t)[i].isPunct(punct); }
    // Steps over the name that comes next (see nameAt).
    QString name() {
        int end = i;
        const QString n = nameAt(*t, i, &end);
        i = solid(*t, end);
        return n;
    }
    // A column's name comes next (not a constraint).
    bool columnName() const {
        if (i >= t->size()) return false;
        const db::SqlToken& k = (*t)[i];
        return (k.kind == db::SqlToken::Kind::Ident || k.kind == db::SqlToken::Kind::QuotedIdent) && !beginsConstraint(k);
    }
};

// A table created by the scripts whose later "ALTER TABLE ... ADD" columns may still join its definition.
struct TableDefinition {
    int statement = -1;       // index in the plan
    int insertAt = -1;        // where added columns go in the statement's text (after the last column)
    QSet<QString> columns;    // upper case
    QStringList added;        // column definitions folded in, in order
    QSet<QString> named;      // names used by the views made since the table
    bool sealed = false;      // a statement used the table as it was: later columns are added as they come
};

// The column list of "CREATE TABLE name (...)": its columns and where a column added last would go.
bool readColumnList(const QVector<db::SqlToken>& t, int open, TableDefinition* def) {
    using Kind = db::SqlToken::Kind;
    int depth = 0, offset = 0, lastColumnEnd = -1;
    bool elementStart = false, constraints = false;
    for (int k = 0; k < open; ++k) offset += t[k].text.size();
    for (int i = open; i < t.size(); offset += t[i].text.size(), ++i) {
        const db::SqlToken& tok = t[i];
        if (tok.isPunct("(")) {
            if (++depth == 1) {
                elementStart = true;
                continue;
            }
        } else if (tok.isPunct(")")) {
            if (--depth == 0) {
                if (lastColumnEnd < 0) return false;
                def->insertAt = lastColumnEnd;
                return true;
            }
        } else if (depth == 1 && tok.isPunct(",")) {
            elementStart = true;
            continue;
        }
        if (tok.isBlank()) continue;
        if (depth == 1 && elementStart) {
            elementStart = false;
            if (beginsConstraint(tok)) constraints = true;
            if (!constraints) {
                if (tok.kind != Kind::Ident && tok.kind != Kind::QuotedIdent) return false;
                def->columns.insert(nameAt(t, i, nullptr));
            }
        }
        if (!constraints) lastColumnEnd = offset + tok.text.size();
    }
    return false;
}

// A script may grow a table with "ALTER TABLE ... ADD" (ours make each table whole; one written for an
// older layout may not). SQLite parses its whole schema again after each ALTER TABLE, so a schema of
// hundreds of tables and over a thousand added columns costs many seconds. An added column therefore joins the CREATE TABLE of its table before anything runs, at the end
// of its columns, where the ALTER TABLE would have put it. It does not when a statement between the two
// would have seen the table without it: rows written to or read from the table, or a view naming the
// column (a view is mapped with the column types its tables have when it is made). From there on that
// table's columns are added one by one, as written. An index can only name columns the table already
// has, and a trigger's body is read when it fires: neither sees the difference. A table declared again
// "IF NOT EXISTS" is left as it is.
QVector<Planned> plan(const std::vector<SqlFile>& files, bool fold) {
    QVector<Planned> out;
    for (const SqlFile& f : files)
        for (const QString& stmt : ScriptRunner::statements(QString::fromUtf8(f.text))) out.push_back({f.name, stmt});
    // Scripts that make each table whole leave nothing to fold: reading every statement for it would only
    // cost time.
    const auto alters = [](const Planned& p) { return p.text.startsWith("ALTER", Qt::CaseInsensitive); };
    if (!fold || std::none_of(out.begin(), out.end(), alters)) return out;
    const QVector<Planned> asWritten = std::exchange(out, {});
    std::map<QString, TableDefinition> tables;
    for (const auto& [file, stmt] : asWritten) {
        {
            const QVector<db::SqlToken> t = db::lexSql(stmt);
            Words w(t);
            if (w.words({"CREATE", "TABLE"})) {
                const bool ifMissing = w.words({"IF", "NOT", "EXISTS"});
                const QString name = w.name();
                // A table declared again "IF NOT EXISTS" is left as it is: the statement sees nothing.
                if (ifMissing && tables.count(name)) {
                    out.push_back({file, stmt});
                    continue;
                }
                TableDefinition def;
                def.statement = int(out.size());
                if (!name.isEmpty() && !tables.count(name) && w.at("(") && readColumnList(t, w.i, &def)) {
                    tables.emplace(name, std::move(def));
                    out.push_back({file, stmt});
                    continue;
                }
            }
            w = Words(t);
            if (w.words({"ALTER", "TABLE"})) {
                auto table = tables.find(w.name());
                if (table != tables.end() && w.word("ADD")) {
                    w.word("COLUMN");
                    const bool ifMissing = w.words({"IF", "NOT", "EXISTS"});
                    TableDefinition& def = table->second;
                    if (w.columnName() && !def.sealed) {
                        const QString column = nameAt(t, w.i, nullptr);
                        if (def.columns.contains(column) && ifMissing) continue;  // it has it: nothing to do
                        if (!def.columns.contains(column) && !def.named.contains(column)) {
                            def.columns.insert(column);
                            def.added << db::joinTokens(t, w.i).trimmed();
                            continue;
                        }
                    }
                    def.sealed = true;
                    out.push_back({file, stmt});
                    continue;
                }
            }
            w = Words(t);
            bool view = false;
            if (w.word("CREATE")) {
                w.words({"OR", "REPLACE"});
                view = w.word("VIEW");
                if (w.word("TRIGGER") || w.word("INDEX") || w.words({"UNIQUE", "INDEX"})) {
                    out.push_back({file, stmt});
                    continue;
                }
            }
            const QSet<QString> names = namesIn(t);
            for (auto& [name, def] : tables) {
                if (def.sealed || !names.contains(name)) continue;
                if (view)
                    def.named.unite(names);
                else
                    def.sealed = true;
            }
            out.push_back({file, stmt});
        }
    }
    for (auto& [name, def] : tables) {
        if (def.added.isEmpty()) continue;
        QString& text = out[def.statement].text;
        text.insert(def.insertAt, ",\n    " + def.added.join(",\n    "));
    }
    return out;
}

// "ALTER TABLE t ADD IF NOT EXISTS c type": the column is added only when the table lacks it, so that
// two schema files may both grow a table with a column they both need.
bool colunaJaExiste(db::Connection& conn, QString& stmt) {
    static const QRegularExpression re(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\S+)\\s+ADD\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)\\s+(.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(stmt);
    if (!m.hasMatch()) return false;
    const db::ResultSet rs = conn.select(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m.captured(1)));
    if (rs.columnIndex(m.captured(2)) >= 0) return true;
    stmt = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(m.captured(1), m.captured(2), m.captured(3));
    return false;
}

// The table (or sequence) a statement makes or changes: "CREATE TABLE t", "ALTER TABLE t", "CREATE
// SEQUENCE s", "CREATE [UNIQUE] INDEX i ON t"; empty for any other statement.
QString objectMade(const QVector<db::SqlToken>& t) {
    Words w(t);
    if (w.word("ALTER")) return w.word("TABLE") ? w.name() : QString();
    if (!w.word("CREATE")) return {};
    if (w.word("SEQUENCE")) return w.name();
    if (w.word("TABLE")) {
        w.words({"IF", "NOT", "EXISTS"});
        return w.name();
    }
    if (!w.word("INDEX") && !w.words({"UNIQUE", "INDEX"})) return {};
    w.words({"IF", "NOT", "EXISTS"});
    w.name();
    return w.word("ON") ? w.name() : QString();
}

}  // namespace

QVector<PlannedStatement> plannedStatements(const std::vector<SqlFile>& files, bool fold) { return plan(files, fold); }

void makeLogFile(db::Connection& conn) {
    conn.begin();
    try {
        for (Planned& p : plan(schemaFiles(), true)) {
            if (!db::SqlMapper::logTables().contains(objectMade(db::lexSql(p.text)))) continue;
            if (colunaJaExiste(conn, p.text)) continue;
            conn.execute(p.text);
        }
        conn.commit();
    } catch (...) {
        conn.rollback();
        throw;
    }
}

QString demoMasterPath(const QString& path) {
    const QFileInfo f(path);
    const QString sufixo = f.suffix().isEmpty() ? QString() : "." + f.suffix();
    return f.absoluteDir().filePath(f.completeBaseName() + "-master" + sufixo);
}

void createDatabase(const QString& path, bool demo, bool fold) {
    createDatabase(path, schemaFiles(), demo ? demoFiles() : std::vector<SqlFile>(), fold);
}

void createDatabase(const QString& path, const std::vector<SqlFile>& schema, const std::vector<SqlFile>& demo,
                    bool fold) {
    if (QFileInfo::exists(path) && QFileInfo(path).size() > 0)
        throw db::DatabaseError(0, QString("The database %1 already exists").arg(path));
    auto conn = db::Connection::open(path, true);
    conn->setSessionValue("USER", "KORVA");
    auto run = [&](const std::vector<SqlFile>& files, bool foldColumns) {
        for (Planned& p : plan(files, foldColumns)) {
            try {
                if (colunaJaExiste(*conn, p.text)) continue;
                conn->execute(p.text);
            } catch (const db::DatabaseError& e) {
                throw db::DatabaseError(e.code(), QString("%1: %2\n%3").arg(p.file, e.text(), p.text));
            }
        }
    };
    conn->begin();
    try {
        run(schema, fold);
        // The demo plant only writes rows.
        run(demo, false);
        conn->commit();
    } catch (...) {
        conn->rollback();
        throw;
    }
}

}  // namespace korva::dbfiles
