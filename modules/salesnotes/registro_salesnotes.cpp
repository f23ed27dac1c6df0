// What the outgoing-notes module registers: the certificate layout table the module's callers find the
// layouts in, and its windows.
#include "logistics/freight/janelas_expedicao.h"
#include "logistics/freight/registro_documentos_expedicao.h"
#include "modules/registro_modulos.h"
#include "notes/invoiced/faturamento.h"
#include "notes/outgoing/editores_itens_saida.h"
#include "platform/ui/window_registry.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/layouts_impressao.h"
#include "printing/guides/layouts_guia.h"

// Runs from DBSync. The layout tables are registered before the windows, so a certificate window
// can count on finding its layouts by the time it is opened.
void RegistraModuloSalesnotes() {
    registraLayouts(layoutsCertificado());
    registraLayouts(layoutsGuia());
    // The registry keeps a factory, not a window: nothing is built until the name is asked for,
    // and the window gets no owner.
    ui::registerWindow(QStringLiteral("F_CertificadoInspecao"), [] { return new TF_CertificadoInspecao(nullptr); });
    ui::registerWindow(QStringLiteral("F_CertificadoInspecaoAvulsa"),
                       [] { return new TF_CertificadoInspecaoAvulsa(nullptr); });
    RegistraEditoresItensSaida();
    RegistraJanelasExpedicao();
}

// Ex_AbreJanela calls this on each request, just before the lookup by name.
void RegistraJanelasNomeadasSalesnotes() {
    RegistraJanelasNotasFaturadas(false);
    RegistraJanelasDocumentosExpedicao();
}
