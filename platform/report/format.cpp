/*
 * Classifies variants and turns them into display text or numbers. displayText takes its branch
 * from valueKind and leaves patterned output to the database layer's formatters, filling in a
 * default pattern for dates and times. toNumber checks the variant's type itself and answers 0
 * where no number can be read.
 */
#include "platform/report/format.h"

namespace report {
ValueKind valueKind(const QVariant& value) {
    // Tested before the type, because a null variant can still carry one, such as Int.
    if (!value.isValid() || value.isNull()) return ValueKind::Null;
    switch (value.typeId()) {
        case QMetaType::QDate:
            return ValueKind::Date;
        case QMetaType::QDateTime:
            return ValueKind::DateTime;
        case QMetaType::QTime:
            return ValueKind::Time;
        case QMetaType::Double:
        case QMetaType::Float:
            return ValueKind::Float;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            return ValueKind::Integer;
        case QMetaType::Bool:
            return ValueKind::Bool;
        default:
            return ValueKind::Text;
    }
}

QString displayText(const QVariant& value, const QString& displayFormat) {
    switch (valueKind(value)) {
        case ValueKind::Null:
            return {};
        case ValueKind::Date:
            return formatDateTime(displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : displayFormat,
                                  QDateTime(value.toDate(), QTime(0, 0)));
        case ValueKind::DateTime: {
            QDateTime dt = value.toDateTime();
            // An explicit format is applied as given, so the midnight shortcut below affects only
            // unformatted values.
            if (!displayFormat.isEmpty()) return formatDateTime(displayFormat, dt);
            return formatDateTime(dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                                           : QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                  dt);
        }
        case ValueKind::Time:
            // The formatter takes a date and time together; the fixed date is only a carrier and
            // stays invisible unless the format asks for date parts.
            return formatDateTime(displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : displayFormat,
                                  QDateTime(QDate(1899, 12, 30), value.toTime()));
        case ValueKind::Float:
            return formatFloat(displayFormat, value.toDouble());
        case ValueKind::Integer:
            // Without a format the digits come straight from the integer, with no detour through
            // double.
            if (displayFormat.isEmpty()) return value.toString();
            return formatFloat(displayFormat, value.toDouble());
        case ValueKind::Bool:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case ValueKind::Text:
            break;
    }
    return value.toString();
}

double toNumber(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return 0.0;
    double d = 0.0;
    // Strings take the database layer's parser, the rest QVariant's own conversion: true counts 1,
    // while a date has no conversion and counts 0.
    if (value.typeId() == QMetaType::QString) return db::strToFloat(value.toString().trimmed(), &d) ? d : 0.0;
    bool ok = false;
    d = value.toDouble(&ok);
    return ok ? d : 0.0;
}

}  // namespace report
