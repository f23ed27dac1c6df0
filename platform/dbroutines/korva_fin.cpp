// KORVA_FIN functions outside packages. PARCELA: the receivable's installment number in three digits, its
// place among the receivables of the same note by due date and number ("001" without a note).
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerKorvaFin(db::RoutineRegistry& r) {
    r.add(function(
        "KORVA_FIN.PARCELA", 1, 1,
        [](RoutineCall& c) -> QVariant {
            const QVariant n = c.connection().scalar(
                "SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER O, "
                "       KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TITULO_RECEBER X "
                " WHERE R.SEQUENCIAL_TITULO_RECEBER = :S AND R.SEQUENCIAL_NOTA_SAIDA IS NOT NULL "
                "   AND O.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                "   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                "   AND X.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_RECEBER "
                "   AND (X.DATA_VENCIMENTO < T.DATA_VENCIMENTO OR (X.DATA_VENCIMENTO = T.DATA_VENCIMENTO AND "
                "        X.SEQUENCIAL_TITULO_RECEBER <= T.SEQUENCIAL_TITULO_RECEBER))",
                {{"S", c.arg(0)}});
            const int parcela = n.toInt() > 0 ? n.toInt() : 1;
            return QString::number(parcela).rightJustified(3, QLatin1Char('0'));
        },
        {"P_SEQUENCIAL_TITULO_RECEBER"}));
}

}  // namespace dbroutines
