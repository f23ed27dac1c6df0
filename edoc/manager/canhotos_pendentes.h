#pragma once
// The delivery-receipt stubs still pending, printed with the billing documents when the note company asks
// for it: the notes, not cancelled, of the customers of the listed loads (key 14 of KORVA.CLAUSULA_IN)
// that left at least the company's days ago and whose stub has not come back, grouped by customer, each
// beside a stub to be signed.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TCanhotosPendentes {
  public:
    TCanhotosPendentes();
    ~TCanhotosPendentes();

    db::Query Q_Relatorio;
    report::QueryPipeline pipeline;
    report::BandReport ppRelatorio;

    // Opens the pending stubs; false when there are none.
    bool abrir();
};
