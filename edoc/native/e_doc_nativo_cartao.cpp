// Card sales of the load's orders around the NF-e send, through the steps both consoles share: the
// pre-authorisation of the notes in typing checked before, the capture of the transaction after. Each note
// is handled apart; a failing one waits in processing for the resolve.
#include "edoc/control/vendas_cartao.h"
#include "edoc/native/e_doc_nativo.h"

namespace {

edoc::PassosCartao passosCartao(TF_eDoc_Nativo& console) {
    return {[&console](const QString& texto, const QColor& cor) { console.exibirLog(texto, cor); },
            [&console](double id) { console.setarSituacaoNFeProcessamento(id); }};
}

}  // namespace

QList<double> TF_eDoc_Nativo::consultarPreAutorizacaoCartao() {
    return edoc::consultarPreAutorizacaoCartao("D", passosCartao(*this));
}

void TF_eDoc_Nativo::capturarTransacaoCartao() { edoc::capturarTransacaoCartao(passosCartao(*this)); }
