// A 200-page band report (groups, sums, page numbers) laid out and written to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/report/band_report.h"
#include "platform/report/render.h"

namespace {

constexpr int kPages = 200;
constexpr int kRowsPerPage = 55;  // more than fit on a page: the page limit ends the run at kPages

QList<QVariantMap> rows() {
    QList<QVariantMap> list;
    for (int i = 0; i < kPages * kRowsPerPage; ++i)
        list << QVariantMap{{"LOTE", i / 500},
                            {"ANIMAL", QString("Animal %1").arg(i)},
                            {"PESO", 380.0 + (i % 97) * 1.25},
                            {"DATA", QDate(2024, 1, 1).addDays(i % 365)}};
    return list;
}

void buildReport(report::BandReport& rep, report::MemoryPipeline& pipe) {
    using namespace report;
    rep.pipeline = &pipe;
    rep.pageLimit = kPages;
    rep.pageHeader().height = 10;
    rep.pageHeader().addLabel("Titulo", 0, 0, 120, 8, "Pesagem de animais").font.sizePt = 14;
    rep.pageHeader().addSysData("Emissao", 130, 0, 60, 5, SysVar::DateTime, "Emissão: ");
    Group& g = rep.addGroup("Lote", "LOTE");
    g.header.height = 6;
    g.header.addDBText("Lote", 0, 0, 60, 5, "LOTE", "'Lote '0");
    g.footer.height = 6;
    g.footer.addSum("TotalLote", 120, 0, 60, 5, "PESO", "Total:,0.00").resetGroup = "Lote";
    Band& d = rep.detail();
    d.height = 5;
    d.addDBText("Animal", 5, 0, 60, 5, "ANIMAL");
    d.addDBText("Data", 70, 0, 30, 5, "DATA", "dd/mm/yyyy");
    d.addDBText("Peso", 120, 0, 40, 5, "PESO", ",0.00").align = Align::Right;
    d.addLine("Linha", 0, 5, 190);
    rep.summary().height = 6;
    rep.summary().addSum("Total", 120, 0, 60, 5, "PESO", ",0.00");
    rep.pageFooter().height = 8;
    rep.pageFooter().addSysData("Pagina", 130, 2, 60, 5, SysVar::PageNofM, "Página %1 de %2").align =
        Align::Right;
}

void BM_BandReportToPdf(benchmark::State& state) {
    const QList<QVariantMap> data = rows();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.pdf");
    int pages = 0;
    for (auto _ : state) {
        report::MemoryPipeline pipe(data, {"LOTE", "ANIMAL", "PESO", "DATA"});
        report::BandReport rep;
        buildReport(rep, pipe);
        report::Document doc = rep.run();
        report::renderPdf(doc, path);
        pages += doc.pageCount();
    }
    state.counters["pages"] = benchmark::Counter(double(pages) / double(state.iterations()));
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BandReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BandReportLayoutOnly(benchmark::State& state) {
    const QList<QVariantMap> data = rows();
    int pages = 0;
    for (auto _ : state) {
        report::MemoryPipeline pipe(data, {"LOTE", "ANIMAL", "PESO", "DATA"});
        report::BandReport rep;
        buildReport(rep, pipe);
        pages += rep.run().pageCount();
    }
    state.counters["pages_per_second"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BandReportLayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
