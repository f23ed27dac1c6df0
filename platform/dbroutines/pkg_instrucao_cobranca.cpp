// The finance routines the receivables windows call besides PKG_TITULO_RECEBER, each the least that keeps
// its callers' reading true on the tables named:
// - KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO: the first day from the date on that the company accepts
//   as a due date: not a Saturday, not a Sunday, not a holiday of KORVA_FIN.FERIADO (the company's own or
//   one of every company).
// - KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO: 1 when the session's user may give the instruction:
//   an instruction with no users in KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO is open to all, else only to those.
// - KORVA_FIN.VALOR_TITULO_LUCRO_PERDA: the open value of a title in the profit-and-loss index at the date.
// - KORVA_FIN.DESCRICAO_REPRESENTANTE / DESCRICAO_TITULO_RECEBER: the agent's name; the title's client name
//   (or its account's description when it has no client).
// - KORVA_VEN.NOTAS_PEDIDO: the numbers of the outgoing notes of an order, joined by ", ".
// - KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO: links an instruction to the return that gave it.
#include <QDate>
#include <QStringList>

#include "platform/db/dates.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QDate comoData(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    bool ok = false;
    const double jd = v.toDouble(&ok);
    if (ok) return db::fromJulian(jd).date();
    return QDate::fromString(v.toString().left(10), "dd/MM/yyyy");
}

QVariant vencimento_prorrogado(RoutineCall& c) {
    if (c.isNull(1)) return QVariant();
    QDate d = comoData(c.arg(1));
    if (!d.isValid()) return QVariant();
    for (int guarda = 0; guarda < 366; ++guarda) {
        const bool fimDeSemana = d.dayOfWeek() >= 6;
        const bool feriado =
            !fimDeSemana &&
            c.connection()
                    .scalar("SELECT COUNT(*) FROM KORVA_FIN.FERIADO WHERE TRUNC(DATA) = :D\n"
                            " AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :E)",
                            {{"D", QDateTime(d, QTime(0, 0))}, {"E", c.arg(0)}})
                    .toInt() > 0;
        if (!fimDeSemana && !feriado) break;
        d = d.addDays(1);
    }
    return QDateTime(d, QTime(0, 0));
}

QVariant permissao_usuario(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const int listados = conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO\n"
                                     " WHERE CODIGO_INSTRUCAO_COBRANCA = :C",
                                     {{"C", c.arg(0)}})
                             .toInt();
    if (listados == 0) return 1;
    return conn.scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO\n"
                       " WHERE CODIGO_INSTRUCAO_COBRANCA = :C AND UPPER(USUARIO) = :U",
                       {{"C", c.arg(0)}, {"U", conn.user()}})
                       .toInt() > 0
               ? 1
               : 0;
}

QVariant valor_titulo_lucro_perda(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT ROUND((NVL(T.VALOR, 0) - NVL(T.VALOR_PAGO, 0))\n"
        "  * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE_LUCRO_PERDA, TRUNC(NVL(:D, SYSDATE))), 1), 2)\n"
        " FROM KORVA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}, {"D", c.arg(1)}});
}

QVariant descricao_representante(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT RAZAO_SOCIAL FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R", {{"R", c.arg(0)}});
}

QVariant descricao_titulo_receber(RoutineCall& c) {
    return c.connection().scalar(
        "SELECT NVL(C.RAZAO_SOCIAL, E.DESCRICAO) FROM KORVA_FIN.TITULO_RECEBER T\n"
        " LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " LEFT JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", c.arg(0)}});
}

QVariant notas_pedido(RoutineCall& c) {
    const db::ResultSet r = c.connection().select(
        "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P AND NOTA_SAIDA IS NOT NULL\n"
        " ORDER BY NOTA_SAIDA",
        {{"P", c.arg(0)}});
    QStringList notas;
    for (const auto& l : r.rows) notas << QString::number(l[0].toLongLong());
    return notas.isEmpty() ? QVariant() : QVariant(notas.join(", "));
}

void relaciona_instrucao(RoutineCall& c) {
    c.connection().execute(
        "INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER)\n"
        " VALUES (:D, :I)",
        {{"D", c.arg(0)}, {"I", c.arg(1)}});
}

}  // namespace

void registerPkgInstrucaoCobranca(db::RoutineRegistry& r) {
    r.add(onlyReads(function("KORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO", 2, 2, vencimento_prorrogado,
                   {"P_CODIGO_EMPRESA", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO", 1, 1, permissao_usuario,
                   {"P_CODIGO_INSTRUCAO_COBRANCA"})));
    r.add(onlyReads(function("KORVA_FIN.VALOR_TITULO_LUCRO_PERDA", 1, 2, valor_titulo_lucro_perda,
                   {"P_SEQUENCIAL_TITULO_RECEBER", "P_DATA"})));
    r.add(onlyReads(function("KORVA_FIN.DESCRICAO_REPRESENTANTE", 1, 1, descricao_representante, {"P_CODIGO_REPRESENTANTE"})));
    r.add(onlyReads(function("KORVA_FIN.DESCRICAO_TITULO_RECEBER", 1, 1, descricao_titulo_receber,
                   {"P_SEQUENCIAL_TITULO_RECEBER"})));
    r.add(onlyReads(function("KORVA_VEN.NOTAS_PEDIDO", 1, 1, notas_pedido, {"P_SEQUENCIAL_PEDIDO"})));
    r.add(procedure("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO",
                    {"P_ID_DEVOLUCAO_PEDIDO", "P_SEQUENCIAL_INSTRUCAO_RECEBER"}, relaciona_instrucao));
}

}  // namespace dbroutines
