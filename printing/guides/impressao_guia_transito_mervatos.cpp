// The Mervatos plant's transit guide: nine item rows a sheet from row 15 on its standard form, twelve from
// row 16 on its edible form (the window's layout_comestivel), continued with "CONTINUA...".
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_continuada.h"
#include "printing/guides/guia_mervatos.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaMervatos(TF_CertificadoInspecao** janela) {
    TF_CertificadoInspecao& j = **janela;
    guia::imprimeGuiaContinuada(
        j, guia::formaMervatos(j.layout_comestivel != 0 ? guia::FormaMervatos::Comestivel : guia::FormaMervatos::Padrao));
}
