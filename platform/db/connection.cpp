#include "platform/db/connection.h"

#include "platform/db/statement_cache.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/db/block_runner.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/log_file.h"
#include "platform/db/routine_registry.h"
#include "platform/db/settings.h"
#include "platform/db/vector_state.h"

namespace db {

namespace {

QMutex g_handlesMutex;
// How much of a database file is read through memory mapping: a plant's five years and more.
constexpr qint64 kMappedBytes = qint64(4) << 30;
// The second connections (openSibling): they write the log file's tables, so their writes claim that
// file's lock and never wait for the module's save on the database file.
QSet<const Connection*>& siblings() {
    static QSet<const Connection*> s;
    return s;
}

QHash<sqlite3*, Connection*>& handles() {
    static QHash<sqlite3*, Connection*> h;
    return h;
}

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

// The instant of each open statement run, innermost last; NaN until the run's first SYSDATE.
thread_local std::vector<double> t_runs;

void sysdateFn(sqlite3_context* ctx, int, sqlite3_value**) {
    if (t_runs.empty()) {
        sqlite3_result_double(ctx, toJulian(serverNow()));
        return;
    }
    double& now = t_runs.back();
    if (std::isnan(now)) now = toJulian(serverNow());
    sqlite3_result_double(ctx, now);
}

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
    const QString full = fromSqlite(argv[0]).toString().toUpper();
    QString name = full;
    try {
        const QString table = sequenceTable(*c, name);
        c->executeNative(QString("UPDATE %1 SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = '%2'")
                             .arg(table, QString(name).replace('\'', "''")));
        if (c->changes() == 0) {
            resultError(ctx, "ORA-02289: sequence does not exist");
            return;
        }
        Params p;
        p.add("N", name);
        MappedSql read;
        read.kind = MappedSql::Kind::Query;
        read.sql = QString("SELECT LAST_VALUE FROM %1 WHERE NAME = ?1").arg(table);
        read.paramNames = {"N"};
        ResultSet rs;
        c->runNative(read, &p, &rs);
        const QVariant v = rs.rows.value(0).value(0);
        c->setSessionValue("CURRVAL:" + full, v);
        resultVariant(ctx, v);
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

QString logPathFor(const QString& path) {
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

int oraCode(const QString& text) {
    static const QRegularExpression re("ORA-(\\d+)");
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

int ResultSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

FieldType fieldTypeOfDecl(const QString& declType) {
    const QString d = declType.toUpper();
    if (d.isEmpty()) return FieldType::Unknown;
    if (d.startsWith("DATE") || d.startsWith("TIMESTAMP")) return FieldType::DateTime;
    if (d.contains("CLOB") || d == "LONG") return FieldType::Memo;
    if (d.contains("BLOB") || d.contains("RAW")) return FieldType::Blob;
    if (d.contains("CHAR") || d.contains("TEXT")) return FieldType::String;
    if (d.startsWith("INT")) return FieldType::Integer;
    if (d.startsWith("NUMBER") || d.startsWith("NUMERIC") || d.startsWith("DECIMAL")) {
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
    : handle_(handle), owns_(owns), nls_(std::make_unique<NlsSettings>()),
      mapper_(std::make_unique<SqlMapper>(&RoutineRegistry::instance())),
      statements_(std::make_unique<StatementCache>(handle)) {
    mapper_->setColumnLoader([this](const QString& schema, const QString& table) { return columnsOf(schema, table); });
    QMutexLocker lock(&g_handlesMutex);
    handles().insert(handle_, this);
}

QVector<QPair<QString, QString>> Connection::columnsOf(const QString& schema, const QString& table) const {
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

Connection::~Connection() {
    {
        QMutexLocker lock(&g_handlesMutex);
        if (handles().value(handle_) == this) handles().remove(handle_);
        siblings().remove(this);
    }
    // The handle may outlive this connection (the host's): none of its statements may.
    statements_.reset();
    if (owns_ && handle_) sqlite3_close_v2(handle_);
}

namespace {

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

}  // namespace

StatementRun::StatementRun() { t_runs.push_back(std::numeric_limits<double>::quiet_NaN()); }
StatementRun::~StatementRun() { t_runs.pop_back(); }

void setLogFileMaker(std::function<void(Connection&)> maker) { logFileMaker() = std::move(maker); }

QString openFailureText(const QString& file, int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: {
            // A file that is there but cannot be written, or whose folder cannot (where the engine keeps the
            // file's journal), is met as a file that cannot be opened: it is said as what it is.
            const QFileInfo f(file);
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
    try {
        return openFile(path, create);
    } catch (const DatabaseError& e) {
        // Already said in the user's terms (a file named in it), or no fault of the file: as it is.
        const int primary = e.code() & 0xff;
        const bool doArquivo = !e.text().startsWith("ORA-") &&
                               (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH ||
                                primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_READONLY ||
                                primary == SQLITE_FULL || primary == SQLITE_IOERR);
        if (!doArquivo || e.text() == openFailureText(path, e.code()) || e.text() == openFailureText(logPathFor(path), e.code()))
            throw;
        throw DatabaseError(e.code(), openFailureText(path, e.code()));
    }
}

std::shared_ptr<Connection> Connection::openFile(const QString& path, bool create) {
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

namespace {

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

std::shared_ptr<Connection> Connection::adopt(sqlite3* handle) {
    if (!handle) throw DatabaseError(SQLITE_MISUSE, "No database handle to adopt");
    std::shared_ptr<Connection> c(new Connection(handle, false));
    c->setUpSession(false);
    return c;
}

Connection* Connection::fromHandle(sqlite3* handle) {
    QMutexLocker lock(&g_handlesMutex);
    return handles().value(handle);
}

QString Connection::path() const {
    const char* f = sqlite3_db_filename(handle_, "main");
    return f ? QString::fromUtf8(f) : QString();
}

QString Connection::logPath() const {
    const char* f = sqlite3_db_filename(handle_, "korva_log");
    return f ? QString::fromUtf8(f) : QString();
}

void Connection::setUpSession(bool fresh) {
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
    registerFunctions();
}

void Connection::registerFunctions() {
    registerOracleFunctions(handle_, nls_.get());
    const int det = SQLITE_UTF8;
    sqlite3_create_function_v2(handle_, "SYSDATE", 0, det, this, sysdateFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "KORVA_USER", 0, det, this, userFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "KORVA_UID", 0, det, this, uidFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "NEXTVAL", 1, det, this, nextvalFn, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle_, "CURRVAL", 1, det, this, currvalFn, nullptr, nullptr, nullptr);
    for (const Routine* r : RoutineRegistry::instance().all()) {
        if (r->kind != Routine::Kind::Function || !r->fn) continue;
        const QByteArray name = RoutineRegistry::sqlName(*r).toUtf8();
        auto* binding = new RoutineBinding{this, r};
        sqlite3_create_function_v2(handle_, name.constData(), -1, SQLITE_UTF8, binding, callRoutine, nullptr,
                                   nullptr, [](void* p) { delete static_cast<RoutineBinding*>(p); });
    }
}

void Connection::raise(int rc, const QString& context) const {
    if (isBusy(rc) || isBusy(sqlite3_extended_errcode(handle_))) throw DatabaseError(SQLITE_BUSY, kBusyText);
    if (isFull(rc) || isFull(sqlite3_extended_errcode(handle_)) || QString::fromUtf8(sqlite3_errmsg(handle_)) == kDiskFullText)
        raiseDiskFull();
    QString text = QString::fromUtf8(sqlite3_errmsg(handle_));
    if (!context.isEmpty() && !text.startsWith("ORA-")) text += "\n" + context;
    const int ora = oraCode(text);
    throw DatabaseError(ora ? ora : sqlite3_extended_errcode(handle_) ? sqlite3_extended_errcode(handle_) : rc,
                        text);
}

void Connection::executeNative(const QString& sql) {
    if (sharedRead_) endSharedRead(true);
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

void Connection::raiseNative(int rc, const char* message) const {
    const QString text = QString::fromUtf8(message);
    if (isBusy(rc) || text == kBusyText) throw DatabaseError(SQLITE_BUSY, kBusyText);
    if (isFull(rc) || text == kDiskFullText) raiseDiskFull();
    const int ora = oraCode(text);
    throw DatabaseError(ora ? ora : rc, text);
}

// A write the disk had no room for: whatever the open transaction holds is taken back at once, so that
// "nothing was saved" is true and the session is left with no transaction, ready for the next save.
void Connection::raiseDiskFull() const {
    auto* self = const_cast<Connection*>(this);
    if (sqlite3_get_autocommit(handle_) == 0) self->runOwn(QByteArrayLiteral("ROLLBACK"));
    self->sharedRead_ = false;
    self->explicit_ = false;
    self->kept_.clear();
    throw DatabaseError(SQLITE_FULL, kDiskFullText);
}

int Connection::runOwn(const QByteArray& sql) {
    int rc = SQLITE_OK;
    const StatementCache::Lease kept = statements_->acquire(sql, &rc);
    if (rc != SQLITE_OK || !kept.get()) return rc;
    const StatementRun run;
    rc = sqlite3_step(kept.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Connection::executeOwn(const QByteArray& sql) {
    if (sharedRead_) endSharedRead(true);
    const int rc = runOwn(sql);
    if (rc != SQLITE_OK) raiseNative(rc, sqlite3_errmsg(handle_));
}

sqlite3_stmt* Connection::prepare(const QString& sqliteSql) const {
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
            if (use == ParamUse::Text &&
                (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime))
                return oracleToCharDate(v.toDouble(), QString(), *nls_);
            if (use == ParamUse::StoreNumber) return storedNumber(v.toDouble(), rule.scale);
            return oracleDecimal(v.toDouble());
        case QMetaType::QString: {
            const QString text = v.toString();
            if (use == ParamUse::Number || use == ParamUse::StoreNumber) {
                double d = 0;
                if (!oracleToNumber(text, QString(), *nls_, &d))
                    throw DatabaseError(1722, "ORA-01722: invalid number");
                return use == ParamUse::StoreNumber ? storedNumber(d, rule.scale) : QVariant(oracleDecimal(d));
            }
            if (use == ParamUse::Date || use == ParamUse::StoreDate) {
                double julian = 0;
                QString error;
                if (oracleToDate(text, QString(), *nls_, &julian, &error)) return julian;
                QDateTime dt;
                if (strToDateTime(text, &dt)) return toJulian(dt);
                throw DatabaseError(oraCode(error), error);
            }
            return v;
        }
        default: return v;
    }
}

void Connection::bindAll(sqlite3_stmt* stmt, const MappedSql& mapped, const Params* params) const {
    for (int i = 0; i < mapped.paramNames.size(); ++i) {
        const Param* p = params ? params->find(mapped.paramNames[i]) : nullptr;
        if (!p) throw DatabaseError(0, QString("Parameter '%1' not found").arg(mapped.paramNames[i]));
        bindValue(stmt, i + 1, bindingValue(p->value(), p->dataType(), mapped.paramRules.value(i)));
    }
}

void Connection::runNative(const MappedSql& native, const Params* params, ResultSet* out) {
    runStatement(native, params, out);
}

void Connection::fillTableCalls(const MappedSql& mapped, const Params* params) {
    for (const MappedSql::TableCall& call : mapped.tableCalls) {
        const Routine* r = RoutineRegistry::instance().find(call.routine);
        if (!r || !r->tableFn) throw DatabaseError(904, "ORA-00904: invalid identifier " + call.routine);
        QVector<QVariant> args;
        if (!call.arguments.trimmed().isEmpty()) {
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
        executeNative(QString("DROP TABLE IF EXISTS temp.%1").arg(call.table));
        executeNative(QString("CREATE TEMP TABLE %1 (%2)").arg(call.table, cols.join(", ")));
        MappedSql insert;
        insert.kind = MappedSql::Kind::Statement;
        insert.sql = QString("INSERT INTO temp.%1 VALUES (%2)").arg(call.table, marks.join(", "));
        for (int i = 0; i < rows.columns.size(); ++i) insert.paramNames << QString("C%1").arg(i);
        for (const auto& row : rows.rows) {
            Params p;
            for (int i = 0; i < rows.columns.size(); ++i) p.add(QString("C%1").arg(i), row.value(i));
            runStatement(insert, &p, nullptr);
        }
    }
}

QString Connection::linkFile(const QString& link) {
    const QString up = link.toUpper();
    QString file = korva::setting("dblink/" + up).toString().trimmed();
    if (file.isEmpty() && up == "MASTER") file = korva::setting("database/master").toString().trimmed();
    return file;
}

bool Connection::linkConfigured(const QString& link) const {
    const QByteArray name = link.toUpper().toUtf8();
    const char* f = sqlite3_db_filename(handle_, name.constData());
    return f && *f;
}

void Connection::attachLinks(const MappedSql& mapped) {
    auto attached = [this](const QString& name) {
        MappedSql q;
        q.kind = MappedSql::Kind::Query;
        q.sql = "SELECT 1 FROM pragma_database_list WHERE UPPER(name) = ?1";
        q.paramNames = {"N"};
        Params p;
        p.add("N", name);
        ResultSet rs;
        runStatement(q, &p, &rs);
        return !rs.rows.isEmpty();
    };
    for (const QString& link : mapped.links) {
        if (!isLinkName(link))
            throw DatabaseError(2019, "ORA-02019: database link name is not an identifier: " + link);
        const QString file = linkFile(link);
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
        runStatement(q, &p, &rs);
        const QVector<QVariant> row = rs.rows.value(0);
        if (!row.value(0).isNull() || row.value(1).isNull()) continue;
        executeNative(QString("CREATE TABLE %1.%2 AS SELECT * FROM main.%2 WHERE 0").arg(link, quoted));
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            executeNative(QString("CREATE TRIGGER %1.\"%2 %3\" BEFORE %3 ON %4 BEGIN SELECT RAISE(ABORT, "
                                  "'ORA-02019: connection description for remote database not found: %1'); END")
                              .arg(link, QString(table).replace('"', "\"\""), op, quoted));
    }
}

void Connection::runStatement(const MappedSql& mapped, const Params* params, QVector<Column>* columns,
                              const std::function<void(sqlite3_stmt*)>& row, const std::vector<quint8>* rowTypes) {
    // A query that takes a sequence's number writes: outside a transaction it runs as a write of its own.
    if (mapped.takesSequence && !inTransaction()) {
        implicitWrite([&] { runStatement(mapped, params, columns, row, rowTypes); });
        return;
    }
    if (!mapped.links.isEmpty()) attachLinks(mapped);
    if (!mapped.tableCalls.isEmpty()) fillTableCalls(mapped, params);
    int prepared = SQLITE_OK;
    const StatementCache::Lease kept =
        statements_->acquire(mapped.sqlUtf8.isEmpty() ? mapped.sql.toUtf8() : mapped.sqlUtf8, &prepared);
    if (prepared != SQLITE_OK) raise(prepared, mapped.sql);
    sqlite3_stmt* stmt = kept.get();
    // A statement that writes runs outside a shared read, as it would without one; one that writes through
    // a routine it calls is committed when it ends (below).
    const bool outermost = t_runs.empty();
    if (sharedRead_ && !sqlite3_stmt_readonly(stmt)) {
        kept_.clear();  // a routine's write inside a statement changes what the read sees
        if (outermost) endSharedRead(true);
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
    if (sharedRead_ && outermost && sqlite3_txn_state(handle_, nullptr) == SQLITE_TXN_WRITE) endSharedRead(true);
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
void Connection::runStatement(const MappedSql& mapped, const Params* params, ResultSet* out) {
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

bool Connection::runIfBlock(const MappedSql& mapped, const QString& sql, const Params* params) {
    if (mapped.kind != MappedSql::Kind::Block) return false;
    Params copy = params ? *params : Params();
    runBlock(*this, sql, &copy);
    return true;
}

MappedSql Connection::mapped(const QString& sql) const {
    const int generation = SqlMapper::schemaGeneration();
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
    MappedSql m = mapper_->map(sql);
    // Kept only while the schema is as it was when mapping began (a DDL may have run meanwhile).
    if (d.isMutable() && SqlMapper::schemaGeneration() == generation) {
        recent_[recentNext_] = RecentMapping{sql, m};
        recentNext_ = (recentNext_ + 1) % int(std::size(recent_));
    }
    return m;
}

void Connection::selectInto(const QString& sql, const Params* params, RowStore& out) {
    const MappedSql mapped = this->mapped(sql);
    if (runIfBlock(mapped, sql, params)) return;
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

void Connection::execute(const QString& sql, Params* params) {
    const MappedSql mapped = this->mapped(sql);
    switch (mapped.kind) {
        case MappedSql::Kind::Block: runBlock(*this, sql, params); return;
        case MappedSql::Kind::Noop: return;
        case MappedSql::Kind::Commit:
            if (inTransaction()) embeddedCommit();
            return;
        case MappedSql::Kind::Rollback:
            if (inTransaction()) {
                executeOwn(QByteArrayLiteral("ROLLBACK"));
                if (explicit_) beginWrite();
            }
            return;
        case MappedSql::Kind::Lock:
            if (!inTransaction())
                beginWrite();
            else
                claimWrite();
            return;
        default:
            runStatement(mapped, params, nullptr);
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
    if (!runIfBlock(mapped, sql, params)) runStatement(mapped, params, &rs);
    return rs;
}

ResultSet Connection::select(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    Params p = makeParams(values);
    return select(sql, &p);
}

QVariant Connection::scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values) {
    ResultSet rs = select(sql, values);
    if (rs.rows.isEmpty() || rs.columns.isEmpty()) return QVariant();
    return rs.rows.first().first();
}

int Connection::changes() const { return sqlite3_changes(handle_); }

bool Connection::inTransaction() const { return sqlite3_get_autocommit(handle_) == 0 && !sharedRead_; }

Connection::SharedRead::SharedRead(Connection& c) : c_(c) {
    if (c_.sharedRead_ || c_.inTransaction()) return;
    if (c_.runOwn(QByteArrayLiteral("BEGIN")) != SQLITE_OK) return;  // reads on their own
    c_.sharedRead_ = mine_ = true;
    c_.kept_.clear();
}

static bool sameArguments(const QVector<QVariant>& a, const QVector<QVariant>& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].typeId() != b[i].typeId() || a[i].isNull() != b[i].isNull() || a[i] != b[i]) return false;
    return true;
}

const QVariant* Connection::keptResult(const char* routine, const QVector<QVariant>& args) const {
    if (!sharedRead_) return nullptr;
    for (const KeptResult& k : kept_)
        if (std::strcmp(k.routine, routine) == 0 && sameArguments(k.args, args)) return &k.result;
    return nullptr;
}

void Connection::keepResult(const char* routine, const QVector<QVariant>& args, const QVariant& result) {
    if (sharedRead_) kept_.push_back({routine, args, result});
}

Connection::SharedRead::~SharedRead() {
    if (mine_ && c_.sharedRead_) c_.endSharedRead(false);
}

// Ends the shared read. What a routine wrote inside a statement is committed when that statement ends,
// as it would have been without the shared read; a commit that fails is reported (and what it held is
// rolled back) unless the read ends while an error is already on its way.
void Connection::endSharedRead(bool report) {
    sharedRead_ = false;
    kept_.clear();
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

void Connection::begin() {
    if (inTransaction()) throw DatabaseError(SQLITE_MISUSE, "A transaction is already active");
    beginWrite();
    explicit_ = true;
}

// "BEGIN IMMEDIATE" would take the log file's write lock too, and the log rows written on a connection of
// their own would then wait for this transaction. A write on the database file as the transaction's first
// statement takes that file's lock alone, waiting the busy timeout for another workstation's save.
void Connection::beginWrite() {
    executeOwn(QByteArrayLiteral("BEGIN"));
    try {
        claimWrite();
    } catch (...) {
        executeOwn(QByteArrayLiteral("ROLLBACK"));
        throw;
    }
}

void Connection::claimWrite() {
    bool sibling;
    {
        QMutexLocker lock(&g_handlesMutex);
        sibling = siblings().contains(this);
    }
    executeOwn(sibling ? QByteArrayLiteral("UPDATE korva_log.SYS_SEQUENCES SET NAME = NAME WHERE NAME = ''")
                       : QByteArrayLiteral("UPDATE main.SYS_SEQUENCES SET NAME = NAME WHERE NAME = ''"));
}

void Connection::implicitWrite(const std::function<void()>& work) {
    beginWrite();
    try {
        work();
    } catch (...) {
        if (inTransaction()) executeOwn(QByteArrayLiteral("ROLLBACK"));
        throw;
    }
    if (inTransaction()) commitOrTakeBack();
}

void Connection::commitOrTakeBack() {
    try {
        executeOwn(QByteArrayLiteral("COMMIT"));
    } catch (...) {
        if (inTransaction()) runOwn(QByteArrayLiteral("ROLLBACK"));
        throw;
    }
}

void Connection::commit() {
    explicit_ = false;
    if (inTransaction()) commitOrTakeBack();
}

void Connection::rollback() {
    explicit_ = false;
    if (inTransaction()) executeOwn(QByteArrayLiteral("ROLLBACK"));
}

void Connection::embeddedCommit() {
    if (heldCommits_ > 0 && inTransaction()) return;
    if (inTransaction()) commitOrTakeBack();
    if (explicit_) beginWrite();
}

QVariant Connection::sessionValue(const QString& name) const {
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

void Connection::setSessionValue(const QString& name, const QVariant& value) {
    Params p;
    p.add("N", name.toUpper());
    p.add("V", value);
    MappedSql m;
    m.kind = MappedSql::Kind::Statement;
    m.sql = "INSERT OR REPLACE INTO temp.KORVA_SESSION_STATE (NAME, VALUE) VALUES (?1, ?2)";
    m.paramNames = {"N", "V"};
    runStatement(m, &p, nullptr);
}

QString Connection::user() const { return sessionValue("USER").toString().toUpper(); }

std::shared_ptr<Connection> Connection::openSibling() const {
    const QString p = path();
    if (p.isEmpty()) throw DatabaseError(SQLITE_MISUSE, "An in-memory database has no second connection");
    auto sibling = open(p, false);
    {
        QMutexLocker lock(&g_handlesMutex);
        siblings().insert(sibling.get());
    }
    *sibling->nls_ = *nls_;
    MappedSql m;
    m.kind = MappedSql::Kind::Query;
    m.sql = "SELECT NAME, VALUE FROM temp.KORVA_SESSION_STATE";
    ResultSet rs;
    const_cast<Connection*>(this)->runStatement(m, nullptr, &rs);
    for (const auto& row : rs.rows) sibling->setSessionValue(row[0].toString(), row[1]);
    return sibling;
}

Params makeParams(std::initializer_list<std::pair<QString, QVariant>> values) {
    Params p;
    for (const auto& [name, value] : values) p.add(name, value);
    return p;
}

}  // namespace db
