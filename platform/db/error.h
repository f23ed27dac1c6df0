#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// An error of the database or of one of its routines. `code` is the engine's code (SQLite's extended
// result code, or the Oracle-style number a routine raised, e.g. 20001); `text` is the engine's text.
// what() is the text the user and the error window see ("ORA-20001: ..." for routine errors).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int code, const QString& text);
    int code() const { return code_; }
    const QString& text() const { return text_; }

private:
    int code_;
    QString text_;
};

// A value that does not convert to its field's type ("abc" for a number, 31/02/2026 for a date). The input
// controls refuse it with the field's caption; elsewhere it reads as the engine's text.
class ConversionError : public DatabaseError {
public:
    ConversionError(const QString& value, const QString& fieldName);
    const QString& value() const { return value_; }

private:
    QString value_;
};

// Raised by a routine with Oracle's application-error convention: the message reads "ORA-<code>: <text>".
[[noreturn]] void raiseApplicationError(int code, const QString& text);

}  // namespace db
