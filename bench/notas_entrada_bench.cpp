// The "Notas Entrada" list over 20 000 notes of one day: the search pressed and every field of every row of
// its two datasets read, as the grid's full fetch does (dynamic filters on, or the list report). Beside it,
// in paired repetitions, the statements the search runs (captured from the engine with their values) on the
// bare SQLite API on the same connection, prepared once, every column of every row read; the medians and
// their ratio are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/paired.h"
#include "bench/window_bench.h"
#include "notes/incoming/notas_entrada.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"

namespace {

constexpr int kNotas = 20000;

struct Planta {
    std::unique_ptr<korva::test::TempDatabase> banco;
    std::unique_ptr<TF_NotasEntrada> janela;
    Planta() {
        banco = std::make_unique<korva::test::TempDatabase>(true, "FATURISTA");
        db::Connection& c = banco->host();
        c.begin();
        for (int i = 0; i < kNotas; ++i)
            c.execute("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR,\n"
                      " NOTA_ENTRADA, ESPECIE, SERIE, DATA_EMISSAO, DATA_ENTRADA, DATA_LIVRO, TOTAL_PRODUTOS, VALOR_TOTAL,\n"
                      " ORIGEM, CONFERIDA, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_INDICE, ID_MODELO_DOCUMENTO_EFD, UF)\n"
                      "VALUES (:S, 1, 3320, :N, 'NFE', '1', TRUNC(SYSDATE), TRUNC(SYSDATE), TRUNC(SYSDATE), 100, 100, 'M',\n"
                      " 'N', :SIT, 5520, 1, 55, 'SP')",
                      {{"S", 100000 + i}, {"N", 10000 + i}, {"SIT", i % 10 == 0 ? "C" : "F"}});
        c.commit();
        janela = std::make_unique<TF_NotasEntrada>();
        janela->show();
        janela->b_executaClick();
        busca = bench::searchOf(c, &banco->database(), copias, {janela->Q_Nota_Entrada, janela->qryGrid});
    }
    // The window's two datasets, every field of every row read.
    qint64 leTudo() {
        qint64 campos = 0;
        for (db::Query* q : {janela->Q_Nota_Entrada, janela->qryGrid})
            for (q->first(); !q->eof(); q->next())
                for (int f = 0; f < q->fieldCount(); ++f) campos += q->field(f).isNull() ? 0 : 1;
        return campos;
    }
    std::vector<std::unique_ptr<bench::Datasets>> copias;
    bench::Search busca;
};

// Made once in main, after the application object, and freed before it.
std::unique_ptr<Planta> planta;

void BM_ListaNotasEntrada(benchmark::State& state) {
    if (!planta) planta = std::make_unique<Planta>();
    TF_NotasEntrada& j = *planta->janela;
    bench::Search& busca = planta->busca;
    bench::paired(
        state, "incoming-notes list of 20 000 notes",
        [&] {
            busca.restore();
            return bench::seconds([&] {
                j.b_executaClick();
                benchmark::DoNotOptimize(planta->leTudo());
            });
        },
        [&] {
            busca.restore();
            return bench::seconds([&] { benchmark::DoNotOptimize(busca.runBare()); });
        });
    state.counters["notas"] = j.Q_Nota_Entrada->recordCount();
}
BENCHMARK(BM_ListaNotasEntrada)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScopedPrompter silencio(std::make_unique<ui::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("raw SQLite");
    benchmark::Shutdown();
    planta.reset();
    return 0;
}
