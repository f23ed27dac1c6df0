// KORVA_PEC.PKG_ACERTO: the early-slaughter incentive map number of a settlement, trimmed; null when the
// settlement was not entered on a map.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

// --- Settlement calculation ------------------------------------------------------------------------
// - GERA_ITEM_PRECOCE(company, settlement, note, lot): the lot's early-slaughter incentive, when the company
//   pays one and the lot's is still free, becomes a species item of the note (species
//   ID_ESPECIE_GADO_NOVILHO) and is marked used;
// - CALCULAR_/DESFAZER_FUNDEPEC|FUNDEINFRA|FUNDESA(settlement, company): the state contributions. Their
//   rules belong to the plant's database and are not known here: undoing clears the withheld value;
//   FUNDEINFRA is computed on the settlement's gross value at the parameter rate (ALIQUOTA_FUNDEPEC holds the
//   FUNDEINFRA rate when it is deducted); FUNDEPEC and FUNDESA withhold nothing of their own;
// - DESFAZER_TFSA(note, company): clears the note's TFSA discount.

double numero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

void registerPkgAcertoCalculo(db::RoutineRegistry& r) {
    const QString pkg = QStringLiteral("KORVA_PEC.PKG_ACERTO.");
    r.add(procedure(pkg + "GERA_ITEM_PRECOCE",
                    {"P_CODIGO_EMPRESA", "P_ID_ACERTO", "P_SEQUENCIAL_NOTA_ENTRADA", "P_ID_LOTE_ABATE"},
                    [](RoutineCall& c) {
                        db::Connection& conn = c.connection();
                        const db::ResultSet rs = conn.select(
                            "SELECT L.VALOR_INCENTIVO, P.ID_ESPECIE_GADO_NOVILHO FROM KORVA_PEC.LOTE_ABATE L, "
                            "KORVA_PEC.PARAMETROS P WHERE L.ID_LOTE_ABATE = :L AND P.CODIGO_EMPRESA = :E "
                            "AND NVL(L.VALOR_INCENTIVO, 0) > 0 AND NVL(L.EH_NOVILHO_PRECOCE, 0) = 1 "
                            "AND NVL(L.INCENTIVO_UTILIZADO, 0) <> 1 AND NVL(P.UTILIZA_NOVILHO_PRECOCE, 0) = 1",
                            {{"L", c.arg(3)}, {"E", c.arg(0)}});
                        if (rs.rows.isEmpty()) return;
                        conn.execute("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
                                     "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES "
                                     "(KORVA_PEC.SQ_ITEM_ESPECIE_NOTA.NEXTVAL, :N, :S, 1, :V, :V)",
                                     {{"N", c.arg(2)}, {"S", rs.rows[0][1]}, {"V", rs.rows[0][0]}});
                        conn.execute("UPDATE KORVA_PEC.LOTE_ABATE SET INCENTIVO_UTILIZADO = 1 WHERE ID_LOTE_ABATE = :L",
                                     {{"L", c.arg(3)}});
                    }));
    const QStringList args = {"P_ID_ACERTO", "P_CODIGO_EMPRESA"};
    const auto zera = [](const QString& coluna) {
        return [coluna](RoutineCall& c) {
            if (coluna.isEmpty()) return;
            c.connection().execute("UPDATE KORVA_PEC.ACERTO SET " + coluna + " = 0 WHERE ID_ACERTO = :A",
                                   {{"A", c.arg(0)}});
        };
    };
    r.add(procedure(pkg + "DESFAZER_FUNDEPEC", args, zera(QString())));
    r.add(procedure(pkg + "DESFAZER_FUNDEINFRA", args, zera(QStringLiteral("VALOR_FUNDEINFRA"))));
    r.add(procedure(pkg + "DESFAZER_FUNDESA", args, zera(QStringLiteral("VALOR_FUNDESA"))));
    r.add(procedure(pkg + "CALCULAR_FUNDEPEC", args, zera(QString())));
    r.add(procedure(pkg + "CALCULAR_FUNDESA", args, zera(QString())));
    r.add(procedure(pkg + "CALCULAR_FUNDEINFRA", args, [](RoutineCall& c) {
        db::Connection& conn = c.connection();
        const db::ResultSet p = conn.select(
            "SELECT NVL(DESCONTAR_FUNDEINFRA, 0), NVL(ALIQUOTA_FUNDEPEC, 0) FROM KORVA_PEC.PARAMETROS "
            "WHERE CODIGO_EMPRESA = :E",
            {{"E", c.arg(1)}});
        if (p.rows.isEmpty() || numero(p.rows[0][0]) != 1) return;
        conn.execute("UPDATE KORVA_PEC.ACERTO SET ALIQUOTA_FUNDEINFRA = :R, "
                     "VALOR_FUNDEINFRA = ROUND(NVL(VALOR_BRUTO, 0) * :R / 100, 2) WHERE ID_ACERTO = :A",
                     {{"R", p.rows[0][1]}, {"A", c.arg(0)}});
    }));
    // DESFAZER_TFSA(note, company): the note's TFSA discount taken back (the discount CALCULAR_TFSA stamped);
    // it commits, as the calculation does.
    r.add(procedure(
        pkg + "DESFAZER_TFSA", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_CODIGO_EMPRESA"},
        [](RoutineCall& c) {
            c.connection().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTO_TFSA = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                   {{"N", c.arg(0)}});
        },
        true));
}

}  // namespace

void registerPkgAcerto(db::RoutineRegistry& r) {
    r.add(onlyReads(function(
        "KORVA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection().scalar(
                "SELECT TRIM(NUMERO_MAPA) FROM KORVA_PEC.ACERTO_INCENTIVO_PRECOCE WHERE ID_ACERTO = :ID",
                {{"ID", c.arg(0)}});
        },
        {"P_ID_ACERTO"})));

    registerPkgAcertoCalculo(r);
}

}  // namespace dbroutines
