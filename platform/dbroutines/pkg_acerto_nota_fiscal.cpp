// KORVA_PEC.PKG_ACERTO, the settlement's notes:
// - GERA_ACERTO_NOTA_FISCAL(settlement, note link): the NF-e record behind the incoming note of the link (the
//   settlement's own note when the link is null or names none): created in typing ('D') and tied to the note
//   when the note has none, else refreshed from the note while still in typing; one sent or authorised is
//   left alone. Without an incoming note nothing is written;
// - RATEIO_FUNRURAL_TRIBUTACAO(settlement): the settlement's Funrural spread over the incoming notes of its
// note
//   links by their values, each note's Funrural tax row replaced; cents are rounded per note and the last
//   note takes what rounding left, so the notes add up to the settlement's Funrural.
// Neither commits: the caller's transaction holds their writes.
#include <QRegularExpression>

#include "platform/db/oracle_functions.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

void geraAcertoNotaFiscal(RoutineCall& c) {
    db::Connection& conn = c.connection();
    QVariant nota;
    if (!c.arg(1).isNull())
        nota = conn.scalar(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO_NOTA_FISCAL WHERE ID_ACERTO_NOTA_FISCAL = "
            ":L "
            "AND ID_ACERTO = :A",
            {{"L", c.arg(1)}, {"A", c.arg(0)}});
    if (nota.isNull())
        nota = conn.scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.ACERTO WHERE ID_ACERTO = :A",
                           {{"A", c.arg(0)}});
    if (nota.isNull()) return;
    const db::ResultSet n = conn.select(
        "SELECT N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_EMISSAO, N.VALOR_TOTAL, "
        "N.ID_NOTA_FISCAL, "
        "E.CPF_CNPJ, E.ID_ENTIDADE FROM KORVA_MAT.NOTA_ENTRADA N LEFT JOIN KORVA_MAT.FORNECEDOR F ON "
        "F.CODIGO_FORNECEDOR = "
        "N.CODIGO_FORNECEDOR LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE "
        "N.SEQUENCIAL_NOTA_ENTRADA = :N",
        {{"N", nota}});
    if (n.rows.isEmpty()) return;
    const auto& r = n.rows[0];
    const QString cpf = r.value(7).toString().remove(QRegularExpression(QStringLiteral("\\D")));
    if (r.value(6).isNull()) {
        // Records loaded with keys of their own may already hold a value of the sequence.
        QVariant id;
        do {
            id = conn.scalar("SELECT KORVA_NFE.SQ_NOTA_FISCAL.NEXTVAL FROM DUAL");
        } while (
            conn.scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :I", {{"I", id}})
                .toInt() > 0);
        conn.execute(
            "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA, "
            "TIPO_DOCUMENTO, ESPECIE, SERIE, "
            "NUMERO_DOCUMENTO, DATA_EMISSAO, ID_ENTIDADE_DEST, CNPJ_CPF_DEST, VALOR_TOTAL, SITUACAO, "
            "USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM) "
            "VALUES (:I, :E, :N, 0, :ES, :S, :NU, :D, :ENT, :C, :V, 'D', USER, SYSDATE, 'FE')",
            {{"I", id},
             {"E", r.value(0)},
             {"N", nota},
             {"ES", r.value(2)},
             {"S", r.value(3)},
             {"NU", r.value(1)},
             {"D", r.value(4)},
             {"ENT", r.value(8)},
             {"C", cpf},
             {"V", r.value(5)}});
        conn.execute(
            "UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"I", id}, {"N", nota}});
        return;
    }
    conn.execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET ESPECIE = :ES, SERIE = :S, NUMERO_DOCUMENTO = :NU, DATA_EMISSAO = "
        ":D, "
        "ID_ENTIDADE_DEST = :ENT, CNPJ_CPF_DEST = :C, VALOR_TOTAL = :V WHERE ID_NOTA_FISCAL = :I AND "
        "NVL(SITUACAO, 'D') = 'D'",
        {{"ES", r.value(2)},
         {"S", r.value(3)},
         {"NU", r.value(1)},
         {"D", r.value(4)},
         {"ENT", r.value(8)},
         {"C", cpf},
         {"V", r.value(5)},
         {"I", r.value(6)}});
}

void rateioFunruralTributacao(RoutineCall& c) {
    db::Connection& conn = c.connection();
    const db::ResultSet a = conn.select(
        "SELECT NVL(A.VALOR_FUNRURAL, 0), NVL(A.ALIQUOTA_FUNRURAL, 0), NVL(P.TIPO_IMPOSTO_FUNRURAL, 7) FROM "
        "KORVA_PEC.ACERTO A "
        "LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO LEFT "
        "JOIN KORVA_PEC.PARAMETROS P "
        "ON P.CODIGO_EMPRESA = NVL(A.CODIGO_EMPRESA, O.CODIGO_EMPRESA) WHERE A.ID_ACERTO = :A",
        {{"A", c.arg(0)}});
    if (a.rows.isEmpty()) return;
    const double funrural = numero(a.rows[0].value(0));
    const double aliquota = numero(a.rows[0].value(1));
    const int tipo = int(numero(a.rows[0].value(2)));
    const db::ResultSet notas = conn.select(
        "SELECT F.SEQUENCIAL_NOTA_ENTRADA, NVL(F.VALOR, NVL(N.VALOR_TOTAL, 0)) FROM "
        "KORVA_PEC.ACERTO_NOTA_FISCAL F "
        "LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = F.SEQUENCIAL_NOTA_ENTRADA "
        "WHERE F.ID_ACERTO = :A AND F.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL ORDER BY F.ID_ACERTO_NOTA_FISCAL",
        {{"A", c.arg(0)}});
    double total = 0;
    for (const auto& n : notas.rows) total += numero(n.value(1));
    double restante = funrural;
    for (int i = 0; i < notas.rows.size(); ++i) {
        const auto& n = notas.rows[i];
        const bool ultima = i == notas.rows.size() - 1;
        const double parte =
            ultima ? db::oracleRound(restante, 2)
                   : (total == 0 ? 0 : db::oracleRound(funrural * numero(n.value(1)) / total, 2));
        restante -= parte;
        conn.execute(
            "DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TIPO_IMPOSTO = "
            ":T",
            {{"N", n.value(0)}, {"T", tipo}});
        insereTributo(conn, n.value(0), tipo, numero(n.value(1)), aliquota, parte);
    }
}

}  // namespace

void registerPkgAcertoNotaFiscal(db::RoutineRegistry& r) {
    const QString pkg = QStringLiteral("KORVA_PEC.PKG_ACERTO.");
    r.add(procedure(pkg + "GERA_ACERTO_NOTA_FISCAL", {"P_ID_ACERTO", "P_ID_ACERTO_NOTA_FISCAL"},
                    geraAcertoNotaFiscal));
    r.add(procedure(pkg + "RATEIO_FUNRURAL_TRIBUTACAO", {"P_ID_ACERTO"}, rateioFunruralTributacao));
}

}  // namespace dbroutines
