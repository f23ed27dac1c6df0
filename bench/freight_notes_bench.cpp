// A thousand notes added to freight bills on a plant of five years (60 000 freight bills and their notes; the
// plant the list benches grow, seed 1), each to a bill picked at random and each a plant's own note with its
// number, so that the database rebuilds that bill's list of transported notes (NOTAS_MANIFESTO) as it is
// added. Beside it, the same inserts with the freight-bill note triggers dropped. Two shapes: each insert a
// statement that commits on its own, as a note saved from a window outside a transaction, and the thousand
// in one transaction, as a batch. Only the inserts are timed; after each side the notes are taken off again
// (and the triggers put back) so that every pair starts from the same plant.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/paired.h"
#include "bench/window_bench.h"

namespace {

constexpr int kNotes = 1000;

struct Plant {
    std::unique_ptr<bench::Session> db;
    std::vector<qint64> bills;  // the bills the notes go to, one per note
    qint64 firstKey = 0;        // the first key the notes take
    qint64 billsInPlant = 0, notesInPlant = 0;
    std::vector<std::string> triggers;  // the freight-bill note triggers' own text, to put them back
};

std::unique_ptr<Plant> g_plant;

void exec(sqlite3* h, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(std::string(sql) + ": " + text);
    }
}

qint64 scalar(sqlite3* h, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h));
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_finalize(s);
    return v;
}

Plant& plant() {
    if (g_plant) return *g_plant;
    plant::GrowOptions o;
    o.orders = 0;
    o.seed = 1;
    o.notesShare = 1;
    auto p = std::make_unique<Plant>();
    p->db = std::make_unique<bench::Session>(bench::grownPlant("notes10", o));
    sqlite3* h = p->db->host().handle();
    p->billsInPlant = scalar(h, "SELECT COUNT(*) FROM \"KORVA_PEC.FRETE_CTRC\"");
    p->notesInPlant = scalar(h, "SELECT COUNT(*) FROM \"KORVA_PEC.FRETE_CTRC_NOTA\"");
    p->firstKey = scalar(h, "SELECT MAX(ID_FRETE_CTRC_NOTA) FROM \"KORVA_PEC.FRETE_CTRC_NOTA\"") + 1;
    std::vector<qint64> all;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'KORVA_PEC.FRETE_CTRC_NOTA'",
                       -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) p->triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    if (p->triggers.size() != 3) throw std::runtime_error("the plant lacks the freight-bill note triggers");
    sqlite3_prepare_v2(h, "SELECT ID_FRETE_CTRC FROM \"KORVA_PEC.FRETE_CTRC\"", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) all.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    if (all.empty()) throw std::runtime_error("the plant has no freight bills");
    std::mt19937 random(1);
    std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
    for (int i = 0; i < kNotes; ++i) p->bills.push_back(all[pick(random)]);
    g_plant = std::move(p);
    return *g_plant;
}

// The thousand inserts, timed: each committing on its own, or all in the caller's transaction.
double insertNotes(Plant& p) {
    sqlite3* h = p.db->host().handle();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h,
                           "INSERT INTO \"KORVA_PEC.FRETE_CTRC_NOTA\" (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF,"
                           " NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO, SERIE) VALUES (?, ?, '55', 1, ?, '1')",
                           -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    const double t = bench::seconds([&] {
        for (int i = 0; i < kNotes; ++i) {
            sqlite3_bind_int64(s, 1, p.firstKey + i);
            sqlite3_bind_int64(s, 2, p.bills[size_t(i)]);
            const std::string number = std::to_string(900000 + i);
            sqlite3_bind_text(s, 3, number.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(h));
            sqlite3_reset(s);
        }
    });
    sqlite3_finalize(s);
    return t;
}

void dropTriggers(sqlite3* h) {
    exec(h, "DROP TRIGGER TRG_FRETE_CTRC_NOTA_INSERE");
    exec(h, "DROP TRIGGER TRG_FRETE_CTRC_NOTA_ALTERA");
    exec(h, "DROP TRIGGER TRG_FRETE_CTRC_NOTA_EXCLUI");
}

// Takes the notes added off again (their bills' lists rebuilt by the triggers, where they are there).
void removeNotes(Plant& p) {
    const std::string sql = "DELETE FROM \"KORVA_PEC.FRETE_CTRC_NOTA\" WHERE ID_FRETE_CTRC_NOTA >= " + std::to_string(p.firstKey);
    exec(p.db->host().handle(), sql.c_str());
}

Plant* plantFor(benchmark::State& state) {
    try {
        return &plant();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_FreightNotesEachOnItsOwn(benchmark::State& state) {
    Plant* p = plantFor(state);
    if (!p) return;
    sqlite3* h = p->db->host().handle();
    bench::paired(
        state, "1 000 notes, each committing on its own",
        [&] {
            const double t = insertNotes(*p);
            removeNotes(*p);
            return t;
        },
        [&] {
            dropTriggers(h);
            const double t = insertNotes(*p);
            removeNotes(*p);
            for (const std::string& sql : p->triggers) exec(h, sql.c_str());
            return t;
        });
}

void BM_FreightNotesInOneTransaction(benchmark::State& state) {
    Plant* p = plantFor(state);
    if (!p) return;
    sqlite3* h = p->db->host().handle();
    bench::paired(
        state, "1 000 notes in one transaction",
        [&] {
            exec(h, "BEGIN");
            const double t = insertNotes(*p);
            exec(h, "ROLLBACK");
            return t;
        },
        [&] {
            exec(h, "BEGIN");
            dropTriggers(h);
            const double t = insertNotes(*p);
            exec(h, "ROLLBACK");
            return t;
        });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    const int pairs = bench::pairsFromArguments(argc, argv, 5);
    benchmark::Initialize(&argc, argv);
    for (auto* b : {benchmark::RegisterBenchmark("BM_FreightNotesEachOnItsOwn", BM_FreightNotesEachOnItsOwn),
                    benchmark::RegisterBenchmark("BM_FreightNotesInOneTransaction", BM_FreightNotesInOneTransaction)})
        b->Iterations(pairs)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    if (g_plant)
        std::printf("plant: %lld freight bills, %lld freight-bill notes\n", g_plant->billsInPlant, g_plant->notesInPlant);
    bench::printPairs("no trigger");
    std::fflush(stdout);
    benchmark::Shutdown();
    g_plant.reset();
    return 0;
}
