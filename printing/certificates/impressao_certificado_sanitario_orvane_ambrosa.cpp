// The Orvane group's Ambrosa plant's certificate.
#include "printing/certificates/certificado_desenrolado.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoOrvaneAmbrosa(TF_CertificadoInspecao** janela) {
    imprimirCertificadoDesenrolado(*janela, PlantaDesenrolada::OrvaneAmbrosa);
}
