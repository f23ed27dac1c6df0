// KORVA.PKG_KORVA: the session's current company and user, and the user's insert/update/delete denials.
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// The denial flag of the session's user in KORVA.USUARIO_PERMISSAO; NULL when the user has no row.
QVariant denial(RoutineCall& c, const char* column) {
    db::Connection& conn = c.connection();
    return conn.scalar(QString("SELECT %1 FROM KORVA.USUARIO_PERMISSAO WHERE USUARIO = :U").arg(column),
                       {{"U", conn.user()}});
}

}  // namespace

void registerPkgKorva(db::RoutineRegistry& r) {
    r.add(onlyReads(procedure("KORVA.PKG_KORVA.SET_EMPRESA", {"P_EMPRESA"}, [](RoutineCall& c) {
        if (c.isNull(0)) db::raiseApplicationError(20001, "Empresa não informada.");
        c.connection().setSessionValue("EMPRESA", qint64(c.number(0)));
    })));
    r.add(onlyReads(function("KORVA.PKG_KORVA.GET_EMPRESA", 0, 0,
                             [](RoutineCall& c) { return c.connection().sessionValue("EMPRESA"); })));
    // The application user on whose behalf the session works (set before posting documents).
    r.add(onlyReads(procedure("KORVA.PKG_KORVA.SET_USUARIO", {"P_USUARIO"}, [](RoutineCall& c) {
        c.connection().setSessionValue("USUARIO_APLICACAO", c.text(0).toUpper());
    })));
    r.add(onlyReads(function("KORVA.PKG_KORVA.GET_USUARIO", 0, 0, [](RoutineCall& c) {
        const QVariant v = c.connection().sessionValue("USUARIO_APLICACAO");
        return v.isNull() ? QVariant(c.connection().user()) : v;
    })));
    for (const char* coluna : {"NO_INSERT", "NO_UPDATE", "NO_DELETE"})
        r.add(onlyReads(function(QString("KORVA.PKG_KORVA.GET_") + coluna, 0, 0,
                                 [coluna](RoutineCall& c) { return denial(c, coluna); })));
}

}  // namespace dbroutines
