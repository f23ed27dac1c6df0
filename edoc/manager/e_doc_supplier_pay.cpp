// The payment services a load's NF-e drive from the console: the Supplier Pay credit platform (through
// its database package) and the card checkout. Before a send the pre-authorisations are checked, after it
// the billing, the slips and the card capture follow; a cancelled note is cancelled at the platform too.
// A note whose step fails after its authorisation goes back to processing with the reason in red, so a
// later resolve runs the step again.
#include "edoc/control/vendas_cartao.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

// `Q_SupplierPayClientes`: the selected notes of customers analysed by Supplier Pay (form 2). With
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

// `Q_SupplierNotaCancelamento`: the note, cancelled here but not yet at Supplier Pay, of an order with a
// transaction there and a customer analysed by it.
const char* const kSupplierNotaCancelamento =
    "SELECT N.ID_NOTA_FISCAL\n"
    "  FROM KORVA_NFE.NOTA_FISCAL N\n"
    "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
    "  JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
    "   AND TRIM(P.SUPPLIER_CODIGO_TRANSACAO) IS NOT NULL\n"
    "   AND N.DATA_CANCELAMENTO IS NOT NULL\n"
    "   AND N.SUPPLIER_PAY_DATA_CANCELADA IS NULL\n"
    "   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2";

// The package call of one step (`Q_SupplierPayPreAutorizacao` ... `Q_SupplierPayCancelamento`).
void chamarSupplierPay(const char* rotina, double id_nota_fiscal) {
    db::Query q;
    q.setSql(QString("BEGIN korva_ven.pkg_supplier_pay.%1(p_id_nota_fiscal => :p_id_nota_fiscal); END;").arg(rotina));
    q.paramByName("p_id_nota_fiscal").setValue(id_nota_fiscal);
    q.execSQL();
}

QString mensagemPacote(const std::exception& e) { return MensagemErroPacote(QString::fromUtf8(e.what())); }

}  // namespace

void TF_eDoc::abrirSupplierPayClientes(db::Query& q, int filtrarAutorizada) {
    q.setSql(kSupplierPayClientes);
    q.paramByName("FILTRAR_AUTORIZADA").setAsInteger(filtrarAutorizada);
    q.open();
}

void TF_eDoc::validarPreAutorizacoesSupplierPay() {
    db::Query q;
    abrirSupplierPayClientes(q, 0);
    for (; !q.eof(); q.next()) {
        try {
            exibirLog("Supplier Pay - Validando Pré-Autorizações..." + q.fieldByName("DOCUMENTO").asString(), Qt::black);
            chamarSupplierPay("revalidarpreautorizacao", q.fieldByName("ID_NOTA_FISCAL").asFloat());
            exibirLog("", Qt::darkGreen);
            exibirLog("Supplier Pay - Pré-Autorizações - Ok", Qt::darkGreen);
        } catch (const std::exception& e) {
            // Raised so that no note of the selection is sent.
            throw std::runtime_error(mensagemPacote(e).toStdString());
        }
    }
}

void TF_eDoc::enviarFaturamentoSupplierPay() {
    db::Query q;
    abrirSupplierPayClientes(q, 1);
    for (; !q.eof(); q.next()) {
        const double id = q.fieldByName("ID_NOTA_FISCAL").asFloat();
        try {
            exibirLog("Supplier Pay - Enviando Faturamento ..." + q.fieldByName("DOCUMENTO").asString(), Qt::black);
            chamarSupplierPay("enviarfaturamento", id);
            exibirLog("Supplier Pay - Faturamento OK", Qt::darkGreen);
        } catch (const std::exception& e) {
            const QString mensagem = mensagemPacote(e);
            setarNFeEmProcessamento(id);
            exibirLog(mensagem, Qt::red);
        }
    }
}

void TF_eDoc::solicitarBoletosSupplierPay() {
    db::Query q;
    abrirSupplierPayClientes(q, 1);
    for (; !q.eof(); q.next()) {
        try {
            exibirLog("Supplier Pay - Solicitando Boletos ..." + q.fieldByName("DOCUMENTO").asString(), Qt::black);
            chamarSupplierPay("solicitarboletos", q.fieldByName("ID_NOTA_FISCAL").asFloat());
            exibirLog("Supplier Pay - Boletos Ok", Qt::darkGreen);
        } catch (const std::exception& e) {
            exibirLog(mensagemPacote(e), Qt::red);
        }
    }
}

void TF_eDoc::cancelarSupplierPay(double id_nota_fiscal) {
    db::Query nota;
    nota.setSql(kSupplierNotaCancelamento);
    nota.paramByName("ID_NOTA_FISCAL").setValue(id_nota_fiscal);
    nota.open();
    if (nota.isEmpty()) return;
    db::Database& base = *db::defaultDatabase();
    bool iniciada = false;
    try {
        exibirLog("Supplier Pay - Solicitando Cancelamento ...", Qt::black);
        if (!base.inTransaction()) {
            base.startTransaction();
            iniciada = true;
        }
        chamarSupplierPay("cancelarfaturamento", id_nota_fiscal);
        base.commit();
    } catch (const std::exception& e) {
        const QString mensagem = mensagemPacote(e);
        // The transaction opened here is not left open behind the error.
        if (iniciada && base.inTransaction()) base.rollback();
        setarNFeEmProcessamento(id_nota_fiscal);
        throw std::runtime_error(mensagem.toStdString());
    }
    exibirLog("Supplier Pay - Cancelamento Ok", Qt::darkGreen);
}

namespace {

edoc::PassosCartao passosCartao(TF_eDoc& console) {
    return {[&console](const QString& texto, const QColor& cor) { console.exibirLog(texto, cor); },
            [&console](double id) { console.setarNFeEmProcessamento(id); }};
}

}  // namespace

// `Q_VendasCartao` takes the authorised notes: before a send, when the selection is all in typing, there
// is nothing to check.
QList<double> TF_eDoc::consultarPreAutorizacaoCartao() {
    return edoc::consultarPreAutorizacaoCartao("A", passosCartao(*this));
}

void TF_eDoc::capturarTransacaoCartao() { edoc::capturarTransacaoCartao(passosCartao(*this)); }

void TF_eDoc::integracoesPagamentoAntesEnvio() {
    if (!TabSheetRomaneio->tabVisible()) return;
    validarPreAutorizacoesSupplierPay();
    consultarPreAutorizacaoCartao();
}

void TF_eDoc::integracoesPagamentoAposEnvio() {
    if (!TabSheetRomaneio->tabVisible()) return;
    enviarFaturamentoSupplierPay();
    solicitarBoletosSupplierPay();
    capturarTransacaoCartao();
}
