// CPF and CNPJ check digits by the tax registry's rule, alphanumeric CNPJ included.
#include <gtest/gtest.h>

#include "framework/rotinas.h"

namespace {

TEST(DocumentoFiscal, CpfECnpj) {
    struct Caso {
        const char* numero;
        bool cpf, cnpj;
    } casos[] = {
        {"123.456.789-09", true, false},
        {"12345678909", true, false},
        {"12345678900", false, false},     // wrong second digit
        {"111.111.111-11", false, false},  // one repeated digit passes the arithmetic but is never issued
        {"1234567890", false, false},      // short
        {"12.345.678/0001-95", false, true},
        {"12345678000195", false, true},
        {"12345678000194", false, false},
        {"00000000000000", false, false},
        {"12.ABC.345/01DE-35", false, true},  // alphanumeric CNPJ
        {"12abc34501de35", false, true},      // letters compared in upper case
        {"12ABC34501DE36", false, false},
        {"12ABC34501DE3A", false, false},  // the check digits are digits
        {"", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(cpfValido(c.numero), c.cpf) << c.numero;
        EXPECT_EQ(cnpjValido(c.numero), c.cnpj) << c.numero;
    }
}

}  // namespace
