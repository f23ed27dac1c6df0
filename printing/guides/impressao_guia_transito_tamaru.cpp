// The transit guide of the Tamaru plant on RDprint2.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_tamaru.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaTamaru(TF_CertificadoInspecao** janela) { guia::imprimeGuiaTamaru(**janela, false); }
