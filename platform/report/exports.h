#pragma once
// Exports of tabular data (a query's rows, a grid) to CSV, XLSX and PDF.
#include <QList>
#include <QStringList>
#include <QVariant>

#include "platform/report/document.h"

namespace report {

struct Table {
    QStringList labels;        // column titles
    QList<QVariantList> rows;  // one value per column
    // Spreadsheet column widths in characters, by column; missing or 0: the writer's default.
    QList<double> widths;
};

// Semicolon-separated text: UTF-8 with a byte-order mark, CR LF line ends, every field followed by ";"
// (so every line ends in ";"). Values are their display text with ";" removed, and line breaks turned
// into blanks so a value cannot split its row. The file is replaced only when fully written.
void exportCsv(const Table& table, const QString& path);

// Spreadsheet: one sheet (default "Relatório"), labels in row 0, data from row 1. Floating values and
// integers as numbers, dates and date-times as date values, everything else as its display text.
void exportXlsx(const Table& table, const QString& path,
                const QString& sheetName = QStringLiteral("Relatório"));

// A plain list report of the table (title, column labels, rows, page numbers).
Document tableDocument(const Table& table, const QString& title = {});
void exportPdf(const Table& table, const QString& path, const QString& title = {});

}  // namespace report
