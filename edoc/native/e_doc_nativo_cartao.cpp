// Card sales and the Supplier Pay credit platform of the load's orders around the NF-e send, through the
// steps both consoles share: the card pre-authorisation of the notes in typing checked and the platform's
// pre-authorisations revalidated before; the card transaction captured and the platform's billing and
// slips asked for after; the platform told of a cancellation. Each note is handled apart; a failing one
// waits in processing for the resolve (a failed revalidation stops the send).
#include "edoc/control/supplier_pay.h"
#include "edoc/control/vendas_cartao.h"
#include "edoc/native/e_doc_nativo.h"

namespace {

edoc::PassosCartao passosCartao(TF_eDoc_Nativo& console) {
    return {[&console](const QString& texto, const QColor& cor) { console.exibirLog(texto, cor); },
            [&console](double id) { console.setarSituacaoNFeProcessamento(id); }};
}

edoc::PassosSupplierPay passosSupplierPay(TF_eDoc_Nativo& console) {
    return {[&console](const QString& texto, const QColor& cor) { console.exibirLog(texto, cor); },
            [&console](double id) { console.setarSituacaoNFeProcessamento(id); }};
}

}  // namespace

QList<double> TF_eDoc_Nativo::consultarPreAutorizacaoCartao() {
    return edoc::consultarPreAutorizacaoCartao("D", passosCartao(*this));
}

void TF_eDoc_Nativo::capturarTransacaoCartao() { edoc::capturarTransacaoCartao(passosCartao(*this)); }

void TF_eDoc_Nativo::revalidarPreAutorizacaoSupplierPay() {
    edoc::revalidarPreAutorizacaoSupplierPay(passosSupplierPay(*this));
}

// The billing of the authorised notes, then their slips; a failure of either is logged, never raised.
void TF_eDoc_Nativo::faturarSupplierPay() {
    try {
        edoc::enviarFaturamentoSupplierPay(passosSupplierPay(*this));
        edoc::solicitarBoletosSupplierPay(passosSupplierPay(*this));
    } catch (const std::exception& e) {
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

void TF_eDoc_Nativo::cancelarFaturamentoSupplierPay(double id_nota_fiscal) {
    edoc::cancelarFaturamentoSupplierPay(id_nota_fiscal, passosSupplierPay(*this));
}
