#pragma once
// Display formats as the report designs and field definitions write them (FormatFloat / FormatDateTime
// style), with Brazilian separators: "." groups thousands and "," marks decimals. The process locale is
// never consulted or changed.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/format.h"

namespace report {

// Number and date formats are the database layer's (FormatFloat / FormatDateTime style): ",0.00",
// "#,0.00;-#,0.00", "Total:,0", "dd/mm/yyyy hh:nn", Portuguese month names.
using db::formatDateTime;
using db::formatFloat;

// How a value is shown and exported.
enum class ValueKind { Null, Float, Integer, Date, DateTime, Time, Bool, Text };
ValueKind valueKind(const QVariant& value);

// The text a field value shows: numbers through formatFloat, dates through formatDateTime when a format
// is given; without one, numbers in general form with a decimal comma, dates "dd/mm/yyyy" (plus
// " hh:nn:ss" when the time is not midnight). Null values show as "".
QString displayText(const QVariant& value, const QString& displayFormat = {});

// A value read as a number the way report sums and exports take it (strings with a decimal comma
// accepted); null and non-numeric text count 0.
double toNumber(const QVariant& value);

}  // namespace report
