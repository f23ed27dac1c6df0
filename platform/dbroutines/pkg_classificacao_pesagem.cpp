// KORVA_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE(class, index, date): the class's discount
// value (kept in the company's own currency) in the currency of the index: divided by the index's newest
// rate on or before the date, rounded to 2 places; the value as it stands when the index has no rate (the
// company's own currency) and null for an unknown class.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgClassificacaoPesagem(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE", 3, 3, [](RoutineCall& c) -> QVariant {
        db::Connection& conn = c.connection();
        const QVariant desconto = conn.scalar(
            "SELECT NVL(DESCONTO, 0) FROM KORVA_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :C", {{"C", c.arg(0)}});
        if (!desconto.isValid() || desconto.isNull()) return {};
        const QVariant cotacao = conn.scalar(
            "SELECT VALOR FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :I AND DATA = (SELECT MAX(DATA) FROM "
            "KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = :I AND DATA <= :D AND NVL(VALOR, 0) > 0)",
            {{"I", c.arg(1)}, {"D", c.arg(2)}});
        if (!cotacao.isValid() || cotacao.isNull() || cotacao.toDouble() <= 0) return desconto.toDouble();
        return conn.scalar("SELECT ROUND(:V / :T, 2) FROM DUAL", {{"V", desconto}, {"T", cotacao}});
    })));
}

}  // namespace dbroutines
