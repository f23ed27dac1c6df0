// Entry points of the outgoing-notes module.
#include "framework/library.h"
#include "modules/registro_modulos.h"
#include "notes/outgoing/notas_fiscais.h"

#include <QApplication>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
__attribute__((constructor)) void carrega() {
    if (qApp) korva::module::libraryLoad(korva::module::Kind::Salesnotes);
}
}  // namespace

KORVA_EXPORT void DBSync(void*, void* handle, void*) {
    korva::module::libraryLoad(korva::module::Kind::Salesnotes);
    korva::module::dbSync(handle);
    RegistraModuloSalesnotes();
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_NotasFiscais(void*, bool modal) {
    korva::module::exibeJanelaPrincipal(F_NotasFiscais, modal);
}

// Opens a window by the form name it registers (windows no menu reaches).
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
    RegistraJanelasNomeadasSalesnotes();
    return korva::module::abreJanelaRegistrada(nome, modal);
}
