// KORVA_FIN.PKG_TITULO_RECEBER: what the bank slips ask of receivables.
// - GERANOSSONUMERO gives a receivable without an our number the next number of the range that governs its
//   slip (the corresponding account when it has one, else its own account, else its bank's default
//   account; the bank's own counter when the bank numbers its slips itself, TIPO_NUMERACAO_BOLETO "B" with
//   a counter of its own) and commits. A range already used up raises instead of giving a number the bank
//   never assigned.
// - VALOR_ABERTO is the value less what was paid.
// - VALOR_ATUALIZADO is the open value plus, when the date is past the due date, the fine (MULTA percent of
//   the open value) and the daily interest (MORA_DIARIA, an amount per day) for each day late. No rule is
//   given beyond what the slips rely on; this is the least that keeps it true.
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

void geranossonumero(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant seq = c.arg(0);
    const QVariant atual = conn.scalar(
        "SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", seq}});
    // "." stands for a slip number still to be given.
    const QString numero = atual.toString().trimmed();
    if (!atual.isNull() && !numero.isEmpty() && numero != ".") return;
    const QVariant banco = conn.scalar(
        "SELECT NVL(T.BANCO_CORRESPONDENTE, T.CODIGO_BANCO) FROM KORVA_FIN.TITULO_RECEBER T "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", seq}});
    const QVariant conta = conn.scalar(
        "SELECT NVL(T.SEQ_CONTA_CORRESPONDENTE, NVL(T.SEQUENCIAL_CONTA_CORRENTE, "
        "B.SEQUENCIAL_CONTA_CORRENTE)) "
        "FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.BANCO B "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :S AND B.CODIGO_BANCO = T.CODIGO_BANCO",
        {{"S", seq}});
    if (conta.isNull())
        throw db::DatabaseError(20001, "ORA-20001: Título sem conta corrente para gerar o nosso número!");
    const bool doBanco = conn.scalar(
                                 "SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B AND "
                                 "NVL(TIPO_NUMERACAO_BOLETO, 'B') = 'B' "
                                 "AND NUMERO_BOLETO IS NOT NULL",
                                 {{"B", banco}})
                             .isValid();
    const QVariant inicio = conn.scalar(
        "SELECT NVL(NOSSO_NUMERO_INI, 1) FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
        {{"C", conta}});
    const QVariant fim = conn.scalar(
        "SELECT NOSSO_NUMERO_FIM FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
        {{"C", conta}});
    const QVariant ultimo =
        doBanco
            ? conn.scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", banco}})
            : conn.scalar(
                  "SELECT NUMERO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
                  {{"C", conta}});
    qint64 proximo = ultimo.isNull() ? inicio.toLongLong() : ultimo.toLongLong() + 1;
    if (proximo < inicio.toLongLong()) proximo = inicio.toLongLong();
    if (!fim.isNull() && proximo > fim.toLongLong())
        throw db::DatabaseError(
            20001,
            QStringLiteral("ORA-20001: A faixa de nosso-número da conta %1 acabou!").arg(conta.toLongLong()));
    if (doBanco)
        conn.execute("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = :N WHERE CODIGO_BANCO = :B",
                     {{"N", proximo}, {"B", banco}});
    else
        conn.execute(
            "UPDATE KORVA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = :N WHERE SEQUENCIAL_CONTA_CORRENTE = :C",
            {{"N", proximo}, {"C", conta}});
    conn.execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :N WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"N", QString::number(proximo)}, {"S", seq}});
}

QVariant valor_aberto(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT NVL(VALOR, 0) - NVL(VALOR_PAGO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE "
        "SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}});
}

QVariant valor_atualizado(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT ROUND((NVL(VALOR, 0) - NVL(VALOR_PAGO, 0)) "
        "  + CASE WHEN TRUNC(:D) > DATA_VENCIMENTO THEN "
        "      (NVL(VALOR, 0) - NVL(VALOR_PAGO, 0)) * NVL(MULTA, 0) / 100 "
        "      + NVL(MORA_DIARIA, 0) * (TRUNC(:D) - DATA_VENCIMENTO) ELSE 0 END, 2) "
        "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}, {"D", c.arg(1)}});
}

}  // namespace

// VALOR_RECEBIDO_TODOS: what was received of a receivable (its paid value), 0 for one never paid.
namespace {

QVariant valor_recebido_todos(RoutineCall& c) {
    const QVariant pago = c.connection().scalar(
        "SELECT NVL(VALOR_PAGO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}});
    return pago.isValid() ? pago : QVariant(0);
}

}  // namespace

void registerPkgTituloReceber(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {"P_SEQUENCIAL_TITULO_RECEBER"},
                    geranossonumero));
    r.add(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, 2, valor_aberto,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"}));
    r.add(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 2, 2, valor_atualizado,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"}));
    r.add(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", 1, 1, valor_recebido_todos,
                   {"P_SEQUENCIAL_TITULO_RECEBER"}));
}

}  // namespace dbroutines
