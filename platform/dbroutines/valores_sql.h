#pragma once
// Routines' values written as expressions a list's statement can carry, so that a list reads them with its
// rows instead of calling a routine (which runs statements of its own) for each row.
#include <QString>

namespace dbroutines {

// KORVA_FIN.VALOR_INDICE: the rate of a money index on the day of a date, read by the index of the rates
// (no rate that day: null).
inline QString valorIndiceSql(const QString& indice, const QString& data) {
    return QStringLiteral("(SELECT CI.VALOR FROM KORVA_FIN.COTACAO_INDICE CI WHERE CI.CODIGO_INDICE = %1 "
                          "AND CI.DATA >= TRUNC(%2) AND CI.DATA < TRUNC(%2) + 1)")
        .arg(indice, data);
}

// What was paid of a payable up to a date (null: every payment): title and invoice payments less reversals.
inline QString valorPagoSql(const QString& titulo, const QString& ate) {
    const QString corte = QStringLiteral(" AND (%1 IS NULL OR TRUNC(DATA) <= TRUNC(%1))").arg(ate);
    auto soma = [&](const char* tabela) {
        return QStringLiteral("NVL((SELECT SUM(VALOR) FROM KORVA_FIN.%1 WHERE SEQUENCIAL_TITULO_PAGAR = %2%3), 0)")
            .arg(QLatin1String(tabela), titulo, corte);
    };
    return "(" + soma("PAGAMENTO_TITULO") + " + " + soma("PAGAMENTO_FATURA") + " - " + soma("ESTORNO_PAGAMENTO_TITULO") +
           ")";
}

}  // namespace dbroutines
