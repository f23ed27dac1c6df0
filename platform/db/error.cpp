/*
 * Builds the database exceptions and their message texts, and throws routine errors under a
 * positive number.
 */
#include "platform/db/error.h"

namespace db {

DatabaseError::DatabaseError(int code, const QString& text)
    : std::runtime_error(text.toStdString()), code_(code), text_(text) {}

ConversionError::ConversionError(const QString& value, const QString& fieldName)
    : DatabaseError(0, QString("'%1' is not a valid value for field '%2'").arg(value, fieldName)), value_(value) {}

void raiseApplicationError(int code, const QString& text) {
    // The sign is dropped: -20001 shows as ORA-20001, and 942 as ORA-00942.
    const int shown = code < 0 ? -code : code;
    throw DatabaseError(shown, QString("ORA-%1: %2").arg(shown, 5, 10, QChar('0')).arg(text));
}

}  // namespace db
