// KORVA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG: one row of the slip service's log
// (KORVA_FIN.HISTORICO_PLUGBOLETO) with the title, what was sent and answered, the result and its message,
// the session's user and the time.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void inserir_log(RoutineCall& c) {
    c.connection().execute(
        "INSERT INTO KORVA_FIN.HISTORICO_PLUGBOLETO (ID_HISTORICO_PLUGBOLETO, SEQUENCIAL_TITULO_RECEBER, JSON_ENVIO,\n"
        "       JSON_RETORNO, RESULTADO, MENSAGEM, USUARIO, DATA)\n"
        "VALUES (KORVA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL, :T, :J, :R, :RES, SUBSTR(:M, 1, 4000), USER, SYSDATE)",
        {{"T", c.arg(0)}, {"J", c.arg(1)}, {"R", c.arg(2)}, {"RES", c.arg(3)}, {"M", c.arg(4)}});
}

}  // namespace

void registerPkgHistoricoPlugBoleto(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG",
                    {"P_SEQUENCIAL_TITULO_RECEBER", "P_JSON", "P_JSON_RETORNO", "P_RESULTADO", "P_MENSAGEM"}, inserir_log));
}

}  // namespace dbroutines
