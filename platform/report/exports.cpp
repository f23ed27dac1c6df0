/*
 * Writes a table as delimited text, as a workbook or as a paged list. CSV is built whole in memory
 * and saved in one go, while the workbook receives typed cells and is written when closed. For
 * PDF, the rows become field maps that feed a band report, and the resulting document goes to the
 * renderer. In all three the labels fix the number of columns: missing values come out blank and
 * surplus ones are ignored.
 */
#include "platform/report/exports.h"

#include <xlsxwriter.h>

#include <QSaveFile>
#include <stdexcept>

#include "platform/report/band_report.h"
#include "platform/report/format.h"
#include "platform/report/render.h"

namespace report {
namespace {

[[noreturn]] void writeFailed(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(path, why).toStdString());
}

// Fields are not quoted, so a semicolon left in a value would start a new column. CR LF is
// replaced before the single characters so that one line break gives one blank, not two.
QString csvField(const QVariant& value) {
    QString text = displayText(value);
    text.remove(';');
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ').replace('\n', ' ');
    return text;
}

lxw_datetime toLxw(const QDateTime& dt) {
    lxw_datetime d{};
    d.year = dt.date().year();
    d.month = dt.date().month();
    d.day = dt.date().day();
    d.hour = dt.time().hour();
    d.min = dt.time().minute();
    // The seconds field is fractional: 30 s and 250 ms become 30.25.
    d.sec = dt.time().second() + dt.time().msec() / 1000.0;
    return d;
}

}  // namespace

void exportCsv(const Table& table, const QString& path) {
    QString text;
    auto line = [&text](const QStringList& fields) {
        for (const QString& f : fields) text += f + ';';
        text += QLatin1String("\r\n");
    };
    QStringList header;
    for (const QString& label : table.labels) header << QString(label).remove(';');
    line(header);
    for (const QVariantList& row : table.rows) {
        QStringList fields;
        // A row with the values 1 and 2 under three labels gives "1;2;;", which keeps later rows
        // aligned with the header.
        for (int c = 0; c < table.labels.size(); ++c)
            fields << csvField(c < row.size() ? row[c] : QVariant());
        line(fields);
    }
    // QSaveFile writes to a temporary file and renames it on commit. It remembers a failed write
    // and makes commit() return false, which is why the write results are not tested one by one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) writeFailed(path, file.errorString());
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit()) writeFailed(path, file.errorString());
}

void exportXlsx(const Table& table, const QString& path, const QString& sheetName) {
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook) writeFailed(path, QStringLiteral("planilha não criada"));
    const QByteArray sheetUtf8 = sheetName.toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetUtf8.constData());
    // Formats belong to the workbook and are freed with it, so they need no release here.
    lxw_format* dateFormat = workbook_add_format(workbook);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format* dateTimeFormat = workbook_add_format(workbook);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    lxw_format* headerFormat = workbook_add_format(workbook);
    format_set_bold(headerFormat);

    for (int c = 0; c < table.widths.size(); ++c)
        if (table.widths[c] > 0) worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), table.widths[c], nullptr);
    for (int c = 0; c < table.labels.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.labels[c].toUtf8().constData(), headerFormat);
    // Advances once per table row, even when all its cells are blank, so table row i lands in
    // sheet row i + 1.
    lxw_row_t r = 1;
    for (const QVariantList& row : table.rows) {
        for (int c = 0; c < table.labels.size() && c < row.size(); ++c) {
            const QVariant& v = row[c];
            const lxw_col_t col = lxw_col_t(c);
            switch (valueKind(v)) {
                case ValueKind::Null:
                    break;  // an empty cell
                case ValueKind::Float:
                case ValueKind::Integer:
                    worksheet_write_number(sheet, r, col, v.toDouble(), nullptr);
                    break;
                case ValueKind::Date: {
                    // Midnight keeps the stored date a whole number, without a fraction of a day.
                    lxw_datetime d = toLxw(QDateTime(v.toDate(), QTime(0, 0)));
                    worksheet_write_datetime(sheet, r, col, &d, dateFormat);
                    break;
                }
                case ValueKind::DateTime: {
                    lxw_datetime d = toLxw(v.toDateTime());
                    worksheet_write_datetime(sheet, r, col, &d, dateTimeFormat);
                    break;
                }
                // Text, times and booleans end up here, so a boolean is written as the word "True"
                // or "False".
                default:
                    worksheet_write_string(sheet, r, col, displayText(v).toUtf8().constData(), nullptr);
                    break;
            }
        }
        ++r;
    }
    // Closing writes the file and frees the workbook, also on failure; neither it nor its sheet
    // and formats may be used afterwards.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) writeFailed(path, QString::fromUtf8(lxw_strerror(error)));
}

Document tableDocument(const Table& table, const QString& title) {
    QList<QVariantMap> rows;
    QStringList fields;
    // Fields are named by position (C0, C1, ...) because two equal labels would overwrite each
    // other as map keys.
    for (int c = 0; c < table.labels.size(); ++c) fields << QStringLiteral("C%1").arg(c);
    for (const QVariantList& row : table.rows) {
        QVariantMap map;
        for (int c = 0; c < fields.size(); ++c) map.insert(fields[c], c < row.size() ? row[c] : QVariant());
        rows << map;
    }
    MemoryPipeline pipeline(rows, fields);

    BandReport rep;
    rep.documentTitle = title;
    // The report keeps only a pointer, so the pipeline must live until run() returns.
    rep.pipeline = &pipeline;
    // Columns at least 25 mm wide; a table too wide for portrait turns the page.
    const int n = std::max(1, int(fields.size()));
    // With A4 and the default margins, portrait leaves 210 - 12.7 = 197.3 mm: seven columns (175
    // mm) fit, eight (200 mm) turn the page.
    if (n * 25.0 > rep.page.pageWidthMm() - rep.page.margins.left - rep.page.margins.right)
        rep.page.orientation = Orientation::Landscape;
    // Measured again because the orientation may just have changed. Eight columns then share 284.3
    // mm, about 35.5 mm each; n is at least 1, so a table without labels does not divide by zero.
    const double width = rep.page.pageWidthMm() - rep.page.margins.left - rep.page.margins.right;
    const double colW = width / n;
    FontSpec bold;
    bold.bold = true;
    FontSpec titleFont;
    titleFont.bold = true;
    titleFont.sizePt = 14;

    Band& header = rep.pageHeader();
    header.height = title.isEmpty() ? 0 : 9;
    if (!title.isEmpty()) header.addLabel(QStringLiteral("Titulo"), 0, 0, width, 8, title).font = titleFont;
    Band& columns = rep.columnHeader();
    columns.height = 6;
    Band& detail = rep.detail();
    detail.height = 5;
    for (int c = 0; c < fields.size(); ++c) {
        // Label and value use the same offset and width, which lines them up; the 1 mm taken off
        // separates neighbouring columns.
        Element& label =
            columns.addLabel(QStringLiteral("Label%1").arg(c), c * colW, 0, colW - 1, 5, table.labels[c]);
        label.font = bold;
        detail.addDBText(QStringLiteral("Campo%1").arg(c), c * colW, 0, colW - 1, 5, fields[c]);
    }
    columns.addLine(QStringLiteral("Linha"), 0, 5.5, width);
    Band& footer = rep.pageFooter();
    footer.height = 6;
    footer.addLine(QStringLiteral("LinhaRodape"), 0, 0.5, width);
    footer
        .addSysData(QStringLiteral("Pagina"), width - 40, 1, 40, 5, SysVar::PageNofM,
                    QStringLiteral("Página %1 de %2"))
        .align = Align::Right;
    return rep.run();
}

void exportPdf(const Table& table, const QString& path, const QString& title) {
    renderPdf(tableDocument(table, title), path);
}

}  // namespace report
