/*
 * Builds, checks and formats 44-digit access keys. buildAccessKey pads and checks the fields,
 * joins them into 43 digits and appends what accessKeyDigit returns; isValidAccessKey works the
 * digit out again with the same function, so the two cannot disagree. A bad field raises
 * std::invalid_argument, while a bad key given to isValidAccessKey just yields false.
 */
#include "platform/fiscal/access_key.h"

#include <QCryptographicHash>
#include <stdexcept>

namespace fiscal {

namespace {

// Compares with '0' to '9' because QChar::isDigit also accepts digits of other scripts. An empty
// text is refused.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !text.isEmpty();
}

QString digits(qint64 value, int width, const char* what) {
    const QString text = QString::number(value).rightJustified(width, QLatin1Char('0'));
    // rightJustified does not cut a longer text, so series 1000 in width 3 stays "1000" and is
    // refused here. The sign needs its own test: -5 fills width 2 exactly.
    if (value < 0 || text.size() != width)
        throw std::invalid_argument(std::string("Access key: ") + what + " out of range");
    return text;
}

}  // namespace

int accessKeyDigit(const QString& first43) {
    if (first43.size() != 43 || !allDigits(first43))
        throw std::invalid_argument("Access key: 43 digits expected before the check digit");
    int sum = 0;
    int weight = 2;
    for (qsizetype i = first43.size() - 1; i >= 0; --i) {
        sum += first43[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // With 42 zeros and a final 5 the sum is 10 and the digit 1; with a final 6 the sum is 12, the
    // remainder 1 and the digit 0.
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

QString buildAccessKey(const AccessKeyFields& f) {
    const QString cnpj = f.cnpj.rightJustified(14, QLatin1Char('0'));
    if (cnpj.size() != 14 || !allDigits(cnpj)) throw std::invalid_argument("Access key: CNPJ of 14 digits expected");
    const QString cNF = f.cNF.rightJustified(8, QLatin1Char('0'));
    if (cNF.size() != 8 || !allDigits(cNF)) throw std::invalid_argument("Access key: cNF of 8 digits expected");
    if (!f.emission.isValid()) throw std::invalid_argument("Access key: emission date missing");
    const QString first43 = digits(f.cUF, 2, "cUF") + f.emission.toString(QStringLiteral("yyMM")) + cnpj +
                            digits(f.model, 2, "model") + digits(f.series, 3, "series") +
                            digits(f.number, 9, "number") + digits(f.emissionType, 1, "emission type") + cNF;
    return first43 + QString::number(accessKeyDigit(first43));
}

bool isValidAccessKey(const QString& key) {
    // Length and digits are tested first because accessKeyDigit throws on anything else.
    return key.size() == 44 && allDigits(key) && accessKeyDigit(key.left(43)) == key[43].digitValue();
}

QString groupedAccessKey(const QString& key) {
    QStringList groups;
    for (qsizetype i = 0; i < key.size(); i += 4) groups << key.mid(i, 4);
    return groups.join(QLatin1Char(' '));
}

QString hashCsrt(const QString& csrt, const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash((csrt + key).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

}  // namespace fiscal
