// Entry points of the incoming-notes module.
#include "notes/notas_entrada.h"
#include "finance/modalities/banco.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/library.h"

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
    // The modality window's "Cadastrar Bancos" opens this module's own bank registry.
    DefineCadastroBancos(&AbreListaBancos);
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_NotasEntrada(void*, bool modal) {
    korva::module::exibeJanelaPrincipal(F_NotasEntrada, modal);
}
