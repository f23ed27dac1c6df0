// The freight windows opened by name and the invoiced-notes window's freight commands.
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/gerar_frete.h"
#include "notes/freight/manifesto_carga.h"
#include "notes/freight/nota_faturada_ctrc.h"
#include "notes/invoiced/nota_faturada_dialogos.h"
#include "platform/ui/window_registry.h"

// The registered list windows are created anew on each call and handed to the caller. The two
// hooks build their dialogs on the stack instead, so those are gone once the modal display ends.
void RegistraJanelasFretes() {
    ui::registerWindow("F_Fretes_CTRC", [] { return new TF_Fretes_CTRC(); });
    ui::registerWindow("F_ManifestoCarga", [] { return new TF_ManifestoCarga(); });
    AbreGerarFrete = [] {
        TF_GerarFrete janela(nullptr);
        janela.showModal();
    };
    AbreOpcoesCTRC = [](QWidget* dono) {
        TF_Nota_Faturada_CTRC opcoes(dono);
        opcoes.showModal();
    };
}
