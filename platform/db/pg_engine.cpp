/*
 * Runs the mapper's statements on a PostgreSQL session for db::Connection. A statement is
 * rewritten by adapt, its named parameters are put in $n order by values, applySettings brings the
 * server's settings up to date, and the session call goes through guarded, which turns server
 * errors into this system's. The SessionHandle carries the session, the session values and a cache
 * of the settings last sent. The server undoes settings when it rolls back, so the code that rolls
 * back also clears that cache. A savepoint that opened its own transaction is remembered by name
 * until the transaction ends.
 */
#include "platform/db/pg_engine.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/pg_session.h"
#include "platform/db/routine_registry.h"
#include "platform/db/sql_lexer.h"
#include "platform/db/sqlite_engine.h"

namespace db {

namespace {

// The server's SQLSTATE for a disk with no room left.
const QString kDiskFullState = QStringLiteral("53100");

// A column's type as the mapper reads declared types (Oracle's names): the server's catalogue row.
QString declaredType(const QString& dataType, const QString& udt, const QVariant& length, const QVariant& precision,
                     const QVariant& scale) {
    const QString t = dataType.toLower();
    // The catalogue gives no precision for an unconstrained numeric, which becomes plain NUMBER;
    // numeric(10,2) becomes NUMBER(10,2).
    if (t == "numeric") {
        if (precision.isNull()) return QStringLiteral("NUMBER");
        return QString("NUMBER(%1,%2)").arg(precision.toLongLong()).arg(scale.toLongLong());
    }
    if (t == "character varying" || t == "character")
        return length.isNull() ? QStringLiteral("VARCHAR2(4000)") : QString("VARCHAR2(%1)").arg(length.toLongLong());
    if (t == "text") return QStringLiteral("CLOB");
    if (t == "bytea") return QStringLiteral("BLOB");
    if (t == "integer" || t == "bigint" || t == "smallint") return QStringLiteral("INTEGER");
    if (t == "double precision" || t == "real") return QStringLiteral("FLOAT");
    // The prefix takes timestamps with and without time zone. The type's own name is tested as
    // well, because the catalogue reports a type made outside pg_catalog as USER-DEFINED in
    // data_type.
    if (t.startsWith("timestamp") || t == "date" || udt.compare("date", Qt::CaseInsensitive) == 0)
        return QStringLiteral("DATE");
    return dataType.toUpper();
}

}  // namespace

// With no borrowed handle the engine wraps its owned session in a handle of its own, so later code
// reaches session, settings and values through handle_ in both cases. One of the two must supply a
// session, since it is dereferenced here; a borrowed handle must outlive the engine.
PgEngine::PgEngine(Connection& front, std::unique_ptr<PgSession> owned, SessionHandle* borrowed)
    : front_(front), owned_(std::move(owned)) {
    if (borrowed) {
        handle_ = borrowed;
    } else {
        ownHandle_ = std::make_unique<SessionHandle>();
        ownHandle_->server = owned_.get();
        handle_ = ownHandle_.get();
    }
    session_ = handle_->server;
    dialect_ = std::make_unique<PgSqlDialect>(&RoutineRegistry::instance());
    dialect_->setColumnLoader(pgColumnLoader(*session_));
}

// Defaulted here and not in the header, which only forward-declares PgSession and SessionHandle:
// the unique_ptr members need the complete types to destroy them.
PgEngine::~PgEngine() = default;

QString PgEngine::path() const { return session_->server(); }

template <class F>
auto PgEngine::guarded(F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const DatabaseError& e) {
        // The exception carries no SQLSTATE; PgSession::raise leaves it in the session, where it
        // is read back.
        if (session_->errorState() == kDiskFullState) {
            // Nothing of the save is kept: the session is left with no transaction, ready for the next.
            handle_->settings.clear();
            // A failure of this rollback is swallowed so that the caller gets the disk-full error
            // and not a second one.
            if (session_->inTransaction()) {
                try {
                    session_->rollback();
                } catch (const DatabaseError&) {
                }
            }
            // The transaction ended beneath the front, so both its record and the savepoint that
            // may have opened it have to be dropped.
            savepointTransaction_.clear();
            front_.forgetTransaction();
            throw DatabaseError(SQLITE_FULL, kDiskFullText);
        }
        // Ordinary server errors arrive with code 0. An error that already has a code, such as
        // SQLITE_BUSY, is passed on as it is.
        const int ora = e.code() == 0 ? oracleErrorCode(e.text()) : 0;
        // The text is cut to start at the Oracle number: "ERROR:  ORA-20001: x" is raised as
        // "ORA-20001: x".
        if (ora) throw DatabaseError(ora, e.text().mid(e.text().indexOf("ORA-")));
        throw;
    }
}

PgSessionTables PgEngine::sessionTables() { return pgSessionTables(SqliteEngine::sessionTableDdl()); }

// A new session makes the session tables, which need the schema's types (orafce's date): on a database
// still empty (the schema about to be made) they are made once the schema's DDL has run.
void PgEngine::setUpSession(bool fresh) {
    // The dialect learns the table names before the tables exist, so statements can be mapped to
    // them from the start.
    const PgSessionTables tables = sessionTables();
    dialect_->setSessionTables(tables.names);
    dialectGeneration_ = SqlMapper::schemaGeneration();
    if (!fresh) {
        sessionTablesMade_ = true;  // the session's opener made them
        return;
    }
    // to_regtype gives null for an unknown type where a cast would fail, so the question can be
    // asked of an empty database. On a no, sessionTablesMade_ stays false and executeNative tries
    // again after the next DDL.
    const ResultSet rs = guarded([&] { return session_->select("SELECT to_regtype('oracle.date') IS NOT NULL"); });
    if (!rs.rows.value(0).value(0).toBool()) return;
    for (const QString& ddl : tables.ddl) guarded([&] { session_->execute(ddl); });
    sessionTablesMade_ = true;
}

// The statement as the server's dialect writes it: the same kind, parameter names (in $n order) and rules
// the front binds by. Table functions in FROM are not the server's yet: such a statement runs as written.
MappedSql PgEngine::adapt(MappedSql mapped, const QString& oracleSql) const {
    // Other kinds are handed back untouched. For these two, only the kind is taken from the
    // incoming mapping; the server's text is made afresh from the Oracle statement.
    if (mapped.kind != MappedSql::Kind::Query && mapped.kind != MappedSql::Kind::Statement) return mapped;
    // A DDL since the last mapping may have changed a column's type: the texts are mapped again.
    if (dialectGeneration_ != SqlMapper::schemaGeneration()) {
        dialect_->setSessionTables(sessionTables().names);
        dialectGeneration_ = SqlMapper::schemaGeneration();
    }
    MappedSql out = dialect_->map(oracleSql);
    // The text is held twice, as QString and as UTF-8, so the second copy is remade whenever the
    // first is cut.
    if (out.sql.endsWith(';')) {
        out.sql.chop(1);
        out.sqlUtf8 = out.sql.toUtf8();
    }
    return out;
}

// Sends the changed settings in one SELECT. When only the clock has moved on, that is SELECT
// set_config('korva.agora', $1, false); a second statement within the same second sends nothing.
// The false makes a setting last beyond the transaction, yet a rollback still restores its earlier
// value.
void PgEngine::applySettings() {
    const QString decimal(front_.nls().decimalSeparator);
    // The project's clock to the second (a test's day, KORVA_HOJE): the server's SYSDATE is its.
    const QString agora = serverNow().toString("yyyy-MM-dd HH:mm:ss");
    const QVariant user = handle_->values.value("USER"), uid = handle_->values.value("USER_ID");
    const QPair<QString, QString> wanted[] = {{"korva.agora", agora},
                                              {"korva.usuario", user.isNull() ? QString() : user.toString().toUpper()},
                                              {"korva.user_id", uid.isNull() ? QString() : uid.toString()},
                                              {"korva.nls_decimal", decimal}};
    QStringList sets;
    QVector<QVariant> bound;
    for (const auto& [name, value] : wanted) {
        const auto it = handle_->settings.constFind(name);
        if (it != handle_->settings.constEnd() && *it == value) continue;
        bound.push_back(value);
        // The placeholder number is the count of values bound so far, not the position in the
        // wanted list: if the first setting is unchanged, the second one becomes $1.
        sets << QString("set_config('%1', $%2, false)").arg(name).arg(bound.size());
    }
    if (sets.isEmpty()) return;
    guarded([&] { session_->select("SELECT " + sets.join(", "), bound); });
    // The cache is written after the server has accepted the values. If the SELECT throws, it
    // still holds the old ones and the next statement sends them again.
    for (const auto& [name, value] : wanted) handle_->settings.insert(name, value);
}

// The values as the front's binding rules make them; a date (kept as its Julian number by the embedded
// engine) goes to the server as a timestamp.
QVector<QVariant> PgEngine::values(const MappedSql& mapped, const Params* params) const {
    // The result follows paramNames, so element 0 is $1. A null params is accepted for a statement
    // without parameters; otherwise the first name looked up raises the error.
    QVector<QVariant> out;
    out.reserve(mapped.paramNames.size());
    for (int i = 0; i < mapped.paramNames.size(); ++i) {
        const Param* p = params ? params->find(mapped.paramNames[i]) : nullptr;
        if (!p) throw DatabaseError(0, QString("Parameter '%1' not found").arg(mapped.paramNames[i]));
        // value(i) yields a default rule when there are fewer rules than names.
        const ParamRule rule = mapped.paramRules.value(i);
        QVariant v = front_.bindingValue(p->value(), p->dataType(), rule);
        const int given = p->value().typeId();
        // Any one of three signs marks a date: the mapper's rule for the place, the type of the
        // value given, or the declared type of the parameter.
        const bool date = rule.use == ParamUse::Date || rule.use == ParamUse::StoreDate ||
                          given == QMetaType::QDate || given == QMetaType::QDateTime ||
                          p->dataType() == FieldType::Date || p->dataType() == FieldType::DateTime;
        // Only a double is turned back, as that is the form a Julian number takes. Left alone,
        // PgSession would bind it as a numeric and the server would be comparing a number with a
        // timestamp.
        if (date && v.typeId() == QMetaType::Double) v = fromJulian(v.toDouble());
        out.push_back(std::move(v));
    }
    return out;
}

void PgEngine::run(const MappedSql& mapped, const Params* params, ResultSet* out) {
    // Done before the settings are sent, so a missing parameter raises without any traffic to the
    // server.
    const QVector<QVariant> bound = values(mapped, params);
    applySettings();
    const StatementRun run;
    // A null out means the caller wants a row count. changes_ is set on that path alone, so a
    // query leaves the count of the previous statement in place.
    if (out) {
        *out = guarded([&] { return session_->select(mapped.sql, bound); });
        return;
    }
    changes_ = int(guarded([&] { return session_->execute(mapped.sql, bound); }));
}

void PgEngine::runInto(const MappedSql& mapped, const Params* params, RowStore& out) {
    ResultSet rs;
    // The whole result is fetched into memory first and then copied row by row into the store.
    run(mapped, params, &rs);
    out.columns = rs.columns;
    const int ncol = out.columnCount();
    for (const QVector<QVariant>& values : rs.rows) {
        quint64* row = out.appendRow();
        for (int c = 0; c < ncol; ++c) {
            const QVariant& v = values[c];
            if (v.isNull()) {
                out.setNull(row, c);
                continue;
            }
            // Cells come from PgSession as 64-bit integers, doubles, byte arrays or text. Dates
            // are already Julian numbers by now, so no date case is needed and the default takes
            // the text.
            switch (v.typeId()) {
                case QMetaType::LongLong: out.setInteger(row, c, v.toLongLong()); break;
                case QMetaType::Double: out.setFloat(row, c, v.toDouble()); break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    out.setBlob(row, c, b.constData(), int(b.size()));
                    break;
                }
                default: {
                    const QByteArray u = v.toString().toUtf8();
                    out.setText(row, c, u.constData(), int(u.size()));
                }
            }
        }
    }
}

void PgEngine::executeNative(const QString& sql) {
    // The patterns are anchored at both ends, so they match a text that is one savepoint command
    // and nothing more; a longer script goes to the server whole. This local name hides the method
    // savepoint, hence the this-> in the call.
    static const QRegularExpression savepoint(R"(^\s*SAVEPOINT\s+(\w+)\s*;?\s*$)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression release(R"(^\s*RELEASE\s+(?:SAVEPOINT\s+)?(\w+)\s*;?\s*$)",
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollbackTo(R"(^\s*ROLLBACK\s+TO\s+(?:SAVEPOINT\s+)?(\w+)\s*;?\s*$)",
                                               QRegularExpression::CaseInsensitiveOption);
    // The savepoints the system's code writes as text go through the engine's own.
    if (const QRegularExpressionMatch m = savepoint.match(sql); m.hasMatch()) return this->savepoint(m.captured(1));
    if (const QRegularExpressionMatch m = release.match(sql); m.hasMatch()) return releaseSavepoint(m.captured(1));
    if (const QRegularExpressionMatch m = rollbackTo.match(sql); m.hasMatch()) return rollbackToSavepoint(m.captured(1));
    const StatementRun run;
    applySettings();
    guarded([&] { session_->executeScript(sql); });
    const QStringView head = QStringView(sql).trimmed();
    if (head.startsWith(u"CREATE", Qt::CaseInsensitive) || head.startsWith(u"ALTER", Qt::CaseInsensitive) ||
        head.startsWith(u"DROP", Qt::CaseInsensitive)) {
        // Mapped texts depend on column types, and adapt compares the schema generation to know
        // when to refresh.
        SqlMapper::schemaChanged();
        // This may be the DDL that brought the types the session tables wait for. setUpSession
        // runs its own DDL directly on the session, so it does not come back here.
        if (!sessionTablesMade_) setUpSession(true);
    }
}

// Outside a transaction a savepoint opens one (as the embedded engine's does), and its release commits it.
void PgEngine::savepoint(const QString& name) {
    // Outside a transaction, SAVEPOINT a sends BEGIN first and records A. A nested SAVEPOINT b
    // finds the transaction open and records nothing, so releasing b keeps it open and releasing a
    // commits.
    if (!session_->inTransaction()) {
        guarded([&] { session_->begin(); });
        savepointTransaction_ = name.toUpper();
    }
    guarded([&] { session_->executeControl("SAVEPOINT " + name); });
}

void PgEngine::releaseSavepoint(const QString& name) {
    guarded([&] { session_->executeControl("RELEASE SAVEPOINT " + name); });
    // Names are compared in upper case because the server ignores case in unquoted names.
    if (!savepointTransaction_.isEmpty() && name.toUpper() == savepointTransaction_) {
        savepointTransaction_.clear();
        commit();
    }
}

void PgEngine::rollbackToSavepoint(const QString& name) {
    // Settings sent since the savepoint are undone with it, so the next statement has to send them
    // again. The transaction and its recorded savepoint remain, and a later release still commits.
    handle_->settings.clear();
    guarded([&] { session_->executeControl("ROLLBACK TO SAVEPOINT " + name); });
}

bool PgEngine::transactionOpen() const { return session_->inTransaction(); }

void PgEngine::beginWrite() {
    guarded([&] { session_->begin(); });
    // A transaction begun explicitly belongs to no savepoint: releasing one inside it must not
    // commit.
    savepointTransaction_.clear();
}

void PgEngine::lockTables(const QString& oracleSql) {
    // The server refuses LOCK TABLE outside a transaction, and the lock lasts until that
    // transaction ends. One opened here is left for the caller to commit or roll back.
    if (!session_->inTransaction()) beginWrite();
    QString text = oracleSql.trimmed();
    if (text.endsWith(';')) text.chop(1);
    guarded([&] { session_->execute(text); });
}

void PgEngine::commit() {
    savepointTransaction_.clear();
    try {
        guarded([&] { session_->commit(); });
    } catch (...) {
        handle_->settings.clear();
        // Whatever is still open after a failed commit is rolled back, so the session can take the
        // next transaction. After a full disk guarded has already done so and this test is false.
        // The commit's own error is the one rethrown.
        if (session_->inTransaction()) {
            try {
                session_->rollback();
            } catch (const DatabaseError&) {
            }
        }
        throw;
    }
}

void PgEngine::rollback() {
    savepointTransaction_.clear();
    // Cleared before the call, so the cache is empty even if the rollback itself throws.
    handle_->settings.clear();
    guarded([&] { session_->rollback(); });
}

QVariant PgEngine::sessionValue(const QString& name) const { return handle_->values.value(name.toUpper()); }

void PgEngine::setSessionValue(const QString& name, const QVariant& value) {
    // Values are kept in storage form under upper-case names. Setting a null removes the entry, so
    // reading it back gives an invalid QVariant, just like a name that was never set.
    const QVariant v = toStorage(value);
    if (v.isNull() || !v.isValid())
        handle_->values.remove(name.toUpper());
    else
        handle_->values.insert(name.toUpper(), v);
}

QVector<QPair<QString, QVariant>> PgEngine::sessionValues() const {
    QVector<QPair<QString, QVariant>> out;
    for (auto it = handle_->values.cbegin(); it != handle_->values.cend(); ++it) out.push_back({it.key(), it.value()});
    return out;
}

QVariant PgEngine::nextSequenceValue(const QString& name) {
    const QString full = name.toUpper();
    if (full.contains('@'))
        throw DatabaseError(2019, "ORA-02019: connection description for remote database not found: " +
                                      full.mid(full.indexOf('@') + 1));
    // The upper-case name still finds a sequence created without quotes, because the regclass cast
    // folds unquoted names to lower case.
    const ResultSet rs = guarded([&] { return session_->select("SELECT nextval($1::regclass)", {full}); });
    const QVariant v = rs.rows.value(0).value(0);
    // The value is also kept as a session value, for example under CURRVAL:SEQ_X. A rollback takes
    // back neither this entry nor the sequence's step.
    setSessionValue("CURRVAL:" + full, v);
    return v;
}

QVector<QPair<QString, QString>> PgEngine::columnsOf(const QString& schema, const QString& table) const {
    // The embedded engine's "SCHEMA.TABLE" is a schema and a table on the server.
    QString s = schema, t = table;
    const int dot = t.indexOf('.');
    // A dotted name overrides the schema argument: "LOG.ITEMS" is looked up as table ITEMS in
    // schema LOG.
    if (dot > 0) {
        s = t.left(dot);
        t = t.mid(dot + 1);
    }
    QVector<QPair<QString, QString>> out;
    try {
        // Called without guarded, since a failure here ends in an empty list and not in an error
        // for the user. The ::text cast is needed because a null is bound without a type and the
        // server could not tell one for $2.
        const ResultSet rs = session_->select(
            "SELECT column_name, data_type, udt_name, character_maximum_length, numeric_precision, numeric_scale "
            "FROM information_schema.columns WHERE table_name = lower($1) AND table_schema = "
            "CASE WHEN $2::text IS NULL THEN current_schema() ELSE lower($2) END ORDER BY ordinal_position",
            {t, s.isEmpty() ? QVariant() : QVariant(s)});
        for (const auto& r : rs.rows)
            out.push_back({r[0].toString().toUpper(),
                           declaredType(r[1].toString(), r[2].toString(), r[3], r[4], r[5])});
    } catch (const DatabaseError&) {
        // A table the server does not know yet is mapped without its column types.
    }
    return out;
}

// Kept in the handle, so every engine on the same session can open a sibling.
void PgEngine::setUri(const QString& uri) { handle_->uri = uri; }

std::shared_ptr<Connection> PgEngine::openSibling() const {
    if (handle_->uri.isEmpty()) throw DatabaseError(SQLITE_MISUSE, "A session opened without its address has no second session");
    return Connection::open(handle_->uri, false);
}

}  // namespace db
