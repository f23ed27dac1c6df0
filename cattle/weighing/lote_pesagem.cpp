#include "cattle/weighing/lote_pesagem.h"

#include <cmath>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"

LotePesagem lotePorId(double idLote) {
    LotePesagem l;
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT L.ID_LOTE_ABATE, (SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I WHERE "
        "I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO), L.DATA_INICIO, L.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA, O.DATA_ABATE "
        "FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "WHERE L.ID_LOTE_ABATE = :L",
        {{"L", idLote}});
    if (rs.rows.isEmpty()) return l;
    const auto& r = rs.rows[0];
    l.idLote = r[0].toDouble();
    l.quantidadePrevista = r[1].toDouble();
    if (!r[2].isNull()) l.dataInicio = db::fromJulian(r[2].toDouble());
    l.idOrdem = r[3].toDouble();
    l.empresa = r[4].toDouble();
    if (!r[5].isNull()) l.dataAbate = db::fromJulian(r[5].toDouble()).date();
    return l;
}

LotePesagem loteAtualDetalhe() {
    if (!F_OrdemCompraDetalhe) return {};
    return lotePorId(F_OrdemCompraDetalhe->idLoteAtual());
}

double arredondaMeioQuilo(double x) {
    // The value's decimal form to 15 significant digits, so that a sum such as 120.49999999999999 reads 120.5.
    x = QString::number(x, 'g', 15).toDouble();
    const double inteiro = std::trunc(x);
    const double f = std::round((x - inteiro) * 1e12) / 1e12;
    if (f == 0) return x;
    if (f > 0.5) return inteiro + 1;
    return inteiro + 0.5;
}
