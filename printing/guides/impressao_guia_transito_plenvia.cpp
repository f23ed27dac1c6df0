// The Plenvia plant's transit guide: twelve item rows a sheet from row 12, one form for every product kind,
// continued with "CONTINUA...".
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_continuada.h"
#include "printing/guides/guia_mervatos.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaPlenvia(TF_CertificadoInspecao** janela) {
    guia::imprimeGuiaContinuada(**janela, guia::formaMervatos(guia::FormaMervatos::Plenvia));
}
