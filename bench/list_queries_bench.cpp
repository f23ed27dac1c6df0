// The searches of the note and title lists on a plant of five years (200 000 incoming notes with 1 000 000
// items, 300 000 outgoing notes, 500 000 receivable and 300 000 payable titles, 60 000 freight bills; seed 1)
// and on a tenth of it, made once by the plant grower into the build folder: the incoming-notes list, the
// outgoing-note list, the stand-alone notes, the receivables, the payables and the freight bills, each with
// the search its window opens with and with one year's search. The window is opened and searched as a user
// does (the period typed, the search pressed); each search is then timed through the dataset layer (the
// window's datasets rebuilt from their text and values, reopened, every field of every row read) beside the
// same statements on the bare SQLite API on the same connection (the mapped text with its values, prepared
// once, every column of every row read), in paired repetitions; the medians and ratios are printed at the
// end. Each one-year search is also timed as its user waits for it: the search control pressed (or the
// period's last date typed and left, where leaving it is what searches), the events processed and the
// window painted, beside the same bare statements. With KORVA_BENCH_PLANS=1 the plan of every statement each
// search runs is printed too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "bench/bare_tree.h"
#include "bench/paired.h"
#include "bench/window_bench.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/outgoing/notas_fiscais.h"
#include "notes/standalone/nota_avulsa.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/prompter.h"
#include "tests/support/user_hands.h"

namespace {

// Tenths of the whole plant: 1, 10 and 20 (a plant grown to twice its five years).
const int kTenths[] = {1, 10, 20};
constexpr quint32 kSeed = 1;

struct Plant {
    std::unique_ptr<bench::Session> db;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::map<std::string, bench::Search> searches;
    // The one-year searches as a user starts them on their shown window: whether the control acted.
    struct UserSearch {
        QWidget* window;
        std::function<bool()> start;
    };
    std::map<std::string, UserSearch> userSearches;
    std::vector<std::unique_ptr<bench::Datasets>> datasets;
    plant::Grown grown;
};

std::unique_ptr<ui::ScopedPrompter> g_prompter;
std::map<int, std::unique_ptr<Plant>> g_plants;

template <class W>
W* open(Plant& p) {
    auto w = std::make_unique<W>(nullptr);
    W* raw = w.get();
    p.windows.push_back(std::move(w));
    raw->show();
    return raw;
}

void add(Plant& p, const std::string& what, const QList<db::Query*>& window) {
    p.searches[what] = bench::searchOf(p.db->host(), p.db->database.get(), p.datasets, window);
}

Plant& plantOf(int tenths) {
    auto& slot = g_plants[tenths];
    if (slot) return *slot;
    plant::GrowOptions o;
    o.orders = 0;  // the demo's orders: the cattle side stays as it is
    o.seed = kSeed;
    o.notesShare = tenths / 10.0;
    const QString file = bench::grownPlant(QString("notes%1").arg(tenths), o);
    slot = std::make_unique<Plant>();
    Plant& p = *slot;
    p.grown = plant::count(file);
    p.db = std::make_unique<bench::Session>(file);
    const QDate hoje = db::serverNow().date();
    const QDate anoAtras = hoje.addYears(-1);

    // Every situation ticked: the lists show all the period's notes.
    auto* entrada = open<TF_NotasEntrada>(p);
    add(p, "incoming notes, default", {entrada->Q_Nota_Entrada, entrada->qryGrid});
    for (ui::CheckBox* c : {entrada->CkbCanceladas, entrada->CkbDenegadas, entrada->CkbFechadas}) c->setChecked(true);
    entrada->MovrenDateTimeEdit1->setDate(anoAtras);
    entrada->MovrenDateTimeEdit2->setDate(hoje);
    entrada->b_executaClick();
    add(p, "incoming notes, one year", {entrada->Q_Nota_Entrada, entrada->qryGrid});
    p.userSearches["incoming notes, one year"] = {entrada, [entrada] { return korva::test::press(entrada->b_executa); }};

    auto* saida = open<TF_NotasFiscais>(p);
    add(p, "outgoing notes, default", {saida->MainTable});
    for (ui::CheckBox* c : {saida->CkbEmEmissao, saida->CkbEmitidas, saida->CkbCanceladas, saida->CkbDenegadas})
        c->setChecked(true);
    saida->DataInicial->setDate(anoAtras);
    saida->DataFinal->setDate(hoje);
    saida->B_LocalizaClick();
    add(p, "outgoing notes, one year", {saida->MainTable});
    p.userSearches["outgoing notes, one year"] = {saida, [saida] { return korva::test::press(saida->B_Localiza); }};

    auto* avulsa = open<TF_Nota_Avulsa>(p);
    add(p, "stand-alone notes, default", {avulsa->Q_Nota_Saida});
    for (ui::CheckBox* c : {avulsa->CkbAbertas, avulsa->CkbDivergentes, avulsa->CkbEmEmissao, avulsa->CkbEmitidas,
                            avulsa->CkbCanceladas, avulsa->CkbDenegadas})
        c->setChecked(true);
    avulsa->ADTDataInicial->setDate(anoAtras);
    avulsa->ADTDataFinal->setDate(hoje);
    avulsa->B_LocalizaClick();
    add(p, "stand-alone notes, one year", {avulsa->Q_Nota_Saida});
    p.userSearches["stand-alone notes, one year"] = {avulsa, [avulsa] { return korva::test::press(avulsa->B_Localiza); }};

    auto* receber = open<TF_Titulo_Receber_Novo>(p);
    add(p, "receivables, default", {receber->Q_Titulo_Receber});
    // Open, settled and overdue titles due in the year.
    for (ui::CheckBox* c : {receber->CheckBox1, receber->CheckBox2, receber->CheckBox3}) c->setChecked(true);
    receber->ComboBox1->setItemIndex(receber->ComboBox1->count() - 1);  // "Data Vencimento (Período)"
    receber->ComboBox1Change();
    receber->edtDataInicial->setDate(anoAtras);
    receber->edtDataFinal->setDate(hoje);
    receber->B_PesquisaClick();
    add(p, "receivables, one year", {receber->Q_Titulo_Receber});
    p.userSearches["receivables, one year"] = {receber, [receber] { return korva::test::press(receber->B_Pesquisa); }};

    auto* pagar = open<TF_Titulo_Pagar>(p);
    add(p, "payables, default", {pagar->Q_TituloPagar});
    // Open, settled and overdue titles due from a year ago on.
    for (ui::CheckBox* c : {pagar->CheckBox1, pagar->CheckBox2, pagar->CheckBox3}) c->setChecked(true);
    pagar->ComboBox1->setItemIndex(7);  // "Data_Vencimento"
    pagar->ComboBox1Change();
    pagar->ComboBox2->setItemIndex(pagar->ComboBox2->findText(">="));
    pagar->Word_Search->setText(anoAtras.toString("dd/MM/yyyy"));
    pagar->B_PesquisaClick();
    add(p, "payables, one year", {pagar->Q_TituloPagar});
    p.userSearches["payables, one year"] = {pagar, [pagar] { return korva::test::press(pagar->B_Pesquisa); }};

    // The demo's freight bills are the slaughterhouse's (company 11): its company chosen.
    auto* fretes = open<TF_Fretes_CTRC>(p);
    fretes->DBLookupComboBox1->setKeyValue(11);
    fretes->FiltrarTipo();
    add(p, "freight bills, default", {fretes->Q_Fretes});
    for (ui::CheckBox* c : {fretes->cbPendentes, fretes->cbImpressos, fretes->cbCancelados}) c->setChecked(true);
    fretes->MovrenDateTimeEdit1->setDate(anoAtras);
    fretes->MovrenDateTimeEdit2->setDate(hoje);
    fretes->FiltrarTipo();  // what leaving the period's last date does
    add(p, "freight bills, one year", {fretes->Q_Fretes});
    const QString ultimoDia = hoje.toString("dd/MM/yyyy");
    p.userSearches["freight bills, one year"] = {
        fretes, [fretes, ultimoDia] { return korva::test::type(fretes->MovrenDateTimeEdit2, ultimoDia); }};

    if (!qEnvironmentVariableIsEmpty("KORVA_BENCH_PLANS"))
        for (auto& [what, search] : p.searches)
            bench::printPlans(p.db->host().handle(), what + " at " + std::to_string(tenths * 10) + " %",
                              [&] { search.restore(); search.run(); });
    return p;
}

// The plant of `tenths`, its session the module's; null (the benchmark skipped) when it cannot be made.
Plant* plantFor(benchmark::State& state, int tenths) {
    try {
        Plant* p = &plantOf(tenths);
        db::setDefaultDatabase(p->db->database.get());
        return p;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void BM_ListSearch(benchmark::State& state, const std::string& what) {
    const int tenths = int(state.range(0));
    Plant* p = plantFor(state, tenths);
    if (!p) return;
    bench::Search& s = p->searches.at(what);
    char label[32];
    std::snprintf(label, sizeof label, " at %3d %%", tenths * 10);
    bench::paired(
        state, what + label,
        [&] {
            s.restore();
            return bench::seconds([&] { benchmark::DoNotOptimize(s.run()); });
        },
        [&] {
            s.restore();
            return bench::seconds([&] { benchmark::DoNotOptimize(s.runBare()); });
        });
    state.counters["rows"] = double(s.rows);
}

// A one-year search as its user waits for it: started on the window, the events processed and the window
// painted; beside the bare statements of the same search.
void BM_UserSearch(benchmark::State& state, const std::string& what) {
    const int tenths = int(state.range(0));
    Plant* p = plantFor(state, tenths);
    if (!p) return;
    bench::Search& s = p->searches.at(what);
    const Plant::UserSearch& u = p->userSearches.at(what);
    bool acted = true;
    char label[32];
    std::snprintf(label, sizeof label, " at %3d %%", tenths * 10);
    bench::paired(
        state, what + ", as the user waits" + label,
        [&] {
            s.restore();
            return bench::seconds([&] {
                acted = u.start() && acted;
                QCoreApplication::processEvents();
                benchmark::DoNotOptimize(u.window->grab());
            });
        },
        [&] {
            s.restore();
            return bench::seconds([&] { benchmark::DoNotOptimize(s.runBare()); });
        });
    if (!acted) state.SkipWithError("the window's search control could not be used");
    state.counters["rows"] = double(s.rows);
}

// A list window opened as its user opens it (made, shown with its default search, painted), beside the same
// widgets made by plain Qt (bench/bare_tree.h) and the default search's statements on the bare engine. Made
// after the searches above: a window opened again takes the module-wide references its first one held.
struct Opening {
    std::vector<double> tree, engine;
    int widgets = 0;
};
std::map<std::string, Opening> g_openings;

template <class W>
void BM_WindowOpens(benchmark::State& state, const std::string& list) {
    const int tenths = int(state.range(0));
    Plant* p = plantFor(state, tenths);
    if (!p) return;
    bench::Search& s = p->searches.at(list + ", default");
    char label[32];
    std::snprintf(label, sizeof label, " at %3d %%", tenths * 10);
    const std::string what = list + ", window opens" + label;
    auto abre = [] {
        auto w = std::make_unique<W>(nullptr);
        w->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->grab().size());
        return w;
    };
    std::unique_ptr<W> primeira = abre();
    const bench::BareTree arvore(*primeira);
    primeira.reset();
    QCoreApplication::processEvents();
    Opening& o = g_openings[what];
    o.widgets = arvore.widgets();
    bench::paired(
        state, what,
        [&] {
            std::unique_ptr<W> w;
            const double t = bench::seconds([&] { w = abre(); });
            w.reset();
            QCoreApplication::processEvents();
            return t;
        },
        [&] {
            const double tree = arvore.makeAndPaint();
            s.restore();
            const double engine = bench::seconds([&] { benchmark::DoNotOptimize(s.runBare()); });
            o.tree.push_back(tree);
            o.engine.push_back(engine);
            return tree + engine;
        });
}

int g_pairs = 5;

const char* const kSearches[] = {"incoming notes, default",    "incoming notes, one year",  "outgoing notes, default",
                                 "outgoing notes, one year",   "stand-alone notes, default", "stand-alone notes, one year",
                                 "receivables, default",       "receivables, one year",      "payables, default",
                                 "payables, one year",         "freight bills, default",     "freight bills, one year"};

void registerAll() {
    for (const char* what : kSearches) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_") + what).c_str(), BM_ListSearch, std::string(what));
        for (int n : kTenths) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Iterations(g_pairs);
    }
    for (const char* what : kSearches) {
        if (!std::string(what).ends_with("one year")) continue;
        auto* b = benchmark::RegisterBenchmark((std::string("BM_") + what + ", as the user waits").c_str(), BM_UserSearch,
                                               std::string(what));
        for (int n : kTenths) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Iterations(g_pairs);
    }
    auto abre = [](const char* list, void (*bm)(benchmark::State&, const std::string&)) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_") + list + ", window opens").c_str(), bm, std::string(list));
        for (int n : kTenths) b->Arg(n);
        b->Unit(benchmark::kMillisecond)->Iterations(g_pairs);
    };
    abre("incoming notes", BM_WindowOpens<TF_NotasEntrada>);
    abre("outgoing notes", BM_WindowOpens<TF_NotasFiscais>);
    abre("stand-alone notes", BM_WindowOpens<TF_Nota_Avulsa>);
    abre("receivables", BM_WindowOpens<TF_Titulo_Receber_Novo>);
    abre("payables", BM_WindowOpens<TF_Titulo_Pagar>);
    abre("freight bills", BM_WindowOpens<TF_Fretes_CTRC>);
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
    for (const auto& [tenths, p] : g_plants) {
        std::printf("plant at %d %%: %lld incoming notes (%lld items), %lld outgoing notes, %lld receivables, "
                    "%lld payables, %lld freight bills\n",
                    tenths * 10, p->grown.incomingNotes, p->grown.incomingItems, p->grown.outgoingNotes,
                    p->grown.receivables, p->grown.payables, p->grown.freightBills);
        for (const auto& [what, s] : p->searches) std::printf("  %-30s %8lld rows\n", what.c_str(), s.rows);
    }
    bench::printPairs("raw SQLite");
    // Growth from a tenth to the whole plant and from it to twice its size, per search: the ratio of the
    // median times.
    for (const char* what : kSearches)
        for (const std::string& how : {std::string(what), std::string(what) + ", as the user waits"})
            for (const auto& [de, ate] : {std::pair{" at  10 %", " at 100 %"}, std::pair{" at 100 %", " at 200 %"}}) {
                const auto& all = bench::pairs();
                const auto a = all.find(how + de), b = all.find(how + ate);
                if (a == all.end() || b == all.end()) continue;
                const double ta = bench::median(a->second.mine), tb = bench::median(b->second.mine);
                std::printf("%-56s growth x%.1f from%s to%s\n", how.c_str(), ta > 0 ? tb / ta : 0, de + 3, ate + 3);
            }
    // Each window's opening against its target: no more than three times its widgets made by plain Qt, plus its
    // default search on the bare engine.
    for (const auto& [what, o] : g_openings) {
        const auto& all = bench::pairs();
        const auto i = all.find(what);
        if (i == all.end()) continue;
        const double janela = bench::median(i->second.mine), arvore = bench::median(o.tree),
                     motor = bench::median(o.engine), limite = 3 * arvore + motor;
        std::printf("%-44s %8.2f ms; %d widgets by plain Qt %7.2f ms, default search bare %7.2f ms; "
                    "limit 3 x %.2f + %.2f = %.2f ms: %s (%.2f of the limit)\n",
                    what.c_str(), janela * 1e3, o.widgets, arvore * 1e3, motor * 1e3, arvore * 1e3, motor * 1e3,
                    limite * 1e3, janela <= limite ? "within" : "OVER", limite > 0 ? janela / limite : 0);
    }
    std::fflush(stdout);
    benchmark::Shutdown();
    // Each plant's windows are taken down with their own session as the module's: what they reset as they
    // close is that session's.
    for (auto& [tenths, p] : g_plants) {
        db::setDefaultDatabase(p->db->database.get());
        p.reset();
    }
    g_plants.clear();
    g_prompter.reset();
    return 0;
}
