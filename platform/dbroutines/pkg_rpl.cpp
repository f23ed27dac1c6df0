// KORVA.PKG_RPL: the session's replication mode around writes that must reach a replicated installation.
// The mode is session state, kept per database: called as "...@LINK" a switch is the linked database's
// ("REPLICATION_MODE@LINK"). Every switch is counted so that callers' pairing can be checked.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {
void switchMode(RoutineCall& c, int on) {
    db::Connection& conn = c.connection();
    conn.setSessionValue(c.table("REPLICATION_MODE"), on);
    const QString counter = c.table(on ? "REPLICATION_ENABLED_COUNT" : "REPLICATION_DISABLED_COUNT");
    conn.setSessionValue(counter, conn.sessionValue(counter).toLongLong() + 1);
}
}  // namespace

void registerPkgRpl(db::RoutineRegistry& r) {
    for (auto [name, on] : {std::pair{"KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", 1},
                            std::pair{"KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", 0}}) {
        db::Routine p = onlyReads(procedure(name, {}, [on](RoutineCall& c) { switchMode(c, on); }));
        p.throughLink = true;
        r.add(p);
    }
    r.add(onlyReads(function("KORVA.PKG_RPL.GET_REPLICATION_MODE", 0, 0, [](RoutineCall& c) {
        return QVariant(c.connection().sessionValue("REPLICATION_MODE").toLongLong());
    })));
}

}  // namespace dbroutines
