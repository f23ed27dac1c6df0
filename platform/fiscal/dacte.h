#pragma once
// The printed forms of the transport documents, in our own layout from the published XML: the DACTE
// of a CT-e (A4: emitter, the key in groups of four and as Code 128, protocol, parties, service values,
// ICMS, cargo, documents carried, road modal, observations) and the DAMDFE of an MDF-e (A4: emitter,
// key and Code 128, the QR code of infMDFeSupl, protocol, route, vehicles, drivers, totals, documents).
#include <QByteArray>
#include <QImage>

#include "platform/report/document.h"

namespace fiscal {

// xml: a cteProc or a bare CTe. Raises std::runtime_error when it holds no CT-e.
report::Document dacteDocument(const QByteArray& xml, const QImage& logo = {});
// xml: an mdfeProc or a bare MDFe. Raises std::runtime_error when it holds no manifest.
report::Document damdfeDocument(const QByteArray& xml, const QImage& logo = {});

}  // namespace fiscal
