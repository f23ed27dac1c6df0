/*
 * Picks the selected notes with one query and sends them one at a time to the database package,
 * reporting progress through the callbacks the caller hands over. Each of the three batch calls
 * reads the note list anew, so a note whose situation changed in between is judged again. A
 * refusal has two outcomes: revalidation and cancellation let it out to the caller, while billing
 * and slips log it and go on to the next note.
 */
#include "edoc/control/supplier_pay.h"

#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace edoc {

namespace {

// `Q_SupplierPayClientes`: the selected notes of customers analysed by the platform (form 2). With
// FILTRAR_AUTORIZADA 1 only the notes the platform may bill: authorised notes not issued in FS-DA, FS-DA
// notes once authorised, or already in processing when the customer's kind of analysis sends FS-DA notes.
const char* const kSupplierPayClientes =
    "SELECT DISTINCT N.ID_NOTA_FISCAL, NVL(N.ESPECIE, 'NFE') || ' ' || N.NUMERO_DOCUMENTO DOCUMENTO,\n"
    "       N.NUMERO_DOCUMENTO\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN KORVA_VEN.TIPO_ANALISE_CREDITO T ON T.ID_TIPO_ANALISE_CREDITO = CL.ID_TIPO_ANALISE_CREDITO\n"
    " WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)\n"
    "   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2\n"
    "   AND (:FILTRAR_AUTORIZADA = 0\n"
    "        OR (N.SITUACAO = 'A' AND NVL(N.FORMA_EMISSAO, 1) <> 5)\n"
    "        OR (N.SITUACAO = 'A' AND N.FORMA_EMISSAO = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0)\n"
    "        OR (N.SITUACAO IN ('P', 'A') AND N.FORMA_EMISSAO = 5 AND NVL(T.SUPPLIER_ENVIO_NFE_FSDA, 0) = 1))\n"
    " ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL";

// `Q_SupplierNotaCancelamento`: the note, cancelled here (its situation or its cancellation date) but not
// yet at the platform, of an order with a transaction there and a customer analysed by it.
const char* const kSupplierNotaCancelamento =
    "SELECT COUNT(*)\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    " WHERE N.ID_NOTA_FISCAL = :ID\n"
    "   AND TRIM(P.SUPPLIER_CODIGO_TRANSACAO) IS NOT NULL\n"
    "   AND (N.SITUACAO = 'C' OR N.DATA_CANCELAMENTO IS NOT NULL)\n"
    "   AND N.SUPPLIER_PAY_DATA_CANCELADA IS NULL\n"
    "   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2";

// Only the id reaches the package; `documento` is log text, such as "NFE 1234" for a null ESPECIE
// and number 1234.
struct NotaSupplier {
    double id;
    QString documento;
};

// With 0 the situation is not looked at; with 1 a note in situation P is kept only if it has form
// 5 and its customer's SUPPLIER_ENVIO_NFE_FSDA is 1. The rows are copied to a list first, so no
// query is still being read while the package requests commit or roll back.
QList<NotaSupplier> notasSupplier(int filtrarAutorizada) {
    db::Query q;
    q.setSql(kSupplierPayClientes);
    q.paramByName("FILTRAR_AUTORIZADA").setAsInteger(filtrarAutorizada);
    q.open();
    QList<NotaSupplier> notas;
    for (; !q.eof(); q.next())
        notas.append({q.fieldByName("ID_NOTA_FISCAL").asFloat(), q.fieldByName("DOCUMENTO").asString()});
    return notas;
}

// One request of the package, committed on its own; a refusal rolls it back and is raised with the
// package's message.
void chamarSupplierPay(const char* rotina, double id_nota_fiscal) {
    db::Database& banco = *db::defaultDatabase();
    // A transaction already open belongs to the caller: the request then joins it, and neither the
    // commit nor the rollback below runs.
    const bool propria = !banco.inTransaction();
    if (propria) banco.startTransaction();
    try {
        db::Query q;
        // A routine name cannot be a bound parameter, so it is placed in the text and must come
        // from a literal in this code; the note id is bound.
        q.setSql(QString("BEGIN korva_ven.pkg_supplier_pay.%1(p_id_nota_fiscal => :p_id_nota_fiscal); END;")
                     .arg(rotina));
        q.paramByName("p_id_nota_fiscal").setValue(id_nota_fiscal);
        q.execSQL();
        if (propria) banco.commit();
    } catch (const std::exception& e) {
        // Rolled back before raising, so a transaction started here is closed by the time a caller
        // runs setarEmProcessamento.
        if (propria) banco.rollback();
        throw std::runtime_error(MensagemErroPacote(QString::fromUtf8(e.what())).toStdString());
    }
}

}  // namespace

void revalidarPreAutorizacaoSupplierPay(const PassosSupplierPay& passos) {
    // There is no catch: a refusal on the second of three notes leaves the first already
    // revalidated and the third not tried.
    for (const NotaSupplier& n : notasSupplier(0)) {
        passos.log("Supplier Pay - Validando Pré-Autorizações..." + n.documento, Qt::black);
        chamarSupplierPay("revalidarpreautorizacao", n.id);
        passos.log("", Qt::darkGreen);
        passos.log("Supplier Pay - Pré-Autorizações - Ok", Qt::darkGreen);
    }
}

void enviarFaturamentoSupplierPay(const PassosSupplierPay& passos) {
    for (const NotaSupplier& n : notasSupplier(1)) {
        passos.log("Supplier Pay - Enviando Faturamento ..." + n.documento, Qt::black);
        try {
            chamarSupplierPay("enviarfaturamento", n.id);
            passos.log("Supplier Pay - Faturamento OK", Qt::darkGreen);
        } catch (const std::exception& e) {
            passos.setarEmProcessamento(n.id);
            passos.log(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

void solicitarBoletosSupplierPay(const PassosSupplierPay& passos) {
    for (const NotaSupplier& n : notasSupplier(1)) {
        passos.log("Supplier Pay - Solicitando Boletos ..." + n.documento, Qt::black);
        try {
            chamarSupplierPay("solicitarboletos", n.id);
            passos.log("Supplier Pay - Boletos Ok", Qt::darkGreen);
        } catch (const std::exception& e) {
            // Unlike a refused billing, this leaves the note's situation alone.
            passos.log(QString::fromUtf8(e.what()), Qt::red);
        }
    }
}

void cancelarFaturamentoSupplierPay(double id_nota_fiscal, const PassosSupplierPay& passos) {
    const int pendente = db::defaultDatabase()
                             ->connection()
                             .scalar(kSupplierNotaCancelamento, {{"ID", id_nota_fiscal}})
                             .toInt();
    // Zero covers a note not cancelled here, one already cancelled at the platform and one whose
    // order has no transaction there; such a note ends here with no log line and no request.
    if (pendente == 0) return;
    passos.log("Supplier Pay - Solicitando Cancelamento ...", Qt::black);
    try {
        chamarSupplierPay("cancelarfaturamento", id_nota_fiscal);
    } catch (const std::exception&) {
        // The refusal is not logged here; the same exception goes on to the caller with the
        // package's message.
        passos.setarEmProcessamento(id_nota_fiscal);
        throw;
    }
    passos.log("Supplier Pay - Cancelamento Ok", Qt::darkGreen);
}

}  // namespace edoc
