// Entry points of the cattle-billing module.
#include "cattle/settlement/faturamento_entrada.h"
#include "framework/library.h"
#include "modules/registro_modulos.h"
#include "notes/freight/fretes_ctrc.h"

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
    RegistraModuloCattlebill();
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_Faturamento(void*, bool modal) {
    RegistraJanelasFretes();
    korva::module::exibeJanelaPrincipal(F_FaturamentoEntrada, modal);
}

// Opens a window by the form name it registers (windows no menu reaches), in mode "O" for the browsers.
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
    RegistraJanelasNomeadasCattlebill();
    return korva::module::abreJanelaRegistrada(nome, modal);
}
