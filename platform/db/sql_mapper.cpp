/*
 * Turns a statement's Oracle text into text for SQLite, with its kind, its parameter names and the
 * links and sequences it uses. map() answers from a cache keyed by the exact text. On a miss
 * mapUncached() settles blocks, transaction words, locks and CREATE SEQUENCE by their first words
 * and sends the rest through token passes: nesting check, table functions, ROWNUM, a loop over
 * names and parameters, then expressions. The early passes edit one token list in place; the loop
 * writes a second one. mutex_ guards the cache and the column catalogue, and a process-wide
 * counter tells a mapper when both are out of date.
 */
#include "platform/db/sql_mapper.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/routine_registry.h"
#include "platform/db/sql_lexer.h"

namespace db {

namespace {

using Kind = SqlToken::Kind;

// Accepts KORVA alone or with one suffix that has no further underscore: KORVA_MAT passes,
// KORVA_MAT_X does not. Callers use it to tell a schema prefix from a table alias, since T.COL has
// the same shape as KORVA.T.
bool isSchemaName(const QString& s) {
    static const QRegularExpression re("^KORVA(_[A-Z0-9]+)?$", QRegularExpression::CaseInsensitiveOption);
    // "korva_log" is the attached log file itself, not a schema of the application.
    return re.match(s).hasMatch() && s.compare(SqlMapper::logSchema(), Qt::CaseInsensitive) != 0;
}

int nextSolid(const QVector<SqlToken>& t, int i) {
    while (i < t.size() && t[i].isBlank()) ++i;
    return i;
}

int prevSolid(const QVector<SqlToken>& t, int i) {
    while (i >= 0 && t[i].isBlank()) --i;
    return i;
}

// First keyword of the text, ignoring blanks and comments.
QString leadingWord(const QVector<SqlToken>& t, int* at = nullptr) {
    // Empty when the text is blank or starts with something other than a word, such as "(";
    // mapUncached() then treats it as a plain Statement.
    const int i = nextSolid(t, 0);
    if (at) *at = i;
    if (i < t.size() && t[i].kind == Kind::Ident) return t[i].text.toUpper();
    return {};
}

// Operand boundaries around "||": a primary expression (literal, number, parameter, identifier chain with
// an optional call, a parenthesised group, optionally with a leading sign).
int primaryStart(const QVector<SqlToken>& t, int before) {
    // Finds the first token of the primary that ends at or before `before`, or gives -1 when there
    // is none or its opening part is missing. The walk goes backwards, so END and ")" open a level
    // and CASE and "(" close it.
    int i = prevSolid(t, before);
    if (i < 0) return -1;
    if (t[i].isIdent("END")) {
        // CASE ... END
        int depth = 0;
        for (; i >= 0; --i) {
            if (t[i].isIdent("END")) ++depth;
            if (t[i].isIdent("CASE") && --depth == 0) return i;
        }
        return -1;
    }
    if (t[i].isPunct(")")) {
        int depth = 0;
        for (; i >= 0; --i) {
            if (t[i].isPunct(")")) ++depth;
            if (t[i].isPunct("(")) {
                if (--depth == 0) break;
            }
        }
        if (i < 0) return -1;
        // The name before the "(" belongs to the call, and the chain loop below then takes its
        // qualifiers: for KORVA.F(x) the walk goes from ")" to "(", to F, to KORVA.
        const int j = prevSolid(t, i - 1);
        if (j >= 0 && t[j].kind == Kind::Ident) i = j;  // function call
        else return i;
    }
    if (t[i].kind == Kind::Ident || t[i].kind == Kind::QuotedIdent) {
        while (i >= 2 && t[i - 1].isPunct(".") &&
               (t[i - 2].kind == Kind::Ident || t[i - 2].kind == Kind::QuotedIdent))
            i -= 2;
    }
    return i;
}

int primaryEnd(const QVector<SqlToken>& t, int after) {
    int i = nextSolid(t, after);
    if (i >= t.size()) return -1;
    // A sign is taken as part of the right operand, so in 'a' || -1 the operand ends at the 1. The
    // result is the index of the last token, or -1 when the text ends first or a group or CASE
    // stays open.
    if (t[i].isPunct("-") || t[i].isPunct("+")) i = nextSolid(t, i + 1);
    if (i >= t.size()) return -1;
    if (t[i].isIdent("CASE")) {
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (t[i].isIdent("CASE")) ++depth;
            if (t[i].isIdent("END") && --depth == 0) return i;
        }
        return -1;
    }
    if (t[i].kind == Kind::Ident || t[i].kind == Kind::QuotedIdent) {
        while (i + 2 < t.size() && t[i + 1].isPunct(".") &&
               (t[i + 2].kind == Kind::Ident || t[i + 2].kind == Kind::QuotedIdent))
            i += 2;
        const int j = nextSolid(t, i + 1);
        if (j < t.size() && t[j].isPunct("(")) i = j;
        else return i;
    }
    if (t[i].isPunct("(")) {
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (t[i].isPunct("(")) ++depth;
            if (t[i].isPunct(")") && --depth == 0) break;
        }
        return i < t.size() ? i : -1;
    }
    return i;
}

// An operand of "||": primaries joined by * and /, which bind tighter than || in Oracle.
int operandStart(const QVector<SqlToken>& t, int before) {
    // For 2 * N || 'x' the first primary going back is N; the * before it carries the start on to
    // 2, so the whole product becomes one operand.
    int i = primaryStart(t, before);
    while (i > 0) {
        const int op = prevSolid(t, i - 1);
        if (op < 0 || !(t[op].isPunct("*") || t[op].isPunct("/"))) break;
        const int j = primaryStart(t, op - 1);
        if (j < 0) break;
        i = j;
    }
    return i;
}

int operandEnd(const QVector<SqlToken>& t, int after) {
    int i = primaryEnd(t, after);
    while (i >= 0) {
        const int op = nextSolid(t, i + 1);
        if (op >= t.size() || !(t[op].isPunct("*") || t[op].isPunct("/"))) break;
        const int j = primaryEnd(t, op + 1);
        if (j < 0) break;
        i = j;
    }
    return i;
}

}  // namespace

// "a || b || c" -> ORA_CONCAT(a, b, c): Oracle's concatenation, where NULL operands count as empty text.
void wrapConcatenations(QVector<SqlToken>& t, const QVector<SqlToken>& open, const QVector<SqlToken>& close,
                        const QVector<SqlToken>& operandOpen, const QVector<SqlToken>& operandClose) {
    // The "||" found here starts a chain that is collected whole, then replaced by open, the
    // operands split by ", ", and close. With ORA_CONCAT, A || B || C becomes one call of three
    // arguments rather than two nested calls.
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isPunct("||")) continue;
        const int ls = operandStart(t, i - 1);
        if (ls < 0) continue;
        QVector<QPair<int, int>> ops{{ls, prevSolid(t, i - 1)}};
        int k = i;
        bool ok = true;
        while (k < t.size() && t[k].isPunct("||")) {
            const int rs = nextSolid(t, k + 1);
            const int re = operandEnd(t, k + 1);
            if (re < 0 || rs >= t.size()) {
                ok = false;
                break;
            }
            ops.push_back({rs, re});
            k = nextSolid(t, re + 1);
        }
        if (!ok) continue;
        QVector<SqlToken> repl = open;
        for (int n = 0; n < ops.size(); ++n) {
            if (n) repl.push_back({Kind::Punct, ", "});
            QVector<SqlToken> operand = t.mid(ops[n].first, ops[n].second - ops[n].first + 1);
            // The scan jumps past the replacement, so a "||" inside an operand, as in A || F(B ||
            // C), has to be wrapped here. An inner chain that stands before the outer "||" was
            // wrapped earlier and has none left. The recursion goes as deep as the nesting, which
            // mapUncached() checks first.
            wrapConcatenations(operand, open, close, operandOpen, operandClose);
            repl += operandOpen;
            repl += operand;
            repl += operandClose;
        }
        repl += close;
        const int endAt = ops.last().second;
        t.remove(ls, endAt - ls + 1);
        for (int n = 0; n < repl.size(); ++n) t.insert(ls + n, repl[n]);
        i = ls + repl.size() - 1;
    }
}

// "FROM [TABLE(]pkg.fn(args)[)]" -> a session table filled with the function's rows.
void SqlMapper::extractTableCalls(QVector<SqlToken>& t, MappedSql& out) const {
    if (!routines_) return;
    for (int i = 0; i < t.size(); ++i) {
        // A comma may separate FROM items, select items or arguments alike; the registry lookup
        // below decides, since it passes over names that are not table functions.
        if (!(t[i].isIdent("FROM") || t[i].isIdent("JOIN") || t[i].isPunct(","))) continue;
        int j = nextSolid(t, i + 1);
        if (j >= t.size()) continue;
        int start = j;
        bool wrapped = false;
        if (t[j].isIdent("TABLE")) {
            const int k = nextSolid(t, j + 1);
            if (k >= t.size() || !t[k].isPunct("(")) continue;
            wrapped = true;
            j = nextSolid(t, k + 1);
        }
        if (j >= t.size() || t[j].kind != Kind::Ident) continue;
        QStringList parts{t[j].text};
        int e = j;
        while (e + 2 < t.size() && t[e + 1].isPunct(".") && t[e + 2].kind == Kind::Ident) {
            parts << t[e + 2].text;
            e += 2;
        }
        const Routine* r = routines_->find(parts.join('.'));
        if (!r || r->kind != Routine::Kind::TableFunction) continue;
        int open = nextSolid(t, e + 1);
        QString args;
        int close = e;
        if (open < t.size() && t[open].isPunct("(")) {
            int depth = 0;
            for (close = open; close < t.size(); ++close) {
                if (t[close].isPunct("(")) ++depth;
                if (t[close].isPunct(")") && --depth == 0) break;
            }
            if (close >= t.size()) continue;
            // Kept as source text with its :NAME parameters still in it. As the call leaves t
            // before mapUncached() numbers the parameters, one used nowhere else does not appear
            // in paramNames.
            args = joinTokens(t, open + 1, close);
        }
        if (wrapped) {
            const int k = nextSolid(t, close + 1);
            if (k >= t.size() || !t[k].isPunct(")")) continue;
            close = k;
        }
        MappedSql::TableCall call{r->name, args, QString("korva_tf_%1").arg(out.tableCalls.size())};
        out.tableCalls.push_back(call);
        // With KORVA.F registered as a table function, FROM TABLE(KORVA.F(:A)) x becomes FROM
        // temp.korva_tf_0 x, the number being the count of calls taken earlier in this statement.
        t.remove(start, close - start + 1);
        t.insert(start, SqlToken{Kind::QuotedIdent, "temp." + call.table});
    }
}

// "ROWNUM = 1", "ROWNUM <= n", "ROWNUM < n" joined by AND to a query's condition -> LIMIT on that query.
void SqlMapper::limitByRownum(QVector<SqlToken>& t) {
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isIdent("ROWNUM")) continue;
        const int op = nextSolid(t, i + 1);
        const int num = nextSolid(t, op + 1);
        // A literal number is required: ROWNUM <= :N stays in the condition. The test on num also
        // covers op, which lies before it.
        if (num >= t.size() || t[num].kind != Kind::Number) continue;
        int limit = t[num].text.toInt();
        // ROWNUM < 10 admits 9 rows, so the limit is 9; ROWNUM <= 10 gives 10. For "=" 1 is the
        // one value accepted, and other equalities stay as they are.
        if (t[op].isPunct("<")) limit -= 1;
        else if (!t[op].isPunct("=") && !t[op].isPunct("<=")) continue;
        if (t[op].isPunct("=") && limit != 1) continue;
        // Remove the predicate with its AND (before or after), or the WHERE it stands alone in.
        int from = i, to = num;
        const int before = prevSolid(t, i - 1);
        const int after = nextSolid(t, num + 1);
        bool whereAlone = false;
        if (before >= 0 && t[before].isIdent("AND")) {
            // Taking one AND along keeps the condition well formed: WHERE A = 1 AND ROWNUM <= 5
            // leaves WHERE A = 1, and WHERE ROWNUM <= 5 AND A = 1 leaves the same.
            from = before;
        } else if (after < t.size() && t[after].isIdent("AND")) {
            to = after;
        } else if (before >= 0 && t[before].isIdent("WHERE")) {
            from = before;
            whereAlone = true;
        }
        (void)whereAlone;
        // The end of this query level: the closing parenthesis of its group, or the end of the text.
        int depth = 0, end = t.size();
        for (int k = to + 1; k < t.size(); ++k) {
            if (t[k].isPunct("(")) ++depth;
            if (t[k].isPunct(")")) {
                if (depth == 0) {
                    // In (SELECT X FROM T WHERE ROWNUM = 1) the limit goes before this ")", so it
                    // binds to the subquery and not to the query around it.
                    end = k;
                    break;
                }
                --depth;
            }
            if (depth == 0 && t[k].isPunct(";")) {
                end = k;
                break;
            }
        }
        // The later position is edited first, so the indexes from and to still hold for the
        // removal that follows.
        t.insert(end, SqlToken{Kind::Ident, QString(" LIMIT %1").arg(limit)});
        t.remove(from, to - from + 1);
        t.insert(from, SqlToken{Kind::Space, " "});
        i = from;
    }
}

namespace {

// Statements nested deeper than this are refused before anything recurses into them: no statement of the
// system comes near it, and hostile or runaway text (thousands of parentheses or NVL( calls) would otherwise
// exhaust the rewriter's stack.
constexpr int kMaxSqlDepth = 200;

// Walks the tokens in a loop with a stack of its own, so the check itself does not recurse.
// Parentheses and CASE share one count, and the 201st open level throws.
void checkNesting(const QVector<SqlToken>& t) {
    // What opened each level: an END closes only a CASE, a ")" closes its "(" and any CASE left open
    // inside it, so stray closers cannot hide how deep the rewriter will recurse.
    std::vector<bool> openedByCase;
    for (const SqlToken& tok : t) {
        const bool isCase = tok.isIdent("CASE");
        if (tok.isPunct("(") || isCase) {
            openedByCase.push_back(isCase);
            if (int(openedByCase.size()) > kMaxSqlDepth)
                throw DatabaseError(0, QString("SQL nested deeper than %1 levels").arg(kMaxSqlDepth));
        } else if (tok.isIdent("END")) {
            if (!openedByCase.empty() && openedByCase.back()) openedByCase.pop_back();
        } else if (tok.isPunct(")")) {
            while (!openedByCase.empty() && openedByCase.back()) openedByCase.pop_back();
            if (!openedByCase.empty()) openedByCase.pop_back();
        }
    }
}

}  // namespace

// The name is written unquoted into the SQL as a schema prefix (LINK."TABLE"), so it has to be a
// plain identifier, here of 1 to 30 characters. MAIN and TEMP are SQLite's own schema names, and
// the log schema's name belongs to the attached log file.
bool isLinkName(const QString& name) {
    static const QRegularExpression re("^[A-Za-z][A-Za-z0-9_]{0,29}$");
    if (!re.match(name).hasMatch()) return false;
    const QString up = name.toUpper();
    return up != "MAIN" && up != "TEMP" && up.compare(SqlMapper::logSchema(), Qt::CaseInsensitive) != 0;
}

QStringList parseParameterNames(const QString& sql) {
    // A dataset asks each time its text is set, and the same texts come back row after row: kept by text.
    thread_local QHash<QString, QStringList> known;
    if (const auto it = known.constFind(sql); it != known.cend()) return *it;
    QStringList names;
    QSet<QString> seen;  // upper case: a name used again in another case is the same parameter
    // Going through the lexer keeps a ":X" inside a literal or comment from counting as a
    // parameter. The result keeps the first spelling and the order of first use: :Id, :B, :ID
    // gives Id, B.
    for (const SqlToken& tok : lexSql(sql)) {
        if (tok.kind != Kind::Param) continue;
        const QString n = tok.text.mid(1);
        if (!seen.contains(n.toUpper())) {
            seen.insert(n.toUpper());
            names << n;
        }
    }
    if (known.size() >= 1024) known.clear();
    known.insert(sql, names);
    return names;
}

SqlMapper::SqlMapper(const RoutineRegistry* routines) : routines_(routines) {}

void SqlMapper::setColumnLoader(ColumnCatalog::Loader loader) {
    // Cached texts were rewritten with the column types of the old catalogue, so the cache goes
    // with it, under the lock that map() takes to read it.
    QMutexLocker lock(&mutex_);
    catalog_ = std::make_unique<ColumnCatalog>(std::move(loader));
    cache_.clear();
}

namespace {
std::atomic<int> g_schemaGeneration{0};
}

// Bumps a counter shared by all mappers of the process and takes no mapper's lock; a mapper
// notices at its next map() and then drops its cache and column types.
void SqlMapper::schemaChanged() { ++g_schemaGeneration; }

int SqlMapper::schemaGeneration() { return g_schemaGeneration.load(); }

const QSet<QString>& SqlMapper::logTables() {
    static const QSet<QString> tables = {
        "KORVA.LOG_KORVA",
        "KORVA_MAT.INTEGRACAO_LOG",
        "KORVA_MAT.SQ_INTEGRACAO_LOG",
        // The connectors record each resource's last exchange with its log row.
        "KORVA_MAT.INTEGRACAO_RECURSO",
    };
    return tables;
}

QString SqlMapper::mapTableName(const QString& qualified) {
    // The schema's dot becomes part of one quoted name, korva_mat.item giving "KORVA_MAT.ITEM",
    // because SQLite would read a bare prefix as an attached database. The tables in logTables()
    // do get such a prefix, that of the log file.
    const QString up = qualified.toUpper();
    if (logTables().contains(up)) return logSchema() + ".\"" + up + "\"";
    return "\"" + up + "\"";
}

namespace {

// KORVA_SQL_TRACE names a file that receives each distinct text this process maps, with its parameter
// names, one JSON object a line: the corpus the server dialect is measured on. Appended with one write a
// text, so several test programs may share the file.
void traceText(const QString& oracleSql, const QStringList& params) {
    static const QString path = qEnvironmentVariable("KORVA_SQL_TRACE");
    if (path.isEmpty()) return;
    static QMutex mutex;
    static QSet<QString> seen;
    QMutexLocker lock(&mutex);
    // A text can be mapped again after a cache is cleared or by another mapper, so distinctness
    // needs a set of its own.
    if (seen.contains(oracleSql)) return;
    seen.insert(oracleSql);
    QJsonObject o{{"sql", oracleSql}, {"params", QJsonArray::fromStringList(params)}};
    QFile f(path);
    if (f.open(QIODevice::Append)) f.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace

MappedSql SqlMapper::map(const QString& oracleSql) const {
    {
        // Released before mapUncached(), which takes mutex_ itself around rewriteExpressions().
        // Two threads may therefore map the same new text at once; the later insert replaces the
        // earlier one.
        QMutexLocker lock(&mutex_);
        const int generation = g_schemaGeneration.load();
        if (generation != generation_) {
            cache_.clear();
            if (catalog_) catalog_->clear();
            generation_ = generation;
        }
        auto it = cache_.constFind(oracleSql);
        if (it != cache_.constEnd()) return *it;
    }
    MappedSql m = mapUncached(oracleSql);
    traceText(oracleSql, m.paramNames);
    if (m.kind == MappedSql::Kind::Query || m.kind == MappedSql::Kind::Statement) m.sqlUtf8 = m.sql.toUtf8();
    QMutexLocker lock(&mutex_);
    if (cache_.size() > 4000) cache_.clear();
    cache_.insert(oracleSql, m);
    return m;
}

MappedSql SqlMapper::mapUncached(const QString& oracleSql) const {
    MappedSql out;
    QVector<SqlToken> t = lexSql(oracleSql);
    int lead = 0;
    const QString first = leadingWord(t, &lead);

    if (first == "BEGIN" || first == "DECLARE") {
        out.kind = MappedSql::Kind::Block;
        out.sql = oracleSql;
        out.paramNames = parseParameterNames(oracleSql);
        for (QString& n : out.paramNames) n = n.toUpper();
        return out;
    }
    if (first == "COMMIT") {
        out.kind = MappedSql::Kind::Commit;
        return out;
    }
    if (first == "ROLLBACK") {
        out.kind = MappedSql::Kind::Rollback;
        return out;
    }
    if (first == "SET") {
        int j = nextSolid(t, lead + 1);
        if (j < t.size() && t[j].isIdent("ROLE")) {
            out.kind = MappedSql::Kind::Noop;
            return out;
        }
    }
    if (first == "LOCK") {
        const QString up = oracleSql.toUpper();
        // SHARE ROW EXCLUSIVE contains the word too and counts as a Lock; a plain SHARE mode is a
        // Noop.
        out.kind = up.contains("EXCLUSIVE") ? MappedSql::Kind::Lock : MappedSql::Kind::Noop;
        return out;
    }
    if (first == "CREATE") {
        // CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] ... -> a row of the sequence table.
        int j = nextSolid(t, lead + 1);
        if (j < t.size() && t[j].isIdent("SEQUENCE")) {
            static const QRegularExpression re(
                R"(SEQUENCE\s+([\w$#.]+)(?:.*?START\s+WITH\s+(-?\d+))?(?:.*?INCREMENT\s+BY\s+(-?\d+))?)",
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            const auto mt = re.match(oracleSql);
            const QString name = mt.captured(1).toUpper();
            const qint64 start = mt.captured(2).isEmpty() ? 1 : mt.captured(2).toLongLong();
            const qint64 inc = mt.captured(3).isEmpty() ? 1 : mt.captured(3).toLongLong();
            const QString table = logTables().contains(name) ? logSchema() + ".SYS_SEQUENCES" : "SYS_SEQUENCES";
            // LAST_VALUE is stored one step before the start: START WITH 100 INCREMENT BY 10 gives
            // 90, so that the first step lands on 100. With neither clause the row gets 0 and 1.
            // OR IGNORE keeps a row that conflicts with the new one.
            out.kind = MappedSql::Kind::Statement;
            out.sql = QString("INSERT OR IGNORE INTO %1 (NAME, LAST_VALUE, INCREMENT_BY) VALUES ('%2', %3, %4)")
                          .arg(table, name)
                          .arg(start - inc)
                          .arg(inc);
            return out;
        }
    }

    checkNesting(t);
    out.kind = (first == "SELECT" || first == "WITH") ? MappedSql::Kind::Query : MappedSql::Kind::Statement;

    // "DELETE table WHERE ..." (Oracle's optional FROM).
    if (first == "DELETE") {
        int j = nextSolid(t, lead + 1);
        if (j < t.size() && !t[j].isIdent("FROM")) t.insert(j, SqlToken{Kind::Ident, "FROM "});
    }

    // Both passes edit the Oracle tokens in place and run before the loop, which numbers the
    // parameters and would turn a table function's name into an ordinary call.
    extractTableCalls(t, out);
    limitByRownum(t);

    QStringList params;
    QVector<SqlToken> o;
    o.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        const SqlToken& tok = t[i];
        switch (tok.kind) {
            case Kind::Param: {
                const QString name = tok.paramName();
                int idx = params.indexOf(name);
                // A repeated name reuses its number: :A + :B + :a becomes ?1 + ?2 + ?1, and
                // paramNames holds A, B, so ?n is entry n - 1.
                if (idx < 0) {
                    params << name;
                    idx = params.size() - 1;
                }
                o.push_back({Kind::Param, QString("?%1").arg(idx + 1)});
                break;
            }
            case Kind::Colon2: o.push_back({Kind::Punct, ":"}); break;
            case Kind::Ident: {
                // Identifier chain a.b.c (no blanks around the dots).
                QStringList parts{tok.text};
                int j = i;
                while (j + 2 < t.size() && t[j + 1].isPunct(".") && t[j + 2].kind == Kind::Ident) {
                    parts << t[j + 2].text;
                    j += 2;
                }
                const int after = nextSolid(t, j + 1);
                const bool call = after < t.size() && t[after].isPunct("(");
                const int before = prevSolid(t, i - 1);
                // True for a name behind a quoted one, as in "T".USER: the chain above takes
                // unquoted parts alone, so USER starts a chain of its own here and must stay a
                // column.
                const bool afterDot = before >= 0 && t[before].isPunct(".");
                const QString last = parts.last().toUpper();
                const QString full = parts.join('.').toUpper();

                // "name@LINK": the object of another database, reached through the link's attached file.
                QString link;
                if (!afterDot && j + 1 < t.size() && t[j + 1].isPunct("@")) {
                    // A dotted link name ("@MASTER.WORLD") is no identifier either.
                    if (j + 2 >= t.size() || t[j + 2].kind != Kind::Ident || !isLinkName(t[j + 2].text) ||
                        (j + 3 < t.size() && t[j + 3].isPunct(".")))
                        throw DatabaseError(2019, QString("ORA-02019: database link name is not an identifier: %1")
                                                      .arg(j + 2 < t.size() ? t[j + 2].text : QString()));
                    link = t[j + 2].text.toUpper();
                    if (!out.links.contains(link)) out.links << link;
                }
                if (!afterDot && parts.size() >= 2 && (last == "NEXTVAL" || last == "CURRVAL")) {
                    // KORVA.SQ_X.NEXTVAL@L becomes NEXTVAL('KORVA.SQ_X@L'): the link travels
                    // inside the name, and i skips the "@" and the link word as well.
                    QStringList seq = parts.mid(0, parts.size() - 1);
                    const QString name = seq.join('.').toUpper() + (link.isEmpty() ? QString() : "@" + link);
                    o.push_back({Kind::Ident, QString("%1('%2')").arg(last, name)});
                    if (last == "NEXTVAL") out.takesSequence = true;
                    i = link.isEmpty() ? j : j + 2;
                    break;
                }
                if (!link.isEmpty() && !call && parts.size() <= 2 && (parts.size() == 1 || isSchemaName(parts[0]))) {
                    // KORVA_MAT.ITEM@FILIAL becomes FILIAL."KORVA_MAT.ITEM"; the pair is recorded
                    // once however often the statement names it.
                    const QString table = parts.join('.').toUpper();
                    o.push_back({Kind::QuotedIdent, link + ".\"" + table + "\""});
                    if (!out.linkedTables.contains({link, table})) out.linkedTables.push_back({link, table});
                    i = j + 2;
                    break;
                }
                const Routine* r = nullptr;
                // A bare name without "(" is not looked up, so a column that shares its name with
                // a routine stays a column.
                if (!afterDot && routines_ && (call || parts.size() >= 2)) r = routines_->find(full);
                // A function that shares its name with a table (KORVA.PERMISSAO_EMPRESA and
                // KORVA_FRO.DESCRICAO_EQUIPAMENTO are both) is the table where only a table can stand
                // (created, inserted into, updated, referenced, indexed on) and, when it takes arguments,
                // wherever it is named without them or read from (FROM, JOIN).
                const bool lugarDeTabela =
                    before >= 0 && (t[before].isIdent("TABLE") || t[before].isIdent("INTO") ||
                                    t[before].isIdent("EXISTS") || t[before].isIdent("UPDATE") ||
                                    t[before].isIdent("REFERENCES") || (t[before].isIdent("ON") && first == "CREATE"));
                const bool lidaComoTabela = before >= 0 && (t[before].isIdent("FROM") || t[before].isIdent("JOIN"));
                if (r && r->kind == Routine::Kind::Function && r->minArgs > 0 && (!call || lidaComoTabela)) r = nullptr;
                if (r && r->kind != Routine::Kind::Procedure && (call || r->minArgs == 0) && !lugarDeTabela) {
                    // A call keeps its own parentheses, which follow in the tokens; a function
                    // named without them, as Oracle allows, gets an empty pair because SQLite
                    // needs one to see a call.
                    o.push_back({Kind::Ident, RoutineRegistry::sqlName(*r) + (call ? "" : "()")});
                    i = j;
                    break;
                }
                // A schema-qualified name that is no routine is a table ("INSERT INTO s.t (...)" looks like a call).
                if (!afterDot && parts.size() >= 2 && isSchemaName(parts[0]) && (!call || parts.size() == 2)) {
                    const QString table = parts[0] + "." + parts[1];
                    if (table.toUpper() == "KORVA.DUAL")
                        o.push_back({Kind::Ident, "DUAL"});
                    else
                        o.push_back({Kind::QuotedIdent, mapTableName(table)});
                    // Parts after the table stay outside the quotes: KORVA_MAT.ITEM.CODIGO becomes
                    // "KORVA_MAT.ITEM".CODIGO.
                    for (int k = 2; k < parts.size(); ++k) o.push_back({Kind::Ident, "." + parts[k]});
                    i = j;
                    break;
                }
                if (!afterDot && parts.size() == 1 && !call) {
                    const QString up = tok.text.toUpper();
                    const int prev = prevSolid(t, i - 1);
                    // After AS the word is a result name, so X AS USER keeps it instead of turning
                    // it into a call.
                    const bool asAlias = prev >= 0 && t[prev].isIdent("AS");
                    if (!asAlias) {
                        if (up == "SYSDATE" || up == "CURRENT_DATE") {
                            o.push_back({Kind::Ident, "SYSDATE()"});
                            break;
                        }
                        if (up == "USER") {
                            o.push_back({Kind::Ident, "KORVA_USER()"});
                            break;
                        }
                        if (up == "UID") {
                            o.push_back({Kind::Ident, "KORVA_UID()"});
                            break;
                        }
                        if (up == "SESSIONTIMEZONE") {
                            o.push_back({Kind::String, "'-03:00'"});
                            break;
                        }
                        if (up == "MINUS") {
                            o.push_back({Kind::Ident, "EXCEPT"});
                            break;
                        }
                    }
                }
                for (int k = i; k <= j; ++k) o.push_back(t[k]);
                i = j;
                break;
            }
            case Kind::QuotedIdent:
                out.quotedNames << tok.text.mid(1, tok.text.size() - 2);
                o.push_back(tok);
                break;
            default: o.push_back(tok);
        }
    }
    out.changesSchema = first == "CREATE" || first == "ALTER" || first == "DROP";
    out.paramRules.fill(ParamRule{}, params.size());
    bool view = false;
    if (first == "CREATE") {
        // CREATE [OR REPLACE] [FORCE] VIEW: the view's query gets the same SQL semantics.
        for (int j = nextSolid(t, lead + 1); j < t.size() && t[j].kind == Kind::Ident; j = nextSolid(t, j + 1)) {
            if (t[j].isIdent("VIEW")) view = true;
            if (!t[j].isIdent("OR") && !t[j].isIdent("REPLACE") && !t[j].isIdent("FORCE")) break;
        }
    }
    if (out.changesSchema && !view) {
        // Definitions other than views get just the concatenation rewrite; their parameter rules
        // stay at the default and resultTypes is not filled.
        wrapConcatenations(o, {{Kind::Ident, "ORA_CONCAT"}, {Kind::Punct, "("}}, {{Kind::Punct, ")"}});
    } else {
        // The catalogue is shared by all callers of this mapper, so its use is serialised here;
        // map() must not hold mutex_ at this point.
        QMutexLocker lock(&mutex_);
        rewriteExpressions(o, catalog_.get(), &out.paramRules, &out.resultTypes);
    }
    out.sql = joinTokens(o);
    out.paramNames = params;
    return out;
}

}  // namespace db
