// Oracle's functions on SQLite: each case is an SQL expression and the value Oracle gives for it,
// with the Brazilian session settings (decimal ',', group '.', currency R$, DD/MM/RRRR, Portuguese).
#include "platform/db/oracle_functions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/dates.h"

namespace {

// Evaluates Oracle expressions on a bare in-memory SQLite connection, and calls the C++ helpers
// behind such functions directly. In the fixture tests eval() turns a value, a NULL or an error
// into one string, so a single table can hold all three outcomes. Dates are Julian day numbers in
// which a whole number is midnight, so most date cases are wrapped in TO_CHAR to be readable. The
// OracleHelpers tests compare doubles exactly, because eval() prints 15 digits and would hide an
// error in the last place.
struct Case {
    const char* expr;
    const char* expected;  // "<null>", "error: ORA-...", or the value as text (numbers in C notation)
};

// The test framework builds a new object for every test, so a table created in one test does not
// exist in another.
class OracleFunctions : public ::testing::Test {
  protected:
    void SetUp() override {
        // Fatal, so that no functions are registered on a connection that failed to open.
        ASSERT_EQ(sqlite3_open(":memory:", &handle_), SQLITE_OK);
        db::registerOracleFunctions(handle_, &nls_);
    }
    // SQLite refuses to close a connection that still has an unfinalized statement, which is why
    // eval() finalizes before it returns.
    void TearDown() override { sqlite3_close(handle_); }

    // Puts SELECT before the text and reads the first column of the first row. The text may
    // therefore carry its own FROM and WHERE, as the WM_CONCAT cases do.
    std::string eval(const std::string& expr) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT " + expr;
        // The prefix tells a statement that does not compile from one that fails while running.
        // After a failed prepare the statement pointer is null, so there is nothing to finalize.
        if (sqlite3_prepare_v2(handle_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return std::string("prepare: ") + sqlite3_errmsg(handle_);
        std::string out;
        if (sqlite3_step(st) == SQLITE_ROW) {
            switch (sqlite3_column_type(st, 0)) {
                case SQLITE_NULL:
                    // NULL has its own mark so that it cannot pass for an empty text.
                    out = "<null>";
                    break;
                case SQLITE_INTEGER:
                    out = std::to_string(sqlite3_column_int64(st, 0));
                    break;
                case SQLITE_FLOAT:
                    // Fifteen digits remove binary noise, so 2.6800000000000002 would also read
                    // 2.68. A whole real prints without a fraction, so the cases that care about
                    // the type ask typeof().
                    out = QString::number(sqlite3_column_double(st, 0), 'g', 15).toStdString();
                    break;
                default:
                    // The pointer belongs to the statement, so the text is copied into out before
                    // the finalize below.
                    out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
        } else {
            // Errors raised by a function show up in the step. The message is read before the
            // finalize, since a later call on the connection may replace it.
            out = std::string("error: ") + sqlite3_errmsg(handle_);
        }
        sqlite3_finalize(st);
        return out;
    }

    void check(const std::vector<Case>& cases) {
        // A mismatch does not stop the loop, so one run shows every wrong case together with its
        // expression.
        for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << "SELECT " << c.expr;
    }

    // Registered by address, so it has to live as long as the connection; as a member it is
    // destroyed only after TearDown has closed the handle.
    db::NlsSettings nls_;
    sqlite3* handle_ = nullptr;
};

TEST_F(OracleFunctions, NullsChoicesAndComparisons) {
    // The first value decides the type of a comparison: GREATEST(2, '10') compares numbers and
    // gives 10, while GREATEST('2', 10) compares text, where "2" sorts after "10". DECODE treats
    // two NULLs as equal and gives NULL when nothing matches and there is no default. Numbers
    // joined to text take the session's comma and lose the zero before it, so 0.5 becomes ",5".
    check({
        {"NVL(NULL, 'x')", "x"},
        {"NVL('', 'x')", "x"},  // '' is NULL
        {"NVL('a', 'x')", "a"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"NVL2(0, 'a', 'b')", "a"},
        {"DECODE(NULL, NULL, 'null', 'other')", "null"},
        {"DECODE(2, 1, 'one', 2, 'two')", "two"},
        {"DECODE(3, 1, 'one', 2, 'two')", "<null>"},
        {"DECODE(3, 1, 'one', 'other')", "other"},
        {"DECODE('2', 2, 'number')", "number"},  // compared as the first search value's type
        {"DECODE('x', 2, 'number')", "error: ORA-01722: invalid number"},
        {"GREATEST(1, 5, 3)", "5"},
        {"LEAST(4, 2, 8)", "2"},
        {"GREATEST(1, NULL, 3)", "<null>"},
        {"LEAST('b', 'a', 'c')", "a"},
        {"GREATEST(2, '10')", "10"},  // numbers when the first is a number
        {"GREATEST('2', 10)", "2"},   // text when the first is text
        {"ORA_CONCAT(NULL, 'x')", "x"},
        {"ORA_CONCAT(NULL, '')", "<null>"},
        {"ORA_CONCAT('Valor: ', 0.5)", "Valor: ,5"},
        {"ORA_CONCAT('a', 1.25, 3)", "a1,253"},
    });
}

TEST_F(OracleFunctions, NumbersRoundOnTheDecimalValue) {
    // ROUND takes ties away from zero, TRUNC cuts towards zero, and negative places work left of
    // the point: 1234.5678 at -2 gives 1200. MOD takes the sign of the dividend, so MOD(-11, 4) is
    // -3 and MOD(11, -4) is 3, and a zero divisor returns the dividend. MOD(5.5, 0.1) is 0 because
    // 5.5 is exactly 55 tenths in decimal, which the binary values are not. A whole argument stays
    // an integer through ROUND.
    check({
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(1.005, 2)", "1.01"},
        {"ROUND(0.125, 2)", "0.13"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(-1.5)", "-2"},
        {"ROUND(2.5)", "3"},
        {"ROUND(0.145 * 100)", "15"},  // 14.499999999999998 as a double, 14.5 as a decimal
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(NULL, 2)", "<null>"},
        {"typeof(ROUND(5))", "integer"},
        {"typeof(ROUND(5.5))", "real"},
        {"TRUNC(2.679, 2)", "2.67"},
        {"TRUNC(-2.679, 2)", "-2.67"},
        {"TRUNC(0.29 * 100)", "29"},  // 28.999999999999996 as a double
        {"TRUNC(1299.9, -2)", "1200"},
        {"TRUNC(2460325.75)", "2460325"},
        {"CEIL(2.1)", "3"},
        {"CEIL(-2.1)", "-2"},
        {"CEIL(0.1 * 3 * 10)", "3"},
        {"FLOOR(-2.1)", "-3"},
        {"MOD(11, 4)", "3"},
        {"MOD(-11, 4)", "-3"},
        {"MOD(11, -4)", "3"},
        {"MOD(11, 0)", "11"},
        {"MOD(5.5, 0.1)", "0"},
        {"MOD(-7.5, 2)", "-1.5"},
        {"SIGN(-3.2)", "-1"},
        {"SIGN(0)", "0"},
        {"SIGN(NULL)", "<null>"},
        {"ABS(-2.5)", "2.5"},
        {"ABS('')", "<null>"},
        {"ROUND('2,675', 2)", "2.68"},
        {"ROUND('abc')", "error: ORA-01722: invalid number"},
    });
}

TEST_F(OracleFunctions, NumbersToAndFromText) {
    // Without FM the text keeps a place for the sign, so 1234.5 starts with a blank where -1234.5
    // has its minus. A number too wide for its mask fills the whole width with #, sign place
    // included: '999' gives four. FM drops the padding and the trailing zeros of 9 places, which
    // leaves "10,". When reading without a mask, a single point can be the decimal point, as in
    // '12.5', but several points must separate groups of three: '1.234.567' is read and '1.23.4'
    // is refused.
    check({
        {"TO_CHAR(1234.5)", "1234,5"},
        {"TO_CHAR(0.5)", ",5"},
        {"TO_CHAR(-3)", "-3"},
        {"TO_CHAR(NULL)", "<null>"},
        {"TO_CHAR(1234567.891, 'FM999G999G999D90')", "1.234.567,89"},
        {"TO_CHAR(1234.5, 'FM999G999G999D90')", "1.234,50"},
        {"TO_CHAR(0.5, 'FM999G999G999D90')", ",50"},
        {"TO_CHAR(1.5, 'FM999D99')", "1,5"},
        {"TO_CHAR(10, 'FM99D99')", "10,"},
        {"TO_CHAR(1234.5, '9G990D000')", " 1.234,500"},
        {"TO_CHAR(0.5, '9G990D000')", "     0,500"},
        {"TO_CHAR(-1234.5, '9G990D000')", "-1.234,500"},
        {"TO_CHAR(0, '999')", "   0"},
        {"TO_CHAR(5, '09')", " 05"},
        {"TO_CHAR(42, 'FM00000')", "00042"},
        {"TO_CHAR(-5, 'FM990D00')", "-5,00"},
        {"TO_CHAR(2.675, 'FM0D00')", "2,68"},
        {"TO_CHAR(1234.5, 'L99G999G999D09')", "              R$1.234,50"},
        {"TO_CHAR(1234.5, 'FML999G990D00')", "R$1.234,50"},
        {"TO_CHAR(1234.5, '9,999.99')", " 1,234.50"},
        {"TO_CHAR(1234.5, '9G999D99', 'NLS_NUMERIC_CHARACTERS = ''.,''')", " 1,234.50"},
        {"TO_CHAR(-12, 'FM999MI')", "12-"},
        {"TO_CHAR(12, 'S99')", "+12"},
        {"TO_CHAR(12345, '999')", "####"},
        {"TO_CHAR(99.996, '99D99')", "######"},  // rounds to 100,00, too wide
        {"TO_CHAR(1, '99X')", "error: ORA-01481: invalid number format model"},
        {"TO_CHAR(1, NULL)", "<null>"},
        {"TO_NUMBER('1.234,56')", "1234.56"},
        {"TO_NUMBER('12.5')", "12.5"},
        {"TO_NUMBER(' -0,5 ')", "-0.5"},
        {"TO_NUMBER('1.234.567')", "1234567"},
        {"TO_NUMBER('1.23.4')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('12a')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('')", "<null>"},
        {"TO_NUMBER('1.234,56', '9G999D99')", "1234.56"},
        {"TO_NUMBER('R$1.234,56', 'L9G999D99')", "1234.56"},
        {"TO_NUMBER('12345', '999')", "error: ORA-01722: invalid number"},
        {"typeof(TO_NUMBER('12'))", "real"},
        // Plain texts of digits and one point, blanks around them, and the texts next to them read otherwise.
        {"TO_NUMBER(' 100.0000 ')", "100"},
        {"TO_NUMBER(CHAR(9) || '+7' || CHAR(10))", "7"},
        {"TO_NUMBER('-0.25')", "-0.25"},
        {"TO_NUMBER('.5')", "0.5"},
        {"TO_NUMBER('007')", "7"},
        {"TO_NUMBER('5 5')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('-')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('1.5.')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('1e3')", "1000"},
        {"TO_NUMBER(' ' || CHAR(160) || '3')", "3"},
    });
}

TEST_F(OracleFunctions, DatesFormatAndParse) {
    // An afternoon time with seconds separates the 12-hour from the 24-hour masks, and the date is
    // a Friday in a leap year.
    const std::string d = "TO_DATE('15/03/2024 14:05:09', 'DD/MM/YYYY HH24:MI:SS')";
    // The first text is everything after the date in the call, so it can carry a language argument
    // too. Names are padded to the longest one of their language: MARÇO to the 9 letters of
    // FEVEREIRO, MARZO to the 10 of SEPTIEMBRE, SEXTA-FEIRA to the 13 of SEGUNDA-FEIRA. DDD is 31
    // + 29 + 15 = 075.
    const std::vector<std::pair<std::string, std::string>> formats{
        {"'DD/MM/YYYY HH24:MI:SS'", "15/03/2024 14:05:09"},
        {"'YYYY-MM-DD HH24:MI:SS'", "2024-03-15 14:05:09"},
        {"'HH:MI'", "02:05"},
        {"'HH24:MI'", "14:05"},
        {"'HH12:MI AM'", "02:05 PM"},
        {"'DD/MON/YYYY'", "15/MAR/2024"},
        {"'MONTH'", "MARÇO    "},
        {"'Month'", "Março    "},
        {"'DD \"de\" FMMonth \"de\" YYYY'", "15 de Março de 2024"},
        {"'MONTH', 'NLS_DATE_LANGUAGE=SPANISH'", "MARZO     "},
        {"'Mon', 'NLS_DATE_LANGUAGE=ENGLISH'", "Mar"},
        {"'DY'", "SEX"},
        {"'DAY'", "SEXTA-FEIRA  "},
        {"'D Q YY rrrr DDD'", "6 1 24 2024 075"},
        {"'MM'", "03"},
    };
    for (const auto& [mask, expected] : formats)
        EXPECT_EQ(eval("TO_CHAR(" + d + ", " + mask + ")"), expected) << mask;

    // The first cases fix the scale: 1 January 2000 is 2451545 at midnight and noon adds 0.5.
    // Two-digit years go to the nearer century, 24 to 2024 and 99 to 1999, but 0024 under YYYY
    // stays the year 24. A second FM switches the first off, so only the month loses its zero in
    // 05/1/2024. The errors tell a day that no month has, 32, from a day that this month lacks, 30
    // February.
    check({
        {"TO_DATE('01/01/2000', 'DD/MM/YYYY')", "2451545"},
        {"TO_DATE('01/01/2000 12:00', 'DD/MM/YYYY HH24:MI')", "2451545.5"},
        {"TO_DATE('01/01/2000')", "2451545"},
        {"TO_DATE(NULL)", "<null>"},
        {"TO_DATE('')", "<null>"},
        {"TO_CHAR(TO_DATE('05/01/24'), 'DD/MM/YYYY')", "05/01/2024"},  // RR
        {"TO_CHAR(TO_DATE('05/01/99'), 'DD/MM/YYYY')", "05/01/1999"},
        {"TO_CHAR(TO_DATE('05/01/0024', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "05/01/0024"},
        {"TO_CHAR(TO_DATE('05/01/2024', 'DD/MM/YYYY'), 'FMDD/MM/YYYY')", "5/1/2024"},
        {"TO_CHAR(TO_DATE('05/01/2024', 'DD/MM/YYYY'), 'DD/FMMM/FMYYYY')", "05/1/2024"},
        {"TO_CHAR(TO_DATE('20240315', 'YYYYMMDD'), 'DD/MM/YYYY')", "15/03/2024"},
        {"TO_CHAR(TO_DATE('15-mar-2024', 'DD-MON-YYYY'), 'DD/MM/YYYY')", "15/03/2024"},
        {"TO_CHAR(TO_DATE('2/3/2024 9:05 pm', 'DD/MM/YYYY HH:MI AM'), 'DD/MM/YYYY HH24:MI')",
         "02/03/2024 21:05"},
        {"TO_DATE('15/13/2024', 'DD/MM/YYYY')", "error: ORA-01843: not a valid month"},
        {"TO_DATE('15/XYZ/2024', 'DD/MON/YYYY')", "error: ORA-01843: not a valid month"},
        {"TO_DATE('32/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01847: day of month must be between 1 and last day of month"},
        {"TO_DATE('30/02/2024', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
        {"TO_DATE('ab/01/2024', 'DD/MM/YYYY')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"TO_DATE('15x03x2024', 'DD/MM/YYYY')", "error: ORA-01861: literal does not match format string"},
        {"TO_DATE('15/03/2024 10', 'DD/MM/YYYY')",
         "error: ORA-01830: date format picture ends before converting entire input string"},
        {"TO_DATE('15/03/2024 25:00', 'DD/MM/YYYY HH24:MI')",
         "error: ORA-01850: hour must be between 0 and 23"},
        {"TO_CHAR(123, 'DD/XX')", "error: ORA-01481: invalid number format model"},
    });
}

// A statement writes the same days with several masks and languages on many rows: each text is that day's
// in that mask and language, however the calls interleave and repeat.
TEST_F(OracleFunctions, DatesWrittenOnManyRowsKeepTheirMaskAndLanguage) {
    // Seven months are spelled differently in the two lists, so a text remembered under the wrong
    // language shows up there; both lists are indexed by month minus one.
    const char* const english[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* const portuguese[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    // The 801 days are joined with two rows, so each day comes twice, and sorting by n % 7 makes
    // successive days jump by a week. The same number is written through date masks and through
    // FM9999999, so the mask alone decides whether it is read as a date or as a number. The last
    // column passes a real and a lower-case mask and must equal the first text.
    const std::string sql =
        "WITH RECURSIVE d(n) AS (SELECT 2451500 UNION ALL SELECT n + 1 FROM d WHERE n < 2452300) "
        "SELECT n, TO_CHAR(n, 'DD/MM/YYYY'), TO_CHAR(n, 'MM'), TO_CHAR(n, 'FM9999999'), "
        "TO_CHAR(n, 'Mon', 'NLS_DATE_LANGUAGE=ENGLISH'), TO_CHAR(n, 'Mon'), TO_CHAR(n + 0.0, 'dd/mm/yyyy') "
        "FROM d, (SELECT 1 UNION ALL SELECT 2) ORDER BY n % 7, n";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle_);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 n = sqlite3_column_int64(st, 0);
        // Qt numbers days the same way, which gives an expectation that does not depend on the
        // functions under test.
        const QDate day = QDate::fromJulianDay(n);
        // Copies the text at once, because SQLite reuses the column's memory at the next step.
        auto text = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        const std::string shown = day.toString("dd/MM/yyyy").toStdString();
        // Fatal, so a fault that affects all rows is reported once and not up to 1602 times.
        ASSERT_EQ(text(1), shown) << n;
        ASSERT_EQ(text(2), day.toString("MM").toStdString()) << n;
        ASSERT_EQ(text(3), std::to_string(n)) << n;
        ASSERT_EQ(text(4), english[day.month() - 1]) << n;
        ASSERT_EQ(text(5), portuguese[day.month() - 1]) << n;
        ASSERT_EQ(text(6), shown) << n;
        ++rows;
    }
    sqlite3_finalize(st);
    // The loop also ends when a step fails, so the count shows that all rows were really read.
    EXPECT_EQ(rows, 2 * 801);
}

TEST_F(OracleFunctions, DateArithmeticKeepsOracleMonthRules) {
    // The mask includes a time although most calls give only a day; the missing part is read as
    // 00:00.
    auto on = [](const char* day) { return std::string("TO_DATE('") + day + "', 'DD/MM/YYYY HH24:MI')"; };
    // Writes the time as well, so a time of day that gets lost or added on the way is visible.
    auto shown = [](const std::string& e) { return "TO_CHAR(" + e + ", 'DD/MM/YYYY HH24:MI')"; };
    // ADD_MONTHS clips to the end of a shorter month, and the last day of a month moves to the
    // last day of the target: 29 February 2024 becomes 31 March. MONTHS_BETWEEN likewise counts
    // two month ends as a whole month, and otherwise takes the spare days as 31sts. ADD_MONTHS and
    // LAST_DAY keep the time of day, whereas TRUNC clears whatever lies below its unit.
    const std::vector<std::pair<std::string, std::string>> cases{
        {shown("ADD_MONTHS(" + on("31/01/2024") + ", 1)"), "29/02/2024 00:00"},
        {shown("ADD_MONTHS(" + on("31/01/2023") + ", 1)"), "28/02/2023 00:00"},
        {shown("ADD_MONTHS(" + on("29/02/2024") + ", 1)"), "31/03/2024 00:00"},  // last day stays last
        {shown("ADD_MONTHS(" + on("28/02/2023") + ", 1)"), "31/03/2023 00:00"},
        {shown("ADD_MONTHS(" + on("30/01/2024") + ", 1)"), "29/02/2024 00:00"},
        {shown("ADD_MONTHS(" + on("31/03/2024") + ", -1)"), "29/02/2024 00:00"},
        {shown("ADD_MONTHS(" + on("15/03/2024") + ", -3)"), "15/12/2023 00:00"},
        {shown("ADD_MONTHS(" + on("31/01/2024 10:30") + ", 1)"), "29/02/2024 10:30"},
        {shown("ADD_MONTHS('31/01/2024', 1)"), "29/02/2024 00:00"},  // text in the session format
        {"ADD_MONTHS(NULL, 1)", "<null>"},
        {shown("LAST_DAY(" + on("10/02/2023 08:00") + ")"), "28/02/2023 08:00"},
        {"MONTHS_BETWEEN(" + on("31/03/2024") + ", " + on("29/02/2024") + ")", "1"},
        {"MONTHS_BETWEEN('15/03/2024', '15/01/2024')", "2"},
        {"MONTHS_BETWEEN('15/01/2024', '15/03/2024')", "-2"},
        {"MONTHS_BETWEEN('16/03/2024', '15/01/2024')", "2.03225806451613"},  // 2 + 1/31
        {shown("TRUNC(" + on("15/03/2024 10:45") + ")"), "15/03/2024 00:00"},
        {shown("TRUNC(" + on("15/03/2024 10:45") + ", 'MM')"), "01/03/2024 00:00"},
        {shown("TRUNC(" + on("15/03/2024 10:45") + ", 'YYYY')"), "01/01/2024 00:00"},
        {shown("TRUNC(" + on("15/03/2024 10:45") + ", 'DD')"), "15/03/2024 00:00"},
        {shown("TRUNC(" + on("15/03/2024 10:45") + ", 'HH24')"), "15/03/2024 10:00"},
        {shown(on("15/03/2024 10:45") + " + 30"), "14/04/2024 10:45"},
        {"TRUNC(" + on("15/03/2024 10:45") + ", 'XX')", "error: ORA-01821: date format not recognized"},
    };
    for (const auto& [expr, expected] : cases) EXPECT_EQ(eval(expr), expected) << expr;
}

TEST_F(OracleFunctions, Text) {
    // An empty result is NULL. SUBSTR takes position 0 as 1 and counts negative positions from the
    // end, giving NULL when they reach before the start. 'OR' stands at 2, 5 and 14 in CORPORATE
    // FLOOR: the second match from position 3 is 14, while -3 starts at 13 and searches backwards
    // through 5 to 2. LPAD and RPAD also shorten, keeping the left part. TRIM removes blanks but
    // leaves a tab.
    check({
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD(5, 3, '0')", "005"},
        {"LPAD('a', 4)", "   a"},
        {"LPAD('abcd', 2)", "ab"},
        {"LPAD('x', 0)", "<null>"},
        {"LPAD(NULL, 3)", "<null>"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"RPAD('abc', 2)", "ab"},
        {"SUBSTR('ABCDEF', 0, 2)", "AB"},
        {"SUBSTR('ABCDEF', 2)", "BCDEF"},
        {"SUBSTR('ABCDEF', -3, 2)", "DE"},
        {"SUBSTR('ABCDEF', 3, 0)", "<null>"},
        {"SUBSTR('ABCDEF', 10)", "<null>"},
        {"SUBSTR('ABCDEF', 2, 1.9)", "B"},
        {"SUBSTR(12345, 2, 2)", "23"},
        {"SUBSTR('ABC', 2, 100)", "BC"},
        {"SUBSTR('ABC', -10)", "<null>"},
        {"SUBSTR('AÇÃO-01', 2, 3)", "ÇÃO"},  // characters, not bytes
        {"SUBSTR('AÇÃO-01', -2)", "01"},
        {"INSTR('CORPORATE FLOOR', 'OR')", "2"},
        {"INSTR('CORPORATE FLOOR', 'OR', 3, 2)", "14"},
        {"INSTR('CORPORATE FLOOR', 'OR', -3, 2)", "2"},
        {"INSTR('ABC', 'X')", "0"},
        {"INSTR('ABC', 'B', 0)", "0"},
        {"INSTR('ABC', NULL)", "<null>"},
        {"REPLACE('banana', 'an', 'AN')", "bANANa"},
        {"REPLACE('banana', 'a')", "bnn"},
        {"REPLACE('banana', NULL, 'x')", "banana"},
        {"REPLACE('aa', 'a')", "<null>"},
        {"REPLACE('aaa', 'aa', 'b')", "ba"},
        {"REPLACE(REPLACE('01.234-567', '-', NULL), '.', NULL)", "01234567"},
        {"REPLACE('São-Paulo', '-')", "SãoPaulo"},
        {"REPLACE('a-b', '-', 'ç')", "açb"},
        {"REPLACE(12.5, '.', ',')", "12,5"},  // a number as the session writes it
        {"ORA_CONCAT('a', -12, 'ção', NULL, 1.5, '')", "a-12ção1,5"},
        {"INITCAP('joão DA silva-santos')", "João Da Silva-Santos"},
        {"UPPER('ação')", "AÇÃO"},
        {"LENGTH('')", "<null>"},
        {"LENGTH('ação')", "4"},
        {"TRIM('  a  ')", "a"},
        {"TRIM('   ')", "<null>"},
        {"TRIM(' ação ')", "ação"},
        {"TRIM(CHAR(9) || 'a ')", "\ta"},
        {"TRIM(12.5)", "12,5"},
        {"LTRIM('  a  ')", "a  "},
        {"RTRIM('  a  ')", "  a"},
        {"TO_CHAR(' a ')", " a "},
        {"TO_CHAR('ação')", "ação"},
        {"TO_CHAR(-9223372036854775807)", "-9223372036854775807"},
        {"LTRIM('xxa', 'x')", "a"},
    });
}

TEST_F(OracleFunctions, WmConcatListsDistinctValues) {
    // These statements reach SQLite without the mapper, so '' is stored as a real empty text and
    // the aggregate itself has to skip it.
    ASSERT_EQ(
        sqlite3_exec(handle_,
                     "CREATE TABLE t (g INTEGER, v TEXT);"
                     "INSERT INTO t VALUES (1, 'b'), (1, 'a'), (1, 'b'), (1, NULL), (1, ''), (2, NULL);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Group 1 lists b and a in order of arrival, without the second b, the NULL or the empty text.
    // Group 3 has no rows, but an aggregate without GROUP BY still returns one row, so eval() sees
    // NULL.
    check({
        {"WM_CONCAT(v) FROM t WHERE g = 1", "b,a"},
        {"WM_CONCAT(v) FROM t WHERE g = 2", "<null>"},
        {"WM_CONCAT(v) FROM t WHERE g = 3", "<null>"},
    });
}

// Every decade an amount, a rate or a quotient falls in, from 1e-8 to 1e14, with decimals of 15 digits
// one unit in the last place off (binary noise) on either side: each is that decimal again, with all its
// digits, and a decade's own power of ten stays itself.
TEST(OracleHelpers, DecimalsOfEveryDecadeKeepTheirFifteenDigits) {
    // From 1 to 15 significant digits, the most that the decimal helpers are expected to restore.
    const char* const mantissas[] = {"1", "1.5", "1.23456789012345", "9.87654321098765", "9.9999"};
    for (int e = -8; e <= 14; ++e) {
        for (const char* m : mantissas) {
            const std::string text = std::string(m) + "e" + std::to_string(e);
            const double clean = std::stod(text);
            // The exact double and its two neighbours, each one representable step away, stand for
            // the noise that arithmetic leaves behind.
            for (double noisy : {clean, std::nextafter(clean, 0.0), std::nextafter(clean, 1e300)}) {
                EXPECT_EQ(db::oracleDecimal(noisy), clean) << text;
                EXPECT_EQ(db::oracleDecimal(-noisy), -clean) << text;
                // As digits and scale where the decimal has a fraction of at most 18 digits.
                const QString significant = QString(m).remove('.');
                // Places after the point once the exponent is applied: 1.5e-3 has the digits 15
                // and 2 - 1 + 3 = 4 places, since 0.0015 is 15 / 10^4.
                const int fraction = int(significant.size()) - 1 - e;
                // Whole values and values with more than 18 places are left out here:
                // 1.23456789012345e-8 would need 14 + 8 = 22.
                if (clean == std::trunc(clean) || fraction > 18) continue;
                qint64 digits = 0;
                int scale = 0;
                ASSERT_TRUE(db::oracleScaledDecimal(noisy, &digits, &scale)) << text;
                EXPECT_EQ(QString::number(digits), significant) << text;
                EXPECT_EQ(scale, fraction) << text;
            }
        }
    }
    // The quotient is about nine representable steps away from 30.3333333333333, too far to be
    // noise, so it must come back unchanged.
    EXPECT_EQ(db::oracleDecimal(455.0 / 15), 455.0 / 15) << "a quotient keeps all its digits";
}

// The decimal and its digits found at once are the decimal and the digits found one after the other,
// next to powers of ten too (where fifteen nines may read as fourteen digits).
TEST(OracleHelpers, DecimalPartsAreTheDecimalAndItsDigits) {
    // Mixes noisy sums, a plain amount, quotients, whole numbers, a value beyond 64-bit integers
    // and neighbours of powers of ten, where the count of digits can go wrong.
    for (double v : {0.1 + 0.2, -1234.56, 2.5, 455.0 / 15, 1e20, 7.0, 999999.99999999884, 999999.99999999895,
                     9.9999999999999989e-8, 1e-9 / 3, std::nextafter(1000.0, 0.0), -std::nextafter(0.001, 1.0)}) {
        double decimal = 0;
        qint64 digits = 0, expectedDigits = 0;
        int scale = 0, expectedScale = 0;
        const bool known = db::oracleDecimalParts(v, &decimal, &digits, &scale);
        // Checked whatever the call returned: the decimal is set even when digits and scale are
        // not available.
        EXPECT_EQ(decimal, db::oracleDecimal(v)) << v;
        ASSERT_EQ(known, db::oracleScaledDecimal(db::oracleDecimal(v), &expectedDigits, &expectedScale)) << v;
        // Digits and scale are compared only when both routes report them; after false they carry
        // no result.
        if (known) {
            EXPECT_EQ(std::pair(digits, scale), std::pair(expectedDigits, expectedScale)) << v;
        }
    }
}

// Amounts met again and again across rows and steps, neighbours among them: each step works on that
// amount's own decimal.
TEST(OracleHelpers, ArithmeticOnRepeatedAmountsKeepsEachDecimal) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), SQLITE_OK);
    // Passed by address like the fixture's settings, so it is declared before the functions are
    // registered and outlives the connection.
    const db::NlsSettings nls;
    db::registerOracleArithmetic(handle, &nls);
    // Selects only the rows on which a result is wrong, so a correct run returns nothing. n goes
    // from -4000 to 4000 and p repeats the whole range, so amounts come back after many others.
    // For n = 20 the first test is 0.2 + 0.1, which must equal 30 / 100.0 and not
    // 0.30000000000000004. LIMIT 5 keeps a failure short.
    const char* const sql =
        "WITH RECURSIVE s(n) AS (SELECT -4000 UNION ALL SELECT n + 1 FROM s WHERE n < 4000), p(k) AS (VALUES (1), (2)) "
        "SELECT n FROM p, s WHERE ORA_ADD(n / 100.0, 0.1) <> (n + 10) / 100.0 OR ORA_MUL(n / 100.0, 100) <> n "
        "OR ORA_SUB(n / 1000.0, ORA_MUL(n, 0.001)) <> 0 OR ORA_ADD(n * 1e-9, n / 100.0) <> (n * 10000000 + n) / 1e9 "
        "LIMIT 5";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    std::vector<qint64> wrong;
    while (sqlite3_step(st) == SQLITE_ROW) wrong.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(handle);
    // Comparing with an empty list prints the offending values of n when the test fails.
    EXPECT_EQ(wrong, std::vector<qint64>{});
}

// Rounding and truncating to places agree, over amounts of every size and sign, with rounding the number's
// 15 significant digits as written out (half away from zero) and reading the result back.
TEST(OracleHelpers, RoundingAmountsAgreesWithRoundingTheirWrittenDigits) {
    // A slow second way to the same result, through the written digits, to compare the numeric
    // code with. For 2.675 at 2 places the digits are 2675 followed by zeros and point is 1, so
    // keep is 3: 267 is kept, the next digit 5 rounds it up to 268, and 268e-2 is read back as
    // 2.68.
    const auto reference = [](double v, int decimals, bool truncate) {
        if (v == std::trunc(v)) return v;
        const QString e = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde±XX
        // The first 16 characters are one digit, the point and 14 digits. The exponent starts at
        // 17, after the e; adding one places the point before the first digit.
        QString digits = e.left(16).remove('.');
        const int point = e.mid(17).toInt() + 1;
        const int keep = point + decimals;
        if (keep < int(digits.size())) {
            // The first digit lies beyond the place after the last one kept, so it cannot round
            // up: 0.0049 at 0 places is 0.
            if (keep < 0) return 0.0;
            const bool up = !truncate && digits[keep] >= '5';
            digits.truncate(keep);
            // Nothing is left when keep is 0, as for 0.5 at 0 places; the value is then 0 and
            // rounding up makes it 1.
            qint64 n = digits.isEmpty() ? 0 : digits.toLongLong();
            if (up) ++n;
            const double r = QString("%1e%2").arg(n).arg(point - keep).toDouble();
            // Adding 0.0 turns a negative zero into a plain zero, so -0.005 at 0 places gives 0
            // and not -0.
            return (v < 0 ? -r : r) + 0.0;
        }
        return (v < 0 ? -1 : 1) * QString("0.%1e%2").arg(digits).arg(point).toDouble();
    };
    std::vector<double> values{2.675, -2.5, 1.005, 0.125, 0.1 + 0.2, 1e-5 * 3, 123456789012.345, -0.005, 0.0049, 99.995,
                               -99.995, 9.999999, 0.5, -0.5, 1234.5678901234};
    // A fixed seed gives the same amounts on every run, so a failure can be repeated. The unsigned
    // arithmetic wraps at 64 bits, which the generator relies on.
    quint64 seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Up to 15 digits, then shifted right by 0 to 39 bits so that small amounts occur as well
        // as large ones.
        const qint64 mantissa = qint64((seed >> 11) % 1000000000000000ULL) >> (seed % 40);
        const int scale = int((seed >> 3) % 12);
        values.push_back((seed & 4 ? -1.0 : 1.0) * double(mantissa) / std::pow(10.0, scale));
        // A sum of cents and thousandths, each a rounded binary product, so the value carries the
        // noise of a computed amount.
        values.push_back(double(qint64(seed % 100000)) * 0.01 + double(qint64((seed >> 20) % 1000)) * 0.001);
    }
    int wrong = 0;
    for (double v : values)
        for (int decimals = 0; decimals <= 6; ++decimals)
            for (bool truncate : {false, true}) {
                const double got = truncate ? db::oracleTrunc(v, decimals) : db::oracleRound(v, decimals);
                const double want = reference(v, decimals, truncate);
                // The sign bit is compared as well, because -0.0 == 0.0 holds and would hide a
                // negative zero.
                if (got != want || std::signbit(got) != std::signbit(want)) {
                    // Prints the first ten mismatches only, while wrong goes on counting all of
                    // them.
                    if (++wrong <= 10) ADD_FAILURE() << v << " to " << decimals << (truncate ? " trunc " : " round ") << got << " vs " << want;
                }
            }
    EXPECT_EQ(wrong, 0);
}

TEST(OracleHelpers, CodeAndSqlAgree) {
    // Default settings are the Brazilian ones, with comma for decimals and point for groups; the
    // calls below rely on that.
    const db::NlsSettings brazil;
    struct Rounding {
        double value;
        int decimals;
        double rounded, truncated;
    };
    // 1e20 is whole and too large for a 64-bit integer, so it has to pass through both functions
    // unchanged.
    for (const Rounding& r : std::vector<Rounding>{{2.675, 2, 2.68, 2.67},
                                                   {-2.5, 0, -3, -2},
                                                   {1.005, 2, 1.01, 1.0},
                                                   {0.125, 2, 0.13, 0.12},
                                                   {1e20, 2, 1e20, 1e20}}) {
        EXPECT_EQ(db::oracleRound(r.value, r.decimals), r.rounded) << r.value;
        EXPECT_EQ(db::oracleTrunc(r.value, r.decimals), r.truncated) << r.value;
    }
    EXPECT_EQ(db::oracleToCharNumber(1234.5, "FM999G999G990D00", brazil), "1.234,50");
    // In C++ a bad mask is an exception, where the same fault in SQL appears as the statement's
    // error.
    EXPECT_THROW(db::oracleToCharNumber(1, "9X", brazil), std::runtime_error);

    double julian = 0;
    QString error;
    // An empty mask stands for the session's date format. The result comes back through julian,
    // which the TO_CHAR check below then uses.
    EXPECT_TRUE(db::oracleToDate("15/03/2024", "", brazil, &julian, &error));
    EXPECT_EQ(julian, db::toJulian(QDate(2024, 3, 15)));
    EXPECT_EQ(db::oracleToCharDate(julian, "DD \"de\" FMMONTH", brazil), "15 de MARÇO");
    // April has 30 days, so the call returns false and puts the Oracle message in error.
    EXPECT_FALSE(db::oracleToDate("31/04/2024", "DD/MM/YYYY", brazil, &julian, &error));
    EXPECT_TRUE(error.startsWith("ORA-01839")) << error.toStdString();

    double value = 0;
    EXPECT_TRUE(db::oracleToNumber("1.234,56", "", brazil, &value));
    EXPECT_EQ(value, 1234.56);
    // Exchanges both separators, so a text means something else than it does under the Brazilian
    // settings.
    db::NlsSettings american;
    american.decimalSeparator = '.';
    american.groupSeparator = ',';
    EXPECT_TRUE(db::oracleToNumber("1,234.56", "", american, &value));
    EXPECT_EQ(value, 1234.56);
    // The last group has only two digits, so the text is refused instead of being read as 123456.
    EXPECT_FALSE(db::oracleToNumber("1,234,56", "", american, &value));
    // A mask already read under other settings reads with the settings of the call.
    EXPECT_EQ(db::oracleToCharNumber(1234.5, "FM999G999G990D00", american), "1,234.50");
    EXPECT_EQ(db::oracleToCharNumber(1234.5, "FM999G999G990D00", brazil), "1.234,50");
    // G and D in a mask stand for the separators of the settings passed in, so one mask reads both
    // spellings of 1234.56.
    EXPECT_TRUE(db::oracleToNumber("1,234.56", "9G999D99", american, &value));
    EXPECT_EQ(value, 1234.56);
    EXPECT_TRUE(db::oracleToNumber("1.234,56", "9G999D99", brazil, &value));
    EXPECT_EQ(value, 1234.56);
}

}  // namespace
