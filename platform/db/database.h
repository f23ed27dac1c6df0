#pragma once
// The module's database component (`Database1`, named "Data_Base"): a parameter list of name=value lines,
// a session that is either adopted (the host's handle) or opened from the parameters (then the
// after-connect hook runs), the datasets attached to it, and transactions as the windows expect them
// (autocommit outside an explicit transaction; a block that commits inside ends it).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/connection.h"

namespace db {

class Query;

class Database {
public:
    explicit Database(const QString& name = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const { return name_; }
    void setDatabaseName(const QString& n) { name_ = n; }

    // Parameter list: "NAME=value" lines.
    QStringList& params() { return params_; }
    const QStringList& params() const { return params_; }
    void setParamsText(const QString& text);
    QString paramValue(const QString& name) const;  // case-insensitive, empty when missing

    // Adopting a handle is no connect of our own: the after-connect hook does not run and dropping the
    // handle does not close the session. nullptr drops it.
    void setHandle(sqlite3* handle);
    sqlite3* handle() const;
    // As setHandle, for the session a host hands over on either engine (see SessionHandle).
    void setSession(const SessionHandle* session);

    // A connection of our own from the parameter list ("SERVER NAME" is the database file).
    void open();
    void close();  // closes the attached datasets, then drops or closes the session
    bool connected() const { return bool(conn_); }
    std::function<void(Database&)> afterConnect;

    Connection& connection() const;  // raises when not connected
    ConnectionPtr connectionPtr() const { return conn_; }

    // Transactions: outside startTransaction every statement commits at once.
    bool inTransaction() const { return inTransaction_; }
    void startTransaction();
    void commit();
    void rollback();

    // Work on a connection of its own that commits at once and survives this session's rollback, and whose
    // writes to the log tables never wait for this session's open transaction.
    void autonomous(const std::function<void(Connection&)>& work);

    // Attached datasets.
    void attach(Query* q);
    void detach(Query* q);
    const QList<Query*>& dataSets() const { return dataSets_; }
    void closeDataSets();

private:
    QString name_;
    QStringList params_;
    ConnectionPtr conn_;
    ConnectionPtr sibling_;
    bool inTransaction_ = false;
    QList<Query*> dataSets_;
};

// One save, committed once by commit() or rolled back whole when it is left without (an exception). Inside a
// transaction already open it joins it under a savepoint: a failure takes back its own work alone and the
// transaction's owner commits the rest. Commits inside the blocks, routines and window saves run meanwhile
// are held.
class WholeSave {
public:
    explicit WholeSave(Database& db);
    ~WholeSave();
    WholeSave(const WholeSave&) = delete;
    WholeSave& operator=(const WholeSave&) = delete;
    void commit();

private:
    Database& db_;
    bool own_ = false, done_ = false;
    std::optional<Connection::HeldCommits> held_;
};

// The module's "Data_Base": set by the data module when it is created.
Database* defaultDatabase();
void setDefaultDatabase(Database* db);

}  // namespace db
