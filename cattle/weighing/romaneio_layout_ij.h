#pragma once
// Slaughter-list layouts J and I on the text printer (66 lines, 90 columns): every carcass weighing of the
// lot with its two halves, then a lot summary by species, typification and weighing classification. J
// shows the weights after each carcass's weight discount and the break; I the gross weights and arrobas.
// With `showSetup` the printer dialog follows the layout, otherwise the pages are written to `fileName`;
// the job is closed in every case.
#include <QString>

#include "platform/report/text_printer.h"

void imprimirRomaneioLayoutJ(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId);
void imprimirRomaneioLayoutI(report::TextPrinter& printer, bool showSetup, const QString& fileName, double lotId);
