/*
 * Decides the state of the settlement button from the order's lot prices, its settlements and its
 * status, using two reads and no writes.
 */
#include "cattle/orders/ordem_compra_botao_acerto.h"

#include "platform/db/connection.h"

EstadoBotaoAcerto estadoBotaoAcerto(db::Connection& conn, double idOrdem, const QString& situacao) {
    const int completos =
        conn.scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE_PRECO P "
                    "JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
                    "WHERE L.ID_ORDEM_COMPRA_GADO = :O AND P.VALOR_UNITARIO IS NOT NULL "
                    "AND P.ID_ESPECIE_GADO_NOTA IS NOT NULL AND P.ESPECIE_PAUTA IS NOT NULL "
                    "AND P.DESCONTO IS NOT NULL AND P.PESO_LIQUIDO IS NOT NULL",
                    {{"O", idOrdem}})
            .toInt();
    // One price row with all five values filled is enough to go on.
    if (completos == 0) return EstadoBotaoAcerto::Desabilita;
    // Per closed flag the latest note of the order's settlements; a settlement without a note sorts last.
    const db::ResultSet rs = conn.select(
        "SELECT NVL(A.ENCERRADO, 0), MAX(N.SEQUENCIAL_NOTA_ENTRADA) NOTA FROM KORVA_PEC.ACERTO A "
        "LEFT JOIN KORVA_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO "
        "WHERE A.ID_ORDEM_COMPRA_GADO = :O GROUP BY NVL(A.ENCERRADO, 0) ORDER BY NOTA NULLS LAST",
        {{"O", idOrdem}});
    if (rs.rows.isEmpty()) return EstadoBotaoAcerto::Desabilita;
    if (situacao != "AC") return EstadoBotaoAcerto::Mantem;
    // Rows come by ascending note, nulls last, so a null here means no settlement has a note. With
    // an open group at note 50 and a closed one at 80, the open one comes first and the result is
    // Mantem; a closed group at 40 would give Habilita.
    const auto& primeira = rs.rows.first();
    if (primeira.value(1).isNull() || primeira.value(0).toInt() == 1) return EstadoBotaoAcerto::Habilita;
    return EstadoBotaoAcerto::Mantem;
}
