#pragma once
// The per-carcass slaughter list of a lot (80 columns): the carcasses in two condensed columns per page and
// the summaries of the regular carcasses and of those seized with a discounting condemnation.
#include <QString>

#include "cattle/weighing/romaneio_consultas.h"

// On the order window's printer, opened (66 x 80) and closed by the caller.
void imprimirRomaneioLayoutG(RomaneioDetalhe& r, double lotId);
// Owns the job: the printer dialog with `showSetup`, otherwise the pages go to the text file `fileName`.
void imprimirRomaneioEmailLayoutG(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId);
