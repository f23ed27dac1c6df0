// The Mervatos plant's certificate on the compact form.
#include "printing/certificates/certificado_compacto.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoMervatos(TF_CertificadoInspecao** janela) {
    // The numbers fill FormularioCompacto by position, so their order must follow its declaration;
    // one added or dropped shifts all after it.
    static const FormularioCompacto f{14, 10, 0,  5,  78, 95, 111, 132, 5,  0,  20, 54, 78, 95, 111, 2,  25,
                                      93, 3,  24, 94, 4,  28, 93, 5,   25,  92, 6,  29, 93, 7,  61,  9,  95,
                                      105, 134};
    imprimirCertificadoCompacto(*janela, f);
}
