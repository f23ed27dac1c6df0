// Module start on the demo plant: the billing main window and the purchase-order window made, shown and
// painted once (their first search included), beside a bare window of the same size shown and painted the
// same way, in paired repetitions. The medians printed at the end give each window's first paint and how
// far after the bare window's it comes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "bench/paired.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/outgoing/notas_fiscais.h"
#include "notes/standalone/nota_avulsa.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace {

// Made by the first benchmark that asks for it and shared by the later ones, so what one window
// leaves in the data is there for the next.
std::unique_ptr<korva::test::TempDatabase> g_db;

korva::test::TempDatabase& database() {
    if (!g_db) g_db = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
    return *g_db;
}

// Shown and painted: what the user waits for before the window appears.
void firstPaint(QWidget& w) {
    // Showing alone may leave the painting to the event loop, which does not run here. The pending
    // events are handled once, and grab() then renders the widget into a pixmap, so a full paint
    // is inside the timed span.
    w.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w.grab().size());
}

// The widget is made and destroyed inside the timed call, as the real window is, so both sides
// carry the same kind of cost.
double bare(const QSize& size) {
    return bench::seconds([&] {
        QWidget w;
        w.resize(size);
        firstPaint(w);
    });
}

template <class Window>
void firstPaintPaired(benchmark::State& state, const char* what) {
    // Called before the pairs start: building the temporary database must not fall into the first
    // window's time.
    database();
    QSize size;
    bench::paired(
        state, what,
        [&] {
            return bench::seconds([&] {
                Window w(nullptr);
                // Read before the window is shown and handed to the bare side. A default QSize is
                // invalid, so a bare run that came before any window run would use 1100 x 700.
                size = w.size();
                firstPaint(w);
            });
        },
        [&] { return bare(size.isValid() ? size : QSize(1100, 700)); });
}
void BM_BillingFirstPaint(benchmark::State& state) {
    firstPaintPaired<TF_FaturamentoEntrada>(state, "billing main window, first paint");
}
void BM_PurchaseOrderFirstPaint(benchmark::State& state) {
    firstPaintPaired<TF_OrdemCompra>(state, "purchase-order window, first paint");
}
void BM_Payables(benchmark::State& state) { firstPaintPaired<TF_Titulo_Pagar>(state, "payables"); }
void BM_Receivables(benchmark::State& state) { firstPaintPaired<TF_Titulo_Receber_Novo>(state, "receivables"); }
void BM_Incoming(benchmark::State& state) { firstPaintPaired<TF_NotasEntrada>(state, "incoming"); }
void BM_Outgoing(benchmark::State& state) { firstPaintPaired<TF_NotasFiscais>(state, "outgoing"); }
void BM_Avulsa(benchmark::State& state) { firstPaintPaired<TF_Nota_Avulsa>(state, "avulsa"); }
void BM_Fretes(benchmark::State& state) { firstPaintPaired<TF_Fretes_CTRC>(state, "fretes"); }
BENCHMARK(BM_Payables)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Receivables)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Incoming)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Outgoing)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Avulsa)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Fretes)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_BillingFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_PurchaseOrderFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    ui::ScopedPrompter prompter(std::make_unique<ui::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("bare window");
    // Differences are taken pair by pair and the median comes after. With windows of 30, 50 and 90
    // ms against 10, 40 and 20 ms the differences are 20, 10 and 70, printed as +20.0; subtracting
    // the medians would give 30. The times are in seconds, hence the factor 1e3.
    for (const auto& [what, p] : bench::pairs())
        std::printf("%-44s %+.1f ms after the bare window (median of the paired differences)\n", what.c_str(), [&] {
            std::vector<double> d;
            for (size_t i = 0; i < p.mine.size(); ++i) d.push_back((p.mine[i] - p.raw[i]) * 1e3);
            return bench::median(d);
        }());
    benchmark::Shutdown();
    // Dropped while the application object still exists; left to static destruction, it would go
    // after main has returned.
    g_db.reset();
    return 0;
}
