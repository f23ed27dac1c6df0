// The searches of the windows a plant opens all day, on the demo plant grown to 1 400, 14 500 and 50 000
// purchase orders (13 heads a lot, seed 1; made once by the plant grower into the build folder, outside the
// tests): the purchase-order browser's default search, the billing main window's search (list and both
// totals), one lot's weighing list, one settlement's price lines and the incoming-note browser. Each is
// timed through the dataset layer (the datasets reopened and every field of every row read) and beside the same
// statements on the bare SQLite API on the same connection (the mapped text with its values, every column
// of every row read), in paired repetitions; the medians are printed at the end. The windows are opened for
// their searches' text and values; the timing runs them on datasets of their own, without the windows'
// handlers (calendar, colours, labels), which have no event loop here. With KORVA_BENCH_PLANS=1 the plan of
// every statement each search runs is printed too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "bench/paired.h"
#include "bench/plant/plant_generator.h"
#include "cattle/orders/ordem_compra.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/subtotal_acerto.h"
#include "cattle/weighing/lote_pesagem.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"
#include "tests/support/database_templates.h"
#include "platform/db/database.h"

namespace {

const int kSizes[] = {1400, 14500, 50000};
constexpr int kHeadsPerLot = 13;
constexpr quint32 kSeed = 1;

// The grown plant for a size, made once per demo plant (the demo plant's time in the name).
QString grownPlant(int orders) {
    const QString demo = korva::test::demoTemplateForToday();
    QDir folder(QStringLiteral(KORVA_BINARY_DIR "/bench-plants"));
    folder.mkpath(".");
    const QString file = folder.filePath(QString("plant-%1-%2-%3-%4.db")
                                             .arg(orders)
                                             .arg(kHeadsPerLot)
                                             .arg(kSeed)
                                             .arg(QFileInfo(demo).lastModified().toSecsSinceEpoch()));
    if (QFileInfo::exists(file)) return file;
    // Plants grown from an earlier demo plant are not used again.
    const QString earlier = QString("plant-%1-%2-%3-*").arg(orders).arg(kHeadsPerLot).arg(kSeed);
    for (const QString& old : folder.entryList({earlier + ".db", earlier + "-log.db"}, QDir::Files)) folder.remove(old);
    const QString part = folder.filePath(QString("part-%1.db").arg(orders));
    korva::test::copyDatabase(demo, part);
    plant::grow(part, {orders, kHeadsPerLot, kSeed});
    korva::test::copyDatabase(part, file);
    QFile::remove(part);
    QFile::remove(part.left(part.size() - 3) + "-log.db");
    return file;
}

// Runs `work` and keeps the first statement whose text passes `match`.
QString capture(sqlite3* h, const std::function<bool(const QString&)>& match, const std::function<void()>& work) {
    struct Ctx {
        const std::function<bool(const QString&)>* match;
        QString found;
    } ctx{&match, {}};
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* c, void* p, void*) {
            auto* ctx = static_cast<Ctx*>(c);
            auto* stmt = static_cast<sqlite3_stmt*>(p);
            if (!ctx->found.isEmpty() || !(*ctx->match)(QString::fromUtf8(sqlite3_sql(stmt)))) return 0;
            char* text = sqlite3_expanded_sql(stmt);
            ctx->found = QString::fromUtf8(text);
            sqlite3_free(text);
            return 0;
        },
        &ctx);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    if (ctx.found.isEmpty()) throw std::runtime_error("the statement was not run");
    return ctx.found;
}

// Every column of every row, as a dataset reads them from the engine.
qint64 rawRun(sqlite3* h, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(h));
    qint64 n = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < cols; ++c) {
            sqlite3_value* v = sqlite3_column_value(st, c);
            if (sqlite3_value_type(v) == SQLITE_TEXT) n += sqlite3_value_bytes(v);
            else n += sqlite3_value_int64(v) & 1;
        }
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

qint64 readAll(db::Query& q) {
    qint64 n = 0;
    const int cols = q.fieldCount();
    for (q.first(); !q.eof(); q.next()) {
        for (int c = 0; c < cols; ++c) n += q.field(c).asString().size();
        ++n;
    }
    return n;
}

// The window's datasets as they stand after its search (text and values), on datasets of their own: what
// the engine and the dataset layer cost, without the window's handlers (calendar, colours, labels).
struct Datasets {
    std::vector<std::unique_ptr<db::Query>> queries;
    Datasets(db::Database* database, const QList<db::Query*>& of) {
        for (db::Query* q : of) {
            auto copy = std::make_unique<db::Query>(database);
            copy->setSql(q->sql().text());
            for (const db::Param& p : q->params())
                if (db::Param* target = copy->params().find(p.name())) *target = p;
            queries.push_back(std::move(copy));
        }
    }
    qint64 reopen() {
        qint64 n = 0;
        for (auto& q : queries) {
            q->close();
            q->open();
            n += readAll(*q);
        }
        return n;
    }
};

// A window's search: its production run, and the statements it runs for the bare side.
struct Search {
    std::function<qint64()> run;
    QList<QByteArray> statements;
};

// A working copy of a grown plant with the module's "Data_Base" on it, set up as the tests' databases are.
struct Session {
    QTemporaryDir dir;
    db::ConnectionPtr conn;
    std::unique_ptr<db::Database> database;
    explicit Session(const QString& from) {
        const QString path = dir.filePath("plant.db");
        korva::test::copyDatabase(from, path);
        conn = db::Connection::open(path);
        conn->setSessionValue("USER", "FATURISTA");
        conn->execute("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        conn->execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        database = std::make_unique<db::Database>("Data_Base");
        database->setHandle(conn->handle());
        db::setDefaultDatabase(database.get());
    }
    ~Session() {
        if (db::defaultDatabase() == database.get()) db::setDefaultDatabase(nullptr);
    }
    db::Connection& host() { return *conn; }
};

// The plant of one size, with the windows open on it.
struct Plant {
    std::unique_ptr<Session> db;
    std::unique_ptr<TF_OrdemCompra> ordens;
    std::unique_ptr<TF_FaturamentoEntrada> faturamento;
    std::unique_ptr<TF_NotaEntrada> notas;
    std::unique_ptr<TF_ReclassificacaoPesagens> pesagens;
    calculo::EntradaSubtotal acerto;
    calculo::DadosOrdem ordemAcerto;
    std::map<std::string, Search> searches;
    std::vector<std::unique_ptr<Datasets>> datasets;
    plant::Grown grown;
};

std::unique_ptr<ui::ScopedPrompter> g_prompter;
std::map<int, std::unique_ptr<Plant>> g_plants;

// The window's search on datasets of its own, and the statements they run, captured while they open.
Search searchOf(Plant& p, const QList<db::Query*>& window) {
    p.datasets.push_back(std::make_unique<Datasets>(p.db->database.get(), window));
    Datasets* d = p.datasets.back().get();
    QList<QByteArray> out;
    db::Connection& c = p.db->host();
    for (auto& owned : d->queries) {
        db::Query* q = owned.get();
        const QString mapped = c.mapper().map(q->sql().text()).sql;
        out << capture(c.handle(), [&](const QString& s) { return s == mapped; }, [&] { q->close(); q->open(); }).toUtf8();
    }
    return {[d] { return d->reopen(); }, out};
}

// With KORVA_BENCH_PLANS set: every statement a search runs (the routines' own included) and the engine's
// plan for it, the indexes it uses shown, printed once per plant.
void printPlans(int orders, Plant& p) {
    sqlite3* h = p.db->host().handle();
    for (auto& [what, search] : p.searches) {
        QStringList texts;
        sqlite3_trace_v2(
            h, SQLITE_TRACE_STMT,
            [](unsigned, void* c, void* stmt, void*) {
                auto* texts = static_cast<QStringList*>(c);
                const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
                if (!texts->contains(sql)) texts->append(sql);
                return 0;
            },
            &texts);
        search.run();
        sqlite3_trace_v2(h, 0, nullptr, nullptr);
        std::printf("\n== plans of the %s at %d orders\n", what.c_str(), orders);
        for (const QString& sql : texts) {
            std::printf("-- %s\n", sql.simplified().left(160).toUtf8().constData());
            sqlite3_stmt* st = nullptr;
            const QByteArray explain = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
            if (sqlite3_prepare_v2(h, explain.constData(), int(explain.size()), &st, nullptr) != SQLITE_OK) continue;
            while (sqlite3_step(st) == SQLITE_ROW)
                std::printf("   %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
        }
    }
}

Plant& plantOf(int orders) {
    auto& slot = g_plants[orders];
    if (slot) return *slot;
    const QString file = grownPlant(orders);
    slot = std::make_unique<Plant>();
    Plant& p = *slot;
    p.grown = plant::count(file);
    p.db = std::make_unique<Session>(file);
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
    const QString precos = capture(c.handle(), [](const QString& s) { return s.contains("LOTE_ABATE_PRECO") && s.contains("ACERTO_LOTE"); },
                                   [&] { linhas(); });
    p.searches["one settlement's price lines"] = {linhas, {precos.toUtf8()}};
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
    const Search& s = p->searches.at(what);
    sqlite3* h = p->db->host().handle();
    char label[64];
    std::snprintf(label, sizeof label, " at %6d orders", orders);
    bench::paired(
        state, what + label, [&] { return bench::seconds([&] { benchmark::DoNotOptimize(s.run()); }); },
        [&] {
            return bench::seconds([&] {
                for (const QByteArray& sql : s.statements) benchmark::DoNotOptimize(rawRun(h, sql));
            });
        });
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
    if (argc > 1 && QByteArray(argv[1]).startsWith("--pairs=")) {
        g_pairs = std::max(1, QByteArray(argv[1]).mid(8).toInt());
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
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
