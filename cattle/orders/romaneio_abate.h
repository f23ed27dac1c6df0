#pragma once
// The slaughter lists the order module prints itself: layout H (the lots' carcasses numbered in two bands
// per head, with the lot's totals and summaries; also e-mailed as a PDF with the settlement) and layout M
// (one lot grouped by species with its class summaries, the values per category and the condemned).
#include <QList>
#include <QString>

#include "platform/report/document.h"

namespace report {
class BandReport;
}

namespace romaneio {

// True when any of the lots has a carcass weighing.
bool temCarcacas(const QList<double>& lotes);

// Layout H of the lots (a document without pages when none has carcasses).
report::Document layoutH(const QList<double>& lotes);

// Layout M of one lot (a document without pages when it has no carcasses).
report::Document layoutM(double idLote);

// The footer of the cattle reports: "ARDENO Software", the issue date, the page and `usuario`.
void rodape(report::BandReport& r, const QString& usuario);

// Arrobas of a weight as these lists show them: weight / 15 truncated to 4 places, then rounded to 3.
double arrobas(double peso);

}  // namespace romaneio
