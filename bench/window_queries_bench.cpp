// The searches of the windows a plant opens all day, on the demo plant grown to 1 400, 14 500 and 50 000
// purchase orders (13 heads a lot, seed 1; made once by the plant grower into the build folder, outside the
// tests): the purchase-order browser's default search, the billing main window's search (list and both
// totals), one lot's weighing list, one settlement's price lines and the incoming-note browser. Each is
// timed through the dataset layer (the datasets reopened and every field of every row read) and beside the
// same statements on the bare SQLite API on the same connection (the mapped text with its values, prepared
// once, every column of every row read), in paired repetitions; the medians are printed at the end. The
// windows are opened for their searches' text and values; the timing runs them on datasets of their own,
// without the windows' handlers (calendar, colours, labels), which have no event loop here. With
// KORVA_BENCH_PLANS=1 the plan of every statement each search runs is printed too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "bench/paired.h"
#include "bench/window_bench.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/subtotal_acerto.h"
#include "cattle/weighing/lote_pesagem.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "platform/ui/prompter.h"

namespace {

const int kSizes[] = {1400, 14500, 50000};
constexpr int kHeadsPerLot = 13;
constexpr quint32 kSeed = 1;

// The plant of one size, with the windows open on it.
struct Plant {
    std::unique_ptr<bench::Session> db;
    std::unique_ptr<TF_OrdemCompra> ordens;
    std::unique_ptr<TF_FaturamentoEntrada> faturamento;
    std::unique_ptr<TF_NotaEntrada> notas;
    std::unique_ptr<TF_ReclassificacaoPesagens> pesagens;
    calculo::EntradaSubtotal acerto;
    calculo::DadosOrdem ordemAcerto;
    std::map<std::string, bench::Search> searches;
    std::vector<std::unique_ptr<bench::Datasets>> datasets;
    plant::Grown grown;
};

std::unique_ptr<ui::ScopedPrompter> g_prompter;
std::map<int, std::unique_ptr<Plant>> g_plants;

bench::Search searchOf(Plant& p, const QList<db::Query*>& window) {
    return bench::searchOf(p.db->host(), p.db->database.get(), p.datasets, window);
}

// With KORVA_BENCH_PLANS set: every statement a search runs (the routines' own included) and the engine's
// plan for it, the indexes it uses shown, printed once per plant.
void printPlans(int orders, Plant& p) {
    for (auto& [what, search] : p.searches)
        bench::printPlans(p.db->host().handle(), what + " at " + std::to_string(orders) + " orders", [&] { search.run(); });
}

Plant& plantOf(int orders) {
    auto& slot = g_plants[orders];
    if (slot) return *slot;
    const QString file = bench::grownPlant("plant", {orders, kHeadsPerLot, kSeed});
    slot = std::make_unique<Plant>();
    Plant& p = *slot;
    p.grown = plant::count(file);
    p.db = std::make_unique<bench::Session>(file);
    db::Connection& c = p.db->host();

    p.ordens = std::make_unique<TF_OrdemCompra>();
    p.ordens->show();
    p.searches["purchase-order browser"] = searchOf(p, {p.ordens->MainTable});

    p.faturamento = std::make_unique<TF_FaturamentoEntrada>();
    p.faturamento->show();
    p.searches["billing main window"] =
        searchOf(p, {p.faturamento->MainTable, p.faturamento->Q_TotalOrdemCompra, p.faturamento->Q_TotalGeral});

    p.notas = std::make_unique<TF_NotaEntrada>();
    p.notas->show();
    p.searches["incoming-note browser"] = searchOf(p, {p.notas->MainTable});

    // The latest lot weighed and the latest settlement with a lot: a plant's work of the day.
    const double lote = c.scalar("SELECT MAX(ID_LOTE_ABATE) FROM KORVA_PEC.CARCACA_PESAGEM").toDouble();
    p.pesagens = std::make_unique<TF_ReclassificacaoPesagens>(nullptr, lotePorId(lote));
    p.pesagens->show();
    p.searches["one lot's weighing list"] = searchOf(p, {p.pesagens->Q_Pesagens.get()});

    const db::ResultSet rs = c.select("SELECT ID_ACERTO, ID_LOTE_ABATE FROM KORVA_PEC.ACERTO_LOTE ORDER BY ID_ACERTO DESC");
    p.acerto.idAcerto = rs.rows.value(0).value(0).toDouble();
    p.acerto.idLote = rs.rows.value(0).value(1).toDouble();
    p.ordemAcerto = calculo::dadosOrdem(c, calculo::ordemDoLote(c, p.acerto.idLote));
    Plant* pp = &p;
    auto linhas = [pp] { return qint64(calculo::linhasPreco(pp->db->host(), pp->acerto, pp->ordemAcerto).size()); };
    const QString precos = bench::capture(c.handle(), [](const QString& s) { return s.contains("LOTE_ABATE_PRECO") && s.contains("ACERTO_LOTE"); },
                                   [&] { linhas(); });
    bench::Search precosSearch;
    precosSearch.run = linhas;
    precosSearch.bare.push_back(std::make_shared<bench::BareStatement>(c.handle(), precos.toUtf8()));
    p.searches["one settlement's price lines"] = precosSearch;
    if (!qEnvironmentVariableIsEmpty("KORVA_BENCH_PLANS")) printPlans(orders, p);
    return p;
}

void BM_WindowSearch(benchmark::State& state, const std::string& what) {
    const int orders = int(state.range(0));
    Plant* p = nullptr;
    try {
        p = &plantOf(orders);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    db::setDefaultDatabase(p->db->database.get());
    bench::Search& s = p->searches.at(what);
    char label[64];
    std::snprintf(label, sizeof label, " at %6d orders", orders);
    bench::paired(
        state, what + label, [&] { return bench::seconds([&] { benchmark::DoNotOptimize(s.run()); }); },
        [&] { return bench::seconds([&] { benchmark::DoNotOptimize(s.runBare()); }); });
    state.counters["weighings"] = double(p->grown.weighings);
}

// Pairs per benchmark: 7, or --pairs=N (before the library's own flags) for slow runs.
int g_pairs = 7;

void registerAll() {
    for (const char* what : {"purchase-order browser", "billing main window", "one lot's weighing list",
                             "one settlement's price lines", "incoming-note browser"}) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_") + what).c_str(), BM_WindowSearch, std::string(what));
        for (int n : kSizes) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Iterations(g_pairs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    g_prompter = std::make_unique<ui::ScopedPrompter>(std::make_unique<ui::ScriptedPrompter>());
    g_pairs = bench::pairsFromArguments(argc, argv, g_pairs);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [orders, p] : g_plants)
        std::printf("plant of %d orders: %lld lots, %lld weighings, %lld slaughter records, %lld price lines, "
                    "%lld settlements, %lld incoming notes, %lld payables\n",
                    orders, p->grown.lots, p->grown.weighings, p->grown.slaughterRecords, p->grown.priceLines,
                    p->grown.settlements, p->grown.incomingNotes, p->grown.payables);
    bench::printPairs("raw SQLite");
    benchmark::Shutdown();
    g_plants.clear();
    g_prompter.reset();
    return 0;
}
