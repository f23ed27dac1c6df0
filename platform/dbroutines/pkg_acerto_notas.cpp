// Routines of the incoming cattle notes and the settlement's return and reversal notes:
// KORVA_PEC.PKG_ACERTO.CANCELAR_NOTA, KORVA_PEC.PKG_ACERTO_NOTAS_ESTORNADAS.EXCLUIR_NOTAS_ESTORNAS,
// KORVA_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO and
// KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO. Each does the least its callers rely on.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgAcertoNotas(db::RoutineRegistry& r) {
    // Cancels an automatic incoming note: the note is cancelled and recorded as cancelled for its
    // settlements; with p_resposta 1 a copy of the note (new key, the next number of its series) takes its
    // place in the settlements, with the species items moved to it, so it can be printed again.
    r.add(procedure(
        "KORVA_PEC.PKG_ACERTO.CANCELAR_NOTA", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_RESPOSTA"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            const QVariant nota = c.arg(0);
            k.execute("INSERT INTO KORVA_PEC.ACERTO_NOTA_CANCELADA (ID_ACERTO_NOTA_CANCELADA, ID_ACERTO, "
                      "SEQUENCIAL_NOTA_ENTRADA) SELECT KORVA_PEC.SQ_ACERTO_NOTA_CANCELADA.NEXTVAL, ID_ACERTO, "
                      "SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", nota}});
            k.execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", nota}});
            if (c.number(1) != 1) return;
            const QVariant nova = k.scalar("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL");
            const db::ResultSet cols = k.select("SELECT * FROM KORVA_MAT.NOTA_ENTRADA WHERE 1 = 0");
            QStringList nomes;
            for (const auto& col : cols.columns)
                if (col.name.toUpper() != "SEQUENCIAL_NOTA_ENTRADA" && col.name.toUpper() != "SITUACAO" &&
                    col.name.toUpper() != "USO_INTERNO" && col.name.toUpper() != "ID_NOTA_FISCAL")
                    nomes << col.name;
            nomes.removeAll("NOTA_ENTRADA");
            const QString lista = nomes.join(", ");
            // The new note takes the next number of its kind and series.
            k.execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SITUACAO, NOTA_ENTRADA, " + lista +
                          ") SELECT :NOVA, 'F', (SELECT MAX(X.NOTA_ENTRADA) + 1 FROM KORVA_MAT.NOTA_ENTRADA X WHERE\n"
                          " X.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND X.ESPECIE = N.ESPECIE AND X.SERIE = N.SERIE), " + lista +
                          " FROM KORVA_MAT.NOTA_ENTRADA N WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"NOVA", nova}, {"N", nota}});
            k.execute("UPDATE KORVA_PEC.ITEM_ESPECIE_NOTA SET SEQUENCIAL_NOTA_ENTRADA = :NOVA "
                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"NOVA", nova}, {"N", nota}});
            k.execute("UPDATE KORVA_PEC.ACERTO SET SEQUENCIAL_NOTA_ENTRADA = :NOVA "
                      "WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"NOVA", nova}, {"N", nota}});
        }));

    // Removes the reversal notes of a settlement (header, lines, taxes and mirrored titles) and their
    // records.
    r.add(procedure(
        "KORVA_PEC.PKG_ACERTO_NOTAS_ESTORNADAS.EXCLUIR_NOTAS_ESTORNAS", {"P_ID_ACERTO"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            const QVariant a = c.arg(0);
            const QString entradas = "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS "
                                     "WHERE ID_ACERTO = :A AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL";
            const QString saidas = "SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS "
                                   "WHERE ID_ACERTO = :A AND SEQUENCIAL_NOTA_SAIDA IS NOT NULL";
            k.execute("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT "
                      "SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (" +
                          entradas + "))", {{"A", a}});
            k.execute("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA IN (" + entradas + ")",
                      {{"A", a}});
            k.execute("DELETE FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA IN (" + entradas +
                          ")", {{"A", a}});
            k.execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (" + entradas +
                          ")", {{"A", a}});
            k.execute("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (" + entradas + ")",
                      {{"A", a}});
            k.execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                      "SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                      "SEQUENCIAL_NOTA_SAIDA IN (" + saidas + "))", {{"A", a}});
            k.execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                          saidas + ")", {{"A", a}});
            k.execute("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA IN (" + saidas + ")",
                      {{"A", a}});
            k.execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" + saidas + ")",
                      {{"A", a}});
            k.execute("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" + saidas + ")",
                      {{"A", a}});
            k.execute("DELETE FROM KORVA_PEC.ACERTO_NOTAS_ESTORNADAS WHERE ID_ACERTO = :A", {{"A", a}});
        }));

    // Numbers the lines of an outgoing service note in key order.
    r.add(procedure(
        "KORVA_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO", {"P_TIPO", "P_SEQUENCIAL_NOTA_SAIDA"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            const db::ResultSet rs = k.select(
                "SELECT SEQUENCIAL_ITEM FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                "ORDER BY SEQUENCIAL_ITEM", {{"N", c.arg(1)}});
            int i = 0;
            for (const auto& row : rs.rows)
                k.execute("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET SEQUENCIA = :S WHERE SEQUENCIAL_ITEM = :I",
                          {{"S", ++i}, {"I", row.value(0)}});
        }));

    // The ICMS of an outgoing return note: one row per nature and rate of its lines.
    r.add(procedure(
        "KORVA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_DEVOLUCAO_GADO", {"P_SEQUENCIAL_NOTA_SAIDA"},
        [](RoutineCall& c) {
            db::Connection& k = c.connection();
            k.execute("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", c.arg(0)}});
            k.execute("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, "
                      "CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, VALOR_DEBITADO) "
                      "SELECT :N, 1, 1, CODIGO_NATUREZA_OPERACAO, SUM(NVL(VALOR_TOTAL, 0)), NVL(ICMS, 0), "
                      "ROUND(SUM(NVL(VALOR_TOTAL, 0)) * NVL(ICMS, 0) / 100, 2) FROM KORVA_MAT.ITEM_NOTA_SERVICO "
                      "WHERE SEQUENCIAL_NOTA_SAIDA = :N GROUP BY CODIGO_NATUREZA_OPERACAO, NVL(ICMS, 0)",
                      {{"N", c.arg(0)}});
        }));
}

}  // namespace dbroutines
