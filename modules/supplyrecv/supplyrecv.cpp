// Entry points of the incoming-notes module.
#include "finance/modalities/banco.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/titulo_pagar.h"
#include "notes/incoming/notas_entrada.h"
#include "framework/library.h"
#include "notes/invoiced/faturamento.h"
#include "platform/ui/form.h"
#include "platform/ui/window_registry.h"

#include <QApplication>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
__attribute__((constructor)) void carrega() {
    if (qApp) korva::module::libraryLoad(korva::module::Kind::Supplyrecv);
}
}  // namespace

KORVA_EXPORT void DBSync(void*, void* handle, void*) {
    korva::module::libraryLoad(korva::module::Kind::Supplyrecv);
    korva::module::dbSync(handle);
    RegistraJanelasPagar();
    // The modality window's "Cadastrar Bancos" opens this module's own bank registry.
    DefineCadastroBancos(&AbreListaBancos);
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_NotasEntrada(void*, bool modal) {
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, modal);
}

// Opens a window by the form name it registers (windows no menu reaches).
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
    RegistraJanelasNotasFaturadas(false);
    RegistraJanelasPagar();
    return korva::module::abreJanelaRegistrada(nome, modal);
}
