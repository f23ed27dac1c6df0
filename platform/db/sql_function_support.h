#pragma once
// What every SQL function registered on the engine reads its arguments with: the session's NLS
// settings (the function's user data), Oracle's NULL (an empty text is NULL), and errors handed back to
// the engine instead of thrown through it.
#include <sqlite3.h>

#include <QString>
#include <exception>

#include "platform/db/oracle_functions.h"

namespace db {

inline const NlsSettings& nlsOf(sqlite3_context* ctx) {
    static const NlsSettings defaults;
    const auto* nls = static_cast<const NlsSettings*>(sqlite3_user_data(ctx));
    return nls ? *nls : defaults;
}

inline bool isNull(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_NULL ||
           ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_value_bytes(v) == 0);
}

inline QString rawText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

template <class Fn>
void guarded(sqlite3_context* ctx, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace db
