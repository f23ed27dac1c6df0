// NF-e preparation: 100 notes of 50 items each converted from TX2, signed with an A1 certificate and
// validated against the published schema. items_per_second is notes per second.
#include <benchmark/benchmark.h>

#include "platform/fiscal/schema_validator.h"
#include "platform/fiscal/signer.h"
#include "platform/fiscal/tx2_converter.h"
#include "tests/fakes/test_pki.h"
#include "tests/platform/fiscal/nfe_samples.h"

namespace {

const QString kSchemas = QStringLiteral(KORVA_FISCAL_SCHEMAS);

const QString& batchOf100() {
    static const QString batch = [] {
        QString text;
        for (int n = 0; n < 100; ++n) {
            samples::NoteOptions o;
            o.number = 1000 + n;
            o.items = 50;
            o.firstVariant = n;
            text += samples::noteTx2(o);
        }
        return text;
    }();
    return batch;
}

const fiscal::Signer& testSigner() {
    static const fiscal::Signer signer(QString::fromStdString(fakes::testPki().clientPfx),
                                       QString::fromStdString(fakes::testPki().pfxPassword));
    return signer;
}

const QString noteXsd = kSchemas + QStringLiteral("/nfe-v4_0/nfe_v4.00.xsd");

void BM_BuildSignValidate100Notes(benchmark::State& state) {
    const QString& batch = batchOf100();
    const fiscal::Signer& signer = testSigner();
    for (auto _ : state) {
        const QList<fiscal::NFeXml> notes = fiscal::convertTx2(batch, kSchemas);
        for (const fiscal::NFeXml& note : notes) {
            const QByteArray signedNote = signer.sign(note.xml, QStringLiteral("infNFe"));
            fiscal::validateXml(signedNote, noteXsd);
            benchmark::DoNotOptimize(signedNote.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BuildSignValidate100Notes)->Unit(benchmark::kMillisecond);

// The three steps apart, to see where the time goes.
void BM_Convert100Notes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fiscal::convertTx2(batchOf100(), kSchemas).size());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Convert100Notes)->Unit(benchmark::kMillisecond);

void BM_Sign100Notes(benchmark::State& state) {
    const QList<fiscal::NFeXml> notes = fiscal::convertTx2(batchOf100(), kSchemas);
    for (auto _ : state)
        for (const fiscal::NFeXml& note : notes) benchmark::DoNotOptimize(testSigner().sign(note.xml, QStringLiteral("infNFe")).size());
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Sign100Notes)->Unit(benchmark::kMillisecond);

void BM_Validate100Notes(benchmark::State& state) {
    QList<QByteArray> signedNotes;
    for (const fiscal::NFeXml& note : fiscal::convertTx2(batchOf100(), kSchemas))
        signedNotes << testSigner().sign(note.xml, QStringLiteral("infNFe"));
    for (auto _ : state)
        for (const QByteArray& note : signedNotes) fiscal::validateXml(note, noteXsd);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Validate100Notes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
