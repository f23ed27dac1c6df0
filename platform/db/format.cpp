/*
 * Turns numbers and dates into display or storage text, reads such text back, and splits or joins
 * lines. formatFloat picks a section of the format by the sign of the value, and formatSection
 * fills that section's digit places with digits already rounded by roundedDecimalText. numberText
 * gives the plain text with a point, and floatToStr puts the display separator into it. Dates go
 * through Qt: formatDateTime rewrites the pattern for QLocale, while strToDateTime tries a fixed
 * list of patterns. Nothing is kept between calls except constants built on first use.
 */
#include "platform/db/format.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/db/oracle_functions.h"

namespace db {

// One constant instance built on the first call; the reference stays valid until the program ends,
// so the header can use it as a default argument.
const FormatSettings& formatSettings() {
    static const FormatSettings fs;
    return fs;
}

QString roundedDecimalText(double v, int decimals);

namespace {

// Splits a format into its sections (positive;negative;zero), honouring quoted literals.
QStringList sections(const QString& format) {
    // The quotes stay in the pieces because formatSection parses them again. The last piece is
    // added even when empty, so there is at least one section and secs[0] in formatFloat exists.
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            cur += c;
            continue;
        }
        if (c == ';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Works on the magnitude: a minus comes from formatFloat or from a literal in the negative
// section. With "#,##0.00", 1234.5 is rounded to "1234.50", split into "1234" and "50", grouped to
// "1.234" and returned as "1.234,50".
QString formatSection(const QString& sec, double value, const FormatSettings& fs) {
    // Find the number picture: the span from the first to the last of "#0,." outside literals.
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c == '#' || c == '0' || c == ',' || c == '.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    auto literal = [](const QString& s) {
        QString out;
        QChar quote;
        for (QChar c : s) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                else
                    out += c;
                continue;
            }
            if (c == '"' || c == '\'') {
                quote = c;
                continue;
            }
            out += c;
        }
        return out;
    };
    // With no number picture the section is text alone and the value does not show.
    if (first < 0) return literal(sec);
    const QString picture = sec.mid(first, last - first + 1);
    // In "Total:,0" the picture is ",0" and the prefix "Total:"; in "##0.00 %" the suffix is " %".
    const QString prefix = literal(sec.left(first));
    const QString suffix = literal(sec.mid(last + 1));

    // The picture's parts: digit places ('0' always shown, '#' only when needed) and the literals between
    // them, before and after the decimal point.
    struct Part {
        QChar place;  // '0' or '#'; null for a literal
        QString text; // the literal
    };
    QList<Part> intParts, fracParts;
    bool grouping = false, afterDot = false;
    {
        QChar q;
        for (QChar c : picture) {
            QList<Part>& parts = afterDot ? fracParts : intParts;
            // Neighbouring literal characters join into one part, so they show or vanish together.
            auto addLiteral = [&] {
                if (!parts.isEmpty() && parts.last().place.isNull()) parts.last().text += c;
                else parts.append({QChar(), QString(c)});
            };
            if (!q.isNull()) {
                if (c == q) q = QChar();
                else addLiteral();
                continue;
            }
            // A comma asks for grouping wherever it stands in the picture. Only the first point
            // divides it; a further one falls through to the literals.
            if (c == '"' || c == '\'') q = c;
            else if (c == ',') grouping = true;
            else if (c == '.' && !afterDot) afterDot = true;
            else if (c == '0' || c == '#') parts.append({c, {}});
            else addLiteral();
        }
    }
    // A null `place` counts digit places of both kinds. Literals count as zero, which is how
    // hasLiteral notices them.
    auto countPlaces = [](const QList<Part>& parts, QChar place) {
        int n = 0;
        for (const Part& p : parts) n += p.place.isNull() ? 0 : (place.isNull() || p.place == place);
        return n;
    };
    auto hasLiteral = [&](const QList<Part>& parts) { return countPlaces(parts, {}) < parts.size(); };
    // The '0' places set the fewest digits shown, and all decimal places together the most: "0.0#"
    // gives minFrac 1 and maxFrac 2, so 1.5 is rounded to "1.50" and then cut to one decimal.
    const int minInt = countPlaces(intParts, '0');
    const int minFrac = countPlaces(fracParts, '0');
    const int maxFrac = countPlaces(fracParts, {});

    double v = std::fabs(value);
    const QString digits = roundedDecimalText(v, maxFrac);
    QString ip = digits, fp;
    const int d = digits.indexOf('.');
    if (d >= 0) {
        ip = digits.left(d);
        fp = digits.mid(d + 1);
    }
    while (fp.size() > minFrac && fp.endsWith('0')) fp.chop(1);
    // Without a '0' before the point a zero whole part vanishes: "#.##" shows 0.5 as ",5".
    if (ip == "0" && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend('0');
    if (hasLiteral(intParts)) {
        // The digits fill the places from the right, the first place taking any the picture has no room
        // for; a literal shows only between digits shown.
        QString out;
        // j is the next digit to place, moving left. With "00000000-0", 1234567 is first padded to
        // "001234567"; the last place takes the 7, the hyphen follows, and the rest gives
        // "00123456-7". Grouping is not applied on this path.
        int j = int(ip.size()) - 1;
        int places = countPlaces(intParts, {});
        for (int i = int(intParts.size()) - 1; i >= 0; --i) {
            const Part& p = intParts[i];
            if (p.place.isNull()) {
                if (j >= 0 && !out.isEmpty()) out.prepend(p.text);
                continue;
            }
            // The leftmost place takes every digit still left, so "0-0" shows 1234 as "123-4" and
            // no high digit is lost.
            if (--places == 0) {
                out.prepend(ip.left(j + 1));
                j = -1;
            } else if (j >= 0) {
                out.prepend(ip[j--]);
            }
        }
        if (j >= 0) out.prepend(ip.left(j + 1));  // a picture of literals and grouping only
        ip = out;
    } else if (grouping && ip.size() > 3) {
        QString g;
        int count = 0;
        for (int i = ip.size() - 1; i >= 0; --i) {
            g.prepend(ip[i]);
            // The test on i keeps a separator from leading the number: 123456 becomes "123.456",
            // not ".123.456".
            if (++count % 3 == 0 && i > 0) g.prepend(fs.thousandSeparator);
        }
        ip = g;
    }
    if (hasLiteral(fracParts) && !fp.isEmpty()) {
        // The decimals fill the places from the left; a literal shows only between decimals shown.
        QString out;
        int k = 0;
        for (const Part& p : fracParts) {
            if (p.place.isNull()) {
                if (k > 0 && k < fp.size()) out += p.text;
            } else if (k < fp.size()) {
                out += fp[k++];
            }
        }
        fp = out;
    }
    QString number = ip;
    // The separator appears only when decimals remain, so "0.##" shows 3 as "3".
    if (!fp.isEmpty()) number += fs.decimalSeparator + fp;
    // Reached for instance by zero under "#", where both parts have been emptied.
    if (number.isEmpty()) number = "0";
    return prefix + number + suffix;
}

}  // namespace

QString roundedDecimalText(double v, int decimals) {
    // The shortest decimal text of the value (15 significant digits), rounded half away from zero on
    // that text: 2.675 shows as 2,68 as the user typed it, not as the binary 2.67499999...
    const bool neg = v < 0;
    // This longer form stays only when the 15-digit text has an exponent, as for 1e15; the steps
    // below need plain digits around a point.
    QString s = QString::number(std::fabs(v), 'f', 17);
    {
        const QString g = QString::number(std::fabs(v), 'g', 15);
        if (!g.contains('e')) s = g;
    }
    int dot = s.indexOf('.');
    if (dot < 0) {
        s += '.';
        dot = s.size() - 1;
    }
    QString ip = s.left(dot), fp = s.mid(dot + 1);
    // For 2.675 and 2 decimals, fp is "675" and its third digit, 5, rounds up; "267" becomes "268"
    // and is split again into "2" and "68".
    if (fp.size() > decimals) {
        const bool up = fp[decimals] >= '5';
        fp = fp.left(decimals);
        if (up) {
            // Both parts are joined so that a carry can run from the decimals into the whole part.
            QString all = ip + fp;
            int i = all.size() - 1;
            while (i >= 0) {
                if (all[i] == '9') {
                    all[i] = '0';
                    --i;
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            // Every digit was a 9: 9.995 at 2 decimals gives "999", then "000", then "1000".
            // Splitting from the right leaves "10" and "00".
            if (i < 0) all.prepend('1');
            ip = all.left(all.size() - decimals);
            fp = all.right(decimals);
        }
    }
    while (fp.size() < decimals) fp += '0';
    QString out = ip.isEmpty() ? "0" : ip;
    if (decimals > 0) out += "." + fp;
    return neg ? "-" + out : out;
}

QString formatFloat(const QString& format, double value, const FormatSettings& fs) {
    if (format.isEmpty()) return floatToStr(value, fs);
    const QStringList secs = sections(format);
    // Decimal rounding half away from zero before choosing the section.
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty()) return formatSection(secs[1], value, fs);
    // An empty section counts as absent, here and for negatives, so the value falls back to the
    // first section.
    if (value == 0 && secs.size() >= 3 && !secs[2].isEmpty()) return formatSection(secs[2], value, fs);
    const QString text = formatSection(secs[0], value, fs);
    if (value < 0) {
        // Only a minus when something non-zero is shown.
        static const QRegularExpression nonZero("[1-9]");
        // Thus -0.001 under "0.00" shows "0,00", while -5 shows "-5,00".
        if (nonZero.match(text).hasMatch()) return "-" + text;
    }
    return text;
}

QString numberText(double value) {
    // A decimal of at most 15 significant digits between a thousandth and 1e14 (an amount, a rate, a
    // quantity) is its own digits with the point in place: what the 15 significant digits below write,
    // without the general conversion.
    const double magnitude = std::fabs(value);
    // The value equals digits x 10^-scale: 12345 with scale 1 stands for 1234.5.
    qint64 digits = 0;
    int scale = 0;
    if (magnitude >= 1e-3 && magnitude < 1e14 && oracleScaledDecimal(value, &digits, &scale) && scale <= 18) {
        char text[48];
        // The sign is written apart so that `count` covers digits only. A qint64 has at most 19 of
        // them, so the buffer cannot overflow.
        char* end = std::to_chars(text, text + sizeof text, digits < 0 ? -digits : digits).ptr;
        const int count = int(end - text);
        QString s;
        s.reserve(count + scale + 3);
        if (digits < 0) s += u'-';
        if (scale == 0) {
            s += QLatin1String(text, count);
        } else if (scale >= count) {
            // With digits 5 and scale 2, one zero pads the gap and the text is "0.05".
            s += QLatin1String("0.");
            s += QString(scale - count, u'0');
            s += QLatin1String(text, count);
        } else {
            s += QLatin1String(text, count - scale);
            s += u'.';
            s += QLatin1String(text + count - scale, scale);
        }
        return s;
    }
    // Zero, values outside the range above and those oracleScaledDecimal does not take apart come
    // here.
    QString s = QString::number(value, 'g', 15);
    if (!s.contains('e')) return s;
    // Writes out what 'g' gave with an exponent: 1e15 becomes "1000000000000000" once the zeros
    // and the point are cut.
    s = QString::number(value, 'f', 15);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

QString floatToStr(double value, const FormatSettings& fs) {
    QString s = numberText(value);
    s.replace('.', fs.decimalSeparator);
    return s;
}

bool strToFloat(const QString& text, double* value) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // A comma makes every dot a grouping mark, so "1.234,56" is read as 1234.56. Without a comma
    // the dot is the decimal point, and "1.234" is 1.234.
    if (t.contains(',')) {
        t.remove('.');
        t.replace(',', '.');
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // `value` may be null when only the check is wanted, and it is left untouched on failure.
    if (ok && value) *value = v;
    return ok;
}

QString formatDateTime(const QString& format, const QDateTime& value) {
    // Translate the windows' format letters into Qt's ("nn" minutes, "mm" after "h" is minutes too).
    QString qt;
    QString f = format;
    int i = 0;
    bool afterHour = false;
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        int run = 1;
        while (i + run < f.size() && f[i + run].toLower() == c) ++run;
        if (c == '"' || c == '\'') {
            // A quote that is never closed takes the rest of the format as literal text.
            const int end = f.indexOf(f[i], i + 1);
            const QString lit = end < 0 ? f.mid(i + 1) : f.mid(i + 1, end - i - 1);
            qt += "'" + lit + "'";
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        switch (c.unicode()) {
            case 'd': qt += QString(run > 4 ? 4 : run, 'd'); break;
            case 'y': qt += run <= 2 ? "yy" : "yyyy"; break;
            case 'h': qt += QString(std::min(run, 2), 'h'); afterHour = true; break;
            case 'n': qt += QString(std::min(run, 2), 'm'); break;
            case 's': qt += QString(std::min(run, 2), 's'); break;
            case 'z': qt += "zzz"; break;
            // In "dd/mm/yyyy hh:mm" the first "mm" becomes Qt's "MM" (month) and the second stays
            // "mm" (minutes).
            case 'm': qt += afterHour ? QString(std::min(run, 2), 'm') : QString(std::min(run, 4), 'M'); break;
            default:
                // Other letters are quoted so that Qt does not read them as pattern codes of its
                // own.
                if (c.isLetter()) qt += "'" + f.mid(i, run) + "'";
                else qt += f.mid(i, run);
        }
        // Only hours, minutes, colons and blanks keep the hour context; in "hh:mm dd/mm" the "d"
        // ends it, so the last "mm" is the month again.
        if (c != 'h' && c != 'm' && c != ':' && c != ' ') afterHour = afterHour && c == 'n';
        i += run;
    }
    // The fixed locale makes day and month names Portuguese whatever the machine's settings.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(value, qt);
}

bool strToDateTime(const QString& text, QDateTime* value) {
    static const char* formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy",
                                    "dd/MM/yy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    const QString t = text.trimmed();
    for (const char* f : formats) {
        // The whole text must fit a pattern, and the first fit wins; a pattern without a time
        // gives midnight.
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            // Qt reads a two-digit year as 19xx. Years before 1950 move on a century, so "24" is
            // 2024 and "75" stays 1975.
            if (QString::fromLatin1(f).contains("yy") && !QString::fromLatin1(f).contains("yyyy") &&
                dt.date().year() < 1950)
                dt = dt.addYears(100);
            if (value) *value = dt;
            return true;
        }
    }
    return false;
}

std::vector<QStringView> splitLineViews(QStringView text) {
    std::vector<QStringView> lines;
    splitLineViews(text, &lines);
    return lines;
}

void splitLineViews(QStringView text, std::vector<QStringView>* into) {
    std::vector<QStringView>& lines = *into;
    // Clearing a vector keeps its capacity, so a reused one need not allocate again.
    lines.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') continue;
        lines.push_back(text.sliced(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    // Added even when nothing is left, so an empty text gives one empty line.
    lines.push_back(text.sliced(start));
}

QString joinLines(const QStringList& lines, QStringView separator) {
    if (lines.isEmpty()) return {};
    // Must match exactly what the loop copies, since the text is allocated uninitialized: "a" and
    // "bc" with ", " need 2 + 3 = 5 characters.
    qsizetype size = separator.size() * (lines.size() - 1);
    for (const QString& l : lines) size += l.size();
    QString text(size, Qt::Uninitialized);
    QChar* at = text.data();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) at = std::copy_n(separator.data(), separator.size(), at);
        at = std::copy_n(lines[i].constData(), lines[i].size(), at);
    }
    return text;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    // Each line is copied, so the result does not depend on `text` staying alive.
    for (QStringView line : splitLineViews(text)) lines << line.toString();
    return lines;
}

}  // namespace db
