#include "cattle/calculation/situacao_acerto.h"

#include "cattle/calculation/calculo_acerto.h"
#include "cattle/calculation/forma_pagamento_acerto.h"
#include "cattle/calculation/transacao.h"
#include "cattle/settlement/subtotal_acerto.h"
#include "platform/db/connection.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

namespace {

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Recomputes and writes the settlement's values over the lots it holds.
ResultadoSituacao recalcula(db::Connection& c, const ContextoSituacao& ctx) {
    ResultadoSituacao r;
    const db::ResultSet a = c.select(
        "SELECT A.CODIGO_ENTIDADE, NVL(O.FUNRURAL_LIVRE, 0), A.ID_ORDEM_COMPRA_GADO, "
        "(SELECT TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = A.CODIGO_ENTIDADE) "
        "FROM KORVA_PEC.ACERTO A LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO "
        "WHERE A.ID_ACERTO = :A",
        {{"A", ctx.idAcerto}});
    if (a.rows.isEmpty()) throw std::runtime_error("Acerto não localizado, verifique!");
    const db::ResultSet lotes =
        c.select("SELECT DISTINCT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", ctx.idAcerto}});
    double subtotal = 0;
    for (const auto& l : lotes.rows) subtotal += valorBrutoLoteSituacao(c, num(l[0]), ctx.idAcerto);
    subtotal = db::oracleRound(subtotal, 2);
    const bool deduz = num(c.scalar("SELECT DEDUZ_ACERTO_FINAL FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE "
                                    "ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_ADIANTAMENTO_COMPRA_GADO",
                                    {{"O", a.rows[0][2]}})) != 0;
    r.valorAdiantamento = ctx.adiantamento;
    r.valorLiquido = lotes.rows.isEmpty()
                         ? 0
                         : db::oracleRound(subtotal - (deduz ? ctx.adiantamento : 0) - ctx.despesas, 2);
    r.valorBruto = a.rows[0][3].toString() != QLatin1String("F") ? r.valorLiquido : subtotal;
    r.aliquotaFunrural = aliquotaSituacao(c, ctx.codigoEmpresa, num(a.rows[0][0]), num(a.rows[0][1]) == 1);
    c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :B, ICMS_ORIGEM = 0, ALIQUOTA_FUNRURAL = 0, VALOR_FUNRURAL = 0, "
              "VALOR_ADIANTAMENTO = :AD, VALOR_LIQUIDO = :L, VALOR_DESPESAS = :D, SITUACAO_ACERTO = 'R' WHERE ID_ACERTO = :A",
              {{"B", r.valorBruto}, {"AD", r.valorAdiantamento}, {"L", r.valorLiquido}, {"D", ctx.despesas}, {"A", ctx.idAcerto}});
    return r;
}

}  // namespace

namespace {

// A lot's value in a settlement by the purchase unit, not yet rounded. Only the price rows of the order's
// weight kind count: a live-weight order's lots also carry the carcass rows of the same heads, which would pay
// them twice. A lot split between two settlements is paid once: the first settlement that holds it takes its
// settled heads' share of the value, the other the remaining heads' share.
double valorLoteNoAcerto(db::Connection& c, double idLote, double idAcerto) {
    const DadosOrdem o = dadosOrdem(c, ordemDoLote(c, idLote));
    const db::ResultSet rs = c.select(
        QStringLiteral("SELECT NVL(SUM(VALOR_UNITARIO * PESO_LIQUIDO") + (o.arroba ? QStringLiteral(" / 15") : QString()) +
            QStringLiteral("), 0), NVL(SUM(NVL(QUANTIDADE, 0)), 0), NVL(SUM(NVL(QUANTIDADE_ACERTO, 0)), 0) "
                           "FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = :T"),
        {{"L", idLote}, {"T", o.pesoMorto ? QStringLiteral("M") : QStringLiteral("V")}});
    const double g = num(rs.rows[0][0]), cabecas = num(rs.rows[0][1]), acertadas = num(rs.rows[0][2]);
    if (acertadas <= 0 || cabecas <= acertadas) return g;
    return g * (recebeRestoDoLote(c, idAcerto, idLote) ? cabecas - acertadas : acertadas) / cabecas;
}

}  // namespace

double valorBrutoLoteSituacao(db::Connection& c, double idLote, double idAcerto) {
    return db::oracleTrunc(valorLoteNoAcerto(c, idLote, idAcerto), 2);
}

double valorBrutoLotesSituacao(db::Connection& c, double idAcerto) {
    const db::ResultSet lotes = c.select(
        "SELECT DISTINCT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", idAcerto}});
    double g = 0;
    for (const auto& l : lotes.rows) g += valorLoteNoAcerto(c, num(l[0]), idAcerto);
    return db::oracleRound(g, 2);
}

double aliquotaSituacao(db::Connection& c, double codigoEmpresa, double codigoEntidade, bool funruralLivre) {
    const bool desconto =
        num(c.scalar("SELECT UTILIZA_ALIQUOTA_DESCONTO FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                     {{"E", codigoEmpresa}})) != 0;
    if (desconto) return funruralLivre ? 0 : 2.3;
    return BuscaAliquotaFunrural(c, codigoEmpresa, codigoEntidade);
}

ResultadoSituacao adicionaLoteSituacao(db::Connection& c, const ContextoSituacao& ctx, double idLote) {
    const int adiantamentos =
        c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A OR SEQUENCIAL_NOTA_ENTRADA = "
                 "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A)",
                 {{"A", ctx.idAcerto}})
            .toInt();
    if (adiantamentos > 0)
        throw Recusa(QStringLiteral("Operação não Permitida!\rPara Prosseguir Exclua os Adiantamentos Lançados neste Acerto."));
    return emTransacao(c, [&] {
        c.execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
                  "VALUES (KORVA_PEC.SQ_ACERTO_LOTE.NEXTVAL, :A, :L)",
                  {{"A", ctx.idAcerto}, {"L", idLote}});
        ResultadoSituacao r = recalcula(c, ctx);
        // Every price row of the lot counts, not the first one read.
        r.integral = integralLote(c, idLote);
        c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = :I WHERE ID_LOTE_ABATE = :L", {{"I", r.integral}, {"L", idLote}});
        return r;
    });
}

ResultadoSituacao removeLoteSituacao(db::Connection& c, const ContextoSituacao& ctx, double idLote) {
    return emTransacao(c, [&] {
        c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE = :L AND INTEGRAL = 0", {{"L", idLote}});
        c.execute("DELETE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A AND ID_LOTE_ABATE = :L",
                  {{"A", ctx.idAcerto}, {"L", idLote}});
        return recalcula(c, ctx);
    });
}

}  // namespace calculo
