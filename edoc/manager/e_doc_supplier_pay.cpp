// The payment services a load's NF-e drive from the console: the Supplier Pay credit platform (through
// its database package) and the card checkout. Before a send the pre-authorisations are checked, after it
// the billing, the slips and the card capture follow; a cancelled note is cancelled at the platform too.
// A note whose step fails after its authorisation goes back to processing with the reason in red, so a
// later resolve runs the step again.
#include "edoc/control/supplier_pay.h"
#include "edoc/control/vendas_cartao.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

namespace {

edoc::PassosSupplierPay passosSupplierPay(TF_eDoc& console) {
    return {[&console](const QString& texto, const QColor& cor) { console.exibirLog(texto, cor); },
            [&console](double id) { console.setarNFeEmProcessamento(id); }};
}

}  // namespace

void TF_eDoc::validarPreAutorizacoesSupplierPay() { edoc::revalidarPreAutorizacaoSupplierPay(passosSupplierPay(*this)); }

void TF_eDoc::enviarFaturamentoSupplierPay() { edoc::enviarFaturamentoSupplierPay(passosSupplierPay(*this)); }

void TF_eDoc::solicitarBoletosSupplierPay() { edoc::solicitarBoletosSupplierPay(passosSupplierPay(*this)); }

void TF_eDoc::cancelarSupplierPay(double id_nota_fiscal) {
    edoc::cancelarFaturamentoSupplierPay(id_nota_fiscal, passosSupplierPay(*this));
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
