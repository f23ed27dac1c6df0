#pragma once
// The weighing slaughter lists of a lot on the text printer: the default list and layout K of the order
// window (its printer opened by the caller), layout L (the same list priced per arroba), and the
// self-contained e-mail variant that writes the text file attached to the rancher's e-mail. The
// configuration column layout_pesagem_carcaca picks the sub-layout ("LAYOUT_A" two carcasses a row,
// "LAYOUT_B", "LAYOUT_C", "LAYOUT_D" or any other).
#include <QString>

#include "cattle/weighing/romaneio_consultas.h"

// Lot `idLote` is opened in `r`'s queries; `ultima_cabeca` of 0 is taken from the carcass query.
void imprimirRomaneioPadrao(RomaneioDetalhe& r);
void imprimirRomaneioLayoutK(RomaneioDetalhe& r);
void imprimirRomaneioLayoutL(RomaneioDetalhe& r);
void imprimirRomaneioEmail(report::TextPrinter& printer, bool showSetup, const QString& fileName, double companyCode,
                           double lotId);

// Observations of a lot as the lists print them: whole when shorter than 76 characters, otherwise
// characters 1 to 75 and 76 to 225.
QStringList linhasObservacao(const QString& observacoes);
