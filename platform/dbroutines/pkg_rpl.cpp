// KORVA.PKG_RPL: the session's replication mode around writes that must reach a replicated installation.
// The mode is session state; every switch is counted so that callers' pairing can be checked.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {
void switchMode(RoutineCall& c, int on) {
    db::Connection& conn = c.connection();
    conn.setSessionValue("REPLICATION_MODE", on);
    const QString counter = on ? "REPLICATION_ENABLED_COUNT" : "REPLICATION_DISABLED_COUNT";
    conn.setSessionValue(counter, conn.sessionValue(counter).toLongLong() + 1);
}
}  // namespace

void registerPkgRpl(db::RoutineRegistry& r) {
    r.add(procedure("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", {}, [](RoutineCall& c) { switchMode(c, 1); }));
    r.add(procedure("KORVA.PKG_RPL.DISABLE_REPLICATION_MODE", {}, [](RoutineCall& c) { switchMode(c, 0); }));
    r.add(function("KORVA.PKG_RPL.GET_REPLICATION_MODE", 0, 0, [](RoutineCall& c) {
        return QVariant(c.connection().sessionValue("REPLICATION_MODE").toLongLong());
    }));
}

}  // namespace dbroutines
