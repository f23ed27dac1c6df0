#include "platform/db/sql_dialect_pg.h"

#include <QRegularExpression>

#include "platform/db/pg_session.h"
#include "platform/db/sql_lexer.h"

namespace db {

namespace sqltok {

// The ")" that closes the "(" at `open` (the end when none does).
int closing(const QVector<SqlToken>& t, int open) {
    int depth = 0;
    for (int i = open; i < t.size(); ++i) {
        if (t[i].isPunct("(")) ++depth;
        else if (t[i].isPunct(")") && --depth == 0) return i;
    }
    return int(t.size());
}

// The top-level parts of t[from, to) split at commas.
QVector<QPair<int, int>> commaParts(const QVector<SqlToken>& t, int from, int to) {
    QVector<QPair<int, int>> parts;
    int depth = 0, start = from;
    for (int i = from; i < to; ++i) {
        if (t[i].isPunct("(")) ++depth;
        else if (t[i].isPunct(")")) --depth;
        else if (depth == 0 && t[i].isPunct(",")) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, to});
    return parts;
}

}  // namespace sqltok

namespace {

using sqltok::closing;
using sqltok::commaParts;
using Tokens = QVector<SqlToken>;
using Kind = SqlToken::Kind;

int nextSolid(const Tokens& t, int i) {
    ++i;
    while (i < t.size() && t[i].isBlank()) ++i;
    return i;
}

int prevSolid(const Tokens& t, int i) {
    --i;
    while (i >= 0 && t[i].isBlank()) --i;
    return i;
}

bool isName(const SqlToken& k) { return k.kind == Kind::Ident || k.kind == Kind::QuotedIdent; }

// Words that follow a subquery in FROM where an alias would stand.
bool followsWithoutAlias(const SqlToken& k) {
    if (!isName(k)) return true;
    // The LIMIT a ROWNUM became is one token (" LIMIT n").
    if (k.kind == Kind::Ident && k.text.trimmed().startsWith("LIMIT ")) return true;
    for (const char* w : {"WHERE", "GROUP", "ORDER", "UNION", "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS",
                          "ON", "HAVING", "MINUS", "INTERSECT", "EXCEPT", "FOR", "LIMIT", "NATURAL", "CONNECT", "START"})
        if (k.isIdent(w)) return true;
    return false;
}

// Does the "," at `i` separate the items of a FROM list (the nearest FROM or SELECT before it on its
// level is a FROM)?
bool inFromList(const Tokens& t, int i) {
    int depth = 0;
    for (int k = i - 1; k >= 0; --k) {
        if (t[k].isPunct(")")) ++depth;
        else if (t[k].isPunct("(")) {
            if (--depth < 0) return false;
        } else if (depth == 0 && t[k].isIdent("FROM")) return true;
        else if (depth == 0 && t[k].isIdent("SELECT")) return false;
    }
    return false;
}

// Oracle's functions of a text that take a number or a date as their text.
bool takesText(const SqlToken& k) {
    for (const char* f : {"TRIM", "LTRIM", "RTRIM", "LPAD", "RPAD", "SUBSTR", "INSTR", "LENGTH", "UPPER", "LOWER", "INITCAP"})
        if (k.isIdent(f)) return true;
    return false;
}

// The call's first argument is an expression (not TRIM's "LEADING '0' FROM x").
bool plainFirstArgument(const Tokens& t, int open) {
    const int c = closing(t, open);
    const auto args = commaParts(t, open + 1, c);
    if (c >= t.size() || args.isEmpty()) return false;
    int depth = 0;
    for (int i = args[0].first; i < args[0].second; ++i) {
        if (t[i].isPunct("(")) ++depth;
        else if (t[i].isPunct(")")) --depth;
        else if (depth == 0 && (t[i].isIdent("FROM") || t[i].isIdent("LEADING") || t[i].isIdent("TRAILING") ||
                                t[i].isIdent("BOTH")))
            return false;
    }
    return nextSolid(t, args[0].first - 1) < args[0].second;
}

bool isEmptyText(const SqlToken& k) { return k.kind == Kind::String && k.text == "''"; }

struct Rewriter {
    const Tokens& t;
    const PgRewriteOptions& o;
    int* aliases;

    QString part(const QPair<int, int>& p) const { return range(p.first, p.second).trimmed(); }

    // A parameter the statement gives no type through the mapper's rules, but its place does: the only
    // argument of TRUNC is a date (the day of it); TRUNC(x, n), ROUND(x, n) and an operand of * or /
    // are numbers; a parameter only asked whether it IS NULL is compared with nothing, and text will do.
    ParamUse placeOf(int i) const {
        const int before = prevSolid(t, i), next = nextSolid(t, i);
        if (before >= 0 && (t[before].isPunct("*") || t[before].isPunct("/"))) return ParamUse::Number;
        if (next < t.size() && (t[next].isPunct("*") || t[next].isPunct("/"))) return ParamUse::Number;
        // The function whose argument list holds it, and whether it is the first argument.
        int depth = 0, k = i - 1;
        bool first = true;
        for (; k >= 0; --k) {
            if (t[k].isPunct(")")) ++depth;
            else if (t[k].isPunct("(") && depth-- == 0) break;
            else if (depth == 0 && t[k].isPunct(",")) first = false;
        }
        const int fn = k >= 0 ? prevSolid(t, k) : -1;
        if (fn < 0 || next >= t.size()) return ParamUse::Any;
        if (t[fn].isIdent("TRUNC") && first && t[next].isPunct(")")) return ParamUse::Date;
        // TO_CHAR(:X, mask): a date by a mask of days, months or hours; a number by one of digits.
        if (t[fn].isIdent("TO_CHAR") && first && t[next].isPunct(",")) {
            const int mask = nextSolid(t, next);
            if (mask < t.size() && t[mask].kind == Kind::String) {
                static const QRegularExpression dateMask("DD|MM|YY|HH|MI|MON|DAY", QRegularExpression::CaseInsensitiveOption);
                static const QRegularExpression numberMask("^'(FM)?[09.,DGL$]+'$", QRegularExpression::CaseInsensitiveOption);
                if (dateMask.match(t[mask].text).hasMatch()) return ParamUse::Date;
                if (numberMask.match(t[mask].text).hasMatch()) return ParamUse::Number;
            }
        }
        if (t[fn].isIdent("TRUNC") || t[fn].isIdent("ROUND")) {
            if (!first) return ParamUse::Number;
            // ROUND(:V, n): a number; ROUND(:D, 'MM') a date, left to the server.
            if (t[next].isPunct(",")) {
                const int arg = nextSolid(t, next);
                if (arg < t.size() && (t[arg].kind == Kind::Number || t[arg].kind == Kind::Param)) return ParamUse::Number;
            }
        }
        return ParamUse::Any;
    }

    // The parameters typed by a place (the server wants one type for every use of a parameter).
    QHash<QString, ParamUse> places;
    void findPlaces() {
        QHash<QString, bool> onlyNullTests;
        for (int i = 0; i < t.size(); ++i) {
            if (t[i].kind != Kind::Param) continue;
            const QString name = t[i].paramName();
            const ParamUse use = placeOf(i);
            if (use != ParamUse::Any && !places.contains(name)) places.insert(name, use);
            const int next = nextSolid(t, i);
            const bool nullTest = next < t.size() && t[next].isIdent("IS");
            onlyNullTests[name] = onlyNullTests.value(name, true) && nullTest;
        }
        for (auto it = onlyNullTests.cbegin(); it != onlyNullTests.cend(); ++it)
            if (it.value() && !places.contains(it.key())) places.insert(it.key(), ParamUse::Text);
    }

    QString parameter(const SqlToken& k) const {
        const QString name = k.paramName();
        int idx = o.paramNames ? int(o.paramNames->indexOf(name)) : -1;
        if (o.paramNames && idx < 0) {
            o.paramNames->push_back(name);
            idx = int(o.paramNames->size()) - 1;
        }
        const QString p = QString("$%1").arg(idx + 1);
        ParamUse use = o.rules ? o.rules->value(name).use : ParamUse::Any;
        if (use == ParamUse::Any) use = places.value(name, ParamUse::Any);
        switch (use) {
            case ParamUse::Number:
            case ParamUse::StoreNumber: return "CAST(" + p + " AS numeric)";
            case ParamUse::Date:
            case ParamUse::StoreDate: return "CAST(" + p + " AS oracle.date)";
            case ParamUse::Text: return "CAST(" + p + " AS text)";
            case ParamUse::Any: break;
        }
        return p;
    }

    QString range(int from, int to) const {
        QString out;
        for (int i = from; i < to; ++i) {
            const SqlToken& k = t[i];
            if (k.kind == Kind::Comment && k.text.startsWith("--")) continue;
            if (o.statement && k.kind == Kind::Param) {
                out += parameter(k);
                continue;
            }
            // X'0A1B': bytes written in hex.
            if (o.statement && k.kind == Kind::Ident && (k.text == "X" || k.text == "x") && i + 1 < to &&
                t[i + 1].kind == Kind::String) {
                out += "decode(" + t[i + 1].text + ", 'hex')";
                ++i;
                continue;
            }
            if (o.statement && k.kind == Kind::Colon2) {
                out += ":";
                continue;
            }
            // Oracle keeps an empty text as NULL.
            if (o.statement && isEmptyText(k)) {
                out += "NULL";
                continue;
            }
            // SQLite's one name for a schema's table ("KORVA.NOTIFICACAO") is the table in its schema here.
            static const QRegularExpression flattened("^\"(KORVA\\w*)\\.(\\w+)\"$", QRegularExpression::CaseInsensitiveOption);
            if (k.kind == Kind::QuotedIdent) {
                const QRegularExpressionMatch m = flattened.match(k.text);
                if (m.hasMatch()) {
                    out += m.captured(1) + "." + m.captured(2);
                    continue;
                }
            }
            if (k.kind == Kind::Ident) {
                const int p = prevSolid(t, i);
                // "x AS SYSDATE" names a column; "CAST(x AS DATE)" is a type.
                const int after = nextSolid(t, i);
                const bool aliasName = o.statement && p >= 0 && t[p].isIdent("AS") &&
                                       !(after < t.size() && (t[after].isPunct("(") || t[after].isPunct(")")));
                int end = i;
                // A dotted chain: a qualified name, or a sequence's NEXTVAL / CURRVAL.
                if (nextSolid(t, i) < to && t[nextSolid(t, i)].isPunct(".")) {
                    QStringList parts{k.text};
                    int j = i;
                    while (nextSolid(t, j) < to && t[nextSolid(t, j)].isPunct(".") &&
                           nextSolid(t, nextSolid(t, j)) < to && isName(t[nextSolid(t, nextSolid(t, j))])) {
                        j = nextSolid(t, nextSolid(t, j));
                        parts << t[j].text;
                    }
                    end = j;
                    const QString last = parts.last().toUpper();
                    if (o.sessionTables && parts.size() == 2 && o.sessionTables->contains(parts.join('.').toUpper())) {
                        out += "pg_temp." + parts.join('_').toLower();
                    } else if (parts.size() > 1 && (last == "NEXTVAL" || last == "CURRVAL")) {
                        parts.removeLast();
                        out += QString("%1('%2')").arg(last.toLower(), parts.join('.'));
                    } else if (o.statement && parts.size() == 2 && parts.join('.').toUpper() == "KORVA.DUAL") {
                        out += "oracle.dual";
                    } else {
                        out += parts.join('.');
                    }
                    i = end;
                    continue;
                }
                const int n = nextSolid(t, i);
                const bool call = n < to && t[n].isPunct("(");
                const QString pgType = aliasName ? QString() : pgTypeName(k.text);
                if (aliasName) {
                    out += k.text;
                } else if (k.isIdent("IFNULL") || k.isIdent("NVL")) {
                    // orafce's NVL wants both arguments of one type (varchar and text are two); COALESCE
                    // unifies them as Oracle's NVL does.
                    out += "COALESCE";
                } else if (k.isIdent("NVL2") && call) {
                    const int c = closing(t, n);
                    const auto args = commaParts(t, n + 1, c);
                    if (args.size() != 3) {
                        out += k.text;
                        continue;
                    }
                    out += QString("CASE WHEN (%1) IS NOT NULL THEN %2 ELSE %3 END")
                               .arg(part(args[0]), part(args[1]), part(args[2]));
                    i = c;
                } else if (o.statement && k.isIdent("REPLACE") && call) {
                    // REPLACE(x, 'a', '') takes the 'a' out: that '' is no NULL (the server's REPLACE
                    // would give NULL for the whole text).
                    const int c = closing(t, n);
                    const auto args = commaParts(t, n + 1, c);
                    QStringList parts;
                    for (int a = 0; a < args.size(); ++a) {
                        const int only = nextSolid(t, args[a].first - 1);
                        const bool bare = only < args[a].second && isEmptyText(t[only]) &&
                                          nextSolid(t, only) >= args[a].second;
                        parts << (a == 2 && bare ? QString("''") : part(args[a]));
                    }
                    if (parts.size() == 2) parts << "''";
                    out += k.text + "(" + parts.join(", ") + ")";
                    i = c;
                } else if (k.isIdent("TRUNC") && call && nextSolid(t, n) < to && t[nextSolid(t, n)].isIdent("SYSDATE") &&
                           t[nextSolid(t, nextSolid(t, n))].isPunct(")")) {
                    // Today: a date still, so that a date minus it counts days as in Oracle.
                    out += "CAST(date_trunc('day', korva.sysdate()) AS oracle.date)";
                    i = nextSolid(t, nextSolid(t, n));
                } else if (o.statement && call && takesText(k) && plainFirstArgument(t, n)) {
                    // Oracle's text functions read a number or a date as its text (TO_CHAR's): 1.50 is
                    // "1,5" to LPAD, not the server's "1.50".
                    const int c = closing(t, n);
                    const auto args = commaParts(t, n + 1, c);
                    QStringList parts{"korva.texto(" + part(args[0]) + ")"};
                    for (int a = 1; a < args.size(); ++a) parts << part(args[a]);
                    out += k.text + "(" + parts.join(", ") + ")";
                    i = c;
                } else if (k.isIdent("TRUNC") && call && commaParts(t, n + 1, closing(t, n)).size() == 1) {
                    // A date's day stays a date, so that two days subtract to a number of days.
                    const int c = closing(t, n);
                    out += "korva.trunc(" + range(n + 1, c).trimmed() + ")";
                    i = c;
                } else if (k.isIdent("GROUP_CONCAT") && call) {
                    const int c = closing(t, n);
                    const auto args = commaParts(t, n + 1, c);
                    out += QString("string_agg(CAST(%1 AS text), %2)")
                               .arg(part(args[0]), args.size() > 1 ? part(args[1]) : QString("','"));
                    i = c;
                } else if (k.isIdent("DECODE") && call) {
                    // Oracle's DECODE: the first search value equal to the expression (NULL matching NULL)
                    // gives its result, else the default; orafce's wants all of one type.
                    const int c = closing(t, n);
                    const auto args = commaParts(t, n + 1, c);
                    const QString e = part(args[0]);
                    out += "CASE";
                    int a = 1;
                    for (; a + 1 < args.size(); a += 2)
                        out += QString(" WHEN (%1) IS NOT DISTINCT FROM (%2) THEN %3").arg(e, part(args[a]), part(args[a + 1]));
                    if (a < args.size()) out += " ELSE " + part(args[a]);
                    out += " END";
                    i = c;
                } else if (k.isIdent("JULIANDAY") && call) {
                    // julianday(day text) + 0.5: midnight of that day, as the SQLite side keeps dates.
                    const int c = closing(t, n);
                    out += QString("CAST(%1 AS oracle.date)").arg(range(n + 1, c).trimmed());
                    i = c;
                    const int plus = nextSolid(t, c);
                    if (plus < to && t[plus].isPunct("+") && nextSolid(t, plus) < to &&
                        t[nextSolid(t, plus)].text == "0.5")
                        i = nextSolid(t, plus);
                } else if ((k.isIdent("SYSDATE") || (o.statement && k.isIdent("CURRENT_DATE"))) && !call) {
                    out += "korva.sysdate()";
                } else if (k.isIdent("USER") && !call && !o.tableDdl) {
                    out += "korva.usuario()";
                } else if (o.statement && k.isIdent("ROWID") && !call) {
                    // The row's place, as Oracle's ROWID orders rows by where they lie.
                    out += "ctid";
                } else if (o.statement && k.isIdent("UID") && !call) {
                    out += "korva.uid()";
                } else if (o.statement && k.isIdent("DUAL") && !call) {
                    out += "oracle.dual";
                } else if (k.isIdent("MINUS")) {
                    out += "EXCEPT";
                } else if (!pgType.isEmpty() && !(k.isIdent("DATE") && n < to && t[n].kind == Kind::String)) {
                    out += k.isIdent("REAL") ? o.realAs : pgType;
                } else if (k.isIdent("IS")) {
                    // SQLite's "a IS b" and "a IS NOT b" compare with NULL as a value.
                    int m = n;
                    const bool negated = m < to && t[m].isIdent("NOT");
                    if (negated) m = nextSolid(t, m);
                    const bool plain = m >= to || t[m].isIdent("NULL") || t[m].isIdent("TRUE") ||
                                       t[m].isIdent("FALSE") || t[m].isIdent("DISTINCT") || t[m].isIdent("UNKNOWN") ||
                                       t[m].isIdent("OF") || t[m].isIdent("JSON");
                    if (plain) {
                        out += k.text;
                    } else {
                        out += negated ? "IS DISTINCT FROM" : "IS NOT DISTINCT FROM";
                        if (negated) i = n;
                    }
                } else {
                    out += k.text;
                }
                continue;
            }
            if (k.isPunct("(")) {
                const int p = prevSolid(t, i), n = nextSolid(t, i);
                if (p >= 0 && (t[p].isIdent("FROM") || t[p].isIdent("JOIN") || (o.statement && t[p].isPunct(",") && inFromList(t, p))) &&
                    n < to && (t[n].isIdent("SELECT") || t[n].isIdent("WITH"))) {
                    const int c = closing(t, i);
                    out += "(" + range(i + 1, c) + ")";
                    const int after = nextSolid(t, c);
                    // The server wants every subquery in FROM named.
                    if (after >= t.size() || followsWithoutAlias(t[after])) out += QString(" korva_q%1").arg(++*aliases);
                    i = c;
                    continue;
                }
            }
            out += k.text;
        }
        return out;
    }
};

// "UPDATE t SET t.c = ..." -> "SET c = ...": the server names the assigned columns without their table.
void unqualifyAssignments(Tokens& t) {
    int depth = 0, set = -1;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].isPunct("(")) ++depth;
        else if (t[i].isPunct(")")) --depth;
        else if (depth == 0 && t[i].isIdent("SET")) {
            set = i;
            break;
        }
    }
    if (set < 0) return;
    int start = set;  // the token before each assignment: SET or a top-level ","
    for (int i = set; i < t.size(); ++i) {
        if (t[i].isPunct("(")) ++depth;
        else if (t[i].isPunct(")")) --depth;
        if (depth != 0) continue;
        if (t[i].isIdent("WHERE") || t[i].isIdent("RETURNING")) break;
        if (i != start && !t[i].isPunct(",")) continue;
        const int a = nextSolid(t, i), dot = nextSolid(t, a), c = nextSolid(t, dot), eq = nextSolid(t, c);
        if (eq < t.size() && isName(t[a]) && t[dot].isPunct(".") && isName(t[c]) && t[eq].isPunct("=")) {
            t.remove(a, c - a);  // the table and its dot
        }
        start = i;
    }
}

// The last token of the primary expression that starts at or after `from`: a literal, a parameter, a
// name chain with its call, a parenthesised group, a CASE ... END; -1 when none starts there.
int primaryEnd(const Tokens& t, int from) {
    int i = from;
    while (i < t.size() && t[i].isBlank()) ++i;
    if (i >= t.size()) return -1;
    if (t[i].isIdent("CASE")) {
        for (int depth = 0; i < t.size(); ++i) {
            if (t[i].isIdent("CASE")) ++depth;
            else if (t[i].isIdent("END") && --depth == 0) return i;
        }
        return -1;
    }
    if (isName(t[i])) {
        while (i + 2 < t.size() && t[i + 1].isPunct(".") && isName(t[i + 2])) i += 2;
        const int open = nextSolid(t, i);
        if (open < t.size() && t[open].isPunct("(")) return closing(t, open) < t.size() ? closing(t, open) : -1;
        return i;
    }
    if (t[i].isPunct("(")) return closing(t, i) < t.size() ? closing(t, i) : -1;
    if (t[i].kind == Kind::Number || t[i].kind == Kind::Param || t[i].kind == Kind::String) return i;
    return -1;
}

// "a / b" divides as Oracle's numbers do (5 / 2 is 2.5), not as the server's integers (2): the divisor
// is a numeric.
void numericDivisions(Tokens& t) {
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].isPunct("/")) continue;
        int start = i + 1;
        while (start < t.size() && t[start].isBlank()) ++start;
        const int end = primaryEnd(t, start);
        if (end < 0) continue;
        if (start == end && t[start].kind == Kind::Number) {
            if (!t[start].text.contains('.') && !t[start].text.contains('e', Qt::CaseInsensitive)) t[start].text += ".0";
            continue;
        }
        t.insert(end + 1, SqlToken{Kind::Ident, " AS numeric)"});
        t.insert(start, SqlToken{Kind::Ident, "CAST("});
        i = start;
    }
}

// "ORDER BY NVL(x, -1)" (or COALESCE): the embedded engine's way to put the rows without x first, where
// x may be a date that -1 cannot stand for here: "ORDER BY x NULLS FIRST" ("DESC NULLS LAST" after DESC).
void missingFirst(Tokens& t) {
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (!t[i].isIdent("ORDER")) continue;
        const int by = nextSolid(t, i);
        if (by >= t.size() || !t[by].isIdent("BY")) continue;
        // The items of this ORDER BY: up to the end of its level.
        int end = by + 1;
        for (int depth = 0; end < t.size(); ++end) {
            if (t[end].isPunct("(")) ++depth;
            else if (t[end].isPunct(")") && --depth < 0) break;
        }
        for (const auto& [from, to] : commaParts(t, by + 1, end)) {
            const int fn = nextSolid(t, from - 1);
            if (fn >= to || !(t[fn].isIdent("NVL") || t[fn].isIdent("COALESCE"))) continue;
            const int open = nextSolid(t, fn);
            if (open >= to || !t[open].isPunct("(")) continue;
            const int close = closing(t, open);
            const auto args = commaParts(t, open + 1, close);
            if (close >= to || args.size() != 2) continue;
            const int minus = nextSolid(t, args[1].first - 1), number = nextSolid(t, minus);
            if (!(minus < args[1].second && t[minus].isPunct("-") && number < args[1].second &&
                  t[number].kind == Kind::Number && nextSolid(t, number) >= args[1].second))
                continue;
            const int after = nextSolid(t, close);
            const bool desc = after < to && t[after].isIdent("DESC");
            if (after < to && !desc && !t[after].isIdent("ASC")) continue;
            const int last = after < to ? after : close;
            const Tokens value = t.mid(args[0].first, args[0].second - args[0].first);
            t.remove(fn, last - fn + 1);
            Tokens repl = value;
            repl.push_back({Kind::Ident, desc ? " DESC NULLS LAST" : " NULLS FIRST"});
            for (int k = 0; k < repl.size(); ++k) t.insert(fn + k, repl[k]);
            i = -1;  // the positions moved: look again from the start
            break;
        }
        if (i < 0) continue;
    }
}

}  // namespace

QString pgTypeName(const QString& oracleType) {
    const QString u = oracleType.toUpper();
    if (u == "NUMBER") return "NUMERIC";
    if (u == "VARCHAR2" || u == "NVARCHAR2") return "varchar";
    if (u == "CLOB" || u == "NCLOB") return "text";
    if (u == "BLOB") return "bytea";
    if (u == "DATE") return "oracle.date";
    if (u == "REAL") return "NUMERIC";
    return {};
}

QString pgRewrite(const QString& sql, const PgRewriteOptions& options) {
    Tokens t = lexSql(sql);
    if (options.statement) {
        // "DELETE table WHERE ..." (Oracle's optional FROM).
        const int lead = nextSolid(t, -1);
        if (lead < t.size() && t[lead].isIdent("DELETE")) {
            const int j = nextSolid(t, lead);
            if (j < t.size() && !t[j].isIdent("FROM")) t.insert(j, SqlToken{Kind::Ident, "FROM "});
        }
        if (lead < t.size() && t[lead].isIdent("UPDATE")) unqualifyAssignments(t);
        SqlMapper::limitByRownum(t);
        missingFirst(t);
        numericDivisions(t);
        // Oracle joins a NULL as empty text; the server's || gives NULL. An empty result is NULL again.
        // Each operand is text as Oracle writes it (korva.texto: a number without trailing zeros, a date
        // in the session's format), not as the server would.
        // The tokens added are opaque (no "(" or ")" of their own), so the groups around them still pair up.
        wrapConcatenations(t, {{Kind::Ident, "NULLIF(concat("}}, {{Kind::Ident, "), '')"}}, {{Kind::Ident, "korva.texto("}},
                           {{Kind::Ident, ")"}});
    }
    int aliases = 0;
    Rewriter r{t, options, &aliases, {}};
    if (options.statement) r.findPlaces();
    return r.range(0, int(t.size())).trimmed();
}

PgSessionTables pgSessionTables(const QStringList& engineDdl) {
    PgSessionTables out;
    QStringList indexes;  // made after every table (a table's index names it in the session's schema)
    static const QRegularExpression qualified("\"(KORVA\\w*)\\.(\\w+)\"", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tempPrefix("\\btemp\\.", QRegularExpression::CaseInsensitiveOption);
    for (QString ddl : engineDdl) {
        // The engine's own store of session values: the server engine keeps them its own way.
        if (ddl.contains("KORVA_SESSION_STATE", Qt::CaseInsensitive)) continue;
        auto it = qualified.globalMatch(ddl);
        while (it.hasNext()) out.names.insert(it.next().captured(0).mid(1).chopped(1).toUpper());
        const bool index = ddl.contains(QRegularExpression("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX", QRegularExpression::CaseInsensitiveOption));
        // A session's table is found before any schema's (the server searches the session's own first).
        ddl.replace(qualified, "\\1_\\2");
        ddl.replace(tempPrefix, QString());
        // The engine's catalog keeps the definition without TEMP and IF NOT EXISTS.
        static const QRegularExpression table("^\\s*CREATE\\s+(?:TEMP\\s+|TEMPORARY\\s+)?TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?",
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression anIndex("^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?",
                                                QRegularExpression::CaseInsensitiveOption);
        ddl.replace(table, "CREATE TEMP TABLE IF NOT EXISTS ");
        ddl.replace(anIndex, "CREATE \\1INDEX IF NOT EXISTS ");
        PgRewriteOptions o;
        o.tableDdl = true;
        (index ? indexes : out.ddl) << pgRewrite(ddl, o);
    }
    out.ddl += indexes;
    return out;
}

PgSqlDialect::PgSqlDialect(const RoutineRegistry* routines) : analysis_(routines) {}

void PgSqlDialect::setSessionTables(const QSet<QString>& names) {
    QMutexLocker lock(&mutex_);
    sessionTables_ = names;
    cache_.clear();
}

MappedSql PgSqlDialect::map(const QString& oracleSql) const {
    {
        QMutexLocker lock(&mutex_);
        if (const auto it = cache_.constFind(oracleSql); it != cache_.constEnd()) return *it;
    }
    MappedSql m = analysis_.map(oracleSql);
    switch (m.kind) {
        case MappedSql::Kind::Block:
        case MappedSql::Kind::Commit:
        case MappedSql::Kind::Rollback:
        case MappedSql::Kind::Noop: return m;
        default: break;
    }
    const QString lead = oracleSql.trimmed().section(QRegularExpression("\\s+"), 0, 1).toUpper();
    QHash<QString, ParamRule> rules;
    for (int i = 0; i < m.paramNames.size() && i < m.paramRules.size(); ++i) rules.insert(m.paramNames[i], m.paramRules[i]);
    QStringList names;
    PgRewriteOptions o;
    o.statement = true;
    o.rules = &rules;
    o.paramNames = &names;
    o.sessionTables = &sessionTables_;
    o.tableDdl = lead == "CREATE TABLE" || lead == "ALTER TABLE";
    m.sql = pgRewrite(oracleSql, o);
    if (lead == "CREATE SEQUENCE")
        m.sql.replace(QRegularExpression("^CREATE\\s+SEQUENCE\\s+(?!IF\\b)", QRegularExpression::CaseInsensitiveOption),
                      "CREATE SEQUENCE IF NOT EXISTS ");
    QVector<ParamRule> ordered;
    for (const QString& n : names) ordered.push_back(rules.value(n));
    m.paramNames = names;
    m.paramRules = ordered;
    m.tableCalls.clear();
    m.sqlUtf8 = m.sql.toUtf8();
    QMutexLocker lock(&mutex_);
    if (cache_.size() > 4000) cache_.clear();
    cache_.insert(oracleSql, m);
    return m;
}

ColumnCatalog::Loader pgColumnLoader(PgSession& session) {
    return [&session](const QString&, const QString& table) {
        QVector<QPair<QString, QString>> out;
        const QString schema = table.contains('.') ? table.section('.', 0, 0) : QString("korva");
        const QString name = table.section('.', -1);
        const ResultSet rs = session.select(
            "SELECT upper(column_name), CASE WHEN domain_schema = 'oracle' AND domain_name = 'date' THEN 'DATE' "
            "WHEN data_type = 'numeric' AND numeric_precision IS NOT NULL "
            "THEN 'NUMERIC(' || numeric_precision || ',' || numeric_scale || ')' ELSE upper(data_type) END "
            "FROM information_schema.columns WHERE table_schema = lower($1) AND table_name = lower($2) "
            "ORDER BY ordinal_position",
            {schema, name});
        for (const auto& row : rs.rows) out.push_back({row[0].toString(), row[1].toString()});
        return out;
    };
}

}  // namespace db
