// Caldrun's Nordelia plant's transit guide: the compact form with its own cells and closing block.
#include "printing/certificates/janela_certificado.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/layouts_guia.h"

void imprimirGuiaCaldrunNordelia(TF_CertificadoInspecao** janela) { guia::imprimeGuiaCompacta(**janela, guia::FormaCompacta::CaldrunNordelia); }
