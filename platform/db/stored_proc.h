#pragma once
// The stored-procedure / stored-function component: a routine of the database's packages called with the
// component's parameters. Input values go in, Output/InputOutput parameters are written back, and a
// function's value lands in its Result parameter ("Result" unless the window named it otherwise).
#include <QString>
#include <QVariant>

#include "platform/db/params.h"

namespace db {

class Database;
struct Routine;

class StoredProc {
  public:
    explicit StoredProc(Database* db = nullptr);  // nullptr: the module's "Data_Base"

    QString objectName;
    Database* database() const;
    void setDatabase(Database* db) { db_ = db; }

    // Any case, qualified or not ("KORVA.PKG_X.PROC", "pkg_x.proc", "proc"); resolved when run.
    QString storedProcName;
    void setStoredProcName(const QString& name) { storedProcName = name; }

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    Param& paramByName(const QString& name) { return params_.byName(name); }

    // Fills an empty parameter list from the routine's declared parameter names (inputs) and, for a
    // function, a Result parameter. Raises when the routine is unknown.
    void prepare();
    // Runs the routine through an anonymous block on the database's connection.
    void execProc();
    // The function's value after execProc (null for a procedure).
    QVariant result() const;

  private:
    const Routine& routine() const;
    Database* db_;
    Params params_;
};

}  // namespace db
