/*
 * Works out the money of a cattle settlement and stores it as lots enter and leave. adicionaLote
 * and removeLote do the writing, each inside one transaction: they take the figures from
 * calculaLote, which issues no updates itself, and pass them to gravaResultado for the settlement
 * row. calculaLote combines the Funrural rate, the incentive, the subtotal and the bonuses, then
 * takes off the advances where they are due. Stored totals are the starting point of the next
 * calculation, so the row must be read before it is overwritten, and a removed lot must be
 * unlinked before the rest is calculated.
 */
#include "cattle/calculation/calculo_acerto.h"

#include <QHash>
#include <QMap>
#include <cmath>
#include <stdexcept>

#include "cattle/calculation/transacao.h"
#include "platform/db/connection.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

// Optional hook, skipped while empty. It receives the settlement, the lot and the Funrural rate,
// and runs inside the caller's transaction after the settlement row has been updated.
std::function<void(db::Connection&, double, double, double)> postaAcerto;

namespace {

double R2(double v) { return db::oracleRound(v, 2); }

// NULL counts as zero, so the callers cannot tell a missing amount from a zero one.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// With existe false the settlement was not found and the zeros in the other fields mean nothing.
struct DadosAcerto {
    bool existe = false;
    double idOrdem = 0, codigoEntidade = 0, idPropriedade = 0, aliquotaGravada = 0, incentivo = 0;
    double bonusFidelidade = 0, bonusQualidade = 0;
    bool pessoaJuridica = false;
    double sequencialNota = 0;
};

// Columns are read by position, so the select list and the indexes below must change together. A
// missing settlement is not an error here; calculaLote is the one that throws.
DadosAcerto dadosAcerto(db::Connection& c, double idAcerto) {
    DadosAcerto d;
    const db::ResultSet rs = c.select(
        "SELECT ID_ORDEM_COMPRA_GADO, CODIGO_ENTIDADE, ID_PROPRIEDADE_RURAL, NVL(ALIQUOTA_FUNRURAL, 0), "
        "NVL(VALOR_INCENTIVO, 0), NVL(VALOR_BONUS_FIDELIDADE, 0), NVL(VALOR_BONUS_QUALIDADE, 0), "
        "NVL(ACERTO_PESSOA_JURIDICA, 0), NVL(SEQUENCIAL_NOTA_ENTRADA, 0) "
        "FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A /*PRG# 3331*/",
        {{"A", idAcerto}});
    if (rs.rows.isEmpty()) return d;
    const auto& r = rs.rows[0];
    d.existe = true;
    d.idOrdem = num(r[0]);
    d.codigoEntidade = num(r[1]);
    d.idPropriedade = num(r[2]);
    d.aliquotaGravada = num(r[3]);
    d.incentivo = num(r[4]);
    d.bonusFidelidade = num(r[5]);
    d.bonusQualidade = num(r[6]);
    d.pessoaJuridica = num(r[7]) == 1;
    d.sequencialNota = num(r[8]);
    return d;
}

// The column name is joined into the SQL text because a bind variable cannot stand for a column.
// Pass only names written in the code.
QVariant parametro(db::Connection& c, double empresa, const QString& coluna) {
    return c.scalar("SELECT " + coluna + " FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

// Gives an empty string when the property has no row, which calculaLote then treats as in-state.
QString ufPropriedade(db::Connection& c, double idPropriedade) {
    const db::ResultSet rs = c.select(SqlEstadoPropriedade(), {{"ID_PROPRIEDADE_RURAL", idPropriedade}});
    return rs.rows.isEmpty() ? QString() : rs.rows[0].value(1).toString();
}

}  // namespace

// Rounds ties to the even neighbour: with two places 0.125 becomes 12.5, then 12, giving 0.12,
// while 0.135 becomes 13.5, then 14, giving 0.14. Cutting the scaled value to nine decimals first
// removes binary noise that would push a tie to one side.
double Redonda(double valor, int casas) {
    const double f = std::pow(10.0, casas);
    // Scale on the decimal value so that 0.125 is exactly a tie.
    const double escalado = db::oracleRound(valor * f, 9);
    return std::nearbyint(escalado) / f;  // default rounding mode: ties to even
}

namespace {

// The bonuses of one lot on the base B: the fidelity bonus of the lot's order (the bonus window keeps one
// row per order) and the lot's own EU, weight, finishing and age bonuses.
Bonus bonusDoLote(db::Connection& c, double idLote, double B) {
    Bonus b;
    const double idOrdem = ordemDoLote(c, idLote);
    const DadosOrdem o = dadosOrdem(c, idOrdem);
    b.existe = true;
    // An order outside the bonus programme still returns existe true, with all amounts and
    // percentages left unset by this function.
    if (!o.participaBonus) return b;
    const double fid = num(c.scalar("SELECT NVL(SUM(BONUS_FIDELIDADE), 0) FROM KORVA_PEC.BONUS_PECUARISTA "
                                    "WHERE ID_ORDEM_COMPRA_GADO = :O",
                                    {{"O", idOrdem}}));
    const bool ue = num(c.scalar("SELECT NVL(HABILITADO_UE, 0) FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                 {{"L", idLote}})) == 1;
    const db::ResultSet l = c.select(
        "SELECT NVL(SUM(BONUS_UE), 0), NVL(SUM(BONUS_PESO), 0), NVL(SUM(BONUS_ACABAMENTO), 0), "
        "NVL(SUM(BONUS_IDADE), 0) FROM KORVA_PEC.BONUS_PECUARISTA_LOTE WHERE ID_LOTE_ABATE = :L",
        {{"L", idLote}});
    // The EU percentage counts only when the lot itself is flagged as enabled for the EU, even if
    // a bonus row holds one.
    const double pUe = ue ? num(l.rows[0][0]) : 0;
    const double pPeso = num(l.rows[0][1]), pAcab = num(l.rows[0][2]), pIdade = num(l.rows[0][3]);
    // The EU bonus belongs to the fidelity amount, not to quality. Each part is rounded before the
    // sum, and this can move a cent: on a base of 101.20, two parts of 0.5% give 0.51 + 0.51 =
    // 1.02, while 1% at once would give 1.01.
    b.fidelidade = R2(R2(B * fid / 100) + (ue ? R2(B * pUe / 100) : 0));
    b.qualidade = R2(R2(B * pPeso / 100) + R2(B * pAcab / 100) + R2(B * pIdade / 100));
    b.percFidelidade = fid + pUe;
    b.percQualidade = pPeso + pAcab + pIdade;
    return b;
}

}  // namespace

Bonus calculaBonus(db::Connection& c, double idAcerto, double idLote, double B) {
    Bonus b = bonusDoLote(c, idLote, B);
    const bool outroLote =
        c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A AND ID_LOTE_ABATE <> :L",
                 {{"A", idAcerto}, {"L", idLote}})
            .toInt() > 0;
    if (outroLote) {
        const db::ResultSet a = c.select("SELECT NVL(VALOR_BONUS_FIDELIDADE, 0), NVL(VALOR_BONUS_QUALIDADE, 0) "
                                         "FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
                                         {{"A", idAcerto}});
        if (!a.rows.isEmpty()) {
            b.fidelidade = R2(b.fidelidade + num(a.rows[0][0]));
            b.qualidade = R2(b.qualidade + num(a.rows[0][1]));
        }
    }
    return b;
}

// Lot 0 means the sum over all lots linked to the settlement, a positive id means that lot alone,
// and a negative id gives zero. The result keeps four decimals, unlike the bonuses.
double BuscaValorIncentivoPrecoce(db::Connection& c, double codigoEmpresa, double idAcerto, double idLote) {
    // A lot qualifies only with a positive incentive, the early-steer flag, no earlier use of the
    // incentive, and a company that works with it. Both queries share this text, so both must name
    // the lot table L and bind :E.
    const QString qualifica = QStringLiteral(
        "NVL(L.VALOR_INCENTIVO, 0) > 0 AND NVL(L.EH_NOVILHO_PRECOCE, 0) = 1 AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1 "
        "AND (SELECT NVL(MAX(UTILIZA_NOVILHO_PRECOCE), 0) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E) = 1");
    double soma = 0;
    if (idLote == 0)
        soma = num(c.scalar("SELECT NVL(SUM(L.VALOR_INCENTIVO), 0) FROM KORVA_PEC.LOTE_ABATE L, KORVA_PEC.ACERTO_LOTE AL "
                            "WHERE AL.ID_ACERTO = :A AND L.ID_LOTE_ABATE = AL.ID_LOTE_ABATE AND " +
                                qualifica,
                            {{"A", idAcerto}, {"E", codigoEmpresa}}));
    else if (idLote > 0)
        soma = num(c.scalar("SELECT NVL(SUM(L.VALOR_INCENTIVO), 0) FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L AND " +
                                qualifica,
                            {{"L", idLote}, {"E", codigoEmpresa}}));
    return db::oracleRound(soma, 4);
}

// An incidence of 'R', also assumed when it is NULL, takes the company's rate for the type of
// person; any type other than 'F' gets the legal-entity rate. Other incidences take the rancher's
// own rate. The tables are inner joined, so a missing parameter, rancher or entity row gives 0.
double BuscaAliquotaFunrural(db::Connection& c, double codigoEmpresa, double codigoEntidade) {
    const db::ResultSet rs = c.select(
        "SELECT NVL(P.INCIDENCIA_FUNRURAL, 'R'), E.TIPO_ENTIDADE, PA.FUNRURAL_PESSOA_FISICA, "
        "PA.FUNRURAL_PESSOA_JURIDICA, NVL(P.ALIQUOTA_FUNRURAL, 0) "
        "FROM KORVA_PEC.PARAMETROS PA, KORVA_PEC.PECUARISTA P, KORVA_VEN.ENTIDADE E "
        "WHERE PA.CODIGO_EMPRESA = :EMP AND E.CODIGO_ENTIDADE = :ENT AND P.ID_ENTIDADE = E.ID_ENTIDADE",
        {{"EMP", codigoEmpresa}, {"ENT", codigoEntidade}});
    if (rs.rows.isEmpty()) return 0;
    const auto& r = rs.rows[0];
    if (r[0].toString() == QLatin1String("R"))
        return r[1].toString() == QLatin1String("F") ? num(r[2]) : num(r[3]);
    return num(r[4]);
}

// The first condition that holds decides. With the company parameter on, the looked-up rate is
// used and neither the person type nor the 2.3 option matters. With it off, anyone but an 'F' pays
// nothing, a settlement past situation 'N' keeps its stored rate, and a new one takes 2.3 or the
// looked-up rate. An order free of Funrural overrides all of this, which is why it is tested last.
double aliquotaCalculo(db::Connection& c, const EntradaAliquota& e) {
    double aliquota = 0;
    if (num(parametro(c, e.codigoEmpresa, "UTILIZA_ALIQUOTA_DESCONTO")) != 0)
        aliquota = BuscaAliquotaFunrural(c, e.codigoEmpresa, e.codigoEntidade);
    else if (e.tipoEntidade != QLatin1String("F"))
        aliquota = 0;
    else if (e.situacaoAcerto != QLatin1String("N"))
        aliquota = e.aliquotaGravada;
    else
        aliquota = e.utilizar23 ? 2.3 : BuscaAliquotaFunrural(c, e.codigoEmpresa, e.codigoEntidade);
    return e.funruralLivre ? 0 : aliquota;
}

// Lines are summed unrounded within a species and rounded once per species. Two lines of 10.004 in
// one species give 20.008, stored as 20.01; rounding each line first would give 20.00.
double valorBrutoLote(db::Connection& c, double idLote) {
    EntradaSubtotal e;
    e.idLote = idLote;
    e.somenteLoteNovo = false;
    const DadosOrdem o = dadosOrdem(c, ordemDoLote(c, idLote));
    QMap<double, double> porEspecie;
    // The lot filter stays even though the input names the lot, so a line of another lot cannot
    // enter the sum.
    for (const Linha& l : linhasPreco(c, e, o))
        if (l.lote == idLote) porEspecie[l.especie] += l.valor;
    double total = 0;
    for (double v : porEspecie) total += R2(v);
    return R2(total);
}

int integralLote(db::Connection& c, double idLote) {
    const db::ResultSet rs = c.select(
        "SELECT COUNT(*), NVL(SUM(NVL(QUANTIDADE, 0)), 0), NVL(SUM(NVL(QUANTIDADE_ACERTO, 0)), 0) "
        "FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L",
        {{"L", idLote}});
    // A lot without price lines counts as whole. Otherwise the totals are compared: quantities 10
    // and 5 with 10 and 3 settled give 15 against 13, so the result is 0.
    if (num(rs.rows[0][0]) == 0) return 1;
    // Every price line of the lot counts, not the first one read.
    return num(rs.rows[0][1]) == num(rs.rows[0][2]) ? 1 : 0;
}

// Needs an existing settlement row and throws without one. With exclusao the bonuses are rebuilt
// from the remaining lots instead of being added to the stored ones. Nothing is saved here; the
// caller passes the result to gravaResultado.
ResultadoAcerto calculaLote(db::Connection& c, const ContextoAcerto& ctx, double idLote, bool exclusao) {
    ResultadoAcerto res;
    const DadosAcerto a = dadosAcerto(c, ctx.idAcerto);
    if (!a.existe) throw std::runtime_error("Acerto não localizado, verifique!");
    // Without a lot, the order comes from the settlement row itself.
    const double idOrdem = idLote != 0 ? ordemDoLote(c, idLote) : a.idOrdem;
    const DadosOrdem o = dadosOrdem(c, idOrdem);
    // The rancher of the window's row: the stored row does not always carry him.
    const double codigoEntidade = ctx.codigoEntidade != 0 ? ctx.codigoEntidade : a.codigoEntidade;
    const QString tipoEntidade =
        c.scalar("SELECT TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C", {{"C", codigoEntidade}})
            .toString();

    EntradaAliquota ea;
    ea.codigoEmpresa = ctx.codigoEmpresa;
    ea.codigoEntidade = codigoEntidade;
    ea.tipoEntidade = tipoEntidade;
    ea.situacaoAcerto = ctx.situacaoAcerto;
    ea.aliquotaGravada = a.aliquotaGravada;
    ea.utilizar23 = ctx.utilizar23;
    ea.funruralLivre = o.funruralLivre;
    // The context's aliquotaGravada is a switch that forces the stored rate, while the field of
    // the same name in the settlement data is the rate. An order free of Funrural gives zero on
    // both paths.
    const double aliquota = !ctx.aliquotaGravada ? aliquotaCalculo(c, ea) : o.funruralLivre ? 0 : a.aliquotaGravada;

    // A negative stored incentive counts as zero. The lot's own is then added on top: 50 stored
    // and 20.1234 for the lot give 70.1234. Only the lot's used flag keeps its incentive from
    // being added twice when it is calculated again.
    double incentivo = a.incentivo > 0 ? a.incentivo : 0;
    incentivo = db::oracleRound(incentivo + BuscaValorIncentivoPrecoce(c, ctx.codigoEmpresa, ctx.idAcerto, idLote), 4);

    const db::ResultSet lote =
        c.select("SELECT ID_LOTE_ABATE FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", idLote}});
    const QString uf = ufPropriedade(c, a.idPropriedade);
    const QString ufEmpresa =
        c.scalar("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", ctx.codigoEmpresa}}).toString();
    // A property whose state is not known is not taken for one in another state.
    const bool foraEstado = !uf.isEmpty() && uf != ufEmpresa;

    EntradaSubtotal e;
    e.idAcerto = ctx.idAcerto;
    e.idLote = idLote;
    e.codigoEmpresa = ctx.codigoEmpresa;
    e.aliquota = aliquota;
    e.despesa = ctx.despesas;
    e.uf = uf;
    e.adiantamentoIcms = ctx.adiantamento;
    e.quantidadeItem = quantidadeItens(c, ctx.idAcerto, idLote);
    e.incentivo = incentivo;
    e.pessoaJuridica = a.pessoaJuridica;

    double despesasAcessorias = 0, icmsFrete = 0;
    Subtotal sub;
    Bonus bonus;
    // If the lot does not exist, subtotal and bonuses stay at their initial values, while the
    // rate, the incentive and the advances are still returned.
    if (!lote.rows.isEmpty()) {
        if (foraEstado) {
            const db::ResultSet n = c.select(
                "SELECT NVL(SUM(VALOR_ICMS), 0), NVL(SUM(VALOR_ICMS_FRETE_REC_ORIGEM), 0) "
                "FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ACERTO = :A",
                {{"A", ctx.idAcerto}});
            despesasAcessorias = num(n.rows[0][0]);
            icmsFrete = num(n.rows[0][1]);
            // For a property in another state, the ICMS of the producer notes replaces the advance
            // given in the context: 1,200 of ICMS and 80 on freight make 1,280. The sums have no
            // GROUP BY, so there is one row even without notes.
            e.adiantamentoIcms = despesasAcessorias + icmsFrete;
        }
        sub = calculaSubtotal(c, e);
        if (o.programaBonus == 1) {
            // Working on a copy keeps the bonus settings out of the main calculation.
            EntradaSubtotal eb = e;
            eb.somenteLoteNovo = true;
            eb.incentivo = 0;  // the bonuses are paid on the cattle, not on the incentive
            if (!exclusao) {
                // The base covers the new lot only, because calculaBonus adds the amounts of the
                // earlier lots from the settlement row.
                const Subtotal base = calculaSubtotal(c, eb);
                bonus = calculaBonus(c, ctx.idAcerto, idLote, base.subtotalNota);
            } else {
                // After a removal the stored bonuses still hold the removed lot's: they are computed again over
                // every lot that remains, each on its own base.
                eb.somenteLoteNovo = false;
                // Each pass must see one lot alone; a base over several lots would pay the same
                // cattle once per pass.
                eb.loteIsolado = true;
                const db::ResultSet resto = c.select(
                    "SELECT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_LOTE",
                    {{"A", ctx.idAcerto}});
                for (const auto& l : resto.rows) {
                    eb.idLote = num(l[0]);
                    const Bonus b = bonusDoLote(c, eb.idLote, calculaSubtotal(c, eb).subtotalNota);
                    bonus.existe = true;
                    bonus.fidelidade = R2(bonus.fidelidade + b.fidelidade);
                    bonus.qualidade = R2(bonus.qualidade + b.qualidade);
                    // Amounts add up over the lots, but the percentages are overwritten, so the
                    // result carries those of the last lot linked.
                    bonus.percFidelidade = b.percFidelidade;
                    bonus.percQualidade = b.percQualidade;
                }
            }
        }
    }

    // The two advances are deducted and reported as one sum, though gravaResultado also stores the
    // purchase advance by itself.
    const double adiantamentos = ctx.adiantamento + ctx.adiantamentoCompra;
    double subtotal = 0;
    if (foraEstado) {
        subtotal = sub.subtotalNota;
    } else {
        // The in-state result takes the note's value before advances; ICMS of origin stays outside it.
        subtotal = sub.subtotalSemAdianta;
        despesasAcessorias = 0;
        icmsFrete = 0;
    }
    const double totalLiquido = db::oracleRound(subtotal + bonus.fidelidade + bonus.qualidade, 6);
    // The context can force the deduction, and then the query is not run. Otherwise the order's
    // advances are sorted by key, so that the earliest one decides.
    const bool deduz =
        ctx.deduzAdiantamento ||
        num(c.scalar("SELECT DEDUZ_ACERTO_FINAL FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                     "ORDER BY ID_ADIANTAMENTO_COMPRA_GADO",
                     {{"O", idOrdem}})) != 0;

    res.valorBruto = subtotal;
    res.subtotalNota = sub.subtotalNota;
    // With a subtotal of 10,000, bonuses of 200 and advances of 1,500, the net is 8,700 when they
    // are deducted and 10,200 when not. The gross stays 10,000, without bonuses, and the advance
    // is reported as 1,500 in both cases.
    res.valorLiquido = deduz ? db::oracleRound(totalLiquido - adiantamentos, 6) : totalLiquido;
    res.icmsOrigem = despesasAcessorias;
    res.icmsOrigemFrete = icmsFrete;
    res.aliquotaFunrural = aliquota;
    res.valorFunrural = sub.funrural;
    res.valorAdiantamento = adiantamentos;
    res.bonusFidelidade = bonus.fidelidade;
    res.bonusQualidade = bonus.qualidade;
    res.percBonusFidelidade = bonus.percFidelidade;
    res.percBonusQualidade = bonus.percQualidade;
    res.valorIncentivo = incentivo;
    return res;
}

namespace {

// Replaces the stored values rather than adding to them, so the result must already cover the
// whole settlement. Expenses and the purchase advance come from the context, not from the result.
// It opens no transaction and relies on the caller's.
void gravaResultado(db::Connection& c, const ContextoAcerto& ctx, const ResultadoAcerto& r) {
    db::Params p = db::makeParams({{"A", ctx.idAcerto},
                                   {"VB", r.valorBruto},
                                   {"VL", r.valorLiquido},
                                   {"IO", r.icmsOrigem},
                                   {"IF", r.icmsOrigemFrete},
                                   {"AF", r.aliquotaFunrural},
                                   {"VF", r.valorFunrural},
                                   {"VA", r.valorAdiantamento},
                                   {"AC", ctx.adiantamentoCompra},
                                   {"VD", ctx.despesas},
                                   {"BF", r.bonusFidelidade},
                                   {"BQ", r.bonusQualidade},
                                   {"PF", r.percBonusFidelidade},
                                   {"PQ", r.percBonusQualidade},
                                   {"VI", r.valorIncentivo}});
    c.execute(
        "UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :VB, VALOR_LIQUIDO = :VL, ICMS_ORIGEM = :IO, ICMS_ORIGEM_FRETE = :IF, "
        "ALIQUOTA_FUNRURAL = :AF, VALOR_FUNRURAL = :VF, VALOR_ADIANTAMENTO = :VA, ADIANTAMENTO_COMPRA = :AC, "
        "VALOR_DESPESAS = :VD, VALOR_BONUS_FIDELIDADE = :BF, VALOR_BONUS_QUALIDADE = :BQ, BONUS_FIDELIDADE = :PF, "
        "BONUS_QUALIDADE = :PQ, VALOR_INCENTIVO = :VI WHERE ID_ACERTO = :A /*PRG# 3331*/",
        &p);
    const db::ResultSet par = c.select(
        "SELECT NVL(DESCONTAR_FUNDEPEC, 0), ALIQUOTA_FUNDEPEC FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", ctx.codigoEmpresa}});
    // The Fundepec rate is copied only when the company deducts it; otherwise the rate on the
    // settlement stays as it is. A NULL rate is written as NULL.
    if (!par.rows.isEmpty() && num(par.rows[0][0]) == 1)
        c.execute("UPDATE KORVA_PEC.ACERTO SET ALIQUOTA_FUNDEPEC = :R WHERE ID_ACERTO = :A",
                  {{"R", par.rows[0][1]}, {"A", ctx.idAcerto}});
}

}  // namespace

// The lot is calculated, the settlement row stored, and only then is the lot linked. A standard
// exception from any step leaves as a runtime_error that tells the user to start the settlement
// again and carries the original text.
ResultadoAcerto adicionaLote(db::Connection& c, const ContextoAcerto& ctx, double idLote) {
    try {
        return emTransacao(c, [&] {
            ResultadoAcerto r = calculaLote(c, ctx, idLote);
            // This must follow the calculation, which reads the old bonuses and incentive from the
            // same row.
            gravaResultado(c, ctx, r);
            if (postaAcerto) postaAcerto(c, ctx.idAcerto, idLote, r.aliquotaFunrural);
            // Category 0 means none and is stored as NULL.
            c.execute("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_CATEGORIA_ENTRADA = :C WHERE ID_ACERTO = :A",
                      {{"C", ctx.categoriaEntrada == 0 ? QVariant() : QVariant(ctx.categoriaEntrada)}, {"A", ctx.idAcerto}});
            r.integral = integralLote(c, idLote);
            c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = :I WHERE ID_LOTE_ABATE = :L",
                      {{"I", r.integral}, {"L", idLote}});
            c.execute("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) "
                      "VALUES (KORVA_PEC.SQ_ACERTO_LOTE.NEXTVAL, :A, :L)",
                      {{"A", ctx.idAcerto}, {"L", idLote}});
            if (!ctx.notasTerceiros) {
                // The note number is read after the hook has run, so one stored by the hook is
                // taken into account.
                const double nota = num(c.scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
                                                 {{"A", ctx.idAcerto}}));
                // The package calls need all four values, so a settlement still without an entry
                // note skips them. Both run in one block, the item before the taxes of the note.
                if (ctx.codigoEmpresa != 0 && ctx.idAcerto != 0 && idLote != 0 && nota != 0)
                    c.execute("BEGIN KORVA_PEC.PKG_ACERTO.GERA_ITEM_PRECOCE(:p_codigo_empresa, :p_id_acerto, "
                              ":p_sequencial_nota_entrada, :p_id_lote_abate); "
                              "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:p_sequencial_nota_entrada, "
                              ":p_codigo_empresa); END;",
                              {{"p_codigo_empresa", ctx.codigoEmpresa},
                               {"p_id_acerto", ctx.idAcerto},
                               {"p_sequencial_nota_entrada", nota},
                               {"p_id_lote_abate", idLote}});
            }
            return r;
        });
    } catch (const std::exception& ex) {
        throw std::runtime_error(
            ("Problemas ao gerar o Acerto, por favor exclua o acerto e refaça o processo.\rErro: " +
             QString::fromUtf8(ex.what()))
                .toStdString());
    }
}

// Takes the lot's incentive off the settlement, unlinks the lot and calculates again from what is
// left. The order is fixed: the calculation starts from the stored incentive and from the lots
// still linked.
ResultadoAcerto removeLote(db::Connection& c, const ContextoAcerto& ctx, double idLote) {
    return emTransacao(c, [&] {
        ResultadoAcerto r;
        // The lot's incentive is freed and leaves the settlement's incentive.
        const double incentivo = db::oracleRound(
            num(c.scalar("SELECT CASE WHEN NVL(VALOR_INCENTIVO, 0) > 0 THEN VALOR_INCENTIVO ELSE 0 END "
                         "FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                         {{"L", idLote}})),
            4);
        // Clearing the used flag lets BuscaValorIncentivoPrecoce count this lot's incentive again
        // later.
        c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 0 WHERE ID_LOTE_ABATE = :L", {{"L", idLote}});
        const double guardado = num(
            c.scalar("SELECT NVL(VALOR_INCENTIVO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", ctx.idAcerto}}));
        // The incentive never goes below zero: 100 stored less 30 leaves 70, while less 120 it
        // becomes 0.
        if (incentivo > 0 && guardado > 0)
            c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR_INCENTIVO = :V WHERE ID_ACERTO = :A",
                      {{"V", incentivo > guardado ? 0.0 : guardado - incentivo}, {"A", ctx.idAcerto}});
        // Only a flag of exactly 0 returns to 1; a NULL one is left alone.
        c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE = :L AND INTEGRAL = 0", {{"L", idLote}});
        c.execute("DELETE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A AND ID_LOTE_ABATE = :L",
                  {{"A", ctx.idAcerto}, {"L", idLote}});
        const db::ResultSet resto = c.select(
            "SELECT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_LOTE",
            {{"A", ctx.idAcerto}});
        // With the last lot gone the amounts are written from a fresh result. The rate and the
        // incentive are read back first so that storing the result does not wipe them, and
        // expenses and purchase advance are cleared in a copy because they are taken from the
        // context. The occurrences go too, and the hook is not called.
        if (resto.rows.isEmpty()) {
            ContextoAcerto vazio = ctx;
            vazio.despesas = 0;
            vazio.adiantamentoCompra = 0;
            r.aliquotaFunrural =
                num(c.scalar("SELECT NVL(ALIQUOTA_FUNRURAL, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", ctx.idAcerto}}));
            r.valorIncentivo =
                num(c.scalar("SELECT NVL(VALOR_INCENTIVO, 0) FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", ctx.idAcerto}}));
            gravaResultado(c, vazio, r);
            c.execute("DELETE FROM KORVA_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", ctx.idAcerto}});
        } else {
            // The subtotal runs over every lot still in the settlement; the first remaining lot leads.
            ContextoAcerto recalc = ctx;
            // Any situation but 'N' makes aliquotaCalculo keep the stored rate for a person of
            // type 'F', unless the company parameter calls for the looked-up one.
            recalc.situacaoAcerto = QStringLiteral("A");
            const double lider = num(resto.rows[0][0]);
            // The lead lot supplies the order and its settings; the last argument has the bonuses
            // rebuilt over all remaining lots.
            r = calculaLote(c, recalc, lider, true);
            gravaResultado(c, ctx, r);
            if (postaAcerto) postaAcerto(c, ctx.idAcerto, lider, r.aliquotaFunrural);
            // The recalculation stores the lead lot's whole-lot flag as an add does.
            r.integral = integralLote(c, lider);
            c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = :I WHERE ID_LOTE_ABATE = :L", {{"I", r.integral}, {"L", lider}});
        }
        // The integral value returned belongs to the lead lot, not to the one removed.
        return r;
    });
}

}  // namespace calculo
