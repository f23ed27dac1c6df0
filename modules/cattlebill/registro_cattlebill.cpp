// What the cattle-billing module registers.
#include "cattle/calculation/calculo_faturamento_entrada.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/notas_acerto.h"
#include "cattle/weighing/registro_pesagem.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/banco.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/receivables/recebimento_titulo.h"
#include "logistics/freight/janelas_expedicao.h"
#include "logistics/freight/registro_documentos_expedicao.h"
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "modules/registro_modulos.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/invoiced/faturamento.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/standalone/nota_avulsa.h"

void RegistraModuloCattlebill() {
    RegistraJanelasFaturamento();
    InstalaNotasAcerto();
    calculo::registraReciboAdiantamento();
    calculo::registraDetalheAcerto();
    calculo::registraJanelasAcertoPauta();
    RegistraPesagem();
    RegistraJanelasPagar();
    RegistraJanelasDevolucao();
    RegistraJanelasExpedicao();
    // The modality window's "Cadastrar Bancos" opens this module's own bank registry.
    DefineCadastroBancos(&faturamento::CadastraBancos);
}

void RegistraJanelasNomeadasCattlebill() {
    RegistraJanelasOrdemCompra();
    InstalaNotasAcerto();
    RegistraJanelasFaturamento();
    calculo::registraDetalheAcerto();
    RegistraPesagem();
    RegistraIntegracaoMonitoramentoViagens();
    RegistraJanelasNotasFaturadas(true);
    RegistraJanelasFretes();
    RegistraJanelasPagar();
    RegistraJanelasReceber();
    RegistraJanelasDevolucao();
    RegistraJanelaNotaAvulsa();
    RegistraJanelasDocumentosExpedicao();
}
