#include "platform/db/database.h"

#include "platform/db/engine.h"
#include "platform/db/format.h"
#include "platform/db/query.h"


namespace db {

namespace {
Database* g_default = nullptr;
}

Database* defaultDatabase() { return g_default; }
void setDefaultDatabase(Database* db) { g_default = db; }

Database::Database(const QString& name) : name_(name) {}

Database::~Database() {
    for (Query* q : dataSets_) q->setDatabase(nullptr);
    if (g_default == this) g_default = nullptr;
}

void Database::setParamsText(const QString& text) {
    params_.clear();
    for (const QString& line : splitLines(text)) {
        if (!line.isEmpty()) params_ << line;
    }
}

QString Database::paramValue(const QString& name) const {
    for (const QString& line : params_) {
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
    }
    return {};
}

void Database::setHandle(sqlite3* handle) {
    if (!handle) {
        conn_.reset();
        sibling_.reset();
        inTransaction_ = false;
        return;
    }
    conn_ = Connection::adopt(handle);
    sibling_.reset();
}

void Database::setSession(const SessionHandle* session) {
    if (!session) {
        setHandle(nullptr);
        return;
    }
    conn_ = Connection::adopt(session);
    sibling_.reset();
}

sqlite3* Database::handle() const { return conn_ ? conn_->handle() : nullptr; }

void Database::open() {
    if (conn_) return;
    const QString file = paramValue("SERVER NAME");
    if (file.isEmpty()) throw DatabaseError(0, "No database named in the parameter \"SERVER NAME\"");
    conn_ = Connection::open(file, false);
    const QString user = paramValue("USER NAME");
    if (!user.isEmpty()) conn_->setSessionValue("USER", user.toUpper());
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            conn_.reset();
            throw;
        }
    }
}

void Database::close() {
    closeDataSets();
    conn_.reset();
    sibling_.reset();
    inTransaction_ = false;
}

Connection& Database::connection() const {
    if (!conn_) throw DatabaseError(0, QString("Database %1 is not connected").arg(name_));
    return *conn_;
}

void Database::startTransaction() {
    // A transaction the engine took back (a full disk) is over, whatever the window did not hear of it.
    if (inTransaction_ && !connection().inTransaction()) inTransaction_ = false;
    if (inTransaction_) throw DatabaseError(0, "Transaction already active");
    connection().begin();
    inTransaction_ = true;
}

void Database::commit() {
    // A window's save run inside a whole save joins it: its commit leaves the transaction to the whole
    // save's own commit.
    if (connection().commitsHeld() && connection().inTransaction()) return;
    // Committed or, when the commit failed, rolled back: either way the transaction is over.
    inTransaction_ = false;
    connection().commit();
}

void Database::rollback() {
    inTransaction_ = false;
    connection().rollback();
}

void Database::autonomous(const std::function<void(Connection&)>& work) {
    Connection& main = connection();
    if (!sibling_) sibling_ = main.openSibling();
    // The sibling sees the session's current company and user as they are now.
    for (const char* key : {"USER", "USER_ID", "EMPRESA"}) sibling_->setSessionValue(key, main.sessionValue(key));
    work(*sibling_);
}

void Database::attach(Query* q) {
    if (!dataSets_.contains(q)) dataSets_.append(q);
}

void Database::detach(Query* q) { dataSets_.removeAll(q); }

void Database::closeDataSets() {
    const auto sets = dataSets_;
    for (Query* q : sets) q->close();
}

WholeSave::WholeSave(Database& db) : db_(db) {
    Connection& c = db.connection();
    own_ = !c.inTransaction();
    if (own_)
        db.startTransaction();
    else
        c.engine().savepoint(QStringLiteral("korva_whole_save"));
    held_.emplace(c);
}

void WholeSave::commit() {
    held_.reset();
    done_ = true;
    if (own_)
        db_.commit();
    else if (db_.connection().inTransaction())
        db_.connection().engine().releaseSavepoint(QStringLiteral("korva_whole_save"));
}

WholeSave::~WholeSave() {
    held_.reset();
    if (done_) return;
    try {
        Connection& c = db_.connection();
        if (own_) {
            db_.rollback();
        } else if (c.inTransaction()) {
            c.engine().rollbackToSavepoint(QStringLiteral("korva_whole_save"));
            c.engine().releaseSavepoint(QStringLiteral("korva_whole_save"));
        }
    } catch (const std::exception&) {
        // The work ended the transaction itself (a rollback of its own): nothing is left to take back.
    }
}

}  // namespace db
