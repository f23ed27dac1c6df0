#include "platform/db/sql_typing.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

#include "platform/db/dates.h"
#include "platform/db/error.h"

namespace db {

ColumnInfo ColumnInfo::fromDeclaredType(const QString& declType) {
    const QString d = declType.trimmed().toUpper();
    ColumnInfo c;
    if (d.isEmpty()) return c;
    if (d.startsWith("DATE") || d.startsWith("TIMESTAMP")) {
        c.type = SqlType::Date;
    } else if (d.contains("CHAR") || d.contains("CLOB") || d.contains("TEXT") || d == "LONG") {
        c.type = SqlType::Text;
    } else if (d.startsWith("INT") || d.startsWith("SMALLINT") || d.startsWith("BIGINT")) {
        c.type = SqlType::Number;
        c.scale = 0;
    } else if (d.startsWith("NUMBER") || d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) {
        c.type = SqlType::Number;
        static const QRegularExpression size(R"(\(\s*(\d+|\*)\s*(?:,\s*(-?\d+)\s*)?\))");
        const auto m = size.match(d);
        if (m.hasMatch()) c.scale = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    } else if (d.startsWith("FLOAT") || d.startsWith("REAL") || d.startsWith("DOUBLE")) {
        c.type = SqlType::Number;
    }
    return c;
}

const ColumnCatalog::Table* ColumnCatalog::table(const QString& mappedName) {
    QString name = mappedName.trimmed();
    const QString key = name.toUpper();
    auto it = tables_.find(key);
    if (it == tables_.end()) {
        QString schema;
        const int quote = name.indexOf('"');
        if (quote > 0 && name[quote - 1] == '.') {
            schema = name.left(quote - 1);
            name = name.mid(quote);
        }
        if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        Table t;
        for (const auto& [column, decl] :
             loader_ ? loader_(schema, name) : QVector<QPair<QString, QString>>()) {
            const ColumnInfo info = ColumnInfo::fromDeclaredType(decl);
            t.columns.push_back({column.toUpper(), info});
            t.byName.insert(column.toUpper(), info);
        }
        it = tables_.emplace(key, std::move(t)).first;
    }
    return it->second.columns.isEmpty() ? nullptr : &it->second;
}

namespace {

using Kind = SqlToken::Kind;
using Tokens = QVector<SqlToken>;

bool isKeyword(const QString& upper) {
    static const QSet<QString> words = {
        "SELECT",    "FROM",         "WHERE",     "AND",       "OR",          "NOT",      "IN",
        "IS",        "LIKE",         "BETWEEN",   "AS",        "ON",          "JOIN",     "LEFT",
        "RIGHT",     "INNER",        "OUTER",     "FULL",      "CROSS",       "NATURAL",  "GROUP",
        "BY",        "ORDER",        "HAVING",    "UNION",     "ALL",         "DISTINCT", "INTERSECT",
        "EXCEPT",    "MINUS",        "WHEN",      "THEN",      "ELSE",        "END",      "ASC",
        "DESC",      "NULLS",        "FIRST",     "LAST",      "INTO",        "VALUES",   "SET",
        "UPDATE",    "DELETE",       "INSERT",    "WITH",      "ESCAPE",      "OVER",     "PARTITION",
        "LIMIT",     "OFFSET",       "EXISTS",    "PRIOR",     "CONNECT",     "START",    "ROWS",
        "RANGE",     "UNBOUNDED",    "PRECEDING", "FOLLOWING", "CURRENT",     "ROW",      "ANY",
        "SOME",      "USING",        "RETURNING", "COLLATE",   "GLOB",        "REGEXP",   "MATCH",
        "ISNULL",    "NOTNULL",      "FOR",       "OF",        "NOWAIT",      "DEFAULT",  "CREATE",
        "VIEW",      "REPLACE_VIEW", "FORCE",     "TABLE",     "ON_CONFLICT", "DO",       "NOTHING",
        "RECURSIVE", "ELSIF",
    };
    return words.contains(upper);
}

bool plainIdent(const QString& s) {
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == '_')) return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() || c == '_' || c == '$' || c == '#')) return false;
    return true;
}

// Identifier tokens the mapper wrote as whole calls ("SYSDATE()", "NEXTVAL('S')", "PKG_FN()").
bool writtenCall(const SqlToken& t) {
    return t.kind == Kind::Ident && !t.text.isEmpty() && t.text[0].isLetter() && t.text.contains('(');
}

struct Expr {
    Tokens toks;
    SqlType type = SqlType::Unknown;
    int param = -1;        // a bare parameter ?N (0-based)
    bool literal = false;  // a text literal
    bool column = false;   // a bare column reference
};

bool isComparison(const SqlToken& t) {
    if (t.kind != Kind::Punct) return false;
    const QString& s = t.text;
    return s == "=" || s == "<>" || s == "!=" || s == "<" || s == ">" || s == "<=" || s == ">=";
}

SqlToken ident(const QString& s) { return {Kind::Ident, s}; }
SqlToken punct(const QString& s) { return {Kind::Punct, s}; }

Expr wrapped(const QString& fn, const Tokens& inner, SqlType type, const QString& extra = {}) {
    Expr e;
    e.toks << ident(fn) << punct("(");
    e.toks += inner;
    if (!extra.isEmpty()) e.toks << punct(", " + extra);
    e.toks << punct(")");
    e.type = type;
    return e;
}

Expr binary(const QString& fn, const Expr& a, const Expr& b, SqlType type) {
    Expr e;
    e.toks << ident(fn) << punct("(");
    e.toks += a.toks;
    e.toks << punct(", ");
    e.toks += b.toks;
    e.toks << punct(")");
    e.type = type;
    return e;
}

SqlType functionType(const QString& name, const QVector<Expr>& args) {
    static const QSet<QString> dates = {"SYSDATE",  "TO_DATE",        "ADD_MONTHS",    "LAST_DAY",
                                        "NEXT_DAY", "ORA_STORE_DATE", "ORA_TEXT_DATE", "SYSTIMESTAMP"};
    static const QSet<QString> texts = {"TO_CHAR",    "SUBSTR",        "UPPER",     "LOWER", "LPAD",
                                        "RPAD",       "TRIM",          "LTRIM",     "RTRIM", "REPLACE",
                                        "INITCAP",    "ORA_CONCAT",    "WM_CONCAT", "CHR",   "TRANSLATE",
                                        "KORVA_USER", "ORA_DATE_TEXT", "LISTAGG"};
    static const QSet<QString> numbers = {
        "TO_NUMBER",       "COUNT",   "LENGTH",  "INSTR",   "ABS",        "CEIL",
        "FLOOR",           "MOD",     "SIGN",    "SUM",     "AVG",        "MONTHS_BETWEEN",
        "NEXTVAL",         "CURRVAL", "POWER",   "SQRT",    "ROW_NUMBER", "RANK",
        "DENSE_RANK",      "ORA_ADD", "ORA_SUB", "ORA_MUL", "ORA_DIV",    "ORA_TEXT_NUMBER",
        "ORA_STORE_NUMBER"};
    static const QSet<QString> firstArgument = {"NVL", "COALESCE", "GREATEST", "LEAST",
                                                "MIN", "MAX",      "IFNULL"};
    const QString n = name.section('.', -1).toUpper();
    if (dates.contains(n)) return SqlType::Date;
    if (texts.contains(n)) return SqlType::Text;
    if (numbers.contains(n)) return SqlType::Number;
    auto known = [&](int from, int step) {
        for (int i = from; i < args.size(); i += step)
            if (args[i].type != SqlType::Unknown && args[i].type != SqlType::Null) return args[i].type;
        return SqlType::Unknown;
    };
    if (n == "TRUNC" || n == "ROUND")
        return !args.isEmpty() && args[0].type == SqlType::Date ? SqlType::Date : SqlType::Number;
    if (firstArgument.contains(n)) return known(0, 1);
    if (n == "NVL2") return known(1, 1);
    if (n == "DECODE") return known(2, 2);
    return SqlType::Unknown;
}

// Julian day number of a DATE 'YYYY-MM-DD' or TIMESTAMP 'YYYY-MM-DD HH24:MI:SS[.FF]' literal.
QString dateLiteral(const QString& quoted, bool timestamp) {
    const QString text = quoted.mid(1, quoted.size() - 2).trimmed();
    QDateTime dt;
    if (timestamp) {
        for (const char* f :
             {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            dt = QDateTime::fromString(text, QString::fromLatin1(f));
            if (dt.isValid()) break;
        }
    } else {
        const QDate d = QDate::fromString(text, "yyyy-MM-dd");
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) throw DatabaseError(1861, "ORA-01861: literal does not match format string");
    return QString::number(toJulian(dt), 'f', 8);
}

class Rewriter {
  public:
    Rewriter(const Tokens& t, ColumnCatalog* catalog, QVector<ParamRule>* uses)
        : t_(t), catalog_(catalog), uses_(uses), close_(t.size(), -1) {
        QVector<int> open;
        for (int i = 0; i < t_.size(); ++i) {
            if (t_[i].isPunct("(")) open.push_back(i);
            if (t_[i].isPunct(")") && !open.isEmpty()) close_[open.takeLast()] = i;
        }
        collectScope();
    }

    Tokens statement() {
        const int n = t_.size();
        const int lead = next(0, n);
        if (lead < n && t_[lead].isIdent("INSERT")) return insert(lead);
        if (lead < n && t_[lead].isIdent("UPDATE")) return update(lead);
        return range(0, n);
    }

    // The select list's types of a query (WITH ... SELECT included); empty when it is not a query.
    QVector<SqlType> resultTypes() {
        typing_ = true;
        const int n = t_.size();
        int lead = next(0, n);
        if (lead < n && t_[lead].isIdent("WITH")) {
            // WITH name AS (...) [, name AS (...)] SELECT
            for (int i = lead + 1; i < n; ++i) {
                if (t_[i].isPunct("(") && close_[i] > 0) {
                    i = close_[i];
                    continue;
                }
                if (t_[i].isIdent("SELECT")) {
                    lead = i;
                    break;
                }
            }
        }
        if (lead >= n || !t_[lead].isIdent("SELECT")) return {};
        return selectListTypes(lead, n);
    }

  private:
    // The items between SELECT (at `select`) and its FROM, each typed by its leading expression (what
    // follows it is the alias).
    QVector<SqlType> selectListTypes(int select, int end) {
        int from = next(select + 1, end);
        if (from < end && (t_[from].isIdent("DISTINCT") || t_[from].isIdent("UNIQUE") || t_[from].isIdent("ALL")))
            ++from;
        int to = end;
        for (int i = from; i < end; ++i) {
            if (t_[i].isPunct("(") && close_[i] > 0) {
                i = close_[i];
                continue;
            }
            if (t_[i].isIdent("FROM") || t_[i].isIdent("INTO")) {
                to = i;
                break;
            }
        }
        QVector<SqlType> types;
        for (const auto& [s, e] : split(from, to)) {
            int i = next(s, e);
            // "*" or "alias.*": the columns it stands for are not known here.
            int last = e - 1;
            while (last > s && t_[last].isBlank()) --last;
            if (last >= s && t_[last].isPunct("*") && (last == i || (last > s && t_[last - 1].isPunct(".")) ||
                                                       (last > s && t_[last - 1].text.endsWith('.'))))
                return {};
            if (!startsOperand(i, e)) {
                types << SqlType::Unknown;
                continue;
            }
            const Expr x = chain(i, e);
            types << (x.type == SqlType::Null ? SqlType::Unknown : x.type);
        }
        return types;
    }

    int next(int i, int end) const {
        while (i < end && t_[i].isBlank()) ++i;
        return i;
    }

    QString upper(int i) const { return t_[i].text.toUpper(); }

    const ColumnCatalog::Table* tableAt(int i) const {
        if (!catalog_) return nullptr;
        const SqlToken& tok = t_[i];
        if (tok.kind == Kind::QuotedIdent || (tok.kind == Kind::Ident && plainIdent(tok.text)))
            return catalog_->table(tok.text);
        return nullptr;
    }

    // The tables the statement names (FROM, JOIN, INTO, UPDATE) and their aliases. Subqueries share one
    // scope: a column found in one table only, or with one type in all, is typed.
    void collectScope() {
        for (int i = 0; i < t_.size(); ++i) {
            const SqlToken& tok = t_[i];
            if (tok.kind == Kind::QuotedIdent) {
                if (i + 1 < t_.size() && t_[i + 1].kind == Kind::Ident && t_[i + 1].text.startsWith('.'))
                    continue;
            } else if (tok.kind == Kind::Ident && plainIdent(tok.text) && !isKeyword(tok.text.toUpper())) {
                int p = i - 1;
                while (p >= 0 && t_[p].isBlank()) --p;
                if (p < 0 || !(t_[p].isIdent("FROM") || t_[p].isIdent("JOIN") || t_[p].isIdent("INTO") ||
                               t_[p].isIdent("UPDATE") || t_[p].isPunct(",")))
                    continue;
                if (i + 1 < t_.size() && (t_[i + 1].isPunct(".") || t_[i + 1].isPunct("("))) continue;
            } else {
                continue;
            }
            const ColumnCatalog::Table* table = tableAt(i);
            if (!table) continue;
            tables_ << table;
            if (tok.kind == Kind::Ident) scope_.insert(tok.text.toUpper(), table);
            int k = next(i + 1, t_.size());
            if (k < t_.size() && t_[k].isIdent("AS")) k = next(k + 1, t_.size());
            if (k < t_.size() && t_[k].kind == Kind::Ident && plainIdent(t_[k].text) && !isKeyword(upper(k)))
                scope_.insert(upper(k), table);
        }
    }

    ColumnInfo columnInfo(const QString& qualifier, const QString& column) const {
        const QString c = column.toUpper();
        if (!qualifier.isEmpty()) {
            const ColumnCatalog::Table* table = scope_.value(qualifier.toUpper());
            return table ? table->byName.value(c) : ColumnInfo{};
        }
        ColumnInfo found;
        bool any = false;
        for (const ColumnCatalog::Table* table : tables_) {
            auto it = table->byName.constFind(c);
            if (it == table->byName.constEnd()) continue;
            if (any && it->type != found.type) return ColumnInfo{};
            found = *it;
            any = true;
        }
        return found;
    }

    bool startsOperand(int i, int end) const {
        if (i >= end) return false;
        const SqlToken& tok = t_[i];
        switch (tok.kind) {
            case Kind::Number:
            case Kind::String:
            case Kind::Param:
            case Kind::QuotedIdent:
                return true;
            case Kind::Punct:
                if (tok.isPunct("(")) return close_[i] > 0 && close_[i] < end;
                if (tok.isPunct("-") || tok.isPunct("+")) return startsOperand(next(i + 1, end), end);
                return false;
            case Kind::Ident:
                if (writtenCall(tok)) return true;
                return plainIdent(tok.text) && !isKeyword(tok.text.toUpper());
            default:
                return false;
        }
    }

    void use(const Expr& e, ParamUse u, int scale = -1) {
        if (e.param >= 0 && e.param < uses_->size() && (*uses_)[e.param].use == ParamUse::Any)
            (*uses_)[e.param] = ParamRule{u, scale};
    }

    // Oracle compares text with a number or a date in the other's type.
    void coerce(Expr& a, Expr& b) {
        const SqlType ta = a.type, tb = b.type;
        auto fix = [&](Expr& x, SqlType other) {
            if (other == SqlType::Date) {
                use(x, ParamUse::Date);
                if (x.type == SqlType::Text && !x.column) x = wrapped("ORA_TEXT_DATE", x.toks, SqlType::Date);
            } else if (other == SqlType::Number) {
                use(x, ParamUse::Number);
                if (x.type == SqlType::Text && !x.column)
                    x = wrapped("ORA_TEXT_NUMBER", x.toks, SqlType::Number);
            }
        };
        fix(a, tb);
        fix(b, ta);
    }

    // A value written to a column, as the column keeps it.
    Tokens store(const Tokens& toks, const Expr& e, const ColumnInfo& col) {
        switch (col.type) {
            case SqlType::Number: {
                if (e.type == SqlType::Null) return toks;
                if (e.param >= 0) {  // converted and rounded as it is bound
                    use(e, ParamUse::StoreNumber, col.scale);
                    return toks;
                }
                if (e.type == SqlType::Number && col.scale < 0) return toks;
                if (e.toks.size() == 1 && e.toks[0].kind == Kind::Number && !e.toks[0].text.contains('.') &&
                    !e.toks[0].text.contains('e', Qt::CaseInsensitive))
                    return toks;
                return wrapped("ORA_STORE_NUMBER", toks, SqlType::Number, QString::number(col.scale)).toks;
            }
            case SqlType::Date:
                if (e.type == SqlType::Date || e.type == SqlType::Null) return toks;
                if (e.param >= 0) {
                    use(e, ParamUse::StoreDate);
                    return toks;
                }
                return wrapped("ORA_STORE_DATE", toks, SqlType::Date).toks;
            case SqlType::Text:
                if (e.type == SqlType::Date) return wrapped("ORA_DATE_TEXT", toks, SqlType::Text).toks;
                use(e, ParamUse::Text);
                return toks;
            default:
                return toks;
        }
    }

    // Top-level comma-separated pieces of [from, to).
    QVector<QPair<int, int>> split(int from, int to) const {
        QVector<QPair<int, int>> out;
        int start = from;
        for (int i = from; i < to; ++i) {
            if (t_[i].isPunct("(") && close_[i] > 0) {
                i = close_[i];
                continue;
            }
            if (t_[i].isPunct(",")) {
                out.push_back({start, i});
                start = i + 1;
            }
        }
        out.push_back({start, to});
        return out;
    }

    // Rewrites [from, to). When `single` is given and the range is one expression, it receives it.
    Tokens range(int from, int to, Expr* single = nullptr) {
        Tokens out;
        int chains = 0;
        bool other = false;
        Expr last;
        int i = from;
        while (i < to) {
            const SqlToken& tok = t_[i];
            if (tok.isBlank()) {
                out << tok;
                ++i;
                continue;
            }
            if (!startsOperand(i, to)) {
                other = true;
                out << tok;
                ++i;
                continue;
            }
            Expr left = chain(i, to);
            ++chains;
            last = left;
            int j = next(i, to);
            if (j < to && isComparison(t_[j])) {
                int k = next(j + 1, to);
                if (startsOperand(k, to)) {
                    const int rightStart = k;
                    Expr right = chain(k, to);
                    coerce(left, right);
                    out += left.toks;
                    out += t_.mid(i, rightStart - i);  // the operator and the blanks around it
                    out += right.toks;
                    i = k;
                    other = true;
                    continue;
                }
            }
            int b = j;
            if (b < to && t_[b].isIdent("NOT")) b = next(b + 1, to);
            if (b < to && t_[b].isIdent("BETWEEN")) {
                int k = next(b + 1, to);
                if (startsOperand(k, to)) {
                    const int lowStart = k;
                    Expr low = chain(k, to);
                    const int andAt = next(k, to);
                    int h = next(andAt + 1, to);
                    if (andAt < to && t_[andAt].isIdent("AND") && startsOperand(h, to)) {
                        const int highStart = h;
                        Expr high = chain(h, to);
                        Expr l2 = left;
                        coerce(left, low);
                        coerce(l2, high);
                        out += left.toks;
                        out += t_.mid(i, lowStart - i);
                        out += low.toks;
                        out += t_.mid(k, highStart - k);
                        out += high.toks;
                        i = h;
                        other = true;
                        continue;
                    }
                }
            }
            if (b < to && t_[b].isIdent("IN")) {
                const int open = next(b + 1, to);
                if (open < to && t_[open].isPunct("(") && close_[open] > 0 && close_[open] < to) {
                    const int first = next(open + 1, close_[open]);
                    if (first < close_[open] && !t_[first].isIdent("SELECT") && !t_[first].isIdent("WITH")) {
                        Tokens list;
                        bool firstItem = true;
                        for (const auto& [s, e] : split(open + 1, close_[open])) {
                            if (!firstItem) list << punct(",");
                            firstItem = false;
                            Expr item;
                            Tokens toks = range(s, e, &item);
                            if (item.type != SqlType::Unknown || item.param >= 0) {
                                Expr l2 = left;
                                item.toks = toks;
                                coerce(l2, item);
                                toks = item.toks;
                            }
                            list += toks;
                        }
                        out += left.toks;
                        out += t_.mid(i, open - i);
                        out << t_[open];
                        out += list;
                        out << t_[close_[open]];
                        i = close_[open] + 1;
                        other = true;
                        continue;
                    }
                }
            }
            out += left.toks;
        }
        if (single) {
            if (chains == 1 && !other) {
                *single = last;
                single->toks = out;
            } else {
                *single = Expr{};
                single->toks = out;
            }
        }
        return out;
    }

    // An operand followed by binary operators and operands: + - || on one level, * / above them, as
    // Oracle reads them; left to right.
    Expr chain(int& i, int end) {
        QVector<Expr> operands{unary(i, end)};
        QStringList ops;
        for (;;) {
            const int j = next(i, end);
            if (j >= end || t_[j].kind != Kind::Punct) break;
            const QString op = t_[j].text;
            if (op != "+" && op != "-" && op != "*" && op != "/" && op != "||") break;
            int k = next(j + 1, end);
            if (!startsOperand(k, end)) break;
            ops << op;
            operands << unary(k, end);
            i = k;
        }
        if (ops.isEmpty()) return operands[0];
        // * and / first.
        QVector<Expr> terms{operands[0]};
        QStringList termOps;
        for (int n = 0; n < ops.size(); ++n) {
            const Expr& x = operands[n + 1];
            if (ops[n] == "*" || ops[n] == "/") {
                terms.last() =
                    binary(ops[n] == "*" ? "ORA_MUL" : "ORA_DIV", terms.last(), x, SqlType::Number);
            } else {
                termOps << ops[n];
                terms << x;
            }
        }
        Expr acc = terms[0];
        QVector<Expr> concat;  // operands of a running ||
        auto asText = [&](const Expr& e) {
            if (e.type == SqlType::Date) return wrapped("ORA_DATE_TEXT", e.toks, SqlType::Text);
            use(e, ParamUse::Text);
            return e;
        };
        auto flush = [&] {
            if (concat.isEmpty()) return;
            Expr e;
            e.toks << ident("ORA_CONCAT") << punct("(");
            for (int n = 0; n < concat.size(); ++n) {
                if (n) e.toks << punct(", ");
                e.toks += concat[n].toks;
            }
            e.toks << punct(")");
            e.type = SqlType::Text;
            acc = e;
            concat.clear();
        };
        for (int n = 0; n < termOps.size(); ++n) {
            const Expr& x = terms[n + 1];
            if (termOps[n] == "||") {
                if (concat.isEmpty()) concat << asText(acc);
                concat << asText(x);
                continue;
            }
            flush();
            if (termOps[n] == "+") {
                const bool date = acc.type == SqlType::Date || x.type == SqlType::Date;
                acc = binary("ORA_ADD", acc, x, date ? SqlType::Date : SqlType::Number);
            } else {
                SqlType type = SqlType::Number;
                if (acc.type == SqlType::Date)
                    type = x.type == SqlType::Date     ? SqlType::Number
                           : x.type == SqlType::Number ? SqlType::Date
                                                       : SqlType::Unknown;
                acc = binary("ORA_SUB", acc, x, type);
            }
        }
        flush();
        return acc;
    }

    // Signs are gathered in a loop, not by recursion: a long run of them must not exhaust the stack.
    Expr unary(int& i, int end) {
        Tokens signs;
        while (t_[i].isPunct("-") || t_[i].isPunct("+")) {
            // What stood between two signs stays: "- -3" must not come out as a comment.
            const int k = next(i + 1, end);
            for (int j = i; j < k; ++j) signs.push_back(t_[j]);
            i = k;
        }
        Expr e = primary(i, end);
        if (signs.isEmpty()) return e;
        signs += e.toks;
        e.toks = std::move(signs);
        e.param = -1;
        e.column = false;
        e.literal = false;
        return e;
    }

    Expr primary(int& i, int end) {
        const SqlToken& tok = t_[i];
        Expr e;
        switch (tok.kind) {
            case Kind::Number:
                e.toks << tok;
                e.type = SqlType::Number;
                ++i;
                return e;
            case Kind::String:
                // Oracle has no empty text: '' is NULL.
                if (tok.text == "''") {
                    e.toks << ident("NULL");
                    e.type = SqlType::Null;
                } else {
                    e.toks << tok;
                    e.type = SqlType::Text;
                    e.literal = true;
                }
                ++i;
                return e;
            case Kind::Param:
                e.toks << tok;
                e.param = tok.text.mid(1).toInt() - 1;
                ++i;
                return e;
            case Kind::QuotedIdent:
                e.toks << tok;
                ++i;
                if (i < end && t_[i].kind == Kind::Ident && t_[i].text.startsWith('.')) {
                    // a mapped table's column
                    e.toks << t_[i];
                    if (const ColumnCatalog::Table* table = tableAt(i - 1)) {
                        e.type = table->byName.value(t_[i].text.mid(1).toUpper()).type;
                        e.column = true;
                    }
                    ++i;
                }
                return e;
            case Kind::Punct: {
                // a parenthesised group or subquery
                const int close = close_[i];
                const int first = next(i + 1, close);
                Expr inner;
                Tokens toks;
                if (first < close && (t_[first].isIdent("SELECT") || t_[first].isIdent("WITH")))
                    toks = range(i + 1, close);
                else
                    toks = range(i + 1, close, &inner);
                e.toks << tok;
                e.toks += toks;
                e.toks << t_[close];
                e.type = inner.type;
                if (typing_ && first < close && t_[first].isIdent("SELECT")) {
                    const QVector<SqlType> items = selectListTypes(first, close);
                    if (!items.isEmpty()) e.type = items[0];
                }
                i = close + 1;
                return e;
            }
            default:
                break;
        }
        // identifiers
        if (writtenCall(tok)) {
            const QString up = tok.text.toUpper();
            e.toks << tok;
            if (up.startsWith("SYSDATE("))
                e.type = SqlType::Date;
            else if (up.startsWith("NEXTVAL(") || up.startsWith("CURRVAL("))
                e.type = SqlType::Number;
            else if (up.startsWith("KORVA_USER("))
                e.type = SqlType::Text;
            ++i;
            return e;
        }
        const QString up = tok.text.toUpper();
        if (up == "NULL") {
            e.toks << tok;
            e.type = SqlType::Null;
            ++i;
            return e;
        }
        if (up == "CASE") return caseExpr(i, end);
        const int lit = next(i + 1, end);
        if ((up == "DATE" || up == "TIMESTAMP") && lit < end && t_[lit].kind == Kind::String) {
            e.toks << SqlToken{Kind::Number, dateLiteral(t_[lit].text, up == "TIMESTAMP")};
            e.type = SqlType::Date;
            i = lit + 1;
            return e;
        }
        if (up == "INTERVAL" && lit < end && t_[lit].kind == Kind::String) {
            const int unit = next(lit + 1, end);
            static const QHash<QString, double> perDay = {
                {"DAY", 1}, {"HOUR", 24}, {"MINUTE", 1440}, {"SECOND", 86400}};
            bool ok = false;
            const double amount = t_[lit].text.mid(1, t_[lit].text.size() - 2).trimmed().toDouble(&ok);
            if (ok && unit < end && perDay.contains(t_[unit].text.toUpper())) {
                e.toks << SqlToken{Kind::Number,
                                   QString::number(amount / perDay.value(t_[unit].text.toUpper()), 'g', 17)};
                e.type = SqlType::Number;
                i = unit + 1;
                return e;
            }
        }
        // identifier chain a.b.c, then a call or a column
        QStringList parts{tok.text};
        int j = i;
        while (j + 2 < end && t_[j + 1].isPunct(".") &&
               (t_[j + 2].kind == Kind::Ident || t_[j + 2].kind == Kind::QuotedIdent)) {
            parts << t_[j + 2].text;
            j += 2;
        }
        const int open = next(j + 1, end);
        if (open < end && t_[open].isPunct("(") && close_[open] > 0 && close_[open] < end)
            return call(i, j, open, end);
        for (int k = i; k <= j; ++k) e.toks << t_[k];
        auto unquote = [](QString s) { return s.startsWith('"') ? s.mid(1, s.size() - 2) : s; };
        const QString column = unquote(parts.last());
        const QString qualifier = parts.size() >= 2 ? unquote(parts[parts.size() - 2]) : QString();
        const ColumnInfo info = columnInfo(qualifier, column);
        e.type = info.type;
        e.column = info.type != SqlType::Unknown;
        i = j + 1;
        return e;
    }

    // CAST(x AS NUMBER(p, s)) rounds to the scale, CAST(x AS NUMBER) reads text with the session's
    // decimal character, CAST(x AS DATE) reads the session's date format, a date cast to text is text in
    // that format; other casts are the engine's.
    bool castCall(int& i, int open, Expr* out) {
        const int close = close_[open];
        int as = -1;
        for (int k = open + 1; k < close; ++k) {
            if (t_[k].isPunct("(") && close_[k] > 0) {
                k = close_[k];
                continue;
            }
            if (t_[k].isIdent("AS")) as = k;
        }
        if (as < 0) return false;
        const ColumnInfo target = ColumnInfo::fromDeclaredType(joinTokens(t_, as + 1, close));
        Expr value;
        const Tokens toks = range(open + 1, as, &value);
        switch (target.type) {
            case SqlType::Number:
                *out = target.scale >= 0
                           ? wrapped("ORA_STORE_NUMBER", toks, SqlType::Number, QString::number(target.scale))
                           : wrapped("ORA_TEXT_NUMBER", toks, SqlType::Number);
                break;
            case SqlType::Date:
                *out = wrapped("ORA_STORE_DATE", toks, SqlType::Date);
                break;
            case SqlType::Text:
                if (value.type != SqlType::Date) return false;
                *out = wrapped("ORA_DATE_TEXT", toks, SqlType::Text);
                break;
            default:
                return false;
        }
        i = close + 1;
        return true;
    }

    Expr call(int& i, int nameEnd, int open, int end) {
        const int close = close_[open];
        QString name;
        for (int k = i; k <= nameEnd; ++k) name += t_[k].text;
        const QString up = name.toUpper();
        if (up == "CAST") {
            Expr cast;
            if (castCall(i, open, &cast)) return cast;
        }
        QVector<Expr> args;
        Tokens inner;
        const int first = next(open + 1, close);
        if (first < close) {
            bool firstArg = true;
            for (const auto& [s, e] : split(open + 1, close)) {
                if (!firstArg) inner << punct(",");
                firstArg = false;
                Expr a;
                inner += range(s, e, &a);
                args << a;
            }
        }
        Expr e;
        e.type = functionType(up, args);
        if (up == "TO_CHAR" && args.size() == 1 && args[0].type == SqlType::Date) {
            e = wrapped("ORA_DATE_TEXT", inner, SqlType::Text);
        } else {
            if (up == "TO_CHAR" && args.size() == 1) use(args[0], ParamUse::Text);
            for (int k = i; k <= nameEnd; ++k) e.toks << t_[k];
            e.toks += t_.mid(nameEnd + 1, open - nameEnd - 1);
            e.toks << t_[open];
            e.toks += inner;
            e.toks << t_[close];
        }
        i = close + 1;
        // a window: OVER (PARTITION BY ... ORDER BY ...)
        const int over = next(i, end);
        if (over < end && t_[over].isIdent("OVER")) {
            const int w = next(over + 1, end);
            if (w < end && t_[w].isPunct("(") && close_[w] > 0 && close_[w] < end) {
                e.toks += t_.mid(i, w - i);
                e.toks << t_[w];
                e.toks += range(w + 1, close_[w]);
                e.toks << t_[close_[w]];
                i = close_[w] + 1;
            }
        }
        return e;
    }

    // CASE [x] WHEN ... THEN ... [ELSE ...] END: typed by its first typed result.
    Expr caseExpr(int& i, int end) {
        int depth = 0, endAt = -1;
        for (int k = i; k < end; ++k) {
            if (t_[k].isPunct("(") && close_[k] > 0) {
                k = close_[k];
                continue;
            }
            if (t_[k].isIdent("CASE")) ++depth;
            if (t_[k].isIdent("END") && --depth == 0) {
                endAt = k;
                break;
            }
        }
        Expr e;
        if (endAt < 0) {  // not one: leave the word alone
            e.toks << t_[i++];
            return e;
        }
        e.toks << t_[i];
        int segment = i + 1;
        bool result = false;
        auto flushSegment = [&](int to) {
            Expr part;
            e.toks += range(segment, to, &part);
            if (result && e.type == SqlType::Unknown && part.type != SqlType::Null) e.type = part.type;
        };
        depth = 0;
        for (int k = i + 1; k < endAt; ++k) {
            if (t_[k].isPunct("(") && close_[k] > 0) {
                k = close_[k];
                continue;
            }
            if (t_[k].isIdent("CASE")) ++depth;
            if (t_[k].isIdent("END")) --depth;
            if (depth == 0 && (t_[k].isIdent("WHEN") || t_[k].isIdent("THEN") || t_[k].isIdent("ELSE"))) {
                flushSegment(k);
                e.toks << t_[k];
                result = t_[k].isIdent("THEN") || t_[k].isIdent("ELSE");
                segment = k + 1;
            }
        }
        flushSegment(endAt);
        e.toks << t_[endAt];
        i = endAt + 1;
        return e;
    }

    // INSERT INTO t [(columns)] VALUES (...) | SELECT ...: each value as its column keeps it.
    Tokens insert(int lead) {
        const int n = t_.size();
        const int into = next(lead + 1, n);
        const int tableAtIndex = into < n && t_[into].isIdent("INTO") ? next(into + 1, n) : -1;
        const ColumnCatalog::Table* table =
            tableAtIndex >= 0 && tableAtIndex < n ? tableAt(tableAtIndex) : nullptr;
        if (!table) return range(0, n);
        QVector<ColumnInfo> columns;
        int after = next(tableAtIndex + 1, n);
        if (after < n && t_[after].isPunct("(") && close_[after] > 0) {
            const int first = next(after + 1, close_[after]);
            if (first < close_[after] && !t_[first].isIdent("SELECT") && !t_[first].isIdent("WITH")) {
                for (const auto& [s, e] : split(after + 1, close_[after])) {
                    int k = e - 1;
                    while (k >= s && t_[k].isBlank()) --k;
                    QString name = k >= s ? t_[k].text : QString();
                    if (name.startsWith('"')) name = name.mid(1, name.size() - 2);
                    columns << table->byName.value(name.toUpper());
                }
                after = next(close_[after] + 1, n);
            }
        } else {
            for (const auto& c : table->columns) columns << c.second;
        }
        if (after >= n) return range(0, n);
        Tokens out = t_.mid(0, after);
        if (t_[after].isIdent("VALUES")) {
            const int open = next(after + 1, n);
            if (open >= n || !t_[open].isPunct("(") || close_[open] < 0) return range(0, n);
            out += t_.mid(after, open - after + 1);
            int index = 0;
            for (const auto& [s, e] : split(open + 1, close_[open])) {
                if (index) out << punct(",");
                Expr x;
                const Tokens toks = range(s, e, &x);
                out += index < columns.size() ? store(toks, x, columns[index]) : toks;
                ++index;
            }
            out << t_[close_[open]];
            out += range(close_[open] + 1, n);
            return out;
        }
        bool needed = false;
        for (const ColumnInfo& c : columns)
            needed = needed || c.type == SqlType::Date || (c.type == SqlType::Number && c.scale >= 0);
        if (!needed || !(t_[after].isIdent("SELECT") || t_[after].isIdent("WITH"))) {
            out += range(after, n);
            return out;
        }
        // INSERT ... SELECT: the selected values pass through a named subquery to be stored.
        QStringList names, values;
        for (int k = 0; k < columns.size(); ++k) {
            const QString name = QString("KORVA_V%1").arg(k + 1);
            names << name;
            Expr x;
            x.toks << ident(name);
            Tokens stored = store(x.toks, x, columns[k]);
            values << joinTokens(stored);
        }
        out << ident(QString("WITH KORVA_SRC(%1) AS (").arg(names.join(", ")));
        out += range(after, n);
        out << ident(QString(") SELECT %1 FROM KORVA_SRC").arg(values.join(", ")));
        return out;
    }

    // UPDATE t [alias] SET c = expr, ... [WHERE ...]: each value as its column keeps it.
    Tokens update(int lead) {
        const int n = t_.size();
        int set = -1;
        for (int k = lead + 1; k < n; ++k) {
            if (t_[k].isPunct("(") && close_[k] > 0) {
                k = close_[k];
                continue;
            }
            if (t_[k].isIdent("SET")) {
                set = k;
                break;
            }
        }
        if (set < 0) return range(0, n);
        int where = n;
        for (int k = set + 1; k < n; ++k) {
            if (t_[k].isPunct("(") && close_[k] > 0) {
                k = close_[k];
                continue;
            }
            if (t_[k].isIdent("WHERE")) {
                where = k;
                break;
            }
        }
        // "UPDATE t a SET a.c = ...": the engine takes the alias after AS and the columns unqualified.
        Tokens out;
        const int tableIndex = next(lead + 1, set);
        const int alias = next(tableIndex + 1, set);
        if (alias < set && t_[alias].kind == Kind::Ident && plainIdent(t_[alias].text) &&
            !isKeyword(upper(alias))) {
            out = t_.mid(0, alias);
            out << ident("AS ");
            out += t_.mid(alias, set + 1 - alias);
        } else {
            out = t_.mid(0, set + 1);
        }
        bool firstAssignment = true;
        for (const auto& [s, e] : split(set + 1, where)) {
            if (!firstAssignment) out << punct(",");
            firstAssignment = false;
            int eq = -1;
            for (int k = s; k < e; ++k)
                if (t_[k].isPunct("=")) {
                    eq = k;
                    break;
                }
            const int target = next(s, e);
            if (eq < 0 || target >= e || t_[target].isPunct("(")) {
                out += range(s, e);
                continue;
            }
            int last = eq - 1;
            while (last > s && t_[last].isBlank()) --last;
            QStringList parts;
            for (int k = target; k <= last; ++k)
                if (t_[k].kind == Kind::Ident || t_[k].kind == Kind::QuotedIdent) parts << t_[k].text;
            auto unquote = [](QString x) {
                if (x.startsWith('.')) x = x.mid(1);
                return x.startsWith('"') ? x.mid(1, x.size() - 2) : x;
            };
            ColumnInfo col;
            if (!parts.isEmpty()) {
                col = columnInfo(parts.size() >= 2 && t_[target].kind == Kind::Ident
                                     ? unquote(parts[parts.size() - 2])
                                     : QString(),
                                 unquote(parts.last()));
            }
            out += t_.mid(s, target - s);
            QString column = t_[last].text;
            if (column.startsWith('.')) column = column.mid(1);
            out << SqlToken{t_[last].kind, column};
            out += t_.mid(last + 1, eq - last);
            Expr x;
            const Tokens toks = range(eq + 1, e, &x);
            out += store(toks, x, col);
        }
        out += range(where, n);
        return out;
    }

    const Tokens& t_;
    ColumnCatalog* catalog_;
    QVector<ParamRule>* uses_;
    QVector<int> close_;
    QHash<QString, const ColumnCatalog::Table*> scope_;
    QVector<const ColumnCatalog::Table*> tables_;
    bool typing_ = false;  // typing the result columns only: a scalar subquery takes its first item's type
};

}  // namespace

void rewriteExpressions(QVector<SqlToken>& tokens, ColumnCatalog* catalog, QVector<ParamRule>* paramRules,
                        QVector<SqlType>* resultTypes) {
    if (resultTypes) {
        // Typed on the text as written, with its own parameter uses: the rewrite below decides those.
        QVector<ParamRule> scratch(paramRules ? paramRules->size() : 0);
        Rewriter typing(tokens, catalog, &scratch);
        *resultTypes = typing.resultTypes();
    }
    Rewriter r(tokens, catalog, paramRules);
    tokens = r.statement();
}

}  // namespace db
