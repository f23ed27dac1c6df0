// Oracle's NUMBER arithmetic, aggregates and implicit conversions on the embedded engine.
//
// The mapper writes every binary + - * / of the SQL text as ORA_ADD/ORA_SUB/ORA_MUL/ORA_DIV and values
// bound for NUMBER and DATE columns as ORA_STORE_NUMBER/ORA_STORE_DATE. Each step works on the decimal
// value of its operands taken to 15 significant digits and hands back the nearest double of its decimal
// result, so 0.1 + 0.2 = 0.3 holds, 455 / 15 does not truncate, and an amount read back, grouped or
// compared is the decimal that was written. Whole numbers stay whole (exact up to 2^63) where Oracle's
// result is whole.
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/oracle_functions.h"
#include "platform/db/sql_function_support.h"

namespace db {

namespace {

const char* const kInvalidNumber = "ORA-01722: invalid number";
const char* const kDivisorZero = "ORA-01476: divisor is equal to zero";

struct Number {
    bool whole = false;  // an exact integer in `integer`
    qint64 integer = 0;
    double real = 0;
    // `real` as digits x 10^-scale, when known: found with the decimal itself (see scaledOf)
    enum class Parts : quint8 { Unknown, Known, None } parts = Parts::Unknown;
    qint64 digits = 0;
    int scale = 0;
    double value() const { return whole ? double(integer) : real; }
};

Number fromDouble(double d) {
    Number n;
    if (std::fabs(d) < 9007199254740992.0 && d == std::trunc(d)) {
        n.whole = true;
        n.integer = qint64(d);
    }
    n.real = d;
    return n;
}

// Text read as a number the way Oracle converts it implicitly: the session's decimal character.
Number parseNumber(const QString& text, const NlsSettings& nls) {
    double d = 0;
    if (!oracleToNumber(text, QString(), nls, &d)) throw std::runtime_error(kInvalidNumber);
    return fromDouble(oracleDecimal(d));
}

// The decimal of a double with its digits, kept for the last few doubles of the thread: the same amounts
// meet in several steps of a row and on many rows, and the decimal depends on nothing but the double.
Number decimalOf(double d) {
    struct Kept {
        quint64 bits = 0;
        bool used = false;
        Number number;
    };
    thread_local Kept kept[256];
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    Kept& k = kept[(bits ^ (bits >> 17) ^ (bits >> 37)) % 256];
    if (k.used && k.bits == bits) return k.number;
    Number n;
    n.parts = oracleDecimalParts(d, &n.real, &n.digits, &n.scale) ? Number::Parts::Known : Number::Parts::None;
    k.bits = bits;
    k.number = n;
    k.used = true;
    return n;
}

std::optional<Number> numberOf(sqlite3_value* v, const NlsSettings& nls) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER: {
            Number n;
            n.whole = true;
            n.integer = sqlite3_value_int64(v);
            n.real = double(n.integer);
            return n;
        }
        case SQLITE_FLOAT:
            return decimalOf(sqlite3_value_double(v));
        default:
            if (sqlite3_value_bytes(v) == 0) return std::nullopt;
            return parseNumber(rawText(v), nls);
    }
}

void resultNumber(sqlite3_context* ctx, const Number& n) {
    if (n.whole)
        sqlite3_result_int64(ctx, n.integer);
    else
        sqlite3_result_double(ctx, n.real);
}

void resultDecimal(sqlite3_context* ctx, double d) {
    if (!std::isfinite(d)) return sqlite3_result_error(ctx, "ORA-01426: numeric overflow", -1);
    sqlite3_result_double(ctx, oracleDecimal(d) + 0.0);
}

using Wide = __int128;

double wideToDouble(Wide total, int scale);

// The result total x 10^-scale of exact digits: a decimal of at most 15 digits is already the decimal its
// nearest double stands for.
void resultScaled(sqlite3_context* ctx, Wide total, int scale) {
    const Wide magnitude = total < 0 ? -total : total;
    if (magnitude < Wide(1000000000000000LL) && scale < 20) return sqlite3_result_double(ctx, wideToDouble(total, scale) + 0.0);
    resultDecimal(ctx, wideToDouble(total, scale));
}

Wide power10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The nearest double of total x 10^-scale.
double wideToDouble(Wide total, int scale) {
    const Wide magnitude = total < 0 ? -total : total;
    if (magnitude < (Wide(1) << 53)) {
        static const double p10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
        if (scale < int(sizeof p10 / sizeof *p10)) return double(total) / p10[scale];
    }
    if (magnitude == 0) return 0.0;
    std::string text;
    for (Wide m = magnitude; m > 0; m /= 10) text.push_back(char('0' + int(m % 10)));
    std::reverse(text.begin(), text.end());
    text += "e-";
    text += std::to_string(scale);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return total < 0 ? -d : d;
}

bool scaledOf(const Number& n, qint64* digits, int* scale) {
    if (n.whole) {
        *digits = n.integer;
        *scale = 0;
        return true;
    }
    if (n.parts != Number::Parts::Unknown) {
        *digits = n.digits;
        *scale = n.scale;
        return n.parts == Number::Parts::Known;
    }
    return oracleScaledDecimal(n.real, digits, scale);
}

enum class Op { Add, Sub, Mul, Div };

template <Op op>
void fnArithmetic(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const NlsSettings& nls = nlsOf(ctx);
        const auto a = numberOf(argv[0], nls);
        const auto b = numberOf(argv[1], nls);
        if (!a || !b) return sqlite3_result_null(ctx);
        if (op == Op::Div && b->value() == 0) throw std::runtime_error(kDivisorZero);
        if (a->whole && b->whole) {
            qint64 r = 0;
            bool overflow = false;
            switch (op) {
                case Op::Add:
                    overflow = __builtin_add_overflow(a->integer, b->integer, &r);
                    break;
                case Op::Sub:
                    overflow = __builtin_sub_overflow(a->integer, b->integer, &r);
                    break;
                case Op::Mul:
                    overflow = __builtin_mul_overflow(a->integer, b->integer, &r);
                    break;
                case Op::Div:
                    // A whole quotient stays whole; any other is the decimal one (7 / 2 = 3.5).
                    overflow = b->integer == -1 || a->integer % b->integer != 0;
                    if (!overflow) r = a->integer / b->integer;
                    break;
            }
            if (!overflow) return sqlite3_result_int64(ctx, r);
        }
        // Sums, differences and products of decimals are worked exactly on their digits.
        qint64 ma = 0, mb = 0;
        int ka = 0, kb = 0;
        if (op != Op::Div && scaledOf(*a, &ma, &ka) && scaledOf(*b, &mb, &kb)) {
            Wide x = ma, y = mb;
            int scale = 0;
            if (op == Op::Mul) {
                scale = ka + kb;
                return resultScaled(ctx, x * y, scale);
            }
            scale = std::max(ka, kb);
            x *= power10(scale - ka);
            y *= power10(scale - kb);
            return resultScaled(ctx, op == Op::Add ? x + y : x - y, scale);
        }
        const double x = a->value(), y = b->value();
        switch (op) {
            case Op::Add:
                return resultDecimal(ctx, x + y);
            case Op::Sub:
                return resultDecimal(ctx, x - y);
            case Op::Mul:
                return resultDecimal(ctx, x * y);
            case Op::Div:
                return resultDecimal(ctx, x / y);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// SUM and AVG: the decimal values added as whole numbers of their smallest unit, so a sum of
// amounts is the exact decimal sum (0.10 + 0.20 = 0.30) however many rows there are. A value too
// large or too fine for that (beyond 18 digits) sends the sum to plain doubles.

constexpr double kWideLimit = 1e36;

// The engine's aggregate memory is 8-byte aligned: the wide total is kept as bytes.
struct SumState {
    unsigned char totalBytes[sizeof(Wide)];
    double real;   // the same sum in doubles, used once the exact one is given up
    double rest;   // the values that are no decimal of 18 digits or fewer
    qint64 count;  // non-null values
    int scale;     // total counts units of 10^-scale
    bool inexact;
    bool anyReal;  // a non-integer value was added: the result is REAL
};

Wide totalOf(const SumState& s) {
    Wide total;
    std::memcpy(&total, s.totalBytes, sizeof total);
    return total;
}

void addTo(SumState& s, sqlite3_value* v, int sign, const NlsSettings& nls) {
    qint64 digits = 0;
    int scale = 0;
    double d = 0;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            digits = sqlite3_value_int64(v);
            d = double(digits);
            break;
        case SQLITE_FLOAT:
            d = sqlite3_value_double(v);
            s.anyReal = true;
            break;
        default: {
            if (sqlite3_value_bytes(v) == 0) return;
            d = parseNumber(rawText(v), nls).value();
            s.anyReal = true;
        }
    }
    s.count += sign;
    s.real += sign * d;
    if (s.inexact) return;
    if (sqlite3_value_type(v) != SQLITE_INTEGER && !oracleScaledDecimal(d, &digits, &scale)) {
        // a value with more digits than a decimal amount (a quotient): added as it is
        s.rest += sign * d;
        return;
    }
    Wide total = totalOf(s);
    if (scale > s.scale) {
        const Wide up = power10(scale - s.scale);
        if (double(total < 0 ? -total : total) * double(up) >= kWideLimit) {
            s.inexact = true;
            return;
        }
        total *= up;
        s.scale = scale;
    }
    total += Wide(sign) * Wide(digits) * power10(s.scale - scale);
    if (double(total < 0 ? -total : total) >= kWideLimit) s.inexact = true;
    std::memcpy(s.totalBytes, &total, sizeof total);
}

SumState* sumState(sqlite3_context* ctx, bool create) {
    return static_cast<SumState*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState)) : 0));
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        SumState* s = sumState(ctx, true);
        if (!s) return sqlite3_result_error_nomem(ctx);
        addTo(*s, argv[0], 1, nlsOf(ctx));
    });
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        SumState* s = sumState(ctx, true);
        if (!s) return sqlite3_result_error_nomem(ctx);
        addTo(*s, argv[0], -1, nlsOf(ctx));
    });
}

double sumValue(const SumState& s) {
    return s.inexact ? oracleDecimal(s.real) : oracleDecimal(wideToDouble(totalOf(s), s.scale) + s.rest);
}

void sumResult(sqlite3_context* ctx) {
    const SumState* s = sumState(ctx, false);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    const Wide total = totalOf(*s);
    if (!s->inexact && !s->anyReal && s->scale == 0 && s->rest == 0 && total >= INT64_MIN &&
        total <= INT64_MAX)
        return sqlite3_result_int64(ctx, qint64(total));
    sqlite3_result_double(ctx, sumValue(*s) + 0.0);
}

void avgResult(sqlite3_context* ctx) {
    const SumState* s = sumState(ctx, false);
    if (!s || s->count == 0) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, oracleDecimal(sumValue(*s) / double(s->count)) + 0.0);
}

// ---------------------------------------------------------------------------------------------
// Dates and text.

// A date where Oracle turns it into text on its own: the session's date format.
void fnDateText(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        if (isNull(v)) return sqlite3_result_null(ctx);
        const int type = sqlite3_value_type(v);
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return sqlite3_result_value(ctx, v);
        const QByteArray text = oracleToCharDate(sqlite3_value_double(v), QString(), nlsOf(ctx)).toUtf8();
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    });
}

// Text compared with a date: read with the session's date format.
void fnTextDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        if (isNull(v)) return sqlite3_result_null(ctx);
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, v);
        double julian = 0;
        QString error;
        if (!oracleToDate(rawText(v), QString(), nlsOf(ctx), &julian, &error))
            throw std::runtime_error(error.toStdString());
        sqlite3_result_double(ctx, julian);
    });
}

// Text compared with a number: read with the session's decimal character.
void fnTextNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto n = numberOf(argv[0], nlsOf(ctx));
        n ? resultNumber(ctx, *n) : sqlite3_result_null(ctx);
    });
}

// A value as a NUMBER(p, s) column keeps it: rounded to s decimals (half away from zero); s = -1 for
// a NUMBER without scale, which keeps the decimal value.
void fnStoreNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto n = numberOf(argv[0], nlsOf(ctx));
        if (!n) return sqlite3_result_null(ctx);
        const int scale = sqlite3_value_int(argv[1]);
        if (n->whole || scale < 0) return resultNumber(ctx, *n);
        const double rounded = oracleRound(n->real, scale);
        if (scale == 0) return resultNumber(ctx, fromDouble(rounded));
        sqlite3_result_double(ctx, rounded);
    });
}

// A value as a DATE column keeps it: text in the session's date format (or, as the files and older
// callers write it, "dd/mm/yyyy[ hh:nn[:ss]]" or ISO "yyyy-mm-dd[ hh:mm:ss]") becomes the date.
void fnStoreDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_value* v = argv[0];
        if (isNull(v)) return sqlite3_result_null(ctx);
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, v);
        if (type == SQLITE_BLOB) throw std::runtime_error("ORA-00932: inconsistent datatypes");
        const QString text = rawText(v);
        double julian = 0;
        QString error;
        if (!oracleToDate(text, QString(), nlsOf(ctx), &julian, &error)) {
            QDateTime dt;
            if (!strToDateTime(text, &dt)) throw std::runtime_error(error.toStdString());
            julian = toJulian(dt);
        }
        sqlite3_result_double(ctx, julian);
    });
}

}  // namespace

void registerOracleArithmetic(sqlite3* handle, const NlsSettings* nls) {
    void* userData = const_cast<NlsSettings*>(nls);
    auto check = [handle](int rc, const char* name) {
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register SQL function ") + name + ": " +
                                     sqlite3_errmsg(handle));
    };
    struct Scalar {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // None is deterministic: each reads the session's NLS settings.
    static const Scalar scalars[] = {
        {"ORA_ADD", 2, fnArithmetic<Op::Add>}, {"ORA_SUB", 2, fnArithmetic<Op::Sub>},
        {"ORA_MUL", 2, fnArithmetic<Op::Mul>}, {"ORA_DIV", 2, fnArithmetic<Op::Div>},
        {"ORA_DATE_TEXT", 1, fnDateText},      {"ORA_TEXT_DATE", 1, fnTextDate},
        {"ORA_TEXT_NUMBER", 1, fnTextNumber},  {"ORA_STORE_NUMBER", 2, fnStoreNumber},
        {"ORA_STORE_DATE", 1, fnStoreDate},
    };
    for (const Scalar& s : scalars)
        check(sqlite3_create_function_v2(handle, s.name, s.args, SQLITE_UTF8, userData, s.fn, nullptr,
                                         nullptr, nullptr),
              s.name);
    check(sqlite3_create_window_function(handle, "SUM", 1, SQLITE_UTF8, userData, sumStep, sumResult,
                                         sumResult, sumInverse, nullptr),
          "SUM");
    check(sqlite3_create_window_function(handle, "AVG", 1, SQLITE_UTF8, userData, sumStep, avgResult,
                                         avgResult, sumInverse, nullptr),
          "AVG");
}

}  // namespace db
