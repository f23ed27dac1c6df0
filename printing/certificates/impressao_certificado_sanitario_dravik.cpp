// The Dravik plant's certificate: one certificate per note of the listed orders, each with its note's observation under its items.
#include "printing/certificates/certificado_primeira_geracao.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoDravik(TF_CertificadoInspecao** janela) {
    imprimirCertificadoPrimeiraGeracao(*janela, PlantaPrimeiraGeracao::Dravik);
}
