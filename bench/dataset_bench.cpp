// Datasets against the bare engine, run as erp-host runs (the time zone named once):
//   (a) a query over 100 000 rows of ten columns opened and every field read through the getter a window
//       uses, beside the tightest loop the bare API allows over the same rows (one column call per cell, on
//       the same connection, the same values built: text as QString, date-times as QDateTime);
//   (b) the memory a query keeps per row, at 1 000 000 rows of ten columns;
//   (c) applyUpdates of 10 000 edited rows beside one prepared statement in one transaction.
// The data varies as a plant's does: a distinct date-time per row, texts of several lengths, nulls.
// Each figure printed at the end is a median over paired repetitions (the dataset and the raw loop run back
// to back, in alternating order; see paired.h).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QMap>
#include <map>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/paired.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/temp_database.h"

namespace {

constexpr int kReadRows = 100000;
constexpr int kMemoryRows = 1000000;
constexpr int kApplyRows = 10000;

void exec(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "sqlite error");
        std::abort();
    }
}

// Words for names and notes of several lengths.
const char* const kWords[] = {"Boi",     "Novilha", "gordo",   "Nelore",    "castrado", "Angus",  "de",
                              "corte",   "lote",    "inteiro", "Frigovale", "Campo",    "Grande", "MS",
                              "dianteiro", "traseiro", "carcaça", "resfriada", "exportação", "ração"};

QByteArray words(unsigned seed, int count) {
    QByteArray out;
    for (int w = 0; w < count; ++w) {
        seed = seed * 1103515245u + 12345u;
        if (w) out += ' ';
        out += kWords[(seed >> 16) % (sizeof kWords / sizeof *kWords)];
    }
    return out;
}

// One database per table size, built once for the whole run (and dropped before the application object).
QMap<int, std::shared_ptr<korva::test::TempDatabase>> dbs;

korva::test::TempDatabase& database(int rows) {
    if (auto it = dbs.find(rows); it != dbs.end()) return **it;
    auto db = std::make_shared<korva::test::TempDatabase>(false);
    db->host().execute(
        "CREATE TABLE KORVA.BENCH (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), VALOR NUMBER(15,2), "
        "DATA DATE, QTD NUMBER(10), OBS VARCHAR2(120), PESO NUMBER(15,3), UF VARCHAR2(2), "
        "LOTE NUMBER(10), PRECO NUMBER(15,2))");
    sqlite3* h = db->host().handle();
    exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"KORVA.BENCH\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1,
                       &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QByteArray nome = words(unsigned(i), 1 + i % 4) + ' ' + QByteArray::number(i);
        const QByteArray obs = words(unsigned(i) * 7u, i % 9);  // 0 to 8 words
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, (i % 1000) * 1.25);
        // A distinct date-time per row: two years of weighings, minutes apart.
        sqlite3_bind_double(st, 4, 2461000.0 + double(i) * (730.0 / rows) + (i % 1440) / 1440.0 / 7);
        if (i % 10 == 0)
            sqlite3_bind_null(st, 5);
        else
            sqlite3_bind_int64(st, 5, i % 50);
        if (obs.isEmpty())
            sqlite3_bind_null(st, 6);
        else
            sqlite3_bind_text(st, 6, obs.constData(), int(obs.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, 380.5 + i % 97);
        sqlite3_bind_text(st, 8, i % 3 ? "SC" : "MS", 2, SQLITE_STATIC);
        sqlite3_bind_int64(st, 9, i / 500);
        if (i % 7 == 0)
            sqlite3_bind_null(st, 10);
        else
            sqlite3_bind_double(st, 10, (i % 313) * 0.5);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(h, "COMMIT");
    dbs.insert(rows, db);
    return *db;
}

struct Sums {
    double sum = 0;
    qint64 chars = 0;
};

// (a) Reading ---------------------------------------------------------------------------------------

// Every field through the getter a window would use for its type.
Sums readWithQuery(korva::test::TempDatabase& db) {
    db::Query q(&db.database());
    q.setSql("SELECT * FROM KORVA.BENCH");
    q.open();
    Sums s;
    QVector<db::Field*> fields;
    for (int c = 0; c < q.fieldCount(); ++c) fields << &q.field(c);
    for (q.first(); !q.eof(); q.next()) {
        for (db::Field* f : fields) {
            switch (f->dataType()) {
                case db::FieldType::String:
                    s.chars += f->asString().size();
                    break;
                case db::FieldType::Integer:
                    s.sum += double(f->asInteger());
                    break;
                case db::FieldType::DateTime:
                case db::FieldType::Date:
                    s.sum += f->asDateTime().time().minute();
                    break;
                default:
                    s.sum += f->asFloat();
            }
        }
    }
    return s;
}

// The tightest loop over the same rows: the columns' kinds known in advance, one column call per cell
// (plus the byte count of a text), each value built as the dataset hands it out.
Sums readRaw(korva::test::TempDatabase& db) {
    sqlite3* h = db.host().handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM \"KORVA.BENCH\"", -1, &st, nullptr);
    Sums s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        s.sum += double(sqlite3_column_int64(st, 0));
        for (int c : {1, 5, 7}) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            s.chars += t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c)).size() : 0;
        }
        for (int c : {2, 6, 9}) s.sum += sqlite3_column_double(st, c);
        for (int c : {4, 8}) s.sum += double(sqlite3_column_int64(st, c));
        s.sum += db::fromJulian(sqlite3_column_double(st, 3)).time().minute();
    }
    sqlite3_finalize(st);
    return s;
}

void BM_QueryOpenAndReadAll(benchmark::State& state) {
    auto& db = database(kReadRows);
    for (auto _ : state) benchmark::DoNotOptimize(readWithQuery(db));
    state.SetItemsProcessed(state.iterations() * kReadRows);
}
BENCHMARK(BM_QueryOpenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_RawSqliteReadAll(benchmark::State& state) {
    auto& db = database(kReadRows);
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(db));
    state.SetItemsProcessed(state.iterations() * kReadRows);
}
BENCHMARK(BM_RawSqliteReadAll)->Unit(benchmark::kMillisecond);

using bench::seconds;



void BM_ReadRatioPaired(benchmark::State& state) {
    auto& db = database(kReadRows);
    bench::paired(
        state, "read 100 000 rows", [&] { return seconds([&] { benchmark::DoNotOptimize(readWithQuery(db)); }); },
        [&] { return seconds([&] { benchmark::DoNotOptimize(readRaw(db)); }); });
}
BENCHMARK(BM_ReadRatioPaired)->Unit(benchmark::kMillisecond)->Iterations(21);

// (b) Memory ------------------------------------------------------------------------------------------

size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks + mallinfo2().hblkhd;
}

double bytesPerRow = 0;

void BM_QueryMemoryPerRow(benchmark::State& state) {
    auto& db = database(kMemoryRows);
    for (auto _ : state) {
        const size_t before = heapInUse();
        db::Query q(&db.database());
        q.setSql("SELECT * FROM KORVA.BENCH");
        q.open();
        q.last();  // every row fetched
        const size_t after = heapInUse();
        bytesPerRow = double(after - before) / q.recordCount();
        state.counters["bytes_per_row"] = bytesPerRow;
    }
}
BENCHMARK(BM_QueryMemoryPerRow)->Unit(benchmark::kMillisecond)->Iterations(1);

// (c) Applying cached updates ---------------------------------------------------------------------------

// Edits every row in the cache, then applies: the seconds of applyUpdates alone.
double applyWithQuery(korva::test::TempDatabase& db, int round) {
    db::UpdateSql upd(&db.database());
    upd.modifySQL.setText("UPDATE KORVA.BENCH SET VALOR = :VALOR, QTD = :QTD, OBS = :OBS\nWHERE ID = :OLD_ID");
    db::Query q(&db.database());
    q.setSql("SELECT * FROM KORVA.BENCH");
    q.cachedUpdates = true;
    q.updateObject = &upd;
    q.open();
    db::Field& valor = q.fieldByName("VALOR");
    db::Field& qtd = q.fieldByName("QTD");
    db::Field& obs = q.fieldByName("OBS");
    for (q.first(); !q.eof(); q.next()) {
        q.edit();
        valor.setAsFloat(valor.asFloat() + 1);
        qtd.setAsInteger(round);
        obs.setAsString(QString("editado %1").arg(round));
        q.post();
    }
    const double t = seconds([&] { q.applyUpdates(); });
    q.commitUpdates();  // clearing the cache and freeing the rows are not part of the apply
    return t;
}

// The same writes through one prepared statement, in one transaction (applyUpdates is all or nothing):
// the seconds of the writes.
double applyRaw(korva::test::TempDatabase& db, int round) {
    sqlite3* h = db.host().handle();
    struct Row {
        qint64 id;
        double valor;
        QString obs;
    };
    std::vector<Row> rows;
    rows.reserve(kApplyRows);
    for (int i = 1; i <= kApplyRows; ++i) rows.push_back({i, (i % 1000) * 1.25 + round, QString("editado %1").arg(round)});
    return seconds([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "UPDATE \"KORVA.BENCH\" SET VALOR = ?1, QTD = ?2, OBS = ?3 WHERE ID = ?4", -1, &st,
                           nullptr);
        exec(h, "SAVEPOINT raw");
        for (const Row& r : rows) {
            const QByteArray obs = r.obs.toUtf8();
            sqlite3_bind_double(st, 1, r.valor);
            sqlite3_bind_int64(st, 2, round);
            sqlite3_bind_text(st, 3, obs.constData(), int(obs.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 4, r.id);
            if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(h) != 1) std::abort();
            sqlite3_reset(st);
        }
        exec(h, "RELEASE raw");
        sqlite3_finalize(st);
    });
}

void BM_ApplyUpdatesRatioPaired(benchmark::State& state) {
    auto& db = database(kApplyRows);
    int round = 0;
    bench::paired(state, "applyUpdates 10 000 rows", [&] { return applyWithQuery(db, ++round); },
                  [&] { return applyRaw(db, ++round); });
}
BENCHMARK(BM_ApplyUpdatesRatioPaired)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    // As erp-host: the time zone named once, so local date-times do not re-read the zone file.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("raw SQLite");
    if (bytesPerRow > 0) std::printf("memory per row of ten columns at %d rows = %.0f bytes\n", kMemoryRows, bytesPerRow);
    benchmark::Shutdown();
    dbs.clear();
    return 0;
}
