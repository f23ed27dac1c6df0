// KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO: 1 when the session's user may use the write-off type. A type
// listed in KORVA_FIN.TIPO_BAIXA_USUARIO is for the users listed there; a type without rows is open to all.
// KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE: 1 when the type may book into the bank account, by the
// same rule over KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QVariant permissao_usuario(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const int listados =
        conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_BAIXA_USUARIO WHERE CODIGO_TIPO_BAIXA = :C", {{"C", c.arg(0)}})
            .toInt();
    if (listados == 0) return 1;
    return conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_BAIXA_USUARIO\n"
                       " WHERE CODIGO_TIPO_BAIXA = :C AND UPPER(USUARIO) = :U",
                       {{"C", c.arg(0)}, {"U", conn.user()}})
                       .toInt() > 0
               ? 1
               : 0;
}

QVariant permissao_conta_corrente(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const int listadas = conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE WHERE CODIGO_TIPO_BAIXA = :T",
                                     {{"T", c.arg(0)}})
                             .toInt();
    if (listadas == 0) return 1;
    return conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE\n"
                       " WHERE CODIGO_TIPO_BAIXA = :T AND SEQUENCIAL_CONTA_CORRENTE = :C",
                       {{"T", c.arg(0)}, {"C", c.arg(1)}})
                       .toInt() > 0
               ? 1
               : 0;
}

}  // namespace

void registerPkgTipoBaixa(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO", 1, 1, permissao_usuario, {"P_CODIGO_TIPO_BAIXA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE", 2, 2, permissao_conta_corrente,
                   {"P_CODIGO_TIPO_BAIXA", "P_SEQUENCIAL_CONTA_CORRENTE"})));
}

}  // namespace dbroutines
