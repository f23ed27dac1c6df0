// KORVA_FIN.PKG_TITULO_RECEBER: what the bank slips and the receivables windows ask of receivables.
// - GERANOSSONUMERO gives a receivable without an our number the next number of the range that governs its
//   slip (the corresponding account when it has one, else its own account, else its bank's default
//   account; the bank's own counter when the bank numbers its slips itself, TIPO_NUMERACAO_BOLETO "B" with
//   a counter of its own) and commits. A range already used up raises instead of giving a number the bank
//   never assigned.
// - VALOR_ABERTO is the value less what was paid.
// - One accrual rule serves VALOR_MULTA, VALOR_MORA and VALOR_ATUALIZADO, reading MULTA and MORA_DIARIA as the
//   title editor stores them: once the date is past the due date the fine is MULTA (an amount under the
//   configuration's CALCULO_MULTA "METODO_C", else VALOR x MULTA / 100), and each day late adds MORA_DIARIA
//   (an amount, or VALOR x MORA_DIARIA / 100 under CALCULO_MORA "METODO_C"). The updated value is the open
//   value plus both, rounded to cents. No further rule is given; this is the least that keeps every caller's
//   reading true.
//   The receivables list reads the open and updated values with the same rule inside its own statement
//   (finance/receivables/titulo_receber_novo.cpp): a change here goes there too.
#include <QRegularExpression>

#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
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

struct Acrescimos {
    bool achado = false;
    double aberto = 0, multa = 0, mora = 0;
};

bool metodoC(db::Connection& conn, const char* coluna) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT MAX(%1) FROM KORVA.CONFIG_KORVA").arg(coluna));
    return v.toString().trimmed().toUpper() == "METODO_C";
}

// Fine and interest of a title at a date (today when none is given), unrounded.
Acrescimos acrescimos(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const db::ResultSet r = conn.select(
        "SELECT NVL(VALOR, 0), NVL(VALOR_PAGO, 0), NVL(MULTA, 0), NVL(MORA_DIARIA, 0),\n"
        " GREATEST(TRUNC(NVL(:D, SYSDATE)) - TRUNC(DATA_VENCIMENTO), 0)\n"
        " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}, {"D", c.count() > 1 ? c.arg(1) : QVariant()}});
    Acrescimos a;
    if (r.rows.isEmpty()) return a;
    const auto& l = r.rows.first();
    const double valor = l[0].toDouble(), pago = l[1].toDouble(), multa = l[2].toDouble(),
                 mora = l[3].toDouble(), dias = l[4].toDouble();
    a.achado = true;
    a.aberto = db::oracleDecimal(valor - pago);
    if (dias > 0) {
        a.multa = metodoC(conn, "CALCULO_MULTA") ? multa : db::oracleDecimal(valor * multa / 100);
        a.mora = db::oracleDecimal(dias * (metodoC(conn, "CALCULO_MORA") ? valor * mora / 100 : mora));
    }
    return a;
}

QVariant valor_atualizado(RoutineCall& c) {
    const Acrescimos a = acrescimos(c);
    if (!a.achado) return QVariant();
    return db::oracleRound(db::oracleDecimal(a.aberto + a.multa + a.mora), 2);
}

QVariant valor_multa(RoutineCall& c) {
    const Acrescimos a = acrescimos(c);
    return a.achado ? QVariant(db::oracleRound(a.multa, 2)) : QVariant();
}

QVariant valor_mora(RoutineCall& c) {
    const Acrescimos a = acrescimos(c);
    return a.achado ? QVariant(db::oracleRound(a.mora, 2)) : QVariant();
}

// What was received of the title, in its own currency (the date and the index do not change it here).
QVariant valor_liquidado(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT NVL(VALOR_PAGO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}});
}

// The part of the title written off by cancellation (write-off kinds of type 'N').
QVariant valor_cancelado(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT NVL(SUM(R.VALOR_LIQUIDO), 0) FROM KORVA_FIN.RECEBIMENTO_TITULO R, KORVA_FIN.TIPO_BAIXA B\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :S AND B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA AND B.TIPO = 'N'",
        {{"S", c.arg(0)}});
}

// 1 when the title has the bank-withdrawal instruction: the instruction its company's sales parameters name
// for cancellation (CODIGO_INSTRUCAO_CANCELAMENTO).
QVariant possui_retirada_banco(RoutineCall& c) {
    return c.connection()
                   .scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO IT\n"
                           "  JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
                           "  JOIN KORVA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER\n"
                           "  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
                           " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :S\n"
                           "   AND IC.CODIGO_INSTRUCAO_COBRANCA = P.CODIGO_INSTRUCAO_CANCELAMENTO",
                           {{"S", c.arg(0)}})
                   .toInt() > 0
               ? 1
               : 0;
}

// The accounting transaction of a write-off. This system keeps no transaction ledger, so a title has none.
QVariant codigo_transacao(RoutineCall&) { return QVariant(); }

// An installment's number: the number, the separator and the installment (zero-filled to the format's
// width when the format is all zeros). Separator and format default to the company's parameters, then
// "-" and no format; a number without text gives the installment alone.
QVariant formata_numero(RoutineCall& c) {
    db::Connection& conn = c.connection();
    QString separador = c.text(3), formato = c.text(4);
    if (separador.isEmpty())
        separador = conn.scalar("SELECT SEPARADOR_SUFIXO_PARCELA FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                {{"E", c.arg(0)}})
                        .toString();
    if (formato.isEmpty())
        formato = conn.scalar("SELECT FORMATO_SUFIXO_PARCELA FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                              {{"E", c.arg(0)}})
                      .toString();
    if (separador.isEmpty()) separador = "-";
    QString parcela = QString::number(qint64(c.number(2)));
    static const QRegularExpression zeros("^0+$");
    if (zeros.match(formato).hasMatch()) parcela = parcela.rightJustified(int(formato.size()), u'0');
    const QString numero = c.text(1).trimmed();
    return numero.isEmpty() ? parcela : numero + separador + parcela;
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

// KORVA_FIN.CARTEIRA_ATUAL: the portfolio a receivable sits in now. A title negotiated through a bordero is in
// the bordero's portfolio until it is returned to collection; any other title, and a returned one, is in the
// portfolio of its charging species. Null when neither names one.
namespace {

QVariant carteira_atual(RoutineCall& c) {
    const QVariant id = c.connection().scalar(
        "SELECT CASE WHEN B.ID_CARTEIRA IS NOT NULL AND NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) <> 1 "
        "THEN B.ID_CARTEIRA ELSE E.ID_CARTEIRA END "
        "FROM KORVA_FIN.TITULO_RECEBER T "
        "LEFT JOIN KORVA_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO "
        "LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}});
    return id.isValid() ? id : QVariant();
}

}  // namespace

void registerPkgTituloReceber(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FIN.CARTEIRA_ATUAL", 1, 1, carteira_atual, {"P_SEQUENCIAL_TITULO_RECEBER"})));
    r.add(procedure("KORVA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {"P_SEQUENCIAL_TITULO_RECEBER"},
                    geranossonumero));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO", 1, 2, valor_aberto,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO", 1, 2, valor_atualizado,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA", 1, 2, valor_multa,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_MORA", 1, 2, valor_mora,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", 1, 3, valor_liquidado,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA", "P_CODIGO_INDICE"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", 1, 1, valor_cancelado,
                   {"P_SEQUENCIAL_TITULO_RECEBER"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO", 1, 1, possui_retirada_banco,
                   {"P_SEQUENCIAL_TITULO_RECEBER"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO", 1, 2, codigo_transacao,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_TIPO"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER", 5, 5, formata_numero,
                   {"P_CODIGO_EMPRESA", "P_NUMERO_TITULO", "P_PARCELA", "P_SEPARADOR", "P_FORMATO"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS", 1, 1, valor_recebido_todos,
                   {"P_SEQUENCIAL_TITULO_RECEBER"})));
}

}  // namespace dbroutines
