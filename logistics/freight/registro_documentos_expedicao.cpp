#include "logistics/freight/registro_documentos_expedicao.h"

#include "logistics/freight/exportacao_produtos_expedidos.h"
#include "logistics/freight/imprime_documento.h"
#include "platform/ui/window_registry.h"

void RegistraJanelasDocumentosExpedicao() {
    ui::registerWindow("F_ImprimeDocumento", [] { return F_ImprimeDocumento = new TF_ImprimeDocumento(); });
    ui::registerWindow("F_ExportacaoProdutosExpedidos",
                       [] { return F_ExportacaoProdutosExpedidos = new TF_ExportacaoProdutosExpedidos(); });
}
