#pragma once
// The bank-slip bar code and typeable line every bank shares: 44 digits (bank 3, currency "9", general
// check digit, due factor 4, value 10, the bank's free field 25) and the 47-digit line of three
// modulo-10 checked fields, the general digit, the due factor and the value.
#include <QDate>
#include <QString>

namespace slip {

// Modulo 10, weights 2 and 1 from the right, products above 9 summed by their digits; 10 - remainder,
// 0 for a multiple of ten.
int modulo10(const QString& digits);
// Modulo 11 with weights 2..pesoMaximo from the right, repeating; the raw remainder.
int resto11(const QString& digits, int pesoMaximo = 9);
// The general check digit of a bar code's other 43 digits: 11 - remainder, and 1 for remainder 0, 1 or 10.
int digitoGeral(const QString& codigo43);

// Days from 1997-10-07 to the due date; from 2025-02-22 the count restarts at 1000 and runs in a cycle of
// 9000 days (2025-02-21 is 9999, 2025-02-22 is 1000). No due date: 0.
int fatorVencimento(const QDate& vencimento);

// The 44-digit bar code. `valorCentavos` must fit ten digits and the free field must be 25 digits:
// otherwise std::invalid_argument naming what is wrong.
QString montaCodigoBarras(const QString& banco, int fator, qint64 valorCentavos, const QString& campoLivre,
                          QChar moeda = QLatin1Char('9'));
// The 47 digits of the typeable line of a 44-digit bar code (std::invalid_argument otherwise).
QString linhaDigitavel(const QString& codigoBarras);
// The 44-digit bar code of a 47-digit typeable line: bank and currency (1-4), general check digit (33),
// due factor and value (34-47), then the free field (5-9, 11-20, 22-31); the three field check digits
// (10, 21, 32) are dropped. The length is not checked: a shorter line gives a shorter code.
QString CodigoBarrasDaLinhaDigitavel(const QString& linha);
// The line as printed: "00190.50095 40144.816069 06809.350314 3 37370000000100".
QString formataLinhaDigitavel(const QString& linha47);

}  // namespace slip
