/*
 * Compares a settlement with the state price list by reducing the price lines of its lots to one
 * row per species and ICMS rate. calculaPauta and calculaEmbutido both take their rows from
 * especies and their deduction rule from regra, then make two passes: the first totals the ICMS of
 * origin, which the second needs for the Funrural of the rows. atualizaAcerto writes a result the
 * caller has copied into AtualizacaoAcerto, whose calculado flag must match the function that made
 * the rows. Surcharges saved by gravaAcrescimoPauta reach calculaPauta through acrescimo and play
 * no part in calculaEmbutido.
 */
#include "cattle/calculation/pauta_acerto.h"

#include <QMap>
#include <QStringList>

#include "cattle/calculation/forma_pagamento_acerto.h"
#include "platform/db/connection.h"
#include "platform/db/dates.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

namespace {

// SQL NULL counts as 0, so the sums below need no null test of their own.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Cuts to cents instead of rounding: 16.666 gives 16.66.
double T2(double v) { return db::oracleTrunc(v, 2); }

// The cast to qint64 prints whole digits, where a double id of 1000000 would come out as 1e+06. An
// empty list gives IN (NULL), which is valid SQL and matches no row.
QString listaLotes(const QList<double>& lotes) {
    QStringList l;
    for (double x : lotes) l << QString::number(qint64(x));
    return l.isEmpty() ? QStringLiteral("NULL") : l.join(QLatin1Char(','));
}

// One species row of the comparison, before the Funrural deduction.
struct Especie {
    // somaValores adds one value per distinct group, not per price line; divided by grupos it
    // gives the list value per head that both calculations use.
    double especie = 0, aliquota = 0;
    QString descricao;
    double q = 0, somaValores = 0, grupos = 0, acertadas = 0;
};

// The species rows: price lines of the lots valued at the state's price list, per species and ICMS rate
// of the producer notes of that state: the order's, or by lot the rancher's, always of the lot's order. Groups of one price-list value whose heads are all gone are
// dropped, but still count in the average of their species.
QList<Especie> especies(db::Connection& c, const EntradaPauta& e, double* acertadasTotal) {
    // DISTINCT leaves one row per order and rate; without it three producer notes at 12 % would
    // repeat each price line three times and triple its heads. ENT selects the notes: 0 takes
    // those of the order, another value those of the rancher.
    const db::ResultSet rs = c.select(
        "SELECT P.ID_ESPECIE_GADO_NOTA, EG.DESCRICAO, PA.VALOR, N.ALIQUOTA_ICMS, P.ID_LOTE_ABATE, NVL(P.QUANTIDADE, 0), "
        "NVL(P.QUANTIDADE_ACERTO, 0) FROM KORVA_PEC.LOTE_ABATE_PRECO P "
        "JOIN KORVA_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE "
        "JOIN KORVA_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO_NOTA "
        "JOIN KORVA_PEC.PAUTA_COMPRA_GADO PA ON PA.ID_ESPECIE_GADO = P.ESPECIE_PAUTA AND PA.UF = :UF "
        "JOIN (SELECT DISTINCT NF.ID_ORDEM_COMPRA_GADO, NF.ALIQUOTA_ICMS FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NF, "
        "KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE CI WHERE ((:ENT = 0 AND "
        "NF.ID_ORDEM_COMPRA_GADO = :O) OR (:ENT <> 0 AND NF.ID_ENTIDADE = :ENT)) AND PR.ID_PROPRIEDADE_RURAL = "
        "NF.ID_PROPRIEDADE_RURAL AND CE.CEP = PR.CEP AND CI.ID_CIDADE = CE.ID_CIDADE AND CI.UF = :UF AND EXISTS (SELECT 1 "
        "FROM KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I WHERE I.ID_NOTA_FISCAL_PRODUTOR = NF.ID_NOTA_FISCAL_PRODUTOR)) N ON "
        "N.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "WHERE P.ID_LOTE_ABATE IN (" +
            listaLotes(e.lotes) + ") ORDER BY P.ID_ESPECIE_GADO_NOTA /*PRG# 3294*/",
        {{"UF", e.uf}, {"O", e.idOrdem}, {"ENT", e.idEntidade}});
    struct Grupo {
        double especie = 0, aliquota = 0, valor = 0, q = 0;
        QString descricao;
    };
    // Lines with the same species, rate and list value merge, so a value enters the average once:
    // lines at 200, 200 and 240 average 220, not 213.33.
    QMap<std::tuple<double, double, double>, Grupo> grupos;  // (species, rate, price-list value)
    double acertadas = 0;
    for (const auto& r : rs.rows) {
        Grupo& g = grupos[{num(r[0]), num(r[3]), num(r[2])}];
        g.especie = num(r[0]);
        g.descricao = r[1].toString();
        g.valor = num(r[2]);
        g.aliquota = num(r[3]);
        // Of 40 heads with 25 settled, situacao 1 takes 25 and any other value the 15 left.
        g.q += e.situacao == 1 ? num(r[6]) : num(r[5]) - num(r[6]);
        // Settled heads are totalled whatever situacao asks for, because calculaEmbutido divides
        // by them.
        acertadas += num(r[6]);
    }
    QMap<double, double> gruposDaEspecie;
    for (const Grupo& g : grupos) gruposDaEspecie[g.especie] += 1;
    QMap<QPair<double, double>, Especie> linhas;
    for (const Grupo& g : grupos) {
        // Both calculations divide by a row's q, so a species without selected heads must give no
        // row.
        if (g.q == 0) continue;
        Especie& s = linhas[{g.especie, g.aliquota}];
        s.especie = g.especie;
        s.descricao = g.descricao;
        s.aliquota = g.aliquota;
        s.q += g.q;
        s.somaValores += g.valor;
        s.grupos = gruposDaEspecie.value(g.especie);
    }
    if (acertadasTotal) *acertadasTotal = acertadas;
    return linhas.values();
}

// MAX means that two surcharges saved for one species and day do not add up: the larger one
// counts. Comparing the day as text ignores any time of day in DATA.
double acrescimo(db::Connection& c, const QDate& data, double especie) {
    if (!data.isValid()) return 0;
    return num(c.scalar("SELECT NVL(MAX(VALOR_ACRESCIMO), 0) FROM KORVA_PEC.ACRESCIMO_PAUTA WHERE ID_ESPECIE_GADO = :E "
                        "AND TO_CHAR(DATA, 'DD/MM/YYYY') = :D",
                        {{"E", especie}, {"D", data.toString(QStringLiteral("dd/MM/yyyy"))}}));
}

// The Funrural deduction of a base total by the company's state and the settlement's region.
struct Regra {
    // sp comes from the buying company's state, but de from the region of the settlement's state.
    bool sp = false, de = false;
    int d = 0;
    double f = 0;
    // With t = 1760, I = 240, f = 1.5 and d = 0, a company outside SP gives 1760 - 2000 * 1.5 /
    // 100 = 1730. In SP with region DE the ICMS is shared among the n rows, so n = 2 gives 1760 -
    // 1880 * 1.5 / 100 = 1731.80.
    double deduz(double t, double I, int n) const {
        if (sp && de) return d == 1 ? t : t - (t + I / n) * f / 100;
        if (sp) return t;
        return d == 1 ? t : t - (t + I) * f / 100;
    }
    // True exactly where deduz returns t unchanged, so the unit value can be shown without
    // dividing the total back by the heads.
    bool unitarioLiquido() const { return d == 1 || (sp && !de); }
    // The same cases as unitarioLiquido: the Funrural that deduz left in the rows is taken off the
    // subtotal instead. Change the three methods together, or it is deducted twice or not at all.
    bool descontaX() const { return (sp && de && d == 1) || (sp && !de) || (!sp && d == 1); }
};

Regra regra(db::Connection& c, const EntradaPauta& e) {
    Regra r;
    r.sp = e.ufEmpresa == QLatin1String("SP");
    r.de = c.scalar("SELECT CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO WHERE UF = :U", {{"U", e.uf}}).toString() ==
           QLatin1String("DE");
    r.d = e.destacaFunrural;
    r.f = e.aliquotaFunrural;
    return r;
}

}  // namespace

// Each line is rounded before the sum. Without any price line the result is the advance with its
// sign turned, not 0.
double valorRomaneio(db::Connection& c, const QList<double>& lotes, double adiantamentoCompra) {
    return num(c.scalar("SELECT NVL(SUM(ROUND(PESO_LIQUIDO * VALOR_UNITARIO / 15, 2)), 0) FROM KORVA_PEC.LOTE_ABATE_PRECO "
                        "WHERE ID_LOTE_ABATE IN (" +
                        listaLotes(lotes) + ")")) -
           adiantamentoCompra;
}

// One row of 10 heads at 200 with 12 % ICMS gives I = 240 and t = 1760. With f = 1.5 and
// destacaFunrural 1 the subtotal is 2000 and 30 comes off it; with 0, outside SP, the row drops to
// 1730 and the subtotal is 1970. Before the advance both end at 1970 net.
ResultadoPauta calculaPauta(db::Connection& c, const EntradaPauta& e) {
    ResultadoPauta res;
    const QList<Especie> es = especies(c, e, nullptr);
    const Regra rg = regra(c, e);
    const int n = int(es.size());
    double I = 0, somaT = 0, somaT1 = 0;
    for (const Especie& s : es) {
        const double v = s.somaValores / s.grupos;
        I += v * s.q - (v - v * s.aliquota / 100) * s.q;
    }
    I = T2(I);
    for (const Especie& s : es) {
        LinhaPauta l;
        l.especie = s.especie;
        l.descricao = s.descricao;
        l.quantidade = s.q;
        l.valor = s.somaValores / s.grupos;
        l.aliquotaIcms = s.aliquota;
        // The surcharge joins after the ICMS is taken off, so it raises the net value but not I.
        const double u = T2(l.valor - l.valor * s.aliquota / 100 + acrescimo(c, e.dataAcrescimo, s.especie));
        const double t = u * s.q;
        l.valorTotal = rg.deduz(t, I, n);
        l.valorApurado = rg.unitarioLiquido() ? u : T2(l.valorTotal / s.q);
        somaT += t;
        somaT1 += l.valorTotal;
        res.linhas.append(l);
    }
    const double f = e.aliquotaFunrural;
    res.valorIcms = I;
    // Uses somaT, the rows before deduz; somaT1 already lacks the Funrural in some cases and would
    // understate the base.
    res.valorFunrural = T2((somaT + I) * f / 100);
    res.subtotal = db::oracleRound(somaT1 + I, 6);
    const double S = res.subtotal;
    res.totalLiquido = S - (e.destacaFunrural == 1 ? T2(S * f / 100) : 0) - e.adiantamento;
    const double R = e.valorRomaneio, F = res.valorFunrural;
    res.totalRomaneio = e.funruralLivre ? R : R - F;
    const double X = rg.descontaX() ? T2(S * f / 100) : 0;
    // In the example of 2000 gross with Funrural 30 and R = 2100, the usual gap is 2070 - 1970 =
    // 100. With funruralLivre R stays whole and the list side starts from the rows before deduz.
    res.diferenca = !e.funruralLivre ? (R - F) - (S - X - e.adiantamento) : R - ((somaT + I) - X - e.adiantamento);
    return res;
}

ResultadoEmbutido calculaEmbutido(db::Connection& c, const EntradaPauta& e, double embutir, double diferenca) {
    if (embutir == 0) throw Recusa(QStringLiteral("Digite o Percentual!"));
    ResultadoEmbutido res;
    const QList<Especie> es = especies(c, e, &res.totalCabecas);
    const double H = res.totalCabecas;
    // With no settled head there is nothing to spread the embedded amount over.
    if (H == 0) throw Recusa(QStringLiteral("Não há cabeças acertadas nos lotes para distribuir o valor a embutir!"));
    const Regra rg = regra(c, e);
    const int n = int(es.size());
    // 50 % of a gap of 1000 is 500; over 30 settled heads that is 16.66 a head after truncation.
    // produtos uses the exact share, the rows the truncated one.
    const double parte = embutir * diferenca / 100;
    res.aEmbutir = T2(parte);
    res.embutirPorCabeca = T2(parte / H);
    double I = 0, produtos = 0, origem = 0, somaEmbutido = 0;
    for (const Especie& s : es) {
        const double v = s.somaValores / s.grupos;
        I += v * s.q - (v - v * s.aliquota / 100) * s.q;
        produtos += parte / H * s.q + (v - v * s.aliquota / 100) * s.q;
        origem += v * s.q - (v - v * s.aliquota / 100) * s.q;
    }
    I = T2(I);
    for (const Especie& s : es) {
        LinhaPauta l;
        l.especie = s.especie;
        l.descricao = s.descricao;
        l.quantidade = s.q;
        l.valor = s.somaValores / s.grupos;
        l.aliquotaIcms = s.aliquota;
        const double w = res.embutirPorCabeca * s.q + T2((l.valor - l.valor * s.aliquota / 100) * s.q);
        const double w1 = rg.deduz(w, I, n);
        // The total is rebuilt from the truncated unit value so that unit times heads matches it:
        // 1000 over 3 heads becomes 333.33 and 999.99.
        l.valorUnitarioEmbutido = T2(w1 / s.q);
        l.valorTotalEmbutido = l.valorUnitarioEmbutido * s.q;
        somaEmbutido += l.valorTotalEmbutido;
        res.linhas.append(l);
    }
    const double f = e.aliquotaFunrural;
    res.valorProdutosNF = T2(produtos);
    res.valorIcms = I;
    res.valorFunrural = T2((produtos + origem) * f / 100);
    res.subtotal = db::oracleRound(somaEmbutido + I, 6);
    res.totalLiquido = db::oracleRound(res.subtotal - (e.destacaFunrural == 1 ? res.valorFunrural : 0) - e.adiantamento, 6);
    res.np = db::oracleRound(
        !e.funruralLivre ? (e.valorRomaneio - res.valorFunrural) - res.totalLiquido : e.valorRomaneio - res.totalLiquido, 6);
    return res;
}

// Do not wrap this in a transaction: the COMMIT inside the PL/SQL blocks would also commit
// whatever the caller had pending.
int atualizaAcerto(db::Connection& c, const AtualizacaoAcerto& a, int situacao) {
    const QVariant nota = a.notaEntrada;
    c.execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.DESFAZ_CALCULO_IRRF_CSLL(:N); COMMIT; END;", {{"N", nota}});
    c.execute("UPDATE KORVA_PEC.ACERTO SET VALOR_BRUTO = :S, ICMS_ORIGEM = :I, ALIQUOTA_FUNRURAL = :AF, VALOR_FUNRURAL = :F, "
              "VALOR_ADIANTAMENTO = :AD, VALOR_LIQUIDO = :L WHERE ID_ACERTO = :A",
              {{"S", a.subtotal},
               {"I", a.valorIcms},
               {"AF", a.aliquotaFunrural},
               {"F", a.valorFunrural},
               {"AD", a.adiantamento},
               {"L", a.totalLiquido},
               {"A", a.idAcerto}});
    // The price list leaves a Funrural of 0 out of the note's advance; the calculation always writes its own.
    if (a.calculado || a.valorFunrural > 0)
        c.execute("UPDATE KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :F WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND "
                  "CODIGO_EMPENHO = (SELECT EMPENHO_FUNRURAL FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E)",
                  {{"F", a.valorFunrural}, {"N", nota}, {"E", a.empresa}});
    c.execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = :S, VALOR_ICMS = :I, ALIQUOTA_ICMS = :AI, TOTAL_PRODUTOS = :L "
              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
              {{"S", a.subtotal}, {"I", a.valorIcms}, {"AI", a.aliquotaIcms}, {"L", a.totalLiquido}, {"N", nota}});
    c.execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:N, :E); COMMIT; END;",
              {{"N", nota}, {"E", a.empresa}});
    // calculaPauta leaves the embedded columns at 0 and calculaEmbutido the list ones, so a wrong
    // calculado flag would write zeros to the items.
    for (const LinhaPauta& l : a.linhas)
        c.execute("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET QUANTIDADE = :Q, ALIQUOTA_ICMS = :AI, VALOR_UNITARIO = :U, "
                  "VALOR_TOTAL = :T WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND ID_ESPECIE_GADO = :ES",
                  {{"Q", l.quantidade},
                   {"AI", l.aliquotaIcms},
                   {"U", a.calculado ? l.valorUnitarioEmbutido : l.valorApurado},
                   {"T", a.calculado ? l.valorTotalEmbutido : l.valorTotal},
                   {"N", nota},
                   {"ES", l.especie}});
    c.execute("UPDATE KORVA_PEC.ACERTO_FORMA_PAGAMENTO SET VALOR = (:L - :D) * NVL(PERCENTAGEM, 0) / 100 WHERE "
              "ID_ACERTO = :A AND SITUACAO_PAGAMENTO = 'C' AND SEQUENCIAL_NOTA_ENTRADA = :N",
              {{"L", a.totalLiquido}, {"D", a.despesas}, {"A", a.idAcerto}, {"N", a.notaFormasPagamento}});
    const db::ResultSet p = c.select(
        "SELECT NVL(QUANTIDADE, 0), NVL(QUANTIDADE_ACERTO, 0) FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L "
        "ORDER BY ID_LOTE_ABATE_PRECO",
        {{"L", a.lote}});
    if (!p.rows.isEmpty()) {
        const double q = num(p.rows[0][0]), acertada = num(p.rows[0][1]);
        if (q == acertada) situacao = 1;
        else if (q > acertada) situacao = 0;
    }
    // The lot receives the caller's situacaoAtual; the situation just read is only returned.
    c.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INTEGRAL = :I WHERE ID_LOTE_ABATE = :L", {{"I", a.situacaoAtual}, {"L", a.lote}});
    c.execute("BEGIN KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.CALCULA_OUTROS_IMPOSTOS(:N); COMMIT; END;", {{"N", nota}});
    return situacao;
}

// The id is drawn before the insert so that it can be returned, for excluiAcrescimoPauta to use
// later.
double gravaAcrescimoPauta(db::Connection& c, double idEspecie, const QDate& data, double valor) {
    const double id = num(c.scalar("SELECT KORVA_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL FROM DUAL"));
    c.execute("INSERT INTO KORVA_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
              "VALUES (:I, :E, :D, :V)",
              {{"I", id}, {"E", idEspecie}, {"D", db::toJulian(data)}, {"V", valor}});
    return id;
}

void excluiAcrescimoPauta(db::Connection& c, double idAcrescimo) {
    c.execute("DELETE FROM KORVA_PEC.ACRESCIMO_PAUTA WHERE ID_ACRESCIMO_PAUTA = :I", {{"I", idAcrescimo}});
}

// Looks at the day alone, so a surcharge of any species answers true.
bool existeAcrescimo(db::Connection& c, const QDate& data) {
    return c.scalar("SELECT COUNT(*) FROM KORVA_PEC.ACRESCIMO_PAUTA WHERE TO_CHAR(DATA, 'DD/MM/YYYY') = :D",
                    {{"D", data.toString(QStringLiteral("dd/MM/yyyy"))}})
               .toInt() > 0;
}

}  // namespace calculo
