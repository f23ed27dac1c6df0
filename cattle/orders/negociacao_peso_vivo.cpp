/*
 * Reads and stores the live-weight negotiation of an order's slaughter lots. lotesNegociacao joins
 * what is stored on each lot with carcass weights and slaughter discounts summed by the database,
 * then derives the net weight and the yield in memory; gravaNegociacaoLote writes back just the
 * two typed values.
 */
#include "cattle/orders/negociacao_peso_vivo.h"

#include "cattle/orders/lote_abate_calculo.h"
#include "platform/db/connection.h"

namespace lotes {

QList<LoteNegociacao> lotesNegociacao(db::Connection& conn, double idOrdem) {
    // The two sums are separate scalar subqueries because joining carcasses and occurrences in one
    // query would multiply their rows and inflate both totals.
    const db::ResultSet rs = conn.select(
        "SELECT L.ID_LOTE_ABATE, L.SEQUENCIA, NVL(L.PESO_FAZENDA, 0), NVL(L.RENDIMENTO_NEGOCIADO, 0), "
        "(SELECT NVL(SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)), 0) FROM KORVA_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE), "
        "(SELECT NVL(SUM(O.DESCONTO_QUILOS), 0) FROM KORVA_PEC.REGISTRO_ABATE R, KORVA_PEC.REGISTRO_ABATE_OCORRENCIA O "
        " WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE), L.DATA_LIBERACAO_FAT "
        "FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = :O ORDER BY L.SEQUENCIA, L.ID_LOTE_ABATE",
        {{"O", idOrdem}});
    QList<LoteNegociacao> lista;
    for (const auto& r : rs.rows) {
        LoteNegociacao l;
        l.idLote = r[0].toDouble();
        l.sequencia = r[1].toDouble();
        l.pesoFazenda = r[2].toDouble();
        l.rendimentoNegociado = r[3].toDouble();
        l.pesoAbate = r[4].toDouble();
        l.descontoQuilos = r[5].toDouble();
        // A farm weight of 15000 with 120 of discounts gives a net weight of 14880.
        l.pesoFazendaLiquido = l.pesoFazenda - l.descontoQuilos;
        l.rendimento = rendimento(l.pesoFazenda, l.descontoQuilos, l.pesoAbate);
        l.dataLiberacaoFat = r[6];
        lista << l;
    }
    return lista;
}

QString gravaNegociacaoLote(db::Connection& conn, double idLote, double pesoFazenda, double rendimentoNegociado) {
    const db::ResultSet rs = conn.select(
        "SELECT NVL(PESO_FAZENDA, 0), DATA_LIBERACAO_FAT FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", idLote}});
    if (rs.rows.isEmpty()) return {};
    // The weight alone decides whether anything changed, and it is compared before the release
    // date, so a released lot saved with its stored weight gives no refusal.
    if (rs.rows[0][0].toDouble() == pesoFazenda) return {};
    if (!rs.rows[0][1].isNull())
        return "Atenção! Operção não permitida, os dados da negociação não podem ser alterados com o Lote Liberado para "
               "Faturamento!";
    conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET PESO_FAZENDA = :P, RENDIMENTO_NEGOCIADO = :R WHERE ID_LOTE_ABATE = :L",
                 {{"P", pesoFazenda}, {"R", rendimentoNegociado}, {"L", idLote}});
    return {};
}

}  // namespace lotes
