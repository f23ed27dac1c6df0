#pragma once
// The printed forms of the fiscal documents, in our own layout from the published XML: the DANFE of an
// NF-e (A4 portrait: logo, the key in groups of four and as Code 128, emitter, recipient, taxes,
// carrier, items over as many pages as they need, additional data), the DANFCE of an NFC-e (an 80 mm
// receipt with the QR code of infNFeSupl) and the correction letter's page.
#include <QByteArray>
#include <QImage>

#include "platform/report/document.h"

namespace fiscal {

// xml: an nfeProc or a bare NFe. Raises std::runtime_error when it holds no note.
report::Document danfeDocument(const QByteArray& xml, const QImage& logo = {});
report::Document danfceDocument(const QByteArray& xml, const QImage& logo = {});
// xml: a procEventoNFe or an evento of a correction letter (110110).
report::Document cceDocument(const QByteArray& xml, const QImage& logo = {});

}  // namespace fiscal
