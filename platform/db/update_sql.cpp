/*
 * Writes cached rows back through the modify, insert or delete text of the object. apply() asks
 * prepared() for the statement of the wanted kind, which maps the text once and ties each
 * parameter to a field of the query. A plain statement on a connection with an SQLite handle is
 * then bound and stepped directly; anything else runs as text through the connection. Prepared
 * statements live in one slot per kind, kept for the length of a batch and otherwise dropped after
 * each row.
 */
#include "platform/db/update_sql.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/sql_lexer.h"

namespace db {

// One statement ready to run: the engine's statement (plain DML) or, for anything else (blocks), the text
// run through the connection; each parameter bound to a field of the query, new or old value.
struct UpdateSql::Prepared {
    struct Binding {
        QString name;
        int field = -1;  // -1: no such field, null
        bool old = false;
        FieldType type = FieldType::Unknown;
    };
    QString text;
    bool nothing = false;
    Query* query = nullptr;
    Connection* conn = nullptr;
    MappedSql mapped;
    // Owned here and finalized with the slot. Null for a block, for a text that writes nothing and
    // on a connection without an SQLite handle.
    sqlite3_stmt* stmt = nullptr;
    QVector<Binding> bindings;  // by position of mapped.paramNames (plain DML) or of the text's names

    ~Prepared() {
        if (stmt) sqlite3_finalize(stmt);
    }
};

UpdateSql::UpdateSql(Database* db) : db_(db) {}
UpdateSql::~UpdateSql() = default;

Database* UpdateSql::database() const { return db_ ? db_ : defaultDatabase(); }

bool UpdateSql::writesNothing(const QString& sql) {
    QString solid;
    for (const SqlToken& t : lexSql(sql))
        if (!t.isBlank()) solid += t.text + " ";
    solid = solid.trimmed();
    if (solid.endsWith(';')) solid.chop(1);
    static const QRegularExpression dual("^SELECT\\s+1\\s+FROM\\s+(KORVA\\s*\\.\\s*)?DUAL$",
                                         QRegularExpression::CaseInsensitiveOption);
    return solid.trimmed().isEmpty() || dual.match(solid.trimmed()).hasMatch();
}

void UpdateSql::beginBatch() { ++batch_; }

void UpdateSql::endBatch() {
    // Batches nest: only the outermost end drops the statements, and an end without a begin does
    // nothing.
    if (batch_ > 0 && --batch_ == 0)
        for (auto& p : prepared_) p.reset();
}

UpdateSql::Prepared& UpdateSql::prepared(Query& q, UpdateKind kind) {
    auto& slot = prepared_[int(kind)];
    // Reuse needs an open batch and the same query object, since the bindings hold that query's
    // field positions. Another query replaces the slot.
    if (slot && batch_ > 0 && slot->query == &q) return *slot;
    const SqlLines& lines = kind == UpdateKind::Modify   ? modifySQL
                            : kind == UpdateKind::Insert ? insertSQL
                                                         : deleteSQL;
    auto p = std::make_unique<Prepared>();
    p->text = lines.text();
    p->query = &q;
    p->nothing = writesNothing(p->text);
    if (!p->nothing) {
        Database* db = database();
        if (!db) throw DatabaseError(0, "Update object has no database");
        p->conn = &db->connection();
        p->mapped = p->conn->mapper().map(p->text);
        const bool plain = p->mapped.kind == MappedSql::Kind::Statement;
        // ":NAME" takes the field's new value, ":OLD_NAME" the value as read; a name matching no field is
        // null.
        const QStringList names = plain ? p->mapped.paramNames : parseParameterNames(p->text);
        for (const QString& name : names) {
            Prepared::Binding b;
            b.name = name;
            Field* f = q.findField(name);
            // The whole name is tried first, so a field really called OLD_X gives its new value.
            // Otherwise :OLD_ID loses its first four characters and takes the old value of ID.
            if (!f && name.startsWith("OLD_", Qt::CaseInsensitive)) {
                f = q.findField(name.mid(4));
                b.old = f != nullptr;
            }
            if (f) {
                b.field = f->index();
                b.type = f->dataType();
            }
            p->bindings << b;
        }
        // On a server the statement runs through the connection, mapped as it maps every text.
        if (plain && p->conn->handle()) {
            const QByteArray u = p->mapped.sql.toUtf8();
            if (sqlite3_prepare_v2(p->conn->handle(), u.constData(), int(u.size()), &p->stmt, nullptr) !=
                SQLITE_OK)
                throw DatabaseError(
                    sqlite3_extended_errcode(p->conn->handle()),
                    QString::fromUtf8(sqlite3_errmsg(p->conn->handle())) + "\n" + p->mapped.sql);
        }
    }
    // The slot is filled only once everything has succeeded; a text that fails to map or prepare
    // leaves it as it was.
    slot = std::move(p);
    return *slot;
}

namespace {

// The engine's message with the Oracle code a trigger or routine put in it ("ORA-20001: ...").
[[noreturn]] void raiseEngine(sqlite3* h) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(h));
    static const QRegularExpression ora("ORA-(\\d{5})");
    const auto m = ora.match(text);
    throw DatabaseError(m.hasMatch() ? m.captured(1).toInt() : sqlite3_extended_errcode(h), text);
}

}  // namespace

void UpdateSql::apply(Query& q, const Record& row, UpdateKind kind) {
    Prepared& p = prepared(q, kind);
    // Frees the slot on every way out, exceptions included, when no batch is open. The next row
    // then reads the SQL text afresh.
    struct Release {
        UpdateSql* self;
        UpdateKind kind;
        ~Release() {
            if (self->batch_ == 0) self->prepared_[int(kind)].reset();
        }
    } release{this, kind};
    if (p.nothing) return;
    // A row without kept original values uses its current ones for the :OLD_ parameters.
    const RowValues& oldValues = row.original.isEmpty() ? row.values : row.original;
    auto valueOf = [&](const Prepared::Binding& b) {
        if (b.field < 0) return QVariant();
        return (b.old ? oldValues : row.values).value(b.field);
    };
    int changes = 0;
    if (p.stmt) {
        sqlite3_reset(p.stmt);
        for (int i = 0; i < p.bindings.size(); ++i) {
            const ParamRule rule = p.mapped.paramRules.value(i);
            // SQLite numbers parameters from 1, while the bindings and rules count from 0.
            bindValue(p.stmt, i + 1, p.conn->bindingValue(valueOf(p.bindings[i]), p.bindings[i].type, rule));
        }
        const int rc = [&] {
            const StatementRun run;
            return sqlite3_step(p.stmt);
        }();
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            // Resetting after a failed step leaves that step's error on the handle, where
            // raiseEngine reads it.
            sqlite3_reset(p.stmt);
            raiseEngine(p.conn->handle());
        }
        sqlite3_reset(p.stmt);
        changes = p.conn->changes();
    } else {
        Params params;
        for (const auto& b : p.bindings) params.add(b.name, valueOf(b), b.type);
        p.conn->execute(p.text, &params);
        // A block may do anything, so its count of changed rows is not checked.
        if (p.mapped.kind != MappedSql::Kind::Statement) return;
        changes = p.conn->changes();
    }
    if (kind != UpdateKind::Insert && changes == 0) throw DatabaseError(0, "Update failed");
}

UpdateSql* keyedUpdate(const QString& table, const QString& key, const QStringList& columns,
                       const QHash<QString, QString>& expressions) {
    // For table T, key ID, columns A and B, and the expression NVL(:B, 0) for B, the modify text
    // is "UPDATE T SET A = :A, B = NVL(:B, 0) WHERE ID = :OLD_ID". The insert writes the key from
    // :ID. At least one column is needed, because the lists are joined after a comma or SET. The
    // object starts with no database of its own and so uses the default one.
    auto* u = new UpdateSql();
    QStringList sets, vals;
    for (const QString& c : columns) {
        const QString v = expressions.value(c, ":" + c);
        sets << c + " = " + v;
        vals << v;
    }
    u->insertSQL.setText("INSERT INTO " + table + " (" + key + ", " + columns.join(", ") + ")\nVALUES (:" + key + ", " +
                         vals.join(", ") + ")");
    u->modifySQL.setText("UPDATE " + table + " SET " + sets.join(", ") + "\n WHERE " + key + " = :OLD_" + key);
    u->deleteSQL.setText("DELETE FROM " + table + " WHERE " + key + " = :OLD_" + key);
    return u;
}

}  // namespace db
