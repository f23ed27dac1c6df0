// The Orvane group's Velcaro plant's certificate (the edible form for every order).
#include "printing/certificates/certificado_desenrolado.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoOrvaneVelcaro(TF_CertificadoInspecao** janela) {
    imprimirCertificadoDesenrolado(*janela, PlantaDesenrolada::OrvaneVelcaro);
}
