// Payable values that the incoming cattle notes and the settlement parameters read:
// KORVA_FIN.PKG_TITULO_PAGAR (ValorCompensacaoAdiantamento, dias_minimo_vencimento),
// KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO, KORVA_FIN.VALOR_LIQUIDO_PAGAR,
// KORVA_FIN.COMPLEMENTO_TITULO and KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS.
#include "platform/dbroutines/routines.h"

namespace dbroutines {

void registerPkgTituloPagar(db::RoutineRegistry& r) {
    // What of an advance payable was already offset against notes (its maturity links).
    r.add(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(SUM(NVL(VALOR_PAGO, VALOR)), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE "
                        "SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}})
                .toDouble();
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"}));
    // The company's minimum number of days to a due date (financial parameters, none as 0).
    r.add(function(
        "KORVA_FIN.PKG_TITULO_PAGAR.DIAS_MINIMO_VENCIMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(MAX(DIAS_MINIMO_VENCIMENTO), 0) FROM KORVA_FIN.PARAMETROS WHERE "
                        "CODIGO_EMPRESA = :E", {{"E", c.arg(0)}})
                .toInt();
        },
        {"P_CODIGO_EMPRESA"}));
    // Reimbursements received for an advance payable.
    r.add(function(
        "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                .scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE "
                        "SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}})
                .toDouble();
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"}));
    // Net value to pay: value + fine − discount − abatement − what was paid.
    r.add(function(
        "KORVA_FIN.VALOR_LIQUIDO_PAGAR", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection().scalar(
                "SELECT NVL(VALOR, 0) + NVL(MULTA, 0) - NVL(DESCONTO, 0) - NVL(ABATIMENTO, 0) - NVL(VALOR_PAGO, 0) "
                "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", c.arg(0)}});
        },
        {"P_SEQUENCIAL_TITULO_PAGAR"}));
    // The payable number of a note: the note's number, preceded by the company's complement and followed
    // by "/" and the range end when the note has one.
    r.add(procedure(
        "KORVA_FIN.COMPLEMENTO_TITULO", {"P_SEQUENCIAL_NOTA_ENTRADA", "P_COMPLEMENTO", "P_NUMERO_COMPLEMENTO", "P_NUMERO"},
        [](RoutineCall& c) {
            const QVariant nota = c.connection().scalar(
                "SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", c.arg(0)}});
            QString numero = c.text(1).trimmed() + QString::number(qint64(nota.toDouble()));
            if (!c.isNull(2) && c.number(2) != 0) numero += "/" + QString::number(qint64(c.number(2)));
            c.setOut(3, numero);
        }));
    // 1 when another account names the account as its parent.
    r.add(function(
        "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, 1,
        [](RoutineCall& c) -> QVariant {
            return c.connection()
                           .scalar("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :C",
                                   {{"C", c.arg(0)}})
                           .toInt() > 0
                       ? 1
                       : 0;
        },
        {"P_CODIGO_CONTA_CONTABIL"}));
}

}  // namespace dbroutines
