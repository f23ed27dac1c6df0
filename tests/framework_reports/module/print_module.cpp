// A small module exporting one printing layout, and a door to the module's own routine lookup.
#include "framework/korva_documentos.h"
#include "platform/ui/form.h"

#define EXPORTA extern "C" __attribute__((visibility("default")))

EXPORTA void ex_impressao_guia_transito_teste(ui::Form** janela) {
    if (janela && *janela) (*janela)->setCaption(QStringLiteral("Guia impressa"));
}

EXPORTA void* korva_teste_busca_rotina(const char* nome) { return RotinaExportadaModulo(QString::fromUtf8(nome)); }

EXPORTA void* korva_teste_rotina_propria() { return reinterpret_cast<void*>(&ex_impressao_guia_transito_teste); }
