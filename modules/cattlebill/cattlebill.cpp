// Entry points of the cattle-billing module.
#include "cattle/calculation/calculo_faturamento_entrada.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/orders/ordem_compra.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/banco.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/receivables/recebimento_titulo.h"
#include "cattle/settlement/notas_acerto.h"
#include "cattle/weighing/registro_pesagem.h"
#include "logistics/integrations/integracao_monitoramento_viagens.h"
#include "logistics/freight/janelas_expedicao.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/invoiced/faturamento.h"
#include "notes/returns/devolucao_mercadoria.h"
#include "notes/standalone/nota_avulsa.h"
#include "logistics/freight/registro_documentos_expedicao.h"
#include "platform/ui/window_registry.h"
#include "framework/library.h"

#include <QApplication>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
__attribute__((constructor)) void carrega() {
    if (qApp) korva::module::libraryLoad(korva::module::Kind::Cattlebill);
}
}  // namespace

KORVA_EXPORT void DBSync(void*, void* handle, void*) {
    korva::module::libraryLoad(korva::module::Kind::Cattlebill);
    korva::module::dbSync(handle);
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

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_Faturamento(void*, bool modal) {
    RegistraJanelasFretes();
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, modal);
}

// Opens a window by the form name it registers (windows no menu reaches), in mode "O" for the browsers.
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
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
    return korva::module::abreJanelaRegistrada(nome, modal);
}
