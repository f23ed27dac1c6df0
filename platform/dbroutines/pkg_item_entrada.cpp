// The database's routines the goods-item editor of an incoming note calls: the purchase unit and its factor,
// the block of a material, the quantity of a product converted to its material's unit, the social-security
// retention of an item, the validity batches generated for an item and the account of a commitment. The
// plant's own rules live in the database; each routine does the least that keeps its callers' reliance true,
// on the tables they name.
#include <cmath>

#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

double centavos(double v) {
    const double x = v * 100;
    return std::round(x + (x >= 0 ? 1e-9 : -1e-9)) / 100;
}

}  // namespace

void registerPkgItemEntrada(db::RoutineRegistry& r) {
    // The purchase unit of a material on a note: the unit the material's supplier registered for it, else the
    // material's own unit. Raises for a material that does not exist (the editor ignores the error).
    r.add(onlyReads(function(
        "KORVA_MAT.F_UNIDADE_COMPRA", 2, 2,
        [](RoutineCall& c) -> QVariant {
            db::Connection& cn = c.connection();
            const db::ResultSet m = cn.select("SELECT UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M",
                                              {{"M", c.arg(1)}});
            if (m.rows.isEmpty()) throw db::DatabaseError(1403, "ORA-01403: no data found");
            const QVariant fornecedor = cn.scalar(
                "SELECT MF.UNIDADE_COMPRA FROM KORVA_MAT.MATERIAL_FORNECEDOR MF JOIN KORVA_MAT.NOTA_ENTRADA N\n"
                "    ON N.CODIGO_FORNECEDOR = MF.CODIGO_FORNECEDOR\n"
                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND MF.CODIGO_MATERIAL = :M AND MF.UNIDADE_COMPRA IS NOT NULL",
                {{"N", c.arg(0)}, {"M", c.arg(1)}});
            return fornecedor.isNull() ? m.rows[0].value(0) : fornecedor;
        },
        {"SEQUENCIAL_NOTA_ENTRADA#", "CODIGO_MATERIAL#"})));
    // The factor from a purchase unit to the material's stock unit: 1 for the material's own unit, the
    // registered conversion otherwise (1 when none is registered).
    r.add(onlyReads(function(
        "KORVA_MAT.F_FATOR_CONVERSAO_COMPRA", 2, 2,
        [](RoutineCall& c) -> QVariant {
            const QVariant f = c.connection().scalar(
                "SELECT MAX(C.FATOR_CONVERSAO) FROM KORVA_MAT.CONVERSAO_UNIDADE C JOIN KORVA_MAT.MATERIAL M\n"
                "    ON M.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
                " WHERE C.CODIGO_MATERIAL = :M AND UPPER(C.UNIDADE_MEDIDA_CONVERSAO) = UPPER(:U)\n"
                "   AND UPPER(NVL(M.UNIDADE_MEDIDA, ' ')) <> UPPER(:U)",
                {{"M", c.arg(0)}, {"U", c.text(1).trimmed()}});
            return f.isNull() ? 1.0 : f.toDouble();
        },
        {"P_CODIGO_MATERIAL", "P_CODIGO_UNIDADE_MEDIDA"})));
    // 'B' for a blocked material (kind 'M'), else 'L'.
    r.add(onlyReads(function(
        "KORVA.VERIFICA_BLOQUEIO", 2, 2,
        [](RoutineCall& c) -> QVariant {
            if (c.text(1).trimmed().toUpper() != "M") return "L";
            const int b = c.connection()
                              .scalar("SELECT NVL(MAX(BLOQUEADO), 0) FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :M",
                                      {{"M", c.arg(0)}})
                              .toInt();
            return b == 1 ? "B" : "L";
        },
        {"P_CODIGO", "P_TIPO"})));
    // A product's quantity in its material's unit: the product's registered factor (1 when none).
    r.add(onlyReads(function(
        "KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA", 2, 2,
        [](RoutineCall& c) -> QVariant {
            const QVariant f = c.connection().scalar(
                "SELECT FATOR_CONVERSAO FROM KORVA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P", {{"P", c.arg(0)}});
            const double fator = f.isNull() || f.toDouble() == 0 ? 1.0 : f.toDouble();
            return c.number(1) * fator;
        },
        {"P_SEQUENCIAL_PRODUTO", "P_QUANTIDADE"})));
    // The principal retention is the base times the rate, the additional one the sum over the 15, 20 and 25
    // year bases and rates, each rounded to cents; the plant's minimums and exemptions are the database's.
    r.add(onlyReads(procedure(
        "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA",
        {"P_PREV_BASE_CALCULO", "P_PREV_ALIQUOTA", "P_VALOR_PRINCIPAL", "P_PREV_BASE_15_ANOS", "P_PREV_ALIQUOTA_15_ANOS",
         "P_PREV_BASE_20_ANOS", "P_PREV_ALIQUOTA_20_ANOS", "P_PREV_BASE_25_ANOS", "P_PREV_ALIQUOTA_25_ANOS",
         "P_VALOR_ADICIONAL"},
        [](RoutineCall& c) {
            c.setOut(2, centavos(c.number(0) * c.number(1) / 100));
            c.setOut(9, centavos(c.number(3) * c.number(4) / 100 + c.number(5) * c.number(6) / 100 +
                                 c.number(7) * c.number(8) / 100));
        })));
    // One batch per product of the item's material, the first with the item's stock quantity and the others
    // with 0, to be completed by the user. The block that calls it commits.
    r.add(procedure(
        "KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE", {"P_SEQUENCIAL_ITEM", "P_CODIGO_MATERIAL"},
        [](RoutineCall& c) {
            db::Connection& cn = c.connection();
            const QVariant quantidade = cn.scalar(
                "SELECT NVL(QUANTIDADE_UND, 0) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :I", {{"I", c.arg(0)}});
            const db::ResultSet produtos = cn.select(
                "SELECT SEQUENCIAL_PRODUTO FROM KORVA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :M ORDER BY SEQUENCIAL_PRODUTO",
                {{"M", c.arg(1)}});
            bool primeiro = true;
            for (const auto& p : produtos.rows) {
                cn.execute("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO,\n"
                           " QUANTIDADE) VALUES (KORVA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, :I, :P, :Q)",
                           {{"I", c.arg(0)}, {"P", p.value(0)}, {"Q", primeiro ? quantidade : QVariant(0)}});
                primeiro = false;
            }
        },
        true));
}

}  // namespace dbroutines
