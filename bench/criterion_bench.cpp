// A user's free-form criterion with many literals read and bound as the older browse window does it: the
// condition rewritten with every literal a parameter, the validating statement set on a query and each
// literal's value bound to it by name. Cases at 10 000 and 40 000 literals (about 1 MB of text); the
// literals per second should not fall as the count grows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include "framework/filtro_global.h"
#include "platform/db/query.h"
#include "tests/support/temp_database.h"

namespace {

QString criterion(int literals) {
    QStringList terms;
    for (int i = 0; i < literals / 2; ++i)
        terms << QString("(CODIGO = %1 OR NOME = 'Lote de abate número %1')").arg(i + 1000000);
    return terms.join(" OR ");
}

void BM_CriterionReadAndBind(benchmark::State& state) {
    korva::test::TempDatabase db(false);
    const int literals = int(state.range(0));
    const QString text = criterion(literals);
    const QString base = "SELECT * FROM ( SELECT CODIGO, NOME FROM KORVA.CRITERIO) X";
    for (auto _ : state) {
        db::Params valores;
        const QString condicao = CondicaoFiltroSegura(text, {"CODIGO", "NOME"}, {}, valores);
        db::Query q(&db.database());
        q.setSql(base + " where (" + condicao + ") and 1 = 0");
        for (const db::Param& p : valores)
            if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
        if (q.params().count() != literals) state.SkipWithError("literals not bound");
    }
    state.counters["bytes"] = double(text.toUtf8().size());
    state.SetItemsProcessed(state.iterations() * literals);
}
BENCHMARK(BM_CriterionReadAndBind)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
