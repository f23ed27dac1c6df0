/*
 * Gives SQLite a set of Oracle-style SQL functions and offers the same number and date conversions
 * to C++ callers. registerOracleFunctions attaches the callbacks to a connection together with a
 * pointer to the session settings; a call then reads its arguments by type, computes, and hands
 * back text, a number or null. Numbers are rounded and printed as 15-digit decimals rather than as
 * binary doubles. Dates travel as Julian numbers whose whole part is the day and whose fraction is
 * the time since midnight. Masks are parsed into tokens first and kept in per-thread tables, which
 * therefore need no lock.
 */
#include "platform/db/oracle_functions.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/sql_function_support.h"
#include "platform/db/vector_state.h"

namespace db {

namespace {

// Raises by exception, so it can be called from deep inside mask and argument reading without a
// status to pass back. The SQL callbacks that can reach it run their bodies inside guarded; a new
// callback must do the same, since an exception must not unwind through SQLite's C frames.
[[noreturn]] void oraError(const char* text) { throw std::runtime_error(text); }

const char* const kInvalidNumber = "ORA-01722: invalid number";
const char* const kInvalidNumberModel = "ORA-01481: invalid number format model";
const char* const kDateFormatNotRecognized = "ORA-01821: date format not recognized";

QString nonNumeric() {
    return QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected");
}

// ---------------------------------------------------------------------------------------------
// Decimal view of a double.
//
// Oracle computes on decimals; we hold doubles. A value is read as the decimal it stands for by
// taking its 15 significant digits (every decimal of up to 15 digits survives the trip through a
// double), so 2.675 is 2.675 and 0.29 * 100 (28.999999999999996) is 29, as Oracle has them. Julian
// dates keep 8 decimals of the day that way, finer than the millisecond they are stored with.
// From 1e15 on every double is a whole number already and its shortest exact text is used.
struct Decimal {
    // Results that round to nothing are rebuilt as a fresh Decimal, so they also lose their minus
    // sign.
    bool negative = false;
    std::string digits;  // significant digits without leading or trailing zeros; empty = zero
    // 2.675 is digits 2675 with point 1, 1200 is digits 12 with point 4, and 0.05 is digit 5 with
    // point -1.
    int point = 0;       // value = 0.digits x 10^point
    bool isZero() const { return digits.empty(); }
};

// Prints the absolute value in scientific form with 14 decimals, that is 15 significant digits,
// and takes the text apart: 0.05 prints as 5.00000000000000e-02, which gives digit 5 and point -1.
// Infinity and NaN come back as zero, so callers that must tell them apart test the original
// value.
Decimal toDecimal(double v) {
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    d.negative = v < 0;
    const double a = std::fabs(v);
    char buf[64];
    std::to_chars_result r = a < 1e15
                                 ? std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14)
                                 : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string mantissa;
    int exponent = 0;
    for (const char* p = buf; p < r.ptr; ++p) {
        if (*p == 'e') {
            const char* e = p + 1;
            // from_chars takes a leading minus but not a leading plus, and exponents of zero or
            // more are printed with one.
            if (*e == '+') ++e;
            std::from_chars(e, r.ptr, exponent);
            break;
        }
        if (*p >= '0' && *p <= '9') mantissa += *p;
    }
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.empty()) return Decimal{};
    d.digits = mantissa;
    // The printed text has one digit before its point while digits are read as 0.digits, so the
    // exponent grows by one.
    d.point = exponent + 1;
    return d;
}

// Goes back through text so that from_chars picks the double nearest to the decimal; scaling by a
// power of ten could round more than once.
double toDouble(const Decimal& d) {
    if (d.isZero()) return 0.0;
    const std::string s = "0." + d.digits + "e" + std::to_string(d.point);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return d.negative ? -v : v;
}

// Rounds (half away from zero) or truncates to `decimals` places (negative: left of the point).
Decimal roundDecimal(Decimal d, int decimals, bool truncate) {
    if (d.isZero()) return d;
    // Number of leading digits that survive. 2.675 to 2 places has point 1, so 3 of its 4 digits
    // stay. 1250 to -2 places is 125 with point 4, so 2 digits stay, the 5 rounds them up to 13
    // and the result is 1300.
    const long keep = long(d.point) + decimals;
    if (keep >= long(d.digits.size())) return d;
    // The place that decides the rounding is a zero in front of the first digit, as in 0.004 to 1
    // place, so nothing can round up. With keep equal to 0 the first digit still decides: 0.05 to
    // 1 place becomes 0.1.
    if (keep < 0) return Decimal{};
    const bool up = !truncate && d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // Carries through trailing nines. 9.96 to 1 place keeps 99, both turn to 0, a 1 goes in
        // front and point moves from 1 to 2, which is 10.
        long i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[size_t(i)] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) return Decimal{};
    return d;
}

// Digits left of the point ("" when the value is below one) and `count` digits right of it.
std::string integerDigits(const Decimal& d) {
    // 1200 is held as 12 with point 4, so the zeros that digits leaves out are put back here. The
    // empty text for values below one lets each caller decide whether a 0 is shown before the
    // decimal character.
    if (d.point <= 0) return {};
    std::string s = d.digits.substr(0, size_t(std::min<int>(d.point, int(d.digits.size()))));
    s.append(size_t(std::max(0, d.point - int(d.digits.size()))), '0');
    return s;
}

std::string fractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        // An index outside digits stands for a zero the Decimal does not store. For 0.05, index -1
        // gives 0 and index 0 gives 5.
        const int index = d.point + i;  // position in digits of the (i+1)-th decimal
        s += (index >= 0 && index < int(d.digits.size())) ? d.digits[size_t(index)] : '0';
    }
    return s;
}

// The double as the decimal it stands for (3.0000000000000004 -> 3).
double decimalValue(double v) { return std::isfinite(v) ? toDouble(toDecimal(v)) : v; }

// Rounds by integer arithmetic where the value has a short decimal and falls back to the digit
// text otherwise, which also serves negative places. Infinity and NaN pass through unchanged.
double roundOrTruncate(double value, int decimals, bool truncate) {
    if (!std::isfinite(value)) return value;
    if (decimals >= 0 && value == std::trunc(value)) return value;
    // An amount of at most 15 significant digits (its decimal as the digits below would write it) is
    // rounded on its scaled digits: the same digits kept, and the quotient of two exact doubles is the
    // double nearest the decimal, as reading its text back gives.
    static constexpr double kPowers[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    qint64 digits = 0;
    int scale = 0;
    // The limits on decimals and scale keep both subscripts into kPowers at 18 or less, and its
    // largest entry, 1e18, still fits a qint64.
    if (decimals >= 0 && decimals <= 18 && oracleScaledDecimal(value, &digits, &scale) && scale <= 18) {
        if (scale > decimals) {
            const qint64 unit = qint64(kPowers[scale - decimals]);
            const qint64 dropped = digits % unit;
            digits /= unit;
            // The C++ remainder takes the sign of the dividend, so the tie is tested on its size
            // and the step goes away from zero. For 2.675 to 2 places, 2675 splits into 267 and 5;
            // 2 * 5 reaches the unit 10, so the result is 268, or 2.68. In the same way -2.675
            // gives -2.68.
            if (!truncate && 2 * (dropped < 0 ? -dropped : dropped) >= unit) digits += value < 0 ? -1 : 1;
            scale = decimals;
        }
        return double(digits) / kPowers[scale] + 0.0;  // + 0.0: no -0
    }
    return toDouble(roundDecimal(toDecimal(value), decimals, truncate)) + 0.0;
}

// Oracle's TO_CHAR(number) without a mask: no trailing zeros, no leading zero before the decimal
// character (0.5 -> ",5"), the session's decimal character.
QString plainNumberText(double v, const NlsSettings& nls) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-~") : QStringLiteral("~");
    const Decimal d = toDecimal(v);
    if (d.isZero()) return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Far from 1 the plain form would be mostly zeros, so one digit goes before the decimal
    // character and the exponent takes at least two places: digits 15 with point 51 are written
    // 1,5E+50 under a comma setting.
    if (d.point > 40 || d.point < -40) {
        out += QChar(d.digits[0]);
        if (d.digits.size() > 1) out += nls.decimalSeparator + QString::fromLatin1(d.digits.substr(1));
        const int e = d.point - 1;
        out += QStringLiteral("E%1%2").arg(QChar(e < 0 ? '-' : '+')).arg(std::abs(e), 2, 10, QChar('0'));
        return out;
    }
    out += QString::fromLatin1(integerDigits(d));
    // Exactly as many places as the digits reach, so no trailing zero appears: 0.05 has 1 digit
    // and point -1, hence 2 places. Zero or less means a whole number.
    const int decimals = int(d.digits.size()) - d.point;
    if (decimals > 0) out += nls.decimalSeparator + QString::fromLatin1(fractionDigits(d, decimals));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Numbers from text.

bool fromAscii(const std::string& s, double* value) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so 12abc fails instead of reading as 12; a number out of
    // range fails too. On failure value keeps what the caller had in it. A leading plus is refused
    // by from_chars, which is why the readers that build this text leave it out.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    *value = v;
    return true;
}

// Without a mask: the session's decimal character, its group character between groups of three
// digits, an exponent. A single '.' when the session's decimal character is another one is read as
// a decimal point (numbers kept as text by files and other systems use it); two or more are groups.
bool parsePlainNumber(QString text, const NlsSettings& nls, double* value) {
    text = text.trimmed();
    if (text.isEmpty()) return false;
    QChar decimal = nls.decimalSeparator;
    QChar group = nls.groupSeparator;
    // With a comma as decimal and a point as group character, 1234.5 reads as 1234.5 and 1.234 as
    // 1.234, not as 1234. 1.234.567 has two points, so they stay groups and the number is 1234567.
    if (!text.contains(decimal) && decimal != '.' && text.count('.') == 1 && group == '.') {
        decimal = '.';
        group = QChar();
    }
    std::string ascii;
    int i = 0;
    if (text[0] == '+' || text[0] == '-') {
        if (text[0] == '-') ascii += '-';
        ++i;
    }
    int digitsSinceGroup = -1;  // -1: no group separator seen yet
    int integerDigitsSeen = 0;
    bool anyDigit = false;
    bool seenDecimal = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= '0' && c <= '9') {
            ascii += char(c.unicode());
            anyDigit = true;
            if (!seenDecimal) {
                ++integerDigitsSeen;
                if (digitsSinceGroup >= 0) ++digitsSinceGroup;
            }
        } else if (!group.isNull() && c == group && !seenDecimal) {
            // A group character needs a digit before it and exactly three digits since the
            // previous one: 12.34.567 stops at the second point with 2 counted. The first group
            // may have any length, because counting starts at the first separator.
            if (integerDigitsSeen == 0 || (digitsSinceGroup >= 0 && digitsSinceGroup != 3)) return false;
            digitsSinceGroup = 0;
        } else if (c == decimal && !seenDecimal) {
            if (digitsSinceGroup >= 0 && digitsSinceGroup != 3) return false;
            digitsSinceGroup = -1;
            seenDecimal = true;
            ascii += '.';
        } else if ((c == 'e' || c == 'E') && anyDigit) {
            if (digitsSinceGroup >= 0 && digitsSinceGroup != 3) return false;
            digitsSinceGroup = -1;
            ascii += 'e';
            ++i;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) ascii += char(text[i++].unicode());
            // An exponent needs at least one digit after its sign. The loop below then runs to the
            // end of the text, so nothing may follow the exponent.
            if (i >= text.size()) return false;
            for (; i < text.size(); ++i) {
                if (text[i] < '0' || text[i] > '9') return false;
                ascii += char(text[i].unicode());
            }
            break;
        } else {
            return false;
        }
    }
    // The last group is checked here because no separator follows it to do so: 1.234.56 ends with
    // 2 digits counted and fails.
    if (!anyDigit || (digitsSinceGroup >= 0 && digitsSinceGroup != 3)) return false;
    return fromAscii(ascii, value);
}

// ---------------------------------------------------------------------------------------------
// Number format models (TO_CHAR / TO_NUMBER).

struct NumberMask {
    // Default shows a minus or a blank in front. The others come from an S before the digits, an S
    // or MI at the end, and PR, which puts negative numbers in angle brackets.
    enum Sign { Default, LeadingS, TrailingS, TrailingMI, Brackets };
    struct IntItem {
        bool digit;   // else a group character
        bool zero;    // '0' element
        QChar group;  // the group character
    };
    bool fillMode = false;
    Sign sign = Default;
    QString currency;  // L or $
    // Set for L, whose slot in the output is at least 10 characters wide; a dollar sign takes just
    // its own width.
    bool currencyPadded = false;
    // The currency stood after a digit element in the mask, so it is written after the body of the
    // number.
    bool currencyTrailing = false;
    // The part left of the decimal in written order, digit elements and group characters mixed.
    // integerPositions counts the digit elements alone, and that count is the longest whole part
    // the mask can show or read.
    std::vector<IntItem> integer;
    bool hasDecimal = false;
    QChar decimal;
    std::vector<bool> fractionZero;  // one per digit right of the decimal: true for '0'
    int integerPositions() const {
        return int(std::count_if(integer.begin(), integer.end(), [](const IntItem& i) { return i.digit; }));
    }
};

// Reads the mask once from left to right. FM999G990D00 gives fill mode, seven items left of the
// decimal (six digit elements and one group character, the last digit a 0 element) and two 0
// elements right of it. Anything out of place raises ORA-01481, so a mask that is returned has at
// least one digit element.
NumberMask parseNumberMask(const QString& maskText, const NlsSettings& nls) {
    NumberMask m;
    const QString mask = maskText.toUpper();
    bool anyDigit = false;
    bool afterBody = false;  // a suffix element was seen: nothing may follow but suffixes
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        const bool atEnd = i == mask.size() - 1;
        if (mask.mid(i, 2) == QLatin1String("FM") && !anyDigit) {
            m.fillMode = true;
            ++i;
        } else if (c == '9' || c == '0') {
            if (afterBody) oraError(kInvalidNumberModel);
            anyDigit = true;
            if (m.hasDecimal)
                m.fractionZero.push_back(c == '0');
            else
                m.integer.push_back({true, c == '0', QChar()});
        } else if (c == 'G' || c == ',') {
            // A group character must follow a digit and stand left of the decimal; the fraction
            // has no place to record one.
            if (m.hasDecimal || afterBody || !anyDigit) oraError(kInvalidNumberModel);
            m.integer.push_back({false, false, c == 'G' ? nls.groupSeparator : QChar(',')});
        } else if (c == 'D' || c == '.') {
            if (m.hasDecimal || afterBody) oraError(kInvalidNumberModel);
            m.hasDecimal = true;
            m.decimal = c == 'D' ? nls.decimalSeparator : QChar('.');
        } else if ((c == 'L' || c == '$') && m.currency.isEmpty()) {
            m.currency = c == 'L' ? nls.currency : QStringLiteral("$");
            m.currencyPadded = c == 'L';
            m.currencyTrailing = anyDigit;
            // After a trailing currency no digit, group or decimal may come, while a closing S, MI
            // or PR still can.
            if (anyDigit) afterBody = true;
        } else if (c == 'S' && m.sign == NumberMask::Default && (!anyDigit || atEnd)) {
            // S is leading before the first digit element and trailing as the very last character.
            // In any other place it falls through to the error at the end of the chain.
            m.sign = anyDigit ? NumberMask::TrailingS : NumberMask::LeadingS;
            if (anyDigit) afterBody = true;
        } else if (mask.mid(i, 2) == QLatin1String("MI") && i == mask.size() - 2 && anyDigit &&
                   m.sign == NumberMask::Default) {
            m.sign = NumberMask::TrailingMI;
            ++i;
        } else if (mask.mid(i, 2) == QLatin1String("PR") && i == mask.size() - 2 && anyDigit &&
                   m.sign == NumberMask::Default) {
            m.sign = NumberMask::Brackets;
            ++i;
        } else {
            oraError(kInvalidNumberModel);
        }
    }
    if (!anyDigit) oraError(kInvalidNumberModel);
    return m;
}

// A number mask read once per thread, mask text and settings: a statement writes the amounts of every row
// with the same few masks. What a mask reads as depends on the settings' decimal and group characters and
// currency, so they are kept with it; a mask that is not one raises each time it is asked for.
const NumberMask& numberMaskOf(const QString& maskText, const NlsSettings& nls) {
    struct Kept {
        QChar decimal, group;
        QString currency;
        NumberMask mask;
    };
    // The result refers into this table, so a later call on the same thread that adds or clears
    // entries can invalidate it. The callers here pass it straight into one formatting or reading
    // call and keep nothing.
    thread_local QHash<CleanKey<QString>, Kept> kept;
    auto found = kept.find(maskText);
    if (found != kept.end() && found->decimal == nls.decimalSeparator && found->group == nls.groupSeparator &&
        found->currency == nls.currency)
        return found->mask;
    // Parsed before the table is touched, so a mask that raises leaves no entry behind.
    NumberMask m = parseNumberMask(maskText, nls);
    // The table is emptied at 256 masks when a new one comes in. A known mask under changed
    // settings overwrites its own entry, so it needs no room.
    if (found == kept.end() && kept.size() >= 256) kept.clear();
    Kept& k = kept[maskText];
    k = Kept{nls.decimalSeparator, nls.groupSeparator, nls.currency, std::move(m)};
    return k.mask;
}

// With a decimal comma and a group point, 1234.5 under 999G990D00 gives digits 1234 and fraction
// 50. Two digit positions stay unused and count as hidden, the rest reads 1.234,50, and two
// padding blanks plus the blank of the sign bring it to the 11 characters the mask is wide.
QString formatNumber(double value, const NumberMask& m) {
    const int fractionCount = int(m.fractionZero.size());
    // Rounding comes before the overflow test because a carry can add a digit: 999.5 under 999
    // becomes 1000, which has four digits for three positions and is shown as ####.
    const Decimal d = roundDecimal(toDecimal(value), fractionCount, false);
    const bool negative = d.negative && !d.isZero();
    std::string intDigits = integerDigits(d);
    std::string fraction = fractionDigits(d, fractionCount);
    const int positions = m.integerPositions();
    // A value below one has no integer digits, so without fraction places nothing would show. With
    // them the 0 is left out unless the mask asks for it: 0.5 under 9D0 ends in ,5.
    if (intDigits.empty() && fractionCount == 0) intDigits = "0";

    // The width the mask gives without FM; an overflow fills it with '#'.
    const int currencyWidth = m.currency.isEmpty() ? 0
                                                   : (m.currencyPadded ? std::max<int>(10, m.currency.size())
                                                                       : int(m.currency.size()));
    const int signWidth = m.sign == NumberMask::Brackets ? 2 : 1;
    const int width =
        signWidth + currencyWidth + int(m.integer.size()) + (m.hasDecimal ? 1 : 0) + fractionCount;
    // toDecimal turned infinity and NaN into zero, so they have to be caught here by the original
    // value.
    if (int(intDigits.size()) > positions || !std::isfinite(value)) return QString(width, QChar('#'));

    // Integer part: a digit position shows when it holds a digit or lies right of the first '0'.
    int firstZero = positions;
    for (int i = 0, p = 0; i < int(m.integer.size()); ++i) {
        if (!m.integer[size_t(i)].digit) continue;
        if (m.integer[size_t(i)].zero) {
            firstZero = p;
            break;
        }
        ++p;
    }
    QString integerText;
    int hidden = 0;
    for (int i = 0, p = 0; i < int(m.integer.size()); ++i) {
        const NumberMask::IntItem& item = m.integer[size_t(i)];
        if (item.digit) {
            // Positions are counted from the right, so mask and digits line up at the decimal
            // whatever their lengths.
            const int fromRight = positions - 1 - p;
            if (fromRight < int(intDigits.size()))
                integerText += QChar(intDigits[intDigits.size() - 1 - size_t(fromRight)]);
            else if (p >= firstZero)
                integerText += QChar('0');
            else
                ++hidden;
            ++p;
        } else if (!integerText.isEmpty()) {
            // A group character shows once a digit stands before it. Earlier ones are counted as
            // hidden and come back as padding, which keeps the width constant without FM.
            integerText += item.group;
        } else {
            ++hidden;
        }
    }
    if (m.fillMode) {
        // FM drops trailing zeros that stand under 9 elements and stops at a 0 element or another
        // digit. Under D99, 1.50 keeps ,5 and 2 keeps the bare decimal character.
        int keep = fractionCount;
        while (keep > 0 && !m.fractionZero[size_t(keep - 1)] && fraction[size_t(keep - 1)] == '0') --keep;
        fraction.resize(size_t(keep));
    }
    QString body = integerText;
    if (m.hasDecimal) body += m.decimal + QString::fromLatin1(fraction);

    // Without FM a positive number gets a blank where a minus or a bracket would stand, so columns
    // of mixed signs line up.
    const QString blank = m.fillMode ? QString() : QStringLiteral(" ");
    QString prefix, suffix;
    switch (m.sign) {
        case NumberMask::Default:
            prefix = negative ? QStringLiteral("-") : blank;
            break;
        case NumberMask::LeadingS:
            prefix = negative ? QStringLiteral("-") : QStringLiteral("+");
            break;
        case NumberMask::TrailingS:
            suffix = negative ? QStringLiteral("-") : QStringLiteral("+");
            break;
        case NumberMask::TrailingMI:
            suffix = negative ? QStringLiteral("-") : blank;
            break;
        case NumberMask::Brackets:
            prefix = negative ? QStringLiteral("<") : blank;
            suffix = negative ? QStringLiteral(">") : blank;
            break;
    }
    // Blanks for the hidden positions and for the part of the currency slot that its text does not
    // fill, all placed in front of the sign.
    QString padding =
        m.fillMode ? QString() : QString(hidden + currencyWidth - int(m.currency.size()), QChar(' '));
    if (m.sign == NumberMask::Default && !m.fillMode && !negative) {
        // the blank of the sign slot
        padding += prefix;
        prefix.clear();
    }
    if (m.currencyTrailing) return padding + prefix + body + m.currency + suffix;
    return padding + prefix + m.currency + body + suffix;
}

// Takes off what formatNumber puts on, layer by layer: brackets, currency, sign, then the digits.
// Text that does not fit gives false and leaves the error to the caller; faults in the mask itself
// were raised when it was parsed.
bool parseMaskedNumber(QString text, const NumberMask& m, double* value) {
    text = text.trimmed();
    bool negative = false;
    if (m.sign == NumberMask::Brackets && text.startsWith('<') && text.endsWith('>')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    if (!m.currency.isEmpty()) {
        if (text.startsWith(m.currency))
            text = text.mid(m.currency.size()).trimmed();
        else if (text.endsWith(m.currency))
            text.chop(m.currency.size());
    }
    // A trailing sign is read under a mask that ends in S or MI. When none was taken, a leading
    // sign is accepted whatever the mask says.
    if (!text.isEmpty() && (text.back() == '-' || text.back() == '+') &&
        (m.sign == NumberMask::TrailingMI || m.sign == NumberMask::TrailingS)) {
        negative = text.back() == '-';
        text.chop(1);
    } else if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = text.mid(1);
    }
    text = text.trimmed();
    QSet<QChar> groups;
    for (const auto& item : m.integer)
        if (!item.digit) groups.insert(item.group);
    std::string ascii;
    int integerCount = 0, fractionCount = 0;
    bool seenDecimal = false;
    for (const QChar c : text) {
        if (c >= '0' && c <= '9') {
            ascii += char(c.unicode());
            (seenDecimal ? fractionCount : integerCount) += 1;
        } else if (m.hasDecimal && c == m.decimal && !seenDecimal) {
            seenDecimal = true;
            ascii += '.';
        } else if (!seenDecimal && groups.contains(c)) {
            // Group characters are dropped wherever they stand left of the decimal, without a
            // check on their spacing.
            continue;
        } else {
            return false;
        }
    }
    if (integerCount + fractionCount == 0) return false;
    // Text with more digits than the mask has places is refused, not cut: 1234 under 999 fails.
    if (integerCount > m.integerPositions() || fractionCount > int(m.fractionZero.size())) return false;
    if (!fromAscii(ascii, value)) return false;
    if (negative) *value = -*value;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Date format models.

enum class Lang { Portuguese, Spanish, English };

// Names are stored in upper case as UTF-8 and found by number: month minus 1, or weekday with
// Sunday as 0. inCaseOf derives the other cases, and the same lists serve for writing and reading.
struct LangNames {
    const char* months[12];
    const char* shortMonths[12];
    const char* days[7];  // Sunday first
    const char* shortDays[7];
};

const LangNames& namesOf(Lang lang) {
    static const LangNames portuguese{
        {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO",
         "NOVEMBRO", "DEZEMBRO"},
        {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"},
        {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"},
        {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"}};
    static const LangNames spanish{
        {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE", "OCTUBRE",
         "NOVIEMBRE", "DICIEMBRE"},
        {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN", "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"},
        {"DOMINGO", "LUNES", "MARTES", "MIÉRCOLES", "JUEVES", "VIERNES", "SÁBADO"},
        {"DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB"}};
    static const LangNames english{
        {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER",
         "NOVEMBER", "DECEMBER"},
        {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"},
        {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"},
        {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}};
    switch (lang) {
        case Lang::Portuguese:
            return portuguese;
        case Lang::Spanish:
            return spanish;
        case Lang::English:
            break;
    }
    return english;
}

// Raises ORA-12705 for a name it does not know, so withNlsParameters can call it purely as a
// check. The first comparisons avoid the trimmed, upper-cased copy that the later ones work on.
Lang languageNamed(const QString& name) {
    // the session's own names, as the settings write them
    if (name == QLatin1String("BRAZILIAN PORTUGUESE") || name == QLatin1String("PORTUGUESE")) return Lang::Portuguese;
    if (name == QLatin1String("AMERICAN") || name == QLatin1String("ENGLISH")) return Lang::English;
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("PORTUGUESE") || n == QLatin1String("BRAZILIAN PORTUGUESE"))
        return Lang::Portuguese;
    if (n == QLatin1String("SPANISH") || n == QLatin1String("LATIN AMERICAN SPANISH") ||
        n == QLatin1String("MEXICAN SPANISH"))
        return Lang::Spanish;
    if (n == QLatin1String("ENGLISH") || n == QLatin1String("AMERICAN")) return Lang::English;
    oraError("ORA-12705: Cannot access NLS data files or invalid environment specified");
}

// Counts characters after decoding, not bytes: MARÇO is five wide although its UTF-8 text takes
// six bytes.
int longestName(const char* const* names, int count) {
    int longest = 0;
    for (int i = 0; i < count; ++i) longest = std::max<int>(longest, QString::fromUtf8(names[i]).size());
    return longest;
}

// What a date mask can hold. Literal is text in double quotes and Punct a single separator. FM and
// FX are switches: they write nothing and take nothing from the text being read.
enum class El {
    Literal,
    Punct,
    FM,
    FX,
    SYYYY,
    YYYY,
    YYY,
    YY,
    Y,
    RRRR,
    RR,
    MM,
    MONTH,
    MON,
    DDD,
    DD,
    D,
    DY,
    DAY,
    HH,
    HH12,
    HH24,
    MI,
    SS,
    SSSSS,
    AM,
    PM,
    AMDOT,
    PMDOT,
    Q,
    WW,
    IW,
    W,
    J
};

struct DateToken {
    El el;
    QString text;  // as written (its case picks the case of names) or the literal
};

struct ElementName {
    const char* name;
    El el;
};
// Longest first, so MONTH wins over MON and MM, HH24 over HH, DDD over DD over D.
const ElementName kDateElements[] = {
    {"SSSSS", El::SSSSS}, {"SYYYY", El::SYYYY}, {"MONTH", El::MONTH}, {"A.M.", El::AMDOT},
    {"P.M.", El::PMDOT},  {"YYYY", El::YYYY},   {"RRRR", El::RRRR},   {"HH24", El::HH24},
    {"HH12", El::HH12},   {"DDD", El::DDD},     {"DAY", El::DAY},     {"MON", El::MON},
    {"YYY", El::YYY},     {"YY", El::YY},       {"RR", El::RR},       {"MM", El::MM},
    {"MI", El::MI},       {"DD", El::DD},       {"DY", El::DY},       {"HH", El::HH},
    {"SS", El::SS},       {"AM", El::AM},       {"PM", El::PM},       {"WW", El::WW},
    {"IW", El::IW},       {"FM", El::FM},       {"FX", El::FX},       {"Y", El::Y},
    {"D", El::D},         {"Q", El::Q},         {"W", El::W},         {"J", El::J},
};

std::optional<std::vector<DateToken>> readDateMask(const QString& mask);

// The tokens of a date mask, shared, or null when the text is not one. A statement formats every row with
// the same few masks: each is read once per thread and kept (a bounded number of them), and handed out
// without copying its tokens.
using DateMask = std::shared_ptr<const std::vector<DateToken>>;
// Text that is no date mask is kept as a null entry, so fnToChar can ask about the same number
// mask on every row at little cost. The returned pointer shares ownership, so its tokens outlive a
// clearing of the table.
DateMask tokenizeDateMask(const QString& mask) {
    thread_local QHash<CleanKey<QString>, DateMask> read;
    const auto found = read.constFind(mask);
    if (found != read.cend()) return *found;
    if (read.size() >= 256) read.clear();
    std::optional<std::vector<DateToken>> tokens = readDateMask(mask);
    DateMask shared = tokens ? std::make_shared<const std::vector<DateToken>>(std::move(*tokens)) : nullptr;
    read.insert(mask, shared);
    return shared;
}

// DD/MM/YYYY becomes five tokens, three elements and two separators. A letter or digit that starts
// no element gives no result, and that is how number masks are told apart: they need a 9 or a 0,
// and no element name contains either.
std::optional<std::vector<DateToken>> readDateMask(const QString& mask) {
    std::vector<DateToken> tokens;
    bool anyElement = false;
    for (int i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == '"') {
            const int end = mask.indexOf('"', i + 1);
            // Quoted text is copied as it stands, so letters inside it are not taken for elements.
            // Without a closing quote the text is not a date mask.
            if (end < 0) return std::nullopt;
            tokens.push_back({El::Literal, mask.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            tokens.push_back({El::Punct, QString(c)});
            ++i;
            continue;
        }
        bool found = false;
        for (const ElementName& e : kDateElements) {
            const QLatin1String name(e.name);
            if (QStringView(mask).mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                // Keeps the spelling used in the mask rather than that of the table, because
                // inCaseOf reads the wanted case from it.
                tokens.push_back({e.el, mask.mid(i, name.size())});
                // FM and FX alone do not make a date mask, since they stand for no part of a date.
                anyElement = anyElement || (e.el != El::FM && e.el != El::FX);
                i += int(name.size());
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    if (!anyElement) return std::nullopt;
    return tokens;
}

DateMask dateMaskOrThrow(const QString& mask) {
    DateMask tokens = tokenizeDateMask(mask);
    if (!tokens) oraError(kDateFormatNotRecognized);
    return tokens;
}

// Names follow the case of the element: MONTH -> JANEIRO, Month -> Janeiro, month -> janeiro.
QString inCaseOf(const QString& upperName, const QString& element) {
    // The first two characters decide: a lower first one gives lower case throughout, an upper one
    // followed by a lower one gives a capital, and the rest stays upper. In A.M. the second
    // character is a point, which is not lower case, so the marker stays upper.
    if (element.isEmpty() || element[0].isLower()) return upperName.toLower();
    if (element.size() > 1 && element[1].isLower()) return upperName.left(1) + upperName.mid(1).toLower();
    return upperName;
}

// The local date and time of a Julian number (fromJulian), kept for the last few numbers of the thread: a
// statement formats the same days on many rows, and each local date-time costs a time-zone look-up.
std::pair<QDate, QTime> localDateTimeOf(double julian) {
    struct Entry {
        double julian = -1;
        QDate date;
        QTime time;
    };
    thread_local Entry kept[64];
    quint64 bits = 0;
    std::memcpy(&bits, &julian, sizeof bits);
    // Whole days leave the low bits of the double at zero, so higher bits are folded in; without
    // that, midnights would crowd into one slot. Two numbers that land on the same slot just
    // replace each other.
    Entry& e = kept[(bits ^ (bits >> 29) ^ (bits >> 41)) % 64];
    // An unused entry holds an invalid date, so it is filled even when the number asked for equals
    // its starting value of -1.
    if (e.julian != julian || !e.date.isValid()) {
        const QDateTime dt = fromJulian(julian);
        e = {julian, dt.date(), dt.time()};
    }
    return {e.date, e.time};
}

// Appends the text of one token after another, all taken from a single date and time. Names come
// from the language and their case from the mask. Month and weekday are used as subscripts into
// the name lists, so the Julian number must stand for a valid date.
QString formatDate(double julian, const std::vector<DateToken>& tokens, Lang lang) {
    const auto [date, time] = localDateTimeOf(julian);
    const LangNames& names = namesOf(lang);
    bool fm = false;
    QString out;
    auto number = [&](qint64 n, int width) {
        if (fm) return QString::number(n);
        // The digit loop below works by remainders and needs a number of zero or more.
        if (n < 0) return QStringLiteral("%1").arg(n, width, 10, QChar('0'));
        // zero-padded to the width, written digit by digit
        char digits[24];
        int count = 0;
        // The body runs before the test so that zero still yields a digit and minute 0 is written
        // 00.
        do {
            digits[count++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        QString s(std::max(width, count), QChar('0'));
        QChar* end = s.data() + s.size();
        for (int i = 0; i < count; ++i) *--end = QChar(digits[i]);
        return s;
    };
    // padTo is the longest name of the language, which makes MONTH and DAY fixed-width fields: in
    // Portuguese, MAIO gets 5 blanks to reach the 9 characters of FEVEREIRO, unless FM is on.
    auto name = [&](const char* upper, const QString& element, int padTo) {
        QString s = inCaseOf(QString::fromUtf8(upper), element);
        if (!fm && s.size() < padTo) s += QString(padTo - s.size(), QChar(' '));
        return s;
    };
    const int year = std::abs(date.year());
    // Hours 0 and 12 are both written as 12, and 15 becomes 3.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // Qt numbers Monday 1 to Sunday 7, so the remainder puts Sunday at 0, where the name lists
    // begin.
    const int sundayFirst = date.dayOfWeek() % 7;  // 0 = Sunday
    for (const DateToken& t : tokens) {
        switch (t.el) {
            case El::Literal:
            case El::Punct:
                out += t.text;
                break;
            case El::FM:
                // FM turns padding off from its place on, and a second FM turns it on again: for 5
                // March, DD/FMMM gives 05/3.
                fm = !fm;
                break;
            case El::FX:
                break;
            case El::SYYYY:
                out += (date.year() < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + number(year, 4);
                break;
            case El::YYYY:
            case El::RRRR:
                out += number(year, 4);
                break;
            case El::YYY:
                out += number(year % 1000, 3);
                break;
            case El::YY:
            case El::RR:
                out += number(year % 100, 2);
                break;
            case El::Y:
                out += number(year % 10, 1);
                break;
            case El::MM:
                out += number(date.month(), 2);
                break;
            case El::MONTH:
                out += name(names.months[date.month() - 1], t.text, longestName(names.months, 12));
                break;
            case El::MON:
                out += name(names.shortMonths[date.month() - 1], t.text, 0);
                break;
            case El::DDD:
                out += number(date.dayOfYear(), 3);
                break;
            case El::DD:
                out += number(date.day(), 2);
                break;
            case El::D:
                out += QString::number(sundayFirst + 1);
                break;
            case El::DY:
                out += name(names.shortDays[sundayFirst], t.text, 0);
                break;
            case El::DAY:
                out += name(names.days[sundayFirst], t.text, longestName(names.days, 7));
                break;
            case El::HH:
            case El::HH12:
                out += number(hour12, 2);
                break;
            case El::HH24:
                out += number(time.hour(), 2);
                break;
            case El::MI:
                out += number(time.minute(), 2);
                break;
            case El::SS:
                out += number(time.second(), 2);
                break;
            case El::SSSSS:
                out += number(time.msecsSinceStartOfDay() / 1000, 5);
                break;
            case El::AM:
            case El::PM:
                // Either marker writes the half of the day the time falls in, so AM in a mask
                // prints PM after noon.
                out += inCaseOf(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), t.text);
                break;
            case El::AMDOT:
            case El::PMDOT:
                out += inCaseOf(time.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), t.text);
                break;
            case El::Q:
                // May gives (5 - 1) / 3 + 1 = 2.
                out += QString::number((date.month() - 1) / 3 + 1);
                break;
            case El::WW:
                // These weeks count from 1 January whatever its weekday, so day 8 of the year
                // opens week 2. IW below takes Qt's ISO week number instead, which starts weeks on
                // Monday.
                out += number((date.dayOfYear() - 1) / 7 + 1, 2);
                break;
            case El::IW:
                out += number(date.weekNumber(), 2);
                break;
            case El::W:
                out += QString::number((date.day() - 1) / 7 + 1);
                break;
            case El::J:
                out += number(date.toJulianDay(), 7);
                break;
        }
    }
    return out;
}

// RR: a two-digit year falls in the century that keeps it nearest to the current year.
int rrYear(int twoDigits, int currentYear) {
    // In 2024, 23 gives 2023 and 75 gives 1975. In 2060, 10 gives 2110 and 75 gives 2075.
    const int century = currentYear / 100 * 100;
    const int current = currentYear % 100;
    if (twoDigits < 50) return current < 50 ? century + twoDigits : century + 100 + twoDigits;
    return current < 50 ? century - 100 + twoDigits : century + twoDigits;
}

// Reads a date as Oracle does without FX: numbers may have fewer digits than their element,
// separators match any separator and may be left out, the text may stop early (the rest takes
// the defaults: current year and month, day 1, midnight). Returns the ORA- text on failure.
QString parseDate(const QString& input, const std::vector<DateToken>& tokens, Lang lang, double* julian) {
    // The defaults come from serverNow, so a mask without a year or month gives different dates as
    // time goes on.
    const QDate today = serverNow().date();
    int year = today.year(), month = today.month(), day = 1;
    int hour = 0, minute = 0, second = 0;
    // -1 means not read. Zero would not do as a mark, because 0 is a valid second of the day.
    int dayOfYear = -1;
    qint64 julianDay = -1;
    int secondsOfDay = -1;
    bool pm = false, twelveHour = false;
    int pos = 0;
    const LangNames& names = namesOf(lang);
    auto atEnd = [&] { return pos >= input.size(); };
    auto skipBlanks = [&] {
        while (!atEnd() && input[pos].isSpace()) ++pos;
    };
    // Reads up to `maxDigits` digits; -1 when none are there.
    auto readNumber = [&](int maxDigits, int* digitsRead) -> qint64 {
        skipBlanks();
        qint64 n = 0;
        int count = 0;
        // Stopping at maxDigits lets elements follow each other without separators: under
        // YYYYMMDD, 20240315 splits into 2024, 03 and 15.
        while (!atEnd() && count < maxDigits && input[pos] >= '0' && input[pos] <= '9') {
            n = n * 10 + (input[pos].unicode() - '0');
            ++pos;
            ++count;
        }
        if (digitsRead) *digitsRead = count;
        return count == 0 ? -1 : n;
    };
    // Matches the longest of `list` at the cursor, case-insensitively; its index or -1.
    auto readName = [&](const char* const* list, int count) {
        skipBlanks();
        int best = -1, bestLength = 0;
        for (int i = 0; i < count; ++i) {
            const QString n = QString::fromUtf8(list[i]);
            if (n.size() > bestLength && input.mid(pos, n.size()).compare(n, Qt::CaseInsensitive) == 0) {
                best = i;
                bestLength = int(n.size());
            }
        }
        // Without a match bestLength is 0, so the cursor stays and a second list can be tried at
        // the same place.
        pos += bestLength;
        return best;
    };

    for (const DateToken& t : tokens) {
        // An element with no text left ends the reading, and what was not read keeps its default.
        // Separators, literals and the two switches do not end it; they deal with the end of the
        // text themselves.
        if (t.el != El::Literal && t.el != El::Punct && t.el != El::FM && t.el != El::FX) {
            skipBlanks();
            if (atEnd()) break;
        }
        int digits = 0;
        qint64 n = 0;
        auto number = [&](int maxDigits) {
            n = readNumber(maxDigits, &digits);
            if (n < 0) return false;
            return true;
        };
        switch (t.el) {
            case El::FM:
            case El::FX:
                break;
            case El::Literal: {
                skipBlanks();
                const QString lit = t.text.trimmed();
                if (input.mid(pos, lit.size()).compare(lit, Qt::CaseInsensitive) != 0) {
                    // The text may stop before a literal just as before an element. Other text in
                    // its place is an error.
                    if (atEnd()) break;
                    return QStringLiteral("ORA-01861: literal does not match format string");
                }
                pos += int(lit.size());
                break;
            }
            case El::Punct:
                if (atEnd()) break;
                // One separator stands for any other, so 15-03-2024 reads under DD/MM/YYYY. A
                // digit here means the separator was left out, and it stays for the next element;
                // a letter is an error.
                if (!input[pos].isLetterOrNumber()) {
                    ++pos;
                } else if (input[pos].isLetter()) {
                    return QStringLiteral("ORA-01861: literal does not match format string");
                }
                break;
            case El::SYYYY:
            case El::YYYY:
            case El::RRRR:
            case El::YYY:
            case El::YY:
            case El::RR:
            case El::Y: {
                bool negative = false;
                if (t.el == El::SYYYY && !atEnd() && (input[pos] == '-' || input[pos] == '+')) {
                    negative = input[pos] == '-';
                    ++pos;
                }
                const int width = t.el == El::YYY                      ? 3
                                  : (t.el == El::YY || t.el == El::RR) ? 2
                                  : t.el == El::Y                      ? 1
                                                                       : 4;
                if (!number(width)) return nonNumeric();
                // Two digits or fewer go through the century rule even under RRRR; longer years
                // are taken as written.
                if ((t.el == El::RR || t.el == El::RRRR) && digits <= 2)
                    year = rrYear(int(n), today.year());
                else if (t.el == El::YY || t.el == El::YYY || t.el == El::Y) {
                    // The missing leading digits come from the current year: in 2024, 75 under YY
                    // gives 2075 and 5 under Y gives 2025. YYYY fills nothing in, so 24 there is
                    // the year 24.
                    int scale = t.el == El::YY ? 100 : t.el == El::YYY ? 1000 : 10;
                    year = today.year() / scale * scale + int(n);
                } else
                    year = negative ? -int(n) : int(n);
                if (year == 0)
                    return QStringLiteral(
                        "ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
                break;
            }
            case El::MM:
                if (!number(2)) return nonNumeric();
                if (n < 1 || n > 12) return QStringLiteral("ORA-01843: not a valid month");
                month = int(n);
                break;
            case El::MONTH:
            case El::MON: {
                // Full names are tried first so that MARÇO is used up whole; the short MAR would
                // leave ÇO in the way of the next token.
                int found = readName(names.months, 12);
                if (found < 0) found = readName(names.shortMonths, 12);
                if (found < 0) return QStringLiteral("ORA-01843: not a valid month");
                month = found + 1;
                break;
            }
            case El::DD:
                if (!number(2)) return nonNumeric();
                if (n < 1 || n > 31)
                    return QStringLiteral("ORA-01847: day of month must be between 1 and last day of month");
                day = int(n);
                break;
            case El::DDD:
                if (!number(3)) return nonNumeric();
                if (n < 1 || n > 366)
                    return QStringLiteral(
                        "ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
                dayOfYear = int(n);
                break;
            case El::D:
                if (!number(1)) return nonNumeric();
                // The weekday is checked and then dropped, here and for the names below: it does
                // not change the date and need not agree with it.
                if (n < 1 || n > 7) return QStringLiteral("ORA-01846: not a valid day of the week");
                break;
            case El::DY:
            case El::DAY: {
                int found = readName(names.days, 7);
                if (found < 0) found = readName(names.shortDays, 7);
                if (found < 0) return QStringLiteral("ORA-01846: not a valid day of the week");
                break;
            }
            case El::HH:
            case El::HH12:
                if (!number(2)) return nonNumeric();
                if (n < 1 || n > 12) return QStringLiteral("ORA-01849: hour must be between 1 and 12");
                hour = int(n);
                twelveHour = true;
                break;
            case El::HH24:
                if (!number(2)) return nonNumeric();
                if (n > 23) return QStringLiteral("ORA-01850: hour must be between 0 and 23");
                hour = int(n);
                break;
            case El::MI:
                if (!number(2)) return nonNumeric();
                if (n > 59) return QStringLiteral("ORA-01851: minutes must be between 0 and 59");
                minute = int(n);
                break;
            case El::SS:
                if (!number(2)) return nonNumeric();
                if (n > 59) return QStringLiteral("ORA-01852: seconds must be between 0 and 59");
                second = int(n);
                break;
            case El::SSSSS:
                if (!number(5)) return nonNumeric();
                if (n > 86399) return QStringLiteral("ORA-01853: seconds in day must be between 0 and 86399");
                secondsOfDay = int(n);
                break;
            case El::AM:
            case El::PM:
            case El::AMDOT:
            case El::PMDOT: {
                // The afternoon markers sit at the odd subscripts, which the test on found relies
                // on. The text may use either form, with or without points, whichever one the mask
                // has.
                static const char* const markers[] = {"A.M.", "P.M.", "AM", "PM"};
                const int found = readName(markers, 4);
                if (found < 0) return QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required");
                pm = found == 1 || found == 3;
                break;
            }
            case El::J:
                if (!number(7)) return nonNumeric();
                if (n < 1 || n > 5373484)
                    return QStringLiteral("ORA-01854: julian date must be between 1 and 5373484");
                julianDay = n;
                break;
            case El::Q:
            case El::WW:
            case El::IW:
            case El::W:
                return QStringLiteral("ORA-01820: format code cannot appear in date input format");
        }
    }
    // Blanks at the end are accepted; other characters that the mask did not use up are not.
    skipBlanks();
    if (!atEnd())
        return QStringLiteral("ORA-01830: date format picture ends before converting entire input string");

    QDate result;
    // A Julian day wins over a day of the year, and that wins over month and day, wherever they
    // stood in the mask.
    if (julianDay >= 0) {
        result = QDate::fromJulianDay(julianDay);
    } else if (dayOfYear > 0) {
        result = QDate(year, 1, 1).addDays(dayOfYear - 1);
        // Day 366 of a year with 365 days runs into the next year and is caught here.
        if (result.year() != year)
            return QStringLiteral("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
    } else {
        // DD lets through up to 31 because the month and year may come later in the mask, so 31
        // April is found out here.
        if (day > QDate(year, month, 1).daysInMonth())
            return QStringLiteral("ORA-01839: date not valid for month specified");
        result = QDate(year, month, day);
    }
    // Done after the loop because the marker may stand before or after the hour. 12 AM gives 0, 12
    // PM gives 12 and 3 PM gives 15. Without a marker the hour counts as morning, and an hour read
    // by HH24 alone ignores the marker.
    if (twelveHour) hour = (hour % 12) + (pm ? 12 : 0);
    int seconds = hour * 3600 + minute * 60 + second;
    // SSSSS replaces hour, minute and second instead of adding to them.
    if (secondsOfDay >= 0) seconds = secondsOfDay;
    *julian = double(result.toJulianDay()) + seconds / 86400.0;
    // An empty text means success. julian is written just before this point, so after a failure it
    // still holds the caller's value. A whole number is midnight, and 06:00 adds 0.25.
    return {};
}

// ---------------------------------------------------------------------------------------------
// The NLS parameter argument: "NLS_DATE_LANGUAGE = PORTUGUESE", "NLS_NUMERIC_CHARACTERS = ',.'",
// "NLS_CURRENCY = 'R$'" (several may be given).
NlsSettings withNlsParameters(NlsSettings nls, const QString& text) {
    const char* const invalid = "ORA-12702: invalid NLS parameter string used in SQL function";
    int i = 0;
    auto skip = [&] {
        while (i < text.size() && text[i].isSpace()) ++i;
    };
    // Each round reads a name, an equals sign and a value. Parameters are set apart by blanks
    // alone, so a comma after a quoted value raises ORA-12702. The changes go into nls, which is a
    // copy, and the session's settings stay as they are.
    while (true) {
        skip();
        if (i >= text.size()) break;
        int start = i;
        while (i < text.size() && (text[i].isLetterOrNumber() || text[i] == '_')) ++i;
        const QString key = text.mid(start, i - start).toUpper();
        skip();
        if (i >= text.size() || text[i] != '=') oraError(invalid);
        ++i;
        skip();
        QString value;
        if (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
            const QChar quote = text[i];
            const int end = text.indexOf(quote, i + 1);
            if (end < 0) oraError(invalid);
            value = text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            start = i;
            // an unquoted value runs to the next parameter name (language names have blanks)
            int next = text.indexOf(QLatin1String("NLS_"), i, Qt::CaseInsensitive);
            if (next < 0) next = int(text.size());
            // LATIN AMERICAN SPANISH comes out whole this way; a cut at the first blank would
            // leave LATIN.
            value = text.mid(start, next - start).trimmed();
            i = next;
        }
        if (key == QLatin1String("NLS_DATE_LANGUAGE")) {
            languageNamed(value);  // rejects an unknown one
            nls.dateLanguage = value.trimmed().toUpper();
        } else if (key == QLatin1String("NLS_NUMERIC_CHARACTERS")) {
            // The decimal character comes first, then the group character. If both were the same,
            // a number's text could not be read in one way.
            if (value.size() != 2 || value[0] == value[1]) oraError(invalid);
            nls.decimalSeparator = value[0];
            nls.groupSeparator = value[1];
        } else if (key == QLatin1String("NLS_CURRENCY")) {
            nls.currency = value;
        } else {
            oraError(invalid);
        }
    }
    return nls;
}

// ---------------------------------------------------------------------------------------------
// Argument access. Oracle has no empty string: '' is NULL everywhere.

bool isNumeric(sqlite3_value* v) {
    // Goes by how the value is stored, so the text '12' is not numeric here.
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Text of a value as Oracle converts it (numbers with the session's decimal character).
std::optional<QString> textArg(sqlite3_value* v, const NlsSettings& nls) {
    if (isNull(v)) return std::nullopt;
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            // Written from the 64-bit integer, since a double cannot hold every long integer
            // exactly.
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return plainNumberText(sqlite3_value_double(v), nls);
        default:
            return rawText(v);
    }
}

// There are three outcomes: no value for null, the number, or ORA-01722 for text that is not a
// number. Callers have to test the optional before they open it.
std::optional<double> numberArg(sqlite3_value* v, const NlsSettings& nls) {
    if (isNull(v)) return std::nullopt;
    if (isNumeric(v)) return sqlite3_value_double(v);
    double d = 0;
    if (!parsePlainNumber(rawText(v), nls, &d)) oraError(kInvalidNumber);
    return d;
}

// A whole-number argument (positions, lengths, counts): Oracle truncates fractions.
std::optional<qint64> integerArg(sqlite3_value* v, const NlsSettings& nls) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    const auto d = numberArg(v, nls);
    if (!d) return std::nullopt;
    const double t = std::trunc(*d);
    // Limits huge positions and lengths before the cast, which is undefined for a double outside
    // the integer's range. The comparison is written as a negation so that NaN takes this branch
    // too and becomes the upper limit.
    if (!(std::fabs(t) < 9.0e15)) return t < 0 ? -qint64(9.0e15) : qint64(9.0e15);
    return qint64(t);
}

// Dates are Julian numbers; text is read with the session's date format, as Oracle does.
std::optional<double> dateArg(sqlite3_value* v, const NlsSettings& nls) {
    if (isNull(v)) return std::nullopt;
    // A number is taken as a Julian date as it stands, with no check on its range.
    if (isNumeric(v)) return sqlite3_value_double(v);
    QString error;
    double julian = 0;
    if (!oracleToDate(rawText(v), nls.dateFormat, nls, &julian, &error))
        throw std::runtime_error(error.toStdString());
    return julian;
}

// The bytes of a text argument when each of them is an ASCII character (one byte, one character): the
// functions on text work on those as they are, with the same result as on the text converted, and convert
// any other text.
bool asciiText(sqlite3_value* v, std::string_view* text) {
    // Numbers are refused although their text would be ASCII, so that they are written with the
    // session's decimal character.
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    // The text is asked for before the byte count, the order SQLite documents, because the first
    // call may convert the value. The view borrows SQLite's memory and must not be kept beyond the
    // SQL call.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    *text = std::string_view(p, size_t(n));
    return true;
}

void resultBytes(sqlite3_context* ctx, std::string_view s) {
    // An empty result becomes null, since Oracle has no empty text; resultText keeps the same
    // rule.
    if (s.empty()) return sqlite3_result_null(ctx);
    // SQLITE_TRANSIENT makes SQLite take its own copy. That is needed here because callers pass
    // local strings and cache slots that are gone or overwritten later.
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& s) {
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultValue(sqlite3_context* ctx, sqlite3_value* v) {
    if (isNull(v))
        sqlite3_result_null(ctx);
    else
        sqlite3_result_value(ctx, v);
}

// A number result keeps the integer type of an integer argument (SQLite divides integers as
// integers, so a REAL must stay REAL).
void resultNumber(sqlite3_context* ctx, double d, bool integer) {
    // The limit keeps the cast inside the 64-bit range; a larger result is returned as REAL.
    if (integer && std::fabs(d) < 9.2e18)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

using Args = sqlite3_value**;

// ---------------------------------------------------------------------------------------------
// Comparison as Oracle does it: by the type of the leading operand.

int compareAs(bool numeric, sqlite3_value* a, sqlite3_value* b, const NlsSettings& nls) {
    if (numeric) {
        // Both arguments must be non-null, because the optionals are opened without a test. The
        // type matters to the order: as numbers 9 is below 10, as text it is above.
        const double x = *numberArg(a, nls), y = *numberArg(b, nls);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return textArg(a, nls)->compare(*textArg(b, nls));
}

// The chosen argument goes back with its own type; the second is not converted to the type of the
// first.
void fnNvl(sqlite3_context* ctx, int, Args argv) { resultValue(ctx, isNull(argv[0]) ? argv[1] : argv[0]); }

void fnNvl2(sqlite3_context* ctx, int, Args argv) { resultValue(ctx, isNull(argv[0]) ? argv[2] : argv[1]); }

void fnDecode(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        // DECODE is registered for any number of arguments, so SQLite does not check the count and
        // it has to be done here.
        if (argc < 3) oraError("ORA-00938: not enough arguments for function");
        const NlsSettings& nls = nlsOf(ctx);
        // Oracle compares in the type of the first search value (the expression's when that is NULL).
        const bool numeric = isNull(argv[1]) ? isNumeric(argv[0]) : isNumeric(argv[1]);
        // Search and result come in pairs from subscript 1, and a lone last argument is the
        // default. DECODE(x, 1, 'a', 2, 'b', 'c') has 6 arguments: pairs at 1 and 3, and the
        // default at 5.
        for (int i = 1; i + 1 < argc; i += 2) {
            const bool a = isNull(argv[0]), b = isNull(argv[i]);
            // Two nulls match, unlike with an SQL equals sign. compareAs is reached with neither
            // side null, as it requires.
            if ((a && b) || (!a && !b && compareAs(numeric, argv[0], argv[i], nls) == 0)) {
                resultValue(ctx, argv[i + 1]);
                return;
            }
        }
        if (argc % 2 == 0)
            resultValue(ctx, argv[argc - 1]);
        else
            sqlite3_result_null(ctx);
    });
}

// wanted is 1 for the largest and -1 for the smallest. It flips the sign of the comparison, so one
// loop serves both. The strict test keeps the first of several equal arguments, and a single null
// makes the whole result null.
void greatestOrLeast(sqlite3_context* ctx, int argc, Args argv, int wanted) {
    guarded(ctx, [&] {
        for (int i = 0; i < argc; ++i)
            if (isNull(argv[i])) return sqlite3_result_null(ctx);
        const NlsSettings& nls = nlsOf(ctx);
        const bool numeric = isNumeric(argv[0]);
        int best = 0;
        for (int i = 1; i < argc; ++i)
            if (compareAs(numeric, argv[i], argv[best], nls) * wanted > 0) best = i;
        // The winner is converted to the type of the first argument, so GREATEST(1, '10') gives
        // the number 10 and not a text.
        if (numeric && !isNumeric(argv[best]))
            sqlite3_result_double(ctx, *numberArg(argv[best], nls));
        else if (!numeric && isNumeric(argv[best]))
            resultText(ctx, *textArg(argv[best], nls));
        else
            sqlite3_result_value(ctx, argv[best]);
    });
}

void fnGreatest(sqlite3_context* ctx, int argc, Args argv) { greatestOrLeast(ctx, argc, argv, 1); }
void fnLeast(sqlite3_context* ctx, int argc, Args argv) { greatestOrLeast(ctx, argc, argv, -1); }

// Applies `fn` to the single numeric argument, keeping an integer argument integer.
template <class Fn>
void unaryNumber(sqlite3_context* ctx, Args argv, Fn&& fn) {
    guarded(ctx, [&] {
        const auto x = numberArg(argv[0], nlsOf(ctx));
        if (!x) return sqlite3_result_null(ctx);
        resultNumber(ctx, fn(*x), sqlite3_value_type(argv[0]) == SQLITE_INTEGER);
    });
}

void fnCeil(sqlite3_context* ctx, int, Args argv) {
    // Works on the decimal the double stands for: 3.0000000000000004 gives 3, where ceil on the
    // raw double would give 4. Adding 0.0 turns the -0 that ceil returns for -0.5 into 0.
    unaryNumber(ctx, argv, [](double x) { return std::ceil(decimalValue(x)) + 0.0; });
}
void fnFloor(sqlite3_context* ctx, int, Args argv) {
    // 0.29 * 100 is held as 28.999999999999996 and has to give 29, not 28.
    unaryNumber(ctx, argv, [](double x) { return std::floor(decimalValue(x)) + 0.0; });
}
void fnAbs(sqlite3_context* ctx, int, Args argv) {
    unaryNumber(ctx, argv, [](double x) { return std::fabs(x); });
}

void fnSign(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto x = numberArg(argv[0], nlsOf(ctx));
        if (!x) return sqlite3_result_null(ctx);
        sqlite3_result_int(ctx, *x > 0 ? 1 : (*x < 0 ? -1 : 0));
    });
}

// Decimal places of a number as its decimal text has them (0.25 -> 2).
int decimalPlaces(double v) {
    const Decimal d = toDecimal(v);
    // 1200 is 2 digits with point 4, so the difference is negative and the count is 0.
    return std::max(0, int(d.digits.size()) - d.point);
}

// MOD(m, n) = m - n * TRUNC(m / n): the sign of m; MOD(m, 0) = m. Worked on scaled integers
// when both fit, so MOD(5.5, 0.1) is 0 and not a binary remainder.
double oracleMod(double m, double n) {
    if (n == 0) return m;
    const int places = std::max(decimalPlaces(m), decimalPlaces(n));
    const double scale = std::pow(10.0, places);
    // The bounds keep both scaled values in the range where doubles hold whole numbers exactly and
    // the conversion to qint64 fits. Values outside it take the binary remainder.
    if (places <= 15 && std::fabs(m) * scale < 9.0e15 && std::fabs(n) * scale < 9.0e15) {
        const qint64 a = std::llround(m * scale), b = std::llround(n * scale);
        // 5.5 and 0.1 become 55 and 1, which leave 0. -7 and 3 leave -1, because the C++ remainder
        // takes the sign of the dividend.
        return double(a % b) / scale + 0.0;
    }
    return std::fmod(m, n);
}

void fnMod(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
            const sqlite3_int64 m = sqlite3_value_int64(argv[0]), n = sqlite3_value_int64(argv[1]);
            // -1 is handled apart because the remainder of the smallest 64-bit integer by -1
            // overflows; for that divisor the answer is 0 in any case.
            sqlite3_result_int64(ctx, n == 0 || n == -1 ? (n == 0 ? m : 0) : m % n);
            return;
        }
        const NlsSettings& nls = nlsOf(ctx);
        const auto m = numberArg(argv[0], nls), n = numberArg(argv[1], nls);
        if (!m || !n) return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, oracleMod(*m, *n));
    });
}

void roundOrTruncNumber(sqlite3_context* ctx, int argc, Args argv, bool truncate) {
    const NlsSettings& nls = nlsOf(ctx);
    const auto x = numberArg(argv[0], nls);
    std::optional<qint64> places = qint64(0);
    if (argc > 1) places = integerArg(argv[1], nls);
    if (!x || !places) return sqlite3_result_null(ctx);
    // A double has no digits 400 places from the point on either side, so the clamp changes no
    // result and makes the count fit an int.
    const int n = int(std::clamp<qint64>(*places, -400, 400));
    resultNumber(ctx, roundOrTruncate(*x, n, truncate), sqlite3_value_type(argv[0]) == SQLITE_INTEGER);
}

void fnRound(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] { roundOrTruncNumber(ctx, argc, argv, false); });
}

// TRUNC(date, 'MM') and the other date units: the start of the unit that holds the date.
double truncDate(double julian, const QString& unitText) {
    const QString unit = unitText.trimmed().toUpper();
    const QDateTime dt = fromJulian(julian);
    const QDate d = dt.date();
    const QTime t = dt.time();
    // A whole Julian day is midnight, so dates that go through this helper carry no time.
    auto at = [](const QDate& day) { return double(day.toJulianDay()); };
    static const QStringList years{"SYYYY", "YYYY", "YEAR", "SYEAR", "YYY", "YY", "Y", "RRRR", "RR"};
    if (years.contains(unit)) return at(QDate(d.year(), 1, 1));
    // Integer division finds the first month of the quarter: May gives (5 - 1) / 3 * 3 + 1 = 4.
    if (unit == QLatin1String("Q")) return at(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    if (unit == QLatin1String("MONTH") || unit == QLatin1String("MON") || unit == QLatin1String("MM") ||
        unit == QLatin1String("RM"))
        return at(QDate(d.year(), d.month(), 1));
    // These weeks begin on the weekday of 1 January: day 10 of the year steps back (10 - 1) % 7 =
    // 2 days to day 8. W below does the same from the first of the month.
    if (unit == QLatin1String("WW")) return at(d.addDays(-((d.dayOfYear() - 1) % 7)));
    // Qt counts Monday as 1, so this steps back to the Monday of the week.
    if (unit == QLatin1String("IW")) return at(d.addDays(-(d.dayOfWeek() - 1)));
    if (unit == QLatin1String("W")) return at(d.addDays(-((d.day() - 1) % 7)));
    if (unit == QLatin1String("DDD") || unit == QLatin1String("DD") || unit == QLatin1String("J"))
        return std::floor(julian);
    // the session's week starts on Sunday
    if (unit == QLatin1String("DAY") || unit == QLatin1String("DY") || unit == QLatin1String("D"))
        return at(d.addDays(-(d.dayOfWeek() % 7)));
    if (unit == QLatin1String("HH") || unit == QLatin1String("HH12") || unit == QLatin1String("HH24"))
        return toJulian(QDateTime(d, QTime(t.hour(), 0)));
    if (unit == QLatin1String("MI")) return toJulian(QDateTime(d, QTime(t.hour(), t.minute())));
    oraError(kDateFormatNotRecognized);
}

void fnTrunc(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        // A text as second argument may be a unit or a number of places. If it reads as a number,
        // such as '2', the numeric way is taken; otherwise, as with 'MM', the first argument is
        // read as a date.
        if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !isNull(argv[1])) {
            double ignored = 0;
            const QString unit = rawText(argv[1]);
            if (!parsePlainNumber(unit, nlsOf(ctx), &ignored)) {
                const auto date = dateArg(argv[0], nlsOf(ctx));
                if (!date) return sqlite3_result_null(ctx);
                return sqlite3_result_double(ctx, truncDate(*date, unit));
            }
        }
        // TRUNC of a Julian date with no second argument also comes here: cutting the fraction
        // leaves the midnight of that day.
        roundOrTruncNumber(ctx, argc, argv, true);
    });
}

// ---------------------------------------------------------------------------------------------
// TO_CHAR / TO_DATE / TO_NUMBER.

NlsSettings nlsWithArgument(sqlite3_context* ctx, int argc, Args argv, int index) {
    const NlsSettings& nls = nlsOf(ctx);
    // Either way the caller gets a copy, so parameters named in one call do not reach the session.
    if (argc <= index || isNull(argv[index])) return nls;
    return withNlsParameters(nls, rawText(argv[index]));
}

// A date written with a mask, kept for the last few dates, masks and languages of the thread: a statement
// writes the same days with the same masks on many rows, and the text depends on nothing else.
struct WrittenDate {
    quint64 julianBits = 0;
    QString language;  // the settings' date language, as they name it
    // False in a new slot and while one is being refilled; the other fields count for nothing
    // until it is true.
    bool used = false;
    std::string mask;
    QByteArray text;
};

// The hash merely picks a slot, and different dates or masks can land on the same one. The caller
// must compare number, mask and language before it uses the text.
WrittenDate& writtenDateSlot(quint64 julianBits, std::string_view mask) {
    thread_local WrittenDate kept[128];
    quint64 h = julianBits ^ (julianBits >> 29) ^ (julianBits >> 41);
    for (char c : mask) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return kept[(h ^ (h >> 32)) % 128];
}

// The mask decides how a number is written: if tokenizeDateMask accepts it the number is a Julian
// date, otherwise it is formatted as a number. A text argument under a date mask is first read as
// a date with the session's format.
void fnToChar(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
        // The session's settings as they are, unless the call names settings of its own.
        std::optional<NlsSettings> own;
        // nls below refers into own when the call names settings, so own has to live as long as
        // nls is used.
        if (argc > 2 && !isNull(argv[2])) own = nlsWithArgument(ctx, argc, argv, 2);
        const NlsSettings& nls = own ? *own : nlsOf(ctx);
        if (argc == 1) {
            // A whole number or an ASCII text written as it is, without making it a text of characters.
            std::string_view ascii;
            if (asciiText(argv[0], &ascii)) return resultBytes(ctx, ascii);
            if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(argv[0])).ptr;
                return resultBytes(ctx, std::string_view(digits, size_t(end - digits)));
            }
            return resultText(ctx, *textArg(argv[0], nls));
        }
        if (isNumeric(argv[0])) {
            const auto* maskBytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
            const std::string_view maskView(maskBytes, size_t(sqlite3_value_bytes(argv[1])));
            const double julian = sqlite3_value_double(argv[0]);
            quint64 bits = 0;
            std::memcpy(&bits, &julian, sizeof bits);
            WrittenDate* slot = &writtenDateSlot(bits, maskView);
            if (slot->used && slot->julianBits == bits && slot->mask == maskView && slot->language == nls.dateLanguage)
                return resultBytes(ctx, std::string_view(slot->text.constData(), size_t(slot->text.size())));
            const QString mask = QString::fromUtf8(maskBytes, int(maskView.size()));
            if (const DateMask tokens = tokenizeDateMask(mask)) {
                QByteArray text = formatDate(julian, *tokens, languageNamed(nls.dateLanguage)).toUtf8();
                // Cleared first, so that if one of the copies below throws, a half-written slot is
                // not taken for a match later.
                slot->used = false;
                slot->julianBits = bits;
                slot->language = nls.dateLanguage;
                // The mask is copied because maskView points into SQLite's memory, which does not
                // last beyond this call.
                slot->mask.assign(maskView);
                slot->text = std::move(text);
                slot->used = true;
                return resultBytes(ctx, std::string_view(slot->text.constData(), size_t(slot->text.size())));
            }
            return resultText(ctx, oracleToCharNumber(julian, mask, nls));
        }
        const QString mask = rawText(argv[1]);
        if (const DateMask tokens = tokenizeDateMask(mask)) {
            const auto date = dateArg(argv[0], nls);
            return resultText(ctx, formatDate(*date, *tokens, languageNamed(nls.dateLanguage)));
        }
        const auto number = numberArg(argv[0], nls);
        resultText(ctx, oracleToCharNumber(*number, mask, nls));
    });
}

void fnToDate(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
        const NlsSettings nls = nlsWithArgument(ctx, argc, argv, 2);
        const QString mask = argc > 1 ? rawText(argv[1]) : nls.dateFormat;
        QString text;
        const double number = sqlite3_value_double(argv[0]);
        // The range tells a Julian date from digits that spell one. 20240315 is above it, keeps
        // its digits as text and reads under YYYYMMDD; 2460385 is inside it and is written out in
        // the session's format first.
        if (isNumeric(argv[0]) && number >= 1 && number <= 5373484) {
            // A date given where text is expected: Oracle turns it into text with the session
            // format first (so TO_DATE(SYSDATE) loses the time, as it does there).
            text = oracleToCharDate(number, nls.dateFormat, nls);
        } else {
            text = *textArg(argv[0], nls);
        }
        double julian = 0;
        QString error;
        if (!oracleToDate(text, mask, nls, &julian, &error)) throw std::runtime_error(error.toStdString());
        sqlite3_result_double(ctx, julian);
    });
}

// A number's text as most stored amounts are: ASCII, blanks around it, a sign, digits and at most one point,
// where the point is the session's decimal character or the one a text of one point takes for it (when the
// session groups with a point). Gives the characters the general reading hands on to be read as a number,
// or false for any other text (read the general way).
bool plainAsciiNumber(sqlite3_value* v, const NlsSettings& nls, std::string* ascii) {
    std::string_view t;
    if (!asciiText(v, &t)) return false;
    t = trimmedAscii(t);
    ascii->clear();
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // A plus is passed over because fromAscii does not take one.
        if (t[i] == '-') *ascii += '-';
        ++i;
    }
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
        *ascii += c;
    }
    // With a decimal comma and a group point, 1234.5 passes with its point as the decimal, the
    // same answer parsePlainNumber gives. If the point is neither of the two characters, the
    // general reading has to decide.
    return digit && (!point || nls.decimalSeparator == u'.' || nls.groupSeparator == u'.');
}

void fnToNumber(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
        // Without a mask a number comes back as REAL, even when it was an integer. With a mask it
        // is turned into text and read again like any other.
        if (isNumeric(argv[0]) && argc == 1) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        if (argc == 1) {
            // Kept from call to call so that its memory is reused; plainAsciiNumber empties it
            // before filling it.
            thread_local std::string ascii;
            double value = 0;
            // A miss is no error here: the general reading below takes over and raises if it fails
            // as well.
            if (plainAsciiNumber(argv[0], nlsOf(ctx), &ascii) && fromAscii(ascii, &value))
                return sqlite3_result_double(ctx, value);
        }
        const NlsSettings nls = nlsWithArgument(ctx, argc, argv, 2);
        double value = 0;
        if (!oracleToNumber(*textArg(argv[0], nls), argc > 1 ? rawText(argv[1]) : QString(), nls, &value))
            oraError(kInvalidNumber);
        sqlite3_result_double(ctx, value);
    });
}

// ---------------------------------------------------------------------------------------------
// Text.

void pad(sqlite3_context* ctx, int argc, Args argv, bool left) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto s = textArg(argv[0], nls);
        const auto length = integerArg(argv[1], nls);
        const auto filler = argc > 2 ? textArg(argv[2], nls) : std::optional<QString>(QStringLiteral(" "));
        // A length of zero or less gives null, as a null argument does. The loop below needs a
        // filler that adds something each time round, so a null filler has to leave here.
        if (!s || !length || !filler || *length <= 0) return sqlite3_result_null(ctx);
        if (*length > 32767) oraError("ORA-01428: argument is out of range");
        const int n = int(*length);
        // Text that is already long enough is cut on the right, for LPAD as well as for RPAD.
        if (s->size() >= n) return resultText(ctx, s->left(n));
        QString padding;
        while (padding.size() < n - s->size()) padding += *filler;
        // The last filler may overshoot. RPAD('x', 4, 'ab') collects abab, keeps the 3 characters
        // aba and gives xaba.
        padding.truncate(n - s->size());
        resultText(ctx, left ? padding + *s : *s + padding);
    });
}

void fnLpad(sqlite3_context* ctx, int argc, Args argv) { pad(ctx, argc, argv, true); }
void fnRpad(sqlite3_context* ctx, int argc, Args argv) { pad(ctx, argc, argv, false); }

void substrText(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto s = textArg(argv[0], nls);
        const auto position = integerArg(argv[1], nls);
        std::optional<qint64> length = qint64(INT32_MAX);
        if (argc > 2) length = integerArg(argv[2], nls);
        if (!s || !position || !length || *length < 1) return sqlite3_result_null(ctx);
        const qint64 size = s->size();
        // Position 0 counts as 1, and a negative one counts from the end: -2 in ABCDE becomes -2 +
        // 5 + 1 = 4 and gives DE. A start beyond either end gives null.
        qint64 start = *position == 0 ? 1 : *position;
        if (start < 0) start += size + 1;
        if (start < 1 || start > size) return sqlite3_result_null(ctx);
        resultText(ctx, s->mid(start - 1, qsizetype(std::min<qint64>(*length, size))));
    });
}

// SUBSTR of an ASCII text, on its bytes; of any other, on its characters (substrText).
void fnSubstr(sqlite3_context* ctx, int argc, Args argv) {
    // Has to give the same answers as substrText, so a change to the position rules belongs in
    // both. Bytes and characters agree here because asciiText lets through one-byte characters
    // alone.
    std::string_view ascii;
    if (!asciiText(argv[0], &ascii)) return substrText(ctx, argc, argv);
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto position = integerArg(argv[1], nls);
        std::optional<qint64> length = qint64(INT32_MAX);
        if (argc > 2) length = integerArg(argv[2], nls);
        if (ascii.empty() || !position || !length || *length < 1) return sqlite3_result_null(ctx);
        const qint64 size = qint64(ascii.size());
        qint64 start = *position == 0 ? 1 : *position;
        if (start < 0) start += size + 1;
        if (start < 1 || start > size) return sqlite3_result_null(ctx);
        resultBytes(ctx, ascii.substr(size_t(start - 1), size_t(std::min<qint64>(*length, size))));
    });
}

void fnInstr(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto s = textArg(argv[0], nls);
        const auto sub = textArg(argv[1], nls);
        std::optional<qint64> position = qint64(1), occurrence = qint64(1);
        if (argc > 2) position = integerArg(argv[2], nls);
        if (argc > 3) occurrence = integerArg(argv[3], nls);
        if (!s || !sub || !position || !occurrence) return sqlite3_result_null(ctx);
        if (*occurrence < 1) oraError("ORA-01428: argument is out of range");
        const qint64 size = s->size();
        // Stays 0, the answer for not found, when position is 0, since neither branch below runs.
        qint64 found = 0;
        if (*position > 0) {
            qsizetype from = qsizetype(*position - 1);
            for (qint64 k = 0; k < *occurrence; ++k) {
                const qsizetype at = s->indexOf(*sub, from);
                if (at < 0) return sqlite3_result_int(ctx, 0);
                found = at + 1;
                // The next search starts one past the start of this match and not past its end, so
                // overlapping matches count: the second AA in AAA is at position 2.
                from = at + 1;
            }
        } else if (*position < 0) {
            // backwards: matches starting at or before the position counted from the end
            qint64 from = size + *position;
            for (qint64 k = 0; k < *occurrence; ++k) {
                // QString::lastIndexOf reads a negative start as counted from the end, so a search
                // that has run off the front must stop here or it would begin again at the back.
                if (from < 0) return sqlite3_result_int(ctx, 0);
                const qsizetype at = s->lastIndexOf(*sub, qsizetype(from));
                if (at < 0) return sqlite3_result_int(ctx, 0);
                found = at + 1;
                from = at - 1;
            }
        }
        sqlite3_result_int64(ctx, found);
    });
}

void replaceText(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto s = textArg(argv[0], nls);
        if (!s) return sqlite3_result_null(ctx);
        const auto from = textArg(argv[1], nls);
        // With nothing to look for the text stays as it is. A null or missing replacement, by
        // contrast, deletes the matches.
        if (!from) return resultText(ctx, *s);
        const auto to = argc > 2 ? textArg(argv[2], nls) : std::nullopt;
        QString result = *s;
        resultText(ctx, result.replace(*from, to.value_or(QString())));
    });
}

void fnReplace(sqlite3_context* ctx, int argc, Args argv) {
    // ASCII texts on their bytes; any other through the characters (replaceText).
    std::string_view text, from, to;
    // An empty search text must not reach the loop below: find would match it at the same place
    // again and again and the loop would not end.
    if (!asciiText(argv[0], &text) || !asciiText(argv[1], &from) || from.empty() ||
        !(argc <= 2 || isNull(argv[2]) || asciiText(argv[2], &to)))
        return replaceText(ctx, argc, argv);
    guarded(ctx, [&] {
        std::string out;
        out.reserve(text.size());
        for (size_t at = 0;;) {
            const size_t found = text.find(from, at);
            if (found == std::string_view::npos) {
                out.append(text.substr(at));
                break;
            }
            out.append(text.substr(at, found - at)).append(to);
            // Goes on after the part that was replaced, so inserted text is not searched again:
            // AAA with AA replaced by A gives AA.
            at = found + from.size();
        }
        resultBytes(ctx, out);
    });
}

void fnInitcap(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto s = textArg(argv[0], nlsOf(ctx));
        if (!s) return sqlite3_result_null(ctx);
        // The text is lowered first, then the first letter or digit after any other character is
        // raised. CAIXA D'AGUA becomes Caixa D'Agua. In 2ND the digit opens the word, so the
        // result is 2nd.
        QString out = s->toLower();
        bool wordStart = true;
        for (QChar& c : out) {
            if (c.isLetterOrNumber()) {
                if (wordStart) c = c.toUpper();
                wordStart = false;
            } else {
                wordStart = true;
            }
        }
        resultText(ctx, out);
    });
}

void fnUpper(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto s = textArg(argv[0], nlsOf(ctx));
        s ? resultText(ctx, s->toUpper()) : sqlite3_result_null(ctx);
    });
}

void fnLower(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto s = textArg(argv[0], nlsOf(ctx));
        s ? resultText(ctx, s->toLower()) : sqlite3_result_null(ctx);
    });
}

void trimSides(sqlite3_context* ctx, int argc, Args argv, bool leading, bool trailing) {
    guarded(ctx, [&] {
        // Blanks cut from an ASCII text where they lie (most texts), without making it a text of characters.
        std::string_view ascii;
        if (argc == 1 && asciiText(argv[0], &ascii)) {
            if (leading)
                while (!ascii.empty() && ascii.front() == ' ') ascii.remove_prefix(1);
            if (trailing)
                while (!ascii.empty() && ascii.back() == ' ') ascii.remove_suffix(1);
            // Text made of blanks alone is empty by now, and resultBytes turns that into null.
            return resultBytes(ctx, ascii);
        }
        const NlsSettings& nls = nlsOf(ctx);
        const auto s = textArg(argv[0], nls);
        // The second argument is a set of characters and not a word: LTRIM('xyxAB', 'xy') leaves
        // AB.
        const auto set = argc > 1 ? textArg(argv[1], nls) : std::optional<QString>(QStringLiteral(" "));
        if (!s || !set) return sqlite3_result_null(ctx);
        qsizetype begin = 0, end = s->size();
        if (leading)
            while (begin < end && set->contains(s->at(begin))) ++begin;
        if (trailing)
            while (end > begin && set->contains(s->at(end - 1))) --end;
        resultText(ctx, s->mid(begin, end - begin));
    });
}

void fnTrim(sqlite3_context* ctx, int argc, Args argv) { trimSides(ctx, argc, argv, true, true); }
void fnLtrim(sqlite3_context* ctx, int argc, Args argv) { trimSides(ctx, argc, argv, true, false); }
void fnRtrim(sqlite3_context* ctx, int argc, Args argv) { trimSides(ctx, argc, argv, false, true); }

void fnLength(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        if (isNull(argv[0])) return sqlite3_result_null(ctx);
        if (sqlite3_value_type(argv[0]) == SQLITE_BLOB)
            return sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        // Counts UTF-16 units, so a character outside the basic plane counts as two. A number is
        // measured by its text.
        sqlite3_result_int64(ctx, textArg(argv[0], nlsOf(ctx))->size());
    });
}

// The pieces joined as UTF-8: ASCII texts and whole numbers as they are, any other through its text.
void fnConcat(sqlite3_context* ctx, int argc, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        std::string out;
        for (int i = 0; i < argc; ++i) {
            sqlite3_value* v = argv[i];
            std::string_view ascii;
            // A null adds nothing, as in Oracle, where SQLite's own || operator would make the
            // whole result null. If all pieces are null, out stays empty and the result is null.
            if (isNull(v)) continue;
            if (asciiText(v, &ascii)) {
                out.append(ascii);
            } else if (sqlite3_value_type(v) == SQLITE_INTEGER) {
                // The longest 64-bit integer takes 20 characters with its sign.
                char digits[24];
                const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(v)).ptr;
                out.append(digits, end);
            } else {
                const QByteArray utf8 = textArg(v, nls)->toUtf8();
                out.append(utf8.constData(), size_t(utf8.size()));
            }
        }
        resultBytes(ctx, out);
    });
}

// ---------------------------------------------------------------------------------------------
// Dates.

void fnAddMonths(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto date = dateArg(argv[0], nls);
        const auto months = integerArg(argv[1], nls);
        if (!date || !months) return sqlite3_result_null(ctx);
        // The time of day is split off so that the month arithmetic works on whole days, and it is
        // added back at the end.
        const double day = std::floor(*date);
        const QDate d = QDate::fromJulianDay(qint64(day));
        // Moves from the first of the month, a day that exists in each month, and picks the day
        // afterwards. 31 January 2024 plus 1 month gives 29 February, and 28 February 2023 plus 1
        // month gives 31 March.
        const QDate first = QDate(d.year(), d.month(), 1).addMonths(int(*months));
        // the last day of a month stays the last day; a day the target month lacks becomes its last
        const int dayOfMonth =
            d.day() == d.daysInMonth() ? first.daysInMonth() : std::min(d.day(), first.daysInMonth());
        sqlite3_result_double(ctx, double(first.toJulianDay() + dayOfMonth - 1) + (*date - day));
    });
}

void fnLastDay(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto date = dateArg(argv[0], nlsOf(ctx));
        if (!date) return sqlite3_result_null(ctx);
        const double day = std::floor(*date);
        const QDate d = QDate::fromJulianDay(qint64(day));
        // Moves the day and keeps the time of day as it was.
        sqlite3_result_double(ctx, day + (d.daysInMonth() - d.day()) + (*date - day));
    });
}

void fnMonthsBetween(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto d1 = dateArg(argv[0], nls), d2 = dateArg(argv[1], nls);
        if (!d1 || !d2) return sqlite3_result_null(ctx);
        const double day1 = std::floor(*d1), day2 = std::floor(*d2);
        const QDate a = QDate::fromJulianDay(qint64(day1)), b = QDate::fromJulianDay(qint64(day2));
        // Signed, so the count is negative when the first date lies in an earlier month.
        const int months = (a.year() - b.year()) * 12 + (a.month() - b.month());
        // same day of the month, or both last days: whole months; else the rest over a 31-day month
        if (a.day() == b.day() || (a.day() == a.daysInMonth() && b.day() == b.daysInMonth()))
            return sqlite3_result_double(ctx, months);
        // 15 March against 1 March, both at midnight, is 14 / 31, about 0.45. The time of day
        // counts here, while the whole-month case above leaves it out.
        const double rest = ((a.day() + (*d1 - day1)) - (b.day() + (*d2 - day2))) / 31.0;
        sqlite3_result_double(ctx, months + rest);
    });
}

// ---------------------------------------------------------------------------------------------
// WM_CONCAT: the distinct non-null values, comma separated, in the order met.

struct ConcatState {
    // values holds the order and seen answers whether a text was met before; the step adds to both
    // together, and the result is built from values.
    QStringList values;
    QSet<QString> seen;
};

void wmConcatStep(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        // SQLite hands out zero-filled raw memory for each group and frees it without running
        // destructors, so it holds just a pointer. The object is made at the first non-null value
        // and deleted in wmConcatFinal.
        auto** slot = static_cast<ConcatState**>(sqlite3_aggregate_context(ctx, sizeof(ConcatState*)));
        if (!slot) return sqlite3_result_error_nomem(ctx);
        const auto s = textArg(argv[0], nlsOf(ctx));
        if (!s) return;
        if (!*slot) *slot = new ConcatState;
        if (!(*slot)->seen.contains(*s)) {
            (*slot)->seen.insert(*s);
            (*slot)->values << *s;
        }
    });
}

void wmConcatFinal(sqlite3_context* ctx) {
    // Size 0 asks for the group's memory without creating it, so slot is null when no row was
    // stepped. A group with nothing but nulls has the memory but no object, and gives null as
    // well.
    auto** slot = static_cast<ConcatState**>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot) return sqlite3_result_null(ctx);
    resultText(ctx, (*slot)->values.join(','));
    delete *slot;
    *slot = nullptr;
}

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);

// One row of the table in registerOracleFunctions. When maxArgs is -1, SQLite accepts any count
// and minArgs is not enforced at registration.
struct Registration {
    const char* name;
    int minArgs;
    int maxArgs;  // -1: any number
    bool deterministic;
    ScalarFn fn;
};

}  // namespace

namespace {
// Powers of ten up to 1e22 are exact as doubles, so multiplying or dividing by one of them rounds
// a single time.
const double kPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// floor(log10(a)) for 0 < a < 1e15, as std::log10 gives it: read from a table of powers of ten, with
// the logarithm itself asked only where `a` lies so near a power of ten that its rounding decides the
// answer (every value an amount or a rate takes is far from one; a logarithm per value was most of the
// cost of a list's decimal arithmetic).
// The exponent from the table, or false where `a` is too near a power of ten for it (or out of its range).
bool tableExponent(double a, int* exponent) {
    static const double kPowers[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3,
                                     1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kFirst = -8;
    constexpr int kCount = int(sizeof kPowers / sizeof *kPowers);
    constexpr double kMargin = 1e-12;  // far beyond the logarithm's error of a few units in the last place
    // Keeps a strictly inside the table, so that both i and i + 1 below are valid subscripts.
    if (a > kPowers[0] * (1 + kMargin) && a < kPowers[kCount - 1]) {
        // upper_bound finds the first power above a, and the one before it gives the exponent. For
        // 123.45 that is 1e2 at subscript 10, and -8 + 10 = 2.
        int i = int(std::upper_bound(kPowers, kPowers + kCount, a) - kPowers) - 1;
        // An exact power such as 100 fails this test as well and is left to the logarithm.
        if (a > kPowers[i] * (1 + kMargin) && a < kPowers[i + 1] * (1 - kMargin)) {
            *exponent = kFirst + i;
            return true;
        }
    }
    return false;
}

int decimalExponent(double a) {
    int exponent = 0;
    return tableExponent(a, &exponent) ? exponent : int(std::floor(std::log10(a)));
}

// The 15-digit decimal nearest to `a` (0 < a < 1e15) as units x 10^-scale, when `a` lies within two
// units in the last place of that decimal's double (binary noise of a decimal computation); else
// false, and a quotient such as 455 / 15 keeps all its digits. `near` receives the decimal's double.
bool nearDecimal(double a, double* near, qint64* units, int* scale) {
    // Number of places that brings 15 digits left of the point. For 28.999999999999996 the
    // exponent is 1 and k is 13; the scaled value rounds to 29 followed by 13 zeros, which divides
    // back to 29, one unit away from a. After trimming, the result is 29 with scale 0.
    int k = 14 - decimalExponent(a);
    // kPowersOf10 ends at 1e22, the last exact power, so smaller values cannot use it.
    if (k > 22) {
        // below 1e-8: through the digits
        const Decimal d = toDecimal(a);
        const double back = toDouble(d);
        if (std::fabs(back - a) > 2 * (std::nextafter(a, INFINITY) - a)) return false;
        const int s = int(d.digits.size()) - d.point;
        if (s > 18) return false;
        qint64 m = 0;
        for (char c : d.digits) m = m * 10 + (c - '0');
        *near = back;
        *units = m;
        *scale = s;
        return true;
    }
    double scaled = a * kPowersOf10[k];
    // Next to a power of ten the exponent can come out one too low, which leaves 16 digits; one
    // place fewer brings it back to 15.
    if (scaled >= 1e15 && k > 0) scaled = a * kPowersOf10[--k];
    const double m = std::nearbyint(scaled);
    const double back = m / kPowersOf10[k];
    // The distance to the next double above is one unit in the last place. 455 / 15 lies about
    // 32e-15 from its 15-digit decimal while its unit is about 3.6e-15, so it is refused.
    if (std::fabs(back - a) > 2 * (std::nextafter(a, INFINITY) - a)) return false;
    qint64 digits = qint64(m);
    // Drops trailing zeros to get the shortest pair: 0.25 arrives as 250000000000000 with k 15 and
    // leaves as 25 with scale 2.
    while (k > 0 && digits % 10 == 0) {
        digits /= 10;
        --k;
    }
    *near = back;
    *units = digits;
    *scale = k;
    return true;
}
}  // namespace

// Takes away binary noise and nothing else: 28.999999999999996 becomes 29, while 455 / 15 has no
// short decimal close enough and is returned as it was. Infinity, NaN, whole numbers and values
// from 1e15 on pass through.
double oracleDecimal(double value) {
    if (!std::isfinite(value)) return value;
    const double a = std::fabs(value);
    if (a >= 1e15 || a == std::trunc(a)) return value;
    double near = 0;
    qint64 units = 0;
    int scale = 0;
    if (!nearDecimal(a, &near, &units, &scale)) return value;
    return value < 0 ? -near : near;
}

// Splits a value into an integer and a count of decimal places: -0.25 gives -25 and 2. When it
// returns false the two outputs must not be used.
bool oracleScaledDecimal(double value, qint64* digits, int* scale) {
    if (!std::isfinite(value)) return false;
    const double a = std::fabs(value);
    // Below 2^53 a whole number held in a double converts to an integer exactly, so whole numbers
    // are accepted somewhat past the 1e15 limit that applies to fractions.
    if (a < 9007199254740992.0 && a == std::trunc(a)) {
        *digits = qint64(value);
        *scale = 0;
        return true;
    }
    if (a >= 1e15) return false;
    double near = 0;
    if (!nearDecimal(a, &near, digits, scale)) return false;
    if (value < 0) *digits = -*digits;
    return true;
}

// Does the work of oracleDecimal and oracleScaledDecimal in one go. decimal is filled on each
// path; digits and scale count only when the result is true.
bool oracleDecimalParts(double value, double* decimal, qint64* digits, int* scale) {
    *decimal = value;
    if (!std::isfinite(value)) return false;
    const double a = std::fabs(value);
    if (a == std::trunc(a)) {
        if (a >= 9007199254740992.0) return false;
        *digits = qint64(value);
        *scale = 0;
        return true;
    }
    if (a >= 1e15) return false;
    double near = 0;
    qint64 units = 0;
    int k = 0;
    if (!nearDecimal(a, &near, &units, &k)) return false;
    *decimal = value < 0 ? -near : near;
    // Next to a power of ten the decimal's own digits are read again, as oracleScaledDecimal reads them.
    int exponent = 0;
    // Where the table gives no exponent it came from the logarithm, and a value and its cleaned
    // decimal can then be scaled differently. Reading the decimal itself gives the same pair a
    // later call on that decimal would give.
    if (near != std::trunc(near) && !tableExponent(near, &exponent)) return oracleScaledDecimal(*decimal, digits, scale);
    *digits = value < 0 ? -units : units;
    *scale = k;
    return true;
}

double oracleRound(double value, int decimals) { return roundOrTruncate(value, decimals, false); }

double oracleTrunc(double value, int decimals) { return roundOrTruncate(value, decimals, true); }

QString oracleToCharNumber(double value, const QString& mask, const NlsSettings& nls) {
    // An empty mask means none was given. A malformed one raises ORA-01481 while it is parsed.
    if (mask.isEmpty()) return plainNumberText(value, nls);
    return formatNumber(value, numberMaskOf(mask, nls));
}

// Raises ORA-01821 for text that is no date mask, whereas oracleToDate reports the same fault
// through its result.
QString oracleToCharDate(double julian, const QString& mask, const NlsSettings& nls) {
    return formatDate(julian, *dateMaskOrThrow(mask.isEmpty() ? nls.dateFormat : mask),
                      languageNamed(nls.dateLanguage));
}

// Bad text and a bad mask are reported by false and by the text in error, which is emptied on
// success. An unknown date language still raises, from languageNamed. julian is written on success
// alone.
bool oracleToDate(const QString& text, const QString& mask, const NlsSettings& nls, double* julian,
                  QString* error) {
    QString failure;
    const DateMask tokens =
        tokenizeDateMask(mask.isEmpty() ? nls.dateFormat : mask);
    if (!tokens)
        failure = QString::fromLatin1(kDateFormatNotRecognized);
    else if (text.trimmed().isEmpty())
        failure = nonNumeric();
    else
        failure = parseDate(text, *tokens, languageNamed(nls.dateLanguage), julian);
    if (error) *error = failure;
    return failure.isEmpty();
}

bool oracleToDate(const QString& text, const QString& mask, const NlsSettings& nls, double* julian) {
    return oracleToDate(text, mask, nls, julian, nullptr);
}

// False stands for text that does not fit, which fnToNumber turns into ORA-01722; a malformed mask
// raises instead.
bool oracleToNumber(const QString& text, const QString& mask, const NlsSettings& nls, double* value) {
    if (mask.isEmpty()) return parsePlainNumber(text, nls, value);
    return parseMaskedNumber(text, numberMaskOf(mask, nls), value);
}

// --- CHR and TRANSLATE (character codes and per-character replacement) -------------------------------------

// CHR(n): the character of that code (the NF-e texts strip CHR(13), CHR(10) and CHR(9)).
void fnChr(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
        const int code = sqlite3_value_int(argv[0]);
        // The code becomes a single UTF-16 unit, so CHR(199) is Ç.
        resultText(ctx, QString(QChar(char16_t(code))));
    });
}

// TRANSLATE(text, from, to): each character of `from` becomes the character at the same place in `to`, or
// disappears when `to` is shorter; null when any argument is null.
void fnTranslate(sqlite3_context* ctx, int, Args argv) {
    guarded(ctx, [&] {
        const auto s = textArg(argv[0], nlsOf(ctx));
        const auto from = textArg(argv[1], nlsOf(ctx));
        const auto to = textArg(argv[2], nlsOf(ctx));
        if (!s || !from || !to) return sqlite3_result_null(ctx);
        QString out;
        for (QChar c : *s) {
            // The first match counts, so a character repeated in from uses its first place.
            // TRANSLATE('A-B.C', '-.', '_') gives A_BC: the hyphen has a partner, the point has
            // none and is dropped.
            const int i = from->indexOf(c);
            if (i < 0)
                out += c;
            else if (i < to->size())
                out += (*to)[i];
        }
        resultText(ctx, out);
    });
}

// The settings are handed over as a pointer, so the object must outlive the functions on this
// connection. SQLite's own functions of the same name, such as LENGTH and UPPER, are replaced on
// this connection for the argument counts registered here.
void registerOracleFunctions(sqlite3* handle, const NlsSettings* nls) {
    // Deterministic only where the result depends on the arguments alone: not on the session's
    // NLS settings (read on every call) nor on the clock.
    static const Registration functions[] = {
        {"NVL", 2, 2, true, fnNvl},
        {"NVL2", 3, 3, true, fnNvl2},
        {"DECODE", 3, -1, false, fnDecode},
        {"GREATEST", 1, -1, false, fnGreatest},
        {"LEAST", 1, -1, false, fnLeast},
        {"CEIL", 1, 1, false, fnCeil},
        {"FLOOR", 1, 1, false, fnFloor},
        {"ABS", 1, 1, false, fnAbs},
        {"SIGN", 1, 1, false, fnSign},
        {"MOD", 2, 2, false, fnMod},
        {"ROUND", 1, 2, false, fnRound},
        {"TRUNC", 1, 2, false, fnTrunc},
        {"TO_CHAR", 1, 3, false, fnToChar},
        {"TO_DATE", 1, 3, false, fnToDate},
        {"TO_NUMBER", 1, 3, false, fnToNumber},
        {"LPAD", 2, 3, false, fnLpad},
        {"RPAD", 2, 3, false, fnRpad},
        {"SUBSTR", 2, 3, false, fnSubstr},
        {"INSTR", 2, 4, false, fnInstr},
        {"REPLACE", 2, 3, false, fnReplace},
        {"INITCAP", 1, 1, false, fnInitcap},
        {"UPPER", 1, 1, false, fnUpper},
        {"LOWER", 1, 1, false, fnLower},
        {"TRIM", 1, 2, false, fnTrim},
        {"LTRIM", 1, 2, false, fnLtrim},
        {"RTRIM", 1, 2, false, fnRtrim},
        {"LENGTH", 1, 1, false, fnLength},
        {"ORA_CONCAT", 1, -1, false, fnConcat},
        {"ADD_MONTHS", 2, 2, false, fnAddMonths},
        {"LAST_DAY", 1, 1, false, fnLastDay},
        {"MONTHS_BETWEEN", 2, 2, false, fnMonthsBetween},
    };
    void* userData = const_cast<NlsSettings*>(nls);
    auto check = [handle](int rc, const char* name) {
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register SQL function ") + name + ": " +
                                     sqlite3_errmsg(handle));
    };
    for (const Registration& r : functions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        // TO_CHAR goes through the loop for 1, 2 and 3 arguments, which lets SQLite itself refuse
        // other counts. For a function of any count the loop runs once with n = -1.
        const int first = r.maxArgs < 0 ? -1 : r.minArgs;
        const int last = r.maxArgs < 0 ? -1 : r.maxArgs;
        for (int n = first; n <= last; ++n)
            check(sqlite3_create_function_v2(handle, r.name, n, flags, userData, r.fn, nullptr, nullptr,
                                             nullptr),
                  r.name);
    }
    // Passing null for the scalar callback and giving a step and a final one is what makes this an
    // aggregate.
    check(sqlite3_create_function_v2(handle, "WM_CONCAT", 1, SQLITE_UTF8, userData, nullptr, wmConcatStep,
                                     wmConcatFinal, nullptr),
          "WM_CONCAT");
    check(sqlite3_create_function_v2(handle, "CHR", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, userData, fnChr,
                                     nullptr, nullptr, nullptr),
          "CHR");
    check(sqlite3_create_function_v2(handle, "TRANSLATE", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, userData,
                                     fnTranslate, nullptr, nullptr, nullptr),
          "TRANSLATE");
    registerOracleArithmetic(handle, nls);
}

}  // namespace db
