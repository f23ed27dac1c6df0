#pragma once
// The 44-digit access key of an NF-e, NFC-e, CT-e or MDF-e: state code (2), year and month (AAMM, 4),
// emitter CNPJ (14), model (2), series (3), number (9), emission type (1), random code (8) and the
// modulo-11 check digit.
#include <QDate>
#include <QString>

namespace fiscal {

struct AccessKeyFields {
    int cUF = 0;
    QDate emission;  // year and month are used
    QString cnpj;    // 14 digits (a CPF is written left-padded with zeros)
    int model = 55;
    int series = 0;
    qint64 number = 0;
    int emissionType = 1;
    QString cNF;  // 8 digits
};

// The check digit of the first 43 digits: weights 2 to 9 from the right, repeated; remainder 0 or 1
// gives 0, else 11 - remainder. Raises std::invalid_argument unless given 43 digits.
int accessKeyDigit(const QString& first43);
// The 44-digit key of the fields; raises std::invalid_argument on a field out of its size.
QString buildAccessKey(const AccessKeyFields& fields);
// 44 digits whose last one is the check digit of the others.
bool isValidAccessKey(const QString& key);
// "1234 5678 ..." in groups of four, as printed.
QString groupedAccessKey(const QString& key);
// The technical responsible's hashCSRT of a document: Base64 of the SHA-1 digest of the CSRT code
// given by the tax authority followed by the document's access key (NF-e, CT-e, MDF-e alike).
QString hashCsrt(const QString& csrt, const QString& key);

}  // namespace fiscal
