#pragma once
// Turns the Oracle-flavoured SQL that the windows hold into SQLite SQL, once per text (cached).
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "platform/db/sql_typing.h"
#include "platform/db/vector_state.h"

namespace db {

class RoutineRegistry;

struct SqlToken;

// The parameter names of an SQL text in order of first use: ":NAME" outside comments and literals;
// "::" is a literal colon; names may hold letters, digits, "_", "#" and "$" (":1" is a name too).
QStringList parseParameterNames(const QString& sql);

struct MappedSql {
    enum class Kind {
        Query,      // returns rows
        Statement,  // DML or DDL: run once
        Block,      // anonymous PL/SQL block: run by the block runner
        Noop,       // accepted and ignored (LOCK TABLE ... IN ROW SHARE MODE, SET ROLE, ...)
        Lock,       // LOCK TABLE ... IN EXCLUSIVE MODE: take the write lock now
        Commit,
        Rollback,
    };
    Kind kind = Kind::Statement;
    QString sql;             // SQLite text (Query/Statement), the original text (Block)
    QByteArray sqlUtf8;      // `sql` as the engine reads it, made once by the mapper (empty: made at each run)
    QStringList paramNames;  // the name bound to ?1, ?2, ... (upper case)
    QVector<ParamRule> paramRules;  // how the statement uses each parameter (conversions at binding)
    QStringList quotedNames; // identifiers written in double quotes (result columns keep their case)
    // A query's result columns as its expressions type them (Unknown where they cannot tell, empty when the
    // select list has a "*"): what a computed column is when no row gives it a value.
    QVector<SqlType> resultTypes;
    bool changesSchema = false;  // CREATE, ALTER, DROP: what the mapper knows of the tables is read again
    bool takesSequence = false;  // calls seq.NEXTVAL: a query that writes (the sequence's counter)
    // Table functions in FROM ("FROM pkg.fn(...)", "FROM TABLE(pkg.fn(...))"): each is replaced by the
    // session table `table`, filled with the function's rows before the statement runs.
    struct TableCall {
        QString routine;    // registered name
        QString arguments;  // Oracle text of the argument list, evaluated with the statement's parameters
        QString table;      // temp table standing in for the call
    };
    QVector<TableCall> tableCalls;
    // Database links named in the text ("TABLE@LINK", "seq.NEXTVAL@LINK"): the connection attaches each
    // link's file under the link's name before the statement runs. Names upper case.
    QStringList links;
    // The tables read through a link, as (link, "SCHEMA.TABLE"): a link with no file configured stands in
    // with empty tables of the same shape, so its lookups find nothing.
    QVector<QPair<QString, QString>> linkedTables;
};

// A database link's name as SQL may carry it after "@": a plain identifier (letter, then letters, digits
// or "_"), none of the engine's own schema names. Anything else is refused before it reaches SQL text.
bool isLinkName(const QString& name);

// "a || b || c" -> open a, b, c close (each dialect's concatenation with Oracle's NULL as empty text),
// each operand between operandOpen and operandClose when given.
void wrapConcatenations(QVector<SqlToken>& tokens, const QVector<SqlToken>& open, const QVector<SqlToken>& close,
                        const QVector<SqlToken>& operandOpen = {}, const QVector<SqlToken>& operandClose = {});

class SqlMapper {
public:
    explicit SqlMapper(const RoutineRegistry* routines = nullptr);

    MappedSql map(const QString& oracleSql) const;

    // Where the declared types of the tables' columns come from (the connection's schema). Without it
    // expressions are mapped without column types.
    void setColumnLoader(ColumnCatalog::Loader loader);
    // The schema changed (on any connection: modules share the host's handle): every mapper maps its
    // texts and reads column types again.
    static void schemaChanged();
    // Counts the schema changes so far: what was prepared for an older count is stale.
    static int schemaGeneration();

    // Tables that live in the attached log file (they must be writable while the module's session holds a
    // write transaction on the main file). Names as "SCHEMA.TABLE", upper case.
    static const QSet<QString>& logTables();
    static QString logSchema() { return QStringLiteral("korva_log"); }

    // "KORVA_PEC.ACERTO" (any case) -> "\"KORVA_PEC.ACERTO\"" (or korva_log."..." for log tables).
    static QString mapTableName(const QString& qualified);

    // "ROWNUM = 1", "ROWNUM <= n", "ROWNUM < n" joined by AND to a query's condition -> LIMIT on that query.
    static void limitByRownum(QVector<SqlToken>& tokens);

private:
    MappedSql mapUncached(const QString& oracleSql) const;
    void extractTableCalls(QVector<SqlToken>& tokens, MappedSql& out) const;

    const RoutineRegistry* routines_;
    mutable QMutex mutex_;
    mutable QHash<CleanKey<QString>, MappedSql> cache_;
    mutable int generation_ = -1;  // the schema generation the cache was made for
    std::unique_ptr<ColumnCatalog> catalog_;
};

}  // namespace db
