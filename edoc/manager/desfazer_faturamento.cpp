/*
 * Answers two yes/no questions about a note's billing and gives back the retained ICMS-ST units
 * that an outgoing note holds, all on the default connection. The release reads the control rows
 * of the note that the deletion removes, so it has to run first; in the other order it would find
 * nothing to work from.
 */
#include "edoc/manager/desfazer_faturamento.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace edoc::manager {

// The LEFT JOINs keep a note with no outgoing note or order in the result, so situation 'D' alone
// is enough. NVL turns the missing columns into 0, which fails the other two tests. Several joined
// rows only raise the count, hence the test against zero.
bool faturamentoDesfazivel(double idNota) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL N\n"
                       "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                       "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                       " WHERE N.ID_NOTA_FISCAL = :ID\n"
                       "   AND (N.SITUACAO = 'D' OR NVL(NS.SEQUENCIAL_PEDIDO_FATURADO, 0) > 0\n"
                       "        OR NVL(P.REENTREGA, 0) = 1)",
                       {{"ID", idNota}})
               .toInt() > 0;
}

// Inner joins here: a note without an outgoing note or an order counts 0 and answers false.
bool notaDeReentrega(double idNota) {
    return db::defaultDatabase()
               ->connection()
               .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P\n"
                       " WHERE NS.ID_NOTA_FISCAL = :ID AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                       "   AND NVL(P.REENTREGA, 0) = 1",
                       {{"ID", idNota}})
               .toInt() > 0;
}

void liberarControleIcmsSt(double sequencial_nota_saida) {
    db::Connection& c = db::defaultDatabase()->connection();
    db::Query q;
    // DISTINCT makes each incoming note and material pair be handled once, however many control
    // rows this note has for it.
    q.setSql("SELECT DISTINCT C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C\n"
             " WHERE C.SEQUENCIAL_NOTA_SAIDA = :S AND NVL(C.SEQUENCIAL_NOTA_ENTRADA, 0) > 0");
    q.paramByName("S").setValue(sequencial_nota_saida);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QVariant entrada = q.field(0).value(), material = q.field(1).value();
        // One row of another outgoing note, the one with the lowest id, carries the balance of the
        // pair. MIN over no rows gives null, and then the pair is skipped because there is no row
        // to update.
        const QVariant linha = c.scalar(
            "SELECT MIN(ID_CONTROLE_ICMSST_RETIDO) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO\n"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :E AND CODIGO_MATERIAL = :M AND SEQUENCIAL_NOTA_SAIDA <> :S",
            {{"E", entrada}, {"M", material}, {"S", sequencial_nota_saida}});
        if (linha.isNull()) continue;
        // Received minus used by the other notes. With 100 units received, 30 used by others and
        // 20 by this note, the result is 70: this note's 20 are left out of the sum as if already
        // returned.
        const double disponivel =
            c.scalar("SELECT (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_MAT.ITEM_ENTRADA I\n"
                     "          WHERE I.SEQUENCIAL_NOTA_ENTRADA = :E AND I.CODIGO_MATERIAL = :M)\n"
                     "     - (SELECT NVL(SUM(C.UNIDADES_UTILIZADAS), 0) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C\n"
                     "          WHERE C.SEQUENCIAL_NOTA_ENTRADA = :E AND C.CODIGO_MATERIAL = :M\n"
                     "            AND C.SEQUENCIAL_NOTA_SAIDA <> :S) FROM DUAL",
                     {{"E", entrada}, {"M", material}, {"S", sequencial_nota_saida}})
                .toDouble();
        // At zero or below, the row keeps the figure it had.
        if (disponivel > 0)
            c.execute("UPDATE KORVA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :Q "
                      "WHERE ID_CONTROLE_ICMSST_RETIDO = :ID",
                      {{"Q", disponivel}, {"ID", linha}});
    }
}

void excluirControleIcmsSt(double sequencial_nota_saida) {
    db::defaultDatabase()->connection().execute(
        "DELETE FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :S", {{"S", sequencial_nota_saida}});
}

}  // namespace edoc::manager
