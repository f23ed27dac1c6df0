// TX2 conversion as the text grows: one note of 100 and of 990 items (the most the layout admits), and
// 5 000 items as a batch of notes of at most 990 items each. items_per_second stays flat when the
// conversion grows linearly with the text. A note above 990 items is refused before any work: the last
// case times that refusal for a 5 000-item note. Beside the conversion, in paired repetitions, the bare
// floor of the same job with libxml2: the text read line by line, each field's element (its name before
// the layout's id) written with its value under the note being built, and each note serialised; no layout
// is looked up, ordered or checked. The medians and ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <QStringList>

#include "bench/paired.h"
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

// The bare floor: every field of every note written as an element of its note, the notes serialised.
qint64 bareConvert(const QString& text) {
    qint64 bytes = 0;
    xmlDocPtr doc = nullptr;
    xmlNodePtr note = nullptr;
    auto finish = [&] {
        if (!doc) return;
        xmlBufferPtr out = xmlBufferCreate();
        xmlNodeDump(out, doc, note, 0, 0);
        bytes += xmlBufferLength(out);
        xmlBufferFree(out);
        xmlFreeDoc(doc);
        doc = nullptr;
    };
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line == u"INCLUIR") {
            finish();
            doc = xmlNewDoc(BAD_CAST "1.0");
            note = xmlNewDocNode(doc, nullptr, BAD_CAST "NFe", nullptr);
            xmlDocSetRootElement(doc, note);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!doc || eq <= 0) continue;
        const QStringView field = line.left(eq);
        const qsizetype id = field.lastIndexOf(u'_');
        const QByteArray name = (id > 0 ? field.left(id) : field).toUtf8();
        const QByteArray value = line.mid(eq + 1).toUtf8();
        xmlNewTextChild(note, nullptr, BAD_CAST name.constData(), BAD_CAST value.constData());
    }
    finish();
    return bytes;
}

void BM_ConvertItemsPaired(benchmark::State& state) {
    const int items = int(state.range(0));
    const QString text = textOf(items, 990);
    bench::paired(
        state, QString("convert %1 items").arg(items).toStdString(),
        [&] { return bench::seconds([&] { benchmark::DoNotOptimize(fiscal::convertTx2(text, kSchemas).size()); }); },
        [&] { return bench::seconds([&] { benchmark::DoNotOptimize(bareConvert(text)); }); });
}
BENCHMARK(BM_ConvertItemsPaired)->Arg(100)->Arg(990)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::printPairs("bare libxml2");
    benchmark::Shutdown();
    return 0;
}
