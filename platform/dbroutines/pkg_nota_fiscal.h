#pragma once
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace dbroutines {

// A new e-document record key: the next value of its sequence that no record holds yet (records loaded
// with keys of their own may already hold values of the sequence).
QVariant novoIdNotaFiscal(db::Connection& conn);

// The check digit of a 43-digit access key (modulo 11 of the published NF-e layout: weights 2 to 9 from
// the right, a remainder of 0 or 1 gives 0).
int digitoChaveAcesso(const QString& chaveSemDigito);

// The state's code in the published layouts (cUF: "SP" 35); 0 for an unknown state.
int codigoUf(const QString& uf);

// A GTIN-8, -12, -13 or -14 whose GS1 check digit agrees.
bool gtinValido(const QString& texto);

}  // namespace dbroutines
