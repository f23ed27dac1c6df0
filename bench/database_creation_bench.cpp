// Creating a database from db/schema (and db/demo), as `erp-host --init-db X.db [--demo]` does: the empty
// schema, the demo plant, and the schema with every statement run as written, one at a time (any column a
// script adds by "ALTER TABLE" not made with its table): with every table made whole by its CREATE TABLE
// the two schema figures meet; they part again when a script grows a table column by column.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "db/database_files.h"

namespace {

void create(benchmark::State& state, bool demo, bool fold) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        korva::dbfiles::createDatabase(dir.filePath("bench.db"), demo, fold);
    }
}

void BM_CreateSchema(benchmark::State& state) { create(state, false, true); }
void BM_CreateDemoPlant(benchmark::State& state) { create(state, true, true); }
void BM_CreateSchemaStatementByStatement(benchmark::State& state) { create(state, false, false); }

BENCHMARK(BM_CreateSchema)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CreateDemoPlant)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_CreateSchemaStatementByStatement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // As erp-host: the time zone named once, so local date-times do not re-read the zone file.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
