// The Orvane group's Trelvik plant's certificate.
#include "printing/certificates/certificado_desenrolado.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoOrvaneTrelvik(TF_CertificadoInspecao** janela) {
    imprimirCertificadoDesenrolado(*janela, PlantaDesenrolada::OrvaneTrelvik);
}
