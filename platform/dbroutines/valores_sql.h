#pragma once
// Routines' values written as expressions a list's statement can carry, so that a list reads them with its
// rows instead of calling a routine (which runs statements of its own) for each row. Where a null stands
// for zero or for the server's day, the engine's own COALESCE takes NVL's place: its arguments are numbers,
// dates or a statement's value (never an empty text, which NVL would also take for null), and COALESCE costs
// no function call on each row.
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
        return QStringLiteral("COALESCE((SELECT SUM(VALOR) FROM KORVA_FIN.%1 WHERE SEQUENCIAL_TITULO_PAGAR = %2%3), 0)")
            .arg(QLatin1String(tabela), titulo, corte);
    };
    return "(" + soma("PAGAMENTO_TITULO") + " + " + soma("PAGAMENTO_FATURA") + " - " + soma("ESTORNO_PAGAMENTO_TITULO") +
           ")";
}

// KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO on the row `t` of the payables: value less rebate, less `pago`
// (what was paid by the day, valorPagoSql); nothing once the title is settled.
inline QString valorAbertoPagarSql(const QString& t, const QString& pago) {
    return QStringLiteral("(CASE WHEN %1.DATA_BAIXA IS NOT NULL THEN 0 ELSE COALESCE(%1.VALOR, 0) - COALESCE(%1.ABATIMENTO, 0) - %2 END)")
        .arg(t, pago);
}

// The net value of the row `t` of the payables, ValorLiquidoTitulo's rule (pkg_titulo_pagar.h), on the day of
// `hoje` (null: the server's day), before what was paid is taken off. The day and whether it is a Monday
// are subqueries of their own, read once per statement and not once per row; TRUNC(d) - TRUNC(d, 'IW') is
// the day of the week from Monday (0) to Sunday (6), whatever the session's territory. Each part's own column
// is tested first, so that a title without fine, interest or discount costs no date arithmetic.
inline QString valorLiquidoPagarSql(const QString& t, const QString& hoje) {
    const QString h = QStringLiteral("(SELECT TRUNC(COALESCE(%1, SYSDATE)) FROM DUAL)").arg(hoje);
    const QString segunda =
        QStringLiteral("(SELECT TRUNC(COALESCE(%1, SYSDATE)) - TRUNC(COALESCE(%1, SYSDATE), 'IW') FROM DUAL) = 0").arg(hoje);
    const QString vo = QStringLiteral("TRUNC(%1.DATA_VENCIMENTO_ORIGINAL)").arg(t);
    // On a Monday a due date on the weekend just past moves to that Monday.
    const QString va =
        QStringLiteral("CASE WHEN %1 THEN %2 + DECODE(%2 - TRUNC(%2, 'IW'), 5, 2, 6, 1, 0) ELSE %2 END").arg(segunda, vo);
    const QString multa = QStringLiteral("CASE WHEN %3.MULTA > 0 AND %1 > %2 THEN %3.MULTA ELSE 0 END").arg(h, va, t);
    const QString juros =
        QStringLiteral("CASE WHEN %3.MORA_DIARIA > 0 AND %1 > %2 THEN (%1 - (%2)) * %3.MORA_DIARIA ELSE 0 END").arg(h, va, t);
    const QString valorJuros = QStringLiteral("CASE WHEN %1.VALOR_JUROS > 0 THEN %1.VALOR_JUROS ELSE 0 END").arg(t);
    const QString desconto = QStringLiteral("(CASE WHEN %1.DESCONTO > 0 AND TRUNC(%1.DATA_DESCONTO) >= %2 THEN CASE WHEN "
                                            "%1.TIPO_DESCONTO = 'V' THEN %1.DESCONTO ELSE %1.DESCONTO / 100 * COALESCE(%1.VALOR, 0) "
                                            "END ELSE 0 END)")
                                 .arg(t, h);
    const QString diario =
        QStringLiteral("(CASE WHEN %3.DESCONTO_DIARIO > 0 AND %1 > %2 THEN %3.DESCONTO_DIARIO * (%1 - %2) ELSE 0 END)")
            .arg(vo, h, t);
    const QString soma = QStringLiteral("COALESCE(%1.VALOR, 0) - CASE WHEN %1.ABATIMENTO > 0 THEN %1.ABATIMENTO ELSE 0 END + %2 + %3 + %4")
                             .arg(t, multa, juros, valorJuros);
    const QString liquido = QStringLiteral("CASE WHEN COALESCE(%1.ABATIMENTO, 0) <= 0 THEN %2 - %3 - %4 WHEN %3 > 0 THEN %2 - %3 "
                                           "ELSE %2 - %4 END + COALESCE(%1.TAXA_BOLETO, 0)")
                                .arg(t, soma, desconto, diario);
    // Most titles carry no fine, interest, discount or rebate: every part above is then 0 (a null part counts
    // as none), and the net value is the value and the slip fee, worked out without the parts' arithmetic.
    const QString partes = QStringLiteral("%1.MULTA > 0 OR %1.MORA_DIARIA > 0 OR %1.VALOR_JUROS > 0 OR %1.DESCONTO > 0 OR "
                                          "%1.DESCONTO_DIARIO > 0 OR %1.ABATIMENTO > 0")
                               .arg(t);
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE COALESCE(%3.VALOR, 0) + COALESCE(%3.TAXA_BOLETO, 0) END)")
        .arg(partes, liquido, t);
}

// KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO on the row `t` of the payables from its net value `liquido`
// (valorLiquidoPagarSql, or a column holding it) less `pago` (what was paid by that day, valorPagoSql);
// nothing once the title is settled. A list that needs the value more than once works the net value out
// once and hands its column in.
inline QString valorAtualizadoDoLiquidoPagarSql(const QString& t, const QString& liquido, const QString& pago) {
    return QStringLiteral("(CASE WHEN %1.DATA_BAIXA IS NOT NULL THEN 0 ELSE %2 - %3 END)").arg(t, liquido, pago);
}

// KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO on the row `t` of the payables: the net value on the day of
// `hoje` less `pago` (what was paid by that day, valorPagoSql); nothing once the title is settled.
inline QString valorAtualizadoPagarSql(const QString& t, const QString& hoje, const QString& pago) {
    return valorAtualizadoDoLiquidoPagarSql(t, valorLiquidoPagarSql(t, hoje), pago);
}

}  // namespace dbroutines
