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

void BM_BuildSignValidate100Notes(benchmark::State& state) {
    const fakes::TestPki& pki = fakes::testPki();
    const fiscal::Signer signer(QString::fromStdString(pki.clientPfx), QString::fromStdString(pki.pfxPassword));
    QString batch;
    for (int n = 0; n < 100; ++n) {
        samples::NoteOptions o;
        o.number = 1000 + n;
        o.items = 50;
        o.firstVariant = n;
        batch += samples::noteTx2(o);
    }
    const QString noteXsd = kSchemas + QStringLiteral("/nfe-v4_0/nfe_v4.00.xsd");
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

}  // namespace

BENCHMARK_MAIN();
