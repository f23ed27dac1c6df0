// KORVA_FIN functions outside packages. PARCELA: the receivable's installment number in three digits, its
// place among the receivables of the same note by due date and number ("001" without a note).
// DESCRICAO_TITULO: a stored payable's payee text, its customer's name when it has a customer, else its
// supplier's. And KORVA_MAT.SITUACAO_FORNECEDOR: a supplier's situation ('A' active, 'B' blocked, 'I'
// inactive), active when none is recorded.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerKorvaFin(db::RoutineRegistry& r) {
    r.add(onlyReads(function(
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
        {"P_SEQUENCIAL_TITULO_RECEBER"})));
    r.add(onlyReads(function("KORVA_FIN.DESCRICAO_TITULO", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        return c.connection().scalar(
            "SELECT NVL((SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE),\n"
            " (SELECT F.RAZAO_SOCIAL FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR))\n"
            " FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
            {{"T", c.arg(0)}});
    })));
    r.add(onlyReads(function("KORVA_MAT.SITUACAO_FORNECEDOR", 1, 1, [](RoutineCall& c) -> QVariant {
        if (c.isNull(0)) return {};
        const db::ResultSet r = c.connection().select(
            "SELECT NVL(SITUACAO, 'A') FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F", {{"F", c.arg(0)}});
        return r.rows.isEmpty() ? QVariant() : r.rows[0].value(0);
    })));
}

}  // namespace dbroutines
