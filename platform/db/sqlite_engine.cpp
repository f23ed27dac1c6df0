#include "platform/db/sqlite_engine.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/log_file.h"
#include "platform/db/routine_registry.h"
#include "platform/db/statement_cache.h"
#include "platform/db/vector_state.h"

namespace db {

namespace {

// How much of a database file is read through memory mapping: a plant's five years and more.
constexpr qint64 kMappedBytes = qint64(4) << 30;

// Tables private to each session (Oracle global temporary tables): created per connection.
const char* const kSessionTables[] = {
    "CREATE TEMP TABLE IF NOT EXISTS KORVA_SESSION_STATE (NAME TEXT PRIMARY KEY, VALUE)",
    ("CREATE TEMP TABLE IF NOT EXISTS \"KORVA.CLAUSULA_IN\" (CHAVE INTEGER, NUMERO NUMBER, DATA DATE, "
     "CARACTER VARCHAR2(4000))"),
    "CREATE INDEX IF NOT EXISTS temp.CLAUSULA_IN_CHAVE ON \"KORVA.CLAUSULA_IN\" (CHAVE)",
    // The advances staged for a settlement: each session sees and empties only its own.
    ("CREATE TEMP TABLE IF NOT EXISTS \"KORVA_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA\" (ID_ORDEM_COMPRA_GADO NUMBER, "
     "ID_ACERTO NUMBER, SEQUENCIAL_NOTA_ENTRADA NUMBER, CODIGO_EMPENHO NUMBER, VALOR NUMBER, TIPO VARCHAR2(20), "
     "ID_ADIANTAMENTO_COMPRA_GADO NUMBER, TITULO_PAGAR NUMBER, VALOR_RESSARCIMENTO NUMBER)"),
    // The work rows of a receivables write-off: each session writes off its own titles.
    ("CREATE TEMP TABLE IF NOT EXISTS WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER, "
     "SEQUENCIAL_CHEQUE_PRE NUMBER, SEQUENCIAL_TITULO_RECEBER NUMBER, CONTA_ACRESCIMO1 NUMBER, "
     "CODIGO_TIPO_BAIXA NUMBER(3), VALOR_BRUTO NUMBER(12,2), VALOR_LIQUIDO NUMBER(12,2), ACRESCIMO1 NUMBER(8,2), "
     "ACRESCIMO2 NUMBER(8,2), DESCONTO1 NUMBER(8,2), DESCONTO2 NUMBER(8,2), DATA DATE, CONTA_ACRESCIMO2 NUMBER, "
     "CONTA_DESCONTO1 NUMBER, CONTA_DESCONTO2 NUMBER, OBSERVACAO VARCHAR2(512))"),
};

// Engine objects every database file has: the one-row DUAL and the sequences.
const char* const kEngineTables[] = {
    "CREATE TABLE IF NOT EXISTS main.DUAL (DUMMY VARCHAR2(1))",
    "INSERT INTO main.DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM main.DUAL)",
    ("CREATE TABLE IF NOT EXISTS main.SYS_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
     "INCREMENT_BY INTEGER NOT NULL DEFAULT 1)"),
    ("CREATE TABLE IF NOT EXISTS korva_log.SYS_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
     "INCREMENT_BY INTEGER NOT NULL DEFAULT 1)"),
};

QVariant fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite3_value_int64(v)));
        case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT:
            // Oracle keeps no empty text: one stored by other means reads as NULL.
            if (sqlite3_value_bytes(v) == 0) return QVariant();
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                              sqlite3_value_bytes(v)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        default: return QVariant();
    }
}

void resultVariant(sqlite3_context* ctx, const QVariant& value) {
    const QVariant v = toStorage(value);
    if (v.isNull() || !v.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: sqlite3_result_int64(ctx, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_result_double(ctx, oracleDecimal(v.toDouble())); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }
}

void resultError(sqlite3_context* ctx, const QString& text) {
    const QByteArray u = text.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
    // Another workstation's write, met by a routine or a sequence, stays that error for the statement.
    if (text == kBusyText) sqlite3_result_error_code(ctx, SQLITE_BUSY);
    if (text == kDiskFullText) sqlite3_result_error_code(ctx, SQLITE_FULL);
}

struct RoutineBinding {
    Connection* conn;
    const Routine* routine;
};

void callRoutine(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* b = static_cast<RoutineBinding*>(sqlite3_user_data(ctx));
    try {
        QVector<QVariant> args;
        args.reserve(argc);
        // A routine receives an amount as the decimal the SQL computed (15 significant digits).
        for (int i = 0; i < argc; ++i) {
            QVariant a = fromSqlite(argv[i]);
            if (a.typeId() == QMetaType::Double) a = oracleDecimal(a.toDouble());
            args << std::move(a);
        }
        RoutineCall call(*b->conn, args);
        resultVariant(ctx, b->routine->fn(call));
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

void sysdateFn(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, StatementRun::now()); }

void userFn(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    try {
        resultVariant(ctx, c->user());
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

void uidFn(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    try {
        resultVariant(ctx, c->sessionValue("USER_ID"));
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

// The table that keeps a sequence: "SEQ@LINK" lives in the link's file; `name` becomes the sequence's own
// name there.
QString sequenceTable(const Connection& c, QString& name) {
    const int at = name.indexOf('@');
    if (at > 0) {
        const QString link = name.mid(at + 1);
        name = name.left(at);
        if (!isLinkName(link) || !c.linkConfigured(link))
            throw DatabaseError(2019, "ORA-02019: connection description for remote database not found: " + link);
        return link + ".SYS_SEQUENCES";
    }
    return SqlMapper::logTables().contains(name) ? SqlMapper::logSchema() + ".SYS_SEQUENCES"
                                                 : QStringLiteral("main.SYS_SEQUENCES");
}

void nextvalFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    try {
        resultVariant(ctx, c->nextSequenceValue(fromSqlite(argv[0]).toString()));
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

void currvalFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* c = static_cast<Connection*>(sqlite3_user_data(ctx));
    const QString name = fromSqlite(argv[0]).toString().toUpper();
    try {
        const QVariant v = c->sessionValue("CURRVAL:" + name);
        if (v.isNull()) {
            resultError(ctx, QString("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
            return;
        }
        resultVariant(ctx, v);
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

QString logFileOf(const QString& path) {
    if (path.isEmpty() || path == ":memory:") return ":memory:";
    if (path.endsWith(".db")) return path.left(path.size() - 3) + "-log.db";
    return path + "-log";
}

// Full synchronous writes (a committed row survives a crash). Test runs may relax it through the
// environment; the product never does.
QString synchronousMode() {
    const QString env = qEnvironmentVariable("KORVA_DB_SYNCHRONOUS").toUpper();
    if (env == "NORMAL" || env == "OFF") return env;
    return "FULL";
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY; }
bool isFull(int rc) { return (rc & 0xff) == SQLITE_FULL; }

std::function<void(Connection&)>& logFileMaker() {
    static std::function<void(Connection&)> maker;
    return maker;
}

// An empty file is no database: opening it would write a new one over it (the journal mode is set on
// open), so it is refused and left as it is.
void refuseEmpty(const QString& file) {
    if (QFileInfo(file).isFile() && QFileInfo(file).size() == 0) throw DatabaseError(SQLITE_NOTADB, openFailureText(file, SQLITE_NOTADB));
}

// A file that the engine opened for reading only (its permissions, a read-only disk): the session would
// fail at its first save, so it fails here, naming the file.
void refuseReadOnly(sqlite3* h, const char* schema, const QString& file) {
    if (sqlite3_db_readonly(h, schema) == 1) throw DatabaseError(SQLITE_READONLY, openFailureText(file, SQLITE_READONLY));
}

// Runs `step` and names `file` in what it raises: the session spans the database and its log file, and
// the user must know which one failed.
template <class F>
void namingFile(const QString& file, F&& step) {
    try {
        step();
    } catch (const DatabaseError& e) {
        if (file.isEmpty() || e.text() == openFailureText(file, e.code()) || e.code() == SQLITE_BUSY) throw;
        throw DatabaseError(e.code(), openFailureText(file, e.code()));
    }
}

}  // namespace

void setLogFileMaker(std::function<void(Connection&)> maker) { logFileMaker() = std::move(maker); }

QString SqliteEngine::logPathFor(const QString& path) { return logFileOf(path); }

SqliteEngine::SqliteEngine(Connection& front, sqlite3* handle, bool owns)
    : front_(front), handle_(handle), owns_(owns), statements_(std::make_unique<StatementCache>(handle)) {}

SqliteEngine::~SqliteEngine() {
    // The handle may outlive this engine (the host's): none of its statements may.
    statements_.reset();
    if (owns_ && handle_) sqlite3_close_v2(handle_);
}

QVector<QPair<QString, QString>> SqliteEngine::columnsOf(const QString& schema, const QString& table) const {
    QVector<QPair<QString, QString>> out;
    const QString sql = schema.isEmpty() ? QString("SELECT name, type FROM pragma_table_info(?1)")
                                         : QString("SELECT name, type FROM pragma_table_info(?1, ?2)");
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, u.constData(), int(u.size()), &stmt, nullptr) != SQLITE_OK) return out;
    const QByteArray t = table.toUtf8(), s = schema.toUtf8();
    sqlite3_bind_text(stmt, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    if (!schema.isEmpty()) sqlite3_bind_text(stmt, 2, s.constData(), int(s.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [stmt](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
        };
        out.push_back({text(0), text(1)});
    }
    sqlite3_finalize(stmt);
    // A table read through a link (not attached yet when the text is mapped) has this database's shape.
    if (out.isEmpty() && isLinkName(schema)) return columnsOf(QString(), table);
    return out;
}

std::shared_ptr<Connection> SqliteEngine::open(const QString& path, bool create) {
    const QString log = logPathFor(path);
    if (!create) {
        refuseEmpty(path);
        if (log != ":memory:") refuseEmpty(log);
    }
    // Before the engine's first use in the process: no count of the engine's memory is kept (nothing here
    // reads it), so its allocations take no lock. Later calls are refused by the engine and change nothing.
    static const int noMemoryCount = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(noMemoryCount);
    sqlite3* h = nullptr;
    // A connection is used by one thread at a time (each thread or workstation opens its own), so the
    // engine need not lock the handle on every call: with its own lock each value read cost a lock and an
    // unlock, about a sixth of a wide list's work.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString("out of memory");
        if (h) sqlite3_close_v2(h);
        Q_UNUSED(msg);
        throw DatabaseError(rc, openFailureText(path, rc));
    }
    sqlite3_extended_result_codes(h, 1);
    // A database copied or restored without its log file opens with an empty one, and says so.
    const bool newLog = !create && log != ":memory:" && !QFileInfo::exists(log);
    if (newLog) {
        // Not beside a file that is no database.
        char* err = nullptr;
        const int mrc = sqlite3_exec(h, "SELECT 1 FROM main.sqlite_master LIMIT 1", nullptr, nullptr, &err);
        if (mrc != SQLITE_OK) {
            const QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(h));
            sqlite3_free(err);
            sqlite3_close_v2(h);
            Q_UNUSED(msg);
            throw DatabaseError(mrc, openFailureText(path, mrc));
        }
        sqlite3* l = nullptr;
        const int lrc = sqlite3_open_v2(log.toUtf8().constData(), &l, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const QString msg = l ? QString::fromUtf8(sqlite3_errmsg(l)) : QString("out of memory");
        sqlite3_close_v2(l);
        if (lrc != SQLITE_OK) {
            sqlite3_close_v2(h);
            Q_UNUSED(msg);
            throw DatabaseError(lrc, openFailureText(log, lrc));
        }
    }
    if (path != ":memory:") {
        try {
            refuseReadOnly(h, "main", path);
        } catch (...) {
            sqlite3_close_v2(h);
            throw;
        }
    }
    std::shared_ptr<Connection> c(new Connection(h, true));
    c->setUpSession(true);
    if (!c->logPath().isEmpty()) refuseReadOnly(h, "korva_log", c->logPath());
    if (newLog) {
        if (logFileMaker()) logFileMaker()(*c);
        std::fprintf(stderr, "The log file %s was missing: an empty one was created.\n", qPrintable(log));
    }
    return c;
}

QStringList SqliteEngine::sessionTableDdl() {
    QStringList out;
    for (const char* ddl : kSessionTables) out << QString::fromLatin1(ddl);
    return out;
}

QString SqliteEngine::path() const {
    const char* f = sqlite3_db_filename(handle_, "main");
    return f ? QString::fromUtf8(f) : QString();
}

QString SqliteEngine::logPath() const {
    const char* f = sqlite3_db_filename(handle_, "korva_log");
    return f ? QString::fromUtf8(f) : QString();
}

void SqliteEngine::setUpSession(bool fresh) {
    if (fresh) {
        sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
        executeNative("PRAGMA foreign_keys = ON");
        executeNative("PRAGMA case_sensitive_like = ON");
        // A list's sort and its materialized parts are kept in memory: with the engine's 2 MB the sort of a
        // year of titles (tens of thousands of wide rows) was written out to temporary files in pieces and
        // merged back, a tenth of the search. The page cache (128 MB) bounds what a sort keeps in memory
        // before it writes pieces out.
        executeNative("PRAGMA temp_store = MEMORY");
        executeNative("PRAGMA cache_size = -131072");
        const QString p = path();
        if (!p.isEmpty())
            namingFile(p, [&] {
                executeNative("PRAGMA journal_mode = WAL");
                // The file's pages read where the system keeps them rather than copied for every read.
                executeNative("PRAGMA mmap_size = " + QString::number(kMappedBytes));
                executeNative("PRAGMA synchronous = " + synchronousMode());
            });
        const QString log = logPathFor(p);
        namingFile(p.isEmpty() ? QString() : log, [&] {
            executeNative(QString("ATTACH DATABASE '%1' AS korva_log").arg(QString(log).replace('\'', "''")));
            if (!p.isEmpty()) executeNative("PRAGMA korva_log.journal_mode = WAL");
            executeNative("PRAGMA korva_log.synchronous = " + synchronousMode());
        });
        // Only a new file gets them: a write here would wait for another session's open transaction.
        auto has = [&](const char* schema, const char* table) {
            sqlite3_stmt* st = prepare(QString("SELECT 1 FROM %1.sqlite_master WHERE name = '%2'").arg(schema, table));
            const bool found = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_finalize(st);
            return found;
        };
        if (!has("main", "DUAL") || !has("main", "SYS_SEQUENCES") || !has("korva_log", "SYS_SEQUENCES"))
            for (const char* ddl : kEngineTables) executeNative(ddl);
    }
    // Fixed once the file has tables; the attached log shares it (the engine refuses any other).
    sqlite3_stmt* enc = prepare("PRAGMA main.encoding");
    const auto* encoding = sqlite3_step(enc) == SQLITE_ROW ? sqlite3_column_text(enc, 0) : nullptr;
    utf8Text_ = encoding && std::strcmp(reinterpret_cast<const char*>(encoding), "UTF-8") == 0;
    sqlite3_finalize(enc);
    for (const char* ddl : kSessionTables) executeNative(ddl);
}

void SqliteEngine::registerFunctions() {
    Connection* const self = &front_;
    registerOracleFunctions(handle_, front_.nls_.get());
    const int det = SQLITE_UTF8;
    sqlite3_create_function_v2(handle_, "SYSDATE", 0, det, self, sysdateFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "KORVA_USER", 0, det, self, userFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "KORVA_UID", 0, det, self, uidFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "NEXTVAL", 1, det, self, nextvalFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "CURRVAL", 1, det, self, currvalFn, nullptr, nullptr, nullptr);
    for (const Routine* r : RoutineRegistry::instance().all()) {
        if (r->kind != Routine::Kind::Function || !r->fn) continue;
        const QByteArray name = RoutineRegistry::sqlName(*r).toUtf8();
        auto* binding = new RoutineBinding{self, r};
        sqlite3_create_function_v2(handle_, name.constData(), -1, SQLITE_UTF8, binding, callRoutine, nullptr,
                                   nullptr, [](void* p) { delete static_cast<RoutineBinding*>(p); });
    }
}

void SqliteEngine::raise(int rc, const QString& context) const {
    if (isBusy(rc) || isBusy(sqlite3_extended_errcode(handle_))) throw DatabaseError(SQLITE_BUSY, kBusyText);
    if (isFull(rc) || isFull(sqlite3_extended_errcode(handle_)) || QString::fromUtf8(sqlite3_errmsg(handle_)) == kDiskFullText)
        raiseDiskFull();
    QString text = QString::fromUtf8(sqlite3_errmsg(handle_));
    if (!context.isEmpty() && !text.startsWith("ORA-")) text += "\n" + context;
    const int ora = oracleErrorCode(text);
    throw DatabaseError(ora ? ora : sqlite3_extended_errcode(handle_) ? sqlite3_extended_errcode(handle_) : rc,
                        text);
}

void SqliteEngine::executeNative(const QString& sql) {
    if (front_.sharedRead_) front_.endSharedRead(true);
    const StatementRun run;
    char* err = nullptr;
    const int rc = sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    // Tables created or changed here are typed for the mapper too (not the session tables that stand
    // in for table functions, remade on every call).
    if (rc == SQLITE_OK) {
        const QStringView head = QStringView(sql).trimmed();
        const bool ddl = head.startsWith(u"CREATE", Qt::CaseInsensitive) ||
                         head.startsWith(u"ALTER", Qt::CaseInsensitive) || head.startsWith(u"DROP", Qt::CaseInsensitive);
        if (ddl && !sql.contains(u"korva_tf_")) SqlMapper::schemaChanged();
    }
    if (rc != SQLITE_OK) {
        const QByteArray message = err ? QByteArray(err) : QByteArray(sqlite3_errmsg(handle_));
        sqlite3_free(err);
        raiseNative(rc, message.constData());
    }
}

void SqliteEngine::raiseNative(int rc, const char* message) const {
    const QString text = QString::fromUtf8(message);
    if (isBusy(rc) || text == kBusyText) throw DatabaseError(SQLITE_BUSY, kBusyText);
    if (isFull(rc) || text == kDiskFullText) raiseDiskFull();
    const int ora = oracleErrorCode(text);
    throw DatabaseError(ora ? ora : rc, text);
}

// A write the disk had no room for: whatever the open transaction holds is taken back at once, so that
// "nothing was saved" is true and the session is left with no transaction, ready for the next save.
void SqliteEngine::raiseDiskFull() const {
    auto* self = const_cast<SqliteEngine*>(this);
    if (sqlite3_get_autocommit(handle_) == 0) self->runOwn(QByteArrayLiteral("ROLLBACK"));
    front_.forgetTransaction();
    throw DatabaseError(SQLITE_FULL, kDiskFullText);
}

int SqliteEngine::runOwn(const QByteArray& sql) {
    int rc = SQLITE_OK;
    const StatementCache::Lease kept = statements_->acquire(sql, &rc);
    if (rc != SQLITE_OK || !kept.get()) return rc;
    const StatementRun run;
    rc = sqlite3_step(kept.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void SqliteEngine::executeOwn(const QByteArray& sql) {
    if (front_.sharedRead_) front_.endSharedRead(true);
    const int rc = runOwn(sql);
    if (rc != SQLITE_OK) raiseNative(rc, sqlite3_errmsg(handle_));
}

sqlite3_stmt* SqliteEngine::prepare(const QString& sqliteSql) const {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray u = sqliteSql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle_, u.constData(), int(u.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) raise(rc, sqliteSql);
    return stmt;
}

void bindValue(sqlite3_stmt* stmt, int idx, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        sqlite3_bind_null(stmt, idx);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: sqlite3_bind_int64(stmt, idx, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(stmt, idx, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(stmt, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    }
}

void SqliteEngine::bindAll(sqlite3_stmt* stmt, const MappedSql& mapped, const Params* params) const {
    for (int i = 0; i < mapped.paramNames.size(); ++i) {
        const Param* p = params ? params->find(mapped.paramNames[i]) : nullptr;
        if (!p) throw DatabaseError(0, QString("Parameter '%1' not found").arg(mapped.paramNames[i]));
        bindValue(stmt, i + 1, front_.bindingValue(p->value(), p->dataType(), mapped.paramRules.value(i)));
    }
}

bool SqliteEngine::linkConfigured(const QString& link) const {
    const QByteArray name = link.toUpper().toUtf8();
    const char* f = sqlite3_db_filename(handle_, name.constData());
    return f && *f;
}

void SqliteEngine::attachLinks(const MappedSql& mapped) {
    auto attached = [this](const QString& name) {
        MappedSql q;
        q.kind = MappedSql::Kind::Query;
        q.sql = "SELECT 1 FROM pragma_database_list WHERE UPPER(name) = ?1";
        q.paramNames = {"N"};
        Params p;
        p.add("N", name);
        ResultSet rs;
        run(q, &p, &rs);
        return !rs.rows.isEmpty();
    };
    for (const QString& link : mapped.links) {
        if (!isLinkName(link))
            throw DatabaseError(2019, "ORA-02019: database link name is not an identifier: " + link);
        const QString file = Connection::linkFile(link);
        if (attached(link)) {
            if (file.isEmpty() || linkConfigured(link)) continue;
            // A file configured since the link stood in empty: the file from now on.
            executeNative(QString("DETACH DATABASE %1").arg(link));
        }
        if (!file.isEmpty()) {
            // A configured file that is missing is an error, never a new empty database.
            if (!QFileInfo(file).isFile())
                throw DatabaseError(SQLITE_CANTOPEN, openFailureText(file, SQLITE_CANTOPEN));
            refuseEmpty(file);
        }
        namingFile(file, [&] {
            executeNative(QString("ATTACH DATABASE '%1' AS %2")
                              .arg(file.isEmpty() ? QStringLiteral(":memory:") : QString(file).replace('\'', "''"), link));
            if (file.isEmpty()) return;
            // A damaged file is found now, named, rather than at some later statement that reads through it.
            try {
                executeNative(QString("SELECT 1 FROM %1.sqlite_master LIMIT 1").arg(link));
                refuseReadOnly(handle_, link.toUtf8().constData(), file);
            } catch (...) {
                executeNative(QString("DETACH DATABASE %1").arg(link));
                throw;
            }
        });
    }
    for (const auto& [link, table] : mapped.linkedTables) {
        if (linkConfigured(link)) continue;
        // No file for the link: an empty table shaped as this database's, that refuses writes (they would
        // be lost), so reads through the link find nothing.
        const QString quoted = "\"" + QString(table).replace('"', "\"\"") + "\"";
        MappedSql q;
        q.kind = MappedSql::Kind::Query;
        q.sql = QString("SELECT (SELECT 1 FROM %1.sqlite_master WHERE name = ?1), "
                        "(SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1)")
                    .arg(link);
        q.paramNames = {"T"};
        Params p;
        p.add("T", table);
        ResultSet rs;
        run(q, &p, &rs);
        const QVector<QVariant> row = rs.rows.value(0);
        if (!row.value(0).isNull() || row.value(1).isNull()) continue;
        executeNative(QString("CREATE TABLE %1.%2 AS SELECT * FROM main.%2 WHERE 0").arg(link, quoted));
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            executeNative(QString("CREATE TRIGGER %1.\"%2 %3\" BEFORE %3 ON %4 BEGIN SELECT RAISE(ABORT, "
                                  "'ORA-02019: connection description for remote database not found: %1'); END")
                              .arg(link, QString(table).replace('"', "\"\""), op, quoted));
    }
}

void SqliteEngine::runStatement(const MappedSql& mapped, const Params* params, QVector<Column>* columns,
                                const std::function<void(sqlite3_stmt*)>& row, const std::vector<quint8>* rowTypes) {
    int prepared = SQLITE_OK;
    const StatementCache::Lease kept =
        statements_->acquire(mapped.sqlUtf8.isEmpty() ? mapped.sql.toUtf8() : mapped.sqlUtf8, &prepared);
    if (prepared != SQLITE_OK) raise(prepared, mapped.sql);
    sqlite3_stmt* stmt = kept.get();
    // A statement that writes runs outside a shared read, as it would without one; one that writes through
    // a routine it calls is committed when it ends (below).
    const bool outermost = !StatementRun::active();
    if (front_.sharedRead_ && !sqlite3_stmt_readonly(stmt)) {
        front_.kept_.clear();  // a routine's write inside a statement changes what the read sees
        if (outermost) front_.endSharedRead(true);
    }
    bindAll(stmt, mapped, params);
    // Expressions have no declared type: they take the type of their first non-null value, except that a
    // whole number followed by a fractional one makes the column decimal (a number column holds both, and
    // typing it whole would cut the later values).
    QVector<int> untyped;  // set before the rows are read, then left as it is
    StatementColumns* known = columns ? kept.columns() : nullptr;
    if (columns) {
        const int reprepares = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (known && known->known && known->reprepares == reprepares && known->quotedNames == mapped.quotedNames &&
            known->resultTypes == mapped.resultTypes) {
            *columns = known->columns;
            untyped = known->untyped;
        } else {
            const int ncol = sqlite3_column_count(stmt);
            columns->resize(ncol);
            for (int c = 0; c < ncol; ++c) {
                Column& col = (*columns)[c];
                const QString name = QString::fromUtf8(sqlite3_column_name(stmt, c));
                col.name = mapped.quotedNames.contains(name) ? name : name.toUpper();
                const char* decl = sqlite3_column_decltype(stmt, c);
                col.declType = decl ? QString::fromUtf8(decl) : QString();
                col.type = fieldTypeFromDecl(col.declType);
                // A date expression (TO_DATE, SYSDATE, a date plus days...) is a date whatever number the
                // engine keeps it as.
                if (col.type == FieldType::Unknown && c < mapped.resultTypes.size() &&
                    mapped.resultTypes[c] == SqlType::Date)
                    col.type = FieldType::DateTime;
                if (col.type == FieldType::Unknown) untyped << c;
            }
            if (known) *known = StatementColumns{true, reprepares, mapped.quotedNames, mapped.resultTypes, *columns, untyped, {}};
        }
    }
    // The types the rows give the untyped columns, kept apart until the rows are read: the columns are
    // shared with the statement's, and are copied only when the types differ from the last run's.
    std::vector<FieldType> given(untyped.isEmpty() ? 0 : size_t(columns->size()), FieldType::Unknown);
    // Checked on every row: the columns no row has given a value yet, and those only whole numbers so far.
    std::vector<int> pending(untyped.cbegin(), untyped.cend()), wholeSoFar;
    // The row's types: reported by the row's reader where it reads every value anyway (it is then called
    // first), else asked of the engine.
    const bool typesFromRow = row && rowTypes;
    const auto typeOf = [&](int c) {
        return typesFromRow ? int((*rowTypes)[size_t(c)]) : sqlite3_column_type(stmt, c);
    };
    {
        const StatementRun run;
        for (;;) {
            // Each row is worked out with the vector registers clean: a routine the statement calls may
            // have hashed a text.
            clearVectorUpperHalves();
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) raise(rc);
            if (typesFromRow) row(stmt);
            for (size_t i = 0; i < wholeSoFar.size();) {
                if (typeOf(wholeSoFar[i]) != SQLITE_FLOAT) {
                    ++i;
                    continue;
                }
                given[size_t(wholeSoFar[i])] = FieldType::Float;
                wholeSoFar.erase(wholeSoFar.begin() + std::ptrdiff_t(i));
            }
            for (size_t i = 0; i < pending.size();) {
                FieldType& type = given[size_t(pending[i])];
                switch (typeOf(pending[i])) {
                    case SQLITE_NULL: ++i; continue;
                    case SQLITE_INTEGER:
                        type = FieldType::Integer;
                        wholeSoFar.push_back(pending[i]);
                        break;
                    case SQLITE_FLOAT: type = FieldType::Float; break;
                    case SQLITE_BLOB: type = FieldType::Blob; break;
                    default: type = FieldType::String;
                }
                pending.erase(pending.begin() + std::ptrdiff_t(i));
            }
            if (row && !typesFromRow) row(stmt);
        }
    }
    if (front_.sharedRead_ && outermost && sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE)
        front_.endSharedRead(true);
    // A computed column no row gave a value: the type its expression has (a text is "", a number 0 where
    // the rows are written out), where the statement tells it.
    for (int c : pending) {
        if (c >= mapped.resultTypes.size()) continue;
        switch (mapped.resultTypes[c]) {
            case SqlType::Number: given[size_t(c)] = FieldType::Float; break;
            case SqlType::Text: given[size_t(c)] = FieldType::String; break;
            case SqlType::Date: given[size_t(c)] = FieldType::DateTime; break;
            default: break;
        }
    }
    if (untyped.isEmpty()) return;
    const auto sameTypes = [&](const QVector<Column>& typed) {
        if (typed.size() != columns->size()) return false;
        for (int c : untyped)
            if (typed.at(c).type != given[size_t(c)]) return false;
        return true;
    };
    if (known && sameTypes(known->typed)) {
        *columns = known->typed;
        return;
    }
    for (int c : untyped) (*columns)[c].type = given[size_t(c)];
    if (known) known->typed = *columns;
}

// Rows are read through each column's value object: the type, the value and its size asked of one object.
void SqliteEngine::run(const MappedSql& mapped, const Params* params, ResultSet* out) {
    if (!out) {
        runStatement(mapped, params, nullptr, {});
        return;
    }
    runStatement(mapped, params, &out->columns, [out](sqlite3_stmt* stmt) {
        const int ncol = int(out->columns.size());
        QVector<QVariant> row;
        row.reserve(ncol);
        for (int c = 0; c < ncol; ++c) row << fromSqlite(sqlite3_column_value(stmt, c));
        out->rows.push_back(std::move(row));
    });
}

void SqliteEngine::runInto(const MappedSql& mapped, const Params* params, RowStore& out) {
    const bool utf8 = utf8Text_;
    std::vector<quint8> types;  // the row's engine types, for the typing of the computed columns
    runStatement(mapped, params, &out.columns, [&out, &types, utf8](sqlite3_stmt* stmt) {
        const int ncol = out.columnCount();
        if (types.size() != size_t(ncol)) types.resize(size_t(ncol));
        quint64* row = out.appendRow();
        for (int c = 0; c < ncol; ++c) {
            sqlite3_value* v = sqlite3_column_value(stmt, c);
            const int type = sqlite3_value_type(v);
            types[size_t(c)] = quint8(type);
            switch (type) {
                case SQLITE_INTEGER: out.setInteger(row, c, sqlite3_value_int64(v)); break;
                case SQLITE_FLOAT: out.setFloat(row, c, sqlite3_value_double(v)); break;
                case SQLITE_TEXT: {
                    // A text as the engine keeps it needs no closing zero here: read as bytes, it is not
                    // copied into a buffer of its own first.
                    const auto* text = reinterpret_cast<const char*>(utf8 ? sqlite3_value_blob(v) : sqlite3_value_text(v));
                    const int size = sqlite3_value_bytes(v);
                    if (size == 0)
                        out.setNull(row, c);  // Oracle keeps no empty text
                    else
                        out.setText(row, c, text, size);
                    break;
                }
                case SQLITE_BLOB: out.setBlob(row, c, sqlite3_value_blob(v), sqlite3_value_bytes(v)); break;
                default: out.setNull(row, c);
            }
        }
    }, &types);
}

// Ends the shared read. What a routine wrote inside a statement is committed when that statement ends,
// as it would have been without the shared read; a commit that fails is reported (and what it held is
// rolled back) unless the read ends while an error is already on its way.
void SqliteEngine::endRead(bool report) {
    if (sqlite3_get_autocommit(handle_) != 0) return;
    const int rc = runOwn(QByteArrayLiteral("COMMIT"));
    if (rc == SQLITE_OK) return;
    if (report) {
        try {
            raise(rc, QStringLiteral("COMMIT"));
        } catch (...) {
            runOwn(QByteArrayLiteral("ROLLBACK"));
            throw;
        }
    }
    runOwn(QByteArrayLiteral("ROLLBACK"));
}

// "BEGIN IMMEDIATE" would take the log file's write lock too, and the log rows written on a connection of
// their own would then wait for this transaction. A write on the database file as the transaction's first
// statement takes that file's lock alone, waiting the busy timeout for another workstation's save.
void SqliteEngine::beginWrite() {
    executeOwn(QByteArrayLiteral("BEGIN"));
    try {
        claimWrite();
    } catch (...) {
        executeOwn(QByteArrayLiteral("ROLLBACK"));
        throw;
    }
}

void SqliteEngine::claimWrite() {
    executeOwn(sibling_ ? QByteArrayLiteral("UPDATE korva_log.SYS_SEQUENCES SET NAME = NAME WHERE NAME = ''")
                       : QByteArrayLiteral("UPDATE main.SYS_SEQUENCES SET NAME = NAME WHERE NAME = ''"));
}

void SqliteEngine::commit() {
    try {
        executeOwn(QByteArrayLiteral("COMMIT"));
    } catch (...) {
        if (front_.inTransaction()) runOwn(QByteArrayLiteral("ROLLBACK"));
        throw;
    }
}

void SqliteEngine::lockTables(const QString&) {
    if (!front_.inTransaction())
        beginWrite();
    else
        claimWrite();
}

void SqliteEngine::rollback() { executeOwn(QByteArrayLiteral("ROLLBACK")); }

bool SqliteEngine::beginRead() { return runOwn(QByteArrayLiteral("BEGIN")) == SQLITE_OK; }

QVariant SqliteEngine::sessionValue(const QString& name) const {
    int prepared = SQLITE_OK;
    const StatementCache::Lease kept =
        statements_->acquire(QByteArrayLiteral("SELECT VALUE FROM temp.KORVA_SESSION_STATE WHERE NAME = ?1"), &prepared);
    if (prepared != SQLITE_OK) raise(prepared);
    sqlite3_stmt* stmt = kept.get();
    const QByteArray u = name.toUpper().toUtf8();
    sqlite3_bind_text(stmt, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    QVariant v;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER: v = qint64(sqlite3_column_int64(stmt, 0)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(stmt, 0); break;
            case SQLITE_TEXT:
                v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                break;
            default: break;
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) raise(rc);
    return v;
}

void SqliteEngine::setSessionValue(const QString& name, const QVariant& value) {
    Params p;
    p.add("N", name.toUpper());
    p.add("V", value);
    MappedSql m;
    m.kind = MappedSql::Kind::Statement;
    m.sql = "INSERT OR REPLACE INTO temp.KORVA_SESSION_STATE (NAME, VALUE) VALUES (?1, ?2)";
    m.paramNames = {"N", "V"};
    runStatement(m, &p, nullptr, {});
}

QVariant SqliteEngine::nextSequenceValue(const QString& sequence) {
    const QString full = sequence.toUpper();
    QString name = full;
    const QString table = sequenceTable(front_, name);
    executeNative(QString("UPDATE %1 SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = '%2'")
                      .arg(table, QString(name).replace('\'', "''")));
    if (changes() == 0) throw DatabaseError(2289, "ORA-02289: sequence does not exist");
    Params p;
    p.add("N", name);
    MappedSql read;
    read.kind = MappedSql::Kind::Query;
    read.sql = QString("SELECT LAST_VALUE FROM %1 WHERE NAME = ?1").arg(table);
    read.paramNames = {"N"};
    ResultSet rs;
    run(read, &p, &rs);
    const QVariant v = rs.rows.value(0).value(0);
    setSessionValue("CURRVAL:" + full, v);
    return v;
}

QVector<QPair<QString, QVariant>> SqliteEngine::sessionValues() const {
    MappedSql m;
    m.kind = MappedSql::Kind::Query;
    m.sql = "SELECT NAME, VALUE FROM temp.KORVA_SESSION_STATE";
    ResultSet rs;
    const_cast<SqliteEngine*>(this)->run(m, nullptr, &rs);
    QVector<QPair<QString, QVariant>> out;
    for (const auto& row : rs.rows) out.push_back({row[0].toString(), row[1]});
    return out;
}

std::shared_ptr<Connection> SqliteEngine::openSibling() const {
    const QString p = path();
    if (p.isEmpty()) throw DatabaseError(SQLITE_MISUSE, "An in-memory database has no second connection");
    auto sibling = Connection::open(p, false);
    static_cast<SqliteEngine&>(*sibling->engine_).sibling_ = true;
    return sibling;
}


}  // namespace db
