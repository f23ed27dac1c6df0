// Entry points of the incoming-notes module.
#include "framework/library.h"
#include "modules/registro_modulos.h"
#include "notes/incoming/notas_entrada.h"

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
    RegistraModuloSupplyrecv();
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_NotasEntrada(void*, bool modal) {
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, modal);
}

// Opens a window by the form name it registers (windows no menu reaches).
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
    RegistraJanelasNomeadasSupplyrecv();
    return korva::module::abreJanelaRegistrada(nome, modal);
}
