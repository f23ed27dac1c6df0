// The transit guide of the Tamaru_Para plant on RDprint2.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_tamaru.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaTamaruPara(TF_CertificadoInspecao** janela) { guia::imprimeGuiaTamaru(**janela, true); }
