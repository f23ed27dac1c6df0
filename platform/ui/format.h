#pragma once
// Number display formats as the windows write them, with Brazilian separators: "#,0.00;-#,0.00",
// ",0.00;-R$ ,0.00", "##0.00 %", "Total:,0". Sections positive;negative;zero; '0' digit, '#' optional
// digit, '.' decimal point (shown as ","), ',' anywhere among the digits groups thousands (shown as "."),
// quoted or other characters are literal ('%' is literal too, no scaling). Rounding is half away from
// zero on the value's 15 significant digits.
#include <QString>

namespace ui {

QString formatFloat(double value, const QString& format);
// Plain display of a number: up to 15 significant digits, decimal comma, no grouping.
QString floatToText(double value);
// "1.234,56" / "1234,56" / "1234.56" -> 1234.56; false when not a number.
bool textToFloat(const QString& text, double* value);

}  // namespace ui
