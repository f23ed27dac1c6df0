// KORVA_MAT.PKG_TRIBUTACAO_ENTRADA, the routines of notes typed by hand: the taxes of an incoming service
// note in KORVA_MAT.TRIBUTACAO_ENTRADA. The plant's own tax rules live in the database; these do the least
// every caller relies on: one ICMS row per nature of operation of the note's descriptive lines (base = the
// lines' value, rate = the lines' ICMS rate), and the entry taxes of the company's country listed once for
// the note. Each ends with a commit, as the database's own blocks do.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Replaces the generated ICMS rows of the note by one per nature and rate of `linhas` (a select giving
// NATUREZA, ALIQUOTA and VALOR per line of the note :N).
void geraIcms(db::Connection& c, const QVariant& nota, const QVariant& empresa, const QString& linhas) {
    c.execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
              "AND CODIGO_TIPO_IMPOSTO IN (1, 2) AND NVL(ORIGEM, 'A') = 'A'",
              {{"N", nota}});
    const QVariant natPadrao = c.scalar(
        "SELECT NATUREZA_DENTRO_ESTADO FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
    const db::ResultSet rs = c.select(
        "SELECT NATUREZA, ALIQUOTA, SUM(VALOR) AS BASE FROM (" + linhas + ") GROUP BY NATUREZA, ALIQUOTA "
        "ORDER BY NATUREZA, ALIQUOTA", {{"N", nota}});
    for (const auto& row : rs.rows) {
        const double base = row.value(2).toDouble();
        const double aliq = row.value(1).toDouble();
        c.execute("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                  "TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                  "ALIQUOTA, IMPOSTO_CREDITADO, VALOR_CREDITADO, IMPOSTO_CALCULADO, ORIGEM) VALUES "
                  "(KORVA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :N, 1, 1, :T, :NAT, :B, :A, ROUND(:B * :A / 100, 2), "
                  "ROUND(:B * :A / 100, 2), 0, 'A')",
                  {{"N", nota},
                   {"T", aliq > 0 ? 1 : 3},
                   {"NAT", row.value(0).isNull() ? natPadrao : row.value(0)},
                   {"B", base},
                   {"A", aliq}});
    }
}

}  // namespace

void registerPkgTributacaoEntrada(db::RoutineRegistry& r) {
    r.add(procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_CODIGO_EMPRESA"},
        [](RoutineCall& c) {
            geraIcms(c.connection(), c.arg(0), c.arg(1),
                     "SELECT CODIGO_NATUREZA_OPERACAO AS NATUREZA, NVL(ALIQUOTA_ICMS, 0) AS ALIQUOTA, "
                     "NVL(VALOR_TOTAL_ITEM, 0) AS VALOR FROM KORVA_PEC.ITEM_DESCRICAO_NOTA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N");
        },
        true));
    // Every entry tax of the company's country not yet on the note gets one row of kind 1, marked as
    // generated (ORIGEM 'A'), over the note's total.
    r.add(procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_URUGUAI", {"NOTA_ENTRADA"},
        [](RoutineCall& c) {
            c.connection().execute(
                "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                "IMPOSTO_CREDITADO, IMPOSTO_CALCULADO, ORIGEM) "
                "SELECT KORVA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, N.SEQUENCIAL_NOTA_ENTRADA, T.CODIGO_TIPO_IMPOSTO, "
                "T.CODIGO_TIPO_IMPOSTO, 1, NVL(N.VALOR_TOTAL, 0), 0, 0, 0, 'A' "
                "FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_FIS.EMPRESA E, KORVA_FIS.PAIS_TIPO_IMPOSTO P, "
                "KORVA_FIS.TIPO_IMPOSTO T WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND E.CODIGO_EMPRESA = "
                "N.CODIGO_EMPRESA AND P.CODIGO_PAIS = E.CODIGO_PAIS AND T.CODIGO_TIPO_IMPOSTO = "
                "P.CODIGO_TIPO_IMPOSTO AND T.ENTRADA = 1 AND NOT EXISTS (SELECT 1 FROM "
                "KORVA_MAT.TRIBUTACAO_ENTRADA X WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                "AND X.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO)",
                {{"N", c.arg(0)}});
        },
        true));
}

}  // namespace dbroutines
