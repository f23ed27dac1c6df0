// The point of sale's operations on the component console: they go to the document manager through the
// point-of-sale service, never through the fiscal components.
#include "edoc/manager/servico_nfce.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/conexao_firedac.h"
#include "platform/ui/controls.h"

TServicoNFCe& TF_eDoc_Nativo::servicoPDV() {
    if (!servicoPDV_) {
        if (!conexaoFireDAC) throw std::runtime_error("A conexão do ponto de venda não foi informada.");
        servicoPDV_ = std::make_shared<TServicoNFCe>(*conexaoFireDAC);
    }
    servicoPDV_->ambiente = lblAmbiente->caption();
    return *servicoPDV_;
}

void TF_eDoc_Nativo::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                             TOrigemEnvio_Log Origem_Envio_log) {
    servicoPDV().setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
}
