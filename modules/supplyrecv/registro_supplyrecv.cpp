// What the incoming-notes module registers.
#include "finance/modalities/banco.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/titulo_pagar.h"
#include "modules/registro_modulos.h"
#include "notes/invoiced/faturamento.h"

void RegistraModuloSupplyrecv() {
    RegistraJanelasPagar();
    // The modality window's "Cadastrar Bancos" opens this module's own bank registry.
    DefineCadastroBancos(&AbreListaBancos);
}

void RegistraJanelasNomeadasSupplyrecv() {
    RegistraJanelasNotasFaturadas(false);
    RegistraJanelasPagar();
}
