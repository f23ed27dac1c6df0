// The "Notas Entrada" list over 20 000 notes of one day: the list query opened and every field of every row
// read, as the grid's full fetch does (dynamic filters on, or the list report).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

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
    }
};

// Made once in main, after the application object, and freed before it.
std::unique_ptr<Planta> planta;

void BM_ListaNotasEntrada(benchmark::State& state) {
    if (!planta) planta = std::make_unique<Planta>();
    TF_NotasEntrada& j = *planta->janela;
    for (auto _ : state) {
        j.b_executaClick();
        db::Query& q = *j.Q_Nota_Entrada;
        qint64 campos = 0;
        for (q.first(); !q.eof(); q.next())
            for (int f = 0; f < q.fieldCount(); ++f) campos += q.field(f).isNull() ? 0 : 1;
        db::Query& g = *j.qryGrid;
        for (g.first(); !g.eof(); g.next())
            for (int f = 0; f < g.fieldCount(); ++f) campos += g.field(f).isNull() ? 0 : 1;
        benchmark::DoNotOptimize(campos);
        state.counters["notas"] = q.recordCount();
    }
}
BENCHMARK(BM_ListaNotasEntrada)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ScopedPrompter silencio(std::make_unique<ui::ScriptedPrompter>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    planta.reset();
    return 0;
}
