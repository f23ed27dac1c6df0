// The Plenvia plant's certificate on the compact form: a consignee of 34 characters at most, the block one
// row lower.
#include "printing/certificates/certificado_compacto.h"
#include "printing/certificates/layouts_certificado.h"

void imprimirCertificadoPlenvia(TF_CertificadoInspecao** janela) {
    static const FormularioCompacto f{12, 11, 34, 7,  75, 95, 120, 130, 7,  1,  25, 55, 75, 95, 120, 3,  25,
                                      87, 4,  23, 89, 5,  32, 88, 6,   25,  84, 7,  32, 87, 8,  64,  11, 87,
                                      95, 132};
    imprimirCertificadoCompacto(*janela, f);
}
