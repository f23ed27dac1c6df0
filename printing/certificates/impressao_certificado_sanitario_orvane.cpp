// The Orvane plant's certificate on its edible or inedible form.
#include "printing/certificates/certificado_desenrolado.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoOrvane(TF_CertificadoInspecao** janela) {
    imprimirCertificadoDesenrolado(*janela, PlantaDesenrolada::Orvane);
}
