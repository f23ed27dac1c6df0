/*
 * Checks the access key of a Brazilian fiscal document: its check digit, its validation, its
 * assembly from fields and its printed grouping. The first test feeds 43 digits and expects the
 * 44th, the second goes from separate fields to the whole key.
 */
#include "platform/fiscal/access_key.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal;

TEST(AccessKeyTest, PublishedKeysAndEveryRemainderBranch) {
    // The last four cases differ only in the final digit, which weighs 2. Ending in 0 leaves
    // remainder 9, so the digit is 11 - 9 = 2; ending in 1 adds 2 and leaves 0; 6 adds 12 and
    // leaves 10; 7 adds 14 and leaves 1.
    const struct {
        const char* first43;
        int digit;
    } cases[] = {
        {"5206043300991100250655012000000780026730161", 5},  // published examples
        {"4118067839359200014655890000000604102819069", 7},
        {"3524011234567800019955001000000001123456781", 0},  // remainder 0
        {"3524011234567800019955001000000001123456787", 0},  // remainder 1
        {"3524011234567800019955001000000001123456786", 1},  // remainder 10
        {"3524011234567800019955001000000001123456780", 2},
    };
    for (const auto& c : cases) {
        const QString first43 = QString::fromLatin1(c.first43);
        EXPECT_EQ(accessKeyDigit(first43), c.digit) << c.first43;
        EXPECT_TRUE(isValidAccessKey(first43 + QString::number(c.digit)));
        // The modulo keeps the wrong digit to one character, so the key fails for its digit and
        // not its length.
        EXPECT_FALSE(isValidAccessKey(first43 + QString::number((c.digit + 1) % 10)));
    }
    EXPECT_THROW(accessKeyDigit(QStringLiteral("123")), std::invalid_argument);
    // This one does have 43 characters, so the letter alone must cause the refusal.
    EXPECT_THROW(accessKeyDigit(QStringLiteral("52060433009911002506550120000007800267301a1")), std::invalid_argument);
}

TEST(AccessKeyTest, BuiltFromTheFieldsAndGroupedForPrinting) {
    AccessKeyFields f;
    f.cUF = 52;
    f.emission = QDate(2006, 4, 10);
    f.cnpj = QStringLiteral("33009911002506");
    f.model = 55;
    f.series = 12;
    f.number = 780;
    f.emissionType = 0;
    f.cNF = QStringLiteral("26730161");
    // Reads as 52, 0604, the CNPJ, 55, 012, 000000780, 0, 26730161 and the check digit 5: series
    // and number are padded with zeros.
    EXPECT_EQ(buildAccessKey(f), QStringLiteral("52060433009911002506550120000007800267301615"));
    EXPECT_EQ(groupedAccessKey(QStringLiteral("52060433009911002506550120000000780026730165")),
              QStringLiteral("5206 0433 0099 1100 2506 5501 2000 0000 7800 2673 0165"));
    // The series has three places in the key, so 1000 must throw instead of shifting the digits
    // after it.
    f.series = 1000;
    EXPECT_THROW(buildAccessKey(f), std::invalid_argument);
}

}  // namespace
