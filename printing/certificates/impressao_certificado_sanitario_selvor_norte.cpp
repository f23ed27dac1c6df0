// The SelvorNorte plant's certificate: the ticked orders' notes, one certificate per note.
#include "printing/certificates/certificado_primeira_geracao.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoSelvorNorte(TF_CertificadoInspecao** janela) {
    imprimirCertificadoPrimeiraGeracao(*janela, PlantaPrimeiraGeracao::SelvorNorte);
}
