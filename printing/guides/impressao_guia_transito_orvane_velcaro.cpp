// The transit guide of the Orvane firm's Velcaro plant.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_orvane.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaOrvaneVelcaro(TF_CertificadoInspecao** janela) { guia::imprimeGuiaOrvane(**janela, guia::PlantaOrvane::Velcaro); }
