// The database's routines around incoming notes as their list and editor call them: the company permission of
// the session's user, the note's after-save update, the supply-note switch of the session, the check of the tax
// lines against the items, the spread of header values over the items, the tax lines rebuilt from the items, the
// stock-unit conversion, the average cost, the recalculation of a customer return's note, the inclusion of a
// distribution table and the DIFAL base and value. The plant's own tax rules live in the database; each routine
// does the least that keeps its callers' reliance true, on the tables they name.
#include <QHash>
#include <cmath>

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// Half away from zero on the decimal value, as the database rounds.
double redonda(double v, int casas = 2) {
    const double f = std::pow(10.0, casas);
    const double x = v * f;
    return std::round(x + (x >= 0 ? 1e-9 : -1e-9)) / f;
}

// The supply-note switch, one per session.
QHash<const db::Connection*, int>& notaSuprimento() {
    static QHash<const db::Connection*, int> valores;
    return valores;
}

// Rebuilds the generated tax lines (types 1 ICMS, 2 IPI, 3 PIS, 4 COFINS, 11 ISS) of the note from its items of
// every kind: one line per tax, CFOP and kind of taxation (1 taxed when the item carries a value, else 3 other),
// base, rate and value summed. Lines typed by hand (ORIGEM 'M') stay.
void geraTributacao(db::Connection& c, const QVariant& nota) {
    c.execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
              "AND CODIGO_TIPO_IMPOSTO IN (1, 2, 3, 4, 11) AND NVL(ORIGEM, 'A') <> 'M'",
              {{"N", nota}});
    // One row per item and tax: CFOP, tax type, base, rate, value.
    const QString itens =
        "SELECT CODIGO_NATUREZA_OPERACAO AS CFOP, 1 AS TIPO, NVL(BASE_CALCULO_ICMS, 0) AS BASE, NVL(ICMS, 0) AS ALIQ,\n"
        "       NVL(VALOR_ICMS_NFE, 0) AS VALOR FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 2, NVL(BASE_CALCULO_IPI, 0), NVL(IPI, 0), NVL(VALOR_IPI_NFE, 0)\n"
        "  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(VALOR_IPI_NFE, 0) <> 0\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 3, NVL(BASE_CALCULO_PIS, 0), NVL(ALIQUOTA_PERCENTUAL_PIS, 0),\n"
        "       NVL(VALOR_PIS_NFE, 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(VALOR_PIS_NFE, 0) <> 0\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 4, NVL(BASE_CALCULO_COFINS, 0), NVL(ALIQUOTA_PERCENTUAL_COFINS, 0),\n"
        "       NVL(VALOR_COFINS_NFE, 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "   AND NVL(VALOR_COFINS_NFE, 0) <> 0\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 11, NVL(BASE_CALCULO_ISS, 0), NVL(ALIQUOTA_ISS, 0), NVL(VALOR_ISS, 0)\n"
        "  FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND NVL(VALOR_ISS, 0) <> 0\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 1, NVL(BASE_CALCULO_ICMS, NVL(VALOR_TOTAL_ITEM, 0)), NVL(ALIQUOTA_ICMS, 0),\n"
        "       NVL(VALOR_ICMS_NFE, 0) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "UNION ALL SELECT CODIGO_NATUREZA_OPERACAO, 1, NVL(BASE_CALCULO_ICMS, NVL(VALOR_TOTAL, 0)), NVL(ALIQUOTA_ICMS, 0),\n"
        "       NVL(VALOR_ICMS_NFE, 0) FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N";
    const db::ResultSet rs = c.select(
        "SELECT CFOP, TIPO, ALIQ, SUM(BASE) AS BASE, SUM(VALOR) AS VALOR FROM (" + itens +
            ") GROUP BY CFOP, TIPO, ALIQ ORDER BY TIPO, CFOP, ALIQ",
        {{"N", nota}});
    for (const auto& row : rs.rows) {
        const int tipo = row.value(1).toInt();
        const double valor = row.value(4).toDouble();
        c.execute("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
                  " TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO,\n"
                  " ALIQUOTA, IMPOSTO_CREDITADO, VALOR_CREDITADO, IMPOSTO_CALCULADO, ORIGEM)\n"
                  "VALUES (KORVA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :N, :T, :T, :K, :C, :B, :A, :V, :V, :V, 'A')",
                  {{"N", nota},
                   {"T", tipo},
                   {"K", valor != 0 ? 1 : 3},
                   {"C", row.value(0)},
                   {"B", redonda(row.value(3).toDouble())},
                   {"A", row.value(2)},
                   {"V", redonda(valor)}});
    }
}

}  // namespace

void registerPkgNotaEntrada(db::RoutineRegistry& r) {
    // 1 when the session's user may see the company (KORVA.PERMISSAO_EMPRESA rows of the user), else 0.
    r.add(onlyReads(function(
        "KORVA.PERMISSAO_EMPRESA", 1, 1,
        [](RoutineCall& c) -> QVariant {
            const QVariant p = c.connection().scalar(
                "SELECT MAX(NVL(PERMISSAO, 0)) FROM KORVA.PERMISSAO_EMPRESA WHERE CODIGO_EMPRESA = :E AND USUARIO = USER",
                {{"E", c.arg(0)}});
            return p.toInt() == 1 ? 1 : 0;
        },
        {"P_CODIGO_EMPRESA"})));
    // After a note is saved: its instalment links follow the note's supplier. The amounts are the editor's and
    // stay as they are.
    r.add(procedure("KORVA_MAT.ATUALIZA_NOTA_ENTRADA", {"SEQUENCIAL_NOTA"}, [](RoutineCall& c) {
        const QVariant fornecedor = c.connection().scalar(
            "SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", c.arg(0)}});
        c.connection().execute(
            "UPDATE KORVA_MAT.VENCIMENTOS_NOTA SET CODIGO_FORNECEDOR = :F WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"F", fornecedor}, {"N", c.arg(0)}});
    }));
    // The session's supply-note switch (0/1), read back by GET_NOTA_SUPRIMENTO.
    r.add(procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", {"P_NOTA_SUPRIMENTO"},
        [](RoutineCall& c) { notaSuprimento()[&c.connection()] = int(c.number(0)); }, true));
    r.add(onlyReads(function("KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", 0, 0, [](RoutineCall& c) -> QVariant {
        return notaSuprimento().value(&c.connection(), 0);
    })));
    // Refuses a note whose ICMS or IPI lines differ by more than a cent from its goods items' values.
    r.add(onlyReads(procedure("KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA_IMPOSTO", {"P_SEQUENCIAL_NOTA_ENTRADA"}, [](RoutineCall& c) {
        struct Imposto {
            int tipo;
            const char* nome;
            const char* coluna;
        } impostos[] = {{1, "ICMS", "VALOR_ICMS_NFE"}, {2, "IPI", "VALOR_IPI_NFE"}};
        for (const Imposto& i : impostos) {
            const double linhas = c.connection()
                                      .scalar("SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
                                              "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_TIPO_IMPOSTO = :T",
                                              {{"N", c.arg(0)}, {"T", i.tipo}})
                                      .toDouble();
            const double itens = c.connection()
                                     .scalar(QString("SELECT NVL(SUM(%1), 0) FROM KORVA_MAT.ITEM_ENTRADA "
                                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N").arg(i.coluna),
                                             {{"N", c.arg(0)}})
                                     .toDouble();
            if (std::fabs(redonda(linhas) - redonda(itens)) > 0.01 + 1e-9)
                throw db::DatabaseError(
                    20101, QString("ORA-20101: O valor de %1 da tributação (%2) difere do valor dos itens (%3)!")
                               .arg(i.nome, QString::number(redonda(linhas), 'f', 2),
                                    QString::number(redonda(itens), 'f', 2)));
        }
    })));
    // Spreads the note's discount, expenses and freight over its goods items by their goods value (two
    // decimals, the remainder to the last item), clears the items' manual-taxation marks and rebuilds the
    // tax lines.
    r.add(procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_RATEIO_ITENS", {"P_SEQUENCIAL_NOTA_ENTRADA"},
        [](RoutineCall& c) {
            db::Connection& cn = c.connection();
            const db::ResultSet nota = cn.select(
                "SELECT NVL(DESCONTOS, 0), NVL(DESPESAS_ACESSORIAS, 0), NVL(FRETE, 0) FROM KORVA_MAT.NOTA_ENTRADA "
                "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                {{"N", c.arg(0)}});
            if (nota.rows.isEmpty()) return;
            const db::ResultSet itens = cn.select(
                "SELECT SEQUENCIAL_ITEM_ENTRADA, NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.ITEM_ENTRADA "
                "WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY SEQUENCIAL_ITEM_ENTRADA",
                {{"N", c.arg(0)}});
            double total = 0;
            for (const auto& i : itens.rows) total += i.value(1).toDouble();
            double cabecalho[3];
            for (int k = 0; k < 3; ++k) cabecalho[k] = nota.rows[0].value(k).toDouble();
            double usado[3] = {0, 0, 0};
            for (int n = 0; n < itens.rows.size(); ++n) {
                const bool ultimo = n == itens.rows.size() - 1;
                const double peso = total > 0 ? itens.rows[n].value(1).toDouble() / total : 0;
                double parte[3];
                for (int k = 0; k < 3; ++k) {
                    parte[k] = ultimo ? redonda(cabecalho[k] - usado[k]) : redonda(cabecalho[k] * peso);
                    usado[k] += parte[k];
                }
                cn.execute("UPDATE KORVA_MAT.ITEM_ENTRADA SET DESCONTOS_NOTA = :D, DESPESAS_ACESSORIAS_NOTA = :E,\n"
                           " DESCONTO_NOTA = :D, DESPESAS_ACESSORIAS = :E, FRETE_NOTA = :F, TOTAL_PRODUTOS_NOTA = NVL(VALOR_TOTAL, 0), TRIBUTACAO_ALTERADA_MANUAL = 0\n"
                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :I",
                           {{"D", parte[0]}, {"E", parte[1]}, {"F", parte[2]}, {"I", itens.rows[n].value(0)}});
            }
            geraTributacao(cn, c.arg(0));
        },
        true));
    r.add(procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", {"SEQUENCIAL_NOTA"},
        [](RoutineCall& c) { geraTributacao(c.connection(), c.arg(0)); }, true));
    r.add(procedure(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_RESUMIDA", {"P_SEQUENCIAL_NOTA_ENTRADA"},
        [](RoutineCall& c) { geraTributacao(c.connection(), c.arg(0)); }, true));
    // The quantity in the material's stock unit: unchanged in that unit, times the material's registered factor
    // for another unit, unchanged when none is registered.
    r.add(onlyReads(function(
        "KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA", 3, 3,
        [](RoutineCall& c) -> QVariant {
            const QVariant fator = c.connection().scalar(
                "SELECT MAX(FATOR) FROM KORVA_MAT.CONVERSAO_UNIDADE_MATERIAL WHERE CODIGO_MATERIAL = :M "
                "AND UPPER(UNIDADE) = UPPER(:U)",
                {{"M", c.arg(0)}, {"U", c.text(2).trimmed()}});
            const double q = c.number(1);
            return fator.isNull() ? q : q * fator.toDouble();
        },
        {"P_CODIGO_MATERIAL", "P_QUANTIDADE", "P_UNIDADE"})));
    // The material's average cost at the company up to the date: value over quantity of its entries.
    r.add(onlyReads(function(
        "KORVA_MAT.CUSTO_MEDIO", 3, 3,
        [](RoutineCall& c) -> QVariant {
            const db::ResultSet rs = c.connection().select(
                "SELECT NVL(SUM(I.VALOR_TOTAL), 0), NVL(SUM(NVL(I.QUANTIDADE_UND, I.QUANTIDADE)), 0)\n"
                "  FROM KORVA_MAT.ITEM_ENTRADA I JOIN KORVA_MAT.NOTA_ENTRADA N\n"
                "    ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                " WHERE I.CODIGO_MATERIAL = :M AND N.CODIGO_EMPRESA = :E AND TRUNC(N.DATA_ENTRADA) <= TRUNC(:D)\n"
                "   AND NVL(N.SITUACAO, 'F') NOT IN ('C', 'R')",
                {{"M", c.arg(0)}, {"D", c.arg(1)}, {"E", c.arg(2)}});
            const double q = rs.rows.isEmpty() ? 0 : rs.rows[0].value(1).toDouble();
            return q > 0 ? rs.rows[0].value(0).toDouble() / q : 0.0;
        },
        {"P_CODIGO_MATERIAL", "P_DATA", "P_CODIGO_EMPRESA"})));
    // The return's note takes its items' goods value and the return's freight and insurance.
    r.add(procedure(
        "KORVA_VEN.PKG_DEVOLUCAO_CLIENTE.ATUALIZAR_NOTA", {"P_ID_DEVOLUCAO_CLIENTE", "P_SEQUENCIAL_NOTA_ENTRADA"},
        [](RoutineCall& c) {
            db::Connection& cn = c.connection();
            const double produtos =
                cn.scalar("SELECT NVL(SUM(ROUND(NVL(I.VALOR_UNITARIO, 0) * CASE WHEN NVL(I.PESO, 0) > 0 THEN I.PESO\n"
                          " ELSE NVL(I.QUANTIDADE, 0) END, 2)), 0) FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM I\n"
                          " JOIN KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DN ON DN.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA\n"
                          " WHERE DN.ID_DEVOLUCAO_CLIENTE = :D",
                          {{"D", c.arg(0)}})
                    .toDouble();
            cn.execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = :P, VALOR_TOTAL = :P + NVL(FRETE, 0)\n"
                       " + NVL((SELECT VALOR_SEGURO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :D), 0)\n"
                       " + NVL(DESPESAS_ACESSORIAS, 0) - NVL(DESCONTOS, 0) + NVL(VALOR_IPI, 0) + NVL(SUBSTITUICAO_ICMS, 0)\n"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {{"P", redonda(produtos)}, {"D", c.arg(0)}, {"N", c.arg(1)}});
        },
        true));
    // The table's lines become the note's distribution rows: the note's total by each line's percentage (two
    // decimals, the remainder to the last line).
    r.add(procedure(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO", {"P_ID_TABELA_RATEIO", "P_SEQUENCIAL_NOTA_ENTRADA"},
        [](RoutineCall& c) {
            db::Connection& cn = c.connection();
            const double total = cn.scalar("SELECT NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                           {{"N", c.arg(1)}})
                                     .toDouble();
            const db::ResultSet linhas = cn.select(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, NVL(PERCENTUAL, 0)\n"
                "  FROM KORVA_GER.TABELA_RATEIO_ITEM WHERE ID_TABELA_RATEIO = :T ORDER BY ROWID",
                {{"T", c.arg(0)}});
            if (linhas.rows.isEmpty())
                throw db::DatabaseError(20102, "ORA-20102: Tabela de rateio sem itens!");
            double usado = 0, soma = 0;
            for (const auto& l : linhas.rows) soma += l.value(3).toDouble();
            for (int n = 0; n < linhas.rows.size(); ++n) {
                const auto& l = linhas.rows[n];
                const double valor = n == linhas.rows.size() - 1 && std::fabs(soma - 100) < 1e-6
                                         ? redonda(total - usado)
                                         : redonda(total * l.value(3).toDouble() / 100);
                usado += valor;
                cn.execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,\n"
                           " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, VALOR, ORIGEM)\n"
                           "VALUES (KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO.NEXTVAL, :N, :E, :O, :C, :V, 'T')",
                           {{"N", c.arg(1)}, {"E", l.value(0)}, {"O", l.value(1)}, {"C", l.value(2)}, {"V", valor}});
            }
        },
        true));
    // DIFAL: method 'U' (single base): base = goods value, value = base x difference / 100. Other methods
    // (double base): base = goods x (1 - origin/100) / (1 - internal/100), value = base x internal/100 - goods
    // x origin/100. A released base (flag 1) is the typed one.
    r.add(onlyReads(function(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA", 7, 7,
        [](RoutineCall& c) -> QVariant {
            if (c.number(5) == 1) return c.number(6);
            const double mercadoria = c.number(1), origem = c.number(3), interna = c.number(4);
            if (c.text(0).trimmed().toUpper() == "U" || c.text(0).trimmed().isEmpty()) return mercadoria;
            if (interna >= 100) return 0.0;
            return mercadoria * (1 - origem / 100) / (1 - interna / 100);
        },
        {"P_FORMA_CALCULO_DIFAL", "P_VALOR_MERCADORIA", "P_DIFERENCIAL_ALIQUOTA", "P_ALIQUOTA_ESTADO_ORIGEM",
         "P_ALIQUOTA_ICMS_INTERNO", "P_LIBERA_BASE_DIF_ALIQUOTA", "P_BASE_DIFERENCIAL_ALIQUOTA"})));
    r.add(onlyReads(function(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA", 6, 6,
        [](RoutineCall& c) -> QVariant {
            const double mercadoria = c.number(1), base = c.number(2), diferencial = c.number(3),
                         interna = c.number(4), origem = c.number(5);
            if (c.text(0).trimmed().toUpper() == "U" || c.text(0).trimmed().isEmpty()) return base * diferencial / 100;
            return base * interna / 100 - mercadoria * origem / 100;
        },
        {"P_FORMA_CALCULO_DIFAL", "P_VALOR_MERCADORIA", "P_BASE_DIFERENCIAL_ALIQUOTA", "P_DIFERENCIAL_ALIQUOTA",
         "P_ALIQUOTA_ICMS_INTERNO", "P_ALIQUOTA_ESTADO_ORIGEM"})));
}

}  // namespace dbroutines
