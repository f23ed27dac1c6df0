// The number models and text functions the NF-e texts format their values with: the emitter's fixed
// decimals with a point, Brazilian grouping inside remarks, the fixed-width model of the discounted ICMS,
// INITCAP of city names, CHR and TRANSLATE. Models without FM keep the sign position before the digits.
#include <gtest/gtest.h>

#include "tests/support/temp_database.h"

namespace {

struct Caso {
    const char* expressao;
    const char* esperado;  // nullptr: SQL NULL
};

}  // namespace

TEST(NFeNumberModels, TableOfCases) {
    korva::test::TempDatabase db(false);
    const Caso casos[] = {
        {"TO_CHAR(0, 'FM999999999999990.00')", "0.00"},
        {"TO_CHAR(7500, 'FM999999999999990.00')", "7500.00"},
        {"TO_CHAR(1234567.456, 'FM999999999999990.00')", "1234567.46"},
        {"TO_CHAR(2.675, 'FM999999999999990.00')", "2.68"},
        {"TO_CHAR(-0.5, 'FM999999999999990.00')", "-0.50"},
        {"TO_CHAR(0.0165, 'FM99999999990.0000')", "0.0165"},
        {"TO_CHAR(150, 'FM99999999990.0000')", "150.0000"},
        {"TO_CHAR(1.65, 'FM99990.00')", "1.65"},
        {"TO_CHAR(17, 'FM99990.00')", "17.00"},
        {"TO_CHAR(250.4567, 'FM99999999990.000')", "250.457"},
        {"TO_CHAR(57000, '999G999G999D99')", "      57.000,00"},
        {"TO_CHAR(1234567.8, '999G999G999D99')", "   1.234.567,80"},
        {"TO_CHAR(0.5, '999G999G999D99')", "            ,50"},
        {"TO_CHAR(1275, '999,999.99')", "   1,275.00"},
        {"TRANSLATE(TO_CHAR(1275, '999,999.99'), '.,', ',.')", "   1.275,00"},
        {"TO_CHAR(NULL, 'FM99990.00')", nullptr},
        {"INITCAP('CAMPO GRANDE')", "Campo Grande"},
        {"INITCAP('são joão d''oeste')", "São João D'Oeste"},
        {"INITCAP(NULL)", nullptr},
        {"'a' || CHR(13) || 'b'", "a\rb"},
        {"REPLACE(REPLACE('x' || CHR(13) || CHR(10) || 'y', CHR(13), ''), CHR(10), '')", "xy"},
        {"TRANSLATE('abc', 'ab', 'x')", "xc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.expressao);
        const QVariant v = db.host().scalar(QString("SELECT %1 FROM DUAL").arg(c.expressao));
        if (!c.esperado)
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_EQ(v.toString().toStdString(), std::string(c.esperado));
    }
}
