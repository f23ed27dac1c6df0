/*
 * Turns a routine name and a parameter list into an anonymous block and runs it on the database's
 * connection. The name is looked up in the shared registry on every prepare and run, so it can
 * change between calls. The block refers to the parameters by name, and the connection gets the
 * list itself, which is where result() later finds the function's value.
 */
#include "platform/db/stored_proc.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/routine_registry.h"

namespace db {

StoredProc::StoredProc(Database* db) : db_(db) {}

Database* StoredProc::database() const { return db_ ? db_ : defaultDatabase(); }

const Routine& StoredProc::routine() const {
    const Routine* r = RoutineRegistry::instance().find(storedProcName.trimmed());
    // An entry registered without a function counts as undeclared, the same as a name that is not
    // found.
    if (!r || !r->fn)
        throw DatabaseError(6550, QString("ORA-06550: PLS-00201: identifier '%1' must be declared")
                                      .arg(storedProcName.trimmed().toUpper()));
    return *r;
}

void StoredProc::prepare() {
    // The lookup comes before the check for a filled list, so an unknown name raises even then. A
    // filled list is kept as it is, also after storedProcName changes.
    const Routine& r = routine();
    if (!params_.isEmpty()) return;
    if (r.kind == Routine::Kind::Function) params_.add("Result").setDirection(ParamDirection::Result);
    for (const QString& name : r.params) params_.add(name);
}

void StoredProc::execProc() {
    const Routine& r = routine();
    Database* db = database();
    if (!db)
        throw DatabaseError(0,
                            QString("%1: no database").arg(objectName.isEmpty() ? "StoredProc" : objectName));
    // When every argument names a declared parameter they go by name (a procedure) or in declared order
    // (a function: SQL has no named notation), else by position in list order.
    QStringList args;
    const Param* resultParam = nullptr;
    // One name that matches no declared parameter turns the whole call positional. The names are
    // compared in upper case, so the registry must declare them that way to match.
    bool named = !r.params.isEmpty();
    for (const Param& p : params_) {
        if (p.direction() == ParamDirection::Result) {
            resultParam = &p;
            continue;
        }
        if (!r.params.contains(p.name().toUpper())) named = false;
    }
    if (named && r.kind == Routine::Kind::Function) {
        int last = -1;
        for (const Param& p : params_)
            if (p.direction() != ParamDirection::Result)
                last = std::max(last, int(r.params.indexOf(p.name().toUpper())));
        // Gaps up to the last argument given are filled with NULL to keep the positions: for
        // declared A, B, C with only A and C in the list, the call reads (:A, NULL, :C). Declared
        // parameters after the last one given are left off.
        for (int i = 0; i <= last; ++i) {
            const Param* p = params_.find(r.params[i]);
            args << (p ? ":" + p->name() : QString("NULL"));
        }
    } else {
        for (const Param& p : params_) {
            if (p.direction() == ParamDirection::Result) continue;
            args << (named ? QString("%1 => :%2").arg(p.name().toUpper(), p.name()) : ":" + p.name());
        }
    }
    const QString call = r.name + "(" + args.join(", ") + ")";
    QString block;
    if (r.kind == Routine::Kind::Function) {
        // Added only after the arguments are built, so that the block has a parameter to assign
        // the function's value to.
        if (!resultParam) params_.add("Result").setDirection(ParamDirection::Result);
        block = QString("BEGIN :%1 := %2; END;").arg(resultParam ? resultParam->name() : "Result", call);
    } else {
        block = "BEGIN " + call + "; END;";
    }
    db->connection().execute(block, &params_);
}

QVariant StoredProc::result() const {
    for (const Param& p : params_)
        if (p.direction() == ParamDirection::Result) return p.value();
    return {};
}

}  // namespace db
