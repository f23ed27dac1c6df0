#pragma once
// Number and date formatting as the windows' display formats have it, with Brazilian separators
// (decimal comma, dot grouping): ",0.00", "###,###,##0.00", "#,0.00;-#,0.00", "Total:,0", "##0.00 %",
// "dd/mm/yyyy hh:nn". In a format "," asks for grouping and "." marks the decimals, whatever the
// separators shown; any other character among the digit places ("00000000-0") is written between the digits.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

namespace db {

struct FormatSettings {
    QChar decimalSeparator = ',';
    QChar thousandSeparator = '.';
    QString shortDateFormat = "dd/mm/yyyy";
};

const FormatSettings& formatSettings();

QString formatFloat(const QString& format, double value, const FormatSettings& fs = formatSettings());
// Date/time format as the windows write it ("dd/mm/yyyy", "hh:nn:ss", "dd/mm/yy hh:nn"; "nn" is minutes).
QString formatDateTime(const QString& format, const QDateTime& value);
// The value with exactly `decimals` decimals ("." separator), rounded half away from zero on its
// shortest decimal text.
QString roundedDecimalText(double value, int decimals);
// The text's lines, split at CR LF, LF or CR alone (a final break leaves an empty last line).
QStringList splitLines(const QString& text);
// The same lines where they lie in `text` (valid while it is).
std::vector<QStringView> splitLineViews(QStringView text);
// The same into `lines` (emptied first), whose room a caller may keep from one text to the next.
void splitLineViews(QStringView text, std::vector<QStringView>* lines);
// The lines joined with `separator` between them, as QStringList::join joins them, copied once each into a
// text made at its final size.
QString joinLines(const QStringList& lines, QStringView separator);
// An ASCII text without the blanks QString::trimmed takes off it (space, tab, line feed, vertical tab, form
// feed, carriage return).
inline std::string_view trimmedAscii(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}
// Plain text of a number: shortest form, decimal comma, no grouping (FloatToStr).
QString floatToStr(double value, const FormatSettings& fs = formatSettings());
// A number as text for storage, SQL, JSON or a file: every digit the double holds (15 significant), a
// "." separator, never an exponent, integers without ".0" (1234567 -> "1234567", 0.1 + 0.2 -> "0.3").
QString numberText(double value);
// Text to number accepting the decimal comma ("1.234,56", "12,5") and a plain "12.5".
bool strToFloat(const QString& text, double* value);
// "dd/mm/yyyy[ hh:nn[:ss]]" to a date-time.
bool strToDateTime(const QString& text, QDateTime* value);

}  // namespace db
