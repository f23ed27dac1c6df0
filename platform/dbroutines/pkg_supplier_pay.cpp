// KORVA_VEN.PKG_SUPPLIER_PAY: the requests a sales note makes of the Supplier Pay credit platform. The
// platform itself is outside; here each request is checked against what the platform needs of the note
// and recorded in KORVA_VEN.SUPPLIER_PAY_SOLICITACAO, in the caller's transaction.
// - REVALIDARPREAUTORIZACAO: the pre-authorisation of the note's order is confirmed before the send.
// - ENVIARFATURAMENTO: the note, authorised (or in processing when issued in FS-DA), is billed.
// - SOLICITARBOLETOS: after the billing, the platform's authorisation goes to the note's receivables that
//   have none (their slips are the platform's, not the plant's).
// - CANCELARFATURAMENTO: the billing, while none of the note's receivables is paid, is cancelled; the
//   note's SUPPLIER_PAY_DATA_CANCELADA is set.
// A note without an order transaction at the platform, of a customer not analysed by it (form 2), or
// already cancelled there raises an application error and nothing is recorded.
#include "platform/db/error.h"
#include "platform/dbroutines/routines.h"

namespace dbroutines {

namespace {

struct NotaSupplier {
    QVariant id, numero, situacao, forma, transacao, valor, cancelada;
};

NotaSupplier notaSupplier(RoutineCall& c) {
    const db::ResultSet rs = c.connection().select(
        "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SITUACAO, N.FORMA_EMISSAO, P.SUPPLIER_CODIGO_TRANSACAO,\n"
        "       N.VALOR_TOTAL, N.SUPPLIER_PAY_DATA_CANCELADA, CL.FORMA_ANALISE_CREDITO\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N\n"
        "  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.ID_NOTA_FISCAL = :ID",
        {{"ID", c.arg(0)}});
    if (rs.rows.isEmpty())
        db::raiseApplicationError(20501, QString("Nota fiscal (id %1) não encontrada para o Supplier Pay!").arg(c.text(0)));
    const auto& r = rs.rows[0];
    NotaSupplier n{r[0], r[1], r[2], r[3], r[4], r[5], r[6]};
    if (r[7].toInt() != 2)
        db::raiseApplicationError(
            20502, QString("O cliente da nota fiscal %1 não é analisado pelo Supplier Pay!").arg(n.numero.toString()));
    if (n.transacao.toString().trimmed().isEmpty())
        db::raiseApplicationError(
            20503, QString("O pedido da nota fiscal %1 não possui transação no Supplier Pay!").arg(n.numero.toString()));
    if (!n.cancelada.isNull())
        db::raiseApplicationError(
            20504, QString("O faturamento da nota fiscal %1 já foi cancelado no Supplier Pay!").arg(n.numero.toString()));
    return n;
}

void registra(RoutineCall& c, const NotaSupplier& n, const char* operacao) {
    c.connection().execute(
        "INSERT INTO KORVA_VEN.SUPPLIER_PAY_SOLICITACAO (ID_SUPPLIER_PAY_SOLICITACAO, ID_NOTA_FISCAL, OPERACAO,\n"
        "       CODIGO_TRANSACAO, VALOR, DATA, USUARIO)\n"
        "VALUES (KORVA_VEN.SQ_SUPPLIER_PAY_SOLICITACAO.NEXTVAL, :ID, :OP, :T, :V, SYSDATE, USER)",
        {{"ID", n.id}, {"OP", QString(operacao)}, {"T", n.transacao}, {"V", n.valor}});
}

bool faturada(RoutineCall& c, const NotaSupplier& n) {
    return c.connection()
               .scalar("SELECT COUNT(*) FROM KORVA_VEN.SUPPLIER_PAY_SOLICITACAO\n"
                       " WHERE ID_NOTA_FISCAL = :ID AND OPERACAO = 'ENVIAR_FATURAMENTO'",
                       {{"ID", n.id}})
               .toInt() > 0;
}

void revalidar(RoutineCall& c) {
    const NotaSupplier n = notaSupplier(c);
    registra(c, n, "REVALIDAR_PRE_AUTORIZACAO");
}

void enviarFaturamento(RoutineCall& c) {
    const NotaSupplier n = notaSupplier(c);
    const QString s = n.situacao.toString();
    if (s != "A" && !(s == "P" && n.forma.toInt() == 5))
        db::raiseApplicationError(
            20505, QString("A nota fiscal %1 não está autorizada: o faturamento não pode ser enviado ao Supplier Pay!")
                       .arg(n.numero.toString()));
    registra(c, n, "ENVIAR_FATURAMENTO");
}

void solicitarBoletos(RoutineCall& c) {
    const NotaSupplier n = notaSupplier(c);
    if (!faturada(c, n))
        db::raiseApplicationError(
            20506, QString("O faturamento da nota fiscal %1 não foi enviado ao Supplier Pay!").arg(n.numero.toString()));
    c.connection().execute(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = :T\n"
        " WHERE SUPPLIER_CODIGO_AUTORIZACAO IS NULL AND SEQUENCIAL_TITULO_RECEBER IN (\n"
        "   SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "     JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "    WHERE NS.ID_NOTA_FISCAL = :ID)",
        {{"T", n.transacao}, {"ID", n.id}});
    registra(c, n, "SOLICITAR_BOLETOS");
}

void cancelarFaturamento(RoutineCall& c) {
    const NotaSupplier n = notaSupplier(c);
    const QVariant pago = c.connection().scalar(
        "SELECT MIN(TR.SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER TR\n"
        "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE NS.ID_NOTA_FISCAL = :ID AND TR.DATA_BAIXA IS NOT NULL",
        {{"ID", n.id}});
    if (!pago.isNull())
        db::raiseApplicationError(
            20507, QString("O título %1 da nota fiscal %2 já foi pago: o faturamento não pode ser cancelado no Supplier Pay!")
                       .arg(pago.toString(), n.numero.toString()));
    c.connection().execute(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE WHERE ID_NOTA_FISCAL = :ID",
        {{"ID", n.id}});
    registra(c, n, "CANCELAR_FATURAMENTO");
}

}  // namespace

void registerPkgSupplierPay(db::RoutineRegistry& r) {
    r.add(procedure("KORVA_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO", {"P_ID_NOTA_FISCAL"}, revalidar));
    r.add(procedure("KORVA_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO", {"P_ID_NOTA_FISCAL"}, enviarFaturamento));
    r.add(procedure("KORVA_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS", {"P_ID_NOTA_FISCAL"}, solicitarBoletos));
    r.add(procedure("KORVA_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO", {"P_ID_NOTA_FISCAL"}, cancelarFaturamento));
}

}  // namespace dbroutines
