// A user's free-form criterion with many literals read and bound as the older browse window does it: the
// condition rewritten with every literal a parameter, the validating statement set on a query, each
// literal's value bound to it by name and the statement opened (and closed) as the window checks it. Cases
// at 2 000 and 8 000 literals (the larger near the longest text a criterion may have,
// db::kMaxFilterTextLength); the literals per second should not fall as the count grows. The terms are
// grouped in pairs of parentheses, pairs of pairs and so on, as a long criterion is written, so that the
// engine's expression depth holds them. Beside it, in paired repetitions, the bare job on the same
// connection: one pass over the text replacing every literal by a numbered marker and keeping its value,
// and the same validating statement, prepared once, each value bound by its number and the statement
// stepped; each side prints its ratio at the end.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QStringList>
#include <memory>
#include <stdexcept>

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
    while (terms.size() > 1) {
        QStringList pairs;
        for (int i = 0; i < terms.size(); i += 2)
            pairs << (i + 1 < terms.size() ? "(" + terms[i] + " OR " + terms[i + 1] + ")" : terms[i]);
        terms = pairs;
    }
    return terms.value(0);
}

const QString kBase = QStringLiteral("SELECT * FROM ( SELECT CODIGO, NOME FROM KORVA.CRITERIO) X where (");

// An empty database with the list the criterion is checked against.
std::unique_ptr<korva::test::TempDatabase> emptyList() {
    auto db = std::make_unique<korva::test::TempDatabase>(false);
    db->host().execute("CREATE TABLE KORVA.CRITERIO (CODIGO NUMBER(10), NOME VARCHAR2(60))");
    return db;
}

// The criterion read and bound as the window does it: the parameters bound.
int readAndBind(korva::test::TempDatabase& db, const QString& text) {
    db::Params valores;
    const QString condicao = CondicaoFiltroSegura(text, {"CODIGO", "NOME"}, {}, valores);
    db::Query q(&db.database());
    q.setSql(kBase + condicao + ") and 1 = 0");
    for (const db::Param& p : valores)
        if (db::Param* alvo = q.params().find(p.name())) *alvo = p;
    q.open();
    q.close();
    return int(q.params().count());
}

void BM_CriterionReadAndBind(benchmark::State& state) {
    const auto base = emptyList();
    korva::test::TempDatabase& db = *base;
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

// The literals of `text` replaced by numbered markers (:P1, :P2, ...), their values kept in order.
QString markLiterals(const QString& text, QVector<QVariant>& values) {
    QString out;
    out.reserve(text.size());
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
    return out;
}

// The bare statement: the validating text with the markers, as the engine's driver runs it, prepared once.
class BareCriterion {
  public:
    BareCriterion(korva::test::TempDatabase& db, const QString& text) : h_(db.host().handle()) {
        QVector<QVariant> values;
        const QString sql = db.host().mapper().map(kBase + markLiterals(text, values) + ") and 1 = 0").sql;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(h_, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(h_));
    }
    BareCriterion(const BareCriterion&) = delete;
    BareCriterion& operator=(const BareCriterion&) = delete;
    ~BareCriterion() { sqlite3_finalize(st_); }
    // The pass over the text, each value bound by its number, the statement stepped and reset.
    int run(const QString& text) {
        QVector<QVariant> values;
        benchmark::DoNotOptimize(markLiterals(text, values).size());
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(st_, i + 1, v.toDouble());
            } else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st_, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        while (sqlite3_step(st_) == SQLITE_ROW) {
        }
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        return int(values.size());
    }

  private:
    sqlite3* h_;
    sqlite3_stmt* st_ = nullptr;
};

void BM_CriterionPaired(benchmark::State& state) {
    const auto base = emptyList();
    korva::test::TempDatabase& db = *base;
    const int literals = int(state.range(0));
    const QString text = criterion(literals);
    if (text.size() > db::kMaxFilterTextLength) {
        state.SkipWithError("the criterion is longer than a filter may be");
        return;
    }
    BareCriterion bare(db, text);
    bench::paired(
        state, QString("criterion of %1 literals").arg(literals).toStdString(),
        [&] {
            return bench::seconds([&] {
                if (readAndBind(db, text) != literals) std::abort();
            });
        },
        [&] {
            return bench::seconds([&] {
                if (bare.run(text) != literals) std::abort();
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
