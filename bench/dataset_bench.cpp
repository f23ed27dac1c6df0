// Datasets against the bare engine: (a) a query over 100 000 rows of ten columns opened and every field
// read, and (b) applyUpdates of 10 000 edited rows; each beside the same work done with the raw SQLite API
// in the same run. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QMap>
#include <cstdio>
#include <memory>

#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "tests/support/temp_database.h"

namespace {

constexpr int kReadRows = 100000;
constexpr int kApplyRows = 10000;

void exec(sqlite3* h, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "sqlite error");
        std::abort();
    }
}

// One database per table size, built once for the whole run (and dropped before the application object).
QMap<int, std::shared_ptr<korva::test::TempDatabase>> dbs;

korva::test::TempDatabase& database(int rows) {
    if (auto it = dbs.find(rows); it != dbs.end()) return **it;
    auto db = std::make_shared<korva::test::TempDatabase>(false);
    db->host().execute(
        "CREATE TABLE KORVA.BENCH (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), VALOR NUMBER(15,2), "
        "DATA DATE, QTD NUMBER(10), OBS VARCHAR2(60), PESO NUMBER(15,3), UF VARCHAR2(2), "
        "LOTE NUMBER(10), PRECO NUMBER(15,2))");
    sqlite3* h = db->host().handle();
    exec(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"KORVA.BENCH\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1,
                       &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const QByteArray nome = QString("Produto %1").arg(i).toUtf8();
        const QByteArray obs = QString("Observação do lote %1").arg(i % 977).toUtf8();
        sqlite3_bind_int64(st, 1, i);
        sqlite3_bind_text(st, 2, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, (i % 1000) * 1.25);
        sqlite3_bind_double(st, 4, 2461000 + i % 365);  // a date as a Julian day
        sqlite3_bind_int64(st, 5, i % 50);
        sqlite3_bind_text(st, 6, obs.constData(), int(obs.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 7, 380.5 + i % 97);
        sqlite3_bind_text(st, 8, "SC", 2, SQLITE_STATIC);
        sqlite3_bind_int64(st, 9, i / 500);
        sqlite3_bind_double(st, 10, (i % 313) * 0.5);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(h, "COMMIT");
    dbs.insert(rows, db);
    return *db;
}

// (a) Reading ---------------------------------------------------------------------------------------

void BM_QueryOpenAndReadAll(benchmark::State& state) {
    auto& db = database(kReadRows);
    for (auto _ : state) {
        db::Query q(&db.database());
        q.setSql("SELECT * FROM KORVA.BENCH");
        q.open();
        double sum = 0;
        qint64 chars = 0;
        // Every field through the getter a window would use for its type.
        QVector<db::Field*> fields;
        for (int c = 0; c < q.fieldCount(); ++c) fields << &q.field(c);
        for (q.first(); !q.eof(); q.next()) {
            for (db::Field* f : fields) {
                switch (f->dataType()) {
                    case db::FieldType::String:
                        chars += f->asString().size();
                        break;
                    case db::FieldType::Integer:
                        sum += double(f->asInteger());
                        break;
                    case db::FieldType::DateTime:
                        sum += f->asDateTime().date().day();
                        break;
                    default:
                        sum += f->asFloat();
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kReadRows);
}
BENCHMARK(BM_QueryOpenAndReadAll)->Unit(benchmark::kMillisecond);

// The same rows with the bare API, into the same kinds of values (text as QString, dates as dates).
void BM_RawSqliteReadAll(benchmark::State& state) {
    auto& db = database(kReadRows);
    sqlite3* h = db.host().handle();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT * FROM \"KORVA.BENCH\"", -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        double sum = 0;
        qint64 chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        sum += double(sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        if (c == 3)
                            sum += QDate::fromJulianDay(qint64(sqlite3_column_double(st, c))).day();
                        else
                            sum += sqlite3_column_double(st, c);
                        break;
                    case SQLITE_TEXT:
                        chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                   sqlite3_column_bytes(st, c))
                                     .size();
                        break;
                    default:
                        break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kReadRows);
}
BENCHMARK(BM_RawSqliteReadAll)->Unit(benchmark::kMillisecond);

// (b) Applying cached updates ---------------------------------------------------------------------------

void BM_QueryApplyUpdates(benchmark::State& state) {
    auto& db = database(kApplyRows);
    db::UpdateSql upd(&db.database());
    upd.modifySQL.setText(
        "UPDATE KORVA.BENCH SET VALOR = :VALOR, QTD = :QTD, OBS = :OBS\nWHERE ID = :OLD_ID");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Query q(&db.database());
        q.setSql("SELECT * FROM KORVA.BENCH");
        q.cachedUpdates = true;
        q.updateObject = &upd;
        q.open();
        ++round;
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
        state.ResumeTiming();
        q.applyUpdates();
        state.PauseTiming();  // clearing the cache and freeing the rows are not part of the apply
        q.commitUpdates();
        q.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kApplyRows);
}
BENCHMARK(BM_QueryApplyUpdates)->Unit(benchmark::kMillisecond);

// The same writes through one prepared statement, in one transaction (applyUpdates is all or nothing).
void BM_RawSqlitePreparedUpdates(benchmark::State& state) {
    auto& db = database(kApplyRows);
    sqlite3* h = db.host().handle();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        struct Row {
            qint64 id;
            double valor;
            QString obs;
        };
        std::vector<Row> rows;
        rows.reserve(kApplyRows);
        for (int i = 1; i <= kApplyRows; ++i)
            rows.push_back({i, (i % 1000) * 1.25 + round, QString("editado %1").arg(round)});
        state.ResumeTiming();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "UPDATE \"KORVA.BENCH\" SET VALOR = ?1, QTD = ?2, OBS = ?3 WHERE ID = ?4", -1,
                           &st, nullptr);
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
    }
    state.SetItemsProcessed(state.iterations() * kApplyRows);
}
BENCHMARK(BM_RawSqlitePreparedUpdates)->Unit(benchmark::kMillisecond);

// Console output plus the dataset/raw ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
                cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("open and read every field", "BM_QueryOpenAndReadAll", "BM_RawSqliteReadAll");
        ratio("applyUpdates", "BM_QueryApplyUpdates", "BM_RawSqlitePreparedUpdates");
    }

  private:
    void ratio(const char* what, const std::string& mine, const std::string& raw) {
        if (!times_.count(mine) || !times_.count(raw) || times_[raw] <= 0 || cpu_[raw] <= 0) return;
        std::printf("ratio %-28s dataset/raw = %.2f (real time), %.2f (CPU time)\n", what,
                    times_[mine] / times_[raw], cpu_[mine] / cpu_[raw]);
    }
    std::map<std::string, double> times_, cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    dbs.clear();
    return 0;
}
