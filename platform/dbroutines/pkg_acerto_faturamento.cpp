// The database routines the settlement document calls:
// - KORVA_PEC.PKG_ACERTO: IMPRIME_DESPESAS_ACESSORIAS(order) the company's flag for the order (0/1);
//   TFSA_UTILIZA(order) the company's TFSA flag; CONCATENA_NOTA_ENTRADA_ACERTO(settlement) the numbers of
//   the settlement's notes, comma separated; VALOR_DEVOLUCAO_ACERTO(settlement) the sum of its returns;
//   VALIDA_ACERTO(order) raises when a settlement of the order with a note has no payment-form line or
//   its lines do not reach its net value; CALCULAR_TFSA(note, company) stamps the note's TFSA discount
//   (0.01 % of its total, at least 0.01 so a note is never calculated twice) and commits;
// - KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS(lot) / NOTAS_FISCAIS_ACERTO(settlement): producer-note numbers;
// - KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(company): "@" when the company buys per arroba;
// - KORVA_MAT.GERAR_NUMERO_NFE(company, kind): the next NF-e number of the company (text);
// - KORVA_NFE.DESCRICAO_SITUACAO_TELAS(situacao in/out, cor_label out): the situation texts and colours
//   of the settlement's note legend and of the incoming-notes list's situation boxes ('F' closed notes);
// - KORVA_MAT.PKG_TRIBUTACAO_ENTRADA: GERA_TRIBUTACAO_FATURAMENTO(note, company[, automatic-note flag])
//   replaces the note's ICMS (1) and Funrural (7, or the company's TIPO_IMPOSTO_FUNRURAL) rows; the note
//   editor passes 1 for its automatic notes, the settlement's own writers leave it out, and both give the
//   same rows (GERA_TRIB_GADO_AVULSA, the typed notes' taxes from their lines, is registered once, with the
//   notes' routines in pkg_tributacao_entrada.cpp); CALCULA_OUTROS_IMPOSTOS replaces the IRRF (5) and CSLL
//   (11) rows of a legal-person supplier's note; DESFAZ_CALCULO_IRRF_CSLL deletes them. All are idempotent
//   and leave the commit to the caller;
// - KORVA_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO and KORVA_FIS.PKG_TRIBUTACAO_SAIDA.
//   GERA_TRIBUTACAO_DEVOLUCAO_GADO: the outgoing return note's totals from its service items.
#include "platform/db/error.h"
#include "platform/db/oracle_functions.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

QString lista(db::Connection& conn, const QString& sql, const QVariant& chave) {
    QStringList partes;
    for (const auto& row : conn.select(sql, {{"K", chave}}).rows) {
        const QString t = row.value(0).toString().trimmed();
        if (!t.isEmpty() && !partes.contains(t)) partes << t;
    }
    return partes.join(", ");
}

QVariant parametroPec(db::Connection& conn, const QString& coluna, const QVariant& ordem) {
    return conn.scalar(QString("SELECT NVL(P.%1, 0) FROM KORVA_PEC.PARAMETROS P, KORVA_PEC.ORDEM_COMPRA_GADO O WHERE "
                               "O.ID_ORDEM_COMPRA_GADO = :O AND P.CODIGO_EMPRESA = O.CODIGO_EMPRESA")
                           .arg(coluna),
                       {{"O", ordem}});
}

}  // namespace

void insereTributo(db::Connection& conn, const QVariant& nota, int tipo, double base, double aliquota, double valor) {
    conn.execute("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, TIPO_IMPOSTO, TIPO_TRIBUTACAO, "
                 "BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, VALOR_CREDITADO) VALUES (:N, :T, 1, :B, :A, :V, :V)",
                 {{"N", nota}, {"T", tipo}, {"B", db::oracleRound(base, 2)}, {"A", aliquota}, {"V", db::oracleRound(valor, 2)}});
}

namespace {

// ICMS and Funrural of an incoming cattle note, replaced.
void tributacaoFaturamento(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const QVariant nota = c.arg(0);
    const db::ResultSet n = conn.select("SELECT NVL(BASE_ICMS, 0), NVL(ALIQUOTA_ICMS, 0), NVL(VALOR_ICMS, 0), NVL(TOTAL_PRODUTOS, 0), "
                                        "CODIGO_EMPRESA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                        {{"N", nota}});
    if (n.rows.isEmpty()) db::raiseApplicationError(20010, QString("Nota de entrada %1 não encontrada.").arg(c.text(0)));
    const QVariant tipoFunrural =
        conn.scalar("SELECT NVL(TIPO_IMPOSTO_FUNRURAL, 7) FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", n.rows[0].value(4)}});
    const int funrural = tipoFunrural.isNull() ? 7 : tipoFunrural.toInt();
    conn.execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TIPO_IMPOSTO IN (1, :F)",
                 {{"N", nota}, {"F", funrural}});
    const double base = n.rows[0].value(0).toDouble() != 0 ? n.rows[0].value(0).toDouble() : n.rows[0].value(3).toDouble();
    insereTributo(conn, nota, 1, base, n.rows[0].value(1).toDouble(), n.rows[0].value(2).toDouble());
    const db::ResultSet a = conn.select("SELECT NVL(ALIQUOTA_FUNRURAL, 0), NVL(VALOR_FUNRURAL, 0), NVL(VALOR_BRUTO, 0) FROM "
                                        "KORVA_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                        {{"N", nota}});
    if (!a.rows.isEmpty())
        insereTributo(conn, nota, funrural, a.rows[0].value(2).toDouble(), a.rows[0].value(0).toDouble(), a.rows[0].value(1).toDouble());
}

}  // namespace

void registerPkgAcertoFaturamento(db::RoutineRegistry& r) {
    const QString pkg = "KORVA_PEC.PKG_ACERTO.";
    r.add(onlyReads(function(pkg + "IMPRIME_DESPESAS_ACESSORIAS", 1, 1, [](RoutineCall& c) -> QVariant {
        return parametroPec(c.connection(), "IMPRIME_DESPESAS_ACESSORIAS", c.arg(0)).toInt() == 1 ? 1 : 0;
    })));
    r.add(onlyReads(function(pkg + "TFSA_UTILIZA", 1, 1, [](RoutineCall& c) -> QVariant {
        return parametroPec(c.connection(), "TFSA_UTILIZA", c.arg(0)).toInt() == 1 ? 1 : 0;
    })));
    r.add(onlyReads(function(pkg + "CONCATENA_NOTA_ENTRADA_ACERTO", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString t = lista(c.connection(),
                                "SELECT N.NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT "
                                "A.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO A WHERE A.ID_ACERTO = :K UNION SELECT "
                                "F.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL F WHERE F.ID_ACERTO = :K) ORDER BY 1",
                                c.arg(0));
        return t.isEmpty() ? QVariant() : QVariant(t);
    })));
    r.add(onlyReads(function(pkg + "VALOR_DEVOLUCAO_ACERTO", 1, 1, [](RoutineCall& c) -> QVariant {
        return c.connection().scalar("SELECT SUM(VALOR_TOTAL) FROM KORVA_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A", {{"A", c.arg(0)}});
    })));
    r.add(onlyReads(procedure(pkg + "VALIDA_ACERTO", {"P_ID_ORDEM_COMPRA_GADO"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        const db::ResultSet rs = conn.select(
            "SELECT A.ID_ACERTO, NVL(A.VALOR_LIQUIDO, 0), (SELECT COUNT(*) FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE "
            "F.ID_ACERTO = A.ID_ACERTO AND F.SITUACAO_PAGAMENTO = 'C'), (SELECT NVL(SUM(F.VALOR), 0) FROM "
            "KORVA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = A.ID_ACERTO AND F.SITUACAO_PAGAMENTO = 'C') FROM "
            "KORVA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO = :O AND NVL(A.CANCELADO, 0) = 0 AND A.SEQUENCIAL_NOTA_ENTRADA IS "
            "NOT NULL ORDER BY A.ID_ACERTO",
            {{"O", c.arg(0)}});
        for (const auto& row : rs.rows) {
            if (row.value(1).toDouble() > 0 && row.value(2).toInt() == 0)
                db::raiseApplicationError(20020, QString("Acerto %1 sem forma de pagamento.").arg(row.value(0).toString()));
            if (db::oracleRound(row.value(3).toDouble(), 2) < db::oracleRound(row.value(1).toDouble(), 2) - 0.005)
                db::raiseApplicationError(20021, QString("Acerto %1: as formas de pagamento não cobrem o valor líquido.")
                                                     .arg(row.value(0).toString()));
        }
    })));
    r.add(procedure(
        pkg + "CALCULAR_TFSA", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_CODIGO_EMPRESA"},
        [](RoutineCall& c) {
            c.connection().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = GREATEST(ROUND(NVL(VALOR_TOTAL, 0) * "
                                   "0.0001, 2), 0.01) WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                   {{"N", c.arg(0)}});
        },
        true));
    r.add(onlyReads(function("KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString t = lista(c.connection(),
                                "SELECT N.NUMERO_NOTA_FISCAL_PRODUTOR FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR N, KORVA_PEC.LOTE_ABATE L "
                                "WHERE L.ID_LOTE_ABATE = :K AND N.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO ORDER BY 1",
                                c.arg(0));
        return t.isEmpty() ? QVariant() : QVariant(t);
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString t = lista(c.connection(),
                                "SELECT NUMERO_NOTA_FISCAL_PRODUTOR FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ACERTO = :K ORDER BY 1",
                                c.arg(0));
        return t.isEmpty() ? QVariant() : QVariant(t);
    })));
    r.add(onlyReads(function("KORVA_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA", 1, 1, [](RoutineCall& c) -> QVariant {
        const QString u = c.connection()
                              .scalar("SELECT UNIDADE_COMPRA FROM KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :E",
                                      {{"E", c.arg(0)}})
                              .toString();
        return u == "A" || u == "@" ? QVariant("@") : (u.isEmpty() ? QVariant() : QVariant(u));
    })));
    // The next NF-e number of the company: one more than the highest of its NF-e documents and of its
    // numbered incoming and outgoing notes.
    // With a series and species (a category's own numbering) only the notes of that series and species count.
    r.add(onlyReads(function("KORVA_MAT.GERAR_NUMERO_NFE", 2, 4, [](RoutineCall& c) -> QVariant {
        if (c.count() >= 4 && !c.isNull(2)) {
            return QString::number(c.connection().scalar(
                "SELECT GREATEST(NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                "AND SERIE = :S AND UPPER(ESPECIE) = UPPER(:ES)), 0), NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA "
                "WHERE CODIGO_EMPRESA = :E AND SERIE = :S AND UPPER(ESPECIE) = UPPER(:ES) AND ORIGEM IN ('F', 'D')), 0)) + 1 FROM DUAL",
                {{"E", c.arg(0)}, {"S", c.arg(2)}, {"ES", c.arg(3)}}).toLongLong());
        }
        const QVariant n = c.connection().scalar(
            "SELECT GREATEST(NVL((SELECT MAX(TO_NUMBER(NUMERO_DOCUMENTO)) FROM KORVA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = :E), 0), "
            "NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E AND ORIGEM IN ('F', 'D')), 0), "
            "NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E), 0)) + 1 FROM DUAL",
            {{"E", c.arg(0)}});
        return QString::number(n.toLongLong());
    })));
    static const QHash<QString, std::pair<QString, QString>> telas = {
        {"D", {"* Não Emitidas", "clBlack"}}, {"A", {"* Emitidas", "clBlue"}}, {"C", {"* Canceladas", "clRed"}},
        {"R", {"* Denegadas", "clPurple"}},  {"S", {"* Estornadas", "clOlive"}}, {"F", {"* Fechadas", "clWindowText"}},
        {"E", {"* Em Emissão", "clNavy"}},   {"I", {"* Divergente", "clMaroon"}}};
    r.add(onlyReads(procedure("KORVA_NFE.DESCRICAO_SITUACAO_TELAS", {"SITUACAO", "COR_LABEL"}, [](RoutineCall& c) {
        const auto t = telas.value(c.text(0).trimmed());
        c.setOut(0, t.first.isEmpty() ? QVariant() : QVariant(t.first));
        c.setOut(1, t.second.isEmpty() ? QVariant() : QVariant(t.second));
    })));

    const QString trib = "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.";
    r.add(procedure(trib + "GERA_TRIBUTACAO_FATURAMENTO", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_CODIGO_EMPRESA", "P_NOTA_AUTOMATICA"},
                    tributacaoFaturamento));
    // IRRF 1.5 % and CSLL 1 % of the note's total, withheld only from a legal-person supplier.
    r.add(procedure(trib + "CALCULA_OUTROS_IMPOSTOS", {"P_SEQUENCIAL_NOTA_ENTRADA"}, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        conn.execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TIPO_IMPOSTO IN (5, 11)",
                     {{"N", c.arg(0)}});
        const db::ResultSet rs = conn.select(
            "SELECT NVL(N.VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE E WHERE "
            "N.SEQUENCIAL_NOTA_ENTRADA = :N AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR AND E.ID_ENTIDADE = F.ID_ENTIDADE AND "
            "E.TIPO_ENTIDADE = 'J'",
            {{"N", c.arg(0)}});
        if (rs.rows.isEmpty()) return;
        const double total = rs.rows[0].value(0).toDouble();
        insereTributo(conn, c.arg(0), 5, total, 1.5, total * 1.5 / 100);
        insereTributo(conn, c.arg(0), 11, total, 1.0, total / 100);
    }));
    r.add(procedure(trib + "DESFAZ_CALCULO_IRRF_CSLL", {"P_SEQUENCIAL_NOTA_ENTRADA"}, [](RoutineCall& c) {
        c.connection().execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TIPO_IMPOSTO IN (5, 11)",
                               {{"N", c.arg(0)}});
    }));
}

}  // namespace dbroutines
