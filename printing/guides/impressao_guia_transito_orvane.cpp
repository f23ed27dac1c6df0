// The transit guide of the Orvane firm's own plant.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_orvane.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaOrvane(TF_CertificadoInspecao** janela) { guia::imprimeGuiaOrvane(**janela, guia::PlantaOrvane::Orvane); }
