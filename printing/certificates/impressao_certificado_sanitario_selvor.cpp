// The Selvor plant's certificate: the window's report rows as one run of pages.
#include "printing/certificates/certificado_primeira_geracao.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoSelvor(TF_CertificadoInspecao** janela) {
    imprimirCertificadoPrimeiraGeracao(*janela, PlantaPrimeiraGeracao::Selvor);
}
