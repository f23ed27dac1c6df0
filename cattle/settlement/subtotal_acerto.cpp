/*
 * Works out the value and head counts of a cattle settlement's note from the price lines of its
 * slaughter lots. calculaSubtotal drives the work: it finds the order, reads its flags through
 * dadosOrdem, loads the lines with linhasPreco and asks recebeRestoDoLote how each lot is shared
 * between settlements. It then totals by species or by species, lot and unit price, takes off
 * Funrural, and adds returned cattle and the incentive. The functions share no state; each takes
 * what it needs from its arguments and from queries on the connection it is given.
 */
#include "cattle/settlement/subtotal_acerto.h"

#include <QMap>
#include <QVariant>
#include <tuple>

#include "platform/db/connection.h"
#include "platform/db/oracle_functions.h"

namespace calculo {

namespace {

double R2(double v) { return db::oracleRound(v, 2); }

// Null reads as zero, so an unset parameter or flag behaves as switched off in the comparisons
// below.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A column name cannot be a bind variable, so coluna becomes part of the statement text; pass only
// fixed names, as the callers here do.
QVariant parametro(db::Connection& c, double empresa, const QString& coluna) {
    return c.scalar("SELECT " + coluna + " FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
}

}  // namespace

DadosOrdem dadosOrdem(db::Connection& c, double idOrdem) {
    DadosOrdem d;
    // The purchase unit as the database gives it: '@' per arroba, anything else (none included) per kilogram.
    const db::ResultSet rs = c.select(
        "SELECT O.CODIGO_EMPRESA, O.ID_ENTIDADE_PROPRIETARIO, NVL(O.PESO_MORTO, 1), NVL(O.FUNRURAL_LIVRE, 0), "
        "NVL(O.PARTICIPA_PROGRAMA_BONUS, 0), KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(O.CODIGO_EMPRESA), "
        "(SELECT NVL(MAX(P.PROGRAMA_BONUS), 0) FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO P "
        "WHERE P.CODIGO_EMPRESA = O.CODIGO_EMPRESA) "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", idOrdem}});
    // An unknown order raises no error: the caller gets DadosOrdem with its default values.
    if (rs.rows.isEmpty()) return d;
    const auto& r = rs.rows[0];
    d.empresa = num(r[0]);
    d.proprietario = num(r[1]);
    // An unset PESO_MORTO counts as 1 through the NVL, and any nonzero value sets it; the two
    // flags that follow need exactly 1 and are off when unset.
    d.pesoMorto = num(r[2]) != 0;
    d.funruralLivre = num(r[3]) == 1;
    d.participaBonus = num(r[4]) == 1;
    d.arroba = r[5].toString() == QLatin1String("@");
    d.programaBonus = int(num(r[6]));
    return d;
}

double ordemDoLote(db::Connection& c, double idLote) {
    return num(c.scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", idLote}}));
}

// Chooses the lots in one of three ways. loteIsolado is tested first and takes the lot alone;
// somenteLoteNovo takes it only while the settlement does not hold it yet, so an already linked
// lot gives no lines; otherwise the lot is joined by all those of the settlement.
QList<Linha> linhasPreco(db::Connection& c, const EntradaSubtotal& e, const DadosOrdem& o) {
    QString lotes;
    if (e.loteIsolado)
        lotes = QStringLiteral("P.ID_LOTE_ABATE = :L");
    else if (e.somenteLoteNovo)
        lotes = QStringLiteral("P.ID_LOTE_ABATE = :L AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_LOTE X "
                               "WHERE X.ID_ACERTO = :A AND X.ID_LOTE_ABATE = :L)");
    else
        lotes = QStringLiteral("(P.ID_LOTE_ABATE = :L OR P.ID_LOTE_ABATE IN (SELECT X.ID_LOTE_ABATE "
                               "FROM KORVA_PEC.ACERTO_LOTE X WHERE X.ID_ACERTO = :A))");
    // The line value is unit price times net weight, divided by 15 when the price is per arroba:
    // 300 per arroba on 450 kg gives 300 * 450 / 15 = 9000. Lines with zero or null PESO are left
    // out, and TIPO_PESO must match the order's weight basis.
    const db::ResultSet rs = c.select(
        "SELECT P.ID_LOTE_ABATE, NVL(P.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO), NVL(P.QUANTIDADE, 0), "
        "NVL(P.QUANTIDADE_ACERTO, 0), NVL(P.VALOR_UNITARIO, 0) * NVL(P.PESO_LIQUIDO, 0)" +
            QString(o.arroba ? " / 15" : "") +
            ", NVL(P.VALOR_UNITARIO, 0) "
            "FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C "
            "ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM "
            "WHERE NVL(P.PESO, 0) > 0 AND P.TIPO_PESO = :TIPO AND " +
            lotes + " ORDER BY P.ID_LOTE_ABATE, P.ID_LOTE_ABATE_PRECO",
        {{"L", e.idLote}, {"A", e.idAcerto}, {"TIPO", o.pesoMorto ? "M" : "V"}});
    QList<Linha> out;
    // Linha is filled by position, so its fields and the select list must keep the same order:
    // lot, species, heads, settled heads, value, unit price.
    for (const auto& r : rs.rows)
        out.append({num(r[0]), num(r[1]), num(r[2]), num(r[3]), num(r[4]), num(r[5])});
    return out;
}

// Compares link ids: true when another settlement, not cancelled, was linked to the lot earlier.
// With settlement 1 on link 10 and settlement 2 on link 14, the answer is false for 1 and true for
// 2. For a settlement without a link the NVL yields X.ID_ACERTO_LOTE + 1, which makes the
// comparison hold for every other link.
bool recebeRestoDoLote(db::Connection& c, double idAcerto, double idLote) {
    // A settlement not yet holding the lot would be linked after every one that does.
    return num(c.scalar(
               "SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE X, KORVA_PEC.ACERTO A WHERE X.ID_LOTE_ABATE = :L "
               "AND X.ID_ACERTO <> :A AND A.ID_ACERTO = X.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
               "AND X.ID_ACERTO_LOTE < NVL((SELECT MIN(Y.ID_ACERTO_LOTE) FROM KORVA_PEC.ACERTO_LOTE Y "
               "WHERE Y.ID_ACERTO = :A AND Y.ID_LOTE_ABATE = :L), X.ID_ACERTO_LOTE + 1)",
               {{"L", idLote}, {"A", idAcerto}})) > 0;
}

// Values stay unrounded until they are totalled per species or per price group, and only those
// totals go to cents. Moving the rounding to an earlier step would change the result by cents.
Subtotal calculaSubtotal(db::Connection& c, const EntradaSubtotal& e) {
    Subtotal s;
    // A nonzero lot decides the order, even when idOrdem is filled in.
    const double idOrdem = e.idLote != 0 ? ordemDoLote(c, e.idLote) : e.idOrdem;
    const DadosOrdem o = dadosOrdem(c, idOrdem);
    const QList<Linha> ls = linhasPreco(c, e, o);
    // An order free of Funrural gets rate zero here, while the gross-up further down reads
    // e.aliquota directly because it still needs the real rate.
    const double r = o.funruralLivre ? 0 : e.aliquota;
    const bool porEspecie = e.somenteLoteNovo || e.loteIsolado;
    // The single-lot modes always total by species; the company's parameter counts only for a full
    // settlement.
    const int modo = porEspecie ? 0 : int(num(parametro(c, e.codigoEmpresa, "AGRUPAR_ITENS_VALOR_UNITARIO")));
    const QString regiao =
        c.scalar("SELECT CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO WHERE UF = :U", {{"U", e.uf}}).toString();
    const int imprime =
        int(num(c.scalar("SELECT KORVA_PEC.PKG_ACERTO.IMPRIME_DESPESAS_ACESSORIAS(:O) FROM DUAL", {{"O", idOrdem}})));
    // The gross-up of a Funrural-free order applies to orders whose cattle came with producer-note items.
    const bool temItensNfp =
        o.funruralLivre &&
        num(c.scalar("SELECT COUNT(*) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
                     "WHERE N.ID_ORDEM_COMPRA_GADO = :O AND I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR",
                     {{"O", idOrdem}})) > 0;
    double somaNota = 0, somaSemAdianta = 0, funrural = 0;
    if (!ls.isEmpty()) s.vazio = false;
    // Cached per lot, since a lot usually spans several lines and each answer costs a query.
    QMap<double, bool> restos;  // lot -> this settlement takes its remaining heads
    for (const Linha& l : ls)
        if (!restos.contains(l.lote)) restos.insert(l.lote, recebeRestoDoLote(c, e.idAcerto, l.lote));
    if (modo == 0) {
        // Per lot and species: heads, settled heads and gross value.
        struct Item {
            double especie = 0, lote = 0, qab = 0, qac = 0, g = 0;
        };
        QMap<QPair<double, double>, Item> itens;  // (species, lot)
        for (const Linha& l : ls) {
            Item& it = itens[{l.especie, l.lote}];
            it.especie = l.especie;
            it.lote = l.lote;
            it.qab += l.quantidade;
            it.qac += l.quantidadeAcerto;
            it.g += l.valor;
        }
        const double a = e.adiantamentoIcms;
        struct Parcela {
            double especie = 0, n = 0, t = 0;
        };
        QList<Parcela> parcelas;
        double T = 0;
        for (Item it : itens) {
            // Raises the value so that taking the rate off would give back the original: 985 at
            // 1.5 becomes 985 / 98.5 * 100 = 1000. Outside SP the ICMS advance, when printed,
            // joins the base and leaves it afterwards: 9750 with an advance of 100 gives 9850 /
            // 98.5 * 100 - 100 = 9900. The loop variable is a copy, so the map keeps the ungrossed
            // value.
            if (temItensNfp) {
                if (e.uf == QLatin1String("SP"))
                    it.g = it.g / (100 - e.aliquota) * 100;
                else {
                    const double aa = imprime != 0 ? a : 0;
                    it.g = (it.g + aa) / (100 - e.aliquota) * 100 - aa;
                }
            }
            const bool resto = restos.value(it.lote);
            const double n = resto ? it.qab - it.qac : it.qac;
            // A lot split between settlements is paid once: each settlement takes its heads' share of the
            // lot's value (a whole lot, whose settled heads are all its heads, takes all of it).
            double p = 0;
            // With 100 heads, 60 of them settled, and a value of 200000, the price per head is
            // 2000: the first settlement takes 60 heads for 120000 and the later one 40 for 80000.
            // Testing for zero settled heads first also keeps the last division from dividing by
            // zero.
            if (it.qac == 0)
                p = 0;
            else if (it.qab > it.qac)
                p = it.g / it.qab;
            else if (!resto)
                p = it.g / it.qac;
            parcelas.append({it.especie, n, n * p});
            T += n * p;
            s.cabecasLote += it.qab;
            s.cabecasNota += n;
        }
        // When nothing has value, the divisor 1 makes each share of the expenses 0 / 1 = 0 instead
        // of NaN.
        if (T == 0) T = 1;
        const double x = (regiao != QLatin1String("DE") && imprime != 0 && e.quantidadeItem != 0)
                             ? a / e.quantidadeItem
                             : 0;
        struct PorEspecie {
            double liquido = 0, semAdianta = 0, base = 0;
        };
        QMap<double, PorEspecie> especies;
        for (const Parcela& pa : parcelas) {
            // Expenses are spread by value: with T = 10000 and expenses of 500, a parcel of 4000
            // bears 200 and keeps 3800. With x = 100 the base is 3900, and a rate of 1.5 takes
            // 58.50, leaving 3841.50 net. The total without the advance starts from 3800 instead
            // and gives 3743.
            const double t = pa.t - pa.t / T * e.despesa;
            const double base = t + x;
            const double fun = base * r / 100;
            PorEspecie& pe = especies[pa.especie];
            pe.liquido += base - fun;
            pe.semAdianta += t - t * r / 100;
            pe.base += base;
        }
        double somaBase = 0;
        for (const PorEspecie& pe : especies) {
            somaNota += R2(pe.liquido);
            somaSemAdianta += R2(pe.semAdianta);
            somaBase += R2(pe.base);
        }
        // Sums of cents are exact in the database's decimal arithmetic: kept to cents here as well.
        somaNota = R2(somaNota);
        somaSemAdianta = R2(somaSemAdianta);
        // Taken as a difference rather than summed, so that net value plus Funrural equals the
        // rounded base to the cent.
        funrural = R2(R2(somaBase) - somaNota);
    } else {
        // Per species, lot and unit price: the rounded value of each group; the Funrural per species and lot.
        QMap<std::tuple<double, double, double>, double> grupos;
        QMap<QPair<double, double>, double> porEspecieLote;
        QMap<QPair<double, double>, QPair<double, double>> cabecas;  // (species, lot) -> heads, settled heads
        for (const Linha& l : ls) {
            QPair<double, double>& h = cabecas[{l.especie, l.lote}];
            h.first += l.quantidade;
            h.second += l.quantidadeAcerto;
        }
        for (const Linha& l : ls) {
            // A split lot is paid once here too: its settled heads' share in the first settlement, the rest in
            // a later one; any other lot wholly in the first.
            const bool resto = restos.value(l.lote);
            const QPair<double, double> h = cabecas.value({l.especie, l.lote});
            double parte = resto ? 0 : 1;
            // For 100 heads with 60 settled the share is 0.6 in the first settlement and 0.4 in a
            // later one. The heads are totalled per species and lot in the loop before, because
            // the share must rest on the whole pair and not on a single price line.
            if (h.second > 0 && h.first > h.second) parte = (resto ? h.first - h.second : h.second) / h.first;
            grupos[{l.especie, l.lote, l.valorUnitario}] += l.valor * parte;
            s.cabecasLote += l.quantidade;
            s.cabecasNota += resto ? l.quantidade - l.quantidadeAcerto : l.quantidadeAcerto;
        }
        double soma = 0;
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
            // Each price group is rounded before it is added, so the total matches the sum of the
            // rounded group values.
            const double sub = R2(it.value());
            soma += sub;
            porEspecieLote[{std::get<0>(it.key()), std::get<1>(it.key())}] += sub;
        }
        double somaFunrural = 0;
        for (double sub : porEspecieLote) somaFunrural += o.funruralLivre ? 0 : r / 100 * sub;
        // Funrural is rounded once, over all species and lots: 10000 at 1.5 gives 150 and leaves
        // 9850 net.
        funrural = R2(somaFunrural);
        somaNota = R2(R2(soma) - funrural);
        // The ICMS advance does not enter this branch, so both totals are the same.
        somaSemAdianta = somaNota;
    }
    // Returned cattle enter the note of a natural person when the company adds them.
    if (!e.pessoaJuridica && num(parametro(c, e.codigoEmpresa, "SOMA_DEVOLUCAO_NOTA_ENTRADA")) == 1) {
        const db::ResultSet d = c.select(
            "SELECT COUNT(*), NVL(SUM(NVL(QUANTIDADE, 0) * NVL(VALOR_UNITARIO, 0)), 0), NVL(SUM(QUANTIDADE), 0) "
            "FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
            {{"A", e.idAcerto}});
        // The aggregate query returns a row even without returns, hence the test on the count.
        // Returns alone are enough to make the result non-empty. Their value is added after
        // Funrural has been worked out, so it changes neither that amount nor somaSemAdianta.
        if (num(d.rows[0][0]) > 0) {
            s.vazio = false;
            somaNota = db::oracleRound(somaNota + num(d.rows[0][1]), 6);
            s.cabecasLote += num(d.rows[0][2]);
            s.cabecasNota += num(d.rows[0][2]);
        }
    }
    // Without price lines or returned cattle the incentive is not applied either.
    if (s.vazio) return s;
    // The incentive joins both subtotals after Funrural, which is therefore not charged on it.
    s.subtotalNota = db::oracleRound(somaNota + e.incentivo, 6);
    s.subtotalSemAdianta = db::oracleRound(somaSemAdianta + e.incentivo, 6);
    s.funrural = funrural;
    s.valorIncentivo = e.incentivo;
    return s;
}

// Gives only the statement text; the caller binds :ID_PROPRIEDADE_RURAL. The joins are inner, so a
// property whose CEP or city has no match yields no row.
const char* SqlEstadoPropriedade() {
    return "SELECT PR.ID_PROPRIEDADE_RURAL, CI.UF FROM KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP CP, KORVA_FIN.CIDADE CI "
           "WHERE PR.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND CP.CEP = PR.CEP AND CI.ID_CIDADE = NVL(CP.ID_CIDADE, "
           "CP.CODIGO_CIDADE) /*PRG# 3331*/";
}

// Counts distinct pairs of species and lot, the same grain as the items in calculaSubtotal: one
// lot with two species and another with one give 3. There is no condition on PESO here, so lines
// without weight count too.
int quantidadeItens(db::Connection& c, double idAcerto, double idLote) {
    const double idOrdem =
        idLote != 0 ? ordemDoLote(c, idLote)
                    : num(c.scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}}));
    // The order is needed only for its weight basis, which selects the TIPO_PESO to count.
    const DadosOrdem o = dadosOrdem(c, idOrdem);
    return c
        .scalar("SELECT COUNT(*) FROM (SELECT DISTINCT NVL(P.ID_ESPECIE_GADO_NOTA, C.ID_ESPECIE_GADO), P.ID_LOTE_ABATE "
                "FROM KORVA_PEC.LOTE_ABATE_PRECO P LEFT JOIN KORVA_PEC.CLASSIFICACAO_PESAGEM C "
                "ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM WHERE P.TIPO_PESO = :TIPO AND "
                "(P.ID_LOTE_ABATE = :L OR P.ID_LOTE_ABATE IN (SELECT ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE "
                "WHERE ID_ACERTO = :A)))",
                {{"L", idLote}, {"A", idAcerto}, {"TIPO", o.pesoMorto ? "M" : "V"}})
        .toInt();
}

// A note number of 0 sums the advances of every note of the settlement; any other number narrows
// the sum to that note, which must still belong to the settlement. Using IN instead of a join
// counts an advance once even if its note is linked twice.
double valorAdiantamentoNotaFiscalPessoaJuridica(db::Connection& c, double sequencialNotaEntrada, double idAcerto) {
    return num(c.scalar(QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE "
                                       "SEQUENCIAL_NOTA_ENTRADA IN (SELECT SEQUENCIAL_NOTA_ENTRADA FROM "
                                       "KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO = :A) AND (:N = 0 OR "
                                       "SEQUENCIAL_NOTA_ENTRADA = :N)"),
                        {{"A", idAcerto}, {"N", sequencialNotaEntrada}}));
}

}  // namespace calculo
