#pragma once
// The schema for the PostgreSQL server, generated from the same scripts that make the SQLite database
// (db/schema), so that a table, view or trigger is written once:
//   - each KORVA_* schema is a schema of the server; orafce gives Oracle's functions and DUAL;
//   - NUMBER(p,s) and NUMBER are NUMERIC (amounts never pass through binary floating point), VARCHAR2(n)
//     is varchar(n) (orafce's own varchar2 makes NVL and DECODE ambiguous between text types), DATE is
//     orafce's oracle.date (a timestamp to the second, as Oracle's date holds a time, with Oracle's day
//     arithmetic), CLOB text and BLOB bytea;
//   - sequences are the server's, `seq.NEXTVAL` nextval('seq'); an index is named within its table's
//     schema; SYSDATE and USER are the session's (korva.sysdate(), korva.usuario());
//   - each trigger becomes a PL/pgSQL function and a row trigger calling it (see postgresTrigger).
// The triggers are generated rather than written again for the server: each holds a rule of the system
// (a payable per payment line, a title's write-off), and two copies would drift apart; the SQLite forms
// their bodies use (IFNULL, GROUP_CONCAT, julianday, "IS NOT", a row id, a date as its number) are few and
// each has one server form.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "db/database_files.h"

namespace db {
class PgSession;
}

namespace korva::dbfiles {

struct PgStatement {
    enum class Kind { Setup, Table, Sequence, Index, View, Trigger, Row, Other };
    Kind kind = Kind::Other;
    QString file;    // the script it came from
    QString object;  // the table, view, sequence, index or trigger it makes (upper case, qualified)
    QString text;    // PostgreSQL text: one statement, or for a trigger its function and the trigger
};

// The statements that make the schema on an empty database, in order: the setup (extension, schemas,
// the session functions), then the scripts' statements as PostgreSQL.
std::vector<PgStatement> postgresSchema(const std::vector<SqlFile>& files = schemaFiles());

// The PostgreSQL text of one statement of the scripts that is not a trigger.
QString postgresStatement(const QString& sql);

// A trigger of the scripts as a PL/pgSQL function and the row trigger that calls it ("CREATE FUNCTION
// ...; CREATE TRIGGER ..."). Its WHEN condition moves into the function (a server trigger's WHEN cannot
// hold a subquery). A statement that changes the row being inserted ("UPDATE t SET ... WHERE ROWID =
// NEW.ROWID") sets the row's values before it is written instead, and the trigger then fires before the
// insert: the server cannot find the new row again by a row id. `columnTypes` gives the declared type of
// a table's columns ("KORVA_FIN.TITULO_PAGAR.DATA_VENCIMENTO" -> "DATE"): a date kept as a number by
// the SQLite text (CAST(x AS REAL) written into a DATE column) is read back as a date.
QString postgresTrigger(const QString& sql, const QHash<QString, QString>& columnTypes = {});

// A view of the scripts the server refused, and the server's reason.
struct RefusedView {
    QString view;
    QString reason;
};

// Makes the schema on an empty database over the session, in one transaction. A view the server refuses
// (one that calls a routine the server does not have yet) is left out and returned with the server's
// text; any other statement that fails raises db::DatabaseError naming its script and text, and nothing
// is left made.
QVector<RefusedView> createPostgresSchema(db::PgSession& session, const std::vector<SqlFile>& files = schemaFiles());

// What `erp-host --init-db postgresql://... [--demo]` made on the server.
struct ServerDatabase {
    QVector<RefusedView> refusedViews;  // the views left out (see createPostgresSchema)
    int demoStatements = 0;             // the demo plant's statements run
};

// Makes the schema on an empty database of a server (a libpq URI) and, with `demo`, loads the demo plant
// through a db::Connection, its SQL mapped as the windows' is, in one transaction. A database that already
// holds the schema is refused. When a demo statement fails the load stops there: its script, the
// server's text and the statement are raised (db::DatabaseError), and the database is left empty as it was
// given (neither rows nor schema), never half loaded.
ServerDatabase createServerDatabase(const QString& uri, bool demo);
// As above, from the scripts given (the demo plant's may be empty: then only the schema is made).
ServerDatabase createServerDatabase(const QString& uri, const std::vector<SqlFile>& schema,
                                    const std::vector<SqlFile>& demo);

}  // namespace korva::dbfiles
