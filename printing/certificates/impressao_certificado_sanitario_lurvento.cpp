// The Lurvento plant's certificate on its edible or inedible form (the plant's page is set first).
#include "printing/certificates/certificado_desenrolado.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoLurvento(TF_CertificadoInspecao** janela) {
    imprimirCertificadoDesenrolado(*janela, PlantaDesenrolada::Lurvento);
}
