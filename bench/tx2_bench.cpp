// TX2 conversion as the text grows: one note of 100 and of 990 items (the most the layout admits), and
// 5 000 items as a batch of notes of at most 990 items each. items_per_second stays flat when the
// conversion grows linearly with the text. A note above 990 items is refused before any work: the last
// case times that refusal for a 5 000-item note.
#include <benchmark/benchmark.h>

#include "platform/fiscal/tx2_converter.h"
#include "tests/platform/fiscal/nfe_samples.h"
#include "korva_paths.h"

namespace {

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

QString textOf(int items, int perNote) {
    QString text;
    for (int n = 0; items > 0; ++n) {
        samples::NoteOptions o;
        o.number = 1000 + n;
        o.items = std::min(items, perNote);
        items -= o.items;
        text += samples::noteTx2(o);
    }
    return text;
}

void BM_ConvertItems(benchmark::State& state) {
    const int items = int(state.range(0));
    const QString text = textOf(items, 990);
    for (auto _ : state) benchmark::DoNotOptimize(fiscal::convertTx2(text, kSchemas).size());
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["text_kb"] = double(text.size()) / 1024;
}
BENCHMARK(BM_ConvertItems)->Arg(100)->Arg(990)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RefuseNoteAboveTheLayoutsItems(benchmark::State& state) {
    const QString text = textOf(int(state.range(0)), int(state.range(0)));
    for (auto _ : state) {
        try {
            fiscal::convertTx2(text, kSchemas);
            state.SkipWithError("accepted");
        } catch (const fiscal::Tx2Error&) {
        }
    }
}
BENCHMARK(BM_RefuseNoteAboveTheLayoutsItems)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
