#pragma once
// The pallet voucher of a note: four copies (two for the customer, two for the carrier) that the customer
// signs for the pallets received with the order and the carrier brings back.
#include <QImage>
#include <memory>
#include <optional>

#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TValePallet {
  public:
    TValePallet();
    ~TValePallet();

    // `Q_ValePallet` (parameter P_ID_NOTA_FISCAL) and its report `ValePallet`.
    db::Query Q_ValePallet;
    report::QueryPipeline pipeline;
    report::BandReport ValePallet;

    // Opens the voucher of the note; false when the note has none (cancelled, another company's, no
    // carrier on the order's load or no pallet control row).
    bool abrir(double idNotaFiscal);
};

// Shows the note's pallet voucher in the report preview when it has one, with the company logo; any
// failure is ignored (the voucher is a courtesy after sending).
void visualizarValePallet(double idNotaFiscal);
void visualizarValePallet(double idNotaFiscal, const std::optional<QImage>& logotipo);
