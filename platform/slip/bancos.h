#pragma once
// The bank's part of a slip: the 25-digit free field of the bar code and the our number as printed with
// its check digit, by each bank's published slip layout. Banks covered: 001, 104, 237 (also the slips of
// 107 and 741, printed under 237), 246, 341, 399 (registered "CSB" and unregistered "CNR"), 422, 453, 643.
#include <QDate>
#include <QString>
#include <QStringList>

namespace slip {

struct DadosLeiaute {
    QString banco;  // three digits ("001")
    QString agencia, digitoAgencia, conta, digitoConta;
    QString carteira;
    QString nossoNumero;  // the number the account's range gave, digits
    QString codigoCedente, digitoCedente;
    QString convenio;  // agreement code (001: 4, 6 or 7 digits; 246, 643: the payment agreement)
    QDate vencimento;
    QString dataJuliana;         // day of the year in three digits + last digit of the year (399 CNR)
    int cobrancaRegistrada = 1;  // 399: 1 registered (CSB), 0 unregistered (CNR)
    QString tipoContrato, numeroContrato, digitoContrato;  // 453
};

struct Leiaute {
    QString campoLivre;           // 25 digits
    QString nossoNumeroImpresso;  // as the slip prints it, with its check digit
    QString agenciaCodigo;        // "agency / beneficiary code" box
};

// Throws std::runtime_error "Banco <code> sem leiaute de boleto ..." for a bank without a layout here.
Leiaute leiauteBanco(const DadosLeiaute& dados);
bool bancoCoberto(const QString& banco);
QStringList bancosCobertos();

// Check digits of the our number, exposed for the tests and the printed forms.
QString digitoNossoNumeroBradesco(const QString& carteira, const QString& nossoNumero11);
QString digitoNossoNumeroBB(const QString& nossoNumero);
int digitoModulo11Caixa(const QString& digits);  // 11 - remainder, above 9 gives 0

}  // namespace slip
