/*
 * Turns numbers into display text by a format string and reads typed numbers back. formatFloat
 * splits the format at its semicolons, picks a section by the value's sign, has parse turn it into
 * a Section and hands both to apply, which rounds, trims, groups and adds the literals. Rounding
 * works on a decimal digit string, not on the double, so binary noise past the 15th significant
 * digit cannot tip a result.
 */
#include "platform/ui/format.h"

#include <QStringList>
#include <cmath>

namespace ui {

namespace {

// minInt and minDec are the digits padded with zeros, maxDec the most decimals shown: "#,0.0#"
// gives minInt 1, minDec 1, maxDec 2 and thousands.
struct Section {
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0, maxDec = 0;
    bool thousands = false;
    bool hasDigits = false;
};

Section parse(const QString& fmt) {
    Section s;
    int first = -1, last = -1;
    // Find the placeholders outside quotes.
    QString plain;  // the format with quoted literals kept as markers
    bool inQuote = false;
    QChar quote;
    for (int i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (inQuote) {
            if (c == quote) inQuote = false;
            continue;
        }
        if (c == '\'' || c == '"') {
            inQuote = true;
            quote = c;
            continue;
        }
        if (c == '0' || c == '#') {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Takes the quote marks off a stretch of literal text. A comma or point outside quotes is
    // dropped, so one meant to be shown has to be quoted.
    auto literal = [&](int from, int to) {
        QString out;
        bool q = false;
        QChar qc;
        for (int i = from; i < to; ++i) {
            const QChar c = fmt[i];
            if (q) {
                if (c == qc) q = false;
                else out += c;
            } else if (c == '\'' || c == '"') {
                q = true;
                qc = c;
            } else if (c != ',' && c != '.') {
                out += c;
            }
        }
        return out;
    };
    if (first < 0) {
        s.prefix = literal(0, int(fmt.size()));
        return s;
    }
    s.hasDigits = true;
    // A decimal point or thousands comma just before the first digit belongs to the number.
    int numStart = first;
    while (numStart > 0 && (fmt[numStart - 1] == ',' || fmt[numStart - 1] == '.')) --numStart;
    s.prefix = literal(0, numStart);
    s.suffix = literal(last + 1, int(fmt.size()));
    bool afterPoint = false;
    for (int i = numStart; i <= last; ++i) {
        const QChar c = fmt[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            if (!afterPoint) s.thousands = true;
        } else if (c == '0') {
            if (afterPoint) {
                // A '0' makes the '#' places before it compulsory too: ".#0" gives minDec 2 and
                // maxDec 2.
                s.minDec = ++s.maxDec;
            } else {
                ++s.minInt;
            }
        } else if (c == '#') {
            if (afterPoint) ++s.maxDec;
            else if (s.minInt > 0) ++s.minInt;  // "0#" keeps the digit count
        }
    }
    return s;
}

// Rounds |value| to `decimals` places, half away from zero on 15 significant digits. Returns integer and
// fraction digit strings.
void roundDigits(double value, int decimals, QString* intPart, QString* fracPart) {
    // 1234.565 gives the digits "123456500000000" and exponent 3, so four digits stand before the
    // point. With two decimals keep is 6, the seventh digit is 5, and the result is "1234" and
    // "57".
    const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde+xx
    const int ePos = int(e.indexOf('e'));
    QString digits = e.left(ePos).remove('.');
    const int exp = e.mid(ePos + 1).toInt();
    int intDigits = exp + 1;  // digits before the point
    int keep = intDigits + decimals;
    // 0.001 with one decimal has keep -1 and cannot round up to anything. A keep of 0 goes on, as
    // 0.05 with one decimal still becomes "0" and "1".
    if (keep < 0) {
        *intPart = "0";
        *fracPart = QString(decimals, '0');
        return;
    }
    bool roundUp = keep < digits.size() && digits[keep] >= '5';
    digits = digits.left(keep);
    while (digits.size() < keep) digits += '0';
    if (roundUp) {
        int i = int(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) digits[i] = QChar(digits[i].unicode() + 1);
        else {
            // The carry ran off the front: 9.995 with two decimals turns "999" into "000", and the
            // added 1 makes "1000" with two digits before the point.
            digits.prepend('1');
            ++intDigits;
        }
    }
    if (intDigits <= 0) {
        digits = QString(-intDigits, '0') + digits;
        intDigits = 0;
    }
    *intPart = digits.left(intDigits);
    *fracPart = digits.mid(intDigits);
    while (intPart->size() > 1 && intPart->startsWith('0')) intPart->remove(0, 1);
    if (intPart->isEmpty()) *intPart = "0";
}

QString group(const QString& digits) {
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

QString apply(const Section& s, double value, bool withSign) {
    if (!s.hasDigits) return s.prefix;
    QString ip, fp;
    roundDigits(value, s.maxDec, &ip, &fp);
    while (fp.size() > s.minDec && fp.endsWith('0')) fp.chop(1);
    // Without a '0' before the point a lone integer zero is not shown: 0.5 under "#.00" is ",50".
    if (ip == "0" && s.minInt == 0) ip.clear();
    while (ip.size() < s.minInt) ip.prepend('0');
    // Tested on the rounded digits, so -0.001 under "0.00" gives "0,00" without a minus sign.
    const bool zero = QString(ip + fp).count('0') == (ip + fp).size();
    QString out = s.thousands ? group(ip) : ip;
    if (!fp.isEmpty()) out += ',' + fp;
    if (withSign && value < 0 && !zero) out.prepend('-');
    return s.prefix + out + s.suffix;
}

QStringList splitSections(const QString& fmt) {
    QStringList out;
    QString cur;
    bool q = false;
    QChar qc;
    for (const QChar c : fmt) {
        if (q) {
            if (c == qc) q = false;
        } else if (c == '\'' || c == '"') {
            q = true;
            qc = c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
            continue;
        }
        // The quote marks stay in the section, since parse has to tell literals from placeholders.
        cur += c;
    }
    out << cur;
    return out;
}

}  // namespace

QString floatToText(double value) {
    QString s = QString::number(value, 'g', 15);
    if (s.contains('e')) {
        // An exponent is written out in full, 1e20 as a 1 and twenty zeros. Fifteen decimals are
        // the limit, so 1e-20 shows as 0.
        s = QString::number(value, 'f', 15);
        while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    }
    return s.replace('.', ',');
}

QString formatFloat(double value, const QString& format) {
    if (format.isEmpty()) return floatToText(value);
    const QStringList sections = splitSections(format);
    const Section pos = parse(sections[0]);
    if (value == 0.0 && sections.size() > 2 && !sections[2].isEmpty()) return apply(parse(sections[2]), 0, false);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        // A negative value that rounds to zero shows as zero with the first section.
        QString ip, fp;
        roundDigits(value, parse(sections[1]).maxDec, &ip, &fp);
        if ((ip + fp).count('0') == (ip + fp).size()) return apply(pos, 0, false);
        // The second section writes its own sign, so it gets the positive value: -5 under
        // "0.00;(0.00)" is "(5,00)".
        return apply(parse(sections[1]), -value, false);
    }
    return apply(pos, value, true);
}

bool textToFloat(const QString& text, double* value) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // A comma marks the points as thousands separators; without one the point is decimal, so
    // "1.234" reads as 1.234.
    if (t.contains(',')) t = t.remove('.').replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && value) *value = v;
    return ok;
}

}  // namespace ui
