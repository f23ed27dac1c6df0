// Qt's seeded hash of a text leaves the upper halves of the AVX registers in use on a processor where it
// takes its AES path, and every SSE instruction after it runs slowed until they are cleared. The look-ups
// made on every statement, formatted value and TX2 line hash through keys that clear them, and a
// statement's rows are stepped with them clear.
#include <gtest/gtest.h>

#include <QHash>
#include <QPair>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/sql_mapper.h"
#include "platform/db/vector_state.h"
#include "tests/support/temp_database.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace {

// Whether this processor tells which register state is in use (XGETBV with ECX = 1).
bool canTellState() {
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d)) return false;
    return (a & (1u << 2)) != 0;
#else
    return false;
#endif
}

bool upperHalvesInUse() {
#if defined(__x86_64__) && defined(__GNUC__)
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & (1u << 2)) != 0;  // the YMM state's upper halves
#else
    return false;
#endif
}

const QHash<QString, int>& plainHash() {
    static const QHash<QString, int> h{{QStringLiteral("SELECT 1 FROM DUAL"), 1}};
    return h;
}

// Whether `work`, run with the registers left in use by a plain look-up, leaves them in use.
bool leavesInUse(const std::function<void()>& work) {
    volatile bool found = plainHash().contains(QStringLiteral("SELECT 1 FROM DUAL"));
    (void)found;
    work();
    return upperHalvesInUse();
}

TEST(VectorState, TheHashedLookUpsOfEveryStatementLeaveTheRegistersClear) {
    if (!canTellState()) GTEST_SKIP() << "this processor does not tell its register state";
    if (!leavesInUse([] {})) GTEST_SKIP() << "Qt's hash leaves the registers clear on this processor";

    korva::test::TempDatabase db;
    db::Connection& c = db.host();
    const QString sql = "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') DIA, TO_CHAR(1234.5, 'FM9G990D00') VALOR FROM DUAL";
    c.select(sql);  // mapped, prepared and its masks read once

    const QHash<db::CleanKey<QString>, int> texts{{QStringLiteral("ITEM"), 1}};
    const QHash<db::CleanKey<QByteArray>, int> bytes{{QByteArray("SELECT 1"), 1}};
    const QHash<db::CleanKey<QPair<int, QString>>, int> pairs{{qMakePair(1, QStringLiteral("vProd")), 1}};
    volatile bool sink = false;
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {
        {"a text key", [&] { sink = texts.contains(QStringLiteral("ITEM")); }},
        {"a text key not there", [&] { sink = texts.contains(QStringLiteral("SALVARITEM")); }},
        {"a bytes key", [&] { sink = bytes.contains(QByteArray("SELECT 1")); }},
        {"a pair's key", [&] { sink = pairs.contains(qMakePair(1, QStringLiteral("vProd"))); }},
        {"a statement's mapping", [&] { sink = c.mapper().map(sql).sql.isEmpty(); }},
        {"a statement run, its masks and all", [&] { sink = c.select(sql).rows.isEmpty(); }},
    };
    for (const auto& k : cases) EXPECT_FALSE(leavesInUse(k.work)) << k.what;
    EXPECT_TRUE(leavesInUse([&] { sink = plainHash().contains(QStringLiteral("ITEM")); }))
        << "a plain look-up still leaves them in use: the cases above show the clearing";
}

}  // namespace
