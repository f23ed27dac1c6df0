// KORVA_NFE.PKG_NOTA_FISCAL and KORVA_NFE.PKG_ITEM_NOTA: the typeable slip line of a note, the cancellation
// data of a note, and the rebuild of an e-invoice row and its items from the source note (used before an EPEC
// note is sent again).
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {
const char* kNotaEmGeracao = "KORVA_NFE.GERAR_NFE.ID_NOTA_FISCAL";
}

void registerPkgNotaFiscal(db::RoutineRegistry& r) {
    // The line of the first receivable of the outgoing note that has one; null when none.
    r.add(function("KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA", 1, 1, [](RoutineCall& c) {
        return c.connection().scalar(
            "SELECT MIN(T.LINHA_DIGITAVEL) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = :S "
            "   AND T.LINHA_DIGITAVEL IS NOT NULL",
            {{"S", c.arg(0)}});
    }, {"P_SEQUENCIAL_NOTA"}));

    // Rebuilds the e-invoice row of the source note: its items are dropped (each is generated again by
    // GERAR_ITEM_NFE, which adds to the note rebuilt last in the session) and its creation stamp renewed.
    // Ends with a commit, as the package does.
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE", {"P_SEQUENCIAL_NOTA", "P_ORIGEM", "P_GERAR"},
                    [](RoutineCall& c) {
                        db::Connection& conn = c.connection();
                        const QVariant id = conn.scalar(
                            "SELECT MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL WHERE SEQUENCIAL_NOTA = :S AND ORIGEM = :O",
                            {{"S", c.arg(0)}, {"O", c.arg(1)}});
                        if (id.isNull())
                            throw db::DatabaseError(20001, "ORA-20001: Nota de origem não encontrada para gerar a NF-e.");
                        conn.execute("DELETE FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = :ID", {{"ID", id}});
                        conn.execute("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CRIACAO = SYSDATE WHERE ID_NOTA_FISCAL = :ID",
                                     {{"ID", id}});
                        conn.setSessionValue(kNotaEmGeracao, id);
                    },
                    true));

    r.add(procedure("KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE", {"P_ITEM", "P_ORIGEM", "P_GERAR"},
                    [](RoutineCall& c) {
                        db::Connection& conn = c.connection();
                        const QVariant id = conn.sessionValue(kNotaEmGeracao);
                        if (id.isNull())
                            throw db::DatabaseError(20002, "ORA-20002: Nenhuma NF-e em geração para o item.");
                        conn.execute("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, ORIGEM, ID_ITEM_ORIGEM, "
                                     "DATA_GERACAO) VALUES (KORVA_NFE.SQ_ITEM_NOTA.NEXTVAL, :ID, :O, :I, SYSDATE)",
                                     {{"ID", id}, {"O", c.arg(1)}, {"I", c.arg(0)}});
                    },
                    true));

    // Records the cancellation data of a note (its situation is the caller's, once the authority answered).
    r.add(procedure("KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE",
                    {"ID_NOTA_FISCAL", "REIMPRIME_NOTA", "JUSTIFICATIVA", "DATA_CANCELAMENTO", "MOTIVO_CANCELAMENTO",
                     "ID_RECEPCAO_FISICA", "SEQUENCIA_PEDIDO_DESTINO"},
                    [](RoutineCall& c) {
                        db::Connection& conn = c.connection();
                        if (conn.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID",
                                        {{"ID", c.arg(0)}})
                                .toInt() == 0)
                            throw db::DatabaseError(20003, "ORA-20003: Nota fiscal não encontrada para cancelamento.");
                        conn.execute("UPDATE KORVA_NFE.NOTA_FISCAL SET REIMPRIME_NOTA = :R, JUSTIFICATIVA_CANCELAMENTO = :J,\n"
                                     "       DATA_CANCELAMENTO = :D, MOTIVO_CANCELAMENTO = :M, ID_RECEPCAO_FISICA = :RF,\n"
                                     "       SEQUENCIA_PEDIDO_DESTINO = :PD, USUARIO_CANCELAMENTO = USER\n"
                                     " WHERE ID_NOTA_FISCAL = :ID",
                                     {{"R", c.arg(1)}, {"J", c.arg(2)}, {"D", c.arg(3)}, {"M", c.arg(4)},
                                      {"RF", c.arg(5)}, {"PD", c.arg(6)}, {"ID", c.arg(0)}});
                    }));

    // 1 when a product of the material is made of other products (a composition kept only virtually).
    r.add(function("KORVA_MAT.COMPOSICAO_VIRTUAL", 1, 1, [](RoutineCall& c) {
        return QVariant(c.connection()
                                .scalar("SELECT COUNT(*) FROM KORVA_VEN.PRODUTO P, KORVA_VEN.COMPOSICAO C "
                                        " WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_MATERIAL = :M",
                                        {{"M", c.arg(0)}})
                                .toInt() > 0
                            ? 1
                            : 0);
    }, {"P_CODIGO_MATERIAL"}));
}

}  // namespace dbroutines
