/*
 * Talks to the server through libpq and translates values both ways: bind turns a QVariant into a
 * typed parameter, cellValue turns a result cell into the system's storage value. Queries and
 * parameterised statements pass through run; scripts, settings and transaction control pass
 * through plain, which takes no parameters. Inside a transaction, run and executeScript wrap their
 * work in the savepoint korva_statement, so a failure undoes that work alone. Failed statements
 * end in raise, which records the SQLSTATE for the engine to read and throws a DatabaseError.
 */
#include "platform/db/pg_session.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"

namespace db {

namespace {

// Type numbers of the server's built-in types (pg_type.oid; stable across versions).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// SQLSTATE classes read here: a lock not had in time, a deadlock, a serialization failure.
bool isBusyState(const QByteArray& state) { return state == "55P03" || state == "40P01" || state == "40001"; }

// The text of a double as the decimal it stands for (0.1 + 0.2 is 0.3), never binary digits.
QByteArray decimalText(double v) {
    if (!std::isfinite(v)) return QByteArray(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
    qint64 digits = 0;
    int scale = 0;
    // The value is digits divided by ten to the power of scale. Digits 5 with scale 2 is padded to
    // "005" and pointed as "0.05"; digits 12 with scale -2 becomes "1200". The sign is put on last
    // so that the padding counts digits only.
    if (oracleScaledDecimal(v, &digits, &scale)) {
        QByteArray t = QByteArray::number(digits < 0 ? -digits : digits);
        if (scale > 0) {
            if (t.size() <= scale) t.prepend(QByteArray(scale - t.size() + 1, '0'));
            t.insert(t.size() - scale, '.');
        } else if (scale < 0) {
            t.append(QByteArray(-scale, '0'));
        }
        return digits < 0 ? "-" + t : t;
    }
    // For a value that does not fit digits and scale; 17 significant digits are enough to identify
    // any double.
    return QByteArray::number(oracleDecimal(v), 'g', 17);
}

QDateTime parseTimestamp(const QByteArray& text) {
    QString t = QString::fromLatin1(text);
    // ISO output: "2027-01-01 10:00:00[.fraction][+zz]".
    t.replace(' ', 'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    // A text that neither format reads comes back invalid, and cellValue makes it a null.
    if (!dt.isValid()) dt = QDateTime::fromString(t, Qt::ISODate);
    return dt;
}

// The value of a result cell as the system keeps it.
QVariant cellValue(const PGresult* r, int row, int col, Oid type) {
    // Tested first, because PQgetvalue returns an empty string for a null and the two could not be
    // told apart afterwards.
    if (PQgetisnull(r, row, col)) return QVariant();
    const char* raw = PQgetvalue(r, row, col);
    const QByteArray text(raw, PQgetlength(r, row, col));
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return text.toLongLong();
        case kBool:
            // Booleans are stored as 0 or 1, the same form toStorage gives them.
            return qint64(text == "t" ? 1 : 0);
        case kFloat4:
        case kFloat8:
            return text.toDouble();
        case kNumeric: {
            // A whole value that fits is an integer, as a NUMBER column's whole values are on SQLite.
            const int dot = text.indexOf('.');
            // "12.00" has only zeros after the point and becomes the integer 12, while "12.50"
            // becomes the double 12.5. A whole number too long for 64 bits fails the integer
            // conversion and falls back to a double.
            QByteArray whole = text;
            if (dot >= 0) {
                bool zeros = true;
                for (int i = dot + 1; i < text.size() && zeros; ++i) zeros = text[i] == '0';
                if (!zeros) return oracleDecimal(text.toDouble());
                whole = text.left(dot);
            }
            bool ok = false;
            const qint64 n = whole.toLongLong(&ok);
            if (ok) return n;
            return oracleDecimal(text.toDouble());
        }
        case kDate: {
            // Dates Qt cannot read, such as the server's "infinity", become null.
            const QDate d = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
            return d.isValid() ? QVariant(toJulian(d)) : QVariant();
        }
        case kTimestamp:
        case kTimestampTz: {
            QDateTime dt = parseTimestamp(text);
            if (!dt.isValid()) return QVariant();
            // Only this type carries an offset, so it is moved to local time; a plain timestamp is
            // taken as written.
            if (type == kTimestampTz) dt = dt.toLocalTime();
            return toJulian(dt);
        }
        case kBytea: {
            // Results are requested in text format, so bytea arrives escaped. libpq allocates the
            // decoded bytes; they are copied and then released with PQfreemem.
            size_t len = 0;
            unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &len);
            if (!bytes) return QVariant();
            QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(len));
            PQfreemem(bytes);
            return out;
        }
        default: {
            // Oracle keeps no empty strings: '' is NULL.
            if (text.isEmpty()) return QVariant();
            // The bytes are UTF-8 because connect sets client_encoding.
            return QString::fromUtf8(text);
        }
    }
}

// The cases must keep in step with cellValue. Types not listed, varchar and text among them, are
// strings there too. A numeric is Float here, and select narrows it to Integer when its scale is
// 0.
FieldType fieldTypeOf(Oid type) {
    switch (type) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return FieldType::Integer;
        case kBool:
            return FieldType::Boolean;
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return FieldType::Float;
        case kDate:
            return FieldType::Date;
        case kTimestamp:
        case kTimestampTz:
            return FieldType::DateTime;
        case kBytea:
            return FieldType::Blob;
        default:
            return FieldType::String;
    }
}

// Unquoted names come back lower case from the server; Oracle gives them upper case. A name with an
// upper-case letter was quoted and keeps its case.
QString columnName(const char* name) {
    const QString n = QString::fromUtf8(name);
    // "total" becomes "TOTAL" and "Total" stays. A name quoted in lower case looks the same as an
    // unquoted one and is raised too.
    return n == n.toLower() ? n.toUpper() : n;
}

// One parameter as libpq sends it: its type and text (bytea in binary).
struct Bound {
    // Type 0 lets the server infer the type from where the parameter stands; nulls are sent this
    // way.
    Oid type = 0;
    QByteArray value;
    bool null = false;
    bool binary = false;
};

// Gives each value a server type and its text. The order matters little except for null, which is
// settled first: the cases below can then rely on a real value.
Bound bind(const QVariant& v) {
    Bound b;
    if (!v.isValid() || v.isNull()) {
        b.null = true;
        return b;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            b.type = kBool;
            b.value = v.toBool() ? "t" : "f";
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            b.type = kInt8;
            b.value = QByteArray::number(v.toLongLong());
            break;
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // An unsigned 64-bit value can exceed the range of int8, so it goes as numeric.
            b.type = kNumeric;
            b.value = QByteArray::number(v.toULongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // Sent as numeric and not as float8, so that 0.1 is compared with a numeric column as
            // exactly 0.1.
            b.type = kNumeric;
            b.value = decimalText(v.toDouble());
            break;
        case QMetaType::QDate:
            b.type = kTimestamp;
            // A date without a time is midnight of that day, as Oracle's DATE has it.
            b.value = v.toDate().toString(Qt::ISODate).toLatin1() + " 00:00:00";
            break;
        case QMetaType::QDateTime: {
            b.type = kTimestamp;
            // Taken to local time and cut to whole seconds: 10:00:00.750 is sent as 10:00:00.
            const QDateTime dt = v.toDateTime().toLocalTime();
            b.value = dt.toString("yyyy-MM-dd HH:mm:ss").toLatin1();
            break;
        }
        case QMetaType::QByteArray:
            b.type = kBytea;
            b.value = v.toByteArray();
            // Binary format sends the bytes as they are, with no escaping; the length passed along
            // tells libpq where they end.
            b.binary = true;
            break;
        default: {
            const QString s = v.toString();
            // Oracle keeps no empty strings: '' is NULL.
            if (s.isEmpty()) {
                // The type stays 0, just as for a null value.
                b.null = true;
                break;
            }
            b.type = kText;
            b.value = s.toUtf8();
        }
    }
    return b;
}

// Every PGresult has to be cleared, that of a failed command included. A bare
// ResultPtr(PQexec(...)) statement runs the command, ignores its outcome and frees the result at
// once.
struct PGresultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, PGresultDeleter>;

}  // namespace

const QString kPgPasswordInUriText = QStringLiteral(
    "O endereço do banco de dados não pode conter a senha: guarde-a no arquivo de senhas do PostgreSQL "
    "(PGPASSFILE ou ~/.pgpass) e tire-a do endereço.");
const QString kPgBadUriText = QStringLiteral(
    "O endereço do banco de dados deve ser um URI do PostgreSQL: postgresql://USUÁRIO@SERVIDOR:PORTA/BANCO.");

QString pgUnreachableText(const QString& server) {
    return QStringLiteral("Não foi possível conectar ao servidor de banco de dados %1: verifique se ele está ligado "
                          "e acessível desta estação.")
        .arg(server);
}

QString pgLoginRefusedText(const QString& server, const QString& user) {
    return QStringLiteral("O servidor de banco de dados %1 recusou o acesso do usuário %2: confira a senha no "
                          "arquivo de senhas do PostgreSQL (PGPASSFILE ou ~/.pgpass).")
        .arg(server, user);
}

// Owns one server result, which run hands over to select or execute and which is freed when they
// return.
struct PgSession::Result {
    ResultPtr r;
};

std::unique_ptr<PgSession> PgSession::connect(const QString& uri, const Options& options) {
    const QByteArray u = uri.toUtf8();
    // libpq would also take a "host=... dbname=..." string here; only the two URI forms are let
    // through.
    if (!u.startsWith("postgresql://") && !u.startsWith("postgres://")) throw DatabaseError(0, kPgBadUriText);
    char* parseError = nullptr;
    PQconninfoOption* parsed = PQconninfoParse(u.constData(), &parseError);
    // libpq's parse message may quote the URI, password and all: it is not shown.
    if (parseError) PQfreemem(parseError);
    if (!parsed) throw DatabaseError(0, kPgBadUriText);
    QString host, port, dbname, user;
    bool hasPassword = false, hasTimeout = false;
    for (PQconninfoOption* o = parsed; o->keyword; ++o) {
        // The parsed list names every option libpq knows; those the URI leaves out have a null
        // value.
        if (!o->val) continue;
        const QByteArray k(o->keyword);
        const QString v = QString::fromUtf8(o->val);
        if (k == "password" && !v.isEmpty()) hasPassword = true;
        if (k == "host") host = v;
        // host wins over hostaddr whichever of them comes first: it overwrites an address already
        // taken, and an address does not replace it.
        if (k == "hostaddr" && host.isEmpty()) host = v;
        if (k == "port") port = v;
        if (k == "dbname") dbname = v;
        if (k == "user") user = v;
        if (k == "connect_timeout") hasTimeout = true;
    }
    // Freed before the password check can throw; the strings needed later are copies.
    PQconninfoFree(parsed);
    if (hasPassword) throw DatabaseError(0, kPgPasswordInUriText);

    std::unique_ptr<PgSession> s(new PgSession);
    // A label for messages, such as "localhost:5432/base", filled with the usual defaults. The
    // connection itself is made from the URI.
    s->server_ = QString("%1:%2/%3")
                     .arg(host.isEmpty() ? QStringLiteral("localhost") : host,
                          port.isEmpty() ? QStringLiteral("5432") : port, dbname.isEmpty() ? user : dbname);
    // The last argument of PQconnectdbParams makes libpq expand a URI given as dbname. Keys after
    // it override the URI's own, so the encoding is UTF8 whatever the URI says, and the ten-second
    // timeout is added only when the URI sets none. The fallback name applies if no application
    // name is given.
    std::vector<const char*> keys{"dbname", "fallback_application_name", "client_encoding"};
    std::vector<const char*> values{u.constData(), "korva", "UTF8"};
    if (!hasTimeout) {
        keys.push_back("connect_timeout");
        values.push_back("10");
    }
    // libpq reads the arrays up to a null keyword.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    s->conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
    if (!s->conn_) throw DatabaseError(0, pgUnreachableText(s->server_));
    // Throwing from here on still closes the connection, since s already owns it.
    if (PQstatus(s->conn_) != CONNECTION_OK) {
        // A server that answered and asked for a password that was missing or wrong refused the login;
        // anything else did not reach it.
        const bool refused = PQconnectionNeedsPassword(s->conn_) || PQconnectionUsedPassword(s->conn_);
        const QString who = QString::fromUtf8(PQuser(s->conn_));
        throw DatabaseError(0, refused ? pgLoginRefusedText(s->server_, who) : pgUnreachableText(s->server_));
    }
    // The server's notices (an object that already exists, ...) are not the user's business.
    PQsetNoticeProcessor(s->conn_, [](void*, const char*) {}, nullptr);
    // Unqualified names are made in public and found there, then orafce's Oracle functions before the
    // server's own; timestamps are the workstation's local time, as the SQLite engine keeps them.
    QString setup = QString("SET lock_timeout = %1; SET search_path = public, oracle, pg_catalog; "
                            "SET DateStyle = ISO, YMD")
                        .arg(options.busyTimeoutMs);
    const QByteArray zone = QTimeZone::systemTimeZoneId();
    static const QRegularExpression plainZone("^[A-Za-z0-9_+\\-/]+$");
    // The zone name is written into quoted SQL, so only an id made of these characters is used;
    // with any other, the server keeps its own TimeZone.
    if (plainZone.match(QString::fromLatin1(zone)).hasMatch()) setup += QString("; SET TimeZone = '%1'").arg(QString::fromLatin1(zone));
    s->plain(setup);
    return s;
}

PgSession::~PgSession() {
    // libpq wants PQfinish for a connection attempt that failed as well.
    if (conn_) PQfinish(conn_);
}

void PgSession::raise(const QString& sql, void* result) const {
    const PGresult* r = static_cast<const PGresult*>(result);
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    // Checked first: once the connection is lost, the server's text would say less to the user
    // than that it cannot be reached.
    if (PQstatus(conn_) == CONNECTION_BAD) throw DatabaseError(0, pgUnreachableText(server_));
    const QByteArray st = state ? QByteArray(state) : QByteArray();
    // Stored before any throw below, because PgEngine::guarded reads it to recognise a full disk.
    errorState_ = QString::fromLatin1(st);
    // Reported under the embedded engine's busy code, so callers handle a lock conflict the same
    // way on both engines.
    if (isBusyState(st)) throw DatabaseError(SQLITE_BUSY, kBusyText);
    QString text = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
    Q_UNUSED(sql);
    throw DatabaseError(0, text);
}

PgSession::Result PgSession::run(const QString& sql, const QVector<QVariant>& params) {
    // Inside a transaction a failed statement undoes only itself, as in Oracle: the server would
    // otherwise refuse every later statement of the transaction.
    const bool guarded = inTransaction();
    if (guarded) ResultPtr(PQexec(conn_, "SAVEPOINT korva_statement"));
    std::vector<Bound> bound;
    bound.reserve(params.size());
    for (const QVariant& v : params) bound.push_back(bind(v));
    std::vector<Oid> types;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const Bound& b : bound) {
        types.push_back(b.type);
        // A null pointer is what makes the parameter NULL. The others point into the byte arrays
        // of bound, which must stay unchanged until PQexecParams returns.
        values.push_back(b.null ? nullptr : b.value.constData());
        lengths.push_back(int(b.value.size()));
        formats.push_back(b.binary ? 1 : 0);
    }
    const QByteArray text = sql.toUtf8();
    // The final 0 asks for results as text, the form cellValue parses. PQexecParams accepts a
    // single statement, so scripts go through plain instead.
    ResultPtr r(PQexecParams(conn_, text.constData(), int(bound.size()), types.data(), values.data(), lengths.data(),
                             formats.data(), 0));
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // On a lost connection there is nothing to undo. Rolling back leaves the savepoint in
        // place, so it is released as well. The failed result in r is kept meanwhile, and raise
        // still finds the original error in it.
        if (guarded && PQstatus(conn_) == CONNECTION_OK) {
            ResultPtr(PQexec(conn_, "ROLLBACK TO SAVEPOINT korva_statement"));
            ResultPtr(PQexec(conn_, "RELEASE SAVEPOINT korva_statement"));
        }
        raise(sql, r.get());
    }
    // Released on success too; otherwise each statement would leave one more savepoint in the
    // transaction.
    if (guarded) ResultPtr(PQexec(conn_, "RELEASE SAVEPOINT korva_statement"));
    return Result{std::move(r)};
}

ResultSet PgSession::select(const QString& sql, const QVector<QVariant>& params) {
    const Result res = run(sql, params);
    const PGresult* r = res.r.get();
    ResultSet out;
    const int cols = PQnfields(r), rows = PQntuples(r);
    std::vector<Oid> types(cols);
    for (int c = 0; c < cols; ++c) {
        types[c] = PQftype(r, c);
        Column col;
        col.name = columnName(PQfname(r, c));
        col.type = fieldTypeOf(types[c]);
        // A NUMBER(p) column (scale 0) is a whole-number field, as the embedded engine types it.
        const int mod = PQfmod(r, c);
        // The modifier packs precision and scale plus 4: for NUMERIC(10,2) it is 655366, and
        // 655362 gives 10 in the upper 16 bits and 2 in the lower. A numeric without precision has
        // -1 and stays Float with no declared type.
        if (types[c] == kNumeric && mod >= 4) {
            const int precision = ((mod - 4) >> 16) & 0xffff, scale = (mod - 4) & 0xffff;
            col.declType = QString("NUMBER(%1,%2)").arg(precision).arg(scale);
            if (scale == 0) col.type = FieldType::Integer;
        }
        out.columns.push_back(col);
    }
    out.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        QVector<QVariant> row(cols);
        for (int c = 0; c < cols; ++c) row[c] = cellValue(r, i, c, types[c]);
        out.rows.push_back(std::move(row));
    }
    return out;
}

qint64 PgSession::execute(const QString& sql, const QVector<QVariant>& params) {
    const Result res = run(sql, params);
    // The count comes as text, "3" for three rows, and is empty for commands that touch no rows,
    // which reads as 0.
    return QByteArray(PQcmdTuples(res.r.get())).toLongLong();
}

void PgSession::plain(const QString& sql) {
    // PQexec accepts several statements in one text and returns the result of the last one run.
    // Outside a transaction block the server runs them as one transaction, unless the text has
    // transaction commands of its own.
    ResultPtr r(PQexec(conn_, sql.toUtf8().constData()));
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // An empty text is not an error here, so an empty script passes.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) raise(sql, r.get());
}

void PgSession::executeScript(const QString& sql) {
    // As a statement: inside a transaction a failure undoes the script alone.
    const bool guarded = inTransaction();
    if (guarded) plain("SAVEPOINT korva_statement");
    try {
        plain(sql);
    } catch (...) {
        // The savepoint is undone by direct calls whose outcome is ignored, so the script's own
        // error is the one rethrown.
        if (guarded && PQstatus(conn_) == CONNECTION_OK) {
            ResultPtr(PQexec(conn_, "ROLLBACK TO SAVEPOINT korva_statement"));
            ResultPtr(PQexec(conn_, "RELEASE SAVEPOINT korva_statement"));
        }
        throw;
    }
    if (guarded) plain("RELEASE SAVEPOINT korva_statement");
}

bool PgSession::inTransaction() const {
    const PGTransactionStatusType t = PQtransactionStatus(conn_);
    // A failed transaction still counts as open, since it needs a rollback. An idle session or a
    // lost connection gives false, so callers do not try to roll back on a dead link.
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

// These three use plain and not run: a COMMIT wrapped in the statement savepoint would destroy
// that savepoint before its release.
void PgSession::begin() { plain("BEGIN"); }
void PgSession::commit() { plain("COMMIT"); }
void PgSession::rollback() { plain("ROLLBACK"); }

}  // namespace db
