// Amounts summed and grouped in SQL: 100 000 NUMBER(15,2) values in 50 groups, through a dataset (the
// decimal SUM, and the same with weight / 15 * price worked per row), beside the statement the dataset runs
// (its mapped text, with the same decimal functions) on the bare SQLite API on the same connection, prepared
// once. The medians of paired repetitions are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <memory>

#include "bench/paired.h"
#include "bench/window_bench.h"
#include "platform/db/query.h"
#include "tests/support/temp_database.h"

namespace {

constexpr int kRows = 100000;

const char* const kSum = "SELECT GRUPO, SUM(VALOR), COUNT(*) FROM KORVA.BENCH_SOMA GROUP BY GRUPO";
const char* const kPriced = "SELECT GRUPO, SUM(PESO / 15 * PRECO) FROM KORVA.BENCH_SOMA GROUP BY GRUPO";

std::unique_ptr<korva::test::TempDatabase> g_db;
// The statement each query's dataset runs, captured from the engine and prepared once on its connection.
std::map<const char*, std::unique_ptr<bench::BareStatement>> g_bare;

korva::test::TempDatabase& database() {
    if (g_db) return *g_db;
    g_db = std::make_unique<korva::test::TempDatabase>(false);
    db::Connection& c = g_db->host();
    c.execute(
        "CREATE TABLE KORVA.BENCH_SOMA (ID NUMBER(10) PRIMARY KEY, GRUPO NUMBER(5), VALOR NUMBER(15,2), "
        "PESO NUMBER(15,3), PRECO NUMBER(15,2))");
    sqlite3* h = c.handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"KORVA.BENCH_SOMA\" VALUES (?1, ?2, ?3, ?4, ?5)", -1, &st, nullptr);
    for (int i = 1; i <= kRows; ++i) {
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_int64(st, 2, i % 50);
        sqlite3_bind_double(st, 3, (i % 99991) / 100.0);  // amounts with cents, stored as their decimal
        sqlite3_bind_double(st, 4, (300000 + i % 997) / 1000.0);  // carcass weights in kg
        sqlite3_bind_double(st, 5, (30000 + i % 313) / 100.0);    // price per arroba
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return *g_db;
}

// One run of a query through a dataset, and of its raw text on the bare connection: the seconds each took.
double datasetOnce(const char* sql) {
    return bench::seconds([&] {
        db::Query q(&database().database());
        q.setSql(sql);
        q.open();
        double sum = 0;
        for (q.first(); !q.eof(); q.next()) sum += q.field(1).asFloat();
        if (q.recordCount() != 50) std::abort();
        benchmark::DoNotOptimize(sum);
    });
}

// The same query's mapped text on the bare API, prepared on the dataset's connection the first time.
double rawOnce(const char* sql) {
    auto& bare = g_bare[sql];
    if (!bare) {
        sqlite3* h = database().host().handle();
        const QString mapped =
            bench::capture(h, [](const QString& text) { return text.contains("BENCH_SOMA"); }, [&] { datasetOnce(sql); });
        bare = std::make_unique<bench::BareStatement>(h, mapped.toUtf8());
    }
    return bench::seconds([&] { benchmark::DoNotOptimize(bare->run()); });
}

void runDataset(benchmark::State& state, const char* sql) {
    database();
    for (auto _ : state) datasetOnce(sql);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void runRaw(benchmark::State& state, const char* sql) {
    database();
    for (auto _ : state) rawOnce(sql);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_DatasetSumGroupBy(benchmark::State& state) { runDataset(state, kSum); }
void BM_RawSqliteSumGroupBy(benchmark::State& state) { runRaw(state, kSum); }
void BM_DatasetPricedSumGroupBy(benchmark::State& state) { runDataset(state, kPriced); }
void BM_RawSqlitePricedSumGroupBy(benchmark::State& state) { runRaw(state, kPriced); }
BENCHMARK(BM_DatasetSumGroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSumGroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatasetPricedSumGroupBy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqlitePricedSumGroupBy)->Unit(benchmark::kMillisecond);

// The decimal query and the raw one back to back in paired repetitions (see paired.h).
void BM_SumGroupByPaired(benchmark::State& state) {
    database();
    bench::paired(state, "SUM ... GROUP BY", [] { return datasetOnce(kSum); }, [] { return rawOnce(kSum); });
}
void BM_PricedSumGroupByPaired(benchmark::State& state) {
    database();
    bench::paired(state, "SUM(PESO / 15 * PRECO) GROUP BY", [] { return datasetOnce(kPriced); },
                  [] { return rawOnce(kPriced); });
}
BENCHMARK(BM_SumGroupByPaired)->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_PricedSumGroupByPaired)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("raw SQLite");
    benchmark::Shutdown();
    g_bare.clear();
    g_db.reset();
    return 0;
}
