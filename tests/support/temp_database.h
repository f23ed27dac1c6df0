#pragma once
// A fresh database built from db/schema (and the demo plant when asked) in a temporary folder, with the
// module's "Data_Base" working on it.
#include <QTemporaryDir>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace korva::test {

// The host's session on a database file: its connection with the user, the session's NLS set and (on
// the demo plant) company 1.
db::ConnectionPtr openHostSession(const QString& path, const QString& user, bool demo = true);

class TempDatabase {
public:
    explicit TempDatabase(bool demo = true, const QString& user = "FATURISTA");
    ~TempDatabase();

    QString path() const { return path_; }
    // The host's session (owns the handle).
    db::Connection& host() { return *host_; }
    db::ConnectionPtr hostPtr() { return host_; }
    // The module's database component, adopting the host's handle and installed as the default one.
    db::Database& database() { return *database_; }

private:
    QTemporaryDir dir_;
    QString path_;
    db::ConnectionPtr host_;
    std::unique_ptr<db::Database> database_;
};

}  // namespace korva::test
