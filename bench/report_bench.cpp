// A 200-page band report (groups, sums, page numbers) laid out and written to PDF, beside the same pages
// drawn directly with QPdfWriter/QPainter by code that knows the layout (the same texts at the same places
// in the same fonts: checked equal on page one before timing). The ratio printed at the end is the median
// of paired repetitions.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/paired.h"
#include "platform/report/band_report.h"
#include "platform/report/render.h"
#include "platform/report/text_metrics.h"

namespace {

constexpr int kPages = 200;
// The room between the page header and footer bands is 266.3 mm, which takes at most 53 rows of 5
// mm. 200 pages therefore use at most 10 600 of the 11 000 rows, and the data cannot run out
// first.
constexpr int kRowsPerPage = 55;  // more than fit on a page: the page limit ends the run at kPages

// Rows come out already sorted by LOTE, 500 to a lot, so a change of value marks a new group.
// Weights run from 380 to 500 in steps of 1.25, which doubles hold exactly, so the sums carry no
// rounding.
QList<QVariantMap> rows() {
    QList<QVariantMap> list;
    for (int i = 0; i < kPages * kRowsPerPage; ++i)
        list << QVariantMap{{"LOTE", i / 500},
                            {"ANIMAL", QString("Animal %1").arg(i)},
                            {"PESO", 380.0 + (i % 97) * 1.25},
                            {"DATA", QDate(2024, 1, 1).addDays(i % 365)}};
    return list;
}

// Every position, height and format here is repeated by hand in rawToPdf; change both together.
// The report keeps only a pointer to `pipe`, which must outlive the run.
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
    // resetGroup takes the group's name as given to addGroup ("Lote"), not the field it groups by
    // ("LOTE").
    g.footer.addSum("TotalLote", 120, 0, 60, 5, "PESO", "Total:,0.00").resetGroup = "Lote";
    Band& d = rep.detail();
    d.height = 5;
    d.addDBText("Animal", 5, 0, 60, 5, "ANIMAL");
    // In this mask mm is the month; Qt's own toString, used in rawToPdf, needs MM for it.
    d.addDBText("Data", 70, 0, 30, 5, "DATA", "dd/mm/yyyy");
    d.addDBText("Peso", 120, 0, 40, 5, "PESO", ",0.00").align = Align::Right;
    d.addLine("Linha", 0, 5, 190);
    // The direct drawing has no counterpart to this band: its loop returns at page 200, before the
    // data ends.
    rep.summary().height = 6;
    rep.summary().addSum("Total", 120, 0, 60, 5, "PESO", ",0.00");
    rep.pageFooter().height = 8;
    rep.pageFooter().addSysData("Pagina", 130, 2, 60, 5, SysVar::PageNofM, "Página %1 de %2").align =
        Align::Right;
}

// A fixed print time, so that both sides write the same "05/03/2026 14:07:09" in the header
// whenever the benchmark runs.
const QDateTime kPrinted(QDate(2026, 3, 5), QTime(14, 7, 9));

report::Document projectDocument(const QList<QVariantMap>& data) {
    report::MemoryPipeline pipe(data, {"LOTE", "ANIMAL", "PESO", "DATA"});
    report::BandReport rep;
    buildReport(rep, pipe);
    rep.setPrintDateTime(kPrinted);
    return rep.run();
}

void projectToPdf(const QList<QVariantMap>& data, const QString& path) {
    report::renderPdf(projectDocument(data), path);
}

// The same pages, drawn directly: the layout worked out here (bands of fixed heights on an A4 page with
// quarter-inch margins), each text drawn where the report puts it. `seen` (when given) collects page one's
// texts and places for the check.
struct Drawn {
    QString text;
    QRectF rect;
    // Orders by top, then left, then text, so that two lists drawn in different orders line up for
    // comparison.
    bool operator<(const Drawn& o) const {
        if (rect.top() != o.rect.top()) return rect.top() < o.rect.top();
        if (rect.left() != o.rect.left()) return rect.left() < o.rect.left();
        return text < o.text;
    }
};

// Works in millimetres from the paper's corner and converts to dots only when drawing. The page
// total is the constant kPages, so the data must be long enough to fill that many pages.
void rawToPdf(const QList<QVariantMap>& data, const QString& path, std::vector<Drawn>* seen = nullptr) {
    constexpr double kDpi = 600, kMargin = 6.35, kPageH = 297, kFooterH = 8;
    const double scale = kDpi / 25.4;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QPdfWriter writer(path);
    writer.setResolution(int(kDpi));
    // Zero margins put the painter's origin at the paper's corner; kMargin is then added by hand
    // to each position.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    report::FontSpec normalSpec, titleSpec;
    titleSpec.sizePt = 14;
    // Fonts and line heights come from the report's own helpers, so both sides set text alike. The
    // default spec serves every text but the title.
    const QFont normal = report::qtFont(normalSpec), title = report::qtFont(titleSpec);
    const double lineH = report::lineHeightMm(normalSpec) * scale, titleH = report::lineHeightMm(titleSpec) * scale;
    QPen pen(Qt::black, std::max(0.2 * scale, 1.0));
    pen.setCapStyle(Qt::FlatCap);
    int page = 1;
    const int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    auto text = [&](double x, double y, double w, double h, const QString& t, Qt::Alignment align = Qt::AlignLeft,
                    double height = 0) {
        // Records the band item's full height `h`, while the drawing below uses the line height of
        // the font.
        if (page == 1 && seen) seen->push_back({t, QRectF(x, y, w, h)});
        painter.drawText(QRectF(x * scale, y * scale, w * scale, height ? height : lineH), int(flags | align), t);
    };
    const QString emissao = "Emissão: " + kPrinted.toString("dd/MM/yyyy HH:mm:ss");
    auto header = [&] {
        painter.setFont(title);
        text(kMargin, kMargin, 120, 8, "Pesagem de animais", Qt::AlignLeft, titleH);
        painter.setFont(normal);
        text(kMargin + 130, kMargin, 60, 5, emissao);
        return kMargin + 10;
    };
    // 297 - 6.35 - 8 = 282.65 mm. On page one the rows start at 22.35, so 52 fit, ending at
    // 282.35.
    const double bottom = kPageH - kMargin - kFooterH;
    auto footer = [&] {
        text(kMargin + 130, bottom + 2, 60, 5, QString("Página %1 de %2").arg(page).arg(kPages), Qt::AlignRight);
    };
    painter.setPen(Qt::black);
    double y = header();
    bool body = false;
    // Makes room for a band of `need` mm, breaking the page if it must. Call it before using `y`,
    // which a break moves back under the header. False means the last page is full and its footer
    // already drawn, so the caller has to return without drawing more. The 1e-6 absorbs rounding
    // from repeated additions, and a page with no body yet accepts any band, so a tall one cannot
    // break pages forever.
    auto room = [&](double need) {
        if (y + need <= bottom + 1e-6 || !body) return true;
        footer();
        if (page == kPages) return false;
        writer.newPage();
        ++page;
        y = header();
        body = false;
        return true;
    };
    QVariant lote;
    double totalLote = 0;
    bool first = true;
    for (const QVariantMap& row : data) {
        // The old lot is closed before `lote` and `totalLote` are overwritten below. Lot 0 closes
        // with "Total:219.231,25", on page 10; the page-one check never sees such a line.
        if (!first && row["LOTE"] != lote) {
            if (!room(6)) return;
            text(kMargin + 120, y, 60, 5, "Total:" + br.toString(totalLote, 'f', 2));
            y += 6;
            body = true;
        }
        if (first || row["LOTE"] != lote) {
            lote = row["LOTE"];
            totalLote = 0;
            if (!room(6)) return;
            text(kMargin, y, 60, 5, "Lote " + lote.toString());
            y += 6;
            body = true;
        }
        first = false;
        totalLote += row["PESO"].toDouble();
        if (!room(5)) return;
        text(kMargin + 5, y, 60, 5, row["ANIMAL"].toString());
        text(kMargin + 70, y, 30, 5, row["DATA"].toDate().toString("dd/MM/yyyy"));
        text(kMargin + 120, y, 40, 5, br.toString(row["PESO"].toDouble(), 'f', 2), Qt::AlignRight);
        painter.setPen(pen);
        painter.drawLine(QPointF(kMargin * scale, (y + 5) * scale), QPointF((kMargin + 190) * scale, (y + 5) * scale));
        // Back to the plain pen for the texts that follow; the 0.2 mm flat-capped one is for the
        // row lines.
        painter.setPen(Qt::black);
        y += 5;
        body = true;
    }
    footer();
}

// Page one of both, text by text: the same texts at the same places.
bool samePageOne(const QList<QVariantMap>& data, const QString& path) {
    std::vector<Drawn> raw, mine;
    rawToPdf(data, path, &raw);
    const report::Document doc = projectDocument(data);
    for (const report::Item& item : doc.page(0).items)
        if (item.kind == report::ItemKind::Text) mine.push_back({item.text, item.rect});
    std::sort(raw.begin(), raw.end());
    std::sort(mine.begin(), mine.end());
    bool same = raw.size() == mine.size() && doc.pageCount() == kPages;
    // Different sizes skip the loop, so no index runs past the shorter list; otherwise it stops at
    // the first difference.
    for (size_t i = 0; same && i < raw.size(); ++i) {
        const QRectF a = raw[i].rect, b = mine[i].rect;
        same = raw[i].text == mine[i].text && std::abs(a.left() - b.left()) < 1e-6 &&
               std::abs(a.top() - b.top()) < 1e-6 && std::abs(a.width() - b.width()) < 1e-6;
        if (!same)
            std::fprintf(stderr, "page one differs: raw \"%s\" at %.2f,%.2f; report \"%s\" at %.2f,%.2f\n",
                         qPrintable(raw[i].text), a.left(), a.top(), qPrintable(mine[i].text), b.left(), b.top());
    }
    if (raw.size() != mine.size())
        std::fprintf(stderr, "page one differs: %zu texts drawn, %zu in the report\n", raw.size(), mine.size());
    return same;
}

void BM_BandReportToPdf(benchmark::State& state) {
    // Rows are built outside the timed loop, so their cost is not measured.
    const QList<QVariantMap> data = rows();
    QTemporaryDir dir;
    for (auto _ : state) projectToPdf(data, dir.filePath("bench.pdf"));
}
BENCHMARK(BM_BandReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RawPainterToPdf(benchmark::State& state) {
    const QList<QVariantMap> data = rows();
    QTemporaryDir dir;
    for (auto _ : state) rawToPdf(data, dir.filePath("raw.pdf"));
}
BENCHMARK(BM_RawPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// Set against BM_BandReportToPdf, this shows how much of the time goes to layout and how much to
// writing the PDF.
void BM_BandReportLayoutOnly(benchmark::State& state) {
    const QList<QVariantMap> data = rows();
    for (auto _ : state) benchmark::DoNotOptimize(projectDocument(data).pageCount());
}
BENCHMARK(BM_BandReportLayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// Paired repetitions: the report and the direct drawing back to back, in alternating order.
void BM_ReportRatioPaired(benchmark::State& state) {
    const QList<QVariantMap> data = rows();
    QTemporaryDir dir;
    // Checked once before any timing: a ratio between two different drawings would mean nothing.
    if (!samePageOne(data, dir.filePath("check.pdf"))) {
        state.SkipWithError("the direct drawing is not the report's page one");
        return;
    }
    bench::paired(
        state, "band report / direct drawing, 200 pages",
        [&] { return bench::seconds([&] { projectToPdf(data, dir.filePath("bench.pdf")); }); },
        [&] { return bench::seconds([&] { rawToPdf(data, dir.filePath("raw.pdf")); }); });
}
BENCHMARK(BM_ReportRatioPaired)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    // Both variables must be set before QGuiApplication is built, and a value given by the caller
    // wins. Offscreen lets fonts and painting work without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // As erp-host: the time zone named once, so local date-times do not re-read the zone file.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Printed after the run, once the paired benchmark has gathered its timings.
    bench::printPairs("direct drawing");
    benchmark::Shutdown();
    return 0;
}
