#include "platform/db/error.h"

namespace db {

DatabaseError::DatabaseError(int code, const QString& text)
    : std::runtime_error(text.toStdString()), code_(code), text_(text) {}

void raiseApplicationError(int code, const QString& text) {
    const int shown = code < 0 ? -code : code;
    throw DatabaseError(shown, QString("ORA-%1: %2").arg(shown, 5, 10, QChar('0')).arg(text));
}

}  // namespace db
