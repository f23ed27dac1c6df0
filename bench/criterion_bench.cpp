// A user's free-form criterion with many literals read and bound as the older browse window does it: the
// condition rewritten with every literal a parameter, the validating statement set on a query and each
// literal's value bound to it by name. Cases at 2 000 and 8 000 literals (the larger near the longest text
// a criterion may have, db::kMaxFilterTextLength); the literals per second should not fall as the count
// grows. Beside it, in paired repetitions, the bare job: one
// pass over the text replacing every literal by a numbered marker and keeping its value, with no name
// checked and no statement read (the medians are printed at the end).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include "bench/paired.h"
#include "framework/filtro_global.h"
#include "platform/db/filter_expr.h"
#include "platform/db/query.h"
#include "tests/support/temp_database.h"

namespace {

QString criterion(int literals) {
    QStringList terms;
    for (int i = 0; i < literals / 2; ++i)
        terms << QString("(CODIGO = %1 OR NOME = 'Lote de abate número %1')").arg(i + 1000000);
    return terms.join(" OR ");
}

// The criterion read and bound as the window does it: the parameters bound.
int readAndBind(korva::test::TempDatabase& db, const QString& text) {
    db::Params valores;
    const QString condicao = CondicaoFiltroSegura(text, {"CODIGO", "NOME"}, {}, valores);
    db::Query q(&db.database());
    q.setSql("SELECT * FROM ( SELECT CODIGO, NOME FROM KORVA.CRITERIO) X where (" + condicao + ") and 1 = 0");
    for (const db::Param& p : valores)
        if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    return int(q.params().count());
}

void BM_CriterionReadAndBind(benchmark::State& state) {
    korva::test::TempDatabase db(false);
    const int literals = int(state.range(0));
    const QString text = criterion(literals);
    if (text.size() > db::kMaxFilterTextLength) {
        state.SkipWithError("the criterion is longer than a filter may be");
        return;
    }
    for (auto _ : state)
        if (readAndBind(db, text) != literals) state.SkipWithError("literals not bound");
    state.counters["bytes"] = double(text.toUtf8().size());
    state.SetItemsProcessed(state.iterations() * literals);
}
BENCHMARK(BM_CriterionReadAndBind)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int rawReadAndBind(const QString& text) {
    QString out;
    out.reserve(text.size());
    QVector<QVariant> values;
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    while (c < end) {
        if (*c == u'\'') {
            QString literal;
            for (++c; c < end; ++c) {
                if (*c == u'\'') {
                    if (c + 1 < end && c[1] == u'\'') {
                        literal += u'\'';
                        ++c;
                        continue;
                    }
                    ++c;
                    break;
                }
                literal += *c;
            }
            values << literal;
            out += QStringLiteral(":P") + QString::number(values.size());
        } else if (c->isDigit() && (c == text.constData() || !(c[-1].isLetterOrNumber() || c[-1] == u'_'))) {
            const QChar* start = c;
            while (c < end && (c->isDigit() || *c == u'.')) ++c;
            values << QStringView(start, c - start).toDouble();
            out += QStringLiteral(":P") + QString::number(values.size());
        } else {
            out += *c++;
        }
    }
    benchmark::DoNotOptimize(out.size());
    return int(values.size());
}

void BM_CriterionPaired(benchmark::State& state) {
    korva::test::TempDatabase db(false);
    const int literals = int(state.range(0));
    const QString text = criterion(literals);
    if (text.size() > db::kMaxFilterTextLength) {
        state.SkipWithError("the criterion is longer than a filter may be");
        return;
    }
    bench::paired(
        state, QString("criterion of %1 literals").arg(literals).toStdString(),
        [&] {
            return bench::seconds([&] {
                if (readAndBind(db, text) != literals) std::abort();
            });
        },
        [&] {
            return bench::seconds([&] {
                if (rawReadAndBind(text) != literals) std::abort();
            });
        });
}
BENCHMARK(BM_CriterionPaired)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("bare pass");
    benchmark::Shutdown();
    return 0;
}
