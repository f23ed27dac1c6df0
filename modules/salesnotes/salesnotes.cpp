// Entry points of the outgoing-notes module.
#include "notes/outgoing/notas_fiscais.h"
#include "notes/outgoing/editores_itens_saida.h"
#include "framework/library.h"
#include "logistics/freight/janelas_expedicao.h"
#include "notes/invoiced/faturamento.h"
#include "platform/ui/form.h"
#include "logistics/freight/registro_documentos_expedicao.h"
#include "platform/ui/window_registry.h"

#include <QApplication>

#define KORVA_EXPORT extern "C" __attribute__((visibility("default")))

void registraCertificados();

namespace {
__attribute__((constructor)) void carrega() {
    if (qApp) korva::module::libraryLoad(korva::module::Kind::Salesnotes);
}
}  // namespace

KORVA_EXPORT void DBSync(void*, void* handle, void*) {
    korva::module::libraryLoad(korva::module::Kind::Salesnotes);
    korva::module::dbSync(handle);
    registraCertificados();
    RegistraEditoresItensSaida();
    RegistraJanelasExpedicao();
}

KORVA_EXPORT void LibExit() { korva::module::libExit(); }

KORVA_EXPORT void Ex_F_NotasFiscais(void*, bool modal) {
    korva::module::exibeJanelaPrincipal(F_NotasFiscais, modal);
}

// Opens a window by the form name it registers (windows no menu reaches).
KORVA_EXPORT bool Ex_AbreJanela(const char* nome, bool modal) {
    RegistraJanelasNotasFaturadas(false);
    RegistraJanelasDocumentosExpedicao();
    return korva::module::abreJanelaRegistrada(nome, modal);
}
