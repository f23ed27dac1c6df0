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

// Raised by a routine with Oracle's application-error convention: the message reads "ORA-<code>: <text>".
[[noreturn]] void raiseApplicationError(int code, const QString& text);

}  // namespace db
