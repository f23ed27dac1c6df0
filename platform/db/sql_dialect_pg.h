#pragma once
// The SQL the windows hold (Oracle's) and the schema scripts (SQLite's) as PostgreSQL text for a server
// with orafce installed (db/pg_schema sets one up). One token rewriter serves both: the schema generator
// and the statements share NEXTVAL, SYSDATE and USER, TRUNC(SYSDATE), NVL and DECODE with unified types,
// the aliases a FROM-subquery needs and the Oracle types in casts.
//
// What the statements get on top (PgSqlDialect):
//   - ":NAME" -> "$n", cast to the type the mapper's parameter rules find (numeric, oracle.date, text),
//     or else its place gives (TRUNC(:D) a date, TRUNC(:V, n) a number), the same at every use, so that
//     the server need not guess it and a text bound for a number is read as one;
//   - '' is NULL (as Oracle keeps it), except as REPLACE's third argument, where it means "remove";
//   - "a || b" keeps Oracle's NULL-as-empty (NULLIF(concat(a, b), '')), each operand as Oracle writes
//     it into text (korva.texto: 2.50 -> "2,5", a date as DD/MM/YYYY);
//   - SYSDATE, CURRENT_DATE, USER, UID -> the session's (korva.sysdate(), korva.usuario(), korva.uid());
//   - the session's own tables named with a schema -> the session's temporary tables (pgSessionTables);
//   - a / b divides numbers (5 / 2 is 2,5, not the server's integer 2); TRUNC(x) of a date stays a date
//     (korva.trunc), so a day minus a day counts days;
//   - LPAD, SUBSTR, TRIM, LENGTH, UPPER... read a number or a date as Oracle's text of it (korva.texto);
//   - ORDER BY NVL(x, -1) -> x NULLS FIRST (the embedded engine's form, which a date cannot take here);
//   - UPDATE t SET t.c = ... -> SET c = ...; ROWID -> the row's place (ctid);
//   - ROWNUM = 1 / <= n / < n -> LIMIT; DUAL and KORVA.DUAL -> orafce's dual; MINUS -> EXCEPT;
//   - "DELETE t WHERE" gets its FROM; schema-qualified names stay (the server folds them as it made them).
// Result names come back upper case from the session (PgSession); quoted aliases keep their case there.
// Anonymous blocks stay with the client-side block runner; package functions inside SQL need the
// routines in the server, which the dialect does not supply.
#include <QHash>
#include <QSet>
#include <QString>

#include "platform/db/sql_mapper.h"

namespace db {

class PgSession;

// Token helpers the rewriter and the schema generator share.
namespace sqltok {
// The ")" that closes the "(" at `open` (the end when none does).
int closing(const QVector<SqlToken>& t, int open);
// The top-level parts of t[from, to) split at commas.
QVector<QPair<int, int>> commaParts(const QVector<SqlToken>& t, int from, int to);
}  // namespace sqltok

struct PgRewriteOptions {
    bool tableDdl = false;       // a table's definition: USER is a column name there, not the session's
    QString realAs = "NUMERIC";  // what CAST(x AS REAL) reads as (a date column takes a date)
    // A statement of the windows: parameters, '' as NULL, || with NULL as empty, DUAL, ROWNUM, MINUS.
    bool statement = false;
    // Statement: how each parameter (upper-case name) is used, for its cast; and the names in $n order.
    const QHash<QString, ParamRule>* rules = nullptr;
    QStringList* paramNames = nullptr;
    // Statement: the session tables named with a schema ("KORVA.CLAUSULA_IN", upper case).
    const QSet<QString>* sessionTables = nullptr;
};

// The session's own tables (Oracle's global temporary tables, which the engine makes for each session)
// as the server keeps them: temporary tables of the session, a schema's name folded into the table's
// ("KORVA.CLAUSULA_IN" -> pg_temp.korva_clausula_in), since a temporary table lives in no schema there.
struct PgSessionTables {
    QStringList ddl;      // what makes them on a new session, in order
    QSet<QString> names;  // the tables the statements name with a schema, upper case
};
// From the engine's definitions of them (SQLite's text).
PgSessionTables pgSessionTables(const QStringList& engineDdl);

// One statement's text as PostgreSQL.
QString pgRewrite(const QString& sql, const PgRewriteOptions& options = {});

// The server's name for an Oracle type name in a cast or a definition ("NUMBER" -> "NUMERIC"), or empty.
QString pgTypeName(const QString& oracleType);

// Maps the windows' statements for the server, once per text: the same kinds, parameter names and rules
// as SqlMapper (whose analysis it reuses), the text PostgreSQL's. Blocks keep their Oracle text.
class PgSqlDialect {
public:
    explicit PgSqlDialect(const RoutineRegistry* routines = nullptr);

    MappedSql map(const QString& oracleSql) const;
    // Where the declared types of the tables' columns come from (see pgColumnLoader).
    void setColumnLoader(ColumnCatalog::Loader loader) { analysis_.setColumnLoader(std::move(loader)); }
    // The session tables statements name with a schema (see pgSessionTables).
    void setSessionTables(const QSet<QString>& names);

private:
    SqlMapper analysis_;
    QSet<QString> sessionTables_;
    mutable QMutex mutex_;
    mutable QHash<QString, MappedSql> cache_;
};

// The declared types of a table's columns as the server keeps them, in the forms the mapper reads
// ("NUMERIC(15,2)", "DATE", "CHARACTER VARYING"): the loader a PgSqlDialect takes over a session.
ColumnCatalog::Loader pgColumnLoader(PgSession& session);

}  // namespace db
