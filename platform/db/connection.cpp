/*
 * Runs Oracle-style SQL over an SQLite file or a PostgreSQL session behind one connection class. A
 * text is first mapped to native SQL with a kind; blocks go to the block runner, transaction words
 * are handled here, and other statements reach the engine once their links and table functions are
 * ready. Two flags shape transactions: one marks a transaction the caller began, which is reopened
 * after an embedded commit or rollback, and the other a shared read, which holds an engine
 * transaction without counting as one. During a shared read, routine results can be kept and
 * reused.
 */
#include "platform/db/connection.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/db/block_runner.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/pg_engine.h"
#include "platform/db/pg_session.h"
#include "platform/db/routine_registry.h"
#include "platform/db/settings.h"
#include "platform/db/sqlite_engine.h"
#include "platform/db/statement_cache.h"

namespace db {

namespace {

// Guards handles(); the SQLite constructor, the destructor and fromHandle() hold it while they
// touch the map.
QMutex g_handlesMutex;

// Maps a raw SQLite handle to its Connection, so that code given just the handle can find the
// connection through fromHandle().
QHash<sqlite3*, Connection*>& handles() {
    static QHash<sqlite3*, Connection*> h;
    return h;
}

// The instant of each open statement run, innermost last; NaN until the run's first SYSDATE.
thread_local std::vector<double> t_runs;

bool isServerUri(const QString& path) {
    return path.startsWith(u"postgresql://", Qt::CaseInsensitive) || path.startsWith(u"postgres://", Qt::CaseInsensitive);
}

}  // namespace

// Gives the first ORA number in the text, or 0 when there is none: "ORA-06550: PLS-00201: ..."
// gives 6550.
int oracleErrorCode(const QString& text) {
    static const QRegularExpression re("ORA-(\\d+)");
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The name matches in any letter case, and with duplicate column names the first one wins; -1
// means not found.
int ResultSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// The tests run in order and the first match decides. "LONG" must match whole to be a memo, so
// "LONG RAW" goes on to the RAW test and becomes a blob.
FieldType fieldTypeOfDecl(const QString& declType) {
    const QString d = declType.toUpper();
    if (d.isEmpty()) return FieldType::Unknown;
    if (d.startsWith("DATE") || d.startsWith("TIMESTAMP")) return FieldType::DateTime;
    if (d.contains("CLOB") || d == "LONG") return FieldType::Memo;
    if (d.contains("BLOB") || d.contains("RAW")) return FieldType::Blob;
    if (d.contains("CHAR") || d.contains("TEXT")) return FieldType::String;
    if (d.startsWith("INT")) return FieldType::Integer;
    if (d.startsWith("NUMBER") || d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) {
        // A precision alone or a scale of 0 means whole numbers: NUMBER(10) and NUMBER(10,0) give
        // Integer, while NUMBER(12,2) and a bare NUMBER give Float.
        static const QRegularExpression scale(R"(\(\s*\d+\s*,\s*0\s*\)|\(\s*\d+\s*\))");
        if (scale.match(d).hasMatch()) return FieldType::Integer;
        return FieldType::Float;
    }
    if (d.startsWith("FLOAT") || d.startsWith("REAL") || d.startsWith("DOUBLE")) return FieldType::Float;
    return FieldType::Unknown;
}

}  // namespace

// Every column of every statement run asks for its type: the few declared types a schema has are worked
// out once per thread.
FieldType fieldTypeFromDecl(const QString& declType) {
    thread_local QHash<QString, FieldType> known;
    const auto it = known.constFind(declType);
    if (it != known.constEnd()) return *it;
    const FieldType t = fieldTypeOfDecl(declType);
    known.insert(declType, t);
    return t;
}

Connection::Connection(sqlite3* handle, bool owns)
    : engine_(std::make_unique<SqliteEngine>(*this, handle, owns)), nls_(std::make_unique<NlsSettings>()),
      mapper_(std::make_unique<SqlMapper>(&RoutineRegistry::instance())) {
    // The mapper asks for a table's columns through this callback. It captures this object, so the
    // mapper must not be used after the connection is gone.
    mapper_->setColumnLoader([this](const QString& schema, const QString& table) { return columnsOf(schema, table); });
    QMutexLocker lock(&g_handlesMutex);
    handles().insert(handle, this);
}

// The session comes either owned or borrowed, the other argument being null. A server connection
// is not entered in handles(), so fromHandle() does not find it.
Connection::Connection(std::unique_ptr<PgSession> owned, SessionHandle* borrowed)
    : engine_(std::make_unique<PgEngine>(*this, std::move(owned), borrowed)), nls_(std::make_unique<NlsSettings>()),
      mapper_(std::make_unique<SqlMapper>(&RoutineRegistry::instance())) {
    mapper_->setColumnLoader([this](const QString& schema, const QString& table) { return columnsOf(schema, table); });
}

QVector<QPair<QString, QString>> Connection::columnsOf(const QString& schema, const QString& table) const {
    return engine_->columnsOf(schema, table);
}

Connection::~Connection() {
    if (sqlite3* h = engine_->sqliteHandle()) {
        QMutexLocker lock(&g_handlesMutex);
        // A later Connection on the same handle replaces the entry in the map; the entry is
        // removed only while it is still this object's, so the newer one stays reachable.
        if (handles().value(h) == this) handles().remove(h);
    }
    // The session (and its statements) ends before the functions' settings it was given go.
    engine_.reset();
}

sqlite3* Connection::handle() const { return engine_->sqliteHandle(); }

bool Connection::ownsHandle() const {
    // The server test must come first: the cast to SqliteEngine holds just for an engine that is
    // not a server's.
    return engine_->isServer() || static_cast<const SqliteEngine&>(*engine_).ownsHandle();
}

bool Connection::onServer() const { return engine_->isServer(); }

const StatementCache& Connection::statements() const {
    // An empty shared cache stands in for an engine that keeps none, so callers get a valid
    // reference in both cases.
    static const StatementCache none(nullptr);
    const StatementCache* kept = engine_->statements();
    return kept ? *kept : none;
}

// Runs nest as a stack per thread: a statement run from inside another gets its own instant, and
// the outer one's is back in force when the inner run ends.
StatementRun::StatementRun() { t_runs.push_back(std::numeric_limits<double>::quiet_NaN()); }
StatementRun::~StatementRun() { t_runs.pop_back(); }
bool StatementRun::active() { return !t_runs.empty(); }

// The first call in a run reads the clock and later calls repeat that value, so two uses of
// SYSDATE in one statement agree. Outside a run each call reads the clock afresh.
double StatementRun::now() {
    if (t_runs.empty()) return toJulian(serverNow());
    double& now = t_runs.back();
    if (std::isnan(now)) now = toJulian(serverNow());
    return now;
}

QString openFailureText(const QString& file, int code) {
    // The low byte of an SQLite extended code is its primary code: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR. The default case below shows the full code.
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: {
            // A file that is there but cannot be written, or whose folder cannot (where the engine keeps the
            // file's journal), is met as a file that cannot be opened: it is said as what it is.
            const QFileInfo f(file);
            // A missing file fails isFile() and keeps the "could not open" text. The nested call
            // goes one level deep, since SQLITE_READONLY has its own case.
            if (f.isFile() && (access(QFile::encodeName(file).constData(), W_OK) != 0 ||
                               access(QFile::encodeName(f.absolutePath()).constData(), W_OK) != 0))
                return openFailureText(file, SQLITE_READONLY);
            return QString("Não foi possível abrir o banco de dados %1: o arquivo ou a pasta dele não existe ou não pode ser "
                           "acessado. Verifique o caminho configurado e se a pasta está disponível para este usuário.")
                .arg(file);
        }
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QString("O banco de dados %1 está danificado ou não é um banco de dados. Não o use: restaure a cópia de "
                           "segurança mais recente ou chame o suporte.")
                .arg(file);
        case SQLITE_READONLY:
            return QString("O banco de dados %1 está somente para leitura. Dê a este usuário permissão de escrita no arquivo "
                           "e na pasta dele (ou use um disco que aceite gravação) e abra de novo.")
                .arg(file);
        case SQLITE_FULL: return QString("Não há espaço em disco para abrir o banco de dados %1. Libere espaço e abra de novo.").arg(file);
        case SQLITE_IOERR:
            return QString("O disco não deixou ler ou gravar o banco de dados %1. Verifique o disco (ou a rede, se a pasta "
                           "for compartilhada) e abra de novo.")
                .arg(file);
        case SQLITE_BUSY: return kBusyText;
        default:
            return QString("Não foi possível abrir o banco de dados %1 (erro %2 do banco de dados). Verifique o arquivo e abra "
                           "de novo.")
                .arg(file)
                .arg(code);
    }
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool create) {
    // For a server address `create` plays no part. The engine is told the address after
    // connecting, because adopt() receives just the session.
    if (isServerUri(path)) {
        auto c = adopt(PgSession::connect(path));
        static_cast<PgEngine&>(*c->engine_).setUri(path);
        return c;
    }
    try {
        return SqliteEngine::open(path, create);
    } catch (const DatabaseError& e) {
        // Already said in the user's terms (a file named in it), or no fault of the file: as it is.
        const int primary = e.code() & 0xff;
        // Only failures that concern the file itself are reworded. An ORA- text is left alone even
        // when its number's low byte happens to equal one of these SQLite codes.
        const bool doArquivo = !e.text().startsWith("ORA-") &&
                               (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
                                primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_READONLY ||
                                primary == SQLITE_FULL || primary == SQLITE_IOERR);
        if (!doArquivo || e.text() == openFailureText(path, e.code()) || e.text() == openFailureText(SqliteEngine::logPathFor(path), e.code()))
            throw;
        // The full code travels on, extended bits included, so a caller can still tell the precise
        // cause while the text names the file.
        throw DatabaseError(e.code(), openFailureText(path, e.code()));
    }
}

std::shared_ptr<Connection> Connection::adopt(sqlite3* handle) {
    if (!handle) throw DatabaseError(SQLITE_MISUSE, "No database handle to adopt");
    // The handle stays the caller's: false marks it as not owned, and the session is set up as one
    // that is not fresh.
    std::shared_ptr<Connection> c(new Connection(handle, false));
    c->setUpSession(false);
    return c;
}

std::shared_ptr<Connection> Connection::adopt(std::unique_ptr<PgSession> session) {
    if (!session) throw DatabaseError(SQLITE_MISUSE, "No database session to adopt");
    std::shared_ptr<Connection> c(new Connection(std::move(session), nullptr));
    c->setUpSession(true);
    return c;
}

std::shared_ptr<Connection> Connection::adopt(const SessionHandle* handle) {
    // The tag is checked before the fields are relied on, and at least one of the two sessions
    // must be present. If both are filled in, the SQLite one is used.
    if (!handle || handle->tag != SessionHandle::kTag || (!handle->sqlite && !handle->server))
        throw DatabaseError(SQLITE_MISUSE, "No database session to adopt");
    if (handle->sqlite) return adopt(handle->sqlite);
    std::shared_ptr<Connection> c(new Connection(std::unique_ptr<PgSession>(), const_cast<SessionHandle*>(handle)));
    c->setUpSession(false);
    return c;
}

SessionHandle* Connection::session() const {
    if (engine_->isServer()) return &static_cast<PgEngine&>(*engine_).handle();
    // For SQLite the wrapper is built at the first call and kept, so repeated calls return the
    // same pointer, which belongs to this connection and ends with it.
    if (!handed_) {
        handed_ = std::make_unique<SessionHandle>();
        handed_->sqlite = engine_->sqliteHandle();
    }
    return handed_.get();
}

// Gives null for a handle that is not registered. The lock covers the lookup alone, so the caller
// must make sure the connection lives as long as the pointer is used.
Connection* Connection::fromHandle(sqlite3* handle) {
    QMutexLocker lock(&g_handlesMutex);
    return handles().value(handle);
}

QString Connection::path() const { return engine_->path(); }
QString Connection::logPath() const { return engine_->logPath(); }

void Connection::setUpSession(bool fresh) {
    engine_->setUpSession(fresh);
    registerFunctions();
}

void Connection::registerFunctions() { engine_->registerFunctions(); }

void Connection::executeNative(const QString& sql) { engine_->executeNative(sql); }

// Resets this object's own record of the transaction and sends nothing to the engine. Results kept
// for a shared read go too, as they hold just for that read.
void Connection::forgetTransaction() {
    sharedRead_ = false;
    explicit_ = false;
    kept_.clear();
}

namespace {
// A number as a NUMBER(p, s) column keeps it: rounded to s decimals, half away from zero (whole when s
// is 0); s = -1 keeps the decimal.
QVariant storedNumber(double d, int scale) {
    static const double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    qint64 digits = 0;
    int places = 0;
    if (scale < 0)
        d = oracleDecimal(d);
    else if (oracleScaledDecimal(d, &digits, &places) && places <= scale)
        d = double(digits) / p10[places];  // within the scale already: the decimal's own double
    else
        d = oracleRound(d, scale);
    // Below 2^53 a double holds whole numbers exactly, so the change to an integer loses nothing;
    // a larger value stays a double.
    if (scale == 0 && std::fabs(d) < 9007199254740992.0) return qint64(d);
    return d;
}
}  // namespace

// A bound value as Oracle takes it (see Connection::bindingValue).
QVariant Connection::bindingValue(const QVariant& value, FieldType declared, ParamRule rule) const {
    const ParamUse use = rule.use;
    QVariant v = toStorage(value, declared);
    switch (v.typeId()) {
        case QMetaType::Double:
            // toStorage has already turned a date into a Julian day number, so the original
            // value's type is what tells a date from an amount. Bound where text is expected, the
            // date is written out with the session's settings.
            if (use == ParamUse::Text &&
                (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime))
                return oracleToCharDate(v.toDouble(), QString(), *nls_);
            if (use == ParamUse::StoreNumber) return storedNumber(v.toDouble(), rule.scale);
            return oracleDecimal(v.toDouble());
        case QMetaType::QString: {
            const QString text = v.toString();
            // Text bound where a number is expected is converted with the session's settings. For
            // a stored number it is also rounded to the column's scale, so "abc" raises ORA-01722
            // rather than reaching the column.
            if (use == ParamUse::Number || use == ParamUse::StoreNumber) {
                double d = 0;
                if (!oracleToNumber(text, QString(), *nls_, &d))
                    throw DatabaseError(1722, "ORA-01722: invalid number");
                return use == ParamUse::StoreNumber ? storedNumber(d, rule.scale) : QVariant(oracleDecimal(d));
            }
            if (use == ParamUse::Date || use == ParamUse::StoreDate) {
                double julian = 0;
                QString error;
                // The session's date format is tried first, then the general parser. If both
                // refuse the text, the error raised is the first one's, with its code read out of
                // its message.
                if (oracleToDate(text, QString(), *nls_, &julian, &error)) return julian;
                QDateTime dt;
                if (strToDateTime(text, &dt)) return toJulian(dt);
                throw DatabaseError(oracleErrorCode(error), error);
            }
            return v;
        }
        default: return v;
    }
}

void Connection::runNative(const MappedSql& native, const Params* params, ResultSet* out) {
    runStatement(native, params, out);
}

QVariant Connection::nextSequenceValue(const QString& name) { return engine_->nextSequenceValue(name); }

// Makes each table function readable as a table: its arguments are evaluated, the routine is run,
// and its rows are written to the temporary table that the mapped statement names.
void Connection::fillTableCalls(const MappedSql& mapped, const Params* params) {
    for (const MappedSql::TableCall& call : mapped.tableCalls) {
        const Routine* r = RoutineRegistry::instance().find(call.routine);
        if (!r || !r->tableFn) throw DatabaseError(904, "ORA-00904: invalid identifier " + call.routine);
        QVector<QVariant> args;
        if (!call.arguments.trimmed().isEmpty()) {
            // The arguments are evaluated as one row, so expressions and bound parameters work in
            // them; the row's columns become the routine's arguments in order. Blank arguments
            // skip the query and give an empty list.
            ResultSet a = select("SELECT " + call.arguments + " FROM DUAL", params);
            if (!a.rows.isEmpty()) args = a.rows.first();
        }
        RoutineCall rc(*this, args);
        const ResultSet rows = r->tableFn(rc);
        QStringList cols, marks;
        for (int i = 0; i < rows.columns.size(); ++i) {
            const Column& c = rows.columns[i];
            cols << QString("\"%1\" %2").arg(c.name, c.declType.isEmpty() ? QString() : c.declType);
            marks << QString("?%1").arg(i + 1);
        }
        // The table of an earlier run may still be there, perhaps with other columns, so it is
        // dropped before being created again.
        executeNative(QString("DROP TABLE IF EXISTS temp.%1").arg(call.table));
        executeNative(QString("CREATE TEMP TABLE %1 (%2)").arg(call.table, cols.join(", ")));
        MappedSql insert;
        insert.kind = MappedSql::Kind::Statement;
        insert.sql = QString("INSERT INTO temp.%1 VALUES (%2)").arg(call.table, marks.join(", "));
        // Names count from 0 and marks from 1: for two columns, C0 and C1 fill ?1 and ?2. Each row
        // below must add its parameters under these same names.
        for (int i = 0; i < rows.columns.size(); ++i) insert.paramNames << QString("C%1").arg(i);
        for (const auto& row : rows.rows) {
            Params p;
            for (int i = 0; i < rows.columns.size(); ++i) p.add(QString("C%1").arg(i), row.value(i));
            // This mapped statement is built by hand with no table calls of its own, so running it
            // does not come back into fillTableCalls.
            runStatement(insert, &p, nullptr);
        }
    }
}

// Link names are looked up in upper case, and MASTER falls back to the master database's own
// setting. An empty result means the link is not configured, which the block runner reports as
// ORA-02019.
QString Connection::linkFile(const QString& link) {
    const QString up = link.toUpper();
    QString file = korva::setting("dblink/" + up).toString().trimmed();
    if (file.isEmpty() && up == "MASTER") file = korva::setting("database/master").toString().trimmed();
    return file;
}

bool Connection::linkConfigured(const QString& link) const { return engine_->linkConfigured(link); }

// A query that takes a sequence's number writes: outside a transaction it runs as a write of its own.
// The links it reads through are made ready and its table functions' rows written before it runs.
void Connection::runStatement(const MappedSql& mapped, const Params* params, ResultSet* out) {
    if (mapped.takesSequence && !inTransaction()) {
        // The work calls this method again inside the write transaction, where the test above no
        // longer holds, so the statement then takes the normal path.
        implicitWrite([&] { runStatement(mapped, params, out); });
        return;
    }
    if (!mapped.links.isEmpty()) engine_->attachLinks(mapped);
    if (!mapped.tableCalls.isEmpty()) fillTableCalls(mapped, params);
    engine_->run(mapped, params, out);
}

bool Connection::runIfBlock(const MappedSql& mapped, const QString& sql, const Params* params) {
    if (mapped.kind != MappedSql::Kind::Block) return false;
    // The caller's parameters are const here, so the block gets a copy: values it writes back are
    // not seen by the caller. execute() passes its own parameters and does get them.
    Params copy = params ? *params : Params();
    runBlock(*this, sql, &copy);
    return true;
}

MappedSql Connection::mapped(const QString& sql) const {
    const int generation = SqlMapper::schemaGeneration();
    // A schema change anywhere raises the generation, and the next call on this connection then
    // drops its kept mappings, which may rest on old columns.
    if (generation != recentGeneration_) {
        for (RecentMapping& r : recent_) r = RecentMapping();
        recentGeneration_ = generation;
    }
    // The same text object: the same data block (held by the kept copy, so not freed and reused meanwhile;
    // shared text is never written in place), at the same place, of the same length. Literal texts have no
    // data block and always go to the mapper.
    const QString::DataPointer& d = sql.data_ptr();
    for (const RecentMapping& r : recent_)
        if (r.text.isSharedWith(sql) && r.text.constData() == sql.constData() && r.text.size() == sql.size())
            return r.mapped;
    MappedSql m = engine_->adapt(mapper_->map(sql), sql);
    // Kept only while the schema is as it was when mapping began (a DDL may have run meanwhile).
    if (d.isMutable() && SqlMapper::schemaGeneration() == generation) {
        // The slots are filled in a ring, so a new mapping overwrites the oldest one.
        recent_[recentNext_] = RecentMapping{sql, m};
        recentNext_ = (recentNext_ + 1) % int(std::size(recent_));
    }
    return m;
}

// Follows the steps of select(), but the rows go straight into the caller's store. A block returns
// early and adds no rows.
void Connection::selectInto(const QString& sql, const Params* params, RowStore& out) {
    const MappedSql mapped = this->mapped(sql);
    if (runIfBlock(mapped, sql, params)) return;
    if (mapped.takesSequence && !inTransaction()) {
        implicitWrite([&] { selectInto(sql, params, out); });
        return;
    }
    if (!mapped.links.isEmpty()) engine_->attachLinks(mapped);
    // The table functions' rows must be in place before runInto, because the mapped SQL reads them
    // from the temporary tables.
    if (!mapped.tableCalls.isEmpty()) fillTableCalls(mapped, params);
    engine_->runInto(mapped, params, out);
}

void Connection::execute(const QString& sql, Params* params) {
    const MappedSql mapped = this->mapped(sql);
    switch (mapped.kind) {
        case MappedSql::Kind::Block: runBlock(*this, sql, params); return;
        case MappedSql::Kind::Noop: return;
        // A COMMIT in SQL text goes through embeddedCommit(), so it obeys held commits and keeps a
        // transaction begun by the caller going. Outside a transaction it does nothing.
        case MappedSql::Kind::Commit:
            if (inTransaction()) embeddedCommit();
            return;
        case MappedSql::Kind::Rollback:
            if (inTransaction()) {
                engine_->rollback();
                // After a ROLLBACK in SQL text, a caller who used begin() still expects an open
                // transaction to end, so a new one is started at once.
                if (explicit_) engine_->beginWrite();
            }
            return;
        case MappedSql::Kind::Lock: engine_->lockTables(sql); return;
        default:
            runStatement(mapped, params, nullptr);
            // Reached only when the statement succeeded; it marks every kept mapping made under
            // the earlier schema as out of date.
            if (mapped.changesSchema) SqlMapper::schemaChanged();
    }
}

void Connection::execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    Params p = makeParams(values);
    execute(sql, &p);
}

ResultSet Connection::select(const QString& sql, const Params* params) {
    const MappedSql mapped = this->mapped(sql);
    ResultSet rs;
    // A block gives no rows, so the result then has neither rows nor columns; scalar() turns that
    // into a null value.
    if (!runIfBlock(mapped, sql, params)) runStatement(mapped, params, &rs);
    return rs;
}

ResultSet Connection::select(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    Params p = makeParams(values);
    return select(sql, &p);
}

QVariant Connection::scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    ResultSet rs = select(sql, values);
    // Both tests come before first(), which needs a non-empty list. The null returned here reads
    // as 0 through toInt().
    if (rs.rows.isEmpty() || rs.columns.isEmpty()) return QVariant();
    return rs.rows.first().first();
}

int Connection::changes() const { return engine_->changes(); }

// A shared read keeps an engine transaction open but is not reported as one, so commit() and
// rollback() leave it alone and a sequence query still asks for its own write.
bool Connection::inTransaction() const { return engine_->transactionOpen() && !sharedRead_; }

Connection::SharedRead::SharedRead(Connection& c) : c_(c) {
    // Inside another shared read or a real transaction this object takes nothing over and leaves
    // mine_ unset, so its destructor does not end the outer one.
    if (c_.sharedRead_ || c_.inTransaction()) return;
    if (!c_.engine_->beginRead()) return;  // reads on their own
    c_.sharedRead_ = mine_ = true;
    c_.kept_.clear();
}

static bool sameArguments(const QVector<QVariant>& a, const QVector<QVariant>& b) {
    if (a.size() != b.size()) return false;
    // Types and nullness are compared as well because QVariant equality converts: an integer 1
    // equals a double 1.0, and a null string equals an empty one, yet a routine may answer
    // differently for each.
    for (int i = 0; i < a.size(); ++i)
        if (a[i].typeId() != b[i].typeId() || a[i].isNull() != b[i].isNull() || a[i] != b[i]) return false;
    return true;
}

// The result points into kept_, which is cleared when the shared read ends, so the pointer must
// not be held beyond it. Null means that the routine has to be run.
const QVariant* Connection::keptResult(const char* routine, const QVector<QVariant>& args) const {
    if (!sharedRead_) return nullptr;
    for (const KeptResult& k : kept_)
        if (std::strcmp(k.routine, routine) == 0 && sameArguments(k.args, args)) return &k.result;
    return nullptr;
}

void Connection::keepResult(const char* routine, const QVector<QVariant>& args, const QVariant& result) {
    // Outside a shared read nothing is kept, since the data may change between two statements.
    if (sharedRead_) kept_.push_back({routine, args, result});
}

Connection::SharedRead::~SharedRead() {
    // The read may already have been ended by endSharedRead or forgetTransaction, hence the second
    // test. Passing false asks for no report, because an exception must not leave a destructor.
    if (mine_ && c_.sharedRead_) c_.endSharedRead(false);
}

// Ends the shared read. What a routine wrote inside a statement is committed when that statement ends,
// as it would have been without the shared read; a commit that fails is reported (and what it held is
// rolled back) unless the read ends while an error is already on its way.
// Ends the shared read. What a routine wrote inside a statement is committed when that statement ends,
// as it would have been without the shared read; a commit that fails is reported (and what it held is
// rolled back) unless the read ends while an error is already on its way.
void Connection::endSharedRead(bool report) {
    // The flag and the results are cleared before the engine ends the read, so the state here is
    // settled even if a reported commit failure throws.
    sharedRead_ = false;
    kept_.clear();
    engine_->endRead(report);
}

void Connection::begin() {
    if (inTransaction()) throw DatabaseError(SQLITE_MISUSE, "A transaction is already active");
    engine_->beginWrite();
    // Set after beginWrite succeeded, so a failed start does not leave the connection marked as
    // being in a caller's transaction.
    explicit_ = true;
}

void Connection::claimWrite() { engine_->claimWrite(); }

void Connection::implicitWrite(const std::function<void()>& work) {
    engine_->beginWrite();
    try {
        work();
    } catch (...) {
        // The work may have ended the transaction itself, so both this rollback and the commit
        // below ask first whether one is still open.
        if (inTransaction()) engine_->rollback();
        throw;
    }
    if (inTransaction()) engine_->commit();
}

void Connection::commit() {
    // Cleared before the engine commits: if that throws, the flag is already off, and rollback()
    // can still end an open transaction because it looks at inTransaction() alone.
    explicit_ = false;
    if (inTransaction()) engine_->commit();
}

void Connection::rollback() {
    explicit_ = false;
    if (inTransaction()) engine_->rollback();
}

void Connection::embeddedCommit() {
    // While commits are held, a COMMIT inside a block or routine is passed over and the work stays
    // in the open transaction for its owner to decide.
    if (heldCommits_ > 0 && inTransaction()) return;
    if (inTransaction()) engine_->commit();
    // In a transaction started by begin(), a new one opens right after the commit, so the caller's
    // later commit() or rollback() has something to end. That rollback undoes just the work done
    // since this point.
    if (explicit_) engine_->beginWrite();
}

QVariant Connection::sessionValue(const QString& name) const { return engine_->sessionValue(name); }

void Connection::setSessionValue(const QString& name, const QVariant& value) { engine_->setSessionValue(name, value); }

QString Connection::user() const { return sessionValue("USER").toString().toUpper(); }

std::shared_ptr<Connection> Connection::openSibling() const {
    // The settings and session values are copied at this moment; later changes on one connection
    // do not reach the other.
    auto sibling = engine_->openSibling();
    *sibling->nls_ = *nls_;
    for (const auto& [name, value] : engine_->sessionValues()) sibling->setSessionValue(name, value);
    return sibling;
}

Params makeParams(std::initializer_list<std::pair<QString, QVariant>> values) {
    Params p;
    for (const auto& [name, value] : values) p.add(name, value);
    return p;
}

}  // namespace db
