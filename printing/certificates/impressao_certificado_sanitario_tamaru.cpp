// The Tamaru plant's certificate.
#include "printing/certificates/certificado_tamaru.h"
#include "printing/certificates/layouts_certificado.h"

// The false flag sets this form apart from Tamaru_Para's, which passes true.
void imprimirCertificadoTamaru(TF_CertificadoInspecao** janela) { imprimirCertificadoTamaruPlanta(*janela, false); }
