#pragma once
// Oracle's scalar and aggregate functions registered on an SQLite connection, with Oracle's results.
#include <sqlite3.h>

#include <QString>

namespace db {

// National-language settings of a session (KORVA.SET_NLS_PARAMETERS sets the Brazilian ones).
struct NlsSettings {
    QChar decimalSeparator = ',';
    QChar groupSeparator = '.';
    QString currency = "R$";
    QString dateFormat = "DD/MM/RRRR";  // session format for TO_DATE/TO_CHAR without a mask
    QString dateLanguage = "PORTUGUESE";
};

// Registers NVL, NVL2, DECODE, GREATEST, LEAST, CEIL, FLOOR, MOD, SIGN, ROUND, TRUNC, TO_CHAR, TO_DATE,
// TO_NUMBER, LPAD, RPAD, SUBSTR, INSTR, REPLACE, INITCAP, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN,
// ORA_CONCAT (the || operator with Oracle's null handling), WM_CONCAT and string-aware MIN/MAX where
// needed. `nls` must outlive the connection (it is read on every call).
void registerOracleFunctions(sqlite3* handle, const NlsSettings* nls);

// The decimal a double stands for: a value within two units in its last place of a decimal of 15
// significant digits (what a double carries safely) is that decimal's nearest double, so 0.1 + 0.2
// (0.30000000000000004) is 0.3; any other value (455 / 15) is kept with all its digits.
double oracleDecimal(double value);
// As oracleDecimal, giving that decimal as digits x 10^-scale when it has one of at most 18 digits
// (0.25 -> 25, 2). False otherwise (455 / 15, very large or very small values).
bool oracleScaledDecimal(double value, qint64* digits, int* scale);
// Both at once: `decimal` receives oracleDecimal(value), and digits and scale oracleScaledDecimal(decimal)
// when it gives them (true); the decimal is found once.
bool oracleDecimalParts(double value, double* decimal, qint64* digits, int* scale);

// Oracle's arithmetic and conversions that the mapper writes into SQL: ORA_ADD, ORA_SUB, ORA_MUL,
// ORA_DIV (decimal, no integer division, text read with the session's decimal character), SUM and AVG
// on the decimal values, ORA_DATE_TEXT (a date as text in the session's format), ORA_TEXT_DATE and
// ORA_TEXT_NUMBER (Oracle's implicit conversions), ORA_STORE_NUMBER and ORA_STORE_DATE (a value as a
// NUMBER(p,s) or DATE column keeps it). Called by registerOracleFunctions.
void registerOracleArithmetic(sqlite3* handle, const NlsSettings* nls);

// Oracle's ROUND on the decimal value (half away from zero: 2.675 -> 2.68), as SQL and code both need it.
double oracleRound(double value, int decimals = 0);
double oracleTrunc(double value, int decimals = 0);

// TO_CHAR / TO_DATE / TO_NUMBER outside SQL, for the code that formats like the database does. An
// empty mask means none (the session's date format for dates). A mask that is not one throws
// std::runtime_error with Oracle's text (ORA-01481 for numbers, ORA-01821 for dates).
QString oracleToCharNumber(double value, const QString& mask, const NlsSettings& nls);
QString oracleToCharDate(double julian, const QString& mask, const NlsSettings& nls);
bool oracleToDate(const QString& text, const QString& mask, const NlsSettings& nls, double* julian);
// As above; on failure *error gets Oracle's text for it ("ORA-01843: not a valid month").
bool oracleToDate(const QString& text, const QString& mask, const NlsSettings& nls, double* julian,
                  QString* error);
bool oracleToNumber(const QString& text, const QString& mask, const NlsSettings& nls, double* value);

}  // namespace db
