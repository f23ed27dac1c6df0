#pragma once
// The credit voucher of a return: the incoming note of the returned goods (not yet used as a voucher) and
// the outgoing note whose goods came back, printed as a voucher the customer spends on a later purchase.
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TVoucher {
  public:
    TVoucher();
    ~TVoucher();

    // `QVoucher` (parameter ID_NOTAFISCAL) and its report `ppVoucher`.
    db::Query QVoucher;
    report::QueryPipeline pipeline;
    report::BandReport ppVoucher;

    // Opens the voucher of the note; false when it has none.
    bool abrir(double idNotaFiscal);
};
