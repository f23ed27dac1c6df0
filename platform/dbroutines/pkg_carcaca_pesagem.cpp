// KORVA_PEC routines of the carcass weighings of a slaughter lot:
// - PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO(p_id_lote_abate, p_codigo_empresa): each weighing of the lot
//   takes the weight-discount percentage of the order's discount table for its class, typification and
//   quality (0 when the order has none);
// - PKG_LOTE_ABATE.LIBERAR_PESAGEM(p_id_lote_abate, p_codigo_empresa): reopens the lot's weighing;
// - PKG_LOTE_ABATE.ENCERRAR_PESAGEM(p_id_lote_abate, p_codigo_empresa): closes it and rebuilds the lot's
//   carcass-weight price lines from its weighings (heads and kilograms per species, class, typification and
//   quality; a half with its own typification counts half a head with its own weight; unit price from the
//   order's items for a new line, kept for a line that stays);
//   both refuse a lot released to billing or held by a settlement that is not cancelled;
// - PKG_LOTE_ABATE.PROCEDENCIA_LOTE / NOTAS_PRODUTOR_LOTE / GTAS_LOTE(lot): the lot's farm with its city,
//   its producer notes and its animal transit permits as texts;
// - PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA(order): the rancher's Funrural rate (0 for a Funrural-free
//   order; the rancher's own rate, else the company's rate for a person or a company);
// - PKG_PARAMETROS.VALOR_FUNDESA_CABECA(order, species): the Fundesa per head of the order's company.
#include <QMap>

#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Both procedures that reopen or close the weighing call this before they write, so a refusal
// leaves the lot as it was. One query fetches the release date and the settlement count together,
// and the three tests then run in order: missing lot, released lot, settled lot.
void recusaLoteFechadoParaPesagem(db::Connection& conn, const QVariant& lote) {
    const db::ResultSet rs = conn.select(
        "SELECT DATA_LIBERACAO_FAT, (SELECT COUNT(*) FROM KORVA_PEC.ACERTO_LOTE AL, KORVA_PEC.ACERTO A "
        " WHERE AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0) "
        "FROM KORVA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :L",
        {{"L", lote}});
    // This has to come first: the two tests below read row 0, which exists only when the lot was
    // found.
    if (rs.rows.isEmpty()) db::raiseApplicationError(20001, "Lote de abate não encontrado.");
    if (!rs.rows[0][0].isNull())
        db::raiseApplicationError(20002, "Lote de abate já liberado para o faturamento.");
    // One live settlement is enough to refuse. The count skips cancelled ones, and a null
    // CANCELADO is taken as not cancelled.
    if (rs.rows[0][1].toInt() > 0) db::raiseApplicationError(20003, "Lote de abate já possui acerto.");
}

// Joins the first column of the rows into one text, trimmed, without blanks or repeats, in the
// order of first appearance: "12", " 12 ", "" and "15" give "12, 15". The query must bind the lot
// as :L; no rows give an empty text.
QString lista(db::Connection& conn, const QString& sql, const QVariant& lote) {
    QStringList partes;
    for (const auto& row : conn.select(sql, {{"L", lote}}).rows) {
        const QString t = row.value(0).toString().trimmed();
        if (!t.isEmpty() && !partes.contains(t)) partes << t;
    }
    return partes.join(", ");
}

// The running totals of one price line, identified by its four keys.
struct Grupo {
    QVariant especie, classe, tipificacao, qualidade;
    // Heads are fractional because a half carcass adds 0.5. The net weight is summed beside the
    // gross one, since the discount percentage can differ from weighing to weighing within a
    // group.
    double cabecas = 0, peso = 0, pesoLiquido = 0;
};

// The lot's carcass price lines rebuilt from its weighings.
void reconstroiPrecos(db::Connection& conn, const QVariant& lote) {
    // The code below reads these columns by position: 0 to 3 identify the carcass, 4 and 5 are the
    // second half's own typification and quality, 6 and 7 the two weights, 8 the discount
    // percentage. Changing the select list means changing those indexes.
    const db::ResultSet pesagens = conn.select(
        "SELECT ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
        "ID_TIPIFICACAO_GADO_B, ID_QUALIDADE_CARCACA_B, NVL(PESO1, 0), NVL(PESO2, 0), NVL(PERCENTUAL_DESCONTO_PESO, 0) "
        "FROM KORVA_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L ORDER BY ID_CARCACA_PESAGEM",
        {{"L", lote}});
    QMap<QString, Grupo> grupos;
    auto soma = [&](const QVariant& esp, const QVariant& cls, const QVariant& tip, const QVariant& qua, double cab,
                     double kg, double pct) {
        // A null key becomes an empty part, so weighings without a quality fall into one group.
        // The keys of the stored lines must be built in the same order with the same separator, or
        // no line would match its group.
        const QString chave = QStringList{esp.toString(), cls.toString(), tip.toString(), qua.toString()}.join('|');
        Grupo& g = grupos[chave];
        g.especie = esp, g.classe = cls, g.tipificacao = tip, g.qualidade = qua;
        g.cabecas += cab;
        g.peso += kg;
        // The discount is rounded on each addition, not on the group's total: three weighings of
        // 100.9 kg at 0.5 percent take off 0.50 each, 1.50 in all, where rounding once on 302.7 kg
        // would give 1.51.
        g.pesoLiquido += kg - db::oracleRound(kg * pct / 100.0, 2);
    };
    for (const auto& r : pesagens.rows) {
        // Either value alone is enough to split the carcass into halves.
        const bool bandaB = !r[4].isNull() || !r[5].isNull();
        if (!bandaB) {
            soma(r[0], r[1], r[2], r[3], 1, r[6].toDouble() + r[7].toDouble(), r[8].toDouble());
            continue;
        }
        soma(r[0], r[1], r[2], r[3], 0.5, r[6].toDouble(), r[8].toDouble());
        // A value the second half lacks is taken from the first. With typification 3, quality 1
        // and 120 kg against typification 5, no quality and 118 kg, group 3/1 gains 0.5 head and
        // 120 kg, and group 5/1 gains 0.5 head and 118 kg.
        soma(r[0], r[1], r[4].isNull() ? r[2] : r[4], r[5].isNull() ? r[3] : r[5], 0.5, r[7].toDouble(), r[8].toDouble());
    }
    // Lines of another weight type are left out here, so the steps below neither change nor delete
    // them; a null type counts as 'M'.
    const db::ResultSet existentes = conn.select(
        "SELECT ID_LOTE_ABATE_PRECO, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA "
        "FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND NVL(TIPO_PESO, 'M') = 'M'",
        {{"L", lote}});
    QMap<QString, QVariant> linhas;
    for (const auto& r : existentes.rows)
        linhas[QStringList{r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join('|')] = r[0];
    // Lines whose group no longer occurs go away. For a lot without weighings that means every
    // line read above.
    for (auto it = linhas.begin(); it != linhas.end(); ++it)
        if (!grupos.contains(it.key()))
            conn.execute("DELETE FROM KORVA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = :I", {{"I", it.value()}});
    for (auto it = grupos.begin(); it != grupos.end(); ++it) {
        const Grupo& g = it.value();
        // The discount written below is the difference of these two rounded figures, so gross,
        // discount and net agree in the row: 302.70 less 1.50 is 301.20.
        const double peso = db::oracleRound(g.peso, 2), liquido = db::oracleRound(g.pesoLiquido, 2);
        if (linhas.contains(it.key())) {
            // Only heads and weights are written, so the line's prices, bonus and Funrural
            // discount survive a reopening and a new closing.
            conn.execute("UPDATE KORVA_PEC.LOTE_ABATE_PRECO SET QUANTIDADE = :Q, QUANTIDADE_ACERTO = :Q, PESO = :P, "
                         "DESCONTO_PESO = :D, PESO_LIQUIDO = :PL WHERE ID_LOTE_ABATE_PRECO = :I",
                         {{"Q", g.cabecas}, {"P", peso}, {"D", db::oracleRound(peso - liquido, 2)}, {"PL", liquido},
                          {"I", linhas.value(it.key())}});
            continue;
        }
        // The price depends on the species alone, and the highest one wins when the order has
        // several items of it. Without an item MAX yields null, which the insert turns into 0.
        const QVariant preco = conn.scalar(
            "SELECT MAX(I.VALOR_ARROBA) FROM KORVA_PEC.ITEM_ORDEM_COMPRA_GADO I, KORVA_PEC.LOTE_ABATE L "
            "WHERE L.ID_LOTE_ABATE = :L AND I.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND I.ID_ESPECIE_GADO = :E",
            {{"L", lote}, {"E", g.especie}});
        const QVariant id = conn.scalar("SELECT KORVA_PEC.SQ_LOTE_ABATE_PRECO.NEXTVAL FROM DUAL");
        conn.execute(
            "INSERT INTO KORVA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_ESPECIE_GADO, TIPO_PESO, "
            "ID_CLASSIFICACAO_PESAGEM, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, "
            "DESCONTO_PESO, PESO_LIQUIDO, ID_ESPECIE_GADO_NOTA, ESPECIE_PAUTA, RASTREADO, VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, "
            "VALOR_BONUS, TIPO_BONUS, VALOR_DESCONTO_FUNRURAL) VALUES (:I, :L, :E, 'M', :C, :T, :QL, :Q, :Q, :P, 0, :D, :PL, :E, :E, "
            "'N', :PRECO, :PRECO, 0, 'V', 0)",
            {{"I", id}, {"L", lote}, {"E", g.especie}, {"C", g.classe}, {"T", g.tipificacao}, {"QL", g.qualidade},
             {"Q", g.cabecas}, {"P", peso}, {"D", db::oracleRound(peso - liquido, 2)}, {"PL", liquido},
             {"PRECO", preco.isNull() ? QVariant(0) : preco}});
    }
}

}  // namespace

void registerPkgCarcacaPesagem(db::RoutineRegistry& r) {
    const QStringList loteEmpresa{"P_ID_LOTE_ABATE", "P_CODIGO_EMPRESA"};
    // A table row must match the class, while a null or 0 typification or quality in it fits any
    // weighing. The highest percentage wins: 2 for any typification beats 1.5 for the exact one.
    // Closing reads the stored percentage, so a change reaches the price lines only when the lot
    // is closed afterwards.
    r.add(procedure("KORVA_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO", loteEmpresa, [](RoutineCall& c) {
        c.connection().execute(
            "UPDATE KORVA_PEC.CARCACA_PESAGEM SET PERCENTUAL_DESCONTO_PESO = NVL((SELECT MAX(OT.PERCENTUAL_DESCONTO) "
            " FROM KORVA_PEC.ORDEM_COMPRA_TABELA_DESCONTO OT, KORVA_PEC.TABELA_DESCONTO T, KORVA_PEC.LOTE_ABATE L "
            " WHERE L.ID_LOTE_ABATE = KORVA_PEC.CARCACA_PESAGEM.ID_LOTE_ABATE AND OT.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
            " AND T.ID_TABELA_DESCONTO = OT.ID_TABELA_DESCONTO "
            " AND T.ID_CLASSIFICACAO_PESAGEM = KORVA_PEC.CARCACA_PESAGEM.ID_CLASSIFICACAO_PESAGEM "
            " AND NVL(T.ID_TIPIFICACAO_GADO, 0) IN (0, NVL(KORVA_PEC.CARCACA_PESAGEM.ID_TIPIFICACAO_GADO, 0)) "
            " AND NVL(T.ID_QUALIDADE_CARCACA, 0) IN (0, NVL(KORVA_PEC.CARCACA_PESAGEM.ID_QUALIDADE_CARCACA, 0))), 0) "
            "WHERE ID_LOTE_ABATE = :L",
            {{"L", c.arg(0)}});
    }));
    // Clears only the closing stamp; the price lines stay as they are until the next closing
    // rebuilds them.
    r.add(procedure("KORVA_PEC.PKG_LOTE_ABATE.LIBERAR_PESAGEM", loteEmpresa, [](RoutineCall& c) {
        recusaLoteFechadoParaPesagem(c.connection(), c.arg(0));
        c.connection().execute(
            "UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL, USUARIO_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = :L",
            {{"L", c.arg(0)}});
    }));
    // The check precedes the rebuild because the rebuild deletes and rewrites lines. A lot that is
    // already closed is not refused: its lines are rebuilt and its stamp renewed.
    r.add(procedure("KORVA_PEC.PKG_LOTE_ABATE.ENCERRAR_PESAGEM", loteEmpresa, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        recusaLoteFechadoParaPesagem(conn, c.arg(0));
        reconstroiPrecos(conn, c.arg(0));
        conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = SYSDATE, USUARIO_ENCERRAMENTO = USER "
                     "WHERE ID_LOTE_ABATE = :L",
                     {{"L", c.arg(0)}});
    }));
    // The lot's own farm takes precedence over the order's. The city is reached through the farm's
    // postal code by outer joins, so a farm without one still returns its name. The text is cut at
    // 200 characters.
    r.add(onlyReads(function("KORVA_PEC.PKG_LOTE_ABATE.PROCEDENCIA_LOTE", 1, 1, [](RoutineCall& c) -> QVariant {
        return lista(c.connection(),
                     "SELECT PR.DESCRICAO || CASE WHEN CI.ID_CIDADE IS NULL THEN '' ELSE ' - ' || NVL(CI.DESCRICAO, CI.NOME) "
                     "|| '/' || CI.UF END FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O "
                     "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO JOIN KORVA_PEC.PROPRIEDADE_RURAL PR "
                     "ON PR.ID_PROPRIEDADE_RURAL = NVL(L.ID_PROPRIEDADE_RURAL, O.ID_PROPRIEDADE_RURAL) "
                     "LEFT JOIN KORVA_FIN.CEP CP ON CP.CEP = PR.CEP "
                     "LEFT JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = NVL(CP.ID_CIDADE, CP.CODIGO_CIDADE) WHERE L.ID_LOTE_ABATE = :L",
                     c.arg(0))
            .left(200);
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_LOTE_ABATE.NOTAS_PRODUTOR_LOTE", 1, 1, [](RoutineCall& c) -> QVariant {
        return lista(c.connection(),
                     "SELECT NUMERO_NOTA FROM KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR WHERE ID_LOTE_ABATE = :L "
                     "ORDER BY ID_ITEM_NOTA_FISCAL_PRODUTOR",
                     c.arg(0));
    })));
    // The series is part of the compared text, so 123-A and 123-B both appear, while a repeated
    // 123-A appears once.
    r.add(onlyReads(function("KORVA_PEC.PKG_LOTE_ABATE.GTAS_LOTE", 1, 1, [](RoutineCall& c) -> QVariant {
        return lista(c.connection(),
                     "SELECT NUMERO_GTA || CASE WHEN SERIE IS NULL THEN '' ELSE '-' || SERIE END FROM KORVA_PEC.GTA_LOTE_ABATE "
                     "WHERE ID_LOTE_ABATE = :L ORDER BY ID_GTA_LOTE_ABATE",
                     c.arg(0));
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_PARAMETROS.ALIQUTA_FUNRURAL_PECUARISTA", 1, 1, [](RoutineCall& c) -> QVariant {
        const db::ResultSet rs = c.connection().select(
            "SELECT NVL(O.FUNRURAL_LIVRE, 0), PC.ALIQUOTA_FUNRURAL, PC.TIPO_PESSOA, P.FUNRURAL_PESSOA_FISICA, "
            "P.FUNRURAL_PESSOA_JURIDICA FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
            "LEFT JOIN KORVA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
            "LEFT JOIN KORVA_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA WHERE O.ID_ORDEM_COMPRA_GADO = :O",
            {{"O", c.arg(0)}});
        // An unknown order gives 0, like a Funrural-free one, and ends here before row 0 is used
        // further.
        if (rs.rows.isEmpty() || rs.rows[0][0].toInt() == 1) return 0.0;
        const auto& r = rs.rows[0];
        // Only null falls through to the company's rates; an own rate of 0 is a valid rate and is
        // returned.
        if (!r[1].isNull()) return r[1].toDouble();
        // Any person type other than "J", a missing one included, takes the rate for a natural
        // person. A null rate converts to 0.
        return (r[2].toString() == "J" ? r[4] : r[3]).toDouble();
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_PARAMETROS.VALOR_FUNDESA_CABECA", 2, 2, [](RoutineCall& c) -> QVariant {
        // MAX reduces several matching rows to the highest value and gives null when none matches,
        // which is returned as 0.
        const QVariant v = c.connection().scalar(
            "SELECT MAX(F.VALOR_CABECA) FROM KORVA_PEC.FUNDESA_ESPECIE F, KORVA_PEC.ORDEM_COMPRA_GADO O "
            "WHERE O.ID_ORDEM_COMPRA_GADO = :O AND F.CODIGO_EMPRESA = O.CODIGO_EMPRESA AND F.ID_ESPECIE_GADO = :E",
            {{"O", c.arg(0)}, {"E", c.arg(1)}});
        return v.isNull() ? 0.0 : v.toDouble();
    })));
}

}  // namespace dbroutines
