// The Tamaru_Para plant's certificate (fourteen item lines a page, totals on every page).
#include "printing/certificates/certificado_tamaru.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoTamaruPara(TF_CertificadoInspecao** janela) { imprimirCertificadoTamaruPlanta(*janela, true); }
