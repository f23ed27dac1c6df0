// Creating a database from db/schema (and db/demo), as `erp-host --init-db X.db [--demo]` does: the empty
// schema, the demo plant, and the schema with every statement run as written, one at a time (any column a
// script adds by "ALTER TABLE" not made with its table): with every table made whole by its CREATE TABLE
// the two schema figures meet; they part again when a script grows a table column by column. Beside the
// empty schema and the demo plant, in paired repetitions, the bare floor on SQLite: the same tables, indexes,
// views and rows (of the database and of its log file), read once from a database made by the scripts,
// written to new files in one transaction each; the medians and ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <stdexcept>

#include "bench/paired.h"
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

// One file's schema and rows as the engine holds them: its statements, then each table's rows.
struct FileImage {
    QList<QByteArray> ddl;    // tables first, in the order made, then indexes, views and triggers
    QList<QByteArray> names;  // the tables
    QString path;
};

void check(sqlite3* h, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(h));
}

FileImage imageOf(const QString& path) {
    FileImage f;
    f.path = path;
    sqlite3* h = nullptr;
    check(h, sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr));
    sqlite3_stmt* st = nullptr;
    check(h, sqlite3_prepare_v2(h,
                                "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                                "ORDER BY type <> 'table', rowid",
                                -1, &st, nullptr));
    while (sqlite3_step(st) == SQLITE_ROW) {
        f.ddl << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table")
            f.names << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return f;
}

// The image written to a new file at `to`: the statements, then the rows copied from the image's file.
void writeBare(const FileImage& f, const QString& to) {
    sqlite3* h = nullptr;
    check(h, sqlite3_open(to.toUtf8().constData(), &h));
    const QByteArray attach = "ATTACH DATABASE '" + f.path.toUtf8() + "' AS origem";
    check(h, sqlite3_exec(h, attach.constData(), nullptr, nullptr, nullptr));
    check(h, sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr));
    QList<QByteArray> inserts;
    for (const QByteArray& s : f.ddl) {
        check(h, sqlite3_exec(h, s.constData(), nullptr, nullptr, nullptr));
        if (inserts.size() < f.names.size()) {
            const QByteArray& t = f.names[inserts.size()];
            inserts << "INSERT INTO main.\"" + t + "\" SELECT * FROM origem.\"" + t + "\"";
            check(h, sqlite3_exec(h, inserts.back().constData(), nullptr, nullptr, nullptr));
        }
    }
    check(h, sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr));
    check(h, sqlite3_exec(h, "DETACH DATABASE origem", nullptr, nullptr, nullptr));
    sqlite3_close(h);
}

void createPaired(benchmark::State& state, bool demo, const char* what) {
    QTemporaryDir source;
    const QString made = source.filePath("made.db");
    korva::dbfiles::createDatabase(made, demo, true);
    const FileImage base = imageOf(made), log = imageOf(source.filePath("made-log.db"));
    bench::paired(
        state, what,
        [&] {
            QTemporaryDir dir;
            return bench::seconds([&] { korva::dbfiles::createDatabase(dir.filePath("bench.db"), demo, true); });
        },
        [&] {
            QTemporaryDir dir;
            return bench::seconds([&] {
                writeBare(base, dir.filePath("bench.db"));
                writeBare(log, dir.filePath("bench-log.db"));
            });
        });
}

void BM_CreateSchemaPaired(benchmark::State& state) { createPaired(state, false, "empty schema"); }
void BM_CreateDemoPlantPaired(benchmark::State& state) { createPaired(state, true, "demo plant"); }
BENCHMARK(BM_CreateSchemaPaired)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_CreateDemoPlantPaired)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
    // As erp-host: the time zone named once, so local date-times do not re-read the zone file.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("bare SQLite");
    benchmark::Shutdown();
    return 0;
}
