// The transit guide of the Orvane firm's Ambrosa plant.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_orvane.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaOrvaneAmbrosa(TF_CertificadoInspecao** janela) { guia::imprimeGuiaOrvane(**janela, guia::PlantaOrvane::Ambrosa); }
