#pragma once
// The database's own procedures and functions (the KORVA packages), registered by qualified name and
// reachable from SQL (as functions), from anonymous blocks and from stored-procedure components.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>

namespace db {

class Connection;
struct ResultSet;

class RoutineCall {
public:
    RoutineCall(Connection& conn, QVector<QVariant> args, QString link = {})
        : conn_(conn), args_(std::move(args)), link_(std::move(link)) {}
    Connection& connection() const { return conn_; }
    // For a routine that works through links (Routine::throughLink) called as "proc@LINK": the link, upper
    // case; its statements name their tables "TABLE@LINK" on the caller's own connection. Empty otherwise.
    const QString& link() const { return link_; }
    // "TABLE" or "TABLE@LINK" as this call must name it.
    QString table(const QString& name) const { return link_.isEmpty() ? name : name + "@" + link_; }
    int count() const { return int(args_.size()); }
    QVariant arg(int i) const { return i < args_.size() ? args_[i] : QVariant(); }
    bool isNull(int i) const { return arg(i).isNull() || !arg(i).isValid(); }
    QString text(int i) const;
    double number(int i) const;
    // Output and input/output parameters of procedures.
    void setOut(int i, const QVariant& v);
    const QVector<QVariant>& args() const { return args_; }

private:
    Connection& conn_;
    QVector<QVariant> args_;
    QString link_;
};

struct Routine {
    enum class Kind { Function, Procedure, TableFunction };
    QString name;  // qualified, upper case: "KORVA.PKG_KORVA.GET_EMPRESA"
    Kind kind = Kind::Function;
    QStringList params;  // parameter names for named notation (upper case); may be empty
    int minArgs = 0;
    int maxArgs = 0;  // -1: any
    bool commits = false;  // the routine ends with a commit of its own (blocks then commit, see Connection)
    // The routine writes no table, at most this session's own values: a block outside a transaction that
    // calls only such routines and reads takes no write lock, so it never waits for another workstation.
    bool readsOnly = false;
    // Called as "proc@LINK", the routine runs on the caller's connection and names the link's tables
    // itself (RoutineCall::link), so it sees and joins the caller's open transaction on both files.
    // Otherwise such a call runs on a connection of its own to the link's file.
    bool throughLink = false;
    std::function<QVariant(RoutineCall&)> fn;
    std::function<ResultSet(RoutineCall&)> tableFn;
};

class RoutineRegistry {
public:
    static RoutineRegistry& instance();

    void add(Routine r);
    // Qualified or not, any case. "KORVA.PKG_KORVA.GET_EMPRESA", "pkg_korva.get_empresa" and
    // "get_empresa" all find the routine; an unqualified name that two schemas share finds none.
    const Routine* find(const QString& name) const;
    QList<const Routine*> all() const;
    // The name under which a function is registered in SQLite ("KORVA__PKG_KORVA__GET_EMPRESA").
    static QString sqlName(const Routine& r);

private:
    std::map<QString, Routine> byName_;  // node-based: pointers stay valid as routines are added
    QHash<QString, QStringList> bySuffix_;
};

// Defined by platform/dbroutines: adds every routine of the KORVA packages.
void installStandardRoutines(RoutineRegistry& registry);

}  // namespace db
