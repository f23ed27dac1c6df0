#pragma once
// The 44-digit collection bar code of utility bills and taxes (digit 1 product, 2 segment, 3 value
// identifier, 4 general check digit, 5-15 the amount in cents, then company and free field) and its
// typeable line of four blocks of eleven digits, each followed by its check digit.
#include <QDate>
#include <QString>

struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento;  // invalid: the code carries no usable date
    double Valor = 0;
};

// The due date a collection bar code carries: the first eight digits of the free field (from digit 24 when
// the segment is "6", else from digit 20) read as YYYYMMDD. None for a code that is not 44 characters, a
// text that is not a date, or a date before the payable's issue date.
QDate VencimentoCodBarFEBRABAN(const QString& codigo, const QDate& dataEmissao);
bool CodBarPossuiVencimento(const QString& codigo, const QDate& dataEmissao);

// Checks a collection bar code and splits it. The code must be exactly 44 digits: any other entry shows
// "Atenção! Quantidade de dígitos do Código de Barra Incorreta!"; a general check digit (modulus 10 when
// the value identifier is 6 or 7, else 11) that does not match shows "Atenção! Dígito Verificador não
// confere!". Both end in a silent abort with `partes` emptied.
void DecompoeCodBarFEBRABAN(const QString& codigo, TCodBarFEBRABAN& partes, const QDate& dataEmissao);

// Modulus of a collection code's blocks by its third digit (the value identifier): 10 for 6 and 7, else 11.
int ModuloCodBarFEBRABAN(const QString& codigo);
