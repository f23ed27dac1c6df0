// KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR(cheque): cancels a write-off by post-dated cheques. A cheque pays the
// write-off rows it is linked to, and those rows may be paid by other cheques of the same operation, so the
// whole operation goes: every write-off row linked to the cheque (which reopens its title by the settling
// rule), every link of those rows, and every cheque so left paying nothing.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void excluir(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant cheque = c.arg(0);
    conn.execute("CREATE TEMP TABLE IF NOT EXISTS WORK_CHEQUE_EXCLUIDO (ID NUMBER, CHEQUE NUMBER)");
    conn.execute("DELETE FROM WORK_CHEQUE_EXCLUIDO");
    conn.execute(
        "INSERT INTO WORK_CHEQUE_EXCLUIDO (ID, CHEQUE)\n"
        " SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE, L.SEQUENCIAL_CHEQUE_PRE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L\n"
        "  WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE\n"
        "                                            WHERE SEQUENCIAL_CHEQUE_PRE = :C)",
        {{"C", cheque}});
    conn.execute("DELETE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT ID FROM WORK_CHEQUE_EXCLUIDO)");
    conn.execute("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT ID FROM WORK_CHEQUE_EXCLUIDO)");
    conn.execute(
        "DELETE FROM KORVA_FIN.CHEQUE_PRE\n"
        " WHERE (SEQUENCIAL_CHEQUE_PRE = :C OR SEQUENCIAL_CHEQUE_PRE IN (SELECT CHEQUE FROM WORK_CHEQUE_EXCLUIDO))\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L\n"
        "                    WHERE L.SEQUENCIAL_CHEQUE_PRE = KORVA_FIN.CHEQUE_PRE.SEQUENCIAL_CHEQUE_PRE)",
        {{"C", cheque}});
    conn.execute("DELETE FROM WORK_CHEQUE_EXCLUIDO");
}

}  // namespace

void registerPkgChequePre(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", {"P_SEQUENCIAL_CHEQUE_PRE"}, excluir));
}

}  // namespace dbroutines
