#pragma once
// The DACTE conference report: a CT-e that has no authorised XML yet (typed, in processing, rejected) shown
// for checking, one page per CT-e listed under key 5 with its parties, values, ICMS and the documents it
// carries ("CHAVE: <key> NF <number>" for an NF-e, series/number for any other). A manually issued freight
// bill (of a manual category, never transmitted) is listed under key 25 and printed as such (`ppRCT`).
#include "platform/db/query.h"
#include "platform/report/band_report.h"
#include "platform/report/query_pipeline.h"

class TDacteConferencia {
  public:
    TDacteConferencia();
    ~TDacteConferencia();

    db::Query Q_DacteConferencia;  // the CT-e under key 5 (MANUAL 0) or 25 (MANUAL 1)
    db::Query Q_DocDacte;          // documents of a CT-e (parameter ID_CTE)
    report::QueryPipeline ctes;
    report::QueryPipeline documentos;
    report::BandReport DacteConferencia;
    report::BandReport ppRCT;

    // The report of the CT-e under key 5, or of the manual bills under key 25; no pages when it is empty.
    report::Document gerar(bool manual = false);

  private:
    void montar(report::BandReport& relatorio, const QString& titulo);
};
