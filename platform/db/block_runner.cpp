#include "platform/db/block_runner.h"

#include "platform/db/connection.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/routine_registry.h"
#include "platform/db/sql_lexer.h"

namespace db {

namespace {

using Kind = SqlToken::Kind;
using Tokens = QVector<SqlToken>;

Tokens trimmed(const Tokens& t) {
    int a = 0, b = t.size();
    while (a < b && t[a].isBlank()) ++a;
    while (b > a && t[b - 1].isBlank()) --b;
    return t.mid(a, b - a);
}

Tokens solid(const Tokens& t) {
    Tokens out;
    for (const auto& tok : t)
        if (!tok.isBlank()) out << tok;
    return out;
}

// "a.b.c := ..." (names and dots only before the assignment).
bool assignsPackageVariable(const Tokens& s) {
    for (const auto& tok : s) {
        if (tok.isPunct(":=")) return true;
        if (!(tok.kind == SqlToken::Kind::Ident || tok.isPunct("."))) return false;
    }
    return false;
}

// Splits statements at ";" outside parentheses and nested BEGIN/CASE ... END.
QVector<Tokens> splitStatements(const Tokens& t) {
    QVector<Tokens> out;
    Tokens cur;
    int paren = 0, nest = 0;
    for (const auto& tok : t) {
        if (tok.isPunct("(")) ++paren;
        if (tok.isPunct(")")) --paren;
        if (tok.isIdent("BEGIN") || tok.isIdent("CASE")) ++nest;
        if (tok.isIdent("END")) --nest;
        if (tok.isPunct(";") && paren == 0 && nest == 0) {
            Tokens s = trimmed(cur);
            if (!s.isEmpty()) out << s;
            cur.clear();
            continue;
        }
        cur << tok;
    }
    Tokens s = trimmed(cur);
    if (!s.isEmpty()) out << s;
    return out;
}

class Runner {
public:
    Runner(Connection& c, Params* p) : conn_(c), params_(p) {}

    // A whole "[DECLARE ...] BEGIN ... [EXCEPTION ...] END" unit.
    void runBlockTokens(const Tokens& block) {
        Tokens s = solid(block);
        int i = 0;
        if (!s.isEmpty() && s[0].isIdent("DECLARE")) {
            // Declarations are not supported beyond being skipped up to BEGIN.
            while (i < s.size() && !s[i].isIdent("BEGIN")) ++i;
        }
        // Find the body between BEGIN and its END, and the EXCEPTION part at the same depth.
        Tokens t = trimmed(block);
        int start = -1, excAt = -1, endAt = -1, depth = 0;
        for (int k = 0; k < t.size(); ++k) {
            const auto& tok = t[k];
            if (tok.isIdent("BEGIN") || tok.isIdent("CASE")) {
                if (depth == 0 && start < 0) start = k + 1;
                ++depth;
            } else if (tok.isIdent("END")) {
                --depth;
                if (depth == 0) {
                    endAt = k;
                    break;
                }
            } else if (tok.isIdent("EXCEPTION") && depth == 1) {
                excAt = k;
            }
        }
        if (start < 0 || endAt < 0) throw DatabaseError(6550, "ORA-06550: block without BEGIN ... END");
        const Tokens body = t.mid(start, (excAt >= 0 ? excAt : endAt) - start);
        const Tokens handler = excAt >= 0 ? t.mid(excAt + 1, endAt - excAt - 1) : Tokens();
        try {
            for (const Tokens& stmt : splitStatements(body)) runStatement(stmt);
        } catch (const DatabaseError& e) {
            if (handler.isEmpty()) throw;
            // "WHEN OTHERS THEN ..." (or any WHEN: the handlers here all catch everything); a bare "RAISE"
            // there raises the caught error again.
            const DatabaseError* outer = handling_;
            handling_ = &e;
            struct Restore {
                const DatabaseError*& slot;
                const DatabaseError* value;
                ~Restore() { slot = value; }
            } restore{handling_, outer};
            Tokens h = trimmed(handler);
            int k = 0;
            while (k < h.size() && !h[k].isIdent("THEN")) ++k;
            for (const Tokens& stmt : splitStatements(h.mid(k + 1))) runStatement(stmt);
        }
    }

private:
    void runStatement(const Tokens& stmt) {
        const Tokens s = solid(stmt);
        if (s.isEmpty()) return;
        const SqlToken& first = s[0];
        if (first.isIdent("NULL") && s.size() == 1) return;
        if (first.isIdent("RAISE") && s.size() == 1 && handling_) throw *handling_;
        if (first.isIdent("COMMIT")) {
            conn_.embeddedCommit();
            return;
        }
        if (first.isIdent("ROLLBACK")) {
            conn_.execute("ROLLBACK");
            return;
        }
        if (first.isIdent("BEGIN") || first.isIdent("DECLARE")) {
            runBlockTokens(stmt);
            return;
        }
        if (first.isIdent("RAISE_APPLICATION_ERROR")) {
            const auto args = callArguments(stmt);
            const int code = evaluate(args.value(0).second).toInt();
            raiseApplicationError(code, evaluate(args.value(1).second).toString());
        }
        if (first.isIdent("INSERT") || first.isIdent("UPDATE") || first.isIdent("DELETE") ||
            first.isIdent("MERGE") || first.isIdent("SELECT") || first.isIdent("LOCK")) {
            conn_.execute(joinTokens(stmt), params_);
            return;
        }
        if (first.kind == Kind::Param && s.size() > 1 && s[1].isPunct(":=")) {
            int k = 0;
            while (!stmt[k].isPunct(":=")) ++k;
            const QVariant v = evaluate(stmt.mid(k + 1));
            if (params_) {
                Param* p = params_->find(first.paramName());
                if (!p) p = &params_->add(first.paramName());
                p->setValue(v);
            }
            return;
        }
        if (first.kind == Kind::Ident && s.size() > 1 && assignsPackageVariable(s)) {
            // "pkg.variable := expr": the package variable is kept by a routine of the same name.
            int k = 0;
            QString name;
            while (!stmt[k].isPunct(":=")) {
                if (!stmt[k].isBlank()) name += stmt[k].text;
                ++k;
            }
            const Routine* r = RoutineRegistry::instance().find(name);
            if (!r || !(r->fn))
                throw DatabaseError(6550, QString("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name.toUpper()));
            RoutineCall call(conn_, {evaluate(stmt.mid(k + 1))});
            r->fn(call);
            return;
        }
        if (first.kind == Kind::Ident) {
            callProcedure(stmt);
            return;
        }
        throw DatabaseError(6550, "ORA-06550: statement not understood: " + joinTokens(stmt));
    }

    // Arguments of "name(args)" as (name or empty, tokens).
    QVector<QPair<QString, Tokens>> callArguments(const Tokens& stmt) {
        QVector<QPair<QString, Tokens>> args;
        int k = 0;
        while (k < stmt.size() && !stmt[k].isPunct("(")) ++k;
        if (k >= stmt.size()) return args;
        int depth = 0;
        Tokens cur;
        for (++k; k < stmt.size(); ++k) {
            const auto& tok = stmt[k];
            if (tok.isPunct("(")) ++depth;
            if (tok.isPunct(")")) {
                if (depth == 0) break;
                --depth;
            }
            if (tok.isPunct(",") && depth == 0) {
                args << splitNamed(cur);
                cur.clear();
                continue;
            }
            cur << tok;
        }
        if (!solid(cur).isEmpty()) args << splitNamed(cur);
        return args;
    }

    static QPair<QString, Tokens> splitNamed(const Tokens& arg) {
        const Tokens s = solid(arg);
        if (s.size() >= 3 && s[0].kind == Kind::Ident && s[1].isPunct("=>")) {
            int k = 0;
            while (!arg[k].isPunct("=>")) ++k;
            return {s[0].text.toUpper(), trimmed(arg.mid(k + 1))};
        }
        return {QString(), trimmed(arg)};
    }

    QVariant evaluate(const Tokens& expr) {
        const Tokens s = solid(expr);
        if (s.size() == 1 && s[0].kind == Kind::Param && params_) {
            if (const Param* p = params_->find(s[0].paramName())) {
                // A routine gets a bound value as the SQL would: an amount as its decimal, '' as NULL.
                const QVariant& v = p->value();
                if (v.typeId() == QMetaType::Double) return oracleDecimal(v.toDouble());
                if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) return QVariant();
                return v;
            }
        }
        if (s.size() == 1 && s[0].isIdent("NULL")) return QVariant();
        ResultSet rs = conn_.select("SELECT " + joinTokens(expr) + " FROM DUAL", params_);
        return rs.rows.value(0).value(0);
    }

    void callProcedure(const Tokens& stmt) {
        QString name;
        for (const auto& tok : stmt) {
            if (tok.isPunct("(")) break;
            if (!tok.isBlank()) name += tok.text;
        }
        // "proc@LINK": the procedure runs in the link's database, on a connection of its own to that file,
        // or, for a routine that names the link's tables itself, on this connection.
        ConnectionPtr remote;
        QString link;
        if (const int at = name.indexOf('@'); at > 0) {
            link = name.mid(at + 1).toUpper();
            name = name.left(at);
            const QString file = isLinkName(link) ? Connection::linkFile(link) : QString();
            if (file.isEmpty())
                throw DatabaseError(2019, "ORA-02019: connection description for remote database not found: " + link);
        }
        const Routine* r = RoutineRegistry::instance().find(name);
        if (!r || !(r->fn))
            throw DatabaseError(6550, QString("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name.toUpper()));
        if (!link.isEmpty() && !r->throughLink) remote = Connection::open(Connection::linkFile(link), false);
        const auto args = callArguments(stmt);
        QVector<QVariant> values;
        QVector<QString> boundParam;  // parameter bound at each position, for out values
        auto place = [&](int pos, const QVariant& v, const QString& bound) {
            if (values.size() <= pos) {
                values.resize(pos + 1);
                boundParam.resize(pos + 1);
            }
            values[pos] = v;
            boundParam[pos] = bound;
        };
        int positional = 0;
        for (const auto& [argName, tokens] : args) {
            int pos = positional;
            if (!argName.isEmpty()) {
                pos = r->params.indexOf(argName);
                if (pos < 0)
                    throw DatabaseError(6550, QString("ORA-06550: PLS-00306: wrong number or types of arguments in "
                                                      "call to '%1'").arg(name.toUpper()));
            } else {
                ++positional;
            }
            const Tokens s = solid(tokens);
            const QString bound = (s.size() == 1 && s[0].kind == Kind::Param) ? s[0].paramName() : QString();
            place(pos, evaluate(tokens), bound);
        }
        if (r->maxArgs >= 0 && values.size() > r->maxArgs)
            throw DatabaseError(6550, QString("ORA-06550: PLS-00306: wrong number or types of arguments in call to "
                                              "'%1'").arg(name.toUpper()));
        RoutineCall call(remote ? *remote : conn_, values, remote ? QString() : link);
        r->fn(call);
        if (r->commits && !remote) conn_.embeddedCommit();
        if (!params_) return;
        for (int i = 0; i < boundParam.size() && i < call.args().size(); ++i) {
            if (boundParam[i].isEmpty()) continue;
            Param* p = params_->find(boundParam[i]);
            if (p && (p->direction() != ParamDirection::Input || call.args()[i] != values.value(i)))
                p->setValue(call.args()[i]);
        }
    }

    Connection& conn_;
    Params* params_;
    const DatabaseError* handling_ = nullptr;  // the error an exception handler is running for
};

// Whether a block only reads, judged by its text, its nested blocks and handlers included: no statement that
// writes or locks, no sequence's number, no database link (its routines run elsewhere), and every routine it
// names writes nothing. A name that is no routine is a column or a built-in function. In doubt it writes.
bool onlyReads(const Tokens& block) {
    static const char* const writes[] = {"INSERT", "UPDATE", "DELETE", "MERGE", "LOCK", "EXECUTE", "CREATE",
                                         "DROP", "ALTER", "TRUNCATE", "NEXTVAL"};
    const Tokens s = solid(block);
    const RoutineRegistry& routines = RoutineRegistry::instance();
    for (int i = 0; i < s.size(); ++i) {
        if (s[i].isPunct("@")) return false;
        if (s[i].kind != Kind::Ident) continue;
        for (const char* w : writes)
            if (s[i].isIdent(w)) return false;
        // "a.b.c": the whole dotted name, as a call or a package variable names its routine.
        QString name = s[i].text;
        while (i + 2 < s.size() && s[i + 1].isPunct(".") && s[i + 2].kind == Kind::Ident) {
            for (const char* w : writes)
                if (s[i + 2].isIdent(w)) return false;
            name += "." + s[i + 2].text;
            i += 2;
        }
        const Routine* r = routines.find(name);
        if (r && !r->readsOnly) return false;
    }
    return true;
}

}  // namespace

void runBlock(Connection& conn, const QString& blockText, Params* params) {
    // The block is one statement: when it fails, none of its own work stays (Oracle's statement-level
    // rollback). A COMMIT inside ends the savepoint; the runner then opens a new one.
    const Tokens tokens = lexSql(blockText);
    static int depth = 0;
    const QString sp = QString("korva_block_%1").arg(depth);
    const bool outside = !conn.inTransaction();
    conn.executeNative("SAVEPOINT " + sp);
    ++depth;
    try {
        // Outside a transaction the savepoint opens one: a block that writes waits its turn before reading; one
        // that only reads takes no write lock and so never waits.
        if (outside && !onlyReads(tokens)) conn.claimWrite();
        Runner(conn, params).runBlockTokens(tokens);
    } catch (...) {
        --depth;
        if (conn.inTransaction()) {
            try {
                conn.executeNative("ROLLBACK TO " + sp);
                conn.executeNative("RELEASE " + sp);
            } catch (const DatabaseError&) {
            }
        }
        throw;
    }
    --depth;
    if (conn.inTransaction()) {
        try {
            conn.executeNative("RELEASE " + sp);
        } catch (const DatabaseError& e) {
            // The savepoint went with an embedded commit; but a release that stores the block (the outermost,
            // outside a transaction) and found the disk full stored nothing, and says so.
            if (e.text() == kDiskFullText) throw;
        }
    }
}

}  // namespace db
